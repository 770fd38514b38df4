/*
 * Runs area 3's boss as a state machine whose state, from 0 to 20, picks steps from k_state_steps.
 * Each update animates its counters, runs every row whose range holds the state in table order,
 * then runs end_of_update. That refreshes the stage limits, counts i6 down, checks the ends of
 * stages 2 and 3, pays and fades during the defeat, and runs the defeat timeline. Stage 1 loops
 * through states 0 to 12, with 12 dropping back into 1; 13 to 17 are the blast, fall and hops, 18
 * and 19 the dome, and 20 the defeat, which removes the boss at i4 96. f2, f3, i2 and i4 mean
 * different things in different states, so each transition resets the fields its next state reads.
 */
#include "behaviours/areas1to5/area3_boss.h"

#include <algorithm>
#include <iterator>

#include "actors/projectile.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/audio.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

using Step = void (*)(c_med& boss);

int whole(float value) { return trunc_to_int(value); }
// A whole-pixel spawn point at a whole offset from the boss.
int offset(float at, int by) { return trunc_to_int(at + static_cast<float>(by)); }

// ---- Stage limits ------------------------------------------------------------------------------------
// Each stage has its own weak point and hit counter; a stage ends once its counter is above its limit.

struct StageLimits {
    int stage1;  // i35, against i5
    int stage2;  // i21, against i11
    int stage3;  // i36, against hit_count
};
// set_stage_limits copies the current row into i35, i21 and i36 at the end of every update, so the
// limits follow the difficulty as it stands.
const DifficultyRow<StageLimits> k_stage_limits{{
    {50, 30, 75},
    {80, 50, 110},
    {70, 40, 90},
    {100, 55, 130},
    {90, 50, 115},
    {120, 70, 155},
}};

// ---- Stage 1: the flying machine ------------------------------------------------------------------------

constexpr float k_bob_speed_limit = 2.0f;
constexpr float k_bob_step = 0.1f;
constexpr int k_bobs_before_volley = 80;
constexpr int k_volley_after = 60;          // state 2 holds its volley this long
constexpr int k_charge_decided_after = 140;  // from here the contact pass may start the charge
// i24 cycles 0 to 5, and a shot goes out on each return to 0.
constexpr int k_volley_period = 6;

constexpr float k_charge_speed = 2.0f;
constexpr float k_charge_ends_left = 5700.0f;
constexpr float k_charge_ends_right = 5985.0f;

constexpr int k_fly_off_updates = 60;
constexpr float k_floor_run_x = 5400.0f;
constexpr float k_floor_run_y = 465.0f;
constexpr float k_floor_run_speed = 2.0f;
constexpr float k_spawnlings_from_x = 5500.0f;
constexpr float k_spawnlings_to_x = 5840.0f;
constexpr int k_floor_run_roar = 450;

// The floor run lasts by the wall clock: at 60 updates a second it goes 30 pixels further.
struct FloorRunEnd {
    int update_rate;
    float x;
};
// Any other update_rate falls back to the first row, 6310.
constexpr FloorRunEnd k_floor_run_ends[] = {{50, 6310.0f}, {60, 6340.0f}};

constexpr float k_leap_x = 6000.0f;
constexpr float k_leap_y = 400.0f;
constexpr float k_leap_speed = 8.0f;
constexpr float k_leap_lift = 0.2f;
constexpr float k_leap_back_speed = 5.0f;
constexpr float k_leap_ends_x = 5400.0f;

constexpr float k_sink_x = 5700.0f;
constexpr float k_sink_y = 330.0f;
constexpr float k_sink_speed = 4.0f;
constexpr float k_sink_braking = 0.05f;

constexpr int k_weak_point_out_for = 60;
constexpr float k_weak_point_dx = 71.0f;
constexpr float k_weak_point_dy = 52.0f;
constexpr float k_weak_point_out_dx = 85.0f;
constexpr float k_weak_point_out_dy = 83.0f;

constexpr float k_circle_radius = 60.0f;
constexpr float k_circle_growth = 0.5f;
constexpr int k_circle_turn = 2;  // degrees an update
// At 2 degrees an update a full circle takes 180 updates, so 570 updates is three turns and a
// sixth.
constexpr int k_circling_for = 570;
constexpr int k_flown_off_after = 130;
constexpr float k_drop_in_x = 5794.0f;
constexpr float k_drop_in_y = 330.0f;
constexpr float k_drop_speed = 4.0f;
constexpr float k_landed_y = 477.0f;

