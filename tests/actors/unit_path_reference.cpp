/*
 * Runs a plain A* search over walk_grid from the current unit's cell to a pixel target and writes
 * the route into the unit's path buffer. SearchTables carries all state from one call to the next.
 * Cell stamps record the search: a cell holding search_id is closed, search_id - 1 is open, and
 * occupied_id marks a neighbour with a unit on it. Because the stamps change every search, the
 * tables are never cleared. Open cells sit in a 1-based binary heap of item numbers ordered by
 * open_f, and the route is rebuilt from the parent tables.
 */
#include "actors/unit_path_reference.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>

#include "actors/unit_grid.h"
#include "actors/unit_path.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "shell/geometry.h"

namespace zv::unit_path_reference {

namespace {

int& cell(Array<Array<int>>& table, int x, int y) {
    return table[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

int& item(Array<int>& table, int n) { return table[static_cast<std::size_t>(n)]; }

bool inside_grid(int x, int y) { return x >= 0 && x < grid_rows && y >= 0 && y < grid_cols; }

// The heap stores item numbers, and a heap position is keyed by the F of the item stored there.
// The children of position p are at 2p and 2p+1.
int heap_f(SearchTables& t, int p) { return item(t.open_f, item(t.open_heap, p)); }

void swap_heap(SearchTables& t, int p, int q) {
    const int v = item(t.open_heap, p);
    item(t.open_heap, p) = item(t.open_heap, q);
    item(t.open_heap, q) = v;
}

// Moves the root down after a pop. Because it compares with >=, a child whose F equals its
// parent's still swaps, and when two children tie the right one wins.
void sift_down(SearchTables& t, int count) {
    int u = 1;
    for (;;) {
        int v = u;
        if (2 * u + 1 <= count) {
            if (heap_f(t, u) >= heap_f(t, 2 * u)) v = 2 * u;
            if (heap_f(t, v) >= heap_f(t, 2 * u + 1)) v = 2 * u + 1;
        } else if (2 * u <= count) {
            if (heap_f(t, u) >= heap_f(t, 2 * u)) v = 2 * u;
        } else {
            return;
        }
        if (v == u) return;
        swap_heap(t, u, v);
        u = v;
    }
}

// With past_equal, a newly opened item rises past parents of equal F. Without it, a lowered item
// stops at equal F. Example: with a parent F of 50 and a new F of 50, an inserted item moves above
// its parent, but an updated item stays below it.
void sift_up(SearchTables& t, int m, bool past_equal) {
    while (m != 1) {
        const int f = heap_f(t, m);
        const int parent_f = heap_f(t, m / 2);
        if (past_equal ? f > parent_f : f >= parent_f) return;
        swap_heap(t, m, m / 2);
        m /= 2;
    }
}

// A diagonal step is refused when either orthogonal cell it passes is a wall. Only the value 1
// counts as a wall.
bool corner_blocked(int cx, int cy, int a, int b) {
    return cell(walk_grid, a, cy) == 1 || cell(walk_grid, cx, b) == 1;
}

// Stamps the 3x3 block around the unit where another unit stands. Cells further out are refused
// only for a unit in state 3.
void mark_units_near_blocked(SearchTables& t) {
    const int sx = static_cast<int>(std::floor(current_unit->x / static_cast<float>(grid_cell_size)));
    const int sy = static_cast<int>(std::floor(current_unit->y / static_cast<float>(grid_cell_size)));
    for (int i = sx - 1; i <= sx + 1; ++i) {
        for (int j = sy - 1; j <= sy + 1; ++j) {
            if (!inside_grid(i, j)) continue;
            const std::shared_ptr<c_unit> there = unit_grid->get_cell(i, j);
            if (there != nullptr && there != current_unit) cell(t.occupied_mark, i, j) = t.occupied_id;
        }
    }
}

// Walks the parents back from the target twice: once to count the steps, then to write point i as
// shorts at bytes 4i and 4i+2, with the start at point 0. Example: 3 steps need 16 bytes.
void write_path(SearchTables& t, c_unit& unit, int sx, int sy, int tx, int ty) {
    int length = 0;
    for (int x = tx, y = ty; x != sx || y != sy; ++length) {
        const int px = cell(t.parent_x, x, y);
        const int py = cell(t.parent_y, x, y);
        x = px;
        y = py;
    }
    const int bytes = (length + 1) * 4;
    if (unit.path == nullptr || unit.path->length() < bytes) unit.path = fw_allocate_data_buffer(bytes);
    unit.path_length = length;
    int x = tx;
    int y = ty;
    for (int i = length; i >= 1; --i) {
        unit.path->poke_short(4 * i, x);
        unit.path->poke_short(4 * i + 2, y);
        const int px = cell(t.parent_x, x, y);
        const int py = cell(t.parent_y, x, y);
        x = px;
        y = py;
    }
    unit.path->poke_short(0, sx);
    unit.path->poke_short(2, sy);
}

}  // namespace

// Every table has one spare row and column. Each cell opens at most once per search, and items
// count from 1, so the heap arrays hold every cell plus two.
SearchTables::SearchTables()
    : list_marker(new_int_array_2d(grid_rows + 1, grid_cols + 1)),
      g_cost(new_int_array_2d(grid_rows + 1, grid_cols + 1)),
      occupied_mark(new_int_array_2d(grid_rows + 1, grid_cols + 1)),
      parent_x(new_int_array_2d(grid_rows + 1, grid_cols + 1)),
      parent_y(new_int_array_2d(grid_rows + 1, grid_cols + 1)),
      open_heap(static_cast<std::size_t>(grid_rows * grid_cols + 2)),
      open_x(static_cast<std::size_t>(grid_rows * grid_cols + 2)),
      open_y(static_cast<std::size_t>(grid_rows * grid_cols + 2)),
      open_f(static_cast<std::size_t>(grid_rows * grid_cols + 2)),
      open_h(static_cast<std::size_t>(grid_rows * grid_cols + 2)) {}

// Returns 1 after writing a path and 2 when there is none.
int find_unit_path(SearchTables& t, int tx0, int ty0) {
    c_unit& unit = *current_unit;
    const int sx = static_cast<int>(std::floor(unit.x / static_cast<float>(grid_cell_size)));
    const int sy = static_cast<int>(std::floor(unit.y / static_cast<float>(grid_cell_size)));
    // Division truncates toward zero, so a target pixel of -15 lands in cell 0.
    int tx = tx0 / grid_cell_size;
    int ty = ty0 / grid_cell_size;

    // A result of -1 means no free cell. A result of 1 means the target moves to free_cell_x,
    // free_cell_y.
    const int free = find_free_target_cell(tx, ty);
    if (free == -1) {
        unit.waypoint_x = unit.x;
        unit.waypoint_y = unit.y;
        return 2;
    }
    if (free == 1) {
        tx = free_cell_x;
        ty = free_cell_y;
    }

    // The start is the target, so the existing buffer gets a single point and search_id does not
    // advance.
    if (sx == tx && sy == ty) {
        unit.path_length = 0;
        unit.path_index = 0;
        unit.path->poke_short(0, sx);
        unit.path->poke_short(2, sy);
        return 1;
    }

    // Once the id passes a million, the stamp tables are renewed and the id restarts. Example:
    // 1000000 becomes 1000005, and the next search resets it to 10, then adds 5 to give 15.
    if (t.search_id > 1000000) {
        t.list_marker = new_int_array_2d(grid_rows + 1, grid_cols + 1);
        t.occupied_mark = new_int_array_2d(grid_rows + 1, grid_cols + 1);
        t.search_id = 10;
    }
    // With a previous id P, this search uses P+5, P+4 and P+3, none of which equal P, P-1 or P-3.
    t.search_id += 5;
    t.occupied_id = t.search_id - 2;
    const int id = t.search_id;

    unit.path_length = 0;
    unit.path_index = 0;
    cell(t.g_cost, sx, sy) = 0;
    mark_units_near_blocked(t);

    // count is the heap size and items numbers every opened cell. The start is item 1; it is the
    // only heap item, so its F is never compared.
    int count = 1;
    int items = 0;
    item(t.open_heap, 1) = 1;
    item(t.open_x, 1) = sx;
    item(t.open_y, 1) = sy;

    for (;;) {
        // Closes the lowest-F cell, then moves the last heap item to the root and sifts it down.
        const int cur = item(t.open_heap, 1);
        const int cx = item(t.open_x, cur);
        const int cy = item(t.open_y, cur);
        cell(t.list_marker, cx, cy) = id;
        item(t.open_heap, 1) = item(t.open_heap, count);
        --count;
        sift_down(t, count);

        // Neighbours are scanned with y outer and x inner, and this order decides which of the
        // equal-F items is inserted first.
        for (int b = cy - 1; b <= cy + 1; ++b) {
            for (int a = cx - 1; a <= cx + 1; ++a) {
                if (a == -1 || a == grid_rows || b == -1 || b == grid_cols) continue;
                if (cell(t.list_marker, a, b) == id) continue;
                if (cell(walk_grid, a, b) == 1) continue;
                if (cell(t.occupied_mark, a, b) == t.occupied_id) continue;
                const std::shared_ptr<c_unit> there = unit_grid->get_cell(a, b);
                if (there != nullptr && there->state == 3) continue;
                const bool diagonal = a != cx && b != cy;
                if (diagonal && corner_blocked(cx, cy, a, b)) continue;
                const int step = diagonal ? 14 : 10;

                // Opens a cell carrying neither stamp. H is the Manhattan distance times 10.
                // Example: G 14 and a target 3 columns and 2 rows away give H 50 and F 64.
                if (cell(t.list_marker, a, b) != id - 1) {
                    ++items;
                    ++count;
                    item(t.open_heap, count) = items;
                    item(t.open_x, items) = a;
                    item(t.open_y, items) = b;
                    cell(t.g_cost, a, b) = cell(t.g_cost, cx, cy) + step;
                    const int h = (std::abs(a - tx) + std::abs(b - ty)) * 10;
                    item(t.open_h, items) = h;
                    item(t.open_f, items) = cell(t.g_cost, a, b) + h;
                    cell(t.parent_x, a, b) = cx;
                    cell(t.parent_y, a, b) = cy;
                    sift_up(t, count, true);
                    cell(t.list_marker, a, b) = id - 1;
                } else {
                    // For a cell already open, only a strictly lower G re-parents it. A linear
                    // scan finds its heap position.
                    const int cost = cell(t.g_cost, cx, cy) + step;
                    if (cost < cell(t.g_cost, a, b)) {
                        cell(t.parent_x, a, b) = cx;
                        cell(t.parent_y, a, b) = cy;
                        cell(t.g_cost, a, b) = cost;
                        for (int p = 1; p <= count; ++p) {
                            const int n = item(t.open_heap, p);
                            if (item(t.open_x, n) == a && item(t.open_y, n) == b) {
                                item(t.open_f, n) = cost + item(t.open_h, n);
                                sift_up(t, p, false);
                                break;
                            }
                        }
                    }
                }
            }
        }

        // The search stops once the target is opened, not closed. An empty heap after an expansion
        // means no path.
        if (cell(t.list_marker, tx, ty) == id - 1) break;
        if (count == 0) return 2;
    }

    write_path(t, unit, sx, sy, tx, ty);
    return 1;
}

}  // namespace zv::unit_path_reference
