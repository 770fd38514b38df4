// Kinds 81 and 83: worb nests on area 7's walls and the worbs they release. A nest opens and lets a
// worb out when it comes into view, and again each time any worb has burst (the area's script sets
// every nest's counter back then). A worb hatches, homes in on its player for 300 updates and bursts,
// firing four diagonal bullets except on easy.
#pragma once

#include "actors/actor.h"

namespace zv {

// Kind 81.
void behave_worb_nest(c_med& actor);
// Kind 83.
void behave_worb(c_med& actor);

}  // namespace zv
