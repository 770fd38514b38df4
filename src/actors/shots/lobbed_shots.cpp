#include "actors/shots/lobbed_shots.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "actors/actor.h"
#include "actors/whole_pixels.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

constexpr int k_state_splashing = 3;
constexpr int k_state_finished = 4;

// Actor kinds these shots leave behind.
constexpr int k_kind_falling_spark = 26;
constexpr int k_kind_drifting_spark = 29;
constexpr int k_kind_growing_blast = 65;
constexpr int k_kind_orb_trail = 105;
constexpr int k_kind_small_burst = 112;
constexpr int k_kind_short_spark = 120;

constexpr int k_type_fire_burst = 57;
constexpr int k_type_orb_piece = 98;

// The row of `table` that `code` selects, counting from `first_code`; null for any other code.
template <typename Row, size_t N>
const Row* row_for(const std::array<Row, N>& table, int code, int first_code) {
    const int64_t index = static_cast<int64_t>(code) - first_code;
    if (index < 0 || index >= static_cast<int64_t>(N)) return nullptr;
    return &table[static_cast<size_t>(index)];
}

std::shared_ptr<c_med> spawn_at_shot(const c_pats& shot, int kind, int i6, float f2, float f3) {
    return spawn_actor(trunc_to_int(shot.x), trunc_to_int(shot.y), kind, 0, 0, 0, 0, 0, 0, 0, i6, 0.0f, f2, f3);
}

// ---- Arcing bombs ----------------------------------------------------------------------------------

// A tumbling bomb: up by fa under its gravity, sideways by fb, spinning.
void arc_bomb(c_pats& shot, float gravity, float spin) {
    frame_cycle(shot, anim_clock_4, 4);
    shot.y -= shot.fa;
    shot.fa -= gravity;
    shot.x += shot.fb;
    shot.fg += spin;
}

// Type 13, the walker's bomb: it goes off below y 190 (or on a player); the contact step of the
// same visit makes its burst.
void behave_walker_bomb(c_pats& shot) {
    arc_bomb(shot, 0.11f, 14.0f);
    if (shot.y > 190.0f) shot.variant = 1;
    if (shot.variant == 1) play_sfx(snd_explo3, sfx_channel_2, 0);
    if (shot.variant == 1 || shot.variant == 2) shot.remove = 1;
}

// Type 21, the mortar's bomb: set off by a player or a box, or lost below the view.
void behave_mortar_bomb(c_pats& shot) {
    arc_bomb(shot, 0.11f, 15.0f);
    if (shot.variant == 1) {
        if (in_widened_view(shot, -4.0f, -4.0f, 8, 8)) play_sfx(snd_explo3, sfx_channel_2, 0);
        shot.remove = 1;
    } else if (shot.y > camera_y + 250.0f) {
        shot.remove = 1;
    }
}

// ---- Timed bursts ------------------------------------------------------------------------------------

constexpr std::array<float, 4> k_rising_burst_spreads = {1.1f, -1.1f, 0.35f, -0.35f};
constexpr float k_rising_burst_drop = 3.0f;

// Type 22: rises two pixels an update and bursts into four sparks after 25 updates.
void behave_rising_burst(c_pats& shot) {
    flicker_frames(shot);
    shot.y -= 2.0f;
    shot.state = add_wrapped(shot.state, 1);
    if (shot.state == 25) shot.variant = 1;
    if (shot.variant != 1) return;
    if (in_widened_view(shot, -4.0f, -4.0f, 8, 8)) play_sfx(snd_explo3, sfx_channel_2, 0);
    for (float spread : k_rising_burst_spreads) spawn_at_shot(shot, k_kind_falling_spark, 0, spread, k_rising_burst_drop);
    shot.remove = 1;
}

constexpr std::array<float, 3> k_gliding_burst_lifts = {1.3f, -1.3f, 0.0f};

// Type 23: glides left by ib and bursts into three drifting sparks after 35 updates.
void behave_gliding_burst(c_pats& shot) {
    flicker_frames(shot);
    shot.x -= static_cast<float>(shot.ib);
    shot.state = add_wrapped(shot.state, 1);
    if (shot.state == 35) shot.variant = 1;
    if (shot.variant != 1) return;
    for (float lift : k_gliding_burst_lifts)
        spawn_at_shot(shot, k_kind_drifting_spark, 0, static_cast<float>(shot.ib), lift);
    shot.remove = 1;
    play_sfx(snd_explo3, sfx_channel_2, 0);
}

