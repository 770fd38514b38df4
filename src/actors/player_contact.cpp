#include "actors/player_contact.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "actors/actor_behaviours.h"
#include "actors/actor_passes.h"
#include "actors/current_objects.h"
#include "actors/difficulty_rows.h"
#include "actors/kill_player.h"
#include "actors/kind_rows.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Writing the rules -----------------------------------------------------------------------------

using namespace contact_rect;

constexpr ContactDeath dies(int state) { return {state, nullptr, {}, false}; }
constexpr ContactDeath side_of(ContactCoord ref) { return {0, nullptr, ref, false}; }
constexpr ContactDeath by_field(int c_med::*field) { return {0, field, {}, false}; }
constexpr ContactDeath side_x = side_of(ax(0));
// As side_of, but a player exactly on the line is knocked to the left.
constexpr ContactDeath side13_of(ContactCoord ref) { return {0, nullptr, ref, true}; }
constexpr ContactDeath picked_by(int (*pick)(const c_med&)) { return {0, nullptr, {}, false, pick}; }

bool always(const c_med&) { return true; }

bool invincible(const c_player& player) { return player.invincible == 1; }

// The actor takes the hit as a player shot's: the toucher is credited with the kill.
void credit(c_med& actor, const c_player& player) { actor.last_hitter = player.player_index; }

float centre_line(const c_player& player) { return player.x + 12.0f; }

int whole_distance(float a, float b) { return trunc_to_int(std::fabs(a - b)); }

using A = const c_med&;
using P = const c_player&;

// ---- Reactions after a kill and on an invincible touch ------------------------------------------------

void drifter_dives_away(c_med& actor) { actor.state = 2; }

void cannon_knocked(c_med& actor, c_player& player) {
    actor.state = 3;
    credit(actor, player);
}
void lobber_knocked(c_med& actor, c_player& player) {
    actor.state = 3;
    credit(actor, player);
}
void jumper_knocked(c_med& actor, c_player& player) {
    actor.state = 4;
    credit(actor, player);
}
void kind_31_knocked(c_med& actor, c_player&) {
    actor.state = 2;
    actor.i1 = 10;
    actor.timer = 10;
}
void flyer_knocked(c_med& actor, c_player&) { actor.state = 3; }
void bat_knocked(c_med& actor, c_player&) { actor.state = 2; }
// The walker is thrown away from the player who ran into it.
void walker_knocked(c_med& actor, c_player& player) {
    actor.state = actor.x > centre_line(player) ? 7 : 8;
    actor.f1 = 3.0f;
}
// The small mutant is thrown away from the invincible player, who gets the kill.
void small_mutant_knocked(c_med& actor, c_player& player) {
    credit(actor, player);
    actor.state = actor.x > centre_line(player) ? 12 : 11;
    actor.f1 = 3.0f;
}
void goes_to_state_1(c_med& actor) { actor.state = 1; }
void goes_to_state_2(c_med& actor) { actor.state = 2; }
void goes_to_state_3(c_med& actor) { actor.state = 3; }
void touched_to_state_1(c_med& actor, c_player&) { actor.state = 1; }
void touched_to_state_2(c_med& actor, c_player&) { actor.state = 2; }
void touched_to_state_3(c_med& actor, c_player&) { actor.state = 3; }
// The falling bomb goes off on the next update.
void bomb_fuse_lit(c_med& actor, c_player&) { actor.timer = 2; }
// A last-boss fragment bursts on a player still blinking after his respawn, and throws a shot.
void fragment_bursts(c_med& actor, c_player&) {
    actor.state = 3;
    spawn_enemy_shot(89, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
}

// ---- First steps: tracking, triggers, turning ------------------------------------------------------

// Kind 5 rises out of the ground once any player comes into the zone in front of it.
bool rising_turret_wakes(c_med& actor, c_player& player) {
    if (actor.state == 0 && actor.i6 == 0 &&
        rects_touch(place_contact_rect(box(-75, -105, 10, 110), actor), player_hit_rect(player)))
        actor.state = 1;
    return true;
}

// Kind 9 turns round on the player it tracks while running (states 1, 2) or shooting (5, 6).
bool running_gunner_turns(c_med& actor, c_player& player) {
    if (actor.i1 == 2 && (actor.state == 1 || actor.state == 2) && is_tracked_player(player, actor.i12))
        actor.state = actor.x > centre_line(player) ? 7 : 8;
    if (actor.i1 == 2 && (actor.state == 5 || actor.state == 6) && is_tracked_player(player, actor.i12))
        actor.state = actor.x > centre_line(player) ? 9 : 10;
    return true;
}

// Kind 10 aims at its player, and notes each player who is not below it within 50 degrees.
bool fruit_turret_watches(c_med& actor, c_player& player) {
    const float dx = actor.x - centre_line(player);
    const float dy = actor.y - (player.y + 12.0f);
    if (is_tracked_player(player, actor.i12)) {
        actor.f5 = dx;
        actor.f4 = dy;
    }
    const float angle = static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(dy)) * 57.29578);
    if (std::fabs(angle) < 130.0f) {
        if (player.player_index == 0) actor.i13 = 1;
        if (player.player_index == 1) actor.i16 = 1;
    }
    return true;
}

// Kind 11 wakes when any player's centre line comes within 110 pixels of it.
bool gun_post_wakes(c_med& actor, c_player& player) {
    if (actor.x - 110.0f < centre_line(player) && actor.i6 == 0) actor.state = 1;
    return true;
}

// Kinds 15 and 22 aim at the chest of the player they track.
bool turret_aims(c_med& actor, c_player& player) {
    if (is_tracked_player(player, actor.i14)) {
        actor.f5 = actor.x - centre_line(player);
        actor.f4 = actor.y - (player.y + 18.0f);
    }
    return true;
}

