// The initial values init_globals gives the module variables, checked against the game's own
// numbers: the display and option defaults, the edit copies with their odd declared values, the
// channel constants, the out-of-step HUD counters and the achievement block's order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "actors/unit_grid.h"
#include "data/globals.h"

namespace zv {
namespace test_initial_values {

// SetUp reruns init_globals before every test, so each test reads the values it assigns rather
// than whatever an earlier test left in the shared globals.
class InitialValues : public ::testing::Test {
protected:
    void SetUp() override { init_globals(); }
};

// One row of the int table: the variable is held by address, so its value is read when the loop
// runs after SetUp, not when the table is built.
struct IntValue {
    const char* name;
    const int* variable;
    int expected;
};

// Ints that start at a value other than 0, and the zeros that stand next to such a value (the
// first of the four out-of-step HUD counters, the occupancy stamp beside the search stamp).
TEST_F(InitialValues, IntsThatDoNotStartAtZero) {
    // Each row pairs a global with the value it must hold straight after init_globals; the zeros
    // listed here are kept beside the non-zero values they sit with, so a shifted or swapped
    // assignment shows up.
    const IntValue table[] = {
        {"graphics_mode", &graphics_mode, 2},
        {"contrast", &contrast, 10},
        {"video_option_rows", &video_option_rows, 3},
        {"edit_graphics_mode", &edit_graphics_mode, 2},
        {"update_rate", &update_rate, 60},
        {"p1_key_right", &p1_key_right, 39},
        {"p1_key_left", &p1_key_left, 37},
        {"p1_key_down", &p1_key_down, 40},
        {"p1_key_up", &p1_key_up, 38},
        {"p1_key_jump", &p1_key_jump, 83},
        {"p1_key_fire", &p1_key_fire, 68},
        {"p1_key_charge", &p1_key_charge, 70},
        {"p1_key_pause", &p1_key_pause, 13},
        {"p1_key_lock", &p1_key_lock, 87},
        {"p1_pad_jump", &p1_pad_jump, 2},
        {"p1_pad_fire", &p1_pad_fire, 1},
        {"p1_pad_charge", &p1_pad_charge, 3},
        {"p1_pad_pause", &p1_pad_pause, 7},
        {"p1_pad_lock", &p1_pad_lock, 6},
        {"p2_key_right", &p2_key_right, 102},
        {"p2_key_left", &p2_key_left, 100},
        {"p2_key_down", &p2_key_down, 101},
        {"p2_key_up", &p2_key_up, 104},
        {"p2_key_jump", &p2_key_jump, 74},
        {"p2_key_fire", &p2_key_fire, 75},
        {"p2_key_charge", &p2_key_charge, 76},
        {"p2_key_pause", &p2_key_pause, 103},
        {"p2_key_lock", &p2_key_lock, 96},
        {"p2_pad_jump", &p2_pad_jump, 5},
        {"p2_pad_fire", &p2_pad_fire, 4},
        {"p2_pad_charge", &p2_pad_charge, 6},
        {"p2_pad_pause", &p2_pad_pause, 11},
        {"p2_pad_lock", &p2_pad_lock, 7},
        {"p1_input_device", &p1_input_device, 1},
        {"p2_input_device", &p2_input_device, 1},
        {"p1_lock_mode", &p1_lock_mode, 2},
        {"p2_lock_mode", &p2_lock_mode, 2},
        {"player_count", &player_count, 1},
        {"p1_next_life_step", &p1_next_life_step, 1},
        {"p2_next_life_step", &p2_next_life_step, 1},
        {"grid_rows", &grid_rows, 55},
        {"grid_cols", &grid_cols, 141},
        {"grid_cell_size", &grid_cell_size, 20},
        {"astar_search_id", &astar_search_id, 10},
        {"astar_occupied_id", &astar_occupied_id, 0},
        {"random_seed", &random_seed, 1234},
        {"start_area", &start_area, 1},
        {"music_channel", &music_channel, 21},
        {"sfx_channel_0", &sfx_channel_0, 0},
        {"sfx_channel_20", &sfx_channel_20, 20},
        {"sfx_channel_22", &sfx_channel_22, 22},
        {"anim_step_4_8b", &anim_step_4_8b, 0},
        {"anim_step_4_8c", &anim_step_4_8c, 1},
        {"anim_step_4_8d", &anim_step_4_8d, 2},
        {"anim_step_4_8e", &anim_step_4_8e, 3},
        {"edit_update_rate", &edit_update_rate, 60},
    };
    // EXPECT_EQ rather than ASSERT_EQ lets every row run, and the streamed name tells which
    // variable failed, e.g. "p2_pad_pause" when it is not 11.
    for (const IntValue& row : table) EXPECT_EQ(*row.variable, row.expected) << row.name;
}

TEST_F(InitialValues, FloatsBoolsAndTexts) {
    // Exact float equality holds here because every expected value is a whole number, which a
    // float stores exactly, so assigning the same literal gives identical bits.
    EXPECT_EQ(window_height, 480.0f);
    EXPECT_EQ(music_volume, 100.0f);
    EXPECT_EQ(sfx_volume, 100.0f);
    EXPECT_EQ(music_fade, 100.0f);
    EXPECT_EQ(music_fade_full, 100.0f);
    EXPECT_EQ(edit_window_height, 0.0f);
    EXPECT_EQ(fullscreen_width, 0.0f);   // 0 means the desktop's size
    EXPECT_EQ(channel22_fade, 0.0f);
    EXPECT_EQ(kill_score_factor, 0.0f);  // 0 until the camera first moves
    EXPECT_EQ(camera_x, 0.0f);

    EXPECT_TRUE(ini_layout);
    EXPECT_TRUE(netplay_menu_enabled);
    EXPECT_TRUE(save_slots_enabled);
    EXPECT_FALSE(banner_request);
    EXPECT_FALSE(leaderboard_upload_request);
    // Compared with 0 through EXPECT_EQ, which accepts either a bool or an integer flag.
    EXPECT_EQ(leaderboard_download_request, 0);
    // The braced list copies the seven flags at this point, so the loop checks their values as
    // SetUp left them.
    for (bool used : {slot_used_1, slot_used_2, slot_used_3, slot_used_4, slot_used_5, slot_used_6,
                      slot_used_7}) {
        EXPECT_FALSE(used);
    }

    EXPECT_EQ(difficulty, u"easy");
    EXPECT_EQ(best_difficulty, u"none");
    EXPECT_EQ(flow_request, u"none");
    EXPECT_EQ(yes_no_choice, u"NO");
    EXPECT_EQ(proceed_choice, u"cancel");
    // empty() requires no characters at all, so a text such as "0" would fail here.
    EXPECT_TRUE(fullscreen_width_text.empty());
    EXPECT_TRUE(fullscreen_height_text.empty());
}

// The effect channels are 0 to 20 and 22, each its own number; 21 is the music's alone, so the
// group operations on the effect channels can never touch the music.
TEST_F(InitialValues, EffectChannelsAreDistinctAndLeaveTheMusicChannelOut) {
    // The list holds the 22 effect channels and deliberately leaves channel 21 out.
    const int channels[] = {sfx_channel_0,  sfx_channel_1,  sfx_channel_2,  sfx_channel_3,
                            sfx_channel_4,  sfx_channel_5,  sfx_channel_6,  sfx_channel_7,
                            sfx_channel_8,  sfx_channel_9,  sfx_channel_10, sfx_channel_11,
                            sfx_channel_12, sfx_channel_13, sfx_channel_14, sfx_channel_15,
                            sfx_channel_16, sfx_channel_17, sfx_channel_18, sfx_channel_19,
                            sfx_channel_20, sfx_channel_22};
    // Collects the channel numbers so duplicates and the final range can both be checked.
    std::set<int> seen;
    for (int channel : channels) {
        EXPECT_NE(channel, music_channel);
        // insert().second is false when the value is already present, so a repeated number fails
        // once per repeat and names the channel.
        EXPECT_TRUE(seen.insert(channel).second) << "channel " << channel << " twice";
    }
    // Builds {0, ..., 20, 22}, 22 members, the exact set the effect channels must fill.
    std::set<int> expected;
    for (int c = 0; c <= 22; ++c) {
        if (c != 21) expected.insert(c);
    }
    // Comparing whole sets also catches a number outside the range: a channel of 23 would be in
    // seen but not in expected.
    EXPECT_EQ(seen, expected);
    // The loop only proved that no effect channel equals the music channel; this pins the music
    // channel itself to 21.
    EXPECT_EQ(music_channel, 21);
}

// Each working copy starts at its live setting's declared value, except seven of player 1's,
// which carry values no page ever shows (the title copies the live settings in first).
TEST_F(InitialValues, EditCopiesMatchTheirLiveSettingsButForSevenOfPlayerOne) {
    // One edit copy, its live setting, and the value the copy must start at when the two differ.
    struct Pair {
        const char* name;
        const int* edit;
        const int* live;
        // The -1 sentinel works because every odd value in the table is 0 or greater.
        int odd;  // -1 when the copy starts equal to the live value
    };
    // The seven rows with odd >= 0 are p1 key_lock 32, pad_fire 0, pad_charge 2, pad_jump 9,
    // pad_pause 3, pad_lock 1 and lock_mode 1; for example edit_p1_pad_jump must be 9 while
    // p1_pad_jump is 2.
    const Pair pairs[] = {
        {"p1_key_right", &edit_p1_key_right, &p1_key_right, -1},
        {"p1_key_left", &edit_p1_key_left, &p1_key_left, -1},
        {"p1_key_down", &edit_p1_key_down, &p1_key_down, -1},
        {"p1_key_up", &edit_p1_key_up, &p1_key_up, -1},
        {"p1_key_jump", &edit_p1_key_jump, &p1_key_jump, -1},
        {"p1_key_fire", &edit_p1_key_fire, &p1_key_fire, -1},
        {"p1_key_charge", &edit_p1_key_charge, &p1_key_charge, -1},
        {"p1_key_pause", &edit_p1_key_pause, &p1_key_pause, -1},
        {"p1_key_lock", &edit_p1_key_lock, &p1_key_lock, 32},
        {"p1_pad_fire", &edit_p1_pad_fire, &p1_pad_fire, 0},
        {"p1_pad_charge", &edit_p1_pad_charge, &p1_pad_charge, 2},
        {"p1_pad_jump", &edit_p1_pad_jump, &p1_pad_jump, 9},
        {"p1_pad_pause", &edit_p1_pad_pause, &p1_pad_pause, 3},
        {"p1_pad_lock", &edit_p1_pad_lock, &p1_pad_lock, 1},
        {"p1_input_device", &edit_p1_input_device, &p1_input_device, -1},
        {"p1_lock_mode", &edit_p1_lock_mode, &p1_lock_mode, 1},
        {"p1_invert_x", &edit_p1_invert_x, &p1_invert_x, -1},
        {"p1_invert_y", &edit_p1_invert_y, &p1_invert_y, -1},
        {"p2_key_right", &edit_p2_key_right, &p2_key_right, -1},
        {"p2_key_left", &edit_p2_key_left, &p2_key_left, -1},
        {"p2_key_down", &edit_p2_key_down, &p2_key_down, -1},
        {"p2_key_up", &edit_p2_key_up, &p2_key_up, -1},
        {"p2_key_jump", &edit_p2_key_jump, &p2_key_jump, -1},
        {"p2_key_fire", &edit_p2_key_fire, &p2_key_fire, -1},
        {"p2_key_charge", &edit_p2_key_charge, &p2_key_charge, -1},
        {"p2_key_pause", &edit_p2_key_pause, &p2_key_pause, -1},
        {"p2_key_lock", &edit_p2_key_lock, &p2_key_lock, -1},
        {"p2_pad_fire", &edit_p2_pad_fire, &p2_pad_fire, -1},
        {"p2_pad_charge", &edit_p2_pad_charge, &p2_pad_charge, -1},
        {"p2_pad_jump", &edit_p2_pad_jump, &p2_pad_jump, -1},
        {"p2_pad_pause", &edit_p2_pad_pause, &p2_pad_pause, -1},
        {"p2_pad_lock", &edit_p2_pad_lock, &p2_pad_lock, -1},
        {"p2_input_device", &edit_p2_input_device, &p2_input_device, -1},
        {"p2_lock_mode", &edit_p2_lock_mode, &p2_lock_mode, -1},
        {"p2_invert_x", &edit_p2_invert_x, &p2_invert_x, -1},
        {"p2_invert_y", &edit_p2_invert_y, &p2_invert_y, -1},
        {"update_rate", &edit_update_rate, &update_rate, -1},
    };
    for (const Pair& p : pairs) {
        if (p.odd < 0) {
            // The sentinel case checks the copy against whatever the live setting holds now, so it
            // follows any change to the live default.
            EXPECT_EQ(*p.edit, *p.live) << "edit_" << p.name;
        } else {
            EXPECT_EQ(*p.edit, p.odd) << "edit_" << p.name;
            // Keeps an odd row meaningful: if the live default ever became equal to the odd value,
            // the row would fail instead of passing silently.
            EXPECT_NE(*p.edit, *p.live) << "edit_" << p.name;
        }
    }
    // The display copies: the mode follows the live mode, the window height starts at 0.0.
    EXPECT_EQ(edit_graphics_mode, graphics_mode);
    EXPECT_EQ(edit_window_height, 0.0f);
    // The window size index of the edit copies also starts at the first entry.
    EXPECT_EQ(edit_window_size_index, 0);
}

// The block in the order "options.dat" stores it (field 40 + entry): 63 distinct ints, all 0.
TEST_F(InitialValues, AchievementBlockOrderAndZeroes) {
    // ASSERT stops the test on a wrong size, which keeps the indexing below in bounds; field 102
    // maps to index 62, the last entry.
    ASSERT_EQ(achievement_progress_block.size(), 63u);
    // A set of addresses collapses repeats, so 63 distinct pointers means no variable appears
    // twice in the block.
    std::set<const int*> distinct(achievement_progress_block.begin(), achievement_progress_block.end());
    EXPECT_EQ(distinct.size(), 63u);
    // Reads through each pointer, so this checks the variables' current values, not the block's
    // layout.
    for (const int* value : achievement_progress_block) EXPECT_EQ(*value, 0);

    // One sample position in the block: its field number and the variable expected there.
    struct Field {
        int field;
        const int* variable;
        const char* name;
    };
    // Spot checks at the block's start, its end and around each group boundary, including the
    // swapped weapons 4 and 3.
    const Field telling[] = {
        {40, &ach_boss_1_killed, "ach_boss_1_killed"},
        {50, &ach_boss_8_killed, "ach_boss_8_killed"},
        {60, &ach_hidden_weapons, "ach_hidden_weapons"},
        {61, &hidden_weapon_found_1, "hidden_weapon_found_1"},
        {65, &hidden_weapon_found_5, "hidden_weapon_found_5"},
        {66, &ach_life_stealer, "ach_life_stealer"},
        {67, &ach_maximum_charge, "ach_maximum_charge"},
        {68, &max_charge_weapon_1, "max_charge_weapon_1"},
        {70, &max_charge_weapon_4, "max_charge_weapon_4"},  // weapon 4 is stored before weapon 3
        {71, &max_charge_weapon_3, "max_charge_weapon_3"},
        {72, &max_charge_weapon_5, "max_charge_weapon_5"},
        {73, &ach_extra_life, "ach_extra_life"},
        {78, &ach_beat_no_shoot, "ach_beat_no_shoot"},
        {84, &ach_music_lover, "ach_music_lover"},
        {85, &music_heard_level_1, "music_heard_level_1"},
        {91, &music_heard_level_7, "music_heard_level_7"},
        {92, &music_heard_boss_1, "music_heard_boss_1"},
        {99, &music_heard_game_over, "music_heard_game_over"},
        {102, &music_heard_boss_show, "music_heard_boss_show"},
    };
    for (const Field& f : telling) {
        // Index = field - 40; for example field 70 gives index 30, which must hold the address of
        // max_charge_weapon_4, and field 71 gives index 31 for max_charge_weapon_3.
        EXPECT_EQ(achievement_progress_block[f.field - 40], f.variable) << "field " << f.field << " " << f.name;
    }
}

// The lists and their current-object variables start null; the create operation makes the lists.
TEST_F(InitialValues, ListsAndCurrentObjectsStartNullAndTheUnitMatrixIsEmpty) {
    // Each list and current-object pointer must be null before any create step runs.
    EXPECT_EQ(player_list, nullptr);
    EXPECT_EQ(area6_player_list, nullptr);
    EXPECT_EQ(colbox_list, nullptr);
    EXPECT_EQ(player_shot_list, nullptr);
    EXPECT_EQ(enemy_shot_list, nullptr);
    EXPECT_EQ(prop_list, nullptr);
    EXPECT_EQ(actor_list, nullptr);
    EXPECT_EQ(particle_list, nullptr);
    EXPECT_EQ(powerup_list, nullptr);
    EXPECT_EQ(status_panel_list, nullptr);
    EXPECT_EQ(gameover_list, nullptr);
    EXPECT_EQ(intro_list, nullptr);
    EXPECT_EQ(ending_list, nullptr);
    EXPECT_EQ(unit_list, nullptr);
    EXPECT_EQ(current_player, nullptr);
    EXPECT_EQ(current_actor, nullptr);
    EXPECT_EQ(current_enemy_shot, nullptr);
    EXPECT_EQ(current_unit, nullptr);

    // The matrix exists but has no size until the start-up step gives it one.
    ASSERT_NE(unit_grid, nullptr);
    // Width, height and cells are checked together so that the matrix is empty in every respect,
    // not merely given zero dimensions.
    EXPECT_EQ(unit_grid->width, 0);
    EXPECT_EQ(unit_grid->height, 0);
    EXPECT_TRUE(unit_grid->cells.empty());
}

}  // namespace test_initial_values
}  // namespace zv
