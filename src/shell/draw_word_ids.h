// The online host's image ids: both machines hold the same images in the same slots, so a
// recorded draw names its image by a 9-bit id (1..506) and the client maps the id back to the
// slot. This is the host's side of that mapping, as a table of rules.
//
// Each rule names a slot and an id, and most hold whenever that slot's image is drawn. A few hold
// only for some draws: in one area, on some frames, at one exact point, or while the camera stands
// in one stretch of area 7. An id may be shared by two images that never meet in one area, or by an
// image and a frame of the 1 x 1 marker strip `img_player_effects_24`, which the host draws only to
// put a numbered marker into the client's list; the client tells them apart by area.
#pragma once

#include <array>
#include <climits>
#include <memory>

#include "platform/image.h"

namespace zv {

struct DrawWordRule {
    std::shared_ptr<c_Image>* slot;  // the image slot the rule names
    int id;                          // 1..506
    int first_frame;                 // the rule holds for frames first_frame..last_frame
    int last_frame;
    int area;                        // 0: any area; else only while current_area is this
    int at_x;                        // exact draw point x (draw_anywhere: any x)
    int at_y;                        // exact draw point y (draw_anywhere: any y)
    int camera_above;                // camera_above < camera_x < camera_below (draw_anywhere: any camera)
    int camera_below;
};

inline constexpr int draw_anywhere = INT_MIN;
inline constexpr int draw_word_rule_count = 534;  // 517 slots; the marker strip has 18 rules, one a frame

extern const std::array<DrawWordRule, draw_word_rule_count> draw_word_rules;

// The id of a draw of `image` with `frame` at (x, y) while the camera's x is view_x in `area`: the
// id of the rule naming the slot that holds the image whose condition holds, else 0 (the draw is
// not recorded). Images are compared by identity; a null image has no id.
int draw_word_image_id(const c_Image* image, int frame, float x, float y, float view_x, int area);

}  // namespace zv
