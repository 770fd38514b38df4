/*
 * Drives the final form one update at a time by running a fixed list of steps in order, each of
 * which checks the form's state itself. Counting, music, drawing values and animation run in every
 * state, while descent, landing, hover and launching belong to one state each. The six parts are
 * described once in a table that names the fields holding their hits, flash and destruction, so
 * hit limits, launching and part explosions all walk the same rows. Death waits on both every
 * part's hits and area_progress; the timer then restarts and an explosion timeline of rows keyed
 * by timer ranges plays until the form leaves its embryo shot. The victory director counts its own
 * timer and fires each scheduled call on the tick that fits the update rate.
 */
#include "behaviours/areas6to7/last_boss_final_form.h"

#include <array>
#include <iterator>
#include <span>

#include "actors/difficulty_rows.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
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

// ---- The form's states ----------------------------------------------------------------------------------

constexpr int k_descending = 0;
constexpr int k_landing = 1;
constexpr int k_fighting = 2;
constexpr int k_exploding = 3;
constexpr int k_finished = 4;

// The arena's progress: 20 while the floor still climbs to the roof (hits are lost), 23 once it has
// passed it (the form may die), 24 from the form's death on.
constexpr int k_floor_climbing = 20;
// The form dies only with progress at exactly 23; die then moves it to 24, which also keeps die
// from firing again.
constexpr int k_floor_through_roof = 23;
constexpr int k_form_dead = 24;

constexpr int k_defeat_walk = 19;  // boss_defeat_step that sends area 7's players on their last walk

// Any update rate other than 50 takes the 60 value.
int by_rate(int at_50, int at_60) { return update_rate == 50 ? at_50 : at_60; }

// ---- The six parts --------------------------------------------------------------------------------------

// Places: 1 lower right, 2 lower left, 3 upper right, 4 upper left, 5 middle right, 6 middle left.
// The point a destroyed part explodes about is not quite its launcher.
constexpr FinalFormPart k_parts[] = {
    {1, &c_med::i14, &c_med::i12, &c_med::p1_hits, 17, 35, 1, 2, 14, 32, 6.0f, 6.0f},
    {2, &c_med::i18, &c_med::i13, &c_med::p2_hits, -17, 35, 1, 1, -14, 32, 6.0f, 6.0f},
    {3, &c_med::i19, &c_med::i16, &c_med::target_player, 35, -27, 0, 4, 32, -28, 22.0f, 19.0f},
    {4, &c_med::i20, &c_med::i17, &c_med::i46, -35, -27, 0, 3, -33, -28, 22.0f, 19.0f},
    {5, &c_med::hit_count, &c_med::i26, &c_med::i35, 36, 14, 0, 6, 38, 14, 16.0f, 16.0f},
    {6, &c_med::i34, &c_med::i27, &c_med::i21, -36, 14, 0, 5, -39, 14, 16.0f, 16.0f},
};

// A part is alive only while its destroyed counter is still 0; destroy_parts starts that counter
// on the first update its hits pass the limit. An unknown part number counts as lost.
bool part_alive(const c_med& form, int part) {
    const FinalFormPart* p = final_form_part(part);
    return p != nullptr && form.*p->destroyed == 0;
}

// ---- Difficulty -------------------------------------------------------------------------------------------

constexpr DifficultyRow<FinalFormLimits> k_limits = {{
    {14, 45, 11},  // easy 1P
    {24, 40, 15},  // easy 2P
    {18, 40, 13},  // normal 1P
    {32, 35, 18},  // normal 2P
    {26, 40, 16},  // hard 1P
    {40, 35, 21},  // hard 2P
}};

// ---- Launch headings --------------------------------------------------------------------------------------

