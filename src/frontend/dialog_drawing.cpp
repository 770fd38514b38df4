// The dialogs, the online lobby panel and the save-slot texts.
#include "frontend/menu_drawing.h"

namespace zv {

void draw_dialog_or_slot_texts(c_base& app, c_med& widget) {
    // Filled by the dialog and slot drawing.
}

}  // namespace zv
