// Area 5's scenery layer: the background smoke (drawn in every area), the boss chamber's two
// backdrop pieces, the back props, the rising shooters' stalks and the front props.
//
// Everything is drawn in level pixels (the render has already moved the view to the camera) and
// only read: the layer changes no game state, and restores the blend it changes.
#include <array>
#include <memory>

#include "actors/actor.h"
#include "actors/current_objects.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area5_layers.h"
#include "levels/backdrops.h"
#include "levels/prop.h"
#include "levels/prop_painting.h"
#include "platform/graphics.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

using ImageSlot = const std::shared_ptr<c_Image>*;

constexpr int k_area = 5;

// ---- The background smoke, in every area -----------------------------------------------------------

// A smoke puff (shot type 401) marked as background is drawn here, behind everything, whichever
// area is in play; the other puffs belong to the actor and shot layers.
constexpr int k_smoke = 401;
constexpr int k_background_puff = 1;

void draw_background_smoke() {
    if (enemy_shot_list == nullptr) return;
    const bool additive = additive_effects == 1;
    enemy_shot_list->walk_borrowed([additive](const std::shared_ptr<c_pats>& shared) {
        const c_pats& s = *shared;
        if (s.kind != k_smoke || s.ib != k_background_puff) return;
        if (additive) fw_set_blend(1);
        draw_image_frame(img_player_effects_6, s.x, s.y, s.frame);
        if (additive) fw_set_blend(0);
    });
    leave_current_on_last(*enemy_shot_list, current_enemy_shot);
}

// ---- The boss chamber's backdrop ---------------------------------------------------------------------

struct Piece {
    ImageSlot image;
    float x;
    float y;
};

// The far wall of the boss pit and the chamber below it (top-left corners).
constexpr std::array<Piece, 2> k_chamber = {{
    {&img_level_5_atlas_42, 6229.0f, 0.0f},
    {&img_level_5_atlas_43, 6606.0f, 816.0f},
}};

// ---- The props -------------------------------------------------------------------------------------

// The first prop pass, and the five kind-99 pieces the script adds: behind the stalks.
constexpr std::array<PropLook, 8> k_back_looks = {{
    {37, &img_level_5_atlas_36, 0},
    {38, &img_level_5_atlas_36, 1},
    {42, &img_level_5_atlas_36, 2},
    {43, &img_level_5_atlas_36, 3},
    {41, &img_level_5_atlas_37, 0},
    {44, &img_level_5_atlas_40, 0},
    {45, &img_level_5_atlas_41, 0},
    {99, &img_e_ob1, 2},
}};

// The second pass, in front of the stalks: kind N of 2 to 36 is the atlas piece numbered N - 1.
constexpr std::array<PropLook, 38> k_front_looks = {{
    {1, &img_e_ob1, 0},
    {2, &img_level_5_atlas_1, 0},
    {3, &img_level_5_atlas_2, 0},
    {4, &img_level_5_atlas_3, 0},
    {5, &img_level_5_atlas_4, 0},
    {6, &img_level_5_atlas_5, 0},
    {7, &img_level_5_atlas_6, 0},
    {8, &img_level_5_atlas_7, 0},
    {9, &img_level_5_atlas_8, 0},
    {10, &img_level_5_atlas_9, 0},
    {11, &img_level_5_atlas_10, 0},
    {12, &img_level_5_atlas_11, 0},
    {13, &img_level_5_atlas_12, 0},
    {14, &img_level_5_atlas_13, 0},
    {15, &img_level_5_atlas_14, 0},
    {16, &img_level_5_atlas_15, 0},
    {17, &img_level_5_atlas_16, 0},
    {18, &img_level_5_atlas_17, 0},
    {19, &img_level_5_atlas_18, 0},
    {20, &img_level_5_atlas_19, 0},
    {21, &img_level_5_atlas_20, 0},
    {22, &img_level_5_atlas_21, 0},
    {23, &img_level_5_atlas_22, 0},
    {24, &img_level_5_atlas_23, 0},
    {25, &img_level_5_atlas_24, 0},
    {26, &img_level_5_atlas_25, 0},
    {27, &img_level_5_atlas_26, 0},
    {28, &img_level_5_atlas_27, 0},
    {29, &img_level_5_atlas_28, 0},
    {30, &img_level_5_atlas_29, 0},
    {31, &img_level_5_atlas_30, 0},
    {32, &img_level_5_atlas_31, 0},
    {33, &img_level_5_atlas_32, 0},
    {34, &img_level_5_atlas_33, 0},
    {35, &img_level_5_atlas_34, 0},
    {36, &img_level_5_atlas_35, 0},
    {39, &img_level_5_atlas_38, 0},
    {40, &img_level_5_atlas_39, 0},
}};

// ---- The rising shooters' stalks ---------------------------------------------------------------------

// A rising shooter (kind 43) draws its head here only while it still rises (state 0); its stalk of
// up to twelve segments hangs below it down to the point it grew from (f3), the first two always.
// Each segment shows one of the shooter's five phase counters, segment k the counter k mod 5, so
// the stalk ripples as the behaviour steps them.
constexpr int k_rising_shooter = 43;
constexpr int k_rising = 0;
constexpr int k_stalk_segments = 12;
constexpr int k_segments_always_drawn = 2;
constexpr float k_segment_height = 11.0f;
constexpr int k_first_stalk_frame = 3;

constexpr std::array<int c_med::*, 5> k_stalk_phases = {&c_med::i7, &c_med::i22, &c_med::i23, &c_med::i24, &c_med::i8};

void draw_stalk(const c_med& shooter) {
    if (shooter.state == k_rising) draw_image_frame(img_enemy_atlas2_17, shooter.x, shooter.y, shooter.frame);
    for (int k = 0; k < k_stalk_segments; ++k) {
        const float y = shooter.y + k_segment_height * static_cast<float>(k);
        if (k >= k_segments_always_drawn && !(shooter.f3 > y)) continue;
        const int phase = shooter.*k_stalk_phases[static_cast<size_t>(k) % k_stalk_phases.size()];
        draw_image_frame(img_enemy_atlas2_17, shooter.x, y, k_first_stalk_frame + phase);
    }
}

void draw_stalks() {
    if (actor_list == nullptr) return;
    actor_list->walk_borrowed([](const std::shared_ptr<c_med>& shared) {
        if (shared->kind == k_rising_shooter) draw_stalk(*shared);
    });
    leave_current_on_last(*actor_list, current_actor);
}

}  // namespace

void draw_area5_back_prop() {
    paint_current_prop(k_back_looks);
}

void draw_area5_prop() {
    paint_current_prop(k_front_looks);
}

void draw_area5_backdrop() {
    draw_background_smoke();
    if (current_area != k_area || level_frame <= 0) return;
    for (const Piece& piece : k_chamber) draw_image_frame(*piece.image, piece.x, piece.y, 0);
    draw_props(draw_area5_back_prop);
    draw_stalks();
    draw_props(draw_area5_prop);
}

}  // namespace zv
