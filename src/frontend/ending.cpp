// The ending's scenes. "begin" sets up the tower, "tower" flies the ship off past it with a trail of
// sparks, "sunset" blows up the island, shakes the view, rolls the credits and lifts the camera into
// the rushing clouds, "planet" lifts the ship off the planet under the closing message and, on
// hard, "bosses" parades the bosses; "exit" hands over to the game-end screen.
#include "frontend/ending.h"

#include <algorithm>
#include <memory>

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "data/globals.h"
#include "frontend/boss_parade.h"
#include "shell/game_flow.h"
#include "shell/geometry.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// Shot kinds handed to spawn; update_ending also matches each live shot's kind against k_spark and
// k_star to move those shots after the script runs.
constexpr int k_explosion = 7;
constexpr int k_explosion_state = 2;
constexpr int k_smoke = 438;
constexpr int k_ring = 439;
constexpr int k_flat_ring = 440;
constexpr int k_letter = 441;
constexpr int k_cloud = 442;
constexpr int k_star = 443;
constexpr int k_tile = 445;
constexpr int k_spark = 449;
constexpr int k_sun_spark = 453;
constexpr int k_credit_line = 454;

// Passes zero for the two arguments of spawn_enemy_shot that follow fa, so ending code gives only
// the values it uses; the defaults let most calls name just a kind and a position.
void spawn(int type, int x, int y, int state = 0, float fa = 0.0f, float fb = 0.0f, int ia = 0, int dir = 0,
           int ib = 0) {
    spawn_enemy_shot(type, x, y, state, fa, 0, 0, fb, ia, dir, ib);
}

// ---- "begin" ----------------------------------------------------------------------------------------

void scene_begin(c_Ending& e) {
    // The timer advances and music_fade is held full on every update, but the setup below runs
    // only on the update where the timer reaches 1.
    e.timer += 1;
    music_fade = music_fade_full;
    if (e.timer != 1) return;
    // Tower starting values: f3 and f4 are the ship's origin for the spark offsets, f5 is its
    // speed, f1, f2, f6, f7 and f8 drift in scene_tower, and i1 is the tower phase.
    e.f1 = -160.0f;
    e.f2 = 50.0f;
    e.i1 = 0;
    e.i2 = 0;
    e.f3 = 300.0f;
    e.f4 = 150.0f;
    e.f5 = 20.0f;
    e.f6 = 190.0f;
    e.f7 = -10.0f;
    e.f8 = 0.0f;
    // Because scene_tower increments before it reads the timer, its first update sees -49, and the
    // engine sound at -48 plays on the second update.
    e.timer = -50;
    e.scene = u"tower";
}

// ---- "tower" ----------------------------------------------------------------------------------------

// The ship's trail: sparks at these offsets from the ship on these updates; dir 1 (the second
// player's colour) only in a two-player game.
struct SparkRow {
    int timer;
    int dx;
    int dy;
    int dir;
};
// Several rows may share a timer, and each match spawns a spark; for example, at 340 there are two
// first-player sparks and, with two players, a third.
constexpr SparkRow k_spark_trail[] = {
    {315, 301, 231, 0}, {320, 297, 218, 0}, {325, 294, 207, 0}, {330, 292, 193, 0}, {330, 204, 209, 0},
    {335, 286, 180, 0}, {335, 203, 199, 0}, {340, 284, 167, 0}, {340, 204, 185, 0}, {340, 333, 209, 1},
    {345, 282, 150, 0}, {345, 203, 172, 0}, {345, 335, 199, 1}, {350, 279, 138, 0}, {350, 206, 163, 0},
    {350, 340, 191, 1}, {355, 276, 127, 0}, {355, 210, 154, 0}, {360, 219, 157, 0}, {360, 341, 166, 1},
    {365, 221, 147, 0}, {365, 238, 89, 0},  {365, 346, 150, 1}, {370, 228, 143, 0}, {370, 246, 82, 0},
    {370, 348, 137, 1}, {375, 235, 135, 0}, {375, 252, 74, 0},  {375, 352, 124, 1}, {380, 272, 82, 0},
    {380, 360, 110, 1}, {385, 298, 90, 0},  {385, 365, 103, 1}, {390, 311, 93, 0},  {390, 392, 118, 1},
    {395, 306, 81, 0},  {395, 400, 116, 1}, {400, 309, 76, 0},  {400, 406, 112, 1}, {405, 304, 69, 0},
    {405, 416, 89, 1},  {410, 311, 63, 0},  {410, 413, 85, 1},  {415, 312, 54, 0},  {415, 405, 82, 1},
    {420, 297, 30, 0},  {420, 378, 65, 1},  {425, 266, 13, 0},  {425, 395, 48, 1},
};

