// The area 3 script: a long run to the right over platforms. The players drop in at once, the
// camera follows them right and eases up and down the two slopes, stops for the armoured walker
// and then runs on to the boss arena at the far right. Where the run is lives in `area_progress`;
// one player and two players have their own table of camera rules keyed by it (one player's steps
// follow the player's x, two players' the shared camera's x).
#include <algorithm>
#include <array>
#include <span>

#include "actors/actor.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/level_tables.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area_scripts.h"
#include "levels/level_builders.h"
#include "levels/prop.h"
#include "levels/script_frame.h"
#include "players/player.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {

constexpr int k_area = 3;

// ---- Frame 1: the area's state at its start -------------------------------------------------------

constexpr float k_start_camera_y = 760.0f;

void reset_area3() {
    camera_x = 0.0f;
    camera_y = k_start_camera_y;
    area_progress = 0;
    area2_zone_flag = 0;  // no runner here ignores a jump marker
    miniboss_music_count = 0;
    ship_present = 0;
    net_miniboss_3_killed = 0;
    pickups_area3 = 0;
    host_event_sound_code = 0;
    boss_defeat_step = 0;
    area_transition_frames = 0;
    players_exited = 0;
}

// ---- Frames 2 to 10: entries, the area from its tables, the music -----------------------------

// No ship brings the players: they drop in at the start at once, player 2 first.
void enter_players() {
    if (player_count == 2 && p2_lives > 0) enter_player(1, 10, 886);
    if (p1_lives > 0) enter_player(0, 40, 886);
}

// The soldiers steer by these: 6 and 3 off the raised platform's ends, 0 jumps, 14 the ledge jumps.
constexpr std::array<MarkerRow, 7> k_area3_markers = {{
    {670, 800, 6},
    {826, 800, 3},
    {2360, 613, 6},
    {2640, 720, 0},
    {2755, 675, 0},
    {2688, 625, 14},
    {2566, 673, 14},
}};

// What "hard" adds: two jumpers (kind 23) and a turret (kind 18).
struct ActorRow {
    int x, y, kind;
};
constexpr std::array<ActorRow, 3> k_area3_hard_extras = {{
    {2030, 721, 23},
    {3465, 726, 23},
    {1425, 839, 18},
}};

// The soldier emitters (kind 7) at these x are told apart from the others by a mark in i4.
constexpr int k_soldier_emitter = 7;
constexpr std::array<int, 2> k_marked_emitter_x = {2021, 75};

void mark_soldier_emitters() {
    for (const auto& actor : *actor_list) {
        if (actor->kind != k_soldier_emitter) continue;
        const int x = static_cast<int>(actor->x);
        if (std::find(k_marked_emitter_x.begin(), k_marked_emitter_x.end(), x) != k_marked_emitter_x.end())
            actor->i4 = 1;
    }
}

void build_area3_terrain() {
    build_collision_boxes(area3_box_table, last_record_start(area3_box_table, k_box_record_size));
    build_rising_slope(area3_slope_up_table, last_record_start(area3_slope_up_table, k_slope_record_size));
}

