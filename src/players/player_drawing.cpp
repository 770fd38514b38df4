// Drawing of the side-view players: the body by state and pose in the player's colours, the blink
// and the gun effects.
#include "players/player_drawing.h"

#include <array>
#include <cmath>

#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/graphics.h"
#include "players/player_passes.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

// ---- Names --------------------------------------------------------------------------------------

const std::array<const char16_t*, k_pose_count> pose_names = {
    u"stand right", u"simple stand right", u"stand left", u"simple stand left", u"run right",
    u"simple run right", u"run left", u"simple run left", u"sit right", u"lay right",
    u"lock down right", u"sit left", u"lay left", u"lock down left", u"comoc",
    u"fall right", u"fall left", u"shotup right", u"shotup left", u"water right",
    u"water left", u"die right", u"die left", u"dead right", u"dead left",
    u"jump right", u"jump left",
};

// ---- State table ------------------------------------------------------------------------------

// Exit walks stand until their timer passes this, then run.
constexpr int k_exit_walk_stand_frames = 450;

constexpr int M = k_muzzle_as_body;
constexpr int N = k_pose_none;

// States 1 to 16 are play, dying and dead; 17 to 36 the stage-exit walks, which show the plain
// "simple" frames. A state without a row (20, 22, 27, 29, 30, 999, 0 ...) shows nothing.
constexpr StateDrawRow state_rows[] = {
    {1, k_pick_fixed, k_pose_stand_right, N, false, k_pose_stand_right},
    {2, k_pick_fixed, k_pose_stand_left, N, false, k_pose_stand_left},
    {3, k_pick_fixed, k_pose_run_right, N, false, k_pose_run_right},
    {4, k_pick_fixed, k_pose_run_left, N, false, k_pose_run_left},
    {5, k_pick_sit_zone, k_pose_sit_right, k_pose_lay_right, false, M},
    {6, k_pick_sit_zone, k_pose_sit_left, k_pose_lay_left, false, M},
    {7, k_pick_fall_kind, k_pose_comoc, k_pose_fall_right, false, k_pose_jump_right},
    {8, k_pick_fall_kind, k_pose_comoc, k_pose_fall_left, false, k_pose_jump_left},
    {9, k_pick_fixed, k_pose_shotup_right, N, false, k_pose_shotup_right},
    {10, k_pick_fixed, k_pose_shotup_left, N, false, k_pose_shotup_left},
    {11, k_pick_fixed, k_pose_water_right, N, false, k_pose_water_right},
    {12, k_pick_fixed, k_pose_water_left, N, false, k_pose_water_left},
    {13, k_pick_fixed, k_pose_die_right, N, false, N},
    {14, k_pick_fixed, k_pose_die_left, N, false, N},
    {15, k_pick_fixed, k_pose_dead_right, N, false, N},
    {16, k_pick_fixed, k_pose_dead_left, N, false, N},
    {17, k_pick_exit_timer, k_pose_simple_stand_right, k_pose_simple_run_right, false, N},
    {18, k_pick_fixed, k_pose_comoc, N, false, N},
    {19, k_pick_exit_timer, k_pose_simple_stand_right, k_pose_simple_run_right, false, N},
    {21, k_pick_exit_timer, k_pose_simple_stand_right, k_pose_simple_run_right, false, N},
    {23, k_pick_fixed, k_pose_simple_stand_right, N, false, N},
    {24, k_pick_fixed, k_pose_simple_run_left, N, false, N},
    {25, k_pick_fixed, k_pose_simple_run_right, N, false, N},
    {26, k_pick_players, k_pose_shotup_right, k_pose_shotup_left, false, N},
    {28, k_pick_exit_timer, k_pose_simple_stand_right, k_pose_simple_run_right, false, N},
    {31, k_pick_fixed, k_pose_simple_run_right, N, true, N},
    {32, k_pick_fixed, k_pose_simple_run_left, N, true, N},
    {33, k_pick_fixed, k_pose_simple_stand_left, N, true, N},
    {34, k_pick_fixed, k_pose_simple_run_right, N, true, N},
    {35, k_pick_fixed, k_pose_simple_run_left, N, true, N},
    {36, k_pick_fixed, k_pose_simple_stand_left, N, true, N},
};

