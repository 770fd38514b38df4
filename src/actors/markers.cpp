#include "actors/markers.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "actors/actor_behaviours.h"
#include "actors/actor_passes.h"
#include "actors/current_objects.h"
#include "actors/list_census.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- The three marker tables -----------------------------------------------------------------------

constexpr MarkerSpeed none() { return {}; }
constexpr MarkerSpeed fixed(float v) { return {MarkerSpeed::fixed, v, v}; }
constexpr MarkerSpeed between(float low, float high) { return {MarkerSpeed::random, low, high}; }
constexpr MarkerSpeed whole_between(float low, float high) { return {MarkerSpeed::whole_random, low, high}; }
constexpr int keep = k_marker_keep;

// Running soldier (kind 6) and running gunner (kind 9): state 1 runs left, 2 runs right, 3 and 4
// are airborne from them (the terrain pass lands them back in 1 and 2).
constexpr int k_soldier = 6;
constexpr int k_gunner = 9;
constexpr int right = 0, left = 1, far_left = 2, feet = 3;

const MarkerRow k_runner_rows[] = {
    // ib  kind       probe     state falling area2  new    speed                  i21
    {0, k_soldier, right, 2, false, true, 4, fixed(5.0f), keep},
    {1, k_soldier, feet, 3, true, false, keep, fixed(4.0f), keep},  // bounce
    {2, k_soldier, left, 1, false, false, 3, fixed(5.0f), keep},
    {3, k_soldier, right, 2, false, false, 4, fixed(2.0f), keep},
    {4, 0, right, 2, false, false, 1, none(), keep},  // turn, soldiers and gunners alike
    {5, k_soldier, right, 2, false, false, 4, fixed(3.3f), keep},
    {6, k_soldier, left, 1, false, false, 3, fixed(2.0f), keep},
    {7, k_soldier, left, 1, false, false, 3, fixed(2.8f), 0},
    {8, k_soldier, left, 1, false, false, 2, none(), keep},  // turn
    {9, k_soldier, right, 2, false, false, 4, fixed(1.0f), keep},
    {10, k_soldier, right, 2, false, false, 4, fixed(4.6f), keep},
    {11, k_soldier, left, 1, false, false, 3, fixed(4.9f), 1},
    {12, k_soldier, left, 3, false, false, keep, none(), 1},
    {13, k_soldier, far_left, 1, false, false, 3, fixed(5.0f), keep},
    {13, k_soldier, feet, 3, true, false, keep, fixed(4.0f), keep},
    {14, k_soldier, left, 1, false, false, 3, between(2.7f, 3.7f), keep},
    {14, k_gunner, left, 1, false, false, 3, fixed(2.0f), keep},
    {15, k_soldier, right, 2, false, false, 4, between(1.7f, 4.0f), keep},
    {16, k_soldier, left, 1, false, false, 3, between(1.5f, 3.6f), keep},
};

// Area-5 runner (kind 46): states 1 and 2 run, 3 and 4 are its jumps from them; its upward speed
// is f3 and a jump restarts its animation.
const MarkerRow k_area5_runner_rows[] = {
    // ib  kind probe state falling area2  new  speed
    {0, 0, 0, 1, false, false, 3, fixed(5.0f), keep},
    {1, 0, 0, 1, false, false, 3, fixed(4.3f), keep},
    {3, 0, 0, 1, false, false, 3, between(3.0f, 4.5f), keep},
    {4, 0, 0, 1, false, false, 3, between(2.0f, 4.0f), keep},
    {5, 0, 0, 2, false, false, 4, fixed(4.0f), keep},
    {6, 0, 0, 1, false, false, 3, fixed(4.7f), keep},
    {7, 0, 0, 1, false, false, 3, fixed(3.7f), keep},
    {8, 0, 0, 1, false, false, 3, fixed(3.9f), keep},
    {9, 0, 0, 2, false, false, 4, fixed(4.4f), keep},
    {10, 0, 0, 1, false, false, 3, fixed(2.7f), keep},
    {11, 0, 0, 2, false, false, 4, between(4.0f, 4.5f), keep},
};

// Small mutant (kind 72): states 1 and 2 walk, 5 and 6 are its jumps from them; its upward speed
// is f1.
const MarkerRow k_small_mutant_rows[] = {
    // ib  kind probe state falling area2  new  speed
    {0, 0, 0, 1, false, false, 5, between(2.0f, 5.0f), keep},
    {1, 0, 0, 1, false, false, 5, fixed(4.5f), keep},
    {3, 0, 0, 1, false, false, 5, whole_between(2.0f, 6.0f), keep},
    {4, 0, 0, 2, false, false, 6, fixed(3.0f), keep},
    {5, 0, 0, 2, false, false, 6, fixed(4.5f), keep},
    {6, 0, 0, 2, false, false, 6, fixed(2.0f), keep},
    {7, 0, 0, 1, false, false, 5, between(3.0f, 4.0f), keep},
    {8, 0, 0, 1, false, false, 5, between(2.0f, 4.0f), keep},
    {9, 0, 0, 1, false, false, 5, between(2.0f, 3.0f), keep},
    {10, 0, 0, 2, false, false, 6, fixed(5.5f), keep},
    {11, 0, 0, 1, false, false, 5, fixed(3.0f), keep},
    {12, 0, 0, 2, false, false, 6, between(2.0f, 3.0f), keep},
    {13, 0, 0, 1, false, false, 5, fixed(5.5f), keep},
    {14, 0, 0, 1, false, false, 5, between(4.5f, 5.5f), keep},
    {15, 0, 0, 2, false, false, 6, between(4.5f, 5.5f), keep},
    {16, 0, 0, 1, false, false, 2, none(), keep},  // turn
    {17, 0, 0, 2, false, false, 6, whole_between(2.0f, 6.0f), keep},
};

