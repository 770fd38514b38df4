// The foreground actor layer (pieces drawn over the players: the capsule's top, the area-1 arena
// wall, smoke, the bomb flash) and the area-3 miniboss layer.
//
// Both walk the lists themselves, borrowing them (drawing neither adds nor removes), and leave the
// current objects on the last element, where walks through them would have left them.
#include <array>
#include <memory>

#include "actors/actor.h"
#include "actors/current_objects.h"
#include "actors/drawing/multi_part_drawing.h"
#include "actors/particle.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/prop.h"
#include "platform/graphics.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

using ImageSlot = const std::shared_ptr<c_Image>*;

// ---- The area-3 miniboss (kind 28) and its walkers (kind 33) -------------------------------------

constexpr int k_kind_miniboss_3 = 28;
constexpr int k_kind_walker = 33;
constexpr int k_type_miniboss_shot = 93;

// One body state: the strip for each variant (i6 0 or 1), where it stands, and how far along the
// same strip the hit flash of damage row n lies (frame + step x (n + 1)); step 0: no flash.
struct MinibossPose {
    ImageSlot image[2];
    int dx;
    // Added to the body frame once per damage row: variant 1 in pose 0 with i22 2 gives frame + 7
    // x 3 = frame + 21, through add_wrapped.
    int flash_step[2];
};

// Indexed by the miniboss's state; poses 3, 4, 5, 7 and 9 shift the body 5 pixels left.
constexpr MinibossPose k_miniboss_poses[] = {
    {{&img_en_boss34_atlas_3, &img_en_boss3}, 0, {0, 7}},
    {{&img_en_boss34_atlas_1, &img_en_boss3c}, 0, {0, 4}},
    {{&img_en_boss3d, &img_en_boss3d}, 0, {10, 10}},
    {{&img_en_boss34_atlas_4, &img_en_boss3f}, -5, {0, 7}},
    {{&img_en_boss34_atlas_2, &img_en_boss3h}, -5, {0, 4}},
    {{&img_en_boss3i, &img_en_boss3i}, -5, {10, 10}},
    {{&img_en_boss34_atlas_5, &img_en_boss34_atlas_5}, 0, {0, 0}},
    {{&img_en_boss34_atlas_6, &img_en_boss34_atlas_6}, -5, {0, 0}},
    {{&img_en_boss3c, &img_en_boss3c}, 0, {0, 0}},
    {{&img_en_boss3h, &img_en_boss3h}, -5, {0, 0}},
};
constexpr int k_damage_rows = 5;

void draw_miniboss_3(const c_med& a) {
    // A state outside the pose table draws nothing, so states 0..9 are the only ones that show the
    // miniboss.
    if (a.state < 0 || a.state >= static_cast<int>(std::size(k_miniboss_poses))) return;
    if (a.i6 != 0 && a.i6 != 1) return;  // a variant the miniboss never takes has no strip
    const MinibossPose& pose = k_miniboss_poses[a.state];
    const std::shared_ptr<c_Image>& image = *pose.image[a.i6];
    const float x = a.x + static_cast<float>(pose.dx);
    draw_image_frame(image, x, a.y, a.frame);
    const int step = pose.flash_step[a.i6];
    // The flash is a second draw over the body, only while i5 counts and i22 names one of the five
    // damage rows; a step of 0 leaves the body alone.
    if (a.i5 > 0 && step != 0 && a.i22 >= 0 && a.i22 < k_damage_rows)
        draw_image_frame(image, x, a.y, add_wrapped(a.frame, step * (a.i22 + 1)));
}

// The walker's states: the strip and frame it shows (-1: its own frame); other states nothing.
struct WalkerPose {
    int state;
    ImageSlot image;
    int frame;
};
// The table is scanned whole and each state appears once, so a walker draws at most one image;
// states 7 and 8 pin frames 8 and 9 whatever its own frame.
constexpr WalkerPose k_walker_poses[] = {
    {1, &img_enemy_atlas1_23, -1}, {3, &img_enemy_atlas1_23, -1}, {4, &img_enemy_atlas1_23, -1},
    {2, &img_enemy_atlas1_24, -1}, {7, &img_enemy_atlas1_23, 8},  {8, &img_enemy_atlas1_23, 9},
};