// Timers at which the tower phase changes.
struct PhaseRow {
    int timer;
    int phase;
};
// A phase holds until the next row's timer: 0 before 300, then 1 for ten updates, 2 until 439, and
// 3 from 440 on.
constexpr PhaseRow k_tower_phases[] = {{300, 1}, {310, 2}, {440, 3}};

constexpr int k_tile_side = 20;
constexpr int k_screen_w = 320;
constexpr int k_screen_h = 240;

void cover_screen_with_tiles() {
    // The bounds are inclusive, so this makes 13 rows by 17 columns, 221 tiles; the tile at (40,
    // 20) gets ia 15.
    for (int y = 0; y <= k_screen_h; y += k_tile_side)
        for (int x = 0; x <= k_screen_w; x += k_tile_side) spawn(k_tile, x, y, 0, 0.0f, 0.0f, (x + y) / 4, 1, k_tile_side);
}

void scene_tower(c_Ending& e) {
    e.timer += 1;
    // f8 falls by a slowing amount as f5 shrinks; at the starting speed of 20 it drops about 1.11
    // per update.
    e.f8 -= e.f5 / 18.0f;
    const bool slow_lights = e.i1 == 0 || e.i1 == 3;
    // i2 is a light frame cycling 0 to 9, paced by anim_clock_2 in phases 0 and 3 and by
    // anim_clock_9 in phases 1 and 2.
    if ((slow_lights && anim_clock_2 == 0) || (!slow_lights && anim_clock_9 == 0)) e.i2 = (e.i2 + 1) % 10;
    e.f2 = std::max(e.f2 - 0.2f, -16.0f);
    if (e.i1 > 0 && e.f1 < 320.0f) e.f1 += e.f5 / 3.0f;
    if (e.timer == -48) play_sfx(update_rate == 50 ? snd_ship5 : snd_ship5b, sfx_channel_6, 0);
    e.f6 += 0.4f;
    e.f7 += 0.2f;
    // Offsets are added to the ship's position on this update, so the trail traces where the ship
    // was when each spark appeared; rows with dir 1 are skipped unless exactly two players are
    // playing.
    for (const SparkRow& row : k_spark_trail) {
        if (row.timer != e.timer || (row.dir == 1 && player_count != 2)) continue;
        spawn(k_spark, trunc_to_int(e.f3 + static_cast<float>(row.dx)), trunc_to_int(e.f4 + static_cast<float>(row.dy)),
              0, 0.0f, 0.0f, 0, row.dir);
    }
    for (const PhaseRow& row : k_tower_phases)
        if (row.timer == e.timer) e.i1 = row.phase;
    // In phases 1 and 2 the ship moves left by f5 and up by a third of it, the same ratio
    // update_ending uses to shift the sparks; in phase 3 the climb is a fifth.
    if (e.i1 == 1 || e.i1 == 2) {
        e.f3 -= e.f5;
        e.f4 -= e.f5 / 3.0f;
    } else if (e.i1 == 3) {
        e.f3 -= e.f5;
        e.f4 -= e.f5 / 5.0f;
    }
    // Phase 2 brakes: from 20 the speed loses 1.4 per update and hits the 0.5 floor on the
    // fourteenth update, timer 323. Phase 3 then accelerates without limit.
    if (e.i1 == 2) e.f5 = std::max(e.f5 - 1.4f, 0.5f);
    if (e.i1 == 3) e.f5 += 1.6f;
    // The scene ends only once f3 has passed the at_rate threshold; until then every update
    // returns here.
    if (e.f3 >= at_rate(-3900.0f, -5600.0f)) return;
    // Zeroes all eight floats through member pointers, which also zeroes f5 and so stops
    // update_ending's spark drift until sunset moves f5 again.
    for (float c_Ending::*field : {&c_Ending::f1, &c_Ending::f2, &c_Ending::f3, &c_Ending::f4, &c_Ending::f5,
                                   &c_Ending::f6, &c_Ending::f7, &c_Ending::f8})
        e.*field = 0.0f;
    // Sunset increments before reading, so its t starts at -199 and first reaches 100 on its 300th
    // update.
    e.timer = -200;
    e.i1 = 0;
    e.i2 = 0;
    cover_screen_with_tiles();
    e.scene = u"sunset";
}

