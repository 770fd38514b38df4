// The units' path search on the area-6 grid: which cells a unit may enter, where a taken target
// moves to, and the exact route the search writes, ties included (later routes and random draws
// follow from it).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "actors/allocation_counter.h"
#include "actors/unit_grid.h"
#include "actors/unit_path.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/globals.h"

namespace zv {
namespace test_unit_path {

using Cell = std::pair<int, int>;

struct PlacedUnit {
    Cell cell;
    int state;
};

class UnitPath : public ::testing::Test {
protected:
    void SetUp() override {
        init_globals();
        init_unit_grid(grid_rows + 1, grid_cols + 1);
        current_unit = std::make_shared<c_unit>();
    }

    static void wall(Cell c) { walk_grid[c.first][c.second] = 1; }

    // Walls every usable cell but the w by h room whose first cell is (x0, y0).
    static void room(int x0, int y0, int w, int h) {
        for (int x = 0; x < grid_rows; ++x)
            for (int y = 0; y < grid_cols; ++y)
                walk_grid[x][y] = (x >= x0 && x < x0 + w && y >= y0 && y < y0 + h) ? 0 : 1;
    }

    static std::shared_ptr<c_unit> place(const PlacedUnit& u) {
        auto other = std::make_shared<c_unit>();
        other->state = u.state;
        other->x = static_cast<float>(u.cell.first * 20 + 10);
        other->y = static_cast<float>(u.cell.second * 20 + 10);
        unit_grid->set_cell(other, u.cell.first, u.cell.second);
        return other;
    }

    // Puts the searching unit somewhere inside its cell (not at the centre: the start cell is the
    // cell the position falls in).
    static void stand_at(Cell c) {
        current_unit->x = static_cast<float>(c.first * 20 + 3);
        current_unit->y = static_cast<float>(c.second * 20 + 17);
        unit_grid->set_cell(current_unit, c.first, c.second);
    }

    static std::vector<Cell> path_of(const c_unit& u) {
        std::vector<Cell> points;
        for (int i = 0; i <= u.path_length; ++i)
            points.emplace_back(u.path->peek_short(4 * i), u.path->peek_short(4 * i + 2));
        return points;
    }
};

struct SearchCase {
    const char* name;
    bool in_room;  // walls everything outside room_x0.. (3 by 3 cells and more)
    int room_x0, room_y0, room_w, room_h;
    std::vector<Cell> walls;
    std::vector<PlacedUnit> units;
    Cell start;
    int target_px, target_py;  // pixels
    std::vector<Cell> path;
};

TEST_F(UnitPath, RoutesFollowTheSearchOrderExactly) {
    const std::vector<SearchCase> cases = {
        {"own cell", false, 0, 0, 0, 0, {}, {}, {5, 5}, 5 * 20 + 19, 5 * 20, {{5, 5}}},
        // Up is tried before down, left and right at each distance.
        {"wall target moves up 2", false, 0, 0, 0, 0, {{20, 20}, {20, 19}, {20, 21}, {19, 20}, {21, 20}}, {},
         {20, 15}, 20 * 20 + 10, 20 * 20 + 10, {{20, 15}, {20, 16}, {20, 17}, {20, 18}}},
        {"diagonal never cuts a wall's corner", false, 0, 0, 0, 0, {{11, 10}}, {}, {10, 10}, 11 * 20, 11 * 20,
         {{10, 10}, {10, 11}, {11, 11}}},
        {"grid corner 0,0", false, 0, 0, 0, 0, {}, {}, {1, 1}, 0, 0, {{1, 1}, {0, 0}}},
        {"far grid corner", false, 0, 0, 0, 0, {}, {}, {53, 139}, 54 * 20 + 10, 140 * 20 + 10,
         {{53, 139}, {54, 140}}},
        // A neighbour holding another unit is not entered in this search, though that unit moves.
        {"occupied moving neighbour", false, 0, 0, 0, 0, {}, {{{11, 10}, 1}}, {10, 10}, 12 * 20, 10 * 20,
         {{10, 10}, {11, 11}, {12, 10}}},
        {"waiting unit further on is walked round", false, 0, 0, 0, 0, {}, {{{15, 10}, 3}}, {10, 10}, 20 * 20,
         10 * 20,
         {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 11}, {16, 10}, {17, 10}, {18, 10}, {19, 10},
          {20, 10}}},
        {"moving unit further on is walked through", false, 0, 0, 0, 0, {}, {{{15, 10}, 1}}, {10, 10}, 20 * 20,
         10 * 20,
         {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 10}, {16, 10}, {17, 10}, {18, 10}, {19, 10},
          {20, 10}}},
        // Two open cells of equal F: the one added later climbs over its equal parent and goes first.
        {"equal F", true, 10, 10, 3, 3, {{11, 11}}, {}, {10, 12}, 12 * 20, 10 * 20,
         {{10, 12}, {11, 12}, {12, 12}, {12, 11}, {12, 10}}},
        // (12, 11) is reached from (13, 10) and then from (13, 11) at the same cost: the first parent stays.
        {"equal cost keeps the first parent", true, 10, 10, 5, 2, {{11, 10}}, {}, {14, 10}, 10 * 20, 10 * 20,
         {{14, 10}, {13, 10}, {12, 11}, {11, 11}, {10, 11}, {10, 10}}},
        // Taking the top sinks the moved item below a child of equal F, and of two equal children the
        // right one rises.
        {"sift down: right of equal children", true, 10, 10, 3, 4, {{11, 11}}, {}, {11, 13}, 11 * 20, 10 * 20,
         {{11, 13}, {12, 12}, {12, 11}, {12, 10}, {11, 10}}},
        {"sift down: sinks below an equal child", true, 10, 10, 3, 4, {{11, 12}}, {}, {11, 10}, 11 * 20, 13 * 20,
         {{11, 10}, {12, 11}, {12, 12}, {12, 13}, {11, 13}}},
        // Players walk below the map: rows 141 and 142 are taken and the target moves up into the grid.
        {"target in the spare row", false, 0, 0, 0, 0, {}, {}, {20, 138}, 20 * 20 + 10, 141 * 20 + 10,
         {{20, 138}, {20, 139}, {20, 140}}},
        {"target below the map", false, 0, 0, 0, 0, {}, {}, {20, 138}, 20 * 20 + 10, 142 * 20 + 5,
         {{20, 138}, {20, 139}, {20, 140}}},
        {"target left of the map", false, 0, 0, 0, 0, {}, {}, {3, 30}, -100, 30 * 20 + 10,
         {{3, 30}, {2, 30}, {1, 30}, {0, 30}}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.in_room) room(c.room_x0, c.room_y0, c.room_w, c.room_h);
        for (const Cell& w : c.walls) wall(w);
        for (const PlacedUnit& u : c.units) place(u);
        stand_at(c.start);

