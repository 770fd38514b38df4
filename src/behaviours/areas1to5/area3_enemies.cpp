/*
 * Behaviours for six area-3 enemy kinds: a power pod and an aiming cannon that share an
 * opening-shell cycle, a leaping jumper with a tongue attack, an arc thrower, a hopping lobber and
 * a fading shooter. Each public behave_ function runs one update for one actor by calling its
 * helpers in a fixed order, and each helper checks the actor's state itself before acting. All
 * progress is kept in the actor's general fields: state, timer, frame and the numbered i and f
 * slots. Timing comes from the global animation clocks, and per-difficulty values come from
 * DifficultyRow tables read through by_difficulty or hit_limit_for_players.
 */
#include "behaviours/areas1to5/area3_enemies.h"

#include <array>
#include <cmath>
#include <numbers>

#include "actors/powerups/powerup.h"
#include "actors/projectile.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// True only when a limit exists for the current players and damage is strictly above it: with a
// limit of 5, a damage of 6 counts and a damage of 5 does not. A null limit never counts.
bool beyond_limit(const c_med& actor, const DifficultyRow<int>& row) {
    const int* limit = hit_limit_for_players(row);
    return limit != nullptr && actor.damage > *limit;
}

// An explosion of the second strip at the actor's whole-pixel position.
void explode_at(const c_med& actor) { spawn_explosion(trunc_to_int(actor.x), trunc_to_int(actor.y), 2); }

// A frame set by an animation clock: at these clock values the frame becomes the given one.
struct ClockFrame {
    // Compared for equality, so the frame changes only on the update when the clock shows exactly
    // this value.
    int clock;
    int frame;
};

// ---- Opening shells (kinds 21 and 22) -----------------------------------------------------------------

constexpr int k_shell_dormant = 0;
// The pod and the cannon share these states. Only the pod uses closing (-1). Destroyed (3) is
// turned into wreck (4) on the same update it is handled, so the burst or break code runs once.
constexpr int k_shell_opening = 1;
constexpr int k_shell_open = 2;
constexpr int k_shell_closing = -1;
constexpr int k_shell_destroyed = 3;
constexpr int k_shell_wreck = 4;

constexpr int k_shell_open_frame = 4;   // the opening ends here and the open loop starts here
constexpr int k_shell_loop_end = 11;    // the open loop shows frames 4 to 10
constexpr int k_shell_wreck_frame = 12;

// Advances one frame on each update where anim_clock_5 is 0. The test follows the step, so the
// shell becomes open on the same update that frame 4 appears.
void shell_opens(c_med& actor) {
    if (actor.state != k_shell_opening) return;
    if (anim_clock_5 == 0) actor.frame = add_wrapped(actor.frame, 1);
    if (actor.frame == k_shell_open_frame) actor.state = k_shell_open;
}

// The wrap happens on the same update as the step, so frame 11 is never left showing.
void shell_open_loop(c_med& actor) {
    if (anim_clock_5 != 0) return;
    actor.frame = add_wrapped(actor.frame, 1);
    if (actor.frame == k_shell_loop_end) actor.frame = k_shell_open_frame;
}

// ---- Power pod (kind 21) ------------------------------------------------------------------------------

constexpr int k_pod_open_for = 100;     // updates open before it closes, at the loop's first frame
constexpr int k_pod_closed_for = 160;   // updates from the start of the closing to the reopening
// The pod wakes once x - 110 < camera_x + 160: within 270 pixels of the view's left edge.
constexpr float k_pod_wake_back = 110.0f;
constexpr float k_pod_wake_ahead = 160.0f;
constexpr int k_pod_points = 1000;
constexpr int k_pod_powerup_state = 1;
constexpr float k_pod_powerup_vy = 3.0f;

// The four pods of the area, each with its power-up; a pod anywhere else keeps the kind it holds.
struct PodDrop {
    int x;
    int powerup;
};
// Matched against the pod's truncated x on every update. A pod at x 512.7 therefore gets power-up
// 1.
constexpr PodDrop k_pod_drops[] = {{512, 1}, {2324, 6}, {3709, 3}, {5260, 2}};

// i4 counts the updates spent open. Closing starts only once the count passes 100 and the loop is
// back on frame 4, so a pod can stay open past 101 updates. i4 is reset so the closing phase
// counts from zero.
void pod_open(c_med& actor) {
    if (actor.state != k_shell_open) return;
    shell_open_loop(actor);
    actor.i4 = add_wrapped(actor.i4, 1);
    if (actor.i4 > k_pod_open_for && actor.frame == k_shell_open_frame) {
        actor.i4 = 0;
        actor.state = k_shell_closing;
    }
}

// Frames step down towards 0 while i4 counts to 160. Reopening then steps the frames up again from
// wherever they stopped.
void pod_closes(c_med& actor) {
    if (actor.state != k_shell_closing) return;
    if (anim_clock_5 == 0 && actor.frame > 0) actor.frame -= 1;
    actor.i4 = add_wrapped(actor.i4, 1);
    if (actor.i4 == k_pod_closed_for) {
        actor.i4 = 0;
        actor.state = k_shell_opening;
    }
}

