/*
 * Drives the area-5 miniboss (kind 51) and the larvae it releases (kind 52). The miniboss update
 * runs a fixed chain of steps, each reading or setting actor.state: first-update setup of its
 * feet, walking and stepping, a stand that alternates a beam with blips, a recoil back to walking,
 * a second stand tied to area_progress, and a timed death. That death awards points, writes
 * area_progress and sets achievement flags. The counter i1 is shared by every timed phase and
 * reset at each hand-off, so the order of the steps decides what fires on the update a state
 * changes. Larvae fly with a pulsing timer and pop for points.
 */
#include "behaviours/areas1to5/area5_miniboss.h"

#include "actors/projectile.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Miniboss (kind 51) ---------------------------------------------------------------------------------

constexpr int k_first_update = 0;
// stand() counts i1 for every state from k_standing through k_recoiling, so these four must stay
// contiguous.
constexpr int k_walking = 1;
constexpr int k_stepping = 2;
constexpr int k_stepping_to_stand = 3;
constexpr int k_standing = 4;
constexpr int k_beam = 5;
constexpr int k_blips = 6;
constexpr int k_recoiling = 7;
constexpr int k_dying = 10;

constexpr int k_beam_shot = 39;
constexpr int k_blip_shot = 40;
constexpr int k_slime_shot = 41;
constexpr int k_larva_carrier = 42;
constexpr int k_smoke_shot = 401;
constexpr int k_burst_piece_shot = 406;

constexpr int k_open_frame = 4;
constexpr int k_drawing_cycle = 5;

// The legs: where the front foot sits against the body, and the step that lifts it.
constexpr float k_foot_rest_dx = 110.0f;
constexpr float k_foot_rest_dy = 41.0f;
constexpr float k_joint_start_dx = 90.0f;
constexpr float k_foot_lifts_behind = 60.0f;  // a front foot this close to the body starts a step
constexpr float k_step_lift = 3.0f;
constexpr float k_step_reach = 2.0f;
constexpr float k_joint_reach = 1.8f;
constexpr float k_step_gravity = 0.3f;
// Past this x, the timer counts up by one each update.
constexpr float k_rear_foot_follows_past = 4000.0f;

// The two stands: the first where the script called it in, the second once the area has run on to
// its boss approach.
constexpr float k_first_stand_from = 4020.0f;
constexpr float k_first_stand_to = 4040.0f;
constexpr float k_second_stand_past = 5710.0f;
// The area_progress values used here: -1 becomes -2 when a recoil ends, 10 becomes -3 at the
// second stand, and -4 is written on death.
constexpr int k_second_stand_progress = 10;
constexpr int k_walks_in_progress = -1;
constexpr int k_walks_on_progress = -2;
constexpr int k_second_stand_reached = -3;
constexpr int k_miniboss_dead = -4;

// The stand's cycle: standing, then a beam and a stream of blips in turn.
constexpr int k_opens_at = 90;
constexpr int k_beam_fires_at = 140;
constexpr int k_beam_ends_at = 240;
constexpr int k_blips_end_at = 500;
constexpr int k_beam_dx = 76;
constexpr int k_beam_dy = 35;
constexpr int k_blip_dx = 81;
constexpr int k_blip_dy = 42;
// The blip's motion argument is 10300 ± 2500, truncated: 7800 to 12800.
constexpr float k_blip_motion_base = 10300.0f;
constexpr float k_blip_motion_spread = 2500.0f;
// One clock per difficulty. A blip fires on each update in which that clock reads zero.
const DifficultyRow<const int*> k_blip_clock{&anim_clock_50, &anim_clock_50, &anim_clock_45,
                                             &anim_clock_45, &anim_clock_40, &anim_clock_40};

// The recoil after the first stand: a slime spat out, then it closes and walks on.
constexpr int k_recoil_sound_at = 1;
// Recoil timeline on i1: a sound at 1, the slime and frame 3 at 20, the mouth closing one frame
// per clock_5 zero after 50, and walking again at 200.
constexpr int k_slime_at = 20;
constexpr int k_recoil_frame = 3;
constexpr int k_closes_after = 50;
constexpr int k_walks_on_at = 200;
constexpr int k_slime_dx = 66;
constexpr int k_slime_dy = 32;

