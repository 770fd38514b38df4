/*
 * Drives the last boss from its eye phase (state 17) through the collapse (18) to lying dead (19),
 * one step per function, each returning at once in other states. In state 17 the mouth advances
 * through its stages in i9 and i23, which gate the drool and globs, while the shared
 * last_boss_step selects the geyser rows, releases the eyes at step 9 and starts the collapse at
 * step 15. The collapse counts i1 up each update: the camera shake, music fade and rings run off
 * i1 and spray_curve, and k_collapse_rows plays the final blasts at set i1 values until lie_dead
 * moves the boss to state 19, where it only bleeds.
 */
#include "behaviours/areas6to7/last_boss_death.h"

#include <array>
#include <iterator>

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/audio.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

constexpr int k_eye_phase = 17;
constexpr int k_collapse = 18;
constexpr int k_dead = 19;

constexpr int k_juice_shot = 91;
constexpr int k_glob_shot = 95;
constexpr float k_juice_frames = 3.0f;

// ---- State 17: crown, drool and globs -----------------------------------------------------------------

constexpr float k_crown_gravity = 0.12f;
// f9 gains 0.12 per update only while below 4, so it can end a little above: 33 steps from 0 reach
// 3.96, the 34th gives 4.08.
constexpr float k_crown_top_speed = 4.0f;
constexpr int k_step_geyser_stream = 7;
constexpr int k_globs_below_mouth_step = 2;

// The drool from the mouth's two corners on clock 3, each while i4 is below its limit: at
// (x + dx + rnd(-dx_spread, dx_spread), y + dy + rnd(-dy_spread, dy_spread)).
struct DroolRow {
    int below;
    float dx;
    float dx_spread;
    float dy;
    float dy_spread;
    float fa_from;
    float fa_to;
    float fb_from;
    float fb_to;
};
// Worked: the first row drips while i4 is under 150 at a fixed x + 125 with y jittered by up to 3;
// the second runs until i4 reaches 220 at x + 230 to 236 and a fixed y + 9.
constexpr DroolRow k_drool[] = {
    {150, 125.0f, 0.0f, 35.0f, 3.0f, 0.4f, 0.9f, -0.4f, 0.0f},
    {220, 233.0f, 3.0f, 9.0f, 0.0f, -1.0f, -0.3f, 0.5f, 1.0f},
};
constexpr int k_drool_dir = 1;
constexpr float k_drool_ib_from = 10.0f;
constexpr float k_drool_ib_to = 26.0f;

// While the mouth has taken fewer than two steps: a glob from the mouth on clock 5 (its ib the
// mouth step), and on clock 3 juice from the lip's two ends.
constexpr float k_glob_dx = 133.0f;
constexpr float k_glob_dy = 49.0f;
struct LipRow {
    float dx;
    float fa_from;
    float fa_to;
};
// The two lip ends throw juice to opposite sides: the left end's fa is -0.8 to 0, the right end's
// 0 to 0.8.
constexpr LipRow k_lips[] = {{135.0f, -0.8f, 0.0f}, {183.0f, 0.0f, 0.8f}};
constexpr float k_lip_dy = 105.0f;
constexpr float k_lip_fb_from = -0.1f;
constexpr float k_lip_fb_to = 0.0f;
constexpr int k_lip_dir = 3;
constexpr float k_lip_ib_from = 15.0f;
constexpr float k_lip_ib_to = 26.0f;

// ---- Geysers ------------------------------------------------------------------------------------------

// A wall of drops across the floor: for d = 0, step, .., 56 one drop at
// (camera_x + 132 + d, camera_y + dy + rnd(spread) - shift).
struct GeyserWall {
    int step;
    float dy;
    float spread;
    float shift;
};
// Walls span d = 0 to 56: a step of 4 gives 15 drops, a step of 7 gives 9.
constexpr int k_geyser_width = 56;
constexpr float k_geyser_dx = 132.0f;

