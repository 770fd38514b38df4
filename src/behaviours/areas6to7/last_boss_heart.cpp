/*
 * Runs the last boss's middle phases as free functions over one actor, each returning early unless
 * the boss is in its state: 14 the body bursting, 15 the heart exposed, 16 the heart destroyed,
 * leading into 17, the eye phase. Within each state i4 serves as the clock, and every change of
 * state here sets it back to 0. The functions share the jaw's y (f2) and speed (f1) and the
 * heart's y (f3), so move_jaw, hold_jaw and the destroyed-state steps all act on the same values.
 * Globals tie the phase to the rest of the area: area_progress, boss_phase and last_boss_step
 * announce milestones, and a waiting timer brings the side pods back.
 */
#include "behaviours/areas6to7/last_boss_heart.h"

#include <array>

#include "actors/difficulty_rows.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

constexpr int k_burst = 14;
constexpr int k_heart_exposed = 15;
constexpr int k_heart_destroyed = 16;
constexpr int k_eye_phase = 17;

constexpr int k_explosion_strip = 2;
constexpr int k_gib_shot = 402;
constexpr int k_ring_shot = 406;
constexpr int k_ring_variant = 2;

// The gibs' looks, int(rnd(6, 12)).
constexpr float k_gib_ib_from = 6.0f;
constexpr float k_gib_ib_to = 12.0f;

// ---- Vents -----------------------------------------------------------------------------------------------

// Three vents on each side, each puffing when its side's random timer stands at its value: at
// x + dx + sign * rnd(from, to), y + dy.
struct Vent {
    // random_timer_b drives the three vents with the smaller dx, random_timer_a the three beyond
    // them.
    int* timer;
    int at;
    float dx;
    float sign;
    float from;
    float to;
    float dy;
    int dir;
};
// Worked: the second vent puffs when random_timer_b reads 40, at x + 97 + rnd_range(-6, 7), y +
// 127.
const Vent k_vents[] = {
    {&random_timer_b, 30, 120.0f, -1.0f, 0.0f, 7.0f, 130.0f, 0},
    {&random_timer_b, 40, 97.0f, 1.0f, -6.0f, 7.0f, 127.0f, 0},
    {&random_timer_b, 50, 69.0f, 1.0f, 0.0f, 7.0f, 124.0f, 0},
    {&random_timer_a, 30, 203.0f, 1.0f, 0.0f, 7.0f, 130.0f, 1},
    {&random_timer_a, 40, 226.0f, 1.0f, -6.0f, 7.0f, 127.0f, 1},
    {&random_timer_a, 50, 254.0f, -1.0f, 0.0f, 7.0f, 124.0f, 1},
};
constexpr int k_vent_shot = 114;
constexpr float k_vent_looks = 4.0f;

// ---- The burst (state 14) --------------------------------------------------------------------------------

constexpr int k_burst_blasts_after = 50;
constexpr float k_burst_blast_dx = 161.0f;
constexpr float k_burst_blast_spread_x = 98.0f;
constexpr float k_burst_blast_dy = 120.0f;
constexpr float k_burst_blast_up = -12.0f;
constexpr float k_burst_blast_down = 20.0f;
constexpr int k_blasts_per_burst = 2;
constexpr int k_body_opens_at = 120;
constexpr int k_heart_out_at = 130;
constexpr float k_jaw_top_dy = 80.0f;  // the jaw's highest y and the heart's first, below the boss's y
// The body's debris at 120: pairs from x + 60 to x + 260, 20 apart.
constexpr float k_debris_from_dx = 60.0f;
constexpr float k_debris_to_dx = 260.0f;
constexpr int k_debris_step = 20;
// Each lower piece carries its column plus 180 in fa, the upper piece its column itself.
constexpr int k_debris_far_side = 180;
constexpr float k_debris_upper_dy = 113.0f;
constexpr float k_debris_lower_dy = 130.0f;
constexpr float k_debris_fb = 2.0f;
constexpr int k_debris_ia = 13;

// ---- The open wounds (state 15) ---------------------------------------------------------------------------