// Zones of x (open intervals) that set the larvae's drift; everywhere else zone 0.
struct Zone {
    float from, to;
    int zone;
};
// The intervals are open and do not overlap, so any x gets at most one zone. The zone number
// indexes k_larva_releases, so it must stay below 3.
constexpr Zone k_zones[] = {
    {4442.0f, 4516.0f, 1}, {4562.0f, 4660.0f, 1}, {4982.0f, 5058.0f, 1}, {5450.0f, 5640.0f, 1}, {5114.0f, 5380.0f, 2},
};

// Larvae leave from a point and drift up, level or down by zone.
struct LarvaRelease {
    int dx, dy;
    float drift_low, drift_high;
};
constexpr LarvaRelease k_larva_releases[] = {
    {61, 25, -0.4f, 0.4f},
    {59, 11, -1.0f, -0.4f},
    {57, 42, 0.6f, 1.2f},
};
constexpr float k_larva_speed_low = 1.6f;
constexpr float k_larva_speed_high = 1.9f;
constexpr float k_larvae_past = 4040.0f;
const DifficultyRow<const int*> k_larva_clock{&anim_clock_130, &anim_clock_120, &anim_clock_120,
                                              &anim_clock_100, &anim_clock_110, &anim_clock_90};

// Written into i3 on every update, so a change made to i3 elsewhere lasts only until the next
// update.
const DifficultyRow<int> k_hit_limit{60, 90, 80, 110, 100, 140};

// Dying: explosions over the body, then two rows of pieces sweeping right along it with smoke.
constexpr float k_foot_draws_in_to = 70.0f;
constexpr float k_foot_draw_in = 0.5f;
constexpr int k_blasts_until = 60;  // explosions while 0 < i1 < this
constexpr float k_blast_dx_low = -10.0f;
constexpr float k_blast_dx_high = 55.0f;
constexpr float k_blast_dy = 35.0f;
constexpr float k_blast_spread_y = 20.0f;
constexpr int k_blast_strip = 2;
constexpr int k_pieces_after = 70;
// Each volley lands 10 further right: i9 grows by 10, and the volley's x is actor.x - 30 + i9.
constexpr int k_piece_sweep = 10;
constexpr float k_piece_row_dx = -30.0f;
struct PieceRow {
    float dy;
    float heading;
};
constexpr PieceRow k_piece_rows[] = {{45.0f, 90.0f}, {25.0f, -90.0f}};
constexpr int k_piece_variant = 2;
constexpr float k_piece_speed = 2.0f;
constexpr int k_piece_pattern = 2;
constexpr int k_piece_life = 10;
constexpr int k_smoke_until = 80;  // smoke while 70 < i1 < this
constexpr int k_smoke_puffs = 5;
constexpr int k_smoke_strip = 2;
constexpr int k_death_sound_at = 1;
constexpr int k_big_blast_at = 60;
// Death timeline on i1: a sound at 1, explosions on clock_7 zeros from 1 to 59, a big blast sound
// at 60, pieces on clock_2 zeros from 71, smoke every update from 71 to 79, and beaten() once i1
// passes 90.
constexpr int k_gone_after = 90;
constexpr int k_points = 7000;

// ---- Steps ----------------------------------------------------------------------------------------

void legs_and_cycle(c_med& actor) {
    // The foot's offset from the body, after shifting the foot by (-14, +4) and the body by (+30,
    // +32). Example: body at (1000, 500) and foot at (1110, 541) give (66, 13).
    actor.f14 = (actor.f2 - 14.0f) - (actor.x + 30.0f);
    actor.f15 = (actor.f3 + 4.0f) - (actor.y + 32.0f);
    // i13 cycles 0 to 4. f16 is then pulled up so the joint never trails the body's x.
    if (anim_clock_2 == 0) actor.i13 = (actor.i13 + 1) % k_drawing_cycle;
    if (actor.f16 < actor.x) actor.f16 = actor.x;
}

void first_update(c_med& actor) {
    // Only state 0 passes. It switches straight to walking, so walk_and_step already moves it in
    // this same update. timer starts at the body's y, truncated.
    if (actor.state != k_first_update) return;
    actor.state = k_walking;
    actor.f2 = actor.x + k_foot_rest_dx;
    actor.f3 = actor.y + k_foot_rest_dy;
    actor.timer = trunc_to_int(actor.y);
    actor.f16 = actor.x + k_joint_start_dx;
}

