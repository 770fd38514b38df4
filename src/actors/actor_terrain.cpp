#include "actors/actor_passes.h"

namespace zv {

void collide_actor_with_terrain(c_med& actor) {
    // Filled by the actor terrain pass.
}

}  // namespace zv