constexpr int k_wounds_open_below = 90;
// Four wounds: gibs at x + dx + rnd(30), y + dy - rnd(dy_spread).
struct Wound {
    float dx;
    float dy;
    float dy_spread;
};
constexpr Wound k_wounds[] = {
    {95.0f, 118.0f, 6.0f}, {60.0f, 110.0f, 0.0f}, {199.0f, 118.0f, 6.0f}, {235.0f, 110.0f, 0.0f}};
constexpr float k_wound_spread_x = 30.0f;
constexpr float k_wound_fa_from = -2.0f;
constexpr float k_wound_fa_to = -0.5f;
constexpr float k_wound_fb_from = -1.0f;
constexpr float k_wound_fb_to = 1.0f;
constexpr int k_gib_dir = 1;

// A ring of eight gibs, 20 from its centre, each flung its own way, in the order of the angle.
struct RingGib {
    float angle;
    float fa;
    float fb;
};
constexpr RingGib k_ring_gibs[] = {{0.0f, -0.3f, 0.0f},   {45.0f, 0.1f, 1.4f},   {90.0f, 1.2f, 2.0f},
                                   {135.0f, 2.2f, 1.4f},  {180.0f, 2.5f, 0.0f},  {225.0f, 2.2f, -1.4f},
                                   {270.0f, 1.2f, -2.0f}, {315.0f, 0.1f, -1.4f}};
constexpr float k_ring_radius = 20.0f;
constexpr int k_ring_gib_ia = 3;
// At i4 5 of the exposed state a single ring of eight gibs leaves x + 160, y + 120, all in variant
// 0.
constexpr int k_wound_ring_at = 5;
constexpr float k_wound_ring_dx = 160.0f;
constexpr float k_wound_ring_dy = 120.0f;

// ---- State 15's timing and the jaw ------------------------------------------------------------------------

constexpr int k_heart_settles_after = 50;
// The sockets open one step at a time, i33 up to 4 and i32 up to 10.
constexpr int k_left_socket_open = 4;
constexpr int k_right_socket_open = 10;
constexpr int k_sockets_open_from_phase = 2;  // above this boss phase
// At i4 100 boss_phase becomes 4, which also meets the socket rule's phase condition.
constexpr int k_pods_called_at = 100;
constexpr int k_boss_phase_pods_called = 4;
// From y + 80 the heart sinks 0.5 an update after i4 50 until it reaches y + 111, 62 updates.
constexpr float k_heart_low_dy = 111.0f;
constexpr float k_heart_sink = 0.5f;
constexpr int k_heart_shrieks_at = 10;
constexpr int k_heart_progress_at = 160;
constexpr int k_heart_progress = 13;
// Hits are wiped while i4 is under 250, so neither the heart nor the columns take damage before
// then.
constexpr int k_hits_count_from = 250;
constexpr int k_jaw_moves_after = 250;

constexpr float k_jaw_low_dy = 101.0f;
// With area_progress 15 or 19 the jaw latches: once f2 reaches y + 101 it is never let back under
// it.
constexpr int k_jaw_latch_progress_a = 15;
constexpr int k_jaw_latch_progress_b = 19;
// The speed gains 0.07 only while under 1, so it can end as high as 1.07; it is never let below
// -2.
constexpr float k_jaw_fall_gain = 0.07f;
constexpr float k_jaw_fall_top = 1.0f;
constexpr float k_jaw_rise_top = -2.0f;

// ---- Mouths -----------------------------------------------------------------------------------------------

