// Area 6's walking units and the grid they occupy: `c_unit`, the occupancy matrix
// `c_TwoDimensionalMatrix` (one instance, `unit_grid`) and the operations the shell calls on them.
#pragma once

#include <memory>

#include "platform/data_buffer.h"
#include "platform/runtime.h"

namespace zv {

// A grid unit. The constructor allocates the 512-byte path buffer (a failed allocation is the fatal
// "Allocate DataBuffer failed") and leaves every other field 0.
struct c_unit {
    c_unit();

    // The current path: up to 128 points of two signed 16-bit values (cell x, cell y), point i at
    // byte 4i. Released (made empty) when the unit leaves the list.
    std::shared_ptr<c_DataBuffer> path;
    float x = 0.0f;
    float y = 0.0f;
    int wake = 0;                // wake rule: 0 awake; 1, 2, 3 asleep until its condition holds
    float speed = 0.0f;          // pixels per update: 0 asleep, 0.5 awake
    bool on_screen = false;      // inside the view this frame
    int side = 0;                // 1 walker, 2 gunner (stops and fires)
    int fire_cycle = 0;          // side 2: 0..149 stop-and-fire cycle
    int no_move = 0;             // non-zero: no movement this frame
    int facing = 0;              // 1 down .. 8 right; 0 before the first turn
    int state = 0;               // 0 idle, 1 moving, 2 no path found, 3 waiting behind a unit
    int step = 0;                // walk step 0..3
    int angle = 0;               // heading, -180..180, 0 right, 90 down
    int frame = 0;               // (facing - 1) * 4 + step
    int hits = 0;                // hits taken
    int dead = 0;                // 1 once the hits passed the threshold
    int killer = 0;              // player index of the last hit
    int remove = 0;              // 1: leaves unit_list at the end of its turn
    int roaming = 0;             // 1 once it took a random target in a fixed zone
    int path_index = 0;          // path point being walked to
    int target_x = 0;            // path target in pixels (a cell centre)
    int target_y = 0;
    std::shared_ptr<c_unit> blocker; // the unit blocking the next step, or null
    int path_length = 0;         // index of the last path point
    float waypoint_x = 0.0f;     // centre of the cell of path point path_index
    float waypoint_y = 0.0f;
    int p1_path_length = 0;      // two players: path length towards player 1
    int target2_x = 0;           // two players: target towards player 2
    int target2_y = 0;
    int p2_path_length = 0;      // two players: path length towards player 2
};

// Occupancy of the area-6 grid: cell (cx, cy) is entry cx + cy * width; null is an empty cell.
// A new matrix is 0 by 0 with no cells.
struct c_TwoDimensionalMatrix {
    int width = 0;
    int height = 0;
    Array<std::shared_ptr<c_unit>> cells;

    // No bounds test: callers stay inside 0..width - 1 and 0..height - 1.
    void set_cell(std::shared_ptr<c_unit> unit, int x, int y);
    std::shared_ptr<c_unit> get_cell(int x, int y) const;
};

// Sizes `unit_grid` to width by height and gives it a new array of width * height empty cells.
void init_unit_grid(int width, int height);

// Makes a unit of that side and wake rule standing at (x, y), speed 0, and appends it to
// `unit_list`. It takes no cell of `unit_grid` until the unit pass places it.
std::shared_ptr<c_unit> spawn_unit(int x, int y, int side, int wake);

// One update of every unit of `unit_list` (area 6), in list order: its own step, the on-screen
// count (`quadropod_kills`), the target choice, the walk, contact with the area-6 players, hits by
// player shots and sparks, and removal.
void update_unit_list();

// The unit step of `current_unit`: waking, the on-screen flag, the side-2 stop-and-fire cycle, the
// walk step, the facing from the heading, and death by hits.
void update_unit();

// Chooses where `current_unit` walks: the nearer top-down player, or a random cell of a zone once
// a player has entered it. Nothing while the unit sleeps.
void choose_unit_target();

// One step of `current_unit` along its path.
void move_unit();
// At a waypoint (or before the first): the next path point, or idle at the path's end.
void advance_unit_waypoint();
// At a new path point: take the cell, reserve the next one or give way to the unit in it.
void replan_unit_path();
// The waypoint: the centre of path point path_index, or (0, 0) past the path's end.
void set_unit_waypoint();

// Stores `current_unit` in the cell of its own position, after clearing it from around it.
void place_unit_in_grid();
// Erases `current_unit` from the 3 by 3 cells of `unit_grid` around its own cell.
void clear_unit_from_grid();

// The unit in the cell of the next path point, or the one crossing a diagonal step's corner; null
// when the step is free.
std::shared_ptr<c_unit> find_unit_blocking_path();
// 1 when the unit's own cell is path point path_index, path_index + 1 or path_index + 2.
int is_unit_cell_on_path();

// Every live player shot and, when anim_clock_3 is 0, every spark touching the rectangle
// (x .. x + w, y .. y + h) hits `current_unit`.
void hit_unit_with_player_shots(int x, int y, int w, int h);

// Points a kill earns the killer (the kill-score factor does not apply).
inline constexpr int k_unit_kill_points = 160;

}  // namespace zv
