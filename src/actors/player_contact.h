// Actors against the side-view players: contact kills, proximity triggers, tracking, walls and
// pushes, the reactions of actors that an invincible player runs into, the bursts of actors that
// anyone runs into, the area-5 boss's timed shots and the breather's breath. The pass itself, collide_actor_with_players, is declared with the other common
// passes (actors/actor_passes.h).
//
// Each kind's rule set is data, run for one player at a time in this order:
//   1. its first step (tracking, triggers, turning; a function), which may end the kind's rules
//      for that player;
//   2. its contact rows in table order: each row's kill test, then the row's touch reaction on
//      the same rectangle;
//   3. its last step (walls, pushes; a function).
// A kind without rules is never touched. Adding the rules of a kind is adding rows.
#pragma once

#include <span>

#include "actors/actor.h"
#include "actors/whole_pixels.h"
#include "players/player.h"

namespace zv {

// A coordinate of a contact rectangle: a float field of the actor (x, y or a work float), plus a
// whole number, plus a work integer times a factor (when named), summed in floating point in that
// order and truncated toward zero once.
struct ContactCoord {
    float c_med::*base = &c_med::x;
    int constant = 0;
    int c_med::*field = nullptr;
    int factor = 1;
};
// A width or height: a whole number, or a work integer.
struct ContactSize {
    int constant = 0;
    int c_med::*field = nullptr;
};
struct ContactRect {
    ContactCoord left;
    ContactCoord top;
    ContactSize w;
    ContactSize h;
};

// Writing the rectangles of the contact tables: a point at the actor's x or y (or another float
// field) plus a whole number, or plus or minus a work field; a size fixed or read from a work field.
namespace contact_rect {
constexpr ContactCoord ax(int dx) { return {&c_med::x, dx}; }
constexpr ContactCoord ay(int dy) { return {&c_med::y, dy}; }
constexpr ContactCoord on(float c_med::*base, int d) { return {base, d}; }
constexpr ContactCoord plus_field(float c_med::*base, int c_med::*field) { return {base, 0, field, 1}; }
constexpr ContactCoord minus_field(float c_med::*base, int c_med::*field) { return {base, 0, field, -1}; }
constexpr ContactSize sz(int value) { return {value, nullptr}; }
constexpr ContactSize sz(int c_med::*field) { return {0, field}; }
// The rectangle with its corner at (x + dx, y + dy).
constexpr ContactRect box(int dx, int dy, int w, int h) { return {ax(dx), ay(dy), sz(w), sz(h)}; }
}  // namespace contact_rect

// The death state a contact kill gives: a fixed 13 or 14, the state kept in a work integer, or by
// the side of a reference x (13 when it lies right of the player's centre line, else 14; with
// `on_line_13` the line itself gives 13 too), or one the actor picks (`picked`; 0 kills nobody).
struct ContactDeath {
    int fixed = 0;
    int c_med::*field = nullptr;
    ContactCoord side_ref{};
    bool on_line_13 = false;
    int (*picked)(const c_med& actor) = nullptr;
};

struct ContactRow {
    int kind;
    bool (*kills_when)(const c_med& actor);  // null: the row kills nobody
    ContactRect rect;
    ContactDeath death;
    void (*after_kill)(c_med& actor);        // null: nothing
    // The reaction to a player on the rectangle (an invincible one, for most kinds); null: none.
    bool (*touch_when)(const c_med& actor, const c_player& player);
    void (*on_touch)(c_med& actor, c_player& player);
};

struct ContactSteps {
    int kind;
    bool (*first)(c_med& actor, c_player& player);  // null: none; false: nothing more for this player
    void (*last)(c_med& actor, c_player& player);   // null: none
};

std::span<const ContactRow> contact_rows();
std::span<const ContactSteps> contact_steps();

// The rectangle in level pixels for this actor as it stands now.
PixelRect place_contact_rect(const ContactRect& rect, const c_med& actor);

// Whether the actor deals with this player: every player while fewer than two are in play,
// otherwise only the one whose index is `tracked`. The same for the players seen from above.
bool is_tracked_player(const c_player& player, int tracked);
bool is_tracked_player(const c_player2& player, int tracked);

}  // namespace zv
