#include "behaviours/areas1to5/area4_miniboss.h"

#include <cstddef>

#include "actors/projectile.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"
#include "steam/netplay.h"

namespace zv {

namespace {

// The gun's states: resting and winding up share one count; the sweep ends with the aim centred.
constexpr int k_resting = 0;
constexpr int k_winding_up = 1;
constexpr int k_volleys = 2;
constexpr int k_sweeping = 3;
constexpr int k_dying = 4;

// ---- The cycle clock -------------------------------------------------------------------------------------

constexpr int k_clears_aim_at = 1;
constexpr int k_winds_up_at = 100;
constexpr int k_volleys_at = 160;
constexpr int k_sweeps_at = 400;  // updates of volleys
constexpr int k_sweep_at_least = 715;
constexpr int k_sweep_clock_start = -70;

void cycle_clock(c_med& actor) {
    actor.timer = add_wrapped(actor.timer, 1);
    if (actor.timer == k_clears_aim_at && actor.state == k_resting) {
        actor.i4 = 0;
    } else if (actor.timer == k_winds_up_at && actor.state == k_resting) {
        actor.state = k_winding_up;
    } else if (actor.timer == k_volleys_at && actor.state == k_winding_up) {
        actor.state = k_volleys;
        actor.frame = 0;
        actor.timer = 0;
    }
}

// The scream that opens the sweep.
void start_sweep(c_med& actor) {
    if (actor.timer != k_sweeps_at || actor.state != k_volleys) return;
    actor.state = k_sweeping;
    actor.frame = 0;
    actor.i1 = k_sweep_clock_start;
    actor.timer = 0;
    play_sfx(snd_scream, sfx_channel_7, 0);
}

// The sweep stops only with the aim back in the centre.
void end_sweep(c_med& actor) {
    if (actor.timer <= k_sweep_at_least || actor.state != k_sweeping || actor.frame != 0) return;
    actor.state = k_resting;
    actor.frame = 0;
    actor.i1 = 0;
    actor.timer = 0;
    actor.i4 = 0;
}

// ---- Aim ---------------------------------------------------------------------------------------------------

// The aiming part turns a share of the way to its target angle in every update, faster on hard.
const DifficultyRow<float> k_aim_easing{0.4f, 0.4f, 0.4f, 0.4f, 0.5f, 0.5f};

void ease_aim(c_med& actor) {
    const float* easing = by_difficulty(k_aim_easing);
    if (easing == nullptr) return;
    actor.f2 = (actor.f3 - actor.f13) * *easing;
    actor.f13 += actor.f2;
}

// The client draws the aiming part at the host's angle.
void send_aim(const c_med& actor) {
    if ((steam_running != 1 || netplay_active != 1) && host_fill_watch == 0) return;
    netplay_out_packet.poke_u8(k_packet_area4_miniboss_angle, trunc_to_int(actor.f13));
}

// ---- Wind-up -----------------------------------------------------------------------------------------------

constexpr int k_wind_up_frames = 6;
constexpr int k_ready_at = 120;

void wind_up(c_med& actor) {
    if (actor.state != k_winding_up) return;
    if (anim_clock_4 == 0) actor.frame = (actor.frame + 1) % k_wind_up_frames;
    if (actor.timer == k_ready_at) play_sfx(snd_ready, sfx_channel_7, 0);
}

// ---- Volleys -----------------------------------------------------------------------------------------------

// A volley of three spread shots, then one of four later in the same period.
struct VolleyClock {
    int period;
    int four_at;
};
const DifficultyRow<VolleyClock> k_volley_clocks{
    VolleyClock{160, 100}, VolleyClock{160, 100}, VolleyClock{170, 105},
    VolleyClock{170, 105}, VolleyClock{100, 70},  VolleyClock{100, 70},
};
constexpr int k_three_at = 20;
constexpr int k_muzzle_dx = 1;
constexpr int k_muzzle_dy = 75;
constexpr int k_three_variants[] = {1, 2, 3};
constexpr int k_four_variants[] = {4, 5, 6, 7};

template <std::size_t N>
void fire_volley(const c_med& actor, const int (&variants)[N]) {
    play_sfx(snd_shot2, sfx_channel_8, 0);
    const int x = trunc_to_int(actor.x + static_cast<float>(k_muzzle_dx));
    const int y = trunc_to_int(actor.y + static_cast<float>(k_muzzle_dy));
    for (int variant : variants) spawn_enemy_shot(29, x, y, 0, 0.0f, 0, variant, 0.0f, 0, 0, 0);
}

void volleys(c_med& actor) {
    if (actor.state != k_volleys) return;
    const VolleyClock* clock = by_difficulty(k_volley_clocks);
    if (clock == nullptr) return;
    actor.i1 = (actor.i1 + 1) % clock->period;
    if (actor.i1 == k_three_at) fire_volley(actor, k_three_variants);
    if (actor.i1 == clock->four_at) fire_volley(actor, k_four_variants);
}

// ---- Sweep -------------------------------------------------------------------------------------------------

// Where the aiming part points in each aim frame and where its shot leaves.
struct AimFrame {
    float angle;
    int dx, dy;
};
constexpr AimFrame k_aim_frames[] = {
    {0.0f, 1, 75}, {-15.0f, -5, 74}, {-30.0f, -10, 73}, {-45.0f, -16, 70},
    {15.0f, 7, 74}, {30.0f, 12, 73},  {45.0f, 18, 70},
};

// One sweep cycle: centre to the left, back, to the right and back. The aim moves at each step's
// `aim_at` and a shot leaves at each `shot_at`, but only while the aim frame is the one the shot
// expects, so a sweep cut short fires nothing out of place.
constexpr int k_sweep_steps = 12;
constexpr int k_aim_sequence[k_sweep_steps] = {1, 2, 3, 2, 1, 0, 4, 5, 6, 5, 4, 0};
constexpr int k_shot_frames[k_sweep_steps] = {0, 1, 2, 3, 2, 1, 0, 4, 5, 6, 5, 4};
struct SweepCycle {
    int wraps_at;
    int aim_at[k_sweep_steps];
    int shot_at[k_sweep_steps];
};
constexpr SweepCycle k_sweep_cycles[] = {
    // easy and normal: a step every 30 updates
    {361,
     {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360},
     {10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340}},
    // hard: a step every 20 updates
    {241,
     {20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240},
     {5, 25, 45, 65, 85, 105, 125, 145, 165, 185, 205, 225}},
};
const DifficultyRow<int> k_sweep_cycle_of{0, 0, 0, 0, 1, 1};
constexpr int k_sweep_shot_frame = 5;

void sweep_shot(const c_med& actor, const AimFrame& aim) {
    spawn_enemy_shot(30, trunc_to_int(actor.x + static_cast<float>(aim.dx)),
                     trunc_to_int(actor.y + static_cast<float>(aim.dy)), 0, 0.0f, k_sweep_shot_frame, 0, aim.angle,
                     0, 0, 0);
    play_sfx(snd_blip, sfx_channel_8, 0);
}

void sweep(c_med& actor) {
    if (actor.state != k_sweeping) return;
    actor.i1 = add_wrapped(actor.i1, 1);
    actor.i4 = actor.frame;
    const int* cycle_index = by_difficulty(k_sweep_cycle_of);
    if (cycle_index == nullptr) return;
    const SweepCycle& cycle = k_sweep_cycles[*cycle_index];
    if (actor.i1 == cycle.wraps_at) actor.i1 = 0;
    for (int step = 0; step < k_sweep_steps; ++step) {
        if (actor.i1 == cycle.aim_at[step]) {
            actor.frame = k_aim_sequence[step];
            actor.f3 = k_aim_frames[actor.frame].angle;
        }
        if (actor.i1 == cycle.shot_at[step] && actor.frame == k_shot_frames[step])
            sweep_shot(actor, k_aim_frames[actor.frame]);
    }
}

// ---- Death test, flash ---------------------------------------------------------------------------------------

const DifficultyRow<int> k_hit_limit{60, 90, 80, 115, 110, 150};

// Held every update while it dies, so the counts stay at 0.
void death_test(c_med& actor) {
    const int* limit = by_difficulty(k_hit_limit);
    if (limit == nullptr || actor.damage <= *limit) return;
    actor.state = k_dying;
    actor.i4 = 0;
    actor.timer = 0;
    actor.i1 = 0;
    actor.frame = 0;
}

constexpr int k_drawing_cycle = 5;

void flash(c_med& actor) {
    if (actor.i3 > 0) --actor.i3;
    if (anim_clock_2 == 0) actor.i14 = (actor.i14 + 1) % k_drawing_cycle;
}

// ---- Dying -------------------------------------------------------------------------------------------------

// Explosions on the seventh-update clock: first round the gun's mouth, then over the whole body.
struct BlastBand {
    int from, to;  // death-clock values, both included
    int strip;
    float dx, x_low, x_high;
    float dy, y_low, y_high;
};
constexpr BlastBand k_blast_bands[] = {
    {1, 29, 1, 1.0f, -13.0f, 13.0f, 58.0f, -15.0f, 2.0f},
    {31, 102, 2, 0.0f, -15.0f, 15.0f, 0.0f, -27.0f, 27.0f},
};

// Pieces flung out as it breaks apart: two bursts, each in its table order.
struct Piece {
    int dx, dy;
    float fa, fb;
    int ia;
};
constexpr Piece k_pieces[] = {
    {9, -7, 2.0f, 1.6f, 0},    {-9, -7, 2.0f, -1.6f, 0},   {10, -22, 2.5f, 2.4f, 0}, {-10, -22, 2.5f, -2.4f, 0},
    {9, -36, 3.0f, 3.3f, 0},   {-9, -36, 3.0f, -3.3f, 0},  {9, 7, 2.0f, 1.6f, 1},    {-9, 7, 2.0f, -1.6f, 1},
    {10, 22, 2.5f, 2.4f, 1},   {-10, 22, 2.5f, -2.4f, 1},  {9, 36, 3.0f, 3.3f, 1},   {-9, 36, 3.0f, -3.3f, 1},
    {0, -7, 2.5f, 0.0f, 0},    {0, -22, 3.5f, 0.0f, 0},    {0, -36, 5.0f, 0.0f, 0},  {0, 7, 2.5f, 0.0f, 2},
    {0, 22, 3.5f, 0.0f, 2},    {0, 36, 5.0f, 0.0f, 2},
};
struct PieceBurst {
    int at;
    int first, count;
};
constexpr PieceBurst k_piece_bursts[] = {{108, 0, 12}, {116, 12, 6}};

constexpr int k_big_blast_at = 90;
constexpr int k_gone_at = 120;
constexpr int k_points = 6000;

void blast(const c_med& actor, const BlastBand& band) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    const float dy = math_rnd_range(band.y_low, band.y_high);
    const float dx = math_rnd_range(band.x_low, band.x_high);
    spawn_explosion(trunc_to_int(actor.x + band.dx + dx), trunc_to_int(actor.y + band.dy + dy), band.strip);
}

void fling(const c_med& actor, const PieceBurst& burst) {
    for (int i = burst.first; i < burst.first + burst.count; ++i) {
        const Piece& piece = k_pieces[i];
        const float look = math_rnd(6.0f);
        spawn_enemy_shot(402, trunc_to_int(actor.x + static_cast<float>(piece.dx)),
                         trunc_to_int(actor.y + static_cast<float>(piece.dy)), 0, piece.fa, 0, 0, piece.fb, piece.ia,
                         1, trunc_to_int(6.0f + look));
    }
}

// The end: its points, the event shot that brings in the boss of the area, and its achievement,
// told to the online partner as well.
void beaten(c_med& actor) {
    award_points(actor, k_points);
    spawn_enemy_shot(31, 0, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    actor.remove = 1;
    if (ach_miniboss_4_killed == 0) ach_miniboss_4_killed = 1;
    net_miniboss_4_killed = 1;
}

void dying(c_med& actor) {
    if (actor.state != k_dying) return;
    actor.i5 = add_wrapped(actor.i5, 1);
    for (const BlastBand& band : k_blast_bands)
        if (anim_clock_7 == 0 && actor.i5 >= band.from && actor.i5 <= band.to) blast(actor, band);
    if (actor.i5 == k_big_blast_at) play_sfx(snd_explo7, sfx_channel_2, 0);
    for (const PieceBurst& burst : k_piece_bursts)
        if (actor.i5 == burst.at) fling(actor, burst);
    if (actor.i5 == k_gone_at) beaten(actor);
}

}  // namespace

void behave_area4_miniboss(c_med& actor) {
    cycle_clock(actor);
    start_sweep(actor);
    end_sweep(actor);
    ease_aim(actor);
    send_aim(actor);
    wind_up(actor);
    volleys(actor);
    sweep(actor);
    death_test(actor);
    flash(actor);
    dying(actor);
}

}  // namespace zv
