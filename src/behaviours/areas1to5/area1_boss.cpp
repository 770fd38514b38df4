/*
 * Runs area 1's three scripted actors, one call per actor per update: the boss, the fly-by and the
 * hidden block. The boss steps through a state number (approach, circling, hatch opening, hatch
 * closing, dying). behave_area1_boss calls the movement, hatch-cycle, aimed-shot and bomb helpers
 * in a fixed order, then checks the boss's damage against the difficulty's limit. Progress is kept
 * in the actor's numbered fields: i7 counts updates alive, i5 is the hatch cycle, i22 the shot
 * counter and i6 the dying updates. boss_defeat_step, set on the first dying update, stops its
 * guns.
 */
#include "behaviours/areas1to5/area1_boss.h"

#include <cmath>

#include "actors/powerups/powerup.h"
#include "actors/projectile.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/audio.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Area 1 boss ------------------------------------------------------------------------------------

constexpr int k_boss_approach = 0;
constexpr int k_boss_circling = 1;
constexpr int k_boss_hatch_opening = 2;
constexpr int k_boss_hatch_closing = 3;
constexpr int k_boss_dying = 4;

// f9 is the approach speed: x moves by half of it each update, and y by a fifth of it once the
// boss is left of k_boss_descent_x.
constexpr float k_boss_start_speed = 8.0f;
constexpr int k_boss_start_delay = 3;
constexpr float k_boss_descent_x = 4450.0f;   // the approach also climbs left of this
constexpr float k_boss_circle_x = 4380.0f;    // the approach ends left of this
constexpr int k_boss_braking_after = 20;      // updates at full speed
constexpr float k_boss_braking = 0.17f;
// The circle's radius i1 grows by one pixel each time anim_clock_8 is 0, up to this value.
constexpr int k_boss_max_radius = 20;
// i5 runs 0..719. The hatch opens at 350 only if the boss is circling at that moment, and starts
// closing at 700 only if it is still opening.
constexpr int k_boss_cycle = 720;
constexpr int k_boss_hatch_opens_at = 350;
constexpr int k_boss_hatch_closes_at = 700;
// i4 is the hatch frame; it climbs to this value and bombs fall only while it stays there.
constexpr int k_boss_hatch_open = 7;

// by_difficulty yields a pointer to the current difficulty's entry; every use here skips its step
// when that pointer is null.
const DifficultyRow<int> k_boss_hit_limit{100, 140, 130, 170, 150, 200};
const DifficultyRow<int> k_boss_aim_period{100, 125, 90, 110, 80, 100};
const DifficultyRow<int> k_boss_circle_step{120, 120, 130, 130, 150, 150};
const DifficultyRow<const int*> k_boss_bomb_clock{&anim_clock_70, &anim_clock_70, &anim_clock_60,
                                                  &anim_clock_60, &anim_clock_50, &anim_clock_50};

// Who the aimed shots go to: a one-player game, a two-player game with both in play, and one with
// a player out each fire at their own counters.
constexpr int k_aim_one_player = 0;
constexpr int k_aim_both_in_play = 1;
constexpr int k_aim_one_out = 2;
struct AimedShot {
    int game;
    int counter;
    int target;  // shot type 12's `ib`: 0 player 1, 1 player 2, 2 any player
};
// Example: in a two-player game with both players in play and an aim period of 100, player 1 is
// fired at when i22 is 0 and player 2 when it is 30. With one player out, both shots go to either
// player.
constexpr AimedShot k_boss_aimed_shots[] = {
    {k_aim_one_player, 0, 2}, {k_aim_both_in_play, 0, 0}, {k_aim_both_in_play, 30, 1},
    {k_aim_one_out, 0, 2},    {k_aim_one_out, 30, 2},
};

