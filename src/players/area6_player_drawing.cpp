// The area-6 player's picture: its body from the top-down sheets of its player, and the effects
// over it (muzzle sparks, the full-charge spark, the release flashes and the laser's flash); and
// the depth-sorted layer that draws the bodies, the grid units' legs and a few area-6 actors and
// shots row by row down the view, so that whatever stands lower covers what stands higher. All of
// it reads the player; nothing here changes it.
#include "players/area6_player_drawing.h"

#include <algorithm>
#include <vector>

#include "actors/actor.h"
#include "actors/drawing/shot_drawing.h"
#include "actors/projectile.h"
#include "actors/unit_grid.h"
#include "actors/whole_pixels.h"
#include "data/slots.h"
#include "data/entities.h"
#include "data/world.h"
#include "players/area6_player.h"
#include "players/player_drawing.h"
#include "players/player_passes.h"
#include "players/weapons.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

// ---- Body sheets -------------------------------------------------------------------------------------
constexpr std::array<Area6SheetRow, 4> k_sheets = {{
    {1, 2, 1, 6},  // down and up
    {3, 4, 2, 7},  // right and left
    {5, 6, 3, 8},  // down-right and down-left
    {7, 8, 4, 9},  // up-right and up-left
}};
constexpr int k_blink_shown_below = 3;
constexpr int k_exit_turn_after = 450;
constexpr int k_exit_sheet_down = 1;
constexpr int k_exit_sheet_turned = 4;

using Sheets = std::array<std::shared_ptr<c_Image>*, k_a6_sheet_count>;
const Sheets k_p1_sheets = {&img_player_up_atlas_p1_1, &img_player_up_atlas_p1_2, &img_player_up_atlas_p1_3,
                            &img_player_up_atlas_p1_4, &img_player_up_atlas_p1_5, &img_player_up_atlas_p1_6,
                            &img_player_up_atlas_p1_7, &img_player_up_atlas_p1_8, &img_player_up_atlas_p1_9};
const Sheets k_p2_sheets = {&img_player_up_atlas_p2_1, &img_player_up_atlas_p2_2, &img_player_up_atlas_p2_3,
                            &img_player_up_atlas_p2_4, &img_player_up_atlas_p2_5, &img_player_up_atlas_p2_6,
                            &img_player_up_atlas_p2_7, &img_player_up_atlas_p2_8, &img_player_up_atlas_p2_9};

// ---- Muzzle sparks and the full-charge spark, by aim -------------------------------------------------
// aim; gun spark at, its direction base; laser spark at; full-charge spark at
constexpr std::array<Area6MuzzleRow, 8> k_muzzles = {{
    {1, 13, 31, 21, 14, 26, 14, 26},
    {2, 21, -4, 18, 22, 1, 22, 1},
    {3, 36, 17, 6, 32, 17, 32, 16},
    {4, 0, 13, 9, 4, 14, 4, 13},
    {5, 31, 23, 0, 31, 23, 29, 21},
    {6, 6, 23, 3, 6, 23, 9, 21},
    {7, 32, 4, 12, 29, 5, 28, 7},
    {8, 5, 4, 15, 7, 5, 8, 7},
}};
// The laser's spark shows while its beam cycle counter is in 1..14.
constexpr int k_laser_spark_first = 1;
constexpr int k_laser_spark_last = 14;

