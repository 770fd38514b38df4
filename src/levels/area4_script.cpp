// Area 4's script: the climb up the shaft, the miniboss at the top and the boss's entrance.
//
// The shaft is one view wide (camera_x stays 0). The camera only rises, and only behind a player in
// the air; what falls more than a view below it is dropped. When the players reach the top the
// miniboss is called in and the camera settles at the top. Every frame the script feeds the
// backdrop its wall rows and sway angles.
#include <array>
#include <cmath>

#include "actors/actor.h"
#include "actors/whole_pixels.h"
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
#include "shell/base.h"
#include "shell/sound_channels.h"

namespace zv {

namespace {

constexpr int k_area = 4;

// Progress of area 4: the climb, then the miniboss fight (3 and 4 are set by the boss and the shell).
constexpr int k_climb = 1;
constexpr int k_miniboss_fight = 2;

// ---- Frame 1: the area's state at its start -------------------------------------------------------

constexpr float k_start_camera_y = 2730.0f;

void reset_area4() {
    camera_x = 0.0f;
    camera_y = k_start_camera_y;
    area_progress = k_climb;
    miniboss_music_count = 0;
    net_miniboss_4_killed = 0;
    pickups_area4 = 0;
    host_event_sound_code = 0;
    boss_defeat_step = 0;
    area_transition_frames = 0;
    players_exited = 0;
}

// ---- Frames 2 to 10: entries, the area from its tables, the music -----------------------------

// The players drop in at the shaft's foot at once, player 2 first.
void enter_players() {
    if (player_count == 2 && p2_lives > 0) enter_player(1, 30, 2860);
    if (p1_lives > 0) enter_player(0, 60, 2860);
}

// Props whose record lies at one of these heights are set at the other, once each: a prop is
// matched by its record's y (base_y), never by a height an earlier row gave it.
struct HeightFix {
    float from, to;
};
constexpr std::array<HeightFix, 13> k_prop_height_fixes = {{
    {1248, 1254},
    {1225, 1221},
    {1222, 1218},
    {686, 681},
    {690, 685},
    {606, 604},
    {610, 608},
    {582, 581},
    {585, 584},
    {535, 532},
    {539, 536},
    {490, 488},
    {493, 491},
}};

void correct_prop_heights() {
    for (const HeightFix& fix : k_prop_height_fixes)
        for (const auto& prop : *prop_list)
            if (prop->base_y == fix.from) prop->y = fix.to;
}

// The hatch's spawn records lie at y 1216; it stands at 1222.
constexpr float k_hatch_record_y = 1216.0f;
constexpr float k_hatch_y = 1222.0f;

void lower_hatch() {
    for (const auto& actor : *actor_list)
        if (actor->y == k_hatch_record_y) actor->y = k_hatch_y;
}

struct ActorRow {
    int x, y, kind, state, timer;
};

constexpr int k_glow = 110;
constexpr int k_hidden_item = 124;
constexpr int k_nest = 31;
constexpr int k_mouth = 37;

// The four glow lights over the hatch, then the hidden item low on the right.
constexpr std::array<ActorRow, 5> k_area4_fixed_actors = {{
    {66, 1187, k_glow, 0, 0},
    {95, 1190, k_glow, 0, 0},
    {122, 1187, k_glow, 0, 0},
    {147, 1189, k_glow, 0, 0},
    {274, 2681, k_hidden_item, 0, 0},
}};

// What "hard" adds: five more nests and a mouth.
constexpr std::array<ActorRow, 6> k_area4_hard_extras = {{
    {280, 2541, k_nest, 0, 0},
    {282, 1562, k_nest, 0, 0},
    {42, 962, k_nest, 1, 70},
    {282, 372, k_nest, 0, 0},
    {42, 372, k_nest, 1, 0},
    {75, 2160, k_mouth, 0, 0},
}};

template <size_t N>
void spawn_rows(const std::array<ActorRow, N>& rows) {
    for (const ActorRow& row : rows) spawn_actor(row.x, row.y, row.kind, 0, row.state, row.timer, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
}

void build_area4_terrain() {
    build_collision_boxes(area4_box_table, last_record_start(area4_box_table, k_box_record_size));
}

void build_area4_scenery_and_actors() {
    build_level_props(area4_prop_table, last_record_start(area4_prop_table, k_prop_record_size));
    correct_prop_heights();
    spawn_level_actors(last_record_start(area4_spawn_table, k_spawn_record_size), area4_spawn_table);
    lower_hatch();
    spawn_rows(k_area4_fixed_actors);
    if (difficulty == u"hard") spawn_rows(k_area4_hard_extras);
}

void start_area4_music() { start_area_music(music_area_4); }

constexpr std::array<ScriptEvent, 4> k_area4_timeline = {{
    {2, local_or_host, enter_players},
    {3, local_or_host, build_area4_terrain},
    {3, every_machine, build_area4_scenery_and_actors},
    {10, every_machine, start_area4_music},
}};

// ---- Every frame: what has fallen far below --------------------------------------------------------

constexpr float k_dropped_below = 400.0f;       // props and actors this far below the view's top go
constexpr float k_boxes_dropped_below = 350.0f;  // boxes whose top lies this far below it go

void drop_far_below() {
    const float props_and_actors = camera_y + k_dropped_below;
    if (local_or_host()) {
        for (auto it = prop_list->begin(); it != prop_list->end(); ++it)
            if ((*it)->y > props_and_actors) prop_list->unlink(it.node());
        for (const auto& actor : *actor_list)
            if (actor->y > props_and_actors) actor->remove = 1;
    }
    const float boxes = camera_y + k_boxes_dropped_below;
    for (const auto& box : *colbox_list)
        if (static_cast<float>(box->y) > boxes) box->remove = 1;
}

// ---- Every frame: holds and the top ---------------------------------------------------------------

constexpr float k_low_band = 200.0f;  // a take-off point this far below the view's top holds the climb
constexpr float k_top = 196.0f;       // a player above this is at the top

void note_players() {
    camera_hold = 0;
    camera_hold_y = 0;
    p1_at_top = 0;
    p2_at_top = 0;
    any_player_at_top = 0;
    const float low_band = camera_y + k_low_band;
    for (const auto& player : *player_list) {
        const c_player& p = *player;
        if (p.respawn_y > low_band) camera_hold_y = 1;
        if (p.y >= k_top) continue;
        if (p.player_index == 0) p1_at_top = 1;
        if (p.player_index == 1) p2_at_top = 1;
        any_player_at_top = 1;
    }
}

// ---- Every frame: the camera ------------------------------------------------------------------------

constexpr float k_ride_above = 130.0f;    // the view's top stays this far above a climbing player
constexpr float k_miniboss_reach = 200.0f;  // one player above this calls the miniboss
constexpr float k_catch_up_step = 2.0f;
constexpr float k_view_top_margin = 7.0f;  // a player this far above the view is pushed back down
constexpr float k_pushed_down_vy = -0.2f;

bool airborne(const c_player& p) { return p.state == 7 || p.state == 8; }

constexpr int k_miniboss_kind = 39;
constexpr int k_miniboss_x = 153;
constexpr int k_miniboss_y = 70;
constexpr float k_miniboss_clears_below = 500.0f;

// The miniboss comes in at the top; everything below it goes.
void call_miniboss() {
    area_progress = k_miniboss_fight;
    spawn_actor(k_miniboss_x, k_miniboss_y, k_miniboss_kind, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    for (const auto& actor : *actor_list)
        if (actor->y > k_miniboss_clears_below) actor->remove = 1;
}

// One player: the view's top jumps up behind a player in the air; at the top the miniboss comes.
void one_player_camera(const c_player& p, int progress) {
    if (p.y - k_ride_above < camera_y && airborne(p) && progress < k_miniboss_fight) camera_y = p.y - k_ride_above;
    if (p.y < k_miniboss_reach && progress == k_climb) call_miniboss();
}

// Two players: the view's top rises by the climbing player's speed unless a take-off point lies low
// in the view; with one player left it catches up 2 px a frame. Nobody leaves the view upwards.
void two_player_camera(c_player& p, int progress) {
    const float camera_before = camera_y;
    if (camera_hold_y == 0) {
        if (p.y - k_ride_above >= camera_y && camera_catch_up == 1 && progress == k_climb) camera_catch_up = 0;
        if (players_in_play == 1 && camera_catch_up == 1 && progress == k_climb) camera_y -= k_catch_up_step;
    }
    if (p.y < camera_y - k_view_top_margin) p.vy = k_pushed_down_vy;
    if (p.y - k_ride_above < camera_before && camera_hold_y == 0 && airborne(p) && progress < k_miniboss_fight)
        camera_y -= std::abs(p.vy);
}

// Two players reach the top together, or the one still in play alone.
void two_players_at_top(int progress) {
    if (progress != k_climb) return;
    const bool both_in_play = players_in_play == 2;
    if ((both_in_play && p1_at_top == 1 && p2_at_top == 1) || (!both_in_play && any_player_at_top == 1)) call_miniboss();
}

void follow_players() {
    const int progress = area_progress;
    for (const auto& player : *player_list) {
        if (player_count == 2)
            two_player_camera(*player, progress);
        else
            one_player_camera(*player, progress);
    }
    if (player_count == 2) two_players_at_top(progress);
}

// ---- Every frame: the miniboss's music and the view's rest at the top -------------------------------

constexpr float k_top_rest = 15.0f;
constexpr float k_settle_step = 2.0f;

void miniboss_fight() {
    if (area_progress != k_miniboss_fight) return;
    ++miniboss_music_count;
    if (miniboss_music_count == 1) start_area_music(music_miniboss);
    if (camera_y > k_top_rest) camera_y -= k_settle_step;
}

// ---- Every frame: the backdrop's wall rows and sway angles ------------------------------------------

constexpr float k_wall_row = 44.0f;
constexpr int k_cos_step = 4;
constexpr int k_sin_step = 2;

void feed_backdrop(c_base& app) {
    std::array<int, 5>& wave = app.area4_wave;
    wave[0] = static_cast<int>(camera_y / k_wall_row);
    wave[1] = static_cast<int>(camera_y / 1.5f / k_wall_row);
    wave[2] = static_cast<int>(camera_y * 0.5f / k_wall_row);
    // The angles only ever grow: past the int range they wrap round instead of overflowing.
    wave[3] = add_wrapped(wave[3], k_cos_step);
    wave[4] = add_wrapped(wave[4], k_sin_step);
}

}  // namespace

void run_area4_script(c_base& app) {
    if (!enter_area_script_frame(k_area)) return;
    if (level_frame == 1) reset_area4();
    run_script_timeline(k_area4_timeline);

    drop_far_below();
    note_players();
    follow_players();
    miniboss_fight();
    feed_backdrop(app);
}

}  // namespace zv