// Kind 23 leaps when a player passes under it from the left.
bool jumper_leaps(c_med& actor, c_player& player) {
    if (actor.state == 0 && actor.i6 == 2 && player.x < actor.x && actor.x < player.x + 73.0f && actor.i4 == 0) {
        actor.state = 3;
        actor.i3 = 0;
        actor.timer = 0;
    }
    return true;
}

// Kind 27 faces its player: 1 while he is left of it, else 2.
bool fading_shooter_faces(c_med& actor, c_player& player) {
    if (is_tracked_player(player, actor.i7)) actor.i14 = centre_line(player) < actor.x + 5.0f ? 1 : 2;
    return true;
}

// Kind 28 attacks a player standing in front of it (from state 1) or behind it (from state 4);
// each attack is latched (i23, i24) until the miniboss clears it.
bool area3_miniboss_attacks(c_med& actor, c_player& player) {
    const float c = centre_line(player);
    if (actor.state == 1) {
        if (actor.x + 25.0f < c && c < actor.x + 65.0f && actor.i6 == 0 && actor.i23 == 0) {
            actor.i1 = 0;
            actor.state = 2;
            actor.frame = 0;
            actor.i23 = 2;
        }
        if (c > actor.x + 65.0f && actor.i6 == 0 && actor.i23 == 0) {
            actor.i1 = 0;
            actor.state = 6;
            actor.frame = 0;
            actor.i23 = 1;
        }
    }
    if (actor.state == 4) {
        if (actor.x + 27.0f < c && c < actor.x + 67.0f && actor.i6 == 0 && actor.i24 == 0) {
            actor.i1 = 0;
            actor.state = 5;
            actor.frame = 0;
            actor.i24 = 2;
        }
        if (c < actor.x + 27.0f && actor.i6 == 0 && actor.i24 == 0) {
            actor.i1 = 0;
            actor.state = 7;
            actor.frame = 0;
            actor.i24 = 1;
        }
    }
    return true;
}

// Kind 30 picks its side to strike at (state 2) and leans toward its player (state 17).
bool area3_boss_follows(c_med& actor, c_player& player) {
    if (actor.state == 2 && actor.i2 > 140 && actor.timer == 1 && is_tracked_player(player, actor.i20)) {
        actor.state = actor.x + 12.0f < centre_line(player) ? 4 : 3;
        actor.i2 = 0;
    }
    if (actor.state == 17 && is_tracked_player(player, actor.i8)) {
        actor.i2 = centre_line(player) > actor.x + 40.0f ? 1 : 0;
        if (actor.f3 > -2.0f) actor.f9 = (centre_line(player) - (actor.x + 40.0f)) * 0.04f;
    }
    return true;
}

// Kind 33 measures both players, then deals only with the one it tracks.
bool walker_faces(c_med& actor, c_player& player) {
    if (players_in_play == 2) {
        if (player.player_index == 0) actor.i12 = whole_distance(actor.x, centre_line(player));
        if (player.player_index == 1) actor.i13 = whole_distance(actor.x, centre_line(player));
    }
    if (!is_tracked_player(player, actor.i7)) return false;
    actor.i10 = actor.x > centre_line(player) ? 1 : 2;
    return true;
}

// Kind 40 in state 8 measures both players and turns toward the one it tracks; i14 says the
// player stands right under it.
bool area4_boss_turns(c_med& actor, c_player& player) {
    if (actor.state != 8) return true;
    if (players_in_play == 2) {
        if (player.player_index == 0) actor.i16 = whole_distance(actor.x, centre_line(player));
        if (player.player_index == 1) actor.i17 = whole_distance(actor.x, centre_line(player));
    }
    if (!is_tracked_player(player, actor.i13)) return true;
    const int boss_x = trunc_to_int(actor.x);
    const int player_x = trunc_to_int(centre_line(player));
    if (actor.i1 < 100) {
        if (boss_x > player_x && actor.timer == 0) actor.timer = 1;
        if (boss_x < player_x && actor.timer == 1) actor.timer = 0;
    }
    actor.i14 = player_x == boss_x ? 1 : 0;
    return true;
}

// Kind 42 wakes when any player comes into the column in front of it.
bool snake_wakes(c_med& actor, c_player& player) {
    if (rects_touch(place_contact_rect(box(-70, -180, 10, 240), actor), player_hit_rect(player)) && actor.i6 == 0)
        actor.i6 = 2;
    return true;
}

// Kind 48 notes on which side of its player it hangs.
bool pair_dropper_tracks(c_med& actor, c_player& player) {
    if (is_tracked_player(player, actor.i14)) actor.timer = actor.x > centre_line(player) ? -3 : -2;
    return true;
}

// The worb follows its player with its eyes: i2 says he is right of it, i3 below it; a tie keeps
// the old value.
bool worb_watches(c_med& actor, c_player& player) {
    if (!is_tracked_player(player, actor.i6)) return true;
    const float c = centre_line(player);
    if (actor.x < c) actor.i2 = 1;
    if (c < actor.x) actor.i2 = 0;
    const float middle = player.y + 12.0f;
    if (middle > actor.y) actor.i3 = 1;
    if (middle < actor.y) actor.i3 = 0;
    return true;
}

// Kind 88 turns its eye (drawn at f5, f4) toward its player's head.
bool wall_eye_watches(c_med& actor, c_player& player) {
    if (is_tracked_player(player, actor.i6))
        actor.f2 = point_angle(actor.f5, actor.f4, player.x + 10.0f, player.y + 10.0f);
    return true;
}

// The angle from the actor to its player's chest.
float angle_to_chest(const c_med& actor, const c_player& player) {
    return point_angle(actor.x, actor.y, player.x + 12.0f, player.y + 17.0f);
}

// Kinds 90 and 103 aim f1 at the player they track (i6).
bool aims_with_f1(c_med& actor, c_player& player) {
    if (is_tracked_player(player, actor.i6)) actor.f1 = angle_to_chest(actor, player);
    return true;
}

