/*
 * Runs the area 4 boss and its acid blob, one call per update. behave_area4_boss looks up the
 * boss's state (0 to 11) in a table of step functions. Each step moves the body, spawns shots and
 * hands over to the next state, in a loop: entering, patrol, sinking, a glide to the centre,
 * releasing flyers, folding, climbing, ten hover cycles, centring, heads out, then coming down and
 * back to patrol. After the step, a hit limit chosen by difficulty can switch the boss to dying
 * (12), which shakes the camera, pays points, throws explosions and debris and removes the boss at
 * its 140th update. The states share i1 as an update counter and timer as a course or sub-state,
 * so most hand-overs reset them. The blob grows while it falls, pulses while it lies, and bursts
 * into drops in state 2.
 */
#include "behaviours/areas1to5/area4_boss.h"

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

using Step = void (*)(c_med& boss);

// A whole-pixel spawn point at an offset from the boss.
int at(float from, float by) { return trunc_to_int(from + by); }

// ---- Shared moves -------------------------------------------------------------------------------------

constexpr float k_patrol_left = 70.0f;
constexpr float k_patrol_right = 250.0f;
constexpr float k_centre_x = 160.0f;

// The body's four frames step on anim_clock_5 while it flies about.
void flap(c_med& boss) {
    // The modulo keeps the frame in 0 to 3, matching the four frames flap_back wraps through.
    if (anim_clock_5 == 0) boss.frame = (boss.frame + 1) % 4;
}

// Folding up: the frames run backwards, wrapping from 0 to 3.
void flap_back(c_med& boss) {
    if (anim_clock_5 != 0) return;
    boss.frame -= 1;
    if (boss.frame < 0) boss.frame = 3;
}

// Left and right between x 70 and 250; the timer holds the course (0 left, 1 right).
void patrol_move(c_med& boss, float step) {
    // The course flips only after x crosses a bound, so x may overshoot by one step. For example,
    // at x 70.3 a step of 0.7 gives 69.6, which is below 70, so timer becomes 1 and the next call
    // moves right. Timer values other than 0 and 1 leave x unchanged.
    if (boss.timer == 0) {
        boss.x -= step;
        if (boss.x < k_patrol_left) boss.timer = 1;
    } else if (boss.timer == 1) {
        boss.x += step;
        if (boss.x > k_patrol_right) boss.timer = 0;
    }
}

void web(const c_med& boss, int drift) {
    // The drift argument is the boss's course while sinking, 0 or 1 while gliding and 2 while
    // releasing flyers.
    spawn_enemy_shot(33, at(boss.x, -1.0f), at(boss.y, 27.0f), 0, 0.0f, 0, 0, 0.0f, 0, 0, drift);
    play_sfx(snd_web, sfx_channel_7, 0);
}

// ---- Entering and patrol ------------------------------------------------------------------------------

constexpr float k_entry_speed = 0.7f;
constexpr float k_patrol_from_y = 100.0f;
constexpr float k_patrol_speed = 0.7f;
constexpr int k_patrol_for = 400;

// The aimed shots of the patrol: one clock with one player in play, another (alternating the
// target) with two.
struct PatrolClocks {
    const int* one_player;  // a shot leaves when it is 2
    const int* two_players;  // 1 turns to the other player, 2 fires
};
// Rows are picked by by_difficulty. Later rows use the clocks named by smaller numbers.
const DifficultyRow<PatrolClocks> k_patrol_clocks{{
    {&anim_clock_40, &anim_clock_35},
    {&anim_clock_40, &anim_clock_35},
    {&anim_clock_35, &anim_clock_30},
    {&anim_clock_35, &anim_clock_30},
    {&anim_clock_30, &anim_clock_28},
    {&anim_clock_30, &anim_clock_28},
}};
// With one player the target is always this value. With two players it is i12, which only toggles
// between 0 and 1.
constexpr int k_first_player = 3;

