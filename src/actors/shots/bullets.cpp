#include "actors/shots/bullets.h"

#include <array>
#include <cstdint>

#include "actors/actor.h"
#include "actors/difficulty_rows.h"
#include "actors/whole_pixels.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

constexpr int k_state_splashing = 3;
constexpr int k_state_finished = 4;

// ---- Animations ------------------------------------------------------------------------------------

template <const int* Clock, int Modulus>
void cycle(c_pats& shot) {
    frame_cycle(shot, *Clock, Modulus);
}

void flicker(c_pats& shot) { flicker_frames(shot); }

// The growth's shot turns only while it flies.
void animate_growth_shot(c_pats& shot) {
    if (shot.ia == 0) frame_cycle(shot, anim_clock_5, 4);
}

// ---- Motions ---------------------------------------------------------------------------------------

struct Step {
    float dx;
    float dy;
};

// The step that `code` picks from a table whose first entry is `first_code`; other codes stand still.
template <size_t N>
void step_by_code(c_pats& shot, int code, const std::array<Step, N>& table, int first_code) {
    const int64_t index = static_cast<int64_t>(code) - first_code;
    if (index < 0 || index >= static_cast<int64_t>(N)) return;
    const Step& step = table[static_cast<size_t>(index)];
    shot.x += step.dx;
    shot.y += step.dy;
}

// The eight-way codes of the crawler's bullet (1..8): down, left, right, down-right, down-left, up,
// up-left, up-right.
constexpr float k_eight_way_17_straight = 2.0f;
constexpr float k_eight_way_17_diagonal = 1.4f;
constexpr std::array<Step, 8> k_eight_way_17 = {{
    {0.0f, k_eight_way_17_straight},
    {-k_eight_way_17_straight, 0.0f},
    {k_eight_way_17_straight, 0.0f},
    {k_eight_way_17_diagonal, k_eight_way_17_diagonal},
    {-k_eight_way_17_diagonal, k_eight_way_17_diagonal},
    {0.0f, -k_eight_way_17_straight},
    {-k_eight_way_17_diagonal, -k_eight_way_17_diagonal},
    {k_eight_way_17_diagonal, -k_eight_way_17_diagonal},
}};

// The eight-way codes of the grid units' bullet (1..8) run in another order: down, down-right,
// down-left, up-right, up-left, up, left, right.
constexpr float k_eight_way_48_straight = 2.8f;
constexpr float k_eight_way_48_diagonal = 2.2f;
constexpr std::array<Step, 8> k_eight_way_48 = {{
    {0.0f, k_eight_way_48_straight},
    {k_eight_way_48_diagonal, k_eight_way_48_diagonal},
    {-k_eight_way_48_diagonal, k_eight_way_48_diagonal},
    {k_eight_way_48_diagonal, -k_eight_way_48_diagonal},
    {-k_eight_way_48_diagonal, -k_eight_way_48_diagonal},
    {0.0f, -k_eight_way_48_straight},
    {-k_eight_way_48_straight, 0.0f},
    {k_eight_way_48_straight, 0.0f},
}};

// The area-4 miniboss's spread, by variant 1..8.
constexpr std::array<Step, 8> k_spread_29 = {{
    {0.0f, 3.0f},
    {-2.0f, 2.5f},
    {2.0f, 2.5f},
    {-1.3f, 2.7f},
    {1.3f, 2.7f},
    {3.2f, 2.0f},
    {-3.2f, 2.0f},
    {0.0f, 2.0f},
}};

// The supply crate's burst, by ib 0..7: down, up, left, right and the four diagonals.
constexpr std::array<Step, 8> k_burst_56 = {{
    {0.0f, 4.0f},
    {0.0f, -4.0f},
    {-4.0f, 0.0f},
    {4.0f, 0.0f},
    {3.0f, 3.0f},
    {-3.0f, 3.0f},
    {3.0f, -3.0f},
    {-3.0f, -3.0f},
}};

// The burst gun's fan, by ib 0..2: straight down, down-right, down-left.
constexpr std::array<Step, 3> k_fan_59 = {{
    {0.0f, 3.0f},
    {1.9f, 2.3f},
    {-1.9f, 2.3f},
}};

// The running gunner's bullet: right in state 1, left in state 2; state 0 holds it.
void move_sideways_by_state(c_pats& shot) {
    if (shot.state == 1) {
        shot.x += 3.0f;
    } else if (shot.state == 2) {
        shot.x -= 3.0f;
    }
}

// The fruit turret's bomb speeds up along its heading to 5.
void move_accelerating(c_pats& shot) {
    heading_step(shot, shot.fa);
    if (shot.fa < 5.0f) shot.fa += 0.1f;
}

