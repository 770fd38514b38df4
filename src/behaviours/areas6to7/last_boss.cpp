/*
 * Drives the last boss's body by running a fixed table of steps on the same actor every update, in
 * table order. The body's own set-up, animation, pupil, blink, opening and web-ball steps are
 * interleaved with the column, attack, heart, eye-phase, collapse and death steps from the other
 * last-boss files. The steps share the actor's fields and world globals such as boss_phase,
 * area_progress and the pods' returned flags, so a later step sees an earlier one's writes from
 * the same update. The state field decides which clock drives each animation: below 14, 14 for the
 * burst, 15 with the heart exposed, 16 once it is destroyed, and 17 onwards for the eye phase.
 */
#include "behaviours/areas6to7/last_boss.h"

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/last_boss_columns.h"
#include "behaviours/areas6to7/last_boss_death.h"
#include "behaviours/areas6to7/last_boss_heart.h"
#include "behaviours/areas6to7/last_boss_parts.h"
#include "data/progress.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// States the body's own steps look at.
constexpr int k_burst = 14;
constexpr int k_heart_exposed = 15;
constexpr int k_heart_destroyed = 16;
constexpr int k_eye_phase = 17;

// Part indices 6 to 16 inclusive, the eleven part states that set-up clears.
constexpr int k_first_part = 6;
constexpr int k_last_part = 16;

// final_boss_y is published as the body's y plus this offset.
constexpr float k_final_y_dy = 108.0f;

// Set-up: the pupils' rest positions and the pod sockets open.
constexpr float k_left_pupil_dx = 107.0f;
constexpr float k_right_pupil_dx = 216.0f;
constexpr float k_pupil_dy = 87.0f;
// Socket frames count down as they close: the left one from 4 to 0, the right one from 10 to 6. -1
// marks a side's web counter as idle.
constexpr int k_left_socket_open = 4;
constexpr int k_right_socket_open = 10;
constexpr int k_right_socket_closed = 6;
constexpr int k_webs_idle = -1;

// Puffs from the body.
constexpr int k_puff_shot = 87;
// A puff lands anywhere within ±57 pixels across and ±8 up and down of (x + 160, y + 52).
constexpr float k_puff_dx = 160.0f;
constexpr float k_puff_spread_x = 57.0f;
constexpr float k_puff_dy = 52.0f;
constexpr float k_puff_spread_y = 8.0f;

// Pupils: each drifts in its box and turns inwards at an edge; every 30 to 50 updates it takes
// a new drift.
struct PupilRow {
    int c_med::*counter;
    float c_med::*x;
    float c_med::*y;
    float c_med::*drift_x;
    float c_med::*drift_y;
    float left;
    float right;
};
// Each row gives a pupil's counter, its position and drift fields, and its left and right limits
// relative to the body's x; the top and bottom limits are shared.
constexpr PupilRow k_pupils[] = {
    {&c_med::i19, &c_med::f6, &c_med::f8, &c_med::f9, &c_med::f10, 98.0f, 115.0f},
    {&c_med::i20, &c_med::f7, &c_med::f19, &c_med::f11, &c_med::f12, 208.0f, 225.0f},
};
constexpr float k_pupil_top = 83.0f;
constexpr float k_pupil_bottom = 92.0f;
// Reaching 50, the counter restarts at 0 to 20 and draws a new drift at 49, so the drift changes
// every 30 to 50 updates.
constexpr int k_drift_counter_wraps_at = 50;
constexpr float k_drift_counter_restart = 21.0f;
constexpr int k_new_drift_at = 49;
constexpr float k_drift = 0.7f;

// Blinks: each socket's cycle restarts at -299 to 0 after 300 and closes its eye frame by frame
// past 100 while its web counter is not busy (idle, or past its ball).
struct SocketRow {
    int c_med::*cycle;
    int c_med::*frame;
    int c_med::*webs;
};
// The web counters p1_hits and p2_hits also gate the blinks: a socket closes only while its
// counter is idle (-1) or above 8.
constexpr SocketRow k_sockets[] = {{&c_med::i14, &c_med::i7, &c_med::p1_hits},
                                   {&c_med::i18, &c_med::i22, &c_med::p2_hits}};
constexpr int k_blink_cycle = 300;
constexpr float k_blink_restart = -300.0f;
constexpr int k_blinks_after = 100;
constexpr int k_webs_busy_to = 8;
constexpr int k_socket_last_frame = 5;

