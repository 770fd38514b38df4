// The world's running state: boot and frame counters, camera, sound channels, input hold
// counters, menu state, animation clocks, the shared flags of behaviours and boss fights, the area
// scripts' state and the camera's idle count.
#pragma once

#include "platform/runtime.h"

namespace zv {

// ---- Boot and frame ---------------------------------------------------------------------------------
extern int boot_step;        // the boot loader's step; the loading screen shows while it is below 50
extern int level_frame;      // updates since the level or screen began; held at 0 while booting
extern float camera_x;       // top-left corner of the 320 x 240 view in level pixels
extern float camera_y;
extern int bomb_active;      // 1 while the bomb blast runs
extern int bomb_frames;      // updates since the bomb began
extern bool slot_used_1, slot_used_2, slot_used_3, slot_used_4, slot_used_5, slot_used_6, slot_used_7;
extern float music_fade;     // 100.0: music level 0..100; the music volume is music_fade / 100 * music_volume / 100
extern float channel22_fade; // 0.0: fade level 0..1 of channel 22, stepped by the area-7 script
extern int slot_menu_timer;  // updates since the slot carousel settled

// ---- Sound channels (constants: effects on 0..20 and 22, music on 21) --------------------------------
extern int sfx_channel_0, sfx_channel_1, sfx_channel_2, sfx_channel_3, sfx_channel_4, sfx_channel_5,
    sfx_channel_6, sfx_channel_7, sfx_channel_8, sfx_channel_9, sfx_channel_10, sfx_channel_11,
    sfx_channel_12, sfx_channel_13, sfx_channel_14, sfx_channel_15, sfx_channel_16, sfx_channel_17,
    sfx_channel_18, sfx_channel_19, sfx_channel_20;
extern int sfx_channel_22;
extern int area_progress;     // progress step of the current area's script
extern int area2_event_done;  // one-shot flag of an area-2 event
extern int net_let_them_crawl;  // "Let_them_crawl" earned here, for the online partner to unlock too
extern int net_miniboss_3_killed;  // the area-3 miniboss is gone, for the online partner to unlock too
extern int net_miniboss_4_killed;  // the area-4 miniboss is dead, for the online partner to unlock too
extern int net_miniboss_5_killed;  // the area-5 miniboss is dead, for the online partner to unlock too
extern int p1_at_top, p2_at_top, any_player_at_top;  // area 4: player 1, player 2, any player above y 196
extern int miniboss_music_count;  // updates of the area-3 miniboss fight; its music starts at 1
extern int beat_count;        // completions counted by the game-end screen
extern int quadropod_kills;   // grid units on screen this frame
extern int music_channel;     // 21

// ---- Input hold counters ------------------------------------------------------------------------------
// Updates in a row each binding has been held, 0 when it is not; 1 is a fresh press.
extern int held_p1_key_down, held_p1_key_up, held_p1_key_right, held_p1_key_left, held_p1_key_pause;
extern int held_p2_key_down, held_p2_key_up, held_p2_key_right, held_p2_key_left, held_p2_key_pause;
extern int held_p1_key_fire, held_p1_key_jump, held_p1_key_charge;
extern int held_p2_key_fire, held_p2_key_jump, held_p2_key_charge;
extern int held_p1_pad_right, held_p1_pad_left, held_p1_pad_down, held_p1_pad_up;
extern int held_p2_pad_right, held_p2_pad_left, held_p2_pad_down, held_p2_pad_up;
extern int held_p1_trigger_50, held_p1_trigger_51, held_p2_trigger_50, held_p2_trigger_51;
extern int held_p1_pad_pause, held_p1_pad_jump, held_p2_pad_pause, held_p2_pad_jump;
extern int held_p1_pad_fire, held_p1_pad_charge, held_p2_pad_fire, held_p2_pad_charge;
extern int held_capture_trigger_50, held_capture_trigger_51;  // triggers of the pad being captured
// Rebuilt by every input pass: the stick after inversion (y upward, 0.0 for the keyboard) and the
// pad direction (x -1 left, 1 right; y -1 up, 1 down).
extern float p1_stick_x, p1_stick_y, p2_stick_x, p2_stick_y;
extern int p1_pad_dir_x, p1_pad_dir_y, p2_pad_dir_x, p2_pad_dir_y;
extern float music_fade_full;  // 100.0: the level a starting track sets music_fade to

// ---- Menu state ------------------------------------------------------------------------------------------
extern String yes_no_choice;        // "NO": highlighted answer of the YES/NO dialog
extern String proceed_choice;       // "cancel": highlighted answer of the proceed/cancel dialog
extern bool netplay_menu_enabled;   // true: the main menu's fourth item is the online entry; never changes
extern bool save_slots_enabled;     // true: the title offers the save slots; never changes
extern int weapon_cheat_active;     // 1 while the pause menu offers its weapon choice
extern int leaderboard_view;        // 0 around the user, 1 top ten
extern int settings_changed;        // 1 once the controls pages changed a binding
extern int captured_key;            // the key code the controls page took last
extern int capture_pad;             // the pad (0 or 1) whose buttons the controls page captures
extern int slot_list_phase;         // 0 while the save-slot carousel rests; the slot preload counts only then

// ---- Animation clocks ------------------------------------------------------------------------------------
// anim_clock_N counts updates modulo N; anim_step_B_M counts modulo M, one step each time
// anim_clock_B wraps. The four modulo-8 steps of anim_clock_4 start one apart (0, 1, 2, 3) and stay
// so: neighbouring life icons of the HUD animate out of step.
extern int anim_clock_2, anim_clock_3, anim_clock_4, anim_clock_5, anim_clock_6, anim_clock_7,
    anim_clock_8, anim_clock_9, anim_clock_10, anim_clock_11, anim_clock_12, anim_clock_13,
    anim_clock_14, anim_clock_15, anim_clock_17, anim_clock_20, anim_clock_21, anim_clock_23,
    anim_clock_26, anim_clock_28, anim_clock_30, anim_clock_35, anim_clock_40, anim_clock_45,
    anim_clock_50, anim_clock_55, anim_clock_60, anim_clock_70, anim_clock_80, anim_clock_85,
    anim_clock_90, anim_clock_100, anim_clock_110, anim_clock_120, anim_clock_130, anim_clock_140,
    anim_clock_150, anim_clock_360, anim_clock_420, anim_clock_480;
extern int anim_step_2_4, anim_step_2_5, anim_step_2_8, anim_step_3_4, anim_step_3_3, anim_step_3_12,
    anim_step_4_4, anim_step_4_8, anim_step_4_10, anim_step_4_8b, anim_step_4_8c, anim_step_4_8d,
    anim_step_4_8e, anim_step_5_6, anim_step_5_5, anim_step_5_8, anim_step_5_4, anim_step_6_5,
    anim_step_8_5, anim_step_8_4;
extern int paused;              // 1 while the pause menu is open
extern int pause_menu_frames;   // updates of the pause menu since it opened; 0 while playing
extern int pause_menu_item;     // 0 resume, 1 sound volume, 2 music volume, 3 contrast, 4 quit
// The pause menu's picture: a tick that halves its animations, the title's frame (0..20) and the
// sparks' (0..6), and the resume (upper) and quit (lower) labels, each eased toward a target
// offset with its last step and showing its lit or dim frame.
extern int pause_anim_tick, pause_title_frame, pause_spark_frame;
extern float pause_upper_target_x, pause_upper_x, pause_upper_step;
extern float pause_lower_target_x, pause_lower_x, pause_lower_step;
extern int pause_upper_frame, pause_lower_frame;
extern int pause_repeat_phase;  // 0..2; a held left or right repeats when it is 0
extern int menu_hold_frames;    // updates player 1 has held left or right on a setting row
extern float kill_score_factor; // points factor for respawning enemies: 1, 0.5 or 0 by camera idleness
extern int random_timer_a, random_timer_b;  // restart at a random 0..19 after passing 50

// ---- Behaviours and boss fights ---------------------------------------------------------------------------
extern bool banner_request;     // spell out the area-clear banner on the next clock update
extern int ending_request;      // 1 asks for the ending, 2 once it has started
extern float boss_part_a_x, boss_part_a_y, boss_part_b_x, boss_part_b_y;
extern int final_boss_y;        // the final-arena boss's y + 108
extern int eye_target_player;   // the player the last boss's eye aims at; its homing orbs copy it
// The growth of the last boss's collapse rings (1 at its collapse, then falling); it bends the type-420 spray.
extern float spray_curve;
extern int p1_rejoin_request, p2_rejoin_request;
extern int transition_shutter_spawned;  // the stage-clear countdown's closing shutter is out
extern int players_exited;      // players that have finished their exit walk in this area (exit_walk_arrivals)
// 1 once the lift's emerging spitter has attacked: the "Lifting" achievement is then out of reach.
// Cleared by a new game and when area 7 is built.
extern int spitter_emerged;
extern int runners_in_water;      // soldiers and gunners in the area-1 water; the actor pass keeps it >= 0
extern int drop_machine_release;  // 1 once a running soldier reaches one of area 7's two drop-machine zones
extern int area5_boss_opening_frame;  // 0..7, the area-5 boss's opening; 7 fully open
// The area-5 boss's fight, cleared by the area-5 script when the area starts: its two drawing
// counters, the mounting point of its next growth (0..4), the fight's stage (0..20), the wounds it
// took (0..4) and the growths alive on it.
extern int area5_boss_anim_a, area5_boss_anim_b, area5_growth_point, area5_boss_stage, area5_boss_wounds,
    area5_growths_alive;
// The further mounting points of a wave, picked from area5_growth_point, and the start value
// (0..49) of the next growths' fire clocks.
extern int area5_growth_point_2, area5_growth_point_3, area5_growth_point_4, area5_growth_phase;
extern int hidden_life_opened;  // 1 once the hidden extra life (kind 128) is revealed by shots; held at 0 while it is hidden
extern uint8_t area7_layer_flag;  // 1 while a vomiter is in view; the actor pass clears it first (not online as client)
// Area 7's drop machines count their wrecks here; the area-7 script answers 1 and 3 by removing the
// soldier post that fed the machine. 0 when the area starts.
extern int drop_machines_destroyed;
extern uint8_t eye_wall_7092_destroyed;  // 1 once the eye wall at x 7092 is destroyed; 0 when area 7 starts
extern int worb_burst_flag;       // set by a bursting worb; the area-7 script then re-arms every worb nest
extern int slope_crawler_active;  // the area-7 slope crawler's phase; 0 when area 7 starts afresh

// ---- Players ---------------------------------------------------------------------------------------------
extern int camera_catch_up;            // 1 once a player dropped out: the scripts scroll to the one left
extern int stage_clear_music_started;  // 1 once an exit walk has started the stage-clear music
extern int flash_player_code;          // player flashing this update: 0 none, 1 or 2; sent to the client
extern int host_flash_player_code;     // the host's flash_player_code from its last packet
extern int palette_cycle;              // 0..2: the flash preset the client shows
extern int flash_restore_counter;      // client: updates since the host's flash stopped, up to 99
// The client's saved colour slots, put back once the host's flash has stopped.
extern int client_saved_p1_colour_1, client_saved_p1_colour_2, client_saved_p1_colour_3,
    client_saved_p1_colour_4;
extern int client_saved_p2_colour_1, client_saved_p2_colour_2, client_saved_p2_colour_3,
    client_saved_p2_colour_4;

// ---- Area scripts ---------------------------------------------------------------------------------------------
extern int area_section_step;   // the scripts' section step, 0 at an area's start
extern int area5_route;         // 0 until area 5 forks, then 1 upper, 2 lower
// Area 5, recomputed every update: that player has reached the place a two-player camera waits for
// (the upper route at the fork, the drop to the boss level, the boss pit), and the lower ledge of
// that drop. A player waiting to rejoin counts as there.
extern int p1_in_zone, p2_in_zone, p1_in_zone_b, p2_in_zone_b;
extern int area2_zone_flag;
extern int area7_mutants_in_scenery;  // 1 while the area-7 script shows the small mutants as scenery
extern float area7_scroll_speed;  // 0.2 when area 7 starts: the area-7 script's climb and escape speed
extern int escape_phase;          // the escape after the last boss: 0 before, 1 landed, 2 panning away
extern int arena_column_state;    // the final arena's column: 0 none, 1 lowered, 2 landed, 3 rising
extern int arena_column_rise;     // the area-7 script raises the column's floor 4 at a time
extern int last_boss_step, last_boss_music_step;  // the area-7 script's last-boss fight and music steps
// How far the floor has risen towards the roof of the last boss's shaft (7 a frame once it climbs
// at full speed): the shaft's strips slide by it. The online host sends it with the three backdrop
// offsets below, and the client's shaft is drawn from what it receives.
extern float arena_roof_distance;
// The final arena's lift and scenery, cleared when area 7 starts: how far the lift has carried the
// players, its rise counter, the shriek's timer, the backdrop's scroll and its three layers' offsets
// (scroll / 1.6, / 2.5 and * 0.25).
extern float arena_lift_distance;
extern int arena_rise_frames;
extern int shriek_timer;
extern float arena_backdrop_scroll;
extern float arena_backdrop_y1, arena_backdrop_y2, arena_backdrop_y3;
// The last boss has fallen: set in every update it lies dead, cleared when area 7 starts. The online
// host sends it in every frame packet (its boss_7_event byte), so the client earns "Boss_7_killed".
extern bool last_boss_defeated;
// The last boss's fight as its parts and the area-7 script share it: parts lost so far (the script
// answers 2, 24, 26 and 100) and its two eyes, 1 once destroyed.
extern int last_boss_part_counter;
extern int left_eye_destroyed, right_eye_destroyed;
// The last boss's own clocks, which its drawing reads: the count of its two scripted stretches (up
// to 700 while the heart is open, and in its closing state; its teeth show past 80 and 280), and
// the pulse of its column's hit flicker, 0..4.
extern int last_boss_event_timer;
extern int last_boss_pulse_frame;
// The state of each of the last boss's eleven lowered parts 6 to 16: 0 intact, 1 its column on the
// floor, -1 knocked off (the part is gone).
extern int last_boss_part_state_6, last_boss_part_state_7, last_boss_part_state_8, last_boss_part_state_9;
extern int last_boss_part_state_10, last_boss_part_state_11, last_boss_part_state_12, last_boss_part_state_13;
extern int last_boss_part_state_14, last_boss_part_state_15, last_boss_part_state_16;
// The last boss's side pods back in the body: the left one sets 1, the right one 2.
extern int left_pod_returned, right_pod_returned;
// The last boss's jaw: 1 once it was pushed down to its low mark while the arena stands at
// progress 15 or 19, which holds it there; 0 at any other progress.
extern int last_boss_jaw_latch;
// The angle of the ring the last boss's eye phase turns, in degrees.
extern float last_boss_ring_angle;
extern int swarmer_count;         // small flyers (kind 119) alive in the final arena
extern int boss_stage_frames;     // counted up by the area-1 script while boss_phase is 3
extern int ship_present;          // 1 from area 1's start until the arrival ship has flown off
extern int camera_hold;           // 1 while a two-player camera may not advance (recomputed every update)
extern int camera_hold_y;         // 1 while a take-off point lies low in the view: a two-player camera may not climb
extern int area6_climb_hold;      // 1 while one player at the foot of area 6's last column keeps the view down
extern int area2_cache_ready;     // 1 once the area-2 backdrop pictures exist; never cleared (made once a run)
extern int area2_cache_pictures;  // the area-2 backdrop pictures made so far, one a render (0 to 6)
extern int area_cleanup_done;     // 1 once the script has dropped what lies far behind the camera

// ---- Camera idleness and the leaderboard ---------------------------------------------------------------------
extern int camera_step_x, camera_step_y;  // whole-pixel camera movement of this update's scripts
extern int camera_idle_frames;            // updates without rightward or vertical camera movement
extern bool leaderboard_upload_request;   // post the score on the next leaderboard pass
extern uint8_t leaderboard_download_request;  // 1: fetch the rows the online panel shows

}  // namespace zv
