#include "levels/area_scripts.h"

#include "shell/game_flow.h"

namespace zv {

int lifting_spoiled = 0;

void run_area7_script(c_base& app) {
    // Filled by the area 7 script pass. Its tail runs in every area and on every screen: the
    // area-clear banner's letters keep their places in the view and swirl in.
    move_banner_letters();
}

}  // namespace zv
