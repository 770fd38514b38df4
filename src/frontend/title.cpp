// The title driver: once per update every title object runs its own update, then the menu input,
// the menu screens and the start of a game.
#include "frontend/title.h"

#include "content/save_slots.h"
#include "data/entities.h"
#include "data/world.h"
#include "frontend/menu_dialogs.h"
#include "frontend/menu_input.h"

namespace zv {

uint8_t partner_hard_notice = 0;

void update_title_menu(c_base& app) {
    preload_current_slot(app);
    if (!intro_list) return;
    for (const std::shared_ptr<c_Intro>& intro : *intro_list) {
        current_intro = intro;
        // The pause keys and the focus-loss pause act only from frame 31: never on the title.
        level_frame = 0;
        c_Intro::update();
        count_menu_key_hold();
        handle_menu_input(app);
        update_menu_screens(app);
        start_game_from_menu(app);
    }
}

}  // namespace zv
