// The side-view player's five weapons as data: the weapons table (charge thresholds, auto-fire
// periods and holds, shot and release sounds and channels), the release rules of the charged
// shots, the gun and release pose rules, the muzzle rows of the normal volleys and the charged
// shots, and the gun points of the charge glow. The operations that read them are the `c_player::`
// weapon operations (player.h), in weapons.cpp and fire_block.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio.h"
#include "shell/sound_channels.h"
#include "players/player.h"

namespace zv {

// Weapon numbers.
inline constexpr int k_weapon_default = 1;
inline constexpr int k_weapon_machine_gun = 2;
inline constexpr int k_weapon_spread = 3;
inline constexpr int k_weapon_fire = 4;
inline constexpr int k_weapon_laser = 5;

// A new weapon clears the rapid flag and the five fire and charge counters that follow it; the
// weapon already held changes nothing. The same for the side-view and the top-down player.
template <class Player>
void take_weapon(Player& p, int weapon) {
    if (p.weapon == weapon) return;
    p.weapon = weapon;
    p.rapid = 0;
    p.fire_cadence = 0;
    p.cadence_hold = 0;
    p.laser_cadence = 0;
    p.charge_step = 0;
    p.charge_phase = 0;
}

// Charge phases: idle, the laser's wave burst, the pause after a charged shot, the spread gun's
// orbit burst.
inline constexpr int k_charge_idle = 0;
inline constexpr int k_charge_laser_burst = 1;
inline constexpr int k_charge_pause = 2;
inline constexpr int k_charge_orbit_burst = 3;

// A charge of this many updates or fewer fires nothing when it is let go.
inline constexpr int k_least_half_charge = 11;
// The charge rules stop at the dying states.
inline constexpr int k_first_dying_state = 13;
// Water pose of a submerged player (`anim_step` in states 11 and 12).
inline constexpr int k_water_submerged = 4;

// One weapon: its full-charge threshold, its auto-fire period and hold (without and with the rapid
// flag), and its sounds with their channels.
struct WeaponRow {
    int weapon;
    int threshold;
    int threshold_rapid;
    int period;       // auto-fire period of weapons 1 to 4 (the laser counts its own way)
    int hold;         // updates the cadence keeps its place after fire is let go
    int period_rapid;
    int hold_rapid;
    std::shared_ptr<c_Sound>* shot_sound;
    int* shot_channel;
    std::shared_ptr<c_Sound>* half_sound;  // release of a half charge
    std::shared_ptr<c_Sound>* full_sound;  // release of a full charge
    int* release_channel;
};

// The weapon's row, or null for a number outside 1..5 (such a weapon fires and sounds nothing).
const WeaponRow* weapon_row(int weapon);
std::span<const WeaponRow> weapon_rows();

// The rapid-fire upgrade counts only as the flag 1; any other value is no upgrade.
int rapid_flag(const c_player& player);
int rapid_flag(const c_player2& player);
// The weapon's full-charge threshold for this player, or -1 for a weapon outside 1..5.
int weapon_threshold(int weapon, int rapid);
int weapon_threshold(const c_player& player);
int weapon_threshold(const c_player2& player);

// What letting go of a charge does, per weapon. A weapon either fires one charged shot at the
// release and pauses, or starts a burst that fires over the following updates.
inline constexpr int k_keep_variant = 1000;  // the release leaves `charge_variant` as it is
struct ReleaseRow {
    int weapon;
    int* max_charge_flag;         // achievement part flag of a full charge
    uint8_t* max_charge_event;    // and its event for the online partner
    int full_variant;             // charge variant of a full charge, or k_keep_variant
    int half_variant;             // charge variant of a half charge, or k_keep_variant
    int counts_carrier;           // 1: every release advances `charge_count` (the carrier's link)
    int shot_at_release;          // 1: one charged shot at the release, then the pause
    int pause_step;               // first step of that pause
    int recoil;                   // updates the firing frame shows
    int sets_cadence;             // 1: the cadence is set back to 5 with a hold of 5
    int burst_phase;              // 0, or the burst phase a release starts
    // A half charge's burst starts at step base - c / div (c the charge), so it runs fewer pairs.
    int half_base, half_div, half_base_rapid, half_div_rapid;
};
const ReleaseRow* release_row(int weapon);

// ---- Steps shared by the side-view and the top-down player ---------------------------------------

// The cadence step of holding fire: the charge not yet full is thrown away, and the weapon's
// cadence advances (weapons 1 to 4 by their period, with the hold that keeps its place after fire
// is let go; the laser a segment every second update of its 25-update beam cycle, with no hold).
template <class Player>
void step_fire_cadence(Player& p) {
    p.fire_counter = 0;
    const WeaponRow* row = weapon_row(p.weapon);
    if (row != nullptr && p.weapon != k_weapon_laser) {
        const bool rapid = rapid_flag(p) == 1;
        p.fire_cadence = (p.fire_cadence + 1) % (rapid ? row->period_rapid : row->period);
        p.cadence_hold = rapid ? row->hold_rapid : row->hold;
    } else if (p.weapon == k_weapon_laser) {
        p.fire_cadence = (p.fire_cadence + 1) % 2;
        p.laser_cadence = (p.laser_cadence + 1) % 25;
    }
}

// Recoil n: the firing frame shows n updates, the counter empties and the release flash starts.
template <class Player>
void start_recoil(Player& p, int frames) {
    p.recoil_frames = frames;
    p.fire_counter = 0;
    p.release_tick = 0;
    p.release_frame = 0;
}

template <class Player>
void start_pause(Player& p, int step) {
    p.charge_phase = k_charge_pause;
    p.charge_step = step;
    p.charge_end_state = p.state;
}

// One charged release of a weapon, a full or a half charge: either one charged shot now and the
// pause, or the first step of a burst the following updates fire.
template <class Player>
void release_charge(const std::shared_ptr<Player>& player, const ReleaseRow& release, const WeaponRow& weapon,
                    bool full) {
    Player& p = *player;
    const int charge = p.fire_counter;
    if (full) {
        *release.max_charge_flag = 1;
        *release.max_charge_event = 1;
    }
    const int variant = full ? release.full_variant : release.half_variant;
    if (release.shot_at_release == 1) {
        if (variant != k_keep_variant) p.charge_variant = variant;
        if (release.counts_carrier == 1) p.charge_count = (p.charge_count + 1) % 10;
        Player::record_fire_pose(player);
        Player::fire_charged_shot(player);
        start_recoil(p, release.recoil);
        if (release.sets_cadence == 1) {
            p.fire_cadence = 5;
            p.cadence_hold = 5;
        }
        start_pause(p, release.pause_step);
    } else {
        Player::record_fire_pose(player);
        if (full) {
            p.charge_step = 0;
        } else {
            // A half charge starts its burst further on, so it fires fewer pairs.
            const bool rapid = rapid_flag(p) == 1;
            const int base = rapid ? release.half_base_rapid : release.half_base;
            const int div = rapid ? release.half_div_rapid : release.half_div;
            p.charge_step = base - charge / div;
        }
        start_recoil(p, release.recoil);
        p.charge_phase = release.burst_phase;
        if (variant != k_keep_variant) p.charge_variant = variant;
    }
    play_sfx(full ? *weapon.full_sound : *weapon.half_sound, *weapon.release_channel, 0);
}

// The release the charge counter calls for: a full charge above the threshold, a half charge from
// 11 up to it, nothing below.
template <class Player>
void release_charge_of(const std::shared_ptr<Player>& player, const ReleaseRow& release, const WeaponRow& weapon) {
    const Player& p = *player;
    if (p.fire_counter > p.charge_threshold) release_charge(player, release, weapon, true);
    if (p.fire_counter >= k_least_half_charge && p.fire_counter <= p.charge_threshold)
        release_charge(player, release, weapon, false);
}

// One update of the pause after a charged shot: normal fire comes back at its 14th step.
inline constexpr int k_charge_pause_end = 14;
template <class Player>
void advance_charge_pause(Player& p) {
    ++p.charge_step;
    if (p.charge_step < k_charge_pause_end) return;
    p.charge_step = 0;
    p.charge_phase = k_charge_idle;
}

// The release flash advances a frame every second update.
template <class Player>
void advance_release_flash(Player& p) {
    p.release_tick = (p.release_tick + 1) % 2;
    if (p.release_tick == 0) ++p.release_frame;
}

// One condition on a player field: equal to the value, or below it.
struct FieldTest {
    int c_player::*field = nullptr;  // null: no test
    int value = 0;
    bool below = false;
};
bool field_test_holds(const c_player& player, const FieldTest& test);

// A pose rule: in `state`, when both tests hold, the code.
struct PoseRow {
    int state;
    FieldTest first;
    FieldTest second;
    int code;
};
// The gun pose rules of a cadence step, applied in order, a later match overriding an earlier one.
std::span<const PoseRow> cadence_gun_pose_rows();
// The gun pose a charging or delivering player takes.
std::span<const PoseRow> charge_gun_pose_rows();
// The release pose codes; a combination no row names leaves the code as it was.
std::span<const PoseRow> release_pose_rows();

// A muzzle offset from the player's position.
struct Muzzle {
    int dx;
    int dy;
};
// Muzzle columns: weapon 1, weapons 2 and 4, weapon 3, weapon 5.
inline constexpr int k_muzzle_columns = 4;
// The column of a weapon 1..5, or -1.
int muzzle_column(int weapon);

// A normal-volley row: every row of the player's state whose tests hold fires, in table order.
struct VolleyRow {
    int state;
    FieldTest first;
    FieldTest second;
    int code;  // direction code 1..8
    Muzzle muzzle[k_muzzle_columns];
};
std::span<const VolleyRow> volley_rows();

// A charged-shot row: heading in degrees, the direction code (the laser's own where it differs).
struct ChargedRow {
    int state;
    FieldTest first;
    FieldTest second;
    int heading;
    int code;
    int laser_code;
    Muzzle muzzle[k_muzzle_columns];
};
std::span<const ChargedRow> charged_rows();

// A charge-glow gun point: every row of the player's state whose tests hold gathers a glow.
struct GlowRow {
    int state;
    FieldTest first;
    FieldTest second;
    Muzzle point;
};
std::span<const GlowRow> glow_rows();

// A spread volley's five pellets carry the codes 5 (c - 1) + 1 .. 5 (c - 1) + 5 for direction c.
inline constexpr int k_spread_pellets = 5;
// Weapon 2's carriers are linked to their sparks by 15 x player index + carrier count.
inline constexpr int k_carrier_link_stride = 15;
// The charge glow gathers from this far around the gun point, in frames starting at 2.
inline constexpr float k_glow_radius = 15.0f;
inline constexpr int k_glow_start_frame = 2;
inline constexpr int k_shot_charge_glow = 428;

}  // namespace zv
