// The area-6 player's weapons through the players' driver: what a charge held for 10, 11, the
// threshold and one more updates gives per weapon and rapid flag, the bursts' pairs and the pause
// that holds fire back, fire throwing away a partial charge but not a full one, the muzzles of the
// eight aims, the charge glow, and the extra lives.
#include <gtest/gtest.h>

#include <string>

#include "area6_world.h"
#include "players/player_shots.h"

namespace zv::test {
namespace test_area6_weapons {

// Area6Weapons adds two helpers: gunner, a placed player with 3 lives, and carriers, which
// collects weapon 2's charged carriers.
class Area6Weapons : public Area6World {
protected:
    // Player 1 standing, aiming right, with the weapon; one frame sets its threshold.
    std::shared_ptr<c_player2> gunner(int weapon, int rapid = 0, int index = 0, int aim = 3) {
        auto p = place(index, 300, 2800, 3, weapon, rapid);
        p->state = 0;
        p->aim_dir = aim;
        frame();
        return p;
    }
    // Weapon 2's charged release appears as particles of kind 7 rather than as shots, so those are
    // gathered from the particle list.
    static std::vector<std::shared_ptr<c_pars>> carriers() {
        std::vector<std::shared_ptr<c_pars>> out;
        for (const std::shared_ptr<c_pars>& c : *particle_list)
            if (c->kind == 7) out.push_back(c);
        return out;
    }
};

// nothing means no sound. half means the half-charge sound. full means the full sound plus the
// weapon's max-charge flag and event.
enum class Given { nothing, half, full };

struct ReleaseCase {
    // Also used as the test's name through the generator at the end of INSTANTIATE_TEST_SUITE_P.
    std::string name;
    int weapon;
    int rapid;
    // Updates C is held. fire_counter must equal it, one count per update from 0.
    int charge;
    Given given;
    int charged_shots;  // charged shots (carriers for weapon 2) delivered in all
    int variant;        // bolt and fireball: ia; carrier: its burst; pairs: first shot's variant; beams: ia
    int first_volley;   // with fire held from the frame after the release, the frame it fires
};
// The fire gun's release sets its cadence to 5 with a hold of 5. The hold counts down only on frames
// fire is not held, so with fire held throughout, the cadence goes on from 5 once the pause is over
// and the first fireball leaves when it comes round to 1: 7 frames after the pause (6 with rapid).

class Area6Release : public Area6Weapons, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(Area6Release, DeliversTheChargeItWasHeldFor) {
    const ReleaseCase& c = GetParam();
    auto p = gunner(c.weapon, c.rapid);
    set_held("C");
    // The counter grows one a frame from the gunner's threshold frame. The assertion pins the
    // charge exactly before the release.
    frame(c.charge);
    ASSERT_EQ(p->fire_counter, c.charge);
    set_held("");
    clear_sounds();
    frame();  // the release
    EXPECT_EQ(p->fire_counter, 0);
    // Indexed by weapon less one. Only the weapon's own flag and event become 1, and only on a
    // full charge.
    const int full_flags[] = {max_charge_weapon_1, max_charge_weapon_2, max_charge_weapon_3, max_charge_weapon_4,
                              max_charge_weapon_5};
    const int full_events[] = {max_charge_event_1, max_charge_event_2, max_charge_event_3, max_charge_event_4,
                               max_charge_event_5};
    EXPECT_EQ(full_flags[c.weapon - 1], c.given == Given::full ? 1 : 0);
    EXPECT_EQ(full_events[c.weapon - 1], c.given == Given::full ? 1 : 0);
    const WeaponRow& row = *weapon_row(c.weapon);
    if (c.given == Given::nothing) {
        EXPECT_TRUE(sounds().empty());
    } else {
        ASSERT_EQ(sounds().size(), 1u);
        EXPECT_EQ(sounds()[0].sound, c.given == Given::full ? *row.full_sound : *row.half_sound);
        // The release sound plays on channel 15 plus the weapon, so laser (5) plays on 20.
        EXPECT_EQ(sounds()[0].channel, 15 + c.weapon);
        EXPECT_EQ(p->release_pose, 1);  // aiming right
        EXPECT_EQ(p->release_frame, 0);
    }

