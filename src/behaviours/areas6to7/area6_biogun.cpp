#include "behaviours/areas6to7/area6_biogun.h"

namespace zv {

void behave_biogun(c_med& /*actor*/) {}

}  // namespace zv
