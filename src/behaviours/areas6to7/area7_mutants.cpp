#include "behaviours/areas6to7/area7_mutants.h"

#include "actors/projectile.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// The strip of the view in which the area-7 creatures make themselves heard and spray: strictly
// between camera_x - 33 and camera_x + 340.
constexpr float k_heard_from = -33.0f;
constexpr float k_heard_to = 340.0f;

bool heard_in_view(const c_med& actor) {
    return actor.x > camera_x + k_heard_from && actor.x < camera_x + k_heard_to;
}

constexpr int k_gib = 402;

// ==== Small mutant (kind 72) ============================================================================

constexpr int k_waits_right_of_view = -1;  // runs left once the view comes near
constexpr int k_waits_left_of_view = 0;    // follows from behind once the view has passed it
constexpr int k_runs_right = 1;
constexpr int k_runs_left = 2;
constexpr int k_air_right = 5;
constexpr int k_air_left = 6;
constexpr int k_hangs_right = 7;
constexpr int k_hangs_left = 8;
constexpr int k_wades_right = 9;
constexpr int k_wades_left = 10;

constexpr float k_wakes_left_within = 360.0f;    // x < camera_x + this
constexpr float k_wakes_right_behind = -30.0f;   // x < camera_x + this
constexpr float k_gone_left = -60.0f;
constexpr float k_gone_right = 390.0f;
constexpr float k_gone_below = 260.0f;

const DifficultyOnlyRow<float> k_run_speed{1.6f, 1.7f, 1.7f};

constexpr int k_upright = 33;
constexpr int k_low = 35;  // hanging

constexpr float k_gravity = 0.2f;
constexpr float k_fall_limit = -3.6f;

enum class MutantAnim { none, running, hanging };
constexpr int k_running_frames = 6;
constexpr int k_hanging_frames = 4;

// What each state does every update: its sideways step (a run steps by the running speed and only
// off a slope; a jump's step stops while the terrain pass finds a wall that way), the pose it
// takes (0 keeps the last), whether it flies under gravity, how it animates, which way it leaves
// the view (1 right, -1 left, 0 neither) and whether it is dying.
struct MutantStateRow {
    int state;
    float dx;
    bool runs;
    int c_med::*blocked_by;
    int pose;
    bool flies;
    MutantAnim anim;
    int heading;
    bool dying;
};

const MutantStateRow k_mutant_states[] = {
    // state, sideways step, runs, stopped by, pose, flies, animation, heading, dying
    {k_runs_right, 1.0f, true, nullptr, k_upright, false, MutantAnim::running, 1, false},
    {k_runs_left, -1.0f, true, nullptr, k_upright, false, MutantAnim::running, -1, false},
    {3, 0.0f, false, nullptr, 0, false, MutantAnim::hanging, 1, false},
    {4, 0.0f, false, nullptr, 0, false, MutantAnim::hanging, -1, false},
    {k_air_right, 1.5f, false, &c_med::i22, k_upright, true, MutantAnim::none, 1, false},
    {k_air_left, -1.5f, false, &c_med::i23, k_upright, true, MutantAnim::none, -1, false},
    {k_hangs_right, 1.2f, false, nullptr, k_low, false, MutantAnim::hanging, 1, false},
    {k_hangs_left, -1.2f, false, nullptr, k_low, false, MutantAnim::hanging, -1, false},
    {k_wades_right, 1.0f, false, nullptr, k_upright, false, MutantAnim::running, 1, false},
    {k_wades_left, -1.0f, false, nullptr, k_upright, false, MutantAnim::running, -1, false},
    {11, -0.7f, false, nullptr, 0, true, MutantAnim::none, 0, true},  // knocked to the left
    {12, 0.7f, false, nullptr, 0, true, MutantAnim::none, 0, true},   // knocked to the right
};

const MutantStateRow* mutant_state(int state) {
    for (const MutantStateRow& row : k_mutant_states)
        if (row.state == state) return &row;
    return nullptr;
}

// The hit rectangle the hit pass reads, by pose: offsets left and up from (x, y), width, height.
struct PoseRect {
    int pose;
    int left, top, w, h;
};
constexpr PoseRect k_pose_rects[] = {{k_upright, 7, 14, 15, 35}, {k_low, 19, 17, 39, 13}};

