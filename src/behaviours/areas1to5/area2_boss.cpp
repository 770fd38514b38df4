#include "behaviours/areas1to5/area2_boss.h"

#include <array>
#include <iterator>
#include <span>

#include "actors/projectile.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/audio.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

constexpr int k_second_animation_frames = 5;

// Both halves flash when hit and run a second five-step animation on anim_clock_2.
void flash_and_second_animation(c_med& actor) {
    if (actor.i3 > 0) --actor.i3;
    if (anim_clock_2 == 0) actor.i6 = (actor.i6 + 1) % k_second_animation_frames;
}

// ---- Armour parts -----------------------------------------------------------------------------------

constexpr int k_parts = 4;
constexpr int k_first_wreck_state = 5;  // the wreck of part n has state n + 4
constexpr int k_part_frames = 2;
constexpr int k_fire_step = 30;
constexpr int k_one_player_target = 3;
constexpr int k_wreck_burns_for = 54;  // explosions before, pieces at
constexpr int k_wreck_quiet_for = 60;  // no drifters up to this

// The fire cycle's period by parts lost (boss_phase 0 to 3): the survivors fire faster.
const DifficultyRow<int> k_part_fire_period[] = {
    {140, 140, 130, 130, 115, 115},
    {120, 120, 110, 110, 95, 95},
    {90, 90, 80, 80, 65, 65},
    {60, 60, 50, 50, 40, 40},
};
const DifficultyRow<int> k_part_hit_limit{32, 50, 46, 64, 59, 80};

// A burning wreck throws explosions at (x + dx + rnd(x_from, x_to), y + dy + rnd(y_from, y_to)).
struct BurnBox {
    float dx, x_from, x_to;
    float dy, y_from, y_to;
};

// A piece a wreck falls apart into: offset, rise speed and sideways speed.
struct WreckPiece {
    int dx, dy;
    float rise, sideways;
};
constexpr WreckPiece k_part1_pieces[] = {
    {15, 11, -0.1f, -0.6f}, {27, 8, -0.1f, 0.6f},  {24, 26, -0.2f, -0.4f}, {36, 19, -0.2f, 0.4f},
    {41, 33, -0.3f, -0.2f}, {49, 45, 0.0f, -0.3f}, {54, 58, 0.0f, 0.3f},
};
constexpr WreckPiece k_part2_pieces[] = {
    {43, 11, -0.1f, 0.6f}, {31, 8, -0.1f, -0.6f}, {34, 26, -0.2f, 0.4f}, {22, 19, -0.2f, -0.4f},
    {17, 33, -0.3f, 0.2f}, {9, 45, 0.0f, 0.3f},   {4, 55, 0.0f, -0.3f},
};
constexpr WreckPiece k_part3_pieces[] = {
    {11, 17, -0.1f, -0.7f}, {22, 10, -0.1f, 0.7f}, {24, 26, -0.2f, -0.4f}, {31, 20, -0.2f, 0.4f},
    {35, 36, -0.3f, -0.2f}, {46, 25, -0.3f, 0.2f}, {53, 39, -0.3f, 0.0f},  {75, 40, -0.3f, 0.2f},
    {93, 32, -0.3f, 0.5f},
};
constexpr WreckPiece k_part4_pieces[] = {
    {102, 17, -0.1f, 0.7f}, {91, 10, -0.1f, -0.7f}, {89, 26, -0.2f, 0.4f}, {82, 20, -0.2f, -0.4f},
    {78, 36, -0.3f, 0.2f},  {67, 25, -0.3f, -0.2f}, {60, 39, -0.3f, 0.0f}, {38, 43, -0.3f, -0.2f},
    {22, 36, -0.3f, -0.5f},
};
constexpr float k_piece_look_from = 6.0f;
constexpr float k_piece_look_to = 12.0f;

// Where a wreck lets its drifters out (shot type 18), at which phase of the release clock, and
// which way they go (the carrier's `ib`).
struct Release {
    int phase;
    int dx, dy;
    int ib;
};

