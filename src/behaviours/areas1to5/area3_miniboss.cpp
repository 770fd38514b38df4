#include "behaviours/areas1to5/area3_miniboss.h"

#include <iterator>

#include "actors/projectile.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// The walker's states: 0 to 2 and 6 facing left, 3 to 5 and 7 facing right, 8 and 9 dying.
constexpr int k_walk_left = 0;
constexpr int k_walk_right = 3;
constexpr int k_first_dying = 8;
constexpr int k_states = 10;

constexpr int k_head_up = 0;
constexpr int k_head_down = 1;

// ---- Poses: where the armour and the head sit in each frame of the body ------------------------------

// Armour offsets of a body pose: first, second, third plate x; fourth plate x, y and height.
struct BodyPose {
    int i12, i16, i17, i13, i26, i27;
};
constexpr BodyPose k_body_poses[] = {
    {17, 45, 58, 61, 30, 22}, {17, 45, 58, 58, 32, 17}, {17, 45, 58, 55, 32, 17}, {17, 45, 58, 45, 32, 17},
    {43, 30, 15, 5, 30, 22},  {43, 30, 15, 8, 32, 17},  {43, 30, 15, 11, 32, 17}, {43, 30, 15, 21, 32, 17},
};

// The head box of a head pose: x offset, y offset, width, height. Poses 0 and 5 (head up) hide it
// 500 pixels below the body, where no shot and no player reaches it.
struct HeadPose {
    int i28, i29, i25, i30;
};
constexpr HeadPose k_head_poses[] = {
    {56, 500, 18, 16}, {56, 68, 18, 16}, {56, 71, 18, 21}, {56, 78, 18, 21}, {56, 83, 18, 21},
    {56, 500, 18, 16}, {13, 68, 18, 16}, {13, 71, 18, 21}, {13, 78, 18, 21}, {13, 83, 18, 21},
};

// ---- The two facings --------------------------------------------------------------------------------

struct WalkPose {
    int body, head;
};

// Everything that differs between walking left and walking right: the states of the facing, its
// stride, its poses, where it throws, spits, lets crawlers out and burns, where it turns, and
// which way a touched player is thrown.
struct Facing {
    int walk, throwing, head_attack, burst, dying;
    float stride;                   // x per step
    WalkPose walk_pose[2];          // head up, head down
    int body_lowered, body_raised;  // the body pose with the head fully down, fully up
    int head_lowered, head_raised;  // the head pose likewise
    int throw_dx;
    float throw_sign;               // the thrown objects' sideways speed points this way
    int spit_dx, spit_ib;           // the spit drifts by -ib pixels an update
    int crawler_dx;
    int c_med::*interrupt;          // what cut the facing's throw short
    float turn_at;                  // walking past this it turns round...
    float turn_shift;               // ...and steps back by this
    float blast_dx, blast_from, blast_to;
    int thrown_into;                // the death state of a player it touches
};
constexpr int k_left = 0;
constexpr int k_right = 1;
const Facing k_facings[] = {
    // facing left
    {0, 1, 2, 6, 8, -12.0f, {{0, 0}, {3, 4}}, 3, 0, 4, 0, 17, -1.0f, 60, 2, 55, &c_med::i23, 3968.0f, 0.0f,
     57.0f, -30.0f, 6.0f, 13},
    // facing right
    {3, 4, 5, 7, 9, 12.0f, {{4, 5}, {7, 9}}, 7, 4, 9, 5, 75, 1.0f, 31, -2, 11, &c_med::i24, 4244.0f, -24.0f,
     32.0f, 30.0f, -6.0f, 14},
};
constexpr int k_facing_of_state[k_states] = {k_left,  k_left,  k_left,  k_right, k_right,
                                             k_right, k_left,  k_right, k_left,  k_right};

const Facing* facing_of(const c_med& actor) {
    if (actor.state < 0 || actor.state >= k_states) return nullptr;
    return &k_facings[k_facing_of_state[actor.state]];
}

void rise_to(int& value, int top) {
    if (value < top) ++value;
}

void fall_to(int& value, int bottom) {
    if (value > bottom) --value;
}

// ---- Walking ---------------------------------------------------------------------------------------------

constexpr int k_step_cycle = 120;
constexpr int k_half_cycle = 60;
constexpr int k_raised_frame = 3;  // the lifted foot of the first half-cycle
constexpr int k_stride_frames = 6;
constexpr int k_stomps_at[] = {24, 84};
// The body moves while its foot is in the air: three steps in each window of the cycle.
struct StepWindow {
    int after, before;
};
constexpr StepWindow k_step_windows[] = {{0, 25}, {60, 85}};
constexpr int k_walks_before_throw = 400;  // head up; a walk after an attack starts at 200

