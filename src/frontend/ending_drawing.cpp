// The ending's render layer: the tower with its parallax clouds, the sunset with its shimmering sun,
// water strips and island, the planet with the rising ship and the closing panel, the sun sparks
// and, in the boss parade, its stars.
#include <memory>
#include <span>

#include "actors/projectile.h"
#include "data/globals.h"
#include "frontend/boss_parade.h"
#include "frontend/ending.h"
#include "platform/graphics.h"
#include "shell/geometry.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

using Image = std::shared_ptr<c_Image>;

// A frame of an image at an offset from a moving point.
struct PieceRow {
    float dx;
    float dy;
    int frame;
};

// Draws the rows in table order, each at the moving point plus the row's offset, so a later row
// covers an earlier one where they overlap.
void draw_pieces(const Image& image, float x, float y, std::span<const PieceRow> rows) {
    for (const PieceRow& row : rows) draw_image_frame(image, x + row.dx, y + row.dy, row.frame);
}

// ---- The tower ----------------------------------------------------------------------------------------

// The three cloud layers of img_h_ob67, far to near, each scrolling at cloud scroll / divisor.
constexpr PieceRow k_far_clouds[] = {{44, 49, 1}, {164, 43, 1}, {314, 46, 2}, {454, 53, 0}};
constexpr PieceRow k_middle_clouds[] = {{0, 30, 2}, {120, 25, 1}, {250, 28, 2}, {365, 20, 0}, {477, 31, 1}, {590, 26, 2}};
constexpr PieceRow k_near_clouds[] = {{0, 0, 0},   {100, 11, 1}, {190, 6, 0}, {284, 3, 2}, {340, 0, 0},
                                      {440, 11, 1}, {520, 6, 0},  {600, 3, 2}, {700, 3, 1}};
// A layer's pieces sit at the cloud scroll (f8) divided by its divisor. With f8 = -110 the far
// layer is at -50, the middle at about -73.3 and the near one at -110, so nearer layers move
// faster.
struct CloudLayer {
    std::span<const PieceRow> clouds;
    float divisor;
};
// Far to near, so each nearer layer is drawn over the farther ones.
const CloudLayer k_cloud_layers[] = {{k_far_clouds, 2.2f}, {k_middle_clouds, 1.5f}, {k_near_clouds, 1.0f}};

// The tower's three lights, below one another.
constexpr PieceRow k_tower_lights[] = {{280, 83, 0}, {280, 112, 0}, {280, 141, 0}};

// f1/f2 place the tower and i2 picks the frame of all three lights. f6/f7 place img_ed_atlas_13
// and its blinking overlay, and f3/f4 place the ship group. f8 scrolls the clouds.
void draw_tower_scene(const c_Ending& e) {
    const bool two_players = player_count == 2;
    draw_image_frame(img_level_7_atlas_53, 0.0f, 0.0f, 0);
    for (const CloudLayer& layer : k_cloud_layers) draw_pieces(img_h_ob67, e.f8 / layer.divisor, 0.0f, layer.clouds);
    draw_image_frame(img_ed_tower2, e.f1, e.f2, 0);
    for (const PieceRow& light : k_tower_lights) draw_image_frame(img_ed_tower3, e.f1 + light.dx, e.f2 + light.dy, e.i2);
    fw_set_color(0, 0, 0);
    // Black fills the 400 pixels left of the tower's x over the full 240-pixel height. It covers
    // clouds on that side but comes before the figures, so they stay visible.
    fw_draw_rect(e.f1 - 400.0f, 0.0f, 400.0f, 240.0f);
    fw_set_color(255, 255, 255);
    draw_image_frame(img_ed_atlas_13, e.f6, e.f7, two_players ? 1 : 0);
    // The overlay shows frame 0 while anim_clock_15 is below 2 and frame 1 above 12. Between those
    // values it is not drawn.
    if (anim_clock_15 < 2) draw_image_frame(img_en_boss34_atlas_26, e.f6 + 27.0f, e.f7 + 12.0f, 0);
    if (anim_clock_15 > 12) draw_image_frame(img_en_boss34_atlas_26, e.f6 + 27.0f, e.f7 + 12.0f, 1);
    draw_image_frame(img_ed_ship3, e.f3, e.f4 + 131.0f, 0);
    draw_image_frame(img_ed_atlas_14, e.f3 - 48.0f, e.f4 + 159.0f, 0);
    if (two_players) draw_image_frame(img_ed_atlas_9, e.f3 + 112.0f, e.f4 + 36.0f, 0);
    draw_image_frame(img_ed_atlas_8, e.f3 + 156.0f, e.f4 + 5.0f, 0);
}

