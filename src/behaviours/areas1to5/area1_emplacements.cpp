/*
 * Runs three area 1 emplacements once per update: the rising stalk (kind 5), the fruit turret
 * (kind 10) and the gun post (kind 11). Each keeps its progress in the actor's numbered fields and
 * timer. Each reads per-difficulty periods and hit limits through by_difficulty, skipping the step
 * when the pointer is null. Each ends by spawning explosions and awarding points, then either
 * flags itself for removal or shows a wreck. The fruit turret turns its aim f2 toward a direction
 * taken from f4 and f5, and the aim's band chooses both its drawn frame and the shot it fires.
 */
#include "behaviours/areas1to5/area1_emplacements.h"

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

// ---- Rising stalk (kind 5) ---------------------------------------------------------------------------

constexpr int k_stalk_growing = 1;
constexpr int k_stalk_destroyed = 2;

constexpr float k_stalk_reach = 50.0f;  // the hit line starts this far below y and stops this far above
constexpr float k_stalk_climb = 2.0f;   // pixels the hit line rises per update
constexpr int k_stalk_root_frames = 2;

constexpr int k_stalk_first_segment_frame = 2;
constexpr int k_stalk_last_segment_frame = 22;  // one segment every second frame: eleven in all
constexpr int k_stalk_segment_shot = 67;
constexpr float k_stalk_lean = -1.1f;

// Fans start once the stalk has been growing for 56 updates, well after its last segment at frame
// 22.
constexpr int k_stalk_grown_frame = 56;
constexpr int k_stalk_fan_period = 140;
constexpr int k_stalk_fan_step = 5;
constexpr int k_stalk_fan_shot = 436;
constexpr float k_stalk_fan_dy = -101.0f;
constexpr int k_stalk_fan_headings[] = {20, -20, 50, -50, 80, -80};
// Only the last two difficulty entries fire fans.
const DifficultyRow<bool> k_stalk_fires_fans{false, false, false, false, true, true};

const DifficultyRow<int> k_stalk_hit_limit{11, 16, 15, 22, 20, 28};

constexpr float k_stalk_blast_top = -97.0f;  // the first explosion, then one every 30 pixels down to y
constexpr int k_stalk_blast_step = 30;
constexpr int k_stalk_blast_strip = 2;
constexpr int k_stalk_points = 100;
constexpr float k_stalk_behind_view = 20.0f;

void stalk_grows(c_med& actor) {
    actor.frame = add_wrapped(actor.frame, 1);
    if (actor.frame == 1) {
        actor.f2 = actor.y + k_stalk_reach;
        play_sfx(snd_head, sfx_channel_6, 0);
    }
    if (actor.frame >= k_stalk_first_segment_frame && actor.frame <= k_stalk_last_segment_frame &&
        actor.frame % 2 == 0) {
        const int segment = (actor.frame - k_stalk_first_segment_frame) / 2;
        spawn_enemy_shot(k_stalk_segment_shot, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, 0.0f, 0, 0,
                         k_stalk_lean, 0, 0, segment);
    }
}

void stalk_fires(c_med& actor) {
    // i22 runs 0..139, so one fan goes out every 140 updates, at step 5.
    actor.i22 = add_wrapped(actor.i22, 1) % k_stalk_fan_period;
    const bool* fans = by_difficulty(k_stalk_fires_fans);
    if (fans == nullptr || !*fans || actor.i22 != k_stalk_fan_step) return;
    // Six shots from 101 pixels above the stalk, at headings of 20, 50 and 80 either side.
    for (int heading : k_stalk_fan_headings)
        spawn_enemy_shot(k_stalk_fan_shot, trunc_to_int(actor.x), trunc_to_int(actor.y + k_stalk_fan_dy), 0, 0.0f, 0,
                         0, 0.0f, 0, 0, heading);
}

void stalk_bursts(c_med& actor) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    const int x = trunc_to_int(actor.x);
    // Example: with y = 200 the explosions fall at 103, 133, 163 and 193; 223 lies past y, so
    // there are four in all.
    for (int y = trunc_to_int(actor.y + k_stalk_blast_top); static_cast<float>(y) <= actor.y; y += k_stalk_blast_step)
        spawn_explosion(x, y, k_stalk_blast_strip);
    award_points(actor, k_stalk_points);
    play_sfx(snd_powblow, sfx_channel_7, 0);
    actor.remove = 1;
}

