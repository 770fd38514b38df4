/*
 * Drives each of the last boss's two eyes, one c_med per eye with i6 picking the left (0) or right
 * (1) side, through four states and, inside them, numbered steps kept in frame.
 * behave_last_boss_eye walks the k_eye_steps table each update and runs every row whose state,
 * step range and side match, opening with the timer, look and pupil clamp and closing with
 * close_update. The steps share per-eye fields (f6/f8 pupil, f5/f4 target, f2/f3 speeds, the timer
 * and i14 counters) and world globals such as boss_phase, last_boss_step and the eye-destroyed
 * flags, through which they hand over to the rest of the fight. Rows for steps 8 to 15 match any
 * state; the hit-limit test ends an eye by moving it to step 16 and state 3, after which only the
 * timer, look, pupil clamp, burn-out and close rows run.
 */
#include "behaviours/areas6to7/last_boss_eyes.h"

#include <array>
#include <span>

#include "actors/difficulty_rows.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// Values of the eye's state field: 0 until wake, 1 from the drop at timer 30, 2 while fighting, 3
// once the hit limit is passed.
constexpr int k_waiting = 0;
constexpr int k_dropping = 1;
constexpr int k_fighting = 2;
constexpr int k_destroyed = 3;

// Side values kept in i6; by_side and the side column of k_eye_steps read them.
constexpr int k_left = 0;
constexpr int k_right = 1;

bool is_left(const c_med& e) { return e.i6 == k_left; }
// A value for the left eye or the right one.
template <class T>
T by_side(const c_med& e, T left, T right) {
    return is_left(e) ? left : right;
}

// The eye's angle unit: a spin or ring angle of n stands for n x pi / 360 degrees.
constexpr float k_pi = 3.1415927f;
// Example: an f11 of 360 gives pi degrees, about 3.14, so the spin's fast-growing f11 is scaled
// far down before sin_deg and cos_deg see it.
float eye_angle_degrees(float units) { return units * k_pi / 360.0f; }

// The pupil's rest place relative to the eye's corner, set at timer 1 while waiting and restored
// during the spin.
constexpr float k_pupil_dx = 14.0f;
constexpr float k_pupil_dy = 18.0f;

// Shots and explosions.
constexpr int k_explosion_strip = 2;
constexpr int k_aimed_shot = 12;
constexpr int k_hanging_orb = 97;
constexpr int k_falling_fireball = 99;
constexpr int k_homing_fireball = 100;
constexpr int k_rising_flame = 101;
constexpr int k_creeping_flame = 102;
constexpr int k_ring_orb = 104;

// Pupil shots start at the pupil (f6, f8) truncated to whole pixels, with the remaining spawn
// arguments at zero.
void fire_from_pupil(const c_med& e, int type, int state, float fa, int dir, int ib) {
    spawn_enemy_shot(type, trunc_to_int(e.f6), trunc_to_int(e.f8), state, fa, 0, 0, 0.0f, 0, dir, ib);
}

// ---- Movement shared by several steps -------------------------------------------------------------------

// Heads for the target (f5, f4) at `speed`, pupil along; true once it is nearer than `arrival`.
bool move_to_target(c_med& e, float speed, float arrival) {
    // f11 holds the heading, so a step calling this overwrites any spin angle kept there; the
    // pupil moves by the same dx and dy and keeps its place in the white.
    e.f11 = point_angle(e.x, e.y, e.f5, e.f4);
    const float dx = speed * sin_deg(e.f11);
    const float dy = speed * cos_deg(e.f11);
    e.x += dx;
    e.f6 += dx;
    e.y += dy;
    e.f8 += dy;
    // The distance is tested after the move, so the update that returns true has already taken its
    // step.
    return point_distance(e.x, e.y, e.f5, e.f4) < arrival;
}

// Each axis moves one pixel per update toward (px, py); a pupil 5 pixels left of px needs 5
// updates to reach it.
void ease_pupil(c_med& e, float px, float py) {
    if (e.f6 < px) e.f6 += 1.0f;
    if (e.f6 > px) e.f6 -= 1.0f;
    if (e.f8 > py) e.f8 -= 1.0f;
    if (e.f8 < py) e.f8 += 1.0f;
}

// Both move helpers shift body and pupil together, so clamp_pupil sees no jump between them.
void move_y(c_med& e, float dy) {
    e.y += dy;
    e.f8 += dy;
}
void move_x(c_med& e, float dx) {
    e.x += dx;
    e.f6 += dx;
}

// A speed swinging between -limit and +limit by `change` a step, the flag telling its way.
void swing(float& speed, int& falling, float change, float limit) {
    // Example: change 0.3, limit 5, flag 0, speed 0: after 17 updates the speed passes 5, is held
    // at 5 and the flag turns 1; the fall back past -5 then takes 34 updates, a full swing about
    // 68.
    if (falling == 0) speed += change;
    if (falling == 1) speed -= change;
    if (speed > limit && falling == 0) {
        speed = limit;
        falling = 1;
    }
    if (speed < -limit && falling == 1) {
        speed = -limit;
        falling = 0;
    }
}

// ---- Every update, first ---------------------------------------------------------------------------------

void count_timer(c_med& e) {
    // This row runs first, so a step that resets timer to 0 sees 1 on its next update.
    e.timer = add_wrapped(e.timer, 1);
    // On a waiting eye's first update the pupil is put at its rest place inside the white.
    if (e.timer == 1 && e.state == k_waiting) {
        e.f6 = e.x + k_pupil_dx;
        e.f8 = e.y + k_pupil_dy;
    }
}

// The pupil follows the look angle, except in the steps where the eye steers it itself.
constexpr int k_left_steers[] = {5, 6, 7, 11, 15};
constexpr int k_right_steers[] = {11, 15};
// In the listed steps the pupil moves only with the body or is set by spin and ring; elsewhere it
// drifts one unit along f1's direction each update and clamp_pupil, the next row, pulls it back
// into the white.
void look(c_med& e) {
    const auto steers = [&](std::span<const int> steps) {
        for (int s : steps)
            if (e.frame == s) return true;
        return false;
    };
    if (is_left(e) ? steers(k_left_steers) : steers(k_right_steers)) return;
    e.f6 += sin_deg(e.f1);
    e.f8 += cos_deg(e.f1);
}

