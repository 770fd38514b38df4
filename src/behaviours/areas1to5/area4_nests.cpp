/*
 * Drives four of area 4's shaft actors, one update per call: the hopper nest, the hopper it
 * throws, the walker, and the ceiling dropper that drops walkers. Each public behave_ function
 * runs a fixed chain of small steps on one c_med. The steps pass state to one another only through
 * that actor's generic fields (timer, state, frame, i1 and so on), whose meaning differs by kind.
 * The order of each chain matters: for example, the nest's counter reaches 0 in nest_counts before
 * nest_throws checks for 0 in the same update. Difficulty-dependent numbers come from
 * DifficultyRow tables through by_difficulty, and a step whose lookup returns null is skipped.
 */
#include "behaviours/areas1to5/area4_nests.h"

#include <span>

#include "actors/projectile.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// A horizontal move for a state (or a facing): the states that are not listed do not move.
struct StepRow {
    // state is matched against the actor's state or facing; dx is a direction sign, or a fixed
    // drift, that step_for scales by the speed.
    int state;
    float dx;
};

float step_for(std::span<const StepRow> rows, int state, float speed) {
    for (const StepRow& row : rows)
        if (row.state == state) return row.dx * speed;
    return 0.0f;
}

// ---- Hopper nest (kind 31) ----------------------------------------------------------------------------

constexpr int k_nest_dying = 2;
// These poses are kept in i1, separate from the nest's state: k_nest_recoil and k_nest_dying are
// both 2, but one is compared with i1 and the other with state.
constexpr int k_nest_idle = 0;
constexpr int k_nest_throwing = 1;
constexpr int k_nest_recoil = 2;
// nest_dies sets both of these on every update while the damage stays above the limit. During the
// break-up the counter is therefore held at 10 and never reaches the throw at 0 or the recoil at
// 30.
constexpr int k_nest_dead_pose = 10;
constexpr int k_nest_dead_timer = 10;
constexpr int k_nest_throw_frame = 2;
constexpr int k_nest_recoil_end = 6;
constexpr int k_nest_recoil_at = 30;
constexpr int k_nest_restart_at = 130;     // the counter jumps from here to a random later value
// Example with NestClock{210, 146}: the counter runs 0 to 130, jumps to a drawn value from about
// 131 to 146, then runs on to 209 and wraps to 0. Throws therefore come roughly 194 to 209 updates
// apart.
constexpr int k_nest_restart_low = 131;
constexpr int k_nest_pieces_until = 19;    // one piece per blast before this count, six at it
constexpr int k_nest_final_pieces = 6;
constexpr int k_nest_gone_after = 25;
constexpr int k_nest_points = 200;

// The counter's period and the upper end of its random restart.
struct NestClock {
    int period;
    int restart_high;
};
const DifficultyRow<NestClock> k_nest_clock{NestClock{210, 146}, NestClock{210, 146}, NestClock{195, 151},
                                            NestClock{195, 151}, NestClock{175, 156}, NestClock{175, 156}};
// This limit is looked up through hit_limit_for_players, not by_difficulty; nest_dies acts only
// when the damage is strictly above the value found.
const DifficultyRow<int> k_nest_hit_limit{8, 13, 10, 15, 14, 19};

// A nest throws while it lies in this band around the view's top edge.
constexpr float k_nest_band_above = 15.0f;
// The nest throws only while camera_y - 15 < y < camera_y + 260.
constexpr float k_nest_band_below = 260.0f;
constexpr int k_hopper_shot = 26;
constexpr float k_throw_dx = -1.0f;
constexpr float k_throw_dy = -2.0f;
constexpr float k_throw_lift = 4.0f;
constexpr int k_throw_dir = 2;
// The direction handed to the hopper (its ib) by the nest's facing.
constexpr int k_throw_direction[] = {0, 1};

constexpr int k_piece_shot = 402;
constexpr float k_piece_spread = 10.0f;
constexpr float k_piece_fa = -0.2f;
constexpr float k_piece_drift = 2.0f;
constexpr int k_piece_ia = 1;
constexpr int k_piece_dir = 2;
constexpr float k_piece_frame_low = 6.0f;
constexpr float k_piece_frame_high = 12.0f;

