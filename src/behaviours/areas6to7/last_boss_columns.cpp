/*
 * Runs the middle of the last boss fight across eleven body parts, each described by one row of
 * k_parts. The boss's state picks the part whose column is lowered: start_columns moves it from
 * waiting to resting, start_attack turns the rest into an attack on the candidate held in i21,
 * piece_number and lower_column drop that part's pieces once per pass of anim_clock_28, and
 * answer_core sends it back to rest whenever the shared last_boss_part_counter turns odd. Lost
 * parts are skipped by the rotation, then bleed and spray through their wound timers. The showers
 * run beside the attacks off i4 and area_progress, with i36 marking the opening shower done.
 */
#include "behaviours/areas6to7/last_boss_columns.h"

#include <array>

#include "actors/difficulty_rows.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// Left to right. The outer positions drop on clock 0, the middle one on clock 15.
const LastBossPart k_parts[] = {
    {6, 2, 60.0f, &last_boss_part_state_6, &c_med::i12, 0},
    {7, 3, 80.0f, &last_boss_part_state_7, &c_med::i13, 3},
    {8, 4, 100.0f, &last_boss_part_state_8, &c_med::i16, 6},
    {9, 5, 120.0f, &last_boss_part_state_9, &c_med::i17, 9},
    {10, 6, 140.0f, &last_boss_part_state_10, &c_med::i26, 12},
    {11, 7, 160.0f, &last_boss_part_state_11, &c_med::i27, 15},
    {12, 8, 180.0f, &last_boss_part_state_12, &c_med::i28, 12},
    {13, 9, 200.0f, &last_boss_part_state_13, &c_med::i29, 9},
    {14, 10, 220.0f, &last_boss_part_state_14, &c_med::i25, 6},
    {15, 11, 240.0f, &last_boss_part_state_15, &c_med::i30, 3},
    {16, 12, 260.0f, &last_boss_part_state_16, &c_med::i31, 0},
};

// The boss's state values: 0 until both pods are gone, 1 at rest, 2 to 12 one attack per part in
// k_parts order (2 is part 6, 12 is part 16), 14 once the body has burst.
constexpr int k_waiting_for_pods = 0;
constexpr int k_resting = 1;
constexpr int k_first_attack = 2;
constexpr int k_last_attack = 12;
constexpr int k_wrapped_attack = 13;  // never kept: the rotation wraps it to the first
constexpr int k_burst = 14;

// Values of a part's state global: only intact parts lower columns and rain pieces, and only lost
// parts bleed and spray.
constexpr int k_part_intact = 0;
constexpr int k_part_lost = -1;

// The fight's counter: 2 once both pods are gone; a destroyed core makes it odd (3 to 21) and the
// boss answers by making it even; the eleventh core makes it 23, which the boss turns into 24.
constexpr int k_pods_gone = 2;
constexpr int k_first_core_answer = 3;
constexpr int k_last_core_answer = 21;
constexpr int k_eleventh_core = 23;
constexpr int k_bursting = 24;
constexpr int k_boss_phase_burst = 3;

// start_attack fires only on the update where i4 stands at exactly 500 during rest.
constexpr int k_attack_after_rest = 500;
constexpr float k_core_draw_from = 1.0f;  // the core's draw: 1 to 4, then 2 counts as 1 and 3 as 4
constexpr float k_core_draw_to = 5.0f;
// The i35 value that marks the piece as the core.
constexpr int k_core_number = 99;
constexpr float k_rest_after_core = 70.0f;  // i4 restarts at 400 to 469: 31 to 100 updates of rest
constexpr float k_rest_after_core_from = 400.0f;

// The showers: at progress 12, once the state has counted past 130.
constexpr int k_shower_progress = 12;
constexpr int k_shower_after = 130;
// The first i4 value past 130: anim_clock_28 restarts here so the shower begins on drop clock 0.
constexpr int k_shower_clock_restart = 131;
// The shower ends when the clock reaches 16, one past the largest drop clock, 15.
constexpr int k_shower_done_clock = 16;
constexpr int k_piece_shot = 88;
constexpr float k_piece_dy = 98.0f;
constexpr float k_piece_fb = 1.2f;
constexpr int k_piece_dir = 1;
// Loose pieces by position, left to right: the opening shower's and the rain's looks.
constexpr int k_shower_ib[] = {-1, -1, -2, -2, -3, -3, -3, -4, -4, -5, -5};
constexpr int k_rain_ib[] = {1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5};
// Both look tables are indexed by the same k as k_parts, so their lengths must match.
static_assert(std::size(k_shower_ib) == std::size(k_parts) && std::size(k_rain_ib) == std::size(k_parts));

