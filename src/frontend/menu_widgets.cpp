// The title menu's widgets: spawning, finding, the main items' layout and the command writers.
#include "frontend/menu_widgets.h"

#include "data/entities.h"
#include "data/world.h"
#include "data/progress.h"

namespace zv {

int rate_change_notice = 0;

namespace {

// One widget of the first group. y is the row's y with no save; rows that lie on the scrolling
// menu pages move down 20 with a save (`below_saves`), the dialogs that stand at fixed places
// do not.
struct WidgetSpawnRow {
    int kind;
    int item;
    int x;
    int y;
    bool below_saves;
    int frame;
    int motion;
    float extent;  // bar width
    int centre;    // slot cards: the card that starts in the centre
};

constexpr int k_hid = k_motion_hidden;

// The options, controls, test, dialog, online-panel and slot widgets, in the order they are made.
const WidgetSpawnRow k_first_group[] = {
    // Controls rows, items 11 down to 1.
    {502, 11, 99, 171, true, 20, k_hid, 57, 0},
    {502, 10, 99, 171, true, 18, k_hid, 57, 0},
    {502, 9, 99, 171, true, 16, k_hid, 57, 0},
    {502, 8, 99, 171, true, 14, k_hid, 57, 0},
    {502, 7, 99, 171, true, 12, k_hid, 57, 0},
    {502, 6, 99, 171, true, 10, k_hid, 57, 0},
    {502, 5, 99, 171, true, 8, k_hid, 57, 0},
    {502, 4, 99, 171, true, 6, k_hid, 57, 0},
    {502, 3, 99, 171, true, 4, k_hid, 57, 0},
    {502, 2, 99, 171, true, 2, k_hid, 57, 0},
    {502, 1, 99, 171, true, 0, k_hid, 57, 0},
    // Test panels: sound, music.
    {505, 1, 99, 190, true, 2, k_hid, 57, 0},
    {505, 2, 99, 210, true, 1, k_hid, 57, 0},
    // Options rows.
    {501, 8, 59, 150, true, 12, k_hid, 59, 0},
    {501, 7, 59, 150, true, 14, k_hid, 59, 0},
    {501, 6, 59, 150, true, 10, k_hid, 59, 0},
    {501, 5, 59, 150, true, 8, k_hid, 59, 0},
    {501, 4, 59, 150, true, 6, k_hid, 59, 0},
    {501, 3, 59, 150, true, 4, k_hid, 59, 0},
    {501, 2, 59, 150, true, 2, k_hid, 59, 0},
    {501, 1, 59, 150, true, 0, k_hid, 59, 0},
    // Dialogs and notices, waiting off screen at the left.
    {503, 0, -170, 355, true, 0, 0, 0, 0},
    {503, 1, -170, 355, true, 0, 0, 0, 0},
    {503, 2, -170, 355, true, 0, 0, 0, 0},
    {503, 3, -170, 265, true, 0, 0, 0, 0},
    {503, 4, -170, 213, false, 0, 0, 0, 0},
    {503, 5, -170, 213, false, 0, 0, 0, 0},
    {503, 6, -170, 213, false, 0, 0, 0, 0},
    {503, 7, -170, 213, false, 0, 0, 0, 0},
    {503, 8, -170, 213, false, 0, 0, 0, 0},
    {503, 9, -170, 185, false, 0, 0, 0, 0},
    {503, 10, -170, 185, false, 0, 0, 0, 0},
    {503, 11, -170, 185, false, 0, 0, 0, 0},
    {503, 12, -170, 185, false, 0, 0, 0, 0},
    {503, 13, -170, 185, false, 0, 0, 0, 0},
    {503, 15, -170, 213, false, 0, 0, 0, 0},
    {503, 16, -170, 213, false, 0, 0, 0, 0},
    // Online-panel rows, items 11 down to 1.
    {504, 11, 59, 170, true, 2, k_hid, 59, 0},
    {504, 10, 59, 170, true, 2, k_hid, 59, 0},
    {504, 9, 59, 170, true, 2, k_hid, 59, 0},
    {504, 8, 59, 170, true, 2, k_hid, 59, 0},
    {504, 7, 59, 170, true, 2, k_hid, 59, 0},
    {504, 6, 59, 170, true, 2, k_hid, 59, 0},
    {504, 5, 59, 170, true, 2, k_hid, 59, 0},
    {504, 4, 59, 170, true, 2, k_hid, 59, 0},
    {504, 3, 59, 170, true, 2, k_hid, 59, 0},
    {504, 2, 59, 170, true, 1, k_hid, 59, 0},
    {504, 1, 59, 170, true, 0, k_hid, 59, 0},
    // Save-slot cards above the view; the first one starts in the centre.
    {506, 0, 63, -133, false, 0, 0, 0, 1},
    {506, 0, 230, -133, false, 0, 0, 0, 0},
    {506, 0, -110, -133, false, 0, 0, 0, 0},
    {506, 0, 330, -133, false, 0, 0, 0, 0},
    // The overwrite question.
    {503, 14, -170, 213, false, 0, 0, 0, 0},
};

// The main items in the order they are made; the load item last, and only with a save.
constexpr int k_main_spawn_order[] = {4, 3, 2, 1, 0};
constexpr int k_main_item_x = 63;
constexpr int k_main_items_gather_y = 88;  // where the sliding items start together
constexpr int k_main_top_row = 129;        // the first row (the load item's, with a save)
constexpr int k_main_row_step = 20;

int saves_shift() { return any_save_exists * 20; }

bool any_slot_used() {
    return slot_used_1 || slot_used_2 || slot_used_3 || slot_used_4 || slot_used_5 || slot_used_6 || slot_used_7;
}

// Runs `write` on every widget of the kind, in list order.
template <typename F>
void for_each_widget(int kind, F write) {
    if (!actor_list) return;
    for (const std::shared_ptr<c_med>& actor : *actor_list)
        if (actor && actor->kind == kind) write(*actor);
}

}  // namespace

std::shared_ptr<c_med> find_widget(int kind, int item) {
    if (!actor_list) return nullptr;
    for (const std::shared_ptr<c_med>& actor : *actor_list)
        if (actor && actor->kind == kind && actor->state == item) return actor;
    return nullptr;
}

void spawn_menu_widgets() {
    const int s = saves_shift();
    for (const WidgetSpawnRow& row : k_first_group) {
        const int y = row.below_saves ? row.y + s : row.y;
        spawn_actor(row.x, y, row.kind, row.frame, row.item, 0, 0, row.motion, 0, 0, row.centre, 0.0f, row.extent, 0.0f);
    }
}

void spawn_main_menu_items(bool slide_in) {
    const int s = saves_shift();
    for (int item : k_main_spawn_order) {
        if (item == 0 && any_save_exists != 1) continue;
        // Placed at its row: items 1 to 4 below the load item's row, the load item at the top.
        int y = k_main_items_gather_y;
        if (!slide_in) y = item == 0 ? k_main_top_row : k_main_top_row - k_main_row_step + k_main_row_step * item + s;
        spawn_actor(k_main_item_x, y, k_widget_main_item, 0, item, 0, 0, k_motion_slide_in, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    }
}

void layout_main_menu_items() {
    if (any_slot_used()) return;
    for_each_widget(k_widget_main_item, [](c_med& item) {
        if (item.state == 0) item.y = -3000.0f;  // out of sight
        else if (item.state >= 1 && item.state <= 4)
            item.y = static_cast<float>(k_main_top_row + k_main_row_step * (item.state - 1));
    });
}

// ---- Commands ---------------------------------------------------------------------------------

void command_options_list_opening() {
    for_each_widget(k_widget_main_item, [](c_med& item) {
        if (item.state == 2) item.i2 = k_motion_shown;
        else if (item.state > 2) item.i2 = k_motion_narrow;
    });
    for_each_widget(k_widget_options_row, [](c_med& row) { row.i2 = k_motion_slide_in; });
}

void command_options_list_closing() {
    for_each_widget(k_widget_main_item, [](c_med& item) {
        if (item.state == 2) item.i2 = k_motion_widen;
        else if ((item.state == 3 || item.state == 4) && (item.i2 == k_motion_slide_in || item.i2 == k_motion_narrow)) {
            item.i2 = k_motion_slide_out;
            item.i9 = 0;
        }
    });
    for_each_widget(k_widget_options_row, [](c_med& row) {
        row.i2 = k_motion_narrow;
        row.i1 = 0;
    });
}

void command_controls_list_opening() {
    for_each_widget(k_widget_main_item, [](c_med& item) {
        if (item.state > 2) item.i2 = k_motion_controls_aside;
    });
    for_each_widget(k_widget_options_row, [](c_med& row) {
        if (row.state > 1) row.i2 = k_motion_controls_aside;
    });
    for_each_widget(k_widget_controls_row, [](c_med& row) { row.i2 = k_motion_slide_in; });
}

void command_controls_list_closing() {
    for_each_widget(k_widget_main_item, [](c_med& item) {
        if (item.i2 == k_motion_controls_aside) item.i2 = k_motion_controls_back;
    });
    for_each_widget(k_widget_options_row, [](c_med& row) {
        if (row.i2 == k_motion_controls_aside) row.i2 = k_motion_controls_back;
    });
    for_each_widget(k_widget_controls_row, [](c_med& row) {
        row.i2 = k_motion_narrow;
        row.i1 = 0;
    });
}

void command_sound_test_opening() {
    for_each_widget(k_widget_main_item, [](c_med& item) {
        if (item.state > 2) item.i2 = k_motion_sound_aside;
    });
    for_each_widget(k_widget_options_row, [](c_med& row) {
        if (row.state > 2) row.i2 = k_motion_sound_aside;
    });
    for_each_widget(k_widget_test_panel, [](c_med& panel) {
        if (panel.state == 1) panel.i2 = k_motion_sound_aside;
    });
}

void command_sound_test_closing() {
    for_each_widget(k_widget_main_item, [](c_med& item) {
        if (item.state > 2) item.i2 = k_motion_sound_back;
    });
    for_each_widget(k_widget_options_row, [](c_med& row) {
        if (row.state > 2) row.i2 = k_motion_sound_back;
    });
}

void command_music_test_opening() {
    for_each_widget(k_widget_main_item, [](c_med& item) {
        if (item.state > 2) item.i2 = k_motion_sound_aside;
    });
    for_each_widget(k_widget_options_row, [](c_med& row) {
        if (row.state > 3) row.i2 = k_motion_music_aside;
    });
    // The test panel's opening motion is the same number for both tests.
    for_each_widget(k_widget_test_panel, [](c_med& panel) {
        if (panel.state == 2) panel.i2 = k_motion_sound_aside;
    });
}

void command_music_test_closing() {
    for_each_widget(k_widget_main_item, [](c_med& item) {
        if (item.state > 2) item.i2 = k_motion_sound_back;
    });
    for_each_widget(k_widget_options_row, [](c_med& row) {
        if (row.state > 3) row.i2 = k_motion_music_back;
    });
}

void command_test_panel_out(int item) {
    for_each_widget(k_widget_test_panel, [item](c_med& panel) {
        if (panel.state == item) panel.i2 = k_motion_narrow;
    });
}

void command_online_panel_opening() {
    for_each_widget(k_widget_main_item, [](c_med& item) {
        if (item.state == 3) item.i2 = k_motion_shown;
        else if (item.state == 4) {
            item.i2 = k_motion_narrow;
            item.i10 = 1;  // the quit item passes below the online panel
        }
    });
    for_each_widget(k_widget_online_row, [](c_med& row) { row.i2 = k_motion_slide_in; });
}

void command_online_panel_closing() {
    for_each_widget(k_widget_main_item, [](c_med& item) {
        if (item.state == 3) item.i2 = k_motion_widen;
        else if (item.state == 4 && item.i2 == k_motion_narrow) {
            item.i2 = k_motion_slide_out;
            item.i9 = 0;
        }
    });
    for_each_widget(k_widget_online_row, [](c_med& row) { row.i2 = k_motion_narrow; });
}

void command_slot_cards(int slide) {
    for_each_widget(k_widget_slot_card, [slide](c_med& card) {
        if (card.i3 == 0) card.i3 = slide;
    });
}

}  // namespace zv
