// The two player records: the side-view runner-and-gunner `c_player` and the top-down form
// `c_player2` that both players take in area 6. Records only; the per-frame passes that move and
// draw them are in player_passes.h.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/runtime.h"

namespace zv {

// A side-view player. At most two exist, told apart by `player_index` (0 player 1, 1 player 2);
// player 2 is always added at the front of `player_list`, so every walk meets it first.
// The constructor leaves every field at 0; spawning gives the live values.
struct c_player {
    int state = 0;              // state machine: 1..16 in play, 17..36 exit walks, 999 out; 1 at spawn
    int lives = 0;              // lives left; below 1 the player is out once dead
    int weapon = 0;             // weapon 1..5
    int rapid = 0;              // rapid-fire upgrade 0 or 1
    int fire_cadence = 0;       // auto-fire cadence counter
    int cadence_hold = 0;       // frames the cadence keeps running after fire is let go
    int laser_cadence = 0;      // weapon-5 cadence counter
    int charge_step = 0;        // frame counter of the charged-shot delivery
    int charge_phase = 0;       // 0 no charged shot under way, 1..3 while one is delivered
    int player_index = 0;       // 0 player 1, 1 player 2: bindings, colours, score, carry-over
    float x = 0.0f;             // world x; hit box, terrain points and frames hang off (x, y)
    int box_dx = 0;             // hit-box x offset from x
    float y = 0.0f;             // world y, downward; standing on a box: box top - 33
    int box_dy = 0;             // hit-box y offset
    int box_w = 0;              // hit-box width
    int box_h = 0;              // hit-box height
    int no_hit = 0;             // 1 while the player cannot be hit (140 frames after a respawn or rejoin)
    int invincible = 0;         // 1 while the invincibility power-up runs
    int anim_step = 0;          // pose animation step (run 0..5, spin and tumble 0..7, water 0..4)
    float vy = 0.0f;            // vertical speed, positive upward (y -= vy while airborne)
    int spin_angle = 0;         // rotation of the somersault and tumble sprites, degrees
    int blocked_right = 0;      // pushed back from a wall on the right this frame
    int state_timer = 0;        // frames counted in the dead and exit-walk states (other code calls it state_frames, dead_timer)
    float respawn_x = 0.0f;     // last safe ground position: the respawn point (other code calls it takeoff_x)
    float respawn_y = 0.0f;     // (other code calls it takeoff_y)
    int blocked_left = 0;       // pushed back from a wall on the left this frame
    float frame_start_x = 0.0f; // position when this frame's update began
    float frame_start_y = 0.0f;
    float frame_dx = 0.0f;      // distance moved this frame (other code calls it move_dx)
    float frame_dy = 0.0f;      // (other code calls it step_y, move_dy)
    int sit_zone = 0;           // 1 while x lies in one of the area's kneeling windows
    int drift_dir = 0;          // airborne drift: 0 none, 1 right, 2 left (other code calls it air_dir)
    int aim_lock = 0;           // 1 while the lock control holds the player in place (other code calls it skip_step)
    int lock_latch = 0;         // lock control held (hold mode) or toggled on (toggle mode)
    int crouched = 0;           // 1 after a frame spent crouching without the aim lock
    int firing = 0;             // fired, charged or delivered a charged shot this frame
    int spark_base = 0;         // first muzzle-spark frame: 24 with weapon 4, else 0
    int aim = 0;                // 0 forward, 1 up-forward, 2 down-forward, 3 up, 4 down
    int prev_aim = 0;           // aim, state and anim_step as this frame's update began
    int prev_state = 0;
    int prev_step = 0;
    int pose = 0;               // hit-box class: 0 standing, 1 ball, 2 prone, 3 kneeling, 4 submerged
    int ledge_dir = 0;          // 0 on the ground; 1 or 2 after walking off a ledge right or left
    int gun_pose = 0;           // gun pose code 0..16
    int low_landing = 0;        // 1 in area 3
    int fall_kind = 0;          // 0 somersault jump, 1 plain fall
    int spin_dir = 0;           // somersault direction: 1 right, 2 left
    int landing_state = 0;      // state taken on landing: 1, 2, 3, 4, 9 or 10
    int dive_timer = 0;         // frames spent submerged, counted to 4 (other code calls it dive_counter)
    uint8_t fire_started = 0;   // the fire control advanced the cadence this frame
    uint8_t charge_held = 0;    // the charge control is held this frame
    int fire_counter = 0;       // frames the charge control has been held
    int charge_threshold = 0;   // full-charge threshold of the weapon
    int laser_spark_frame = 0;  // weapon-5 muzzle-spark frame 0..6
    int anim_frame = 0;         // 1 while the firing frame is shown
    int recoil_frames = 0;      // frames the firing frame still shows after a release
    int surface_timer = 0;      // frames since the player last surfaced, to 5; 0 while submerged
    int charge_variant = 0;     // variant of the charged shot being delivered
    float release_x = 0.0f;     // position at the last charged release
    float release_y = 0.0f;
    int release_pose = 0;       // pose code of the last charged release
    int charge_count = 0;       // 0..9, advanced by every weapon-2 release
    int release_frame = 0;      // frame of the release flash; 20 after a respawn
    int release_tick = 0;       // 0/1 each frame; release_frame advances when it returns to 0
    int charge_end_state = 0;   // state when the charged-shot delivery ended
    int dying = 0;              // 1 from the first dying frame until the respawn (the HUD reads it)
    int flash_phase = 0;        // invincibility colour phase 0..2
    int invincible_timer = 0;   // frames of invincibility, 0..670
    float alt_respawn_x = 0.0f; // area-7 respawn point for two players at area progress 2 (other code calls it tower_respawn_x)
    float alt_respawn_y = 0.0f; // (other code calls it tower_respawn_y)
    int exit_delay = 0;         // frames (at 60 a second) before the exit-walk timer starts
    int exit_target_x = 0;      // x where the area-4 exit walk stops
    int no_hit_timer = 0;       // frames of no_hit, counted to 140
    int spark_angle = 0;        // random angle 0..359, drawn anew every frame
    int saved_colour_1 = 0;     // the player's colour slots as saved at spawn
    int saved_colour_2 = 0;
    int saved_colour_3 = 0;
    int saved_colour_4 = 0;
    int shot_offset = 0;        // 1 with weapon 1, else 0
    int spread_index = 0;       // weapon-3 spread counter
    int left_margin = 0;        // the player is held at x >= camera x + left_margin
    int finished = 0;           // 1 once the player reached state 999; the driver then removes it
    int on_ground = 0;          // the feet touched an active box in this frame's terrain pass
    int colour = 0;             // sprite variant 0..2, copied from the player's sheet variant