void walk_and_step(c_med& actor) {
    // Walking adds 1 to x on updates where anim_clock_9 is above zero.
    if (actor.state == k_walking && anim_clock_9 > 0) actor.x += 1.0f;
    // This test ignores the state: any state whose front foot comes within 60 of the body is
    // turned into a step.
    if (actor.f2 < actor.x + k_foot_lifts_behind) {
        actor.state = k_stepping;
        actor.f1 = k_step_lift;
    }
    // The terrain pass sets the foot down and ends the step.
    if (actor.state == k_stepping || actor.state == k_stepping_to_stand) {
        actor.f3 -= actor.f1;
        if (actor.f2 < actor.x + k_foot_rest_dx) {
            actor.f2 += k_step_reach;
            actor.f16 += k_joint_reach;
        }
        actor.f1 -= k_step_gravity;
    }
    // The body sinks by 1 on every update, whatever its state.
    actor.y += 1.0f;
    if (actor.x > k_rear_foot_follows_past) actor.timer = add_wrapped(actor.timer, 1);
}

void find_zone(c_med& actor) {
    // Reset first, so x outside every interval gives zone 0.
    actor.i2 = 0;
    for (const Zone& zone : k_zones)
        if (zone.from < actor.x && actor.x < zone.to) actor.i2 = zone.zone;
}

void first_stand(c_med& actor) {
    if (k_first_stand_from < actor.x && actor.x < k_first_stand_to && actor.state == k_stepping)
        actor.state = k_stepping_to_stand;
}

void stand(c_med& actor) {
    // i1 counts through the stand, beam, blips and recoil, and each phase resets it when it hands
    // over.
    if (actor.state >= k_standing && actor.state <= k_recoiling) actor.i1 = add_wrapped(actor.i1, 1);
    if (actor.state == k_standing && actor.i1 == k_opens_at) {
        actor.state = k_beam;
        actor.i1 = 0;
    }
}

