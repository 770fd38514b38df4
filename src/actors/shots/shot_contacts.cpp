// The enemy shot's contact with the world, run after its behaviour: bullets stopping on the level's
// boxes, set-off bombs leaving their killing blast, the debris bouncing, the one-update carriers
// acting on the actors of a boss fight, and the two scripted events of this step (the area-1 arena
// dropping its boxes, the escape ship landing).
//
// Every rule is a row. A type finds its rows through one index built once from the tables, so a
// shot of a type without rules costs one look-up and walks nothing.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <span>

#include "actors/current_objects.h"
#include "actors/particle.h"
#include "actors/shots/shot_passes.h"
#include "actors/terrain.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/box_index.h"
#include "levels/prop.h"
#include "players/player.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

constexpr int box_kind_bit(int box_kind) { return 1 << box_kind; }

constexpr TerrainBoxes k_solid{false, false, box_kind_bit(0)};
constexpr TerrainBoxes k_platform{false, false, box_kind_bit(1)};
constexpr TerrainBoxes k_any{false, false, 0};
constexpr TerrainBoxes k_flag_zero_any{true, false, 0};
constexpr TerrainBoxes k_active_solid{false, true, box_kind_bit(0)};
constexpr TerrainBoxes k_active_any{false, true, 0};

// ---- Box rules -------------------------------------------------------------------------------------

// The shot's rectangle: left int(base x + dx), top int(base y + dy), the sum formed in floating
// point first. The base is (x, y), or (fb, fa) for the types whose visible point lives there.
struct ShotRect {
    bool on_path;  // (fb, fa) instead of (x, y)
    int dx;
    int dy;
    int w;
    int h;
};

PixelRect place(const ShotRect& r, const c_pats& shot) {
    const float bx = r.on_path ? shot.fb : shot.x;
    const float by = r.on_path ? shot.fa : shot.y;
    return {trunc_to_int(bx + static_cast<float>(r.dx)), trunc_to_int(by + static_cast<float>(r.dy)), r.w, r.h};
}

constexpr ShotRect at(int dx, int dy, int w, int h) { return {false, dx, dy, w, h}; }
constexpr ShotRect on_path(int dx, int dy, int w, int h) { return {true, dx, dy, w, h}; }

// A condition sees the shot as it stands and its state when the step began.
using BoxCondition = bool (*)(const c_pats& shot, int state_at_start);
using BoxEffect = void (*)(c_pats& shot, const c_colbox& box);

struct BoxRule {
    int type;
    TerrainBoxes boxes;
    ShotRect rect;
    BoxCondition condition;  // null: always
    BoxEffect effect;
};

void stops(c_pats& s, const c_colbox&) { s.state = 3; }
void detonates(c_pats& s, const c_colbox&) { s.variant = 1; }
void bursts(c_pats& s, const c_colbox&) { s.variant = 2; }
void lands_on_top(c_pats& s, const c_colbox& box) {
    s.variant = 1;
    s.y = static_cast<float>(add_wrapped(box.y, -16));
}
void starts_turning(c_pats& s, const c_colbox&) { s.state = 1; }
void sticks(c_pats& s, const c_colbox&) {
    s.dir = 1;
    s.frame = 3;
}
void breaks_first(c_pats& s, const c_colbox&) {
    s.variant = 1;
    s.sprite = 0;
}
void breaks_second(c_pats& s, const c_colbox&) {
    s.variant = 2;
    s.sprite = 0;
}
// The falling debris rebounds: it rests on a platform's top, turns back at half its sideways
// speed and loses some of its fall.
void bounces(c_pats& s, const c_colbox& box) {
    if (box.box_kind == 1) s.y = static_cast<float>(add_wrapped(box.y, -1));
    s.fb = -s.fb * 0.5f;
    s.fa = s.fa / 1.4f;
    s.fe = s.fb;
    s.dir = 1;
    if (box.box_kind == 0 && s.ib == 1) s.dir = 2;
}

bool aimed_level(const c_pats& s, int) { return s.ib == 0 && s.dir == 0; }
bool low_class(const c_pats& s, int) { return s.ib == 2; }
bool falling_fast(const c_pats& s, int) { return s.fa < -3.0f; }
bool state_0(const c_pats& s, int) { return s.state == 0; }
bool state_1(const c_pats& s, int) { return s.state == 1; }
bool state_2(const c_pats& s, int) { return s.state == 2; }
bool was_flying(const c_pats&, int state_at_start) { return state_at_start < 3; }
bool not_stuck(const c_pats& s, int) { return s.dir == 0; }
bool whole_and_first(const c_pats& s, int) { return s.variant == 0 && s.ib == 0; }
bool cracked(const c_pats& s, int) { return s.variant == 1; }

