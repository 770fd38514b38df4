#include "shell/game_flow.h"

#include "shell/base.h"

namespace zv {

void c_base::return_to_title(int intro_skipped, int start_frame) {
    // Filled by the game-states pass.
}

void update_status_panels() {
    // Filled by the game-states pass.
}

void start_game_over(int mode) {
    // Filled by the game-states pass.
}

void update_area_transition(c_base& app) {
    // Filled by the game-states pass.
}

}  // namespace zv