void draw_walker(const c_med& a) {
    for (const WalkerPose& pose : k_walker_poses)
        if (pose.state == a.state) draw_image_frame(*pose.image, a.x, a.y, pose.frame < 0 ? a.frame : pose.frame);
}

// ---- The foreground pieces ---------------------------------------------------------------------------

constexpr int k_kind_capsule = 2;
constexpr int k_kind_biogun = 57;
constexpr int k_kind_worb = 83;
constexpr int k_kind_debris = 201;

constexpr int k_arena_wall_area = 1;
constexpr int k_arena_wall_phase = 3;
// A fixed world position, not tied to any actor, so the wall appears at the same spot whenever its
// condition holds.
constexpr float k_arena_wall_x = 4460.0f;
constexpr float k_arena_wall_y = -7.0f;

constexpr int k_front_props_area = 7;
struct FrontProp {
    int kind;
    ImageSlot image;
    int frame;
};
// Every row whose kind matches draws; kinds are unique here, so a prop shows at most one frame,
// and kinds not listed draw nothing.
constexpr FrontProp k_front_props[] = {
    {1, &img_level_7_atlas_1, 3},   {2, &img_level_7_atlas_2, 3},   {3, &img_level_7_atlas_3, 3},
    {17, &img_level_7_atlas_17, 3}, {18, &img_level_7_atlas_18, 3}, {19, &img_level_7_atlas_19, 3},
    {41, &img_level_7_atlas_31, 1}, {101, &img_level_7_atlas_54, 0},
};

constexpr int k_type_landed_gib = 402;
constexpr int k_type_spark = 413;
constexpr int k_type_banner_letter = 455;

constexpr int k_particle_smoke = 4;
// Sub 4 and 5 smoke stays hidden for its first three ages (0..2); sub 3 shows from the start.
constexpr int k_smoke_shows_at_age = 3;

void draw_capsule_tops() {
    if (actor_list == nullptr) return;
    actor_list->walk_borrowed([](const std::shared_ptr<c_med>& shared) {
        const c_med& a = *shared;
        // Only a capsule with i6 0 in state 0 gets its top, at frame i5 + 2.
        if (a.kind == k_kind_capsule && a.i6 == 0 && a.state == 0)
            draw_image_frame(img_player_effects_23, a.x, a.y, add_wrapped(a.i5, 2));
    });
    leave_current_on_last(*actor_list, current_actor);
}

void draw_arena_wall() {
    // Shown only in area 1, during boss phase 3, once the stage's frame count has reached 1.
    if (current_area == k_arena_wall_area && boss_phase == k_arena_wall_phase && boss_stage_frames >= 1)
        draw_image_frame(img_level_1_atlas_17, k_arena_wall_x, k_arena_wall_y, 0);
}

void draw_front_props() {
    if (current_area != k_front_props_area || prop_list == nullptr) return;
    prop_list->walk_borrowed([](const std::shared_ptr<c_dun>& shared) {
        const c_dun& p = *shared;
        for (const FrontProp& row : k_front_props)
            if (row.kind == p.kind) draw_image_frame(*row.image, p.x, p.y, row.frame);
    });
    leave_current_on_last(*prop_list, current_prop);
}

void draw_front_actors() {
    if (actor_list == nullptr) return;
    // This walk is a plain loop that sets current_actor itself, because draw_biogun and draw_worb
    // read the current actor rather than taking one. The last actor stays current afterwards; an
    // empty list leaves current_actor as it was.
    for (const std::shared_ptr<c_med>& a : *actor_list) {
        current_actor = a;
        if (a->kind == k_kind_biogun) draw_biogun();
        else if (a->kind == k_kind_worb) draw_worb();
        else if (a->kind == k_kind_debris) draw_image_frame(img_enemy_atlas1_35, a->x, a->y, a->frame);
    }
}

