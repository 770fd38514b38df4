#include "behaviours/areas6to7/final_arena_hazards.h"

#include <climits>
#include <iterator>

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Tremor vents (kind 109) -------------------------------------------------------------------------------

constexpr int k_puff_shot = 106;

// The two vents: the right one at the actor, the left one 216 pixels to its left. Each puffs at
// (x + dx, y + rnd(34) - 20), drifting away from its wall at rnd(2) + fa_from pixels an update, with
// fb = rnd(0.8) - 0.3; the draws in the order fb, fa, y offset, the right vent first.
struct Vent {
    float dx;
    float fa_from;
};
constexpr Vent k_vents[] = {{0.0f, 0.5f}, {-216.0f, -2.5f}};
constexpr float k_puff_fa_spread = 2.0f;
constexpr float k_puff_fb_spread = 0.8f;
constexpr float k_puff_fb_from = -0.3f;
constexpr float k_puff_dy_spread = 34.0f;
constexpr float k_puff_dy_from = -20.0f;

// The puffs by the arena's step: falling while the floor climbs (below 24), rising (ib 1) at 24,
// none once the floor is through the roof.
struct PuffStep {
    int from;
    int to;
    int ib;
};
constexpr PuffStep k_puff_steps[] = {{INT_MIN, 23, 0}, {24, 24, 1}};

// The sway: from the pair's 31st update, while the floor climbs, each axis of the view moves by its
// speed, which swings by 0.01 an update between -limit and +limit, growing while its flag is 0 and
// shrinking while it is 1; at a limit the speed is held there and the flag flips.
struct SwayAxis {
    float* camera;
    float c_med::*speed;
    int c_med::*flag;
    float limit;
};
const SwayAxis k_sway_axes[] = {{&camera_x, &c_med::f3, &c_med::frame, 0.7f},
                                 {&camera_y, &c_med::f2, &c_med::i1, 0.5f}};
constexpr int k_sways_from = 31;
constexpr int k_sways_below_step = 24;
constexpr float k_sway_change = 0.01f;
constexpr int k_growing = 0;
constexpr int k_shrinking = 1;

const PuffStep* puff_step() {
    for (const PuffStep& s : k_puff_steps)
        if (area_progress >= s.from && area_progress <= s.to) return &s;
    return nullptr;
}

void puff(const c_med& vents, const Vent& v, int ib) {
    const float fb = math_rnd(k_puff_fb_spread) + k_puff_fb_from;
    const float fa = math_rnd(k_puff_fa_spread) + v.fa_from;
    const float dy = math_rnd(k_puff_dy_spread);
    spawn_enemy_shot(k_puff_shot, trunc_to_int(vents.x + v.dx), trunc_to_int(vents.y + dy + k_puff_dy_from), 0, fa, 0,
                     0, fb, 0, 0, ib);
}

void sway(c_med& vents, const SwayAxis& a) {
    float& speed = vents.*a.speed;
    int& flag = vents.*a.flag;
    *a.camera += speed;
    if (flag == k_growing) speed += k_sway_change;
    if (flag == k_shrinking) speed -= k_sway_change;
    if (speed >= a.limit) {
        speed = a.limit;
        flag = k_shrinking;
    }
    if (speed <= -a.limit) {
        speed = -a.limit;
        flag = k_growing;
    }
}

// ---- Swarmers (kind 119) ----------------------------------------------------------------------------------

// By size class i6: the side of the hit square (i14), half of it (i18) and the first of the class's
// two frames (timer).
struct SizeClass {
    int side;
    int half;
    int frame_offset;
};
constexpr SizeClass k_size_classes[] = {{16, 8, 0}, {12, 6, 2}, {10, 5, 4}};

constexpr int k_flying = 0;
constexpr int k_hit = 1;
constexpr int k_gone = 2;

constexpr int k_wing_frames = 2;
constexpr float k_swarmer_speed = 0.5f;
// The turn changes when the timer reaches 40: a new turn of rnd(3) - 1.5 degrees an update, and the
// timer restarts at int(rnd(-20)), -19 to 0.
constexpr int k_turn_at = 40;
constexpr float k_turn_spread = 3.0f;
constexpr float k_turn_from = -1.5f;
constexpr float k_turn_timer_restart = -20.0f;

constexpr int k_swarmer_points = 20;
constexpr int k_swarmer_blast = 423;

// The arena's floor band: a swarmer at y 1633 or lower between these x is set down at 1635 and
// cannot rise above it there.
constexpr float k_band_top = 1633.0f;
constexpr float k_band_floor = 1635.0f;
constexpr float k_band_left = 8383.0f;   // x must be above this
constexpr float k_band_right = 8593.0f;  // and below this

// Gone once past these edges of the view.
constexpr float k_gone_right = 340.0f;
constexpr float k_gone_left = -20.0f;
constexpr float k_gone_below = 260.0f;
constexpr float k_gone_above = -20.0f;

