// The area-3 script: its frame-1 reset, the players' entry on frame 2, the frame-3 build, the music,
// the props dropped behind the camera, the holds and the right clamp, and the camera machine for
// one and for two players: where each step ends, how the view's top follows the slopes, the
// miniboss's call and music, the catch-up after it, the arena and the walk-out.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/level_tables.h"
#include "data/slots.h"
#include "levels/colbox.h"
#include "levels/level_builders.h"
#include "levels/prop.h"
#include "levels/script_world.h"
#include "shell/sound_channels.h"

namespace zv::test {
namespace test_area3_script {

// Actor kind of the walker miniboss; the walker tests expect exactly one of these once it is
// called.
constexpr int k_miniboss = 28;
// Shot type laid once when the arena opens.
constexpr int k_arena_director = 24;
// Shot type of the markers; the frame-3 build lays seven of them.
constexpr int k_marker = 400;

// 16 boxes and the two slopes' steps (173 and 86).
constexpr int k_area3_boxes = 275;
// Actors the build makes before the three hard-difficulty extras, which come after these in the
// actor list.
constexpr int k_area3_spawns = 38;

// Fixture over the script world with area 3 selected and both of its musics available, so the
// tests can count music starts.
class Area3Script : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        current_area = 3;
        give_sounds({&music_area_3, &music_miniboss});
    }

    static void fresh_area3() { fresh_area(3); }
    // Each call runs one script frame; the reset test shows one call takes level_frame from 0 to
    // 1.
    static void run3(int frames = 1) {
        for (int i = 0; i < frames; ++i) run_area3_script();
    }
    static void play3_to_frame(int last) {
        // Starting at frame 0 makes the next run the area's frame 1, so run(last) ends exactly on
        // frame last.
        level_frame = 0;
        run3(last);
    }
    // Kind 5 is a pictured prop; appending at the tail keeps prop_xs in the order the props were
    // added.
    static std::shared_ptr<c_dun> add_prop(float x) {
        auto prop = std::make_shared<c_dun>();
        prop->kind = 5;
        prop->x = x;
        prop->y = 700.0f;
        prop_list->add_last(prop);
        return prop;
    }
    // The x of each prop still in the list, in list order, to see which ones the script dropped.
    static std::vector<float> prop_xs() {
        std::vector<float> out;
        for (const auto& prop : *prop_list) out.push_back(prop->x);
        return out;
    }
};

// ---- Frames 1 to 10 ------------------------------------------------------------------------------------

TEST_F(Area3Script, FrameOneResetsTheArea) {
    // Every value below is set away from its reset value so the frame-1 reset is visible for each
    // one.
    camera_x = 800.0f;
    camera_y = 20.0f;
    area_progress = 7;
    area2_zone_flag = 1;
    miniboss_music_count = 12;
    ship_present = 1;
    net_miniboss_3_killed = 1;
    pickups_area3 = 4;
    host_event_sound_code = 9;
    boss_defeat_step = 2;
    area_transition_frames = 40;
    players_exited = 2;

    play3_to_frame(1);
    EXPECT_EQ(level_frame, 1);
    EXPECT_EQ(camera_x, 0.0f);
    // Frame 1 places the view's top at 760 with the camera at the left end.
    EXPECT_EQ(camera_y, 760.0f);
    EXPECT_EQ(area_progress, 0);
    EXPECT_EQ(area2_zone_flag, 0);
    EXPECT_EQ(miniboss_music_count, 0);
    EXPECT_EQ(ship_present, 0);
    EXPECT_EQ(net_miniboss_3_killed, 0);
    EXPECT_EQ(pickups_area3, 0);
    EXPECT_EQ(host_event_sound_code, 0);
    EXPECT_EQ(boss_defeat_step, 0);
    EXPECT_EQ(area_transition_frames, 0);
    EXPECT_EQ(players_exited, 0);

    // A value set after frame 1 must survive frame 2, showing the reset happens only on frame 1.
    area_progress = 2;
    run3();
    EXPECT_EQ(area_progress, 2) << "frame 2 resets nothing";
}

TEST_F(Area3Script, StaysStillOutsideAreaThree) {
    // Outside area 3 the script does nothing: the frame counter stays at 0 and no player or prop
    // appears after twelve runs.
    current_area = 2;
    camera_y = 33.0f;
    play3_to_frame(12);
    EXPECT_EQ(level_frame, 0);
    EXPECT_EQ(camera_y, 33.0f);
    EXPECT_EQ(player_list->count(), 0);
    EXPECT_EQ(prop_list->count(), 0);
}

