#include "actors/shots/shot_passes.h"

namespace zv {

void collide_enemy_shot(c_pats& shot) {
    // Filled by the enemy-shot contact pass.
}

}  // namespace zv
