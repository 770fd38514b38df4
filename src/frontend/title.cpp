#include "frontend/title.h"

namespace zv {

uint8_t partner_hard_notice = 0;

void c_Intro::update() {
    // Filled by the title screen pass.
}

void c_Intro::draw(c_base& app) {
    // Filled by the title render pass.
}

void c_Intro::read_resolution_digits(const std::shared_ptr<c_Intro>& intro) {
    // Filled by the title screen pass.
}

void update_title_menu(c_base& app) {
    // Filled by the title screen pass.
}

}  // namespace zv
