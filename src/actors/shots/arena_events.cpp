/*
 * Runs the boss-arena event carriers: each carrier shot plays its area's fixed timeline, raising
 * its frame by one every update and running, in table order, each step whose moment covers that
 * frame. The steps fade, stop and start the music, shake the camera with quake sounds, and spawn
 * the bosses and falling rubble; in area 1 they also share boss_phase. A step that sets remove
 * ends the walk at once, so the steps after it in that update are skipped.
 */
#include "actors/shots/arena_events.h"

#include <climits>

#include "actors/actor.h"
#include "actors/whole_pixels.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "platform/audio.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

// ---- Timelines ---------------------------------------------------------------------------------------
// An event is a list of moments, each {frames, step}, walked in order on every update; a step runs
// while the event's frame count lies in its frames. A moment that differs by rate gives its frames
// at 50 and at 60 updates a second, chosen by `update_rate` when it is tested.

using EventStep = void (*)(c_pats& shot);

// As the last frame of a moment, it keeps the step running every update from its first frame on.
constexpr int k_forever = INT_MAX;

// Both frame ranges are inclusive; at and during copy one range into both rates, while at_by_rate
// gives each rate its own single frame.
struct Moment {
    int first;
    int last;
    int first_at_60;
    int last_at_60;
    EventStep step;
};

constexpr Moment at(int frame, EventStep step) { return {frame, frame, frame, frame, step}; }
constexpr Moment during(int first, int last, EventStep step) { return {first, last, first, last, step}; }
constexpr Moment at_by_rate(int frame_at_50, int frame_at_60, EventStep step) {
    return {frame_at_50, frame_at_50, frame_at_60, frame_at_60, step};
}

bool in_moment(const Moment& moment, int frame) {
    if (update_rate == 60) return frame >= moment.first_at_60 && frame <= moment.last_at_60;
    return frame >= moment.first && frame <= moment.last;
}

// The frame is raised before any test, so the first update sees frame 1 and every timeline counts
// from there.
template <size_t N>
void play_timeline(c_pats& shot, const Moment (&timeline)[N]) {
    shot.frame = add_wrapped(shot.frame, 1);
    for (const Moment& moment : timeline) {
        // Checked before each moment: in area 2 at frame 80 the boss spawn and the music run, then
        // leave sets remove and nothing after it runs.
        if (shot.remove == 1) return;
        if (in_moment(moment, shot.frame)) moment.step(shot);
    }
}

// ---- Shared steps ---------------------------------------------------------------------------------------

void fade_step(c_pats&) {
    // Each call takes a hundredth of music_fade_full, so a full fade reaches zero in about 100
    // updates; once it is not positive it stays put.
    if (music_fade > 0.0f) music_fade -= music_fade_full / 100.0f;
}

void stop_music(c_pats&) { fw_stop_channel(music_channel); }

void leave(c_pats& shot) { shot.remove = 1; }

// Taking the track as a template argument makes each boss tune a plain EventStep with no stored
// data; the fade is reset to full first.
template <const std::shared_ptr<c_Sound>* Music>
void start_boss_music(c_pats&) {
    music_fade = music_fade_full;
    play_sfx(*Music, music_channel, 1);
}

void spawn_plain(int x, int y, int kind) { spawn_actor(x, y, kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f); }

// The quake: `variant` counts 0 to 5; the camera is put at one place at 3 and at the other at 0.
template <const int* Channel>
void quake_sound() {
    if (anim_clock_23 == 0) play_sfx(snd_quake, *Channel, 0);
}

// 1 on the count's 3, -1 on its 0, 0 between.
int quake_side(c_pats& shot) {
    shot.variant = (shot.variant + 1) % 6;
    if (shot.variant == 3) return 1;
    return shot.variant == 0 ? -1 : 0;
}

// Sets camera_y to 18 or 15 outright instead of adding, so the shake cannot drift however long it
// runs.
void quake_camera_y_hold(c_pats& shot) {
    const int side = quake_side(shot);
    if (side != 0) camera_y = side > 0 ? 18.0f : 15.0f;
    quake_sound<&sfx_channel_8>();
}

