#include "actors/drawing/multi_part_drawing.h"

#include <array>
#include <climits>
#include <cstdint>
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

// ---- The area-6 boss (kind 71) --------------------------------------------------------------------------

// The boss is drawn in two layers: its legs and the shadows of its claws on the floor (layer 0, under
// the units and players), and the body, arms, chains, claws, glow and beams over them (layer 1).
// Nothing shows for its first frames, until i30 has counted past 3, while the behaviour places it.
//
// Fields as the behaviour keeps them: frame the body's frame 0..3 (f below), timer the face code
// (0/1 idle, 2 firing, 8/9 electric), i5 the hit flash, i6, i18 and p1_hits animation counters,
// i7 how far the claws are open (0..4), i14 1 while they are open, i37..i40 the claws' offsets from
// the chains' bases, i41 and i42 the leg frames, i43 the beam's strength 0..3.
constexpr int k_area6_boss_shown_after = 3;

// Where a piece hangs: from the body's corner (x, y), or from the right claw point (claw B,
// boss_part_b_*) or the left one (claw A, boss_part_a_*), which the behaviour moves on their own.
enum class BossPoint : uint8_t { body, claw_b, claw_a };

float boss_point_x(const c_med& a, BossPoint p) {
    return p == BossPoint::claw_b ? boss_part_b_x : p == BossPoint::claw_a ? boss_part_a_x : a.x;
}
float boss_point_y(const c_med& a, BossPoint p) {
    return p == BossPoint::claw_b ? boss_part_b_y : p == BossPoint::claw_a ? boss_part_a_y : a.y;
}

// One piece of the boss: on its layer, while its conditions hold, the image at its frame at a
// whole-pixel offset from its point. A piece with a step instead draws through that function (the
// chains, the charge glow, the beams) where it stands in the order.
using BossStep = void (*)(const c_med&);
struct BossPiece {
    int layer;
    std::array<DrawCond<A>, 3> when;
    Slot image;
    DrawFrame<A> frame;
    BossPoint from;
    int dx;
    int dy;
    BossStep step = nullptr;
};

void draw_boss_piece(const BossPiece& piece, const c_med& a) {
    for (const DrawCond<A>& c : piece.when)
        if (!c.holds(a)) return;
    if (piece.step != nullptr) {
        piece.step(a);
        return;
    }
    draw_image_frame(*piece.image, offset(boss_point_x(a, piece.from), piece.dx),
                     offset(boss_point_y(a, piece.from), piece.dy), piece.frame.read(a));
}

// A chain: eight links of img_en_boss9_atlas_6 from its base on the body out towards its claw, at
// the fractions of the claw's offset that k_chain_divisors gives. The middle link sits at half the
// offset in whole pixels, rounded toward zero, where the arm's armour link lies too.
constexpr float k_middle_link_divisor = 2.0f;
float link_reach(int reach, float divisor) {
    return divisor == k_middle_link_divisor ? static_cast<float>(reach / 2) : static_cast<float>(reach) / divisor;
}
void draw_boss_chain(const c_med& a, int base_dx, int reach_x, int reach_y) {
    const float base_x = offset(a.x, base_dx);
    const float base_y = offset(a.y, 100);
    for (const float d : k_chain_divisors)
        draw_image_frame(img_en_boss9_atlas_6, base_x + link_reach(reach_x, d), base_y + link_reach(reach_y, d), a.frame);
}
void draw_right_chain(const c_med& a) { draw_boss_chain(a, 164, a.i37, a.i38); }
void draw_left_chain(const c_med& a) { draw_boss_chain(a, 24, a.i39, a.i40); }

// The glow of the claws while they charge (state 14), blinking on anim_clock_3, additive with the
// effects on.
constexpr DrawCond<A> k_charging[] = {state(14), above(G(&anim_clock_3), 0), above(F(&A::i1), 30)};
constexpr BossPiece k_charge_glow[] = {
    {1, {k_charging[0], k_charging[1], k_charging[2]}, &img_en_boss9_atlas_7, fr(F(&A::i18)), BossPoint::claw_b, -30, -2},
    {1, {k_charging[0], k_charging[1], k_charging[2]}, &img_en_boss9_atlas_7, fr(F(&A::i18)), BossPoint::claw_a, 30, -2},
};
void draw_charge_glow(const c_med& a) {
    set_effect_blend(1);
    for (const BossPiece& piece : k_charge_glow) draw_boss_piece(piece, a);
    set_effect_blend(0);
}

// The beams hang under the claws in the last two phases: columns of img_en_boss8n segments 26
// pixels apart, from the claw's y + 40 (whole part) down to the claw's y + 230. In phase 4 (state
// 20) they flicker in at frame 0 until i1 is 60, are off until 80, then grow through i43's
// strengths; at full strength, and all through phase 5 (state 21), they alternate frames 3 and 4
// on anim_clock_4. Without the effects a beam shows only on its clock's beats; with them on it shows
// every frame, at the boss's pulsing alpha.
constexpr int k_beam_none = -1;
constexpr int k_beam_full = 3;
constexpr int k_beam_segment_step = 26;
constexpr int k_beam_first_dy = 40;
constexpr float k_beam_reach = 230.0f;
constexpr int k_beam_right_dx = 4;
constexpr int k_beam_left_dx = -3;

