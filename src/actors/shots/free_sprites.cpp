#include "actors/shots/free_sprites.h"

#include "data/settings.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- The ship ---------------------------------------------------------------------------------------
constexpr float k_ship_swing_step = 6.0f;       // fa: its swinging parts
constexpr float k_ship_spin_step = 10.0f;       // fe: its turning parts
constexpr int k_ship_frames = 4;

// The ship's errands, by ib.
constexpr int k_ship_arrives = 0;
constexpr int k_ship_escapes = 1;
constexpr int k_ship_gone = 2;

// The arrival's legs, by dir: 0 before its first update, 1 sinking and hovering, 2 climbing away.
constexpr int k_leg_start = 0;
constexpr int k_leg_sinking = 1;
constexpr int k_leg_climbing = 2;

constexpr float k_arrival_speed = 4.0f;        // fd when it comes in
constexpr float k_sink_braking = 0.04f;        // fd lost per update while sinking
constexpr float k_climb_gain = 0.03f;          // fd gained per update while climbing
constexpr int k_hover_updates = 250;           // variant: updates from its arrival to the climb
constexpr float k_gone_above = -150.0f;        // y above which it has left the level

void ship_start(c_pats& shot) {
    shot.fd = k_arrival_speed;
    shot.dir = k_leg_sinking;
}

void ship_sink(c_pats& shot) {
    shot.y += shot.fd;
    shot.fd -= k_sink_braking;
    if (shot.fd < 0.0f) shot.fd = 0.0f;
    shot.variant += 1;
    if (shot.variant == k_hover_updates) shot.dir = k_leg_climbing;
}

void ship_climb(c_pats& shot) {
    shot.y -= shot.fd;
    shot.x += shot.fd / 2.0f;
    shot.fd += k_climb_gain;
    if (shot.y < k_gone_above) shot.ib = k_ship_gone;
}

// The first update sets out and sinks at once; the climb begins on the update after the 250th.
void ship_arrive(c_pats& shot) {
    if (shot.dir == k_leg_start) ship_start(shot);
    if (shot.dir == k_leg_sinking)
        ship_sink(shot);
    else if (shot.dir == k_leg_climbing)
        ship_climb(shot);
}

// The escape after the last boss, by dir: 0 before its first update, 1 lifting off and braking,
// 2 holding still while the view pans away, until the ending is asked for.
constexpr int k_escape_lifting = 1;
constexpr int k_escape_panning = 2;

constexpr float k_escape_speed = 9.0f;         // fd when it lifts off
constexpr float k_escape_rises_above = 5.0f;   // it climbs only while fd is above this
constexpr float k_escape_braking = 0.2f;       // fd lost per update while lifting
constexpr int k_escape_drags_view = 1;         // sprite: the view sinks with the braking ship
constexpr int k_escape_hand_over_at = 200;     // ig: the escape's second phase, the request cleared
constexpr float k_pan_gain = 0.08f;            // fd gained per update after the hand-over
constexpr float k_pan_top_speed = 7.0f;
constexpr int k_ending_at_50 = 450;            // ig at which the ending is asked for, by rate
constexpr int k_ending_at_60 = 500;

void ship_lift(c_pats& shot) {
    if (shot.fd > k_escape_rises_above) shot.y -= shot.fd;
    shot.fd -= k_escape_braking;
    if (shot.sprite == k_escape_drags_view) {
        camera_y += shot.fd;
        shot.ic += 1;
    }
    if (shot.fd < 0.0f) {
        shot.fd = 0.0f;
        shot.dir = k_escape_panning;
    }
}

// The view pans left and down past the still ship, slowly at first.
void ship_hold(c_pats& shot) {
    shot.ig += 1;
    if (shot.ig == k_escape_hand_over_at) {
        escape_phase = 2;
        ending_request = 0;
    }
    if (shot.ig > k_escape_hand_over_at && shot.fd < k_pan_top_speed) shot.fd += k_pan_gain;
    camera_x -= shot.fd;
    camera_y += shot.fd / 2.0f;
    if (shot.ig == (update_rate == 60 ? k_ending_at_60 : k_ending_at_50)) ending_request = 1;
}

// The first update sets out and lifts at once, as the arrival's does.
void ship_escape(c_pats& shot) {
    if (shot.dir == k_leg_start) {
        shot.fd = k_escape_speed;
        shot.dir = k_escape_lifting;
    }
    if (shot.dir == k_escape_lifting)
        ship_lift(shot);
    else if (shot.dir == k_escape_panning)
        ship_hold(shot);
}

constexpr ShotBehaviourRow k_rows[] = {
    {446, behave_ship},
};

}  // namespace

void behave_ship(c_pats& shot) {
    shot.fa += k_ship_swing_step;
    shot.fe += k_ship_spin_step;
    frame_cycle(shot, anim_clock_5, k_ship_frames);
    if (shot.ib == k_ship_arrives) ship_arrive(shot);
    if (shot.ib == k_ship_escapes) ship_escape(shot);
    if (shot.ib == k_ship_gone) {
        ship_present = 0;
        shot.remove = 1;
    }
}

std::span<const ShotBehaviourRow> free_sprite_behaviour_rows() { return k_rows; }

}  // namespace zv
