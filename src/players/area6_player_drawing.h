// The area-6 player's picture as data: which sheet a state and aim show, where the muzzle sparks,
// the full-charge spark and the release flashes sit in each aim and release direction, and the
// sparks of a full charge by weapon. c_player2::draw_body and c_player2::draw_effects (player.h)
// draw from these rows; draw_area6_depth_sorted (player_passes.h) draws the bodies row by row.
#pragma once

#include <array>
#include <span>

#include "players/player.h"

namespace zv {

// A body sheet row: walking states `state_a` and `state_b`, or standing with either aim, show
// `sheet`, or `firing_sheet` while the firing pose shows. Sheets are numbered 1..9.
struct Area6SheetRow {
    int state_a, state_b;
    int sheet;
    int firing_sheet;
};
std::span<const Area6SheetRow> area6_sheet_rows();
inline constexpr int k_a6_dying_sheet = 5;
inline constexpr int k_a6_sheet_count = 9;
// The sheet the player's body shows now (1..9), or 0 when no body is drawn.
int area6_body_sheet(const c_player2& player);

// A muzzle row by aim: the gun spark's place and its direction base in the spark strips, and the
// laser spark's place.
struct Area6MuzzleRow {
    int aim;
    int spark_dx, spark_dy;
    int base;
    int laser_dx, laser_dy;
    int full_dx, full_dy;  // the full-charge spark
};
std::span<const Area6MuzzleRow> area6_muzzle_rows();

// A release flash: frame release_frame + base of one of the flash images at (x + dx, y + dy).
inline constexpr int k_a6_flash_weapons = 5;  // weapons 1..4, then the laser's own flash
struct Area6FlashCell {
    int image;  // index into the flash images: A2, A3, A4, E13, S2, S3, S4, F1, F2, F3, L2
    int base;
    int dx, dy;
};
using Area6FlashRow = std::array<Area6FlashCell, k_a6_flash_weapons>;
// Row p - 1 is release direction p (1 right, 2 left, 3 up, 4 down, 5 up-right, 6 up-left,
// 7 down-right, 8 down-left); column w - 1 is weapon w.
std::span<const Area6FlashRow> area6_flash_rows();

// Draws a grid unit's legs (`current_unit`): side 1 `img_en_legs`, side 2 `img_en_legs2`.
void draw_unit();

}  // namespace zv