// The pupil stays inside the eye's white: a box of x + 8 .. x + 20 by y + 8 .. y + 20 with its four
// corners cut.
struct PupilCorner {
    bool right;
    bool below;
    float dx;
    float dy;
};
constexpr PupilCorner k_pupil_corners[] = {
    {false, false, 9.0f, 9.0f}, {true, false, 19.0f, 9.0f}, {false, true, 9.0f, 19.0f}, {true, true, 19.0f, 19.0f}};
// Example: a pupil at (x + 6, y + 7) is first clamped to (x + 8, y + 8), which lies beyond the
// top-left corner point (x + 9, y + 9) on both axes, so it snaps to (x + 9, y + 9).
void clamp_pupil(c_med& e) {
    if (e.f6 < e.x + 8.0f) e.f6 = e.x + 8.0f;
    if (e.f6 > e.x + 20.0f) e.f6 = e.x + 20.0f;
    if (e.f8 < e.y + 8.0f) e.f8 = e.y + 8.0f;
    if (e.f8 > e.y + 20.0f) e.f8 = e.y + 20.0f;
    for (const PupilCorner& c : k_pupil_corners) {
        const float cx = e.x + c.dx;
        const float cy = e.y + c.dy;
        const bool beyond_x = c.right ? e.f6 > cx : e.f6 < cx;
        const bool beyond_y = c.below ? e.f8 > cy : e.f8 < cy;
        if (beyond_x && beyond_y) {
            e.f6 = cx;
            e.f8 = cy;
        }
    }
}

constexpr int k_drops_in_at = 30;
// Either eye waking clears both destroyed flags, its partner's as well.
void wake(c_med& e) {
    if (e.timer != k_drops_in_at) return;
    e.state = k_dropping;
    left_eye_destroyed = 0;
    right_eye_destroyed = 0;
}

// ---- State 1: the drop and the settle ---------------------------------------------------------------------

// Each settle step bends the fall by `change` (step 0 only while the speed is below `cap`) and ends
// once the speed passes `speed` (upwards when `rising`), and for the falling steps only low enough.
struct SettleRow {
    float change;
    float cap;  // 0: no cap
    bool needs_low;
    bool rising;
    float speed;
};
constexpr float k_settle_floor = 1530.0f;
// Example: step 1 subtracts 0.16 each update until f2 is under -3; step 2 adds 0.16 until f2 is
// over 3 and y is past 1530, so the eye bounces with limits shrinking from 3 to 2 to 0. Step 0's
// speed of -1e30 leaves the floor line as its only test.
constexpr SettleRow k_settle[] = {
    {0.1f, 5.0f, true, false, -1.0e30f},  // step 0: falls until below the floor line
    {-0.16f, 0.0f, false, true, -3.0f},
    {0.16f, 0.0f, true, false, 3.0f},
    {-0.16f, 0.0f, false, true, -2.0f},
    {0.16f, 0.0f, true, false, 2.0f},
    {-0.12f, 0.0f, false, true, 0.0f},  // step 5: comes to rest
};
constexpr int k_settled = 6;
constexpr int k_right_eye_waits_for = 9;
constexpr int k_right_eye_settled = 10;

// Runs each update of state 1 before settle changes f2, so a settle row's new speed shows on the
// next update.
void fall(c_med& e) { e.y += e.f2; }

void settle(c_med& e) {
    if (e.frame < 0 || e.frame >= k_settled) return;
    const SettleRow& row = k_settle[static_cast<size_t>(e.frame)];
    // A cap of 0 means none; step 0 stops adding once f2 reaches 5, holding the first fall near 5
    // per update.
    if (row.cap == 0.0f || e.f2 < row.cap) e.f2 += row.change;
    // Rising rows end on speed alone; falling rows also need y past k_settle_floor.
    const bool done = row.rising ? e.f2 < row.speed : (e.y > k_settle_floor && e.f2 > row.speed);
    if (!done) return;
    // Only the last step zeroes the speed, so fall, still running in state 1, leaves the eye still
    // at step 6.
    if (e.frame == k_settled - 1) e.f2 = 0.0f;
    e.frame += 1;
}

void rest(c_med& e) {
    // Only the right eye advances last_boss_step, and only from 9 to 10.
    if (!is_left(e) && last_boss_step == k_right_eye_waits_for) last_boss_step = k_right_eye_settled;
}

// ---- State 2: the rise, the hover and the volleys --------------------------------------------------------

constexpr float k_hover_top = 1470.0f;
constexpr float k_hover_sway = 4.0f;
constexpr int k_hover_for = 150;

void wait_to_rise(c_med& e) {
    // The left eye rises at timer 30 and the right at 60; i1 1 starts hover's vertical swing on
    // its falling branch.
    if (e.timer != by_side(e, 30, 60)) return;
    e.frame = 1;
    e.f3 = 0.0f;
    e.i1 = 1;
}

// f2 loses 0.3 each update, so the climb toward smaller y speeds up; once under 1470 the eye is
// snapped there and hovers with opposite sways, +4 left and -4 right.
void rise(c_med& e) {
    move_y(e, e.f2);
    e.f2 -= 0.3f;
    if (e.y >= k_hover_top) return;
    e.y = k_hover_top;
    e.frame = 2;
    e.f3 = by_side(e, k_hover_sway, -k_hover_sway);
}

// Hits before the hover do not count.
void forget_hits(c_med& e) { e.i3 = 0; }

