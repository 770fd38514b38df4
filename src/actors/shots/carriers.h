// Shots that carry actors or release them: carriers become actors, emitters release actors.
#pragma once

#include <span>

#include "actors/shots/shot_behaviours.h"

namespace zv {

// These types' rows for the dispatcher.
std::span<const ShotBehaviourRow> carrier_behaviour_rows();

// The carriers: on their update they make the actors their rows name, at their own place, and
// leave the list (type 18 one update later, type 35 on its second update).
void behave_carrier(c_pats& shot);
void behave_soldier_carrier(c_pats& shot);      // type 8
void behave_two_step_carrier(c_pats& shot);     // type 18
void behave_late_carrier(c_pats& shot);         // type 35
void behave_growth_carrier(c_pats& shot);       // type 46
void behave_timed_carrier(c_pats& shot);        // type 50: eight timers
void behave_final_form_carrier(c_pats& shot);   // type 116
void behave_swarmer_carrier(c_pats& shot);      // type 422

// The emitters and droppers.
void behave_drip_emitter(c_pats& shot);  // type 417
void behave_web(c_pats& shot);           // type 94
void behave_falling_marker(c_pats& shot);  // type 95
void behave_embryo(c_pats& shot);        // type 115

}  // namespace zv
