/*
 * Runs the area 5 worm, the bubble it blows and the egg, one call per actor each update; each
 * behaviour calls its helpers in a fixed order whose later steps read what earlier ones set. The
 * worm counts a timer through a 580-step cycle, rears up at 100, sinks at its difficulty's sink
 * time, blows bubbles while fully reared, and turns its rear-up level i4 into segment spacing. A
 * bubble seeds its wobble once, hatches, floats on a drifting heading while its creature wobbles
 * around it, and fires an aimed shot when shot. An egg keeps its variant in i3, opens when popped
 * and closes after its open time.
 */
#include "behaviours/areas1to5/area5_worms.h"

#include <iterator>

#include "actors/actor_list.h"
#include "actors/projectile.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Worm (kind 50) -----------------------------------------------------------------------------------

constexpr int k_worm_lying = 0;
constexpr int k_worm_rising = 1;
constexpr int k_worm_sinking = 2;
constexpr int k_worm_dying = 3;

// The timer counts 0..579 and wraps, so while i6 is 0 a worm rears and sinks once every 580
// updates.
constexpr int k_worm_cycle = 580;
// The rise restarts from frame 0, and frame climbs one step per anim_clock_4 tick, so the worm is
// fully up eight ticks later.
constexpr int k_worm_rears_at = 100;
constexpr int k_worm_top_frame = 8;
constexpr int k_worm_idle_frames = 9;
// While lying, i7 cycles 0..3 on anim_clock_5 ticks; once the worm is fully up, the same i7
// becomes the bubble counter.
constexpr int k_worm_idle_counts = 4;
// Fully up, i7 counts 0..33 and a bubble comes each time it reaches 10, one per 34 updates; rising
// does not reset i7, so an idle value of 3 makes the first bubble come 7 updates after the top.
constexpr int k_bubble_period = 34;
constexpr int k_bubble_blown_at = 10;

// The clock value at which the worm sinks back, and the hits it takes before it dies.
const DifficultyRow<int> k_worm_sink_time{367, 367, 400, 400, 440, 440};
// Death needs damage above the limit: with the row's first entry, 6, the worm dies once damage
// reaches 7.
const DifficultyRow<int> k_worm_hit_limit{6, 10, 8, 13, 12, 17};

// The body segments' spacing (i14 left, i18 down) by rear-up level 0..8.
struct SegmentSpacing {
    int across;
    int down;
};
// Indexed by i4, which follows frame through rise and sink, so nine entries cover levels 0..8:
// flat and 11 apart when down, 2 across and 6 down at the top.
constexpr SegmentSpacing k_segment_spacing[] = {{11, 0}, {11, 1}, {10, 2}, {9, 3}, {8, 4},
                                                {5, 5},  {2, 6},  {1, 6},  {2, 6}};

// The window around the view's left edge in which the worm blows bubbles, and the narrower one in
// which the blowing is heard (only above the view's lower strip).
struct WormWindow {
    float behind;
    float ahead;
};
// With camera_x 1000 the worm blows for 950 < x < 1360 and is heard only for 970 < x < 1325, so a
// heard blow always falls inside the blowing window.
constexpr WormWindow k_worm_blows_in{50.0f, 360.0f};
constexpr WormWindow k_worm_heard_in{30.0f, 325.0f};
constexpr float k_worm_heard_above = 260.0f;
constexpr float k_worm_gone_behind = 150.0f;

constexpr int k_bubble_kind = 113;
constexpr float k_bubble_dx = 38.0f;
constexpr float k_bubble_dy = 31.0f;
constexpr float k_bubble_spread = 45.0f;

// The seven burst pieces of a dying worm, and the shift of the whole burst once it is reared up.
struct BurstPiece {
    float heading;
    float dx, dy;
};
// Headings in degrees; each piece starts at the worm's position plus its dx, dy.
constexpr BurstPiece k_worm_burst[] = {{45.0f, 21.0f, 7.0f},  {83.0f, 26.0f, 5.0f},  {25.0f, 18.0f, 8.0f},
                                       {330.0f, 21.0f, 9.0f}, {300.0f, 23.0f, 4.0f}, {355.0f, 27.0f, 6.0f},
                                       {260.0f, 20.0f, 7.0f}};
constexpr int k_burst_piece_shot = 405;
constexpr int k_burst_shifts_from_level = 5;
constexpr float k_burst_shift_dx = 15.0f;
constexpr float k_burst_shift_dy = 3.0f;
constexpr int k_worm_points = 170;

