#include "behaviours/areas6to7/area6_blocker_gun.h"

#include <cmath>
#include <numbers>

#include "actors/projectile.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- The gun (kind 58) ------------------------------------------------------------------------------

constexpr int k_gun_destroyed = 3;

const DifficultyRow<int> k_gun_period{110, 90, 100, 86, 80, 74};
const DifficultyRow<int> k_gun_hit_limit{6, 11, 10, 16, 14, 21};

// The firing cycle: the muzzle opens at its start, closes and picks the other player at 20, and the
// aimed shot leaves at 25.
constexpr int k_muzzle_opens_at = 0;
constexpr int k_muzzle_closes_at = 20;
constexpr int k_gun_fires_at = 25;
constexpr int k_muzzle_open_frame = 1;
constexpr int k_muzzle_shut_frame = 0;

constexpr int k_aimed_shot = 51;
constexpr int k_aimed_shot_state = 1;  // turns once toward its player, then flies straight
constexpr float k_muzzle_dx = 17.0f;
constexpr float k_muzzle_dy = 18.0f;

constexpr int k_pod_release_shot = 50;  // makes the eight pods at its point in its first frame
constexpr float k_middle_dx = 17.0f;     // the gun's middle, where its pods circle and it bursts
constexpr float k_middle_dy = 16.0f;

constexpr int k_gun_debris_shot = 412;  // takes every pod near it along with the gun
constexpr int k_gun_blast_strip = 2;
constexpr int k_gun_points = 140;

// The walk-grid cells a gun stands on, as points from its position, chosen by where it stands: the
// guns are placed on four rows of the area, each fitted to its own ground. A gun anywhere else
// blocks nothing.
struct CellPoint {
    float dx, dy;
};
struct GunCells {
    float gun_y;
    int count;
    CellPoint points[4];
};
constexpr GunCells k_gun_cells[] = {
    {567.0f, 2, {{7.0f, -7.0f}, {7.0f, 13.0f}}},
    {963.0f, 2, {{7.0f, -7.0f}, {7.0f, 13.0f}}},
    {689.0f, 4, {{-3.0f, -9.0f}, {17.0f, -9.0f}, {-3.0f, 11.0f}, {17.0f, 11.0f}}},
    {2025.0f, 4, {{-3.0f, -9.0f}, {17.0f, -9.0f}, {-3.0f, 11.0f}, {17.0f, 11.0f}}},
    {1813.0f, 1, {{7.0f, 7.0f}}},
};

const GunCells* cells_of(const c_med& gun) {
    for (const GunCells& row : k_gun_cells)
        if (gun.y == row.gun_y) return &row;
    return nullptr;
}

void write_cells(const c_med& gun, int value) {
    const GunCells* cells = cells_of(gun);
    if (cells == nullptr) return;
    for (int i = 0; i < cells->count; ++i) {
        const CellPoint& p = cells->points[i];
        set_walk_cell(gun.x + p.dx, gun.y + p.dy, value);
    }
}

// The cycle runs only in a game that has a period; a cycle that does not advance does not act.
void gun_cycle(c_med& gun) {
    const int* period = by_difficulty_and_players(k_gun_period);
    if (period == nullptr) return;
    gun.i7 = add_wrapped(gun.i7, 1) % *period;
    if (gun.i7 == k_muzzle_opens_at) gun.frame = k_muzzle_open_frame;
    if (gun.i7 == k_muzzle_closes_at) {
        gun.frame = k_muzzle_shut_frame;
        gun.i14 = add_wrapped(gun.i14, 1) % 2;
    }
    if (gun.i7 == k_gun_fires_at && gun.i6 == 0)
        spawn_enemy_shot(k_aimed_shot, trunc_to_int(gun.x + k_muzzle_dx), trunc_to_int(gun.y + k_muzzle_dy),
                         k_aimed_shot_state, 0.0f, 0, 0, 0.0f, 0, 0, gun.i14);
}

// The pods leave on the gun's first unheld frame.
void gun_releases_pods(c_med& gun) {
    if (gun.i6 != 0) return;
    gun.i4 = add_wrapped(gun.i4, 1);
    if (gun.i4 == 1)
        spawn_enemy_shot(k_pod_release_shot, trunc_to_int(gun.x + k_middle_dx), trunc_to_int(gun.y + k_middle_dy), 0,
                         0.0f, 0, 0, 0.0f, 0, 0, 0);
}

void gun_dies(c_med& gun) {
    const int mx = trunc_to_int(gun.x + k_middle_dx);
    const int my = trunc_to_int(gun.y + k_middle_dy);
    play_sfx(snd_explo2, sfx_channel_1, 0);
    spawn_explosion(mx, my, k_gun_blast_strip);
    spawn_enemy_shot(k_gun_debris_shot, mx, my, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    award_points(gun, k_gun_points);
    write_cells(gun, 0);
    gun.remove = 1;
}

// ---- A pod (kind 59) --------------------------------------------------------------------------------

constexpr int k_pod_shot_down = 3;  // or touched a player
constexpr int k_pod_lost = 4;       // caught by its gun's debris
constexpr int k_pod_frames = 4;
constexpr int k_pod_radius = 30;
constexpr int k_pod_phase_step = 200;
constexpr int k_pod_blast_strip = 1;
constexpr int k_pod_points = 20;

const DifficultyRow<int> k_pod_hit_limit{3, 4, 4, 7, 6, 9};

// The pod's phase turns into an angle through two conversions in a row, so a full circle takes
// 720 x 180 / pi phase steps: about 206 frames.
void pod_circles(c_med& pod) {
    pod.i1 = k_pod_radius;
    const double angle = static_cast<double>(pod.timer) * std::numbers::pi / 360.0 * std::numbers::pi / 180.0;
    const float radius = static_cast<float>(pod.i1);
    pod.f2 = pod.x + radius * static_cast<float>(std::sin(angle));
    pod.f3 = pod.y + radius * static_cast<float>(std::cos(angle));
    pod.timer = add_wrapped(pod.timer, k_pod_phase_step);
}

void pod_bursts(const c_med& pod) {
    play_sfx(snd_explo3, sfx_channel_2, 0);
    spawn_explosion(trunc_to_int(pod.f2), trunc_to_int(pod.f3), k_pod_blast_strip);
}

}  // namespace

void behave_grid_blocker_gun(c_med& gun) {
    write_cells(gun, 1);
    gun_cycle(gun);
    gun_releases_pods(gun);
    const int* limit = hit_limit_for_players(k_gun_hit_limit);
    if (limit != nullptr && gun.damage > *limit) gun.state = k_gun_destroyed;
    if (gun.state == k_gun_destroyed) gun_dies(gun);
}

void behave_kind_59(c_med& pod) {
    if (anim_clock_4 == 0) pod.frame = add_wrapped(pod.frame, 1) % k_pod_frames;
    pod_circles(pod);
    const int* limit = hit_limit_for_players(k_pod_hit_limit);
    if (limit != nullptr && pod.damage > *limit) pod.state = k_pod_shot_down;
    if (pod.state == k_pod_shot_down) {
        pod_bursts(pod);
        award_points(pod, k_pod_points);
        pod.remove = 1;
    } else if (pod.state == k_pod_lost) {
        pod_bursts(pod);
        pod.remove = 1;
    }
}

}  // namespace zv