// Scatters one wreckage piece (shot 402) within ±10 of the nest. It gets a sideways drift from -2
// to 2 and a look from 6 to 12, truncated; each call makes four random draws.
void nest_piece(const c_med& actor) {
    const float frame = math_rnd_range(k_piece_frame_low, k_piece_frame_high);
    const float drift = math_rnd_range(-k_piece_drift, k_piece_drift);
    const float dy = math_rnd_range(-k_piece_spread, k_piece_spread);
    const float dx = math_rnd_range(-k_piece_spread, k_piece_spread);
    spawn_enemy_shot(k_piece_shot, trunc_to_int(actor.x + dx), trunc_to_int(actor.y + dy), 0, k_piece_fa, 0, 0, drift,
                     k_piece_ia, k_piece_dir, trunc_to_int(frame));
}

// Idle nests flip between frames 0 and 1 on each anim_clock_10 tick. In recoil, the frame left at
// 2 by the throw climbs through 3, 4 and 5 on anim_clock_7 ticks. Reaching 6 snaps it to 0 and
// back to idle in the same update.
void nest_animates(c_med& actor) {
    if (anim_clock_10 == 0 && actor.i1 == k_nest_idle) actor.frame = (actor.frame + 1) % 2;
    if (actor.i1 != k_nest_recoil) return;
    if (anim_clock_7 == 0) actor.frame += 1;
    if (actor.frame == k_nest_recoil_end) {
        actor.frame = 0;
        actor.i1 = k_nest_idle;
    }
}

void nest_counts(c_med& actor) {
    const NestClock* clock = by_difficulty(k_nest_clock);
    if (clock == nullptr) return;
    // The counter wraps at the difficulty's period; 0 starts a throw and 30 starts the recoil.
    actor.timer = add_wrapped(actor.timer, 1) % clock->period;
    if (actor.timer == k_nest_restart_at) {
        const float restart = math_rnd_range(static_cast<float>(k_nest_restart_low),
                                             static_cast<float>(clock->restart_high));
        actor.timer = trunc_to_int(restart);
    }
    // The throw pose is set here so that nest_throws, which runs next, sees timer 0 in the same
    // update.
    if (actor.timer == 0) {
        actor.i1 = k_nest_throwing;
        actor.frame = k_nest_throw_frame;
    }
    if (actor.timer == k_nest_recoil_at) actor.i1 = k_nest_recoil;
}

// Fires a hopper (shot 26) only on the update the counter hits 0, only while i6 is 0, only inside
// the band around the view's top, and only for facing 0 or 1. The facing check also guards the
// index into k_throw_direction.
void nest_throws(const c_med& actor) {
    if (actor.i6 != 0 || actor.timer != 0) return;
    if (actor.y <= camera_y - k_nest_band_above || actor.y >= camera_y + k_nest_band_below) return;
    if (actor.state < 0 || actor.state > 1) return;
    spawn_enemy_shot(k_hopper_shot, trunc_to_int(actor.x + k_throw_dx), trunc_to_int(actor.y + k_throw_dy), 0, 0.0f,
                     0, 0, k_throw_lift, 0, k_throw_dir, k_throw_direction[actor.state]);
}

// The damage has to pass the limit strictly. The dying state then lets nest_breaks_up run and
// makes nest_throws refuse.
void nest_dies(c_med& actor) {
    const int* limit = hit_limit_for_players(k_nest_hit_limit);
    if (limit == nullptr || actor.damage <= *limit) return;
    actor.timer = k_nest_dead_timer;
    actor.i1 = k_nest_dead_pose;
    actor.state = k_nest_dying;
}

// i4 counts the updates since death. Each anim_clock_7 tick before count 19 sounds a blast and
// throws one piece; count 19 throws six at once and awards 200 points; the nest is removed on
// count 26.
void nest_breaks_up(c_med& actor) {
    if (actor.state != k_nest_dying) return;
    actor.i4 = add_wrapped(actor.i4, 1);
    if (anim_clock_7 == 0 && actor.i4 < k_nest_pieces_until) {
        play_sfx(snd_explo2, sfx_channel_1, 0);
        nest_piece(actor);
    }
    if (actor.i4 == k_nest_pieces_until) {
        play_sfx(snd_explo2, sfx_channel_1, 0);
        // i14 serves as the loop counter and is left at 6 afterwards.
        for (actor.i14 = 0; actor.i14 < k_nest_final_pieces; ++actor.i14) nest_piece(actor);
        award_points(actor, k_nest_points);
    }
    if (actor.i4 > k_nest_gone_after) actor.remove = 1;
}

