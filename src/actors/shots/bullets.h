// The plain bullets of the enemies: one row per type, {type, animation, motion, end rules}, run
// over the shared rules in the one order every bullet keeps within an update: animation, motion,
// lifetime counter, view exit, water entry, the type's own end step, splash count, finish.
#pragma once

#include <span>

#include "actors/shots/shot_behaviours.h"

namespace zv {

// How a bullet's lifetime counter ends it: from the update on which the counter equals `at` it
// splashes (state 3), or it is removed on that update, or removed once the counter passes `at`.
enum class LifetimeEnd { splash_at, remove_at, remove_past };

struct BulletLifetime {
    int c_pats::*counter = nullptr;  // null: no lifetime counter
    int at = 0;
    LifetimeEnd end = LifetimeEnd::splash_at;
};

// Which point the view exit tests: none, the shot's position, or the orbit point kept in (fb, fa).
enum class BulletViewExit { none, position, orbit_point };

// The water entry: none; splash at the line plus a scatter; in area 1 only, splash exactly on the
// line; or, for the bombs, set off (variant 1) at the line plus a scatter instead of splashing.
enum class BulletWater { none, splash, area1_on_line, set_off };

// The splash count: none; the shared four steps on the clock; or one step every update up to ten.
enum class BulletSplash { none, shared, every_update_to_10 };

struct BulletRow {
    int type;
    ShotBehaviour animation;  // null: the frame stays
    ShotBehaviour motion;     // null: stands still
    bool moves_always;        // the motion runs in every state, splashing too
    BulletLifetime lifetime;
    BulletViewExit view_exit;
    BulletWater water;
    float scatter;
    ShotBehaviour own_end;    // the type's own end rules, null for none
    BulletSplash splash;
    bool finish;
};

std::span<const BulletRow> bullet_rows();

// The bullets' rows for the dispatcher: every type of `bullet_rows` with `behave_bullet`.
std::span<const ShotBehaviourRow> bullet_behaviour_rows();

// One update of a bullet by its row; a type without a row is left as it is.
void behave_bullet(c_pats& shot);

}  // namespace zv
