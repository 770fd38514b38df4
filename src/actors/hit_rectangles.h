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
// floating point in that order and truncated toward zero once. A world point (the area-6 boss's
// claw points) stands in for the actor's field when `world` is set.
struct HitCoord {
    float c_med::*base = &c_med::x;
    HitTerm first{};
    HitTerm second{};
    const float* world = nullptr;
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
// Kind 53, the area-5 boss, once its eye has burst: every type-406 shot gets a new heading
// (0 .. 360) and speed (2 .. 4), two draws of the world's generator per shot in list order.
void area5_boss_retarget_shots(c_med& actor);
// Kind 68, the circle shooter: i7 says whether any unit of the unit list stands on it (in every
// state).
void circle_shooter_unit_step(c_med& actor);
// Kind 71, the area-6 boss: the two jointed arms, eight links of 17 x 19 each, the links at the
// base point plus the reach divided by 10.6, 5.6, 3.6, 2.6, 2 (whole numbers), 1.6, 1.35 and 1.15:
// the right arm's (base x + 156, y + 89, reach i37, i38) first, then the left arm's (x + 16,
// y + 89, reach i39, i40). The same links stop the players' shots and kill the players they touch.
inline constexpr int k_area6_boss_arm_links = 16;
std::array<PixelRect, k_area6_boss_arm_links> area6_boss_arm_link_rects(const c_med& actor);
// The arms as armour: every link stops the players' shots.
void area6_boss_arm_links(c_med& actor);
// Kind 79, the slope crawler: a hit sets its speed f1 to -1.2 in state 2 (shooter left of it) or
// state 4 (shooter right of it or level), only between x 5479 and 5776; its damage never builds up.
void slope_crawler_push_step(c_med& actor);
// Kind 96, the patrol shooter: in area step 6, while i6 is 0, the switch props it passes over turn it.
void patrol_shooter_switch_step(c_med& actor);
// Kind 111, the area-4 boss's acid blob: a chained ball (type-112 shot) touching its square sets
// it to state 2.
void acid_blob_ball_step(c_med& actor);
// Kind 122, the falling bomb: once its timer reads 2 it bursts where it is (with a sound only in
// view) and goes.
void falling_bomb_burst_step(c_med& actor);

}  // namespace zv
