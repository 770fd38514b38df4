#include "behaviours/areas6to7/area7_eye_wall.h"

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

constexpr int k_active = 1;
constexpr int k_exploding = 2;
constexpr int k_destroyed = 3;

constexpr int k_slide_down = 0;
constexpr int k_slide_up = 1;
constexpr float k_slide_speed = 0.7f;

// ---- Where each wall stands -----------------------------------------------------------------------------

// Each wall's slide limits and the lines where its floor and ceiling begin, by placement x. A lower
// vent is buried while its burial depth below the centre passes the floor line, an upper one while
// its height above the centre passes the ceiling line. In the narrow gap at 1707 only the first
// vent of each side can show.
struct WallRow {
    float x;
    float turns_up_below;    // y greater than this: slide up
    float turns_down_above;  // y less than this: slide down
    float floor_line;
    float ceiling_line;
    int vents_that_show;  // per side, counted from the centre
};
constexpr WallRow k_walls[] = {
    {1253.0f, 140.0f, 55.0f, 210.0f, 25.0f, 3},
    {1707.0f, 66.0f, 31.0f, 136.0f, 1.0f, 1},
    {3617.0f, 140.0f, 55.0f, 210.0f, 25.0f, 3},
    {7092.0f, 1545.0f, 1440.0f, 1615.0f, 1410.0f, 3},
};

// The three vents of a side, from the centre out: their flag, how far below (or above) the centre
// the floor (or ceiling) buries them, where they puff, on which phase of anim_clock_80, and where
// the dying wall blows them open.
struct VentRow {
    int c_med::*buried;
    float burial_dy;
    float puff_dy;
    int puff_phase;
    float blast_dy;
    float flare_dy;  // the two flares of a blown vent, from the vent's blast point
};
constexpr int k_vents_per_side = 3;
constexpr std::array<VentRow, k_vents_per_side> k_lower_vents{{
    {&c_med::i14, 74.0f, 42.0f, 0, 60.0f, 17.0f},
    {&c_med::i18, 107.0f, 75.0f, 6, 94.0f, 17.0f},
    {&c_med::i19, 140.0f, 108.0f, 12, 126.0f, 17.0f},
}};
constexpr std::array<VentRow, k_vents_per_side> k_upper_vents{{
    {&c_med::i7, -36.0f, -36.0f, 0, -18.0f, -17.0f},
    {&c_med::i22, -69.0f, -69.0f, 6, -52.0f, -17.0f},
    {&c_med::i23, -102.0f, -102.0f, 12, -86.0f, -17.0f},
}};

// The shards the wall leaves at its floor and ceiling lines as it goes.
struct ShardRow {
    float x;
    int floor_y, ceiling_y;
};
constexpr ShardRow k_shards[] = {{1253.0f, 214, 23}, {1707.0f, 140, -1}, {3617.0f, 214, 23}, {7092.0f, 1619, 1408}};
constexpr int k_shard_shot = 417;
constexpr float k_shard_dx = 22.0f;

const WallRow* wall_at(float x) {
    for (const WallRow& row : k_walls)
        if (row.x == x) return &row;
    return nullptr;
}

// ---- The eye --------------------------------------------------------------------------------------------

constexpr int k_opening = 0;
constexpr int k_open = 1;
constexpr int k_closing = 2;
constexpr int k_shut = 3;
constexpr int k_wide_open = 4;
constexpr int k_closes_at = 20;
constexpr int k_fires_at = 10;
constexpr float k_eye_reach = 360.0f;
constexpr int k_eye_shot = 12;
constexpr float k_eye_dx = 8.0f;
constexpr float k_eye_dy = 21.0f;

const DifficultyRow<int> k_reopen_after{90, 70, 80, 60, 65, 45};
const DifficultyRow<int> k_wall_hit_limit{8, 13, 11, 17, 16, 22};

void blink(c_med& wall) {
    if (anim_clock_4 == 0 && wall.i24 == k_opening) wall.i20 = add_wrapped(wall.i20, 1);
    if (wall.i24 == k_opening && wall.i20 == k_wide_open) wall.i24 = k_open;
    if (wall.i24 == k_open || wall.i24 == k_shut) wall.i12 = add_wrapped(wall.i12, 1);
    if (wall.i24 == k_open && wall.i12 == k_closes_at) wall.i24 = k_closing;
    if (anim_clock_4 == 0 && wall.i24 == k_closing) {
        wall.i20 -= 1;
        if (wall.i20 == 0) wall.i24 = k_shut;
    }
    if (wall.i24 == k_shut) {
        const int* reopen = by_difficulty_and_players(k_reopen_after);
        if (reopen != nullptr && wall.i12 >= *reopen) {
            wall.i12 = 0;
            wall.i24 = k_opening;
        }
    }
}

