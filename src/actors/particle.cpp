/*
 * Builds a table pairing the name of every c_pars field with its member, in declaration order, and
 * hands it out as a read-only span for world dumps.
 */
#include "actors/particle.h"

namespace zv {

namespace {

// Each entry takes its text from the member's own name, so a name cannot drift from the field it
// labels.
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

}  // namespace zv