int full_beam_frame(bool effects) {
    if (effects) return anim_clock_4 < 2 ? 3 : 4;
    return anim_clock_4 == 0 ? 3 : anim_clock_4 == 2 ? 4 : k_beam_none;
}

int beam_frame(const c_med& a, bool effects) {
    if (a.state == 21) return full_beam_frame(effects);
    if (a.state != 20) return k_beam_none;
    if (a.i1 < 60) return effects || anim_clock_3 == 0 ? 0 : k_beam_none;
    if (a.i1 <= 80) return k_beam_none;
    const int strength = a.i43;
    if (strength == k_beam_full) return full_beam_frame(effects);
    if (strength < k_beam_full) return effects || anim_clock_2 == 0 ? strength : k_beam_none;
    return k_beam_none;
}

void draw_beam(float claw_x, float claw_y, int dx, int frame) {
    const float x = offset(claw_x, dx);
    const float last = claw_y + k_beam_reach;
    const int first = trunc_to_int(offset(claw_y, k_beam_first_dy));
    if (first == INT_MIN) return;
    for (long long at = first; static_cast<float>(at) <= last; at += k_beam_segment_step)
        draw_image_frame(img_en_boss8n, x, static_cast<float>(at), frame);
}

void draw_beams(const c_med& a) {
    if (a.state != 20 && a.state != 21) return;
    const bool effects = additive_effects == 1;
    if (effects) fw_set_alpha(a.alpha);
    const int frame = beam_frame(a, effects);
    if (frame != k_beam_none) {
        draw_beam(boss_part_b_x, boss_part_b_y, k_beam_right_dx, frame);
        draw_beam(boss_part_a_x, boss_part_a_y, k_beam_left_dx, frame);
    }
    if (effects) fw_set_alpha(1.0f);
}

// Shorthands of the pieces' table.
constexpr DrawCond<A> k_claws_shut = is(F(&A::i14), 0);
constexpr DrawCond<A> k_claws_open = is(F(&A::i14), 1);
constexpr DrawCond<A> k_opening = below(F(&A::i7), 4);
constexpr DrawCond<A> k_opened = above(F(&A::i7), 3);
constexpr DrawCond<A> k_flashing = above(F(&A::i5), 0);
constexpr DrawCond<A> k_fighting = states(INT_MIN, 21);
constexpr DrawCond<A> k_dying_unstarted[] = {state(22), is(F(&A::i1), 0)};
constexpr BossPoint k_body = BossPoint::body;
constexpr BossPoint k_claw_b = BossPoint::claw_b;
constexpr BossPoint k_claw_a = BossPoint::claw_a;
constexpr DrawValue<A> k_timer = F(&A::timer);
constexpr DrawValue<A> k_i6 = F(&A::i6);
constexpr DrawValue<A> k_i7 = F(&A::i7);
constexpr DrawValue<A> k_i41 = F(&A::i41);
constexpr DrawValue<A> k_i42 = F(&A::i42);
constexpr DrawValue<A> k_lamp = F(&A::p1_hits);
constexpr DrawValue<A> k_frame = F(&A::frame);
constexpr DrawValue<A> k_frame_row = F(&A::frame, 10);
constexpr BossPiece step_piece(int layer, BossStep step) { return {layer, {}, nullptr, {}, BossPoint::body, 0, 0, step}; }

