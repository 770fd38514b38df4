// Power-ups `c_powe`: the pickups that capsules, pods, crates and hidden items leave behind.
#pragma once

namespace zv {

// Construction leaves every field 0.
struct c_powe {
    float x = 0.0f;
    float y = 0.0f;
    int kind = 0;          // 1..4 weapons 2, 3, 5, 4; 5 rapid fire; 6 invincibility; 7 bomb; 8 extra life
    int frame = 0;         // animation frame 0..5
    int state = 0;         // 1 falling; -1 thrown; 0 (area 6) hopping; 2 landed
    float vy = 0.0f;       // vertical speed, upward positive (y -= vy)
    int floor_y = 0;       // area 6: the y at which it lands
    int picked = 0;        // 1 once a player has taken it
    int landed_frames = 0; // updates spent landed
    int remove = 0;        // 1: leaves powerup_list at the end of its turn in the pass
};

// One update of every power-up of `powerup_list`: fall, landing, pick-up, removal.
void update_powerup_list();

// Render layer of the power-ups.
void draw_powerup_list();

}  // namespace zv
