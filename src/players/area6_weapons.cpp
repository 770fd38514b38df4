// The area-6 player's weapons: the fire and charge block of its update, the cadence, the release
// of a charge, the shot sounds, the normal shots and charged shots in the eight aims, and the
// charge glow. The weapons table and the release rules are the side-view player's (weapons.h);
// only where the guns sit differs, and that is one row an aim.
#include "players/area6_weapons.h"

#include <array>

#include "actors/particle.h"
#include "actors/projectile.h"
#include "data/progress.h"
#include "data/world.h"
#include "players/area6_player.h"
#include "players/player_shots.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {

// clang-format off
// aim; normal shots (weapon 1, weapons 2-4, weapon 5); first spread code; charged shots (weapons
// 1-2, weapon 3, weapon 4, weapon 5); wave axis; glow point
constexpr std::array<Area6GunRow, 8> k_guns = {{
    {1, {{14, 26}, {15, 26}, {14, 29}}, 31, {{15, 31}, {14, 29}, {15, 26}, {15, 26}}, 3, {15, 26}},
    {2, {{22, 1}, {22, 1}, {22, -1}},   11, {{22, -4}, {22, -1}, {22, 1}, {22, 1}},   3, {22, 3}},
    {3, {{34, 16}, {34, 17}, {35, 19}},  1, {{37, 17}, {34, 17}, {37, 17}, {35, 17}}, 1, {32, 17}},
    {4, {{2, 13}, {4, 13}, {0, 16}},    21, {{-2, 13}, {2, 13}, {-2, 13}, {0, 13}},   5, {4, 13}},
    {5, {{30, 23}, {29, 23}, {32, 26}}, 36, {{31, 25}, {30, 24}, {31, 25}, {28, 23}}, 8, {29, 23}},
    {6, {{6, 23}, {9, 23}, {5, 27}},    26, {{5, 25}, {6, 24}, {5, 25}, {7, 23}},     6, {9, 23}},
    {7, {{29, 4}, {29, 7}, {32, 4}},     6, {{31, 3}, {31, 3}, {31, 3}, {29, 5}},     2, {29, 7}},
    {8, {{5, 4}, {8, 7}, {5, 4}},       16, {{4, 3}, {4, 3}, {4, 3}, {6, 5}},         4, {8, 7}},
}};
// clang-format on

// Update counts of the delivery phases.
constexpr int k_laser_burst_end = 10;
constexpr int k_laser_burst_end_rapid = 12;
constexpr int k_orbit_burst_end = 9;
constexpr int k_orbit_burst_end_rapid = 11;
constexpr int k_orbit_pause_start = 3;
constexpr int k_orbit_variant_step = 50;
// The laser stops firing past this point of its beam cycle.
constexpr int k_laser_window = 13;
constexpr int k_laser_window_rapid = 16;
constexpr int k_laser_spark_last = 6;
// The weapon-2 half charge is the weaker one below these counts, the weapon-4 one the stronger.
constexpr int k_mgun_strong_half = 25, k_mgun_strong_half_rapid = 20;
constexpr int k_fire_weak_half = 30, k_fire_weak_half_rapid = 25;
// Facing these headings the spread gun's pair orbits the other way round.
bool orbit_mirrored(int heading) { return heading == 225 || heading == 270 || heading == 315; }
// The laser's two beams weave half a wave apart; facing left they start half a turn on.
constexpr int k_beam_phase = 90;
constexpr int k_beam_phase_left = 270;
constexpr int k_beam_phase_apart = 180;
constexpr int k_left_heading = 270;

int trunc_int(float v) { return static_cast<int>(v); }

// The offsets as a float point from the player's corner.
struct Origin {
    float x, y;
};
Origin origin(const c_player2& p, const Muzzle& m) {
    return {p.x + static_cast<float>(m.dx), p.y + static_cast<float>(m.dy)};
}

void deliver(const std::shared_ptr<c_player2>& player, int end_step, int pause_step, int variant_step) {
    c_player2& p = *player;
    p.firing = 1;
    c_player2::fire_charged_shot(player);
    ++p.charge_step;
    p.charge_variant += variant_step;
    if (anim_clock_2 == 0) p.firing_pose = 1;
    if (p.charge_step >= end_step) start_pause(p, pause_step);
}

}  // namespace

std::span<const Area6GunRow> area6_gun_rows() { return k_guns; }

const Area6GunRow* area6_gun_row(int aim) {
    for (const Area6GunRow& row : k_guns)
        if (row.aim == aim) return &row;
    return nullptr;
}

int area6_shot_column(int weapon) {
    constexpr int k_columns[] = {0, 1, 1, 1, 2};
    if (weapon < 1 || weapon > 5) return -1;
    return k_columns[weapon - 1];
}

