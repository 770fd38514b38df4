/*
 * Runs four area-5 enemies, one update per call: a runner emitter, a runner dropper, a rising
 * shooter and a pulsing blob. Each public behave_ function calls its private steps in a fixed
 * order, and those steps share state only through the actor's generic fields (frame, timer, state,
 * i1 onward, damage, alpha). Difficulty rows looked up through by_difficulty set periods, burst
 * sizes and hit limits; when the lookup gives null, that step is skipped. The emitter and the
 * dropper create runners as enemy shots of the gate kind. Dying enemies spawn explosions and
 * pieces, award points, and finally set remove.
 */
#include "behaviours/areas1to5/area5_sources.h"

#include <climits>

#include "actors/projectile.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// The shot kind that both the emitter and the dropper pass to spawn_enemy_shot to put a runner in
// the world.
constexpr int k_runner_gate = 38;
constexpr int k_smoke_shot = 401;
constexpr int k_debris_shot = 402;
constexpr int k_burst_piece_shot = 406;
constexpr int k_fan_shot = 436;

// ---- Runner emitter (kind 47) -------------------------------------------------------------------------

// A burst's limit: a base and whether the alternation flag (i14) adds to it, then flips.
struct BurstLimit {
    // The burst ends once i1, the count of timer wraps, exceeds the limit, so a limit n releases n
    // + 1 runners: base 2 alternating gives three runners with i14 at 0, then four on the next
    // burst with i14 at 1.
    int base;
    bool alternates;
};
// The emitter's frame counts up modulo this period and a burst starts when it reaches 1, so the
// first row gives one burst every 300 updates.
const DifficultyRow<int> k_emitter_period{300, 290, 290, 340, 360, 360};
const DifficultyRow<BurstLimit> k_emitter_burst{BurstLimit{1, false}, BurstLimit{1, true}, BurstLimit{1, true},
                                                BurstLimit{2, true},  BurstLimit{2, true}, BurstLimit{3, false}};

constexpr int k_burst_starts_at = 1;
constexpr int k_burst_wrap_after = 30;     // the burst clock wraps once it passes this
constexpr float k_burst_restart_span = -30.0f;  // ... to int(-30 r): -29 to 0
// Each pass of the burst timer from its restart value up past 30 crosses 2 once, so each pass
// releases at most one runner.
constexpr int k_runner_due_at = 2;
// The emitter's own box, tested against the view with its margin.
constexpr float k_emitter_dx = 11.0f;
constexpr float k_emitter_dy = 8.0f;
constexpr int k_emitter_w = 14;
constexpr int k_emitter_h = 32;
// The emitter on the descent to the boss holds its runners while the descent runs.
constexpr float k_plain_emitters_below_x = 6672.0f;
constexpr int k_descent_emitter_x = 6672;
constexpr int k_descent_progress = 12;

// Here frame is a period counter, not an animation frame; it freezes while i6 is nonzero.
void emitter_counts(c_med& actor) {
    if (actor.i6 != 0) return;
    if (const int* period = by_difficulty(k_emitter_period)) actor.frame = add_wrapped(actor.frame, 1) % *period;
}

void emitter_starts_burst(c_med& actor) {
    if (actor.frame != k_burst_starts_at) return;
    actor.i3 = 1;
    const BurstLimit* limit = by_difficulty(k_emitter_burst);
    if (limit == nullptr) return;
    // The limit is read before i14 flips, so an alternating row uses base + 0 and base + 1 on
    // alternate bursts.
    actor.i2 = limit->alternates ? limit->base + actor.i14 : limit->base;
    if (limit->alternates) actor.i14 = actor.i14 == 0 ? 1 : 0;
}

void emitter_runs_burst(c_med& actor) {
    if (actor.i3 == 1) {
        actor.timer = add_wrapped(actor.timer, 1);
        // Wrapping counts one more pass in i1 and restarts the timer at a random value, which
        // spaces out the runners in a burst.
        if (actor.timer > k_burst_wrap_after) {
            actor.i1 = add_wrapped(actor.i1, 1);
            const float restart = math_rnd(1.0f);
            actor.timer = trunc_to_int(k_burst_restart_span * restart);
        }
    }
    // Checked in the same update as the wrap, so the pass that pushes i1 past i2 resets at once
    // and never reaches the release at timer 2.
    if (actor.i1 > actor.i2) {
        actor.i3 = 0;
        actor.i1 = 0;
        actor.i2 = 0;
        actor.timer = 0;
    }
}

