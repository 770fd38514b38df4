// The area 2 script: the players come in on the low corridor, the camera runs right with them and
// then climbs in stages through the three shafts to the boss arena at the top right. Where the
// camera is in that climb lives in `area_progress`; one player and two players have their own table
// of camera rules keyed by it.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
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

constexpr int k_area = 2;

// ---- Frame 1: the area's state at its start -------------------------------------------------------

constexpr float k_start_camera_y = 1760.0f;

void reset_area2() {
    camera_x = 0.0f;
    camera_y = k_start_camera_y;
    area_progress = 0;
    boss_phase = 0;
    area_cleanup_done = 0;
    area2_zone_flag = 0;
    camera_catch_up = 0;
    ship_present = 0;
    pickups_area2 = 0;
    host_event_sound_code = 0;
    boss_defeat_step = 0;
    area_transition_frames = 0;
    players_exited = 0;
}

// ---- Frames 2 to 10: entries, the area from its tables, the music -----------------------------

// No ship brings the players here: they drop in at the corridor's start, player 2 first.
void enter_players() {
    if (player_count == 2 && p2_lives > 0) enter_player(1, 0, 1900);
    if (p1_lives > 0) enter_player(0, 30, 1900);
}

void clear_area2_event() { area2_event_done = 0; }

// Steering markers for the walking enemies; the actor pass reads their codes.
constexpr std::array<MarkerRow, 22> k_area2_markers = {{
    {1344, 1822, 3},  {1380, 1875, 4},  {1260, 1785, 5},  {1315, 1880, 6},  {1165, 1690, 7},  {1140, 1740, 8},
    {1183, 1760, 9},  {2134, 1620, 0},  {2195, 1555, 10}, {2250, 1515, 10}, {2240, 1460, 11}, {2205, 1414, 11},
    {2058, 1366, 7},  {2067, 1430, 3},  {2222, 1619, 4},  {2777, 1000, 6},  {2924, 890, 12},  {2860, 960, 7},
    {2760, 1060, 8},  {2820, 1060, 9},  {2681, 1310, 4},  {652, 1928, 13},
}};

// What "hard" adds: a pod (kind 14), three of kind 18 and a runner (kind 8).
struct ActorRow {
    int x, y, kind;
};
constexpr std::array<ActorRow, 5> k_area2_hard_extras = {{
    {1990, 1591, 14},
    {1340, 1636, 18},
    {2190, 1357, 18},
    {2830, 1196, 18},
    {3407, 725, 8},
}};

void build_area2_terrain() {
    build_collision_boxes(area2_box_table, last_record_start(area2_box_table, k_box_record_size));
}

