#include "levels/script_frame.h"

namespace zv {

}  // namespace zv