// ---- Fruit turret (kind 10) --------------------------------------------------------------------------

const DifficultyRow<int> k_fruit_period{130, 115, 120, 105, 95, 80};

// The fruit opens and closes at fixed steps of its cycle; the closing step also picks the next target.
struct FruitOpening {
    int step;
    int frame;
};
// Frame 1 at step 5, frame 2 at step 10, back to frame 1 at step 40 and closed at step 45. The
// firing step, 13, falls while the fruit shows frame 2.
constexpr FruitOpening k_fruit_openings[] = {{5, 1}, {10, 2}, {40, 1}, {45, 0}};
constexpr int k_fruit_retarget_step = 45;
constexpr int k_fruit_fire_step = 13;

constexpr float k_fruit_first_aim = 360.0f;
constexpr float k_fruit_turn = 2.0f;
constexpr float k_half_turn = 180.0f;
constexpr float k_full_turn = 360.0f;
constexpr double k_radians_to_degrees = 57.29578;

// A direction band: the aims it covers (each end open or closed), and the shot it fires.
struct FruitBand {
    float low;
    bool low_closed;
    float high;
    bool high_closed;
    int band;      // also added to the drawn frame
    float dx;      // x offset of the shot
    float heading; // fb
    int ib;
};
// Bands cover aims above 180. An aim of 180 or less, or NaN, matches none and leaves i2 unchanged.
// An aim of 360 lies in band 9 and fires at heading 0.
const FruitBand k_fruit_bands[] = {
    {180.0f, false, 330.0f, false, 0, -3.0f, 324.0f, 0},
    {330.0f, true, 342.0f, false, 3, -2.0f, 336.0f, 1},
    {342.0f, true, 354.0f, false, 6, 0.0f, 348.0f, 2},
    {354.0f, true, 366.0f, true, 9, 2.0f, 0.0f, 3},
    {366.0f, false, 378.0f, true, 12, 2.0f, 12.0f, 4},
    {378.0f, false, 390.0f, true, 15, 4.0f, 24.0f, 5},
    {390.0f, false, INFINITY, false, 18, 6.0f, 36.0f, 6},
};
constexpr int k_fruit_shot = 10;
constexpr int k_fruit_shot_state = 1;
constexpr float k_fruit_shot_speed = 1.0f;

constexpr int k_fruit_burst = 3;
constexpr int k_fruit_pieces = 10;
constexpr int k_fruit_piece_shot = 91;
constexpr int k_fruit_remains_shot = 109;
constexpr float k_fruit_remains_dy = 3.0f;
constexpr int k_fruit_remains_state = 2;
constexpr int k_fruit_points = 200;

bool band_covers(const FruitBand& row, float aim) {
    const bool above_low = row.low_closed ? aim >= row.low : aim > row.low;
    const bool below_high = row.high_closed ? aim <= row.high : aim < row.high;
    return above_low && below_high;
}

// The first row covering the aim wins; the rows do not overlap, so at most one can match.
const FruitBand* band_of_aim(float aim) {
    for (const FruitBand& row : k_fruit_bands)
        if (band_covers(row, aim)) return &row;
    return nullptr;
}

// Finds the row whose band equals i2; any other value gives null, and fruit_fires then fires
// nothing.
const FruitBand* band_row(int band) {
    for (const FruitBand& row : k_fruit_bands)
        if (row.band == band) return &row;
    return nullptr;
}

// At the closing step a two-player turret turns to the player who is not in the arc above it, or to
// a drawn one when neither is.
void fruit_picks_target(c_med& actor) {
    // Player 1 (0) is the default. It also stands when both players are above the turret.
    actor.i12 = 0;
    if (players_in_play != 2) return;
    const bool p1_above = actor.i13 != 0;
    const bool p2_above = actor.i16 != 0;
    if (!p1_above && !p2_above) {
        const float draw = math_rnd(2.0f);
        // Truncated toward zero, the draw becomes the target index.
        actor.i12 = trunc_to_int(draw);
    } else if (p1_above && !p2_above) {
        actor.i12 = 1;
    } else if (!p1_above && p2_above) {
        actor.i12 = 0;
    }
}

