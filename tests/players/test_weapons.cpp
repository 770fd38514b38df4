// The weapons' muzzle rows: every pose's normal volley and charged shot for each of the five
// weapons, the release poses, and the rules the tables keep between their columns.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "weapon_world.h"

namespace zv::test {
namespace test_weapons {

// A muzzle offset in pixels, added to the player's exact position to give where a shot starts.
struct Offset {
    int dx, dy;
};

// A player pose: state and the fields the rows test.
struct Pose {
    // The six columns every table row below fills in, in this order; water is written to the
    // player's anim_step, not to a field of that name.
    int state, aim, fall_kind, aim_lock, sit_zone, water;
};

constexpr float k_x = 100.5f;  // fractional, so the whole parts and the exact points differ
// Like k_x, the fraction makes truncation visible: 60.25 plus 11 gives a whole part of 71 and an
// exact point of 71.25.
constexpr float k_y = 60.25f;

// Puts the player at the fixed test position in a pose. The gun pose is zeroed so each weapon's
// pass starts from the same cadence state and does not inherit the previous weapon's.
void take_pose(c_player& p, const Pose& pose) {
    p.x = k_x;
    p.y = k_y;
    p.state = pose.state;
    p.aim = pose.aim;
    p.fall_kind = pose.fall_kind;
    p.aim_lock = pose.aim_lock;
    p.sit_zone = pose.sit_zone;
    p.anim_step = pose.water;
    p.gun_pose = 0;
}

// ---- Normal volleys ------------------------------------------------------------------------------------

struct VolleyCase {
    std::string name;
    Pose pose;
    // The direction code the volley carries, from 1 to 8 when something fires.
    int code;                       // 0: nothing fires
    // Indexed by weapon minus one.
    std::array<Offset, 5> muzzle;   // weapons 1 to 5
};

// Runs each pose case through all five weapons in turn, on the shared weapon world.
class Volley : public WeaponWorld, public ::testing::WithParamInterface<VolleyCase> {};

// For each weapon the shot list is cleared first, so shots() holds only that weapon's volley.
TEST_P(Volley, EachWeaponFiresFromItsMuzzleWithTheDirectionOfThePose) {
    const VolleyCase& c = GetParam();
    auto p = gunner(1, 1, 1);
    for (int weapon = 1; weapon <= 5; ++weapon) {
        SCOPED_TRACE(weapon);
        player_shot_list->clear();
        p->weapon = weapon;
        take_pose(*p, c.pose);
        c_player::advance_fire_cadence(p);  // the gun pose the volley's update gives
        c_player::fire_shots(p);
        const auto fired = shots();
        if (c.code == 0) {
            EXPECT_TRUE(fired.empty());
            continue;
        }
        // The spread gun fires five pellets per volley; every other weapon fires one.
        const int pellets = weapon == 3 ? 5 : 1;
        ASSERT_EQ(static_cast<int>(fired.size()), pellets);
        const Offset m = c.muzzle[static_cast<size_t>(weapon - 1)];
        for (int k = 0; k < pellets; ++k) {
            const c_pats& s = *fired[static_cast<size_t>(k)];
            EXPECT_EQ(s.kind, weapon);
            // The whole-pixel x is the exact muzzle truncated to int, while fb keeps the exact
            // value. With k_x 100.5 and dx 26, x is 126 and fb is 126.5.
            EXPECT_EQ(s.x, static_cast<float>(static_cast<int>(k_x + m.dx)));
            EXPECT_EQ(s.y, static_cast<float>(static_cast<int>(k_y + m.dy)));
            EXPECT_EQ(s.fb, k_x + m.dx);
            EXPECT_EQ(s.fa, k_y + m.dy);
            // The spread's pellets carry consecutive codes, five per direction: code 1 gives 1 to
            // 5, and code 8 gives 36 to 40.
            EXPECT_EQ(s.dir, weapon == 3 ? 5 * (c.code - 1) + k + 1 : c.code);
            EXPECT_EQ(s.variant, k_shot_heading_placeholder);
            EXPECT_EQ(s.frame, 0);
            EXPECT_EQ(s.ia, 0);
            EXPECT_EQ(s.ib, 1);
            EXPECT_EQ(s.owner, 1);
        }
        // Only the default gun leaves shot_offset at 1 after firing.
        EXPECT_EQ(p->shot_offset, weapon == 1 ? 1 : 0);
        if (weapon == 3) {
            // The spread index ends one past the last pellet's code, so code 1 leaves 6.
            EXPECT_EQ(p->spread_index, 5 * (c.code - 1) + 6);
        }
        // The last shot fired is the one left in current_player_shot.
        EXPECT_EQ(current_player_shot, fired.back());
    }
}

// Short builders for the muzzle arrays in the tables below.
constexpr Offset o(int dx, int dy) { return {dx, dy}; }
// The same muzzle for all five weapons.
constexpr std::array<Offset, 5> all(int dx, int dy) { return {o(dx, dy), o(dx, dy), o(dx, dy), o(dx, dy), o(dx, dy)}; }
// Forward: the bullets, and the laser two pixels lower (and four further out facing left).
constexpr std::array<Offset, 5> fwd(int dx, int dy, int laser_dx) {
    return {o(dx, dy), o(dx, dy), o(dx, dy), o(dx, dy), o(laser_dx, dy + 2)};
}
// Used only with code 0 or heading -1, where the muzzles are never read.
constexpr std::array<Offset, 5> none = all(0, 0);

// Pose columns are state, aim, fall_kind, aim_lock, sit_zone and water. Each case is named by its
// name field, so a failure reports the pose.
INSTANTIATE_TEST_SUITE_P(
    Poses, Volley,
    ::testing::Values(
        VolleyCase{"standing_right", {1, 0, 0, 0, 0, 0}, 1, fwd(26, 11, 26)},
        VolleyCase{"standing_left", {2, 0, 0, 0, 0, 0}, 5, fwd(-6, 11, -10)},
        VolleyCase{"running_right", {3, 0, 0, 0, 0, 0}, 1, fwd(26, 11, 26)},
        // the cadence gives gun pose 11, so only the up-forward row fires
        VolleyCase{"running_right_up", {3, 1, 0, 0, 0, 0}, 2, {o(20, -6), o(20, -6), o(21, -6), o(20, -6), o(21, -6)}},
        VolleyCase{"running_right_down", {3, 2, 0, 0, 0, 0}, 8,
                   {o(23, 20), o(22, 20), o(21, 20), o(22, 20), o(23, 22)}},
        VolleyCase{"running_left", {4, 0, 0, 0, 0, 0}, 5, fwd(-6, 11, -10)},
        VolleyCase{"running_left_up", {4, 1, 0, 0, 0, 0}, 4, all(-1, -6)},
        VolleyCase{"running_left_down", {4, 2, 0, 0, 0, 0}, 6,
                   {o(-5, 20), o(-3, 20), o(-1, 20), o(-3, 20), o(-3, 22)}},
        VolleyCase{"lying_right", {5, 0, 0, 0, 0, 0}, 1, fwd(30, 25, 30)},
        VolleyCase{"kneeling_right", {5, 0, 0, 0, 1, 0}, 1, fwd(26, 19, 26)},
        VolleyCase{"locked_crouch_right", {5, 0, 0, 1, 1, 0}, 7, all(9, 30)},
        VolleyCase{"lying_left", {6, 0, 0, 0, 0, 0}, 5, fwd(-10, 25, -14)},
        VolleyCase{"kneeling_left", {6, 0, 0, 0, 1, 0}, 5, fwd(-6, 19, -10)},
        VolleyCase{"locked_crouch_left", {6, 0, 0, 1, 0, 0}, 7, all(11, 30)},
        VolleyCase{"falling_right", {7, 0, 1, 0, 0, 0}, 1, fwd(26, 11, 26)},
        VolleyCase{"falling_right_up_forward", {7, 1, 1, 0, 0, 0}, 2, all(21, -6)},
        VolleyCase{"falling_right_down_forward", {7, 2, 1, 0, 0, 0}, 8,
                   {o(21, 20), o(21, 20), o(21, 20), o(21, 20), o(23, 22)}},
        VolleyCase{"falling_right_up", {7, 3, 1, 0, 0, 0}, 3, all(15, -12)},
        VolleyCase{"falling_right_down", {7, 4, 1, 0, 0, 0}, 0, none},
        VolleyCase{"somersault_right", {7, 0, 0, 0, 0, 0}, 1, all(15, 17)},
        VolleyCase{"somersault_right_up_forward", {7, 1, 0, 0, 0, 0}, 2, all(14, 10)},
        VolleyCase{"somersault_right_down_forward", {7, 2, 0, 0, 0, 0}, 8, all(14, 23)},
        VolleyCase{"somersault_right_up", {7, 3, 0, 0, 0, 0}, 3, all(9, 9)},
        VolleyCase{"somersault_right_down", {7, 4, 0, 0, 0, 0}, 7, all(9, 26)},
        VolleyCase{"falling_left", {8, 0, 1, 0, 0, 0}, 5, fwd(-6, 11, -10)},
        VolleyCase{"falling_left_up_forward", {8, 1, 1, 0, 0, 0}, 4, all(-1, -6)},
        VolleyCase{"falling_left_down_forward", {8, 2, 1, 0, 0, 0}, 6,
                   {o(-1, 20), o(-1, 20), o(-1, 20), o(-1, 20), o(-3, 22)}},
        VolleyCase{"falling_left_up", {8, 3, 1, 0, 0, 0}, 3, all(4, -12)},
        VolleyCase{"falling_left_down", {8, 4, 1, 0, 0, 0}, 0, none},
        VolleyCase{"somersault_left", {8, 0, 0, 0, 0, 0}, 5, all(1, 17)},
        VolleyCase{"somersault_left_up_forward", {8, 1, 0, 0, 0, 0}, 4, all(1, 10)},
        VolleyCase{"somersault_left_down_forward", {8, 2, 0, 0, 0, 0}, 6, all(1, 23)},
        VolleyCase{"somersault_left_up", {8, 3, 0, 0, 0, 0}, 3, all(9, 9)},
        VolleyCase{"somersault_left_down", {8, 4, 0, 0, 0, 0}, 7, all(9, 26)},
        VolleyCase{"aiming_up_right", {9, 0, 0, 0, 0, 0}, 3, all(15, -12)},
        VolleyCase{"aiming_up_left", {10, 0, 0, 0, 0, 0}, 3, all(4, -12)},
        VolleyCase{"wading_right_up", {11, 0, 0, 0, 0, 1}, 3, all(15, -12)},
        VolleyCase{"wading_right_up_forward", {11, 0, 0, 0, 0, 2}, 2, all(21, -4)},
        VolleyCase{"wading_right", {11, 0, 0, 0, 0, 3}, 1, fwd(26, 11, 26)},
        VolleyCase{"wading_right_idle", {11, 0, 0, 0, 0, 0}, 0, none},
        VolleyCase{"submerged_right", {11, 0, 0, 0, 0, 4}, 0, none},
        VolleyCase{"wading_left_up", {12, 0, 0, 0, 0, 1}, 3, all(4, -12)},
        VolleyCase{"wading_left_up_forward", {12, 0, 0, 0, 0, 2}, 4, all(-1, -4)},
        VolleyCase{"wading_left", {12, 0, 0, 0, 0, 3}, 5, fwd(-6, 11, -10)},
        VolleyCase{"submerged_left", {12, 0, 0, 0, 0, 4}, 0, none},
        VolleyCase{"dying", {13, 0, 0, 0, 0, 0}, 0, none},
        VolleyCase{"dead", {16, 0, 0, 0, 0, 0}, 0, none},
        VolleyCase{"exit_walk", {17, 0, 0, 0, 0, 0}, 0, none}),
    [](const auto& named) { return named.param.name; });

// fire_shots is called without the cadence step here, so the stale gun pose 11 stays. The forward
// running row does not match that gun pose, and no volley leaves.
TEST_F(WeaponWorld, RunningForwardWithoutTheForwardGunPoseFiresNothing) {
    auto p = gunner(2);
    p->state = 3;
    p->aim = 0;
    // 11 is the gun pose that the running_right_up case says the cadence gives.
    p->gun_pose = 11;  // left over from aiming up-forward
    c_player::fire_shots(p);
    EXPECT_EQ(shot_count(), 0);
}

// Truncation toward zero rather than flooring: -36.5 becomes -36, not -37, and -9.75 becomes -9.
TEST_F(WeaponWorld, AVolleyLeftOfTheOriginTruncatesTowardZero) {
    auto p = gunner(1);
    p->x = -30.5f;  // muzzle at -36.5
    p->y = -20.75f; // and -9.75
    // State 2 uses the standing-left muzzle (-6, 11) from the table above.
    p->state = 2;
    c_player::fire_shots(p);
    ASSERT_EQ(shot_count(), 1);
    EXPECT_EQ(shots()[0]->x, -36.0f);
    EXPECT_EQ(shots()[0]->y, -9.0f);
}

// Weapons 0, 6 and -2 each go through both the volley and the charged-shot call, and neither a
// shot nor a carrier results.
TEST_F(WeaponWorld, AWeaponOutsideTheFiveFiresNoVolleyAndNoChargedShot) {
    auto p = gunner(1, 0, 1);
    for (int weapon : {0, 6, -2}) {
        p->weapon = weapon;
        c_player::fire_shots(p);
        c_player::fire_charged_shot(p);
    }
    EXPECT_EQ(shot_count(), 0);
    EXPECT_TRUE(carriers().empty());
    EXPECT_EQ(shot_fired, 1);  // player 2's charged shot still counts as firing
}

// ---- Charged shots -------------------------------------------------------------------------------------

struct ChargedCase {
    std::string name;
    Pose pose;
    // The charged shot's heading in degrees.
    int heading;  // -1: nothing fires
    // The direction code the shot carries.
    int code;
    // The code the wave beam carries; it differs from code only when the heading is 0.
    int laser_code;
    std::array<Offset, 5> muzzle;
};

// Runs each pose case's charged shot through all five weapons.
class Charged : public WeaponWorld, public ::testing::WithParamInterface<ChargedCase> {};

TEST_P(Charged, EachWeaponsChargedShotLeavesFromThePose) {
    const ChargedCase& c = GetParam();
    auto p = gunner(1, 1, 1);
    // charge_count is set once before the loop and is not reset between weapons.
    p->charge_count = 3;
    for (int weapon = 1; weapon <= 5; ++weapon) {
        SCOPED_TRACE(weapon);
        player_shot_list->clear();
        // The particle list is cleared as well, because the machine gun's charged shot is a
        // carrier there rather than a shot.
        particle_list->clear();
        p->weapon = weapon;
        take_pose(*p, c.pose);
        c_player::advance_fire_cadence(p);
        // Each weapon gets its own charge variant. The -2 shows up as the carrier's tick, and the
        // 50 as the orbiters' plus and minus 50.
        const int variants[] = {1, -2, 50, 2, 0};
        p->charge_variant = variants[weapon - 1];
        c_player::fire_charged_shot(p);
        if (c.heading < 0) {
            EXPECT_EQ(shot_count(), 0);
            EXPECT_TRUE(carriers().empty());
            continue;
        }
        const Offset m = c.muzzle[static_cast<size_t>(weapon - 1)];
        const float fx = k_x + m.dx;
        const float fy = k_y + m.dy;
        // The machine gun leaves no shot, only a carrier at the exact muzzle with the heading in
        // sub.
        if (weapon == 2) {
            ASSERT_EQ(carriers().size(), 1u);
            const c_pars& carrier = *carriers()[0];
            EXPECT_EQ(carrier.x, fx);
            EXPECT_EQ(carrier.y, fy);
            EXPECT_EQ(carrier.sub, c.heading);
            EXPECT_EQ(carrier.variant, 1);  // the rapid flag
            EXPECT_EQ(carrier.tick, -2);    // the charge variant
            EXPECT_EQ(carrier.link, 18);    // 15 for player 2, plus its carrier count
            EXPECT_EQ(carrier.ia, 1);
            continue;
        }
        const auto fired = shots();
        // The spread and the wave beam each fire a pair of shots; the bolt and the charged fire
        // fire one.
        ASSERT_EQ(fired.size(), (weapon == 3 || weapon == 5) ? 2u : 1u);
        for (const auto& s : fired) {
            EXPECT_EQ(s->x, static_cast<float>(static_cast<int>(fx)));
            EXPECT_EQ(s->y, static_cast<float>(static_cast<int>(fy)));
            EXPECT_EQ(s->fb, fx);
            EXPECT_EQ(s->fa, fy);
            EXPECT_EQ(s->owner, 1);
        }
        const c_pats& a = *fired[0];
        switch (weapon) {
        case 1:
            EXPECT_EQ(a.kind, k_shot_bolt);
            EXPECT_EQ(a.variant, 0);
            EXPECT_EQ(a.ia, 1);
            EXPECT_EQ(a.dir, c.heading);
            EXPECT_EQ(a.ib, 1);
            break;
        case 3: {
            const c_pats& b = *fired[1];
            // The headings 225, 270 and 315 swap which orbiter gets plus 50 and which gets minus
            // 50.
            const bool mirrored = c.heading == 225 || c.heading == 270 || c.heading == 315;
            EXPECT_EQ(a.kind, k_shot_orbiter);
            EXPECT_EQ(a.frame, c.heading);
            EXPECT_EQ(b.frame, c.heading);
            EXPECT_EQ(a.variant, mirrored ? -50 : 50);
            EXPECT_EQ(b.variant, mirrored ? 50 : -50);
            EXPECT_EQ(a.ia, 1);
            EXPECT_EQ(a.dir, 0);
            EXPECT_EQ(a.ib, 0);
            // Of the orbiter pair, only the second has ib 1.
            EXPECT_EQ(b.ib, 1);
            break;
        }
        case 4:
            EXPECT_EQ(a.kind, k_shot_charged_fire);
            EXPECT_EQ(a.frame, 0);
            EXPECT_EQ(a.variant, 0);
            EXPECT_EQ(a.ia, 2);
            EXPECT_EQ(a.dir, c.code);
            EXPECT_EQ(a.ib, 1);
            break;
        case 5: {
            const c_pats& b = *fired[1];
            EXPECT_EQ(a.kind, k_shot_wave_beam);
            EXPECT_EQ(a.variant, c.heading);
            EXPECT_EQ(b.variant, c.heading);
            // The two beams' ia values are always 180 apart: 90 and 270, or 270 and 450 when the
            // heading is 270.
            EXPECT_EQ(a.ia, c.heading == 270 ? 270 : 90);
            EXPECT_EQ(b.ia, c.heading == 270 ? 450 : 270);
            EXPECT_EQ(a.dir, c.laser_code);
            EXPECT_EQ(b.dir, c.laser_code);
            EXPECT_EQ(a.ib, 1);
            break;
        }
        default:
            break;
        }
    }
    // The shot_fired counter reads 1 after all five weapons.
    EXPECT_EQ(shot_fired, 1);
}

// Forward charged shots: the spread's orbit one pixel higher than the others.
constexpr std::array<Offset, 5> cfwd(int dx, int dy) { return {o(dx, dy), o(dx, dy), o(dx, dy - 1), o(dx, dy), o(dx, dy)}; }
// Columns of weapons 1, 2 and 4, 3, 5 (the machine gun and the fire gun share one).
constexpr std::array<Offset, 5> cols(Offset w1, Offset w24, Offset w3, Offset w5) { return {w1, w24, w3, w24, w5}; }

// The laser code follows the direction code except straight down, heading 0, where it is 3 while
// the code is 7.
INSTANTIATE_TEST_SUITE_P(
    Poses, Charged,
    ::testing::Values(
        ChargedCase{"standing_right", {1, 0, 0, 0, 0, 0}, 90, 1, 1, cfwd(26, 11)},
        ChargedCase{"standing_left", {2, 0, 0, 0, 0, 0}, 270, 5, 5, cfwd(-6, 11)},
        ChargedCase{"running_right", {3, 0, 0, 0, 0, 0}, 90, 1, 1, cfwd(26, 11)},
        ChargedCase{"running_right_up", {3, 1, 0, 0, 0, 0}, 135, 2, 2, all(21, -6)},
        ChargedCase{"running_right_down", {3, 2, 0, 0, 0, 0}, 45, 8, 8, cols(o(23, 20), o(21, 20), o(23, 20), o(21, 20))},
        ChargedCase{"running_left", {4, 0, 0, 0, 0, 0}, 270, 5, 5, cfwd(-6, 11)},
        ChargedCase{"running_left_up", {4, 1, 0, 0, 0, 0}, 225, 4, 4, all(-1, -6)},
        ChargedCase{"running_left_down", {4, 2, 0, 0, 0, 0}, 315, 6, 6,
                    cols(o(-4, 20), o(-1, 20), o(-4, 20), o(-1, 20))},
        ChargedCase{"lying_right", {5, 0, 0, 0, 0, 0}, 90, 1, 1, all(30, 25)},
        ChargedCase{"kneeling_right", {5, 0, 0, 0, 1, 0}, 90, 1, 1, all(26, 19)},
        // straight down: the laser carries code 3, the fireball 7
        ChargedCase{"locked_crouch_right", {5, 0, 0, 1, 0, 0}, 0, 7, 3, cols(o(7, 26), o(7, 26), o(7, 26), o(8, 28))},
        ChargedCase{"lying_left", {6, 0, 0, 0, 0, 0}, 270, 5, 5, all(-10, 25)},
        ChargedCase{"kneeling_left", {6, 0, 0, 0, 1, 0}, 270, 5, 5, all(-6, 19)},
        ChargedCase{"locked_crouch_left", {6, 0, 0, 1, 1, 0}, 0, 7, 3,
                    cols(o(11, 26), o(11, 26), o(11, 26), o(11, 28))},
        ChargedCase{"falling_right", {7, 0, 1, 0, 0, 0}, 90, 1, 1, cfwd(26, 11)},
        ChargedCase{"falling_right_up_forward", {7, 1, 1, 0, 0, 0}, 135, 2, 2, all(21, -6)},
        ChargedCase{"falling_right_down_forward", {7, 2, 1, 0, 0, 0}, 45, 8, 8,
                    cols(o(23, 20), o(21, 20), o(23, 20), o(21, 20))},
        ChargedCase{"falling_right_up", {7, 3, 1, 0, 0, 0}, 180, 3, 3,
                    cols(o(14, -12), o(15, -12), o(15, -12), o(15, -12))},
        ChargedCase{"falling_right_down", {7, 4, 1, 0, 0, 0}, -1, 0, 0, none},
        ChargedCase{"somersault_right", {7, 0, 0, 0, 0, 0}, 90, 1, 1, all(15, 17)},
        ChargedCase{"somersault_right_up_forward", {7, 1, 0, 0, 0, 0}, 135, 2, 2, all(14, 10)},
        ChargedCase{"somersault_right_down_forward", {7, 2, 0, 0, 0, 0}, 45, 8, 8, all(14, 23)},
        ChargedCase{"somersault_right_up", {7, 3, 0, 0, 0, 0}, 180, 3, 3, all(9, 9)},
        ChargedCase{"somersault_right_down", {7, 4, 0, 0, 0, 0}, 0, 7, 3, all(9, 26)},
        ChargedCase{"falling_left", {8, 0, 1, 0, 0, 0}, 270, 5, 5, cfwd(-6, 11)},
        ChargedCase{"falling_left_up_forward", {8, 1, 1, 0, 0, 0}, 225, 4, 4, all(-1, -6)},
        ChargedCase{"falling_left_down_forward", {8, 2, 1, 0, 0, 0}, 315, 6, 6,
                    cols(o(-4, 20), o(-1, 20), o(-4, 20), o(-1, 20))},
        ChargedCase{"falling_left_up", {8, 3, 1, 0, 0, 0}, 180, 3, 3, cols(o(3, -12), o(4, -12), o(3, -12), o(4, -12))},
        ChargedCase{"somersault_left", {8, 0, 0, 0, 0, 0}, 270, 5, 5, all(1, 17)},
        ChargedCase{"somersault_left_up_forward", {8, 1, 0, 0, 0, 0}, 225, 4, 4, all(1, 10)},
        ChargedCase{"somersault_left_down_forward", {8, 2, 0, 0, 0, 0}, 315, 6, 6, all(1, 23)},
        ChargedCase{"somersault_left_up", {8, 3, 0, 0, 0, 0}, 180, 3, 3, all(9, 9)},
        ChargedCase{"somersault_left_down", {8, 4, 0, 0, 0, 0}, 0, 7, 3, all(9, 26)},
        ChargedCase{"aiming_up_right", {9, 0, 0, 0, 0, 0}, 180, 3, 3, cols(o(14, -12), o(15, -12), o(15, -12), o(15, -12))},
        ChargedCase{"aiming_up_left", {10, 0, 0, 0, 0, 0}, 180, 3, 3, cols(o(3, -12), o(4, -12), o(3, -12), o(4, -12))},
        ChargedCase{"wading_right_up", {11, 0, 0, 0, 0, 1}, 180, 3, 3,
                    cols(o(14, -12), o(15, -12), o(14, -12), o(15, -12))},
        ChargedCase{"wading_right_up_forward", {11, 0, 0, 0, 0, 2}, 135, 2, 2,
                    cols(o(23, -6), o(21, -4), o(21, -6), o(21, -4))},
        ChargedCase{"wading_right", {11, 0, 0, 0, 0, 3}, 90, 1, 1, cfwd(26, 11)},
        ChargedCase{"submerged_right", {11, 0, 0, 0, 0, 4}, -1, 0, 0, none},
        ChargedCase{"wading_left_up", {12, 0, 0, 0, 0, 1}, 180, 3, 3, cols(o(5, -12), o(4, -12), o(4, -12), o(4, -12))},
        ChargedCase{"wading_left_up_forward", {12, 0, 0, 0, 0, 2}, 225, 4, 4,
                    cols(o(-4, -6), o(-1, -4), o(-2, -6), o(-1, -4))},
        ChargedCase{"wading_left", {12, 0, 0, 0, 0, 3}, 270, 5, 5, cfwd(-6, 11)},
        ChargedCase{"wading_left_idle", {12, 0, 0, 0, 0, 0}, -1, 0, 0, none},
        ChargedCase{"dying", {14, 0, 0, 0, 0, 0}, -1, 0, 0, none}),
    [](const auto& named) { return named.param.name; });

// ---- Release poses -----------------------------------------------------------------------------------

struct ReleasePoseCase {
    std::string name;
    Pose pose;
    // The test writes 99 into release_pose before the call, so a pose that writes no code is seen
    // as 99.
    int code;  // 99: the code is left as it was
};
class ReleasePose : public WeaponWorld, public ::testing::WithParamInterface<ReleasePoseCase> {};

// The place is recorded in every case, including those that leave the code at 99.
TEST_P(ReleasePose, RecordsThePoseAndThePlace) {
    const ReleasePoseCase& c = GetParam();
    auto p = gunner(1);
    take_pose(*p, c.pose);
    p->release_pose = 99;
    c_player::record_fire_pose(p);
    EXPECT_EQ(p->release_pose, c.code);
    EXPECT_EQ(p->release_x, k_x);
    EXPECT_EQ(p->release_y, k_y);
}

// A running pose aiming straight up, a falling pose aiming down, idle wading and dying all leave
// the code at 99, while the submerged pose writes 0.
INSTANTIATE_TEST_SUITE_P(
    Poses, ReleasePose,
    ::testing::Values(
        ReleasePoseCase{"standing_right", {1, 0, 0, 0, 0, 0}, 1}, ReleasePoseCase{"standing_left", {2, 0, 0, 0, 0, 0}, 2},
        ReleasePoseCase{"running_right", {3, 0, 0, 0, 0, 0}, 3}, ReleasePoseCase{"running_left_up", {4, 1, 0, 0, 0, 0}, 20},
        ReleasePoseCase{"running_right_down", {3, 2, 0, 0, 0, 0}, 25},
        ReleasePoseCase{"running_left_down", {4, 2, 0, 0, 0, 0}, 26},
        ReleasePoseCase{"running_right_straight_up", {3, 3, 0, 0, 0, 0}, 99},
        ReleasePoseCase{"lying_right", {5, 0, 0, 0, 0, 0}, 5}, ReleasePoseCase{"kneeling_right", {5, 0, 0, 0, 1, 0}, 6},
        ReleasePoseCase{"lying_left", {6, 0, 0, 0, 0, 0}, 7}, ReleasePoseCase{"kneeling_left", {6, 0, 0, 0, 1, 0}, 8},
        ReleasePoseCase{"locked_right", {5, 0, 0, 1, 1, 0}, 29}, ReleasePoseCase{"locked_left", {6, 0, 0, 1, 0, 0}, 30},
        ReleasePoseCase{"falling_right", {7, 0, 1, 0, 0, 0}, 9}, ReleasePoseCase{"falling_left", {8, 0, 1, 0, 0, 0}, 11},
        ReleasePoseCase{"falling_right_up_forward", {7, 1, 1, 0, 0, 0}, 19},
        ReleasePoseCase{"falling_left_down_forward", {8, 2, 1, 0, 0, 0}, 26},
        ReleasePoseCase{"falling_right_up", {7, 3, 1, 0, 0, 0}, 15},
        ReleasePoseCase{"falling_left_up", {8, 3, 1, 0, 0, 0}, 16},
        ReleasePoseCase{"falling_right_down", {7, 4, 1, 0, 0, 0}, 99},
        ReleasePoseCase{"somersault_right", {7, 0, 0, 0, 0, 0}, 10},
        ReleasePoseCase{"somersault_left", {8, 0, 0, 0, 0, 0}, 12},
        ReleasePoseCase{"somersault_right_up_forward", {7, 1, 0, 0, 0, 0}, 23},
        ReleasePoseCase{"somersault_left_up_forward", {8, 1, 0, 0, 0, 0}, 24},
        ReleasePoseCase{"somersault_right_down_forward", {7, 2, 0, 0, 0, 0}, 27},
        ReleasePoseCase{"somersault_left_down_forward", {8, 2, 0, 0, 0, 0}, 28},
        ReleasePoseCase{"somersault_left_up", {8, 3, 0, 0, 0, 0}, 17},
        ReleasePoseCase{"somersault_left_down", {8, 4, 0, 0, 0, 0}, 18},
        ReleasePoseCase{"aiming_up_right", {9, 0, 0, 0, 0, 0}, 15}, ReleasePoseCase{"aiming_up_left", {10, 0, 0, 0, 0, 0}, 16},
        ReleasePoseCase{"wading_right_up", {11, 0, 0, 0, 0, 1}, 15},
        ReleasePoseCase{"wading_left_up_forward", {12, 0, 0, 0, 0, 2}, 22},
        ReleasePoseCase{"wading_right", {11, 0, 0, 0, 0, 3}, 13}, ReleasePoseCase{"wading_left", {12, 0, 0, 0, 0, 3}, 14},
        ReleasePoseCase{"submerged", {11, 0, 0, 0, 0, 4}, 0}, ReleasePoseCase{"wading_idle", {12, 0, 0, 0, 0, 0}, 99},
        ReleasePoseCase{"dying", {13, 0, 0, 0, 0, 0}, 99}),
    [](const auto& named) { return named.param.name; });

// ---- Rules between the tables' columns ---------------------------------------------------------------------

// The laser's forward muzzle sits two pixels below the bullets' and, facing left, four further out,
// everywhere but in the somersault and the locked crouch.
TEST(WeaponTables, TheLaserForwardMuzzleSitsLowerAndFurtherOutFacingLeft) {
    // This works on the tables themselves rather than on fired shots.
    int checked = 0;
    for (const VolleyRow& row : volley_rows()) {
        // Direction codes 1 and 5 are the forward ones, right and left.
        const bool forward = row.code == 1 || row.code == 5;
        // A somersault row is a state 7 or 8 row whose first condition tests fall_kind against 0.
        const bool somersault = (row.state == 7 || row.state == 8) && row.first.field == &c_player::fall_kind &&
                                row.first.value == 0;
        if (!forward || somersault) continue;
        const Muzzle bullet = row.muzzle[0];
        const Muzzle laser = row.muzzle[muzzle_column(5)];
        EXPECT_EQ(laser.dy, bullet.dy + 2) << "state " << row.state;
        // Facing right the laser's dx equals the bullet's; facing left it is 4 further out, as
        // with -6 and -10 standing left.
        EXPECT_EQ(laser.dx, row.code == 1 ? bullet.dx : bullet.dx - 4) << "state " << row.state;
        ++checked;
    }
    // Twelve forward rows outside the somersault; a change in the row count shows here.
    EXPECT_EQ(checked, 12);
}

// The default gun's bullet differs from the machine gun's and the fire gun's only running
// down-forward: one pixel further right, two further left.
TEST(WeaponTables, TheDefaultGunDiffersOnlyRunningDownForward) {
    // Compares the default gun's column with the shared machine-gun and fire-gun column in every
    // volley row.
    int differing = 0;
    for (const VolleyRow& row : volley_rows()) {
        const Muzzle w1 = row.muzzle[muzzle_column(1)];
        const Muzzle w24 = row.muzzle[muzzle_column(2)];
        if (w1.dx == w24.dx && w1.dy == w24.dy) continue;
        ++differing;
        EXPECT_TRUE((row.state == 3 || row.state == 4) && row.code == (row.state == 3 ? 8 : 6));
        // From the table, running right down-forward gives 23 against 22, a difference of +1;
        // running left down-forward gives -5 against -3, a difference of -2.
        EXPECT_EQ(w1.dx - w24.dx, row.state == 3 ? 1 : -2);
    }
    // Exactly those two rows differ.
    EXPECT_EQ(differing, 2);
}

TEST(WeaponTables, EveryChargedHeadingMatchesItsDirectionCode) {
    // Indexed by direction code; slot 0 is unused. Code 7 maps to heading 0 and code 1 to 90.
    const int heading_of_code[] = {-1, 90, 135, 180, 225, 270, 315, 0, 45};
    for (const ChargedRow& row : charged_rows()) {
        ASSERT_GE(row.code, 1);
        ASSERT_LE(row.code, 8);
        EXPECT_EQ(row.heading, heading_of_code[row.code]) << "state " << row.state;
        // The wave beam's code is 3 exactly when the heading is 0, and the direction code
        // otherwise.
        EXPECT_EQ(row.laser_code, row.heading == 0 ? 3 : row.code) << "state " << row.state;
    }
    // The volley rows have no heading, so only the code range is checked for them.
    for (const VolleyRow& row : volley_rows()) {
        EXPECT_GE(row.code, 1);
        EXPECT_LE(row.code, 8);
    }
}

// Any weapon outside 1 to 5, including a large value like 433, gives null rows and column -1.
TEST(WeaponTables, LookupsOutsideTheFiveFindNothing) {
    for (int weapon : {-1, 0, 6, 433}) {
        EXPECT_EQ(weapon_row(weapon), nullptr);
        EXPECT_EQ(release_row(weapon), nullptr);
        EXPECT_EQ(muzzle_column(weapon), -1);
    }
    // Each of the five weapons finds a row that names that same weapon.
    for (int weapon = 1; weapon <= 5; ++weapon) {
        ASSERT_NE(weapon_row(weapon), nullptr);
        EXPECT_EQ(weapon_row(weapon)->weapon, weapon);
        ASSERT_NE(release_row(weapon), nullptr);
        EXPECT_EQ(release_row(weapon)->weapon, weapon);
    }
}

}  // namespace test_weapons
}  // namespace zv::test