// y swings on flag i1 (limit 5), x on flag i2 (limit 4). Timer is not reset on entry from rise, so
// the first hover ends at timer 150 counted from the earlier steps.
void hover(c_med& e) {
    move_y(e, e.f2);
    swing(e.f2, e.i1, 0.3f, 5.0f);
    move_x(e, e.f3);
    swing(e.f3, e.i2, 0.2f, 4.0f);
    if (e.timer != k_hover_for) return;
    e.timer = 0;
    e.frame = 3;
}

// A volley: shots at the first n of these times, n by difficulty.
constexpr int k_volley_times[] = {40, 45, 50, 55, 60, 65, 70, 75};
constexpr DifficultyRow<int> k_volley_shots = {6, 6, 7, 7, 8, 8};
constexpr float k_volley_speed = 3.0f;
constexpr int k_volley_ends_at = 90;
constexpr int k_volleys = 3;
constexpr float k_hover_restart_from = -5.0f, k_hover_restart_to = 5.0f, k_hover_restart = 10.0f;

struct MoveTarget {
    float x;
    float y;
};
constexpr MoveTarget k_sweep_start = {8375.0f, 1435.0f};
constexpr MoveTarget k_first_column = {8488.0f, 1415.0f};
constexpr int k_first_column_index = 7;

// When by_difficulty gives null no shots leave, but the step still ends at timer 90. Example: with
// 6 shots they leave at timer 40, 45, 50, 55, 60 and 65.
void volley(c_med& e) {
    if (const int* shots = by_difficulty(k_volley_shots)) {
        for (int i = 0; i < *shots; ++i) {
            if (e.timer != k_volley_times[i]) continue;
            play_sfx(snd_orbs4, sfx_channel_6, 0);
            fire_from_pupil(e, k_aimed_shot, 1, k_volley_speed, 0, aimed_target(k_aimed_shot, e.i6));
        }
    }
    if (e.timer != k_volley_ends_at) return;
    // i5 counts volleys; the first two send the eye back to hover with timer near 10, e.g. a draw
    // of -2.6 gives 7.4, truncated to 7, so that hover lasts 143 updates before timer reaches 150.
    if (e.i5 < k_volleys - 1) {
        e.i5 += 1;
        const float restart = math_rnd_range(k_hover_restart_from, k_hover_restart_to);
        e.timer = trunc_to_int(restart + k_hover_restart);
        e.frame = 2;
        return;
    }
    // After the third volley the left eye heads for the sweep start; the right eye starts hopping
    // toward column point 8488, which matches row 7 of k_hop_columns.
    const MoveTarget& t = by_side(e, k_sweep_start, k_first_column);
    e.f5 = t.x;
    e.f4 = t.y;
    e.timer = 0;
    e.i5 = 0;
    if (is_left(e)) {
        e.frame = 4;
    } else {
        e.i2 = k_first_column_index;
        e.frame = 5;
    }
}

// ---- State 2: the left eye's sweeps ----------------------------------------------------------------------

constexpr int k_sweeping = 4;
constexpr int k_orbs_loosened = 5;
constexpr int k_eyes_sent_out = 7;
constexpr int k_long_fight = 600;
constexpr float k_sweep_speed = 4.0f;
constexpr float k_sweep_left = 8375.0f, k_sweep_right = 8576.0f;
constexpr int k_orb_cycle = 11;
constexpr int k_orb_dir = 5;

void glide_to_sweep(c_med& e) {
    // Arrival sets boss_phase 4, which sweep needs before it moves at all.
    if (!move_to_target(e, 2.0f, 2.0f)) return;
    e.frame = 5;
    boss_phase = k_sweeping;
}

void count_fight(c_med& e) { e.i1 = add_wrapped(e.i1, 1); }

// Hanging orbs start dx pixels right of the pupil, at its height.
void drop_orb(c_med& e, float dx) {
    spawn_enemy_shot(k_hanging_orb, trunc_to_int(e.f6 + dx), trunc_to_int(e.f8), 0, 0.0f, 0, 0, 0.0f, 0, k_orb_dir, 0);
    play_sfx(snd_orbs2, sfx_channel_7, 0);
}

// i14 cycles 0 to 10, so an orb drops every 11 updates; 4 pixels a step over the 201 pixels from
// 8375 to 8576 takes about 51 updates and about 5 orbs.
void sweep(c_med& e) {
    if (boss_phase == k_sweeping) {
        move_x(e, k_sweep_speed);
        e.i14 = (e.i14 + 1) % k_orb_cycle;
        if (e.i14 == 1) drop_orb(e, 0.0f);
    }
    if (e.x <= k_sweep_right) return;
    e.frame = 6;
    e.i14 = 0;
    e.timer = 0;
}

// Steps 6 and 7: a reversal that lets the orbs go twenty updates in, then the sweep across.
void reverse(c_med& e, float way, int orb_at, float orb_dx) {
    // The eye waits at the turn until timer 61; boss_phase becomes 5 at timer 20 and, once the
    // fight count i1 passes 600, 7 at timer 21, so that change can come only at a turn.
    if (e.timer == 20) boss_phase = k_orbs_loosened;
    if (e.timer == 21 && e.i1 > k_long_fight) boss_phase = k_eyes_sent_out;
    if (e.timer < 61) return;
    move_x(e, way * k_sweep_speed);
    e.i14 = (e.i14 + 1) % k_orb_cycle;
    if (e.i14 == orb_at) drop_orb(e, orb_dx);
}
// Leftward, the orb drops at cycle value 2 and 3 pixels right of the pupil; rightward, at value 1
// under it.
void sweep_back(c_med& e) {
    reverse(e, -1.0f, 2, 3.0f);
    if (e.x >= k_sweep_left) return;
    e.frame = 7;
    e.i14 = 0;
    e.timer = 0;
}
void sweep_forth(c_med& e) {
    reverse(e, 1.0f, 1, 0.0f);
    if (e.x <= k_sweep_right) return;
    e.frame = 6;
    e.i14 = 0;
    e.timer = 0;
}

// ---- State 2: the right eye's column hops ----------------------------------------------------------------