int area6_charged_column(int weapon) {
    constexpr int k_columns[] = {0, 0, 1, 2, 3};
    if (weapon < 1 || weapon > 5) return -1;
    return k_columns[weapon - 1];
}

void run_area6_fire(const std::shared_ptr<c_player2>& player, bool fire_held) {
    c_player2& p = *player;
    // The cadence runs unless a full charge stands or a charged shot is being delivered.
    p.firing = 0;
    if (p.state < k_a6_dying && fire_held && p.fire_counter <= p.charge_threshold &&
        p.charge_phase == k_charge_idle) {
        c_player2::advance_fire_cadence(player);
        p.firing = 1;
    }
    if (fire_held) return;
    if (p.cadence_hold > 0) --p.cadence_hold;
    if (p.cadence_hold == 0 && p.weapon < k_weapon_laser) p.fire_cadence = 0;
    p.laser_cadence = 0;
    if (p.weapon == k_weapon_laser) p.fire_cadence = 0;
}

void run_area6_laser_window(const std::shared_ptr<c_player2>& player) {
    c_player2& p = *player;
    // The laser fires only in the first part of its beam cycle; its spark plays while it fires.
    if (p.laser_cadence > (rapid_flag(p) == 1 ? k_laser_window_rapid : k_laser_window)) p.fire_cadence = 0;
    if (anim_clock_3 == 0 && p.laser_spark_frame < k_laser_spark_last) ++p.laser_spark_frame;
    if (p.laser_cadence == 0) p.laser_spark_frame = 0;
    p.firing_pose = (p.fire_cadence > 0 && p.fire_cadence < 4) ? 1 : 0;
}

void run_area6_charge(const std::shared_ptr<c_player2>& player, bool fire_held, bool charge_held) {
    c_player2& p = *player;
    if (p.state >= k_a6_dying) return;
    // Holding fire stops the charge from counting; letting go releases it.
    if (!fire_held && charge_held) {
        ++p.fire_counter;
        p.firing = 1;
    }
    if (!charge_held) {
        c_player2::release_fire(player);
        p.fire_counter = 0;
    }
}

void run_area6_delivery(const std::shared_ptr<c_player2>& player) {
    c_player2& p = *player;
    if (p.state >= k_a6_dying) return;
    const bool rapid = rapid_flag(p) == 1;
    // A release, the first shot of its burst and the first step of its pause can share one update.
    if (p.charge_phase == k_charge_laser_burst)
        deliver(player, rapid ? k_laser_burst_end_rapid : k_laser_burst_end, 0, 0);
    if (p.charge_phase == k_charge_orbit_burst)
        deliver(player, rapid ? k_orbit_burst_end_rapid : k_orbit_burst_end, k_orbit_pause_start,
                k_orbit_variant_step);
    if (p.charge_phase == k_charge_pause) {
        // The gun stays up while the player keeps the walk it fired from.
        if (p.state == p.charge_end_state) p.firing = 1;
        advance_charge_pause(p);
    }
    if (p.recoil_frames > 0) {
        --p.recoil_frames;
        p.firing_pose = 1;
    }
    advance_release_flash(p);
}

void c_player2::advance_fire_cadence(const std::shared_ptr<c_player2>& player) {
    c_player2& p = *player;
    step_fire_cadence(p);
    p.spark_base = p.weapon == k_weapon_fire ? 24 : 0;
}

void c_player2::release_fire(const std::shared_ptr<c_player2>& player) {
    c_player2& p = *player;
    const WeaponRow* weapon = weapon_row(p.weapon);
    const ReleaseRow* release = release_row(p.weapon);
    if (weapon == nullptr || release == nullptr) return;  // an unknown weapon keeps its last threshold
    const bool rapid = rapid_flag(p) == 1;
    p.charge_threshold = rapid ? weapon->threshold_rapid : weapon->threshold;
    // The machine gun's and the fire gun's half charges come in two strengths.
    if (p.weapon == k_weapon_machine_gun)
        p.charge_variant = p.fire_counter < (rapid ? k_mgun_strong_half_rapid : k_mgun_strong_half) ? -1 : -2;
    if (p.weapon == k_weapon_fire)
        p.charge_variant = p.fire_counter < (rapid ? k_fire_weak_half_rapid : k_fire_weak_half) ? 2 : 1;
    release_charge_of(player, *release, *weapon);
}

void c_player2::record_fire_pose(const std::shared_ptr<c_player2>& player) {
    c_player2& p = *player;
    if (const Area6Aim* aim = area6_aim(p.aim_dir)) p.release_pose = aim->release_code;
}

