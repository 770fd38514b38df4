/*
 * Updates three area-5 hazards, one function each. They share nothing but the global camera_x and
 * the animation clocks. Once triggered, the snake opens its mouth frame by frame and spits shots.
 * While near the view, the acid vent runs a cycle whose length depends on difficulty: droplets,
 * then falling acid, then a sound. The leech falls spinning, lands on a fixed floor and crawls
 * until it is hit or leaves the view.
 */
#include "behaviours/areas1to5/area5_hazards.h"

#include "actors/projectile.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Snake (kind 42) ----------------------------------------------------------------------------------

constexpr int k_snake_triggered = 2;
// The mouth stops at frame 4, and the spit needs frame 3, so it can only come while the mouth is
// one step short of fully open.
constexpr int k_snake_open_frame = 4;
constexpr int k_snake_spits_on_phase = 4;  // of anim_clock_5, the update before the mouth opens fully
constexpr int k_snake_spits_from_frame = 3;
constexpr int k_spit_shot = 35;
constexpr float k_spit_dx = -3.0f;
constexpr float k_spit_dy = -4.0f;
constexpr int k_spit_state = 2;

// ---- Acid vent (kind 44) ------------------------------------------------------------------------------

const DifficultyRow<int> k_vent_period{270, 270, 260, 260, 250, 250};

constexpr int k_acid_fall_shot = 36;
constexpr int k_droplet_shot = 37;
// Thresholds on the vent's timer. With a period of 270 the timer runs 0 to 269: droplets may come
// from 91, falls from 161, and the sound plays once per cycle at 165.
constexpr int k_vent_pours_after = 160;
constexpr int k_vent_sprays_after = 90;
constexpr int k_vent_sound_at = 165;
constexpr float k_fall_dy = -80.0f;
constexpr int k_fall_state = 2;
constexpr float k_droplet_dx = 17.0f;
constexpr float k_droplet_spread = 13.0f;
constexpr float k_droplet_drift = 1.0f;
constexpr float k_droplet_speed_low = 3.0f;
constexpr float k_droplet_speed_high = 4.0f;
constexpr float k_droplet_age = 6.0f;

// The window around the view's left edge in which the vent pours, and the narrower one in which it
// is heard.
struct VentWindow {
    // Distances to the left (behind) and right (ahead) of camera_x.
    float behind;
    float ahead;
};
constexpr VentWindow k_vent_pours_in{50.0f, 340.0f};
constexpr VentWindow k_vent_heard_in{30.0f, 340.0f};
// A vent this far left of camera_x is removed.
constexpr float k_vent_gone_behind = 100.0f;

// Both bounds are strict, so an actor exactly on either edge counts as outside.
bool in_window(const c_med& actor, const VentWindow& window) {
    return camera_x - window.behind < actor.x && actor.x < camera_x + window.ahead;
}

// A droplet leaves 4 to 30 right of the vent (17 ± 13), at its height, with speed 3 to 4, drift ±1
// and a random age under 6 truncated to int. The random draws are taken in this order on every
// call.
void vent_droplet(const c_med& actor) {
    const float drift = math_rnd_range(-k_droplet_drift, k_droplet_drift);
    const float speed = math_rnd_range(k_droplet_speed_low, k_droplet_speed_high);
    const float age = math_rnd(k_droplet_age);
    const float spread = math_rnd_range(-k_droplet_spread, k_droplet_spread);
    spawn_enemy_shot(k_droplet_shot, trunc_to_int(actor.x + k_droplet_dx + spread), trunc_to_int(actor.y),
                     trunc_to_int(age), speed, 0, 0, drift, 0, 0, 0);
}

// ---- Leech (kind 54) ----------------------------------------------------------------------------------

constexpr int k_leech_falling = 0;
constexpr int k_leech_crawling = 1;
constexpr int k_leech_hit = 2;
constexpr int k_leech_gone = 3;

// The leech's body rectangle (x offset, y offset, width, height) by the state it starts the update in.
struct LeechBody {
    int state;
    int dx, dy, w, h;
};
// Only falling and crawling have a body. A leech that starts an update hit or gone keeps the
// rectangle it already had.
constexpr LeechBody k_leech_bodies[] = {{k_leech_falling, 7, 6, 15, 15}, {k_leech_crawling, 1, 13, 22, 10}};

// The crawl by direction (i6): 0 left, 1 right; any other direction stands still.
constexpr float k_leech_crawl_sign[] = {-1.0f, 1.0f};
// Crawl frames run 0 to 4 and only 1 to 3 move it, so two of every five crawl frames stand still.
constexpr int k_leech_fall_frames = 4;
constexpr int k_leech_crawl_frames = 5;
constexpr int k_leech_steps_from = 1;  // the crawl frames 1 to 3 carry it forward
constexpr int k_leech_steps_to = 3;
constexpr float k_leech_spin = -12.0f;
// A falling leech that passes this y lands: it is snapped back to it and starts crawling at frame
// 0.
constexpr float k_arena_floor = 990.0f;
constexpr float k_burst_dx = 12.0f;
constexpr float k_burst_dy = 17.0f;
constexpr int k_burst_strip = 1;
constexpr float k_leech_gone_behind = 30.0f;
constexpr float k_leech_gone_ahead = 350.0f;