// A heading's size: rnd(range) + base.
struct Spread {
    float range;
    float base;
};
// Which way a launcher sends its swarmer (0 straight down, 90 to the right): its size comes from
// the spread its reference part chooses (the side parts of the same half steer the outer ones
// inwards once lost), its sign from the neighbour and, once the neighbour is lost, from the side
// the players were last met on (i29 1 right, 2 left). With i29 0 a lonely launcher keeps quiet.
struct HeadingRule {
    int part;
    // Parts 5 and 6 name themselves here, and since launch only fires from living parts, they
    // always take their alive spread.
    int reference;
    Spread reference_alive;
    Spread reference_lost;
    float sign_neighbour_alive;
    float sign_players_right;
    float sign_players_left;
};
constexpr Spread k_side_spread = {70.0f, 35.0f};
// Worked: part 3 with parts 4 and 5 alive heads +(rnd(70) + 90); once part 5 is lost it heads
// +(rnd(70) + 5), much nearer straight down; once part 4 is lost the sign follows i29 instead.
constexpr HeadingRule k_headings[] = {
    {5, 5, k_side_spread, k_side_spread, 1.0f, 1.0f, -1.0f},
    {6, 6, k_side_spread, k_side_spread, -1.0f, 1.0f, -1.0f},
    {3, 5, {70.0f, 90.0f}, {70.0f, 5.0f}, 1.0f, 1.0f, -1.0f},
    {4, 6, {70.0f, 90.0f}, {70.0f, 5.0f}, -1.0f, 1.0f, -1.0f},
    {1, 5, {15.0f, 45.0f}, {45.0f, 45.0f}, 1.0f, 1.0f, -1.0f},
    {2, 6, {15.0f, 45.0f}, {45.0f, 45.0f}, -1.0f, 1.0f, -1.0f},
};
constexpr int k_players_right = 1;
constexpr int k_players_left = 2;

constexpr int k_swarmer_shot = 422;
constexpr int k_swarmer_shot_state = 2;
// Launching waits until the fight's timer, which landing resets to 0, passes 500.
constexpr int k_launches_after = 500;

// ---- Descent, landing, hover ------------------------------------------------------------------------------

constexpr float k_foot_below = 105.0f;
// The descent ends on the update the tracked foot y (f8) passes this, and the foot is clamped to
// it.
constexpr float k_floor_foot = 1618.0f;
constexpr float k_drawn_foot_dy = 70.0f;
// The core's drawn point sits at (x + 2, y + 9) and circles with radii 3 across and 4 down as i36
// turns.
constexpr float k_core_dx = 2.0f, k_core_dy = 9.0f, k_core_sway_x = 3.0f, k_core_sway_y = 4.0f;
constexpr int k_core_turn = 3;
// At 50 updates a second the form moves from its first update; at 60 it waits until the timer
// reaches 21.
constexpr int k_descends_from_at_50 = 1, k_descends_from_at_60 = 21;
constexpr float k_slow_above = 1400.0f;
// While y is under 1400 the fall speed f3 gains 0.03 an update, past 1400 it gains 0.26; at
// exactly 1400 the previous pull stays.
constexpr float k_slow_pull = 0.03f, k_fast_pull = 0.26f;
constexpr float k_top_fall = 6.0f;
constexpr float k_landing_speed = 3.0f;
constexpr float k_landing_brake = 0.2f;
// From 3 in steps of 0.2 the speed first falls under -3.5 after 33 updates (-3.6); summing 3, 2.8,
// ..., -3.4 gives -6.6, so y ends about 6.6 above where the landing began.
constexpr float k_landed_below = -3.5f;
constexpr float k_first_drift_x = -0.5f;
// Counted from landing, because landing resets the timer.
constexpr int k_hovers_from = 21;
// From 0 the bob reaches 0.7 in about ten steps, then about twenty take it to -0.7 and back is the
// same.
constexpr float k_bob_step = 0.07f, k_bob_top = 0.7f;
constexpr float k_drift_step = 0.03f, k_drift_top = 0.5f;

// ---- Music --------------------------------------------------------------------------------------------------

constexpr int k_music_stops_at = 1;
// These ticks read i49, which counts from the form's first update and is never reset here.
constexpr int k_intro_at = 2;
constexpr int k_theme_at_50 = 143, k_theme_at_60 = 170;

// ---- Animation ------------------------------------------------------------------------------------------------

