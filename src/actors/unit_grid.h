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

// One update of every unit of `unit_list` (area 6): movement, contact with the area-6 players,
// hits by player shots, removal.
void update_unit_list();

// Erases `current_unit` from the 3 by 3 cells of `unit_grid` around its own cell.
void clear_unit_from_grid();

}  // namespace zv
