// The online lobby panel (dialog 16): its slides by net state, the panel's own opening, pushing
// aside and closing, the request time-outs, the creator's waiting notice, the lobby list with its
// scroll, the join (refused with no lobby, and on page 42 for another partner), the ready keys of
// both sides, a partner leaving, the start countdown with the client taking the host's rate, and
// the way back from the online choice to the player count with and without Steam.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/lobby_screens.h"
#include "frontend/menu_input.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/steam/online_backend.h"
#include "platform/steam/steam_api.h"
#include "platform/steam_test_support.h"
#include "shell/shell_state.h"
#include "steam/lobby.h"
#include "dialog_test_support.h"

namespace zv {
namespace test_lobby_panel {

using test::DialogWorld;

// Each test starts on page 41 with dialog 16 as the panel at timer 3, and with the packets,
// partner id, send cycle and lobby object cleared. A case therefore sees only what it sets, even
// though all of these are globals that outlive a single test.
class LobbyPanel : public DialogWorld {
protected:
    // The base set-up runs first, and the page, panel and globals set here are laid over what it
    // builds.
    void SetUp() override {
        DialogWorld::SetUp();
        // A fresh menu sound for each test lets tests such as the first-choice and no-lobby ones
        // expect absolute counts (3 and 0) instead of differences from a starting count.
        snd_menu = std::make_shared<c_Sound>();
        netplay_selected = 0;
        netplay_in_packet = NetplayFramePacket{};
        netplay_out_packet = NetplayFramePacket{};
        send_cycle = 0;
        netplay_partner_id = CSteamID{};
        network_transport_made = 0;
        // There is no lobby object until steam_on makes one, so the tests without Steam run with
        // none.
        steam_lobby.reset();
        intro->page = 41;
        // Timer 3 is also the value the slide cases restore before each run; the opening test sets
        // 1 itself.
        panel = dialog(16, false);
        panel->timer = 3;
    }
    // steam_lobby is dropped here, inside TearDown. That happens before the PanelSide back ends
    // are destroyed, since they are fixture members that go only with the fixture object, so the
    // back ends outlive the lobby object that hears them.
    void TearDown() override {
        steam_lobby.reset();
        network_transport_made = 0;
        steam_running = 0;
        steam_persona_name.clear();
        netplay_selected = 0;
        send_cycle = 0;
        DialogWorld::TearDown();
    }

    // Steam running with its objects made and the online choice in force; the lobby object is the
    // game's own, its answers set by hand where a case needs them.
    void steam_on() {
        // The running flag, the transport flag and the online choice are raised together. The
        // no-request test then lowers netplay_selected alone, to show that the lobby request waits
        // on it even with Steam running.
        steam_running = 1;
        network_transport_made = 1;
        netplay_selected = 1;
        // Each call replaces any earlier lobby object, so flags set on a previous one do not carry
        // over.
        steam_lobby = std::make_shared<CLobby>();
    }

    // Only the panel dialog is stepped, not the menu screens or the clocks. This is why the
    // stranded-menu test drives advance_clocks and update_menu_screens itself.
    void frames(int n) { run_dialog_frames(*panel, n); }
    // Counts snd_menu on channel 11 only; the panel's opening sound is snd_menu2 on channel 6,
    // which the opening test counts separately.
    int menu_sounds() { return times_heard(snd_menu, sfx_channel_11); }

