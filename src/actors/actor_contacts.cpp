#include "actors/actor_passes.h"

namespace zv {

void collide_actor_with_topdown_players(c_med& actor) {
    // Filled by the top-down contact pass.
}

}  // namespace zv
