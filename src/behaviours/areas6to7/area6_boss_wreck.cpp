#include "behaviours/areas6to7/area6_boss_wreck.h"

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// The throw: f3 is the upward speed, f2 the ground line, f1 the bounce energy kept at each landing.
constexpr float k_gravity = 0.2f;
constexpr float k_bounce_loss = 2.7f;            // the energy is divided by this at every landing
constexpr float k_thrown_ground_sink = 0.3f;     // the ground line sinks this much per update in the air
constexpr float k_bouncing_ground_divisor = 10.0f;  // ... and by energy / 10 once it has landed
constexpr float k_settled_energy = 0.1f;         // below this the wreck counts as settled
constexpr int k_ring_update = 1;                 // updates since settling: the electric ring
constexpr int k_removed_update = 20;             // ... and the wreck goes

// The dust of the first landing.
constexpr int k_dust_shot = 408;
constexpr float k_dust_fa = 3.0f;

// The smoke while it rises and begins to fall: one puff per update near (x + 94, y + 78).
constexpr float k_smoke_until_fall = -2.0f;  // smokes while f3 is above this
constexpr int k_smoke_shot = 401;
constexpr int k_smoke_state = 2;
constexpr int k_smoke_ib = 2;
constexpr float k_smoke_dx = 94.0f;
constexpr float k_smoke_spread_x = 14.0f;  // x jitter -14 .. 14
constexpr float k_smoke_dy = 78.0f;
constexpr float k_smoke_spread_y = 10.0f;  // y jitter 0 .. 10
constexpr float k_smoke_fa_low = 4.0f, k_smoke_fa_high = 6.0f;
constexpr float k_smoke_fb_spread = 2.0f;  // fb -2 .. 2

// The electric ring: for every angle 0, 30, .., 360 three sparks from (x + 92, y + 64), each ring
// turned back a little further and faster than the one before.
constexpr int k_spark_shot = 416;
constexpr float k_ring_dx = 92.0f;
constexpr float k_ring_dy = 64.0f;
constexpr int k_ring_last_angle = 360;
constexpr int k_ring_angle_step = 30;
constexpr int k_spark_ib_base = 5;
struct SparkRow {
    int angle_back;     // fa = angle - angle_back
    float speed;        // fb
    int angle_divisor;  // ib = angle / angle_divisor + 5
};
constexpr SparkRow k_ring_sparks[] = {{0, 1.5f, 40}, {15, 3.0f, 30}, {30, 4.5f, 20}};

void rise_and_fall(c_med& wreck) {
    wreck.y -= wreck.f3;
    wreck.f3 -= k_gravity;
}

void lands(c_med& wreck) {
    if (!(wreck.y > wreck.f2 && wreck.f3 < 0.0f)) return;
    wreck.y = wreck.f2;
    wreck.frame = 1;
    wreck.f1 = wreck.f1 / k_bounce_loss;
    wreck.f3 = wreck.f1;
}

void ground_line_sinks(c_med& wreck) {
    if (wreck.frame == 0) {
        wreck.f2 += k_thrown_ground_sink;
    } else if (wreck.frame == 1) {
        wreck.timer = add_wrapped(wreck.timer, 1);
        wreck.f2 += wreck.f1 / k_bouncing_ground_divisor;
    }
}

void first_landing_dust(const c_med& wreck) {
    if (wreck.timer != 1) return;
    play_sfx(snd_stomp, sfx_channel_6, 0);
    spawn_enemy_shot(k_dust_shot, trunc_to_int(wreck.x), trunc_to_int(wreck.y), 0, k_dust_fa, 0, 0, 0.0f, 0, 0,
                     trunc_to_int(camera_y));
}

void smokes(const c_med& wreck) {
    if (!(wreck.f3 > k_smoke_until_fall && wreck.frame == 0)) return;
    const float dy = math_rnd(k_smoke_spread_y);
    const float fb = math_rnd_range(-k_smoke_fb_spread, k_smoke_fb_spread);
    const float fa = math_rnd_range(k_smoke_fa_low, k_smoke_fa_high);
    const float dx = math_rnd_range(-k_smoke_spread_x, k_smoke_spread_x);
    spawn_enemy_shot(k_smoke_shot, trunc_to_int(wreck.x + k_smoke_dx + dx), trunc_to_int(wreck.y + k_smoke_dy + dy),
                     k_smoke_state, fa, 0, 0, fb, 0, 0, k_smoke_ib);
}

void counts_while_settled(c_med& wreck) {
    if (wreck.frame == 1 && wreck.f1 < k_settled_energy) wreck.i1 = add_wrapped(wreck.i1, 1);
}

void electric_ring(const c_med& wreck) {
    if (wreck.i1 != k_ring_update) return;
    play_sfx(snd_elect3, sfx_channel_7, 0);
    const int x = trunc_to_int(wreck.x + k_ring_dx);
    const int y = trunc_to_int(wreck.y + k_ring_dy);
    for (int angle = 0; angle <= k_ring_last_angle; angle += k_ring_angle_step)
        for (const SparkRow& spark : k_ring_sparks)
            spawn_enemy_shot(k_spark_shot, x, y, 0, static_cast<float>(angle - spark.angle_back), 0, 0, spark.speed, 0,
                             0, angle / spark.angle_divisor + k_spark_ib_base);
}

// The flag is set only from 0: a flag already sent (2) stays as it is.
void goes_and_sets_the_flag(c_med& wreck) {
    if (wreck.i1 != k_removed_update) return;
    wreck.remove = 1;
    if (ach_boss_6_killed == 0) ach_boss_6_killed = 1;
}

}  // namespace

void behave_area6_boss_wreck(c_med& wreck) {
    rise_and_fall(wreck);
    lands(wreck);
    ground_line_sinks(wreck);
    first_landing_dust(wreck);
    smokes(wreck);
    counts_while_settled(wreck);
    electric_ring(wreck);
    goes_and_sets_the_flag(wreck);
}

}  // namespace zv