// Only a dormant pod with i6 at 0 can wake. Closing leads back to opening, so a woken pod never
// becomes dormant again.
void pod_wakes(c_med& actor) {
    if (actor.state == k_shell_dormant && actor.i6 == 0 && actor.x - k_pod_wake_back < camera_x + k_pod_wake_ahead)
        actor.state = k_shell_opening;
}

void pod_drop_kind(c_med& actor) {
    const int x = trunc_to_int(actor.x);
    for (const PodDrop& drop : k_pod_drops)
        if (drop.x == x) actor.i2 = drop.powerup;
}

// Runs on the update the state is 3. Setting the wreck state makes it run only once. The power-up
// takes the kind held in i2.
void pod_bursts(c_med& actor) {
    actor.frame = k_shell_wreck_frame;
    play_sfx(snd_powblow, sfx_channel_1, 0);
    explode_at(actor);
    spawn_powerup(trunc_to_int(actor.x), trunc_to_int(actor.y), actor.i2, k_pod_powerup_state, k_pod_powerup_vy);
    award_points(actor, k_pod_points);
    actor.state = k_shell_wreck;
}

// ---- Aiming cannon (kind 22) --------------------------------------------------------------------------

constexpr float k_cannon_wake_ahead = 280.0f;
// i1 wraps modulo this period while the cannon is open. With 120 it runs from 0 to 119, so every
// volley step, the last being 95, is reached in each cycle.
const DifficultyRow<int> k_cannon_period{130, 130, 120, 120, 125, 125};
// In a two-player game, when i1 reaches this step a fresh truncated draw is stored in i14 as the
// player to aim at.
constexpr int k_cannon_retarget_step = 110;
// Checked only while the cannon is open.
const DifficultyRow<int> k_cannon_hit_limit{5, 10, 8, 12, 10, 14};
constexpr int k_cannon_points = 130;

// The steps of the fire cycle a shot leaves on; the muzzle flashes from one step before each to
// five after it.
struct Volley {
    // Only the first count entries of at are read; the zero fillers are ignored.
    int count;
    std::array<int, 4> at;
};
// For the row {50, 70, 90}, shots leave at i1 values 50, 70 and 90, and the flash covers 49–55,
// 69–75 and 89–95.
const DifficultyRow<Volley> k_cannon_volleys{
    Volley{2, {50, 80, 0, 0}},  Volley{2, {50, 80, 0, 0}},  Volley{3, {50, 70, 90, 0}},
    Volley{3, {50, 70, 90, 0}}, Volley{4, {50, 65, 80, 95}}, Volley{4, {50, 65, 80, 95}},
};
constexpr int k_flash_before = 1;
constexpr int k_flash_after = 5;

constexpr double k_degrees_per_radian = 180.0 / std::numbers::pi;
constexpr float k_half_turn = 180.0f;
constexpr float k_full_turn = 360.0f;
constexpr float k_barrel_ease = 0.1f;  // the barrel covers a tenth of what is left each update
// 360 degrees split into the 16 directions.
constexpr double k_sector = 22.5;
constexpr int k_directions = 16;

// The muzzle and the heading of the shot for each of the barrel's sixteen directions, counted
// anticlockwise from straight up.
struct Muzzle {
    float dx;
    float dy;
    float heading;
};
// The heading is 180 plus 22.5 times the index, with 0 written as 360. Index 4 gives 180 + 90 =
// 270.
constexpr std::array<Muzzle, k_directions> k_cannon_muzzles = {{
    {1.0f, -15.0f, 180.0f},  {-4.0f, -13.0f, 202.5f}, {-8.0f, -10.0f, 225.0f},  {-12.0f, -6.0f, 247.5f},
    {-15.0f, 0.0f, 270.0f},  {-12.0f, 6.0f, 292.5f},  {-11.0f, 11.0f, 315.0f},  {-5.0f, 14.0f, 337.5f},
    {1.0f, 16.0f, 360.0f},   {7.0f, 15.0f, 22.5f},    {11.0f, 11.0f, 45.0f},    {14.0f, 6.0f, 67.5f},
    {15.0f, 0.0f, 90.0f},    {13.0f, -6.0f, 112.5f},  {10.0f, -10.0f, 135.0f},  {6.0f, -13.0f, 157.5f},
}};
constexpr int k_cannon_shot = 19;
constexpr int k_cannon_shot_state = 1;
constexpr int k_straight_flight = 4;  // ib of a type-19 shot that flies along its heading

// True when the counter lies within [step - before, step + after] for any used step. With before
// and after both 0, this is an exact match. A null row gives false.
bool at_volley_step(const Volley* volley, int counter, int before, int after) {
    if (volley == nullptr) return false;
    for (int i = 0; i < volley->count; ++i) {
        const int step = volley->at[static_cast<size_t>(i)];
        if (counter >= step - before && counter <= step + after) return true;
    }
    return false;
}

