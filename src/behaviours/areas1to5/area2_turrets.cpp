/*
 * Runs four shaft enemies. The aiming turret swings its gun a tenth of the way towards the angle
 * of (f4, f5) each update and picks one of sixteen muzzles from that angle. It fires on fixed
 * steps of a cycle timed by difficulty, and past its hit limit it breaks into 41 pieces and
 * becomes a wreck that no longer fires. The nest opens once a cycle to release one drifter, and
 * when destroyed bursts into pieces and a swarm sized by difficulty. Drifters either wander in a
 * band of the shaft or fall, easing their speeds towards drawn targets, while the swinging shooter
 * sways on its chain and fires on its own cycle.
 */
#include "behaviours/areas1to5/area2_turrets.h"

#include <array>
#include <cmath>

#include "actors/projectile.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// The cycle steps a kind fires on; only the first `count` are used.
struct FireSteps {
    int count;
    std::array<int, 3> at;
};

// A missing difficulty row gives null and means no shot. Only the first count entries are
// compared, so the zero padding in shorter rows never fires.
bool fires_at(const FireSteps* steps, int counter) {
    if (steps == nullptr) return false;
    for (int i = 0; i < steps->count; ++i)
        if (steps->at[static_cast<size_t>(i)] == counter) return true;
    return false;
}

// The easing of a speed towards its target: 1 while the target lies above it, 2 while below; an
// equal speed keeps the direction it had.
constexpr int k_ease_up = 1;
constexpr int k_ease_down = 2;

int easing_towards(float target, float speed, int direction) {
    if (target > speed) return k_ease_up;
    if (target < speed) return k_ease_down;
    return direction;
}

// With step 0.02 and target 1.0, a speed of 0.99 steps to 1.01. Recomputing the direction every
// update then keeps it swapping sides one step around the target, while a direction fixed once
// leaves it one step past.
void ease(float& speed, float target, int direction, float step) {
    if (direction == k_ease_up && speed < target) speed += step;
    if (direction == k_ease_down && speed > target) speed -= step;
}

// ---- Aiming turret (kind 15) -------------------------------------------------------------------------

constexpr int k_turret_active = 0;
constexpr int k_turret_destroyed = 2;
constexpr int k_turret_wreck = 3;

const DifficultyRow<int> k_turret_period{153, 153, 140, 140, 130, 130};
const DifficultyRow<int> k_turret_hit_limit{12, 17, 16, 22, 20, 26};
// On the first four rows the turret fires at steps 50 and 70, and on the last two at 50, 65 and
// 80; with a period of 153, the first row gives two shots every 153 updates.
const DifficultyRow<FireSteps> k_turret_fire_steps{
    FireSteps{2, {50, 70, 0}}, FireSteps{2, {50, 70, 0}}, FireSteps{2, {50, 70, 0}},
    FireSteps{2, {50, 70, 0}}, FireSteps{3, {50, 65, 80}}, FireSteps{3, {50, 65, 80}},
};
// On this step, with two players in play, i14 is redrawn from math_rnd(2).
constexpr int k_turret_retarget_step = 100;
constexpr float k_turret_fire_below_view_y = 540.0f;  // the view must be at least this low to fire

constexpr double k_radians_to_degrees = 57.29578;
constexpr float k_half_turn = 180.0f;
constexpr float k_full_turn = 360.0f;
constexpr float k_gun_swing = 10.0f;  // the gun covers a tenth of what is left each update
constexpr float k_sector = 22.5f;
constexpr int k_directions = 16;

// The muzzle and the heading of the shot for each of the gun's sixteen directions, counted
// anticlockwise from straight up.
struct Muzzle {
    float dx;
    float dy;
    float heading;
};
constexpr std::array<Muzzle, k_directions> k_turret_muzzles = {{
    {1.0f, -25.0f, 180.0f},   {-10.0f, -23.0f, 202.5f}, {-17.0f, -17.0f, 225.0f}, {-22.0f, -10.0f, 247.5f},
    {-25.0f, 1.0f, 270.0f},   {-22.0f, 12.0f, 292.5f},  {-17.0f, 19.0f, 315.0f},  {-10.0f, 25.0f, 337.5f},
    {1.0f, 26.0f, 360.0f},    {12.0f, 25.0f, 22.5f},    {19.0f, 19.0f, 45.0f},    {24.0f, 12.0f, 67.5f},
    {27.0f, 1.0f, 90.0f},     {24.0f, -10.0f, 112.5f},  {19.0f, -17.0f, 135.0f},  {12.0f, -23.0f, 157.5f},
}};
constexpr int k_turret_shot = 19;
constexpr int k_turret_shot_state = 1;
constexpr int k_straight_flight = 4;  // ib of a type-19 shot that flies along its heading

