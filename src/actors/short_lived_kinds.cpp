#include "actors/short_lived_kinds.h"

#include <cmath>
#include <iterator>

#include "actors/whole_pixels.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {


// A random whole number 0 .. n - 1.
int random_whole(int n) { return trunc_to_int(math_rnd(static_cast<float>(n))); }

// Steps a counter modulo n and tells whether it has just come round to `at`.
bool step_counter(int& counter, int n, int at) {
    counter = add_wrapped(counter, 1) % n;
    return counter == at;
}

void advance_frame(c_med& actor) { actor.frame = add_wrapped(actor.frame, 1); }

void end_when_frame_above(c_med& actor, int last_frame) {
    if (actor.frame > last_frame) actor.remove = 1;
}

// Scenery leaves once it is `margin` pixels behind the view's left edge.
void end_when_left_behind(c_med& actor, float margin) {
    if (actor.x < camera_x - margin) actor.remove = 1;
}

// Kinds 3 and 4 start on a random phase so that neighbours do not flicker in step.
void ambient_decor(c_med& actor, int phases, int ticks_per_frame, int frames) {
    if (actor.i1 == 0) {
        actor.timer = random_whole(phases);
        actor.i1 = 1;
    }
    if (step_counter(actor.timer, ticks_per_frame, 0)) actor.frame = add_wrapped(actor.frame, 1) % frames;
    end_when_left_behind(actor, 150.0f);
}

// The four-frame spin of the sparks, stepped every other update in step with the world.
void spin_on_clock_2(c_med& actor) {
    if (anim_clock_2 == 0) actor.frame = add_wrapped(actor.frame, 1) % 4;
}

// Kinds 105 and 106: four frames, a quarter-cycle each after a short delay.
void crumble(c_med& actor) {
    actor.i1 = add_wrapped(actor.i1, 1);
    if (actor.i1 > 4) actor.timer = add_wrapped(actor.timer, 1) % 4;
    if (actor.timer == 3) advance_frame(actor);
}

// The area-6 blast's contact square by frame: {i14, i18}.
struct BlastSize {
    int i14;
    int i18;
};
constexpr BlastSize k_growing_blast_sizes[] = {{6, 12}, {8, 16}, {10, 20}, {13, 26}, {16, 32}};

// The final arena's blast column by frame: left and top offsets, width, height.
struct BlastRect {
    int i14;
    int i18;
    int i19;
    int i20;
};
constexpr BlastRect k_arena_blast_rects[] = {
    {11, 32, 7, 11}, {10, 27, 8, 16}, {9, 17, 10, 26}, {8, 12, 12, 31}, {6, 6, 17, 37}, {4, 5, 21, 38},
};

constexpr float k_arena_floor_y = 1577.0f;
constexpr float k_bomb_floor_y = 1627.0f;
constexpr int k_bomb_hang_updates = 140;

}  // namespace

void behave_ambient_decor_a(c_med& actor) { ambient_decor(actor, 40, 50, 4); }

void behave_ambient_decor_b(c_med& actor) { ambient_decor(actor, 6, 7, 8); }

void behave_falling_spark(c_med& actor) {
    spin_on_clock_2(actor);
    actor.y -= actor.f3;
    actor.f3 -= 0.11f;
    actor.x += actor.f2;
    if (actor.y > 1500.0f) actor.state = 1;
    if (actor.state == 1) actor.remove = 1;
}

void behave_drifting_spark(c_med& actor) {
    spin_on_clock_2(actor);
    actor.x -= actor.f2;
    actor.timer = add_wrapped(actor.timer, 1);
    actor.y += actor.f3;
    if (actor.timer == 200) actor.remove = 1;
}

void behave_growing_blast(c_med& actor) {
    // The contact square is that of the frame shown before this update's step, one step behind.
    if (actor.frame >= 0 && actor.frame < static_cast<int>(std::size(k_growing_blast_sizes))) {
        const BlastSize& size = k_growing_blast_sizes[actor.frame];
        actor.i14 = size.i14;
        actor.i18 = size.i18;
    }
    if (anim_clock_4 == 0) advance_frame(actor);
    end_when_frame_above(actor, 4);
}

void behave_body_decor(c_med& actor) {
    // The animation counter is kept in timer; states 0 and 2 beat slower than 1 and 3.
    const bool slow = actor.state == 0 || actor.state == 2;
    const bool fast = actor.state == 1 || actor.state == 3;
    if ((slow && anim_clock_7 == 0) || (fast && anim_clock_6 == 0)) actor.timer = add_wrapped(actor.timer, 1) % 8;
}

void behave_wall_eye(c_med& actor) {
    advance_frame(actor);  // an update counter here
    if (actor.frame == 1) {
        actor.i6 = random_whole(2);  // the player it watches when two are in play
        actor.f5 = actor.x;
        actor.f4 = actor.y;
    }
    // The pupil drifts one pixel a frame toward the watched player (the contact pass aims f2)...
    actor.f5 += sin_deg(actor.f2);
    actor.f4 += cos_deg(actor.f2);
    // ...and stays in its socket.
    if (actor.f5 > actor.x + 4.0f) actor.f5 = actor.x + 4.0f;
    if (actor.f5 < actor.x - 7.0f) actor.f5 = actor.x - 7.0f;
    if (actor.f4 < actor.y + 1.0f) actor.f4 = actor.y + 1.0f;
    if (actor.f4 > actor.y + 6.0f) actor.f4 = actor.y + 6.0f;
    end_when_left_behind(actor, 100.0f);
}