const MarkerFamily k_runner_family{
    {-25, -19, 34, 44},
    {{{10, -9, 2, 20}, {-10, -9, 2, 20}, {-24, -9, 2, 20}, {0, 17, 3, 3}}},
    &c_med::f1,
    false,
    k_runner_rows,
};
const MarkerFamily k_area5_runner_family{
    {-7, -16, 15, 33},
    {{{11, 8, 14, 32}}},
    &c_med::f3,
    true,
    k_area5_runner_rows,
};
const MarkerFamily k_small_mutant_family{
    {-7, -16, 15, 33},
    {{{-7, -14, 15, 35}}},
    &c_med::f1,
    false,
    k_small_mutant_rows,
};

PixelRect place(const MarkerRect& rect, float x, float y) {
    return {trunc_to_int(x + static_cast<float>(rect.dx)), trunc_to_int(y + static_cast<float>(rect.dy)), rect.w,
            rect.h};
}

float speed_of(const MarkerSpeed& speed) {
    switch (speed.mode) {
    case MarkerSpeed::fixed:
        return speed.low;
    case MarkerSpeed::random:
        return math_rnd_range(speed.low, speed.high);
    case MarkerSpeed::whole_random: {
        const float drawn = math_rnd_range(speed.low, speed.high);
        return static_cast<float>(trunc_to_int(drawn));
    }
    case MarkerSpeed::keep:
        break;
    }
    return 0.0f;
}

void runner_meets_marker(c_med& actor, const c_pats& marker, const MarkerFamily& family) {
    const PixelRect marker_rect = place(family.marker, marker.x, marker.y);
    for (const MarkerRow& row : family.rows) {
        if (row.ib != marker.ib) continue;
        if (row.only_kind != 0 && row.only_kind != actor.kind) continue;
        if (actor.state != row.in_state) continue;
        if (row.falling && !(actor.*family.speed < 0.0f)) continue;
        if (row.area2_clear && area2_zone_flag != 0) continue;
        const MarkerRect& probe = family.probes[static_cast<size_t>(row.probe)];
        if (!rects_touch(place(probe, actor.x, actor.y), marker_rect)) continue;
        if (row.new_state != k_marker_keep) actor.state = row.new_state;
        if (family.resets_frame) actor.frame = 0;
        if (row.speed.mode != MarkerSpeed::keep) actor.*family.speed = speed_of(row.speed);
        if (row.i21 != k_marker_keep) actor.i21 = row.i21;
    }
}

// ---- The kinds that take shots back ---------------------------------------------------------------

constexpr int k_turret_round = 67;
constexpr int k_claw_shot = 60;
constexpr int k_claw_shot_b = 61;
constexpr int k_claw_shot_c = 62;

// Each rule below is handed only the shots of the kinds its row names.

// Kind 5: the rising turret, while it lowers (state 2), takes back its rounds still within 20 px.
void turret_takes_back_rounds(c_med& actor, c_pats& shot) {
    if (actor.state != 2) return;
    if (shot.x > actor.x - 20.0f && shot.x < actor.x + 20.0f) shot.remove = 1;
}

// Kind 71: the area-6 boss clears its claw shots in states 8, 9 and 11, wherever they are, and
// once harmless (state 22) sends the other two kinds of its shots into their last phase.
void area6_boss_recalls_shots(c_med& actor, c_pats& shot) {
    if (actor.state == 8 || actor.state == 9 || actor.state == 11) {
        if (shot.kind == k_claw_shot) shot.remove = 1;
    }
    if (actor.state == 22) {
        if (shot.kind == k_claw_shot_b) shot.state = 3;
        if (shot.kind == k_claw_shot_c) shot.state = 5;
    }
}

// Kind 8: the bullet gunner, in the one update its i1 reads 79, clears a marker level with it that
// lies less than 100 px to its right or anywhere to its left.
void gunner_clears_marker(c_med& actor, c_pats& shot) {
    if (actor.i1 != 79) return;
    if (trunc_to_int(shot.y) == trunc_to_int(actor.y) && shot.x < actor.x + 100.0f) shot.remove = 1;
}