// The moves the timer starts: from a state, when the timer has just become the value (a run only
// when its jump decision was 0), the mutant takes off with an upward speed into a new state.
struct TimedMove {
    int from;
    int at_timer;
    bool needs_jump_decision;
    float f1;
    int to;
    float dy;
};
constexpr TimedMove k_timed_moves[] = {
    {k_hangs_right, 90, false, -1.0f, k_air_right, 1.0f},  // lets go of the ceiling
    {k_hangs_left, 90, false, -1.0f, k_air_left, 1.0f},
    {k_wades_right, 70, false, 4.0f, k_air_right, 0.0f},  // leaps out of the liquid
    {k_wades_left, 70, false, 4.0f, k_air_left, 0.0f},
    {k_runs_right, 60, true, 5.0f, k_air_right, 0.0f},  // jumps from the run
    {k_runs_left, 60, true, 5.0f, k_air_left, 0.0f},
};
constexpr int k_jump_decision_at = 60;

// The liquid at the bottom of the area: a mutant falling past its surface starts to wade.
struct WadeRow {
    int from, to;
};
constexpr WadeRow k_wade_rows[] = {{k_air_right, k_wades_right}, {k_air_left, k_wades_left}};
constexpr float k_liquid_surface = 1626.0f;
constexpr int k_splash = 427;
constexpr int k_splash_y = 1616;
constexpr int k_splash_look = 7;

// A hanging mutant whose hand on its side has lost the ceiling drops.
struct GripRow {
    int state;
    int c_med::*grip;
    int falls_into;
};
constexpr GripRow k_grip_rows[] = {{k_hangs_right, &c_med::i14, k_air_right}, {k_hangs_left, &c_med::i18, k_air_left}};

// The level's sloped stretches, which the terrain boxes do not model. Inside a row's x range
// (strictly) and its y limit, a mutant in the air in the row's landing state whose y has reached
// the line y = base + per_x * (x - x0) is set on it in the walking state (some rows only while it
// falls, one also sets its timer); a mutant in the walking state takes the slope's number (some
// rows only while it walks no other), and then walks toward the target point until its x passes
// the target's x the way it walks.
enum class YLimit { none, less_than, greater_than };  // y < limit_y, y > limit_y
constexpr int k_no_landing = 0;
constexpr int k_keeps_timer = 1;  // any timer a landing sets is 0 or below
struct SlopeRow {
    int number;
    float x_from, x_to;
    YLimit limit;
    float limit_y;
    int lands_from;
    bool falling_only;
    float base, x0, per_x;
    int landing_timer;
    int walking_state;
    bool only_if_free;
    float target_x, target_y;
    int direction;  // 1: ends once x >= target_x; -1: once x <= target_x
};

constexpr YLimit k_any_y = YLimit::none;
constexpr YLimit k_y_less = YLimit::less_than;
constexpr YLimit k_y_more = YLimit::greater_than;
constexpr SlopeRow k_slopes[] = {
    // n, x range, y limit, lands from, only falling, line base x0 per_x, landing timer,
    //    walking state, only if free, target point, end direction
    {1, 2300, 2530, k_any_y, 0, k_air_right, false, 191, 2354, -0.5f, k_keeps_timer,  //
     k_runs_right, false, 2586, 75, 1},
    {2, 2344, 2586, k_y_less, 100, k_air_left, false, 191, 2354, -0.5f, k_keeps_timer,  //
     k_runs_left, false, 2344, 197, -1},
    {3, 2529, 2754, k_any_y, 0, k_air_right, false, 133, 2642, -0.5f, k_keeps_timer,  //
     k_runs_right, true, 2754, 77, 1},
    {4, 2590, 2754, k_any_y, 0, k_no_landing, false, 0, 0, 0.0f, k_keeps_timer,  //
     k_runs_left, true, 2514, 196, -1},
    {5, 2800, 2944, k_any_y, 0, k_air_right, false, 171, 2826, -0.5f, k_keeps_timer,  //
     k_runs_right, false, 2944, 112, 1},
    {6, 2800, 2944, k_any_y, 0, k_air_left, false, 171, 2826, -0.5f, k_keeps_timer,  //
     k_runs_left, false, 2822, 172, -1},
    {7, 3399, 3517, k_y_less, 30, k_air_left, false, -37, 0, 0.0f, -60,  //
     k_runs_left, false, 3393, 24, -1},
    {8, 5400, 5700, k_y_less, 490, k_air_right, true, 150, 5400, 0.5f, k_keeps_timer,  //
     k_runs_right, false, 5717, 308, 1},
    {9, 5535, 5850, k_y_less, 490, k_air_right, true, 372, 5775, -0.5f, k_keeps_timer,  //
     k_runs_left, false, 5535, 492, -1},
    {10, 5450, 5728, k_y_more, 530, k_air_left, true, 554, 5476, 0.5f, k_keeps_timer,  //
     k_runs_right, false, 5728, 680, 1},
    {11, 7360, 7470, k_y_less, 1470, k_no_landing, false, 0, 0, 0.0f, k_keeps_timer,  //
     k_runs_right, false, 7470, 1432, 1},
};