// Wakes once x is less than 280 pixels to the right of camera_x. The cannon has no closing state,
// so once open it stays open.
void cannon_wakes(c_med& actor) {
    if (actor.state == k_shell_dormant && actor.i6 == 0 && actor.x < camera_x + k_cannon_wake_ahead)
        actor.state = k_shell_opening;
}

// i1 advances only while the cannon is open and i6 is 0. The modulo returns it to 0: with a period
// of 130, a value of 129 steps to 130 % 130 = 0.
void cannon_counts(c_med& actor) {
    if (actor.state != k_shell_open || actor.i6 != 0) return;
    if (const int* period = by_difficulty(k_cannon_period)) actor.i1 = add_wrapped(actor.i1, 1) % *period;
}

// The barrel eases a tenth of the way to its player each update, the short way round.
void cannon_aims(c_med& actor) {
    // atan2(f5, f4) gives the target angle. If it is more than a half turn from the barrel angle
    // f9, it is shifted by a full turn. For example, with f9 at 170 and a target of -170, the
    // target becomes 190, the step is 2 and f9 becomes 172.
    const double target = std::atan2(static_cast<double>(actor.f5), static_cast<double>(actor.f4));
    actor.f10 = static_cast<float>(target * k_degrees_per_radian);
    if (actor.f10 - actor.f9 > k_half_turn) {
        actor.f10 -= k_full_turn;
    } else if (actor.f9 - actor.f10 > k_half_turn) {
        actor.f10 += k_full_turn;
    }
    actor.f11 = (actor.f10 - actor.f9) * k_barrel_ease;
    actor.f9 += actor.f11;
    // f9 itself is never normalised and may pass 180. f12 folds it back through sin and cos, so an
    // f9 of 190 gives an f12 of -170.
    const double barrel = static_cast<double>(actor.f9) / k_degrees_per_radian;
    actor.f12 = static_cast<float>(std::atan2(std::sin(barrel), std::cos(barrel)) * k_degrees_per_radian);
}

// Sixteen sectors of 22.5 degrees centred on the directions; an angle exactly on the edge between
// two sectors keeps the direction the barrel had.
void cannon_direction(c_med& actor) {
    // Shifting by half a sector before flooring centres each direction on its angle. An f12 of 90
    // gives 4.5, so direction 4. An f12 of -90 gives -3.5, which floors to -4 and wraps to 12. An
    // f12 of exactly 11.25 gives 1.0, which is an edge, so the timer keeps its old direction.
    const double steps = (static_cast<double>(actor.f12) + k_sector / 2.0) / k_sector;
    const double sector = std::floor(steps);
    if (sector == steps) return;
    const int direction = static_cast<int>(sector);
    // Adding 16 before the second modulo turns a negative remainder into an index from 0 to 15.
    actor.timer = ((direction % k_directions) + k_directions) % k_directions;
}

// i7 is 1 only on the exact volley steps. After a break, i1 stays 0 because counting stops outside
// the open state, and no row uses step 0, so a wreck never fires.
void cannon_fires(c_med& actor) {
    actor.i7 = 0;
    if (at_volley_step(by_difficulty(k_cannon_volleys), actor.i1, 0, 0)) actor.i7 = 1;
    if (actor.i7 != 1) return;
    // Masking with 15 keeps the index inside the table whatever the timer holds.
    const Muzzle& muzzle = k_cannon_muzzles[static_cast<size_t>(actor.timer & (k_directions - 1))];
    spawn_enemy_shot(k_cannon_shot, trunc_to_int(actor.x + muzzle.dx), trunc_to_int(actor.y + muzzle.dy),
                     k_cannon_shot_state, 0.0f, 0, 0, muzzle.heading, 0, 0, k_straight_flight);
}

// i22 marks the muzzle flash, from one update before each shot to five after it.
void cannon_flash(c_med& actor) {
    actor.i22 = 0;
    if (at_volley_step(by_difficulty(k_cannon_volleys), actor.i1, k_flash_before, k_flash_after)) actor.i22 = 1;
}

void cannon_breaks(c_med& actor) {
    blow_up(actor, {&snd_explo2, &sfx_channel_1, 2, k_cannon_points, false});
    actor.state = k_shell_wreck;
    actor.frame = k_shell_wreck_frame;
    // Clearing i1 stops both firing and the flash, as explained for cannon_fires.
    actor.i1 = 0;
}

// ---- Jumper (kind 23) ---------------------------------------------------------------------------------

constexpr int k_jumper_resting = 0;
constexpr int k_jumper_jumping = 1;
constexpr int k_jumper_landed = 2;
constexpr int k_jumper_attacking = 3;
constexpr int k_jumper_dead = 4;
// Set in i6 when the jumper wakes; resting proceeds only while i6 holds it.
constexpr int k_jumper_active = 2;  // i6

