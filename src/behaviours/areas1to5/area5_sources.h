// What feeds area 5's stream of runners or bars the way: the runner emitter (47), the runner
// dropper (48), the rising shooter (43) and the pulsing blob (49).
#pragma once

#include "actors/actor.h"

namespace zv {

void behave_runner_emitter(c_med& actor);
void behave_runner_dropper(c_med& actor);
void behave_rising_shooter(c_med& actor);
void behave_pulsing_blob(c_med& actor);

}  // namespace zv
