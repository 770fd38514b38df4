#include "behaviours/areas6to7/area6_shooters.h"

#include <span>

#include "actors/projectile.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Circle shooter (kind 68) -------------------------------------------------------------------------

const DifficultyRow<float> k_circle_speed{0.5f, 0.5f, 0.6f, 0.6f, 0.8f, 0.8f};
const DifficultyRow<int> k_circle_hit_limit{9, 16, 14, 21, 19, 27};

// Drive modes (c_med.timer): not started, driving right, driving left, and the two drives halted
// for the volley.
constexpr int k_drive_unstarted = 0;
constexpr int k_drive_right = 1;
constexpr int k_drive_left = 2;
constexpr int k_halted_right = 3;
constexpr int k_halted_left = 4;
constexpr int k_circle_burning = 3;
constexpr float k_stretch = 220.0f;

// The guns that start with a drive to the right over x to x + 220, whatever their placement says.
constexpr int k_start_right_at_y[] = {2024, 2216, 2750};

// The eight cells under the gun (x - 40 to x + 20 on the rows of y and y + 20), and the cell on each
// side it has driven off (x - 60 and x + 40).
constexpr float k_blocked_dx[] = {-40.0f, -20.0f, 0.0f, 20.0f};
constexpr float k_freed_dx[] = {40.0f, -60.0f};
constexpr float k_cell_rows_dy[] = {0.0f, 20.0f};

// anim_clock_110: the gun halts at 78, fires at 93 and drives on at 0.
constexpr int k_halt_phase = 78;
constexpr int k_volley_phase = 93;
constexpr int k_drive_on_phase = 0;

// The volley by the gun's state: two shots of type 58 beside the gun, down (shot state 1) from
// state 0 and up (shot state 2) from state 1. A gun in any other state fires nothing.
struct VolleyRow {
    int state;
    float dy;
    int shot_state;
};
constexpr VolleyRow k_volleys[] = {{0, 3.0f, 1}, {1, -10.0f, 2}};
constexpr float k_volley_dx[] = {-24.0f, 24.0f};
constexpr int k_volley_shot = 58;

// The burning course, counted in c_med.i4.
constexpr int k_blasts_until = 30;  // explosions while i4 is below
constexpr int k_debris_at = 35;
constexpr int k_smoke_after = 30;
constexpr int k_burnt_out_at = 45;
constexpr int k_circle_points = 350;
constexpr int k_debris_shot = 406;
constexpr int k_debris_spokes = 9;  // 0, 45, ..., 360 degrees: both ends
constexpr float k_debris_step = 45.0f;
constexpr float k_debris_dy = 7.0f;
constexpr int k_debris_variant = 2;
constexpr float k_debris_speed = 2.0f;
constexpr int k_debris_pattern = 9;
constexpr int k_debris_life = 10;
constexpr int k_smoke_shot = 413;

struct SmokeRow {
    float dx, dy;
    float heading;
    int variant;
    float rise;
};
constexpr SmokeRow k_smokes[] = {
    {-5.0f, -5.0f, 180.0f, 0, 2.0f},
    {5.0f, -5.0f, 180.0f, 1, 2.0f},
    {-12.0f, 5.0f, 170.0f, 0, 4.0f},
    {12.0f, 5.0f, 190.0f, 1, 4.0f},
};

PixelRect circle_shooter_box(const c_med& actor) { return actor_box(actor, -17.0f, -6.0f, 35, 16); }

void write_circle_cells(const c_med& actor, int blocked) {
    for (float dy : k_cell_rows_dy)
        for (float dx : k_blocked_dx) set_walk_cell(actor.x + dx, actor.y + dy, blocked);
}

void free_cells_beside(const c_med& actor) {
    for (float dy : k_cell_rows_dy)
        for (float dx : k_freed_dx) set_walk_cell(actor.x + dx, actor.y + dy, 0);
}

void start_up(c_med& actor) {
    if (actor.i14 != 0) return;
    const int y = trunc_to_int(actor.y);
    for (int start_y : k_start_right_at_y)
        if (y == start_y) actor.timer = k_drive_unstarted;
    actor.i14 = 1;
}

// The first counted frame fixes the stretch: an unstarted gun drives right over x to x + 220, one
// placed driving left drives over x - 220 to x.
void count_and_set_stretch(c_med& actor) {
    if (actor.i6 != 0) return;
    actor.i1 = add_wrapped(actor.i1, 1);
    if (actor.i1 != 1) return;
    if (actor.timer == k_drive_unstarted) {
        actor.timer = k_drive_right;
        actor.f2 = actor.x + k_stretch;
    } else if (actor.timer == k_drive_left) {
        actor.f2 = actor.x;
    }
}