// By last_boss_step, in this order: a row whose step stands there throws its walls and its stream
// and moves the step on (6 to 7 happens before the stream row looks, so the stream starts in the
// same update).
struct GeyserRow {
    int at_step;
    std::array<GeyserWall, 2> walls;
    int wall_count;
    int stream;  // drops per update at (camera_x + 132 + rnd(56), camera_y + 225 + rnd(6) - 3)
    int then_step;
};
// Step 6 throws two walls of 15 and 9 drops and sets 7; row 7 then throws two stream drops and
// leaves the step at 7, so the stream repeats every update until the step changes. Step 8 throws
// one 15-drop wall and sets 9.
constexpr GeyserRow k_geysers[] = {
    {6, {{{4, 225.0f, 7.0f, 5.0f}, {7, 210.0f, 7.0f, 0.0f}}}, 2, 0, 7},
    {7, {}, 0, 2, 7},
    {8, {{{4, 225.0f, 8.0f, 5.0f}}}, 1, 0, 9},
};
constexpr float k_stream_dy = 225.0f;
constexpr float k_stream_spread = 6.0f;
constexpr float k_stream_shift = 3.0f;
// Every geyser drop is thrown upwards: fa rnd(2) - 1, fb rnd(1.4) + 1.6, ib int(rnd(5) + 25).
constexpr float k_geyser_fa_range = 2.0f;
constexpr float k_geyser_fa_shift = 1.0f;
constexpr float k_geyser_fb_range = 1.4f;
constexpr float k_geyser_fb_base = 1.6f;
constexpr float k_geyser_ib_range = 5.0f;
constexpr float k_geyser_ib_base = 25.0f;
constexpr int k_geyser_dir = 1;

// ---- The mouth's stages -------------------------------------------------------------------------------

constexpr int k_mouth_closed = 0;
constexpr int k_mouth_loosened = 1;
constexpr int k_mouth_opening = 2;
constexpr int k_mouth_open = 3;
constexpr float k_drool_growth = 0.1f;
constexpr float k_drool_loosens_above = 40.0f;
// In the opening stage i1 cycles 0 to 4 and the mouth takes a step in i23 each time it reads 4, so
// four steps take about twenty updates.
constexpr int k_mouth_step_period = 5;
constexpr int k_mouth_step_at = 4;
constexpr int k_mouth_steps = 4;

// ---- The eyes -----------------------------------------------------------------------------------------

constexpr int k_step_eyes_due = 9;
constexpr int k_eye_kind = 103;
constexpr int k_eye_drops_for = 49;  // the updates after an eye's release that its socket drips
// Marks an eye whose release leaves last_boss_part_counter alone.
constexpr int k_no_counter = -1;

// Each eye: released when the event timer reaches `at`, at (x + dx, y + dy) with i6 `side`, its
// anchor set there; then its socket drips at (x + drip_dx + rnd(-10, 10), y + drip_dy + rnd(-10, 10)).
struct EyeRow {
    int at;
    float dx;
    float dy;
    int side;
    float* anchor_x;
    float* anchor_y;
    int part_counter;
    float drip_dx;
    float drip_dy;
};
// Worked: the left eye leaves at timer 80 and its socket drips on 81 to 129; the right one leaves
// at 280, drips on 281 to 329, and sets last_boss_part_counter to 100.
const EyeRow k_eyes[] = {
    {80, 88.0f, 77.0f, 0, &boss_part_b_x, &boss_part_b_y, k_no_counter, 103.0f, 93.0f},
    {280, 203.0f, 82.0f, 1, &boss_part_a_x, &boss_part_a_y, 100, 218.0f, 97.0f},
};
constexpr float k_drip_spread = 10.0f;
constexpr float k_drip_fa_from = -0.4f;
constexpr float k_drip_fa_to = 0.0f;
constexpr float k_drip_fb_from = -1.0f;
constexpr float k_drip_fb_to = 1.0f;
constexpr float k_drip_ib_from = 15.0f;
constexpr float k_drip_ib_to = 25.0f;

