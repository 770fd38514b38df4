#include "actors/terrain.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "actors/actor_behaviours.h"
#include "actors/actor_passes.h"
#include "actors/current_objects.h"
#include "data/entities.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/box_index.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Writing the rows ----------------------------------------------------------------------------

constexpr int k_box_solid = 0;     // box kind 0
constexpr int k_box_platform = 1;  // box kind 1
constexpr int k_box_floor = 2;     // box kind 2
constexpr int box_kind_bit(int box_kind) { return 1 << box_kind; }

constexpr TerrainBoxes k_flag_zero{true, false, 0};
constexpr TerrainBoxes k_flag_zero_solid{true, false, box_kind_bit(k_box_solid)};
constexpr TerrainBoxes k_solid{false, false, box_kind_bit(k_box_solid)};
constexpr TerrainBoxes k_platform{false, false, box_kind_bit(k_box_platform)};
constexpr TerrainBoxes k_active{false, true, 0};
constexpr TerrainBoxes k_active_solid{false, true, box_kind_bit(k_box_solid)};
constexpr TerrainBoxes k_active_solid_or_floor{false, true, box_kind_bit(k_box_solid) | box_kind_bit(k_box_floor)};

constexpr ProbeCoord X(int dx) { return {&c_med::x, nullptr, dx}; }
constexpr ProbeCoord Y(int dy) { return {&c_med::y, nullptr, dy}; }
constexpr ProbeCoord F2(int d) { return {&c_med::f2, nullptr, d}; }
constexpr ProbeCoord F3(int d) { return {&c_med::f3, nullptr, d}; }
constexpr ProbeCoord TIMER(int d) { return {nullptr, &c_med::timer, d}; }

// A snap to a box edge: the whole number the game computes, kept as a float.
float edge(int box_edge, int offset) { return static_cast<float>(add_wrapped(box_edge, offset)); }
int box_bottom(const c_colbox& box) { return add_wrapped(box.y, box.h); }
int box_right(const c_colbox& box) { return add_wrapped(box.x, box.w); }

// The view grown by 15 pixels on each side, so that a burst just outside the picture stays silent.
bool square_near_view(float x, float y, int size) {
    const PixelRect square{trunc_to_int(x), trunc_to_int(y), size, size};
    const PixelRect view{trunc_to_int(camera_x - 15.0f), trunc_to_int(camera_y - 15.0f), 350, 270};
    return rects_touch(square, view);
}

// ---- Steps shared by several kinds ---------------------------------------------------------------

void on_ground(c_med& actor, const c_colbox&) { actor.i14 = 1; }
void burns_out(c_med& actor, const c_colbox&) { actor.remove = 1; }

// ---- Running soldier and running gunner (kinds 6 and 9) ------------------------------------------
// States: 1 runs left, 2 runs right, 3 and 4 airborne from them; 5 and 6 their other pair of gaits.

// A wall on the left sends a left-runner right.
void runner_wall_on_left(c_med& actor, const c_colbox&) {
    if (actor.state == 1) actor.state = 2;
    if (actor.state == 5) actor.state = 6;
}
// A wall on the right sends a right-runner left.
void runner_wall_on_right(c_med& actor, const c_colbox&) {
    if (actor.state == 2) actor.state = 1;
    if (actor.state == 6) actor.state = 5;
}
// A jumper comes down on the floor only while falling; a runner stays glued to it.
void runner_feet(c_med& actor, const c_colbox& box) {
    if (actor.state == 3 && actor.f1 < 0.0f) {
        actor.y = edge(box.y, -19);
        actor.state = 1;
    }
    if (actor.state == 4 && actor.f1 < 0.0f) {
        actor.y = edge(box.y, -19);
        actor.state = 2;
    }
    if (actor.state == 1 || actor.state == 2) actor.y = edge(box.y, -19);
}

// ---- The other kinds, each in the order of its probes --------------------------------------------

// Kind 17: the drifter stops against a wall unless it is already on its way out.
void drifter_meets_wall(c_med& actor, const c_colbox&) {
    if (actor.i6 == 0) actor.state = 2;
}

// Kind 23: the jumper lands, crouched, from its jump.
void jumper_lands(c_med& actor, const c_colbox& box) {
    if (actor.state != 1 || actor.f3 >= 0.0f) return;
    actor.state = 2;
    actor.frame = 4;
    actor.timer = 0;
    actor.i1 = 5;
    actor.y = edge(box.y, -24);
}

