/*
 * Maps each enemy-shot type to its behaviour and runs it, and holds the motion rules the shot
 * families share. On first use, the index is filled from every family's rows, and
 * update_enemy_shot looks up the shot's `kind` in it. A shot's end runs through shared state
 * values in a fixed order: water_entry sets state 3, count_splash steps `ia` and then sets state
 * 4, and finish_shot turns state 4 into the `remove` flag. The view tests measure from `camera_x`
 * and `camera_y`.
 */
#include "actors/shots/shot_behaviours.h"

#include <array>
#include <cmath>

#include "actors/shots/arena_events.h"
#include "actors/shots/bullets.h"
#include "actors/shots/carriers.h"
#include "actors/shots/effect_shots.h"
#include "actors/shots/effects.h"
#include "actors/shots/ending_sprites.h"
#include "actors/shots/free_sprites.h"
#include "actors/shots/last_scene_sprites.h"
#include "actors/shots/lobbed_shots.h"
#include "actors/shots/shaped_hazards.h"
#include "actors/shots/shot_passes.h"
#include "actors/whole_pixels.h"
#include "data/progress.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// The families whose rows make up the dispatcher's table.
using ShotFamilyRows = std::span<const ShotBehaviourRow> (*)();
// The families are read in this order, so if two families list the same type, the later family's
// behaviour wins.
constexpr ShotFamilyRows k_shot_families[] = {
    bullet_behaviour_rows,
    effect_shot_behaviour_rows,
    lobbed_shot_behaviour_rows,
    explosion_effect_behaviour_rows,
    carrier_behaviour_rows,
    arena_event_behaviour_rows,
    shaped_hazard_behaviour_rows,
    free_sprite_behaviour_rows,
    ending_sprite_behaviour_rows,
    last_scene_sprite_behaviour_rows,
};

using ShotBehaviourIndex = std::array<ShotBehaviour, k_highest_shot_type + 1>;

// type -> behaviour, 0 .. k_highest_shot_type. Built on first use, once every family's table is
// in place.
const ShotBehaviourIndex& shot_behaviour_index() {
    // A function-local static, so the lambda runs once, on the first look-up, and never again.
    static const ShotBehaviourIndex index = [] {
        ShotBehaviourIndex built{};
        // Rows with types outside 0 .. k_highest_shot_type are dropped without notice, and types
        // with no row keep the null that `built{}` gave them.
        for (ShotFamilyRows family : k_shot_families)
            for (const ShotBehaviourRow& row : family())
                if (row.type >= 0 && row.type <= k_highest_shot_type) built[static_cast<size_t>(row.type)] = row.behaviour;
        return built;
    }();
    return index;
}


// The shots' margin around the 320 x 240 view.
constexpr float k_view_right = 330.0f;
// With the camera at x 100, a shot is past the margin left of 90 or right of 430.
constexpr float k_view_left = -10.0f;
constexpr float k_view_bottom = 250.0f;
constexpr float k_view_top = -10.0f;

constexpr int k_water_area_1 = 1;
constexpr int k_water_area_7 = 7;
constexpr float k_water_line_area_1 = 220.0f;
constexpr float k_water_line_area_7 = 1630.0f;

constexpr int k_state_splashing = 3;
constexpr int k_state_finished = 4;
constexpr int k_last_splash_step = 3;

}  // namespace

ShotBehaviour shot_behaviour_for(int type) {
    // The range check guards the array index; out-of-range kinds get null.
    if (type < 0 || type > k_highest_shot_type) return nullptr;
    return shot_behaviour_index()[static_cast<size_t>(type)];
}

void update_enemy_shot(c_pats& shot) {
    // A null behaviour leaves the shot as it is.
    if (ShotBehaviour behaviour = shot_behaviour_for(shot.kind)) behaviour(shot);
}

// ---- Shared motion rules -----------------------------------------------------------------------


void heading_step(c_pats& shot, float speed) {
    // Heading 0 gives sin 0 = 0 and cos 0 = 1, so the shot moves `speed` straight down; heading 90
    // moves it right.
    shot.x += sin_deg(shot.fb) * speed;
    shot.y += cos_deg(shot.fb) * speed;
}

OrbitPoint orbit_point(float bx, float by, float radius, float angle) {
    return {bx + sin_deg(angle) * radius, by + cos_deg(angle) * radius};
}

// Worked number: a counter of 360 gives 3.1415927.
float angle_counter_degrees(int counter) { return static_cast<float>(counter) * 3.1415927f / 360.0f; }

bool beyond_view(float x, float y) {
    // The comparisons are strict, so a shot exactly on the margin still counts as in view.
    return x > camera_x + k_view_right || x < camera_x + k_view_left || y > camera_y + k_view_bottom ||
           y < camera_y + k_view_top;
}

void view_exit(c_pats& shot) {
    if (beyond_view(shot.x, shot.y)) shot.state = k_state_finished;
}

bool water_line(float& line) {
    if (current_area == k_water_area_1) {
        line = k_water_line_area_1;
        return true;
    }
    if (current_area == k_water_area_7) {
        line = k_water_line_area_7;
        return true;
    }
    return false;
}

void water_entry(c_pats& shot, float scatter) {
    float line = 0.0f;
    // Only a shot strictly below the line splashes; one exactly on it flies on.
    if (!water_line(line) || !(shot.y > line)) return;
    shot.state = k_state_splashing;
    const float drop = math_rnd(scatter);
    shot.y = line + drop;
}

void count_splash(c_pats& shot) {
    if (shot.state != k_state_splashing) return;
    // From `ia` 0, the shot needs four ticks where the clock is 0 to reach 4, which passes step 3
    // and finishes it.
    if (anim_clock_4 == 0) shot.ia = add_wrapped(shot.ia, 1);
    if (shot.ia > k_last_splash_step) shot.state = k_state_finished;
}

void finish_shot(c_pats& shot) {
    // Only sets the flag; the shot is taken off the list elsewhere.
    if (shot.state == k_state_finished) shot.remove = 1;
}

void flicker_frames(c_pats& shot) {
    switch (anim_clock_6) {
        case 1: shot.frame = 5; break;
        case 3: shot.frame = 6; break;
        case 5: shot.frame = 7; break;
        default: break;
    }
}

void frame_cycle(c_pats& shot, int clock, int modulus) {
    // With modulus 4, frame 3 moves to 0 on a tick where the clock is 0.
    if (clock == 0) shot.frame = add_wrapped(shot.frame, 1) % modulus;
}

bool count_round(int& counter, int modulus) {
    // With modulus 3, the calls give 1, 2, 0, so the third call returns true.
    counter = add_wrapped(counter, 1) % modulus;
    return counter == 0;
}

bool in_widened_view(const c_pats& shot, float dx, float dy, int w, int h) {
    // 350 x 270 is the 320 x 240 view plus 15 on each side, starting at camera - 15.
    return rects_overlap(trunc_to_int(shot.x + dx), trunc_to_int(shot.y + dy), w, h, trunc_to_int(camera_x - 15.0f),
                         trunc_to_int(camera_y - 15.0f), 350, 270);
}

}  // namespace zv