void draw_front_shots() {
    if (enemy_shot_list == nullptr) return;
    enemy_shot_list->walk_borrowed([](const std::shared_ptr<c_pats>& shared) {
        const c_pats& s = *shared;
        if ((s.kind == k_type_landed_gib && s.state == 2) || s.kind == k_type_spark) {
            // With the effects on, each spark switches to additive blending and back around its
            // own draw, so the banner letters stay normally blended.
            if (additive_effects == 1) fw_set_blend(1);
            draw_image_frame(img_player_effects_6, s.x, s.y, s.frame);
            if (additive_effects == 1) fw_set_blend(0);
        } else if (s.kind == k_type_banner_letter) {
            // The letter's x is cut to whole pixels toward zero (12.7 gives 12); its y and frame
            // come from fi and ib unrounded.
            const int whole_x = trunc_to_int(s.fh);
            draw_image_frame(img_level_comp, static_cast<float>(whole_x), s.fi, s.ib);
        }
    });
    leave_current_on_last(*enemy_shot_list, current_enemy_shot);
}

void draw_smoke() {
    if (particle_list == nullptr) return;
    // Read once so that the blend set before the walk and the reset after it always pair up, even
    // if a draw changed additive_effects.
    const bool glowing = additive_effects == 1;
    if (glowing) fw_set_blend(1);
    particle_list->walk_borrowed([glowing](const std::shared_ptr<c_pars>& shared) {
        const c_pars& p = *shared;
        if (p.kind != k_particle_smoke) return;
        // Each smoke particle's own alpha applies only with the effects on; otherwise alpha is
        // left untouched.
        if (glowing) fw_set_alpha(p.alpha);
        if (p.sub == 3) draw_image_frame(img_player_effects_4, p.x, p.y, p.frame);
        if (p.age < k_smoke_shows_at_age) return;
        if (p.sub == 4) draw_image_frame(img_s_spark5, p.x, p.y, p.frame);
        // Sub 5 shares sub 4's strip, five frames further on.
        if (p.sub == 5) draw_image_frame(img_s_spark5, p.x, p.y, add_wrapped(p.frame, 5));
    });
    leave_current_on_last(*particle_list, current_particle);
    // Blend and alpha go back to normal so later draws in the pass are not tinted.
    if (glowing) {
        fw_set_blend(0);
        fw_set_alpha(1.0f);
    }
}

// The bomb's flash covers the view two frames of every four.
void draw_bomb_flash() {
    // Placed at the camera's corner so the tint image lies over the whole view.
    if (bomb_active == 1 && anim_clock_4 < 2) draw_image_frame(img_fullscreen_tint, camera_x, camera_y, 0);
}

}  // namespace

// Order is drawing order: each piece lies over those before it, so the bomb flash, last, tints
// everything this pass draws.
void draw_foreground_actors() {
    draw_capsule_tops();
    draw_arena_wall();
    draw_front_props();
    draw_front_actors();
    draw_front_shots();
    draw_smoke();
    draw_bomb_flash();
}

void draw_area3_miniboss() {
    // The miniboss's shots are drawn first, so the miniboss and its walkers lie over them; only
    // shots with a positive dir show.
    if (enemy_shot_list != nullptr) {
        enemy_shot_list->walk_borrowed([](const std::shared_ptr<c_pats>& shared) {
            const c_pats& s = *shared;
            if (s.kind == k_type_miniboss_shot && s.dir > 0) draw_image_frame(img_en_boss34_atlas_7, s.x, s.y, s.frame);
        });
        leave_current_on_last(*enemy_shot_list, current_enemy_shot);
    }
    // Without an actor list the shots above still show.
    if (actor_list == nullptr) return;
    actor_list->walk_borrowed([](const std::shared_ptr<c_med>& shared) {
        const c_med& a = *shared;
        if (a.kind == k_kind_miniboss_3) draw_miniboss_3(a);
        else if (a.kind == k_kind_walker) draw_walker(a);
    });
    leave_current_on_last(*actor_list, current_actor);
}

}  // namespace zv