void emitter_releases(c_med& actor) {
    const bool near_view = rects_touch(actor_box(actor, k_emitter_dx, k_emitter_dy, k_emitter_w, k_emitter_h),
                                       view_with_margin());
    // i7 keeps whether the emitter box touches the view with its margin; a runner is released only
    // while it does not.
    actor.i7 = near_view ? 1 : 0;
    if (actor.timer != k_runner_due_at || actor.i7 != 0) return;
    const int y = trunc_to_int(actor.y);
    // The two spawns cannot both happen, since x below 6672 and a truncated x equal to 6672
    // exclude each other; an emitter with x from 6673 up never releases. The emitter's state is
    // passed on to the spawned runner.
    if (actor.x < k_plain_emitters_below_x)
        spawn_enemy_shot(k_runner_gate, trunc_to_int(actor.x), y, 0, 0.0f, 0, actor.state, 0.0f, 0, 0, 0);
    if (area_progress != k_descent_progress && trunc_to_int(actor.x) == k_descent_emitter_x)
        spawn_enemy_shot(k_runner_gate, k_descent_emitter_x, y, 0, 0.0f, 0, actor.state, 0.0f, 0, 0, 0);
}

// ---- Runner dropper (kind 48) -------------------------------------------------------------------------

const DifficultyRow<int> k_dropper_period{80, 80, 80, 70, 70, 60};
const DifficultyRow<int> k_dropper_hit_limit{18, 26, 24, 33, 31, 43};

constexpr int k_dropper_target_drawn_at = 1;
constexpr int k_dropper_drops_at = 2;
constexpr float k_dropper_dx = -20.0f;
constexpr float k_dropper_dy = -22.0f;
constexpr int k_dropper_w = 44;
constexpr int k_dropper_h = 36;

// The gate of the next runner by the side it will run to (the dropper's timer).
struct DropGate {
    int side;
    float dx;
    float dy;
};
constexpr DropGate k_drop_gates[] = {{-2, -15.0f, -16.0f}, {-3, -12.0f, -16.0f}};
constexpr int k_gate_drops = 1;  // the gate's dir: its runner falls, then runs to its side

constexpr int k_dropper_points = 25;
constexpr int k_dropper_smoke_until = 50;
constexpr float k_smoke_rise_low = 1.0f;
constexpr float k_smoke_rise_high = 3.0f;
constexpr float k_smoke_dx = 19.0f;
constexpr float k_smoke_dy_low = -20.0f;
constexpr float k_smoke_dy_high = 7.0f;
constexpr int k_smoke_strip = 2;

// The ring of the dying dropper: two pieces on each of these updates, at these angles (degrees).
struct RingStep {
    int at;
    float angles[2];
};
constexpr RingStep k_dropper_ring[] = {
    {60, {140.0f, -40.0f}}, {62, {115.0f, -65.0f}}, {64, {90.0f, -90.0f}}, {66, {65.0f, -115.0f}}, {68, {40.0f, -140.0f}},
};
constexpr float k_ring_radius = 15.0f;
constexpr int k_piece_variant = 2;
constexpr float k_piece_speed = 2.0f;
constexpr int k_piece_life = 10;

constexpr int k_dropper_debris_at = 73;
constexpr int k_dropper_debris_pairs = 6;
constexpr int k_dropper_gone_at = 80;
constexpr float k_dropper_gone_behind = 70.0f;

// state serves as the drop cycle counter here; i14 is redrawn from math_rnd(2) at step 1 of each
// cycle.
void dropper_counts(c_med& actor) {
    if (actor.i6 == 0) {
        if (const int* period = by_difficulty(k_dropper_period)) actor.state = add_wrapped(actor.state, 1) % *period;
    }
    if (actor.state == k_dropper_target_drawn_at) {
        const float target = math_rnd(2.0f);
        actor.i14 = trunc_to_int(target);
    }
    if (anim_clock_10 == 0) actor.frame = (actor.frame + 1) % 4;
}

void dropper_drops(const c_med& actor) {
    // Unlike the emitter, the dropper drops only while its box touches the view with margin, and
    // only while alive (i1 is 0).
    if (actor.state != k_dropper_drops_at || actor.i1 != 0) return;
    if (!rects_touch(actor_box(actor, k_dropper_dx, k_dropper_dy, k_dropper_w, k_dropper_h), view_with_margin()))
        return;
    // A timer of -2 or -3 picks the gate; any other value drops nothing. These are the same
    // numbers as the runner's fall-then-right and fall-then-left states.
    for (const DropGate& gate : k_drop_gates) {
        if (actor.timer != gate.side) continue;
        spawn_enemy_shot(k_runner_gate, trunc_to_int(actor.x + gate.dx), trunc_to_int(actor.y + gate.dy), 0, 0.0f, 0, 0,
                         0.0f, 0, k_gate_drops, gate.side);
    }
}

