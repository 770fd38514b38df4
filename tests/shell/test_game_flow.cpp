// The game flow: the world reset, the return to the title, the status panels and their online
// hand-over, the game over, and the stage-clear countdown with its save.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/particle.h"
#include "actors/powerups/powerup.h"
#include "actors/projectile.h"
#include "actors/unit_grid.h"
#include "content/save_slots.h"
#include "data/globals.h"
#include "frontend/ending.h"
#include "frontend/game_over.h"
#include "frontend/status_panel.h"
#include "frontend/title.h"
#include "levels/colbox.h"
#include "levels/prop.h"
#include "players/player.h"
#include "shell/base.h"
#include "shell/flow_test_support.h"
#include "shell/game_flow.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "steam/netplay.h"
#include "support/test_host.h"

namespace zv {
namespace test_game_flow {

// A clean world in a fresh working folder with its data folder, where the save slots go.
class GameFlowTest : public ::testing::Test {
protected:
    // Each test runs in a temporary working folder, so the save slots written under ./data stay
    // out of the real tree. init_globals runs before create_entity_lists, and the netplay,
    // hand-over and game-over flags start at zero. game_state 11 is the value the panel tests see
    // while a status panel is up.
    void SetUp() override {
        workdir_ = std::make_unique<test::TempWorkdir>();
        std::filesystem::create_directories("data");
        init_globals();
        create_entity_lists();
        game_state = 11;
        steam_running = 0;
        netplay_active = 0;
        netplay_role = 0;
        netplay_selected = 0;
        netplay_in_packet = NetplayFramePacket{};
        handover_status = 0;
        partner_left = 0;
        cannot_continue = 0;
        gameover_started = 0;
        host_music_code = 0;
    }
    // These globals outlive the test, so the netplay flags go back to zero for whatever runs next.
    // The working folder is released last.
    void TearDown() override {
        game_state = 0;
        netplay_active = 0;
        netplay_role = 0;
        netplay_selected = 0;
        partner_left = 0;
        workdir_.reset();
    }

    // The flow code reads the partner's game state from the incoming packet at
    // k_packet_game_state. Writing it there stands the partner in the given state.
    static void set_partner_state(int state) { netplay_in_packet.poke_s32(k_packet_game_state, state); }

    // One element in every entity list.
    static void fill_every_list() {
        // This puts one element in each of the fourteen lists, so elements_in_every_list returns
        // 14 right after.
        player_list->add_last(std::make_shared<c_player>());
        area6_player_list->add_last(std::make_shared<c_player2>());
        colbox_list->add_last(std::make_shared<c_colbox>());
        player_shot_list->add_last(std::make_shared<c_pats>());
        enemy_shot_list->add_last(std::make_shared<c_pats>());
        prop_list->add_last(std::make_shared<c_dun>());
        actor_list->add_last(std::make_shared<c_med>());
        unit_list->add_last(std::make_shared<c_unit>());
        particle_list->add_last(std::make_shared<c_pars>());
        powerup_list->add_last(std::make_shared<c_powe>());
        status_panel_list->add_last(std::make_shared<c_sov>());
        gameover_list->add_last(std::make_shared<c_gamo>());
        intro_list->add_last(std::make_shared<c_Intro>());
        ending_list->add_last(std::make_shared<c_Ending>());
    }

    // This sums the same fourteen lists that fill_every_list fills. A result of 1 means exactly
    // one object is left anywhere.
    static int elements_in_every_list() {
        return player_list->count() + area6_player_list->count() + colbox_list->count() + player_shot_list->count() +
               enemy_shot_list->count() + prop_list->count() + actor_list->count() + unit_list->count() +
               particle_list->count() + powerup_list->count() + status_panel_list->count() + gameover_list->count() +
               intro_list->count() + ending_list->count();
    }

