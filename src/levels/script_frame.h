// What every area script shares: the entry test and frame counter, the two online role tests,
// bringing a player in with the carry-over values, starting the area's music and laying the
// steering markers.
//
// A script reads as a timeline: rows of {frame, who, action} walked by run_script_timeline, where
// "who" is one of the role tests below (or every_machine). Its per-frame rules (camera, holds,
// clean-up) stay plain code in the script's own file.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>

#include "platform/audio.h"

namespace zv {

// The entry of every script's frame: false (and nothing counted) unless `current_area` is `area`
// and no status panel, game-over screen, title or ending object exists; otherwise adds 1 to
// `level_frame` and returns true. Frame N of an area is the update in which `level_frame` has just
// become N.
bool enter_area_script_frame(int area);

// Role tests of the scripts' steps in online play.
// Local or host: offline, or this machine is the host.
bool local_or_host();
// Local or running host: offline, or Steam runs and this machine is the host.
bool local_or_running_host();
// Every machine, the online client included.
bool every_machine();

// One timed step of a script: on `frame`, when `who` passes, run `action`.
struct ScriptEvent {
    int frame;
    bool (*who)();
    void (*action)();
};
// Runs every row whose frame is the current `level_frame` and whose role test passes, in row order.
void run_script_timeline(std::span<const ScriptEvent> timeline);

// Brings a player in through spawn_player at (x, y) with no vertical speed, not shielded, carrying
// that player's lives, weapon and upgrade flag (index 0 player 1, 1 player 2).
void enter_player(int player_index, int x, int y);

// Starts an area's track: the music level goes to full and the track loops on the music channel.
void start_area_music(const std::shared_ptr<c_Sound>& track);

// A steering marker: an invisible enemy shot of type 400 whose code makes the walking enemies
// touching it jump or turn.
struct MarkerRow {
    int x, y, code;
};
void lay_markers(std::span<const MarkerRow> markers);

// A set of progress steps (0..31) that a per-frame rule acts in: `at({1, 2})`, tested with `in`.
using Steps = unsigned;
constexpr Steps at(std::initializer_list<int> steps) {
    Steps set = 0;
    for (int s : steps) set |= Steps{1} << s;
    return set;
}
constexpr bool in(Steps set, int progress) { return progress >= 0 && progress < 32 && ((set >> progress) & 1U) != 0; }

}  // namespace zv