    std::shared_ptr<c_med> panel;
};

// ---- Slides ------------------------------------------------------------------------------------------

struct SlideCase {
    const char* what;
    int page;
    int net_state;
    float x;
    // Written to panel->f5 before the slide; end_box is compared with f5 after it.
    float box;
    bool joining;
    int frames;  // the frame on which the slide ends; one frame earlier it still runs
    int end_state;
    float end_x;
    float end_box;
    // Extra checks on the intro after the final frame; null where the state, x and box are all
    // that change.
    std::function<void(const c_Intro&)> check;
};

// The cases run one after another on the same panel, so every field a slide reads or clears is
// reset at the top of the loop.
TEST_F(LobbyPanel, EachSlideEndsInItsStateWithItsEffects) {
    const SlideCase cases[] = {
        {"4: the box in to waiting, a create", 41, 4, -200, 330, false, 9, 5, -200, 207,
         [](const c_Intro&) { EXPECT_EQ(lobby_state, 1); }},
        {"4: the box in to waiting, a join", 41, 4, -200, 330, true, 9, 5, -200, 207,
         [](const c_Intro&) { EXPECT_EQ(lobby_state, 5); }},
        {"6 on page 41: back to the first choice", 41, 6, -200, 85, true, 19, 1, 53, 351,
         [](const c_Intro& i) {
             EXPECT_FALSE(i.joining);
             EXPECT_EQ(i.page, 41);
         }},
        {"6 on page 42: home to the main page", 42, 6, -200, 85, false, 21, 0, -490, 379,
         [](const c_Intro& i) {
             EXPECT_EQ(i.page, 0);
             EXPECT_EQ(i.backdrop_offset, 243);
             EXPECT_EQ(player_count, 1);
         }},
        {"7: the box wide for the members", 41, 7, -200, 207, false, 9, 8, -200, 85, nullptr},
        {"9: the box back to waiting", 41, 9, -200, 85, false, 9, 5, -200, 207,
         [](const c_Intro& i) { EXPECT_EQ(i.yes_no_row, 0); }},
        {"10 on page 41: on to the player set-up", 41, 10, -200, 85, false, 21, 11, -490, 379,
         [](const c_Intro& i) {
             EXPECT_EQ(i.page, 11);
             EXPECT_EQ(player_count, 2);
             EXPECT_EQ(slot_is_netplay, 1);
         }},
        {"10 on page 42: the start countdown goes on", 42, 10, -200, 85, false, 21, 0, -490, 379,
         [](const c_Intro& i) {
             EXPECT_EQ(i.page, 20);
             EXPECT_EQ(i.start_frames, 20);
         }},
        {"12: pushed aside for a search", 41, 12, 53, 330, false, 19, 13, -200, 330,
         [](const c_Intro& i) { EXPECT_EQ(i.net_message, u"Searching..."); }},
        {"13: the box in to searching", 41, 13, -200, 330, false, 13, 14, -200, 155,
         [](const c_Intro&) { EXPECT_EQ(lobby_state, 2); }},
        {"15 on page 41: the search left", 41, 15, -200, 155, false, 19, 1, 53, 421,
         [](const c_Intro& i) {
             EXPECT_EQ(i.lobby_list_top, 0);
             EXPECT_EQ(i.lobby_count, 0);
         }},
        {"15 on page 42: home to the main page", 42, 15, -200, 155, false, 21, 0, -490, 449,
         [](const c_Intro& i) { EXPECT_EQ(i.page, 0); }},
        {"16: the box wide for the list", 41, 16, -200, 155, false, 6, 17, -200, 85, nullptr},
        {"18: out to join", 41, 18, -200, 85, false, 21, 19, -490, 379,
         [](const c_Intro& i) {
             EXPECT_TRUE(i.joining);
             EXPECT_EQ(i.net_message, u"Joining a lobby...");
         }},
        {"19: back to wait for the join", 41, 19, -490, 379, true, 21, 4, -200, 379,
         [](const c_Intro& i) { EXPECT_EQ(i.lobby_choice, 0); }},
        {"20: back to search on page 42", 42, 20, -490, 330, false, 21, 13, -200, 330,
         [](const c_Intro& i) { EXPECT_TRUE(i.joining); }},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.what);
        intro->page = c.page;
        intro->net_state = c.net_state;
        intro->joining = c.joining;
        // Page 42 cases begin with the countdown parked at 11, as the game-start tests leave it
        // for a resumed online slot.
        intro->start_frames = c.page == 42 ? 11 : 0;
        // Non-zero list top, count, choice and yes/no row make their checked clearing visible. For
        // example, slide 15 on page 41 must bring the top from 3 and the count from 9 down to 0.
        intro->lobby_list_top = 3;
        intro->lobby_count = 9;
        intro->lobby_choice = 2;
        intro->yes_no_row = 1;
        panel->x = c.x;
        panel->f5 = c.box;
        panel->timer = 3;
        // Running one frame short and then one more pins the slide's exact length. For "4: the box
        // in", after 8 frames the state is still 4; the ninth frame makes it 5 and f5 reads 207,
        // down from 330.
        frames(c.frames - 1);
        EXPECT_EQ(intro->net_state, c.net_state) << "one frame before the end";
        frames(1);
        EXPECT_EQ(intro->net_state, c.end_state);
        EXPECT_FLOAT_EQ(panel->x, c.end_x);
        EXPECT_FLOAT_EQ(panel->f5, c.end_box);
        if (c.check) c.check(*intro);
    }
}

// The panel's own slides: it opens in to 53 (the first choice), is pushed aside to -200 for a
// create ("Creating lobby..."), and closes out to -170, which hands the menu back to the player count.
TEST_F(LobbyPanel, OpeningPushingAsideAndClosing) {
    // The panel starts at -170 with timer 1. It stays in net state 0 for 15 frames and reaches
    // state 1 at x 53 on the 16th. The leftover timers, count, ready flag, chosen index and active
    // flag are set so the following frame can show them all cleared.
    panel->x = -170;
    panel->timer = 1;
    intro->lobby_timers = {600, 7, 9};
    intro->lobby_count = 4;
    intro->client_ready = true;
    chosen_lobby_index = 3;
    netplay_active = 1;
    frames(15);
    EXPECT_EQ(intro->net_state, 0);
    frames(1);
    EXPECT_EQ(intro->net_state, 1);
    EXPECT_FLOAT_EQ(panel->x, 53);
    // The clearing happens on the first frame after state 1 is reached, and the sound comes one
    // frame later. Thirty further frames add no second play.
    frames(1);
    EXPECT_EQ(intro->lobby_timers, (std::array<int, 3>{0, 0, 0})) << "the first choice starts every request afresh";
    EXPECT_EQ(intro->lobby_count, 0);
    EXPECT_FALSE(intro->client_ready);
    EXPECT_EQ(chosen_lobby_index, 0);
    EXPECT_EQ(netplay_active, 0);
    EXPECT_EQ(times_heard(snd_menu2, sfx_channel_6), 0);
    frames(1);
    EXPECT_EQ(times_heard(snd_menu2, sfx_channel_6), 1) << "the opening sound on the second frame of the choice";
    frames(30);
    EXPECT_EQ(times_heard(snd_menu2, sfx_channel_6), 1);

    // The push-aside for a create takes 19 frames: after 18 the state is still 3 and the timer
    // reads 2; on the 19th the state is 4, x is -200 and the creating message is shown.
    intro->net_state = 3;
    frames(18);
    EXPECT_EQ(panel->timer, 2);
    EXPECT_EQ(intro->net_state, 3);
    frames(1);
    EXPECT_EQ(intro->net_state, 4);
    EXPECT_FLOAT_EQ(panel->x, -200);
    EXPECT_EQ(intro->net_message, u"Creating lobby...");

    // Row 2 is the back row, whose confirm the first-choice test shows leads to state 2. From x
    // 53, 16 frames close the panel to -170 with timer 0, and the menu returns to page 10 with the
    // row reset.
    panel->x = 53;
    intro->net_state = 2;
    intro->lobby_menu_row = 2;
    frames(15);
    EXPECT_EQ(intro->page, 41);
    frames(1);
    EXPECT_EQ(panel->timer, 0);
    EXPECT_FLOAT_EQ(panel->x, -170);
    EXPECT_EQ(intro->net_state, 0);
    EXPECT_EQ(intro->lobby_menu_row, 0);
    EXPECT_EQ(intro->page, 10);
}

// ---- Time-outs and the creator's waiting notice ------------------------------------------------------

TEST_F(LobbyPanel, ARequestSaysItFailedOnItsSixHundredthFrameAndGoesOn) {
    // The timer column picks which entry of lobby_timers must read 600: index 0 for a create
    // (lobby state 1, not joining), 2 for a join (lobby state 5, joining) and 1 for a search (net
    // state 14). The value -1 marks the cases where no message is expected, and in those the
    // column is never used.
    struct Case {
        int net_state;
        int lobby;
        bool joining;
        int timer;
        const char16_t* message;
    };
    const Case cases[] = {
        {5, 1, false, 0, u"Failed to create a lobby!"},
        {5, 5, true, 2, u"Failed to join a lobby!"},
        {14, 2, false, 1, u"Failed to find a lobby!"},
        {5, 1, true, -1, nullptr},  // the joiner is not creating
        {5, 5, false, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("net state " + std::to_string(c.net_state) + ", lobby state " + std::to_string(c.lobby));
        intro->net_state = c.net_state;
        intro->joining = c.joining;
        intro->lobby_timers = {0, 0, 0};
        intro->net_message = u"before";
        lobby_state = c.lobby;
        // For 599 frames the message is untouched, and the 600th frame writes the failure. The
        // five frames after that show the net and lobby states unchanged, so the failure is
        // reported without the request being dropped.
        frames(599);
        EXPECT_EQ(intro->net_message, u"before");
        frames(1);
        if (c.message) {
            EXPECT_EQ(intro->lobby_timers[static_cast<size_t>(c.timer)], 600);
            EXPECT_EQ(intro->net_message, c.message);
        } else {
            EXPECT_EQ(intro->net_message, u"before");
            EXPECT_EQ(intro->lobby_timers, (std::array<int, 3>{0, 0, 0}));
        }
        frames(5);
        EXPECT_EQ(intro->net_state, c.net_state);
        EXPECT_EQ(lobby_state, c.lobby) << "the request stays";
    }
}

TEST_F(LobbyPanel, WaitingForPlayerTwoComes199FramesAfterLobbyCreatedAndNotAgain) {
    // With Steam on, the lobby object's created flag stands in for the create answer. The persona
    // name is written as UTF-8 bytes and checked below in its decoded form.
    steam_on();
    steam_persona_name = "Zo\xC3\xAB";
    intro->net_state = 5;
    lobby_state = 1;
    // Three frames without the flag leave the lobby state at 1. The frame after the flag is raised
    // moves it to 3 with "Lobby created!".
    frames(3);
    EXPECT_EQ(lobby_state, 1) << "no answer yet";
    steam_lobby->created = true;
    frames(1);
    EXPECT_EQ(lobby_state, 3);
    EXPECT_EQ(intro->net_message, u"Lobby created!");
    EXPECT_EQ(app.lobby_member1, u"Zo\u00EB") << "the persona name read as UTF-8";
    // After 198 more frames the created message still shows; one frame later the waiting notice
    // appears and lobby_wait_frames reads 200.
    frames(198);
    EXPECT_EQ(intro->net_message, u"Lobby created!");
    frames(1);
    EXPECT_EQ(intro->net_message, u"Waiting for player 2...");
    EXPECT_EQ(lobby_wait_frames, 200);

    // Player 2 came and went: the lobby waits again, and the notice does not come back.
    lobby_state = 7;
    intro->net_state = 8;
    panel->f5 = 85;
    frames(1);
    EXPECT_EQ(intro->net_message, u"Player 2 has left!");
    EXPECT_EQ(intro->net_state, 9);
    EXPECT_EQ(lobby_state, 3);
    frames(400);
    EXPECT_EQ(intro->net_state, 5);
    EXPECT_EQ(intro->net_message, u"Player 2 has left!");
}

// Without the online choice in force no request is made, even with Steam running; the count goes on.
TEST_F(LobbyPanel, NoRequestWhileTheOnlineChoiceIsNotInForce) {
    // created is already true, yet for 10 frames the lobby state stays 1 while the time-out
    // counter still advances to 10. The answer is taken on the first frame after netplay_selected
    // is raised.
    steam_on();
    netplay_selected = 0;
    steam_lobby->created = true;
    intro->net_state = 5;
    lobby_state = 1;
    frames(10);
    EXPECT_EQ(lobby_state, 1);
    EXPECT_EQ(intro->lobby_timers[0], 10);
    netplay_selected = 1;
    frames(1);
    EXPECT_EQ(lobby_state, 3);
}

// The unfinished-session box of page 42 drops in 5 a frame to 0 and leaves the same way in the
// states that leave the page; below page 42 it stays out of sight.
TEST_F(LobbyPanel, TheResumeBoxOfPageFortyTwo) {
    // The case columns are the page, the net state, the start of f4, the frames run and the
    // expected f4. From -100, f4 climbs 5 a frame, so 19 frames give -5, 20 give 0, and 40 stay at
    // 0. In states 6, 15 and 10 it falls 5 a frame from 0, so 3 frames give -15. Pages 41 and 20
    // put it at -100 within one frame.
    struct Case {
        int page;
        int net_state;
        float from;
        int frames;
        float to;
    };
    const Case cases[] = {
        {42, 5, -100, 19, -5},  {42, 5, -100, 20, 0}, {42, 5, -100, 40, 0}, {42, 6, 0, 3, -15},
        {42, 15, 0, 1, -5},     {42, 10, 0, 2, -10},  {41, 5, 0, 1, -100},  {20, 0, -30, 1, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + ", net state " + std::to_string(c.net_state));
        intro->page = c.page;
        intro->net_state = c.net_state;
        // Every case has the countdown at the parked value and the panel parked at -200 with the
        // box at 207, so only the page and the net state differ.
        intro->start_frames = 11;
        panel->x = -200;
        panel->f5 = 207;
        panel->f4 = c.from;
        frames(c.frames);
        EXPECT_FLOAT_EQ(panel->f4, c.to);
    }
}

// ---- Partners leaving -------------------------------------------------------------------------------

TEST_F(LobbyPanel, APartnerLeavingInStatesFiveAndEight) {
    // A host keeps its lobby: the lobby state returns to 3, and net state 8 becomes 9 while 5
    // stays 5. A client's lobby state stays 6 and its net state becomes 6, the state that leads
    // back to the first choice. The message names the other player.
    struct Case {
        const char* what;
        int net_state;
        bool joining;
        int lobby;
        int role;
        int end_state;
        int end_lobby;
        const char16_t* message;
    };
    const Case cases[] = {
        {"host showing both members", 8, false, 7, 1, 9, 3, u"Player 2 has left!"},
        {"client showing both members", 8, true, 6, 2, 6, 6, u"Player 1 has left!"},
        {"host ready and waiting", 5, false, 7, 1, 5, 3, u"Player 2 has left!"},
        {"client ready and waiting", 5, true, 6, 2, 6, 6, u"Player 1 has left!"},
    };
    steam_on();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        intro->net_state = c.net_state;
        intro->joining = c.joining;
        // Both flags start raised in the ready-and-waiting cases and at least one in the others.
        // The checks show that every case lowers both flags, drops the packet flag, the second
        // member's name and the counter.
        intro->host_ready = !c.joining || c.net_state == 5;
        intro->client_ready = c.joining;
        lobby_state = c.lobby;
        netplay_role = c.role;
        packet_arrived = 1;
        app.lobby_member2 = u"someone";
        // Box 85 goes with state 8, which shows both members, and 207 with waiting in state 5,
        // matching the end boxes of slides 7 and 9.
        panel->f5 = c.net_state == 8 ? 85 : 207;
        frames(1);
        EXPECT_EQ(intro->net_state, c.end_state);
        EXPECT_EQ(lobby_state, c.end_lobby);
        EXPECT_EQ(intro->net_message, c.message);
        EXPECT_FALSE(intro->host_ready);
        EXPECT_FALSE(intro->client_ready);
        EXPECT_EQ(packet_arrived, 0);
        EXPECT_EQ(app.lobby_member2, u"");
        EXPECT_EQ(intro->lobby_counter, 0);
    }
}

// ---- The ready keys and the start ------------------------------------------------------------------

TEST_F(LobbyPanel, EachSideConfirmsItsOwnReadiness) {
    // On row 1 a confirm raises only the presser's own flag (the host's for the creator, the
    // client's for the joiner) and goes to state 9. On row 0 it goes to state 6 with neither flag
    // raised. Every press plays exactly one menu sound.
    struct Case {
        bool joining;
        int row;
        int end_state;
        bool host_ready;
        bool client_ready;
    };
    for (const Case& c : {Case{false, 1, 9, true, false}, Case{true, 1, 9, false, true}, Case{true, 0, 6, false, false},
                          Case{false, 0, 6, false, false}}) {
        SCOPED_TRACE(std::string(c.joining ? "joiner" : "creator") + " row " + std::to_string(c.row));
        intro->net_state = 8;
        intro->joining = c.joining;
        intro->host_ready = false;
        intro->client_ready = false;
        intro->yes_no_row = c.row;
        const int sounds = menu_sounds();
        handle_lobby_keys(app, k_press_confirm);
        EXPECT_EQ(intro->net_state, c.end_state);
        EXPECT_EQ(intro->host_ready, c.host_ready);
        EXPECT_EQ(intro->client_ready, c.client_ready);
        EXPECT_EQ(menu_sounds(), sounds + 1);
    }
}

// Both ready for 200 frames: the game starts, and only a client whose rate differs from the
// host's takes it.
TEST_F(LobbyPanel, TheCountdownStartsTheGameAndOnlyTheClientTakesADifferentRate) {
    // Role 2 is the client and takes the host's rate; role 1 keeps its own. For example, a client
    // at 60 against a host at 50 ends at 50 with fw_update_rate_copy at 50, and a client at 60
    // against 60 ends at 60 with the copy still 0.
    struct Case {
        int role;
        int own_rate;
        int host_rate;
        int end_rate;
    };
    for (const Case& c : {Case{2, 60, 50, 50}, Case{2, 50, 60, 60}, Case{2, 60, 60, 60}, Case{1, 60, 50, 60}}) {
        SCOPED_TRACE("role " + std::to_string(c.role) + ", " + std::to_string(c.own_rate) + " against " +
                     std::to_string(c.host_rate));
        intro->net_state = 5;
        intro->host_ready = true;
        intro->client_ready = true;
        intro->lobby_counter = 0;
        panel->f5 = 207;
        netplay_role = c.role;
        update_rate = c.own_rate;
        edit_update_rate = c.own_rate;
        fw_update_rate_copy = 0;
        // The host's rate is read from the incoming frame packet at k_packet_update_rate.
        netplay_in_packet.poke_u8(k_packet_update_rate, c.host_rate);
        // After 199 frames with both sides ready, the session is already marked active and
        // announced, but the rate is unchanged. The 200th frame moves to state 10 and applies the
        // rate.
        frames(199);
        EXPECT_EQ(intro->net_state, 5);
        EXPECT_EQ(intro->lobby_counter, 199);
        EXPECT_EQ(netplay_active, 1);
        EXPECT_EQ(intro->net_message, u"Start netplay session...");
        EXPECT_EQ(update_rate, c.own_rate);
        frames(1);
        EXPECT_EQ(intro->net_state, 10);
        EXPECT_EQ(update_rate, c.end_rate);
        EXPECT_EQ(edit_update_rate, c.end_rate);
        EXPECT_EQ(fw_update_rate_copy, c.end_rate != c.own_rate ? c.end_rate : 0) << "applied only on a change";
    }
}

// Lowering either flag for a single frame is enough to bring the counter from 50 back to 0 and
// clear netplay_active.
TEST_F(LobbyPanel, OneSideNotReadyStopsTheCountdown) {
    intro->net_state = 5;
    intro->host_ready = true;
    intro->client_ready = true;
    panel->f5 = 207;
    frames(50);
    EXPECT_EQ(intro->lobby_counter, 50);
    intro->client_ready = false;
    frames(1);
    EXPECT_EQ(intro->lobby_counter, 0);
    EXPECT_EQ(netplay_active, 0);
}

// ---- The first choice and the search keys --------------------------------------------------------

TEST_F(LobbyPanel, TheFirstChoiceMovesWithinItsThreeRows) {
    // The row stays in 0 to 2: up on 0 stays 0, and down on 2 stays 2.
    intro->net_state = 1;
    const int presses[] = {k_press_up, k_press_down, k_press_down, k_press_down, k_press_up};
    const int rows[] = {0, 1, 2, 2, 1};
    for (size_t k = 0; k < std::size(presses); ++k) {
        handle_lobby_keys(app, presses[k]);
        EXPECT_EQ(intro->lobby_menu_row, rows[k]) << "press " << k;
    }
    // The three confirms lead from rows 0, 1 and 2 to states 3 (the create push-aside), 12 (the
    // search push-aside) and 2 (closing). The total of 3 menu sounds shows that the five row moves
    // added none on this channel.
    for (const auto& [row, state] : std::vector<std::pair<int, int>>{{0, 3}, {1, 12}, {2, 2}}) {
        intro->net_state = 1;
        intro->lobby_menu_row = row;
        handle_lobby_keys(app, k_press_confirm);
        EXPECT_EQ(intro->net_state, state) << "row " << row;
    }
    EXPECT_EQ(menu_sounds(), 3);
}

// Choice 2 is the join choice in state 17. With no lobbies counted it only sets the message: no
// state change, no lobby request and no sound.
TEST_F(LobbyPanel, AJoinWithNoLobbyOnlySaysSo) {
    intro->net_state = 17;
    intro->lobby_choice = 2;
    intro->lobby_count = 0;
    handle_lobby_keys(app, k_press_confirm);
    EXPECT_EQ(intro->net_message, u"There's no lobby to join!");
    EXPECT_EQ(intro->net_state, 17);
    EXPECT_EQ(lobby_state, 0);
    EXPECT_EQ(menu_sounds(), 0);
}

// Choice 1 starts a new search. Without Steam it only plays the sound. With Steam and a list
// already come it asks again: lobby state 2, count, top and names cleared, list_ready lowered and
// "Searching..." shown.
TEST_F(LobbyPanel, ANewSearchAsksAgainOnlyOnceAListHasCome) {
    for (const bool steam : {false, true}) {
        SCOPED_TRACE(steam ? "Steam running" : "no Steam");
        if (steam) steam_on();
        if (steam) steam_lobby->list_ready = true;
        intro->net_state = 17;
        intro->lobby_choice = 1;
        intro->lobby_count = 7;
        intro->lobby_list_row = 3;
        intro->lobby_list_top = 2;
        app.lobby_name[0] = u"old";
        lobby_state = 4;
        const int sounds = menu_sounds();
        handle_lobby_keys(app, k_press_confirm);
        EXPECT_EQ(menu_sounds(), sounds + 1);
        EXPECT_EQ(lobby_state, steam ? 2 : 4);
        EXPECT_EQ(intro->lobby_count, steam ? 0 : 7);
        EXPECT_EQ(intro->lobby_list_top, steam ? 0 : 2);
        EXPECT_EQ(app.lobby_name[0], steam ? u"" : u"old");
        if (steam) { EXPECT_FALSE(steam_lobby->list_ready); }
        if (steam) { EXPECT_EQ(intro->net_message, u"Searching..."); }
    }
}

// ---- Lobbies listed by a real back end ---------------------------------------------------------------

// Lobbies of other back ends on loopback, each with its "name", and one back end that has listed
// them, as the lobby object's list answer leaves them: ids in the records, the count, the flag.
class ListedLobbies : public LobbyPanel {
protected:
    // One owner back end is made per name, each opening a lobby with that name and type. Each
    // owner's port is added to the lister's settings at the loopback address, so the lister can
    // find them.
    void list(const std::vector<std::string>& names, const char* type) {
        OnlineSettings settings = test::loopback_settings("lister");
        for (const std::string& name : names) {
            owners.push_back(std::make_unique<OnlineBackend>(test::loopback_settings("owner")));
            test::open_lobby(*owners.back(), name.c_str(), type);
            settings.lobby_addresses.push_back({0x7F000001u, owners.back()->port()});
        }
        lister = std::make_unique<OnlineBackend>(settings);
        test::Answer<LobbyMatchList_t> answer;
        // The type filter means only lobbies of that type are counted, so the ASSERT below expects
        // exactly one per name.
        lister->matchmaking()->AddRequestLobbyListStringFilter("type", type, k_ELobbyComparisonEqual);
        answer.expect(lister->matchmaking()->RequestLobbyList());
        // Waits up to 3000 rounds of about 1 ms for the list answer, running every back end's
        // callbacks in each round so that requests and replies can pass between them.
        for (int k = 0; k < 3000 && !answer.value; ++k) {
            for (const auto& owner : owners) owner->run_callbacks();
            lister->run_callbacks();
            usleep(1000);
        }
        ASSERT_TRUE(answer.value.has_value());
        ASSERT_EQ(answer.value->m_nLobbiesMatching, names.size());
        // The lister is made current before steam_on builds the lobby object. The records are then
        // filled in the way the object's list answer leaves them.
        use.emplace(*lister);
        steam_on();
        steam_lobby->lobby_count = static_cast<int>(names.size());
        for (size_t i = 0; i < names.size(); ++i)
            steam_lobby->lobbies[i].id = lister->matchmaking()->GetLobbyByIndex(static_cast<int>(i));
        steam_lobby->list_ready = true;
    }
    // Reads the name by the record's lobby id from the lister, so the rows are compared with
    // whatever order the back end listed the lobbies in, not the order of the names given.
    String record_name(int record) {
        const CSteamID id = steam_lobby->lobbies[static_cast<size_t>(record)].id;
        return utf8_to_string(lister->matchmaking()->GetLobbyData(id, "name"));
    }
    // Ends the scope that made the lister current before the base teardown clears the shared
    // globals.
    void TearDown() override {
        use.reset();
        LobbyPanel::TearDown();
    }