// ---- Swinging and sliding drops ------------------------------------------------------------------------

constexpr int k_burst_look_bomb = 1;

// Type 32: falls faster and faster while its sideways speed swings between -ib and ib, the swing
// widening by one every twelve updates; ic 1 (from outside) ends it in a small burst.
void behave_swinging_drop(c_pats& shot) {
    if (anim_clock_5 == 0 && shot.frame < 3) shot.frame = add_wrapped(shot.frame, 1);
    shot.y += shot.fa;
    shot.fa += 0.2f;
    if (shot.dir == 0) shot.x += shot.fb;
    if (shot.dir == 1) shot.x -= shot.fb;
    const float limit = static_cast<float>(shot.ib);
    if (shot.variant == 0) {
        shot.fb += 0.7f;
        if (shot.fb > limit) {
            shot.fb = limit;
            shot.variant = 1;
        }
    } else if (shot.variant == 1) {
        shot.fb -= 0.7f;
        if (shot.fb < -limit) {
            shot.fb = -limit;
            shot.variant = 0;
        }
    }
    shot.ia = add_wrapped(shot.ia, 1) % 12;
    if (shot.ia == 6) shot.ib = add_wrapped(shot.ib, 1);
    if (shot.ic == 1) spawn_at_shot(shot, k_kind_small_burst, k_burst_look_bomb, 0.0f, 0.0f);
    if (shot.ic == 1 || shot.y > 400.0f) shot.remove = 1;
}

// Type 41: hops right; the contact step lands it (variant 1). It lasts 300 updates.
void behave_hopping_drop(c_pats& shot) {
    frame_cycle(shot, anim_clock_3, 2);
    shot.x += 3.0f;
    if (shot.variant == 0) {
        shot.y -= shot.fa;
        shot.fa -= 0.2f;
    }
    shot.state = add_wrapped(shot.state, 1);
    if (shot.state >= 300) shot.remove = 1;
}

// Type 44, the ball a side-view player kicks: it falls to the floor line at y 995 and bounces off
// it, right from its first bounce on when it was kicked with ib 1.
constexpr float k_ball_floor = 995.0f;

void behave_kicked_ball(c_pats& shot) {
    frame_cycle(shot, anim_clock_3, 2);
    if (shot.ib == 0 || (shot.ib == 1 && shot.owner == 0)) shot.x -= shot.fb;
    if (shot.ib == 1 && shot.owner == 1) shot.x += shot.fb;
    if (shot.variant == 0) {
        shot.y -= shot.fa;
        if (shot.fa > -3.0f) shot.fa -= 0.17f;
    }
    if (anim_clock_2 == 0) shot.ia = add_wrapped(shot.ia, 1) % 3;
    if (shot.y > k_ball_floor && shot.fa < 0.0f) {
        const float bounce = math_rnd_range(4.2f, 5.1f);
        shot.fa = bounce;
        shot.fb = 1.5f;
        shot.owner = 1;
        shot.y = k_ball_floor;
    }
    if (shot.x < camera_x - 20.0f || shot.x > camera_x + 340.0f) shot.remove = 1;
}

// Type 55: thrown up, it falls back to the line fb and leaves a growing blast there.
void behave_thrown_charge(c_pats& shot) {
    if (shot.sprite == 0) {
        shot.fe = shot.y;
        shot.sprite = 1;
    }
    if (shot.state == 0) {
        shot.y -= shot.fa;
        shot.fa -= 0.22f;
        if (shot.ib == 0 || shot.ib == 2) shot.x += 3.0f;
        if (shot.ib == 1 || shot.ib == 3) shot.x -= 3.0f;
    }
    if (shot.y > shot.fb) shot.state = 1;
    if (shot.state == 1) {
        if (in_widened_view(shot, -7.0f, -7.0f, 15, 15)) play_sfx(snd_explo6, sfx_channel_2, 0);
        spawn_at_shot(shot, k_kind_growing_blast, 0, 0.0f, 0.0f);
        shot.remove = 1;
    }
}