const SlopeRow* slope_numbered(int number) {
    for (const SlopeRow& row : k_slopes)
        if (row.number == number) return &row;
    return nullptr;
}

bool on_slope_stretch(const c_med& actor, const SlopeRow& row) {
    if (!(actor.x > row.x_from && actor.x < row.x_to)) return false;
    if (row.limit == YLimit::less_than) return actor.y < row.limit_y;
    if (row.limit == YLimit::greater_than) return actor.y > row.limit_y;
    return true;
}

// No jumps from the run over this stretch: the timer stays at 0.
constexpr float k_no_jump_from = 4050.0f;
constexpr float k_no_jump_to = 4220.0f;

// Left of this x a mutant that is up and about counts towards bursting by itself; at exactly the
// count it bursts, with no sound and no points.
constexpr float k_idle_left_of = 1300.0f;
constexpr int k_idle_burst_at = 1200;
constexpr int k_burst_counter = 30;

constexpr int k_blows_up_at = 20;
constexpr int k_left_the_view = 21;  // past k_blows_up_at: gone without a blast
constexpr int k_mutant_points = 90;
constexpr int k_mutant_blast_strip = 1;

void mutant_wakes(c_med& actor) {
    if (actor.i6 != 0) return;
    if (actor.state == k_waits_right_of_view && actor.x < camera_x + k_wakes_left_within) actor.state = k_runs_left;
    if (actor.state == k_waits_left_of_view && actor.x < camera_x + k_wakes_right_behind) actor.state = k_runs_right;
}

void mutant_moves(c_med& actor, const MutantStateRow& row) {
    if (row.runs) {
        if (actor.i7 == 0) actor.x += row.dx * actor.f9;
    } else if (row.blocked_by == nullptr || actor.*row.blocked_by == 0) {
        actor.x += row.dx;
    }
    if (row.pose != 0) actor.i2 = row.pose;
}

void mutant_sizes_hit_rect(c_med& actor) {
    for (const PoseRect& rect : k_pose_rects) {
        if (rect.pose != actor.i2) continue;
        actor.i12 = rect.left;
        actor.i13 = rect.top;
        actor.i16 = rect.w;
        actor.i17 = rect.h;
    }
}

void mutant_flies(c_med& actor, const MutantStateRow& row) {
    if (!row.flies) return;
    if (actor.f1 > k_fall_limit) actor.f1 -= k_gravity;
    actor.y -= actor.f1;
}

void mutant_animates(c_med& actor, const MutantStateRow& row) {
    if (row.anim == MutantAnim::running && anim_clock_5 == 0)
        actor.frame = add_wrapped(actor.frame, 1) % k_running_frames;
    if (row.anim == MutantAnim::hanging && anim_clock_6 == 0)
        actor.frame = add_wrapped(actor.frame, 1) % k_hanging_frames;
}

void mutant_counts(c_med& actor) {
    actor.timer = add_wrapped(actor.timer, 1);
    if (actor.timer == k_jump_decision_at && (actor.state == k_runs_right || actor.state == k_runs_left)) {
        const float decision = math_rnd_range(0.0f, 2.0f);
        actor.i1 = trunc_to_int(decision);
    }
}

void mutant_timed_moves(c_med& actor) {
    for (const TimedMove& move : k_timed_moves) {
        if (actor.state != move.from || actor.timer != move.at_timer) continue;
        if (move.needs_jump_decision && actor.i1 != 0) continue;
        actor.f1 = move.f1;
        actor.state = move.to;
        actor.y += move.dy;
    }
}

void mutant_meets_liquid(c_med& actor) {
    if (!(actor.y > k_liquid_surface)) return;
    for (const WadeRow& row : k_wade_rows) {
        if (actor.state != row.from) continue;
        actor.state = row.to;
        actor.frame = 0;
        actor.y = k_liquid_surface;
        const float wait = math_rnd_range(0.0f, 1.0f);
        actor.timer = trunc_to_int(wait * -50.0f);
        spawn_enemy_shot(k_splash, trunc_to_int(actor.x), k_splash_y, 0, 0.0f, 0, 0, 0.0f, 0, 0, k_splash_look);
        return;
    }
}

