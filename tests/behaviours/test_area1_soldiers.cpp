// The foot soldiers: running soldiers and gunners, their spawners and doors, and the slopes the
// runners follow. Each behaviour runs alone on a clean world; the camera stands at (0, 0) unless a
// test moves it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "behaviours/areas1to5/area1_soldiers.h"
#include "behaviours/behaviour_test_support.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area1_soldiers {

// Sound id the tests expect as the only sound event when a struck runner explodes; see the check
// after its twentieth update.
constexpr int k_sound_explo = 6;
// Sound id the tests expect first in the record of a broken door's explosions.
constexpr int k_sound_explo2 = 10;

// Fixture for the soldier tests: each test starts from BehaviourWorld's clean world, with a game
// in the first setup column, area 1 and no arrival ship, so spawners are not held by a ship unless
// a test sets one.
class Area1Soldiers : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        // Gives both explosion sounds objects before any behaviour runs; the tests check what was
        // played through sounds(), comparing ids against the two constants above.
        snd_explo = std::make_shared<c_Sound>();
        snd_explo2 = std::make_shared<c_Sound>();
        // Tests that loop over the six setup columns call start_game again for each column; the
        // rest run in column 0.
        start_game(k_six_columns[0]);
        current_area = 1;
        // A present ship keeps a spawner from starting waves (see
        // SpawnerWaitsForTheArrivalShipAndItsHold), so clearing it here lets spawners run by
        // default.
        ship_present = 0;
    }

    // A runner as a type-8 shot leaves it, with its drowning count already seeded.
    static c_med& runner(int kind, float x, float y, int state) {
        // place takes whole numbers, so x and y are set again from the floats; this keeps
        // positions such as 2000.4 or 1100.5 that the movement and muzzle checks depend on.
        c_med& actor = place(static_cast<int>(x), static_cast<int>(y), kind, state);
        actor.x = x;
        actor.y = y;
        // SoldierSeedsItsDrowningCountInItsFirstUpdate shows the first update sets i12 to 1 while
        // replacing i3 with a random draw; presetting i12 skips that draw, so a test's i3 and
        // random_seed stay as it set them.
        actor.i12 = 1;
        actor.i14 = 1;  // standing on ground
        return actor;
    }
};

// ---------------------------------------------------------------------------------------------
// Doors

TEST_F(Area1Soldiers, DoorSurvivesItsLimitAndBreaksOnTheNextHit) {
    // Damage equal to a column's limit leaves the door whole (timer 0); one more point breaks it
    // (timer 1, state 0). For example, in column 0 damage 18 holds and 19 breaks.
    const int limits[] = {18, 25, 24, 34, 32, 42};
    for (size_t column = 0; column < 6; ++column) {
        const GameSetup& setup = k_six_columns[column];
        start_game(setup);
        c_med& door = place(2000, 175, 8);
        door.damage = limits[column];
        behave(door);
        EXPECT_EQ(door.timer, 0) << describe(setup);
        door.damage += 1;
        behave(door);
        EXPECT_EQ(door.timer, 1) << describe(setup);
        EXPECT_EQ(door.state, 0) << describe(setup);
    }
}

// The name "Easy" differs from the setups elsewhere, and the door stays unbroken even at 500
// damage.
TEST_F(Area1Soldiers, DoorWithAnUnknownDifficultyNeverBreaks) {
    start_game({u"Easy", 1});
    c_med& door = place(2000, 175, 8);
    door.damage = 500;
    behave(door);
    EXPECT_EQ(door.timer, 0);
}

TEST_F(Area1Soldiers, DoorCounterRestartsFromItsResetValueInsideTheRestartBand) {
    struct Row {
        int reset_at;
        float low, high;
    };
    // reset_at is the counter value that triggers a restart, and low to high is the half-open band
    // of the drawn value. In column 0 a door at 83 steps to 84, and the next update draws a new
    // state from -10 up to 14.
    const Row rows[] = {{85, -10, 15}, {70, -10, 10}, {70, -10, 25}, {60, -10, 20}, {55, -10, 20}, {40, -10, 20}};
    for (size_t column = 0; column < 6; ++column) {
        start_game(k_six_columns[column]);
        const Row& row = rows[column];
        // The restart is a random draw, so twenty trials per column probe the band instead of one
        // value.
        for (int trial = 0; trial < 20; ++trial) {
            c_med& door = place(2000, 175, 8);
            door.state = row.reset_at - 2;
            behave(door);
            EXPECT_EQ(door.state, row.reset_at - 1) << describe(k_six_columns[column]);
            const int seed_before = random_seed;
            behave(door);
            EXPECT_NE(random_seed, seed_before) << "the restart is drawn";
            EXPECT_GE(door.state, static_cast<int>(row.low)) << describe(k_six_columns[column]);
            EXPECT_LT(door.state, static_cast<int>(row.high)) << describe(k_six_columns[column]);
        }
    }
}

TEST_F(Area1Soldiers, DoorHeldOrBrokenDoesNotCount) {
    struct Case {
        int hold;
        int broken;
        int state_after;
    };
    // Either a hold in i6 or a broken door (timer 1) freezes the counter at 29 with no soldier;
    // only when both are zero does it reach 30 and send one type-8 shot.
    const Case cases[] = {{1, 0, 29}, {0, 1, 29}, {0, 0, 30}};
    for (const Case& c : cases) {
        // Each case clears the shot list so shots_of_type counts only what this door sent.
        enemy_shot_list->clear();
        c_med& door = place(100, 175, 8);
        door.i6 = c.hold;
        door.timer = c.broken;
        door.state = 29;
        behave(door);
        EXPECT_EQ(door.state, c.state_after) << "hold " << c.hold << " broken " << c.broken;
        EXPECT_EQ(shots_of_type(8).size(), c.state_after == 30 ? 1u : 0u) << "hold " << c.hold << " broken " << c.broken;
    }
}