bool in_worm_window(const c_med& worm, const WormWindow& window) {
    return camera_x - window.behind < worm.x && worm.x < camera_x + window.ahead;
}

void worm_moves(c_med& worm) {
    // Rising and sinking step only on anim_clock_4 ticks and move frame and i4 together within
    // 0..8, so i4 stays a valid index for worm_shapes.
    if (worm.state == k_worm_rising && anim_clock_4 == 0 && worm.frame < k_worm_top_frame) {
        worm.frame += 1;
        worm.i4 += 1;
    }
    if (worm.state == k_worm_sinking && anim_clock_4 == 0 && worm.frame > 0) {
        worm.frame -= 1;
        worm.i4 -= 1;
    }
    if (worm.state == k_worm_lying) {
        // The idle animation cycles frames 0..8; worm_cycle resets i7 when the worm lies back
        // down.
        if (anim_clock_4 == 0) worm.frame = (worm.frame + 1) % k_worm_idle_frames;
        if (anim_clock_5 == 0) worm.i7 = (worm.i7 + 1) % k_worm_idle_counts;
    }
}

void worm_cycle(c_med& worm) {
    // Rising always starts from frame 0, wherever the idle animation had left it.
    if (worm.timer == k_worm_rears_at) {
        worm.state = k_worm_rising;
        worm.frame = 0;
        worm.i4 = 0;
    }
    // With no row entry for the difficulty the worm never sinks by time; the next cycle's rear-up
    // restarts it from frame 0.
    if (const int* sink_time = by_difficulty(k_worm_sink_time); sink_time != nullptr && worm.timer == *sink_time)
        worm.state = k_worm_sinking;
    // worm_moves has already run, so the update that brings a sinking worm to frame 0 also lays it
    // down.
    if (worm.state == k_worm_sinking && worm.frame == 0) {
        worm.state = k_worm_lying;
        worm.i7 = 0;
    }
}

// Frame 8 in the sinking state does not count, so blowing stops in the update the sink begins.
bool fully_up(const c_med& worm) { return worm.frame == k_worm_top_frame && worm.state == k_worm_rising; }

void worm_blows(c_med& worm) {
    if (in_worm_window(worm, k_worm_blows_in) && fully_up(worm)) {
        worm.i7 = (worm.i7 + 1) % k_bubble_period;
        if (worm.i7 == k_bubble_blown_at) {
            // The bubble starts 38 right and 31 down of the worm, heading within 45 degrees either
            // side of 0.
            const float heading = math_rnd_range(-k_bubble_spread, k_bubble_spread);
            // The rest of this update's passes belong to the bubble: the worm neither takes hits
            // nor touches anyone while it blows.
            hand_rest_of_turn_to(spawn_actor(trunc_to_int(worm.x + k_bubble_dx), trunc_to_int(worm.y + k_bubble_dy),
                                             k_bubble_kind, 0, 0, 0, 0, 0, 0, 0, 0, heading, 0.0f, 0.0f));
        }
    }
    // After the increment above, i7 equals 10 only in the spawning update, so the sound plays at
    // most once per bubble, and only while the worm is less than 260 below camera_y.
    const bool heard = in_worm_window(worm, k_worm_heard_in) && worm.y < camera_y + k_worm_heard_above;
    if (heard && fully_up(worm) && worm.i7 == k_bubble_blown_at) play_sfx(snd_bubble, sfx_channel_8, 0);
}

void worm_shapes(c_med& worm) {
    // An i4 outside 0..8 leaves i14 and i18 as they were.
    if (worm.i4 < 0 || worm.i4 >= static_cast<int>(std::size(k_segment_spacing))) return;
    const SegmentSpacing& spacing = k_segment_spacing[worm.i4];
    worm.i14 = spacing.across;
    worm.i18 = spacing.down;
}

void worm_dies(c_med& worm) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    // worm_dies runs only in the update that sets dying, because behave_wormey flags the worm for
    // removal in that same update.
    const bool shifted = worm.i4 >= k_burst_shifts_from_level;
    const float shift_x = shifted ? k_burst_shift_dx : 0.0f;
    const float shift_y = shifted ? k_burst_shift_dy : 0.0f;
    for (const BurstPiece& piece : k_worm_burst)
        spawn_enemy_shot(k_burst_piece_shot, trunc_to_int(worm.x + piece.dx + shift_x),
                         trunc_to_int(worm.y + piece.dy + shift_y), 0, piece.heading, 0, 0, 0.0f, 0, 0, 0);
    award_points(worm, k_worm_points);
}

