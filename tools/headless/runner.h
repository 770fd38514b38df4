// The headless runner: the real game (module variables, application object, create, the update
// and render passes, the host loop) in a hidden window on the manual clock, driven by a script.
// Each update is one host pass with the clock moved on to the moment it is due, so nothing waits;
// with realtime pacing the passes follow the wall clock instead.
//
// Shared by zentrovar_headless and the replay benchmark. One run per process gives a clean world:
// init_globals resets the module variables, but the shell's own counters start at zero only once.
#pragma once

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "script.h"

namespace zv::headless {

struct Shot {
    int update = 0;    // the picture of the render that follows this update (0: the first render)
    std::string path;  // a PNG file
};

struct RunOptions {
    int updates = 0;             // updates to run
    int rate = 0;                // 50 or 60 as if the options file said so; 0 keeps the file's
    bool render = true;          // false skips the game's render pass (simulation only)
    double realtime = 0.0;       // 0: no waiting; F: paced on the wall clock at F times real speed
    bool realtime_boot = false;  // with realtime 0: paced at real speed until the title takes over,
                                 // as a player sees the boot, then at once
    Script script;
    std::set<int> state_updates;  // print the state after these updates
    int state_every = 0;          // and after every K-th update (0: never)
    int state_from = 0;           // ... from this update on
    std::vector<Shot> shots;
    std::set<int> draw_updates;   // print the draw record of the render after these updates
    std::set<int> actor_updates;  // print every actor after these updates
    std::set<int> unit_updates;   // print every area-6 grid unit after these updates
    std::set<int> grid_updates;   // print the area-6 walls (walk_grid) after these updates
    std::set<int> packet_updates; // print the online packets (out and in) after these updates
    bool detail = false;          // state lines also list every actor, shot and particle field by field
    std::vector<std::string> state_keys;  // the state line's keys to print (empty: all); "update" always
    std::string input_name;       // the script file's name as given (named in the host-fill file)
    std::string host_fill_file;   // watch the host's packet fill and merge it into this file (host_fill.h)
    std::FILE* state_out = stdout;
    bool measure = false;  // time every update and render (the render waits for the GPU then)
    // Called after every update, before its state line (tests look at the game there).
    std::function<void(int update)> after_update;
    // Called before every update, after the script's input for it: a key pressed here is a press
    // the update sees (one pressed in after_update is cleared with the update's hits before it).
    std::function<void(int update)> before_update;
};

struct RunMeasures {
    std::vector<double> update_ms;  // the game's update operation, one per update
    std::vector<double> update_cpu_ms;  // the main thread's CPU time in it (waits and other processes' turns left out)
    std::vector<double> update_end_seconds;  // when each update ended, from the first host pass
    std::vector<double> render_ms;  // the game's render operation and the drawing it queued
    std::vector<double> render_game_ms;  // CPU time of the game's render operation less its GL submissions
    std::vector<int> render_after;       // the update each render followed (0: before the first)
    std::vector<long long> render_draw_calls;  // GL draw calls of each render
    long long draw_calls = 0;       // GL draw calls of those renders
    double loop_seconds = 0.0;      // wall time from the first host pass to the end of the last update
    int title_update = 0;           // the update on which the title took over; 0 if it did not
};

// The working folder's data/content.pak, built when it is missing (with the pack builder linked
// into the runner). False, with a message on stderr, when it cannot be made.
bool ensure_content_pack();

// Runs the game in a window of its own (a host already open is shut first), which stays open,
// its game closed, until the process ends. 0 when every update ran and every picture was written; 1, with a message on
// stderr, when the window cannot be opened, the pack cannot be made or a picture cannot be
// written. A fatal error inside the game ends the process the game's way.
int run_headless(const RunOptions& options, RunMeasures* measures = nullptr);

}  // namespace zv::headless
