// A keys-only playthrough from a saved slot, run by the built zentrovar_headless in the current
// folder (a PackWorkdir holding the slot as data/save_1.dat): the state line of every update handed
// over in order, the actor lists after chosen updates, and the check that the input holds keys alone.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::test {

inline std::string playthrough_command(const std::string& input, const std::string& options) {
    return std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --input '" + input + "' " + options;
}

// Plays `updates` updates of `input` and hands the state after each update (from update `from` on,
// when given) to `visit`, in order; returns the number of state lines.
// With `actor_lists`, the same run also lists every actor after each of `actors_after` into it.
// `more_options` asks the same run for other lines (as --units), which go to `more_lines`.
inline int for_each_state(const std::string& input, int updates, const std::function<void(const JsonValue&)>& visit,
                          int from = 0, const std::vector<int>& actors_after = {},
                          std::map<int, std::vector<JsonValue>>* actor_lists = nullptr,
                          const std::string& more_options = "", std::vector<JsonValue>* more_lines = nullptr) {
    std::string options = "--updates " + std::to_string(updates) + " --state-every 1";
    if (from > 0) options += " --state-from " + std::to_string(from);
    for (int u : actors_after) options += " --actors " + std::to_string(u);
    if (!more_options.empty()) options += " " + more_options;
    const int status = zv::test::run_tool(playthrough_command(input, options + " > out.txt 2> err.txt").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
    std::istringstream out(read_text("out.txt"));
    int lines = 0;
    for (std::string line; std::getline(out, line);) {
        JsonValue value = JsonReader::parse(line);
        if (line.rfind("{\"actors_after_update\":", 0) == 0) {
            if (actor_lists != nullptr)
                (*actor_lists)[static_cast<int>(value.at("actors_after_update").as_int())] = value.at("actors").items;
            continue;
        }
        if (line.rfind("{\"update\":", 0) != 0) {
            EXPECT_NE(more_lines, nullptr) << "a line that is not a state: " << line.substr(0, 80);
            if (more_lines != nullptr) more_lines->push_back(std::move(value));
            continue;
        }
        visit(value);
        ++lines;
    }
    return lines;
}

// What every playthrough notes of its run as a whole.
struct RunFrame {
    int lines = 0;
    int first_area = 0, first_players_in_play = 0, first_player_count = 0;
    int game_over_update = -1;
    int left_area_update = -1;  // a line of play in another area after the run's area began
    int entry_lives = -1, lives_left = -1;
};

constexpr int k_level_game_state = 11, k_game_over_game_state = 17;

// Plays `updates` updates of `input`, notes the run's frame in `frame`, and hands every line of play
// in `area` (a level running, no status panel open) to `visit` with its update and player 1 (null
// while the player list is empty). With `from`, only the updates from `from` on are looked at.
inline void for_each_play_state(const std::string& input, int updates, int area, RunFrame& frame,
                                const std::function<void(const JsonValue&, int, const JsonValue*)>& visit, int from = 0,
                                const std::vector<int>& actors_after = {},
                                std::map<int, std::vector<JsonValue>>* actor_lists = nullptr,
                                const std::string& more_options = "", std::vector<JsonValue>* more_lines = nullptr) {
    frame.lines = for_each_state(input, updates, [&](const JsonValue& state) {
        const int update = static_cast<int>(state.at("update").as_int());
        const long long game_state = state.at("game_state").as_int();
        if (game_state == k_game_over_game_state && frame.game_over_update < 0) frame.game_over_update = update;
        if (game_state != k_level_game_state || state.at("screens").at("status_panel").as_int() != 0) return;
        const int now = static_cast<int>(state.at("area").as_int());
        if (frame.first_area == 0) {
            frame.first_area = now;
            frame.first_players_in_play = static_cast<int>(state.at("players_in_play").as_int());
        }
        if (now != area) {
            if (frame.left_area_update < 0) frame.left_area_update = update;
            return;
        }
        const std::vector<JsonValue>& players = state.at("players").items;
        const JsonValue* p1 = players.empty() ? nullptr : &players[0];
        if (p1 != nullptr) {
            if (frame.first_player_count == 0) frame.first_player_count = static_cast<int>(players.size());
            const int lives = static_cast<int>(p1->at("lives").as_int());
            if (frame.entry_lives < 0) frame.entry_lives = lives;
            frame.lives_left = lives;
        }
        visit(state, update, p1);
    }, from, actors_after, actor_lists, more_options, more_lines);
}

// Every actor (kind, x, y, state, frame, timer, damage) after each of `updates`, from one more run of
// the same input (the game is deterministic).
inline std::map<int, std::vector<JsonValue>> actors_after(const std::string& input, const std::vector<int>& updates) {
    // Runs of consecutive updates go as one range each, so that a long stretch stays a short line.
    std::vector<int> sorted = updates;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::string options;
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1) ++j;
        options += " --actors " + std::to_string(sorted[i]);
        if (j > i) options += "-" + std::to_string(sorted[j]);
        i = j + 1;
    }
    const int last = sorted.empty() ? 0 : sorted.back();
    const int status = zv::test::run_tool(
        playthrough_command(input, "--updates " + std::to_string(last) + options + " > actors.txt 2> err.txt").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
    std::map<int, std::vector<JsonValue>> lists;
    std::istringstream out(read_text("actors.txt"));
    for (std::string line; std::getline(out, line);) {
        const JsonValue list = JsonReader::parse(line);
        lists[static_cast<int>(list.at("actors_after_update").as_int())] = list.at("actors").items;
    }
    return lists;
}

