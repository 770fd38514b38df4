// Area 6's floor, seen from above: the back props, the ground pieces of whatever stands on the
// floor (the grid units' feet, the shadows and bases of some enemies, the boss and its wreck, two
// shots' shadows and the players' shadows), the front props, and a fallen player's body lying on
// them. The bodies themselves are the depth-sorted layer's, drawn after this one.
//
// Everything is drawn in level pixels (the render has already moved the view to the camera) and
// only read: the layer changes no game state, and restores the blend it changes.
//
// Area 6 has four thousand props and walks them twice here and once more in the foreground; a
// prop whose piece can neither be seen nor be recorded for the online client is not drawn.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "actors/actor.h"
#include "actors/current_objects.h"
#include "actors/drawing/actor_row_writing.h"
#include "actors/drawing/draw_rows.h"
#include "actors/drawing/multi_part_drawing.h"
#include "actors/drawing/shot_row_writing.h"
#include "actors/projectile.h"
#include "actors/unit_grid.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area6_layers.h"
#include "levels/backdrops.h"
#include "levels/prop.h"
#include "levels/prop_painting.h"
#include "players/area6_player.h"
#include "players/player.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

using ImageSlot = const std::shared_ptr<c_Image>*;

constexpr int k_area = 6;

// ---- The props -------------------------------------------------------------------------------------

// A painter's row: `kind` shows `image` at frame `frame`, plus the animation step `step` when set.
struct Area6Look {
    int kind;
    ImageSlot image;
    int frame;
    const int* step;
};

// Prop kinds run 1 to 68; a kind outside has no row in either painter.
constexpr int k_prop_kinds = 69;

// Looks a prop kind up in one painter's rows at once: four thousand props a pass.
template <size_t N>
class LookIndex {
public:
    explicit constexpr LookIndex(const std::array<Area6Look, N>& rows) : rows_(rows) {
        for (int8_t& at : at_) at = -1;
        for (size_t i = 0; i < N; ++i)
            if (at_[static_cast<size_t>(rows[i].kind)] < 0) at_[static_cast<size_t>(rows[i].kind)] = static_cast<int8_t>(i);
    }
    const Area6Look* find(int kind) const {
        if (kind < 0 || kind >= k_prop_kinds || at_[static_cast<size_t>(kind)] < 0) return nullptr;
        return &rows_[static_cast<size_t>(at_[static_cast<size_t>(kind)])];
    }

private:
    const std::array<Area6Look, N>& rows_;
    std::array<int8_t, k_prop_kinds> at_{};
};

int look_frame(const Area6Look& look) { return look.frame + (look.step != nullptr ? *look.step : 0); }

// The floor under everything: tiles, puddles, grates, and the low side of the pillars 33 and 34.
constexpr std::array<Area6Look, 35> k_back_looks = {{
    {1, &img_level_6_atlas_1, 0, nullptr},
    {2, &img_level_6_atlas_1, 1, nullptr},
    {3, &img_level_6_atlas_1, 2, nullptr},
    {4, &img_level_6_atlas_1, 3, nullptr},
    {5, &img_level_6_atlas_1, 4, nullptr},
    {6, &img_level_6_atlas_2, 0, &anim_step_5_8},
    {7, &img_f_ob3, 0, &anim_step_5_8},
    {8, &img_level_6_atlas_1, 5, nullptr},
    {9, &img_level_6_atlas_1, 6, nullptr},
    {10, &img_level_6_atlas_1, 7, nullptr},
    {11, &img_f_ob4, 0, nullptr},
    {12, &img_f_ob4, 1, nullptr},
    {13, &img_f_ob4, 2, nullptr},
    {14, &img_f_ob4, 3, nullptr},
    {15, &img_f_ob4, 4, nullptr},
    {16, &img_f_ob4, 5, nullptr},
    {17, &img_f_ob4, 6, nullptr},
    {18, &img_f_ob4, 7, nullptr},
    {19, &img_f_ob4, 8, nullptr},
    {20, &img_f_ob4, 9, nullptr},
    {21, &img_f_ob4, 10, nullptr},
    {22, &img_f_ob4, 11, nullptr},
    {23, &img_f_ob4, 12, nullptr},
    {24, &img_level_6_atlas_3, 0, &anim_step_8_4},
    {33, &img_level_6_atlas_12, 3, nullptr},
    {34, &img_level_6_atlas_13, 3, nullptr},
    {47, &img_level_6_atlas_26, 0, nullptr},
    {48, &img_level_6_atlas_26, 1, nullptr},
    {49, &img_level_6_atlas_26, 2, nullptr},
    {50, &img_level_6_atlas_26, 3, nullptr},
    {51, &img_level_6_atlas_26, 4, nullptr},
    {53, &img_level_6_atlas_26, 5, nullptr},
    {54, &img_level_6_atlas_26, 6, nullptr},
    {65, &img_level_6_atlas_36, 0, nullptr},
    {67, &img_level_6_atlas_1, 10, nullptr},
}};

