// The fire and charge block: auto-fire cadence and its sounds, charge releases and what they
// deliver, fire against charge, releases in water, and the charge glow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "weapon_world.h"

namespace zv::test {
namespace test_fire_block {

// Adds volley counting to WeaponWorld. Each case builds a gunner, sets fire and charge holds,
// drives weapon_update, and then checks the shots, sounds and player fields that result.
class FireBlock : public WeaponWorld {
protected:
    // The updates (counted from 1) in which at least one shot of the weapon left the gun.
    std::vector<int> volley_updates(const std::shared_ptr<c_player>& p, int updates) {
        // An update records one entry however many shots it adds, so a five-shot spread volley
        // counts once. Numbering starts at 1 for the first update after the call, and the vector
        // is empty if nothing fires.
        std::vector<int> out;
        for (int k = 1; k <= updates; ++k) {
            const int before = shot_count();
            weapon_update(p);
            if (shot_count() > before) out.push_back(k);
        }
        return out;
    }
};

// ---- Cadence -----------------------------------------------------------------------------------------

struct CadenceCase {
    // Becomes the generated test-name suffix through the lambda at instantiation, so each case
    // needs its own name.
    std::string name;
    int weapon;
    int rapid;
    std::vector<int> volleys;    // updates of 40 held ones that fire
    int shots_per_volley;
    // Kept as the address of the sound global and dereferenced in the test, so the comparison uses
    // the global's value when the test runs, not when the case table was built.
    std::shared_ptr<c_Sound>* sound;
    // The table gives 12 for the default gun and machine gun, 13 for spread, 14 for fire and 15
    // for the laser.
    int channel;
    // Need not equal the volley count: the laser fires fourteen volleys over 40 updates but sounds
    // only twice.
    int sounds;                  // shot sounds over the 40 updates
};

class Cadence : public FireBlock, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(Cadence, FortyHeldUpdatesFireOnThePeriodAndSoundWithIt) {
    const CadenceCase& c = GetParam();
    auto p = gunner(c.weapon, c.rapid);
    // The rest of the test assumes this update has already run before fire is held.
    weapon_update(p);  // an idle update first, as a placed player has
    // Drops anything started by the idle update, so the count covers only the 40 held updates.
    clear_sounds();
    hold_fire(*p, true);
    const std::vector<int> fired = volley_updates(p, 40);
    EXPECT_EQ(fired, c.volleys);
    // Spread without rapid fires on updates 1, 15 and 29; three volleys of five make fifteen
    // shots.
    EXPECT_EQ(shot_count(), static_cast<int>(c.volleys.size()) * c.shots_per_volley);
    for (const auto& s : shots()) {
        EXPECT_EQ(s->kind, c.weapon);
        // Only a rapid value of exactly 1 marks the shots; the cases with 2, -1 and 7 expect 0.
        EXPECT_EQ(s->ib, c.rapid == 1 ? 1 : 0);
        EXPECT_EQ(s->owner, 0);
    }
    // Stops the case on a wrong count before the per-sound loop can report misleading mismatches.
    ASSERT_EQ(static_cast<int>(sounds().size()), c.sounds);
    for (const StartedSound& s : sounds()) {
        EXPECT_EQ(s.sound, *c.sound);
        EXPECT_EQ(s.channel, c.channel);
    }
    EXPECT_EQ(player_died, 1);  // a normal shot was fired
    EXPECT_EQ(shot_fired, 0);   // by player 1 only
}

// every(1, 7, 40) gives 1, 8, 15, 22, 29, 36, six values for the default gun's six volleys. If
// first is past last the result is empty, and step must be positive for the loop to end.
std::vector<int> every(int first, int step, int last) {
    std::vector<int> v;
    for (int k = first; k <= last; k += step) v.push_back(k);
    return v;
}
// a is taken by value, so the caller's vector is untouched; the result is a followed by b.
std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Rapid fire shortens each period by one: the default 7 becomes 6, giving 1, 7 .. 37, seven
// volleys. Fire at periods 12 and 11 still fits four volleys into 40 updates (1, 13, 25, 37 and 1,
// 12, 23, 34).
INSTANTIATE_TEST_SUITE_P(
    Weapons, Cadence,
    ::testing::Values(
        CadenceCase{"default", 1, 0, every(1, 7, 40), 1, &snd_shot, 12, 6},
        CadenceCase{"default_rapid", 1, 1, every(1, 6, 40), 1, &snd_shot, 12, 7},
        CadenceCase{"machine_gun", 2, 0, every(1, 5, 40), 1, &snd_mgun, 12, 8},
        CadenceCase{"machine_gun_rapid", 2, 1, every(1, 4, 40), 1, &snd_mgun, 12, 10},
        CadenceCase{"spread", 3, 0, every(1, 14, 40), 5, &snd_spread, 13, 3},
        CadenceCase{"spread_rapid", 3, 1, every(1, 13, 40), 5, &snd_spread, 13, 4},
        CadenceCase{"fire", 4, 0, every(1, 12, 40), 1, &snd_fire, 14, 4},
        CadenceCase{"fire_rapid", 4, 1, every(1, 11, 40), 1, &snd_fire, 14, 4},
        // The laser: laser cadence 1, 3 .. 13 in the first beam cycle, 0, 2 .. 12 in the next (to
        // 15 and 16 with rapid fire); one sound a cycle, at laser cadence 1 (updates 1 and 26).
        CadenceCase{"laser", 5, 0, joined(every(1, 2, 13), every(25, 2, 37)), 1, &snd_laser, 15, 2},
        CadenceCase{"laser_rapid", 5, 1, joined(every(1, 2, 15), every(25, 2, 39)), 1, &snd_laser, 15, 2},
        // Only the flag 1 is the rapid-fire upgrade.
        CadenceCase{"default_rapid_2", 1, 2, every(1, 7, 40), 1, &snd_shot, 12, 6},
        CadenceCase{"default_rapid_minus_1", 1, -1, every(1, 7, 40), 1, &snd_shot, 12, 6},
        CadenceCase{"laser_rapid_7", 5, 7, joined(every(1, 2, 13), every(25, 2, 37)), 1, &snd_laser, 15, 2}),
    [](const auto& named) { return named.param.name; });

// Checks how soon a new press can fire after fire is let go following one volley.
struct HoldCase {
    int weapon;
    int rapid;
    int gap;             // updates fire is let go after the first volley
    bool fires_at_once;  // the next press fires in its own update
};
class CadenceHold : public FireBlock, public ::testing::WithParamInterface<HoldCase> {};

// The volley lands in update 1, fire is released for gap updates, then pressed again. With the
// default gun and gap 3 the press falls in update 5 and waits; with gap 4 it falls in update 6 and
// fires.
TEST_P(CadenceHold, TappingWithinTheHoldWaitsForThePeriod) {
    const HoldCase& c = GetParam();
    // Matches the Cadence table: spread fires five shots a volley, the others one.
    const int per_volley = c.weapon == 3 ? 5 : 1;
    auto p = gunner(c.weapon, c.rapid);
    weapon_update(p);
    hold_fire(*p, true);
    weapon_update(p);
    ASSERT_EQ(shot_count(), per_volley);
    hold_fire(*p, false);
    // The count form runs that many updates, as the fire_counter checks elsewhere confirm.
    weapon_update(p, c.gap);
    hold_fire(*p, true);
    weapon_update(p);
    EXPECT_EQ(shot_count(), (c.fires_at_once ? 2 : 1) * per_volley);
}

INSTANTIATE_TEST_SUITE_P(Weapons, CadenceHold,
                         ::testing::Values(HoldCase{1, 0, 3, false}, HoldCase{1, 0, 4, true},
                                           HoldCase{1, 1, 2, false}, HoldCase{1, 1, 3, true},
                                           HoldCase{3, 0, 6, false}, HoldCase{3, 0, 7, true},
                                           // the laser keeps no hold: any gap starts it afresh
                                           HoldCase{5, 0, 1, true}));

// ---- Releases ----------------------------------------------------------------------------------------

enum class Given { nothing, half, full };

// One charge release per case: how long the charge is held, what the release gives, and when
// normal fire comes back.
struct ReleaseCase {
    std::string name;
    int weapon;
    int rapid;
    int charge;          // updates the charge control is held
    Given given;
    int charged_shots;   // charged shots (or carriers) delivered in all
    int variant;         // bolt and fireball: ia; carrier: its burst; pairs: first shot's variant
    // The release update is counted as 1. A value of 2 means fire works in the very next update.
    int first_volley;    // with fire held from the update after the release, the update it fires
};

class Release : public FireBlock, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(Release, DeliversTheChargeItWasHeldFor) {
    const ReleaseCase& c = GetParam();
    auto p = gunner(c.weapon, c.rapid);
    weapon_update(p);  // sets the threshold
    hold_charge(*p, true);
    weapon_update(p, c.charge);
    // The counter grows by one for each update the charge is held.
    ASSERT_EQ(p->fire_counter, c.charge);
    hold_charge(*p, false);
    clear_sounds();

