#include "behaviours/areas6to7/area7_drop_machine.h"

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

// ---- Drop machine (kind 77) ---------------------------------------------------------------------------

constexpr int k_whole = 1;
constexpr int k_losing_front = 2;
constexpr int k_front_gone = 3;
constexpr int k_destroyed = 4;

const DifficultyRow<int> k_machine_hit_limit{19, 28, 25, 36, 34, 50};

// The two-frame toggle's clock by state.
struct ToggleRow {
    int state;
    const int* clock;
};
const ToggleRow k_toggles[] = {
    {k_whole, &anim_clock_10},
    {k_losing_front, &anim_clock_10},
    {k_front_gone, &anim_clock_7},
    {k_destroyed, &anim_clock_6},
};

// A machine answers a soldier's arrival while this much of the view is around it.
constexpr float k_answers_left = -33.0f;
constexpr float k_answers_right = 380.0f;
constexpr int k_mutant_carrier = 64;
constexpr int k_runs_left = 2;
constexpr float k_mutant_dx = 40.0f;
constexpr float k_outlet_dy = 83.0f;
constexpr int k_drop_kind = 78;
constexpr float k_drop_dx = 90.0f;

// On hard the whole machine lobs a seed now and then.
constexpr int k_lobbed_shot = 437;
constexpr float k_lob_dx = 26.0f;
constexpr float k_lob_dy = 54.0f;

// The two hit rectangles by state: (x + i14, y + i18) i19 by i20 and (x + hit_count, y + 21) 88 by
// i34. The wreck keeps the last ones it had.
struct MachineRects {
    int state;
    int i14, i18, i19, i20, hit_count, i34;
};
constexpr MachineRects k_machine_rects[] = {
    {k_whole, 25, 53, 17, 56, 42, 51},
    {k_losing_front, 25, 53, 17, 56, 42, 51},
    {k_front_gone, 42, 21, 18, 30, 60, 33},
};

// Losing the front, counted in i4.
constexpr int k_front_rings_at[] = {50, 55};
constexpr int k_front_off_at = 60;
constexpr float k_front_blast_dx = 30.0f;
constexpr float k_front_blast_dy = 85.0f;
constexpr float k_front_ring_dx = 57.0f;
constexpr float k_front_ring_dy = 80.0f;
constexpr float k_front_ring_speed = 2.0f;
constexpr int k_front_ring_pattern = 10;
constexpr int k_front_ring_life = 10;

// The wreck, counted in i4.
constexpr int k_wreck_blasts_until = 57;
constexpr int k_gibs_at = 52;
constexpr int k_rings_at = 57;
constexpr int k_gone_at = 70;
constexpr float k_wreck_blast_dx = 70.0f;
constexpr float k_wreck_blast_dy = 60.0f;
constexpr int k_machine_points = 900;

struct GibRow {
    float dx, dy, fa, fb;
};
constexpr GibRow k_gibs[] = {
    {69.0f, 25.0f, 6.0f, 0.6f},  {61.0f, 25.0f, 6.0f, -0.6f}, {74.0f, 28.0f, 5.5f, 1.6f},
    {56.0f, 28.0f, 5.5f, -1.6f}, {80.0f, 32.0f, 4.5f, 3.0f},  {50.0f, 32.0f, 4.5f, -3.0f},
};
constexpr int k_gib_shot = 402;

// A ring is nine sparks of type 406 at 0, 45, ..., 360 degrees.
constexpr int k_ring_shot = 406;
constexpr int k_ring_spokes = 9;
constexpr int k_ring_step = 45;
constexpr int k_ring_variant = 2;

// The wreck's three rings for each angle a, from the bottom up: (dy, angle offset, speed).
struct WreckRingRow {
    float dy;
    int turn;
    float fb;
};
constexpr WreckRingRow k_wreck_rings[] = {{85.0f, 0, 2.0f}, {55.0f, 20, 2.9f}, {25.0f, 40, 2.0f}};
constexpr float k_wreck_ring_dx = 65.0f;
constexpr int k_wreck_ring_pattern = 11;

void animate_machine(c_med& actor) {
    for (const ToggleRow& row : k_toggles)
        if (actor.state == row.state && *row.clock == 0) actor.frame = 1 - actor.frame;
    if (anim_clock_4 == 0) actor.timer = add_wrapped(actor.timer, 1) % 12;
    if (anim_clock_6 == 0) actor.i1 = add_wrapped(actor.i1, 1) % 6;
    if (anim_clock_5 == 0) actor.i2 = add_wrapped(actor.i2, 1) % 9;
}