// ---- Release flashes, by release direction ------------------------------------------------------------
constexpr int A2 = 0, A3 = 1, A4 = 2, E13 = 3, S2 = 4, S3 = 5, S4 = 6, F1 = 7, F2 = 8, F3 = 9, L2 = 10;
// clang-format off
constexpr std::array<Area6FlashRow, 8> k_flashes = {{
    {{{A2, 0, 37, 17},  {E13, 0, 32, 16}, {S2, 0, 37, 17},  {F1, 0, 42, 17},  {L2, 0, 43, 17}}},   // right
    {{{A2, 5, -2, 14},  {E13, 0, 3, 13},  {S2, 8, -2, 14},  {F1, 8, -7, 14},  {L2, 6, -8, 14}}},   // left
    {{{A3, 5, 22, -4},  {E13, 0, 22, 1},  {S3, 0, 22, -4},  {F2, 0, 22, -7},  {L2, 12, 22, -9}}},  // up
    {{{A3, 0, 15, 31},  {E13, 0, 14, 26}, {S3, 8, 15, 31},  {F2, 8, 15, 35},  {L2, 18, 14, 36}}},  // down
    {{{A4, 0, 32, 2},   {E13, 0, 28, 7},  {S4, 0, 31, 3},   {F3, 0, 35, -1},  {L2, 24, 38, -4}}},  // up-right
    {{{A4, 5, 2, 2},    {E13, 0, 8, 7},   {S4, 8, 3, 3},    {F3, 8, -1, -1},  {L2, 30, -3, -4}}},  // up-left
    {{{A4, 10, 32, 25}, {E13, 0, 29, 21}, {S4, 16, 32, 25}, {F3, 16, 36, 29}, {L2, 36, 38, 31}}},  // down-right
    {{{A4, 15, 5, 25},  {E13, 0, 9, 21},  {S4, 24, 5, 25},  {F3, 24, 1, 29},  {L2, 42, -1, 31}}},  // down-left
}};
// clang-format on

// ---- The depth-sorted layer ---------------------------------------------------------------------------
// The window of key rows, around the view.
constexpr float k_rows_above_view = 40.0f;
constexpr float k_rows_below_view = 270.0f;
// Units are drawn only strictly inside this band around the view.
constexpr float k_units_left_of_view = 80.0f;
constexpr float k_units_right_of_view = 400.0f;
// The player's key row is its body's middle.
constexpr float k_player_key_dy = 17.0f;

// An area-6 actor kind drawn by the layer: its key row is trunc(y + key_dy); the image's frame is
// the actor's own or a fixed one, at (x + dx, y + dy).
inline constexpr int k_actor_frame = -1;
struct DepthActorRow {
    int kind;
    float key_dy;
    std::shared_ptr<c_Image>* image;
    int frame;
    float dx, dy;
};
const std::array<DepthActorRow, 3> k_depth_actors = {{
    {57, 35.0f, &img_en_biogun, k_actor_frame, 0.0f, 0.0f},
    {66, -3.0f, &img_enemy_atlas2_42, 0, -3.0f, -7.0f},
    {68, 7.0f, &img_enemy_atlas2_43, k_actor_frame, 0.0f, 0.0f},
}};
// The gate drawn before the rows: kind 63 standing on its row.
constexpr int k_gate_kind = 63;
constexpr float k_gate_y = 2891.0f;
constexpr int k_gate_frame = 7;
// Enemy shot type 53 keys on its current y (fa) plus 3.
constexpr int k_mace_shot = 53;
constexpr int k_mace_key_dy = 3;

const Sheets* sheets_of(int player_index) {
    if (player_index == 0) return &k_p1_sheets;
    if (player_index == 1) return &k_p2_sheets;
    return nullptr;
}

const Area6MuzzleRow* muzzle_of(int aim) {
    for (const Area6MuzzleRow& row : k_muzzles)
        if (row.aim == aim) return &row;
    return nullptr;
}

// A flash of the release direction for a weapon column, while its frame runs.
void draw_flash(const c_player2& p, int column) {
    if (p.release_pose < 1 || p.release_pose > static_cast<int>(k_flashes.size())) return;  // no release yet
    if (p.release_frame >= release_flash_length(column + 1)) return;
    const Area6FlashCell& cell =
        k_flashes[static_cast<size_t>(p.release_pose - 1)][static_cast<size_t>(column)];
    const std::shared_ptr<c_Image>* image = release_flash_image(cell.image);
    if (image == nullptr) return;
    draw_image_frame(*image, p.x + static_cast<float>(cell.dx), p.y + static_cast<float>(cell.dy),
                     p.release_frame + cell.base);
}

