// The lift ride's enemies in the running game, through the built zentrovar_headless
// (tests/behaviours/scripts/area7_lift_enemies.txt after the new game led into area 7): an emerging
// spitter rises, grips the floor and slows the lift, is shot down over 40 updates of bursts and
// gives the lift its speed back; a second one grips, spits once its head is up and is thrown off at
// the lift's arrival; the gate shuts its box once; a patrol shooter climbs, fires on its cycle until
// it is above the view, and bursts into sparks.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "behaviours/area_scene_run.h"

namespace zv::test {
namespace test_area7_lift_enemies_scene {

constexpr int k_spitter = 95, k_shooter = 96, k_gate = 97;
constexpr int k_last = 500;  // scene update

// One run of the scene per process: the state line (without the records' fields) and the actor list
// of every update from the one before the scene's update 1 to k_last, kept by scene update.
class Area7LiftEnemiesScene : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }

    static void play_scene() {
        if (!run.states_at.empty()) return;
        std::ofstream("scene.txt") << area_scene_input(7, "area7_lift_enemies.txt");
        const std::string span = std::to_string(scene_update(0)) + "-" + std::to_string(scene_update(k_last));
        std::string states;
        for (int n = 0; n <= k_last; ++n) states += (n == 0 ? "" : ",") + std::to_string(scene_update(n));
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --updates " +
                                    std::to_string(scene_update(k_last)) + " --state " + states + " --actors " + span +
                                    " --input scene.txt > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        run = read_scene_output(read_text("out.txt"));
        ASSERT_EQ(run.states_at.size(), static_cast<size_t>(k_last + 1));
        ASSERT_EQ(run.actors_at.size(), static_cast<size_t>(k_last + 1));
    }

    static const JsonValue& state(int n) { return run.states_at.at(scene_update(n)); }
    static std::vector<const JsonValue*> of(int n, int kind) {
        return of_kind(run.actors_at.at(scene_update(n)), kind);
    }
    static double lift_speed(int n) { return state(n).at("area7_scroll_speed").as_number(); }
    static long long score(int n) { return state(n).at("players").items.at(0).at("score").as_int(); }
    static long long shots_now(int n, const std::string& type) {
        const JsonValue& by_type = state(n).at("shots_by_type");
        for (const std::string& key : by_type.keys())
            if (key == type) return by_type.at(key).as_int();
        return 0;
    }
    static long long boxes(int n) { return state(n).at("boxes").as_int(); }

    PackWorkdir workdir;
    static inline SceneRun run;
};

// The first spitter: rising 5 an update from 1720, gripping at 1670 in update 12 with the lift at
// 0.15; shot in update 150 (damage 14 over easy's 13), it dies over 40 updates, paying 20 points on
// each of the six updates clock 7 comes round, and is gone in update 189 with the lift back at 0.2.
TEST_F(Area7LiftEnemiesScene, ASpitterGripsSlowsTheLiftAndIsShotDown) {
    play_scene();
    for (int n = 2; n <= 11; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(of(n, k_spitter).size(), 1u);
        EXPECT_EQ(of(n, k_spitter)[0]->at("state").as_int(), 1);
        // Rising 5 an update (a lift that carries riders moves it no more than its 0.2 first).
        const double rise = 1720.0 - 5.0 * (n - 1);
        EXPECT_GE(of(n, k_spitter)[0]->at("y").as_number(), rise);
        EXPECT_LE(of(n, k_spitter)[0]->at("y").as_number(), rise + 0.2 + 1e-3);
        EXPECT_NEAR(lift_speed(n), 0.2, 1e-6);
    }
    const JsonValue& gripped = *of(12, k_spitter).at(0);
    EXPECT_EQ(gripped.at("state").as_int(), 2);
    EXPECT_EQ(gripped.at("y").as_number(), 1670.0);
    EXPECT_NEAR(lift_speed(12), 0.15, 1e-6);

    // Dying from update 150 to 189: the lift keeps its 0.15 meanwhile.
    int gone = 0;
    for (int n = 150; n <= 200 && gone == 0; ++n) {
        if (of(n, k_spitter).empty()) {
            gone = n;
            break;
        }
        if (std::abs(lift_speed(n) - 0.15) > 1e-6) { ADD_FAILURE() << "lift at " << lift_speed(n) << " in " << n; }
    }
    EXPECT_EQ(gone, 189);
    EXPECT_NEAR(lift_speed(189), 0.2, 1e-6);
    EXPECT_EQ(score(149), 0);
    EXPECT_EQ(score(189), 120);
    // Its bursts: the first explosion comes with the first 20 points (clock 7 in update 154), none
    // before it was shot.
    for (int n = 2; n < 154; ++n) {
        if (shots_now(n, "7") != 0) { ADD_FAILURE() << "an explosion in update " << n; }
    }
    EXPECT_EQ(shots_now(154, "7"), 1);
    EXPECT_EQ(score(153), 0);
    EXPECT_EQ(score(154), 20);
}

