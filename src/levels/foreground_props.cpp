// The props drawn over the players: a second picture of some scenery kinds, their near side, so
// that the players pass behind it. One table for every area, each area adding its rows; a prop
// draws every row of its area and kind whose condition holds, in table order. No level-frame
// test: a prop exists only once its area's script has built it.
#include <memory>

#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/backdrops.h"
#include "levels/prop.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

using ImageSlot = const std::shared_ptr<c_Image>*;

// Of the area-1 kinds 8, 9 and 10 only the pieces standing at y 210 have a near side.
bool on_area1_ground_line(const c_dun& prop) { return trunc_to_int(prop.y) == 210; }

struct ForegroundRow {
    int area;
    int kind;
    ImageSlot image;
    int frame;
    const int* frame_step;  // added to frame when set
    bool (*only_while)(const c_dun& prop);  // null: always
};

constexpr ForegroundRow k_foreground_rows[] = {
    {1, 3, &img_level_1_atlas_3, 2, nullptr, nullptr},
    {1, 4, &img_level_1_atlas_4, 2, nullptr, nullptr},
    {1, 5, &img_level_1_atlas_5, 1, nullptr, nullptr},
    {1, 8, &img_level_1_atlas_8, 2, nullptr, on_area1_ground_line},
    {1, 9, &img_level_1_atlas_9, 2, nullptr, on_area1_ground_line},
    {1, 10, &img_level_1_atlas_10, 2, nullptr, on_area1_ground_line},
    {1, 20, &img_a_ob21, 4, &anim_step_4_4, nullptr},
    // Filled by the area 6 and area 7 scenery: their rows come with their areas.
};

void draw_foreground_prop(const c_dun& prop) {
    for (const ForegroundRow& row : k_foreground_rows) {
        if (row.area != current_area || row.kind != prop.kind) continue;
        if (row.only_while != nullptr && !row.only_while(prop)) continue;
        const int frame = row.frame + (row.frame_step != nullptr ? *row.frame_step : 0);
        draw_image_frame(*row.image, prop.x, prop.y, frame);
    }
}

}  // namespace

void draw_foreground_props() {
    if (prop_list == nullptr) return;
    for (const std::shared_ptr<c_dun>& prop : *prop_list) {
        current_prop = prop;
        draw_foreground_prop(*prop);
    }
}

}  // namespace zv