// The next column by the hop count i2: x = base + int(rnd(from, to)).
struct HopColumn {
    float base;
    float from;
    float to;
};
// i2 is advanced on arrival before a row is read, so after the start at 8488 (row 7) the first
// drawn column comes from row 0.
constexpr HopColumn k_hop_columns[8] = {
    {8439.0f, -8.0f, 8.0f}, {8390.0f, 0.0f, 8.0f},  {8439.0f, -8.0f, 8.0f}, {8488.0f, -8.0f, 8.0f},
    {8537.0f, -8.0f, 8.0f}, {8586.0f, 0.0f, -8.0f}, {8537.0f, -8.0f, 8.0f}, {8488.0f, -8.0f, 8.0f},
};
constexpr float k_hop_y = 1415.0f, k_hop_y_spread = 12.0f;
constexpr float k_hop_offset = 17.0f;
constexpr float k_hop_ease = 0.07f;
constexpr DifficultyRow<int> k_hop_every = {100, 100, 90, 90, 80, 80};

// Switches between 0 and 1 with each fireball; any other value becomes 0.
void flip_eye_target() { eye_target_player = eye_target_player == 0 ? 1 : 0; }

void drop_fireball(c_med& e, int channel) {
    fire_from_pupil(e, k_falling_fireball, 0, 0.0f, 0, 0);
    flip_eye_target();
    play_sfx(snd_circle, channel, 0);
}

// Each update closes 7 percent of the gap to (f5 - 17, f4 - 17), so the eye slows as it nears it;
// a 100-pixel gap becomes 93 after one update.
void hop(c_med& e) {
    e.f11 = (e.f5 - k_hop_offset - e.x) * k_hop_ease;
    e.f12 = (e.f4 - k_hop_offset - e.y) * k_hop_ease;
    move_x(e, e.f11);
    move_y(e, e.f12);
    const int column_x = trunc_to_int(e.f5 - k_hop_offset);
    // Arrival is tested on whole pixels from both sides: truncated x matches from the right,
    // truncated x + 1 from the left. i5 allows one fireball per hop.
    if ((column_x == trunc_to_int(e.x) || column_x == trunc_to_int(e.x + 1.0f)) && e.i5 == 0) {
        e.i2 = (e.i2 + 1) % 8;
        drop_fireball(e, sfx_channel_8);
        e.i5 = 1;
    }
    e.i14 = add_wrapped(e.i14, 1);
    // At 100, 90 or 80 counts by difficulty a new column is drawn even if the eye has not arrived;
    // a null row means no new column.
    const int* every = by_difficulty(k_hop_every);
    if (every == nullptr || e.i14 != *every) return;
    // The double modulo keeps the index in 0..7 even for a negative i2.
    const HopColumn& c = k_hop_columns[static_cast<size_t>(((e.i2 % 8) + 8) % 8)];
    const float column_spread = math_rnd_range(c.from, c.to);
    const float y_spread = math_rnd_range(-k_hop_y_spread, k_hop_y_spread);
    // Example: row 0 with a draw of -5.7 gives f5 = 8439 + (-5) = 8434, so the eye aims at x 8417.
    e.f5 = c.base + static_cast<float>(trunc_to_int(column_spread));
    e.f4 = k_hop_y + static_cast<float>(trunc_to_int(y_spread));
    e.timer = 0;
    e.i5 = 0;
    e.i14 = 0;
}

// ---- Steps 8 to 10: to the posts, the shake and the dive, to the spin ------------------------------------

constexpr int k_dive_phase = 10;
constexpr int k_spin_phase = 12;
constexpr float k_post_y = 1420.0f;
constexpr float k_shake = 3.0f;
constexpr int k_shake_after = 20;
constexpr int k_dive_at = 80;
constexpr int k_dive_sounds[] = {20, 30, 40, 50, 60, 70, 80};

// Every eye that arrives adds one to boss_phase; shake_and_dive counts only while it equals 10.
void go_to_post(c_med& e) {
    if (!move_to_target(e, 3.0f, 2.0f)) return;
    boss_phase += 1;
    e.frame = 9;
}

// The dive in four sub-steps (i5 1 to 4); each ends on a line the eye crosses (x lines mirrored for
// the right eye). The fifth lasts one update: it falls on by its speed and hands over to the spin.
struct DiveRow {
    float y_speed_change;
    bool moves_x;
    float x_speed_change;
    bool on_y;      // ends on y, else on x
    bool past;      // y: ends above (greater) the line; x: ends past the line outwards (left eye: right)
    float left_line;
    float right_line;
};
constexpr DiveRow k_dive[] = {
    {0.2f, false, 0.0f, true, true, 1540.0f, 1540.0f},
    {-0.5f, true, 0.2f, false, true, 8425.0f, 8519.0f},
    {-0.5f, true, -0.2f, true, false, 1500.0f, 1500.0f},
    {0.6f, true, -0.2f, false, false, 8420.0f, 8524.0f},
};
constexpr int k_dive_done = 5;

// Example, left eye, second row: f12 loses 0.5, x grows by f3, which then gains 0.2, and the row
// ends once x is past 8425; the right eye moves by -f3 and ends once x is under 8519.
void dive_by_row(c_med& e, const DiveRow& row) {
    e.f12 += row.y_speed_change;
    if (row.moves_x) {
        move_x(e, by_side(e, e.f3, -e.f3));
        e.f3 += row.x_speed_change;
    }
    bool ended = false;
    if (row.on_y) {
        ended = row.past ? e.y > row.left_line : e.y < row.left_line;
    } else {
        // Outwards for the left eye is to the right; the right eye mirrors it.
        const bool outwards = row.past == is_left(e);
        const float line = by_side(e, row.left_line, row.right_line);
        ended = outwards ? e.x > line : e.x < line;
    }
    if (ended) e.i5 += 1;
}