// The three mouths: where juice leaves, and where blobs leave with their spread.
struct Mouth {
    float dx;
    float dy;
    float blob_spread;
    float blob_dy;
};
constexpr Mouth k_mouths[] = {{162.0f, 96.0f, 3.0f, 94.0f}, {150.0f, 94.0f, 2.0f, 93.0f}, {173.0f, 94.0f, 2.0f, 93.0f}};
// The mouth cycle runs on i46: at 500 one mouth is chosen, juice flows on 501 to 539, the frame
// i47 opens at 560, 563 and 566 and closes at 574, and blobs leave on 569 to 579.
constexpr int k_mouth_opens_at = 500;
constexpr int k_juice_until = 540;
constexpr int k_blobs_after = 568;
constexpr int k_blobs_until = 580;
constexpr int k_juice_shot = 91;
constexpr int k_blob_shot = 92;
constexpr int k_blob_state = 1;
constexpr float k_juice_fa = 0.5f;
constexpr float k_juice_frames = 3.0f;
constexpr float k_juice_fb_from = -0.4f;
constexpr float k_juice_fb_to = 0.0f;
constexpr float k_juice_ib_from = 12.0f;
constexpr float k_juice_ib_to = 26.0f;
constexpr float k_blob_fb = 2.0f;

struct MouthFrame {
    int at;
    int frame;
};
constexpr MouthFrame k_mouth_frames[] = {{560, 1}, {563, 2}, {566, 3}, {574, 0}};

// The cycle restarts when the counter reaches `at`, from int(rnd(from, to)): easy, normal, hard.
struct MouthRestart {
    int at;
    float from;
    float to;
};
// Worked: easy restarts at 680 into 0 to 100, leaving 400 to 500 updates until the next opening at
// 500; hard restarts at 600 into 150 to 210, leaving only 290 to 350.
constexpr DifficultyOnlyRow<MouthRestart> k_mouth_restarts{
    {{680, 0.0f, 101.0f}, {600, 0.0f, 101.0f}, {600, 150.0f, 211.0f}}};

// ---- The pods' return ---------------------------------------------------------------------------------

constexpr int k_waiting_progress = 17;
constexpr int k_pods_progress = 18;
constexpr int k_waits_for = 700;
constexpr int k_boss_phase_pods_due = 5;
constexpr int k_boss_phase_pods_back = 6;
constexpr int k_counter_pods_due = 24;
constexpr int k_pods_after = 90;
// Kind 100 actors, one per side (1 and 2), spawned 10 above final_boss_y.
constexpr int k_side_pod = 100;
constexpr int k_pod_above_final_y = 10;
struct PodStart {
    int x;
    int side;
};
constexpr PodStart k_pod_starts[] = {{8368, 1}, {8570, 2}};

// ---- The limits ---------------------------------------------------------------------------------------

const DifficultyRow<LastBossHeartLimits> k_heart_limits{
    {{65, 80}, {100, 116}, {76, 95}, {110, 138}, {90, 106}, {125, 150}}};
// Written on every update hit_count stays above the column limit.
constexpr int k_columns_give_way = 3;
constexpr int k_step_heart_destroyed = 1;

// ---- The heart destroyed (state 16) ------------------------------------------------------------------

constexpr float k_jaw_rise = 0.2f;
constexpr int k_heart_blasts_below = 50;
constexpr float k_heart_blast_dx = 163.0f;
constexpr float k_heart_blast_spread_x = 15.0f;
constexpr float k_heart_blast_dy = 13.0f;
constexpr float k_heart_blast_up = -42.0f;
constexpr float k_heart_blast_down = 12.0f;
// Between i4 51 and 131, on updates anim_clock_8 reads 0, nine angles each send three pieces, 27
// in all, from y + 100, 80 and 60 at speeds 10, 8 and 6.
constexpr int k_heart_rings_after = 50;
constexpr int k_heart_rings_below = 132;
constexpr float k_heart_ring_dx = 160.0f;
constexpr int k_heart_ring_ia = 14;
constexpr int k_heart_ring_ib = 10;
// Each angle sends three pieces, from three heights at three speeds.
struct RingSource {
    float dy;
    float fb;
};
constexpr RingSource k_heart_ring_sources[] = {{100.0f, 10.0f}, {80.0f, 8.0f}, {60.0f, 6.0f}};

