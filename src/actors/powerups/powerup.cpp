#include "actors/powerups/powerup.h"

namespace zv {

void update_powerup_list() {
    // Filled by the power-ups pass.
}

void draw_powerup_list() {
    // Filled by the power-ups pass.
}

}  // namespace zv
