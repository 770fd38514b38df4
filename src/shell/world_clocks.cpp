#include "shell/world_clocks.h"

#include <climits>
#include <cstdint>

#include "actors/actor.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "frontend/ending.h"
#include "shell/game_flow.h"

namespace zv {

namespace {

// ---- Animation clocks and step counters ---------------------------------------------------------

struct Clock {
    int* value;
    int modulus;
};
const Clock k_clocks[] = {
    {&anim_clock_2, 2},     {&anim_clock_3, 3},     {&anim_clock_4, 4},     {&anim_clock_5, 5},
    {&anim_clock_6, 6},     {&anim_clock_7, 7},     {&anim_clock_8, 8},     {&anim_clock_9, 9},
    {&anim_clock_10, 10},   {&anim_clock_11, 11},   {&anim_clock_12, 12},   {&anim_clock_13, 13},
    {&anim_clock_14, 14},   {&anim_clock_15, 15},   {&anim_clock_17, 17},   {&anim_clock_20, 20},
    {&anim_clock_21, 21},   {&anim_clock_23, 23},   {&anim_clock_26, 26},   {&anim_clock_28, 28},
    {&anim_clock_30, 30},   {&anim_clock_35, 35},   {&anim_clock_40, 40},   {&anim_clock_45, 45},
    {&anim_clock_50, 50},   {&anim_clock_55, 55},   {&anim_clock_60, 60},   {&anim_clock_70, 70},
    {&anim_clock_80, 80},   {&anim_clock_85, 85},   {&anim_clock_90, 90},   {&anim_clock_100, 100},
    {&anim_clock_110, 110}, {&anim_clock_120, 120}, {&anim_clock_130, 130}, {&anim_clock_140, 140},
    {&anim_clock_150, 150}, {&anim_clock_360, 360}, {&anim_clock_420, 420}, {&anim_clock_480, 480},
};

// A step counter moves on by one, modulo its own number, each time its base clock comes round to
// 0, so one step lasts as many updates as the base clock counts.
struct Step {
    int* value;
    const int* base_clock;
    int modulus;
};
const Step k_steps[] = {
    {&anim_step_2_4, &anim_clock_2, 4},  {&anim_step_2_5, &anim_clock_2, 5},  {&anim_step_2_8, &anim_clock_2, 8},
    {&anim_step_3_4, &anim_clock_3, 4},  {&anim_step_3_3, &anim_clock_3, 3},  {&anim_step_3_12, &anim_clock_3, 12},
    {&anim_step_4_4, &anim_clock_4, 4},  {&anim_step_4_8, &anim_clock_4, 8},  {&anim_step_4_10, &anim_clock_4, 10},
    {&anim_step_4_8b, &anim_clock_4, 8}, {&anim_step_4_8c, &anim_clock_4, 8}, {&anim_step_4_8d, &anim_clock_4, 8},
    {&anim_step_4_8e, &anim_clock_4, 8}, {&anim_step_5_6, &anim_clock_5, 6},  {&anim_step_5_5, &anim_clock_5, 5},
    {&anim_step_5_8, &anim_clock_5, 8},  {&anim_step_5_4, &anim_clock_5, 4},  {&anim_step_6_5, &anim_clock_6, 5},
    {&anim_step_8_5, &anim_clock_8, 5},  {&anim_step_8_4, &anim_clock_8, 4},
};

// A random timer counts to past 50 and starts again from a random 0..19.
void count_random_timer(int& timer) {
    ++timer;
    if (timer > 50) timer = static_cast<int>(math_rnd(20.0f));
}

// ---- Boss wind-down ------------------------------------------------------------------------------
// What is left of an area once its boss has fallen: some kinds stop or flee, some vanish. A rule
// matches an actor kind or a shot type of its area (and, where given, a variant of that shot) and
// sets up to two fields.

constexpr int k_any = -1;

struct ActorRule {
    int area;
    int kind;
    int c_med::*field;
    int value;
};
const ActorRule k_actor_rules[] = {
    {1, 6, &c_med::timer, 30},   // running soldiers run on
    {1, 7, &c_med::remove, 1},   // off-screen shooters go
    {2, 17, &c_med::state, 2},   // drifters
    {2, 20, &c_med::remove, 1},  // the boss's armour parts
    {4, 111, &c_med::state, 2},  // acid blobs
    {4, 32, &c_med::state, 4},   // bouncing flyers
    {5, 54, &c_med::state, 2},   // leeches
};

struct ShotRule {
    int area;
    int type;
    int variant;  // k_any, or the variant the shot must have
    int c_pats::*field;
    int value;
    int c_pats::*field2;  // null when the rule sets one field
    int value2;
};
const ShotRule k_shot_rules[] = {
    {1, 12, k_any, &c_pats::state, 3, nullptr, 0},
    {1, 13, k_any, &c_pats::variant, 2, nullptr, 0},
    {2, 85, k_any, &c_pats::state, 3, nullptr, 0},
    {2, 435, 0, &c_pats::variant, 1, &c_pats::sprite, 0},
    {3, 410, k_any, &c_pats::state, 3, nullptr, 0},
    {4, 19, k_any, &c_pats::state, 3, &c_pats::hit, 0},
    {4, 33, k_any, &c_pats::remove, 1, nullptr, 0},
    {4, 32, k_any, &c_pats::ic, 1, nullptr, 0},
    {4, 112, k_any, &c_pats::ic, 1, nullptr, 0},
    {5, 44, k_any, &c_pats::remove, 1, nullptr, 0},
    {5, 45, k_any, &c_pats::remove, 1, nullptr, 0},
    {5, 43, k_any, &c_pats::ia, 2, &c_pats::frame, 4},
    {6, 62, k_any, &c_pats::remove, 1, nullptr, 0},
};

// The area's script steps on to its after-boss stretch. An area walks only the lists it has rules
// for; in area 5 the shots go before the actors.
constexpr int k_progress_unchanged = -1;
constexpr int k_no_walk = 0;
constexpr int k_actors_then_shots = 1;
constexpr int k_shots_only = 2;
constexpr int k_shots_then_actors = 3;
struct AreaWindDown {
    int area;
    int progress;
    int walk;
};
const AreaWindDown k_area_wind_downs[] = {
    {1, k_progress_unchanged, k_actors_then_shots}, {2, 11, k_actors_then_shots}, {3, 9, k_shots_only},
    {4, 3, k_actors_then_shots},                    {5, 20, k_shots_then_actors}, {6, 13, k_shots_only},
    {7, k_progress_unchanged, k_no_walk},
};

void wind_down_actors(int area) {
    for (const std::shared_ptr<c_med>& actor : *actor_list) {
        current_actor = actor;
        for (const ActorRule& r : k_actor_rules)
            if (r.area == area && actor->kind == r.kind) (*actor).*r.field = r.value;
    }
}

void wind_down_shots(int area) {
    for (const std::shared_ptr<c_pats>& shot : *enemy_shot_list) {
        current_enemy_shot = shot;
        for (const ShotRule& r : k_shot_rules) {
            if (r.area != area || shot->kind != r.type) continue;
            if (r.variant != k_any && shot->variant != r.variant) continue;
            (*shot).*r.field = r.value;
            if (r.field2 != nullptr) (*shot).*r.field2 = r.value2;
        }
    }
}

// ---- Kill-score factor ---------------------------------------------------------------------------

constexpr int k_idle_limit = 3000;
constexpr int k_idle_half = 1000;
constexpr int k_idle_none = 2000;

}  // namespace

int play_time_seconds(int now_ms, int start_ms, int saved_seconds) {
    const uint32_t elapsed_ms = static_cast<uint32_t>(now_ms) - static_cast<uint32_t>(start_ms);
    const long long total = static_cast<long long>(elapsed_ms / 1000u) + saved_seconds;
    if (total > INT_MAX) return INT_MAX;
    if (total < INT_MIN) return INT_MIN;
    return static_cast<int>(total);
}

float math_rnd(float range) {
    random_seed = static_cast<int>(static_cast<uint32_t>(random_seed) * 1664525u + 1013904223u);
    const float r = static_cast<float>(static_cast<uint32_t>(random_seed) >> 8) / 16777216.0f;
    return r * range;
}

float math_rnd_range(float low, float high) { return low + math_rnd(high - low); }

void tick_global_clocks() {
    for (const Clock& c : k_clocks) *c.value = (*c.value + 1) % c.modulus;
    for (const Step& s : k_steps)
        if (*s.base_clock == 0) *s.value = (*s.value + 1) % s.modulus;
    // When both pass 50 together, timer b takes the first draw.
    count_random_timer(random_timer_b);
    count_random_timer(random_timer_a);
    if (banner_request) {
        spawn_banner_glyphs();
        banner_request = false;
    }
}

void wind_down_after_boss() {
    if (boss_defeat_step == 1) {
        for (const AreaWindDown& a : k_area_wind_downs) {
            if (a.area != current_area) continue;
            if (a.progress != k_progress_unchanged) area_progress = a.progress;
            if (a.walk == k_shots_then_actors) {
                wind_down_shots(a.area);
                wind_down_actors(a.area);
            } else if (a.walk == k_actors_then_shots) {
                wind_down_actors(a.area);
                wind_down_shots(a.area);
            } else if (a.walk == k_shots_only) {
                wind_down_shots(a.area);
            }
        }
        boss_defeat_step = 2;
    }
    if (ending_request == 1) {
        start_ending(u"begin");
        ending_request = 2;
    }
}

void update_kill_score_factor() {
    if (camera_idle_frames < k_idle_limit) ++camera_idle_frames;
    if (camera_idle_frames == k_idle_half) kill_score_factor = 0.5f;
    if (camera_idle_frames == k_idle_none) kill_score_factor = 0.0f;
    // Leftward movement is no movement: walking back does not keep the points up.
    if (camera_step_x > 0 || camera_step_y != 0) {
        kill_score_factor = 1.0f;
        camera_idle_frames = 0;
    }
}

}  // namespace zv