    // The owners are kept alive for the whole test so their lobbies stay listed and record_name
    // can still read their data.
    std::vector<std::unique_ptr<OnlineBackend>> owners;
    std::unique_ptr<OnlineBackend> lister;
    std::optional<ScopedOnlineBackend> use;
};

// Seven lobbies with a five-row window. One frame in state 14 counts them and moves to 16; six
// more finish slide 16 to state 17.
TEST_F(ListedLobbies, FiveOfSevenAreNamedFromTheTopAndTheListScrolls) {
    list({"Ann", "Bo", "Cy", "Dee", "Eve", "Fay", "Gus"}, "new game");
    intro->net_state = 14;
    lobby_state = 2;
    panel->f5 = 155;
    frames(1);
    EXPECT_EQ(intro->net_message, u"Lobbies found: 7");
    EXPECT_EQ(intro->lobby_count, 7);
    EXPECT_EQ(lobbies_listed, 7);
    EXPECT_EQ(lobby_state, 4);
    EXPECT_EQ(intro->net_state, 16);
    frames(6);
    ASSERT_EQ(intro->net_state, 17);

    // Each of the five rows must hold the name of record top+r and must not be empty.
    const auto rows_show_from = [&](int top) {
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(app.lobby_name[static_cast<size_t>(r)], record_name(top + r)) << "row " << r << " from " << top;
            EXPECT_FALSE(app.lobby_name[static_cast<size_t>(r)].empty());
        }
    };
    rows_show_from(0);
    struct Step {
        int press;
        int row;
        int top;
    };
    // Down moves the row to 4, then scrolls the top to its limit of 2 (seven lobbies minus five
    // rows). Up moves the row back to 0, then scrolls the top to 0. The chosen index is row plus
    // top, so row 4 with top 2 chooses 6, the last lobby.
    const Step steps[] = {
        {k_press_down, 1, 0}, {k_press_down, 2, 0}, {k_press_down, 3, 0}, {k_press_down, 4, 0},
        {k_press_down, 4, 1}, {k_press_down, 4, 2}, {k_press_down, 4, 2},  // the last two lobbies scroll in
        {k_press_up, 3, 2},   {k_press_up, 2, 2},   {k_press_up, 1, 2},   {k_press_up, 0, 2},
        {k_press_up, 0, 1},   {k_press_up, 0, 0},   {k_press_up, 0, 0},
    };
    for (size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        handle_lobby_keys(app, steps[k].press);
        frames(1);
        EXPECT_EQ(intro->lobby_list_row, steps[k].row);
        EXPECT_EQ(intro->lobby_list_top, steps[k].top);
        EXPECT_EQ(chosen_lobby_index, steps[k].row + steps[k].top);
        rows_show_from(steps[k].top);
    }
}

