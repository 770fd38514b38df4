#include "shell/input_layer.h"

namespace zv {

int key_hit(int code) {
    // Filled by the input-layer pass.
    return 0;
}

int update_input_hold_counters() {
    // Filled by the input-layer pass.
    return 0;
}

}  // namespace zv