// The view shakes while the boss burns.
constexpr float k_pinned_view_x = 4276.0f;
constexpr float k_pinned_view_y = 0.0f;
const ShakeStep k_boss_shake[] = {
    {&anim_clock_7, 2, &camera_x, 1, 0.0f},  {&anim_clock_7, 4, &camera_x, 0, k_pinned_view_x},
    {&anim_clock_7, 6, &camera_x, -1, 0.0f}, {&anim_clock_7, 0, &camera_x, 0, k_pinned_view_x},
    {&anim_clock_3, 0, &camera_y, 0, k_pinned_view_y}, {&anim_clock_3, 2, &camera_y, -1, 0.0f},
};

constexpr int k_boss_defeated_at = 1;
constexpr int k_boss_big_blast_at = 130;
constexpr int k_boss_breaks_at = 143;  // the pieces fly; no more explosions or smoke after it
constexpr int k_boss_gone_at = 150;
// Awarded on every anim_clock_7 tick of the death, including the ticks after the break, until
// removal at k_boss_gone_at.
constexpr int k_boss_points_per_blast = 300;

// The pieces the boss breaks into: offset from its position, rise speed and sideways speed.
struct BossPiece {
    int dx, dy;
    float rise, sideways;
};
// Nineteen pieces, each spawned once as shot 402 when i6 reaches k_boss_breaks_at.
constexpr BossPiece k_boss_pieces[] = {
    {20, 36, 2.6f, -3.3f}, {32, 26, 3.0f, -2.7f}, {50, 24, 3.3f, -2.0f}, {70, 30, 3.0f, -1.5f},
    {87, 43, 2.7f, -0.5f}, {103, 54, 2.4f, 0.3f}, {117, 67, 2.2f, 1.0f}, {134, 75, 1.8f, 1.4f},
    {27, 60, 2.2f, -2.5f}, {45, 42, 2.3f, -2.0f}, {65, 45, 2.1f, -1.3f}, {85, 60, 2.0f, -0.5f},
    {107, 69, 1.4f, 0.7f}, {124, 80, 1.0f, 1.4f}, {41, 76, 1.2f, -1.7f}, {54, 64, 1.0f, -1.2f},
    {71, 64, 0.8f, -0.4f}, {85, 76, 0.6f, 0.4f},  {59, 78, 0.5f, -0.7f},
};

void boss_approach(c_med& boss) {
    boss.x -= boss.f9 * 0.5f;
    if (boss.x < k_boss_descent_x) boss.y -= boss.f9 * 0.2f;
    if (boss.i7 > k_boss_braking_after && boss.f9 > 1.0f) boss.f9 -= k_boss_braking;
    if (boss.x < k_boss_circle_x) {
        boss.state = k_boss_circling;
        boss.f3 = boss.x;
        boss.f2 = boss.y;
    }
}

void boss_circle(c_med& boss) {
    if (anim_clock_8 == 0 && boss.i1 < k_boss_max_radius) ++boss.i1;
    // The angle counter goes through both conversions to radians, so the circle turns slowly.
    const float a = static_cast<float>(boss.timer) * 3.1415927f / 360.0f * k_degrees_to_radians;
    const float radius = static_cast<float>(boss.i1);
    boss.x = boss.f3 + radius * std::sin(a);
    boss.y = boss.f2 + radius * std::cos(a);
    // The timer falls by the difficulty's step every update, wrapping instead of overflowing
    // however long the fight runs.
    if (const int* step = by_difficulty(k_boss_circle_step)) boss.timer = sub_wrapped(boss.timer, *step);
}

void boss_phase_cycle(c_med& boss) {
    // i5 advances in every state. A boss that is not circling when the count reaches 350 waits a
    // full 720-update cycle for its next hatch opening.
    boss.i5 = (boss.i5 + 1) % k_boss_cycle;
    if (boss.i5 == k_boss_hatch_opens_at && boss.state == k_boss_circling) {
        boss.state = k_boss_hatch_opening;
        boss.i4 = 0;
    }
    if (boss.state == k_boss_hatch_opening && anim_clock_3 == 0 && boss.i4 < k_boss_hatch_open) ++boss.i4;
    if (boss.i5 == k_boss_hatch_closes_at && boss.state == k_boss_hatch_opening) boss.state = k_boss_hatch_closing;
    if (boss.state == k_boss_hatch_closing) {
        // While closing, i4 counts down on anim_clock_3 ticks; at 0 the boss returns to circling.
        // boss_circle keeps the boss moving through all three of these states.
        if (anim_clock_3 == 0) --boss.i4;
        if (boss.i4 < 1) boss.state = k_boss_circling;
    }
}

