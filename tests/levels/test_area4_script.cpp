// The area-4 script: its frame-1 reset, the players' entry on frame 2, the frame-3 work (the prop
// height corrections, the hatch, the glows, the hidden item and the hard extras), the music, what is
// dropped far below the camera, the players at the top, the camera for one and for two players, the
// miniboss's call, its music and the view's rest at the top, and the backdrop's wave values.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <vector>

#include "data/level_tables.h"
#include "data/slots.h"
#include "levels/colbox.h"
#include "levels/prop.h"
#include "levels/script_world.h"
#include "shell/base.h"
#include "shell/sound_channels.h"

namespace zv::test {
namespace test_area4_script {

// A player as the area-4 rules see him.
struct Climber {
    int index;
    float y;
    int state;                // 1 standing, 7 and 8 airborne
    float vy = 0.0f;          // positive upward
    float respawn_y = -1.0f;  // -1: where the player stands
};

// This is the kind the script spawns when the miniboss is called; the tests count actors of this
// kind.
constexpr int k_miniboss = 39;
constexpr int k_area4_boxes = 78;
// The area table's actors come first in the actor list. The script's own glows, hidden item and
// hard extras follow from this index on.
constexpr std::size_t k_area4_spawns = 72;
// The prop count is the table's length divided by the record size, one prop per record.
const int k_area4_props = static_cast<int>(area4_prop_table.size()) / k_prop_record_size;

struct HeightRow {
    float from, to;
};
// Each row maps a recorded height to the height the prop must stand at after frame 3; the table
// test finds props by their base_y.
constexpr HeightRow k_height_rows[] = {{1248, 1254}, {1225, 1221}, {1222, 1218}, {686, 681}, {690, 685},
                                       {606, 604},   {610, 608},   {582, 581},   {585, 584}, {535, 532},
                                       {539, 536},   {490, 488},   {493, 491}};
constexpr int k_glow = 110;
constexpr int k_hidden_item = 124;

class Area4Script : public ScriptWorld {
protected:
    // Both music tracks are given sounds so the music tests can see them start. The app pointer is
    // kept in a static because run4 and fresh_area4 must be static to be passed as plain functions
    // to the shared entry check.
    void SetUp() override {
        ScriptWorld::SetUp();
        current_area = 4;
        give_sounds({&music_area_4, &music_miniboss});
        script_app = &app();
    }
    void TearDown() override {
        // The pointer is cleared so no later test runs the script on an application object from
        // this fixture.
        script_app = nullptr;
        ScriptWorld::TearDown();
    }

