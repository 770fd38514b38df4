/*
 * Runs the area 5 boss and the growths it plants, linked mostly through shared globals.
 * area5_boss_stage carries the fight: the boss opens at stages 1, 4, 8 and 13, and each wound
 * closes it and sows a wave of seed shots. Each growth that withers or explodes adds 1, so losing
 * a whole wave brings the next opening. The fourth wound tears it open, sows all five mounting
 * points and sets stage 14, after which growths explode instead. The fifth explosion reaches 19
 * and starts the death timeline, which ends in the wreck. Growths read the wound count,
 * live-growth count and drawn phase from the same globals.
 */
#include "behaviours/areas1to5/area5_boss.h"

#include <cmath>
#include <iterator>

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

// A whole-pixel spawn point at an offset from an actor.
int at(float from, float by) { return trunc_to_int(from + by); }

// ---- Mounting points ----------------------------------------------------------------------------------

// Where a growth stands on the boss, where its shots and its explosion leave from (an offset from
// the growth itself), and the further points of a wave that starts at this one.
struct MountingPoint {
    float growth_dx, growth_dy;
    float shot_dx, shot_dy;
    // point_2 to point_4 are the mounting points that wave_points copies into the globals for a
    // wave's second to fourth seeds.
    int point_2, point_3, point_4;
};
// Example: with drawn point 0, a three-seed wave sows at points 0, 4 and 2; from point 3, a
// four-seed wave sows at 3, 1, 2 and 4.
constexpr MountingPoint k_mounting_points[] = {
    {166.0f, 74.0f, 18.0f, 16.0f, 4, 2, 1}, {117.0f, 78.0f, 16.0f, 18.0f, 3, 0, 2},
    {71.0f, 83.0f, 15.0f, 20.0f, 0, 4, 3},  {27.0f, 91.0f, 15.0f, 18.0f, 1, 2, 4},
    {17.0f, 132.0f, 19.0f, 16.0f, 2, 3, 0},
};
// This is a float because it is the bound handed to math_rnd; the truncated draw picks one of the
// five points.
constexpr float k_mounting_point_count = 5.0f;

// Any index outside 0 to 4 yields null; callers test for null before reading the point.
const MountingPoint* mounting_point(int point) {
    if (point < 0 || point >= static_cast<int>(std::size(k_mounting_points))) return nullptr;
    return &k_mounting_points[point];
}

constexpr int k_seed_shot = 46;

// A growth seed leaves the boss at a mounting point and plants a growth there.
void seed_at(const c_med& boss, int point) {
    // The point index rides in the seed's last argument; a growth later looks up its mounting
    // point from its own state.
    const MountingPoint* mount = mounting_point(point);
    if (mount == nullptr) return;
    spawn_enemy_shot(k_seed_shot, at(boss.x, mount->growth_dx), at(boss.y, mount->growth_dy), 0, 0.0f, 0, 0, 0.0f, 0, 0,
                     point);
}

// ---- The boss: states, entrance and drawing counters --------------------------------------------------

constexpr int k_entrance = 0;
// The entrance runs on boss.timer, which counts every update: the state moves from 0 to 1 at 140,
// from 1 to 2 at 190 and from 2 to 3 at 206.
constexpr int k_music_on = 1;
constexpr int k_rising = 2;
constexpr int k_fighting = 3;
constexpr int k_dying = 4;
constexpr int k_wreck = 5;

// glow adds 7 to f2 each update and sets alpha to 1 - |sin(f2)| / 1.5. Alpha therefore swings
// between 1 and about 0.33, one pulse every 180 / 7 ≈ 26 updates.
constexpr float k_glow_step = 7.0f;
constexpr float k_glow_depth = 1.5f;
constexpr int k_fade_until = 139;
constexpr int k_music_at = 140;
constexpr int k_rising_at = 190;
constexpr int k_fight_at = 206;
// fade_in raises a part's alpha by 0.08 per update and caps it at 1, so a part is fully shown
// after 13 updates.
constexpr float k_part_fade_in = 0.08f;
constexpr float k_part_shown = 1.0f;
constexpr int k_part_a_high = 4;
constexpr int k_part_b_high = 5;
constexpr int k_part_restart = 2;
constexpr int k_part_a_cycle = 3;
constexpr int k_blink_high = 3;
constexpr int k_blink_after = 30;

void glow(c_med& boss) {
    boss.f2 += k_glow_step;
    boss.alpha = 1.0f - std::abs(sin_deg(boss.f2) / k_glow_depth);
}

