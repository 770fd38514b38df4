// Area 6's builders read from its real tables: the props by checkpoint, the grid units by table and
// checkpoint, and the copy of the walkability map into walk_grid.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "actors/actor_test_support.h"
#include "actors/unit_grid.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/level_tables.h"
#include "data/progress.h"
#include "levels/level_builders.h"
#include "levels/prop.h"

namespace zv::test {
namespace test_area6_builders {

// Fixture that, after ActorWorld's own setup, puts the game in area 6 at checkpoint 0. The
// table-driven tests call SetUp again for each case, so every case starts from these two values.
class Area6Builders : public ActorWorld {
protected:
    void SetUp() override {
        ActorWorld::SetUp();
        current_area = 6;
        area6_checkpoint = 0;
    }
    // Copies the built props out of prop_list, in its iteration order, so a test can index them by
    // position and compare them with the table's records.
    static std::vector<std::shared_ptr<c_dun>> props() {
        std::vector<std::shared_ptr<c_dun>> all;
        for (const auto& p : *prop_list) all.push_back(p);
        return all;
    }
    static std::vector<std::shared_ptr<c_unit>> units() {
        std::vector<std::shared_ptr<c_unit>> all;
        for (const auto& u : *unit_list) all.push_back(u);
        return all;
    }
};

// The records of a prop table kept at a checkpoint, in table order.
std::vector<std::array<int, 3>> records_kept(std::span<const int> table, int checkpoint) {
    // Rebuilds what the builder should keep. Checkpoint 2 or higher keeps nothing. Checkpoint 1
    // drops every record whose x is 580 or less. The bound at + 2 < size stops before a trailing
    // record that lacks all three ints.
    std::vector<std::array<int, 3>> kept;
    if (checkpoint >= 2) return kept;
    for (size_t at = 0; at + 2 < table.size(); at += k_prop_record_size) {
        if (checkpoint == 1 && table[at] <= 580) continue;
        kept.push_back({table[at], table[at + 1], table[at + 2]});
    }
    return kept;
}

// ---- Props ---------------------------------------------------------------------------------------------

TEST_F(Area6Builders, PropsFromTheFullTableByCheckpoint) {
    // Expected prop counts for the real table: all 4197 records at checkpoint 0, the 1721 with x
    // above 580 at checkpoint 1, and none at 2 or 3.
    const struct Case {
        int checkpoint;
        size_t count;
    } cases[] = {{0, 4197}, {1, 1721}, {2, 0}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoint);
        SetUp();
        area6_checkpoint = c.checkpoint;
        build_area6_props(area6_prop_table);
        const auto built = props();
        const auto expected = records_kept(area6_prop_table, c.checkpoint);
        ASSERT_EQ(built.size(), c.count);
        ASSERT_EQ(expected.size(), c.count);
        for (size_t i = 0; i < built.size(); ++i) {
            SCOPED_TRACE(i);
            // A prop's x comes from the record's first int. Both y and base_y come from the
            // second, and kind comes from the third.
            EXPECT_EQ(built[i]->x, static_cast<float>(expected[i][0]));
            EXPECT_EQ(built[i]->y, static_cast<float>(expected[i][1]));
            EXPECT_EQ(built[i]->base_y, static_cast<float>(expected[i][1]));
            EXPECT_EQ(built[i]->kind, expected[i][2]);
        }
        if (c.count > 0) {
            // After a build, current_prop is left on the last prop made.
            EXPECT_EQ(current_prop, built.back());
        }
    }
}

// Records of kinds 52 and 61 are built like any other kind. The first and last props match the
// first and last records of the real table.
TEST_F(Area6Builders, PropsKeepTheNeverDrawnKindsAndTheTableEnds) {
    build_area6_props(area6_prop_table);
    const auto built = props();
    int kind52 = 0, kind61 = 0;
    for (const auto& p : built) {
        kind52 += p->kind == 52;
        kind61 += p->kind == 61;
    }
    EXPECT_EQ(kind52, 470);
    EXPECT_EQ(kind61, 31);
    ASSERT_EQ(built.size(), 4197u);
    EXPECT_EQ(built.front()->x, 18.0f);
    EXPECT_EQ(built.front()->y, 2983.0f);
    EXPECT_EQ(built.front()->kind, 2);
    EXPECT_EQ(built.back()->x, 45.0f);
    EXPECT_EQ(built.back()->y, 1436.0f);
    EXPECT_EQ(built.back()->kind, 30);
}

// All filler records sit at x 0, so the checkpoint-1 cut drops them. The first record, at exactly
// 580, is dropped because the test is <= 580. Only the last record, at 581, survives.
TEST_F(Area6Builders, FirstCheckpointDropsX580AndKeeps581) {
    // A full-size table of filler at x 0 with the two edge records at its start and end.
    std::vector<int> table(4197 * k_prop_record_size, 0);
    table[0] = 580, table[1] = 100, table[2] = 5;
    table[table.size() - 3] = 581, table[table.size() - 2] = 200, table[table.size() - 1] = 24;
    area6_checkpoint = 1;
    build_area6_props(table);
    const auto built = props();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]->x, 581.0f);
    EXPECT_EQ(built[0]->y, 200.0f);
    EXPECT_EQ(built[0]->kind, 24);
}