// ---- Hopper (kind 32) ---------------------------------------------------------------------------------

constexpr int k_hopper_air = 0;
constexpr int k_hopper_running = 1;
constexpr int k_hopper_killed = 3;
constexpr int k_hopper_expired = 4;
constexpr int k_hopper_below = 5;

// f3 is the upward speed and y grows downward, so y -= f3 rises while f3 is positive. Gravity
// subtracts 0.17 only while f3 is above -3, so the fall speed settles just past 3: from the
// walk-off speed of -0.7 it stops at -3.08 after 14 steps.
constexpr float k_hopper_gravity = 0.17f;
constexpr float k_hopper_fall_limit = -3.0f;
constexpr float k_hopper_drift = 0.5f;
constexpr float k_hopper_falling_pose_below = 1.0f;
constexpr int k_hopper_falling_frame = 1;
constexpr float k_hopper_walk_off_speed = -0.7f;
constexpr float k_hopper_left_side = 30.0f;
constexpr float k_hopper_right_side = 290.0f;
constexpr int k_hopper_run_first = 2;  // the run shows frames 2 to 4
constexpr int k_hopper_run_last = 4;
constexpr int k_hopper_run_past = 5;
// hopper_ages counts this in i6; at 1000 updates a hopper that is still around blows up for no
// points.
constexpr int k_hopper_lifetime = 1000;
constexpr float k_hopper_gone_below = 270.0f;
constexpr int k_hopper_points = 40;
const DifficultyRow<float> k_hopper_speed{1.4f, 1.4f, 1.5f, 1.5f, 1.6f, 1.6f};

// The hopper's `timer` is its direction: 0 left, 1 right.
constexpr StepRow k_hopper_heading[] = {{0, -1.0f}, {1, 1.0f}};

// The move uses the current f3 before gravity changes it. Sideways it drifts 0.5 a step in the
// direction held in timer, and any upward speed below 1 shows the falling frame.
void hopper_flies(c_med& actor) {
    if (actor.state != k_hopper_air) return;
    actor.y -= actor.f3;
    if (actor.f3 > k_hopper_fall_limit) actor.f3 -= k_hopper_gravity;
    actor.x += step_for(k_hopper_heading, actor.timer, k_hopper_drift);
    if (actor.f3 < k_hopper_falling_pose_below) actor.frame = k_hopper_falling_frame;
}

// A running hopper whose i14 is 0 starts to fall with a small downward speed.
void hopper_walks_off(c_med& actor) {
    if (actor.state != k_hopper_running || actor.i14 != 0) return;
    actor.state = k_hopper_air;
    actor.f3 = k_hopper_walk_off_speed;
}

// This runs in every state, airborne included, so a hopper near a side also turns mid-flight.
void hopper_turns(c_med& actor) {
    if (actor.x > k_hopper_right_side) actor.timer = 0;
    if (actor.x < k_hopper_left_side) actor.timer = 1;
}

// Leftward (timer 0) the run frames go 2, 3, 4, 2; rightward (timer 1) they go 4, 3, 2, 4, one
// step per anim_clock_4 tick.
void hopper_runs(c_med& actor) {
    if (actor.state != k_hopper_running) return;
    if (anim_clock_4 == 0) {
        if (actor.timer == 0) {
            actor.frame += 1;
            if (actor.frame == k_hopper_run_past) actor.frame = k_hopper_run_first;
        } else if (actor.timer == 1) {
            actor.frame -= 1;
            if (actor.frame < k_hopper_run_first) actor.frame = k_hopper_run_last;
        }
    }
    if (const float* speed = by_difficulty(k_hopper_speed)) actor.x += step_for(k_hopper_heading, actor.timer, *speed);
}