void aimed_shot(const c_med& boss, int target) {
    spawn_enemy_shot(19, at(boss.x, 0.0f), at(boss.y, -2.0f), 1, 0.0f, 0, 0, 0.0f, 0, 0, target);
}

void random_course(c_med& boss) {
    const float draw = math_rnd(2.0f);
    // The truncated draw becomes the course, and patrol_move acts only on 0 and 1.
    boss.timer = trunc_to_int(draw);
}

// Hits taken while it comes in do not count.
void entering(c_med& boss) {
    // Damage is cleared every update of the entry, so death_test cannot fire before patrol begins.
    boss.damage = 0;
    flap(boss);
    boss.y += k_entry_speed;
    if (boss.y > k_patrol_from_y) {
        boss.state = 1;
        random_course(boss);
    }
}

void patrol_fire(c_med& boss) {
    const PatrolClocks* clocks = by_difficulty(k_patrol_clocks);
    if (clocks == nullptr) return;
    if (players_in_play < 2) {
        if (*clocks->one_player == 2) aimed_shot(boss, k_first_player);
        return;
    }
    // The target toggles at clock value 1 and the shot leaves at 2, so consecutive shots alternate
    // between players.
    if (*clocks->two_players == 1) boss.i12 = (boss.i12 + 1) % 2;
    if (*clocks->two_players == 2) aimed_shot(boss, boss.i12);
}

void patrol(c_med& boss) {
    flap(boss);
    patrol_fire(boss);
    patrol_move(boss, k_patrol_speed);
    // After 400 patrol updates it starts sinking with a fresh counter.
    boss.i1 += 1;
    if (boss.i1 == k_patrol_for) {
        boss.state = 2;
        boss.i1 = 0;
    }
}

// ---- Webs and flyers ----------------------------------------------------------------------------------

constexpr float k_sink_speed = 0.8f;
constexpr float k_webs_below_y = 160.0f;
constexpr float k_sink_to_y = 170.0f;
constexpr float k_sunk_y = 168.0f;
constexpr float k_glide_speed = 0.7f;
constexpr int k_web_left = 0;
constexpr int k_web_right = 1;
constexpr int k_web_down = 2;

void sinking(c_med& boss) {
    // Webs drop only once the boss is below y 160, and carry the current course as their drift.
    if (anim_clock_50 == 0 && boss.y > k_webs_below_y) web(boss, boss.timer);
    flap(boss);
    patrol_move(boss, k_sink_speed);
    // y grows by 0.8 per update and stops growing at 170. From y 100 it passes 168 after 86
    // updates (100 + 0.8 × 86 = 168.8).
    if (boss.y < k_sink_to_y) boss.y += k_sink_speed;
    boss.i1 += 1;
    if (boss.y <= k_sunk_y) return;
    // Right of centre it glides left, left of centre it glides right. At exactly x 160 neither
    // branch fires, but patrol_move has already shifted x, so the next update decides.
    if (boss.x > k_centre_x) {
        boss.state = 3;
        boss.i1 = 0;
    } else if (boss.x < k_centre_x) {
        boss.state = 4;
        boss.i1 = 0;
    }
}

void start_release(c_med& boss) {
    boss.state = 5;
    boss.frame = 0;
}

void glide_left(c_med& boss) {
    if (anim_clock_50 == 0) web(boss, k_web_left);
    boss.x -= k_glide_speed;
    flap(boss);
    // Crossing the centre line starts the release with the body frame reset to 0.
    if (boss.x < k_centre_x) start_release(boss);
}

void glide_right(c_med& boss) {
    if (anim_clock_50 == 0) web(boss, k_web_right);
    boss.x += k_glide_speed;
    flap(boss);
    if (boss.x > k_centre_x) start_release(boss);
}