// A soldier that reached an intake asks for a release; the first machine near the view answers.
void answer_request(const c_med& actor) {
    if (actor.x <= camera_x + k_answers_left || actor.x >= camera_x + k_answers_right) return;
    if (drop_machine_release != 1) return;
    if (actor.i6 == 0) {
        if (actor.state == k_whole) {
            spawn_enemy_shot(k_mutant_carrier, trunc_to_int(actor.x + k_mutant_dx), trunc_to_int(actor.y + k_outlet_dy),
                             0, 0.0f, 0, k_runs_left, 0.0f, 0, 0, 0);
        } else if (actor.state == k_front_gone) {
            spawn_actor(trunc_to_int(actor.x + k_drop_dx), trunc_to_int(actor.y + k_outlet_dy), k_drop_kind, 0, 1, 0, 0,
                        0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        }
    }
    drop_machine_release = 0;
}

void lob_seed(const c_med& actor) {
    if (anim_clock_26 != 0 || difficulty != u"hard" || actor.state >= k_front_gone) return;
    const float b = math_rnd_range(1.0f, 2.0f);
    const float a = math_rnd_range(0.4f, 1.5f);
    spawn_enemy_shot(k_lobbed_shot, trunc_to_int(actor.x + k_lob_dx), trunc_to_int(actor.y + k_lob_dy), 0, a, 0, 0, b,
                     0, 0, 0);
}

void set_machine_rects(c_med& actor) {
    for (const MachineRects& r : k_machine_rects) {
        if (actor.state != r.state) continue;
        actor.i14 = r.i14;
        actor.i18 = r.i18;
        actor.i19 = r.i19;
        actor.i20 = r.i20;
        actor.hit_count = r.hit_count;
        actor.i34 = r.i34;
    }
}

void test_machine_limit(c_med& actor) {
    const int* limit = hit_limit_for_players(k_machine_hit_limit);
    if (limit == nullptr || actor.damage <= *limit) return;
    if (actor.state == k_whole) {
        actor.state = k_losing_front;
    } else if (actor.state == k_front_gone) {
        actor.state = k_destroyed;
    }
}

void front_ring(const c_med& actor) {
    const int x = trunc_to_int(actor.x + k_front_ring_dx);
    const int y = trunc_to_int(actor.y + k_front_ring_dy);
    for (int spoke = 0; spoke < k_ring_spokes; ++spoke)
        spawn_enemy_shot(k_ring_shot, x, y, 0, static_cast<float>(spoke * k_ring_step), 0, k_ring_variant,
                         k_front_ring_speed, k_front_ring_pattern, 0, k_front_ring_life);
}

void loses_front(c_med& actor) {
    actor.i4 = add_wrapped(actor.i4, 1);
    if (anim_clock_7 == 0) {
        play_sfx(snd_explo2, sfx_channel_1, 0);
        const float a = math_rnd_range(-15.0f, 15.0f);
        const float b = math_rnd_range(-15.0f, 40.0f);
        spawn_explosion(trunc_to_int(actor.x + k_front_blast_dx + b), trunc_to_int(actor.y + k_front_blast_dy + a), 2);
    }
    for (int at : k_front_rings_at)
        if (actor.i4 == at) front_ring(actor);
    if (actor.i4 == k_front_off_at) {
        actor.state = k_front_gone;
        actor.i4 = 0;
        // The second stage takes a full hit limit of its own.
        actor.damage = 0;
    }
}

void breaks_up(c_med& actor) {
    actor.i4 = add_wrapped(actor.i4, 1);
    if (anim_clock_7 == 0 && actor.i4 < k_wreck_blasts_until) {
        play_sfx(snd_explo2, sfx_channel_1, 0);
        const float a = math_rnd_range(-35.0f, 35.0f);
        const float b = math_rnd_range(-20.0f, 20.0f);
        spawn_explosion(trunc_to_int(actor.x + k_wreck_blast_dx + b), trunc_to_int(actor.y + k_wreck_blast_dy + a), 2);
    }
    if (actor.i4 == k_gibs_at) {
        for (const GibRow& gib : k_gibs) {
            const float life = math_rnd_range(6.0f, 12.0f);
            spawn_enemy_shot(k_gib_shot, trunc_to_int(actor.x + gib.dx), trunc_to_int(actor.y + gib.dy), 0, gib.fa, 0,
                             0, gib.fb, 0, 1, trunc_to_int(life));
        }
    }
    if (actor.i4 == k_rings_at) {
        const int x = trunc_to_int(actor.x + k_wreck_ring_dx);
        for (int spoke = 0; spoke < k_ring_spokes; ++spoke) {
            const int angle = spoke * k_ring_step;
            for (const WreckRingRow& ring : k_wreck_rings)
                spawn_enemy_shot(k_ring_shot, x, trunc_to_int(actor.y + ring.dy), 0,
                                 static_cast<float>(angle + ring.turn), 0, k_ring_variant, ring.fb,
                                 k_wreck_ring_pattern, 0, angle / 30 + 4);
        }
        play_sfx(snd_blow, sfx_channel_2, 0);
    }
    if (actor.i4 == k_gone_at) {
        award_points(actor, k_machine_points);
        // The area's script shuts the soldier post that fed this machine.
        drop_machines_destroyed = add_wrapped(drop_machines_destroyed, 1);
        actor.remove = 1;
    }
}

using Work = void (*)(c_med&);
struct StateWork {
    int state;
    Work work;
};
// Walked in order each update; a state entered in a row runs at once when its row comes later.
constexpr StateWork k_machine_states[] = {
    {k_losing_front, loses_front},
    {k_destroyed, breaks_up},
};

// ---- Machine drop (kind 78) ---------------------------------------------------------------------------

constexpr int k_rolling = 1;
constexpr int k_falling = 2;
constexpr int k_shot = 3;
constexpr int k_out_of_view = 4;
constexpr int k_landed = 5;

constexpr int k_rolling_pose = 4;
constexpr int k_falling_pose = 12;
constexpr int k_drops_at = 5;  // falling counter: the drop leaves the edge
constexpr int k_full_drop_at = 10;
constexpr float k_fall_gain = 0.12f;
constexpr float k_fall_cap = 5.0f;
constexpr float k_start_speed = 0.7f;
constexpr float k_speed_spread = 0.3f;
constexpr float k_gone_below = 270.0f;
constexpr float k_gone_left = -50.0f;
constexpr int k_drop_points = 50;

// The drop's rectangle (x - i14, y + i18) i19 by i20, by pose.
struct PoseRect {
    int pose;
    int i14, i18, i19, i20;
};
constexpr PoseRect k_pose_rects[] = {{k_rolling_pose, 19, 6, 33, 13}, {k_falling_pose, 13, -4, 16, 33}};

void rolls(c_med& drop) {
    drop.i3 = k_rolling_pose;
    drop.x -= drop.f3;
}

void falls(c_med& drop) {
    drop.i1 = add_wrapped(drop.i1, 1);
    if (drop.i1 == k_drops_at) {
        drop.i2 = 1;
        drop.i3 = k_falling_pose;
    }
    if (drop.i1 == k_full_drop_at) drop.i2 = 2;
    if (drop.i2 > 0) {
        drop.y += drop.f3;
        if (drop.f3 < k_fall_cap) drop.f3 += k_fall_gain;
    }
}

constexpr StateWork k_drop_moves[] = {{k_rolling, rolls}, {k_falling, falls}};

void set_pose_rect(c_med& drop) {
    for (const PoseRect& r : k_pose_rects) {
        if (drop.i3 != r.pose) continue;
        drop.i14 = r.i14;
        drop.i18 = r.i18;
        drop.i19 = r.i19;
        drop.i20 = r.i20;
    }
}

}  // namespace

