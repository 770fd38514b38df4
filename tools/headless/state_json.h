// The game's state as one line of JSON, for scripts and tests that watch the game from outside.
//
// Every field is one row of the tables in state_json.cpp: a subsystem that makes something new
// observable adds a row there, and nowhere else. Keys are short, snake_case and stable; a field of
// a subsystem that is not built yet still appears, with its starting value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zv {
class c_base;
}

namespace zv::headless {

// What the runner knows beyond the game's own variables.
struct StateContext {
    int update = 0;            // updates run so far
    std::string music;         // slot name of the track last started on the music channel
    std::vector<std::pair<std::string, int>> sounds_started;  // {slot name, channel} of every sound started in the update
    const c_base* app = nullptr;  // the game object (the area-4 wave values live in it); null: none
    bool detail = false;       // add "detail": every actor, enemy shot, player shot, particle, power-up and prop, field by field
    std::vector<std::string> keys;  // the line's keys to write, in the table's order; empty: every key
};

// One JSON object (no line break) of the state after the update.
std::string state_json(const StateContext& context);

// One JSON object (no line break) listing every actor after the update, in list order:
// {"actors_after_update":U,"actors":[{"kind","x","y","state","frame","timer","damage"},...]}.
std::string actors_json(int update);

// Every area-6 grid unit after the update, in list order:
// {"units_after_update":U,"units":[{"x","y","side","wake","speed","state","facing","angle","step",
// "frame","hits","dead","killer","roaming","fire_cycle","no_move","on_screen","path_index",
// "path_length","path":[[cx,cy],...],"target_x","target_y","waypoint_x","waypoint_y","blocker"},...]};
// on_screen is 0 or 1, blocker the blocking unit's index in the list (-1 none).
std::string units_json(int update);

// The area-6 walls after the update: {"grid_after_update":U,"rows":[...]}, one string a cell row
// (0..140) of one character a cell column (0..54), '#' where walk_grid holds 1, '.' elsewhere.
std::string grid_json(int update);
// The online frame packets after an update: {"packet_after_update":U,"out":HEX,"in":HEX}.
std::string packet_json(int update);

// True when `key` is one of the state line's own keys ("game_state", "lobby_panel").
bool state_key_known(std::string_view key);

// The JSON text of one value of the state line after the update: a key of the line, or a dotted
// path into its objects ("lobby_panel.net_state"); a string's text without its quotes. Empty when
// the path names nothing (a member missing, or a null or non-object on the way).
std::optional<std::string> state_value(const StateContext& context, std::string_view path);

// One line per key with its meaning, for --help.
std::string state_keys_help();

}  // namespace zv::headless
