// The controls list: key and pad capture, keys taken from other actions, the unbound check, the
// labels the rows show, and the rows' motions with the commit on the way home.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "platform/input.h"
#include "platform/keycodes.h"

namespace zv {
namespace test_controls_screens {

// Rest y of each controls row with no save.
float rest_y(int row) { return 190.0f + 18.0f * static_cast<float>(row - 1); }

class ControlsList : public test::DialogWorld {
protected:
    void SetUp() override {
        DialogWorld::SetUp();
        // Every action of both players bound, each to its own key and button; live = working.
        const int p1_keys[] = {65, 83, 68, 13, 70, 38, 40, 37, 39};    // charge .. right
        const int p2_keys[] = {81, 87, 69, 103, 82, 104, 98, 100, 102};
        int* const p1[] = {&edit_p1_key_charge, &edit_p1_key_fire, &edit_p1_key_jump, &edit_p1_key_pause,
                           &edit_p1_key_lock, &edit_p1_key_up, &edit_p1_key_down, &edit_p1_key_left,
                           &edit_p1_key_right};
        int* const p2[] = {&edit_p2_key_charge, &edit_p2_key_fire, &edit_p2_key_jump, &edit_p2_key_pause,
                           &edit_p2_key_lock, &edit_p2_key_up, &edit_p2_key_down, &edit_p2_key_left,
                           &edit_p2_key_right};
        for (int i = 0; i < 9; ++i) {
            *p1[i] = p1_keys[i];
            *p2[i] = p2_keys[i];
        }
        edit_p1_pad_charge = edit_p2_pad_charge = 0;
        edit_p1_pad_fire = edit_p2_pad_fire = 1;
        edit_p1_pad_jump = edit_p2_pad_jump = 2;
        edit_p1_pad_pause = edit_p2_pad_pause = 7;
        edit_p1_pad_lock = edit_p2_pad_lock = 5;
        edit_p1_input_device = edit_p2_input_device = 1;
        detect_control_changes();
        settings_changed = 0;
        capture_pad = 0;
    }
    void TearDown() override {
        fw_input_set_joystick_source(nullptr);
        DialogWorld::TearDown();
    }