void leech_shapes(c_med& actor, int started_in) {
    for (const LeechBody& body : k_leech_bodies) {
        if (body.state != started_in) continue;
        actor.i14 = body.dx;
        actor.i18 = body.dy;
        actor.i19 = body.w;
        actor.i20 = body.h;
    }
}

// Every check uses the state the update began in. A leech that lands here therefore neither crawls
// nor animates as a crawler until the next update.
void leech_moves(c_med& actor, int started_in) {
    if (started_in == k_leech_falling && anim_clock_4 == 0) actor.frame = (actor.frame + 1) % k_leech_fall_frames;
    if (started_in == k_leech_crawling) {
        if (anim_clock_6 == 0) actor.frame = (actor.frame + 1) % k_leech_crawl_frames;
        const bool steps = actor.frame >= k_leech_steps_from && actor.frame <= k_leech_steps_to;
        // i6 indexes k_leech_crawl_sign, so it is limited to 0 or 1 before use. f2 is the distance
        // moved on each stepping frame.
        if (steps && (actor.i6 == 0 || actor.i6 == 1)) actor.x += k_leech_crawl_sign[actor.i6] * actor.f2;
    }
    if (started_in == k_leech_falling) {
        // f1 and f3 are the per-update x and y steps of the fall. f13 turns by -12 each update
        // while falling.
        actor.y += actor.f3;
        actor.x += actor.f1;
        actor.f13 += k_leech_spin;
    }
    if (actor.y > k_arena_floor && started_in == k_leech_falling) {
        actor.state = k_leech_crawling;
        actor.y = k_arena_floor;
        actor.frame = 0;
    }
}

// A leech in the hit state bursts once and becomes gone. One outside camera_x - 30 to camera_x +
// 350 becomes gone without a burst. Either way it is flagged for removal in the same update.
void leech_ends(c_med& actor) {
    actor.shot_through = true;
    if (actor.state == k_leech_hit) {
        play_sfx(snd_explo5, sfx_channel_2, 0);
        spawn_explosion(trunc_to_int(actor.x + k_burst_dx), trunc_to_int(actor.y + k_burst_dy), k_burst_strip);
        actor.state = k_leech_gone;
    }
    if (actor.x < camera_x - k_leech_gone_behind || actor.x > camera_x + k_leech_gone_ahead) actor.state = k_leech_gone;
    if (actor.state == k_leech_gone) actor.remove = 1;
}

}  // namespace

// Does nothing until i6 is 2. On each zero of anim_clock_5 the mouth opens one frame, up to 4.
// When the clock is at phase 4 and the mouth is at frame 3, it spits shot 35 from (-3, -4)
// relative to the actor, with state 2.
void behave_snake(c_med& actor) {
    if (actor.i6 != k_snake_triggered) return;
    if (anim_clock_5 == 0) {
        if (actor.frame < k_snake_open_frame) actor.frame += 1;
    } else if (anim_clock_5 == k_snake_spits_on_phase && actor.frame == k_snake_spits_from_frame) {
        spawn_enemy_shot(k_spit_shot, trunc_to_int(actor.x + k_spit_dx), trunc_to_int(actor.y + k_spit_dy), k_spit_state,
                         0.0f, 0, 0, 0.0f, 0, 0, 0);
    }
}

void behave_acid_vent(c_med& actor) {
    // If the difficulty has no period, the timer stands still and the cycle freezes.
    if (const int* period = by_difficulty(k_vent_period)) actor.timer = add_wrapped(actor.timer, 1) % *period;
    // Shots need the vent between 50 behind and 340 ahead of camera_x. The sound uses a window
    // that starts 30 behind.
    if (in_window(actor, k_vent_pours_in)) {
        if (anim_clock_7 == 0 && actor.timer > k_vent_pours_after)
            spawn_enemy_shot(k_acid_fall_shot, trunc_to_int(actor.x), trunc_to_int(actor.y + k_fall_dy), k_fall_state,
                             0.0f, 0, 0, 0.0f, 0, 0, 0);
        if (anim_clock_2 == 0 && actor.timer > k_vent_sprays_after) vent_droplet(actor);
    }
    if (in_window(actor, k_vent_heard_in) && actor.timer == k_vent_sound_at) play_sfx(snd_acid2, sfx_channel_7, 0);
    if (actor.x < camera_x - k_vent_gone_behind) actor.remove = 1;
}

void behave_leech(c_med& actor) {
    // Read once, because leech_moves may change actor.state, and leech_shapes and leech_ends must
    // work from the same starting state.
    const int started_in = actor.state;
    leech_shapes(actor, started_in);
    leech_moves(actor, started_in);
    leech_ends(actor);
}

}  // namespace zv
