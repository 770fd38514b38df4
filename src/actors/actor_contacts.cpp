// Actors against the players seen from above (area 6). The pass walks `area6_player_list`, which
// holds players only in area 6, so elsewhere it finds nobody and does nothing.
//
// Each kind's rules, for one player at a time, in this order:
//   1. its own step (a function) where it measures the players or, for the area-6 boss, aims,
//      kills through its beams and its frame and shoves;
//   2. its rows in table order, each {kind, condition, rectangle, what a touch does}: a lethal row
//      kills a killable player on its rectangle and then applies its effect to the actor; a touch
//      row applies its effect for any player on its rectangle, alive, dying or protected.
// A kill leaves the player dying, so no later rule of the same update kills him again.
#include "actors/actor_passes.h"

#include <array>
#include <iterator>
#include <memory>

#include "actors/actor_behaviours.h"
#include "actors/current_objects.h"
#include "actors/hit_rectangles.h"
#include "actors/kill_player.h"
#include "actors/kind_rows.h"
#include "actors/player_contact.h"
#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "players/player.h"
#include "shell/geometry.h"

namespace zv {

namespace {

using namespace contact_rect;
using A = const c_med&;

// ---- The rows ---------------------------------------------------------------------------------------

enum class Touch { kills, sets_off };

struct TopdownContactRow {
    int kind;
    bool (*when)(const c_med& actor);
    ContactRect rect;
    Touch touch;
    void (*effect)(c_med& actor);  // after a kill, or on a touch; null: nothing
};

bool always(const c_med&) { return true; }

template <int state>
void to_state(c_med& actor) {
    actor.state = state;
}

constexpr TopdownContactRow k_rows[] = {
    // The grid blocker gun.
    {58, always, box(8, 8, 18, 18), Touch::kills, nullptr},
    // The pod about its point (f2, f3) bursts on the player it kills.
    {59, always, {on(&c_med::f2, -4), on(&c_med::f3, -4), sz(9), sz(9)}, Touch::kills, to_state<3>},
    // The horm.
    {61, always, box(-14, -10, 28, 20), Touch::kills, nullptr},
    // The growing blast: a square of i18 about i14 back from its point, lethal until its fifth frame.
    {65, [](A a) { return a.frame < 4; },
     {minus_field(&c_med::x, &c_med::i14), minus_field(&c_med::y, &c_med::i14), sz(&c_med::i18), sz(&c_med::i18)},
     Touch::kills, nullptr},
    // The supply crate, while whole, is smashed on the player it kills.
    {66, [](A a) { return a.i6 == 0; }, box(-12, -19, 19, 16), Touch::kills, to_state<3>},
    // The mine goes off under any player who steps on it, protected or not; it kills nobody itself.
    {67, [](A a) { return a.i6 == 0; }, box(-8, -8, 16, 16), Touch::sets_off, to_state<6>},
    // The circle shooter, until it is destroyed.
    {68, [](A a) { return a.state < 3; }, box(-17, -6, 35, 16), Touch::kills, nullptr},
    // The burst gun.
    {70, [](A a) { return a.i6 == 0; }, box(-10, -9, 23, 21), Touch::kills, nullptr},
};

void run_row(const TopdownContactRow& row, c_med& actor, c_player2& player) {
    if (!row.when(actor)) return;
    if (row.touch == Touch::kills && !is_topdown_player_killable(player)) return;
    if (!rects_touch(place_contact_rect(row.rect, actor), topdown_player_hit_rect(player))) return;
    if (row.touch == Touch::kills) kill_topdown_player(player);
    if (row.effect != nullptr) row.effect(actor);
}

// ---- The measuring kinds ----------------------------------------------------------------------------

// Where the measuring kinds read a player: his middle, and the point a little higher they aim at.
float middle_x(const c_player2& player) { return player.x + 19.0f; }
float middle_y(const c_player2& player) { return player.y + 21.0f; }
float aim_y(const c_player2& player) { return player.y + 20.0f; }

// Kind 57, the biogun: in a two-player game, on the update its cycle reads 35, it measures both
// players and picks the nearer (player 1 on a tie); it keeps the offset of its target from its
// muzzle (x + 40, y + 46).
void biogun_measures(c_med& gun, c_player2& player) {
    constexpr int k_choosing_update = 35;
    const float muzzle_x = gun.x + 40.0f;
    const float muzzle_y = gun.y + 46.0f;
    if (players_in_play == 2 && gun.i12 == k_choosing_update) {
        const float distance = point_distance(middle_x(player), middle_y(player), muzzle_x, muzzle_y);
        if (player.player_index == 0) gun.f2 = distance;
        if (player.player_index == 1) gun.f3 = distance;
        gun.i7 = gun.f3 < gun.f2 ? 1 : 0;
    }
    if (is_tracked_player(player, gun.i7)) {
        gun.f5 = muzzle_x - middle_x(player);
        gun.f4 = muzzle_y - middle_y(player);
    }
}

// Kind 67, the mine: in a two-player game it measures both players (its behaviour picks its target
// from these); it keeps the heading from its target to itself.
void mine_measures(c_med& mine, c_player2& player) {
    if (players_in_play == 2) {
        const float distance = point_distance(middle_x(player), middle_y(player), mine.x, mine.y);
        if (player.player_index == 0) mine.f9 = distance;
        if (player.player_index == 1) mine.f10 = distance;
    }
    if (is_tracked_player(player, mine.i7)) mine.f3 = point_angle(middle_x(player), aim_y(player), mine.x, mine.y);
}

// ---- The area-6 boss --------------------------------------------------------------------------------

constexpr int k_boss_aiming_state = 17;
constexpr int k_boss_widening_state = 20;
constexpr int k_boss_beam_state = 21;
constexpr int k_boss_wreck_state = 22;  // from here on its frame is harmless

constexpr int k_beam_drop = 30;   // the beams start this far below each claw's point
constexpr int k_beam_length = 200;
constexpr int k_full_beam_width = 14;

struct BossPoints {
    float right_x, right_y;  // the right claw's point
    float left_x, left_y;    // the left claw's point
};

BossPoints claw_points() { return {boss_part_b_x, boss_part_b_y, boss_part_a_x, boss_part_a_y}; }

PixelRect at_point(float x, float y, int w, int h) { return {trunc_to_int(x), trunc_to_int(y), w, h}; }

void kill_if_touching(c_player2& player, const PixelRect& hazard) {
    if (is_topdown_player_killable(player) && rects_touch(hazard, topdown_player_hit_rect(player)))
        kill_topdown_player(player);
}

// The boss's body, the first six of which also shove the players; each a rectangle at an offset
// from (x, y).
struct Offset {
    int dx, dy, w, h;
};
constexpr Offset k_body[] = {
    {-21, 18, 230, 53}, {-21, 71, 26, 33}, {183, 71, 26, 33}, {18, 71, 152, 36},
    {58, 107, 74, 7},   {65, 114, 58, 10}, {79, 130, 30, 17},
};
constexpr int k_shoving_body_parts = 6;
constexpr float k_shove = 3.0f;

PixelRect body_part(const c_med& boss, const Offset& part) {
    return at_point(boss.x + static_cast<float>(part.dx), boss.y + static_cast<float>(part.dy), part.w, part.h);
}

// A claw about its point: the pincer's four parts, the last moved out by i17 (mirrored on the left).
struct ClawPart {
    int dx, dy, w, h;
    int open_sign;  // how i17 moves the part along x: +1, -1 or 0
};
constexpr ClawPart k_right_claw[] = {{-9, -11, 23, 38, 0}, {14, 10, 13, 17, 0}, {-14, 17, 12, 21, 0}, {0, 20, 17, 22, 1}};
constexpr ClawPart k_left_claw[] = {{-13, -11, 23, 38, 0}, {-26, 10, 13, 17, 0}, {3, 17, 12, 21, 0}, {-16, 20, 17, 22, -1}};

PixelRect claw_part(float point_x, float point_y, const ClawPart& part, int opening) {
    float left = point_x + static_cast<float>(part.dx);
    if (part.open_sign > 0) left += static_cast<float>(opening);
    if (part.open_sign < 0) left -= static_cast<float>(opening);
    return at_point(left, point_y + static_cast<float>(part.dy), part.w, part.h);
}

// Aiming: the headings from the aimed player to each claw.
void boss_aims(c_med& boss, const c_player2& player, const BossPoints& claws) {
    if (boss.state != k_boss_aiming_state || !(boss.i1 > 80 && boss.i1 < 130)) return;
    if (!is_tracked_player(player, sub_wrapped(boss.i3, 1))) return;
    boss.f17 = point_angle(middle_x(player), aim_y(player), claws.right_x, claws.right_y);
    boss.f18 = point_angle(middle_x(player), aim_y(player), claws.left_x, claws.left_y);
}

// The beams under both claws: i16 either side of each claw's line while they widen, then full.
void boss_beams_kill(const c_med& boss, c_player2& player, const BossPoints& claws) {
    const float drop = static_cast<float>(k_beam_drop);
    if (boss.state == k_boss_widening_state && boss.i1 > 80) {
        const float half = static_cast<float>(boss.i16);
        const int width = mul_wrapped(2, boss.i16);
        kill_if_touching(player, at_point(claws.right_x + 4.0f - half, claws.right_y + drop, width, k_beam_length));
        kill_if_touching(player, at_point(claws.left_x - 3.0f - half, claws.left_y + drop, width, k_beam_length));
    }
    if (boss.state == k_boss_beam_state) {
        kill_if_touching(player, at_point(claws.right_x - 3.0f, claws.right_y + drop, k_full_beam_width, k_beam_length));
        kill_if_touching(player, at_point(claws.left_x - 10.0f, claws.left_y + drop, k_full_beam_width, k_beam_length));
    }
}

// While the beams are full the boss notes which players stand out beyond either side of its body:
// one flag in a one-player game; left and right flags for each player in a two-player game
// (player 1: i22, i23; player 2: i24, i8).
void boss_notes_sides(c_med& boss, const c_player2& player) {
    if (boss.state != k_boss_beam_state) return;
    const float middle = player.x + 23.0f;
    const bool left_of_body = middle < boss.x + 32.0f;
    const bool right_of_body = middle > boss.x + 165.0f;
    if (players_in_play != 2) {
        if (left_of_body || right_of_body) boss.i22 = 1;
        return;
    }
    struct Sides {
        int c_med::*left;
        int c_med::*right;
    };
    constexpr Sides k_sides[] = {{&c_med::i22, &c_med::i23}, {&c_med::i24, &c_med::i8}};
    if (player.player_index < 0 || player.player_index >= static_cast<int>(std::size(k_sides))) return;
    const Sides& sides = k_sides[player.player_index];
    if (left_of_body) boss.*sides.left = 1;
    if (right_of_body) boss.*sides.right = 1;
}

// Until it is wrecked every piece of the boss kills: both arms' links, the body, both claws and,
// while the claws grip, the grip.
void boss_frame_kills(const c_med& boss, c_player2& player, const BossPoints& claws) {
    if (boss.state >= k_boss_wreck_state) return;
    for (const PixelRect& link : area6_boss_arm_link_rects(boss)) kill_if_touching(player, link);
    for (const Offset& part : k_body) kill_if_touching(player, body_part(boss, part));
    for (const ClawPart& part : k_right_claw) kill_if_touching(player, claw_part(claws.right_x, claws.right_y, part, boss.i17));
    for (const ClawPart& part : k_left_claw) kill_if_touching(player, claw_part(claws.left_x, claws.left_y, part, boss.i17));
    if (boss.i14 == 1) {
        kill_if_touching(player, at_point(claws.right_x - static_cast<float>(boss.i26),
                                          claws.right_y - static_cast<float>(boss.i27), boss.i28, boss.i29));
        kill_if_touching(player, at_point(claws.left_x + static_cast<float>(boss.i26) - 35.0f,
                                          claws.left_y - static_cast<float>(boss.i27), boss.i28, boss.i29));
    }
}

// In every state the upper body pushes a player 3 px down for each of its parts he stands on, alive
// or not, protected or not; each part is tested against the player where the parts before it left
// him.
void boss_shoves(const c_med& boss, c_player2& player) {
    for (int i = 0; i < k_shoving_body_parts; ++i) {
        if (!rects_touch(body_part(boss, k_body[i]), topdown_player_hit_rect(player))) continue;
        player.y += k_shove;
        player.base_y += k_shove;
    }
}

void area6_boss_meets_player(c_med& boss, c_player2& player) {
    const BossPoints claws = claw_points();
    boss_aims(boss, player, claws);
    boss_beams_kill(boss, player, claws);
    boss_notes_sides(boss, player);
    boss_frame_kills(boss, player, claws);
    boss_shoves(boss, player);
}

// The side flags are noted afresh on every update of full beams.
void area6_boss_clears_sides(c_med& boss) {
    if (boss.state != k_boss_beam_state) return;
    boss.i22 = 0;
    boss.i23 = 0;
    boss.i24 = 0;
    boss.i8 = 0;
}

// ---- Lookup by kind ---------------------------------------------------------------------------------

struct TopdownContactSteps {
    int kind;
    void (*before)(c_med& actor);                        // once, before the players; null: none
    void (*each_player)(c_med& actor, c_player2& player);  // before the kind's rows; null: none
};

constexpr TopdownContactSteps k_steps[] = {
    {57, nullptr, biogun_measures},
    {67, nullptr, mine_measures},
    {71, area6_boss_clears_sides, area6_boss_meets_player},
};

struct KindContact {
    KindRowRun rows;
    const TopdownContactSteps* steps = nullptr;
    bool any() const { return rows.count > 0 || steps != nullptr; }
};

bool covered(int kind) { return kind >= 0 && kind <= k_highest_actor_kind; }

const std::array<KindContact, k_highest_actor_kind + 1> k_kind_contact = [] {
    std::array<KindContact, k_highest_actor_kind + 1> index{};
    const auto runs = runs_by_kind<k_highest_actor_kind + 1>(k_rows, &TopdownContactRow::kind);
    for (size_t kind = 0; kind < index.size(); ++kind) index[kind].rows = runs[kind];
    for (const TopdownContactSteps& steps : k_steps)
        if (covered(steps.kind)) index[static_cast<size_t>(steps.kind)].steps = &steps;
    return index;
}();

void apply_rules(const KindContact& contact, c_med& actor, c_player2& player) {
    if (contact.steps != nullptr && contact.steps->each_player != nullptr) contact.steps->each_player(actor, player);
    for (int i = 0; i < contact.rows.count; ++i) run_row(k_rows[contact.rows.first + i], actor, player);
}

}  // namespace

void collide_actor_with_topdown_players(c_med& actor) {
    if (area6_player_list == nullptr) return;
    if (covered(actor.kind)) {
        const KindContact& contact = k_kind_contact[static_cast<size_t>(actor.kind)];
        if (contact.steps != nullptr && contact.steps->before != nullptr) contact.steps->before(actor);
        // The rules kill, shove and set fields, but never add or take a player.
        if (contact.any())
            area6_player_list->walk_borrowed(
                [&](const std::shared_ptr<c_player2>& player) { apply_rules(contact, actor, *player); });
    }
    leave_current_on_last(*area6_player_list, current_area6_player);
}

}  // namespace zv