// Wounds.
constexpr float k_wound_dy = 110.0f;
constexpr int k_juice_shot = 91;
constexpr int k_blob_shot = 92;
// A lost part's wound bleeds while its timer is 31 to 89 and shrieks on the update it reaches 30.
constexpr int k_bleeds_after = 30;
constexpr int k_bleeds_before = 90;
constexpr int k_shrieks_at = 30;
constexpr float k_bleed_fa = 0.4f;
constexpr float k_bleed_ib_from = 10.0f;
constexpr float k_bleed_ib_to = 22.0f;
constexpr float k_juice_frames = 3.0f;
constexpr float k_juice_fb_from = -0.5f;
constexpr float k_juice_fb_to = 0.0f;

// Spraying begins only once the wound timer has passed 110, after the bleeding has ended.
constexpr int k_sprays_after = 110;
constexpr float k_spray_fa = 0.3f;
constexpr float k_spray_ib_from = 17.0f;
constexpr float k_spray_ib_to = 27.0f;
constexpr float k_blob_dx = 6.0f;
constexpr int k_blob_state = 1;
constexpr float k_blob_fb_from = 0.8f;
constexpr float k_blob_fb_to = 1.3f;
constexpr int k_juice_window = 13;  // a juice window covers its start and 13 more updates
constexpr int k_blob_window = 6;    // a blob window its start and 6 more

// Where each part's juice and blob windows start on the difficulty's clock: easy, normal, hard.
struct SprayWindow {
    int juice;
    int blob;
};
struct PartWindows {
    int part;
    DifficultyOnlyRow<SprayWindow> windows;
};
// Worked: on normal, part 7 sprays juice while anim_clock_420 reads 11 to 24 and blobs at 71 to
// 77. The rows mirror around part 11, so parts 7 and 15 share windows, as do 6 and 16.
constexpr PartWindows k_spray_windows[] = {
    {6, {{{421, 1}, {361, 1}, {301, 1}}}},         {7, {{{21, 81}, {11, 71}, {1, 61}}}},
    {8, {{{101, 161}, {81, 141}, {61, 121}}}},     {9, {{{181, 241}, {151, 211}, {121, 181}}}},
    {10, {{{261, 321}, {221, 281}, {181, 241}}}},  {11, {{{341, 401}, {291, 351}, {241, 301}}}},
    {12, {{{261, 321}, {221, 281}, {181, 241}}}},  {13, {{{181, 241}, {151, 211}, {121, 181}}}},
    {14, {{{101, 161}, {81, 141}, {61, 121}}}},    {15, {{{21, 81}, {11, 71}, {1, 61}}}},
    {16, {{{421, 1}, {361, 1}, {301, 1}}}},
};
static_assert(std::size(k_spray_windows) == std::size(k_parts));
// The clock the windows are read on: easy, normal, hard.
const DifficultyOnlyRow<int*> k_spray_clocks{&anim_clock_480, &anim_clock_420, &anim_clock_360};

bool is_attack_state(int state) { return state >= k_first_attack && state <= k_last_attack; }

// One pass over the parts in order, moving the attack state past each destroyed part; past the
// last part it wraps to the first and the pass ends.
int past_lost_parts(int attack_state) {
    // Because k_parts is in ascending attack order, one pass skips a whole run of lost parts: with
    // parts 8 and 9 lost, 4 becomes 5 at part 8, then 6 at part 9, and intact part 10 leaves it at
    // 6.
    for (const LastBossPart& p : k_parts) {
        if (attack_state != p.attack_state || *p.state != k_part_lost) continue;
        if (p.attack_state == k_last_attack) return k_first_attack;
        attack_state = p.attack_state + 1;
    }
    return attack_state;
}

// Spawns shot 88 98 pixels below the boss at the part's x offset, coordinates truncated to whole
// pixels; ia and ib come from the caller: the column's piece count and number, or 0 and a shower
// look.
void drop_piece(const c_med& boss, float x_offset, int ia, int ib) {
    spawn_enemy_shot(k_piece_shot, trunc_to_int(boss.x + x_offset), trunc_to_int(boss.y + k_piece_dy), 0, 0.0f, 0, 0,
                     k_piece_fb, ia, k_piece_dir, ib);
}

// True while i4 has passed 130 at progress 12 and i36 holds the wanted phase: 0 for the opening
// shower, 1 for the rain.
bool showering(const c_med& boss, int shower_done) {
    return boss.i4 > k_shower_after && area_progress == k_shower_progress && boss.i36 == shower_done;
}

