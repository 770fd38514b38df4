// The game's path search against the plain search written out step by step
// (unit_path_reference.cpp): over many seeded random maps, search after search, both must give
// the same result, the same path buffer and unit fields, the same free cell and the same search
// ids, and where both searched the same open and closed cells with the same costs and parents.
// The game's third search of a two-player re-plan, taken from the first two, must leave what the
// plain search searching a third time leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "actors/unit_grid.h"
#include "actors/unit_path.h"
#include "actors/unit_path_reference.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/globals.h"

namespace zv {
namespace test_unit_path_random {

using Rng = std::mt19937;
using unit_path_reference::SearchTables;

int below(Rng& rng, int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); }
bool chance(Rng& rng, int percent) { return below(rng, 100) < percent; }

// Everything a search leaves that the game or a later search reads.
struct Outcome {
    int result = 0;
    int path_length = 0;
    int path_index = 0;
    float waypoint_x = 0;
    float waypoint_y = 0;
    std::vector<std::uint8_t> path_bytes;
    int free_cell_x = 0;
    int free_cell_y = 0;
    int search_id = 0;
    int occupied_id = 0;
};

std::string differences(const Outcome& game, const Outcome& plain) {
    std::ostringstream out;
    auto field = [&](const char* name, auto a, auto b) {
        if (a != b) out << name << ": game " << a << ", plain " << b << "; ";
    };
    field("result", game.result, plain.result);
    field("path_length", game.path_length, plain.path_length);
    field("path_index", game.path_index, plain.path_index);
    field("waypoint_x", game.waypoint_x, plain.waypoint_x);
    field("waypoint_y", game.waypoint_y, plain.waypoint_y);
    field("free_cell_x", game.free_cell_x, plain.free_cell_x);
    field("free_cell_y", game.free_cell_y, plain.free_cell_y);
    field("search_id", game.search_id, plain.search_id);
    field("occupied_id", game.occupied_id, plain.occupied_id);
    field("path buffer bytes", game.path_bytes.size(), plain.path_bytes.size());
    if (game.path_bytes.size() == plain.path_bytes.size())
        for (std::size_t i = 0; i < game.path_bytes.size(); ++i)
            if (game.path_bytes[i] != plain.path_bytes[i]) {
                out << "path point " << i / 4 << " differs; ";
                break;
            }
    return out.str();
}

Outcome outcome_of(int result, int search_id, int occupied_id) {
    const c_unit& u = *current_unit;
    return {result,           u.path_length, u.path_index,   u.waypoint_x, u.waypoint_y, u.path->bytes,
            free_cell_x,      free_cell_y,   search_id,      occupied_id};
}

// The unit's fields a search writes, to run the second search from the same start.
struct UnitFields {
    std::shared_ptr<c_DataBuffer> path;
    std::vector<std::uint8_t> bytes;
    int path_length, path_index;
    float waypoint_x, waypoint_y;
    int free_x, free_y;
};

UnitFields save() {
    const c_unit& u = *current_unit;
    return {u.path, u.path->bytes, u.path_length, u.path_index, u.waypoint_x, u.waypoint_y, free_cell_x, free_cell_y};
}

void restore(const UnitFields& s) {
    c_unit& u = *current_unit;
    u.path = s.path;
    u.path->bytes = s.bytes;
    u.path_length = s.path_length;
    u.path_index = s.path_index;
    u.waypoint_x = s.waypoint_x;
    u.waypoint_y = s.waypoint_y;
    free_cell_x = s.free_x;
    free_cell_y = s.free_y;
}

struct Counts {
    int found = 0;
    int none = 0;
    int none_without_search = 0;  // the game answered "no path" without opening a cell
    int no_free_cell = 0;
    int longest = 0;
    int wraps = 0;
    int repeats = 0;
    int paths_taken = 0;  // repeats that wrote the kept path
};

int start_x() { return static_cast<int>(current_unit->x) / 20; }
int start_y() { return static_cast<int>(current_unit->y) / 20; }

// Where both searches ran, the same cells are open and closed, with the same G and parents, and the
// same neighbours carry this search's occupied stamp. Returns the first difference, or "".
std::string search_table_difference(const SearchTables& plain) {
    const int id = astar_search_id;
    const int sx = start_x();
    const int sy = start_y();
    for (int x = 0; x < grid_rows; ++x) {
        const int* game_marks = astar_list_marker[static_cast<std::size_t>(x)].data();
        const int* plain_marks = plain.list_marker[static_cast<std::size_t>(x)].data();
        for (int y = 0; y < grid_cols; ++y) {
            const int game_state = game_marks[y] == id ? 2 : game_marks[y] == id - 1 ? 1 : 0;
            const int plain_state = plain_marks[y] == plain.search_id ? 2 : plain_marks[y] == plain.search_id - 1 ? 1 : 0;
            const auto where = [&] { return " of cell " + std::to_string(x) + "," + std::to_string(y); };
            if (game_state != plain_state) return "open or closed" + where();
            if ((astar_occupied_mark[x][y] == astar_occupied_id) != (plain.occupied_mark[x][y] == plain.occupied_id))
                return "occupied mark" + where();
            if (game_state == 0 || (x == sx && y == sy)) continue;
            if (astar_g_cost[x][y] != plain.g_cost[x][y]) return "G" + where();
            if (astar_parent_x[x][y] != plain.parent_x[x][y] || astar_parent_y[x][y] != plain.parent_y[x][y])
                return "parent" + where();
        }
    }
    return "";
}

// One search by the game and the same search by the plain transcription from the same world.
// With keep_slot 0 or 1 the game keeps its search for a repeat.
void compare_search(SearchTables& plain, int tx0, int ty0, Counts& counts, int keep_slot = -1) {
    const UnitFields before = save();
    const int id_before = astar_search_id;
    const int game_result = find_unit_path(tx0, ty0);
    if (keep_slot >= 0) keep_unit_path_search(keep_slot);
    const Outcome game = outcome_of(game_result, astar_search_id, astar_occupied_id);
    const bool searched = astar_search_id != id_before;
    const bool opened_cells = astar_list_marker[start_x()][start_y()] == astar_search_id;
    restore(before);
    const int plain_result = unit_path_reference::find_unit_path(plain, tx0, ty0);
    const Outcome reference = outcome_of(plain_result, plain.search_id, plain.occupied_id);

    const std::string diff = differences(game, reference);
    ASSERT_TRUE(diff.empty()) << "target " << tx0 << "," << ty0 << " from " << current_unit->x << ","
                              << current_unit->y << ": " << diff;
    if (searched && opened_cells) {
        ASSERT_EQ(search_table_difference(plain), "");
    } else if (searched) {
        ASSERT_EQ(game.result, 2) << "a search that opened no cell can only find no path";
        ++counts.none_without_search;
    }
    if (searched && astar_search_id < id_before) ++counts.wraps;
    if (!searched && game.result == 2) ++counts.no_free_cell;
    if (game.result == 1) ++counts.found;
    if (game.result == 2) ++counts.none;
    if (game.result == 1 && game.path_length > counts.longest) counts.longest = game.path_length;
}

// The third search of a two-player re-plan: the game repeats the kept search, the plain search
// searches again.
void compare_repeat(SearchTables& plain, int slot, int tx0, int ty0, Counts& counts) {
    const UnitFields before = save();
    const int game_result = repeat_unit_path_search(slot, tx0, ty0);
    const Outcome game = outcome_of(game_result, astar_search_id, astar_occupied_id);
    restore(before);
    const int plain_result = unit_path_reference::find_unit_path(plain, tx0, ty0);
    const Outcome reference = outcome_of(plain_result, plain.search_id, plain.occupied_id);
    const std::string diff = differences(game, reference);
    ASSERT_TRUE(diff.empty()) << "repeat of slot " << slot << ", target " << tx0 << "," << ty0 << ": " << diff;
    ++counts.repeats;
    // A path written without opening a cell was taken from the kept search.
    if (game.result == 1 && game.path_length > 0 && astar_list_marker[start_x()][start_y()] != astar_search_id)
        ++counts.paths_taken;
}

// ---- Random worlds ---------------------------------------------------------------------------------

void set_wall(int x, int y, int value) {
    if (x >= 0 && x < grid_rows && y >= 0 && y < grid_cols) walk_grid[x][y] = value;
}

void random_walls(Rng& rng) {
    switch (below(rng, 4)) {
    case 0: {  // scattered walls
        const int percent = below(rng, 45);
        for (int x = 0; x < grid_rows; ++x)
            for (int y = 0; y < grid_cols; ++y) walk_grid[x][y] = chance(rng, percent) ? 1 : 0;
        // Only 1 is a wall: the headless runner may write any value.
        for (int n = below(rng, 20); n > 0; --n) set_wall(below(rng, grid_rows), below(rng, grid_cols), 2);
        break;
    }
    case 1: {  // long walls with a few gaps (or none): closed and half-closed regions
        for (int n = below(rng, 8) + 1; n > 0; --n) {
            const bool across = chance(rng, 50);
            const int at = across ? below(rng, grid_cols) : below(rng, grid_rows);
            const int length = across ? grid_rows : grid_cols;
            for (int i = 0; i < length; ++i) across ? set_wall(i, at, 1) : set_wall(at, i, 1);
            for (int g = below(rng, 3); g > 0; --g) {
                const int gap = below(rng, length);
                across ? set_wall(gap, at, 0) : set_wall(at, gap, 0);
            }
        }
        break;
    }
    case 2: {  // boxes of walls, some closed
        for (int n = below(rng, 12) + 1; n > 0; --n) {
            const int x0 = below(rng, grid_rows);
            const int y0 = below(rng, grid_cols);
            const int w = below(rng, 12) + 2;
            const int h = below(rng, 12) + 2;
            for (int x = x0; x < x0 + w; ++x) {
                set_wall(x, y0, 1);
                set_wall(x, y0 + h - 1, 1);
            }
            for (int y = y0; y < y0 + h; ++y) {
                set_wall(x0, y, 1);
                set_wall(x0 + w - 1, y, 1);
            }
            if (chance(rng, 50)) set_wall(x0 + below(rng, w), y0, 0);
        }
        break;
    }
    default: {  // corridors across the grid, each joined to the next at one end
        for (int y = 2; y < grid_cols; y += 4) {
            for (int x = 0; x < grid_rows; ++x) {
                set_wall(x, y, 1);
                set_wall(x, y + 1, 1);
            }
            const int gap = (y / 4) % 2 == 0 ? grid_rows - 2 : 0;
            set_wall(gap, y, 0);
            set_wall(gap, y + 1, 0);
            set_wall(gap + 1, y, 0);
            set_wall(gap + 1, y + 1, 0);
        }
        break;
    }
    }
    // Diagonal gaps: a wall at a corner closes a diagonal step.
    for (int n = below(rng, 30); n > 0; --n) set_wall(below(rng, grid_rows), below(rng, grid_cols), 1);
    walk_grid_changed();
}

struct World {
    std::vector<std::shared_ptr<c_unit>> others;
};

// Other units round (cx, cy): standing, moving (some holding a second cell), waiting, without a path.
void place_units(Rng& rng, World& world, int cx, int cy) {
    for (int n = below(rng, 24); n > 0; --n) {
        const int x = cx + below(rng, 9) - 4;
        const int y = cy + below(rng, 9) - 4;
        if (x < 0 || x >= grid_rows || y < 0 || y >= grid_cols) continue;
        auto unit = std::make_shared<c_unit>();
        unit->state = below(rng, 4);
        unit->x = static_cast<float>(x * 20 + 10);
        unit->y = static_cast<float>(y * 20 + 10);
        unit_grid->set_cell(unit, x, y);
        if (unit->state == 1 && chance(rng, 50)) {
            const int nx = x + below(rng, 3) - 1;
            const int ny = y + below(rng, 3) - 1;
            if (nx >= 0 && nx < grid_rows && ny >= 0 && ny < grid_cols) unit_grid->set_cell(unit, nx, ny);
        }
        world.others.push_back(unit);
    }
}

void stand_searching_unit(Rng& rng, World& world) {
    for (auto& cell : unit_grid->cells)
        if (cell == current_unit) cell = nullptr;
    int x = below(rng, grid_rows);
    int y = below(rng, grid_cols);
    // Mostly on floor; now and then on a wall written under it.
    for (int tries = 0; tries < 20 && walk_grid[x][y] == 1 && !chance(rng, 5); ++tries) {
        x = below(rng, grid_rows);
        y = below(rng, grid_cols);
    }
    current_unit->x = static_cast<float>(x * 20 + below(rng, 20));
    current_unit->y = static_cast<float>(y * 20 + below(rng, 20));
    current_unit->state = below(rng, 4);
    if (chance(rng, 90)) unit_grid->set_cell(current_unit, x, y);
    place_units(rng, world, x, y);
    current_unit->blocker = nullptr;
    if (!world.others.empty() && chance(rng, 30))
        current_unit->blocker = world.others[static_cast<std::size_t>(below(rng, static_cast<int>(world.others.size())))];
}

// A target in pixels: anywhere on the map, near the unit, its own cell, or off the map.
void random_target(Rng& rng, int& tx0, int& ty0) {
    switch (below(rng, 5)) {
    case 0:
        tx0 = below(rng, grid_rows * 20);
        ty0 = below(rng, grid_cols * 20);
        break;
    case 1:
    case 2:
        tx0 = static_cast<int>(current_unit->x) + below(rng, 400) - 200;
        ty0 = static_cast<int>(current_unit->y) + below(rng, 400) - 200;
        break;
    case 3:
        tx0 = static_cast<int>(current_unit->x);
        ty0 = static_cast<int>(current_unit->y);
        break;
    default:
        tx0 = below(rng, 1700) - 300;
        ty0 = below(rng, 3600) - 300;
        break;
    }
}

TEST(UnitPathAgainstPlainSearch, SameRoutesAndSearchStateOverRandomMaps) {
    Rng rng(20261215);
    Counts counts;
    // One world for all maps: the stamps each map's searches leave meet the next map's searches.
    init_globals();
    init_unit_grid(grid_rows + 1, grid_cols + 1);
    SearchTables plain;
    for (int map = 0; map < 90; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        for (Array<int>& column : walk_grid) std::fill(column.begin(), column.end(), 0);
        for (std::shared_ptr<c_unit>& cell : unit_grid->cells) cell = nullptr;
        current_unit = std::make_shared<c_unit>();
        World world;
        // Some games have made a million searches: the ids wrap within this map's searches.
        if (chance(rng, 15)) {
            astar_search_id = 1000000 - 5 * below(rng, 4);
            plain.search_id = astar_search_id;
        }
        random_walls(rng);
        stand_searching_unit(rng, world);
        for (int step = 0; step < 8; ++step) {
            int tx0 = 0;
            int ty0 = 0;
            random_target(rng, tx0, ty0);
            if (chance(rng, 30)) {
                // Two players: towards each, then again towards the nearer (ties to player 1).
                int t2x = 0;
                int t2y = 0;
                random_target(rng, t2x, t2y);
                ASSERT_NO_FATAL_FAILURE(compare_search(plain, tx0, ty0, counts, 0));
                const int p1_length = current_unit->path_length;
                ASSERT_NO_FATAL_FAILURE(compare_search(plain, t2x, t2y, counts, 1));
                const int p2_length = current_unit->path_length;
                if (p1_length <= p2_length)
                    ASSERT_NO_FATAL_FAILURE(compare_repeat(plain, 0, tx0, ty0, counts));
                else
                    ASSERT_NO_FATAL_FAILURE(compare_repeat(plain, 1, t2x, t2y, counts));
            } else {
                ASSERT_NO_FATAL_FAILURE(compare_search(plain, tx0, ty0, counts));
            }
            const int change = below(rng, 10);
            if (change < 2) {
                for (int n = below(rng, 20) + 1; n > 0; --n)
                    set_wall(below(rng, grid_rows), below(rng, grid_cols), below(rng, 3));
                walk_grid_changed();
            } else if (change < 4) {
                stand_searching_unit(rng, world);
            } else if (change < 5 && !world.others.empty()) {
                world.others[static_cast<std::size_t>(below(rng, static_cast<int>(world.others.size())))]->state =
                    below(rng, 4);
            }
        }
    }
    // The maps reached every kind of answer.
    EXPECT_GT(counts.found, 400);
    EXPECT_GT(counts.none, 60);
    EXPECT_GT(counts.no_free_cell, 10);
    EXPECT_GT(counts.wraps, 5);
    EXPECT_GT(counts.none_without_search, 30);
    EXPECT_GT(counts.longest, 127);
    EXPECT_GT(counts.repeats, 150);
    EXPECT_GT(counts.paths_taken, 80);
    std::printf("found %d, none %d (%d without opening a cell, %d with no free target cell), longest %d, wraps %d, "
                "repeats %d (%d paths taken)\n",
                counts.found, counts.none, counts.none_without_search, counts.no_free_cell, counts.longest,
                counts.wraps, counts.repeats, counts.paths_taken);
}

}  // namespace test_unit_path_random
}  // namespace zv