TEST_F(Area1Soldiers, DoorSendsASoldierOutLeftAtCountThirtyOnlyWhileSeen) {
    struct Case {
        int x;
        bool seen;
    };
    // The door's box (x - 7, y - 16, 15 by 33) against the view with its margin, x -15 .. 335.
    const Case cases[] = {{100, true}, {342, true}, {343, false}, {-23, true}, {-24, false}, {1500, false}};
    // Worked edges: at x 342 the box's left edge x - 7 is 335, the view's right limit, so the door
    // is seen; at -23 the right edge x - 7 + 15 is -15, the left limit. One more step past either
    // edge and it is unseen.
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        c_med& door = place(c.x, 175, 8);
        // Starting at 28, the first update reaches 29, which sends nothing, and the second reaches
        // 30, where the send happens.
        door.state = 28;
        behave(door);  // 29
        EXPECT_TRUE(shots_of_type(8).empty()) << c.x;
        behave(door);  // 30
        const auto shots = shots_of_type(8);
        ASSERT_EQ(shots.size(), c.seen ? 1u : 0u) << c.x;
        if (c.seen) {
            // The soldier appears 23 to the right of the door and one below it, with variant 1,
            // the same value a spawner with direction 1 gives its soldiers.
            EXPECT_EQ(shots[0]->x, static_cast<float>(c.x + 23));
            EXPECT_EQ(shots[0]->y, 176.0f);
            EXPECT_EQ(shots[0]->variant, 1);
        }
        // The count of 31 sends no second soldier, so one door cycle yields at most one.
        behave(door);  // 31
        EXPECT_EQ(shots_of_type(8).size(), c.seen ? 1u : 0u) << c.x;
    }
}

TEST_F(Area1Soldiers, BrokenDoorPaysTwentyPerExplosionToTheLastHitterThenBreaksApart) {
    struct Case {
        int hitter;
        int p1, p2;
    };
    // Eleven explosions at 20 points each make the 220, paid wholly to player 1 when last_hitter
    // is 0 and to player 2 when it is 1.
    const Case cases[] = {{0, 220, 0}, {1, 0, 220}};
    for (const Case& c : cases) {
        p1_score = 0;
        p2_score = 0;
        enemy_shot_list->clear();
        start_game({u"hard", 2});
        clear_sounds();
        c_med& door = place(600, 175, 8);
        door.damage = 43;  // the 43rd hit on hard with two players
        door.last_hitter = c.hitter;
        int explosions = 0;
        // anim_clock_7 is cycled by hand because nothing else advances it here; an explosion is
        // counted when the type-7 shot count grows, and the door must stay until update 79 and be
        // removed exactly then.
        for (int update = 0; update < 80; ++update) {
            anim_clock_7 = update % 7;
            const size_t before = shots_of_type(7).size();
            behave(door);
            if (shots_of_type(7).size() > before) ++explosions;
            ASSERT_EQ(door.remove, update == 79 ? 1 : 0) << update;
        }
        EXPECT_EQ(explosions, 11);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        EXPECT_EQ(sounds().size(), 10u);  // the record keeps ten events
        EXPECT_EQ(sounds()[0], k_sound_explo2);
        // Each blast has state 2 and lies within 15 of the door centre (616, 175); the bounds
        // allow one extra unit below because the position is cut to a whole number.
        for (const auto& blast : shots_of_type(7)) {
            EXPECT_EQ(blast->state, 2);
            EXPECT_GE(blast->x, 600.0f + 16 - 15 - 1);
            EXPECT_LE(blast->x, 600.0f + 16 + 15);
            EXPECT_GE(blast->y, 175.0f - 15 - 1);
            EXPECT_LE(blast->y, 175.0f + 15);
        }
        struct Piece {
            float x, y, rise, sideways;
        };
        // The seven type-402 shards always take these fixed positions and speeds, with fa the rise
        // and fb the sideways speed; only ib varies, from 6 to 11.
        const Piece pieces[] = {{605, 175, 3.0f, -1.5f}, {601, 188, 2.0f, -2.5f}, {615, 171, 4.0f, -0.5f},
                                {627, 179, 4.0f, 0.7f},  {635, 190, 3.4f, 2.7f},  {612, 188, 2.6f, -1.0f},
                                {622, 188, 2.6f, 1.3f}};
        const auto shards = shots_of_type(402);
        ASSERT_EQ(shards.size(), 7u);
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(shards[i]->x, pieces[i].x) << i;
            EXPECT_EQ(shards[i]->y, pieces[i].y) << i;
            EXPECT_EQ(shards[i]->fa, pieces[i].rise) << i;
            EXPECT_EQ(shards[i]->fb, pieces[i].sideways) << i;
            EXPECT_GE(shards[i]->ib, 6) << i;
            EXPECT_LE(shards[i]->ib, 11) << i;
        }
    }
}