constexpr float k_jumper_wake_ahead = 335.0f;
constexpr float k_jumper_rest_draw = 50.0f;
// The timer starts at the draw from rest_before_leap and counts up to this value, so a larger draw
// means a shorter rest.
constexpr int k_jumper_leaps_at = 100;
constexpr float k_jumper_leap_speed = 5.0f;
// Each update y drops by f3, then f3 loses 0.2 while it is above -6. A leap at speed 5 therefore
// rises for about 25 updates before falling.
constexpr float k_jumper_gravity = 0.2f;
constexpr float k_jumper_fastest_fall = -6.0f;
constexpr float k_jumper_drift = 1.0f;
constexpr int k_jumper_leap_frame = 3;
constexpr int k_jumper_crouch_for = 11;

constexpr int k_pose_standing = 5;
constexpr int k_pose_airborne = 6;

// The resting and attacking frame, set on these values of anim_clock_30.
constexpr ClockFrame k_jumper_breath[] = {{5, 1}, {10, 2}, {20, 1}, {25, 0}};

// The tongue attack: the mouth opens at 7 and shuts at 32; from 12 on the tongue grows a stage on
// every other update, up to 10; the attack ends at 39.
constexpr int k_mouth_opens = 7;
constexpr int k_mouth_shuts = 32;
constexpr int k_tongue_from = 12;
constexpr int k_tongue_last_stage = 10;
constexpr int k_attack_ends = 39;

// The tongue's reach left of x and its width for each stage; stages 0 and 10 keep the last ones.
struct Tongue {
    int reach;
    int width;
};
// A negative reach is the marker that jumper_shapes tests in order to leave i14 and i7 as they
// were.
constexpr Tongue k_keep_tongue = {-1, -1};
constexpr std::array<Tongue, 11> k_tongue_stages = {{
    k_keep_tongue, {20, 22}, {40, 42}, {56, 58}, {66, 68}, {66, 68}, {66, 68}, {56, 58}, {40, 42}, {20, 22},
    k_keep_tongue,
}};

// The body's hit box by pose: its top above y and its height.
struct JumperBody {
    int pose;
    int above;
    int height;
};
// The body box is looked up by the pose in i1. A pose not listed leaves i18 and i22 unchanged.
constexpr JumperBody k_jumper_bodies[] = {{k_pose_standing, 3, 24}, {k_pose_airborne, 22, 40}};

const DifficultyRow<int> k_jumper_hit_limit{17, 24, 23, 30, 29, 40};

// Shots go out at i16 = 0, 60, …, 360, which makes seven. Each angle is i16 - 18 plus a draw on
// 36, and each speed is 6 plus a draw on 3.
constexpr int k_jumper_burst_shot = 425;
constexpr int k_jumper_burst_step = 60;
constexpr int k_jumper_burst_last = 360;
constexpr float k_jumper_burst_dy = 11.0f;
constexpr float k_jumper_burst_spread = 36.0f;
constexpr int k_jumper_burst_skew = 18;
constexpr float k_jumper_burst_speed = 6.0f;
constexpr float k_jumper_burst_speed_draw = 3.0f;
constexpr int k_jumper_burst_ib = 1;
constexpr int k_jumper_points = 230;

void jumper_breathes(c_med& actor) {
    for (const ClockFrame& step : k_jumper_breath)
        if (anim_clock_30 == step.clock) actor.frame = step.frame;
}

int rest_before_leap() {
    const float rest = math_rnd(k_jumper_rest_draw);
    return trunc_to_int(rest);
}

// Runs only while i6 is 0. Setting i6 to 2 makes the wake happen once.
void jumper_wakes(c_med& actor) {
    if (actor.x < camera_x + k_jumper_wake_ahead && actor.i6 == 0) {
        actor.i6 = k_jumper_active;
        actor.timer = rest_before_leap();
    }
}

// The leap is tested by equality. When it happens, the state, upward speed, frame and airborne
// pose are set together.
void jumper_rests(c_med& actor) {
    actor.i1 = k_pose_standing;
    jumper_breathes(actor);
    actor.timer = add_wrapped(actor.timer, 1);
    if (actor.timer == k_jumper_leaps_at) {
        actor.state = k_jumper_jumping;
        actor.f3 = k_jumper_leap_speed;
        actor.frame = k_jumper_leap_frame;
        actor.i1 = k_pose_airborne;
    }
}

void jumper_flies(c_med& actor) {
    actor.y -= actor.f3;
    if (actor.f3 > k_jumper_fastest_fall) actor.f3 -= k_jumper_gravity;
    actor.x -= k_jumper_drift;
}

// Counts the landing crouch to 11 updates, then rests with a new draw. i4 is 0 after a landing,
// while jumper_lashes sets it to 1 after an attack.
void jumper_crouches(c_med& actor) {
    actor.timer = add_wrapped(actor.timer, 1);
    if (actor.timer == k_jumper_crouch_for) {
        actor.timer = rest_before_leap();
        actor.frame = 0;
        actor.state = k_jumper_resting;
        actor.i4 = 0;
    }
}

