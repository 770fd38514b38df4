// The area-6 (top-down) player: placing it, one update as one function per step of its frame
// order, and its terrain pass. Seen from above the player walks eight ways over the grid and aims
// where it walks, fires the five weapons in those eight aims, dies with a short throw into the air
// and gets up again where it fell; after the area's boss it walks out to the north.
#include "players/area6_player.h"

#include <array>

#include "actors/whole_pixels.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/colbox.h"
#include "players/area6_weapons.h"
#include "players/player_spawn.h"
#include "players/player_update.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"
#include "steam/netplay.h"

namespace zv {

namespace {

using PlayerRef = const std::shared_ptr<c_player2>&;

// ---- The aims ----------------------------------------------------------------------------------------
// aim, shot direction code, heading, release code
constexpr std::array<Area6Aim, 8> k_aims = {{
    {1, 7, 0, 4},
    {2, 3, 180, 3},
    {3, 1, 90, 1},
    {4, 5, 270, 2},
    {5, 8, 45, 7},
    {6, 6, 315, 8},
    {7, 2, 135, 5},
    {8, 4, 225, 6},
}};

// ---- The direction rules, in the order they run, each seeing the state the earlier ones left --------
constexpr int R = k_direction_right, L = k_direction_left, U = k_direction_up, D = k_direction_down;
constexpr int none = k_a6_no_direction;
constexpr int keep = k_a6_keep_frame;
// clang-format off
constexpr std::array<DirectionRule, 20> k_direction_rules = {{
    {0, D, none, true,  1, 0},    {1, D, none, false, 0, 0},
    {0, U, none, true,  2, 4},    {2, U, none, false, 0, 4},
    {0, R, none, true,  3, 0},    {3, R, none, false, 0, 0},
    {0, L, none, true,  4, 4},    {4, L, none, false, 0, 4},
    {1, R, none, true,  5, 0},    {3, D, none, true,  5, 0},    {5, D, R, false, 0, keep},
    {1, L, none, true,  6, 4},    {4, D, none, true,  6, 4},    {6, D, L, false, 0, keep},
    {2, R, none, true,  7, 0},    {3, U, none, true,  7, 0},    {7, U, R, false, 0, keep},
    {2, L, none, true,  8, 4},    {4, U, none, true,  8, 4},    {8, U, L, false, 0, keep},
}};

// ---- Walking: 4 pixels in 5 frames up and down, 1 a frame sideways, 3 in 4 on each axis diagonally --
constexpr std::array<WalkRow, 8> k_walks = {{
    {1, 0, 1, &anim_clock_5, &anim_clock_6, 0},
    {2, 0, -1, &anim_clock_5, &anim_clock_6, 4},
    {3, 1, 0, nullptr, &anim_clock_7, 0},
    {4, -1, 0, nullptr, &anim_clock_7, 4},
    {5, 1, 1, &anim_clock_4, &anim_clock_7, 0},
    {6, -1, 1, &anim_clock_4, &anim_clock_7, 4},
    {7, 1, -1, &anim_clock_4, &anim_clock_7, 0},
    {8, -1, -1, &anim_clock_4, &anim_clock_7, 4},
}};

// ---- Terrain: each probe undoes the step that took the body into a box --------------------------------
constexpr TerrainProbe k_bottom = {11, 29, 15, 3, 0, -1};
constexpr TerrainProbe k_top = {11, 6, 15, 3, 0, 1};
constexpr TerrainProbe k_right = {26, 9, 2, 20, -1, 0};
constexpr TerrainProbe k_left = {9, 9, 2, 20, 1, 0};
constexpr std::array<TerrainRow, 8> k_terrain = {{
    {1, &anim_clock_5, 1, {k_bottom}},
    {2, &anim_clock_5, 1, {k_top}},
    {3, nullptr, 3, {k_right, k_top, k_bottom}},
    {4, nullptr, 3, {k_left, k_top, k_bottom}},
    {5, &anim_clock_4, 2, {k_right, k_bottom}},
    {6, &anim_clock_4, 2, {k_left, k_bottom}},
    {7, &anim_clock_4, 2, {k_right, k_top}},
    {8, &anim_clock_4, 2, {k_left, k_top}},
}};
// clang-format on

// ---- Dying and the respawn --------------------------------------------------------------------------
constexpr float k_throw_fall = 0.16f;
constexpr int k_struck_frames = 6;
constexpr int k_respawn_at = 100;
constexpr int k_no_hit_frames = 120;
constexpr int k_blink_phases = 7;
constexpr int k_release_frame_after_respawn = 20;

// ---- The exit walk ------------------------------------------------------------------------------------
constexpr int k_exit_defeat_step = 2;
constexpr float k_exit_line_y = 1740.0f;     // a player above this line first walks down to it
constexpr int k_exit_down_until = 400;       // ... for at most this many timer counts
constexpr int k_exit_music_at = 301;
constexpr int k_exit_walk_after = 450;
constexpr int k_exit_delay_at_60_hz = 60;
constexpr float k_exit_step = 0.7f;
constexpr float k_exit_reached_y = 1294.0f;
constexpr int k_exit_progress = 14;

// ---- Small helpers ---------------------------------------------------------------------------------------
bool walking(int state) { return state >= 1 && state <= k_a6_last_walking; }

bool direction_held(const PlayerControls& c, int direction) {
    switch (direction) {
        case k_direction_right: return c.right;
        case k_direction_left: return c.left;
        case k_direction_up: return c.up;
        case k_direction_down: return c.down;
        default: return false;
    }
}

bool rule_holds(const DirectionRule& rule, const PlayerControls& c) {
    if (rule.held) return direction_held(c, rule.direction);
    return !direction_held(c, rule.direction) || (rule.second != none && !direction_held(c, rule.second));
}

bool clock_open(const int* clock) { return clock == nullptr || *clock > 0; }

// A walking frame: 0..3 or 4..7, the frame after 3 (or 7) being the first again.
int next_frame(int frame, int first) {
    if (first == 0) return (frame + 1) % 4;
    const int next = frame + 1;
    return next == 8 ? 4 : next;
}

// Whether another area-6 player is already walking out.
bool partner_walking_out(PlayerRef p) {
    if (!area6_player_list) return false;
    for (const std::shared_ptr<c_player2>& other : *area6_player_list)
        if (other != p && other->state >= k_a6_exit_west && other->state <= k_a6_exit_reached) return true;
    return false;
}

bool touches(const TerrainProbe& probe, const c_player2& p, const c_colbox& box) {
    const int x = trunc_to_int(p.x + static_cast<float>(probe.dx));
    const int y = trunc_to_int(p.y + static_cast<float>(probe.dy));
    return x <= box.x + box.w && x + probe.w >= box.x && y <= box.y + box.h && y + probe.h >= box.y;
}

// ---- Steps 1 to 17 ---------------------------------------------------------------------------------------

// 1. The online host keeps the carry-over values live.
void step_online_carry_over(PlayerRef player, const PlayerControls&) {
    if (netplay_active != 1 || netplay_role != 1) return;
    copy_player2_carry_over(*player);
}

// 2. The grid cell, the frame's start, and the weapon-change mark.
void step_frame_start(PlayerRef player, const PlayerControls&) {
    c_player2& p = *player;
    p.tile_x = area6_tile_x(p.x);
    p.tile_y = area6_tile_y(p.y);
    p.frame_start_x = p.x;
    p.frame_start_y = p.y;
    if (p.weapon > 1) weapon_changed = 1;
}

// 3. The lock: held in mode 1; in mode 2 each press flips it, and it holds the body only after a
// frame of firing. Any other mode leaves it off.
void step_lock(PlayerRef player, const PlayerControls& c) {
    c_player2& p = *player;
    if (c.lock_mode == k_lock_hold) {
        p.aim_lock = c.lock_held ? 1 : 0;
        p.lock_latch = p.aim_lock;
    } else if (c.lock_mode == k_lock_toggle) {
        if (c.lock_pressed) p.lock_latch = p.lock_latch == 0 ? 1 : 0;
        p.aim_lock = p.lock_latch == 1 && p.firing == 1 ? 1 : 0;
    } else {
        p.aim_lock = 0;
        p.lock_latch = 0;
    }
}

// 4. The direction rules: from standing down wins over up and right over left, two directions make
// a diagonal in one frame, and the aim stays on the last direction entered.
void step_directions(PlayerRef player, const PlayerControls& c) {
    c_player2& p = *player;
    for (const DirectionRule& rule : k_direction_rules) {
        if (p.state != rule.from || !rule_holds(rule, c)) continue;
        p.state = rule.to;
        if (walking(rule.to)) p.aim_dir = rule.to;
        if (rule.frame != keep) p.anim_frame = rule.frame;
    }
}

// 5. Walking, unless the lock holds the body.
void step_walk(PlayerRef player, const PlayerControls&) {
    c_player2& p = *player;
    if (p.aim_lock != 0) return;
    for (const WalkRow& row : k_walks) {
        if (row.state != p.state) continue;
        if (clock_open(row.move_clock)) {
            p.x += static_cast<float>(row.dx);
            p.y += static_cast<float>(row.dy);
        }
        if (*row.frame_clock == 0) p.anim_frame = next_frame(p.anim_frame, row.first_frame);
    }
}

// 6. The ground line a death throw starts from.
void step_ground_line(PlayerRef player, const PlayerControls&) {
    c_player2& p = *player;
    if (p.state < k_a6_dying) p.base_y = p.y;
}

void respawn_in_place(c_player2& p) {
    p.state = 2;
    p.aim_dir = 2;
    p.anim_frame = 4;
    p.no_hit = 1;
    p.release_frame = k_release_frame_after_respawn;
    p.dying = 0;
    p.dead_frames = 0;
    p.hit_frames = 0;
    p.fire_cadence = 0;
    p.laser_cadence = 0;
    p.fire_counter = 0;
    p.charge_variant = 0;
    p.recoil_frames = 0;
    p.charge_phase = 0;
    p.charge_step = 0;
}

// 7. Dying: struck for six frames, thrown up, lying; 100 frames after landing a player with lives
// left gets up where it lies, facing up. Every death costs the weapon.
void step_dying(PlayerRef player, const PlayerControls&) {
    c_player2& p = *player;
    if (p.state != k_a6_dying) return;
    p.weapon = 1;
    p.rapid = 0;
    p.dying = 1;
    p.aim_dir = 0;
    if (p.anim_frame == k_a6_struck) p.base_y = p.y;
    if (p.anim_frame == k_a6_thrown) p.y -= p.vy;
    ++p.hit_frames;
    p.vy -= k_throw_fall;
    if (p.hit_frames == k_struck_frames) {
        ++death_count;
        p.anim_frame = k_a6_thrown;
        shot_fired = 1;  // in area 6 a death of either player breaks the no-shooting run
    }
    if (p.y > p.base_y) p.anim_frame = k_a6_landed;
    if (p.anim_frame == k_a6_landed) ++p.dead_frames;
    if (p.dead_frames == k_respawn_at && p.lives > 0) respawn_in_place(p);
}

// 8. The shield after a respawn or a rejoin, and its blink.
void step_no_hit(PlayerRef player, const PlayerControls&) {
    c_player2& p = *player;
    if (p.no_hit != 1) return;
    ++p.no_hit_timer;
    p.blink_timer = (p.blink_timer + 1) % k_blink_phases;
    if (p.no_hit_timer >= k_no_hit_frames) {
        p.no_hit_timer = 0;
        p.blink_timer = 0;
        p.no_hit = 0;
    }
}

// 9. Fire.
void step_fire(PlayerRef player, const PlayerControls& c) { run_area6_fire(player, c.fire_held); }

// 10. The laser's window and sparks.
void step_laser_window(PlayerRef player, const PlayerControls&) { run_area6_laser_window(player); }

// 11. The charge and its release.
void step_charge(PlayerRef player, const PlayerControls& c) { run_area6_charge(player, c.fire_held, c.charge_held); }

// 12. The charged delivery.
void step_delivery(PlayerRef player, const PlayerControls&) { run_area6_delivery(player); }

// 13. Out of lives: alone the game ends; of two, the first to run out leaves the field to wait.
void step_out_of_lives(PlayerRef player, const PlayerControls&) {
    c_player2& p = *player;
    if (p.state != k_a6_dying || p.lives >= 1) return;
    if (p.lives < 0) p.lives = 0;
    if (run_out_of_lives(p.player_index, p.dead_frames, player_count != 2)) p.state = k_a6_out_of_game;
}

// The exit walk's timer; in the west-going walk at 60 updates a second it waits a second first.
void advance_exit_timer(c_player2& p) {
    if (p.state == k_a6_exit_west && update_rate == 60) {
        ++p.exit_delay;
        if (p.exit_delay <= k_exit_delay_at_60_hz) return;
    }
    ++p.blink_timer;
}

void walk_out_sideways(c_player2& p) {
    const bool west = p.state == k_a6_exit_west;
    p.aim_dir = 0;
    if (p.y < k_exit_line_y && p.blink_timer < k_exit_down_until) {
        if (anim_clock_6 == 0) p.anim_frame = (p.anim_frame + 1) % 4;
        if (anim_clock_5 > 0) p.y += 1.0f;
    }
    advance_exit_timer(p);
    if (p.blink_timer == k_exit_music_at) {
        music_fade = music_fade_full;
        if (stage_clear_music_started == 0) {
            stage_clear_music_started = 1;
            play_sfx(music_stageclear, music_channel, 1);
            banner_request = true;
        }
    }
    if (p.blink_timer == k_exit_walk_after) {
        area_progress = k_exit_progress;
        p.anim_frame = west ? 4 : 0;
    }
    if (p.blink_timer <= k_exit_walk_after) return;
    if (anim_clock_7 == 0) p.anim_frame = next_frame(p.anim_frame, west ? 4 : 0);
    p.y -= k_exit_step;
    p.x += west ? -k_exit_step : k_exit_step;
    const float target = static_cast<float>(p.exit_target_x);
    if (west ? p.x < target : p.x >= target) {
        p.state = k_a6_exit_north;
        p.anim_frame = 4;
    }
}

// 14. The exit walk after the area's boss: sideways to the exit's line, then north.
void step_exit_walk(PlayerRef player, const PlayerControls&) {
    c_player2& p = *player;
    if (boss_defeat_step == k_exit_defeat_step && p.state >= k_a6_standing && p.state <= k_a6_last_walking) {
        // The previous frame's target decides the side.
        p.state = p.x > static_cast<float>(p.exit_target_x) ? k_a6_exit_west : k_a6_exit_east;
        p.anim_frame = 0;
        // The first walker of the area readies the stage-clear music; a later one leaves it alone.
        if (!partner_walking_out(player)) stage_clear_music_started = 0;
    }
    if (players_in_play < 2)
        p.exit_target_x = k_a6_exit_x_alone;
    else
        p.exit_target_x = p.player_index == 0 ? k_a6_exit_x_p1 : k_a6_exit_x_p2;

    if (p.state == k_a6_exit_west || p.state == k_a6_exit_east) {
        walk_out_sideways(p);
    } else if (p.state == k_a6_exit_north) {
        p.aim_dir = 0;
        if (anim_clock_6 == 0) p.anim_frame = next_frame(p.anim_frame, 4);
        if (anim_clock_5 > 0) p.y -= 1.0f;
        if (p.y < k_exit_reached_y) p.state = k_a6_exit_reached;
    } else if (p.state == k_a6_exit_reached) {
        if (players_in_play < 2 || anim_clock_2 == 0) ++area_transition_frames;
    }
}

// 15. The charge glow's angle: one draw of the world's generator each frame.
void step_spark_angle(PlayerRef player, const PlayerControls&) {
    player->spark_angle = trunc_to_int(math_rnd(360.0f));
}

// 16. The normal shots while fire is held.
void step_shots(PlayerRef player, const PlayerControls& c) {
    c_player2& p = *player;
    if (!c.fire_held) return;
    c_player2::play_shot_sound(player);
    if (p.fire_cadence != 1) return;
    if (p.state < k_a6_dying) {
        player_died = 1;                          // a normal shot was fired in this run
        if (p.player_index == 1) shot_fired = 1;  // player 2 did not keep its gun quiet
    }
    c_player2::fire_shots(player);
}

// 17. The charge glow, the extra life and leaving the game. Last, a full charge held keeps the gun
// up: the next frame's toggle lock reads it, so it is the update's to set, never the drawing's.
void step_glow_life_and_leaving(PlayerRef player, const PlayerControls&) {
    c_player2& p = *player;
    c_player2::spawn_charge_effect(player);
    c_player2::award_extra_life(player);
    if (p.state == k_a6_out_of_game) {
        p.finished = 1;
        camera_catch_up = 1;
    }
    const int threshold = weapon_threshold(p);
    if (p.state < k_a6_dying && threshold >= 0 && p.fire_counter > threshold) p.firing = 1;
}

constexpr std::array<Area6UpdateStep, 17> k_frame_order = {{
    {"online carry-over", step_online_carry_over},
    {"frame start", step_frame_start},
    {"lock", step_lock},
    {"directions", step_directions},
    {"walk", step_walk},
    {"ground line", step_ground_line},
    {"dying", step_dying},
    {"no hit", step_no_hit},
    {"fire", step_fire},
    {"laser window", step_laser_window},
    {"charge", step_charge},
    {"delivery", step_delivery},
    {"out of lives", step_out_of_lives},
    {"exit walk", step_exit_walk},
    {"spark angle", step_spark_angle},
    {"shots", step_shots},
    {"glow, life and leaving", step_glow_life_and_leaving},
}};

}  // namespace

std::span<const Area6Aim> area6_aims() { return k_aims; }

const Area6Aim* area6_aim(int aim) {
    for (const Area6Aim& row : k_aims)
        if (row.aim == aim) return &row;
    return nullptr;
}

std::span<const DirectionRule> area6_direction_rules() { return k_direction_rules; }
std::span<const WalkRow> area6_walk_rows() { return k_walks; }
std::span<const TerrainRow> area6_terrain_rows() { return k_terrain; }
std::span<const Area6UpdateStep> area6_update_steps() { return k_frame_order; }

int area6_tile_x(float x) { return trunc_to_int((x + 17.0f) / 20.0f); }
int area6_tile_y(float y) { return trunc_to_int((y + 20.0f) / 20.0f); }

std::shared_ptr<c_player2> spawn_player2(int x, int y, int lives, int weapon, int rapid, int player_index,
                                         int no_hit) {
    auto p = std::make_shared<c_player2>();
    current_area6_player = p;
    p->x = static_cast<float>(x);
    p->y = static_cast<float>(y);
    p->lives = lives;
    p->weapon = weapon;
    p->rapid = rapid;
    p->player_index = player_index;
    p->no_hit = no_hit;
    p->state = 2;
    p->aim_dir = 2;
    if (area6_player_list) area6_player_list->add_last(p);
    return p;
}

void c_player2::update(const std::shared_ptr<c_player2>& player) {
    if (player == nullptr) return;
    const PlayerControls controls = read_player_controls(player->player_index);
    for (const Area6UpdateStep& step : area6_update_steps()) step.run(player, controls);
}

void collide_player2_with_terrain(const std::shared_ptr<c_player2>& player) {
    if (player == nullptr || !colbox_list) return;
    c_player2& p = *player;
    const TerrainRow* row = nullptr;
    for (const TerrainRow& r : k_terrain)
        if (r.state == p.state) row = &r;
    // A standing, dying or walking-out player is not tested.
    if (row == nullptr || !clock_open(row->clock)) return;
    for (const std::shared_ptr<c_colbox>& box : *colbox_list) {
        if (box->active != 1) continue;
        for (int i = 0; i < row->probes; ++i) {
            const TerrainProbe& probe = row->probe[i];
            if (!touches(probe, p, *box)) continue;
            p.x += static_cast<float>(probe.fix_x);
            p.y += static_cast<float>(probe.fix_y);
        }
    }
}

}  // namespace zv