// Outside area 6 the builder makes nothing, even when given the real table.
TEST_F(Area6Builders, PropsOnlyInArea6) {
    for (int area : {1, 5, 7}) {
        SCOPED_TRACE(area);
        current_area = area;
        build_area6_props(area6_prop_table);
        EXPECT_TRUE(props().empty());
    }
}

// With 7 ints, reading stops after the two whole records, and the stray 99 is never read.
TEST_F(Area6Builders, AShortTableIsReadToItsEndOnly) {
    const std::vector<int> table = {10, 20, 2, 30, 40, 5, 99};  // two records and a stray int
    build_area6_props(table);
    const auto built = props();
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[1]->x, 30.0f);
    EXPECT_EQ(built[1]->kind, 5);
}

// ---- Units ---------------------------------------------------------------------------------------------

struct UnitTable {
    // Label used only in SCOPED_TRACE output.
    const char* name;
    std::span<const int> table;
};

const UnitTable k_unit_tables[] = {
    {"base", area6_unit_table}, {"two players", area6_unit_table_2p}, {"hard", area6_unit_table_hard}};

// Each case gives the unit count and how many units fall in wake groups 1 to 3. The start argument
// is the offset of the table's last record.
TEST_F(Area6Builders, UnitsByTableAndCheckpoint) {
    // Counts of units made, then of wake groups 1, 2, 3 among them.
    const struct Case {
        int table;
        int checkpoint;
        size_t count;
        std::array<int, 3> groups;
    } cases[] = {
        {0, 0, 47, {21, 18, 8}}, {1, 0, 21, {10, 7, 4}}, {2, 0, 11, {6, 3, 2}},
        {0, 1, 8, {0, 0, 8}},    {1, 1, 4, {0, 0, 4}},   {2, 1, 2, {0, 0, 2}},
        {0, 2, 0, {0, 0, 0}},    {1, 2, 0, {0, 0, 0}},   {2, 3, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const UnitTable& t = k_unit_tables[c.table];
        SCOPED_TRACE(t.name);
        SCOPED_TRACE(c.checkpoint);
        SetUp();
        area6_checkpoint = c.checkpoint;
        // Passes the table size minus one record, which is the index where the last record begins.
        spawn_area6_units(t.table, static_cast<int>(t.table.size()) - k_unit_record_size);
        const auto made = units();
        ASSERT_EQ(made.size(), c.count);
        std::array<int, 3> groups{};
        size_t i = 0;
        // Walks the table in order, pairing each kept record with the next unit made. Units must
        // therefore come out in table order. Checkpoint 1 skips columns 37 and below. A unit
        // stands at the centre of its 20-unit cell.
        for (size_t at = 0; at < t.table.size(); at += k_unit_record_size) {
            const int col = t.table[at];
            if (c.checkpoint >= 2 || (c.checkpoint == 1 && col <= 37)) continue;
            ASSERT_LT(i, made.size());
            const c_unit& u = *made[i++];
            EXPECT_EQ(u.x, static_cast<float>(col * 20 + 10));
            EXPECT_EQ(u.y, static_cast<float>(t.table[at + 1] * 20 + 10));
            EXPECT_EQ(u.side, t.table[at + 2]);
            EXPECT_EQ(u.wake, t.table[at + 3]);
            EXPECT_EQ(u.speed, 0.0f);
            ASSERT_GE(u.wake, 1);
            ASSERT_LE(u.wake, 3);
            ++groups[static_cast<size_t>(u.wake - 1)];
        }
        EXPECT_EQ(i, made.size());
        EXPECT_EQ(groups, c.groups);
        if (c.count > 0) {
            EXPECT_EQ(current_unit, made.back());
        }
    }
}

// A start of -1 makes no units. Units are placed by position only: after the spawn every unit_grid
// cell stays null.
TEST_F(Area6Builders, UnitsTakeNoGridCellAndANegativeStartMakesNone) {
    init_unit_grid(56, 142);
    spawn_area6_units(area6_unit_table_hard, -1);
    EXPECT_TRUE(units().empty());
    spawn_area6_units(area6_unit_table_hard, static_cast<int>(area6_unit_table_hard.size()) - k_unit_record_size);
    EXPECT_EQ(units().size(), 11u);
    // The first hard unit, (8, 129, 2, 1), stands at the centre of its cell.
    EXPECT_EQ(units().front()->x, 170.0f);
    EXPECT_EQ(units().front()->y, 2590.0f);
    for (const auto& cell : unit_grid->cells) EXPECT_EQ(cell, nullptr);
}

// ---- The grid ------------------------------------------------------------------------------------------

TEST_F(Area6Builders, GridCopyWritesTheMapAndLeavesTheSpareCells) {
    // Earlier values everywhere: 5 in the map's cells, 7 in the spare column and row.
    ASSERT_EQ(walk_grid.size(), 56u);
    // walk_grid is 56 by 142, and its last column (55) and last row (141) lie outside the map.
    // Filling map cells with 5 and spare cells with 7 shows exactly which cells the copy writes.
    for (size_t cx = 0; cx < walk_grid.size(); ++cx) {
        ASSERT_EQ(walk_grid[cx].size(), 142u);
        for (size_t cy = 0; cy < walk_grid[cx].size(); ++cy) walk_grid[cx][cy] = (cx == 55 || cy == 141) ? 7 : 5;
    }
    const int changes = walk_grid_changes;
    load_area6_grid();
    // Each load raises walk_grid_changes by exactly one.
    EXPECT_EQ(walk_grid_changes, changes + 1);
    int free_cells = 0;
    for (size_t cx = 0; cx < 56; ++cx)
        for (size_t cy = 0; cy < 142; ++cy) {
            if (cx == 55 || cy == 141) {
                EXPECT_EQ(walk_grid[cx][cy], 7) << cx << ", " << cy;
                continue;
            }
            // The map holds 141 ints per column, so cell (cx, cy) is area6_grid_map[cx * 141 +
            // cy].
            ASSERT_EQ(walk_grid[cx][cy], area6_grid_map[cx * 141 + cy]) << cx << ", " << cy;
            free_cells += walk_grid[cx][cy] == 0;
        }
    EXPECT_EQ(free_cells, 2433);
    // Column by column: row 6 is free from column 4 to 23, column 37 is a wall.
    EXPECT_EQ(walk_grid[3][6], 1);
    EXPECT_EQ(walk_grid[4][6], 0);
    EXPECT_EQ(walk_grid[23][6], 0);
    EXPECT_EQ(walk_grid[24][6], 1);
    for (size_t cy = 0; cy < 141; ++cy) EXPECT_EQ(walk_grid[37][cy], 1);
}

TEST_F(Area6Builders, GridCopyRestoresFreedAndBlockedCells) {
    load_area6_grid();
    // A crate's cell freed during play and a floor cell walled are both put back.
    const size_t crate_col = (437 - 13) / 20, crate_row = (1961 - 12) / 20;
    ASSERT_EQ(walk_grid[crate_col][crate_row], 1);
    walk_grid[crate_col][crate_row] = 0;
    walk_grid[4][6] = 1;
    // A second load writes the whole map again, so the freed crate cell and the walled floor cell
    // both get their map values back.
    load_area6_grid();
    EXPECT_EQ(walk_grid[crate_col][crate_row], 1);
    EXPECT_EQ(walk_grid[4][6], 0);
}

}  // namespace test_area6_builders
}  // namespace zv::test