// Each counter steps on its clock's 0 and wraps: one clock while the form arrives and fights, a
// quicker one for most while it explodes, and a few keep going once it is finished.
struct AnimCounter {
    int c_med::*counter;
    int wraps;
    const int* fighting;
    const int* exploding;
    // A null clock freezes the counter in that state, so most counters hold their last frame once
    // the form is finished.
    const int* finished;
};
// Each counter wraps with % wraps, so frame only takes 0 and 1 and the six-step counters 0 to 5.
const AnimCounter k_anim_counters[] = {
    {&c_med::i28, 4, &anim_clock_2, &anim_clock_2, &anim_clock_2},
    {&c_med::i9, 4, &anim_clock_5, &anim_clock_3, nullptr},
    {&c_med::i47, 4, &anim_clock_4, &anim_clock_4, &anim_clock_4},
    {&c_med::frame, 2, &anim_clock_4, &anim_clock_4, &anim_clock_4},
    {&c_med::i7, 6, &anim_clock_4, &anim_clock_2, nullptr},
    {&c_med::i8, 6, &anim_clock_4, &anim_clock_3, nullptr},
    {&c_med::i22, 6, &anim_clock_5, &anim_clock_3, nullptr},
    {&c_med::i44, 6, &anim_clock_5, &anim_clock_2, nullptr},
    {&c_med::i23, 6, &anim_clock_3, &anim_clock_2, nullptr},
    {&c_med::i33, 6, &anim_clock_3, &anim_clock_2, nullptr},
    {&c_med::i24, 6, &anim_clock_6, &anim_clock_3, nullptr},
    {&c_med::i32, 6, &anim_clock_6, &anim_clock_3, nullptr},
    {&c_med::i10, 5, &anim_clock_2, &anim_clock_2, &anim_clock_2},
};
// The legs' counters start two steps on as the form appears.
constexpr int c_med::*k_legs_start_on[] = {&c_med::i8, &c_med::i44, &c_med::i33, &c_med::i32};
constexpr int k_legs_start_at = 2;

// ---- The explosion -------------------------------------------------------------------------------------------

constexpr int k_explosion_shot = 7;
// Blasts and smoke are both spawned in shot state 2.
constexpr int k_explosion_state = 2;
constexpr int k_smoke_shot = 401;
constexpr int k_spiral_shot = 421;
constexpr int k_embryo_shot = 115;

struct Blast {
    int dx;
    int dy;
};
constexpr Blast k_blasts_100[] = {{32, 39}, {-33, 39}, {65, -13}, {-66, -13}, {0, -63}, {12, -51}, {-12, -51}};
constexpr Blast k_blasts_120[] = {{22, 27}, {-22, 27}, {40, -11}, {-40, -11}, {9, -40}, {-9, -40}};
constexpr Blast k_blasts_140[] = {{15, 17}, {-16, 17}, {26, -6}, {-28, -6}, {7, -25}, {-7, -25}};
constexpr Blast k_blasts_160[] = {{16, -2}, {-17, -2}, {5, -18}, {-5, -18}};
// Each ring fires on the one update whose timer equals the stage's, all its blasts at once about
// (x, y).
struct BlastStage {
    int timer;
    std::span<const Blast> blasts;
};
constexpr BlastStage k_blast_stages[] = {
    {100, k_blasts_100}, {120, k_blasts_120}, {140, k_blasts_140}, {160, k_blasts_160}};

// The drawing's explosion stage, shown seven updates after each ring of blasts.
struct DrawingStage {
    int timer;
    int i4;
};
constexpr DrawingStage k_drawing_stages[] = {{107, 1}, {127, 2}, {147, 3}, {167, 4}};

// The scattered blasts and smoke about the body (dy 0) and about its foot (dy 70).
struct Scatter {
    // dy shifts the whole box, 0 onto the body and 70 onto the foot; the from/to pairs bound the
    // random offset inside it.
    float dy;
    float x_from, x_to;
    float y_from, y_to;
};
constexpr Scatter k_body_blast = {0.0f, -10.0f, 10.0f, -11.0f, 17.0f};
constexpr Scatter k_foot_scatter = {70.0f, -15.0f, 15.0f, -23.0f, 25.0f};
constexpr Scatter k_body_smoke = {0.0f, -10.0f, 10.0f, -2.0f, 17.0f};
constexpr float k_smoke_fa_from = -6.0f, k_smoke_fa_to = -4.0f;
constexpr float k_smoke_fb_from = -1.0f, k_smoke_fb_to = 1.0f;

