// The title screen's fixed pictures as data. A menu draw row is one sprite of a picture: an image
// slot, a frame (a number plus what the row reads from its record), a position (likewise) and a
// named condition; or, instead of a sprite, a painter that does one thing the sprites cannot (a
// filled rectangle, a blend switch, a number display). A row may repeat its sprite along a
// ladder. The rows of a table run in the order they are written, so later pieces cover earlier
// ones.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "actors/whole_pixels.h"
#include "platform/image.h"
#include "shell/sprite_draw.h"

namespace zv {

class c_base;
struct c_med;

// offset + what the reader returns (a field, a mirrored or scaled field, the camera); with no
// reader the offset alone.
template <class Rec>
struct MenuCoord {
    float offset = 0.0f;
    float (*read)(const Rec&) = nullptr;
    float at(const Rec& rec) const { return read == nullptr ? offset : read(rec) + offset; }
};

template <class Rec>
struct MenuFrame {
    int constant = 0;
    int (*read)(const Rec&) = nullptr;
    int at(const Rec& rec) const { return read == nullptr ? constant : add_wrapped(constant, read(rec)); }
};

template <class Rec>
struct MenuDrawRow {
    const std::shared_ptr<c_Image>* image = nullptr;  // null: the painter runs instead
    MenuFrame<Rec> frame{};
    MenuCoord<Rec> x{};
    MenuCoord<Rec> y{};
    bool (*when)(const Rec&) = nullptr;  // null: always
    // A ladder: `count` sprites in all, each `step_x`, `step_y` further on and `step_frame` frames
    // later than the one before. Null: one sprite.
    int (*count)(const Rec&) = nullptr;
    float step_x = 0.0f;
    float step_y = 0.0f;
    int step_frame = 0;
    // The painter gets the application object for the text services; the title art has none.
    void (*painter)(Rec& rec, c_base* app) = nullptr;
};

template <class Rec>
void draw_menu_row(const MenuDrawRow<Rec>& row, Rec& rec, c_base* app) {
    if (row.when != nullptr && !row.when(rec)) return;
    if (row.image == nullptr) {
        if (row.painter != nullptr) row.painter(rec, app);
        return;
    }
    const float x = row.x.at(rec);
    const float y = row.y.at(rec);
    const int frame = row.frame.at(rec);
    const int count = row.count == nullptr ? 1 : row.count(rec);
    for (int k = 0; k < count; ++k) {
        draw_image_frame(*row.image, x + row.step_x * static_cast<float>(k), y + row.step_y * static_cast<float>(k),
                         add_wrapped(frame, row.step_frame * k));
    }
}

// Every row of a table, in order, for one record.
template <class Rec>
void draw_menu_rows(std::span<const MenuDrawRow<Rec>> rows, Rec& rec, c_base* app = nullptr) {
    for (const MenuDrawRow<Rec>& row : rows) draw_menu_row(row, rec, app);
}

// ---- The main items (kind 500), shared by the title pass and the widget pass ---------------------

// The ladder from the rail down to the new-game item (item 1 only), drawn with the items at rest
// whatever the item's motion.
void draw_main_item_connector(c_med& item);
// Button, cursor mark, rail stop, icon and caption of one main item.
void draw_main_item_parts(c_med& item);

}  // namespace zv
