// Area 7, the last area, seen from the side with the players on foot: they run east along the upper
// level, drop into the tower and go down it, pan east along the flooded bottom past the checkpoint
// at x 8070 and pan into the arena at x 8328, where the lift ride and the last fight begin.
//
// One frame of the script is one table of steps walked by one loop; the last step, the tail, runs in
// every area and on every screen. Where the run is lives in `area_progress`; one player and two
// players have their own table of camera rules keyed by it.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <span>

#include "actors/actor.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "content/save_slots.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/level_tables.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area7_arena.h"
#include "levels/area_scripts.h"
#include "levels/colbox.h"
#include "levels/level_builders.h"
#include "levels/prop.h"
#include "levels/script_frame.h"
#include "players/player.h"
#include "players/player_spawn.h"
#include "shell/base.h"
#include "shell/game_flow.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"
#include "steam/netplay.h"

namespace zv {

namespace {

constexpr int k_area = 7;

// Progress of area 7 up to the arena; the lift and the arena go on from 6.
constexpr int k_run_east = 0;
constexpr int k_drop_into_tower = 1;
constexpr int k_tower_descent = 2;
constexpr int k_pan_bottom = 3;
constexpr int k_follow_east = 4;
constexpr int k_pan_into_arena = 5;
constexpr int k_lift = 6;

constexpr int k_first_dying_state = 13;

// ---- Frame 1: the area's state at its start ---------------------------------------------------------------

// Where the area starts: afresh at the top left, or again at the checkpoint. A restart word that names
// neither stage brings nobody in (the slot reader never hands one over).
struct RestartStage {
    int p2_x, p2_y;  // where player 2 enters
    int p1_x, p1_y;  // where player 1 enters
    int progress;
    int section_step;
    bool sets_view;
    float camera_x, camera_y;
};
constexpr std::array<RestartStage, 2> k_restart_stages = {{
    {0, 80, 30, 80, k_run_east, 0, false, 0.0f, 0.0f},
    {8190, 1515, 8220, 1515, k_follow_east, 5, true, 8070.0f, 1401.0f},
}};
constexpr int k_checkpoint_stage = 1;

const RestartStage* restart_stage() {
    if (area7_checkpoint < 0 || area7_checkpoint >= static_cast<int>(k_restart_stages.size())) return nullptr;
    return &k_restart_stages[static_cast<std::size_t>(area7_checkpoint)];
}

void reset_area7() {
    camera_x = 0.0f;
    camera_y = 0.0f;
    area_progress = k_run_east;
    // What the lift and the arena start from.
    area7_scroll_speed = 0.2f;
    arena_rise_frames = 0;
    shriek_timer = 0;
    arena_lift_distance = 0.0f;
    arena_column_state = 0;
    arena_backdrop_scroll = 0.0f;
    last_boss_music_step = 0;
    arena_backdrop_y1 = 0.0f;
    arena_column_rise = 0;
    arena_backdrop_y2 = 0.0f;
    escape_phase = 0;
    arena_backdrop_y3 = 0.0f;
    ending_request = 0;
    arena_roof_distance = 0.0f;
    // The last boss's fight as its parts and this script share it.
    last_boss_part_counter = 0;
    last_boss_step = 0;
    boss_phase = 0;
    boss_stage_frames = 0;
    left_eye_destroyed = right_eye_destroyed = 0;
    last_boss_defeated = false;
    area7_mutants_in_scenery = 0;
    eye_wall_7092_destroyed = 0;
    hidden_life_opened = 0;
    if (area7_checkpoint == 0) pickups_area7a = 0;
    if (area7_checkpoint == k_checkpoint_stage) pickups_area7b = 0;
    host_event_sound_code = 0;
    boss_defeat_step = 0;
    area_transition_frames = 0;
    players_exited = 0;
}

// ---- Frame 2: the players, frame 10: the music -----------------------------------------------------------

// Player 2 first, each with what he carried over; the stage then says where the run stands.
void enter_players() {
    const RestartStage* stage = restart_stage();
    if (stage == nullptr) return;
    if (player_count == 2 && p2_lives > 0) enter_player(1, stage->p2_x, stage->p2_y);
    if (p1_lives > 0) enter_player(0, stage->p1_x, stage->p1_y);
    area_progress = stage->progress;
    area_section_step = stage->section_step;
    if (stage->sets_view) {
        camera_x = stage->camera_x;
        camera_y = stage->camera_y;
    } else {
        drop_machines_destroyed = 0;
        slope_crawler_active = 0;
    }
}

void start_music() { start_area_music(music_area_7); }

// ---- Frame 3: the area is built --------------------------------------------------------------------------

constexpr int k_section_step_online_client = 9;  // the client builds no section geometry

// The hidden extra life stands where the tower's props keep a piece of wall; that piece goes whenever
// the tower is built.
constexpr float k_hidden_life_x = 6996.0f, k_hidden_life_y = 1412.0f;
constexpr int k_hidden_life_kind = 128;

void drop_prop_over_hidden_life() {
    for (auto it = prop_list->begin(); it != prop_list->end(); ++it)
        if ((*it)->x == k_hidden_life_x && (*it)->y == k_hidden_life_y) prop_list->unlink(it.node());
}

void build_whole_area_on_client() {
    build_area7_tower_props(area7_prop_table);
    drop_prop_over_hidden_life();
    area_section_step = k_section_step_online_client;
}

constexpr int k_flasher_kind = 87;
constexpr float k_flasher_frames = 7.0f;
constexpr int k_glass_kind = 84;
constexpr float k_glass_x = 4244.0f, k_glass_y = 118.0f;  // the pane the script takes out again

void spawn_table_actors() {
    spawn_level_actors(last_record_start(area7_spawn_table, k_spawn_record_size), area7_spawn_table);
    for (const auto& actor : *actor_list) {
        if (actor->kind == k_flasher_kind) {
            const float start = math_rnd(k_flasher_frames);
            actor->timer = static_cast<int>(start);
        }
        if (actor->kind == k_glass_kind && actor->x == k_glass_x && actor->y == k_glass_y) actor->remove = 1;
    }
}

// The steering markers of the walking enemies, west to east along the upper level, then down the tower
// and along the bottom.
constexpr auto k_area7_markers = std::to_array<MarkerRow>({
    {289, 104, 0},   {868, 187, 1},   {949, 138, 1},   {1040, 108, 3},  {973, 108, 4},   {882, 138, 4},
    {1665, 116, 5},  {1358, 118, 6},  {1337, 150, 6},  {2125, 145, 1},  {2292, 126, 7},  {2598, 91, 8},
    {2765, 88, 9},   {2956, 124, 7},  {2612, 83, 4},   {2762, 176, 1},  {2500, 215, 6},  {2332, 219, 6},
    {2811, 197, 6},  {3034, 52, 10},  {2985, -40, 11}, {3137, 50, 1},   {3383, 44, 12},  {3555, -44, 4},
    {3545, 200, 1},  {3696, 200, 1},  {3726, 180, 5},  {3513, 145, 6},  {3590, 130, 5},  {4003, 130, 13},
    {3903, 130, 12}, {4235, 83, 11},  {4692, 195, 14}, {4798, 195, 14}, {4996, 190, 1},  {4726, 195, 15},
    {4830, 195, 15}, {5005, 143, 12}, {5121, 150, 16}, {5728, 307, 9},  {5520, 493, 12}, {5738, 678, 9},
    {5520, 865, 12}, {5738, 1045, 9}, {5520, 1235, 12}, {5634, 1373, 8}, {6324, 1506, 17}, {6265, 1480, 5},
    {6455, 1600, 17}, {5950, 1600, 17}, {7231, 1526, 16}, {7374, 1535, 0}, {7483, 1435, 9}, {7885, 1600, 17},
});

void lay_area7_markers() { lay_markers(k_area7_markers); }

// An actor placed by the script with every other spawn value 0.
struct PlacedActor {
    int x, y, kind, state;
};
void place_actors(std::span<const PlacedActor> placed) {
    for (const PlacedActor& a : placed) spawn_actor(a.x, a.y, a.kind, 0, a.state, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
}

// On "hard" a few more enemies stand along the whole area.
constexpr auto k_hard_actors = std::to_array<PlacedActor>({
    {893, -10, 76, 0},
    {1841, -1, 76, 0},
    {2150, 191, 84, 0},
    {3363, 190, 84, 0},
    {5576, 462, 89, 1},
    {5646, 430, 89, 1},
    {5603, 734, 89, 3},
    {6356, 1418, 81, 0},
    {8428, 861, 96, 0},
    {8551, 861, 96, 1},
});
constexpr auto k_every_game_actors = std::to_array<PlacedActor>({
    {static_cast<int>(k_hidden_life_x), static_cast<int>(k_hidden_life_y), k_hidden_life_kind, 0},
});

bool hard_game() { return difficulty == u"hard"; }
bool online_client() { return !local_or_host(); }
bool fresh_start_on_host() { return area7_checkpoint == 0 && local_or_host(); }
// From the checkpoint the client's tower build covers everything east of x 5400, the part in play
// included: the starting builder would lay every prop there a second time.
bool starting_props_wanted() { return local_or_host() || area7_checkpoint == 0; }

void clear_lift_spitter() { spitter_emerged = 0; }
void build_first_boxes() {
    build_collision_boxes(area7_box_table, last_record_start(area7_box_table, k_box_record_size));
}
void build_starting_props() { build_area7_props(area7_prop_table); }
void place_hard_actors() { place_actors(k_hard_actors); }
void place_every_game_actors() { place_actors(k_every_game_actors); }

// The build of frame 3, in order; the online client's actor pass discards the actors placed here.
struct BuildRow {
    bool (*who)();
    void (*build)();
};
constexpr auto k_area7_build = std::to_array<BuildRow>({
    {every_machine, clear_lift_spitter},
    {fresh_start_on_host, build_first_boxes},
    {starting_props_wanted, build_starting_props},
    {online_client, build_whole_area_on_client},
    {every_machine, spawn_table_actors},
    {every_machine, lay_area7_markers},
    {hard_game, place_hard_actors},
    {every_machine, place_every_game_actors},
});

void build_area7() {
    for (const BuildRow& row : k_area7_build)
        if (row.who()) row.build();
}

constexpr auto k_area7_timeline = std::to_array<ScriptEvent>({
    {1, every_machine, reset_area7},
    {2, local_or_host, enter_players},
    {3, every_machine, build_area7},
    {10, every_machine, start_music},
});

void run_timeline(c_base&) { run_script_timeline(k_area7_timeline); }

// ---- Every frame: the later geometry sections ------------------------------------------------------------

// What a section clears behind it: boxes whose right edge, actors and enemy shots whose x lies left
// of their bound (no bound: nothing of that sort goes).
struct Clearing {
    float boxes_right_of, actors_right_of, shots_right_of;
};
constexpr float k_keep_all = -1.0e9f;
constexpr Clearing k_clear_nothing = {k_keep_all, k_keep_all, k_keep_all};

void clear_behind(const Clearing& c) {
    for (auto it = colbox_list->begin(); it != colbox_list->end(); ++it)
        if (static_cast<float>((*it)->x + (*it)->w) < c.boxes_right_of) colbox_list->unlink(it.node());
    for (const auto& actor : *actor_list)
        if (actor->x < c.actors_right_of) actor->remove = 1;
    for (const auto& shot : *enemy_shot_list)
        if (shot->x < c.shots_right_of) shot->remove = 1;
}

void no_extras() {}
void tower_props() {
    build_area7_tower_props(area7_prop_table);
    drop_prop_over_hidden_life();
}
// The bottom's welcome: a fat mutant, three hanging ones and the eye wall at x 7092.
constexpr auto k_bottom_actors = std::to_array<PlacedActor>({
    {7894, 1440, 74, 0},
    {6859, 1389, 76, 0},
    {6936, 1389, 76, 0},
    {7011, 1389, 76, 0},
    {7092, 1466, 80, 1},
});
void bottom_actors() { place_actors(k_bottom_actors); }

// A section opens once, at section step `step`, when its test passes; it builds its tables, clears
// behind, adds its extras and moves the step on.
struct SectionRow {
    int step;
    bool (*opens)();
    std::array<SectionTable, 3> tables;
    Clearing clearing;
    void (*extras)();
    int next_step;
};
constexpr auto k_area7_sections = std::to_array<SectionRow>({
    // The second half of the upper level.
    {0, [] { return camera_x > 2000.0f; }, {boxes(area7_box_table_2), rising(area7_slope_up_table), k_no_table},
     {1900.0f, 1900.0f, 1900.0f}, no_extras, 1},
    // The tower's head, and the tower's props.
    {1, [] { return camera_x > 5050.0f; },
     {boxes(area7_box_table_3), rising(area7_slope_record), falling(area7_slope_down_table)},
     {4950.0f, 4800.0f, 4950.0f}, tower_props, 2},
    // Down the tower.
    {2, [] { return camera_y > 490.0f; },
     {boxes(area7_box_table_4), rising(area7_slope_up_table_2), falling(area7_slope_down_table_2)}, k_clear_nothing,
     no_extras, 3},
    // The bottom.
    {3, [] { return camera_y > 1300.0f; }, {boxes(area7_box_table_5), falling(area7_slope_down_table_3), k_no_table},
     k_clear_nothing, bottom_actors, 4},
    // Back at the checkpoint: the bottom's east end only, a few frames in.
    {5, [] { return level_frame > 5; }, {boxes(area7_box_table_5), falling(area7_slope_down_table_3), k_no_table},
     {7900.0f, 7900.0f, 7900.0f}, no_extras, 6},
});

// Row by row, each seeing the step the rows before left.
void build_sections(c_base&) {
    for (const SectionRow& row : k_area7_sections) {
        if (area_section_step != row.step || !row.opens()) continue;
        build_section_tables(row.tables);
        clear_behind(row.clearing);
        row.extras();
        area_section_step = row.next_step;
    }
}

// ---- Every frame: props behind the view ------------------------------------------------------------------

constexpr float k_props_kept_behind = 110.0f;

void drop_props_behind(c_base&) {
    for (auto it = prop_list->begin(); it != prop_list->end(); ++it)
        if ((*it)->x < camera_x - k_props_kept_behind) prop_list->unlink(it.node());
}

// ---- Every frame: progress steps driven by the view ------------------------------------------------------

constexpr float k_arena_x = 8328.0f;
constexpr float k_arena_pan_floor = 1445.0f;

void drop_into_tower() {
    const float at = player_count == 2 ? 5460.0f : 5340.0f;
    if ((player_count == 1 || player_count == 2) && camera_x > at) area_progress = k_drop_into_tower;
}

// The view pans into the arena unless the last frame's hold pass held it; at the arena the part
// behind goes and the lift ride begins.
void pan_into_arena() {
    if (camera_hold != 0) return;
    camera_x += 2.0f;
    if (camera_y < k_arena_pan_floor) camera_y += 1.0f;
    if (camera_x > k_arena_x) {
        clear_behind({8200.0f, 8200.0f, 8200.0f});
        camera_x = k_arena_x;
        area_progress = k_lift;
    }
}

// The lift ride's clearing; on the online client it watches the host's view, whatever the progress.
constexpr int k_any_progress = -1;

struct ViewStep {
    int progress;
    void (*act)();
};
constexpr auto k_view_steps = std::to_array<ViewStep>({
    {k_run_east, drop_into_tower},
    {k_pan_into_arena, pan_into_arena},
    {k_lift, clear_for_lift_ride},
    {k_any_progress, follow_host_arena_shift},
});

void step_progress_by_view(c_base&) {
    for (const ViewStep& step : k_view_steps)
        if (step.progress == k_any_progress || area_progress == step.progress) step.act();
}

// ---- Every frame: the vomiters' sound and the enemies' hooks ---------------------------------------------

constexpr float k_fade_step = 0.03f;

void fade_vomiter_sound(c_base&) {
    if (area7_layer_flag == 1) {
        if (channel22_fade < 1.0f) channel22_fade += k_fade_step;
    } else {
        channel22_fade -= k_fade_step;
    }
    channel22_fade = std::clamp(channel22_fade, 0.0f, 1.0f);
}

// A destroyed drop machine takes the wall post that fed it with soldiers, and the soldiers running
// to it turn back in 30 frames.
struct MachineWreck {
    int count;     // drop_machines_destroyed as the machine's death left it
    int post_x;    // the post's x, truncated
    int after;     // the count once answered
};
constexpr auto k_machine_wrecks = std::to_array<MachineWreck>({
    {1, 4541, 2},
    {3, 7259, 0},
});
constexpr int k_post_kind = 82;
constexpr int k_soldier_kind = 6;
constexpr int k_soldier_turn_frames = 30;

void answer_machine_wrecks() {
    for (const MachineWreck& w : k_machine_wrecks) {
        if (drop_machines_destroyed != w.count) continue;
        for (const auto& actor : *actor_list) {
            if (actor->kind == k_post_kind && trunc_to_int(actor->x) == w.post_x) actor->remove = 1;
            if (actor->kind == k_soldier_kind) actor->timer = k_soldier_turn_frames;
        }
        drop_machines_destroyed = w.after;
    }
}

// A worb's burst sends every nest back to a fresh wait of 100 to 129 frames.
constexpr int k_nest_kind = 81;
void rearm_worb_nests() {
    if (worb_burst_flag != 1) return;
    for (const auto& actor : *actor_list) {
        if (actor->kind != k_nest_kind) continue;
        const float wait = math_rnd(-30.0f);
        actor->i1 = static_cast<int>(wait - 100.0f);
        if (actor->i2 == 1) actor->i2 = 0;
    }
    worb_burst_flag = 0;
}

// The small mutants show as scenery while the view stands before the eye wall at x 7092.
constexpr float k_scenery_from = 6775.0f, k_scenery_to = 6950.0f;
void note_mutant_scenery() {
    area7_mutants_in_scenery =
        camera_x > k_scenery_from && camera_x < k_scenery_to && eye_wall_7092_destroyed == 0 ? 1 : 0;
}

void serve_enemy_hooks(c_base&) {
    answer_machine_wrecks();
    rearm_worb_nests();
    note_mutant_scenery();
}

// ---- Every frame: the hold pass --------------------------------------------------------------------------

// An open-closed window (from, to] of the view's x or a player's x.
struct Span {
    float from, to;
    bool holds(float v) const { return v > from && v <= to; }
};

// While the view's x stands in one of these, the players may stand 8 px inside its left edge.
constexpr auto k_wide_margin_views = std::to_array<Span>({
    {875, 885},   {966, 973},   {1330, 1338}, {1353, 1360}, {1659, 1666}, {1773, 1781}, {2000, 2008}, {2084, 2093},
    {3570, 3577}, {3720, 3727}, {4006, 4012}, {4724, 4732}, {4828, 4835}, {5968, 5977}, {7902, 7910}, {7972, 7979},
});
constexpr int k_narrow_margin = -2, k_wide_margin = 8;

// A player in `at` holds the view once its x has passed `view_over`; the pull-back rows draw the view
// back 2 px for a living player there (`above_y`: only below that height).
struct HoldRow {
    Span at;
    float view_over;
};
constexpr auto k_hold_rows = std::to_array<HoldRow>({
    {{297, 2166}, 2096},
    {{3967, 4005}, 3966},
    {{4971, 5005}, 4970},
    {{6442, 6519}, 6441},
});
struct PullBackRow {
    Span at;
    float below_y;  // the player's y must be above this (a big negative: anywhere)
    float view_over;
};
constexpr auto k_pull_back_rows = std::to_array<PullBackRow>({
    {{2100, 2166}, 106, 2100},
    {{3970, 4005}, -1.0e9f, 3970},
    {{4974, 5005}, -1.0e9f, 4974},
    {{6445, 6519}, -1.0e9f, 6445},
});
constexpr float k_zone_floor = 1516.0f;

void note_holds(c_base&) {
    camera_hold = 0;
    camera_hold_y = 0;
    p1_in_zone = 0;
    p2_in_zone = 0;
    for (const auto& player : *player_list) {
        c_player& p = *player;
        if (p.respawn_x < camera_x + 2.0f) camera_hold = 1;
        if (p.y < camera_y + 10.0f) camera_hold_y = 1;
        p.left_margin = k_narrow_margin;
        for (const Span& s : k_wide_margin_views)
            if (s.holds(camera_x)) p.left_margin = k_wide_margin;
        if (area_progress == k_follow_east && p.y > k_zone_floor) {
            if (p.player_index == 0) p1_in_zone = 1;
            if (p.player_index == 1) p2_in_zone = 1;
        }
        for (const HoldRow& h : k_hold_rows)
            if (h.at.holds(p.x) && camera_x > h.view_over) camera_hold = 1;
        if (p.lives > 0)
            for (const PullBackRow& b : k_pull_back_rows)
                if (b.at.holds(p.x) && p.y > b.below_y && camera_x > b.view_over) camera_x -= 2.0f;
    }
    if (p1_waiting_rejoin == 1) p1_in_zone = 1;
    if (p2_waiting_rejoin == 1) p2_in_zone = 1;
}

// ---- The camera machines ---------------------------------------------------------------------------------

// The pass works on its own copies of the progress and the hold; they are stored back after it.
struct CameraPass {
    int progress;
    int hold;
};

// One rule of a camera machine: at the steps of `steps` it acts on one player. The rules run in
// table order on the progress as the rules before left it, so a step taken by one rule lets the
// next step's rules act in the same frame.
struct CameraRule {
    Steps steps;
    void (*act)(c_player& p, CameraPass& pass);
};

constexpr float k_lead = 150.0f;             // the view keeps a player running east this far from its left
constexpr float k_tower_right = 5469.0f;     // the tower's view x
constexpr float k_bottom_view_y = 1401.0f;   // the view's top along the bottom
constexpr float k_bottom_ground = 1550.0f;   // a fall along the bottom comes back at this height
constexpr float k_tower_lead = 120.0f;       // the view keeps a player going down the tower this far below its top
constexpr float k_farthest_right = 300.0f;   // how far right of the view's left edge a player may go

bool alive_with_lives(const c_player& p) { return p.state < k_first_dying_state && p.lives > 0; }

bool runs_east(const c_player& p) {
    return (p.state == 3 && p.aim_lock == 0) || (p.state == 7 && p.drift_dir == 1) || p.state == 11;
}

// In the pit at the bottom's east end a fall comes back on the ledge the player left from.
void pit_respawn(c_player& p) {
    if (!(p.y > 1600.0f && p.x > 7955.0f && p.x < 8018.0f)) return;
    if (camera_x <= 7925.0f) {
        p.respawn_x = 7927.0f;
        p.respawn_y = 1541.0f;
    } else {
        p.respawn_x = 8004.0f;
        p.respawn_y = 1515.0f;
    }
}

// Low in the tower's foot a fall comes back at the bottom's height.
void respawn_height(c_player& p, CameraPass&) {
    if (alive_with_lives(p) && p.y > 1440.0f && p.y < 1550.0f && camera_y > 1355.0f && p.x < 5920.0f)
        p.respawn_y = k_bottom_ground;
}

// Along the bottom the ground is one height, and the view pans until the player is at his place in it.
void pan_bottom(c_player& p, CameraPass& pass, float step) {
    if (p.y < k_bottom_ground) {
        p.respawn_y = k_bottom_ground;
        p.respawn_x = p.x;
    }
    camera_x += step;
    if (p.x - k_lead < camera_x) pass.progress = k_follow_east;
}

// ---- One player: the view goes where the player goes ----

void one_follow(c_player& p, CameraPass&) {
    if (p.x > k_lead && p.x - k_lead > camera_x && runs_east(p)) camera_x = p.x - k_lead;
}
void one_drop_into_tower(c_player& p, CameraPass& pass) {
    camera_x += 2.0f;
    if (camera_y < p.y + k_tower_lead) camera_y += 2.0f;
    if (camera_x > k_tower_right) {
        camera_x = k_tower_right;
        pass.progress = k_tower_descent;
    }
}
void one_tower_descent(c_player& p, CameraPass& pass) {
    p.x = std::min(p.x, camera_x + k_farthest_right);
    if (alive_with_lives(p) && p.y > camera_y + k_tower_lead) camera_y = p.y - k_tower_lead;
    if (camera_y > k_bottom_view_y) {
        camera_y = k_bottom_view_y;
        pass.progress = k_pan_bottom;
    }
}
void one_pan_bottom(c_player& p, CameraPass& pass) { pan_bottom(p, pass, 2.0f); }

constexpr auto k_one_player_rules = std::to_array<CameraRule>({
    {at({k_run_east, k_follow_east}), one_follow},
    {at({k_drop_into_tower}), one_drop_into_tower},
    {at({k_tower_descent}), one_tower_descent},
    {at({k_tower_descent, k_pan_bottom}), respawn_height},
    {at({k_pan_bottom}), one_pan_bottom},
});

// ---- Two players: the view creeps after the leader while nobody is left behind ----

// Where a player frees the held view: his x strictly inside the span while the view's x is below
// `view_under`.
struct ReleaseRow {
    float from, to, view_under;
};
constexpr auto k_release_rows = std::to_array<ReleaseRow>({
    {848, 861, 561},     {933, 942, 642},     {1019, 1032, 732},   {1617, 1627, 1327},  {1800, 1812, 1512},
    {1871, 1884, 1584},  {2027, 2039, 1739},  {2112, 2124, 1824},  {2166, 2182, 1882},  {3676, 3687, 3387},
    {4217, 4230, 3930},  {4670, 4686, 4386},  {4776, 4790, 4490},  {6014, 6025, 5725},  {6514, 6525, 6225},
    {7946, 7957, 7657},  {8364, 8380, 8080},
});

// Whole pixels a frame the view moves on the straight stretches: 2 with one player in play, 1 with both.
float shared_step() { return static_cast<float>(2 / std::max(players_in_play, 1)); }

void two_release(c_player& p, CameraPass& pass) {
    for (const ReleaseRow& r : k_release_rows)
        if (p.x > r.from && p.x < r.to && camera_x < r.view_under) pass.hold = 0;
}
void two_keep_in_view(c_player& p, CameraPass& pass) {
    if (level_frame > 6 && pass.progress < k_lift) p.x = std::min(p.x, camera_x + k_farthest_right);
}
void two_follow(c_player& p, CameraPass& pass) {
    if (!(p.x > k_lead && p.x - k_lead > camera_x && pass.hold == 0)) return;
    if ((p.state == 3 && p.aim_lock == 0) || (p.state == 7 && p.drift_dir == 1)) {
        camera_x += 1.0f;
        if (anim_clock_5 == 0) camera_x += 1.0f;
    } else if (p.state == 11 && p.aim_lock == 0 && anim_clock_5 > 0) {
        camera_x += 1.0f;
    }
}
// At the upper level's east end the view follows a player down towards the tower.
void two_run_east_low(c_player& p, CameraPass&) {
    if (camera_x > 5230.0f && p.y > camera_y + 204.0f && p.y < 310.0f) camera_y = p.y - 204.0f;
}
void two_catch_up(c_player& p, CameraPass&) {
    if (p.x - k_lead <= camera_x && camera_catch_up == 1) camera_catch_up = 0;
    if (players_in_play == 1 && camera_catch_up == 1) camera_x += 2.0f;
}
void two_drop_into_tower(c_player&, CameraPass& pass) {
    camera_x += shared_step();
    if (camera_x > k_tower_right) pass.progress = k_tower_descent;
}
void two_tower_descent(c_player& p, CameraPass& pass) {
    if (p.y < camera_y + 210.0f && p.state < 7) {
        p.alt_respawn_x = p.x;
        p.alt_respawn_y = p.y;
    }
    p.y = std::max(p.y, camera_y - 10.0f);
    camera_x = std::min(camera_x + shared_step(), k_tower_right);
    const bool going_down = p.state == 3 || p.state == 4 || p.state == 7 || p.state == 8;
    if (going_down && p.lives > 0 && camera_hold_y == 0 && p.y > camera_y + k_tower_lead)
        camera_y += std::fabs(p.frame_dy);
    if (camera_y > k_bottom_view_y) {
        camera_y = k_bottom_view_y;
        pass.progress = k_pan_bottom;
    }
}
void two_pan_bottom(c_player& p, CameraPass& pass) { pan_bottom(p, pass, shared_step()); }
void two_follow_east(c_player&, CameraPass&) { camera_x = std::min(camera_x, k_arena_x); }

constexpr auto k_two_player_rules = std::to_array<CameraRule>({
    {~Steps{0}, two_release},
    {~Steps{0}, two_keep_in_view},
    {at({k_run_east, k_follow_east}), two_follow},
    {at({k_run_east}), two_run_east_low},
    {at({k_run_east, k_follow_east}), two_catch_up},
    {at({k_drop_into_tower}), two_drop_into_tower},
    {at({k_tower_descent}), two_tower_descent},
    {at({k_tower_descent, k_pan_bottom}), respawn_height},
    {at({k_pan_bottom}), two_pan_bottom},
    {at({k_follow_east}), two_follow_east},
});

void run_camera_rules(std::span<const CameraRule> rules, c_player& p, CameraPass& pass) {
    for (const CameraRule& rule : rules)
        if (in(rule.steps, pass.progress)) rule.act(p, pass);
}

void follow_players(c_base&) {
    CameraPass pass = {area_progress, camera_hold};
    for (const auto& player : *player_list) {
        c_player& p = *player;
        pit_respawn(p);
        if (player_count == 1) run_camera_rules(k_one_player_rules, p, pass);
        if (player_count == 2) run_camera_rules(k_two_player_rules, p, pass);
    }
    area_progress = pass.progress;
    camera_hold = pass.hold;
}

// ---- After the camera: the checkpoint and the way into the arena ------------------------------------------

constexpr float k_checkpoint_x = 8070.0f;
constexpr float k_arena_pan_from = 8263.0f;

// Taken once, by the machine that runs the players when its view passes x 8070 and by the online
// client when the host's view does; each saves its own slot.
void take_checkpoint(c_base& app) {
    if (area7_checkpoint != 0) return;
    const bool passed = local_or_host()
                            ? area_progress == k_follow_east && camera_x > k_checkpoint_x
                            : static_cast<float>(netplay_in_packet.peek_s16(k_packet_camera_x)) > k_checkpoint_x;
    if (!passed) return;
    area7_checkpoint = k_checkpoint_stage;
    store_player_carry_over();
    write_save_slot(app, save_slot_path(current_slot), u"full");
}

// Two players go on into the arena only once both are down on its floor (or one waits to rejoin).
void start_arena_pan() {
    if (area_progress != k_follow_east || !(camera_x > k_arena_pan_from)) return;
    if (player_count == 1 || (player_count == 2 && p1_in_zone == 1 && p2_in_zone == 1)) area_progress = k_pan_into_arena;
}

void after_camera(c_base& app) {
    if (local_or_host()) take_checkpoint(app);
    start_arena_pan();
    if (!local_or_host()) take_checkpoint(app);
}

// ---- The lift and the final arena -------------------------------------------------------------------------

void ride_lift_and_fight(c_base&) { run_area7_arena(); }

// ---- The tail, in every area and on every screen -----------------------------------------------------------

constexpr int k_arena_marker_kind = 101;
constexpr float k_arena_marker_rest = 4305.0f;  // the marker stands at y -4305 while the arena is at rest

// The online host tells the client how far the arena's scenery has moved.
void send_arena_shift() {
    if (((netplay_active != 1 || netplay_role != 1) && host_fill_watch == 0) || prop_list == nullptr) return;
    for (const auto& prop : *prop_list)
        if (prop->kind == k_arena_marker_kind)
            netplay_out_packet.poke_s16(k_packet_area7_prop_y, trunc_to_int(prop->y + k_arena_marker_rest));
}

void run_tail(c_base&) {
    move_banner_letters();
    send_arena_shift();
}

// ---- One frame ------------------------------------------------------------------------------------------

struct FrameStep {
    const char* name;
    bool every_frame;  // runs even when the area is not in play
    void (*run)(c_base& app);
};
constexpr auto k_area7_frame = std::to_array<FrameStep>({
    {"area start, players, build and music", false, run_timeline},
    {"geometry sections", false, build_sections},
    {"props behind the view", false, drop_props_behind},
    {"progress by the view", false, step_progress_by_view},
    {"vomiter sound", false, fade_vomiter_sound},
    {"enemy hooks", false, serve_enemy_hooks},
    {"holds", false, note_holds},
    {"camera", false, follow_players},
    {"checkpoint and arena pan", false, after_camera},
    {"lift and final arena", false, ride_lift_and_fight},
    {"banner letters and arena shift", true, run_tail},
});

}  // namespace

void run_area7_script(c_base& app) {
    const bool in_play = enter_area_script_frame(k_area);
    for (const FrameStep& step : k_area7_frame)
        if (in_play || step.every_frame) step.run(app);
}

}  // namespace zv