// Kind 123 aims f2 at the player it tracks (i14).
bool spawnling_aims(c_med& actor, c_player& player) {
    if (is_tracked_player(player, actor.i14)) actor.f2 = angle_to_chest(actor, player);
    return true;
}

// The final arena is split at x 8479/8480: the last boss (98) notes on which half its tracked
// player stands; the final form (108) does so for every player, the last of the list winning.
constexpr float k_arena_split_boss = 8479.0f;
constexpr float k_arena_split_final_form = 8480.0f;

bool last_boss_finds_its_side(c_med& actor, c_player& player) {
    if (is_tracked_player(player, actor.i45)) actor.target_player = player.x < k_arena_split_boss ? 1 : 2;
    return true;
}

bool final_form_finds_its_side(c_med& actor, c_player& player) {
    actor.i29 = player.x > k_arena_split_final_form ? 1 : 2;
    return true;
}

// The last boss throws a player away from the half he stands on; before it has seen its player
// (target_player still 0) it kills nobody.
int last_boss_throw(const c_med& boss) {
    if (boss.target_player == 1) return 13;
    if (boss.target_player == 2) return 14;
    return 0;
}

// ---- The breather ----------------------------------------------------------------------------------------------

// Where the breath leaves the breather's mouth, by the way it faces (its state): the offset from
// its position and the breath's drift (1 or 2).
struct BreathSpawn {
    int dx;
    int dy;
    int drift;
};
constexpr BreathSpawn k_breath_spawns[] = {{-5, -17, 1}, {-9, -17, 2}, {-5, 16, 1}, {-9, 16, 2}};

// A player lower than the line 120 pixels above the breather (115 with two in play, and then only
// the one it tracks in i14) makes it breathe once for him while it is ready. A breather facing no
// known way has no mouth to breathe from.
bool breather_breathes(c_med& actor, c_player& player) {
    const bool one_in_play = players_in_play < 2 && actor.y < player.y + 120.0f;
    const bool tracked_of_two =
        players_in_play == 2 && actor.y < player.y + 115.0f && player.player_index == actor.i14;
    if (!(one_in_play || tracked_of_two) || actor.i7 != 1 || actor.i6 != 0 || actor.i1 != 0) return true;
    if (actor.state < 0 || actor.state >= static_cast<int>(std::size(k_breath_spawns))) return true;
    const BreathSpawn& at = k_breath_spawns[static_cast<size_t>(actor.state)];
    spawn_actor(trunc_to_int(actor.x + static_cast<float>(at.dx)), trunc_to_int(actor.y + static_cast<float>(at.dy)), 90,
                0, 0, 0, at.drift, 0, 0, 0, actor.i14, 0.0f, 0.0f, 0.0f);
    return true;
}

// ---- The area-5 boss's timed shots --------------------------------------------------------------------------

constexpr int k_boss5_fully_open = 7;

bool area5_boss_open(const c_med& boss) { return area5_boss_opening_frame == k_boss5_fully_open && boss.i4 < 3; }

// The clock whose wrap to 2 (bursts) or 12 (drops) fires the boss, by difficulty and player count.
const DifficultyRow<int*> k_boss5_burst_clock = {&anim_clock_28, &anim_clock_21, &anim_clock_23,
                                                 &anim_clock_17, &anim_clock_17, &anim_clock_13};
const DifficultyRow<int*> k_boss5_drop_clock = {&anim_clock_100, &anim_clock_100, &anim_clock_90,
                                                &anim_clock_90,  &anim_clock_80,  &anim_clock_80};

bool clock_reads(const DifficultyRow<int*>& row, int value) {
    int* const* clock = by_difficulty(row);
    return clock != nullptr && **clock == value;
}

bool player_dying_or_dead(const c_player& player) { return player.state >= 13 && player.state <= 16; }

// The boss fires from here once for each player who qualifies, so with one player in play and two
// in the list it may fire twice in one update.
bool area5_boss_fires(c_med& boss, c_player& player) {
    if (is_tracked_player(player, boss.i26) && !player_dying_or_dead(player)) {
        if (clock_reads(k_boss5_burst_clock, 2) && area5_boss_opening_frame == k_boss5_fully_open && boss.i4 < 3) {
            const float spread = math_rnd(10.0f);
            spawn_enemy_shot(45, trunc_to_int(boss.x + 215.0f + spread), trunc_to_int(boss.y + 114.0f), 0, 0.0f, 0, 0,
                             0.0f, 0, 0, boss.i26);
        }
    }
    if (is_tracked_player(player, boss.i17)) {
        // The drop learns on which side of the boss's mouth the player stands: 0 left, 1 on it or right.
        const auto drop_due = [&] {
            return clock_reads(k_boss5_drop_clock, 12) && boss.i12 > 10 && area5_boss_opening_frame == k_boss5_fully_open;
        };
        if (drop_due() && boss.x + 225.0f > player.x && boss.i4 < 3) {
            const float speed = math_rnd_range(0.2f, 1.5f);
            spawn_enemy_shot(44, trunc_to_int(boss.x + 219.0f), trunc_to_int(boss.y + 108.0f), 0, 0.0f, 0, 0, speed, 0,
                             0, 0);
        }
        if (drop_due() && boss.x + 225.0f <= player.x && boss.i4 < 3) {
            const float speed = math_rnd_range(0.2f, 1.5f);
            spawn_enemy_shot(44, trunc_to_int(boss.x + 219.0f), trunc_to_int(boss.y + 108.0f), 0, 0.0f, 0, 0, speed, 0,
                             0, 1);
        }
    }
    return true;
}

// ---- Last steps: walls and pushes ----------------------------------------------------------------------------

void crawler_pod_wall(c_med& actor, c_player& player) {
    if (actor.state < 3 && player.x > actor.x - 43.0f) player.blocked_right = 1;
}

void rising_shooter_wall(c_med& actor, c_player& player) {
    if (player.x > actor.x + 4.0f) player.blocked_right = 1;
}

