/*
 * Drives two actor kinds that work as a pair. The nest animates, counts while it is in view,
 * spawns a worb at count 20, opens and closes with that count, and bursts into eight gibs once hit
 * past its limit. Each worb hatches, then homes in on the player by the steering flags in i2 and
 * i3. It bursts after 300 flying updates or once below y 1627. Both kinds share the dying state,
 * and the nest alternates the i14 value it hands to successive worbs.
 */
#include "behaviours/areas6to7/area7_worbs.h"

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// Either kind entering this state bursts and is removed in the same update.
constexpr int k_dying = 3;

// ==== Worb nest (kind 81) ===============================================================================

constexpr int k_nest_frames = 4;
constexpr int k_fully_open = 3;
constexpr int k_releases_at = 20;
constexpr int k_closes_at = 70;
// For example, with camera_x at 1000 the nest counts only while its x is strictly between 957 and
// 1310.
constexpr float k_counts_from = -43.0f;  // counts while strictly inside this strip of the view
constexpr float k_counts_to = 310.0f;
constexpr float k_left_behind = -150.0f;
constexpr int k_worb_kind = 83;
constexpr float k_mouth_dx = 38.0f;
constexpr float k_mouth_dy = 34.0f;

const DifficultyRow<int> k_nest_hit_limit{6, 10, 8, 12, 10, 14};

// The nest bursts into eight gibs around its middle, one every 45 degrees from straight down.
constexpr int k_gib = 402;
constexpr float k_gib_centre_dx = 37.0f;
constexpr float k_gib_centre_dy = 34.0f;
constexpr float k_gib_ring = 20.0f;
constexpr int k_gib_look = 3;
constexpr int k_gib_flight = 1;
struct GibRow {
    float angle;
    float sideways;  // c_pats.fa
    float rise;      // c_pats.fb
};
// Gib offsets use sin for x and cos for y, so angle 0 puts a gib 20 along y from the centre and
// angle 90 puts it 20 along x.
constexpr GibRow k_nest_gibs[] = {
    {0.0f, -0.3f, 0.0f},    {45.0f, 0.1f, 1.4f},   {90.0f, 1.2f, 2.0f},    {135.0f, 2.2f, 1.4f},
    {180.0f, 2.5f, 0.0f},   {225.0f, 2.2f, -1.4f}, {270.0f, 1.2f, -2.0f},  {315.0f, 0.1f, -1.4f},
};
constexpr float k_gib_size_low = 6.0f;
constexpr float k_gib_size_high = 12.0f;
constexpr int k_nest_points = 150;

// A counter at zero means a fresh or script-reset nest, so it opens. The timer climbs to 3 on
// clock 6 and falls back to 0 once the counter reaches 70.
void open_or_close(c_med& nest, int counter_at_start) {
    if (counter_at_start == 0) nest.i2 = 1;
    if (nest.i2 == 1 && anim_clock_6 == 0 && nest.timer < k_fully_open) nest.timer = add_wrapped(nest.timer, 1);
    if (nest.i1 == k_closes_at) nest.i2 = 0;
    if (nest.i2 == 0 && anim_clock_6 == 0 && nest.timer > 0) nest.timer -= 1;
}

// The counter runs on past its closing count: the nest stays shut until the script sets it back.
void count_and_release(c_med& nest) {
    if (nest.x <= camera_x + k_counts_from || nest.x >= camera_x + k_counts_to) return;
    if (nest.i6 != 0) return;
    nest.i1 = add_wrapped(nest.i1, 1);
    if (nest.i1 != k_releases_at) return;
    spawn_actor(trunc_to_int(nest.x + k_mouth_dx), trunc_to_int(nest.y + k_mouth_dy), k_worb_kind, 0, 0, 0, 0, 0, 0,
                0, nest.i14, 0.0f, 0.0f, 0.0f);
    // Consecutive worbs from one nest therefore receive 0, 1, 0, 1 and so on.
    nest.i14 = 1 - nest.i14;
}