        EXPECT_EQ(find_unit_path(c.target_px, c.target_py), 1);
        EXPECT_EQ(current_unit->path_index, 0);
        EXPECT_EQ(path_of(*current_unit), c.path);
    }
}

TEST_F(UnitPath, NoFreeCellNearTheTargetKeepsTheOldPathAndStandsStill) {
    stand_at({20, 130});
    ASSERT_EQ(find_unit_path(20 * 20, 132 * 20), 1);
    const std::vector<Cell> old_path = path_of(*current_unit);
    current_unit->path_index = 1;

    // Row 160: every candidate up to 10 cells away is outside the grid.
    EXPECT_EQ(find_unit_path(20 * 20 + 10, 160 * 20), 2);
    EXPECT_EQ(current_unit->waypoint_x, current_unit->x);
    EXPECT_EQ(current_unit->waypoint_y, current_unit->y);
    EXPECT_EQ(current_unit->path_index, 1);
    EXPECT_EQ(path_of(*current_unit), old_path);
}

TEST_F(UnitPath, WalledInTargetGivesNoPathWithAnEmptyPath) {
    room(10, 10, 3, 3);
    wall({11, 10});
    wall({11, 11});
    wall({11, 12});
    stand_at({10, 11});
    current_unit->path_index = 4;

    EXPECT_EQ(find_unit_path(12 * 20, 11 * 20), 2);
    EXPECT_EQ(current_unit->path_length, 0);
    EXPECT_EQ(current_unit->path_index, 0);
}

TEST_F(UnitPath, SearchAfterTheIdWrapIgnoresTheMarksOfTheFirstSearches) {
    // The first search of a game used id 15 with occupied stamp 13; its marks are still in the tables.
    astar_occupied_mark[11][10] = 13;
    astar_list_marker[11][10] = 15;
    astar_search_id = 1000001;
    stand_at({10, 10});

    EXPECT_EQ(find_unit_path(12 * 20, 10 * 20), 1);
    EXPECT_EQ(astar_search_id, 15);
    EXPECT_EQ(astar_occupied_id, 13);
    EXPECT_EQ(path_of(*current_unit), (std::vector<Cell>{{10, 10}, {11, 10}, {12, 10}}));
}