void pulsing_blob_wall(c_med& actor, c_player& player) {
    if (player.x > actor.x - 22.0f && actor.y < camera_y + 220.0f) player.blocked_right = 1;
}

// The area-5 parasite holds the players right of it while it lives; one who dies beside it comes
// back where he lies.
void area5_miniboss_holds(c_med& actor, c_player& player) {
    if (actor.state >= 10) return;
    if (player.x < actor.x + 100.0f) player.x = actor.x + 100.0f;
    if (player.state_timer < 100 && (player.state == 15 || player.state == 16)) {
        player.respawn_x = player.x;
        player.respawn_y = player.y;
    }
}

void drop_machine_wall(c_med& actor, c_player& player) {
    if (camera_x >= 8000.0f) return;
    if ((actor.state == 1 || actor.state == 2) && player.x > actor.x + 15.0f) player.x = actor.x + 15.0f;
    if (actor.state == 3 && player.x > actor.x + 46.0f) player.x = actor.x + 46.0f;
}

// The eye wall holds the players back until it is broken (state 3), but not once the camera has
// reached the final arena.
bool eye_wall_first(c_med& actor, c_player& player) {
    if (actor.state < 3 && player.x > actor.x - 3.0f && camera_x < 8000.0f) player.blocked_right = 1;
    return true;
}

// The side pods of the final arena wall the arena off, against the living and the dead alike. The
// player's probes are fixed strips at his sides, whatever his pose.
void side_pod_walls(c_med& actor, c_player& player) {
    const PixelRect wall{trunc_to_int(actor.x + 13.0f), trunc_to_int(actor.y - 214.0f), 12, 240};
    const int probe_top = trunc_to_int(player.y + 9.0f);
    if (actor.i6 == 1 && rects_touch(wall, {trunc_to_int(player.x), probe_top, 3, 18})) player.blocked_left = 1;
    if (actor.i6 == 2 && rects_touch(wall, {trunc_to_int(player.x + 16.0f), probe_top, 3, 18})) player.blocked_right = 1;
}

// The tremor shakes a player in the air sideways by f3.
void tremor_pushes(c_med& actor, c_player& player) {
    if (player.state == 7 || player.state == 8) player.x += actor.f3;
}

// The hidden block of area 1 edges a player out of it: a pixel each update, two on the beat of
// anim_clock_5 while he lives.
void hidden_block_pushes(c_med& actor, c_player& player) {
    if (actor.state != 0) return;
    const PixelRect block{trunc_to_int(actor.x), trunc_to_int(actor.y - 10.0f), 8, 30};
    const PixelRect probe{trunc_to_int(player.x), trunc_to_int(player.y + 9.0f), 3, 17};
    if (!rects_touch(block, probe)) return;
    player.x += 1.0f;
    if (anim_clock_5 == 0 && player.state < 13) player.x += 1.0f;
}

// ---- The tables ------------------------------------------------------------------------------------------------

constexpr ContactRect k_small_mutant_body = {minus_field(&c_med::x, &c_med::i12), minus_field(&c_med::y, &c_med::i13),
                                             sz(&c_med::i16), sz(&c_med::i17)};

bool touches_anyone(A, P) { return true; }
bool last_boss_eye_open(A a) { return a.state <= 2 && a.frame != 2 && a.frame != 3; }

constexpr ContactRect k_jumper_body = {ax(-11), minus_field(&c_med::y, &c_med::i18), sz(24), sz(&c_med::i22)};

// A row of the wormey: segment n of four, each a step of (i14 left, i18 down) from the last.
constexpr ContactRow wormey_segment(int n) {
    return {50, [](A a) { return a.state == 0; },
            {{&c_med::x, 39, &c_med::i14, -n}, {&c_med::y, 0, &c_med::i18, n}, sz(11), sz(11)},
            dies(13), nullptr, nullptr, nullptr};
}

