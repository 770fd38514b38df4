#include "behaviours/areas6to7/area6_triggers.h"

namespace zv {

void behave_column_trigger(c_med& /*actor*/) {}
void behave_burst_trigger(c_med& /*actor*/) {}
void behave_acid_emitter(c_med& /*actor*/) {}

}  // namespace zv