// On the attack timeline, i3 is 1 from timer 7 to 31. From 12 on, i5 rises one stage whenever
// anim_clock_2 is 0, stopping at 10. At 39 everything resets to rest.
void jumper_lashes(c_med& actor) {
    jumper_breathes(actor);
    actor.timer = add_wrapped(actor.timer, 1);
    if (actor.timer == k_mouth_opens) actor.i3 = 1;
    if (actor.timer == k_mouth_shuts) actor.i3 = 0;
    if (actor.timer >= k_tongue_from && anim_clock_2 == 0 && actor.i5 < k_tongue_last_stage) actor.i5 += 1;
    if (actor.timer == k_attack_ends) {
        actor.frame = 0;
        actor.state = k_jumper_resting;
        actor.i5 = 0;
        actor.i4 = 1;
        actor.timer = rest_before_leap();
    }
}

// The bounds check protects the table lookup for any i5. At stage 4, for example, i14 becomes 66
// and i7 becomes 68.
void jumper_shapes(c_med& actor) {
    if (actor.i5 >= 0 && actor.i5 < static_cast<int>(k_tongue_stages.size())) {
        const Tongue& tongue = k_tongue_stages[static_cast<size_t>(actor.i5)];
        if (tongue.reach >= 0) {
            actor.i14 = tongue.reach;
            actor.i7 = tongue.width;
        }
    }
    for (const JumperBody& body : k_jumper_bodies) {
        if (body.pose != actor.i1) continue;
        actor.i18 = body.above;
        actor.i22 = body.height;
    }
}

// Uses i16 as the loop counter and leaves it at 420. The actor is marked for removal on the same
// update.
void jumper_bursts(c_med& actor) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    for (actor.i16 = 0; actor.i16 <= k_jumper_burst_last; actor.i16 += k_jumper_burst_step) {
        const float speed = math_rnd(k_jumper_burst_speed_draw);
        const float spread = math_rnd(k_jumper_burst_spread);
        spawn_enemy_shot(k_jumper_burst_shot, trunc_to_int(actor.x), trunc_to_int(actor.y + k_jumper_burst_dy), 0,
                         static_cast<float>(actor.i16 - k_jumper_burst_skew) + spread, 0, 0,
                         k_jumper_burst_speed + speed, 0, 0, k_jumper_burst_ib);
    }
    award_points(actor, k_jumper_points);
    actor.remove = 1;
}

// ---- Arc thrower (kind 24) ----------------------------------------------------------------------------

constexpr int k_thrower_dying = 3;
// The frame toggles between 0 and 1 each time anim_clock_7 reaches 0.
constexpr int k_thrower_frames = 2;

// A throw leaves on the updates in which the clock shows one of the phases.
struct ThrowClock {
    // Points to one of the global clocks and is read on each call, so it sees the live value.
    const int* clock;
    int phases;
    std::array<int, 2> at;
};
// The last two rows throw twice per cycle, when anim_clock_90 shows 10 or 20.
const DifficultyRow<ThrowClock> k_thrower_throws{
    ThrowClock{&anim_clock_90, 1, {0, 0}},   ThrowClock{&anim_clock_90, 1, {0, 0}},
    ThrowClock{&anim_clock_80, 1, {0, 0}},   ThrowClock{&anim_clock_80, 1, {0, 0}},
    ThrowClock{&anim_clock_90, 2, {10, 20}}, ThrowClock{&anim_clock_90, 2, {10, 20}},
};
constexpr int k_thrown_object = 21;
constexpr float k_throw_dx = -6.0f;
constexpr float k_throw_dy = -14.0f;
constexpr int k_throw_state = 1;

const DifficultyRow<int> k_thrower_hit_limit{9, 15, 13, 19, 17, 24};

// The death: an explosion on every seventh update while fewer than 50 have passed, the pieces
// at 55, the end at 60.
constexpr int k_thrower_blasts_before = 50;
constexpr float k_thrower_blast_dx = 15.0f;
constexpr float k_thrower_blast_dy = 20.0f;
constexpr int k_thrower_points_per_blast = 20;
constexpr int k_thrower_breaks_at = 55;
constexpr int k_thrower_gone_at = 60;
// The thrower is removed once its x falls more than 30 pixels behind camera_x.
constexpr float k_thrower_left_behind = 30.0f;

// dx offsets the spawn point. fa and fb are passed to the shot unchanged.
struct ThrowerPiece {
    float dx;
    float fa;
    float fb;
};
constexpr ThrowerPiece k_thrower_pieces[] = {{-10.0f, 3.5f, -1.5f}, {10.0f, 3.5f, 1.5f}, {0.0f, 4.5f, 0.0f}};
constexpr int k_thrower_piece_shot = 402;
constexpr float k_thrower_piece_dy = 15.0f;
constexpr int k_thrower_piece_ia = 1;
constexpr int k_thrower_piece_dir = 2;
// Each piece gets 6 plus a draw on 6, truncated.
constexpr float k_thrower_piece_life = 6.0f;

