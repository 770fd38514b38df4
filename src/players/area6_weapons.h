// The area-6 player's guns as data, one row an aim: where its normal shots leave (by weapon), the
// codes of the spread gun's five pellets, where its charged shots leave (by weapon), the laser's
// wave axis and the gun point the charge glow gathers around. The weapons table, the release rules
// and the steps they share with the side-view player are in weapons.h; the `c_player2::` weapon
// operations (player.h) are in area6_weapons.cpp.
#pragma once

#include <span>

#include "players/weapons.h"

namespace zv {

// Normal-shot muzzle columns: weapon 1, weapons 2 to 4, weapon 5.
inline constexpr int k_a6_shot_columns = 3;
// Charged-shot origin columns: weapons 1 and 2, weapon 3, weapon 4, weapon 5.
inline constexpr int k_a6_charged_columns = 4;

struct Area6GunRow {
    int aim;
    Muzzle shot[k_a6_shot_columns];
    int first_spread_code;  // the five pellets carry this code and the four after it
    Muzzle charged[k_a6_charged_columns];
    int wave_code;          // the laser's charged beams weave across this axis
    Muzzle glow;            // the charge glow's gun point
};
std::span<const Area6GunRow> area6_gun_rows();
// The row of an aim, or null for an aim of no row (0 while dying or walking out).
const Area6GunRow* area6_gun_row(int aim);

// The column of a weapon 1..5, or -1.
int area6_shot_column(int weapon);
int area6_charged_column(int weapon);

// The fire and charge block of the update, one function a step: fire runs the cadence; the
// laser's window and its spark; the charge counts and is released when let go; a released burst
// or pause runs its phases.
void run_area6_fire(const std::shared_ptr<c_player2>& player, bool fire_held);
void run_area6_laser_window(const std::shared_ptr<c_player2>& player);
void run_area6_charge(const std::shared_ptr<c_player2>& player, bool fire_held, bool charge_held);
void run_area6_delivery(const std::shared_ptr<c_player2>& player);

}  // namespace zv
