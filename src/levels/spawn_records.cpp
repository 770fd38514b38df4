#include "actors/actor.h"
#include "actors/unit_grid.h"
#include "actors/unit_path.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/level_tables.h"
#include "data/progress.h"
#include "levels/level_builders.h"

namespace zv {

void spawn_level_actors(int last_start, std::span<const int> table) {
    // x, y, kind, the preset state and timer; the frame and every other spawn value start at 0.
    for (int at = 0; at <= last_start; at += k_spawn_record_size) {
        const int x = table[static_cast<size_t>(at)];
        const int y = table[static_cast<size_t>(at + 1)];
        const int kind = table[static_cast<size_t>(at + 2)];
        const int state = table[static_cast<size_t>(at + 3)];
        const int timer = table[static_cast<size_t>(at + 4)];
        current_actor = spawn_actor(x, y, kind, 0, state, timer, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    }
}

void spawn_area6_units(std::span<const int> table, int last_start) {
    // Column, row, side, wake group. A start from the bottom places every unit; the first checkpoint
    // only those right of the middle wall (column 38 on); later checkpoints none.
    if (area6_checkpoint >= 2) return;
    for (int at = 0; at <= last_start; at += k_unit_record_size) {
        const int col = table[static_cast<size_t>(at)];
        const int row = table[static_cast<size_t>(at + 1)];
        const int side = table[static_cast<size_t>(at + 2)];
        const int wake = table[static_cast<size_t>(at + 3)];
        if (area6_checkpoint == 1 && col <= 37) continue;
        current_unit = spawn_unit(col * grid_cell_size + grid_cell_size / 2, row * grid_cell_size + grid_cell_size / 2,
                                  side, wake);
    }
}

void load_area6_grid() {
    // The map is stored column after column; walk_grid's spare column and row are left as they are.
    for (int cx = 0; cx < grid_rows; ++cx)
        for (int cy = 0; cy < grid_cols; ++cy)
            walk_grid[static_cast<size_t>(cx)][static_cast<size_t>(cy)] =
                area6_grid_map[static_cast<size_t>(cx * grid_cols + cy)];
    walk_grid_changed();
}

}  // namespace zv