void stomp(const c_med& actor) {
    play_sfx(snd_stomp, sfx_channel_6, 0);
    spawn_enemy_shot(408, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, 3.0f, 0, 0, 0.0f, 0, 0,
                     trunc_to_int(camera_y));
}

void walk_clock(c_med& actor) {
    if (actor.state != k_walk_left && actor.state != k_walk_right) return;
    actor.i1 = add_wrapped(actor.i1, 1);
    actor.timer = (actor.timer + 1) % k_step_cycle;
}

void walk(c_med& actor, const Facing& facing) {
    if (actor.state != facing.walk) return;
    if (actor.i6 == k_head_up || actor.i6 == k_head_down) {
        actor.i2 = facing.walk_pose[actor.i6].body;
        actor.i7 = facing.walk_pose[actor.i6].head;
    }
    if (anim_clock_8 == 0) {
        if (actor.timer > 0 && actor.timer < k_half_cycle) rise_to(actor.frame, k_raised_frame);
        if (actor.timer > k_half_cycle) actor.frame = (actor.frame + 1) % k_stride_frames;
    }
    for (int at : k_stomps_at)
        if (actor.timer == at) stomp(actor);
    if (actor.timer > k_half_cycle && actor.frame == 1) actor.frame = 0;
    if (anim_clock_8 != 0) return;
    for (const StepWindow& window : k_step_windows)
        if (actor.timer > window.after && actor.timer < window.before) actor.x += facing.stride;
}

// ---- Throwing -------------------------------------------------------------------------------------------

constexpr float k_first_throw_speed = 0.2f;
constexpr float k_throw_speed_step = 0.55f;
constexpr float k_last_throw_speed = 4.0f;  // seven throws at most
constexpr int k_throw_winds_up = 21;
constexpr int k_throw_frames = 4;
constexpr int k_throw_frame = 2;
constexpr int k_throw_phase = 3;  // of anim_clock_5
constexpr int k_throw_ends_at = 190;
constexpr int k_head_down_first_frame = 9;

void start_throw(c_med& actor, const Facing& facing) {
    if (actor.state != facing.walk || actor.i1 <= k_walks_before_throw || actor.frame != 0) return;
    actor.f2 = k_first_throw_speed;
    actor.i1 = 0;
    actor.state = facing.throwing;
    stomp(actor);
}

void throw_objects(c_med& actor, const Facing& facing) {
    if (actor.state != facing.throwing) return;
    actor.i1 = add_wrapped(actor.i1, 1);
    if (actor.i1 >= k_throw_winds_up) {
        if (anim_clock_5 == 0) {
            actor.frame = (actor.frame + 1) % k_throw_frames;
        } else if (anim_clock_5 == k_throw_phase && actor.frame == k_throw_frame && actor.f2 < k_last_throw_speed) {
            spawn_enemy_shot(21, trunc_to_int(actor.x + static_cast<float>(facing.throw_dx)),
                             trunc_to_int(actor.y + 26.0f), 1, 1.0f, 0, 0, facing.throw_sign * (actor.f2 + 0.2f), 0,
                             0, 0);
            actor.f2 += k_throw_speed_step;
        }
    }
    if (actor.i1 == k_throw_ends_at) {
        actor.i1 = 0;
        actor.state = facing.head_attack;
        actor.frame = actor.i6 == k_head_up ? 0 : k_head_down_first_frame;
    }
}

// ---- Head attack ---------------------------------------------------------------------------------------

constexpr int k_spit_at = 60;
constexpr int k_head_sound_frame = 3;
constexpr int k_head_lowered_frame = 4;  // above it the head goes down, below it the body comes up
constexpr int k_last_head_frame = 9;
constexpr int k_head_raises_after = 80;
constexpr int k_head_held_from = 8;      // below it the head goes up
constexpr int k_lowering_ends_at = 150;
constexpr int k_raising_ends_at = 230;
constexpr int k_walk_after_attack = 200;

void spit(const c_med& actor, const Facing& facing) {
    const float fb = math_rnd_range(-0.2f, -2.0f);
    const float fa = math_rnd_range(2.0f, 3.0f);
    spawn_enemy_shot(23, trunc_to_int(actor.x + static_cast<float>(facing.spit_dx)), trunc_to_int(actor.y + 97.0f),
                     1, fa, 0, 0, fb, 0, 0, facing.spit_ib);
}

