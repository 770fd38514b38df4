#include "actors/hit_rectangles.h"

#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "actors/actor_behaviours.h"
#include "actors/current_objects.h"
#include "actors/player_shot_hits.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/audio.h"
#include "players/player.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {

// ---- Writing the rows -----------------------------------------------------------------------------

constexpr HitTerm k(int value) { return {value, nullptr, 1}; }
constexpr HitTerm fld(int c_med::*field, int factor = 1) { return {0, field, factor}; }
constexpr HitCoord at(float c_med::*base, HitTerm first = {}, HitTerm second = {}) { return {base, first, second}; }
constexpr HitCoord X(int dx) { return at(&c_med::x, k(dx)); }
constexpr HitCoord Y(int dy) { return at(&c_med::y, k(dy)); }
constexpr HitSize S(int value) { return {value, nullptr}; }
constexpr HitSize S(int c_med::*field) { return {0, field}; }
// The common case: a fixed rectangle at a fixed offset from the actor's position.
constexpr HitRect R(int dx, int dy, int w, int h) { return {X(dx), Y(dy), S(w), S(h)}; }

constexpr HitRects rects(std::initializer_list<HitRect> list) {
    if (list.size() > k_max_row_rects) throw std::length_error("too many rectangles in one hit row");
    HitRects out{};
    for (const HitRect& r : list) out.rects[static_cast<size_t>(out.count++)] = r;
    return out;
}
constexpr HitRects k_none{};

// Spark gates: null lets sparks count on every update, a clock on the updates it is 0.
constexpr const int* each = nullptr;
constexpr const int* clock2 = &anim_clock_2;
constexpr const int* clock3 = &anim_clock_3;
constexpr const int* clock4 = &anim_clock_4;

constexpr const char16_t* play = u"play";
constexpr const char16_t* noplay = u"noplay";

bool always(const c_med&) { return true; }

// ---- Steps shared by many kinds ------------------------------------------------------------------------

// The small enemies that give way to one hit move to their next state.
template <int next_state>
void to_state_when_damaged(c_med& actor) {
    if (actor.damage > 0) actor.state = next_state;
}

// The fruit turret (kind 10) starts its hit flash.
void fruit_turret_flashes(c_med& actor) {
    if (actor.damage > 0) actor.i1 = 3;
}

// The egg (kind 45) cracks open at the first hit, with a burst.
void egg_cracks(c_med& actor) {
    if (actor.damage <= 0) return;
    actor.state = 3;
    actor.damage = 0;
    play_sfx(snd_explo5, sfx_channel_2, 0);
}

// Every player of the list, walked without taking shares; `current_player` ends on the last one.
template <class Visit>
void for_each_player(Visit&& visit) {
    if (player_list == nullptr) return;
    player_list->walk_borrowed([&](const std::shared_ptr<c_player>& player) { visit(*player); });
    leave_current_on_last(*player_list, current_player);
}

template <class Visit>
void for_each_enemy_shot(Visit&& visit) {
    if (enemy_shot_list == nullptr) return;
    enemy_shot_list->walk_borrowed([&](const std::shared_ptr<c_pats>& shot) { visit(*shot); });
    leave_current_on_last(*enemy_shot_list, current_enemy_shot);
}

// Knocked away from the player's centre line: the right-side state when the actor stands right of
// it, else the left-side one, with a push of 3.
void push_away(c_med& actor, float centre_x, int right_state, int left_state) {
    if (actor.x > centre_x) {
        actor.state = right_state;
        actor.f1 = 3.0f;
    }
    if (actor.x <= centre_x) {
        actor.state = left_state;
        actor.f1 = 3.0f;
    }
}

// Rule K: a damaged actor is knocked away from the player whose shot hit it last (its damage
// stays, so it is knocked again on every update the row's condition holds).
template <int right_state, int left_state>
void knock_back(c_med& actor) {
    if (actor.damage <= 0) return;
    for_each_player([&](const c_player& player) {
        if (player.player_index == actor.last_hitter) push_away(actor, player.x + 12.0f, right_state, left_state);
    });
}

