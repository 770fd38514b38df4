// The title render pass: intro cards, title art and logo, sparks and dots, the main items, the
// sliding menu panels, the menu widgets and the online hard-difficulty notice.
#include "frontend/title.h"

#include "frontend/menu_drawing.h"

namespace zv {

void c_Intro::draw(c_base& app) {
    // Filled by the title render pass.
}

void c_Intro::draw_title_art(const std::shared_ptr<c_Intro>& intro) {
    // Filled by the title render pass.
}

void c_Intro::draw_menu_backdrop(const std::shared_ptr<c_Intro>& intro) {
    // Filled by the title render pass.
}

}  // namespace zv
