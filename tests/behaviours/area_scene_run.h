// The run behind the area scenes played through zentrovar_headless: the one-player new
// game of tests/frontend/scripts/new_game_to_area_1.txt, led into the area and left without a
// player of the area's own, followed by a scene script of tests/behaviours/scripts/ whose updates
// count from k_scene_update (its update 1); and the run itself, its state lines and actor lists
// read back by update.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::test {

// In the new-game run the status panel for area 1 is open by then; setting the area makes the
// hand-over (update 2020) begin the scene's area instead, and with no lives left to player 1 the
// area builds its boxes, props and actors but enters no player of its own: the scene places him.
constexpr int k_scene_choose_area_update = 1500;
constexpr int k_scene_no_lives_update = 2000;
constexpr int k_scene_update = 2101;  // update 1 of the scene script

// The run's update of the scene script's update n.
constexpr int scene_update(int n) { return k_scene_update + n - 1; }

// The whole input of the run: the new game, the two settings and the scene `scene_file`.
inline std::string area_scene_input(int area, const std::string& scene_file) {
    return read_text(ZV_FRONTEND_SCRIPTS_DIR "/new_game_to_area_1.txt") + '\n' +
           std::to_string(k_scene_choose_area_update) + " set current_area " + std::to_string(area) + '\n' +
           std::to_string(k_scene_no_lives_update) + " set p1_lives 0\n" +
           shifted_script(read_text(std::string(ZV_BEHAVIOUR_SCRIPTS_DIR) + "/" + scene_file), k_scene_update);
}

// What a scene run prints: a full state (with --detail) after each of `states`, every actor after
// each of `actor_lists`; it runs `updates` updates (0: up to the last update named).
struct SceneRunOptions {
    int area = 0;
    std::string scene_file;
    int updates = 0;
    std::vector<int> states;
    std::vector<int> actor_lists;
    int rate = 0;  // updates a second (--rate 50 or 60); 0 leaves the tool's own
};

// The options of a run of `scene_file` in `area` for `updates` updates, printing nothing yet.
inline SceneRunOptions scene_options(int area, std::string scene_file, int updates = 0) {
    SceneRunOptions options;
    options.area = area;
    options.scene_file = std::move(scene_file);
    options.updates = updates;
    return options;
}

// The updates from `first` to `last`, both included.
inline std::vector<int> update_span(int first, int last) {
    std::vector<int> updates;
    for (int u = first; u <= last; ++u) updates.push_back(u);
    return updates;
}

// The tool's command line for `options`, reading `input` and writing out.txt and err.txt.
inline std::string scene_command(const SceneRunOptions& options, const std::string& input) {
    std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --detail";
    if (options.updates > 0) command += " --updates " + std::to_string(options.updates);
    if (options.rate > 0) command += " --rate " + std::to_string(options.rate);
    if (!options.states.empty()) {
        command += " --state ";
        for (size_t i = 0; i < options.states.size(); ++i)
            command += (i == 0 ? "" : ",") + std::to_string(options.states[i]);
    }
    for (int u : options.actor_lists) command += " --actors " + std::to_string(u);
    return command + " --input " + input + " > out.txt 2> err.txt";
}

// An output line that is an actor list ({"actors_after_update":U,"actors":[...]}).
inline bool is_actor_list(const JsonValue& line) {
    for (const std::string& key : line.keys())
        if (key == "actors_after_update") return true;
    return false;
}

// A scene run's output: the state lines and the actor lists, each by its update.
struct SceneRun {
    std::map<int, JsonValue> states_at;
    std::map<int, std::vector<JsonValue>> actors_at;
};

inline SceneRun read_scene_output(const std::string& output) {
    SceneRun run;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        JsonValue value = JsonReader::parse(line);
        if (is_actor_list(value)) {
            run.actors_at[static_cast<int>(value.at("actors_after_update").as_int())] = value.at("actors").items;
        } else {
            run.states_at[static_cast<int>(value.at("update").as_int())] = value;
        }
    }
    return run;
}

