/*
 * Runs the update of three kinds of actor that belong to the last boss: glands (kind 99) that
 * charge, open and spray drops in a loop; side pods (kind 100) that drop to the floor, take hits
 * and rise back into the body; and fragments (kind 101) that hang, sink, sway, burst or fly off. A
 * gland walks a table of state steps in order, so a step that changes the state lets the next
 * state's step run in the same update. Pods and fragments share the globals for part states,
 * last_boss_part_counter, boss_phase and the pods' returned flags. last_boss_part_state maps part
 * numbers 6 to 16 onto their globals.
 */
#include "behaviours/areas6to7/last_boss_parts.h"

#include <array>

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- The glands (kind 99) ----------------------------------------------------------------------------

constexpr int k_idle = 0;
constexpr int k_charging = 1;
constexpr int k_charged = 2;
constexpr int k_opening = 3;
constexpr int k_spraying = 4;
constexpr int k_closing = 5;

// The first idle lasts 600 updates; later ones start from a random 0 to 299, so 300 to 600.
constexpr int k_idle_until = 600;
constexpr float k_next_idle_start = 300.0f;
constexpr int k_idle_loop_first = 14;
constexpr int k_idle_loop_last = 19;

constexpr int k_pattern_drawn_at = 59;
constexpr int k_pattern_set_at = 60;
constexpr float k_pattern_count = 4.0f;
constexpr int k_charge_until = 120;
constexpr int k_charge_last_frame = 2;

constexpr int k_charged_last_frame = 5;
constexpr int k_spray_frame_falls_after = 110;
constexpr int k_charged_until = 170;
constexpr float k_opening_head_start = 40.0f;  // the opening starts from a random 0 to 39

constexpr int k_opening_last_frame = 7;
constexpr int k_opening_until = 70;

constexpr int k_spraying_last_frame = 11;
constexpr int k_sprays_above_frame = 8;
constexpr int k_sprays_below = 80;
constexpr int k_spraying_until = 90;

constexpr int k_closed_at_frame = 13;

// A spray pattern: the spray frame it starts from at timer 60, the frame it climbs to, and the
// frame below which the falling spray frame is put back to 0.
struct SprayPattern {
    int start;
    int top;
    int floor;
};
// Traced for pattern 1: at timer 60 the spray frame i1 becomes 8 and climbs on each clock-5 tick
// to 13; in the charged state it falls again after timer 110, and once it drops below 8 it snaps
// to 0.
constexpr SprayPattern k_spray_patterns[] = {{0, 7, 1}, {8, 13, 8}, {14, 19, 14}, {20, 25, 20}};

// Returns null for an index out of range, and the callers then skip their pattern step, so the
// gland keeps its earlier pattern and spray frame.
const SprayPattern* spray_pattern(int pattern) {
    if (pattern < 0 || pattern >= static_cast<int>(std::size(k_spray_patterns))) return nullptr;
    return &k_spray_patterns[pattern];
}

// Where each gland's drops leave and which way they are thrown: fa is drawn in [fa_from, fa_to).
struct Gland {
    int side;
    float dx;
    float fa_from;
    float fa_to;
};
// Side 0 throws its drops 63 pixels right of x and side 1 throws them 17 pixels right; their
// ranges of fa are mirror images.
constexpr Gland k_glands[] = {{0, 63.0f, 0.4f, -0.1f}, {1, 17.0f, -0.4f, 0.1f}};
constexpr float k_drop_dy = 24.0f;
constexpr float k_drop_frames = 2.0f;
constexpr float k_drop_fb_from = 0.0f;
constexpr float k_drop_fb_to = -0.5f;
constexpr int k_drop_shot = 72;

// An unknown side gives null, and spray_drop then spawns nothing.
const Gland* gland(int side) {
    for (const Gland& g : k_glands)
        if (g.side == side) return &g;
    return nullptr;
}