void mutant_loses_grip(c_med& actor) {
    for (const GripRow& row : k_grip_rows) {
        if (actor.state != row.state || actor.*row.grip != 0) continue;
        actor.f1 = -1.0f;
        actor.state = row.falls_into;
    }
}

void mutant_meets_slopes(c_med& actor) {
    for (const SlopeRow& row : k_slopes) {
        if (!on_slope_stretch(actor, row)) continue;
        if (row.lands_from != k_no_landing && actor.state == row.lands_from && (!row.falling_only || actor.f1 < 0.0f)) {
            const float line = row.base + row.per_x * (actor.x - row.x0);
            if (actor.y >= line) {
                actor.y = line;
                actor.state = row.walking_state;
                if (row.landing_timer != k_keeps_timer) actor.timer = row.landing_timer;
            }
        }
        if (actor.state == row.walking_state && (!row.only_if_free || actor.i7 == 0)) actor.i7 = row.number;
    }
}

void mutant_walks_slope(c_med& actor) {
    if (actor.state != k_runs_right && actor.state != k_runs_left) return;
    if (actor.i7 == 0) return;
    const SlopeRow* slope = slope_numbered(actor.i7);
    if (slope == nullptr) return;
    const float heading = point_angle(actor.x, actor.y, slope->target_x, slope->target_y);
    actor.f2 = heading;
    actor.x += sin_deg(heading) * actor.f9;
    actor.y += cos_deg(heading) * actor.f9;
    const bool ends = slope->direction > 0 ? actor.x >= slope->target_x : actor.x <= slope->target_x;
    if (ends) actor.i7 = 0;
}

void mutant_leaves_view(c_med& actor) {
    if (actor.i6 != 0) return;
    const MutantStateRow* row = mutant_state(actor.state);
    const int heading = row != nullptr ? row->heading : 0;
    if ((heading < 0 && actor.x < camera_x + k_gone_left) || (heading > 0 && actor.x > camera_x + k_gone_right) ||
        actor.y > camera_y + k_gone_below)
        actor.i3 = k_left_the_view;
}

void mutant_idles(c_med& actor, bool dying) {
    if (actor.i6 == 0 && dying) actor.i4 = add_wrapped(actor.i4, 1);
    if (actor.i6 == 0 && actor.state > 0 && actor.x < k_idle_left_of) actor.i4 = add_wrapped(actor.i4, 1);
    if (actor.i4 == k_idle_burst_at) {
        actor.i3 = k_burst_counter;
        spawn_explosion(trunc_to_int(actor.x), trunc_to_int(actor.y), k_mutant_blast_strip);
    }
}

void mutant_dies(c_med& actor, bool dying) {
    if (dying) actor.i3 = add_wrapped(actor.i3, 1);
    if (actor.i3 == k_blows_up_at)
        blow_up(actor, DeathBlast{&snd_explo_d, &sfx_channel_10, k_mutant_blast_strip, k_mutant_points, true});
    if (actor.i3 > k_blows_up_at) actor.remove = 1;
}

// ==== Fat mutant (kind 74) ==============================================================================

constexpr int k_fat_stands = 1;
constexpr int k_fat_throws = 2;
constexpr int k_fat_ends_throw = 3;
constexpr int k_fat_dying = 4;

constexpr int k_throw_from = 400;
constexpr int k_throw_until = 700;
constexpr float k_throws_within = 800.0f;  // x < camera_x + this
constexpr int k_bomb = 65;
constexpr float k_bomb_rise = 5.5f;
constexpr float k_bomb_dy = -24.0f;

const DifficultyRow<int> k_fat_hit_limit{25, 38, 33, 48, 39, 58};

