// The readable layout of an area and the C++ tables made from it.
//
// A layout is a text file, one item per line; '#' starts a comment. The first item names the area
// ("area 1"). A section line opens a table and says how many records it must end with:
//
//   boxes N [S]        <area>_box_table[_S]          BoxRecord   x y w h kind
//   slopes up N [S]    <area>_slope_up_table[_S]     SlopeRecord n x y w h kind
//   slopes down N [S]  <area>_slope_down_table[_S]
//   props N [S]        <area>_prop_table[_S]         PropRecord  x y kind
//   spawns N [S]       <area>_spawn_table[_S]        SpawnRecord x y kind p1 p2
//   units N [2p|hard]  <area>_unit_table[_2p|_hard]  UnitRecord  column row type group
//   slope record [N]   <area>_slope_record[_N]       one SlopeRecord, read by the area's script; the
//                                                     number only where an area has several
//   grid               <area>_grid_map               the walk map, 141 rows of 55 cells
//
// Items of a box table (every one a solid box unless a kind is given last):
//   floor x y w h [kind]     ledge x y w [kind] (23 thick)    block x y w h [kind]
//   post x y w h [kind]      step x y w h [kind] (a step out of the water)
//   stair x y w h dx dy n [kind]   n boxes, each dx right of and dy above the one before
// Items of a slope table:   slope n x y w h kind
//   surface single|twin x0 top0 x1 top1 ...
//            a polyline cut into chained runs of h 15 and kind 0: a segment climbing (rising
//            table) or dropping (falling table) one pixel every w = 2 to 4 across is one run, any
//            other two runs of the widths either side of its mean, the one nearer the run before
//            first; twin writes each run again 81 higher right after it
// Items of a prop table:
//   prop x y kind
//   run kind x_first x_last spacing y_low y_high
//            one prop every `spacing` pixels from x_first while x <= x_last, its y drawn from the
//            band [y_low, y_high] by the run's own fixed-seed scatter
//   lining kind x_first x_last spacing dy_low dy_high
//            a run along the ground: at every x of the run with a box or slope step of the layout
//            so far under it, one prop at the lowest such top plus an offset drawn from
//            [dy_low, dy_high] as a run draws its y; an x over a gap makes no prop
//   column kind x y0 step count
//            `count` props at x, from y0 downward one every `step` pixels
//   mosaic x y columns rows kind:count ...
//            a grid of tiles 25 apart across and 23 down, row by row from (x, y); every listed kind
//            fills exactly its count, shuffled by the mosaic's own fixed seed; the counts add up
//            to columns x rows
// Items of a spawn table:
//   spawn x y kind p1 p2     blank (a record of five zeros)
//   scatter kind p1 p2 x_first x_last spacing y_low y_high   (as a prop run)
// Items of a unit table:   unit column row type group   (column 2 to 53, row 7 to 129, type 1 or 2,
//                          group 1 to 3)
// Items of a grid:         row CELLS   one row of the map west to east, row 0 first: 55 cells, '#'
//                          blocked and '.' free (so a row line takes no comment); exactly 141 rows. The table holds the map column
//                          after column: the cell of column c and row r is element c * 141 + r.
//
// File order is table order, within a table and between tables. The generator stops at the first
// fault with "file:line: message".
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace zv::level_tables {

// A fault in a layout, already worded as "file:line: message".
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One item of a layout and the records it made (each record its fields in table order).
struct LayoutItem {
    int line = 0;
    std::string word;
    std::vector<std::vector<int>> records;
};

struct LayoutTable {
    int line = 0;
    std::string record_type;  // "box", "slope", "prop", "spawn", "unit", "grid" (a record is a row)
    std::string name;         // the C++ name, e.g. "area1_box_table"
    int expected_records = 0;
    std::vector<LayoutItem> items;

    int record_size() const;
    int record_count() const;
    std::vector<int> elements() const;  // every record, back to back
};

struct Layout {
    int area = 0;
    std::string source_name;  // as the generated header names it, e.g. "layouts/area1.txt"
    std::vector<LayoutTable> tables;

    const LayoutTable* table(const std::string& name) const;
};

// Reads a layout. `file_label` prefixes the error messages; `source_name` goes into the header of
// the generated file.
Layout parse_layout(const std::string& text, const std::string& file_label, const std::string& source_name);
Layout read_layout_file(const std::string& path, const std::string& source_name);

// The generated C++ source: a one-line header, then every table as a std::array definition.
std::string render_tables(const Layout& layout);

// Writes `text` to `path` through a temporary file renamed over it: a failure leaves the old file.
void write_file_atomically(const std::string& path, const std::string& text);

}  // namespace zv::level_tables
