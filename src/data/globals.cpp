// init_globals: every module variable's initial value, group by group in declaration order.
//
// One straight run of assignments, so a second call leaves exactly the world the first one made.
// Only three values depend on others, and the order keeps each source ahead of its user:
// edit_graphics_mode copies graphics_mode, and the path-search tables and arrays are sized from
// grid_rows and grid_cols as they stand when they are made.
#include "data/globals.h"

#include <array>

#include "actors/drawing/draw_random.h"
#include "actors/unit_grid.h"
#include "actors/unit_path.h"
#include "content/boot.h"
#include "frontend/character_screens.h"
#include "frontend/lobby_screens.h"
#include "frontend/menu_widgets.h"
#include "frontend/title.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "players/palettes.h"
#include "shell/game_flow.h"
#include "shell/geometry.h"
#include "steam/sound_echo.h"

namespace zv {

namespace {

// The keys the controls page can bind, in the order its key capture tests them: editing keys and
// the arrows, the keypad, the digit row, then the letter rows and their punctuation.
constexpr std::array<int, 71> bindable_key_table = {
    8,   9,   16,  17,  37,  39,  32,  38,  40,  111, 106, 109, 103, 104, 105, 107, 100, 101,
    102, 97,  98,  99,  96,  110, 13,  192, 49,  50,  51,  52,  53,  54,  55,  56,  57,  48,
    189, 187, 81,  87,  69,  82,  84,  89,  85,  73,  79,  80,  219, 221, 65,  83,  68,  70,
    71,  72,  74,  75,  76,  186, 222, 90,  88,  67,  86,  66,  78,  77,  188, 190, 191,
};

}  // namespace

void init_globals() {
    // ---- 1. Framework and display ----
    // fw_game already names the running host object, and the host owns the window, its devices,
    // fw_display_modes and fw_desktop_mode: a later call (a test's clean world) must not unhook
    // them from a live window, so they are left as the host set them.
    fw_graphics_context = std::make_shared<c_GraphicsContext>();
    fw_default_image_flags = 0;
    window_height = 480.0f;
    ini_layout = true;
    graphics_mode = 2;
    contrast = 10;
    video_option_rows = 3;
    edit_graphics_mode = graphics_mode;
    fullscreen_width = 0.0f;
    fullscreen_height = 0.0f;
    desktop_width = 0.0f;
    auto_window_height = 0.0f;
    window_scale = 0.0f;
    fullscreen_scale = 0.0f;
    fullscreen_height_scale = 0.0f;
    edit_window_height = 0.0f;
    gamepad_count = 0;
    screen_filter = 0;
    window_auto_height = 0;
    fullscreen_x_offset = 0;
    applied_display_mode_index = 0;
    display_mode_index = 0;
    window_size_index = 0;
    edit_window_size_index = 0;
    fullscreen_width_text.clear();
    fullscreen_height_text.clear();
    fw_stream_scratch = std::make_shared<c_DataBuffer>(4096);

    // ---- 2. Options ----
    // The pad buttons here are never in effect: the start-up step writes its own defaults over
    // this whole group before it reads "options.dat".
    update_rate = 60;
    music_volume = 100.0f;
    sfx_volume = 100.0f;
    p1_key_right = 39;   // right arrow
    p1_key_left = 37;    // left arrow
    p1_key_down = 40;    // down arrow
    p1_key_up = 38;      // up arrow
    p1_key_jump = 83;    // S
    p1_key_fire = 68;    // D
    p1_key_charge = 70;  // F
    p1_key_pause = 13;   // Enter
    p1_key_lock = 87;    // W
    p1_pad_fire = 1;
    p1_pad_charge = 3;
    p1_pad_jump = 2;
    p1_pad_pause = 7;
    p1_pad_lock = 6;
    p1_input_device = 1;
    p1_lock_mode = 2;
    p1_invert_x = 0;
    p1_invert_y = 0;
    p2_key_right = 102;  // keypad 6
    p2_key_left = 100;   // keypad 4
    p2_key_down = 101;   // keypad 5
    p2_key_up = 104;     // keypad 8
    p2_key_jump = 74;    // J
    p2_key_fire = 75;    // K
    p2_key_charge = 76;  // L
    p2_key_pause = 103;  // keypad 7
    p2_key_lock = 96;    // keypad 0
    p2_pad_fire = 4;
    p2_pad_charge = 6;
    p2_pad_jump = 5;
    p2_pad_pause = 11;
    p2_pad_lock = 7;
    p2_input_device = 1;
    p2_lock_mode = 2;
    p2_invert_x = 0;
    p2_invert_y = 0;

    // ---- 3. Achievement progress ----
    for (int* value : achievement_progress_block) *value = 0;
    for (uint8_t* event : {&life_stealer_event, &extra_life_event, &quadropods_event, &lifting_event,
                           &max_charge_event_1, &max_charge_event_2, &max_charge_event_3, &max_charge_event_4,
                           &max_charge_event_5, &hit_the_roof_event, &kill_10_enemies_event})
        *event = 0;

    // ---- 4. Run progress ----
    best_difficulty = u"none";
    difficulty = u"easy";
    player_count = 1;
    p1_next_life_step = 1;
    p2_next_life_step = 1;
    any_save_exists = 0;
    current_area = 0;
    area7_checkpoint = 0;
    area6_checkpoint = 0;
    players_in_play = 0;
    p1_sheet_variant = p1_waiting_rejoin = p1_weapon = p1_weapon_upgraded = p1_lives = p1_score = 0;
    p2_sheet_variant = p2_waiting_rejoin = p2_weapon = p2_weapon_upgraded = p2_lives = p2_score = 0;
    p1_colour_1 = p1_colour_2 = p1_colour_3 = p1_colour_4 = 0;
    p2_colour_1 = p2_colour_2 = p2_colour_3 = p2_colour_4 = 0;
    alt_sprites = 0;
    additive_effects = 0;
    death_count = 0;
    player_died = 0;
    weapon_changed = 0;
    pickups_area1 = pickups_area2 = pickups_area3 = pickups_area4 = pickups_area5 = 0;
    pickups_area6a = pickups_area6b = pickups_area7a = pickups_area7b = 0;
    shot_fired = 0;

    // ---- 5. Entity lists: null until the create operation makes them ----
    player_list = nullptr;
    area6_player_list = nullptr;
    colbox_list = nullptr;
    player_shot_list = nullptr;
    enemy_shot_list = nullptr;
    prop_list = nullptr;
    actor_list = nullptr;
    particle_list = nullptr;
    powerup_list = nullptr;
    status_panel_list = nullptr;
    gameover_list = nullptr;
    intro_list = nullptr;
    ending_list = nullptr;
    unit_list = nullptr;

    // ---- 6. Grid ----
    grid_rows = 55;
    grid_cols = 141;
    boot_step = 0;
    post_boot_frames = 0;  // the boot's other counter: a clean world boots and opens the title again
    unit_grid = std::make_shared<c_TwoDimensionalMatrix>();  // 0 by 0, no cells

    // ---- 7. Player pixel buffers, each the size of its sheet's picture ----
#define ZV_CALL(...)
#define ZV_SKIP(...)
#define ZV_WHOLE(...)
#define ZV_CELLS(...)
#define ZV_GRAB(...)
#define ZV_SURFACE(...)
#define ZV_PIXELS(array, file, x, y, w, h, shown_in) \
    array.assign(static_cast<size_t>(w) * (h), 0);     \
    array##_p1.assign(static_cast<size_t>(w) * (h), 0); \
    array##_p2.assign(static_cast<size_t>(w) * (h), 0);
#define ZV_SOUND(...)
#define ZV_FIELD_WHOLE(...)
#define ZV_FIELD_GRAB(...)
#include "content/asset_catalogue.def"
#include "content/asset_catalogue_end.h"
    forget_numbered_sheets();  // the working copies are pixel arrays again until the next preparation

    // ---- 8 and 9. Image and sound slots (the loading images, run-time sheets and img_life
    // among them), all null until their loaders run ----
    for (const ImageSlot& image : image_slots) *image.slot = nullptr;
    for (const SoundSlot& sound : sound_slots) *sound.slot = nullptr;

    // ---- 10. Frame state ----
    level_frame = 0;
    current_player = nullptr;
    current_area6_player = nullptr;
    current_colbox = nullptr;
    current_player_shot = nullptr;
    current_enemy_shot = nullptr;
    current_prop = nullptr;
    current_actor = nullptr;
    current_particle = nullptr;
    current_powerup = nullptr;
    current_status_panel = nullptr;
    current_gameover = nullptr;
    current_intro = nullptr;
    current_ending = nullptr;
    current_unit = nullptr;
    camera_x = 0.0f;
    camera_y = 0.0f;
    bomb_active = 0;
    bomb_frames = 0;
    slot_used_1 = slot_used_2 = slot_used_3 = slot_used_4 = false;
    slot_used_5 = slot_used_6 = slot_used_7 = false;
    music_fade = 100.0f;
    channel22_fade = 0.0f;
    slot_menu_timer = 0;

    // ---- 11. Sound channels: effects on 0 to 20 and 22, the music on 21 ----
    sfx_channel_0 = 0;
    sfx_channel_1 = 1;
    sfx_channel_2 = 2;
    sfx_channel_3 = 3;
    sfx_channel_4 = 4;
    sfx_channel_5 = 5;
    sfx_channel_6 = 6;
    sfx_channel_7 = 7;
    sfx_channel_8 = 8;
    sfx_channel_9 = 9;
    sfx_channel_10 = 10;
    sfx_channel_11 = 11;
    sfx_channel_12 = 12;
    sfx_channel_13 = 13;
    sfx_channel_14 = 14;
    sfx_channel_15 = 15;
    sfx_channel_16 = 16;
    sfx_channel_17 = 17;
    sfx_channel_18 = 18;
    sfx_channel_19 = 19;
    sfx_channel_20 = 20;
    sfx_channel_22 = 22;
    area_progress = 0;
    area2_event_done = 0;
    net_let_them_crawl = 0;
    net_miniboss_3_killed = 0;
    miniboss_music_count = 0;
    net_miniboss_4_killed = 0;
    net_miniboss_5_killed = 0;
    p1_at_top = 0;
    p2_at_top = 0;
    any_player_at_top = 0;
    beat_count = 0;
    quadropod_kills = 0;
    music_channel = 21;

    // ---- 12. Input hold counters ----
    held_p1_key_down = held_p1_key_up = held_p1_key_right = held_p1_key_left = held_p1_key_pause = 0;
    held_p2_key_down = held_p2_key_up = held_p2_key_right = held_p2_key_left = held_p2_key_pause = 0;
    held_p1_key_fire = held_p1_key_jump = held_p1_key_charge = 0;
    held_p2_key_fire = held_p2_key_jump = held_p2_key_charge = 0;
    held_p1_pad_right = held_p1_pad_left = held_p1_pad_down = held_p1_pad_up = 0;
    held_p2_pad_right = held_p2_pad_left = held_p2_pad_down = held_p2_pad_up = 0;
    held_p1_trigger_50 = held_p1_trigger_51 = held_p2_trigger_50 = held_p2_trigger_51 = 0;
    held_p1_pad_pause = held_p1_pad_jump = held_p2_pad_pause = held_p2_pad_jump = 0;
    held_p1_pad_fire = held_p1_pad_charge = held_p2_pad_fire = held_p2_pad_charge = 0;
    held_capture_trigger_50 = held_capture_trigger_51 = 0;
    p1_stick_x = p1_stick_y = p2_stick_x = p2_stick_y = 0.0f;
    p1_pad_dir_x = p1_pad_dir_y = p2_pad_dir_x = p2_pad_dir_y = 0;
    music_fade_full = 100.0f;

    // ---- 13. Run state ----
    anim_clock_4 = 0;
    random_seed = 1234;
    draw_random_seed = 1234;
    slot_is_netplay = 0;
    flow_request = u"none";
    extra_lives = 0;
    current_slot = 0;
    start_area = 1;
    boss_defeat_step = 0;
    area_transition_frames = 0;
    boss_phase = 0;
    stage_select_active = 0;
    secret_window = 0;
    secret_lives_step = 0;
    secret_stage_step = 0;
    secret_weapon_step = 0;

    // ---- 14. Edit copies: the declared values of their live settings, except seven of player
    // 1's. No page ever shows these: every title screen copies the live settings in first. ----
    edit_p1_key_right = 39;
    edit_p1_key_left = 37;
    edit_p1_key_down = 40;
    edit_p1_key_up = 38;
    edit_p1_key_jump = 83;
    edit_p1_key_fire = 68;
    edit_p1_key_charge = 70;
    edit_p1_key_pause = 13;
    edit_p1_key_lock = 32;
    edit_p1_pad_fire = 0;
    edit_p1_pad_charge = 2;
    edit_p1_pad_jump = 9;
    edit_p1_pad_pause = 3;
    edit_p1_pad_lock = 1;
    edit_p1_input_device = 1;
    edit_p1_lock_mode = 1;
    edit_p1_invert_x = 0;
    edit_p1_invert_y = 0;
    edit_p2_key_right = 102;
    edit_p2_key_left = 100;
    edit_p2_key_down = 101;
    edit_p2_key_up = 104;
    edit_p2_key_jump = 74;
    edit_p2_key_fire = 75;
    edit_p2_key_charge = 76;
    edit_p2_key_pause = 103;
    edit_p2_key_lock = 96;
    edit_p2_pad_fire = 4;
    edit_p2_pad_charge = 6;
    edit_p2_pad_jump = 5;
    edit_p2_pad_pause = 11;
    edit_p2_pad_lock = 7;
    edit_p2_input_device = 1;
    edit_p2_lock_mode = 2;
    edit_p2_invert_x = 0;
    edit_p2_invert_y = 0;
    edit_update_rate = 60;

    // ---- 15. Menu state ----
    yes_no_choice = u"NO";
    proceed_choice = u"cancel";
    netplay_menu_enabled = true;
    save_slots_enabled = true;
    weapon_cheat_active = 0;
    leaderboard_view = 0;
    settings_changed = 0;
    bindable_key_codes.assign(bindable_key_table.begin(), bindable_key_table.end());
    captured_key = 0;
    capture_pad = 0;
    slot_list_phase = 0;
    setup_look_done = setup_look_done_p2 = setup_colours_done = setup_colours_done_p2 = 0;
    p1_colour_cursor = p2_colour_cursor = 0;
    rate_change_notice = 0;
    partner_hard_notice = 0;
    packet_arrived = 0;
    chosen_lobby_index = 0;
    lobby_state = 0;
    lobby_partner_id = CSteamID{};
    lobby_host_id = CSteamID{};
    lobbies_listed = 0;
    lobby_wait_frames = 0;

    // ---- 16. Animation clocks: all 0 but three of the HUD's four out-of-step counters ----
    anim_clock_2 = anim_clock_3 = anim_clock_5 = anim_clock_6 = anim_clock_7 = anim_clock_8 = 0;
    anim_clock_9 = anim_clock_10 = anim_clock_11 = anim_clock_12 = anim_clock_13 = 0;
    anim_clock_14 = anim_clock_15 = anim_clock_17 = anim_clock_20 = anim_clock_21 = 0;
    anim_clock_23 = anim_clock_26 = anim_clock_28 = anim_clock_30 = anim_clock_35 = 0;
    anim_clock_40 = anim_clock_45 = anim_clock_50 = anim_clock_55 = anim_clock_60 = 0;
    anim_clock_70 = anim_clock_80 = anim_clock_85 = anim_clock_90 = anim_clock_100 = 0;
    anim_clock_110 = anim_clock_120 = anim_clock_130 = anim_clock_140 = anim_clock_150 = 0;
    anim_clock_360 = anim_clock_420 = anim_clock_480 = 0;
    anim_step_2_4 = anim_step_2_5 = anim_step_2_8 = 0;
    anim_step_3_4 = anim_step_3_3 = anim_step_3_12 = 0;
    anim_step_4_4 = anim_step_4_8 = anim_step_4_10 = 0;
    anim_step_4_8b = 0;
    anim_step_4_8c = 1;
    anim_step_4_8d = 2;
    anim_step_4_8e = 3;
    anim_step_5_6 = anim_step_5_5 = anim_step_5_8 = anim_step_5_4 = 0;
    anim_step_6_5 = 0;
    anim_step_8_5 = anim_step_8_4 = 0;
    paused = 0;
    pause_menu_frames = 0;
    pause_menu_item = 0;
    pause_anim_tick = pause_title_frame = pause_spark_frame = 0;
    pause_upper_target_x = pause_upper_x = pause_upper_step = 0.0f;
    pause_lower_target_x = pause_lower_x = pause_lower_step = 0.0f;
    pause_upper_frame = pause_lower_frame = 0;
    pause_repeat_phase = 0;
    menu_hold_frames = 0;
    kill_score_factor = 0.0f;
    random_timer_a = 0;
    random_timer_b = 0;

    // ---- 17. Behaviours, boss fights and the path search ----
    banner_request = false;
    ending_request = 0;
    boss_part_a_x = boss_part_a_y = boss_part_b_x = boss_part_b_y = 0.0f;
    final_boss_y = 0;
    eye_target_player = 0;
    spray_curve = 0.0f;
    p1_rejoin_request = 0;
    p2_rejoin_request = 0;
    transition_shutter_spawned = 0;
    players_exited = 0;
    camera_catch_up = 0;
    stage_clear_music_started = 0;
    flash_player_code = 0;
    host_flash_player_code = 0;
    palette_cycle = 0;
    flash_restore_counter = 0;
    client_saved_p1_colour_1 = client_saved_p1_colour_2 = client_saved_p1_colour_3 =
        client_saved_p1_colour_4 = 0;
    client_saved_p2_colour_1 = client_saved_p2_colour_2 = client_saved_p2_colour_3 =
        client_saved_p2_colour_4 = 0;
    spitter_emerged = 0;
    runners_in_water = 0;
    drop_machine_release = 0;
    area5_boss_opening_frame = 0;
    area5_boss_anim_a = area5_boss_anim_b = area5_growth_point = area5_boss_stage = area5_boss_wounds = 0;
    area5_growths_alive = 0;
    area5_growth_point_2 = area5_growth_point_3 = area5_growth_point_4 = area5_growth_phase = 0;
    hidden_life_opened = 0;
    area7_layer_flag = 0;
    // The online client's sound echo.
    long_sound_played = 0;
    sound_batch_frames = 0;
    previous_sound_batch.fill(0);
    lastboss_intro_frames = 0;
    drop_machines_destroyed = 0;
    eye_wall_7092_destroyed = 0;
    worb_burst_flag = 0;
    slope_crawler_active = 0;
    walk_grid = new_int_array_2d(grid_rows + 1, grid_cols + 1);
    walk_grid_changed();
    grid_cell_size = 20;
    astar_list_marker = new_int_array_2d(grid_rows + 1, grid_cols + 1);
    astar_g_cost = new_int_array_2d(grid_rows + 1, grid_cols + 1);
    astar_occupied_mark = new_int_array_2d(grid_rows + 1, grid_cols + 1);
    astar_parent_x = new_int_array_2d(grid_rows + 1, grid_cols + 1);
    astar_parent_y = new_int_array_2d(grid_rows + 1, grid_cols + 1);
    const size_t open_items = static_cast<size_t>(grid_cols) * grid_rows + 2;
    astar_open_heap.assign(open_items, 0);
    astar_open_x.assign(open_items, 0);
    astar_open_y.assign(open_items, 0);
    astar_open_f.assign(open_items, 0);
    astar_open_h.assign(open_items, 0);
    astar_search_id = 10;
    astar_occupied_id = 0;
    free_cell_x = 0;
    free_cell_y = 0;
    const size_t grid_cells = static_cast<size_t>(grid_rows + 1) * static_cast<size_t>(grid_cols + 1);
    astar_open_position.assign(open_items, 0);
    astar_cell_item.assign(grid_cells, 0);
    walk_region.assign(grid_cells, 0);
    walk_regions_stale = 1;
    walk_grid_changes = 0;
    walk_region_stack.assign(grid_cells, 0);
    init_unit_path_searches();

    // ---- 18. Area scripts (the areas' level tables come with their areas) ----
    area_section_step = 0;
    area5_route = 0;
    p1_in_zone = p2_in_zone = p1_in_zone_b = p2_in_zone_b = 0;
    area2_zone_flag = 0;
    area7_mutants_in_scenery = 0;
    area7_scroll_speed = 0.2f;
    escape_phase = 0;
    arena_column_state = 0;
    arena_column_rise = 0;
    last_boss_step = 0;
    last_boss_music_step = 0;
    arena_roof_distance = 0.0f;
    arena_lift_distance = 0.0f;
    arena_rise_frames = 0;
    shriek_timer = 0;
    arena_backdrop_scroll = 0.0f;
    arena_backdrop_y1 = arena_backdrop_y2 = arena_backdrop_y3 = 0.0f;
    last_boss_defeated = false;
    last_boss_part_counter = 0;
    left_eye_destroyed = right_eye_destroyed = 0;
    last_boss_event_timer = 0;
    last_boss_pulse_frame = 0;
    last_boss_part_state_6 = last_boss_part_state_7 = last_boss_part_state_8 = last_boss_part_state_9 = 0;
    last_boss_part_state_10 = last_boss_part_state_11 = last_boss_part_state_12 = last_boss_part_state_13 = 0;
    last_boss_part_state_14 = last_boss_part_state_15 = last_boss_part_state_16 = 0;
    left_pod_returned = right_pod_returned = 0;
    last_boss_jaw_latch = 0;
    last_boss_ring_angle = 0.0f;
    swarmer_count = 0;
    boss_stage_frames = 0;
    ship_present = 0;
    camera_hold = 0;
    camera_hold_y = 0;
    area6_climb_hold = 0;
    area2_cache_ready = 0;
    area2_cache_pictures = 0;
    area_cleanup_done = 0;

    // ---- 19. Last ----
    camera_step_x = 0;
    camera_step_y = 0;
    camera_idle_frames = 0;
    leaderboard_upload_request = false;
    leaderboard_download_request = 0;
    screen_capture_pixels.assign(static_cast<size_t>(screen_capture_width) * screen_capture_height, 0);
}

}  // namespace zv
