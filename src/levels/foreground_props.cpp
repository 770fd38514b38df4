// The props drawn over the players: a second picture of some scenery kinds, their near side, so
// that the players pass behind it. One table for every area, each area adding its rows; a prop
// draws every row of its area and kind whose condition holds, in table order. No level-frame
// test: a prop exists only once its area's script has built it. In area 6 the hanging acid
// emitters follow the props.
#include <memory>

#include "actors/actor.h"
#include "actors/current_objects.h"
#include "actors/drawing/multi_part_drawing.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/backdrops.h"
#include "levels/prop.h"
#include "levels/prop_painting.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

using ImageSlot = const std::shared_ptr<c_Image>*;

// Of the area-1 kinds 8, 9 and 10 only the pieces standing at y 210 have a near side.
bool on_area1_ground_line(const c_dun& prop) { return trunc_to_int(prop.y) == 210; }

// Area 7's kind 20 has a near side, except the five pieces at x 7053 to 7265 and every piece from
// x 8007 on.
constexpr float k_area7_kind20_without_near_side[] = {7053.0f, 7106.0f, 7159.0f, 7212.0f, 7265.0f};
constexpr float k_area7_kind20_near_sides_end = 8007.0f;
bool area7_kind20_near_side(const c_dun& prop) {
    if (!(prop.x < k_area7_kind20_near_sides_end)) return false;
    for (const float x : k_area7_kind20_without_near_side)
        if (prop.x == x) return false;
    return true;
}

// Area 7's kind 38 shows its near side until the last scene (`area_progress` 20), where the actor
// layer gives it another frame.
constexpr int k_area7_last_scene = 20;
bool before_area7_last_scene(const c_dun&) { return area_progress < k_area7_last_scene; }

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
    // Area 6: the tops of the walls and pillars the players walk behind.
    {6, 30, &img_level_6_atlas_9, 0, nullptr, nullptr},
    {6, 36, &img_level_6_atlas_15, 0, nullptr, nullptr},
    {6, 33, &img_level_6_atlas_12, 4, nullptr, nullptr},
    {6, 34, &img_level_6_atlas_13, 4, nullptr, nullptr},
    {6, 64, &img_level_6_atlas_35, 0, nullptr, nullptr},
    {6, 68, &img_level_6_atlas_38, 0, nullptr, nullptr},
    {7, 20, &img_level_7_atlas_20, 5, &anim_step_8_4, area7_kind20_near_side},
    {7, 38, &img_h_ob33, 5, nullptr, before_area7_last_scene},
};

// Area 6 walks four thousand props here every frame; there a prop whose piece can neither be
// seen nor be recorded for the online client is not drawn.
constexpr int k_area6 = 6;
// Area 6's acid emitters (kind 63) hang over the players, except the one set into the floor.
constexpr int k_acid_emitter = 63;

void draw_foreground_prop(const c_dun& prop, bool skip_unseen) {
    for (const ForegroundRow& row : k_foreground_rows) {
        if (row.area != current_area || row.kind != prop.kind) continue;
        if (row.only_while != nullptr && !row.only_while(prop)) continue;
        if (skip_unseen && prop_piece_unseen(*row.image, prop.x, prop.y)) continue;
        const int frame = row.frame + (row.frame_step != nullptr ? *row.frame_step : 0);
        draw_image_frame(*row.image, prop.x, prop.y, frame);
    }
}

void draw_acid_emitters() {
    if (actor_list == nullptr) return;
    actor_list->walk_borrowed([](const std::shared_ptr<c_med>& shared) {
        if (shared->kind != k_acid_emitter) return;
        if (current_actor != shared) current_actor = shared;
        draw_acid_emitter(1);
    });
    leave_current_on_last(*actor_list, current_actor);
}

}  // namespace

void draw_foreground_props() {
    if (prop_list != nullptr) {
        const bool skip_unseen = current_area == k_area6;
        prop_list->walk_borrowed(
            [skip_unseen](const std::shared_ptr<c_dun>& prop) { draw_foreground_prop(*prop, skip_unseen); });
        leave_current_on_last(*prop_list, current_prop);
    }
    if (current_area == k_area6) draw_acid_emitters();
}

}  // namespace zv