void spray_drop(const c_med& dripper) {
    const Gland* g = gland(dripper.i6);
    if (g == nullptr) return;
    const float fa = math_rnd_range(g->fa_from, g->fa_to);
    const int frame = trunc_to_int(math_rnd(k_drop_frames));
    const float fb = math_rnd_range(k_drop_fb_from, k_drop_fb_to);
    spawn_enemy_shot(k_drop_shot, trunc_to_int(dripper.x + g->dx), trunc_to_int(dripper.y + k_drop_dy), 0, fa, frame, 0,
                     fb, 0, 0, 0);
}

// Raises the frame by one only on a zero tick of the given clock, and stops at last, so the frame
// holds at last until the state changes.
void raise_frame_to(c_med& actor, int clock, int last) {
    if (clock == 0 && actor.frame < last) actor.frame += 1;
}

// Closing leaves the frame at 13, so the first clock-6 tick of idle raises it to 14 at the start
// of the loop, and 19 wraps back to 14.
void dripper_idle(c_med& d) {
    if (anim_clock_6 == 0) {
        d.frame += 1;
        if (d.frame > k_idle_loop_last) d.frame = k_idle_loop_first;
    }
    // The timer and frame are reset so that the charge frames and the pattern times count from 0.
    if (d.timer == k_idle_until) {
        d.state = k_charging;
        d.frame = 0;
        d.timer = 0;
    }
}

void dripper_charging(c_med& d) {
    raise_frame_to(d, anim_clock_6, k_charge_last_frame);
    // The pattern is drawn into i7 at 59 and copied to i2 only at 60, when it is valid; i1 then
    // starts at the pattern's start frame.
    if (d.timer == k_pattern_drawn_at) d.i7 = trunc_to_int(math_rnd(k_pattern_count));
    if (d.timer == k_pattern_set_at) {
        if (const SprayPattern* p = spray_pattern(d.i7)) {
            d.i2 = d.i7;
            d.i1 = p->start;
        }
    }
    if (d.timer > k_pattern_set_at && anim_clock_5 == 0) {
        if (const SprayPattern* p = spray_pattern(d.i2); p != nullptr && d.i1 < p->top) d.i1 += 1;
    }
    if (d.timer == k_charge_until) {
        d.state = k_charged;
        d.timer = 0;
    }
}

void dripper_charged(c_med& d) {
    raise_frame_to(d, anim_clock_10, k_charged_last_frame);
    // After timer 110 the spray frame falls by one on each clock-5 tick; once it drops under its
    // floor, the next line holds it at 0, e.g. pattern 2 falls 19 to 14, then 13 becomes 0.
    if (anim_clock_5 == 0 && d.timer > k_spray_frame_falls_after) d.i1 -= 1;
    if (const SprayPattern* p = spray_pattern(d.i2); p != nullptr && d.i1 < p->floor) d.i1 = 0;
    if (d.timer == k_charged_until) {
        d.state = k_opening;
        // The timer starts from t in 0 to 39 and not from 0, so opening ends at 70 after 70 minus
        // t updates; with t = 30 the gland sprays 40 updates later, which staggers the glands.
        d.timer = trunc_to_int(math_rnd(k_opening_head_start));
    }
}

void dripper_opening(c_med& d) {
    raise_frame_to(d, anim_clock_6, k_opening_last_frame);
    if (d.timer == k_opening_until) {
        d.state = k_spraying;
        d.timer = 0;
    }
}

void dripper_spraying(c_med& d) {
    raise_frame_to(d, anim_clock_5, k_spraying_last_frame);
    // Drops leave on each clock-2 tick only while the frame is 9 to 11 and the timer is under 80,
    // so the last 10 updates of spraying throw nothing.
    if (anim_clock_2 == 0 && d.frame > k_sprays_above_frame && d.timer < k_sprays_below) spray_drop(d);
    if (d.timer == k_spraying_until) {
        d.state = k_closing;
        d.timer = 0;
    }
}

// The frame climbs by single steps from the spraying frame to 13, so the equality test is always
// met; idle then starts from a random timer.
void dripper_closing(c_med& d) {
    if (anim_clock_5 == 0) d.frame += 1;
    if (d.frame == k_closed_at_frame) {
        d.state = k_idle;
        d.timer = trunc_to_int(math_rnd(k_next_idle_start));
    }
}

