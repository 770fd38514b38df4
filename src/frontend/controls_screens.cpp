// The controls list: eleven rows (kind 502) that slide in under the options item, show the bound
// key or pad button of the player the list belongs to, take a new one on the capture page, and on
// the way out commit the edited controls. Everything here edits the working copies; the live
// controls change only when the list has slid home.
#include <array>

#include "data/globals.h"
#include "frontend/menu_dialogs.h"
#include "frontend/menu_widgets.h"
#include "frontend/title.h"
#include "shell/input_layer.h"

namespace zv {

namespace {

// The menu pages the controls list moves between.
constexpr int k_page_options = 1;
constexpr int k_page_controls = 2;
constexpr int k_page_capture = 4;

constexpr int k_key_escape = 27;
// Presses in the first frames of the capture page are the confirm that opened it, not a choice.
constexpr int k_capture_blind_frames = 3;
// Pad buttons the capture takes, besides the two triggers.
constexpr int k_last_capturable_button = 20;
constexpr int k_left_trigger_code = 50;
constexpr int k_right_trigger_code = 51;

// A row's bar: narrow while it slides, full when shown, wider under the cursor.
constexpr float k_bar_narrow = 57.0f;
constexpr float k_bar_shown = 125.0f;
constexpr float k_bar_cursor = 138.0f;
constexpr float k_row_slide_step = 6.0f;
constexpr float k_bar_step = 4.0f;
constexpr float k_highlight_step = 2.0f;
// Where the rows hide, under the options list's first row.
constexpr float k_row_home_y = 171.0f;

// One player's working controls: the nine keys (charge, fire, jump, pause, lock, up, down, left,
// right), the five pad buttons (charge, fire, jump, pause, lock) and the input device.
struct WorkingControls {
    int* device;
    std::array<int*, 9> keys;
    std::array<int*, 5> pads;
};

const WorkingControls k_working_controls[2] = {
    {&edit_p1_input_device,
     {&edit_p1_key_charge, &edit_p1_key_fire, &edit_p1_key_jump, &edit_p1_key_pause, &edit_p1_key_lock,
      &edit_p1_key_up, &edit_p1_key_down, &edit_p1_key_left, &edit_p1_key_right},
     {&edit_p1_pad_charge, &edit_p1_pad_fire, &edit_p1_pad_jump, &edit_p1_pad_pause, &edit_p1_pad_lock}},
    {&edit_p2_input_device,
     {&edit_p2_key_charge, &edit_p2_key_fire, &edit_p2_key_jump, &edit_p2_key_pause, &edit_p2_key_lock,
      &edit_p2_key_up, &edit_p2_key_down, &edit_p2_key_left, &edit_p2_key_right},
     {&edit_p2_pad_charge, &edit_p2_pad_fire, &edit_p2_pad_jump, &edit_p2_pad_pause, &edit_p2_pad_lock}},
};

// Player 1 or 2's working controls; null for any other owner.
const WorkingControls* working_controls_of(int player) {
    if (player == 1 || player == 2) return &k_working_controls[player - 1];
    return nullptr;
}

// The rows of the list: the rest y (with no save; 20 lower with one) and which of the owner's key
// and pad bindings the row shows (-1 none). Rows 1 (input device) and 7 (lock mode) are changed by
// the menu input and take no key; rows 8 to 11 (the directions) take keys only.
struct ControlsRow {
    int row;
    float rest_y;
    int key_slot;
    int pad_slot;
};

constexpr ControlsRow k_controls_rows[] = {
    {1, 190.0f, -1, -1}, {2, 208.0f, 0, 0}, {3, 226.0f, 1, 1},  {4, 244.0f, 2, 2},
    {5, 262.0f, 3, 3},   {6, 280.0f, 4, 4}, {7, 298.0f, -1, -1}, {8, 316.0f, 5, -1},
    {9, 334.0f, 6, -1},  {10, 352.0f, 7, -1}, {11, 370.0f, 8, -1},
};
constexpr int k_last_controls_row = 11;

const ControlsRow* controls_row(int row) {
    for (const ControlsRow& r : k_controls_rows)
        if (r.row == row) return &r;
    return nullptr;
}

int* row_key(const ControlsRow& row, const WorkingControls& owner) {
    return row.key_slot < 0 ? nullptr : owner.keys[static_cast<size_t>(row.key_slot)];
}

int* row_pad(const ControlsRow& row, const WorkingControls& owner) {
    return row.pad_slot < 0 ? nullptr : owner.pads[static_cast<size_t>(row.pad_slot)];
}

// ---- Labels -------------------------------------------------------------------------------------

constexpr int k_label_buttons8 = 1;  // img_buttons8: key names and pad buttons
constexpr int k_label_buttons9 = 2;  // img_buttons9: digits and letters
constexpr int k_label_unbound_frame = 2;

struct KeyLabel {
    int code;
    int image;
    int frame;
};

constexpr KeyLabel k_key_labels[] = {
    {8, k_label_buttons8, 0},    {9, k_label_buttons8, 1},    {16, k_label_buttons8, 3},
    {17, k_label_buttons8, 4},   {37, k_label_buttons8, 5},   {39, k_label_buttons8, 7},
    {32, k_label_buttons8, 8},   {38, k_label_buttons8, 9},   {40, k_label_buttons8, 10},
    {111, k_label_buttons8, 14}, {106, k_label_buttons8, 15}, {109, k_label_buttons8, 16},
    {103, k_label_buttons8, 17}, {104, k_label_buttons8, 18}, {105, k_label_buttons8, 19},
    {107, k_label_buttons8, 20}, {100, k_label_buttons8, 21}, {101, k_label_buttons8, 22},
    {102, k_label_buttons8, 23}, {97, k_label_buttons8, 24},  {98, k_label_buttons8, 25},
    {99, k_label_buttons8, 26},  {96, k_label_buttons8, 27},  {110, k_label_buttons8, 28},
    {13, k_label_buttons8, 34},
    {192, k_label_buttons9, 0},  {49, k_label_buttons9, 1},   {50, k_label_buttons9, 2},
    {51, k_label_buttons9, 3},   {52, k_label_buttons9, 4},   {53, k_label_buttons9, 5},
    {54, k_label_buttons9, 6},   {55, k_label_buttons9, 7},   {56, k_label_buttons9, 8},
    {57, k_label_buttons9, 9},   {48, k_label_buttons9, 10},  {189, k_label_buttons9, 11},
    {81, k_label_buttons9, 12},  {87, k_label_buttons9, 13},  {69, k_label_buttons9, 14},
    {82, k_label_buttons9, 15},  {84, k_label_buttons9, 16},  {89, k_label_buttons9, 17},
    {85, k_label_buttons9, 18},  {73, k_label_buttons9, 19},  {79, k_label_buttons9, 20},
    {80, k_label_buttons9, 21},  {219, k_label_buttons9, 22}, {221, k_label_buttons9, 23},
    {65, k_label_buttons9, 24},  {83, k_label_buttons9, 25},  {68, k_label_buttons9, 26},
    {70, k_label_buttons9, 27},  {71, k_label_buttons9, 28},  {72, k_label_buttons9, 29},
    {74, k_label_buttons9, 30},  {75, k_label_buttons9, 31},  {76, k_label_buttons9, 32},
    {186, k_label_buttons9, 33}, {222, k_label_buttons9, 34}, {187, k_label_buttons9, 35},
    {90, k_label_buttons9, 36},  {88, k_label_buttons9, 37},  {67, k_label_buttons9, 38},
    {86, k_label_buttons9, 39},  {66, k_label_buttons9, 40},  {78, k_label_buttons9, 41},
    {77, k_label_buttons9, 42},  {188, k_label_buttons9, 43}, {190, k_label_buttons9, 44},
    {191, k_label_buttons9, 45},
};

// Pad labels are all on img_buttons8. Buttons 16 to 20 have no picture: their row keeps the
// label it had.
struct PadLabel {
    int code;
    int frame;
};

constexpr PadLabel k_pad_labels[] = {
    {-1, 2},  {0, 35},  {1, 36},  {2, 37},  {3, 38},  {4, 39},  {5, 40},  {6, 41},
    {7, 42},  {8, 43},  {9, 44},  {10, 45}, {11, 46}, {12, 49}, {13, 50}, {14, 51},
    {15, 52}, {50, 53}, {51, 54},
};

// ---- Capture ------------------------------------------------------------------------------------

void end_capture(c_Intro& intro, c_med& row) {
    row.i12 = 0;
    row.i13 = 0;
    intro.page = k_page_controls;
}

// The keyboard half of the capture: Esc gives up from the first frame; after the blind frames
// every bindable key pressed in this frame is taken in list order, so the later one wins.
void capture_key(c_Intro& intro, c_med& row, const ControlsRow& binding, const WorkingControls& owner) {
    if (key_hit(k_key_escape) != 0) end_capture(intro, row);
    // Esc closed the capture: a key pressed with it binds nothing.
    if (intro.page != k_page_capture) return;
    if (*owner.device != 1 || intro.capture_frames <= k_capture_blind_frames) return;
    int* key = row_key(binding, owner);
    if (key == nullptr) return;  // the device and lock-mode rows take no key
    for (int code : bindable_key_codes) {
        if (key_hit(code) == 0) continue;
        captured_key = code;
        clear_key_duplicates();
        *key = code;
        end_capture(intro, row);
    }
}

// The pad half of the capture: the buttons 0 to 20 of the capture pad pressed in this frame, then
// the two triggers; a later one overrides an earlier one.
void capture_pad_button(c_Intro& intro, c_med& row, const WorkingControls& owner) {
    if (intro.page != k_page_capture || row.state != intro.control_row) return;
    if (*owner.device < 2 || intro.capture_frames <= k_capture_blind_frames) return;
    for (int button = 0; button <= k_last_capturable_button; ++button) {
        if (joy_hit(button, capture_pad) == 0) continue;
        captured_key = button;
        assign_pad_button(row);
    }
    if (held_capture_trigger_50 == 1) {
        captured_key = k_left_trigger_code;
        assign_pad_button(row);
    }
    if (held_capture_trigger_51 == 1) {
        captured_key = k_right_trigger_code;
        assign_pad_button(row);
    }
}

bool any_key_unbound(const WorkingControls& player) {
    for (int* key : player.keys)
        if (*key == 0) return true;
    return false;
}

bool all_keys_bound(const WorkingControls& player) {
    for (int* key : player.keys)
        if (*key <= 0) return false;
    return true;
}

bool any_pad_unbound(const WorkingControls& player) {
    for (int* button : player.pads)
        if (*button == -1) return true;
    return false;
}

// Which player still has an action without a key or button: the list cannot close while one has.
// The pad capture runs in the middle of it, so a button taken this frame already counts for the
// pad checks after it.
void check_unbound_controls(c_Intro& intro, c_med& row, const WorkingControls* owner) {
    const WorkingControls& p1 = k_working_controls[0];
    const WorkingControls& p2 = k_working_controls[1];
    if (any_key_unbound(p1) && *p1.device == 1) intro.unbound_player = 1;
    if (all_keys_bound(p1)) intro.unbound_player = 0;
    if (!any_pad_unbound(p1) && *p1.device >= 2) intro.unbound_player = 0;
    if (any_key_unbound(p2) && *p2.device == 1) intro.unbound_player = 2;
    if (owner != nullptr) capture_pad_button(intro, row, *owner);
    if (any_pad_unbound(p1) && *p1.device >= 2) intro.unbound_player = 1;
    if (any_pad_unbound(p2) && *p2.device >= 2) intro.unbound_player = 2;
}

}  // namespace

// ---- Settings operations --------------------------------------------------------------------------

void clear_key_duplicates() {
    for (const WorkingControls& player : k_working_controls)
        for (int* key : player.keys)
            if (*key == captured_key) *key = 0;
}

namespace {
void clear_pad_duplicates(const WorkingControls& player) {
    for (int* button : player.pads)
        if (*button == captured_key) *button = -1;
}
}  // namespace

void clear_p1_pad_duplicates() { clear_pad_duplicates(k_working_controls[0]); }
void clear_p2_pad_duplicates() { clear_pad_duplicates(k_working_controls[1]); }

void assign_pad_button(c_med& row) {
    if (current_intro == nullptr) return;
    c_Intro& intro = *current_intro;
    const ControlsRow* binding = controls_row(row.state);
    const WorkingControls* owner = working_controls_of(intro.control_owner);
    if (binding == nullptr || owner == nullptr) return;
    int* button = row_pad(*binding, *owner);
    if (button == nullptr) return;
    clear_pad_duplicates(*owner);
    *button = captured_key;
    end_capture(intro, row);
}

void detect_control_changes() {
    struct Pair {
        int* edited;
        int* live;
    };
    static const Pair k_pairs[] = {
        {&edit_p1_key_right, &p1_key_right},     {&edit_p1_key_left, &p1_key_left},
        {&edit_p1_key_up, &p1_key_up},           {&edit_p1_key_down, &p1_key_down},
        {&edit_p1_key_fire, &p1_key_fire},       {&edit_p1_key_charge, &p1_key_charge},
        {&edit_p1_key_lock, &p1_key_lock},       {&edit_p1_key_pause, &p1_key_pause},
        {&edit_p1_key_jump, &p1_key_jump},       {&edit_p1_pad_fire, &p1_pad_fire},
        {&edit_p1_pad_charge, &p1_pad_charge},   {&edit_p1_pad_lock, &p1_pad_lock},
        {&edit_p1_pad_pause, &p1_pad_pause},     {&edit_p1_pad_jump, &p1_pad_jump},
        {&edit_p1_input_device, &p1_input_device}, {&edit_p1_lock_mode, &p1_lock_mode},
        {&edit_p1_invert_x, &p1_invert_x},       {&edit_p1_invert_y, &p1_invert_y},
        {&edit_p2_key_right, &p2_key_right},     {&edit_p2_key_left, &p2_key_left},
        {&edit_p2_key_up, &p2_key_up},           {&edit_p2_key_down, &p2_key_down},
        {&edit_p2_key_fire, &p2_key_fire},       {&edit_p2_key_charge, &p2_key_charge},
        {&edit_p2_key_lock, &p2_key_lock},       {&edit_p2_key_pause, &p2_key_pause},
        {&edit_p2_key_jump, &p2_key_jump},       {&edit_p2_pad_fire, &p2_pad_fire},
        {&edit_p2_pad_charge, &p2_pad_charge},   {&edit_p2_pad_lock, &p2_pad_lock},
        {&edit_p2_pad_pause, &p2_pad_pause},     {&edit_p2_pad_jump, &p2_pad_jump},
        {&edit_p2_input_device, &p2_input_device}, {&edit_p2_lock_mode, &p2_lock_mode},
        {&edit_p2_invert_x, &p2_invert_x},       {&edit_p2_invert_y, &p2_invert_y},
    };
    for (const Pair& pair : k_pairs) {
        if (*pair.edited != *pair.live) settings_changed = 1;
        *pair.live = *pair.edited;
    }
}

void set_key_label_frame(c_med& row) {
    if (row.i11 == 1) {
        if (row.i7 == 0) {
            row.i5 = k_label_buttons8;
            row.i14 = k_label_unbound_frame;
            return;
        }
        for (const KeyLabel& label : k_key_labels) {
            if (label.code != row.i7) continue;
            row.i5 = label.image;
            row.i14 = label.frame;
            return;
        }
    } else if (row.i11 >= 2) {
        for (const PadLabel& label : k_pad_labels) {
            if (label.code != row.i7) continue;
            row.i5 = k_label_buttons8;
            row.i14 = label.frame;
            return;
        }
    }
}

void move_controls_row(c_med& row) {
    if (current_intro == nullptr) return;
    c_Intro& intro = *current_intro;
    const ControlsRow* binding = controls_row(row.state);
    if (binding == nullptr) return;
    const WorkingControls* owner = working_controls_of(intro.control_owner);

    if (owner != nullptr) row.i11 = *owner->device;

    // Capture blink, and the label of what the row showed last frame.
    if (row.i2 > k_motion_hidden) {
        if (intro.page == k_page_capture && row.state == intro.control_row) row.i12 = 1;
        if (row.i12 == 1) row.i13 = (row.i13 + 1) % 10;
        set_key_label_frame(row);
    }
    if (anim_clock_2 == 0) row.i3 = (row.i3 + 1) % 8;

    const float save_shift = static_cast<float>(any_save_exists * 20);
    if (row.i2 == k_motion_slide_in) {
        row.y += k_row_slide_step;
        const float rest_y = binding->rest_y + save_shift;
        if (row.y > rest_y) {
            row.y = rest_y;
            row.i2 = k_motion_widen;
        }
    }

    // The code the row shows: a key on the keyboard; on a pad the button of rows 2 to 6, while the
    // direction rows keep showing their keys.
    if (owner != nullptr) {
        int* key = row_key(*binding, *owner);
        int* button = row_pad(*binding, *owner);
        if (*owner->device >= 2 && button != nullptr) {
            row.i7 = *button;
        } else if (key != nullptr && (*owner->device == 1 || binding->pad_slot < 0)) {
            row.i7 = *key;
        }
    }

    if (row.i2 == k_motion_widen) {
        row.f2 += k_bar_step;
        if (row.f2 > k_bar_shown) {
            row.f2 = k_bar_shown;
            row.i2 = k_motion_shown;
        }
    }
    if (row.i2 == k_motion_narrow) {
        row.f2 -= k_bar_step;
        if (row.f2 < k_bar_narrow) {
            row.f2 = k_bar_narrow;
            row.i2 = k_motion_slide_out;
            if (row.state == k_last_controls_row) intro.controls_closed = 1;
        }
    }
    if (row.i2 == k_motion_slide_out) {
        row.y -= k_row_slide_step;
        const float home_y = k_row_home_y + save_shift;
        if (row.y < home_y) {
            // The last row home commits the edited controls and gives the options list back.
            if (row.state == k_last_controls_row) {
                detect_control_changes();
                if (settings_changed == 1) settings_changed = 2;
                intro.page = k_page_options;
            }
            row.y = home_y;
            row.i2 = k_motion_hidden;
        }
    }

    if (row.i2 == k_motion_shown) row.i1 = row.state == intro.control_row ? 2 : 1;
    if (row.i1 == 1) {
        row.timer = 0;
        row.f2 -= k_highlight_step;
        if (row.f2 < k_bar_shown) row.f2 = k_bar_shown;
    } else if (row.i1 == 2) {
        row.timer = 1;
        row.f2 += k_highlight_step;
        if (row.f2 > k_bar_cursor) row.f2 = k_bar_cursor;
    }

    if (owner != nullptr && intro.page == k_page_capture && row.state == intro.control_row)
        capture_key(intro, row, *binding, *owner);

    check_unbound_controls(intro, row, owner);
}

}  // namespace zv