// The blow-up repeats on each update the state is expired, but behave_hopper flags the hopper for
// removal at the end of that same update.
void hopper_ages(c_med& actor) {
    actor.i6 = add_wrapped(actor.i6, 1);
    if (actor.i6 == k_hopper_lifetime) actor.state = k_hopper_expired;
    if (actor.state == k_hopper_expired) blow_up(actor, {&snd_explo5, &sfx_channel_6, 1, 0, false});
}

// ---- Walker (kind 33) ---------------------------------------------------------------------------------

constexpr int k_walker_waits_left = 0;
// Waiting states (0 facing left, -1 facing right) hold still until woken. Each hop state is its
// walking state plus k_walker_hop_offset, so 1 becomes 3 and 2 becomes 4; 7 and 8 are the knocked
// states.
constexpr int k_walker_waits_right = -1;
constexpr int k_walker_left = 1;
constexpr int k_walker_right = 2;
constexpr int k_walker_hop_left = 3;
constexpr int k_walker_hop_right = 4;
constexpr int k_walker_knocked_right = 7;
constexpr int k_walker_knocked_left = 8;

const DifficultyRow<float> k_walker_speed{1.4f, 1.4f, 1.5f, 1.5f, 1.6f, 1.6f};
// Walking moves by the difficulty's speed, hopping by 0.3 and a knock by 1.0 a step.
constexpr StepRow k_walker_walk[] = {{k_walker_left, -1.0f}, {k_walker_right, 1.0f}};
constexpr StepRow k_walker_drift[] = {{k_walker_hop_left, -0.3f},
                                      {k_walker_hop_right, 0.3f},
                                      {k_walker_knocked_right, 1.0f},
                                      {k_walker_knocked_left, -1.0f}};

// A walker wakes once its y is below camera_y - 40, that is, once it is no more than 40 above the
// view's top.
constexpr float k_walker_wake_above = 40.0f;
constexpr int k_walker_hop_at = 80;
constexpr float k_walker_hop_lift = 3.0f;
constexpr int k_walker_walk_frames = 6;
constexpr int k_walker_hop_first = 6;
constexpr int k_walker_hop_end = 8;  // the hop shows frames 6 and 7
// f1 is the upward speed, as f3 is for the hopper. From the hop lift of 3 it drops by 0.2 a step,
// so a hop peaks after about 15 updates.
constexpr float k_walker_gravity = 0.2f;
constexpr float k_walker_fall_limit = -3.0f;
constexpr float k_walker_left_side = 35.0f;
constexpr float k_walker_right_side = 285.0f;
constexpr int k_walker_hop_offset = 2;  // a walking state plus this is its hop
constexpr float k_walker_gone_below = 340.0f;
// A knocked walker counts timer up in walker_moves, blows up with 100 points on the update it
// reaches 20, and is removed once it passes 20. One that falls 340 below the view's top gets timer
// 21 directly and is removed without exploding.
constexpr int k_walker_explodes_at = 20;
constexpr int k_walker_gone_timer = 21;
constexpr int k_walker_points = 100;

bool walker_walking(const c_med& actor) { return actor.state == k_walker_left || actor.state == k_walker_right; }
bool walker_hopping(const c_med& actor) {
    return actor.state == k_walker_hop_left || actor.state == k_walker_hop_right;
}
bool walker_knocked(const c_med& actor) {
    return actor.state == k_walker_knocked_right || actor.state == k_walker_knocked_left;
}

// Only called for walking states: adding the offset keeps the direction (1 to 3, 2 to 4) and gives
// an upward speed of 3.
void walker_hops(c_med& actor) {
    actor.f1 = k_walker_hop_lift;
    actor.state += k_walker_hop_offset;
    actor.frame = k_walker_hop_first;
}

// This runs first, so it moves by the state left from the previous update. Walking states move at
// the difficulty speed, hops by 0.3 and knocks by 1.0; the walk rows and drift rows never share a
// state.
void walker_moves(c_med& actor) {
    if (walker_knocked(actor)) actor.timer = add_wrapped(actor.timer, 1);
    if (const float* speed = by_difficulty(k_walker_speed)) actor.x += step_for(k_walker_walk, actor.state, *speed);
    actor.x += step_for(k_walker_drift, actor.state, 1.0f);
}