TEST_F(UnitPath, PathOverTheBufferGrowsTheBufferAndKeepsEveryStep) {
    stand_at({0, 0});
    ASSERT_EQ(find_unit_path(10, 140 * 20 + 10), 1);
    ASSERT_EQ(current_unit->path_length, 140);
    const std::vector<Cell> points = path_of(*current_unit);
    for (int i = 0; i <= 140; ++i) EXPECT_EQ(points[static_cast<size_t>(i)], Cell(0, i)) << "point " << i;
}

// The taken test: walls, cells outside the usable grid, and other units that stand or block.
TEST_F(UnitPath, CellTakenForTheCurrentUnit) {
    wall({7, 7});
    stand_at({2, 2});
    const auto moving = place({{3, 3}, 1});
    place({{4, 4}, 0});
    place({{5, 5}, 2});
    place({{6, 6}, 3});
    const auto moving_blocker = place({{8, 8}, 1});
    current_unit->blocker = moving_blocker;

    struct TakenCase {
        Cell cell;
        int taken;
    };
    const TakenCase cases[] = {
        {{1, 1}, 0},  {{2, 2}, 0},    {{3, 3}, 0},   {{4, 4}, 1},    {{5, 5}, 1},  {{6, 6}, 1},
        {{7, 7}, 1},  {{8, 8}, 1},    {{54, 140}, 0}, {{55, 0}, 1},  {{0, 141}, 1}, {{-1, 0}, 1},
        {{0, -1}, 1}, {{20, 142}, 1},
    };
    for (const TakenCase& c : cases)
        EXPECT_EQ(cell_blocked_for_unit(c.cell.first, c.cell.second), c.taken)
            << c.cell.first << "," << c.cell.second;
    (void)moving;
}

TEST_F(UnitPath, FreeTargetCellTriesUpDownLeftRightByDistance) {
    struct FreeCase {
        std::vector<Cell> walls;
        Cell target;
        int result;
        Cell found;  // free_cell_x, free_cell_y afterwards
    };
    const std::vector<FreeCase> cases = {
        {{}, {9, 9}, 0, {0, 0}},
        {{{9, 9}}, {9, 9}, 1, {9, 8}},
        {{{9, 9}, {9, 8}}, {9, 9}, 1, {9, 10}},
        {{{9, 9}, {9, 8}, {9, 10}}, {9, 9}, 1, {8, 9}},
        {{{9, 9}, {9, 8}, {9, 10}, {8, 9}}, {9, 9}, 1, {10, 9}},
        {{{9, 9}, {9, 8}, {9, 10}, {8, 9}, {10, 9}}, {9, 9}, 1, {9, 7}},
        // Outside the grid: the last candidate examined is left in the cell, even when it was skipped.
        {{}, {20, 160}, -1, {30, 160}},
    };
    for (const FreeCase& c : cases) {
        SetUp();
        for (const Cell& w : c.walls) wall(w);
        EXPECT_EQ(find_free_target_cell(c.target.first, c.target.second), c.result);
        EXPECT_EQ(Cell(free_cell_x, free_cell_y), c.found);
    }
}

TEST_F(UnitPath, NeighbourMarksSkipTheUnitItselfAndTheGridEdge) {
    stand_at({0, 0});
    place({{1, 0}, 1});
    place({{1, 1}, 3});
    place({{2, 0}, 0});  // two cells away
    astar_occupied_id = 77;

    mark_units_near_blocked();
    EXPECT_EQ(astar_occupied_mark[1][0], 77);
    EXPECT_EQ(astar_occupied_mark[1][1], 77);
    EXPECT_EQ(astar_occupied_mark[0][0], 0);
    EXPECT_EQ(astar_occupied_mark[0][1], 0);
    EXPECT_EQ(astar_occupied_mark[2][0], 0);
}

// Walls between start and target: "no path" at once, with the ids and the unit's path fields as
// the search leaves them, and without opening a cell; opening the wall (and saying so) finds the way.
TEST_F(UnitPath, WallsBetweenStartAndTargetAnswerNoPathAtOnce) {
    for (int x = 0; x < grid_rows; ++x) wall({x, 20});
    stand_at({10, 10});
    current_unit->path_index = 3;
    current_unit->path_length = 3;

    EXPECT_EQ(find_unit_path(10 * 20, 30 * 20), 2);
    EXPECT_EQ(astar_search_id, 15);
    EXPECT_EQ(astar_occupied_id, 13);
    EXPECT_EQ(current_unit->path_length, 0);
    EXPECT_EQ(current_unit->path_index, 0);
    EXPECT_NE(astar_list_marker[10][10], 15) << "the start was opened";

    walk_grid[30][20] = 0;
    walk_grid_changed();
    ASSERT_EQ(find_unit_path(10 * 20, 30 * 20), 1);
    const std::vector<Cell> path = path_of(*current_unit);
    EXPECT_EQ(path.back(), Cell(10, 30));
    EXPECT_NE(std::find(path.begin(), path.end(), Cell(30, 20)), path.end()) << "not through the gap";
}