    weapon_update(p);  // the release
    // The counter is emptied by every release, including one that gives nothing.
    EXPECT_EQ(p->fire_counter, 0);
    const WeaponRow& row = *weapon_row(c.weapon);
    // Both arrays are indexed by weapon minus one, so only weapons 1 to 5 fit. Each flag and event
    // must be 1 after a full release and 0 otherwise.
    const int full_flags[] = {max_charge_weapon_1, max_charge_weapon_2, max_charge_weapon_3, max_charge_weapon_4,
                              max_charge_weapon_5};
    const int full_events[] = {max_charge_event_1, max_charge_event_2, max_charge_event_3, max_charge_event_4,
                               max_charge_event_5};
    EXPECT_EQ(full_flags[c.weapon - 1], c.given == Given::full ? 1 : 0);
    EXPECT_EQ(full_events[c.weapon - 1], c.given == Given::full ? 1 : 0);
    if (c.given == Given::nothing) {
        EXPECT_TRUE(sounds().empty());
    } else {
        ASSERT_EQ(sounds().size(), 1u);
        EXPECT_EQ(sounds()[0].sound, c.given == Given::full ? *row.full_sound : *row.half_sound);
        // The release sound goes on channel 16 for the default gun up to 20 for the laser.
        EXPECT_EQ(sounds()[0].channel, 15 + c.weapon);
        EXPECT_EQ(p->release_pose, 1);  // standing right
        EXPECT_EQ(p->release_frame, 0);
    }