constexpr float k_spiral_dy = 40.0f;
// Nine shots 45 apart run from 0 to 360, so the first and last share a direction.
constexpr int k_spiral_shots = 9;
constexpr float k_spiral_step = 45.0f;
constexpr float k_spiral_fb = 1.0f;
// fade_music takes a hundredth of full volume each update, so from full the music is silent after
// 100 updates of its 1 to 249 window.
constexpr float k_fade_parts = 100.0f;

// ---- The steps ---------------------------------------------------------------------------------------------------

void blast(float x, float y) {
    // Shot 7 in state 2 at coordinates truncated toward zero.
    spawn_enemy_shot(k_explosion_shot, trunc_to_int(x), trunc_to_int(y), k_explosion_state, 0.0f, 0, 0, 0.0f, 0, 0, 0);
}

// Runs first each update so every later step sees the new timer. At timer 1 of the descent it
// records the start x (f6) and the foot 105 below y (f8), which drawing_values measures against,
// and sets the music fade to full.
void count_and_set_up(c_med& f) {
    f.i49 = add_wrapped(f.i49, 1);
    f.timer = add_wrapped(f.timer, 1);
    if (f.timer != 1 || f.state != k_descending) return;
    f.f6 = f.x;
    f.f8 = f.y + k_foot_below;
    music_fade = music_fade_full;
}

void music(c_med& f) {
    if (f.i49 == k_music_stops_at) fw_stop_channel(music_channel);
    if (f.i49 == k_intro_at) play_sfx(music_lastboss_intro2, music_channel, 0);
    if (f.i49 == by_rate(k_theme_at_50, k_theme_at_60)) play_sfx(music_lastboss2, music_channel, 1);
}

// f9 is how far the form has moved sideways since it appeared; f10 is how far the drawn foot (70
// below y) stands from f8, which stops moving at touchdown while land and hover keep moving y.
void drawing_values(c_med& f) {
    f.f9 = f.x - f.f6;
    f.f10 = f.y + k_drawn_foot_dy - f.f8;
    const float turn = static_cast<float>(f.i36);
    f.f11 = f.x + k_core_dx + k_core_sway_x * sin_deg(turn);
    f.f12 = f.y + k_core_dy + k_core_sway_y * cos_deg(turn);
    f.i36 = add_wrapped(f.i36, k_core_turn);
}

// Descending, landing and fighting share one clock column, exploding and finished each have their
// own. Flash counts fall by one an update until they reach 0.
void animate(c_med& f) {
    for (const AnimCounter& c : k_anim_counters) {
        const bool arriving_or_fighting = f.state >= k_descending && f.state <= k_fighting;
        const int* clock = arriving_or_fighting ? c.fighting : f.state == k_exploding ? c.exploding : c.finished;
        if (clock == nullptr || *clock != 0) continue;
        int& counter = f.*c.counter;
        counter = add_wrapped(counter, 1) % c.wraps;
    }
    for (const FinalFormPart& p : k_parts)
        if (f.*p.flash > 0) f.*p.flash -= 1;
}

// Leg counters start two steps on at timer 1. The form and its foot f8 fall together by f3, and
// touchdown is judged on the foot.
void descend(c_med& f) {
    if (f.state != k_descending) return;
    if (f.timer == 1)
        for (int c_med::*counter : k_legs_start_on) f.*counter = k_legs_start_at;
    if (f.timer < by_rate(k_descends_from_at_50, k_descends_from_at_60)) return;
    f.y += f.f3;
    f.f8 += f.f3;
    if (f.y < k_slow_above) f.f2 = k_slow_pull;
    if (f.y > k_slow_above) f.f2 = k_fast_pull;
    // f3 only gains while under 6, so it can end a little above it: 5.9 + 0.26 = 6.16.
    if (f.f3 < k_top_fall) f.f3 += f.f2;
    if (f.f8 > k_floor_foot) {
        f.f8 = k_floor_foot;
        // land runs later in this same update, so its first step follows touchdown at once.
        f.state = k_landing;
        f.f3 = k_landing_speed;
        f.i1 = 1;
        play_sfx(snd_crawl, sfx_channel_6, 0);
    }
}

