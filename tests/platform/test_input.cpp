// Keyboard translation and state, generic joysticks and their key codes.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "support/test_host.h"

namespace zv {
namespace test_input {

// ---- The translation table --------------------------------------------------------------------

// The 71 codes a player can bind, each with the physical key that has to give it.
const std::vector<std::pair<int, int>> kBindable = {
    {8, GLFW_KEY_BACKSPACE}, {9, GLFW_KEY_TAB}, {16, GLFW_KEY_LEFT_SHIFT}, {17, GLFW_KEY_LEFT_CONTROL},
    {37, GLFW_KEY_LEFT}, {39, GLFW_KEY_RIGHT}, {32, GLFW_KEY_SPACE}, {38, GLFW_KEY_UP}, {40, GLFW_KEY_DOWN},
    {111, GLFW_KEY_KP_DIVIDE}, {106, GLFW_KEY_KP_MULTIPLY}, {109, GLFW_KEY_KP_SUBTRACT}, {103, GLFW_KEY_KP_7},
    {104, GLFW_KEY_KP_8}, {105, GLFW_KEY_KP_9}, {107, GLFW_KEY_KP_ADD}, {100, GLFW_KEY_KP_4}, {101, GLFW_KEY_KP_5},
    {102, GLFW_KEY_KP_6}, {97, GLFW_KEY_KP_1}, {98, GLFW_KEY_KP_2}, {99, GLFW_KEY_KP_3}, {96, GLFW_KEY_KP_0},
    {110, GLFW_KEY_KP_DECIMAL}, {13, GLFW_KEY_ENTER}, {192, GLFW_KEY_GRAVE_ACCENT}, {49, GLFW_KEY_1},
    {50, GLFW_KEY_2}, {51, GLFW_KEY_3}, {52, GLFW_KEY_4}, {53, GLFW_KEY_5}, {54, GLFW_KEY_6}, {55, GLFW_KEY_7},
    {56, GLFW_KEY_8}, {57, GLFW_KEY_9}, {48, GLFW_KEY_0}, {189, GLFW_KEY_MINUS}, {187, GLFW_KEY_EQUAL},
    {81, GLFW_KEY_Q}, {87, GLFW_KEY_W}, {69, GLFW_KEY_E}, {82, GLFW_KEY_R}, {84, GLFW_KEY_T}, {89, GLFW_KEY_Y},
    {85, GLFW_KEY_U}, {73, GLFW_KEY_I}, {79, GLFW_KEY_O}, {80, GLFW_KEY_P}, {219, GLFW_KEY_LEFT_BRACKET},
    {221, GLFW_KEY_RIGHT_BRACKET}, {65, GLFW_KEY_A}, {83, GLFW_KEY_S}, {68, GLFW_KEY_D}, {70, GLFW_KEY_F},
    {71, GLFW_KEY_G}, {72, GLFW_KEY_H}, {74, GLFW_KEY_J}, {75, GLFW_KEY_K}, {76, GLFW_KEY_L},
    {186, GLFW_KEY_SEMICOLON}, {222, GLFW_KEY_APOSTROPHE}, {90, GLFW_KEY_Z}, {88, GLFW_KEY_X}, {67, GLFW_KEY_C},
    {86, GLFW_KEY_V}, {66, GLFW_KEY_B}, {78, GLFW_KEY_N}, {77, GLFW_KEY_M}, {188, GLFW_KEY_COMMA},
    {190, GLFW_KEY_PERIOD}, {191, GLFW_KEY_SLASH},
};

TEST(KeyTranslation, EveryBindableCodeComesFromItsPhysicalKey) {
    // The count is asserted, not expected, so that a table that lost or gained a row stops the
    // test before the per-key checks run.
    ASSERT_EQ(kBindable.size(), 71u);
    std::set<int> codes;
    // Each row is checked from the GLFW side; collecting the codes in a set then shows that no two
    // bindable rows share a code, since 71 rows must give 71 distinct codes.
    for (const auto& [code, glfw_key] : kBindable) {
        codes.insert(code);
        EXPECT_EQ(fw_key_code_for_glfw_key(glfw_key), code) << "GLFW key " << glfw_key;
    }
    EXPECT_EQ(codes.size(), 71u);
}

TEST(KeyTranslation, TheKeysTheGameReadsBesidesTheBindableOnes) {
    std::vector<std::pair<int, int>> rows = {
        {GLFW_KEY_ESCAPE, 27}, {GLFW_KEY_ENTER, 13}, {GLFW_KEY_KP_ENTER, 13}, {GLFW_KEY_LEFT, 37},
        {GLFW_KEY_UP, 38}, {GLFW_KEY_RIGHT, 39}, {GLFW_KEY_DOWN, 40}, {GLFW_KEY_RIGHT_SHIFT, 16},
        {GLFW_KEY_RIGHT_CONTROL, 17}, {GLFW_KEY_BACKSLASH, 220}, {GLFW_KEY_INSERT, 45}, {GLFW_KEY_DELETE, 46},
        {GLFW_KEY_HOME, 36}, {GLFW_KEY_END, 35}, {GLFW_KEY_PAGE_UP, 33}, {GLFW_KEY_PAGE_DOWN, 34},
    };
    // GLFW keypad digits are consecutive and map onto 96..105, so GLFW_KEY_KP_3 must give 96 + 3 =
    // 99.
    for (int i = 0; i < 10; ++i) rows.push_back({GLFW_KEY_KP_0 + i, 96 + i});
    // F1..F24 map onto 112..135. GLFW_KEY_F25 falls outside this range and is checked below to
    // give zero.
    for (int i = 0; i < 24; ++i) rows.push_back({GLFW_KEY_F1 + i, 112 + i});
    for (const auto& [glfw_key, code] : rows) EXPECT_EQ(fw_key_code_for_glfw_key(glfw_key), code) << "GLFW key " << glfw_key;
}

// Two physical keys share a code only where the numbering has one code for both.
TEST(KeyTranslation, NoTwoKeysOnOneCodeExceptTheSharedOnes) {
    // These are the only codes two physical keys may share, each with its exact pair of keys, so a
    // third key translating to 13 would fail the comparison below.
    const std::map<int, std::set<int>> shared = {
        {13, {GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER}},
        {16, {GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT}},
        {17, {GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL}},
        {18, {GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT}},
    };
    std::map<int, std::set<int>> keys_by_code;
    std::set<int> glfw_keys;
    // Walks the whole translation list. Each GLFW key may appear once, and every code must lie in
    // 1..255. Keys are grouped by code for the sharing check.
    for (const c_KeyTranslation& t : fw_key_translations()) {
        EXPECT_TRUE(glfw_keys.insert(t.glfw_key).second) << "GLFW key " << t.glfw_key << " listed twice";
        EXPECT_GE(t.code, 1);
        EXPECT_LE(t.code, 255);  // above 255 the codes are joystick buttons
        keys_by_code[t.code].insert(t.glfw_key);
    }
    for (const auto& [code, keys] : keys_by_code) {
        // A code reached from a single key needs no entry in the shared map.
        if (keys.size() == 1) continue;
        auto it = shared.find(code);
        // The ASSERT ends the test at the first unexpected shared code, so the comparison below
        // never reads through end().
        ASSERT_NE(it, shared.end()) << "code " << code << " comes from " << keys.size() << " keys";
        EXPECT_EQ(keys, it->second) << "code " << code;
    }
}

TEST(KeyTranslation, KeysWithoutACodeGiveZero) {
    // Unknown and unmapped keys, and values below zero or past GLFW_KEY_LAST, all translate to 0.
    // The key-state tests treat 0 as no code at all.
    for (int k : {GLFW_KEY_UNKNOWN, GLFW_KEY_WORLD_1, GLFW_KEY_F25, GLFW_KEY_LAST + 1, -100})
        EXPECT_EQ(fw_key_code_for_glfw_key(k), 0) << "GLFW key " << k;
}

// ---- Key state --------------------------------------------------------------------------------

// Starts and ends with every key up, no joystick and no presses, without touching the window.
void release_everything() {
    // Every GLFW key id from 0 to GLFW_KEY_LAST is released through the injection path, so a key
    // an earlier test left down cannot leak into the next one.
    for (int k = 0; k <= GLFW_KEY_LAST; ++k) fw_input_inject_key(k, false);
    // An empty source fills in nothing, which the tests read as no joystick present, so the poll
    // that follows drops every joystick button.
    fw_input_set_joystick_source([](int, c_JoystickReading&) {});
    // The poll comes before the clear. The poll may record joystick releases, and the clear then
    // zeroes the presses counted by both injection and polling.
    fw_input_poll();
    fw_input_clear_hits();
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { release_everything(); }
    void TearDown() override {
        release_everything();
        // After the shared reset, the joystick source is set to nullptr rather than left as the
        // empty lambda.
        fw_input_set_joystick_source(nullptr);
    }
};

// Injected key events change the down state at once and count presses. A press count survives the
// release and lasts until fw_input_clear_hits.
TEST_F(InputTest, APressIsCountedOnceAndKeptUntilTheHostClearsIt) {
    fw_input_inject_key(GLFW_KEY_A, true);
    EXPECT_EQ(fw_key_down(65), 1);
    EXPECT_EQ(fw_key_hit(65), 1);
    fw_input_inject_key(GLFW_KEY_A, true);  // a second press event for a held key: still one press
    EXPECT_EQ(fw_key_hit(65), 1);
    fw_input_inject_key(GLFW_KEY_A, false);
    EXPECT_EQ(fw_key_down(65), 0);
    EXPECT_EQ(fw_key_hit(65), 1);  // released before the update: the press still counts
    fw_input_clear_hits();
    EXPECT_EQ(fw_key_hit(65), 0);

    // Tapped twice between two updates.
    fw_input_inject_key(GLFW_KEY_A, true);
    // Press, release, press: each change from up to down counts once, so the hit count reaches 2
    // while the key ends down.
    fw_input_inject_key(GLFW_KEY_A, false);
    fw_input_inject_key(GLFW_KEY_A, true);
    EXPECT_EQ(fw_key_hit(65), 2);
    EXPECT_EQ(fw_key_down(65), 1);
    fw_input_clear_hits();
    EXPECT_EQ(fw_key_down(65), 1);  // clearing the presses leaves a held key down
    EXPECT_EQ(fw_key_hit(65), 0);
}

TEST_F(InputTest, ASharedCodeStaysDownWhileEitherKeyIsHeld) {
    // A shared code stays down while any of its keys is held, so the state has to be kept per
    // physical key. Each shift's own press adds one hit, which gives 2.
    fw_input_inject_key(GLFW_KEY_LEFT_SHIFT, true);
    fw_input_inject_key(GLFW_KEY_RIGHT_SHIFT, true);
    fw_input_inject_key(GLFW_KEY_LEFT_SHIFT, false);
    EXPECT_EQ(fw_key_down(16), 1);
    EXPECT_EQ(fw_key_hit(16), 2);
    fw_input_inject_key(GLFW_KEY_RIGHT_SHIFT, false);
    EXPECT_EQ(fw_key_down(16), 0);
}

// Codes 1..255 are keys and 256..511 are joystick buttons. Even with that whole range held, codes
// outside 1..511 read 0 for both down and hit.
TEST_F(InputTest, CodesOutsideOneTo511AreNeverDown) {
    fw_input_inject_key(GLFW_KEY_A, true);
    fw_input_inject_key(GLFW_KEY_WORLD_1, true);  // a key without a code changes nothing
    // Every slot reports 32 pressed buttons and a diagonal hat, so the joystick range is full
    // while the codes checked lie just outside it.
    fw_input_set_joystick_source([](int, c_JoystickReading& r) {
        r.present = true;
        r.buttons.assign(32, 1);
        r.hats = {GLFW_HAT_LEFT_UP};
    });
    fw_input_poll();
    for (int code : {0, -1, 512, 600, -256}) {
        EXPECT_EQ(fw_key_down(code), 0) << code;
        EXPECT_EQ(fw_key_hit(code), 0) << code;
    }
    int down = 0;
    // Only the keyboard range is summed, because the joystick codes are down from the source.
    // GLFW_KEY_WORLD_1 must add nothing to the sum.
    for (int code = 1; code < 256; ++code) down += fw_key_down(code);
    EXPECT_EQ(down, 1);  // only A
}

// ---- Generic joysticks ------------------------------------------------------------------------

TEST(JoystickCodes, ButtonBOfJoystickNIs256Plus32NPlusB) {
    // The rows trace 256 + 32 * joystick + button: joystick 6, button 11 gives 256 + 192 + 11 =
    // 459, and 7, 31 gives 511, the top of the range. Button 50 on joystick 0 is not clamped and
    // gives 306.
    const struct {
        int joystick, button, code;
    } rows[] = {{0, 0, 256}, {0, 3, 259}, {1, 3, 291}, {1, 0, 288}, {0, 50, 306},
                {2, 8, 328}, {6, 11, 459}, {6, 31, 479}, {7, 31, 511}};
    for (const auto& r : rows) EXPECT_EQ(fw_joystick_button_code(r.joystick, r.button), r.code);
}

// A gamepad source that holds one GLFW gamepad state per joystick slot.
struct FakePads {
    // There is one state per slot, and a slot missing from the map reads as no gamepad.
    std::map<int, GLFWgamepadstate> pads;
    // Resets the slot so that every button is released and both triggers sit at -1, which reads as
    // a released trigger. The returned reference points into the map and stays usable until that
    // slot is erased or the map is cleared.
    GLFWgamepadstate& plug(int joystick) {
        GLFWgamepadstate s{};
        s.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
        s.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
        return pads[joystick] = s;
    }
    void install() {
        // The lambda captures this, so the FakePads must outlive every poll that uses the source.
        // A plugged slot's state is copied out and the call returns true; an empty slot returns
        // false.
        fw_input_set_gamepad_source([this](int joystick, GLFWgamepadstate* state) {
            auto it = pads.find(joystick);
            if (it == pads.end()) return false;
            *state = it->second;
            return true;
        });
    }
};

// Lists every joystick code that reads down, in ascending order.
std::vector<int> joystick_codes_down() {
    std::vector<int> down;
    for (int code = 256; code < 512; ++code)
        if (fw_key_down(code)) down.push_back(code);
    return down;
}

// Each row maps one GLFW gamepad button to a button index, and the d-pad becomes buttons 8..11.
// For example, DPAD_UP on joystick 3 gives 256 + 96 + 9 = 361.
TEST_F(InputTest, GamepadButtonsAndDpadBecomeTheJoysticksButtonCodes) {
    const struct {
        int glfw_button;
        int button;
    } rows[] = {
        {GLFW_GAMEPAD_BUTTON_A, 0}, {GLFW_GAMEPAD_BUTTON_B, 1}, {GLFW_GAMEPAD_BUTTON_X, 2},
        {GLFW_GAMEPAD_BUTTON_Y, 3}, {GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, 4}, {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, 5},
        {GLFW_GAMEPAD_BUTTON_BACK, 6}, {GLFW_GAMEPAD_BUTTON_START, 7}, {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, 8},
        {GLFW_GAMEPAD_BUTTON_DPAD_UP, 9}, {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, 10}, {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, 11},
    };
    FakePads fake;
    fake.install();
    for (int joystick : {0, 1, 3, 6}) {
        for (const auto& row : rows) {
            // Clearing the map first leaves a single pad with a single button, so exactly one code
            // may be down.
            fake.pads.clear();
            fake.plug(joystick).buttons[row.glfw_button] = GLFW_PRESS;
            fw_input_poll();
            EXPECT_EQ(joystick_codes_down(), std::vector<int>{256 + 32 * joystick + row.button})
                << "joystick " << joystick << ", GLFW button " << row.glfw_button;
        }
    }
}

// Slot 1 has base code 288. Buttons 0 and 7 keep their numbers, while raw 8 and 10 move up by 4 to
// 12 and 14. The first hat, right-down, sets direction buttons 10 and 11. The second hat's left
// would have set 8, but it is ignored.
TEST_F(InputTest, AJoystickWithoutMappingUsesItsRawButtonsAndFirstHat) {
    c_JoystickReading raw;
    raw.present = true;
    raw.buttons = {1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1};  // buttons 0, 7, 8 and 10
    raw.hats = {GLFW_HAT_RIGHT_DOWN, GLFW_HAT_LEFT};
    // Only slot 1 is filled in; the other slots are left untouched, as in release_everything.
    fw_input_set_joystick_source([&](int joystick, c_JoystickReading& r) {
        if (joystick == 1) r = raw;
    });
    fw_input_poll();
    // Raw buttons from 8 on step over the direction buttons; only the first hat steers.
    EXPECT_EQ(joystick_codes_down(), (std::vector<int>{288 + 0, 288 + 7, 288 + 10, 288 + 11, 288 + 12, 288 + 14}));
}

// A joystick press is counted only when a button goes from up to down between polls. A button held
// across polls counts once, a release followed by a press counts again, and unplugging clears the
// button. Here a_code is 256 + 64 = 320.
TEST_F(InputTest, JoystickPressesCountNewPressesOnly) {
    FakePads fake;
    fake.install();
    const int a_code = fw_joystick_button_code(2, 0);
    fake.plug(2).buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    fw_input_poll();
    fw_input_poll();  // held over two passes: one press
    EXPECT_EQ(fw_key_hit(a_code), 1);
    fw_input_clear_hits();
    // After the clear, a button that is still held adds no new press.
    fw_input_poll();
    EXPECT_EQ(fw_key_hit(a_code), 0);
    EXPECT_EQ(fw_key_down(a_code), 1);

    fake.pads[2].buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_RELEASE;
    fw_input_poll();
    EXPECT_EQ(fw_key_down(a_code), 0);
    fake.pads[2].buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    fw_input_poll();
    EXPECT_EQ(fw_key_hit(a_code), 1);

    fake.pads.clear();  // unplugged: nothing stays down
    fw_input_poll();
    EXPECT_EQ(fw_key_down(a_code), 0);
}

// Y is negated so that up is positive: LEFT_Y -1 reads 1 and RIGHT_Y 0.75 reads -0.75. Triggers
// are rescaled from -1..1 to 0..1, so -1, 0 and 1 read 0, 0.5 and 1. Index 0 is the left side and
// 1 the right; indices 2 and -1 read 0.
TEST_F(InputTest, AxisPairsAreSticksWithYUpAndTriggersFromZeroToOne) {
    FakePads fake;
    fake.install();
    GLFWgamepadstate& pad = fake.plug(4);
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 0.5f;
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -1.0f;  // pushed fully up
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = -0.25f;
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y] = 0.75f;
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;  // released
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = 0.0f;  // half way
    fw_input_poll();
    const struct {
        float (*read)(int, int);
        int index;
        float value;
    } rows[] = {
        {fw_joy_x, 0, 0.5f}, {fw_joy_y, 0, 1.0f}, {fw_joy_x, 1, -0.25f}, {fw_joy_y, 1, -0.75f},
        {fw_joy_z, 0, 0.0f}, {fw_joy_z, 1, 0.5f}, {fw_joy_x, 2, 0.0f},   {fw_joy_z, -1, 0.0f},
    };
    for (size_t i = 0; i < std::size(rows); ++i) EXPECT_FLOAT_EQ(rows[i].read(rows[i].index, 4), rows[i].value) << "row " << i;

    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = 1.0f;
    fw_input_poll();
    EXPECT_FLOAT_EQ(fw_joy_z(1, 4), 1.0f);
    EXPECT_FLOAT_EQ(fw_joy_x(0, 3), 0.0f);  // nothing plugged in there
    EXPECT_FLOAT_EQ(fw_joy_x(0, 7), 0.0f);  // beyond the seven joysticks
}

TEST_F(InputTest, AJoystickWithoutMappingGivesItsFirstTwoAxesAsTheLeftStick) {
    // Without a mapping, only axes 0 and 1 are used, with Y negated so that 0.4 reads -0.4. Axes 2
    // and 3 feed neither the right stick nor a trigger.
    fw_input_set_joystick_source([](int joystick, c_JoystickReading& r) {
        if (joystick != 0) return;
        r.present = true;
        r.axes = {0.3f, 0.4f, 0.9f, -0.9f};
    });
    fw_input_poll();
    EXPECT_FLOAT_EQ(fw_joy_x(0, 0), 0.3f);
    EXPECT_FLOAT_EQ(fw_joy_y(0, 0), -0.4f);
    EXPECT_FLOAT_EQ(fw_joy_x(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(fw_joy_z(0, 0), 0.0f);
}

// The count looks only at slots 0..6 that report present, so 0, 2 and 6 count while 7 and 9 do
// not. fw_joystick_present still answers for slot 9. No poll is needed, because the count asks the
// source directly.
TEST_F(InputTest, StartUpCountsThePresentJoysticksAmongTheFirstSeven) {
    FakePads fake;
    fake.install();
    EXPECT_EQ(fw_joystick_count(), 0);
    for (int joystick : {0, 2, 6, 7, 9}) fake.plug(joystick);
    EXPECT_EQ(fw_joystick_count(), 3);
    EXPECT_TRUE(fw_joystick_present(9));
    EXPECT_FALSE(fw_joystick_present(1));
    // An unmapped joystick counts as well.
    fw_input_set_joystick_source([](int joystick, c_JoystickReading& r) { r.present = joystick == 5; });
    EXPECT_EQ(fw_joystick_count(), 1);
}

// ---- Through the window and the host ----------------------------------------------------------

// Reads the key and pad state in its update, as the game does.
class RecordingApp : public c_App {
public:
    // On each update, records the hits of code 68 (D) and whether joystick 0's button 7, which
    // START becomes, is down.
    int on_update() override {
        seen_hits.push_back(fw_key_hit(68));
        seen_pad_down.push_back(fw_key_down(fw_joystick_button_code(0, 7)));
        return 0;
    }
    std::vector<int> seen_hits;
    std::vector<int> seen_pad_down;
};

// A pass polls, runs on_update, then clears the hits. The first update therefore sees one press
// and the second sees none, while the held pad reads down both times.
TEST(InputThroughTheHost, WindowKeyEventsAndPadsReachTheUpdateAndPressesAreClearedAfterIt) {
    ZV_REQUIRE_TEST_HOST();
    GLFWwindow* window = fw_host_window();
    ASSERT_NE(window, nullptr);
    fw_set_update_rate(0);  // one update a pass
    auto app = std::make_shared<RecordingApp>();
    // The global app is saved here and put back at the end, so later tests get the app they had.
    auto previous_app = fw_app;
    fw_app = app;

    FakePads fake;
    fake.install();
    fake.plug(0).buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_PRESS;

    // The key callback fw_input_init installed on the window, fed as GLFW would feed it.
    GLFWkeyfun installed = glfwSetKeyCallback(window, nullptr);
    glfwSetKeyCallback(window, installed);
    ASSERT_NE(installed, nullptr);
    installed(window, GLFW_KEY_D, 0, GLFW_PRESS, 0);
    installed(window, GLFW_KEY_D, 0, GLFW_REPEAT, 0);  // the window's key repeat is no new press
    installed(window, GLFW_KEY_D, 0, GLFW_REPEAT, 0);
    EXPECT_EQ(fw_key_down(68), 1);

    fw_host_pass();
    fw_host_pass();
    // The release comes after both passes, so D stays held while they run; the check that follows
    // shows the release reaching the key state.
    installed(window, GLFW_KEY_D, 0, GLFW_RELEASE, 0);

    EXPECT_EQ(app->seen_hits, (std::vector<int>{1, 0}));
    EXPECT_EQ(app->seen_pad_down, (std::vector<int>{1, 1}));
    EXPECT_EQ(fw_key_down(68), 0);

    fw_input_set_joystick_source(nullptr);
    fw_app = previous_app;
}

TEST(InputThroughTheHost, GamepadMappingsAreLoadedFromTheWorkingFolder) {
    ZV_REQUIRE_TEST_HOST();
    test::TempWorkdir workdir;
    // With no gamecontrollerdb.txt in the fresh working folder, loading gives nullopt.
    EXPECT_EQ(fw_input_load_gamepad_mappings(), std::nullopt);
    {
        // The stream is scoped so that it flushes and closes before the mappings are loaded.
        std::ofstream db("gamecontrollerdb.txt");
        db << "# one pad\n"
              "030000005a5600000100000000010000,Zentrovar Test Pad,a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,"
              "leftshoulder:b4,rightshoulder:b5,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,"
              "rightx:a3,righty:a4,lefttrigger:a2,righttrigger:a5,platform:Linux,\n";
    }
    const auto loaded = fw_input_load_gamepad_mappings();
    ASSERT_TRUE(loaded.has_value());
    // Only the file name is compared, because the returned path may be relative or absolute.
    EXPECT_EQ(std::filesystem::path(*loaded).filename(), "gamecontrollerdb.txt");
}

}  // namespace test_input
}  // namespace zv