// Five shards fanned 35 degrees apart, from 110 to 250.
constexpr float k_thrower_shards[] = {110.0f, 145.0f, 180.0f, 215.0f, 250.0f};
constexpr int k_thrower_shard_shot = 403;
constexpr int k_thrower_shard_variant = 4;
constexpr float k_thrower_shard_speed = 2.6f;
constexpr int k_thrower_shard_ib = 9;

// True when the chosen clock equals any of its used phases. A null row gives false.
bool throw_due(const ThrowClock* row) {
    if (row == nullptr) return false;
    for (int i = 0; i < row->phases; ++i)
        if (*row->clock == row->at[static_cast<size_t>(i)]) return true;
    return false;
}

// The throw starts 6 pixels left of and 14 above the thrower.
void thrower_throws(const c_med& actor) {
    const float sideways = math_rnd_range(-0.6f, -2.0f);
    const float upwards = math_rnd_range(2.0f, 3.0f);
    spawn_enemy_shot(k_thrown_object, trunc_to_int(actor.x + k_throw_dx), trunc_to_int(actor.y + k_throw_dy),
                     k_throw_state, upwards, 0, 0, sideways, 0, 0, 0);
}

void thrower_blasts(c_med& actor) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    const float dy = math_rnd_range(-k_thrower_blast_dy, k_thrower_blast_dy);
    const float dx = math_rnd_range(-k_thrower_blast_dx, k_thrower_blast_dx);
    spawn_explosion(trunc_to_int(actor.x + dx), trunc_to_int(actor.y + dy), 2);
    award_points(actor, k_thrower_points_per_blast);
}

// Spawns three pieces and then five shards.
void thrower_breaks_up(const c_med& actor) {
    for (const ThrowerPiece& piece : k_thrower_pieces) {
        const float life = math_rnd(k_thrower_piece_life);
        spawn_enemy_shot(k_thrower_piece_shot, trunc_to_int(actor.x + piece.dx),
                         trunc_to_int(actor.y + k_thrower_piece_dy), 0, piece.fa, 0, 0, piece.fb, k_thrower_piece_ia,
                         k_thrower_piece_dir, trunc_to_int(k_thrower_piece_life + life));
    }
    for (const float heading : k_thrower_shards)
        spawn_enemy_shot(k_thrower_shard_shot, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, heading, 0,
                         k_thrower_shard_variant, k_thrower_shard_speed, 0, 0, k_thrower_shard_ib);
}

// i4 counts the updates spent dying. A blast comes whenever anim_clock_7 is 0 while i4 is below
// 50, the pieces come at 55 and removal at 60. Throws have already stopped, because they need a
// state below 3.
void thrower_dies(c_med& actor) {
    actor.i4 = add_wrapped(actor.i4, 1);
    if (anim_clock_7 == 0 && actor.i4 < k_thrower_blasts_before) thrower_blasts(actor);
    if (actor.i4 == k_thrower_breaks_at) thrower_breaks_up(actor);
    if (actor.i4 == k_thrower_gone_at) actor.remove = 1;
}

// ---- Lobber (kind 25) ---------------------------------------------------------------------------------

constexpr int k_lobber_resting = 0;
constexpr int k_lobber_hopping = 1;
constexpr int k_lobber_dead = 3;
constexpr int k_lobber_frames = 2;

struct LobSteps {
    int count;
    std::array<int, 2> at;
};
// Steps are compared with i1, which counts the updates of a hop and returns to 0 on landing. A
// throw can therefore fall only within a hop.
const DifficultyRow<LobSteps> k_lobber_throws{
    LobSteps{1, {40, 0}}, LobSteps{1, {40, 0}}, LobSteps{1, {40, 0}},
    LobSteps{1, {40, 0}}, LobSteps{2, {34, 48}}, LobSteps{2, {34, 48}},
};
constexpr int k_lobbed_object = 22;
constexpr float k_lob_dy = -11.0f;
constexpr int k_lob_state = 1;

constexpr int k_lobber_rests_for = 90;
constexpr float k_lobber_hop_speed = 6.0f;
// A hop at 6 with this gravity peaks at about update 43 and comes down past f2 at about update 87,
// so steps 34 to 48 fall near the top.
constexpr float k_lobber_gravity = 0.14f;
constexpr int k_lobber_points = 90;

// True when step equals any used entry. A null row gives false.
bool lob_due(const LobSteps* steps, int step) {
    if (steps == nullptr) return false;
    for (int i = 0; i < steps->count; ++i)
        if (steps->at[static_cast<size_t>(i)] == step) return true;
    return false;
}

void lobber_throws(const c_med& actor) {
    const float sideways = math_rnd_range(-0.2f, -2.0f);
    const float upwards = math_rnd_range(2.0f, 3.0f);
    spawn_enemy_shot(k_lobbed_object, trunc_to_int(actor.x), trunc_to_int(actor.y + k_lob_dy), k_lob_state, upwards,
                     0, 0, sideways, 0, 0, 0);
}

