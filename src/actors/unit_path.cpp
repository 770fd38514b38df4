#include "actors/unit_path.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "actors/unit_grid.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "shell/geometry.h"

namespace zv {

namespace {

int& cell(Array<Array<int>>& table, int x, int y) {
    return table[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

int& item(Array<int>& table, int n) { return table[static_cast<std::size_t>(n)]; }

bool inside_grid(int x, int y) { return x >= 0 && x < grid_rows && y >= 0 && y < grid_cols; }

// F of the item at heap position p.
int heap_f(int p) { return item(astar_open_f, item(astar_open_heap, p)); }

void swap_heap(int p, int q) {
    const int t = item(astar_open_heap, p);
    item(astar_open_heap, p) = item(astar_open_heap, q);
    item(astar_open_heap, q) = t;
}

// Moves the item at position 1 down. An item equal to a child moves below it, and of two equal
// children the right one wins.
void sift_down(int count) {
    int u = 1;
    for (;;) {
        int v = u;
        if (2 * u + 1 <= count) {
            if (heap_f(u) >= heap_f(2 * u)) v = 2 * u;
            if (heap_f(v) >= heap_f(2 * u + 1)) v = 2 * u + 1;
        } else if (2 * u <= count) {
            if (heap_f(u) >= heap_f(2 * u)) v = 2 * u;
        } else {
            return;
        }
        if (v == u) return;
        swap_heap(u, v);
        u = v;
    }
}

// A new item climbs past parents of equal F; an item whose cost fell climbs only past greater ones.
void sift_up(int m, bool past_equal) {
    while (m != 1) {
        const int f = heap_f(m);
        const int parent_f = heap_f(m / 2);
        if (past_equal ? f > parent_f : f >= parent_f) return;
        swap_heap(m, m / 2);
        m /= 2;
    }
}

// A diagonal step may not cut a wall's corner: both floor cells beside the corner must be free.
bool corner_blocked(int cx, int cy, int a, int b) {
    return cell(walk_grid, a, cy) == 1 || cell(walk_grid, cx, b) == 1;
}

// Writes the path from the start to the target by following the parents back from the target.
void write_path(c_unit& unit, int sx, int sy, int tx, int ty) {
    int length = 0;
    for (int x = tx, y = ty; x != sx || y != sy; ++length) {
        const int px = cell(astar_parent_x, x, y);
        const int py = cell(astar_parent_y, x, y);
        x = px;
        y = py;
    }
    // The buffer holds 128 points; a longer path gets a buffer it fits in, so the unit walks all
    // of it and two-player length comparisons see the whole length.
    const int bytes = (length + 1) * 4;
    if (unit.path == nullptr || unit.path->length() < bytes) unit.path = fw_allocate_data_buffer(bytes);
    unit.path_length = length;
    int x = tx;
    int y = ty;
    for (int i = length; i >= 1; --i) {
        unit.path->poke_short(4 * i, x);
        unit.path->poke_short(4 * i + 2, y);
        const int px = cell(astar_parent_x, x, y);
        const int py = cell(astar_parent_y, x, y);
        x = px;
        y = py;
    }
    unit.path->poke_short(0, sx);
    unit.path->poke_short(2, sy);
}

}  // namespace

int cell_blocked_for_unit(int col, int row) {
    // Players walk below the map, so a target cell may lie outside the grid: it is taken.
    if (!inside_grid(col, row)) return 1;
    if (cell(walk_grid, col, row) == 1) return 1;
    const std::shared_ptr<c_unit> there = unit_grid->get_cell(col, row);
    if (there == nullptr || there == current_unit) return 0;
    if (there->state != 1 || there == current_unit->blocker) return 1;
    return 0;
}

int find_free_target_cell(int tx, int ty) {
    if (cell_blocked_for_unit(tx, ty) == 0) return 0;
    for (int d = 1; d <= 10; ++d) {
        const int candidates[4][2] = {{tx, ty - d}, {tx, ty + d}, {tx - d, ty}, {tx + d, ty}};
        for (const auto& c : candidates) {
            free_cell_x = c[0];
            free_cell_y = c[1];
            if (!inside_grid(c[0], c[1])) continue;
            if (cell_blocked_for_unit(c[0], c[1]) == 0) return 1;
        }
    }
    return -1;
}

void mark_units_near_blocked() {
    const int sx = static_cast<int>(std::floor(current_unit->x / static_cast<float>(grid_cell_size)));
    const int sy = static_cast<int>(std::floor(current_unit->y / static_cast<float>(grid_cell_size)));
    for (int i = sx - 1; i <= sx + 1; ++i) {
        for (int j = sy - 1; j <= sy + 1; ++j) {
            if (!inside_grid(i, j)) continue;
            const std::shared_ptr<c_unit> there = unit_grid->get_cell(i, j);
            if (there != nullptr && there != current_unit) cell(astar_occupied_mark, i, j) = astar_occupied_id;
        }
    }
}

int find_unit_path(int tx0, int ty0) {
    c_unit& unit = *current_unit;
    const int sx = static_cast<int>(std::floor(unit.x / static_cast<float>(grid_cell_size)));
    const int sy = static_cast<int>(std::floor(unit.y / static_cast<float>(grid_cell_size)));
    int tx = tx0 / grid_cell_size;
    int ty = ty0 / grid_cell_size;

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

    if (sx == tx && sy == ty) {
        unit.path_length = 0;
        unit.path_index = 0;
        unit.path->poke_short(0, sx);
        unit.path->poke_short(2, sy);
        return 1;
    }

    if (astar_search_id > 1000000) {
        // Both stamp tables start again with the ids, or the first searches after the restart
        // would meet the marks the first searches of the game left.
        astar_list_marker = new_int_array_2d(grid_rows + 1, grid_cols + 1);
        astar_occupied_mark = new_int_array_2d(grid_rows + 1, grid_cols + 1);
        astar_search_id = 10;
    }
    astar_search_id += 5;
    astar_occupied_id = astar_search_id - 2;
    const int id = astar_search_id;

    unit.path_length = 0;
    unit.path_index = 0;
    cell(astar_g_cost, sx, sy) = 0;
    mark_units_near_blocked();

    int count = 1;
    int items = 0;
    item(astar_open_heap, 1) = 1;
    item(astar_open_x, 1) = sx;
    item(astar_open_y, 1) = sy;

    for (;;) {
        const int cur = item(astar_open_heap, 1);
        const int cx = item(astar_open_x, cur);
        const int cy = item(astar_open_y, cur);
        cell(astar_list_marker, cx, cy) = id;
        item(astar_open_heap, 1) = item(astar_open_heap, count);
        --count;
        sift_down(count);

        for (int b = cy - 1; b <= cy + 1; ++b) {
            for (int a = cx - 1; a <= cx + 1; ++a) {
                if (a == -1 || a == grid_rows || b == -1 || b == grid_cols) continue;
                if (cell(astar_list_marker, a, b) == id) continue;
                if (cell(walk_grid, a, b) == 1) continue;
                if (cell(astar_occupied_mark, a, b) == astar_occupied_id) continue;
                const std::shared_ptr<c_unit> there = unit_grid->get_cell(a, b);
                if (there != nullptr && there->state == 3) continue;
                const bool diagonal = a != cx && b != cy;
                if (diagonal && corner_blocked(cx, cy, a, b)) continue;
                const int step = diagonal ? 14 : 10;

                if (cell(astar_list_marker, a, b) != id - 1) {
                    ++items;
                    ++count;
                    item(astar_open_heap, count) = items;
                    item(astar_open_x, items) = a;
                    item(astar_open_y, items) = b;
                    cell(astar_g_cost, a, b) = cell(astar_g_cost, cx, cy) + step;
                    const int h = (std::abs(a - tx) + std::abs(b - ty)) * 10;
                    item(astar_open_h, items) = h;
                    item(astar_open_f, items) = cell(astar_g_cost, a, b) + h;
                    cell(astar_parent_x, a, b) = cx;
                    cell(astar_parent_y, a, b) = cy;
                    sift_up(count, true);
                    cell(astar_list_marker, a, b) = id - 1;
                } else {
                    const int t = cell(astar_g_cost, cx, cy) + step;
                    if (t < cell(astar_g_cost, a, b)) {
                        cell(astar_parent_x, a, b) = cx;
                        cell(astar_parent_y, a, b) = cy;
                        cell(astar_g_cost, a, b) = t;
                        for (int p = 1; p <= count; ++p) {
                            const int n = item(astar_open_heap, p);
                            if (item(astar_open_x, n) == a && item(astar_open_y, n) == b) {
                                item(astar_open_f, n) = t + item(astar_open_h, n);
                                sift_up(p, false);
                                break;
                            }
                        }
                    }
                }
            }
        }

        if (cell(astar_list_marker, tx, ty) == id - 1) break;
        if (count == 0) return 2;
    }

    write_path(unit, sx, sy, tx, ty);
    return 1;
}

void walk_grid_changed() {
    // The plain search reads walk_grid directly and keeps nothing derived from it.
}

}  // namespace zv