// Rule V: a player in his invincibility knocks the soldier away by touch and takes the credit.
template <int right_state, int left_state, bool needs_state>
void invincible_contact(c_med& actor) {
    for_each_player([&](const c_player& player) {
        if (player.invincible != 1 || actor.timer != 0) return;
        if (needs_state && actor.state <= 0) return;
        const PixelRect body{trunc_to_int(player.x + static_cast<float>(player.box_dx)),
                             trunc_to_int(player.y + static_cast<float>(player.box_dy)), player.box_w, player.box_h};
        const PixelRect soldier{trunc_to_int(actor.x - 7.0f), trunc_to_int(actor.y - 16.0f), 15, 33};
        if (!rects_touch(body, soldier)) return;
        actor.last_hitter = player.player_index;
        push_away(actor, player.x + 12.0f, right_state, left_state);
    });
}

// Rule K of the area-5 runner: its reference point lies 22 pixels right of x and its push goes in f3.
void knock_back_area5_runner(c_med& actor) {
    if (actor.damage <= 0) return;
    for_each_player([&](const c_player& player) {
        if (player.player_index != actor.last_hitter) return;
        const float runner = actor.x + 22.0f;
        const float centre = player.x + 12.0f;
        if (centre < runner) {
            actor.state = 7;
            actor.f3 = 3.0f;
        }
        if (runner <= centre) {
            actor.state = 8;
            actor.f3 = 3.0f;
        }
    });
}

// ---- The table, kinds 2 to 52 ----------------------------------------------------------------------------

using A = const c_med&;

