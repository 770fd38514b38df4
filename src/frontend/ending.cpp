#include "frontend/ending.h"

#include <memory>

#include "data/entities.h"
#include "data/world.h"
#include "shell/game_flow.h"
#include "shell/shell_state.h"

namespace zv {

void start_ending(const String& scene) {
    game_state = 16;
    clear_world();
    camera_x = 0.0f;
    camera_y = 0.0f;
    area_progress = 0;
    auto ending = std::make_shared<c_Ending>();
    ending->scene = scene;
    current_ending = ending;
    ending_list->add_last(ending);
}

void update_ending() {
    // Filled by the ending sequence pass.
}

void draw_ending() {
    // Filled by the ending drawing pass.
}

void draw_boss_parade() {
    // Filled by the boss parade pass.
}

}  // namespace zv