// The gun moves only while neither held nor touched by a unit; it turns at the stretch's ends
// either way.
void drive(c_med& actor) {
    if (actor.state >= k_circle_burning) return;
    const bool moves = actor.i6 == 0 && actor.i7 == 0;
    if (actor.timer == k_drive_right) {
        if (moves) actor.x += actor.f9;
        if (actor.x > actor.f2) actor.timer = k_drive_left;
    }
    if (actor.timer == k_drive_left) {
        if (moves) actor.x -= actor.f9;
        if (actor.x < actor.f2 - k_stretch) actor.timer = k_drive_right;
    }
}

void halt_for_volley(c_med& actor) {
    if (anim_clock_110 == k_halt_phase) {
        if (actor.timer == k_drive_right) {
            actor.timer = k_halted_right;
        } else if (actor.timer == k_drive_left) {
            actor.timer = k_halted_left;
        }
    } else if (anim_clock_110 == k_drive_on_phase) {
        if (actor.timer == k_halted_right) {
            actor.timer = k_drive_right;
        } else if (actor.timer == k_halted_left) {
            actor.timer = k_drive_left;
        }
    }
}

void fire_volley(const c_med& actor) {
    if (anim_clock_110 != k_volley_phase || actor.i6 != 0) return;
    if (!touches_grown_view(circle_shooter_box(actor))) return;
    for (const VolleyRow& row : k_volleys) {
        if (row.state != actor.state) continue;
        for (float dx : k_volley_dx)
            spawn_enemy_shot(k_volley_shot, trunc_to_int(actor.x + dx), trunc_to_int(actor.y + row.dy), row.shot_state,
                             0.0f, 0, 0, 0.0f, 0, 0, 0);
        play_sfx(snd_circle, sfx_channel_9, 0);
    }
}

void burn(c_med& actor) {
    actor.i4 = add_wrapped(actor.i4, 1);
    if (anim_clock_7 == 0) {
        play_sfx(snd_explo2, sfx_channel_1, 0);
        if (actor.i4 < k_blasts_until) {
            const float dy = math_rnd_range(-5.0f, 10.0f);
            const float dx = math_rnd_range(-15.0f, 15.0f);
            spawn_explosion(trunc_to_int(actor.x + dx), trunc_to_int(actor.y + dy), 2);
        }
    }
    if (actor.i4 == k_debris_at) {
        for (int spoke = 0; spoke < k_debris_spokes; ++spoke)
            spawn_enemy_shot(k_debris_shot, trunc_to_int(actor.x), trunc_to_int(actor.y + k_debris_dy), 0,
                             static_cast<float>(spoke) * k_debris_step, 0, k_debris_variant, k_debris_speed,
                             k_debris_pattern, 0, k_debris_life);
    }
    if (anim_clock_5 == 0 && actor.i4 > k_smoke_after) {
        for (const SmokeRow& smoke : k_smokes) {
            const float r = math_rnd(1.0f);
            const int life = trunc_to_int(5.0f + 8.0f * r);
            spawn_enemy_shot(k_smoke_shot, trunc_to_int(actor.x + smoke.dx), trunc_to_int(actor.y + smoke.dy), 0,
                             smoke.heading, 0, smoke.variant, smoke.rise, 0, 0, life);
        }
    }
    if (actor.i4 == k_burnt_out_at) {
        award_points(actor, k_circle_points);
        write_circle_cells(actor, 0);
        actor.remove = 1;
    }
}

// ---- Orb shooter (kind 64) ----------------------------------------------------------------------------

const DifficultyRow<int> k_orb_period{260, 260, 240, 240, 200, 200};

constexpr int k_orb_destroyed = 4;
constexpr int k_orb_gone = 5;
constexpr int k_orb_open_frame = 2;
constexpr int k_orb_anim_steps = 4;
constexpr int k_orb_opens_on_progress = 7;
constexpr int k_orb_shot = 55;
constexpr float k_orb_dy = -4.0f;
constexpr float k_orb_rise = 5.0f;
constexpr int k_orbs_after = 20;  // orbs while the period counter lies strictly between these
constexpr int k_orbs_until = 80;
constexpr int k_orb_points = 110;

// The opening rule by placement: the shooters facing along the left part (states 0 and 1) open
// once their y + 50 is below the view's y + 130; the others (2 and on) once the view's y + 130 is
// below their y - 70, and only while the area's script stands at step 7.
bool orb_shooter_opens(const c_med& actor) {
    if (actor.state == 0 || actor.state == 1) return actor.y + 50.0f > camera_y + 130.0f;
    if (actor.state >= 2) return camera_y + 130.0f > actor.y - 70.0f && area_progress == k_orb_opens_on_progress;
    return false;
}

