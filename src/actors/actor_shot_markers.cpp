#include "actors/actor_passes.h"

namespace zv {

void collide_actor_with_enemy_shots(c_med& actor) {
    // Filled by the enemy-shot marker pass.
}

}  // namespace zv