// ---- The collapse (state 18) --------------------------------------------------------------------------

constexpr int k_step_collapse = 15;
// spray_curve starts at 1 when the collapse begins; the shake and fade run only while it is above
// 0, and the last ring fires once it is below 0.
constexpr float k_ring_growth_start = 1.0f;
constexpr float k_ring_turn = 6.0f;
constexpr int k_shakes_after = 140;
constexpr int k_growth_falls_after = 250;
constexpr float k_growth_fall = 0.01f;
// The camera's resting place; shake rows with no sign and the last ring return an axis here.
constexpr float k_rest_camera_x = 8328.0f;
constexpr float k_rest_camera_y = 1393.0f;

// The shake, in this order: each row acts when its clock stands at `at`; a row with no sign puts
// the camera at `rest`, the others move it by sign * rnd(2, 4).
struct ShakeRow {
    const int* clock;
    int at;
    float* camera;
    float sign;
    float rest;
};
// Worked on anim_clock_7: at 2 x moves by +2 to +4, at 4 it returns to rest, at 6 it moves by -2
// to -4, at 0 it returns; y rests at anim_clock_3's 0 and moves by -2 to -4 at 2.
const ShakeRow k_shake[] = {
    {&anim_clock_7, 2, &camera_x, 1.0f, 0.0f},  {&anim_clock_7, 4, &camera_x, 0.0f, k_rest_camera_x},
    {&anim_clock_7, 6, &camera_x, -1.0f, 0.0f}, {&anim_clock_7, 0, &camera_x, 0.0f, k_rest_camera_x},
    {&anim_clock_3, 0, &camera_y, 0.0f, k_rest_camera_y}, {&anim_clock_3, 2, &camera_y, -1.0f, 0.0f},
};
constexpr float k_shake_from = 2.0f;
constexpr float k_shake_to = 4.0f;
// Each shaking update takes a hundredth of music_fade_full off music_fade, so a full fade empties
// in about 100 updates.
constexpr float k_fade_parts = 100.0f;

constexpr float k_ring_dx = 160.0f;
constexpr float k_ring_dy = 94.0f;
constexpr int k_spinning_ring_shot = 420;
constexpr int k_spinning_ring_step = 60;  // seven shots, 0 to 360
constexpr int k_last_ring_shot = 419;
constexpr int k_last_ring_step = 20;  // nineteen shots, 0 to 360
// The last ring's ib runs from 20 to 38, one per shot: a / 20 + 20.
constexpr int k_last_ring_ib_base = 20;

// The body's last blasts.
constexpr int k_smoke_shot = 401;
constexpr int k_piece_shot = 406;
constexpr int k_gib_shot = 402;
constexpr int k_piece_variant = 2;
constexpr float k_piece_fb = 2.0f;
constexpr int k_piece_ib = 10;

constexpr float k_side_left_dx = 45.0f;
constexpr float k_side_right_dx = 278.0f;
constexpr float k_side_smoke_dy = 72.0f;
constexpr float k_side_smoke_spread = 7.0f;
constexpr int k_side_smoke_dy_per = 35;  // y grows by a div 35
// dir is a / 90 in integer steps: 0 for a of 0 and 45, up to 4 for 360.
constexpr int k_side_smoke_dir_per = 90;
constexpr float k_side_smoke_fa = 1.0f;
constexpr float k_side_piece_dy = 76.0f;
constexpr int k_side_left_ia = 2;
constexpr int k_side_right_ia = 16;

