/*
 * Advances a set of hazard shots by one update each: every behave_ function takes one c_pats,
 * moves it, steps its frame or look, and sets its hit-box fields. The dispatcher finds these
 * functions through the rows table. Timing comes from the shared anim_clock_N counters, and the
 * on-screen limits come from camera_x and camera_y. Per-frame box tables are read through pick,
 * which skips an out-of-range frame so the shot keeps its previous box. A shot ends by setting
 * remove to 1; some spawn other actors or play sounds first, and each behaviour reuses the generic
 * c_pats fields with its own meaning.
 */
#include "actors/shots/shaped_hazards.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "actors/actor.h"
#include "actors/whole_pixels.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/audio.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// Each row pairs a number with the behaviour function that updates it; the section headings below
// use the same numbers.
constexpr ShotBehaviourRow k_shaped_hazard_rows[] = {
    {33, behave_acid_drop},       {39, behave_pulsing_beam}, {49, behave_beam_segment}, {53, behave_orbiting_point},
    {54, behave_acid_blot},       {60, behave_boss_beam},    {67, behave_group_shot},   {74, behave_column_shot},
    {99, behave_homing_orb},      {100, behave_homing_orb_to_ship}, {104, behave_spiral},
    {110, behave_twin_blades},    {112, behave_chain_ball},  {114, behave_splash_strip}, {414, behave_rail_spark},
};

// The row of `table` that `index` picks, or null when it lies outside the table.
template <typename Row, size_t N>
const Row* pick(const std::array<Row, N>& table, int index) {
    // Both sides are widened to int64_t so a negative index and the unsigned N compare as plain
    // numbers; a null result makes callers leave their fields untouched.
    if (index < 0 || static_cast<int64_t>(index) >= static_cast<int64_t>(N)) return nullptr;
    return &table[static_cast<size_t>(index)];
}

// ---- Acid drop (33) --------------------------------------------------------------------------------

// Its box by frame 0 .. 3: (x - sprite, y - hit, ig, ig).
struct DropBox {
    int ig;
    int sprite;
    int hit;
};
// Frame 0 gives ig 14, sprite 7, hit 20. The burst frame 4 is outside the table, so a bursting
// drop keeps the frame-3 box.
constexpr std::array<DropBox, 4> k_acid_drop_boxes = {{{14, 7, 20}, {18, 8, 17}, {26, 13, 18}, {28, 14, 14}}};

// Values of state: the drop hangs while its frame advances, then falls, then bursts and fades.
constexpr int k_drop_hanging = 0;
constexpr int k_drop_falling = 1;
constexpr int k_drop_bursting = 2;
// Sideways drift per update while hanging: ib 0 moves left, ib 1 moves right, and any other ib
// stays put.
constexpr float k_drop_creep = 0.7f;
constexpr int k_drop_last_hanging_frame = 3;
constexpr float k_drop_fall_speed = 4.0f;
// A falling drop bursts once y is past this value.
constexpr float k_drop_floor = 213.0f;
constexpr int k_drop_burst_frame = 4;
constexpr float k_drop_burst_fade = 0.1f;
// Bursting counts variant up by one per update and removes the drop when it reaches this count;
// scale drops by 0.1 at each of those steps.
constexpr int k_drop_burst_updates = 7;

// ---- Pulsing beams (39, 60) ------------------------------------------------------------------------

constexpr float k_beam_pulse_step = 8.0f;
// pulse_scale divides the sine by this depth, so scale swings between 1 and 1 - 1/1.5, about 0.33.
constexpr float k_beam_pulse_depth = 1.5f;

constexpr int k_pulse_beam_widest = 3;
// After this many updates the pulsing beam stops widening and starts to narrow.
constexpr int k_pulse_beam_updates = 70;

// Thresholds on the boss beam's update counter (state): dir turns to warning at 60, to firing at
// 80 and to ended at 140.
constexpr int k_boss_beam_warn_at = 60;
constexpr int k_boss_beam_fire_at = 80;
constexpr int k_boss_beam_end_at = 140;
constexpr int k_boss_beam_firing = 1;
constexpr int k_boss_beam_warning = 2;
constexpr int k_boss_beam_ended = 3;
// Sprite by frame 0 .. 3; the frame only advances while firing, so sprite 1 shows until then.
constexpr std::array<int, 4> k_boss_beam_sprites = {1, 3, 5, 7};

// ---- Beam segment (49) -----------------------------------------------------------------------------

// Headings by dir 1 .. 16.
constexpr std::array<float, 16> k_segment_headings = {90.0f,  135.0f, 180.0f, 225.0f, 270.0f, 315.0f, 0.0f,   45.0f,
                                                      202.5f, 247.5f, 292.5f, 337.5f, 22.5f,  67.5f,  112.5f, 157.5f};
// Reach added per update while state is 0. Ten updates starting from 0 give a reach of 120.
constexpr int k_segment_reach_step = 12;
constexpr int k_segment_lit_updates = 10;
constexpr int k_segment_last_fade = 3;

// ---- Orbiting point (53) ---------------------------------------------------------------------------

constexpr int k_orbit_turn_step = 300;
// The vertical offset is divided by this factor, so radius 26 gives a vertical half-extent of 20.
constexpr float k_orbit_flattening = 1.3f;

// ---- Acid blot (54) --------------------------------------------------------------------------------

// (variant, dir) by frame 0 .. 4: half-size and size of the square centred on the shot.
struct SquareBox {
    int half;
    int size;
};
// Frame 2, for example, gives half 10 and size 20, written into variant and dir.
constexpr std::array<SquareBox, 5> k_acid_blot_boxes = {{{6, 12}, {8, 16}, {10, 20}, {13, 26}, {16, 32}}};
// Frames advance each time count_round on sprite reports a round of this length.
constexpr int k_blot_frame_updates = 3;

