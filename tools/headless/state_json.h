// The game's state as one line of JSON, for scripts and tests that watch the game from outside.
//
// Every field is one row of the tables in state_json.cpp: a subsystem that makes something new
// observable adds a row there, and nowhere else. Keys are short, snake_case and stable; a field of
// a subsystem that is not built yet still appears, with its starting value.
#pragma once

#include <string>

namespace zv {
class c_base;
}

namespace zv::headless {

// What the runner knows beyond the game's own variables.
struct StateContext {
    int update = 0;            // updates run so far
    std::string music;         // slot name of the track last started on the music channel
    const c_base* app = nullptr;  // the game object (the area-4 wave values live in it); null: none
    bool detail = false;       // add "detail": every actor, enemy shot, player shot, particle, power-up and prop, field by field
};

// One JSON object (no line break) of the state after the update.
std::string state_json(const StateContext& context);

// One JSON object (no line break) listing every actor after the update, in list order:
// {"actors_after_update":U,"actors":[{"kind","x","y","state","frame","timer","damage"},...]}.
std::string actors_json(int update);

// One line per key with its meaning, for --help.
std::string state_keys_help();

}  // namespace zv::headless
