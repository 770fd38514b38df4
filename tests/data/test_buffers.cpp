// The run-time buffers and small tables: sizes fixed by the art and the area-6 grid, zero
// contents, the bindable keys, and the pixel buffers' agreement with the catalogue's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/asset_catalogue.h"
#include "data/globals.h"
#include "platform/data_buffer.h"
#include "platform/files.h"
#include "platform/graphics.h"

namespace zv {
namespace test_buffers {

class Buffers : public ::testing::Test {
protected:
    void SetUp() override { init_globals(); }
};

bool all_zero(const Array<int>& values) {
    return std::all_of(values.begin(), values.end(), [](int v) { return v == 0; });
}

struct Buffer {
    const char* name;
    const Array<int>* array;
    size_t elements;
};

TEST_F(Buffers, PixelCaptureAndOpenListSizesAndZeroes) {
    const Buffer table[] = {
        {"player_atlas_v1_pixels", &player_atlas_v1_pixels, 178434},
        {"player_atlas_v1_pixels_p1", &player_atlas_v1_pixels_p1, 178434},
        {"player_atlas_v1_pixels_p2", &player_atlas_v1_pixels_p2, 178434},
        {"player_atlas_v2_pixels", &player_atlas_v2_pixels, 178434},
        {"player_atlas_v2_pixels_p1", &player_atlas_v2_pixels_p1, 178434},
        {"player_atlas_v2_pixels_p2", &player_atlas_v2_pixels_p2, 178434},
        {"player_atlas_v3_pixels", &player_atlas_v3_pixels, 178434},
        {"player_atlas_v3_pixels_p1", &player_atlas_v3_pixels_p1, 178434},
        {"player_atlas_v3_pixels_p2", &player_atlas_v3_pixels_p2, 178434},
        {"player_up_atlas_v1_pixels", &player_up_atlas_v1_pixels, 112320},
        {"player_up_atlas_v1_pixels_p1", &player_up_atlas_v1_pixels_p1, 112320},
        {"player_up_atlas_v1_pixels_p2", &player_up_atlas_v1_pixels_p2, 112320},
        {"player_up_atlas_v2_pixels", &player_up_atlas_v2_pixels, 112320},
        {"player_up_atlas_v2_pixels_p1", &player_up_atlas_v2_pixels_p1, 112320},
        {"player_up_atlas_v2_pixels_p2", &player_up_atlas_v2_pixels_p2, 112320},
        {"player_up_atlas_v3_pixels", &player_up_atlas_v3_pixels, 112320},
        {"player_up_atlas_v3_pixels_p1", &player_up_atlas_v3_pixels_p1, 112320},
        {"player_up_atlas_v3_pixels_p2", &player_up_atlas_v3_pixels_p2, 112320},
        {"life_pixels", &life_pixels, 4368},
        {"life_pixels_p1", &life_pixels_p1, 4368},
        {"life_pixels_p2", &life_pixels_p2, 4368},
        {"screen_capture_pixels", &screen_capture_pixels, 68800},
        {"astar_open_heap", &astar_open_heap, 7757},
        {"astar_open_x", &astar_open_x, 7757},
        {"astar_open_y", &astar_open_y, 7757},
        {"astar_open_f", &astar_open_f, 7757},
        {"astar_open_h", &astar_open_h, 7757},
    };
    for (const Buffer& b : table) {
        EXPECT_EQ(b.array->size(), b.elements) << b.name;
        EXPECT_TRUE(all_zero(*b.array)) << b.name;
    }
}

// A loaded picture replaces the source buffer and is then copied element by element into both
// working copies, so each copy must hold exactly as many pixels as the catalogue's picture
// rectangle; a buffer that drifted from the art would be left half filled or overrun.
TEST_F(Buffers, PixelBuffersHoldExactlyTheCatalogueRectangles) {
    struct Sheet {
        const char* row;
        const Array<int>* source;
        const Array<int>* p1;
        const Array<int>* p2;
    };
    const Sheet sheets[] = {
        {"player_atlas_v1_pixels", &player_atlas_v1_pixels, &player_atlas_v1_pixels_p1, &player_atlas_v1_pixels_p2},
        {"player_atlas_v2_pixels", &player_atlas_v2_pixels, &player_atlas_v2_pixels_p1, &player_atlas_v2_pixels_p2},
        {"player_atlas_v3_pixels", &player_atlas_v3_pixels, &player_atlas_v3_pixels_p1, &player_atlas_v3_pixels_p2},
        {"player_up_atlas_v1_pixels", &player_up_atlas_v1_pixels, &player_up_atlas_v1_pixels_p1, &player_up_atlas_v1_pixels_p2},
        {"player_up_atlas_v2_pixels", &player_up_atlas_v2_pixels, &player_up_atlas_v2_pixels_p1, &player_up_atlas_v2_pixels_p2},
        {"player_up_atlas_v3_pixels", &player_up_atlas_v3_pixels, &player_up_atlas_v3_pixels_p1, &player_up_atlas_v3_pixels_p2},
        {"life_pixels", &life_pixels, &life_pixels_p1, &life_pixels_p2},
    };
    int pixel_rows = 0;
    for (const AssetRow& row : asset_rows) pixel_rows += row.op == AssetOp::pixels ? 1 : 0;
    EXPECT_EQ(pixel_rows, 7) << "every pixel row of the catalogue has its three buffers here";
    for (const Sheet& s : sheets) {
        const AssetRow* row = find_row(s.row);
        ASSERT_NE(row, nullptr) << s.row;
        ASSERT_EQ(row->op, AssetOp::pixels) << s.row;
        const size_t pixels = static_cast<size_t>(row->w) * static_cast<size_t>(row->h);
        EXPECT_EQ(s.source->size(), pixels) << s.row;
        EXPECT_EQ(s.p1->size(), pixels) << s.row;
        EXPECT_EQ(s.p2->size(), pixels) << s.row;
    }
}

// The grid tables are indexed [x cell][y cell] with one spare cell each way: the point
// (1099, 2819) lies in the last cell inside the grid, (54, 140), and the tables still have (55, 141).
TEST_F(Buffers, GridTablesHaveASpareCellEachWay) {
    const Array<Array<int>>* tables[] = {&walk_grid,           &astar_list_marker, &astar_g_cost,
                                         &astar_occupied_mark, &astar_parent_x,    &astar_parent_y};
    for (const Array<Array<int>>* table : tables) {
        ASSERT_EQ(table->size(), 56u);
        for (const Array<int>& column : *table) {
            ASSERT_EQ(column.size(), 142u);
            EXPECT_TRUE(all_zero(column));
        }
    }
    const int cell_x = 1099 / grid_cell_size;
    const int cell_y = 2819 / grid_cell_size;
    EXPECT_EQ(cell_x, 54);
    EXPECT_EQ(cell_y, 140);
    EXPECT_EQ(cell_x, grid_rows - 1);
    EXPECT_EQ(cell_y, grid_cols - 1);
    EXPECT_NO_THROW(walk_grid.at(cell_x + 1).at(cell_y + 1));
    // The open-list arrays: item numbers run from 1 to rows * cols, and element 0 is never used.
    EXPECT_EQ(astar_open_heap.size(), static_cast<size_t>(grid_rows * grid_cols + 2));

    // Every column is an array of its own: a write into one cell reaches no other table or column.
    walk_grid[3][5] = 1;
    EXPECT_EQ(walk_grid[4][5], 0);
    EXPECT_EQ(astar_list_marker[3][5], 0);
}

TEST_F(Buffers, BindableKeyCodes) {
    ASSERT_EQ(bindable_key_codes.size(), 71u);
    EXPECT_EQ(bindable_key_codes.front(), 8);   // Backspace
    EXPECT_EQ(bindable_key_codes.back(), 191);  // the slash key
    EXPECT_EQ(std::set<int>(bindable_key_codes.begin(), bindable_key_codes.end()).size(), 71u)
        << "a key listed twice";

    // The letters follow the keyboard rows, each row in one run.
    auto run_of = [](const std::vector<int>& keys) {
        auto it = std::search(bindable_key_codes.begin(), bindable_key_codes.end(), keys.begin(), keys.end());
        return it != bindable_key_codes.end();
    };
    EXPECT_TRUE(run_of({'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 219, 221}));
    EXPECT_TRUE(run_of({'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', 186, 222}));
    EXPECT_TRUE(run_of({'Z', 'X', 'C', 'V', 'B', 'N', 'M', 188, 190, 191}));
    EXPECT_TRUE(run_of({192, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 189, 187}));
    // Every default binding of both players can be bound again on the controls page.
    for (int key : {39, 37, 40, 38, 83, 68, 70, 13, 87, 102, 100, 101, 104, 74, 75, 76, 103, 96}) {
        EXPECT_NE(std::find(bindable_key_codes.begin(), bindable_key_codes.end(), key), bindable_key_codes.end())
            << "key " << key;
    }

    // Keys that cannot be bound: Escape, F1 to F12, Insert, Delete, Home, End, Page Up, Page
    // Down and backslash.
    std::vector<int> refused = {27, 45, 46, 36, 35, 33, 34, 220};
    for (int f = 112; f <= 123; ++f) refused.push_back(f);
    for (int key : refused) {
        EXPECT_EQ(std::find(bindable_key_codes.begin(), bindable_key_codes.end(), key), bindable_key_codes.end())
            << "key " << key;
    }
}

// The two framework objects init_globals makes: the stream scratch buffer the 4-byte reads and
// writes pass through, and a graphics context with the identity matrix.
TEST_F(Buffers, ScratchBufferAndGraphicsContext) {
    ASSERT_NE(fw_stream_scratch, nullptr);
    EXPECT_EQ(fw_stream_scratch->length(), 4096);
    ASSERT_NE(fw_graphics_context, nullptr);
    EXPECT_EQ(fw_graphics_context->ix, 1.0f);
    EXPECT_EQ(fw_graphics_context->jy, 1.0f);
    EXPECT_EQ(fw_graphics_context->tx, 0.0f);
    EXPECT_FALSE(fw_graphics_context->matrix_dirty);
}

}  // namespace test_buffers
}  // namespace zv