// ---- The sunset ---------------------------------------------------------------------------------------

constexpr int k_sun_strips = 31;
constexpr PieceRow k_upper_sky[] = {{0, 2, 0}, {110, 2, 1}, {200, 2, 2}, {300, 2, 0}, {410, 2, 1}, {500, 2, 2}, {600, 2, 0}};
constexpr PieceRow k_lower_sky[] = {{0, 28, 0},   {70, 30, 1},  {140, 26, 2}, {210, 28, 0},
                                    {280, 30, 1}, {350, 26, 2}, {420, 28, 0}, {490, 30, 1}};

// The water strip offsets, strip 1 (the slowest) first: seven upper strips of img_ed_water 4 apart
// from y 165, eight lower ones of img_ed_water2 6 apart from y 193.
constexpr float c_Ending::*k_upper_water[] = {&c_Ending::f3,  &c_Ending::f4,  &c_Ending::f6,  &c_Ending::f7,
                                              &c_Ending::f8,  &c_Ending::f11, &c_Ending::f12};
// Strip k reads the field at index k. f5 is missing here because it scrolls the lower sky.
constexpr float c_Ending::*k_lower_water[] = {&c_Ending::f13, &c_Ending::f14, &c_Ending::f15, &c_Ending::f16,
                                              &c_Ending::f17, &c_Ending::f18, &c_Ending::f19, &c_Ending::f20};
constexpr int k_water_columns = 10;
constexpr float k_water_column = 48.0f;

// Each of the 31 sun strips goes one pixel lower (y 120 + k) with frame k. Its x is 140 plus
// sin_deg of f1 + 30k, so strip 2 uses angle f1 + 60 and the strips ripple along the sun as f1
// changes.
void draw_sunset_scene(const c_Ending& e) {
    draw_image_frame(img_ed_atlas_1, -3.0f, 0.0f, 0);
    for (int k = 0; k < k_sun_strips; ++k)
        draw_image_frame(img_ed_sun, 140.0f + sin_deg(e.f1 + 30.0f * static_cast<float>(k)), 120.0f + static_cast<float>(k), k);
    // The upper sky scrolls with f2, the lower sky with f5.
    draw_pieces(img_ed_atlas_2, e.f2, 0.0f, k_upper_sky);
    draw_pieces(img_ed_atlas_3, e.f5, 0.0f, k_lower_sky);
    // The whole water images lie under the strips.
    draw_image_frame(img_ed_water_whole, -5.0f, 165.0f, 0);
    draw_image_frame(img_ed_water2_whole, -5.0f, 193.0f, 0);
    // Ten 48-pixel columns carry every strip, and each strip's offset is subtracted. For column 3
    // and upper strip 2, x = 144 - f6, y = 173 and the frame is 2.
    for (int column = 0; column < k_water_columns; ++column) {
        const float c = k_water_column * static_cast<float>(column);
        for (int k = 0; k < 7; ++k) draw_image_frame(img_ed_water, c - e.*k_upper_water[k], 165.0f + 4.0f * static_cast<float>(k), k);
        for (int j = 0; j < 8; ++j) draw_image_frame(img_ed_water2, c - e.*k_lower_water[j], 193.0f + 6.0f * static_cast<float>(j), j);
    }
}

void draw_island(const c_Ending& e) {
    const bool two_players = player_count == 2;
    draw_image_frame(img_ed_island, 16.0f, 138.0f, e.i1);
    // Before update 225 the figure shows frame 0. Afterwards it shows frame 1 only while the
    // island's frame i1 is 0, and otherwise nothing.
    if (e.timer < 225) draw_image_frame(img_ed_atlas_4, 106.0f, 140.0f, 0);
    else if (e.i1 == 0) draw_image_frame(img_ed_atlas_4, 106.0f, 140.0f, 1);
    draw_image_frame(img_ed_atlas_12, 170.0f, 194.0f, two_players ? 1 : 0);
    draw_image_frame(img_ed_atlas_5, 243.0f, 110.0f, e.i6);
    // The extra piece with frame i7 appears only on frame 7 of img_ed_atlas_5.
    if (e.i6 == 7) draw_image_frame(img_ed_atlas_6, 245.0f, 124.0f, e.i7);
    if (two_players) draw_image_frame(img_ed_atlas_7, 202.0f, 171.0f, 0);
}

// ---- The planet -----------------------------------------------------------------------------------------