// i14 advances only while boss_phase is 10; from i14 21 until the dive the eye is placed at its
// post (x 8375 left, 8569 right, y 1420) plus up to 3 pixels of shake, with a sound every 10
// counts from 20 to 80.
void shake_and_dive(c_med& e) {
    if (boss_phase == k_dive_phase) e.i14 = add_wrapped(e.i14, 1);
    for (int at : k_dive_sounds)
        if (e.i14 == at) play_sfx(snd_eyes2, sfx_channel_9, 0);
    if (e.i14 > k_shake_after && e.i5 == 0) {
        const float shake_x = math_rnd_range(k_shake, -k_shake);
        e.x = by_side(e, 8375.0f, 8569.0f) + shake_x;
        const float shake_y = math_rnd_range(k_shake, -k_shake);
        e.y = k_post_y + shake_y;
    }
    // The dive starts from the exact post with sideways speed 2 and sub-step 1; f12 keeps the
    // vertical speed it already held.
    if (e.i14 == k_dive_at) {
        e.f3 = 2.0f;
        e.i5 = 1;
        e.y = k_post_y;
        play_sfx(snd_eyes3, sfx_channel_6, 0);
    }
    // Every sub-step falls by the dive's speed first, the last one too.
    const int sub_step = e.i5;
    // i5 0 means still shaking; 1 to 4 index k_dive; 5 only falls once more and hands over to step
    // 10.
    if (sub_step < 1 || sub_step > k_dive_done) return;
    move_y(e, e.f12);
    if (sub_step < k_dive_done) {
        dive_by_row(e, k_dive[static_cast<size_t>(sub_step - 1)]);
        return;
    }
    e.frame = 10;
    e.i14 = 0;
    e.timer = 0;
}

constexpr MoveTarget k_spin_start_left = {8472.0f, 1420.0f};
constexpr MoveTarget k_spin_start_right = {8472.0f, 1490.0f};
constexpr int k_spin_moves_after = 30;

// Targets are set at timer 1, the update after shake_and_dive reset it, and the eye holds still
// until timer 31. The left eye aims 35 above the spin centre and the right 35 below, where spin's
// signed radii put them at angle 0.
void go_to_spin(c_med& e) {
    if (e.timer == 1) {
        const MoveTarget& t = by_side(e, k_spin_start_left, k_spin_start_right);
        e.f5 = t.x;
        e.f4 = t.y;
    }
    if (e.timer <= k_spin_moves_after) return;
    if (!move_to_target(e, 3.0f, 2.0f)) return;
    boss_phase += 1;
    // The spin begins at angle 0, which is exactly where each eye arrives.
    e.f11 = 0.0f;
    e.frame = 11;
}

// ---- Step 11: the spin and the supershot -----------------------------------------------------------------

constexpr float k_spin_x = 8472.0f, k_spin_y = 1455.0f;
constexpr int k_spin_radius = 35;
constexpr float k_spin_first_speed = 10.0f;
constexpr float k_spin_top_speed = 2000.0f;
constexpr float k_spin_speed_up = 4.0f, k_spin_slow_down = 7.0f;
constexpr int k_spin_eases_until = 10;
constexpr int k_spin_ends_at = 1100;
constexpr int k_supershot_from = 200;
constexpr int k_flames_at = 250;
constexpr float k_flames_x = 8489.0f, k_flames_y = 1618.0f;
constexpr int k_flames = 6;
constexpr DifficultyRow<bool> k_rising_flames = {false, false, false, false, true, true};
constexpr MoveTarget k_back_to_hover_left = {8414.0f, 1465.0f};
constexpr MoveTarget k_back_to_hover_right = {8529.0f, 1465.0f};

// The supershot's sound leaves a little earlier at 60 updates a second.
struct SupershotCue {
    int rate;
    int at;
};
constexpr SupershotCue k_supershot_cues[] = {{50, 180}, {60, 170}};

// The creeping flames' wave: started at `starts_at`, counting i19; each rule acts when i19 has its
// value (and, where asked, the half-cycle flag i24 and the pattern i13 theirs): a half-cycle mark
// (i24 1, i19 0) or a pattern flip (i13 flipped, i19 and i24 0).
struct WaveRule {
    int at;
    int needs_half;     // -1: any
    int needs_pattern;  // -1: any
    bool flips;
};
struct WaveCycle {
    int starts_at;
    std::array<WaveRule, 2> rules;
    int rule_count;
};
constexpr WaveCycle k_easy_wave = {260, {{{100, -1, -1, true}, {}}}, 1};
// Normal: pattern 0 fires at i19 2, reaches its half mark at 55, fires again 2 updates later and
// flips 90 after the mark; pattern 1 fires once and flips at 90, its half rule asking for pattern
// 0.
constexpr WaveCycle k_normal_wave = {260, {{{55, 0, 0, false}, {90, -1, -1, true}}}, 2};
constexpr WaveCycle k_hard_wave = {400, {{{75, 0, 1, false}, {80, -1, -1, true}}}, 2};
constexpr DifficultyRow<const WaveCycle*> k_waves = {&k_easy_wave, &k_easy_wave, &k_normal_wave,
                                                     &k_normal_wave, &k_hard_wave, &k_hard_wave};
constexpr int k_wave_fires_at = 2;
constexpr float k_wave_x = 8489.0f;
constexpr int k_wave_dir = 3;

// The five creeping flames of a pattern, each sent both ways (ia 0 right first, then ia 1 left).
struct CreepingFlame {
    float y;
    int ib;
};
constexpr CreepingFlame k_wave_patterns[2][5] = {
    {{1576.0f, 0}, {1576.0f, 1}, {1576.0f, 2}, {1556.0f, 0}, {1536.0f, 0}},
    {{1576.0f, 0}, {1576.0f, 3}, {1576.0f, 4}, {1596.0f, 0}, {1616.0f, 0}},
};

// Once cleared, i23 0 stops i19 at 0, so nothing fires until the next start value of i14.
void stop_wave(c_med& e) { e.i23 = e.i19 = e.i24 = e.i13 = 0; }