// The head's two sides, where it breaks at 145 and 146.
constexpr float k_head_sides_dx[] = {88.0f, 235.0f};
constexpr float k_head_sides_dy = 83.0f;
// The head breaks over three updates: rings at 145, gib rings at 146, blasts and the burst at 150.
constexpr int k_head_rings_at = 145;
constexpr int k_head_gibs_at = 146;
constexpr int k_head_blasts_at = 150;
constexpr float k_head_ring_fb = 1.0f;
constexpr int k_head_ring_ia = 15;
constexpr int k_head_ring_ib = 10;
struct Offset {
    float dx;
    float dy;
};
constexpr Offset k_head_blasts[] = {{54.0f, 128.0f}, {269.0f, 128.0f}, {122.0f, 16.0f}, {202.0f, 16.0f},
                                    {87.0f, 24.0f},  {236.0f, 24.0f},  {104.0f, 15.0f}, {219.0f, 15.0f}};
constexpr float k_head_burst_dx = 160.0f;
constexpr float k_head_burst_dy = 97.0f;
// At 150, for each right angle two pieces (the second turned by 45), then one per 45 degrees.
struct BurstPiece {
    float turn;
    float fb;
    int ib;
};
// Worked: angles 0, 90, 180, 270 and 360 each send a speed 2 piece and one turned 45 at speed 4,
// ten in all; nine angles 45 apart then add speed 6.5 pieces, nineteen together.
constexpr BurstPiece k_head_burst_pairs[] = {{0.0f, 2.0f, 8}, {45.0f, 4.0f, 9}};
constexpr BurstPiece k_head_burst_last{0.0f, 6.5f, 10};

// From i4 135 a glob leaves x + 133 whenever anim_clock_5 reads 0, its y offset by the jaw speed
// f1.
constexpr int k_globs_from = 135;
constexpr int k_glob_shot = 95;
constexpr float k_glob_dx = 133.0f;
constexpr float k_glob_dy = 49.0f;
constexpr int k_crown_at = 134;
constexpr float k_crown_dy = -58.0f;
constexpr float k_crown_gravity = 0.12f;
constexpr float k_crown_top_speed = 4.0f;
constexpr int k_eye_phase_at = 160;
constexpr int k_step_eye_phase = 4;

// Angles 0 to 360 inclusive, `step` apart.
template <class F>
void for_angles(int step, F&& each) {
    // Inclusive of 360, so step 45 gives nine angles and step 90 five, with 0 and 360 pointing the
    // same way.
    for (int a = 0; a <= 360; a += step) each(static_cast<float>(a));
}

// Each gib sits 20 from the centre at its angle (sin for x, cos for y) and is flung with its row's
// fa and fb; with alternate_variant the variants run 0, 1, 0, 1, otherwise all are 0.
void ring_gibs(float cx, float cy, bool alternate_variant) {
    int variant = 0;
    for (const RingGib& g : k_ring_gibs) {
        const float gx = cx + k_ring_radius * sin_deg(g.angle);
        const float gy = cy + k_ring_radius * cos_deg(g.angle);
        const int ib = trunc_to_int(math_rnd_range(k_gib_ib_from, k_gib_ib_to));
        spawn_enemy_shot(k_gib_shot, trunc_to_int(gx), trunc_to_int(gy), 0, g.fa, 0, variant, g.fb, k_ring_gib_ia,
                         k_gib_dir, ib);
        if (alternate_variant) variant = 1 - variant;
    }
}

// Shot 406 in variant 2; callers pass the angle in fa.
void ring_piece(float px, float py, float fa, float fb, int ia, int ib) {
    spawn_enemy_shot(k_ring_shot, trunc_to_int(px), trunc_to_int(py), 0, fa, 0, k_ring_variant, fb, ia, 0, ib);
}

}  // namespace

// Null when the running difficulty and player count have no row; check_heart_limits then does
// nothing.
const LastBossHeartLimits* last_boss_heart_limits() { return by_difficulty_and_players(k_heart_limits); }