void build_area2_scenery_and_actors() {
    build_level_props(area2_prop_table, last_record_start(area2_prop_table, k_prop_record_size));
    spawn_level_actors(last_record_start(area2_spawn_table, k_spawn_record_size), area2_spawn_table);
    lay_markers(k_area2_markers);
    if (difficulty == u"hard")
        for (const ActorRow& row : k_area2_hard_extras)
            spawn_actor(row.x, row.y, row.kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
}

void start_area2_music() { start_area_music(music_area_2); }

constexpr std::array<ScriptEvent, 5> k_area2_timeline = {{
    {2, local_or_host, enter_players},
    {3, every_machine, clear_area2_event},
    {3, local_or_host, build_area2_terrain},
    {3, every_machine, build_area2_scenery_and_actors},
    {10, every_machine, start_area2_music},
}};

// ---- Every frame: props the backdrop pictures show, clean-up, holds ----------------------------

// Once the backdrop pictures exist they show the shafts' mosaic tiles, so those props go; kinds 48
// and 89 stay live props.
constexpr int k_first_cached_kind = 25;
constexpr int k_last_cached_kind = 98;
constexpr std::array<int, 2> k_live_kinds_among_cached = {48, 89};

bool shown_by_backdrop_cache(int kind) {
    if (kind < k_first_cached_kind || kind > k_last_cached_kind) return false;
    return std::find(k_live_kinds_among_cached.begin(), k_live_kinds_among_cached.end(), kind) ==
           k_live_kinds_among_cached.end();
}

void release_cached_props() {
    if (area2_cache_ready != 1) return;
    for (auto it = prop_list->begin(); it != prop_list->end(); ++it)
        if (shown_by_backdrop_cache((*it)->kind)) prop_list->unlink(it.node());
}

constexpr float k_cleanup_camera_x = 2275.0f;

// Once the camera has left the corridor and the first shaft, what lies behind it goes for good.
void clean_up_behind() {
    if (camera_x <= k_cleanup_camera_x || area_cleanup_done != 0) return;
    for (const auto& actor : *actor_list)
        if (actor->x < camera_x - 60.0f) actor->remove = 1;
    for (auto it = prop_list->begin(); it != prop_list->end(); ++it)
        if ((*it)->x < camera_x - 90.0f) prop_list->unlink(it.node());
    for (const auto& box : *colbox_list)
        if (static_cast<float>(box->x + box->w) < camera_x - 100.0f) box->remove = 1;
    area_cleanup_done = 1;
}

// Where a player at x from `low` to below `high` holds a two-player camera that has come to `camera`.
struct HoldZone {
    float low, high, camera;
};
constexpr std::array<HoldZone, 2> k_hold_zones = {{
    {1347.0f, 1379.0f, 1346.0f},
    {2239.0f, 2265.0f, 2239.0f},
}};

// Where a player strictly inside (low, high) pulls the camera back one pixel a frame while it is
// beyond `floor`.
struct PullBackZone {
    float low, high, floor;
};
constexpr std::array<PullBackZone, 2> k_pull_back_zones = {{
    {1347.0f, 1376.0f, 1347.0f},
    {2239.0f, 2265.0f, 2239.0f},
}};

// The lower part of the area, where the runners ignore the jump order of the code-0 markers: below
// `y_below` for x from `x_from` to below `x_to`.
struct LowerBand {
    float x_from, x_to, y_below;
};
constexpr float k_far = 1.0e9f;
constexpr std::array<LowerBand, 2> k_lower_bands = {{
    {-k_far, 2173.0f, 1551.0f},
    {2173.0f, k_far, 1540.0f},
}};

constexpr float k_low_band = 200.0f;    // a take-off point this far below the view's top holds the climbs
constexpr float k_view_right = 300.0f;  // the players' right clamp, relative to camera_x
constexpr int k_after_boss = 11;

void hold_for_players() {
    camera_hold = 0;
    camera_hold_y = 0;
    area2_zone_flag = 0;
    const float low_band = camera_y + k_low_band;
    for (const auto& player : *player_list) {
        c_player& p = *player;
        p.left_margin = 0;
        // A player whose take-off point has scrolled out on the left holds the camera; one whose
        // take-off point lies low in the view holds the climbs.
        if (camera_x + 2.0f > p.respawn_x) camera_hold = 1;
        if (p.respawn_y > low_band) camera_hold_y = 1;
        for (const LowerBand& band : k_lower_bands)
            if (p.x >= band.x_from && p.x < band.x_to && p.y > band.y_below) area2_zone_flag = 1;
        for (const HoldZone& zone : k_hold_zones)
            if (p.x >= zone.low && p.x < zone.high && camera_x >= zone.camera) camera_hold = 1;
        for (const PullBackZone& zone : k_pull_back_zones)
            if (p.x > zone.low && p.x < zone.high && camera_x > zone.floor) camera_x -= 1.0f;
        if (area_progress < k_after_boss && p.x > camera_x + k_view_right) p.x = camera_x + k_view_right;
        if (camera_x > 2952.0f && camera_x <= 2961.0f) p.left_margin = 8;
    }
}

// ---- The camera machine -------------------------------------------------------------------------

constexpr int k_run_right = 3;
constexpr int k_wade_right = 11;
constexpr int k_air = 7;
constexpr int k_air_falling = 8;
constexpr float k_lead = 150.0f;      // the camera keeps a following player this far from its left edge
constexpr float k_ride_above = 120.0f;  // a climbing player is kept this far below the view's top
constexpr float k_shaft_floor = 1880.0f;  // the climbs of the first shaft start above this y

bool airborne(const c_player& p) { return p.state == k_air || p.state == k_air_falling; }

// Running right and advancing this frame, or in the air drifting right.
bool advancing_right(const c_player& p) {
    return (p.state == k_run_right && p.aim_lock == 0) || (p.state == k_air && p.drift_dir == 1);
}

void set_take_off(c_player& p, float x, float y) {
    p.respawn_x = x;
    p.respawn_y = y;
}

// Adds `step` to `value` up to `limit`; a value already at or beyond it stays.
void creep_up_to(float& value, float step, float limit) {
    if (value < limit) value = std::min(value + step, limit);
}

// The row of a table that belongs to the current progress step (each rule runs only at the steps
// its table has a row for).
template <typename Row>
const Row& row_for_progress(std::span<const Row> rows) {
    for (const Row& row : rows)
        if (row.progress == area_progress) return row;
    return rows.front();
}

// The view's top moves up with a climbing player, never above `top`.
void ride_up(const c_player& p, float top) {
    if (airborne(p) && p.y - k_ride_above < camera_y) camera_y = std::max(p.y - k_ride_above, top);
}

// A climb's first frames: the camera rises 2 px a frame while the player is in the air, until the
// player is `k_ride_above` below its top.
void start_climb(const c_player& p) {
    if (!airborne(p) || p.y >= k_shaft_floor) return;
    camera_y -= 2.0f;
    if (camera_y <= p.y - k_ride_above) area_progress = 1;
}

// Where a player passes on to the next step: beyond x and above y.
struct Gate {
    int progress;
    float x_beyond, y_above;
    int next;
};
bool pass_gate(const c_player& p, std::span<const Gate> gates) {
    const Gate& g = row_for_progress(gates);
    if (p.x > g.x_beyond && p.y < g.y_above) {
        area_progress = g.next;
        return true;
    }
    return false;
}

// Where the camera, stepping up after a climb, stops (`top`) and then moves right until the player
// is back at the lead: `dy` and `dx` per frame, divided among the players in play with two.
struct StepOver {
    int progress;
    float top;
    int dy, dx;
    int next;
};

void open_arena() {
    area_progress = 10;
    spawn_enemy_shot(20, 0, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
}

// In the arena the players stay left of its wall and the camera settles on it.
constexpr float k_arena_wall_x = 3850.0f;
constexpr float k_arena_camera_x = 3550.0f;
constexpr float k_arena_camera_y = 540.0f;
void settle_on_arena(c_player& p, float dx) {
    if (p.x > k_arena_wall_x) p.x = k_arena_wall_x;
    creep_up_to(camera_x, dx, k_arena_camera_x);
    if (camera_y > k_arena_camera_y) camera_y -= 1.0f;
}

// After the boss a player at the arena's right end draws the camera after the exit walk.
constexpr float k_exit_camera_x = 3679.0f;
constexpr float k_exit_player_x = 3845.0f;
bool walking_out(const c_player& p) { return camera_x < k_exit_camera_x && p.x > k_exit_player_x; }

// One rule of the camera machine: for progress steps `from` to `to`, run `act` for a player.
struct CameraRule {
    int from, to;
    void (*act)(c_player&);
};

void run_camera_rules(std::span<const CameraRule> rules, c_player& p) {
    for (const CameraRule& rule : rules)
        if (area_progress >= rule.from && area_progress <= rule.to) rule.act(p);
}

// ---- One player ----

constexpr float k_low_take_off_y = 1308.0f;
constexpr float k_low_take_off_x = 2225.0f;

constexpr std::array<Gate, 6> k_one_gates = {{
    {0, 1245.0f, k_far, -11},
    {1, 1320.0f, 1650.0f, 2},
    {3, 2126.0f, k_far, -12},
    {4, 2209.0f, 1320.0f, 5},
    {7, 2930.0f, 700.0f, 8},
    {9, 3560.0f, k_far, 10},
}};
constexpr std::array<StepOver, 2> k_one_step_overs = {{
    {2, 1450.0f, 3, 3, 3},
    {5, 1140.0f, 3, 3, 6},
}};

// Past the second shaft a take-off point left low in the first is brought up to the ledge.
void one_raise_take_off(c_player& p) {
    if (p.respawn_y > k_low_take_off_y && p.respawn_x < k_low_take_off_x)
        set_take_off(p, k_low_take_off_x, k_low_take_off_y);
}

void one_follow(c_player& p) {
    const bool moving = advancing_right(p) || p.state == k_wade_right;
    if (p.x > k_lead && camera_x < p.x - k_lead && camera_hold == 0 && moving) camera_x = p.x - k_lead;
}

void one_step_over(c_player& p) {
    const StepOver& s = row_for_progress<StepOver>(k_one_step_overs);
    camera_y = std::max(camera_y - static_cast<float>(s.dy), s.top);
    if (static_cast<int>(camera_y) != static_cast<int>(s.top)) return;
    camera_x += static_cast<float>(s.dx);
    if (p.x - k_lead < camera_x) area_progress = s.next;
}

void one_leave_corridor(c_player& p) { pass_gate(p, k_one_gates); }
void one_start_climb(c_player& p) { start_climb(p); }
void one_first_climb(c_player& p) {
    if (p.y < k_shaft_floor) ride_up(p, 1450.0f);
    // The first shaft's top ledge becomes the take-off point.
    if (pass_gate(p, k_one_gates)) set_take_off(p, 1342.0f, 1633.0f);
}
void one_leave_upper_corridor(c_player& p) { pass_gate(p, k_one_gates); }
void one_land_for_second_climb(c_player& p) {
    if (!airborne(p)) area_progress = 4;
}
void one_second_climb(c_player& p) {
    ride_up(p, 1140.0f);
    pass_gate(p, k_one_gates);
}
void one_third_part(c_player& p) {
    if (camera_y > 1150.0f) camera_y -= 2.0f;
    if (p.x > 2830.0f) area_progress = 7;
}
void one_third_climb(c_player& p) {
    creep_up_to(camera_x, 2.0f, 2680.0f);
    ride_up(p, -k_far);
    pass_gate(p, k_one_gates);
}
void one_to_arena(c_player& p) {
    camera_x += 2.0f;
    if (camera_y > k_arena_camera_y) camera_y -= 1.0f;
    if (p.x - k_lead < camera_x) area_progress = 9;
}
void one_approach(c_player& p) {
    if (pass_gate(p, k_one_gates)) open_arena();
}
void one_arena(c_player& p) { settle_on_arena(p, 2.0f); }
void one_walk_out(c_player& p) {
    if (walking_out(p)) camera_x += 2.0f;
}

constexpr std::array<CameraRule, 19> k_one_player_rules = {{
    {5, INT_MAX, one_raise_take_off},
    {0, 0, one_follow},
    {3, 3, one_follow},
    {6, 6, one_follow},
    {9, 9, one_follow},
    {0, 0, one_leave_corridor},
    {-11, -11, one_start_climb},
    {1, 1, one_first_climb},
    {2, 2, one_step_over},
    {3, 3, one_leave_upper_corridor},
    {-12, -12, one_land_for_second_climb},
    {4, 4, one_second_climb},
    {5, 5, one_step_over},
    {6, 6, one_third_part},
    {7, 7, one_third_climb},
    {8, 8, one_to_arena},
    {9, 9, one_approach},
    {10, 10, one_arena},
    {11, 11, one_walk_out},
}};

// ---- Two players ----
// The shared camera creeps; its steps are whole pixels divided among the players in play (integer
// division: 3 px for two players is 1).

int shared_step(int pixels) { return pixels / players_in_play; }

// With one player left in play the camera catches up on the corridors once that player is above
// (x beyond, y above) its floor.
struct CorridorCatchUp {
    int progress;
    float x_beyond, y_above;
};
constexpr std::array<CorridorCatchUp, 3> k_corridor_catch_ups = {{
    {0, 1096.0f, 1782.0f},
    {3, 1977.0f, 1506.0f},
    {6, 2681.0f, 1194.0f},
}};

// The corridors end when the camera passes these.
struct CameraGate {
    int progress;
    float camera_beyond;
    int next;
};
constexpr std::array<CameraGate, 3> k_camera_gates = {{
    {0, 1095.0f, -11},
    {3, 1976.0f, -12},
    {6, 2680.0f, 7},
}};

constexpr std::array<Gate, 3> k_two_gates = {{
    {1, 1320.0f, 1650.0f, 2},
    {4, 2209.0f, 1320.0f, 5},
    {7, 2930.0f, 700.0f, 8},
}};
constexpr std::array<StepOver, 3> k_two_step_overs = {{
    {2, 1450.0f, 3, 2, 3},
    {5, 1140.0f, 3, 4, 6},
    {8, 540.0f, 2, 2, 9},
}};

constexpr float k_above_view = 12.0f;
constexpr float k_fall_back_vy = -0.2f;

bool climbs_held() { return camera_hold_y != 0; }

// The two-player climbs follow the player's own rise speed.
void two_ride_up(const c_player& p, float top) {
    if (climbs_held() || !airborne(p) || p.y - k_ride_above >= camera_y) return;
    camera_y = std::max(camera_y - std::fabs(p.vy), top);
}

void two_step_over(c_player& p) {
    if (camera_hold_y != 0 || camera_hold != 0) return;
    const StepOver& s = row_for_progress<StepOver>(k_two_step_overs);
    camera_y = std::max(camera_y - static_cast<float>(shared_step(s.dy)), s.top);
    if (static_cast<int>(camera_y) != static_cast<int>(s.top)) return;
    camera_x += static_cast<float>(shared_step(s.dx));
    if (p.x - k_lead < camera_x) area_progress = s.next;
}

// A player above the view falls back into it.
void two_drop_into_view(c_player& p) {
    if (p.y < camera_y - k_above_view) p.vy = k_fall_back_vy;
}

// 6 px per 5 frames behind an advancing player; with one player left, catching up 2 px a frame.
void two_follow(c_player& p) {
    if (p.x > k_lead && p.x - k_lead > camera_x && camera_hold == 0 && advancing_right(p)) {
        camera_x += 1.0f;
        if (anim_clock_5 == 0) camera_x += 1.0f;
    }
    if (p.x - k_lead <= camera_x && camera_catch_up == 1) camera_catch_up = 0;
    if (players_in_play == 1 && camera_catch_up == 1) camera_x += 2.0f;
}

// In the shafts the catch-up closes from below.
void two_catch_up_climbing(c_player& p) {
    if (climbs_held()) return;
    if (p.y - k_ride_above >= camera_y && camera_catch_up == 1) camera_catch_up = 0;
    if (players_in_play == 1 && camera_catch_up == 1) camera_y -= 2.0f;
}

void two_corridor_catch_up(c_player& p) {
    if (players_in_play != 1) return;
    for (const CorridorCatchUp& c : k_corridor_catch_ups)
        if (c.progress == area_progress && p.x > c.x_beyond && p.y < c.y_above) camera_x += 2.0f;
}

void two_corridor_end(c_player&) {
    for (const CameraGate& g : k_camera_gates)
        if (g.progress == area_progress && camera_x > g.camera_beyond) {
            area_progress = g.next;
            return;
        }
}

void two_start_climb(c_player& p) {
    if (!climbs_held()) start_climb(p);
}
void two_first_climb(c_player& p) {
    if (p.y < k_shaft_floor) two_ride_up(p, 1450.0f);
    // Each player's take-off point goes to the first shaft's top ledge, side by side.
    if (pass_gate(p, k_two_gates)) set_take_off(p, 1340.0f + 17.0f * static_cast<float>(p.player_index), 1633.0f);
}
void two_land_for_second_climb(c_player& p) {
    if (!airborne(p)) area_progress = 4;
}
void two_second_climb(c_player& p) {
    two_ride_up(p, 1140.0f);
    pass_gate(p, k_two_gates);
}
void two_third_climb(c_player& p) {
    two_ride_up(p, -k_far);
    pass_gate(p, k_two_gates);
}
void two_arena(c_player& p) { settle_on_arena(p, static_cast<float>(shared_step(2))); }
void two_walk_out(c_player& p) {
    if (walking_out(p) && camera_hold == 0) camera_x += static_cast<float>(shared_step(2));
}

constexpr std::array<CameraRule, 24> k_two_player_rules = {{
    {INT_MIN, INT_MAX, two_drop_into_view},
    {0, 0, two_follow},
    {3, 3, two_follow},
    {6, 6, two_follow},
    {9, 9, two_follow},
    {1, 1, two_catch_up_climbing},
    {4, 4, two_catch_up_climbing},
    {7, 7, two_catch_up_climbing},
    {0, 0, two_corridor_catch_up},
    {3, 3, two_corridor_catch_up},
    {6, 6, two_corridor_catch_up},
    {0, 0, two_corridor_end},
    {-11, -11, two_start_climb},
    {1, 1, two_first_climb},
    {2, 2, two_step_over},
    {3, 3, two_corridor_end},
    {-12, -12, two_land_for_second_climb},
    {4, 4, two_second_climb},
    {5, 5, two_step_over},
    {6, 6, two_corridor_end},
    {7, 7, two_third_climb},
    {8, 8, two_step_over},
    {10, 10, two_arena},
    {11, 11, two_walk_out},
}};

constexpr float k_two_player_arena_camera_x = 3500.0f;

}  // namespace

void run_area2_script() {
    if (!enter_area_script_frame(k_area)) return;
    if (level_frame == 1) reset_area2();
    run_script_timeline(k_area2_timeline);

    release_cached_props();
    clean_up_behind();
    hold_for_players();

    const bool two_players = player_count == 2;
    for (const auto& player : *player_list) {
        if (two_players) {
            run_camera_rules(k_two_player_rules, *player);
        } else {
            run_camera_rules(k_one_player_rules, *player);
        }
    }
    if (two_players && camera_x > k_two_player_arena_camera_x && area_progress == 9) open_arena();
}

}  // namespace zv
