#include "actors/shots/shot_hits_players.h"

#include <array>
#include <iterator>

#include "actors/current_objects.h"
#include "actors/kill_player.h"
#include "data/entities.h"
#include "data/progress.h"
#include "shell/geometry.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Writing the rules -----------------------------------------------------------------------------

using namespace shot_rect;

constexpr int by_side = 0;
constexpr ShotCoord k_no_ref{};
constexpr ShotCoord ref_x = sx(0);

bool always(const c_pats&) { return true; }

// A bullet that kills is spent: it shows its splash and goes.
void spend(c_pats& shot) {
    shot.state = 3;
    shot.hit = 1;
}
void spend_eight_way(c_pats& shot) {
    spend(shot);
    shot.ib = 3;
}
void hits_once(c_pats& shot) { shot.dir = 1; }
void orb_bursts(c_pats& shot) { shot.variant = 2; }
void beam_spent(c_pats& shot) { shot.variant = 1; }
void pair_spent(c_pats& shot) {
    shot.variant = 2;
    shot.sprite = 0;
}
void set_off(c_pats& shot) { shot.variant = 1; }
void blob_bursts(c_pats& shot) { shot.state = 3; }

bool ib_in(const c_pats& shot, std::initializer_list<int> codes) {
    for (int code : codes)
        if (shot.ib == code) return true;
    return false;
}

using S = const c_pats&;