constexpr int k_gib_pairs = 7;
constexpr float k_gib_left_dx = 50.0f;
constexpr float k_gib_right_dx = 273.0f;
constexpr float k_gib_dy = 128.0f;
constexpr float k_gib_spread = 6.0f;
constexpr float k_gib_fa_from = 0.5f;
constexpr float k_gib_fa_to = 3.0f;
constexpr int k_gib_dir = 1;
constexpr float k_gib_ib_from = 6.0f;
constexpr float k_gib_ib_to = 12.0f;
struct GibSide {
    float dx;
    float fb_from;
    float fb_to;
};
constexpr GibSide k_gib_sides[] = {{k_gib_left_dx, 2.0f, 5.0f}, {k_gib_right_dx, -5.0f, -2.0f}};

constexpr float k_column_left_dx = 21.0f;
constexpr float k_column_right_dx = 302.0f;
constexpr float k_column_dy = 33.0f;
constexpr int k_column_pieces = 13;
constexpr int k_column_spacing = 10;
constexpr int k_column_turn = 60;
constexpr int k_column_ia = 8;

// camera_y from i1 440 to 447 as the body settles.
constexpr int k_settle_from = 440;
// Indexed by i1 - 440: the camera bobs between 1396 and 1393 and ends at 447 on 1393, the resting
// y.
constexpr float k_settle_camera_y[] = {1396.0f, 1393.0f, 1396.0f, 1393.0f, 1395.0f, 1393.0f, 1394.0f, 1393.0f};

constexpr int k_summoner_shot = 116;
constexpr int k_no_more_webs = 9;

// ---- State 19 -----------------------------------------------------------------------------------------

// The four wounds it bleeds from on clock 3: at (x + dx, y + dy + rnd(-3, 3)).
struct BleedRow {
    float dx;
    float dy;
    float fa_from;
    float fa_to;
};
constexpr BleedRow k_bleeding[] = {{43.0f, 128.0f, 0.4f, 0.9f},
                                   {280.0f, 128.0f, -0.9f, -0.4f},
                                   {46.0f, 78.0f, 0.4f, 1.2f},
                                   {278.0f, 78.0f, -1.2f, -0.4f}};
constexpr float k_bleed_spread = 3.0f;
constexpr float k_bleed_fb_from = -0.4f;
constexpr float k_bleed_fb_to = 0.0f;
constexpr int k_bleed_dir = 1;
constexpr float k_bleed_ib_from = 15.0f;
constexpr float k_bleed_ib_to = 25.0f;

// A drop of juice (shot 91) at (px, py).
void juice(float px, float py, float fa, int frame, float fb, int dir, int ib) {
    // Passes 0 for ia; the direction comes from the caller.
    spawn_enemy_shot(k_juice_shot, trunc_to_int(px), trunc_to_int(py), 0, fa, frame, 0, fb, 0, dir, ib);
}

// A geyser drop at (px, py): its looks drawn after its place.
void geyser_drop(float px, float py) {
    const float fa = math_rnd(k_geyser_fa_range) - k_geyser_fa_shift;
    const int frame = trunc_to_int(math_rnd(k_juice_frames));
    const float fb = math_rnd(k_geyser_fb_range) + k_geyser_fb_base;
    const int ib = trunc_to_int(math_rnd(k_geyser_ib_range) + k_geyser_ib_base);
    juice(px, py, fa, frame, fb, k_geyser_dir, ib);
}

void piece(float px, float py, float fa, int ia) {
    // Every piece uses variant 2, fb 2 and ib 10; only the position, the angle fa and ia vary.
    spawn_enemy_shot(k_piece_shot, trunc_to_int(px), trunc_to_int(py), 0, fa, 0, k_piece_variant, k_piece_fb, ia, 0,
                     k_piece_ib);
}

// ---- The collapse's timeline ---------------------------------------------------------------------------