// The mouth opens one frame per clock_5 zero, up to frame 4. The beam sound on channel 8 runs from
// 140 until it is stopped at 240.
void beam(c_med& actor) {
    if (actor.state != k_beam) return;
    if (anim_clock_5 == 0 && actor.frame < k_open_frame) actor.frame += 1;
    if (actor.i1 == k_beam_fires_at) {
        spawn_enemy_shot(k_beam_shot, trunc_to_int(actor.x + static_cast<float>(k_beam_dx)),
                         trunc_to_int(actor.y + static_cast<float>(k_beam_dy)), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        play_sfx(snd_beam, sfx_channel_8, 0);
    }
    if (actor.i1 == k_beam_ends_at) {
        // blips() runs after beam() in the same update, so it sees the new state with i1 at 0 at
        // once. The switch back at 500 only reaches beam() on the next update.
        actor.state = k_blips;
        actor.i1 = 0;
        fw_stop_channel(sfx_channel_8);
    }
}

void blips(c_med& actor) {
    if (actor.state != k_blips) return;
    const int* const* clock = by_difficulty(k_blip_clock);
    // With no clock for the difficulty no blips fire, but the limit of 500 still ends the phase.
    if (clock != nullptr && **clock == 0) {
        const float spread = math_rnd_range(-k_blip_motion_spread, k_blip_motion_spread);
        spawn_enemy_shot(k_blip_shot, trunc_to_int(actor.x + static_cast<float>(k_blip_dx)),
                         trunc_to_int(actor.y + static_cast<float>(k_blip_dy)), 0, 0.0f, 0,
                         trunc_to_int(k_blip_motion_base + spread), 0.0f, 0, 0, 0);
        play_sfx(snd_blip, sfx_channel_6, 0);
    }
    if (actor.i1 == k_blips_end_at) {
        actor.state = k_beam;
        actor.i1 = 0;
    }
}

void recoil(c_med& actor) {
    // Nothing in this file enters the recoil state. Once in it, i1 drives the timeline.
    if (actor.state != k_recoiling) return;
    if (actor.i1 == k_recoil_sound_at) play_sfx(snd_worp, sfx_channel_7, 0);
    if (actor.i1 == k_slime_at) {
        actor.frame = k_recoil_frame;
        spawn_enemy_shot(k_slime_shot, trunc_to_int(actor.x + static_cast<float>(k_slime_dx)),
                         trunc_to_int(actor.y + static_cast<float>(k_slime_dy)), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    }
    if (actor.i1 > k_closes_after && anim_clock_5 == 0 && actor.frame > 0) actor.frame -= 1;
    if (actor.i1 == k_walks_on_at) {
        // Moves area_progress from -1 to -2 only if it still holds -1. The state returns to
        // walking in any case.
        if (area_progress == k_walks_in_progress) area_progress = k_walks_on_progress;
        actor.state = k_walking;
        actor.i1 = 0;
    }
}

void second_stand(c_med& actor) {
    // Needs area_progress at exactly 10, and writing -3 makes this fire only once.
    if (actor.x > k_second_stand_past && area_progress == k_second_stand_progress && actor.state == k_stepping) {
        area_progress = k_second_stand_reached;
        actor.state = k_stepping_to_stand;
    }
}

void death_clock_and_flash(c_med& actor) {
    if (actor.state == k_dying) actor.i1 = add_wrapped(actor.i1, 1);
    // i4 counts down to zero and stays there.
    if (actor.i4 > 0) actor.i4 -= 1;
}

void release_larva(const c_med& actor) {
    // The zone from find_zone selects the release point and drift range: zone 0 level, 1 up, 2
    // down.
    const LarvaRelease& release = k_larva_releases[actor.i2];
    const float drift = math_rnd_range(release.drift_low, release.drift_high);
    const float speed = math_rnd_range(k_larva_speed_low, k_larva_speed_high);
    spawn_enemy_shot(k_larva_carrier, trunc_to_int(actor.x + static_cast<float>(release.dx)),
                     trunc_to_int(actor.y + static_cast<float>(release.dy)), 0, speed, 0, 0, drift, 0, 0, 0);
}

void larvae(const c_med& actor) {
    // Larvae come only past x 4040, and only while walking or stepping.
    if (actor.x <= k_larvae_past || (actor.state != k_walking && actor.state != k_stepping)) return;
    const int* const* clock = by_difficulty(k_larva_clock);
    if (clock != nullptr && **clock == 0) release_larva(actor);
}

void hit_limit(c_med& actor) {
    if (const int* limit = by_difficulty(k_hit_limit)) actor.i3 = *limit;
}

void death_blast(const c_med& actor) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    const float dy = math_rnd_range(-k_blast_spread_y, k_blast_spread_y);
    const float dx = math_rnd_range(k_blast_dx_low, k_blast_dx_high);
    // Explosions land -10 to +55 from the body in x and +15 to +55 in y.
    spawn_explosion(trunc_to_int(actor.x + dx), trunc_to_int(actor.y + k_blast_dy + dy), k_blast_strip);
}

void death_pieces(c_med& actor) {
    // i9 is not reset here, so the sweep continues from whatever value i9 holds.
    actor.i9 = add_wrapped(actor.i9, k_piece_sweep);
    const int x = trunc_to_int(actor.x + k_piece_row_dx + static_cast<float>(actor.i9));
    for (const PieceRow& row : k_piece_rows)
        spawn_enemy_shot(k_burst_piece_shot, x, trunc_to_int(actor.y + row.dy), 0, row.heading, 0, k_piece_variant,
                         k_piece_speed, k_piece_pattern, 0, k_piece_life);
}

void death_smoke(c_med& actor) {
    // i12 serves as the loop counter and is left at 5.
    for (actor.i12 = 0; actor.i12 < k_smoke_puffs; ++actor.i12) {
        const float drift_r = math_rnd(1.0f);
        const float y_r = math_rnd(1.0f);
        const float x_r = math_rnd(1.0f);
        // Puffs land 50 to 33 left of the body and 15 to 55 below its y, with a drift of 3 to 6.
        spawn_enemy_shot(k_smoke_shot, trunc_to_int(actor.x - 50.0f + 17.0f * x_r),
                         trunc_to_int(actor.y + 35.0f + 40.0f * y_r - 20.0f), k_smoke_strip, 0.0f, 0, 0,
                         3.0f + 3.0f * drift_r, 0, 0, 0);
    }
}

// The end: its points, the script's scroll to the next part of the area, and its achievement,
// told to the online partner as well.
void beaten(c_med& actor) {
    award_points(actor, k_points);
    actor.remove = 1;
    area_progress = k_miniboss_dead;
    // The achievement is written only while it is 0. The online flag is set on every call.
    if (ach_miniboss_5_killed == 0) ach_miniboss_5_killed = 1;
    net_miniboss_5_killed = 1;
}

void dying(c_med& actor) {
    if (actor.state != k_dying) return;
    // The front foot is drawn in by 0.5 per update until it sits 70 ahead of the body.
    if (actor.x + k_foot_draws_in_to < actor.f2) actor.f2 -= k_foot_draw_in;
    if (actor.i1 > 0 && actor.i1 < k_blasts_until && anim_clock_7 == 0) death_blast(actor);
    if (actor.i1 > k_pieces_after && anim_clock_2 == 0) death_pieces(actor);
    if (actor.i1 > k_pieces_after && actor.i1 < k_smoke_until) death_smoke(actor);
    if (actor.i1 == k_big_blast_at) play_sfx(snd_explo7, sfx_channel_11, 0);
    if (actor.i1 == k_death_sound_at) play_sfx(snd_worp, sfx_channel_7, 0);
    if (actor.i1 > k_gone_after) beaten(actor);
}

// ---- Larva (kind 52) ------------------------------------------------------------------------------

constexpr int k_larva_gone = 1;
constexpr int k_wing_frames = 2;
constexpr int k_pulse_after = 30;
constexpr int k_pulse_low = 2;
constexpr int k_pulse_high = 4;
constexpr int k_pulse_rising = 0;
constexpr int k_pulse_falling = 1;
constexpr float k_larva_ceiling_before = 4850.0f;
constexpr float k_larva_ceiling = 90.0f;
constexpr int k_pop_strip = 1;
constexpr int k_pop_dx = 12;
constexpr int k_pop_dy = 17;
constexpr int k_larva_points = 10;
constexpr float k_larva_gone_past = 340.0f;  // beyond the view's right edge

void larva_pulse(c_med& actor) {
    // Example: rising at timer 4, a clock_5 zero makes it 5. It is clamped to 4 and turns to
    // falling, and the same zero then takes it to 3. The timer thus cycles 2, 3, 4, 3, 2 with one
    // step per clock zero. A timer below 2 is lifted to 2.
    if (actor.i1 <= k_pulse_after) return;
    if (anim_clock_5 == 0 && actor.i2 == k_pulse_rising) actor.timer += 1;
    if (actor.timer > k_pulse_high) {
        actor.timer = k_pulse_high;
        actor.i2 = k_pulse_falling;
    }
    if (actor.i2 == k_pulse_falling && anim_clock_5 == 0) actor.timer -= 1;
    if (actor.timer < k_pulse_low) {
        actor.timer = k_pulse_low;
        actor.i2 = k_pulse_rising;
    }
}

}  // namespace

