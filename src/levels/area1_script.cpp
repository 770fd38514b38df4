#include "levels/area_scripts.h"
#include "shell/base.h"

namespace zv {

void run_area1_script(c_base& app) {
    // Filled by the area 1 script.
}

}  // namespace zv
