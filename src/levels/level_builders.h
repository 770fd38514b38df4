// The builders that turn a level table into world objects: boxes and slope steps into
// `colbox_list`, props into `prop_list` and spawn records into actors. Each takes the start of the
// table's last record (see last_record_start) and builds the records from element 0 up to and
// including it, in table order; a negative start builds nothing.
#pragma once

#include <span>

#include "data/level_tables.h"

namespace zv {

// One box per box record; leaves `current_colbox` on the last box made.
void build_collision_boxes(std::span<const int> table, int last_start);
// n boxes per slope record, one pixel higher (rising) or lower (falling) per step of w pixels;
// in area 6 one pixel apart in x and two in y.
void build_rising_slope(std::span<const int> table, int last_start);
void build_falling_slope(std::span<const int> table, int last_start);

// Areas 1 to 5: the props of the table in the area's passes of kinds (the list order is the
// drawing order); kinds in no pass are never built. Does nothing in areas 6 and 7.
void build_level_props(std::span<const int> table, int last_start);

// Area 6 only (elsewhere nothing): the 4,197 prop records of the table in table order, all of them at
// `area6_checkpoint` 0, those with x > 580 at 1, none at 2 or more.
void build_area6_props(std::span<const int> table);

// Area 7 only (elsewhere nothing): the 2,146 prop records of the table in five passes of kinds (the list
// order is the drawing order). build_area7_props builds the part the area starts in: x < 5400 at
// `area7_checkpoint` 0, x > 7500 at 1, nothing at any other value; build_area7_tower_props builds
// x >= 5400 whatever the checkpoint.
void build_area7_props(std::span<const int> table);
void build_area7_tower_props(std::span<const int> table);

// One actor per spawn record through the actor spawner, on every machine; leaves `current_actor`
// on the last one.
void spawn_level_actors(int last_start, std::span<const int> table);

// Area 6's grid units: one per unit record (column, row, side, wake group), standing at the centre of
// its cell, appended to `unit_list` and left in `current_unit`. By `area6_checkpoint`: every record
// at 0, only those with column > 37 at 1, none at 2 or more. The unit pass places them in unit_grid.
void spawn_area6_units(std::span<const int> table, int last_start);

// Copies the area-6 map into walk_grid (column c, row r from entry c * 141 + r), leaving its spare
// column and row untouched, and tells the path search that the walls changed.
void load_area6_grid();

// A wall table of an area's section and the builder that lays it; a section's rows list up to three.
struct SectionTable {
    void (*build)(std::span<const int> table, int last_start);
    std::span<const int> table;
    int record_size;
};
constexpr SectionTable boxes(std::span<const int> table) { return {build_collision_boxes, table, k_box_record_size}; }
constexpr SectionTable rising(std::span<const int> table) { return {build_rising_slope, table, k_slope_record_size}; }
constexpr SectionTable falling(std::span<const int> table) { return {build_falling_slope, table, k_slope_record_size}; }
constexpr SectionTable k_no_table = {nullptr, {}, 1};

// Builds every table of `tables` in order, skipping k_no_table.
inline void build_section_tables(std::span<const SectionTable> tables) {
    for (const SectionTable& t : tables)
        if (t.build != nullptr) t.build(t.table, last_record_start(t.table, t.record_size));
}

// The window and expiry test of `current_colbox`, run by the box pass.
void update_collision_box_window();

}  // namespace zv
