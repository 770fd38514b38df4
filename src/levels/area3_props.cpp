// Area 3's scenery: no backdrop strips, only the props, painted in list order (the list order is
// the prop passes' depth order).
//
// Everything is drawn in level pixels (the render has already moved the view to the camera) and
// only read: the layer changes no game state, nor any drawing state.
#include <array>
#include <memory>

#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area3_layers.h"
#include "levels/backdrops.h"
#include "levels/prop.h"
#include "levels/prop_painting.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

using ImageSlot = const std::shared_ptr<c_Image>*;

// Kinds first..last show `image` at the prop's (x, y). The frame is `frame`, plus (kind - first)
// where the kinds of a row are the frames of one strip, plus the animation step where one is
// named.
struct PropRangeLook {
    int first_kind;
    int last_kind;
    ImageSlot image;
    int frame;
    bool frame_per_kind;
    const int* frame_step;
};

constexpr std::array<PropRangeLook, 23> k_prop_looks = {{
    {5, 5, &img_level_3_atlas_1, 0, false, nullptr},
    {6, 10, &img_level_3_atlas_2, 0, true, nullptr},
    {11, 14, &img_level_3_atlas_3, 0, true, nullptr},
    {15, 15, &img_level_3_atlas_4, 0, false, nullptr},
    {16, 16, &img_level_3_atlas_5, 0, false, nullptr},
    {17, 17, &img_level_3_atlas_6, 0, false, nullptr},
    {18, 18, &img_level_3_atlas_7, 0, false, nullptr},
    {19, 19, &img_level_3_atlas_8, 0, false, nullptr},
    {20, 20, &img_level_3_atlas_9, 0, false, nullptr},
    {21, 23, &img_c_ob14, 0, true, nullptr},
    {24, 24, &img_c_ob15, 0, false, &anim_step_8_5},
    {25, 25, &img_c_ob16, 0, false, &anim_step_8_5},
    {26, 26, &img_level_3_atlas_10, 0, false, &anim_step_8_5},
    {27, 27, &img_level_3_atlas_11, 0, false, &anim_step_8_5},
    {28, 28, &img_level_3_atlas_12, 0, false, nullptr},
    {29, 33, &img_level_3_atlas_13, 0, true, nullptr},
    {34, 34, &img_level_3_atlas_14, 0, false, nullptr},
    {35, 35, &img_level_3_atlas_15, 0, false, nullptr},
    {36, 36, &img_level_3_atlas_16, 0, false, nullptr},
    {37, 37, &img_level_3_atlas_13, 5, false, nullptr},
    // Kinds 38 and 39 look alike; they are built in different passes, so they lie at different depths.
    {38, 39, &img_level_3_atlas_13, 6, false, nullptr},
    {40, 40, &img_c_ob24, 0, false, nullptr},
    {99, 99, &img_level_3_atlas_17, 0, false, nullptr},
}};

const PropRangeLook* look_of(int kind) {
    for (const PropRangeLook& look : k_prop_looks)
        if (kind >= look.first_kind && kind <= look.last_kind) return &look;
    return nullptr;
}

}  // namespace

void draw_area3_prop() {
    const c_dun& prop = *current_prop;
    const PropRangeLook* look = look_of(prop.kind);
    if (look == nullptr) return;
    int frame = look->frame;
    if (look->frame_per_kind) frame += prop.kind - look->first_kind;
    if (look->frame_step != nullptr) frame += *look->frame_step;
    draw_image_frame(*look->image, prop.x, prop.y, frame);
}

void draw_area3_props() {
    if (level_frame <= 0) return;
    draw_props(draw_area3_prop);
}

}  // namespace zv
