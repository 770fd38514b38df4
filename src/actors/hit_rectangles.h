// Each actor kind's shape for the players' shots, as data: rows of {kind, condition, hit
// rectangles, spark gate, sound mode, reaction code, armour rectangles, after-step}. A kind's rows
// run top to bottom on every update, each when its condition holds (read as the row is reached, so
// a row sees what the rows above it did): first its hit rectangles through
// `hit_actor_with_player_shots`, then its armour through `stop_player_shots_in_rect`, then its
// step. A kind without rows has no hit rectangle: shots pass it by.
#pragma once

#include <array>
#include <span>

#include "actors/actor.h"
#include "actors/whole_pixels.h"

namespace zv {

// One term of a coordinate: a whole number, or a work field times a whole factor (x - i14 is the
// field i14 with factor -1; x + 39 - 2*i14 is 39, then i14 with factor -2, as one integer).
struct HitTerm {
    int constant = 0;
    int c_med::*field = nullptr;
    int factor = 1;
};

// A coordinate is a base (the actor's x or y, or a work float) plus up to two terms, added in
// floating point in that order and truncated toward zero once.
struct HitCoord {
    float c_med::*base = &c_med::x;
    HitTerm first{};
    HitTerm second{};
};

// A width or height: a whole number, or a work field.
struct HitSize {
    int constant = 0;
    int c_med::*field = nullptr;
};

struct HitRect {
    HitCoord left;
    HitCoord top;
    HitSize w;
    HitSize h;
};

inline constexpr int k_max_row_rects = 8;
struct HitRects {
    std::array<HitRect, k_max_row_rects> rects{};
    int count = 0;
};

struct HitRow {
    int kind;
    bool (*when)(const c_med& actor);
    HitRects hits;
    const int* spark_clock;  // the animation clock gating sparks; null: sparks count on every update
    const char16_t* sound;   // "play", "play2" or "noplay"
    int code;                // reaction code
    HitRects armour;
    void (*after)(c_med& actor);  // null: nothing
};

// The rectangle in level pixels for this actor as it stands now.
PixelRect place_hit_rect(const HitRect& rect, const c_med& actor);

// Every row, and the rows of one kind (empty for a kind without rows, whatever number it is).
std::span<const HitRow> actor_hit_rows();
std::span<const HitRow> actor_hit_rows_of(int kind);

// The hit pass of the actor pass: the players' shots against the kind's rows.
void check_player_shots_on_actor(c_med& actor);

// The steps the rows point to that belong to one kind (the shared rules K, K46 and V live with
// the table).
// Kind 30, the area-3 boss: with its armour hits (i5) past its limit (i35) before state 13, the
// armour breaks: state 13, its counters cleared, and every type-12 shot stops.
void area3_boss_armour_breaks(c_med& actor);
// Kind 51, the area-5 miniboss: past its damage limit (i3) it is beaten, its type-39 shots go and
// its sound stops: state 7 left of x 5700, state 10 right of it, nothing at exactly 5700.
void area5_miniboss_defeat(c_med& actor);

}  // namespace zv
