#include "actors/actor_behaviours.h"

#include <array>

#include "actors/whole_pixels.h"
#include "data/world.h"

namespace zv {

namespace {

const ActorBehaviourRow k_actor_behaviour_rows[] = {
    {41, behave_kind_41},
    {112, behave_kind_112},
};

// kind -> behaviour, 0 .. k_highest_actor_kind.
const std::array<ActorBehaviour, k_highest_actor_kind + 1> k_behaviour_index = [] {
    std::array<ActorBehaviour, k_highest_actor_kind + 1> index{};
    for (const ActorBehaviourRow& row : k_actor_behaviour_rows)
        if (row.kind >= 0 && row.kind <= k_highest_actor_kind) index[static_cast<size_t>(row.kind)] = row.behaviour;
    return index;
}();

constexpr float k_scenery_left_behind = 60.0f;

}  // namespace

std::span<const ActorBehaviourRow> actor_behaviour_rows() { return k_actor_behaviour_rows; }

ActorBehaviour actor_behaviour_for(int kind) {
    if (kind < 0 || kind > k_highest_actor_kind) return nullptr;
    return k_behaviour_index[static_cast<size_t>(kind)];
}

void behave_kind_41(c_med& actor) {
    if (anim_clock_6 == 0) actor.frame = add_wrapped(actor.frame, 1) % 4;
    if (actor.x < camera_x - k_scenery_left_behind) actor.remove = 1;
}

void behave_kind_112(c_med& actor) {
    actor.timer = add_wrapped(actor.timer, 1) % 5;
    if (actor.timer == 0) actor.frame = add_wrapped(actor.frame, 1);
    if (actor.frame > 4) actor.remove = 1;
}

}  // namespace zv