// At 430: smoke, and two fans of pieces from the body's sides.
void blast_the_sides(c_med& b) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    // a runs 0, 45, .., 360: nine angles with both ends included, so each side gets nine smoke
    // puffs and nine pieces.
    for (int a = 0; a <= 360; a += 45) {
        // Integer division: a / 35 gives 0, 1, 2, 3, 5, 6, 7, 9, 10, lowering each later puff a
        // little.
        const float smoke_dy = b.y + k_side_smoke_dy + static_cast<float>(a / k_side_smoke_dy_per);
        const int dir = a / k_side_smoke_dir_per;
        const float left_dx = math_rnd(k_side_smoke_spread);
        const float left_fa = math_rnd_range(-k_side_smoke_fa, k_side_smoke_fa);
        // Left smoke takes fb 3 to 6 and right smoke -6 to -3, mirroring the two sides.
        const float left_fb = 3.0f + math_rnd(3.0f);
        spawn_enemy_shot(k_smoke_shot, trunc_to_int(b.x + k_side_left_dx + left_dx), trunc_to_int(smoke_dy), 0,
                         left_fa, 0, 0, left_fb, 0, dir, 0);
        const float right_dx = math_rnd(k_side_smoke_spread);
        const float right_fa = math_rnd_range(-k_side_smoke_fa, k_side_smoke_fa);
        const float right_fb = math_rnd_range(-6.0f, -3.0f);
        spawn_enemy_shot(k_smoke_shot, trunc_to_int(b.x + k_side_right_dx - right_dx), trunc_to_int(smoke_dy), 0,
                         right_fa, 0, 0, right_fb, 0, dir, 0);
        const float fa = static_cast<float>(a);
        // Both sides throw a piece at angle a, ia 2 on the left and 16 on the right.
        piece(b.x + k_side_left_dx, b.y + k_side_piece_dy, fa, k_side_left_ia);
        piece(b.x + k_side_right_dx, b.y + k_side_piece_dy, fa, k_side_right_ia);
    }
}

// At 440: seven pairs of gibs from the feet.
void throw_gibs(c_med& b) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    // Seven rounds of one gib per side, 14 in all; the left side's fb is 2 to 5 and the right's -5
    // to -2.
    for (int k = 0; k < k_gib_pairs; ++k) {
        for (const GibSide& s : k_gib_sides) {
            const float dx = math_rnd_range(-k_gib_spread, k_gib_spread);
            const float dy = math_rnd_range(-k_gib_spread, k_gib_spread);
            const float fa = math_rnd_range(k_gib_fa_from, k_gib_fa_to);
            const float fb = math_rnd_range(s.fb_from, s.fb_to);
            const int ib = trunc_to_int(math_rnd_range(k_gib_ib_from, k_gib_ib_to));
            spawn_enemy_shot(k_gib_shot, trunc_to_int(b.x + s.dx + dx), trunc_to_int(b.y + k_gib_dy + dy), 0, fa, 0, 0,
                             fb, 0, k_gib_dir, ib);
        }
    }
}

// At 440 and 447: the two outer columns of the body break into thirteen pieces each.
void break_the_columns(c_med& b) {
    for (int k = 0; k < k_column_pieces; ++k) {
        // fa steps 0, 60, .., 720 while the pieces stand 10 apart from y + 33 down to y + 153.
        const float fa = static_cast<float>(k_column_turn * k);
        const float py = b.y + k_column_dy + static_cast<float>(k_column_spacing * k);
        piece(b.x + k_column_left_dx, py, fa, k_column_ia);
        piece(b.x + k_column_right_dx, py, fa, k_column_ia);
    }
}

void settle_the_camera(c_med& b) {
    const int at = b.i1 - k_settle_from;
    // Outside i1 440 to 447 the index falls outside the table and camera_y is left alone.
    if (at >= 0 && at < static_cast<int>(std::size(k_settle_camera_y))) camera_y = k_settle_camera_y[at];
}

