// The hooks of the menu pages that the main-menu input leaves to other screens, empty until those
// screens are built.
#include "frontend/menu_input.h"

namespace zv {

void count_menu_key_hold() {
    // Filled by the options input: held left and right repeating on the volume and contrast rows.
}

void handle_options_press(c_base& app, int direction) {
    // Filled by the options input: the options, controls, test and online pages and the lobby keys.
}

void apply_controls_ranges() {
    // Filled by the options input: the wrap and range rules of the controls rows.
}

void confirm_options_item(c_base& app) {
    // Filled by the options input: opening and closing the options list, the controls list and the
    // tests.
}

void confirm_online_item(c_base& app) {
    // Filled by the options input: opening and closing the online panel.
}

void apply_device_rules_and_notices() {
    // Filled by the options input: the players' input devices kept apart, and the options page's
    // notices.
}

void check_secret_sequences(int mode) {
    // Filled by the hidden button sequences.
}


}  // namespace zv
