// Enemy shots against the side-view players, as tables by shot type: lethal rules {type,
// condition, rectangle, death state, change after a kill}, touch rules that only react to a
// player (bombs set off, a blob bursting), and per-player rules without a rectangle (aiming,
// tracking, the exit carrier, the markers, the charge glow). For each player in list order a
// type's per-player rule runs first (whether the player is alive or not), then its lethal rules in
// order, then its touch rules. A type without rules passes the players by.
#pragma once

#include <span>

#include "actors/projectile.h"
#include "actors/shots/shot_behaviours.h"
#include "actors/whole_pixels.h"
#include "players/player.h"

namespace zv {

// A coordinate: a base field of the shot plus a work field times a factor (when named) plus a
// whole number, summed in floating point and truncated toward zero once.
struct ShotCoord {
    float c_pats::*base = &c_pats::x;
    int constant = 0;
    int c_pats::*field = nullptr;
    int factor = 1;
};
struct ShotSize {
    int constant = 0;
    int c_pats::*field = nullptr;
    int factor = 1;  // a named field counts this many times
};
struct ShotRect {
    ShotCoord left;
    ShotCoord top;
    ShotSize w;
    ShotSize h;
};

// Writing the rectangles of the rule tables: a point at the shot's x or y (or another float field)
// plus a whole number, or minus or plus a work field; a size fixed or read from a work field.
namespace shot_rect {
constexpr ShotCoord sx(int dx) { return {&c_pats::x, dx}; }
constexpr ShotCoord sy(int dy) { return {&c_pats::y, dy}; }
constexpr ShotCoord on(float c_pats::*base, int d) { return {base, d}; }
constexpr ShotCoord minus_field(float c_pats::*base, int c_pats::*field) { return {base, 0, field, -1}; }
constexpr ShotCoord plus_field(float c_pats::*base, int c_pats::*field) { return {base, 0, field, 1}; }
constexpr ShotSize sz(int value) { return {value, nullptr}; }
constexpr ShotSize sz(int c_pats::*field, int factor = 1) { return {0, field, factor}; }
// w by h with its corner at (x + dx, y + dy).
constexpr ShotRect box(int dx, int dy, int w, int h) { return {sx(dx), sy(dy), sz(w), sz(h)}; }
}  // namespace shot_rect

struct LethalRule {
    int type;
    bool (*when)(const c_pats& shot);
    ShotRect rect;
    int death_state;                // 13 or 14; 0: by the side of `side_ref`
    ShotCoord side_ref;             // the reference x of a side rule (not truncated)
    void (*after_kill)(c_pats& shot);  // null: the shot flies on and may kill again
};

struct TouchRule {
    int type;
    ShotRect rect;
    void (*on_touch)(c_pats& shot);
};

struct ShotPlayerRule {
    int type;
    void (*apply)(c_pats& shot, c_player& player);
};

// The tables cover the shot types up to k_highest_shot_type, the dispatcher's own limit (in
// shot_behaviours.h); other types have no rule here.

std::span<const LethalRule> lethal_shot_rules();
std::span<const TouchRule> touch_shot_rules();
std::span<const ShotPlayerRule> shot_player_rules();

// The rectangle in level pixels for this shot as it stands now.
PixelRect place_shot_rect(const ShotRect& rect, const c_pats& shot);

// The first step of the enemy-shot pass: the shot against every side-view player. Leaves
// `current_player` on the last player of the list.
void hit_players_with_enemy_shot(c_pats& shot);

}  // namespace zv
