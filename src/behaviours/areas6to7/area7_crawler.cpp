#include "behaviours/areas6to7/area7_crawler.h"

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"
#include "steam/netplay.h"

namespace zv {

namespace {

// `slope_crawler_active`: no crawler, one under way, one that has just burst.
constexpr int k_no_crawler = 0;
constexpr int k_crawler_under_way = 1;
constexpr int k_crawler_burst = 2;

constexpr int k_crawler_kind = 79;

// ==== Spawner (kind 86) =================================================================================

constexpr float k_releases_above_view = 80.0f;  // the spawner counts while this far above the view
constexpr float k_given_up_above_view = 140.0f;
constexpr int k_releases_at = 1;

// ==== Crawler (kind 79) =================================================================================

constexpr int k_falls_right = 1;
constexpr int k_rolls_turning_up = 2;
constexpr int k_falls_left = 3;
constexpr int k_rolls_turning_down = 4;
constexpr int k_bursting = 5;

constexpr float k_fall_gravity = 0.15f;
constexpr float k_fall_speed_cap = 8.0f;
constexpr float k_roll_gain = 0.03f;
constexpr float k_roll_speed_cap = 2.0f;
constexpr float k_slow_roll = 0.2f;
constexpr float k_landing_speed = 0.1f;
constexpr float k_leaving_fall_speed = 1.0f;
constexpr float k_turn_divisor = 9.0f;  // the turning by rotation frames: a frame per 9 px rolled
constexpr int k_rotation_frames = 8;
constexpr int k_roll_frames = 8;
constexpr float k_packet_angle_scale = 1.6f;

// The landing sound is heard for landings strictly inside this band around the view.
constexpr float k_heard_above_view = -60.0f;
constexpr float k_heard_below_view = 280.0f;
constexpr float k_bottom_y = 1608.0f;
constexpr float k_lost_below_view = 500.0f;

// One ramp of the tower, top to bottom: how a falling crawler lands on it and where it rolls. The
// landing line is base_y + slope x (x - anchor_x); the top ramp is flat and is landed on from its
// line down (inclusive), the others strictly below their line, all above the window's bottom.
// Rolling, the crawler heads for the target point until its x reaches the end (at or left of it
// for a ramp rolled leftward, at or right of it for one rolled rightward) and falls off.
struct Ramp {
    int falling_state;
    float window_bottom;
    float base_y;
    float anchor_x;
    float slope;
    bool from_the_line;  // lands at y >= line (else y > line)
    int rolling_state;
    float target_x, target_y;
    bool ends_leftward;  // falls off at x <= target_x (else at x >= target_x)
    int leaving_state;
};
constexpr Ramp k_ramps[] = {
    {k_falls_right, 450.0f, 370.0f, 0.0f, 0.0f, true, k_rolls_turning_up, 5528.0f, 483.0f, true, k_falls_left},
    {k_falls_left, 630.0f, 545.0f, 5479.0f, 0.5f, false, k_rolls_turning_down, 5728.0f, 668.0f, false, k_falls_right},
    {k_falls_right, 800.0f, 731.0f, 5775.0f, -0.5f, false, k_rolls_turning_up, 5528.0f, 855.0f, true, k_falls_left},
    {k_falls_left, 1000.0f, 917.0f, 5479.0f, 0.5f, false, k_rolls_turning_down, 5728.0f, 1040.0f, false, k_falls_right},
    {k_falls_right, 1200.0f, 1103.0f, 5775.0f, -0.5f, false, k_rolls_turning_up, 5528.0f, 1227.0f, true, k_falls_left},
    {k_falls_left, 1300.0f, 1289.0f, 5479.0f, 0.5f, false, k_rolls_turning_down, 5623.0f, 1360.0f, false, k_falls_right},
};
constexpr int k_ramp_count = static_cast<int>(sizeof(k_ramps) / sizeof(k_ramps[0]));

// Half a pixel down per pixel away from the ramp's high end (a halving, exact in floats).
float landing_line(const Ramp& ramp, float x) { return ramp.base_y + ramp.slope * (x - ramp.anchor_x); }

// ---- The crawler's steps, in their order ---------------------------------------------------------------

// The client turns its crawler by the host's angle.
void send_angle(c_med& actor) {
    if ((steam_running != 1 || netplay_active != 1) && host_fill_watch == 0) return;
    netplay_out_packet.poke_s16(k_packet_crawler_angle, trunc_to_int(actor.f2 * k_packet_angle_scale));
}

void fall(c_med& actor) {
    if (actor.state != k_falls_right && actor.state != k_falls_left) return;
    actor.y += actor.f3;
    if (actor.f3 < k_fall_speed_cap) actor.f3 += k_fall_gravity;
    if (actor.state == k_falls_right) {
        actor.x += actor.f1;
    } else {
        actor.x -= actor.f1;
    }
}

void gather_speed(c_med& actor) {
    if (actor.f1 < k_roll_speed_cap) actor.f1 += k_roll_gain;
    if (actor.f1 < k_slow_roll) actor.timer = 1;
}

// Turning up: in degrees with the rotated sprites, else through the eight rotation frames, wrapped
// by the frame number (a turning between -1 and 0 still shows frame 0).
void turn_up(c_med& actor) {
    if (actor.state != k_rolls_turning_up) return;
    gather_speed(actor);
    if (alt_sprites == 1) {
        actor.f2 += actor.f1;
    } else {
        actor.f2 += actor.f1 / k_turn_divisor;
        if (trunc_to_int(actor.f2) > k_rotation_frames - 1) actor.f2 = 0.0f;
        if (trunc_to_int(actor.f2) < 0) actor.f2 = static_cast<float>(k_rotation_frames - 1);
        actor.i14 = trunc_to_int(actor.f2);
    }
    if (anim_clock_12 == 0) actor.frame = add_wrapped(actor.frame, 1) % k_roll_frames;
}

// Turning down: the wrap tests the turning itself, and the body keeps its frame.
void turn_down(c_med& actor) {
    if (actor.state != k_rolls_turning_down) return;
    gather_speed(actor);
    if (alt_sprites == 1) {
        actor.f2 -= actor.f1;
    } else {
        actor.f2 -= actor.f1 / k_turn_divisor;
        if (actor.f2 > static_cast<float>(k_rotation_frames - 1)) actor.f2 = 0.0f;
        if (actor.f2 < 0.0f) actor.f2 = static_cast<float>(k_rotation_frames - 1);
        actor.i14 = trunc_to_int(actor.f2);
    }
}

void land(c_med& actor) {
    for (int r = 0; r < k_ramp_count; ++r) {
        const Ramp& ramp = k_ramps[r];
        if (actor.state != ramp.falling_state || actor.y >= ramp.window_bottom) continue;
        const float line = landing_line(ramp, actor.x);
        const bool below = ramp.from_the_line ? actor.y >= line : actor.y > line;
        if (!below) continue;
        actor.y = line;
        actor.state = ramp.rolling_state;
        actor.i12 = r + 1;
        if (actor.y > camera_y + k_heard_above_view && actor.y < camera_y + k_heard_below_view)
            play_sfx(snd_crawl, sfx_channel_7, 0);
        actor.f1 = k_landing_speed;
    }
}

void reach_bottom(c_med& actor) {
    if (actor.y <= k_bottom_y) return;
    if (actor.y < camera_y + k_heard_below_view) play_sfx(snd_blow, sfx_channel_6, 0);
    actor.state = k_bursting;
}

void roll(c_med& actor) {
    if (actor.state != k_rolls_turning_up && actor.state != k_rolls_turning_down) return;
    if (actor.i12 < 1 || actor.i12 > k_ramp_count) return;
    const Ramp& ramp = k_ramps[actor.i12 - 1];
    const float heading = point_angle(actor.x, actor.y, ramp.target_x, ramp.target_y);
    actor.f9 = heading;
    actor.x += sin_deg(heading) * actor.f1;
    actor.y += cos_deg(heading) * actor.f1;
    const bool off = ramp.ends_leftward ? actor.x <= ramp.target_x : actor.x >= ramp.target_x;
    if (!off) return;
    actor.state = ramp.leaving_state;
    actor.i12 = 0;
    actor.f3 = k_leaving_fall_speed;
}

void lose_below_view(c_med& actor) {
    if (actor.y <= camera_y + k_lost_below_view) return;
    actor.state = k_bursting;
    slope_crawler_active = k_no_crawler;
}

// ---- The burst -----------------------------------------------------------------------------------------

constexpr int k_chunk = 77;
constexpr float k_body_half = 23.0f;

struct Corner {
    float dx, dy;
    int first_look;
};
constexpr Corner k_corners[] = {
    {k_body_half, -k_body_half, 0}, {-k_body_half, -k_body_half, 4}, {k_body_half, k_body_half, 8},
    {-k_body_half, k_body_half, 12}};
constexpr int k_corner_looks = 4;
constexpr int k_all_looks = 16;
constexpr int k_scattered_rounds[] = {8, 14};

struct ChunkFlight {
    float rise;
    float look;
    float sideways;
};
ChunkFlight draw_flight(float looks) {
    const float rise = math_rnd_range(2.0f, 4.0f);
    const float look = math_rnd_range(0.0f, looks);
    const float sideways = math_rnd_range(-3.0f, 3.0f);
    return {rise, look, sideways};
}

void throw_chunk(float x, float y, const ChunkFlight& flight, float first_look) {
    spawn_enemy_shot(k_chunk, trunc_to_int(x), trunc_to_int(y), 0, flight.sideways,
                     trunc_to_int(flight.look + first_look), 0, flight.rise, 0, 0, 0);
}

void burst(c_med& actor) {
    if (actor.state != k_bursting) return;
    for (const Corner& corner : k_corners) {
        const ChunkFlight flight = draw_flight(static_cast<float>(k_corner_looks));
        throw_chunk(actor.x + corner.dx, actor.y + corner.dy, flight, static_cast<float>(corner.first_look));
    }
    for (int chunks : k_scattered_rounds) {
        for (int c = 0; c < chunks; ++c) {
            const ChunkFlight flight = draw_flight(static_cast<float>(k_all_looks));
            const float dx = math_rnd_range(-k_body_half, k_body_half);
            const float dy = math_rnd_range(-k_body_half, k_body_half);
            throw_chunk(actor.x + dx, actor.y + dy, flight, 0.0f);
        }
    }
    actor.remove = 1;
    slope_crawler_active = k_crawler_burst;
}

using Step = void (*)(c_med&);
constexpr Step k_crawler_steps[] = {send_angle, fall,         turn_up,         turn_down, land,
                                    reach_bottom, roll, lose_below_view, burst};

}  // namespace

// A spawner that finds another crawler under way counts on past its release count and waits for a
// burst to set it back.
void behave_slope_crawler_spawner(c_med& actor) {
    if (slope_crawler_active == k_crawler_burst) {
        actor.frame = 0;
        slope_crawler_active = k_no_crawler;
    }
    if (actor.y < camera_y - k_releases_above_view) {
        if (actor.i6 == 0) actor.frame = add_wrapped(actor.frame, 1);
        if (actor.frame == k_releases_at && slope_crawler_active == k_no_crawler) {
            spawn_actor(trunc_to_int(actor.x), trunc_to_int(actor.y), k_crawler_kind, 0, actor.state, 0, 0, 0, 0, 0, 0,
                        0.0f, 0.0f, 0.0f);
            slope_crawler_active = k_crawler_under_way;
            actor.i1 = 1;
        }
    }
    if (actor.y < camera_y - k_given_up_above_view) actor.i1 = 1;
    if (actor.i1 == 1) actor.remove = 1;
}

void behave_slope_crawler(c_med& actor) {
    for (Step step : k_crawler_steps) step(actor);
}

}  // namespace zv
