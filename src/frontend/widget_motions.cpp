// The list motions of the title menu: the main items, the options rows, the online-panel rows and
// the test panels, one frame each. The menu input starts a motion by writing its number into the
// widget; the motion moves it, stops it at its row and, at its end, moves the page on.
//
// Rows are given for a menu without a save; with a save every rest and stop position lies 20 lower.
#include <algorithm>
#include <string>

#include "content/graphics_settings.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/world.h"
#include "frontend/menu_widgets.h"
#include "frontend/title.h"
#include "platform/host.h"
#include "shell/base.h"

namespace zv {

namespace {

int saves_shift() { return any_save_exists * 20; }

// The title object the motions report to; a widget pass without one moves widgets only.
c_Intro* intro() { return current_intro.get(); }

int step_8(int value) { return (value + 1) % 8; }

// ---- Main items ----------------------------------------------------------------------------------

// Where items 3 and 4 stop in each motion that moves them aside, before the saves shift. The
// narrowing and returning stops grow with the options list's length (`video_option_rows` x 20).
struct MainItemStops {
    int item;
    int aside_for_options;   // motion 3 (span-relative)
    int aside_for_controls;  // motion 5 (span-relative)
    int aside_for_tests;     // motion 7 (span-relative)
    int home_row;            // motion 4 ends here (absolute)
};
const MainItemStops k_main_item_stops[] = {
    {3, 275, 479, 295, 169},
    {4, 295, 499, 315, 189},
};
constexpr int k_quit_below_online_panel = 415;  // the quit item's stop while the online panel is open

const MainItemStops* stops_of(int item) {
    for (const MainItemStops& row : k_main_item_stops)
        if (row.item == item) return &row;
    return nullptr;
}

// The row a sliding main item stops at; false for the load item while no save exists (it has no
// stop and goes on sliding out of sight).
bool main_item_row(int item, int& row) {
    if (item < 0 || item > 4) return false;
    if (any_save_exists == 1) {
        row = 129 + 20 * item;
        return true;
    }
    if (item == 0) return false;
    row = 109 + 20 * item;
    return true;
}

void make_room_below_options(c_med& item) {
    const MainItemStops* stops = stops_of(item.state);
    if (!stops) return;
    const int s = saves_shift();
    const int span = video_option_rows * 20;
    c_Intro* title = intro();
    switch (item.i2) {
    case k_motion_narrow: {
        const int stop = (item.state == 4 && item.i10 == 1 ? k_quit_below_online_panel : span + stops->aside_for_options) + s;
        item.y += 4.0f;
        if (item.y > stop) item.y = static_cast<float>(stop);
        break;
    }
    case k_motion_slide_out:
        if (title && title->list_state == 1) {
            item.i9 += 1;
            if (item.i9 >= 2) item.y -= 4.0f;
            const int home = stops->home_row + s;
            if (item.y < home) {
                item.y = static_cast<float>(home);
                item.i2 = k_motion_slide_in;
                item.i9 = 0;
                item.i10 = 0;
            }
        }
        break;
    case k_motion_controls_aside: {
        const int stop = span + stops->aside_for_controls + s;
        item.y += 6.0f;
        if (item.y > stop) item.y = static_cast<float>(stop);
        break;
    }
    case k_motion_controls_back:
        if (title && title->controls_closed == 1) {
            item.y -= 6.0f;
            const int back = span + stops->aside_for_options + s;
            if (item.y < back) {
                item.y = static_cast<float>(back);
                item.i2 = k_motion_narrow;
                item.i9 = 0;
            }
        }
        break;
    case k_motion_sound_aside: {
        const int stop = span + stops->aside_for_tests + s;
        item.y += 4.0f;
        if (item.y > stop) item.y = static_cast<float>(stop);
        break;
    }
    case k_motion_sound_back: {
        item.y -= 4.0f;
        const int back = span + stops->aside_for_options + s;
        if (item.y < back) {
            item.y = static_cast<float>(back);
            item.i2 = k_motion_narrow;
            item.i9 = 0;
        }
        break;
    }
    default:
        break;
    }
}

// ---- Options rows --------------------------------------------------------------------------------

// The working window size index as the window height it picks; 4 is the automatic size (0).
struct WindowSizeRow {
    int index;
    float height;
};
const WindowSizeRow k_window_sizes[] = {{0, 480.0f}, {1, 720.0f}, {2, 960.0f}, {3, 1050.0f}, {4, 0.0f}};

constexpr int k_option_rows_home = 150;  // where hidden options rows wait
constexpr int k_option_rows_top = 170;   // row 1's rest
constexpr float k_row_on_screen = 59.0f;
constexpr float k_row_off_screen = 659.0f;

int option_rest(int row) { return k_option_rows_top + 20 * (row - 1) + saves_shift(); }

// The options list's last row, which applies the settings as the list closes: 7 in full screen
// without a resolution choice, 8 in a window or in full screen with one; none otherwise.
bool is_last_options_row(int row) {
    if (graphics_mode == 1 && !ini_layout) return row == 7;
    if (graphics_mode == 2 || (graphics_mode == 1 && ini_layout)) return row == 8;
    return false;
}

// Leaving the options list puts the working frame rate and video mode in force; only a frame rate
// that really changed raises its notice.
void apply_options_on_close(c_base& app) {
    if (c_Intro* title = intro()) title->main_locked = 0;
    if (update_rate != edit_update_rate) {
        update_rate = edit_update_rate;
        fw_set_update_rate(edit_update_rate);
        fw_update_rate_copy = edit_update_rate;
        rate_change_notice = 1;
    }
    apply_video_mode(app);
}

void show_option_values(c_med& row) {
    if (row.state == 4) {
        if (edit_update_rate == 50) row.i4 = 0;
        else if (edit_update_rate == 60) row.i4 = 1;
    } else if (row.state == 5) {
        if (edit_graphics_mode >= 1 && edit_graphics_mode <= 3) row.i4 = 3 + edit_graphics_mode;
    } else if (row.state == 6 || row.state == 7) {
        row.x = graphics_mode < 3 ? k_row_on_screen : k_row_off_screen;
    } else if (row.state == 8) {
        row.x = (graphics_mode == 2 || ini_layout) ? k_row_on_screen : k_row_off_screen;
        if (graphics_mode == 2)
            for (const WindowSizeRow& size : k_window_sizes)
                if (size.index == edit_window_size_index) edit_window_height = size.height;
    }
}

// The rows below an opening panel step aside and come back; which rows move and how far.
void make_room_in_options(c_med& row) {
    const int rest = option_rest(row.state);
    c_Intro* title = intro();
    switch (row.i2) {
    case k_motion_controls_aside: {
        if (row.state < 2) break;
        const int stop = 399 + 20 * (row.state - 2) + saves_shift();
        row.y += 6.0f;
        if (row.y > stop) row.y = static_cast<float>(stop);
        break;
    }
    case k_motion_controls_back:
        if (title && title->controls_closed == 1) {
            row.y -= 6.0f;
            if (row.y <= rest) {
                row.y = static_cast<float>(rest);
                row.i2 = k_motion_widen;
            }
        }
        break;
    case k_motion_sound_aside:
    case k_motion_music_aside: {
        row.y += 4.0f;
        if (row.y > rest + 20) row.y = static_cast<float>(rest + 20);
        break;
    }
    case k_motion_sound_back:
    case k_motion_music_back:
        row.y -= 4.0f;
        if (row.y <= rest) {
            row.y = static_cast<float>(rest);
            row.i2 = k_motion_widen;
        }
        break;
    default:
        break;
    }
}

// ---- Online rows ---------------------------------------------------------------------------------

constexpr int k_online_rows_home = 170;

int online_stop(int row) { return (row == 1 ? 190 : 210 + 20 * (row - 2)) + saves_shift(); }

}  // namespace

// ---- Main items ----------------------------------------------------------------------------------

void move_main_item(c_med& item) {
    c_Intro* title = intro();
    if (anim_clock_2 == 0) item.frame = step_8(item.frame);

    if (item.i2 == k_motion_slide_in) {
        item.y += 4.0f;
        int row = 0;
        if (main_item_row(item.state, row) && item.y > row) {
            item.y = static_cast<float>(row);
            item.i2 = k_motion_widen;
            // The last item home opens the main menu to input.
            if (item.state == 4 && title) title->page = 0;
        }
    }

    if (item.i1 == 1) {
        item.timer = 0;
        item.x = std::max(63.0f, item.x - 2.0f);
        item.f2 += 0.1f;
        if (anim_clock_3 == 0) item.i14 = std::max(0, item.i14 - 1);
    } else if (item.i1 == 2) {
        if (anim_clock_2 == 0) item.timer = step_8(item.timer);
        item.x = std::min(77.0f, item.x + 2.0f);
        item.f2 += 0.1f;
        if (anim_clock_3 == 0) item.i14 = std::min(5, item.i14 + 1);
    }
    const bool settled = item.i2 == k_motion_widen || item.i2 == k_motion_shown;
    item.i1 = (title && settled && item.state == title->main_choice) ? 2 : 1;

    make_room_below_options(item);
}

// ---- Options rows --------------------------------------------------------------------------------

void move_options_row(c_base& app, c_med& row) {
    c_Intro* title = intro();
    const bool shown = row.i2 != k_motion_hidden;
    if (shown) show_option_values(row);
    if (shown && anim_clock_2 == 0) row.i3 = step_8(row.i3);

    if (row.i2 == k_motion_slide_in) {
        row.y += 4.0f;
        const int rest = option_rest(row.state);
        if (row.y > rest) {
            row.y = static_cast<float>(rest);
            row.i2 = k_motion_widen;
        }
    }

    if (row.i2 == k_motion_slide_out) {
        row.y -= 4.0f;
        const int home = k_option_rows_home + saves_shift();
        if (row.y < home) {
            row.y = static_cast<float>(home);
            row.i2 = k_motion_hidden;
            if (is_last_options_row(row.state)) apply_options_on_close(app);
        }
    }

    if (row.i2 == k_motion_widen) {
        row.f2 += 4.0f;
        if (row.f2 > 129.0f) {
            row.f2 = 129.0f;
            row.i2 = k_motion_shown;
            if (row.state == 5 && title) title->list_state = 2;  // the list stands fully open
        }
    } else if (row.i2 == k_motion_narrow) {
        row.f2 -= 4.0f;
        if (row.f2 < 59.0f) {
            row.f2 = 59.0f;
            row.i2 = k_motion_slide_out;
            if (is_last_options_row(row.state) && title) title->list_state = 1;  // the list has closed
        }
    }

    row.f5 = (row.f4 - row.f3) * 0.3f;
    row.f3 += row.f5;

    if (row.i1 == 1) {
        row.timer = 0;
        row.f2 = std::max(129.0f, row.f2 - 2.0f);
        row.f4 = 0.0f;
    } else if (row.i1 == 2) {
        row.timer = (row.state == 1 && title && title->control_row > 0) ? 0 : 1;
        row.f2 = std::min(143.0f, row.f2 + 2.0f);
        if (row.i4 == 4 || row.i4 == 5) row.f4 = 10.0f;
        else if (row.i4 == 6) row.f4 = 44.0f;
    }
    if (row.i2 == k_motion_shown) row.i1 = (title && row.state == title->options_row) ? 2 : 1;

    make_room_in_options(row);
}

// ---- Online rows ---------------------------------------------------------------------------------

void format_widget_value(c_med& row) {
    // Four digit places: a rank of five digits or more shows as 9999, and a negative one as 0.
    const int rank = std::clamp(row.i15, 0, 9999);
    std::string text = std::to_string(rank);
    text.insert(0, 4 - text.size(), '0');
    int* places[4] = {&row.i12, &row.i13, &row.i16, &row.i17};
    for (int k = 0; k < 4; ++k) {
        const int digit = text[static_cast<size_t>(k)] - '0';
        *places[k] = digit == 0 ? 10 : digit;
    }
}

void move_online_row(c_base& app, c_med& row) {
    c_Intro* title = intro();
    const bool entry = row.state >= 2 && row.state <= 11;
    if (row.i2 != k_motion_hidden && anim_clock_2 == 0) row.i3 = step_8(row.i3);
    if (row.i2 == k_motion_slide_in) row.y += 4.0f;

    if (row.i2 == k_motion_slide_out) {
        if (row.state != 1 || (title && title->list_state == 1)) row.y -= 4.0f;
        const int home = k_online_rows_home + saves_shift();
        if (row.y < home) {
            row.y = static_cast<float>(home);
            row.i2 = k_motion_hidden;
            if (row.state == 11 && title) title->page = 0;
        }
    }

    if (row.i2 == k_motion_slide_in) {
        const int stop = online_stop(row.state);
        if (row.y > stop) {
            row.y = static_cast<float>(stop);
            row.i2 = k_motion_widen;
        }
    }
    if (entry) row.i15 = app.menu_row_value[static_cast<size_t>(row.state - 2)];

    if (row.i2 == k_motion_widen) {
        row.f2 += 4.0f;
        row.f3 = std::min(22.0f, row.f3 + 2.0f);
        const float full = row.state == 1 ? 129.0f : 143.0f;
        if (row.f2 > full) {
            row.f2 = full;
            row.i2 = k_motion_shown;
        }
    } else if (row.i2 == k_motion_narrow) {
        row.f2 -= 4.0f;
        row.f3 = std::max(0.0f, row.f3 - 2.0f);
        if (row.f2 < 59.0f) {
            row.f2 = 59.0f;
            if (row.state != 1) {
                row.i2 = k_motion_slide_out;
                if (row.state == 11 && title) title->list_state = 1;
            } else if (title && title->list_state == 1) {
                row.i2 = k_motion_slide_out;
            }
        }
    }

    // The view switch under the cursor stands out.
    if (row.state == 1 && row.i2 == k_motion_shown && title) {
        if (title->page == 6) row.f2 = std::max(129.0f, row.f2 - 2.0f);
        else if (title->page == 40) row.f2 = std::min(143.0f, row.f2 + 2.0f);
    }

    if (entry) {
        format_widget_value(row);
        row.i15 = std::min(row.i15, 9999);
        row.f8 = (row.f6 - row.f7) * 0.3f;
        row.f7 += row.f8;
        if (row.i2 == k_motion_widen || row.i2 == k_motion_shown) {
            if (row.f5 - 90.0f > 0.0f) row.f6 = row.f5 - 90.0f;
            row.label = app.menu_row_label[static_cast<size_t>(row.state - 2)];
            const float box = row.i15 < 100 ? -3.0f : row.i15 < 1000 ? -9.0f : -15.0f;
            row.f9 = std::max(box, row.f9 - 1.0f);
        } else {
            row.f6 = 0.0f;
            row.label = u"no name";
            row.f9 = std::min(0.0f, row.f9 + 1.0f);
        }
    }
}

// ---- Test panels ---------------------------------------------------------------------------------

void move_test_panel(c_med& panel) {
    c_Intro* title = intro();
    if (anim_clock_2 == 0) panel.i3 = step_8(panel.i3);
    const int s = saves_shift();
    const bool sound = panel.state == 1;

    if (panel.i2 == k_motion_widen) {
        panel.f2 += 4.0f;
        panel.f3 = panel.f2 * 0.5f;
        if (panel.f2 > 125.0f) {
            panel.f2 = 125.0f;
            panel.i2 = k_motion_shown;
        }
    } else if (panel.i2 == k_motion_narrow) {
        panel.f2 -= 4.0f;
        panel.f3 = panel.f2 * 0.5f;
        if (panel.f2 < 57.0f) {
            panel.f2 = 57.0f;
            panel.i2 = k_motion_slide_out;
            if (title && title->page == 32) title->page = 33;
            else if (title && title->page == 37) title->page = 38;
        }
    }

    if (panel.i2 == k_motion_sound_aside) {
        panel.f3 = panel.f2 * 0.5f;
        panel.y += 4.0f;
        const int stop = (sound ? 210 : 230) + s;
        if (panel.y > stop) {
            panel.y = static_cast<float>(stop);
            panel.i2 = k_motion_widen;
        }
    } else if (panel.i2 == k_motion_slide_out) {
        panel.y -= 4.0f;
        const int home = (sound ? 190 : 210) + s;
        if (panel.y < home) {
            panel.y = static_cast<float>(home);
            panel.i2 = k_motion_slide_in;  // at rest
            if (title) title->page = 1;
        }
    }

    // The test under the cursor stands out.
    if (panel.i2 == k_motion_shown && title && (panel.state == 1 || panel.state == 2)) {
        const int resting_page = sound ? 30 : 35;
        const int active_page = sound ? 31 : 36;
        if (title->page == resting_page) panel.f2 = std::max(125.0f, panel.f2 - 2.0f);
        else if (title->page == active_page) panel.f2 = std::min(139.0f, panel.f2 + 2.0f);
    }
}

}  // namespace zv