// Both eyes keep their own wave counters but only the left fires. Easy example: at i14 260 i23
// turns 1 and i19 counts from 1, so pattern 0 fires at i14 261 when i19 is 2; i19 reaches 100 at
// i14 359, flipping to pattern 1, which fires at 361.
void run_wave(c_med& e, const WaveCycle& w) {
    if (e.i14 == w.starts_at) {
        e.i23 = 1;
        e.i19 = 0;
        e.i24 = 0;
        e.i13 = 0;
    }
    if (e.i14 == k_spin_ends_at) stop_wave(e);
    if (e.i23 == 1) e.i19 = add_wrapped(e.i19, 1);
    for (int r = 0; r < w.rule_count; ++r) {
        const WaveRule& rule = w.rules[static_cast<size_t>(r)];
        if (e.i19 != rule.at) continue;
        if (rule.needs_half >= 0 && e.i24 != rule.needs_half) continue;
        if (rule.needs_pattern >= 0 && e.i13 != rule.needs_pattern) continue;
        if (rule.flips) {
            e.i13 = e.i13 == 0 ? 1 : 0;
            e.i19 = 0;
            e.i24 = 0;
        } else {
            e.i24 = 1;
            e.i19 = 0;
        }
    }
    if (!is_left(e) || e.i14 <= w.starts_at || e.i14 >= k_spin_ends_at || e.i19 != k_wave_fires_at) return;
    play_sfx(snd_eyes4, sfx_channel_8, 0);
    // Each firing sends ten creeping flames: the pattern's five with way 0, then the same five
    // with way 1.
    const auto& pattern = k_wave_patterns[e.i13 == 0 ? 0 : 1];
    for (int way : {0, 1})
        for (const CreepingFlame& f : pattern)
            spawn_enemy_shot(k_creeping_flame, trunc_to_int(k_wave_x), trunc_to_int(f.y), 0, 0.0f, 0, 0, 0.0f, way,
                             k_wave_dir, f.ib);
}

// i14 advances only while boss_phase is 12. From i14 11 the eye sits on a circle of radius 35
// around (8472, 1455), the signed radius keeping the eyes opposite; f11 grows by f12, and f12 = 10
// + 4k after k updates, topping out at 2002 at i14 508.
void spin(c_med& e) {
    if (boss_phase == k_spin_phase) e.i14 = add_wrapped(e.i14, 1);
    if (e.i14 == 1) {
        e.f12 = k_spin_first_speed;
        e.i5 = by_side(e, -k_spin_radius, k_spin_radius);
    }
    if (e.i14 < k_spin_eases_until) ease_pupil(e, e.x + k_pupil_dx, e.y + k_pupil_dy);
    if (e.i14 > k_spin_eases_until) {
        const float a = eye_angle_degrees(e.f11);
        e.x = static_cast<float>(e.i5) * sin_deg(a) + k_spin_x;
        e.y = static_cast<float>(e.i5) * cos_deg(a) + k_spin_y;
        e.f11 += e.f12;
        if (e.f12 < k_spin_top_speed && e.i14 < k_spin_ends_at) e.f12 += k_spin_speed_up;
        e.f6 = e.x + k_pupil_dx;
        e.f8 = e.y + k_pupil_dy;
    }
    // Homing fireballs leave between i14 201 and 1099 on updates where anim_clock_2 is 0.
    if (e.i14 > k_supershot_from && e.i14 < k_spin_ends_at && anim_clock_2 == 0)
        fire_from_pupil(e, k_homing_fireball, 0, 0.0f, 0, 0);
    // At update_rate 50 the sound plays at i14 180, at 60 at i14 170; any other rate plays none.
    for (const SupershotCue& cue : k_supershot_cues)
        if (update_rate == cue.rate && e.i14 == cue.at) play_sfx(snd_supershot, sfx_channel_7, 0);
    const bool* flames = by_difficulty(k_rising_flames);
    // Rising flames come only from the left eye at i14 250 and only where the difficulty row holds
    // true; six leave one point with ib 0 to 5.
    if (e.i14 == k_flames_at && is_left(e) && flames != nullptr && *flames) {
        play_sfx(snd_orbs3, sfx_channel_6, 0);
        for (int ib = 0; ib < k_flames; ++ib)
            spawn_enemy_shot(k_rising_flame, trunc_to_int(k_flames_x), trunc_to_int(k_flames_y), 0, 0.0f, 0, 0, 0.0f,
                             0, 0, ib);
    }
    if (const WaveCycle* const* wave = by_difficulty(k_waves)) run_wave(e, **wave);
    // After i14 1100 f12 loses 7 each update while the eye still circles; from 2002 it first goes
    // negative on the 287th, at i14 1387, and the eye heads back to its hover point.
    if (e.i14 <= k_spin_ends_at) return;
    e.f12 -= k_spin_slow_down;
    if (e.f12 >= 0.0f) return;
    e.frame = 12;
    const MoveTarget& t = by_side(e, k_back_to_hover_left, k_back_to_hover_right);
    e.f5 = t.x;
    e.f4 = t.y;
    e.i14 = 0;
    e.timer = 0;
    e.i5 = 0;
    e.f12 = 0.0f;
}

constexpr int k_back_to_volleys = 2;
// Restarts the hover-and-volley cycle: sways mirror the first rise (-4 left, +4 right), the y
// swing starts at -5 on its falling branch, i5 0 allows three volleys again and boss_phase returns
// to 2.
void back_to_hover(c_med& e) {
    if (!move_to_target(e, 3.0f, 2.0f)) return;
    e.frame = 2;
    e.f3 = by_side(e, -k_hover_sway, k_hover_sway);
    e.f2 = -5.0f;
    e.i1 = 1;
    e.i2 = 0;
    e.timer = 0;
    e.i5 = 0;
    boss_phase = k_back_to_volleys;
}

// ---- The hit limit ----------------------------------------------------------------------------------------