// ---- Body rows -------------------------------------------------------------------------------

constexpr int _ = k_any;

// Columns: pose; aim_lock, aim, gun_pose, spin_dir (k_any: not tested); dive_timer below (0: not
// tested); set; frame = base + f_mul * anim_frame + s_mul * anim_step; (dx, dy) for look 0, then
// for looks 1 and 2; the turned poses' marker frames for player 1 and player 2.
// The lines of a pose are tested in order and every line that holds draws.
constexpr BodyLine body_rows[] = {
    {k_pose_stand_right, _, _, _, _, 0, 1, 0, 1, 0, 0, -1, -1, -1, _, _},
    {k_pose_simple_stand_right, _, _, _, _, 0, 1, 0, 0, 0, 0, -1, -1, -1, _, _},
    {k_pose_stand_left, _, _, _, _, 0, 2, 0, 1, 0, -6, -1, -6, -1, _, _},
    {k_pose_simple_stand_left, _, _, _, _, 0, 2, 0, 0, 0, -6, -1, -6, -1, _, _},

    {k_pose_run_right, 0, 0, 0, _, 0, 3, 0, 0, 1, -6, -4, -6, -4, _, _},
    {k_pose_run_right, 0, 1, _, _, 0, 12, 0, 6, 1, -6, -5, -6, -5, _, _},
    {k_pose_run_right, 0, 2, _, _, 0, 14, 0, 6, 1, -6, -4, -6, -4, _, _},
    {k_pose_run_right, 0, _, 5, _, 0, 16, 0, 6, 1, -5, -4, -5, -4, _, _},
    {k_pose_run_right, 1, 0, 0, _, 0, 1, 0, 1, 0, 0, -1, -1, -1, _, _},
    {k_pose_run_right, 1, 1, _, _, 0, 23, 0, 1, 0, -2, -6, -3, -6, _, _},
    {k_pose_run_right, 1, 2, _, _, 0, 23, 2, 1, 0, -2, -6, -3, -6, _, _},
    {k_pose_run_right, 1, _, 5, _, 0, 1, 0, 1, 0, 0, -1, -1, -1, _, _},
    {k_pose_simple_run_right, _, _, _, _, 0, 3, 0, 0, 1, -6, -4, -6, -4, _, _},

    {k_pose_run_left, 0, 0, 0, _, 0, 4, 0, 0, 1, -3, -4, -3, -4, _, _},
    {k_pose_run_left, 0, 1, _, _, 0, 13, 0, 6, 1, -3, -5, -3, -5, _, _},
    {k_pose_run_left, 0, 2, _, _, 0, 15, 0, 6, 1, -3, -4, -3, -4, _, _},
    {k_pose_run_left, 0, _, 6, _, 0, 17, 0, 6, 1, -7, -4, -7, -4, _, _},
    {k_pose_run_left, 1, 0, 0, _, 0, 2, 0, 1, 0, -6, -1, -6, -1, _, _},
    {k_pose_run_left, 1, 1, _, _, 0, 23, 6, 1, 0, -5, -6, -4, -6, _, _},
    {k_pose_run_left, 1, 2, _, _, 0, 23, 8, 1, 0, -5, -6, -4, -6, _, _},
    {k_pose_run_left, 1, _, 6, _, 0, 2, 0, 1, 0, -6, -1, -6, -1, _, _},
    {k_pose_simple_run_left, _, _, _, _, 0, 4, 0, 0, 1, -3, -4, -3, -4, _, _},

    {k_pose_sit_right, 0, _, _, _, 0, 6, 0, 1, 0, 0, 6, -1, 6, _, _},
    {k_pose_sit_right, 1, _, _, _, 0, 23, 4, 1, 0, -2, -6, -3, -6, _, _},
    {k_pose_lay_right, 0, _, _, _, 0, 5, 0, 2, 0, -11, 17, -11, 17, _, _},
    {k_pose_lay_right, 1, _, _, _, 0, 23, 4, 1, 0, -2, -6, -3, -6, _, _},
    {k_pose_lock_down_right, 1, _, _, _, 0, 23, 12, 1, 0, -2, -6, -3, -6, _, _},
    {k_pose_sit_left, 0, _, _, _, 0, 7, 0, 1, 0, -7, 6, -6, 6, _, _},
    {k_pose_sit_left, 1, _, _, _, 0, 23, 10, 1, 0, -5, -6, -4, -6, _, _},
    {k_pose_lay_left, 0, _, _, _, 0, 5, 1, 2, 0, -10, 17, -10, 17, _, _},
    {k_pose_lay_left, 1, _, _, _, 0, 23, 10, 1, 0, -5, -6, -4, -6, _, _},
    {k_pose_lock_down_left, 1, _, _, _, 0, 23, 14, 1, 0, -5, -6, -4, -6, _, _},

    {k_pose_comoc, _, _, _, 1, 0, 8, 0, 0, 1, 9, 18, 9, 18, 0, 1},
    {k_pose_comoc, _, _, _, 2, 0, 9, 0, 0, 1, 9, 18, 9, 18, 2, 3},

    {k_pose_fall_right, _, 0, 0, _, 0, 3, 1, 0, 0, -6, -4, -6, -4, _, _},
    {k_pose_fall_right, _, 1, _, _, 0, 12, 1, 6, 0, -6, -5, -6, -5, _, _},
    {k_pose_fall_right, _, 2, _, _, 0, 14, 1, 6, 0, -6, -4, -6, -4, _, _},
    {k_pose_fall_right, _, 3, _, _, 0, 10, 0, 1, 0, 4, -12, 4, -12, _, _},
    {k_pose_fall_right, _, _, 5, _, 0, 16, 1, 6, 0, -5, -4, -5, -4, _, _},
    {k_pose_fall_left, _, 0, 0, _, 0, 4, 1, 0, 0, -3, -4, -3, -4, _, _},
    {k_pose_fall_left, _, 1, _, _, 0, 13, 1, 6, 0, -3, -5, -3, -5, _, _},
    {k_pose_fall_left, _, 2, _, _, 0, 15, 1, 6, 0, -3, -4, -3, -4, _, _},
    {k_pose_fall_left, _, 3, _, _, 0, 11, 0, 1, 0, -1, -12, -1, -12, _, _},
    {k_pose_fall_left, _, _, 6, _, 0, 17, 1, 6, 0, -7, -4, -7, -4, _, _},

    {k_pose_shotup_right, _, _, _, _, 0, 10, 0, 1, 0, 4, -12, 4, -12, _, _},
    {k_pose_shotup_left, _, _, _, _, 0, 11, 0, 1, 0, -1, -12, -1, -12, _, _},

    {k_pose_water_right, _, _, 0, _, 4, 18, 0, 0, 1, -3, -12, -3, -12, _, _},
    {k_pose_water_right, _, _, 7, _, 4, 18, 0, 4, 1, -3, -12, -3, -12, _, _},
    {k_pose_water_left, _, _, 0, _, 4, 19, 0, 0, 1, -7, -12, -7, -12, _, _},
    {k_pose_water_left, _, _, 8, _, 4, 19, 0, 4, 1, -7, -12, -7, -12, _, _},

    {k_pose_die_right, _, _, _, _, 0, 20, 0, 0, 1, 10, 17, 10, 17, 4, 5},
    {k_pose_die_left, _, _, _, _, 0, 21, 0, 0, 1, 8, 17, 8, 17, 6, 7},
    {k_pose_dead_right, _, _, _, _, 0, 22, 0, 0, 0, -6, 16, -6, 16, _, _},
    {k_pose_dead_left, _, _, _, _, 0, 22, 1, 0, 0, -7, 16, -7, 16, _, _},
};

