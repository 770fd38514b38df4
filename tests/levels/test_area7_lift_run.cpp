// Area 7's lift ride on easy, played by the built zentrovar_headless from the checkpoint slot the
// approach saves (tests/levels/data/area7_checkpoint_easy_1p_save_1.dat). Two runs, each played once
// for all the checks of its suite:
// - tests/levels/area7_lift.input: player 1 stands on the lift's floor and shoots nothing; the three
//   emerging spitters grip the floor and slow the lift, are thrown off at 1490 and the ride earns
//   "Lifting";
// - tests/levels/area7_lift_spoiled.input: he shoots the first spitter down, which gives the lift its
//   speed back and spoils "Lifting".
// Both ride on to the arena event at 1540, the climb to 6 an update, the braking past 2500 and the
// rest with the view at y 1395. Keys and invincibility power-ups only. Each run ends in the update
// the rest is reached: in the next one the boss, 390 updates after the arena event, opens its fight
// (progress 9), which is not this ride's.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "levels/playthrough_run.h"
#include "support/json_reader.h"

namespace zv {
namespace test_area7_lift_run {

using test::JsonValue;

const std::string k_levels_dir = ZV_SCRIPTS_DIR "/../levels";
const std::string k_checkpoint_slot = k_levels_dir + "/data/area7_checkpoint_easy_1p_save_1.dat";
const std::string k_lift_input = k_levels_dir + "/area7_lift.input";
const std::string k_spoiled_input = k_levels_dir + "/area7_lift_spoiled.input";

constexpr int k_area = 7;
constexpr int k_lift = 6, k_climb = 7, k_braking = 8;
constexpr int k_spitter = 95;
constexpr int k_arena_event_type = 86;

// The world after one update of the ride.
struct Seen {
    int progress = 0;
    double camera_y = 0, speed = 0, distance = 0;
    int emerged = 0, lifting = 0, lifting_event = 0, music_step = 0;
    long long spitters = 0, arena_events = 0;
    std::map<int, long long> kinds;
    int lives = -1;
};

struct RunLog : test::RunFrame {
    std::map<int, Seen> by_update;
    std::vector<int> steps;
    std::map<int, int> step_update;
};

RunLog play(const std::string& input, int updates) {
    RunLog log;
    test::for_each_play_state(input, updates, k_area, log, [&](const JsonValue& state, int update, const JsonValue* p1) {
        Seen s;
        const auto i = [&](const char* key) { return static_cast<int>(state.at(key).as_int()); };
        s.progress = i("area_progress");
        s.camera_y = state.at("camera_y").as_number();
        s.speed = state.at("area7_scroll_speed").as_number();
        s.distance = state.at("arena_lift_distance").as_number();
        s.emerged = i("spitter_emerged");
        s.lifting = i("ach_lifting");
        s.lifting_event = i("lifting_event");
        s.music_step = i("last_boss_music_step");
        const JsonValue& kinds = state.at("actors_by_kind");
        for (const std::string& kind : kinds.keys()) s.kinds[std::stoi(kind)] = test::count_in(kinds, kind);
        s.spitters = s.kinds.count(k_spitter) != 0 ? s.kinds.at(k_spitter) : 0;
        s.arena_events = test::count_in(state.at("shots_by_type"), std::to_string(k_arena_event_type));
        if (p1 != nullptr) s.lives = static_cast<int>(p1->at("lives").as_int());
        if (log.steps.empty() || log.steps.back() != s.progress) {
            log.steps.push_back(s.progress);
            log.step_update.emplace(s.progress, update);
        }
        log.by_update[update] = std::move(s);
    });
    return log;
}

template <class Suite>
class LiftRide : public test::SlotPlaythrough<Suite, RunLog> {
public:
    static const std::string& slot() { return k_checkpoint_slot; }
    static std::vector<int> looked_at(const RunLog&) { return {}; }

protected:
    using Base = test::SlotPlaythrough<Suite, RunLog>;
    static const RunLog& log() { return Base::run; }
    static int update_of_step(int step) {
        const auto found = log().step_update.find(step);
        return found == log().step_update.end() ? -1 : found->second;
    }
    // The lift's speeds in step 6 in the order they came, rounded to hundredths.
    static std::vector<double> ride_speeds() {
        std::vector<double> speeds;
        for (const auto& [u, s] : log().by_update) {
            if (s.progress != k_lift) continue;
            const double rounded = std::round(s.speed * 100.0) / 100.0;
            if (speeds.empty() || speeds.back() != rounded) speeds.push_back(rounded);
        }
        return speeds;
    }
    // The update in which the ride passed 1490: the spitters still riding are thrown off.
    static int mark_update() {
        for (const auto& [u, s] : log().by_update)
            if (s.progress == k_lift && s.distance > 1490) return u;
        return -1;
    }