constexpr int k_turret_pieces = 41;
constexpr int k_turret_piece_shot = 407;
constexpr int k_turret_piece_state = 1;
constexpr int k_turret_points = 200;

// The gun's direction for an angle in (-180, 180]: sectors of 22.5 degrees centred on the sixteen
// directions, each taking its lower edge (11.25 is direction 1, -11.25 direction 0).
int direction_of(float angle) {
    // For -170, -7.56 + 0.5 floors to -8; the plain remainder of a negative sector stays negative,
    // so the second modulo turns -8 into 8.
    const int sector = trunc_to_int(std::floor(angle / k_sector + 0.5f));
    return ((sector % k_directions) + k_directions) % k_directions;
}

// Folds any angle into (-180, 180]: 190 becomes -170, -180 becomes 180, and 540 becomes 180.
float within_half_turn(float angle) {
    float normal = std::fmod(angle, k_full_turn);
    if (normal > k_half_turn) {
        normal -= k_full_turn;
    } else if (normal <= -k_half_turn) {
        normal += k_full_turn;
    }
    return normal;
}

// The gun swings a tenth of the way to its player each update, the short way round.
void turret_swings(c_med& actor) {
    // atan2 of (f5, f4) is the angle of the vector (f4, f5), converted to degrees between -180 and
    // 180.
    const double raw = std::atan2(static_cast<double>(actor.f5), static_cast<double>(actor.f4)) * k_radians_to_degrees;
    actor.f10 = static_cast<float>(raw);
    // The target is moved beside the gun's unfolded angle f9. With f9 at 170 and a target of -170
    // the gap is 340, so 360 is added and f10 becomes 190. f11 is then 2 and f9 moves to 172
    // instead of swinging 34 degrees back the long way.
    if (std::fabs(actor.f10 - actor.f9) > k_half_turn)
        actor.f10 += k_full_turn * std::round((actor.f9 - actor.f10) / k_full_turn);
    actor.f11 = (actor.f10 - actor.f9) / k_gun_swing;
    // f9 itself is never folded and can wind past 180 over several turns; f12 is the folded copy
    // the frame comes from.
    actor.f9 += actor.f11;
    actor.f12 = within_half_turn(actor.f9);
    actor.frame = direction_of(actor.f12);
}

void turret_fires(const c_med& actor) {
    // direction_of always returns 0 to 15, so the frame indexes the muzzle table directly.
    const Muzzle& muzzle = k_turret_muzzles[static_cast<size_t>(actor.frame)];
    spawn_enemy_shot(k_turret_shot, trunc_to_int(actor.x + muzzle.dx), trunc_to_int(actor.y + muzzle.dy),
                     k_turret_shot_state, 0.0f, 0, 0, muzzle.heading, 0, 0, k_straight_flight);
}

void turret_breaks_up(c_med& actor) {
    // i12 serves as the loop counter and is left at 41.
    for (actor.i12 = 0; actor.i12 < k_turret_pieces; ++actor.i12) {
        const float spin = math_rnd(2.6f);
        const float look = math_rnd(2.0f);
        const float drift = math_rnd(3.0f);
        const float dy = math_rnd(22.0f);
        const float dx = math_rnd(22.0f);
        spawn_enemy_shot(k_turret_piece_shot, trunc_to_int(actor.x + (11.0f - dx)),
                         trunc_to_int(actor.y + (11.0f - dy)), k_turret_piece_state, 1.5f - drift, trunc_to_int(look),
                         0, spin, 0, 0, 0);
    }
    // Moving to state 3 makes state 2 last one update, so the pieces, blast and points come once.
    // The timer counts only below state 2, so once set to 0 it stays there and never reaches a
    // fire step.
    blow_up(actor, {&snd_explo2, &sfx_channel_1, 2, k_turret_points, false});
    actor.frame = 0;
    actor.timer = 0;
    actor.state = k_turret_wreck;
}