void dropper_smokes(const c_med& actor) {
    const float rise = math_rnd_range(k_smoke_rise_low, k_smoke_rise_high);
    const float dy = math_rnd_range(k_smoke_dy_low, k_smoke_dy_high);
    const float dx = math_rnd_range(-k_smoke_dx, k_smoke_dx);
    spawn_enemy_shot(k_smoke_shot, trunc_to_int(actor.x + dx), trunc_to_int(actor.y + dy), k_smoke_strip, rise, 0, 0,
                     0.0f, 0, 0, 0);
}

void ring_piece(const c_med& actor, float angle, int ia) {
    spawn_enemy_shot(k_burst_piece_shot, trunc_to_int(actor.x + k_ring_radius * sin_deg(angle)),
                     trunc_to_int(actor.y + k_ring_radius * cos_deg(angle)), 0, angle, 0, k_piece_variant,
                     k_piece_speed, ia, 0, k_piece_life);
}

// One pair of debris pieces, thrown right and left; every piece draws its own five values.
void dropper_debris_pair(const c_med& actor) {
    // x + offset + spread r, and the sideways speed 3 r + drift.
    struct Side {
        float offset;
        float spread;
        float drift;
    };
    // The right piece lands between x and x + 19 and moves sideways at 3 r; the left piece lands
    // between x - 19 and x and moves at 3 r - 3, for r from 0 to 1.
    constexpr Side k_sides[] = {{19.0f, -19.0f, 0.0f}, {-19.0f, 19.0f, -3.0f}};
    for (const Side& side : k_sides) {
        const float life = math_rnd(1.0f);
        const float sideways = math_rnd(1.0f);
        const float rise = math_rnd(1.0f);
        const float dy = math_rnd(1.0f);
        const float dx = math_rnd(1.0f);
        spawn_enemy_shot(k_debris_shot, trunc_to_int(actor.x + side.offset + side.spread * dx),
                         trunc_to_int(actor.y - 20.0f + 30.0f * dy), 0, 2.0f + 3.0f * rise, 0, 0,
                         3.0f * sideways + side.drift, 1, 1, trunc_to_int(6.0f + 6.0f * life));
    }
}

void dropper_dies(c_med& actor) {
    // Death is one way: once damage passes the limit, i1 stays 1, and i3 then counts the dying
    // updates that schedule everything below.
    if (const int* limit = by_difficulty(k_dropper_hit_limit); limit != nullptr && actor.damage > *limit) actor.i1 = 1;
    if (actor.i1 == 1) {
        actor.i3 = add_wrapped(actor.i3, 1);
        // Sound and points repeat on every update where anim_clock_7 is 0, for as long as the
        // dropper is dying.
        if (anim_clock_7 == 0) {
            play_sfx(snd_explo2, sfx_channel_1, 0);
            award_points(actor, k_dropper_points);
        }
        if (anim_clock_5 == 0 && actor.i3 < k_dropper_smoke_until) dropper_smokes(actor);
        // Each ring step throws two opposite pieces, their angles 180 degrees apart, at updates
        // 60, 62, 64, 66 and 68, each placed 15 px out along its angle.
        for (const RingStep& step : k_dropper_ring) {
            if (actor.i3 != step.at) continue;
            for (float angle : step.angles) ring_piece(actor, angle, 0);
        }
        if (actor.i3 == k_dropper_debris_at) {
            // i7 is borrowed as the loop counter, giving six pairs, twelve debris pieces in all,
            // at update 73.
            for (actor.i7 = 0; actor.i7 < k_dropper_debris_pairs; ++actor.i7) dropper_debris_pair(actor);
        }
    }
    // Removal comes seven updates after the debris, or earlier once the dropper is more than 70 px
    // left of the camera, dying or not.
    if (actor.i3 == k_dropper_gone_at || actor.x < camera_x - k_dropper_gone_behind) actor.remove = 1;
}

// ---- Rising shooter (kind 43) -------------------------------------------------------------------------

constexpr int k_shooter_rising = 0;
constexpr int k_shooter_standing = 1;
constexpr int k_shooter_dying = 2;

const DifficultyRow<int> k_shooter_hit_limit{14, 22, 19, 26, 25, 35};
// Only on "hard" does the standing shooter fire its fans.
const DifficultyRow<bool> k_shooter_fires{false, false, false, false, true, true};