// The frame sets 1..23 of each player (entry 0 unused).
using FrameSets = std::array<std::shared_ptr<c_Image>*, 24>;
const FrameSets p1_frame_sets = {
    nullptr,
    &img_player_atlas_p1_1, &img_player_atlas_p1_2, &img_player_atlas_p1_3, &img_player_atlas_p1_4,
    &img_player_atlas_p1_5, &img_player_atlas_p1_6, &img_player_atlas_p1_7, &img_player_atlas_p1_8,
    &img_player_atlas_p1_9, &img_player_atlas_p1_10, &img_player_atlas_p1_11, &img_player_atlas_p1_12,
    &img_player_atlas_p1_13, &img_player_atlas_p1_14, &img_player_atlas_p1_15, &img_player_atlas_p1_16,
    &img_player_atlas_p1_17, &img_player_atlas_p1_18, &img_player_atlas_p1_19, &img_player_atlas_p1_20,
    &img_player_atlas_p1_21, &img_player_atlas_p1_22, &img_player_atlas_p1_23,
};
const FrameSets p2_frame_sets = {
    nullptr,
    &img_player_atlas_p2_1, &img_player_atlas_p2_2, &img_player_atlas_p2_3, &img_player_atlas_p2_4,
    &img_player_atlas_p2_5, &img_player_atlas_p2_6, &img_player_atlas_p2_7, &img_player_atlas_p2_8,
    &img_player_atlas_p2_9, &img_player_atlas_p2_10, &img_player_atlas_p2_11, &img_player_atlas_p2_12,
    &img_player_atlas_p2_13, &img_player_atlas_p2_14, &img_player_atlas_p2_15, &img_player_atlas_p2_16,
    &img_player_atlas_p2_17, &img_player_atlas_p2_18, &img_player_atlas_p2_19, &img_player_atlas_p2_20,
    &img_player_atlas_p2_21, &img_player_atlas_p2_22, &img_player_atlas_p2_23,
};