// Alive, it breathes on its timer; standing it sways on frames 0 to 2; the throw raises the arm
// through frames 4 and 5 and lowers it again back to the stand. The burning body flickers on
// frames 0 and 1.
void fat_breathes(c_med& actor) {
    if (actor.state < k_fat_dying && anim_clock_7 == 0) actor.timer = add_wrapped(actor.timer, 1) % 4;
}
void fat_stands(c_med& actor) {
    if (anim_clock_6 == 0) actor.frame = add_wrapped(actor.frame, 1) % 3;
}
void fat_raises_arm(c_med& actor) {
    if (anim_clock_8 != 0) return;
    if (actor.frame == 4) actor.frame = 5;
    if (actor.frame == 0) actor.frame = 4;
}
void fat_lowers_arm(c_med& actor) {
    if (anim_clock_8 != 0) return;
    actor.frame = sub_wrapped(actor.frame, 1);
    if (actor.frame < 4) {
        actor.frame = 0;
        actor.state = k_fat_stands;
        actor.i1 = 0;
        actor.i2 = 0;
    }
}
void fat_burns(c_med& actor) {
    if (anim_clock_6 == 0) actor.frame = add_wrapped(actor.frame, 1) % 2;
    if (anim_clock_4 == 0) actor.timer = add_wrapped(actor.timer, 1) % 4;
}

struct FatStateRow {
    int state;
    void (*animate)(c_med&);
};
constexpr FatStateRow k_fat_states[] = {
    {k_fat_stands, fat_stands},
    {k_fat_throws, fat_raises_arm},
    {k_fat_ends_throw, fat_lowers_arm},
    {k_fat_dying, fat_burns},
};

// The rectangle over its head follows the arm: offset from x - 12 and width, by frame.
struct HeadRect {
    int frame;
    int dx, w;
};
constexpr HeadRect k_head_rects[] = {{0, 0, 37}, {4, 6, 28}, {5, 15, 16}};

// The burn: blasts and gibs until the count, then the burst at it, and the wreck is gone ten
// updates later.
constexpr int k_burns_until = 80;
constexpr int k_bursts_at = 80;
constexpr int k_wreck_gone_at = 90;
constexpr float k_left_behind = -100.0f;  // x < camera_x + this ends it, alive or dead
constexpr int k_fat_points = 1500;
constexpr int k_burn_blast_strip = 2;

constexpr float k_burst_step = 45.0f;
constexpr int k_burst_angles = 9;  // 0, 45, ..., 360: both ends
constexpr int k_burst_ring = 406;
struct RingRow {
    float dy;
    int pattern;  // ia
};
constexpr RingRow k_burst_rings[] = {{25.0f, 8}, {14.0f, 6}};

struct GibRow {
    float dx, dy;
    float fa, fb;
};
constexpr GibRow k_burst_gibs[] = {
    {-30.0f, 24.0f, 2.5f, -3.0f}, {-15.0f, 27.0f, 3.0f, -1.8f}, {0.0f, 29.0f, 3.5f, -0.5f},
    {15.0f, 27.0f, 3.0f, 1.0f},   {30.0f, 24.0f, 2.5f, 2.5f},
};

void fat_cycles(c_med& actor) {
    if (actor.state >= k_fat_dying || actor.i6 != 0) return;
    actor.i1 = add_wrapped(actor.i1, 1);
    if (actor.i1 == k_throw_from) {
        actor.state = k_fat_throws;
        actor.frame = 0;
        actor.i2 = 1;
    }
    if (actor.i1 == k_throw_until) actor.state = k_fat_ends_throw;
}

void fat_throws(const c_med& actor) {
    if (anim_clock_10 != 0 || actor.state != k_fat_throws || actor.frame != 5) return;
    if (!(actor.x < camera_x + k_throws_within)) return;
    const float drift = math_rnd_range(-0.4f, -0.1f);
    const float back = math_rnd_range(1.0f, 12.0f);
    spawn_enemy_shot(k_bomb, trunc_to_int(actor.x - back), trunc_to_int(actor.y + k_bomb_dy), 0, k_bomb_rise, 0, 0,
                     drift, 0, 0, 0);
    if (heard_in_view(actor)) play_sfx(snd_throw2, sfx_channel_6, 0);
}

void fat_sizes_head(c_med& actor) {
    for (const HeadRect& rect : k_head_rects) {
        if (rect.frame != actor.frame) continue;
        actor.i7 = rect.dx;
        actor.i22 = rect.w;
    }
}

