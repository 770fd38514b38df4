/*
 * Runs the area 6 boss one frame at a time: a body whose two claws live in the shared
 * boss_part_a/boss_part_b positions, driven through a chain of numbered states. behave_area6_boss
 * pulses the alpha, runs the arrival on state 0, steps the animation counters and records the arms
 * from where the claws stood, then walks k_state_steps, running each row only while the boss is in
 * that row's state, and finally publishes the claw rectangle and pincer tip. Each phase ends when
 * the running hit counter i2 passes its difficulty-and-player limit, tested only in the states
 * where that phase may end. boss_phase, shared with the charge and discharge, picks which electric
 * volley fires, and the death shakes camera_x and camera_y.
 */
#include "behaviours/areas6to7/area6_boss.h"

#include <cmath>
#include <iterator>

#include "actors/projectile.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/audio.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

using Step = void (*)(c_med& boss);

// A whole-pixel spawn point at an offset from a float position.
int at(float from, float by) { return trunc_to_int(from + by); }

// ---- Numbers of the fight -----------------------------------------------------------------------------

// The hit totals on the weak spot that end each phase; the counter runs on through the phases.
const DifficultyRow<int> k_phase1_limit{90, 110, 120, 160, 150, 180};
// Each test is `i2 <= limit` to stay, so a phase ends on the first frame the counter exceeds its
// limit; only closes_claws and phase3_ends pull i2 back down to a limit.
const DifficultyRow<int> k_phase2_limit{220, 270, 280, 330, 320, 380};
const DifficultyRow<int> k_phase3_limit{310, 400, 400, 490, 450, 550};
const DifficultyRow<int> k_death_limit{380, 490, 480, 590, 550, 665};

// Phase 4's paired volleys run on a clock of the difficulty: one pair at its half, one at 0.
const DifficultyOnlyRow<const int*> k_volley_clock{&anim_clock_150, &anim_clock_140, &anim_clock_120};
// Read alongside k_volley_clock entry by entry; widening_beams fires one pair when the clock reads
// this value and another when it reads 0.
const DifficultyOnlyRow<int> k_volley_half{75, 70, 60};
// Phase 5's side volleys and throws.
const DifficultyOnlyRow<int> k_side_volley_period{50, 40, 30};
// The throw counter i13 wraps at this period, so the full-period throws come when it returns to 0.
const DifficultyOnlyRow<int> k_throw_period{90, 80, 75};
// Each is the period halved and rounded down: 45 of 90, 40 of 80, 37 of 75.
const DifficultyOnlyRow<int> k_half_throw_at{45, 40, 37};

// The claws' home points, from the body's corner.
constexpr float k_claw_a_home_dx = 24.0f;
// Claw B's home is 140 pixels right of claw A's, both 100 pixels below the body's corner;
// claws_home, arm_offsets and recovers all measure from these points.
constexpr float k_claw_b_home_dx = 164.0f;
constexpr float k_claw_home_dy = 100.0f;

// States.
constexpr int k_fall_in = 1, k_rise = 2, k_first_volley = 3, k_swing_out = 4, k_swing_further = 5, k_swing_in = 6,
              k_second_volley = 7, k_close_after_swing = 8, k_close_after_further = 9, k_back_off = 11, k_lunge = 12,
              k_open_claws = 13, k_charge = 14, k_discharge = 15, k_close_claws = 16, k_strike = 17, k_recover = 18,
              k_spread = 19, k_widening_beams = 20, k_fixed_beams = 21, k_dying = 22;

// Face frames (c_med.timer).
constexpr int k_face_firing = 2;
// Frames 8 and 9 fall outside both tests in claw_rectangles, so while they show the pincer tip i17
// keeps its last value.
constexpr int k_face_electric = 8;
constexpr int k_face_charging = 9;

// The open claws' rectangle by claw opening i7: x offset, y offset, width, height.
struct ClawRect {
    // Offsets and size in whole pixels, copied into i26 to i29 for the hit and contact passes.
    int dx, dy, w, h;
};
// Indexed by the claw opening i7, which opens_claws raises and closes_claws lowers one step per
// anim_clock_4 beat.
constexpr ClawRect k_open_claw_rects[] = {
    {13, 0, 36, 40}, {23, 0, 36, 40}, {31, 5, 36, 42}, {36, 9, 33, 37}, {40, 14, 38, 30},
};
// The last index of k_open_claw_rects.
constexpr int k_claws_fully_open = 4;

// ---- Helpers: pulse, clocks, claws, legs, face ----------------------------------------------------

float& claw_x(bool claw_b) { return claw_b ? boss_part_b_x : boss_part_a_x; }
float& claw_y(bool claw_b) { return claw_b ? boss_part_b_y : boss_part_a_y; }

void claws_home(const c_med& boss) {
    // Sets both claws to their home points under the body; falls_in calls it each frame so the
    // claws ride down with the body.
    boss_part_b_x = boss.x + k_claw_b_home_dx;
    boss_part_b_y = boss.y + k_claw_home_dy;
    boss_part_a_x = boss.x + k_claw_a_home_dx;
    boss_part_a_y = boss.y + k_claw_home_dy;
}

// Moves claw B right and claw A left by `by`; a negative `by` draws them together.
void claws_out(float by) {
    boss_part_b_x += by;
    boss_part_a_x -= by;
}
// The mirror of claws_out: a positive `by` brings the claws together, a negative one spreads them.
void claws_in(float by) {
    boss_part_b_x -= by;
    boss_part_a_x += by;
}
// Moves both claws down by `by`; callers pass negative values to raise them.
void claws_down(float by) {
    boss_part_b_y += by;
    boss_part_a_y += by;
}

// The claws' swing speed climbs by `step` to above `peak`, then falls back to 0 (sub-step 2: done).
void speed_profile(c_med& boss, float peak, float step) {
    // Example with peak 2.35 and step 0.13: eighteen steps reach 2.34, still not above, so the
    // nineteenth (2.47) switches i3 to 1 and the descent starts; the fall is clamped at 0.
    if (boss.i3 == 0) {
        boss.f3 += step;
        if (boss.f3 > peak) boss.i3 = 1;
    } else if (boss.i3 == 1) {
        boss.f3 -= step;
        if (boss.f3 < 0.0f) {
            boss.f3 = 0.0f;
            boss.i3 = 2;
        }
    }
}
bool profile_done(const c_med& boss) { return boss.i3 == 2; }
// Every state change goes through this so the next state's frame counter i1, its speed f3 and its
// sub-step i3 all start from 0.
void reset_movement(c_med& boss) {
    boss.f3 = 0.0f;
    boss.i1 = 0;
    boss.i3 = 0;
}