// Kind 32: the bouncing flyer settles on a platform as it comes down.
void flyer_lands(c_med& actor, const c_colbox& box) {
    if (actor.state != 0 || actor.f3 >= 0.0f) return;
    actor.state = 1;
    actor.y = edge(box.y, -9);
}

// Kind 33: the walker lands from a jump onto a platform, walks on in the state it saved, and waits
// a random while (i1 from -30 up to 49) before it may jump again.
void walker_lands(c_med& actor, const c_colbox& box) {
    if (actor.i1 <= 60 || (actor.state != 3 && actor.state != 4)) return;
    if (actor.f1 >= 0.0f) return;
    actor.state = actor.i10;
    actor.frame = 0;
    const float wait = math_rnd_range(-30.0f, 50.0f);
    actor.i1 = trunc_to_int(wait);
    actor.y = edge(box.y, -24);
}

// Kind 43: the rising shooter, pushed up from under the floor, stops with its top out.
void shooter_surfaces(c_med& actor, const c_colbox& box) {
    if (actor.state != 0 || actor.timer <= 20) return;
    actor.state = 1;
    actor.y = edge(box_bottom(box), -16);
}

// Kind 46: the area-5 runner lands from its jumps (3 and -2 land running left, 4 and -3 right).
void area5_runner_lands(c_med& actor, const c_colbox& box) {
    if ((actor.state == 3 || actor.state == -2) && actor.f3 < 0.0f) {
        actor.state = 1;
        actor.y = edge(box.y, -42);
    }
    if ((actor.state == 4 || actor.state == -3) && actor.f3 < 0.0f) {
        actor.state = 2;
        actor.y = edge(box.y, -42);
    }
}

// Kind 51: the area-5 miniboss stands on three points: its second point (f2, f3), its body and a
// third height kept in `timer`. The second point's landing ends a crawl step with its sound.
void miniboss_point_lands(c_med& actor, const c_colbox& box) {
    actor.f3 = edge(box.y, -34);
    if (actor.state == 2) {
        actor.state = 1;
        play_sfx(snd_crawl, sfx_channel_6, 0);
    }
    if (actor.state == 3) {
        actor.state = 4;
        play_sfx(snd_crawl, sfx_channel_6, 0);
    }
}
void miniboss_body_lands(c_med& actor, const c_colbox& box) { actor.y = edge(box.y, -67); }
void miniboss_third_lands(c_med& actor, const c_colbox& box) { actor.timer = add_wrapped(box.y, -66); }

// Kind 52: the parasite spawn creeps along a box edge, stepping off it by a pixel and picking a new
// sideways speed at each touch: leftward under its body, rightward above it.
void parasite_touches_below(c_med& actor, const c_colbox&) {
    actor.y -= 1.0f;
    const float r = math_rnd(1.0f);
    actor.f2 = -0.5f - 0.7f * r;
}
void parasite_touches_above(c_med& actor, const c_colbox&) {
    actor.y += 1.0f;
    const float r = math_rnd(1.0f);
    actor.f2 = 0.5f + 0.7f * r;
}

// Kind 67: the mine is pushed out of a wall on each side in turn.
void mine_out_right(c_med& actor, const c_colbox& box) { actor.x = edge(box.x, -14); }
void mine_out_left(c_med& actor, const c_colbox& box) { actor.x = edge(box_right(box), 17); }
void mine_out_top(c_med& actor, const c_colbox& box) { actor.y = edge(box_bottom(box), 15); }
void mine_out_bottom(c_med& actor, const c_colbox& box) { actor.y = edge(box.y, -17); }