// Whether the rule can act on any shot at all in the actor's present state; when it cannot, the
// shot list is not walked for it.
bool turret_lowering(const c_med& actor) { return actor.state == 2; }
bool gunner_clearing(const c_med& actor) { return actor.i1 == 79; }
bool area6_boss_recalling(const c_med& actor) {
    return actor.state == 8 || actor.state == 9 || actor.state == 11 || actor.state == 22;
}

constexpr int k_turret_rounds[] = {k_turret_round};
constexpr int k_claw_shots[] = {k_claw_shot, k_claw_shot_b, k_claw_shot_c};
constexpr int k_markers[] = {k_marker_shot_type};

struct ShotReactionRow {
    int kind;
    bool (*listens)(const c_med& actor);       // null: only the marker rows' states
    void (*rule)(c_med& actor, c_pats& shot);  // null: none
    std::span<const int> rule_shots;           // the shot kinds the rule is handed
    const MarkerFamily* markers;               // null: markers do nothing to this kind
};

const ShotReactionRow k_shot_reaction_rows[] = {
    {5, turret_lowering, turret_takes_back_rounds, k_turret_rounds, nullptr},
    {6, nullptr, nullptr, {}, &k_runner_family},
    {8, gunner_clearing, gunner_clears_marker, k_markers, nullptr},
    {9, nullptr, nullptr, {}, &k_runner_family},
    {46, nullptr, nullptr, {}, &k_area5_runner_family},
    {71, area6_boss_recalling, area6_boss_recalls_shots, k_claw_shots, nullptr},
    {72, nullptr, nullptr, {}, &k_small_mutant_family},
};

bool names(std::span<const int> kinds, int kind) {
    for (int named : kinds)
        if (named == kind) return true;
    return false;
}

// The shot kinds some reaction acts on, markers included, by kind (the rows name none above 1023).
constexpr int k_shot_kinds_looked_up = 1024;
const std::bitset<k_shot_kinds_looked_up> k_shot_kinds_reacted_to = [] {
    std::bitset<k_shot_kinds_looked_up> kinds;
    kinds.set(k_marker_shot_type);
    for (const ShotReactionRow& row : k_shot_reaction_rows)
        for (int kind : row.rule_shots) kinds.set(static_cast<size_t>(kind));
    return kinds;
}();

// The enemy shots any reaction acts on, in list order. The list holds a few hundred shots in a
// busy scene, nearly all of them bullets that no reaction looks at, and every runner in a running
// state would otherwise follow all their links in each of its turns.
const std::vector<c_pats*>& shots_reacted_to(const c_List4& list) {
    static ListCensus<c_pats> census;
    return census.of(list, [](const c_pats& shot) {
        return shot.kind >= 0 && shot.kind < k_shot_kinds_looked_up && k_shot_kinds_reacted_to[static_cast<size_t>(shot.kind)];
    });
}

bool listens(const ShotReactionRow& reaction, const c_med& actor) {
    if (reaction.listens != nullptr) return reaction.listens(actor);
    if (reaction.markers == nullptr) return false;
    for (const MarkerRow& row : reaction.markers->rows)
        if (row.in_state == actor.state) return true;
    return false;
}

const std::array<const ShotReactionRow*, k_highest_actor_kind + 1> k_shot_reaction_index = [] {
    std::array<const ShotReactionRow*, k_highest_actor_kind + 1> index{};
    for (const ShotReactionRow& row : k_shot_reaction_rows)
        if (row.kind >= 0 && row.kind <= k_highest_actor_kind) index[static_cast<size_t>(row.kind)] = &row;
    return index;
}();

const ShotReactionRow* shot_reaction_for(int kind) {
    if (kind < 0 || kind > k_highest_actor_kind) return nullptr;
    return k_shot_reaction_index[static_cast<size_t>(kind)];
}

}  // namespace

const MarkerFamily* marker_family_for(int kind) {
    const ShotReactionRow* row = shot_reaction_for(kind);
    return row == nullptr ? nullptr : row->markers;
}

void collide_actor_with_enemy_shots(c_med& actor) {
    if (enemy_shot_list == nullptr) return;
    const ShotReactionRow* reaction = shot_reaction_for(actor.kind);
    if (reaction != nullptr && listens(*reaction, actor)) {
        // A reaction changes the shots' fields and the actor, never the list.
        const uint32_t stamp = enemy_shot_list->changes();
        for (c_pats* shot : shots_reacted_to(*enemy_shot_list)) {
            if (reaction->rule != nullptr && names(reaction->rule_shots, shot->kind)) reaction->rule(actor, *shot);
            if (reaction->markers != nullptr && shot->kind == k_marker_shot_type)
                runner_meets_marker(actor, *shot, *reaction->markers);
            if (enemy_shot_list->changes() != stamp) c_List4::borrowed_walk_broken();
        }
    }
    // Every actor's turn leaves the shot variable on the last shot, whatever its kind, as the walk
    // of every shot that the game makes for each actor would.
    leave_current_on_last(*enemy_shot_list, current_enemy_shot);
}

}  // namespace zv