// Over the ground pieces: machinery, walls and the pillars' middle. Kind N of 27 to 46 is the atlas
// piece numbered N - 21 (30 and 36 belong to the foreground), kind N of 55 to 60 the piece N - 28.
constexpr std::array<Area6Look, 29> k_front_looks = {{
    {25, &img_level_6_atlas_4, 0, &anim_step_8_4},
    {26, &img_level_6_atlas_5, 0, &anim_step_8_4},
    {27, &img_level_6_atlas_6, 0, nullptr},
    {28, &img_level_6_atlas_7, 0, nullptr},
    {29, &img_level_6_atlas_8, 0, nullptr},
    {31, &img_level_6_atlas_10, 0, nullptr},
    {32, &img_level_6_atlas_11, 0, nullptr},
    {33, &img_level_6_atlas_12, 0, nullptr},
    {34, &img_level_6_atlas_13, 0, nullptr},
    {35, &img_level_6_atlas_14, 0, nullptr},
    {37, &img_level_6_atlas_16, 0, nullptr},
    {38, &img_level_6_atlas_17, 0, nullptr},
    {39, &img_level_6_atlas_18, 0, nullptr},
    {40, &img_level_6_atlas_19, 0, nullptr},
    {41, &img_level_6_atlas_20, 0, nullptr},
    {42, &img_level_6_atlas_21, 0, nullptr},
    {43, &img_level_6_atlas_22, 0, nullptr},
    {44, &img_level_6_atlas_23, 0, nullptr},
    {45, &img_level_6_atlas_24, 0, nullptr},
    {46, &img_level_6_atlas_25, 0, nullptr},
    {55, &img_level_6_atlas_27, 0, nullptr},
    {56, &img_level_6_atlas_28, 0, nullptr},
    {57, &img_level_6_atlas_29, 0, nullptr},
    {58, &img_level_6_atlas_30, 0, nullptr},
    {59, &img_level_6_atlas_31, 0, nullptr},
    {60, &img_level_6_atlas_32, 0, nullptr},
    {62, &img_level_6_atlas_33, 0, nullptr},
    {63, &img_level_6_atlas_34, 0, nullptr},
    {66, &img_level_6_atlas_37, 0, nullptr},
}};
// Kinds 52 and 61 are built (they mark the floor for the script's clearing) but have no picture in
// any layer.

const LookIndex<k_back_looks.size()> k_back_index{k_back_looks};
const LookIndex<k_front_looks.size()> k_front_index{k_front_looks};

void paint(const Area6Look* look, const c_dun& prop) {
    if (look == nullptr || look->image == nullptr) return;
    draw_image_frame(*look->image, prop.x, prop.y, look_frame(*look));
}

// Every prop by one painter's rows, in list order, leaving out the pieces no one would see.
template <size_t N>
void draw_area6_props(const LookIndex<N>& looks) {
    if (prop_list == nullptr) return;
    prop_list->walk_borrowed([&looks](const std::shared_ptr<c_dun>& shared) {
        const c_dun& prop = *shared;
        const Area6Look* look = looks.find(prop.kind);
        if (look == nullptr || look->image == nullptr) return;
        if (prop_piece_unseen(*look->image, prop.x, prop.y)) return;
        paint(look, prop);
    });
    leave_current_on_last(*prop_list, current_prop);
}

// ---- The ground pieces ---------------------------------------------------------------------------------

// A grid unit's feet, under its legs.
constexpr int k_unit_feet_frame = 35;

void draw_unit_feet() {
    if (unit_list == nullptr) return;
    unit_list->walk_borrowed([](const std::shared_ptr<c_unit>& shared) {
        draw_image_frame(img_en_legs, shared->x, shared->y, k_unit_feet_frame);
    });
    leave_current_on_last(*unit_list, current_unit);
}

// The enemies' shadows and bases, by kind: the image, its frame and where it lies.
namespace ground {
using namespace actor_rows;
constexpr Row k_actor_rows[] = {
    sprite(57, &img_en_biogun, fr(17)).at(0, 25),
    sprite(58, &img_enemy_atlas2_37, fr(5)).at(6, 11),
    // Kind 59's base lies at the point it keeps in f2, f3, not under the body.
    sprite(59, &img_enemy_atlas2_37, fr(6)).at(at_field(&A::f2, -8), at_field(&A::f3, -1)),
    sprite(61, &img_en_horm, fr(3)).at(5, 3),
    sprite(66, &img_enemy_atlas2_40, fr(0)),
    sprite(67, &img_en_mine, fr(F(&A::frame), 10)).at(5, 10),
    sprite(68, &img_enemy_atlas2_43, fr(3)).at(11, 10),
    routine(71, layered_routine<draw_area6_boss>, 0),
    // The wreck's shadow lies on its ground line (f2).
    sprite(115, &img_en_boss8v, fr(1)).at(X(0), at_field(&A::f2, 6)),
};
constexpr int k_highest_kind = 115;
}  // namespace ground

