// Definitions of the run-time buffers and small tables; init_globals allocates and fills them.
#include "data/buffers.h"

#include <system_error>
#include <thread>
#include <utility>

namespace zv {

// Every catalogue row expands to nothing except the pixel rows. Each pixel row defines its source
// buffer and both players' working copies, all empty until init_globals sizes them.
#define ZV_CALL(...)
#define ZV_SKIP(...)
#define ZV_WHOLE(...)
#define ZV_CELLS(...)
#define ZV_GRAB(...)
#define ZV_SURFACE(...)
#define ZV_PIXELS(array, ...) Array<int> array, array##_p1, array##_p2;
#define ZV_SOUND(...)
#define ZV_FIELD_WHOLE(...)
#define ZV_FIELD_GRAB(...)
#include "content/asset_catalogue.def"
#include "content/asset_catalogue_end.h"

// Takes the buffers by value and hands them to a detached thread, which clears them so their
// storage is given back off the calling thread. An empty vector returns at once. If no thread can
// be started, the storage is freed here when the parameter goes out of scope.
void let_go_of_buffers(std::vector<Array<int>> buffers) {
    if (buffers.empty()) return;
    try {
        std::thread([buffers = std::move(buffers)]() mutable { buffers.clear(); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: they go here, with `buffers`.
    }
}

Array<int> screen_capture_pixels;
Array<int> bindable_key_codes;

int grid_rows;
int grid_cols;
int grid_cell_size;

Array<Array<int>> walk_grid;
Array<Array<int>> astar_list_marker;
Array<Array<int>> astar_g_cost;
Array<Array<int>> astar_occupied_mark;
Array<Array<int>> astar_parent_x;
Array<Array<int>> astar_parent_y;
Array<int> astar_open_heap;
Array<int> astar_open_x;
Array<int> astar_open_y;
Array<int> astar_open_f;
Array<int> astar_open_h;
int astar_search_id;
int astar_occupied_id;
int free_cell_x;
int free_cell_y;
Array<int> astar_open_position;
Array<int> astar_cell_item;
Array<int> walk_region;
int walk_regions_stale;
int walk_grid_changes;
Array<int> walk_region_stack;

std::shared_ptr<c_TwoDimensionalMatrix> unit_grid;

}  // namespace zv
