#include "behaviours/areas1to5/area5_sources.h"

namespace zv {

void behave_runner_emitter(c_med&) {}
void behave_runner_dropper(c_med&) {}
void behave_rising_shooter(c_med&) {}
void behave_pulsing_blob(c_med&) {}

}  // namespace zv