// Replaying two draws from seed 1234 gives the offsets the door will use. The ASSERT_NE makes sure
// the two differ as whole numbers, so reversing the order of the x and y draws would fail the
// checks below.
TEST_F(Area1Soldiers, DoorExplosionDrawsItsXOffsetBeforeItsY) {
    c_med& door = place(600, 175, 8);
    door.timer = 1;
    anim_clock_7 = 0;
    random_seed = 1234;
    const float first = math_rnd_range(15.0f, -15.0f);
    const float second = math_rnd_range(15.0f, -15.0f);
    ASSERT_NE(static_cast<int>(first), static_cast<int>(second));
    random_seed = 1234;
    behave(door);
    const auto blasts = shots_of_type(7);
    ASSERT_EQ(blasts.size(), 1u);
    // The blast centre is the door x plus 16, with the drawn offset added and then cut to a whole
    // number.
    EXPECT_EQ(blasts[0]->x, static_cast<float>(static_cast<int>(616.0f + first)));
    EXPECT_EQ(blasts[0]->y, static_cast<float>(static_cast<int>(175.0f + second)));
}

// ---------------------------------------------------------------------------------------------
// Spawners

// The soldiers sent in each of the first waves of a spawner outside the view, and the gaps between
// soldiers of one wave.
struct WaveLog {
    // sizes holds one count per wave started; gaps holds the updates between consecutive soldiers
    // of the same wave.
    std::vector<int> sizes;
    std::vector<int> gaps;
};

// Counts soldiers per wave. A frame of 1 marks a new wave, and a shot before any wave has started
// is ignored. For example, soldiers at updates 0 and 40 of one wave give sizes {2} and gaps {40}.
// The loop stops once a wave beyond the requested number starts, and that extra entry is trimmed
// off.
WaveLog run_spawner(c_med& spawner, int updates, size_t waves) {
    WaveLog log;
    int last_shot = -1;
    for (int update = 0; update < updates && log.sizes.size() <= waves; ++update) {
        const int before = enemy_shot_list->count();
        // remove is cleared before every call, so the spawner keeps running even if its behaviour
        // flags it for removal.
        spawner.remove = 0;
        zv::actor_behaviour_for(7)(spawner);
        if (spawner.frame == 1) log.sizes.push_back(0);
        if (enemy_shot_list->count() > before) {
            if (log.sizes.empty()) continue;
            if (log.sizes.back() > 0) log.gaps.push_back(update - last_shot);
            log.sizes.back() += 1;
            last_shot = update;
        }
    }
    if (log.sizes.size() > waves) log.sizes.resize(waves);
    return log;
}

// At x 1000 the spawner is outside the view, so every soldier can leave. Wave sizes alternate
// starting from the smaller, for example {2, 3, 2}, and soldiers within a wave are 31 to 60
// updates apart.
TEST_F(Area1Soldiers, SpawnerWavesByDifficultyAndPlayersAlternatingFromTheSmaller) {
    const std::vector<int> expected[] = {{1, 1, 1}, {2, 2, 2}, {2, 3, 2}, {3, 4, 3}, {2, 3, 2}, {3, 4, 3}};
    for (size_t column = 0; column < 6; ++column) {
        start_game(k_six_columns[column]);
        enemy_shot_list->clear();
        c_med& spawner = place(1000, 175, 7, 1);
        const WaveLog log = run_spawner(spawner, 1200, 3);
        EXPECT_EQ(log.sizes, expected[column]) << describe(k_six_columns[column]);
        for (int gap : log.gaps) {
            EXPECT_GE(gap, 31) << describe(k_six_columns[column]);
            EXPECT_LE(gap, 60) << describe(k_six_columns[column]);
        }
    }
}

// The first wave starts on update 0. Later starts are spaced 210 to 249 updates apart on easy,
// exactly 370 on normal with one player, and exactly 300 on hard with two.
TEST_F(Area1Soldiers, SpawnerWavePeriods) {
    struct Case {
        GameSetup setup;
        int low, high;  // updates from one wave start to the next
    };
    const Case cases[] = {{{u"easy", 1}, 210, 249}, {{u"normal", 1}, 370, 370}, {{u"hard", 2}, 300, 300}};
    for (const Case& c : cases) {
        start_game(c.setup);
        c_med& spawner = place(1000, 175, 7, 1);
        std::vector<int> starts;
        for (int update = 0; update < 1000 && starts.size() < 3; ++update) {
            behave(spawner);
            if (spawner.frame == 1) starts.push_back(update);
        }
        ASSERT_EQ(starts.size(), 3u) << describe(c.setup);
        EXPECT_EQ(starts[0], 0);
        for (size_t i = 1; i < starts.size(); ++i) {
            EXPECT_GE(starts[i] - starts[i - 1], c.low) << describe(c.setup);
            EXPECT_LE(starts[i] - starts[i - 1], c.high) << describe(c.setup);
        }
    }
}

// A direction 1 spawner sends its first soldier only from x 343 or more, and a direction 2 spawner
// only from -24 or less. At 342, 160 or -23 it still starts the wave (frame, i3 and timer become
// 1), but i7 is set to 1 instead of a soldier leaving.
TEST_F(Area1Soldiers, FirstSoldierOfAWaveLeavesAsTheWaveStartsAndOnlyFromOutsideTheView) {
    struct Case {
        int x;
        int direction;
        bool sends;
    };
    const Case cases[] = {{343, 1, true}, {342, 1, false}, {160, 2, false}, {-23, 2, false}, {-24, 2, true}};
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        c_med& spawner = place(c.x, 175, 7, c.direction);
        spawner.i4 = 0;
        behave(spawner);
        EXPECT_EQ(spawner.frame, 1) << c.x;
        EXPECT_EQ(spawner.i3, 1) << c.x;
        EXPECT_EQ(spawner.timer, 1) << c.x;
        EXPECT_EQ(spawner.i7, c.sends ? 0 : 1) << c.x;
        const auto shots = shots_of_type(8);
        ASSERT_EQ(shots.size(), c.sends ? 1u : 0u) << c.x;
        if (c.sends) {
            EXPECT_EQ(shots[0]->x, static_cast<float>(c.x));
            EXPECT_EQ(shots[0]->y, 175.0f);
            EXPECT_EQ(shots[0]->variant, c.direction);
            EXPECT_EQ(shots[0]->ib, 0);
        }
    }
}