// Overshooting the ground in f2 snaps y back onto it, ends the hop and clears the hop counter.
void lobber_hops(c_med& actor) {
    actor.i1 = add_wrapped(actor.i1, 1);
    actor.y -= actor.f3;
    actor.f3 -= k_lobber_gravity;
    if (actor.y > actor.f2) {
        actor.y = actor.f2;
        actor.state = k_lobber_resting;
        actor.i1 = 0;
    }
}

// The rest timer advances only while i6 is 0. When the hop starts, the current y is saved in f2 as
// the ground to land on.
void lobber_rests(c_med& actor) {
    if (actor.i6 == 0) actor.timer = add_wrapped(actor.timer, 1);
    if (actor.timer == k_lobber_rests_for) {
        actor.state = k_lobber_hopping;
        actor.f3 = k_lobber_hop_speed;
        actor.timer = 0;
        actor.f2 = actor.y;
    }
}

// ---- Fading shooter (kind 27) -------------------------------------------------------------------------

// The extra appearances of a cycle: a fixed number, or int(rnd(high)), or int(rnd(low, high)).
enum class ExtraDraw { fixed, up_to, between };
struct Extras {
    ExtraDraw draw;
    int fixed;
    float low;
    float high;
};
// state is used as a counter that wraps modulo this cycle, and it advances only while i6 is 0. A
// run starts each time it reaches 1.
const DifficultyRow<int> k_fader_cycle{100, 130, 130, 140, 130, 150};
const DifficultyRow<Extras> k_fader_extras{
    Extras{ExtraDraw::fixed, 0, 0.0f, 0.0f},   Extras{ExtraDraw::fixed, 1, 0.0f, 0.0f},
    Extras{ExtraDraw::up_to, 0, 0.0f, 2.0f},   Extras{ExtraDraw::between, 0, 1.0f, 3.0f},
    Extras{ExtraDraw::fixed, 1, 0.0f, 0.0f},   Extras{ExtraDraw::fixed, 2, 0.0f, 0.0f},
};
constexpr int k_fader_run_starts = 1;
constexpr float k_fader_glow_step = 0.1f;
constexpr int k_fader_glow_until = 10;
constexpr int k_fader_turns_up = 1;     // body frame 7; in a two-player game the next target
constexpr int k_fader_aims = 5;         // body frame 8
constexpr int k_fader_fires = 9;
constexpr int k_fader_vanishes = 10;    // the glow goes out
constexpr int k_fader_shown_for = 20;   // after this a pause of up to ten updates
constexpr float k_fader_pause_draw = -10.0f;
constexpr int k_fader_first_frame = 7;
constexpr int k_fader_second_frame = 8;

constexpr int k_fader_shot = 8;
constexpr float k_fader_shot_speed = 0.6f;
constexpr float k_fader_box_dx = -7.0f;
constexpr float k_fader_box_dy = -16.0f;
constexpr int k_fader_box_w = 15;
constexpr int k_fader_box_h = 33;

// The shot's variant by the facing the contact pass wrote: 1 to the left, 2 to the right.
struct Facing {
    int facing;
    int variant;
};
constexpr Facing k_fader_facings[] = {{1, 1}, {2, 2}};

// The fixed and up_to draws ignore low; only between uses both bounds.
int extra_appearances(const Extras& extras) {
    if (extras.draw == ExtraDraw::up_to) {
        const float count = math_rnd(extras.high);
        return trunc_to_int(count);
    }
    if (extras.draw == ExtraDraw::between) {
        const float count = math_rnd_range(extras.low, extras.high);
        return trunc_to_int(count);
    }
    return extras.fixed;
}

// At the start of a run, i3 switches appearances on and i2 receives the number of extra
// appearances for the difficulty.
void fader_cycles(c_med& actor) {
    if (actor.i6 != 0) return;
    if (const int* cycle = by_difficulty(k_fader_cycle)) actor.state = add_wrapped(actor.state, 1) % *cycle;
    if (actor.state != k_fader_run_starts) return;
    actor.i3 = 1;
    if (const Extras* extras = by_difficulty(k_fader_extras)) actor.i2 = extra_appearances(*extras);
}

// Alpha rises by 0.1 on each update the timer is at or below 10, clamped at 1.
void fader_glows(c_med& actor) {
    if (actor.i3 != 1) return;
    actor.timer = add_wrapped(actor.timer, 1);
    if (actor.timer <= k_fader_glow_until) actor.alpha += k_fader_glow_step;
    if (actor.alpha > 1.0f) actor.alpha = 1.0f;
}

