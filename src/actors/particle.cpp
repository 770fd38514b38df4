#include "actors/particle.h"

namespace zv {

namespace {

#define ZV_FIELD(name) {#name, &c_pars::name}
const RecordField<c_pars> k_particle_fields[] = {
    ZV_FIELD(kind),  ZV_FIELD(x),    ZV_FIELD(y),     ZV_FIELD(sub),  ZV_FIELD(frame),  ZV_FIELD(age),
    ZV_FIELD(variant), ZV_FIELD(fa), ZV_FIELD(ia),    ZV_FIELD(ib),   ZV_FIELD(remove), ZV_FIELD(tick),
    ZV_FIELD(ic),    ZV_FIELD(alpha), ZV_FIELD(fb),   ZV_FIELD(link), ZV_FIELD(speed),  ZV_FIELD(travel),
    ZV_FIELD(life),
};
#undef ZV_FIELD

}  // namespace

std::span<const RecordField<c_pars>> particle_fields() { return k_particle_fields; }

void spawn_blast(int x, int y) {
    // Filled by the particles pass.
}

void spawn_charged_burst(float x, float y, int heading, int profile, int link, int burst, int owner) {
    // Filled by the particles pass.
}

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
