#include "behaviours/areas6to7/area7_emitters.h"

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Burst emitters (kinds 73 and 85) -----------------------------------------------------------------

// How a burst picks its extra shots (a burst fires extra + 1): a fixed number, the alternation
// 1, 2, 1, 2 ... kept in i14, or the whole part of a draw in [low, high).
constexpr int k_fixed = 0;
constexpr int k_alternating = 1;
constexpr int k_random = 2;
struct BurstRule {
    int period;
    int size;
    int low;   // the fixed count, or the draw's lower end
    int high;  // the draw's upper end
};

const DifficultyRow<BurstRule> k_emitter_a_bursts{{
    {260, k_fixed, 1, 0},
    {250, k_alternating, 0, 0},
    {280, k_alternating, 0, 0},
    {230, k_alternating, 0, 0},
    {315, k_fixed, 2, 0},
    {265, k_fixed, 2, 0},
}};
const DifficultyRow<BurstRule> k_emitter_b_bursts{{
    {215, k_fixed, 1, 0},
    {240, k_random, 1, 3},
    {220, k_random, 1, 3},
    {220, k_fixed, 2, 0},
    {270, k_fixed, 2, 0},
    {270, k_random, 2, 4},
}};

constexpr int k_arming_count = 1;     // the cycle arms a burst as its counter becomes 1
constexpr int k_shot_gap_clock = 25;  // past this the burst clock restarts for the next shot
constexpr float k_gap_jitter = -20.0f;
constexpr int k_fire_on_clock = 2;
constexpr int k_mutant_carrier = 64;
constexpr int k_mutant_runs_right = 1;

// The emitter at x 4964 waits for the view to reach x 3770.
constexpr float k_late_emitter_x = 4964.0f;
constexpr float k_late_emitter_camera = 3770.0f;

// Below this height a kind-73 emitter waits for the area's checkpoint step.
constexpr float k_lower_emitters_y = 1350.0f;
constexpr int k_lower_emitters_progress = 4;

// Kind 85 fires while it lies strictly between the view's left edge - 133 and + 590.
constexpr float k_b_window_left = -133.0f;
constexpr float k_b_window_right = 590.0f;

int extra_shots(c_med& actor, const BurstRule& rule) {
    switch (rule.size) {
        case k_fixed:
            return rule.low;
        case k_alternating: {
            const int extra = actor.i14 + 1;
            actor.i14 = 1 - actor.i14;
            return extra;
        }
        default: {
            const float count = math_rnd_range(static_cast<float>(rule.low), static_cast<float>(rule.high));
            return trunc_to_int(count);
        }
    }
}

void run_cycle(c_med& actor, const DifficultyRow<BurstRule>& bursts) {
    if (actor.i6 != 0) return;
    const BurstRule* rule = by_difficulty_and_players(bursts);
    if (rule == nullptr) return;
    actor.frame = add_wrapped(actor.frame, 1) % rule->period;
    if (actor.frame == k_arming_count) {
        actor.i3 = 1;
        actor.i2 = extra_shots(actor, *rule);
    }
}