bool matches(int wanted, int value) { return wanted == k_any || wanted == value; }

bool line_holds(const BodyLine& line, const c_player& p) {
    return matches(line.lock, p.aim_lock) && matches(line.aim, p.aim) && matches(line.gun, p.gun_pose) &&
           matches(line.spin_dir, p.spin_dir) && (line.dive_below <= 0 || p.dive_timer < line.dive_below);
}

// No frame set has anywhere near this many frames.
constexpr long long k_far_past_any_set = 1000;

// One body line: its frame at the look's offset, or for a turning pose with the alternate sprites
// the marker and then frame 0 turned about the set's handle.
void draw_body_line(const BodyLine& line, const c_player& p, const FrameSets& sets, float x, float y) {
    const std::shared_ptr<c_Image>& image = *sets[static_cast<size_t>(line.set)];
    const bool first_look = p.colour == 0;
    const float at_x = x + static_cast<float>(first_look ? line.dx0 : line.dx1);
    const float at_y = y + static_cast<float>(first_look ? line.dy0 : line.dy1);
    // Worked out wide: a counter gone wild asks for a frame no set has (drawn as nothing), never
    // for an overflow.
    const long long wide = static_cast<long long>(line.base) + static_cast<long long>(line.f_mul) * p.anim_frame +
                           static_cast<long long>(line.s_mul) * p.anim_step;
    const int frame = wide < 0 || wide > k_far_past_any_set ? -1 : static_cast<int>(wide);
    if (line.marker_p1 == k_any || alt_sprites == 0) {
        draw_image_frame(image, at_x, at_y, frame);
        return;
    }
    if (alt_sprites != 1) return;
    draw_image_frame(img_player_effects_24, at_x, at_y, p.player_index == 0 ? line.marker_p1 : line.marker_p2);
    if (image) fw_draw_image_rotated(*image, at_x, at_y, static_cast<float>(p.spin_angle), 1.0f, 1.0f, 0);
}

