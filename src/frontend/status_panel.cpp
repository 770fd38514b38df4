#include "frontend/status_panel.h"

namespace zv {

void c_sov::update() {
    // Filled by the status panel pass.
}

void draw_status_panels() {
    // Filled by the status panel pass.
}

}  // namespace zv