constexpr DifficultyRow<int> k_hit_limits = {66, 111, 100, 135, 121, 155};
constexpr int k_survivor_from = 13;
constexpr int k_burning = 16;
constexpr int k_first_eye_falls = 12;
constexpr int k_second_eye_falls = 14;
constexpr int k_second_eye_points = 25000;

// Once hits i3 exceed the limit the eye jumps to step 16 in state 3; an eye at step 13 or beyond
// is taken as the second to fall, setting last_boss_step 14 and earning 25000 points, else it
// becomes 12. A null limit never fires. i14 is reset because drift used it as a flag and burn_out
// counts from it.
void test_hit_limit(c_med& e) {
    const int* limit = last_boss_eye_hit_limit();
    if (limit == nullptr || e.i3 <= *limit) return;
    const bool survivor = e.frame >= k_survivor_from;
    e.frame = k_burning;
    e.state = k_destroyed;
    e.i14 = 0;
    last_boss_step = survivor ? k_second_eye_falls : k_first_eye_falls;
    if (survivor) award_points(e, k_second_eye_points);
}

// ---- Steps 13 to 15: the survivor ---------------------------------------------------------------------------

void go_to_centre(c_med& e) {
    // Heads for whatever f5/f4 holds; on arrival the drift starts with f2 -3 and no sideways
    // speed.
    if (!move_to_target(e, 3.0f, 3.0f)) return;
    e.frame = 14;
    e.f2 = -3.0f;
    e.i1 = 0;
    e.i2 = 0;
    e.f3 = 0.0f;
    e.timer = 0;
    e.i5 = 0;
}

constexpr float k_drift_change = 0.15f, k_drift_limit = 3.0f;
constexpr float k_slide_limit = 0.8f, k_slide_change = 0.01f, k_slide_least = 0.008f;
constexpr float k_slide_right_edge = 8520.0f, k_slide_left_edge = 8430.0f;
constexpr int k_fireballs_after = 100;
constexpr int k_drift_for = 450;
constexpr DifficultyRow<const int*> k_fireball_clocks = {&anim_clock_60, &anim_clock_60, &anim_clock_50,
                                                         &anim_clock_50, &anim_clock_45, &anim_clock_45};

// y bobs by swing on i2 with limit 3; sideways, i14 is a direction flag: 0 pushes f3 right by
// 0.008 plus a random share each update until 0.8, 1 pushes it left, and crossing x 8520 or 8430
// turns it.
void drift(c_med& e) {
    move_y(e, e.f2);
    swing(e.f2, e.i2, k_drift_change, k_drift_limit);
    e.x += e.f3;
    if (e.i14 == 0 && e.f3 < k_slide_limit) {
        const float more = math_rnd(k_slide_change);
        e.f3 += more + k_slide_least;
    }
    if (e.i14 == 1 && e.f3 > -k_slide_limit) {
        const float more = math_rnd(k_slide_change);
        e.f3 -= more + k_slide_least;
    }
    if (e.x > k_slide_right_edge && e.i14 == 0) e.i14 = 1;
    if (e.x < k_slide_left_edge && e.i14 == 1) e.i14 = 0;
    const int* const* clock = by_difficulty(k_fireball_clocks);
    // After timer 100 a fireball drops whenever the difficulty's clock is 0, each one flipping
    // eye_target_player.
    if (e.timer > k_fireballs_after && clock != nullptr && **clock == 0) drop_fireball(e, sfx_channel_6);
    if (e.timer <= k_drift_for) return;
    e.frame = 15;
    e.timer = 0;
}

// The ring's eight orbs, angles in the eye's unit, in the order they leave.
constexpr int k_ring_angles[] = {0, 10300, 15350, 20620, 25790, 30950, 36100, 5150};
constexpr int k_ring_at = 20;
constexpr int k_ring_done_at = 160;

// The pupil eases to the white's centre for 20 updates, then eight orbs leave at once, each given
// its angle through ia; at timer 160 the eye drifts again, so drift and ring alternate until the
// hit limit ends it.
void ring(c_med& e) {
    if (e.timer < k_ring_at) ease_pupil(e, e.x + 16.0f, e.y + 16.0f);
    if (e.timer == k_ring_at) {
        play_sfx(snd_orbs3, sfx_channel_7, 0);
        for (int ia : k_ring_angles)
            spawn_enemy_shot(k_ring_orb, trunc_to_int(e.f6), trunc_to_int(e.f8), 0, 0.0f, 0, 0, 0.0f, ia, 0, 0);
    }
    if (e.timer != k_ring_done_at) return;
    e.frame = 14;
    e.timer = 0;
}

// ---- Step 16: the eye burns out and its stalk after it -----------------------------------------------------

constexpr int k_eye_burns_until = 50;
constexpr float k_burn_spread = 9.0f;
constexpr float k_burn_centre = 15.0f;
// Down the stalk from the eye to its anchor: at i14 60 + 10 n, at anchor + stalk / share.
constexpr float k_stalk_shares[] = {1.15f, 1.35f, 1.6f, 2.0f, 2.6f, 3.6f, 5.6f, 10.6f};
constexpr int k_stalk_from = 60;
constexpr int k_stalk_every = 10;
constexpr int k_anchor_burns_at = 140;

// The left eye hangs from boss_part_b, the right from boss_part_a.
float anchor_x(const c_med& e) { return is_left(e) ? boss_part_b_x : boss_part_a_x; }
float anchor_y(const c_med& e) { return is_left(e) ? boss_part_b_y : boss_part_a_y; }

void stalk_blast(c_med& e, float x, float y) {
    spawn_explosion(trunc_to_int(x), trunc_to_int(y), k_explosion_strip);
    play_sfx(snd_explo3, sfx_channel_2, 0);
    e.i11 += 1;
}