// The pair of flyers leaves on two values of one clock: the first at 0, the second at `second`.
struct FlyerClock {
    const int* clock;
    int second;
};
// A row's second value must be one the clock reaches, or the second flyer never leaves.
const DifficultyRow<FlyerClock> k_flyer_clocks{{
    {&anim_clock_60, 25},
    {&anim_clock_50, 15},
    {&anim_clock_50, 20},
    {&anim_clock_40, 15},
    {&anim_clock_40, 15},
    {&anim_clock_30, 10},
}};
constexpr int k_flyers_after = 20;
constexpr int k_release_for = 400;
constexpr int k_open_frames = 4;

void flyer(const c_med& boss, int course) {
    spawn_enemy_shot(26, at(boss.x, 0.0f), at(boss.y, -20.0f), 0, 0.0f, 0, 0, 4.0f, 0, 1, course);
}

void releasing_flyers(c_med& boss) {
    if (anim_clock_50 == 0) web(boss, k_web_down);
    if (anim_clock_5 == 0 && boss.frame < k_open_frames) boss.frame += 1;
    boss.i1 += 1;
    // Flyers start only after the first 20 updates of the release, while the frame opens up to 4.
    if (boss.i1 > k_flyers_after) {
        if (const FlyerClock* clock = by_difficulty(k_flyer_clocks)) {
            if (*clock->clock == 0) flyer(boss, 0);
            if (*clock->clock == clock->second) flyer(boss, 1);
        }
    }
    if (boss.i1 == k_release_for) {
        boss.state = 6;
        boss.i1 = 0;
    }
}

constexpr int k_fold_for = 50;
constexpr float k_climb_speed = 0.8f;
constexpr float k_hover_y = 70.0f;

void folding(c_med& boss) {
    // The frame counts down to 0, and the fold lasts 50 updates whatever frame it reaches.
    if (anim_clock_5 == 0 && boss.frame > 0) boss.frame -= 1;
    boss.i1 += 1;
    if (boss.i1 == k_fold_for) {
        boss.state = 7;
        boss.i1 = 0;
    }
}

void climbing(c_med& boss) {
    boss.y -= k_climb_speed;
    flap_back(boss);
    // Hovering starts with timer 0, which hovering reads as the rightward course.
    if (boss.y < k_hover_y) {
        boss.state = 8;
        boss.timer = 0;
    }
}

// ---- Hovering over the nearer player ------------------------------------------------------------------

// One cycle of the hover, by its update count i1. The contact pass turns the boss towards its
// target while i1 < 100.
constexpr int k_pick_target_at = 1;
constexpr int k_ready_at = 41;
constexpr int k_stop_at = 100;
constexpr int k_cycle_length = 160;
constexpr int k_last_cycle_ends_at = 158;
constexpr int k_hover_cycles = 10;
constexpr int k_acid_at = 110;
constexpr int k_drops_at[] = {110, 115, 120};
constexpr float k_hover_left = 60.0f;
constexpr float k_hover_right = 260.0f;
constexpr int k_course_right = 0;
constexpr int k_course_left = 1;
constexpr int k_stopped = 2;
constexpr int k_arcing_drops = 0;
constexpr int k_acid = 1;

void arcing_drops(const c_med& boss) {
    for (const int dir : {0, 1})
        spawn_enemy_shot(32, at(boss.x, -1.0f), at(boss.y, 11.0f), 0, 1.0f, 0, 0, 4.0f, 0, dir, 4);
}