const ContactRow k_contact_rows[] = {
    {5, [](A a) { return a.state > 0; }, {ax(-5), on(&c_med::f2, -55), sz(10), sz(110)}, dies(13), nullptr, nullptr,
     nullptr},
    {6, [](A a) { return a.state < 7; }, box(-7, -16, 15, 33), side_x, nullptr, nullptr, nullptr},
    {8, [](A a) { return a.timer == 0; }, box(0, -20, 31, 46), dies(13), nullptr, nullptr, nullptr},
    {9, [](A a) { return a.state >= 1 && a.state <= 6; }, box(-7, -16, 15, 33), side_x, nullptr, nullptr, nullptr},
    {11, [](A a) { return a.i2 == 0; }, box(-12, -8, 26, 16), dies(13), nullptr, nullptr, nullptr},
    {13, [](A a) { return a.state <= 1; }, box(-25, -15, 37, 29), dies(13), nullptr, nullptr, nullptr},
    {13, [](A a) { return a.state <= 1; }, box(-11, 14, 41, 10), dies(13), nullptr, nullptr, nullptr},
    {15, [](A a) { return a.state <= 1; }, box(-13, -13, 27, 27), side_x, nullptr, nullptr, nullptr},
    {16, always, box(-6, -9, 15, 20), dies(13), nullptr, nullptr, nullptr},
    {17, always, box(-7, -3, 12, 9), dies(13), drifter_dives_away, nullptr, nullptr},
    {18, always, box(-9, -7, 19, 15), side_x, nullptr, nullptr, nullptr},
    {22, [](A a) { return a.state == 2; }, box(-9, -9, 18, 18), side_x, nullptr,
     [](A a, P p) { return a.state == 2 && invincible(p); }, cannon_knocked},
    {23, always, k_jumper_body, dies(13), nullptr, nullptr, nullptr},
    {23, [](A a) { return a.i5 > 0; }, {minus_field(&c_med::x, &c_med::i14), ay(2), sz(&c_med::i7), sz(8)}, dies(13),
     nullptr, nullptr, nullptr},
    {23, nullptr, k_jumper_body, {}, nullptr, [](A, P p) { return invincible(p); }, jumper_knocked},
    {25, [](A a) { return a.state <= 2; }, box(-5, -9, 10, 18), dies(13), nullptr,
     [](A a, P p) { return a.state <= 2 && invincible(p); }, lobber_knocked},
    {26, always, box(-3, -3, 5, 5), side_x, nullptr, nullptr, nullptr},
    // The area-3 miniboss's five pieces; its behaviour keeps the way it knocks a player in i31.
    {28, [](A a) { return a.state < 8; },
     {plus_field(&c_med::x, &c_med::i28), plus_field(&c_med::y, &c_med::i29), sz(&c_med::i25), sz(&c_med::i30)},
     by_field(&c_med::i31), nullptr, nullptr, nullptr},
    {28, [](A a) { return a.state < 8; }, {plus_field(&c_med::x, &c_med::i12), ay(14), sz(28), sz(27)},
     by_field(&c_med::i31), nullptr, nullptr, nullptr},
    {28, [](A a) { return a.state < 8; }, {plus_field(&c_med::x, &c_med::i16), ay(26), sz(13), sz(30)},
     by_field(&c_med::i31), nullptr, nullptr, nullptr},
    {28, [](A a) { return a.state < 8; }, {plus_field(&c_med::x, &c_med::i17), ay(39), sz(15), sz(27)},
     by_field(&c_med::i31), nullptr, nullptr, nullptr},
    {28, [](A a) { return a.state < 8; },
     {plus_field(&c_med::x, &c_med::i13), plus_field(&c_med::y, &c_med::i26), sz(22), sz(&c_med::i27)},
     by_field(&c_med::i31), nullptr, nullptr, nullptr},
    {29, always, box(-3, -3, 5, 5), dies(13), nullptr, nullptr, nullptr},
    // The area-3 boss: head and jaw until its armour breaks, body until it sinks, the bared core
    // while broken, the low sweep at the end.
    {30, [](A a) { return a.state < 14; }, box(45, 77, 68, 10), dies(13), nullptr, nullptr, nullptr},
    {30, [](A a) { return a.state < 14; }, box(56, 53, 72, 24), dies(13), nullptr, nullptr, nullptr},
    {30, [](A a) { return a.state < 14; }, box(68, 38, 56, 15), dies(13), nullptr, nullptr, nullptr},
    {30, [](A a) { return a.state < 18; }, box(4, 87, 62, 25), dies(13), nullptr, nullptr, nullptr},
    {30, [](A a) { return a.state < 18; }, box(46, 112, 16, 13), dies(13), nullptr, nullptr, nullptr},
    {30, [](A a) { return a.state < 18; }, box(41, 125, 17, 9), dies(13), nullptr, nullptr, nullptr},
    {30, [](A a) { return a.state < 18; }, box(35, 134, 15, 7), dies(13), nullptr, nullptr, nullptr},
    {30, [](A a) { return a.state < 18; }, box(32, 141, 11, 7), dies(13), nullptr, nullptr, nullptr},
    {30, [](A a) { return a.state >= 13 && a.state <= 17; }, box(52, 59, 17, 18), dies(13), nullptr, nullptr, nullptr},
    {30, [](A a) { return a.state >= 13 && a.state <= 17; }, box(45, 77, 24, 10), dies(13), nullptr, nullptr, nullptr},
    {30, [](A a) { return a.state == 18 || a.state == 19; }, box(5, 81, 40, 10), dies(13), nullptr, nullptr, nullptr},
    {30, [](A a) { return a.state == 18 || a.state == 19; }, box(15, 91, 39, 7), dies(13), nullptr, nullptr, nullptr},
    {30, [](A a) { return a.state == 18 || a.state == 19; }, {ax(18), ay(98), sz(&c_med::i12), sz(19)}, dies(13),
     nullptr, nullptr, nullptr},
    {31, [](A a) { return a.state <= 1; }, box(-8, -10, 16, 21), side_x, nullptr, [](A, P p) { return invincible(p); },
     kind_31_knocked},
    {32, [](A a) { return a.timer == 0; }, box(-7, -10, 14, 14), dies(13), nullptr, nullptr, nullptr},
    {32, [](A a) { return a.timer == 1; }, box(-7, -10, 14, 14), dies(14), nullptr,
     [](A, P p) { return invincible(p); }, flyer_knocked},
    // Only the player who hit the walker last knocks it over, and only while it is not turning.
    {33, [](A a) { return a.state < 7; }, box(-6, -15, 13, 36), side_x, nullptr,
     [](A a, P p) { return a.timer == 0 && p.player_index == a.last_hitter && invincible(p); }, walker_knocked},
    {34, [](A a) { return a.state <= 1; }, box(-9, -14, 18, 25), side_x, nullptr,
     [](A a, P p) { return a.state <= 1 && invincible(p); }, bat_knocked},
    {35, [](A a) { return a.state <= 6; }, box(-6, -6, 13, 9), side_x, nullptr,
     [](A a, P p) { return a.state <= 6 && invincible(p); }, bat_knocked},
    {36, [](A a) { return a.state <= 6; }, box(-7, 2, 14, 13), side_x, nullptr,
     [](A a, P p) { return a.state <= 6 && invincible(p); }, bat_knocked},
    {37, [](A a) { return a.state <= 1; }, box(-11, -10, 21, 21), side_x, nullptr, nullptr, nullptr},
    {40, [](A a) { return a.state < 12; }, box(-11, -30, 20, 37), side_x, nullptr, nullptr, nullptr},
    {41, [](A a) { return a.state == 0; }, box(-12, -4, 23, 13), dies(13), nullptr, nullptr, nullptr},
    {41, [](A a) { return a.state == 1; }, box(-12, -8, 23, 13), dies(13), nullptr, nullptr, nullptr},
    {43, always, box(18, 16, 12, 200), dies(13), nullptr, nullptr, nullptr},
    {45, [](A a) { return a.state <= 1; }, box(-10, -9, 23, 20), side_x, nullptr, nullptr, nullptr},
    {46, [](A a) { return a.state != -1 && a.state != 0 && a.state != 7 && a.state != 8; },
     {ax(11), ay(8), sz(14), sz(&c_med::i14)}, side_of(ax(22)), nullptr, nullptr, nullptr},
    {48, [](A a) { return a.i1 == 0; }, box(-20, -22, 44, 36), side_x, nullptr, nullptr, nullptr},
    {49, [](A a) { return a.state == 0; }, box(-8, -1, 14, 16), dies(13), nullptr, nullptr, nullptr},
    wormey_segment(0),
    wormey_segment(1),
    wormey_segment(2),
    wormey_segment(3),
    // The parasite's head rides on its work floats, not on its position.
    {51, [](A a) { return a.state < 10; }, {on(&c_med::f2, 3), on(&c_med::f3, 10), sz(30), sz(25)}, dies(14), nullptr,
     nullptr, nullptr},
    {52, always, box(6, 6, 13, 16), dies(14), nullptr, nullptr, nullptr},
    {53, area5_boss_open, box(221, 96, 30, 41), dies(13), nullptr, nullptr, nullptr},
    {53, area5_boss_open, box(251, 96, 15, 30), dies(13), nullptr, nullptr, nullptr},
    {54, [](A a) { return a.i6 == 0; },
     {plus_field(&c_med::x, &c_med::i14), plus_field(&c_med::y, &c_med::i18), sz(&c_med::i19), sz(&c_med::i20)},
     dies(13), nullptr, nullptr, nullptr},
    {54, [](A a) { return a.i6 == 1; },
     {plus_field(&c_med::x, &c_med::i14), plus_field(&c_med::y, &c_med::i18), sz(&c_med::i19), sz(&c_med::i20)},
     dies(14), nullptr, nullptr, nullptr},
    // ---- Area 7, the final arena and the stragglers of other areas ----
    {72, [](A a) { return a.state > 0 && a.state < 11; }, k_small_mutant_body, side_x, nullptr,
     [](A a, P p) { return a.i3 == 0 && invincible(p); }, small_mutant_knocked},
    {74, [](A a) { return a.state <= 3; }, box(-37, 6, 66, 31), side_x, nullptr, nullptr, nullptr},
    {74, [](A a) { return a.state <= 3; }, box(-22, -12, 51, 18), side_x, nullptr, nullptr, nullptr},
    {74, [](A a) { return a.state <= 3; }, {{&c_med::x, -12, &c_med::i7, 1}, ay(-36), sz(&c_med::i22), sz(24)}, side_x,
     nullptr, nullptr, nullptr},
    {76, nullptr, box(14, 11, 17, 27), {}, nullptr, [](A, P p) { return invincible(p); }, touched_to_state_3},
    {77, [](A a) { return a.state < 4; },
     {plus_field(&c_med::x, &c_med::i14), plus_field(&c_med::y, &c_med::i18), sz(&c_med::i19), sz(&c_med::i20)},
     dies(13), nullptr, nullptr, nullptr},
    {77, [](A a) { return a.state < 4; }, {plus_field(&c_med::x, &c_med::hit_count), ay(21), sz(&c_med::i34), sz(88)},
     dies(13), nullptr, nullptr, nullptr},
    {78, always,
     {minus_field(&c_med::x, &c_med::i14), plus_field(&c_med::y, &c_med::i18), sz(&c_med::i19), sz(&c_med::i20)},
     dies(13), nullptr, nullptr, nullptr},
    {79, always, box(-10, -30, 22, 62), side_x, nullptr, nullptr, nullptr},
    {79, always, box(-18, -26, 8, 54), side_x, nullptr, nullptr, nullptr},
    {79, always, box(12, -26, 8, 54), side_x, nullptr, nullptr, nullptr},
    {79, always, box(-25, -20, 7, 42), side_x, nullptr, nullptr, nullptr},
    {79, always, box(20, -20, 7, 42), side_x, nullptr, nullptr, nullptr},
    {79, always, box(-30, -13, 5, 28), side_x, nullptr, nullptr, nullptr},
    {79, always, box(27, -13, 5, 28), side_x, nullptr, nullptr, nullptr},
    {80, nullptr, box(3, 12, 22, 20), {}, nullptr, [](A a, P p) { return a.state == 1 && invincible(p); },
     touched_to_state_2},
    {81, always, box(27, 5, 22, 55), side_of(ax(45)), nullptr, nullptr, nullptr},
    {81, always, box(18, 11, 9, 44), side_of(ax(45)), nullptr, nullptr, nullptr},
    {81, always, box(49, 11, 9, 44), side_of(ax(45)), nullptr, nullptr, nullptr},
    {81, always, box(11, 19, 7, 28), side_of(ax(45)), nullptr, nullptr, nullptr},
    {81, always, box(58, 19, 7, 28), side_of(ax(45)), nullptr, nullptr, nullptr},
    {81, nullptr, box(29, 26, 18, 18), {}, nullptr, [](A, P p) { return invincible(p); }, touched_to_state_3},
    // The worb, the breath and the spawnling burst on whatever touches them, dead or protected.
    {83, always, box(-5, -5, 11, 11), side_x, nullptr, touches_anyone, touched_to_state_3},
    {84, always, box(-3, -9, 10, 19), side_x, nullptr, nullptr, nullptr},
    {84, always, box(-8, -5, 5, 11), side_x, nullptr, nullptr, nullptr},
    {84, always, box(7, -5, 5, 11), side_x, nullptr, nullptr, nullptr},
    // The breather's body, by the way it faces.
    {89, [](A a) { return a.i1 == 0 && a.state == 0; }, box(-18, -27, 34, 48), dies(13), nullptr, nullptr, nullptr},
    {89, [](A a) { return a.i1 == 0 && a.state == 1; }, box(-15, -27, 34, 48), dies(14), nullptr, nullptr, nullptr},
    {89, [](A a) { return a.i1 == 0 && a.state == 2; }, box(-18, -21, 34, 48), dies(13), nullptr, nullptr, nullptr},
    {89, [](A a) { return a.i1 == 0 && a.state == 3; }, box(-15, -21, 34, 48), dies(14), nullptr, nullptr, nullptr},
    {90, always, box(-7, -7, 15, 15), side_x, goes_to_state_1, touches_anyone, touched_to_state_1},
    {91, [](A a) { return a.state == 0; }, box(-10, -3, 19, 20), side_x, nullptr, nullptr, nullptr},
    {92, always, box(-7, -7, 15, 15), side_x, nullptr, nullptr, nullptr},
    {94, [](A a) { return a.state == 1; }, box(-12, -6, 24, 12), dies(14), nullptr, nullptr, nullptr},
    {94, [](A a) { return a.state == 2; }, box(-12, -6, 24, 12), dies(13), nullptr, nullptr, nullptr},
    // The last boss: its swinging arm (the top rides on f2, later on f10) and its body.
    {98, [](A a) { return a.state == 15 && a.i4 > 50; }, {ax(135), on(&c_med::f2, -76), sz(56), sz(117)},
     picked_by(last_boss_throw), nullptr, nullptr, nullptr},
    {98, [](A a) { return (a.state == 16 && a.i4 > 134) || a.state == 17; },
     {ax(134), on(&c_med::f10, 0), sz(56), sz(117)}, picked_by(last_boss_throw), nullptr, nullptr, nullptr},
    {98, [](A a) { return a.state <= 16; }, {ax(40), ay(55), sz(245), sz(&c_med::i48)}, picked_by(last_boss_throw),
     nullptr, nullptr, nullptr},
    {100, [](A a) { return a.state < 10 && a.i6 == 2; }, box(16, 22, 16, 21), dies(13), nullptr, nullptr, nullptr},
    {100, [](A a) { return a.state < 10 && a.i6 == 1; }, box(7, 22, 16, 21), dies(14), nullptr, nullptr, nullptr},
    {101, always, box(-6, -5, 12, 17), side13_of(ax(0)), nullptr,
     [](A a, P p) { return p.no_hit == 1 && a.i6 < 6; }, fragment_bursts},
    {102, [](A a) { return a.frame <= 5; },
     {plus_field(&c_med::x, &c_med::i14), plus_field(&c_med::y, &c_med::i18), sz(&c_med::i19), sz(&c_med::i20)},
     side13_of(ax(13)), nullptr, nullptr, nullptr},
    {103, last_boss_eye_open, box(9, 1, 13, 29), side13_of(ax(16)), nullptr, nullptr, nullptr},
    {103, last_boss_eye_open, box(4, 4, 5, 23), side13_of(ax(16)), nullptr, nullptr, nullptr},
    {103, last_boss_eye_open, box(22, 4, 5, 23), side13_of(ax(16)), nullptr, nullptr, nullptr},
    {103, last_boss_eye_open, box(1, 8, 3, 15), side13_of(ax(16)), nullptr, nullptr, nullptr},
    {103, last_boss_eye_open, box(27, 8, 3, 15), side13_of(ax(16)), nullptr, nullptr, nullptr},
    {108, [](A a) { return a.state <= 2; }, box(-12, 71, 24, 39), side13_of(ax(0)), nullptr, nullptr, nullptr},
    {108, [](A a) { return a.state <= 2; }, box(-32, 63, 64, 8), side13_of(ax(0)), nullptr, nullptr, nullptr},
    {108, [](A a) { return a.state <= 2; }, box(-26, 58, 52, 5), side13_of(ax(0)), nullptr, nullptr, nullptr},
    {108, [](A a) { return a.state <= 2; }, box(-19, 53, 38, 5), side13_of(ax(0)), nullptr, nullptr, nullptr},
    {108, [](A a) { return a.state <= 2; }, box(-12, 48, 24, 5), side13_of(ax(0)), nullptr, nullptr, nullptr},
    {108, [](A a) { return a.state <= 2; }, box(-6, 44, 12, 4), side13_of(ax(0)), nullptr, nullptr, nullptr},
    {111, always,
     {minus_field(&c_med::x, &c_med::i7), minus_field(&c_med::y, &c_med::i22), sz(&c_med::i23), sz(&c_med::i23)},
     side_x, nullptr, nullptr, nullptr},
    {113, always, box(-6, -6, 12, 12), side_x, goes_to_state_3, nullptr, nullptr},
    {119, always,
     {minus_field(&c_med::x, &c_med::i18), minus_field(&c_med::y, &c_med::i18), sz(&c_med::i14), sz(&c_med::i14)},
     side_x, goes_to_state_1, nullptr, nullptr},
    {122, nullptr, box(-4, -4, 8, 8), {}, nullptr, touches_anyone, bomb_fuse_lit},
    {123, always, box(-6, -6, 13, 13), side_x, goes_to_state_2, touches_anyone, touched_to_state_2},
};