constexpr LethalRule k_lethal_rules[] = {
    {9, [](S s) { return s.state == 2; }, box(-2, -2, 4, 4), 13, k_no_ref, spend},
    {9, [](S s) { return s.state == 1; }, box(-2, -2, 4, 4), 14, k_no_ref, spend},
    {11, [](S s) { return s.ib == 1; }, box(-2, -2, 4, 4), 13, k_no_ref, spend_eight_way},
    {11, [](S s) { return s.ib == 2; }, box(-2, -2, 4, 4), 14, k_no_ref, spend_eight_way},
    {12, [](S s) { return s.state < 3; }, box(-2, -2, 4, 4), 13, k_no_ref, spend},
    {17, [](S s) { return s.state < 3 && ib_in(s, {1, 2, 5, 6, 7}); }, box(-2, -2, 4, 4), 13, k_no_ref, spend},
    {17, [](S s) { return s.state < 3 && ib_in(s, {3, 4, 8}); }, box(-2, -2, 4, 4), 14, k_no_ref, spend},
    {19, [](S s) { return s.state < 3; }, box(-2, -2, 4, 4), 13, k_no_ref, spend},
    {22, always, box(-2, -2, 5, 5), 13, k_no_ref, nullptr},
    {23, always, box(-2, -2, 5, 5), 13, k_no_ref, nullptr},
    {25, always, box(-3, -10, 8, 10), 13, k_no_ref, nullptr},
    {29, [](S s) { return s.state < 3; }, box(-2, -2, 5, 5), by_side, ref_x, spend},
    {32, always, box(-6, -6, 13, 13), by_side, ref_x, nullptr},
    {33, [](S s) { return s.frame < 4; },
     {minus_field(&c_pats::x, &c_pats::sprite), minus_field(&c_pats::y, &c_pats::hit), sz(&c_pats::ig), sz(&c_pats::ig)},
     by_side, ref_x, nullptr},
    {36, always, box(2, 5, 30, 65), by_side, sx(17), nullptr},
    {39, [](S s) { return s.variant >= 2; }, box(0, 0, 300, 14), 14, k_no_ref, nullptr},
    // The orbiting ball's point is (fb, fa); a kill spends it, yet it has no state test, so a ball
    // over both players kills both.
    {40, always, {on(&c_pats::fb, -2), on(&c_pats::fa, -2), sz(4), sz(4)}, 14, k_no_ref, spend},
    {41, always, box(3, 3, 13, 13), 14, k_no_ref, nullptr},
    {43, [](S s) { return s.ia == 0; }, box(-8, -8, 16, 16), by_side, ref_x, nullptr},
    {44, always, box(4, 4, 11, 11), 13, k_no_ref, nullptr},
    {66, [](S s) { return s.dir == 0; }, box(-3, -6, 7, 16), 13, k_no_ref, nullptr},
    {70, [](S s) { return s.variant == 0; }, box(1, 0, 9, 20), by_side, sx(6), nullptr},
    {71, [](S s) { return s.dir == 0; }, box(-4, -4, 8, 8), 13, k_no_ref, hits_once},
    {72, [](S s) { return s.fa < 0.0f; }, box(-3, -3, 6, 6), 13, k_no_ref, nullptr},
    {72, [](S s) { return s.fa > 0.0f; }, box(-3, -3, 6, 6), 14, k_no_ref, nullptr},
    {74, [](S s) { return s.frame < 4; },
     {plus_field(&c_pats::x, &c_pats::ia), plus_field(&c_pats::y, &c_pats::ib), sz(&c_pats::sprite), sz(&c_pats::ig)}, 13,
     k_no_ref, nullptr},
    {83, always, box(-3, -3, 6, 6), by_side, ref_x, nullptr},
    {85, [](S s) { return s.state < 3; }, box(-3, -3, 6, 6), 13, k_no_ref, spend},
    {92, [](S s) { return s.dir == 0; }, box(-3, -6, 6, 15), by_side, ref_x, nullptr},
    {93, [](S s) { return s.dir == 2; }, box(5, 4, 13, 13), 13, k_no_ref, nullptr},
    {93, [](S s) { return s.dir == 3; }, box(5, 4, 13, 13), 14, k_no_ref, nullptr},
    {94, [](S s) { return s.variant == 0; }, box(9, 5, 9, 15), by_side, sx(13), nullptr},
    {97, always, box(-6, -6, 12, 12), by_side, ref_x, nullptr},
    {99, always,
     {minus_field(&c_pats::x, &c_pats::hit), minus_field(&c_pats::y, &c_pats::hit), sz(&c_pats::sprite), sz(&c_pats::sprite)},
     by_side, ref_x, orb_bursts},
    {100, always,
     {minus_field(&c_pats::x, &c_pats::hit), minus_field(&c_pats::y, &c_pats::hit), sz(&c_pats::sprite), sz(&c_pats::sprite)},
     by_side, ref_x, orb_bursts},
    {101, always, box(-4, -4, 8, 8), by_side, ref_x, nullptr},
    {102, [](S s) { return s.ia == 1; }, box(-5, -5, 10, 10), 13, k_no_ref, nullptr},
    {102, [](S s) { return s.ia == 0; }, box(-5, -5, 10, 10), 14, k_no_ref, nullptr},
    // The falling ball keeps its point as (fb, fa) the other way round: left from fa, top from fb.
    {104, always, {on(&c_pats::fa, -8), on(&c_pats::fb, -8), sz(16), sz(16)}, by_side, ref_x, nullptr},
    // The two ends of the lightning pair, each with its own switch.
    {110, [](S s) { return s.ib == 0; }, {on(&c_pats::fe, -2), on(&c_pats::fd, -2), sz(5), sz(5)}, 13, k_no_ref, nullptr},
    {110, [](S s) { return s.sprite == 0; }, {on(&c_pats::ff, -2), on(&c_pats::fc, -2), sz(5), sz(5)}, 14, k_no_ref,
     nullptr},
    {112, always, {on(&c_pats::fb, -7), on(&c_pats::fa, -6), sz(16), sz(16)}, by_side, on(&c_pats::fb, 0), nullptr},
    {114, [](S s) { return s.dir == 1; },
     {minus_field(&c_pats::x, &c_pats::sprite), sy(-15), sz(&c_pats::hit), sz(&c_pats::ig)}, 13, k_no_ref, nullptr},
    {114, [](S s) { return s.dir == 0; },
     {minus_field(&c_pats::x, &c_pats::sprite), sy(-15), sz(&c_pats::hit), sz(&c_pats::ig)}, 14, k_no_ref, nullptr},
    {410, [](S s) { return s.state < 3; }, box(-3, -3, 6, 6), 13, k_no_ref, nullptr},
    {435, [](S s) { return s.variant == 0; }, box(-2, -2, 4, 4), 13, k_no_ref, beam_spent},
    {436, [](S s) { return s.variant == 1; }, box(-2, -2, 4, 4), 13, k_no_ref, pair_spent},
    {437, [](S s) { return s.variant == 1; }, box(-2, -2, 4, 4), 13, k_no_ref, pair_spent},
    {452, always,
     {plus_field(&c_pats::x, &c_pats::variant), plus_field(&c_pats::y, &c_pats::sprite), sz(&c_pats::dir), sz(&c_pats::dir)},
     13, k_no_ref, nullptr},
};

