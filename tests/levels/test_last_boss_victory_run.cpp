// The last fight to the end of the game, on easy with one player, played by the built
// zentrovar_headless from the checkpoint slot the approach saves
// (tests/levels/data/area7_checkpoint_easy_1p_save_1.dat). tests/levels/last_boss_victory.input goes
// on from tests/levels/last_boss_columns.input's boss in state 17: the eyes, the collapse and the
// boss's death, the final form with its swarmers as the floor rises into the roof, the victory and
// the escape ship, whose request starts the ending; the ending's scenes play into the game-end
// screen, which records "easy", empties the slot and writes the options. Keys, and invincibility
// power-ups dropped on player 1, only; no ending line. Played once for all the checks; the state
// lines are read from the boss's state 17 on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "levels/playthrough_run.h"
#include "support/json_reader.h"

namespace zv {
namespace test_last_boss_victory_run {

using test::JsonValue;

const std::string k_levels_dir = ZV_SCRIPTS_DIR "/../levels";
const std::string k_checkpoint_slot = k_levels_dir + "/data/area7_checkpoint_easy_1p_save_1.dat";
const std::string k_input = k_levels_dir + "/last_boss_victory.input";

constexpr int k_area = 7;
constexpr int k_from = 22400;     // the boss waits in state 17 for its eyes
constexpr int k_updates = 37800;  // the game-end screen has recorded the run
constexpr int k_ending_game_state = 16;

// What is looked at of each state line (all of them, not only the area's: the ending is not a level).
struct Seen {
    int game_state = 0, progress = 0, step = 0, defeat_step = 0, ending_request = 0, escape = 0;
    int left_eye = 0, right_eye = 0, defeated = 0, boss_7 = 0, boss_8 = 0, swarmers = 0;
    int ending_screen = 0, end_screen = 0;
    std::string best, scene;
};

struct RunLog {
    std::map<int, Seen> by_update;
    std::vector<std::pair<int, int>> progress_steps, step_steps;
    std::vector<std::pair<int, std::string>> scenes;
    std::string slot_after;  // data/save_1.dat as the run left it
    bool options_written = false;
    int max_swarmers = 0;
};

template <class T>
void note_change(std::vector<std::pair<int, T>>& steps, int update, const T& value) {
    if (steps.empty() || steps.back().second != value) steps.push_back({update, value});
}

RunLog play() {
    RunLog log;
    test::for_each_state(k_input, k_updates, [&](const JsonValue& state) {
        Seen s;
        const auto i = [&](const char* key) { return static_cast<int>(state.at(key).as_int()); };
        const int update = i("update");
        s.game_state = i("game_state");
        s.progress = i("area_progress");
        s.step = i("last_boss_step");
        s.defeat_step = i("boss_defeat_step");
        s.ending_request = i("ending_request");
        s.escape = i("escape_phase");
        s.left_eye = i("left_eye_destroyed");
        s.right_eye = i("right_eye_destroyed");
        s.defeated = i("last_boss_defeated");
        s.boss_7 = i("ach_boss_7_killed");
        s.boss_8 = i("ach_boss_8_killed");
        s.swarmers = i("swarmer_count");
        s.ending_screen = static_cast<int>(state.at("screens").at("ending").as_int());
        s.end_screen = static_cast<int>(state.at("screens").at("game_over").as_int());
        s.best = state.at("best_difficulty").as_string();
        const JsonValue& scene = state.at("ending_scene");
        s.scene = scene.is_null() ? "" : scene.as_string();
        log.max_swarmers = std::max(log.max_swarmers, s.swarmers);
        if (s.game_state != k_ending_game_state) note_change(log.progress_steps, update, s.progress);
        note_change(log.step_steps, update, s.step);
        note_change(log.scenes, update, s.scene);
        log.by_update[update] = std::move(s);
    }, k_from);
    std::ifstream slot("data/save_1.dat", std::ios::binary);
    log.slot_after.assign(std::istreambuf_iterator<char>(slot), std::istreambuf_iterator<char>());
    log.options_written = std::filesystem::exists("data/options.dat");
    return log;
}

int first_update(const RunLog& log, bool (*when)(const Seen&)) {
    for (const auto& [u, s] : log.by_update)
        if (when(s)) return u;
    return -1;
}

class LastBossVictory : public test::SlotPlaythrough<LastBossVictory, RunLog> {
public:
    static const std::string& slot() { return k_checkpoint_slot; }
    static const std::string& input() { return k_input; }
    static RunLog play() { return test_last_boss_victory_run::play(); }
    static std::vector<int> looked_at(const RunLog&) { return {}; }

protected:
    static const RunLog& log() { return run; }
    static const Seen& at(int update) { return log().by_update.at(update); }
};

TEST_F(LastBossVictory, TheInputHoldsKeysAndInvincibilityOnly) { test::expect_keys_and_invincibility(k_input); }

// The mouth opens and the geysers rise (steps 6 to 8), the eyes drop in (9) and fight (11), the
// first eye down gives 13, the second 15 (the collapse); the boss dies once both are gone, and
// says so in every update after.
TEST_F(LastBossVictory, TheEyesFallAndTheBossDies) {
    std::vector<int> steps;
    for (const auto& [u, v] : log().step_steps) steps.push_back(v);
    EXPECT_EQ(steps, (std::vector<int>{5, 6, 7, 8, 9, 11, 13, 15}));
    const int second_eye = first_update(log(), [](const Seen& s) { return s.left_eye == 1 && s.right_eye == 1; });
    const int dead = first_update(log(), [](const Seen& s) { return s.defeated == 1; });
    ASSERT_GT(second_eye, 0);
    ASSERT_GT(dead, second_eye);
    EXPECT_EQ(at(second_eye).step, 15);
    EXPECT_EQ(at(dead).boss_7, 1);
    EXPECT_EQ(at(dead - 1).boss_7, 0);
    for (const auto& [u, s] : log().by_update) {
        if (u >= dead && s.game_state != k_ending_game_state && s.end_screen == 0) {
            EXPECT_EQ(s.defeated, 1) << u;
        }
    }
}

// The final form lands (20), the floor reaches the roof (22, 23) and the form's six parts launch
// swarmers, never more than the cap; once its parts are gone it explodes (24), the swarmers go, the
// players walk to their places and its achievement is earned.
TEST_F(LastBossVictory, TheFinalFormFallsWithItsSwarmers) {
    std::vector<int> steps;
    for (const auto& [u, v] : log().progress_steps) steps.push_back(v);
    EXPECT_EQ(steps, (std::vector<int>{17, 20, 22, 23, 24}));
    EXPECT_GT(log().max_swarmers, 0);
    EXPECT_LE(log().max_swarmers, 16);
    const int exploded = first_update(log(), [](const Seen& s) { return s.progress == 24; });
    const int walk = first_update(log(), [](const Seen& s) { return s.defeat_step == 19; });
    const int earned = first_update(log(), [](const Seen& s) { return s.boss_8 == 1; });
    ASSERT_GT(exploded, 0);
    EXPECT_EQ(at(exploded + 1).swarmers, 0);
    EXPECT_GT(walk, exploded);
    EXPECT_GT(earned, walk);
}

// The escape ship lands (1), rests (2) and asks for the ending (1), which starts at once (2).
TEST_F(LastBossVictory, TheShipLandsRestsAndAsksForTheEnding) {
    const int landed = first_update(log(), [](const Seen& s) { return s.escape == 1; });
    const int rests = first_update(log(), [](const Seen& s) { return s.escape == 2; });
    const int asks = first_update(log(), [](const Seen& s) { return s.ending_request == 1; });
    ASSERT_TRUE(landed > 0 && rests > landed && asks > rests);
    EXPECT_EQ(at(asks + 1).ending_request, 2);
    EXPECT_EQ(at(asks + 1).game_state, k_ending_game_state);
    EXPECT_EQ(at(asks + 1).ending_screen, 1);
}

// The ending's scenes in their order, then the game-end screen, which records "easy" over "none",
// leaves the slot empty (the short record: easy's code, no game) and writes the options.
TEST_F(LastBossVictory, TheEndingPlaysIntoTheGameEndScreen) {
    std::vector<std::string> scenes;
    for (const auto& [u, v] : log().scenes) scenes.push_back(v);
    EXPECT_EQ(scenes, (std::vector<std::string>{"", "begin", "tower", "sunset", "planet", ""}));
    const int end_screen = first_update(log(), [](const Seen& s) { return s.end_screen == 1; });
    const int recorded = first_update(log(), [](const Seen& s) { return s.best == "easy"; });
    ASSERT_GT(end_screen, 0);
    EXPECT_EQ(at(end_screen).ending_screen, 0);
    EXPECT_EQ(at(end_screen - 1).best, "none");
    EXPECT_GE(recorded, end_screen);
    EXPECT_EQ(at(k_updates).best, "easy");
    EXPECT_EQ(log().slot_after, std::string("\x01\0\0\0\0\0\0\0", 8));
    EXPECT_TRUE(log().options_written);
}

}  // namespace test_last_boss_victory_run
}  // namespace zv