// The opening: 390 updates after its making the boss sends the arena on to progress 9.
constexpr int k_opens_after = 390;
constexpr int k_waiting_progress = 8;
constexpr int k_opened_progress = 9;

// Web balls: each side's counter climbs from 6 on clock 6 (the heart's hits start it), drops a
// ball at 8 and is idle again at 14 once its socket is open or shut.
struct WebSide {
    int c_med::*counter;
    int c_med::*socket;
    float dx;
    int ib;
};
constexpr WebSide k_web_sides[] = {{&c_med::p1_hits, &c_med::i7, 93.0f, 0}, {&c_med::p2_hits, &c_med::i22, 204.0f, 1}};
constexpr int k_web_climbs_above = 5;
constexpr int k_web_drops_at = 8;
constexpr int k_web_done_at = 14;
constexpr int k_web_shot = 94;
constexpr float k_web_dy = 92.0f;
constexpr int k_web_frame = 10;
constexpr float k_web_sides_to_follow = 2.0f;

// Last: the shot-stopping band, lower once the heart is out.
constexpr int k_band_closed = 73;
constexpr int k_band_open = 61;
constexpr int k_pulse_frames = 5;

// Steps counter modulo period, but only on the updates where the given clock reads 0. For example,
// period 4 gives 0, 1, 2, 3, 0, one step per zero of the clock.
void cycle(int& counter, int clock, int period) {
    if (clock == 0) counter = (counter + 1) % period;
}

// ---- The body's steps ---------------------------------------------------------------------------------

void set_up(c_med& b) {
    // The timer counts on every update. Only the first update, when the timer becomes 1, gets past
    // the return; the timer keeps counting so that open_the_fight can compare it with 390.
    b.timer = add_wrapped(b.timer, 1);
    if (b.timer != 1) return;
    boss_phase = 0;
    last_boss_part_counter = 0;
    boss_stage_frames = 0;
    last_boss_event_timer = 0;
    last_boss_step = 0;
    for (int part = k_first_part; part <= k_last_part; ++part) *last_boss_part_state(part) = 0;
    // The pupils start at (x + 107, y + 87) and (x + 216, y + 87), inside the boxes that
    // move_pupils keeps them in.
    b.f6 = b.x + k_left_pupil_dx;
    b.f8 = b.y + k_pupil_dy;
    b.f7 = b.x + k_right_pupil_dx;
    b.f19 = b.y + k_pupil_dy;
    b.i33 = k_left_socket_open;
    b.i32 = k_right_socket_open;
    b.p1_hits = k_webs_idle;
    b.p2_hits = k_webs_idle;
}

void report_height(c_med& b) {
    // For example, a body at y 1500 reports 1608.
    final_boss_y = trunc_to_int(b.y + k_final_y_dy);
    cycle(b.i24, anim_clock_5, 5);
}