// Each vent checks its timer on every update of state 15; vents sharing a timer have different
// values, so they puff on different updates.
void last_boss_vents(c_med& boss) {
    if (boss.state != k_heart_exposed) return;
    for (const Vent& v : k_vents) {
        if (*v.timer != v.at) continue;
        const float offset = math_rnd_range(v.from, v.to);
        const float px = boss.x + v.dx + v.sign * offset;
        const int ib = trunc_to_int(math_rnd(k_vent_looks));
        spawn_enemy_shot(k_vent_shot, trunc_to_int(px), trunc_to_int(boss.y + v.dy), 0, 0.0f, 0, 0, 0.0f, 0, v.dir, ib);
    }
}

// From i4 51, on each update anim_clock_7 reads 0, two explosions go off about x + 161 (within 98
// either way), y + 120 (-12 to +20). At 120 the jaw and heart are placed at y + 80 and the body
// throws its debris; at 130 the heart is exposed and i4 restarts.
void last_boss_burst(c_med& boss) {
    if (boss.state != k_burst) return;
    if (anim_clock_7 == 0 && boss.i4 > k_burst_blasts_after) {
        play_sfx(snd_explo2, sfx_channel_1, 0);
        for (int k = 0; k < k_blasts_per_burst; ++k) {
            const float dx = math_rnd_range(-k_burst_blast_spread_x, k_burst_blast_spread_x);
            const float dy = math_rnd_range(k_burst_blast_up, k_burst_blast_down);
            spawn_explosion(trunc_to_int(boss.x + k_burst_blast_dx + dx), trunc_to_int(boss.y + k_burst_blast_dy + dy),
                            k_explosion_strip);
        }
    }
    if (boss.i4 == k_body_opens_at) {
        play_sfx(snd_blow, sfx_channel_6, 0);
        boss.f2 = boss.y + k_jaw_top_dy;
        boss.f3 = boss.y + k_jaw_top_dy;
        int p = trunc_to_int(boss.x + k_debris_from_dx);
        int q = p + k_debris_far_side;
        // Worked, with a whole x: at x + 60 along is 3, giving the upper piece look 8 and the
        // lower 17; at x + 260 along is 13, giving 18 and 7.
        while (static_cast<float>(p) <= boss.x + k_debris_to_dx) {
            const float along = (static_cast<float>(p) - boss.x) / static_cast<float>(k_debris_step);
            spawn_enemy_shot(k_ring_shot, p, trunc_to_int(boss.y + k_debris_upper_dy), 0, static_cast<float>(p), 0,
                             k_ring_variant, k_debris_fb, k_debris_ia, 0, trunc_to_int(along + 5.0f));
            spawn_enemy_shot(k_ring_shot, p, trunc_to_int(boss.y + k_debris_lower_dy), 0, static_cast<float>(q), 0,
                             k_ring_variant, k_debris_fb, k_debris_ia, 0, trunc_to_int(20.0f - along));
            p += k_debris_step;
            q += k_debris_step;
        }
    }
    if (boss.i4 == k_heart_out_at) {
        boss.state = k_heart_exposed;
        boss.i4 = 0;
    }
}

void last_boss_open_wounds(c_med& boss) {
    if (boss.state != k_heart_exposed) return;
    // Gibs leave the wounds only while i4 is under 90, on updates where anim_clock_5 reads 0.
    if (boss.i4 < k_wounds_open_below && anim_clock_5 == 0) {
        for (const Wound& w : k_wounds) {
            const float fa = math_rnd_range(k_wound_fa_from, k_wound_fa_to);
            const float fb = math_rnd_range(k_wound_fb_from, k_wound_fb_to);
            const int ib = trunc_to_int(math_rnd_range(k_gib_ib_from, k_gib_ib_to));
            const float dx = math_rnd(k_wound_spread_x);
            float py = boss.y + w.dy;
            // Wounds without a y spread skip this draw, taking one fewer random number.
            if (w.dy_spread > 0.0f) {
                const float dy = math_rnd(w.dy_spread);
                py -= dy;
            }
            spawn_enemy_shot(k_gib_shot, trunc_to_int(boss.x + w.dx + dx), trunc_to_int(py), 0, fa, 0, 0, fb, 0,
                             k_gib_dir, ib);
        }
    }
    if (boss.i4 == k_wound_ring_at) ring_gibs(boss.x + k_wound_ring_dx, boss.y + k_wound_ring_dy, false);
}

