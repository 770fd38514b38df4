// The path search of area 6's walking units over the grid: which cells a unit may enter, where it
// goes when its target cell is taken, and the A* search that writes its path buffer.
#pragma once

#include "platform/runtime.h"

namespace zv {

struct c_unit;

// 1 when the cell is taken for `current_unit`: a wall, a cell outside the usable grid
// (0..54 x 0..140), or a cell holding another unit that stands still (state other than 1) or is the
// unit's blocker. A cell that is empty, holds the unit itself or another moving unit is free (0).
int cell_blocked_for_unit(int col, int row);

// 0 when (tx, ty) is free; 1 when a free cell up to 10 cells away (up, down, left, right at each
// distance) was found and left in free_cell_x, free_cell_y; -1 when none was.
int find_free_target_cell(int tx, int ty);

// Stamps, for the running search, the cells round `current_unit`'s cell that hold other units.
void mark_units_near_blocked();

// Plans `current_unit`'s path from its own cell to the cell of the pixel (tx0, ty0) and writes it to
// the unit's path buffer. 1: a path was found; 2: none (the caller stores it as the unit's state).
int find_unit_path(int tx0, int ty0);

// Call after any write to walk_grid (and after it is made anew): the search keeps facts derived from
// the walls and refreshes them before its next search.
void walk_grid_changed();

// ---- The two-player re-plan ----------------------------------------------------------------------
// A unit chasing one of two players searches towards each of them and then once more towards the
// nearer: the third search repeats the first or the second from the same cell over the same grid.
// keep_unit_path_search(slot) keeps the search find_unit_path has just made (slot: the player's
// index); repeat_unit_path_search(slot, tx0, ty0) is find_unit_path(tx0, ty0) that, when the kept
// search was that same search, leaves exactly what searching again would leave (result, path, path
// index, waypoint, free cell, search ids) without searching:
//   state = find_unit_path(target);   p1_path_length = path_length;  keep_unit_path_search(0);
//   state = find_unit_path(target2);  p2_path_length = path_length;  keep_unit_path_search(1);
//   state = p1_path_length <= p2_path_length ? repeat_unit_path_search(0, target)
//                                            : repeat_unit_path_search(1, target2);
// Between the kept search and the repeat nothing may change unit_grid or a unit's state or blocker.
// The repeat searches again when the kept search is not one of the two searches made last, was for
// another unit, from another cell, to another target, or before walk_grid_changed().
struct c_unit_path_search {
    const c_unit* unit = nullptr;  // identity only, never followed
    int serial = 0;                // unit_path_searches_made when it was made
    int start_x = 0;               // the unit's cell
    int start_y = 0;
    int target_px = 0;  // the target as asked, in pixels
    int target_py = 0;
    int end_x = 0;          // the target cell, once a taken target moved to a free cell
    int end_y = 0;
    bool searched = false;  // it went on past the free-target search and the own cell
    int walls = 0;          // walk_grid_changes when it was made
    int result = 0;         // 1 path, 2 none
    int path_length = 0;    // of the path found (result 1)
    Array<int> points;      // kept searches: the path's points, cell x, cell y, from point 0
};
extern int unit_path_searches_made;  // counts find_unit_path and repeat_unit_path_search
extern c_unit_path_search last_unit_path_search;
extern c_unit_path_search kept_unit_path_searches[2];

// Empties the records above, the count included, and gives the kept searches' points room for the
// longest path of the grid.
void init_unit_path_searches();
void keep_unit_path_search(int slot);
int repeat_unit_path_search(int slot, int tx0, int ty0);

}  // namespace zv
