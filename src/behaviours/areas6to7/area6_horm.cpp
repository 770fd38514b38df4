#include "behaviours/areas6to7/area6_horm.h"

namespace zv {

void behave_horm(c_med& /*actor*/) {}

}  // namespace zv
