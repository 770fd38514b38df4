#include "behaviours/areas1to5/power_capsule.h"

#include "actors/powerups/powerup.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {

constexpr int k_waiting = -1;
constexpr int k_flying = 0;
constexpr int k_opened = 1;

constexpr int k_path_right = 0;
constexpr int k_path_rising = 1;
constexpr int k_keep_path = -1;  // a wake that leaves the path as spawned

constexpr int k_wave_rising = 0;
constexpr int k_wave_falling = 1;
constexpr float k_wave_step = 0.2f;
constexpr float k_wave_limit = 3.0f;

constexpr int k_first_content = 1;
constexpr int k_last_content = 7;
constexpr float k_drop_speed = 3.0f;
constexpr float k_slow_drop_speed = 2.0f;
constexpr int k_opening_points = 1000;
constexpr int k_explosion_strip = 2;
constexpr int k_powerup_falls = 1;

constexpr int k_area_slow_drops = 6;
constexpr int k_area_leaves_upwards = 7;
constexpr float k_leave_above_view = 50.0f;

// A strip against the view that wakes a waiting capsule, and what the waking sets.
struct WakeStrip {
    float dx, dy;   // the strip's corner relative to the view's corner
    int w, h;
    int path;       // the path it sets, or k_keep_path
    int slow_drop;  // 1 sets i3: the power-up falls at the slow speed
};

// The capsule box (x - 10, y - 4, 18 by 8) and the strips it wakes on, tested in row order.
constexpr float k_box_dx = -10.0f;
constexpr float k_box_dy = -4.0f;
constexpr int k_box_w = 18;
constexpr int k_box_h = 8;
constexpr WakeStrip k_wake_strips[] = {
    {-40.0f, 0.0f, 12, 240, k_keep_path, 0},    // left strip: flies right as spawned
    {0.0f, 260.0f, 320, 10, k_path_rising, 0},  // bottom strip: rises
};

// Area 6 only: its capsules test the box 50 pixels further right against two bands across the view.
constexpr float k_area6_box_dx = 40.0f;
constexpr WakeStrip k_area6_wake_strips[] = {
    {0.0f, 40.0f, 320, 10, k_keep_path, 1},
    {0.0f, 165.0f, 320, 10, k_keep_path, 1},
};

void wake_on(c_med& actor, float box_dx, const WakeStrip (&strips)[2]) {
    const PixelRect box = actor_box(actor, box_dx, k_box_dy, k_box_w, k_box_h);
    for (const WakeStrip& strip : strips) {
        if (actor.state != k_waiting) return;
        if (!rects_touch(box, view_box(strip.dx, strip.dy, strip.w, strip.h))) continue;
        actor.state = k_flying;
        if (strip.path != k_keep_path) actor.i4 = strip.path;
        if (strip.slow_drop != 0) actor.i3 = 1;
    }
}

void fly(c_med& actor) {
    if (anim_clock_4 == 0) actor.i5 = (actor.i5 + 1) % 4;
    if (actor.frame == k_wave_rising) {
        actor.f3 += k_wave_step;
    } else if (actor.frame == k_wave_falling) {
        actor.f3 -= k_wave_step;
    }
    if (actor.f3 > k_wave_limit && actor.frame == k_wave_rising) {
        actor.f3 = k_wave_limit;
        actor.frame = k_wave_falling;
    }
    if (actor.f3 < -k_wave_limit && actor.frame == k_wave_falling) {
        actor.f3 = -k_wave_limit;
        actor.frame = k_wave_rising;
    }
    if (actor.i4 == k_path_right) {
        actor.y += actor.f3;
        actor.x += 2.0f;
    } else if (actor.i4 == k_path_rising) {
        actor.x += actor.f3;
        actor.y -= 1.5f;
    }
}

void open(c_med& actor) {
    if (current_area == k_area_slow_drops) actor.i3 = 1;
    const int x = trunc_to_int(actor.x);
    const int y = trunc_to_int(actor.y);
    if (actor.timer >= k_first_content && actor.timer <= k_last_content)
        spawn_powerup(x, y, actor.timer, k_powerup_falls, actor.i3 == 1 ? k_slow_drop_speed : k_drop_speed);
    spawn_explosion(x, y, k_explosion_strip);
    award_points(actor, k_opening_points);
    play_sfx(snd_powblow, sfx_channel_7, 0);
}

}  // namespace

void behave_power_capsule(c_med& actor) {
    if (actor.state == k_waiting && actor.i6 == 0) {
        wake_on(actor, k_box_dx, k_wake_strips);
        if (current_area == k_area_slow_drops) wake_on(actor, k_area6_box_dx, k_area6_wake_strips);
    }
    if (actor.i6 == 0 && actor.state == k_flying) fly(actor);
    actor.shot_through = true;
    if (actor.state == k_opened) open(actor);
    if (current_area == k_area_leaves_upwards && actor.state == k_flying && actor.y < camera_y - k_leave_above_view)
        actor.state = k_opened;
    if (actor.state == k_opened) actor.remove = 1;
}

}  // namespace zv