// ---- "sunset" ---------------------------------------------------------------------------------------

// The fifteen water strips, slowest first; strip k moves 0.05 k a frame and wraps past 48.
constexpr float c_Ending::*k_water_strips[] = {
    &c_Ending::f3,  &c_Ending::f4,  &c_Ending::f6,  &c_Ending::f7,  &c_Ending::f8,
    &c_Ending::f11, &c_Ending::f12, &c_Ending::f13, &c_Ending::f14, &c_Ending::f15,
    &c_Ending::f16, &c_Ending::f17, &c_Ending::f18, &c_Ending::f19, &c_Ending::f20,
};
// Strip k, counted from 0, gains 0.05 times (k + 1) per update; the fastest, f20, gains 0.75 and
// wraps after about 64 updates.
constexpr float k_water_step = 0.05f;
constexpr float k_water_wrap = 48.0f;

// A sun spark: x = x + rnd(x_range), y = y + rnd(y_range), then, when wide_draw, dir = int(rnd(2)).
struct SunSparkRow {
    int x;
    int x_range;
    int y;
    int y_range;
    bool wide_draw;
    int ib;
};
constexpr SunSparkRow k_sun_core = {150, 20, 166, 25, true, 0};
constexpr int k_sun_core_count = 7;
constexpr SunSparkRow k_sun_group[] = {
    {140, 10, 166, 25, false, 0},
    {170, 10, 166, 25, false, 0},
    {150, 20, 185, 18, true, 1},
};
constexpr int k_sun_group_count = 3;
constexpr SunSparkRow k_sun_rim[] = {
    {130, 10, 166, 25, false, 1},
    {180, 10, 166, 25, false, 1},
    {140, 10, 185, 16, false, 1},
    {170, 10, 185, 16, false, 1},
};

// The random draws are taken in a fixed order: x, then y, then the dir draw only for wide_draw
// rows.
void spawn_sun_spark(const SunSparkRow& row) {
    const float dx = math_rnd(static_cast<float>(row.x_range));
    const float dy = math_rnd(static_cast<float>(row.y_range));
    int dir = 0;
    if (row.wide_draw) {
        const float wide = math_rnd(2.0f);
        dir = trunc_to_int(wide);
    }
    spawn(k_sun_spark, row.x + trunc_to_int(dx), row.y + trunc_to_int(dy), 0, 0.0f, 0.0f, 0, dir, row.ib);
}

void spawn_sun_sparks() {
    // Seven core sparks, three passes over the three group rows and the four rim rows make 20 sun
    // sparks on every sunset update.
    for (int n = 0; n < k_sun_core_count; ++n) spawn_sun_spark(k_sun_core);
    for (int n = 0; n < k_sun_group_count; ++n)
        for (const SunSparkRow& row : k_sun_group) spawn_sun_spark(row);
    for (const SunSparkRow& row : k_sun_rim) spawn_sun_spark(row);
}