// ---- Group shots (67) ------------------------------------------------------------------------------

constexpr std::array<float, 10> k_group_drift_divisors = {1.0f, 1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f, 2.4f, 2.6f};
// A shot numbered n rises while variant lies strictly between 4n and 50 - n; number 0 rises while
// variant is below 50.
constexpr int k_group_rise_until = 50;
constexpr float k_group_rise = 2.0f;
constexpr float k_group_swing_step = 0.1f;
constexpr float k_group_swing_limit = 1.1f;
constexpr int k_group_last_frame = 3;

// ---- Column shot (74) ------------------------------------------------------------------------------

// (ia, ib, sprite, ig) by frame 0 .. 2: box (x + ia, y + ib, sprite, ig).
struct OffsetBox {
    int ia;
    int ib;
    int sprite;
    int ig;
};
// Frames 3 and 4 lie outside the table and keep frame 2's box until removal.
constexpr std::array<OffsetBox, 3> k_column_shot_boxes = {{{10, 10, 10, 17}, {8, 8, 13, 19}, {5, 5, 18, 23}}};
// The column shot is removed once its frame passes this value.
constexpr int k_column_shot_last_frame = 4;

// ---- Homing orbs (99, 100) ------------------------------------------------------------------------

// (hit, sprite) by frame 0 .. 3: box (x - hit, y - hit, sprite, sprite).
struct OrbBox {
    int hit;
    int sprite;
};
// Frame 3 gives hit 8 and sprite 16; frames stop at 3, so every frame an orb reaches has a row
// here.
constexpr std::array<OrbBox, 4> k_orb_boxes = {{{4, 8}, {5, 10}, {7, 14}, {8, 16}}};
constexpr int k_orb_frame_updates = 5;
constexpr int k_orb_last_frame = 3;
constexpr float k_orb_acceleration = 0.14f;
constexpr float k_orb_top_speed = 3.0f;
constexpr float k_ship_orb_top_speed = 4.0f;
// Either orb bursts once its y passes this value.
constexpr float k_orb_floor = 1618.0f;
constexpr int k_orb_bursting = 2;
constexpr int k_orb_trail_kind = 105;
constexpr int k_orb_piece_kind = 106;
// The homing orb bursts into 13 pieces; the ship orb bursts into 1.
constexpr int k_orb_pieces = 13;
constexpr int k_ship_orb_pieces = 1;
constexpr float k_orb_piece_scatter = 6.0f;
constexpr float k_orb_piece_side_speed = 1.5f;
constexpr float k_orb_piece_low_speed = 1.5f;
constexpr float k_orb_piece_high_speed = 3.0f;
// The trail's scatter by frame 0 .. 3; frame 0 leaves its trail exactly at the orb.
constexpr std::array<float, 4> k_orb_trail_scatter = {0.0f, 2.0f, 4.0f, 6.0f};
// Fixed point the ship orb steers at during its first updates.
constexpr float k_ship_orb_target_x = 8489.0f;
constexpr float k_ship_orb_target_y = 1610.0f;
// The heading is re-aimed only while the update counter ia is below this value, which covers
// updates 1 .. 19.
constexpr int k_ship_orb_aimed_updates = 20;

// ---- Twin blades (110) -----------------------------------------------------------------------------

constexpr float k_blades_acceleration = 0.05f;
constexpr float k_blades_top_speed = 2.0f;
constexpr float k_blades_widening = 0.2f;
constexpr float k_blades_widest = 18.0f;
constexpr float k_blades_turn = 10.0f;
constexpr float k_blades_right_stop = 300.0f;
constexpr float k_blades_left_stop = 27.0f;
// State value set when both blades have stopped, just before removal.
constexpr int k_blades_both_stopped = 2;
constexpr int k_blade_trail_kind = 114;
constexpr float k_blades_below_view = 260.0f;
constexpr float k_blades_above_view = -20.0f;

// Each blade's fields: its stop flag, position, angle offset and stopped-frame counter.
struct Blade {
    // These are member pointers, so one loop serves both blades. Blade 0 keeps its stop flag in
    // ib, and blade 1 keeps its stop flag in sprite and its stopped-frame counter in hit.
    int c_pats::*stopped;
    float c_pats::*x;
    float c_pats::*y;
    float angle_offset;
    int c_pats::*stopped_frames;
};
constexpr std::array<Blade, 2> k_blades = {{
    {&c_pats::ib, &c_pats::fe, &c_pats::fd, 0.0f, &c_pats::ia},
    {&c_pats::sprite, &c_pats::ff, &c_pats::fc, 180.0f, &c_pats::hit},
}};

// ---- Ball on a chain (112) -------------------------------------------------------------------------

constexpr int k_ball_look_updates = 6;
constexpr int k_ball_last_look = 4;
constexpr float k_ball_swing_step = 5.0f;
// The swing offset in frame runs between -220 and 220 in steps of 5; from 0 it reaches the limit
// after 45 updates.
constexpr float k_ball_swing_limit = 220.0f;
constexpr float k_ball_reach_acceleration = 0.2f;
constexpr float k_ball_reach_top_speed = 3.0f;
constexpr float k_ball_longest_reach = 155.0f;
constexpr int k_ball_hold_updates = 120;
// While pulling in, ff drops by this much each update, so the reach shrinks at a growing rate.
constexpr float k_ball_pull_in = 0.004f;
constexpr float k_ball_shortest_reach = 20.0f;
constexpr float k_ball_fall_acceleration = 0.2f;
constexpr float k_ball_fall_top_speed = 5.0f;
constexpr float k_ball_floor = 215.0f;
constexpr float k_ball_gone = 260.0f;
constexpr int k_ball_burst_kind = 112;
constexpr int k_ball_burst_i6 = 2;