// Only the lobby object is set up here, and the list comes with no lobbies. The count reads 0, the
// state stays 14, and nothing is chosen.
TEST_F(ListedLobbies, NoLobbyFoundStaysSearching) {
    intro->net_state = 14;
    lobby_state = 2;
    panel->f5 = 155;
    steam_on();
    steam_lobby->list_ready = true;
    frames(3);
    EXPECT_EQ(intro->net_message, u"Lobbies found: 0");
    EXPECT_EQ(intro->net_state, 14);
    EXPECT_EQ(chosen_lobby_index, 0);
}

// Resuming (page 42) rejoins only the lobby named after the partner kept with the save; a new online
// game (page 41) joins any.
TEST_F(ListedLobbies, PageFortyTwoJoinsOnlyThePartnersLobby) {
    // A single lobby named "Alice" of type "continue".
    list({"Alice"}, "continue");
    struct Case {
        int page;
        const char16_t* partner;
        bool joins;
    };
    // On page 42, partner "Bob" is refused with "Lobby doesn't match!", no state change and no
    // sound. Partner "Alice" joins (state 18, lobby state 5). On page 41, "Bob" joins as well,
    // since any lobby is accepted there.
    for (const Case& c : {Case{42, u"Bob", false}, Case{42, u"Alice", true}, Case{41, u"Bob", true}}) {
        SCOPED_TRACE(std::to_string(c.page) + " with partner " + string_to_utf8(c.partner));
        intro->page = c.page;
        intro->net_state = 17;
        intro->lobby_count = 1;
        intro->lobby_choice = 2;
        intro->net_message = u"Lobbies found: 1";
        app.partner_name = c.partner;
        lobby_state = 4;
        const int sounds = menu_sounds();
        handle_lobby_keys(app, k_press_confirm);
        EXPECT_EQ(intro->net_state, c.joins ? 18 : 17);
        EXPECT_EQ(lobby_state, c.joins ? 5 : 4);
        EXPECT_EQ(intro->net_message, c.joins ? u"Lobbies found: 1" : u"Lobby doesn't match!");
        EXPECT_EQ(menu_sounds(), sounds + (c.joins ? 1 : 0));
    }
}