const ContactSteps k_contact_steps[] = {
    {5, rising_turret_wakes, nullptr},
    {9, running_gunner_turns, nullptr},
    {10, fruit_turret_watches, nullptr},
    {11, gun_post_wakes, nullptr},
    {14, nullptr, crawler_pod_wall},
    {15, turret_aims, nullptr},
    {22, turret_aims, nullptr},
    {23, jumper_leaps, nullptr},
    {27, fading_shooter_faces, nullptr},
    {28, area3_miniboss_attacks, nullptr},
    {30, area3_boss_follows, nullptr},
    {33, walker_faces, nullptr},
    {40, area4_boss_turns, nullptr},
    {42, snake_wakes, nullptr},
    {43, nullptr, rising_shooter_wall},
    {48, pair_dropper_tracks, nullptr},
    {49, nullptr, pulsing_blob_wall},
    {51, nullptr, area5_miniboss_holds},
    {53, area5_boss_fires, nullptr},
    {77, nullptr, drop_machine_wall},
    {80, eye_wall_first, nullptr},
    {83, worb_watches, nullptr},
    {88, wall_eye_watches, nullptr},
    {89, breather_breathes, nullptr},
    {90, aims_with_f1, nullptr},
    {98, last_boss_finds_its_side, nullptr},
    {100, nullptr, side_pod_walls},
    {103, aims_with_f1, nullptr},
    {108, final_form_finds_its_side, nullptr},
    {109, nullptr, tremor_pushes},
    {123, spawnling_aims, nullptr},
    {127, nullptr, hidden_block_pushes},
};

