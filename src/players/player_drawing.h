// The side-view player's picture as data: the animation-state names and their codes, the state
// table (which body and which muzzle spark a state shows), the body rows (which frame of which of
// the player's frame sets goes where, per look) and the gun effects' rows (muzzle sparks,
// full-charge offsets, the release flashes of every pose and weapon).
//
// The names are the game's ("stand right", "comoc"); they are turned into codes once, here, so the
// drawing walks rows by code and compares no text per frame. c_player::draw and
// c_player::draw_body (player.h) are the entry points.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "platform/image.h"
#include "platform/runtime.h"
#include "players/player.h"

namespace zv {

// Pose codes, in the order the body's name lookup tries them; the last two are muzzle-spark names
// only (an airborne player's gun), which have no body of their own.
inline constexpr int k_pose_none = -1;
inline constexpr int k_pose_stand_right = 0;
inline constexpr int k_pose_simple_stand_right = 1;
inline constexpr int k_pose_stand_left = 2;
inline constexpr int k_pose_simple_stand_left = 3;
inline constexpr int k_pose_run_right = 4;
inline constexpr int k_pose_simple_run_right = 5;
inline constexpr int k_pose_run_left = 6;
inline constexpr int k_pose_simple_run_left = 7;
inline constexpr int k_pose_sit_right = 8;
inline constexpr int k_pose_lay_right = 9;
inline constexpr int k_pose_lock_down_right = 10;
inline constexpr int k_pose_sit_left = 11;
inline constexpr int k_pose_lay_left = 12;
inline constexpr int k_pose_lock_down_left = 13;
inline constexpr int k_pose_comoc = 14;
inline constexpr int k_pose_fall_right = 15;
inline constexpr int k_pose_fall_left = 16;
inline constexpr int k_pose_shotup_right = 17;
inline constexpr int k_pose_shotup_left = 18;
inline constexpr int k_pose_water_right = 19;
inline constexpr int k_pose_water_left = 20;
inline constexpr int k_pose_die_right = 21;
inline constexpr int k_pose_die_left = 22;
inline constexpr int k_pose_dead_right = 23;
inline constexpr int k_pose_dead_left = 24;
inline constexpr int k_pose_jump_right = 25;
inline constexpr int k_pose_jump_left = 26;
inline constexpr int k_pose_count = 27;

// The code of a pose name, or k_pose_none for a name the game does not know.
int pose_code(const String& name);
// The name of a pose code ("" for k_pose_none or a number outside the list).
String pose_name(int code);

// A field of the player that a row tests must equal the row's value; k_any tests nothing.
inline constexpr int k_any = -1;

// ---- State table -----------------------------------------------------------------------------

// How a state chooses its body: one pose, or one of two by a field of the player.
inline constexpr int k_pick_fixed = 0;       // always `first`
inline constexpr int k_pick_sit_zone = 1;    // sit_zone 1: first, 0: second, other: none
inline constexpr int k_pick_fall_kind = 2;   // fall_kind 0: first, 1: second, other: none
inline constexpr int k_pick_exit_timer = 3;  // state_timer up to 450: first, above: second
inline constexpr int k_pick_players = 4;     // one player in play (or none): first; two: by index

// The muzzle spark of a state is its body's pose.
inline constexpr int k_muzzle_as_body = -2;

struct StateDrawRow {
    int state;
    int pick;
    int first;
    int second;
    bool whole_pixels;  // drawn at the position truncated toward zero
    int muzzle;         // pose code, k_muzzle_as_body or k_pose_none
};
std::span<const StateDrawRow> state_draw_rows();
// The row of a state, or null: a state without a row draws no body and no muzzle spark.
const StateDrawRow* state_draw_row(int state);
// The body pose a state shows for this player now (k_pose_none when it shows none).
int state_body_pose(const StateDrawRow& row, const c_player& player);

// ---- Body rows -------------------------------------------------------------------------------

// One line of a body row: when its test holds, frame base + f_mul * anim_frame + s_mul * anim_step
// of the player's frame set `set` is drawn at (x + dx, y + dy), with the first offset for look 0
// and the second for the other looks. A line with markers is a somersault or tumble frame, which
// the alternate sprites draw as frame 0 of the set turned by spin_angle, after the marker frame of
// img_player_effects_24 that stands for it in the online client's picture.
struct BodyLine {
    int pose;
    int lock, aim, gun, spin_dir;  // aim_lock, aim, gun_pose, spin_dir must equal these (or k_any)
    int dive_below;                // > 0: dive_timer must be below it
    int set;                       // frame set 1..23
    int base, f_mul, s_mul;
    int dx0, dy0, dx1, dy1;
    int marker_p1, marker_p2;      // k_any: never turned
};
std::span<const BodyLine> body_lines();

// Draws the body of a pose code at (x, y): the code-keyed form of c_player::draw_body.
void draw_body_pose(const std::shared_ptr<c_player>& player, int pose, float x, float y);

// ---- Gun effects ---------------------------------------------------------------------------

// A muzzle spark of a pose: the spark at (x + gun_dx, y + gun_dy) from direction base `base` of
// the gun-spark strips, the laser's at (x + laser_dx, y + laser_dy); `needs_no_charge` rows show
// the laser only while the charge counter is 0.
struct MuzzleRow {
    int pose;
    int gun, aim, lock, fall_kind, step;  // gun_pose, aim, aim_lock, fall_kind, anim_step (or k_any)
    int gun_dx, gun_dy, base;
    int laser_dx, laser_dy;
    bool needs_no_charge;
};
std::span<const MuzzleRow> muzzle_rows();

// The muzzle spark of a pose code: the code-keyed form of c_player::draw_muzzle_spark.
void draw_muzzle_spark_pose(const std::shared_ptr<c_player>& player, int pose, float x, float y);

// Where the full-charge spark sits, by the state the frame's update began in.
struct FullChargeRow {
    int prev_state;
    int fall_kind, prev_aim, prev_step, aim_lock, sit_zone;  // must equal (or k_any)
    int dx, dy;
};
std::span<const FullChargeRow> full_charge_rows();

// One cell of the release-flash table: frame release_frame + base of the image, at the live
// position or the release point plus an offset on each axis.
struct ReleaseFlashCell {
    int image;         // index into the flash images (A2, A3, A4, E13, S2, S3, S4, F1, F2, F3, L2)
    int base;
    bool from_release_x, from_release_y;
    int dx, dy;
};
inline constexpr int k_release_pose_count = 30;
inline constexpr int k_flash_weapons = 5;
using ReleaseFlashRow = std::array<ReleaseFlashCell, k_flash_weapons>;
// Row p - 1 is release pose p; column w - 1 is weapon w.
std::span<const ReleaseFlashRow> release_flash_rows();
// Frames of the release flash for weapons 1..5 (the laser's is its own flash); 0 for others.
int release_flash_length(int weapon);

// The flash images by index (ReleaseFlashCell::image), or null past the list.
const std::shared_ptr<c_Image>* release_flash_image(int index);
// The spark of a full charge of the weapon (1..5; none for others) at (x, y), in its animation's
// current frame. Both player forms show the same one.
void draw_full_charge_spark_of(int weapon, float x, float y);

}  // namespace zv