// The chain ball's steps, held in variant. The anchor swing applies only before k_ball_dropping.
enum BallStep : int {
    k_ball_reaching = 0,
    k_ball_slowing = 1,
    k_ball_holding = 2,
    k_ball_pulling_in = 3,
    k_ball_waiting = 4,
    k_ball_dropping = 5,
    k_ball_bouncing = 6,
    k_ball_done = 7,
};

// ---- Spiral (104) ----------------------------------------------------------------------------------

constexpr int k_spiral_turn_step = 200;
constexpr int k_spiral_widen_step = 2;
// Winding widens the radius by 2 per update until it exceeds 30; from 0 that is 32 after 16
// updates.
constexpr int k_spiral_widest_wound = 30;
constexpr int k_spiral_hold_sound_at = 69;
constexpr int k_spiral_hold_updates = 70;
constexpr int k_spiral_last_look = 3;
// The spiral point is removed once it leaves this window around the camera.
constexpr float k_spiral_margin_left = -60.0f;
constexpr float k_spiral_margin_right = 380.0f;
constexpr float k_spiral_margin_top = -60.0f;
constexpr float k_spiral_margin_bottom = 300.0f;

// ---- Splash strips (114) ---------------------------------------------------------------------------

// (sprite, hit, ig) by frame 0 .. 46.
struct SplashBox {
    int sprite;
    int hit;
    int ig;
};
// Index is a strip's first frame plus its step. For example, strip 2 at step 5 is frame 28, which
// gives sprite 5, hit 27 and ig 17.
constexpr std::array<SplashBox, 47> k_splash_boxes = {{
    {5, 13, 6},   {5, 13, 9},   {8, 16, 11},  {10, 15, 15}, {10, 15, 18}, {5, 13, 23},  {3, 13, 27},  {1, 13, 27},
    {0, 22, 22},  {0, 22, 16},  {0, 20, 12},  {0, 20, 9},   {0, 16, 5},   {-1, 9, 5},   {5, 12, 7},   {10, 17, 13},
    {13, 24, 20}, {12, 22, 18}, {11, 20, 15}, {10, 17, 12}, {9, 15, 10},  {7, 13, 7},   {5, 9, 4},    {-8, 5, 6},
    {-7, 6, 11},  {-5, 14, 15}, {0, 19, 16},  {4, 26, 16},  {5, 27, 17},  {6, 29, 17},  {6, 29, 17},  {6, 29, 17},
    {6, 26, 14},  {3, 22, 11},  {1, 18, 7},   {0, 13, 5},   {2, 8, 7},    {2, 8, 12},   {2, 9, 20},   {3, 12, 22},
    {7, 19, 25},  {14, 34, 22}, {15, 38, 18}, {16, 38, 15}, {15, 38, 11}, {16, 39, 7},  {16, 36, 4},
}};

// The four strips by ib: first frame and last step.
struct SplashStrip {
    int first_frame;
    int last_step;
};
// first_frame + last_step gives each strip's final frame: 13, 22, 35 and 46, so together the
// strips cover the whole box table.
constexpr std::array<SplashStrip, 4> k_splash_strips = {{{0, 13}, {14, 8}, {23, 12}, {36, 10}}};

// ---- Rail sparks (414) -----------------------------------------------------------------------------

constexpr float k_rail_speed = 3.0f;

// A straight run: the spark runs until x passes `end`, snaps to it and turns onto an orbit.
struct RailRun {
    int dir;
    float step;  // +3 right, -3 left
    float end;
    int next_dir;
    float next_angle;
};
// Runs for dirs 19 .. 24 lead into dirs 27 .. 32. Dirs 27 and 31 have no orbit row, so sparks
// there only move with the sinking.
constexpr std::array<RailRun, 16> k_rail_runs = {{
    {1, k_rail_speed, 995.0f, 9, 90.0f},     {2, k_rail_speed, 1049.0f, 10, 90.0f},
    {3, -k_rail_speed, 887.0f, 11, 270.0f},  {4, -k_rail_speed, 833.0f, 12, 270.0f},
    {5, k_rail_speed, 968.0f, 13, 90.0f},    {6, k_rail_speed, 1022.0f, 14, 90.0f},
    {7, -k_rail_speed, 914.0f, 15, 270.0f},  {8, -k_rail_speed, 860.0f, 16, 270.0f},
    {17, k_rail_speed, 968.0f, 25, 90.0f},   {18, k_rail_speed, 995.0f, 26, 270.0f},
    {19, k_rail_speed, 1022.0f, 27, 90.0f},  {20, k_rail_speed, 1049.0f, 28, 90.0f},
    {21, -k_rail_speed, 914.0f, 29, 270.0f}, {22, -k_rail_speed, 887.0f, 30, 270.0f},
    {23, -k_rail_speed, 860.0f, 31, 270.0f}, {24, -k_rail_speed, 833.0f, 32, 90.0f},
}};

// An orbit: while `boss_phase` is `phase`, the spark circles the centre (fb, fa) at `radius`,
// turning fd by `turn` per update.
struct RailOrbit {
    int dir;
    int phase;
    float radius;
    float turn;
};
// A spark on one of these dirs stands still whenever boss_phase differs from its row's phase.
constexpr std::array<RailOrbit, 14> k_rail_orbits = {{
    {9, 3, 54.0f, -1.0f},  {10, 3, 108.0f, -1.0f}, {11, 3, 54.0f, -1.0f}, {12, 3, 108.0f, -1.0f},
    {13, 3, 27.0f, 1.0f},  {14, 3, 81.0f, 1.0f},   {15, 3, 27.0f, 1.0f},  {16, 3, 81.0f, 1.0f},
    {25, 1, 27.0f, -3.0f}, {26, 1, 27.0f, -3.0f},  {28, 1, 27.0f, -3.0f}, {29, 1, 27.0f, -3.0f},
    {30, 1, 27.0f, -3.0f}, {32, 1, 27.0f, -3.0f},
}};