// The second spitter grips in update 210 (the lift 0.15 again), spits (type 83) only once its head
// is above 1675, and thrown off in update 470 it falls until it is 290 below the view's top: no
// points, the lift left at 0.15.
TEST_F(Area7LiftEnemiesScene, ASecondSpitterSpitsAndIsThrownOff) {
    play_scene();
    EXPECT_EQ(of(209, k_spitter).at(0)->at("state").as_int(), 1);
    EXPECT_EQ(of(210, k_spitter).at(0)->at("state").as_int(), 2);
    EXPECT_NEAR(lift_speed(210), 0.15, 1e-6);
    // Its head comes up from 1730 by 0.4 in three updates of every five: not above 1675 before
    // some 230 updates have passed.
    int first_spit = 0;
    for (int n = 2; n < 470 && first_spit == 0; ++n)
        if (shots_now(n, "83") > 0) first_spit = n;
    EXPECT_GT(first_spit, 210 + 220);
    EXPECT_LT(first_spit, 470);

    EXPECT_EQ(of(470, k_spitter).at(0)->at("state").as_int(), 3);
    int gone = 0;
    double last_y = 1670.0;
    for (int n = 470; n <= k_last && gone == 0; ++n) {
        if (of(n, k_spitter).empty()) {
            gone = n;
            break;
        }
        const double y = of(n, k_spitter)[0]->at("y").as_number();
        EXPECT_GE(y, last_y);
        last_y = y;
    }
    EXPECT_GT(gone, 470);
    EXPECT_LT(gone, 500);
    EXPECT_GT(last_y, 1450.0 + 290.0 - 10.0);
    EXPECT_NEAR(lift_speed(k_last), 0.15, 1e-6);
    // The thrown spitter paid nothing: only the patrol shooter's 250 came after the first one's 120.
    EXPECT_EQ(score(k_last), 120 + 250);
}

// The gate counts the ride's updates from its first and adds its box (the list one longer) in its
// 4th, once.
TEST_F(Area7LiftEnemiesScene, TheGateShutsItsBoxOnce) {
    play_scene();
    const long long before = boxes(4);
    for (int n = 2; n <= k_last; ++n) {
        SCOPED_TRACE(n);
        const JsonValue* gate = of(n, k_gate).at(0);
        if (gate->at("timer").as_int() != n - 1) { EXPECT_EQ(gate->at("timer").as_int(), n - 1); }
        const long long want = n >= 5 ? before + 1 : before;
        if (boxes(n) != want) { EXPECT_EQ(boxes(n), want); }
    }
}

// The patrol shooter climbs 0.8 an update from 1560 (less what a lift that carries riders gives
// back, at most its 0.2) and fires an aimed shot (type 19) as its cycle passes 20 and 0 (updates 21,
// 121 and 141), none once it is 10 pixels above the view's top (past 1440, before its next cycle);
// with its damage over easy's 4 it bursts into 31 sparks and pays 250.
TEST_F(Area7LiftEnemiesScene, ThePatrolShooterClimbsFiresAndBursts) {
    play_scene();
    std::vector<int> fired;
    for (int n = 2; n < 480; ++n) {
        if (shots_now(n, "19") > shots_now(n - 1, "19")) fired.push_back(n);
        if (n == 2) continue;
        const double climb =
            of(n, k_shooter).at(0)->at("y").as_number() - of(n - 1, k_shooter).at(0)->at("y").as_number();
        if (climb < -0.8 - 1e-3 || climb > -0.6 + 1e-3) { ADD_FAILURE() << "climbed " << climb << " in update " << n; }
    }
    // Its first climb, with the lift still at its full 0.2 (no spitter grips it yet).
    EXPECT_NEAR(of(2, k_shooter).at(0)->at("y").as_number(), 1560.0 - 0.8 + 0.2, 1e-3);
    EXPECT_EQ(fired, (std::vector<int>{21, 121, 141}));
    EXPECT_LT(of(241, k_shooter).at(0)->at("y").as_number(), 1440.0);
    EXPECT_TRUE(of(480, k_shooter).empty());
    EXPECT_EQ(shots_now(480, "407"), 31);
    EXPECT_EQ(score(480) - score(479), 250);
}

}  // namespace test_area7_lift_enemies_scene
}  // namespace zv::test