void fat_burns_down(c_med& actor) {
    if (actor.state != k_fat_dying) return;
    actor.i4 = add_wrapped(actor.i4, 1);
    if (actor.i4 == 1) actor.frame = 0;
    if (actor.i4 < k_burns_until) {
        if (anim_clock_7 == 0) {
            play_sfx(snd_explo2, sfx_channel_1, 0);
            const float a = math_rnd_range(-15.0f, 25.0f);
            const float b = math_rnd_range(-28.0f, 28.0f);
            spawn_explosion(trunc_to_int(actor.x + b), trunc_to_int(actor.y + a), k_burn_blast_strip);
        }
        if (anim_clock_5 == 0) {
            const float n = math_rnd_range(6.0f, 12.0f);
            const float v = math_rnd_range(-6.0f, -3.0f);
            const float u = math_rnd_range(2.0f, 5.0f);
            spawn_enemy_shot(k_gib, trunc_to_int(actor.x + 2.0f), trunc_to_int(actor.y - 21.0f), 1, u, 0, 0, v, 0, 1,
                             trunc_to_int(n));
        }
    }
    if (actor.i4 == k_bursts_at) {
        award_points(actor, k_fat_points);
        play_sfx(snd_fatmut, sfx_channel_6, 0);
        for (int i = 0; i < k_burst_angles; ++i) {
            const float angle = k_burst_step * static_cast<float>(i);
            for (const RingRow& ring : k_burst_rings)
                spawn_enemy_shot(k_burst_ring, trunc_to_int(actor.x), trunc_to_int(actor.y + ring.dy), 0, angle, 0, 2,
                                 2.0f, ring.pattern, 0, 10);
        }
        for (const GibRow& gib : k_burst_gibs)
            spawn_enemy_shot(k_gib, trunc_to_int(actor.x + gib.dx), trunc_to_int(actor.y + gib.dy), 2, gib.fa, 0, 0,
                             gib.fb, 1, 2, 9);
    }
}

// ==== Vomiter (kind 75) =================================================================================

constexpr int k_vomit_cycle_restart = 650;
constexpr int k_wobble_frames = 3;

// The spray programme along the cycle counter: the stage it enters, and the sounds of that point
// (the bubbling plays wherever the vomiter is; its channel's level follows the vomiters in view).
struct VomitStageRow {
    int at;
    int stage;
    bool bubbles;
    bool retches;  // heard only in view
};
constexpr VomitStageRow k_vomit_stages[] = {
    {100, 1, false, true},
    {150, 2, false, true},
    {200, 3, true, false},
    {500, 0, false, false},
};

constexpr int k_blob = 71;
constexpr int k_drop = 72;

void vomits_blob(const c_med& actor) {
    const float f = math_rnd_range(1.2f, 2.0f);
    const float g = math_rnd_range(0.0f, 3.0f);
    const float h = math_rnd_range(-1.1f, 1.1f);
    const float m = math_rnd_range(0.0f, 18.0f);
    spawn_enemy_shot(k_blob, trunc_to_int(actor.x + m), trunc_to_int(actor.y - 14.0f), 0, h, trunc_to_int(g), 0, f, 0,
                     0, 0);
}
void drips_right(const c_med& actor) {
    const float f = math_rnd_range(0.7f, 1.2f);
    const float g = math_rnd_range(0.0f, 3.0f);
    const float h = math_rnd_range(0.3f, 0.7f);
    const float l = math_rnd_range(0.0f, 4.0f);
    spawn_enemy_shot(k_drop, trunc_to_int(actor.x + 16.0f), trunc_to_int(actor.y + 20.0f + l), 0, h, trunc_to_int(g),
                     0, f, 0, 0, 0);
}
void drips_left(const c_med& actor) {
    const float f = math_rnd_range(0.7f, 1.2f);
    const float g = math_rnd_range(0.0f, 3.0f);
    const float h = math_rnd_range(-1.3f, -0.5f);
    spawn_enemy_shot(k_drop, trunc_to_int(actor.x - 7.0f), trunc_to_int(actor.y + 17.0f), 0, h, trunc_to_int(g), 0, f,
                     0, 0, 0);
}

// The sprays, in their order, by the stages that make them and the clock they keep.
struct SprayRow {
    int first_stage, last_stage;
    const int* clock;
    void (*spray)(const c_med&);
};
const SprayRow k_sprays[] = {
    {3, 3, &anim_clock_6, vomits_blob},
    {1, 3, &anim_clock_4, drips_right},
    {2, 3, &anim_clock_4, drips_left},
};

// ==== Acid spitter (kind 76) ============================================================================

constexpr int k_spitter_dying = 3;
constexpr int k_opens_at = 200;
constexpr int k_hisses_at = 210;
constexpr int k_closes_at = 270;
constexpr int k_mouth_open = 2;
constexpr int k_spitter_frames = 6;
constexpr int k_first_drop_look = 2;