void hover_attack(const c_med& boss) {
    if (boss.i7 == k_arcing_drops) {
        for (const int when : k_drops_at) {
            if (boss.i1 != when) continue;
            arcing_drops(boss);
            // The sound plays only with the first of the three drop pairs.
            if (when == k_drops_at[0]) play_sfx(snd_acid, sfx_channel_8, 0);
        }
    }
    // i7 alternates each cycle, so acid cycles take turns with arcing-drop cycles.
    if (boss.i7 == k_acid && boss.i1 == k_acid_at) {
        spawn_enemy_shot(111, at(boss.x, -1.0f), at(boss.y, 11.0f), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        play_sfx(snd_acidb2, sfx_channel_8, 0);
    }
}

void hovering(c_med& boss) {
    boss.i1 += 1;
    // The target side is fixed once per cycle: 1 when i16 exceeds i17, otherwise 0.
    if (boss.i1 == k_pick_target_at) boss.i13 = boss.i16 > boss.i17 ? 1 : 0;
    if (boss.i1 == k_ready_at) play_sfx(snd_ready, sfx_channel_6, 0);
    if (anim_clock_2 == 0) boss.i2 = (boss.i2 + 1) % 3;
    hover_attack(boss);
    // Timer 2 stops the sideways move and the flapping for the rest of the cycle.
    if (boss.i1 == k_stop_at) boss.timer = k_stopped;
    // A full cycle is 160 updates. It flips the attack, restarts the course rightwards and counts
    // the cycle in i22.
    if (boss.i1 == k_cycle_length) {
        boss.i7 = (boss.i7 + 1) % 2;
        boss.i1 = 0;
        boss.timer = k_course_right;
        boss.i22 += 1;
    }
    // A nonzero i14 freezes the hover in place. Moves stop at x 60 and 260, and the body flaps
    // only between them.
    if (boss.i14 == 0) {
        if (boss.timer == k_course_left && boss.x > k_hover_left) boss.x -= 1.0f;
        if (boss.timer == k_course_right && boss.x < k_hover_right) boss.x += 1.0f;
        if (boss.x > k_hover_left && boss.x < k_hover_right && boss.timer < k_stopped && anim_clock_5 == 0 &&
            boss.i1 < k_stop_at)
            boss.frame = (boss.frame + 1) % 4;
    }
    // i22 reaches 10 only after ten full cycles, so, counting from i22 0, the boss leaves in the
    // eleventh cycle at update 158, before that cycle's i1 reaches 160.
    if (boss.i1 == k_last_cycle_ends_at && boss.i22 == k_hover_cycles) {
        boss.state = 9;
        boss.i1 = 0;
        boss.timer = 0;
        boss.i14 = 0;
        boss.i22 = 0;
    }
}

// ---- Heads out ----------------------------------------------------------------------------------------

constexpr int k_centring_left = 1;
constexpr int k_centring_right = 2;
constexpr int k_centred = 3;
constexpr float k_centring_rise = 0.8f;
constexpr float k_centring_top = 50.0f;
constexpr float k_heads_from_y = 52.0f;

void centring(c_med& boss) {
    flap_back(boss);
    // The direction is chosen again every update, so near x 160 the boss steps back and forth
    // across it. Timer is 3 only in an update where it has just crossed.
    if (boss.x > k_centre_x) boss.timer = k_centring_left;
    if (boss.x < k_centre_x) boss.timer = k_centring_right;
    if (boss.timer == k_centring_left) boss.x -= 1.0f;
    if (boss.timer == k_centring_right) boss.x += 1.0f;
    if ((boss.timer == k_centring_left && boss.x < k_centre_x) ||
        (boss.timer == k_centring_right && boss.x > k_centre_x))
        boss.timer = k_centred;
    if (boss.y > k_centring_top) boss.y -= k_centring_rise;
    // Centring ends only in an update where the boss is above y 52 and has just crossed the
    // centre. y stops rising at 50.
    if (boss.y < k_heads_from_y && boss.timer == k_centred) {
        boss.state = 10;
        boss.i1 = 0;
        random_course(boss);
    }
}

// The two heads swing out on opposite sides and stay for different times.
struct Head {
    int swing;
    int stays;
};
constexpr Head k_heads[] = {{220, 100}, {-220, 60}};
constexpr int k_heads_out_at = 50;
constexpr int k_heads_for = 700;

void heads_out(c_med& boss) {
    boss.i1 += 1;
    // At update 50 both heads spawn from the same point, passing the boss's offset position as
    // float arguments as well.
    if (boss.i1 == k_heads_out_at) {
        play_sfx(snd_head, sfx_channel_6, 0);
        for (const Head& head : k_heads)
            spawn_enemy_shot(112, at(boss.x, -1.0f), at(boss.y, 11.0f), 0, boss.y + 11.0f, head.swing, 0, boss.x - 1.0f,
                             0, 0, head.stays);
    }
    // i1 is reset here, so the patrol reached through coming_down counts its 400 updates from 0.
    if (boss.i1 == k_heads_for) {
        boss.state = 11;
        boss.i1 = 0;
    }
}

void coming_down(c_med& boss) {
    flap(boss);
    patrol_move(boss, k_patrol_speed);
    boss.y += k_entry_speed;
    // Reaching y 100 returns it to patrol without changing i1 or the course.
    if (boss.y > k_patrol_from_y) boss.state = 1;
}

// A state entered in one step runs its own step later in the same update.
struct StateStep {
    int state;
    Step step;
};
constexpr StateStep k_state_steps[] = {
    {0, entering},       {1, patrol},     {2, sinking},   {3, glide_left}, {4, glide_right},  {5, releasing_flyers},
    {6, folding},        {7, climbing},   {8, hovering},  {9, centring},   {10, heads_out},   {11, coming_down},
};

// ---- Death --------------------------------------------------------------------------------------------

constexpr int k_dying = 12;
const DifficultyRow<int> k_hit_limit{190, 240, 220, 280, 270, 330};

constexpr float k_arena_camera_y = 15.0f;
constexpr int k_defeat_reported_at = 1;
constexpr int k_blasts_until = 124;
constexpr int k_paid_until = 125;
constexpr int k_points_per_update = 88;
constexpr int k_debris_at[] = {40, 80};
constexpr int k_debris_pairs = 8;
constexpr int k_last_blast_at = 120;
constexpr int k_gone_at = 140;

// The view shakes on anim_clock_7: down at 2, back at 4, up at 6, back at 0 (move 0 pins it).
struct Shake {
    int phase;
    int move;
};
constexpr Shake k_shakes[] = {{2, 1}, {4, 0}, {6, -1}, {0, 0}};

// Only a move of 0 restores the arena height, so the jolts up and down need not cancel exactly.
void shake(int clock) {
    for (const Shake& step : k_shakes) {
        if (clock != step.phase) continue;
        if (step.move == 0) {
            camera_y = k_arena_camera_y;
        } else {
            const float jolt = math_rnd_range(2.0f, 4.0f);
            camera_y += static_cast<float>(step.move) * jolt;
        }
    }
}

void random_blast(const c_med& boss) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    const float dy = math_rnd_range(20.0f, -20.0f);
    const float dx = math_rnd_range(22.0f, -22.0f);
    spawn_explosion(at(boss.x, dx), at(boss.y, dy), 2);
}

