// The menu widgets' drawing: lists, curtain and the number displays; the dialogs and slot texts
// are dialog_drawing.cpp's, called from the last pass.
#include "frontend/menu_drawing.h"

namespace zv {

void draw_menu_widgets(c_base& app) {
    // Filled by the menu widget drawing.
}

void draw_padded_number(int x, int y, int value) {
    // Filled by the menu widget drawing.
}

void draw_fullscreen_resolution(int x, int y) {
    // Filled by the menu widget drawing.
}

}  // namespace zv