// The aimed volleys of the circle leave on two values of a clock chosen by difficulty.
struct AimClock {
    const int* clock;
    int first;
    int second;
};
const DifficultyRow<AimClock> k_aim_clocks{{
    {&anim_clock_110, 10, 45},
    {&anim_clock_110, 10, 45},
    {&anim_clock_100, 10, 45},
    {&anim_clock_100, 10, 45},
    {&anim_clock_85, 10, 30},
    {&anim_clock_85, 10, 30},
}};
constexpr int k_aim_at_player_1 = 0;
constexpr int k_aim_at_player_2 = 1;
constexpr int k_aim_at_any_player = 2;

// timer holds the bob direction. While it is 0, f3 grows by 0.1 and y falls by f3, with x moving
// half as much; once f3 passes 2 it is clamped and timer flips to 1, so f3 swings between 2 and
// -2.
void bob(c_med& boss) {
    boss.y -= boss.f3;
    boss.x -= boss.f3 / 2.0f;
    if (boss.timer == 0) {
        boss.f3 += k_bob_step;
    } else if (boss.timer == 1) {
        boss.f3 -= k_bob_step;
    }
    if (boss.f3 > k_bob_speed_limit && boss.timer == 0) {
        boss.f3 = k_bob_speed_limit;
        boss.timer = 1;
    }
    if (boss.f3 < -k_bob_speed_limit && boss.timer == 1) {
        boss.f3 = -k_bob_speed_limit;
        boss.timer = 0;
    }
}