// The sinking of the orbit centres by `boss_phase`, and which dirs sink with them.
struct RailDrift {
    int phase;
    float sink;
    std::array<int, 3> sinking_dirs;  // -1: none
};
// In phase 1 every spark's centre fa sinks 0.4 per update, and sparks on dirs 0, 27 or 31 also
// sink directly in y by that amount.
constexpr std::array<RailDrift, 2> k_rail_drifts = {{{1, 0.4f, {0, 27, 31}}, {3, 0.3f, {0, -1, -1}}}};

constexpr int k_rail_free_dir = 0;
constexpr int k_rail_hum_updates = 50;
constexpr int k_rail_hum_at = 1;
constexpr int k_rail_flash_frame_updates = 4;
constexpr int k_rail_flash_last_frame = 7;
constexpr int k_rail_idle_frames = 4;
constexpr int k_rail_idle_states = 3;
constexpr float k_rail_bottom = 310.0f;

// A linear search for the first row whose dir matches, or null when no row matches.
template <typename Row, size_t N>
const Row* row_for_dir(const std::array<Row, N>& table, int dir) {
    for (const Row& row : table)
        if (row.dir == dir) return &row;
    return nullptr;
}

// Scale is 1 at angles 0 and 180 and about 0.33 at 90. With fb rising by 8 per update, one full
// pulse takes 22.5 updates.
float pulse_scale(float angle) { return 1.0f - std::fabs(sin_deg(angle) / k_beam_pulse_depth); }

}  // namespace

// The span views the constant array; it is not a copy.
std::span<const ShotBehaviourRow> shaped_hazard_behaviour_rows() { return k_shaped_hazard_rows; }

// The box is set from the current frame before the state logic changes it, so a frame change shows
// in the box on the next update.
void behave_acid_drop(c_pats& shot) {
    if (const DropBox* box = pick(k_acid_drop_boxes, shot.frame)) {
        shot.ig = box->ig;
        shot.sprite = box->sprite;
        shot.hit = box->hit;
    }
    if (shot.state == k_drop_hanging) {
        if (anim_clock_3 == 0) shot.frame = add_wrapped(shot.frame, 1);
        if (shot.ib == 0) shot.x -= k_drop_creep;
        if (shot.ib == 1) shot.x += k_drop_creep;
        // The switch to falling happens on the same update the frame reaches 3, and the drop skips
        // its fall step until the next update.
        if (shot.frame == k_drop_last_hanging_frame) shot.state = k_drop_falling;
    } else if (shot.state == k_drop_falling) {
        shot.y += k_drop_fall_speed;
        // On landing the frame jumps to 4, which pick rejects, so the hit box stays at its last
        // hanging size.
        if (shot.y > k_drop_floor) {
            shot.state = k_drop_bursting;
            shot.frame = k_drop_burst_frame;
        }
    } else if (shot.state == k_drop_bursting) {
        // Starting from variant 0, this takes 7 updates, and scale has dropped by 0.7 by the time
        // the drop is removed.
        shot.variant = add_wrapped(shot.variant, 1);
        shot.scale -= k_drop_burst_fade;
        if (shot.variant == k_drop_burst_updates) shot.remove = 1;
    }
}

// ia selects the phase: 0 widens the variant up to 3 on anim_clock_4 ticks, and 1 narrows it back
// to 0.
void behave_pulsing_beam(c_pats& shot) {
    shot.fb += k_beam_pulse_step;
    shot.scale = pulse_scale(shot.fb);
    if (anim_clock_4 == 0) {
        if (shot.ia == 0 && shot.variant < k_pulse_beam_widest) shot.variant = add_wrapped(shot.variant, 1);
        if (shot.ia == 1 && shot.variant > 0) shot.variant = sub_wrapped(shot.variant, 1);
    }
    shot.frame = add_wrapped(shot.frame, 1);
    if (shot.frame == k_pulse_beam_updates) shot.ia = 1;
    // Removal waits until the beam has fully narrowed; a beam that is still at variant 0 when ia
    // turns 1 goes at once.
    if (shot.ia == 1 && shot.variant == 0) shot.remove = 1;
}

// Grows a segment outward from (x, y) along a heading chosen by dir, then freezes it and fades it
// out.
void behave_beam_segment(c_pats& shot) {
    if (shot.state == 0) {
        // Headings are indexed by dir - 1. A dir outside 1 .. 16 keeps the current fd.
        if (const float* heading = pick(k_segment_headings, shot.dir - 1)) shot.fd = *heading;
        shot.frame = add_wrapped(shot.frame, k_segment_reach_step);
        // (fb, fa) is the far end of the segment, at distance frame along heading fd.
        const OrbitPoint at = orbit_point(shot.x, shot.y, static_cast<float>(shot.frame), shot.fd);
        shot.fb = at.x;
        shot.fa = at.y;
    }
    shot.sprite = add_wrapped(shot.sprite, 1);
    // sprite counts updates; at 10 the reach freezes, because the state-0 block no longer runs.
    if (shot.sprite == k_segment_lit_updates) shot.state = 1;
    if (shot.state == 1 && anim_clock_4 == 0) shot.ia = add_wrapped(shot.ia, 1);
    // The fade counter ia advances on anim_clock_4 ticks; once it passes 3 the segment is removed.
    if (shot.ia > k_segment_last_fade) {
        shot.state = 2;
        shot.remove = 1;
    }
}

