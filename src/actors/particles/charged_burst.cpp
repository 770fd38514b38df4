// The charged weapon-2 shot: a carrier particle that rings itself with spark shots on its first
// update, flies along its heading speeding up, and bursts against a wall, at its area's floor, in
// area 6 after 35 updates, or vanishes when it leaves the view. Its sparks circle wherever it is.
#include <array>
#include <memory>

#include "actors/current_objects.h"
#include "actors/particles/particle_types.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "levels/colbox.h"
#include "shell/geometry.h"

namespace zv {

namespace {

// Carrier phases: the burst code (0, -1, -2) until the first update, then flying, then bursting.
constexpr int k_flying = 1;
constexpr int k_bursting = 2;
constexpr int k_gone = 5;  // end counter at which the carrier leaves

// The ring of sparks each burst code makes, in spawn order.
struct SparkRing {
    int burst;
    int count;
    std::array<int, 8> headings;
};
constexpr SparkRing k_spark_rings[] = {
    {0, 8, {0, 45, 90, 135, 180, 225, 270, 315}},
    {-1, 4, {0, 90, 180, 270}},
    {-2, 6, {0, 90, 180, 270, 45, 225}},
};

const SparkRing* spark_ring(int burst) {
    for (const SparkRing& ring : k_spark_rings)
        if (ring.burst == burst) return &ring;
    return nullptr;
}

// How the carrier speeds up, by the player's weapon upgrade: up to its top speed by a step each
// update. Any other profile keeps its speed.
struct SpeedProfile {
    int profile;
    float top_speed;
    float step;
};
constexpr SpeedProfile k_speed_profiles[] = {
    {0, 4.0f, 0.12f},
    {1, 5.0f, 0.16f},
};

void spawn_charge_spark(const c_pars& carrier, int heading) {
    auto spark = std::make_shared<c_pats>();
    spark->kind = k_charge_spark_shot;
    spark->x = static_cast<float>(trunc_to_int(carrier.x));
    spark->y = static_cast<float>(trunc_to_int(carrier.y));
    spark->state = 0;
    spark->fa = carrier.y;
    spark->frame = 0;
    spark->variant = heading;
    spark->fb = carrier.x;
    spark->ia = 0;
    spark->dir = 0;
    spark->ib = carrier.link;
    spark->owner = carrier.ia;
    if (player_shot_list != nullptr) player_shot_list->add_last(spark);
}

// The floors a flying carrier bursts on, by area; area 6 has none but counts the carrier's life.
void burst_on_area_floor(c_pars& carrier) {
    switch (current_area) {
        case 1:
            if (carrier.y > 220.0f && carrier.tick == k_flying) carrier.tick = k_bursting;
            break;
        case 6:
            carrier.life = add_wrapped(carrier.life, 1);
            if (carrier.life == 35 && carrier.tick == k_flying) carrier.tick = k_bursting;
            break;
        case 7:
            if (carrier.y > 1630.0f && carrier.x < 8100.0f && carrier.tick == k_flying) carrier.tick = k_bursting;
            break;
        default:
            break;
    }
}

}  // namespace

void spawn_charged_burst(float x, float y, int heading, int profile, int link, int burst, int owner) {
    auto carrier = std::make_shared<c_pars>();
    carrier->kind = k_particle_charged_burst;
    carrier->x = x;
    carrier->y = y;
    carrier->fa = x;
    carrier->fb = y;
    carrier->sub = heading;
    carrier->variant = profile;
    carrier->link = link;
    carrier->tick = burst;
    carrier->ia = owner;
    if (particle_list != nullptr) particle_list->add_last(carrier);
}

void update_charged_burst(c_pars& carrier) {
    if (const SparkRing* ring = spark_ring(carrier.tick)) {
        for (int i = 0; i < ring->count; ++i) spawn_charge_spark(carrier, ring->headings[static_cast<size_t>(i)]);
        carrier.tick = k_flying;
        carrier.speed = 1.0f;
    }

    if (carrier.tick == k_flying) {
        // Placed by its distance from the start point, so the first update leaves it there.
        const float heading = static_cast<float>(carrier.sub);
        carrier.x = sin_deg(heading) * carrier.travel + carrier.fa;
        carrier.y = cos_deg(heading) * carrier.travel + carrier.fb;
        carrier.travel += carrier.speed;
        for (const SpeedProfile& p : k_speed_profiles) {
            if (p.profile == carrier.variant && carrier.speed < p.top_speed) carrier.speed += p.step;
        }
    }

    if (carrier.x > camera_x + 380.0f || carrier.x < camera_x - 60.0f || carrier.y > camera_y + 300.0f ||
        carrier.y < camera_y - 60.0f)
        carrier.ic = k_gone;

    burst_on_area_floor(carrier);

    if (carrier.tick == k_bursting) {
        carrier.ib = add_wrapped(carrier.ib, 1) % 3;
        if (carrier.ib == 0) carrier.ic = add_wrapped(carrier.ic, 1);
    }
    if (carrier.ic >= k_gone) carrier.remove = 1;
}

void charged_burst_meets_world(c_pars& carrier) {
    if (player_shot_list != nullptr) {
        player_shot_list->walk_borrowed([&](const std::shared_ptr<c_pats>& held) {
            c_pats& spark = *held;
            if (spark.kind != k_charge_spark_shot || spark.ib != carrier.link) return;
            spark.x = carrier.x;
            spark.y = carrier.y;
        });
        leave_current_on_last(*player_shot_list, current_player_shot);
    }

    if (colbox_list != nullptr) {
        const int px = trunc_to_int(carrier.x - 2.0f);
        const int py = trunc_to_int(carrier.y - 2.0f);
        colbox_list->walk_borrowed([&](const std::shared_ptr<c_colbox>& held) {
            const c_colbox& box = *held;
            if (box.active != 1 || box.box_kind != 0) return;
            if (rects_overlap(px, py, 4, 4, box.x, box.y, box.w, box.h) && carrier.tick == k_flying)
                carrier.tick = k_bursting;
        });
        leave_current_on_last(*colbox_list, current_colbox);
    }
}

}  // namespace zv