void fruit_turns(c_med& actor) {
    // atan2 in degrees plus 180 gives f9 in 0..360. Values below 180 have 360 added, so the target
    // aim f3 lies between 180 and 540; an f9 of exactly 180 leaves f3 as it was. Example: f4 = -1,
    // f5 = 0 gives 180 + 180 = 360.
    const double raw = std::atan2(static_cast<double>(actor.f5), static_cast<double>(actor.f4)) * k_radians_to_degrees;
    actor.f9 = static_cast<float>(raw) + k_half_turn;
    if (actor.f9 > k_half_turn) {
        actor.f3 = actor.f9;
    } else if (actor.f9 < k_half_turn) {
        actor.f3 = actor.f9 + k_full_turn;
    }
    // The aim moves in fixed 2-degree steps without snapping, so an aim off that grid from f3
    // keeps stepping back and forth around it. Example: from 360 toward 400, the aim passes bands
    // 12 and 15 and enters 18 after 16 updates.
    if (actor.f2 < actor.f3) {
        actor.f2 += k_fruit_turn;
    } else if (actor.f2 > actor.f3) {
        actor.f2 -= k_fruit_turn;
    }
    if (const FruitBand* row = band_of_aim(actor.f2)) actor.i2 = row->band;
}

void fruit_fires(const c_med& actor) {
    const FruitBand* row = band_row(actor.i2);
    if (row == nullptr) return;
    // The shot leaves from x plus the band's offset, carrying the band's heading as fb and its ib.
    spawn_enemy_shot(k_fruit_shot, trunc_to_int(actor.x + row->dx), trunc_to_int(actor.y), k_fruit_shot_state,
                     k_fruit_shot_speed, 0, 0, row->heading, 0, 0, row->ib);
}

void fruit_bursts(c_med& actor) {
    // i14 doubles as the loop counter and is left at 10. It stays non-zero, so
    // behave_fruit_turret's first-update setup does not run again.
    for (actor.i14 = 0; actor.i14 < k_fruit_pieces; ++actor.i14) {
        const float dx = math_rnd(8.0f);
        const float dy = math_rnd(8.0f);
        const float drift = math_rnd(2.0f);
        const float look = math_rnd(3.0f);
        const float rise = math_rnd(0.8f);
        const float life = math_rnd(15.0f);
        // Pieces scatter up to 8 pixels up and left of (x + 4, y + 4).
        spawn_enemy_shot(k_fruit_piece_shot, trunc_to_int(actor.x + 4.0f - dx), trunc_to_int(actor.y + 4.0f - dy), 0,
                         drift - 1.0f, trunc_to_int(look), 0, rise - 0.3f, 0, 1, trunc_to_int(10.0f + life));
    }
    play_sfx(snd_explo2, sfx_channel_1, 0);
    spawn_enemy_shot(k_fruit_remains_shot, trunc_to_int(actor.x), trunc_to_int(actor.y + k_fruit_remains_dy),
                     k_fruit_remains_state, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    award_points(actor, k_fruit_points);
    actor.remove = 1;
}

// ---- Gun post (kind 11) ------------------------------------------------------------------------------

const DifficultyRow<int> k_gun_post_period{120, 120, 110, 110, 90, 90};
const DifficultyRow<int> k_gun_post_hit_limit{6, 9, 7, 12, 10, 15};

constexpr int k_gun_post_risen_frame = 4;
constexpr int k_gun_post_wreck_frame = 6;
constexpr int k_gun_post_fire_step = 50;
constexpr int k_gun_post_shot = 11;
constexpr float k_gun_post_muzzle_dx = -20.0f;
constexpr int k_gun_post_shot_state = 2;
constexpr int k_gun_post_shot_ib = 1;

constexpr int k_gun_post_intact = 0;
constexpr int k_gun_post_destroyed = 1;
constexpr int k_gun_post_first_burn = 8;
constexpr int k_gun_post_burnt_out = 50;
constexpr float k_gun_post_scatter_x = 10.0f;  // explosions land in x +- 10, y +- 5
constexpr float k_gun_post_scatter_y = 5.0f;
constexpr int k_gun_post_blast_strip = 2;
constexpr int k_gun_post_points = 20;

void gun_post_burns(c_med& actor) {
    // i1 starts at 8, so the explosion ticks fall while it runs 9..49. At 50 the wreck frame is
    // shown; i1 keeps counting after that with no further effect.
    actor.i1 = add_wrapped(actor.i1, 1);
    if (actor.i1 < k_gun_post_burnt_out && anim_clock_7 == 0) {
        play_sfx(snd_explo2, sfx_channel_1, 0);
        const float dx = math_rnd_range(k_gun_post_scatter_x, -k_gun_post_scatter_x);
        const float dy = math_rnd_range(k_gun_post_scatter_y, -k_gun_post_scatter_y);
        spawn_explosion(trunc_to_int(actor.x + dx), trunc_to_int(actor.y + dy), k_gun_post_blast_strip);
        award_points(actor, k_gun_post_points);
    }
    if (actor.i1 == k_gun_post_burnt_out) actor.frame = k_gun_post_wreck_frame;
}

}  // namespace