void draw_muzzle_sparks(const c_player2& p) {
    const Area6MuzzleRow* row = muzzle_of(p.aim_dir);
    if (row == nullptr) return;
    const float gun_x = p.x + static_cast<float>(row->spark_dx);
    const float gun_y = p.y + static_cast<float>(row->spark_dy);
    if (p.fire_cadence == 1 && p.weapon == k_weapon_default)
        draw_image_frame(img_gun_spark, gun_x, gun_y, anim_step_3_3 + row->base);
    if (p.fire_cadence == 1 && p.weapon >= k_weapon_machine_gun && p.weapon <= k_weapon_fire)
        draw_image_frame(img_gun_spark2, gun_x, gun_y, p.spark_base + anim_step_3_3 + row->base);
    if (p.weapon == k_weapon_laser && p.laser_cadence >= k_laser_spark_first && p.laser_cadence <= k_laser_spark_last)
        draw_image_frame(img_laser_spark, p.x + static_cast<float>(row->laser_dx),
                         p.y + static_cast<float>(row->laser_dy), p.laser_spark_frame);
}

bool in_unit_band(const c_unit& u) {
    return u.x > camera_x - k_units_left_of_view && u.x < camera_x + k_units_right_of_view;
}

// What the depth-sorted layer draws: the bodies, legs, actors and shots by key row, and within a
// row in that order, each list in its own order. Every list is walked once and its pieces sorted by
// (row, the order they were met in), which draws what a walk over every row of the window would.
struct DepthPiece {
    int row = 0;
    int met = 0;
    const std::shared_ptr<c_player2>* player = nullptr;
    const std::shared_ptr<c_unit>* unit = nullptr;
    const std::shared_ptr<c_med>* actor = nullptr;
    const DepthActorRow* actor_row = nullptr;
    const std::shared_ptr<c_pats>* shot = nullptr;
};

// Kept from frame to frame so that a frame allocates nothing once the layer has seen its crowd.
std::vector<DepthPiece>& depth_pieces() {
    static std::vector<DepthPiece> pieces;
    return pieces;
}

void gather_depth_pieces(int first_row, float last_row, std::vector<DepthPiece>& pieces) {
    pieces.clear();
    const auto keep = [&](int row, DepthPiece piece) {
        if (row < first_row || static_cast<float>(row) > last_row) return;
        piece.row = row;
        piece.met = static_cast<int>(pieces.size());
        pieces.push_back(piece);
    };
    area6_player_list->walk_borrowed([&](const std::shared_ptr<c_player2>& p) {
        keep(trunc_to_int(p->y + k_player_key_dy), {.player = &p});
    });
    if (unit_list) {
        unit_list->walk_borrowed([&](const std::shared_ptr<c_unit>& u) {
            if (in_unit_band(*u)) keep(trunc_to_int(u->y), {.unit = &u});
        });
    }
    if (actor_list) {
        actor_list->walk_borrowed([&](const std::shared_ptr<c_med>& a) {
            for (const DepthActorRow& row : k_depth_actors)
                if (a->kind == row.kind) keep(trunc_to_int(a->y + row.key_dy), {.actor = &a, .actor_row = &row});
        });
    }
    if (enemy_shot_list) {
        enemy_shot_list->walk_borrowed([&](const std::shared_ptr<c_pats>& s) {
            if (s->kind == k_mace_shot) keep(trunc_to_int(s->fa) + k_mace_key_dy, {.shot = &s});
        });
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const DepthPiece& a, const DepthPiece& b) { return a.row != b.row ? a.row < b.row : a.met < b.met; });
}

void draw_depth_piece(const DepthPiece& piece) {
    if (piece.player != nullptr) {
        current_area6_player = *piece.player;
        c_player2::draw_body(*piece.player);
    } else if (piece.unit != nullptr) {
        current_unit = *piece.unit;
        draw_unit();
    } else if (piece.actor != nullptr) {
        const c_med& a = **piece.actor;
        const DepthActorRow& row = *piece.actor_row;
        current_actor = *piece.actor;
        const int frame = row.frame == k_actor_frame ? a.frame : row.frame;
        draw_image_frame(*row.image, a.x + row.dx, a.y + row.dy, frame);
    } else if (piece.shot != nullptr) {
        current_enemy_shot = *piece.shot;
        draw_bulava_shot();
    }
}

}  // namespace