    // A row shown at its rest place, as the list leaves it once open.
    static std::shared_ptr<c_med> row(int r) {
        return spawn_actor(99, static_cast<int>(rest_y(r)), k_widget_controls_row, 2 * (r - 1), r, 0, 1, k_motion_shown,
                           0, 0, 0, 0.0f, 125.0f, 0.0f);
    }
    // The capture page open on the row for `frames` updates.
    void capture(const std::shared_ptr<c_med>& r, int frames) {
        intro->page = 4;
        intro->control_row = r->state;
        intro->capture_frames = frames;
    }
    // Keys pressed in this update, by key code.
    static void press(std::initializer_list<int> codes) {
        for (int code : codes) {
            int glfw = GLFW_KEY_UNKNOWN;
            for (int k = 0; k <= GLFW_KEY_LAST && glfw == GLFW_KEY_UNKNOWN; ++k)
                if (fw_key_code_for_glfw_key(k) == code) glfw = k;
            ASSERT_NE(glfw, GLFW_KEY_UNKNOWN) << "no key makes code " << code;
            fw_input_inject_key(glfw, true);
        }
    }
    // Pad `pad` read as a generic joystick with these raw buttons pressed in this update (raw 0..7
    // are buttons 0..7; from raw 8 on the buttons step over the four directions, raw 14 is 18).
    static void press_raw_buttons(int pad, std::vector<int> raw) {
        fw_input_set_joystick_source([pad, raw](int joystick, c_JoystickReading& r) {
            if (joystick > 1) return;
            r.present = true;
            r.axes = {0.0f, 0.0f};
            r.buttons.assign(24, 0);
            if (joystick == pad)
                for (int b : raw) r.buttons[static_cast<size_t>(b)] = 1;
        });
        fw_input_poll();
    }
    void next_update() {
        test::reset_input();
        held_capture_trigger_50 = held_capture_trigger_51 = 0;
    }
};

// The first frames of the capture page belong to the confirm that opened it.
TEST_F(ControlsList, KeysInTheFirstThreeFramesOfTheCaptureAreIgnored) {
    struct Case {
        int frames;
        bool taken;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{3, false}, Case{4, true}, Case{10, true}}) {
        SCOPED_TRACE(c.frames);
        edit_p1_key_fire = 83;
        auto fire = row(3);
        capture(fire, c.frames);
        press({90});
        move_controls_row(*fire);
        EXPECT_EQ(edit_p1_key_fire, c.taken ? 90 : 83);
        EXPECT_EQ(intro->page, c.taken ? 2 : 4);
        EXPECT_EQ(fire->i12, c.taken ? 0 : 1) << "the row blinks while it waits";
        next_update();
        actor_list->clear();
    }
}

TEST_F(ControlsList, EscGivesUpFromTheFirstFrameAndBindsNothing) {
    struct Case {
        int frames;
        std::vector<int> keys;
    };
    for (const Case& c : {Case{0, {27}}, Case{5, {27}}, Case{5, {27, 90}}}) {
        SCOPED_TRACE(c.frames);
        auto fire = row(3);
        capture(fire, c.frames);
        fire->i13 = 6;
        for (int k : c.keys) press({k});
        move_controls_row(*fire);
        EXPECT_EQ(intro->page, 2);
        EXPECT_EQ(edit_p1_key_fire, 83);
        EXPECT_EQ(fire->i12, 0);
        EXPECT_EQ(fire->i13, 0);
        next_update();
        actor_list->clear();
    }
}

// Every bindable key hit in the frame is taken in list order, so the later one in the list wins.
TEST_F(ControlsList, OfKeysHitTogetherTheLaterInTheListWins) {
    struct Case {
        std::vector<int> keys;
        int bound;
    };
    for (const Case& c : {Case{{90, 49}, 90}, Case{{191, 8}, 191}, Case{{32, 90}, 90}, Case{{112}, 83}}) {
        SCOPED_TRACE(c.bound);
        edit_p1_key_fire = 83;
        auto fire = row(3);
        capture(fire, 5);
        for (int k : c.keys) press({k});
        move_controls_row(*fire);
        EXPECT_EQ(edit_p1_key_fire, c.bound);
        EXPECT_EQ(intro->page, c.bound == 83 ? 4 : 2) << "F1 is no bindable key";
        next_update();
        actor_list->clear();
    }
}

// A key taken by one action leaves every other action of both players; the unbound check then
// keeps the list open and the emptied row shows "unbound".
TEST_F(ControlsList, AKeyTakenFromTheOtherPlayerLeavesThatActionUnbound) {
    intro->control_owner = 2;
    auto p2_fire = row(3);
    capture(p2_fire, 5);
    press({edit_p1_key_jump});
    move_controls_row(*p2_fire);
    EXPECT_EQ(edit_p2_key_fire, 68);
    EXPECT_EQ(edit_p1_key_jump, 0);
    EXPECT_EQ(intro->unbound_player, 1);
    next_update();

    intro->control_owner = 1;
    auto p1_jump = row(4);
    p1_jump->i7 = 68;
    move_controls_row(*p1_jump);  // shows the old code, takes the new one
    EXPECT_EQ(p1_jump->i5, 2);
    EXPECT_EQ(p1_jump->i14, 26);
    move_controls_row(*p1_jump);  // shows it
    EXPECT_EQ(p1_jump->i7, 0);
    EXPECT_EQ(p1_jump->i5, 1);
    EXPECT_EQ(p1_jump->i14, 2);
}

TEST_F(ControlsList, TheTriggersAreTakenAfterTheButtonsAndWithinOnePlayerOnly) {
    struct Case {
        int trigger_50, trigger_51;
        int charge;
    };
    const Case cases[] = {{1, 0, 50}, {0, 1, 51}, {1, 1, 51}, {2, 0, 0} /* held on: no new press */};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.trigger_50) + " " + std::to_string(c.trigger_51));
        edit_p1_input_device = 2;
        edit_p1_pad_charge = 0;
        edit_p1_pad_fire = 50;
        edit_p2_pad_fire = 50;
        auto charge = row(2);
        capture(charge, 5);
        held_capture_trigger_50 = c.trigger_50;
        held_capture_trigger_51 = c.trigger_51;
        move_controls_row(*charge);
        EXPECT_EQ(edit_p1_pad_charge, c.charge);
        EXPECT_EQ(edit_p1_pad_fire, c.trigger_50 == 1 ? -1 : 50) << "a trigger taken leaves this player's other action";
        EXPECT_EQ(edit_p2_pad_fire, 50) << "pads are per player";
        next_update();
        actor_list->clear();
    }
}

