// Area 6, seen from above: the players enter at the bottom left, climb north to the top, walk east,
// go down south, turn east at the bottom (the checkpoint), walk into the last column and climb it
// to the boss arena.
//
// Where the run is lives in `area_progress`; one player and two players have their own table of
// camera rules keyed by it. One player drags the view along; two players share a view that creeps
// after whoever leads and stops while the hold windows say someone is left behind.
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <span>

#include "actors/actor.h"
#include "actors/projectile.h"
#include "actors/unit_grid.h"
#include "content/save_slots.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/level_tables.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area_scripts.h"
#include "levels/level_builders.h"
#include "levels/prop.h"
#include "levels/script_frame.h"
#include "players/player.h"
#include "players/player_spawn.h"
#include "shell/base.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"
#include "steam/netplay.h"

namespace zv {

namespace {

constexpr int k_area = 6;
constexpr float k_far = std::numeric_limits<float>::infinity();

// Progress of area 6. The shell sets 13 once the boss is beaten and the exit walk 14.
constexpr int k_fresh = 0;
constexpr int k_climb = 1;
constexpr int k_top_left = 2;
constexpr int k_pan_east = 3;
constexpr int k_follow_east = 4;
constexpr int k_top_right = 5;
constexpr int k_scroll_south = 6;
constexpr int k_descend = 7;
constexpr int k_pan_east_low = 8;
constexpr int k_checkpoint = 9;
constexpr int k_bottom_right = 10;
constexpr int k_last_column = 11;
constexpr int k_arena = 12;
constexpr int k_walking_out = 14;

constexpr int k_first_dying_state = 9;

bool alive(const c_player2& q) { return q.state < k_first_dying_state; }

// ---- Frame 1: the area's state at its start ----------------------------------------------------------

// Where the area starts: afresh at the bottom left, or again at the checkpoint.
struct RestartStage {
    float camera_x, camera_y;
    int progress;
    int p2_x, p2_y;  // where player 2 enters
    int p1_x, p1_y;  // where player 1 enters
};
constexpr std::array<RestartStage, 2> k_restart_stages = {{
    {0.0f, 2760.0f, k_fresh, 135, 2894, 155, 2894},
    {572.0f, 2745.0f, k_checkpoint, 720, 2940, 720, 2910},
}};
constexpr int k_checkpoint_stage = 1;

// The slot's checkpoint word is read as it stands; a value that names no stage starts the players
// where a fresh area does.
const RestartStage& restart_stage() {
    const bool known = area6_checkpoint >= 0 && area6_checkpoint < static_cast<int>(k_restart_stages.size());
    return k_restart_stages[known ? static_cast<std::size_t>(area6_checkpoint) : 0];
}

void clear_stage_end() {
    host_event_sound_code = 0;
    boss_defeat_step = 0;
    area_transition_frames = 0;
    players_exited = 0;
}

// The path search's stamps start from nothing, over the whole grid.
void clear_path_stamps() {
    for (int x = 0; x < grid_rows; ++x)
        for (int y = 0; y < grid_cols; ++y) {
            astar_occupied_mark[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = 0;
            astar_list_marker[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = 0;
        }
}

// The catch-up flag is the players' and is left as it stands.
void reset_area6() {
    const RestartStage& fresh = k_restart_stages[0];
    camera_x = fresh.camera_x;
    camera_y = fresh.camera_y;
    area_progress = fresh.progress;
    area_section_step = 0;
    if (area6_checkpoint == 0) pickups_area6a = 0;
    clear_stage_end();
    clear_path_stamps();
    if (area6_checkpoint == k_checkpoint_stage) {
        const RestartStage& again = k_restart_stages[k_checkpoint_stage];
        area_progress = again.progress;
        camera_x = again.camera_x;
        camera_y = again.camera_y;
        pickups_area6b = 0;
        clear_stage_end();
    }
}

// ---- Frame 2 and the music --------------------------------------------------------------------------

// Player 2 first, each with what it carried over; a player with no lives left waits to rejoin.
void enter_players() {
    const RestartStage& stage = restart_stage();
    if (player_count == 2 && p2_lives > 0) spawn_player2(stage.p2_x, stage.p2_y, p2_lives, p2_weapon, p2_weapon_upgraded, 1, 0);
    if (p1_lives > 0) spawn_player2(stage.p1_x, stage.p1_y, p1_lives, p1_weapon, p1_weapon_upgraded, 0, 0);
}

// ---- Frame 3: the area is built -------------------------------------------------------------------

// The restart stages a row is built at, as a set.
using Stages = unsigned;
constexpr Stages k_fresh_stage = 1U << 0;
constexpr Stages k_checkpoint_stage_only = 1U << k_checkpoint_stage;
constexpr Stages k_either_stage = k_fresh_stage | k_checkpoint_stage_only;

Stages stage_bit() { return 1U << static_cast<unsigned>(&restart_stage() - k_restart_stages.data()); }

bool two_player_game() { return player_count == 2; }
bool hard_game() { return difficulty == u"hard"; }

// Every builder of a row takes its table and the start of the table's last record.
using Builder = void (*)(std::span<const int> table, int last_start);

void props_builder(std::span<const int> table, int) { build_area6_props(table); }
void grid_builder(std::span<const int>, int) { load_area6_grid(); }
void actors_builder(std::span<const int> table, int last_start) { spawn_level_actors(last_start, table); }

// Back at the checkpoint the actors of the part behind it go; the mission panels stay.
constexpr float k_checkpoint_x = 580.0f;
constexpr int k_panel_kind = 125;
void drop_actors_behind_checkpoint(std::span<const int>, int) {
    for (const auto& actor : *actor_list)
        if (actor->x < k_checkpoint_x && actor->kind != k_panel_kind) actor->remove = 1;
}

// One actor of "hard" at a fixed place; the rows are spawned in order after the tables' actors.
struct HardActor {
    Stages stages;
    int x, y, kind, state;
};
constexpr auto k_hard_actors = std::to_array<HardActor>({
    {k_fresh_stage, 153, 963, 58, 0},
    {k_fresh_stage, 192, 377, 67, 0},
    {k_fresh_stage, 249, 377, 67, 0},
    {k_fresh_stage, 218, 395, 67, 0},
    {k_fresh_stage, 269, 726, 64, 1},
    {k_fresh_stage, 61, 753, 64, 0},
    {k_fresh_stage, 667, 1215, 64, 3},
    {k_either_stage, 840, 2115, 67, 0},
    {k_either_stage, 1040, 2115, 67, 0},
    {k_either_stage, 940, 2115, 67, 0},
});
void hard_actors_builder(std::span<const int>, int) {
    for (const HardActor& a : k_hard_actors)
        if ((a.stages & stage_bit()) != 0)
            spawn_actor(a.x, a.y, a.kind, 0, a.state, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
}

// The base geometry and the actors are the host's; props, the grid and the units are built on
// every machine (the online client's passes discard the actors and units it was not sent).
struct StartRow {
    Stages stages;
    bool (*who)();
    Builder build;
    std::span<const int> table;
    int record_size;
};
constexpr auto k_area6_start = std::to_array<StartRow>({
    {k_fresh_stage, local_or_host, build_collision_boxes, area6_box_table, k_box_record_size},
    {k_fresh_stage, local_or_host, build_rising_slope, area6_slope_record_1, k_slope_record_size},
    {k_fresh_stage, local_or_host, build_falling_slope, area6_slope_record_2, k_slope_record_size},
    {k_either_stage, every_machine, props_builder, area6_prop_table, k_prop_record_size},
    {k_either_stage, every_machine, grid_builder, {}, 1},
    {k_either_stage, local_or_host, actors_builder, area6_spawn_table, k_spawn_record_size},
    {k_checkpoint_stage_only, every_machine, drop_actors_behind_checkpoint, {}, 1},
    {k_either_stage, every_machine, spawn_area6_units, area6_unit_table, k_unit_record_size},
    {k_either_stage, two_player_game, spawn_area6_units, area6_unit_table_2p, k_unit_record_size},
    {k_either_stage, hard_game, hard_actors_builder, {}, 1},
    {k_either_stage, hard_game, spawn_area6_units, area6_unit_table_hard, k_unit_record_size},
});

void build_area6() {
    for (const StartRow& row : k_area6_start)
        if ((row.stages & stage_bit()) != 0 && row.who())
            row.build(row.table, last_record_start(row.table, row.record_size));
}

constexpr std::array<ScriptEvent, 2> k_area6_timeline = {{
    {2, local_or_host, enter_players},
    {3, every_machine, build_area6},
}};

// ---- Every frame: the later sections and the clearing behind the view ----------------------------

// A section is built once, when the view's left edge passes `camera_x_over` at section step `step`.
struct SectionRow {
    int step;
    float camera_x_over;
    std::array<SectionTable, 3> tables;
};

constexpr std::array<SectionRow, 2> k_area6_sections = {{
    // The top and the way east.
    {0, 20.0f, {boxes(area6_box_table_2), rising(area6_slope_up_table), k_no_table}},
    // The descent, the bottom and the last column.
    {1, 430.0f,
     {boxes(area6_box_table_3), rising(area6_slope_up_table_2), falling(area6_slope_down_table)}},
}};

// Row by row, so a view that starts far along (the checkpoint) opens both in one frame.
void build_sections() {
    for (const SectionRow& row : k_area6_sections) {
        if (area_section_step != row.step || !(camera_x > row.camera_x_over)) continue;
        build_section_tables(row.tables);
        area_section_step = row.step + 1;
    }
}

// While the run is at `progress`, props and actors that pass `behind` (a point and the view's top)
// go: props leave the list at once, actors are flagged. Horms, which crawl after the players, and the
// mission panels stay.
struct ClearingRow {
    int progress;
    bool (*behind)(float x, float y, float cy);
};
constexpr auto k_area6_clearing = std::to_array<ClearingRow>({
    {k_climb, [](float x, float y, float cy) { return x < 340.0f && y > cy + 340.0f; }},
    {k_descend, [](float x, float y, float cy) { return x < 700.0f && y < cy - 200.0f; }},
    {k_last_column, [](float, float y, float cy) { return y > cy + 340.0f; }},
});

constexpr int k_horm_kind = 61;

void clear_behind() {
    for (const ClearingRow& row : k_area6_clearing) {
        if (area_progress != row.progress) continue;
        for (auto it = prop_list->begin(); it != prop_list->end(); ++it)
            if (row.behind((*it)->x, (*it)->y, camera_y)) prop_list->unlink(it.node());
        for (const auto& actor : *actor_list)
            if (actor->kind != k_horm_kind && actor->kind != k_panel_kind && row.behind(actor->x, actor->y, camera_y))
                actor->remove = 1;
    }
}

// The intro plays once, then the area's loop; the loop's start is the intro's length at each
// update rate.
struct MusicCue {
    int frame_at_50, frame_at_60;
    std::shared_ptr<c_Sound>* track;
    int loop;
    bool full_level;  // the music level goes back to full first
};
constexpr std::array<MusicCue, 2> k_area6_music = {{
    {10, 10, &music_area_6_intro, 0, true},
    {658, 786, &music_area_6, 1, false},
}};

// While the area is young a music channel that has fallen silent gets the loop back.
constexpr int k_music_watch_from = 21;
constexpr int k_music_watch_to = 1199;
constexpr int k_channel_stopped = 0;

void play_music() {
    for (const MusicCue& cue : k_area6_music) {
        if (level_frame != (update_rate == 50 ? cue.frame_at_50 : cue.frame_at_60)) continue;
        if (cue.full_level) music_fade = music_fade_full;
        play_sfx(*cue.track, music_channel, cue.loop);
    }
    if (level_frame >= k_music_watch_from && level_frame <= k_music_watch_to &&
        fw_channel_state(music_channel) == k_channel_stopped)
        play_sfx(music_area_6, music_channel, 1);
}

// ---- Every frame: the hold windows ---------------------------------------------------------------------

// A two-player view holds while, at one of `steps`, its top lies strictly between `camera_y_over`
// and `camera_y_under` and some player passes `test` (which sees the camera too).
struct HoldWindow {
    Steps steps;
    float camera_y_over, camera_y_under;
    bool (*test)(const c_player2& q);
};

constexpr auto k_hold_windows = std::to_array<HoldWindow>({
    // Left low in the view on the climbs, scrolled out on the left going east, above the view
    // going south.
    {at({k_climb, k_last_column}), -k_far, k_far, [](const c_player2& q) { return q.base_y > camera_y + 195.0f; }},
    {at({k_pan_east, k_follow_east, k_pan_east_low, k_checkpoint}), -k_far, k_far,
     [](const c_player2& q) { return q.x < camera_x + 2.0f; }},
    {at({k_scroll_south, k_descend}), -k_far, k_far, [](const c_player2& q) { return q.y < camera_y; }},
    // The climb's narrow passages, where the other one must catch up.
    {at({k_climb}), 1303.0f, 1320.0f, [](const c_player2& q) { return q.x > 196.0f && q.y > 1488.0f; }},
    {at({k_climb}), 1070.0f, 1082.0f, [](const c_player2& q) { return q.x > 79.0f && q.y > 1259.0f; }},
    // The descent's bends.
    {at({k_descend}), 1360.0f, 1410.0f, [](const c_player2& q) { return q.x < 559.0f || q.x > 621.0f; }},
    {at({k_descend}), 1811.0f, 1827.0f, [](const c_player2& q) { return q.x > 520.0f && q.y < 1846.0f; }},
    {at({k_descend}), 2035.0f, 2052.0f, [](const c_player2& q) { return q.x > 520.0f && q.y < 2078.0f; }},
    {at({k_descend}), 2190.0f, 2203.0f, [](const c_player2& q) { return q.x < 558.0f; }},
    {at({k_descend}), 2588.0f, 2613.0f, [](const c_player2& q) { return q.x > 668.0f && q.y < 2614.0f; }},
    // The foot of the last column.
    {at({k_last_column}), 2638.0f, 2686.0f, [](const c_player2& q) { return q.x < 959.0f && q.y > 2767.0f; }},
});

void note_holds() {
    camera_hold = 0;
    area6_climb_hold = 0;
    for (const auto& player : *area6_player_list)
        for (const HoldWindow& w : k_hold_windows)
            if (in(w.steps, area_progress) && camera_y > w.camera_y_over && camera_y < w.camera_y_under &&
                w.test(*player))
                camera_hold = 1;
}

// ---- The camera machines -------------------------------------------------------------------------

constexpr float k_lead = 150.0f;           // the view keeps a player walking east this far from its left
constexpr float k_climb_lead = 130.0f;     // and one climbing north this far below its top
constexpr float k_descend_lead = 90.0f;    // and one going south this far below its top
constexpr float k_climb_floor = 2890.0f;   // below this the first climb does not pull the view
constexpr float k_column_floor = 2875.0f;  // nor the last column's climb
constexpr float k_arena_top = 1543.0f;
constexpr float k_arena_floor = 1535.0f;   // the players' northmost y in the arena
constexpr float k_exit_view_top = 1329.0f;

// One rule of a camera machine: at progress `progress` it acts on one player. The rules run in
// table order on the progress as the rules before left it, so a step left by one rule lets the
// next step's rule act in the same frame.
struct CameraRule {
    int progress;
    void (*act)(c_player2& q);
};

void keep_right_of(float& coordinate, float limit) { coordinate = std::max(coordinate, limit); }

// Units of the upper part that have not woken go once the run turns east at the bottom.
void clear_sleeping_units_above() {
    constexpr int k_first_awake_rule = 3;
    for (const auto& unit : *unit_list)
        if (unit->y < camera_y && unit->wake < k_first_awake_rule) unit->remove = 1;
}

void go_to_pan_east_low() {
    area_progress = k_pan_east_low;
    clear_sleeping_units_above();
}

// ---- One player: the view goes where the player goes ----

void one_climb(c_player2& q) {
    if (q.y - k_climb_lead < camera_y && q.y < k_climb_floor) camera_y = q.y - k_climb_lead;
}
void one_top_left(c_player2& q) {
    if (q.x > k_lead) area_progress = k_pan_east;
}
void one_pan_east(c_player2& q) {
    if (q.x - k_lead > camera_x) camera_x += 2.0f;
    if (q.x - k_lead < camera_x) area_progress = k_follow_east;
}
void one_follow_east(c_player2& q) {
    if (q.x - k_lead > camera_x) camera_x = q.x - k_lead;
    keep_right_of(q.x, camera_x);
    if (q.x > 570.0f) area_progress = k_top_right;
}
void one_top_right(c_player2& q) {
    if (q.x > 620.0f && q.y > 230.0f) {
        area_progress = k_scroll_south;
    } else {
        keep_right_of(q.x, camera_x);
    }
}
void one_scroll_south(c_player2& q) {
    keep_right_of(q.x, camera_x);
    camera_y += 2.0f;
    if (q.y - k_descend_lead < camera_y) area_progress = k_descend;
}
void one_descend(c_player2& q) {
    keep_right_of(q.x, camera_x - 15.0f);
    q.x = std::min(q.x, 715.0f);
    if (q.y - k_descend_lead > camera_y) camera_y = q.y - k_descend_lead;
    if (q.y > 2835.0f) go_to_pan_east_low();
    if (alive(q)) keep_right_of(q.y, camera_y);
}
void one_pan_east_low(c_player2& q) {
    if (alive(q)) keep_right_of(q.y, camera_y);
    camera_x += 2.0f;
    if (q.x - k_lead < camera_x) area_progress = k_checkpoint;
}
void one_checkpoint(c_player2& q) {
    if (q.x - k_lead > camera_x) camera_x = q.x - k_lead;
    keep_right_of(q.x, camera_x);
    keep_right_of(q.y, camera_y);
    if (camera_x > 780.0f) {
        camera_x = 780.0f;
        area_progress = k_bottom_right;
    }
}
void one_bottom_right(c_player2& q) {
    if (q.x > 950.0f) area_progress = k_last_column;
    keep_right_of(q.x, 770.0f);
}
// At the column's foot, west of x 850, the view stays down while it is low.
void one_last_column(c_player2& q) {
    keep_right_of(q.x, 770.0f);
    if (q.x < 850.0f && camera_y > 2660.0f) area6_climb_hold = 1;
    if (q.y - k_climb_lead < camera_y && q.y < k_column_floor && area6_climb_hold == 0) camera_y = q.y - k_climb_lead;
}
void keep_in_arena(c_player2& q) { keep_right_of(q.y, k_arena_floor); }
void one_walk_out(c_player2&) {
    if (camera_y > k_exit_view_top && anim_clock_5 > 0) camera_y -= 1.0f;
}

constexpr auto k_one_player_rules = std::to_array<CameraRule>({
    {k_climb, one_climb},
    {k_top_left, one_top_left},
    {k_pan_east, one_pan_east},
    {k_follow_east, one_follow_east},
    {k_top_right, one_top_right},
    {k_scroll_south, one_scroll_south},
    {k_descend, one_descend},
    {k_pan_east_low, one_pan_east_low},
    {k_checkpoint, one_checkpoint},
    {k_bottom_right, one_bottom_right},
    {k_last_column, one_last_column},
    {k_arena, keep_in_arena},
    {k_walking_out, one_walk_out},
});

// ---- Two players: the view creeps after the leader while nobody is left behind ----

bool no_hold() { return camera_hold == 0; }
// Whole pixels a frame that the view moves on the straight stretches: 2 with one player in play, 1
// with both (so two qualifying players still move it 2).
float shared_step() { return static_cast<float>(2 / std::max(players_in_play, 1)); }

void two_climb(c_player2& q) {
    if (q.y - k_climb_lead < camera_y && q.y < k_climb_floor && no_hold() && q.aim_lock == 0 && anim_clock_5 > 0)
        camera_y -= 1.0f;
}
void two_pan_east(c_player2& q) {
    if (q.x - k_lead > camera_x && no_hold()) camera_x += shared_step();
    if (q.x - k_lead < camera_x) area_progress = k_follow_east;
}
void two_follow_east(c_player2& q) {
    if (q.x - k_lead > camera_x && no_hold()) camera_x += 1.0f;
    if (camera_x > 421.0f) {
        camera_x = 421.0f;
        area_progress = k_top_right;
    }
}
void two_top_right(c_player2& q) {
    if (q.x > 620.0f && q.y > 230.0f) area_progress = k_scroll_south;
}
void two_scroll_south(c_player2& q) {
    if (no_hold()) camera_y += shared_step();
    if (q.y - k_descend_lead < camera_y) area_progress = k_descend;
}
void two_descend(c_player2& q) {
    if (q.y - k_descend_lead > camera_y && no_hold() && anim_clock_5 > 0) camera_y += 1.0f;
    if (camera_y > 2746.0f) go_to_pan_east_low();
}
void two_pan_east_low(c_player2& q) {
    if (no_hold()) camera_x += shared_step();
    if (q.x - k_lead < camera_x) area_progress = k_checkpoint;
}
void two_checkpoint(c_player2& q) {
    if (q.x - k_lead > camera_x && no_hold()) camera_x += 1.0f;
    if (camera_x > 780.0f) {
        camera_x = 780.0f;
        area_progress = k_bottom_right;
    }
}
void two_bottom_right(c_player2& q) {
    if (q.x > 950.0f) area_progress = k_last_column;
}
// A locked player pushes the view up the last column, unlike the first climb.
void two_last_column(c_player2& q) {
    if (q.y - k_climb_lead < camera_y && q.y < k_column_floor && no_hold() && anim_clock_5 > 0) camera_y -= 1.0f;
}
void two_walk_out(c_player2&) {
    if (camera_y > k_exit_view_top) camera_y -= 0.6f / static_cast<float>(std::max(players_in_play, 1));
}

constexpr auto k_two_player_rules = std::to_array<CameraRule>({
    {k_climb, two_climb},
    {k_top_left, one_top_left},
    {k_pan_east, two_pan_east},
    {k_follow_east, two_follow_east},
    {k_top_right, two_top_right},
    {k_scroll_south, two_scroll_south},
    {k_descend, two_descend},
    {k_pan_east_low, two_pan_east_low},
    {k_checkpoint, two_checkpoint},
    {k_bottom_right, two_bottom_right},
    {k_last_column, two_last_column},
    {k_arena, keep_in_arena},
    {k_walking_out, two_walk_out},
});

// With one player left the view closes on him 2 px a frame on the climbs and the descent, until he
// is at his usual place in it again.
void two_catch_up(const c_player2& q) {
    const int p = area_progress;
    const bool climbing = p == k_climb || p == k_last_column;
    if (climbing && q.y - k_climb_lead >= camera_y && camera_catch_up == 1) camera_catch_up = 0;
    if (players_in_play == 1 && camera_catch_up == 1 && climbing) camera_y -= 2.0f;
    if (p == k_descend && q.y - k_descend_lead <= camera_y && camera_catch_up == 1) camera_catch_up = 0;
    if (players_in_play == 1 && camera_catch_up == 1 && p == k_descend) camera_y += 2.0f;
}

// Both players stay inside the shared view: a living one no more than 4 px above its top, and
// every one between its left edge and 290 px right of it.
void two_keep_in_view(c_player2& q) {
    if (alive(q) && q.y < camera_y - 4.0f && area_progress < k_walking_out) q.y = camera_y - 4.0f;
    q.x = std::min(q.x, camera_x + 290.0f);
    keep_right_of(q.x, camera_x);
}

void run_camera_rules(std::span<const CameraRule> rules, c_player2& q) {
    for (const CameraRule& rule : rules)
        if (rule.progress == area_progress) rule.act(q);
}

constexpr float k_start_view_top = 2760.0f;
constexpr int k_facing_north = 2;
constexpr float k_lowest_in_view = 200.0f;

void follow_players() {
    for (const auto& player : *area6_player_list) {
        c_player2& q = *player;
        if (area_progress == k_fresh) {
            q.aim_dir = k_facing_north;
            camera_y = k_start_view_top;
            area_progress = k_climb;
        }
        if (alive(q) && q.y > camera_y + k_lowest_in_view) q.y = camera_y + k_lowest_in_view;
        if (player_count == 2) {
            two_catch_up(q);
            two_keep_in_view(q);
            run_camera_rules(k_two_player_rules, q);
        } else if (player_count == 1) {
            run_camera_rules(k_one_player_rules, q);
        }
    }
}

// ---- After the camera: the top, the checkpoint and the arena ---------------------------------------------

constexpr float k_top_view = 43.0f;

void reach_top() {
    if (area_progress == k_climb && camera_y < k_top_view) area_progress = k_top_left;
}

// Taken once, on the machine that runs the players when its run reaches the checkpoint, and on the
// online client when the host's progress says the host has; each saves its own slot.
void take_checkpoint(c_base& app) {
    const bool reached = local_or_host() ? area_progress == k_checkpoint
                                         : netplay_in_packet.peek_u8(k_packet_area_progress) >= k_checkpoint;
    if (!reached || area6_checkpoint != 0) return;
    area6_checkpoint = k_checkpoint_stage;
    store_player2_carry_over();
    write_save_slot(app, save_slot_path(current_slot), u"full");
}

constexpr int k_boss_entrance_shot = 63;

// The arena shuts: the view stops at its top, the boss's entrance begins and every actor behind
// goes, the area's panels too.
void open_arena() {
    if (area_progress != k_last_column || camera_y >= k_arena_top) return;
    camera_y = k_arena_top;
    area_progress = k_arena;
    spawn_enemy_shot(k_boss_entrance_shot, 0, 0, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    for (const auto& actor : *actor_list) actor->remove = 1;
}

}  // namespace

void run_area6_script(c_base& app) {
    if (!enter_area_script_frame(k_area)) return;
    if (level_frame == 1) reset_area6();
    run_script_timeline(k_area6_timeline);
    play_music();
    build_sections();
    clear_behind();

    note_holds();
    follow_players();
    reach_top();
    take_checkpoint(app);
    open_arena();
}

}  // namespace zv