    // One update of a side-view player (`current_player`): controls, state machine, motion, the
    // fire block, death, respawn and the exit walks. The driver runs the terrain pass after it.
    static void update(const std::shared_ptr<c_player>& player);
    // Sets the hit box (box_dx, box_dy, box_w, box_h) for the player's state and pose.
    static void set_hit_box(const std::shared_ptr<c_player>& player);
    // The stage-exit walks: entry and states 17 to 36 (exit_walks.cpp).
    static void run_exit_walk(const std::shared_ptr<c_player>& player);
    // Keeps the respawn point on safe ground.
    static void fix_respawn_point(const std::shared_ptr<c_player>& player);
    // Draws the player: body by state, blink, then the gun effects.
    static void draw(const std::shared_ptr<c_player>& player);
    // The gun effects: muzzle sparks, full-charge sparks and the release flash.
    static void draw_gun_effects(const std::shared_ptr<c_player>& player);
    // Its parts (gun_effects.cpp): the spark at the muzzle of the named pose; the full-charge
    // spark (at the player plus dx, dy) and the release flash of weapons 1 to 4; the laser's
    // release flash.
    static void draw_muzzle_spark(const std::shared_ptr<c_player>& player, const String& pose, float x, float y);
    static void draw_charge_spark(const std::shared_ptr<c_player>& player);
    static void draw_full_charge_spark(const std::shared_ptr<c_player>& player, int dx, int dy);
    static void draw_laser_flash(const std::shared_ptr<c_player>& player, float x, float y);

    // Draws `player`'s recoloured sprite for the named pose at (x, y) from its player's frame set;
    // the locked crouch poses draw only while the aim lock is engaged.
    static void draw_body(const std::shared_ptr<c_player>& player, const String& pose, float x, float y);
    // One life each time the player's score passes the next multiple of 25,000.
    static void award_extra_life(const std::shared_ptr<c_player>& player);