// The stalk's five segment phases, in the order the stalk repeats them, and where each starts.
constexpr int c_med::*k_stalk_phases[] = {&c_med::i7, &c_med::i22, &c_med::i23, &c_med::i24, &c_med::i8};
constexpr int k_stalk_phase_count = 5;

constexpr float k_shooter_rise = 5.0f;
constexpr int k_shooter_opens_after = 14;
constexpr int k_shooter_open_frame = 2;
constexpr int k_shooter_fire_period = 100;
constexpr int k_shooter_fires_at = 20;

// The fan: four shots, each from its point along its heading (degrees, 0 straight down).
struct FanShot {
    float dx;
    float dy;
    int heading;
};
constexpr FanShot k_shooter_fan[] = {{23.0f, 23.0f, 20}, {23.0f, 23.0f, -20}, {32.0f, 24.0f, 50}, {15.0f, 24.0f, -50}};

constexpr float k_column_dx = 24.0f;
constexpr float k_column_top = 24.0f;
constexpr int k_column_step = 30;
constexpr int k_column_strip = 2;
constexpr int k_shooter_points = 300;
constexpr int k_shooter_pieces_from = 2;
constexpr int k_shooter_pieces_to = 6;
// The pieces of the fall, flung right and left from the stalk.
struct FallPiece {
    float dx;
    float angle;
};
constexpr FallPiece k_shooter_pieces[] = {{30.0f, 90.0f}, {18.0f, -90.0f}};
constexpr int k_shooter_gone_at = 10;

void shooter_animates(c_med& actor) {
    actor.timer = add_wrapped(actor.timer, 1);
    if (actor.timer > 1 && anim_clock_5 == 0) {
        for (int c_med::*phase : k_stalk_phases) actor.*phase = (actor.*phase + 1) % k_stalk_phase_count;
    }
    if (actor.timer == 1) {
        // On the first update the segments take phases 0 to 4, one apart, and then each advances
        // modulo 5 whenever anim_clock_5 is 0, so the stagger holds.
        for (int n = 0; n < k_stalk_phase_count; ++n) actor.*k_stalk_phases[n] = n;
        play_sfx(snd_head, sfx_channel_6, 0);
    }
    // After update 14 the head opens one frame per animation tick, stopping at frame 2.
    if (anim_clock_5 == 0 && actor.frame < k_shooter_open_frame && actor.timer > k_shooter_opens_after) actor.frame += 1;
}

void shooter_moves(c_med& actor) {
    if (actor.state == k_shooter_rising) actor.y -= k_shooter_rise;
    // i14 cycles modulo 100 while standing; the fan goes off at 20, so once per 100 updates, and
    // only on the last two difficulty rows.
    if (actor.state == k_shooter_standing) actor.i14 = add_wrapped(actor.i14, 1) % k_shooter_fire_period;
    // Damage is checked only while rising or standing, so a dying shooter never restarts its fall.
    if (actor.state < k_shooter_dying) {
        const int* limit = by_difficulty(k_shooter_hit_limit);
        if (limit != nullptr && actor.damage > *limit) actor.state = k_shooter_dying;
    }
}

void shooter_fires(const c_med& actor) {
    const bool* fires = by_difficulty(k_shooter_fires);
    if (fires == nullptr || !*fires) return;
    if (actor.i14 != k_shooter_fires_at || actor.state != k_shooter_standing) return;
    for (const FanShot& shot : k_shooter_fan)
        spawn_enemy_shot(k_fan_shot, trunc_to_int(actor.x + shot.dx), trunc_to_int(actor.y + shot.dy), 0, 0.0f, 0, 0,
                         0.0f, 0, 0, shot.heading);
}

