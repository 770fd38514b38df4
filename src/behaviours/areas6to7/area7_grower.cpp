#include "behaviours/areas6to7/area7_grower.h"

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

constexpr int k_spore = 94;
constexpr int k_spore_cloud = 418;
constexpr int k_blast_strip = 2;

// ---- Grower (kind 93) ---------------------------------------------------------------------------------

// What a grower does by the way it faces (its state from the placement): the state its spores
// drift in, where they come out beside it (x + spore_dx), the side of its cloud at the bottom, its
// fragments' start (x + fragment_dx) and the range of their sideways speed.
struct GrowerSide {
    int state;
    int spore_state;
    float spore_dx;
    float cloud_dx;
    float fragment_dx;
    float fragment_a_low, fragment_a_high;
};
constexpr GrowerSide k_grower_sides[] = {
    {1, 1, -24.0f, -60.0f, -4.0f, 0.4f, 2.3f},
    {2, 2, 24.0f, 60.0f, 4.0f, -2.3f, -0.4f},
};

const GrowerSide* grower_side(int state) {
    for (const GrowerSide& side : k_grower_sides)
        if (side.state == state) return &side;
    return nullptr;
}

// It wakes during the lift ride once it lies more than this far below the view's top.
constexpr int k_ride_progress = 6;
constexpr float k_wakes_below_view_top = 60.0f;

// Growth in i1, a step on clock 5: the fragments fly on the last step before it is grown.
constexpr int k_fragment_step = 5;
constexpr int k_grown = 6;
constexpr int k_release_cycle = 28;
constexpr int k_fragments_per_update = 8;

// The lift's bottom: there it stops releasing for good.
constexpr float k_bottom_y = 1608.0f;

constexpr float k_spore_dy = 4.0f;
constexpr float k_spore_start_f3 = 1.2f;
constexpr int k_first_pair_at = 1;  // the timer of the first two spores
constexpr int k_spore_on_grower_frame = 1;

// A fragment (shot type 82): its look, life, lift, floor and the spread of its start, drawn in
// this order for every fragment.
constexpr int k_fragment = 82;
constexpr float k_fragment_dy = 2.0f;
constexpr float k_look_low = 0.0f, k_look_high = 4.0f;
constexpr float k_life_low = 20.0f, k_life_high = 35.0f;
constexpr float k_lift_low = 0.4f, k_lift_high = 2.0f;
constexpr float k_floor_low = 1610.0f, k_floor_high = 1629.0f;
constexpr float k_spread = 8.0f;

void spawn_spore(float x, float y, int frame, int state) {
    spawn_actor(trunc_to_int(x), trunc_to_int(y), k_spore, frame, state, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f,
                k_spore_start_f3);
}

void throw_fragments(c_med& actor, const GrowerSide& side) {
    for (actor.i2 = 0; actor.i2 < k_fragments_per_update; actor.i2 = add_wrapped(actor.i2, 1)) {
        const float look = math_rnd_range(k_look_low, k_look_high);
        const float life = math_rnd_range(k_life_low, k_life_high);
        const float lift = math_rnd_range(k_lift_low, k_lift_high);
        const float floor = math_rnd_range(k_floor_low, k_floor_high);
        const float sideways = math_rnd_range(side.fragment_a_low, side.fragment_a_high);
        const float dy = math_rnd_range(-k_spread, k_spread);
        const float dx = math_rnd_range(-k_spread, k_spread);
        spawn_enemy_shot(k_fragment, trunc_to_int(actor.x + side.fragment_dx + dx),
                         trunc_to_int(actor.y + k_fragment_dy + dy), 0, sideways, 0, trunc_to_int(floor), lift, 0,
                         trunc_to_int(life), trunc_to_int(look));
    }
}

void release_spores(const c_med& actor, const GrowerSide& side) {
    const float y = actor.y + k_spore_dy;
    if (actor.timer == k_first_pair_at) {
        spawn_spore(actor.x, y, k_spore_on_grower_frame, side.spore_state);
        spawn_spore(actor.x + side.spore_dx, y, 0, side.spore_state);
    } else if (actor.frame == 0 && actor.timer > 0) {
        spawn_spore(actor.x + side.spore_dx, y, 0, side.spore_state);
    }
}