TEST_F(Area1Soldiers, SpawnerWaitsForTheArrivalShipAndItsHold) {
    struct Case {
        int ship;
        int hold;
        int frame_after;
    };
    // Either a ship or a hold in i6 keeps the frame at 0 with no soldier; free, the frame counts
    // to 3 over three updates and one soldier leaves.
    const Case cases[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        ship_present = c.ship;
        c_med& spawner = place(1000, 175, 7, 1);
        spawner.i6 = c.hold;
        for (int update = 0; update < 3; ++update) behave(spawner);
        EXPECT_EQ(spawner.frame, c.frame_after * 3) << c.ship << c.hold;
        EXPECT_EQ(shots_of_type(8).size(), c.frame_after == 0 ? 0u : 1u);
    }
}

// In area 2 at progress 2, only the spawner at exactly x 1482 is removed; one unit further, at
// 1483, it stays.
TEST_F(Area1Soldiers, AreaTwoSpawnerAtItsMarkIsRemovedAtProgressTwo) {
    current_area = 2;
    area_progress = 2;
    c_med& marked = place(1482, 175, 7, 1);
    c_med& other = place(1483, 175, 7, 1);
    behave(marked);
    behave(other);
    EXPECT_EQ(marked.remove, 1);
    EXPECT_EQ(other.remove, 0);
}

// ---------------------------------------------------------------------------------------------
// Runners: points, water, removal

TEST_F(Area1Soldiers, StruckRunnerDiesAtTwentyAndPaysItsHitter) {
    struct Case {
        int kind;
        int struck_state;
        int hitter;
        float factor;
        int p1, p2;
    };
    // A soldier (kind 6) pays 80 scaled by kill_score_factor: 80 at 1.0, 40 at 0.5, 0 at 0. In
    // these rows a gunner (kind 9) pays the full 130 even at 0.5 and 0. States 7/8 and 11/12 are
    // the struck states each case starts in.
    const Case cases[] = {
        {6, 7, 0, 1.0f, 80, 0},  {6, 8, 1, 1.0f, 0, 80},   {6, 7, 1, 0.5f, 0, 40},
        {6, 8, 0, 0.0f, 0, 0},   {9, 11, 0, 0.5f, 130, 0}, {9, 12, 1, 0.0f, 0, 130},
    };
    for (const Case& c : cases) {
        p1_score = 0;
        p2_score = 0;
        kill_score_factor = c.factor;
        enemy_shot_list->clear();
        clear_sounds();
        c_med& actor = runner(c.kind, 150.0f, 100.0f, c.struck_state);
        actor.last_hitter = c.hitter;
        actor.f1 = 3.0f;
        // The timer counts 1 to 19 with no blast. At 20 comes one blast of state 1, one explosion
        // sound and the points, and the runner is removed on the next update, with no second
        // payment.
        for (int update = 1; update < 20; ++update) {
            behave(actor);
            ASSERT_EQ(actor.timer, update);
            ASSERT_TRUE(shots_of_type(7).empty());
        }
        behave(actor);
        EXPECT_EQ(actor.timer, 20);
        EXPECT_EQ(actor.remove, 0);
        EXPECT_EQ(p1_score, c.p1) << c.kind << " hitter " << c.hitter;
        EXPECT_EQ(p2_score, c.p2) << c.kind << " hitter " << c.hitter;
        const auto blasts = shots_of_type(7);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->state, 1);
        EXPECT_EQ(sounds(), std::vector<int>{k_sound_explo});
        behave(actor);
        EXPECT_EQ(actor.remove, 1);
        EXPECT_EQ(p1_score + p2_score, c.p1 + c.p2) << "paid once";
    }
}

TEST_F(Area1Soldiers, AirborneRunnerLandsInTheAreaOneWaterAndWades) {
    struct Case {
        int kind;
        int area;
        int state;
        int wading;  // 0: still airborne
    };
    // Only area 1 has this water. A falling state 3 wades as 5, and a falling state 4 wades as 6.
    // In areas 2 and 3 the runner keeps falling from y 216 to 219.
    const Case cases[] = {{6, 1, 3, 5}, {6, 1, 4, 6}, {9, 1, 3, 5}, {9, 1, 4, 6}, {6, 2, 3, 0}, {9, 3, 4, 0}};
    for (const Case& c : cases) {
        current_area = c.area;
        runners_in_water = 0;
        camera_y = 0.0f;
        camera_x = 1900.0f;
        enemy_shot_list->clear();
        c_med& actor = runner(c.kind, 2000.4f, 216.0f, c.state);
        actor.f1 = -3.0f;  // falling at full speed: y 219 after this update
        actor.frame = 4;
        behave(actor);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " area " << c.area << " state " << c.state);
        if (c.wading == 0) {
            EXPECT_EQ(actor.state, c.state);
            EXPECT_FLOAT_EQ(actor.y, 219.0f);
            EXPECT_TRUE(shots_of_type(427).empty());
            continue;
        }
        // Landing sets y to 217, frame to 0 and raises runners_in_water. It also adds one type-427
        // splash at the whole-number x, at y 206.
        EXPECT_EQ(actor.state, c.wading);
        EXPECT_EQ(actor.y, 217.0f);
        EXPECT_EQ(actor.frame, 0);
        EXPECT_EQ(runners_in_water, 1);
        const auto splashes = shots_of_type(427);
        ASSERT_EQ(splashes.size(), 1u);
        EXPECT_EQ(splashes[0]->x, static_cast<float>(static_cast<int>(actor.x)));
        EXPECT_EQ(splashes[0]->y, 206.0f);
        // Wading on: 0.9 a step the same way, never below the water line.
        const float x = actor.x;
        behave(actor);
        // State 5 wades 0.9 left and state 6 wades 0.9 right, and y stays at 217.
        EXPECT_FLOAT_EQ(actor.x, c.wading == 5 ? x - 0.9f : x + 0.9f);
        EXPECT_EQ(actor.y, 217.0f);
    }
}