// ---- Drifter nest (kind 16) --------------------------------------------------------------------------

constexpr int k_nest_intact = 0;
constexpr int k_nest_destroyed = 2;

const DifficultyRow<int> k_nest_period{60, 48, 50, 40, 45, 36};
const DifficultyRow<int> k_nest_hit_limit{8, 14, 13, 17, 16, 22};
// A swarm of 0 on the first two rows means a burst nest frees no extra drifters there.
const DifficultyRow<int> k_nest_swarm{0, 0, 8, 8, 7, 7};

constexpr int k_nest_opening_step = 1;
constexpr int k_nest_release_frame = 4;
constexpr int k_nest_closed_frame = 5;  // the opening ends here, back at frame 0
constexpr int k_drifter_release = 18;
constexpr int k_nest_release_ib = 5;
constexpr float k_nest_mouth_dx = -11.0f;
constexpr float k_nest_mouth_dy = -1.0f;

struct NestPiece {
    float dx;
    float dy;
    float fa;
};
constexpr NestPiece k_nest_pieces[] = {{0.0f, -5.0f, 3.0f}, {-4.0f, 0.0f, 1.5f}, {0.0f, 5.0f, 0.0f}};
constexpr int k_nest_piece_shot = 402;
constexpr int k_nest_piece_dir = 3;
constexpr float k_nest_piece_fb = -2.0f;
constexpr int k_nest_points = 130;

void release_drifter(int x, int y) {
    spawn_enemy_shot(k_drifter_release, x, y, 0, 0.0f, 0, 0, 0.0f, 0, 0, k_nest_release_ib);
}

// The opening starts when the cycle timer is 1, so once a period, and the frame advances on each
// update where anim_clock_5 is 0. The release check follows the advance, so the drifter leaves on
// the update frame becomes 4. The next advance reaches 5, which resets to frame 0 and ends the
// opening, so each opening releases one drifter, and only while i6 is 0.
void nest_opens(c_med& actor) {
    if (actor.timer == k_nest_opening_step) actor.i14 = 1;
    if (actor.i14 == 1 && anim_clock_5 == 0) actor.frame = add_wrapped(actor.frame, 1);
    if (actor.frame == k_nest_closed_frame) {
        actor.frame = 0;
        actor.i14 = 0;
    }
    if (actor.frame == k_nest_release_frame && anim_clock_5 == 0 && actor.i6 == 0)
        release_drifter(trunc_to_int(actor.x + k_nest_mouth_dx), trunc_to_int(actor.y + k_nest_mouth_dy));
}

// The nest is removed in the same update, so the burst runs once; i7 is the swarm's loop counter.
void nest_bursts(c_med& actor) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    for (const NestPiece& piece : k_nest_pieces) {
        const float life = math_rnd(5.0f);
        spawn_enemy_shot(k_nest_piece_shot, trunc_to_int(actor.x + piece.dx), trunc_to_int(actor.y + piece.dy), 0,
                         piece.fa, 0, 0, k_nest_piece_fb, 0, k_nest_piece_dir, trunc_to_int(life + 6.0f));
    }
    if (const int* swarm = by_difficulty(k_nest_swarm)) {
        for (actor.i7 = 0; actor.i7 < *swarm; ++actor.i7) {
            const float dy = math_rnd(16.0f);
            const float dx = math_rnd(4.0f);
            release_drifter(trunc_to_int(actor.x - dx), trunc_to_int(actor.y + 8.0f - dy));
        }
    }
    award_points(actor, k_nest_points);
    actor.remove = 1;
}

// ---- Drifter (kind 17) -------------------------------------------------------------------------------

constexpr int k_drifter_alive = 0;
constexpr int k_drifter_shot = 1;
constexpr int k_drifter_fallen = 2;
constexpr int k_free_drifter = 0;
constexpr int k_falling_drifter = 1;

constexpr int k_drifter_frames = 2;
// Ages are read before drifter_moves adds one, so if i1 starts at 0, age 5 is the sixth update.
constexpr int k_drifter_new_targets_age = 5;
constexpr int k_drifter_easing_age = 7;
constexpr float k_drifter_sideways_ease = 0.02f;
constexpr float k_drifter_vertical_ease = 0.03f;

