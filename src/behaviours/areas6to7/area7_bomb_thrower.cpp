#include "behaviours/areas6to7/area7_bomb_thrower.h"

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Bomb thrower (kind 91) ---------------------------------------------------------------------------

constexpr int k_holding = 0;
constexpr int k_bursting = 1;
constexpr int k_husk = 2;
constexpr int k_husk_frame = 3;

const DifficultyRow<int> k_thrower_hit_limit{3, 5, 5, 8, 7, 10};
constexpr int k_thrower_points = 60;

// The lift carries it down; past this it bursts by itself, bomb and all.
constexpr float k_bottom_y = 1600.0f;

// The burst, counted in i1: the bang on its first update, the husk on its tenth. The counter
// stops at its cap (the husk's never gets there).
constexpr int k_burst_bang = 1;
constexpr int k_burst_ends = 10;
constexpr int k_burst_count_cap = 100;

constexpr int k_bomb = 92;
constexpr float k_bomb_dx = -1.0f;
constexpr float k_bomb_dy = 8.0f;
constexpr float k_bang_dy = 7.0f;
constexpr int k_blast_strip = 2;

void hold_bomb(c_med& actor) {
    if (actor.i6 == 0 && anim_clock_7 == 0) actor.frame = 1 - actor.frame;
    const int* limit = hit_limit_for_players(k_thrower_hit_limit);
    if (limit != nullptr && actor.damage > *limit) {
        actor.i7 = 1;
        actor.state = k_bursting;
        award_points(actor, k_thrower_points);
    }
}

void count_burst(c_med& actor) {
    if (actor.i1 < k_burst_count_cap) actor.i1 = add_wrapped(actor.i1, 1);
    if (actor.i1 == k_burst_ends) {
        actor.state = k_husk;
        actor.frame = k_husk_frame;
    }
}

// The bang: a thrower that was shot down lets its bomb go first.
void bang(const c_med& actor) {
    if (actor.i7 == 1)
        spawn_actor(trunc_to_int(actor.x + k_bomb_dx), trunc_to_int(actor.y + k_bomb_dy), k_bomb, 0, 0, 0, 0, 0, 0, 0,
                    0, 0.0f, 0.0f, 0.0f);
    play_sfx(snd_powblow, sfx_channel_6, 0);
    play_sfx(snd_throw2, sfx_channel_7, 0);
    spawn_explosion(trunc_to_int(actor.x), trunc_to_int(actor.y + k_bang_dy), k_blast_strip);
}

// ---- Thrown bomb (kind 92) ----------------------------------------------------------------------------

constexpr int k_falling = 0;
constexpr int k_exploding = 1;
constexpr int k_bomb_frames = 4;
constexpr float k_fall_gain = 0.2f;
constexpr float k_fall_cap = 4.0f;
constexpr float k_spin_per_speed = 3.0f;
// The floor of the shaft under the lift.
constexpr float k_bomb_floor_y = 1614.0f;

}  // namespace

void behave_bomb_thrower(c_med& actor) {
    if (actor.state == k_holding) hold_bomb(actor);
    if (actor.state == k_bursting) count_burst(actor);
    // Ridden to the bottom unharmed: it bursts from the next update on, with no bomb and no points.
    if (actor.state == k_holding && actor.y > k_bottom_y) actor.state = k_bursting;
    if (actor.i1 == k_burst_bang) bang(actor);
}

void behave_thrown_bomb(c_med& bomb) {
    if (bomb.state == k_falling && anim_clock_5 == 0) bomb.frame = (bomb.frame + 1) % k_bomb_frames;
    bomb.y += bomb.f2;
    if (bomb.f2 < k_fall_cap) bomb.f2 += k_fall_gain;
    if (bomb.y > k_bomb_floor_y) bomb.state = k_exploding;
    bomb.f13 += bomb.f2 * k_spin_per_speed;
    if (bomb.state == k_exploding) {
        play_sfx(snd_explo5, sfx_channel_2, 0);
        spawn_explosion(trunc_to_int(bomb.x), trunc_to_int(bomb.y), k_blast_strip);
        bomb.remove = 1;
    }
}

}  // namespace zv