// Each appearance is timed by the timer: frame 7 at 1, frame 8 at 5, the shot at 9 and hiding at
// 10. After 20, the timer restarts from a draw on -10 and i1 counts one appearance. Once i1 passes
// i2, the run ends, so i2 = 1 gives two appearances.
void fader_shows_itself(c_med& actor) {
    if (actor.timer == k_fader_turns_up) {
        actor.i4 = k_fader_first_frame;
        // In a two-player game, i7 alternates between 0 and 1 on each appearance.
        if (player_count == 2) actor.i7 = (actor.i7 + 1) % 2;
    }
    if (actor.timer == k_fader_aims) actor.i4 = k_fader_second_frame;
    if (actor.timer == k_fader_vanishes) actor.alpha = 0.0f;
    if (actor.i3 == 1 && actor.timer > k_fader_shown_for) {
        const float pause = math_rnd(k_fader_pause_draw);
        actor.timer = trunc_to_int(pause);
        actor.i1 = add_wrapped(actor.i1, 1);
    }
    if (actor.i1 > actor.i2) {
        actor.i3 = 0;
        actor.i1 = 0;
        actor.i2 = 0;
        actor.timer = 0;
    }
}

// Fires only at timer 9, and only if the 15 by 33 box at x - 7, y - 16 touches the view with its
// margin. A facing in i14 other than 1 or 2 fires nothing.
void fader_fires(const c_med& actor) {
    if (actor.timer != k_fader_fires) return;
    if (!rects_touch(actor_box(actor, k_fader_box_dx, k_fader_box_dy, k_fader_box_w, k_fader_box_h),
                     view_with_margin()))
        return;
    for (const Facing& facing : k_fader_facings)
        if (facing.facing == actor.i14)
            spawn_enemy_shot(k_fader_shot, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, 0.0f, 0, facing.variant,
                             k_fader_shot_speed, 0, 0, 0);
}

}  // namespace

// Waking comes last, so a pod woken on this update first steps its frame on a later update.
void behave_power_pod(c_med& actor) {
    shell_opens(actor);
    pod_open(actor);
    pod_closes(actor);
    pod_wakes(actor);
    pod_drop_kind(actor);
    if (actor.state == k_shell_destroyed) pod_bursts(actor);
}

// The cannon is woken first, so it can begin opening on the same update.
void behave_aiming_cannon(c_med& actor) {
    cannon_wakes(actor);
    shell_opens(actor);
    if (actor.state == k_shell_open) shell_open_loop(actor);
    cannon_counts(actor);
    if (actor.i1 == k_cannon_retarget_step && players_in_play == 2) {
        const float target = math_rnd(2.0f);
        actor.i14 = trunc_to_int(target);
    }
    if (actor.state == k_shell_open) cannon_aims(actor);
    cannon_direction(actor);
    cannon_fires(actor);
    cannon_flash(actor);
    // A break is possible only while the cannon is open; damage is not tested in the other states.
    if (actor.state == k_shell_open && beyond_limit(actor, k_cannon_hit_limit)) actor.state = k_shell_destroyed;
    if (actor.state == k_shell_destroyed) cannon_breaks(actor);
}

// The hit limit is tested in every state, and a dead jumper bursts and is removed on the same
// update.
void behave_jumper(c_med& actor) {
    jumper_wakes(actor);
    if (actor.state == k_jumper_resting && actor.i6 == k_jumper_active) jumper_rests(actor);
    if (actor.state == k_jumper_jumping) jumper_flies(actor);
    if (actor.state == k_jumper_landed) jumper_crouches(actor);
    if (actor.state == k_jumper_attacking) jumper_lashes(actor);
    jumper_shapes(actor);
    if (beyond_limit(actor, k_jumper_hit_limit)) actor.state = k_jumper_dead;
    if (actor.state == k_jumper_dead) jumper_bursts(actor);
}

// Throws need a state below dying and i6 at 0. Removal behind the camera applies in every state,
// including while dying.
void behave_arc_thrower(c_med& actor) {
    if (anim_clock_7 == 0) actor.frame = add_wrapped(actor.frame, 1) % k_thrower_frames;
    if (actor.state < k_thrower_dying && actor.i6 == 0 && throw_due(by_difficulty(k_thrower_throws)))
        thrower_throws(actor);
    if (beyond_limit(actor, k_thrower_hit_limit)) actor.state = k_thrower_dying;
    if (actor.state == k_thrower_dying) thrower_dies(actor);
    if (actor.x < camera_x - k_thrower_left_behind) actor.remove = 1;
}

// The lob test runs before the hop, so it sees the step reached on the previous update.
void behave_lobber(c_med& actor) {
    if (anim_clock_6 == 0) actor.frame = add_wrapped(actor.frame, 1) % k_lobber_frames;
    if (lob_due(by_difficulty(k_lobber_throws), actor.i1)) lobber_throws(actor);
    if (actor.state == k_lobber_hopping) lobber_hops(actor);
    if (actor.state == k_lobber_resting) lobber_rests(actor);
    actor.shot_through = true;
    if (actor.state == k_lobber_dead) {
        blow_up(actor, {&snd_explo5, &sfx_channel_7, 2, k_lobber_points, false});
        actor.remove = 1;
    }
}

// The cycle runs first, so a run started on this update glows on the same update.
void behave_fading_shooter(c_med& actor) {
    fader_cycles(actor);
    fader_glows(actor);
    fader_shows_itself(actor);
    fader_fires(actor);
}

}  // namespace zv