TEST_F(ControlsList, PadButtonsZeroToTwentyOfTheCapturePadAreTaken) {
    struct Case {
        int pad;
        std::vector<int> raw;
        int row_number;
        int bound;
    };
    const Case cases[] = {
        {1, {3}, 5, 3},        {1, {3, 14}, 5, 18}, {1, {16}, 5, 20}, {1, {17}, 5, 7 /* button 21 */},
        {0, {3}, 5, 7 /* another pad */}, {1, {3}, 8, 7 /* a direction row takes no button */},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row_number) + " bound " + std::to_string(c.bound));
        edit_p1_input_device = 3;
        edit_p1_pad_pause = 7;
        capture_pad = 1;
        auto r = row(c.row_number);
        capture(r, 5);
        press_raw_buttons(c.pad, c.raw);
        move_controls_row(*r);
        EXPECT_EQ(edit_p1_pad_pause, c.row_number == 5 ? c.bound : 7);
        EXPECT_EQ(intro->page, c.bound == 7 ? 4 : 2);
        fw_input_set_joystick_source(nullptr);
        next_update();
        actor_list->clear();
    }
}

TEST_F(ControlsList, ThePadIsNotReadInTheFirstFramesNorForAKeyboardOwner) {
    struct Case {
        int device;
        int frames;
    };
    for (const Case& c : {Case{2, 3}, Case{1, 5}}) {
        edit_p1_input_device = c.device;
        auto pause = row(5);
        capture(pause, c.frames);
        press_raw_buttons(0, {3});
        move_controls_row(*pause);
        EXPECT_EQ(edit_p1_pad_pause, 7);
        EXPECT_EQ(intro->page, 4);
        fw_input_set_joystick_source(nullptr);
        next_update();
        actor_list->clear();
    }
}

