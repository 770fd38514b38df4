// Power-ups `c_powe`: the pickups that capsules, pods, crates and hidden items leave behind. A
// power-up hops or falls to the ground, lies there for a while (blinking near the end) and gives its
// effect to the first player who touches it.
#pragma once

#include <span>

#include "actors/record_fields.h"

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

// Every field of the record by its name, in declaration order (for dumps of the world).
std::span<const RecordField<c_powe>> powerup_fields();

// A power-up of `kind` at (x, y) with that state and vertical speed, frame 0; in area 6 it lands
// back on the y it was made at. Appended to `powerup_list`; `current_powerup` is left alone.
void spawn_powerup(int x, int y, int kind, int state, float vy);

// The motion of `current_powerup`: its animation, the fall or hop, the area floors, the landed
// count and the removal flag.
void move_powerup();

// One update of every power-up of `powerup_list`: motion, box tops and ceilings, pick-up by the
// side-view and the top-down players, removal.
void update_powerup_list();

// Draws `current_powerup` with its kind's picture; from its 700th landed update it blinks. A kind
// the game does not have draws nothing.
void draw_powerup();

// Render layer of the power-ups.
void draw_powerup_list();

}  // namespace zv