// The gun post's bullet: ib 1 left, ib 2 right.
void move_sideways_by_ib(c_pats& shot) {
    if (shot.ib == 1) {
        shot.x -= 4.0f;
    } else if (shot.ib == 2) {
        shot.x += 4.0f;
    }
}

void move_at_own_speed(c_pats& shot) { heading_step(shot, shot.fa); }

void rise_at_own_speed(c_pats& shot) { shot.y -= shot.fa; }

void move_eight_way_17(c_pats& shot) { step_by_code(shot, shot.ib, k_eight_way_17, 1); }

// The aimed bullet flies at 1.5, or at 2 for the fast kind (ib 4); any higher code stands still.
void move_aimed_bullet(c_pats& shot) {
    if (shot.ib < 4) {
        heading_step(shot, 1.5f);
    } else if (shot.ib == 4) {
        heading_step(shot, 2.0f);
    }
}

void move_down_left(c_pats& shot) {
    shot.x -= 4.0f;
    shot.y += 5.0f;
}

void move_spread_29(c_pats& shot) { step_by_code(shot, shot.variant, k_spread_29, 1); }

void move_heading_3(c_pats& shot) { heading_step(shot, 3.0f); }

void fall_8(c_pats& shot) { shot.y += 8.0f; }

void drift_by_speeds(c_pats& shot) {
    shot.x += shot.fb;
    shot.y += shot.fa;
}

// The miniboss's ring ball keeps its centre in (x, y) and its visible point in (fb, fa), at the
// radius `dir` on the angle counter `variant`. The radius is a whole number, so the 2.7 step makes
// it 0, 2, 4, ...; a splashing ball stops growing and stays put.
void orbit_outward(c_pats& shot) {
    const OrbitPoint point = orbit_point(shot.x, shot.y, static_cast<float>(shot.dir), angle_counter_degrees(shot.variant));
    shot.fb = point.x;
    shot.fa = point.y;
    if (shot.state < k_state_splashing) shot.dir = trunc_to_int(static_cast<float>(shot.dir) + 2.7f);
}

void move_growth_shot(c_pats& shot) {
    if (shot.ia == 0) heading_step(shot, 1.9f);
}

void move_eight_way_48(c_pats& shot) { step_by_code(shot, shot.ib, k_eight_way_48, 1); }

// The grid blocker gun's bullet flies faster on harder difficulties; a difficulty it does not know
// leaves it standing.
constexpr DifficultyRow<float> k_speed_51 = {1.3f, 1.3f, 1.4f, 1.4f, 1.5f, 1.5f};

void move_by_difficulty(c_pats& shot) {
    if (const float* speed = by_difficulty(k_speed_51)) heading_step(shot, *speed);
}

void move_burst_56(c_pats& shot) { step_by_code(shot, shot.ib, k_burst_56, 0); }

void move_fan_59(c_pats& shot) { step_by_code(shot, shot.ib, k_fan_59, 0); }

void move_heading_1_5(c_pats& shot) { heading_step(shot, 1.5f); }

void rise_3(c_pats& shot) { shot.y -= 3.0f; }

// ---- The types' own end rules ----------------------------------------------------------------------

constexpr int k_kind_small_burst = 112;
constexpr int k_small_burst_look_splash = 2;

// The fruit turret's bomb: a spawner's variant 2 leaves a small burst; set off (variant 1) it
// bangs where it can be heard; either way it goes.
void end_bomb(c_pats& shot) {
    if (shot.variant == 2)
        spawn_actor(trunc_to_int(shot.x), trunc_to_int(shot.y), k_kind_small_burst, 0, 0, 0, 0, 0, 0, 0,
                    k_small_burst_look_splash, 0.0f, 0.0f, 0.0f);
    if (shot.variant == 1 && in_widened_view(shot, -3.0f, -10.0f, 5, 10)) play_sfx(snd_explo3, sfx_channel_2, 0);
    if (shot.variant == 1 || shot.variant == 2) shot.remove = 1;
}

// Late in area 7 the floor of the last stretch stops the aimed bullets above the water line.
void end_area7_floor(c_pats& shot) {
    if (current_area == 7 && area_progress > 10 && shot.y > 1618.0f) shot.state = k_state_splashing;
}

// The crawler pod's riser ends at the height it was given in fb.
void end_above_mark(c_pats& shot) {
    if (shot.y < shot.fb) shot.remove = 1;
}

void end_below_696(c_pats& shot) {
    if (shot.y > 696.0f) shot.remove = 1;
}

// The blob bursts below y 225 or on a player's touch, with a bang wherever it is; the contact step
// of the same visit makes the blast.
void end_blob(c_pats& shot) {
    if (shot.y > 225.0f) shot.state = k_state_splashing;
    if (shot.state == k_state_splashing) {
        shot.remove = 1;
        play_sfx(snd_explo3, sfx_channel_2, 0);
    }
}