// Two shots' shadows: the mace's (type 53), by its size, under the point it flies over (fb, fa);
// the lobbed bomb's (type 55) on the line it was thrown from (fc).
namespace shot_ground {
using namespace shot_rows;
constexpr ShotRow k_shot_rows[] = {
    sprite(53, &img_en_bulava, fr(7)).when(is(V::ib, 1)).at(at_field(&S::fb, 3), at_field(&S::fa, 7)),
    sprite(53, &img_en_bulava, fr(8)).when(is(V::ib, 2)).at(at_field(&S::fb, 3), at_field(&S::fa, 7)),
    sprite(53, &img_en_bulava, fr(9)).when(is(V::ib, 3)).at(at_field(&S::fb), at_field(&S::fa)),
    sprite(55, &img_en_boss34_atlas_27, fr(4)).at(X(0), at_field(&S::fc, 8)),
};
constexpr int k_highest_type = 55;
}  // namespace shot_ground

const DrawRowIndex<c_med, ground::k_highest_kind> k_actor_ground{ground::k_actor_rows};
const DrawRowIndex<c_pats, shot_ground::k_highest_type> k_shot_ground{shot_ground::k_shot_rows};

// The players' shadows, and a fallen player's body lying on the floor, as rows of the same kind.
namespace player_ground {
using P = c_player2;
using PlayerRow = DrawRow<c_player2>;
constexpr DrawValue<P> F(int P::*field) { return {.field = field}; }
constexpr DrawCoord<P> at(float P::*field, int d) { return {field, nullptr, d}; }
constexpr PlayerRow piece(ImageSlot image, int frame, DrawCoord<P> x, DrawCoord<P> y) {
    PlayerRow r{};
    r.image = image;
    r.frame = {frame, {}, {}};
    r.x = x;
    r.y = y;
    return r;
}
constexpr DrawCond<P> dying = draw_rows::is(F(&P::state), k_a6_dying);
constexpr DrawCond<P> not_dying = draw_rows::except(F(&P::state), k_a6_dying);

// While the body is thrown up the shadow stays on the line where the player was hit (base_y);
// both players cast player 1's shadow.
constexpr PlayerRow k_shadow_rows[] = {
    piece(&img_player_up_atlas_p1_5, 4, at(&P::x, 8), at(&P::y, 10)).when(not_dying),
    piece(&img_player_up_atlas_p1_5, 4, at(&P::x, 8), at(&P::base_y, 10)).when(dying),
};
// Once the body has landed (death phase 2) it lies among the props, under everything standing.
constexpr PlayerRow k_lying_rows[] = {
    piece(&img_player_up_atlas_p1_5, k_a6_landed, at(&P::x, 0), at(&P::y, 0))
        .when(dying, draw_rows::is(F(&P::anim_frame), k_a6_landed), draw_rows::is(F(&P::player_index), 0)),
    piece(&img_player_up_atlas_p2_5, k_a6_landed, at(&P::x, 0), at(&P::y, 0))
        .when(dying, draw_rows::is(F(&P::anim_frame), k_a6_landed), draw_rows::is(F(&P::player_index), 1)),
};
}  // namespace player_ground

template <size_t N>
void draw_players_by(const player_ground::PlayerRow (&rows)[N]) {
    if (area6_player_list == nullptr) return;
    area6_player_list->walk_borrowed([&rows](const std::shared_ptr<c_player2>& shared) {
        for (const player_ground::PlayerRow& row : rows) run_draw_row<c_player2>(row, *shared, nullptr, nullptr);
    });
    leave_current_on_last(*area6_player_list, current_area6_player);
}

}  // namespace

void draw_area6_back_prop() {
    if (current_prop != nullptr) paint(k_back_index.find(current_prop->kind), *current_prop);
}

void draw_area6_prop() {
    if (current_prop != nullptr) paint(k_front_index.find(current_prop->kind), *current_prop);
}

void draw_area6_backdrop() {
    if (current_area != k_area || level_frame <= 0) return;
    draw_area6_props(k_back_index);
    draw_unit_feet();
    draw_rows_over_list(actor_list, k_actor_ground, current_actor);
    draw_rows_over_list(enemy_shot_list, k_shot_ground, current_enemy_shot);
    draw_players_by(player_ground::k_shadow_rows);
    draw_area6_props(k_front_index);
    draw_players_by(player_ground::k_lying_rows);
}

}  // namespace zv
