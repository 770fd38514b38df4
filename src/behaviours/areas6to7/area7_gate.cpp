#include "behaviours/areas6to7/area7_gate.h"

#include <memory>

#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/colbox.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {

constexpr int k_lift_ride = 6;

// What happens at a count of the ride's updates: the box that closes the passage, then the stomp
// of the gate coming down.
constexpr int k_shuts_at = 4;
constexpr int k_stomps_at = 15;

struct GateBox {
    int x, y, w, h;
};
constexpr GateBox k_gate_box{8280, 1450, 94, 97};
constexpr int k_solid = 0;

void shut_the_passage() {
    auto box = std::make_shared<c_colbox>();
    box->x = k_gate_box.x;
    box->y = k_gate_box.y;
    box->w = k_gate_box.w;
    box->h = k_gate_box.h;
    box->box_kind = k_solid;
    if (colbox_list != nullptr) colbox_list->add_last(box);
}

}  // namespace

// The gate counts only while the ride runs, and acts only in the update its count moves onto a
// mark: a ride paused on a mark neither stomps again nor adds a second box.
void behave_arena_gate(c_med& actor) {
    if (area_progress != k_lift_ride) return;
    actor.timer = add_wrapped(actor.timer, 1);
    if (actor.timer == k_stomps_at) play_sfx(snd_stomp, sfx_channel_1, 0);
    if (actor.timer == k_shuts_at) shut_the_passage();
}

}  // namespace zv
