#include "actors/shots/shot_passes.h"

namespace zv {

void hit_topdown_players_with_enemy_shot(c_pats& shot) {
    // Filled by the top-down shot hit pass.
}

}  // namespace zv