// ---- Area 1 ------------------------------------------------------------------------------------------------

constexpr int k_stomp_frame = 130;
constexpr float k_stomp_camera_x = 4276.0f;
constexpr float k_shake_size = 3.0f;
constexpr int k_shake_fades_from = 26;
constexpr float k_shake_fading = 0.08f;
constexpr int k_shake_restart_frame = 20;

// States of dir: 0 before the first stomp, 1 while the camera shakes, 2 after a shake has died
// out.
constexpr int k_shaking = 1;
constexpr int k_shaken = 2;

void fade_while_calm(c_pats& shot) {
    if (boss_phase == 0) fade_step(shot);
}

// Fires at frame 130 only when no shake is running. Each stomp raises boss_phase; starting from 0,
// the second stomp makes it 2, which cracks the wall on that update and the next two. The third
// makes it 3, so the wall bursts, boss music starts and the carrier leaves at frame 160.
void stomp(c_pats& shot) {
    if (shot.dir != 0 && shot.dir != k_shaken) return;
    boss_phase = add_wrapped(boss_phase, 1);
    camera_x = k_stomp_camera_x;
    if (shot.dir == k_shaken) shot.variant = 0;
    shot.dir = k_shaking;
    shot.fa = k_shake_size;
    play_sfx(snd_stomp, sfx_channel_1, 0);
}

void stomp_shake(c_pats& shot) {
    if (shot.dir != k_shaking) return;
    shot.variant = (shot.variant + 1) % 4;
    if (shot.variant == 2) camera_x += shot.fa;
    if (shot.variant == 0) camera_x -= shot.fa;
    if (shot.frame >= k_shake_fades_from) shot.fa -= k_shake_fading;
    if (shot.fa < 0.0f) {
        shot.dir = k_shaken;
        shot.fa = k_shake_size;
        shot.frame = k_shake_restart_frame;
    }
}

// Runs at frame 107 once a shake has ended with boss_phase at 2, which falls between the second
// and third stomps.
void bring_area1_boss(c_pats& shot) {
    if (shot.dir != k_shaken || boss_phase != 2) return;
    fw_stop_channel(music_channel);
    spawn_plain(4560, 59, 12);
}

// One batch of rubble: actors kind 200 down the wall from y `top` to `bottom` in steps of 4.
struct RubbleBatch {
    int top, bottom;
    float x_low, x_high;
    float frame_low, frame_high;
    float f2_low, f2_high;
    float f3_low, f3_high;
};

constexpr int k_rubble_kind = 200;
constexpr float k_rubble_wall_x = 4530.0f;
constexpr int k_rubble_step = 4;

constexpr RubbleBatch k_wall_cracks_upper = {81, 121, -4.0f, 6.0f, 4.0f, 8.0f, 0.8f, 4.0f, 1.3f, 3.0f};
constexpr RubbleBatch k_wall_cracks_lower = {81, 121, -4.0f, 6.0f, 0.0f, 4.0f, 0.8f, 4.0f, 1.3f, 3.0f};
constexpr RubbleBatch k_wall_falls_first = {56, 136, -9.0f, 10.0f, 0.0f, 4.0f, 1.0f, 5.0f, 1.3f, 4.0f};
constexpr RubbleBatch k_wall_falls_second = {56, 136, -9.0f, 10.0f, 4.0f, 8.0f, 1.0f, 5.0f, 1.0f, 3.0f};

// The draws of each piece, in the order of the spawn's parameters: x, frame, i6, f1, f2, f3.
void drop_rubble(const RubbleBatch& batch) {
    for (int y = batch.top; y <= batch.bottom; y += k_rubble_step) {
        const float dx = math_rnd_range(batch.x_low, batch.x_high);
        const float frame = math_rnd_range(batch.frame_low, batch.frame_high);
        const float i6 = math_rnd_range(0.0f, 31.0f);
        const float f1 = math_rnd_range(0.2f, 0.3f);
        const float f2 = math_rnd_range(batch.f2_low, batch.f2_high);
        const float f3 = math_rnd_range(batch.f3_low, batch.f3_high);
        // y / 3 is integer division and moves lower pieces further left: 27 pixels at y 81, 40 at
        // y 121.
        const int x = trunc_to_int(k_rubble_wall_x + dx - static_cast<float>(y / 3));
        spawn_actor(x, y, k_rubble_kind, trunc_to_int(frame), 0, 0, 0, 0, 0, 0, trunc_to_int(i6), f1, f2, f3);
    }
}