// Circles (fb, fa) around (x, y) at radius frame, on an ellipse flattened vertically.
void behave_orbiting_point(c_pats& shot) {
    if (anim_clock_4 == 0) count_round(shot.state, 3);
    const float angle = angle_counter_degrees(shot.variant);
    const float radius = static_cast<float>(shot.frame);
    shot.fb = shot.x + radius * sin_deg(angle);
    shot.fa = shot.y + radius * cos_deg(angle) / k_orbit_flattening;
    // The angle comes from the variant counter through angle_counter_degrees, and the counter
    // advances 300 per update.
    shot.variant = add_wrapped(shot.variant, k_orbit_turn_step);
    shot.dir = 0;
}

// The box is read before the frame advances, so frame 5 is never looked up; that frame triggers
// removal instead.
void behave_acid_blot(c_pats& shot) {
    if (const SquareBox* box = pick(k_acid_blot_boxes, shot.frame)) {
        shot.variant = box->half;
        shot.dir = box->size;
    }
    if (count_round(shot.sprite, k_blot_frame_updates)) shot.frame = add_wrapped(shot.frame, 1);
    // The blot moves by fa per update: ib 0 adds to x, 1 subtracts from x, 2 adds to y, 3
    // subtracts from y, and any other ib leaves it in place.
    switch (shot.ib) {
        case 0: shot.x += shot.fa; break;
        case 1: shot.x -= shot.fa; break;
        case 2: shot.y += shot.fa; break;
        case 3: shot.y -= shot.fa; break;
        default: break;
    }
    // Removal comes once frame passes 4, the last row of the box table.
    if (shot.frame > static_cast<int>(k_acid_blot_boxes.size()) - 1) shot.remove = 1;
}

// A pulsing beam driven by its own counter in state. dir holds the phase, and the phase picks the
// sound and the removal.
void behave_boss_beam(c_pats& shot) {
    shot.fb += k_beam_pulse_step;
    shot.scale = pulse_scale(shot.fb);
    // The counter starts the warning at 60, firing at 80 and the end at 140, so the beam fires for
    // 60 updates.
    shot.state = add_wrapped(shot.state, 1);
    if (shot.state == k_boss_beam_warn_at) shot.dir = k_boss_beam_warning;
    if (shot.state == k_boss_beam_fire_at) {
        shot.dir = k_boss_beam_firing;
        play_sfx(snd_beam, sfx_channel_6, 0);
    }
    if (shot.state == k_boss_beam_end_at) shot.dir = k_boss_beam_ended;
    // The frame only climbs while firing, one step per anim_clock_4 tick, and stops at 3.
    if (shot.dir == k_boss_beam_firing && anim_clock_4 == 0 && shot.frame < 3) shot.frame = add_wrapped(shot.frame, 1);
    if (const int* sprite = pick(k_boss_beam_sprites, shot.frame)) shot.sprite = *sprite;
    // The beam sound on channel 6 was started at 80, so the channel is stopped before the beam is
    // removed.
    if (shot.dir == k_boss_beam_ended) {
        fw_stop_channel(sfx_channel_6);
        shot.remove = 1;
    }
}

// The shot swings sideways by fb while rising for a window that depends on its number ib.
void behave_group_shot(c_pats& shot) {
    shot.variant = add_wrapped(shot.variant, 1);
    const int number = shot.ib;
    const float* divisor = pick(k_group_drift_divisors, number);
    if (divisor != nullptr) {
        // For example, number 3 rises while variant is 13 .. 46, and its sideways step is fb /
        // 1.4.
        const bool rising = number == 0 ? shot.variant < k_group_rise_until
                                        : 4 * number < shot.variant && shot.variant < k_group_rise_until - number;
        if (rising) {
            shot.y -= k_group_rise;
            shot.ia = 1;
        }
        // A number outside 0 .. 9 gets no divisor, so such a shot neither rises nor drifts, though
        // fb still swings.
        shot.x += shot.fb / *divisor;
    }
    // fb sweeps between -1.1 and 1.1 in steps of 0.1; state holds the sweep direction.
    if (shot.state == 0) {
        shot.fb += k_group_swing_step;
        if (shot.fb > k_group_swing_limit) {
            shot.fb = k_group_swing_limit;
            shot.state = 1;
        }
    } else if (shot.state == 1) {
        shot.fb -= k_group_swing_step;
        if (shot.fb < -k_group_swing_limit) {
            shot.fb = -k_group_swing_limit;
            shot.state = 0;
        }
    }
    // Only shot number 0 animates; after frame 3 it loops back to 1, so frame 0 shows only before
    // the first wrap.
    if (number == 0 && anim_clock_6 == 0) {
        shot.frame = add_wrapped(shot.frame, 1);
        if (shot.frame > k_group_last_frame) shot.frame = 1;
    }
}

// Moves one unit left per update and steps its frame on anim_clock_5 ticks.
void behave_column_shot(c_pats& shot) {
    if (anim_clock_5 == 0) shot.frame = add_wrapped(shot.frame, 1);
    // The box is read after the frame advance, so each new frame's box applies on the same update.
    if (const OffsetBox* box = pick(k_column_shot_boxes, shot.frame)) {
        shot.ia = box->ia;
        shot.ib = box->ib;
        shot.sprite = box->sprite;
        shot.ig = box->ig;
    }
    shot.x -= 1.0f;
    if (shot.frame > k_column_shot_last_frame) shot.remove = 1;
}