TEST_F(Area3Script, PlayersEnterOnFrameTwoWhileTheyHaveLives) {
    // Shared helper for frame-2 entry, given the two start points (40,886) and (10,886).
    expect_players_enter_on_frame_two(fresh_area3, run3, {40, 886}, {10, 886});
}

TEST_F(Area3Script, FrameThreeBuildsAndFrameTenStartsTheMusic) {
    struct Case {
        Role role;
        const char16_t* difficulty_text;
        bool boxes;
        int extras;
    };
    // Only hard adds the three extras, whatever the role; only the client builds no collision
    // boxes.
    const Case cases[] = {
        {k_offline, u"normal", true, 0},
        {k_offline, u"hard", true, 3},
        {k_host_without_steam, u"easy", true, 0},
        {k_running_host, u"hard", true, 3},
        {k_client, u"hard", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.role.name << ", " << c.extras << " extras");
        // A fresh area per case keeps one case's build from adding to the next.
        fresh_area3();
        set_role(c.role);
        difficulty = c.difficulty_text;
        // Through frame 2 nothing is built yet.
        play3_to_frame(2);
        EXPECT_EQ(colbox_list->count(), 0);
        EXPECT_EQ(actor_list->count(), 0);
        EXPECT_EQ(prop_list->count(), 0);
        run3();
        EXPECT_EQ(colbox_list->count(), c.boxes ? k_area3_boxes : 0);
        // One prop per record of the prop table: table length divided by the record size.
        EXPECT_EQ(prop_list->count(), static_cast<int>(area3_prop_table.size()) / k_prop_record_size);
        EXPECT_EQ(actor_list->count(), k_area3_spawns + c.extras);
        EXPECT_EQ(shots_of_type(k_marker).size(), 7u);
        // Frame 4 must not build again.
        run3();
        EXPECT_EQ(actor_list->count(), k_area3_spawns + c.extras) << "built once";
        // Frames 5 to 9 are silent; frame 10 starts the area music once, on the music channel, at
        // full fade.
        run3(5);
        EXPECT_TRUE(sounds().empty()) << "frame 9";
        run3();
        ASSERT_EQ(sounds().size(), 1u);
        EXPECT_EQ(sounds()[0].sound, music_area_3);
        EXPECT_EQ(sounds()[0].channel, music_channel);
        EXPECT_EQ(music_fade, music_fade_full);
    }
}

TEST_F(Area3Script, MarkersEmitterMarksAndHardExtras) {
    difficulty = u"hard";
    // Hard difficulty so the extras exist; frame 3 is the build frame.
    play3_to_frame(3);
    struct Marker {
        int x, y, code;
    };
    // Expected in the order laid; ib holds each marker's code.
    const Marker markers[] = {{670, 800, 6},   {826, 800, 3},   {2360, 613, 6}, {2640, 720, 0},
                              {2755, 675, 0},  {2688, 625, 14}, {2566, 673, 14}};
    const auto laid = shots_of_type(k_marker);
    // Asserting the count first keeps the index loop within both arrays.
    ASSERT_EQ(laid.size(), std::size(markers));
    for (std::size_t i = 0; i < laid.size(); ++i) {
        EXPECT_EQ(laid[i]->x, static_cast<float>(markers[i].x)) << "marker " << i;
        EXPECT_EQ(laid[i]->y, static_cast<float>(markers[i].y)) << "marker " << i;
        EXPECT_EQ(laid[i]->ib, markers[i].code) << "marker " << i;
    }

    // The soldier emitters at x 75 and 2021 carry the mark; the other four do not.
    int marked = 0;
    int unmarked = 0;
    // Only the kind-7 soldier emitters are checked here; the loop after this one requires every
    // other kind to carry no mark.
    for (const auto& a : *actor_list) {
        if (a->kind != 7) continue;
        const bool at_marked_x = a->x == 75.0f || a->x == 2021.0f;
        EXPECT_EQ(a->i4, at_marked_x ? 1 : 0) << "emitter at x " << a->x;
        ++(at_marked_x ? marked : unmarked);
    }
    EXPECT_EQ(marked, 2);
    EXPECT_EQ(unmarked, 4);
    for (const auto& a : *actor_list) {
        if (a->kind == 7) continue;
        EXPECT_EQ(a->i4, 0) << "kind " << a->kind << " at x " << a->x;
    }

    struct Extra {
        int x, y, kind;
    };
    // The extras follow the 38 spawns in this order, each starting in state 0.
    const Extra extras[] = {{2030, 721, 23}, {3465, 726, 23}, {1425, 839, 18}};
    std::vector<std::shared_ptr<c_med>> actors;
    for (const auto& a : *actor_list) actors.push_back(a);
    // Asserting the total keeps the extras' indexes, 38 to 40, inside the list.
    ASSERT_EQ(actors.size(), static_cast<std::size_t>(k_area3_spawns) + std::size(extras));
    for (std::size_t i = 0; i < std::size(extras); ++i) {
        const c_med& a = *actors[static_cast<std::size_t>(k_area3_spawns) + i];
        SCOPED_TRACE(testing::Message() << "extra " << i);
        EXPECT_EQ(a.x, static_cast<float>(extras[i].x));
        EXPECT_EQ(a.y, static_cast<float>(extras[i].y));
        EXPECT_EQ(a.kind, extras[i].kind);
        EXPECT_EQ(a.state, 0);
    }
}

