// The area-1 background layer: the sky, five parallax strips scrolled by the area-1 script, the
// fly-by's trail puffs, every prop of the area by kind, the arena's end wall as the boss fight
// has opened it, and the stones that have come to rest, the deepest first.
//
// Everything is drawn in level pixels (the render has already moved the view to the camera) and
// only read: the layer changes no game state, nor any drawing state.
#include <array>
#include <memory>

#include "actors/actor.h"
#include "actors/current_objects.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area1_layers.h"
#include "levels/backdrops.h"
#include "levels/prop.h"
#include "shell/base.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

using ImageSlot = const std::shared_ptr<c_Image>*;

constexpr int k_area = 1;
// The area's first frames build it (props at frame 3); the scenery shows from frame 6.
constexpr int k_first_drawn_frame = 6;

// ---- The sky and the strips ------------------------------------------------------------------

// A row of copies of one picture at (offset + o, y) for o = start, start + step, ... while o is at
// most end. The sky keeps its place on the screen (its offset is the camera), the strips scroll
// at their layer's share of the camera's speed, far to near.
constexpr int k_follows_camera = -1;

struct BackdropStrip {
    ImageSlot image;
    const int* frame_step;  // the animation step shown; null: frame 0
    float y;
    int layer;  // index of c_base::area1_layer_x, or k_follows_camera
    int start;
    int end;
    int step;
};

constexpr std::array<BackdropStrip, 6> k_strips = {{
    {&img_a_ob26, &anim_step_4_4, 0.0f, k_follows_camera, 0, 268, 134},  // sky
    {&img_level_1_atlas_15, nullptr, 18.0f, 0, 0, 1200, 123},
    {&img_a_ob23, &anim_step_4_8, 50.0f, 1, 0, 1700, 57},
    {&img_a_ob22, &anim_step_4_8, 57.0f, 2, 0, 2200, 129},
    {&img_level_1_atlas_23, nullptr, 97.0f, 3, 500, 4500, 58},
    {&img_level_1_atlas_22, nullptr, 147.0f, 4, 600, 4500, 240},
}};

void draw_strips(const c_base& app) {
    for (const BackdropStrip& strip : k_strips) {
        const float offset = strip.layer == k_follows_camera ? camera_x : app.area1_layer_x[static_cast<size_t>(strip.layer)];
        const int frame = strip.frame_step != nullptr ? *strip.frame_step : 0;
        for (int o = strip.start; o <= strip.end; o += strip.step)
            draw_image_frame(*strip.image, offset + static_cast<float>(o), strip.y, frame);
    }
}

// ---- The fly-by's trail puffs ------------------------------------------------------------------

constexpr int k_type_trail_puff = 424;

void draw_trail_puffs() {
    if (enemy_shot_list == nullptr) return;
    enemy_shot_list->walk_borrowed([](const std::shared_ptr<c_pats>& shared) {
        const c_pats& s = *shared;
        if (s.kind == k_type_trail_puff) draw_image_frame(img_enemy_atlas1_38, s.x, s.y, 0);
    });
    leave_current_on_last(*enemy_shot_list, current_enemy_shot);
}

// ---- The props -----------------------------------------------------------------------------------

// The picture of each prop kind, indexed by kind. Kinds 15 and 19 have none (19 is never built).
struct PropLook {
    int kind;
    ImageSlot image;  // null: not drawn
    int frame;
    const int* frame_step;  // added to frame when set
};

