// The boss-arena events: music fades, shakes and camera holds, the boss brought in and its music started.
#pragma once

#include <span>

#include "actors/shots/shot_behaviours.h"

namespace zv {

// These types' rows for the dispatcher.
std::span<const ShotBehaviourRow> arena_event_behaviour_rows();

// Each event counts its updates in `frame` (1 on its first update) and plays its timeline.
void behave_area1_arena(c_pats& shot);  // type 14
void behave_area2_arena(c_pats& shot);  // type 20
void behave_area3_arena(c_pats& shot);  // type 24
void behave_area4_arena(c_pats& shot);  // type 31
void behave_area4_exit(c_pats& shot);   // type 34
void behave_area6_arena(c_pats& shot);  // type 63
void behave_area7_arena(c_pats& shot);  // type 86

// The frame at which the area-7 event starts the looped last-boss music, by `update_rate`.
int last_boss_music_frame();

}  // namespace zv