constexpr BossPiece k_area6_boss_pieces[] = {
    // Layer 0: the body's shadow, the legs' far ends, and the claws on the floor.
    {0, {}, &img_en_boss8, fr(1), k_body, 0, 6},
    {0, {}, &img_en_boss8g, fr(k_i42, 4), k_body, 171, 1},
    {0, {}, &img_en_boss8h, fr(k_i42, 4), k_body, -43, 1},
    {0, {}, &img_en_boss8i, fr(k_i41, 4), k_body, 165, 46},
    {0, {}, &img_en_boss8j, fr(k_i41, 4), k_body, -47, 46},
    {0, {k_claws_shut}, &img_en_boss8l, fr(k_timer, 8), k_claw_b, 13, 26},
    {0, {k_claws_shut}, &img_en_boss8m, fr(k_timer, 8), k_claw_a, -13, 26},
    {0, {k_claws_open, k_opening}, &img_en_boss8q, fr(k_i7, 22), k_claw_b, -51, -16},
    {0, {k_claws_open, k_opening}, &img_en_boss8q, fr(k_i7, 33), k_claw_a, -32, -16},
    {0, {k_claws_open, k_opened}, &img_en_boss8q, fr(k_timer, 18), k_claw_b, -51, -16},
    {0, {k_claws_open, k_opened}, &img_en_boss8q, fr(k_timer, 29), k_claw_a, -32, -16},

    // Layer 1: the body and its weak spot's flash.
    {1, {}, &img_en_boss8, fr(0), k_body, 0, 0},
    {1, {}, &img_en_boss9_atlas_1, own_frame, k_body, 145, 88},
    {1, {}, &img_en_boss9_atlas_2, own_frame, k_body, 12, 88},
    {1, {k_flashing}, &img_en_boss8o, fr(k_i6), k_body, 16, 63},
    {1, {}, &img_en_boss9_atlas_3, own_frame, k_body, 133, 118},
    {1, {}, &img_en_boss9_atlas_3, own_frame, k_body, 46, 118},
    {1, {}, &img_en_boss9_atlas_3, own_frame, k_body, 59, 137},
    {1, {}, &img_en_boss9_atlas_3, own_frame, k_body, 120, 137},
    {1, {}, &img_en_boss9_atlas_4, own_frame, k_body, 110, -43},
    {1, {}, &img_en_boss9_atlas_5, own_frame, k_body, -2, -43},
    // The legs and the shoulders, flashing with the body.
    {1, {}, &img_en_boss8g, fr(k_i42), k_body, 169, -3},
    {1, {}, &img_en_boss8h, fr(k_i42), k_body, -41, -3},
    {1, {}, &img_en_boss8y, fr(0), k_body, 162, 42},
    {1, {}, &img_en_boss8y, fr(6), k_body, -14, 42},
    {1, {k_flashing}, &img_en_boss8y, fr(k_i6, 1), k_body, 162, 42},
    {1, {k_flashing}, &img_en_boss8y, fr(k_i6, 7), k_body, -14, 42},
    {1, {}, &img_en_boss8i, fr(k_i41), k_body, 162, 42},
    {1, {}, &img_en_boss8j, fr(k_i41), k_body, -44, 42},
    // The flash over the back rows of the body (one row of five per body frame, none past frame
    // 3) and over the hips.
    {1, {k_flashing, between(k_frame, 0, 3)}, &img_en_boss8w, fr(k_i6, k_frame_row), k_body, 133, -27},
    {1, {k_flashing, between(k_frame, 0, 3)}, &img_en_boss8w, fr(k_i6, k_frame_row, 5), k_body, 7, -27},
    {1, {k_flashing}, &img_en_boss8x, fr(k_i6), k_body, 169, 11},
    {1, {k_flashing}, &img_en_boss8x, fr(k_i6, 5), k_body, -23, 11},
    // The lamps on the shoulders: lit while it fights, out once its death has begun.
    {1, {k_fighting}, &img_en_boss8z, fr(k_lamp), k_body, 174, -41},
    {1, {k_fighting}, &img_en_boss8z, fr(k_lamp, 3), k_body, -31, -41},
    {1, {k_dying_unstarted[0], k_dying_unstarted[1]}, &img_en_boss8z, fr(k_lamp), k_body, 174, -41},
    {1, {k_dying_unstarted[0], k_dying_unstarted[1]}, &img_en_boss8z, fr(k_lamp, 3), k_body, -31, -41},
    // The right chain and claw: shut (its body, then its face), or open (its hinge, then its jaws
    // opening through i7 and, once open, the jaws and the face).
    step_piece(1, draw_right_chain),
    {1, {k_claws_shut}, &img_en_boss8l, own_frame, k_claw_b, 11, 20},
    {1, {k_claws_shut}, &img_en_boss8l, fr(k_timer, 4), k_claw_b, 11, 20},
    {1, {k_claws_open}, &img_en_boss8r, own_frame, k_claw_b, -10, -14},
    {1, {k_claws_open, k_opening}, &img_en_boss8q, fr(k_i7), k_claw_b, -53, -22},
    {1, {k_claws_open, k_opened}, &img_en_boss8q, fr(k_frame, 4), k_claw_b, -53, -22},
    {1, {k_claws_open, k_opened}, &img_en_boss8q, fr(k_timer), k_claw_b, -53, -22},
    // The left chain and claw, the same from their own frames.
    step_piece(1, draw_left_chain),
    {1, {k_claws_shut}, &img_en_boss8m, own_frame, k_claw_a, -11, 20},
    {1, {k_claws_shut}, &img_en_boss8m, fr(k_timer, 4), k_claw_a, -11, 20},
    {1, {k_claws_open}, &img_en_boss8r, fr(k_frame, 4), k_claw_a, -10, -14},
    {1, {k_claws_open, k_opening}, &img_en_boss8q, fr(k_i7, 11), k_claw_a, -30, -22},
    {1, {k_claws_open, k_opened}, &img_en_boss8q, fr(k_frame, 15), k_claw_a, -30, -22},
    {1, {k_claws_open, k_opened}, &img_en_boss8q, fr(k_timer, 11), k_claw_a, -30, -22},
    step_piece(1, draw_charge_glow),
    step_piece(1, draw_beams),
};