// Every line of the input (comments aside) is a key, or a set of one of the module variables
// `set_names` names, each of which is set; nothing is placed or moved.
inline void expect_keys_and_sets(const std::string& input, const std::set<std::string>& set_names = {}) {
    std::istringstream in(read_text(input));
    std::set<std::string> set;
    int keys = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        int update = 0;
        std::string what, name;
        if (!(words >> update)) continue;
        words >> what;
        if (what == "set" && words >> name && set_names.count(name) != 0) {
            set.insert(name);
            continue;
        }
        EXPECT_EQ(what, "key") << line;
        ++keys;
    }
    EXPECT_GT(keys, 0);
    EXPECT_EQ(set, set_names);
}

// Nothing in the input places, moves or sets anything: every line (comments aside) is a key.
inline void expect_keys_only(const std::string& input) { expect_keys_and_sets(input); }

// Every line of an area-7 input from the lift on is a key, or an invincibility power-up dropped on
// player 1 where he stands on the lift's floor (which becomes the final arena's).
inline void expect_keys_and_invincibility(const std::string& input) {
    constexpr int k_invincibility = 6;
    std::istringstream in(read_text(input));
    int keys = 0, powerups = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        int update = 0, x = 0, y = 0, kind = 0;
        std::string what;
        if (!(words >> update)) continue;
        words >> what;
        if (what == "key") {
            ++keys;
            continue;
        }
        EXPECT_EQ(what, "powerup") << line;
        if (words >> x >> y >> kind) {
            EXPECT_EQ(kind, k_invincibility) << line;
            EXPECT_TRUE(x >= 8382 && x <= 8593 && y < 1620) << "over the lift's floor: " << line;
        }
        ++powerups;
    }
    EXPECT_GT(keys, 0);
    EXPECT_GT(powerups, 0);
}

// A suite of tests over one playthrough: in a private folder holding the content pack and the slot
// as data/save_1.dat, `Suite::play()` runs the input once for every test and returns its log, and
// a second run of the same input (from a fresh copy of the slot) lists the actors after the updates
// `Suite::looked_at(log)` names (those not above 0 are left out). `Suite` gives `slot()` and
// `input()` (the paths), `play()` and `looked_at()`.
template <class Suite, class Log>
class SlotPlaythrough : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        workdir = std::make_unique<PackWorkdir>();
        if (!workdir->has_pack()) return;
        std::filesystem::copy_file(Suite::slot(), "data/save_1.dat");
        run = Suite::play();
        std::vector<int> updates;
        for (int u : Suite::looked_at(run))
            if (u > 0) updates.push_back(u);
        if (updates.empty()) return;
        std::filesystem::copy_file(Suite::slot(), "data/save_1.dat", std::filesystem::copy_options::overwrite_existing);
        actors = actors_after(Suite::input(), updates);
    }
    static void TearDownTestSuite() {
        actors.clear();
        workdir.reset();
    }
    void SetUp() override { ASSERT_TRUE(workdir->has_pack()) << "build the content pack first"; }

    // The actors of `kind` after `update` (one of those looked at).
    static std::vector<const JsonValue*> of_kind(int update, int kind) {
        std::vector<const JsonValue*> found;
        for (const JsonValue& a : actors.at(update))
            if (a.at("kind").as_int() == kind) found.push_back(&a);
        return found;
    }

    static inline std::unique_ptr<PackWorkdir> workdir;
    static inline Log run;
    static inline std::map<int, std::vector<JsonValue>> actors;
};

}  // namespace zv::test
