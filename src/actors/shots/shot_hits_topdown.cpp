// Enemy shots against the players seen from above, as tables by shot type: lethal rules {type,
// condition, rectangle, change after a kill}, and per-player rules without a rectangle (two bullets
// that aim once, the glow that rides with a charging gun). For each player in list order a type's
// per-player rule runs first (whether the player is alive or not), then its lethal rules in order.
#include <array>
#include <iterator>

#include "actors/current_objects.h"
#include "actors/kill_player.h"
#include "actors/shots/shot_hits_players.h"
#include "actors/shots/shot_passes.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "shell/geometry.h"

namespace zv {

namespace {

using namespace shot_rect;
using S = const c_pats&;

// Which body a rule tests: the whole one, or the one two rows shorter at each end that the
// ground-hugging bullets use.
enum class Body { whole, short_body };

struct TopdownLethalRule {
    int type;
    bool (*when)(const c_pats& shot);
    ShotRect rect;
    Body body;
    void (*after_kill)(c_pats& shot);  // null: the shot flies on and may kill the other player too
};

bool always(const c_pats&) { return true; }

// A bullet that kills shows its splash and goes.
void splash(c_pats& shot) {
    shot.state = 3;
    shot.hit = 1;
}
void stop(c_pats& shot) { shot.state = 3; }
void beam_spent(c_pats& shot) { shot.state = 1; }

constexpr auto k_lethal_rules = std::to_array<TopdownLethalRule>({
    {48, [](S s) { return s.state < 3; }, box(-3, -3, 5, 5), Body::whole, splash},
    // The growing beam kills at its tip (fb, fa).
    {49, [](S s) { return s.state == 0; }, {on(&c_pats::fb, -3), on(&c_pats::fa, -3), sz(5), sz(5)}, Body::whole,
     beam_spent},
    {51, [](S s) { return s.state < 3; }, box(-3, -3, 5, 5), Body::whole, splash},
    // The circling point (fb, fa): large while ib is 1; its small form kills only on "hard".
    {53, [](S s) { return s.ib == 1; }, {on(&c_pats::fb, -9), on(&c_pats::fa, -7), sz(22), sz(19)}, Body::whole,
     nullptr},
    {53, [](S s) { return s.ib == 2 && difficulty == u"hard"; }, {on(&c_pats::fb, -3), on(&c_pats::fa, -2), sz(8), sz(8)},
     Body::whole, nullptr},
    // A square growing about its point: variant pixels back, dir wide.
    {54, always,
     {minus_field(&c_pats::x, &c_pats::variant), minus_field(&c_pats::y, &c_pats::variant), sz(&c_pats::dir),
      sz(&c_pats::dir)},
     Body::whole, nullptr},
    {56, always, box(-5, -4, 9, 9), Body::whole, nullptr},
    {57, [](S s) { return s.frame < 4; },
     {minus_field(&c_pats::x, &c_pats::sprite), minus_field(&c_pats::y, &c_pats::sprite), sz(&c_pats::dir),
      sz(&c_pats::dir)},
     Body::whole, nullptr},
    // The dart points down in state 1 and up in state 2; the first kill stops it.
    {58, [](S s) { return s.state == 1; }, box(-3, 0, 7, 12), Body::whole, stop},
    {58, [](S s) { return s.state == 2; }, box(-3, -11, 7, 12), Body::whole, stop},
    {59, [](S s) { return s.state < 3; }, box(-3, -3, 5, 5), Body::whole, splash},
    // The falling curtain: 2 x sprite wide, 200 tall, while it is down.
    {60, [](S s) { return s.dir == 1; },
     {minus_field(&c_pats::x, &c_pats::sprite), sy(-20), sz(&c_pats::sprite, 2), sz(200)}, Body::whole, nullptr},
    {61, [](S s) { return s.state < 3; }, box(-3, -3, 6, 6), Body::whole, stop},
    {62, [](S s) { return s.state < 4; }, box(-3, -3, 5, 5), Body::short_body, stop},
    {414, always, box(-6, -6, 12, 12), Body::whole, nullptr},
});

PixelRect body_rect(const c_player2& q, Body body) {
    if (body == Body::whole) return topdown_player_hit_rect(q);
    return {trunc_to_int(q.x + 13.0f), trunc_to_int(q.y + 13.0f), 11, 17};
}

// ---- The rules without a rectangle ---------------------------------------------------------------------

// Types 51 and 61 in state 1 aim once at the first player they may choose: with two players in play
// the one their ib names, else anyone; alive or not.
void aim_once(c_pats& shot, c_player2& q) {
    if (shot.state != 1) return;
    const bool eligible = (players_in_play == 2 && q.player_index == shot.ib) || players_in_play < 2;
    if (!eligible) return;
    shot.fb = point_angle(shot.x, shot.y, q.x + 19.0f, q.y + 20.0f);
    shot.state = 2;
}

// Type 428, the glow of a charging gun, moves with its player.
void follow_gun(c_pats& shot, c_player2& q) {
    if (q.player_index != shot.ib) return;
    shot.fa = q.frame_dx;
    shot.fd = q.frame_dy;
}

struct TopdownPlayerRule {
    int type;
    void (*apply)(c_pats& shot, c_player2& q);
};
constexpr std::array<TopdownPlayerRule, 3> k_player_rules = {{
    {51, aim_once},
    {61, aim_once},
    {428, follow_gun},
}};

// ---- Lookup by type -------------------------------------------------------------------------------------

constexpr int k_highest_type = 428;

struct TypeRules {
    int lethal_first = 0;
    int lethal_count = 0;
    void (*player_rule)(c_pats&, c_player2&) = nullptr;
    bool any() const { return lethal_count > 0 || player_rule != nullptr; }
};

bool covered(int type) { return type >= 0 && type <= k_highest_type; }

const std::array<TypeRules, k_highest_type + 1> k_type_rules = [] {
    std::array<TypeRules, k_highest_type + 1> index{};
    const int lethal = static_cast<int>(std::size(k_lethal_rules));
    for (int i = 0; i < lethal; ++i) {
        TypeRules& rules = index[static_cast<size_t>(k_lethal_rules[static_cast<size_t>(i)].type)];
        if (rules.lethal_count == 0) rules.lethal_first = i;
        rules.lethal_count = i - rules.lethal_first + 1;
    }
    for (const TopdownPlayerRule& rule : k_player_rules) index[static_cast<size_t>(rule.type)].player_rule = rule.apply;
    return index;
}();

void apply_rules(const TypeRules& rules, c_pats& shot, c_player2& q) {
    if (rules.player_rule != nullptr) rules.player_rule(shot, q);
    for (int i = 0; i < rules.lethal_count; ++i) {
        const TopdownLethalRule& rule = k_lethal_rules[static_cast<size_t>(rules.lethal_first + i)];
        if (!rule.when(shot) || !is_topdown_player_killable(q)) continue;
        if (!rects_touch(place_shot_rect(rule.rect, shot), body_rect(q, rule.body))) continue;
        kill_topdown_player(q);
        if (rule.after_kill != nullptr) rule.after_kill(shot);
    }
}

}  // namespace

void hit_topdown_players_with_enemy_shot(c_pats& shot) {
    if (area6_player_list == nullptr) return;
    if (covered(shot.kind)) {
        const TypeRules& rules = k_type_rules[static_cast<size_t>(shot.kind)];
        if (rules.any())
            area6_player_list->walk_borrowed([&](const std::shared_ptr<c_player2>& q) { apply_rules(rules, shot, *q); });
    }
    leave_current_on_last(*area6_player_list, current_area6_player);
}

}  // namespace zv