// Phase is the stomp count the batch belongs to; listed at frames 130 to 132, a batch falls on the
// update of its stomp and on the two after it.
template <const RubbleBatch* Batch, int Phase>
void rubble(c_pats&) {
    if (boss_phase == Phase) drop_rubble(*Batch);
}

struct WallBlock {
    int x, y, frame;
    float f1, f2, f3;
};

constexpr WallBlock k_wall_blocks[] = {
    {4494, 85, 0, 0.23f, 4.0f, 4.0f}, {4520, 93, 0, 0.3f, 3.0f, 2.5f},  {4513, 120, 0, 0.3f, 2.0f, 2.0f},
    {4492, 140, 2, 0.2f, 4.0f, 1.4f}, {4481, 109, 2, 0.27f, 4.0f, 2.4f}, {4518, 74, 2, 0.2f, 1.0f, 4.0f},
    {4513, 60, 1, 0.23f, 2.0f, 3.0f}, {4501, 140, 1, 0.3f, 1.4f, 2.0f}, {4485, 123, 1, 0.3f, 3.0f, 2.0f},
};
constexpr int k_wall_block_kind = 201;

// Only on the third stomp: nine blocks burst from the wall and the first boss tune starts, with
// music_fade reset to full.
void wall_bursts(c_pats&) {
    if (boss_phase != 3) return;
    play_sfx(snd_blow, sfx_channel_2, 0);
    for (const WallBlock& block : k_wall_blocks)
        spawn_actor(block.x, block.y, k_wall_block_kind, block.frame, 0, 0, 0, 0, 0, 0, 0, block.f1, block.f2,
                    block.f3);
    music_fade = music_fade_full;
    play_sfx(music_boss_1, music_channel, 1);
}

void leave_when_open(c_pats& shot) {
    if (boss_phase == 3) shot.remove = 1;
}

// stomp is listed before the rubble and burst steps at frame 130 so that they see the boss_phase
// it has just raised.
constexpr Moment k_area1_timeline[] = {
    during(1, 249, fade_while_calm),
    at(k_stomp_frame, stomp),
    during(1, k_forever, stomp_shake),
    at(107, bring_area1_boss),
    at(130, rubble<&k_wall_cracks_upper, 2>),
    at(131, rubble<&k_wall_cracks_upper, 2>),
    at(132, rubble<&k_wall_cracks_lower, 2>),
    at(130, rubble<&k_wall_falls_first, 3>),
    at(131, rubble<&k_wall_falls_second, 3>),
    at(130, wall_bursts),
    at(160, leave_when_open),
};

// ---- Area 2 ------------------------------------------------------------------------------------------------

constexpr int k_area2_glow_from = 50;
constexpr int k_area2_glow_top = 3;
constexpr float k_area2_fading = 0.03f;

// Past frame 50, state and dir each climb to at most 3. With additive_effects on, state is held at
// 3, and past frame 50 scale drops 0.03 an update, clamped at 0.
void area2_glow(c_pats& shot) {
    const bool wrapped = count_round(shot.ib, 10);
    if (shot.frame > k_area2_glow_from) {
        if (wrapped && shot.state < k_area2_glow_top) shot.state = add_wrapped(shot.state, 1);
        if (anim_clock_10 == 0 && shot.dir < k_area2_glow_top) shot.dir = add_wrapped(shot.dir, 1);
    }
    if (additive_effects == 1) {
        shot.state = k_area2_glow_top;
        if (shot.frame > k_area2_glow_from && shot.scale > 0.0f) {
            shot.scale -= k_area2_fading;
            if (shot.scale < 0.0f) shot.scale = 0.0f;
        }
    }
}