// The vent's splatter fades out over its last updates.
void fade_after_10(c_pats& shot) {
    if (shot.state > 10 && shot.scale > 0.0f) shot.scale -= 0.1f;
}

// The growth's shot goes once it is well out of the view (ia 1); shot down (ia 2) it plays its
// burst frames first.
void end_growth_shot(c_pats& shot) {
    if (shot.y > camera_y + 280.0f || shot.x > camera_x + 360.0f || shot.x < camera_x - 40.0f ||
        shot.y < camera_y - 40.0f)
        shot.ia = 1;
    if (shot.ia == 2) {
        if (count_round(shot.variant, 5)) shot.frame = add_wrapped(shot.frame, 1);
        if (shot.frame > 7) shot.ia = 1;
    }
    if (shot.ia == 1) shot.remove = 1;
}

void end_above_1350(c_pats& shot) {
    if (shot.y < 1350.0f) shot.remove = 1;
}

// ---- The rows ----------------------------------------------------------------------------------------

constexpr BulletLifetime k_no_lifetime{};
constexpr BulletLifetime counts(int c_pats::*counter, int at, LifetimeEnd end) { return {counter, at, end}; }

using V = BulletViewExit;
using W = BulletWater;
using S = BulletSplash;
using L = LifetimeEnd;

constexpr bool k_flying_only = false;
constexpr bool k_always = true;

// type, animation, motion, moves always, lifetime, view exit, water, scatter, own end, splash, finish
constexpr BulletRow k_bullet_rows[] = {
    {9, cycle<&anim_clock_2, 4>, move_sideways_by_state, k_flying_only, k_no_lifetime, V::position, W::splash, 4.0f,
     nullptr, S::shared, true},
    {10, cycle<&anim_clock_7, 2>, move_accelerating, k_flying_only, k_no_lifetime, V::none, W::set_off, 3.0f, end_bomb,
     S::none, false},
    {11, flicker, move_sideways_by_ib, k_flying_only, k_no_lifetime, V::position, W::splash, 3.0f, nullptr, S::shared,
     true},
    {12, flicker, move_at_own_speed, k_flying_only, k_no_lifetime, V::position, W::splash, 3.0f, end_area7_floor,
     S::shared, true},
    {15, nullptr, rise_at_own_speed, k_always, k_no_lifetime, V::none, W::none, 0.0f, end_above_mark, S::none, false},
    {17, cycle<&anim_clock_2, 4>, move_eight_way_17, k_flying_only, k_no_lifetime, V::position, W::splash, 4.0f,
     nullptr, S::shared, true},
    {19, cycle<&anim_clock_2, 4>, move_aimed_bullet, k_flying_only, k_no_lifetime, V::position, W::area1_on_line, 0.0f,
     nullptr, S::shared, true},
    {25, cycle<&anim_clock_4, 2>, move_down_left, k_always, k_no_lifetime, V::none, W::none, 0.0f, end_below_696,
     S::none, false},
    {29, cycle<&anim_clock_2, 4>, move_spread_29, k_flying_only, k_no_lifetime, V::none, W::none, 0.0f, nullptr,
     S::shared, true},
    {30, flicker, move_heading_3, k_always, k_no_lifetime, V::none, W::none, 0.0f, end_blob, S::none, false},
    {36, nullptr, fall_8, k_flying_only, counts(&c_pats::variant, 50, L::remove_past), V::none, W::none, 0.0f, nullptr,
     S::none, false},
    {37, nullptr, drift_by_speeds, k_flying_only, counts(&c_pats::state, 18, L::remove_at), V::none, W::none, 0.0f,
     fade_after_10, S::none, false},
    {40, flicker, orbit_outward, k_always, k_no_lifetime, V::orbit_point, W::none, 0.0f, nullptr, S::shared, true},
    {43, animate_growth_shot, move_growth_shot, k_flying_only, k_no_lifetime, V::none, W::none, 0.0f, end_growth_shot,
     S::none, false},
    {48, cycle<&anim_clock_2, 4>, move_eight_way_48, k_flying_only, counts(&c_pats::dir, 40, L::splash_at), V::position,
     W::none, 0.0f, nullptr, S::shared, true},
    {51, cycle<&anim_clock_2, 4>, move_by_difficulty, k_flying_only, counts(&c_pats::dir, 82, L::splash_at),
     V::position, W::none, 0.0f, nullptr, S::shared, true},
    {56, nullptr, move_burst_56, k_always, counts(&c_pats::state, 19, L::remove_at), V::none, W::none, 0.0f, nullptr,
     S::none, false},
    {59, flicker, move_fan_59, k_flying_only, counts(&c_pats::variant, 50, L::splash_at), V::none, W::none, 0.0f,
     nullptr, S::shared, true},
    {61, cycle<&anim_clock_5, 4>, move_heading_1_5, k_flying_only, k_no_lifetime, V::position, W::none, 0.0f, nullptr,
     S::every_update_to_10, true},
    {83, flicker, rise_3, k_flying_only, k_no_lifetime, V::none, W::none, 0.0f, end_above_1350, S::none, false},
};

