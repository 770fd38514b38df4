#include "behaviours/areas6to7/area6_mine.h"

namespace zv {

void behave_mine(c_med& /*actor*/) {}

}  // namespace zv