constexpr HitRow k_hit_rows[] = {
    {2, [](A a) { return a.state == 0; }, rects({R(-10, -4, 18, 8)}), each, noplay, 0, k_none, to_state_when_damaged<1>},
    {5, [](A a) { return a.state == 1 && a.frame > 1; }, rects({{X(-5), at(&c_med::f2, k(-55)), S(10), S(110)}}), each, play,
     0, k_none, nullptr},
    {6, [](A a) { return a.timer == 0; }, rects({R(-7, -16, 15, 33)}), each, noplay, 0, k_none, knock_back<7, 8>},
    {6, always, k_none, each, noplay, 0, k_none, invincible_contact<7, 8, false>},
    {8, [](A a) { return a.timer == 0; }, rects({R(0, -20, 31, 46)}), clock2, play, 0, k_none, nullptr},
    {9, [](A a) { return a.timer == 0 && a.state > 0; }, rects({R(-7, -16, 15, 33)}), each, noplay, 0, k_none,
     knock_back<11, 12>},
    {9, always, k_none, each, noplay, 0, k_none, invincible_contact<11, 12, true>},
    {10, always, rects({R(-7, -7, 15, 16)}), each, noplay, 0, k_none, fruit_turret_flashes},
    {11, [](A a) { return a.i2 == 0 && a.state > 0; }, rects({R(-12, -8, 26, 16)}), each, play, 0, k_none, nullptr},
    {12, [](A a) { return a.state < 2 && a.i14 == 0; }, rects({R(15, 50, 24, 20)}), clock2, play, 1, k_none, nullptr},
    {12, always, k_none, each, noplay, 0,
     rects({R(13, 20, 40, 30), R(53, 30, 40, 30), R(93, 40, 20, 30), R(113, 48, 10, 30), R(123, 55, 60, 30)}), nullptr},
    {13, [](A a) { return a.state < 2; }, rects({R(-25, -16, 41, 27), R(-6, 11, 36, 13)}), clock3, play, 0, k_none, nullptr},
    {14, [](A a) { return a.state < 2; }, rects({R(-23, -42, 42, 82)}), clock2, play, 0, k_none, nullptr},
    {15, [](A a) { return a.state < 2; }, rects({R(-8, -14, 17, 29), R(-15, -10, 7, 21), R(9, -10, 7, 21)}), clock3, play, 0,
     k_none, nullptr},
    {16, always, rects({R(-6, -9, 15, 20)}), clock2, play, 0, k_none, nullptr},
    {17, always, rects({R(-7, -3, 12, 9)}), each, noplay, 0, k_none, to_state_when_damaged<1>},
    {18, always, rects({R(-9, -7, 19, 15)}), each, noplay, 0, k_none, to_state_when_damaged<1>},
    {19, [](A a) { return boss_phase == 4 && a.state < 8; },
     rects({R(30, 31, 18, 38), R(19, 37, 11, 27), R(48, 37, 11, 27)}), clock2, play, 1, k_none, nullptr},
    {20, [](A a) { return a.state == 1; }, rects({R(24, 17, 22, 22)}), clock2, play, 1, k_none, nullptr},
    {20, [](A a) { return a.state == 2; }, rects({R(14, 17, 22, 22)}), clock2, play, 1, k_none, nullptr},
    {20, [](A a) { return a.state == 3; }, rects({R(31, 23, 22, 20)}), clock2, play, 1, k_none, nullptr},
    {20, [](A a) { return a.state == 4; }, rects({R(61, 23, 22, 20)}), clock2, play, 1, k_none, nullptr},
    {21, [](A a) { return a.state == 2; }, rects({R(-9, -9, 18, 18)}), each, noplay, 0, k_none, to_state_when_damaged<3>},
    {22, [](A a) { return a.state == 2; }, rects({R(-9, -9, 18, 18)}), each, play, 0, k_none, nullptr},
    // The jumper keeps the top offset and the height of its body, which change with its pose.
    {23, always, rects({{X(-11), at(&c_med::y, fld(&c_med::i18, -1)), S(24), S(&c_med::i22)}}), clock3, play, 0, k_none,
     nullptr},
    {24, [](A a) { return a.state < 3; }, rects({R(-13, -11, 27, 27)}), clock3, play, 0, k_none, nullptr},
    {25, always, rects({R(-5, -9, 10, 18)}), each, noplay, 0, k_none, to_state_when_damaged<3>},
    // The area-3 miniboss moves its weak spot and its armour plates with its animation.
    {28, [](A a) { return a.state < 8; },
     rects({{at(&c_med::x, fld(&c_med::i28)), at(&c_med::y, fld(&c_med::i29), k(-1)), S(&c_med::i25), S(&c_med::i30)}}),
     clock2, play, 2,
     rects({{at(&c_med::x, fld(&c_med::i12)), Y(14), S(28), S(27)},
            {at(&c_med::x, fld(&c_med::i16)), Y(26), S(13), S(30)},
            {at(&c_med::x, fld(&c_med::i17)), Y(39), S(15), S(27)},
            {at(&c_med::x, fld(&c_med::i13)), at(&c_med::y, fld(&c_med::i26)), S(22), S(&c_med::i27)}}),
     nullptr},
    // The area-3 boss: armour by state, its weak spots by state, then the armour break.
    {30, [](A a) { return a.state < 14; }, k_none, each, noplay, 0,
     rects({R(45, 77, 68, 10), R(56, 53, 72, 24), R(68, 38, 56, 15)}), nullptr},
    {30, [](A a) { return a.state < 18; }, k_none, each, noplay, 0, rects({R(4, 87, 62, 25)}), nullptr},
    {30, [](A a) { return a.state > 12 && a.state < 18; }, k_none, each, noplay, 0,
     rects({R(52, 59, 17, 18), R(45, 77, 24, 10)}), nullptr},
    {30, [](A a) { return a.state > 17 && a.state < 20; }, k_none, each, noplay, 0,
     rects({R(5, 81, 40, 10), R(15, 91, 39, 7), R(18, 98, 66, 19)}), nullptr},
    // In state 9 the weak spot hangs where the work floats put it, not at the boss's position.
    {30, [](A a) { return a.state == 9; }, rects({{at(&c_med::f2, k(14)), at(&c_med::f1, k(22)), S(17), S(17)}}), clock2,
     play, 3, k_none, nullptr},
    {30, [](A a) { return a.state > 9 && a.state < 12; }, rects({R(99, 105, 17, 17)}), clock2, play, 3, k_none, nullptr},
    {30, [](A a) { return a.state > 13 && a.state < 18; }, rects({R(64, 66, 26, 12), R(69, 54, 27, 12)}), clock3, play, 4,
     k_none, nullptr},
    {30, [](A a) { return a.state == 19; }, rects({R(0, 92, 18, 24)}), clock2, play, 5, k_none, nullptr},
    {30, always, k_none, each, noplay, 0, k_none, area3_boss_armour_breaks},
    {31, [](A a) { return a.state < 2; }, rects({R(-8, -10, 16, 21)}), clock2, play, 0, k_none, nullptr},
    {32, always, rects({R(-7, -9, 14, 14)}), each, noplay, 0, k_none, to_state_when_damaged<3>},
    {33, [](A a) { return a.timer == 0; }, rects({R(-6, -15, 13, 36)}), each, noplay, 0, k_none, knock_back<7, 8>},
    {34, [](A a) { return a.state < 2; }, rects({R(-9, -14, 18, 25)}), clock2, play, 0, k_none, nullptr},
    {35, always, rects({R(-6, -6, 13, 9)}), each, noplay, 0, k_none, to_state_when_damaged<2>},
    {36, always, rects({R(-7, 2, 14, 13)}), each, noplay, 0, k_none, to_state_when_damaged<2>},
    {37, [](A a) { return a.state < 2; }, rects({R(-11, -10, 21, 21)}), clock2, play, 0, k_none, nullptr},
    {39, [](A a) { return a.state < 4; }, rects({R(-7, 40, 15, 24), R(-12, 45, 5, 15), R(8, 45, 5, 15)}), clock2, play, 1,
     k_none, nullptr},
    {40, [](A a) { return a.state < 12; }, rects({R(-10, -30, 18, 36)}), clock2, play, 1, k_none, nullptr},
    {43, [](A a) { return a.state < 2; }, rects({R(18, 16, 12, 200)}), clock2, play, 0, k_none, nullptr},
    {45, [](A a) { return a.state < 2; }, rects({R(-10, -7, 23, 17)}), each, noplay, 0, k_none, egg_cracks},
    {46, [](A a) { return a.state != 7 && a.state != 8 && a.state != 0 && a.state != -1 && a.i1 == 0; },
     rects({{X(11), Y(8), S(14), S(&c_med::i14)}}), each, noplay, 0, k_none, knock_back_area5_runner},
    {48, [](A a) { return a.i1 == 0; }, rects({R(-20, -22, 44, 36)}), clock3, play, 0, k_none, nullptr},
    {49, [](A a) { return a.state == 0; }, rects({R(-8, -1, 14, 16)}), clock2, play, 0,
     rects({R(-4, -34, 11, 33), R(-4, 15, 11, 23)}), nullptr},
    // The worm's four segments, each one step (i14 left, i18 down) behind the one before.
    {50, always,
     rects({{X(39), Y(0), S(11), S(11)},
            {at(&c_med::x, k(39), fld(&c_med::i14, -1)), at(&c_med::y, fld(&c_med::i18)), S(11), S(11)},
            {at(&c_med::x, k(39), fld(&c_med::i14, -2)), at(&c_med::y, fld(&c_med::i18, 2)), S(11), S(11)},
            {at(&c_med::x, k(39), fld(&c_med::i14, -3)), at(&c_med::y, fld(&c_med::i18, 3)), S(11), S(11)}}),
     clock2, play, 0, k_none, nullptr},
    {51, [](A a) { return a.frame == 4 && a.state < 10; }, rects({R(66, 30, 14, 18)}), clock2, play, 6, k_none, nullptr},
    {51, always, k_none, each, noplay, 0, rects({R(6, 20, 60, 45), R(6, 5, 46, 15)}), area5_miniboss_defeat},
    {52, always, rects({R(6, 6, 13, 16)}), each, noplay, 0, k_none, to_state_when_damaged<1>},
};