// ---- The last boss's first form and its parts (kinds 98 to 101) ---------------------------------------

// Kind 98 by its states: shut (below 15), the heart and jaw out (15 and 16), its upper body gone
// (17), collapsing and dead (18 and 19). Each layer is drawn by its own pass, so its pieces interleave with
// the players, the shots and the other actors: 0 and 3 behind every actor, 1, 4 and 5 as the
// actor itself, 2 in front of every actor. A state past 19 draws nothing.
constexpr int k_last_boss_kind = 98;
constexpr DrawCond<A> k_boss_fighting = below(F(&A::state), 15);
constexpr DrawCond<A> k_boss_heart_open = states(15, 16);
constexpr DrawCond<A> k_boss_whole = below(F(&A::state), 17);
constexpr Row boss_piece(Slot image, DrawFrame<A> frame, int dx, int dy) {
    return sprite(k_last_boss_kind, image, frame).at(dx, dy);
}

// Once the boss has burst open its heart hangs at f3 under a jaw at f2, and the jaw hangs from six
// links above it, each shown only while it lies below the boss's y + 70: as shots push the jaw up,
// its links vanish into the body from the top.
constexpr Row jaw_link(int dy, int frame) {
    return sprite(k_last_boss_kind, &img_en_boss9_atlas_16, fr(frame))
        .at(X(127), at_field(&A::f2, dy))
        .when(k_boss_heart_open)
        .when_less(Y(70), at_field(&A::f2, dy));
}

