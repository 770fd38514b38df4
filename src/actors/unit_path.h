// The path search of area 6's walking units over the grid: which cells a unit may enter, where it
// goes when its target cell is taken, and the A* search that writes its path buffer.
#pragma once

namespace zv {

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

}  // namespace zv
