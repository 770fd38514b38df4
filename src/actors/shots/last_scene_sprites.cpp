#include "actors/shots/last_scene_sprites.h"

#include "data/world.h"

namespace zv {

namespace {

// Type 448: the last scene's flyer. It first turns one way, from its 40th update the other way
// ever faster, and from its 190th back again; it changes its look at 20, 40 and 60 and is gone
// once it has dropped below the view.
struct FlyerLook {
    int variant;
    int sprite;
};
constexpr FlyerLook k_flyer_looks[] = {{20, 2}, {40, 4}, {60, 6}};
constexpr float k_flyer_cruise = 2.0f;
constexpr int k_flyer_turn_back = 40;
constexpr int k_flyer_turn_again = 190;
constexpr float k_flyer_drift = 0.4f;
constexpr float k_flyer_turn_limit = 2.0f;
constexpr float k_flyer_back_growth = 0.02f;
constexpr float k_flyer_again_growth = 0.04f;
constexpr float k_flyer_gone_below = 250.0f;

void behave_last_flyer(c_pats& shot) {
    frame_cycle(shot, anim_clock_3, 2);
    for (const FlyerLook& look : k_flyer_looks)
        if (shot.variant == look.variant) shot.sprite = look.sprite;
    heading_step(shot, shot.fb);
    shot.fb = k_flyer_cruise;
    shot.variant += 1;
    if (shot.variant == k_flyer_turn_back) shot.state = 1;
    if (shot.variant == k_flyer_turn_again) {
        shot.state = 2;
        shot.fd = 0.0f;
    }
    if (shot.state == 0) {
        shot.fa += k_flyer_drift;
    } else if (shot.state == 1) {
        shot.fa -= shot.fd;
        if (shot.fd < k_flyer_turn_limit) shot.fd += k_flyer_back_growth;
    } else if (shot.state == 2) {
        shot.fa += shot.fd;
        if (shot.fd < k_flyer_turn_limit) shot.fd += k_flyer_again_growth;
    }
    if (shot.y > camera_y + k_flyer_gone_below) shot.remove = 1;
}

// Type 460: the achievement popup slides down to just inside the top of the view, stays there for
// 350 updates and slides back up out of it.
constexpr float k_popup_rest = 3.0f;
constexpr int k_popup_shown = 350;
constexpr float k_popup_gone_above = -20.0f;

void behave_popup(c_pats& shot) {
    if (shot.dir == 0) {
        shot.y += 1.0f;
        if (shot.y > camera_y + k_popup_rest) shot.y = camera_y + k_popup_rest;
        shot.state += 1;
        if (shot.state == k_popup_shown) shot.dir = 1;
    } else if (shot.dir == 1) {
        shot.y -= 1.0f;
        if (shot.y < camera_y + k_popup_gone_above) shot.remove = 1;
    }
}

constexpr ShotBehaviourRow k_rows[] = {
    {448, behave_last_flyer},
    {460, behave_popup},
};

}  // namespace

std::span<const ShotBehaviourRow> last_scene_sprite_behaviour_rows() { return k_rows; }

}  // namespace zv