// ---- Props behind, holds and the clamp ------------------------------------------------------------------

TEST_F(Area3Script, PropsBehindTheCameraGoEveryFrame) {
    set_players(1, 1);
    // Props set on both sides of each cut: with the camera at 1000 the cut is 860, so 859 goes and
    // 860 stays; at 1100 the cut is 960, so 958 goes.
    for (float x : {700.0f, 859.0f, 860.0f, 958.0f, 1200.0f}) add_prop(x);
    // A runner the camera follows 150 px behind.
    auto p = put_runner({0, 1150, 850, 3});
    // Camera x 1000, view top 700, step 0.
    mid_area(1000, 700, 0);
    run3();
    EXPECT_EQ(prop_xs(), (std::vector<float>{860.0f, 958.0f, 1200.0f})) << "camera_x 1000: below 860 goes";
    EXPECT_EQ(camera_x, 1000.0f);
    // Moving the runner and its take-off point to 1250 makes the camera follow to 1100, which is
    // 1250 minus 150.
    p->x = 1250.0f;
    p->respawn_x = 1250.0f;
    run3();  // the camera follows to 1100 after this frame's props went
    EXPECT_EQ(camera_x, 1100.0f);
    // Props are dropped before the camera moves, so this frame still cut at 860.
    EXPECT_EQ(prop_xs(), (std::vector<float>{860.0f, 958.0f, 1200.0f}));
    run3();
    EXPECT_EQ(prop_xs(), (std::vector<float>{1200.0f})) << "camera_x 1100: below 960 goes";
}

TEST_F(Area3Script, HoldsAndTheRightClamp) {
    // hold and hold_y are the expected camera_hold and camera_hold_y; x_after is the runner's x
    // after the clamp.
    struct Case {
        const char* what;
        int players;
        int progress;
        Runner r;
        float camera_x;
        int hold, hold_y;
        float x_after;
    };
    // camera_y 700: a take-off point below 900 holds the climbs.
    const Case cases[] = {
        {"take-off point in view", 1, 2, {0, 3000, 800, 1, 0, 0, 2900}, 2898, 0, 0, 3000},
        {"take-off point 2 px into the view holds", 1, 2, {0, 3000, 800, 1, 0, 0, 2899.5f}, 2898, 1, 0, 3000},
        {"take-off point 200 below the top", 2, 2, {0, 3000, 800, 1, 0, 0, 3000, 900}, 2898, 0, 0, 3000},
        {"take-off point 201 below the top", 2, 2, {0, 3000, 800, 1, 0, 0, 3000, 901}, 2898, 0, 1, 3000},
        {"clamped at the view's right", 1, 2, {0, 3250, 800, 1}, 2900, 0, 0, 3200},
        {"clamped in the arena", 2, 8, {0, 6100, 800, 1}, 5700, 0, 0, 6000},
        {"not clamped once the boss is beaten", 1, 9, {0, 6100, 800, 1}, 5790, 0, 0, 6100},
        {"two players not clamped after the boss", 2, 9, {0, 6100, 800, 1}, 5790, 0, 0, 6100},
    };
    // Each case starts from a fresh area so the holds of one case do not carry into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area3();
        set_players(c.players, c.players);
        auto p = put_runner(c.r);
        mid_area(c.camera_x, 700, c.progress);
        run3();
        EXPECT_EQ(camera_hold, c.hold);
        EXPECT_EQ(camera_hold_y, c.hold_y);
        EXPECT_EQ(p->x, c.x_after);
    }
}