// Each call removes a hundredth of the full level, so a fade from full takes 100 calls. entrance
// calls it for the first 138 updates and dying for its first 139.
void fade_music() {
    if (music_fade > 0.0f) music_fade -= music_fade_full / 100.0f;
}

void entrance(c_med& boss) {
    boss.timer = add_wrapped(boss.timer, 1);
    if (boss.timer < k_fade_until) fade_music();
    // At 140 the level is set back to full and the boss music starts.
    if (boss.timer == k_music_at) {
        boss.state = k_music_on;
        music_fade = music_fade_full;
        play_sfx(music_boss_1, music_channel, 1);
    }
}

void fade_in(float& part) {
    part += k_part_fade_in;
    if (part > k_part_shown) part = k_part_shown;
}

// Keeps the shared drawing counters area5_boss_anim_a and area5_boss_anim_b. With the music on, a
// cycles 2, 3, 4 on anim_clock_10; at timer 190 it is zeroed, and from then on it cycles 0, 1, 2
// on anim_clock_7. While rising, b climbs to 2, which sets i18; fighting (anim_clock_7) and dying
// (anim_clock_3) cycle b through 2 to 5.
void drawing_counters(c_med& boss) {
    if (boss.state == k_music_on && anim_clock_10 == 0) {
        area5_boss_anim_a += 1;
        if (area5_boss_anim_a > k_part_a_high) area5_boss_anim_a = k_part_restart;
    }
    if (boss.timer == k_rising_at) {
        boss.state = k_rising;
        area5_boss_anim_a = 0;
    }
    if (boss.state == k_rising && anim_clock_10 == 0 && area5_boss_anim_b < k_part_restart) area5_boss_anim_b += 1;
    if (area5_boss_anim_b == k_part_restart) boss.i18 = 1;
    if (boss.timer == k_fight_at) boss.state = k_fighting;
    if (boss.state > k_music_on && anim_clock_7 == 0) area5_boss_anim_a = (area5_boss_anim_a + 1) % k_part_a_cycle;
    if ((boss.state == k_fighting && anim_clock_7 == 0) || (boss.state == k_dying && anim_clock_3 == 0)) {
        area5_boss_anim_b += 1;
        if (area5_boss_anim_b > k_part_b_high) area5_boss_anim_b = k_part_restart;
    }
    // i7 is the blink frame: it steps from 1 to 3, then resets to 0 together with i14. In the
    // fight a blink starts on an anim_clock_5 tick once i14 has counted past 30; while dying it
    // steps on every anim_clock_3 tick. i14 does not count while i7 is not 0.
    if ((boss.state == k_fighting && anim_clock_5 == 0 && boss.i14 > k_blink_after) ||
        (boss.state == k_dying && anim_clock_3 == 0)) {
        boss.i7 += 1;
        if (boss.i7 > k_blink_high) {
            boss.i7 = 0;
            boss.i14 = 0;
        }
    }
    if (boss.i7 == 0) boss.i14 = add_wrapped(boss.i14, 1);
}

// ---- The fight: first growth, openings, wounds and waves ----------------------------------------------

constexpr int k_first_seed_at = 80;

int draw_growth_point() {
    const float point = math_rnd(k_mounting_point_count);
    return trunc_to_int(point);
}

// i1 counts only in the fight. Until it reaches 80 the point is redrawn every update, so the draw
// made when i1 is 79 is the one seeded at 80.
void first_growth(c_med& boss) {
    if (boss.state == k_fighting) boss.i1 = add_wrapped(boss.i1, 1);
    if (boss.i1 < k_first_seed_at) area5_growth_point = draw_growth_point();
    if (boss.i1 == k_first_seed_at) seed_at(boss, area5_growth_point);
}

// Runs every update, so points 2 to 4 always follow whatever point is current, including the
// redraws made while closing.
void wave_points() {
    const MountingPoint* mount = mounting_point(area5_growth_point);
    if (mount == nullptr) return;
    area5_growth_point_2 = mount->point_2;
    area5_growth_point_3 = mount->point_3;
    area5_growth_point_4 = mount->point_4;
}

// The opening phase, c_med.i4.
constexpr int k_closed = 0;
// These opening phases are kept in boss.i4, with boss.i5 as the phase's own counter.
constexpr int k_open = 1;
constexpr int k_closing = 2;
constexpr int k_torn_open = 3;