void behave_drop_machine(c_med& actor) {
    animate_machine(actor);
    answer_request(actor);
    lob_seed(actor);
    set_machine_rects(actor);
    test_machine_limit(actor);
    for (const StateWork& row : k_machine_states)
        if (actor.state == row.state) row.work(actor);
}

void behave_machine_drop(c_med& drop) {
    for (const StateWork& row : k_drop_moves)
        if (drop.state == row.state) row.work(drop);
    if (anim_clock_7 == 0) drop.frame = (drop.frame + 1) % 4;
    const bool first_update = drop.timer == 0;
    drop.timer = add_wrapped(drop.timer, 1);
    if (first_update) {
        const float spread = math_rnd(k_speed_spread);
        drop.f3 = k_start_speed + spread;
    }
    // Nothing under a rolling drop: it falls. The terrain pass looks under it only after its
    // first update, so a new drop rolls from where it came out until the pass has had its say.
    if (drop.state == k_rolling && drop.i7 == 0 && !first_update) drop.state = k_falling;
    set_pose_rect(drop);
    if (drop.y > camera_y + k_gone_below || drop.x < camera_x + k_gone_left) drop.state = k_out_of_view;
    drop.shot_through = true;
    if (drop.state == k_shot) {
        play_sfx(snd_explo_d, sfx_channel_10, 0);
        spawn_explosion(trunc_to_int(drop.x), trunc_to_int(drop.y), 1);
        award_scaled_points(drop, k_drop_points);
        drop.frame = 0;
        drop.timer = 0;
    } else if (drop.state == k_landed) {
        spawn_explosion(trunc_to_int(drop.x), trunc_to_int(drop.y), 1);
    }
    if (drop.state == k_shot || drop.state == k_out_of_view || drop.state == k_landed) drop.remove = 1;
}

}  // namespace zv