// ---- Lookup by kind --------------------------------------------------------------------------------------------

struct KindContact {
    KindRowRun rows;
    const ContactSteps* steps = nullptr;
    bool any() const { return rows.count > 0 || steps != nullptr; }
};

bool covered(int kind) { return kind >= 0 && kind <= k_highest_actor_kind; }

const std::array<KindContact, k_highest_actor_kind + 1> k_kind_contact = [] {
    std::array<KindContact, k_highest_actor_kind + 1> index{};
    const auto runs = runs_by_kind<k_highest_actor_kind + 1>(k_contact_rows, &ContactRow::kind);
    for (size_t kind = 0; kind < index.size(); ++kind) index[kind].rows = runs[kind];
    for (const ContactSteps& steps : k_contact_steps)
        if (covered(steps.kind)) index[static_cast<size_t>(steps.kind)].steps = &steps;
    return index;
}();

float coordinate(const ContactCoord& coord, const c_med& actor) {
    float value = actor.*coord.base;
    if (coord.constant != 0) value += static_cast<float>(coord.constant);
    if (coord.field != nullptr) {
        // A field is converted to float first; a multiple of one is the game's 32-bit product.
        const int magnitude = coord.factor < 0 ? -coord.factor : coord.factor;
        const int amount = magnitude == 1 ? actor.*coord.field : mul_wrapped(magnitude, actor.*coord.field);
        if (coord.factor < 0) {
            value -= static_cast<float>(amount);
        } else if (coord.factor > 0) {
            value += static_cast<float>(amount);
        }
    }
    return value;
}