void behave_rising_turret(c_med& actor) {
    // First update only: the hit line starts 50 pixels below y.
    if (actor.i14 == 0) {
        actor.f2 = actor.y + k_stalk_reach;
        actor.i14 = 1;
    }
    // The stalk counts as growing while the hit line f2 is below y - 50. Climbing 2 pixels per
    // update from y + 50, it gets there after 50 updates.
    const bool still_growing = actor.y - k_stalk_reach < actor.f2;
    if (still_growing && anim_clock_5 == 0) actor.i4 = (actor.i4 + 1) % k_stalk_root_frames;
    if (actor.state == k_stalk_growing) stalk_grows(actor);
    if (actor.y - k_stalk_reach < actor.f2) actor.f2 -= k_stalk_climb;
    if (actor.frame >= k_stalk_grown_frame) stalk_fires(actor);
    // The hit limit applies only while growing and after the first frame.
    if (actor.state == k_stalk_growing && actor.frame > 1) {
        const int* limit = by_difficulty(k_stalk_hit_limit);
        if (limit != nullptr && actor.damage > *limit) actor.state = k_stalk_destroyed;
    }
    if (actor.state == k_stalk_destroyed) stalk_bursts(actor);
    // Removed in any state once the stalk is 20 pixels left of the camera.
    if (actor.x < camera_x - k_stalk_behind_view) actor.remove = 1;
}

void behave_fruit_turret(c_med& actor) {
    if (actor.i14 == 0) {
        actor.f2 = k_fruit_first_aim;
        actor.i14 = 1;
    }
    // The timer runs 0..period-1; the openings, retarget and firing steps all fall early in each
    // cycle.
    if (const int* period = by_difficulty(k_fruit_period)) actor.timer = add_wrapped(actor.timer, 1) % *period;
    for (const FruitOpening& opening : k_fruit_openings)
        if (actor.timer == opening.step) actor.frame = opening.frame;
    if (actor.timer == k_fruit_retarget_step) fruit_picks_target(actor);
    // Cleared right after the retarget reads them, so step 45 sees only what was set since the
    // previous update.
    actor.i13 = 0;
    actor.i16 = 0;
    fruit_turns(actor);
    if (actor.timer == k_fruit_fire_step) fruit_fires(actor);
    actor.shot_through = true;
    // Bursts on the update where i1 equals 3.
    if (actor.i1 == k_fruit_burst) fruit_bursts(actor);
}

void behave_gun_post(c_med& actor) {
    if (actor.state > 0) {
        const int* period = by_difficulty(k_gun_post_period);
        // The timer advances only while the post is intact, so a destroyed post stays at the 0 its
        // destruction set.
        if (actor.i2 == k_gun_post_intact && period != nullptr) actor.timer = add_wrapped(actor.timer, 1) % *period;
        // The post rises one frame per anim_clock_4 tick up to frame 4. The wreck frame 6 is not
        // below 4, so it stays.
        if (anim_clock_4 == 0 && actor.frame < k_gun_post_risen_frame) actor.frame += 1;
    }
    if (actor.timer == k_gun_post_fire_step)
        spawn_enemy_shot(k_gun_post_shot, trunc_to_int(actor.x + k_gun_post_muzzle_dx), trunc_to_int(actor.y),
                         k_gun_post_shot_state, 0.0f, 0, 0, 0.0f, 0, 0, k_gun_post_shot_ib);
    if (actor.state > 0 && actor.i2 == k_gun_post_intact) {
        const int* limit = by_difficulty(k_gun_post_hit_limit);
        // Destruction starts the burn at i1 = 8 and zeroes the timer, which keeps it off the
        // firing step.
        if (limit != nullptr && actor.damage > *limit) {
            actor.i2 = k_gun_post_destroyed;
            actor.i1 = k_gun_post_first_burn;
            actor.timer = 0;
        }
    }
    if (actor.i2 == k_gun_post_destroyed) gun_post_burns(actor);
}

}  // namespace zv
