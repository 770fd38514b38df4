// The area 1 script: the ship passes over, the players drop in, the camera follows them right over
// the two flooded pits and up the slopes to the boss arena, where it stops and the arena event is
// laid.
#include <array>
#include <span>

#include "actors/actor.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/level_tables.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area_scripts.h"
#include "levels/colbox.h"
#include "levels/level_builders.h"
#include "levels/prop.h"
#include "levels/script_frame.h"
#include "players/player.h"
#include "shell/base.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {

constexpr int k_area = 1;

// ---- Frame 1: the area's state at its start -------------------------------------------------------

void reset_area1() {
    camera_x = 0.0f;
    camera_y = 0.0f;
    area_progress = 0;
    p1_waiting_rejoin = 0;
    p2_waiting_rejoin = 0;
    boss_phase = 0;
    boss_stage_frames = 0;
    camera_catch_up = 0;
    area_cleanup_done = 0;
    ship_present = 1;
    // Area 1 begins every new game: the power-up counters of the whole run start here.
    for (int* counter : {&pickups_area1, &pickups_area2, &pickups_area3, &pickups_area4, &pickups_area5,
                         &pickups_area6a, &pickups_area6b, &pickups_area7a, &pickups_area7b})
        *counter = 0;
    host_event_sound_code = 0;
    boss_defeat_step = 0;
    area_transition_frames = 0;
    players_exited = 0;
}

// ---- Frame 3: the area from its tables ------------------------------------------------------------

// The soldiers and gunners steer by these: 0 and 1 jump, 2 turns, 14 to 16 the pit and ledge jumps.
constexpr std::array<MarkerRow, 9> k_area1_markers = {{
    {2010, 175, 0},
    {3150, 185, 1},
    {4173, 175, 0},
    {4050, 176, 2},
    {1249, 124, 14},
    {1756, 80, 15},
    {2913, 55, 15},
    {3019, 178, 16},
    {3320, 88, 16},
}};

// Fixed actors every game has, and those "hard" adds. State -1 keeps an actor dormant until it
// comes into view.
struct ActorRow {
    int x, y, kind, state;
};
constexpr ActorRow k_fly_by = {0, 26, 121, 0};
constexpr ActorRow k_hidden_block = {2790, 124, 127, 0};
constexpr std::array<ActorRow, 8> k_area1_hard_extras = {{
    {1870, 185, 5, 0},
    {4250, 185, 5, 0},
    {1647, 100, 11, 0},
    {958, 90, 10, 0},
    {4168, 79, 10, 0},
    {575, 176, 9, -1},
    {1526, 88, 9, -1},
    {4196, 179, 9, -1},
}};