// Only the two waiting states change; a walker that is already moving is left as it is.
void walker_wakes(c_med& actor) {
    if (actor.i6 != 0 || actor.y <= camera_y - k_walker_wake_above) return;
    if (actor.state == k_walker_waits_left) {
        actor.state = k_walker_left;
    } else if (actor.state == k_walker_waits_right) {
        actor.state = k_walker_right;
    }
}

// Runs for waiting and walking states (below 3) while i6 is 0. i1 counts those updates, and at 80
// a walking walker hops and the count restarts.
void walker_walks(c_med& actor) {
    if (actor.state >= k_walker_hop_left || actor.i6 != 0) return;
    actor.i1 = add_wrapped(actor.i1, 1);
    if (anim_clock_5 == 0) actor.frame = (actor.frame + 1) % k_walker_walk_frames;
    if (actor.i1 == k_walker_hop_at && walker_walking(actor)) {
        walker_hops(actor);
        actor.i1 = 0;
    }
}

// The hop frames alternate 6, 7 on each anim_clock_2 tick.
void walker_hops_along(c_med& actor) {
    if (!walker_hopping(actor)) return;
    actor.i1 = add_wrapped(actor.i1, 1);
    if (players_in_play == 2) actor.i7 = actor.i13 < actor.i12 ? 1 : 0;
    if (anim_clock_2 == 0) {
        actor.frame += 1;
        if (actor.frame == k_walker_hop_end) actor.frame = k_walker_hop_first;
    }
}

// Unlike the hopper, gravity is applied before the move, so the first hop step rises 2.8, not 3.
void walker_flies(c_med& actor) {
    if (!walker_hopping(actor) && !walker_knocked(actor)) return;
    if (actor.f1 > k_walker_fall_limit) actor.f1 -= k_walker_gravity;
    actor.y -= actor.f1;
}

// At the shaft's sides a walker turns round, walking or hopping.
void walker_turns(c_med& actor) {
    if (actor.x > k_walker_right_side) {
        if (actor.state == k_walker_right) actor.state = k_walker_left;
        if (actor.state == k_walker_hop_right) actor.state = k_walker_hop_left;
    }
    if (actor.x < k_walker_left_side) {
        if (actor.state == k_walker_left) actor.state = k_walker_right;
        if (actor.state == k_walker_hop_left) actor.state = k_walker_hop_right;
    }
}

// An i14 of 0 turns a walking walker into a hop, just like the timed hop.
void walker_walks_off(c_med& actor) {
    if (actor.i14 == 0 && walker_walking(actor)) walker_hops(actor);
}

void walker_ends(c_med& actor) {
    if (actor.y > camera_y + k_walker_gone_below && actor.i6 == 0) actor.timer = k_walker_gone_timer;
    if (actor.timer == k_walker_explodes_at) blow_up(actor, {&snd_explo_b, &sfx_channel_10, 1, k_walker_points, true});
    if (actor.timer > k_walker_explodes_at) actor.remove = 1;
}

// ---- Walker dropper (kind 38) -------------------------------------------------------------------------

// The cycle and the size of each burst less one; an alternating burst adds the alternation bit.
struct DropperBursts {
    int period;
    int size;
    bool alternates;
};
const DifficultyRow<DropperBursts> k_dropper_bursts{
    DropperBursts{270, 1, false}, DropperBursts{230, 1, true},  DropperBursts{260, 1, true},
    DropperBursts{240, 2, false}, DropperBursts{270, 2, false}, DropperBursts{250, 2, true},
};
constexpr int k_dropper_burst_frame = 1;
constexpr int k_dropper_next_after = 30;
constexpr float k_dropper_next_draw = -30.0f;
constexpr int k_dropper_drop_at = 2;
constexpr float k_dropper_band_top = 240.0f;    // above the view's top edge
constexpr float k_dropper_band_bottom = 40.0f;
constexpr int k_walker_shot = 28;

