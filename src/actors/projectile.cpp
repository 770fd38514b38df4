#include "actors/projectile.h"

namespace zv {

void spawn_enemy_shot(int type, int x, int y, int state, float fa, int frame, int variant, float fb, int ia, int dir,
                      int ib) {
    // Filled by the projectile record and enemy-shot spawning pass.
}

void update_enemy_shot_list() {
    // Filled by the enemy-shot list pass.
}

void draw_shot_layer() {
    // Filled by the shot layer pass.
}

void draw_trail_sparks() {
    // Filled by the shot layer pass.
}

}  // namespace zv