// ---- Bubble (kind 113) --------------------------------------------------------------------------------

constexpr int k_bubble_hatching = 0;
constexpr int k_bubble_floating = 1;
constexpr int k_bubble_shot = 2;
constexpr int k_bubble_popped_on_player = 3;
constexpr int k_bubble_left_view = 4;

constexpr int k_hatch_last_frame = 3;  // reaching it ends the hatching
constexpr int k_float_first_frame = 3;
constexpr int k_float_past_frame = 9;
constexpr int k_floats_after = 8;
constexpr int k_creature_frames = 4;

constexpr float k_wobble_rate_base = 0.5f;
constexpr float k_wobble_rate_spread = 0.5f;

// The creature's wobble on one axis: its offset, rate and direction flag (0 growing, 1 shrinking),
// kept between `low` and `high`; at a bound the rate is redrawn the other way.
struct WobbleAxis {
    float c_med::*offset;
    float c_med::*rate;
    int c_med::*shrinking;
};
// The across axis uses f6, f9 and i7, the down axis f8, f10 and i22; bubble_starts seeds both
// rates positive, so both offsets begin growing.
constexpr WobbleAxis k_wobble_axes[] = {{&c_med::f6, &c_med::f9, &c_med::i7}, {&c_med::f8, &c_med::f10, &c_med::i22}};
constexpr float k_wobble_high = 4.0f;
constexpr float k_wobble_low = -3.0f;
constexpr float k_shrink_rate_low = -1.0f;
constexpr float k_shrink_rate_high = -0.4f;
constexpr float k_grow_rate_low = 0.4f;
constexpr float k_grow_rate_high = 1.0f;

constexpr float k_float_speed = 0.5f;
constexpr int k_turn_period = 40;
constexpr float k_turn_rate = 1.0f;
constexpr float k_turn_delay = 20.0f;

constexpr int k_bubble_burst_strip = 2;
constexpr int k_bubble_points = 10;
constexpr int k_aimed_shot = 19;
constexpr int k_aimed_state = 1;

// The bubble leaves once it is this far past the view's edges.
constexpr float k_bubble_gone_right = 360.0f;
constexpr float k_bubble_gone_left = 40.0f;
constexpr float k_bubble_gone_below = 260.0f;
constexpr float k_bubble_gone_above = 20.0f;

void bubble_starts(c_med& bubble) {
    if (bubble.i14 != 0) return;
    bubble.i14 = 1;
    const float across_rate = math_rnd(1.0f);
    // Each rate is 0.5 plus half a math_rnd(1.0f) draw; i14 stays 1 afterwards, so the seeding
    // happens once.
    bubble.f9 = k_wobble_rate_base + k_wobble_rate_spread * across_rate;
    const float down_rate = math_rnd(1.0f);
    bubble.f10 = k_wobble_rate_base + k_wobble_rate_spread * down_rate;
}

void bubble_hatches(c_med& bubble) {
    if (anim_clock_4 == 0) {
        if (bubble.i1 == 0) {
            bubble.frame += 1;
            // In the tick frame reaches 3, i1 becomes 1 and the check below advances it again to
            // 4; from then on frames run 4..8 and wrap to 3 on reaching 9.
            if (bubble.frame == k_hatch_last_frame) bubble.i1 = 1;
        }
        if (bubble.i1 == 1) bubble.frame += 1;
        if (bubble.frame == k_float_past_frame) bubble.frame = k_float_first_frame;
    }
    if (bubble.i1 == 1) {
        // i2 counts updates since hatching, so the bubble starts floating 8 updates after its
        // shell opens.
        bubble.i2 = add_wrapped(bubble.i2, 1);
        if (bubble.i2 == k_floats_after && bubble.state == k_bubble_hatching) bubble.state = k_bubble_floating;
    }
    // The creature's own four-frame cycle, kept in timer and advanced on anim_clock_2 ticks.
    if (anim_clock_2 == 0) bubble.timer = (bubble.timer + 1) % k_creature_frames;
}