namespace {

// The frames, boxes and frame pacing the two orbs share.
void orb_frames(c_pats& shot) {
    // The box follows the current frame before it advances, the same order the other boxed shots
    // use.
    if (const OrbBox* box = pick(k_orb_boxes, shot.frame)) {
        shot.hit = box->hit;
        shot.sprite = box->sprite;
    }
    // state is the pacing counter: the frame advances once per 5-update round and stops at 3.
    if (count_round(shot.state, k_orb_frame_updates) && shot.frame < k_orb_last_frame)
        shot.frame = add_wrapped(shot.frame, 1);
}

// Moves along the shot's heading at speed fa, then accelerates.
void orb_flight(c_pats& shot, float top_speed) {
    heading_step(shot, shot.fa);
    // The check comes before the add, so speed can overshoot: from 0, 21 steps give 2.94, and the
    // 22nd gives about 3.08, where it stays.
    if (shot.fa < top_speed) shot.fa += k_orb_acceleration;
}

// `count` pieces burst from the orb; each takes its draws in the order x, y, side speed, fall speed.
void orb_burst(const c_pats& shot, int count) {
    // Pieces land within ±6 of the orb, drift sideways at up to ±1.5 and fall at 1.5 .. 3; the two
    // speeds are the last spawn arguments.
    for (int piece = 0; piece < count; ++piece) {
        const float dx = math_rnd_range(-k_orb_piece_scatter, k_orb_piece_scatter);
        const float dy = math_rnd_range(-k_orb_piece_scatter, k_orb_piece_scatter);
        const float side_speed = math_rnd_range(-k_orb_piece_side_speed, k_orb_piece_side_speed);
        const float fall_speed = math_rnd_range(k_orb_piece_low_speed, k_orb_piece_high_speed);
        spawn_actor(trunc_to_int(shot.x + dx), trunc_to_int(shot.y + dy), k_orb_piece_kind, 0, 0, 0, 0, 0, 0, 0, 0,
                    0.0f, side_speed, fall_speed);
    }
}

}  // namespace

// The homing orb flies toward its target, leaving a trail, and bursts past the floor.
void behave_homing_orb(c_pats& shot) {
    orb_frames(shot);
    shot.ia = add_wrapped(shot.ia, 1);
    // ig is set only on the first update, when ia first becomes 1.
    if (shot.ia == 1) shot.ig = eye_target_player;
    orb_flight(shot, k_orb_top_speed);
    // One trail actor spawns every update, scattered more widely as the orb's frame grows.
    if (const float* scatter = pick(k_orb_trail_scatter, shot.frame)) {
        float dx = 0.0f;
        float dy = 0.0f;
        if (*scatter > 0.0f) {
            dx = math_rnd_range(-*scatter, *scatter);
            dy = math_rnd_range(-*scatter, *scatter);
        }
        spawn_actor(trunc_to_int(shot.x + dx), trunc_to_int(shot.y + dy), k_orb_trail_kind, 0, 0, 0, 0, 0, 0, 0, 0,
                    0.0f, 0.0f, 0.0f);
    }
    // variant can also be set to 2 from elsewhere, which bursts the orb wherever it is.
    if (shot.y > k_orb_floor) shot.variant = k_orb_bursting;
    if (shot.variant == k_orb_bursting) {
        orb_burst(shot, k_orb_pieces);
        play_sfx(snd_orbs5, sfx_channel_10, 0);
        shot.remove = 1;
    }
}

// A smaller orb that steers at a fixed point early on and then flies straight; its burst is a
// single piece with no sound.
void behave_homing_orb_to_ship(c_pats& shot) {
    orb_frames(shot);
    shot.ia = add_wrapped(shot.ia, 1);
    // After update 19 fb stops changing, so the orb keeps its last aim.
    if (shot.ia < k_ship_orb_aimed_updates)
        shot.fb = point_angle(shot.x, shot.y, k_ship_orb_target_x, k_ship_orb_target_y);
    orb_flight(shot, k_ship_orb_top_speed);
    if (shot.y > k_orb_floor) shot.variant = k_orb_bursting;
    if (shot.variant == k_orb_bursting) {
        orb_burst(shot, k_ship_orb_pieces);
        shot.remove = 1;
    }
}

// The centre flies along heading fb at speed fi while two opposite blades circle it at radius fh,
// angle fa plus 0 or 180.
void behave_twin_blades(c_pats& shot) {
    shot.x += sin_deg(shot.fb) * shot.fi;
    shot.y += cos_deg(shot.fb) * shot.fi;
    if (shot.fi < k_blades_top_speed) shot.fi += k_blades_acceleration;
    // Blade positions use fh and fa from before this update's widening and turn, so they lag the
    // centre by one step.
    for (const Blade& blade : k_blades) {
        if (shot.*blade.stopped != 0) continue;
        const OrbitPoint at = orbit_point(shot.x, shot.y, shot.fh, shot.fa + blade.angle_offset);
        shot.*blade.x = at.x;
        shot.*blade.y = at.y;
    }
    // The radius grows 0.2 per update until it is no longer below 18, and the turn is 10 degrees
    // per update.
    if (shot.fh < k_blades_widest) shot.fh += k_blades_widening;
    shot.fa += k_blades_turn;
    for (const Blade& blade : k_blades) {
        if (shot.*blade.stopped != 0) continue;
        const float x = shot.*blade.x;
        // A blade that leaves the fixed x range 27 .. 300 freezes where it is and marks the spot
        // with a trail actor.
        if (x > k_blades_right_stop || x < k_blades_left_stop) {
            shot.*blade.stopped = 1;
            spawn_actor(trunc_to_int(x), trunc_to_int(shot.*blade.y), k_blade_trail_kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f,
                        0.0f, 0.0f);
        }
    }
    // Moving blades leave a trail on anim_clock_3 ticks. Stopped blades are counted, and their
    // frame counters advance on anim_clock_4 ticks.
    int stopped = 0;
    for (const Blade& blade : k_blades) {
        if (shot.*blade.stopped == 0) {
            if (anim_clock_3 == 0)
                spawn_actor(trunc_to_int(shot.*blade.x), trunc_to_int(shot.*blade.y), k_blade_trail_kind, 0, 0, 0, 0, 0,
                            0, 0, 0, 0.0f, 0.0f, 0.0f);
            continue;
        }
        ++stopped;
        if (anim_clock_4 == 0) shot.*blade.stopped_frames = add_wrapped(shot.*blade.stopped_frames, 1);
    }
    // When both blades have stopped, the shot sets state 2 and is removed.
    if (stopped == static_cast<int>(k_blades.size())) {
        shot.state = k_blades_both_stopped;
        shot.remove = 1;
    }
    // The centre is also removed once it is more than 260 below or 20 above camera_y.
    if (shot.y > camera_y + k_blades_below_view || shot.y < camera_y + k_blades_above_view) shot.remove = 1;
}