// Explosion series: while the cycle (0..32) holds one of these values, a blast at the point.
struct BlastRow {
    int cycle;
    int x;
    int y;
};
// i3 is 0 outside the blast window, and no row has cycle 0, so the lookup in scene_sunset spawns
// nothing there.
constexpr BlastRow k_explosion_points[] = {
    {1, 40, 170}, {5, 65, 175}, {10, 87, 167}, {14, 107, 170}, {19, 130, 168}, {24, 92, 148}, {28, 70, 160},
};
constexpr int k_explosion_cycle = 33;

// Island frames by the island sequence counter; at 45 the counter starts again.
struct IslandRow {
    int count;
    int frame;
};
// With i2 counting up from 1 each update, the frames run 2, 3, 4, 3, 2, 1, and frame 1 is held
// from count 30 through the wrap until count 5 comes round again.
constexpr IslandRow k_island_frames[] = {{5, 2}, {10, 3}, {15, 4}, {20, 3}, {25, 2}, {30, 1}};
constexpr int k_island_loop = 45;

// Credit lines by y: dir 1 a heading (img_ed_credits), 2 a line of names (img_ed_credits2).
struct CreditRow {
    int y;
    int dir;
    int frame;
};
constexpr int k_heading = 1;
constexpr int k_names = 2;
// All 23 lines are spawned on one update at y 250 to 1250, all below the 240-high screen.
constexpr CreditRow k_credit_lines[] = {
    {250, k_heading, 0},  {270, k_names, 0},    {350, k_heading, 1},  {370, k_names, 2},   {450, k_heading, 2},
    {470, k_names, 3},    {550, k_heading, 3},  {570, k_names, 2},    {650, k_heading, 4}, {670, k_names, 2},
    {750, k_heading, 5},  {770, k_names, 2},    {850, k_heading, 6},  {870, k_names, 1},   {950, k_heading, 7},
    {970, k_names, 2},    {1050, k_heading, 8}, {1070, k_names, 2},   {1090, k_names, 3},  {1110, k_names, 1},
    {1210, k_heading, 9}, {1230, k_names, 1},   {1250, k_names, 3},
};
constexpr int k_credits_x = 160;

constexpr int k_cloud_x[] = {70, 160, 260};

// Three clouds above the lifted view, falling `speed` a frame, or 15 + rnd(10) when speed is 0.
void spawn_rushing_clouds(const c_Ending& e, int speed) {
    // Each cloud's x spreads 30 either side of its base; its y sits above the lifted view at -f9
    // minus up to 50. Draws run dx, dy, the optional extra fall, then the look.
    for (int x : k_cloud_x) {
        const float dx = math_rnd(60.0f);
        const float dy = math_rnd(50.0f);
        int fall = speed;
        if (fall == 0) {
            const float extra = math_rnd(10.0f);
            fall = trunc_to_int(15.0f + extra);
        }
        const float look = math_rnd(4.0f);
        spawn(k_cloud, trunc_to_int(static_cast<float>(x) + dx - 30.0f), trunc_to_int(-e.f9 - dy), 0, 0.0f, 0.0f, 0, fall,
              trunc_to_int(look));
    }
}

void spawn_ring(int type, int x, int y, int count, float radius) {
    // The copies share one point and differ only in fa, 30 apart: 0 to 360 for 13 copies, 0 to 330
    // for 12.
    for (int n = 0; n < count; ++n) spawn(type, x, y, 0, static_cast<float>(30 * n), radius);
}

