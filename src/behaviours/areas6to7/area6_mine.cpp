#include "behaviours/areas6to7/area6_mine.h"

#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

constexpr int k_armed = 1;
constexpr int k_exploding = 6;

// Arming: the mine must lie strictly inside the view's width. On the way down the area's middle
// (progress 7), where the view comes from above, it arms once it is above a line just below the
// view; everywhere else once it is below a line just above the view, and only while the camera
// stands at one of its two stops (the left part's x 0, the right part's x 780).
constexpr float k_view_width = 320.0f;
constexpr int k_descent_progress = 7;
constexpr float k_arms_above = 266.0f;  // above camera_y + this it arms on the descent
constexpr float k_arms_below = -26.0f;  // below camera_y + this it arms elsewhere
constexpr float k_camera_stops[] = {0.0f, 780.0f};

constexpr int k_mine_frames = 4;

// The fuse starts from a random count and runs up one an update; each step it passes blinks the
// mine faster, the last sets it off.
constexpr float k_fuse_start_low = -50.0f;
constexpr float k_fuse_start_high = 100.0f;
struct FuseStep {
    int count;
    int state;
};
constexpr FuseStep k_fuse_steps[] = {{300, 1}, {350, 2}, {400, 3}, {450, 4}, {500, 5}, {550, k_exploding}};

// The blink counter's period in each blinking state.
struct BlinkPeriod {
    int state;
    int period;
};
constexpr BlinkPeriod k_blink_periods[] = {{1, 30}, {2, 23}, {3, 18}, {4, 14}, {5, 9}};

// The creep speeds up toward the player to the difficulty's limit; a hit throws the mine back at 2.
const DifficultyOnlyRow<float> k_creep_limit{-0.6f, -0.7f, -0.9f};
constexpr float k_creep_step = 0.1f;

constexpr int k_blast_shot = 57;
constexpr int k_blast_state = 1;

bool at_camera_stop() {
    for (float stop : k_camera_stops)
        if (camera_x == stop) return true;
    return false;
}

bool arms_now(const c_med& mine) {
    if (mine.i6 != 0) return false;
    if (!(camera_x < mine.x && mine.x < camera_x + k_view_width)) return false;
    if (area_progress == k_descent_progress) return mine.y < camera_y + k_arms_above;
    return mine.y > camera_y + k_arms_below && at_camera_stop();
}

void fuse_burns(c_med& mine) {
    mine.timer = add_wrapped(mine.timer, 1);
    if (mine.timer == 1) {
        const float start = math_rnd_range(k_fuse_start_low, k_fuse_start_high);
        mine.i1 = trunc_to_int(start);
    }
    mine.i1 = add_wrapped(mine.i1, 1);
    for (const FuseStep& step : k_fuse_steps) {
        if (mine.i1 != step.count) continue;
        mine.state = step.state;
        mine.i2 = 0;
    }
}

void blinks(c_med& mine) {
    for (const BlinkPeriod& blink : k_blink_periods)
        if (mine.state == blink.state) mine.i2 = (mine.i2 + 1) % blink.period;
}

// The contact pass keeps both players' distances (two in play) and the heading from the target to
// the mine; a negative speed along that heading closes in, a positive one backs off.
void creeps(c_med& mine) {
    mine.i7 = mine.f10 >= mine.f9 ? 0 : 1;
    mine.x += sin_deg(mine.f3) * mine.f2;
    mine.y += cos_deg(mine.f3) * mine.f2;
    const float* limit = by_difficulty_only(k_creep_limit);
    if (limit != nullptr && mine.f2 > *limit) mine.f2 -= k_creep_step;
}

void explodes(c_med& mine) {
    play_sfx(snd_explo2, sfx_channel_1, 0);
    spawn_enemy_shot(k_blast_shot, trunc_to_int(mine.x), trunc_to_int(mine.y), k_blast_state, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    mine.remove = 1;
}

}  // namespace

// A held mine (i6 not 0) neither arms nor moves, and nothing sets it off by touch.
void behave_mine(c_med& mine) {
    if (arms_now(mine)) mine.i3 = k_armed;
    if (anim_clock_3 == 0) mine.frame = (mine.frame + 1) % k_mine_frames;
    if (mine.i3 == k_armed && mine.i6 == 0) {
        fuse_burns(mine);
        blinks(mine);
        creeps(mine);
    }
    if (mine.state == k_exploding) explodes(mine);
}

}  // namespace zv
