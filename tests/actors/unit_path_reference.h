// The units' path search written out plainly, step by step, with its own search tables: the
// yardstick the game's search is compared with (same routes, same ids) and timed against.
#pragma once

#include "platform/runtime.h"

namespace zv::unit_path_reference {

// The search tables of the plain search, sized and started like the game's.
struct SearchTables {
    Array<Array<int>> list_marker;
    Array<Array<int>> g_cost;
    Array<Array<int>> occupied_mark;
    Array<Array<int>> parent_x;
    Array<Array<int>> parent_y;
    Array<int> open_heap;
    Array<int> open_x;
    Array<int> open_y;
    Array<int> open_f;
    Array<int> open_h;
    int search_id = 10;
    int occupied_id = 0;

    SearchTables();
};

// find_unit_path as first written: the same reads of walk_grid, unit_grid and `current_unit`, the
// game's free-target search (free_cell_x, free_cell_y), the same writes to the unit; the search's own
// marks and ids go to `tables`.
int find_unit_path(SearchTables& tables, int tx0, int ty0);

}  // namespace zv::unit_path_reference
