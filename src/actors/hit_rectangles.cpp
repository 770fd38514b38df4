#include "actors/hit_rectangles.h"

#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "actors/actor_behaviours.h"
#include "actors/current_objects.h"
#include "actors/player_shot_hits.h"
#include "actors/particle.h"
#include "actors/projectile.h"
#include "actors/unit_grid.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/prop.h"
#include "platform/audio.h"
#include "players/player.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Writing the rows -----------------------------------------------------------------------------

constexpr HitTerm k(int value) { return {value, nullptr, 1}; }
constexpr HitTerm fld(int c_med::*field, int factor = 1) { return {0, field, factor}; }
constexpr HitCoord at(float c_med::*base, HitTerm first = {}, HitTerm second = {}) { return {base, first, second}; }
constexpr HitCoord X(int dx) { return at(&c_med::x, k(dx)); }
constexpr HitCoord Y(int dy) { return at(&c_med::y, k(dy)); }
// A coordinate at a world point instead of the actor's position.
constexpr HitCoord W(const float* world, HitTerm first = {}, HitTerm second = {}) {
    return {&c_med::x, first, second, world};
}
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
constexpr const char16_t* play2 = u"play2";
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

// ---- Steps of kinds 53 to 550 ---------------------------------------------------------------------------

// The worb (kind 83) pops at the first hit, and its shooter scores 30.
void worb_pops(c_med& actor) {
    constexpr int k_worb_points = 30;
    if (actor.damage <= 0) return;
    actor.state = 3;
    if (actor.last_hitter == 0) p1_score = add_wrapped(p1_score, k_worb_points);
    if (actor.last_hitter == 1) p2_score = add_wrapped(p2_score, k_worb_points);
}

// The grower's spore (kind 94) bursts from either of its two flying states; the second test
// reads the state the first one may have written.
void spore_bursts(c_med& actor) {
    if (actor.damage > 0 && actor.state == 1) actor.state = 3;
    if (actor.damage > 0 && actor.state == 2) actor.state = 4;
}

