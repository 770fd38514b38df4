// The particles that only show and end: the spark that flies seven updates leaving its trail,
// the debris puff, the splash marker that turns into a splash, and the shot-impact flash.
#include <cmath>

#include "actors/particles/particle_types.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "shell/world_clocks.h"
#include "shell/geometry.h"

namespace zv {

namespace {

constexpr int k_spark_trail_shot = 450;
constexpr int k_splash_shot = 427;

constexpr float k_spark_speed = 7.0f;
constexpr int k_spark_updates = 7;

// Puff looks: the dusty look 0 and the big look 3 drift; look 3 picks its drift twice, wider.
constexpr int k_look_dust = 0;
constexpr int k_look_big = 3;

// Where a splash marker puts its splash, by the marker's place: the water line of area 1 and of
// area 7 (whose splash carries its look in ib).
struct SplashPlace {
    int place;
    int y;
    int ib;
};
constexpr SplashPlace k_splash_places[] = {
    {2, 206, 0},
    {9, 1616, 7},
};

}  // namespace

void update_spark(c_pars& spark) {
    spark.ia = add_wrapped(spark.ia, 1) % 5;
    spark.ib = add_wrapped(spark.ib, 1) % 2;
    // The trail marks where the spark was before this update's step, every second update.
    if (spark.ib == 1)
        spawn_enemy_shot(k_spark_trail_shot, trunc_to_int(spark.x), trunc_to_int(spark.y), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    spark.x += sin_deg(spark.fa) * k_spark_speed;
    spark.y += cos_deg(spark.fa) * k_spark_speed;
    spark.frame = add_wrapped(spark.frame, 1);
    if (spark.frame >= k_spark_updates) spark.remove = 1;
}

void update_debris_puff(c_pars& puff) {
    puff.alpha -= 0.05f;
    if (puff.alpha <= 0.0f) puff.alpha = 0.0f;

    // Every look picks a drift on its first update, whether it drifts or not, so the world's
    // random sequence moves on by the same count for any look.
    if (puff.age > 0) {
        puff.age = add_wrapped(puff.age, 1);
    } else if (puff.age == 0) {
        puff.fa = math_rnd_range(-0.4f, 0.4f);
        puff.fb = math_rnd_range(-0.4f, 0.4f);
        if (puff.sub == k_look_big) {
            puff.fa = math_rnd_range(-0.7f, 0.7f);
            puff.fb = math_rnd_range(-0.7f, 0.7f);
        }
        puff.age = 1;
    }

    if (puff.sub == k_look_dust || puff.sub == k_look_big) {
        puff.x += puff.fa;
        puff.y += puff.fb;
    }

    // Small looks change frame every fourth update, the big one every second, the foreground
    // looks every third; each ends after its last frame (16, 14 and 15 updates).
    const bool small = puff.sub < k_look_big;
    const bool big = puff.sub == k_look_big;
    const int ticks_per_frame = small ? 4 : big ? 2 : 3;
    puff.tick = add_wrapped(puff.tick, 1) % ticks_per_frame;
    if (puff.tick == 0) puff.frame = add_wrapped(puff.frame, 1);
    if ((small && puff.frame > 3) || (big && puff.frame > 6) || (!small && !big && puff.frame > 4)) puff.remove = 1;
}

void update_splash_marker(c_pars& marker) {
    for (const SplashPlace& place : k_splash_places) {
        if (place.place != marker.sub) continue;
        spawn_enemy_shot(k_splash_shot, trunc_to_int(marker.x - 5.0f), place.y, 0, 0.0f, 0, 0, 0.0f, 0, 0, place.ib);
    }
    marker.remove = 1;
}

void update_impact_flash(c_pars& flash) {
    // The big flash of look 0 shows each frame three updates, the small ones two.
    if (flash.variant == 0) {
        flash.tick = add_wrapped(flash.tick, 1) % 3;
    } else if (flash.variant > 0) {
        flash.tick = add_wrapped(flash.tick, 1) % 2;
    }
    if (flash.tick == 0) flash.frame = add_wrapped(flash.frame, 1);
    if ((flash.variant == 0 && flash.frame > 4) || (flash.variant > 0 && flash.frame > 3)) flash.remove = 1;
}

}  // namespace zv