struct DrawRange {
    float low, high;
};
// Where the cycle counter starts again after the mouth closes, by difficulty alone.
const DifficultyOnlyRow<DrawRange> k_spitter_restart{DrawRange{0.0f, 30.0f}, DrawRange{30.0f, 80.0f},
                                                     DrawRange{60.0f, 100.0f}};

const DifficultyRow<int> k_spitter_hit_limit{5, 9, 7, 11, 10, 14};

constexpr float k_drop_below = 30.0f;  // where an unlisted spitter's acid lands
constexpr float k_spitter_left_behind = -90.0f;
constexpr int k_acid_drop = 70;
constexpr int k_spitter_points = 100;

// Where each placed spitter's acid lands: the floor under it, by its placement x.
struct LandingRow {
    int x;
    float height;
};
constexpr LandingRow k_acid_landings[] = {
    {893, 150.0f},   {1413, 130.0f}, {1512, 130.0f}, {1583, 130.0f}, {1841, 130.0f},  {2004, 167.0f},
    {2087, 167.0f},  {2770, 280.0f}, {3229, 208.0f}, {3578, 211.0f}, {3649, 211.0f},  {4251, 204.0f},
    {4346, 204.0f},  {6859, 1548.0f}, {6936, 1548.0f}, {7011, 1548.0f},
};

// The death's debris: three pairs of gibs, the first of each pair flying left, the second right,
// then ten splashes.
constexpr int k_gib_pairs = 3;
constexpr DrawRange k_gib_sideways[] = {{-2.0f, 0.0f}, {0.0f, 2.0f}};
constexpr int k_spitter_splashes = 10;
constexpr int k_spitter_splash = 91;

void spitter_spits(c_med& actor) {
    actor.i3 = sub_wrapped(actor.i3, 1);
    if (actor.i3 < 0) actor.i3 = k_first_drop_look;
    const float scatter = math_rnd_range(-2.0f, 1.0f);
    spawn_enemy_shot(k_acid_drop, trunc_to_int(actor.x + 21.0f), trunc_to_int(actor.y + 21.0f), 0, 0.0f, actor.i3, 0,
                     actor.f3 + scatter, 0, 0, 0);
}

void spitter_cycles(c_med& actor) {
    actor.i1 = add_wrapped(actor.i1, 1);
    if (actor.i1 == k_opens_at) {
        actor.i2 = 1;
        actor.i3 = 0;
    }
    if (actor.i1 == k_closes_at) {
        actor.i2 = 0;
        actor.i3 = k_first_drop_look;
        if (const DrawRange* range = by_difficulty_only(k_spitter_restart)) {
            const float restart = math_rnd_range(range->low, range->high);
            actor.i1 = trunc_to_int(restart);
        }
    }
}

void spitter_moves_mouth(c_med& actor) {
    if (anim_clock_6 != 0) return;
    if (actor.i2 == 1 && actor.timer < k_mouth_open) actor.timer = add_wrapped(actor.timer, 1);
    if (actor.i2 == 0 && actor.timer > 0) actor.timer = sub_wrapped(actor.timer, 1);
}

void spitter_finds_floor(c_med& actor) {
    if (!(actor.i6 > 1) || actor.i4 != 0) return;
    for (const LandingRow& row : k_acid_landings)
        if (actor.x == static_cast<float>(row.x)) actor.f3 = row.height;
    actor.i4 = 1;
}

void spitter_bursts(c_med& actor) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    for (int pair = 0; pair < k_gib_pairs; ++pair) {
        for (const DrawRange& sideways : k_gib_sideways) {
            const float a = math_rnd_range(6.0f, 12.0f);
            const float b = math_rnd_range(sideways.low, sideways.high);
            const float c = math_rnd_range(-0.4f, 1.0f);
            const float d = math_rnd_range(-6.0f, 6.0f);
            const float e = math_rnd_range(-3.0f, 3.0f);
            spawn_enemy_shot(k_gib, trunc_to_int(actor.x + 23.0f + e), trunc_to_int(actor.y + 24.0f + d), 0, c, 0, 0, b,
                             0, 1, trunc_to_int(a));
        }
    }
    for (int i = 0; i < k_spitter_splashes; ++i) {
        const float a = math_rnd_range(10.0f, 25.0f);
        const float b = math_rnd_range(-0.3f, 0.5f);
        const float c = math_rnd_range(0.0f, 3.0f);
        const float d = math_rnd_range(-1.0f, 1.0f);
        const float e = math_rnd_range(-4.0f, 4.0f);
        const float f = math_rnd_range(-5.0f, 5.0f);
        spawn_enemy_shot(k_spitter_splash, trunc_to_int(actor.x + 23.0f + f), trunc_to_int(actor.y + 24.0f + e), 0, d,
                         trunc_to_int(c), 0, b, 0, 1, trunc_to_int(a));
    }
    award_points(actor, k_spitter_points);
    actor.frame = 0;
    actor.timer = 0;
    actor.remove = 1;
}

}  // namespace