// Everything that differs between the four parts: where the gun is, where the wreck burns, what
// it breaks into and how it releases drifters.
struct PartRow {
    int gun_dx, gun_dy;
    BurnBox burn;
    std::span<const WreckPiece> pieces;
    Release release;
};
const PartRow k_part_rows[k_parts] = {
    {38, 28, {32.0f, 12.0f, -15.0f, 22.0f, 16.0f, -16.0f}, k_part1_pieces, {0, 12, -9, 4}},
    {20, 28, {26.0f, 15.0f, -12.0f, 22.0f, 16.0f, -16.0f}, k_part2_pieces, {10, 48, -9, 1}},
    {49, 31, {37.0f, 24.0f, -27.0f, 26.0f, 18.0f, -18.0f}, k_part3_pieces, {20, -2, -1, 2}},
    {64, 31, {76.0f, 27.0f, -24.0f, 26.0f, 18.0f, -18.0f}, k_part4_pieces, {30, 114, -1, 3}},
};
// Normal releases on the 90-update clock, easy and hard on the 100-update one.
const DifficultyRow<const int*> k_release_clock{&anim_clock_100, &anim_clock_100, &anim_clock_90,
                                                &anim_clock_90,  &anim_clock_100, &anim_clock_100};

bool is_intact(const c_med& part) { return part.state >= 1 && part.state < k_first_wreck_state; }
bool is_wreck(const c_med& part) { return part.state >= k_first_wreck_state && part.state < k_first_wreck_state + k_parts; }

const PartRow& row_of(const c_med& part) {
    const int number = is_intact(part) ? part.state : part.state - k_parts;
    return k_part_rows[number - 1];
}

void advance_fire_cycle(c_med& part) {
    if (boss_phase < 0 || boss_phase >= static_cast<int>(std::size(k_part_fire_period))) return;
    if (const int* period = by_difficulty(k_part_fire_period[boss_phase])) part.i7 = (part.i7 + 1) % *period;
}

void choose_target(c_med& part) {
    if (players_in_play < 2) {
        part.i14 = k_one_player_target;
    } else if (part.i7 == k_fire_step) {
        const float draw = math_rnd(2.0f);
        part.i14 = trunc_to_int(draw);
    }
}

void fire_aimed_shot(const c_med& part) {
    if (!is_intact(part) || part.i7 != k_fire_step) return;
    const PartRow& row = row_of(part);
    spawn_enemy_shot(19, trunc_to_int(part.x + static_cast<float>(row.gun_dx)),
                     trunc_to_int(part.y + static_cast<float>(row.gun_dy)), 1, 0.0f, 0, 0, 0.0f, 0, 0, part.i14);
}

void break_when_beaten(c_med& part) {
    if (!is_intact(part)) return;
    const int* limit = by_difficulty(k_part_hit_limit);
    if (limit == nullptr || part.damage <= *limit) return;
    part.state += k_parts;
    boss_phase = add_wrapped(boss_phase, 1);
}

void burn(const c_med& wreck, const BurnBox& box) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    const float dy = math_rnd_range(box.y_from, box.y_to);
    const float dx = math_rnd_range(box.x_from, box.x_to);
    spawn_explosion(trunc_to_int(wreck.x + box.dx + dx), trunc_to_int(wreck.y + box.dy + dy), 2);
}

void fall_apart(const c_med& wreck, std::span<const WreckPiece> pieces) {
    for (const WreckPiece& piece : pieces) {
        const float look = math_rnd_range(k_piece_look_from, k_piece_look_to);
        spawn_enemy_shot(402, trunc_to_int(wreck.x + static_cast<float>(piece.dx)),
                         trunc_to_int(wreck.y + static_cast<float>(piece.dy)), 0, piece.rise, 0, 0, piece.sideways, 0,
                         0, trunc_to_int(look));
    }
}

void release_drifters(const c_med& wreck, const Release& release) {
    if (wreck.i1 <= k_wreck_quiet_for || boss_defeat_step != 0) return;
    const int* const* clock = by_difficulty(k_release_clock);
    if (clock == nullptr || **clock != release.phase) return;
    spawn_enemy_shot(18, trunc_to_int(wreck.x + static_cast<float>(release.dx)),
                     trunc_to_int(wreck.y + static_cast<float>(release.dy)), 0, 0.0f, 0, 0, 0.0f, 0, 0, release.ib);
}