    // What both rides share: the steps in order, the arena event, the climb, the braking and the rest.
    void expect_the_whole_ride() const {
        EXPECT_EQ(log().first_area, k_area);
        EXPECT_EQ(log().game_over_update, -1);
        EXPECT_EQ(log().steps, (std::vector<int>{0, 4, 5, 6, 7, 8})) << "0 until the restart stage is read on frame 2";
        EXPECT_EQ(log().entry_lives, log().lives_left);
        const int lift = update_of_step(k_lift), climb = update_of_step(k_climb), braking = update_of_step(k_braking);
        ASSERT_TRUE(lift > 0 && climb > lift && braking > climb);
        // The view rises to 1445 a pixel an update and stays there for the ride (in the update that
        // enters the ride, the pan into the arena has moved it too).
        for (int u = lift + 1; u < braking; ++u) {
            const Seen& s = log().by_update.at(u);
            const Seen& before = log().by_update.at(u - 1);
            if (before.camera_y < 1445) {
                EXPECT_EQ(s.camera_y, before.camera_y + 1) << u;
            } else {
                EXPECT_EQ(s.camera_y, 1445) << u;
            }
        }
        // Step 7 begins once past 1540 with the one arena event, which brings the last boss's actors.
        EXPECT_LE(log().by_update.at(climb - 1).distance, 1540);
        EXPECT_GT(log().by_update.at(climb).distance, 1540);
        EXPECT_EQ(log().by_update.at(climb - 1).arena_events, 0);
        EXPECT_EQ(log().by_update.at(climb).arena_events, 1);
        const Seen& arena = log().by_update.at(climb + 5);
        for (int kind : {98, 99, 100, 107}) {
            EXPECT_EQ(arena.kinds.count(kind), 1u) << "kind " << kind;
        }
        // The climb: +0.1 an update from past 1570 up to 6, then past 2500 step 8 brakes at once.
        double top = 0;
        for (int u = climb; u < braking; ++u) {
            const Seen& s = log().by_update.at(u);
            const Seen& before = log().by_update.at(u - 1);
            if (before.distance > 1570 && before.speed < 6 && before.progress == k_climb) {
                EXPECT_NEAR(s.speed, before.speed + 0.1, 1e-4) << u;
            }
            top = std::max(top, s.speed);
        }
        EXPECT_NEAR(top, 6.1, 1e-4);
        EXPECT_LE(log().by_update.at(braking - 1).distance, 2500);
        EXPECT_GT(log().by_update.at(braking).distance, 2500);
        EXPECT_NEAR(log().by_update.at(braking).speed, log().by_update.at(braking - 1).speed - 0.1, 1e-4)
            << "the braking rule runs in the update that enters step 8";
        // At rest: speed 0 and the view back down at 1395, and so it stays.
        int rest = -1;
        for (const auto& [u, s] : log().by_update)
            if (u > braking && s.speed == 0 && s.camera_y == 1395) {
                rest = u;
                break;
            }
        ASSERT_GT(rest, 0);
        for (int u = rest; u <= log().by_update.rbegin()->first; ++u) {
            const Seen& s = log().by_update.at(u);
            EXPECT_TRUE(s.progress == k_braking && s.speed == 0 && s.camera_y == 1395) << u;
        }
        // The music fades from the 1490 mark on.
        const int mark = mark_update();
        ASSERT_GT(mark, 0);
        EXPECT_EQ(log().by_update.at(mark - 1).music_step, 0);
        EXPECT_GE(log().by_update.at(mark).music_step, 1);
    }
};

// ---- Standing still: "Lifting" ---------------------------------------------------------------

constexpr int k_lift_updates = 11163;

class Area7Lift : public LiftRide<Area7Lift> {
public:
    static const std::string& input() { return k_lift_input; }
    static RunLog play() { return test_area7_lift_run::play(k_lift_input, k_lift_updates); }
};

TEST_F(Area7Lift, TheInputHoldsKeysAndInvincibilityOnly) { test::expect_keys_and_invincibility(k_lift_input); }

TEST_F(Area7Lift, RidesFromTheCheckpointToRestUnderTheShaft) { expect_the_whole_ride(); }

// Each spitter that grips the floor takes 0.05 off the lift; at the 1490 mark the three still
// riding are thrown off and each gives its 0.05 back, once.
TEST_F(Area7Lift, TheSpittersSlowTheLiftUntilTheMark) {
    EXPECT_EQ(ride_speeds(), (std::vector<double>{0.2, 0.15, 0.1, 0.05, 0.2}));
    const int mark = mark_update();
    ASSERT_GT(mark, 0);
    EXPECT_NEAR(log().by_update.at(mark).speed, 0.05 + 3 * 0.05, 1e-5);
    EXPECT_EQ(log().by_update.at(mark - 1).spitters, 3);
    EXPECT_EQ(log().by_update.at(update_of_step(k_braking)).spitters, 0) << "thrown off and gone";
}

// No spitter shot down: "Lifting" and its notice come at the mark, and not before; the next update
// stores the achievement with the local back end (2).
TEST_F(Area7Lift, EarnsLiftingAtTheMark) {
    const int mark = mark_update();
    ASSERT_GT(mark, 0);
    for (const auto& [u, s] : log().by_update) {
        EXPECT_EQ(s.emerged, 0) << u;
        const bool after = u >= mark;
        EXPECT_EQ(s.lifting, u > mark ? 2 : after ? 1 : 0) << u;
        EXPECT_EQ(s.lifting_event, after ? 1 : 0) << u;
    }
}

// ---- Shooting a spitter: no "Lifting" -------------------------------------------------------------

constexpr int k_spoiled_updates = 10234;

class Area7LiftSpoiled : public LiftRide<Area7LiftSpoiled> {
public:
    static const std::string& input() { return k_spoiled_input; }
    static RunLog play() { return test_area7_lift_run::play(k_spoiled_input, k_spoiled_updates); }
};

TEST_F(Area7LiftSpoiled, TheInputHoldsKeysAndInvincibilityOnly) { test::expect_keys_and_invincibility(k_spoiled_input); }

TEST_F(Area7LiftSpoiled, RidesFromTheCheckpointToRestUnderTheShaft) { expect_the_whole_ride(); }

// The first spitter grips (0.15) and is shot down, which gives the 0.05 back (0.2); the other two
// grip later, and at the mark give theirs back.
TEST_F(Area7LiftSpoiled, AShotDownSpitterGivesTheLiftItsSpeedBack) {
    EXPECT_EQ(ride_speeds(), (std::vector<double>{0.2, 0.15, 0.2, 0.15, 0.1, 0.2}));
    const int mark = mark_update();
    ASSERT_GT(mark, 0);
    EXPECT_EQ(log().by_update.at(mark - 1).spitters, 2);
}

// The flag goes up while the shot-down spitter dies, and the mark then earns nothing.
TEST_F(Area7LiftSpoiled, ShootingASpitterSpoilsLifting) {
    int spoiled = -1;
    for (const auto& [u, s] : log().by_update) {
        if (s.emerged == 1 && spoiled < 0) spoiled = u;
        EXPECT_EQ(s.lifting, 0) << u;
        EXPECT_EQ(s.lifting_event, 0) << u;
    }
    ASSERT_GT(spoiled, 0);
    EXPECT_LT(spoiled, mark_update());
    EXPECT_EQ(log().by_update.at(spoiled - 1).spitters, log().by_update.at(spoiled).spitters)
        << "raised while the spitter dies, before it is gone";
}

}  // namespace test_area7_lift_run
}  // namespace zv