// ---- Both sides with real back ends ----------------------------------------------------------------

// The panel on one side of a real lobby on loopback; the other side is a back end driven by hand.
class PanelSide : public LobbyPanel {
protected:
    // The scope ends before the base teardown, as in ListedLobbies.
    void TearDown() override {
        use.reset();
        LobbyPanel::TearDown();
    }
    // This side's back end made current, with Steam on and the lobby object made on it.
    void be(OnlineBackend& own, const char* persona) {
        use.emplace(own);
        steam_on();
        steam_persona_name = persona;
        steam_lobby->persona_name = persona;
        mine = &own;
    }
    // Frames of the panel with both back ends answering, until `done` or the limit.
    bool frames_until(const std::function<bool()>& done, int limit = 3000) {
        for (int k = 0; k < limit; ++k) {
            if (done()) return true;
            frames(1);
            mine->run_callbacks();
            if (other) other->run_callbacks();
            usleep(1000);
        }
        return done();
    }
    // The one frame-packet block the other side has received since the last look, or none.
    std::optional<NetplayFramePacket> block_received() {
        other->networking()->AcceptP2PSessionWithUser(mine->self());
        std::optional<NetplayFramePacket> got;
        for (int k = 0; k < 2000 && !got; ++k) {
            mine->run_callbacks();
            other->run_callbacks();
            other->networking()->AcceptP2PSessionWithUser(mine->self());
            uint32_t size = 0;
            while (other->networking()->IsP2PPacketAvailable(&size)) {
                NetplayFramePacket block;
                uint32_t read = 0;
                CSteamID from;
                other->networking()->ReadP2PPacket(block.bytes.data(), k_packet_size, &read, &from);
                // Packets of another size or from another sender are read and discarded.
                if (read == static_cast<uint32_t>(k_packet_size) && from == mine->self()) got = block;
            }
            usleep(1000);
        }
        return got;
    }
    // Each key is followed by one panel frame, so the slide or message it starts has begun before
    // the next check.
    void press(int key) {
        handle_lobby_keys(app, key);
        frames(1);
    }