// frame doubles as the burst cycle counter. A burst starts each time the counter passes 1, once
// per period, and none starts while i6 is not 0.
void dropper_cycles(c_med& actor) {
    if (actor.i6 != 0) return;
    const DropperBursts* bursts = by_difficulty(k_dropper_bursts);
    if (bursts == nullptr) return;
    actor.frame = add_wrapped(actor.frame, 1) % bursts->period;
    if (actor.frame != k_dropper_burst_frame) return;
    actor.i3 = 1;
    // Example: DropperBursts{230, 1, true} gives i2 values of 1 and 2 on alternate bursts, using
    // i14 before it flips.
    actor.i2 = bursts->size + (bursts->alternates ? actor.i14 : 0);
    actor.i14 = (actor.i14 + 1) % 2;
}

// While a burst is on (i3 is 1), timer counts; past 30 it restarts from a math_rnd(-30) draw and
// i1 counts one more restart. Once i1 exceeds i2 everything is zeroed, and with i3 at 0 the timer
// stays at 0 and cannot reach the drop value 2. Example with i2 of 1: drops come at the first pass
// of 2 and after the first restart, none after the second, so a burst drops up to i2 + 1 walkers.
void dropper_bursts(c_med& actor) {
    if (actor.i3 == 1) {
        actor.timer = add_wrapped(actor.timer, 1);
        if (actor.timer > k_dropper_next_after) {
            const float next = math_rnd(k_dropper_next_draw);
            actor.timer = trunc_to_int(next);
            actor.i1 = add_wrapped(actor.i1, 1);
        }
    }
    if (actor.i1 > actor.i2) {
        actor.i3 = 0;
        actor.i1 = 0;
        actor.i2 = 0;
        actor.timer = 0;
    }
}

// The shot carries the walking direction in its state and in its variant: the carrier makes the
// walker from the variant.
void dropper_drops(const c_med& actor) {
    // Drops only while camera_y - 240 < y < camera_y - 40, wholly above the view.
    if (actor.timer != k_dropper_drop_at) return;
    if (actor.y <= camera_y - k_dropper_band_top || actor.y >= camera_y - k_dropper_band_bottom) return;
    spawn_enemy_shot(k_walker_shot, trunc_to_int(actor.x), trunc_to_int(actor.y), actor.state, 0.0f, 0, actor.state,
                     0.0f, 0, 0, 0);
}

}  // namespace

// Animation runs before counting, so the throw frame set at timer 0 is not advanced in the same
// update. The death check comes after the throw, so a nest killed on a throw update still throws
// that once.
void behave_hopper_nest(c_med& actor) {
    nest_animates(actor);
    nest_counts(actor);
    nest_throws(actor);
    nest_dies(actor);
    nest_breaks_up(actor);
}

// i7 counts every update. A hopper in the killed state (3) blows up for 40 points; killed, expired
// and fallen-below hoppers are all flagged for removal at the end of the update.
void behave_hopper(c_med& actor) {
    actor.i7 = add_wrapped(actor.i7, 1);
    hopper_flies(actor);
    hopper_walks_off(actor);
    hopper_turns(actor);
    hopper_runs(actor);
    actor.shot_through = true;
    if (actor.state == k_hopper_killed)
        blow_up(actor, {&snd_explo5, &sfx_channel_6, 1, k_hopper_points, true});
    hopper_ages(actor);
    // More than 270 below the view's top the hopper is dropped without exploding.
    if (actor.y > camera_y + k_hopper_gone_below) actor.state = k_hopper_below;
    if (actor.state == k_hopper_killed || actor.state == k_hopper_expired || actor.state == k_hopper_below)
        actor.remove = 1;
}

// walker_moves runs before walker_wakes, so a walker that wakes this update first moves on the
// next one.
void behave_walker(c_med& actor) {
    walker_moves(actor);
    walker_wakes(actor);
    walker_walks(actor);
    walker_hops_along(actor);
    walker_flies(actor);
    walker_turns(actor);
    walker_walks_off(actor);
    actor.shot_through = true;
    walker_ends(actor);
}

// The cycle starts a burst, the burst advances the timer, and the drop fires on timer value 2, all
// within one update.
void behave_ceiling_dropper(c_med& actor) {
    dropper_cycles(actor);
    dropper_bursts(actor);
    dropper_drops(actor);
}

}  // namespace zv