// Ten updates into the open stage the eye fires at a player; with two in play it takes them in turn.
void fire_eye(c_med& wall) {
    if (wall.x >= camera_x + k_eye_reach || wall.i12 != k_fires_at || wall.i6 != 0) return;
    const int target = aimed_target(k_eye_shot, wall.i17);
    spawn_enemy_shot(k_eye_shot, trunc_to_int(wall.x + k_eye_dx), trunc_to_int(wall.y + k_eye_dy), 1, 1.0f, 0, 0, 0.0f,
                     0, 1, target);
    if (players_in_play >= 2) wall.i17 = 1 - wall.i17;
}

// ---- Slide and vents ------------------------------------------------------------------------------------

void bury_vents(c_med& wall) {
    for (const VentRow& vent : k_lower_vents) wall.*vent.buried = 0;
    for (const VentRow& vent : k_upper_vents) wall.*vent.buried = 0;
    const WallRow* row = wall_at(wall.x);
    if (row == nullptr) return;
    if (wall.y > row->turns_up_below && wall.timer == k_slide_down) wall.timer = k_slide_up;
    if (wall.y < row->turns_down_above && wall.timer == k_slide_up) wall.timer = k_slide_down;
    for (int v = 0; v < k_vents_per_side; ++v) {
        const VentRow& lower = k_lower_vents[static_cast<size_t>(v)];
        const VentRow& upper = k_upper_vents[static_cast<size_t>(v)];
        const bool always = v >= row->vents_that_show;
        if (always || wall.y + lower.burial_dy > row->floor_line) wall.*lower.buried = 1;
        if (always || wall.y + upper.burial_dy < row->ceiling_line) wall.*upper.buried = 1;
    }
}

constexpr float k_vents_left = -33.0f;
constexpr float k_vents_right = 340.0f;
constexpr int k_puff_shot = 74;
constexpr float k_puff_dx = 2.0f;

void puff(const c_med& wall) {
    if (wall.x <= camera_x + k_vents_left || wall.x >= camera_x + k_vents_right) return;
    for (int v = 0; v < k_vents_per_side; ++v) {
        const VentRow& lower = k_lower_vents[static_cast<size_t>(v)];
        if (anim_clock_80 != lower.puff_phase) continue;
        for (const VentRow* vent : {&lower, &k_upper_vents[static_cast<size_t>(v)]})
            if (wall.*vent->buried == 0)
                spawn_enemy_shot(k_puff_shot, trunc_to_int(wall.x + k_puff_dx), trunc_to_int(wall.y + vent->puff_dy), 0,
                                 0.0f, 0, 0, 0.0f, 0, 0, 0);
    }
}

void slide(c_med& wall) {
    if (wall.i6 != 0) return;
    if (wall.timer == k_slide_down) {
        wall.y += k_slide_speed;
    } else if (wall.timer == k_slide_up) {
        wall.y -= k_slide_speed;
    }
}

void lives(c_med& wall) {
    blink(wall);
    fire_eye(wall);
    bury_vents(wall);
    puff(wall);
    if (anim_clock_6 == 0) wall.frame = (wall.frame + 1) % 6;
    slide(wall);
    const int* limit = hit_limit_for_players(k_wall_hit_limit);
    if (limit != nullptr && wall.damage > *limit) wall.state = k_exploding;
}

// ---- The wall comes down --------------------------------------------------------------------------------

constexpr int k_blasts_until = 50;
constexpr int k_burst_at = 50;
constexpr int k_vents_blow_at = 54;
constexpr int k_down_after = 58;
constexpr float k_core_d = 20.0f;  // the wall's core: (x + 20, y + 20)
constexpr int k_flash_shot = 405;
constexpr int k_spark_shot = 406;
constexpr int k_gib_shot = 402;
constexpr int k_wall_points = 250;
constexpr float k_last_wall_x = 7092.0f;