// In the order each type tests them for one box; a type's rows stand together.
constexpr BoxRule k_box_rules[] = {
    {9, k_solid, at(-2, -2, 5, 5), nullptr, stops},
    {10, k_solid, at(-3, -5, 5, 10), nullptr, detonates},
    {11, k_solid, at(-3, -3, 5, 5), nullptr, stops},
    {17, k_solid, at(-3, -3, 5, 5), nullptr, stops},
    {48, k_solid, at(-3, -3, 5, 5), nullptr, stops},
    {51, k_solid, at(-3, -3, 5, 5), nullptr, stops},
    {12, k_solid, at(-3, -3, 5, 5), nullptr, stops},
    {12, k_platform, at(-3, -3, 5, 5), aimed_level, stops},
    {19, k_solid, at(-3, -3, 5, 5), nullptr, stops},
    {19, k_platform, at(-3, -3, 5, 5), low_class, stops},
    {21, k_flag_zero_any, at(-4, -4, 8, 8), nullptr, detonates},
    {29, k_platform, at(-3, -3, 5, 5), nullptr, stops},
    {40, k_active_solid, on_path(-3, -3, 5, 5), nullptr, stops},
    {41, k_active_solid, at(3, 3, 13, 13), falling_fast, lands_on_top},
    {49, k_solid, on_path(-3, -3, 5, 5), state_0, starts_turning},
    {58, k_solid, at(-3, 0, 7, 12), state_1, stops},
    {58, k_solid, at(-3, -11, 7, 12), state_2, stops},
    {59, k_solid, at(-3, -3, 5, 5), was_flying, stops},
    {61, k_solid, at(-3, -3, 6, 6), nullptr, stops},
    {66, k_active_any, at(-3, -6, 7, 16), not_stuck, sticks},
    {99, k_solid, at(-6, -6, 12, 12), nullptr, bursts},
    {407, k_any, at(-2, -2, 4, 4), nullptr, bounces},
    {435, k_solid, at(-2, -2, 4, 4), whole_and_first, breaks_first},
    {436, k_solid, at(-2, -2, 4, 4), cracked, breaks_second},
    {437, k_solid, at(-2, -2, 4, 4), cracked, breaks_second},
};

// ---- Detonations -------------------------------------------------------------------------------------

enum class DetonationField { variant, state };

struct Detonation {
    int type;
    DetonationField field;
    int value;
    void (*effect)(const c_pats& shot);
};

void leaves_blast(const c_pats& s) { spawn_blast(trunc_to_int(s.x), trunc_to_int(s.y)); }
constexpr int k_kind_effect_animation = 112;
void leaves_puff(const c_pats& s) {
    spawn_actor(trunc_to_int(s.x), trunc_to_int(s.y), k_kind_effect_animation, 0, 0, 0, 0, 0, 0, 0, 2, 0.0f, 0.0f, 0.0f);
}

constexpr Detonation k_detonations[] = {
    {10, DetonationField::variant, 1, leaves_blast},
    {21, DetonationField::variant, 1, leaves_blast},
    {22, DetonationField::variant, 1, leaves_blast},
    {23, DetonationField::variant, 1, leaves_blast},
    {13, DetonationField::variant, 1, leaves_blast},
    {13, DetonationField::variant, 2, leaves_puff},
    {30, DetonationField::state, 3, leaves_blast},
};

// ---- Actor carriers ----------------------------------------------------------------------------------

struct CarrierClause {
    bool (*condition)(const c_pats& shot, const c_med& actor);
    void (*effect)(c_med& actor);
};

struct CarrierRow {
    int type;
    bool (*kinds)(const c_med& actor);
    std::array<CarrierClause, 2> clauses;  // tested in order; an unused clause has no condition
};

bool within(float a, float centre, float reach) { return a < centre + reach && a > centre - reach; }

bool whole_fragment(const c_med& a) { return a.kind == 101 && a.i6 < 6; }
bool resting_shard(const c_med& a) { return a.kind == 101 && a.i6 > 5 && a.state == 0; }
bool kind_61(const c_med& a) { return a.kind == 61; }
bool kind_59(const c_med& a) { return a.kind == 59; }
bool kind_94(const c_med& a) { return a.kind == 94; }