void behave_small_mutant(c_med& actor) {
    mutant_wakes(actor);
    if (const float* speed = by_difficulty_only(k_run_speed)) actor.f9 = *speed;
    const MutantStateRow* row = mutant_state(actor.state);
    if (row != nullptr) mutant_moves(actor, *row);
    mutant_sizes_hit_rect(actor);
    if (row != nullptr) {
        mutant_flies(actor, *row);
        mutant_animates(actor, *row);
    }
    mutant_counts(actor);
    mutant_timed_moves(actor);
    mutant_meets_liquid(actor);
    mutant_loses_grip(actor);
    mutant_meets_slopes(actor);
    mutant_walks_slope(actor);
    if (actor.x > k_no_jump_from && actor.x < k_no_jump_to) actor.timer = 0;
    actor.shot_through = true;
    mutant_leaves_view(actor);
    const MutantStateRow* now = mutant_state(actor.state);
    const bool dying = now != nullptr && now->dying;
    mutant_idles(actor, dying);
    mutant_dies(actor, dying);
}

void behave_fat_mutant(c_med& actor) {
    fat_breathes(actor);
    for (const FatStateRow& row : k_fat_states)
        if (row.state == actor.state) {
            row.animate(actor);
            break;
        }
    fat_cycles(actor);
    fat_throws(actor);
    fat_sizes_head(actor);
    if (const int* limit = hit_limit_for_players(k_fat_hit_limit); limit != nullptr && actor.damage > *limit) {
        actor.i1 = 0;
        actor.state = k_fat_dying;
    }
    fat_burns_down(actor);
    if (actor.x < camera_x + k_left_behind) actor.i4 = k_wreck_gone_at;
    if (actor.i4 == k_wreck_gone_at) actor.remove = 1;
}

void behave_vomiter(c_med& actor) {
    if (anim_clock_9 == 0) actor.i2 = add_wrapped(actor.i2, 1) % k_wobble_frames;
    if (actor.i6 == 0) actor.frame = add_wrapped(actor.frame, 1);
    const VomitStageRow* reached = nullptr;
    for (const VomitStageRow& row : k_vomit_stages)
        if (actor.frame == row.at) reached = &row;
    if (reached != nullptr) {
        actor.state = reached->stage;
        if (reached->bubbles) play_sfx(snd_bubble2, sfx_channel_22, 0);
    }
    if (actor.frame == k_vomit_cycle_restart) actor.frame = 0;
    if (!heard_in_view(actor)) return;
    area7_layer_flag = 1;
    if (reached != nullptr && reached->retches) {
        play_sfx(snd_vomit, sfx_channel_7, 0);
        play_sfx(snd_acid2, sfx_channel_8, 0);
    }
    for (const SprayRow& row : k_sprays)
        if (actor.state >= row.first_stage && actor.state <= row.last_stage && *row.clock == 0) row.spray(actor);
}

void behave_acid_spitter(c_med& actor) {
    if (anim_clock_5 == 0) actor.frame = add_wrapped(actor.frame, 1) % k_spitter_frames;
    if (actor.i6 == 0) actor.f3 = actor.y + k_drop_below;
    actor.i6 = add_wrapped(actor.i6, 1);
    spitter_cycles(actor);
    spitter_moves_mouth(actor);
    if (heard_in_view(actor)) {
        if (actor.i1 == k_hisses_at) play_sfx(snd_acid2, sfx_channel_8, 0);
        if (anim_clock_2 == 0 && actor.timer == k_mouth_open) spitter_spits(actor);
    }
    spitter_finds_floor(actor);
    if (const int* limit = hit_limit_for_players(k_spitter_hit_limit); limit != nullptr && actor.damage > *limit)
        actor.state = k_spitter_dying;
    if (actor.state == k_spitter_dying) spitter_bursts(actor);
    if (actor.x < camera_x + k_spitter_left_behind) actor.remove = 1;
}

}  // namespace zv
