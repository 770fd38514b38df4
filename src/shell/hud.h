// The players' two render layers. `draw_particles_and_player_shots` runs right after the actor
// layer: the players' locked crouch poses, the shot-impact flashes, the player shots.
// `draw_player_hud` is the last world layer: each player's spare lives, lock marker and difficulty
// badge, and the markers of players waiting to rejoin. Both run under the render's camera
// translation, so the HUD adds the camera to its screen positions to stay put on the 320 x 240
// screen.
#pragma once

namespace zv {

// Walks player_list (current_player), particle_list (current_particle) and player_shot_list
// (current_player_shot) in list order.
void draw_particles_and_player_shots();

// Walks player_list (current_player) and, in area 6, area6_player_list (current_area6_player).
void draw_player_hud();

// The difficulty badge at screen x: style 0 the small badge at screen y 2, style 1 the large one at
// y 1; frame 0 easy, 1 normal, 2 hard. Another difficulty text or style draws nothing.
void draw_difficulty_badge(int style, int x);

}  // namespace zv