// A size class outside the three sets nothing.
const SizeClass* size_class(int i6) {
    if (i6 < 0 || i6 >= static_cast<int>(std::size(k_size_classes))) return nullptr;
    return &k_size_classes[static_cast<size_t>(i6)];
}

// ---- Debris burst (kind 126) -------------------------------------------------------------------------------

// Eleven smokes in a row, 20 pixels apart from x - 97, at y + rnd(16) - 8, with fa = rnd(2) + 5 and
// fb = rnd(2) - 1; the draws in the order fb, fa, y offset.
constexpr int k_smoke_shot = 401;
constexpr int k_smokes = 11;
constexpr float k_smoke_first_dx = -97.0f;
constexpr float k_smoke_step = 20.0f;
constexpr float k_smoke_dy_spread = 16.0f;
constexpr float k_smoke_dy_from = -8.0f;
constexpr float k_smoke_fa_spread = 2.0f;
constexpr float k_smoke_fa_from = 5.0f;
constexpr float k_smoke_fb_spread = 2.0f;
constexpr float k_smoke_fb_from = -1.0f;

// Six chunks of the floor, left to right, each thrown sideways at fa and up at fb, each its own
// look (ib).
constexpr int k_chunk_shot = 447;
struct Chunk {
    float dx;
    float dy;
    float fa;
    float fb;
    int ib;
};
constexpr Chunk k_chunks[] = {
    {-80.0f, -2.0f, -2.5f, 2.4f, 0}, {-39.0f, 0.0f, -1.5f, 3.0f, 1}, {4.0f, -4.0f, -0.4f, 3.5f, 2},
    {43.0f, -1.0f, 1.0f, 3.2f, 3},   {68.0f, -2.0f, 1.8f, 2.7f, 4},  {93.0f, -1.0f, 2.4f, 2.0f, 5},
};

}  // namespace

void behave_arena_tremor(c_med& actor) {
    if (const PuffStep* step = puff_step())
        for (const Vent& v : k_vents) puff(actor, v, step->ib);
    actor.i2 = add_wrapped(actor.i2, 1);
    if (actor.i2 >= k_sways_from && area_progress < k_sways_below_step)
        for (const SwayAxis& a : k_sway_axes) sway(actor, a);
}

void behave_last_boss_swarmer(c_med& actor) {
    if (const SizeClass* c = size_class(actor.i6)) {
        actor.i14 = c->side;
        actor.i18 = c->half;
        actor.timer = c->frame_offset;
    }
    if (anim_clock_4 == 0) actor.frame = (actor.frame + 1) % k_wing_frames;
    actor.x += k_swarmer_speed * sin_deg(actor.f1);
    actor.y += k_swarmer_speed * cos_deg(actor.f1);
    actor.i4 = add_wrapped(actor.i4, 1);
    if (actor.i4 == k_turn_at) {
        actor.f9 = math_rnd(k_turn_spread) + k_turn_from;
        actor.i4 = trunc_to_int(math_rnd(k_turn_timer_restart));
    }
    actor.shot_through = true;
    actor.f1 += actor.f9;
    if (actor.state == k_hit) {
        award_points(actor, k_swarmer_points);
        spawn_enemy_shot(k_swarmer_blast, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        play_sfx(snd_explo5, sfx_channel_2, 0);
        actor.state = k_gone;
    }
    const bool on_band = actor.y >= k_band_top && actor.x > k_band_left && actor.x < k_band_right;
    actor.i7 = on_band ? 1 : 0;
    if (actor.i7 == 1 && actor.y < k_band_floor) actor.y = k_band_floor;
    if (actor.x > camera_x + k_gone_right || actor.x < camera_x + k_gone_left || actor.y > camera_y + k_gone_below ||
        actor.y < camera_y + k_gone_above)
        actor.state = k_gone;
    if (actor.state == k_gone) {
        swarmer_count = sub_wrapped(swarmer_count, 1);
        actor.remove = 1;
    }
}

void behave_debris_burst(c_med& actor) {
    for (int i = 0; i < k_smokes; ++i) {
        const float fb = math_rnd(k_smoke_fb_spread) + k_smoke_fb_from;
        const float fa = math_rnd(k_smoke_fa_spread) + k_smoke_fa_from;
        const float dy = math_rnd(k_smoke_dy_spread);
        const float px = actor.x + k_smoke_first_dx + k_smoke_step * static_cast<float>(i);
        spawn_enemy_shot(k_smoke_shot, trunc_to_int(px), trunc_to_int(actor.y + dy + k_smoke_dy_from), 0, fa, 0, 0, fb,
                         0, 0, 0);
    }
    for (const Chunk& c : k_chunks)
        spawn_enemy_shot(k_chunk_shot, trunc_to_int(actor.x + c.dx), trunc_to_int(actor.y + c.dy), 0, c.fa, 0, 0, c.fb,
                         0, 0, c.ib);
    actor.remove = 1;
}

}  // namespace zv