// A ball on a chain: it swings while reaching out, holds, pulls in, waits, then drops, bounces
// once and leaves.
void behave_chain_ball(c_pats& shot) {
    if (count_round(shot.ig, k_ball_look_updates) && shot.sprite < k_ball_last_look) shot.sprite = add_wrapped(shot.sprite, 1);

    // Until the drop, the ball's position (fb, fa) is recomputed around the anchor (x, y) at reach
    // fe. The reach grows by ff, and the angle fd grows by the swing offset in frame.
    if (shot.variant < k_ball_dropping) {
        const float angle = shot.fd * 3.1415927f / 360.0f;
        const OrbitPoint at = orbit_point(shot.x, shot.y, shot.fe, angle);
        shot.fb = at.x;
        shot.fa = at.y;
        shot.fe += shot.ff;
        shot.fd += static_cast<float>(shot.frame);
    }

    // frame swings between -220 and 220 in steps of 5, with state holding the direction.
    if (shot.state == 0) {
        shot.frame = add_wrapped(shot.frame, static_cast<int>(k_ball_swing_step));
        if (shot.frame > static_cast<int>(k_ball_swing_limit)) {
            shot.frame = static_cast<int>(k_ball_swing_limit);
            shot.state = 1;
        }
    } else if (shot.state == 1) {
        shot.frame = sub_wrapped(shot.frame, static_cast<int>(k_ball_swing_step));
        if (shot.frame < -static_cast<int>(k_ball_swing_limit)) {
            shot.frame = -static_cast<int>(k_ball_swing_limit);
            shot.state = 0;
        }
    }

    // ff is the reach speed while reaching, slowing, holding and pulling in, and the fall speed
    // while dropping and bouncing.
    switch (shot.variant) {
        case k_ball_reaching:
            if (shot.ff < k_ball_reach_top_speed) shot.ff += k_ball_reach_acceleration;
            if (shot.fe > k_ball_longest_reach) shot.variant = k_ball_slowing;
            break;
        case k_ball_slowing:
            shot.ff -= k_ball_reach_acceleration;
            if (shot.ff < 0.0f) {
                shot.variant = k_ball_holding;
                shot.ff = 0.0f;
            }
            break;
        case k_ball_holding:
            shot.ia = add_wrapped(shot.ia, 1);
            if (shot.ia == k_ball_hold_updates) shot.variant = k_ball_pulling_in;
            break;
        // ff goes negative here, so fe shrinks faster each update until it is below 20.
        case k_ball_pulling_in:
            shot.ff -= k_ball_pull_in;
            if (shot.fe < k_ball_shortest_reach) {
                shot.variant = k_ball_waiting;
                shot.ff = 0.0f;
                shot.ia = 0;
            }
            break;
        // ia restarts at 0 on entering this step, so ib sets how many updates the ball waits
        // before dropping.
        case k_ball_waiting:
            shot.ia = add_wrapped(shot.ia, 1);
            if (shot.ia == shot.ib) shot.variant = k_ball_dropping;
            break;
        // The anchor y and the ball fa fall together, and the anchor x closes on the ball one unit
        // per update.
        case k_ball_dropping:
            if (shot.ff < k_ball_fall_top_speed) shot.ff += k_ball_fall_acceleration;
            shot.fa += shot.ff;
            shot.y += shot.ff;
            if (shot.x < shot.fb) shot.x += 1.0f;
            else if (shot.x > shot.fb) shot.x -= 1.0f;
            // When the ball passes 215 it rebounds upward at 3 .. 4 with a sideways drift of ±2.5
            // and plays the stomp sound.
            if (shot.fa > k_ball_floor) {
                shot.variant = k_ball_bouncing;
                const float rebound = math_rnd_range(-4.0f, -3.0f);
                const float drift = math_rnd_range(-2.5f, 2.5f);
                shot.ff = rebound;
                shot.fh = drift;
                play_sfx(snd_stomp, sfx_channel_8, 0);
            }
            break;
        // Plain ballistic motion: ff gains 0.2 per update, and the shot is done once fa passes
        // 260.
        case k_ball_bouncing:
            shot.fa += shot.ff;
            shot.y += shot.ff;
            shot.ff += k_ball_fall_acceleration;
            shot.fb += shot.fh;
            shot.x += shot.fh;
            if (shot.fa > k_ball_gone) shot.variant = k_ball_done;
            break;
        default: break;
    }

    // ic == 1 is set from elsewhere; it spawns a burst at the ball and removes the shot in the
    // same update.
    if (shot.ic == 1)
        spawn_actor(trunc_to_int(shot.fb), trunc_to_int(shot.fa), k_ball_burst_kind, 0, 0, 0, 0, 0, 0, 0,
                    k_ball_burst_i6, 0.0f, 0.0f, 0.0f);
    if (shot.variant == k_ball_done || shot.ic == 1) shot.remove = 1;
}

