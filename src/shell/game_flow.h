// The top-level game flow: the status panels that open every stage, the stage-clear countdown
// into the next area, the game over and the return to the title (c_base::return_to_title, in
// base.h).
#pragma once

namespace zv {

class c_base;

void update_status_panels();
// mode 0: after the flow request "over"; mode 1: the game-end screen after the ending.
void start_game_over(int mode);
void update_area_transition(c_base& app);

}  // namespace zv
