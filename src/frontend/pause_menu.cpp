#include "frontend/pause_menu.h"

namespace zv {

void update_pause_menu(c_base& app) {
    // Filled by the pause menu pass.
}

void draw_pause_menu(c_base& app) {
    // Filled by the pause menu pass.
}

}  // namespace zv
