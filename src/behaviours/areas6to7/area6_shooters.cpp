#include "behaviours/areas6to7/area6_shooters.h"

namespace zv {

void behave_orb_shooter(c_med& /*actor*/) {}
void behave_circle_shooter(c_med& /*actor*/) {}
void behave_burst_gun(c_med& /*actor*/) {}

}  // namespace zv
