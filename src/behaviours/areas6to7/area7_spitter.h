// Kind 95: the emerging spitter of the lift ride into the final arena. It rides down hidden with
// the lift, rises through the lift's floor once it is deep enough, grips it (the lift slows) and
// spits at the players; shot down it gives the lift its speed back but spoils "Lifting".
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 95.
void behave_emerging_spitter(c_med& actor);

}  // namespace zv
