#include "levels/colbox.h"

#include <memory>

#include "data/entities.h"
#include "data/level_tables.h"
#include "data/progress.h"
#include "data/world.h"
#include "levels/level_builders.h"

namespace zv {

namespace {

// The window around the 320 x 240 view in which boxes are live: 60 pixels of margin left and
// right, 50 above and 50 below.
constexpr float k_window_left = -60.0f;
constexpr float k_window_right = 380.0f;
constexpr float k_window_top = -50.0f;
constexpr float k_window_bottom = 290.0f;

// Area 6 is seen from above: its staircases step one pixel across and two down.
constexpr int k_top_down_area = 6;

// One box with every field 0 but its place, size and kind, appended and made current.
void add_box(int x, int y, int w, int h, int kind) {
    auto box = std::make_shared<c_colbox>();
    box->x = x;
    box->y = y;
    box->w = w;
    box->h = h;
    box->box_kind = kind;
    colbox_list->add_last(box);
    current_colbox = std::move(box);
}

// How one staircase step moves from the previous one: across by a step's width (or by one pixel
// in the top-down area), and one pixel (two in the top-down area) up or down.
struct StairStep {
    int dx;
    int dy;
};

StairStep stair_step(int w, int direction) {
    if (current_area == k_top_down_area) return {1, 2 * direction};
    return {w, direction};
}

void build_slope(std::span<const int> table, int last_start, int direction) {
    for (int at = 0; at <= last_start; at += k_slope_record_size) {
        const int n = table[static_cast<size_t>(at)];
        const int x = table[static_cast<size_t>(at + 1)];
        const int y = table[static_cast<size_t>(at + 2)];
        const int w = table[static_cast<size_t>(at + 3)];
        const int h = table[static_cast<size_t>(at + 4)];
        const int kind = table[static_cast<size_t>(at + 5)];
        const StairStep step = stair_step(w, direction);
        for (int i = 0; i < n; ++i) add_box(x + i * step.dx, y + i * step.dy, w, h, kind);
    }
}

// ---- Expiry and the vertical window, by area ----------------------------------------------------

struct Window {
    int left;
    int right;
    int top;
    int bottom;
};

// Area 5 drops the boxes behind the first section once it stands, then whatever lies behind the
// route the players took.
void expire_area5(c_colbox& box, const Window&) {
    const int right = box.x + box.w;
    if (area_section_step == 1 && right < 2400) box.expire = 1;
    if (area5_route == 1 && right < static_cast<int>(camera_x - 30.0f)) box.expire = 1;
    if (area5_route == 2 && right < 3500) box.expire = 1;
}

// Area 6 scrolls vertically: the boxes left below (progress 1 and 11) or above (progress 7) go,
// and only the boxes inside the window's height are live.
void expire_area6(c_colbox& box, const Window& window) {
    const int bottom = box.y + box.h;
    if (area_progress == 1 || area_progress == 11) {
        if (static_cast<float>(box.y) > camera_y + k_window_bottom) box.expire = 1;
    } else if (area_progress == 7) {
        if (static_cast<float>(bottom) < camera_y + k_window_top) box.expire = 1;
    }
    if (bottom < window.top || box.y > window.bottom) box.active = 0;
}

// Area 7: the climb drops what lies below the lift; in the tower a second player's boxes left of
// the tower go.
void expire_area7(c_colbox& box, const Window& window) {
    const int bottom = box.y + box.h;
    if (area_progress == 2) {
        if (static_cast<float>(bottom) < camera_y - 30.0f && box.x < 8000) box.expire = 1;
        if (bottom < window.top || box.y > window.bottom) box.active = 0;
    } else if (area_progress == 3 || area_progress == 4) {
        if (player_count == 2 && box.x < 5650) box.expire = 1;
    }
}

using AreaBoxRule = void (*)(c_colbox& box, const Window& window);

struct AreaBoxRuleRow {
    int area;
    AreaBoxRule rule;
};

// Areas 1 to 4 have no rule here: their scripts remove boxes themselves.
constexpr AreaBoxRuleRow k_area_box_rules[] = {
    {5, expire_area5},
    {6, expire_area6},
    {7, expire_area7},
};

}  // namespace

void build_collision_boxes(std::span<const int> table, int last_start) {
    for (int at = 0; at <= last_start; at += k_box_record_size)
        add_box(table[static_cast<size_t>(at)], table[static_cast<size_t>(at + 1)], table[static_cast<size_t>(at + 2)],
                table[static_cast<size_t>(at + 3)], table[static_cast<size_t>(at + 4)]);
}

void build_rising_slope(std::span<const int> table, int last_start) { build_slope(table, last_start, -1); }

void build_falling_slope(std::span<const int> table, int last_start) { build_slope(table, last_start, 1); }

void update_collision_box_window() {
    c_colbox& box = *current_colbox;
    const Window window{static_cast<int>(camera_x + k_window_left), static_cast<int>(camera_x + k_window_right),
                        static_cast<int>(camera_y + k_window_top), static_cast<int>(camera_y + k_window_bottom)};
    box.active = (box.x + box.w > window.left && box.x < window.right) ? 1 : 0;
    for (const AreaBoxRuleRow& row : k_area_box_rules)
        if (row.area == current_area) row.rule(box, window);
    if (box.expire == 1) box.remove = 1;
}

void update_collision_boxes() {
    if (colbox_list == nullptr) return;  // before the world's lists are made
    for (auto it = colbox_list->begin(); it != colbox_list->end(); ++it) {
        current_colbox = *it;
        update_collision_box_window();
        if (current_colbox->remove == 1) colbox_list->unlink(it.node());
    }
}

}  // namespace zv
