#include "actors/particle.h"

namespace zv {

void update_particle_list() {
    // Filled by the particles pass.
}

void draw_particles() {
    // Filled by the particle drawing pass.
}

void draw_shot_impact() {
    // Filled by the particle drawing pass.
}

}  // namespace zv