// Kind 72: the small mutant. States 1 and 2 walk left and right, 5 and 6 jump from them, 7 and 8
// fall back after a ceiling, 9 and 10 are another pair of walks. A landing or a bumped head waits
// a random 0 down to -49 updates in `timer`.
int mutant_wait() {
    const float r = math_rnd(1.0f);
    return trunc_to_int(r * -50.0f);
}
void mutant_feet(c_med& actor, const c_colbox& box) {
    if (actor.state == 5 && actor.f1 < 0.0f) {
        actor.state = 1;
        actor.timer = mutant_wait();
        actor.y = edge(box.y, -21);
    }
    if (actor.state == 6 && actor.f1 < 0.0f) {
        actor.state = 2;
        actor.timer = mutant_wait();
        actor.y = edge(box.y, -21);
    }
}
void mutant_wall_on_right(c_med& actor, const c_colbox&) {
    if (actor.state == 1) actor.state = 2;
    if (actor.state == 9) actor.state = 10;
    if (actor.state == 5) {
        actor.x -= 1.5f;
        actor.i22 = 1;
    }
}
void mutant_wall_on_left(c_med& actor, const c_colbox&) {
    if (actor.state == 2) actor.state = 1;
    if (actor.state == 10) actor.state = 9;
    if (actor.state == 6) {
        actor.x += 1.5f;
        actor.i23 = 1;
    }
}
void mutant_head(c_med& actor, const c_colbox& box) {
    if (actor.state == 5) {
        actor.state = 7;
        actor.frame = 0;
        actor.timer = mutant_wait();
        actor.y = edge(box_bottom(box), 18);
    }
    if (actor.state == 6) {
        actor.state = 8;
        actor.frame = 0;
        actor.timer = mutant_wait();
        actor.y = edge(box_bottom(box), 18);
    }
}
void mutant_senses_right(c_med& actor, const c_colbox&) { actor.i14 = 1; }
void mutant_senses_left(c_med& actor, const c_colbox&) { actor.i18 = 1; }

// Kind 78: the machine drop lands and is on the ground.
void drop_lands(c_med& actor, const c_colbox&) {
    if (actor.state == 2) actor.state = 5;
    actor.i7 = 1;
}

// Kind 90: the breather's shot bursts on a wall or floor.
void breather_shot_bursts(c_med& actor, const c_colbox&) { actor.state = 1; }

// Kind 98: the last boss's second height comes to rest on a platform.
void last_boss_rests(c_med& actor, const c_colbox& box) {
    actor.f1 = 0.0f;
    actor.f2 = edge(box.y, -36);
}

// Kind 113: the wormey bubble pops on a wall.
void bubble_pops(c_med& actor, const c_colbox&) { actor.state = 3; }

// Kind 122: the falling bomb goes off on the first box it meets, heard only near the view.
void bomb_goes_off(c_med& actor, const c_colbox&) {
    actor.timer = 2;
    if (square_near_view(actor.x - 7.0f, actor.y - 7.0f, 14)) play_sfx(snd_explo5, sfx_channel_2, 0);
    actor.remove = 1;
}

// ---- The rows --------------------------------------------------------------------------------------

const TerrainProbe k_runner_probes[] = {
    {k_flag_zero_solid, X(-10), Y(-9), 2, 20, runner_wall_on_left},
    {k_flag_zero_solid, X(10), Y(-9), 2, 20, runner_wall_on_right},
    {k_flag_zero, X(0), Y(16), 3, 3, runner_feet},
    {k_flag_zero, X(0), Y(18), 3, 3, on_ground},
};
const TerrainProbe k_drifter_probes[] = {
    {k_solid, X(-7), Y(-3), 12, 9, drifter_meets_wall},
};
const TerrainProbe k_jumper_probes[] = {
    {k_active, X(0), Y(20), 6, 4, jumper_lands},
};
const TerrainProbe k_falling_spark_probes[] = {
    {k_flag_zero, X(-3), Y(-3), 5, 5, burns_out},
};
const TerrainProbe k_bouncing_flyer_probes[] = {
    {k_platform, X(-1), Y(6), 3, 3, flyer_lands},
    {k_platform, X(-1), Y(7), 3, 3, on_ground},
};
const TerrainProbe k_walker_probes[] = {
    {k_platform, X(-1), Y(21), 3, 3, walker_lands},
    {k_platform, X(-1), Y(22), 3, 3, on_ground},
};
const TerrainProbe k_rising_shooter_probes[] = {
    {k_active_solid, X(15), Y(16), 14, 10, shooter_surfaces},
};
const TerrainProbe k_area5_runner_probes[] = {
    {k_flag_zero, X(17), Y(40), 3, 3, area5_runner_lands},
};
const TerrainProbe k_area5_miniboss_probes[] = {
    {k_active_solid, F2(29), F3(21), 5, 13, miniboss_point_lands},
    {k_active_solid, X(30), Y(64), 14, 3, miniboss_body_lands},
    {k_active_solid, X(-1), TIMER(63), 3, 3, miniboss_third_lands},
};
const TerrainProbe k_parasite_probes[] = {
    {k_active_solid, X(6), Y(9), 13, 16, parasite_touches_below},
    {k_active_solid, X(6), Y(2), 13, 16, parasite_touches_above},
};
const TerrainProbe k_mine_probes[] = {
    {k_solid, X(12), Y(-9), 2, 22, mine_out_right},
    {k_solid, X(-15), Y(-9), 2, 22, mine_out_left},
    {k_solid, X(-12), Y(-13), 23, 3, mine_out_top},
    {k_solid, X(-12), Y(14), 23, 3, mine_out_bottom},
};
const TerrainProbe k_small_mutant_probes[] = {
    {k_flag_zero, X(-1), Y(19), 3, 3, mutant_feet},
    {k_flag_zero_solid, X(12), Y(-11), 2, 29, mutant_wall_on_right},
    {k_flag_zero_solid, X(-18), Y(-11), 2, 29, mutant_wall_on_left},
    {k_flag_zero_solid, X(-1), Y(-18), 3, 3, mutant_head},
    {k_flag_zero_solid, X(11), Y(-21), 2, 29, mutant_senses_right},
    {k_flag_zero_solid, X(-17), Y(-21), 2, 29, mutant_senses_left},
};
const TerrainProbe k_machine_drop_probes[] = {
    {k_flag_zero, X(-1), Y(21), 3, 3, drop_lands},
};
const TerrainProbe k_breather_shot_probes[] = {
    {k_active_solid_or_floor, X(-7), Y(-7), 15, 15, breather_shot_bursts},
};
const TerrainProbe k_last_boss_probes[] = {
    {k_platform, X(135), F2(-81), 56, 117, last_boss_rests},
};
const TerrainProbe k_bubble_probes[] = {
    {k_solid, X(-5), Y(-5), 10, 10, bubble_pops},
};
const TerrainProbe k_falling_bomb_probes[] = {
    {k_flag_zero, X(-4), Y(-4), 8, 8, bomb_goes_off},
};