    // The weapons (weapons.cpp, fire_block.cpp). The update runs the fire and charge block, later
    // its shot step (sound and volley while fire is held) and then the charge glow.
    static void run_fire_block(const std::shared_ptr<c_player>& player);
    static void advance_fire_cadence(const std::shared_ptr<c_player>& player);
    static void release_fire(const std::shared_ptr<c_player>& player);
    static void record_fire_pose(const std::shared_ptr<c_player>& player);
    static void play_shot_sound(const std::shared_ptr<c_player>& player);
    static void run_shot_step(const std::shared_ptr<c_player>& player);
    static void spawn_charge_effect(const std::shared_ptr<c_player>& player);
    static void fire_shots(const std::shared_ptr<c_player>& player);
    static void fire_charged_shot(const std::shared_ptr<c_player>& player);
};

// The area-6 (top-down) form of either player. The constructor leaves every field at 0.
struct c_player2 {
    int state = 0;              // 0 standing, 1..8 walking by aim, 9 dying or dead, 10..13 exit walk, 999 out
    int lives = 0;
    int weapon = 0;             // weapon 1..5
    int rapid = 0;              // rapid flag 0/1
    int fire_cadence = 0;       // a normal shot leaves on the frame it is 1
    int cadence_hold = 0;
    int laser_cadence = 0;      // weapon-5 cadence 0..24
    int charge_step = 0;
    int charge_phase = 0;       // 0 none, 1 weapon-5 beams, 3 weapon-3 pairs, 2 pause after a release
    int player_index = 0;       // 0 player 1, 1 player 2
    float x = 0.0f;             // top-left corner of the 36 by 39 body sprite
    float y = 0.0f;
    int no_hit = 0;             // 1: cannot be hurt (after a respawn or rejoin)
    int anim_frame = 0;         // walking frame 0..7; in state 9 the death phase 0..2
    float vy = 0.0f;            // upward speed of the death throw
    float base_y = 0.0f;        // y where the throw started
    int tile_x = 0;             // grid cell under the body
    int tile_y = 0;
    float frame_start_x = 0.0f; // position when this frame's update began
    float frame_start_y = 0.0f;
    float frame_end_x = 0.0f;   // position after update and terrain
    float frame_end_y = 0.0f;
    float frame_dx = 0.0f;      // end minus start
    float frame_dy = 0.0f;
    int aim_lock = 0;           // 1 while the lock control holds the body in place
    int lock_latch = 0;         // lock control held (hold mode) or toggled (toggle mode)
    int firing = 0;
    int aim_dir = 0;            // aim 1..8; 0 while dying or in the exit walk
    int dying = 0;              // 1 from the first dying frame until the respawn
    int hit_frames = 0;         // frames spent struck before the throw
    int dead_frames = 0;        // frames since the body landed
    int fire_counter = 0;       // frames the charge control has been held
    int charge_variant = 0;
    int release_frame = 0;
    int recoil_frames = 0;
    int no_hit_timer = 0;       // frames of no_hit, counted to 120
    int blink_timer = 0;        // blink phase 0..6 while no_hit; exit-walk timer in states 10, 11
    int charge_threshold = 0;
    int spark_base = 0;         // 24 with weapon 4, else 0
    int laser_spark_frame = 0;
    int firing_pose = 0;        // 1 while drawn from the firing sheets
    int release_pose = 0;       // release direction code 1..8
    int charge_count = 0;       // released weapon-2 charged shots, 0..9
    int release_tick = 0;
    int charge_end_state = 0;
    int exit_target_x = 0;      // x where the exit walk turns north
    int exit_delay = 0;
    int spark_angle = 0;        // random angle 0..359, drawn anew every update
    int spread_index = 0;
    int finished = 0;           // 1 once the state is 999

    // One life each time the player's score passes the next multiple of 25,000.
    static void award_extra_life(const std::shared_ptr<c_player2>& player);
    // One update of an area-6 player (`current_area6_player`): controls, walking, dying and the
    // respawn in place, the weapons, running out of lives and the exit walk (area6_player.cpp).
    static void update(const std::shared_ptr<c_player2>& player);

    // The weapon steps of the update (area6_weapons.cpp).
    static void advance_fire_cadence(const std::shared_ptr<c_player2>& player);
    static void release_fire(const std::shared_ptr<c_player2>& player);
    static void record_fire_pose(const std::shared_ptr<c_player2>& player);
    static void play_shot_sound(const std::shared_ptr<c_player2>& player);
    static void fire_shots(const std::shared_ptr<c_player2>& player);
    static void fire_charged_shot(const std::shared_ptr<c_player2>& player);
    static void spawn_charge_effect(const std::shared_ptr<c_player2>& player);

    // The picture (area6_player_drawing.cpp): the body, drawn by the area-6 depth-sorted layer;
    // the effects over it, drawn by the players' layer: the full-charge spark and the release
    // flashes of weapons 1 to 4, the laser's release flash and the muzzle sparks.
    static void draw_body(const std::shared_ptr<c_player2>& player);
    static void draw_effects(const std::shared_ptr<c_player2>& player);
    static void draw_charge_spark(const std::shared_ptr<c_player2>& player);
    static void draw_full_charge_spark(const std::shared_ptr<c_player2>& player, int dx, int dy);
    static void draw_laser_flash(const std::shared_ptr<c_player2>& player);
};

// The terrain pass of a side-view player after its update: lands, pushes and supports it.
void collide_player_with_terrain(const std::shared_ptr<c_player>& player);
// The terrain pass of an area-6 player: pushes it back out of the boxes it walked into.
void collide_player2_with_terrain(const std::shared_ptr<c_player2>& player);

}  // namespace zv
