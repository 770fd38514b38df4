#include "actors/drawing/actor_drawing.h"

#include "actors/actor_behaviours.h"
#include "actors/drawing/actor_row_writing.h"
#include "actors/drawing/multi_part_drawing.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/graphics.h"
#include "shell/sprite_draw.h"

namespace zv {

const std::array<MuzzleFlash, 16> muzzle_flashes = {{
    {18, {0, -30}, {0, -21}},
    {24, {-12, -28}, {-6, -19}},
    {15, {-20, -19}, {-13, -13}},
    {36, {-26, -12}, {-18, -10}},
    {9, {-27, 0}, {-17, 0}},
    {42, {-26, 13}, {-18, 7}},
    {3, {-21, 19}, {-12, 10}},
    {30, {-11, 26}, {-7, 18}},
    {21, {0, 30}, {0, 18}},
    {33, {12, 27}, {7, 18}},
    {0, {22, 19}, {12, 10}},
    {45, {28, 13}, {18, 7}},
    {6, {28, 0}, {17, 0}},
    {39, {27, -12}, {17, -9}},
    {12, {21, -19}, {12, -13}},
    {27, {12, -28}, {6, -19}},
}};

const std::array<TurnedSpriteMarker, 8> turned_sprite_markers = {{
    {k_marker_falling_bomb, &img_enemy_atlas1_21},
    {k_marker_miniboss4_body, &img_en_boss5b_alt},
    {k_marker_miniboss4_flash, &img_en_boss5d_alt},
    {k_marker_runner_pose_a, &img_enemy_atlas1_30},
    {k_marker_runner_pose_b, &img_enemy_atlas1_31},
    {k_marker_leech, &img_enemy_atlas2_35},
    {k_marker_thrown_bomb, &img_enemy_atlas2_73},
    {k_marker_slope_crawler, &img_enemy_atlas2_58},
}};

const std::shared_ptr<c_Image>* turned_sprite_of_marker(int marker) {
    for (const TurnedSpriteMarker& m : turned_sprite_markers)
        if (m.marker == marker) return m.sprite;
    return nullptr;
}

void draw_muzzle_flash(const c_med& actor, int d, FlashPoint MuzzleFlash::*point) {
    if (d < 0 || d > 15 || anim_clock_2 != 0) return;
    const MuzzleFlash& flash = muzzle_flashes[static_cast<size_t>(d)];
    const FlashPoint& at = flash.*point;
    draw_image_frame(img_gun_spark, actor.x + static_cast<float>(at.dx), actor.y + static_cast<float>(at.dy),
                     add_wrapped(flash.base, anim_step_3_3));
}

namespace {

using namespace actor_rows;

// ---- The ladders ------------------------------------------------------------------------------

constexpr float k_fade_flame = 0.7f;

// Kind 12, the area-1 boss: its body only in the phase it fights in, its pieces below it always.
void draw_area1_boss(const c_med& a, int) {
    const float px = a.x + 6.0f;
    const float py = a.y + 44.0f;
    if (boss_phase == 3) {
        draw_image_frame(img_en_boss1, a.x, a.y, a.frame);
        if (a.state < 2) draw_image_frame(img_en_boss1b, px, py, a.i14);
    }
    if (a.state == 2 || a.state == 3) draw_image_frame(img_en_boss1b, px, py, a.i4);
    if (a.i3 > 0) draw_image_frame(img_en_boss1c, px, py, a.i12);
}

// Kind 15, the aiming turret. It fires twice a round on easy and normal, three times on hard, and
// its flash shows through each firing window.
bool turret_firing(int timer) {
    const bool first = timer >= 49 && timer <= 55;
    if (difficulty == u"hard") return first || (timer >= 64 && timer <= 70) || (timer >= 79 && timer <= 85);
    if (difficulty == u"easy" || difficulty == u"normal") return first || (timer >= 69 && timer <= 75);
    return false;
}

void draw_aiming_turret(const c_med& a, int) {
    if (a.state < 3) draw_image_frame(img_enemy_atlas2_1, a.x, a.y, a.frame);
    else if (a.state == 3) draw_image_frame(img_enemy_atlas2_2, a.x, a.y, anim_step_5_6);
    if (turret_firing(a.timer)) {
        set_effect_blend(1);
        draw_muzzle_flash(a, a.frame, &MuzzleFlash::turret);
        set_effect_blend(0);
    }
}

// Kind 28, the area-3 miniboss: a body (boss3g) and a head (boss3b), each plain or in one of five
// flash rows while hit.
void draw_area3_miniboss_body(const c_med& a, int) {
    const bool flashing = a.i5 > 0 && a.i22 >= 0 && a.i22 <= 4;
    const int flash_row = 6 * (a.i22 + 1);
    const float gx = a.x - 5.0f, gy = a.y - 4.0f;
    const float bx = a.x, by = a.y - 4.0f;
    const int s = a.state;
    const bool body_pose = s == 4 || s == 5 || s == 7;
    const bool head_pose = s == 1 || s == 2 || s == 6;
    if (body_pose || s == 9) draw_image_frame(img_en_boss3g, gx, gy, 0);
    if (head_pose || s == 8) draw_image_frame(img_en_boss3b, bx, by, 0);
    if (flashing && body_pose) draw_image_frame(img_en_boss3g, gx, gy, flash_row);
    if (flashing && head_pose) draw_image_frame(img_en_boss3b, bx, by, flash_row);
    if (s == 0) {
        draw_image_frame(img_en_boss3b, bx, by, a.frame);
        if (flashing) draw_image_frame(img_en_boss3b, bx, by, add_wrapped(a.frame, flash_row));
    }
    if (s == 3) {
        draw_image_frame(img_en_boss3g, gx, gy, a.frame);
        if (flashing) draw_image_frame(img_en_boss3g, gx, gy, add_wrapped(a.frame, flash_row));
    }
}

// Kind 30, the area-3 boss: the walking machine, its cannon arm, its flame and its legs. i6 > 0
// is its hit flash.
void draw_area3_boss(const c_med& a, int) {
    const int s = a.state;
    const bool hit = a.i6 > 0;
    const float x = a.x, y = a.y;
    // 1-2. The arm piece, loose in state 9 and fixed to the body in states 10 and 11.
    if (s == 9) draw_image_frame(img_en_boss34_atlas_16, a.f2, a.f1, a.i1);
    if (s == 10 || s == 11) draw_image_frame(img_en_boss34_atlas_16, x + 85.0f, y + 83.0f, a.i1);
    if (hit && s == 9) draw_image_frame(img_en_boss34_atlas_17, a.f2, a.f1, a.i22);
    if (hit && (s == 10 || s == 11)) draw_image_frame(img_en_boss34_atlas_17, x + 85.0f, y + 83.0f, a.i22);
    // 3-4. The whole machine until it breaks, its wreck after.
    if (s < 14) {
        draw_image_frame(img_en_boss34_atlas_19, x + 71.0f, y + 73.0f, s == 6 ? a.i1 : 0);
        draw_image_frame(img_en_boss34_atlas_20, x + 35.0f, y + 1.0f, a.i23);
        draw_image_frame(img_en_boss34_atlas_9, x, y, 0);
    }
    if (s > 13) draw_image_frame(img_en_boss34_atlas_22, x, y + 43.0f, a.frame);
    // 5. The crawling remains.
    if (s > 18) {
        draw_image_frame(img_en_boss4q, x - 2.0f, y + 88.0f, a.i18);
        if (hit) {
            int plus = -1;
            if (a.i18 == 0) plus = 5;
            else if (a.i18 == 1 || a.i18 == 3) plus = 10;
            else if (a.i18 == 2) plus = 15;
            if (plus > 0) draw_image_frame(img_en_boss4q, x - 2.0f, y + 88.0f, add_wrapped(a.i14, plus));
        }
    }
    // 6. Hit flashes of the wreck and of the head.
    if (hit && s >= 14 && s <= 17) draw_image_frame(img_en_boss34_atlas_23, x + 57.0f, y + 43.0f, a.i14);
    if (hit && s < 13) draw_image_frame(img_en_boss34_atlas_18, x + 34.0f, y + 1.0f, a.i22);
    // 7. The cannon and, in state 2, its charge.
    if (s < 14) draw_image_frame(img_en_boss34_atlas_12, x + 79.0f, y + 34.0f, a.frame);
    if (s == 2) draw_image_frame(img_en_boss34_atlas_13, x + 1.0f, y + 90.0f, a.i1);
    // 8. The exhaust flame, faded with the effects on.
    if (s < 18) {
        if (additive_effects == 1) fw_set_alpha(k_fade_flame);
        draw_image_frame(img_en_boss34_atlas_10, x - 29.0f, y + 24.0f, a.i7);
        if (additive_effects == 1) fw_set_alpha(1.0f);
    }
    // 9. The eye glint, two frames of every four.
    if (s < 14) {
        set_effect_blend(1);
        if (anim_clock_4 == 0) draw_image_frame(img_en_boss34_atlas_11, x + 125.0f, y + 42.0f, 0);
        if (anim_clock_4 == 2) draw_image_frame(img_en_boss34_atlas_11, x + 125.0f, y + 42.0f, 1);
        set_effect_blend(0);
    }
    // 10. The warning lamp blinks while the boss winds up.
    const bool blinking = (s == 2 && a.i2 > 60) || s == 3 || s == 4;
    draw_image_frame(img_en_boss34_atlas_14, x + 4.0f, y + 114.0f, blinking && anim_clock_12 >= 6 ? 1 : 0);
}

// Kind 22's flash points along its barrel, whose direction it keeps in its timer.
void cannon_flash(const c_med& a, int) { draw_muzzle_flash(a, a.timer, &MuzzleFlash::cannon); }

// Every state but the ones listed.
constexpr DrawCond<A> states_but(std::initializer_list<int> set) {
    DrawCond<A> c = one_of(F(&A::state), set);
    c.outside = true;
    return c;
}

constexpr float k_fade_bat_wings = 0.6f;

// Kind 45, egg: its glow by state and frame (frames 0..4), from `img_en_eggs7`. The egg's variant
// (i3) matters only once it cracks open (state 4); -1: no glow on that frame.
constexpr int k_egg_glow_frames = 5;
struct EggGlow {
    int state;
    int variant;  // -1: either
    int dy;
    std::array<int, k_egg_glow_frames> frames;
};
constexpr EggGlow k_egg_glows[] = {
    {0, -1, -3, {0, 1, 2, 2, 1}},
    {1, -1, 3, {5, 6, 7, 7, 6}},
    {4, 0, -3, {-1, 4, 3, 1, -1}},
    {4, 1, 3, {-1, 9, 8, 6, -1}},
};
constexpr int k_egg_glow_dx = 2;

void draw_egg_glow(const c_med& a, int) {
    if (a.frame < 0 || a.frame >= k_egg_glow_frames) return;
    for (const EggGlow& glow : k_egg_glows) {
        if (glow.state != a.state || (glow.variant >= 0 && glow.variant != a.i3)) continue;
        const int frame = glow.frames[static_cast<size_t>(a.frame)];
        if (frame >= 0)
            draw_image_frame(img_en_eggs7, a.x + static_cast<float>(k_egg_glow_dx), a.y + static_cast<float>(glow.dy),
                             frame);
    }
}

// Kind 51, area-5 miniboss: the beam it lays along the floor, twelve pieces from (x + 76, y + 34)
// rightwards.
constexpr int k_beam_pieces = 12;
constexpr int k_beam_spacing = 26;
constexpr int k_beam_dx = 76;
constexpr int k_beam_dy = 34;

void draw_parasite_beam(const c_med& a, int) {
    const float y = a.y + static_cast<float>(k_beam_dy);
    for (int k = 0; k < k_beam_pieces; ++k)
        draw_image_frame(img_parasite_atlas_4, a.x + static_cast<float>(k_beam_dx + k * k_beam_spacing), y, 0);
}

// ---- The rows -----------------------------------------------------------------------------------

constexpr Row k_rows[] = {
    // ---- Areas 1 to 3 ----
    // Kind 5, rising turret: only once risen.
    sprite(5, &img_enemy_atlas1_5, fr(F(&A::i4))).when(state(1)),

    // Kind 6, running soldier, by state; in state 3 it vanishes once i21 passes 1.
    plain(6, &img_enemy_atlas1_6).when(state(1)),
    plain(6, &img_enemy_atlas1_7).when(state(2)),
    sprite(6, &img_enemy_atlas1_6, fr(6)).when(state(3), between(F(&A::i21), 0, 1)),
    sprite(6, &img_enemy_atlas1_7, fr(6)).when(state(4)),
    plain(6, &img_enemy_atlas1_8).when(state(5)),
    plain(6, &img_enemy_atlas1_9).when(state(6)),
    sprite(6, &img_enemy_atlas1_6, fr(10)).when(state(7)),
    sprite(6, &img_enemy_atlas1_6, fr(11)).when(state(8)),

    // Kind 8, bullet gunner: its gun arm is drawn by the layer's post pass.
    plain(8, &img_enemy_atlas1_10),

    // Kind 9, running gunner, by state.
    plain(9, &img_enemy_atlas1_12).when(state(1)),
    plain(9, &img_enemy_atlas1_13).when(state(2)),
    sprite(9, &img_enemy_atlas1_12, fr(6)).when(state(3)),
    sprite(9, &img_enemy_atlas1_13, fr(6)).when(state(4)),
    plain(9, &img_enemy_atlas1_14).when(state(5)),
    plain(9, &img_enemy_atlas1_15).when(state(6)),
    sprite(9, &img_enemy_atlas1_12, fr(8)).when(state(7)),
    sprite(9, &img_enemy_atlas1_13, fr(7)).when(state(8)),
    sprite(9, &img_enemy_atlas1_14, fr(2)).when(state(9)),
    sprite(9, &img_enemy_atlas1_15, fr(2)).when(state(10)),
    sprite(9, &img_enemy_atlas1_12, fr(9)).when(state(11)),
    sprite(9, &img_enemy_atlas1_12, fr(10)).when(state(12)),

    // Kind 11, gun post: its one flash, to its left, with normal blending whatever the option.
    plain(11, &img_enemy_atlas1_17).when(above(F(&A::state), 0)),
    sprite(11, &img_gun_spark, fr(G(&anim_step_3_3), 9))
        .at(-23, 0)
        .when(between(F(&A::timer), 49, 55), is(G(&anim_clock_2), 0)),

    routine(12, draw_area1_boss),
    routine(15, draw_aiming_turret),

    plain(16, &img_enemy_atlas2_3),
    plain(17, &img_enemy_atlas1_19),

    // Kind 18, aimed shooter: three trailing pieces whose x its behaviour keeps, then its head.
    sprite(18, &img_enemy_atlas2_5, fr(0)).at(at_field(&A::i5), Y(24)),
    sprite(18, &img_enemy_atlas2_5, fr(0)).at(at_field(&A::f1), Y(17)),
    sprite(18, &img_enemy_atlas2_5, fr(0)).at(at_field(&A::f2), Y(10)),
    sprite(18, &img_enemy_atlas2_4, fr(0)),

    // Kind 19, area-2 boss core: its body by the fight's phase, then five hit-flash rows.
    plain(19, &img_en_boss2_atlas_1).when(below(G(&boss_phase), 4)),
    plain(19, &img_en_boss2_atlas_2).when(is(G(&boss_phase), 4)),
    sprite(19, &img_en_boss2_dam, fr(F(&A::i6), F(&A::frame, 5)))
        .when(above(F(&A::i3), 0), between(F(&A::frame), 0, 4)),

    // Kind 20, area-2 boss armour: four parts by state (1 to 4, and 5 to 8 again), each with its
    // damage picture while hit; gone once i1 reaches 60.
    plain(20, &img_en_boss2_atlas_3).when(below(F(&A::i1), 60), states_of({1, 5})),
    plain(20, &img_en_boss2_atlas_4).when(below(F(&A::i1), 60), states_of({2, 6})),
    plain(20, &img_en_boss2_atlas_5).when(below(F(&A::i1), 60), states_of({3, 7})),
    plain(20, &img_en_boss2_atlas_6).when(below(F(&A::i1), 60), states_of({4, 8})),
    sprite(20, &img_en_boss2b_dam, fr(F(&A::i6)))
        .when(below(F(&A::i1), 60), states_of({1, 5}), above(F(&A::i3), 0), is(F(&A::frame), 0)),
    sprite(20, &img_en_boss2b_dam, fr(F(&A::i6), 5))
        .when(below(F(&A::i1), 60), states_of({1, 5}), above(F(&A::i3), 0), is(F(&A::frame), 1)),
    sprite(20, &img_en_boss2c_dam, fr(F(&A::i6)))
        .when(below(F(&A::i1), 60), states_of({2, 6}), above(F(&A::i3), 0), is(F(&A::frame), 0)),
    sprite(20, &img_en_boss2c_dam, fr(F(&A::i6), 5))
        .when(below(F(&A::i1), 60), states_of({2, 6}), above(F(&A::i3), 0), is(F(&A::frame), 1)),
    sprite(20, &img_en_boss2d_dam, fr(F(&A::i6)))
        .when(below(F(&A::i1), 60), states_of({3, 7}), above(F(&A::i3), 0), is(F(&A::frame), 0)),
    sprite(20, &img_en_boss2d_dam, fr(F(&A::i6), 5))
        .when(below(F(&A::i1), 60), states_of({3, 7}), above(F(&A::i3), 0), is(F(&A::frame), 1)),
    sprite(20, &img_en_boss2e_dam, fr(F(&A::i6)))
        .when(below(F(&A::i1), 60), states_of({4, 8}), above(F(&A::i3), 0), is(F(&A::frame), 0)),
    sprite(20, &img_en_boss2e_dam, fr(F(&A::i6), 5))
        .when(below(F(&A::i1), 60), states_of({4, 8}), above(F(&A::i3), 0), is(F(&A::frame), 1)),

    plain(21, &img_enemy_atlas2_6),

    // Kind 22, aiming cannon: base, barrel, and its flash while it fires.
    plain(22, &img_enemy_atlas2_8),
    sprite(22, &img_enemy_atlas2_7, fr(F(&A::timer))).when(state(2)),
    routine(22, cannon_flash).glow().when(is(F(&A::i22), 1)),

    plain(24, &img_enemy_atlas2_9),
    plain(25, &img_enemy_atlas1_22),

    // Kind 27, fading shooter, facing by i14: with the effects off it shows only while it stands
    // out of the wall (timer 1 to 9); with them on it fades by its alpha.
    sprite(27, &img_enemy_atlas1_6, fr(F(&A::i4), 1))
        .when(effects_off, between(F(&A::timer), 1, 9), is(F(&A::i14), 1)),
    sprite(27, &img_enemy_atlas1_7, fr(F(&A::i4))).when(effects_off, between(F(&A::timer), 1, 9), is(F(&A::i14), 2)),
    sprite(27, &img_enemy_atlas1_6, fr(6)).when(effects_on, is(F(&A::i14), 1)).faded(&A::alpha),
    sprite(27, &img_enemy_atlas1_7, fr(6)).when(effects_on, is(F(&A::i14), 2)).faded(&A::alpha),

    routine(28, draw_area3_miniboss_body),
    routine(30, draw_area3_boss),

    plain(121, &img_enemy_atlas1_37).when(state(1)),
    plain(123, &img_en_boss34_atlas_15),

    // Kind 127, the area-1 hidden weapon block: shut, or opened with its prize below.
    sprite(127, &img_level_1_atlas_11, fr(0)).when(state(0)),
    sprite(127, &img_level_1_atlas_12, fr(0)).at(0, 16).when(above(F(&A::state), 0)),
    sprite(127, &img_level_1_atlas_11, fr(1)).when(above(F(&A::state), 0)),

    // ---- Area 4 ----
    plain(31, &img_enemy_atlas2_10),
    plain(36, &img_enemy_atlas1_25),

    // Kind 34, bat: its body, then its wings faded over it on the frames that show them.
    plain(34, &img_en_bat),
    sprite(34, &img_en_bat, fr(5)).faded(k_fade_bat_wings).when(is(F(&A::frame), 0)),
    sprite(34, &img_en_bat, fr(6)).faded(k_fade_bat_wings).when(one_of(F(&A::frame), {1, 4})),

    // Kind 35, small bat: while it flies (state 1) a trail behind it, blinking with the effects
    // off and glowing by its alpha with them on; then its body and its wings.
    sprite(35, &img_enemy_atlas2_13, fr(F(&A::i18))).at(0, -1).when(effects_off, state(1), is(G(&anim_clock_2), 0)),
    sprite(35, &img_enemy_atlas2_14, fr(0)).at(0, -2).glow().faded(&A::alpha).when(effects_on, state(1)),
    plain(35, &img_en_bat2),
    sprite(35, &img_enemy_atlas2_12, fr(F(&A::i14))).at(0, -2).when(state(1)),

    // Kind 39, area-4 miniboss: its base, its arm by state, and while hit (i3) one of five flash
    // rows (i14). With the alternate sprites the arm turns by f13 instead of taking a frame.
    sprite(39, &img_en_boss34_atlas_24, fr(0)),
    sprite(39, &img_en_boss5b, fr(0)).at(-1, 58).when(state(4), below(F(&A::i5), 20)),
    plain(39, &img_en_boss5b).at(-1, 58).when(alt_off, states_of({0, 2, 3})),
    plain(39, &img_en_boss5c).at(-1, 58).when(alt_off, state(1)),
    sprite(39, &img_en_boss5d, fr(F(&A::i4), F(&A::i14, 7)))
        .at(-1, 58)
        .when(alt_off, above(F(&A::i3), 0), between(F(&A::i14), 0, 4)),
    sprite(39, &img_en_boss5b_alt, fr(0))
        .at(-1, 51)
        .turned(k_marker_miniboss4_body, &A::f13)
        .when(alt_on, states_of({0, 2, 3})),
    plain(39, &img_en_boss5c).at(-1, 58).when(alt_on, state(1)),
    sprite(39, &img_en_boss5d_alt, fr(F(&A::i14, 7)))
        .at(-1, 51)
        .turned(k_marker_miniboss4_flash, &A::f13)
        .when(alt_on, above(F(&A::i3), 0), below(F(&A::state), 4), between(F(&A::i14), 0, 4)),

    // Kind 40, area-4 boss: body and head, the head taking the frame in states 5 and 6; while hit
    // (i3) their flash pictures; in state 8 a blinking glow while i1 runs from 41 to 99.
    plain(40, &img_en_boss34_atlas_25).when(states_but({5, 6})),
    sprite(40, &img_en_boss6b, fr(0)).at(-2, -30).when(states_but({5, 6})),
    sprite(40, &img_en_boss34_atlas_25, fr(0)).when(states_of({5, 6})),
    plain(40, &img_en_boss6b).at(-2, -30).when(states_of({5, 6})),
    sprite(40, &img_en_boss34_atlas_28, fr(F(&A::i4))).at(-1, 4).when(above(F(&A::i3), 0)),
    sprite(40, &img_en_boss6g, fr(F(&A::i4))).at(-2, -30).when(above(F(&A::i3), 0), states_but({5, 6})),
    plain(40, &img_en_boss6h).at(-2, -30).when(above(F(&A::i3), 0), states_of({5, 6})),
    sprite(40, &img_en_boss6i, fr(F(&A::i4)))
        .at(-2, -30)
        .when(above(F(&A::i3), 0), states_of({5, 6}), is(F(&A::frame), 4)),
    sprite(40, &img_en_boss34_atlas_26, fr(F(&A::i2)))
        .at(-2, -5)
        .glow()
        .when(state(8), between(F(&A::i1), 41, 99), is(G(&anim_clock_2), 0)),

    // ---- Area 5 ----
    // Kind 41, the spikes: the ones hanging from the ceiling (state 1) or standing on the floor (0).
    plain(41, &img_enemy_atlas2_15).when(state(0)),
    plain(41, &img_enemy_atlas2_16).when(state(1)),
    // Kind 42, snake: hidden until triggered (i6 2). Kind 43, rising shooter: its head once it
    // stands (the backdrop draws the stalk and the rising head).
    plain(42, &img_en_snake).when(is(F(&A::i6), 2)),
    plain(43, &img_enemy_atlas2_17).when(state(1)),

    // Kind 49, pulsing blob: its column, then its core's glow by its alpha, seen only with the
    // effects on.
    plain(49, &img_enemy_atlas2_26),
    sprite(49, &img_enemy_atlas2_27, fr(0)).at(-2, 1).glow().faded(&A::alpha).when(effects_on),

    // Kind 54, leech: falling (tumbling with the alternate sprites), or crawling by its direction.
    plain(54, &img_enemy_atlas2_34).when(state(0), alt_off),
    sprite(54, &img_enemy_atlas2_35, fr(0)).at(14, 13).turned(k_marker_leech, &A::f13).when(state(0), alt_on),
    plain(54, &img_en_leech2).at(-6, 4).when(state(1), is(F(&A::i6), 0)),
    sprite(54, &img_en_leech2, fr(F(&A::frame), 6)).at(-6, 4).when(state(1), is(F(&A::i6), 1)),

    // Kind 45, egg (variant i3): whole, stirring, cracking (i1 counts its state 3), opened; then
    // its glow, seen only with the effects on.
    plain(45, &img_enemy_atlas2_20).when(state(0)),
    plain(45, &img_enemy_atlas2_21).when(state(1)),
    sprite(45, &img_enemy_atlas2_20, fr(6)).when(state(3), below(F(&A::i1), 8), is(F(&A::i3), 0)),
    sprite(45, &img_enemy_atlas2_21, fr(6)).when(state(3), below(F(&A::i1), 8), is(F(&A::i3), 1)),
    plain(45, &img_enemy_atlas2_23).when(state(4), is(F(&A::i3), 0)),
    plain(45, &img_enemy_atlas2_22).when(state(4), is(F(&A::i3), 1)),
    plain(45, &img_en_eggs2).when(state(3), above(F(&A::i1), 7), is(F(&A::i3), 0)),
    plain(45, &img_en_eggs4).when(state(3), above(F(&A::i1), 7), is(F(&A::i3), 1)),
    routine(45, draw_egg_glow).glow().when(effects_on),

    // Kind 50, worm: lying flat with its eye (i7), or reared up (states 1 and 2); its glow only
    // with the effects on.
    plain(50, &img_en_wormey).when(state(0)),
    sprite(50, &img_enemy_atlas2_29, fr(F(&A::i7))).at(1, 2).when(state(0)),
    plain(50, &img_enemy_atlas2_28).at(-4, 0).when(states(1, 2)),
    sprite(50, &img_en_wormey5, fr(0)).at(-5, -7).glow().when(effects_on, state(0)),
    plain(50, &img_en_wormey5).at(-5, -7).glow().when(effects_on, states(1, 2)),

    // Kind 51, area-5 miniboss (pose i2): its tail at the height it keeps in its timer, its body,
    // the mouth it opens while i4 runs, the chain to its end piece, the beam along the floor in
    // state 5, and with the effects on the glow of body, eye and chain.
    sprite(51, &img_parasite_atlas_1, fr(5)).at(X(-46), at_field(&A::timer)),
    sprite(51, &img_parasite_atlas_7, fr(0)).at(X(-33), at_field(&A::timer)).glow().when(effects_on),
    plain(51, &img_parasite_atlas_1).when(is(F(&A::i2), 0)),
    sprite(51, &img_parasite_atlas_3, fr(0)).at(-4, -12).when(is(F(&A::i2), 1)),
    sprite(51, &img_parasite_atlas_3, fr(1)).at(-4, -8).when(is(F(&A::i2), 2)),
    sprite(51, &img_enemy_atlas2_31, fr(F(&A::i13))).at(58, 30).when(above(F(&A::i4), 0)),
    routine(51, layered_routine<draw_parasite_chain>, 0),
    routine(51, draw_parasite_beam).when(state(5), between(F(&A::i1), 71, 119), is(G(&anim_clock_2), 0)),
    sprite(51, &img_parasite_atlas_6, fr(0)).at(-6, 0).glow().when(effects_on, is(F(&A::i2), 0)),
    sprite(51, &img_parasite_atlas_8, fr(0)).at(-4, -3).glow().when(effects_on, is(F(&A::i2), 1)),
    sprite(51, &img_parasite_atlas_9, fr(0)).at(-7, 0).glow().when(effects_on, is(F(&A::i2), 2)),
    sprite(51, &img_parasite_atlas_10, fr(0)).at(66, 26).glow().when(effects_on, is(F(&A::frame), 4)),
    routine(51, layered_routine<draw_parasite_chain>, 1).glow().when(effects_on),

    // Kind 53, area-5 boss: its upper part and the jaw under it (once part a has opened two
    // frames), faded by f10; its lower part faded by f9; its wreck in state 5; and its glow by its
    // alpha, seen only with the effects on. The layer's post pass adds its opening part.
    sprite(53, &img_en_boss7a, fr(G(&area5_boss_anim_a))).at(8, 2).faded(&A::f10).when(states(2, 4)),
    sprite(53, &img_en_boss7a2, fr(F(&A::i7)))
        .at(86, 95)
        .faded(&A::f10)
        .when(states(2, 4), draw_rows::at_least(G(&area5_boss_anim_a), 2)),
    sprite(53, &img_en_boss7b, fr(G(&area5_boss_anim_b))).at(0, -3).faded(&A::f9).when(state(1)),
    sprite(53, &img_en_boss7b, fr(G(&area5_boss_anim_b), 2)).at(0, -3).faded(&A::f9).when(states(2, 4)),
    sprite(53, &img_en_boss7a, fr(6)).at(8, 2).when(state(5)),
    sprite(53, &img_en_boss7glow, fr(0)).at(-1, 47).glow().faded(&A::alpha).when(effects_on, states(1, 4)),

    // Kind 113, worm bubble: the creature inside at (f2, f3), then the bubble.
    sprite(113, &img_player_effects_1, fr(F(&A::timer))).at(&A::f2, &A::f3),
    plain(113, &img_enemy_atlas2_30),

    // Kind 550, growth of the area-5 boss, by its mounting point (state 0..4): its body until the
    // fight's twentieth growth is gone, and its flash (frame timer) while hit, even after that.
    plain(550, &img_en_boss7_atlas_1).when(state(0), below(G(&area5_boss_stage), 20)),
    plain(550, &img_en_boss7_atlas_2).when(state(1), below(G(&area5_boss_stage), 20)),
    plain(550, &img_en_boss7_atlas_3).when(state(2), below(G(&area5_boss_stage), 20)),
    plain(550, &img_en_boss7_atlas_4).when(state(3), below(G(&area5_boss_stage), 20)),
    plain(550, &img_en_boss7_atlas_5).when(state(4), below(G(&area5_boss_stage), 20)),
    sprite(550, &img_en_boss7_atlas_7, fr(F(&A::timer))).when(state(0), above(F(&A::i3), 0)),
    sprite(550, &img_en_boss7_atlas_8, fr(F(&A::timer))).when(state(1), above(F(&A::i3), 0)),
    sprite(550, &img_en_boss7_atlas_9, fr(F(&A::timer))).when(state(2), above(F(&A::i3), 0)),
    sprite(550, &img_en_boss7_atlas_10, fr(F(&A::timer))).when(state(3), above(F(&A::i3), 0)),
    sprite(550, &img_en_boss7_atlas_11, fr(F(&A::timer))).when(state(4), above(F(&A::i3), 0)),

    // ---- Areas 6 and 7, and the effects of several areas ----
    plain(26, &img_player_effects_1),
    plain(29, &img_player_effects_1),
    plain(61, &img_en_horm),
    plain(70, &img_enemy_atlas2_46),
    plain(128, &img_level_7_atlas_26),

    plain(59, &img_enemy_atlas2_38).at(at_field(&A::f2), at_field(&A::f3)),
    sprite(75, &img_enemy_atlas2_48, fr(F(&A::i2))),
    plain(91, &img_enemy_atlas2_72).when(below(F(&A::frame), 3)),
    sprite(115, &img_en_boss8v, fr(0)),
    sprite(120, &img_player_effects_3, fr(F(&A::frame), 4)),

    plain(76, &img_enemy_atlas2_49),
    sprite(76, &img_enemy_atlas2_50, fr(F(&A::timer))),
    plain(81, &img_enemy_atlas2_62),
    sprite(81, &img_enemy_atlas2_63, fr(F(&A::timer))).at(28, 25),

    // Kind 58, area-6 gun: a muzzle glint on two updates of every eight.
    plain(58, &img_enemy_atlas2_37),
    sprite(58, &img_enemy_atlas2_37, fr(3)).at(0, 23).glow().when(is(G(&anim_clock_8), 1)),
    sprite(58, &img_enemy_atlas2_37, fr(4)).at(0, 23).glow().when(is(G(&anim_clock_8), 5)),

    // Kind 64, orb shooter: only while out (i1 1); i7 1 shows its firing frames.
    plain(64, &img_enemy_atlas2_39).when(is(F(&A::i1), 1), is(F(&A::i7), 0)),
    sprite(64, &img_enemy_atlas2_39, fr(F(&A::i14), 2)).when(is(F(&A::i1), 1), is(F(&A::i7), 1)),

    plain(65, &img_enemy_atlas2_47).glow(),

    // Kind 74, fat mutant: legs, body, belly and a blinking eye; in state 1 it sometimes blinks.
    sprite(74, &img_en_fat, fr(F(&A::timer), 8)).when(below(F(&A::state), 4)),
    sprite(74, &img_en_fat, own_frame).when(below(F(&A::state), 4)),
    sprite(74, &img_en_fat, fr(6)).when(below(F(&A::state), 4)),
    sprite(74, &img_en_fat, fr(7)).when(below(F(&A::state), 4), above(G(&anim_clock_40), 20)),
    sprite(74, &img_en_fat, fr(F(&A::timer), 8)).when(state(4)),
    sprite(74, &img_en_fat, fr(F(&A::frame), 4)).when(state(4)),
    sprite(74, &img_en_fat, fr(6)).when(state(4)),
    sprite(74, &img_en_fat, fr(7)).when(state(4), above(G(&anim_clock_14), 7)),
    sprite(74, &img_en_fat, fr(3)).when(state(1), above(G(&anim_clock_150), 140)),

    // Kind 92, thrown bomb: tumbles with the alternate sprites.
    plain(92, &img_enemy_atlas2_73).when(alt_off),
    sprite(92, &img_enemy_atlas2_73, fr(0)).turned(k_marker_thrown_bomb, &A::f13).when(alt_on),

    // Kind 94, grower spore.
    plain(94, &img_en_boss34_atlas_8).when(states_of({1, 3})),
    sprite(94, &img_en_boss34_atlas_8, fr(F(&A::frame), 2)).when(states_of({2, 4})),

    // Kind 95, emerging spitter: its head rises to f3 (the pre pass draws its hole).
    sprite(95, &img_enemy_atlas2_76, fr(F(&A::timer))).at(X(3), at_field(&A::f3)).when(states(2, 3)),

    // Kinds 110 and 124: a pulsing glow, seen only with the effects on.
    sprite(110, &img_enemy_atlas2_81, fr(0)).at(0, 2).glow().faded(&A::alpha).when(effects_on),
    sprite(124, &img_enemy_atlas2_81, fr(0)).at(0, 2).glow().faded(&A::alpha).when(effects_on),

    plain(114, &img_enemy_atlas2_82).glow(),

    // Kind 122, falling bomb of the final arena: tumbles with the alternate sprites.
    plain(122, &img_enemy_atlas1_20).when(alt_off),
    plain(122, &img_enemy_atlas1_21).turned(k_marker_falling_bomb, &A::f13).when(alt_on),

    // Kind 200, falling stone: only while it falls, and only its first 32 steps.
    plain(200, &img_en_stones).when(state(0), between(F(&A::i6), 0, 31)),

    // ---- The many-piece actors ----
    routine(67, whole_routine<draw_mine>),
    routine(71, layered_routine<draw_area6_boss>, 1),
    routine(72, whole_routine<draw_small_mutant>).when(is(G(&area7_mutants_in_scenery), 0)),
    routine(89, layered_routine<draw_breather>, 1),
    routine(90, layered_routine<draw_breather_shot>, 1),
    routine(93, layered_routine<draw_grower>, 0),
    routine(98, layered_routine<draw_last_boss>, 1),
    routine(98, layered_routine<draw_last_boss>, 4),
    routine(98, layered_routine<draw_last_boss>, 5),
    routine(100, whole_routine<draw_last_boss_side_pod>),
    routine(101, layered_routine<draw_last_boss_fragment>, 0),
    routine(119, whole_routine<draw_last_boss_swarmer>),
};

const DrawRowIndex<c_med, k_highest_actor_kind> k_index{k_rows};

}  // namespace

std::span<const ActorDrawRow> actor_draw_rows() { return k_rows; }

void draw_actor_held(const std::shared_ptr<c_med>& actor) {
    if (actor == nullptr) return;
    k_index.draw(*actor, actor, current_actor);
}

void draw_actor() {
    // The rows may make the same actor current again; hold it by value meanwhile.
    const std::shared_ptr<c_med> actor = current_actor;
    draw_actor_held(actor);
}

}  // namespace zv
