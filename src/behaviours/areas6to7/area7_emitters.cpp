#include "behaviours/areas6to7/area7_emitters.h"

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/progress.h"
#include "data/world.h"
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

}  // namespace zv
