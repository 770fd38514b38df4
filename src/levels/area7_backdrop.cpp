// Area 7's scenery behind the actors: the lift's shaft and the final arena (parallax columns of
// wall tiles, a black band under them, the roof coming down, the white flash of the collapse), the
// debris falling through the arena, the bottom strip under the roof, the tower's background
// columns, the parts of some enemies that stand behind everything (the wall eyes, the growers' side
// pieces), the moored escape ship and the flyers of the last boss's defeat, the props of the back
// and middle groups, the small mutants and drop machines while the script shows them as scenery,
// the enemies set into the scenery (eye walls, gates, growers in their holes), then the props of
// the front group over all of these.
//
// Everything is drawn in level pixels (the render has already moved the view to the camera) and
// only read: the layer changes no game state, and restores the colour and blend it changes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "actors/actor.h"
#include "actors/actor_behaviours.h"
#include "actors/current_objects.h"
#include "actors/drawing/actor_row_writing.h"
#include "actors/drawing/draw_rows.h"
#include "actors/drawing/multi_part_drawing.h"
#include "actors/drawing/shot_drawing.h"
#include "actors/drawing/shot_row_writing.h"
#include "actors/whole_pixels.h"
#include "content/boot.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area7_layers.h"
#include "levels/backdrops.h"
#include "levels/prop.h"
#include "platform/graphics.h"
#include "shell/sprite_draw.h"
#include "steam/netplay.h"