bool below_and_level(const c_pats& s, const c_med& a) { return s.y < a.y && s.x + 10.0f > a.x && s.x - 10.0f < a.x; }
bool level_with(const c_pats& s, const c_med& a) { return s.x + 10.0f > a.x && s.x - 10.0f < a.x; }
bool shot_below(const c_pats& s, const c_med& a) { return s.y > a.y; }
bool shot_above(const c_pats& s, const c_med& a) { return s.y < a.y; }
bool near_square(const c_pats& s, const c_med& a) { return within(a.y, s.y, 80.0f) && within(a.x, s.x, 80.0f); }
bool right_going_left(const c_pats& s, const c_med& a) { return s.x < a.x && a.state == 1 && within(a.y, s.y, 15.0f); }
bool left_going_right(const c_pats& s, const c_med& a) { return s.x > a.x && a.state == 2 && within(a.y, s.y, 15.0f); }

void to_state_3(c_med& a) { a.state = 3; }
void to_state_4(c_med& a) { a.state = 4; }
void flung(c_med& a) {
    a.state = 4;
    const float lift = math_rnd_range(1.0f, 2.0f);
    const float drift = math_rnd_range(0.7f, -0.7f);
    a.f2 = lift;
    a.f3 = drift;
}
void struck(c_med& a) {
    a.state = 3;
    a.i7 = 1;
}
void counted(c_med& a) { a.i4 = a.i4 + 1; }

constexpr CarrierRow k_carriers[] = {
    {89, whole_fragment, {{{below_and_level, to_state_3}, {nullptr, nullptr}}}},
    {90, resting_shard, {{{level_with, flung}, {nullptr, nullptr}}}},
    {411, kind_61, {{{shot_below, struck}, {shot_above, counted}}}},
    {412, kind_59, {{{near_square, to_state_4}, {nullptr, nullptr}}}},
    {418, kind_94, {{{right_going_left, to_state_3}, {left_going_right, to_state_4}}}},
};

// ---- Scripted events ---------------------------------------------------------------------------------

constexpr int k_arena_event = 14;
constexpr int k_arena_drop_frame = 131;
constexpr int k_arena_drop_phase = 3;
constexpr int k_arena_drop_x = 4488;

constexpr int k_ship = 446;
constexpr int k_kind_escape_guard = 109;
constexpr int k_kind_landing_site = 126;

// The area-1 arena's floor gives way on the stomp that ends the boss's entrance.
void drop_arena_boxes(const c_pats& shot) {
    if (shot.frame != k_arena_drop_frame || boss_phase != k_arena_drop_phase || colbox_list == nullptr) return;
    colbox_list->walk_borrowed([](const std::shared_ptr<c_colbox>& box) {
        if (box->x > k_arena_drop_x) box->remove = 1;
    });
    leave_current_on_last(*colbox_list, current_colbox);
}

