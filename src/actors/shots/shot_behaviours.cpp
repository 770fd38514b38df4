#include "actors/shots/shot_passes.h"

namespace zv {

void update_enemy_shot(c_pats& shot) {
    // Filled by the enemy-shot behaviour dispatch.
}

}  // namespace zv
