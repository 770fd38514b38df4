/*
 * Shared helpers for areas 6 and 7: one picks an aimed shot's target from how many players are in
 * play, one writes a single walk-grid cell from a world point, and one tests a box against the
 * grown view.
 */
#include "behaviours/areas6to7/behaviour_frame.h"

#include <cassert>

#include "actors/unit_path.h"
#include "data/buffers.h"
#include "data/world.h"

namespace zv {

namespace {

constexpr int k_whichever_player_for_type_12 = 2;
constexpr int k_whichever_player_otherwise = 3;
constexpr int k_walk_grid_columns = 56;  // walk_grid as init_globals makes it: 55 columns and a spare
constexpr int k_walk_grid_rows = 142;    // 141 rows and a spare
constexpr float k_walk_cell = 20.0f;

}  // namespace

int aimed_target(int shot_type, int alternating_target) {
    if (players_in_play >= 2) return alternating_target;
    return shot_type == 12 ? k_whichever_player_for_type_12 : k_whichever_player_otherwise;
}

void set_walk_cell(float px, float py, int value) {
    // Example: the point (45, 410) gives column trunc(2.25) = 2 and row trunc(20.5) = 20.
    const int col = trunc_to_int(px / k_walk_cell);
    const int row = trunc_to_int(py / k_walk_cell);
    const bool on_grid = col >= 0 && col < k_walk_grid_columns && row >= 0 && row < k_walk_grid_rows;
    assert(on_grid && "a placed actor asks for a walk cell off the grid");
    if (!on_grid) return;
    int& cell = walk_grid[static_cast<size_t>(col)][static_cast<size_t>(row)];
    // An unchanged cell returns early, so walk_grid_changed is called only when a cell really
    // flips.
    if (cell == value) return;
    cell = value;
    walk_grid_changed();
}

bool touches_grown_view(const PixelRect& box) { return rects_touch(box, view_with_margin()); }

}  // namespace zv