void lower_head(c_med& actor, const Facing& facing) {
    if (anim_clock_5 == 0) {
        if (actor.frame == k_head_sound_frame) play_sfx(snd_head, sfx_channel_7, 0);
        rise_to(actor.i2, facing.body_lowered);
        rise_to(actor.frame, k_last_head_frame);
        if (actor.frame > k_head_lowered_frame) rise_to(actor.i7, facing.head_lowered);
    }
    if (actor.i1 == k_spit_at) spit(actor, facing);
    if (actor.i1 == k_lowering_ends_at) {
        actor.i1 = k_walk_after_attack;
        actor.state = facing.walk;
        actor.timer = 0;
        actor.i6 = k_head_down;
        actor.frame = 0;
    }
}

void raise_head(c_med& actor, const Facing& facing) {
    if (anim_clock_5 == 0) {
        if (actor.frame < k_head_lowered_frame) fall_to(actor.i2, facing.body_raised);
        if (actor.i1 > k_head_raises_after) fall_to(actor.frame, 0);
        if (actor.frame < k_head_held_from) fall_to(actor.i7, facing.head_raised);
    }
    if (actor.i1 == k_spit_at) spit(actor, facing);
    if (actor.i1 == k_raising_ends_at) {
        actor.frame = 0;
        actor.i1 = 0;
        actor.timer = 0;
        actor.state = facing.burst;
        actor.i6 = k_head_up;
    }
}

void head_attack(c_med& actor, const Facing& facing) {
    if (actor.state != facing.head_attack) return;
    actor.i1 = add_wrapped(actor.i1, 1);
    if (actor.i6 == k_head_up) {
        lower_head(actor, facing);
    } else if (actor.i6 == k_head_down) {
        raise_head(actor, facing);
    }
}

// ---- Crawler burst -------------------------------------------------------------------------------------

const DifficultyRow<int> k_emissions_minus_one{2, 2, 3, 3, 4, 4};
constexpr int k_last_burst_frame = 7;
constexpr int k_burst_pause = -20;
constexpr int k_crawl_sound_frame = 4;
constexpr int k_crawler_frame = 5;
constexpr int k_interrupt_none = 0;
constexpr int k_interrupt_behind = 1;  // a player behind it: the burst, then a head attack
constexpr int k_interrupt_done = 2;

void count_emissions(c_med& actor) {
    if (const int* allowed = by_difficulty(k_emissions_minus_one)) actor.i18 = *allowed;
}

void crawler_burst(c_med& actor, const Facing& facing) {
    if (actor.state != facing.burst) return;
    actor.i1 = add_wrapped(actor.i1, 1);
    if (anim_clock_5 == 0 && actor.i1 > 0) ++actor.frame;
    if (actor.frame > k_last_burst_frame) {
        actor.i11 = add_wrapped(actor.i11, 1);
        actor.frame = 0;
        actor.i1 = k_burst_pause;
    }
    if (anim_clock_5 == 0) {
        if (actor.frame == k_crawl_sound_frame) play_sfx(snd_crawl, sfx_channel_8, 0);
        if (actor.frame == k_crawler_frame)
            spawn_enemy_shot(93, trunc_to_int(actor.x + static_cast<float>(facing.crawler_dx)),
                             trunc_to_int(actor.y + 64.0f), 0, 0.0f, 0, 0, 1.0f, 0, 0, 0);
    }
    if (actor.i11 <= actor.i18 || actor.frame != 0) return;
    int& interrupt = actor.*facing.interrupt;
    if (interrupt == k_interrupt_behind) {
        actor.state = facing.head_attack;
        actor.i1 = 0;
        interrupt = k_interrupt_done;
    } else if (interrupt == k_interrupt_none || interrupt == k_interrupt_done) {
        actor.state = facing.walk;
        actor.i1 = k_walk_after_attack;
        actor.timer = 0;
    } else {
        return;
    }
    actor.frame = 0;
    actor.i11 = 0;
}

// ---- Turning, flash and boxes -----------------------------------------------------------------------

// Walking past the end of its beat it turns round, keeping head and counters, and forgets what cut
// short its throws in the facing it leaves.
void turn(c_med& actor, const Facing& facing, const Facing& other) {
    if (actor.state != facing.walk) return;
    const bool past = facing.stride < 0.0f ? actor.x < facing.turn_at : actor.x > facing.turn_at;
    if (!past) return;
    actor.state = other.walk;
    actor.*facing.interrupt = k_interrupt_none;
    actor.x += facing.turn_shift;
}

constexpr int k_flicker_rows = 5;

void flash(c_med& actor) {
    if (actor.i5 > 0) --actor.i5;
    if (anim_clock_2 == 0) actor.i22 = (actor.i22 + 1) % k_flicker_rows;
}