// The escape ship touches down once, and on the next update lifts player 2 onto it and clears the
// scenery.
void land_escape_ship(c_pats& shot) {
    if (shot.ib != 1) return;
    if (shot.dir == 1 && shot.fd <= 5.0f && shot.sprite == 0) {
        if (actor_list != nullptr) {
            actor_list->walk_borrowed([](const std::shared_ptr<c_med>& actor) {
                if (actor->kind == k_kind_escape_guard) actor->remove = 1;
            });
            leave_current_on_last(*actor_list, current_actor);
        }
        play_sfx(snd_stomp, sfx_channel_1, 0);
        play_sfx(snd_blow, sfx_channel_2, 0);
        area7_scroll_speed = 0.0f;
        escape_phase = 1;
        spawn_actor(8488, 1629, k_kind_landing_site, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        shot.sprite = 1;
    }
    if (shot.ic == 1) {
        if (player_list != nullptr) {
            player_list->walk_borrowed([](const std::shared_ptr<c_player>& player) {
                if (player->player_index == 1) player->y -= 8.0f;
            });
            leave_current_on_last(*player_list, current_player);
        }
        if (prop_list != nullptr) {
            for (auto it = prop_list->begin(); it != prop_list->end(); ++it) {
                current_prop = *it;
                prop_list->unlink(it.node());
            }
        }
    }
}

// ---- The index by type -------------------------------------------------------------------------------

constexpr int k_type_slots = 512;

struct TypeRules {
    std::span<const BoxRule> boxes;
    std::span<const Detonation> detonations;
    const CarrierRow* carrier = nullptr;
};

// A run of rows of the same type in a table, as a span; empty when the type has none.
template <class Row, size_t N>
std::span<const Row> rows_of(const Row (&table)[N], int type) {
    size_t first = N;
    size_t count = 0;
    for (size_t i = 0; i < N; ++i) {
        if (table[i].type != type) continue;
        if (first == N) first = i;
        ++count;
    }
    return count == 0 ? std::span<const Row>() : std::span<const Row>(table + first, count);
}

const std::array<TypeRules, k_type_slots>& rules_by_type() {
    static const std::array<TypeRules, k_type_slots> index = [] {
        std::array<TypeRules, k_type_slots> built{};
        for (int type = 0; type < k_type_slots; ++type) {
            built[static_cast<size_t>(type)].boxes = rows_of(k_box_rules, type);
            built[static_cast<size_t>(type)].detonations = rows_of(k_detonations, type);
        }
        for (const CarrierRow& row : k_carriers) built[static_cast<size_t>(row.type)].carrier = &row;
        return built;
    }();
    return index;
}

void detonate(const c_pats& shot, std::span<const Detonation> rows) {
    for (const Detonation& d : rows) {
        const int value = d.field == DetonationField::variant ? shot.variant : shot.state;
        if (value == d.value) d.effect(shot);
    }
}

// Walks the boxes across the x span all of the shot's rule rectangles cover where it stands now
// (every box when a rectangle's edge wraps).
void reach_for(BoxesAcross& boxes, const c_pats& shot, std::span<const BoxRule> rules) {
    int64_t left = INT64_MAX, right = INT64_MIN;
    for (const BoxRule& rule : rules) {
        const PixelRect r = place(rule.rect, shot);
        const int64_t r_right = int64_t{r.x} + r.w;
        if (r_right > INT_MAX || r_right < INT_MIN) {
            boxes.reach_all();
            return;
        }
        left = std::min<int64_t>(left, std::min<int64_t>(r.x, r_right));
        right = std::max<int64_t>(right, std::max<int64_t>(r.x, r_right));
    }
    boxes.reach(left, right);
}

void meet_boxes(c_pats& shot, std::span<const BoxRule> rules) {
    if (colbox_list == nullptr) return;
    const int state_at_start = shot.state;
    // The boxes near the shot, in list order; an effect that moves the shot moves the search.
    BoxesAcross boxes = BoxesAcross::all();
    reach_for(boxes, shot, rules);
    while (const std::shared_ptr<c_colbox>* held = boxes.next()) {
        const c_colbox& box = **held;
        const PixelRect box_rect{box.x, box.y, box.w, box.h};
        bool met = false;
        for (const BoxRule& rule : rules) {
            if (!probe_looks_at(rule.boxes, box)) continue;
            if (rule.condition != nullptr && !rule.condition(shot, state_at_start)) continue;
            if (!rects_touch(place(rule.rect, shot), box_rect)) continue;
            rule.effect(shot, box);
            met = true;
        }
        if (met) reach_for(boxes, shot, rules);
    }
    leave_current_on_last(*colbox_list, current_colbox);
}

void carry(c_pats& shot, const CarrierRow& row) {
    if (actor_list != nullptr) {
        actor_list->walk_borrowed([&](const std::shared_ptr<c_med>& shared_actor) {
            c_med& actor = *shared_actor;
            if (!row.kinds(actor)) return;
            for (const CarrierClause& clause : row.clauses)
                if (clause.condition != nullptr && clause.condition(shot, actor)) clause.effect(actor);
        });
        leave_current_on_last(*actor_list, current_actor);
    }
    shot.remove = 1;
}

}  // namespace

void collide_enemy_shot(c_pats& shot) {
    if (shot.kind == k_arena_event) drop_arena_boxes(shot);
    if (shot.kind == k_ship) land_escape_ship(shot);
    if (shot.kind < 0 || shot.kind >= k_type_slots) return;
    const TypeRules& rules = rules_by_type()[static_cast<size_t>(shot.kind)];
    detonate(shot, rules.detonations);
    if (!rules.boxes.empty()) meet_boxes(shot, rules.boxes);
    if (rules.carrier != nullptr) carry(shot, *rules.carrier);
}

}  // namespace zv
