// The run behind the area-3 scenes played through zentrovar_headless: the one-player new game of
// tests/frontend/scripts/new_game_to_area_1.txt, led into area 3 and left without a player of the
// area's own, followed by a scene script of tests/behaviours/scripts/ whose updates count from
// k_area3_scene_update (its update 1).
#pragma once

#include <string>

#include "headless/script_files.h"

namespace zv::test {

// In the new-game run the status panel for area 1 is open by then; setting the area makes the
// hand-over (update 2020) begin area 3 instead, and with no lives left to player 1 the area builds
// its boxes, props and actors but enters no player of its own: the scene places him.
constexpr int k_area3_choose_area_update = 1500;
constexpr int k_area3_no_lives_update = 2000;
constexpr int k_area3_scene_update = 2101;  // update 1 of the scene script

// The whole input of the run: the new game, the two settings and the scene `scene_file`.
inline std::string area3_scene_input(const std::string& scene_file) {
    return read_text(ZV_FRONTEND_SCRIPTS_DIR "/new_game_to_area_1.txt") + '\n' +
           std::to_string(k_area3_choose_area_update) + " set current_area 3\n" +
           std::to_string(k_area3_no_lives_update) + " set p1_lives 0\n" +
           shifted_script(read_text(std::string(ZV_BEHAVIOUR_SCRIPTS_DIR) + "/" + scene_file), k_area3_scene_update);
}

}  // namespace zv::test