// Free drifters keep to a band of the shaft: pushed up again below y 1300 and, left of x 2690,
// down again above y 1205. Right of x 2690 the band flag makes one new target per crossing; left
// of it both lines share the flag, so a drifter outside the band draws a new target every update.
constexpr float k_band_floor = 1300.0f;
constexpr float k_band_ceiling = 1205.0f;
constexpr float k_band_ceiling_ends_x = 2690.0f;

constexpr int k_falling_turn_age = 29;
constexpr int k_falling_easing_age = 30;
constexpr float k_falling_floor = 742.0f;

// A falling drifter's turn at age 29, by the release it came from and the way it drifts (speed
// above 0 for the leftward ones, below 0 for the rightward ones).
struct FallingTurn {
    int release;
    bool leftwards;
    float low;
    float high;
};
constexpr FallingTurn k_falling_turns[] = {
    {3, true, 0.7f, -0.3f}, {2, false, -0.7f, 0.3f}, {1, true, 0.6f, -0.3f}, {4, false, -0.6f, 0.3f}};

const DifficultyRow<bool> k_drifter_leaves_spore{false, false, false, false, true, true};
constexpr int k_drifter_spore_shot = 435;
constexpr int k_drifter_points = 10;

// f3 is subtracted from x, so a positive sideways speed moves left, while f2 adds to y.
void drifter_moves(c_med& actor) {
    actor.i1 = add_wrapped(actor.i1, 1);
    actor.x -= actor.f3;
    actor.y += actor.f2;
}

void drifter_wanders(c_med& actor) {
    const int age = actor.i1;
    drifter_moves(actor);
    if (age == k_drifter_new_targets_age) {
        const float vertical = math_rnd_range(1.0f, -1.0f);
        const float sideways = math_rnd_range(0.5f, 1.0f);
        actor.f8 = vertical;
        actor.f6 = sideways;
    }
    // From age 7 the direction is recomputed every update, so the speeds settle within one step of
    // their targets: 0.02 sideways and 0.03 vertically.
    if (age >= k_drifter_easing_age) {
        actor.i2 = easing_towards(actor.f6, actor.f3, actor.i2);
        actor.i4 = easing_towards(actor.f8, actor.f2, actor.i4);
        ease(actor.f3, actor.f6, actor.i2, k_drifter_sideways_ease);
        ease(actor.f2, actor.f8, actor.i4, k_drifter_vertical_ease);
    }
    // A drifter passing y 1300 with i7 at 0 gets a rising target and sets i7. Further updates over
    // 1300 leave that target alone until y drops back under 1300 and i7 clears.
    if (actor.y > k_band_floor && actor.i7 == 0) {
        const float rise = math_rnd_range(-0.2f, -1.0f);
        actor.f8 = rise;
        actor.i7 = 1;
    }
    if (actor.y < k_band_floor) actor.i7 = 0;
    if (actor.x < k_band_ceiling_ends_x) {
        if (actor.y < k_band_ceiling && actor.i7 == 0) {
            const float sink = math_rnd_range(0.2f, 1.0f);
            actor.f8 = sink;
            actor.i7 = 1;
        }
        if (actor.y > k_band_ceiling) actor.i7 = 0;
    }
}

void drifter_falls(c_med& actor) {
    const int age = actor.i1;
    drifter_moves(actor);
    // Only the first row matching both the release in i5 and the sign of f3 sets f6; with no
    // match, f6 keeps its earlier value. For example, release 3 with f3 at 0.5 draws from
    // math_rnd_range(0.7, -0.3).
    if (age == k_falling_turn_age) {
        for (const FallingTurn& turn : k_falling_turns) {
            const bool drifts_that_way = turn.leftwards ? actor.f3 > 0.0f : actor.f3 < 0.0f;
            if (turn.release != actor.i5 || !drifts_that_way) continue;
            const float target = math_rnd_range(turn.low, turn.high);
            actor.f6 = target;
            break;
        }
    }
    // The direction is fixed once, at age 30, so the sideways speed stops at most one step past
    // its target.
    if (age == k_falling_easing_age) actor.i2 = easing_towards(actor.f6, actor.f3, actor.i2);
    if (age >= k_falling_easing_age) ease(actor.f3, actor.f6, actor.i2, k_drifter_sideways_ease);
}