TEST_F(Area1Soldiers, WadingSoldierDrownsFasterInDeepCrowdedWater) {
    struct Case {
        float x;
        int in_water;
        int step;
    };
    // At x 2400 the count grows by 1 even with nine in the water. At 2600 it grows by 3 with up to
    // four in the water, by 4 with five to seven, and by 5 with eight.
    const Case cases[] = {{2400.0f, 9, 1}, {2600.0f, 0, 3}, {2600.0f, 4, 3},
                          {2600.0f, 5, 4}, {2600.0f, 7, 4}, {2600.0f, 8, 5}};
    for (const Case& c : cases) {
        camera_x = c.x - 100.0f;
        runners_in_water = c.in_water;
        c_med& actor = runner(6, c.x, 217.0f, 6);
        // State 6 wades 0.9 right first, so starting 0.9 short puts the soldier at the case's x
        // when it counts.
        actor.x = c.x - 0.9f;  // it wades 0.9 right before counting
        actor.i3 = 100;
        behave(actor);
        EXPECT_EQ(actor.i3, 100 + c.step) << c.x << " with " << c.in_water;
    }
}

TEST_F(Area1Soldiers, DrownedSoldierExplodesWithoutPointsAndLeavesTheDeepWaterCount) {
    struct Case {
        float x;
        int in_water_after;
    };
    // At 2000 the water count stays 3, and at 2700 it drops to 2, so only the deeper place is
    // tracked in runners_in_water.
    const Case cases[] = {{2000.0f, 3}, {2700.0f, 2}};
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        camera_x = c.x - 100.0f;
        runners_in_water = 3;
        p1_score = 0;
        c_med& actor = runner(6, c.x, 217.0f, 5);
        // i3 starts two lower where the water is deeper, where the previous test shows a larger
        // step, so both cases pass the limit in this one update.
        actor.i3 = 800 - (c.x > 2500.0f ? 2 : 0);
        behave(actor);
        // A drowned soldier gets timer 30, is removed in the same update and leaves one explosion,
        // but no points.
        EXPECT_EQ(actor.timer, 30) << c.x;
        EXPECT_EQ(actor.remove, 1) << c.x;
        EXPECT_EQ(shots_of_type(7).size(), 1u) << c.x;
        EXPECT_EQ(p1_score, 0);
        EXPECT_EQ(runners_in_water, c.in_water_after) << c.x;
    }
}

TEST_F(Area1Soldiers, WadingGunnerDrownsAtExactlyOneThousand) {
    camera_x = 1900.0f;
    c_med& gunner = runner(9, 2000.0f, 217.0f, 5);
    // From 998, one update leaves the gunner alive and the next drowns it, consistent with steps
    // of one here reaching exactly 1000.
    gunner.i3 = 998;
    behave(gunner);
    EXPECT_EQ(gunner.remove, 0);
    EXPECT_TRUE(shots_of_type(7).empty());
    behave(gunner);
    EXPECT_EQ(gunner.timer, 30);
    EXPECT_EQ(gunner.remove, 1);
    EXPECT_EQ(shots_of_type(7).size(), 1u);
    EXPECT_EQ(p1_score, 0);
}

TEST_F(Area1Soldiers, SoldierSeedsItsDrowningCountInItsFirstUpdate) {
    random_seed = 1234;
    const float draw = math_rnd(150.0f);
    random_seed = 1234;
    // place instead of runner, so i12 is not preset and the first update performs the seeding.
    c_med& actor = place(150, 100, 6, 3);
    actor.i3 = 77;  // what the drop-in shot handed over
    behave(actor);
    EXPECT_EQ(actor.i12, 1);
    // The handed-over 77 is replaced by the draw math_rnd(150) cut to a whole number, and the next
    // update consumes no random number.
    EXPECT_EQ(actor.i3, static_cast<int>(draw));
    const int seed = random_seed;
    behave(actor);
    EXPECT_EQ(random_seed, seed) << "seeded only once";
}

