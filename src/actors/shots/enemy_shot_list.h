// The enemy-shot pass: once per world update, every shot of `enemy_shot_list` in list order meets
// the side-view players, in area 6 the top-down players, runs its behaviour by type and its
// contact step, then its removal test.
//
// The pass holds the shot it walks through all of these and hands it to each; spawning never moves
// `current_enemy_shot`, so a shot that spawns goes on being worked on, and the new shots are
// walked later in the same pass unless the spawner was the last shot. A shot leaves the list only
// at the end of its own visit (or with the world reset), whoever set its `remove`.
#pragma once

#include <functional>
#include <span>

#include "actors/projectile.h"

namespace zv {

// One step of a shot's visit. `runs`, when set, says whether the step runs at all this update.
struct ShotPassStep {
    const char* name;
    bool (*runs)();
    void (*run)(c_pats& shot);
};
std::span<const ShotPassStep> enemy_shot_pass_steps();

// Called, when set, right before each step that runs, with its name and the shot. The game leaves
// it empty; tests record the order with it or stand in for a behaviour that does not exist yet.
extern std::function<void(const char* step, c_pats& shot)> enemy_shot_step_hook;

}  // namespace zv