    // Held by pointer so that SetUp can create the folder and TearDown can drop it at a chosen
    // point.
    std::unique_ptr<test::TempWorkdir> workdir_;
    c_base app_;
};

// ---- World reset --------------------------------------------------------------------------------------

TEST_F(GameFlowTest, ClearWorldEmptiesEveryListAndEndsTheBomb) {
    fill_every_list();
    const std::shared_ptr<c_unit> unit = unit_list->first();
    const std::shared_ptr<c_med> actor = actor_list->first();
    const std::shared_ptr<c_sov> panel = status_panel_list->first();
    // A new unit comes with a path of length 512. The check after clear_world shows that the path
    // is handed back.
    ASSERT_EQ(unit->path->length(), 512);
    bomb_active = 1;
    bomb_frames = 9;
    area2_zone_flag = 1;
    // The bomb flags and area2_zone_flag are set beforehand only to show that clear_world zeroes
    // them alongside the lists.
    clear_world();
    EXPECT_EQ(elements_in_every_list(), 0);
    // Each current-object variable keeps the last element it held.
    EXPECT_EQ(current_actor, actor);
    EXPECT_EQ(current_status_panel, panel);
    EXPECT_EQ(current_unit, unit);
    EXPECT_EQ(unit->path->length(), 0) << "a unit gives its path back as it leaves";
    EXPECT_EQ(bomb_active, 0);
    EXPECT_EQ(bomb_frames, 0);
    EXPECT_EQ(area2_zone_flag, 0);
}

// ---- Return to the title -------------------------------------------------------------------------------

TEST_F(GameFlowTest, ReturnToTitleMakesTheTitleObjectAndEndsTheSession) {
    // The title's main choice is expected to be 1 when no save is on disk and 0 when a slot is
    // used. The intro flag and start frame pass straight into the new title object.
    struct Case {
        const char* what;
        int intro_skipped;
        int start_frame;
        int used_slot;  // 0: no save on disk
        int main_choice;
    };
    const Case cases[] = {
        {"after the boot, no save: the new-game entry", 0, 0, 0, 1},
        {"quit at 50 updates a second, slot 3 used: the load entry", 1, 510, 3, 0},
        {"quit at 60 updates a second, slot 7 used", 1, 612, 7, 0},
        {"quit at 60 updates a second, no save", 1, 612, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The data folder is wiped so that a save from an earlier case does not count here.
        std::filesystem::remove_all("data");
        std::filesystem::create_directories("data");
        init_globals();
        create_entity_lists();
        if (c.used_slot != 0) write_save_slot(app_, save_slot_path(c.used_slot), u"full");
        fill_every_list();
        const std::shared_ptr<c_Intro> old_title = intro_list->first();
        // Every field set from here on is session or world state that return_to_title is expected
        // to zero or reset.
        netplay_selected = netplay_active = 1;
        netplay_role = 2;
        cannot_continue = difficulty_confirmed = panel_row1_confirmed = panel_row2_confirmed = 1;
        saved_extra_lives = 36;
        host_music_code = 4;
        echo_music_started_4 = 1;
        life_stealer_event = max_charge_event_3 = kill_10_enemies_event = 1;
        current_slot = 5;
        slot_is_netplay = 1;
        app_.lobby_role = 2;
        app_.netplay_load_action = 2;
        app_.partner_name = u"partner";
        camera_x = 300.0f;
        camera_y = 40.0f;
        area_progress = death_count = pickups_area6b = shot_fired = spitter_emerged = 3;

        // The arguments are the intro-skipped flag and the frame the title starts at.
        app_.return_to_title(c.intro_skipped, c.start_frame);

        EXPECT_EQ(game_state, 1);
        // The return sets game_state 1 and handover_status 5 whatever the earlier state was.
        EXPECT_EQ(handover_status, 5);
        EXPECT_EQ(netplay_selected + netplay_active + netplay_role, 0);
        EXPECT_EQ(cannot_continue + difficulty_confirmed + panel_row1_confirmed + panel_row2_confirmed, 0);
        EXPECT_EQ(saved_extra_lives, 0);
        EXPECT_EQ(host_music_code + echo_music_started_4, 0);
        EXPECT_EQ(life_stealer_event + max_charge_event_3 + kill_10_enemies_event, 0);
        EXPECT_EQ(current_slot, 1);
        EXPECT_EQ(any_save_exists, c.used_slot != 0 ? 1 : 0);
        // Only the used slot's flag is set; slot 3 and slot 7 are each checked against their own
        // case.
        EXPECT_EQ(slot_used_3, c.used_slot == 3);
        EXPECT_EQ(slot_used_7, c.used_slot == 7);
        EXPECT_EQ(slot_is_netplay, 0);
        EXPECT_EQ(app_.lobby_role + app_.netplay_load_action, 0);
        EXPECT_EQ(app_.partner_name, u"");
        EXPECT_EQ(camera_x + camera_y, 0.0f);
        EXPECT_EQ(area_progress + death_count + pickups_area6b + shot_fired + spitter_emerged, 0);

        // The world is empty but for the one new title object.
        EXPECT_EQ(elements_in_every_list(), 1);
        ASSERT_EQ(intro_list->count(), 1);
        const std::shared_ptr<c_Intro> title = intro_list->first();
        EXPECT_NE(title, old_title);
        EXPECT_EQ(current_intro, title);
        EXPECT_EQ(title->main_choice, c.main_choice);
        EXPECT_EQ(title->intro_frame, c.start_frame);
        EXPECT_EQ(title->skip_intro, c.intro_skipped);
        // A fresh title starts at page -1 with the backdrop offset at 243.
        EXPECT_EQ(title->page, -1);
        EXPECT_EQ(title->backdrop_offset, 243);
        EXPECT_EQ(title->options_row + title->list_state + title->net_state, 0);
    }
}

// ---- Status panels --------------------------------------------------------------------------------------

TEST_F(GameFlowTest, OpenStatusPanelEmptiesTheWorldAndMakesThePanelOutOfView) {
    // The panel's end frame is seven seconds of updates: 7 × 50 = 350 and 7 × 60 = 420. Its rows
    // start off the left edge at negative x, out of view.
    struct Case {
        int show_toggles;
        int rate;
        int end_frame;
    };
    for (const Case& c : {Case{1, 50, 350}, Case{0, 60, 420}}) {
        SCOPED_TRACE(std::to_string(c.show_toggles) + " at " + std::to_string(c.rate));
        // Fresh lists each case, so the panel from the previous case does not linger.
        create_entity_lists();
        fill_every_list();
        update_rate = c.rate;
        game_state = 1;
        handover_status = 3;
        leaderboard_upload_request = false;
        camera_x = camera_y = 55.0f;
        level_frame = 900;
        area_progress = 4;

        open_status_panel(c.show_toggles);

        // Opening a panel moves to state 11 and clears the hand-over, the camera, the level frame
        // and the area progress. It also raises the leaderboard upload request.
        EXPECT_EQ(game_state, 11);
        EXPECT_EQ(handover_status, 0);
        EXPECT_TRUE(leaderboard_upload_request);
        EXPECT_EQ(camera_x + camera_y, 0.0f);
        EXPECT_EQ(level_frame, 0);
        EXPECT_EQ(area_progress, 0);
        EXPECT_EQ(elements_in_every_list(), 1);
        ASSERT_EQ(status_panel_list->count(), 1);
        const std::shared_ptr<c_sov> panel = status_panel_list->first();
        EXPECT_EQ(current_status_panel, panel);
        EXPECT_EQ(panel->visible, c.show_toggles == 1);
        EXPECT_EQ(panel->end_frame, c.end_frame);
        EXPECT_EQ(panel->state, 0);
        EXPECT_EQ(panel->done, 0);
        EXPECT_EQ(panel->p1_score_text, u"0");
        EXPECT_EQ(panel->top_y, 0.0f);
        EXPECT_EQ(panel->left_x, 0.0f);
        const float rows[7] = {panel->heading_x,     panel->score_label_x, panel->score_box_x, panel->lives_label_x,
                               panel->lives_box_x,   panel->weapon_label_x, panel->weapon_box_x};
        const float row_x[7] = {-130.0f, -94.0f, -100.0f, -94.0f, -94.0f, -94.0f, -94.0f};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(rows[i], row_x[i]) << "row " << i;
        // The ten bar pieces at -75; the step floats after them (none after the sixth) stay 0.
        const std::array<float, 19> bar = {-75, 0, -75, 0, -75, 0, -75, 0, -75, 0, -75, -75, 0, -75, 0, -75, 0, -75, 0};
        EXPECT_EQ(panel->bar_y, bar);
        EXPECT_EQ(panel->toggle1_x, -280);
        EXPECT_EQ(panel->toggle2_x, -280);
    }
}

// Offline, a finished panel is removed in the same update. Online, the host that finishes moves to
// state 7 with hand-over 1 and waits for the partner's 8. The client that finishes keeps state 11
// with hand-over 2 until it sees the host's 7, then moves to 8 and lets go.
TEST_F(GameFlowTest, FinishedPanelsAreLetGoAloneOrTogetherWithThePartner) {
    struct Case {
        const char* what;
        int active;
        int role;
        int partner;
        int done;
        int state_after;
        int handover_after;
        bool panel_stays;
    };
    const Case cases[] = {
        {"one machine, running", 0, 0, 0, 0, 11, 9, true},
        {"one machine, finished: let go in the same update", 0, 0, 0, 1, 11, 0, false},
        {"host finished, client still on its panel: waits", 1, 1, 11, 1, 7, 1, true},
        {"host finished, client finished too", 1, 1, 8, 1, 7, 0, false},
        {"client finished, host still on its panel: waits", 1, 2, 11, 1, 11, 2, true},
        {"client finished, host finished", 1, 2, 7, 1, 8, 0, false},
        {"host running: no hand-over yet", 1, 1, 8, 0, 11, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        create_entity_lists();
        update_rate = 60;
        // open_status_panel also sets current_status_panel, which is taken as the panel under
        // test.
        open_status_panel(0);
        const std::shared_ptr<c_sov> panel = current_status_panel;
        panel->done = c.done;
        netplay_active = static_cast<uint8_t>(c.active);
        netplay_role = c.role;
        set_partner_state(c.partner);
        // Nine is a marker value: the cases whose panel keeps running leave it untouched.
        handover_status = 9;
        level_frame = 12;
        update_status_panels();
        EXPECT_EQ(level_frame, 0) << "the level waits while a panel is up";
        EXPECT_EQ(current_status_panel, panel);
        EXPECT_EQ(game_state, c.state_after);
        EXPECT_EQ(handover_status, c.handover_after);
        EXPECT_EQ(status_panel_list->count(), c.panel_stays ? 1 : 0);
        // None of these cases may start a game over.
        EXPECT_TRUE(gameover_list->empty());
    }
}

// Online, the partner leaves while this side's panel has finished. On the host whose client had
// also finished, the panel is let go, then the game over empties the world, then the panel is
// taken off once more: the second removal must leave the list sound. A second panel behind the
// first is swept away by the game over.
TEST_F(GameFlowTest, APartnerWhoLeftEndsThePanelInAGameOverAndRemovingItTwiceIsHarmless) {
    // The partner's state differs across the cases, yet every one is expected to end in the game
    // over with both panels gone.
    struct Case {
        const char* what;
        int role;
        int partner;
    };
    for (const Case& c : {Case{"host, client finished: released first", 1, 8},
                          Case{"host, client still waiting", 1, 11},
                          Case{"client, host finished: released first", 2, 7}}) {
        SCOPED_TRACE(c.what);
        create_entity_lists();
        update_rate = 60;
        open_status_panel(0);
        const std::shared_ptr<c_sov> first = current_status_panel;
        first->done = 1;
        // A second panel queued behind the finished one, which only the game over's clearing can
        // remove.
        status_panel_list->add_last(std::make_shared<c_sov>());
        netplay_active = 1;
        netplay_role = c.role;
        set_partner_state(c.partner);
        // partner_left is what turns this update into a game over instead of a plain hand-over.
        partner_left = 1;

        update_status_panels();

        EXPECT_EQ(status_panel_list->count(), 0);
        EXPECT_TRUE(status_panel_list->empty());
        // State 17 and gameover_started 1 match what start_game_over(0) sets in the game-over test
        // below.
        EXPECT_EQ(game_state, 17);
        EXPECT_EQ(handover_status, 0);
        EXPECT_EQ(gameover_started, 1);
        ASSERT_EQ(gameover_list->count(), 1);
        EXPECT_EQ(gameover_list->first()->mode, 0);

        // The list goes on working: a new panel is the one and only element a walk meets.
        partner_left = 0;
        open_status_panel(0);
        int visited = 0;
        for (const std::shared_ptr<c_sov>& panel : *status_panel_list) {
            EXPECT_EQ(panel, current_status_panel);
            ++visited;
        }
        EXPECT_EQ(visited, 1);
        EXPECT_EQ(status_panel_list->count(), 1);
    }
}

// ---- Game over ----------------------------------------------------------------------------------------

TEST_F(GameFlowTest, GameOverAndGameEndScreens) {
    // Mode 0 is expected to move to state 17, set gameover_started, clear the hand-over and reset
    // both next-life steps to 1. Mode 1 leaves all of these as they were. Both modes stop the
    // music, zero the camera and area flags, request the upload and leave only the one screen.
    for (int mode : {0, 1}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        create_entity_lists();
        fill_every_list();
        game_state = 16;
        handover_status = 2;
        gameover_started = 0;
        p1_next_life_step = p2_next_life_step = 5;
        host_music_code = 6;
        echo_music_started_6 = 1;
        leaderboard_upload_request = false;
        camera_x = camera_y = 10.0f;
        area_progress = 7;
        area2_event_done = spitter_emerged = 1;

        start_game_over(mode);

        EXPECT_EQ(game_state, mode == 0 ? 17 : 16);
        EXPECT_EQ(gameover_started, mode == 0 ? 1 : 0);
        EXPECT_EQ(handover_status, mode == 0 ? 0 : 2);
        EXPECT_EQ(p1_next_life_step, mode == 0 ? 1 : 5);
        EXPECT_EQ(p2_next_life_step, mode == 0 ? 1 : 5);
        EXPECT_EQ(host_music_code + echo_music_started_6, 0);
        EXPECT_TRUE(leaderboard_upload_request);
        EXPECT_EQ(camera_x + camera_y, 0.0f);
        EXPECT_EQ(area_progress, 0);
        EXPECT_EQ(area2_event_done + spitter_emerged, 0);
        EXPECT_EQ(elements_in_every_list(), 1);
        ASSERT_EQ(gameover_list->count(), 1);
        const std::shared_ptr<c_gamo> screen = gameover_list->first();
        EXPECT_EQ(current_gameover, screen);
        EXPECT_EQ(screen->mode, mode);
        EXPECT_EQ(screen->choice, u"continue");
        EXPECT_EQ(screen->phase, 0);
        // The closed positions, relative to the banner at (-165, 30).
        const std::vector<float> x = {screen->panel_x, screen->outer_x, screen->bar1_x, screen->bar2_x, screen->plate_x,
                                      screen->continue_x, screen->quit_x, screen->score_label_x, screen->score_box_x};
        // Each x is the banner's -165 plus a fixed offset, for example outer_x at -169 and quit_x
        // at 330.
        EXPECT_EQ(x, (std::vector<float>{-165, -169, -127, -120, -110, -90, 330, -94, -100}));
        const std::vector<float> y = {screen->panel_y, screen->upper_y, screen->outer_y, screen->lower_y,
                                      screen->bar1_y,  screen->bar2_y,  screen->plate_y};
        EXPECT_EQ(y, (std::vector<float>{30, 41, 44, 62, 52, 41, 33}));
        const std::array<float, 10> list_y = {250, 0, 250, 0, 295, 0, 295, 0, 295, 0};
        EXPECT_EQ(screen->list_y, list_y);
    }
}

// Only the pickup counter for the area being played is cleared. In area 6, checkpoint 1 selects
// the second counter, and in area 7, checkpoint 2 does.
TEST_F(GameFlowTest, GameOverClearsThePowerUpCountOfTheStretchBeingPlayed) {
    struct Case {
        int area;
        int checkpoint;
        int* cleared;
    };
    const Case cases[] = {
        {1, 0, &pickups_area1}, {2, 0, &pickups_area2},  {3, 0, &pickups_area3},  {4, 0, &pickups_area4},
        {5, 0, &pickups_area5}, {6, 0, &pickups_area6a}, {6, 1, &pickups_area6b}, {7, 0, &pickups_area7a},
        {7, 2, &pickups_area7b},
    };
    int* const counters[] = {&pickups_area1,  &pickups_area2,  &pickups_area3,  &pickups_area4, &pickups_area5,
                             &pickups_area6a, &pickups_area6b, &pickups_area7a, &pickups_area7b};
    for (const Case& c : cases) {
        SCOPED_TRACE("area " + std::to_string(c.area) + " checkpoint " + std::to_string(c.checkpoint));
        // Every counter starts at 4, so a counter cleared by mistake shows up as 0.
        for (int* counter : counters) *counter = 4;
        current_area = c.area;
        // Both checkpoints take the same value; only the one for the current area matters in each
        // case.
        area6_checkpoint = area7_checkpoint = c.checkpoint;
        start_game_over(0);
        for (int* counter : counters) EXPECT_EQ(*counter, counter == c.cleared ? 0 : 4);
    }
}

// ---- Stage-clear countdown ------------------------------------------------------------------------------

// The area scripts raise the countdown once the players have walked out; here the test raises
// it. The closing shutter of the last countdown is still marked as spawned.
TEST_F(GameFlowTest, StageClearShutterAt183NextAreaAndSaveAt201) {
    // The countdown is set to each value from 1 to 201 in turn. This records the update at which
    // the shutter is re-armed, at which it is spawned, and at which the area changes.
    current_area = 2;
    current_slot = 4;
    update_rate = 50;
    // Starting with the shutter marked spawned lets the re-arm at 171 be seen.
    transition_shutter_spawned = 1;
    // The defeat step, the exit count and the level frame are nonzero so that the area change is
    // seen to clear them.
    boss_defeat_step = 2;
    players_exited = 2;
    level_frame = 4000;
    std::vector<int> rearmed_at, spawned_at, area_changed_at;
    for (int n = 1; n <= 201; ++n) {
        const int spawned_before = transition_shutter_spawned;
        const int area_before = current_area;
        // The countdown is written directly each time, so each event is tied to the value n rather
        // than to how the function counts.
        area_transition_frames = n;
        update_area_transition(app_);
        if (spawned_before == 1 && transition_shutter_spawned == 0) rearmed_at.push_back(n);
        if (spawned_before == 0 && transition_shutter_spawned == 1) spawned_at.push_back(n);
        if (current_area != area_before) area_changed_at.push_back(n);
        // At 201 a new panel is opened; the state after that is checked below.
        if (n < 201) {
            EXPECT_EQ(game_state, 11) << n;
        }
    }
    EXPECT_EQ(rearmed_at, std::vector<int>{171});
    EXPECT_EQ(spawned_at, std::vector<int>{183});
    EXPECT_EQ(area_changed_at, std::vector<int>{201});
    EXPECT_EQ(current_area, 3);
    EXPECT_EQ(area_transition_frames, 0);
    EXPECT_EQ(boss_defeat_step, 0);
    EXPECT_EQ(players_exited, 0);
    EXPECT_EQ(level_frame, 0);
    // The next area's status panel, without the option toggles.
    EXPECT_EQ(game_state, 11);
    ASSERT_EQ(status_panel_list->count(), 1);
    EXPECT_FALSE(status_panel_list->first()->visible);
    // 350 follows from the update rate of 50, as 7 × 50.
    EXPECT_EQ(status_panel_list->first()->end_frame, 350);
    // The slot already names the next area.
    ASSERT_TRUE(std::filesystem::exists("data/save_4.dat"));
    // Area 1 is set before reading back, so reading 3 proves the value came from the saved file.
    current_area = 1;
    read_save_slot(app_, save_slot_path(4), u"full");
    EXPECT_EQ(any_save_exists, 1);
    EXPECT_EQ(current_area, 3);
}

// Each player's weapon, rapid fire and lives carry into the next area unless that player is
// waiting to rejoin. A waiting player gets weapon 1, no rapid fire and 0 lives instead.
TEST_F(GameFlowTest, StageClearCarriesEachPlayersWeaponAndLivesUnlessWaitingToRejoin) {
    struct Case {
        const char* what;
        bool area6;
        int p1_waiting, p2_waiting;
        int p1_weapon, p1_rapid, p1_lives;
        int p2_weapon, p2_rapid, p2_lives;
    };
    // Player 1 holds weapon 3 with rapid fire and 2 lives, player 2 weapon 5 and 4 lives; the
    // carried values were 1, 0, 9 before.
    const Case cases[] = {
        {"both carry", false, 0, 0, 3, 1, 2, 5, 0, 4},
        {"player 1 waits to rejoin", false, 1, 0, 1, 0, 0, 5, 0, 4},
        {"player 2 waits to rejoin", false, 0, 1, 3, 1, 2, 1, 0, 0},
        {"area 6's players carry the same", true, 0, 0, 3, 1, 2, 5, 0, 4},
        {"area 6, player 2 waits", true, 0, 1, 3, 1, 2, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        create_entity_lists();
        current_area = c.area6 ? 6 : 1;
        p1_weapon = p2_weapon = 1;
        p1_weapon_upgraded = p2_weapon_upgraded = 0;
        p1_lives = p2_lives = 9;
        p1_waiting_rejoin = c.p1_waiting;
        p2_waiting_rejoin = c.p2_waiting;
        if (c.area6) {
            auto p1 = std::make_shared<c_player2>();
            p1->weapon = 3, p1->rapid = 1, p1->lives = 2;
            auto p2 = std::make_shared<c_player2>();
            p2->player_index = 1, p2->weapon = 5, p2->lives = 4;
            // Player 2 is added before player 1, so a correct result shows the carry follows
            // player_index and not list order.
            area6_player_list->add_last(p2);
            area6_player_list->add_last(p1);
        } else {
            auto p1 = std::make_shared<c_player>();
            p1->weapon = 3, p1->rapid = 1, p1->lives = 2;
            auto p2 = std::make_shared<c_player>();
            p2->player_index = 1, p2->weapon = 5, p2->lives = 4;
            player_list->add_last(p2);
            player_list->add_last(p1);
        }
        // A countdown of 201 triggers the area change in this one update.
        area_transition_frames = 201;
        update_area_transition(app_);
        EXPECT_EQ(current_area, c.area6 ? 7 : 2);
        EXPECT_EQ(p1_weapon, c.p1_weapon);
        EXPECT_EQ(p1_weapon_upgraded, c.p1_rapid);
        EXPECT_EQ(p1_lives, c.p1_lives);
        EXPECT_EQ(p2_weapon, c.p2_weapon);
        EXPECT_EQ(p2_weapon_upgraded, c.p2_rapid);
        EXPECT_EQ(p2_lives, c.p2_lives);
    }
}

// The host counting down reports state 13. A client seeing 13 or 11 from the host moves to 14 and
// starts its own count at 1, then counts on from there. A client whose host is at 16 follows into
// the ending and raises ending_request once.
TEST_F(GameFlowTest, OnlineCountdownStatesFollowTheHost) {
    struct Case {
        const char* what;
        int role;
        int own_state;
        int partner;
        bool game_over_screen;
        int countdown;
        int state_after;
        int countdown_after;
        int ending_request_after;
    };
    const Case cases[] = {
        {"host counting down shows 13", 1, 7, 8, false, 5, 13, 5, 0},
        {"host before its countdown", 1, 7, 8, false, 0, 7, 0, 0},
        {"client sees the host count: 14, and counts itself", 2, 8, 13, false, 0, 14, 1, 0},
        {"client sees the host's next panel already", 2, 8, 11, false, 0, 14, 1, 0},
        {"client counting on", 2, 14, 7, false, 40, 14, 41, 0},
        {"client on its own panel does not count", 2, 11, 13, false, 0, 11, 0, 0},
        {"client with a game-over screen does not start", 2, 17, 13, true, 0, 17, 0, 0},
        {"client follows the host into the ending", 2, 8, 16, false, 0, 16, 0, 1},
        {"client already in the ending", 2, 16, 16, false, 0, 16, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        create_entity_lists();
        // With a game-over screen present, the client must not start the countdown even though the
        // host shows 13.
        if (c.game_over_screen) gameover_list->add_last(std::make_shared<c_gamo>());
        netplay_active = 1;
        netplay_role = c.role;
        game_state = c.own_state;
        set_partner_state(c.partner);
        area_transition_frames = c.countdown;
        // Cleared each case, so a 1 can come only from this update.
        ending_request = 0;
        update_area_transition(app_);
        EXPECT_EQ(game_state, c.state_after);
        EXPECT_EQ(area_transition_frames, c.countdown_after);
        EXPECT_EQ(ending_request, c.ending_request_after);
    }
}

}  // namespace test_game_flow
}  // namespace zv