void land(c_med& f) {
    if (f.state != k_landing) return;
    f.y += f.f3;
    f.f3 -= k_landing_brake;
    if (f.f3 >= k_landed_below) return;
    // Scrolling stops, progress 20 makes lose_early_hits keep clearing hits, the timer restarts
    // for hover and launch, and the sideways drift starts at -0.5.
    area7_scroll_speed = 0.0f;
    f.state = k_fighting;
    f.f3 = 0.0f;
    area_progress = k_floor_climbing;
    f.timer = 0;
    f.f1 = k_first_drift_x;
    swarmer_count = 0;
}

// A speed that swings between -top and top: it turns at either end.
void swing(float& speed, int& turned, float step, float top) {
    // turned 0 means climbing toward top, 1 means falling toward -top; it flips only at the
    // clamped ends.
    speed += turned == 0 ? step : -step;
    if (speed > top) {
        speed = top;
        turned = 1;
    }
    if (speed < -top) {
        speed = -top;
        turned = 0;
    }
}

void hover(c_med& f) {
    if (f.state != k_fighting || f.timer < k_hovers_from) return;
    f.y += f.f3;
    f.x += f.f1;
    swing(f.f3, f.i2, k_bob_step, k_bob_top);
    swing(f.f1, f.i3, k_drift_step, k_drift_top);
}

// The heading of a launcher's swarmer; false when it keeps quiet.
bool heading(const c_med& f, const HeadingRule& rule, float* fb) {
    // p is never null here, since every rule names a part from 1 to 6.
    const FinalFormPart* p = final_form_part(rule.part);
    float sign = rule.sign_neighbour_alive;
    if (!part_alive(f, p->neighbour)) {
        if (f.i29 == k_players_right) {
            sign = rule.sign_players_right;
        } else if (f.i29 == k_players_left) {
            sign = rule.sign_players_left;
        } else {
            return false;
        }
    }
    const Spread& spread = part_alive(f, rule.reference) ? rule.reference_alive : rule.reference_lost;
    const float size = math_rnd(spread.range) + spread.base;
    *fb = sign * size;
    return true;
}

// i15 runs 1, 2, ..., i31 - 1, then 0, so with period 45 a volley can leave once every 45 updates.
// A volley also needs the timer past 500 and swarmer_count under the cap i5; each living part
// whose heading exists then sends one swarmer from its launcher offset with its look.
void launch(c_med& f) {
    if (f.state != k_fighting) return;
    f.i15 = add_wrapped(f.i15, 1);
    if (f.i15 == f.i31) f.i15 = 0;
    if (f.i15 != 0 || f.timer <= k_launches_after || swarmer_count >= f.i5) return;
    for (const HeadingRule& rule : k_headings) {
        const FinalFormPart* p = final_form_part(rule.part);
        if (!part_alive(f, rule.part)) continue;
        float fb = 0.0f;
        if (!heading(f, rule, &fb)) continue;
        spawn_enemy_shot(k_swarmer_shot, trunc_to_int(f.x + static_cast<float>(p->launcher_dx)),
                         trunc_to_int(f.y + static_cast<float>(p->launcher_dy)), k_swarmer_shot_state, 0.0f, 0, 0, fb,
                         0, 0, p->launcher_ib);
    }
}

// ---- The explosion, keyed by the timer ----

void defeat_walk(c_med&) { boss_defeat_step = k_defeat_walk; }

// Stage timers differ, so at most one ring and one explosion sound fire per update.
void ring_of_blasts(c_med& f) {
    for (const BlastStage& stage : k_blast_stages) {
        if (stage.timer != f.timer) continue;
        play_sfx(snd_explo2, sfx_channel_1, 0);
        for (const Blast& b : stage.blasts)
            blast(f.x + static_cast<float>(b.dx), f.y + static_cast<float>(b.dy));
    }
}

void drawing_stage(c_med& f) {
    for (const DrawingStage& stage : k_drawing_stages)
        if (stage.timer == f.timer) f.i4 = stage.i4;
}

// Draws y before x, then blasts at x + dx, y + s.dy + dy.
void scattered_blast(const c_med& f, const Scatter& s) {
    const float dy = math_rnd_range(s.y_from, s.y_to);
    const float dx = math_rnd_range(s.x_from, s.x_to);
    blast(f.x + dx, f.y + s.dy + dy);
}

