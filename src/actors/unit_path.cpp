#include "actors/unit_path.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <utility>

#include "actors/unit_grid.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "shell/geometry.h"

namespace zv {

int unit_path_searches_made;
c_unit_path_search last_unit_path_search;
c_unit_path_search kept_unit_path_searches[2];

namespace {

int& cell(Array<Array<int>>& table, int x, int y) {
    return table[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

// Element of cell (x, y) in the flat per-cell tables.
int flat(int x, int y) { return x * (grid_cols + 1) + y; }

bool inside_grid(int x, int y) { return x >= 0 && x < grid_rows && y >= 0 && y < grid_cols; }

bool is_wall(int x, int y) { return cell(walk_grid, x, y) == 1; }

// A step between neighbouring cells that the walls allow: onto floor, and on a diagonal past two
// floor cells beside the corner (units never block a corner).
bool walls_allow_step(int cx, int cy, int a, int b) {
    if (is_wall(a, b)) return false;
    return a == cx || b == cy || (!is_wall(a, cy) && !is_wall(cx, b));
}

// The open list: a binary min-heap of item numbers by F in astar_open_heap[1..count], with each
// item's element kept in astar_open_position.
struct OpenList {
    int* heap = astar_open_heap.data();
    int* position = astar_open_position.data();
    const int* f = astar_open_f.data();
    int count = 0;

    void swap(int p, int q) {
        const int a = heap[p];
        const int b = heap[q];
        heap[p] = b;
        heap[q] = a;
        position[b] = p;
        position[a] = q;
    }

    // Takes the top and moves the last item down from the top. An item equal to a child moves
    // below it, and of two equal children the right one wins.
    int take_top() {
        const int top = heap[1];
        heap[1] = heap[count];
        position[heap[1]] = 1;
        --count;
        int u = 1;
        for (;;) {
            int v = u;
            if (2 * u + 1 <= count) {
                if (f[heap[u]] >= f[heap[2 * u]]) v = 2 * u;
                if (f[heap[v]] >= f[heap[2 * u + 1]]) v = 2 * u + 1;
            } else if (2 * u <= count) {
                if (f[heap[u]] >= f[heap[2 * u]]) v = 2 * u;
            } else {
                break;
            }
            if (v == u) break;
            swap(u, v);
            u = v;
        }
        return top;
    }

    // A new item climbs past parents of equal F.
    void add(int n) {
        ++count;
        heap[count] = n;
        position[n] = count;
        for (int m = count; m != 1 && f[heap[m]] <= f[heap[m / 2]]; m /= 2) swap(m, m / 2);
    }

    // An item whose cost fell climbs only past greater ones.
    void lowered(int n) {
        for (int m = position[n]; m != 1 && f[heap[m]] < f[heap[m / 2]]; m /= 2) swap(m, m / 2);
    }
};

// Numbers the walls' regions. Straight steps are enough: a diagonal step the walls allow passes two
// floor cells beside its corner, and either of them joins its two ends as well.
void number_walk_regions() {
    std::fill(walk_region.begin(), walk_region.end(), 0);
    const int column = grid_cols + 1;
    int regions = 0;
    for (int x = 0; x < grid_rows; ++x) {
        for (int y = 0; y < grid_cols; ++y) {
            if (is_wall(x, y) || walk_region[static_cast<std::size_t>(flat(x, y))] != 0) continue;
            ++regions;
            walk_region[static_cast<std::size_t>(flat(x, y))] = regions;
            int top = 0;
            walk_region_stack[static_cast<std::size_t>(top++)] = flat(x, y);
            while (top > 0) {
                const int c = walk_region_stack[static_cast<std::size_t>(--top)];
                const int cx = c / column;
                const int cy = c % column;
                const int steps[4][2] = {{cx, cy - 1}, {cx - 1, cy}, {cx + 1, cy}, {cx, cy + 1}};
                for (const auto& step : steps) {
                    const int a = step[0];
                    const int b = step[1];
                    if (!inside_grid(a, b) || is_wall(a, b) || walk_region[static_cast<std::size_t>(flat(a, b))] != 0)
                        continue;
                    walk_region[static_cast<std::size_t>(flat(a, b))] = regions;
                    walk_region_stack[static_cast<std::size_t>(top++)] = flat(a, b);
                }
            }
        }
    }
    walk_regions_stale = 0;
}

// True when no walk from the start cell can reach the target cell whatever the units do: the target
// (floor) lies in another region than the start, or than every cell a unit standing on a wall can
// step to.
bool walls_separate(int sx, int sy, int tx, int ty) {
    if (!inside_grid(sx, sy)) return false;
    if (walk_regions_stale != 0) number_walk_regions();
    const int target = walk_region[static_cast<std::size_t>(flat(tx, ty))];
    if (!is_wall(sx, sy)) return walk_region[static_cast<std::size_t>(flat(sx, sy))] != target;
    for (int b = sy - 1; b <= sy + 1; ++b)
        for (int a = sx - 1; a <= sx + 1; ++a)
            if (inside_grid(a, b) && (a != sx || b != sy) && walls_allow_step(sx, sy, a, b) &&
                walk_region[static_cast<std::size_t>(flat(a, b))] == target)
                return false;
    return true;
}

// The path buffer for a path of `length` steps: the unit's own while it is long enough. The buffer
// holds 128 points; a longer path gets a buffer it fits in, so the unit walks all of it and
// two-player length comparisons see the whole length.
c_DataBuffer& path_buffer(c_unit& unit, int length) {
    const int bytes = (length + 1) * 4;
    if (unit.path == nullptr || unit.path->length() < bytes) unit.path = fw_allocate_data_buffer(bytes);
    return *unit.path;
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
    c_DataBuffer& path = path_buffer(unit, length);
    unit.path_length = length;
    int x = tx;
    int y = ty;
    for (int i = length; i >= 1; --i) {
        path.poke_short(4 * i, x);
        path.poke_short(4 * i + 2, y);
        const int px = cell(astar_parent_x, x, y);
        const int py = cell(astar_parent_y, x, y);
        x = px;
        y = py;
    }
    path.poke_short(0, sx);
    path.poke_short(2, sy);
}

// The start of a search, up to the open list: the id wrap, the new ids, the path reset and the marks
// of the units beside the start.
void begin_search(c_unit& unit, int sx, int sy) {
    if (astar_search_id > 1000000) {
        // Both stamp tables start again with the ids, or the first searches after the restart
        // would meet the marks the first searches of the game left.
        for (Array<int>& column : astar_list_marker) std::fill(column.begin(), column.end(), 0);
        for (Array<int>& column : astar_occupied_mark) std::fill(column.begin(), column.end(), 0);
        astar_search_id = 10;
    }
    astar_search_id += 5;
    astar_occupied_id = astar_search_id - 2;
    unit.path_length = 0;
    unit.path_index = 0;
    cell(astar_g_cost, sx, sy) = 0;
    mark_units_near_blocked();
}

// The columns of the per-cell tables round the cell being expanded: column i is x = cx - 1 + i.
struct Columns {
    int* marker[3];
    const int* walls[3];
    const int* occupied[3];
    int* g[3];
    int* parent_x[3];
    int* parent_y[3];
    int* item[3];

    void load(int cx, int rows, int column_cells) {
        for (int i = 0; i < 3; ++i) {
            const int x = cx - 1 + i;
            if (x == -1 || x == rows) continue;
            const std::size_t ux = static_cast<std::size_t>(x);
            marker[i] = astar_list_marker[ux].data();
            walls[i] = walk_grid[ux].data();
            occupied[i] = astar_occupied_mark[ux].data();
            g[i] = astar_g_cost[ux].data();
            parent_x[i] = astar_parent_x[ux].data();
            parent_y[i] = astar_parent_y[ux].data();
            item[i] = astar_cell_item.data() + x * column_cells;
        }
    }
};

// The A* search proper from (sx, sy) to (tx, ty), the ids already drawn: 1 when the target was
// opened (the parents lead back from it), 2 when the open list ran out.
int search_open_list(int sx, int sy, int tx, int ty) {
    const int id = astar_search_id;
    const int open = id - 1;
    const int occupied = astar_occupied_id;
    const int rows = grid_rows;
    const int cols = grid_cols;
    const int units_width = unit_grid->width;
    const std::shared_ptr<c_unit>* units = unit_grid->cells.data();
    int* const open_x = astar_open_x.data();
    int* const open_y = astar_open_y.data();
    int* const open_f = astar_open_f.data();
    int* const open_h = astar_open_h.data();

    OpenList list;
    list.count = 1;
    list.heap[1] = 1;
    list.position[1] = 1;
    open_x[1] = sx;
    open_y[1] = sy;
    int items = 0;
    Columns at{};

    for (;;) {
        const int cur = list.take_top();
        const int cx = open_x[cur];
        const int cy = open_y[cur];
        at.load(cx, rows, cols + 1);
        at.marker[1][cy] = id;
        const int g_here = at.g[1][cy];
        bool target_opened = false;

        for (int b = cy - 1; b <= cy + 1; ++b) {
            if (b == -1 || b == cols) continue;
            for (int i = 0; i < 3; ++i) {
                const int a = cx - 1 + i;
                if (a == -1 || a == rows) continue;
                int& marker = at.marker[i][b];
                if (marker == id) continue;
                if (at.walls[i][b] == 1) continue;
                if (at.occupied[i][b] == occupied) continue;
                const c_unit* there = units[a + b * units_width].get();
                if (there != nullptr && there->state == 3) continue;
                const bool diagonal = a != cx && b != cy;
                if (diagonal && (at.walls[i][cy] == 1 || at.walls[1][b] == 1)) continue;
                const int cost = g_here + (diagonal ? 14 : 10);
                int& g = at.g[i][b];

                if (marker != open) {
                    const int n = ++items;
                    open_x[n] = a;
                    open_y[n] = b;
                    g = cost;
                    const int h = (std::abs(a - tx) + std::abs(b - ty)) * 10;
                    open_h[n] = h;
                    open_f[n] = cost + h;
                    at.parent_x[i][b] = cx;
                    at.parent_y[i][b] = cy;
                    at.item[i][b] = n;
                    list.add(n);
                    marker = open;
                    if (a == tx && b == ty) target_opened = true;
                } else if (cost < g) {
                    // Reached again more cheaply: the new parent, and the item climbs. At an equal
                    // cost the first parent stays.
                    at.parent_x[i][b] = cx;
                    at.parent_y[i][b] = cy;
                    g = cost;
                    const int n = at.item[i][b];
                    open_f[n] = cost + open_h[n];
                    list.lowered(n);
                }
            }
        }

        if (target_opened) return 1;
        if (list.count == 0) return 2;
    }
}

void remember_search(const c_unit& unit, int sx, int sy, int tx0, int ty0, int tx, int ty, bool searched, int result) {
    c_unit_path_search& last = last_unit_path_search;
    last.unit = &unit;
    last.serial = ++unit_path_searches_made;
    last.start_x = sx;
    last.start_y = sy;
    last.target_px = tx0;
    last.target_py = ty0;
    last.end_x = tx;
    last.end_y = ty;
    last.searched = searched;
    last.walls = walk_grid_changes;
    last.result = result;
    last.path_length = unit.path_length;
}

// The steps before the search proper: the start and target cells, the free-target search, the own
// cell. Returns 0 when the search must go on, with (tx, ty) the target cell; else the result.
int prepare_search(c_unit& unit, int tx0, int ty0, int& sx, int& sy, int& tx, int& ty) {
    sx = static_cast<int>(std::floor(unit.x / static_cast<float>(grid_cell_size)));
    sy = static_cast<int>(std::floor(unit.y / static_cast<float>(grid_cell_size)));
    tx = tx0 / grid_cell_size;
    ty = ty0 / grid_cell_size;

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
    return 0;
}

// The search from (sx, sy) to the target cell (tx, ty) once the steps above did not answer.
int search_to(c_unit& unit, int sx, int sy, int tx, int ty) {
    begin_search(unit, sx, sy);
    // Walls between start and target: the search would open every cell it can reach and find
    // nothing.
    const int result = walls_separate(sx, sy, tx, ty) ? 2 : search_open_list(sx, sy, tx, ty);
    if (result == 1) write_path(unit, sx, sy, tx, ty);
    return result;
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
    int sx = 0;
    int sy = 0;
    int tx = 0;
    int ty = 0;
    int result = prepare_search(unit, tx0, ty0, sx, sy, tx, ty);
    const bool searched = result == 0;
    if (searched) result = search_to(unit, sx, sy, tx, ty);
    remember_search(unit, sx, sy, tx0, ty0, tx, ty, searched, result);
    return result;
}

void walk_grid_changed() {
    walk_regions_stale = 1;
    ++walk_grid_changes;
}

void init_unit_path_searches() {
    unit_path_searches_made = 0;
    last_unit_path_search = c_unit_path_search{};
    for (c_unit_path_search& kept : kept_unit_path_searches) {
        kept = c_unit_path_search{};
        kept.points.assign(static_cast<std::size_t>(2 * (grid_rows * grid_cols + 1)), 0);
    }
}

void keep_unit_path_search(int slot) {
    c_unit_path_search& kept = kept_unit_path_searches[slot];
    Array<int> points = std::move(kept.points);
    kept = last_unit_path_search;
    kept.points = std::move(points);
    if (kept.result != 1 || kept.unit != current_unit.get()) return;
    const c_DataBuffer& path = *current_unit->path;
    for (int i = 0; i <= kept.path_length; ++i) {
        kept.points[static_cast<std::size_t>(2 * i)] = path.peek_short(4 * i);
        kept.points[static_cast<std::size_t>(2 * i + 1)] = path.peek_short(4 * i + 2);
    }
}

int repeat_unit_path_search(int slot, int tx0, int ty0) {
    const c_unit_path_search& kept = kept_unit_path_searches[slot];
    c_unit& unit = *current_unit;
    int sx = 0;
    int sy = 0;
    int tx = 0;
    int ty = 0;
    // Everything the search does but the search proper: the free-target search (it leaves
    // free_cell_x, free_cell_y), the own cell, the id wrap and the new ids, the unit marks.
    int result = prepare_search(unit, tx0, ty0, sx, sy, tx, ty);
    const bool searched = result == 0;
    if (searched) {
        const bool same_search = kept.unit == &unit && unit_path_searches_made - kept.serial <= 1 && kept.searched &&
                                 kept.target_px == tx0 && kept.target_py == ty0 && kept.start_x == sx &&
                                 kept.start_y == sy && kept.end_x == tx && kept.end_y == ty &&
                                 kept.walls == walk_grid_changes;
        if (!same_search) {
            result = search_to(unit, sx, sy, tx, ty);
        } else {
            begin_search(unit, sx, sy);
            result = kept.result;
            if (result == 1) {
                c_DataBuffer& path = path_buffer(unit, kept.path_length);
                unit.path_length = kept.path_length;
                for (int i = 0; i <= kept.path_length; ++i) {
                    path.poke_short(4 * i, kept.points[static_cast<std::size_t>(2 * i)]);
                    path.poke_short(4 * i + 2, kept.points[static_cast<std::size_t>(2 * i + 1)]);
                }
            }
        }
    }
    remember_search(unit, sx, sy, tx0, ty0, tx, ty, searched, result);
    return result;
}

}  // namespace zv
