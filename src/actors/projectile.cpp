/*
 * Builds the table that names each field of the shot record by its member pointer, in declaration
 * order, and hands it out as a span.
 */
#include "actors/projectile.h"

namespace zv {

namespace {

// Stringizing the member keeps each entry's name equal to its field.
#define ZV_FIELD(name) {#name, &c_pats::name}
const RecordField<c_pats> k_shot_fields[] = {
    ZV_FIELD(kind),  ZV_FIELD(x),      ZV_FIELD(y),   ZV_FIELD(state), ZV_FIELD(fa),     ZV_FIELD(frame),
    ZV_FIELD(variant), ZV_FIELD(fb),   ZV_FIELD(ia),  ZV_FIELD(dir),   ZV_FIELD(ib),     ZV_FIELD(sprite),
    ZV_FIELD(hit),   ZV_FIELD(remove), ZV_FIELD(ic),  ZV_FIELD(fc),    ZV_FIELD(id),     ZV_FIELD(ie),
    ZV_FIELD(ig),    ZV_FIELD(pierced), ZV_FIELD(fd), ZV_FIELD(fe),    ZV_FIELD(owner),  ZV_FIELD(ff),
    ZV_FIELD(fg),    ZV_FIELD(scale),  ZV_FIELD(fh),  ZV_FIELD(fi),
};
#undef ZV_FIELD

}  // namespace

std::span<const RecordField<c_pats>> shot_fields() { return k_shot_fields; }

}  // namespace zv