// The jaw moves by its speed only late in state 15 (i4 past 250) and throughout state 16; the
// speed itself changes in hold_jaw and heart_destroyed.
void last_boss_move_jaw(c_med& boss) {
    const bool late_in_state_15 = boss.state == k_heart_exposed && boss.i4 > k_jaw_moves_after;
    if (late_in_state_15 || boss.state == k_heart_destroyed) boss.f2 += boss.f1;
}

// Socket counters step only after i4 50, on updates anim_clock_4 reads 0, and while boss_phase is
// above 2.
void last_boss_heart_timing(c_med& boss) {
    if (boss.state != k_heart_exposed) return;
    if (boss.i4 > k_heart_settles_after && anim_clock_4 == 0 && boss_phase > k_sockets_open_from_phase) {
        if (boss.i33 < k_left_socket_open) boss.i33 += 1;
        if (boss.i32 < k_right_socket_open) boss.i32 += 1;
    }
    if (boss.i4 == k_pods_called_at) boss_phase = k_boss_phase_pods_called;
    if (boss.i4 > k_heart_settles_after && boss.f3 < boss.y + k_heart_low_dy) boss.f3 += k_heart_sink;
    if (boss.i4 == k_heart_shrieks_at) play_sfx(snd_shriek3, sfx_channel_10, 0);
    if (boss.i4 == k_heart_progress_at) area_progress = k_heart_progress;
    if (boss.i4 < k_hits_count_from) boss.hit_count = 0;
}

// Runs in every state. The jaw is never let above y + 80, and reaching that stop kills its speed.
// The latch holds only while area_progress is 15 or 19; any other progress clears it. In state 16,
// where heart_destroyed takes 0.2 an update and this adds 0.07, the speed settles at the -2 floor.
void last_boss_hold_jaw(c_med& boss) {
    if (boss.f2 < boss.y + k_jaw_top_dy) {
        boss.f2 = boss.y + k_jaw_top_dy;
        boss.f1 = 0.0f;
    }
    const float low = boss.y + k_jaw_low_dy;
    if (area_progress == k_jaw_latch_progress_a || area_progress == k_jaw_latch_progress_b) {
        if (boss.f2 >= low) last_boss_jaw_latch = 1;
        if (last_boss_jaw_latch == 1 && boss.f2 < low) boss.f2 = low;
    } else {
        last_boss_jaw_latch = 0;
    }
    if (boss.f1 < k_jaw_fall_top) boss.f1 += k_jaw_fall_gain;
    if (boss.f1 < k_jaw_rise_top) boss.f1 = k_jaw_rise_top;
}

// i46 counts only in state 15, but the restart check at the end runs in every state; the mouth
// chosen at 500 stays in i9 for the rest of the cycle.
void last_boss_mouths(c_med& boss) {
    if (boss.state == k_heart_exposed) {
        boss.i46 = add_wrapped(boss.i46, 1);
        if (boss.i46 == k_mouth_opens_at) {
            boss.i9 = trunc_to_int(math_rnd(static_cast<float>(std::size(k_mouths))));
            play_sfx(snd_juice, sfx_channel_7, 0);
        }
        // A mouth number outside the three spits nothing.
        const bool known_mouth = boss.i9 >= 0 && boss.i9 < static_cast<int>(std::size(k_mouths));
        const Mouth* mouth = known_mouth ? &k_mouths[boss.i9] : nullptr;
        if (mouth != nullptr && boss.i46 > k_mouth_opens_at && boss.i46 < k_juice_until && anim_clock_2 == 0) {
            const float fa = math_rnd_range(-k_juice_fa, k_juice_fa);
            const int frame = trunc_to_int(math_rnd(k_juice_frames));
            const float fb = math_rnd_range(k_juice_fb_from, k_juice_fb_to);
            const int ib = trunc_to_int(math_rnd_range(k_juice_ib_from, k_juice_ib_to));
            spawn_enemy_shot(k_juice_shot, trunc_to_int(boss.x + mouth->dx), trunc_to_int(boss.y + mouth->dy), 0, fa,
                             frame, 0, fb, 1, 1, ib);
        }
        for (const MouthFrame& f : k_mouth_frames)
            if (boss.i46 == f.at) boss.i47 = f.frame;
        if (mouth != nullptr && boss.i46 > k_blobs_after && boss.i46 < k_blobs_until && anim_clock_2 == 0) {
            const int frame = trunc_to_int(math_rnd(k_juice_frames));
            const float fb = math_rnd(k_blob_fb);
            const float dx = math_rnd_range(-mouth->blob_spread, mouth->blob_spread);
            spawn_enemy_shot(k_blob_shot, trunc_to_int(boss.x + mouth->dx + dx), trunc_to_int(boss.y + mouth->blob_dy),
                             k_blob_state, 0.0f, frame, 0, fb, 1, 0, 0);
        }
    }
    // With no row for the running difficulty, i46 is never restarted.
    if (const MouthRestart* r = by_difficulty_only(k_mouth_restarts); r != nullptr && boss.i46 == r->at)
        boss.i46 = trunc_to_int(math_rnd_range(r->from, r->to));
}