// The two hard shakes (after 220 and after 390) and the fading one after 420.
void shake_camera(c_Ending& e, int t) {
    // At 240 and 420 the camera snaps back, and f21 becomes the amplitude of the fading shake.
    if (t == 240 || t == 420) {
        camera_x = 0.0f;
        camera_y = 0.0f;
        e.f21 = 3.0f;
    }
    // Inside the windows, x is jolted by 2 plus the truncated draw, in one direction on
    // anim_clock_4 1 and the other on 3, and is otherwise centred; y steps upward on anim_clock_3
    // 2 and resets on 0.
    if ((t > 220 && t < 240) || (t > 390 && t < 420)) {
        if (anim_clock_4 == 1) {
            const float jolt = math_rnd(2.0f);
            camera_x += static_cast<float>(trunc_to_int(2.0f + jolt));
        } else if (anim_clock_4 == 3) {
            const float jolt = math_rnd(2.0f);
            camera_x -= static_cast<float>(trunc_to_int(2.0f + jolt));
        } else {
            camera_x = 0.0f;
        }
        if (anim_clock_3 == 0) {
            camera_y = 0.0f;
        } else if (anim_clock_3 == 2) {
            const float jolt = math_rnd(2.0f);
            camera_y -= static_cast<float>(trunc_to_int(1.0f + jolt));
        }
    }
    // x alternates between -f21 and f21 while f21 decays; at the 0.05 rate the shake dies after 60
    // updates and the camera is re-centred.
    if (t > 420) {
        if (anim_clock_4 == 2) camera_x = -e.f21;
        if (anim_clock_4 == 0) camera_x = e.f21;
        e.f21 -= at_rate(0.05f, 0.04f);
        if (e.f21 < 0.0f) {
            e.f21 = 0.0f;
            camera_x = 0.0f;
        }
    }
}

void step_island(c_Ending& e) {
    // Runs only after t 397 sets i4; i2 was zeroed at the end of the tower scene, so the count
    // starts from 1.
    if (e.i4 != 1) return;
    e.i2 += 1;
    for (const IslandRow& row : k_island_frames)
        if (row.count == e.i2) e.i1 = row.frame;
    if (e.i2 == k_island_loop) e.i2 = 0;
}

void step_figures(c_Ending& e, int t) {
    // Between the first two thresholds, i5 cycles 0 to 5, and each wrap advances i6 up to 3.
    if (t > at_rate(650, 700) && t < at_rate(750, 800)) {
        e.i5 = (e.i5 + 1) % 6;
        if (e.i5 == 0) e.i6 = std::min(e.i6 + 1, 3);
    }
    // The later block needs t above the threshold, so on the threshold update i5 is only reset;
    // afterwards i6 climbs to 7, and then i7 climbs to 2.
    if (t == at_rate(780, 850)) e.i5 = 0;
    if (t > at_rate(780, 850)) {
        e.i5 = (e.i5 + 1) % 5;
        if (e.i5 == 0) {
            if (e.i6 == 7) e.i7 = std::min(e.i7 + 1, 2);
            if (e.i6 < 7) e.i6 += 1;
        }
    }
}

