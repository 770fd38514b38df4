// Drawing of the particles, and of the three shots drawn with them: the charge sparks, the
// area-4 exit and the spark trail. The layers themselves are declared with their records:
// draw_particles and draw_shot_impact in actors/particle.h, draw_trail_sparks in
// actors/projectile.h.
#pragma once

namespace zv {

// Draws `current_particle` when it is a debris puff of looks -1 to 2 or a charged-burst carrier.
void draw_debris_particle();

}  // namespace zv