void nest_bursts(c_med& nest) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    for (const GibRow& gib : k_nest_gibs) {
        const float size = math_rnd_range(k_gib_size_low, k_gib_size_high);
        const float gx = nest.x + k_gib_centre_dx + k_gib_ring * sin_deg(gib.angle);
        const float gy = nest.y + k_gib_centre_dy + k_gib_ring * cos_deg(gib.angle);
        spawn_enemy_shot(k_gib, trunc_to_int(gx), trunc_to_int(gy), 0, gib.sideways, 0, 0, gib.rise, k_gib_look,
                         k_gib_flight, trunc_to_int(size));
    }
    award_points(nest, k_nest_points);
}

// ==== Worb (kind 83) ====================================================================================

constexpr int k_hatching = 0;
constexpr int k_flying = 1;
constexpr int k_hatched_at = 3;
constexpr int k_first_wing_frame = 3;
constexpr int k_last_wing_frame = 6;
constexpr float k_steer = 0.2f;
constexpr float k_top_speed = 3.0f;
constexpr int k_flying_time = 300;
constexpr float k_floor_y = 1627.0f;

constexpr int k_bullet = 17;
constexpr int k_bullet_directions[] = {7, 5, 4, 8};

// One axis of the homing: the speed grows toward the player by the steering flag, capped both ways.
void steer(float& speed, int player_beyond) {
    if (player_beyond == 0) {
        if (speed < k_top_speed) speed += k_steer;
    } else {
        if (speed > -k_top_speed) speed -= k_steer;
    }
}

void hatch(c_med& worb) {
    if (worb.state != k_hatching) return;
    // i1 counts to 3 on clock 5 and then becomes the wing frame, which loops from 3 to 6 while
    // flying.
    if (anim_clock_5 == 0) worb.i1 = add_wrapped(worb.i1, 1);
    if (worb.i1 == k_hatched_at) worb.state = k_flying;
}

void fly(c_med& worb) {
    if (worb.state != k_flying) return;
    if (anim_clock_4 == 0) {
        worb.i1 = add_wrapped(worb.i1, 1);
        if (worb.i1 > k_last_wing_frame) worb.i1 = k_first_wing_frame;
    }
    // Counts flying updates. The worb bursts when this reaches 300.
    worb.i4 = add_wrapped(worb.i4, 1);
    // Speeds are subtracted, so a positive speed moves the worb toward smaller x and y.
    worb.x -= worb.f3;
    worb.y -= worb.f2;
    steer(worb.f3, worb.i2);
    steer(worb.f2, worb.i3);
}

void worb_bursts(c_med& worb) {
    play_sfx(snd_explo5, sfx_channel_2, 0);
    const int x = trunc_to_int(worb.x);
    const int y = trunc_to_int(worb.y);
    spawn_explosion(x, y, 1);
    // On easy only the explosion appears. Otherwise four bullets go out in directions 7, 5, 4 and
    // 8.
    if (difficulty != u"easy")
        for (int direction : k_bullet_directions) spawn_enemy_shot(k_bullet, x, y, 1, 0.0f, 0, 0, 0.0f, 0, 0, direction);
    worb_burst_flag = 1;
    worb.remove = 1;
}

}  // namespace

void behave_worb_nest(c_med& actor) {
    // The counter is read before count_and_release increments it, so the reset that starts opening
    // is not missed.
    const int counter_at_start = actor.i1;
    // Cycles the nest frame through 0 to 3 on clock 5.
    if (anim_clock_5 == 0) actor.frame = add_wrapped(actor.frame, 1) % k_nest_frames;
    open_or_close(actor, counter_at_start);
    count_and_release(actor);
    const int* limit = hit_limit_for_players(k_nest_hit_limit);
    if (limit != nullptr && actor.damage > *limit) actor.state = k_dying;
    if (actor.state == k_dying) nest_bursts(actor);
    if (actor.state == k_dying || actor.x < camera_x + k_left_behind) actor.remove = 1;
}

void behave_worb(c_med& actor) {
    if (anim_clock_3 == 0) {
        // On clock 3, timer cycles 0 to 2 and frame cycles 0 to 4.
        actor.timer = add_wrapped(actor.timer, 1) % 3;
        actor.frame = add_wrapped(actor.frame, 1) % 5;
    }
    hatch(actor);
    fly(actor);
    actor.shot_through = true;
    if (actor.i4 == k_flying_time || actor.y > k_floor_y) actor.state = k_dying;
    if (actor.state == k_dying) worb_bursts(actor);
}

}  // namespace zv