// The states in their order: each looks at the state the one before may have left.
struct DripperStep {
    int state;
    void (*step)(c_med&);
};
constexpr DripperStep k_dripper_steps[] = {{k_idle, dripper_idle},         {k_charging, dripper_charging},
                                           {k_charged, dripper_charged},   {k_opening, dripper_opening},
                                           {k_spraying, dripper_spraying}, {k_closing, dripper_closing}};

// ---- The side pods (kind 100) ------------------------------------------------------------------------

constexpr int k_dropping = 0;
constexpr int k_on_floor = 1;
constexpr int k_destroyed = 10;
constexpr int k_rising = 11;
constexpr int k_returned = 12;

constexpr float k_drop_step = 5.0f;
constexpr float k_pod_floor = 1578.0f;
constexpr float k_rise_step = 3.0f;
constexpr int k_pod_last_frame = 2;
constexpr int k_pod_anim_frames = 5;

// Before progress 9 and during 13 a pod's hits stop this far short of its limit.
constexpr int k_held_short_by = 8;
constexpr int k_pods_free_from = 9;
constexpr int k_pods_held_again = 13;

const DifficultyRow<int> k_pod_hit_limit{21, 32, 30, 41, 36, 50};

constexpr float k_pod_blast_dx = 18.0f;
constexpr float k_pod_blast_dy = 34.0f;
constexpr int k_blast_strip = 2;

// The side a pod stands on, and the boss phase and returned flag it leaves when back in the body.
struct PodSide {
    int side;
    int phase;
    int* returned;
    int returned_value;
};
// Each entry points at the global flag that its pod sets when it is back in the body.
const PodSide k_pod_sides[] = {{1, 1, &left_pod_returned, 1}, {2, 2, &right_pod_returned, 2}};

const PodSide* pod_side(int side) {
    for (const PodSide& s : k_pod_sides)
        if (s.side == side) return &s;
    return nullptr;
}

// True before progress 9 and at progress 13 exactly; progress 9 to 12 and 14 and above leave the
// pods free.
bool pods_held() { return area_progress < k_pods_free_from || area_progress == k_pods_held_again; }

// ---- The fragments (kind 101) -------------------------------------------------------------------------

constexpr int k_hanging = 0;
constexpr int k_core_bursting = 2;
constexpr int k_exploding = 3;
constexpr int k_knocked_off = 4;

constexpr int k_debris_below = 6;  // piece numbers below this are loose debris
constexpr int k_core = 99;

constexpr float k_sink_step = 0.6f;
constexpr float k_sway_step = 0.2f;
constexpr float k_sway_limit = 1.2f;
constexpr float k_knock_gravity = 0.15f;
constexpr float k_piece_floor = 1613.0f;
constexpr float k_gone_below_view = 300.0f;

const DifficultyRow<int> k_core_hit_limit{8, 11, 10, 13, 12, 15};

constexpr int k_burst_for = 90;  // a core bursts 91 updates before it explodes
constexpr int k_juice_below = 60;
constexpr int k_core_blast_shot = 90;
constexpr int k_juice_shot = 91;
constexpr float k_juice_fa_from = -0.5f;
constexpr float k_juice_fa_to = 0.5f;
constexpr float k_juice_frames = 3.0f;
constexpr float k_juice_fb_from = 0.3f;
constexpr float k_juice_fb_to = 1.4f;
constexpr float k_juice_ib = 20.0f;

// The eleven parts the boss lowers as columns, by part number.
constexpr int k_first_part = 6;
constexpr int k_last_part = 16;
// Indexed by part number minus 6, so part 6 is entry 0 and part 16 is entry 10.
int* const k_part_states[] = {&last_boss_part_state_6,  &last_boss_part_state_7,  &last_boss_part_state_8,
                              &last_boss_part_state_9,  &last_boss_part_state_10, &last_boss_part_state_11,
                              &last_boss_part_state_12, &last_boss_part_state_13, &last_boss_part_state_14,
                              &last_boss_part_state_15, &last_boss_part_state_16};

// A part hangs intact (0), has landed as a column (1), or is lost (-1) once its landed piece is
// knocked off.
constexpr int k_part_intact = 0;
constexpr int k_part_landed = 1;
constexpr int k_part_lost = -1;