// The windows' clock and start values of the running difficulty (the player count plays no part);
// null for an unknown difficulty.
const SprayWindow* spray_window(int part, int** clock) {
    const int column = difficulty_column();
    if (column < 0) return nullptr;
    // Halving the column gives the index into the three-entry rows, so columns 2k and 2k+1 share a
    // row.
    const size_t d = static_cast<size_t>(column / 2);
    for (const PartWindows& w : k_spray_windows) {
        if (w.part != part) continue;
        *clock = k_spray_clocks[d];
        return &w.windows[d];
    }
    // A part with no row also yields null, and the caller then skips that part.
    return nullptr;
}

// Inclusive at both ends: within(v, 11, 13) holds for v from 11 to 24.
bool within(int value, int from, int more) { return value >= from && value <= from + more; }

}  // namespace

const LastBossPart* last_boss_part_attacking_in(int attack_state) {
    // Linear search; each attack state 2 to 12 belongs to exactly one row of k_parts.
    for (const LastBossPart& p : k_parts)
        if (p.attack_state == attack_state) return &p;
    return nullptr;
}

void last_boss_next_candidate(c_med& boss) {
    // Worked: i21 at 12 becomes 13, wraps to 2, then moves on to 3 if part 6 is lost.
    boss.i21 = add_wrapped(boss.i21, 1);
    if (boss.i21 > k_last_attack) boss.i21 = k_first_attack;
    boss.i21 = past_lost_parts(boss.i21);
}

void last_boss_start_columns(c_med& boss) {
    // Acts only while still waiting; restarting i4 makes start_attack's wait for 500 count from
    // here.
    if (last_boss_part_counter == k_pods_gone && boss.state == k_waiting_for_pods) {
        boss.state = k_resting;
        boss.i4 = 0;
    }
}

void last_boss_start_attack(c_med& boss) {
    if (boss.i4 != k_attack_after_rest || boss.state != k_resting) return;
    // The candidate chosen earlier in i21 becomes the attack, and is skipped past lost parts again
    // since a part may have been lost after it was chosen.
    boss.state = boss.i21;
    // i2 counts the pieces this column has dropped and restarts with each attack.
    boss.i2 = 0;
    // Worked: a draw of 1 or 2 leaves i3 at 1, a draw of 3 or 4 makes it 4, so the core is piece
    // index 1 or 4.
    boss.i3 = trunc_to_int(math_rnd_range(k_core_draw_from, k_core_draw_to));
    if (boss.i3 == 2) boss.i3 = 1;
    if (boss.i3 == 3) boss.i3 = 4;
    boss.state = past_lost_parts(boss.state);
    if (boss.state == k_wrapped_attack) boss.state = k_first_attack;
}

void last_boss_answer_core(c_med& boss) {
    const int c = last_boss_part_counter;
    // Odd counters 3 to 21 mean a destroyed core not yet answered; 23 is left to burst_open.
    // Outside an attack state the counter stays odd and waits for one.
    if (c % 2 == 0 || c < k_first_core_answer || c > k_last_core_answer || !is_attack_state(boss.state)) return;
    boss.state = k_resting;
    boss.i4 = trunc_to_int(math_rnd(k_rest_after_core) + k_rest_after_core_from);
    // Making the counter even again, e.g. 5 to 6, stops the same core from being answered twice.
    last_boss_part_counter = add_wrapped(last_boss_part_counter, 1);
}

void last_boss_opening_shower(c_med& boss) {
    // The clock restarts just before the showering check, so the outer positions, on drop clock 0,
    // fall in this same update.
    if (boss.i4 == k_shower_clock_restart && area_progress == k_shower_progress && boss.i36 == 0) anim_clock_28 = 0;
    if (!showering(boss, 0)) return;
    for (size_t k = 0; k < std::size(k_parts); ++k)
        if (k_parts[k].drop_clock == anim_clock_28) drop_piece(boss, k_parts[k].x_offset, 0, k_shower_ib[k]);
    // i36 at 1 hands the pieces over to last_boss_rain.
    if (anim_clock_28 == k_shower_done_clock) boss.i36 = 1;
}

void last_boss_rain(c_med& boss) {
    if (!showering(boss, 1)) return;
    for (size_t k = 0; k < std::size(k_parts); ++k) {
        const LastBossPart& p = k_parts[k];
        // The attacking part's position drops only its column pieces, and lost parts drop nothing.
        if (p.drop_clock != anim_clock_28 || *p.state != k_part_intact || p.attack_state == boss.state) continue;
        drop_piece(boss, p.x_offset, 0, k_rain_ib[k]);
    }
}

