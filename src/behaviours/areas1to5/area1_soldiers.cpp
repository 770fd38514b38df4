#include "behaviours/areas1to5/area1_soldiers.h"

#include <algorithm>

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

// ---------------------------------------------------------------------------------------------
// Runners (kinds 6 and 9)

// Running speed; slopes climb 0.1 faster.
const DifficultyRow<float> k_runner_speed{1.5f, 1.5f, 1.5f, 1.5f, 1.6f, 1.6f};

// End-counter values: struck runners die at 20, 21 has left the play area, 30 drowned or was left
// behind; above 20 the runner is gone.
constexpr int k_timer_killed = 20;
constexpr int k_timer_left_area = 21;
constexpr int k_timer_drowned = 30;

// The area-1 water: an airborne runner never sinks below this line; the splash shows on the surface.
constexpr float k_water_line = 217.0f;
constexpr int k_splash_y = 206;

// Beyond this x the water is deep and running soldiers drown faster the more of them are in it.
constexpr float k_deep_water_x = 2500.0f;
struct DrowningRate {
    int runners_below;  // applies while runners_in_water is below this
    int step;
};
const DrowningRate k_deep_water_drowning[] = {{5, 3}, {8, 4}, {0x7fffffff, 5}};

// Area 7's two drop-machine trigger zones.
const PixelRect k_drop_machine_zones[] = {{5081, 120, 35, 34}, {7190, 1497, 35, 34}};

// Area 3 clears the runners behind the camera at two of its progress steps.
struct LeftBehindLine {
    int progress;
    float x;
};
const LeftBehindLine k_area3_left_behind[] = {{5, 3960.0f}, {8, 5620.0f}};

bool moving_left(int state) { return state == 1 || state == 3 || state == 5; }
bool moving_right(int state) { return state == 2 || state == 4 || state == 6; }

// Running, jumping and wading along x; the struck states fly the other way, counting their end.
void run_along(c_med& actor, float jump_left_speed, int struck_right, int struck_left) {
    const float speed = actor.f9;
    const int state = actor.state;
    if (state == 1 && (current_area == 1 || current_area == 2 || (current_area == 3 && actor.i7 == 0)))
        actor.x -= speed;
    if (state == 2 && actor.i7 == 0) actor.x += speed;
    if (state == 3) actor.x -= jump_left_speed;
    if (state == 4) actor.x += 1.3f;
    if (state == 5) actor.x -= 0.9f;
    if (state == 6) actor.x += 0.9f;
    if (state == struck_right) {
        actor.x += 1.0f;
        actor.timer += 1;
    }
    if (state == struck_left) {
        actor.x -= 1.0f;
        actor.timer += 1;
    }
}

// Run cycle of six frames on the 5-clock; the wading cycle of two on the 6-clock.
void animate_runner(c_med& actor) {
    if (actor.state < 5 && anim_clock_5 == 0) actor.frame = (actor.frame + 1) % 6;
    if ((actor.state == 5 || actor.state == 6) && anim_clock_6 == 0) actor.frame = (actor.frame + 1) % 2;
}

// Jumps and struck flights rise and fall; the fall never gets faster than 3.
void fly(c_med& actor, int struck_right, int struck_left) {
    const int state = actor.state;
    if (state != 3 && state != 4 && state != struck_right && state != struck_left) return;
    if (actor.f1 > -3.0f) actor.f1 -= 0.2f;
    actor.y -= actor.f1;
}