void drifter_pops(c_med& actor) {
    blow_up(actor, {&snd_explo5, &sfx_channel_7, 1, k_drifter_points, true});
    // On the last two rows a popped drifter also leaves a type-435 shot, passed its i6.
    const bool* spore = by_difficulty(k_drifter_leaves_spore);
    if (spore != nullptr && *spore)
        spawn_enemy_shot(k_drifter_spore_shot, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, 0.0f, 0, 0, 0.0f, 0,
                         0, actor.i6);
}

// ---- Swinging shooter (kind 18) ----------------------------------------------------------------------

constexpr int k_shooter_shot_down = 1;

constexpr float k_chain_top_dx = 4.0f;     // the chain's links start at x + 4, x + 3 and x + 7
constexpr float k_chain_middle_dx = 3.0f;
constexpr float k_chain_anchor_dx = 7.0f;
constexpr float k_chain_top_lag = 2.1f;    // the links follow the sway divided by these
constexpr float k_chain_middle_lag = 1.4f;
constexpr float k_sway_step = 0.1f;
constexpr float k_sway_turn = 1.1f;
constexpr int k_sway_right = 0;
constexpr int k_sway_left = 1;

const DifficultyRow<int> k_shooter_period{100, 130, 120, 100, 120, 110};
const DifficultyRow<FireSteps> k_shooter_steps_one_in_play{
    FireSteps{1, {0, 0, 0}}, FireSteps{1, {0, 0, 0}}, FireSteps{2, {0, 25, 0}},
    FireSteps{2, {0, 25, 0}}, FireSteps{3, {0, 20, 40}}, FireSteps{3, {0, 20, 40}},
};
const DifficultyRow<FireSteps> k_shooter_steps_both_in_play{
    FireSteps{2, {0, 30, 0}}, FireSteps{2, {0, 30, 0}}, FireSteps{2, {0, 25, 0}},
    FireSteps{2, {0, 25, 0}}, FireSteps{3, {0, 20, 40}}, FireSteps{3, {0, 20, 40}},
};
constexpr float k_shooter_muzzle_dy = 3.0f;
constexpr int k_shooter_shot = 19;
constexpr int k_shooter_shot_state = 1;

constexpr float k_shooter_halves_dy = 6.0f;
constexpr int k_shooter_half_shot = 426;
constexpr float k_shooter_half_speed = 6.0f;
constexpr int k_shooter_points = 90;

// The timer holds the sway direction: f3 grows by 0.1 while it is 0 and shrinks while it is 1,
// flipping at 1.1 and -1.1. x swings by f3, while the top and middle links follow by f3/2.1 and
// f3/1.4, so the top link moves least.
void shooter_sways(c_med& actor) {
    actor.f1 += actor.f3 / k_chain_top_lag;
    actor.f2 += actor.f3 / k_chain_middle_lag;
    actor.x += actor.f3;
    actor.f3 += actor.timer == k_sway_right ? k_sway_step : -k_sway_step;
    if (actor.f3 >= k_sway_turn) actor.timer = k_sway_left;
    if (actor.f3 <= -k_sway_turn) actor.timer = k_sway_right;
}

void shooter_fires(c_med& actor) {
    // Step 0 is in every row, so a shot comes each time the counter wraps to 0. On the first row
    // that is one shot every 100 updates with one player, or shots at steps 0 and 30 with two.
    if (const int* period = by_difficulty(k_shooter_period)) actor.i2 = add_wrapped(actor.i2, 1) % *period;
    const auto& steps = players_in_play == 2 ? k_shooter_steps_both_in_play : k_shooter_steps_one_in_play;
    // A nonzero i6 silences the shooter, but the counter keeps running; aimed_shot_target is
    // called only when a shot goes out.
    if (actor.i6 != 0 || !fires_at(by_difficulty(steps), actor.i2)) return;
    const int target = aimed_shot_target();
    spawn_enemy_shot(k_shooter_shot, trunc_to_int(actor.x), trunc_to_int(actor.y + k_shooter_muzzle_dy),
                     k_shooter_shot_state, 0.0f, 0, 0, 0.0f, 0, 0, target);
}

