/*
 * Five self-ending effect shot types, each run by its own behaviour. The table pairs each type
 * number with its behaviour, and effect_shot_behaviour_rows hands that table to the dispatcher.
 * Every update, a behaviour advances the shot's counters or motion. Once its limit is passed, it
 * sets remove.
 */
#include "actors/shots/effect_shots.h"

#include "actors/whole_pixels.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// Each row pairs a shot type with the function run for it; the whole array is returned as a span,
// so adding a type here is enough to register it.
constexpr ShotBehaviourRow k_effect_shot_rows[] = {
    {68, behave_title_flash},
    {84, behave_title_piece},
    {427, behave_water_splash},
    {428, behave_charge_glow},
    {450, behave_spark_trail},
};

// The check is "greater than", so the shot is removed on the update its frame reaches 10, not on
// frame 9.
constexpr int k_title_flash_last_frame = 9;

// Subtracted from fb every update; since y -= fb, a positive fb rises and then turns into a fall,
// e.g. a launch fb of 3.0 stops rising after about 21 updates.
constexpr float k_title_piece_gravity = 0.14f;
constexpr float k_title_piece_floor = 241.0f;
constexpr int k_title_piece_updates = 50;

constexpr int k_splash_frame_updates = 3;
constexpr int k_splash_shrink_from = 3;
constexpr float k_splash_shrink = 0.06f;
constexpr int k_splash_last_frame = 6;

// The glow is spawned with dir 3 and picks one of its two looks (sprite 1 or 2) on its first update.
constexpr int k_glow_unsettled = 3;
// Writing this into dir after the pick keeps the random look from being chosen again on later
// updates.
constexpr int k_glow_settled = 6;
constexpr float k_glow_closing_speed = 2.0f;
constexpr int k_glow_frame_updates = 3;
constexpr int k_glow_last_frame = 4;

constexpr int k_spark_trail_updates = 6;

}  // namespace

std::span<const ShotBehaviourRow> effect_shot_behaviour_rows() { return k_effect_shot_rows; }

void behave_title_flash(c_pats& shot) {
    if (anim_clock_3 == 0) shot.frame = add_wrapped(shot.frame, 1);
    if (shot.frame > k_title_flash_last_frame) shot.remove = 1;
}

void behave_title_piece(c_pats& shot) {
    // y moves by fb before gravity is applied, so the first update uses the full launch speed.
    shot.y -= shot.fb;
    shot.fb -= k_title_piece_gravity;
    shot.x += shot.fa;
    shot.ib = add_wrapped(shot.ib, 1);
    // With ib starting at 0, the piece lasts at most 51 updates even if it never falls below the
    // floor.
    if (shot.y > k_title_piece_floor || shot.ib > k_title_piece_updates) shot.remove = 1;
}

void behave_water_splash(c_pats& shot) {
    if (count_round(shot.state, k_splash_frame_updates)) shot.frame = add_wrapped(shot.frame, 1);
    // The scale drops by 0.06 on every update from frame 3 on, not once per frame.
    if (shot.frame >= k_splash_shrink_from) shot.scale -= k_splash_shrink;
    if (shot.frame > k_splash_last_frame) shot.remove = 1;
}

void behave_charge_glow(c_pats& shot) {
    if (shot.dir == k_glow_unsettled) {
        const float look = math_rnd_range(1.0f, 3.0f);
        shot.sprite = trunc_to_int(look);
        shot.dir = k_glow_settled;
    }
    // fa and fd carry the gun's own motion of this update.
    shot.x = shot.x - k_glow_closing_speed * sin_deg(shot.fb) + shot.fa;
    // Subtracting sin/cos of fb moves the glow 2 pixels per update against heading fb, while
    // adding fa and fd keeps it travelling with the gun.
    shot.y = shot.y - k_glow_closing_speed * cos_deg(shot.fb) + shot.fd;
    if (count_round(shot.state, k_glow_frame_updates)) shot.frame = add_wrapped(shot.frame, 1);
    if (shot.frame > k_glow_last_frame) shot.remove = 1;
}

void behave_spark_trail(c_pats& shot) {
    shot.variant = add_wrapped(shot.variant, 1);
    // Equality is tested, so with variant starting at 0 the trail is removed on its sixth update.
    if (shot.variant == k_spark_trail_updates) shot.remove = 1;
}

}  // namespace zv