// With the waves below, these are the stages reached when each wave's growths are all gone: 2 + 2
// = 4, 5 + 3 = 8, 9 + 4 = 13.
constexpr int k_opens_at_stages[] = {1, 4, 8, 13};
constexpr int k_last_opening_stage = 13;
constexpr int k_opens_after = 30;
constexpr int k_fully_open = 7;
constexpr int k_head_sound_at = 3;

const DifficultyRow<int> k_boss_hit_limit{26, 45, 40, 58, 53, 75};

// Opening clears the damage, so only hits taken while open count toward a wound. After 30 open
// updates the opening frame climbs one step per anim_clock_6 tick up to 7, with the head sound at
// frame 3.
void opening(c_med& boss) {
    for (const int stage : k_opens_at_stages) {
        if (area5_boss_stage == stage && boss.i4 == k_closed) {
            boss.damage = 0;
            boss.i4 = k_open;
        }
    }
    if (boss.i4 != k_open) return;
    boss.i5 = add_wrapped(boss.i5, 1);
    if (boss.i5 > k_opens_after && anim_clock_6 == 0 && area5_boss_opening_frame < k_fully_open) {
        area5_boss_opening_frame += 1;
        if (area5_boss_opening_frame == k_head_sound_at) play_sfx(snd_head, sfx_channel_7, 0);
    }
}

// Wounded past its limit while open: it closes for the next wave, or at the last opening it is torn.
void wound(c_med& boss) {
    // The limit read is boss.i2, which behave_area5_boss refreshes after this step, so it holds
    // the previous update's value; the lookup here only checks that a row exists.
    if (boss.i4 != k_open || by_difficulty(k_boss_hit_limit) == nullptr || boss.damage <= boss.i2) return;
    area5_boss_wounds += 1;
    boss.damage = 0;
    boss.i5 = 0;
    // Stage 13 is the last opening: below it the boss closes, and at it the boss is torn open.
    boss.i4 = area5_boss_stage < k_last_opening_stage ? k_closing : k_torn_open;
}

// The waves after each wound: the stage the closing moves to, and how many seeds it sows.
struct Wave {
    int stage_before;
    int stage_after;
    int seeds;
};
// Each entry moves the stage on by one as the closing ends and sows that many seeds.
constexpr Wave k_waves[] = {{1, 2, 2}, {4, 5, 3}, {8, 9, 4}};
// The point and phase are redrawn every update until i5 is 89, the stage advances at 90 and the
// wave is sown at 91, so the seeds use the last draw.
constexpr int k_wave_drawn_until = 90;
constexpr int k_wave_stage_at = 90;
constexpr int k_wave_sown_at = 91;
// Growths copy this phase into their fire clock on their first update, so a wave's first volley
// comes at a drawn point in the clock.
constexpr float k_growth_phases = 50.0f;

// Seeds at the current point and then at points 2 to 4 in order, at most four.
void sow_wave(const c_med& boss, int seeds) {
    const int points[] = {area5_growth_point, area5_growth_point_2, area5_growth_point_3, area5_growth_point_4};
    for (int seed = 0; seed < seeds && seed < static_cast<int>(std::size(points)); ++seed) seed_at(boss, points[seed]);
}

void closing(c_med& boss) {
    if (anim_clock_6 == 0 && area5_boss_opening_frame > 0) area5_boss_opening_frame -= 1;
    boss.i5 += 1;
    if (boss.i5 < k_wave_drawn_until) {
        area5_growth_point = draw_growth_point();
        const float phase = math_rnd(k_growth_phases);
        area5_growth_phase = trunc_to_int(phase);
    }
    // Only the first matching wave advances the stage, so the stage moves by at most one step
    // here.
    if (boss.i5 == k_wave_stage_at) {
        for (const Wave& wave : k_waves) {
            if (area5_boss_stage != wave.stage_before) continue;
            area5_boss_stage = wave.stage_after;
            break;
        }
    }
    // The wave is looked up by the new stage, so the stage set at 90 decides how many seeds fall
    // at 91.
    if (boss.i5 == k_wave_sown_at) {
        for (const Wave& wave : k_waves)
            if (area5_boss_stage == wave.stage_after) sow_wave(boss, wave.seeds);
        boss.i4 = k_closed;
        boss.i5 = 0;
    }
}

