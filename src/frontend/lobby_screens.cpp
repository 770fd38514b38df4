#include "frontend/lobby_screens.h"

namespace zv {

uint8_t packet_arrived = 0;
uint8_t chosen_lobby_index = 0;
int lobby_state = 0;

void update_lobby_panel(c_base& app, c_med& panel) {
    // Filled by the online lobby screens.
}

void finish_lobby_panel_close(c_med& panel) {
    // Filled by the online lobby screens.
}

void handle_lobby_keys(c_base& app, int press) {
    // Filled by the online lobby screens.
}

}  // namespace zv