TEST_F(Area1Soldiers, RunnersLeaveBeyondTheirMargins) {
    struct Case {
        int kind;
        int area;
        float x, y;
        int state;
        bool leaves;
    };
    // Camera at (3000, 0), clear of the slopes; a runner moves once before the test (1.5 on easy).
    const Case cases[] = {
        {6, 1, 2939.0f, 150.0f, 1, true},   {6, 1, 2942.0f, 150.0f, 1, false},  {6, 1, 3389.0f, 150.0f, 2, true},
        {6, 1, 3388.0f, 150.0f, 2, false}, {6, 1, 2900.0f, 150.0f, 2, false},  {6, 7, 2900.0f, 150.0f, 1, false},
        {6, 2, 3100.0f, 661.0f, 2, true},  {6, 1, 3100.0f, 661.0f, 2, false}, {9, 1, 2909.0f, 150.0f, 1, true},
        {9, 1, 2912.0f, 150.0f, 1, false},  {9, 3, 3419.0f, 150.0f, 2, true},  {9, 3, 3418.0f, 150.0f, 2, false},
        {9, 4, 3100.0f, 261.0f, 7, true},  {9, 4, 3100.0f, 259.0f, 7, false}, {9, 1, 3100.0f, 300.0f, -1, false},
    };
    // Worked edges after the 1.5 move: a soldier going left from 2939 reaches 2937.5 and leaves,
    // while one from 2942 at 2940.5 stays; going right, 3389 reaches 3390.5 and leaves, while 3388
    // stays. Gunners leave from 30 further out. Below, y 661 leaves in area 2 but not area 1, and
    // a gunner in state 7 leaves in area 4 at 261 but not at 259.
    for (const Case& c : cases) {
        current_area = c.area;
        camera_x = 3000.0f;
        camera_y = 0.0f;
        c_med& actor = runner(c.kind, c.x, c.y, c.state);
        actor.i6 = 1;  // a waiting gunner stays waiting
        behave(actor);
        EXPECT_EQ(actor.remove, c.leaves ? 1 : 0) << "kind " << c.kind << " area " << c.area << " x " << c.x;
        if (c.leaves) {
            // A runner that leaves gets timer 21 and no explosion.
            EXPECT_EQ(actor.timer, 21);
        }
        EXPECT_TRUE(shots_of_type(7).empty());
    }
}

// At area 1 progress 1, a runner 25 behind the camera is dropped with timer 30 and no blast, while
// one 15 behind stays. Once boss_phase is 3, the same runner 25 behind is kept.
TEST_F(Area1Soldiers, AreaOneEndDropsSoldiersLeftBehindSilently) {
    camera_x = 1000.0f;
    area_progress = 1;
    c_med& behind = runner(6, 975.0f, 150.0f, 2);
    c_med& near = runner(6, 985.0f, 150.0f, 2);
    behave(behind);
    behave(near);
    EXPECT_EQ(behind.timer, 30);
    EXPECT_EQ(behind.remove, 1);
    EXPECT_EQ(near.remove, 0);
    EXPECT_TRUE(shots_of_type(7).empty());
    boss_phase = 3;
    c_med& late = runner(6, 975.0f, 150.0f, 2);
    behave(late);
    EXPECT_EQ(late.remove, 0);
}

TEST_F(Area1Soldiers, SoldierHopsOffALedgeWhereNoSlopeHoldsIt) {
    struct Case {
        int state;
        int on_ground;
        int slope;
        int state_after;
    };
    // Off the ground with no slope code, state 1 hops to 3 and state 2 to 4, with f1 set to 4.
    // Being on the ground (i14 1) or holding slope code 5 keeps it running.
    const Case cases[] = {{1, 0, 0, 3}, {2, 0, 0, 4}, {1, 1, 0, 1}, {2, 0, 5, 2}};
    for (const Case& c : cases) {
        camera_x = 2900.0f;
        c_med& actor = runner(6, 3000.0f, 150.0f, c.state);
        actor.i14 = c.on_ground;
        actor.i7 = c.slope;
        // The slope case moves to x 3900, where the slope rows give code 5 to a runner going
        // right, so the code stays set.
        actor.x = c.slope == 0 ? 3000.0f : 3900.0f;
        camera_x = actor.x - 100.0f;
        behave(actor);
        EXPECT_EQ(actor.state, c.state_after) << c.state << " ground " << c.on_ground;
        if (c.state_after != c.state) {
            EXPECT_EQ(actor.f1, 4.0f);
        }
    }
}

TEST_F(Area1Soldiers, RunnersRunAtTheirDifficultysSpeed) {
    // The six columns give speeds of 1.5, 1.5, 1.5, 1.5, 1.6 and 1.6; both kinds store the speed
    // in f9 and move that far in one update.
    const float speeds[] = {1.5f, 1.5f, 1.5f, 1.5f, 1.6f, 1.6f};
    for (size_t column = 0; column < 6; ++column) {
        start_game(k_six_columns[column]);
        camera_x = 400.0f;
        for (int kind : {6, 9}) {
            c_med& actor = runner(kind, 500.0f, 150.0f, 2);
            behave(actor);
            EXPECT_FLOAT_EQ(actor.f9, speeds[column]);
            EXPECT_FLOAT_EQ(actor.x, 500.0f + speeds[column]) << describe(k_six_columns[column]) << " kind " << kind;
        }
    }
}