// Eight pairs thrown out to both sides, mirror images of each other.
void debris(const c_med& boss) {
    for (int pair = 0; pair < k_debris_pairs; ++pair) {
        for (const float side : {1.0f, -1.0f}) {
            const float r1 = math_rnd(1.0f);
            const float r2 = math_rnd(1.0f);
            const float r3 = math_rnd(1.0f);
            const float r4 = math_rnd(1.0f);
            const float r5 = math_rnd(1.0f);
            const int look = trunc_to_int(6.0f + 6.0f * r1);
            const float fb = side * (0.3f + 2.7f * r2);
            const float fa = 1.0f + 3.0f * r3;
            spawn_enemy_shot(402, at(boss.x, side * 20.0f * r5), at(boss.y, 30.0f * r4 - 20.0f), 0, fa, 0, 0, fb, 0, 1,
                             look);
        }
    }
}

// Rings of nine explosions (the last on the first) growing outwards.
struct Ring {
    int when;
    float radius;
};
constexpr Ring k_rings[] = {{125, 20.0f}, {130, 40.0f}, {135, 60.0f}};

void ring(const c_med& boss, float radius) {
    for (int angle = 0; angle <= 360; angle += 45) {
        const float a = static_cast<float>(angle);
        spawn_explosion(at(boss.x, radius * sin_deg(a)), at(boss.y, radius * cos_deg(a)), 2);
    }
}

