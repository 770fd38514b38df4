// init_globals called again gives a clean world: whatever a run changed, each variable is back at
// its initial value, and each buffer at its size and all zero. It also leaves the host's own
// state alone, so a test can reset the world under an open window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actors/unit_grid.h"
#include "content/boot.h"
#include "data/globals.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "shell/game_flow.h"
#include "support/test_host.h"

namespace zv {
namespace test_clean_world {

// One row of the reset check: a label for failure messages, a mutation that moves some global
// state away from its start-up value the way a run would, and a predicate that holds only at that
// start-up value.
struct Change {
    // Printed with each failing expectation, so a failure names the row and not only the
    // predicate.
    const char* what;
    // Must change every value its predicate reads; otherwise the predicate already holds before
    // the reset and the row proves nothing.
    std::function<void()> mutate;
    // Must read false right after the mutation and true after the second init_globals.
    std::function<bool()> back_at_start;
};

// Checks the size as well as the contents, because a zero check alone misses a buffer that was
// reassigned or resized. For example, astar_open_f.resize(3) leaves three zeros and fails only on
// the size of 7757.
bool zero_filled(const Array<int>& values, size_t size) {
    return values.size() == size && std::all_of(values.begin(), values.end(), [](int v) { return v == 0; });
}

// Each row changes something the way the game does during a run; after a second init_globals
// every row must read as at start-up.
TEST(CleanWorld, SecondCallUndoesARun) {
    // The first call sets up the start-up world that the predicates describe and makes the unit
    // grid whose identity is compared at the end.
    init_globals();
    // Holding a shared pointer keeps the first grid alive, so the grid made by the second call
    // cannot reuse its address. The final EXPECT_NE then shows a new object.
    std::shared_ptr<c_TwoDimensionalMatrix> first_grid = unit_grid;
    // The rows cover plain numbers, UTF-16 texts, shared objects, nested arrays and flat buffers,
    // each reset in its own way by init_globals.
    const std::vector<Change> changes = {
        {"display mode and contrast", [] { graphics_mode = 1; contrast = 3; window_height = 960.0f; },
         [] { return graphics_mode == 2 && contrast == 10 && window_height == 480.0f; }},
        {"edit copy of the mode", [] { edit_graphics_mode = 1; }, [] { return edit_graphics_mode == 2; }},
        {"a rebound key", [] { p1_key_lock = 32; edit_p1_key_lock = 87; },
         [] { return p1_key_lock == 87 && edit_p1_key_lock == 32; }},
        {"the difficulty texts", [] { difficulty = u"hard"; best_difficulty = u"normal"; flow_request = u"over"; },
         [] { return difficulty == u"easy" && best_difficulty == u"none" && flow_request == u"none"; }},
        {"the dialog answers", [] { yes_no_choice = u"YES"; proceed_choice = u"proceed"; },
         [] { return yes_no_choice == u"NO" && proceed_choice == u"cancel"; }},
        {"the display texts", [] { fullscreen_width_text = u"1920"; fullscreen_height_text = u"1080"; },
         [] { return fullscreen_width_text.empty() && fullscreen_height_text.empty(); }},
        {"scores and lives", [] { p1_score = 250000; p2_lives = 3; p1_next_life_step = 11; },
         [] { return p1_score == 0 && p2_lives == 0 && p1_next_life_step == 1; }},
        {"an achievement", [] { ach_boss_3_killed = 2; music_heard_title = 1; },
         [] { return ach_boss_3_killed == 0 && music_heard_title == 0; }},
        {"achievement events waiting to be sent", [] { max_charge_event_3 = 1; kill_10_enemies_event = 1; life_stealer_event = 1; },
         [] { return max_charge_event_3 == 0 && kill_10_enemies_event == 0 && life_stealer_event == 0; }},
        {"the boot's counters, as the title opened", [] { boot_step = 60; post_boot_frames = 8; },
         [] { return boot_step == 0 && post_boot_frames == 0; }},
        {"the random seed", [] { random_seed = -559038737; }, [] { return random_seed == 1234; }},
        {"the HUD counters", [] { anim_step_4_8b = 5; anim_step_4_8c = 6; anim_step_4_8d = 7; anim_step_4_8e = 0; },
         [] { return anim_step_4_8b == 0 && anim_step_4_8c == 1 && anim_step_4_8d == 2 && anim_step_4_8e == 3; }},
        {"the clocks and the pause", [] { anim_clock_480 = 479; anim_clock_4 = 3; paused = 1; kill_score_factor = 0.5f; },
         [] { return anim_clock_480 == 0 && anim_clock_4 == 0 && paused == 0 && kill_score_factor == 0.0f; }},
        {"the music level", [] { music_fade = 20.0f; music_fade_full = 40.0f; channel22_fade = 1.0f; },
         [] { return music_fade == 100.0f && music_fade_full == 100.0f && channel22_fade == 0.0f; }},
        {"a saved slot", [] { slot_used_4 = true; current_slot = 4; }, [] { return !slot_used_4 && current_slot == 0; }},
        {"the hidden sequences half entered and their unlocks",
         [] {
             // Several hidden-sequence counters and their unlock flags are set in one row, so any
             // single one left set makes the whole row fail.
             secret_window = 12; secret_lives_step = 5; secret_stage_step = 11; secret_weapon_step = 8;
             extra_lives = 36; stage_select_active = 1; weapon_cheat_active = 1;
         },
         [] {
             // Every counter and flag must be back at zero; none of them starts from a value other
             // than zero.
             return secret_window == 0 && secret_lives_step == 0 && secret_stage_step == 0 && secret_weapon_step == 0 &&
                    extra_lives == 0 && stage_select_active == 0 && weapon_cheat_active == 0;
         }},
        {"the soldiers in the water and the vomiter flag", [] { runners_in_water = 4; area7_layer_flag = 1; },
         [] { return runners_in_water == 0 && area7_layer_flag == 0; }},
        {"area 7's shared flags and the final arena's lift and scenery",
         [] {
             // The floats are set to non-zero values because the predicate compares them with ==
             // against 0.0f, so a float left unreset is caught.
             worb_burst_flag = 1; slope_crawler_active = 2; arena_lift_distance = 12.5f; arena_rise_frames = 40;
             shriek_timer = 7; arena_backdrop_scroll = 30.0f; arena_backdrop_y1 = 18.75f; arena_backdrop_y2 = 12.0f;
             arena_backdrop_y3 = 7.5f; last_boss_defeated = true; last_boss_part_counter = 26;
             left_eye_destroyed = 1; right_eye_destroyed = 1; last_boss_event_timer = 281; last_boss_pulse_frame = 4;
         },
         [] {
             // Fifteen values are checked together. last_boss_defeated is a bool, so it is tested
             // with ! and not against 0.
             return worb_burst_flag == 0 && slope_crawler_active == 0 && arena_lift_distance == 0.0f &&
                    arena_rise_frames == 0 && shriek_timer == 0 && arena_backdrop_scroll == 0.0f &&
                    arena_backdrop_y1 == 0.0f && arena_backdrop_y2 == 0.0f && arena_backdrop_y3 == 0.0f &&
                    !last_boss_defeated && last_boss_part_counter == 0 && left_eye_destroyed == 0 &&
                    right_eye_destroyed == 0 && last_boss_event_timer == 0 && last_boss_pulse_frame == 0;
         }},
        {"the last boss's part states, returned pods, jaw latch and ring angle",
         [] {
             // One part state is set to -1 and two to 1, so the reset must bring back a zero from
             // either side.
             last_boss_part_state_6 = 1; last_boss_part_state_11 = -1; last_boss_part_state_16 = 1;
             left_pod_returned = 1; right_pod_returned = 2; last_boss_jaw_latch = 1; last_boss_ring_angle = 135.5f;
         },
         [] {
             return last_boss_part_state_6 == 0 && last_boss_part_state_11 == 0 && last_boss_part_state_16 == 0 &&
                    left_pod_returned == 0 && right_pod_returned == 0 && last_boss_jaw_latch == 0 &&
                    last_boss_ring_angle == 0.0f;
         }},
        {"the last boss's end: its eyes' target, its rings' growth and the ending's request",
         [] {
             // Even a small value like -0.01f makes the exact comparison with 0.0f fail before the
             // reset, so the row can tell a reset curve from one left alone.
             eye_target_player = 1; spray_curve = -0.01f; ending_request = 2;
             ach_boss_7_killed = 2; ach_boss_8_killed = 1;
         },
         [] {
             return eye_target_player == 0 && spray_curve == 0.0f && ending_request == 0 && ach_boss_7_killed == 0 &&
                    ach_boss_8_killed == 0;
         }},
        {"the area and camera", [] { current_area = 6; camera_x = 512.5f; camera_y = -3.0f; area_progress = 11; },
         [] { return current_area == 0 && camera_x == 0.0f && camera_y == 0.0f && area_progress == 0; }},
        {"a hold counter", [] { held_p1_key_down = 42; p1_pad_dir_x = -1; }, [] { return held_p1_key_down == 0 && p1_pad_dir_x == 0; }},
        {"the stage flow", [] { area_transition_frames = 183; boss_defeat_step = 2; banner_request = true; leaderboard_upload_request = true;
                                  // This request is an integer compared with 0, while the upload
                                  // request and the banner request beside it are bools tested with
                                  // !.
                                  leaderboard_download_request = 1; },
         [] { return area_transition_frames == 0 && boss_defeat_step == 0 && !banner_request && !leaderboard_upload_request &&
                     leaderboard_download_request == 0; }},
        {"the entity lists", [] { actor_list = std::make_shared<c_List6>(); intro_list = std::make_shared<c_List11>(); },
         [] { return actor_list == nullptr && intro_list == nullptr; }},
        {"a current object", [] { current_unit = std::make_shared<c_unit>(); }, [] { return current_unit == nullptr; }},
        {"recoloured pixels", [] { player_atlas_v2_pixels_p2[431 * 10 + 5] = static_cast<int>(0xFF3C3C3C); },
         [] { return zero_filled(player_atlas_v2_pixels_p2, 178434); }},
        {"a loaded source picture of another size", [] { life_pixels.assign(7, -1); },
         [] { return zero_filled(life_pixels, 4368); }},
        {"a screen capture", [] { screen_capture_pixels.assign(screen_capture_pixels.size(), 0x003C3C3C); },
         [] { return zero_filled(screen_capture_pixels, 68800); }},
        {"the walk grid", [] { walk_grid[10][20] = 1; }, [] { return walk_grid.size() == 56 && walk_grid[10][20] == 0; }},
        {"a replaced list marker table and stamps",
         [] { astar_list_marker.assign(3, Array<int>(3, 7)); astar_search_id = 1000005; astar_occupied_id = 1000003; },
         [] {
             // The outer size 56, the inner size 142 and the cell [2][2], which held 7 in the 3 by
             // 3 replacement, all must be back to the full zeroed grid. The search stamp starts at
             // 10, not 0, and the occupied stamp starts at 0.
             return astar_list_marker.size() == 56 && astar_list_marker[0].size() == 142 &&
                    astar_list_marker[2][2] == 0 && astar_search_id == 10 && astar_occupied_id == 0;
         }},
        {"the open list", [] { astar_open_heap[1] = 9; astar_open_f.resize(3); },
         [] { return zero_filled(astar_open_heap, 7757) && zero_filled(astar_open_f, 7757); }},
        {"a rebound key list", [] { bindable_key_codes.assign({27}); },
         [] { return bindable_key_codes.size() == 71 && bindable_key_codes.front() == 8; }},
        {"a sized unit grid", [] { unit_grid->width = 56; unit_grid->height = 142; unit_grid->cells.resize(7952); },
         [] { return unit_grid != nullptr && unit_grid->width == 0 && unit_grid->height == 0 && unit_grid->cells.empty(); }},
        {"an image and a sound slot", [] { img_splash = std::make_shared<c_Image>(); music_title = std::make_shared<c_Sound>(); },
         [] { return img_splash == nullptr && music_title == nullptr; }},
        {"the scratch buffer", [] { fw_stream_scratch = std::make_shared<c_DataBuffer>(4); },
         [] { return fw_stream_scratch != nullptr && fw_stream_scratch->length() == 4096; }},
        {"the drawing matrix", [] { fw_graphics_context->tx = 40.0f; fw_graphics_context->matrix_dirty = true; },
         [] { return fw_graphics_context->tx == 0.0f && !fw_graphics_context->matrix_dirty; }},
    };
    // Every mutation runs before any check, so each predicate also sees the other rows' writes. No
    // row may write what another row's predicate reads.
    for (const Change& c : changes) c.mutate();
    // This guards the test itself: a mutation that took no effect would make the later EXPECT_TRUE
    // pass without proving anything.
    for (const Change& c : changes) EXPECT_FALSE(c.back_at_start()) << "the change did not take: " << c.what;
    // This is the call under test, made over the changed world.
    init_globals();
    // Every row's start-up predicate must hold again.
    for (const Change& c : changes) EXPECT_TRUE(c.back_at_start()) << c.what;
    // The sized matrix was a run's object; the clean world has a fresh one.
    EXPECT_NE(unit_grid, first_grid);
}

// A reset under a live window keeps the window's devices and display modes, which the create
// operation reads; only the game's own state starts over.
TEST(CleanWorld, LeavesTheHostsStateAlone) {
    // The comparisons below need the test host's window and graphics device, which a plain
    // init_globals does not make.
    ZV_REQUIRE_TEST_HOST();
    init_globals();
    // The host's pointers are taken after the first init_globals, so only the second call lies
    // between this snapshot and the checks.
    const c_GameHost* host = fw_game;
    const c_GraphicsDevice* device = fw_graphics_device;
    // Only the number of display modes and the desktop width are compared, not each mode.
    const size_t modes = fw_display_modes.size();
    const int desktop_width_before = fw_desktop_mode.width;
    // Without a device, a reset that cleared the pointer would still compare equal, null against
    // null, so this check must come first.
    ASSERT_NE(device, nullptr);
    // This is the reset under test, made while the window is open.
    init_globals();
    // Pointer equality shows the same host object is still in place, not a rebuilt one.
    EXPECT_EQ(fw_game, host);
    EXPECT_EQ(fw_graphics_device, device);
    EXPECT_EQ(fw_display_modes.size(), modes);
    // A changed desktop width would alter the automatic window size that the create operation
    // derives from it.
    EXPECT_EQ(fw_desktop_mode.width, desktop_width_before);
}

}  // namespace test_clean_world
}  // namespace zv