void wreck_update(c_med& wreck) {
    if (!is_wreck(wreck)) return;
    const PartRow& row = row_of(wreck);
    wreck.i1 = add_wrapped(wreck.i1, 1);
    if (wreck.i1 < k_wreck_burns_for && anim_clock_7 == 0) burn(wreck, row.burn);
    if (wreck.i1 == k_wreck_burns_for) fall_apart(wreck, row.pieces);
    release_drifters(wreck, row.release);
}

// ---- Core ------------------------------------------------------------------------------------------------

constexpr int k_core_frames = 5;
constexpr int k_last_stage = 4;
constexpr int k_core_dying = 8;
constexpr int k_all_parts_lost = 4;

// A burst from one of the two nozzles: shot type 85 at (x + dx, y + dy), sideways speed
// rnd(fb_from, fb_to) drawn before the rise speed rnd(fa_from, fa_to).
struct Nozzle {
    float dx, dy;
    float fb_from, fb_to;
    float fa_from, fa_to;
};
constexpr Nozzle k_nozzles[] = {
    {50.0f, 9.0f, 1.3f, 2.5f, 1.1f, -0.2f},   // mode 1: right-hand
    {20.0f, 14.0f, 1.3f, 2.5f, -1.1f, 0.2f},  // mode 2: left-hand
};

// The core's frame steps faster with each damage stage; from stage 3 on (and dying) on anim_clock_2.
const std::array<const int*, 4> k_core_frame_clock{&anim_clock_5, &anim_clock_4, &anim_clock_3, &anim_clock_2};

constexpr int k_burst_mode_chosen_at = 1;
constexpr int k_burst_cycle_restarts_at = 180;
constexpr float k_burst_restart_spread = -40.0f;  // the restart lands between -39 and 0
const DifficultyRow<int> k_burst_ends_at{40, 40, 50, 50, 60, 60};

// Damage above threshold n moves the core from stage n to n + 1; above the last it dies.
const DifficultyRow<std::array<int, 5>> k_core_thresholds{{
    {14, 28, 42, 56, 70},
    {22, 44, 66, 88, 110},
    {20, 40, 60, 80, 100},
    {28, 56, 84, 112, 140},
    {30, 50, 70, 100, 130},
    {40, 70, 100, 130, 170},
}};

// The view shakes while the core burns.
constexpr float k_pinned_view_x = 3550.0f;
constexpr float k_pinned_view_y = 540.0f;
const ShakeStep k_core_shake[] = {
    {&anim_clock_7, 2, &camera_x, 1, 0.0f},  {&anim_clock_7, 4, &camera_x, 0, k_pinned_view_x},
    {&anim_clock_7, 6, &camera_x, -1, 0.0f}, {&anim_clock_7, 0, &camera_x, 0, k_pinned_view_x},
    {&anim_clock_3, 0, &camera_y, 0, k_pinned_view_y}, {&anim_clock_3, 2, &camera_y, 1, 0.0f},
};

constexpr int k_ring_at = 116;
constexpr int k_ring_pieces = 17;
constexpr float k_ring_step = 22.5f;  // degrees between pieces: 0 to 360, both ends included
constexpr float k_ring_speed = 2.0f;
constexpr int k_blasts_until = 120;
constexpr int k_big_blast_at = 110;
constexpr int k_core_gone_at = 130;
constexpr int k_points_per_update = 60;

void burst(const c_med& core) {
    if (core.state >= k_core_dying || anim_clock_5 != 0) return;
    if (core.i7 < 1 || core.i7 > static_cast<int>(std::size(k_nozzles))) return;
    const Nozzle& nozzle = k_nozzles[core.i7 - 1];
    const float fb = math_rnd_range(nozzle.fb_from, nozzle.fb_to);
    const float fa = math_rnd_range(nozzle.fa_from, nozzle.fa_to);
    spawn_enemy_shot(85, trunc_to_int(core.x + nozzle.dx), trunc_to_int(core.y + nozzle.dy), 0, fa, 0, 0, fb, 0, 0, 0);
}

