#include "behaviours/areas6to7/area7_spitter.h"

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

constexpr int k_riding = 0;  // hidden under the lift's floor, carried down with the lift
constexpr int k_rising = 1;
constexpr int k_emerged = 2;
constexpr int k_thrown_off = 3;  // the lift's arrival shakes it loose

// Deep enough under the lift it starts to rise, 5 pixels an update, and grips the floor at 1670.
constexpr float k_starts_rising_below = 1710.0f;
constexpr float k_rise_step = 5.0f;
constexpr float k_grips_at = 1670.0f;

// Its head comes up from 1730 by 0.4 an update while the mouth is in its first three frames, to
// about 1673; it spits only once the head is above 1675.
constexpr float k_head_starts_at = 1730.0f;
constexpr float k_head_stops_above = 1673.0f;
constexpr float k_head_step = 0.4f;
constexpr float k_spits_above = 1675.0f;

constexpr int k_last_frame = 2;
constexpr int k_mouth_frames = 5;
constexpr int k_head_moves_below_mouth = 3;

// Each spitter holding the lift takes this much of its speed; a shot-down one gives it back.
constexpr float k_grip_drag = 0.05f;

const DifficultyRow<int> k_hit_limit{13, 20, 19, 26, 22, 30};

constexpr int k_spit_shot = 83;
constexpr int k_spit_after = 30;  // updates of the closed mouth between spits
constexpr float k_spit_dx = 1.0f;
constexpr float k_spit_dy = -8.0f;

// The dying spitter bursts on clock 7 for 40 updates, each burst worth 20 points.
constexpr int k_dying_updates = 40;
constexpr int k_burst_points = 20;
constexpr int k_burst_strip = 2;
constexpr float k_burst_dy = 12.0f;  // drawn in [-12, 12)
constexpr float k_burst_dx = 13.0f;  // drawn in [-13, 13)

constexpr float k_fall_gravity = 0.3f;
constexpr float k_fallen_below_view = 290.0f;

bool dying(const c_med& spitter) { return spitter.i1 == 1; }

void start_rising(c_med& spitter) {
    if (spitter.y > k_starts_rising_below && spitter.state == k_riding && spitter.i6 == 0) spitter.state = k_rising;
}

// The emerged spitter opens its mouth on clock 5, faster (clock 3) while it dies, and pushes its
// head up while the mouth is still closing.
void work_mouth(c_med& spitter) {
    if (anim_clock_4 == 0 && spitter.frame < k_last_frame) spitter.frame += 1;
    const int mouth_clock = dying(spitter) ? anim_clock_3 : anim_clock_5;
    if (mouth_clock == 0) spitter.timer = (spitter.timer + 1) % k_mouth_frames;
    if (spitter.timer < k_head_moves_below_mouth && spitter.f3 > k_head_stops_above) spitter.f3 -= k_head_step;
}

void grip_the_lift(c_med& spitter) {
    if (spitter.state != k_rising || spitter.y >= k_grips_at) return;
    spitter.y = k_grips_at;
    spitter.state = k_emerged;
    spitter.f3 = k_head_starts_at;
    area7_scroll_speed -= k_grip_drag;
    play_sfx(snd_crawl, sfx_channel_6, 0);
}

void spit(c_med& spitter) {
    if (spitter.timer != 0) return;
    spitter.i5 = add_wrapped(spitter.i5, 1);
    if (spitter.i5 <= k_spit_after || spitter.state != k_emerged || spitter.f3 >= k_spits_above || dying(spitter))
        return;
    spawn_enemy_shot(k_spit_shot, trunc_to_int(spitter.x + k_spit_dx), trunc_to_int(spitter.y + k_spit_dy), 0, 0.0f, 0,
                     0, 0.0f, 0, 0, 0);
    spitter.i5 = 0;
    play_sfx(snd_short, sfx_channel_10, 0);
}

// A shot-down spitter spoils "Lifting" in every update of its death.
void burn(c_med& spitter) {
    if (!dying(spitter)) return;
    spitter.i4 = add_wrapped(spitter.i4, 1);
    spitter_emerged = 1;
    if (anim_clock_7 != 0) return;
    play_sfx(snd_explo2, sfx_channel_1, 0);
    const float dy = math_rnd_range(-k_burst_dy, k_burst_dy);
    const float dx = math_rnd_range(-k_burst_dx, k_burst_dx);
    spawn_explosion(trunc_to_int(spitter.x + dx), trunc_to_int(spitter.y + dy), k_burst_strip);
    award_points(spitter, k_burst_points);
}

void fall_off(c_med& spitter) {
    if (anim_clock_5 == 0) spitter.timer = (spitter.timer + 1) % k_mouth_frames;
    spitter.f3 += spitter.f2;
    spitter.y += spitter.f2;
    spitter.f2 += k_fall_gravity;
    if (spitter.y > camera_y + k_fallen_below_view) spitter.i7 = 1;
}

}  // namespace

void behave_emerging_spitter(c_med& actor) {
    start_rising(actor);
    if (actor.state == k_rising) actor.y -= k_rise_step;
    if (actor.state == k_emerged) work_mouth(actor);
    grip_the_lift(actor);
    const int* limit = hit_limit_for_players(k_hit_limit);
    if (limit != nullptr && actor.damage > *limit) actor.i1 = 1;
    spit(actor);
    burn(actor);
    if (actor.state == k_thrown_off) fall_off(actor);
    // Its death done, a spitter lets go of the lift.
    if (actor.i4 == k_dying_updates) {
        actor.i7 = 1;
        area7_scroll_speed += k_grip_drag;
    }
    if (actor.i7 == 1) actor.remove = 1;
}

}  // namespace zv
