// The per-update scripts of the seven areas. Each runs every update but acts only while
// `current_area` is its area and no status panel, game-over screen, title or ending object exists:
// it counts `level_frame`, builds the area from its tables, moves the camera, spawns actors, drives
// the scripted events and raises `area_transition_frames` at the stage end.
#pragma once

namespace zv {

class c_base;

void run_area1_script(c_base& app);
void run_area2_script();
void run_area3_script();
void run_area4_script(c_base& app);
void run_area5_script();
void run_area6_script(c_base& app);
// Area 7 also runs its tail in every area and on every screen: the area-clear banner's letters keep
// their places in the view and swirl in, and the online host sends the arena's vertical shift.
void run_area7_script(c_base& app);

}  // namespace zv