int size_of(const ContactSize& size, const c_med& actor) {
    return size.field != nullptr ? actor.*size.field : size.constant;
}

constexpr int k_knocked_left = 13;
constexpr int k_knocked_right = 14;

// The death state of a kill; 0 when a state kept in a work field is no death state at all.
int death_state(const ContactDeath& death, const c_med& actor, const c_player& player) {
    if (death.picked != nullptr) {
        const int picked = death.picked(actor);
        return picked == k_knocked_left || picked == k_knocked_right ? picked : 0;
    }
    if (death.fixed != 0) return death.fixed;
    if (death.field != nullptr) {
        const int kept = actor.*death.field;
        return kept == k_knocked_left || kept == k_knocked_right ? kept : 0;
    }
    const float ref = coordinate(death.side_ref, actor);
    if (death.on_line_13) return ref >= centre_line(player) ? k_knocked_left : k_knocked_right;
    return death_state_by_side(player, ref);
}

void run_row(const ContactRow& row, c_med& actor, c_player& player) {
    const bool may_kill = row.kills_when != nullptr && row.kills_when(actor) && is_player_killable(player);
    const bool may_touch = row.touch_when != nullptr;
    if (!may_kill && !may_touch) return;
    const PixelRect body = player_hit_rect(player);
    if (may_kill && rects_touch(place_contact_rect(row.rect, actor), body)) {
        const int state = death_state(row.death, actor, player);
        if (state != 0) {
            kill_player(player, state);
            if (row.after_kill != nullptr) row.after_kill(actor);
        }
    }
    if (may_touch && row.touch_when(actor, player) && rects_touch(place_contact_rect(row.rect, actor), body))
        row.on_touch(actor, player);
}

void apply_rules(const KindContact& contact, c_med& actor, c_player& player) {
    if (contact.steps != nullptr && contact.steps->first != nullptr && !contact.steps->first(actor, player)) return;
    for (int i = 0; i < contact.rows.count; ++i) run_row(k_contact_rows[contact.rows.first + i], actor, player);
    if (contact.steps != nullptr && contact.steps->last != nullptr) contact.steps->last(actor, player);
}

}  // namespace

std::span<const ContactRow> contact_rows() { return k_contact_rows; }
std::span<const ContactSteps> contact_steps() { return k_contact_steps; }

PixelRect place_contact_rect(const ContactRect& rect, const c_med& actor) {
    return {trunc_to_int(coordinate(rect.left, actor)), trunc_to_int(coordinate(rect.top, actor)),
            size_of(rect.w, actor), size_of(rect.h, actor)};
}

namespace {

bool is_tracked_index(int player_index, int tracked) {
    return players_in_play < 2 || (players_in_play == 2 && player_index == tracked);
}

}  // namespace

bool is_tracked_player(const c_player& player, int tracked) { return is_tracked_index(player.player_index, tracked); }
bool is_tracked_player(const c_player2& player, int tracked) { return is_tracked_index(player.player_index, tracked); }

void collide_actor_with_players(c_med& actor) {
    if (player_list == nullptr) return;
    if (covered(actor.kind)) {
        const KindContact& contact = k_kind_contact[static_cast<size_t>(actor.kind)];
        // The rules spawn shots and actors and kill players, but never add or take a player.
        if (contact.any())
            player_list->walk_borrowed([&](const std::shared_ptr<c_player>& player) { apply_rules(contact, actor, *player); });
    }
    leave_current_on_last(*player_list, current_player);
}

}  // namespace zv