void set_boxes(c_med& actor) {
    if (actor.i2 >= 0 && actor.i2 < static_cast<int>(std::size(k_body_poses))) {
        const BodyPose& body = k_body_poses[actor.i2];
        actor.i12 = body.i12;
        actor.i16 = body.i16;
        actor.i17 = body.i17;
        actor.i13 = body.i13;
        actor.i26 = body.i26;
        actor.i27 = body.i27;
    }
    if (actor.i7 >= 0 && actor.i7 < static_cast<int>(std::size(k_head_poses))) {
        const HeadPose& head = k_head_poses[actor.i7];
        actor.i28 = head.i28;
        actor.i29 = head.i29;
        actor.i25 = head.i25;
        actor.i30 = head.i30;
    }
    if (actor.state >= 0 && actor.state < k_first_dying) actor.i31 = facing_of(actor)->thrown_into;
}

// ---- Death ----------------------------------------------------------------------------------------------

// Only hits on the head count. A game of neither one nor two players has no limit.
const DifficultyRow<int> k_hit_limit{140, 200, 190, 245, 220, 290};

constexpr int k_dying_frames = 4;
constexpr int k_burns_until = 130;
constexpr int k_rings_after = 133;
constexpr int k_rings_before = 145;
constexpr int k_ring_step = 45;
constexpr int k_ring_last = 360;
constexpr int k_big_blast_at = 125;
constexpr int k_gone_at = 150;
constexpr int k_points = 4500;
constexpr int k_beaten_progress = 6;

void death_test(c_med& actor) {
    if (actor.state < 0 || actor.state >= k_first_dying) return;
    const int* limit = hit_limit_for_players(k_hit_limit);
    if (limit == nullptr || actor.damage <= *limit) return;
    actor.state = facing_of(actor)->dying;
    actor.frame = 0;
}

// A point on the burning body: the y offset drawn before the x offset.
struct BurnPoint {
    int x, y;
};
BurnPoint burn_point(const c_med& actor, const Facing& facing) {
    const float dy = math_rnd_range(-20.0f, 45.0f);
    const float dx = math_rnd_range(facing.blast_from, facing.blast_to);
    return {trunc_to_int(actor.x + facing.blast_dx + dx), trunc_to_int(actor.y + 50.0f + dy)};
}

void burn(const c_med& actor, const Facing& facing) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    const BurnPoint blast = burn_point(actor, facing);
    spawn_explosion(blast.x, blast.y, 2);
    const float look = math_rnd_range(6.0f, 12.0f);
    const float sideways = math_rnd_range(-3.0f, 3.0f);
    const float rise = math_rnd_range(2.0f, 3.5f);
    const BurnPoint piece = burn_point(actor, facing);
    spawn_enemy_shot(402, piece.x, piece.y, 0, rise, 0, 0, sideways, 0, 2, trunc_to_int(look));
}

void throw_ring(c_med& actor) {
    const int x = trunc_to_int(actor.x + 47.0f);
    const int y = trunc_to_int(actor.y + 50.0f);
    for (actor.i8 = 0; actor.i8 <= k_ring_last; actor.i8 += k_ring_step)
        spawn_enemy_shot(403, x, y, 0, static_cast<float>(actor.i8), 0, 2, 4.0f, -9, 0, 10);
}

void beaten(c_med& actor) {
    award_points(actor, k_points);
    actor.remove = 1;
    area_progress = k_beaten_progress;
    if (ach_miniboss_3_killed == 0) ach_miniboss_3_killed = 1;
    net_miniboss_3_killed = 1;
}

void dying(c_med& actor) {
    if (actor.state < k_first_dying || actor.state >= k_states) return;
    const Facing& facing = *facing_of(actor);
    if (anim_clock_3 == 0) actor.frame = (actor.frame + 1) % k_dying_frames;
    actor.i4 = add_wrapped(actor.i4, 1);
    if (anim_clock_7 == 0 && actor.i4 > 0 && actor.i4 < k_burns_until) burn(actor, facing);
    if (anim_clock_3 == 0 && actor.i4 > k_rings_after && actor.i4 < k_rings_before) throw_ring(actor);
    if (actor.i4 == k_big_blast_at) play_sfx(snd_explo7, sfx_channel_9, 0);
    if (actor.i4 == k_gone_at) beaten(actor);
}

}  // namespace

void behave_area3_miniboss(c_med& actor) {
    const Facing& left = k_facings[k_left];
    const Facing& right = k_facings[k_right];
    walk_clock(actor);
    walk(actor, left);
    start_throw(actor, left);
    throw_objects(actor, left);
    head_attack(actor, left);
    walk(actor, right);
    start_throw(actor, right);
    throw_objects(actor, right);
    head_attack(actor, right);
    count_emissions(actor);
    crawler_burst(actor, left);
    crawler_burst(actor, right);
    turn(actor, left, right);
    turn(actor, right, left);
    flash(actor);
    set_boxes(actor);
    death_test(actor);
    dying(actor);
}

}  // namespace zv
