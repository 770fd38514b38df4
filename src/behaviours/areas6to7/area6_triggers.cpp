#include "behaviours/areas6to7/area6_triggers.h"

#include <span>

#include "actors/projectile.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Column trigger (kind 60) -------------------------------------------------------------------------

// The horm a trigger lays, by the y the level places it at; a trigger anywhere else keeps variant 0
// and never lays one.
struct ColumnVariantRow {
    float y;
    int variant;
};
constexpr ColumnVariantRow k_column_variants[] = {{227.0f, 1}, {2231.0f, 2}};

// When a variant starts laying once the view has reached it: the first at once, the second only
// after the area script has passed the given progress step.
struct ColumnStartRow {
    int variant;
    bool waits_for_progress;
    int progress_above;
};
constexpr ColumnStartRow k_column_starts[] = {{1, false, 0}, {2, true, 9}};

constexpr int k_column_waiting = 0;
constexpr int k_column_laying = 2;
constexpr float k_column_seen_above = 37.0f;  // the view's top less this, against the column's foot
constexpr int k_column_segments = 7;
constexpr float k_segment_spacing = 23.0f;
constexpr float k_column_length = k_segment_spacing * (k_column_segments - 1);  // 138: the foot
constexpr int k_first_segment_at = 1;  // frames since the column began
constexpr int k_segment_every = 5;
constexpr int k_column_laid_at = k_first_segment_at + k_segment_every * (k_column_segments - 1);  // 31
constexpr int k_column_shot = 52;
constexpr int k_body_segment = 1;  // the shot's ib: the horm segment's frame
constexpr int k_head_segment = 0;  // the lowest, last-laid segment

int column_variant_for(float y) {
    for (const ColumnVariantRow& row : k_column_variants)
        if (row.y == y) return row.variant;
    return 0;
}

bool column_may_start(int variant) {
    for (const ColumnStartRow& row : k_column_starts)
        if (row.variant == variant) return !row.waits_for_progress || area_progress > row.progress_above;
    return false;
}

// The segment laid in this frame of the column, or -1 between segments.
int segment_laid_at(int frames) {
    if (frames < k_first_segment_at || frames > k_column_laid_at) return -1;
    const int since_first = frames - k_first_segment_at;
    return since_first % k_segment_every == 0 ? since_first / k_segment_every : -1;
}

void lay_segment(const c_med& trigger, int segment) {
    const int ib = segment == k_column_segments - 1 ? k_head_segment : k_body_segment;
    const float y = trigger.y + k_segment_spacing * static_cast<float>(segment);
    spawn_enemy_shot(k_column_shot, trunc_to_int(trigger.x), trunc_to_int(y), 0, 0.0f, 0, 0, 0.0f, 0, trigger.frame,
                     ib);
}

// ---- Burst trigger (kind 62) --------------------------------------------------------------------------

// The eight points it releases, each as (frame, ib) of a type-53 shot.
struct BurstShotRow {
    int frame;
    int ib;
};
constexpr BurstShotRow k_burst_shots[] = {{0, 3},  {10, 2}, {20, 2}, {30, 2},
                                          {40, 2}, {50, 2}, {60, 1}, {0, 4}};
constexpr int k_burst_shot = 53;
constexpr int k_burst_at = 1;  // frames lived

// ---- Acid emitter (kind 63) ---------------------------------------------------------------------------

constexpr int k_acid_cycle = 194;
constexpr int k_acid_sound_at = 1;
constexpr int k_acid_drips_below = 60;  // the first 60 frames of the cycle, on the beats of anim_clock_5
constexpr int k_acid_shot = 54;
constexpr float k_acid_speed_low = 6.0f;
constexpr float k_acid_speed_high = 8.0f;

}  // namespace

void behave_column_trigger(c_med& actor) {
    if (actor.i14 == 0) {
        if (const int variant = column_variant_for(actor.y); variant != 0) actor.frame = variant;
        actor.i14 = 1;
    }
    if (actor.i6 == k_column_waiting && camera_y - k_column_seen_above < actor.y + k_column_length &&
        column_may_start(actor.frame)) {
        actor.i6 = k_column_laying;
    }
    if (actor.i6 != k_column_laying) return;
    actor.i1 = add_wrapped(actor.i1, 1);
    if (const int segment = segment_laid_at(actor.i1); segment >= 0) lay_segment(actor, segment);
    if (actor.i1 == k_column_laid_at) actor.remove = 1;
}

// The points circle on their own once released; the trigger stays, spent, in the list.
void behave_burst_trigger(c_med& actor) {
    actor.i1 = add_wrapped(actor.i1, 1);
    if (actor.i1 != k_burst_at) return;
    for (const BurstShotRow& shot : std::span(k_burst_shots))
        spawn_enemy_shot(k_burst_shot, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, 0.0f, shot.frame, 0, 0.0f, 0, 0,
                         shot.ib);
}

// The emitter drips whether it is seen or not; only its sound waits for the view.
void behave_acid_emitter(c_med& actor) {
    if (actor.timer == k_acid_sound_at && touches_grown_view(actor_box(actor, -1.0f, -1.0f, 2, 2)))
        play_sfx(snd_acid2, sfx_channel_7, 0);
    actor.timer = add_wrapped(actor.timer, 1) % k_acid_cycle;
    if (anim_clock_5 == 0 && actor.timer < k_acid_drips_below) {
        const float speed = math_rnd_range(k_acid_speed_low, k_acid_speed_high);
        spawn_enemy_shot(k_acid_shot, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, speed, 0, 0, 0.0f, 0, 0,
                         actor.state);
    }
}

}  // namespace zv