namespace zv {

namespace {

using ImageSlot = const std::shared_ptr<c_Image>*;

constexpr int k_area = 7;

// ---- The props -------------------------------------------------------------------------------------

// A painter's row: `kind` shows `image` at frame `frame`, plus the animation step `step` when set.
struct Area7Look {
    int kind;
    ImageSlot image;
    int frame;
    const int* step;
};

// Prop kinds run 1 to 106; a kind outside has no row in any painter.
constexpr int k_prop_kinds = 107;

// Looks a prop kind up in one painter's rows at once: the tower holds well over a thousand props,
// each walked by all three painters every frame.
template <size_t N>
class LookIndex {
public:
    explicit constexpr LookIndex(const std::array<Area7Look, N>& rows) : rows_(rows) {
        for (int8_t& at : at_) at = -1;
        for (size_t i = 0; i < N; ++i) {
            const auto kind = static_cast<size_t>(rows[i].kind);
            if (at_[kind] < 0) at_[kind] = static_cast<int8_t>(i);
        }
    }
    const Area7Look* find(int kind) const {
        if (kind < 0 || kind >= k_prop_kinds || at_[static_cast<size_t>(kind)] < 0) return nullptr;
        return &rows_[static_cast<size_t>(at_[static_cast<size_t>(kind)])];
    }

private:
    const std::array<Area7Look, N>& rows_;
    std::array<int8_t, k_prop_kinds> at_{};
};

// Over every scenery actor: kinds 4 to 7 animated, the second pictures of 28 and 29 (their first
// ones are the middle group's), 38 and 100 from one strip, and 63.
constexpr auto k_front_looks = std::to_array<Area7Look>({
    {4, &img_level_7_atlas_4, 0, &anim_step_5_4},
    {5, &img_level_7_atlas_5, 0, &anim_step_5_4},
    {6, &img_level_7_atlas_6, 0, &anim_step_5_4},
    {7, &img_level_7_atlas_7, 0, &anim_step_5_4},
    {28, &img_h_ob25, 2, nullptr},
    {29, &img_h_ob25, 1, nullptr},
    {38, &img_h_ob33, 0, nullptr},
    {63, &img_level_7_atlas_16, 1, nullptr},
    {100, &img_h_ob33, 2, nullptr},
});

// The middle group, over the back props and the mutants shown as scenery. Kind N of 1 to 3, 8 to 15
// and 17 to 19 is the atlas piece numbered N.
constexpr auto k_middle_looks = std::to_array<Area7Look>({
    {1, &img_level_7_atlas_1, 0, nullptr},
    {2, &img_level_7_atlas_2, 0, nullptr},
    {3, &img_level_7_atlas_3, 0, nullptr},
    {8, &img_level_7_atlas_8, 0, nullptr},
    {9, &img_level_7_atlas_9, 0, nullptr},
    {10, &img_level_7_atlas_10, 0, nullptr},
    {11, &img_level_7_atlas_11, 0, nullptr},
    {12, &img_level_7_atlas_12, 0, nullptr},
    {13, &img_level_7_atlas_13, 0, nullptr},
    {14, &img_level_7_atlas_14, 0, nullptr},
    {15, &img_level_7_atlas_15, 0, nullptr},
    {17, &img_level_7_atlas_17, 0, nullptr},
    {18, &img_level_7_atlas_18, 0, nullptr},
    {19, &img_level_7_atlas_19, 0, nullptr},
    {20, &img_level_7_atlas_20, 0, &anim_step_8_4},
    {22, &img_level_7_atlas_21, 0, nullptr},
    {23, &img_level_7_atlas_22, 0, nullptr},
    {24, &img_level_7_atlas_22, 1, nullptr},
    {25, &img_level_7_atlas_22, 2, nullptr},
    {26, &img_level_7_atlas_22, 3, nullptr},
    {27, &img_level_7_atlas_23, 0, nullptr},
    {28, &img_h_ob25, 0, nullptr},
    {29, &img_h_ob25, 3, nullptr},
    {30, &img_level_7_atlas_24, 0, nullptr},
    {31, &img_level_7_atlas_24, 1, nullptr},
    {33, &img_level_7_atlas_25, 0, nullptr},
    {34, &img_level_7_atlas_26, 0, nullptr},
    {36, &img_level_7_atlas_27, 0, &anim_step_8_4},
    {37, &img_level_7_atlas_28, 0, &anim_step_8_4},
    {39, &img_level_7_atlas_29, 0, nullptr},
    {40, &img_level_7_atlas_30, 0, &anim_step_8_4},
    {41, &img_level_7_atlas_31, 0, nullptr},
    {60, &img_level_7_atlas_37, 1, nullptr},
    {69, &img_level_7_atlas_41, 0, nullptr},
    {70, &img_level_7_atlas_41, 1, nullptr},
    {71, &img_level_7_atlas_41, 2, nullptr},
});

// The back group, under every other prop and the scenery actors: kinds 72 to 80 animated, 83 to 94
// the frames of one strip.
constexpr auto k_back_looks = std::to_array<Area7Look>({
    {42, &img_level_7_atlas_32, 0, nullptr},
    {43, &img_level_7_atlas_32, 1, nullptr},
    {44, &img_level_7_atlas_32, 2, nullptr},
    {45, &img_level_7_atlas_32, 3, nullptr},
    {46, &img_level_7_atlas_33, 0, nullptr},
    {47, &img_level_7_atlas_33, 1, nullptr},
    {48, &img_level_7_atlas_33, 2, nullptr},
    {49, &img_level_7_atlas_33, 3, nullptr},
    {50, &img_level_7_atlas_33, 4, nullptr},
    {51, &img_level_7_atlas_34, 0, nullptr},
    {52, &img_level_7_atlas_34, 1, nullptr},
    {53, &img_level_7_atlas_34, 2, nullptr},
    {54, &img_level_7_atlas_34, 3, nullptr},
    // 55 to 57 go on along the strip of 42 to 45.
    {55, &img_level_7_atlas_32, 4, nullptr},
    {56, &img_level_7_atlas_32, 5, nullptr},
    {57, &img_level_7_atlas_32, 6, nullptr},
    {58, &img_level_7_atlas_35, 0, nullptr},
    {59, &img_level_7_atlas_37, 0, nullptr},
    {61, &img_level_7_atlas_38, 0, nullptr},
    {62, &img_level_7_atlas_39, 0, nullptr},
    {64, &img_level_7_atlas_16, 1, nullptr},
    {65, &img_level_7_atlas_39, 1, nullptr},
    {66, &img_level_7_atlas_40, 0, nullptr},
    {67, &img_level_7_atlas_40, 1, nullptr},
    {68, &img_level_7_atlas_40, 2, nullptr},
    {72, &img_level_7_atlas_42, 0, &anim_step_4_10},
    {73, &img_level_7_atlas_43, 0, &anim_step_4_10},
    {74, &img_level_7_atlas_44, 0, &anim_step_4_10},
    {75, &img_h_ob50, 0, &anim_step_4_10},
    {76, &img_h_ob51, 0, &anim_step_4_10},
    {77, &img_h_ob52, 0, &anim_step_4_10},
    {78, &img_level_7_atlas_45, 0, &anim_step_8_4},
    {79, &img_level_7_atlas_45, 4, &anim_step_8_4},
    {80, &img_level_7_atlas_46, 0, &anim_step_8_4},
    {81, &img_h_ob55, 0, nullptr},
    {82, &img_h_ob55, 1, nullptr},
    {83, &img_h_ob56, 0, nullptr},
    {84, &img_h_ob56, 1, nullptr},
    {85, &img_h_ob56, 2, nullptr},
    {86, &img_h_ob56, 3, nullptr},
    {87, &img_h_ob56, 4, nullptr},
    {88, &img_h_ob56, 5, nullptr},
    {89, &img_h_ob56, 6, nullptr},
    {90, &img_h_ob56, 7, nullptr},
    {91, &img_h_ob56, 8, nullptr},
    {92, &img_h_ob56, 9, nullptr},
    {93, &img_h_ob56, 10, nullptr},
    {94, &img_h_ob56, 11, nullptr},
    {95, &img_level_7_atlas_47, 0, nullptr},
    {96, &img_level_7_atlas_48, 0, nullptr},
    {97, &img_level_7_atlas_48, 1, nullptr},
    {98, &img_level_7_atlas_51, 0, nullptr},
    {99, &img_level_7_atlas_52, 0, nullptr},
    {102, &img_level_7_atlas_58, 0, nullptr},
    {103, &img_level_7_atlas_58, 1, nullptr},
    {104, &img_level_7_atlas_58, 2, nullptr},
    // The clusters of kind 106 show one piece of their strip.
    {106, &img_level_7_atlas_59, 3, nullptr},
});

// An extra piece of `img_level_7_atlas_59` drawn by the back painter behind a middle-group piece
// (which the middle painter paints over it), only while the prop's x lies strictly between the two
// bounds, at an offset from the prop.
struct ExtraPiece {
    int kind;
    float x_above;
    float x_below;
    int frame;
    int dx;
    int dy;
};

constexpr float k_no_lower_bound = std::numeric_limits<float>::lowest();

// Kinds 1 to 3 carry theirs through the upper part, 9, 10 and 12 only on the stretch from 3040.
constexpr ExtraPiece k_extra_pieces[] = {
    {1, k_no_lower_bound, 5500.0f, 0, 4, -9},
    {2, k_no_lower_bound, 5500.0f, 2, 2, -1},
    {3, k_no_lower_bound, 5500.0f, 1, 3, -7},
    {9, 3040.0f, 3510.0f, 4, 1, -12},
    {10, 3040.0f, 3550.0f, 5, 0, 2},
    {12, 3040.0f, 3550.0f, 6, 4, -6},
};

// Kinds 16, 21, 32, 35 and 105 are never built. Kind 101 has no row in any painter: only the
// foreground actor layer shows it.

const LookIndex<k_front_looks.size()> k_front_index{k_front_looks};
const LookIndex<k_middle_looks.size()> k_middle_index{k_middle_looks};
const LookIndex<k_back_looks.size()> k_back_index{k_back_looks};

void paint(const Area7Look* look, const c_dun& prop) {
    if (look == nullptr) return;
    const int frame = look->frame + (look->step != nullptr ? *look->step : 0);
    draw_image_frame(*look->image, prop.x, prop.y, frame);
}

void paint_extra_piece(const c_dun& prop) {
    for (const ExtraPiece& piece : k_extra_pieces) {
        if (piece.kind != prop.kind) continue;
        if (prop.x > piece.x_above && prop.x < piece.x_below)
            draw_image_frame(img_level_7_atlas_59, prop.x + static_cast<float>(piece.dx),
                             prop.y + static_cast<float>(piece.dy), piece.frame);
        return;
    }
}

void paint_back(const c_dun& prop) {
    paint(k_back_index.find(prop.kind), prop);
    paint_extra_piece(prop);
}
void paint_middle(const c_dun& prop) { paint(k_middle_index.find(prop.kind), prop); }
void paint_front(const c_dun& prop) { paint(k_front_index.find(prop.kind), prop); }

// Every prop by one painter, in list order.
void draw_props_by(void (*painter)(const c_dun& prop)) {
    if (prop_list == nullptr) return;
    prop_list->walk_borrowed([painter](const std::shared_ptr<c_dun>& shared) { painter(*shared); });
    leave_current_on_last(*prop_list, current_prop);
}

// ---- The lift's shaft and the arena --------------------------------------------------------------------

// One set of wall tiles: rows from `first_row` to `last_row` every `step` pixels, each row one or
// two tiles (the left one first) either side of the arena's middle, x 8488. A row i lies at
// y = *y_source / y_divisor + i: the shaft's sets slide with the roof distance at their own
// parallax, the arena's with the script's three backdrop offsets. Nothing is left out for lying
// outside the view.
struct StripSet {
    ImageSlot image;
    int tiles;
    std::array<int, 2> frames;
    std::array<float, 2> x;
    const float* y_source;
    float y_divisor;
    int first_row;
    int last_row;
    int step;
};

// The shaft (74, 36, 34 and 32 rows: 278 tiles), then the arena's walls (39, 53, 51 and 44 rows:
// 374 tiles).
const StripSet k_strip_sets[] = {
    {&img_level_7_atlas_50, 1, {0, 0}, {8416.0f, 0.0f}, &arena_roof_distance, 4.2f, -800, 1609, 33},
    {&img_level_7_atlas_49, 2, {2, 5}, {8352.0f, 8550.0f}, &arena_roof_distance, 2.4f, -600, 1465, 59},
    {&img_level_7_atlas_49, 2, {1, 4}, {8328.0f, 8574.0f}, &arena_roof_distance, 1.5f, -600, 1347, 59},
    {&img_level_7_atlas_49, 2, {0, 3}, {8311.0f, 8591.0f}, &arena_roof_distance, 1.0f, -800, 1246, 66},
    {&img_level_7_atlas_55, 2, {0, 5}, {8380.0f, 8549.0f}, &arena_backdrop_y1, 1.0f, -1000, 1584, 68},
    {&img_level_7_atlas_55, 2, {1, 4}, {8403.0f, 8526.0f}, &arena_backdrop_y2, 1.0f, -800, 1592, 46},
    {&img_level_7_atlas_55, 2, {2, 3}, {8440.0f, 8489.0f}, &arena_backdrop_y3, 1.0f, -800, 1600, 48},
    {&img_level_7_atlas_56, 2, {0, 1}, {8312.0f, 8598.0f}, &arena_backdrop_y1, 1.0f, -800, 1608, 56},
};
constexpr size_t k_shaft_sets = 4;
const std::span<const StripSet> k_shaft_strips{k_strip_sets, k_shaft_sets};
const std::span<const StripSet> k_arena_strips{k_strip_sets + k_shaft_sets, std::size(k_strip_sets) - k_shaft_sets};

void draw_strip_sets(std::span<const StripSet> sets) {
    for (const StripSet& set : sets) {
        const float slide = *set.y_source / set.y_divisor;
        for (int i = set.first_row; i <= set.last_row; i += set.step) {
            const float y = slide + static_cast<float>(i);
            for (int t = 0; t < set.tiles; ++t)
                draw_image_frame(*set.image, set.x[static_cast<size_t>(t)], y, set.frames[static_cast<size_t>(t)]);
        }
    }
}

// The black band that closes the shaft below its last rows, 1388 pixels under the roof's line,
// across the view.
constexpr float k_band_top = 1388.0f;
constexpr float k_band_w = 320.0f;
constexpr float k_band_h = 250.0f;

void draw_black_band() {
    fw_set_color(0, 0, 0);
    fw_draw_rect(camera_x, k_band_top + arena_roof_distance, k_band_w, k_band_h);
    fw_set_color(255, 255, 255);
}

// The arena's walls show until the roof has come this far down; past the second distance the roof
// fills the view and the bottom strip lies under it.
constexpr float k_arena_walls_until = 196.0f;
constexpr float k_roof_in_view_after = 2760.0f;

bool arena_walls_shown() { return arena_roof_distance < k_arena_walls_until; }
bool roof_in_view() { return arena_roof_distance > k_roof_in_view_after; }

// The view's corner in whole pixels, for the pictures that fill the view.
float view_left() { return static_cast<float>(trunc_to_int(camera_x)); }
float view_top() { return static_cast<float>(trunc_to_int(camera_y)); }

// The online client draws the shaft itself (the host does not send these tiles) once the host's
// arena offsets have reached it.
void draw_client_shaft() {
    if (!(netplay_active == 1 && netplay_role == 2 && arena_backdrop_y1 > 0.0f)) return;
    draw_strip_sets(k_shaft_strips);
    draw_black_band();
    if (arena_walls_shown()) draw_strip_sets(k_arena_strips);
}

// The collapse of the last boss flashes the whole view white on four alternate frames of its count.
constexpr int k_collapsing_kind = 98;
constexpr int k_collapsing_state = 18;
constexpr int k_flash_counts[] = {440, 442, 444, 446};

void draw_collapse_flash(const c_med& actor) {
    if (actor.kind != k_collapsing_kind || actor.state != k_collapsing_state) return;
    for (int count : k_flash_counts) {
        if (actor.i1 == count) {
            draw_image_frame(img_fullscreen_white, view_left(), view_top(), 0);
            return;
        }
    }
}

// From the lift's arrival on, until the ending: the shaft, the roof once it fills the view, the
// collapse's flash, and the arena's walls over the flash.
constexpr int k_shaft_after_boot_frames = 7;
constexpr int k_shaft_after_progress = 6;

void draw_arena_shaft() {
    if (!(post_boot_frames > k_shaft_after_boot_frames && area_progress > k_shaft_after_progress &&
          current_area == k_area && ending_request == 0))
        return;
    draw_strip_sets(k_shaft_strips);
    draw_black_band();
    if (roof_in_view()) draw_image_frame(img_level_7_atlas_53, view_left(), view_top(), 0);
    if (actor_list != nullptr) {
        actor_list->walk_borrowed([](const std::shared_ptr<c_med>& shared) { draw_collapse_flash(*shared); });
        leave_current_on_last(*actor_list, current_actor);
    }
    if (arena_walls_shown()) draw_strip_sets(k_arena_strips);
}

// Under the roof, the strip along the bottom of the view.
constexpr float k_bottom_strip_dy = 207.0f;

void draw_bottom_strip() {
    if (!(roof_in_view() && current_area == k_area && ending_request == 0)) return;
    draw_image_frame(img_level_7_atlas_57, view_left(), static_cast<float>(trunc_to_int(camera_y + k_bottom_strip_dy)),
                     0);
}

// The shots the scenery draws: the falling debris (type 107) in its own pass, and from the last
// scene the escape ship moored for boarding (type 446, ib 1; sailing it is drawn with the shots)
// and the flyers of the defeat (type 448).
namespace scenery_shots {
using namespace shot_rows;

void paint_moored_ship(const c_pats& shot) { draw_ship(shot); }

constexpr ShotRow k_debris_rows[] = {
    sprite(107, &img_h_ob67, fr(V::ib)),
};
constexpr ShotRow k_last_scene_rows[] = {
    painted(446, paint_moored_ship).when(is(V::ib, 1)),
    sprite(448, &img_ed_atlas_20, fr(V::sprite, V::frame)),
};
constexpr int k_highest_type = 448;
}  // namespace scenery_shots

const DrawRowIndex<c_pats, scenery_shots::k_highest_type> k_debris_pass{scenery_shots::k_debris_rows};
const DrawRowIndex<c_pats, scenery_shots::k_highest_type> k_last_scene_pass{scenery_shots::k_last_scene_rows};

constexpr int k_last_scene_progress = 20;

void draw_debris() {
    if (ending_request == 0) draw_rows_over_list(enemy_shot_list, k_debris_pass, current_enemy_shot);
}

void draw_last_scene_shots() {
    if (area_progress >= k_last_scene_progress)
        draw_rows_over_list(enemy_shot_list, k_last_scene_pass, current_enemy_shot);
}

// ---- The tower's background columns -------------------------------------------------------------------

// Eight columns, 224 pixels apart from x 3270, stand far behind the bottom of the tower: they move
// with the view, less 1 / 1.7 of its x, so they pass it at 1 / 1.7 of its speed. Each is a head
// over six pieces, five of them animated by one step (the first of those four frames on).
constexpr int k_tower_columns = 8;
constexpr float k_tower_first_column = 3270.0f;
constexpr float k_tower_column_spacing = 224.0f;
constexpr float k_tower_parallax = 1.7f;
// Drawn while the script is between its first and its lift steps and the view is left of the arena.
constexpr int k_tower_first_progress = 1;
constexpr int k_tower_last_progress = 6;
constexpr float k_tower_view_ends = 8325.0f;

struct ColumnPiece {
    ImageSlot image;
    int frame;
    bool animated;  // plus `anim_step_8_4`
    float y;
};
constexpr ColumnPiece k_column_pieces[] = {
    {&img_level_7_atlas_35, 0, false, 1480.0f}, {&img_level_7_atlas_36, 4, true, 1493.0f},
    {&img_level_7_atlas_36, 0, true, 1525.0f},  {&img_level_7_atlas_36, 0, true, 1557.0f},
    {&img_level_7_atlas_36, 0, true, 1589.0f},  {&img_level_7_atlas_36, 0, true, 1621.0f},
    {&img_level_7_atlas_36, 0, true, 1653.0f},
};

void draw_tower_columns() {
    if (area_progress < k_tower_first_progress || area_progress > k_tower_last_progress) return;
    if (!(camera_x < k_tower_view_ends)) return;
    for (int c = 0; c < k_tower_columns; ++c) {
        const float column = k_tower_first_column + k_tower_column_spacing * static_cast<float>(c);
        const float x = column + camera_x - camera_x / k_tower_parallax;
        for (const ColumnPiece& piece : k_column_pieces)
            draw_image_frame(*piece.image, x, piece.y, piece.animated ? piece.frame + anim_step_8_4 : piece.frame);
    }
}

// ---- The actors' pieces ---------------------------------------------------------------------------------

namespace scenery {
using namespace actor_rows;

// Before the props: a wall eye (kind 88) as its frame 1, its pupil at the point it keeps in (f5,
// f4), then its frame 0 over both; a grower's piece on its side while `area_progress` is below 9.
constexpr DrawCond<A> grower_piece_shown = below(G(&area_progress), 9);
constexpr Row k_behind_rows[] = {
    sprite(88, &img_enemy_atlas2_69, fr(1)),
    sprite(88, &img_enemy_atlas2_70, fr(0)).at(at_field(&A::f5), at_field(&A::f4)),
    sprite(88, &img_enemy_atlas2_69, fr(0)),
    sprite(93, &img_level_7_atlas_61, fr(G(&anim_step_8_4))).at(-22, 49).when(grower_piece_shown, state(1)),
    sprite(93, &img_level_7_atlas_62, fr(G(&anim_step_8_4))).at(23, 49).when(grower_piece_shown, state(2)),
};

// While the script shows them as scenery, the small mutants and the drop machines' back pieces lie
// between the middle and the front props (the actor layer leaves them out meanwhile).
constexpr Row k_shown_as_scenery_rows[] = {
    routine(72, whole_routine<draw_small_mutant>),
    sprite(77, &img_enemy_atlas2_53, fr(F(&A::frame), 2)).when(states(1, 2)),
    sprite(77, &img_enemy_atlas2_57, fr(F(&A::frame), 2)).at(24, 0).when(states(3, 4)),
};

// Set into the scenery, under the front props: the eye walls, a bomb thrower at its frame 3, the
// growers in their holes, the patrol shooters, the gate's seven pieces (piece k shows while the
// timer is above the k-th threshold: none comes between 4 and 8) and the drifting puffs.
constexpr int k_gate_piece_spacing = 14;
constexpr Row gate_piece(int k, int timer_above) {
    return sprite(97, &img_enemy_atlas2_79, fr(0))
        .at(0, k_gate_piece_spacing * k)
        .when(above(F(&A::timer), timer_above));
}
constexpr Row k_set_in_rows[] = {
    routine(80, whole_routine<draw_eye_wall>),
    sprite(91, &img_enemy_atlas2_72, fr(3)).when(is(F(&A::frame), 3)),
    routine(93, layered_routine<draw_grower>, 1),
    plain(96, &img_enemy_atlas2_78),
    gate_piece(0, 0),
    gate_piece(1, 2),
    gate_piece(2, 4),
    gate_piece(3, 8),
    gate_piece(4, 10),
    gate_piece(5, 12),
    gate_piece(6, 14),
    routine(116, whole_routine<draw_drifting_puff>),
};
}  // namespace scenery

const DrawRowIndex<c_med, k_highest_actor_kind> k_behind_pass{scenery::k_behind_rows};
const DrawRowIndex<c_med, k_highest_actor_kind> k_shown_as_scenery_pass{scenery::k_shown_as_scenery_rows};
const DrawRowIndex<c_med, k_highest_actor_kind> k_set_in_pass{scenery::k_set_in_rows};

}  // namespace

void draw_area7_prop_a() {
    if (current_prop != nullptr) paint_front(*current_prop);
}

void draw_area7_prop_b() {
    if (current_prop != nullptr) paint_middle(*current_prop);
}

void draw_area7_prop_c() {
    if (current_prop != nullptr) paint_back(*current_prop);
}

void draw_area7_backdrop() {
    if (current_area != k_area || level_frame <= 0) return;
    // The lift's shaft, the arena's walls and roof, the collapse's flash, the falling debris and
    // the bottom strip come first, under everything else: they belong to the lift and the arena.
    draw_client_shaft();
    draw_arena_shaft();
    draw_debris();
    draw_bottom_strip();
    draw_tower_columns();
    draw_rows_over_list(actor_list, k_behind_pass, current_actor);
    draw_last_scene_shots();
    draw_props_by(paint_back);
    draw_props_by(paint_middle);
    if (area7_mutants_in_scenery == 1) draw_rows_over_list(actor_list, k_shown_as_scenery_pass, current_actor);
    draw_rows_over_list(actor_list, k_set_in_pass, current_actor);
    draw_props_by(paint_front);
}

}  // namespace zv