// Torn open at the fourth wound: blasts at the mouth, two showers of flesh, the five last seeds.
struct Piece {
    float dx, dy;
    float fa, fb;
};
constexpr Piece k_torn_pieces[] = {
    {230.0f, 95.0f, 2.0f, -2.0f},  {250.0f, 95.0f, 1.2f, -0.6f}, {264.0f, 105.0f, 2.0f, 1.5f},
    {232.0f, 116.0f, 3.0f, -3.0f}, {250.0f, 118.0f, 3.0f, 2.3f}, {224.0f, 136.0f, 4.0f, -2.0f},
    {243.0f, 136.0f, 4.0f, 1.5f},
};
// The torn-open timeline runs on boss.i5. An explosion sounds on each anim_clock_7 tick before 70,
// with a blast at the mouth before 60. Showers of the seven pieces come at 60 and 65, and the
// opening frame is fixed at 3 at 70.
constexpr int k_torn_pieces_at[] = {60, 65};
constexpr int k_torn_sounds_until = 70;
constexpr int k_torn_blasts_until = 60;
constexpr int k_torn_settles_at = 70;
constexpr int k_torn_opening = 3;
// At 120 every mounting point gets a seed and the stage becomes 14. From there growths explode
// instead of withering, and the five explosions take the stage to 19, which starts the death.
constexpr int k_last_wave_at = 120;
constexpr int k_last_wave_stage = 14;

// Blast positions lie from 213 to 253 across and from 90 to 130 down from the boss's origin.
void torn_blast(const c_med& boss) {
    const float dy = math_rnd_range(-20.0f, 20.0f);
    const float dx = math_rnd_range(-7.0f, 33.0f);
    spawn_explosion(at(boss.x, 220.0f + dx), at(boss.y, 110.0f + dy), 2);
}

// Each piece gets a look from 6 to 12, from math_rnd(6) plus 6, truncated.
void torn_pieces(const c_med& boss) {
    for (const Piece& piece : k_torn_pieces) {
        const float look = math_rnd(6.0f);
        spawn_enemy_shot(402, at(boss.x, piece.dx), at(boss.y, piece.dy), 0, piece.fa, 0, 0, piece.fb, 1, 1,
                         trunc_to_int(6.0f + look));
    }
}

void torn_open(c_med& boss) {
    boss.i5 = add_wrapped(boss.i5, 1);
    if (boss.i5 < k_torn_sounds_until && anim_clock_7 == 0) {
        play_sfx(snd_explo2, sfx_channel_1, 0);
        if (boss.i5 < k_torn_blasts_until) torn_blast(boss);
    }
    for (const int when : k_torn_pieces_at)
        if (boss.i5 == when) torn_pieces(boss);
    if (boss.i5 == k_torn_settles_at) area5_boss_opening_frame = k_torn_opening;
    if (boss.i5 == k_last_wave_at) {
        for (int point = 0; point < static_cast<int>(std::size(k_mounting_points)); ++point) seed_at(boss, point);
        area5_boss_stage = k_last_wave_stage;
    }
}

// ---- The fight: leeches and orbs ----------------------------------------------------------------------

// Clock L turns the leech throws to the other player at 1; clock O times the orbs. The contact
// pass fires by the same clocks.
struct AttackClocks {
    // Pointers to shared animation clocks, picked by difficulty; attack_targets reads both and
    // writes the orb clock back.
    int* leech;
    int* orb;
};
const DifficultyRow<AttackClocks> k_attack_clocks{{
    {&anim_clock_28, &anim_clock_100},
    {&anim_clock_21, &anim_clock_100},
    {&anim_clock_23, &anim_clock_90},
    {&anim_clock_17, &anim_clock_90},
    {&anim_clock_17, &anim_clock_80},
    {&anim_clock_13, &anim_clock_80},
}};
constexpr int k_leech_turn_on = 1;
constexpr int k_orb_turn_on = 4;
constexpr int k_orb_clock_released = 6;

// Attacks run only while the opening is fully at frame 7 and before the boss is torn open.
bool attacking(const c_med& boss) { return area5_boss_opening_frame == k_fully_open && boss.i4 < k_torn_open; }

