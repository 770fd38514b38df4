// The area-6 occupancy matrix and the unit record: sizing the grid, where a cell lives in the
// flat array, and the unit's own path buffer.
#include <gtest/gtest.h>

#include <memory>

#include "actors/unit_grid.h"
#include "data/buffers.h"
#include "data/globals.h"

namespace zv {
namespace test_unit_grid {

class UnitGrid : public ::testing::Test {
protected:
    void SetUp() override { init_globals(); }
};

int occupied_cells(const c_TwoDimensionalMatrix& grid) {
    int n = 0;
    for (const auto& cell : grid.cells) n += cell != nullptr ? 1 : 0;
    return n;
}

TEST_F(UnitGrid, StartUpSizeGivesEveryCellOfTheArea6GridEmpty) {
    // The create operation sizes the grid with one spare cell each way.
    init_unit_grid(grid_rows + 1, grid_cols + 1);

    EXPECT_EQ(unit_grid->width, 56);
    EXPECT_EQ(unit_grid->height, 142);
    ASSERT_EQ(unit_grid->cells.size(), 7952u);
    EXPECT_EQ(occupied_cells(*unit_grid), 0);
}

TEST_F(UnitGrid, ResizingGivesAFreshArrayWithoutTheUnitsOfTheOldOne) {
    init_unit_grid(56, 142);
    unit_grid->set_cell(std::make_shared<c_unit>(), 10, 20);
    unit_grid->set_cell(std::make_shared<c_unit>(), 55, 141);

    init_unit_grid(56, 142);
    EXPECT_EQ(occupied_cells(*unit_grid), 0);

    init_unit_grid(4, 3);
    EXPECT_EQ(unit_grid->width, 4);
    EXPECT_EQ(unit_grid->height, 3);
    EXPECT_EQ(unit_grid->cells.size(), 12u);
    EXPECT_EQ(occupied_cells(*unit_grid), 0);
}

TEST_F(UnitGrid, ZeroSizeLeavesNoCells) {
    init_unit_grid(0, 0);
    EXPECT_EQ(unit_grid->width, 0);
    EXPECT_EQ(unit_grid->height, 0);
    EXPECT_TRUE(unit_grid->cells.empty());
}

// Cell (cx, cy) is element cx + cy * width. The grids are not square, so a matrix that steps by
// the height, or takes y as the column, puts units into the wrong cells.
struct CellCase {
    int width, height, cx, cy, index;
};

TEST_F(UnitGrid, CellsAreStoredRowByRowAcrossTheWidth) {
    const CellCase cases[] = {
        {56, 142, 0, 0, 0},        {56, 142, 55, 0, 55},      {56, 142, 0, 1, 56},
        {56, 142, 13, 7, 405},     {56, 142, 55, 141, 7951},  {3, 2, 1, 0, 1},
        {3, 2, 0, 1, 3},           {3, 2, 2, 1, 5},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " cell (" << c.cx << ", " << c.cy << ")");
        init_unit_grid(c.width, c.height);
        auto unit = std::make_shared<c_unit>();

        unit_grid->set_cell(unit, c.cx, c.cy);

        EXPECT_EQ(unit_grid->cells[c.index], unit);
        EXPECT_EQ(unit_grid->get_cell(c.cx, c.cy), unit);
        EXPECT_EQ(occupied_cells(*unit_grid), 1);
    }
}

TEST_F(UnitGrid, StoringNullEmptiesACellAndLeavesItsNeighbours) {
    init_unit_grid(56, 142);
    auto a = std::make_shared<c_unit>();
    auto b = std::make_shared<c_unit>();
    unit_grid->set_cell(a, 20, 30);
    unit_grid->set_cell(b, 21, 30);

    unit_grid->set_cell(nullptr, 20, 30);

    EXPECT_EQ(unit_grid->get_cell(20, 30), nullptr);
    EXPECT_EQ(unit_grid->get_cell(21, 30), b);
}

TEST_F(UnitGrid, AUnitCanHoldTwoCellsAtOnce) {
    // A walking unit stands in its own cell and reserves the one it walks to.
    init_unit_grid(56, 142);
    auto unit = std::make_shared<c_unit>();
    unit_grid->set_cell(unit, 5, 5);
    unit_grid->set_cell(unit, 6, 6);

    EXPECT_EQ(unit_grid->get_cell(5, 5), unit);
    EXPECT_EQ(unit_grid->get_cell(6, 6), unit);
    EXPECT_EQ(occupied_cells(*unit_grid), 2);
}

TEST(UnitRecord, EachUnitOwnsAZeroed512BytePathBuffer) {
    c_unit first;
    c_unit second;

    ASSERT_NE(first.path, nullptr);
    ASSERT_NE(second.path, nullptr);
    EXPECT_NE(first.path, second.path);
    ASSERT_EQ(first.path->length(), 512);  // 128 points of two 16-bit values
    for (int i = 0; i < first.path->length(); ++i) ASSERT_EQ(first.path->peek_byte(i), 0) << "byte " << i;

    // Writing one unit's path leaves the other's alone.
    first.path->poke_short(0, 12);
    EXPECT_EQ(second.path->peek_short(0), 0);
}

}  // namespace test_unit_grid
}  // namespace zv
