#include "actors/shots/free_sprites.h"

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

constexpr ShotBehaviourRow k_rows[] = {
    {446, behave_ship},
};

}  // namespace

void behave_ship(c_pats& shot) {
    shot.fa += k_ship_swing_step;
    shot.fe += k_ship_spin_step;
    frame_cycle(shot, anim_clock_5, k_ship_frames);
    if (shot.ib == k_ship_arrives) ship_arrive(shot);
    if (shot.ib == k_ship_gone) {
        ship_present = 0;
        shot.remove = 1;
    }
}

std::span<const ShotBehaviourRow> free_sprite_behaviour_rows() { return k_rows; }

}  // namespace zv