void scene_sunset(c_Ending& e) {
    // Late in the scene, the view lifts: camera_y takes f9 from before this update's rise, and f10
    // grows 0.07 per update, so f9 accelerates until it reaches 300.
    if (e.timer > at_rate(5400, 6385)) {
        camera_y = -e.f9;
        if (e.f9 < 300.0f) e.f9 += e.f10;
        e.f10 += 0.07f;
    }
    e.f1 += 20.0f;
    // f2 wraps from below -299 to 1 every 600 updates. f5 wraps at -210; as it goes negative,
    // update_ending moves the sparks right and down.
    e.f2 -= 0.5f;
    if (e.f2 < -299.0f) e.f2 = 1.0f;
    e.f5 -= 0.2f;
    if (e.f5 < -210.0f) e.f5 = 0.0f;
    for (int k = 0; k < 15; ++k) {
        float& offset = e.*k_water_strips[k];
        offset += k_water_step * static_cast<float>(k + 1);
        if (offset > k_water_wrap) offset = 0.0f;
    }
    spawn_sun_sparks();

    e.timer += 1;
    const int t = e.timer;

    if (t > 100 && t < 220) {
        if (anim_clock_2 == 0) {
            const float dx = math_rnd(5.0f);
            const float dy = math_rnd(22.0f);
            spawn(k_smoke, 107 + trunc_to_int(dx), 140 + trunc_to_int(dy));
        }
        // The explosion sound is paced by anim_clock_6 at update rate 50 and by anim_clock_7
        // otherwise.
        if ((update_rate == 50 ? anim_clock_6 : anim_clock_7) == 0) play_sfx(snd_explo3, sfx_channel_1, 0);
    }
    if (t == 220) spawn(k_explosion, 110, 150, k_explosion_state);
    // A second ring six updates after the first.
    if (t == 220 || t == 226) spawn_ring(k_ring, 110, 150, 13, 8.0f);

    shake_camera(e, t);

    if (t > 270 && t < 390) {
        // i3 cycles 0 to 32 only from t 271 to 389, so each blast point fires once per cycle.
        e.i3 = (e.i3 + 1) % k_explosion_cycle;
        if (anim_clock_7 == 0) play_sfx(snd_explo2, sfx_channel_2, 0);
    }
    for (const BlastRow& row : k_explosion_points)
        if (row.cycle == e.i3) spawn(k_explosion, row.x, row.y, k_explosion_state);
    if (t == 390) {
        spawn_ring(k_flat_ring, 85, 170, 12, 20.0f);
        play_sfx(snd_explo7, sfx_channel_1, 0);
        e.i3 = 0;
    }

    if (t == 397) {
        e.i1 = 1;
        e.i4 = 1;
    }
    step_island(e);
    step_figures(e, t);

    if (t == at_rate(640, 680)) play_sfx(music_ending, music_channel, 0);
    if (t == at_rate(910, 1080))
        for (const CreditRow& row : k_credit_lines)
            spawn(k_credit_line, k_credits_x, row.y, 0, 0.0f, 0.0f, 0, row.dir, row.frame);

    // Clouds are spawned only on updates where anim_clock_4 is 0: a fixed fall of 7 in the first
    // window, random falls in the second.
    if (anim_clock_4 == 0) {
        if (t > at_rate(5465, 6450) && t < at_rate(5480, 6465)) spawn_rushing_clouds(e, 7);
        if (t > at_rate(5480, 6465) && t < at_rate(5535, 6550)) spawn_rushing_clouds(e, 0);
    }

    // Handover to planet: f5 starts at -250, f21 at 10 becomes its climb speed, and f7 is the
    // ship's height that ends planet.
    if (t != at_rate(5550, 6570)) return;
    e.f21 = 10.0f;
    e.timer = 0;
    e.f5 = -250.0f;
    e.i5 = 0;
    e.i6 = 0;
    e.f3 = 100.0f;
    e.i1 = 0;
    e.f4 = 250.0f;
    e.f6 = 0.0f;
    camera_y = 0.0f;
    e.f7 = 250.0f;
    e.scene = u"planet";
}

// ---- "planet" ---------------------------------------------------------------------------------------

// The closing message, one row of letters at y 110: x and the frame of img_ed_letters.
struct LetterRow {
    int x;
    int frame;
};
constexpr LetterRow k_closing_letters[] = {
    {75, 19},  {83, 7},   {91, 0},   {100, 13}, {108, 10},                                  // word 1
    {125, 24}, {133, 14}, {141, 20},                                                        // word 2
    {158, 5},  {166, 14}, {174, 17},                                                        // word 3
    {191, 15}, {199, 11}, {207, 0},  {215, 24}, {222, 8}, {229, 13}, {237, 6}, {245, 16},  // word 4
};
constexpr int k_letters_y = 110;
constexpr float k_letter_radius = 150.0f;
constexpr float k_letter_angle_step = 10.0f;