// A unit standing on a wall cell leaves it only by the steps its walls allow: a diagonal past a
// wall's corner does not count.
TEST_F(UnitPath, UnitOnAWallReachesOnlyWhatItsOwnStepsReach) {
    struct WallStartCase {
        const char* name;
        std::vector<Cell> open;  // floor cells; all else is wall
        int result;
        bool opened_cells;  // false: answered at once
    };
    // The unit stands on the wall (10, 10); the target is (12, 12) in a room reached from (11, 11).
    const std::vector<Cell> floor = {{11, 11}, {12, 11}, {11, 12}, {12, 12}};
    std::vector<Cell> cut_corner = floor;
    std::vector<Cell> by_side = floor;
    by_side.push_back({10, 11});
    const std::vector<WallStartCase> cases = {
        {"diagonal past two wall cells", cut_corner, 2, false},
        {"a straight step first", by_side, 1, true},
    };
    for (const WallStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        room(0, 0, 0, 0);
        for (const Cell& f : c.open) walk_grid[f.first][f.second] = 0;
        walk_grid_changed();
        stand_at({10, 10});
        EXPECT_EQ(find_unit_path(12 * 20, 12 * 20), c.result);
        EXPECT_EQ(astar_list_marker[10][10] == astar_search_id, c.opened_cells);
    }
}

// Searches cost no allocation: not the search, not "no path", not the regions numbered again, not a
// kept search and its repeat (paths within the unit's 128 points).
TEST_F(UnitPath, SearchesAllocateNothing) {
    for (int y = 0; y < 30; ++y) wall({20, y});
    stand_at({10, 10});
    const long long before = test::allocations_so_far();
    EXPECT_EQ(find_unit_path(30 * 20, 10 * 20), 1);
    keep_unit_path_search(0);
    EXPECT_EQ(find_unit_path(10 * 20, 90 * 20), 1);
    keep_unit_path_search(1);
    EXPECT_EQ(repeat_unit_path_search(0, 30 * 20, 10 * 20), 1);
    for (int y = 0; y < grid_cols; ++y) wall({20, y});
    walk_grid_changed();
    EXPECT_EQ(find_unit_path(30 * 20, 10 * 20), 2);
    EXPECT_EQ(test::allocations_so_far() - before, 0);
}

// The repeat takes the kept path only for the same unit from the same cell over the same walls,
// right after the two searches; otherwise it searches again, as the game's third search would.
TEST_F(UnitPath, RepeatSearchesAgainWhenTheKeptSearchNoLongerHolds) {
    struct RepeatCase {
        const char* name;
        void (*change)();
        std::vector<Cell> path;
    };
    const std::vector<RepeatCase> cases = {
        {"nothing changed", [] {}, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
        {"the unit moved a cell",
         [] {
             current_unit->y += 20;
             unit_grid->set_cell(nullptr, 10, 10);
             unit_grid->set_cell(current_unit, 10, 11);
         },
         {{10, 11}, {11, 10}, {12, 10}, {13, 10}}},
        {"a wall on the kept path",
         [] {
             walk_grid[11][10] = 1;
             walk_grid_changed();
         },
         {{10, 10}, {10, 11}, {11, 11}, {12, 11}, {13, 10}}},
        {"another unit", [] { current_unit = std::make_shared<c_unit>(*current_unit); },
         {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
        // A unit waits on the kept path, and a search was made since: the kept search is not one of
        // the last two.
        {"a search made since",
         [] {
             place({{12, 10}, 3});
             find_unit_path(10 * 20, 12 * 20);
         },
         {{10, 10}, {11, 10}, {12, 11}, {13, 10}}},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        stand_at({10, 10});
        ASSERT_EQ(find_unit_path(13 * 20, 10 * 20), 1);
        keep_unit_path_search(0);
        ASSERT_EQ(find_unit_path(10 * 20, 13 * 20), 1);
        keep_unit_path_search(1);
        c.change();
        const int ids_before = astar_search_id;
        EXPECT_EQ(repeat_unit_path_search(0, 13 * 20, 10 * 20), 1);
        EXPECT_EQ(path_of(*current_unit), c.path);
        EXPECT_EQ(current_unit->path_index, 0);
        EXPECT_EQ(astar_search_id, ids_before + 5);
    }
}

}  // namespace test_unit_path
}  // namespace zv