void boss_aimed_shots(c_med& boss) {
    const int* period = by_difficulty(k_boss_aim_period);
    if (period == nullptr) return;
    // i22 advances even on updates when no shot is allowed, so firing times stay on the period's
    // grid.
    boss.i22 = (boss.i22 + 1) % *period;
    // Aimed shots wait for circling, for the start delay i14 to run out, and for the death not to
    // have begun.
    if (boss.state != k_boss_circling || boss.i14 != 0 || boss_defeat_step != 0) return;
    const int game = player_count != 2 ? k_aim_one_player : players_in_play == 2 ? k_aim_both_in_play : k_aim_one_out;
    for (const AimedShot& shot : k_boss_aimed_shots) {
        if (shot.game != game || shot.counter != boss.i22) continue;
        // Shot type 12 leaves from (x + 21, y + 64) and takes its target from the table row.
        spawn_enemy_shot(12, trunc_to_int(boss.x + 21.0f), trunc_to_int(boss.y + 64.0f), 1, 1.0f, 5, 0, 0.0f, 0, 0,
                         shot.target);
    }
}

void boss_bombs(const c_med& boss) {
    // Bombs fall only while the hatch is opening and fully open, and never once the defeat has
    // started.
    if (boss.state != k_boss_hatch_opening || boss_defeat_step != 0 || boss.i4 != k_boss_hatch_open) return;
    const int* const* clock = by_difficulty(k_boss_bomb_clock);
    // The chosen clock's current value is read; a bomb drops on each update where it is 0.
    if (clock == nullptr || **clock != 0) return;
    const float sideways = math_rnd_range(1.0f, -1.3f);
    const float rise = math_rnd_range(1.5f, 3.0f);
    // Shot 13 from the hatch at (x + 30, y + 60), with a random rise and sideways drift.
    spawn_enemy_shot(13, trunc_to_int(boss.x + 30.0f), trunc_to_int(boss.y + 60.0f), 1, rise, 0, 0, sideways, 0, 0, 0);
}


void boss_break_apart(const c_med& boss) {
    for (const BossPiece& piece : k_boss_pieces) {
        const float look = math_rnd(6.0f);
        // The look is the 6.0 draw plus 6, truncated, passed as the piece's last argument.
        const int frame = trunc_to_int(look + 6.0f);
        spawn_enemy_shot(402, trunc_to_int(boss.x + static_cast<float>(piece.dx)),
                         trunc_to_int(boss.y + static_cast<float>(piece.dy)), 0, piece.rise, 0, 0, piece.sideways, 0, 0,
                         frame);
    }
}