void build_area3_scenery_and_actors() {
    build_level_props(area3_prop_table, last_record_start(area3_prop_table, k_prop_record_size));
    spawn_level_actors(last_record_start(area3_spawn_table, k_spawn_record_size), area3_spawn_table);
    mark_soldier_emitters();
    lay_markers(k_area3_markers);
    if (difficulty == u"hard")
        for (const ActorRow& row : k_area3_hard_extras)
            spawn_actor(row.x, row.y, row.kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
}

void start_area3_music() { start_area_music(music_area_3); }

constexpr std::array<ScriptEvent, 4> k_area3_timeline = {{
    {2, local_or_host, enter_players},
    {3, local_or_host, build_area3_terrain},
    {3, every_machine, build_area3_scenery_and_actors},
    {10, every_machine, start_area3_music},
}};

// ---- Every frame: props behind, holds and the right clamp -----------------------------------------

constexpr float k_props_kept_behind = 140.0f;

// What has scrolled out on the left is never seen again: its props go every frame.
void drop_props_behind() {
    for (auto it = prop_list->begin(); it != prop_list->end(); ++it)
        if ((*it)->x < camera_x - k_props_kept_behind) prop_list->unlink(it.node());
}

constexpr float k_low_band = 200.0f;    // a take-off point this far below the view's top holds the climbs
constexpr float k_view_right = 300.0f;  // the players' right clamp, relative to camera_x
constexpr int k_after_boss = 9;

void hold_for_players() {
    camera_hold = 0;
    camera_hold_y = 0;
    const float scrolled_out = camera_x + 2.0f;
    const float low_band = camera_y + k_low_band;
    const float view_right = camera_x + k_view_right;
    for (const auto& player : *player_list) {
        c_player& p = *player;
        // A player whose take-off point has scrolled out on the left holds the camera; one whose
        // take-off point lies low in the view holds the climbs.
        if (p.respawn_x < scrolled_out) camera_hold = 1;
        if (p.respawn_y > low_band) camera_hold_y = 1;
        // Once the boss is beaten the players walk out of the view to the right.
        if (p.x > view_right && area_progress < k_after_boss) p.x = view_right;
    }
}

// ---- The camera machine -------------------------------------------------------------------------

constexpr int k_run_right = 3;
constexpr int k_air = 7;
constexpr float k_lead = 150.0f;        // the camera keeps a following player this far from its left edge
constexpr float k_ride_above = 120.0f;  // the view's top stays this far above a player

// Running right and advancing this frame, or in the air drifting right.
bool advancing_right(const c_player& p) {
    return (p.state == k_run_right && p.aim_lock == 0) || (p.state == k_air && p.drift_dir == 1);
}

bool ahead_of_lead(const c_player& p) { return p.x > k_lead && camera_x < p.x - k_lead && camera_hold == 0; }

// The view's top follows a player up 1 px a frame.
void ease_up(const c_player& p) {
    if (p.y - k_ride_above < camera_y) camera_y -= 1.0f;
}

// The top of the first slope and beyond: the view's top rests here from the slope's upper end on.
constexpr float k_first_slope_top = 590.0f;
// The top of the second slope, before the miniboss.
constexpr float k_second_slope_top = 510.0f;

// Up the second slope, one player or two.
void second_slope(c_player& p, int&) {
    ease_up(p);
    camera_y = std::max(camera_y, k_second_slope_top);
}

// Where a step of the run ends: beyond `beyond` (the player's x with one player, the camera's x
// with two) the next step begins.
struct Gate {
    int progress;
    float beyond;
    int next;
};

void pass_gate(std::span<const Gate> gates, float position, int& progress) {
    for (const Gate& g : gates)
        if (g.progress == progress && position > g.beyond) {
            progress = g.next;
            return;
        }
}

constexpr int k_run_to_arena = 7;

// After the boss a player at the arena's right end draws the camera after the exit walk.
constexpr float k_exit_camera_x = 5778.0f;
constexpr float k_exit_player_x = 5950.0f;
bool walking_out(const c_player& p) { return camera_x < k_exit_camera_x && p.x > k_exit_player_x; }

// One rule of the camera machine: for progress steps `from` to `to`, run `act` for a player. The
// rules run in table order on the progress as the rules before left it, so a step passed by one
// rule lets the next step's rules below it act in the same frame.
struct CameraRule {
    int from, to;
    void (*act)(c_player&, int& progress);
};

void run_camera_rules(std::span<const CameraRule> rules, c_player& p, int& progress) {
    for (const CameraRule& rule : rules)
        if (progress >= rule.from && progress <= rule.to) rule.act(p, progress);
}

// ---- One player: the steps follow the player's x ----

constexpr float k_one_slope_low = 200.0f;  // the view's top follows a player this far below it down
constexpr float k_one_past_first_slope = 2000.0f;

constexpr std::array<Gate, 4> k_one_gates = {{
    {0, 1660.0f, 1},
    {1, 2500.0f, 2},
    {2, 3730.0f, 3},
    {3, 4140.0f, 4},
}};

void one_follow(c_player& p, int&) {
    if (ahead_of_lead(p) && advancing_right(p)) camera_x = p.x - k_lead;
}
void one_gate(c_player& p, int& progress) { pass_gate(k_one_gates, p.x, progress); }
void one_first_slope(c_player& p, int&) {
    ease_up(p);
    if (p.y > camera_y + k_one_slope_low) camera_y += 1.0f;
    camera_y = std::max(camera_y, k_first_slope_top);
    if (p.x > k_one_past_first_slope) camera_y = k_first_slope_top;
}
// After the walker the camera catches up with the player at 3 px a frame.
void one_catch_up_after_miniboss(c_player& p, int& progress) {
    miniboss_music_count = 0;
    if (p.x - k_lead < camera_x) {
        progress = k_run_to_arena;
        return;
    }
    camera_x += 3.0f;
    if (camera_x > p.x - k_lead) progress = k_run_to_arena;
}
void one_walk_out(c_player& p, int&) {
    if (walking_out(p)) camera_x += 2.0f;
}

constexpr std::array<CameraRule, 10> k_one_player_rules = {{
    {0, 3, one_follow},
    {7, 7, one_follow},
    {0, 0, one_gate},
    {1, 1, one_first_slope},
    {1, 1, one_gate},
    {2, 2, one_gate},
    {3, 3, second_slope},
    {3, 3, one_gate},
    {6, 6, one_catch_up_after_miniboss},
    {9, 9, one_walk_out},
}};

// ---- Two players: the steps follow the shared camera's x ----

constexpr float k_two_slope_low = 204.0f;  // a player this far below the view's top pulls it down at once
constexpr float k_two_past_first_slope = 1850.0f;

constexpr std::array<Gate, 4> k_two_gates = {{
    {0, 1510.0f, 1},
    {1, 2350.0f, 2},
    {2, 3580.0f, 3},
    {3, 3990.0f, 4},
}};

// 6 px per 5 frames behind an advancing player; with one player left, catching up 2 px a frame.
void two_follow(c_player& p, int&) {
    if (p.x - k_lead <= camera_x && camera_catch_up == 1) camera_catch_up = 0;
    if (players_in_play == 1 && camera_catch_up == 1) camera_x += 2.0f;
    if (ahead_of_lead(p) && advancing_right(p)) {
        camera_x += 1.0f;
        if (anim_clock_5 == 0) camera_x += 1.0f;
    }
}
void two_gate(c_player&, int& progress) { pass_gate(k_two_gates, camera_x, progress); }
void two_first_slope(c_player& p, int&) {
    if (p.y - k_ride_above < camera_y && camera_hold_y == 0) camera_y -= 1.0f;
    if (p.y > camera_y + k_two_slope_low) camera_y = p.y - k_two_slope_low;
    camera_y = std::max(camera_y, k_first_slope_top);
    if (camera_x > k_two_past_first_slope) camera_y = k_first_slope_top;
}
// After the walker the camera catches up at 3 px a frame with one player in play, 1 px with two;
// a held camera stops catching up.
void two_catch_up_after_miniboss(c_player& p, int& progress) {
    miniboss_music_count = 0;
    camera_x += players_in_play == 1 ? 3.0f : 1.0f;
    if (camera_x > p.x - k_lead || camera_hold == 1) progress = k_run_to_arena;
}
void two_walk_out(c_player& p, int&) {
    if (!walking_out(p)) return;
    if (players_in_play == 1) {
        camera_x += 2.0f;
    } else if (camera_hold == 0) {
        camera_x += 1.0f;
    }
}

constexpr std::array<CameraRule, 10> k_two_player_rules = {{
    {0, 3, two_follow},
    {7, 7, two_follow},
    {0, 0, two_gate},
    {1, 1, two_first_slope},
    {1, 1, two_gate},
    {2, 2, two_gate},
    {3, 3, second_slope},
    {3, 3, two_gate},
    {6, 6, two_catch_up_after_miniboss},
    {9, 9, two_walk_out},
}};

// ---- After the players: the miniboss and the arena ------------------------------------------------

constexpr int k_miniboss_called = 4;
constexpr int k_miniboss_fight = 5;
constexpr int k_arena = 8;

constexpr float k_miniboss_clears_x = 3960.0f;  // everything left of here goes when the walker comes
constexpr int k_miniboss_kind = 28;
constexpr int k_miniboss_x = 4460;
constexpr int k_miniboss_y = 548;

constexpr float k_arena_camera_x = 5650.0f;
constexpr float k_arena_clears_x = 5620.0f;
constexpr int k_arena_director_shot = 24;

void remove_actors_left_of(float x) {
    for (const auto& actor : *actor_list)
        if (actor->x < x) actor->remove = 1;
}

// The walker comes in one frame after the players reach the stop; its music starts that frame.
void call_miniboss() {
    if (area_progress == k_miniboss_called) {
        remove_actors_left_of(k_miniboss_clears_x);
        spawn_actor(k_miniboss_x, k_miniboss_y, k_miniboss_kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        area_progress = k_miniboss_fight;
        ++miniboss_music_count;
    } else if (area_progress == k_miniboss_fight) {
        ++miniboss_music_count;
    }
    if (miniboss_music_count == 1) start_area_music(music_miniboss);
}

void open_arena() {
    if (camera_x <= k_arena_camera_x || area_progress != k_run_to_arena) return;
    remove_actors_left_of(k_arena_clears_x);
    spawn_enemy_shot(k_arena_director_shot, 0, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    area_progress = k_arena;
}

}  // namespace

void run_area3_script() {
    if (!enter_area_script_frame(k_area)) return;
    if (level_frame == 1) reset_area3();
    run_script_timeline(k_area3_timeline);

    drop_props_behind();
    hold_for_players();

    const std::span<const CameraRule> rules =
        player_count == 2 ? std::span<const CameraRule>(k_two_player_rules) : std::span<const CameraRule>(k_one_player_rules);
    int progress = area_progress;
    for (const auto& player : *player_list) run_camera_rules(rules, *player, progress);
    area_progress = progress;

    call_miniboss();
    open_arena();
}

}  // namespace zv