constexpr float k_flash_angles[] = {45.0f, 135.0f, 225.0f, 315.0f};

struct SparkRow {
    float dx, fa, fb;
};
constexpr SparkRow k_sparks[] = {
    {15.0f, 0.0f, 4.0f}, {15.0f, 180.0f, 4.0f}, {25.0f, 0.0f, -4.0f}, {25.0f, 180.0f, -4.0f}};

struct GibRow {
    float fb;
    int ia;
};
constexpr GibRow k_gibs[] = {{3.0f, 1}, {3.0f, 0}, {-3.0f, 1}, {-3.0f, 0}};

void bursts_open(const c_med& wall) {
    const int cx = trunc_to_int(wall.x + k_core_d);
    const int cy = trunc_to_int(wall.y + k_core_d);
    play_sfx(snd_explo2, sfx_channel_1, 0);
    for (float angle : k_flash_angles) spawn_enemy_shot(k_flash_shot, cx, cy, 0, angle, 0, 0, 0.0f, 0, 0, 0);
    for (const SparkRow& s : k_sparks)
        spawn_enemy_shot(k_spark_shot, trunc_to_int(wall.x + s.dx), cy, 0, s.fa, 0, 2, s.fb, 12, 0, 10);
    for (const GibRow& g : k_gibs) spawn_enemy_shot(k_gib_shot, cx, cy, 0, 0.5f, 0, 0, g.fb, g.ia, 1, 8);
}

void blow_vent(const c_med& wall, const VentRow& vent) {
    if (wall.*vent.buried != 0) return;
    const int x = trunc_to_int(wall.x + k_core_d);
    const int flare_y = trunc_to_int(wall.y + vent.blast_dy + vent.flare_dy);
    spawn_enemy_shot(k_flash_shot, x, flare_y, 0, 90.0f, 0, 0, 0.0f, 0, 0, 0);
    spawn_enemy_shot(k_flash_shot, x, flare_y, 0, 270.0f, 0, 0, 0.0f, 0, 0, 0);
    spawn_explosion(x, trunc_to_int(wall.y + vent.blast_dy), 2);
}

void vents_blow(const c_med& wall) {
    for (const VentRow& vent : k_lower_vents) blow_vent(wall, vent);
    for (const VentRow& vent : k_upper_vents) blow_vent(wall, vent);
    for (const ShardRow& row : k_shards) {
        if (row.x != wall.x) continue;
        const int x = trunc_to_int(wall.x + k_shard_dx);
        spawn_enemy_shot(k_shard_shot, x, row.floor_y, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        spawn_enemy_shot(k_shard_shot, x, row.ceiling_y, 0, 0.0f, 0, 0, 0.0f, 0, 0, 1);
    }
    play_sfx(snd_wall, sfx_channel_9, 0);
}

void explodes(c_med& wall) {
    wall.frame = (wall.frame + 1) % 6;
    wall.i4 = add_wrapped(wall.i4, 1);
    if (wall.i4 < k_blasts_until && anim_clock_7 == 0) {
        play_sfx(snd_explo2, sfx_channel_1, 0);
        const float a = math_rnd_range(-17.0f, 17.0f);
        const float b = math_rnd_range(-12.0f, 12.0f);
        spawn_explosion(trunc_to_int(wall.x + k_core_d + b), trunc_to_int(wall.y + k_core_d + a), 2);
    }
    if (wall.i4 == k_burst_at) bursts_open(wall);
    if (wall.i4 == k_vents_blow_at) vents_blow(wall);
    if (wall.i4 > k_down_after) wall.state = k_destroyed;
}

void comes_down(c_med& wall) {
    award_points(wall, k_wall_points);
    // The area's script waits for the last wall before it lets the view on.
    if (wall.x == k_last_wall_x) eye_wall_7092_destroyed = 1;
    wall.remove = 1;
}

using Work = void (*)(c_med&);
struct StateWork {
    int state;
    Work work;
};
// Walked in order each update; a state entered in a row runs at once when its row comes later.
constexpr StateWork k_wall_states[] = {{k_active, lives}, {k_exploding, explodes}, {k_destroyed, comes_down}};

}  // namespace

void behave_eye_wall(c_med& actor) {
    for (const StateWork& row : k_wall_states)
        if (actor.state == row.state) row.work(actor);
}

}  // namespace zv
