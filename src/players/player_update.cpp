// One update of a side-view player, one function per step group of its frame order. The groups
// run in the order of `k_frame_order`; every group works on the player the driver handed over
// (`current_player`) with the controls read once at the start of the update.
#include "players/player_update.h"

#include <array>

#include "actors/actor.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "players/player_spawn.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"
#include "steam/netplay.h"

namespace zv {

namespace {

// ---- States ---------------------------------------------------------------------------------------
constexpr int k_stand_right = 1, k_stand_left = 2;
constexpr int k_run_right = 3, k_run_left = 4;
constexpr int k_crouch_right = 5, k_crouch_left = 6;
constexpr int k_air_right = 7, k_air_left = 8;
constexpr int k_aim_up_right = 9, k_aim_up_left = 10;
constexpr int k_wade_right = 11, k_wade_left = 12;
constexpr int k_dying_right = 13, k_dying_left = 14;  // knocked back to the left / to the right
constexpr int k_dead_right = 15, k_dead_left = 16;
constexpr int k_out_of_game = 999;

// ---- Hit-box classes --------------------------------------------------------------------------------
constexpr int k_pose_standing = 0;
constexpr int k_pose_ball = 1;
constexpr int k_pose_prone = 2;
constexpr int k_pose_kneeling = 3;
constexpr int k_pose_submerged = 4;

// ---- Water poses (anim_step while wading) ------------------------------------------------------------
constexpr int k_water_idle = 0;
constexpr int k_water_up = 1;
constexpr int k_water_up_forward = 2;
constexpr int k_water_forward = 3;
constexpr int k_water_under = 4;

// ---- Movement ---------------------------------------------------------------------------------------
constexpr float k_jump_speed = 4.1f;
constexpr float k_water_jump_speed = 3.0f;
constexpr float k_gravity = 0.14f;
constexpr float k_fastest_fall = -5.0f;   // gravity acts only while vy is above this
constexpr float k_dying_pop = 2.0f;
constexpr int k_spin_step = 14;
constexpr int k_tumble_spin_step = 11;
constexpr float k_plain_fall_steers_below = -2.0f;

// ---- Timings ----------------------------------------------------------------------------------------
constexpr int k_dive_frames = 4;
constexpr int k_surface_frames = 5;
constexpr int k_death_counted_at = 10;
constexpr int k_respawn_at = 100;
constexpr int k_shutter_at = 80;
constexpr int k_give_up_at = 98;
constexpr int k_no_hit_frames = 140;
constexpr int k_invincible_colours_back_at = 668;
constexpr int k_invincible_frames = 670;
constexpr int k_release_frame_after_respawn = 20;
constexpr int k_ledge_shift = 12;
constexpr int k_screen_shutter_kind = 125;

// ---- Water and fall-death lines --------------------------------------------------------------------------
// The area-1 and area-7 water: the surface the player wades on, the splash's y and its last
// parameter, and the area progress from which the area has no water.
struct WaterRow {
    int area;
    int dry_from_progress;
    float surface;
    int splash_y;
    int splash_last;
};
constexpr std::array<WaterRow, 2> k_waters = {{
    {1, 1 << 30, 203.0f, 206, 0},
    {7, 20, 1613.0f, 1616, 7},
}};
constexpr int k_splash_type = 427;
constexpr int k_splash_dx = 11;

const WaterRow* water_of_area() {
    for (const WaterRow& w : k_waters)
        if (w.area == current_area && area_progress < w.dry_from_progress) return &w;
    return nullptr;
}

constexpr float k_fall_dying_line = 220.0f;
constexpr float k_fall_dead_line = 270.0f;

bool area_has_fall_death() {
    switch (current_area) {
        case 2:
        case 4:
        case 5:
        case 7: return true;
        case 3: return area_progress != 1;
        default: return false;
    }
}

// ---- Small helpers ----------------------------------------------------------------------------------
bool faces_right(int state) { return state % 2 == 1; }

bool in_states(int state, std::initializer_list<int> states) {
    for (int s : states)
        if (s == state) return true;
    return false;
}

// The common 1.2-pixel step: 1 a frame, 1 more where anim_clock_5 is 0.
float run_step() { return anim_clock_5 == 0 ? 2.0f : 1.0f; }

void apply_gravity(c_player& p) {
    if (p.vy > k_fastest_fall) p.vy -= k_gravity;
}

void splash(const c_player& p, const WaterRow& water) {
    spawn_enemy_shot(k_splash_type, trunc_to_int(p.x + static_cast<float>(k_splash_dx)), water.splash_y, 0, 0.0f, 0,
                     0, 0.0f, 0, 0, water.splash_last);
    play_sfx(snd_splash, sfx_channel_4, 0);
}

// What a death that ends lying dead resets: the invincibility, its flash, and the weapon.
void lose_gun_and_shield(c_player& p) {
    p.invincible = 0;
    p.flash_phase = 0;
    p.invincible_timer = 0;
    p.weapon = 1;
    p.rapid = 0;
}

int& waiting_flag(int player_index) { return player_index == 0 ? p1_waiting_rejoin : p2_waiting_rejoin; }

// ---- Kneeling windows and the area-7 climb stops ----------------------------------------------------------
constexpr std::array<KneelWindow, 20> k_kneel_windows = {{
    {1, k_route_any, 1210, 1240},   {1, k_route_any, 1357, 1445},   {1, k_route_any, 2377, 2602},
    {1, k_route_any, 3880, 3973},   {3, k_route_any, 1647, 2000},   {3, k_route_any, 3733, 3910},
    {5, k_route_any, 2981, 3128},   {5, k_route_lower, 3396, 3544}, {5, k_route_lower, 3576, 3842},
    {5, k_route_lower, 4113, 4284}, {5, k_route_lower, 4314, 4436}, {5, k_route_lower, 4535, 4754},
    {5, k_route_upper, 3610, 3877}, {5, k_route_upper, 4452, 4720}, {5, k_route_upper, 4888, 4961},
    {5, k_route_upper, 4993, 5427}, {5, k_route_upper, 5461, 5750}, {5, k_route_upper, 5952, 6091},
    {7, k_route_any, 2300, 2960},   {7, k_route_any, 5392, 5800},
}};
constexpr float k_route_split_y = 320.0f;

bool route_holds(int route, float y) {
    switch (route) {
        case k_route_lower: return y > k_route_split_y;
        case k_route_upper: return y < k_route_split_y;
        default: return true;
    }
}

// The area-7 climb with two players: on these stretches of the climb (by the respawn point's y)
// a player may not wander sideways off the screen's top part.
struct ClimbStop {
    int low;
    int high;
};
constexpr std::array<ClimbStop, 4> k_climb_stops_left = {{{176, 296}, {543, 670}, {915, 1045}, {1287, 1365}}};
constexpr std::array<ClimbStop, 3> k_climb_stops_right = {{{345, 485}, {720, 857}, {1095, 1229}}};
constexpr float k_climb_stop_left_below_y = 1370.0f;
constexpr float k_climb_stop_camera_margin = 10.0f;

template <size_t N>
bool on_climb_stop(const std::array<ClimbStop, N>& stops, float r) {
    for (const ClimbStop& s : stops)
        if (r >= static_cast<float>(s.low) && r <= static_cast<float>(s.high)) return true;
    return false;
}

// ---- Step groups --------------------------------------------------------------------------------------------

// The online host keeps the carry-over values live, so the client's panel and a checkpoint read
// them; a player waiting to rejoin keeps its own.
void step_online_carry_over(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    const c_player& p = *player;
    if (netplay_active != 1 || netplay_role != 1) return;
    if (p.player_index == 0 && p1_waiting_rejoin != 1) {
        p1_weapon = p.weapon;
        p1_weapon_upgraded = p.rapid;
        p1_lives = p.lives;
    } else if (p.player_index == 1 && p2_waiting_rejoin != 1) {
        p2_weapon = p.weapon;
        p2_weapon_upgraded = p.rapid;
        p2_lives = p.lives;
    }
}

// The weapon-change mark, the frame's start position and the kneeling window.
void step_frame_start(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    c_player& p = *player;
    if (p.weapon > 1) weapon_changed = 1;
    p.frame_start_x = p.x;
    p.frame_start_y = p.y;
    p.sit_zone = kneel_window_at(current_area, p.x, p.y);
}

// The area-7 climb with two players: cancel this frame's sideways step where the climb stops it.
void step_climb_stops(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    c_player& p = *player;
    if (current_area != 7 || player_count != 2 || area_progress != 2) return;
    const float r = p.respawn_y;
    const bool near_top = r < camera_y + k_climb_stop_camera_margin;
    if (p.y < k_climb_stop_left_below_y && p.drift_dir == 2 && on_climb_stop(k_climb_stops_left, r) && near_top &&
        ((p.state == k_run_left && p.aim_lock == 0) || p.state == k_air_left))
        p.x += run_step();
    if (on_climb_stop(k_climb_stops_right, r) && near_top &&
        ((p.state == k_run_right && p.aim_lock == 0) || p.state == k_air_right))
        p.x -= run_step();
}

// The lock control: held in mode 1, toggled in mode 2. In toggle mode the lock engages only
// after a frame of firing, never while crouched (both as the last frame left them). Any other
// mode leaves the lock off.
void step_lock(const std::shared_ptr<c_player>& player, const PlayerControls& c) {
    c_player& p = *player;
    if (c.lock_mode == k_lock_hold) {
        p.aim_lock = 0;
        p.lock_latch = 0;
        if (c.lock_held) {
            p.lock_latch = 1;
            if (p.crouched != 1) p.aim_lock = 1;
        }
    } else if (c.lock_mode == k_lock_toggle) {
        if (c.lock_pressed) p.lock_latch = p.lock_latch == 0 ? 1 : 0;
        p.aim_lock = 0;
        if (p.firing == 1 && p.crouched == 0 && p.lock_latch == 1) p.aim_lock = 1;
    } else {
        p.aim_lock = 0;
        p.lock_latch = 0;
    }
}

// The muzzle-spark base of the weapon and the values the full-charge spark compares against.
void step_remember_pose(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    c_player& p = *player;
    p.spark_base = p.weapon == 4 ? 24 : 0;
    p.prev_aim = p.aim;
    p.prev_state = p.state;
    p.prev_step = p.anim_step;
}

// Standing and running.
void step_ground(const std::shared_ptr<c_player>& player, const PlayerControls& c) {
    c_player& p = *player;
    if (p.state == k_stand_right || p.state == k_stand_left) {
        p.pose = k_pose_standing;
        p.ledge_dir = 0;
        return;
    }
    if (p.state != k_run_right && p.state != k_run_left) return;
    const bool right = p.state == k_run_right;
    p.pose = k_pose_standing;
    p.ledge_dir = 0;
    // Firing forward while running swings the gun to the running pose of that side.
    if (right && p.gun_pose == 1) p.gun_pose = 5;
    if (!right && p.gun_pose == 2) p.gun_pose = 6;
    if (anim_clock_6 == 0) p.anim_step = (p.anim_step + 1) % 6;
    if (p.aim_lock == 1) p.anim_step = 0;
    if (right && c.right && p.aim_lock == 0 && p.blocked_right == 0) p.x += run_step();
    if (!right && c.left && p.aim_lock == 0 && p.blocked_left == 0) p.x -= run_step();
}

// Crouching: kneeling inside a kneeling window, prone elsewhere, standing height while locked.
void step_crouch(const std::shared_ptr<c_player>& player, const PlayerControls& c) {
    c_player& p = *player;
    p.crouched = 0;
    if (p.state != k_crouch_right && p.state != k_crouch_left) return;
    if (p.aim_lock != 1) p.crouched = 1;
    p.pose = p.sit_zone == 1 ? k_pose_kneeling : k_pose_prone;
    if (p.aim_lock == 1) p.pose = k_pose_standing;
    if (!c.down) {
        p.state = p.state == k_crouch_right ? k_stand_right : k_stand_left;
        p.anim_step = 0;
    }
}

// Area 3 lets falling players land on platforms below the screen's usual landing line.
void step_low_landing(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    player->low_landing = current_area == 3 ? 1 : 0;
}

// In the air, aiming up, wading.
void step_air_and_aim_up(const std::shared_ptr<c_player>& player, const PlayerControls& c) {
    c_player& p = *player;
    if (p.state == k_air_right || p.state == k_air_left) {
        if (p.fall_kind == 0) p.pose = k_pose_ball;
        if (anim_clock_3 == 0) p.anim_step = (p.anim_step + 1) % 8;
        p.y -= p.vy;
        apply_gravity(p);
        p.spin_angle += p.spin_dir == 2 ? k_spin_step : (p.spin_dir == 1 ? -k_spin_step : 0);
        if (p.state == k_air_right)
            p.landing_state = c.right ? k_run_right : (c.up ? k_aim_up_right : k_stand_right);
        else
            p.landing_state = c.left ? k_run_left : (c.up ? k_aim_up_left : k_stand_left);
    } else if (p.state == k_aim_up_right || p.state == k_aim_up_left) {
        p.pose = k_pose_standing;
        if (!c.up) {
            p.state = p.state == k_aim_up_right ? k_stand_right : k_stand_left;
            p.anim_step = 0;
        }
    } else if (p.state == k_wade_right || p.state == k_wade_left) {
        p.pose = k_pose_standing;
    }
}

// Starting and stopping a run; with both directions held the left one wins.
void step_start_stop(const std::shared_ptr<c_player>& player, const PlayerControls& c) {
    c_player& p = *player;
    if (in_states(p.state, {k_stand_right, k_stand_left, k_crouch_right, k_crouch_left, k_aim_up_right,
                            k_aim_up_left})) {
        if (c.right) {
            p.state = k_run_right;
            p.anim_step = 0;
        }
        if (c.left) {
            p.state = k_run_left;
            p.anim_step = 0;
        }
    }
    if (p.state == k_run_right && !c.right) {
        p.state = k_stand_right;
        p.anim_step = 0;
    }
    if (p.state == k_run_left && !c.left) {
        p.state = k_stand_left;
        p.anim_step = 0;
    }
}

// A jump per press: from the ground a somersault, from the water a lower one. The take-off
// point is the respawn point until the player stands again.
void step_jump(const std::shared_ptr<c_player>& player, const PlayerControls& c) {
    c_player& p = *player;
    if (!c.jump_pressed) return;
    if (in_states(p.state, {k_stand_right, k_run_right, k_crouch_right, k_aim_up_right})) {
        p.state = k_air_right;
        p.spin_dir = 1;
        p.vy = k_jump_speed;
    } else if (in_states(p.state, {k_stand_left, k_run_left, k_crouch_left, k_aim_up_left})) {
        p.state = k_air_left;
        p.spin_dir = 2;
        p.vy = k_jump_speed;
    } else if (p.state == k_wade_right) {
        p.state = k_air_right;
        p.spin_dir = 1;
        p.vy = k_water_jump_speed;
    } else if (p.state == k_wade_left) {
        p.state = k_air_left;
        p.spin_dir = 2;
        p.vy = k_water_jump_speed;
    } else {
        return;
    }
    p.respawn_x = p.x;
    p.respawn_y = p.y;
    p.anim_step = 0;
    p.drift_dir = 0;
    p.fall_kind = 0;
}

// Steering in the air: a somersault always, a plain fall only once it falls fast.
void step_air_steering(const std::shared_ptr<c_player>& player, const PlayerControls& c) {
    c_player& p = *player;
    if (p.state != k_air_right && p.state != k_air_left) return;
    if (p.fall_kind != 0 && !(p.fall_kind == 1 && p.vy < k_plain_fall_steers_below)) return;
    if (c.right) {
        p.drift_dir = 1;
        p.state = k_air_right;
    }
    if (c.left) {
        p.drift_dir = 2;
        p.state = k_air_left;
    }
}

// Falling into the water: wading on the surface, one splash.
void step_into_water(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    c_player& p = *player;
    if (p.state != k_air_right && p.state != k_air_left) return;
    const WaterRow* water = water_of_area();
    if (water == nullptr || !(p.y > water->surface)) return;
    p.state = p.state == k_air_right ? k_wade_right : k_wade_left;
    p.anim_step = 0;
    p.y = water->surface;
    splash(p, *water);
}

// Wading: a slow walk forward, a turn, diving under and aiming up.
void step_wading(const std::shared_ptr<c_player>& player, const PlayerControls& c) {
    c_player& p = *player;
    if (p.state != k_wade_right && p.state != k_wade_left) return;
    const bool right = p.state == k_wade_right;
    const bool forward = right ? c.right : c.left;
    const bool back = right ? c.left : c.right;
    const int blocked = right ? p.blocked_right : p.blocked_left;
    if (forward && p.anim_step < k_water_under && blocked == 0 && p.aim_lock == 0 && anim_clock_5 != 0)
        p.x += right ? 1.0f : -1.0f;
    if (back && !forward) {
        p.state = right ? k_wade_left : k_wade_right;
        p.anim_step = 0;
    }
    if (c.down && !c.up) {
        p.anim_step = k_water_under;
        p.pose = k_pose_submerged;
        p.gun_pose = 0;
    }
    if (c.up) p.anim_step = forward ? k_water_up_forward : k_water_up;
    if (p.anim_step == k_water_under) {
        if (p.dive_timer < k_dive_frames) ++p.dive_timer;
    } else {
        p.dive_timer = 0;
    }
}

void set_aim(c_player& p, int aim) {
    p.aim = aim;
    p.gun_pose = 0;
}

// Aiming with the directions.
void step_aim(const std::shared_ptr<c_player>& player, const PlayerControls& c) {
    c_player& p = *player;
    const bool air = p.state == k_air_right || p.state == k_air_left;
    const bool run = p.state == k_run_right || p.state == k_run_left;
    if (c.up && p.state == k_stand_right) p.state = k_aim_up_right;
    if (c.up && p.state == k_stand_left) p.state = k_aim_up_left;
    if (c.up && run) set_aim(p, 1);
    if (c.up && air) {
        const bool forward = p.state == k_air_right ? c.right : c.left;
        set_aim(p, forward ? 1 : 3);
    }
    if (c.down && air) {
        set_aim(p, p.fall_kind == 1 ? 2 : 4);
        const bool forward = p.state == k_air_right ? c.right : c.left;
        if (forward && p.fall_kind == 0) set_aim(p, 2);
    }
    if (!c.up && !c.down && (air || run)) p.aim = 0;
    if (c.down && run) set_aim(p, 2);
}

// The fire and charge block.
void step_fire_block(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    c_player::run_fire_block(player);
}

// The dive and surface timers, and the water pose at rest.
void step_water_timers(const std::shared_ptr<c_player>& player, const PlayerControls& c) {
    c_player& p = *player;
    if (p.state < k_wade_right) p.dive_timer = 0;
    if (p.dive_timer == 0) {
        if (p.surface_timer < k_surface_frames) ++p.surface_timer;
    } else {
        p.surface_timer = 0;
    }
    if (c.up || c.down) return;
    if (p.state == k_wade_right || p.state == k_wade_left) {
        const int forward_gun = p.state == k_wade_right ? 7 : 8;
        if (p.gun_pose == 0) p.anim_step = k_water_idle;
        if (p.gun_pose == forward_gun) p.anim_step = k_water_forward;
    }
}

// Drifting in the air.
void step_air_drift(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    c_player& p = *player;
    if (p.state != k_air_right && p.state != k_air_left) return;
    if (p.drift_dir == 1 && p.blocked_right == 0) p.x += run_step();
    if (p.drift_dir == 2 && p.blocked_left == 0) p.x -= run_step();
}

// Going down into a crouch.
void step_go_down(const std::shared_ptr<c_player>& player, const PlayerControls& c) {
    c_player& p = *player;
    if (!c.down) return;
    if (p.state == k_stand_right) {
        p.state = k_crouch_right;
        p.anim_step = 0;
    } else if (p.state == k_stand_left) {
        p.state = k_crouch_left;
        p.anim_step = 0;
    }
}

// The hit box of the pose.
void step_hit_box(const std::shared_ptr<c_player>& player, const PlayerControls&) { c_player::set_hit_box(player); }

// Dying: thrown up and back, tumbling; in the water it ends on the surface.
void run_dying(c_player& p) {
    if (p.state != k_dying_right && p.state != k_dying_left) return;
    const bool thrown_left = p.state == k_dying_right;
    p.spin_angle += thrown_left ? k_tumble_spin_step : -k_tumble_spin_step;
    p.dying = 1;
    if (anim_clock_4 == 0) p.anim_step = (p.anim_step + 1) % 8;
    p.y -= p.vy;
    apply_gravity(p);
    if (thrown_left && p.blocked_left == 0) p.x -= 1.0f;
    if (!thrown_left && p.blocked_right == 0) p.x += 1.0f;
    const WaterRow* water = water_of_area();
    if (water != nullptr && p.y > water->surface && p.vy < 0.0f) {
        p.state = thrown_left ? k_dead_right : k_dead_left;
        p.anim_step = 0;
        lose_gun_and_shield(p);
        splash(p, *water);
    }
}

// The respawn on the last safe ground, shifted back from a ledge the player walked off.
void respawn(const std::shared_ptr<c_player>& player) {
    c_player& p = *player;
    if (current_area == 7 && ((camera_x > 2000.0f && camera_x < 2970.0f) || camera_x > 5100.0f)) p.ledge_dir = 0;
    if (p.ledge_dir == 1) p.respawn_x -= static_cast<float>(k_ledge_shift);
    if (p.ledge_dir == 2) p.respawn_x += static_cast<float>(k_ledge_shift);
    if (current_area == 7 && area_progress == 2 && players_in_play == 2) {
        p.respawn_x = p.alt_respawn_x;
        p.respawn_y = p.alt_respawn_y;
    }
    c_player::fix_respawn_point(player);
    p.x = p.respawn_x;
    p.y = p.respawn_y;
    p.state = p.state == k_dead_right ? k_stand_right : k_stand_left;
    p.anim_step = 0;
    p.drift_dir = 0;
    p.state_timer = 0;
    p.no_hit = 1;
    p.laser_cadence = 0;
    p.fire_cadence = 0;
    p.fire_counter = 0;
    p.charge_variant = 0;
    p.release_frame = k_release_frame_after_respawn;
    p.recoil_frames = 0;
    p.charge_phase = 0;
    p.charge_step = 0;
    p.anim_frame = 0;
    p.dying = 0;
}

void spawn_screen_shutter() { spawn_actor(0, 0, k_screen_shutter_kind, 0, 1, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f); }

// Lying dead: the death is counted, then the respawn, or the end for a player out of lives.
void run_dead(const std::shared_ptr<c_player>& player) {
    c_player& p = *player;
    if (p.state != k_dead_right && p.state != k_dead_left) return;
    ++p.state_timer;
    if (p.state_timer == k_death_counted_at) {
        ++death_count;
        if (p.player_index == 1) shot_fired = 1;  // player 2 did not come through untouched
    }
    if (p.state_timer == k_respawn_at && p.lives > 0) {
        respawn(player);
        return;
    }
    if (p.lives < 0) p.lives = 0;
    if (p.lives >= 1) return;
    if (run_out_of_lives(p.player_index, p.state_timer, player_count == 1)) p.state = k_out_of_game;
}

void step_dying_and_dead(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    run_dying(*player);
    run_dead(player);
}

// The stage-exit walks.
void step_exit_walk(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    c_player::run_exit_walk(player);
}

// The shield after a respawn or a rejoin.
void step_no_hit(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    c_player& p = *player;
    if (p.no_hit != 1) return;
    ++p.no_hit_timer;
    if (p.no_hit_timer >= k_no_hit_frames) {
        p.no_hit = 0;
        p.no_hit_timer = 0;
    }
}

// Falling out of the screen: dying below one line, dead below the next.
void step_fall_death(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    c_player& p = *player;
    if (!area_has_fall_death()) return;
    if (p.y > camera_y + k_fall_dying_line &&
        in_states(p.state, {1, 2, 3, 4, 5, 6, k_air_right, k_air_left, k_aim_up_right, k_aim_up_left})) {
        p.state = faces_right(p.state) ? k_dying_right : k_dying_left;
        p.lives = sub_wrapped(p.lives, 1);  // as a hazard takes it: no overflow at the int limit
        p.vy = k_dying_pop;
        p.anim_step = 0;
        play_sfx(snd_dead, sfx_channel_3, 0);
    }
    if (p.y > camera_y + k_fall_dead_line && (p.state == k_dying_right || p.state == k_dying_left)) {
        p.state = p.state == k_dying_right ? k_dead_right : k_dead_left;
        lose_gun_and_shield(p);
    }
}

// Standing, running or wading: this is safe ground to come back to.
void step_keep_respawn_point(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    c_player& p = *player;
    if (!in_states(p.state, {1, 2, 3, 4, k_wade_right, k_wade_left})) return;
    p.respawn_x = p.x;
    p.respawn_y = p.y;
}

// The charge effect's angle: one draw of the world's generator each frame.
void step_spark_angle(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    player->spark_angle = trunc_to_int(math_rnd(360.0f));
}

// The invincibility power-up: the flash phase turns, the colours come back near its end.
void step_invincibility(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    c_player& p = *player;
    if (p.invincible != 1) return;
    if (anim_clock_2 == 0) p.flash_phase = (p.flash_phase + 1) % 3;
    ++p.invincible_timer;
    if (p.invincible_timer == k_invincible_colours_back_at) restore_player_colours(player);
    if (p.invincible_timer >= k_invincible_frames) {
        p.flash_phase = 0;
        p.invincible_timer = 0;
        p.invincible = 0;
    }
}

// The volley while fire is held, the charge glow and the extra life.
void step_shots(const std::shared_ptr<c_player>& player, const PlayerControls&) { c_player::run_shot_step(player); }

void step_charge_glow_and_life(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    c_player::spawn_charge_effect(player);
    c_player::award_extra_life(player);
}

// The left edge of the view holds the player, unless a wall pushes it from the right. The
// final stretch of area 7 has no such edge.
void step_left_edge(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    c_player& p = *player;
    const bool edge = (current_area >= 1 && current_area <= 6) || (current_area == 7 && area_progress < 6);
    if (!edge) return;
    const float limit = camera_x + static_cast<float>(p.left_margin);
    if (p.x < limit && p.blocked_right == 0) p.x = limit;
}

// The respawn point kept on safe ground.
void step_fix_respawn_point(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    c_player::fix_respawn_point(player);
}

// Out of the game: the driver removes the player and the camera turns to the partner.
void step_out_of_game(const std::shared_ptr<c_player>& player, const PlayerControls&) {
    c_player& p = *player;
    if (p.state != k_out_of_game) return;
    p.finished = 1;
    camera_catch_up = 1;
}

constexpr std::array<PlayerUpdateStep, 32> k_frame_order = {{
    {"online carry-over", step_online_carry_over},
    {"frame start", step_frame_start},
    {"climb stops", step_climb_stops},
    {"lock", step_lock},
    {"remember pose", step_remember_pose},
    {"ground", step_ground},
    {"crouch", step_crouch},
    {"low landing", step_low_landing},
    {"air and aim up", step_air_and_aim_up},
    {"start and stop", step_start_stop},
    {"jump", step_jump},
    {"air steering", step_air_steering},
    {"into water", step_into_water},
    {"wading", step_wading},
    {"aim", step_aim},
    {"fire block", step_fire_block},
    {"water timers", step_water_timers},
    {"air drift", step_air_drift},
    {"go down", step_go_down},
    {"hit box", step_hit_box},
    {"dying and dead", step_dying_and_dead},
    {"exit walk", step_exit_walk},
    {"no hit", step_no_hit},
    {"fall death", step_fall_death},
    {"respawn point", step_keep_respawn_point},
    {"spark angle", step_spark_angle},
    {"invincibility", step_invincibility},
    {"shots", step_shots},
    {"charge glow and life", step_charge_glow_and_life},
    {"left edge", step_left_edge},
    {"fix respawn point", step_fix_respawn_point},
    {"out of game", step_out_of_game},
}};

}  // namespace

std::span<const PlayerUpdateStep> player_update_steps() { return k_frame_order; }

bool run_out_of_lives(int player_index, int lying_frames, bool alone) {
    if (alone) {
        if (lying_frames == k_shutter_at) spawn_screen_shutter();
        if (lying_frames == k_give_up_at) flow_request = u"over";
        return false;
    }
    if (lying_frames == k_shutter_at && (p1_waiting_rejoin == 1 || p2_waiting_rejoin == 1)) spawn_screen_shutter();
    if (lying_frames != k_give_up_at) return false;
    waiting_flag(player_index) = 1;
    if (p1_waiting_rejoin == 1 && p2_waiting_rejoin == 1) flow_request = u"over";
    players_in_play = 1;
    return true;
}

std::span<const KneelWindow> kneel_windows() { return k_kneel_windows; }

int kneel_window_at(int area, float x, float y) {
    for (const KneelWindow& w : k_kneel_windows) {
        if (w.area != area || !route_holds(w.route, y)) continue;
        if (x > static_cast<float>(w.left) && x < static_cast<float>(w.right)) return 1;
    }
    return 0;
}

void c_player::update(const std::shared_ptr<c_player>& player) {
    if (player == nullptr) return;
    const PlayerControls controls = read_player_controls(player->player_index);
    for (const PlayerUpdateStep& step : k_frame_order) step.run(player, controls);
}

}  // namespace zv