TEST_F(Area1Soldiers, RunningLeftStandsStillOnlyOutsideTheFirstThreeAreas) {
    struct Case {
        int area;
        bool moves;
    };
    // A state 1 runner moves 1.5 left in areas 1 to 3 and stays at 500 in areas 4, 5 and 7; a
    // state 2 runner always moves 1.5 right.
    const Case cases[] = {{1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {7, false}};
    for (const Case& c : cases) {
        current_area = c.area;
        c_med& actor = runner(6, 500.0f, 150.0f, 1);
        behave(actor);
        EXPECT_EQ(actor.x, c.moves ? 498.5f : 500.0f) << c.area;
        c_med& right = runner(6, 500.0f, 150.0f, 2);
        behave(right);
        EXPECT_EQ(right.x, 501.5f) << c.area;
    }
}

// With the i21 marker, an airborne soldier moves only 0.8 left, while a gunner moves 1.3. Both
// become shot_through.
TEST_F(Area1Soldiers, ShortLeftJumpMarkerSlowsOnlySoldiers) {
    c_med& soldier = runner(6, 500.0f, 100.0f, 3);
    soldier.i21 = 1;
    c_med& gunner = runner(9, 500.0f, 100.0f, 3);
    gunner.i21 = 1;
    behave(soldier);
    behave(gunner);
    EXPECT_FLOAT_EQ(soldier.x, 499.2f);
    EXPECT_FLOAT_EQ(gunner.x, 498.7f);
    EXPECT_TRUE(soldier.shot_through);
    EXPECT_TRUE(gunner.shot_through);
}

TEST_F(Area1Soldiers, AreaSevenDropZoneReleasesTheMachine) {
    current_area = 7;
    camera_x = 5000.0f;
    // After its 1.5 move the runner is at 5076.5, inside the drop zone, so it sets the release
    // flag and is removed; the one at 5060 reaches only 5061.5 and releases nothing.
    c_med& actor = runner(6, 5075.0f, 140.0f, 2);
    behave(actor);
    EXPECT_EQ(drop_machine_release, 1);
    EXPECT_EQ(actor.remove, 1);
    drop_machine_release = 0;
    c_med& away = runner(6, 5060.0f, 140.0f, 2);
    behave(away);
    EXPECT_EQ(drop_machine_release, 0);
}

// ---------------------------------------------------------------------------------------------
// Gunners

TEST_F(Area1Soldiers, GunnerWakesAsTheCameraNearsUnlessHeld) {
    struct Case {
        int state;
        float x;
        int hold;
        int state_after;
    };
    // Camera at 1000: ahead wakes while x < 1340, behind while x < 970.
    const Case cases[] = {{0, 1339.0f, 0, 1}, {0, 1340.0f, 0, 0}, {0, 1339.0f, 1, 0},
                          {-1, 969.0f, 0, 2}, {-1, 970.0f, 0, -1}, {-1, 969.0f, 1, -1}};
    // A state 0 gunner wakes to state 1, and a state -1 gunner wakes to state 2; a hold in i6
    // keeps either asleep.
    for (const Case& c : cases) {
        camera_x = 1000.0f;
        c_med& gunner = runner(9, c.x, 150.0f, c.state);
        gunner.i6 = c.hold;
        behave(gunner);
        EXPECT_EQ(gunner.state, c.state_after) << c.state << " x " << c.x << " hold " << c.hold;
    }
}

TEST_F(Area1Soldiers, GunnerFiresAtStepTenOfItsStopAndRunsOnAtThirty) {
    struct Case {
        int stop;
        float muzzle_dx;
        int bullet_state;
        int resume;
    };
    // Stops 7 and 9 fire left (muzzle -13, bullet state 2), while 8 and 10 fire right (+13, state
    // 1). At step 30, stops 7 and 8 resume running as 1 and 2, and 9 and 10 resume wading as 5 and
    // 6.
    const Case cases[] = {{7, -13.0f, 2, 1}, {8, 13.0f, 1, 2}, {9, -13.0f, 2, 5}, {10, 13.0f, 1, 6}};
    for (const Case& c : cases) {
        enemy_shot_list->clear();
        camera_x = 1000.0f;
        c_med& gunner = runner(9, 1100.5f, 150.0f, c.stop);
        // i1 is the stop's step counter; starting it at 2 makes the first update step 3.
        gunner.i1 = 2;
        for (int step = 3; step < 30; ++step) {
            behave(gunner);
            ASSERT_EQ(gunner.i1, step);
            ASSERT_EQ(gunner.state, c.stop) << step;
            ASSERT_EQ(gunner.x, 1100.5f) << "a firing gunner stands still";
            ASSERT_EQ(shots_of_type(9).size(), step >= 10 ? 1u : 0u) << step;
        }
        const auto bullets = shots_of_type(9);
        // The bullet leaves at the muzzle x cut to a whole number, one above the gunner, and
        // exactly one bullet exists from step 10 on.
        EXPECT_EQ(bullets[0]->x, static_cast<float>(static_cast<int>(1100.5f + c.muzzle_dx)));
        EXPECT_EQ(bullets[0]->y, 149.0f);
        EXPECT_EQ(bullets[0]->state, c.bullet_state);
        behave(gunner);
        EXPECT_EQ(gunner.i1, 30);
        EXPECT_EQ(gunner.state, c.resume) << c.stop;
    }
}

TEST_F(Area1Soldiers, GunnerPicksItsPlayerAtStepTwoOnlyWhileRunningOrWading) {
    struct Case {
        int state;
        int draws;
    };
    const Case cases[] = {{1, 1}, {2, 1}, {5, 1}, {6, 1}, {7, 0}, {10, 0}};
    for (const Case& c : cases) {
        camera_x = 1000.0f;
        c_med& gunner = runner(9, 1100.0f, 150.0f, c.state);
        // i12 is preset to 5, a value the pick never gives, so an untouched i12 shows no pick was
        // made.
        gunner.i12 = 5;
        int draws = 0;
        for (int step = 1; step <= 4; ++step) {
            const int seed = random_seed;
            behave(gunner);
            // A change in random_seed marks the draw; it must happen when i1 is 2, and only in
            // states 1, 2, 5 and 6, leaving i12 at 0 or 1.
            if (random_seed != seed) {
                ++draws;
                EXPECT_EQ(gunner.i1, 2) << c.state;
            }
        }
        EXPECT_EQ(draws, c.draws) << c.state;
        if (c.draws == 1) {
            EXPECT_TRUE(gunner.i12 == 0 || gunner.i12 == 1) << c.state;
        } else {
            EXPECT_EQ(gunner.i12, 5) << c.state;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Slopes

TEST_F(Area1Soldiers, SlopeRowsPickTheirCodeStrictlyInsideTheirRange) {
    struct Case {
        int area;
        float x;
        int state;
        int code_before;
        int code;
    };
    // Each case ends before its slope's end, so the code it picked stays.
    const Case cases[] = {
        {1, 1400.0f, 1, 0, 1}, {1, 1400.0f, 2, 0, 2}, {1, 1455.0f, 1, 0, 0}, {1, 1456.0f, 2, 0, 2},
        {1, 1365.0f, 2, 0, 0}, {1, 2500.0f, 2, 0, 3}, {1, 2383.0f, 2, 0, 0}, {1, 3900.0f, 1, 0, 4},
        {1, 3900.0f, 2, 0, 5}, {3, 1800.0f, 1, 0, 6}, {3, 1800.0f, 2, 0, 7}, {3, 3800.0f, 2, 0, 8},
        {3, 3800.0f, 1, 0, 9}, {2, 1400.0f, 1, 0, 0}, {1, 1400.0f, 3, 0, 0}, {1, 1400.0f, 2, 1, 2},
        {1, 1400.0f, 1, 2, 1}, {3, 1800.0f, 2, 6, 7},
    };
    // Ranges are strict. In area 1, x 1400 gives code 1 going left and 2 going right. At 1455
    // going left is just outside code 1, while 1456 going right is still inside code 2. Area 2 and
    // state 3 pick nothing, and an existing code is replaced by the row's.
    for (const Case& c : cases) {
        current_area = c.area;
        // A bare c_med, not placed in the world, with follow_runner_slope called directly, so only
        // the slope rules act.
        c_med actor;
        actor.x = c.x;
        actor.y = c.area == 1 ? 100.0f : 800.0f;
        actor.state = c.state;
        actor.f9 = 1.5f;
        actor.i7 = c.code_before;
        follow_runner_slope(actor);
        EXPECT_EQ(actor.i7, c.code) << "area " << c.area << " x " << c.x << " state " << c.state;
    }
}

TEST_F(Area1Soldiers, SlopeMovesTowardItsEndClampsAndEnds) {
    struct Case {
        int code;
        int state;
        float x, y;
        float x_after, y_after;
        int code_after;
    };
    // Code 2 moves at speed 1.5 plus 0.1 along its line: dx 1.3803 and dy -0.8092 give a step of
    // sqrt(1.9052 + 0.6548) = 1.6. Code 1 changes y only and clamps it at 130, and at x 1365 the
    // code ends, so y moves by the plain 1.5.
    const Case cases[] = {
        // Down to the left: y only, the behaviour moves x.
        {1, 1, 1400.0f, 100.0f, 1400.0f, 100.9761f, 1},
        {1, 1, 1366.0f, 129.5f, 1366.0f, 130.0f, 1},
        {1, 1, 1365.0f, 120.0f, 1365.0f, 121.5f, 0},
        // Up to the right at speed + 0.1, held at the top and ended past it.
        {2, 2, 1400.0f, 120.0f, 1401.3803f, 119.1908f, 2},
        {2, 2, 1456.9f, 86.5f, 1458.3565f, 86.0f, 0},
        // A code is followed only while running.
        {2, 4, 1400.0f, 120.0f, 1400.0f, 120.0f, 2},
    };
    for (const Case& c : cases) {
        current_area = 2;  // no selection: the code is the test's
        c_med actor;
        actor.x = c.x;
        actor.y = c.y;
        actor.state = c.state;
        actor.f9 = 1.5f;
        actor.i7 = c.code;
        follow_runner_slope(actor);
        EXPECT_NEAR(actor.x, c.x_after, 0.001f) << "code " << c.code << " at " << c.x;
        EXPECT_NEAR(actor.y, c.y_after, 0.001f) << "code " << c.code << " at " << c.x;
        EXPECT_EQ(actor.i7, c.code_after) << "code " << c.code << " at " << c.x;
    }
}

TEST_F(Area1Soldiers, SoldierClimbsTheFirstSlopeToItsTop) {
    // From the foot of the slope up to the ledge at y 86: every update it stays on the line and
    // never rises above the top; past the end it runs on without a code.
    c_med& actor = runner(6, 1380.0f, 121.0f, 2);
    camera_x = 1300.0f;
    int updates = 0;
    // Runs until the code returns to 0 after at least one update, with a limit of 100 updates; y
    // must never go below 86, the top of the slope.
    while (actor.i7 != 0 || updates == 0) {
        behave(actor);
        ASSERT_GE(actor.y, 86.0f);
        ASSERT_LT(++updates, 100);
    }
    // The soldier ends past 1457, within one unit of the top's 86 and still running right.
    EXPECT_GE(actor.x, 1457.0f);
    EXPECT_NEAR(actor.y, 86.0f, 1.0f);
    EXPECT_EQ(actor.state, 2);
}

}  // namespace test_area1_soldiers
}  // namespace zv::test