void behave_arena_blast(c_med& actor) {
    actor.y = k_arena_floor_y;
    if (anim_clock_4 == 0) advance_frame(actor);
    // Frames past the table keep the last column they were given.
    if (actor.frame >= 0 && actor.frame < static_cast<int>(std::size(k_arena_blast_rects))) {
        const BlastRect& rect = k_arena_blast_rects[actor.frame];
        actor.i14 = rect.i14;
        actor.i18 = rect.i18;
        actor.i19 = rect.i19;
        actor.i20 = rect.i20;
    }
    end_when_frame_above(actor, 7);
}

void behave_column_piece(c_med& actor) {
    crumble(actor);
    end_when_frame_above(actor, 3);
}

void behave_tossed_fragment(c_med& actor) {
    crumble(actor);
    actor.y -= actor.f3;
    actor.f3 -= 0.2f;
    actor.x += actor.f2;
    end_when_frame_above(actor, 3);
}

void behave_pulsing_glow(c_med& actor) {
    if (actor.i1 < 10) actor.i1 = add_wrapped(actor.i1, 1);
    if (actor.i1 == 1) actor.frame = random_whole(5);
    if (anim_clock_4 == 0 && actor.i1 > 2) actor.frame = add_wrapped(actor.frame, 1) % 8;
    // Brightens over the first five frames of its cycle, dims over the last three, never below 0.3.
    if (actor.frame <= 4) {
        actor.alpha += 0.06f;
        if (actor.alpha > 1.0f) actor.alpha = 1.0f;
    } else {
        actor.alpha -= 0.06f;
    }
    if (actor.alpha < 0.3f) actor.alpha = 0.3f;
}

void behave_short_burst(c_med& actor) {
    if (step_counter(actor.timer, 5, 0)) advance_frame(actor);
    end_when_frame_above(actor, 3);
}

void behave_drifting_puff(c_med& actor) {
    if (step_counter(actor.timer, 5, 4)) advance_frame(actor);
    actor.y -= actor.f3;
    actor.x += actor.f2;
    end_when_frame_above(actor, 4);
}

void behave_rising_puff(c_med& actor) {
    if (step_counter(actor.timer, 4, 0)) advance_frame(actor);
    actor.y -= actor.f2;
    actor.f2 += 0.3f;  // pulls upward: the puff rises ever faster
    actor.x += actor.f3;
    end_when_frame_above(actor, 4);
}

void behave_short_spark(c_med& actor) {
    if (step_counter(actor.timer, 4, 0)) advance_frame(actor);
    end_when_frame_above(actor, 3);
}

void behave_falling_bomb(c_med& actor) {
    if (anim_clock_4 == 0) actor.frame = add_wrapped(actor.frame, 1) % 4;
    actor.f13 += 15.0f;  // its spin

    // Thrown upward until it turns...
    if (actor.timer == 0) {
        actor.y -= actor.f2;
        actor.f2 -= 0.11f;
        actor.x += actor.f3;
        if (actor.f2 < 0.0f) actor.timer = 1;
    }
    // ...then it hangs in the air, jumps somewhere to the left and drops.
    if (actor.timer == 1) {
        actor.i1 = add_wrapped(actor.i1, 1);
        if (actor.i1 == k_bomb_hang_updates) {
            const float jump = math_rnd(255.0f);
            actor.x -= 15.0f + jump;
            actor.f2 = 0.0f;
        }
        if (actor.i1 > k_bomb_hang_updates) {
            actor.y += actor.f2;
            if (actor.f2 < 2.0f) actor.f2 += 0.11f;
        }
    }
    actor.shot_through = true;  // shots pass through; the hit pass bursts it instead
    if (actor.y > k_bomb_floor_y) actor.timer = 2;
    if (actor.timer == 2) {
        // Bursts are heard only when they are in or near the view.
        if (rects_overlap(trunc_to_int(actor.x - 7.0f), trunc_to_int(actor.y - 7.0f), 14, 14,
                          trunc_to_int(camera_x - 15.0f), trunc_to_int(camera_y - 15.0f), 350, 270))
            play_sfx(snd_explo5, sfx_channel_2, 0);
        actor.remove = 1;
    }
}

void behave_screen_shutter(c_med& actor) {
    // Pinned to the view; the far edge it must pass is kept in frame and follows the camera.
    if (actor.state == 0) {
        actor.y = camera_y - 40.0f;
        actor.x = camera_x;
        actor.frame = trunc_to_int(camera_y + 250.0f);
    } else if (actor.state == 1) {
        actor.y = camera_y + 250.0f;
        actor.x = camera_x;
        actor.frame = trunc_to_int(camera_y - 40.0f);
    }
    actor.i1 = add_wrapped(actor.i1, 1);
    if (actor.i1 > 7) {
        if (actor.state == 0) actor.f4 += 20.0f;
        if (actor.state == 1) actor.f4 -= 20.0f;
    }
    const float top = actor.y + actor.f4;
    const float far_edge = static_cast<float>(actor.frame);
    if ((actor.state == 0 && far_edge < top) || (actor.state == 1 && far_edge > top)) actor.remove = 1;
}

void behave_falling_stone(c_med& actor) {
    if (actor.state == 0) {
        actor.y -= actor.f3;
        actor.x -= actor.f2;
        actor.f3 -= actor.f1;
    }
    const float floor = static_cast<float>(add_wrapped(actor.i6, 175));
    if (actor.y > floor) {
        actor.y = floor;
        actor.state = 1;  // landed: it lies still from now on
    }
}

// Falls with the gravity it was given and goes below y 260, in whatever area it falls.
void behave_falling_debris(c_med& actor) {
    actor.y -= actor.f3;
    actor.x -= actor.f2;
    actor.f3 -= actor.f1;
    if (actor.y > 260.0f) actor.remove = 1;
}

}  // namespace zv