void lie_dead(c_med& b) {
    // Leaving state 18 stops last_boss_collapse and the timeline from the next update; i1 restarts
    // as the dead state's counter.
    b.state = k_dead;
    b.i1 = 0;
    b.p1_hits = k_no_more_webs;
    b.p2_hits = k_no_more_webs;
    // Shot 116 spawns at 0, 0 with every other argument zero, and the music channel stops as the
    // boss dies.
    spawn_enemy_shot(k_summoner_shot, 0, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    fw_stop_channel(music_channel);
}

// The collapse's end by i1, in this order within an update.
struct CollapseRow {
    int from;
    int to;
    void (*act)(c_med&);
};
// At 440 the gibs, first column break and settle run in that order; at 447 the second column break
// and last settle run before lie_dead, and the loop does not recheck the state, so every row for
// 447 runs.
constexpr CollapseRow k_collapse_rows[] = {
    {430, 430, blast_the_sides},  {440, 440, throw_gibs},        {440, 440, break_the_columns},
    {447, 447, break_the_columns}, {440, 447, settle_the_camera}, {447, 447, lie_dead},
};

}  // namespace

void last_boss_drool(c_med& boss) {
    if (boss.state != k_eye_phase) return;
    // The crown's speed and y are the left pupil's drift fields, as in state 16.
    boss.f10 += boss.f9;
    if (boss.f9 < k_crown_top_speed) boss.f9 += k_crown_gravity;
    // At geyser step 7, while the mouth has taken fewer than two steps, f9 is zeroed each update,
    // so f10 stops changing from the next update.
    if (last_boss_step == k_step_geyser_stream && boss.i23 < k_globs_below_mouth_step) boss.f9 = 0.0f;

    if (anim_clock_3 == 0) {
        for (const DroolRow& d : k_drool) {
            if (boss.i4 >= d.below) continue;
            float px = boss.x + d.dx;
            float py = boss.y + d.dy;
            // A zero spread draws no random number for that axis.
            if (d.dx_spread > 0.0f) px += math_rnd_range(-d.dx_spread, d.dx_spread);
            if (d.dy_spread > 0.0f) py += math_rnd_range(-d.dy_spread, d.dy_spread);
            const float fa = math_rnd_range(d.fa_from, d.fa_to);
            const int frame = trunc_to_int(math_rnd(k_juice_frames));
            const float fb = math_rnd_range(d.fb_from, d.fb_to);
            const int ib = trunc_to_int(math_rnd_range(k_drool_ib_from, k_drool_ib_to));
            juice(px, py, fa, frame, fb, k_drool_dir, ib);
        }
    }

    // From the mouth's second step on, no more globs or lip juice.
    if (boss.i23 >= k_globs_below_mouth_step) return;
    // The glob starts lower by f1, which mouth_stage grows, and carries the mouth step i23 as its
    // ib.
    if (anim_clock_5 == 0)
        spawn_enemy_shot(k_glob_shot, trunc_to_int(boss.x + k_glob_dx), trunc_to_int(boss.y + k_glob_dy + boss.f1), 0,
                         0.0f, 0, 0, 0.0f, 0, 0, boss.i23);
    if (anim_clock_3 == 0) {
        for (const LipRow& l : k_lips) {
            const float fa = math_rnd_range(l.fa_from, l.fa_to);
            const int frame = trunc_to_int(math_rnd(k_juice_frames));
            const float fb = math_rnd_range(k_lip_fb_from, k_lip_fb_to);
            const int ib = trunc_to_int(math_rnd_range(k_lip_ib_from, k_lip_ib_to));
            juice(boss.x + l.dx, boss.y + k_lip_dy, fa, frame, fb, k_lip_dir, ib);
        }
    }
}