// Which player the list must keep until every action is bound: the checks run in a fixed order,
// so player 2 is named over player 1 by the keys, and player 1 over player 2's keys by the pads.
TEST_F(ControlsList, TheUnboundCheckNamesPlayersInItsOrder) {
    struct Case {
        const char* what;
        int p1_device, p1_key, p1_pad;
        int p2_device, p2_key, p2_pad;
        int unbound;
    };
    const Case cases[] = {
        {"all bound", 1, 65, 0, 1, 81, 0, 0},
        {"player 1 key", 1, 0, 0, 1, 81, 0, 1},
        {"player 2 key", 1, 65, 0, 1, 0, 0, 2},
        {"both keys: player 2 named last", 1, 0, 0, 1, 0, 0, 2},
        {"player 1 pad", 2, 65, -1, 1, 81, 0, 1},
        {"player 1 pad after player 2's key", 2, 65, -1, 1, 0, 0, 1},
        {"both pads: player 2 named last", 2, 65, -1, 3, 81, -1, 2},
        {"a pad player's keys do not count", 2, 0, 0, 1, 81, 0, 0},
        {"a keyboard player's pad does not count", 1, 65, -1, 1, 81, -1, 0},
        {"player 2 pad", 1, 65, 0, 2, 0, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit_p1_input_device = c.p1_device;
        edit_p1_key_charge = c.p1_key;
        edit_p1_pad_charge = c.p1_pad;
        edit_p2_input_device = c.p2_device;
        edit_p2_key_charge = c.p2_key;
        edit_p2_pad_charge = c.p2_pad;
        intro->unbound_player = 9;
        intro->page = 2;
        auto r = row(1);
        move_controls_row(*r);
        EXPECT_EQ(intro->unbound_player, c.unbound);
        actor_list->clear();
    }
}

// A row's label is a picture found by the code it shows; a code without a picture leaves it.
TEST_F(ControlsList, LabelsAreFoundByCodeAndUnknownCodesLeaveThem) {
    struct Case {
        int device;
        int code;
        int image;
        int frame;
    };
    const Case cases[] = {
        {1, 0, 1, 2},    {1, 8, 1, 0},     {1, 13, 1, 34},   {1, 39, 1, 7},   {1, 110, 1, 28}, {1, 192, 2, 0},
        {1, 49, 2, 1},   {1, 57, 2, 9},    {1, 48, 2, 10},   {1, 187, 2, 35}, {1, 189, 2, 11}, {1, 191, 2, 45},
        {1, 27, 9, 99},  {1, -1, 9, 99},   {1, 100000, 9, 99},
        {2, -1, 1, 2},   {2, 0, 1, 35},    {2, 11, 1, 46},   {2, 12, 1, 49},  {3, 15, 1, 52},  {2, 50, 1, 53},
        {2, 51, 1, 54},  {2, 16, 9, 99},   {2, 20, 9, 99},   {2, 38, 9, 99},  {2, -7, 9, 99},
        {0, 13, 9, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("device " + std::to_string(c.device) + " code " + std::to_string(c.code));
        c_med r;
        r.i11 = c.device;
        r.i7 = c.code;
        r.i5 = 9;
        r.i14 = 99;
        set_key_label_frame(r);
        EXPECT_EQ(r.i5, c.image);
        EXPECT_EQ(r.i14, c.frame);
    }
}

TEST_F(ControlsList, EveryBindableKeyHasItsOwnLabel) {
    ASSERT_EQ(bindable_key_codes.size(), 71u);
    std::vector<std::pair<int, int>> seen;
    for (int code : bindable_key_codes) {
        c_med r;
        r.i11 = 1;
        r.i7 = code;
        r.i5 = 9;
        set_key_label_frame(r);
        ASSERT_NE(r.i5, 9) << "code " << code;
        const std::pair<int, int> label{r.i5, r.i14};
        EXPECT_EQ(std::count(seen.begin(), seen.end(), label), 0) << "code " << code;
        seen.push_back(label);
    }
}

// The code a row shows: keys on the keyboard; on a pad the buttons of rows 2 to 6, while the
// direction rows keep their keys and rows 1 and 7 show none.
TEST_F(ControlsList, RowsShowTheOwnersKeyOrButton) {
    struct Case {
        int owner, device, row_number, shown;
    };
    const Case cases[] = {
        {1, 1, 2, 65}, {1, 1, 6, 70},  {1, 1, 8, 38},  {1, 1, 11, 39}, {1, 2, 2, 0},  {1, 2, 5, 7},
        {1, 2, 8, 38}, {1, 2, 11, 39}, {2, 1, 3, 87},  {2, 3, 4, 2},   {1, 1, 1, -5}, {1, 2, 7, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("owner " + std::to_string(c.owner) + " row " + std::to_string(c.row_number));
        intro->control_owner = c.owner;
        edit_p1_input_device = edit_p2_input_device = 1;
        (c.owner == 1 ? edit_p1_input_device : edit_p2_input_device) = c.device;
        intro->page = 2;
        auto r = row(c.row_number);
        r->i7 = -5;
        move_controls_row(*r);
        EXPECT_EQ(r->i7, c.shown);
        EXPECT_EQ(r->i11, c.device);
        actor_list->clear();
    }
}

TEST_F(ControlsList, RowsSlideToTheirRestAndWiden) {
    struct Case {
        int row_number;
        int save;
        int frames;
        float y;
        int motion;
    };
    const Case cases[] = {
        {1, 0, 3, 189.0f, 0}, {1, 0, 4, 190.0f, 1},  {1, 0, 21, 190.0f, 2}, {11, 0, 33, 369.0f, 0},
        {11, 0, 34, 370.0f, 1}, {11, 1, 37, 390.0f, 1}, {6, 1, 19, 300.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row_number) + " frames " + std::to_string(c.frames));
        any_save_exists = c.save;
        intro->page = 2;
        auto r = spawn_actor(99, 171 + 20 * c.save, k_widget_controls_row, 0, c.row_number, 0, 0, k_motion_slide_in, 0,
                             0, 0, 0.0f, 57.0f, 0.0f);
        for (int i = 0; i < c.frames; ++i) move_controls_row(*r);
        EXPECT_FLOAT_EQ(r->y, c.y);
        EXPECT_EQ(r->i2, c.motion);
        if (c.motion == 2) { EXPECT_FLOAT_EQ(r->f2, 125.0f); }
        actor_list->clear();
    }
}

TEST_F(ControlsList, TheRowUnderTheCursorStandsOutWider) {
    intro->page = 2;
    intro->control_row = 4;
    auto under = row(4);
    auto other = row(5);
    other->f2 = 138.0f;
    other->timer = 1;
    for (int i = 0; i < 10; ++i) {
        move_controls_row(*under);
        move_controls_row(*other);
    }
    EXPECT_EQ(under->i1, 2);
    EXPECT_EQ(under->timer, 1);
    EXPECT_FLOAT_EQ(under->f2, 138.0f);
    EXPECT_EQ(other->i1, 1);
    EXPECT_EQ(other->timer, 0);
    EXPECT_FLOAT_EQ(other->f2, 125.0f);
}

// The last row home commits the working controls and gives the options list back; the
// settings-changed notice is asked for only when something changed.
TEST_F(ControlsList, TheLastRowHomeCommitsTheControls) {
    struct Case {
        int row_number;
        bool changed;
        int page;
        int settings;
    };
    for (const Case& c : {Case{11, true, 1, 2}, Case{11, false, 1, 0}, Case{10, true, 3, 0}}) {
        SCOPED_TRACE("row " + std::to_string(c.row_number) + (c.changed ? " changed" : " unchanged"));
        intro->page = 3;
        settings_changed = 0;
        p1_key_fire = edit_p1_key_fire = 83;
        if (c.changed) edit_p1_key_fire = 90;
        auto r = spawn_actor(99, 176, k_widget_controls_row, 0, c.row_number, 0, 0, k_motion_slide_out, 0, 0, 0, 0.0f,
                             57.0f, 0.0f);
        move_controls_row(*r);
        EXPECT_FLOAT_EQ(r->y, 171.0f);
        EXPECT_EQ(r->i2, k_motion_hidden);
        EXPECT_EQ(intro->page, c.page);
        EXPECT_EQ(settings_changed, c.settings);
        EXPECT_EQ(p1_key_fire, c.row_number == 11 ? edit_p1_key_fire : 83);
        actor_list->clear();
    }
}

TEST_F(ControlsList, TheLastRowNarrowedTellsTheTitleTheListIsClosing) {
    intro->page = 3;
    for (int r : {10, 11}) {
        intro->controls_closed = 0;
        auto w = spawn_actor(99, 370, k_widget_controls_row, 0, r, 0, 0, k_motion_narrow, 0, 0, 0, 0.0f, 58.0f, 0.0f);
        move_controls_row(*w);
        EXPECT_EQ(w->i2, k_motion_slide_out);
        EXPECT_FLOAT_EQ(w->y, 364.0f) << "the slide-out starts in the same frame";
        EXPECT_EQ(intro->controls_closed, r == 11 ? 1 : 0);
    }
}

TEST_F(ControlsList, CommittingCopiesAllThirtySixSettings) {
    edit_p2_invert_y = p2_invert_y + 1;
    edit_p1_lock_mode = 2;
    p1_lock_mode = 1;
    edit_p2_pad_jump = 51;
    detect_control_changes();
    EXPECT_EQ(settings_changed, 1);
    EXPECT_EQ(p2_invert_y, edit_p2_invert_y);
    EXPECT_EQ(p1_lock_mode, 2);
    EXPECT_EQ(p2_pad_jump, 51);
    settings_changed = 0;
    detect_control_changes();
    EXPECT_EQ(settings_changed, 0) << "nothing differs any more";
}

}  // namespace test_controls_screens
}  // namespace zv
