#include "behaviours/areas6to7/area7_breather.h"

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ==== Breather (kind 89) ================================================================================

const DifficultyRow<int> k_breath_length{100, 80, 90, 70, 85, 65};
constexpr int k_target_flips_at = 2;  // the breath counter's value on which the next target is chosen
const DifficultyRow<int> k_breather_hit_limit{9, 14, 12, 18, 14, 21};

constexpr int k_breather_points = 35;  // paid on every blast of the dying breather
constexpr int k_smoke = 401;
constexpr int k_smoke_look = 2;
constexpr int k_smoke_until = 32;  // puffs while the dying counter is below this
constexpr int k_bursts_at = 33;
constexpr int k_gone_at = 40;

constexpr int k_flash = 406;
constexpr int k_gib = 402;

// The burst's two rings of flashes: their centre, angle, look, speed, size and life.
struct FlashRow {
    float dx, dy;
    float fa;
    int variant;
    float fb;
    int ia, ib;
};
constexpr FlashRow k_burst_flashes[] = {
    {4.0f, 14.0f, 0.0f, 2, 2.0f, 4, 10},   {4.0f, 14.0f, 120.0f, 2, 2.0f, 4, 10},
    {4.0f, 14.0f, 240.0f, 2, 2.0f, 4, 10}, {4.0f, 14.0f, 360.0f, 2, 2.0f, 4, 10},
    {2.0f, -2.0f, 50.0f, 2, 2.0f, 8, 5},   {2.0f, -2.0f, 100.0f, 2, 2.0f, 8, 7},
    {2.0f, -2.0f, 150.0f, 2, 2.0f, 8, 9},  {2.0f, -2.0f, 200.0f, 2, 2.0f, 8, 11},
};
constexpr int k_burst_gibs = 4;

// What each placement (its state) does while it dies: the range the smoke's drift is drawn from
// (away from the surface it grows on), and where its gibs leave with the range of their sideways
// speed (toward the way its mouth opens).
struct PlacementRow {
    int state;
    float smoke_low, smoke_high;
    float gib_dx, gib_dy;
    float gib_low, gib_high;
};
constexpr PlacementRow k_placements[] = {
    {0, -3.0f, -2.0f, -13.0f, -16.0f, -4.0f, -2.0f},  // on the floor, mouth to the left
    {1, -3.0f, -2.0f, 14.0f, -16.0f, 2.0f, 4.0f},     // on the floor, to the right
    {2, 2.0f, 3.0f, -13.0f, 16.0f, -4.0f, -2.0f},     // on the ceiling, to the left
    {3, 2.0f, 3.0f, 14.0f, 16.0f, 2.0f, 4.0f},        // on the ceiling, to the right
};

const PlacementRow* placement(int state) {
    for (const PlacementRow& row : k_placements)
        if (row.state == state) return &row;
    return nullptr;
}

void breathes(c_med& breather) {
    if (anim_clock_10 == 0) breather.frame = add_wrapped(breather.frame, 1) % 2;
    const int* length = by_difficulty_and_players(k_breath_length);
    if (length == nullptr) return;
    breather.i7 = add_wrapped(breather.i7, 1);
    if (breather.i7 == *length) breather.i7 = 0;
    if (breather.i7 == k_target_flips_at) breather.i14 = 1 - breather.i14;
}

void smokes(const c_med& breather, const PlacementRow& row) {
    const float a = math_rnd_range(row.smoke_low, row.smoke_high);
    const float b = math_rnd_range(-20.0f, 20.0f);
    const float c = math_rnd_range(-16.0f, 16.0f);
    spawn_enemy_shot(k_smoke, trunc_to_int(breather.x + c), trunc_to_int(breather.y + b), k_smoke_look, a, 0, 0, 0.0f,
                     0, 0, 0);
}