// boss.i13 latches so the orb clock restarts once per opening. It is cleared whenever the opening
// frame is at 6 and set when frame 7 is first seen, which zeroes the orb clock and i12. After
// that, i12 counts while the orb clock is above 0 and is reset whenever the clock returns to 0.
// When the orb clock is 4 during an attack, i17 flips and the orb sound plays.
void attack_targets(c_med& boss) {
    if (area5_boss_opening_frame == k_orb_clock_released && boss.i13 == 1) boss.i13 = 0;
    const AttackClocks* clocks = by_difficulty(k_attack_clocks);
    if (clocks == nullptr) return;
    // Each leech-clock value of 1 during an attack flips i26 between 0 and 1.
    if (attacking(boss) && *clocks->leech == k_leech_turn_on) boss.i26 = (boss.i26 + 1) % 2;
    int& orb = *clocks->orb;
    if (area5_boss_opening_frame == k_fully_open) {
        if (boss.i13 == 0) {
            // Restarting the shared clock shifts every other user of it too.
            boss.i13 = 1;
            orb = 0;
            boss.i12 = 0;
        } else if (orb > 0) {
            boss.i12 = add_wrapped(boss.i12, 1);
        }
    }
    if (orb == 0) boss.i12 = 0;
    if (orb == k_orb_turn_on && attacking(boss)) {
        boss.i17 = (boss.i17 + 1) % 2;
        play_sfx(snd_orbs, sfx_channel_8, 0);
    }
}

// ---- Death --------------------------------------------------------------------------------------------

constexpr int k_last_stage = 19;
constexpr int k_wreck_stage = 20;
// The camera is put back at these values after the shake, so no shake offset is left over.
constexpr float k_arena_camera_x = 6290.0f;
constexpr float k_arena_camera_y = 805.0f;

// Death timeline on boss.frame (t), which death_starts zeroes. The defeat step comes at 1, the
// shake and 65 points per update run through 200 (13000 in all), and the camera resets at 201.
// Explosion sounds come on anim_clock_7 before 200 and on anim_clock_5 from 201 to 239, with
// bursts before 100. The music fades before 140, silence and the achievement come at 244, and the
// last big blast at 245.
constexpr int k_defeat_reported_at = 1;
constexpr int k_shaken_until = 200;
constexpr int k_camera_settles_at = 201;
constexpr int k_points_per_update = 65;
constexpr int k_blasts_before = 200;
constexpr int k_late_blasts_from = 201;
constexpr int k_late_blasts_until = 239;
constexpr int k_bursts_before = 100;
constexpr int k_music_fades_before = 140;
constexpr int k_silence_at = 244;
constexpr int k_last_blast_at = 245;

const ShakeStep k_death_shake[] = {
    {&anim_clock_7, 2, &camera_x, 1, k_arena_camera_x},  {&anim_clock_7, 4, &camera_x, 0, k_arena_camera_x},
    {&anim_clock_7, 0, &camera_x, 0, k_arena_camera_x},  {&anim_clock_7, 6, &camera_x, -1, k_arena_camera_x},
    {&anim_clock_3, 0, &camera_y, 0, k_arena_camera_y},  {&anim_clock_3, 2, &camera_y, 1, k_arena_camera_y},
};

// The three bursts over the body: x from base + rnd(low, high), y from 30 + rnd(depth), y drawn first.
struct Burst {
    float x;
    float low, high;
    float depth;
};
constexpr Burst k_bursts[] = {{57.0f, -30.0f, 50.0f, 130.0f}, {180.0f, -40.0f, 60.0f, 100.0f}, {57.0f, 0.0f, 180.0f, 110.0f}};
constexpr float k_burst_top = 30.0f;

// Runs on each anim_clock_6 tick before t 100, giving three blasts each time.
void bursts(const c_med& boss) {
    for (const Burst& burst : k_bursts) {
        const float dy = math_rnd(burst.depth);
        const float dx = math_rnd_range(burst.low, burst.high);
        spawn_explosion(at(boss.x, burst.x + dx), at(boss.y, k_burst_top + dy), 2);
    }
}

// Rings of ten pieces, one ring for each tenth of the ring counter i16.
struct Point {
    float dx, dy;
};
constexpr Point k_ring_centres[] = {{70.0f, 63.0f}, {55.0f, 133.0f}, {163.0f, 125.0f}, {250.0f, 80.0f}, {177.0f, 50.0f}};
// From t 51 to 199, i16 counts 1 to 50 and wraps to 0 every 51 updates; at 10, 20, 30, 40 and 50 a
// ring fires at the centres in order. Each ring has shots at 0 to 360 in steps of 40, so its first
// and last shots share a heading.
constexpr int k_ring_step = 10;
constexpr int k_ring_cycle = 51;
constexpr int k_rings_from = 51;
constexpr int k_rings_until = 199;
constexpr int k_rings_stop_at = 200;
constexpr int k_ring_angle_step = 40;
constexpr int k_ring_last_angle = 360;