void smoke(const c_med& f, const Scatter& s) {
    const float fb = math_rnd_range(k_smoke_fb_from, k_smoke_fb_to);
    const float fa = math_rnd_range(k_smoke_fa_from, k_smoke_fa_to);
    const float dy = math_rnd_range(s.y_from, s.y_to);
    const float dx = math_rnd_range(s.x_from, s.x_to);
    spawn_enemy_shot(k_smoke_shot, trunc_to_int(f.x + dx), trunc_to_int(f.y + s.dy + dy), k_explosion_state, fa, 0, 0,
                     fb, 0, 0, 0);
}

// Only on updates where anim_clock_6 reads 0: one blast and one smoke about the body, and one of
// each about the foot 70 below.
void scattered_blasts(c_med& f) {
    if (anim_clock_6 != 0) return;
    play_sfx(snd_explo2, sfx_channel_1, 0);
    scattered_blast(f, k_body_blast);
    scattered_blast(f, k_foot_scatter);
    smoke(f, k_body_smoke);
    smoke(f, k_foot_scatter);
}

void fade_music(c_med&) {
    if (music_fade > 0.0f) music_fade -= music_fade_full / k_fade_parts;
}

// Runs once at timer 260: stops the music channel and sends the nine spiral shots from 40 below y.
void spiral(c_med& f) {
    play_sfx(snd_explo8, sfx_channel_2, 0);
    fw_stop_channel(music_channel);
    for (int k = 0; k < k_spiral_shots; ++k)
        spawn_enemy_shot(k_spiral_shot, trunc_to_int(f.x), trunc_to_int(f.y + k_spiral_dy), 0,
                         static_cast<float>(k) * k_spiral_step, 0, 0, k_spiral_fb, 0, 0, 0);
}

