#include "actors/actor.h"
#include "data/entities.h"
#include "data/level_tables.h"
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

}  // namespace zv