// ---- The camera machine ----------------------------------------------------------------------------

TEST_F(Area3Script, OnePlayerCameraFollowsAnAdvancingPlayer) {
    struct Case {
        const char* what;
        int progress;
        Runner r;
        float camera_x_after;
    };
    // Camera at 300, the player at 500 (800 on the later steps, camera 600).
    const Case cases[] = {
        {"running right", 0, {0, 500, 850, 3}, 350},
        {"airborne drifting right", 0, {0, 500, 850, 7, 1}, 350},
        {"airborne drifting left", 0, {0, 500, 850, 7, 2}, 300},
        {"running on the spot (lock held)", 0, {0, 500, 850, 3, 0, 1}, 300},
        {"standing", 0, {0, 500, 850, 1}, 300},
        {"a take-off point out of view holds", 0, {0, 500, 850, 3, 0, 0, 301}, 300},
        {"follows on the middle part", 2, {0, 800, 850, 3}, 650},
        {"no follow while the walker fights", 5, {0, 800, 850, 3}, 600},
        {"after the walker only its 3 px catch-up", 6, {0, 800, 850, 3}, 603},
        {"follows on the run to the arena", 7, {0, 800, 850, 3}, 650},
        {"no follow in the arena", 8, {0, 800, 850, 3}, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area3();
        set_players(1, 1);
        put_runner(c.r);
        // Steps after 0 start the camera at 600 so the runner at 800 is 200 ahead of it.
        const float camera = c.progress == 0 ? 300.0f : 600.0f;
        mid_area(camera, 700, c.progress);
        run3();
        EXPECT_EQ(camera_x, c.camera_x_after);
    }
}

TEST_F(Area3Script, TwoPlayerCameraCreepsAndCatchesUp) {
    struct Case {
        const char* what;
        int in_play;
        int catch_up;
        Runner r;
        int progress;
        std::vector<int> clock_5;
        float camera_x_after;
        int catch_up_after;
    };
    // The camera starts at 400.
    const Case cases[] = {
        {"both in play: 6 px in 5 frames", 2, 0, {0, 800, 850, 3}, 0, {1, 2, 3, 4, 0}, 406, 0},
        {"on the run to the arena too", 2, 0, {0, 800, 850, 3}, 7, {1, 2, 3, 4, 0}, 406, 0},
        {"a take-off point out of view holds", 2, 0, {0, 800, 850, 3, 0, 0, 390}, 0, {1, 0}, 400, 0},
        {"one left in play catches up 2 px a frame", 1, 1, {0, 800, 850, 1}, 1, {1, 1}, 404, 1},
        {"both in play: no catch-up", 2, 1, {0, 800, 850, 1}, 2, {1, 1}, 400, 1},
        {"the catch-up ends at the lead", 1, 1, {0, 550, 850, 1}, 3, {1}, 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area3();
        set_players(2, c.in_play);
        camera_catch_up = c.catch_up;
        put_runner(c.r);
        mid_area(400, 700, c.progress);
        // One script frame per clock value, so the case's list length is its frame count.
        for (int clock : c.clock_5) {
            anim_clock_5 = clock;
            run3();
        }
        EXPECT_EQ(camera_x, c.camera_x_after);
        EXPECT_EQ(camera_catch_up, c.catch_up_after);
    }
}

TEST_F(Area3Script, StepsEndOnThePlayersXAloneAndOnTheCameraWithTwo) {
    struct Case {
        const char* what;
        int players;
        int progress;
        float x, camera_x;
        int progress_after;
    };
    // With one player the step ends when the player's x passes the threshold (1660, 2500, 3730,
    // 4140); with two, when the camera's x passes 1510, 2350, 3580 or 3990. Step 3 jumps to 5,
    // calling the walker.
    const Case cases[] = {
        {"one player at 1660", 1, 0, 1660, 1500, 0},
        {"one player past 1660: the first slope", 1, 0, 1661, 1500, 1},
        {"one player: the camera past 1510 is not enough", 1, 0, 1600, 1520, 0},
        {"one player at 2500", 1, 1, 2500, 2300, 1},
        {"one player past 2500: the middle part", 1, 1, 2501, 2300, 2},
        {"one player at 3730", 1, 2, 3730, 3500, 2},
        {"one player past 3730: the second slope", 1, 2, 3731, 3500, 3},
        {"one player at 4140", 1, 3, 4140, 3950, 3},
        {"one player past 4140: the walker is called", 1, 3, 4141, 3950, 5},
        {"two players: the camera at 1510", 2, 0, 1700, 1510, 0},
        {"two players: the camera past 1510", 2, 0, 1600, 1510.5f, 1},
        {"two players: a player past 1660 is not enough", 2, 0, 1700, 1500, 0},
        {"two players: the camera at 2350", 2, 1, 2450, 2350, 1},
        {"two players: the camera past 2350", 2, 1, 2450, 2351, 2},
        {"two players: the camera at 3580", 2, 2, 3680, 3580, 2},
        {"two players: the camera past 3580", 2, 2, 3680, 3581, 3},
        {"two players: the camera at 3990", 2, 3, 4100, 3990, 3},
        {"two players: the camera past 3990: the walker is called", 2, 3, 4100, 3991, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area3();
        set_players(c.players, c.players);
        // Standing 150 below the view's top: neither the camera's x nor its y moves for this player.
        put_runner({0, c.x, 850, 1});
        mid_area(c.camera_x, 700, c.progress);
        run3();
        EXPECT_EQ(area_progress, c.progress_after);
        EXPECT_EQ(camera_x, c.camera_x) << "a standing player does not move the camera";
    }
}

TEST_F(Area3Script, ViewTopFollowsTheSlopes) {
    struct Case {
        const char* what;
        int players;
        int progress;
        float x, y;
        float camera_x, camera_y;
        float camera_y_after;
        float respawn_y = -1.0f;
    };
    // On the first slope the top rises 1 px when the player is less than 120 below it (819 - 700 =
    // 119) and falls 1 px when more than 200 below (901 - 700 = 201), never above 590.
    const Case cases[] = {
        // One player: the view's top follows 1 px a frame both ways on the first slope.
        {"up after a climbing player", 1, 1, 1800, 819, 1700, 700, 699},
        {"down after a low player", 1, 1, 1800, 901, 1700, 700, 701},
        {"still between", 1, 1, 1800, 850, 1700, 700, 700},
        {"not above 590", 1, 1, 1800, 700, 1700, 590.5f, 590},
        {"at 2000 it still follows", 1, 1, 2000, 780, 1850, 640, 640},
        {"past 2000 it rests at 590", 1, 1, 2001, 780, 1850, 640, 590},
        {"the first slope's rules act in the frame the step begins", 1, 0, 1661, 819, 1500, 700, 699},
        {"no vertical rule before the slope", 1, 0, 1600, 819, 1500, 700, 700},
        {"no vertical rule on the middle part", 1, 2, 3000, 650, 2900, 700, 700},
        // Two players: down at once to 204 above a low player; up only while the climbs are free.
        {"two: up after a climbing player", 2, 1, 1800, 819, 1700, 700, 699},
        {"two: a low take-off point holds the rise", 2, 1, 1800, 819, 1700, 700, 700, 901},
        {"two: down to 204 above a low player", 2, 1, 1800, 910, 1700, 700, 706},
        {"two: not above 590", 2, 1, 1800, 700, 1700, 590.5f, 590},
        {"two: camera at 1850 still follows", 2, 1, 2100, 780, 1850, 640, 640},
        {"two: camera past 1850 rests at 590", 2, 1, 2100, 780, 1850.5f, 640, 590},
        // The second slope: up only, not above 510.
        {"second slope: up", 1, 3, 3900, 700, 3800, 600, 599},
        {"second slope: never down", 1, 3, 3900, 900, 3800, 600, 600},
        {"second slope: not above 510", 1, 3, 3900, 600, 3800, 510.5f, 510},
        {"two, second slope: up", 2, 3, 3900, 700, 3800, 600, 599},
        {"two, second slope: not above 510", 2, 3, 3900, 600, 3800, 510.5f, 510},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area3();
        set_players(c.players, c.players);
        // The runner stands at its own x as its take-off point, with the case's take-off y, so
        // only the view's top can change.
        put_runner({0, c.x, c.y, 1, 0, 0, c.x, c.respawn_y});
        mid_area(c.camera_x, c.camera_y, c.progress);
        run3();
        EXPECT_EQ(camera_y, c.camera_y_after);
    }
}

// ---- The miniboss ------------------------------------------------------------------------------------

TEST_F(Area3Script, WalkerIsCalledOnceWithItsMusic) {
    // Both player counts must call the walker the same way.
    for (int players : {1, 2}) {
        SCOPED_TRACE(testing::Message() << players << " players");
        fresh_area3();
        set_players(players, players);
        // Actors left of 3960 are removed when the walker is called; 3960 itself stays.
        auto behind = add_actor(3959, 600, 22);
        auto at_stop = add_actor(3960, 600, 22);
        auto ahead = add_actor(4300, 600, 23);
        put_runner({0, 4200, 650, 1});
        // Step 4 also leads to the call, reaching step 5.
        mid_area(4000, 500, 4);
        run3();
        EXPECT_EQ(area_progress, 5);
        EXPECT_EQ(behind->remove, 1);
        EXPECT_EQ(at_stop->remove, 0);
        EXPECT_EQ(ahead->remove, 0);
        ASSERT_EQ(actors_of_kind(k_miniboss), 1);
        for (const auto& a : *actor_list) {
            if (a->kind != k_miniboss) continue;
            // The walker appears at (4460,548) in state 0.
            EXPECT_EQ(a->x, 4460.0f);
            EXPECT_EQ(a->y, 548.0f);
            EXPECT_EQ(a->state, 0);
            EXPECT_EQ(a->remove, 0);
        }
        EXPECT_EQ(miniboss_music_count, 1);
        EXPECT_EQ(music_starts(music_miniboss), 1);
        EXPECT_EQ(music_fade, music_fade_full);

        // A lowered fade shows the music is not restarted and the fade not reset during the fight.
        music_fade = 20.0f;
        run3(30);
        // The count goes from 1 to 31 over 30 more frames, one per frame.
        EXPECT_EQ(miniboss_music_count, 31) << "counted every frame of the fight";
        EXPECT_EQ(music_starts(music_miniboss), 1) << "the music does not start again";
        EXPECT_EQ(actors_of_kind(k_miniboss), 1) << "called once";
        EXPECT_EQ(music_fade, 20.0f);
    }
}

TEST_F(Area3Script, AfterTheWalkerTheCameraCatchesUp) {
    struct Case {
        const char* what;
        int players, in_play;
        Runner r;
        float camera_x;
        std::vector<float> camera_x_by_frame;
        int frames_to_next;  // the frame (1-based) on which progress becomes 7
    };
    // The lead is the runner's x minus 150, here 4550; step 7 begins once the camera is past it.
    // 4542 rises 3 px a frame to 4551, reaching step 7 on frame 3. A take-off point 100 px behind
    // the camera holds it, and the catch-up ends on frame 1 after a 1 px move.
    const Case cases[] = {
        {"one player already within the lead", 1, 1, {0, 4700, 650, 1}, 4551, {4551}, 1},
        {"one player: 3 px a frame until past the lead", 1, 1, {0, 4700, 650, 1}, 4542, {4545, 4548, 4551}, 3},
        {"two, one in play: 3 px a frame", 2, 1, {0, 4700, 650, 1}, 4545, {4548, 4551}, 2},
        {"two in play: 1 px a frame", 2, 2, {0, 4700, 650, 1}, 4548, {4549, 4550, 4551}, 3},
        {"two in play: a held camera ends the catch-up", 2, 2, {0, 4700, 650, 1, 0, 0, 4300}, 4400, {4401}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area3();
        set_players(c.players, c.in_play);
        put_runner(c.r);
        mid_area(c.camera_x, 500, 6);
        // Every catch-up frame must zero the miniboss music count.
        miniboss_music_count = 400;
        for (std::size_t i = 0; i < c.camera_x_by_frame.size(); ++i) {
            run3();
            EXPECT_EQ(miniboss_music_count, 0);
            EXPECT_EQ(camera_x, c.camera_x_by_frame[i]) << "frame " << i + 1;
            EXPECT_EQ(area_progress, static_cast<int>(i) + 1 >= c.frames_to_next ? 7 : 6) << "frame " << i + 1;
        }
        // One more frame at step 7: a standing runner no longer moves the camera.
        run3();
        EXPECT_EQ(camera_x, c.camera_x_by_frame.back()) << "a standing player no longer draws the camera";
    }
}

// ---- The arena and the walk-out -------------------------------------------------------------------------

TEST_F(Area3Script, ArenaOpensOncePastCamera5650) {
    struct Case {
        const char* what;
        int progress;
        float camera_x;
        float player_ahead;  // the player's x - camera_x
        int progress_after;
        int directors;
    };
    // Step 7 becomes the arena, step 8, only when the camera's x passes 5650; step 6 and step 8
    // never open it.
    const Case cases[] = {
        {"camera at 5650", 7, 5650, 100, 7, 0},
        {"camera past 5650", 7, 5650.5f, 100, 8, 1},
        {"not while the camera still catches up", 6, 5660, 250, 6, 0},
        {"not again in the arena", 8, 5700, 100, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area3();
        set_players(1, 1);
        // An actor at 5619 is removed only when the arena opens; the one at 5620 stays.
        auto behind = add_actor(5619, 600, 25);
        auto at_edge = add_actor(5620, 600, 25);
        // Standing: no following rule moves the view.
        put_runner({0, c.camera_x + c.player_ahead, 650, 1});
        mid_area(c.camera_x, 560, c.progress);
        // Only the step-6 case starts with the miniboss music count at 0.
        miniboss_music_count = c.progress == 6 ? 0 : 500;
        run3();
        EXPECT_EQ(area_progress, c.progress_after);
        EXPECT_EQ(static_cast<int>(shots_of_type(k_arena_director).size()), c.directors);
        EXPECT_EQ(behind->remove, c.directors);
        EXPECT_EQ(at_edge->remove, 0);
        // Three more frames must not lay a second director.
        run3(3);
        EXPECT_EQ(static_cast<int>(shots_of_type(k_arena_director).size()), c.directors) << "once";
    }
}

TEST_F(Area3Script, AfterTheBossAPlayerAtTheEndDrawsTheCamera) {
    struct Case {
        const char* what;
        int players, in_play;
        Runner r;
        float camera_x;
        float camera_x_after;
    };
    // After the boss, a runner past 5950 draws the camera 2 px a frame with one in play, 1 px with
    // two, none when held, and never past 5778.
    const Case cases[] = {
        {"one player past 5950", 1, 1, {0, 5951, 650, 1}, 5700, 5702},
        {"one player at 5950", 1, 1, {0, 5950, 650, 1}, 5700, 5700},
        {"the camera at 5778 stops", 1, 1, {0, 6000, 650, 1}, 5778, 5778},
        {"two in play: 1 px", 2, 2, {0, 5951, 650, 1}, 5700, 5701},
        {"two in play, held: no move", 2, 2, {0, 5951, 650, 1, 0, 0, 5600}, 5700, 5700},
        {"two, one in play: 2 px", 2, 1, {0, 5951, 650, 1}, 5700, 5702},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area3();
        set_players(c.players, c.in_play);
        put_runner(c.r);
        mid_area(c.camera_x, 560, 9);
        run3();
        EXPECT_EQ(camera_x, c.camera_x_after);
        // None of these moves changes the step from 9.
        EXPECT_EQ(area_progress, 9);
    }
}

// ---- The online client ---------------------------------------------------------------------------------

TEST_F(Area3Script, OnlineClientBuildsPropsAndActorsButNoBoxesOrPlayers) {
    // A client with two players: no players or collision boxes are built, but props, the 38 spawns
    // and the seven markers are.
    set_role(k_client);
    set_players(2, 2);
    play3_to_frame(10);
    EXPECT_EQ(player_list->count(), 0);
    EXPECT_EQ(colbox_list->count(), 0);
    EXPECT_GT(prop_list->count(), 0);
    EXPECT_EQ(actor_list->count(), k_area3_spawns);
    EXPECT_EQ(shots_of_type(k_marker).size(), 7u);
    // By frame 10 the area music has started once, while the step and the camera stay at their
    // frame-1 values.
    EXPECT_EQ(music_starts(music_area_3), 1);
    EXPECT_EQ(area_progress, 0);
    EXPECT_EQ(camera_x, 0.0f);
    EXPECT_EQ(camera_y, 760.0f);
}

}  // namespace test_area3_script
}  // namespace zv::test