void scene_planet(c_Ending& e) {
    e.timer += 1;
    const int t = e.timer;
    // f21 drops from 10 by 0.2 per update until it falls to about 0.4 and stays there, so f5
    // climbs quickly, then creeps up to 0, where both values are clamped.
    if (e.f21 > 0.5f) e.f21 -= 0.2f;
    e.f5 += e.f21;
    if (e.f5 > 0.0f) {
        e.f5 = 0.0f;
        e.f21 = 0.0f;
    }
    if (t == at_rate(50, 60)) {
        // Nineteen letters are spawned at once with fa 150, while fb rises by 10 per letter from 0
        // to 180.
        float angle = 0.0f;
        for (const LetterRow& row : k_closing_letters) {
            spawn(k_letter, row.x, k_letters_y, 0, k_letter_radius, angle, 0, 0, row.frame);
            angle += k_letter_angle_step;
        }
    }
    if (t > at_rate(630, 760)) {
        e.f4 -= 2.0f;
        // The ship climbs 2 per update and sways by 5 sin f6; f6 gains 4 degrees per update, so
        // one sway takes 90 updates.
        e.f3 += 5.0f * sin_deg(e.f6);
        e.f6 += 4.0f;
    }
    if (t > at_rate(670, 800)) {
        // i1 cycles 0 to 5, and each wrap advances i6; once i6 passes 8, i5 counts on updates
        // where anim_clock_4 is 0.
        e.i1 = (e.i1 + 1) % 6;
        if (e.i1 == 0) e.i6 += 1;
    }
    if (e.i6 > 8 && anim_clock_4 == 0) e.i5 += 1;
    if (t == at_rate(630, 760)) play_sfx(snd_ship, sfx_channel_6, 0);
    if (t > at_rate(850, 1060)) e.f7 -= 4.0f;
    // f7 starts at 250 and drops 4 per update once the last threshold is passed, so after 73 such
    // updates it falls below -40 and the scene ends.
    if (e.f7 >= -40.0f) return;
    e.timer = 0;
    e.scene = difficulty == u"hard" ? u"bosses" : u"exit";
}

// The parade works on the same c_Ending; update_ending uses its f4 to drift the stars in this
// scene.
void scene_bosses(c_Ending& e) { run_boss_parade_scene(e); }

// The scenes in the order they are compared; "exit" runs nothing.
struct SceneRow {
    const char16_t* name;
    void (*run)(c_Ending&);
};
// "exit" has no row, so run_ending_script does nothing for it and update_ending handles it.
constexpr SceneRow k_scenes[] = {
    {u"begin", scene_begin}, {u"tower", scene_tower},   {u"sunset", scene_sunset},
    {u"planet", scene_planet}, {u"bosses", scene_bosses},
};

// Runs at most one scene per call; a scene that renames e.scene takes effect on the next update.
void run_ending_script() {
    c_Ending& e = *current_ending;
    for (const SceneRow& row : k_scenes) {
        if (e.scene != row.name) continue;
        row.run(e);
        return;
    }
}

}  // namespace

// update_ending walks ending_list, so each ending must be started here first; the camera and world
// are reset before the ending becomes current.
void start_ending(const String& scene) {
    game_state = 16;
    clear_world();
    camera_x = 0.0f;
    camera_y = 0.0f;
    area_progress = 0;
    auto ending = std::make_shared<c_Ending>();
    ending->scene = scene;
    current_ending = ending;
    ending_list->add_last(ending);
}

void update_ending() {
    for (auto it = ending_list->begin(); it != ending_list->end(); ++it) {
        current_ending = *it;
        level_frame = 0;
        run_ending_script();
        const c_Ending& e = *current_ending;
        // Every spark shifts by -f5 in x and -f5/3 in y, whatever the scene; in tower phases 1 and
        // 2 this matches the ship's movement, so the trail moves with the ship.
        for (const std::shared_ptr<c_pats>& shot : *enemy_shot_list) {
            if (shot->kind != k_spark) continue;
            shot->x -= e.f5;
            shot->y -= e.f5 / 3.0f;
        }
        if (e.scene == u"bosses")
            for (const std::shared_ptr<c_pats>& shot : *enemy_shot_list)
                if (shot->kind == k_star) shot->fb += 2.0f * cos_deg(e.f4);
        if (e.scene == u"exit") {
            // The game-end screen clears the world, this ending and its list with it.
            start_game_over(1);
            // Returning at once stops the loop from advancing an iterator into the list that
            // start_game_over has just cleared.
            return;
        }
    }
}

// Like update_ending, this makes each ending current in turn before handing over; endings in any
// scene other than "bosses" are skipped.
void draw_boss_parade() {
    for (const auto& ending : *ending_list) {
        if (ending->scene != u"bosses") continue;
        current_ending = ending;
        draw_boss_parade_frame();
    }
}

}  // namespace zv
