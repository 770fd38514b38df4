/*
 * Translates GLFW key numbers into the game's key codes. kKeys lists each translated GLFW key with
 * its code, and several keys may share a code (both Enter keys, each side of Shift, Control and
 * Alt). code_by_glfw_key turns the list into an array indexed by GLFW key on its first call.
 * fw_key_code_for_glfw_key answers 0 for any key not listed or out of range, and handle_key drops
 * such keys.
 */
#include "platform/keycodes.h"

#include <GLFW/glfw3.h>

#include <array>

namespace zv {

namespace {

// The two Super keys keep separate codes (91, 92), unlike the other modifiers. A GLFW key listed
// twice would take its later entry.
constexpr c_KeyTranslation kKeys[] = {
    // Editing and whitespace.
    {GLFW_KEY_BACKSPACE, 8},
    {GLFW_KEY_TAB, 9},
    {GLFW_KEY_ENTER, 13},
    {GLFW_KEY_KP_ENTER, 13},
    {GLFW_KEY_ESCAPE, 27},
    {GLFW_KEY_SPACE, 32},

    // Modifiers: one code for both sides.
    {GLFW_KEY_LEFT_SHIFT, 16},
    {GLFW_KEY_RIGHT_SHIFT, 16},
    {GLFW_KEY_LEFT_CONTROL, 17},
    {GLFW_KEY_RIGHT_CONTROL, 17},
    {GLFW_KEY_LEFT_ALT, 18},
    {GLFW_KEY_RIGHT_ALT, 18},
    {GLFW_KEY_PAUSE, 19},
    {GLFW_KEY_CAPS_LOCK, 20},
    {GLFW_KEY_LEFT_SUPER, 91},
    {GLFW_KEY_RIGHT_SUPER, 92},
    {GLFW_KEY_MENU, 93},
    {GLFW_KEY_NUM_LOCK, 144},
    {GLFW_KEY_SCROLL_LOCK, 145},
    {GLFW_KEY_PRINT_SCREEN, 44},

    // Navigation.
    {GLFW_KEY_PAGE_UP, 33},
    {GLFW_KEY_PAGE_DOWN, 34},
    {GLFW_KEY_END, 35},
    {GLFW_KEY_HOME, 36},
    {GLFW_KEY_LEFT, 37},
    {GLFW_KEY_UP, 38},
    {GLFW_KEY_RIGHT, 39},
    {GLFW_KEY_DOWN, 40},
    {GLFW_KEY_INSERT, 45},
    {GLFW_KEY_DELETE, 46},

    // The digit row.
    {GLFW_KEY_0, 48}, {GLFW_KEY_1, 49}, {GLFW_KEY_2, 50}, {GLFW_KEY_3, 51}, {GLFW_KEY_4, 52},
    {GLFW_KEY_5, 53}, {GLFW_KEY_6, 54}, {GLFW_KEY_7, 55}, {GLFW_KEY_8, 56}, {GLFW_KEY_9, 57},

    // Letters.
    {GLFW_KEY_A, 65}, {GLFW_KEY_B, 66}, {GLFW_KEY_C, 67}, {GLFW_KEY_D, 68}, {GLFW_KEY_E, 69},
    {GLFW_KEY_F, 70}, {GLFW_KEY_G, 71}, {GLFW_KEY_H, 72}, {GLFW_KEY_I, 73}, {GLFW_KEY_J, 74},
    {GLFW_KEY_K, 75}, {GLFW_KEY_L, 76}, {GLFW_KEY_M, 77}, {GLFW_KEY_N, 78}, {GLFW_KEY_O, 79},
    {GLFW_KEY_P, 80}, {GLFW_KEY_Q, 81}, {GLFW_KEY_R, 82}, {GLFW_KEY_S, 83}, {GLFW_KEY_T, 84},
    {GLFW_KEY_U, 85}, {GLFW_KEY_V, 86}, {GLFW_KEY_W, 87}, {GLFW_KEY_X, 88}, {GLFW_KEY_Y, 89},
    {GLFW_KEY_Z, 90},

    // The keypad.
    {GLFW_KEY_KP_0, 96}, {GLFW_KEY_KP_1, 97}, {GLFW_KEY_KP_2, 98}, {GLFW_KEY_KP_3, 99},
    {GLFW_KEY_KP_4, 100}, {GLFW_KEY_KP_5, 101}, {GLFW_KEY_KP_6, 102}, {GLFW_KEY_KP_7, 103},
    {GLFW_KEY_KP_8, 104}, {GLFW_KEY_KP_9, 105},
    {GLFW_KEY_KP_MULTIPLY, 106},
    {GLFW_KEY_KP_ADD, 107},
    {GLFW_KEY_KP_SUBTRACT, 109},
    {GLFW_KEY_KP_DECIMAL, 110},
    {GLFW_KEY_KP_DIVIDE, 111},

    // Function keys F1..F24.
    {GLFW_KEY_F1, 112}, {GLFW_KEY_F2, 113}, {GLFW_KEY_F3, 114}, {GLFW_KEY_F4, 115},
    {GLFW_KEY_F5, 116}, {GLFW_KEY_F6, 117}, {GLFW_KEY_F7, 118}, {GLFW_KEY_F8, 119},
    {GLFW_KEY_F9, 120}, {GLFW_KEY_F10, 121}, {GLFW_KEY_F11, 122}, {GLFW_KEY_F12, 123},
    {GLFW_KEY_F13, 124}, {GLFW_KEY_F14, 125}, {GLFW_KEY_F15, 126}, {GLFW_KEY_F16, 127},
    {GLFW_KEY_F17, 128}, {GLFW_KEY_F18, 129}, {GLFW_KEY_F19, 130}, {GLFW_KEY_F20, 131},
    {GLFW_KEY_F21, 132}, {GLFW_KEY_F22, 133}, {GLFW_KEY_F23, 134}, {GLFW_KEY_F24, 135},

    // Punctuation, by its place on the keyboard.
    {GLFW_KEY_SEMICOLON, 186},
    {GLFW_KEY_EQUAL, 187},
    {GLFW_KEY_COMMA, 188},
    {GLFW_KEY_MINUS, 189},
    {GLFW_KEY_PERIOD, 190},
    {GLFW_KEY_SLASH, 191},
    {GLFW_KEY_GRAVE_ACCENT, 192},
    {GLFW_KEY_LEFT_BRACKET, 219},
    {GLFW_KEY_BACKSLASH, 220},
    {GLFW_KEY_RIGHT_BRACKET, 221},
    {GLFW_KEY_APOSTROPHE, 222},
};

// GLFW key -> code, built once from the table above.
const std::array<int, GLFW_KEY_LAST + 1>& code_by_glfw_key() {
    // A function-local static is built once, on first use, and C++ makes that start-up safe across
    // threads; GLFW keys missing from kKeys stay 0.
    static const std::array<int, GLFW_KEY_LAST + 1> table = [] {
        std::array<int, GLFW_KEY_LAST + 1> t{};
        for (const c_KeyTranslation& k : kKeys) t[static_cast<size_t>(k.glfw_key)] = k.code;
        return t;
    }();
    return table;
}

}  // namespace

// The list in its written order, including the keys that share a code.
std::span<const c_KeyTranslation> fw_key_translations() { return kKeys; }

int fw_key_code_for_glfw_key(int glfw_key) {
    // GLFW_KEY_UNKNOWN is -1, so this check also keeps unknown keys from indexing the array.
    if (glfw_key < 0 || glfw_key > GLFW_KEY_LAST) return 0;
    return code_by_glfw_key()[static_cast<size_t>(glfw_key)];
}

}  // namespace zv