// Bombs and blobs react to any player in the list, alive or not.
constexpr TouchRule k_touch_rules[] = {
    {10, box(-3, -10, 5, 10), set_off},
    {13, box(-5, -5, 10, 10), set_off},
    {21, box(-4, -4, 8, 8), set_off},
    {30, box(-2, -2, 5, 5), blob_bursts},
};

// ---- Aiming, tracking and the rules without a rectangle ---------------------------------------------

float angle_to_player(const c_pats& shot, const c_player& player) {
    return point_angle(shot.x, shot.y, player.x + 12.0f, player.y + 10.0f);
}

// Types 12 and 19 in state 1 aim once, at the first player they may choose: ib 0 player 1, ib 1
// player 2, ib 2 (type 12) or 3 (type 19) either.
void aim_once_at_chosen_player(c_pats& shot, c_player& player) {
    if (shot.state != 1) return;
    const int either = shot.kind == 12 ? 2 : 3;
    const bool chosen = (shot.ib == 0 && player.player_index == 0) || (shot.ib == 1 && player.player_index == 1) ||
                        shot.ib == either;
    if (!chosen) return;
    shot.fb = angle_to_player(shot, player);
    shot.state = 2;
}

// Type 43 in state 0 aims once: with two players in play at the player its ib names, else at the first.
void aim_growth_shot(c_pats& shot, c_player& player) {
    if (shot.state != 0) return;
    const bool eligible = (players_in_play == 2 && player.player_index == shot.ib) || players_in_play < 2;
    if (!eligible) return;
    shot.fb = angle_to_player(shot, player);
    shot.state = 1;
}

// Type 99 homes while ia is below 10: toward every player in turn (the last one wins), or with two
// in play toward the one its ig names.
void home_on_player(c_pats& shot, c_player& player) {
    if (shot.ia >= 10) return;
    if (players_in_play < 2 || (players_in_play == 2 && player.player_index == shot.ig))
        shot.fb = angle_to_player(shot, player);
}

// Type 110 in state 0 picks its target: with two players in play it draws 0 or 1 for each player
// it meets and aims at him when the draw is his index (missing both, it draws again next update);
// with one player it aims at the first.
void aim_lightning(c_pats& shot, c_player& player) {
    if (shot.state != 0) return;
    if (players_in_play == 2) {
        const float draw = math_rnd(2.0f);
        shot.ic = static_cast<int>(draw);
        if (player.player_index != shot.ic) return;
    }
    shot.fb = angle_to_player(shot, player);
    shot.state = 1;
}

bool counts_for(const c_pats& shot, const c_player& player, int c_pats::*chosen) {
    return players_in_play == 2 ? player.player_index == shot.*chosen : true;
}

// Type 93, while undecided (dir 1), notes on which side of the player it falls: 2 right of him,
// 3 left of him or on his line.
void track_player_side(c_pats& shot, c_player& player) {
    if (!counts_for(shot, player, &c_pats::ig) || shot.dir != 1) return;
    if (shot.x + 11.0f > player.x + 12.0f) {
        shot.dir = 2;
    } else {
        shot.dir = 3;
    }
}

// Type 45 faces the player: 0 when right of him, 1 when left of him or level.
void face_player(c_pats& shot, c_player& player) {
    if (!counts_for(shot, player, &c_pats::ib)) return;
    shot.dir = shot.x > player.x ? 0 : 1;
}

// Type 34, the area-4 exit: while it is live every player goes into the exit walk, whatever he is doing.
void start_exit_walk(c_pats& shot, c_player& player) {
    if (shot.state == 1) player.state = 27;
}

// Type 400 markers with ib 2 switch off (-1) once a player comes within 20 pixels of them from the
// left or passes them, and back on when he is behind that again; the last player decides.
void switch_marker(c_pats& shot, c_player& player) {
    if (shot.ib == 2) {
        if (shot.x - 20.0f < player.x) shot.ib = -1;
    } else if (shot.ib == -1) {
        if (shot.x - 20.0f > player.x) shot.ib = 2;
    }
}