// The fields as the behaviour keeps them: frame and i1, i8, i23, i24, i44 its animation counters,
// the pupils at (f6, f8) and (f7, f19), i7 and i22 the blinks of the eye sockets, i33 and i32 the
// pod sockets (4 and 10 open), p1_hits and p2_hits the counters the players' hits raise (shown
// 0..8), i34 the heart's hit flicker, i9 and i47 the chosen mouth and its frame; from state 17 on,
// f1 the drool's length, i9 the mouth's stage and i23 its steps.
constexpr Row k_last_boss_layer_0[] = {
    boss_piece(&img_en_boss9h, fr(F(&A::i24)), 96, 38).when(k_boss_whole),
    boss_piece(&img_en_boss9e, fr(F(&A::i1)), 90, 37).when(k_boss_whole),
};
constexpr Row k_last_boss_layer_1[] = {
    boss_piece(&img_en_boss9f, fr(F(&A::i1)), 90, 46).when(k_boss_whole),
    boss_piece(&img_en_boss9p, fr(F(&A::i33)), 33, 108).when(k_boss_whole),
    boss_piece(&img_en_boss9p, fr(F(&A::i32)), 242, 108).when(k_boss_whole),
};
constexpr Row k_last_boss_layer_2[] = {
    // The heart, flickering with the boss's pulse while it is hit; the jaw and its links.
    sprite(k_last_boss_kind, &img_en_boss9w, fr(0)).at(X(137), at_field(&A::f3)).when(k_boss_heart_open),
    sprite(k_last_boss_kind, &img_en_boss9w, fr(G(&last_boss_pulse_frame), 1))
        .at(X(137), at_field(&A::f3))
        .when(k_boss_heart_open, above(F(&A::i34), 0)),
    sprite(k_last_boss_kind, &img_en_boss9_atlas_16, fr(0)).at(X(127), at_field(&A::f2)).when(k_boss_heart_open),
    jaw_link(-30, 1),
    jaw_link(-50, 2),
    jaw_link(-70, 1),
    jaw_link(-90, 2),
    jaw_link(-110, 1),
    jaw_link(-130, 2),
    // The body, shut or burst open.
    sprite(k_last_boss_kind, &img_en_boss9_atlas_9, fr(0)).when(k_boss_fighting),
    sprite(k_last_boss_kind, &img_en_boss9_atlas_15, fr(0)).when(k_boss_heart_open),
    // The face: the pupils and the eye sockets.
    boss_piece(&img_en_boss9g, fr(F(&A::i23)), 82, 46).when(k_boss_whole),
    sprite(k_last_boss_kind, &img_en_boss9_atlas_10, fr(1)).at(&A::f6, &A::f8).when(k_boss_whole),
    sprite(k_last_boss_kind, &img_en_boss9_atlas_10, fr(0)).at(&A::f7, &A::f19).when(k_boss_whole),
    boss_piece(&img_en_boss9c, fr(F(&A::i7)), 87, 74).when(k_boss_whole),
    boss_piece(&img_en_boss9c, fr(F(&A::i22), 6), 196, 74).when(k_boss_whole),
    boss_piece(&img_en_boss9i, fr(F(&A::i8)), 140, 81).when(k_boss_fighting),
    // The sides and the players' hit counters.
    boss_piece(&img_en_boss9m, fr(F(&A::i44)), 0, -1).when(k_boss_whole),
    boss_piece(&img_en_boss9m, fr(F(&A::i44), 5), 244, -1).when(k_boss_whole),
    boss_piece(&img_en_boss9_atlas_17, fr(F(&A::p1_hits)), 93, 84).when(k_boss_whole, between(F(&A::p1_hits), 0, 8)),
    boss_piece(&img_en_boss9_atlas_18, fr(F(&A::p2_hits)), 204, 84).when(k_boss_whole, between(F(&A::p2_hits), 0, 8)),
    // The chosen mouth (i9 0..2), each a strip of four frames.
    boss_piece(&img_en_boss9b1, fr(F(&A::i47), F(&A::i9, 4)), 145, 85).when(state(15), between(F(&A::i9), 0, 2)),
    // An open pod socket shows its opening over the face.
    boss_piece(&img_en_boss9p, fr(5), 33, 108).when(k_boss_whole, is(F(&A::i33), 4)),
    boss_piece(&img_en_boss9p, fr(11), 242, 108).when(k_boss_whole, is(F(&A::i32), 10)),
    boss_piece(&img_en_boss9b, own_frame, 41, 108).when(k_boss_fighting),
};
constexpr Row k_last_boss_layer_3[] = {
    boss_piece(&img_en_boss9_atlas_21, fr(0), 70, 6).when(state(17)),
};
// The drool hangs f1 below the mouth, which shows its steps in its stage 2; two more pieces show
// as the closing stretch counts past 80 and 280.
constexpr Row k_last_boss_layer_4[] = {
    sprite(k_last_boss_kind, &img_en_boss9f1, fr(5)).at(X(96), Y(45, &A::f1)).when(state(17)),
    sprite(k_last_boss_kind, &img_en_boss9h, fr(F(&A::i24)))
        .at(X(96), Y(45, &A::f1))
        .when(state(17), below(F(&A::i9), 2)),
    sprite(k_last_boss_kind, &img_en_boss9f1, fr(F(&A::i23)))
        .at(X(96), Y(45, &A::f1))
        .when(state(17), is(F(&A::i9), 2)),
    boss_piece(&img_en_boss9_atlas_20, fr(0), 0, 0).when(state(17)),
    boss_piece(&img_en_boss9_atlas_10, fr(1), 100, 96).when(state(17)),
    boss_piece(&img_en_boss9_atlas_10, fr(0), 217, 98).when(state(17)),
    boss_piece(&img_en_boss9_atlas_23, fr(0), 82, 72).when(state(17), above(G(&last_boss_event_timer), 80)),
    boss_piece(&img_en_boss9_atlas_23, fr(1), 196, 74).when(state(17), above(G(&last_boss_event_timer), 280)),
};
constexpr Row k_last_boss_layer_5[] = {
    boss_piece(&img_en_boss9_atlas_21, fr(0), 70, 6).when(state(18)),
    boss_piece(&img_en_boss9_atlas_20, fr(0), 0, 0).when(state(18)),
    boss_piece(&img_en_boss9_atlas_23, fr(0), 82, 72).when(state(18)),
    boss_piece(&img_en_boss9_atlas_23, fr(1), 196, 74).when(state(18)),
    boss_piece(&img_en_boss9_atlas_27, fr(0), 0, 0).when(state(19)),
    boss_piece(&img_en_boss9_atlas_27, fr(1), 263, 0).when(state(19)),
};
constexpr std::span<const Row> k_last_boss_layers[] = {
    k_last_boss_layer_0, k_last_boss_layer_1, k_last_boss_layer_2,
    k_last_boss_layer_3, k_last_boss_layer_4, k_last_boss_layer_5,
};

// Kind 99, the dripper: its spray (i1) and its gland, on the left (side 0) or the right (side 1).
constexpr Row k_dripper_rows[] = {
    sprite(99, &img_en_boss9n, fr(F(&A::i1))).at(-14, 24).when(is(F(&A::i6), 0)),
    plain(99, &img_en_boss9k).when(is(F(&A::i6), 0)),
    sprite(99, &img_en_boss9o, fr(F(&A::i1))).at(57, 24).when(is(F(&A::i6), 1)),
    plain(99, &img_en_boss9l).when(is(F(&A::i6), 1)),
};

// Kind 100, the side pod, on the left (i6 1) or the right (i6 2), each with its own cable frame
// (0 or 1). Its cable runs ten links of 17 pixels up from it, each shown only below the boss's line
// final_boss_y, which hides the cable inside the boss; the pod itself and its wound (i1, frames by
// i2 in three rows) until it is gone (state 10); the cable's end link last, over the pod.
constexpr int k_side_pod_kind = 100;
constexpr int k_cable_link_step = 17;
constexpr DrawCond<A> k_pod_side = between(F(&A::i6), 1, 2);
constexpr DrawFrame<A> k_cable_frame = fr(F(&A::i6), -1);
constexpr Row cable_link(int k) {
    return sprite(k_side_pod_kind, &img_en_boss9_atlas_12, k_cable_frame)
        .at(0, -k_cable_link_step * k)
        .when(k_pod_side)
        .when_less(at_global(&final_boss_y), Y(-k_cable_link_step * k));
}
constexpr Row k_side_pod_rows[] = {
    cable_link(10), cable_link(9), cable_link(8), cable_link(7), cable_link(6),
    cable_link(5), cable_link(4), cable_link(3), cable_link(2), cable_link(1),
    sprite(k_side_pod_kind, &img_en_boss9_atlas_12, fr(F(&A::frame), 2)).at(-1, 11).when(k_pod_side, below(F(&A::state), 10)),
    sprite(k_side_pod_kind, &img_en_boss9r, fr(F(&A::i2), F(&A::frame, 5)))
        .at(-1, 11)
        .when(k_pod_side, above(F(&A::i1), 0), below(F(&A::state), 10), between(F(&A::frame), 0, 2)),
    cable_link(0),
};