void last_boss_piece_number(c_med& boss) {
    // Runs before lower_column in the boss's table, so i35 already holds the number of the piece
    // that drops this update; outside the attack states i35 is left as it was.
    if (boss.i2 == boss.i3) {
        boss.i35 = k_core_number;
    } else if (const LastBossPart* p = last_boss_part_attacking_in(boss.state)) {
        boss.i35 = p->part;
    }
}

void last_boss_lower_column(c_med& boss) {
    const LastBossPart* p = last_boss_part_attacking_in(boss.state);
    // A piece leaves once per pass of anim_clock_28, when it reads this part's drop clock; a lost
    // part lowers nothing even while its attack state is current.
    if (p == nullptr || *p->state != k_part_intact || anim_clock_28 != p->drop_clock) return;
    drop_piece(boss, p->x_offset, boss.i2, boss.i35);
    // Counting after the drop means the piece that falls while i2 equals i3 is the one numbered
    // 99.
    boss.i2 = add_wrapped(boss.i2, 1);
}

void last_boss_bleed_wounds(c_med& boss) {
    bool shriek = false;
    for (const LastBossPart& p : k_parts) {
        int& wound = boss.*p.wound_timer;
        // Only lost parts advance their timer, one per update; an intact part's timer stays where
        // it is.
        if (*p.state == k_part_lost) wound = add_wrapped(wound, 1);
        if (wound > k_bleeds_after && wound < k_bleeds_before) {
            const float fa = math_rnd_range(-k_bleed_fa, k_bleed_fa);
            const int frame = trunc_to_int(math_rnd(k_juice_frames));
            const float fb = math_rnd_range(k_juice_fb_from, k_juice_fb_to);
            const int ib = trunc_to_int(math_rnd_range(k_bleed_ib_from, k_bleed_ib_to));
            spawn_enemy_shot(k_juice_shot, trunc_to_int(boss.x + p.x_offset), trunc_to_int(boss.y + k_wound_dy), 0, fa,
                             frame, 0, fb, 1, 0, ib);
        }
    }
    for (const LastBossPart& p : k_parts)
        if (boss.*p.wound_timer == k_shrieks_at) shriek = true;
    if (shriek) play_sfx(snd_shriek2, sfx_channel_10, 0);
}

void last_boss_spray_wounds(c_med& boss) {
    // From the burst (state 14) on, no wound sprays.
    if (boss.state >= k_burst) return;
    for (const LastBossPart& p : k_parts) {
        if (*p.state != k_part_lost || boss.*p.wound_timer <= k_sprays_after) continue;
        int* clock = nullptr;
        const SprayWindow* w = spray_window(p.part, &clock);
        if (w == nullptr) continue;
        // Example on hard: part 8's juice runs while anim_clock_360 reads 61 to 74 and its blobs
        // at 121 to 127.
        if (within(*clock, w->juice, k_juice_window)) {
            const float fa = math_rnd_range(-k_spray_fa, k_spray_fa);
            const int frame = trunc_to_int(math_rnd(k_juice_frames));
            const float fb = math_rnd_range(k_juice_fb_from, k_juice_fb_to);
            const int ib = trunc_to_int(math_rnd_range(k_spray_ib_from, k_spray_ib_to));
            spawn_enemy_shot(k_juice_shot, trunc_to_int(boss.x + p.x_offset), trunc_to_int(boss.y + k_wound_dy), 0, fa,
                             frame, 0, fb, 1, 0, ib);
        }
        if (within(*clock, w->blob, k_blob_window)) {
            const float dx = math_rnd_range(-k_blob_dx, k_blob_dx);
            const int frame = trunc_to_int(math_rnd(k_juice_frames));
            const float fb = math_rnd_range(k_blob_fb_from, k_blob_fb_to);
            spawn_enemy_shot(k_blob_shot, trunc_to_int(boss.x + p.x_offset + dx), trunc_to_int(boss.y + k_wound_dy),
                             k_blob_state, 0.0f, frame, 0, fb, 0, 0, 0);
        }
    }
}

void last_boss_burst_open(c_med& boss) {
    // Setting the counter to 24 lets this run once, and answer_core, which stops at 21, never sees
    // it; i4 restarts at 0 for the burst.
    if (last_boss_part_counter != k_eleventh_core) return;
    boss.state = k_burst;
    boss.i4 = 0;
    last_boss_part_counter = k_bursting;
    boss_phase = k_boss_phase_burst;
}

}  // namespace zv
