// The update operation: the fixed order of its passes, the Steam pump's rhythm, and the shell's
// own steps between the passes (pause keys, camera steps, play time, volumes, flow request).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/entities.h"
#include "data/globals.h"
#include "platform/audio.h"
#include "platform/host.h"
#include "content/boot.h"
#include "shell/base.h"
#include "shell/shell_state.h"
#include "shell/shell_test_support.h"
#include "frontend/title.h"
#include "platform/steam/steam_api.h"
#include "steam/netplay.h"
#include "steam/network_transport.h"
#include "support/test_host.h"

namespace zv {
namespace test_update {

using Passes = std::vector<std::string>;

const Passes before_pause = {
    "run_boot_step",           "unlock_achievements", "fw_set_channel_volume music",
    "apply_sfx_volume",        "update_input_hold_counters", "update_status_panels",
    "update_game_over_screens", "update_title_menu",  "update_ending",
};

const Passes world = {
    "tick_global_clocks",   "wind_down_after_boss",   "update_bomb_blast",      "move_player_shots",
    "update_actor_list",    "update_unit_list",       "resolve_player_shots",   "update_particle_list",
    "update_players",       "update_powerup_list",    "update_enemy_shot_list", "update_collision_boxes",
    "run_area1_script",     "run_area2_script",       "run_area3_script",       "run_area4_script",
    "run_area5_script",     "run_area6_script",       "run_area7_script",       "update_kill_score_factor",
    "update_area_transition",
};

Passes joined(std::initializer_list<Passes> parts) {
    Passes all;
    for (const Passes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A clean world whose boot is over, as in a level: the lists exist and are empty.
class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        init_globals();
        game_state = 0;
        steam_pump_frame = 0;
        steam_running = 0;
        netplay_active = 0;
        netplay_selected = 0;
        create_entity_lists();
        boot_step = 60;
        app.boot_delay_frames = 100;
        post_boot_frames = 20;
        steam_achievements_made = steam_leaderboards_made = network_transport_made = steam_lobby_made = 0;
        steam_achievements.reset();
        steam_leaderboards.reset();
        network_transport.reset();
        steam_lobby.reset();
        overlay_active_frames = 0;
        partner_hard_notice = 0;
        partner_hard_notice_frames = 0;
    }
    void TearDown() override { steam_start_up = SteamAPI_Init; }

    c_base app;
};

TEST_F(UpdateTest, UnpausedUpdateRunsEveryPassInOrder) {
    test::PassRecorder recorder;
    app.on_update();
    EXPECT_EQ(recorder.passes, joined({before_pause, world, {"update_leaderboard"}}));
}

TEST_F(UpdateTest, PausedUpdateRunsOnlyThePauseMenuInsteadOfTheWorld) {
    paused = 1;
    app.pause_weapon = 3;
    music_fade_full = 40.0f;
    test::PassRecorder recorder;
    app.on_update();
    EXPECT_EQ(recorder.passes, joined({before_pause, {"update_pause_menu", "update_leaderboard"}}));
    // The world's own resets did not run either.
    EXPECT_EQ(app.pause_weapon, 3);
    EXPECT_EQ(music_fade_full, 40.0f);
}

TEST_F(UpdateTest, ThePauseMenuLettingGoRunsTheWorldInTheSameUpdate) {
    paused = 1;
    test::PassRecorder recorder;
    recorder.stand_in = [](const std::string& pass) {
        if (pass == "update_pause_menu") paused = 0;  // the player chose "resume"
    };
    app.on_update();
    EXPECT_EQ(recorder.passes, joined({before_pause, {"update_pause_menu"}, world, {"update_leaderboard"}}));
    EXPECT_EQ(app.pause_weapon, 1);
}

TEST_F(UpdateTest, SteamStartsOnEveryThirtiethUpdateOnly) {
    steam_start_up = [] { return false; };  // a Steam that never comes up
    test::PassRecorder recorder;
    std::vector<int> init_updates;
    for (int update = 1; update <= 95; ++update) {
        recorder.passes.clear();
        app.on_update();
        const Passes& passes = recorder.passes;
        if (std::find(passes.begin(), passes.end(), "SteamAPI_Init") != passes.end()) {
            init_updates.push_back(update);
            EXPECT_EQ(passes.front(), "SteamAPI_Init") << "the pump comes before every other pass";
        }
        // Steam never starts here, so no callbacks run and no Steam service is made.
        EXPECT_EQ(std::count(passes.begin(), passes.end(), "SteamAPI_RunCallbacks"), 0);
        EXPECT_EQ(steam_running, 0);
    }
    EXPECT_EQ(init_updates, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(steam_achievements_made + steam_leaderboards_made + network_transport_made + steam_lobby_made, 0);
}

// A Steam client that answers: the services start on the pump's update and stay on.
TEST_F(UpdateTest, WhileSteamRunsItsObjectsAreMadeOnceInOrderAndCallbacksRunOnPumpUpdatesOnly) {
    steam_start_up = [] { return true; };
    test::PassRecorder recorder;
    const Passes made_in_order = {"new CSteamAchievements", "new CSteamLeaderboards", "new CNetworkTransport",
                                  "new CLobby"};
    for (int update = 1; update <= 61; ++update) {
        SCOPED_TRACE(update);
        recorder.passes.clear();
        app.on_update();
        const Passes& passes = recorder.passes;
        auto count = [&](const char* pass) { return std::count(passes.begin(), passes.end(), pass); };
        const bool pump = update % 30 == 0;
        EXPECT_EQ(count("SteamAPI_RunCallbacks"), pump ? 1 : 0);
        EXPECT_EQ(count("echo_host_sounds"), update >= 30 ? 1 : 0) << "the services run only while Steam runs";
        if (update == 30) {
            const Passes steam_part(passes.begin(), passes.begin() + 7);
            EXPECT_EQ(steam_part, joined({{"SteamAPI_Init", "SteamAPI_RunCallbacks"}, made_in_order,
                                          {"echo_host_sounds"}}));
        } else {
            EXPECT_EQ(count("new CSteamAchievements") + count("new CLobby"), 0);
        }
    }
    EXPECT_EQ(steam_running, 1);
    // A failed start-up switches the services off until the next attempt.
    steam_start_up = [] { return false; };
    for (int update = 62; update <= 90; ++update) app.on_update();
    EXPECT_EQ(steam_running, 0);
}

TEST_F(UpdateTest, TheOverlayPausesOnItsSecondUpdateOpenAndOnlyOncePerOpening) {
    steam_start_up = [] { return true; };
    steam_pump_frame = 29;  // Steam starts on the next update
    level_frame = 31;
    app.on_update();
    ASSERT_NE(network_transport, nullptr);
    struct Step {
        bool overlay_open;
        bool leave_menu_first;
        int paused_after;
    };
    const Step steps[] = {
        {true, false, 0}, {true, false, 1},                     // opened: pauses on the second update
        {true, true, 0},  {true, false, 0},                     // the player resumes, the overlay stays open
        {false, false, 0}, {true, false, 0}, {true, false, 1},  // closed and opened again
    };
    int step_number = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++step_number);
        if (step.leave_menu_first) paused = 0;
        network_transport->overlay_active = step.overlay_open;
        app.on_update();
        EXPECT_EQ(paused, step.paused_after);
    }
}

TEST_F(UpdateTest, PartnerDifficultyNoticeLastsTwoHundredSteamUpdates) {
    steam_start_up = [] { return true; };
    steam_pump_frame = 29;
    partner_hard_notice = 1;
    int updates = 0;
    while (partner_hard_notice == 1 && updates < 1000) {
        app.on_update();
        ++updates;
    }
    EXPECT_EQ(updates, 200);
    EXPECT_EQ(partner_hard_notice_frames, 0);
}

TEST_F(UpdateTest, PauseRequestsActOnlyPastFrameThirtyAndOnAFreshPress) {
    struct Case {
        const char* what;
        int level_frame;
        int p1_pad_pause;
        int p2_pad_pause;
        int players;
        bool pauses;
    };
    const Case cases[] = {
        {"player 1's pad on frame 30", 30, 1, 0, 1, false},
        {"player 1's pad on frame 31", 31, 1, 0, 1, true},
        {"player 1's pad held since the last update", 31, 2, 0, 1, false},
        {"player 2's pad with one player", 31, 0, 1, 1, false},
        {"player 2's pad with two players", 31, 0, 1, 2, true},
        {"player 1's pad on the title", 0, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paused = 0;
        pause_menu_frames = 9;
        level_frame = c.level_frame;
        held_p1_pad_pause = c.p1_pad_pause;
        held_p2_pad_pause = c.p2_pad_pause;
        player_count = c.players;
        test::PassRecorder recorder;
        app.on_update();
        EXPECT_EQ(paused, c.pauses ? 1 : 0);
        const Passes& passes = recorder.passes;
        const bool world_ran = std::find(passes.begin(), passes.end(), "tick_global_clocks") != passes.end();
        EXPECT_EQ(world_ran, !c.pauses);
        if (c.pauses) {
            // Paused in this update: the sound holds and the pause menu takes over at once, its
            // count started afresh by the pause and counted once by the menu's first update.
            const Passes pausing = {"control_sound_channels paused", "fw_pause_channel music", "update_pause_menu"};
            EXPECT_TRUE(std::search(passes.begin(), passes.end(), pausing.begin(), pausing.end()) != passes.end());
            EXPECT_EQ(pause_menu_frames, 1);
        }
    }
}

// Online, the partner's last block pauses this side while it says the partner is paused and its
// request is still open; once a silent partner's pause has been let go (both bytes 0) this side's
// player resumes and stays resumed.
TEST_F(UpdateTest, APartnersOpenPauseRequestPausesThisSideAndALetGoOneDoesNot) {
    struct Case {
        const char* what;
        int partner_paused;
        int partner_request;
        bool pauses;
    };
    const Case cases[] = {
        {"paused, request open", 1, 1, true},
        {"paused, request acknowledged", 1, 0, false},
        {"request open, not paused", 0, 1, false},
        {"a silent partner's pause let go", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        netplay_active = 1;
        paused = 0;
        level_frame = 31;
        netplay_in_packet.poke_u8(k_packet_paused, c.partner_paused);
        netplay_in_packet.poke_u8(k_packet_pause_request, c.partner_request);
        test::PassRecorder recorder;
        app.on_update();
        EXPECT_EQ(paused, c.pauses ? 1 : 0);
        // Resumed by this side's own pause menu: the next update pauses again only on an open request.
        paused = 0;
        app.on_update();
        EXPECT_EQ(paused, c.pauses ? 1 : 0);
    }
    netplay_active = 0;
}

TEST_F(UpdateTest, GameOverRequestStartsTheGameOverOnce) {
    flow_request = u"over";
    test::PassRecorder recorder;
    app.on_update();
    EXPECT_EQ(std::count(recorder.passes.begin(), recorder.passes.end(), "start_game_over"), 1);
    EXPECT_EQ(recorder.passes.back(), "update_leaderboard");
    EXPECT_EQ(recorder.passes[recorder.passes.size() - 2], "start_game_over");
    EXPECT_EQ(flow_request, u"none");
    recorder.passes.clear();
    app.on_update();
    EXPECT_EQ(std::count(recorder.passes.begin(), recorder.passes.end(), "start_game_over"), 0);
}

TEST_F(UpdateTest, CameraStepIsTheDifferenceOfTruncatedPositionsAroundTheScripts) {
    struct Case {
        float x0, y0, x1, y1;
        int step_x, step_y;
    };
    const Case cases[] = {
        {10.9f, 0.0f, 11.2f, 0.0f, 1, 0},
        {10.1f, 0.0f, 10.8f, 0.0f, 0, 0},
        {-0.5f, 5.9f, 0.3f, 7.0f, 0, 2},
        {100.0f, 200.7f, 96.5f, 199.9f, -4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x0) + " to " + std::to_string(c.x1));
        camera_x = c.x0;
        camera_y = c.y0;
        test::PassRecorder recorder;
        // A stand-in for the area script that moves the camera.
        recorder.stand_in = [&c](const std::string& pass) {
            if (pass == "run_area3_script") {
                camera_x = c.x1;
                camera_y = c.y1;
            }
        };
        app.on_update();
        EXPECT_EQ(camera_step_x, c.step_x);
        EXPECT_EQ(camera_step_y, c.step_y);
    }
}

TEST_F(UpdateTest, TitleOpensWhenThePostBootCountReachesEight) {
    for (int count : {7, 8, 9}) {
        SCOPED_TRACE(count);
        // The boot's last count: step 51 turns 52 in this update, which counts nothing.
        boot_step = 51;
        post_boot_frames = count;
        test::PassRecorder recorder;
        app.on_update();
        const Passes& passes = recorder.passes;
        const auto title = std::find(passes.begin(), passes.end(), "return_to_title");
        EXPECT_EQ(title != passes.end(), count == 8);
        if (title != passes.end()) {
            // After the boot step, before the achievements.
            EXPECT_EQ(*(title - 1), "run_boot_step");
            EXPECT_EQ(*(title + 1), "unlock_achievements");
        }
    }
}

TEST_F(UpdateTest, WindowScaleFollowsTheWindowHeightOnlyInWindowMode) {
    struct Case {
        int mode;
        int automatic;
        float height;
        float auto_height;
        float scale;
    };
    const Case cases[] = {
        {2, 0, 720.0f, 1030.0f, 3.0f},
        {2, 1, 720.0f, 1030.0f, 1030.0f / 240.0f},
        {1, 0, 720.0f, 1030.0f, 0.25f},  // full screen leaves the last value alone
    };
    for (const Case& c : cases) {
        graphics_mode = c.mode;
        window_auto_height = c.automatic;
        window_height = c.height;
        auto_window_height = c.auto_height;
        window_scale = 0.25f;
        app.on_update();
        EXPECT_FLOAT_EQ(window_scale, c.scale);
    }
}

TEST_F(UpdateTest, PlayTimeAddsWholeSecondsSinceStartUpToTheSavedTime) {
    ZV_REQUIRE_TEST_HOST();  // the manual clock
    app.play_start_ms = fw_millisecs();
    app.saved_play_seconds = 7;
    const struct {
        int advance_ms;
        int seconds;
    } steps[] = {{999, 7}, {1, 8}, {2500, 10}};
    for (const auto& step : steps) {
        fw_clock_advance(step.advance_ms);
        app.on_update();
        EXPECT_EQ(app.play_seconds, step.seconds);
    }
}

// A saved time at the edge of an int does not run over as the clock goes on.
TEST_F(UpdateTest, PlayTimeStopsAtTheIntLimit) {
    ZV_REQUIRE_TEST_HOST();  // the manual clock
    app.play_start_ms = fw_millisecs();
    app.saved_play_seconds = 2147483647 - 2;
    const struct {
        int advance_ms;
        int seconds;
    } steps[] = {{1000, 2147483647 - 1}, {1000, 2147483647}, {1000, 2147483647}, {60000, 2147483647}};
    for (const auto& step : steps) {
        fw_clock_advance(step.advance_ms);
        app.on_update();
        EXPECT_EQ(app.play_seconds, step.seconds);
    }
}

TEST_F(UpdateTest, MusicVolumeIsFadeTimesOption) {
    ZV_REQUIRE_TEST_HOST();  // the audio device
    ASSERT_TRUE(fw_audio_available()) << "OpenAL Soft's null output did not open";
    struct Case {
        float fade, volume, gain;
    };
    for (const Case& c : {Case{50, 50, 0.25f}, Case{100, 100, 1.0f}, Case{100, 30, 0.3f}, Case{0, 100, 0.0f}}) {
        music_fade = c.fade;
        music_volume = c.volume;
        app.on_update();
        EXPECT_NEAR(fw_channel_volume(music_channel), c.gain, 1e-6f);
    }
}

}  // namespace test_update
}  // namespace zv