// Kind 101, a piece the boss drops, by its piece number i6: loose debris (1..5 and -1..-5, each its
// own shape), a piece of a body part (6..16; the range runs on to 98) until it is knocked off
// (state 2, when the fragment pass of the actor layer draws it instead), or a column's core (99),
// which bursts in state 2 and shows its wound while i1 runs. A part's piece lights up when the
// twelve-step clock reaches its index in the column (i5), so the light runs along the column. Any
// other piece number draws nothing.
constexpr int k_fragment_kind = 101;
constexpr int k_heart_core = 99;
constexpr Row fragment_piece(int piece, int frame) {
    return sprite(k_fragment_kind, &img_en_boss9_atlas_13, fr(frame)).when(is(F(&A::i6), piece));
}
constexpr DrawCond<A> k_part_core = between(F(&A::i6), 6, k_heart_core - 1);
constexpr Row k_fragment_layer_0[] = {
    fragment_piece(1, 4),
    fragment_piece(2, 1),
    fragment_piece(3, 8),
    fragment_piece(4, 9),
    fragment_piece(5, 11),
    fragment_piece(-1, 3),
    fragment_piece(-2, 5),
    fragment_piece(-3, 7),
    fragment_piece(-4, 10),
    fragment_piece(-5, 12),
    sprite(k_fragment_kind, &img_en_boss9_atlas_14, fr(0)).when(k_part_core, below(F(&A::state), 2)),
    sprite(k_fragment_kind, &img_en_boss9_atlas_14, fr(12))
        .when(k_part_core, below(F(&A::state), 2))
        .when_same(at_field(&A::i5), at_global(&anim_step_3_12)),
    sprite(k_fragment_kind, &img_en_boss9_atlas_14, fr(1)).when(is(F(&A::i6), k_heart_core), below(F(&A::state), 2)),
    sprite(k_fragment_kind, &img_en_boss9_atlas_14, fr(F(&A::i14), 8)).when(is(F(&A::i6), k_heart_core), state(2)),
    sprite(k_fragment_kind, &img_en_boss9_atlas_14, fr(F(&A::i2), 2))
        .when(is(F(&A::i6), k_heart_core), above(F(&A::i1), 0), below(F(&A::state), 2)),
};

// Kind 103, an eye of the last boss, on the left (i6 0) or the right (i6 1). Its stalk hangs from
// its anchor (the boss's point b for the left eye, a for the right, two pixels in) out to the eye,
// f9 and f10 on: nine segments at the anchor plus the offset over these divisors, the anchor's
// own first. While the eye burns out, i11 counts the segments gone, which vanish from the eye's
// end first: segment k shows while i11 is below 10 - k.
constexpr float k_stalk_anchor = 0.0f;  // the anchor itself, no share of the offset
constexpr float k_stalk_divisors[] = {k_stalk_anchor, 10.6f, 5.6f, 3.6f, 2.6f, 2.0f, 1.6f, 1.35f, 1.15f};
constexpr int k_stalk_segments_shown = 10;
constexpr float k_stalk_anchor_dx = 2.0f;

// The eye itself, drawn over the actors while none of its stalk is gone: its white, its hit flash
// (i7 in the side's strip of five) while i4 runs, and its pupil at (f6, f8).
constexpr int k_eye_kind = 103;
constexpr DrawCond<A> k_eye_whole = is(F(&A::i11), 0);
constexpr DrawCond<A> k_left_eye = is(F(&A::i6), 0);
constexpr DrawCond<A> k_right_eye = is(F(&A::i6), 1);
constexpr DrawCond<A> k_eye_flashing = above(F(&A::i4), 0);
constexpr Row k_eye_front_rows[] = {
    sprite(k_eye_kind, &img_en_boss9_atlas_24, fr(0)).when(k_eye_whole, k_left_eye),
    sprite(k_eye_kind, &img_en_boss9_atlas_24, fr(2)).when(k_eye_whole, k_right_eye),
    sprite(k_eye_kind, &img_en_boss9i1, fr(F(&A::i7))).when(k_eye_whole, k_left_eye, k_eye_flashing),
    sprite(k_eye_kind, &img_en_boss9i1, fr(F(&A::i7), 5)).when(k_eye_whole, k_right_eye, k_eye_flashing),
    sprite(k_eye_kind, &img_en_boss9_atlas_10, fr(1)).at(&A::f6, &A::f8).when(k_eye_whole, k_left_eye),
    sprite(k_eye_kind, &img_en_boss9_atlas_10, fr(0)).at(&A::f6, &A::f8).when(k_eye_whole, k_right_eye),
};