void creature_wobbles(c_med& bubble) {
    // The creature sits at f2, f3: on the bubble while hatching, offset by f6, f8 while floating;
    // other states leave it where it was, which bubble_ends aims from.
    if (bubble.state == k_bubble_hatching) {
        bubble.f2 = bubble.x;
        bubble.f3 = bubble.y;
    } else if (bubble.state == k_bubble_floating) {
        bubble.f2 = bubble.x + bubble.f6;
        bubble.f3 = bubble.y + bubble.f8;
        bubble.f6 += bubble.f9;
        bubble.f8 += bubble.f10;
    }
    for (const WobbleAxis& axis : k_wobble_axes) {
        float& offset = bubble.*axis.offset;
        int& shrinking = bubble.*axis.shrinking;
        // Example: offset 3.8 with rate 0.7 becomes 4.5 above, is clamped here to 4 in the same
        // update and gets a rate in -1..-0.4, so the creature position, read before the step,
        // stays within -3..4.
        if (offset > k_wobble_high && shrinking == 0) {
            offset = k_wobble_high;
            shrinking = 1;
            bubble.*axis.rate = math_rnd_range(k_shrink_rate_low, k_shrink_rate_high);
        }
        if (offset < k_wobble_low && shrinking == 1) {
            offset = k_wobble_low;
            shrinking = 0;
            bubble.*axis.rate = math_rnd_range(k_grow_rate_low, k_grow_rate_high);
        }
    }
}

void bubble_floats(c_med& bubble) {
    if (bubble.state != k_bubble_floating) return;
    // Heading f1 is in degrees: sin moves x and cos moves y, so heading 0 drifts straight toward
    // larger y at 0.5 per update.
    bubble.x += k_float_speed * sin_deg(bubble.f1);
    bubble.y += k_float_speed * cos_deg(bubble.f1);
    bubble.i4 += 1;
    // Every 40 counts a new turn rate f11 in -1..1 degrees per update is drawn; i4 restarts at
    // int(-20 x draw), so the next redraw comes 40 to 60 updates later.
    if (bubble.i4 == k_turn_period) {
        bubble.f11 = math_rnd_range(-k_turn_rate, k_turn_rate);
        const float delay = math_rnd(1.0f);
        bubble.i4 = trunc_to_int(-k_turn_delay * delay);
    }
    bubble.f1 += bubble.f11;
}

void bubble_ends(c_med& bubble) {
    if (bubble.state == k_bubble_shot) {
        spawn_explosion(trunc_to_int(bubble.x), trunc_to_int(bubble.y), k_bubble_burst_strip);
        play_sfx(snd_explo5, sfx_channel_2, 0);
        award_points(bubble, k_bubble_points);
        // The target is kept in i12 and handed to the shot; with one player it is 3.
        bubble.i12 = aimed_shot_target();
        // The aimed shot leaves from the creature's position f2, f3, not the bubble's.
        spawn_enemy_shot(k_aimed_shot, trunc_to_int(bubble.f2), trunc_to_int(bubble.f3), k_aimed_state, 0.0f, 0, 0, 0.0f,
                         0, 0, bubble.i12);
    }
    if (bubble.state == k_bubble_popped_on_player)
        spawn_explosion(trunc_to_int(bubble.x), trunc_to_int(bubble.y), k_bubble_burst_strip);
    // Out once x is more than 360 right or 40 left of camera_x, or y more than 260 below or 20
    // above camera_y.
    const bool off_view = bubble.x > camera_x + k_bubble_gone_right || bubble.x < camera_x - k_bubble_gone_left ||
                          bubble.y > camera_y + k_bubble_gone_below || bubble.y < camera_y - k_bubble_gone_above;
    if (off_view) bubble.state = k_bubble_left_view;
    // All three end states remove the bubble in the update they appear, so a shot bubble's
    // explosion, points and aimed shot happen exactly once.
    if (bubble.state == k_bubble_shot || bubble.state == k_bubble_popped_on_player ||
        bubble.state == k_bubble_left_view)
        bubble.remove = 1;
}

// ---- Egg (kind 45) ------------------------------------------------------------------------------------

constexpr int k_egg_popped_by_bomb = 2;
constexpr int k_egg_open = 3;
constexpr int k_egg_closing = 4;

constexpr int k_egg_closed_frames = 5;
constexpr int k_egg_open_frames = 6;
// Counting up one frame per anim_clock_5 tick from 0, the egg is shut after four ticks.
constexpr int k_egg_closed_at_frame = 3;  // closing past it, the egg is shut
constexpr float k_egg_first_frames = 5.0f;

// The updates an egg stays open (the same for one and two players).
const DifficultyRow<int> k_egg_open_time{260, 260, 250, 250, 220, 220};

constexpr int k_drop_shot = 66;
constexpr int k_drop_state = 1;
constexpr int k_drops_per_pop = 3;
// Only eggs spawned in state 1, kept in i3, shed drops.
constexpr int k_egg_with_drops = 1;
constexpr float k_drop_speed = 3.0f;
constexpr float k_drop_frames = 3.0f;
constexpr float k_drop_spread = 15.0f;
constexpr float k_drop_dx = -6.0f;
constexpr float k_drop_dy = 3.0f;
constexpr float k_egg_gone_behind = 60.0f;

