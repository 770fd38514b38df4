/*
 * Runs each hanging glass pane every update: a random start frame set once, a slow bob, a glint
 * that alternates an eight-frame sweep with a 50-update rest, and an alpha that brightens while
 * the glint is on frames 1 to 4. The pane at x 6994 starts falling once hidden_life_opened is 1,
 * speeds up each update, and on passing y 1532 snaps to that line, plays the glass sound and
 * spawns five shards. The pane keeps its glint phase in timer, the rest count in i1, the fall
 * phase in i7, the fall speed in f2 and the start flag in i14.
 */
#include "behaviours/areas6to7/area7_glass.h"

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Hanging ------------------------------------------------------------------------------------------

constexpr int k_bobs = 1;  // state 1 bobs; any other hangs still
// The pane drops a pixel on phase 0 of anim_clock_40 and rises one on phase 20, so it is back in
// place each cycle.
constexpr int k_bob_down_on = 0;
constexpr int k_bob_up_on = 20;

constexpr float k_glint_frames = 8.0f;  // the first frame is drawn in [0, 8)
constexpr int k_last_glint_frame = 7;
constexpr int k_glinting = 0;
constexpr int k_resting = 1;
constexpr int k_rest_length = 50;

// The glint brightens the pane over frames 1 to 4 and fades it otherwise.
constexpr int k_bright_from = 1;
constexpr int k_bright_to = 4;
constexpr float k_alpha_step = 0.06f;
constexpr float k_alpha_high = 1.0f;
constexpr float k_alpha_low = 0.3f;

// ---- Falling ------------------------------------------------------------------------------------------

constexpr int k_hanging = 0;
constexpr int k_falling = 1;
constexpr int k_shattered = 2;

// Only the pane over the hidden extra life lets go.
constexpr float k_released_pane_x = 6994.0f;
constexpr float k_first_fall_speed = 0.4f;
constexpr float k_fall_gain = 0.2f;
constexpr float k_floor_y = 1532.0f;

constexpr int k_shard = 452;
struct ShardRow {
    float dx, dy;
    float fa, fb;
};
// In the order of their numbers (their ib).
constexpr ShardRow k_shards[] = {
    {-5.0f, -8.0f, 2.1f, -2.0f}, {-9.0f, 5.0f, 1.2f, -1.0f}, {5.0f, 9.0f, 0.0f, 0.3f},
    {10.0f, -2.0f, 0.9f, 0.8f},  {7.0f, -9.0f, 2.0f, 1.5f},
};

constexpr float k_left_behind = -60.0f;

// i14 makes this run once; the random start frame, truncated to 0 through 7, keeps panes from
// glinting in step.
void first_update(c_med& pane) {
    if (pane.i14 != 0) return;
    const float first_frame = math_rnd(k_glint_frames);
    pane.frame = trunc_to_int(first_frame);
    pane.i14 = 1;
}

void bobs(c_med& pane) {
    if (pane.state != k_bobs || pane.i6 != 0) return;
    if (anim_clock_40 == k_bob_down_on) pane.y += 1.0f;
    if (anim_clock_40 == k_bob_up_on) pane.y -= 1.0f;
}

// Stepping past frame 7 starts the rest, and the rest branch runs in the same update, so i1 is
// already 1 when it is entered.
void glints(c_med& pane) {
    if (pane.timer == k_glinting) {
        if (anim_clock_4 == 0) pane.frame = add_wrapped(pane.frame, 1);
        if (pane.frame > k_last_glint_frame) {
            pane.timer = k_resting;
            pane.frame = 0;
        }
    }
    if (pane.timer == k_resting) {
        pane.i1 = add_wrapped(pane.i1, 1);
        if (pane.i1 == k_rest_length) {
            pane.i1 = 0;
            pane.timer = k_glinting;
        }
    }
}

// From 0.3, twelve bright updates reach the top: 0.3 + 12 × 0.06 = 1.02, clamped to 1.0.
void shines(c_med& pane) {
    if (pane.frame >= k_bright_from && pane.frame <= k_bright_to) {
        pane.alpha += k_alpha_step;
        if (pane.alpha > k_alpha_high) pane.alpha = k_alpha_high;
    } else {
        pane.alpha -= k_alpha_step;
        if (pane.alpha < k_alpha_low) pane.alpha = k_alpha_low;
    }
}

void lets_go(c_med& pane) {
    if (hidden_life_opened == 1 && pane.x == k_released_pane_x && pane.i7 == k_hanging) {
        pane.i7 = k_falling;
        pane.f2 = k_first_fall_speed;
    }
}

void shatters(c_med& pane) {
    pane.y = k_floor_y;
    pane.i7 = k_shattered;
    play_sfx(snd_glass, sfx_channel_2, 0);
    int number = 0;
    // number passes each shard its position in k_shards, 0 to 4, as the last argument.
    for (const ShardRow& s : k_shards) {
        spawn_enemy_shot(k_shard, trunc_to_int(pane.x + s.dx), trunc_to_int(pane.y + s.dy), 0, s.fa, 0, 0, s.fb, 0, 0,
                         number);
        ++number;
    }
}

// The speed runs 0.4, 0.6, 0.8 and so on, so after n updates the pane has dropped 0.4n + 0.1n(n −
// 1).
void falls(c_med& pane) {
    if (pane.i7 != k_falling) return;
    pane.y += pane.f2;
    pane.f2 += k_fall_gain;
    if (pane.y > k_floor_y) shatters(pane);
}

}  // namespace

void behave_falling_glass(c_med& pane) {
    first_update(pane);
    bobs(pane);
    glints(pane);
    shines(pane);
    lets_go(pane);
    falls(pane);
    // A pane is removed in the same update it shatters, so only its shards stay on screen.
    if (pane.x < camera_x + k_left_behind || pane.i7 == k_shattered) pane.remove = 1;
}

}  // namespace zv