bool is_debris(const c_med& f) { return f.i6 < k_debris_below; }

// True while no part has landed; lost parts count as not standing.
bool all_parts_intact_or_lost() {
    for (int* state : k_part_states)
        if (*state > k_part_intact) return false;
    return true;
}

// Whether the piece sinks this update: debris always, a part's piece while its part hangs intact,
// the core while no column stands on the floor. Other piece numbers stay where they are.
bool sinks(const c_med& f) {
    if (is_debris(f)) return true;
    if (f.i6 == k_core) return all_parts_intact_or_lost();
    const int* part = last_boss_part_state(f.i6);
    return part != nullptr && *part == k_part_intact;
}

// The timer acts as the sway's direction: 0 adds 0.2 to f3 each update and 1 subtracts it; once f3
// passes 1.2 either way it is clamped there and the direction flips.
void sink_and_sway(c_med& f) {
    if (sinks(f)) {
        f.y += k_sink_step;
        // A sinking core cannot be finished off.
        if (f.i6 == k_core) {
            f.i3 = 0;
            if (f.damage > f.i7) f.damage = f.i7;
        }
    }
    f.x += f.f3;
    if (f.timer == 0) f.f3 += k_sway_step;
    if (f.timer == 1) f.f3 -= k_sway_step;
    if (f.f3 > k_sway_limit && f.timer == 0) {
        f.f3 = k_sway_limit;
        f.timer = 1;
    }
    if (f.f3 < -k_sway_limit && f.timer == 1) {
        f.f3 = -k_sway_limit;
        f.timer = 0;
    }
}

// f2 is an upward speed that loses 0.15 each update, so the piece rises, stops and falls while
// drifting by f3.
void fly_off(c_med& f) {
    f.y -= f.f2;
    f.f2 -= k_knock_gravity;
    f.x += f.f3;
    // Knocking off the piece of a landed part marks the part lost, so it no longer counts as a
    // standing column.
    if (int* part = last_boss_part_state(f.i6); part != nullptr && *part == k_part_landed) *part = k_part_lost;
}

// i4 counts the burst's updates; juice is thrown on clock-2 ticks while it is under 60, and the
// sound plays on the first update.
void core_burst(c_med& f) {
    f.i4 = add_wrapped(f.i4, 1);
    if (f.i4 > k_burst_for) {
        // The return skips the juice; behave_last_boss_fragment sees the exploding state later in
        // this same update and spawns the blast and removes the core.
        f.state = k_exploding;
        spawn_enemy_shot(k_core_blast_shot, trunc_to_int(f.x), trunc_to_int(f.y), 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        last_boss_part_counter = add_wrapped(last_boss_part_counter, 1);
        play_sfx(snd_explo2, sfx_channel_1, 0);
        return;
    }
    if (anim_clock_2 == 0 && f.i4 < k_juice_below) {
        const float fa = math_rnd_range(k_juice_fa_from, k_juice_fa_to);
        const int frame = trunc_to_int(math_rnd(k_juice_frames));
        const float fb = math_rnd_range(k_juice_fb_from, k_juice_fb_to);
        const int ib = trunc_to_int(math_rnd(k_juice_ib));
        spawn_enemy_shot(k_juice_shot, trunc_to_int(f.x), trunc_to_int(f.y), 0, fa, frame, 0, fb, 0, 0, ib);
    }
    if (f.i4 == 1) play_sfx(snd_juice, sfx_channel_6, 0);
}

// Only below y 1613: debris explodes there, and a hanging piece marks its intact part landed. The
// core's number 99 has no part state, so it changes nothing.
void reach_floor(c_med& f) {
    if (f.y <= k_piece_floor) return;
    if (is_debris(f)) f.state = k_exploding;
    if (f.state != k_hanging) return;
    if (int* part = last_boss_part_state(f.i6); part != nullptr && *part == k_part_intact) *part = k_part_landed;
}

}  // namespace

// Parts outside 6 to 16 give null.
int* last_boss_part_state(int part) {
    if (part < k_first_part || part > k_last_part) return nullptr;
    return k_part_states[part - k_first_part];
}