// ---- Burst gun (kind 70) ------------------------------------------------------------------------------

const DifficultyRow<int> k_burst_period{130, 130, 120, 120, 90, 90};
const DifficultyRow<int> k_burst_hit_limit{5, 10, 9, 14, 13, 18};

constexpr int k_burst_slots = 4;       // states 0 to 3 fire 20 frames apart
constexpr int k_burst_slot_gap = 20;
constexpr int k_burst_destroyed = 4;
constexpr int k_burst_shot = 59;
constexpr int k_burst_points = 120;

// The three shots of a burst: straight down, down and right, down and left.
struct BurstRow {
    float dx, dy;
    int fan;
};
constexpr BurstRow k_burst_shots[] = {{2.0f, 16.0f, 0}, {2.0f, 13.0f, 1}, {2.0f, 13.0f, 2}};

}  // namespace

void behave_circle_shooter(c_med& actor) {
    write_circle_cells(actor, 1);
    free_cells_beside(actor);
    start_up(actor);
    if ((actor.timer == k_drive_right || actor.timer == k_drive_left) && actor.i7 == 0 && anim_clock_6 == 0)
        actor.frame = (actor.frame + 1) % 2;
    if (const float* speed = by_difficulty_and_players(k_circle_speed)) actor.f9 = *speed;
    count_and_set_stretch(actor);
    drive(actor);
    halt_for_volley(actor);
    fire_volley(actor);
    if (const int* limit = hit_limit_for_players(k_circle_hit_limit); limit != nullptr && actor.damage > *limit)
        actor.state = k_circle_burning;
    if (actor.state == k_circle_burning) burn(actor);
}

void behave_orb_shooter(c_med& actor) {
    if (actor.i6 == 0 && orb_shooter_opens(actor)) actor.i1 = 1;
    if (anim_clock_6 == 0) {
        if (actor.i1 == 1 && actor.frame < k_orb_open_frame) actor.frame += 1;
        actor.i14 = add_wrapped(actor.i14, 1) % k_orb_anim_steps;
    }
    if (anim_clock_20 == 0) actor.y += 1.0f;
    if (anim_clock_20 == 10) actor.y -= 1.0f;
    if (actor.frame == k_orb_open_frame) {
        actor.i7 = 1;
        if (const int* period = by_difficulty_and_players(k_orb_period))
            actor.timer = add_wrapped(actor.timer, 1) % *period;
    }
    if (anim_clock_14 == 0 && actor.timer > k_orbs_after && actor.timer < k_orbs_until) {
        spawn_enemy_shot(k_orb_shot, trunc_to_int(actor.x), trunc_to_int(actor.y + k_orb_dy), 0, k_orb_rise, 0, 0,
                         actor.y, 0, 0, actor.state);
        if (touches_grown_view(actor_box(actor, -10.0f, -11.0f, 21, 22))) play_sfx(snd_orbs, sfx_channel_8, 0);
    }
    actor.shot_through = true;
    if (actor.state == k_orb_destroyed) {
        blow_up(actor, {&snd_explo2, &sfx_channel_1, 2, k_orb_points, false});
        actor.state = k_orb_gone;
    }
    if (actor.state == k_orb_gone) actor.remove = 1;
}

void behave_burst_gun(c_med& actor) {
    if (anim_clock_10 == 0) actor.frame = (actor.frame + 1) % 2;
    // The burst belongs to the period: a game with no period for its difficulty counts nothing and
    // fires nothing.
    if (const int* period = by_difficulty_and_players(k_burst_period)) {
        actor.i14 = add_wrapped(actor.i14, 1) % *period;
        const bool has_slot = actor.state >= 0 && actor.state < k_burst_slots;
        if (has_slot && actor.i14 == k_burst_slot_gap * actor.state) {
            for (const BurstRow& shot : k_burst_shots)
                spawn_enemy_shot(k_burst_shot, trunc_to_int(actor.x + shot.dx), trunc_to_int(actor.y + shot.dy), 0,
                                 0.0f, 0, 0, 0.0f, 0, 0, shot.fan);
            if (touches_grown_view(actor_box(actor, -10.0f, -9.0f, 23, 21))) play_sfx(snd_short, sfx_channel_9, 0);
        }
    }
    if (const int* limit = hit_limit_for_players(k_burst_hit_limit); limit != nullptr && actor.damage > *limit) {
        actor.state = k_burst_destroyed;
        blow_up(actor, {&snd_explo5, &sfx_channel_2, 2, k_burst_points, false});
        actor.remove = 1;
    }
}

}  // namespace zv