// Only before the heart is destroyed. While area_progress is 17 the event timer counts; with
// progress 18 the stage counter shrieks on its first update and, after 90 more, spawns the two
// side pods once, moving boss_phase to 6 so they are not spawned again.
void last_boss_pods_return(c_med& boss) {
    if (boss.state >= k_heart_destroyed) return;
    if (area_progress == k_waiting_progress) last_boss_event_timer = add_wrapped(last_boss_event_timer, 1);
    if (area_progress == k_pods_progress) {
        if (boss_stage_frames == 0) play_sfx(snd_shriek3, sfx_channel_10, 0);
        boss_stage_frames = add_wrapped(boss_stage_frames, 1);
        if (boss_stage_frames > k_pods_after && boss_phase == k_boss_phase_pods_due) {
            for (const PodStart& p : k_pod_starts)
                spawn_actor(p.x, final_boss_y - k_pod_above_final_y, k_side_pod, 0, 0, 0, 0, 0, 0, 0, p.side, 0.0f,
                            0.0f, 0.0f);
            boss_phase = k_boss_phase_pods_back;
            play_sfx(snd_head, sfx_channel_8, 0);
        }
    }
    // Checked after the counting above, so the switch happens on the update the timer reaches 700,
    // and the shriek plays on the next, while boss_stage_frames is still 0.
    if (last_boss_event_timer == k_waits_for) {
        area_progress = k_pods_progress;
        boss_phase = k_boss_phase_pods_due;
        last_boss_part_counter = k_counter_pods_due;
        boss_stage_frames = 0;
        last_boss_event_timer = 0;
    }
}

// Both limits compare strictly, so a limit of 80 needs 81 hits. The heart can only be destroyed
// while exposed; the column limit applies in any state.
void last_boss_check_heart_limits(c_med& boss) {
    const LastBossHeartLimits* limits = last_boss_heart_limits();
    if (limits == nullptr) return;
    if (boss.hit_count > limits->column) arena_column_state = k_columns_give_way;
    // Destroying the heart restarts i4 and the mouth counter, tells the area script step 1, clears
    // both pods' return flags and sets i9 to 0.
    if (boss.hit_count > limits->heart && boss.state == k_heart_exposed) {
        boss.state = k_heart_destroyed;
        boss.i4 = 0;
        boss.i46 = 0;
        last_boss_step = k_step_heart_destroyed;
        left_pod_returned = 0;
        right_pod_returned = 0;
        boss.i9 = 0;
    }
}

