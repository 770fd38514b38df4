// The start of a game from the set-up or slot pages: the countdown on the start page, the slot
// read and the first status panel.
#include "frontend/menu_input.h"

namespace zv {

void start_game_from_menu(c_base& app) {
    // Filled by the start of a game.
}

}  // namespace zv