// ---- Grower spore (kind 94) ---------------------------------------------------------------------------

// By state: its drift, the far side of the shaft where it bursts (beyond: x > far_x drifting
// right, x < far_x drifting left) and the bursting state it turns to.
struct SporeDrift {
    int state;
    float dx;
    float far_x;
    int bursts_as;
};
constexpr SporeDrift k_spore_drifts[] = {
    {1, 0.6f, 8598.0f, 3},
    {2, -0.6f, 8377.0f, 4},
};
constexpr int k_burst_states[] = {3, 4};
constexpr float k_spore_floor_y = 1623.0f;

// The bob: the vertical speed swings between -1.2 and 1.2 by 0.2 an update, sinking faster
// (timer 0) until it passes the top, then rising (timer 1) until it passes the bottom.
constexpr int k_sinking = 0;
constexpr int k_rising = 1;
constexpr float k_bob_step = 0.2f;
constexpr float k_bob_limit = 1.2f;

void bob(c_med& spore) {
    spore.y += spore.f3;
    if (spore.timer == k_sinking) spore.f3 += k_bob_step;
    if (spore.timer == k_rising) spore.f3 -= k_bob_step;
    if (spore.f3 > k_bob_limit && spore.timer == k_sinking) {
        spore.f3 = k_bob_limit;
        spore.timer = k_rising;
    }
    if (spore.f3 < -k_bob_limit && spore.timer == k_rising) {
        spore.f3 = -k_bob_limit;
        spore.timer = k_sinking;
    }
}

bool bursting(const c_med& spore) {
    for (int state : k_burst_states)
        if (spore.state == state) return true;
    return false;
}

}  // namespace

void behave_grower(c_med& actor) {
    if (actor.y > camera_y + k_wakes_below_view_top && actor.i6 == 0 && area_progress == k_ride_progress)
        actor.i7 = 1;
    if (anim_clock_5 == 0 && actor.i6 == 0 && actor.i1 < k_grown && actor.i7 == 1) actor.i1 = add_wrapped(actor.i1, 1);
    if (actor.i1 == k_grown) {
        actor.frame = (actor.frame + 1) % k_release_cycle;
        actor.timer = add_wrapped(actor.timer, 1);
        if (actor.timer == 1) play_sfx(snd_glass, sfx_channel_8, 0);
    }
    const GrowerSide* side = grower_side(actor.state);
    if (actor.y > k_bottom_y && actor.i4 == 0) {
        actor.i4 = 1;
        if (side != nullptr)
            spawn_enemy_shot(k_spore_cloud, trunc_to_int(actor.x + side->cloud_dx), trunc_to_int(actor.y), 0, 0.0f, 0, 0,
                             0.0f, 0, 0, 0);
    }
    if (side == nullptr) return;
    if (actor.i4 == 0) release_spores(actor, *side);
    if (actor.i1 == k_fragment_step) throw_fragments(actor, *side);
}

void behave_grower_spore(c_med& spore) {
    for (const SporeDrift& drift : k_spore_drifts)
        if (spore.state == drift.state) spore.x += drift.dx;
    bob(spore);
    spore.shot_through = true;
    for (const SporeDrift& drift : k_spore_drifts) {
        if (spore.state != drift.state) continue;
        const bool past_far_side = drift.dx > 0.0f ? spore.x > drift.far_x : spore.x < drift.far_x;
        if (past_far_side || spore.y > k_spore_floor_y) spore.state = drift.bursts_as;
        break;
    }
    if (!bursting(spore)) return;
    play_sfx(snd_explo6, sfx_channel_9, 0);
    spawn_explosion(trunc_to_int(spore.x), trunc_to_int(spore.y), k_blast_strip);
    spawn_enemy_shot(k_spore_cloud, trunc_to_int(spore.x), trunc_to_int(spore.y), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    spore.remove = 1;
}

}  // namespace zv