void ring_pieces(const c_med& boss) {
    if (boss.i16 <= 0 || boss.i16 % k_ring_step != 0) return;
    // Example: an i16 of 30 gives ring 2, centred 163 across and 125 down from the boss.
    const int ring = boss.i16 / k_ring_step - 1;
    if (ring >= static_cast<int>(std::size(k_ring_centres))) return;
    const Point& centre = k_ring_centres[ring];
    for (int angle = 0; angle <= k_ring_last_angle; angle += k_ring_angle_step)
        spawn_enemy_shot(405, at(boss.x, centre.dx), at(boss.y, centre.dy), 0, static_cast<float>(angle), 0, 0, 0.0f, 0,
                         0, 0);
}

// The spinning spray from the middle, three arms 120 degrees apart.
constexpr int k_spray_spin = 6;
// The spray fires on anim_clock_4 ticks from t 101 to 199. boss.i32 drops by 6 every update, so
// each spray's arms lie a little further round than the last.
constexpr int k_spray_from = 101;
constexpr int k_spray_until = 199;
constexpr Point k_spray_at{110.0f, 95.0f};
constexpr int k_spray_arms[] = {0, 120, 240};

// The columns rising past the wreck once the shaking is over, and the last bits thrown up.
struct Column {
    float dx;
    float fa;
};
constexpr Column k_columns[] = {{85.0f, 90.0f}, {185.0f, 90.0f}, {65.0f, -90.0f}, {165.0f, -90.0f}};
// i35 steps 0, 20, ..., 140 and wraps, so the columns spawn 160, 140, ..., 20 below the boss's
// origin in turn. i21 counts the updates after t 200: columns run from 1 to 69, the bits come at
// 60 and the wreck at 74, which is t 274.
constexpr int k_column_step = 20;
constexpr int k_column_cycle = 160;
constexpr float k_column_base = 160.0f;
constexpr int k_columns_until = 70;
constexpr int k_bits_at = 60;
constexpr int k_bits = 11;
constexpr Point k_bits_from{255.0f, 70.0f};
constexpr int k_wreck_at = 74;

constexpr int k_effect_variant = 2;
constexpr float k_effect_speed = 2.0f;

void spray(const c_med& boss) {
    for (const int arm : k_spray_arms)
        spawn_enemy_shot(406, at(boss.x, k_spray_at.dx), at(boss.y, k_spray_at.dy), 0, static_cast<float>(boss.i32 + arm),
                         0, k_effect_variant, k_effect_speed, 3, 0, 10);
}

void columns(const c_med& boss) {
    const float rise = k_column_base - static_cast<float>(boss.i35);
    for (const Column& column : k_columns)
        spawn_enemy_shot(406, at(boss.x, column.dx), at(boss.y, rise), 0, column.fa, 0, k_effect_variant, k_effect_speed, 4,
                         0, 10);
}

// Eleven pieces are thrown from one point, each at a random heading drawn by math_rnd(360).
void bits(const c_med& boss) {
    for (int bit = 0; bit < k_bits; ++bit) {
        const float heading = math_rnd(360.0f);
        spawn_enemy_shot(403, at(boss.x, k_bits_from.dx), at(boss.y, k_bits_from.dy), 0, heading, 0, 0, k_effect_speed, 0,
                         0, 9);
    }
}

// Only a fighting boss at stage 19 starts dying; boss.frame is reused as the death clock.
void death_starts(c_med& boss) {
    if (area5_boss_stage != k_last_stage || boss.state != k_fighting) return;
    boss.state = k_dying;
    boss.frame = 0;
}

void dying(c_med& boss) {
    boss.frame += 1;
    const int t = boss.frame;
    if (t == k_defeat_reported_at) boss_defeat_step = 1;
    if (t <= k_shaken_until) {
        shake_view(k_death_shake);
        award_points(boss, k_points_per_update);
    }
    if (t == k_camera_settles_at) {
        camera_x = k_arena_camera_x;
        camera_y = k_arena_camera_y;
    }
    if ((t < k_blasts_before && anim_clock_7 == 0) ||
        (t >= k_late_blasts_from && t <= k_late_blasts_until && anim_clock_5 == 0))
        play_sfx(snd_explo2, sfx_channel_1, 0);
    if (t < k_bursts_before && anim_clock_6 == 0) bursts(boss);
    if (t >= k_rings_from && t <= k_rings_until) boss.i16 = (boss.i16 + 1) % k_ring_cycle;
    if (t == k_rings_stop_at) boss.i16 = 0;
    ring_pieces(boss);
    boss.i32 -= k_spray_spin;
    if (t >= k_spray_from && t <= k_spray_until && anim_clock_4 == 0) spray(boss);
    boss.i35 = (boss.i35 + k_column_step) % k_column_cycle;
    if (t > k_shaken_until) boss.i21 += 1;
    if (boss.i21 > 0 && boss.i21 < k_columns_until) columns(boss);
    if (boss.i21 == k_bits_at) bits(boss);
    if (t < k_music_fades_before) fade_music();
    if (t == k_silence_at) {
        fw_stop_channel(music_channel);
        if (ach_boss_5_killed == 0) ach_boss_5_killed = 1;
    }
    if (t == k_last_blast_at) play_sfx(snd_explo4, sfx_channel_2, 0);
    // Stage 20 is set together with the wreck state, so death_starts, which waits for 19, does not
    // fire again.
    if (boss.i21 == k_wreck_at) {
        boss.state = k_wreck;
        area5_boss_stage = k_wreck_stage;
    }
}