// The jaw speed loses 0.2 every update. On updates anim_clock_6 reads 0 the explosion sound plays
// throughout the state, but blasts about the heart at f3 + 13 go off only while i4 is under 50.
void last_boss_heart_destroyed(c_med& boss) {
    if (boss.state != k_heart_destroyed) return;
    boss.f1 -= k_jaw_rise;
    if (anim_clock_6 == 0) {
        play_sfx(snd_explo2, sfx_channel_1, 0);
        if (boss.i4 < k_heart_blasts_below) {
            const float dx = math_rnd_range(-k_heart_blast_spread_x, k_heart_blast_spread_x);
            const float dy = math_rnd_range(k_heart_blast_up, k_heart_blast_down);
            spawn_explosion(trunc_to_int(boss.x + k_heart_blast_dx + dx), trunc_to_int(boss.f3 + k_heart_blast_dy + dy),
                            k_explosion_strip);
        }
    }
    if (boss.i4 > k_heart_rings_after && boss.i4 < k_heart_rings_below && anim_clock_8 == 0) {
        for_angles(45, [&](float a) {
            for (const RingSource& s : k_heart_ring_sources)
                ring_piece(boss.x + k_heart_ring_dx, boss.y + s.dy, a, s.fb, k_heart_ring_ia, k_heart_ring_ib);
        });
    }
}

// Each event keys on one exact i4 value, so it fires once.
void last_boss_head_breaks(c_med& boss) {
    if (boss.state != k_heart_destroyed) return;
    if (boss.i4 == k_head_rings_at) {
        for_angles(90, [&](float a) {
            for (float dx : k_head_sides_dx)
                ring_piece(boss.x + dx, boss.y + k_head_sides_dy, a, k_head_ring_fb, k_head_ring_ia, k_head_ring_ib);
        });
    }
    if (boss.i4 == k_head_gibs_at)
        for (float dx : k_head_sides_dx) ring_gibs(boss.x + dx, boss.y + k_head_sides_dy, true);
    if (boss.i4 == k_head_blasts_at) {
        play_sfx(snd_explo7, sfx_channel_2, 0);
        for (const Offset& o : k_head_blasts)
            spawn_explosion(trunc_to_int(boss.x + o.dx), trunc_to_int(boss.y + o.dy), k_explosion_strip);
        const float bx = boss.x + k_head_burst_dx;
        const float by = boss.y + k_head_burst_dy;
        for_angles(90, [&](float a) {
            for (const BurstPiece& p : k_head_burst_pairs) ring_piece(bx, by, a + p.turn, p.fb, k_head_ring_ia, p.ib);
        });
        for_angles(45, [&](float a) {
            ring_piece(bx, by, a + k_head_burst_last.turn, k_head_burst_last.fb, k_head_ring_ia, k_head_burst_last.ib);
        });
        play_sfx(snd_juice2, sfx_channel_9, 0);
    }
}

void last_boss_crown_falls(c_med& boss) {
    if (boss.state != k_heart_destroyed) return;
    if (boss.i4 >= k_globs_from && anim_clock_5 == 0)
        spawn_enemy_shot(k_glob_shot, trunc_to_int(boss.x + k_glob_dx), trunc_to_int(boss.y + k_glob_dy + boss.f1), 0,
                         0.0f, 0, 0, 0.0f, 0, 0, 0);
    // The crown's speed and y take the left pupil's drift fields, free since the pupils stopped.
    if (boss.i4 == k_crown_at) {
        boss.f10 = boss.y + k_crown_dy;
        boss.f9 = 0.0f;
        boss.i19 = 0;
    }
    if (boss.i4 > k_crown_at) {
        boss.f10 += boss.f9;
        if (boss.f9 < k_crown_top_speed) boss.f9 += k_crown_gravity;
    }
}

// At i4 160 the eye phase begins: the state clock, jaw speed, i23, i1 and the event timer reset,
// and last_boss_step 4 tells the area script.
void last_boss_start_eye_phase(c_med& boss) {
    if (boss.state != k_heart_destroyed || boss.i4 != k_eye_phase_at) return;
    boss.state = k_eye_phase;
    boss.i4 = 0;
    boss.f1 = 0.0f;
    boss.i23 = 0;
    last_boss_step = k_step_eye_phase;
    boss.i1 = 0;
    last_boss_event_timer = 0;
}

}  // namespace zv
