// Run-time buffers and small tables: the player pixel buffers, the screen-capture buffer, the keys
// the controls page can bind, the area-6 grid with the path search's tables, and the unit matrix.
//
// Pixel buffers hold 32-bit ARGB values (alpha in the top byte), row after row from the top, pitch
// = width. They are allocated once by init_globals and then rewritten in place: recolouring and
// screen capture overwrite elements, never replace the arrays (only the seven source buffers are
// replaced, once, by the loaded pictures).
#pragma once

#include <memory>
#include <vector>

#include "platform/runtime.h"

namespace zv {

struct c_TwoDimensionalMatrix;

// ---- Player pixel buffers ---------------------------------------------------------------------------
// Three per player sheet, named after the catalogue's pixel rows: the source buffer (the picture
// as loaded) and the working copies of player 1 (_p1) and player 2 (_p2), each the size of the
// sheet's picture: 431 x 414 for the side-view sheets, 288 x 390 for the top-down sheets, 112 x 39
// for the life icons.
#define ZV_CALL(...)
#define ZV_SKIP(...)
#define ZV_WHOLE(...)
#define ZV_CELLS(...)
#define ZV_GRAB(...)
#define ZV_SURFACE(...)
#define ZV_PIXELS(array, ...) extern Array<int> array, array##_p1, array##_p2;
#define ZV_SOUND(...)
#define ZV_FIELD_WHOLE(...)
#define ZV_FIELD_GRAB(...)
#include "content/asset_catalogue.def"
#include "content/asset_catalogue_end.h"

// Gives back the storage of pixel buffers no longer wanted on a thread of its own. Giving back a
// few megabytes of mapped memory costs the thread that does it some milliseconds (every processor
// running the game's threads drops its address translations), too much for one boot update: the
// buffers a loaded sheet replaces in boot step 1 and the working copies step 2 lets go go here. The
// thread touches nothing but the buffers handed to it.
void let_go_of_buffers(std::vector<Array<int>> buffers);

// ---- Screen capture ---------------------------------------------------------------------------------
// The ending's boss parade reads a 320 x 215 rectangle of the rendered picture into it.
inline constexpr int screen_capture_width = 320;
inline constexpr int screen_capture_height = 215;
extern Array<int> screen_capture_pixels;

// ---- Keys the controls page can bind ------------------------------------------------------------------
// 71 key codes (Windows virtual-key numbers) in the order the key capture tests them. Escape, the
// function keys, the editing block and backslash are not among them.
extern Array<int> bindable_key_codes;

// ---- Area-6 grid ----------------------------------------------------------------------------------------
// 55 cells along x by 141 along y, 20 pixels a cell: the cell of (x, y) is (x / 20, y / 20). The
// two-dimensional tables are indexed [x cell][y cell] and have one spare cell each way (56 x 142).
extern int grid_rows;       // 55: cells along x
extern int grid_cols;       // 141: cells along y
extern int grid_cell_size;  // 20: pixels a cell

extern Array<Array<int>> walk_grid;  // 1 blocked, 0 free; filled from the area-6 map when area 6 starts

// The path search. Per cell:
extern Array<Array<int>> astar_list_marker;    // astar_search_id - 1 open, astar_search_id closed
extern Array<Array<int>> astar_g_cost;         // cost from the start cell (10 straight, 14 diagonal)
extern Array<Array<int>> astar_occupied_mark;  // compared with astar_occupied_id
extern Array<Array<int>> astar_parent_x;       // the cell this one was reached from
extern Array<Array<int>> astar_parent_y;
// Per open item, numbered from 1 (element 0 is never used); grid_cols * grid_rows + 2 elements:
extern Array<int> astar_open_heap;  // heap of item numbers, smallest F at element 1
extern Array<int> astar_open_x;
extern Array<int> astar_open_y;
extern Array<int> astar_open_f;     // F = G + H
extern Array<int> astar_open_h;     // 10 times the cell distance to the target along x plus along y
// The stamps: each search adds 5 to astar_search_id, so the tables need no clearing between
// searches.
extern int astar_search_id;    // 10
extern int astar_occupied_id;  // 0
// The cell the free-target search examined last.
extern int free_cell_x;  // 0
extern int free_cell_y;  // 0
// Kept beside the tables above so that a search costs no more than it must. A flat per-cell table
// holds cell (x, y) at element x * (grid_cols + 1) + y, 56 x 142 elements.
extern Array<int> astar_open_position;  // per open item: its element of astar_open_heap
extern Array<int> astar_cell_item;      // per cell: the cell's item while it is open
// The walls' regions: two floor cells a unit can walk between, units aside, carry the same number;
// walls and the spare column and row carry 0. A search whose start and target lie in different
// regions finds no path, so it ends before opening a cell. Numbered again before the first search
// after walk_grid_changed().
extern Array<int> walk_region;        // per cell, flat
extern int walk_regions_stale;        // 1: number the regions again before the next search
extern int walk_grid_changes;         // counts the calls of walk_grid_changed()
extern Array<int> walk_region_stack;  // the cells the numbering still spreads from

// ---- Unit occupancy matrix ------------------------------------------------------------------------------
// Made with width 0, height 0 and no cells; the create operation sizes it to 56 x 142.
extern std::shared_ptr<c_TwoDimensionalMatrix> unit_grid;

}  // namespace zv