// The wreck smokes for a while.
constexpr int k_smoke_until = 120;

// Smokes for the first 119 updates of the wreck, on anim_clock_2 ticks. Each puff (shot 401)
// appears 50 to 100 across and 176 down, with fa from -6 to -3 and fb from -0.6 to 0.6, all taken
// from three math_rnd(1) draws.
void wreck(c_med& boss) {
    boss.i36 = add_wrapped(boss.i36, 1);
    if (boss.i36 >= k_smoke_until || anim_clock_2 != 0) return;
    const float drift = math_rnd(1.0f);
    const float rise = math_rnd(1.0f);
    const float spread = math_rnd(1.0f);
    spawn_enemy_shot(401, at(boss.x, 50.0f + 50.0f * spread), at(boss.y, 176.0f), 2, 3.0f * rise - 6.0f, 0, 0,
                     1.2f * drift - 0.6f, 0, 0, 1);
}

// ---- Growth (kind 550) --------------------------------------------------------------------------------

constexpr int k_growth_alive = 0;
// Growth states in i1: alive growths fire, withering ones shrink and are removed at frame 0, and
// exploded ones stay as a stump at frame 3.
constexpr int k_growth_withering = 1;
constexpr int k_growth_exploded = 2;
constexpr int k_growth_step_cycle = 5;
constexpr int k_growth_full_frame = 2;
constexpr int k_growth_stump_frame = 3;
constexpr int k_growth_look_cycle = 5;
constexpr int k_growth_explodes_from_stage = 14;

const DifficultyRow<int> k_growth_hit_limit{14, 24, 20, 33, 30, 40};
// The fire clock period; growth.i12 counts modulo this value.
const DifficultyRow<int> k_growth_fire_period{150, 150, 140, 140, 120, 120};

// Shots per volley beyond the first, by the wounds the boss has taken and the growths left alive;
// any other pair leaves the count as it is.
struct Volley {
    int wounds;
    int alive;
    int extra;
};
// Example: 3 wounds and 2 growths alive set i17 to 3, so shots leave at 60, 70 and 80. With no
// matching pair, i17 keeps its last value.
constexpr Volley k_volleys[] = {
    {1, 1, 2}, {2, 1, 3}, {2, 2, 2}, {3, 1, 4}, {3, 2, 3}, {3, 3, 2}, {4, 1, 5}, {4, 2, 4}, {4, 3, 3}, {4, 4, 2},
};

// The shots of one volley by the fire clock: the first always, each further one while the count of
// extra shots is above its bar.
struct VolleyShot {
    int at;
    int extra_above;
};
// At 60, i14 flips, so the shots of successive volleys alternate the value passed in their last
// argument.
constexpr int k_volley_starts_at = 60;
constexpr VolleyShot k_volley_shots[] = {{60, -1}, {70, 1}, {80, 2}, {90, 3}, {100, 4}};
constexpr int k_circling_shot = 43;

// Also stores the limit in i2 on every update; the test is strictly above the limit.
bool growth_limit_passed(c_med& growth) {
    const int* limit = by_difficulty(k_growth_hit_limit);
    if (limit == nullptr) return false;
    growth.i2 = *limit;
    return growth.damage > growth.i2;
}