void behave_last_boss_dripper(c_med& actor) {
    // The timer rises before the steps run, so every step in this update sees the same timer
    // value.
    actor.timer = add_wrapped(actor.timer, 1);
    for (const DripperStep& s : k_dripper_steps)
        if (actor.state == s.state) s.step(actor);
}

void behave_last_boss_side_pod(c_med& actor) {
    if (actor.state == k_dropping) {
        actor.y += k_drop_step;
        // The pod is put exactly on the floor, and the crawl sound plays once, on the update it
        // lands.
        if (actor.y > k_pod_floor) {
            actor.y = k_pod_floor;
            actor.state = k_on_floor;
            play_sfx(snd_crawl, sfx_channel_6, 0);
        }
    }
    if (actor.state == k_on_floor) {
        raise_frame_to(actor, anim_clock_3, k_pod_last_frame);
        if (anim_clock_2 == 0) actor.i2 = (actor.i2 + 1) % k_pod_anim_frames;
    }
    // The hit flash fades in every state, so a pod hit as it drops flashes for seven updates, not
    // for the rest of its fall.
    if (actor.i1 > 0) actor.i1 -= 1;
    if (actor.state == k_rising) {
        actor.y -= k_rise_step;
        // Rising ends once the pod is above final_boss_y.
        if (static_cast<float>(final_boss_y) > actor.y) actor.state = k_returned;
    }
    // The hold reads the limit of the update before: 0 in a pod's first update.
    if (pods_held() && actor.i3 > actor.i7 - k_held_short_by) actor.i3 = actor.i7 - k_held_short_by;
    if (const int* limit = hit_limit_for_players(k_pod_hit_limit)) actor.i7 = *limit;
    // Only a pod on the floor can be destroyed; past its limit it adds one to the part counter.
    if (actor.i3 > actor.i7 && actor.state == k_on_floor) {
        last_boss_part_counter = add_wrapped(last_boss_part_counter, 1);
        actor.state = k_destroyed;
    }
    // The destroyed state lasts for one part of one update: blast and sound, then rising, which
    // moves the pod from the next update on.
    if (actor.state == k_destroyed) {
        play_sfx(snd_explo2, sfx_channel_1, 0);
        spawn_explosion(trunc_to_int(actor.x + k_pod_blast_dx), trunc_to_int(actor.y + k_pod_blast_dy), k_blast_strip);
        actor.state = k_rising;
    }
    // The pod is removed even when its side is unknown, though then no phase or flag is set.
    if (actor.state == k_returned) {
        if (const PodSide* side = pod_side(actor.i6)) {
            boss_phase = side->phase;
            *side->returned = side->returned_value;
        }
        actor.remove = 1;
    }
}

void behave_last_boss_fragment(c_med& actor) {
    if (anim_clock_2 == 0) actor.i14 = (actor.i14 + 1) % 4;
    // Hanging and bursting pieces sink and sway; exploding and knocked-off ones do not.
    if (actor.state < k_exploding) sink_and_sway(actor);
    if (actor.i1 > 0) actor.i1 -= 1;
    if (anim_clock_2 == 0) actor.i2 = (actor.i2 + 1) % 5;
    if (actor.state == k_knocked_off) fly_off(actor);
    if (is_debris(actor)) actor.shot_through = true;
    if (actor.i6 == k_core) {
        // While the core sinks, sink_and_sway caps its damage at i7, so it can only start to burst
        // once it stops sinking.
        if (const int* limit = hit_limit_for_players(k_core_hit_limit)) actor.i7 = *limit;
        if (actor.damage > actor.i7) actor.state = k_core_bursting;
    }
    if (actor.state == k_core_bursting) core_burst(actor);
    reach_floor(actor);
    if (actor.state == k_exploding) {
        spawn_explosion(trunc_to_int(actor.x), trunc_to_int(actor.y), k_blast_strip);
        actor.remove = 1;
    }
    // A flying piece is removed once it is 300 below camera_y.
    if (actor.state == k_knocked_off && actor.y > camera_y + k_gone_below_view) actor.remove = 1;
}

}  // namespace zv