// Every row names its own type, inside the dispatcher's range, once.
constexpr bool rows_are_sound() {
    for (size_t i = 0; i < std::size(k_bullet_rows); ++i) {
        if (k_bullet_rows[i].type < 0 || k_bullet_rows[i].type > k_highest_shot_type) return false;
        for (size_t j = 0; j < i; ++j)
            if (k_bullet_rows[j].type == k_bullet_rows[i].type) return false;
    }
    return std::size(k_bullet_rows) < 128;
}
static_assert(rows_are_sound());

// type -> row number in k_bullet_rows, -1 for none.
constexpr std::array<int8_t, k_highest_shot_type + 1> k_bullet_index = [] {
    std::array<int8_t, k_highest_shot_type + 1> index{};
    index.fill(-1);
    for (size_t i = 0; i < std::size(k_bullet_rows); ++i) index[static_cast<size_t>(k_bullet_rows[i].type)] = static_cast<int8_t>(i);
    return index;
}();

constexpr auto k_bullet_dispatch_rows = [] {
    std::array<ShotBehaviourRow, std::size(k_bullet_rows)> rows{};
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = {k_bullet_rows[i].type, behave_bullet};
    return rows;
}();

// ---- The steps of the shared order ----------------------------------------------------------------

void count_lifetime(c_pats& shot, const BulletLifetime& lifetime) {
    if (lifetime.counter == nullptr) return;
    int& counter = shot.*lifetime.counter;
    counter = add_wrapped(counter, 1);
    switch (lifetime.end) {
        case LifetimeEnd::splash_at:
            if (counter == lifetime.at) shot.state = k_state_splashing;
            break;
        case LifetimeEnd::remove_at:
            if (counter == lifetime.at) shot.remove = 1;
            break;
        case LifetimeEnd::remove_past:
            if (counter > lifetime.at) shot.remove = 1;
            break;
    }
}

void apply_view_exit(c_pats& shot, BulletViewExit view_exit) {
    switch (view_exit) {
        case BulletViewExit::none: break;
        case BulletViewExit::position: zv::view_exit(shot); break;
        case BulletViewExit::orbit_point:
            if (beyond_view(shot.fb, shot.fa)) shot.state = k_state_finished;
            break;
    }
}

constexpr int k_area_1 = 1;

void apply_water(c_pats& shot, BulletWater water, float scatter) {
    switch (water) {
        case BulletWater::none: break;
        case BulletWater::splash: water_entry(shot, scatter); break;
        case BulletWater::area1_on_line: {
            float line = 0.0f;
            if (current_area == k_area_1 && water_line(line) && shot.y > line) {
                shot.state = k_state_splashing;
                shot.y = line;
            }
            break;
        }
        case BulletWater::set_off: {
            float line = 0.0f;
            if (water_line(line) && shot.y > line) {
                shot.variant = 1;
                const float drop = math_rnd(scatter);
                shot.y = line + drop;
            }
            break;
        }
    }
}

constexpr int k_long_splash_steps = 10;

void apply_splash(c_pats& shot, BulletSplash splash) {
    switch (splash) {
        case BulletSplash::none: break;
        case BulletSplash::shared: count_splash(shot); break;
        case BulletSplash::every_update_to_10:
            if (shot.state == k_state_splashing) {
                shot.ia = add_wrapped(shot.ia, 1);
                if (shot.ia >= k_long_splash_steps) shot.state = k_state_finished;
            }
            break;
    }
}

}  // namespace

std::span<const BulletRow> bullet_rows() { return k_bullet_rows; }

std::span<const ShotBehaviourRow> bullet_behaviour_rows() { return k_bullet_dispatch_rows; }

void behave_bullet(c_pats& shot) {
    if (shot.kind < 0 || shot.kind > k_highest_shot_type) return;
    const int row_number = k_bullet_index[static_cast<size_t>(shot.kind)];
    if (row_number < 0) return;
    const BulletRow& row = k_bullet_rows[row_number];

    if (row.animation != nullptr) row.animation(shot);
    if (row.motion != nullptr && (row.moves_always || shot.state < k_state_splashing)) row.motion(shot);
    count_lifetime(shot, row.lifetime);
    apply_view_exit(shot, row.view_exit);
    apply_water(shot, row.water, row.scatter);
    if (row.own_end != nullptr) row.own_end(shot);
    apply_splash(shot, row.splash);
    if (row.finish) finish_shot(shot);
}

}  // namespace zv
