// The areas' static make-up: terrain boxes, slope strips, scenery props and actor spawns, compiled
// in as flat tables of 32-bit integers. Records lie back to back from element 0 with no header or
// terminator; the area scripts hand a table and the start of its last record to a builder.
//
//   box    x, y, w, h, kind             one c_colbox
//   slope  n, x, y, w, h, kind          n c_colbox steps
//   prop   x, y, kind                   one c_dun
//   spawn  x, y, kind, state, timer     one c_med
//   unit   column, row, type, group     one c_unit, at the centre of its 20-pixel cell
//
// Area 6 also has its walk map: 55 columns of 141 cells (1 blocked, 0 free), column after column.
//
// The tables are written by tools/level_tables from the readable layouts under
// tools/level_tables/layouts/; edit a layout and regenerate rather than editing the tables.
#pragma once

#include <array>

namespace zv {

inline constexpr int k_box_record_size = 5;
inline constexpr int k_slope_record_size = 6;
inline constexpr int k_prop_record_size = 3;
inline constexpr int k_spawn_record_size = 5;
inline constexpr int k_unit_record_size = 4;
inline constexpr int k_grid_map_cells = 55 * 141;

// The index of the first element of a table's last record: what the scripts hand the builders.
// An empty table gives a negative start, which builds nothing.
template <typename Table>
constexpr int last_record_start(const Table& table, int record_size) {
    return static_cast<int>(table.size()) - record_size;
}

// ---- Area 1 (level_tables_area1.cpp) ----
extern const std::array<int, 34 * k_box_record_size> area1_box_table;
extern const std::array<int, 3 * k_slope_record_size> area1_slope_up_table;
extern const std::array<int, 489 * k_prop_record_size> area1_prop_table;
extern const std::array<int, 85 * k_spawn_record_size> area1_spawn_table;

// ---- Area 2 (level_tables_area2.cpp) ----
extern const std::array<int, 56 * k_box_record_size> area2_box_table;
extern const std::array<int, 5562 * k_prop_record_size> area2_prop_table;
extern const std::array<int, 34 * k_spawn_record_size> area2_spawn_table;

// ---- Area 3 (level_tables_area3.cpp) ----
extern const std::array<int, 16 * k_box_record_size> area3_box_table;
extern const std::array<int, 2 * k_slope_record_size> area3_slope_up_table;
extern const std::array<int, 1005 * k_prop_record_size> area3_prop_table;
extern const std::array<int, 38 * k_spawn_record_size> area3_spawn_table;

// ---- Area 4 (level_tables_area4.cpp); last starts 385, 1416 and 355 ----
extern const std::array<int, 78 * k_box_record_size> area4_box_table;
extern const std::array<int, 473 * k_prop_record_size> area4_prop_table;
extern const std::array<int, 72 * k_spawn_record_size> area4_spawn_table;

// ---- Area 5 (level_tables_area5.cpp); the first three at level frame 3, the rest by section ----
extern const std::array<int, 16 * k_box_record_size> area5_box_table;
extern const std::array<int, 800 * k_prop_record_size> area5_prop_table;
extern const std::array<int, 141 * k_spawn_record_size> area5_spawn_table;
extern const std::array<int, 10 * k_box_record_size> area5_box_table_2;
extern const std::array<int, 18 * k_slope_record_size> area5_slope_up_table;
extern const std::array<int, 19 * k_slope_record_size> area5_slope_down_table;
extern const std::array<int, 11 * k_box_record_size> area5_box_table_3;
extern const std::array<int, 20 * k_slope_record_size> area5_slope_up_table_2;
extern const std::array<int, 2 * k_slope_record_size> area5_slope_down_table_2;
extern const std::array<int, 22 * k_slope_record_size> area5_slope_up_table_3;
extern const std::array<int, 16 * k_slope_record_size> area5_slope_down_table_3;
extern const std::array<int, 10 * k_box_record_size> area5_box_table_4;
extern const std::array<int, 5 * k_slope_record_size> area5_slope_up_table_4;
extern const std::array<int, 21 * k_box_record_size> area5_box_table_5;
extern const std::array<int, 15 * k_slope_record_size> area5_slope_up_table_5;
extern const std::array<int, 15 * k_slope_record_size> area5_slope_down_table_4;

// ---- Area 6 (level_tables_area6.cpp); the top-down area. The first nine at level frame 3 (the
// two slope records are built by the script), then two sections as the view moves east ----
extern const std::array<int, 75 * k_box_record_size> area6_box_table;
extern const std::array<int, 1 * k_slope_record_size> area6_slope_record_1;  // a rising run
extern const std::array<int, 1 * k_slope_record_size> area6_slope_record_2;  // a falling run
extern const std::array<int, 4197 * k_prop_record_size> area6_prop_table;
extern const std::array<int, k_grid_map_cells> area6_grid_map;
extern const std::array<int, 62 * k_spawn_record_size> area6_spawn_table;
extern const std::array<int, 47 * k_unit_record_size> area6_unit_table;
extern const std::array<int, 21 * k_unit_record_size> area6_unit_table_2p;
extern const std::array<int, 11 * k_unit_record_size> area6_unit_table_hard;
extern const std::array<int, 69 * k_box_record_size> area6_box_table_2;
extern const std::array<int, 2 * k_slope_record_size> area6_slope_up_table;
extern const std::array<int, 20 * k_box_record_size> area6_box_table_3;
extern const std::array<int, 2 * k_slope_record_size> area6_slope_up_table_2;
extern const std::array<int, 2 * k_slope_record_size> area6_slope_down_table;

// ---- Area 7 (level_tables_area7.cpp). The first three at level frame 3, then the sections as the
// view moves east and down the tower; the lone slope record is built by the script as a rising run ----
extern const std::array<int, 32 * k_box_record_size> area7_box_table;
extern const std::array<int, 2146 * k_prop_record_size> area7_prop_table;
extern const std::array<int, 249 * k_spawn_record_size> area7_spawn_table;
extern const std::array<int, 29 * k_box_record_size> area7_box_table_2;
extern const std::array<int, 3 * k_slope_record_size> area7_slope_up_table;
extern const std::array<int, 15 * k_box_record_size> area7_box_table_3;
extern const std::array<int, 1 * k_slope_record_size> area7_slope_record;
extern const std::array<int, 2 * k_slope_record_size> area7_slope_down_table;
extern const std::array<int, 20 * k_box_record_size> area7_box_table_4;
extern const std::array<int, 2 * k_slope_record_size> area7_slope_up_table_2;
extern const std::array<int, 2 * k_slope_record_size> area7_slope_down_table_2;
extern const std::array<int, 35 * k_box_record_size> area7_box_table_5;
extern const std::array<int, 2 * k_slope_record_size> area7_slope_down_table_3;

}  // namespace zv
