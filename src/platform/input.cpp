#include "platform/input.h"

namespace zv {

void fw_input_init(GLFWwindow*) {}
void fw_input_poll() {}
void fw_input_clear_hits() {}
void fw_input_shutdown() {}

}  // namespace zv