// The legs step on two clocks, one for each pair.
void legs_forward(c_med& boss, int clock_a, int clock_b) {
    // i42 and i41 are leg frames 0 to 3, each advanced on the beat of its own clock.
    if (clock_a == 0) boss.i42 = add_wrapped(boss.i42, 1) % 4;
    if (clock_b == 0) boss.i41 = add_wrapped(boss.i41, 1) % 4;
}
// Wraps 0 back to 3, and also sends any negative frame to 3.
int leg_back(int leg) { return leg <= 0 ? 3 : leg - 1; }
void legs_backward(c_med& boss, int clock_a, int clock_b) {
    if (clock_a == 0) boss.i42 = leg_back(boss.i42);
    if (clock_b == 0) boss.i41 = leg_back(boss.i41);
}

void face_toggles(c_med& boss) {
    // Flips the face between frames 0 and 1; a state that shows frame 2 or above must stop calling
    // this, or the next beat of anim_clock_10 overwrites that frame.
    if (anim_clock_10 == 0) boss.timer = add_wrapped(boss.timer, 1) % 2;
}

void claw_shot_pair() {
    constexpr int k_claw_shot = 60;
    // Claw B's shot leaves 4 pixels right of its claw and claw A's 3 pixels left, both 40 pixels
    // below the claw point.
    spawn_enemy_shot(k_claw_shot, at(boss_part_b_x, 4.0f), at(boss_part_b_y, 40.0f), 1, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    spawn_enemy_shot(k_claw_shot, at(boss_part_a_x, -3.0f), at(boss_part_a_y, 40.0f), 1, 0.0f, 0, 0, 0.0f, 0, 0, 0);
}

// ---- Every frame, before the states ---------------------------------------------------------------

void pulse(c_med& boss) {
    // f9 grows 8 degrees a frame and |sin| repeats every 180 degrees, so the alpha cycles every
    // 22.5 frames between 1 and 1 - 1/1.5, about 0.33.
    boss.f9 += 8.0f;
    boss.alpha = 1.0f - std::fabs(sin_deg(boss.f9)) / 1.5f;
    boss.i30 = add_wrapped(boss.i30, 1);
}

void count_animation(c_med& boss) {
    // i5 counts down to 0 and stops there.
    if (boss.i5 > 0) boss.i5 -= 1;
    if (anim_clock_2 == 0) {
        // On each anim_clock_2 beat three counters cycle with periods 5, 3 and 6.
        boss.i6 = add_wrapped(boss.i6, 1) % 5;
        boss.p1_hits = add_wrapped(boss.p1_hits, 1) % 3;
        boss.i18 = add_wrapped(boss.i18, 1) % 6;
    }
    // The body frame steps on anim_clock_5 in every state below dying (state 0 included) and on
    // the faster anim_clock_3 while dying.
    const bool body_steps = boss.state < k_dying ? anim_clock_5 == 0 : (boss.state == k_dying && anim_clock_3 == 0);
    if (body_steps) boss.frame = add_wrapped(boss.frame, 1) % 4;
}

// The arms reach from the shoulders to where the claws stood before this frame's moves.
void arm_offsets(c_med& boss) {
    // Runs before the states, so the arm offsets use the claws' positions from the previous frame
    // against the body's current home points.
    boss.i37 = trunc_to_int(boss_part_b_x - (boss.x + k_claw_b_home_dx));
    boss.i38 = trunc_to_int(boss_part_b_y - (boss.y + k_claw_home_dy));
    boss.i39 = trunc_to_int(boss_part_a_x - (boss.x + k_claw_a_home_dx));
    boss.i40 = trunc_to_int(boss_part_a_y - (boss.y + k_claw_home_dy));
}

// After the states: the open claws' rectangle and the pincer tip, for the hit and contact passes.
void claw_rectangles(c_med& boss) {
    // An opening outside the five rows leaves the last rectangle in i26 to i29.
    if (boss.i7 >= 0 && boss.i7 < static_cast<int>(std::size(k_open_claw_rects))) {
        const ClawRect& r = k_open_claw_rects[boss.i7];
        boss.i26 = r.dx;
        boss.i27 = r.dy;
        boss.i28 = r.w;
        boss.i29 = r.h;
    }
    // Face frames 0 and 1 give a tip of 7 and the firing face 14; any other face frame leaves i17
    // unchanged.
    if (boss.timer < k_face_firing) boss.i17 = 7;
    if (boss.timer == k_face_firing) boss.i17 = 14;
}

// ---- Entry and phase 1: swings under claw shots -----------------------------------------------------

constexpr float k_entry_speed = 5.3f;
// From 5.3 the speed needs about 106 frames of braking to turn negative, dropping the body roughly
// 280 pixels on the way.
constexpr float k_entry_braking = 0.05f;
// The highest body y the boss climbs to: rises and lunges end above it and patrols turn there.
constexpr float k_top_of_strip = 1480.0f;
constexpr int k_volley_at = 30;
constexpr int k_swing_ends_at = 180;

void arrives(c_med& boss) {
    // Clears the arm offsets and both leg frames, seats the claws and resets boss_phase so the
    // first discharge fires the phase-0 pattern.
    boss.i37 = boss.i38 = boss.i39 = boss.i40 = boss.i41 = boss.i42 = 0;
    claws_home(boss);
    boss_phase = 0;
    boss.f3 = k_entry_speed;
    boss.state = k_fall_in;
    play_sfx(snd_crab, sfx_channel_10, 0);
}

// Seats the claws again every frame, otherwise they would stay where arrives put them while the
// body falls.
void falls_in(c_med& boss) {
    face_toggles(boss);
    claws_home(boss);
    boss.y += boss.f3;
    boss.f3 -= k_entry_braking;
    legs_forward(boss, anim_clock_4, anim_clock_5);
    if (boss.f3 < 0.0f) boss.state = k_rise;
}

void rises(c_med& boss) {
    face_toggles(boss);
    // The body rises 0.3 a frame and the claws 0.15, so they hang 0.15 pixels lower relative to
    // the body each frame.
    boss.y -= 0.3f;
    legs_backward(boss, anim_clock_6, anim_clock_7);
    claws_down(-0.15f);
    // Claw B is drawn left toward x 950 and claw A right toward x 930, 0.2 a frame, while the body
    // rises.
    if (boss_part_b_x > 950.0f) boss_part_b_x -= 0.2f;
    if (boss_part_a_x < 930.0f) boss_part_a_x += 0.2f;
    if (boss.y < k_top_of_strip) boss.state = k_first_volley;
}

// States 3 and 7: the claws fire a pair at 30 and the swings start again at 180.
void claws_fire(c_med& boss) {
    // i1 starts from 0 after reset_movement; the volley comes 30 frames in and the next swing 180
    // frames in.
    boss.i1 = add_wrapped(boss.i1, 1);
    if (boss.i1 == k_volley_at) {
        boss.timer = k_face_firing;
        claw_shot_pair();
    }
    if (boss.i1 == k_swing_ends_at) {
        boss.state = k_swing_out;
        reset_movement(boss);
    }
}

void first_volley(c_med& boss) {
    // The face stops toggling at the volley, so the firing face set by claws_fire stays until the
    // swing starts.
    if (boss.i1 < k_volley_at) face_toggles(boss);
    claws_fire(boss);
}

// States 4 and 5: a swing out, then a pair at 30 and the next state at 180 counted after it.
void swings_out(c_med& boss, int next) {
    // The claws move by the speed before the profile updates it; i1 counts only after the profile
    // is done, so the volley and the next state are timed from rest.
    claws_out(boss.f3);
    speed_profile(boss, 2.35f, 0.13f);
    if (!profile_done(boss)) return;
    boss.i1 = add_wrapped(boss.i1, 1);
    if (boss.i1 == k_volley_at) claw_shot_pair();
    if (boss.i1 == k_swing_ends_at) {
        boss.state = next;
        reset_movement(boss);
    }
}

void swing_out(c_med& boss) { swings_out(boss, k_swing_further); }

void swing_further(c_med& boss) {
    // The clamp acts before this frame's move, so the claws start the second swing from x 1038 and
    // 841 at most.
    if (boss_part_b_x > 1038.0f) boss_part_b_x = 1038.0f;
    if (boss_part_a_x < 841.0f) boss_part_a_x = 841.0f;
    swings_out(boss, k_swing_in);
}

void swing_in(c_med& boss) {
    // With peak 3.3 and step 0.125 the speed peaks at 3.375 after 27 steps, a stronger swing than
    // the swings out.
    claws_in(boss.f3);
    speed_profile(boss, 3.3f, 0.125f);
    if (!profile_done(boss)) return;
    boss.state = k_second_volley;
    reset_movement(boss);
}

void second_volley(c_med& boss) { claws_fire(boss); }

// Phase 1 ends only where a swing out has just come to rest.
void phase1_ends_after_swing(c_med& boss) {
    // profile_done stays true through the whole 180-frame wait after a swing out, so phase 1 can
    // end on any frame of that wait.
    if ((boss.state != k_swing_out && boss.state != k_swing_further) || !profile_done(boss)) return;
    const int* limit = by_difficulty_and_players(k_phase1_limit);
    if (limit == nullptr || boss.i2 <= *limit) return;
    // The close after a second swing out uses swing_in's stronger 3.3 profile, since the claws
    // stand further apart.
    boss.state = boss.state == k_swing_out ? k_close_after_swing : k_close_after_further;
    boss.i3 = 0;
    boss.timer = 0;
    // The close_after rows come later in k_state_steps, so closing starts in this same frame.
    fw_stop_channel(sfx_channel_6);
}

// ---- Rise and lunge -------------------------------------------------------------------------------

void closes(c_med& boss, float peak, float step) {
    face_toggles(boss);
    claws_in(boss.f3);
    speed_profile(boss, peak, step);
    if (!profile_done(boss)) return;
    // Every close leads to k_back_off with fresh counters.
    boss.state = k_back_off;
    reset_movement(boss);
}
void close_after_swing(c_med& boss) { closes(boss, 2.35f, 0.13f); }
void close_after_further(c_med& boss) { closes(boss, 3.3f, 0.125f); }

void backs_off(c_med& boss) {
    boss.i1 = add_wrapped(boss.i1, 1);
    face_toggles(boss);
    // The body waits 20 frames, then rises 0.4 a frame with the claws 0.44, until i1 passes 100
    // and the lunge starts at speed 5.
    if (boss.i1 >= 21) {
        boss.y -= 0.4f;
        claws_down(-0.44f);
        legs_backward(boss, anim_clock_6, anim_clock_7);
    }
    if (boss.i1 > 100) {
        reset_movement(boss);
        boss.f2 = 5.0f;
        boss.state = k_lunge;
        play_sfx(snd_crab, sfx_channel_10, 0);
    }
}

void lunges(c_med& boss) {
    face_toggles(boss);
    // Legs step forward while f2 is positive and backward once it turns negative; at exactly 0
    // neither runs.
    if (boss.f2 > 0.0f) legs_forward(boss, anim_clock_4, anim_clock_5);
    if (boss.f2 < 0.0f) legs_backward(boss, anim_clock_6, anim_clock_7);
    boss.i1 = add_wrapped(boss.i1, 1);
    if (boss.i1 >= 21) {
        claws_out(boss.f3);
        speed_profile(boss, 2.3f, 0.12f);
    }
    // f2 loses 0.07 a frame from 5, so the lunge forward lasts about 72 frames, then the body
    // backs up at no more than about 0.57 a frame.
    if (boss.f2 > -0.5f) boss.f2 -= 0.07f;
    boss.y += boss.f2;
    claws_down(boss.f2);
    // Ends only while moving up, so the downward lunge from above the top of the strip does not
    // end it at once.
    if (boss.y < k_top_of_strip && boss.f2 < 0.0f) {
        reset_movement(boss);
        boss.f2 = 0.0f;
        boss.i14 = 1;
        boss.timer = k_face_electric;
        boss.state = k_open_claws;
    }
}

// A negative speed moves the claws out and down: they open sideways, lower and stop.
void opens_claws(c_med& boss) {
    // The speed falls 0.1 a frame from 0 to -2.4 (24 steps), then climbs back; the state ends when
    // it passes 0, about 49 frames in all.
    claws_in(boss.f3);
    claws_down(-boss.f3 / 2.0f);
    if (boss.i3 == 0) boss.f3 -= 0.1f;
    if (boss.i3 == 1) boss.f3 += 0.1f;
    if (boss.f3 < -2.3f) boss.i3 = 1;
    // The opening grows one step per anim_clock_4 beat until fully open, independently of the
    // speed.
    if (anim_clock_4 == 0 && boss.i7 < k_claws_fully_open) boss.i7 += 1;
    if (boss.f3 > 0.0f) {
        boss.timer = k_face_charging;
        boss.i1 = 0;
        boss.i3 = 1;
        boss.state = k_charge;
    }
}

// ---- Phase 2: charge and discharge ------------------------------------------------------------------

constexpr int k_electric_volley = 414;
constexpr float k_volley_dx = 94.0f;
constexpr float k_volley_dy = 177.0f;

// The charge: the claws close and shake where they meet, a spark leaves at 90, the discharge at 150.
void charges(c_med& boss) {
    boss.i1 = add_wrapped(boss.i1, 1);
    if (boss.i1 == 30) play_sfx(snd_ready, sfx_channel_7, 0);
    // From frame 41 the claws close with a speed growing 0.07 a frame; from about 0.1 it passes
    // 3.3 some 47 frames later, near frame 88.
    if (boss.i1 >= 41) {
        claws_in(boss.f3);
        boss.f3 += 0.07f;
    }
    // Once the claws meet, f2 notes claw B's x; whenever claw B drifts left of it the speed jumps
    // back to -1, pushing the claws apart again, which makes them shake.
    if (boss.f3 > 3.3f && boss.i3 == 1) {
        boss.i3 = 2;
        boss.f3 = -1.0f;
        boss.f2 = boss_part_b_x;
    }
    if (boss.i3 == 2 && boss.f2 > boss_part_b_x) boss.f3 = -1.0f;
    // With discharges this walks boss_phase round 0, 1, 2, 3: each discharge moves 0 to 1 or 2 to
    // 3 at its frame 50, each charge moves 1 to 2 or 3 to 0 here, so the discharges alternate
    // between the two volley patterns.
    if (boss.i1 == 90) {
        if (boss_phase == 1) {
            boss_phase = 2;
        } else if (boss_phase == 3) {
            boss_phase = 0;
        }
        spawn_enemy_shot(k_electric_volley, at(boss.x, k_volley_dx), at(boss.y, k_volley_dy), 0, 0.0f, 4, 0, 0.0f, 0, 0,
                         1);
        play_sfx(snd_elect, sfx_channel_8, 0);
    }
    if (boss.i1 == 150) {
        boss.state = k_discharge;
        // The discharge starts with the claws flying apart at 3 a frame.
        boss.f3 = -3.0f;
        boss.i3 = 0;
        boss.i1 = 0;
    }
}

// The discharge's volley by boss_phase: eight shots, each with its pattern (dir) and its line (fb,
// where 0 stands for the boss's own x + 94). Phases 1 and 3 fire nothing.
struct VolleyShot {
    int dir;
    float fb;
};
struct VolleyPattern {
    int boss_phase;
    VolleyShot shots[8];
};
// A line of exactly 0 is the marker; electric_volley compares it with ==.
constexpr float k_own_line = 0.0f;
constexpr VolleyPattern k_volley_patterns[] = {
    {0,
     {{17, k_own_line}, {18, 1022.0f}, {19, k_own_line}, {20, 1022.0f}, {21, k_own_line}, {22, 860.0f},
      {23, k_own_line}, {24, 860.0f}}},
    {2,
     {{1, k_own_line}, {2, k_own_line}, {3, k_own_line}, {4, k_own_line}, {5, k_own_line}, {6, k_own_line},
      {7, k_own_line}, {8, k_own_line}}},
};

void electric_volley(const c_med& boss) {
    // Only rows whose boss_phase matches fire; since discharges fire at frame 1, before boss_phase
    // is raised at 50, they always see phase 0 or 2.
    for (const VolleyPattern& pattern : k_volley_patterns) {
        if (pattern.boss_phase != boss_phase) continue;
        for (const VolleyShot& shot : pattern.shots) {
            const float fb = shot.fb == k_own_line ? boss.x + k_volley_dx : shot.fb;
            spawn_enemy_shot(k_electric_volley, at(boss.x, k_volley_dx), at(boss.y, k_volley_dy), 0,
                             boss.y + k_volley_dy, 0, 0, fb, 0, shot.dir, 0);
        }
    }
}

void discharge_swing(c_med& boss) {
    // Sub-step 1 drives the speed up to 2.3, then sub-steps 2 and 3 sway it between -1.5 and 1.5;
    // the claws drop as they part and rise as they close.
    claws_in(boss.f3);
    claws_down(-boss.f3 / 2.0f);
    if (boss.i3 == 1 || boss.i3 == 3) boss.f3 += 0.08f;
    if (boss.i3 == 2) boss.f3 -= 0.08f;
    if (boss.i3 == 1 && boss.f3 > 2.3f) {
        boss.f3 = 2.3f;
        boss.i3 = 2;
    } else if (boss.i3 == 2 && boss.f3 < -1.5f) {
        boss.f3 = -1.5f;
        boss.i3 = 3;
    } else if (boss.i3 == 3 && boss.f3 > 1.5f) {
        boss.f3 = 1.5f;
        boss.i3 = 2;
    }
}

void discharge_settle(c_med& boss) {
    claws_in(boss.f3);
    claws_down(-boss.f3 / 1.25f);
    // Sub-step 4 spreads and lowers the claws until the speed drops below -2.1; sub-step 5 brings
    // it back up with the claws clamped inside x 827..1053 and above y 1657.
    if (boss.i3 == 4) {
        boss.f3 -= 0.1f;
        if (boss.f3 < -2.1f) boss.i3 = 5;
        return;
    }
    boss.f3 += 0.1f;
    if (boss_part_b_x > 1053.0f) boss_part_b_x = 1053.0f;
    if (boss_part_a_x < 827.0f) boss_part_a_x = 827.0f;
    if (boss_part_b_y > 1657.0f) boss_part_b_y = 1657.0f;
    if (boss_part_a_y > 1657.0f) boss_part_a_y = 1657.0f;
    // Back to charging with sub-step 1 and a fresh counter, so the charge cycle repeats until
    // phase 2 ends.
    if (boss.f3 > 0.0f) {
        boss.f3 = 0.0f;
        boss.state = k_charge;
        boss.i3 = 1;
        boss.timer = k_face_charging;
        boss.i1 = 0;
    }
}

void discharges(c_med& boss) {
    boss.i1 = add_wrapped(boss.i1, 1);
    // At frame 620 the settle begins whatever sub-step the swing was in.
    if (boss.i1 == 620) boss.i3 = 4;
    if (boss.i3 == 0) {
        claws_in(boss.f3);
        // The volley fires on the first frame while the claws part at the speed of -3 set by
        // charges, until claw B passes x 1080.
        if (boss.i1 == 1) electric_volley(boss);
        if (boss_part_b_x > 1080.0f) {
            boss.i3 = 1;
            boss.f3 = 0.0f;
        }
    } else if (boss.i3 >= 1 && boss.i3 <= 3) {
        discharge_swing(boss);
    } else if (boss.i3 == 4 || boss.i3 == 5) {
        discharge_settle(boss);
    }
    // The electric face then stays until a later state sets another frame.
    if (boss.i1 == 50 && (boss_phase == 0 || boss_phase == 2)) {
        boss_phase += 1;
        boss.timer = k_face_electric;
    }
}

// Phase 2 ends only while the claws settle after a discharge.
void phase2_ends_while_settling(c_med& boss) {
    if (boss.state != k_discharge || (boss.i3 != 4 && boss.i3 != 5)) return;
    const int* limit = by_difficulty_and_players(k_phase2_limit);
    if (limit == nullptr || boss.i2 <= *limit) return;
    // f2 = 2 is the strike's starting speed and i3 = 1 picks claw B to strike first.
    boss.state = k_close_claws;
    boss.f2 = 2.0f;
    boss.i3 = 1;
    boss.i1 = 0;
    boss.f3 = 0.0f;
    boss.timer = k_face_electric;
}

// ---- Phase 3: claw strikes ----------------------------------------------------------------------------

constexpr float k_spread_right = 1038.0f;
constexpr float k_spread_left = 841.0f;

void closes_claws(c_med& boss) {
    // The claws close one step per anim_clock_4 beat; nothing else happens until fully closed.
    if (anim_clock_4 == 0 && boss.i7 > 0) boss.i7 -= 1;
    if (boss.i7 != 0) return;
    boss.i14 = 0;
    boss.timer = 0;
    // The hits of the move into the strikes do not count toward the next phase.
    if (const int* limit = by_difficulty_and_players(k_phase2_limit)) boss.i2 = *limit;
    // The k_strike row comes later in k_state_steps, so the strikes begin this same frame.
    boss.state = k_strike;
}

// Claw B strikes while i3 is 1, claw A while it is 2.
bool striking_b(const c_med& boss) { return boss.i3 == 1; }

// The claws spread and rise to their strike places, the striking one rears up and then flies along
// the heading the contact pass took from its player, faster and faster.
void strikes(c_med& boss) {
    face_toggles(boss);
    // Until frame 80 both claws spread toward x 1038 and 841 and rise to y 1590, at a speed
    // growing 0.1 a frame to 3.
    if (boss.i1 < 80) {
        if (boss_part_b_x < k_spread_right) boss_part_b_x += boss.f3;
        if (boss_part_a_x > k_spread_left) boss_part_a_x -= boss.f3;
        if (boss_part_b_y > 1590.0f) boss_part_b_y -= 0.6f;
        if (boss_part_a_y > 1590.0f) boss_part_a_y -= 0.6f;
        if (boss.f3 < 3.0f) boss.f3 += 0.1f;
    }
    boss.i1 = add_wrapped(boss.i1, 1);
    const bool claw_b = striking_b(boss);
    if (boss.i1 == 80) boss.f3 = 3.0f;
    // From frame 81 the striking claw rears up by a speed falling 0.07 a frame from 3, clamped at
    // 0 from the first frame it drops below; the climb ends at frame 139.
    if (boss.i1 >= 81) {
        if (boss.f3 > 0.0f) boss.f3 -= 0.07f;
        if (boss.i1 < 140) {
            if (boss.f3 < 0.0f) boss.f3 = 0.0f;
            claw_y(claw_b) -= boss.f3;
        }
    }
    if (boss.i1 == 140) play_sfx(snd_attack2, sfx_channel_6, 0);
    // From frame 141 the claw flies against the heading: x falls by f2 times its sine and y by f2
    // times its cosine, with f2 growing 0.2 a frame from 2 up to at least 9.
    if (boss.i1 >= 141) {
        const float heading = claw_b ? boss.f17 : boss.f18;
        claw_x(claw_b) -= boss.f2 * sin_deg(heading);
        claw_y(claw_b) -= boss.f2 * cos_deg(heading);
        if (boss.f2 < 9.0f) boss.f2 += 0.2f;
    }
    const float cx = claw_x(claw_b);
    const float cy = claw_y(claw_b);
    // The test waits until f2 passes 6, at least 21 frames of flight, before the claw's position
    // can end the strike.
    if (boss.f2 > 6.0f && (cy > 1780.0f || cx < 835.0f || cx > 1044.0f)) {
        boss.state = k_recover;
        boss.i1 = 0;
        constexpr int k_stomp_dust = 408;
        spawn_enemy_shot(k_stomp_dust, trunc_to_int(boss.x), trunc_to_int(boss.y), 0, 3.0f, 0, 0, 0.0f, 0, 0,
                         trunc_to_int(camera_y));
        play_sfx(snd_stomp, sfx_channel_7, 0);
    }
}

// After the impact the claw walks home 2 pixels a frame; claw A's return ends the strikes.
void recovers(c_med& boss) {
    face_toggles(boss);
    boss.i1 = add_wrapped(boss.i1, 1);
    // The claw rests 50 frames before it starts back.
    if (boss.i1 < 51) return;
    const bool claw_b = striking_b(boss);
    const float home_x = boss.x + (claw_b ? k_claw_b_home_dx : k_claw_a_home_dx);
    const float home_y = boss.y + k_claw_home_dy;
    const float dx = claw_x(claw_b) - home_x;
    const float dy = claw_y(claw_b) - home_y;
    // atan2 of the offset, divided into degrees and turned half a circle, points from the claw to
    // its home. Example: a claw 30 right and 40 below home gives about 36.9 + 180 = 216.9 degrees,
    // so the step is about (-1.2, -1.6).
    const float heading = std::atan2(dx, dy) / k_degrees_to_radians + 180.0f;
    claw_x(claw_b) += 2.0f * sin_deg(heading);
    claw_y(claw_b) += 2.0f * cos_deg(heading);
    if (claw_b && boss_part_b_y < boss.y + 110.0f) {
        boss.i3 = 2;
        boss.f3 = 3.0f;
        boss.state = k_strike;
        // Claw A starts at frame 80 with speed 3, skipping the spread and going straight to
        // rearing up.
        boss.i1 = 80;
        boss.f2 = 2.0f;
    } else if (!claw_b && boss_part_a_y < boss.y + 105.0f) {
        boss.f3 = 0.0f;
        boss.state = k_spread;
        boss.i3 = 0;
        boss.i1 = 0;
        // Claw A's return hands over to the spread with the firing face.
        boss.timer = k_face_firing;
    }
}

void spreads(c_med& boss) {
    boss.i1 = add_wrapped(boss.i1, 1);
    // After a 20-frame wait the claws spread again at a speed growing to 3; at frame 70 the beams
    // begin with fresh counters.
    if (boss.i1 >= 21) {
        if (boss.f3 < 3.0f) boss.f3 += 0.1f;
        if (boss_part_b_x < k_spread_right) boss_part_b_x += boss.f3;
        if (boss_part_a_x > k_spread_left) boss_part_a_x -= boss.f3;
    }
    if (boss.i1 == 70) {
        boss.f3 = 0.0f;
        boss.i1 = 0;
        boss.state = k_widening_beams;
    }
}

// ---- Phases 4 and 5: beams, patrols, volleys and throws -----------------------------------------------

constexpr float k_bottom_of_strip = 1570.0f;
constexpr int k_aimed_volley = 61;
constexpr int k_thrown_shot = 62;

// Up and down the strip: i4 0 walks down, 1 walks up.
void patrols(c_med& boss, float body_step, float claw_step, int clock_a, int clock_b) {
    // reset_movement leaves i4 alone, so a new patrol keeps the direction the last one had.
    if (boss.i4 == 0) {
        boss.y += body_step;
        claws_down(claw_step);
        legs_forward(boss, clock_a, clock_b);
        if (boss.y > k_bottom_of_strip) boss.i4 = 1;
    } else if (boss.i4 == 1) {
        legs_backward(boss, clock_a, clock_b);
        boss.y -= body_step;
        claws_down(-claw_step);
        if (boss.y < k_top_of_strip) boss.i4 = 0;
    }
}

void volley_pair(const c_med& boss, float first_dx, float first_dy, int first_target, float second_dx,
                 float second_dy, int second_target) {
    spawn_enemy_shot(k_aimed_volley, at(boss.x, first_dx), at(boss.y, first_dy), 1, 0.0f, 0, 0, 0.0f, 0, 0,
                     first_target);
    spawn_enemy_shot(k_aimed_volley, at(boss.x, second_dx), at(boss.y, second_dy), 1, 0.0f, 0, 0, 0.0f, 0, 0,
                     second_target);
    play_sfx(snd_blip, sfx_channel_7, 0);
}

// The beams' half width by growth step i43.
constexpr int k_beam_half_widths[] = {1, 3, 5, 7};
constexpr int k_beams_on_at = 80;

void widening_beams(c_med& boss) {
    // f3 sways between -1 and 1 in steps of 0.04 (50 frames each way); a positive speed spreads
    // the claws and lifts them twice as fast, a negative one closes and lowers them.
    claws_out(boss.f3);
    claws_down(-2.0f * boss.f3);
    if (boss.i3 == 0) boss.f3 -= 0.04f;
    if (boss.i3 == 1) boss.f3 += 0.04f;
    if (boss.f3 < -1.0f) {
        boss.f3 = -1.0f;
        boss.i3 = 1;
    }
    if (boss.f3 > 1.0f) {
        boss.f3 = 1.0f;
        boss.i3 = 0;
    }
    patrols(boss, 0.4f, 0.3f, anim_clock_6, anim_clock_7);
    boss.i1 = add_wrapped(boss.i1, 1);
    if (boss.i1 == k_beams_on_at) {
        boss.i43 = 0;
        play_sfx(snd_beam, sfx_channel_6, 0);
    }
    // i16 changes only after frame 80, so before the beams come on it keeps whatever value it had.
    if (boss.i1 > k_beams_on_at) {
        const int last_step = static_cast<int>(std::size(k_beam_half_widths)) - 1;
        if (anim_clock_4 == 0 && boss.i43 < last_step) boss.i43 += 1;
        if (boss.i43 >= 0 && boss.i43 <= last_step) boss.i16 = k_beam_half_widths[boss.i43];
    }
    // The row holds pointers to clocks, so the double dereference reads the chosen clock's current
    // value.
    const int* const* clock = by_difficulty_only(k_volley_clock);
    const int* half = by_difficulty_only(k_volley_half);
    if (clock == nullptr || half == nullptr) return;
    // The pair at the half aims the left shot at target 0 and the right at 1; the pair at 0 swaps
    // sides.
    if (**clock == *half) volley_pair(boss, 63.0f, 141.0f, 0, 124.0f, 141.0f, 1);
    if (**clock == 0) volley_pair(boss, 137.0f, 122.0f, 1, 50.0f, 122.0f, 0);
}

void phase3_ends(c_med& boss) {
    if (boss.state != k_widening_beams) return;
    const int* limit = by_difficulty_and_players(k_phase3_limit);
    if (limit == nullptr || boss.i2 <= *limit) return;
    boss.state = k_fixed_beams;
    boss.f2 = 0.0f;
    reset_movement(boss);
    // Hits past the limit are dropped, so the death count starts from this limit; in the second
    // column, for instance, i2 is set to 400 and must then pass 490.
    boss.i2 = *limit;
}

// The claws draw in to x 993 and 889, 110 pixels below the body.
void claws_retract(c_med& boss) {
    constexpr float k_right_rest = 993.0f;
    constexpr float k_left_rest = 889.0f;
    // The speed grows to 2; the claws rise three times as fast as they close, then are clamped so
    // they never end up above the hang line or past the rest points.
    if (boss.f3 < 2.0f) boss.f3 += 0.1f;
    if (boss_part_b_x > k_right_rest) boss_part_b_x -= boss.f3;
    if (boss_part_a_x < k_left_rest) boss_part_a_x += boss.f3;
    const float hang = boss.y + 110.0f;
    if (boss_part_b_y > hang) boss_part_b_y -= 3.0f * boss.f3;
    if (boss_part_a_y > hang) boss_part_a_y -= 3.0f * boss.f3;
    if (boss_part_b_y < hang) boss_part_b_y = hang;
    if (boss_part_a_y < hang) boss_part_a_y = hang;
    if (boss_part_b_x < k_right_rest) boss_part_b_x = k_right_rest;
    if (boss_part_a_x > k_left_rest) boss_part_a_x = k_left_rest;
}

// Who stands beside the body, as the contact pass noted it; the side volley's targets follow.
struct SideVolley {
    bool fires;
    int left_target, right_target;
};
SideVolley side_volley_targets(const c_med& boss) {
    // With one player only i22 counts and both shots aim at target 0; with two, either flag of a
    // player counts, and both beside gives one shot each; any other player count fires nothing.
    if (players_in_play == 1) return {boss.i22 == 1, 0, 0};
    if (players_in_play != 2) return {false, 0, 0};
    const bool p1_beside = boss.i22 == 1 || boss.i23 == 1;
    const bool p2_beside = boss.i24 == 1 || boss.i8 == 1;
    if (p1_beside && p2_beside) return {true, 0, 1};
    if (p1_beside) return {true, 0, 0};
    if (p2_beside) return {true, 1, 1};
    return {false, 0, 0};
}

void side_volley(c_med& boss) {
    const int* period = by_difficulty_only(k_side_volley_period);
    if (period == nullptr) return;
    // i19 wraps at the period and the volley is checked only when it returns to 0, once per
    // period.
    boss.i19 = add_wrapped(boss.i19, 1) % *period;
    if (boss.i19 != 0) return;
    const SideVolley volley = side_volley_targets(boss);
    if (volley.fires) volley_pair(boss, 63.0f, 141.0f, volley.left_target, 124.0f, 141.0f, volley.right_target);
}

// The throws, by where the throw counter stands; `ib` picks each shot's arc.
struct Throw {
    float dx;
    int ib;
};
constexpr float k_throw_dy = 87.0f;
constexpr Throw k_half_period_throws[] = {{69.0f, 2}, {118.0f, 3}};
constexpr Throw k_full_period_throws[] = {{57.0f, 0}, {131.0f, 0}};
// Indexed by i3 after it flips; reset_movement in phase3_ends leaves i3 at 0, so the first
// full-period fifth throw is the one at 105.
constexpr Throw k_fifth_throws[] = {{82.0f, 1}, {105.0f, 4}};  // by i3 after it alternates

void throw_shot(const c_med& boss, const Throw& t) {
    spawn_enemy_shot(k_thrown_shot, at(boss.x, t.dx), at(boss.y, k_throw_dy), 1, 0.0f, 0, 0, 0.0f, 0, 0, t.ib);
}

void throws(c_med& boss) {
    const int* period = by_difficulty_only(k_throw_period);
    const int* half = by_difficulty_only(k_half_throw_at);
    if (period == nullptr || half == nullptr) return;
    // At the half two throws leave, at 0 two more plus a fifth that alternates between the two
    // k_fifth_throws entries.
    boss.i13 = add_wrapped(boss.i13, 1) % *period;
    if (boss.i13 == *half) {
        for (const Throw& t : k_half_period_throws) throw_shot(boss, t);
        play_sfx(snd_throw, sfx_channel_8, 0);
    }
    if (boss.i13 == 0) {
        for (const Throw& t : k_full_period_throws) throw_shot(boss, t);
        play_sfx(snd_throw, sfx_channel_8, 0);
        boss.i3 = add_wrapped(boss.i3, 1) % 2;
        if (boss.i3 >= 0 && boss.i3 < static_cast<int>(std::size(k_fifth_throws))) throw_shot(boss, k_fifth_throws[boss.i3]);
    }
}

void fixed_beams(c_med& boss) {
    // A faster patrol than the widening beams; claws_retract then re-pins the claws to the new
    // hang line each frame.
    patrols(boss, 0.7f, 0.7f, anim_clock_5, anim_clock_6);
    boss.i1 = 1;
    claws_retract(boss);
    side_volley(boss);
    throws(boss);
}

void falls(c_med& boss) {
    if (boss.state != k_fixed_beams) return;
    const int* limit = by_difficulty_and_players(k_death_limit);
    // The death limit is counted from the phase 3 limit that phase3_ends set i2 to.
    if (limit == nullptr || boss.i2 <= *limit) return;
    boss.state = k_dying;
    boss.f2 = 0.0f;
    reset_movement(boss);
    boss.timer = 0;
}

// ---- The death ----------------------------------------------------------------------------------------

constexpr float k_arena_camera_x = 780.0f;
constexpr float k_arena_camera_y = 1543.0f;
// Death timeline by i1: shakes and points on frames 1 to 85, blasts and smoke through 79, the big
// blast sound at 60, debris at 80 and 84, the wreck at 87.
constexpr int k_paid_until = 85;
constexpr int k_death_points = 175;
constexpr int k_blasts_until = 79;
constexpr int k_big_blast_at = 60;
constexpr int k_debris_at[] = {80, 84};
constexpr int k_wreck_at = 87;
// Two pixels above the strip's bottom, so the death counter starts just before the walk down
// stops.
constexpr float k_counts_below = 1568.0f;

// The view shakes: sideways on anim_clock_7, down on anim_clock_3 (move 0 pins the axis).
struct Shake {
    const int* clock;
    int phase;
    float* axis;
    int move;
    float pinned;
};
// On anim_clock_7 the view is pushed right at phase 2 and left at phase 6 and pinned back at 0 and
// 4; on anim_clock_3 it is pinned at 0 and pushed down at 2.
const Shake k_death_shake[] = {
    {&anim_clock_7, 2, &camera_x, 1, 0.0f},  {&anim_clock_7, 4, &camera_x, 0, k_arena_camera_x},
    {&anim_clock_7, 0, &camera_x, 0, k_arena_camera_x}, {&anim_clock_7, 6, &camera_x, -1, 0.0f},
    {&anim_clock_3, 0, &camera_y, 0, k_arena_camera_y}, {&anim_clock_3, 2, &camera_y, 1, 0.0f},
};

void shakes_and_pays(const c_med& boss) {
    // Runs on each of frames 1 to 85, so the 175 points are awarded 85 times.
    if (boss.i1 < 1 || boss.i1 > k_paid_until) return;
    for (const Shake& step : k_death_shake) {
        if (*step.clock != step.phase) continue;
        if (step.move == 0) {
            *step.axis = step.pinned;
            continue;
        }
        const float jolt = math_rnd_range(2.0f, 4.0f);
        *step.axis += static_cast<float>(step.move) * jolt;
    }
    award_points(boss, k_death_points);
}

// Three blasts over the body: where each lands, from the body's corner, and how far it may stray.
struct BlastSpot {
    // The x stray is multiplied by dx_sign, so the third spot strays left from x 84 as far as the
    // second strays right from 104.
    float dx, dx_low, dx_high, dx_sign;
    float dy, dy_low, dy_high;
};
constexpr BlastSpot k_blast_spots[] = {
    {94.0f, -40.0f, 20.0f, 1.0f, 63.0f, 0.0f, 70.0f},
    {104.0f, 0.0f, 65.0f, 1.0f, 32.0f, 0.0f, 63.0f},
    {84.0f, 0.0f, 65.0f, -1.0f, 32.0f, 0.0f, 63.0f},
};

// Three explosions per beat, on anim_clock_5 phase 0; smoke comes on phase 2 of the same clock, so
// the two never fall on one frame.
void blasts(const c_med& boss) {
    for (const BlastSpot& spot : k_blast_spots) {
        const float ry = math_rnd_range(spot.dy_low, spot.dy_high);
        const float rx = math_rnd_range(spot.dx_low, spot.dx_high);
        spawn_explosion(at(boss.x + spot.dx, spot.dx_sign * rx), at(boss.y + spot.dy, ry), 2);
    }
}

void smoke(const c_med& boss) {
    constexpr int k_smoke_puff = 401;
    for (const BlastSpot& spot : k_blast_spots) {
        const float fb = math_rnd_range(-2.0f, 2.0f);
        const float fa = math_rnd_range(-2.0f, 2.0f);
        const float ry = math_rnd_range(spot.dy_low, spot.dy_high);
        const float rx = math_rnd_range(spot.dx_low, spot.dx_high);
        spawn_enemy_shot(k_smoke_puff, at(boss.x + spot.dx, spot.dx_sign * rx), at(boss.y + spot.dy, ry), 0, fa, 0, 0,
                         fb, 0, 0, 0);
    }
}

// The 32 pieces the body bursts into, in the order they fly: offset from the corner, sideways and
// upward start values.
struct Debris {
    float dx, dy, fa, fb;
};
constexpr Debris k_debris[] = {
    {93, 132, 0, 0},     {100, 132, 0, 3},    {85, 132, 0, -3},     {111, 121, 30, 2},   {76, 121, -30, -2},
    {119, 112, 60, 1},   {68, 112, -60, -1},  {118, 99, 80, 1},     {69, 99, -80, -1},   {147, 100, 20, 0},
    {40, 100, -20, 0},   {152, 89, 40, 0},    {35, 89, -40, 0},     {161, 84, 60, 0},    {26, 84, -60, 0},
    {187, 76, 60, -3},   {0, 76, -60, 3},     {180, 64, 60, 3},     {7, 64, -60, -3},    {187, 33, 140, 0},
    {187, 33, 100, 0},   {0, 33, -140, 0},    {0, 33, -100, 0},     {150, 13, 165, 0},   {37, 13, -165, 0},
    {157, 15, 145, -3},  {30, 15, -145, 3},   {142, 12, 185, 3},    {45, 12, -185, -3},  {94, 43, 180, 0},
    {111, 31, 170, 0},   {76, 31, 190, 0},
};
// Keeps the table at the 32 pieces bursts fires.
static_assert(std::size(k_debris) == 32);

// Runs at both frames of k_debris_at, 64 pieces in all.
void bursts(const c_med& boss) {
    constexpr int k_boss_debris = 415;
    for (const Debris& d : k_debris)
        spawn_enemy_shot(k_boss_debris, at(boss.x, d.dx), at(boss.y, d.dy), 0, d.fa, 0, 0, d.fb, 0, 0, 5);
}

void leaves_wreck(c_med& boss) {
    constexpr int k_wreck = 115;
    constexpr float k_bounce = 7.0f;
    // The wreck appears 1 pixel right and 6 pixels below the body's corner.
    spawn_actor(at(boss.x, 1.0f), at(boss.y, 6.0f), k_wreck, 0, 0, 0, 0, 0, 0, 0, 0, k_bounce, boss.y + 6.0f, k_bounce);
    fw_stop_channel(music_channel);
    boss_defeat_step = 1;
    boss.remove = 1;
    // Puts the view back on the arena point, so no shake offset outlasts the boss.
    camera_x = k_arena_camera_x;
    camera_y = k_arena_camera_y;
}

// A boss that falls above the bottom of its strip walks down first; its counter runs only there.
void dies(c_med& boss) {
    shakes_and_pays(boss);
    // The face cycles 0, 1, 2, so claw_rectangles sets a tip of 7 for frames 0 and 1 and 14 for
    // frame 2.
    if (anim_clock_3 == 0) boss.timer = add_wrapped(boss.timer, 1) % 3;
    if (boss.y < k_bottom_of_strip) {
        boss.y += 0.4f;
        claws_down(0.4f);
        legs_forward(boss, anim_clock_6, anim_clock_7);
    }
    if (boss.y > k_counts_below) boss.i1 = add_wrapped(boss.i1, 1);
    // Each frame takes a hundredth of the full volume, emptying a full fade in 100 frames.
    if (music_fade > 0.0f) music_fade -= music_fade_full / 100.0f;
    if (boss.i1 > 0 && anim_clock_6 == 0) play_sfx(snd_explo2, sfx_channel_1, 0);
    if (boss.i1 >= 1 && boss.i1 <= k_blasts_until) {
        if (anim_clock_5 == 0) blasts(boss);
        if (anim_clock_5 == 2) smoke(boss);
    }
    for (int when : k_debris_at)
        if (boss.i1 == when) bursts(boss);
    if (boss.i1 == k_big_blast_at) play_sfx(snd_explo4b, sfx_channel_2, 0);
    if (boss.i1 == k_wreck_at) leaves_wreck(boss);
}

// ---- The states in the order they are walked ------------------------------------------------------------

// State 0 (the first frame) runs before the clocks and the arms; then every frame the rows run in this order, each only while the boss is in its state; a state entered
// in a row runs at once when its row comes later. The phase-end tests stand where their phase can end.
struct StateStep {
    int state;
    Step step;
};
// Example of the rule above: strikes enters k_recover, whose row comes next, so recovers runs the
// same frame; recovers sending claw A back to k_strike waits until the next frame.
constexpr StateStep k_state_steps[] = {
    {k_fall_in, falls_in},
    {k_rise, rises},
    {k_first_volley, first_volley},
    {k_swing_out, swing_out},
    {k_swing_out, phase1_ends_after_swing},
    {k_swing_further, swing_further},
    {k_swing_further, phase1_ends_after_swing},
    {k_swing_in, swing_in},
    {k_second_volley, second_volley},
    {k_close_after_swing, close_after_swing},
    {k_close_after_further, close_after_further},
    {k_back_off, backs_off},
    {k_lunge, lunges},
    {k_open_claws, opens_claws},
    {k_charge, charges},
    {k_discharge, discharges},
    {k_discharge, phase2_ends_while_settling},
    {k_close_claws, closes_claws},
    {k_strike, strikes},
    {k_recover, recovers},
    {k_spread, spreads},
    {k_widening_beams, widening_beams},
    {k_widening_beams, phase3_ends},
    {k_fixed_beams, fixed_beams},
    {k_fixed_beams, falls},
    {k_dying, dies},
};

}  // namespace

void behave_area6_boss(c_med& boss) {
    pulse(boss);
    // Arrival sets k_fall_in before the table is walked, so falls_in already runs this frame.
    if (boss.state == 0) arrives(boss);
    count_animation(boss);
    arm_offsets(boss);
    for (const StateStep& row : k_state_steps)
        if (boss.state == row.state) row.step(boss);
    // Runs after the states, so the rectangle and tip match this frame's claw opening and face.
    claw_rectangles(boss);
}

}  // namespace zv