// Runs the tool on `input` with `options` in the working folder (a PackWorkdir holding the content
// pack) and reads its output into `run`; fails with the tool's error output when the tool does not
// end cleanly.
inline ::testing::AssertionResult run_scene(const SceneRunOptions& options, const std::string& input, SceneRun& run) {
    const int status = zv::test::run_tool(scene_command(options, input).c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "the scene run failed: " << read_text("err.txt");
    run = read_scene_output(read_text("out.txt"));
    return ::testing::AssertionSuccess();
}

// Plays the scene after the new game that leads into its area.
inline ::testing::AssertionResult play_area_scene(const SceneRunOptions& options, SceneRun& run) {
    std::ofstream("scene.txt") << area_scene_input(options.area, options.scene_file);
    return run_scene(options, "scene.txt", run);
}

// Plays the area scene once in a working folder of its own (holding the content pack) and keeps its
// full states after each of `states` in `states_at`.
inline ::testing::AssertionResult area_scene_states(int area, const std::string& scene_file, std::vector<int> states,
                                                    std::map<int, JsonValue>& states_at) {
    PackWorkdir workdir;
    if (!workdir.has_pack()) return ::testing::AssertionFailure() << "build the content pack first";
    SceneRunOptions options = scene_options(area, scene_file, states.empty() ? 0 : states.back());
    options.states = std::move(states);
    SceneRun run;
    const ::testing::AssertionResult played = play_area_scene(options, run);
    states_at = std::move(run.states_at);
    return played;
}

// Plays the scene script as it stands, from the boot: in the title's world, its updates the run's.
inline ::testing::AssertionResult play_title_scene(const SceneRunOptions& options, SceneRun& run) {
    return run_scene(options, "'" + std::string(ZV_BEHAVIOUR_SCRIPTS_DIR) + "/" + options.scene_file + "'", run);
}

// The records of a list (an actor list, or a state line's actors or enemy shots) whose kind is
// `kind`, in list order.
inline std::vector<const JsonValue*> of_kind(const std::vector<JsonValue>& records, int kind) {
    std::vector<const JsonValue*> found;
    for (const JsonValue& r : records)
        if (r.at("kind").as_int() == kind) found.push_back(&r);
    return found;
}

// The actors of `kind` and the enemy shots of `type` in a state line's detail.
inline std::vector<const JsonValue*> detail_actors(const JsonValue& state, int kind) {
    return of_kind(state.at("detail").at("actors").items, kind);
}
inline std::vector<const JsonValue*> detail_shots(const JsonValue& state, int type) {
    return of_kind(state.at("detail").at("enemy_shots").items, type);
}

// A fixture whose tests each play the scene (play_scene) in a working folder of their own, with a
// full state after every update from the one before the scene's update 1 to update `last`. The
// tests of a process share one run of the scene and one reading of its state lines.
class EveryUpdateScene : public ::testing::Test {
protected:
    EveryUpdateScene(int area, std::string scene_file, int last)
        : at(states_read[std::to_string(area) + ' ' + scene_file + ' ' + std::to_string(last)]),
          area_(area), scene_file_(std::move(scene_file)), last_(last) {}

    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }

    void play_scene() {
        if (at.empty()) {
            SceneRunOptions options = scene_options(area_, scene_file_);
            options.states = update_span(k_scene_update - 1, last_);
            SceneRun run;
            ASSERT_TRUE(play_area_scene(options, run));
            at = std::move(run.states_at);
        }
        ASSERT_EQ(at.size(), static_cast<size_t>(last_ - k_scene_update + 2));
    }

    std::vector<const JsonValue*> actors(int update, int kind) const { return detail_actors(at.at(update), kind); }
    std::vector<const JsonValue*> shots(int update, int type) const { return detail_shots(at.at(update), type); }

    PackWorkdir workdir;
    std::map<int, JsonValue>& at;  // the scene's states, read once in this process

private:
    // The states of each scene read in this process, by area, scene file and last update (map
    // entries stay where they are, so each fixture holds on to its own).
    static inline std::map<std::string, std::map<int, JsonValue>> states_read;

    int area_;
    std::string scene_file_;
    int last_;
};

}  // namespace zv::test