// Slope, ledge hop and the area-1 water, shared by both runner kinds.
void follow_ground(c_med& actor) {
    follow_runner_slope(actor);
    // No ground under the feet and no slope: hop off the ledge.
    if (actor.i14 == 0 && actor.i7 == 0) {
        if (actor.state == 1) {
            actor.state = 3;
            actor.f1 = 4.0f;
        } else if (actor.state == 2) {
            actor.state = 4;
            actor.f1 = 4.0f;
        }
    }
    if (current_area == 1 && (actor.state == 3 || actor.state == 4) && actor.y > k_water_line) {
        actor.y = k_water_line;
        actor.state = actor.state == 3 ? 5 : 6;
        actor.frame = 0;
        runners_in_water += 1;
        spawn_enemy_shot(427, trunc_to_int(actor.x), k_splash_y, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    }
}

// A runner whose end counter says it is killed or drowned shows one explosion; only a kill pays.
const DeathBlast k_runner_silent_end{nullptr, nullptr, 1, 0, false};

void set_speed(c_med& actor) {
    if (const float* speed = by_difficulty(k_runner_speed)) actor.f9 = *speed;
}

// ---------------------------------------------------------------------------------------------
// Slopes

enum class SlopeMove { y_only, x_and_y };

struct SlopeRow {
    int area;
    int code;
    float x_low, x_high;  // the runner picks the slope strictly between these
    int state;            // ... while running this way
    float end_x, end_y;   // the point it heads for
    SlopeMove move;
    bool climbing_up;     // true: y never goes above end_y (y >= end_y); false: never below (y <= end_y)
    bool heads_left;      // true: the slope ends when x <= end bound; false: when x >= end bound
    float end_bound;
};

// Later rows overwrite earlier ones when both match.
const SlopeRow k_runner_slopes[] = {
    {1, 1, 1365.0f, 1454.0f, 1, 1365.0f, 130.0f, SlopeMove::y_only, false, true, 1365.0f},
    {1, 2, 1365.0f, 1457.0f, 2, 1458.0f, 86.0f, SlopeMove::x_and_y, true, false, 1457.0f},
    {1, 3, 2383.0f, 2612.0f, 2, 2612.0f, 61.0f, SlopeMove::x_and_y, true, false, 2612.0f},
    {1, 4, 3884.0f, 3983.0f, 1, 3884.0f, 175.0f, SlopeMove::y_only, false, true, 3884.0f},
    {1, 5, 3884.0f, 3983.0f, 2, 3984.0f, 128.0f, SlopeMove::x_and_y, true, false, 3983.0f},
    {3, 6, 1655.0f, 2010.0f, 1, 1655.0f, 900.0f, SlopeMove::x_and_y, false, true, 1655.0f},
    {3, 7, 1655.0f, 2010.0f, 2, 2010.0f, 726.0f, SlopeMove::x_and_y, true, false, 2010.0f},
    {3, 8, 3743.0f, 3920.0f, 2, 3920.0f, 644.0f, SlopeMove::x_and_y, true, false, 3920.0f},
    {3, 9, 3743.0f, 3920.0f, 1, 3743.0f, 731.0f, SlopeMove::x_and_y, false, true, 3743.0f},
};

const SlopeRow* slope_of_code(int code) {
    for (const SlopeRow& row : k_runner_slopes)
        if (row.code == code) return &row;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Soldier spawner (kind 7)

// Soldiers per wave: the smaller and the larger wave, alternating, smaller first.
struct WaveSizes {
    int smaller;
    int larger;
};
const DifficultyRow<WaveSizes> k_wave_sizes{{{1, 1}, {2, 2}, {2, 3}, {3, 4}, {2, 3}, {3, 4}}};

// The wave counter's period on normal and hard; on easy it runs to 210 and restarts a little
// below 0, so easy waves come at uneven times.
struct WavePeriod {
    const char16_t* difficulty;
    int period;
};
const WavePeriod k_wave_periods[] = {{u"normal", 370}, {u"hard", 300}};
constexpr int k_easy_wave_end = 210;

constexpr int k_soldier_gap = 30;   // a further soldier leaves 31 to 60 updates after the last
constexpr float k_area2_spawner_x = 1482.0f;

// The box a spawner or door counts as seen with.
PixelRect source_box(const c_med& actor) { return actor_box(actor, -7.0f, -16.0f, 15, 33); }

void step_wave_counter(c_med& actor) {
    if (difficulty == u"easy") {
        actor.frame += 1;
        if (actor.frame == k_easy_wave_end) {
            const float restart = math_rnd(-40.0f);
            actor.frame = trunc_to_int(restart);
        }
        return;
    }
    for (const WavePeriod& row : k_wave_periods) {
        if (difficulty == row.difficulty) {
            actor.frame = (actor.frame + 1) % row.period;
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Soldier door (kind 8)

struct DoorRow {
    int reset_at;
    float restart_low, restart_high;
    int hit_limit;
};
const DifficultyRow<DoorRow> k_door_rows{{
    {85, -10.0f, 15.0f, 18},
    {70, -10.0f, 10.0f, 25},
    {70, -10.0f, 25.0f, 24},
    {60, -10.0f, 20.0f, 34},
    {55, -10.0f, 20.0f, 32},
    {40, -10.0f, 20.0f, 42},
}};

constexpr int k_door_fires_at = 30;
constexpr int k_door_blasts_until = 74;  // explosions while the destruction count is below this
constexpr int k_door_breaks_at = 74;
constexpr int k_door_gone_at = 80;
constexpr int k_door_blast_points = 20;

struct DoorPiece {
    int dx, dy;
    float rise;
    float sideways;
};
const DoorPiece k_door_pieces[] = {
    {5, 0, 3.0f, -1.5f}, {1, 13, 2.0f, -2.5f}, {15, -4, 4.0f, -0.5f}, {27, 4, 4.0f, 0.7f},
    {35, 15, 3.4f, 2.7f}, {12, 13, 2.6f, -1.0f}, {22, 13, 2.6f, 1.3f},
};

// ---------------------------------------------------------------------------------------------
// Running gunner (kind 9)

constexpr int k_gunner_cycle = 120;
constexpr int k_gunner_picks_at = 2;   // the player it may stop for is chosen here
constexpr int k_gunner_fires_at = 10;
constexpr int k_gunner_resumes_at = 30;
constexpr int k_gunner_drowns_at = 1000;

// The firing stops and what each returns to; the muzzle side and the bullet's direction.
struct GunnerStop {
    int firing_state;
    int resume_state;
    float muzzle_dx;
    int bullet_state;
};
const GunnerStop k_gunner_stops[] = {
    {7, 1, -13.0f, 2},
    {8, 2, 13.0f, 1},
    {9, 5, -13.0f, 2},
    {10, 6, 13.0f, 1},
};

void gunner_fire_cycle(c_med& actor) {
    if (actor.state > 10) return;
    actor.i1 = (actor.i1 + 1) % k_gunner_cycle;
    for (const GunnerStop& stop : k_gunner_stops) {
        if (actor.state != stop.firing_state) continue;
        if (actor.i1 == k_gunner_fires_at)
            spawn_enemy_shot(9, trunc_to_int(actor.x + stop.muzzle_dx), trunc_to_int(actor.y - 1.0f), stop.bullet_state,
                             0.0f, 0, 0, 0.0f, 0, 0, 0);
        break;
    }
    const int state = actor.state;
    if (actor.i1 == k_gunner_picks_at && (state == 1 || state == 2 || state == 5 || state == 6)) {
        const float pick = math_rnd(2.0f);
        actor.i12 = trunc_to_int(pick);
    }
    if (actor.i1 == k_gunner_resumes_at) {
        for (const GunnerStop& stop : k_gunner_stops) {
            if (actor.state == stop.firing_state) {
                actor.state = stop.resume_state;
                break;
            }
        }
    }
}

}  // namespace

void behave_running_soldier(c_med& actor) {
    set_speed(actor);
    const float jump_left = actor.i21 == 1 ? 0.8f : 1.3f;
    run_along(actor, jump_left, 7, 8);
    animate_runner(actor);
    fly(actor, 7, 8);
    follow_ground(actor);

    if (current_area == 7) {
        const PixelRect body = actor_box(actor, -7.0f, -16.0f, 15, 33);
        for (const PixelRect& zone : k_drop_machine_zones) {
            if (rects_touch(body, zone)) {
                drop_machine_release = 1;
                actor.timer = k_timer_left_area;
            }
        }
    }
    actor.shot_through = true;

    if (current_area == 3) {
        for (const LeftBehindLine& line : k_area3_left_behind)
            if (area_progress == line.progress && actor.x < line.x) actor.remove = 1;
    }
    if (current_area >= 1 && current_area <= 6) {
        if (moving_left(actor.state) && actor.x < camera_x - 60.0f) actor.timer = k_timer_left_area;
        if (moving_right(actor.state) && actor.x > camera_x + 390.0f) actor.timer = k_timer_left_area;
    }
    if (current_area == 2 && actor.y > camera_y + 660.0f) actor.timer = k_timer_left_area;

    if (actor.timer == k_timer_killed)
        blow_up(actor, DeathBlast{&snd_explo, &sfx_channel_10, 1, 80, true});

    if (actor.state == 5 || actor.state == 6) {
        if (actor.x > k_deep_water_x) {
            for (const DrowningRate& rate : k_deep_water_drowning) {
                if (runners_in_water < rate.runners_below) {
                    actor.i3 += rate.step;
                    break;
                }
            }
        } else if (actor.x < k_deep_water_x) {
            actor.i3 += 1;
        }
    }
    // Each soldier starts its drowning count at its own point, so a crowd in the water thins out
    // one by one.
    if (actor.i12 == 0) {
        const float seed = math_rnd(150.0f);
        actor.i3 = trunc_to_int(seed);
        actor.i12 = 1;
    }
    if (actor.i3 > 800) actor.timer = k_timer_drowned;
    if (current_area == 2 && actor.y > 1140.0f) actor.i3 += 1;

    if (actor.timer == k_timer_drowned) blow_up(actor, k_runner_silent_end);
    if (actor.timer > 20 && actor.x > k_deep_water_x) runners_in_water -= 1;
    if (current_area == 1 && area_progress == 1 && boss_phase < 3 && actor.x < camera_x - 20.0f)
        actor.timer = k_timer_drowned;
    if (actor.timer > 20) actor.remove = 1;
    if (current_area == 3 && area_progress == 5 && actor.x < 3950.0f) actor.remove = 1;
}

void behave_running_gunner(c_med& actor) {
    if (actor.i6 == 0) {
        if (actor.state == 0 && camera_x + 340.0f > actor.x) actor.state = 1;
        if (actor.state == -1 && camera_x - 30.0f > actor.x) actor.state = 2;
    }
    set_speed(actor);
    run_along(actor, 1.3f, 11, 12);
    animate_runner(actor);
    fly(actor, 11, 12);
    gunner_fire_cycle(actor);
    follow_ground(actor);
    actor.shot_through = true;

    if (moving_left(actor.state) && actor.x < camera_x - 90.0f) actor.timer = k_timer_left_area;
    if (moving_right(actor.state) && actor.x > camera_x + 420.0f) actor.timer = k_timer_left_area;
    if (actor.y > camera_y + 260.0f && actor.state > 0) actor.timer = k_timer_left_area;

    if (actor.timer == k_timer_killed)
        blow_up(actor, DeathBlast{&snd_explo, &sfx_channel_10, 1, 130, false});
    if (actor.state == 5 || actor.state == 6) {
        actor.i3 += 1;
        if (actor.i3 == k_gunner_drowns_at) {
            actor.timer = k_timer_drowned;
            blow_up(actor, k_runner_silent_end);
        }
    }
    if (actor.timer > 20) actor.remove = 1;
}

void follow_runner_slope(c_med& actor) {
    if (current_area == 1 || current_area == 3) {
        for (const SlopeRow& row : k_runner_slopes) {
            if (row.area == current_area && actor.x > row.x_low && actor.x < row.x_high && actor.state == row.state)
                actor.i7 = row.code;
        }
    }
    if (actor.state != 1 && actor.state != 2) return;
    const SlopeRow* row = slope_of_code(actor.i7);
    if (row == nullptr) return;

    actor.f2 = point_angle(actor.x, actor.y, row->end_x, row->end_y);
    const float speed = actor.f9;
    if (row->move == SlopeMove::x_and_y) {
        actor.x += sin_deg(actor.f2) * (speed + 0.1f);
        actor.y += cos_deg(actor.f2) * (speed + 0.1f);
    } else {
        actor.y += cos_deg(actor.f2) * speed;
    }
    actor.y = row->climbing_up ? std::max(actor.y, row->end_y) : std::min(actor.y, row->end_y);
    const bool passed = row->heads_left ? actor.x <= row->end_bound : actor.x >= row->end_bound;
    if (passed) actor.i7 = 0;
}

void behave_soldier_spawner(c_med& actor) {
    if (actor.i6 == 0 && ship_present == 0) step_wave_counter(actor);

    if (actor.frame == 1) {
        actor.i3 = 1;
        if (const WaveSizes* sizes = by_difficulty(k_wave_sizes)) {
            const int size = actor.i14 == 0 ? sizes->smaller : sizes->larger;
            actor.i2 = size - 1;
            actor.i14 = 1 - actor.i14;
        }
    }
    if (actor.i3 == 1) {
        actor.timer += 1;
        if (actor.timer > k_soldier_gap) {
            const float restart = math_rnd(-30.0f);
            actor.timer = trunc_to_int(restart);
            actor.i1 += 1;
        }
        if (actor.i2 < actor.i1) {
            actor.i3 = 0;
            actor.i1 = 0;
            actor.i2 = 0;
            actor.timer = 0;
        }
    }
    actor.i7 = rects_touch(source_box(actor), view_with_margin()) ? 1 : 0;
    // Soldiers jump in from beyond the edge of the view, never out of thin air inside it.
    if (actor.timer == 1 && actor.i7 == 0)
        spawn_enemy_shot(8, trunc_to_int(actor.x), trunc_to_int(actor.y), 0, 0.0f, 0, actor.state, 0.0f, 0, 0, actor.i4);

    if (current_area == 2 && area_progress == 2 && actor.x == k_area2_spawner_x) actor.remove = 1;
}

void behave_soldier_door(c_med& actor) {
    const DoorRow* row = by_difficulty(k_door_rows);
    if (actor.i6 == 0 && actor.timer == 0) {
        actor.state += 1;
        if (row != nullptr && actor.state == row->reset_at) {
            const float restart = math_rnd_range(row->restart_low, row->restart_high);
            actor.state = trunc_to_int(restart);
        }
    }
    if (anim_clock_10 == 0) actor.frame = 1 - actor.frame;
    if (rects_touch(source_box(actor), view_with_margin()) && actor.state == k_door_fires_at)
        spawn_enemy_shot(8, trunc_to_int(actor.x + 23.0f), trunc_to_int(actor.y + 1.0f), 0, 0.0f, 0, 1, 0.0f, 0, 0, 0);

    if (actor.timer == 0 && row != nullptr && actor.damage > row->hit_limit) {
        actor.timer = 1;
        actor.state = 0;
    }
    if (actor.timer != 1) return;

    actor.i1 += 1;
    if (actor.i1 < k_door_blasts_until && anim_clock_7 == 0) {
        play_sfx(snd_explo2, sfx_channel_1, 0);
        const float jitter_x = math_rnd_range(15.0f, -15.0f);
        const float jitter_y = math_rnd_range(15.0f, -15.0f);
        spawn_explosion(trunc_to_int(actor.x + 16.0f + jitter_x), trunc_to_int(actor.y + jitter_y), 2);
        award_points(actor, k_door_blast_points);
    }
    if (actor.i1 == k_door_breaks_at) {
        for (const DoorPiece& piece : k_door_pieces) {
            const float look = math_rnd(6.0f);
            const int frame = trunc_to_int(6.0f + look);
            spawn_enemy_shot(402, trunc_to_int(actor.x + static_cast<float>(piece.dx)),
                             trunc_to_int(actor.y + static_cast<float>(piece.dy)), 0, piece.rise, 0, 0, piece.sideways, 0, 0,
                             frame);
        }
    }
    if (actor.i1 == k_door_gone_at) actor.remove = 1;
}

}  // namespace zv
