#include "actors/shots/ending_sprites.h"

#include "actors/shots/shot_motion.h"
#include "actors/whole_pixels.h"
#include "data/settings.h"
#include "shell/geometry.h"

namespace zv {

namespace {

constexpr int k_letter_held = 4;
constexpr int k_letter_flying_off = 1;

// How long a letter that has spun in stays held before it flies off, in updates at 50 and at 60 a
// second: the game-end letters read for five seconds, the area-clear banner for four.
struct LetterHold {
    int type;
    int updates_at_50;
    int updates_at_60;
};
constexpr LetterHold k_letter_holds[] = {{441, 250, 300}, {455, 200, 250}};

// Sends a held letter off once its hold is over; true when it did (the letter's update ends there).
bool hold_over(c_pats& shot) {
    if (shot.state != k_letter_held) return false;
    for (const LetterHold& hold : k_letter_holds) {
        if (hold.type != shot.kind) continue;
        if (shot.dir < (update_rate == 50 ? hold.updates_at_50 : hold.updates_at_60)) return false;
        shot.state = k_letter_flying_off;
        return true;
    }
    return false;
}

// Type 455, a letter of the area-clear banner: the area script places and swirls it every update;
// here it only leaves its hold.
void behave_banner_letter(c_pats& shot) { hold_over(shot); }

// A puff steps its frame (variant) every fifth update and is gone after its fourth: 20 updates.
constexpr int k_puff_frame_updates = 5;
constexpr int k_puff_frames = 4;

void count_puff(c_pats& shot) {
    if (count_round(shot.state, k_puff_frame_updates)) shot.variant += 1;
    if (shot.variant >= k_puff_frames) shot.remove = 1;
}

// Type 438: a puff in place.
void behave_puff(c_pats& shot) { count_puff(shot); }

// Type 439: a puff that spirals out from its point.
void behave_spiral_puff(c_pats& shot) {
    shot.fh = shot.x + sin_deg(shot.fa) * shot.fb;
    shot.fi = shot.y + cos_deg(shot.fa) * shot.fb;
    shot.fb += 2.5f;
    shot.fa += 6.0f;
    count_puff(shot);
}

// Type 440: a flat ring spiralling out, a third as tall as wide; five frames of five updates.
constexpr int k_ring_frames = 5;
void behave_flat_spiral(c_pats& shot) {
    shot.fh = shot.x + sin_deg(shot.fa) * shot.fb;
    shot.fi = shot.y + cos_deg(shot.fa) * shot.fb / 3.0f;
    shot.fb += 3.0f;
    shot.fa += 6.0f;
    if (count_round(shot.dir, k_puff_frame_updates)) shot.frame += 1;
    if (shot.frame >= k_ring_frames) shot.remove = 1;
}

// Type 442: a cloud that falls 300 pixels by `dir` an update.
constexpr float k_cloud_fall = 300.0f;
void behave_falling_cloud(c_pats& shot) {
    if (shot.variant == 0) {
        shot.ia = trunc_to_int(shot.y + k_cloud_fall);
        shot.variant = 1;
    }
    shot.y += static_cast<float>(shot.dir);
    if (shot.y > static_cast<float>(shot.ia)) shot.remove = 1;
}

// Type 443: a streak flying straight out from its point along the angle fb, 3 pixels an update,
// until its point leaves the 320 x 240 screen.
constexpr float k_screen_w = 320.0f;
constexpr float k_screen_h = 240.0f;
void behave_streak(c_pats& shot) {
    shot.fh = shot.x + sin_deg(shot.fb) * shot.fa;
    shot.fi = shot.y + cos_deg(shot.fb) * shot.fa;
    shot.fa += 3.0f;
    if (shot.fh < 0.0f || shot.fh > k_screen_w || shot.fi < 0.0f || shot.fi > k_screen_h) shot.remove = 1;
}

// Type 445: a black screen tile. With dir 0 it grows to its full side of 20; with dir 1 it waits
// ia updates and then shrinks by 1 an update, gone once its side is 1 or less.
constexpr int k_tile_side = 20;
constexpr float k_tile_right_edge = 320.0f;
void behave_screen_tile(c_pats& shot) {
    if (shot.dir == 0 && shot.ib < k_tile_side) shot.ib += 1;
    if (shot.dir == 1) {
        if (shot.ia < 1 && shot.ib > 0) shot.ib -= 1;
        shot.ia -= 1;
    }
    if (shot.ib <= 1 || shot.x > k_tile_right_edge) shot.remove = 1;
}

// Type 449: a spark whose frame (ib) steps every second update, gone at 10: 20 updates.
constexpr int k_spark_frames = 10;
void behave_spark(c_pats& shot) {
    if (count_round(shot.variant, 2)) shot.ib += 1;
    if (shot.ib >= k_spark_frames) shot.remove = 1;
}

// Type 453: an undrawn timer of six updates.
constexpr int k_timer_updates = 6;
void behave_short_timer(c_pats& shot) {
    shot.variant += 1;
    if (shot.variant >= k_timer_updates) shot.remove = 1;
}

// Type 454: a credit line rising about 14 pixels a second at either rate, gone above y -10.
void behave_credit_line(c_pats& shot) {
    shot.y -= update_rate == 50 ? 0.28f : 0.24f;
    if (shot.y < -10.0f) shot.remove = 1;
}

constexpr ShotBehaviourRow k_rows[] = {
    {438, behave_puff},        {439, behave_spiral_puff}, {440, behave_flat_spiral}, {441, behave_letter},
    {442, behave_falling_cloud}, {443, behave_streak},    {445, behave_screen_tile}, {449, behave_spark},
    {453, behave_short_timer}, {454, behave_credit_line}, {455, behave_banner_letter},
};

}  // namespace

void behave_letter(c_pats& shot) {
    if (hold_over(shot)) return;
    swirl_letter_sprite(shot);
}

std::span<const ShotBehaviourRow> ending_sprite_behaviour_rows() { return k_rows; }

}  // namespace zv