std::span<const Area6SheetRow> area6_sheet_rows() { return k_sheets; }
std::span<const Area6MuzzleRow> area6_muzzle_rows() { return k_muzzles; }
std::span<const Area6FlashRow> area6_flash_rows() { return k_flashes; }

int area6_body_sheet(const c_player2& p) {
    // The exit walk shows whatever the blink: its timer is the walk's.
    if (p.state == k_a6_exit_west || p.state == k_a6_exit_east)
        return p.blink_timer <= k_exit_turn_after ? k_exit_sheet_down : k_exit_sheet_turned;
    if (p.state == k_a6_exit_north) return k_exit_sheet_down;
    // A player just back in play is hidden in phases 3 to 6 of every 7.
    if (p.blink_timer >= k_blink_shown_below) return 0;
    // The body lying after its throw is not drawn.
    if (p.state == k_a6_dying) return p.anim_frame < k_a6_landed ? k_a6_dying_sheet : 0;
    for (const Area6SheetRow& row : k_sheets) {
        const bool walks = p.state == row.state_a || p.state == row.state_b;
        const bool stands = p.state == k_a6_standing && (p.aim_dir == row.state_a || p.aim_dir == row.state_b);
        if (walks || stands) return p.firing_pose == 1 ? row.firing_sheet : row.sheet;
    }
    return 0;
}

void c_player2::draw_body(const std::shared_ptr<c_player2>& player) {
    const c_player2& p = *player;
    const Sheets* sheets = sheets_of(p.player_index);
    const int sheet = area6_body_sheet(p);
    if (sheets == nullptr || sheet < 1 || sheet > k_a6_sheet_count) return;
    draw_image_frame(*(*sheets)[static_cast<size_t>(sheet - 1)], p.x, p.y, p.anim_frame);
}

void c_player2::draw_effects(const std::shared_ptr<c_player2>& player) {
    const c_player2& p = *player;
    set_effect_blend(1);
    if (p.state < k_a6_dying) {
        draw_charge_spark(player);
        draw_laser_flash(player);
    }
    // While a charged shot is delivered its own effects show instead.
    if (p.charge_phase == k_charge_idle) draw_muzzle_sparks(p);
    set_effect_blend(0);
}

void c_player2::draw_charge_spark(const std::shared_ptr<c_player2>& player) {
    const c_player2& p = *player;
    const int threshold = weapon_threshold(p);
    const Area6MuzzleRow* row = muzzle_of(p.aim_dir);
    if (threshold >= 0 && p.fire_counter > threshold && row != nullptr) draw_full_charge_spark(player, row->full_dx, row->full_dy);
    // The laser has a release flash of its own.
    if (p.weapon >= k_weapon_default && p.weapon <= k_weapon_fire) draw_flash(p, p.weapon - 1);
}

void c_player2::draw_full_charge_spark(const std::shared_ptr<c_player2>& player, int dx, int dy) {
    const c_player2& p = *player;
    draw_full_charge_spark_of(p.weapon, p.x + static_cast<float>(dx), p.y + static_cast<float>(dy));
}

void c_player2::draw_laser_flash(const std::shared_ptr<c_player2>& player) {
    const c_player2& p = *player;
    if (p.weapon == k_weapon_laser) draw_flash(p, k_weapon_laser - 1);
}

void draw_unit() {
    if (current_unit == nullptr) return;
    const c_unit& u = *current_unit;
    if (u.side == 1) draw_image_frame(img_en_legs, u.x, u.y, u.frame);
    if (u.side == 2) draw_image_frame(img_en_legs2, u.x, u.y, u.frame);
}

void draw_area6_depth_sorted() {
    if (!area6_player_list) return;
    if (actor_list) {
        for (const std::shared_ptr<c_med>& a : *actor_list) {
            if (a->kind != k_gate_kind || a->y != k_gate_y) continue;
            current_actor = a;
            draw_image_frame(img_enemy_atlas2_47, a->x, a->y, k_gate_frame);
        }
    }
    std::vector<DepthPiece>& pieces = depth_pieces();
    gather_depth_pieces(trunc_to_int(camera_y - k_rows_above_view), camera_y + k_rows_below_view, pieces);
    for (const DepthPiece& piece : pieces) draw_depth_piece(piece);
}

}  // namespace zv
