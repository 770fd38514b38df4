// Area 5: the corridor under the spikes, the sections built as the camera arrives, the fork into
// the upper and lower routes, and the boss pit.
#include "levels/area_scripts.h"

namespace zv {

void run_area5_script() {}

}  // namespace zv