// A point circles (x, y) at radius frame: first winding out, then holding while turning, then
// unwinding outward at double speed.
void behave_spiral(c_pats& shot) {
    if (count_round(shot.state, 4) && shot.dir < k_spiral_last_look) shot.dir = add_wrapped(shot.dir, 1);
    const float angle = angle_counter_degrees(shot.ia);
    const float radius = static_cast<float>(shot.frame);
    shot.fa = shot.x + radius * sin_deg(angle);
    shot.fb = shot.y + radius * cos_deg(angle);
    // ib holds the phase, and position is computed before each phase's step, so changes show on
    // the next update.
    switch (shot.ib) {
        case 0:
            shot.ia = add_wrapped(shot.ia, k_spiral_turn_step);
            shot.frame = add_wrapped(shot.frame, k_spiral_widen_step);
            // The radius moves in steps of 2, so from 0 the winding ends at 32.
            if (shot.frame > k_spiral_widest_wound) shot.ib = 1;
            break;
        case 1:
            shot.ia = add_wrapped(shot.ia, k_spiral_turn_step);
            shot.variant = add_wrapped(shot.variant, 1);
            if (shot.variant == k_spiral_hold_sound_at) play_sfx(snd_acid, sfx_channel_6, 0);
            if (shot.variant == k_spiral_hold_updates) shot.ib = 2;
            break;
        // Two turn steps per update double the turning rate, and the radius now grows without
        // limit until the point leaves the window.
        case 2:
            shot.ia = add_wrapped(shot.ia, k_spiral_turn_step);
            shot.ia = add_wrapped(shot.ia, k_spiral_turn_step);
            shot.frame = add_wrapped(shot.frame, k_spiral_widen_step);
            break;
        default: break;
    }
    // The window is in camera terms: x from camera_x - 60 to camera_x + 380, y from camera_y - 60
    // to camera_y + 300.
    if (shot.fa < camera_x + k_spiral_margin_left || shot.fa > camera_x + k_spiral_margin_right ||
        shot.fb < camera_y + k_spiral_margin_top || shot.fb > camera_y + k_spiral_margin_bottom)
        shot.remove = 1;
}

// ib picks one of four strips of the splash table, and state is the step within that strip.
void behave_splash_strip(c_pats& shot) {
    const SplashStrip* strip = pick(k_splash_strips, shot.ib);
    // An ib outside 0 .. 3 leaves the shot untouched; it is not removed.
    if (strip == nullptr) return;
    // A step already outside the strip removes the shot at once, before any box is read.
    if (shot.state < 0 || shot.state > strip->last_step) {
        shot.variant = 1;
        shot.remove = 1;
        return;
    }
    // For example, ib 1 at step 3 is frame 17.
    shot.frame = strip->first_frame + shot.state;
    if (const SplashBox* box = pick(k_splash_boxes, shot.frame)) {
        shot.sprite = box->sprite;
        shot.hit = box->hit;
        shot.ig = box->ig;
    }
    // The step advances on anim_clock_4 ticks; passing the last step sets variant to 1 and removes
    // the shot.
    if (anim_clock_4 == 0) shot.state = add_wrapped(shot.state, 1);
    if (shot.state > strip->last_step) {
        shot.variant = 1;
        shot.remove = 1;
    }
}

// Sparks run along rails, then circle centres while the boss is in a given phase, and all of them
// sink with the phase drift.
void behave_rail_spark(c_pats& shot) {
    // The look: idling sparks cycle their frames, a flashing one (ib 1) plays eight frames once.
    if (shot.ib == 0) {
        frame_cycle(shot, anim_clock_2, k_rail_idle_frames);
        if (anim_clock_2 == 0) count_round(shot.state, k_rail_idle_states);
    } else if (shot.ib == 1) {
        if (count_round(shot.variant, k_rail_flash_frame_updates)) shot.frame = add_wrapped(shot.frame, 1);
        if (shot.frame > k_rail_flash_last_frame) {
            shot.frame = 0;
            shot.ib = 0;
        }
    }

    // Runs are searched first; a dir found in neither table leaves the spark where it is, apart
    // from the sinking.
    if (const RailRun* run = row_for_dir(k_rail_runs, shot.dir)) {
        shot.x += run->step;
        // The pass test follows the run's direction. With dir 3, x falls by 3 until it drops below
        // 887, then snaps to 887 and turns onto dir 11 with fd 270.
        const bool passed = run->step > 0.0f ? shot.x > run->end : shot.x < run->end;
        if (passed) {
            shot.x = run->end;
            shot.dir = run->next_dir;
            shot.fd = run->next_angle;
        }
    } else if (const RailOrbit* orbit = row_for_dir(k_rail_orbits, shot.dir); orbit != nullptr && boss_phase == orbit->phase) {
        shot.fd += orbit->turn;
        const OrbitPoint at = orbit_point(shot.fb, shot.fa, orbit->radius, shot.fd);
        shot.x = at.x;
        shot.y = at.y;
    }

    // The orbit centre fa sinks for every spark, so orbiting sparks drift down with it.
    for (const RailDrift& drift : k_rail_drifts) {
        if (boss_phase != drift.phase) continue;
        shot.fa += drift.sink;
        for (int dir : drift.sinking_dirs)
            if (dir >= 0 && shot.dir == dir) shot.y += drift.sink;
    }
    // A free spark (dir 0) counts sprite in rounds of 50 and hums when sprite is 1.
    if (shot.dir == k_rail_free_dir) {
        count_round(shot.sprite, k_rail_hum_updates);
        if (shot.sprite == k_rail_hum_at) play_sfx(snd_elect2, sfx_channel_9, 0);
    }

    // Sparks are removed once more than 310 below camera_y.
    if (shot.y > camera_y + k_rail_bottom) shot.remove = 1;
}

}  // namespace zv