void last_boss_geysers(c_med& boss) {
    if (boss.state != k_eye_phase) return;
    for (const GeyserRow& row : k_geysers) {
        if (last_boss_step != row.at_step) continue;
        for (int w = 0; w < row.wall_count; ++w) {
            const GeyserWall& wall = row.walls[static_cast<std::size_t>(w)];
            for (int d = 0; d <= k_geyser_width; d += wall.step) {
                const float dy = math_rnd(wall.spread);
                geyser_drop(camera_x + k_geyser_dx + static_cast<float>(d), camera_y + wall.dy + dy - wall.shift);
            }
        }
        for (int n = 0; n < row.stream; ++n) {
            const float dx = math_rnd(static_cast<float>(k_geyser_width));
            const float dy = math_rnd(k_stream_spread);
            geyser_drop(camera_x + k_geyser_dx + dx, camera_y + k_stream_dy + dy - k_stream_shift);
        }
        last_boss_step = row.then_step;
    }
}

void last_boss_mouth_stage(c_med& boss) {
    if (boss.state != k_eye_phase) return;
    switch (boss.i9) {
        case k_mouth_closed:
            // 0.1 per update, so f1 takes about 400 updates to grow by 40; the juice sound plays
            // once, as the stage moves on.
            boss.f1 += k_drool_growth;
            if (boss.f1 > k_drool_loosens_above) {
                boss.i9 = k_mouth_loosened;
                play_sfx(snd_juice3, sfx_channel_9, 0);
            }
            break;
        case k_mouth_loosened:
            // The mouth waits in this stage until i24 reads 0.
            if (boss.i24 == 0) boss.i9 = k_mouth_opening;
            break;
        case k_mouth_opening:
            boss.i1 = (boss.i1 + 1) % k_mouth_step_period;
            if (boss.i1 == k_mouth_step_at) boss.i23 += 1;
            // i23 reaching 4 opens the mouth and ends the stepping; the open stage then does
            // nothing.
            if (boss.i23 == k_mouth_steps) boss.i9 = k_mouth_open;
            break;
        default:
            break;
    }
}

void last_boss_release_eyes(c_med& boss) {
    if (boss.state != k_eye_phase || last_boss_step != k_step_eyes_due) return;
    // The event timer counts only while step 9 holds, one per update; each eye row acts on exact
    // timer values.
    last_boss_event_timer = add_wrapped(last_boss_event_timer, 1);
    const int t = last_boss_event_timer;
    for (const EyeRow& e : k_eyes) {
        if (t == e.at) {
            const float ex = boss.x + e.dx;
            const float ey = boss.y + e.dy;
            spawn_actor(trunc_to_int(ex), trunc_to_int(ey), k_eye_kind, 0, 0, 0, 0, 0, 0, 0, e.side, 0.0f, 0.0f, 0.0f);
            *e.anchor_x = ex;
            *e.anchor_y = ey;
            // Only the right eye's row sets the counter, to 100.
            if (e.part_counter != k_no_counter) last_boss_part_counter = e.part_counter;
            play_sfx(snd_juice4, sfx_channel_6, 0);
        }
        if (t > e.at && t <= e.at + k_eye_drops_for) {
            const float dx = math_rnd_range(-k_drip_spread, k_drip_spread);
            const float dy = math_rnd_range(-k_drip_spread, k_drip_spread);
            const float fa = math_rnd_range(k_drip_fa_from, k_drip_fa_to);
            const int frame = trunc_to_int(math_rnd(k_juice_frames));
            const float fb = math_rnd_range(k_drip_fb_from, k_drip_fb_to);
            const int ib = trunc_to_int(math_rnd_range(k_drip_ib_from, k_drip_ib_to));
            juice(boss.x + e.drip_dx + dx, boss.y + e.drip_dy + dy, fa, frame, fb, 0, ib);
        }
    }
}

void last_boss_start_collapse(c_med& boss) {
    if (boss.state != k_eye_phase || last_boss_step != k_step_collapse) return;
    // spray_curve restarts at 1 and i1 at 0; the collapse's shake, fade, rings and timeline all
    // read them.
    boss.state = k_collapse;
    spray_curve = k_ring_growth_start;
    boss.i1 = 0;
}