constexpr std::array<PropLook, 25> k_prop_looks = {{
    {0, nullptr, 0, nullptr},
    {1, &img_level_1_atlas_1, 0, nullptr},
    {2, &img_level_1_atlas_2, 0, nullptr},
    {3, &img_level_1_atlas_3, 0, nullptr},
    {4, &img_level_1_atlas_4, 0, nullptr},
    {5, &img_level_1_atlas_5, 0, nullptr},
    {6, &img_level_1_atlas_6, 0, nullptr},
    {7, &img_level_1_atlas_7, 0, nullptr},
    {8, &img_level_1_atlas_8, 0, nullptr},
    {9, &img_level_1_atlas_9, 0, nullptr},
    {10, &img_level_1_atlas_10, 0, nullptr},
    {11, &img_level_1_atlas_11, 0, nullptr},
    {12, &img_level_1_atlas_12, 0, nullptr},
    {13, &img_level_1_atlas_13, 0, nullptr},
    {14, &img_level_1_atlas_14, 0, nullptr},
    {15, nullptr, 0, nullptr},
    {16, &img_level_1_atlas_18, 0, nullptr},
    {17, &img_level_1_atlas_18, 1, nullptr},
    {18, &img_level_1_atlas_18, 2, nullptr},
    {19, nullptr, 0, nullptr},
    {20, &img_a_ob21, 0, &anim_step_4_4},
    {21, &img_level_1_atlas_21, 0, nullptr},
    {22, &img_level_1_atlas_1, 2, nullptr},
    {23, &img_level_1_atlas_24, 0, nullptr},
    {24, &img_level_1_atlas_24, 1, nullptr},
}};

constexpr bool looks_indexed_by_kind() {
    for (size_t k = 0; k < k_prop_looks.size(); ++k)
        if (k_prop_looks[k].kind != static_cast<int>(k)) return false;
    return true;
}
static_assert(looks_indexed_by_kind(), "row k of the prop looks is kind k");

void draw_props() {
    if (prop_list == nullptr) return;
    for (const std::shared_ptr<c_dun>& prop : *prop_list) {
        current_prop = prop;
        draw_area1_prop();
    }
}

// ---- The arena's end wall ------------------------------------------------------------------------

constexpr float k_wall_x = 4460.0f;
constexpr float k_wall_y = -7.0f;

// What the boss fight has made of the wall, over its standing piece.
struct WallPiece {
    int boss_phase;
    ImageSlot image;
    int frame;
};

constexpr std::array<WallPiece, 3> k_wall_pieces = {{
    {1, &img_level_1_atlas_20, 0},
    {2, &img_level_1_atlas_20, 1},
    {3, &img_level_1_atlas_16, 0},
}};

void draw_arena_wall() {
    draw_image_frame(img_level_1_atlas_19, k_wall_x, k_wall_y, 0);
    for (const WallPiece& piece : k_wall_pieces)
        if (piece.boss_phase == boss_phase) draw_image_frame(*piece.image, k_wall_x, k_wall_y, piece.frame);
}

// ---- The landed stones -----------------------------------------------------------------------------

// A stone lies at y = i6 + 175, i6 its depth 0..31; the ones further back are drawn first, one
// walk of the actors per depth.
constexpr int k_kind_stone = 200;
constexpr int k_stone_landed = 1;
constexpr int k_stone_depths = 32;

void draw_landed_stones() {
    if (actor_list == nullptr) return;
    for (int depth = 0; depth < k_stone_depths; ++depth) {
        actor_list->walk_borrowed([depth](const std::shared_ptr<c_med>& shared) {
            const c_med& a = *shared;
            if (a.kind == k_kind_stone && a.state == k_stone_landed && a.i6 == depth)
                draw_image_frame(img_en_stones, a.x, a.y, a.frame);
        });
    }
    leave_current_on_last(*actor_list, current_actor);
}

}  // namespace

void draw_area1_prop() {
    const c_dun& prop = *current_prop;
    if (prop.kind < 0 || prop.kind >= static_cast<int>(k_prop_looks.size())) return;
    const PropLook& look = k_prop_looks[static_cast<size_t>(prop.kind)];
    if (look.image == nullptr) return;
    const int frame = look.frame + (look.frame_step != nullptr ? *look.frame_step : 0);
    draw_image_frame(*look.image, prop.x, prop.y, frame);
}

void draw_area1_backdrop(c_base& app) {
    if (current_area != k_area || level_frame < k_first_drawn_frame) return;
    draw_strips(app);
    draw_trail_puffs();
    draw_props();
    draw_arena_wall();
    draw_landed_stones();
}

}  // namespace zv
