#include "actors/actor_behaviours.h"

#include <array>
#include <iterator>
#include <vector>

#include "actors/short_lived_kinds.h"
#include "actors/whole_pixels.h"
#include "data/world.h"
#include "frontend/menu_widgets.h"

namespace zv {

namespace {

// The actor core's own kinds: the short-lived effects, debris and scenery, and the title menu's
// save-slot cards. The enemies' rows live beside their behaviours.
const ActorBehaviourRow k_core_behaviour_rows[] = {
    {41, behave_kind_41},
    {112, behave_kind_112},
    // Short-lived effects, debris and scenery.
    {3, behave_ambient_decor_a},
    {4, behave_ambient_decor_b},
    {26, behave_falling_spark},
    {29, behave_drifting_spark},
    {65, behave_growing_blast},
    {87, behave_body_decor},
    {88, behave_wall_eye},
    {102, behave_arena_blast},
    {105, behave_column_piece},
    {106, behave_tossed_fragment},
    {110, behave_pulsing_glow},
    {114, behave_short_burst},
    {116, behave_drifting_puff},
    {117, behave_rising_puff},
    {120, behave_short_spark},
    {122, behave_falling_bomb},
    {125, behave_screen_shutter},
    {200, behave_falling_stone},
    {201, behave_falling_debris},
    // The title menu's save-slot cards.
    {506, behave_save_slot_widget},
};

// Every row the dispatcher knows, in one table: the core's, then each behaviours folder's.
const std::vector<ActorBehaviourRow>& joined_rows() {
    static const std::vector<ActorBehaviourRow> rows = [] {
        std::vector<ActorBehaviourRow> all(std::begin(k_core_behaviour_rows), std::end(k_core_behaviour_rows));
        for (std::span<const ActorBehaviourRow> folder : {areas1to5_behaviour_rows(), areas6to7_behaviour_rows()})
            all.insert(all.end(), folder.begin(), folder.end());
        return all;
    }();
    return rows;
}

using BehaviourIndex = std::array<ActorBehaviour, k_highest_actor_kind + 1>;

// kind -> behaviour, 0 .. k_highest_actor_kind; a row whose kind lies outside is left out.
const BehaviourIndex& behaviour_index() {
    static const BehaviourIndex index = [] {
        BehaviourIndex built{};
        for (const ActorBehaviourRow& row : joined_rows())
            if (row.kind >= 0 && row.kind <= k_highest_actor_kind) built[static_cast<size_t>(row.kind)] = row.behaviour;
        return built;
    }();
    return index;
}

constexpr float k_scenery_left_behind = 60.0f;

}  // namespace

std::span<const ActorBehaviourRow> actor_behaviour_rows() { return joined_rows(); }

ActorBehaviour actor_behaviour_for(int kind) {
    if (kind < 0 || kind > k_highest_actor_kind) return nullptr;
    return behaviour_index()[static_cast<size_t>(kind)];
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
