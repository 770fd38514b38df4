// Area 4's background layer: the three tiled walls of the shaft (far and middle ones scrolling
// slower than the camera and swaying with the script's wave angles), the back props, the glow
// lights and the hidden item, the front props and the miniboss waiting at the top.
//
// Everything is drawn in level pixels (the render has already moved the view to the camera) and
// only read: the layer changes no game state, and restores the blend and alpha it changes.
#include <array>
#include <cmath>
#include <memory>

#include "actors/actor.h"
#include "actors/current_objects.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area4_layers.h"
#include "levels/backdrops.h"
#include "levels/prop.h"
#include "levels/prop_painting.h"
#include "levels/script_frame.h"
#include "platform/graphics.h"
#include "shell/base.h"
#include "shell/geometry.h"
#include "shell/sprite_draw.h"
#include "steam/netplay.h"

namespace zv {

namespace {

using ImageSlot = const std::shared_ptr<c_Image>*;

constexpr int k_area = 4;
// The area is built on the script's third frame; the layer shows from the fourth.
constexpr int k_first_drawn_frame = 4;

// ---- The walls -----------------------------------------------------------------------------------

// Each wall is 8 columns 43 px apart of 44-px rows; a column shows rows r = -1 to 6 around the
// wall's row index (a wave value the script keeps from the camera). A wall scrolling at a share of
// the camera's speed has its rows measured from camera_y - floor(camera_y / parallax); the near
// wall (parallax 0) sits in the level. The far and middle walls sway: x by sway_x × sin(wave[4]),
// y by sway_y × cos(wave[3]).
struct WallRow {
    ImageSlot image;
    const int* frame_step;
    float x0;
    float parallax;  // 0: the wall moves with the level
    size_t row_wave;  // index into c_base::area4_wave of the wall's first row
    float sway_x;
    float sway_y;
    bool blended;  // with the effects option on, drawn additively at alpha 0.6
};

constexpr int k_columns = 8;
constexpr float k_column_step = 43.0f;
constexpr int k_row_height = 44;
constexpr int k_first_row = -1;
constexpr int k_last_row = 6;
constexpr float k_blended_alpha = 0.6f;

constexpr size_t k_wave_cos = 3;
constexpr size_t k_wave_sin = 4;

// Far to near.
constexpr std::array<WallRow, 3> k_walls = {{
    {&img_level_4_atlas_22, &anim_step_5_5, -15.0f, 2.0f, 2, -2.0f, -3.0f, false},
    {&img_level_4_atlas_21, &anim_step_5_5, -20.0f, 1.5f, 1, 3.0f, 6.0f, true},
    {&img_level_4_atlas_21, &anim_step_6_5, 0.0f, 0.0f, 0, 0.0f, 0.0f, false},
}};

float rows_base(const WallRow& wall) {
    if (wall.parallax == 0.0f) return 0.0f;
    return camera_y - std::floor(camera_y / wall.parallax);
}

void draw_wall(const WallRow& wall, const c_base& app, float c, float s) {
    const bool blend = wall.blended && additive_effects == 1;
    if (blend) {
        fw_set_blend(1);
        fw_set_alpha(k_blended_alpha);
    }
    const float base = rows_base(wall);
    const int first_row = app.area4_wave[wall.row_wave];
    for (int i = 0; i < k_columns; ++i) {
        const float x = wall.x0 + k_column_step * static_cast<float>(i) + wall.sway_x * s;
        for (int r = k_first_row; r <= k_last_row; ++r) {
            const float y = base + static_cast<float>(k_row_height * (first_row + r)) + wall.sway_y * c;
            draw_image_frame(*wall.image, x, y, *wall.frame_step);
        }
    }
    if (blend) {
        fw_set_blend(0);
        fw_set_alpha(1.0f);
    }
}

void draw_walls(const c_base& app) {
    const float c = std::cos(static_cast<float>(app.area4_wave[k_wave_cos]) * k_degrees_to_radians);
    const float s = std::sin(static_cast<float>(app.area4_wave[k_wave_sin]) * k_degrees_to_radians);
    for (const WallRow& wall : k_walls) draw_wall(wall, app, c, s);
}

// ---- The props -------------------------------------------------------------------------------------

// The first two prop passes, behind the glows.
constexpr std::array<PropLook, 10> k_back_looks = {{
    {10, &img_level_4_atlas_10, 0},
    {11, &img_level_4_atlas_11, 0},
    {12, &img_level_4_atlas_12, 0},
    {13, &img_level_4_atlas_13, 0},
    {14, &img_level_4_atlas_14, 0},
    {15, &img_level_4_atlas_15, 0},
    {16, &img_level_4_atlas_16, 0},
    {17, &img_level_4_atlas_17, 0},
    {19, &img_level_4_atlas_19, 0},
    {20, &img_level_4_atlas_20, 0},
}};

// The last two passes, in front of them; kinds 21 to 24 are the second frames of four pieces.
constexpr std::array<PropLook, 14> k_front_looks = {{
    {1, &img_level_4_atlas_1, 0},
    {2, &img_level_4_atlas_2, 0},
    {3, &img_level_4_atlas_3, 0},
    {4, &img_level_4_atlas_4, 0},
    {5, &img_level_4_atlas_5, 0},
    {6, &img_level_4_atlas_6, 0},
    {7, &img_level_4_atlas_7, 0},
    {8, &img_level_4_atlas_8, 0},
    {9, &img_level_4_atlas_9, 0},
    {18, &img_level_4_atlas_18, 0},
    {21, &img_level_4_atlas_3, 1},
    {22, &img_level_4_atlas_6, 1},
    {23, &img_level_4_atlas_7, 1},
    {24, &img_level_4_atlas_2, 1},
}};

// ---- The glows and the hidden item ---------------------------------------------------------------

constexpr int k_kind_glow = 110;
constexpr int k_kind_hidden_item = 124;

void draw_glows() {
    if (actor_list == nullptr) return;
    actor_list->walk_borrowed([](const std::shared_ptr<c_med>& shared) {
        const c_med& a = *shared;
        if (a.kind == k_kind_glow || a.kind == k_kind_hidden_item) draw_image_frame(img_enemy_atlas2_80, a.x, a.y, a.frame);
    });
    leave_current_on_last(*actor_list, current_actor);
}

// ---- The waiting miniboss ------------------------------------------------------------------------

// Until the players reach the top the miniboss is scenery; the script spawns it in its place when
// the climb ends.
struct MinibossPiece {
    ImageSlot image;
    float x;
    float y;
};

constexpr std::array<MinibossPiece, 2> k_waiting_miniboss = {{
    {&img_en_boss34_atlas_24, 153.0f, 70.0f},
    {&img_en_boss5b, 152.0f, 128.0f},
}};

constexpr int k_progress_climb = 1;

// The online client follows the host's progress from the last frame packet.
bool miniboss_waiting() {
    const int progress = local_or_host() ? area_progress : netplay_in_packet.peek_s8(k_packet_area_progress);
    return progress == k_progress_climb;
}

void draw_waiting_miniboss() {
    if (!miniboss_waiting()) return;
    for (const MinibossPiece& piece : k_waiting_miniboss) draw_image_frame(*piece.image, piece.x, piece.y, 0);
}

}  // namespace

void draw_area4_back_prop() {
    paint_current_prop(k_back_looks);
}

void draw_area4_prop() {
    paint_current_prop(k_front_looks);
}

void draw_area4_backdrop(c_base& app) {
    if (current_area != k_area || level_frame < k_first_drawn_frame) return;
    draw_walls(app);
    draw_props(draw_area4_back_prop);
    draw_glows();
    draw_props(draw_area4_prop);
    draw_waiting_miniboss();
}

}  // namespace zv