    // The lobby object (made in the fixture) hears these back ends: they outlive it.
    std::unique_ptr<OnlineBackend> own_backend;
    std::unique_ptr<OnlineBackend> other_backend;
    // Non-owning pointers into the back ends above.
    OnlineBackend* mine = nullptr;
    OnlineBackend* other = nullptr;
    std::optional<ScopedOnlineBackend> use;
};

TEST_F(PanelSide, TheCreatorMeetsPlayerTwoAndTheyCountDownTogether) {
    own_backend = std::make_unique<OnlineBackend>(test::loopback_settings("Zo\xC3\xAB"));
    OnlineBackend& host = *own_backend;
    be(host, "Zo\xC3\xAB");
    intro->net_state = 5;
    lobby_state = 1;
    panel->f5 = 207;
    panel->x = -200;
    // The joining back end is made only after the lobby exists, asking the host as its lister.
    ASSERT_TRUE(frames_until([] { return lobby_state == 3; }));
    other_backend = std::make_unique<OnlineBackend>(test::asking("Bob", host));
    other = other_backend.get();
    EXPECT_EQ(intro->net_message, u"Lobby created!");
    EXPECT_EQ(app.lobby_member1, u"Zo\u00EB");
    EXPECT_EQ(utf8_to_string(host.matchmaking()->GetLobbyData(steam_lobby->lobby_id, "name")), u"Zo\u00EB");

    // Player 2 lists and joins: the box slides wide and shows both names.
    ASSERT_EQ(test::list_lobbies(*other, {&host}, "new game"), 1);
    ASSERT_EQ(test::join_listed(*other, {&host}, 0), k_EChatRoomEnterResponseSuccess);
    ASSERT_TRUE(frames_until([&] { return intro->net_state == 8; }));
    EXPECT_EQ(lobby_state, 7);
    EXPECT_EQ(intro->net_message, u"Player 2 has joined!");
    EXPECT_EQ(app.lobby_member2, u"Bob");
    EXPECT_EQ(app.partner_name, u"Bob") << "a new online game takes the partner's name from the lobby";
    EXPECT_EQ(netplay_partner_id, other->self());
    EXPECT_EQ(lobby_partner_id, other->self());
    EXPECT_EQ(app.lobby_role, 1);
    EXPECT_EQ(netplay_role, 1);

    // While both names show, the joiner's readiness follows its handshake, a plain one clears it.
    packet_arrived = 1;
    netplay_in_packet.poke_s32(k_packet_handshake, 2);
    frames(1);
    EXPECT_TRUE(intro->client_ready);
    netplay_in_packet.poke_s32(k_packet_handshake, 0);
    frames(1);
    EXPECT_FALSE(intro->client_ready);
    // Every 100th update the panel sends its block reliably with the plain handshake.
    netplay_out_packet.poke_s32(k_packet_handshake, 1);
    send_cycle = 1;
    frames(1);
    send_cycle = 0;
    const auto plain = block_received();
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->peek_s32(k_packet_handshake), 0);

    // Ready: the box slides back to waiting and the block carries the host's readiness.
    press(k_press_right);
    press(k_press_confirm);
    EXPECT_TRUE(intro->host_ready);
    ASSERT_TRUE(frames_until([&] { return intro->net_state == 5; }, 20));
    send_cycle = 1;
    frames(1);
    send_cycle = 0;
    const auto ready = block_received();
    ASSERT_TRUE(ready.has_value());
    EXPECT_EQ(ready->peek_s32(k_packet_handshake), 1);

    // The joiner's "ready" arrives; a plain handshake afterwards no longer takes it back here.
    netplay_in_packet.poke_s32(k_packet_handshake, 2);
    frames(1);
    EXPECT_TRUE(intro->client_ready);
    EXPECT_EQ(intro->lobby_counter, 1);
    EXPECT_EQ(netplay_active, 1);
    netplay_in_packet.poke_s32(k_packet_handshake, 0);
    ASSERT_TRUE(frames_until([&] { return intro->net_state != 5; }, 250));
    EXPECT_EQ(intro->net_state, 10);
    EXPECT_EQ(intro->lobby_counter, 200);
}