void puff(c_med& b) {
    // There are no puffs from the eye phase on, and puffs come only on updates where clock 6 reads
    // 0.
    if (b.state >= k_eye_phase || anim_clock_6 != 0) return;
    const float px = b.x + k_puff_dx + math_rnd_range(-k_puff_spread_x, k_puff_spread_x);
    const float py = b.y + k_puff_dy + math_rnd_range(-k_puff_spread_y, k_puff_spread_y);
    spawn_enemy_shot(k_puff_shot, trunc_to_int(px), trunc_to_int(py), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
}

// While the pods are out one socket closes at a time, by the boss phase; once the heart is
// destroyed each socket closes on its own pod's return.
void close_pod_sockets(c_med& b, bool left, bool right, bool one_at_a_time) {
    // The left socket stops at 0 and the right at 6. With one_at_a_time set, a step of the left
    // socket ends the call, so the right socket is left for another call; without it, both sockets
    // can step in the same update.
    const bool left_closes = left && b.i33 > 0;
    if (left_closes) b.i33 -= 1;
    if (left_closes && one_at_a_time) return;
    if (right && b.i32 > k_right_socket_closed) b.i32 -= 1;
}

void animate(c_med& b) {
    const bool heart_destroyed = b.state == k_heart_destroyed;
    // Before the heart is destroyed, i1 cycles through 16 frames on clock 6; once it is destroyed,
    // it cycles on clock 2.
    if (b.state < k_heart_destroyed) cycle(b.i1, anim_clock_6, 16);
    if (heart_destroyed) cycle(b.i1, anim_clock_2, 16);
    // close_update turns i10 into the band height, which is 61 once i10 is 1.
    if (b.state == k_heart_exposed || heart_destroyed) b.i10 = 1;
    if (b.state < k_burst) cycle(b.frame, anim_clock_5, 4);
    if (b.state == k_burst) {
        // During the burst the frame follows clock 4 while i4 is below 50 and clock 3 while it is
        // above 50; at exactly 50 it holds.
        if (b.i4 < 50) cycle(b.frame, anim_clock_4, 4);
        if (b.i4 > 50) cycle(b.frame, anim_clock_3, 4);
    }
    if (anim_clock_4 == 0) {
        // Before the heart is destroyed, boss_phase 1 closes the left socket and boss_phase 2 the
        // right. Afterwards, each socket closes once its own pod's returned flag reads 1 (left) or
        // 2 (right).
        if (b.state < k_heart_destroyed) close_pod_sockets(b, boss_phase == 1, boss_phase == 2, true);
        if (heart_destroyed) close_pod_sockets(b, left_pod_returned == 1, right_pod_returned == 2, false);
    }
    if (b.state < k_heart_destroyed) cycle(b.i23, anim_clock_3, 14);
    if (heart_destroyed) cycle(b.i23, anim_clock_2, 14);
}

void move_pupils(c_med& b) {
    // The pupils stay still once the heart is destroyed.
    if (b.state >= k_heart_destroyed) return;
    for (const PupilRow& p : k_pupils) {
        int& counter = b.*p.counter;
        counter = add_wrapped(counter, 1);
        if (counter == k_drift_counter_wraps_at) counter = trunc_to_int(math_rnd(k_drift_counter_restart));
        if (counter == k_new_drift_at) {
            b.*p.drift_x = math_rnd_range(-k_drift, k_drift);
            b.*p.drift_y = math_rnd_range(-k_drift, k_drift);
        }
        float& px = b.*p.x;
        float& py = b.*p.y;
        px += b.*p.drift_x;
        py += b.*p.drift_y;
        // At an edge the pupil is clamped and gets a fresh drift pointing back inside. For
        // example, a pupil left of x + 98 is set to x + 98 and drifts by rnd(0.7), to the right.
        if (px < b.x + p.left) {
            px = b.x + p.left;
            b.*p.drift_x = math_rnd(k_drift);
        }
        if (px > b.x + p.right) {
            px = b.x + p.right;
            b.*p.drift_x = math_rnd(-k_drift);
        }
        if (py > b.y + k_pupil_bottom) {
            py = b.y + k_pupil_bottom;
            b.*p.drift_y = math_rnd(-k_drift);
        }
        if (py < b.y + k_pupil_top) {
            py = b.y + k_pupil_top;
            b.*p.drift_y = math_rnd(k_drift);
        }
    }
}

void blink(c_med& b) {
    for (const SocketRow& s : k_sockets) {
        int& c = b.*s.cycle;
        int& frame = b.*s.frame;
        const int webs = b.*s.webs;
        c = add_wrapped(c, 1);
        // At 300 the cycle restarts at -299 to 0 and the eye reopens at frame 0. Closing resumes
        // only after the cycle passes 100, which takes 101 to 400 updates.
        if (c == k_blink_cycle) {
            c = trunc_to_int(math_rnd(k_blink_restart));
            frame = 0;
        }
        // Closing advances one frame per zero of clock 5, up to frame 5, and pauses while the
        // side's web counter is between 0 and 8.
        if ((webs < 0 || webs > k_webs_busy_to) && c > k_blinks_after && anim_clock_5 == 0 &&
            frame < k_socket_last_frame)
            frame += 1;
    }
}

void animate_more(c_med& b) {
    if (b.state < k_burst) cycle(b.i8, anim_clock_5, 8);
    if (b.state == k_burst) cycle(b.i8, anim_clock_3, 8);
    if (b.state < k_heart_destroyed) cycle(b.i44, anim_clock_6, 5);
    if (b.state == k_heart_destroyed) cycle(b.i44, anim_clock_3, 5);
}

void open_the_fight(c_med& b) {
    // This changes the arena only once: after the timer passes 390 with the arena at progress 8,
    // the arena moves to progress 9. Any other progress is left alone.
    if (b.timer > k_opens_after && area_progress == k_waiting_progress) area_progress = k_opened_progress;
}

void count_state(c_med& b) { b.i4 = add_wrapped(b.i4, 1); }

void drop_webs(c_med& b) {
    for (const WebSide& w : k_web_sides) {
        int& counter = b.*w.counter;
        // Only a counter already above 5 climbs, one step per zero of clock 6. A counter started
        // at 6 reaches 8 two clock-6 zeros later and spawns one web ball, with frame 10 and ib
        // naming the side.
        if (anim_clock_6 == 0 && counter > k_web_climbs_above) {
            counter += 1;
            if (counter == k_web_drops_at)
                spawn_enemy_shot(k_web_shot, trunc_to_int(b.x + w.dx), trunc_to_int(b.y + k_web_dy), 0, 0.0f,
                                 k_web_frame, 0, 0.0f, 0, 0, w.ib);
        }
        const int socket = b.*w.socket;
        // The reset needs both a count of 14 or more and the side's eye frame at 0 (open) or 5
        // (shut); i45 is then redrawn as 0 or 1.
        if ((socket == 0 || socket == k_socket_last_frame) && counter >= k_web_done_at) {
            counter = k_webs_idle;
            b.i45 = trunc_to_int(math_rnd(k_web_sides_to_follow));
        }
    }
    // Unless two players take part and two are in play, i45 ends every update at 0.
    if (player_count < 2 || players_in_play < 2) b.i45 = 0;
}

void close_update(c_med& b) {
    // i34 counts down by one each update and stops at 0.
    if (b.i34 > 0) b.i34 -= 1;
    cycle(last_boss_pulse_frame, anim_clock_2, k_pulse_frames);
    // The band height is 73 until i10 is set, then 61.
    b.i48 = b.i10 == 0 ? k_band_closed : k_band_open;
}

// The whole update in its order.
struct BossStep {
    // what only names the step for readers; the loop calls step.
    const char* what;
    void (*step)(c_med&);
};
const BossStep k_boss_steps[] = {
    {"set-up", set_up},
    {"height and counter", report_height},
    {"puffs", puff},
    {"animation", animate},
    {"pupils", move_pupils},
    {"blinks", blink},
    {"more counters", animate_more},
    {"opening", open_the_fight},
    {"state count", count_state},
    {"candidate part", last_boss_next_candidate},
    {"columns start", last_boss_start_columns},
    {"next attack", last_boss_start_attack},
    {"core answered", last_boss_answer_core},
    {"opening shower", last_boss_opening_shower},
    {"rain", last_boss_rain},
    {"piece number", last_boss_piece_number},
    {"column", last_boss_lower_column},
    {"wound bleeding", last_boss_bleed_wounds},
    {"wound sprays", last_boss_spray_wounds},
    {"burst", last_boss_burst_open},
    {"heart vents", last_boss_vents},
    {"heart burst", last_boss_burst},
    {"heart open wounds", last_boss_open_wounds},
    {"heart jaw motion", last_boss_move_jaw},
    {"heart timing", last_boss_heart_timing},
    {"heart jaw limits", last_boss_hold_jaw},
    {"web balls", drop_webs},
    {"heart mouths", last_boss_mouths},
    {"heart pods' return", last_boss_pods_return},
    {"heart limits", last_boss_check_heart_limits},
    {"heart destroyed", last_boss_heart_destroyed},
    {"head breaks", last_boss_head_breaks},
    {"crown", last_boss_crown_falls},
    {"eye phase start", last_boss_start_eye_phase},
    // The eye phase, the collapse and the death.
    {"drool", last_boss_drool},
    {"geysers", last_boss_geysers},
    {"mouth stage", last_boss_mouth_stage},
    {"eyes", last_boss_release_eyes},
    {"collapse start", last_boss_start_collapse},
    {"collapse", last_boss_collapse},
    {"collapse's end", last_boss_collapse_timeline},
    {"dead", last_boss_lies_dead},
    {"flash, pulse and band", close_update},
};

}  // namespace

void behave_last_boss(c_med& actor) {
    // Steps run in table order, so a step sees what earlier ones wrote this update; a null step
    // pointer is skipped.
    for (const BossStep& s : k_boss_steps)
        if (s.step != nullptr) s.step(actor);
}

}  // namespace zv