// kind -> its rows (first, count), 0 .. k_highest_actor_kind. The rows of one kind stand together.
struct RowRange {
    int first = 0;
    int count = 0;
};
const std::array<RowRange, k_highest_actor_kind + 1> k_hit_row_index = [] {
    std::array<RowRange, k_highest_actor_kind + 1> index{};
    const int rows = static_cast<int>(std::size(k_hit_rows));
    for (int i = 0; i < rows; ++i) {
        const int kind = k_hit_rows[i].kind;
        if (kind < 0 || kind > k_highest_actor_kind) continue;
        RowRange& range = index[static_cast<size_t>(kind)];
        if (range.count == 0) range.first = i;
        range.count = i - range.first + 1;
    }
    return index;
}();

float coordinate(const HitCoord& coord, const c_med& actor) {
    float value = actor.*coord.base;
    for (const HitTerm* term : {&coord.first, &coord.second}) {
        if (term->field != nullptr) {
            value += static_cast<float>(mul_wrapped(term->factor, actor.*term->field));
        } else if (term->constant != 0) {
            value += static_cast<float>(term->constant);
        }
    }
    return value;
}

int size(const HitSize& s, const c_med& actor) { return s.field != nullptr ? actor.*s.field : s.constant; }

}  // namespace

PixelRect place_hit_rect(const HitRect& rect, const c_med& actor) {
    return {trunc_to_int(coordinate(rect.left, actor)), trunc_to_int(coordinate(rect.top, actor)), size(rect.w, actor),
            size(rect.h, actor)};
}