// Type 428, the glow of a charging gun, moves with its player.
void follow_gun(c_pats& shot, c_player& player) {
    if (player.player_index != shot.ib) return;
    shot.fa = player.frame_dx;
    shot.fd = player.frame_dy;
}

constexpr ShotPlayerRule k_player_rules[] = {
    {12, aim_once_at_chosen_player}, {19, aim_once_at_chosen_player}, {43, aim_growth_shot},
    {45, face_player},              {93, track_player_side},         {99, home_on_player},
    {110, aim_lightning},           {34, start_exit_walk},           {400, switch_marker},
    {428, follow_gun},
};

// ---- Lookup by type -----------------------------------------------------------------------------------------

struct TypeRules {
    int lethal_first = 0;
    int lethal_count = 0;
    const TouchRule* touch = nullptr;
    void (*player_rule)(c_pats&, c_player&) = nullptr;
    bool any() const { return lethal_count > 0 || touch != nullptr || player_rule != nullptr; }
};

bool covered(int type) { return type >= 0 && type <= k_highest_shot_type; }

const std::array<TypeRules, k_highest_shot_type + 1> k_type_rules = [] {
    std::array<TypeRules, k_highest_shot_type + 1> index{};
    const int lethal = static_cast<int>(std::size(k_lethal_rules));
    for (int i = 0; i < lethal; ++i) {
        const int type = k_lethal_rules[i].type;
        if (!covered(type)) continue;
        TypeRules& rules = index[static_cast<size_t>(type)];
        if (rules.lethal_count == 0) rules.lethal_first = i;
        rules.lethal_count = i - rules.lethal_first + 1;
    }
    for (const TouchRule& rule : k_touch_rules)
        if (covered(rule.type)) index[static_cast<size_t>(rule.type)].touch = &rule;
    for (const ShotPlayerRule& rule : k_player_rules)
        if (covered(rule.type)) index[static_cast<size_t>(rule.type)].player_rule = rule.apply;
    return index;
}();

float coordinate(const ShotCoord& coord, const c_pats& shot) {
    float value = shot.*coord.base;
    if (coord.field != nullptr) value += static_cast<float>(mul_wrapped(coord.factor, shot.*coord.field));
    if (coord.constant != 0) value += static_cast<float>(coord.constant);
    return value;
}

int size(const ShotSize& s, const c_pats& shot) { return s.field != nullptr ? mul_wrapped(s.factor, shot.*s.field) : s.constant; }

void apply_rules(const TypeRules& rules, c_pats& shot, c_player& player) {
    if (rules.player_rule != nullptr) rules.player_rule(shot, player);
    for (int i = 0; i < rules.lethal_count; ++i) {
        const LethalRule& rule = k_lethal_rules[rules.lethal_first + i];
        if (!rule.when(shot) || !is_player_killable(player)) continue;
        if (!rects_touch(place_shot_rect(rule.rect, shot), player_hit_rect(player))) continue;
        const int death_state =
            rule.death_state != by_side ? rule.death_state : death_state_by_side(player, coordinate(rule.side_ref, shot));
        kill_player(player, death_state);
        if (rule.after_kill != nullptr) rule.after_kill(shot);
    }
    if (rules.touch != nullptr && rects_touch(place_shot_rect(rules.touch->rect, shot), player_hit_rect(player)))
        rules.touch->on_touch(shot);
}

}  // namespace

std::span<const LethalRule> lethal_shot_rules() { return k_lethal_rules; }
std::span<const TouchRule> touch_shot_rules() { return k_touch_rules; }
std::span<const ShotPlayerRule> shot_player_rules() { return k_player_rules; }

PixelRect place_shot_rect(const ShotRect& rect, const c_pats& shot) {
    return {trunc_to_int(coordinate(rect.left, shot)), trunc_to_int(coordinate(rect.top, shot)), size(rect.w, shot),
            size(rect.h, shot)};
}

void hit_players_with_enemy_shot(c_pats& shot) {
    if (player_list == nullptr) return;
    if (covered(shot.kind)) {
        const TypeRules& rules = k_type_rules[static_cast<size_t>(shot.kind)];
        if (rules.any())
            player_list->walk_borrowed([&](const std::shared_ptr<c_player>& player) { apply_rules(rules, shot, *player); });
    }
    leave_current_on_last(*player_list, current_player);
}

}  // namespace zv
