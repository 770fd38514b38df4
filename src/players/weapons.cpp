// The weapons' tables and the side-view player's weapon operations: the cadence step, the release
// of a charge, the release pose, the shot sound, the normal volley, the charged shot and the
// charge glow. The fire and charge block that drives them each update is in fire_block.cpp.
#include "players/weapons.h"

#include <array>
#include <cmath>

#include "actors/particle.h"
#include "actors/projectile.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "players/player_controls.h"
#include "players/player_shots.h"
#include "shell/game_flow.h"
#include "shell/sound_channels.h"
#include "shell/geometry.h"

namespace zv {

namespace {


// ---- Shorthand for the tests of the rows -----------------------------------------------------------
constexpr FieldTest any{};
// Each helper builds a FieldTest that compares one c_player member for equality; `any` has no
// field and holds for every player, as field_test_holds shows.
constexpr FieldTest aim(int v) { return {&c_player::aim, v, false}; }
constexpr FieldTest gun(int v) { return {&c_player::gun_pose, v, false}; }
constexpr FieldTest lock(int v) { return {&c_player::aim_lock, v, false}; }
constexpr FieldTest sit(int v) { return {&c_player::sit_zone, v, false}; }
constexpr FieldTest fall(int v) { return {&c_player::fall_kind, v, false}; }
constexpr FieldTest water(int v) { return {&c_player::anim_step, v, false}; }
// Unlike the other helpers this test sets `below`, so it holds while anim_step is strictly less
// than k_water_submerged, the same bound play_shot_sound uses for a wading player.
constexpr FieldTest above_water() { return {&c_player::anim_step, k_water_submerged, true}; }

// The two fall_kind values that the fall() tests of the state 7 and 8 rows compare against.
constexpr int plain = 1;       // fall kind of a plain fall
constexpr int somersault = 0;  // fall kind of a somersault jump

// ---- The weapons ------------------------------------------------------------------------------------
const std::array<WeaponRow, 5> k_weapons{{
    {k_weapon_default, 30, 20, 7, 4, 6, 3, &snd_shot, &sfx_channel_12, &snd_def_alt1, &snd_def_alt2, &sfx_channel_16},
    {k_weapon_machine_gun, 40, 30, 5, 3, 4, 2, &snd_mgun, &sfx_channel_12, &snd_mgun_alt1, &snd_mgun_alt2,
     &sfx_channel_17},
    {k_weapon_spread, 80, 70, 14, 7, 13, 6, &snd_spread, &sfx_channel_13, &snd_spread_alt1, &snd_spread_alt2,
     &sfx_channel_18},
    {k_weapon_fire, 50, 40, 12, 5, 11, 5, &snd_fire, &sfx_channel_14, &snd_fire_alt1, &snd_fire_alt2, &sfx_channel_19},
    {k_weapon_laser, 90, 80, 0, 0, 0, 0, &snd_laser, &sfx_channel_15, &snd_laser_alt1, &snd_laser_alt2,
     &sfx_channel_20},
}};

// ---- The releases -----------------------------------------------------------------------------------
// weapon, flag, event, full variant, half variant, carrier count, shot at release, pause step, recoil,
// cadence set, burst phase, half burst start (base, div; with rapid base, div)
const std::array<ReleaseRow, 5> k_releases{{
    {k_weapon_default, &max_charge_weapon_1, &max_charge_event_1, 1, 0, 0, 1, 5, 4, 0, 0, 0, 1, 0, 1},
    {k_weapon_machine_gun, &max_charge_weapon_2, &max_charge_event_2, 0, k_keep_variant, 1, 1, -6, 4, 0, 0, 0, 1,
     0, 1},
    {k_weapon_spread, &max_charge_weapon_3, &max_charge_event_3, 0, k_keep_variant, 0, 0, 0, 2, 0,
     k_charge_orbit_burst, 8, 10, 10, 7},
    {k_weapon_fire, &max_charge_weapon_4, &max_charge_event_4, 0, k_keep_variant, 0, 1, -1, 4, 1, 0, 0, 1, 0, 1},
    {k_weapon_laser, &max_charge_weapon_5, &max_charge_event_5, k_keep_variant, k_keep_variant, 0, 0, 0, 2, 0,
     k_charge_laser_burst, 9, 10, 11, 8},
}};

// ---- Gun poses of a cadence step: in order, a later match overriding an earlier one -------------------
const PoseRow k_cadence_gun_poses[] = {
    {7, aim(0), any, 5},  {8, aim(0), any, 6},  {5, any, any, 1},     {6, any, any, 2},
    {1, any, any, 1},     {2, any, any, 2},     {9, any, any, 3},     {10, any, any, 4},
    {3, aim(0), any, 5},  {4, aim(0), any, 6},  {3, aim(2), any, 9},  {7, aim(2), any, 9},
    {4, aim(2), any, 10}, {8, aim(2), any, 10}, {3, aim(1), any, 11}, {7, aim(1), any, 11},
    {4, aim(1), any, 12}, {8, aim(1), any, 12}, {7, aim(3), any, 13}, {8, aim(3), any, 14},
    {7, aim(4), any, 15}, {8, aim(4), any, 16}, {11, above_water(), any, 7}, {12, above_water(), any, 8},
};

// ---- Gun poses while charging or delivering a charged shot -------------------------------------------------
const PoseRow k_charge_gun_poses[] = {
    {3, aim(0), any, 5}, {4, aim(0), any, 6}, {7, aim(0), any, 5}, {8, aim(0), any, 6},
    {11, above_water(), any, 7}, {12, above_water(), any, 8},
};

// ---- Release poses ---------------------------------------------------------------------------------------------
const PoseRow k_release_poses[] = {
    {1, any, any, 1},
    {2, any, any, 2},
    {3, aim(0), any, 3},
    {3, aim(1), any, 19},
    {3, aim(2), any, 25},
    {4, aim(0), any, 4},
    {4, aim(1), any, 20},
    {4, aim(2), any, 26},
    {5, lock(0), sit(0), 5},  // lying
    {5, lock(0), sit(1), 6},  // kneeling
    {5, lock(1), any, 29},    // locked crouch
    {6, lock(0), sit(0), 7},
    {6, lock(0), sit(1), 8},
    {6, lock(1), any, 30},
    {7, fall(plain), aim(0), 9},
    {7, fall(plain), aim(1), 19},
    {7, fall(plain), aim(2), 25},
    {7, fall(plain), aim(3), 15},
    {8, fall(plain), aim(0), 11},
    {8, fall(plain), aim(1), 20},
    {8, fall(plain), aim(2), 26},
    {8, fall(plain), aim(3), 16},
    {7, fall(somersault), aim(0), 10},
    {7, fall(somersault), aim(1), 23},
    {7, fall(somersault), aim(2), 27},
    {7, fall(somersault), aim(3), 17},
    {7, fall(somersault), aim(4), 18},
    {8, fall(somersault), aim(0), 12},
    {8, fall(somersault), aim(1), 24},
    {8, fall(somersault), aim(2), 28},
    {8, fall(somersault), aim(3), 17},
    {8, fall(somersault), aim(4), 18},
    {9, any, any, 15},
    {10, any, any, 16},
    {11, water(1), any, 15},
    {11, water(2), any, 21},
    {11, water(3), any, 13},
    {11, water(4), any, 0},
    {12, water(1), any, 16},
    {12, water(2), any, 22},
    {12, water(3), any, 14},
    {12, water(4), any, 0},
};

// ---- Normal volleys: muzzle per column (weapon 1, weapons 2 and 4, weapon 3, weapon 5) ---------------
#define ALL(dx, dy) {{dx, dy}, {dx, dy}, {dx, dy}, {dx, dy}}
// fire_shots walks every row and fires once for each one that matches, so the rows are not
// exclusive. A row's code is the shot's direction, or for the spread the block of pellets. Its
// muzzle entry at muzzle_column(weapon) is the offset from the player's position. Example: the
// spread (column 2) in state 3 with aim 2 fires from (x + 21, y + 20) with code 8.
const VolleyRow k_volleys[] = {
    {1, any, any, 1, {{26, 11}, {26, 11}, {26, 11}, {26, 13}}},
    {2, any, any, 5, {{-6, 11}, {-6, 11}, {-6, 11}, {-10, 13}}},
    {3, gun(5), any, 1, {{26, 11}, {26, 11}, {26, 11}, {26, 13}}},
    {3, aim(1), any, 2, {{20, -6}, {20, -6}, {21, -6}, {21, -6}}},
    {3, aim(2), any, 8, {{23, 20}, {22, 20}, {21, 20}, {23, 22}}},
    {4, gun(6), any, 5, {{-6, 11}, {-6, 11}, {-6, 11}, {-10, 13}}},
    {4, aim(1), any, 4, ALL(-1, -6)},
    {4, aim(2), any, 6, {{-5, 20}, {-3, 20}, {-1, 20}, {-3, 22}}},
    {5, lock(0), sit(0), 1, {{30, 25}, {30, 25}, {30, 25}, {30, 27}}},
    {5, lock(0), sit(1), 1, {{26, 19}, {26, 19}, {26, 19}, {26, 21}}},
    {5, lock(1), any, 7, ALL(9, 30)},
    {6, lock(0), sit(0), 5, {{-10, 25}, {-10, 25}, {-10, 25}, {-14, 27}}},
    {6, lock(0), sit(1), 5, {{-6, 19}, {-6, 19}, {-6, 19}, {-10, 21}}},
    {6, lock(1), any, 7, ALL(11, 30)},
    {7, fall(plain), gun(5), 1, {{26, 11}, {26, 11}, {26, 11}, {26, 13}}},
    {7, fall(plain), aim(1), 2, ALL(21, -6)},
    {7, fall(plain), aim(2), 8, {{21, 20}, {21, 20}, {21, 20}, {23, 22}}},
    {7, fall(plain), aim(3), 3, ALL(15, -12)},
    {7, fall(somersault), gun(5), 1, ALL(15, 17)},
    {7, fall(somersault), aim(1), 2, ALL(14, 10)},
    {7, fall(somersault), aim(2), 8, ALL(14, 23)},
    {7, fall(somersault), aim(3), 3, ALL(9, 9)},
    {7, fall(somersault), aim(4), 7, ALL(9, 26)},
    {8, fall(plain), gun(6), 5, {{-6, 11}, {-6, 11}, {-6, 11}, {-10, 13}}},
    {8, fall(plain), aim(1), 4, ALL(-1, -6)},
    {8, fall(plain), aim(2), 6, {{-1, 20}, {-1, 20}, {-1, 20}, {-3, 22}}},
    {8, fall(plain), aim(3), 3, ALL(4, -12)},
    {8, fall(somersault), gun(6), 5, ALL(1, 17)},
    {8, fall(somersault), aim(1), 4, ALL(1, 10)},
    {8, fall(somersault), aim(2), 6, ALL(1, 23)},
    {8, fall(somersault), aim(3), 3, ALL(9, 9)},
    {8, fall(somersault), aim(4), 7, ALL(9, 26)},
    {9, any, any, 3, ALL(15, -12)},
    {10, any, any, 3, ALL(4, -12)},
    {11, water(1), any, 3, ALL(15, -12)},
    {11, water(2), any, 2, ALL(21, -4)},
    {11, water(3), any, 1, {{26, 11}, {26, 11}, {26, 11}, {26, 13}}},
    {12, water(1), any, 3, ALL(4, -12)},
    {12, water(2), any, 4, ALL(-1, -4)},
    {12, water(3), any, 5, {{-6, 11}, {-6, 11}, {-6, 11}, {-10, 13}}},
};

// ---- Charged shots: heading, direction code, the laser's code, muzzle per column ---------------------------------
const ChargedRow k_charged[] = {
    {1, any, any, 90, 1, 1, {{26, 11}, {26, 11}, {26, 10}, {26, 11}}},
    {2, any, any, 270, 5, 5, {{-6, 11}, {-6, 11}, {-6, 10}, {-6, 11}}},
    {3, gun(5), any, 90, 1, 1, {{26, 11}, {26, 11}, {26, 10}, {26, 11}}},
    {3, aim(1), any, 135, 2, 2, ALL(21, -6)},
    {3, aim(2), any, 45, 8, 8, {{23, 20}, {21, 20}, {23, 20}, {21, 20}}},
    {4, gun(6), any, 270, 5, 5, {{-6, 11}, {-6, 11}, {-6, 10}, {-6, 11}}},
    {4, aim(1), any, 225, 4, 4, ALL(-1, -6)},
    {4, aim(2), any, 315, 6, 6, {{-4, 20}, {-1, 20}, {-4, 20}, {-1, 20}}},
    {5, lock(0), sit(0), 90, 1, 1, ALL(30, 25)},
    {5, lock(0), sit(1), 90, 1, 1, ALL(26, 19)},
    {5, lock(1), any, 0, 7, 3, {{7, 26}, {7, 26}, {7, 26}, {8, 28}}},
    {6, lock(0), sit(0), 270, 5, 5, ALL(-10, 25)},
    {6, lock(0), sit(1), 270, 5, 5, ALL(-6, 19)},
    {6, lock(1), any, 0, 7, 3, {{11, 26}, {11, 26}, {11, 26}, {11, 28}}},
    {7, fall(plain), gun(5), 90, 1, 1, {{26, 11}, {26, 11}, {26, 10}, {26, 11}}},
    {7, fall(plain), aim(1), 135, 2, 2, ALL(21, -6)},
    {7, fall(plain), aim(2), 45, 8, 8, {{23, 20}, {21, 20}, {23, 20}, {21, 20}}},
    {7, fall(plain), aim(3), 180, 3, 3, {{14, -12}, {15, -12}, {15, -12}, {15, -12}}},
    {7, fall(somersault), gun(5), 90, 1, 1, ALL(15, 17)},
    {7, fall(somersault), aim(1), 135, 2, 2, ALL(14, 10)},
    {7, fall(somersault), aim(2), 45, 8, 8, ALL(14, 23)},
    {7, fall(somersault), aim(3), 180, 3, 3, ALL(9, 9)},
    {7, fall(somersault), aim(4), 0, 7, 3, ALL(9, 26)},
    {8, fall(plain), gun(6), 270, 5, 5, {{-6, 11}, {-6, 11}, {-6, 10}, {-6, 11}}},
    {8, fall(plain), aim(1), 225, 4, 4, ALL(-1, -6)},
    {8, fall(plain), aim(2), 315, 6, 6, {{-4, 20}, {-1, 20}, {-4, 20}, {-1, 20}}},
    {8, fall(plain), aim(3), 180, 3, 3, {{3, -12}, {4, -12}, {3, -12}, {4, -12}}},
    {8, fall(somersault), gun(6), 270, 5, 5, ALL(1, 17)},
    {8, fall(somersault), aim(1), 225, 4, 4, ALL(1, 10)},
    {8, fall(somersault), aim(2), 315, 6, 6, ALL(1, 23)},
    {8, fall(somersault), aim(3), 180, 3, 3, ALL(9, 9)},
    {8, fall(somersault), aim(4), 0, 7, 3, ALL(9, 26)},
    {9, any, any, 180, 3, 3, {{14, -12}, {15, -12}, {15, -12}, {15, -12}}},
    {10, any, any, 180, 3, 3, {{3, -12}, {4, -12}, {3, -12}, {4, -12}}},
    {11, water(1), any, 180, 3, 3, {{14, -12}, {15, -12}, {14, -12}, {15, -12}}},
    {11, water(2), any, 135, 2, 2, {{23, -6}, {21, -4}, {21, -6}, {21, -4}}},
    {11, water(3), any, 90, 1, 1, {{26, 11}, {26, 11}, {26, 10}, {26, 11}}},
    {12, water(1), any, 180, 3, 3, {{5, -12}, {4, -12}, {4, -12}, {4, -12}}},
    {12, water(2), any, 225, 4, 4, {{-4, -6}, {-1, -4}, {-2, -6}, {-1, -4}}},
    {12, water(3), any, 270, 5, 5, {{-6, 11}, {-6, 11}, {-6, 10}, {-6, 11}}},
};
#undef ALL

// ---- Charge-glow gun points ------------------------------------------------------------------------------------
const GlowRow k_glows[] = {
    {1, any, any, {26, 11}},
    {2, any, any, {-5, 11}},
    {3, gun(5), any, {26, 11}},
    {3, aim(1), any, {19, -4}},
    {3, aim(2), any, {21, 20}},
    {4, gun(6), any, {-5, 11}},
    {4, aim(1), any, {1, -4}},
    {4, aim(2), any, {-1, 20}},
    {5, lock(0), sit(0), {30, 25}},
    {5, lock(0), sit(1), {26, 19}},
    {5, lock(1), any, {9, 28}},
    {6, lock(0), sit(0), {-10, 25}},
    {6, lock(0), sit(1), {-6, 19}},
    {6, lock(1), any, {12, 28}},
    {7, fall(plain), gun(5), {26, 11}},
    {7, fall(plain), aim(1), {19, -4}},
    {7, fall(plain), aim(2), {21, 20}},
    {7, fall(plain), aim(3), {15, -12}},
    {7, fall(somersault), any, {10, 17}},
    {8, fall(plain), gun(6), {-6, 11}},
    {8, fall(plain), aim(1), {1, -4}},
    {8, fall(plain), aim(2), {-1, 20}},
    {8, fall(plain), aim(3), {4, -12}},
    {8, fall(somersault), any, {10, 17}},
    {9, any, any, {15, -10}},
    {10, any, any, {5, -10}},
    {11, water(1), any, {15, -11}},
    {11, water(2), any, {21, -4}},
    {11, water(3), any, {26, 11}},
    {12, water(1), any, {5, -11}},
    {12, water(2), any, {-1, -4}},
    {12, water(3), any, {-6, 11}},
};

// The pose, volley, charged and glow rows all carry state, first and second, so one rule serves
// every table.
template <typename Row>
bool row_matches(const c_player& player, const Row& row) {
    // The state must match exactly and both field tests must hold; a row with `any` in both tests
    // matches on its state alone.
    return row.state == player.state && field_test_holds(player, row.first) && field_test_holds(player, row.second);
}

// The last matching pose rule's code, or `keep` when none matches.
int pose_from_rows(const c_player& player, std::span<const PoseRow> rows, int keep) {
    // Because the code starts at `keep` and each match overwrites it, the last matching row wins.
    // In the cadence table, state 3 with aim 2 matches only the row giving 9, so the pose becomes
    // 9. When no row matches, the previous code stays.
    int code = keep;
    for (const PoseRow& row : rows)
        if (row_matches(player, row)) code = row.code;
    return code;
}

// This truncates toward zero instead of flooring, so -1.7 becomes -1 and 26.9 becomes 26.
int trunc_int(float v) { return static_cast<int>(v); }

}  // namespace

// ---- Lookups --------------------------------------------------------------------------------------------------
const WeaponRow* weapon_row(int weapon) {
    // Searches the table in order by weapon id. It returns null for an id the table does not hold,
    // and every caller here treats null as nothing to do.
    for (const WeaponRow& row : k_weapons)
        if (row.weapon == weapon) return &row;
    return nullptr;
}
std::span<const WeaponRow> weapon_rows() { return k_weapons; }

// Works the same way over k_releases; release_fire stops when either lookup fails.
const ReleaseRow* release_row(int weapon) {
    for (const ReleaseRow& row : k_releases)
        if (row.weapon == weapon) return &row;
    return nullptr;
}

// Only the value 1 counts as rapid; 0, 2 or a negative value all read as not rapid.
int rapid_flag(const c_player& player) { return player.rapid == 1 ? 1 : 0; }
int rapid_flag(const c_player2& player) { return player.rapid == 1 ? 1 : 0; }

// Picks the rapid or the normal threshold from the weapon's row. It returns -1 for an unknown
// weapon, and spawn_charge_effect treats that as no glow.
int weapon_threshold(int weapon, int rapid) {
    const WeaponRow* row = weapon_row(weapon);
    if (row == nullptr) return -1;
    return rapid == 1 ? row->threshold_rapid : row->threshold;
}
int weapon_threshold(const c_player& player) { return weapon_threshold(player.weapon, rapid_flag(player)); }
int weapon_threshold(const c_player2& player) { return weapon_threshold(player.weapon, rapid_flag(player)); }

// A null field always passes. With `below` set, the member must be strictly less than value;
// otherwise it must be equal to it.
bool field_test_holds(const c_player& player, const FieldTest& test) {
    if (test.field == nullptr) return true;
    const int value = player.*test.field;
    return test.below ? value < test.value : value == test.value;
}

// Read-only views of the pose and shot tables, in the same order the operations below walk them.
std::span<const PoseRow> cadence_gun_pose_rows() { return k_cadence_gun_poses; }
std::span<const PoseRow> charge_gun_pose_rows() { return k_charge_gun_poses; }
std::span<const PoseRow> release_pose_rows() { return k_release_poses; }
std::span<const VolleyRow> volley_rows() { return k_volleys; }
std::span<const ChargedRow> charged_rows() { return k_charged; }
std::span<const GlowRow> glow_rows() { return k_glows; }

// Maps weapons 1 to 5 to an index into a row's four muzzle offsets. Any other id gives -1, and the
// shot functions then fire nothing. Example: weapon 4 gives k_columns[3] = 1, the column it shares
// with weapon 2.
int muzzle_column(int weapon) {
    constexpr int k_columns[] = {0, 1, 2, 1, 3};  // weapons 2 and 4 share a column
    if (weapon < 1 || weapon > 5) return -1;
    return k_columns[weapon - 1];
}

// ---- Operations -----------------------------------------------------------------------------------------------

void c_player::advance_fire_cadence(const std::shared_ptr<c_player>& player) {
    c_player& p = *player;
    // The cadence is stepped first, so the gun pose is chosen from the state that step leaves.
    step_fire_cadence(p);
    // When no cadence row matches, the gun pose carries over from the last frame.
    p.gun_pose = pose_from_rows(p, k_cadence_gun_poses, p.gun_pose);
}

// The threshold and the charge variant are set before the surface check, so they update even on
// frames where nothing is released.
void c_player::release_fire(const std::shared_ptr<c_player>& player) {
    c_player& p = *player;
    const WeaponRow* weapon = weapon_row(p.weapon);
    const ReleaseRow* release = release_row(p.weapon);
    if (weapon == nullptr || release == nullptr) return;  // an unknown weapon keeps its last threshold
    const bool rapid = rapid_flag(p) == 1;
    // rapid_flag is read once here and used for both the threshold and the variant bounds.
    p.charge_threshold = rapid ? weapon->threshold_rapid : weapon->threshold;
    // The machine gun's and the fire gun's half charges come in two strengths.
    if (p.weapon == k_weapon_machine_gun) p.charge_variant = p.fire_counter >= (rapid ? 20 : 25) ? -2 : -1;
    // Example: without rapid, a fire counter of 30 or more gives variant 1 and 29 gives 2; with
    // rapid the bound drops to 25.
    if (p.weapon == k_weapon_fire) p.charge_variant = p.fire_counter >= (rapid ? 25 : 30) ? 1 : 2;
    // Nothing leaves the gun while the player is under water or just came up.
    if (p.surface_timer <= 0) return;
    // Each weapon's own release behaviour comes from its ReleaseRow and WeaponRow, which
    // release_charge_of receives together.
    release_charge_of(player, *release, *weapon);
}

void c_player::record_fire_pose(const std::shared_ptr<c_player>& player) {
    c_player& p = *player;
    // The position is stored together with the pose, so the release is drawn where the player
    // stood at that moment.
    p.release_x = p.x;
    p.release_y = p.y;
    // When no release row matches, the previous pose is kept; for example, state 11 with anim_step
    // 5 matches none of the water rows.
    p.release_pose = pose_from_rows(p, k_release_poses, p.release_pose);
}

void c_player::play_shot_sound(const std::shared_ptr<c_player>& player) {
    const c_player& p = *player;
    const WeaponRow* row = weapon_row(p.weapon);
    if (row == nullptr) return;
    // States below 11 count as dry. States 11 and 12 sound only while anim_step is below
    // k_water_submerged, and every other state stays silent.
    const bool dry = p.state < 11;
    const bool wading = (p.state == 11 || p.state == 12) && p.anim_step < k_water_submerged;
    if (!dry && !wading) return;
    // The laser sounds once at the start of each beam cycle, the others with every volley.
    const bool sounds = p.weapon == k_weapon_laser ? p.laser_cadence == 1 : p.fire_cadence == 1;
    // Each weapon has its own sound and channel in its WeaponRow, and the alternate sounds are not
    // used here.
    if (sounds) play_sfx(*row->shot_sound, *row->shot_channel, 0);
}

void c_player::run_shot_step(const std::shared_ptr<c_player>& player) {
    c_player& p = *player;
    // Everything waits on fire being held, so letting go of the button stops the sound and the
    // volley on the same frame.
    if (!control_held(p.player_index, k_control_fire)) return;
    c_player::play_shot_sound(player);
    // The laser can sound on a frame with no volley, because its sound follows laser_cadence while
    // shots leave only when fire_cadence is 1.
    if (p.fire_cadence != 1) return;
    // Shots from a player at or past k_first_dying_state still leave, but they do not set these
    // two flags.
    if (p.state < k_first_dying_state) {
        player_died = 1;                     // a normal shot was fired in this run
        if (p.player_index == 1) shot_fired = 1;  // player 2 did not keep its gun quiet
    }
    c_player::fire_shots(player);
}

void c_player::fire_shots(const std::shared_ptr<c_player>& player) {
    c_player& p = *player;
    // shot_offset is set again on every volley: 1 for the default weapon and 0 for the others.
    p.shot_offset = p.weapon == k_weapon_default ? 1 : 0;
    const int column = muzzle_column(p.weapon);
    // An unknown weapon fires nothing, but it still has its shot_offset reset above.
    if (column < 0) return;
    const int rapid = rapid_flag(p);
    for (const VolleyRow& row : k_volleys) {
        if (!row_matches(p, row)) continue;
        const Muzzle& m = row.muzzle[column];
        // The muzzle offset is added in floats. The truncated ints give the spawn cell, and fx and
        // fy are also passed unrounded.
        const float fx = p.x + static_cast<float>(m.dx);
        const float fy = p.y + static_cast<float>(m.dy);
        if (p.weapon == k_weapon_spread) {
            // Row code c selects a block of k_spread_pellets consecutive indices starting at
            // k_spread_pellets * (c - 1) + 1. For example, if the block were 3 pellets long, code
            // 2 would give indices 4, 5 and 6.
            const int first = k_spread_pellets * (row.code - 1) + 1;
            // The loop counter is the player's own spread_index, so after the volley it is left
            // one past the block.
            for (p.spread_index = first; p.spread_index < first + k_spread_pellets; ++p.spread_index)
                spawn_player_shot(p.weapon, trunc_int(fx), trunc_int(fy), fy, 0, k_shot_heading_placeholder, fx, 0,
                                  p.spread_index, rapid, p.player_index);
        } else {
            // The other weapons pass the row code as the shot's direction. Both branches pass the
            // same placeholder heading.
            spawn_player_shot(p.weapon, trunc_int(fx), trunc_int(fy), fy, 0, k_shot_heading_placeholder, fx, 0,
                              row.code, rapid, p.player_index);
        }
    }
}

void c_player::fire_charged_shot(const std::shared_ptr<c_player>& player) {
    c_player& p = *player;
    // The flag is set before the column check, so player 2 is marked even when its weapon fires
    // nothing.
    if (p.player_index == 1) shot_fired = 1;  // player 2 fired
    const int column = muzzle_column(p.weapon);
    if (column < 0) return;
    const int rapid = rapid_flag(p);
    // Every matching row fires. row.heading is in degrees: the state 1 rows head 90 and the state
    // 2 rows head 270.
    for (const ChargedRow& row : k_charged) {
        if (!row_matches(p, row)) continue;
        const Muzzle& m = row.muzzle[column];
        const float fx = p.x + static_cast<float>(m.dx);
        const float fy = p.y + static_cast<float>(m.dy);
        const int x = trunc_int(fx);
        const int y = trunc_int(fy);
        switch (p.weapon) {
        case k_weapon_default:
            // The bolt carries the charge variant and the heading, so the half and full charges
            // differ only through charge_variant.
            spawn_player_shot(k_shot_bolt, x, y, fy, 0, 0, fx, p.charge_variant, row.heading, rapid, p.player_index);
            break;
        case k_weapon_machine_gun:
            // The link index keeps each player's carriers apart. Player 0 uses charge_count as the
            // index, and player 1 uses k_carrier_link_stride plus charge_count.
            spawn_charged_burst(fx, fy, row.heading, rapid,
                                k_carrier_link_stride * p.player_index + p.charge_count, p.charge_variant,
                                p.player_index);
            break;
        case k_weapon_spread: {
            // The pair orbits in opposite senses; facing left the first shot takes the negative one.
            const bool mirrored = row.heading == 225 || row.heading == 270 || row.heading == 315;
            // Example: with variant 3 and heading 270, the first orbiter gets -3 and the second
            // +3; with heading 90 it is the other way round.
            const int v = mirrored ? -p.charge_variant : p.charge_variant;
            spawn_player_shot(k_shot_orbiter, x, y, fy, row.heading, v, fx, rapid, 0, 0, p.player_index);
            spawn_player_shot(k_shot_orbiter, x, y, fy, row.heading, -v, fx, rapid, 0, 1, p.player_index);
            break;
        }
        case k_weapon_fire:
            // Unlike the bolt, the charged fire passes the row's direction code rather than its
            // heading.
            spawn_player_shot(k_shot_charged_fire, x, y, fy, 0, 0, fx, p.charge_variant, row.code, rapid,
                              p.player_index);
            break;
        case k_weapon_laser: {
            // Two beams weaving half a wave apart; facing left the phases start half a turn on.
            const int phase = row.heading == 270 ? 270 : 90;
            spawn_player_shot(k_shot_wave_beam, x, y, fy, 0, row.heading, fx, phase, row.laser_code, rapid,
                              p.player_index);
            // The second beam is always 180 degrees ahead of the first.
            spawn_player_shot(k_shot_wave_beam, x, y, fy, 0, row.heading, fx, phase + 180, row.laser_code, rapid,
                              p.player_index);
            break;
        }
        // An unknown weapon has already returned at the column check, so this case only ends the
        // row.
        default:
            break;
        }
    }
}

void c_player::spawn_charge_effect(const std::shared_ptr<c_player>& player) {
    const c_player& p = *player;
    // The glow shows only while the fire counter runs from 1 up to the weapon's threshold. Once
    // the charge passes the threshold, and for an unknown weapon whose threshold is -1, no glow
    // spawns.
    const int threshold = weapon_threshold(p);
    if (threshold < 0 || p.fire_counter < 1 || p.fire_counter > threshold) return;
    const float a = static_cast<float>(p.spark_angle);
    // spark_angle places the glow on a circle of k_glow_radius around the gun point, with sine
    // giving the x offset and cosine the y offset. Angle 0 puts it a full radius along y, and
    // angle 90 a full radius along x.
    const float ring_x = k_glow_radius * sin_deg(a);
    const float ring_y = k_glow_radius * cos_deg(a);
    for (const GlowRow& row : k_glows) {
        if (!row_matches(p, row)) continue;
        // The gun point, the ring offset and the player's position are added in floats and
        // truncated once, so small offsets are not lost to earlier rounding.
        const int x = trunc_int(p.x + static_cast<float>(row.point.dx) + ring_x);
        const int y = trunc_int(p.y + static_cast<float>(row.point.dy) + ring_y);
        // The glow is spawned as an enemy-shot entity carrying the angle, the weapon and the
        // player index, once for each matching glow row.
        spawn_enemy_shot(k_shot_charge_glow, x, y, 0, 0.0f, k_glow_start_frame, 0, a, 0, p.weapon, p.player_index);
    }
}

}  // namespace zv