struct Piece {
    float dx, dy;
    float fa, fb;
};
constexpr int k_pieces_at = 130;
constexpr Piece k_pieces[] = {
    {0.0f, 0.0f, 3.0f, 2.0f}, {4.0f, 6.0f, 2.0f, 0.4f}, {0.0f, -10.0f, 4.0f, 1.0f},
    {-2.0f, 2.0f, 2.7f, -0.8f}, {-4.0f, -6.0f, 3.4f, -1.8f},
};

void dying(c_med& boss) {
    // i6 counts the dying updates and drives every timed event below.
    boss.i6 += 1;
    const int t = boss.i6;
    if (t == k_defeat_reported_at) boss_defeat_step = 1;
    if (t <= k_blasts_until) shake(anim_clock_7);
    if (t == k_paid_until) camera_y = k_arena_camera_y;
    // Each update removes a hundredth of the full volume, so a full fade lasts about 100 updates.
    if (music_fade > 0.0f) music_fade -= music_fade_full / 100.0f;
    if (t <= k_blasts_until && anim_clock_7 == 0) random_blast(boss);
    // Points are paid every update up to 125. Counting i6 from 0, that is 125 × 88 = 11000 points.
    if (t <= k_paid_until) award_points(boss, k_points_per_update);
    for (const int when : k_debris_at)
        if (t == when) debris(boss);
    if (t == k_last_blast_at) play_sfx(snd_explo4, sfx_channel_2, 0);
    for (const Ring& r : k_rings)
        if (t == r.when) ring(boss, r.radius);
    if (t == k_pieces_at) {
        for (const Piece& piece : k_pieces)
            spawn_enemy_shot(404, at(boss.x, piece.dx), at(boss.y, piece.dy), 0, piece.fa, 0, 0, piece.fb, 0, 0, 0);
    }
    // At update 140 the boss is removed and its music channel stopped.
    if (t == k_gone_at) {
        boss.remove = 1;
        fw_stop_channel(music_channel);
        if (ach_boss_4_killed == 0) ach_boss_4_killed = 1;
    }
}

void death_test(c_med& boss) {
    const int* limit = by_difficulty(k_hit_limit);
    // Only damage strictly above the row's value kills the boss. With no row for the difficulty it
    // cannot die.
    if (limit == nullptr || boss.damage <= *limit) return;
    boss.frame = 0;
    boss.state = k_dying;
}

// ---- Acid blob ----------------------------------------------------------------------------------------

// The blob's square by growth stage: side, and its offsets left of and above the blob's position.
struct BlobSize {
    int side;
    int left;
    int up;
};
constexpr BlobSize k_blob_sizes[] = {{14, 7, 9}, {16, 8, 10}, {18, 8, 10}, {20, 9, 11}};
constexpr int k_blob_cycle = 8;
constexpr int k_blob_last_size_frame = 3;
constexpr float k_blob_gravity = 0.17f;
constexpr float k_blob_floor_y = 219.0f;
constexpr int k_blob_lying_frame = 2;
constexpr int k_blob_pulse_frames = 8;
constexpr int k_blob_brightening_until = 4;
constexpr float k_blob_alpha_step = 0.06f;
constexpr float k_blob_alpha_min = 0.3f;
constexpr float k_blob_alpha_max = 1.0f;
constexpr int k_blob_drops = 13;

void blob_size(c_med& blob) {
    // An out-of-range stage leaves the previous box sizes in place.
    if (blob.i24 < 0 || blob.i24 >= static_cast<int>(std::size(k_blob_sizes))) return;
    const BlobSize& size = k_blob_sizes[blob.i24];
    blob.i23 = size.side;
    blob.i7 = size.left;
    blob.i22 = size.up;
}

