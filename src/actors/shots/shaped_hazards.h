// Beams, chains, blades, splashes and rail sparks: hazards whose hit boxes change with their frames.
//
// Each update writes the hit-box numbers of the shot's current frame into its fields (the player
// hit tests read them, the drawing reads the frames). The boxes, the beam segment's headings and
// the area-6 boss's rails are tables; a field that picks a row and lies outside its table picks
// nothing.
#pragma once

#include <span>

#include "actors/shots/shot_behaviours.h"

namespace zv {

// These types' rows for the dispatcher.
std::span<const ShotBehaviourRow> shaped_hazard_behaviour_rows();

// The acid drop (33): swells while it creeps along, lets go, falls and bursts on the floor.
void behave_acid_drop(c_pats& shot);
// The pulsing beam (39).
void behave_pulsing_beam(c_pats& shot);
// One segment of a beam fan (49), sent along one of sixteen headings by `dir`.
void behave_beam_segment(c_pats& shot);
// The orbiting point (53); it turns until the world is cleared.
void behave_orbiting_point(c_pats& shot);
// The growing acid blot (54).
void behave_acid_blot(c_pats& shot);
// The area-6 boss's beam (60).
void behave_boss_beam(c_pats& shot);
// One shot of a numbered group (67); the actor that fired the group cancels it.
void behave_group_shot(c_pats& shot);
// The eye wall's column shot (74).
void behave_column_shot(c_pats& shot);
// The last boss's homing orb (99), trailing sparks, bursting into pieces low down.
void behave_homing_orb(c_pats& shot);
// The homing orb that flies at the escape ship's place (100).
void behave_homing_orb_to_ship(c_pats& shot);
// The twin spinning blades (110).
void behave_twin_blades(c_pats& shot);
// The area-4 boss's ball on a chain (112).
void behave_chain_ball(c_pats& shot);
// The spiral (104); it lives as long as it stays near the view.
void behave_spiral(c_pats& shot);
// The last boss's animated splash (114), playing one of four strips chosen by `ib`.
void behave_splash_strip(c_pats& shot);
// The area-6 boss's rail sparks (414), running and circling on the rail chosen by `dir`.
void behave_rail_spark(c_pats& shot);

}  // namespace zv