void shooter_falls(c_med& actor) {
    if (actor.state != k_shooter_dying) return;
    actor.i3 = add_wrapped(actor.i3, 1);
    if (actor.i3 == 1) {
        play_sfx(snd_worp, sfx_channel_6, 0);
        play_sfx(snd_explo2, sfx_channel_1, 0);
        // A column of explosions from the head down to the stalk's foot.
        const int x = trunc_to_int(actor.x + k_column_dx);
        // f3 is taken as the stalk's foot. Example: y 100 and f3 190 give a foot of 214 and
        // explosions at 124, 154, 184 and 214.
        const float foot = actor.f3 + k_column_top;
        for (actor.i18 = trunc_to_int(actor.y + k_column_top); static_cast<float>(actor.i18) <= foot;) {
            spawn_explosion(x, actor.i18, k_column_strip);
            if (actor.i18 > INT_MAX - k_column_step) break;  // a foot past the int range ends the column there
            actor.i18 += k_column_step;
        }
        award_points(actor, k_shooter_points);
    }
    // Updates 2 to 6 throw one pair per update, stepping down the stalk at dy 24, 54, 84, 114 and
    // 144.
    if (actor.i3 >= k_shooter_pieces_from && actor.i3 <= k_shooter_pieces_to) {
        const float dy = k_column_top + static_cast<float>(k_column_step * (actor.i3 - k_shooter_pieces_from));
        for (const FallPiece& piece : k_shooter_pieces)
            spawn_enemy_shot(k_burst_piece_shot, trunc_to_int(actor.x + piece.dx), trunc_to_int(actor.y + dy), 0,
                             piece.angle, 0, k_piece_variant, k_piece_speed, 1, 0, k_piece_life);
    }
    if (actor.i3 == k_shooter_gone_at) actor.remove = 1;
}

// ---- Pulsing blob (kind 49) ---------------------------------------------------------------------------

constexpr int k_blob_alive = 0;
constexpr int k_blob_dying = 1;
const DifficultyRow<int> k_blob_hit_limit{16, 23, 19, 28, 27, 40};

constexpr int k_blob_pulse_frames = 6;
constexpr int k_blob_swells_through = 3;  // frames 0 to 3 swell the glow, 4 and 5 fade it
constexpr float k_blob_glow_step = 0.1f;
constexpr float k_blob_glow_full = 1.0f;
constexpr float k_blob_glow_least = 0.3f;

constexpr float k_blob_spread_x = 4.0f;
constexpr float k_blob_spread_y = 22.0f;
constexpr int k_blob_strip = 2;
constexpr int k_blob_points = 15;
constexpr int k_blob_gone_at = 40;

void blob_pulses(c_med& actor) {
    if (anim_clock_5 == 0) actor.frame = (actor.frame + 1) % k_blob_pulse_frames;
    // Alpha rises 0.1 per update on frames 0 to 3 up to 1.0 and falls 0.1 per update on frames 4
    // and 5 down to 0.3.
    if (actor.frame <= k_blob_swells_through) actor.alpha += k_blob_glow_step;
    if (actor.alpha >= k_blob_glow_full) actor.alpha = k_blob_glow_full;
    if (actor.frame > k_blob_swells_through) actor.alpha -= k_blob_glow_step;
    if (actor.alpha <= k_blob_glow_least) actor.alpha = k_blob_glow_least;
}

void blob_dies(c_med& actor) {
    if (actor.state == k_blob_alive) {
        const int* limit = by_difficulty(k_blob_hit_limit);
        if (limit != nullptr && actor.damage > *limit) actor.state = k_blob_dying;
    }
    // While dying, the timer counts to 40 for removal, and each tick of anim_clock_7 adds an
    // explosion within 4 px sideways and 22 px up or down, plus points.
    if (actor.state == k_blob_dying) {
        actor.timer = add_wrapped(actor.timer, 1);
        if (anim_clock_7 == 0) {
            play_sfx(snd_explo2, sfx_channel_1, 0);
            const float dy = math_rnd_range(-k_blob_spread_y, k_blob_spread_y);
            const float dx = math_rnd_range(-k_blob_spread_x, k_blob_spread_x);
            spawn_explosion(trunc_to_int(actor.x + dx), trunc_to_int(actor.y + dy), k_blob_strip);
            award_points(actor, k_blob_points);
        }
    }
    if (actor.timer == k_blob_gone_at) actor.remove = 1;
}

}  // namespace

void behave_runner_emitter(c_med& actor) {
    // Counting runs first so the burst start sees frame 1 in the same update; the release then
    // reads the timer after this update's step.
    emitter_counts(actor);
    emitter_starts_burst(actor);
    emitter_runs_burst(actor);
    emitter_releases(actor);
}

void behave_runner_dropper(c_med& actor) {
    // Counting comes before the drop, so the drop test at state 2 sees this update's value.
    dropper_counts(actor);
    dropper_drops(actor);
    dropper_dies(actor);
}

void behave_rising_shooter(c_med& actor) {
    shooter_animates(actor);
    shooter_moves(actor);
    shooter_fires(actor);
    shooter_falls(actor);
}

void behave_pulsing_blob(c_med& actor) {
    blob_pulses(actor);
    blob_dies(actor);
}

}  // namespace zv