void blob_falling(c_med& blob) {
    // timer wraps every 8 updates, so frame and size stage step once per 8 updates and stop at
    // frame 3.
    if (blob.timer == 0 && blob.frame < k_blob_last_size_frame) {
        blob.frame += 1;
        blob.i24 += 1;
    }
    // f2 is the fall speed. Gravity is added after the move, so each update uses the previous
    // speed.
    blob.y += blob.f2;
    blob.f2 += k_blob_gravity;
    // Landing clamps y to the floor and switches to the lying pulse from frame 2.
    if (blob.y > k_blob_floor_y) {
        blob.state = 1;
        blob.y = k_blob_floor_y;
        blob.frame = k_blob_lying_frame;
    }
}

// Lying, it pulses: brighter through frames 0 to 4, dimmer through 5 to 7.
void blob_lying(c_med& blob) {
    if (anim_clock_4 == 0) blob.frame = (blob.frame + 1) % k_blob_pulse_frames;
    // Alpha climbs by 0.06 per update through frames 0 to 4 and falls through 5 to 7, kept within
    // 0.3 to 1.0.
    if (blob.frame <= k_blob_brightening_until) {
        blob.alpha += k_blob_alpha_step;
        if (blob.alpha > k_blob_alpha_max) blob.alpha = k_blob_alpha_max;
    } else {
        blob.alpha -= k_blob_alpha_step;
        if (blob.alpha < k_blob_alpha_min) blob.alpha = k_blob_alpha_min;
    }
}

void blob_bursting(c_med& blob) {
    play_sfx(snd_acidb, sfx_channel_9, 0);
    // i14 doubles as the loop counter, so it is left at 13 after a burst.
    for (blob.i14 = 0; blob.i14 < k_blob_drops; ++blob.i14) {
        const float r_life = math_rnd(1.0f);
        const float r_rise = math_rnd(1.0f);
        const float r_look = math_rnd(1.0f);
        const float r_side = math_rnd(1.0f);
        const float r_dy = math_rnd(1.0f);
        const float r_dx = math_rnd(1.0f);
        const int life = trunc_to_int(15.0f * r_life);
        const float fb = 1.0f + r_rise;
        const int look = trunc_to_int(2.0f * r_look);
        const float fa = 2.0f * r_side - 1.0f;
        // fa runs from -1 to 1 by r_side, spreading the 13 drops to both sides.
        spawn_enemy_shot(91, at(blob.x, 20.0f * r_dx - 10.0f), at(blob.y, 10.0f * r_dy - 5.0f), 0, fa, look, 0, fb, 0, 1,
                         life);
    }
    // The blob bursts once and is removed, so state 2 never runs twice.
    blob.remove = 1;
}

}  // namespace

void behave_area4_boss(c_med& boss) {
    // Each row is tested in order after the previous step ran, which is why a newly entered state
    // can step in the same update.
    for (const StateStep& row : k_state_steps)
        if (boss.state == row.state) row.step(boss);
    death_test(boss);
    // i3 counts down to 0, and i4 cycles 0 to 4 on anim_clock_2.
    if (boss.i3 > 0) boss.i3 -= 1;
    if (anim_clock_2 == 0) boss.i4 = (boss.i4 + 1) % 5;
    // dying runs after death_test, so the update that passes the limit already counts as dying
    // update 1.
    if (boss.state == k_dying) dying(boss);
}

void behave_area4_boss_acid_blob(c_med& blob) {
    blob_size(blob);
    // timer advances before the state step, so blob_falling sees 0 once every eight updates.
    blob.timer = (blob.timer + 1) % k_blob_cycle;
    if (blob.state == 0) blob_falling(blob);
    if (blob.state == 1) blob_lying(blob);
    if (blob.state == 2) blob_bursting(blob);
}

}  // namespace zv