// Toward zero, as the game's float-to-int conversion does; a position past the int range, which
// that conversion cannot hold, keeps its own whole value.
float whole_pixel(float v) { return std::trunc(v); }

}  // namespace

int pose_code(const String& name) {
    for (int code = 0; code < k_pose_count; ++code)
        if (name == pose_names[static_cast<size_t>(code)]) return code;
    return k_pose_none;
}

String pose_name(int code) {
    if (code < 0 || code >= k_pose_count) return String();
    return pose_names[static_cast<size_t>(code)];
}

std::span<const StateDrawRow> state_draw_rows() { return state_rows; }

const StateDrawRow* state_draw_row(int state) {
    for (const StateDrawRow& row : state_rows)
        if (row.state == state) return &row;
    return nullptr;
}

int state_body_pose(const StateDrawRow& row, const c_player& p) {
    switch (row.pick) {
        case k_pick_fixed:
            return row.first;
        case k_pick_sit_zone:
            return p.sit_zone == 1 ? row.first : p.sit_zone == 0 ? row.second : k_pose_none;
        case k_pick_fall_kind:
            return p.fall_kind == 0 ? row.first : p.fall_kind == 1 ? row.second : k_pose_none;
        case k_pick_exit_timer:
            return p.state_timer <= k_exit_walk_stand_frames ? row.first : row.second;
        case k_pick_players:
            // Two players at the finish face each other; one alone faces right.
            if (players_in_play <= 1) return row.first;
            return p.player_index == 1 ? row.second : row.first;
        default:
            return k_pose_none;
    }
}

std::span<const BodyLine> body_lines() { return body_rows; }

void draw_body_pose(const std::shared_ptr<c_player>& player, int pose, float x, float y) {
    c_player& p = *player;
    // The look follows the menus' choice from the next drawn frame on.
    if (p.player_index == 0) p.colour = p1_sheet_variant;
    if (p.player_index == 1) p.colour = p2_sheet_variant;
    const FrameSets* sets = p.player_index == 0 ? &p1_frame_sets : p.player_index == 1 ? &p2_frame_sets : nullptr;
    if (sets == nullptr || pose == k_pose_none) return;
    for (const BodyLine& line : body_rows)
        if (line.pose == pose && line_holds(line, p)) draw_body_line(line, p, *sets, x, y);
}

void draw_players() {
    for (const std::shared_ptr<c_player>& player : *player_list) {
        current_player = player;
        c_player::draw(player);
    }
    // The area-6 bodies belong to the depth-sorted layer; only their gun effects are drawn here.
    if (current_area != 6) return;
    for (const std::shared_ptr<c_player2>& player : *area6_player_list) {
        current_area6_player = player;
        c_player2::draw_effects(player);
    }
}

void c_player::draw(const std::shared_ptr<c_player>& player) {
    const c_player& p = *player;
    // A player just back in play blinks: the body and its muzzle spark show one frame in three.
    const bool visible = p.no_hit == 0 || (p.no_hit == 1 && anim_clock_3 == 0);
    const StateDrawRow* row = state_draw_row(p.state);
    if (visible && row != nullptr) {
        const int body = state_body_pose(*row, p);
        const float x = row->whole_pixels ? whole_pixel(p.x) : p.x;
        const float y = row->whole_pixels ? whole_pixel(p.y) : p.y;
        draw_body_pose(player, body, x, y);
        const int muzzle = row->muzzle == k_muzzle_as_body ? body : row->muzzle;
        if (muzzle != k_pose_none) draw_muzzle_spark_pose(player, muzzle, p.x, p.y);
    }
    // The charge and the flashes keep showing through the blink, and none of the gun from the
    // first dying frame on.
    if (p.state < 13) draw_gun_effects(player);
}

void c_player::draw_body(const std::shared_ptr<c_player>& player, const String& pose, float x, float y) {
    draw_body_pose(player, pose_code(pose), x, y);
}

}  // namespace zv