// A kind's probes, never more than the pass places at once.
template <size_t N>
constexpr std::span<const TerrainProbe> probes_of(const TerrainProbe (&probes)[N]) {
    static_assert(N <= k_max_terrain_probes, "raise k_max_terrain_probes");
    return probes;
}

constexpr std::array<int c_med::*, k_max_terrain_flags> k_no_flags{};
constexpr std::array<int c_med::*, k_max_terrain_flags> k_on_ground_flag{&c_med::i14};
constexpr std::array<int c_med::*, k_max_terrain_flags> k_mutant_flags{&c_med::i14, &c_med::i18, &c_med::i22,
                                                                      &c_med::i23};
constexpr std::array<int c_med::*, k_max_terrain_flags> k_drop_flags{&c_med::i7};

const TerrainKindRow k_terrain_kind_rows[] = {
    {6, k_on_ground_flag, probes_of(k_runner_probes)},
    {9, k_on_ground_flag, probes_of(k_runner_probes)},
    {17, k_no_flags, probes_of(k_drifter_probes)},
    {23, k_no_flags, probes_of(k_jumper_probes)},
    {26, k_no_flags, probes_of(k_falling_spark_probes)},
    {32, k_on_ground_flag, probes_of(k_bouncing_flyer_probes)},
    {33, k_on_ground_flag, probes_of(k_walker_probes)},
    {43, k_no_flags, probes_of(k_rising_shooter_probes)},
    {46, k_no_flags, probes_of(k_area5_runner_probes)},
    {51, k_no_flags, probes_of(k_area5_miniboss_probes)},
    {52, k_no_flags, probes_of(k_parasite_probes)},
    {67, k_no_flags, probes_of(k_mine_probes)},
    {72, k_mutant_flags, probes_of(k_small_mutant_probes)},
    {78, k_drop_flags, probes_of(k_machine_drop_probes)},
    {90, k_no_flags, probes_of(k_breather_shot_probes)},
    {98, k_no_flags, probes_of(k_last_boss_probes)},
    {113, k_no_flags, probes_of(k_bubble_probes)},
    {122, k_no_flags, probes_of(k_falling_bomb_probes)},
};

// kind -> row, 0 .. k_highest_actor_kind.
const std::array<const TerrainKindRow*, k_highest_actor_kind + 1> k_terrain_index = [] {
    std::array<const TerrainKindRow*, k_highest_actor_kind + 1> index{};
    for (const TerrainKindRow& row : k_terrain_kind_rows)
        if (row.kind >= 0 && row.kind <= k_highest_actor_kind) index[static_cast<size_t>(row.kind)] = &row;
    return index;
}();

