#include "behaviours/areas6to7/area6_crate.h"

namespace zv {

void behave_supply_crate(c_med& /*actor*/) {}

}  // namespace zv