// Kind 119, swarmer: two wing frames for each of the three size classes (i6 0, 1, 2: frames 0-1,
// 2-3, 4-5); any other class draws nothing.
constexpr int k_swarmer_kind = 119;
constexpr Row k_swarmer_rows[] = {
    sprite(k_swarmer_kind, &img_en_boss9_atlas_36, fr(F(&A::frame), F(&A::i6, 2))).when(between(F(&A::i6), 0, 2)),
};

// Kind 108, the final form, over the players (layer 0, the pre pass) and its six parts with their
// hit flashes (layer 1, the post pass). The foot hangs at (f6, f8) and three links join it to the
// body along (f9, f10), the foot's offset from it; the core wobbles at (f11, f12). Most of it shows
// until the form is finished (state 4); the armour about its parts only until its first stage of
// explosions (i4 0). The legs' counters run on the right side from frame 0 and on the left from 6.
constexpr int k_final_form_kind = 108;
constexpr DrawCond<A> k_form_whole = below(F(&A::state), 4);
constexpr DrawCond<A> k_form_armoured = is(F(&A::i4), 0);
constexpr Row form_piece(Slot image, DrawFrame<A> frame, int dx, int dy) {
    return sprite(k_final_form_kind, image, frame).at(dx, dy);
}
constexpr Row painter_row(int kind, Row::Painter paint) {
    Row r{};
    r.kind = kind;
    r.painter = paint;
    return r;
}
// The links from the foot towards the body, at these fractions of the foot's offset.
struct FootLink {
    float divisor;
    bool own_frame;  // the first link shows the foot's frame i1, the others frame 0
};
constexpr FootLink k_foot_links[] = {{3.7f, true}, {1.7f, false}, {1.15f, false}};
void draw_foot_links(const c_med& a) {
    for (const FootLink& link : k_foot_links)
        draw_image_frame(img_en_boss10, a.f6 + a.f9 / link.divisor, a.f8 + a.f10 / link.divisor,
                         link.own_frame ? a.i1 : 0);
}
constexpr Row k_final_form_layer_0[] = {
    sprite(k_final_form_kind, &img_en_boss10, fr(F(&A::i1), 1)).at(&A::f6, &A::f8).when(k_form_whole),
    form_piece(&img_en_boss9_atlas_32, fr(F(&A::i9)), 36, 35).when(k_form_armoured),
    form_piece(&img_en_boss9_atlas_32, fr(F(&A::i9), 4), -37, 35).when(k_form_armoured),
    form_piece(&img_en_boss10o, fr(F(&A::i9)), 68, -11).when(k_form_armoured),
    form_piece(&img_en_boss10o, fr(F(&A::i9), 4), -69, -11).when(k_form_armoured),
    form_piece(&img_en_boss9_atlas_34, fr(F(&A::i47)), 0, 4).when(k_form_whole),
    sprite(k_final_form_kind, &img_en_boss10q, fr(F(&A::i47))).at(&A::f11, &A::f12).when(k_form_whole),
    painter_row(k_final_form_kind, draw_foot_links).when(k_form_whole),
    form_piece(&img_en_boss9_atlas_28, fr(F(&A::i4)), 0, 0).when(k_form_whole),
    form_piece(&img_en_boss10m, fr(F(&A::i9)), 0, -63).when(k_form_armoured),
    form_piece(&img_en_boss10i, fr(F(&A::i24)), 28, 74).when(k_form_whole),
    form_piece(&img_en_boss10h, fr(F(&A::i23)), 23, 73).when(k_form_whole),
    form_piece(&img_en_boss10g, fr(F(&A::i22)), 15, 71).when(k_form_whole),
    form_piece(&img_en_boss10f, fr(F(&A::i7)), 5, 69).when(k_form_whole),
    form_piece(&img_en_boss10i, fr(F(&A::i32), 6), -29, 74).when(k_form_whole),
    form_piece(&img_en_boss10h, fr(F(&A::i33), 6), -23, 73).when(k_form_whole),
    form_piece(&img_en_boss10g, fr(F(&A::i44), 6), -15, 71).when(k_form_whole),
    form_piece(&img_en_boss10f, fr(F(&A::i8), 6), -6, 69).when(k_form_whole),
};
// The six parts, each shown while its destroyed counter is below 30 (through its explosions), with
// the frame of the form (0 or 1) on its right side and two on for its left; a hit flash shows while
// its timer runs, in that frame's half of the flash strip, and only for frames 0 and 1. The parts
// go by place from the lower pair through the middle pair to the upper pair; their flashes come
// after all six, the lower pair's first, then the upper pair's, then the middle pair's.
constexpr int k_part_shown_below = 30;
struct FormPartLook {
    int A::*destroyed;
    int A::*flash;
    int dx;
    int dy;
    Slot part;
    int part_frame;  // added to the form's frame
    Slot flash_image;
    int flash_frame;  // added to i10, then 5 more for the form's frame 1
};
constexpr FormPartLook k_form_part_looks[] = {
    {&A::p1_hits, &A::i12, 14, 32, &img_en_boss9_atlas_29, 0, &img_en_boss10j, 0},
    {&A::p2_hits, &A::i13, -14, 32, &img_en_boss9_atlas_29, 2, &img_en_boss10j, 10},
    {&A::i35, &A::i26, 38, 14, &img_en_boss9_atlas_30, 0, &img_en_boss10l, 0},
    {&A::i21, &A::i27, -39, 14, &img_en_boss9_atlas_30, 2, &img_en_boss10l, 10},
    {&A::target_player, &A::i16, 32, -28, &img_en_boss9_atlas_31, 0, &img_en_boss10k, 0},
    {&A::i46, &A::i17, -33, -28, &img_en_boss9_atlas_31, 2, &img_en_boss10k, 10},
};
constexpr Row form_part(const FormPartLook& p) {
    return form_piece(p.part, fr(F(&A::frame), p.part_frame), p.dx, p.dy)
        .when(below(F(p.destroyed), k_part_shown_below));
}
constexpr Row form_flash(const FormPartLook& p) {
    return form_piece(p.flash_image, fr(F(&A::i10), F(&A::frame, 5), p.flash_frame), p.dx, p.dy)
        .when(above(F(p.flash), 0), between(F(&A::frame), 0, 1));
}
constexpr Row k_final_form_layer_1[] = {
    form_part(k_form_part_looks[0]),  form_part(k_form_part_looks[1]),  form_part(k_form_part_looks[2]),
    form_part(k_form_part_looks[3]),  form_part(k_form_part_looks[4]),  form_part(k_form_part_looks[5]),
    form_flash(k_form_part_looks[0]), form_flash(k_form_part_looks[1]), form_flash(k_form_part_looks[4]),
    form_flash(k_form_part_looks[5]), form_flash(k_form_part_looks[2]), form_flash(k_form_part_looks[3]),
};
constexpr std::span<const Row> k_final_form_layers[] = {k_final_form_layer_0, k_final_form_layer_1};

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
        // The breather's timer follows its drawn pose. No behaviour reads it, so a game played
        // without drawing plays the same.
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

