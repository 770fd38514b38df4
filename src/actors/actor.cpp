#include "actors/actor.h"

namespace zv {

void spawn_actor(int x, int y, int kind, int frame, int state, int timer, int i1, int i2, int i3, int i5, int i6,
                 float f1, float f2, float f3) {
    // Filled by the actor record and spawning pass.
}

void update_actor_list() {
    // Filled by the actor list pass.
}

void draw_actor_layer() {
    // Filled by the actor draw layer.
}

void draw_foreground_actors() {
    // Filled by the foreground actor layer.
}

void draw_area3_miniboss() {
    // Filled by the foreground actor layer.
}

}  // namespace zv