    set_held("F");
    int first = 0;
    // The release update counts as 1, so k starts at 2. A charge of 10 delivers nothing and fires
    // normally at 2. A delivered charge holds fire back, to 10 for the default gun and 23 for the
    // fire gun.
    for (int k = 2; k <= 40 && first == 0; ++k) {
        // shots_of(weapon) counts that weapon's normal shots, so only a new normal volley ends the
        // loop.
        const size_t before = shots_of(c.weapon).size();
        frame();
        if (shots_of(c.weapon).size() > before) first = k;
    }
    EXPECT_EQ(first, c.first_volley);

    switch (c.weapon) {
        case 1: {
            // Charged shots carry angle 90 for aim right, while the same aim's normal shots use
            // direction code 1.
            const auto bolts = shots_of(k_shot_bolt);
            ASSERT_EQ(static_cast<int>(bolts.size()), c.charged_shots);
            if (!bolts.empty()) {
                EXPECT_EQ(bolts[0]->ia, c.variant);
                EXPECT_EQ(bolts[0]->dir, 90);
                EXPECT_EQ(static_cast<int>(bolts[0]->x), 337);
                EXPECT_EQ(static_cast<int>(bolts[0]->y), 2817);
            }
            break;
        }
        case 2: {
            const auto cs = carriers();
            ASSERT_EQ(static_cast<int>(cs.size()), c.charged_shots);
            if (!cs.empty()) {
                // The carrier's tick holds its burst. It is -1 from 11 to 24, -2 from 25 to 40,
                // and 0 at full (41), or 11..19, 20..30 and 31 with rapid.
                EXPECT_EQ(cs[0]->tick, c.variant);
                EXPECT_EQ(cs[0]->link, 1);
                EXPECT_EQ(cs[0]->sub, 90);
                EXPECT_FLOAT_EQ(cs[0]->x, 337.0f);
            }
            break;
        }
        case 3: {
            const auto pairs = shots_of(k_shot_orbiter);
            ASSERT_EQ(static_cast<int>(pairs.size()), c.charged_shots);
            if (!pairs.empty()) {
                // Pairs alternate ib 0 and 1, and the partner's variant is the first's negated.
                EXPECT_EQ(pairs[0]->variant, c.variant);
                EXPECT_EQ(pairs[0]->frame, 90);
                EXPECT_EQ(pairs[0]->ib, 0);
                EXPECT_EQ(pairs[1]->ib, 1);
                EXPECT_EQ(pairs[1]->variant, -c.variant);
            }
            break;
        }
        case 4: {
            const auto balls = shots_of(k_shot_charged_fire);
            ASSERT_EQ(static_cast<int>(balls.size()), c.charged_shots);
            if (!balls.empty()) {
                // The fireball's ia is 2 for a low charge, 1 for a middle one and 0 at full.
                EXPECT_EQ(balls[0]->ia, c.variant);
                EXPECT_EQ(balls[0]->dir, 1);
            }
            break;
        }
        case 5: {
            const auto beams = shots_of(k_shot_wave_beam);
            ASSERT_EQ(static_cast<int>(beams.size()), c.charged_shots);
            if (!beams.empty()) {
                EXPECT_EQ(beams[0]->ia, c.variant);
                // Beams come in pairs whose ia differ by 180.
                EXPECT_EQ(beams[1]->ia, c.variant + 180);
                EXPECT_EQ(beams[0]->variant, 90);
                EXPECT_EQ(beams[0]->dir, 1);
            }
            break;
        }
        default:
            FAIL();
    }
}

// A charge of 10 never delivers and 11 is the least half. Full comes at 31, 41, 81, 51 and 91 for
// weapons 1 to 5, and rapid lowers each by 10 (21, 31, 71, 41, 81). Spread grows from 4 orbiters
// at 11 to 18 at 80, or 22 at 70 with rapid.
INSTANTIATE_TEST_SUITE_P(
    Weapons, Area6Release,
    ::testing::Values(ReleaseCase{"default_10", 1, 0, 10, Given::nothing, 0, 0, 2},
                      ReleaseCase{"default_11", 1, 0, 11, Given::half, 1, 0, 10},
                      ReleaseCase{"default_30", 1, 0, 30, Given::half, 1, 0, 10},
                      ReleaseCase{"default_31", 1, 0, 31, Given::full, 1, 1, 10},
                      ReleaseCase{"default_rapid_10", 1, 1, 10, Given::nothing, 0, 0, 2},
                      ReleaseCase{"default_rapid_11", 1, 1, 11, Given::half, 1, 0, 10},
                      ReleaseCase{"default_rapid_20", 1, 1, 20, Given::half, 1, 0, 10},
                      ReleaseCase{"default_rapid_21", 1, 1, 21, Given::full, 1, 1, 10},
                      ReleaseCase{"machine_gun_10", 2, 0, 10, Given::nothing, 0, 0, 2},
                      ReleaseCase{"machine_gun_11", 2, 0, 11, Given::half, 1, -1, 21},
                      ReleaseCase{"machine_gun_24", 2, 0, 24, Given::half, 1, -1, 21},
                      ReleaseCase{"machine_gun_25", 2, 0, 25, Given::half, 1, -2, 21},
                      ReleaseCase{"machine_gun_40", 2, 0, 40, Given::half, 1, -2, 21},
                      ReleaseCase{"machine_gun_41", 2, 0, 41, Given::full, 1, 0, 21},
                      ReleaseCase{"machine_gun_rapid_10", 2, 1, 10, Given::nothing, 0, 0, 2},
                      ReleaseCase{"machine_gun_rapid_11", 2, 1, 11, Given::half, 1, -1, 21},
                      ReleaseCase{"machine_gun_rapid_19", 2, 1, 19, Given::half, 1, -1, 21},
                      ReleaseCase{"machine_gun_rapid_20", 2, 1, 20, Given::half, 1, -2, 21},
                      ReleaseCase{"machine_gun_rapid_30", 2, 1, 30, Given::half, 1, -2, 21},
                      ReleaseCase{"machine_gun_rapid_31", 2, 1, 31, Given::full, 1, 0, 21},
                      ReleaseCase{"spread_10", 3, 0, 10, Given::nothing, 0, 0, 2},
                      ReleaseCase{"spread_11", 3, 0, 11, Given::half, 4, 0, 13},
                      ReleaseCase{"spread_80", 3, 0, 80, Given::half, 18, 0, 20},
                      ReleaseCase{"spread_81", 3, 0, 81, Given::full, 18, 0, 20},
                      ReleaseCase{"spread_rapid_10", 3, 1, 10, Given::nothing, 0, 0, 2},
                      ReleaseCase{"spread_rapid_11", 3, 1, 11, Given::half, 4, 0, 13},
                      ReleaseCase{"spread_rapid_70", 3, 1, 70, Given::half, 22, 0, 22},
                      ReleaseCase{"spread_rapid_71", 3, 1, 71, Given::full, 22, 0, 22},
                      ReleaseCase{"fire_10", 4, 0, 10, Given::nothing, 0, 0, 2},
                      ReleaseCase{"fire_11", 4, 0, 11, Given::half, 1, 2, 23},
                      ReleaseCase{"fire_29", 4, 0, 29, Given::half, 1, 2, 23},
                      ReleaseCase{"fire_30", 4, 0, 30, Given::half, 1, 1, 23},
                      ReleaseCase{"fire_50", 4, 0, 50, Given::half, 1, 1, 23},
                      ReleaseCase{"fire_51", 4, 0, 51, Given::full, 1, 0, 23},
                      ReleaseCase{"fire_rapid_10", 4, 1, 10, Given::nothing, 0, 0, 2},
                      ReleaseCase{"fire_rapid_11", 4, 1, 11, Given::half, 1, 2, 22},
                      ReleaseCase{"fire_rapid_24", 4, 1, 24, Given::half, 1, 2, 22},
                      ReleaseCase{"fire_rapid_25", 4, 1, 25, Given::half, 1, 1, 22},
                      ReleaseCase{"fire_rapid_40", 4, 1, 40, Given::half, 1, 1, 22},
                      ReleaseCase{"fire_rapid_41", 4, 1, 41, Given::full, 1, 0, 22},
                      ReleaseCase{"laser_10", 5, 0, 10, Given::nothing, 0, 0, 2},
                      ReleaseCase{"laser_11", 5, 0, 11, Given::half, 4, 90, 16},
                      ReleaseCase{"laser_90", 5, 0, 90, Given::half, 20, 90, 24},
                      ReleaseCase{"laser_91", 5, 0, 91, Given::full, 20, 90, 24},
                      ReleaseCase{"laser_rapid_10", 5, 1, 10, Given::nothing, 0, 0, 2},
                      ReleaseCase{"laser_rapid_11", 5, 1, 11, Given::half, 4, 90, 16},
                      ReleaseCase{"laser_rapid_80", 5, 1, 80, Given::half, 22, 90, 25},
                      ReleaseCase{"laser_rapid_81", 5, 1, 81, Given::full, 24, 90, 26}),
    [](const auto& named) { return named.param.name; });

// For spread, 50 updates is partial. Adding fire drops the counter to 0, and nothing orbits after
// letting go. At 85, past full, three updates with fire held leave both the counter and the pellet
// count unchanged, and the later release still gives 18 orbiters.
TEST_F(Area6Weapons, FireThrowsAwayAPartialChargeButNotAFullOne) {
    auto p = gunner(3);
    set_held("C");
    frame(50);
    set_held("CF");
    frame();
    EXPECT_EQ(p->fire_counter, 0);
    set_held("");
    frame(20);
    EXPECT_TRUE(shots_of(k_shot_orbiter).empty());

    set_held("C");
    frame(85);
    const size_t pellets = shots_of(3).size();
    set_held("CF");
    frame(3);
    EXPECT_EQ(p->fire_counter, 85);  // neither grows nor goes while fire is held
    EXPECT_EQ(shots_of(3).size(), pellets);
    set_held("");
    frame(12);
    EXPECT_EQ(shots_of(k_shot_orbiter).size(), 18u);
}

// The counter is set straight to 81, spread's full threshold, with no C held. After 3 updates
// three pairs exist, and aims 4, 6 and 8 flip the second pair's variants.
TEST_F(Area6Weapons, LeftFacingAimsTurnTheSpreadPairsTheOtherWay) {
    for (int aim : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(aim);
        fresh_world();
        auto p = gunner(3, 0, 0, aim);
        p->fire_counter = 81;
        p->charge_variant = 0;
        frame(3);
        const auto pairs = shots_of(k_shot_orbiter);
        ASSERT_EQ(pairs.size(), 6u);
        const bool mirrored = aim == 4 || aim == 6 || aim == 8;
        EXPECT_EQ(pairs[2]->ib, 0);
        EXPECT_EQ(pairs[2]->variant, mirrored ? -50 : 50);  // the second pair, 50 degrees on
        EXPECT_EQ(pairs[3]->variant, mirrored ? 50 : -50);
    }
}

struct MuzzleCase {
    int aim;
    int weapon;
    // Truncated to int before comparison with the spawn point.
    int x, y;         // the spawn point
    int dir;          // direction code (the first pellet's spread code for weapon 3)
};

// The aim to direction code mapping is 1→7, 2→3, 3→1, 4→5, 5→8, 6→6, 7→2, 8→4. Spread fires five
// pellets whose codes run from the listed one up by 4.
TEST_F(Area6Weapons, NormalShotsLeaveTheMuzzleOfTheAim) {
    const MuzzleCase cases[] = {
        {1, 1, 314, 2826, 7}, {1, 2, 315, 2826, 7}, {1, 5, 314, 2829, 7}, {1, 3, 315, 2826, 31},
        {2, 1, 322, 2801, 3}, {2, 5, 322, 2799, 3}, {2, 3, 322, 2801, 11},
        {3, 1, 334, 2816, 1}, {3, 4, 334, 2817, 1}, {3, 5, 335, 2819, 1},
        {4, 1, 302, 2813, 5}, {4, 2, 304, 2813, 5}, {4, 5, 300, 2816, 5}, {4, 3, 304, 2813, 21},
        {5, 1, 330, 2823, 8}, {5, 3, 329, 2823, 36}, {5, 5, 332, 2826, 8},
        {6, 1, 306, 2823, 6}, {6, 4, 309, 2823, 6}, {6, 5, 305, 2827, 6},
        {7, 1, 329, 2804, 2}, {7, 2, 329, 2807, 2}, {7, 5, 332, 2804, 2}, {7, 3, 329, 2807, 6},
        {8, 1, 305, 2804, 4}, {8, 2, 308, 2807, 4}, {8, 5, 305, 2804, 4}, {8, 3, 308, 2807, 16},
    };
    for (const MuzzleCase& c : cases) {
        SCOPED_TRACE("aim " + std::to_string(c.aim) + " weapon " + std::to_string(c.weapon));
        fresh_world();
        // Player 2 (index 1) with rapid. set_held's second argument picks that player's keys, so
        // ib and owner read 1.
        gunner(c.weapon, 1, 1, c.aim);
        set_held("F", 1);
        frame();
        const auto shots = shots_of(c.weapon);
        ASSERT_EQ(shots.size(), c.weapon == 3 ? 5u : 1u);
        EXPECT_EQ(static_cast<int>(shots[0]->x), c.x);
        EXPECT_EQ(static_cast<int>(shots[0]->y), c.y);
        EXPECT_EQ(shots[0]->dir, c.dir);
        EXPECT_EQ(shots[0]->ib, 1);
        EXPECT_EQ(shots[0]->owner, 1);
        if (c.weapon == 3) {
            EXPECT_EQ(shots[4]->dir, c.dir + 4);
        }
        EXPECT_EQ(player_died, 1);
        EXPECT_EQ(shot_fired, 1);  // player 2 fired
    }
}

// Eight updates of fire with aim 0 leave no shot of weapon 1.
TEST_F(Area6Weapons, AimZeroFiresNothing) {
    auto p = gunner(1);
    p->aim_dir = 0;
    set_held("F");
    frame(8);
    EXPECT_TRUE(shots_of(1).empty());
}

TEST_F(Area6Weapons, TheChargeGlowGathersAtTheGunOfTheAim) {
    auto p = gunner(4, 0, 0, 1);  // down: the glow's point (15, 26)
    set_held("C");
    frame(50);
    // One glow is added per charge update, so 50 updates give 50. Each sits within 15.5 of the
    // player's (300, 2800) plus (15, 26).
    EXPECT_EQ(glows(), 50);
    for (const std::shared_ptr<c_pats>& g : *enemy_shot_list) {
        EXPECT_NEAR(g->x, 315.0f, 15.5f);
        EXPECT_NEAR(g->y, 2826.0f, 15.5f);
        EXPECT_EQ(g->frame, 2);
        EXPECT_EQ(g->dir, 4);
    }
    frame(3);
    EXPECT_EQ(glows(), 50);  // no glow past the threshold
}

struct LifeCase {
    const char* name;
    // Written to p1_score before the updates.
    int score;
    // Written to p1_next_life_step. The next life is due once the score is above this step times
    // 25,000.
    int step;
    int updates;
    int lives_gained;
    int step_after;
};

// With step 1, 25,000 gives nothing and 25,001 gives one life and step 2. From 60,000 one life
// comes per update. After two updates the step is 3, and 75,000 is not passed, so five updates
// still give only two.
TEST_F(Area6Weapons, ExtraLivesOneAnUpdateWhileTheScoreIsAboveTheNextMultiple) {
    const LifeCase cases[] = {
        {"at 25,000", 25000, 1, 3, 0, 1},
        {"at 25,001", 25001, 1, 3, 1, 2},
        {"at 50,000 with one paid", 50000, 2, 3, 0, 2},
        {"a leap past 50,000: one an update", 60000, 1, 1, 1, 2},
        {"a leap past 50,000, two updates", 60000, 1, 2, 2, 3},
        {"a leap past 50,000, caught up", 60000, 1, 5, 2, 3},
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_world();
        auto p = place(0, 300, 2800, 3);
        p1_score = c.score;
        p1_next_life_step = c.step;
        extra_life_event = 0;
        frame(c.updates);
        EXPECT_EQ(p->lives, 3 + c.lives_gained);
        EXPECT_EQ(p1_next_life_step, c.step_after);
        // One 1-up sound on channel 11 per life gained. The achievement flag is set once if any
        // life came.
        EXPECT_EQ(started(snd_1up, 11), c.lives_gained);
        EXPECT_EQ(ach_extra_life, c.lives_gained > 0 ? 1 : 0);
        EXPECT_EQ(extra_life_event, 0);  // the top-down form tells the partner nothing
    }
}

// Player 2's score of 30,000 gives it a fourth life and moves its own step to 2. Player 1, with
// score 0, is unchanged.
TEST_F(Area6Weapons, PlayerTwosLivesComeFromItsOwnScore) {
    auto p2 = place(1, 300, 2800, 3);
    auto p1 = place(0, 340, 2800, 3);
    p2_score = 30000;
    frame();
    EXPECT_EQ(p2->lives, 4);
    EXPECT_EQ(p1->lives, 3);
    EXPECT_EQ(p2_next_life_step, 2);
}

}  // namespace test_area6_weapons
}  // namespace zv::test
