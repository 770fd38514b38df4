// Area 7 on easy from its start to the lift, played by the built zentrovar_headless. Two runs, each
// played once for all the checks of its suite:
// - tests/levels/area7_approach.input, keys only, from tests/levels/data/area7_easy_1p_save_1.dat
//   (the slot the area-6 boss fight saves): player 1 runs east along the upper part past the eye
//   walls, the acid spitters, the vomiters, the small and fat mutants and the first drop machine,
//   goes down the tower's ramps, wades the flooded bottom east past the second machine and the eye
//   wall at x 7092, takes the checkpoint at x 8070 (the game saves the slot kept as
//   tests/levels/data/area7_checkpoint_easy_1p_save_1.dat) and stops in the arena over the lift;
// - the title's keys alone from that checkpoint slot: the area starts again at the checkpoint.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/slot_fixture.h"
#include "levels/playthrough_run.h"
#include "support/json_reader.h"

namespace zv {
namespace test_area7_approach_run {

using test::JsonValue;

const std::string k_levels_dir = ZV_SCRIPTS_DIR "/../levels";
const std::string k_start_slot = k_levels_dir + "/data/area7_easy_1p_save_1.dat";
const std::string k_checkpoint_slot = k_levels_dir + "/data/area7_checkpoint_easy_1p_save_1.dat";
const std::string k_approach_input = k_levels_dir + "/area7_approach.input";
const std::string k_title_input = k_levels_dir + "/area7_restart.input";

constexpr int k_area = 7;
constexpr int k_lift_step = 6;
constexpr size_t k_restart_stage_word = 4;
constexpr size_t k_game_words[] = {1, 2, 3, 6, 7};  // slot used, difficulty, area, player count, players in play

// The world after one update.
struct Seen {
    int progress = 0, checkpoint = 0, section_step = 0, level_frame = 0;
    int release = 0, machines_destroyed = 0;
    double camera_x = 0, camera_y = 0, fade = 0;
    std::map<int, long long> kinds, in_view;
    bool has_p1 = false;
    double x = 0, y = 0;
    int lives = 0, state = 0;
};

struct RunLog : test::RunFrame {
    std::map<int, Seen> by_update;  // every line of play in area 7
    std::vector<int> steps;         // area_progress in the order its values came
    std::vector<int> sections;      // area_section_step likewise
    std::map<int, int> step_update, section_update;  // the update each began
    std::set<int> kinds_in_view;    // every kind seen in view
    std::vector<int32_t> saved;     // the slot when the run ended
};

RunLog play(const std::string& input, int updates) {
    RunLog log;
    test::for_each_play_state(input, updates, k_area, log, [&](const JsonValue& state, int update, const JsonValue* p1) {
        Seen s;
        const auto i = [&](const char* key) { return static_cast<int>(state.at(key).as_int()); };
        s.progress = i("area_progress");
        s.checkpoint = i("area7_checkpoint");
        s.section_step = i("area_section_step");
        s.level_frame = i("level_frame");
        s.release = i("drop_machine_release");
        s.machines_destroyed = i("drop_machines_destroyed");
        s.camera_x = state.at("camera_x").as_number();
        s.camera_y = state.at("camera_y").as_number();
        s.fade = state.at("channel22_fade").as_number();
        const JsonValue& kinds = state.at("actors_by_kind");
        for (const std::string& kind : kinds.keys()) s.kinds[std::stoi(kind)] = test::count_in(kinds, kind);
        const JsonValue& in_view = state.at("kinds_in_view");
        for (const std::string& kind : in_view.keys()) {
            s.in_view[std::stoi(kind)] = test::count_in(in_view, kind);
            log.kinds_in_view.insert(std::stoi(kind));
        }
        if (p1 != nullptr) {
            s.has_p1 = true;
            s.x = p1->at("x").as_number();
            s.y = p1->at("y").as_number();
            s.lives = static_cast<int>(p1->at("lives").as_int());
            s.state = static_cast<int>(p1->at("state").as_int());
        }
        if (log.steps.empty() || log.steps.back() != s.progress) {
            log.steps.push_back(s.progress);
            log.step_update.emplace(s.progress, update);
        }
        if (log.sections.empty() || log.sections.back() != s.section_step) {
            log.sections.push_back(s.section_step);
            log.section_update.emplace(s.section_step, update);
        }
        log.by_update[update] = std::move(s);
    });
    log.saved = test::slot_words("data/save_1.dat");
    return log;
}

constexpr int k_approach_updates = 12300;

class Area7Approach : public test::SlotPlaythrough<Area7Approach, RunLog> {
public:
    static const std::string& slot() { return k_start_slot; }
    static const std::string& input() { return k_approach_input; }
    static RunLog play() { return test_area7_approach_run::play(k_approach_input, k_approach_updates); }
    static std::vector<int> looked_at(const RunLog&) { return {}; }

protected:
    static const Seen& at(int update) {
        const auto found = run.by_update.find(update);
        if (found == run.by_update.end()) {
            ADD_FAILURE() << "no line of play at update " << update;
            static const Seen none;
            return none;
        }
        return found->second;
    }
    static int update_of_step(int step) {
        const auto found = run.step_update.find(step);
        return found == run.step_update.end() ? -1 : found->second;
    }
};

TEST_F(Area7Approach, TheInputHoldsKeysOnly) { test::expect_keys_only(k_approach_input); }

TEST_F(Area7Approach, PlaysFromTheStartToTheLiftWithoutAGameOver) {
    EXPECT_EQ(run.first_area, k_area);
    EXPECT_EQ(run.game_over_update, -1);
    EXPECT_EQ(run.steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_GT(run.lives_left, 0);
}

// Each step begins where the view's rule says: the tower's top (one player: past x 5340), its
// first ramp (5469, where the view then stays), the bottom (1401), the players' follow (a player
// 150 px ahead of the view), the arena (past 8263) and the lift (8328).
TEST_F(Area7Approach, EachStepBeginsAtItsView) {
    const struct {
        int step;
        bool (*begins)(const Seen&);
    } rules[] = {
        {1, [](const Seen& s) { return s.camera_x > 5340; }},
        {2, [](const Seen& s) { return s.camera_x == 5469; }},
        {3, [](const Seen& s) { return s.camera_y == 1401; }},
        {4, [](const Seen& s) { return s.camera_y == 1401 && s.x - 150 >= s.camera_x - 2; }},
        {5, [](const Seen& s) { return s.camera_x > 8263; }},
        {6, [](const Seen& s) { return s.camera_x == 8328; }},
    };
    for (const auto& rule : rules) {
        SCOPED_TRACE("step " + std::to_string(rule.step));
        const int u = update_of_step(rule.step);
        ASSERT_GT(u, 0);
        EXPECT_TRUE(rule.begins(at(u))) << "view (" << at(u).camera_x << ", " << at(u).camera_y << ")";
        EXPECT_EQ(at(u - 1).progress, rule.step - 1);
    }
}

// The geometry sections come once each, in order, as the view passes their bounds.
TEST_F(Area7Approach, BuildsEachSectionOnceAsTheViewPassesIt) {
    EXPECT_EQ(run.sections, (std::vector<int>{0, 1, 2, 3, 4}));
    const struct {
        int step;
        bool (*passed)(const Seen&);
    } bounds[] = {
        {1, [](const Seen& s) { return s.camera_x > 2000; }},
        {2, [](const Seen& s) { return s.camera_x > 5050; }},
        {3, [](const Seen& s) { return s.camera_y > 490; }},
        {4, [](const Seen& s) { return s.camera_y > 1300; }},
    };
    for (const auto& bound : bounds) {
        SCOPED_TRACE("section " + std::to_string(bound.step));
        const auto found = run.section_update.find(bound.step);
        ASSERT_NE(found, run.section_update.end());
        EXPECT_FALSE(bound.passed(at(found->second - 2))) << "not before the view passed";
        EXPECT_TRUE(bound.passed(at(found->second - 1))) << "the update after it did";
    }
}

// The checkpoint is taken once, past x 8070 in step 4, and the game saves the same game at its
// checkpoint: the slot kept as tests/levels/data/area7_checkpoint_easy_1p_save_1.dat.
TEST_F(Area7Approach, TakesTheCheckpointOnceAndSavesTheSlot) {
    int taken = -1, dropped = -1;
    for (const auto& [u, s] : run.by_update) {
        if (s.checkpoint == 1 && taken < 0) taken = u;
        if (taken > 0 && s.checkpoint != 1 && dropped < 0) dropped = u;
    }
    ASSERT_GT(taken, 0);
    EXPECT_EQ(dropped, -1);
    EXPECT_GT(at(taken).camera_x, 8070);
    EXPECT_LE(at(taken - 1).camera_x, 8070);
    EXPECT_EQ(at(taken).progress, 4);
    const std::vector<int32_t> start = test::slot_words(k_start_slot);
    ASSERT_EQ(run.saved.size(), start.size());
    EXPECT_EQ(start[k_restart_stage_word], 0);
    EXPECT_EQ(run.saved[k_restart_stage_word], 1);
    for (size_t w : k_game_words) {
        EXPECT_EQ(run.saved[w], start[w]) << "word " << w;
    }
    EXPECT_EQ(run.saved, test::slot_words(k_checkpoint_slot));
}

// On the way he meets the area's capsules, mutants, vomiters, spitters, machines, eye walls and
// the creatures of the tower and the bottom: the slope crawlers on the ramps, a nest's worbs, the
// glass, the breathers and their spores.
TEST_F(Area7Approach, TheAreasCreaturesComeIntoView) {
    for (int kind : {2, 72, 74, 75, 76, 77, 79, 80, 81, 83, 84, 87, 88, 89, 90}) {
        EXPECT_EQ(run.kinds_in_view.count(kind), 1u) << "kind " << kind;
    }
}

// A soldier from each post reaches its machine's intake (the release request), and the machine
// answers it once it is near the view (its x between the view's left - 33 and + 380): the request
// is cleared on the next update, and the machine of the bottom, the second, drops what it holds.
TEST_F(Area7Approach, SoldiersFromEachPostFeedTheMachineNearTheView) {
    const struct Stretch {
        const char* what;
        double x_from, x_to, camera_y;
        double machine_x;
        bool drops;
    } stretches[] = {
        {"the upper part's machine (post at x 4541)", 4300, 5100, 0, 5027, false},
        {"the bottom's machine (post at x 7259)", 6700, 7200, 1401, 7137, true},
    };
    for (const Stretch& stretch : stretches) {
        SCOPED_TRACE(stretch.what);
        int requests = 0, answered_near = 0, drops = 0;
        for (const auto& [u, s] : run.by_update) {
            if (s.camera_x < stretch.x_from || s.camera_x >= stretch.x_to || s.camera_y != stretch.camera_y) continue;
            const auto next = run.by_update.find(u + 1);
            if (s.release != 1 || next == run.by_update.end()) continue;
            ++requests;
            const Seen& after = next->second;
            const bool near = stretch.machine_x > after.camera_x - 33 && stretch.machine_x < after.camera_x + 380;
            if (after.release == 0) {
                EXPECT_TRUE(near) << "answered at view x " << after.camera_x;
            }
            if (after.release == 0 && near) {
                ++answered_near;
                const auto count = [](const Seen& x) { return x.kinds.count(78) != 0 ? x.kinds.at(78) : 0LL; };
                if (count(after) > count(s)) ++drops;
            }
        }
        EXPECT_GT(requests, 0);
        EXPECT_GT(answered_near, 0);
        if (stretch.drops) {
            EXPECT_GT(drops, 0);
        }
    }
}

// ---- Again from the checkpoint ----------------------------------------------------------------------

constexpr int k_restart_updates = 1600;

class Area7Restart : public test::SlotPlaythrough<Area7Restart, RunLog> {
public:
    static const std::string& slot() { return k_checkpoint_slot; }
    static const std::string& input() { return k_title_input; }
    static RunLog play() { return test_area7_approach_run::play(k_title_input, k_restart_updates); }
    static std::vector<int> looked_at(const RunLog&) { return {}; }
};

// The area starts again at the checkpoint: the view at (8070, 1401) in step 4, player 1 at
// (8220, 1515), and the bottom's boxes built on the sixth frame.
TEST_F(Area7Restart, StartsAtTheCheckpoint) {
    const Seen* first = nullptr;
    int sixth = -1;
    for (const auto& [u, s] : run.by_update) {
        if (first == nullptr && s.has_p1) first = &s;
        if (s.level_frame == 6 && sixth < 0) sixth = u;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->checkpoint, 1);
    EXPECT_EQ(first->progress, 4);
    EXPECT_EQ(first->camera_x, 8070);
    EXPECT_EQ(first->camera_y, 1401);
    EXPECT_EQ(first->x, 8220);
    EXPECT_EQ(first->y, 1515);
    ASSERT_GT(sixth, 0);
    EXPECT_EQ(run.by_update.at(sixth - 1).section_step, 5);
    EXPECT_EQ(run.by_update.at(sixth).section_step, 6);
}

}  // namespace test_area7_approach_run
}  // namespace zv