// i6 counts dying updates from 1. The defeat step is set at 1, the big blast sounds at 130, the
// pieces fly at 143 and the boss is removed at 150. Explosions come on anim_clock_7 ticks and
// smoke halfway between them, both only before the break.
void boss_dying(c_med& boss) {
    ++boss.i6;
    shake_view(k_boss_shake);
    // Each update takes a hundredth of the full level, so music at full volume is silent after 100
    // updates.
    if (music_fade > 0.0f) music_fade -= music_fade_full / 100.0f;
    if (anim_clock_7 == 0) {
        play_sfx(snd_explo2, sfx_channel_1, 0);
        if (boss.i6 < k_boss_breaks_at) {
            const float dx = math_rnd_range(50.0f, -50.0f);
            const float dy = math_rnd_range(25.0f, -25.0f);
            // Explosions scatter within 50 pixels sideways and 25 up or down of (x + 64, y + 50).
            spawn_explosion(trunc_to_int(boss.x + 64.0f + dx), trunc_to_int(boss.y + 50.0f + dy), 2);
        }
        award_points(boss, k_boss_points_per_blast);
    }
    if (anim_clock_7 == 3 && boss.i6 < k_boss_breaks_at) {
        const float sideways = math_rnd_range(2.0f, -2.0f);
        const float rise = math_rnd_range(2.0f, -2.0f);
        const float dx = math_rnd_range(50.0f, -50.0f);
        const float dy = math_rnd_range(25.0f, -25.0f);
        spawn_enemy_shot(401, trunc_to_int(boss.x + 64.0f + dx), trunc_to_int(boss.y + 50.0f + dy), 0, rise, 0, 0,
                         sideways, 0, 0, 0);
    }
    if (boss.i6 == k_boss_defeated_at) boss_defeat_step = 1;
    if (boss.i6 == k_boss_big_blast_at) play_sfx(snd_explo4b, sfx_channel_2, 0);
    if (boss.i6 == k_boss_breaks_at) boss_break_apart(boss);
    if (boss.i6 == k_boss_gone_at) {
        boss.remove = 1;
        // Pinning the camera at the end drops whatever offset the shake last left.
        camera_x = k_pinned_view_x;
        camera_y = k_pinned_view_y;
        fw_stop_channel(music_channel);
        if (ach_boss_1_killed == 0) ach_boss_1_killed = 1;
    }
}

// ---- Fly-by ------------------------------------------------------------------------------------------

constexpr float k_flyby_wakes_after = 20.0f;   // camera_x beyond this
constexpr float k_flyby_gone_beyond = 350.0f;  // right of the view's left edge

// Smoke puff shot 424 at a random offset of a few pixels around the fly-by.
void flyby_smoke(const c_med& flyby) {
    const float sideways = math_rnd_range(0.5f, 1.2f);
    const float rise = math_rnd_range(0.5f, -0.5f);
    const float dy = math_rnd_range(-5.0f, 6.0f);
    const float dx = math_rnd_range(-6.0f, 7.0f);
    spawn_enemy_shot(424, trunc_to_int(flyby.x + dx), trunc_to_int(flyby.y + dy), 0, rise, 0, 0, sideways, 0, 0, 0);
}

// ---- Hidden block ------------------------------------------------------------------------------------

constexpr int k_block_intact = 0;
constexpr int k_block_breaking = 1;
constexpr int k_block_broken = 2;
// Damage must exceed this, so the sixteenth point of damage breaks the block.
constexpr int k_block_hit_limit = 15;
constexpr int k_block_piece_rounds = 10;
constexpr int k_block_weapon = 3;

// One of the block's falling pieces: look int(rnd(looks) + first_look), sideways speed
// rnd(push) - push_back, rise speed rnd(lift) + 1, and a place int(y + 14 - rnd(28)) by
// int(x + rnd(spread) - spread_back) around the block.
struct BlockPiece {
    float looks, first_look;
    float push, push_back;
    float lift;
    float spread, spread_back;
};
constexpr BlockPiece k_block_pieces[] = {{4.0f, 0.0f, 4.0f, 2.0f, 2.0f, 9.0f, 4.0f},
                                         {4.0f, 4.0f, 6.0f, 3.0f, 3.0f, 13.0f, 6.0f}};

void block_piece(const c_med& block, const BlockPiece& piece) {
    const float look = math_rnd(piece.looks);
    const int frame = trunc_to_int(look + piece.first_look);
    const float push = math_rnd(piece.push);
    const float sideways = push - piece.push_back;
    const float lift = math_rnd(piece.lift);
    const float rise = lift + 1.0f;
    const float drop = math_rnd(28.0f);
    // The piece lands between 14 pixels below and 14 above the block's y.
    const int y = trunc_to_int(block.y + 14.0f - drop);
    const float shift = math_rnd(piece.spread);
    const int x = trunc_to_int(block.x + shift - piece.spread_back);
    spawn_enemy_shot(451, x, y, 0, rise, 0, 0, sideways, 0, 0, frame);
}

}  // namespace

