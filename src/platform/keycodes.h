// The keyboard's key codes: GLFW's physical keys translated into the Windows virtual-key numbers
// the game reads and binds (13 Enter, 27 Escape, 37..40 the arrows, 65..90 the letters, 96..105 the
// keypad digits, 112.. the function keys). A key is the physical key whatever the layout, so the
// default bindings sit where they were meant to sit.
#pragma once

#include <span>

namespace zv {

struct c_KeyTranslation {
    int glfw_key;
    int code;
};

// Every translated key, one entry per GLFW key. Both Shift keys share 16, both Ctrl keys 17, both
// Alt keys 18, and the keypad's Enter shares 13 with Enter: the numbering has one code for each.
std::span<const c_KeyTranslation> fw_key_translations();

// The code of a GLFW key, 0 for a key without one.
int fw_key_code_for_glfw_key(int glfw_key);

}  // namespace zv
