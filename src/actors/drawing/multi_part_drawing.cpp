#include "actors/drawing/multi_part_drawing.h"

#include <iterator>
#include <span>

#include "actors/drawing/actor_drawing.h"
#include "actors/drawing/actor_row_writing.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sprite_draw.h"

namespace zv {

namespace {

using namespace actor_rows;
using draw_rows::at_least;

// Kind 46, area-5 runner: running right or left, in the air (from the frame strips, or turned by
// its spin after their markers with the alternate sprites), and its two tumbles. Waiting runners
// (states 0 and -1) are not drawn.
constexpr Row k_runner_pose_a =
    sprite(46, &img_enemy_atlas1_30, fr(0)).at(21, 18).turned(k_marker_runner_pose_a, &A::f13, -1.0f);
constexpr Row k_runner_pose_b =
    sprite(46, &img_enemy_atlas1_31, fr(0)).at(14, 18).turned(k_marker_runner_pose_b, &A::f13);
constexpr Row k_area5_runner_rows[] = {
    plain(46, &img_enemy_atlas1_26).when(state(1)),
    plain(46, &img_enemy_atlas1_27).at(-8, 0).when(state(2)),
    plain(46, &img_enemy_atlas1_28).when(alt_off, state(3)),
    plain(46, &img_enemy_atlas1_28).when(alt_off, state(-2)),
    plain(46, &img_enemy_atlas1_29).at(-8, 0).when(alt_off, state(4)),
    plain(46, &img_enemy_atlas1_29).at(-8, 0).when(alt_off, state(-3)),
    k_runner_pose_a.when(alt_on, state(3)),
    k_runner_pose_a.when(alt_on, state(-2)),
    k_runner_pose_b.when(alt_on, state(4)),
    k_runner_pose_b.when(alt_on, state(-3)),
    sprite(46, &img_enemy_atlas1_29, fr(4)).at(-8, 0).when(state(7)),
    sprite(46, &img_enemy_atlas1_28, fr(4)).when(state(8)),
};
constexpr int k_area5_runner_kind = 46;
const DrawRowIndex<c_med, k_area5_runner_kind> k_area5_runner_index{k_area5_runner_rows};

// ---- Worbs, mines, breathers, machine drops, parasite spawn, glass, growers ----------------------------

// Kind 83, worb: its shell by i1, then one of three rows of five body frames (timer 0..2).
constexpr Row k_worb_rows[] = {
    sprite(83, &img_enemy_atlas2_64, fr(F(&A::i1))),
    sprite(83, &img_en_worb3, fr(F(&A::frame), F(&A::timer, 5))).when(between(F(&A::timer), 0, 2)),
};

// Kind 57, biogun: the laser spark at its muzzle, which sits at a point set by the turret's
// direction (its frame, 0..15).
struct MuzzlePoint {
    int dx;
    int dy;
};
constexpr MuzzlePoint k_biogun_muzzles[] = {
    {41, 18}, {28, 20}, {20, 25}, {14, 32}, {14, 40}, {16, 47}, {22, 53}, {29, 57},
    {41, 59}, {50, 57}, {58, 53}, {63, 47}, {66, 40}, {65, 31}, {59, 25}, {52, 20},
};
constexpr int k_biogun_spark_steps = 6;
constexpr int k_biogun_spark_first_frame = 7;

// Kind 67, mine: while it arms (state 1..5) it flashes until i2 reaches the state's limit.
struct MineFlash {
    int state;
    int below;
};
constexpr MineFlash k_mine_flashes[] = {{1, 10}, {2, 8}, {3, 7}, {4, 6}, {5, 5}};
constexpr int k_mine_flash_frames = 5;

// Kind 89, breather: four poses (states 0..3) of five frames; the back piece lies two frames on.
constexpr int k_breather_poses = 4;
constexpr int k_breather_pose_frames = 5;
constexpr int k_breather_back_frame = 2;
constexpr int k_breather_timer_frame = 4;
constexpr Row k_breather_front_rows[] = {
    plain(89, &img_enemy_atlas2_71).at(15, 23).when(state(0)),
    sprite(89, &img_enemy_atlas2_71, fr(F(&A::frame), 2)).at(-15, 23).when(state(1)),
};

// Kind 90, breather shot: three rows of eight frames (timer 0..2); behind the actors while i14 is
// 30 or less, in front of them after.
constexpr int k_breather_shot_front_after = 30;
constexpr Row k_breather_shot_rows[] = {
    sprite(90, &img_en_breathershot, fr(F(&A::frame), F(&A::timer, 8))).when(state(0), between(F(&A::timer), 0, 2)),
};

// Kind 78, machine drop: falling (its bright frames for the first 20 updates), then landed in one
// of three heaps (i2).
constexpr Row k_kind_78_rows[] = {
    sprite(78, &img_enemy_atlas1_33, fr(F(&A::frame), 6)).when(state(1), below(F(&A::timer), 20)),
    plain(78, &img_enemy_atlas1_33).when(state(1), at_least(F(&A::timer), 20)),
    sprite(78, &img_enemy_atlas1_33, fr(10)).at(-3, 15).when(state(2), is(F(&A::i2), 0)),
    sprite(78, &img_enemy_atlas1_33, fr(11)).at(-3, 15).when(state(2), is(F(&A::i2), 1)),
    sprite(78, &img_enemy_atlas1_33, fr(5)).at(-3, 19).when(state(2), is(F(&A::i2), 2)),
};

// Kind 52, parasite spawn: its sac, its glow (only with the effects on), its body on top.
constexpr Row k_parasite_spawn_rows[] = {
    sprite(52, &img_enemy_atlas2_33, fr(F(&A::timer))).at(3, 9),
    sprite(52, &img_en_parasite15, fr(F(&A::timer))).at(-4, 2).glow().when(effects_on),
    plain(52, &img_enemy_atlas2_32),
};

// Kind 84, falling glass: the pane, hanging or falling, and its glint by its alpha with the
// effects on.
constexpr Row k_falling_glass_rows[] = {
    plain(84, &img_enemy_atlas2_65).when(state(0)),
    plain(84, &img_enemy_atlas2_66).when(state(1)),
    sprite(84, &img_enemy_atlas2_68, fr(0)).at(2, 2).glow().faded(&A::alpha).when(effects_on),
};

// Kind 93, grower, by layer. It swells through i1 0..5 in its hole; at i1 6 its stalk (frame i12,
// gone from 22 on) reaches out to the left (state 1) or the right (state 2). Layer 0 is the
// actor's own draw, 1 the area-7 scenery, 2 the post pass.
constexpr int k_grower_grown = 6;
constexpr int k_grower_stalk_ends = 22;
constexpr Row k_grower_layer_0[] = {
    sprite(93, &img_en_grower2, fr(F(&A::i1))).when(state(1), below(F(&A::i1), k_grower_grown)),
    sprite(93, &img_en_grower6, fr(F(&A::i12), 22))
        .at(-6, 0)
        .when(state(1), is(F(&A::i1), k_grower_grown), below(F(&A::i12), k_grower_stalk_ends)),
    sprite(93, &img_en_grower2, fr(F(&A::i1), 8)).when(state(2), below(F(&A::i1), k_grower_grown)),
    sprite(93, &img_en_grower6, fr(F(&A::i12)))
        .at(7, 0)
        .when(state(2), is(F(&A::i1), k_grower_grown), below(F(&A::i12), k_grower_stalk_ends)),
};
constexpr Row k_grower_layer_1[] = {
    sprite(93, &img_en_grower2, fr(F(&A::i1))).when(state(1)),
    sprite(93, &img_en_grower2, fr(F(&A::i1), 8)).when(state(2)),
};
constexpr Row k_grower_layer_2[] = {
    sprite(93, &img_enemy_atlas2_74, fr(G(&anim_step_8_4))).at(-22, 0).when(state(1)),
    sprite(93, &img_enemy_atlas2_75, fr(G(&anim_step_8_4))).at(23, 0).when(state(2)),
    sprite(93, &img_en_grower7, fr(F(&A::i12), 22))
        .at(-10, 5)
        .when(state(1), is(F(&A::i1), k_grower_grown), below(F(&A::i12), k_grower_stalk_ends)),
    sprite(93, &img_en_grower7, fr(F(&A::i12)))
        .at(11, 5)
        .when(state(2), is(F(&A::i1), k_grower_grown), below(F(&A::i12), k_grower_stalk_ends)),
};
constexpr std::span<const Row> k_grower_layers[] = {k_grower_layer_0, k_grower_layer_1, k_grower_layer_2};

// ---- Area-6 and area-7 scenery kinds ------------------------------------------------------------------

// Kind 80, eye wall: its face, then ten eyes up and down its edge, each a point below (or above)
// the face and a frame past the face's own.
struct WallEye {
    int dy;
    int plus;
};
constexpr int k_eye_wall_eyes_dx = -6;
constexpr WallEye k_wall_eyes[] = {
    {41, 7},   {-36, 0},   {74, 21},   {-69, 14},  {107, 21},
    {140, 21}, {173, 21},  {-102, 14}, {-135, 14}, {-168, 14},
};

// Kind 72, small mutant: the frame each state shows, a fixed one or its own plus a number.
struct MutantPose {
    int state;
    bool own;
    int frame;
};
constexpr MutantPose k_mutant_poses[] = {
    {1, true, 0},   {2, true, 6},   {5, false, 16}, {6, false, 17}, {7, true, 24},
    {8, true, 28},  {9, true, 36},  {10, true, 42}, {11, false, 22}, {12, false, 23},
};

// Kind 63, acid emitter: the one standing on the floor of the acid pool (y 2891) belongs to the
// depth-sorted layer 0 and shows frame 7; the others to layer 1, by state.
constexpr float k_acid_emitter_floor_y = 2891.0f;
constexpr int k_acid_emitter_floor_frame = 7;
constexpr int k_acid_emitter_first_frame = 5;
constexpr int k_acid_emitter_states = 4;

constexpr Row k_drifting_puff_rows[] = {
    plain(116, &img_player_effects_6).glow(),
};

// Kind 51, area-5 miniboss: the chain from its mouth (x + 30, y + 32) out to its end piece (f2, f3),
// its links at these fractions of the span (f14, f15); the middle link sits halfway (x 0.5, the
// same float as / 2).
constexpr float k_chain_divisors[] = {10.6f, 5.6f, 3.6f, 2.6f, 2.0f, 1.6f, 1.35f, 1.15f};
constexpr int k_chain_mouth_dx = 30;
constexpr int k_chain_mouth_dy = 32;
// Layer 0: the chain itself; layer 1: its glow (links frame 3, end piece frame 2).
struct ChainLook {
    int link;
    int end;
};
constexpr ChainLook k_chain_looks[] = {{1, 0}, {3, 2}};

// Runs a routine's rows on the current actor, in order.
void draw_rows_on_current(std::span<const Row> rows) {
    if (current_actor == nullptr) return;
    for (const Row& row : rows) run_draw_row<c_med>(row, *current_actor, nullptr, nullptr);
}

float offset(float at, int d) { return at + static_cast<float>(d); }

}  // namespace

void draw_mine() {
    if (current_actor == nullptr) return;
    const c_med& a = *current_actor;
    draw_image_frame(img_en_mine, a.x, a.y, a.frame);
    for (const MineFlash& flash : k_mine_flashes)
        if (a.state == flash.state && a.i2 < flash.below)
            draw_image_frame(img_en_mine, a.x, a.y, add_wrapped(a.frame, k_mine_flash_frames));
}

void draw_breather(int layer) {
    if (current_actor == nullptr) return;
    c_med& a = *current_actor;
    if (a.state < 0 || a.state >= k_breather_poses) return;
    const int pose = a.state * k_breather_pose_frames;
    if (layer == 0) {
        draw_image_frame(img_en_breather, a.x, a.y, add_wrapped(a.frame, pose + k_breather_back_frame));
    } else if (layer == 1) {
        draw_image_frame(img_en_breather, a.x, a.y, add_wrapped(a.frame, pose));
        // The breather's timer follows its drawn pose: the shot pass reads it.
        a.timer = pose + k_breather_timer_frame;
        draw_rows_on_current(k_breather_front_rows);
    }
}

void draw_breather_shot(int layer) {
    if (current_actor == nullptr) return;
    const bool in_front = current_actor->i14 > k_breather_shot_front_after;
    if ((layer == 0 && !in_front) || (layer == 1 && in_front)) draw_rows_on_current(k_breather_shot_rows);
}

void draw_grower(int layer) {
    if (layer < 0 || layer >= static_cast<int>(std::size(k_grower_layers))) return;
    draw_rows_on_current(k_grower_layers[static_cast<size_t>(layer)]);
}

void draw_small_mutant() {
    if (current_actor == nullptr) return;
    const c_med& a = *current_actor;
    for (const MutantPose& pose : k_mutant_poses)
        if (pose.state == a.state)
            draw_image_frame(img_en_smutant, a.x, a.y, pose.own ? add_wrapped(a.frame, pose.frame) : pose.frame);
}

// The area-6 boss and the final-arena boss are drawn piece by piece by their own issues.
void draw_area6_boss(int) {}
void draw_last_boss(int) {}
void draw_last_boss_side_pod() {}
void draw_last_boss_fragment(int) {}
void draw_last_boss_swarmer() {}

void draw_area5_runner() {
    if (current_actor != nullptr) k_area5_runner_index.draw(*current_actor);
}

void draw_parasite_spawn() { draw_rows_on_current(k_parasite_spawn_rows); }
void draw_kind_78() { draw_rows_on_current(k_kind_78_rows); }
void draw_falling_glass() { draw_rows_on_current(k_falling_glass_rows); }

void draw_parasite_chain(int layer) {
    if (current_actor == nullptr || layer < 0 || layer >= static_cast<int>(std::size(k_chain_looks))) return;
    const c_med& a = *current_actor;
    const ChainLook& look = k_chain_looks[static_cast<size_t>(layer)];
    const float mouth_x = offset(a.x, k_chain_mouth_dx);
    const float mouth_y = offset(a.y, k_chain_mouth_dy);
    for (const float d : k_chain_divisors)
        draw_image_frame(img_parasite_atlas_2, mouth_x + a.f14 / d, mouth_y + a.f15 / d, look.link);
    draw_image_frame(img_parasite_atlas_2, a.f2, a.f3, look.end);
}

void draw_last_boss_final_form(int) {}
void draw_last_boss_dripper() {}
void draw_last_boss_eye() {}
void draw_last_boss_eye_front() {}

void draw_biogun() {
    if (current_actor == nullptr) return;
    const c_med& a = *current_actor;
    set_effect_blend(1);
    const bool firing = a.i14 < k_biogun_spark_steps && a.state < 3 && a.i6 == 0 && a.timer == 1;
    if (firing && a.frame >= 0 && a.frame < static_cast<int>(std::size(k_biogun_muzzles))) {
        const MuzzlePoint& at = k_biogun_muzzles[static_cast<size_t>(a.frame)];
        draw_image_frame(img_laser_spark, offset(a.x, at.dx), offset(a.y, at.dy),
                         add_wrapped(a.i14, k_biogun_spark_first_frame));
    }
    set_effect_blend(0);
}

void draw_worb() { draw_rows_on_current(k_worb_rows); }

void draw_eye_wall() {
    if (current_actor == nullptr) return;
    const c_med& a = *current_actor;
    if (a.state == 1 || a.state == 2) {
        draw_image_frame(img_enemy_atlas2_59, a.x, a.y, a.frame);
        const float eyes_x = offset(a.x, k_eye_wall_eyes_dx);
        for (const WallEye& eye : k_wall_eyes)
            draw_image_frame(img_en_eyewall2, eyes_x, offset(a.y, eye.dy), add_wrapped(a.frame, eye.plus));
    }
    if (a.i20 > 0) draw_image_frame(img_enemy_atlas2_61, offset(a.x, 4), offset(a.y, 16), a.i20 - 1);
}

void draw_acid_emitter(int layer) {
    if (current_actor == nullptr) return;
    const c_med& a = *current_actor;
    const bool on_floor = a.y == k_acid_emitter_floor_y;
    if (layer == 0 && on_floor) {
        draw_image_frame(img_enemy_atlas2_47, a.x, a.y, k_acid_emitter_floor_frame);
    } else if (layer == 1 && !on_floor && a.state >= 0 && a.state < k_acid_emitter_states) {
        draw_image_frame(img_enemy_atlas2_47, a.x, a.y, k_acid_emitter_first_frame + a.state);
    }
}

void draw_drifting_puff() { draw_rows_on_current(k_drifting_puff_rows); }

}  // namespace zv