// A fragment of the last boss (kind 101) shot while still loose bursts into a type-89 shot.
void fragment_bursts(c_med& actor) {
    if (actor.damage <= 0) return;
    actor.state = 3;
    play_sfx(snd_eyes4, sfx_channel_2, 0);
    spawn_enemy_shot(89, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
}

// The drop machine (kind 77) at the end of its cycle takes back the drops (type 400) hanging
// between x + 70 and x + 130.
void drop_machine_clears_drops(c_med& actor) {
    const float left = actor.x + 70.0f;
    const float right = actor.x + 130.0f;
    for_each_enemy_shot([&](c_pats& shot) {
        if (shot.kind == 400 && shot.x > left && shot.x < right) shot.remove = 1;
    });
}

// The last boss's eye (kind 103) on its frame 16 turns every one of its tears (types 97, 98) to
// frame 4.
void eye_sets_tears_frame(c_med&) {
    for_each_enemy_shot([](c_pats& shot) {
        if (shot.kind == 97 || shot.kind == 98) shot.frame = 4;
    });
}

// The falling bomb (kind 122) hit is primed to burst at once.
void falling_bomb_hit(c_med& actor) {
    if (actor.damage > 0) actor.timer = 2;
    falling_bomb_burst_step(actor);
}

// The hidden extra life (kind 128) opens after 21 damage, then breaks open after 16 more.
void hidden_life_opens(c_med& actor) {
    if (actor.damage <= 20) return;
    actor.state = 1;
    actor.frame = 1;
    hidden_life_opened = 1;
    actor.damage = 0;
}
void hidden_life_breaks(c_med& actor) {
    if (actor.damage <= 15) return;
    actor.state = 2;
    actor.frame = 4;
}

// The square of the area-4 boss's acid blob (kind 111): armour, and where its chained ball catches.
constexpr HitRect k_acid_blob_square = {at(&c_med::x, fld(&c_med::i7, -1)), at(&c_med::y, fld(&c_med::i22, -1)),
                                        S(&c_med::i23), S(&c_med::i23)};

// A part of the last boss's final form (kind 108) is open to shots while its field is 0.
template <int c_med::*part>
bool part_open(const c_med& actor) {
    return actor.*part == 0;
}

// ---- The table ----------------------------------------------------------------------------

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
    // ---- Kinds 53 to 550 ----
    {53, [](A a) { return area5_boss_opening_frame == 7 && a.i4 < 3 && a.state == 3; },
     rects({R(221, 96, 30, 41), R(251, 96, 15, 30)}), clock2, play, 1, k_none, nullptr},
    {53, [](A a) { return a.state == 4 && a.i21 == 70; }, k_none, each, noplay, 0, k_none, area5_boss_retarget_shots},
    {54, always,
     rects({{at(&c_med::x, fld(&c_med::i14)), at(&c_med::y, fld(&c_med::i18)), S(&c_med::i19), S(&c_med::i20)}}), each,
     noplay, 0, k_none, to_state_when_damaged<2>},
    {57, [](A a) { return a.state <= 2; }, rects({R(34, 25, 14, 28), R(27, 29, 7, 20), R(48, 29, 7, 20)}), clock3, play, 0,
     k_none, nullptr},
    {58, always, rects({R(8, 8, 18, 18)}), clock2, play, 0, k_none, nullptr},
    {59, always, rects({{at(&c_med::f2, k(-4)), at(&c_med::f3, k(-4)), S(9), S(9)}}), clock2, play, 0, k_none, nullptr},
    {61, always, rects({R(-14, -10, 28, 20)}), clock2, play, 0, k_none, nullptr},
    {64, [](A a) { return a.frame == 2; }, rects({R(-10, -8, 21, 18)}), each, noplay, 0, k_none, to_state_when_damaged<4>},
    {66, [](A a) { return a.i6 == 0; }, rects({R(-12, -19, 19, 20)}), clock2, play, 0, k_none, nullptr},
    {67, [](A a) { return a.i3 == 1 && a.i6 == 0; }, rects({R(-10, -8, 20, 16)}), clock2, noplay, 18, k_none, nullptr},
    {68, [](A a) { return a.state < 3; }, rects({R(-17, -6, 35, 16)}), clock2, play, 0, k_none, nullptr},
    {68, always, k_none, each, noplay, 0, k_none, circle_shooter_unit_step},
    {70, always, rects({R(-10, -9, 23, 21)}), clock2, play, 0, k_none, nullptr},
    // The area-6 boss: its arms, its body and its claws (or their grip) stop shots; only the
    // weak spot under its body takes them.
    {71, [](A a) { return a.state <= 21; }, k_none, each, noplay, 0, k_none, area6_boss_arm_links},
    {71, [](A a) { return a.state <= 21; }, k_none, each, noplay, 0,
     rects({R(-21, 18, 230, 53), R(-21, 71, 26, 33), R(183, 71, 26, 33), R(18, 71, 152, 36), R(58, 107, 74, 7),
            R(65, 114, 58, 10)}),
     nullptr},
    {71, [](A a) { return a.state <= 21 && a.i14 == 0; }, k_none, each, noplay, 0,
     rects({{W(&boss_part_b_x, k(-9)), W(&boss_part_b_y, k(-11)), S(23), S(38)},
            {W(&boss_part_b_x, k(14)), W(&boss_part_b_y, k(10)), S(13), S(17)},
            {W(&boss_part_b_x, k(-14)), W(&boss_part_b_y, k(17)), S(12), S(21)},
            {W(&boss_part_b_x, fld(&c_med::i17)), W(&boss_part_b_y, k(20)), S(17), S(22)},
            {W(&boss_part_a_x, k(-13)), W(&boss_part_a_y, k(-11)), S(23), S(38)},
            {W(&boss_part_a_x, k(-26)), W(&boss_part_a_y, k(10)), S(13), S(17)},
            {W(&boss_part_a_x, k(3)), W(&boss_part_a_y, k(17)), S(12), S(21)},
            {W(&boss_part_a_x, k(-16), fld(&c_med::i17, -1)), W(&boss_part_a_y, k(20)), S(17), S(22)}}),
     nullptr},
    {71, [](A a) { return a.state <= 21 && a.i14 == 1; }, k_none, each, noplay, 0,
     rects({{W(&boss_part_b_x, fld(&c_med::i26, -1)), W(&boss_part_b_y, fld(&c_med::i27, -1)), S(&c_med::i28),
             S(&c_med::i29)},
            {W(&boss_part_a_x, fld(&c_med::i26), k(-35)), W(&boss_part_a_y, fld(&c_med::i27, -1)), S(&c_med::i28),
             S(&c_med::i29)}}),
     nullptr},
    {71, [](A a) { return a.state <= 21; }, rects({R(80, 130, 28, 17)}), clock2, play, 19, k_none, nullptr},
    {72, [](A a) { return a.i3 == 0 && a.state > 0; },
     rects({{at(&c_med::x, fld(&c_med::i12, -1)), at(&c_med::y, fld(&c_med::i13, -1)), S(&c_med::i16), S(&c_med::i17)}}),
     each, noplay, 0, k_none, knock_back<12, 11>},
    {74, [](A a) { return a.state < 4; },
     rects({R(-37, 6, 66, 31), R(-22, -12, 51, 18), {at(&c_med::x, k(-12), fld(&c_med::i7)), Y(-36), S(&c_med::i22), S(24)}}),
     clock3, play, 0, k_none, nullptr},
    {76, always, rects({R(14, 11, 17, 27)}), clock2, play, 0, k_none, nullptr},
    {77, always,
     rects({{at(&c_med::x, fld(&c_med::i14)), at(&c_med::y, fld(&c_med::i18)), S(&c_med::i19), S(&c_med::i20)},
            {at(&c_med::x, fld(&c_med::hit_count)), Y(21), S(&c_med::i34), S(88)}}),
     clock3, play, 0, k_none, nullptr},
    {77, [](A a) { return a.i4 == 70; }, k_none, each, noplay, 0, k_none, drop_machine_clears_drops},
    {78, always,
     rects({{at(&c_med::x, fld(&c_med::i14, -1)), at(&c_med::y, fld(&c_med::i18)), S(&c_med::i19), S(&c_med::i20)}}), each,
     noplay, 0, k_none, to_state_when_damaged<3>},
    {79, always,
     rects({R(-10, -30, 22, 62), R(-18, -26, 8, 54), R(12, -26, 8, 54), R(-25, -20, 7, 42), R(20, -20, 7, 42),
            R(-30, -13, 5, 28), R(27, -13, 5, 28)}),
     clock3, play, 0, k_none, nullptr},
    {79, [](A a) { return a.damage > 0; }, k_none, each, noplay, 0, k_none, slope_crawler_push_step},
    {80, [](A a) { return a.state < 3; }, k_none, each, noplay, 0, rects({R(13, -160, 22, 380)}), nullptr},
    {80, [](A a) { return a.state == 1; }, rects({R(3, 12, 22, 20)}), clock2, play, 0, k_none, nullptr},
    {81, always, rects({R(29, 26, 18, 18)}), clock2, play, 0, k_none, nullptr},
    {83, always, rects({R(-5, -5, 11, 11)}), each, noplay, 0, k_none, worb_pops},
    {84, always, k_none, each, noplay, 0, rects({R(-3, -9, 10, 19), R(-8, -5, 5, 11), R(7, -5, 5, 11)}), nullptr},
    // The breather's body moves with its breathing pose (states 0 to 3); from state 4 on it is out of reach.
    {89, [](A a) { return a.i1 == 0 && a.state == 0; }, rects({R(-18, -27, 34, 48)}), clock3, play, 0, k_none, nullptr},
    {89, [](A a) { return a.i1 == 0 && a.state == 1; }, rects({R(-15, -27, 34, 48)}), clock3, play, 0, k_none, nullptr},
    {89, [](A a) { return a.i1 == 0 && a.state == 2; }, rects({R(-18, -21, 34, 48)}), clock3, play, 0, k_none, nullptr},
    {89, [](A a) { return a.i1 == 0 && a.state == 3; }, rects({R(-15, -21, 34, 48)}), clock3, play, 0, k_none, nullptr},
    {90, always, rects({R(-7, -7, 14, 14)}), each, noplay, 0, k_none, to_state_when_damaged<1>},
    {91, [](A a) { return a.state == 0; }, rects({R(-10, -3, 19, 20)}), clock3, play, 0, k_none, nullptr},
    {94, always, rects({R(-12, -6, 24, 12)}), each, noplay, 0, k_none, spore_bursts},
    {95, [](A a) { return a.state == 2 && a.i1 == 0; }, rects({{X(-17), at(&c_med::f3, k(-22)), S(36), S(26)}}), clock3, play,
     0, k_none, nullptr},
    {96, always, rects({R(-6, -6, 13, 13)}), each, play, 0, k_none, patrol_shooter_switch_step},
    // The last boss, open in state 15 once i4 is past 50: three rectangles count hits for the
    // player it deals with (code 9), a tall one slows it (code 10); below state 17 a plate i48
    // pixels high stops shots.
    {98, [](A a) { return a.state == 15 && a.i4 > 50; },
     rects({{X(139), at(&c_med::f3, k(2)), S(46), S(14)}, {X(142), at(&c_med::f3, k(16)), S(40), S(5)},
            {X(148), at(&c_med::f3, k(21)), S(28), S(5)}}),
     clock3, play2, 9, k_none, nullptr},
    {98, [](A a) { return a.state == 15 && a.i4 > 50; }, rects({{X(135), at(&c_med::f2, k(-76)), S(56), S(117)}}), clock2,
     noplay, 10, k_none, nullptr},
    {98, [](A a) { return a.state < 17; }, k_none, each, noplay, 0, rects({{X(40), Y(55), S(245), S(&c_med::i48)}}), nullptr},
    {100, always, k_none, each, noplay, 0, rects({R(13, -214, 12, 240)}), nullptr},
    {100, [](A a) { return a.i6 == 1 && a.state < 10; }, rects({R(7, 22, 16, 21)}), clock2, play, 8, k_none, nullptr},
    {100, [](A a) { return a.i6 == 2 && a.state < 10; }, rects({R(16, 22, 16, 21)}), clock2, play, 8, k_none, nullptr},
    // A fragment bursts at a hit while i6 is below 6, only stops shots from 6 to 98, and flashes at 99.
    {101, [](A a) { return a.i6 < 6; }, rects({R(-6, -5, 12, 17)}), each, noplay, 0, k_none, fragment_bursts},
    {101, [](A a) { return a.i6 > 5 && a.i6 < 99; }, k_none, each, noplay, 0, rects({R(-6, -5, 12, 17)}), nullptr},
    {101, [](A a) { return a.i6 == 99; }, rects({R(-10, -9, 20, 18)}), clock2, play, 7, k_none, nullptr},
    {103, [](A a) { return a.state < 3; },
     rects({R(9, 1, 13, 29), R(4, 4, 5, 23), R(22, 4, 5, 23), R(1, 8, 3, 15), R(27, 8, 3, 15)}), clock3, play2, 11, k_none,
     nullptr},
    {103, [](A a) { return a.frame == 16 && a.i14 == 1; }, k_none, each, noplay, 0, k_none, eye_sets_tears_frame},
    // The final form: six parts, each open to shots while its field is 0, then its stem as armour.
    {108, part_open<&c_med::p1_hits>, rects({R(4, 19, 11, 23), R(15, 25, 10, 22), R(7, 42, 8, 5)}), clock4, play2, 12, k_none,
     nullptr},
    {108, part_open<&c_med::p2_hits>, rects({R(-15, 19, 11, 23), R(-25, 25, 10, 22), R(-15, 42, 8, 5)}), clock4, play2, 13,
     k_none, nullptr},
    {108, part_open<&c_med::target_player>,
     rects({R(4, -21, 28, 16), R(9, -32, 52, 11), R(15, -42, 44, 10), R(25, -52, 27, 10), R(32, -21, 23, 9)}), clock4, play2,
     14, k_none, nullptr},
    {108, part_open<&c_med::i46>,
     rects({R(-32, -21, 28, 16), R(-61, -32, 52, 11), R(-58, -42, 44, 10), R(-52, -52, 27, 10), R(-55, -21, 23, 9)}), clock4,
     play2, 15, k_none, nullptr},
    {108, part_open<&c_med::i35>, rects({R(19, 0, 41, 22), R(24, -6, 34, 6), R(27, 22, 25, 12)}), clock4, play2, 16, k_none,
     nullptr},
    {108, part_open<&c_med::i21>, rects({R(-60, 0, 41, 22), R(-58, -6, 34, 6), R(-52, 22, 25, 12)}), clock4, play2, 17,
     k_none, nullptr},
    {108, [](A a) { return a.state < 3; }, k_none, each, noplay, 0,
     rects({R(-12, 71, 24, 39), R(-32, 63, 64, 8), R(-26, 58, 52, 5), R(-19, 53, 38, 5), R(-12, 48, 24, 5), R(-6, 44, 12, 4)}),
     nullptr},
    {110, always, k_none, each, noplay, 0, rects({R(-12, -10, 27, 20)}), nullptr},
    {111, always, k_none, each, noplay, 0, rects({k_acid_blob_square}), acid_blob_ball_step},
    {113, [](A a) { return a.state == 1; }, rects({R(-5, -5, 10, 10)}), each, noplay, 0, k_none, to_state_when_damaged<2>},
    {119, always,
     rects({{at(&c_med::x, fld(&c_med::i18, -1)), at(&c_med::y, fld(&c_med::i18, -1)), S(&c_med::i14), S(&c_med::i14)}}),
     each, noplay, 0, k_none, to_state_when_damaged<1>},
    {122, always, rects({R(-4, -4, 8, 8)}), each, noplay, 0, k_none, falling_bomb_hit},
    {123, always, rects({R(-6, -6, 13, 13)}), each, noplay, 0, k_none, to_state_when_damaged<1>},
    {124, always, rects({R(-12, -10, 27, 20)}), clock3, play, 0, k_none, nullptr},
    {127, [](A a) { return a.state == 0; }, rects({R(-7, -20, 15, 35)}), clock2, play, 0, k_none, nullptr},
    // The hidden extra life: shut, opened (tested with its new shape in the same update) and broken.
    {128, [](A a) { return a.state == 0; }, rects({R(-11, -20, 21, 41)}), clock2, play, 0, k_none, hidden_life_opens},
    {128, [](A a) { return a.state == 1; }, rects({R(-11, -20, 21, 34)}), clock2, play, 0, k_none, hidden_life_breaks},
    {128, [](A a) { return a.state == 3; }, rects({R(-11, -20, 21, 27)}), clock2, noplay, 0, k_none, nullptr},
    // The area-5 boss's growths can be shot only on their frame 2, with a body and two sides that
    // follow their pose (states 0 to 4; any other state has none).
    {550, [](A a) { return a.frame == 2 && a.state == 0; }, rects({R(10, 5, 15, 23), R(6, 8, 4, 17), R(25, 8, 4, 17)}), clock2,
     play, 1, k_none, nullptr},
    {550, [](A a) { return a.frame == 2 && a.state == 1; }, rects({R(9, 7, 14, 22), R(5, 10, 4, 16), R(23, 10, 4, 16)}), clock2,
     play, 1, k_none, nullptr},
    {550, [](A a) { return a.frame == 2 && a.state == 2; }, rects({R(10, 11, 11, 19), R(6, 14, 4, 13), R(21, 14, 4, 13)}),
     clock2, play, 1, k_none, nullptr},
    {550, [](A a) { return a.frame == 2 && a.state == 3; }, rects({R(9, 7, 12, 20), R(5, 10, 4, 14), R(21, 10, 4, 14)}), clock2,
     play, 1, k_none, nullptr},
    {550, [](A a) { return a.frame == 2 && a.state == 4; }, rects({R(12, 5, 13, 21), R(8, 9, 4, 13), R(25, 9, 4, 13)}), clock2,
     play, 1, k_none, nullptr},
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
    float value = coord.world != nullptr ? *coord.world : actor.*coord.base;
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

void area5_boss_retarget_shots(c_med&) {
    constexpr int k_homing_spore = 406;
    for_each_enemy_shot([](c_pats& shot) {
        if (shot.kind != k_homing_spore) return;
        shot.ia = 5;
        const float heading = math_rnd(360.0f);
        shot.fa = heading;
        const float speed = math_rnd_range(2.0f, 4.0f);
        shot.fe = speed;
    });
}

void circle_shooter_unit_step(c_med& actor) {
    actor.i7 = 0;
    if (unit_list == nullptr) return;
    const PixelRect shooter{trunc_to_int(actor.x - 17.0f), trunc_to_int(actor.y - 6.0f), 35, 16};
    unit_list->walk_borrowed([&](const std::shared_ptr<c_unit>& unit) {
        const PixelRect box{trunc_to_int(unit->x - 13.0f), trunc_to_int(unit->y - 10.0f), 24, 22};
        if (rects_touch(box, shooter)) actor.i7 = 1;
    });
    leave_current_on_last(*unit_list, current_unit);
}

std::array<PixelRect, k_area6_boss_arm_links> area6_boss_arm_link_rects(const c_med& actor) {
    struct Arm {
        float base_dx;
        float base_dy;
        int c_med::*reach_x;
        int c_med::*reach_y;
    };
    constexpr Arm k_arms[] = {{156.0f, 89.0f, &c_med::i37, &c_med::i38}, {16.0f, 89.0f, &c_med::i39, &c_med::i40}};
    // The middle link (0 here) sits at half the reach in whole numbers, rounded toward zero.
    constexpr float k_link_divisors[] = {10.6f, 5.6f, 3.6f, 2.6f, 0.0f, 1.6f, 1.35f, 1.15f};
    static_assert(std::size(k_arms) * std::size(k_link_divisors) == k_area6_boss_arm_links);
    constexpr int k_link_w = 17;
    constexpr int k_link_h = 19;
    std::array<PixelRect, k_area6_boss_arm_links> links{};
    size_t next = 0;
    for (const Arm& arm : k_arms) {
        const float base_x = actor.x + arm.base_dx;
        const float base_y = actor.y + arm.base_dy;
        const int reach_x = actor.*arm.reach_x;
        const int reach_y = actor.*arm.reach_y;
        for (float divisor : k_link_divisors) {
            const float dx = divisor == 0.0f ? static_cast<float>(reach_x / 2) : static_cast<float>(reach_x) / divisor;
            const float dy = divisor == 0.0f ? static_cast<float>(reach_y / 2) : static_cast<float>(reach_y) / divisor;
            links[next++] = {trunc_to_int(base_x + dx), trunc_to_int(base_y + dy), k_link_w, k_link_h};
        }
    }
    return links;
}

void area6_boss_arm_links(c_med& actor) {
    for (const PixelRect& link : area6_boss_arm_link_rects(actor)) stop_player_shots_in_rect(link.x, link.y, link.w, link.h);
}

void slope_crawler_push_step(c_med& actor) {
    constexpr float k_push = -1.2f;
    for_each_player([&](const c_player& player) {
        if (player.player_index != actor.last_hitter) return;
        const float centre = player.x + 12.0f;
        if (centre < actor.x && actor.state == 2) actor.f1 = k_push;
        if (actor.x <= centre && actor.state == 4) actor.f1 = k_push;
    });
    // Outside its stretch of slope it is not pushed at all.
    if (actor.x < 5479.0f) actor.f1 = 0.0f;
    if (actor.x > 5776.0f) actor.f1 = 0.0f;
    actor.damage = 0;
}

void patrol_shooter_switch_step(c_med& actor) {
    if (area_progress != 6 || actor.i6 != 0 || prop_list == nullptr) return;
    // Each switch prop: its rectangle from the prop's corner, and the turn it makes.
    struct Switch {
        int kind;
        float dx, dy;
        int w, h;
        int from_state, to_state;
    };
    constexpr Switch k_switches[] = {
        {73, 2.0f, -6.0f, 7, 13, 0, 1},
        {74, -8.0f, -6.0f, 7, 13, 1, 0},
        {76, -6.0f, -8.0f, 13, 7, 3, 2},
        {77, -6.0f, 2.0f, 13, 7, 2, 3},
    };
    const PixelRect shooter{trunc_to_int(actor.x - 6.0f), trunc_to_int(actor.y - 6.0f), 13, 13};
    prop_list->walk_borrowed([&](const std::shared_ptr<c_dun>& prop) {
        for (const Switch& sw : k_switches) {
            if (prop->kind != sw.kind) continue;
            const PixelRect box{trunc_to_int(prop->x + sw.dx), trunc_to_int(prop->y + sw.dy), sw.w, sw.h};
            if (rects_touch(box, shooter) && actor.state == sw.from_state) actor.state = sw.to_state;
        }
    });
    leave_current_on_last(*prop_list, current_prop);
}

void acid_blob_ball_step(c_med& actor) {
    constexpr int k_chained_ball = 112;
    const PixelRect square = place_hit_rect(k_acid_blob_square, actor);
    for_each_enemy_shot([&](c_pats& shot) {
        if (shot.kind != k_chained_ball) return;
        const PixelRect ball{trunc_to_int(shot.fb - 7.0f), trunc_to_int(shot.fa - 6.0f), 16, 16};
        if (rects_touch(ball, square)) actor.state = 2;
    });
}

void falling_bomb_burst_step(c_med& actor) {
    if (actor.timer != 2) return;
    spawn_blast(trunc_to_int(actor.x), trunc_to_int(actor.y));
    const PixelRect bomb{trunc_to_int(actor.x - 7.0f), trunc_to_int(actor.y - 7.0f), 14, 14};
    const PixelRect view{trunc_to_int(camera_x - 15.0f), trunc_to_int(camera_y - 15.0f), 350, 270};
    if (rects_touch(bomb, view)) play_sfx(snd_explo5, sfx_channel_2, 0);
    actor.remove = 1;
}

}  // namespace zv