void behave_area5_miniboss(c_med& actor) {
    legs_and_cycle(actor);
    first_update(actor);
    walk_and_step(actor);
    find_zone(actor);
    first_stand(actor);
    stand(actor);
    beam(actor);
    blips(actor);
    recoil(actor);
    second_stand(actor);
    death_clock_and_flash(actor);
    larvae(actor);
    hit_limit(actor);
    dying(actor);
}

void behave_parasite_spawn(c_med& actor) {
    // The wing frame flips between 0 and 1. i1 counts the larva's age. x moves by f3 and y by f2
    // each update.
    if (anim_clock_2 == 0) actor.frame = (actor.frame + 1) % k_wing_frames;
    actor.i1 = add_wrapped(actor.i1, 1);
    actor.x += actor.f3;
    actor.y += actor.f2;
    larva_pulse(actor);
    // Before x 4850, y is held at 90 or more.
    if (actor.x < k_larva_ceiling_before && actor.y < k_larva_ceiling) actor.y = k_larva_ceiling;
    actor.shot_through = true;
    // Any larva found in state 1 here pops and scores 10. One first set to state 1 below, by
    // leaving the view, is flagged for removal in the same update without either.
    if (actor.state == k_larva_gone) {
        play_sfx(snd_explo5, sfx_channel_2, 0);
        spawn_explosion(trunc_to_int(actor.x + static_cast<float>(k_pop_dx)),
                        trunc_to_int(actor.y + static_cast<float>(k_pop_dy)), k_pop_strip);
        award_points(actor, k_larva_points);
    }
    if (actor.x > camera_x + k_larva_gone_past) actor.state = k_larva_gone;
    if (actor.state == k_larva_gone) actor.remove = 1;
}

}  // namespace zv