int place_coord(const ProbeCoord& coord, const c_med& actor) {
    if (coord.ibase != nullptr) return add_wrapped(actor.*coord.ibase, coord.offset);
    return trunc_to_int(actor.*coord.fbase + static_cast<float>(coord.offset));
}

// The probes of one actor placed where it stands, and the rectangle that holds them all, so that the
// many boxes far from the actor cost one test each. Placed again after every step that ran, since a
// step may move the actor.
struct PlacedProbes {
    std::array<PixelRect, k_max_terrain_probes> rects{};
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool reach_known = false;  // false when an edge sum wraps: then every probe is tried on its own

    void place(std::span<const TerrainProbe> probes, const c_med& actor) {
        reach_known = true;
        left = top = INT64_MAX;
        right = bottom = INT64_MIN;
        for (size_t i = 0; i < probes.size(); ++i) {
            const PixelRect r = place_probe(probes[i], actor);
            rects[i] = r;
            const int64_t r_right = int64_t{r.x} + r.w;
            const int64_t r_bottom = int64_t{r.y} + r.h;
            if (r_right > INT_MAX || r_bottom > INT_MAX || r_right < INT_MIN || r_bottom < INT_MIN) reach_known = false;
            left = std::min<int64_t>(left, r.x);
            top = std::min<int64_t>(top, r.y);
            right = std::max(right, r_right);
            bottom = std::max(bottom, r_bottom);
        }
    }

    // False only when no probe can touch the box.
    bool may_touch(const c_colbox& box) const {
        if (!reach_known) return true;
        const int64_t box_right = int64_t{box.x} + box.w;
        const int64_t box_bottom = int64_t{box.y} + box.h;
        if (box_right > INT_MAX || box_bottom > INT_MAX || box_right < INT_MIN || box_bottom < INT_MIN) return true;
        return box.x <= right && left <= box_right && box.y <= bottom && top <= box_bottom;
    }
};

}  // namespace

std::span<const TerrainKindRow> terrain_kind_rows() { return k_terrain_kind_rows; }

const TerrainKindRow* terrain_rules_for(int kind) {
    if (kind < 0 || kind > k_highest_actor_kind) return nullptr;
    return k_terrain_index[static_cast<size_t>(kind)];
}

PixelRect place_probe(const TerrainProbe& probe, const c_med& actor) {
    return {place_coord(probe.left, actor), place_coord(probe.top, actor), probe.w, probe.h};
}

bool probe_looks_at(const TerrainBoxes& boxes, const c_colbox& box) {
    if (boxes.flag_zero && box.flag != 0) return false;
    if (boxes.active_only && box.active != 1) return false;
    if (boxes.kinds == 0) return true;
    // A box kind outside 0..2 belongs to no probe that names kinds.
    return box.box_kind >= 0 && box.box_kind <= k_box_floor && (boxes.kinds & box_kind_bit(box.box_kind)) != 0;
}

void collide_actor_with_terrain(c_med& actor) {
    const TerrainKindRow* rules = terrain_rules_for(actor.kind);
    if (rules != nullptr)
        for (int c_med::*flag : rules->flags)
            if (flag != nullptr) actor.*flag = 0;

    if (colbox_list == nullptr) return;
    if (rules != nullptr) {
        const std::span<const TerrainProbe> probes = rules->probes;
        PlacedProbes placed;
        placed.place(probes, actor);
        // Only the boxes near the actor, still in list order; a step that moves it widens or moves
        // the search for the boxes after.
        BoxesAcross boxes = placed.reach_known ? BoxesAcross(placed.left, placed.right) : BoxesAcross::all();
        while (const std::shared_ptr<c_colbox>* held = boxes.next()) {
            const c_colbox& box = **held;
            if (!placed.may_touch(box)) continue;
            const PixelRect box_rect{box.x, box.y, box.w, box.h};
            bool moved = false;
            for (size_t i = 0; i < probes.size(); ++i) {
                const TerrainProbe& probe = probes[i];
                if (!probe_looks_at(probe.boxes, box) || !rects_touch(placed.rects[i], box_rect)) continue;
                probe.on_touch(actor, box);
                placed.place(probes, actor);  // later probes and boxes see where the step left the actor
                moved = true;
            }
            if (!moved) continue;
            if (placed.reach_known) {
                boxes.reach(placed.left, placed.right);
            } else {
                boxes.reach_all();
            }
        }
    }
    // Every actor's turn walks the boxes, whatever its kind, and leaves the box variable on the last.
    leave_current_on_last(*colbox_list, current_colbox);
}

}  // namespace zv