// One kind-19 actor and four kind-20 actors, told apart by 1 to 4 in the same spawn argument.
void bring_area2_boss(c_pats& shot) {
    spawn_plain(3671, 617, 19);
    spawn_actor(3645, 561, 20, 0, 1, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    spawn_actor(3715, 562, 20, 0, 2, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    spawn_actor(3577, 596, 20, 0, 3, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    spawn_actor(3720, 599, 20, 0, 4, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
}

constexpr Moment k_area2_timeline[] = {
    during(1, 79, fade_step),
    during(1, k_forever, area2_glow),
    at(79, stop_music),
    at(80, bring_area2_boss),
    at(80, start_boss_music<&music_boss_2>),
    at(80, leave),
};

// ---- Area 3 ------------------------------------------------------------------------------------------------

void quake_camera_x(c_pats& shot) {
    const int side = quake_side(shot);
    if (side != 0) camera_x += side > 0 ? 3.0f : -3.0f;
    quake_sound<&sfx_channel_8>();
}

void bring_area3_boss(c_pats&) {
    spawn_actor(6050, 600, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 8.0f);
    play_sfx(snd_attack, sfx_channel_6, 0);
}

void hold_area3_camera(c_pats&) { camera_x = 5650.0f; }

// The quake runs from frame 131 until the carrier leaves at 230, ten updates after the boss
// appears.
constexpr Moment k_area3_timeline[] = {
    during(1, 249, fade_step),
    during(131, k_forever, quake_camera_x),
    at(220, bring_area3_boss),
    at(229, stop_music),
    at(230, hold_area3_camera),
    at(230, start_boss_music<&music_boss_1>),
    at(230, leave),
};

// ---- Area 4 ------------------------------------------------------------------------------------------------

void area4_progress(c_pats&) { area_progress = 3; }

// The boss is spawned at y -40 and at a random x between 70 and 250.
void bring_area4_boss(c_pats&) {
    const float x = math_rnd_range(70.0f, 250.0f);
    spawn_actor(trunc_to_int(x), -40, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 8.0f);
}

void settle_area4_camera(c_pats&) { camera_y = 15.0f; }

constexpr Moment k_area4_timeline[] = {
    at(1, area4_progress),
    during(1, 249, fade_step),
    during(131, k_forever, quake_camera_y_hold),
    at(250, stop_music),
    at(280, bring_area4_boss),
    at(290, settle_area4_camera),
    at(290, start_boss_music<&music_boss_2>),
    at(290, leave),
};

// ---- Area-4 exit -------------------------------------------------------------------------------------------

constexpr int k_worm_rises_after = 260;
constexpr float k_worm_slowing = 0.09f;
constexpr float k_worm_slowest = 1.0f;
constexpr float k_worm_surface = -10.0f;
constexpr int k_worm_holds = 10;
constexpr int k_worm_gone_marker = 51;
constexpr float k_worm_sinking = 0.1f;
constexpr float k_worm_fastest = 6.0f;

void worm_sound(c_pats&) { play_sfx(snd_worm, sfx_channel_10, 0); }

// In state 0, after frame 260, y moves by fb, which shrinks by 0.09 while above 1. Once y passes
// -10 it holds for 10 updates as state 1. In state 2 fb restarts at 0 and y moves back, with fb
// growing 0.1 an update up to about 6; ia is left at 51.
void worm_moves(c_pats& shot) {
    if (shot.frame > k_worm_rises_after && shot.state == 0) {
        shot.y += shot.fb;
        if (shot.fb > k_worm_slowest) shot.fb -= k_worm_slowing;
    }
    if (shot.state == 0 && shot.y > k_worm_surface) shot.state = 1;
    if (shot.state == 1) {
        shot.ia = add_wrapped(shot.ia, 1);
        if (shot.ia == k_worm_holds) {
            shot.state = 2;
            shot.fb = 0.0f;
            shot.ia = k_worm_gone_marker;
        }
    }
    if (shot.state == 2) {
        shot.y -= shot.fb;
        if (shot.fb < k_worm_fastest) shot.fb += k_worm_sinking;
    }
}

// This timeline has no leave step, so nothing in it removes the carrier.
constexpr Moment k_area4_exit_timeline[] = {
    during(131, 279, quake_camera_y_hold),
    at(260, worm_sound),
    during(1, k_forever, worm_moves),
};

// ---- Area 6 ------------------------------------------------------------------------------------------------

void quake_camera_y(c_pats& shot) {
    const int side = quake_side(shot);
    if (side != 0) camera_y += side > 0 ? 3.0f : -3.0f;
    quake_sound<&sfx_channel_6>();
}

void bring_area6_boss(c_pats&) { spawn_plain(847, 1300, 71); }

void hold_area6_camera(c_pats&) { camera_y = 1543.0f; }

constexpr Moment k_area6_timeline[] = {
    during(1, 249, fade_step),
    during(131, k_forever, quake_camera_y),
    at(280, bring_area6_boss),
    at(280, stop_music),
    at(290, start_boss_music<&music_boss_2>),
    at(290, hold_area6_camera),
    at(290, leave),
};

// ---- Area 7 ------------------------------------------------------------------------------------------------

constexpr int k_last_boss_music_at_50 = 2446;
constexpr int k_last_boss_music_at_60 = 2934;

void bring_last_boss(c_pats&) {
    spawn_plain(8326, 249, 98);
    // The left gland (side 0) and the right one (side 1) spray and are drawn each its own way.
    spawn_actor(8384, 247, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    spawn_actor(8513, 247, 99, 0, 0, 0, 0, 0, 0, 0, 1, 0.0f, 0.0f, 0.0f);
    spawn_actor(8368, 1150, 100, 0, 0, 0, 0, 0, 0, 0, 1, 0.0f, 0.0f, 0.0f);
    spawn_actor(8570, 1150, 100, 0, 0, 0, 0, 0, 0, 0, 2, 0.0f, 0.0f, 0.0f);
    spawn_plain(8487, 1350, 107);
}

void last_boss_intro(c_pats&) {
    last_boss_music_step = 2;
    play_sfx(music_lastboss_intro, music_channel, 0);
    music_fade = music_fade_full;
}

void last_boss_music(c_pats&) { play_sfx(music_lastboss, music_channel, 1); }

// The boss and its parts are spawned and the music stopped on frame 1; the intro follows on frame
// 2.
constexpr Moment k_area7_timeline[] = {
    at(1, bring_last_boss),
    at(1, stop_music),
    at(2, last_boss_intro),
    at_by_rate(k_last_boss_music_at_50, k_last_boss_music_at_60, last_boss_music),
    at_by_rate(k_last_boss_music_at_50, k_last_boss_music_at_60, leave),
};

}  // namespace

std::span<const ShotBehaviourRow> arena_event_behaviour_rows() {
    // Static storage keeps the returned span valid; each row pairs a carrier's shot kind with its
    // timeline behaviour.
    static constexpr ShotBehaviourRow rows[] = {
        {14, behave_area1_arena}, {20, behave_area2_arena}, {24, behave_area3_arena}, {31, behave_area4_arena},
        {34, behave_area4_exit},  {63, behave_area6_arena}, {86, behave_area7_arena},
    };
    return rows;
}

void behave_area1_arena(c_pats& shot) { play_timeline(shot, k_area1_timeline); }
void behave_area2_arena(c_pats& shot) { play_timeline(shot, k_area2_timeline); }
void behave_area3_arena(c_pats& shot) { play_timeline(shot, k_area3_timeline); }
void behave_area4_arena(c_pats& shot) { play_timeline(shot, k_area4_timeline); }
void behave_area4_exit(c_pats& shot) { play_timeline(shot, k_area4_exit_timeline); }
void behave_area6_arena(c_pats& shot) { play_timeline(shot, k_area6_timeline); }
void behave_area7_arena(c_pats& shot) { play_timeline(shot, k_area7_timeline); }

// Uses the same rate rule as in_moment, so callers get the frame the area-7 timeline acts on.
int last_boss_music_frame() { return update_rate == 60 ? k_last_boss_music_at_60 : k_last_boss_music_at_50; }

}  // namespace zv
