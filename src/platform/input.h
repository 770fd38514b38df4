// Keyboard and generic joysticks: key-down flags and press counts for codes 1..511 in the Windows
// virtual-key numbering, joystick N button b at code 256 + 32 * N + b.
#pragma once

struct GLFWwindow;

namespace zv {

// Host-facing.
void fw_input_init(GLFWwindow* window);  // installs the key callbacks on the window
void fw_input_poll();                    // reads joysticks and pads with the window events
void fw_input_clear_hits();              // after every update
void fw_input_shutdown();

}  // namespace zv
