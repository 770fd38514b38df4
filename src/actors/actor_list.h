// The actor pass: once per world update, every actor of `actor_list` in list order runs its
// behaviour by kind, the common passes, and its removal test.
//
// The pass holds the actor it walks from the behaviour to the removal test and hands it to every
// step; `current_actor` names it too, for the code that reads the variable. Spawning never moves
// either, so an actor that spawns goes on being worked on, and its newborn is walked later in the
// same pass (after every actor that was already listed), unless the spawner was the last actor:
// then the walk is already over and the newborn first runs in the next update. Only this pass's
// removal test (and the world reset) takes an actor off the list; code that ends another actor
// sets that actor's `remove`.
#pragma once

#include <functional>
#include <memory>
#include <span>

#include "actors/actor.h"

namespace zv {

// One step of an actor's turn, run in table order before the removal test.
struct ActorPassStep {
    const char* name;
    void (*run)(c_med& actor);
};
std::span<const ActorPassStep> actor_pass_steps();

// Called, when set, right before each step with the step's name and the actor walked. The game
// leaves it empty; tests record the order with it, or stand in there for a behaviour that does not
// exist yet (a spawner, a self-remover).
extern std::function<void(const char* step, c_med& actor)> actor_step_hook;

// A behaviour that has just spawned an actor may hand it the rest of the turn: the steps after the
// behaviour then work on the newborn, and the spawner goes through none of them (nor the removal
// test) in this update. The worm does so when it blows a bubble. Outside a behaviour it does nothing.
void hand_rest_of_turn_to(const std::shared_ptr<c_med>& newborn);

// The behaviour by kind. On the online client the actors that do not live there are first flagged
// for removal (they still run this once); then the kind's behaviour, if it has one, runs on the
// actor given.
void dispatch_actor_behaviour(c_med& actor);

}  // namespace zv
