// The last boss's fight up to its eye phase, on easy with one player, played by the built
// zentrovar_headless from the checkpoint slot the approach saves
// (tests/levels/data/area7_checkpoint_easy_1p_save_1.dat). tests/levels/last_boss_columns.input
// rides the lift as tests/levels/area7_lift_spoiled.input does, then fights: the two side pods on
// the floor, the eleven columns and their cores, the burst, the heart under its jaw and the pods'
// return, up to the boss's state 17. Keys, and invincibility power-ups dropped on player 1, only.
// The run is played once for all the checks; its state lines are read from the rest on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "levels/playthrough_run.h"
#include "support/json_reader.h"

namespace zv {
namespace test_last_boss_fight_run {

using test::JsonValue;

const std::string k_levels_dir = ZV_SCRIPTS_DIR "/../levels";
const std::string k_checkpoint_slot = k_levels_dir + "/data/area7_checkpoint_easy_1p_save_1.dat";
const std::string k_input = k_levels_dir + "/last_boss_columns.input";

constexpr int k_area = 7;
constexpr int k_rest = 10234;  // the lift at rest under the shaft
constexpr int k_updates = 22460;  // the boss in state 17 from 22400
constexpr int k_parts = 11;
constexpr int k_boss = 98, k_pod = 100, k_fragment = 101;

// The world after one update of the fight.
struct Seen {
    int progress = 0, boss_phase = 0, stage_frames = 0, step = 0, counter = 0, column_state = 0;
    int event_timer = 0, final_y = 0, left_back = 0, right_back = 0, jaw_latch = 0, lives = -1;
    std::array<int, k_parts> parts{};
    std::map<int, long long> kinds;
    long long count(int kind) const { return kinds.count(kind) != 0 ? kinds.at(kind) : 0; }
};

// The updates the fight turns on in this input (its header names them): the last update before
// the first pod dies, the eleven columns' landings, the burst, the heart's coming out and giving
// way, and the boss's state 17. The run lists the actors after each (and the one before), and
// the tests check that the fight turned there.
constexpr int k_before_first_pod = 10768;
constexpr std::array<int, k_parts> k_landings{11676, 13007, 14096, 15020, 15935, 16669,
                                              17472, 18175, 19382, 20222, 20981};
constexpr int k_burst = 21377, k_heart_out = k_burst + 130, k_heart_gone = 22240, k_eye_phase = k_heart_gone + 160;

std::vector<int> listed_updates() {
    std::vector<int> updates{k_before_first_pod, k_burst, k_heart_out - 1, k_heart_out, k_heart_gone - 1,
                             k_heart_gone, k_eye_phase - 1, k_eye_phase, k_updates};
    updates.insert(updates.end(), k_landings.begin(), k_landings.end());
    return updates;
}

struct RunLog : test::RunFrame {
    std::map<int, Seen> by_update;
    std::map<int, std::vector<JsonValue>> actors;
    // The first update of each value, in the order they came.
    std::vector<std::pair<int, int>> progress_steps, counter_steps, phase_steps, step_steps;
};

void note_change(std::vector<std::pair<int, int>>& steps, int update, int value) {
    if (steps.empty() || steps.back().second != value) steps.push_back({update, value});
}

RunLog play() {
    RunLog log;
    test::for_each_play_state(k_input, k_updates, k_area, log, [&](const JsonValue& state, int update, const JsonValue* p1) {
        Seen s;
        const auto i = [&](const char* key) { return static_cast<int>(state.at(key).as_int()); };
        s.progress = i("area_progress");
        s.boss_phase = i("boss_phase");
        s.stage_frames = i("boss_stage_frames");
        s.step = i("last_boss_step");
        s.counter = i("last_boss_part_counter");
        s.column_state = i("arena_column_state");
        s.event_timer = i("last_boss_event_timer");
        s.final_y = i("final_boss_y");
        s.left_back = i("left_pod_returned");
        s.right_back = i("right_pod_returned");
        s.jaw_latch = i("last_boss_jaw_latch");
        const std::vector<JsonValue>& parts = state.at("last_boss_part_states").items;
        for (int p = 0; p < k_parts && p < static_cast<int>(parts.size()); ++p) s.parts[p] = static_cast<int>(parts[p].as_int());
        const JsonValue& kinds = state.at("actors_by_kind");
        for (const std::string& kind : kinds.keys()) s.kinds[std::stoi(kind)] = test::count_in(kinds, kind);
        if (p1 != nullptr) s.lives = static_cast<int>(p1->at("lives").as_int());
        note_change(log.progress_steps, update, s.progress);
        note_change(log.counter_steps, update, s.counter);
        note_change(log.phase_steps, update, s.boss_phase);
        note_change(log.step_steps, update, s.step);
        log.by_update[update] = std::move(s);
    }, k_rest, listed_updates(), &log.actors);
    return log;
}

int first_update(const std::vector<std::pair<int, int>>& steps, int value) {
    for (const auto& [u, v] : steps)
        if (v == value) return u;
    return -1;
}

// The updates the fight turned on, from its state lines.
struct Turns {
    int opened = -1;             // progress 9
    int first_pod = -1, second_pod = -1;  // the counter at 1 and 2
    int burst = -1;              // the counter at 24 and boss phase 3
    int heart_gone = -1;         // the step of the fight leaves 0: the heart has given way
};

Turns turns_of(const RunLog& log) {
    Turns t;
    t.opened = first_update(log.progress_steps, 9);
    t.first_pod = first_update(log.counter_steps, 1);
    t.second_pod = first_update(log.counter_steps, 2);
    t.burst = first_update(log.counter_steps, 24);
    for (const auto& [u, v] : log.step_steps)
        if (v != 0 && t.heart_gone < 0) t.heart_gone = u;
    return t;
}

class LastBossFight : public test::SlotPlaythrough<LastBossFight, RunLog> {
public:
    static const std::string& slot() { return k_checkpoint_slot; }
    static const std::string& input() { return k_input; }
    static RunLog play() { return test_last_boss_fight_run::play(); }
    static std::vector<int> looked_at(const RunLog&) { return {}; }  // listed in the run itself
    // The updates in which a part's column reached the floor (its part state 0 -> 1).
    static std::vector<int> landings(const RunLog& log) {
        std::vector<int> out;
        const Seen* before = nullptr;
        for (const auto& [u, s] : log.by_update) {
            if (before != nullptr)
                for (int p = 0; p < k_parts; ++p)
                    if (before->parts[p] == 0 && s.parts[p] == 1) out.push_back(u);
            before = &s;
        }
        return out;
    }

protected:
    static const RunLog& log() { return run; }
    static const Seen& at(int update) { return log().by_update.at(update); }
    static std::vector<const JsonValue*> of_kind(int update, int kind) {
        std::vector<const JsonValue*> out;
        const auto found = log().actors.find(update);
        if (found == log().actors.end()) {
            ADD_FAILURE() << "no actor list after update " << update;
            return out;
        }
        for (const JsonValue& a : found->second)
            if (a.at("kind").as_int() == kind) out.push_back(&a);
        return out;
    }
    static int boss_state(int update) {
        const auto bosses = of_kind(update, k_boss);
        return bosses.size() == 1 ? static_cast<int>(bosses[0]->at("state").as_int()) : -100;
    }
};

// The fight turned where the actor lists were taken.
TEST_F(LastBossFight, TurnsWhereTheInputSaysItDoes) {
    const Turns t = turns_of(log());
    EXPECT_EQ(t.first_pod - 1, k_before_first_pod);
    EXPECT_EQ(t.burst, k_burst);
    EXPECT_EQ(t.heart_gone, k_heart_gone);
    const std::vector<int> landed = landings(log());
    EXPECT_EQ(landed, std::vector<int>(k_landings.begin(), k_landings.end()));
    EXPECT_EQ(log().actors.size(), listed_updates().size());
}

TEST_F(LastBossFight, TheInputHoldsKeysAndInvincibilityOnly) { test::expect_keys_and_invincibility(k_input); }

TEST_F(LastBossFight, PlayerOneFightsItOutOnHisLivesInArea7) {
    EXPECT_EQ(log().first_area, k_area);
    EXPECT_EQ(log().left_area_update, -1);
    EXPECT_EQ(log().game_over_update, -1);
    EXPECT_EQ(log().first_player_count, 1);
    EXPECT_EQ(log().entry_lives, log().lives_left);
    EXPECT_EQ(log().by_update.rbegin()->first, k_updates);
}

// The boss's intro ends the update after the rest: the arena goes on to 9, and each side pod, shot
// on the floor, dies, rises and returns into the body, which takes its side as its phase; the
// arena then rises (10, 11 with the counter at 2, 12).
TEST_F(LastBossFight, ThePodsDieOnTheFloorAndReturn) {
    const Turns t = turns_of(log());
    EXPECT_EQ(t.opened, k_rest + 1);
    EXPECT_EQ(at(t.opened - 1).progress, 8);
    ASSERT_TRUE(t.first_pod > t.opened && t.second_pod > t.first_pod);
    const auto pods = of_kind(t.first_pod - 1, k_pod);
    ASSERT_EQ(pods.size(), 2u);
    for (const JsonValue* pod : pods) {
        EXPECT_EQ(pod->at("y").as_number(), 1578.0);
        EXPECT_EQ(pod->at("state").as_int(), 1) << "on the floor";
    }
    // Both back in the body, each setting the phase to its side as it goes.
    int left_back = -1, right_back = -1;
    for (const auto& [u, s] : log().by_update) {
        if (u > t.burst) break;
        if (s.left_back == 1 && left_back < 0) left_back = u;
        if (s.right_back == 2 && right_back < 0) right_back = u;
    }
    ASSERT_TRUE(left_back > t.first_pod && right_back > t.first_pod);
    EXPECT_EQ(at(left_back).boss_phase, 1);
    EXPECT_EQ(at(right_back).boss_phase, 2);
    EXPECT_EQ(at(std::max(left_back, right_back)).count(k_pod), 0);
    std::vector<int> steps;
    for (const auto& [u, v] : log().progress_steps)
        if (u < t.burst) steps.push_back(v);
    EXPECT_EQ(steps, (std::vector<int>{8, 9, 10, 11, 12}));
    EXPECT_EQ(at(first_update(log().progress_steps, 11)).counter, 2);
}

// Eleven columns, one at a time: each part lands (0 -> 1) before its core dies, the core's death
// makes the counter odd for one update and the boss answers (even) as the part is lost (-1), and
// no part comes back.
TEST_F(LastBossFight, ElevenColumnsLandAndAreKnockedOffOneByOne) {
    const Turns t = turns_of(log());
    std::vector<int> counters;
    for (const auto& [u, v] : log().counter_steps)
        if (u <= t.burst) counters.push_back(v);
    std::vector<int> expected;
    for (int c = 0; c <= 24; ++c) expected.push_back(c);
    EXPECT_EQ(counters, expected);
    for (const auto& [u, v] : log().counter_steps) {
        if (u <= t.second_pod || u >= t.burst || v % 2 == 0) continue;
        EXPECT_EQ(at(u + 1).counter, v + 1) << "the boss answers a core at " << u;
        int landed = 0, lost_now = 0;
        for (int p = 0; p < k_parts; ++p) {
            landed += at(u).parts[p] == 1 ? 1 : 0;
            lost_now += at(u).parts[p] == 1 && at(u + 1).parts[p] == -1 ? 1 : 0;
        }
        EXPECT_EQ(landed, 1) << u;
        EXPECT_EQ(lost_now, 1) << u;
    }
    std::array<std::vector<int>, k_parts> histories;
    const Seen* before = nullptr;
    for (const auto& [u, s] : log().by_update) {
        int landed = 0;
        for (int p = 0; p < k_parts; ++p) {
            if (histories[p].empty() || histories[p].back() != s.parts[p]) histories[p].push_back(s.parts[p]);
            landed += s.parts[p] == 1 ? 1 : 0;
        }
        EXPECT_LE(landed, 1) << u;
        before = &s;
    }
    ASSERT_NE(before, nullptr);
    for (int p = 0; p < k_parts; ++p) {
        EXPECT_EQ(histories[p], (std::vector<int>{0, 1, -1})) << "part " << p + 6;
    }
    EXPECT_EQ(landings(log()).size(), 11u);
}

// A landed column stands on the floor: its lowest piece just past 1613, none lower.
TEST_F(LastBossFight, ColumnsLandOnTheFloorAt1613) {
    for (int u : k_landings) {
        double lowest = 0;
        for (const JsonValue* piece : of_kind(u, k_fragment))
            if (piece->at("state").as_int() == 0) lowest = std::max(lowest, piece->at("y").as_number());
        EXPECT_GT(lowest, 1613.0) << u;
        EXPECT_LE(lowest, 1613.6 + 1e-3) << u;
    }
}

// The eleventh core bursts the body open (state 14, phase 3); 130 updates later the heart is out
// (15); 100 into it the pods drop again, 160 into it the arena sinks (13).
TEST_F(LastBossFight, TheBodyBurstsOpenAndShowsTheHeart) {
    const Turns t = turns_of(log());
    ASSERT_GT(t.burst, 0);
    EXPECT_EQ(at(t.burst).boss_phase, 3);
    EXPECT_EQ(at(t.burst - 1).boss_phase, 1);
    EXPECT_EQ(boss_state(t.burst), 14);
    EXPECT_EQ(boss_state(t.burst + 129), 14);
    EXPECT_EQ(boss_state(t.burst + 130), 15);
    const int heart_out = t.burst + 130;
    EXPECT_EQ(at(heart_out + 99).count(k_pod), 0);
    EXPECT_EQ(at(heart_out + 100).count(k_pod), 2);
    EXPECT_GE(at(heart_out + 100).boss_phase, 4);
    EXPECT_EQ(first_update(log().progress_steps, 13), heart_out + 160);
}

// Shots on the heart past its column limit (65 on easy alone) give the arena's column way, and it
// is written so in every update after.
TEST_F(LastBossFight, TheColumnGivesWayAndStaysSo) {
    const Turns t = turns_of(log());
    int given_way = -1;
    for (const auto& [u, s] : log().by_update)
        if (s.column_state == 3 && given_way < 0) given_way = u;
    ASSERT_GT(given_way, t.burst + 130 + 250) << "hits before the heart's 250th update do not count";
    for (const auto& [u, s] : log().by_update) {
        if (u >= given_way) {
            EXPECT_EQ(s.column_state, 3) << u;
        }
    }
    EXPECT_LT(given_way, t.heart_gone);
}

// The heart gives way (16): the pods are called back and finished, the arena rises on the counter's
// 26 (16) and settles (17, the counter at 24); the pods return; 160 updates later the boss waits in
// state 17 for its eyes.
TEST_F(LastBossFight, TheHeartGivesWayAndTheBossWaitsInState17) {
    const Turns t = turns_of(log());
    ASSERT_GT(t.heart_gone, t.burst);
    EXPECT_EQ(boss_state(t.heart_gone - 1), 15);
    EXPECT_EQ(boss_state(t.heart_gone), 16);
    EXPECT_EQ(at(t.heart_gone).left_back, 0);
    EXPECT_EQ(at(t.heart_gone).right_back, 0);
    const int rises = first_update(log().progress_steps, 16);
    ASSERT_GT(rises, t.heart_gone);
    EXPECT_EQ(at(rises).counter, 26);
    const int settles = first_update(log().progress_steps, 17);
    ASSERT_GT(settles, rises);
    EXPECT_EQ(at(settles).counter, 24);
    const Seen& after = at(t.heart_gone + 159);
    EXPECT_EQ(after.left_back, 1);
    EXPECT_EQ(after.right_back, 2);
    EXPECT_EQ(after.count(k_pod), 0);
    EXPECT_EQ(boss_state(t.heart_gone + 159), 16);
    EXPECT_EQ(boss_state(t.heart_gone + 160), 17);
    EXPECT_EQ(at(t.heart_gone + 159).step, at(t.heart_gone).step);
    EXPECT_GE(at(t.heart_gone + 160).step, 4) << "the eyes' start";
    EXPECT_EQ(boss_state(k_updates), 17);
}

}  // namespace test_last_boss_fight_run
}  // namespace zv