std::span<const HitRow> actor_hit_rows() { return k_hit_rows; }

std::span<const HitRow> actor_hit_rows_of(int kind) {
    if (kind < 0 || kind > k_highest_actor_kind) return {};
    const RowRange& range = k_hit_row_index[static_cast<size_t>(kind)];
    return std::span<const HitRow>(k_hit_rows).subspan(static_cast<size_t>(range.first), static_cast<size_t>(range.count));
}

void check_player_shots_on_actor(c_med& actor) {
    for (const HitRow& row : actor_hit_rows_of(actor.kind)) {
        if (!row.when(actor)) continue;
        const int gate = row.spark_clock != nullptr ? *row.spark_clock : 0;
        for (int i = 0; i < row.hits.count; ++i) {
            const PixelRect r = place_hit_rect(row.hits.rects[static_cast<size_t>(i)], actor);
            hit_actor_with_player_shots(actor, r.x, r.y, r.w, r.h, gate, row.sound, row.code);
        }
        for (int i = 0; i < row.armour.count; ++i) {
            const PixelRect r = place_hit_rect(row.armour.rects[static_cast<size_t>(i)], actor);
            stop_player_shots_in_rect(r.x, r.y, r.w, r.h);
        }
        if (row.after != nullptr) row.after(actor);
    }
}

void area3_boss_armour_breaks(c_med& actor) {
    if (!(actor.i5 > actor.i35 && actor.state < 13)) return;
    actor.state = 13;
    actor.i2 = 0;
    actor.i3 = 0;
    actor.i4 = 0;
    actor.i1 = 0;
    // Its aimed shots (type 12) burst where they are.
    for_each_enemy_shot([](c_pats& shot) {
        if (shot.kind == 12) shot.state = 3;
    });
}

void area5_miniboss_defeat(c_med& actor) {
    constexpr float k_split_x = 5700.0f;
    auto beaten = [&](int state) {
        for_each_enemy_shot([](c_pats& shot) {
            if (shot.kind == 39) shot.remove = 1;
        });
        actor.damage = 0;
        actor.state = state;
        actor.i1 = 0;
        fw_stop_channel(sfx_channel_8);
    };
    if (actor.damage > actor.i3 && actor.x < k_split_x) beaten(7);
    // Read again: the first step has cleared the damage. At exactly 5700 neither side holds.
    if (actor.damage > actor.i3 && actor.x > k_split_x) beaten(10);
}

}  // namespace zv
