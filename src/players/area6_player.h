// The area-6 (top-down) player as data: the aim table, the direction rules, walking and the
// terrain probes by state, and the update's frame order (one function per step, walked by
// `c_player2::update`). The weapons' rows are in area6_weapons.h, the picture's in
// area6_player_drawing.h. Tests read the rows from here.
#pragma once

#include <memory>
#include <span>

#include "players/player.h"
#include "players/player_controls.h"

namespace zv {

// ---- States ---------------------------------------------------------------------------------
inline constexpr int k_a6_standing = 0;
inline constexpr int k_a6_last_walking = 8;   // 1..8 walk the aim of the same number
inline constexpr int k_a6_dying = 9;
inline constexpr int k_a6_exit_west = 10;
inline constexpr int k_a6_exit_east = 11;
inline constexpr int k_a6_exit_north = 12;
inline constexpr int k_a6_exit_reached = 13;
inline constexpr int k_a6_out_of_game = 999;

// Death phases (anim_frame in state 9).
inline constexpr int k_a6_struck = 0;
inline constexpr int k_a6_thrown = 1;
inline constexpr int k_a6_landed = 2;

// ---- Aims -------------------------------------------------------------------------------------
// One aim (1 down, 2 up, 3 right, 4 left, 5 down-right, 6 down-left, 7 up-right, 8 up-left): the
// direction code of its shots, its heading in degrees (0 down, 90 right) and the code of its
// release flash.
struct Area6Aim {
    int aim;
    int shot_code;
    int heading;
    int release_code;
};
std::span<const Area6Aim> area6_aims();
// The row of an aim, or null for 0 (dying, exit walk) or any other number.
const Area6Aim* area6_aim(int aim);

// ---- Directions -------------------------------------------------------------------------------
// One direction rule: in state `from`, when the direction is held (`held` true) or when it is not
// held, or `second` (if any) is not held (`held` false), the state becomes `to`. The frame becomes
// `frame`, or stays with k_a6_keep_frame. Entering a walking state also turns the aim to it.
inline constexpr int k_a6_keep_frame = -1;
inline constexpr int k_a6_no_direction = 0;
struct DirectionRule {
    int from;
    int direction;  // k_direction_... of player_controls.h
    int second;     // k_a6_no_direction, or a second direction whose release also ends the walk
    bool held;
    int to;
    int frame;
};
std::span<const DirectionRule> area6_direction_rules();

// ---- Walking --------------------------------------------------------------------------------------
// A walking state's step: dx and dy a frame, taken only where the move clock is above 0 (every
// frame without one); the frame steps where the frame clock is 0, through 0..3 or 4..7.
struct WalkRow {
    int state;
    int dx;
    int dy;
    const int* move_clock;
    const int* frame_clock;
    int first_frame;
};
std::span<const WalkRow> area6_walk_rows();

// ---- Terrain --------------------------------------------------------------------------------------
// A probe rectangle relative to the body's corner and the correction made when it touches a box.
struct TerrainProbe {
    int dx, dy, w, h;
    int fix_x, fix_y;
};
inline constexpr int k_a6_probes_per_state = 3;
// The probes a walking state tests, in order, each only where the clock is above 0 (any frame
// without one).
struct TerrainRow {
    int state;
    const int* clock;
    int probes;
    TerrainProbe probe[k_a6_probes_per_state];
};
std::span<const TerrainRow> area6_terrain_rows();

// ---- Exit walk --------------------------------------------------------------------------------------
// Where the exit walk turns north: alone, and for players 1 and 2 of two in play.
inline constexpr int k_a6_exit_x_alone = 930;
inline constexpr int k_a6_exit_x_p1 = 955;
inline constexpr int k_a6_exit_x_p2 = 905;

// ---- The update ------------------------------------------------------------------------------------
// One step of the update, in frame order, with the controls read once at its start.
struct Area6UpdateStep {
    const char* name;
    void (*run)(const std::shared_ptr<c_player2>& player, const PlayerControls& controls);
};
std::span<const Area6UpdateStep> area6_update_steps();

// The grid cell under the body.
int area6_tile_x(float x);
int area6_tile_y(float y);

}  // namespace zv
