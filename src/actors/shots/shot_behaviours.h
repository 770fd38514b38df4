// The enemy-shot behaviours by type, and the motion rules the shot families share.
//
// The dispatcher's table is one row per shot type that has a behaviour, {type, behaviour},
// gathered from the families (bullets, effects, ...); each family keeps its rows next to its
// behaviours. A behaviour works on the shot it is given, never on `current_enemy_shot`, so it goes
// on working on its own shot after it has spawned others. A type without a row is left as it is
// (the markers and the one-update carriers live on their contact step alone). Adding a type is
// adding a row to its family; adding a family is adding its rows to the list in the .cpp.
#pragma once

#include <span>

#include "actors/projectile.h"
#include "shell/geometry.h"

namespace zv {

using ShotBehaviour = void (*)(c_pats& shot);

struct ShotBehaviourRow {
    int type;
    ShotBehaviour behaviour;
};

// The highest type the dispatcher's index covers; types outside 0 .. this have no behaviour.
inline constexpr int k_highest_shot_type = 460;

// The behaviour of a type through the index built from every family's rows; null for a type
// without one, whatever number it is.
ShotBehaviour shot_behaviour_for(int type);

// ---- Shared motion rules -----------------------------------------------------------------------
// Headings are degrees: 0 down the screen, 90 right, 180 up, 270 left.

// sin_deg and cos_deg (shell/geometry.h) turn headings into steps.

// One step of `speed` along the heading `fb`.
void heading_step(c_pats& shot, float speed);

// The point at `radius` along heading `angle` from (bx, by).
struct OrbitPoint {
    float x;
    float y;
};
OrbitPoint orbit_point(float bx, float by, float radius, float angle);

// The angle counters that some types keep as whole numbers, in degrees: c * 3.1415927 / 360.
float angle_counter_degrees(int counter);

// Whether (x, y) lies beyond the shot margin of 10 pixels around the view.
bool beyond_view(float x, float y);

// The view exit: a shot past the margin around the view is finished (state 4).
void view_exit(c_pats& shot);

// The water line of the areas with water (220 in area 1, 1630 in area 7); false elsewhere.
bool water_line(float& line);

// The water entry: below the water line the shot splashes (state 3) at the line plus a draw in
// [0, scatter). Areas without water let it fly on.
void water_entry(c_pats& shot, float scatter);

// The splash: while splashing, every fourth update of the clock shows the next splash step (`ia`);
// after the fourth the shot is finished.
void count_splash(c_pats& shot);

// A finished shot (state 4) leaves the list.
void finish_shot(c_pats& shot);

// The flicker: on updates 1, 3 and 5 of `anim_clock_6` the shot shows frame 5, 6 or 7.
void flicker_frames(c_pats& shot);

// On updates on which `clock` is 0, the frame moves on modulo `modulus`.
void frame_cycle(c_pats& shot, int clock, int modulus);

// Counts `counter` 0 .. modulus - 1 round; true on the update in which it wraps to 0.
bool count_round(int& counter, int modulus);

// Whether the rectangle around the shot (x + dx, y + dy, w, h) lies in the view grown by 15 pixels
// on each side, so that a burst out of sight stays silent.
bool in_widened_view(const c_pats& shot, float dx, float dy, int w, int h);

}  // namespace zv