void run_burst_clock(c_med& actor) {
    if (actor.i3 == 1) {
        actor.timer = add_wrapped(actor.timer, 1);
        if (actor.timer > k_shot_gap_clock) {
            const float jitter = math_rnd(1.0f);
            actor.timer = trunc_to_int(jitter * k_gap_jitter);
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

void release_mutant(const c_med& actor, int variant) {
    spawn_enemy_shot(k_mutant_carrier, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, 0.0f, 0, variant, 0.0f, 0, 0,
                     0);
}

// ---- Soldier post (kind 82) ---------------------------------------------------------------------------

const DifficultyOnlyRow<int> k_post_period{75, 70, 55};
constexpr int k_post_fires_on = 2;
constexpr float k_post_reach = 550.0f;
constexpr int k_soldier_carrier = 8;

// ---- Patrol shooter (kind 96) -------------------------------------------------------------------------

constexpr int k_patrol_frames = 4;
constexpr int k_target_flips_at = 60;
constexpr int k_lift_ride = 6;

// Its firing cycle by difficulty, and the counts of the cycle it fires on (-1 ends a list).
struct PatrolCycle {
    int period;
    int fires_at[3];
};
const DifficultyOnlyRow<PatrolCycle> k_patrol_cycles{{
    {120, {0, 20, -1}},
    {150, {0, 20, 40}},
    {140, {0, 20, 40}},
}};
const DifficultyOnlyRow<float> k_patrol_speed{0.8f, 0.8f, 1.0f};
const DifficultyRow<int> k_patrol_hit_limit{4, 6, 5, 7, 6, 8};

// It fires only while it is below the line 10 pixels above the view's top.
constexpr float k_fires_below_view = -10.0f;
constexpr int k_aimed_shot = 19;
constexpr float k_muzzle = 1.0f;

// The way each patrol state moves it; it never turns by itself (the switch props turn it).
struct PatrolHeading {
    int state;
    float dx, dy;
};
constexpr PatrolHeading k_patrol_headings[] = {{0, 1.0f, 0.0f}, {1, -1.0f, 0.0f}, {2, 0.0f, 1.0f}, {3, 0.0f, -1.0f}};
constexpr int k_patrol_dying = 5;

constexpr int k_patrol_points = 250;
constexpr int k_patrol_strip = 2;
constexpr int k_patrol_sparks = 31;
constexpr int k_spark_shot = 407;

bool fires_on(const PatrolCycle& cycle, int count) {
    for (int at : cycle.fires_at)
        if (at == count) return true;
    return false;
}

void run_patrol_cycle(c_med& shooter) {
    const PatrolCycle* cycle = by_difficulty_only(k_patrol_cycles);
    if (cycle == nullptr) return;
    shooter.timer = add_wrapped(shooter.timer, 1) % cycle->period;
    if (!fires_on(*cycle, shooter.timer)) return;
    if (shooter.i6 != 0 || area_progress != k_lift_ride || shooter.y <= camera_y + k_fires_below_view) return;
    spawn_enemy_shot(k_aimed_shot, trunc_to_int(shooter.x + k_muzzle), trunc_to_int(shooter.y + k_muzzle), 1, 0.0f, 0,
                     0, 0.0f, 0, 0, aimed_target(k_aimed_shot, shooter.i14));
}

void patrol(c_med& shooter) {
    if (area_progress != k_lift_ride || shooter.i6 != 0) return;
    const float* speed = by_difficulty_only(k_patrol_speed);
    if (speed == nullptr) return;
    for (const PatrolHeading& heading : k_patrol_headings) {
        if (heading.state != shooter.state) continue;
        shooter.x += heading.dx * *speed;
        shooter.y += heading.dy * *speed;
    }
}

// The patrol shooter bursts into 31 sparks, each from five draws in this order.
void burst_patrol_shooter(c_med& shooter) {
    blow_up(shooter, {&snd_explo2, &sfx_channel_1, k_patrol_strip, k_patrol_points, false});
    for (int k = 0; k < k_patrol_sparks; ++k) {
        const float rise = math_rnd_range(0.0f, 2.6f);
        const float look = math_rnd_range(0.0f, 2.0f);
        const float drift = math_rnd_range(-1.5f, 1.5f);
        const float dy = math_rnd_range(-4.0f, 4.0f);
        const float dx = math_rnd_range(-4.0f, 4.0f);
        spawn_enemy_shot(k_spark_shot, trunc_to_int(shooter.x + dx), trunc_to_int(shooter.y + dy), 1, drift,
                         trunc_to_int(look), 0, rise, 0, 0, 1);
    }
    shooter.remove = 1;
}

}  // namespace

void behave_timed_emitter_a(c_med& actor) {
    if (actor.x == k_late_emitter_x && camera_x < k_late_emitter_camera) actor.timer = 0;
    run_cycle(actor, k_emitter_a_bursts);
    run_burst_clock(actor);
    const bool in_view = touches_grown_view(actor_box(actor, -7.0f, -14.0f, 15, 35));
    const bool waits_for_checkpoint = area_progress < k_lower_emitters_progress && actor.y > k_lower_emitters_y;
    actor.i7 = in_view || waits_for_checkpoint ? 1 : 0;
    if (actor.timer != k_fire_on_clock || actor.i7 != 0) return;
    // One that sends its mutants running right releases them only from behind the view.
    if (actor.state == k_mutant_runs_right) {
        if (actor.x < camera_x) release_mutant(actor, actor.state);
    } else if (actor.state == 2) {
        release_mutant(actor, actor.state);
    }
}

void behave_timed_emitter_b(c_med& actor) {
    run_cycle(actor, k_emitter_b_bursts);
    run_burst_clock(actor);
    if (actor.timer != k_fire_on_clock) return;
    if (actor.x > camera_x + k_b_window_left && actor.x < camera_x + k_b_window_right)
        release_mutant(actor, actor.state);
}

// A post left behind the view keeps sending soldiers: only the area's script shuts it.
void behave_wall_gun(c_med& actor) {
    if (actor.i6 == 0) {
        if (const int* period = by_difficulty_only(k_post_period)) actor.frame = add_wrapped(actor.frame, 1) % *period;
    }
    if (actor.frame == k_post_fires_on && actor.x < camera_x + k_post_reach)
        spawn_enemy_shot(k_soldier_carrier, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, 0.0f, 0, actor.state, 0.0f,
                         0, 0, 0);
}

// With two players in play its shots take them in turn: the target flips once a cycle, also before
// the ride, so the first shot of the ride may go to either.
void behave_patrol_shooter(c_med& actor) {
    if (anim_clock_2 == 0) actor.frame = (actor.frame + 1) % k_patrol_frames;
    if (actor.timer == k_target_flips_at) actor.i14 = 1 - actor.i14;
    run_patrol_cycle(actor);
    patrol(actor);
    const int* limit = hit_limit_for_players(k_patrol_hit_limit);
    if (limit != nullptr && actor.damage > *limit) actor.state = k_patrol_dying;
    if (actor.state == k_patrol_dying) burst_patrol_shooter(actor);
}

}  // namespace zv