void last_boss_collapse(c_med& boss) {
    if (boss.state != k_collapse) return;
    // i1 counts the collapse's updates; the ring angle turns 6 per update, so each spinning ring
    // is rotated from the one before.
    boss.i1 = add_wrapped(boss.i1, 1);
    last_boss_ring_angle += k_ring_turn;
    const float rx = boss.x + k_ring_dx;
    const float ry = boss.y + k_ring_dy;

    // The shake, fade, explosion sounds and spinning rings run from i1 141 until spray_curve is no
    // longer above 0.
    if (boss.i1 > k_shakes_after && spray_curve > 0.0f) {
        for (const ShakeRow& s : k_shake) {
            if (*s.clock != s.at) continue;
            if (s.sign == 0.0f) {
                *s.camera = s.rest;
            } else {
                const float by = math_rnd_range(k_shake_from, k_shake_to);
                *s.camera += s.sign * by;
            }
        }
        if (music_fade > 0.0f) music_fade -= music_fade_full / k_fade_parts;
        if (anim_clock_6 == 0) play_sfx(snd_explo2, sfx_channel_1, 0);
        if (anim_clock_5 == 0) {
            // The seven shots, the first and last on the same line, are all turned by the ring
            // angle.
            for (int a = 0; a <= 360; a += k_spinning_ring_step)
                spawn_enemy_shot(k_spinning_ring_shot, trunc_to_int(rx), trunc_to_int(ry), 0,
                                 static_cast<float>(a) + last_boss_ring_angle, 0, 0, 0.0f, 0, 0, 0);
        }
    }

    // Worked: from i1 251 spray_curve loses 0.01 per update, so it falls below 0 about 101 updates
    // later, near i1 351.
    if (boss.i1 > k_growth_falls_after) spray_curve -= k_growth_fall;
    // i15 at 1 keeps the last ring to one firing; the camera is put back at rest as the shake
    // stops.
    if (spray_curve < 0.0f && boss.i15 == 0) {
        for (int a = 0; a <= 360; a += k_last_ring_step)
            spawn_enemy_shot(k_last_ring_shot, trunc_to_int(rx), trunc_to_int(ry), 0, static_cast<float>(a), 0, 0, 0.0f,
                             0, 0, a / k_last_ring_step + k_last_ring_ib_base);
        play_sfx(snd_explo4, sfx_channel_10, 0);
        camera_x = k_rest_camera_x;
        camera_y = k_rest_camera_y;
        boss.i15 = 1;
    }
}

void last_boss_collapse_timeline(c_med& boss) {
    if (boss.state != k_collapse) return;
    // Each row whose i1 range holds the current value acts, in table order, so rows sharing 440 or
    // 447 all run in the same update.
    for (const CollapseRow& row : k_collapse_rows)
        if (boss.i1 >= row.from && boss.i1 <= row.to) row.act(boss);
}

void last_boss_lies_dead(c_med& boss) {
    if (boss.state != k_dead) return;
    // The achievement flag is set once here and never cleared.
    if (ach_boss_7_killed == 0) ach_boss_7_killed = 1;
    boss.i1 = add_wrapped(boss.i1, 1);
    if (anim_clock_3 == 0) {
        // On anim_clock_3's zero each of the four wounds throws one drop; the left pair's fa is
        // positive, the right pair's negative.
        for (const BleedRow& r : k_bleeding) {
            const float dy = math_rnd_range(-k_bleed_spread, k_bleed_spread);
            const float fa = math_rnd_range(r.fa_from, r.fa_to);
            const int frame = trunc_to_int(math_rnd(k_juice_frames));
            const float fb = math_rnd_range(k_bleed_fb_from, k_bleed_fb_to);
            const int ib = trunc_to_int(math_rnd_range(k_bleed_ib_from, k_bleed_ib_to));
            juice(boss.x + r.dx, boss.y + r.dy + dy, fa, frame, fb, k_bleed_dir, ib);
        }
    }
    // Set again on every dead update, not only the first.
    last_boss_defeated = true;
}

}  // namespace zv