// One volley shot (type 25) every sixth update while `open`.
void count_volley(c_med& boss, bool open) {
    // The count runs even while closed, so the first shot after opening comes 1 to 6 updates
    // later.
    boss.i24 = (boss.i24 + 1) % k_volley_period;
    if (boss.i24 != 0 || !open) return;
    spawn_enemy_shot(25, whole(boss.x + 10.0f), whole(boss.y + 125.0f), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    play_sfx(snd_attack3, sfx_channel_6, 0);
}

// The weak point's frames of states 9 to 11.
void animate_weak_point(c_med& boss) {
    if (anim_clock_5 == 0) boss.i1 = (boss.i1 + 1) % 5;
}

// Up and to the left: half the speed upwards, all of it to the left.
void climb_away(c_med& boss) {
    boss.f3 += k_bob_step;
    boss.y -= boss.f3 / 2.0f;
    boss.x -= boss.f3;
}

// f3 falls by 0.11 an update and x and y move against it, so the approach slows and turns back;
// once f3 drops below -3, bobbing begins.
void arrival(c_med& boss) {
    boss.x -= boss.f3;
    boss.f3 -= 0.11f;
    boss.y -= boss.f3 / 2.0f;
    if (boss.f3 < -3.0f) boss.state = 1;
}

void bobbing(c_med& boss) {
    bob(boss);
    boss.i2 = add_wrapped(boss.i2, 1);
    // The volley starts only at a turn of the bob (timer 1) after more than 80 updates, and i2 is
    // reset so state 2 counts from 0.
    if (boss.i2 > k_bobs_before_volley && boss.timer == 1) {
        boss.i2 = 0;
        boss.state = 2;
    }
}

void volley(c_med& boss) {
    bob(boss);
    boss.i2 = add_wrapped(boss.i2, 1);
    if (anim_clock_4 == 0) boss.i1 = (boss.i1 + 1) % 6;
    // The volley opens once i2 passes 60. From 140 on, every update with timer 1 redraws i20;
    // state 2 has no exit of its own here.
    count_volley(boss, boss.i2 > k_volley_after);
    if (boss.i2 > k_charge_decided_after && boss.timer == 1) {
        const float draw = math_rnd(2.0f);
        boss.i20 = whole(draw);
    }
}

void end_charge(c_med& boss) {
    boss.state = 5;
    boss.f3 = 2.0f;
    // Resetting i24 makes the next volley count start from 0.
    boss.i24 = 0;
}

void charge_left(c_med& boss) {
    boss.x -= k_charge_speed;
    count_volley(boss, true);
    if (boss.x < k_charge_ends_left) end_charge(boss);
}

void charge_right(c_med& boss) {
    boss.x += k_charge_speed;
    count_volley(boss, true);
    if (boss.x > k_charge_ends_right) end_charge(boss);
}

void fly_off_to_floor(c_med& boss) {
    boss.i2 = add_wrapped(boss.i2, 1);
    climb_away(boss);
    // On leaving, the boss is placed at (5400, 465), and i1 restarts the run's frame count.
    if (boss.i2 > k_fly_off_updates) {
        boss.state = 6;
        boss.x = k_floor_run_x;
        boss.y = k_floor_run_y;
        boss.i1 = 0;
    }
}

float floor_run_end() {
    for (const FloorRunEnd& end : k_floor_run_ends)
        if (end.update_rate == update_rate) return end.x;
    return k_floor_run_ends[0].x;
}

void floor_run(c_med& boss) {
    boss.x += k_floor_run_speed;
    if (anim_clock_5 == 0) {
        boss.i1 = (boss.i1 + 1) % 4;
    } else if (anim_clock_5 == 3 && boss.i1 == 2 && boss.x > k_spawnlings_from_x && boss.x < k_spawnlings_to_x) {
        spawn_enemy_shot(444, whole(boss.x + 106.0f), whole(boss.y + 107.0f), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    }
    boss.i2 = add_wrapped(boss.i2, 1);
    if (boss.i2 == k_floor_run_roar) play_sfx(snd_attack, sfx_channel_6, 0);
    // The leap starts at (6000, 400) with f3 at 8; leap_back's row comes later in the table, so it
    // moves the boss in this same update.
    if (boss.x > floor_run_end()) {
        boss.x = k_leap_x;
        boss.y = k_leap_y;
        boss.state = 7;
        boss.i2 = 0;
        boss.f3 = k_leap_speed;
        play_sfx(snd_attack2, sfx_channel_7, 0);
    }
}

// y grows by f3, which starts at 8 and falls by 0.2 an update, while x goes back 5 an update; from
// 6000 it passes 5400 on the 121st update.
void leap_back(c_med& boss) {
    boss.f3 -= k_leap_lift;
    boss.x -= k_leap_back_speed;
    boss.y += boss.f3;
    if (boss.x < k_leap_ends_x) {
        boss.state = 8;
        boss.x = k_sink_x;
        boss.y = k_sink_y;
        boss.i2 = 0;
        boss.f3 = k_sink_speed;
    }
}

// The sink starts at f3 = 4, braked by 0.05 an update, so it stops about 80 updates later;
// meanwhile (f2, f1) follows the weak point at x + 71, y + 52.
void sinking_in(c_med& boss) {
    boss.y += boss.f3;
    boss.f2 = boss.x + k_weak_point_dx;
    boss.f1 = boss.y + k_weak_point_dy;
    boss.f3 -= k_sink_braking;
    if (boss.f3 < 0.0f) boss.state = 9;
}

void weak_point_out(c_med& boss) {
    animate_weak_point(boss);
    // The weak point creeps 14 pixels right and 31 down, at 0.3 and 0.6 an update, taking 47 and
    // 52 updates, both within the 60-update hold.
    if (boss.f2 < boss.x + k_weak_point_out_dx) boss.f2 += 0.3f;
    if (boss.f1 < boss.y + k_weak_point_out_dy) boss.f1 += 0.6f;
    boss.i2 = add_wrapped(boss.i2, 1);
    // The equality needs i2 below 60 on entry, and leap_back left it at 0. f3 and f2 become the
    // circle's centre, so f2 stops holding the weak point's x.
    if (boss.i2 == k_weak_point_out_for) {
        boss.i2 = 0;
        boss.f3 = boss.x;
        boss.f2 = boss.y;
        boss.state = 10;
    }
}

void fire_aimed(const c_med& boss, int target) {
    spawn_enemy_shot(12, whole(boss.x + 87.0f), whole(boss.y + 42.0f), 1, 1.0f, 5, 0, 0.0f, 0, 0, target);
}

// With two players in play the two clock values aim one shot at each; otherwise both go at the
// player in play.
void aimed_volley(const c_med& boss) {
    // A missing row means no aimed shots; the clock is read through its pointer, so its current
    // value counts.
    const AimClock* aim = by_difficulty(k_aim_clocks);
    if (aim == nullptr) return;
    const int now = *aim->clock;
    if (players_in_play == 2) {
        if (now == aim->first) fire_aimed(boss, k_aim_at_player_1);
        if (now == aim->second) fire_aimed(boss, k_aim_at_player_2);
    } else if (now == aim->first || now == aim->second) {
        fire_aimed(boss, k_aim_at_any_player);
    }
}

// The circle's centre is (f3, f2); it is half as tall as it is wide.
void circling(c_med& boss) {
    animate_weak_point(boss);
    if (boss.f9 < k_circle_radius) boss.f9 += k_circle_growth;
    const float angle = static_cast<float>(boss.i4);
    // At i4 0 the boss sits f9/2 from the centre in y. With f9 reset to 0 by drop_back and growing
    // by 0.5, it spirals out to the full radius of 60 in 120 updates.
    boss.x = boss.f9 * sin_deg(angle) + boss.f3;
    boss.y = boss.f9 * 0.5f * cos_deg(angle) + boss.f2;
    // i4 falls by 2 each update, so the angle runs backwards.
    boss.i4 = sub_wrapped(boss.i4, k_circle_turn);
    aimed_volley(boss);
    boss.i2 = add_wrapped(boss.i2, 1);
    if (boss.i2 == k_circling_for) {
        boss.i2 = 0;
        boss.f3 = 2.0f;
        boss.state = 11;
    }
}

void fly_off_to_drop(c_med& boss) {
    animate_weak_point(boss);
    boss.i2 = add_wrapped(boss.i2, 1);
    climb_away(boss);
    // circling reset i2 to 0, so the climb lasts 131 updates.
    if (boss.i2 > k_flown_off_after) {
        boss.state = 12;
        boss.x = k_drop_in_x;
        boss.y = k_drop_in_y;
        boss.i1 = 0;
        boss.f3 = k_drop_speed;
    }
}

void drop_back(c_med& boss) {
    // The fall is a fixed 4 an update from y 330, passing 477 on the 37th update. Landing resets
    // the loop's fields, so bobbing restarts from f3 -3 with the radius back at 0.
    boss.y += k_drop_speed;
    if (boss.y > k_landed_y) {
        boss.state = 1;
        boss.y = k_landed_y;
        boss.i2 = 0;
        boss.i4 = 0;
        boss.f3 = -3.0f;
        boss.timer = 0;
        boss.f9 = 0.0f;
    }
}

// ---- Stage 2: the wreck that hops -------------------------------------------------------------------------

constexpr float k_floor_top = 546.0f;  // below this the machine has landed
constexpr float k_floor_y = 548.0f;
constexpr float k_steer_from_x = 5850.0f;

void smoke(c_med& boss) {
    // The row spans states 14 to 17, so the smoke runs alongside each of them, on updates where
    // anim_clock_5 is 0.
    if (anim_clock_5 != 0) return;
    const float fb = math_rnd_range(-1.0f, 1.0f);
    const float fa = math_rnd_range(-4.0f, -2.0f);
    const float dy = math_rnd(5.0f);
    const float dx = math_rnd_range(-4.0f, 4.0f);
    spawn_enemy_shot(401, whole(boss.x + 80.0f + dx), whole(boss.y + 59.0f + dy), 2, fa, 0, 0, fb, 0, 0, 2);
}

// The eight pieces come out only when i4 reaches 1, so this step relies on i4 being 0 on entering
// state 13. i32 turns back 9 degrees an update, so the two spark headings, 180 apart, wind round
// while i4 is below 50.
void stage1_blown(c_med& boss) {
    boss.i4 = add_wrapped(boss.i4, 1);
    boss.i32 = sub_wrapped(boss.i32, 9);
    if (boss.i4 == 1) {
        for (int piece = 0; piece < 8; ++piece) {
            const float look = math_rnd(6.0f);
            const float fb = math_rnd(6.0f);
            const float fa = math_rnd(3.0f);
            const float dy = math_rnd(16.0f);
            const float dx = math_rnd(10.0f);
            spawn_enemy_shot(402, whole(boss.x + 103.0f + dx - 5.0f), whole(boss.y + 106.0f + dy - 8.0f), 0,
                             2.0f + fa, 0, 0, fb - 3.0f, 1, 1, whole(6.0f + look));
        }
    }
    if (boss.i4 < 50 && anim_clock_2 == 0) {
        // A turning double spiral of sparks.
        for (const int turn : {0, 180}) {
            const float heading = static_cast<float>(add_wrapped(boss.i32, turn));
            spawn_enemy_shot(406, whole(boss.x + 90.0f), whole(boss.y + 90.0f), 0, heading, 0, 2, 2.0f, 6, 0, 10);
        }
    }
    if (boss.i4 < 40 && anim_clock_7 == 0) play_sfx(snd_explo2, sfx_channel_1, 0);
    if (boss.i4 == 40) play_sfx(snd_explo7, sfx_channel_2, 0);
    // falling runs in this same update with f3 at 0, so it hangs for 30 updates before gaining
    // 0.15 an update.
    if (boss.i4 == 50) {
        boss.f3 = 0.0f;
        boss.state = 14;
        boss.i4 = 0;
        boss.frame = 0;
    }
}

// Reached from falling, hop and steered_jump, and always leads to state 15.
void land_and_crouch(c_med& boss) {
    boss.y = k_floor_y;
    boss.state = 15;
    boss.frame = 1;
    boss.i4 = 0;
    boss.x -= 2.0f;
}

void falling(c_med& boss) {
    boss.i4 = add_wrapped(boss.i4, 1);
    boss.y += boss.f3;
    if (boss.i4 > 30) boss.f3 += 0.15f;
    if (boss.y > k_floor_top) land_and_crouch(boss);
}

// The crouch before every jump: down at 4, half up at 8, off the floor at 12 (true at 12).
bool crouch(c_med& boss) {
    struct Pose {
        int at;
        int frame;
        float dy, dx;
    };
    // The poses move y by +2, -2, -2 and x by -1, +1, +2. After landing at 548 and the -2 of
    // land_and_crouch, the boss rises to y 546 at its landing x. A landing needs y above 546, so
    // the take-off isn't counted as one.
    static constexpr Pose k_poses[] = {{4, 2, 2.0f, -1.0f}, {8, 1, -2.0f, 1.0f}, {12, 0, -2.0f, 2.0f}};
    for (const Pose& pose : k_poses) {
        if (boss.i4 != pose.at) continue;
        boss.frame = pose.frame;
        boss.y += pose.dy;
        boss.x += pose.dx;
    }
    // Only step 12 returns true and plays the jump sound; steered_jump ignores the result but
    // still gets the sound.
    if (boss.i4 != k_poses[2].at) return false;
    play_sfx(snd_flyjump, sfx_channel_6, 0);
    return true;
}

void crouching(c_med& boss) {
    boss.i4 = add_wrapped(boss.i4, 1);
    if (!crouch(boss)) return;
    // hop's row comes next, so the hop starts with f3 at 3.5 in this same update.
    boss.state = 16;
    boss.i4 = 0;
    boss.f3 = 3.5f;
}

void hop(c_med& boss) {
    boss.y -= boss.f3;
    boss.f3 -= 0.12f;
    boss.x += 1.0f;
    // Back over the floor line, a hop past x 5850 starts the steered jump, which runs this update,
    // since its row is later. One short of 5850 crouches again. At exactly 5850 neither happens,
    // and the hop goes on to 5851 next update.
    if (boss.y <= k_floor_top) return;
    if (boss.x > k_steer_from_x) {
        boss.y = k_floor_y;
        boss.i4 = 0;
        boss.f3 = 5.5f;
        boss.i2 = 0;
        boss.f2 = 0.0f;
        boss.x -= 2.0f;
        boss.state = 17;
        boss.frame = 1;
        const float draw = math_rnd(2.0f);
        boss.i8 = whole(draw);
    } else if (boss.x < k_steer_from_x) {
        land_and_crouch(boss);
    }
}

// Easy and normal drift by what the contact pass measured while rising; hard speeds up towards
// the target, 0.16 an update, to at most 3 pixels an update.
void drift(c_med& boss) { boss.x += boss.f9; }
// With i2 at 0, as hop leaves it, f2 grows by 0.16 an update from 0 and x moves left by it,
// reaching the cap of 3 on the 19th update of steering.
void accelerate(c_med& boss) {
    boss.x -= boss.f2;
    if (boss.i2 == 0) boss.f2 = std::min(boss.f2 + 0.16f, 3.0f);
    if (boss.i2 == 1) boss.f2 = std::max(boss.f2 - 0.16f, -3.0f);
}
const DifficultyRow<Step> k_steering{drift, drift, drift, drift, accelerate, accelerate};

void steered_jump(c_med& boss) {
    boss.i4 = add_wrapped(boss.i4, 1);
    // i12 is held at 38 throughout the steered jump; leap_to_rest later sets it to 66.
    boss.i12 = 38;
    crouch(boss);
    // The frame reaches 0 only at step 12, so the machine stays crouched for 11 updates before
    // rising and steering.
    if (boss.frame == 0) {
        boss.y -= boss.f3;
        boss.f3 -= 0.12f;
        if (const Step* steer = by_difficulty(k_steering)) (*steer)(boss);
    }
    // State 15's row comes earlier in the table, so crouching starts only on the next update.
    if (boss.y > k_floor_top && boss.f3 < 0.0f) land_and_crouch(boss);
}

// ---- Stage 3: the open dome -------------------------------------------------------------------------------

constexpr float k_rest_x = 5882.0f;
constexpr float k_rest_y = 578.0f;
constexpr int k_wide_contact = 66;
constexpr int k_hits_held_until = 20;
constexpr int k_stream_from = 41;

// The dome's thirteen shards (type 409): offset, two speeds; the shard's number goes as its `ib`.
struct Shard {
    int dx, dy;
    float fa, fb;
};
constexpr Shard k_shards[] = {
    {4, 98, 1.5f, 0.7f},  {1, 98, 2.0f, 1.5f},   {1, 90, 1.1f, 2.3f},   {7, 93, 1.0f, 1.2f},  {3, 104, 2.2f, 0.9f},
    {6, 100, 1.6f, 1.7f}, {12, 96, 0.7f, 2.0f},  {15, 100, 1.1f, 0.9f}, {11, 103, 2.1f, 2.4f}, {7, 106, 0.6f, 0.9f},
    {14, 106, 2.5f, 1.7f}, {9, 112, 1.5f, 0.5f}, {11, 109, 0.3f, 0.7f},
};

// Degrees the stream turns each update.
const DifficultyRow<float> k_stream_turn{1.5f, 1.5f, 1.6f, 1.6f, 1.8f, 1.8f};

// f3 starts at 4.5 and drops by 0.13 an update, while f2 starts at 1 and grows by 0.12. x moves by
// f2 times the sine of point_angle towards the rest point (5882, 578).
void leap_to_rest(c_med& boss) {
    boss.y -= boss.f3;
    boss.f3 -= 0.13f;
    boss.f2 += 0.12f;
    boss.f9 = point_angle(boss.x, boss.y, k_rest_x, k_rest_y);
    boss.x += boss.f2 * sin_deg(boss.f9);
    boss.i4 = add_wrapped(boss.i4, 1);
    if (boss.i4 == 5) boss.frame = 4;
    // i12 becomes 66 once y is less than 475, and again on landing.
    if (boss.y < 475.0f) boss.i12 = k_wide_contact;
    if (boss.y > k_rest_y && boss.f3 < 0.0f) {
        boss.y = k_rest_y;
        // last_stage's row follows, so it runs this same update and throws the shards at i4 1.
        boss.state = 19;
        boss.frame = 5;
        boss.i4 = 0;
        boss.i12 = k_wide_contact;
    }
}

void last_stage(c_med& boss) {
    boss.i4 = add_wrapped(boss.i4, 1);
    if (boss.i4 == 1) {
        play_sfx(snd_glass, sfx_channel_10, 0);
        // k goes as the shot's last argument, numbering the shards 0 to 12.
        for (int k = 0; k < static_cast<int>(std::size(k_shards)); ++k) {
            const Shard& shard = k_shards[k];
            spawn_enemy_shot(409, offset(boss.x, shard.dx), offset(boss.y, shard.dy), 0, shard.fa, 0, 0, shard.fb, 0, 0,
                             k);
        }
    }
    // Zeroing hit_count while i4 is below 20 means only hits from the 20th update on count against
    // i36.
    if (boss.i4 < k_hits_held_until) boss.hit_count = 0;
    if (boss.i4 >= k_stream_from) {
        // From i4 41, f6 turns by the row's degrees each update and is passed to each stream shot.
        if (const float* turn = by_difficulty(k_stream_turn)) boss.f6 += *turn;
        if (anim_clock_7 == 0)
            spawn_enemy_shot(410, whole(boss.x + 5.0f), whole(boss.y + 107.0f), 0, 0.0f, 0, 0, boss.f6, 0, 0, 0);
    }
}

// ---- Defeat ---------------------------------------------------------------------------------------------

constexpr int k_sparks_until = 90;
constexpr int k_last_rumble = 76;
constexpr int k_big_blast_at = 75;
constexpr int k_gone_at = 96;
constexpr int k_points_per_update = 100;

void defeat_effects(c_med& boss) {
    boss.i4 = add_wrapped(boss.i4, 1);
    // f6 carries on from the stream and turns 3 degrees an update. Three sparks 120 apart come on
    // anim_clock_5 updates until i4 reaches 90, when 17 puffs replace them.
    boss.f6 += 3.0f;
    if (anim_clock_5 == 0 && boss.i4 < k_sparks_until) {
        for (const float turn : {0.0f, 120.0f, 240.0f}) {
            spawn_enemy_shot(406, whole(boss.x + 44.0f), whole(boss.y + 100.0f), 0, boss.f6 + turn, 0, 2, 2.0f, 7, 0,
                             10);
        }
    }
    if (boss.i4 == k_sparks_until) {
        for (int puff = 0; puff < 17; ++puff) {
            const float fb = math_rnd(3.0f);
            const float fa = math_rnd(3.0f);
            const float dy = math_rnd(25.0f);
            const float dx = math_rnd(60.0f);
            spawn_enemy_shot(401, whole(boss.x + 44.0f + dx - 30.0f), whole(boss.y + 100.0f + dy - 10.0f), 2, fa - 6.0f,
                             0, 0, fb - 1.5f, 0, 0, 0);
        }
    }
}

// ---- The update ---------------------------------------------------------------------------------------------

// A boss entering a higher state runs that state's step in the same update; the stage-2 smoke
// goes before the stage-2 states.
struct StateStep {
    int first;
    int last;
    Step step;
};
// The smoke row sits before row 13. So when stage1_blown switches to 14, falling runs that update
// but smoke does not. drop_back's switch to 1 waits a full update for bobbing, since that row has
// already passed.
constexpr StateStep k_state_steps[] = {
    {0, 0, arrival},          {1, 1, bobbing},          {2, 2, volley},          {3, 3, charge_left},
    {4, 4, charge_right},     {5, 5, fly_off_to_floor}, {6, 6, floor_run},       {7, 7, leap_back},
    {8, 8, sinking_in},       {9, 9, weak_point_out},   {10, 10, circling},      {11, 11, fly_off_to_drop},
    {12, 12, drop_back},      {14, 17, smoke},          {13, 13, stage1_blown},  {14, 14, falling},
    {15, 15, crouching},      {16, 16, hop},            {17, 17, steered_jump},  {18, 18, leap_to_rest},
    {19, 19, last_stage},     {20, 20, defeat_effects},
};

void animate(c_med& boss) {
    if (anim_clock_2 == 0) boss.i14 = (boss.i14 + 1) % 5;
    // During the defeat the lamp frames follow anim_clock_3 instead of anim_clock_5.
    const int* lamp_clock = boss.state < 20 ? &anim_clock_5 : &anim_clock_3;
    if (*lamp_clock == 0) boss.i18 = (boss.i18 + 1) % 4;
    if (anim_clock_5 == 0) {
        // From state 14 on the steps set the frame themselves, so this cycle stops.
        if (boss.state < 14) boss.frame = (boss.frame + 1) % 6;
        boss.i23 = (boss.i23 + 1) % 3;
    }
    boss.i7 = (boss.i7 + 1) % 4;
}

void set_stage_limits(c_med& boss) {
    // A missing row keeps the previous limits.
    const StageLimits* limits = by_difficulty(k_stage_limits);
    if (limits == nullptr) return;
    boss.i35 = limits->stage1;
    boss.i21 = limits->stage2;
    boss.i36 = limits->stage3;
}

// The stage-2 body bursts open: twenty pieces thrown up and outwards in five rounds of four, three
// from the skirt and six from the left flank.
struct BurstPiece {
    float side;  // -1 left of the middle and flying left, +1 right
    float dy;
};
constexpr BurstPiece k_burst_round[] = {{-1.0f, 60.0f}, {1.0f, 60.0f}, {-1.0f, 75.0f}, {1.0f, 75.0f}};
constexpr int k_burst_rounds = 5;

struct SkirtPiece {
    int dx, dy;
    float fb_from, fb_to;
};
constexpr SkirtPiece k_skirt_pieces[] = {{55, 98, -2.0f, -3.0f}, {53, 116, 2.0f, 3.0f}, {48, 133, -2.0f, -1.0f}};

struct FlankPiece {
    int dx, dy;
    float fb;
};
constexpr FlankPiece k_flank_pieces[] = {{12, 77, 0.5f}, {22, 70, 1.0f},  {32, 62, 1.5f},
                                         {5, 77, -0.5f}, {-1, 72, -1.0f}, {-7, 67, -1.5f}};

// The burst makes 29 shots of type 402: 20 in mirrored pairs, 3 from the skirt and 6 from the
// flank.
void burst_open(const c_med& boss) {
    for (int round = 0; round < k_burst_rounds; ++round) {
        for (const BurstPiece& piece : k_burst_round) {
            const float look = math_rnd(6.0f);
            const float sideways = math_rnd(3.0f);
            const float rise = math_rnd(4.0f);
            const float spread = math_rnd(15.0f);
            spawn_enemy_shot(402, whole(boss.x + 80.0f + piece.side * spread), whole(boss.y + piece.dy), 0, 1.0f + rise,
                             0, 0, piece.side * sideways, 0, 1, whole(6.0f + look));
        }
    }
    for (const SkirtPiece& piece : k_skirt_pieces) {
        const float look = math_rnd_range(6.0f, 12.0f);
        const float fb = math_rnd_range(piece.fb_from, piece.fb_to);
        const float fa = math_rnd(0.5f);
        spawn_enemy_shot(402, offset(boss.x, piece.dx), offset(boss.y, piece.dy), 0, fa, 0, 0, fb, 0, 1, whole(look));
    }
    for (const FlankPiece& piece : k_flank_pieces) {
        const float look = math_rnd_range(6.0f, 12.0f);
        const float fa = math_rnd_range(1.0f, 3.0f);
        spawn_enemy_shot(402, offset(boss.x, piece.dx), offset(boss.y, piece.dy), 0, fa, 0, 0, piece.fb, 0, 0,
                         whole(look));
    }
}

void end_stage2(c_med& boss) {
    // Checked in every state below 18. It runs after the steps, so leap_to_rest first moves the
    // boss next update, starting with f3 at 4.5 and f2 at 1.
    if (!(boss.i11 > boss.i21 && boss.state < 18)) return;
    boss.f3 = 4.5f;
    boss.state = 18;
    boss.i2 = 0;
    boss.f2 = 1.0f;
    boss.i3 = 0;
    boss.i4 = 0;
    boss.i1 = 0;
    play_sfx(snd_explo2, sfx_channel_1, 0);
    play_sfx(snd_blow, sfx_channel_10, 0);
    burst_open(boss);
}

void end_stage3(c_med& boss) {
    // Setting i4 to 0 makes defeat_effects count from 1 next update, while pay_and_fade and
    // defeat_timeline still run this update at i4 0.
    if (boss.hit_count > boss.i36 && boss.state == 19) {
        boss.state = 20;
        boss.i4 = 0;
    }
}

// Every update of the defeat pays the player of the last counted hit, and the music fades out.
void pay_and_fade(c_med& boss) {
    // From the update that enters state 20 to the one that sets remove at i4 96, this pays 97
    // times, 9700 points. The fade takes a hundredth of full each update.
    if (boss.state != 20) return;
    award_points(boss, k_points_per_update);
    if (music_fade > 0.0f) music_fade -= music_fade_full / 100.0f;
}

void defeat_timeline(c_med& boss) {
    if (boss.state != 20) return;
    // defeat_effects has already advanced i4, so these checks see this update's count.
    if (boss.i4 < k_last_rumble && anim_clock_6 == 0) play_sfx(snd_explo2, sfx_channel_1, 0);
    if (boss.i4 == 1) boss_defeat_step = 1;
    if (boss.i4 == k_big_blast_at) play_sfx(snd_explo4b, sfx_channel_2, 0);
    if (boss.i4 == k_gone_at) {
        boss.remove = 1;
        fw_stop_channel(music_channel);
        if (ach_boss_3_killed == 0) ach_boss_3_killed = 1;
    }
}

void end_of_update(c_med& boss) {
    set_stage_limits(boss);
    // i6 drops by one an update and stops at 0.
    if (boss.i6 > 0) --boss.i6;
    end_stage2(boss);
    end_stage3(boss);
    pay_and_fade(boss);
    if (anim_clock_2 == 0) boss.i22 = (boss.i22 + 1) % 5;
    defeat_timeline(boss);
}

// ---- Spawnling ----------------------------------------------------------------------------------------------

constexpr int k_spawnling_shot = 1;
constexpr int k_spawnling_killed_a_player = 2;
constexpr int k_spawnling_points = 20;

// Pixels an update are 1 / this (0.67 on easy and normal, 0.71 on hard).
const DifficultyRow<float> k_spawnling_slowness{1.5f, 1.5f, 1.5f, 1.5f, 1.4f, 1.4f};
// On hard a shot-down spawnling leaves an aimed shot behind.
const DifficultyRow<bool> k_spawnling_leaves_shot{false, false, false, false, true, true};

}  // namespace

void behave_area3_boss(c_med& boss) {
    animate(boss);
    // Every matching row runs, so states 14 to 17 run both smoke and their own step.
    for (const StateStep& row : k_state_steps)
        if (boss.state >= row.first && boss.state <= row.last) row.step(boss);
    end_of_update(boss);
}

void behave_area3_boss_spawnling(c_med& spawnling) {
    if (anim_clock_4 == 0) spawnling.frame = (spawnling.frame + 1) % 8;
    // i7 marks the first update, when i14 is drawn once.
    if (spawnling.i7 == 0) {
        spawnling.i7 = 1;
        const float draw = math_rnd(2.0f);
        spawnling.i14 = whole(draw);
    }
    if (const float* slowness = by_difficulty(k_spawnling_slowness)) {
        // f2 is the heading in degrees, with sine moving x and cosine moving y; at slowness 1.5
        // each step is 0.67 pixels long.
        spawnling.x += sin_deg(spawnling.f2) / *slowness;
        spawnling.y += cos_deg(spawnling.f2) / *slowness;
    }
    spawnling.shot_through = true;
    if (spawnling.state == k_spawnling_shot) {
        play_sfx(snd_explo5, sfx_channel_11, 0);
        spawn_explosion(whole(spawnling.x), whole(spawnling.y), 2);
        award_points(spawnling, k_spawnling_points);
        const bool* leaves_shot = by_difficulty(k_spawnling_leaves_shot);
        if (leaves_shot != nullptr && *leaves_shot)
            spawn_enemy_shot(435, whole(spawnling.x), whole(spawnling.y), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    } else if (spawnling.state == k_spawnling_killed_a_player) {
        spawn_explosion(whole(spawnling.x), whole(spawnling.y), 2);
    }
    // Any nonzero state, shot or having killed a player, removes the spawnling in the same update.
    if (spawnling.state > 0) spawnling.remove = 1;
}

}  // namespace zv