// The two halves leave at the drawn angle in i12 and at i12 + 180, opposite each other, at speed
// 6.
void shooter_breaks_in_two(c_med& actor) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    const float angle = math_rnd(180.0f);
    actor.i12 = trunc_to_int(angle);
    const int x = trunc_to_int(actor.x);
    const int y = trunc_to_int(actor.y + k_shooter_halves_dy);
    for (int half = 0; half < 2; ++half)
        spawn_enemy_shot(k_shooter_half_shot, x, y, 0, static_cast<float>(actor.i12 + half * 180), 0, 0,
                         k_shooter_half_speed, 0, 0, 0);
    spawn_explosion(x, y, 2);
    award_points(actor, k_shooter_points);
    actor.remove = 1;
}

}  // namespace

void behave_aiming_turret(c_med& actor) {
    if (actor.state < k_turret_destroyed) {
        const int* period = by_difficulty(k_turret_period);
        // The cycle advances only while i6 is 0 and the turret is below state 2.
        if (actor.i6 == 0 && period != nullptr) actor.timer = add_wrapped(actor.timer, 1) % *period;
        if (actor.timer == k_turret_retarget_step && players_in_play == 2) {
            const float draw = math_rnd(2.0f);
            actor.i14 = trunc_to_int(draw);
        }
    }
    turret_swings(actor);
    // While camera_y is less than 540 the timer is held at 0, which keeps the turret from firing
    // and restarts its cycle from 0 each time.
    if (camera_y < k_turret_fire_below_view_y) actor.timer = 0;
    if (fires_at(by_difficulty(k_turret_fire_steps), actor.timer)) turret_fires(actor);
    if (actor.state == k_turret_active) {
        const int* limit = by_difficulty(k_turret_hit_limit);
        // Damage is checked only while the turret is active, in state 0.
        if (limit != nullptr && actor.damage > *limit) actor.state = k_turret_destroyed;
    }
    if (actor.state == k_turret_destroyed) turret_breaks_up(actor);
}

void behave_drifter_nest(c_med& actor) {
    if (const int* period = by_difficulty(k_nest_period)) actor.timer = add_wrapped(actor.timer, 1) % *period;
    nest_opens(actor);
    if (actor.state == k_nest_intact) {
        const int* limit = by_difficulty(k_nest_hit_limit);
        if (limit != nullptr && actor.damage > *limit) actor.state = k_nest_destroyed;
    }
    if (actor.state == k_nest_destroyed) nest_bursts(actor);
}

void behave_drifter(c_med& actor) {
    if (anim_clock_2 == 0) actor.frame = add_wrapped(actor.frame, 1) % k_drifter_frames;
    if (actor.i6 == k_free_drifter) {
        drifter_wanders(actor);
    } else if (actor.i6 == k_falling_drifter) {
        drifter_falls(actor);
    }
    actor.shot_through = true;
    // A falling drifter past y 742 takes the fallen branch, which makes only an explosion.
    if (actor.i6 == k_falling_drifter && actor.y > k_falling_floor) actor.state = k_drifter_fallen;
    if (actor.state == k_drifter_shot) {
        drifter_pops(actor);
    } else if (actor.state == k_drifter_fallen) {
        spawn_explosion(trunc_to_int(actor.x), trunc_to_int(actor.y), 1);
    }
    // Any state above 0 removes the drifter in the same update, so popping or falling happens
    // once.
    if (actor.state > k_drifter_alive) actor.remove = 1;
}

void behave_aimed_shooter(c_med& actor) {
    // i1 is incremented right after this block, so the chain links are placed once, from the first
    // x.
    if (actor.i1 == 0) {
        actor.f1 = actor.x + k_chain_top_dx;
        actor.f2 = actor.x + k_chain_middle_dx;
        actor.i5 = trunc_to_int(actor.x + k_chain_anchor_dx);
    }
    actor.i1 = add_wrapped(actor.i1, 1);
    if (actor.i6 == 0) shooter_sways(actor);
    shooter_fires(actor);
    actor.shot_through = true;
    if (actor.state == k_shooter_shot_down) shooter_breaks_in_two(actor);
}

}  // namespace zv