// i14 counts from 1; for 49 updates small explosions within 9 pixels of the eye's centre go off
// when anim_clock_7 is 0. i11 counts big blasts: one at 50, eight down the stalk at 60 to 130 and
// one at the anchor at 140, ten in all.
void burn_out(c_med& e) {
    e.i14 = add_wrapped(e.i14, 1);
    if (e.i14 < k_eye_burns_until && anim_clock_7 == 0) {
        const float r1 = math_rnd_range(-k_burn_spread, k_burn_spread);
        const float r2 = math_rnd_range(-k_burn_spread, k_burn_spread);
        spawn_explosion(trunc_to_int(e.x + k_burn_centre + r2), trunc_to_int(e.y + k_burn_centre + r1),
                        k_explosion_strip);
        play_sfx(snd_explo2, sfx_channel_1, 0);
    }
    if (e.i14 == k_eye_burns_until) e.i11 += 1;
    // The destroyed flag is written on each burning update, not only the first.
    if (is_left(e)) left_eye_destroyed = 1;
    if (!is_left(e)) right_eye_destroyed = 1;
    const float ax = anchor_x(e) + k_burn_centre;
    const float ay = anchor_y(e) + k_burn_centre;
    // Example: with f9 100 the first stalk blast lands 15 + 100/1.15, about 102, pixels right of
    // the anchor's x, and the last 15 + 100/10.6, about 24.
    for (size_t n = 0; n < std::size(k_stalk_shares); ++n)
        if (e.i14 == k_stalk_from + k_stalk_every * static_cast<int>(n))
            stalk_blast(e, ax + e.f9 / k_stalk_shares[n], ay + e.f10 / k_stalk_shares[n]);
    if (e.i14 == k_anchor_burns_at) stalk_blast(e, ax, ay);
}

// ---- Every update, last -------------------------------------------------------------------------------------

void close_update(c_med& e) {
    // f9 and f10 hold the eye's offset from its anchor each update, which burn_out reads for the
    // stalk blasts; i4 counts down to 0 and i7 steps 0 to 4 on each anim_clock_2 zero.
    e.f9 = e.x - anchor_x(e);
    e.f10 = e.y - anchor_y(e);
    if (e.i4 > 0) e.i4 -= 1;
    if (anim_clock_2 == 0) e.i7 = (e.i7 + 1) % 5;
}

// ---- The update in its order ------------------------------------------------------------------------------

// A row runs when the eye's state, step (c_med.frame, from .. to) and side match as the walk
// reaches it, so a step entered in one row is run by its own row later in the same update.
constexpr int k_any = -1;
struct EyeStep {
    const char* what;
    int state;
    int step_from;
    int step_to;
    int side;
    void (*run)(c_med&);
};
// Larger than any step; paired with a k_any lower bound it makes a row ignore the step.
constexpr int k_all_steps_to = 1 << 30;
// Row order is the update order: wake sets state 1 at timer 30 and the fall row below moves the
// eye in that same update.
const EyeStep k_eye_steps[] = {
    {"timer", k_any, k_any, k_all_steps_to, k_any, count_timer},
    {"look", k_any, k_any, k_all_steps_to, k_any, look},
    {"pupil clamp", k_any, k_any, k_all_steps_to, k_any, clamp_pupil},
    {"drop in", k_waiting, k_any, k_all_steps_to, k_any, wake},
    {"fall", k_dropping, k_any, k_all_steps_to, k_any, fall},
    {"settle", k_dropping, 0, k_settled - 1, k_any, settle},
    {"settled", k_dropping, k_settled, k_settled, k_any, rest},
    {"wait to rise", k_fighting, 0, 0, k_any, wait_to_rise},
    {"rise", k_fighting, 1, 1, k_any, rise},
    {"hits lost", k_fighting, k_any, 1, k_any, forget_hits},
    {"hover", k_fighting, 2, 2, k_any, hover},
    {"volley", k_fighting, 3, 3, k_any, volley},
    {"to the sweep", k_fighting, 4, 4, k_left, glide_to_sweep},
    {"fight count", k_fighting, 5, 15, k_any, count_fight},
    {"sweep", k_fighting, 5, 5, k_left, sweep},
    {"sweep back", k_fighting, 6, 6, k_left, sweep_back},
    {"sweep forth", k_fighting, 7, 7, k_left, sweep_forth},
    {"column hops", k_fighting, 5, 5, k_right, hop},
    {"to the post", k_any, 8, 8, k_any, go_to_post},
    {"shake and dive", k_any, 9, 9, k_any, shake_and_dive},
    {"to the spin", k_any, 10, 10, k_any, go_to_spin},
    {"spin", k_any, 11, 11, k_any, spin},
    {"back to the hover", k_any, 12, 12, k_any, back_to_hover},
    {"hit limit", k_fighting, k_any, k_all_steps_to, k_any, test_hit_limit},
    {"to the centre", k_any, 13, 13, k_any, go_to_centre},
    {"drift", k_any, 14, 14, k_any, drift},
    {"ring", k_any, 15, 15, k_any, ring},
    {"burn out", k_any, k_burning, k_burning, k_any, burn_out},
    {"close", k_any, k_any, k_all_steps_to, k_any, close_update},
};

// A k_any lower bound drops the lower test, so the hits-lost row (k_any to 1) runs for steps 1 and
// below; only k_any paired with k_all_steps_to matches every step. Example: the fight-count row (5
// to 15) runs for a fighting eye at step 9 but not at 16.
bool runs(const EyeStep& s, const c_med& e) {
    if (s.state != k_any && e.state != s.state) return false;
    if (s.side != k_any && e.i6 != s.side) return false;
    if (s.step_from != k_any && e.frame < s.step_from) return false;
    return s.step_from == k_any && s.step_to == k_all_steps_to ? true : e.frame <= s.step_to;
}

}  // namespace

// test_hit_limit treats a null result as no limit.
const int* last_boss_eye_hit_limit() { return hit_limit_for_players(k_hit_limits); }

// The whole update for one eye; between calls it keeps nothing beyond the c_med and the globals
// the steps write.
void behave_last_boss_eye(c_med& eye) {
    for (const EyeStep& s : k_eye_steps)
        if (runs(s, eye)) s.run(eye);
}

}  // namespace zv
