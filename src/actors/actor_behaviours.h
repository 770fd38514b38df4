// The dispatcher's table: one row per actor kind that has a behaviour, {kind, behaviour}. A
// behaviour works on the actor it is given, never on `current_actor`. A kind without a row has no
// behaviour: nothing runs for it in the dispatcher, and it still goes through the common passes.
// Adding a kind is adding a row. The enemies' rows live beside their behaviours, one table in each
// behaviours folder (its behaviour_rows.cpp); the dispatcher joins them with the rows of the actor
// core's own kinds, so the core needs none of the behaviours' headers.
#pragma once

#include <span>

#include "actors/actor.h"

namespace zv {

using ActorBehaviour = void (*)(c_med& actor);

struct ActorBehaviourRow {
    int kind;
    ActorBehaviour behaviour;
};

// The highest kind the dispatcher's index covers; kinds outside 0 .. this have no behaviour.
inline constexpr int k_highest_actor_kind = 550;

// The joined table: the core's rows, then those of areas 1 to 5, then those of areas 6 and 7.
std::span<const ActorBehaviourRow> actor_behaviour_rows();

// Each behaviours folder's rows, defined in that folder.
std::span<const ActorBehaviourRow> areas1to5_behaviour_rows();
std::span<const ActorBehaviourRow> areas6to7_behaviour_rows();

// The behaviour of a kind through the index built from the rows; null for a kind without one,
// whatever number it is.
ActorBehaviour actor_behaviour_for(int kind);

// Kind 41, scenery that idles on a four-frame loop and goes once it is left 60 pixels behind the
// view's left edge.
void behave_kind_41(c_med& actor);
// Kind 112, a small burst: five frames, each shown for five updates, then gone.
void behave_kind_112(c_med& actor);

}  // namespace zv
