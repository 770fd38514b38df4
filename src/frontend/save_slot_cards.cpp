// The save-slot carousel: the four cards' behaviour and drawing.
#include "frontend/menu_drawing.h"
#include "frontend/menu_widgets.h"

namespace zv {

void behave_save_slot_widget(c_med& card) {
    // Filled by the save-slot carousel.
}

void draw_save_slot_widget() {
    // Filled by the save-slot carousel.
}

}  // namespace zv