// The other side owns a "new game" lobby named "Ann". This side's back end asks that owner, and
// the panel starts its search from state 14.
TEST_F(PanelSide, TheJoinerFindsJoinsReadiesAndIsLeftBehind) {
    other_backend = std::make_unique<OnlineBackend>(test::loopback_settings("Ann"));
    OnlineBackend& owner = *other_backend;
    other = &owner;
    const CSteamID lobby = test::open_lobby(owner, "Ann", "new game");
    ASSERT_TRUE(lobby.IsValid());
    own_backend = std::make_unique<OnlineBackend>(test::asking("Bob", owner));
    be(*own_backend, "Bob");
    intro->net_state = 14;
    lobby_state = 2;
    panel->f5 = 155;
    panel->x = -200;
    ASSERT_TRUE(frames_until([&] { return intro->net_state == 17; }));
    EXPECT_EQ(intro->net_message, u"Lobbies found: 1");
    EXPECT_EQ(app.lobby_name[0], u"Ann");

    // Join: out, back, the join request, and both names once entered.
    press(k_press_right);
    press(k_press_right);
    // The confirm reaches state 18, the same state the join reaches in the partner test.
    press(k_press_confirm);
    EXPECT_EQ(intro->net_state, 18);
    ASSERT_TRUE(frames_until([&] { return intro->net_state == 8; }));
    EXPECT_EQ(lobby_state, 6);
    EXPECT_TRUE(intro->joining);
    EXPECT_EQ(app.lobby_member1, u"Ann");
    EXPECT_EQ(app.partner_name, u"Ann");
    EXPECT_EQ(lobby_host_id, owner.self());
    EXPECT_EQ(netplay_partner_id, owner.self());
    // As the joiner, this side takes role 2 in both the netplay and lobby roles, and records the
    // owner as host and partner.
    EXPECT_EQ(netplay_role, 2);
    EXPECT_EQ(app.lobby_role, 2);

    // The joiner's ready press readies the joiner, and its block says so.
    press(k_press_right);
    press(k_press_confirm);
    EXPECT_TRUE(intro->client_ready);
    EXPECT_FALSE(intro->host_ready);
    ASSERT_TRUE(frames_until([&] { return intro->net_state == 5; }, 20));
    send_cycle = 1;
    frames(1);
    send_cycle = 0;
    const auto ready = block_received();
    ASSERT_TRUE(ready.has_value());
    EXPECT_EQ(ready->peek_s32(k_packet_handshake), 2);
    // A host handshake of 3 counts as host ready and starts the countdown at 1.
    packet_arrived = 1;
    netplay_in_packet.poke_s32(k_packet_handshake, 3);
    frames(1);
    EXPECT_TRUE(intro->host_ready) << "a host already in the game counts as ready";
    EXPECT_EQ(intro->lobby_counter, 1);

    // The creator leaves during the countdown: back to the first choice, both flags down.
    owner.matchmaking()->LeaveLobby(lobby);
    ASSERT_TRUE(frames_until([&] { return intro->net_state == 6; }, 180));
    EXPECT_EQ(intro->net_message, u"Player 1 has left!");
    EXPECT_FALSE(intro->host_ready);
    EXPECT_FALSE(intro->client_ready);
}