void animate_core(c_med& core) {
    flash_and_second_animation(core);
    const size_t stage = static_cast<size_t>(core.state < 0 ? 0 : core.state);
    const int* clock = k_core_frame_clock[stage < k_core_frame_clock.size() ? stage : k_core_frame_clock.size() - 1];
    if (*clock == 0) core.frame = (core.frame + 1) % k_core_frames;
}

void burst_cycle(c_med& core) {
    if (boss_phase != k_all_parts_lost) return;
    core.i14 = add_wrapped(core.i14, 1);
    if (core.i14 == k_burst_mode_chosen_at) {
        const float draw = math_rnd(2.0f);
        core.i7 = trunc_to_int(draw + 1.0f);
    }
    const int* ends_at = by_difficulty(k_burst_ends_at);
    if (ends_at != nullptr && core.i14 == *ends_at) core.i7 = 0;
    if (core.i14 == k_burst_cycle_restarts_at) {
        const float draw = math_rnd(k_burst_restart_spread);
        core.i14 = trunc_to_int(draw);
    }
}

// One stage per update; past the last threshold in the last stage the death starts.
void take_damage_stage(c_med& core) {
    const std::array<int, 5>* thresholds = by_difficulty(k_core_thresholds);
    if (thresholds == nullptr || core.state < 0 || core.state > k_last_stage) return;
    if (core.damage <= (*thresholds)[static_cast<size_t>(core.state)]) return;
    if (core.state < k_last_stage) {
        ++core.state;
    } else {
        core.state = k_core_dying;
        boss_defeat_step = 1;
    }
}


void throw_ring(const c_med& core) {
    const int x = trunc_to_int(core.x + 38.0f);
    const int y = trunc_to_int(core.y + 46.0f);
    for (int i = 0; i < k_ring_pieces; ++i) {
        const float heading = static_cast<float>(i) * k_ring_step;
        spawn_enemy_shot(403, x, y, 0, heading, 0, 0, k_ring_speed, 0, 0, trunc_to_int(heading / 22.0f + 5.0f));
    }
}

void core_dying(c_med& core) {
    shake_view(k_core_shake);
    if (core.i1 == k_ring_at) throw_ring(core);
    if (core.i1 < k_blasts_until) {
        if (anim_clock_6 == 0) {
            const float dy = math_rnd(54.0f);
            const float dx = math_rnd(37.0f);
            spawn_explosion(trunc_to_int(core.x + 38.0f + 20.0f - dx), trunc_to_int(core.y + 46.0f + 27.0f - dy), 2);
        }
        if (anim_clock_7 == 0) play_sfx(snd_explo2, sfx_channel_1, 0);
    }
    award_points(core, k_points_per_update);
    core.i1 = add_wrapped(core.i1, 1);
    if (music_fade > 0.0f) music_fade -= music_fade_full / 100.0f;
    if (core.i1 == k_big_blast_at) play_sfx(snd_explo4, sfx_channel_6, 0);
    if (core.i1 == k_core_gone_at) {
        core.remove = 1;
        camera_x = k_pinned_view_x;
        camera_y = k_pinned_view_y;
        boss_phase = 0;
        fw_stop_channel(music_channel);
        if (ach_boss_2_killed == 0) ach_boss_2_killed = 1;
    }
}

}  // namespace

void behave_area2_boss_core(c_med& core) {
    burst(core);
    animate_core(core);
    burst_cycle(core);
    take_damage_stage(core);
    if (core.state == k_core_dying) core_dying(core);
}

void behave_area2_boss_body(c_med& part) {
    flash_and_second_animation(part);
    if (anim_clock_10 == 0) part.frame = (part.frame + 1) % k_part_frames;
    advance_fire_cycle(part);
    choose_target(part);
    fire_aimed_shot(part);
    break_when_beaten(part);
    wreck_update(part);
}

}  // namespace zv