void c_player2::play_shot_sound(const std::shared_ptr<c_player2>& player) {
    const c_player2& p = *player;
    if (p.state >= k_a6_dying) return;
    const WeaponRow* row = weapon_row(p.weapon);
    if (row == nullptr) return;
    // The laser sounds once at the start of each beam cycle, the others with every volley.
    const bool sounds = p.weapon == k_weapon_laser ? p.laser_cadence == 1 : p.fire_cadence == 1;
    if (sounds) play_sfx(*row->shot_sound, *row->shot_channel, 0);
}

void c_player2::fire_shots(const std::shared_ptr<c_player2>& player) {
    c_player2& p = *player;
    const Area6Aim* aim = area6_aim(p.aim_dir);
    const Area6GunRow* gun = area6_gun_row(p.aim_dir);
    const int column = area6_shot_column(p.weapon);
    if (aim == nullptr || gun == nullptr || column < 0) return;
    const Origin o = origin(p, gun->shot[column]);
    const int rapid = rapid_flag(p);
    if (p.weapon == k_weapon_spread) {
        const int first = gun->first_spread_code;
        for (p.spread_index = first; p.spread_index < first + k_spread_pellets; ++p.spread_index)
            spawn_player_shot(p.weapon, trunc_int(o.x), trunc_int(o.y), o.y, 0, k_shot_heading_placeholder, o.x, 0,
                              p.spread_index, rapid, p.player_index);
        return;
    }
    spawn_player_shot(p.weapon, trunc_int(o.x), trunc_int(o.y), o.y, 0, k_shot_heading_placeholder, o.x, 0,
                      aim->shot_code, rapid, p.player_index);
}

void c_player2::fire_charged_shot(const std::shared_ptr<c_player2>& player) {
    c_player2& p = *player;
    if (p.player_index == 1) shot_fired = 1;  // player 2 did not keep its gun quiet
    const Area6Aim* aim = area6_aim(p.aim_dir);
    const Area6GunRow* gun = area6_gun_row(p.aim_dir);
    const int column = area6_charged_column(p.weapon);
    if (aim == nullptr || gun == nullptr || column < 0) return;
    const Origin o = origin(p, gun->charged[column]);
    const int x = trunc_int(o.x);
    const int y = trunc_int(o.y);
    const int rapid = rapid_flag(p);
    const int v = p.charge_variant;
    switch (p.weapon) {
        case k_weapon_default:
            spawn_player_shot(k_shot_bolt, x, y, o.y, 0, 0, o.x, v, aim->heading, rapid, p.player_index);
            break;
        case k_weapon_machine_gun:
            spawn_charged_burst(o.x, o.y, aim->heading, rapid, k_carrier_link_stride * p.player_index + p.charge_count,
                                v, p.player_index);
            break;
        case k_weapon_spread: {
            const int wide = orbit_mirrored(aim->heading) ? -v : v;
            spawn_player_shot(k_shot_orbiter, x, y, o.y, aim->heading, wide, o.x, rapid, 0, 0, p.player_index);
            spawn_player_shot(k_shot_orbiter, x, y, o.y, aim->heading, -wide, o.x, rapid, 0, 1, p.player_index);
            break;
        }
        case k_weapon_fire:
            spawn_player_shot(k_shot_charged_fire, x, y, o.y, 0, 0, o.x, v, aim->shot_code, rapid, p.player_index);
            break;
        case k_weapon_laser: {
            const int phase = aim->heading == k_left_heading ? k_beam_phase_left : k_beam_phase;
            spawn_player_shot(k_shot_wave_beam, x, y, o.y, 0, aim->heading, o.x, phase, gun->wave_code, rapid,
                              p.player_index);
            spawn_player_shot(k_shot_wave_beam, x, y, o.y, 0, aim->heading, o.x, phase + k_beam_phase_apart,
                              gun->wave_code, rapid, p.player_index);
            break;
        }
        default:
            break;
    }
}

void c_player2::spawn_charge_effect(const std::shared_ptr<c_player2>& player) {
    const c_player2& p = *player;
    const int threshold = weapon_threshold(p);
    if (threshold < 0 || p.fire_counter < 1 || p.fire_counter > threshold) return;
    const Area6GunRow* gun = area6_gun_row(p.aim_dir);
    if (gun == nullptr) return;
    const float a = static_cast<float>(p.spark_angle);
    const int x = trunc_int(p.x + static_cast<float>(gun->glow.dx) + k_glow_radius * sin_deg(a));
    const int y = trunc_int(p.y + static_cast<float>(gun->glow.dy) + k_glow_radius * cos_deg(a));
    spawn_enemy_shot(k_shot_charge_glow, x, y, 0, 0.0f, k_glow_start_frame, 0, a, 0, p.weapon, p.player_index);
}

}  // namespace zv
