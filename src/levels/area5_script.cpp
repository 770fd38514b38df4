// Area 5: the corridor under the spikes, the sections built as the camera arrives, the fork into
// the upper and lower routes, and the boss pit.
//
// The corridor runs right at mid height; at about x 3700 the run forks. Whichever way the camera
// goes first (high past x 4040, low past x 3730) is the route the area builds: the upper one leads
// past the miniboss and down a drop, the lower one straight on; both end in the chamber above the
// boss pit. Where the run is lives in `area_progress`; one player and two players have their own
// table of camera rules keyed by it. Two players wait for each other at the fork, at the drop and
// at the pit's edge: the zone flags say who has arrived.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "actors/actor.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/level_tables.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/area_scripts.h"
#include "levels/colbox.h"
#include "levels/level_builders.h"
#include "levels/prop.h"
#include "levels/script_frame.h"
#include "players/player.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv {

namespace {

constexpr int k_area = 5;
constexpr float k_far = 1.0e9f;

// Progress of area 5. The miniboss sets -2, -3 and -4 itself; the shell sets 20 once the boss is
// beaten.
constexpr int k_corridor = 1;
constexpr int k_upper_route = 2;
constexpr int k_miniboss_called = -1;
constexpr int k_miniboss_fight = -2;
constexpr int k_behind_miniboss_up = 3;
constexpr int k_behind_miniboss_down = 4;
constexpr int k_behind_miniboss_top = 10;
constexpr int k_miniboss_beaten = -4;
constexpr int k_to_junction = -5;
constexpr int k_junction = 11;
constexpr int k_drop = 12;
constexpr int k_drop_ledge = 13;
constexpr int k_lower_route = 5;
constexpr int k_lower_descent = 6;
constexpr int k_to_pit = 7;
constexpr int k_pit_edge = 8;
constexpr int k_boss_fight = 9;
constexpr int k_boss_beaten = 20;
constexpr int k_walking_out = 21;

// ---- Frame 1: the area's state at its start -------------------------------------------------------

constexpr float k_start_camera_y = 240.0f;
constexpr float k_growth_points = 5.0f;

void reset_area5() {
    camera_x = 0.0f;
    camera_y = k_start_camera_y;
    area_progress = k_corridor;
    area5_boss_anim_a = 0;
    area5_boss_anim_b = 0;
    // The area's one draw, before anything else draws in this frame: where the boss grows first.
    const float growth_point = math_rnd(k_growth_points);
    area5_growth_point = static_cast<int>(growth_point);
    area5_boss_opening_frame = 0;
    area5_boss_stage = 0;
    miniboss_music_count = 0;
    area_section_step = 0;
    area5_route = 0;
    area5_boss_wounds = 0;
    area5_growths_alive = 0;
    area5_growth_point_2 = area5_growth_point_3 = area5_growth_point_4 = 0;
    area5_growth_phase = 0;
    net_miniboss_5_killed = 0;
    pickups_area5 = 0;
    host_event_sound_code = 0;
    boss_defeat_step = 0;
    area_transition_frames = 0;
    players_exited = 0;
}

// ---- Frames 2 to 10: entries, the area from its tables, the music -----------------------------

// The players drop in at the corridor's start at once, player 2 first.
void enter_players() {
    if (player_count == 2 && p2_lives > 0) enter_player(1, 10, 390);
    if (p1_lives > 0) enter_player(0, 40, 390);
}

// Two runners of the table stand where the corridor was changed after it was laid out: each actor
// at `from` is set at `to`.
struct Relocation {
    float from_x, from_y, to_x, to_y;
};
constexpr std::array<Relocation, 2> k_relocations = {{
    {3940.0f, 481.0f, 3940.0f, 495.0f},
    {4111.0f, 495.0f, 4100.0f, 495.0f},
}};

void relocate_actors() {
    for (const Relocation& r : k_relocations)
        for (const auto& actor : *actor_list)
            if (actor->x == r.from_x && actor->y == r.from_y) {
                actor->x = r.to_x;
                actor->y = r.to_y;
            }
}

// The runners steer by these: 0 jumps, 1 and 3 off the blocks' ends, the others the climbs and
// drops of the sections; 11 turns a runner back.
constexpr std::array<MarkerRow, 23> k_area5_markers = {{
    {580, 420, 0},   {675, 420, 1},   {790, 385, 3},   {1700, 420, 0},  {1892, 385, 4},  {1889, 420, 5},
    {2316, 420, 6},  {2501, 420, 1},  {2560, 390, 3},  {2745, 420, 7},  {4930, 620, 1},  {5035, 585, 8},
    {5096, 550, 4},  {5400, 630, 6},  {5468, 580, 10}, {5768, 645, 5},  {5503, 615, 9},  {6580, 540, 11},
    {6533, 610, 10}, {6073, 590, 4},  {580, 380, 11},  {1225, 390, 11}, {2323, 378, 11},
}};

// Five scenery pieces the table does not hold, painted with the back props.
struct PropRow {
    int x, y;
};
constexpr int k_script_prop_kind = 99;
constexpr std::array<PropRow, 5> k_script_props = {{
    {3040, 461},
    {3060, 265},
    {3463, 458},
    {4701, 659},
    {6450, 68},
}};

void add_script_props() {
    for (const PropRow& row : k_script_props) {
        auto prop = std::make_shared<c_dun>();
        prop->kind = k_script_prop_kind;
        prop->x = static_cast<float>(row.x);
        prop->y = static_cast<float>(row.y);
        prop->base_y = prop->y;
        prop_list->add_last(prop);
    }
}

// What "hard" adds: a worm (50), six eggs (45), two spikes (41) and a snake (42).
struct ActorRow {
    int x, y, kind;
};
constexpr std::array<ActorRow, 10> k_area5_hard_extras = {{
    {890, 285, 50},
    {2157, 430, 45},
    {2193, 430, 45},
    {2229, 430, 45},
    {3237, 390, 45},
    {3273, 390, 45},
    {3310, 390, 45},
    {5259, 583, 41},
    {5918, 610, 41},
    {6110, 612, 42},
}};

void build_area5_terrain() {
    build_collision_boxes(area5_box_table, last_record_start(area5_box_table, k_box_record_size));
}

void build_area5_scenery_and_actors() {
    build_level_props(area5_prop_table, last_record_start(area5_prop_table, k_prop_record_size));
    spawn_level_actors(last_record_start(area5_spawn_table, k_spawn_record_size), area5_spawn_table);
    relocate_actors();
    lay_markers(k_area5_markers);
    add_script_props();
    if (difficulty == u"hard")
        for (const ActorRow& row : k_area5_hard_extras)
            spawn_actor(row.x, row.y, row.kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
}

void start_area5_music() { start_area_music(music_area_5); }

constexpr std::array<ScriptEvent, 4> k_area5_timeline = {{
    {2, local_or_host, enter_players},
    {3, local_or_host, build_area5_terrain},
    {3, every_machine, build_area5_scenery_and_actors},
    {10, every_machine, start_area5_music},
}};

// ---- Every frame: the sections built as the camera arrives ---------------------------------------


// What a section clears behind it: the actors or boxes left of `left_of` whose y lies strictly
// between `y_over` and `y_under`.
enum class Clears { nothing, actors, boxes };
struct Clearing {
    Clears what;
    float left_of;
    float y_over;
    float y_under;
};

constexpr int k_either_route = -1;
constexpr int k_same_route = 0;

// A section opens once, at step `step` of the sections on route `route`, when the camera is past
// `camera_x_over` and its top strictly between `camera_y_over` and `camera_y_under`: its tables are
// built, the sections go on to `next_step` (and the area to route `takes_route`, unless that is
// k_same_route), and what lies behind is cleared.
struct SectionRow {
    int step;
    int route;
    float camera_x_over;
    float camera_y_over, camera_y_under;
    std::array<SectionTable, 3> tables;
    int next_step;
    int takes_route;
    Clearing clearing;
};


constexpr std::array<SectionRow, 6> k_sections = {{
    // Past the corridor's first stretch: the fork's walls and slopes; the start is dropped.
    {0, k_either_route, 2500.0f, -k_far, k_far,
     {boxes(area5_box_table_2), rising(area5_slope_up_table), falling(area5_slope_down_table)}, 1, k_same_route,
     {Clears::actors, 1600.0f, -k_far, k_far}},
    // High past the fork: the upper route, whose enemies below it go.
    {1, k_either_route, 4040.0f, -k_far, 130.0f,
     {boxes(area5_box_table_3), rising(area5_slope_up_table_2), falling(area5_slope_down_table_2)}, 2, 1,
     {Clears::actors, 6000.0f, 350.0f, k_far}},
    {2, 1, 4680.0f, -k_far, k_far, {rising(area5_slope_up_table_3), falling(area5_slope_down_table_3), k_no_table}, 3,
     k_same_route, {Clears::nothing, 0.0f, 0.0f, 0.0f}},
    // The chamber over the boss pit, reached from above.
    {3, k_either_route, 5740.0f, -k_far, 20.0f, {boxes(area5_box_table_4), rising(area5_slope_up_table_4), k_no_table},
     4, k_same_route, {Clears::nothing, 0.0f, 0.0f, 0.0f}},
    // Low past the fork: the lower route and the chamber; the upper part's boxes go at once.
    {1, k_either_route, 3730.0f, 340.0f, k_far,
     {boxes(area5_box_table_5), rising(area5_slope_up_table_5), falling(area5_slope_down_table_4)}, 2, 2,
     {Clears::boxes, 5000.0f, -k_far, 340.0f}},
    {2, 2, 5000.0f, 340.0f, k_far, {k_no_table, k_no_table, k_no_table}, 3, k_same_route,
     {Clears::actors, 3720.0f, -k_far, k_far}},
}};

void clear_behind(const Clearing& c) {
    if (c.what == Clears::actors) {
        for (const auto& actor : *actor_list)
            if (actor->x < c.left_of && actor->y > c.y_over && actor->y < c.y_under) actor->remove = 1;
    } else if (c.what == Clears::boxes) {
        for (const auto& box : *colbox_list) {
            const float x = static_cast<float>(box->x);
            const float y = static_cast<float>(box->y);
            if (x < c.left_of && y > c.y_over && y < c.y_under) box->remove = 1;
        }
    }
}

bool section_opens(const SectionRow& row) {
    return area_section_step == row.step && (row.route == k_either_route || area5_route == row.route) &&
           camera_x > row.camera_x_over && camera_y > row.camera_y_over && camera_y < row.camera_y_under;
}

// In row order, each row seeing the step the rows before left: a camera far enough along opens the
// next section in the same frame.
void build_sections() {
    for (const SectionRow& row : k_sections) {
        if (!section_opens(row)) continue;
        build_section_tables(row.tables);
        area_section_step = row.next_step;
        if (row.takes_route != k_same_route) area5_route = row.takes_route;
        clear_behind(row.clearing);
    }
}

// ---- Every frame: props behind, holds and who is where ---------------------------------------------

constexpr float k_props_kept_behind = 110.0f;

void drop_props_behind() {
    for (auto it = prop_list->begin(); it != prop_list->end(); ++it)
        if ((*it)->x < camera_x - k_props_kept_behind) prop_list->unlink(it.node());
}

constexpr float k_low_band = 200.0f;        // a take-off point this far below the view's top holds the climbs
constexpr float k_fork_high = 335.0f;       // at the fork, a take-off point above this is on the upper route
constexpr float k_at_drop = 170.0f;         // at the junction, below this a player has gone down the drop
constexpr float k_on_drop_ledge = 340.0f;   // on the drop, below this a player stands on its lower ledge
constexpr float k_in_pit = 616.0f;          // below this a player is down in the boss pit
constexpr int k_first_dying_state = 13;

bool alive(const c_player& p) { return p.state < k_first_dying_state; }

// The zone flags say whether the two-player camera may go on: at the fork, a player whose take-off
// point is high; at the junction, a player down the drop; at the pit's edge, a living player down
// in it. The b flags are the drop's lower ledge. A player waiting to rejoin is everywhere at once.
void note_players() {
    camera_hold = 0;
    camera_hold_y = 0;
    p1_in_zone = p2_in_zone = p1_in_zone_b = p2_in_zone_b = 0;
    const float scrolled_out = camera_x + 2.0f;
    const float low_band = camera_y + k_low_band;
    const int progress = area_progress;
    for (const auto& player : *player_list) {
        const c_player& p = *player;
        if (p.respawn_x < scrolled_out) camera_hold = 1;
        if (p.respawn_y > low_band) camera_hold_y = 1;
        const bool in_zone = (progress == k_corridor && p.respawn_y < k_fork_high) ||
                             (progress == k_drop && p.y > k_at_drop) ||
                             (progress == k_pit_edge && p.y > k_in_pit && alive(p));
        const bool in_zone_b = progress == k_drop_ledge && p.y > k_on_drop_ledge;
        int& zone = p.player_index == 0 ? p1_in_zone : p2_in_zone;
        int& zone_b = p.player_index == 0 ? p1_in_zone_b : p2_in_zone_b;
        if (in_zone) zone = 1;
        if (in_zone_b) zone_b = 1;
    }
    if (p1_waiting_rejoin == 1) p1_in_zone = p1_in_zone_b = 1;
    if (p2_waiting_rejoin == 1) p2_in_zone = p2_in_zone_b = 1;
}

bool both_in_zone() { return p1_in_zone == 1 && p2_in_zone == 1; }
bool one_in_zone() { return p1_in_zone + p2_in_zone == 1; }
bool both_in_zone_b() { return p1_in_zone_b == 1 && p2_in_zone_b == 1; }
bool one_in_zone_b() { return p1_in_zone_b + p2_in_zone_b == 1; }

// ---- Every frame: the left margin and the right clamp -------------------------------------------------

// The players may stand 2 px beyond the view's left edge, except while the camera's left edge lies
// in one of these stretches (after `from`, up to and including `to`), where they are held 8 px
// inside it.
struct MarginWindow {
    float from, to;
};
constexpr std::array<MarginWindow, 7> k_margin_windows = {{
    {570.0f, 578.0f},
    {663.0f, 671.0f},
    {1690.0f, 1698.0f},
    {2306.0f, 2314.0f},
    {2507.0f, 2515.0f},
    {4927.0f, 4935.0f},
    {5025.0f, 5033.0f},
}};
constexpr int k_margin = -2;
constexpr int k_held_margin = 8;

bool camera_in(const MarginWindow& w) { return camera_x > w.from && camera_x <= w.to; }

void set_left_margin(c_player& p) {
    p.left_margin = k_margin;
    for (const MarginWindow& w : k_margin_windows)
        if (camera_in(w)) p.left_margin = k_held_margin;
}

constexpr float k_view_right = 300.0f;  // the players' right clamp, relative to camera_x

void clamp_right(c_player& p, int progress) {
    if (progress < k_boss_beaten && p.x > camera_x + k_view_right) p.x = camera_x + k_view_right;
}

// ---- The camera machine -------------------------------------------------------------------------

constexpr int k_run_right = 3;
constexpr int k_air = 7;
constexpr int k_exit_walk = 28;
constexpr int k_dying_right = 13;
constexpr int k_dying_left = 14;
constexpr float k_lead = 150.0f;  // the camera keeps a following player this far from its left edge

// Running right and advancing this frame, or in the air drifting right; with two players also
// walking out of the area.
bool advancing(const c_player& p, bool with_exit_walk) {
    return (p.state == k_run_right && p.aim_lock == 0) || (p.state == k_air && p.drift_dir == 1) ||
           (with_exit_walk && p.state == k_exit_walk);
}

// The progress steps a rule acts in, as a set: -5 to 26.
using Steps = uint32_t;
constexpr int k_lowest_step = -5;
constexpr int k_highest_step = 26;
constexpr Steps at(std::initializer_list<int> steps) {
    Steps set = 0;
    for (int s : steps) set |= Steps{1} << (s - k_lowest_step);
    return set;
}
constexpr Steps k_every_step = ~Steps{0};
bool in(Steps set, int progress) {
    return progress >= k_lowest_step && progress <= k_highest_step && ((set >> (progress - k_lowest_step)) & 1) != 0;
}

// The view's top moves by `step` a frame (negative: up) while it has not reached `limit`; with
// `shared`, `step` is whole pixels shared out among the players in play (integer division). A
// step of 0 is no easing.
struct Ease {
    float step = 0.0f;
    float limit = 0.0f;
    bool shared = false;
};

int in_play_divisor() { return std::max(players_in_play, 1); }

void ease_camera_y(const Ease& e) {
    if (e.step == 0.0f) return;
    const float step = e.shared ? static_cast<float>(static_cast<int>(e.step) / in_play_divisor()) : e.step;
    if (step < 0.0f && camera_y > e.limit) camera_y += step;
    if (step > 0.0f && camera_y < e.limit) camera_y += step;
}

// Where the run moves on: the player (or, `by_camera`, the camera's left edge, for x) strictly
// inside these bounds.
struct Gate {
    float x_over = -k_far;
    float x_under = k_far;
    float y_over = -k_far;
    float y_under = k_far;
    bool by_camera = false;
};

constexpr int k_stay = 1000;  // a rule that moves the run nowhere

// One rule of a camera machine, for one player, at the steps in `at`: the view's top eases, then
// `act` runs (true: this player's remaining rules are skipped this frame), then a player inside
// `gate` moves the run on to `next`. The rules run in table order on the progress as the rules
// before left it, so a step passed by one rule lets the next step's rules below it act in the same
// frame.
struct CameraRule {
    Steps at;
    Ease ease{};
    bool (*act)(c_player& p, int& progress) = nullptr;
    Gate gate{};
    int next = k_stay;
};

bool inside(const Gate& g, const c_player& p) {
    const float x = g.by_camera ? camera_x : p.x;
    return x > g.x_over && x < g.x_under && p.y > g.y_over && p.y < g.y_under;
}

void run_camera_rules(std::span<const CameraRule> rules, c_player& p, int& progress) {
    for (const CameraRule& rule : rules) {
        if (!in(rule.at, progress)) continue;
        ease_camera_y(rule.ease);
        if (rule.act != nullptr && rule.act(p, progress)) return;
        if (rule.next != k_stay && inside(rule.gate, p)) progress = rule.next;
    }
}

// ---- The acts both games share ----

constexpr int k_boss_kind = 53;
constexpr int k_boss_x = 6294;
constexpr int k_boss_y = 811;

void boss_enters() { spawn_actor(k_boss_x, k_boss_y, k_boss_kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f); }

constexpr float k_exit_x = 6440.0f;
constexpr int k_exit_walk_frames = 450;

// Once the boss is beaten, a player far enough into the exit walk takes the camera on out.
bool walk_out(c_player& p, int& progress) {
    if (p.x > k_exit_x && p.state == k_exit_walk && p.state_timer > k_exit_walk_frames) progress = k_walking_out;
    return false;
}

constexpr float k_lowest_take_off = 520.0f;

// A take-off point up on the ledges is moved down, so that a fall on the way to the pit brings the
// player back low.
void lower_take_off(c_player& p) {
    if (p.respawn_y < k_lowest_take_off) p.respawn_y = k_lowest_take_off;
}

// ---- One player: the steps follow the player ----

constexpr float k_pit_camera_x = 6290.0f;
constexpr float k_exit_camera_x = 6645.0f;
constexpr float k_boss_camera_y = 805.0f;

bool one_miniboss_gone(c_player& p, int& progress) {
    camera_x += 3.0f;
    if (p.x - k_lead < camera_x) progress = k_to_junction;
    return false;
}
bool one_hold_at_pit(c_player&, int&) {
    camera_x = std::min(camera_x, k_pit_camera_x);
    return false;
}
bool one_into_pit(c_player& p, int& progress) {
    if (p.y > k_in_pit && alive(p)) {
        progress = k_boss_fight;
        boss_enters();
    }
    return false;
}
bool one_down_to_boss(c_player&, int&) {
    if (camera_y < k_boss_camera_y) camera_y = std::min(camera_y + 5.0f, k_boss_camera_y);
    return false;
}
bool one_dying_take_off(c_player& p, int&) {
    if (p.state == k_dying_right || p.state == k_dying_left) lower_take_off(p);
    return false;
}
bool one_camera_out(c_player&, int&) {
    if (camera_x < k_exit_camera_x) camera_x += 1.5f;
    return false;
}
bool one_follow(c_player& p, int&) {
    if (advancing(p, false) && p.x > k_lead && camera_x < p.x - k_lead) camera_x = p.x - k_lead;
    return false;
}

constexpr auto k_one_player_rules = std::to_array<CameraRule>({
    {.at = at({k_corridor}), .gate = {.x_over = 3660.0f, .y_under = 310.0f}, .next = k_upper_route},
    {.at = at({k_corridor}), .gate = {.x_over = 3660.0f, .y_over = 436.0f}, .next = k_lower_route},
    {.at = at({k_upper_route}), .ease = {-1.5f, 120.0f}},
    {.at = at({k_miniboss_fight}), .gate = {.x_over = 4600.0f, .y_under = 170.0f}, .next = k_behind_miniboss_up},
    {.at = at({k_behind_miniboss_up}), .ease = {-1.5f, 10.0f}, .gate = {.x_over = 5240.0f, .y_over = 160.0f},
     .next = k_behind_miniboss_down},
    {.at = at({k_behind_miniboss_down}), .ease = {1.5f, 100.0f}, .gate = {.x_over = 5620.0f, .y_under = 170.0f},
     .next = k_behind_miniboss_top},
    {.at = at({k_behind_miniboss_top}), .ease = {-1.5f, 0.0f}},
    {.at = at({k_miniboss_beaten}), .act = one_miniboss_gone},
    {.at = at({k_to_junction}), .gate = {.x_over = 6365.0f}, .next = k_junction},
    {.at = at({k_junction}), .gate = {.x_over = 6430.0f, .y_over = 170.0f}, .next = k_drop},
    {.at = at({k_drop}), .ease = {5.0f, 180.0f}, .gate = {.x_under = 6290.0f, .y_over = 340.0f}, .next = k_drop_ledge},
    {.at = at({k_drop_ledge}), .ease = {5.0f, 440.0f}, .gate = {.x_over = 6370.0f}, .next = k_to_pit},
    {.at = at({k_lower_route}), .ease = {1.5f, 360.0f}, .gate = {.x_over = 4180.0f, .y_over = 520.0f},
     .next = k_lower_descent},
    {.at = at({k_lower_descent}), .ease = {1.5f, 400.0f}, .gate = {.x_over = 4630.0f, .y_over = 560.0f},
     .next = k_to_pit},
    {.at = at({k_to_pit}), .ease = {1.5f, 440.0f}, .act = one_hold_at_pit, .gate = {.x_over = 6440.0f},
     .next = k_pit_edge},
    {.at = at({k_pit_edge}), .act = one_into_pit},
    {.at = at({k_boss_fight}), .act = one_down_to_boss},
    {.at = at({k_to_pit, k_drop_ledge}), .act = one_dying_take_off},
    {.at = at({k_boss_beaten}), .act = walk_out},
    {.at = at({k_walking_out}), .act = one_camera_out},
    {.at = at({k_corridor, k_upper_route, k_lower_route, k_lower_descent, k_drop_ledge, k_to_junction, k_to_pit}),
     .act = one_follow},
});

// ---- Two players: the shared camera follows the leader and waits for the other ----

// A player strictly inside (x_over, x_under) while the camera's left edge is below `camera_under`
// lets the camera go on even though a take-off point has scrolled out: the jumps over the gaps.
struct ReleaseWindow {
    float x_over, x_under, camera_under;
};
constexpr std::array<ReleaseWindow, 7> k_release_windows = {{
    {602.0f, 615.0f, 314.0f},
    {772.0f, 782.0f, 483.0f},
    {1872.0f, 1883.0f, 1583.0f},
    {2338.0f, 2347.0f, 2047.0f},
    {2541.0f, 2552.0f, 2249.0f},
    {5078.0f, 5090.0f, 4790.0f},
    {5113.0f, 5123.0f, 4823.0f},
}};

bool two_release(c_player& p, int&) {
    for (const ReleaseWindow& w : k_release_windows)
        if (p.x > w.x_over && p.x < w.x_under && camera_x < w.camera_under) camera_hold = 0;
    return false;
}

// 6 px per 5 frames behind an advancing player, up to the exit's end.
bool two_follow(c_player& p, int&) {
    if (p.x > k_lead && camera_x < p.x - k_lead && camera_hold == 0 && camera_x < k_exit_camera_x && advancing(p, true)) {
        camera_x += 1.0f;
        if (anim_clock_5 == 0) camera_x += 1.0f;
    }
    return false;
}

// With one player left the camera closes on him 2 px a frame until he is in the lead again.
bool two_catch_up(c_player& p, int&) {
    if (p.x - k_lead <= camera_x && camera_catch_up == 1) camera_catch_up = 0;
    if (players_in_play == 1 && camera_catch_up == 1) camera_x += 2.0f;
    return false;
}

constexpr float k_fork_wait_x = 3465.0f;   // with one player up high the camera waits here
constexpr float k_fork_x = 3510.0f;        // past here the run takes the route the players took
constexpr float k_fork_low_view = 3380.0f;  // from here a player low in the view pulls its top down
constexpr float k_low_in_view = 204.0f;
constexpr float k_fork_low = 436.0f;

bool two_fork(c_player& p, int& progress) {
    if (players_in_play == 2 && one_in_zone()) camera_x = std::min(camera_x, k_fork_wait_x);
    if (both_in_zone() && camera_x > k_fork_x) progress = k_upper_route;
    if (players_in_play == 2) {
        if (camera_x > k_fork_low_view && p.y > camera_y + k_low_in_view) camera_y = p.y - k_low_in_view;
        if (camera_x > k_fork_x && p1_in_zone == 0 && p2_in_zone == 0) progress = k_lower_route;
    } else if (players_in_play == 1) {
        if (camera_x > k_fork_x && p.y > k_fork_low) progress = k_lower_route;
    }
    return false;
}

constexpr MarginWindow k_upper_route_margin = {3520.0f, 3528.0f};

bool two_upper_route_margin(c_player& p, int&) {
    if (camera_in(k_upper_route_margin)) p.left_margin = k_held_margin;
    return false;
}

bool two_miniboss_gone(c_player& p, int& progress) {
    camera_x += players_in_play == 1 ? 3.0f : 1.0f;
    if (p.x - k_lead < camera_x || camera_hold == 1) progress = k_to_junction;
    return false;
}

// Down the drop the view goes 5 px a frame (shared) to 125, or on to 180 once both are down; both
// down and one on the ledge below, the run goes on.
constexpr Ease k_drop_first = {5.0f, 125.0f, true};
constexpr Ease k_drop_both = {5.0f, 180.0f, true};
constexpr Gate k_onto_drop_ledge = {.x_under = 6290.0f, .y_over = 340.0f};

bool two_drop(c_player& p, int& progress) {
    ease_camera_y(both_in_zone() ? k_drop_both : k_drop_first);
    if (inside(k_onto_drop_ledge, p) && both_in_zone()) progress = k_drop_ledge;
    return false;
}

// On the drop's lower ledge: with one player there the view goes down to 240; with both, on to
// 440, and the run goes on once one of them walks on.
constexpr Ease k_ledge_one = {3.0f, 240.0f};
constexpr Ease k_ledge_both = {6.0f, 440.0f, true};
constexpr Gate k_off_drop_ledge = {.x_over = 6370.0f};

bool two_drop_ledge(c_player& p, int& progress) {
    if (players_in_play == 2 && one_in_zone_b()) ease_camera_y(k_ledge_one);
    if (both_in_zone_b()) ease_camera_y(k_ledge_both);
    if (inside(k_off_drop_ledge, p) && both_in_zone_b()) progress = k_to_pit;
    return false;
}

bool two_hold_at_pit(c_player&, int& progress) {
    if (camera_x > k_pit_camera_x) {
        progress = k_pit_edge;
        camera_x = k_pit_camera_x;
    }
    return false;
}

// At the pit's edge with one player down, the view follows him part of the way; nothing else of
// this player's rules acts.
constexpr Ease k_pit_edge_one = {3.0f, 540.0f};

bool two_pit_edge(c_player&, int&) {
    if (!(one_in_zone() && players_in_play == 2)) return false;
    ease_camera_y(k_pit_edge_one);
    return true;
}

constexpr float k_low_view = 410.0f;

bool two_low_take_off(c_player& p, int&) {
    if (camera_y > k_low_view) lower_take_off(p);
    return false;
}

constexpr auto k_two_player_rules = std::to_array<CameraRule>({
    {.at = k_every_step, .act = two_release},
    {.at = at({k_corridor, k_upper_route, k_lower_route, k_lower_descent, k_to_junction, k_to_pit, k_walking_out}),
     .act = two_follow},
    {.at = at({k_corridor, k_upper_route, k_lower_route, k_lower_descent, k_to_junction, k_to_pit}),
     .act = two_catch_up},
    {.at = at({k_corridor}), .act = two_fork},
    {.at = at({k_upper_route}), .ease = {-2.0f, 129.0f, true}, .act = two_upper_route_margin},
    {.at = at({k_miniboss_fight}), .gate = {.x_over = 4280.0f, .by_camera = true}, .next = k_behind_miniboss_up},
    {.at = at({k_behind_miniboss_up}), .ease = {-2.0f, 10.0f, true}, .gate = {.x_over = 5000.0f, .by_camera = true},
     .next = k_behind_miniboss_down},
    {.at = at({k_behind_miniboss_down}), .ease = {2.0f, 100.0f, true}, .gate = {.x_over = 5400.0f, .by_camera = true},
     .next = k_behind_miniboss_top},
    {.at = at({k_behind_miniboss_top}), .ease = {-2.0f, 0.0f, true}},
    {.at = at({k_miniboss_beaten}), .act = two_miniboss_gone},
    {.at = at({k_to_junction}), .gate = {.x_over = 6215.0f, .by_camera = true}, .next = k_junction},
    {.at = at({k_junction, k_to_junction}), .gate = {.x_over = 6430.0f, .y_over = 170.0f}, .next = k_drop},
    {.at = at({k_drop}), .act = two_drop},
    {.at = at({k_drop_ledge}), .act = two_drop_ledge},
    {.at = at({k_lower_route}), .ease = {2.0f, 360.0f, true}, .gate = {.x_over = 3970.0f, .by_camera = true},
     .next = k_lower_descent},
    {.at = at({k_lower_descent}), .ease = {2.0f, 400.0f, true}, .gate = {.x_over = 4400.0f, .by_camera = true},
     .next = k_to_pit},
    {.at = at({k_to_pit}), .ease = {2.0f, 440.0f, true}, .act = two_hold_at_pit},
    {.at = at({k_pit_edge}), .act = two_pit_edge},
    {.at = at({k_boss_fight}), .ease = {6.0f, k_boss_camera_y, true}},
    {.at = at({k_to_pit, k_drop_ledge}), .act = two_low_take_off},
    {.at = at({k_boss_beaten}), .act = walk_out},
});

void follow_players() {
    const std::span<const CameraRule> rules = player_count == 2 ? std::span<const CameraRule>(k_two_player_rules)
                                                                : std::span<const CameraRule>(k_one_player_rules);
    int progress = area_progress;
    for (const auto& player : *player_list) {
        c_player& p = *player;
        set_left_margin(p);
        clamp_right(p, progress);
        run_camera_rules(rules, p, progress);
    }
    area_progress = progress;
}

// ---- After the players: the miniboss, its push, and the boss in two-player games ---------------------

constexpr float k_miniboss_call_x = 4030.0f;
constexpr int k_miniboss_kind = 51;
constexpr int k_miniboss_x = 3850;
constexpr int k_miniboss_y = 180;

void call_miniboss() {
    if (area_progress == k_upper_route && camera_x > k_miniboss_call_x) {
        area_progress = k_miniboss_called;
        spawn_actor(k_miniboss_x, k_miniboss_y, k_miniboss_kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    }
    if (area_progress != k_miniboss_called) return;
    ++miniboss_music_count;
    if (miniboss_music_count == 1) start_area_music(music_miniboss);
}

// While it advances the miniboss pushes the camera on, 1 px a frame for each one advancing (state
// 1), but not in the frames in which the ninth-frame clock reads 0.
constexpr Steps k_miniboss_pushes = at({k_miniboss_fight, k_behind_miniboss_up, k_behind_miniboss_down, k_behind_miniboss_top});
constexpr int k_miniboss_advancing = 1;

void miniboss_pushes_camera() {
    if (!in(k_miniboss_pushes, area_progress) || anim_clock_9 == 0) return;
    for (const auto& actor : *actor_list)
        if (actor->kind == k_miniboss_kind && actor->state == k_miniboss_advancing) camera_x += 1.0f;
}

void two_players_at_pit() {
    if (player_count != 2 || area_progress != k_pit_edge || !both_in_zone()) return;
    area_progress = k_boss_fight;
    boss_enters();
}

}  // namespace

void run_area5_script() {
    if (!enter_area_script_frame(k_area)) return;
    if (level_frame == 1) reset_area5();
    run_script_timeline(k_area5_timeline);

    build_sections();
    drop_props_behind();
    note_players();
    follow_players();
    call_miniboss();
    miniboss_pushes_camera();
    two_players_at_pit();
}

}  // namespace zv