void draw_area6_boss(int layer) {
    if (current_actor == nullptr) return;
    const c_med& a = *current_actor;
    if (a.i30 <= k_area6_boss_shown_after) return;
    for (const BossPiece& piece : k_area6_boss_pieces)
        if (piece.layer == layer) draw_boss_piece(piece, a);
}

void draw_last_boss(int layer) {
    if (layer < 0 || layer >= static_cast<int>(std::size(k_last_boss_layers))) return;
    draw_rows_on_current(k_last_boss_layers[static_cast<size_t>(layer)]);
}

void draw_last_boss_side_pod() { draw_rows_on_current(k_side_pod_rows); }

// Layer 1, the core knocked off its column, is a row of the fragment pass of the actor layer.
void draw_last_boss_fragment(int layer) {
    if (layer == 0) draw_rows_on_current(k_fragment_layer_0);
}

void draw_last_boss_swarmer() { draw_rows_on_current(k_swarmer_rows); }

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

void draw_last_boss_final_form(int layer) {
    if (layer < 0 || layer >= static_cast<int>(std::size(k_final_form_layers))) return;
    draw_rows_on_current(k_final_form_layers[static_cast<size_t>(layer)]);
}
void draw_last_boss_dripper() { draw_rows_on_current(k_dripper_rows); }
void draw_last_boss_eye() {
    if (current_actor == nullptr) return;
    const c_med& a = *current_actor;
    if (a.i6 != 0 && a.i6 != 1) return;
    const float anchor_x = (a.i6 == 0 ? boss_part_b_x : boss_part_a_x) + k_stalk_anchor_dx;
    const float anchor_y = a.i6 == 0 ? boss_part_b_y : boss_part_a_y;
    for (size_t k = 0; k < std::size(k_stalk_divisors); ++k) {
        if (a.i11 >= k_stalk_segments_shown - static_cast<int>(k)) continue;
        const float d = k_stalk_divisors[k];
        const float x = d == k_stalk_anchor ? anchor_x : anchor_x + a.f9 / d;
        const float y = d == k_stalk_anchor ? anchor_y : anchor_y + a.f10 / d;
        draw_image_frame(img_en_boss9_atlas_25, x, y, 0);
    }
}
void draw_last_boss_eye_front() { draw_rows_on_current(k_eye_front_rows); }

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
