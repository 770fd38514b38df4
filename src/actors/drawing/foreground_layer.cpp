// The foreground actor layer (pieces drawn over the players: the capsule's top, the area-1 arena
// wall, smoke, the bomb flash) and the area-3 miniboss layer.
#include "actors/actor.h"

namespace zv {

void draw_foreground_actors() {
    // Filled by the foreground actor layer.
}

void draw_area3_miniboss() {
    // Filled by the foreground actor layer.
}

}  // namespace zv