// The order matters: movement and the hatch cycle run before the shots, and the damage check runs
// last so that boss_dying starts in the same update the limit is passed.
void behave_area1_boss(c_med& boss) {
    // Wrapped so a long-lived boss never overflows; the start setup runs only on the update where
    // i7 is 1.
    boss.i7 = add_wrapped(boss.i7, 1);
    if (boss.i7 == 1) {
        boss.i14 = k_boss_start_delay;
        boss.f9 = k_boss_start_speed;
    }
    // The start delay of 3 counts down only on anim_clock_3 ticks while circling, so the first
    // aimed shots come some updates after circling begins.
    if (boss.state == k_boss_circling && anim_clock_3 == 0 && boss.i14 > 0) --boss.i14;
    if (anim_clock_2 == 0) boss.i12 = (boss.i12 + 1) % 6;
    // The frame cycles faster while dying: on anim_clock_3 instead of anim_clock_6.
    if (boss.state < k_boss_dying ? anim_clock_6 == 0 : anim_clock_3 == 0) boss.frame = (boss.frame + 1) % 4;
    if (boss.state == k_boss_approach) boss_approach(boss);
    // No circling while dying, so the boss holds the spot where it was beaten.
    if (boss.state >= k_boss_circling && boss.state <= k_boss_hatch_closing) boss_circle(boss);
    if (boss.i3 > 0) --boss.i3;
    boss_phase_cycle(boss);
    boss_aimed_shots(boss);
    boss_bombs(boss);
    const int* limit = by_difficulty(k_boss_hit_limit);
    // Damage stays above the limit, so this branch runs on every later update too. It keeps the
    // state at dying and holds i4 and i5 at 0, which keeps the hatch shut.
    if (limit != nullptr && boss.damage > *limit) {
        boss.i4 = 0;
        boss.i5 = 0;
        boss.state = k_boss_dying;
    }
    if (boss.state == k_boss_dying) boss_dying(boss);
}

void behave_area1_flyby(c_med& flyby) {
    // The fly-by waits until the camera has scrolled past 20 pixels.
    if (flyby.state == 0 && camera_x > k_flyby_wakes_after) flyby.state = 1;
    if (flyby.state == 1) {
        if (anim_clock_5 == 0) flyby.frame = (flyby.frame + 1) % 2;
        if (anim_clock_2 == 0) flyby_smoke(flyby);
        flyby.x += 2.0f;
        // f2 advances 6 degrees per update, so one full bob up and down takes 60 updates.
        flyby.y += cos_deg(flyby.f2) / 3.0f;
        flyby.f2 += 6.0f;
    }
    // Checked in every state, so a fly-by that has not woken is also removed once it lies that far
    // right.
    if (flyby.x > camera_x + k_flyby_gone_beyond) flyby.remove = 1;
}

void behave_hidden_weapon_area1(c_med& block) {
    // Breaking happens once: the broken state stops every later update at the return below.
    if (block.state == k_block_intact && block.damage > k_block_hit_limit) block.state = k_block_breaking;
    if (block.state != k_block_breaking) return;
    hidden_weapon_found_1 = 1;
    play_sfx(snd_explo3, sfx_channel_2, 0);
    spawn_explosion(trunc_to_int(block.x), trunc_to_int(block.y), 2);
    // Ten rounds of both piece kinds: twenty pieces in all.
    for (int round = 0; round < k_block_piece_rounds; ++round)
        for (const BlockPiece& piece : k_block_pieces) block_piece(block, piece);
    // The block leaves weapon 3 behind at its own position.
    spawn_powerup(trunc_to_int(block.x), trunc_to_int(block.y), k_block_weapon, -1, 1.0f);
    block.state = k_block_broken;
}

}  // namespace zv