void place_actor(const ActorRow& row) {
    spawn_actor(row.x, row.y, row.kind, 0, row.state, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
}

void build_area1_terrain() {
    build_collision_boxes(area1_box_table, last_record_start(area1_box_table, k_box_record_size));
    build_rising_slope(area1_slope_up_table, last_record_start(area1_slope_up_table, k_slope_record_size));
}

void build_area1_scenery_and_actors() {
    build_level_props(area1_prop_table, last_record_start(area1_prop_table, k_prop_record_size));
    spawn_level_actors(last_record_start(area1_spawn_table, k_spawn_record_size), area1_spawn_table);
    lay_markers(k_area1_markers);
    place_actor(k_fly_by);
    if (difficulty == u"hard")
        for (const ActorRow& row : k_area1_hard_extras) place_actor(row);
    place_actor(k_hidden_block);
}

// ---- The arrival --------------------------------------------------------------------------------------

void play_ship_sound() { play_sfx(update_rate == 50 ? snd_ship2 : snd_ship3, sfx_channel_6, 0); }

void launch_arrival_ship() { spawn_enemy_shot(446, 0, -150, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0); }

void enter_first_player() {
    if (player_count == 2) {
        enter_player(0, 140, 70);
    } else {
        enter_player(0, 120, 70);
    }
}

void enter_second_player() {
    if (player_count == 2) enter_player(1, 115, 70);
}

void start_area1_music() { start_area_music(music_area_1); }

constexpr std::array<ScriptEvent, 7> k_area1_timeline = {{
    {3, local_or_running_host, build_area1_terrain},
    {3, every_machine, build_area1_scenery_and_actors},
    {30, every_machine, play_ship_sound},
    {100, local_or_running_host, launch_arrival_ship},
    {280, local_or_running_host, enter_first_player},
    {300, local_or_running_host, enter_second_player},
    {310, every_machine, start_area1_music},
}};

// ---- Every frame ----------------------------------------------------------------------------------------

constexpr float k_cleanup_camera_x = 4000.0f;

// Once the camera is deep into the area, what lies far behind it goes for good.
void clean_up_behind() {
    if (camera_x <= k_cleanup_camera_x || area_cleanup_done != 0) return;
    for (const auto& actor : *actor_list)
        if (actor->x < camera_x - 1000.0f) actor->remove = 1;
    for (auto it = prop_list->begin(); it != prop_list->end(); ++it)
        if ((*it)->x < camera_x - 100.0f) prop_list->unlink(it.node());
    for (const auto& box : *colbox_list)
        if (static_cast<float>(box->x + box->w) < camera_x - 1000.0f) box->remove = 1;
    area_cleanup_done = 1;
}

// A lower bound on x or on the camera, strict or not.
struct Above {
    float value;
    bool inclusive;
    bool passes(float v) const { return inclusive ? v >= value : v > value; }
};

// Where a player holds a two-player camera: x from `low` to below `high` while the camera has
// come past `camera`.
struct HoldZone {
    Above low;
    float high;
    Above camera;
};
constexpr std::array<HoldZone, 3> k_hold_zones = {{
    {{1200.0f, false}, 1266.0f, {1200.0f, false}},
    {{3158.0f, true}, 3220.0f, {3160.0f, true}},
    {{3300.0f, true}, 3327.0f, {3308.0f, true}},
}};

// Where a player strictly inside (low, high) pulls the camera back one pixel a frame while it is
// beyond `floor`: the pits' water steps must stay in view.
struct PullBackZone {
    float low, high, floor;
};
constexpr std::array<PullBackZone, 3> k_pull_back_zones = {{
    {1200.0f, 1256.0f, 1225.0f},
    {3160.0f, 3210.0f, 3160.0f},
    {3300.0f, 3325.0f, 3308.0f},
}};

// Where a player strictly inside (low, high) lets a held two-player camera go while it is still
// below `camera_below`.
struct ReleaseWindow {
    float low, high, camera_below;
};
constexpr std::array<ReleaseWindow, 7> k_release_windows = {{
    {806.0f, 834.0f, 531.0f},
    {1231.0f, 1250.0f, 950.0f},
    {1716.0f, 1738.0f, 1431.0f},
    {2874.0f, 2900.0f, 2600.0f},
    {3534.0f, 3558.0f, 3258.0f},
    {3640.0f, 3667.0f, 3367.0f},
    {4020.0f, 4046.0f, 3746.0f},
}};

// The soldier spawners (kind 7) that go once any player has passed a point.
struct SpawnerRetirement {
    float player_beyond;
    int spawner_x;
};
constexpr std::array<SpawnerRetirement, 2> k_spawner_retirements = {{
    {2400.0f, 1283},
    {4350.0f, 3399},
}};
constexpr int k_soldier_spawner = 7;

void hold_for_players() {
    camera_hold = 0;
    for (const auto& player : *player_list) {
        const c_player& p = *player;
        // A player whose last take-off point has scrolled out of view holds the camera.
        if (camera_x + 2.0f > p.respawn_x) camera_hold = 1;
        for (const HoldZone& zone : k_hold_zones)
            if (zone.low.passes(p.x) && p.x < zone.high && zone.camera.passes(camera_x)) camera_hold = 1;
        for (const PullBackZone& zone : k_pull_back_zones)
            if (p.x > zone.low && p.x < zone.high && camera_x > zone.floor) camera_x -= 1.0f;
        player->left_margin = camera_x > 1209.0f && camera_x <= 1217.0f ? 8 : 0;
    }
}

constexpr int k_run_right = 3;
constexpr int k_air = 7;
constexpr int k_wade_right = 11;
constexpr int k_first_exit_walk = 17;
constexpr float k_lead = 150.0f;
constexpr float k_follow_from = 150.0f;
constexpr float k_follow_to = 4424.0f;
constexpr float k_view_right = 300.0f;
constexpr float k_area_end_x = 4470.0f;

bool advancing_right(const c_player& p) {
    return (p.state == k_run_right && p.aim_lock == 0) || (p.state == k_air && p.drift_dir == 1);
}

bool within_follow_range(const c_player& p) {
    return p.x > k_follow_from && p.x < k_follow_to && camera_x < p.x - k_lead;
}

void follow_one_player(const c_player& p) {
    if (within_follow_range(p) && (advancing_right(p) || p.state == k_wade_right)) camera_x = p.x - k_lead;
}

// Two players share a camera that creeps: 6 px per 5 frames behind a runner, 4 behind a wader.
void follow_with_two_players(const c_player& p) {
    for (const ReleaseWindow& w : k_release_windows)
        if (p.x > w.low && p.x < w.high && camera_x < w.camera_below) camera_hold = 0;
    if (within_follow_range(p) && camera_hold == 0) {
        if (advancing_right(p)) {
            camera_x += 1.0f;
            if (anim_clock_5 == 0) camera_x += 1.0f;
        } else if (p.state == k_wade_right && p.aim_lock == 0 && anim_clock_5 != 0) {
            camera_x += 1.0f;
        }
    }
    if (camera_x >= p.x - k_lead && camera_catch_up == 1 && area_progress == 0) camera_catch_up = 0;
    if (players_in_play == 1 && camera_catch_up == 1 && area_progress == 0) camera_x += 2.0f;
    // A player at the arena's end pulls the camera in.
    if (p.x >= 4465.0f && camera_x < 4273.0f) camera_x += 1.0f;
}

void follow_players() {
    for (const auto& player : *player_list) {
        c_player& p = *player;
        for (const SpawnerRetirement& r : k_spawner_retirements) {
            if (p.x <= r.player_beyond) continue;
            for (const auto& actor : *actor_list)
                if (actor->kind == k_soldier_spawner && static_cast<int>(actor->x) == r.spawner_x) actor->remove = 1;
        }
        if (p.x > camera_x + k_view_right) p.x = camera_x + k_view_right;
        if (p.x > k_area_end_x && p.state < k_first_exit_walk) p.x = k_area_end_x;
        if (player_count == 2) {
            follow_with_two_players(p);
        } else {
            follow_one_player(p);
        }
    }
}

constexpr int k_arena_director_shot = 14;

void open_boss_arena() {
    if (!local_or_host()) return;
    if (camera_x >= 4270.0f && area_progress == 0) {
        area_progress = 1;
        spawn_enemy_shot(k_arena_director_shot, 0, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    }
}

// While the arena wall closes (boss phase 3) its frames are counted for the foreground layer.
void count_boss_stage() {
    if (boss_phase == 3) ++boss_stage_frames;
}

// The five backdrop strips scroll slower the farther they lie.
constexpr std::array<float, 5> k_layer_divisors = {1.2f, 1.4f, 1.8f, 2.7f, 4.4f};

void set_layer_offsets(c_base& app) {
    for (std::size_t i = 0; i < k_layer_divisors.size(); ++i) app.area1_layer_x[i] = camera_x / k_layer_divisors[i];
}

}  // namespace

void run_area1_script(c_base& app) {
    if (!enter_area_script_frame(k_area)) return;
    if (level_frame == 1) reset_area1();
    run_script_timeline(k_area1_timeline);

    clean_up_behind();
    hold_for_players();
    follow_players();
    open_boss_arena();
    count_boss_stage();
    set_layer_offsets(app);
}

}  // namespace zv