void bursts(const c_med& breather, const PlacementRow* row) {
    for (const FlashRow& f : k_burst_flashes)
        spawn_enemy_shot(k_flash, trunc_to_int(breather.x + f.dx), trunc_to_int(breather.y + f.dy), 0, f.fa, 0,
                         f.variant, f.fb, f.ia, 0, f.ib);
    if (row == nullptr) return;
    for (int gib = 0; gib < k_burst_gibs; ++gib) {
        const float a = math_rnd_range(6.0f, 12.0f);
        const float b = math_rnd_range(row->gib_low, row->gib_high);
        const float c = math_rnd_range(1.0f, 3.0f);
        spawn_enemy_shot(k_gib, trunc_to_int(breather.x + row->gib_dx), trunc_to_int(breather.y + row->gib_dy), 0, c, 0,
                         0, b, 0, 1, trunc_to_int(a));
    }
}

// A breather facing no known way has no surface to smoke away from: it blasts and pays, unseen.
void dies(c_med& breather) {
    breather.i4 = add_wrapped(breather.i4, 1);
    const PlacementRow* row = placement(breather.state);
    if (anim_clock_7 == 0) {
        play_sfx(snd_explo2, sfx_channel_1, 0);
        award_points(breather, k_breather_points);
    }
    if (anim_clock_5 == 0 && breather.i4 < k_smoke_until && row != nullptr) smokes(breather, *row);
    if (breather.i4 == k_bursts_at) bursts(breather, row);
    if (breather.i4 == k_gone_at) breather.remove = 1;
}

// ==== Breather shot (kind 90) ===========================================================================

constexpr int k_homing = 0;
constexpr int k_puffs_left = 1;
constexpr int k_puffs_right = 2;
constexpr int k_puff_frame = 2;
constexpr int k_homing_frames = 8;
constexpr int k_rows = 3;
constexpr int k_puff_length = 30;

constexpr int k_bursting = 1;
// It bursts once it leaves the view by these margins (strictly).
constexpr float k_out_left = -10.0f, k_out_right = 330.0f;
constexpr float k_out_top = -10.0f, k_out_bottom = 250.0f;
// Heard while it bursts strictly inside this band below the view's top, and only above the arena.
constexpr float k_heard_below_top = 280.0f;
constexpr float k_silent_from_camera_y = 1395.0f;

void spore_animates(c_med& spore) {
    spore.i14 = add_wrapped(spore.i14, 1);
    if (spore.i1 > k_homing) {
        spore.frame = k_puff_frame;
    } else if (spore.i1 == k_homing && anim_clock_4 == 0) {
        spore.frame = add_wrapped(spore.frame, 1) % k_homing_frames;
    }
    if (anim_clock_5 == 0) spore.timer = add_wrapped(spore.timer, 1) % k_rows;
}

void spore_moves(c_med& spore) {
    spore.i2 = add_wrapped(spore.i2, 1);
    if (spore.i2 == k_puff_length) spore.i1 = k_homing;
    if (spore.i1 == k_puffs_left) spore.x -= 1.0f;
    if (spore.i1 == k_puffs_right) spore.x += 1.0f;
    if (spore.i1 == k_homing) {
        spore.x += sin_deg(spore.f1);
        spore.y += cos_deg(spore.f1);
    }
}

void spore_leaves_view(c_med& spore) {
    if (spore.x > camera_x + k_out_right || spore.x < camera_x + k_out_left || spore.y > camera_y + k_out_bottom ||
        spore.y < camera_y + k_out_top)
        spore.state = k_bursting;
}

void spore_bursts(c_med& spore) {
    const bool heard = spore.y > camera_y && spore.y < camera_y + k_heard_below_top;
    if (heard && camera_y < k_silent_from_camera_y) play_sfx(snd_explo5, sfx_channel_2, 0);
    spawn_explosion(trunc_to_int(spore.x), trunc_to_int(spore.y), 1);
    spore.remove = 1;
}

}  // namespace

void behave_breather(c_med& breather) {
    breathes(breather);
    if (const int* limit = hit_limit_for_players(k_breather_hit_limit)) {
        if (breather.damage > *limit) breather.i1 = 1;
    }
    if (breather.i1 == 1) dies(breather);
}

void behave_breather_shot(c_med& spore) {
    spore_animates(spore);
    spore_moves(spore);
    spore_leaves_view(spore);
    spore.shot_through = true;
    if (spore.state == k_bursting) spore_bursts(spore);
}

}  // namespace zv
