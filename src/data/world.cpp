// Definitions of the world-state globals; their initial values are stored by init_globals.
#include "data/world.h"

namespace zv {

// None of these definitions has an initializer, so each holds zero, false or a default-constructed
// String until init_globals stores its start value; anything read before that call sees those
// values.
int boot_step;
int level_frame;
float camera_x;
float camera_y;
int bomb_active;
int bomb_frames;
bool slot_used_1, slot_used_2, slot_used_3, slot_used_4, slot_used_5, slot_used_6, slot_used_7;
// Worked example of the volume rule: music_fade 50 with music_volume 80 gives 50 / 100 * 80 / 100
// = 0.4.
float music_fade;
float channel22_fade;
int slot_menu_timer;

// Channel numbers held as variables; 21 is left out of this run because music_channel carries it.
int sfx_channel_0, sfx_channel_1, sfx_channel_2, sfx_channel_3, sfx_channel_4, sfx_channel_5,
    sfx_channel_6, sfx_channel_7, sfx_channel_8, sfx_channel_9, sfx_channel_10, sfx_channel_11,
    sfx_channel_12, sfx_channel_13, sfx_channel_14, sfx_channel_15, sfx_channel_16, sfx_channel_17,
    sfx_channel_18, sfx_channel_19, sfx_channel_20;
int sfx_channel_22;
int area_progress;
int area2_event_done;
int net_let_them_crawl;
int net_miniboss_3_killed;
int miniboss_music_count;
int net_miniboss_4_killed;
int net_miniboss_5_killed;
// any_player_at_top is set whenever either of the other two is, so a check for either player needs
// only that one flag.
int p1_at_top, p2_at_top, any_player_at_top;
int beat_count;
int quadropod_kills;
int music_channel;

// Each counter grows by one per held update and drops to 0 on release, so a binding held for three
// updates reads 3 and only its first update reads 1.
int held_p1_key_down, held_p1_key_up, held_p1_key_right, held_p1_key_left, held_p1_key_pause;
int held_p2_key_down, held_p2_key_up, held_p2_key_right, held_p2_key_left, held_p2_key_pause;
int held_p1_key_fire, held_p1_key_jump, held_p1_key_charge;
int held_p2_key_fire, held_p2_key_jump, held_p2_key_charge;
int held_p1_pad_right, held_p1_pad_left, held_p1_pad_down, held_p1_pad_up;
int held_p2_pad_right, held_p2_pad_left, held_p2_pad_down, held_p2_pad_up;
int held_p1_trigger_50, held_p1_trigger_51, held_p2_trigger_50, held_p2_trigger_51;
int held_p1_pad_pause, held_p1_pad_jump, held_p2_pad_pause, held_p2_pad_jump;
int held_p1_pad_fire, held_p1_pad_charge, held_p2_pad_fire, held_p2_pad_charge;
int held_capture_trigger_50, held_capture_trigger_51;
float p1_stick_x, p1_stick_y, p2_stick_x, p2_stick_y;
int p1_pad_dir_x, p1_pad_dir_y, p2_pad_dir_x, p2_pad_dir_y;
float music_fade_full;

String yes_no_choice;
String proceed_choice;
bool netplay_menu_enabled;
bool save_slots_enabled;
int weapon_cheat_active;
int leaderboard_view;
int settings_changed;
int captured_key;
int capture_pad;
int slot_list_phase;

// The number in each name is the clock's modulus, not its rate: anim_clock_30 runs 0..29 and wraps
// every 30 updates.
int anim_clock_2, anim_clock_3, anim_clock_4, anim_clock_5, anim_clock_6, anim_clock_7, anim_clock_8,
    anim_clock_9, anim_clock_10, anim_clock_11, anim_clock_12, anim_clock_13, anim_clock_14,
    anim_clock_15, anim_clock_17, anim_clock_20, anim_clock_21, anim_clock_23, anim_clock_26,
    anim_clock_28, anim_clock_30, anim_clock_35, anim_clock_40, anim_clock_45, anim_clock_50,
    anim_clock_55, anim_clock_60, anim_clock_70, anim_clock_80, anim_clock_85, anim_clock_90,
    anim_clock_100, anim_clock_110, anim_clock_120, anim_clock_130, anim_clock_140, anim_clock_150,
    anim_clock_360, anim_clock_420, anim_clock_480;
// A step advances once per wrap of its base clock, so anim_step_4_8 moves every 4 updates and
// repeats every 32; anim_step_3_12 moves every 3 and repeats every 36.
int anim_step_2_4, anim_step_2_5, anim_step_2_8, anim_step_3_4, anim_step_3_3, anim_step_3_12,
    anim_step_4_4, anim_step_4_8, anim_step_4_10, anim_step_4_8b, anim_step_4_8c, anim_step_4_8d,
    anim_step_4_8e, anim_step_5_6, anim_step_5_5, anim_step_5_8, anim_step_5_4, anim_step_6_5,
    anim_step_8_5, anim_step_8_4;
int paused;
int pause_menu_frames;
int pause_menu_item;
int pause_anim_tick, pause_title_frame, pause_spark_frame;
float pause_upper_target_x, pause_upper_x, pause_upper_step;
float pause_lower_target_x, pause_lower_x, pause_lower_step;
int pause_upper_frame, pause_lower_frame;
int pause_repeat_phase;
int menu_hold_frames;
// Chosen from camera_idle_frames below.
float kill_score_factor;
// Restarting from a random value below 20 once past 50 makes the gap between restarts vary from
// cycle to cycle, so the two timers fall out of step.
int random_timer_a, random_timer_b;

bool banner_request;
int ending_request;
float boss_part_a_x, boss_part_a_y, boss_part_b_x, boss_part_b_y;
int final_boss_y;
int eye_target_player;
float spray_curve;
int p1_rejoin_request, p2_rejoin_request;
int transition_shutter_spawned;
int players_exited;
int camera_catch_up;
int stage_clear_music_started;
int flash_player_code;
int host_flash_player_code;
int palette_cycle;
int flash_restore_counter;
int client_saved_p1_colour_1, client_saved_p1_colour_2, client_saved_p1_colour_3,
    client_saved_p1_colour_4;
int client_saved_p2_colour_1, client_saved_p2_colour_2, client_saved_p2_colour_3,
    client_saved_p2_colour_4;
int spitter_emerged;
int runners_in_water;
int drop_machine_release;
int area5_boss_opening_frame;
int area5_boss_anim_a, area5_boss_anim_b, area5_growth_point, area5_boss_stage, area5_boss_wounds,
    area5_growths_alive;
int area5_growth_point_2, area5_growth_point_3, area5_growth_point_4, area5_growth_phase;
int hidden_life_opened;
uint8_t area7_layer_flag;
int drop_machines_destroyed;
uint8_t eye_wall_7092_destroyed;
int worb_burst_flag;
int slope_crawler_active;

int area_section_step;
int area5_route;
int p1_in_zone, p2_in_zone, p1_in_zone_b, p2_in_zone_b;
int area2_zone_flag;
int area7_mutants_in_scenery;
float area7_scroll_speed;
int escape_phase;
int arena_column_state;
int arena_column_rise;
int last_boss_step, last_boss_music_step;
float arena_roof_distance;
float arena_lift_distance;
int arena_rise_frames;
int shriek_timer;
float arena_backdrop_scroll;
// Worked example with arena_backdrop_scroll 40: the three offsets are 40 / 1.6 = 25, 40 / 2.5 = 16
// and 40 * 0.25 = 10, so the layers slide at different speeds.
float arena_backdrop_y1, arena_backdrop_y2, arena_backdrop_y3;
bool last_boss_defeated;
int last_boss_part_counter;
int left_eye_destroyed, right_eye_destroyed;
int last_boss_event_timer;
int last_boss_pulse_frame;
// Numbered by part, 6 to 16, so part n's state is last_boss_part_state_n.
int last_boss_part_state_6, last_boss_part_state_7, last_boss_part_state_8, last_boss_part_state_9;
int last_boss_part_state_10, last_boss_part_state_11, last_boss_part_state_12, last_boss_part_state_13;
int last_boss_part_state_14, last_boss_part_state_15, last_boss_part_state_16;
int left_pod_returned, right_pod_returned;
int last_boss_jaw_latch;
float last_boss_ring_angle;
int swarmer_count;
int boss_stage_frames;
int ship_present;
int camera_hold;
int camera_hold_y;
int area6_climb_hold;
int area2_cache_ready;
int area2_cache_pictures;
int area_cleanup_done;

// Whole-pixel steps: an update with camera_step_x of 0 or below and camera_step_y of 0 has no
// rightward or vertical movement, so it counts toward camera_idle_frames.
int camera_step_x, camera_step_y;
int camera_idle_frames;
bool leaderboard_upload_request;
uint8_t leaderboard_download_request;

}  // namespace zv
