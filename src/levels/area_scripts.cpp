#include "levels/area_scripts.h"

namespace zv {

int lifting_spoiled = 0;

void run_area7_script(c_base& app) {
    // Filled by the area 7 script pass.
}

}  // namespace zv