    static void fresh_area4() { fresh_area(4); }
    static void run4(int frames = 1) {
        // Each run is one script frame. The script advances level_frame itself, so
        // play4_to_frame(1) ends with level_frame 1.
        for (int i = 0; i < frames; ++i) run_area4_script(*script_app);
    }
    static void play4_to_frame(int last) {
        level_frame = 0;
        run4(last);
    }
    static std::shared_ptr<c_player> put_climber(const Climber& c) {
        // The player is placed with a whole-number y, then y is set again as a float so fractional
        // heights survive.
        auto p = place_player(c.index, 100, static_cast<int>(c.y));
        p->y = c.y;
        p->state = c.state;
        p->vy = c.vy;
        p->respawn_y = c.respawn_y < 0.0f ? c.y : c.respawn_y;
        return p;
    }
    static std::shared_ptr<c_dun> add_prop(float y, int kind = 5) {
        auto prop = std::make_shared<c_dun>();
        prop->kind = kind;
        prop->x = 100.0f;
        prop->y = y;
        // base_y starts equal to y as the record height. The frame-3 correction changes only y, so
        // the tests can tell the two apart.
        prop->base_y = y;
        prop_list->add_last(prop);
        return prop;
    }
    // The application object the script writes the backdrop's values into.
    static inline c_base* script_app = nullptr;
};

// ---- Frames 1 to 10 ------------------------------------------------------------------------------------

TEST_F(Area4Script, FrameOneResetsTheArea) {
    // Every value is set away from its reset value, so each expectation below shows that frame 1
    // resets it.
    camera_x = 800.0f;
    camera_y = 20.0f;
    area_progress = 3;
    miniboss_music_count = 12;
    net_miniboss_4_killed = 1;
    pickups_area4 = 4;
    host_event_sound_code = 9;
    boss_defeat_step = 2;
    area_transition_frames = 40;
    players_exited = 2;

    play4_to_frame(1);
    EXPECT_EQ(level_frame, 1);
    EXPECT_EQ(camera_x, 0.0f);
    EXPECT_EQ(camera_y, 2730.0f);
    EXPECT_EQ(area_progress, 1);
    EXPECT_EQ(miniboss_music_count, 0);
    EXPECT_EQ(net_miniboss_4_killed, 0);
    EXPECT_EQ(pickups_area4, 0);
    EXPECT_EQ(host_event_sound_code, 0);
    EXPECT_EQ(boss_defeat_step, 0);
    EXPECT_EQ(area_transition_frames, 0);
    EXPECT_EQ(players_exited, 0);

    // Progress is raised after frame 1, so the frame-2 run can show it leaves the value alone.
    area_progress = 3;
    run4();
    EXPECT_EQ(area_progress, 3) << "frame 2 resets nothing";
}

TEST_F(Area4Script, StaysStillOutsideAreaFour) {
    current_area = 3;
    camera_y = 33.0f;
    // Twelve runs outside area 4 leave the frame count, the camera, the lists and all five wave
    // values untouched.
    play4_to_frame(12);
    EXPECT_EQ(level_frame, 0);
    EXPECT_EQ(camera_y, 33.0f);
    EXPECT_EQ(player_list->count(), 0);
    EXPECT_EQ(actor_list->count(), 0);
    EXPECT_EQ(app().area4_wave, (std::array<int, 5>{}));
}

TEST_F(Area4Script, PlayersEnterOnFrameTwoWhileTheyHaveLives) {
    // These are the two entry points; the running-game test sees player 1 drop in at (60,2860).
    expect_players_enter_on_frame_two(fresh_area4, run4, {60, 2860}, {30, 2860});
}

TEST_F(Area4Script, FrameThreeBringsTheGlowsTheHiddenItemAndTheHardExtras) {
    struct Row {
        float x, y;
        int kind, state, timer;
    };
    const std::vector<Row> fixed = {{66, 1187, k_glow, 0, 0},   {95, 1190, k_glow, 0, 0}, {122, 1187, k_glow, 0, 0},
                                    {147, 1189, k_glow, 0, 0}, {274, 2681, k_hidden_item, 0, 0}};
    // Five extras of kind 31 and one of kind 37 are added. Only the one at (42,962) starts in
    // state 1 with timer 70.
    const std::vector<Row> hard = {{280, 2541, 31, 0, 0}, {282, 1562, 31, 0, 0}, {42, 962, 31, 1, 70},
                                   {282, 372, 31, 0, 0},  {42, 372, 31, 1, 0},   {75, 2160, 37, 0, 0}};
    struct Case {
        Role role;
        const char16_t* difficulty_text;
        bool extras;
    };
    // The hard extras come only with the difficulty text "hard", on every role. A client still
    // builds props and actors, but no boxes.
    const Case cases[] = {
        {k_offline, u"normal", false}, {k_offline, u"easy", false}, {k_offline, u"hard", true},
        {k_running_host, u"hard", true}, {k_client, u"hard", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.role.name << (c.extras ? ", hard" : ""));
        fresh_area4();
        set_role(c.role);
        difficulty = c.difficulty_text;
        play4_to_frame(2);
        // Nothing of the area exists before frame 3.
        EXPECT_EQ(actor_list->count(), 0);
        EXPECT_EQ(prop_list->count(), 0);
        EXPECT_EQ(colbox_list->count(), 0);
        run4();
        EXPECT_EQ(colbox_list->count(), c.role.role == k_client.role ? 0 : k_area4_boxes);
        EXPECT_EQ(prop_list->count(), k_area4_props);
        std::vector<Row> expected = fixed;
        if (c.extras) expected.insert(expected.end(), hard.begin(), hard.end());
        const auto made = actors();
        ASSERT_EQ(made.size(), k_area4_spawns + expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "actor " << i);
            const c_med& a = *made[k_area4_spawns + i];
            EXPECT_EQ(a.x, expected[i].x);
            EXPECT_EQ(a.y, expected[i].y);
            EXPECT_EQ(a.kind, expected[i].kind);
            EXPECT_EQ(a.state, expected[i].state);
            EXPECT_EQ(a.timer, expected[i].timer);
        }
        run4();
        // A further frame adds nothing, so the build happens once.
        EXPECT_EQ(actors().size(), k_area4_spawns + expected.size()) << "built once";
    }
}

// The area's own tables: the props at the correction heights end where their rows say, keeping their
// record's y; the hatch's records at 1216 stand at 1222; nothing is left at the record heights.
TEST_F(Area4Script, FrameThreeBuildsTheTablesWithTheirCorrections) {
    play4_to_frame(3);
    int corrected = 0;
    for (const auto& prop : *prop_list) {
        for (const auto& [from, to] : k_height_rows) {
            if (prop->base_y != from) continue;
            EXPECT_EQ(prop->y, to) << "prop of kind " << prop->kind << " recorded at " << from;
            ++corrected;
        }
    }
    // At least 13 props are corrected, one for each row. A row can match more than one prop.
    EXPECT_GE(corrected, 13) << "a prop at every correction height";
    int hatch = 0;
    for (const auto& actor : *actor_list) {
        // After frame 3 no actor may stay at 1216, and at least one must stand at 1222.
        EXPECT_NE(actor->y, 1216.0f) << "kind " << actor->kind;
        if (actor->y == 1222.0f) ++hatch;
    }
    EXPECT_GE(hatch, 1);
}

// Only a prop's record height is corrected, by its own row, once: a record at 1225 ends at 1221 and
// is not taken on to 1218 by the next row. The record's y stays in base_y.
TEST_F(Area4Script, FrameThreeCorrectsPropHeightsByTheirRecords) {
    struct Case {
        float record_y, y_after;
    };
    // Heights that are only correction targets (1221, 1218) or no row at all (1216, 1254, 2000)
    // stay where they were recorded.
    const Case cases[] = {{1248, 1254}, {1225, 1221}, {1222, 1218}, {1221, 1221}, {1218, 1218}, {686, 681},
                          {690, 685},   {606, 604},   {610, 608},   {582, 581},   {585, 584},   {535, 532},
                          {539, 536},   {490, 488},   {493, 491},   {1216, 1216}, {1254, 1254}, {2000, 2000}};
    std::vector<std::shared_ptr<c_dun>> props;
    for (const Case& c : cases) props.push_back(add_prop(c.record_y));
    play4_to_frame(2);
    // Nothing is corrected before frame 3.
    for (std::size_t i = 0; i < props.size(); ++i) EXPECT_EQ(props[i]->y, cases[i].record_y) << "before frame 3";
    run4();
    for (std::size_t i = 0; i < props.size(); ++i) {
        EXPECT_EQ(props[i]->y, cases[i].y_after) << "record y " << cases[i].record_y;
        EXPECT_EQ(props[i]->base_y, cases[i].record_y);
    }
    // Five more frames leave the corrected heights as they are.
    run4(5);
    for (std::size_t i = 0; i < props.size(); ++i) EXPECT_EQ(props[i]->y, cases[i].y_after) << "corrected once";
}

TEST_F(Area4Script, FrameThreeSetsTheHatchAt1222) {
    // Only an actor exactly at 1216 is moved; the ones 1 px above and below it stay.
    auto hatch = add_actor(60, 1216, 38);
    auto above = add_actor(60, 1215, 38);
    auto below = add_actor(60, 1217, 33);
    play4_to_frame(3);
    EXPECT_EQ(hatch->y, 1222.0f);
    EXPECT_EQ(above->y, 1215.0f);
    EXPECT_EQ(below->y, 1217.0f);
}

TEST_F(Area4Script, TheMusicStartsOnFrameTen) {
    play4_to_frame(9);
    EXPECT_TRUE(sounds().empty());
    run4();
    ASSERT_EQ(sounds().size(), 1u);
    EXPECT_EQ(sounds()[0].sound, music_area_4);
    EXPECT_EQ(sounds()[0].channel, music_channel);
    // The music starts on the music channel at full fade, and nothing plays through frame 9.
    EXPECT_EQ(music_fade, music_fade_full);
}

// ---- What falls far below --------------------------------------------------------------------------

// camera_y 1000: props and actors below y 1400 go (on the machine that plays alone or hosts),
// boxes whose top is below 1350 go on every machine.
TEST_F(Area4Script, WhatLiesFarBelowTheViewIsDropped) {
    struct Case {
        Role role;
        bool props_and_actors_go;
    };
    for (const Case& c : {Case{k_offline, true}, Case{k_running_host, true}, Case{k_client, false}}) {
        SCOPED_TRACE(c.role.name);
        fresh_area4();
        set_role(c.role);
        // This leaves camera_x 0, camera_y 1000 and progress 1. Actors and props are dropped past
        // 1000 + 400, boxes past 1000 + 350.
        mid_area(0, 1000, 1);
        add_prop(1400);
        add_prop(1401);
        auto kept_actor = add_actor(100, 1400, 33);
        auto low_actor = add_actor(100, 1401, 33);
        auto kept_box = add_box({0, 1350, 100, 10, 1});
        auto low_box = add_box({0, 1351, 100, 10, 1});
        run4();
        // Props leave the list outright, while actors and boxes are only flagged for removal. A
        // client keeps its props and actors but still drops the low box.
        EXPECT_EQ(prop_list->count(), c.props_and_actors_go ? 1 : 2);
        // On every role the surviving first prop is the one at 1400.
        EXPECT_EQ(prop_list->first()->y, 1400.0f);
        EXPECT_EQ(kept_actor->remove, 0);
        EXPECT_EQ(low_actor->remove, c.props_and_actors_go ? 1 : 0);
        EXPECT_EQ(kept_box->remove, 0);
        EXPECT_EQ(low_box->remove, 1);
    }
}

// ---- The players at the top and the holds ------------------------------------------------------------

TEST_F(Area4Script, PlayersAtTheTopAndTakeOffPointsLowInTheView) {
    struct Case {
        const char* what;
        std::vector<Climber> climbers;
        int p1_top, p2_top, any_top, hold_y;
    };
    // camera_y 600, the miniboss already called: a take-off point below 800 holds the climb.
    const std::vector<Case> cases = {
        {"nobody at the top", {{0, 700, 1}, {1, 700, 1}}, 0, 0, 0, 0},
        {"player 1 at 195", {{0, 195, 1}, {1, 700, 1}}, 1, 0, 1, 0},
        {"player 1 at 196 is not", {{0, 196, 1}}, 0, 0, 0, 0},
        {"player 2 at the top", {{0, 700, 1}, {1, 100, 1}}, 0, 1, 1, 0},
        {"both", {{0, 150, 1}, {1, 100, 1}}, 1, 1, 1, 0},
        {"take-off point 200 below the top", {{0, 700, 7, 0, 800}}, 0, 0, 0, 0},
        {"take-off point 201 below the top", {{0, 700, 7, 0, 801}}, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area4();
        // Both players stay in play, so the at-top flags for both are computed.
        set_players(2, 2);
        for (const Climber& climber : c.climbers) put_climber(climber);
        mid_area(0, 600, 2);
        camera_hold = 1;
        // All three flags and the hold are set to 1 first, so the expectations show the script
        // recomputes them each frame: y 195 counts as the top and 196 does not. A take-off point
        // 201 below the view's top sets camera_hold_y, while 200 does not, and camera_hold ends at
        // 0 in every case.
        p1_at_top = p2_at_top = any_player_at_top = 1;
        run4();
        EXPECT_EQ(p1_at_top, c.p1_top);
        EXPECT_EQ(p2_at_top, c.p2_top);
        EXPECT_EQ(any_player_at_top, c.any_top);
        EXPECT_EQ(camera_hold_y, c.hold_y);
        EXPECT_EQ(camera_hold, 0);
    }
}

// ---- The camera --------------------------------------------------------------------------------------

TEST_F(Area4Script, OnePlayerCameraRisesOnlyBehindAPlayerInTheAir) {
    struct Case {
        const char* what;
        Climber climber;
        int progress;
        float camera_y_after;
    };
    // camera_y 2000.
    const std::vector<Case> cases = {
        {"jumping high in the view", {0, 2100, 7}, 1, 1970},
        {"falling high in the view", {0, 2100, 8}, 1, 1970},
        {"standing high in the view", {0, 2100, 1}, 1, 2000},
        {"in the air, 130 below the top", {0, 2130, 7}, 1, 2000},
        {"in the air, low in the view: the camera never goes down", {0, 2200, 8}, 1, 2000},
        {"the boss's part: no following", {0, 2100, 7}, 3, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area4();
        put_climber(c.climber);
        mid_area(0, 2000, c.progress);
        run4();
        EXPECT_EQ(camera_y, c.camera_y_after);
        EXPECT_EQ(camera_x, 0.0f);
        EXPECT_EQ(area_progress, c.progress);
    }
}

TEST_F(Area4Script, OnePlayerAbove200CallsTheMiniboss) {
    struct Case {
        const char* what;
        float y;
        int state;
        int progress;
        bool called;
    };
    // Any state below y 200 calls the miniboss, but only at progress 1.
    const std::vector<Case> cases = {
        {"standing at 199", 199, 1, 1, true},
        {"in the air at 150", 150, 7, 1, true},
        {"at 200", 200, 7, 1, false},
        {"already fighting", 150, 1, 2, false},
        {"the boss's part", 150, 1, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area4();
        put_climber({0, c.y, c.state});
        auto high = add_actor(100, 500, 33);
        auto low = add_actor(100, 501, 33);
        // A call also flags actors more than 350 below the view's top: 150 + 350 = 500 is kept and
        // 501 is dropped.
        mid_area(0, 150, c.progress);  // nothing lies 400 below the view's top
        run4();
        EXPECT_EQ(area_progress, c.called ? 2 : c.progress);
        EXPECT_EQ(actors_of_kind(k_miniboss), c.called ? 1 : 0);
        EXPECT_EQ(high->remove, 0);
        EXPECT_EQ(low->remove, c.called ? 1 : 0);
        if (!c.called) continue;
        const auto made = actors();
        const c_med& miniboss = *made.back();
        EXPECT_EQ(miniboss.kind, k_miniboss);
        EXPECT_EQ(miniboss.x, 153.0f);
        EXPECT_EQ(miniboss.y, 70.0f);
        EXPECT_EQ(miniboss.state, 0);
        EXPECT_EQ(miniboss.remove, 0);
        EXPECT_EQ(music_starts(music_miniboss), 1) << "its music starts the same frame";
        EXPECT_EQ(miniboss_music_count, 1);
    }
}

TEST_F(Area4Script, TwoPlayerCameraClimbsByTheAirbornePlayersSpeed) {
    struct Case {
        const char* what;
        int in_play;
        int catch_up;
        Climber climber;
        float camera_y_after;
        int catch_up_after;
        float vy_after;
    };
    // camera_y 2000, progress 1, one player in the list.
    const std::vector<Case> cases = {
        {"rising: by the speed", 2, 0, {0, 2100, 7, 2.5f}, 1997.5f, 0, 2.5f},
        {"falling: by the speed too", 2, 0, {0, 2100, 8, -1.5f}, 1998.5f, 0, -1.5f},
        {"standing", 2, 0, {0, 2100, 1}, 2000, 0, 0},
        {"in the air low in the view", 2, 0, {0, 2130, 7, 2.5f}, 2000, 0, 2.5f},
        {"a take-off point low in the view holds", 2, 0, {0, 2100, 7, 2.5f, 2201}, 2000, 0, 2.5f},
        {"catching up 2 px with one in play", 1, 1, {0, 2100, 1}, 1998, 1, 0},
        {"caught up", 1, 1, {0, 2130, 1}, 2000, 0, 0},
        {"no catch-up with both in play", 2, 1, {0, 2100, 1}, 2000, 1, 0},
        {"a take-off point low in the view stops the catch-up", 1, 1, {0, 2100, 1, 0, 2201}, 2000, 1, 0},
        {"pushed back into the view", 2, 0, {0, 1992, 7, 3.0f}, 1999.8f, 0, -0.2f},
        {"7 px above the view is allowed", 2, 0, {0, 1993, 1, 3.0f}, 2000, 0, 3.0f},
    };
    // The same player in the boss's part (progress 3): no climbing and no catch-up.
    const std::vector<Case> boss_part = {
        {"rising in the boss's part", 2, 0, {0, 2100, 7, 2.5f}, 2000, 0, 2.5f},
        {"catching up in the boss's part", 1, 1, {0, 2100, 1}, 2000, 1, 0},
    };
    // The boss part runs first and checks only the camera and the catch-up flag; the flag is kept
    // but nothing moves.
    for (const Case& c : boss_part) {
        SCOPED_TRACE(c.what);
        fresh_area4();
        set_players(2, c.in_play);
        camera_catch_up = c.catch_up;
        put_climber(c.climber);
        mid_area(0, 2000, 3);
        run4();
        EXPECT_FLOAT_EQ(camera_y, c.camera_y_after);
        EXPECT_EQ(camera_catch_up, c.catch_up_after);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area4();
        set_players(2, c.in_play);
        camera_catch_up = c.catch_up;
        auto p = put_climber(c.climber);
        mid_area(0, 2000, 1);
        run4();
        EXPECT_FLOAT_EQ(camera_y, c.camera_y_after);
        EXPECT_EQ(camera_catch_up, c.catch_up_after);
        EXPECT_FLOAT_EQ(p->vy, c.vy_after);
    }
}

TEST_F(Area4Script, TwoPlayersCallTheMinibossTogetherOrTheOneInPlayAlone) {
    struct Case {
        const char* what;
        int in_play;
        float p1_y, p2_y;
        bool called;
    };
    // With both players in play both must be under 200 (190 counts). With one in play, player 1 at
    // 150 calls the miniboss although player 2 stands at 250.
    const std::vector<Case> cases = {
        {"both at the top", 2, 150, 190, true},
        {"only player 1 at the top", 2, 150, 250, false},
        {"only player 2 at the top", 2, 250, 150, false},
        {"one in play at the top", 1, 150, 250, true},
        {"one in play, nobody at the top", 1, 250, 260, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area4();
        set_players(2, c.in_play);
        put_climber({0, c.p1_y, 1});
        put_climber({1, c.p2_y, 1});
        mid_area(0, 100, 1);
        run4();
        EXPECT_EQ(area_progress, c.called ? 2 : 1);
        EXPECT_EQ(actors_of_kind(k_miniboss), c.called ? 1 : 0);
    }
}

// While the miniboss fights the view settles at the top, 2 px a frame while above 15; its music
// starts once.
TEST_F(Area4Script, TheMinibossFightSettlesTheViewAtTheTop) {
    mid_area(0, 21, 2);
    // From 21 the camera goes to 19, 17 and 15, then rests at 15. The music count grows by one
    // each progress-2 frame, but the track starts only once.
    const std::vector<float> camera_after = {19, 17, 15, 15, 15};
    for (std::size_t f = 0; f < camera_after.size(); ++f) {
        run4();
        EXPECT_EQ(camera_y, camera_after[f]) << "frame " << f;
        EXPECT_EQ(miniboss_music_count, static_cast<int>(f) + 1);
    }
    EXPECT_EQ(music_starts(music_miniboss), 1);
    // At progress 3 the count stays at 5 over three more frames.
    area_progress = 3;
    run4(3);
    EXPECT_EQ(miniboss_music_count, 5) << "counted only while the miniboss fights";
}

// ---- The backdrop's wave values ----------------------------------------------------------------------

TEST_F(Area4Script, TheBackdropsRowsFollowTheCameraAndItsAnglesGrow) {
    struct Case {
        float camera_y;
        std::array<int, 3> rows;  // camera_y / 44, / 1.5 / 44, * 0.5 / 44, truncated
    };
    // Worked through for 2730: 2730 / 44 = 62.04 gives 62, 1820 / 44 = 41.4 gives 41, and 1365 /
    // 44 = 31.02 gives 31. For 1001 the rows are 22.75, 15.2 and 11.4, giving 22, 15 and 11. 43.5
    // and below give 0.
    const std::vector<Case> cases = {{2730, {62, 41, 31}}, {1001, {22, 15, 11}}, {43.5f, {0, 0, 0}}, {15, {0, 0, 0}}};
    for (const Case& c : cases) {
        mid_area(0, c.camera_y, 3);
        run4();
        EXPECT_EQ(app().area4_wave[0], c.rows[0]) << "camera_y " << c.camera_y;
        EXPECT_EQ(app().area4_wave[1], c.rows[1]) << "camera_y " << c.camera_y;
        EXPECT_EQ(app().area4_wave[2], c.rows[2]) << "camera_y " << c.camera_y;
    }
    // Each of the four runs adds 4 and 2 to the angles, and mid_area does not clear them: 4 × 4 =
    // 16 and 4 × 2 = 8.
    EXPECT_EQ(app().area4_wave[3], 16);
    EXPECT_EQ(app().area4_wave[4], 8);
}

// The angles are never reset; past the int range they wrap round.
TEST_F(Area4Script, TheAnglesWrapRoundInsteadOfOverflowing) {
    app().area4_wave[3] = INT_MAX - 1;
    app().area4_wave[4] = INT_MAX;
    mid_area(0, 1000, 1);
    run4();
    // INT_MAX - 1 plus 4 comes out at INT_MIN + 2, and INT_MAX plus 2 at INT_MIN + 1.
    EXPECT_EQ(app().area4_wave[3], INT_MIN + 2);
    EXPECT_EQ(app().area4_wave[4], INT_MIN + 1);
    play4_to_frame(1);
    // The frame-1 reset adds 4 more, giving INT_MIN + 6, instead of clearing the angle.
    EXPECT_EQ(app().area4_wave[3], INT_MIN + 6) << "a new area start keeps them";
}

}  // namespace test_area4_script
}  // namespace zv::test