void growth_fires(c_med& growth) {
    for (const Volley& volley : k_volleys)
        if (volley.wounds == area5_boss_wounds && volley.alive == area5_growths_alive) growth.i17 = volley.extra;
    const int* period = by_difficulty(k_growth_fire_period);
    if (period == nullptr) return;
    // The clock starts from the phase copied on the growth's first update. Example: period 150 and
    // phase 30 put the first volley 30 updates in, then one every 150.
    growth.i12 = (growth.i12 + 1) % *period;
    if (growth.i12 == k_volley_starts_at) growth.i14 = (growth.i14 + 1) % 2;
    const MountingPoint* mount = mounting_point(growth.state);
    if (mount == nullptr) return;
    for (const VolleyShot& shot : k_volley_shots) {
        if (growth.i12 != shot.at || growth.i17 <= shot.extra_above) continue;
        spawn_enemy_shot(k_circling_shot, at(growth.x, mount->shot_dx), at(growth.y, mount->shot_dy), 0, 0.0f, 0, 0, 0.0f,
                         0, 0, growth.i14);
        play_sfx(snd_circle, sfx_channel_8, 0);
    }
}

// The stump keeps frame 3 and i1 of 2, so it neither fires nor explodes again, and the stage and
// live count move by one only once.
void growth_explodes(c_med& growth) {
    area5_boss_stage += 1;
    area5_growths_alive -= 1;
    play_sfx(snd_explo5, sfx_channel_2, 0);
    if (const MountingPoint* mount = mounting_point(growth.state))
        spawn_explosion(at(growth.x, mount->shot_dx), at(growth.y, mount->shot_dy), 1);
    growth.frame = k_growth_stump_frame;
    growth.i1 = k_growth_exploded;
}

}  // namespace

// Order matters here. wound reads the i2 set near the end of the previous update, closing and
// torn_open act on the i4 that wound has just set, and death_starts picks up the growths' stage
// changes.
void behave_area5_boss(c_med& boss) {
    glow(boss);
    // This runs only on the very first update, while timer is still 0, and only with additive
    // effects on: the drawing counters start at 2.
    if (boss.timer == 0 && additive_effects == 1) {
        area5_boss_anim_a = k_part_restart;
        area5_boss_anim_b = k_part_restart;
    }
    entrance(boss);
    // f9 fades in while the music is on, and f10 from rising onward.
    if (boss.state == k_music_on) fade_in(boss.f9);
    if (boss.state > k_music_on) fade_in(boss.f10);
    drawing_counters(boss);
    first_growth(boss);
    wave_points();
    opening(boss);
    wound(boss);
    if (boss.i4 == k_closing) closing(boss);
    if (boss.i4 == k_torn_open) torn_open(boss);
    if (const int* limit = by_difficulty(k_boss_hit_limit)) boss.i2 = *limit;
    if (boss.i3 > 0) boss.i3 -= 1;
    attack_targets(boss);
    death_starts(boss);
    if (boss.state == k_dying) dying(boss);
    if (boss.state == k_wreck) wreck(boss);
}

void behave_area5_boss_growth(c_med& growth) {
    // A growth that is alive gains one frame every 5 updates, from 0 up to 2.
    growth.i16 = (growth.i16 + 1) % k_growth_step_cycle;
    if (growth.i16 == 0 && growth.i1 == k_growth_alive && growth.frame < k_growth_full_frame) growth.frame += 1;
    // Withering shrinks the growth by one frame per anim_clock_5 tick; at frame 0 it is removed
    // below.
    if (anim_clock_5 == 0 && growth.i1 == k_growth_withering && growth.frame > 0) growth.frame -= 1;
    if (anim_clock_2 == 0) growth.timer = (growth.timer + 1) % k_growth_look_cycle;
    const bool limit_passed = growth_limit_passed(growth);
    // Before stage 14, passing the limit withers the growth; from 14 on, the same test makes it
    // explode after it has fired this update.
    if (limit_passed && area5_boss_stage < k_growth_explodes_from_stage) growth.i1 = k_growth_withering;
    if (growth.i3 > 0) growth.i3 -= 1;
    growth.i13 = add_wrapped(growth.i13, 1);
    // i13 is 1 only on the growth's first update, so the phase is taken once.
    if (growth.i13 == 1) growth.i12 = area5_growth_phase;
    if (growth.i1 == k_growth_alive) growth_fires(growth);
    if (limit_passed && area5_boss_stage >= k_growth_explodes_from_stage && growth.i1 == k_growth_alive)
        growth_explodes(growth);
    // The stage and live count move only once the shrink is done, so the next opening waits until
    // the growth is gone.
    if (growth.frame == 0 && growth.i1 == k_growth_withering) {
        area5_boss_stage += 1;
        area5_growths_alive -= 1;
        growth.remove = 1;
    }
}

}  // namespace zv