// ---- The idle clean-up ----------------------------------------------------------------------------

TEST_F(LobbyPanel, WhileIdleThePanelLeavesAnyLobbyEveryFrame) {
    // States 1 and 4 with the countdown at 0 clear the lobby state, both roles, the second member,
    // the listed names and all three lobby flags in one frame. State 5, and state 4 with the
    // countdown parked at 11, leave all of them alone.
    steam_on();
    struct Case {
        int net_state;
        int start_frames;
        bool cleaned;
    };
    for (const Case& c : {Case{1, 0, true}, Case{4, 0, true}, Case{5, 0, false}, Case{4, 11, false}}) {
        SCOPED_TRACE("net state " + std::to_string(c.net_state) + ", start frames " + std::to_string(c.start_frames));
        intro->net_state = c.net_state;
        intro->start_frames = c.start_frames;
        panel->f5 = 330;
        lobby_state = 3;
        netplay_role = 1;
        app.lobby_role = 1;
        app.lobby_member2 = u"partner";
        app.lobby_name[4] = u"listed";
        steam_lobby->created = steam_lobby->list_ready = steam_lobby->entered = true;
        frames(1);
        EXPECT_EQ(lobby_state == 0, c.cleaned);
        EXPECT_EQ(netplay_role == 0, c.cleaned);
        EXPECT_EQ(app.lobby_role == 0, c.cleaned);
        EXPECT_EQ(app.lobby_member2.empty(), c.cleaned);
        EXPECT_EQ(app.lobby_name[4].empty(), c.cleaned);
        EXPECT_EQ(!steam_lobby->created && !steam_lobby->list_ready && !steam_lobby->entered, c.cleaned);
    }
}

// ---- The stranded menu: the online choice and back, with and without Steam --------------------------

TEST_F(LobbyPanel, TheOnlineChoiceOpensThePanelAndItsBackReturnsToThePlayerCount) {
    // Runs once without Steam and once with it. In both, the player count's online choice must
    // open the panel and the panel's back row must return to page 10.
    auto players = dialog(10, true);
    for (const bool steam : {false, true}) {
        SCOPED_TRACE(steam ? "Steam running" : "no Steam");
        if (steam) steam_on();
        players->timer = 1;
        players->x = -1;
        players->i7 = 20;
        intro->page = 10;
        intro->main_choice = 1;
        intro->net_state = 0;
        player_count = 3;
        panel->x = -170;
        panel->timer = 0;
        // Confirm on the player count's online choice.
        held_p1_key_pause = 1;
        handle_menu_input(app);
        held_p1_key_pause = 0;
        EXPECT_EQ(intro->page, 41);
        EXPECT_EQ(netplay_selected, 1);
        EXPECT_EQ(panel->timer, 1);
        // Sixteen updates of the menu screens open the panel to x 53 and state 1, the same 16
        // frames the opening test counts.
        for (int k = 0; k < 16; ++k) {
            advance_clocks();
            update_menu_screens(app);
        }
        EXPECT_EQ(intro->net_state, 1);
        EXPECT_FLOAT_EQ(panel->x, 53);
        // Down twice to back, and confirm.
        for (int* key : {&held_p1_key_down, &held_p1_key_down, &held_p1_key_pause}) {
            *key = 1;
            handle_menu_input(app);
            *key = 0;
            advance_clocks();
            update_menu_screens(app);
        }
        EXPECT_EQ(intro->net_state, 2);
        // Up to 16 more updates close the panel; the loop stops as soon as the page leaves 41, and
        // by then it must read 10.
        for (int k = 0; k < 16 && intro->page == 41; ++k) {
            advance_clocks();
            update_menu_screens(app);
        }
        EXPECT_EQ(intro->page, 10);
        EXPECT_EQ(intro->net_state, 0);
        EXPECT_EQ(players->timer, 1) << "the player count is still open to choose again";
        EXPECT_EQ(lobby_state, 0);
    }
}

}  // namespace test_lobby_panel
}  // namespace zv
