/*
 * Lists every member of c_med by name with a pointer to it, so a dump of the world can walk an
 * actor field by field. The table holds one entry for each of the 95 members, in declaration
 * order, and actor_fields hands it out as a span.
 */
#include "actors/actor.h"

namespace zv {

namespace {

// Turns the member name into its string and pairs it with the pointer to that member. A member
// added to c_med but not listed here is left out of dumps, and listing out of order breaks the
// declaration order that actor_fields promises.
#define ZV_FIELD(name) {#name, &c_med::name}
const RecordField<c_med> k_actor_fields[] = {
    ZV_FIELD(x),     ZV_FIELD(y),     ZV_FIELD(kind),   ZV_FIELD(frame),        ZV_FIELD(state),
    ZV_FIELD(timer), ZV_FIELD(i1),    ZV_FIELD(i2),     ZV_FIELD(i3),           ZV_FIELD(i4),
    ZV_FIELD(i5),    ZV_FIELD(i6),    ZV_FIELD(f1),     ZV_FIELD(f2),           ZV_FIELD(f3),
    ZV_FIELD(i7),    ZV_FIELD(i8),    ZV_FIELD(i9),     ZV_FIELD(i10),          ZV_FIELD(i11),
    ZV_FIELD(i12),   ZV_FIELD(i13),   ZV_FIELD(i14),    ZV_FIELD(f4),           ZV_FIELD(f5),
    ZV_FIELD(i15),   ZV_FIELD(i16),   ZV_FIELD(i17),    ZV_FIELD(f6),           ZV_FIELD(f7),
    ZV_FIELD(f8),    ZV_FIELD(label), ZV_FIELD(f9),     ZV_FIELD(i18),          ZV_FIELD(i19),
    ZV_FIELD(i20),   ZV_FIELD(i21),   ZV_FIELD(i22),    ZV_FIELD(i23),          ZV_FIELD(i24),
    ZV_FIELD(i25),   ZV_FIELD(i26),   ZV_FIELD(i27),    ZV_FIELD(i28),          ZV_FIELD(i29),
    ZV_FIELD(f10),   ZV_FIELD(remove), ZV_FIELD(shot_through), ZV_FIELD(last_hitter), ZV_FIELD(damage),
    ZV_FIELD(f11),   ZV_FIELD(f12),   ZV_FIELD(alpha),  ZV_FIELD(i30),          ZV_FIELD(i31),
    ZV_FIELD(i32),   ZV_FIELD(i33),   ZV_FIELD(hit_count), ZV_FIELD(i34),       ZV_FIELD(i35),
    ZV_FIELD(i36),   ZV_FIELD(f13),   ZV_FIELD(f14),    ZV_FIELD(f15),          ZV_FIELD(f16),
    ZV_FIELD(i37),   ZV_FIELD(i38),   ZV_FIELD(i39),    ZV_FIELD(i40),          ZV_FIELD(i41),
    ZV_FIELD(i42),   ZV_FIELD(p1_hits), ZV_FIELD(p2_hits), ZV_FIELD(f17),       ZV_FIELD(f18),
    ZV_FIELD(i43),   ZV_FIELD(f19),   ZV_FIELD(i44),    ZV_FIELD(i45),          ZV_FIELD(i46),
    ZV_FIELD(i47),   ZV_FIELD(i48),   ZV_FIELD(i49),    ZV_FIELD(target_player), ZV_FIELD(f20),
    ZV_FIELD(f21),   ZV_FIELD(f22),   ZV_FIELD(f23),    ZV_FIELD(f24),          ZV_FIELD(f25),
    ZV_FIELD(f26),   ZV_FIELD(f27),   ZV_FIELD(f28),    ZV_FIELD(f29),          ZV_FIELD(pierce_counted),
};
#undef ZV_FIELD

}  // namespace

// The span takes its length from the array and points at a table that lives for the whole program,
// so callers may keep it.
std::span<const RecordField<c_med>> actor_fields() { return k_actor_fields; }


}  // namespace zv