void egg_animates(c_med& egg) {
    if (anim_clock_5 != 0) return;
    if (egg.state < k_egg_open) egg.frame = (egg.frame + 1) % k_egg_closed_frames;
    if (egg.state == k_egg_open) egg.frame = (egg.frame + 1) % k_egg_open_frames;
    if (egg.state == k_egg_closing) egg.frame += 1;
}

void egg_opens_and_closes(c_med& egg) {
    if (egg.state == k_egg_closing && egg.frame > k_egg_closed_at_frame) {
        // Returns to its resting variant, 0 or 1, with the open counter cleared, ready to be
        // popped again.
        egg.state = egg.i3;
        egg.frame = 0;
        egg.i1 = 0;
    }
    if (egg.state == k_egg_open) {
        egg.i1 += 1;
        // i1 counts open updates; with the row's first entry the egg starts closing after 260.
        if (const int* open_time = by_difficulty(k_egg_open_time); open_time != nullptr && egg.i1 == *open_time) {
            egg.frame = 0;
            egg.state = k_egg_closing;
            egg.i1 = 0;
        }
    }
}

void egg_sheds_drops(c_med& egg) {
    // egg_opens_and_closes has already raised i1, so it is 1 only in the first open update: three
    // drops per opening.
    if (egg.state != k_egg_open || egg.i1 >= 2 || egg.i3 != k_egg_with_drops) return;
    // i2 serves as the loop counter and is left at 3.
    for (egg.i2 = 0; egg.i2 < k_drops_per_pop; ++egg.i2) {
        const float speed = math_rnd(k_drop_speed);
        const float look = math_rnd(k_drop_frames);
        const float spread = math_rnd(k_drop_spread);
        // Each drop lands rnd(15) - 6 pixels across from egg.x and 3 below it, with speed rnd(3)
        // and int(rnd(3)) as its look.
        spawn_enemy_shot(k_drop_shot, trunc_to_int(egg.x + spread + k_drop_dx), trunc_to_int(egg.y + k_drop_dy),
                         k_drop_state, 0.0f, trunc_to_int(look), 0, speed, 0, 0, 0);
    }
}

}  // namespace

void behave_wormey(c_med& actor) {
    // The timer freezes while i6 is nonzero; the helpers below still run.
    if (actor.i6 == 0) actor.timer = (actor.timer + 1) % k_worm_cycle;
    worm_moves(actor);
    worm_cycle(actor);
    worm_blows(actor);
    worm_shapes(actor);
    // With no row entry for the difficulty the worm never dies of its hits.
    if (const int* limit = by_difficulty(k_worm_hit_limit); limit != nullptr && actor.damage > *limit)
        actor.state = k_worm_dying;
    if (actor.state == k_worm_dying) worm_dies(actor);
    // Also removed once more than 150 pixels left of the view's left edge.
    if (actor.state == k_worm_dying || actor.x < camera_x - k_worm_gone_behind) actor.remove = 1;
}

void behave_wormey_bubble(c_med& actor) {
    bubble_starts(actor);
    bubble_hatches(actor);
    creature_wobbles(actor);
    bubble_floats(actor);
    actor.shot_through = true;
    bubble_ends(actor);
}

void behave_egg(c_med& actor) {
    // States 0 and 1 are the resting variants, copied into i3 every update so closing can return
    // there; states 2 to 4 leave i3 alone.
    if (actor.state == 0 || actor.state == 1) actor.i3 = actor.state;
    actor.i7 = add_wrapped(actor.i7, 1);
    // In the first update the frame is set to int(rnd(5)), so eggs do not animate in step.
    if (actor.i7 == 1) {
        const float first = math_rnd(k_egg_first_frames);
        actor.frame = trunc_to_int(first);
    }
    egg_animates(actor);
    egg_opens_and_closes(actor);
    egg_sheds_drops(actor);
    actor.shot_through = true;
    // State 2 lasts through this update's helpers, animated as closed; from the next update
    // opens_and_closes counts i1 and the drops are shed, and the sound plays once since the state
    // leaves 2 here.
    if (actor.state == k_egg_popped_by_bomb) {
        actor.state = k_egg_open;
        play_sfx(snd_explo5, sfx_channel_2, 0);
    }
    if (actor.x < camera_x - k_egg_gone_behind) actor.remove = 1;
}

}  // namespace zv