// The ship's engine flames by ship frame: x offsets of the three flames, their height, the frame of
// the outer two and of the middle one.
struct FlameRow {
    float a;
    float b;
    float c;
    float h;
    int p;
    int q;
};
// One row for each of the nine ship frames, indexed by i6.
constexpr FlameRow k_flames[] = {
    {16, 74, 45, 14, 2, 2}, {18, 72, 45, 14, 2, 2}, {22, 68, 45, 14, 1, 1}, {25, 65, 46, 14, 1, 1}, {29, 62, 46, 12, 1, 1},
    {33, 59, 46, 12, 1, 1}, {36, 56, 46, 12, 0, 0}, {39, 53, 46, 12, 0, 0}, {42, 50, 46, 10, 0, 0},
};
constexpr int k_ship_frames = 9;
constexpr int k_flash_frames = 8;

// This scene clears the screen again itself. f5 moves img_ed_atlas_10, f3/f4 place the ship with
// frame i6, and f7 places the closing panel.
void draw_planet_scene(const c_Ending& e) {
    fw_clear_screen(0, 0, 0);
    draw_image_frame(img_ed_atlas_10, 0.0f, e.f5, 0);
    if (e.i6 < k_ship_frames) draw_image_frame(img_ed_planet3, e.f3, e.f4, e.i6);
    // The range check keeps i6 inside k_flames. For i6 = 2 the outer flames sit at f3 + 22 and f3
    // + 68 and the middle one at f3 + 45, all at f4 + 14 with frame 1.
    if (anim_clock_2 == 0 && e.i6 >= 0 && e.i6 < k_ship_frames) {
        const FlameRow& flame = k_flames[e.i6];
        set_effect_blend(1);
        draw_image_frame(img_en_boss9_atlas_26, e.f3 + flame.a, e.f4 + flame.h, flame.p);
        draw_image_frame(img_en_boss9_atlas_26, e.f3 + flame.b, e.f4 + flame.h, flame.p);
        draw_image_frame(img_en_boss9_atlas_26, e.f3 + flame.c, e.f4 + flame.h, flame.q);
        set_effect_blend(0);
    }
    // Once the ship frames are used up (i6 >= 9), the flash shows frame i5 until i5 reaches 8.
    if (e.i6 >= k_ship_frames && e.i5 < k_flash_frames) draw_image_frame(img_ed_atlas_11, 147.0f, 74.0f, e.i5);
    draw_image_frame(img_inter_atlas_11, 0.0f, e.f7, 0);
}

// ---- The layers -----------------------------------------------------------------------------------------

constexpr int k_sun_spark = 453;
constexpr int k_star = 443;

// A spark is one pixel, or two side by side when dir is 1. With ib 1 it is the deeper orange. The
// colour returns to white so later rectangles are not tinted.
void draw_sun_spark(const c_pats& shot) {
    if (shot.ib == 1) fw_set_color(240, 188, 60);
    else fw_set_color(252, 228, 160);
    fw_draw_rect(shot.x, shot.y, 1.0f, 1.0f);
    if (shot.dir == 1) fw_draw_rect(shot.x + 1.0f, shot.y, 1.0f, 1.0f);
    fw_set_color(255, 255, 255);
}

// The layers drawn before the shots: the tower and the sunset sky and water.
void draw_ending_scene_layers(const c_Ending& e) {
    if (e.scene == u"tower") draw_tower_scene(e);
    else if (e.scene == u"sunset") draw_sunset_scene(e);
}

// Drawn after the shots, so the island, the planet and the parade cover sparks and stars.
void draw_ending_backdrop(const c_Ending& e) {
    if (e.scene == u"sunset") draw_island(e);
    else if (e.scene == u"planet") draw_planet_scene(e);
    else if (e.scene == u"bosses") draw_boss_parade_backdrop(e);
}

}  // namespace

// Each ending becomes current_ending before its drawing. Order: the cleared screen, the scene
// layers, the sun sparks in any scene, the parade's stars at (fh, fi) with frame 4, then the
// backdrop.
void draw_ending() {
    for (const auto& ending : *ending_list) {
        current_ending = ending;
        const c_Ending& e = *ending;
        fw_clear_screen(0, 0, 0);
        draw_ending_scene_layers(e);
        const bool parade = e.scene == u"bosses";
        for (const std::shared_ptr<c_pats>& shot : *enemy_shot_list) {
            if (shot->kind == k_sun_spark) draw_sun_spark(*shot);
            else if (parade && shot->kind == k_star) draw_image_frame(img_enemy_atlas1_1, shot->fh, shot->fi, 4);
        }
        draw_ending_backdrop(e);
    }
}

}  // namespace zv