    // Fire held from the next update: it works again once the delivery and its pause are over.
    hold_fire(*p, true);
    int first = 0;
    // Starts at 2 because the release itself was update 1. The loop ends at the first volley, and
    // first stays 0 if none comes by update 40.
    for (int k = 2; k <= 40 && first == 0; ++k) {
        // Counts only the weapon's normal shot kind, so charged shots delivered in these updates
        // do not register as a volley.
        const int before = static_cast<int>(shots(c.weapon).size());
        weapon_update(p);
        if (static_cast<int>(shots(c.weapon).size()) > before) first = k;
    }
    EXPECT_EQ(first, c.first_volley);

    // Each weapon delivers a different kind of charged object, so each is looked up and checked in
    // its own way.
    switch (c.weapon) {
    case 1: {
        const auto bolts = shots(k_shot_bolt);
        ASSERT_EQ(static_cast<int>(bolts.size()), c.charged_shots);
        if (!bolts.empty()) {
            EXPECT_EQ(bolts[0]->ia, c.variant);
            // The bolt is expected with dir 90 whether the charge was half or full.
            EXPECT_EQ(bolts[0]->dir, 90);
        }
        break;
    }
    case 2: {
        const auto cs = carriers();
        ASSERT_EQ(static_cast<int>(cs.size()), c.charged_shots);
        if (!cs.empty()) {
            // The carrier's tick holds its burst: -1 or -2 for half charges in the table, 0 for
            // full.
            EXPECT_EQ(cs[0]->tick, c.variant);
            EXPECT_EQ(cs[0]->link, 1);  // player 1's first carrier
        }
        break;
    }
    case 3: {
        const auto pairs = shots(k_shot_orbiter);
        ASSERT_EQ(static_cast<int>(pairs.size()), c.charged_shots);
        if (!pairs.empty()) {
            EXPECT_EQ(pairs[0]->variant, c.variant);
        }
        break;
    }
    case 4: {
        const auto balls = shots(k_shot_charged_fire);
        ASSERT_EQ(static_cast<int>(balls.size()), c.charged_shots);
        if (!balls.empty()) {
            // For fire the value falls as the charge grows: 2 after 11 updates, 1 after 50, 0
            // after 51.
            EXPECT_EQ(balls[0]->ia, c.variant);
        }
        break;
    }
    case 5: {
        const auto beams = shots(k_shot_wave_beam);
        ASSERT_EQ(static_cast<int>(beams.size()), c.charged_shots);
        if (!beams.empty()) {
            // Every wave beam in the table carries 90, at half or full charge.
            EXPECT_EQ(beams[0]->ia, c.variant);
        }
        break;
    }
    default:
        // The table holds only weapons 1 to 5, so any other weapon fails the case.
        FAIL();
    }
}

// Thresholds traced by the cases: above 10 gives half. Full comes above 30 for the default gun (20
// with rapid), 40 for the machine gun, 80 for spread (70 with rapid), 50 for fire and 90 for the
// laser (80 with rapid). Larger deliveries hold normal fire back longer: spread returns at 13
// after four shots and at 20 after eighteen.
INSTANTIATE_TEST_SUITE_P(
    Weapons, Release,
    ::testing::Values(
        // Ten or fewer updates of charge give nothing; fire works in the very next update.
        ReleaseCase{"default_10", 1, 0, 10, Given::nothing, 0, 0, 2},
        ReleaseCase{"default_11", 1, 0, 11, Given::half, 1, 0, 10},
        ReleaseCase{"default_30", 1, 0, 30, Given::half, 1, 0, 10},
        ReleaseCase{"default_31", 1, 0, 31, Given::full, 1, 1, 10},
        ReleaseCase{"default_rapid_20", 1, 1, 20, Given::half, 1, 0, 10},
        ReleaseCase{"default_rapid_21", 1, 1, 21, Given::full, 1, 1, 10},
        ReleaseCase{"machine_gun_10", 2, 0, 10, Given::nothing, 0, 0, 2},
        ReleaseCase{"machine_gun_11", 2, 0, 11, Given::half, 1, -1, 21},
        ReleaseCase{"machine_gun_40", 2, 0, 40, Given::half, 1, -2, 21},
        ReleaseCase{"machine_gun_41", 2, 0, 41, Given::full, 1, 0, 21},
        ReleaseCase{"machine_gun_rapid_20", 2, 1, 20, Given::half, 1, -2, 21},
        ReleaseCase{"spread_10", 3, 0, 10, Given::nothing, 0, 0, 2},
        ReleaseCase{"spread_11", 3, 0, 11, Given::half, 4, 0, 13},
        ReleaseCase{"spread_80", 3, 0, 80, Given::half, 18, 0, 20},
        ReleaseCase{"spread_81", 3, 0, 81, Given::full, 18, 0, 20},
        ReleaseCase{"spread_rapid_70", 3, 1, 70, Given::half, 22, 0, 22},
        ReleaseCase{"spread_rapid_71", 3, 1, 71, Given::full, 22, 0, 22},
        ReleaseCase{"fire_10", 4, 0, 10, Given::nothing, 0, 0, 2},
        ReleaseCase{"fire_11", 4, 0, 11, Given::half, 1, 2, 16},
        ReleaseCase{"fire_50", 4, 0, 50, Given::half, 1, 1, 16},
        ReleaseCase{"fire_51", 4, 0, 51, Given::full, 1, 0, 16},
        ReleaseCase{"fire_rapid_25", 4, 1, 25, Given::half, 1, 1, 16},
        ReleaseCase{"laser_10", 5, 0, 10, Given::nothing, 0, 0, 2},
        ReleaseCase{"laser_11", 5, 0, 11, Given::half, 4, 90, 16},
        ReleaseCase{"laser_90", 5, 0, 90, Given::half, 20, 90, 24},
        ReleaseCase{"laser_91", 5, 0, 91, Given::full, 20, 90, 24},
        ReleaseCase{"laser_rapid_80", 5, 1, 80, Given::half, 22, 90, 25},
        ReleaseCase{"laser_rapid_81", 5, 1, 81, Given::full, 24, 90, 26}),
    [](const auto& named) { return named.param.name; });

// Each player gets a fresh particle list. Before every release_fire the counter is set to 41,
// above the machine gun's full threshold, and the phase is reset to idle, so every call delivers a
// carrier.
TEST_F(FireBlock, TheTenthCarrierOfEachPlayerReusesTheFirstLinkNumber) {
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        particle_list = std::make_shared<c_List7>();
        auto p = gunner(2, 0, index);
        std::vector<int> links;
        for (int i = 0; i < 11; ++i) {
            p->fire_counter = 41;
            p->surface_timer = 5;
            p->charge_phase = 0;
            c_player::release_fire(p);
            links.push_back(carriers().back()->link);
        }
        // Player 1 gets links 1 to 9, then 0, then 1 again; player 2 the same pattern offset by
        // 15: 16 .. 24, 15, 16.
        const int base = 15 * index;
        EXPECT_EQ(links, (std::vector<int>{base + 1, base + 2, base + 3, base + 4, base + 5, base + 6, base + 7,
                                           base + 8, base + 9, base + 0, base + 1}));
        player_list->clear();
    }
}

TEST_F(FireBlock, PlayerTwoBreaksTheQuietGunWithAChargeEvenOneThatFiresNothing) {
    auto p = gunner(1, 0, 1);
    // Although no shot leaves, the release still sets shot_fired for player 2.
    p->state = 7;  // a plain fall aiming straight down names no muzzle
    p->fall_kind = 1;
    p->aim = 4;
    p->fire_counter = 31;
    c_player::release_fire(p);
    EXPECT_EQ(shot_count(), 0);
    EXPECT_EQ(shot_fired, 1);

    // Cleared so the check that follows shows player 1's release leaving shot_fired at 0 even when
    // a bolt is fired.
    shot_fired = 0;
    auto q = gunner(1, 0, 0);
    q->fire_counter = 31;
    c_player::release_fire(q);
    EXPECT_EQ(shot_count(), 1);
    EXPECT_EQ(shot_fired, 0);
}

TEST_F(FireBlock, PlayerTwosChargeOnThePadsRightTriggerCountsAndReleases) {
    p2_input_device = 3;  // pad 1
    p2_pad_charge = 51;   // the right trigger
    // A neutral report first, so the idle update does not see the trigger as held.
    set_pad(1, PadReport{});
    auto p = gunner(1, 0, 1);
    weapon_update(p);
    // A trigger reading of 200 counts as holding the charge.
    set_pad(1, PadReport{.right_trigger = 200});
    // 31 updates is past the default threshold of 30, so the release is full: ia 1 and the
    // weapon's full flag set.
    weapon_update(p, 31);
    EXPECT_EQ(p->fire_counter, 31);
    set_pad(1, PadReport{});
    weapon_update(p);
    ASSERT_EQ(shots(k_shot_bolt).size(), 1u);
    EXPECT_EQ(shots(k_shot_bolt)[0]->ia, 1);
    EXPECT_EQ(shots(k_shot_bolt)[0]->owner, 1);
    EXPECT_EQ(max_charge_weapon_1, 1);
    EXPECT_EQ(shot_fired, 1);
}

// ---- Fire against charge -----------------------------------------------------------------------------

TEST_F(FireBlock, FireAndChargeHeldTogetherFromEmptyNeverCharge) {
    auto p = gunner(1);
    weapon_update(p);
    hold_fire(*p, true);
    hold_charge(*p, true);
    for (int k = 0; k < 20; ++k) {
        weapon_update(p);
        // With fire held from the first update, the charge counter never starts, so there is
        // nothing to release.
        EXPECT_EQ(p->fire_counter, 0);
        EXPECT_EQ(p->charge_held, 0);
    }
    EXPECT_EQ(shot_count(), 3);  // updates 1, 8, 15
}

struct FireDuringChargeCase {
    int charge;         // updates charged before fire is pressed as well
    int counter_after;  // the charge counter after the update with both held
    int volleys;        // normal shots of that update
};
class FireDuringCharge : public FireBlock, public ::testing::WithParamInterface<FireDuringChargeCase> {};

TEST_P(FireDuringCharge, FireThrowsAwayAnUnfinishedChargeButNotAFullOne) {
    const FireDuringChargeCase& c = GetParam();
    auto p = gunner(1);
    weapon_update(p);
    hold_charge(*p, true);
    weapon_update(p, c.charge);
    hold_fire(*p, true);
    weapon_update(p);
    // Up to 30 updates, pressing fire clears the counter to 0 and a normal shot fires. Past 30 the
    // counter keeps counting (31 becomes 32) and no shot fires.
    EXPECT_EQ(p->fire_counter, c.counter_after);
    EXPECT_EQ(static_cast<int>(shots(1).size()), c.volleys);
    // Both let go: a full charge is still there to release.
    hold_fire(*p, false);
    hold_charge(*p, false);
    weapon_update(p);
    // A bolt is delivered only when the charge had passed 30 before fire was pressed.
    EXPECT_EQ(static_cast<int>(shots(k_shot_bolt).size()), c.counter_after > 30 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Weapons, FireDuringCharge,
                         ::testing::Values(FireDuringChargeCase{15, 0, 1}, FireDuringChargeCase{30, 0, 1},
                                           FireDuringChargeCase{31, 32, 0}, FireDuringChargeCase{50, 51, 0}));

TEST_F(FireBlock, DuringAPauseFireIsDeadButANewChargeCountsAndReleases) {
    auto p = gunner(2);  // the machine gun pauses 20 updates
    weapon_update(p);
    hold_charge(*p, true);
    // 41 updates is past the machine gun's 40, so this first release is full.
    weapon_update(p, 41);
    hold_charge(*p, false);
    weapon_update(p);
    ASSERT_EQ(p->charge_phase, k_charge_pause);
    hold_fire(*p, true);
    // Three held updates in the pause fire no machine-gun shots.
    weapon_update(p, 3);
    EXPECT_EQ(static_cast<int>(shots(2).size()), 0);
    hold_fire(*p, false);
    hold_charge(*p, true);
    // The new charge counts normally through the pause while the phase stays in pause.
    weapon_update(p, 12);
    EXPECT_EQ(p->fire_counter, 12);
    ASSERT_EQ(p->charge_phase, k_charge_pause);
    hold_charge(*p, false);
    weapon_update(p);
    EXPECT_EQ(carriers().size(), 2u);
    // 12 updates give a half burst of -1, as an 11-update charge does in the Release table.
    EXPECT_EQ(carriers()[1]->tick, -1);
}

TEST_F(FireBlock, TheSpreadHalfBurstAfterAFullOneGoesOnFromItsAngle) {
    auto p = gunner(3);
    weapon_update(p);
    hold_charge(*p, true);
    weapon_update(p, 81);
    hold_charge(*p, false);
    // The 81-update release is full and gives nine pairs; these 25 updates also cover the pause
    // that follows, and the phase is idle again.
    weapon_update(p, 25);  // nine pairs and the pause
    ASSERT_EQ(p->charge_phase, k_charge_idle);
    // Collects the variant of each pair's first shot (ib 0) in list order.
    auto firsts = [] {
        std::vector<int> v;
        for (const auto& s : shots(k_shot_orbiter))
            if (s->ib == 0) v.push_back(s->variant);
        return v;
    };
    EXPECT_EQ(firsts(), every(0, 50, 400));
    // The next pair continues from 450, one step of 50 after the last full-burst pair.
    EXPECT_EQ(p->charge_variant, 450);
    hold_charge(*p, true);
    // 11 updates give a half release of two pairs, with variants 450 and 500.
    weapon_update(p, 11);
    hold_charge(*p, false);
    weapon_update(p, 3);
    EXPECT_EQ(firsts(), every(0, 50, 500));
    for (const auto& s : shots(k_shot_orbiter))
        if (s->ib == 1) {
            // The second shot of every pair also keeps to steps of 50.
            EXPECT_EQ(s->variant % 50, 0);
        }
}

// ---- Releases in water -------------------------------------------------------------------------------

struct WaterCase {
    std::string name;
    int surfacing_at;   // charge update on which the player comes up (-1 stays under)
    int release_after;  // updates after that before the charge is let go
    // Bolts expected, and with them release sounds, since each bolt comes with one.
    int bolts;
};
class WaterRelease : public FireBlock, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(WaterRelease, NothingLeavesTheGunUntilAnUpdateAfterSurfacing) {
    const WaterCase& c = GetParam();
    auto p = gunner(1);
    weapon_update(p);
    p->state = 11;  // wading right, under water
    // anim_step 4 with dive_timer 4 keeps the player under water; the surface lambda sets 3 and 0.
    p->anim_step = 4;
    p->dive_timer = 4;
    p->surface_timer = 0;
    hold_charge(*p, true);
    weapon_update(p, 20);
    auto surface = [&] {
        p->anim_step = 3;
        p->dive_timer = 0;
    };
    // Surfaces and keeps the charge held for release_after more updates before letting go.
    if (c.surfacing_at >= 0 && c.release_after > 0) {
        surface();
        weapon_update(p, c.release_after);
    }
    hold_charge(*p, false);
    // Surfacing in the same update as the release still delivers nothing.
    if (c.surfacing_at >= 0 && c.release_after == 0) surface();  // comes up in the release update
    clear_sounds();
    weapon_update(p);
    // The counter empties even when the charge is lost under water.
    EXPECT_EQ(p->fire_counter, 0);
    EXPECT_EQ(static_cast<int>(shots(k_shot_bolt).size()), c.bolts);
    EXPECT_EQ(sounds().size(), static_cast<size_t>(c.bolts));
}

INSTANTIATE_TEST_SUITE_P(Weapons, WaterRelease,
                         ::testing::Values(WaterCase{"submerged", -1, 0, 0}, WaterCase{"surfacing", 0, 0, 0},
                                           WaterCase{"one_update_up", 0, 1, 1}),
                         [](const auto& named) { return named.param.name; });

// ---- Weapons outside the five --------------------------------------------------------------------

class UnknownWeapon : public FireBlock, public ::testing::WithParamInterface<int> {};

TEST_P(UnknownWeapon, FiresAndSoundsNothingAndItsChargeReleasesNothing) {
    auto p = gunner(1);
    p->weapon = GetParam();
    // Set beforehand to show that an unknown weapon never replaces the threshold.
    p->charge_threshold = 77;
    weapon_update(p);
    hold_fire(*p, true);
    weapon_update(p, 40);
    hold_fire(*p, false);
    hold_charge(*p, true);
    weapon_update(p, 40);
    // Charge still counts for an unknown weapon, though its release delivers nothing.
    EXPECT_EQ(p->fire_counter, 40);
    hold_charge(*p, false);
    weapon_update(p);
    EXPECT_EQ(p->fire_counter, 0);
    EXPECT_EQ(p->charge_threshold, 77);
    EXPECT_EQ(p->charge_phase, 0);
    EXPECT_EQ(shot_count(), 0);
    EXPECT_TRUE(carriers().empty());
    EXPECT_TRUE(glows().empty());
    EXPECT_TRUE(sounds().empty());
}

// Below the range, one past it, negative and far out of range.
INSTANTIATE_TEST_SUITE_P(Weapons, UnknownWeapon, ::testing::Values(0, 6, -1, 1000));

TEST_F(FireBlock, ARapidValueOtherThanOneKeepsTheThresholdsOfNoUpgrade) {
    for (int rapid : {2, -1, 99}) {
        SCOPED_TRACE(rapid);
        // Each rapid value starts with empty player and shot lists, so shots from the previous
        // value do not count.
        player_list->clear();
        player_shot_list->clear();
        auto p = gunner(1, rapid);
        weapon_update(p);
        hold_charge(*p, true);
        weapon_update(p, 25);  // a full charge with the upgrade, half without
        hold_charge(*p, false);
        weapon_update(p);
        ASSERT_EQ(shots(k_shot_bolt).size(), 1u);
        EXPECT_EQ(shots(k_shot_bolt)[0]->ia, 0);
        EXPECT_EQ(shots(k_shot_bolt)[0]->ib, 0);
        // 30 is the default gun's threshold without the upgrade.
        EXPECT_EQ(p->charge_threshold, 30);
    }
}

// ---- The charge glow -----------------------------------------------------------------------------

TEST_F(FireBlock, TheGlowGathersOnceAnUpdateWhileTheChargeIsNotFull) {
    auto p = gunner(4);  // threshold 50
    weapon_update(p);
    hold_charge(*p, true);
    // Glows come only while the counter is at or below the threshold, so 60 held updates give 50
    // glows for counters 1 to 50.
    weapon_update(p, 60);
    EXPECT_EQ(glows().size(), 50u);
    for (const auto& g : glows()) {
        // Glows from the update path carry frame 2, dir 4 and ib 0, unlike the direct
        // spawn_charge_effect calls in Glow, which expect ib 1 and dir 1.
        EXPECT_EQ(g->frame, 2);
        EXPECT_EQ(g->dir, 4);
        EXPECT_EQ(g->ib, 0);
    }
}

struct GlowCase {
    std::string name;
    // water is written into anim_step; 4 means submerged, as in the water releases.
    int state, aim, gun_pose, fall_kind, aim_lock, sit_zone, water;
    int spark_angle;
    std::vector<std::pair<int, int>> at;  // glow positions relative to the player's whole position
};
class Glow : public FireBlock, public ::testing::WithParamInterface<GlowCase> {};

TEST_P(Glow, GathersAtTheGunPointsOfThePose) {
    const GlowCase& c = GetParam();
    // Player 2's gun with no upgrade.
    auto p = gunner(1, 0, 1);
    // A whole-number position, so each offset is the truncated glow coordinate minus 100 or 50.
    p->x = 100.0f;
    p->y = 50.0f;
    p->state = c.state;
    p->aim = c.aim;
    p->gun_pose = c.gun_pose;
    p->fall_kind = c.fall_kind;
    p->aim_lock = c.aim_lock;
    p->sit_zone = c.sit_zone;
    p->anim_step = c.water;
    p->spark_angle = c.spark_angle;
    // Within 1 to the threshold, where a glow is allowed.
    p->fire_counter = 5;
    auto marker = std::make_shared<c_pats>();
    current_enemy_shot = marker;
    c_player::spawn_charge_effect(p);
    EXPECT_EQ(current_enemy_shot, marker);  // the glow leaves the current enemy shot alone
    const auto gs = glows();
    ASSERT_EQ(gs.size(), c.at.size());
    for (size_t i = 0; i < gs.size(); ++i) {
        // Glow coordinates are truncated to int before the player's position is subtracted.
        EXPECT_EQ(static_cast<int>(gs[i]->x) - 100, c.at[i].first) << i;
        EXPECT_EQ(static_cast<int>(gs[i]->y) - 50, c.at[i].second) << i;
        EXPECT_EQ(gs[i]->fb, static_cast<float>(c.spark_angle));
        EXPECT_EQ(gs[i]->ib, 1);
        EXPECT_EQ(gs[i]->dir, 1);
    }
}

// Both standing-right headings share the gun point (26, 11): heading 0 adds 15 to y, giving (26,
// 26), and heading 90 adds 15 to x, giving (41, 11). Empty rows are poses that gather nothing:
// submerged, a plain fall aiming down, and dying.
INSTANTIATE_TEST_SUITE_P(
    Poses, Glow,
    ::testing::Values(
        // heading 0 puts the glow 15 below the gun point, heading 90 15 to its right
        GlowCase{"standing_right_down", 1, 0, 0, 0, 0, 0, 0, 0, {{26, 26}}},
        GlowCase{"standing_right_right", 1, 0, 0, 0, 0, 0, 0, 90, {{41, 11}}},
        GlowCase{"standing_left", 2, 0, 0, 0, 0, 0, 0, 0, {{-5, 26}}},
        GlowCase{"running_up_forward", 3, 1, 0, 0, 0, 0, 0, 0, {{19, 11}}},
        GlowCase{"lying_left", 6, 0, 0, 0, 0, 0, 0, 0, {{-10, 40}}},
        GlowCase{"kneeling_right", 5, 0, 0, 0, 0, 1, 0, 0, {{26, 34}}},
        GlowCase{"locked_crouch_left", 6, 0, 0, 0, 1, 1, 0, 0, {{12, 43}}},
        // a plain fall with a forward gun pose while aiming up-forward gathers at both points
        GlowCase{"plain_fall_two_rows", 7, 1, 5, 1, 0, 0, 0, 0, {{26, 26}, {19, 11}}},
        GlowCase{"somersault_left", 8, 3, 0, 0, 0, 0, 0, 0, {{10, 32}}},
        GlowCase{"aiming_up_left", 10, 0, 0, 0, 0, 0, 0, 0, {{5, 5}}},
        GlowCase{"wading_up_forward_left", 12, 0, 0, 0, 0, 0, 2, 0, {{-1, 11}}},
        GlowCase{"submerged", 11, 0, 0, 0, 0, 0, 4, 0, {}},
        GlowCase{"plain_fall_aiming_down", 7, 4, 0, 1, 0, 0, 0, 0, {}},
        GlowCase{"dying", 13, 0, 0, 0, 0, 0, 0, 0, {}}),
    [](const auto& named) { return named.param.name; });

TEST_F(FireBlock, NoGlowWithAnEmptyOrAFullCharge) {
    auto p = gunner(5, 1);  // threshold 80 with the upgrade
    // Zero and negative counters are empty; 81 and 200 are past the upgraded threshold.
    for (int counter : {0, -3, 81, 200}) {
        p->fire_counter = counter;
        c_player::spawn_charge_effect(p);
    }
    EXPECT_TRUE(glows().empty());
    // A counter equal to the threshold still glows.
    p->fire_counter = 80;
    c_player::spawn_charge_effect(p);
    EXPECT_EQ(glows().size(), 1u);
}

// ---- Poses the block keeps ---------------------------------------------------------------------------

TEST_F(FireBlock, DyingPlayersNeitherChargeNorRelease) {
    auto p = gunner(1);
    weapon_update(p);
    hold_charge(*p, true);
    weapon_update(p, 20);
    // State 13 holds the counter at 20 through five more held updates.
    p->state = 13;
    weapon_update(p, 5);
    EXPECT_EQ(p->fire_counter, 20);
    hold_charge(*p, false);
    weapon_update(p);
    // Letting go while dying leaves the counter at 20 and delivers nothing.
    EXPECT_EQ(p->fire_counter, 20);
    EXPECT_EQ(shot_count(), 0);
}

TEST_F(FireBlock, TheReleaseFlashCountsEverySecondUpdate) {
    auto p = gunner(1);
    weapon_update(p);
    hold_charge(*p, true);
    // 15 updates is past 10 and not past 30, a half release.
    weapon_update(p, 15);
    hold_charge(*p, false);
    weapon_update(p);
    EXPECT_EQ(p->release_frame, 0);
    EXPECT_EQ(p->recoil_frames, 3);
    EXPECT_EQ(p->anim_frame, 1);
    weapon_update(p, 4);
    // Four updates move the release frame by two, one step every second update, while the three
    // recoil frames run out.
    EXPECT_EQ(p->release_frame, 2);
    EXPECT_EQ(p->recoil_frames, 0);
}

}  // namespace test_fire_block
}  // namespace zv::test