// Type 58: a fireball falling (state 1) or rising (state 2) ever faster; stopped by a box (state 3)
// it leaves a fire burst.
void behave_fireball(c_pats& shot) {
    frame_cycle(shot, anim_clock_4, 4);
    if (shot.state == 1) shot.y += shot.fa;
    if (shot.state == 2) shot.y -= shot.fa;
    if ((shot.state == 1 || shot.state == 2) && shot.fa < 2.4f) shot.fa += 0.09f;
    if (shot.state == k_state_splashing) {
        spawn_enemy_shot(k_type_fire_burst, trunc_to_int(shot.x), trunc_to_int(shot.y), 1, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        if (in_widened_view(shot, -3.0f, -6.0f, 7, 20)) play_sfx(snd_explo2, sfx_channel_1, 0);
        shot.state = k_state_finished;
    }
    if (shot.y > camera_y + 270.0f || shot.y < camera_y - 30.0f || shot.state == k_state_finished) shot.remove = 1;
}

// Type 62's drift by ib (1..4): the step, taken while dir is below the limit.
struct Drift {
    float dx;
    int until;
};
constexpr std::array<Drift, 4> k_spinner_drifts = {{{1.0f, 12}, {1.0f, 6}, {-1.0f, 6}, {-1.0f, 12}}};
// The x at which a spinner would sit on the area-6 boss's seam; it is nudged one pixel on.
constexpr float k_spinner_seam_x = 940.0f;

// Type 62: a spinning mine that sinks; the area-6 boss pops it (state 5) into four frames.
void behave_sinking_spinner(c_pats& shot) {
    shot.dir = add_wrapped(shot.dir, 1);
    shot.fg += 15.0f;
    frame_cycle(shot, anim_clock_4, 4);
    if (const Drift* drift = row_for(k_spinner_drifts, shot.ib, 1); drift != nullptr && shot.dir < drift->until)
        shot.x += drift->dx;
    if (shot.x == k_spinner_seam_x) shot.x = k_spinner_seam_x + 1.0f;
    shot.y += 1.7f;
    view_exit(shot);
    if (shot.state == 5) {
        if (anim_clock_4 == 0) shot.ia = add_wrapped(shot.ia, 1);
        if (shot.ia > 3) shot.state = 6;
    }
    if (shot.state == k_state_finished || shot.state == 6) shot.remove = 1;
}

// Types 66 and 92: drops that fall faster up to a top speed by their look (frame 0..2), and
// crumble on landing (dir 1) through frames 3 to 5.
constexpr std::array<float, 3> k_drop_top_speeds = {4.0f, 3.5f, 3.0f};

void fall_step(c_pats& shot) {
    if (shot.dir != 0) return;
    shot.y += shot.fb;
    if (const float* top = row_for(k_drop_top_speeds, shot.frame, 0); top != nullptr && shot.fb < *top) shot.fb += 0.1f;
}

void crumble_step(c_pats& shot) {
    if (shot.dir == 1 && anim_clock_6 == 0) shot.frame = add_wrapped(shot.frame, 1);
    if (shot.frame > 5) shot.remove = 1;
}

// Type 66 lands on a box (the contact step sets dir 1 and frame 3).
void behave_box_drop(c_pats& shot) {
    fall_step(shot);
    crumble_step(shot);
}

// Type 92 lands on the area-7 floor at y 1613.
void behave_floor_drop(c_pats& shot) {
    fall_step(shot);
    if (shot.dir == 0 && shot.y > 1613.0f) {
        shot.dir = 1;
        shot.frame = 3;
    }
    crumble_step(shot);
}

// Type 70: drops to the floor line fb it was given and bursts there.
void behave_floor_burst(c_pats& shot) {
    if (shot.variant == 0) {
        shot.y += 5.0f;
        if (shot.y >= shot.fb - 16.0f) {
            shot.variant = 1;
            shot.y = shot.fb;
        }
    }
    if (shot.variant == 1 && anim_clock_4 == 0) shot.state = add_wrapped(shot.state, 1);
    if (shot.y > camera_y + 300.0f) shot.state = k_state_finished;
    if (shot.state == k_state_finished) shot.remove = 1;
}

// The sideways sway of types 71 and 105: fa moves by 0.1 towards one end, state 0 up, state 1
// down, and turns there.
void sway(c_pats& shot, float end) {
    if (shot.state == 0) {
        shot.fa += 0.1f;
        if (shot.fa > end) {
            shot.fa = end;
            shot.state = 1;
        }
    } else if (shot.state == 1) {
        shot.fa -= 0.1f;
        if (shot.fa < -end) {
            shot.fa = -end;
            shot.state = 0;
        }
    }
}

// Type 71: a bubble that rises swaying for 60 updates, then pops (dir 1, also from its player test).
void behave_swaying_bubble(c_pats& shot) {
    if (shot.dir == 0) {
        shot.y -= shot.fb;
        shot.x += shot.fa;
        sway(shot, 1.1f);
        shot.variant = add_wrapped(shot.variant, 1);
        if (shot.variant == 60) {
            shot.dir = 1;
            shot.frame = 3;
        }
    } else if (shot.dir == 1) {
        shot.ia = add_wrapped(shot.ia, 1);
    }
    if (shot.ia >= 10) shot.remove = 1;
}

// Type 72: a drop of the area-7 beasts that ends on the water or on the last boss's floor.
void behave_area7_drop(c_pats& shot) {
    shot.x += shot.fa;
    shot.y -= shot.fb;
    shot.fb -= 0.1f;
    if (shot.y > 1630.0f || (area_progress > 5 && shot.y > static_cast<float>(final_boss_y) - 54.0f)) shot.variant = 1;
    if (shot.variant == 1) shot.remove = 1;
}

// Type 77: a tumbling chunk thrown in an arc.
void behave_tumbling_chunk(c_pats& shot) {
    shot.x += shot.fa;
    shot.y -= shot.fb;
    shot.fb -= 0.23f;
    shot.fg -= 3.0f * shot.fa;
    if (shot.y > camera_y + 260.0f) shot.remove = 1;
}

// Type 82: a gore drop. Plain effects: it flies its lifetime (dir) and vanishes. Additive effects:
// it lands on its floor line (variant) and fades out there.
void behave_gore_drop(c_pats& shot) {
    if (additive_effects == 1 && shot.frame == 0) {
        shot.fh = 0.7f;
        shot.frame = 1;
    }
    if (shot.sprite == 0) {
        shot.x += shot.fa;
        shot.y -= shot.fb;
        if (shot.state == 0) shot.fb -= 0.23f;
        if (shot.state == 1) shot.fb -= 0.2f;
    }
    shot.dir = sub_wrapped(shot.dir, 1);
    if (additive_effects != 1) {
        if (shot.dir < 0) shot.remove = 1;
        return;
    }
    if (shot.sprite == 0 && shot.y > static_cast<float>(shot.variant)) {
        shot.y = static_cast<float>(shot.variant);
        shot.sprite = 1;
    }
    if (shot.sprite == 1) {
        shot.fh -= 0.05f;
        if (shot.fh <= 0.0f) shot.remove = 1;
    }
}

// Type 85: a lobbed spit that splashes at y 743.
void behave_lobbed_spit(c_pats& shot) {
    flicker_frames(shot);
    if (shot.state < k_state_splashing) {
        shot.y -= shot.fb;
        shot.x += shot.fa;
        if (shot.fb > -1.2f) shot.fb -= 0.08f;
    }
    if (shot.y > 743.0f) shot.state = k_state_splashing;
    count_splash(shot);
    finish_shot(shot);
}

// Types 91 and 108: debris thrown up that falls and then breaks up through its frames; it never
// climbs above y -4.
void behave_thrown_debris(c_pats& shot) {
    shot.x += shot.fa;
    if (shot.y > -4.0f) shot.y -= shot.fb;
    shot.fb -= 0.1f;
    shot.ib = add_wrapped(shot.ib, 1);
    if (shot.ib > 45 && anim_clock_3 == 0) shot.state = add_wrapped(shot.state, 1);
    if (shot.state > 3) shot.remove = 1;
}

void behave_heavy_debris(c_pats& shot) {
    shot.x += shot.fa;
    if (shot.y > -4.0f) shot.y -= shot.fb;
    shot.fb -= 0.12f;
    shot.dir = add_wrapped(shot.dir, 1);
    if (shot.dir == 40) shot.variant = 1;
    if (shot.variant == 1 && anim_clock_4 == 0) shot.frame = add_wrapped(shot.frame, 1);
    if (shot.frame > 3) shot.remove = 1;
}

// Type 93: a blob that hops along the floor at y 646 towards the player it picked on its first
// landing (the hit test turns it, dir 2 left or 3 right).
constexpr float k_blob_floor = 646.0f;

void behave_hopping_blob(c_pats& shot) {
    if (shot.state == 0) shot.y += shot.fb;
    shot.fb += 0.3f;
    if (shot.y > k_blob_floor) {
        if (shot.dir == 0) {
            shot.dir = 1;
            const float pick = math_rnd(2.0f);
            shot.ig = trunc_to_int(pick);
        }
        if (shot.state == 0) {
            shot.y = k_blob_floor;
            shot.state = 1;
        }
    }
    if (shot.state == 1 && count_round(shot.variant, 3)) {
        shot.frame = add_wrapped(shot.frame, 1);
        if (shot.frame == 5) {
            shot.variant = 0;
            shot.frame = 0;
            shot.state = 0;
            shot.fb = -3.0f;
        }
    }
    if (shot.state == 0) {
        if (shot.dir == 2) shot.x -= 2.5f;
        if (shot.dir == 3) shot.x += 2.5f;
    }
    if (shot.x > camera_x + 340.0f || shot.x < camera_x - 20.0f) {
        shot.ia = 1;
        shot.remove = 1;
    }
}

// ---- The last boss's orbs ------------------------------------------------------------------------------

constexpr std::array<float, 3> k_orb_piece_headings = {0.0f, 120.0f, 240.0f};

void turn_glow(c_pats& shot) {
    if (anim_clock_2 == 0) shot.dir = add_wrapped(shot.dir, 1) % 3;
}

// Type 97: the eye's orb bobs (frame 0) and hangs (frame 1); hit (frame 2, from the hit test) it
// splits into three pieces and falls (frame 3); frame 4 ends it in a spark.
void behave_splitting_orb(c_pats& shot) {
    turn_glow(shot);
    if (shot.frame == 0) {
        shot.state = add_wrapped(shot.state, 1);
        if (shot.state == 1) shot.fb = 2.0f;
        shot.y += shot.fb;
        shot.fb -= 0.1f;
        if (shot.fb < 0.0f) {
            shot.frame = 1;
            shot.fb = 2.0f;
            shot.state = 0;
        }
    }
    if (shot.frame == 2) {
        for (float heading : k_orb_piece_headings)
            spawn_enemy_shot(k_type_orb_piece, trunc_to_int(shot.x), trunc_to_int(shot.y), 0, 0.0f, 0, 0, heading, 0, 5,
                             0);
        shot.frame = 3;
    }
    if (shot.frame == 3) {
        shot.state = add_wrapped(shot.state, 1);
        if (shot.state > 6) {
            shot.y += shot.fa;
            shot.fa += 0.1f;
        }
    }
    if (shot.frame == 4) spawn_at_shot(shot, k_kind_short_spark, 0, 0.0f, 0.0f);
    if (shot.y > camera_y + 260.0f || shot.frame == 4) shot.remove = 1;
}

// Type 98: a piece of the split orb flies out, then spirals while it falls.
void behave_orb_piece(c_pats& shot) {
    turn_glow(shot);
    heading_step(shot, 1.0f);
    shot.state = add_wrapped(shot.state, 1);
    if (shot.state >= 7) {
        shot.fb += 20.0f;
        shot.y += shot.fa;
        shot.fa += 0.1f;
    }
    if (shot.frame == 4) spawn_at_shot(shot, k_kind_short_spark, 0, 0.0f, 0.0f);
    if (shot.y > camera_y + 260.0f || shot.frame == 4) shot.remove = 1;
}

// Type 101's roll by ib (0..5): the step and the line it stops at.
struct RollLine {
    float dx;
    float stop;
};
constexpr std::array<RollLine, 6> k_orb_roll_lines = {{
    {4.0f, 8595.0f},
    {4.0f, 8560.0f},
    {4.0f, 8525.0f},
    {-4.0f, 8382.0f},
    {-4.0f, 8417.0f},
    {-4.0f, 8452.0f},
}};
constexpr int k_orb_lift_off = 80;

// Type 101: an orb rolls out to its line, and from its 80th update rises ever faster, trailing.
void behave_rolling_orb(c_pats& shot) {
    if (const RollLine* line = row_for(k_orb_roll_lines, shot.ib, 0); line != nullptr) {
        shot.x += line->dx;
        if (line->dx > 0.0f && shot.x > line->stop) shot.x = line->stop;
        if (line->dx < 0.0f && shot.x < line->stop) shot.x = line->stop;
    }
    shot.state = add_wrapped(shot.state, 1);
    shot.y -= shot.fa;
    if (shot.state == k_orb_lift_off) play_sfx(snd_orbs4, sfx_channel_9, 0);
    if (shot.state > k_orb_lift_off) {
        shot.fa += 0.12f;
        if (anim_clock_3 == 1) spawn_at_shot(shot, k_kind_orb_trail, 0, 0.0f, 0.0f);
    }
    if (shot.y < camera_y - 20.0f) shot.remove = 1;
}

// Type 102's hop by ib (1..4): the speed it starts with, its gravity, and the way it goes on y:
// +1 it hops down from the floor line 1576 and stays at or below it, -1 it hops up from the line
// and stays at or above it.
struct Hop {
    float start;
    float gravity;
    float way;
};
constexpr std::array<Hop, 4> k_orb_hops = {{
    {2.1f, 0.12f, 1.0f},
    {4.2f, 0.24f, 1.0f},
    {2.1f, 0.12f, -1.0f},
    {4.2f, 0.24f, -1.0f},
}};
constexpr float k_orb_floor = 1576.0f;
constexpr int k_orb_hop_updates = 60;
constexpr int k_orb_fading = 5;

// Type 102: an orb that hops on the arena floor while it drifts; out of the arena (x 8377..8600)
// it stops and fades out.
void behave_hopping_orb(c_pats& shot) {
    shot.variant = add_wrapped(shot.variant, 1);
    if (shot.ia == 0) shot.x += 0.8f;
    if (shot.ia == 1) shot.x -= 0.8f;
    if (const Hop* hop = row_for(k_orb_hops, shot.ib, 1); hop != nullptr) {
        if (shot.variant == 1) shot.fa = hop->start;
        shot.y += hop->way * shot.fa;
        shot.fa -= hop->gravity;
        if (hop->way > 0.0f && shot.y < k_orb_floor) shot.y = k_orb_floor;
        if (hop->way < 0.0f && shot.y > k_orb_floor) shot.y = k_orb_floor;
        if (shot.variant == k_orb_hop_updates) shot.variant = 0;
    }
    if (shot.x < 8377.0f || shot.x > 8600.0f) {
        shot.ib = k_orb_fading;
        shot.ia = 2;
    }
    if (shot.ib == k_orb_fading) {
        const bool wrapped = count_round(shot.state, 3);
        shot.sprite = add_wrapped(shot.sprite, 1);
        if (shot.sprite == 1) play_sfx(snd_orbs5, sfx_channel_10, 0);
        if (wrapped) shot.dir = sub_wrapped(shot.dir, 1);
        if (shot.dir < 0) shot.remove = 1;
    }
}

// ---- The final arena -----------------------------------------------------------------------------------

// Type 106: a flake that drifts up or down (ib 0 or 1) through four frames.
void behave_drifting_flake(c_pats& shot) {
    shot.x += shot.fa;
    shot.y -= shot.fb;
    if (shot.ib == 0) shot.fb -= 0.1f;
    if (shot.ib == 1) shot.fb += 0.1f;
    if (count_round(shot.state, 5)) shot.frame = add_wrapped(shot.frame, 1);
    if (shot.frame > 3) shot.remove = 1;
}

// Type 105: a piece of the final arena's column. The column state is read once: lowered (1) the
// pieces sink until the first reaches the floor, which lands the column (2); rising (3) they go up
// and out of the view.
constexpr float k_column_floor = 1453.0f;

void behave_column_segment(c_pats& shot) {
    const int column = arena_column_state;
    if (column == 2) shot.frame = add_wrapped(shot.frame, 1);
    if (count_round(shot.dir, 6)) shot.ib = add_wrapped(shot.ib, 1) % 6;
    shot.x += shot.fa;
    sway(shot, 0.7f);
    if (column == 1) {
        shot.y += 0.5f;
        if (shot.y > k_column_floor - static_cast<float>(arena_column_rise)) arena_column_state = 2;
    }
    if (column == 3) {
        shot.y -= 0.5f;
        shot.frame = 0;
        if (shot.y < camera_y - 30.0f) shot.remove = 1;
    }
}

// Type 107: a block of the final arena. It lifts off when the escape begins (area step 24), falls
// back once the ship has landed, and is swept away by the last boss's final form (states 2 and 4)
// or left behind while the view pans away. Frame 1 marks it gone.
constexpr int k_escape_area_step = 24;

void behave_arena_block(c_pats& shot) {
    shot.y += shot.fa;
    if (area_progress == k_escape_area_step && shot.state == 0 && escape_phase == 0) {
        shot.state = 1;
        const float lift = math_rnd_range(-7.0f, -4.0f);
        shot.fb = lift;
    }
    if (escape_phase == 1 && shot.state == 2) {
        shot.state = 3;
        const float fall = math_rnd_range(4.0f, 7.0f);
        shot.fb = fall;
    }
    if (shot.state == 1 && shot.fa > shot.fb) shot.fa -= 0.1f;
    if (shot.state == 3 && shot.fa < shot.fb) shot.fa += 0.1f;
    if (escape_phase == 2 && shot.state == 0) {
        shot.x -= shot.fd;
        shot.fd += 0.2f;
    }
    if (shot.state == 4) shot.x -= 2.0f * shot.fa;
    const bool below = shot.y > camera_y + 300.0f && (shot.state == 0 || shot.state == 3 || shot.state == 4);
    const bool behind = shot.x < camera_x - 100.0f && shot.state == 4;
    const bool above = shot.y < camera_y - 40.0f && (shot.state == 1 || shot.state == 2);
    if (below || behind || above) shot.frame = 1;
    if (shot.frame == 1) shot.remove = 1;
}

// Type 410: a bubble that wobbles up and down while it drifts left.
void behave_wobbling_bubble(c_pats& shot) {
    if (shot.state < k_state_splashing) {
        shot.y += cos_deg(shot.fb) * 1.1f;
        shot.fb += 3.0f;
        shot.x -= 0.7f;
    }
    count_splash(shot);
    if (shot.x < camera_x - 8.0f || shot.state == k_state_finished) shot.remove = 1;
}

constexpr ShotBehaviourRow k_lobbed_shot_rows[] = {
    {13, behave_walker_bomb},     {21, behave_mortar_bomb},    {22, behave_rising_burst},
    {23, behave_gliding_burst},   {32, behave_swinging_drop},  {41, behave_hopping_drop},
    {44, behave_kicked_ball},     {55, behave_thrown_charge},  {58, behave_fireball},
    {62, behave_sinking_spinner}, {66, behave_box_drop},       {70, behave_floor_burst},
    {71, behave_swaying_bubble},  {72, behave_area7_drop},     {77, behave_tumbling_chunk},
    {82, behave_gore_drop},       {85, behave_lobbed_spit},    {91, behave_thrown_debris},
    {92, behave_floor_drop},      {93, behave_hopping_blob},   {97, behave_splitting_orb},
    {98, behave_orb_piece},       {101, behave_rolling_orb},   {102, behave_hopping_orb},
    {105, behave_column_segment},   {106, behave_drifting_flake}, {107, behave_arena_block},
    {108, behave_heavy_debris},   {410, behave_wobbling_bubble},
};

}  // namespace

std::span<const ShotBehaviourRow> lobbed_shot_behaviour_rows() { return k_lobbed_shot_rows; }

}  // namespace zv
