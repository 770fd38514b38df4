#include "frontend/game_over.h"

namespace zv {

void c_gamo::update() {
    // Filled by the game-over and game-end screens pass.
}

void update_game_over_screens(c_base& app) {
    // Filled by the game-over and game-end screens pass.
}

void draw_game_over_screen(c_base& app) {
    // Filled by the game-over and game-end screens pass.
}

}  // namespace zv