// Once finished, explode and the other state-bound steps do nothing, while the counters, drawing
// values and finished-state animation keep running.
void leave_embryo(c_med& f) {
    spawn_enemy_shot(k_embryo_shot, trunc_to_int(f.f11), trunc_to_int(f.f12), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    f.state = k_finished;
}

struct TimelineRow {
    int from;
    int to;
    void (*step)(c_med&);
};
constexpr TimelineRow k_explosion_timeline[] = {
    {100, 100, defeat_walk},
    {100, 160, ring_of_blasts},
    {107, 167, drawing_stage},
    {181, 253, scattered_blasts},
    {1, 249, fade_music},
    {260, 260, spiral},
    {290, 290, leave_embryo},
};

// die sets timer 0 after this step has run in the update of death, so the timeline starts at timer
// 1 on the next. Rows are checked independently, so at 100 both the defeat walk and the first ring
// fire.
void explode(c_med& f) {
    if (f.state != k_exploding) return;
    for (const TimelineRow& row : k_explosion_timeline)
        if (f.timer >= row.from && f.timer <= row.to) row.step(f);
}

// ---- Hits, limits, parts, death ----

void lose_early_hits(c_med& f) {
    // Hits are wiped every update while the form arrives or while progress is 20, so damage only
    // counts once progress moves on.
    if (area_progress != k_floor_climbing && f.state != k_descending && f.state != k_landing) return;
    for (const FinalFormPart& p : k_parts) f.*p.hits = 0;
}

// Re-read every update; with no row for the running game the last values stay.
void take_limits(c_med& f) {
    const FinalFormLimits* limits = final_form_limits();
    if (limits == nullptr) return;
    f.i30 = limits->hit_limit;
    f.i31 = limits->launch_period;
    f.i5 = limits->swarmer_cap;
}

// The form dies once every part is past its limit and the floor has passed through the roof.
void die(c_med& f) {
    // Worked: on normal 1P the limit is 18, so each part needs 19 hits; even with all six there,
    // the form waits until progress reads 23.
    for (const FinalFormPart& p : k_parts)
        if (f.*p.hits <= f.i30) return;
    if (area_progress != k_floor_through_roof) return;
    area_progress = k_form_dead;
    area7_scroll_speed = 0.0f;
    f.state = k_exploding;
    f.timer = 0;
}

constexpr int k_part_explodes_to = 29;

// A part's destroyed counter climbs on every update its hits stay above i30. During counts 1 to 29
// the part throws a blast within its reach of its explosion point on each update anim_clock_6
// reads 0.
void destroy_parts(c_med& f) {
    for (const FinalFormPart& p : k_parts) {
        int& destroyed = f.*p.destroyed;
        if (f.*p.hits > f.i30) destroyed = add_wrapped(destroyed, 1);
        if (destroyed < 1 || destroyed > k_part_explodes_to || anim_clock_6 != 0) continue;
        play_sfx(snd_explo2, sfx_channel_1, 0);
        const float dy = math_rnd_range(-p.reach_y, p.reach_y);
        const float dx = math_rnd_range(-p.reach_x, p.reach_x);
        blast(f.x + static_cast<float>(p.point_dx) + dx, f.y + static_cast<float>(p.point_dy) + dy);
    }
}

struct FormStep {
    const char* what;
    void (*step)(c_med&);
};
// Order matters: the timer is counted before anything reads it, descend hands over to land in the
// same update, explode runs before die, and destroy_parts runs last, so a part lost this update
// stops launching from the next.
const FormStep k_form_steps[] = {
    {"counters and set-up", count_and_set_up},
    {"music", music},
    {"drawing values", drawing_values},
    {"animation and flashes", animate},
    {"descent", descend},
    {"landing", land},
    {"hover", hover},
    {"launchers", launch},
    {"explosion", explode},
    {"early hits lost", lose_early_hits},
    {"difficulty", take_limits},
    {"death", die},
    {"parts destroyed", destroy_parts},
};

// ---- The victory director (kind 118) ---------------------------------------------------------------------------

constexpr int k_ending_sprite_shot = 448;
constexpr int k_ending_sprite_x = 8350, k_ending_sprite_y = 1530;
constexpr float k_ending_sprite_fa = 90.0f;
constexpr int k_escape_ship_shot = 446;
constexpr int k_escape_ship_x = 8300, k_escape_ship_y = 1730;
constexpr int k_escape_ship_ib = 1;

// Restores full music volume for the clear theme and raises banner_request.
void clear_music() {
    music_fade = music_fade_full;
    play_sfx(music_lastboss_clear, music_channel, 0);
    banner_request = true;
}

// Sets the achievement only while it reads 0.
void final_boss_achievement() {
    if (ach_boss_8_killed == 0) ach_boss_8_killed = 1;
}

void ending_sprite() {
    spawn_enemy_shot(k_ending_sprite_shot, k_ending_sprite_x, k_ending_sprite_y, 0, k_ending_sprite_fa, 0, 0, 0.0f, 0,
                     0, 0);
}

void ship_sound() { play_sfx(update_rate == 50 ? snd_ship2 : snd_ship3, sfx_channel_6, 0); }

void escape_ship() {
    spawn_enemy_shot(k_escape_ship_shot, k_escape_ship_x, k_escape_ship_y, 0, 0.0f, 0, 0, 0.0f, 0, 0, k_escape_ship_ib);
}

struct VictoryRow {
    int at_50;
    int at_60;
    void (*step)();
};
// Ticks are given for 50 and 60 updates a second; at 60 the clear music plays at 110 and the
// escape ship comes at 950.
constexpr VictoryRow k_victory_schedule[] = {
    {70, 110, clear_music},
    {200, 200, final_boss_achievement},
    {500, 600, ending_sprite},
    {730, 870, ship_sound},
    {800, 950, escape_ship},
};

}  // namespace

// Linear search over the six rows; the pointer is into the static table.
const FinalFormPart* final_form_part(int part) {
    for (const FinalFormPart& p : k_parts)
        if (p.part == part) return &p;
    return nullptr;
}

const FinalFormLimits* final_form_limits() { return by_difficulty(k_limits); }

void behave_last_boss_final_form(c_med& actor) {
    for (const FormStep& s : k_form_steps) s.step(actor);
}

// The timer is counted before matching, and each row fires on the single update its tick for the
// running rate is reached.
void behave_last_boss_defeat_sequence(c_med& actor) {
    actor.timer = add_wrapped(actor.timer, 1);
    for (const VictoryRow& row : k_victory_schedule)
        if (actor.timer == by_rate(row.at_50, row.at_60)) row.step();
}

}  // namespace zv
