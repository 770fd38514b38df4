#include "actors/bomb_blast.h"

namespace zv {

void update_bomb_blast() {
    // Filled by the bomb blast pass.
}

}  // namespace zv
