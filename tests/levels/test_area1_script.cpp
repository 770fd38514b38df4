// The area-1 script: its frame-1 reset, the frame-3 build on each machine, the arrival timeline at
// both update rates, the players' entry, the camera's follow, hold, pull-back and clamp rules, the
// clean-up far behind, the spawner retirements, the boss arena and the boss-stage count.
#include <gtest/gtest.h>

#include <algorithm>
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
namespace test_area1_script {

// A fresh ScriptWorld fixture is built for each TEST_F. Tests that loop over cases call
// reset_world themselves, so every case starts from the same empty world.
class Area1Script : public ScriptWorld {};

// ---- Frames 1 to 4 ------------------------------------------------------------------------------------

struct WorldCounts {
    int boxes, props, actors, shots;
    // The defaulted comparison checks all four counts member by member, so one EXPECT_EQ catches a
    // mismatch in any of the lists.
    bool operator==(const WorldCounts&) const = default;
};
// Reads the four global lists at the moment of the call. The result is a snapshot to compare
// against an expected WorldCounts.
WorldCounts counts() {
    return {colbox_list->count(), prop_list->count(), actor_list->count(), enemy_shot_list->count()};
}
// Lets gtest print a WorldCounts by name in failure messages instead of dumping its raw bytes.
std::ostream& operator<<(std::ostream& o, const WorldCounts& c) {
    return o << "{boxes " << c.boxes << ", props " << c.props << ", actors " << c.actors << ", shots " << c.shots << "}";
}

// What the builders make of area 1's whole tables in a clean world: one box per box record and
// n steps per slope record; the props of the kinds the area draws.
int area1_terrain_boxes() {
    // Box records have a fixed size, so the table's length divided by k_box_record_size is the
    // record count. Each record is one box.
    int boxes = static_cast<int>(area1_box_table.size()) / k_box_record_size;
    // The first field of each slope record is its step count. For example, two slope records with
    // 3 and 5 there add 8 boxes.
    for (std::size_t r = 0; r < area1_slope_up_table.size(); r += k_slope_record_size) boxes += area1_slope_up_table[r];
    return boxes;
}
int area1_props_built() {
    // Runs the real prop builder over the whole table, passing the start of its last record as the
    // bound. The count matches what frame 3 builds.
    build_level_props(area1_prop_table, last_record_start(area1_prop_table, k_prop_record_size));
    const int n = prop_list->count();
    // Empties the prop list again so the count measured here does not stay in the world the test
    // goes on to use.
    prop_list->clear();
    return n;
}
// Each spawn record becomes one actor at frame 3. The fixed actors follow these in the actor list.
constexpr int k_area1_spawn_records = static_cast<int>(area1_spawn_table.size()) / k_spawn_record_size;
// The nine type-400 shots laid at frame 3, one for each entry of the marker table further down.
constexpr int k_markers = 9;

// Puts every piece of area state the reset touches at a non-default value, so a field the reset
// skips would show as a failure.
TEST_F(Area1Script, FrameOneResetsTheArea) {
    camera_x = 812.0f;
    camera_y = 14.0f;
    area_progress = 3;
    p1_waiting_rejoin = p2_waiting_rejoin = 1;
    boss_phase = 4;
    boss_stage_frames = 9;
    camera_catch_up = 1;
    area_cleanup_done = 1;
    // Zero here because the reset sets ship_present to 1, the one reset value that is not zero.
    ship_present = 0;
    for (int* counter : {&pickups_area1, &pickups_area2, &pickups_area3, &pickups_area4, &pickups_area5,
                         &pickups_area6a, &pickups_area6b, &pickups_area7a, &pickups_area7b})
        *counter = 2;
    host_event_sound_code = 7;
    boss_defeat_step = 2;
    area_transition_frames = 150;
    players_exited = 1;

    // Runs the script from level_frame 0 through frame 1, the frame on which the reset happens.
    play_to_frame(1);
    EXPECT_EQ(level_frame, 1);
    EXPECT_EQ(camera_x, 0.0f);
    EXPECT_EQ(camera_y, 0.0f);
    EXPECT_EQ(area_progress, 0);
    EXPECT_EQ(p1_waiting_rejoin, 0);
    EXPECT_EQ(p2_waiting_rejoin, 0);
    EXPECT_EQ(boss_phase, 0);
    EXPECT_EQ(boss_stage_frames, 0);
    EXPECT_EQ(camera_catch_up, 0);
    EXPECT_EQ(area_cleanup_done, 0);
    EXPECT_EQ(ship_present, 1);
    for (int counter : {pickups_area1, pickups_area2, pickups_area3, pickups_area4, pickups_area5, pickups_area6a,
                        pickups_area6b, pickups_area7a, pickups_area7b})
        EXPECT_EQ(counter, 0);
    EXPECT_EQ(host_event_sound_code, 0);
    EXPECT_EQ(boss_defeat_step, 0);
    EXPECT_EQ(area_transition_frames, 0);
    EXPECT_EQ(players_exited, 0);

    // Frame 2 resets nothing.
    area_progress = 3;
    ship_present = 0;
    // One more run is frame 2. The values set just above must survive it.
    run_script();
    EXPECT_EQ(area_progress, 3);
    EXPECT_EQ(ship_present, 0);
}

// Areas 2 and 7 on either side of area 1. The script must leave every value alone there, even
// level_frame.
TEST_F(Area1Script, StaysStillOutsideAreaOne) {
    for (int area : {2, 7}) {
        SCOPED_TRACE(testing::Message() << "area " << area);
        reset_world();
        current_area = area;
        camera_x = 77.0f;
        area_progress = 4;
        // 320 frames covers every step of the arrival timeline (30, 100, 280, 300, 310), so any
        // step that ran outside area 1 would show.
        play_to_frame(320);
        EXPECT_EQ(level_frame, 0);
        EXPECT_EQ(camera_x, 77.0f);
        EXPECT_EQ(area_progress, 4);
        EXPECT_EQ(counts(), (WorldCounts{0, 0, 0, 0}));
        EXPECT_EQ(player_list->count(), 0);
    }
}

TEST_F(Area1Script, FrameThreeBuildsOnEachMachineItsShare) {
    struct Case {
        Role role;
        const char16_t* difficulty_text;
        // False for the host without Steam and for the client: on these machines frame 3 builds no
        // terrain boxes but builds everything else.
        bool boxes;
        int extras;  // the "hard" actors
    };
    const Case cases[] = {
        {k_offline, u"normal", true, 0},
        {k_offline, u"easy", true, 0},
        {k_offline, u"hard", true, 8},
        {k_running_host, u"hard", true, 8},
        {k_host_without_steam, u"normal", false, 0},
        {k_client, u"normal", false, 0},
        {k_client, u"hard", false, 8},
    };
    // Measured once before the loop because the prop table is the same for every case. reset_world
    // clears the list again anyway.
    const int props = area1_props_built();
    // The spawn records, the fly-by and the hidden block.
    const int actors = k_area1_spawn_records + 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.role.name << ", " << c.extras << " extras");
        reset_world();
        set_role(c.role);
        difficulty = c.difficulty_text;
        const WorldCounts nothing = {0, 0, 0, 0};
        // Zeroing the frame makes the next run_script frame 1, so each of the first four frames
        // can be checked one at a time.
        level_frame = 0;
        run_script();
        EXPECT_EQ(counts(), nothing) << "after frame 1";
        run_script();
        EXPECT_EQ(counts(), nothing) << "after frame 2";
        run_script();
        // For example, a client on hard expects 0 boxes, the built props, spawn records + 2 + 8
        // actors and 9 marker shots.
        const WorldCounts built = {c.boxes ? area1_terrain_boxes() : 0, props, actors + c.extras, k_markers};
        EXPECT_EQ(counts(), built) << "after frame 3";
        // Frame 4 must add nothing: the build happens on frame 3 only.
        run_script();
        EXPECT_EQ(counts(), built) << "after frame 4";
        EXPECT_EQ(actors_of_kind(121), 1) << "the fly-by";
        EXPECT_EQ(actors_of_kind(127), 1) << "the hidden block";
        EXPECT_EQ(player_list->count(), 0);
    }
}

// Hard difficulty, so the eight extra actors are present and their places can be checked with the
// rest.
TEST_F(Area1Script, MarkersAndHardExtrasStandWhereTheAreaPutsThem) {
    difficulty = u"hard";
    play_to_frame(3);
    struct Marker {
        int x, y, code;
    };
    const Marker markers[] = {{2010, 175, 0},  {3150, 185, 1}, {4173, 175, 0},  {4050, 176, 2},  {1249, 124, 14},
                              {1756, 80, 15},  {2913, 55, 15}, {3019, 178, 16}, {3320, 88, 16}};
    // shots_of_type returns the shots in list order, so the markers are matched to the table by
    // index.
    const auto laid = shots_of_type(400);
    ASSERT_EQ(laid.size(), std::size(markers));
    for (std::size_t i = 0; i < laid.size(); ++i) {
        EXPECT_EQ(laid[i]->x, static_cast<float>(markers[i].x)) << "marker " << i;
        EXPECT_EQ(laid[i]->y, static_cast<float>(markers[i].y)) << "marker " << i;
        // The marker's code travels in the shot's ib field.
        EXPECT_EQ(laid[i]->ib, markers[i].code) << "marker " << i;
    }
    // The fixed actors after the spawn records, in their order: fly-by, the eight extras, the block.
    struct Fixed {
        int x, y, kind, state;
    };
    // Only the three kind-9 extras start in state -1. Every fixed actor starts with its timer at
    // 0.
    const Fixed fixed[] = {{0, 26, 121, 0},    {1870, 185, 5, 0},   {4250, 185, 5, 0},   {1647, 100, 11, 0},
                           {958, 90, 10, 0},   {4168, 79, 10, 0},   {575, 176, 9, -1},   {1526, 88, 9, -1},
                           {4196, 179, 9, -1}, {2790, 124, 127, 0}};
    std::vector<std::shared_ptr<c_med>> actors;
    for (const auto& a : *actor_list) actors.push_back(a);
    // The actor list holds the spawn-record actors first and the fixed actors after them, so the
    // fixed ones start at index k_area1_spawn_records.
    ASSERT_EQ(actors.size(), static_cast<std::size_t>(k_area1_spawn_records) + std::size(fixed));
    for (std::size_t i = 0; i < std::size(fixed); ++i) {
        const c_med& a = *actors[static_cast<std::size_t>(k_area1_spawn_records) + i];
        SCOPED_TRACE(testing::Message() << "fixed actor " << i << " kind " << fixed[i].kind);
        EXPECT_EQ(a.x, static_cast<float>(fixed[i].x));
        EXPECT_EQ(a.y, static_cast<float>(fixed[i].y));
        EXPECT_EQ(a.kind, fixed[i].kind);
        EXPECT_EQ(a.state, fixed[i].state);
        EXPECT_EQ(a.timer, 0);
    }
}

// ---- The arrival and the entries ---------------------------------------------------------------------

TEST_F(Area1Script, ArrivalTimelineAtBothRates) {
    // Registers the three sounds once. clear_sounds then empties the played-sound record at the
    // start of each case.
    give_sounds({&snd_ship2, &snd_ship3, &music_area_1});
    struct Case {
        int rate;
        Role role;
        // Points at the shared_ptr variable itself, so the comparison uses the sound object that
        // give_sounds installed.
        std::shared_ptr<c_Sound>* ship_sound;
        int ships;  // arrival ships launched at frame 100
    };
    // At 50 Hz the arrival plays snd_ship2, at 60 Hz snd_ship3. The client and the host without
    // Steam still hear it but launch no ship.
    const Case cases[] = {
        {50, k_offline, &snd_ship2, 1},
        {60, k_offline, &snd_ship3, 1},
        {60, k_client, &snd_ship3, 0},
        {50, k_host_without_steam, &snd_ship2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.role.name);
        reset_world();
        set_role(c.role);
        update_rate = c.rate;
        clear_sounds();
        // Zeroed so the check at frame 310 proves the script itself set the fade to full.
        music_fade = 0.0f;

        play_to_frame(29);
        EXPECT_TRUE(sounds().empty());
        run_script();  // frame 30
        ASSERT_EQ(sounds().size(), 1u);
        EXPECT_EQ(sounds()[0].sound, *c.ship_sound);
        EXPECT_EQ(sounds()[0].channel, sfx_channel_6);

        // 69 runs after frame 30 reach frame 99, the last frame before the ship launch.
        run_script(69);  // frame 99
        EXPECT_TRUE(shots_of_type(446).empty());
        run_script();  // frame 100
        const auto ships = shots_of_type(446);
        ASSERT_EQ(static_cast<int>(ships.size()), c.ships);
        if (c.ships == 1) {
            EXPECT_EQ(ships[0]->x, 0.0f);
            EXPECT_EQ(ships[0]->y, -150.0f);
        }

        // 209 runs after frame 100 reach frame 309, one frame before the music starts.
        run_script(209);  // frame 309
        EXPECT_EQ(sounds().size(), 1u);
        run_script();  // frame 310
        ASSERT_EQ(sounds().size(), 2u);
        EXPECT_EQ(sounds()[1].sound, music_area_1);
        EXPECT_EQ(sounds()[1].channel, music_channel);
        EXPECT_EQ(music_fade, music_fade_full);
        // Fifty more frames, to frame 360, must not start either sound a second time.
        run_script(50);
        EXPECT_EQ(sounds().size(), 2u) << "each sound starts once";
    }
}

TEST_F(Area1Script, PlayersEnterAt280And300) {
    struct Entry {
        int index;
        float x, y;
    };
    struct Case {
        const char* what;
        int players;
        Role role;
        int frame;
        std::vector<Entry> present;  // in list order (player 2 joins at the front)
    };
    // One player drops in at x 120. With two players, player 1 comes at 140 on frame 280, then
    // player 2 at 115 on frame 300, and player 2 joins at the front of the list.
    const Case cases[] = {
        {"one player, before the drop", 1, k_offline, 279, {}},
        {"one player drops in", 1, k_offline, 280, {{0, 120, 70}}},
        {"one player, no second", 1, k_offline, 300, {{0, 120, 70}}},
        {"two players: player 1 first", 2, k_offline, 280, {{0, 140, 70}}},
        {"two players: still one", 2, k_offline, 299, {{0, 140, 70}}},
        {"two players: player 2 follows", 2, k_offline, 300, {{1, 115, 70}, {0, 140, 70}}},
        {"two players on the running host", 2, k_running_host, 300, {{1, 115, 70}, {0, 140, 70}}},
        {"the online client brings nobody in", 2, k_client, 300, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_world();
        set_role(c.role);
        player_count = c.players;
        // Both players count as in play, so neither is held out waiting to rejoin.
        players_in_play = c.players;
        play_to_frame(c.frame);
        // Copies the player list in its order, which is why entries are checked by position.
        std::vector<std::shared_ptr<c_player>> in = players();
        ASSERT_EQ(in.size(), c.present.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            EXPECT_EQ(in[i]->player_index, c.present[i].index);
            EXPECT_EQ(in[i]->x, c.present[i].x);
            EXPECT_EQ(in[i]->y, c.present[i].y);
        }
    }
}

// ---- The camera ---------------------------------------------------------------------------------------------

TEST_F(Area1Script, CameraFollowsOneOrTwoPlayers) {
    struct Case {
        const char* what;
        int players;
        std::vector<PlayerSetup> setups;
        float camera;
        std::vector<int> clock_5;  // anim_clock_5 in each update run
        float expected;
        int in_play = 0;    // players_in_play; 0: the player count
        int catch_up = 0;   // camera_catch_up before the updates
    };
    // Worked cases: a runner at 500 puts the camera at 500 - 150 = 350. With two players, the
    // clocks 1,2,3,4,0 give 1+1+1+1+2 = 6 px, so 300 becomes 306. Two runners pushing in one frame
    // give 302. The catch-up cases run two frames at 2 px each: 500 becomes 504.
    const Case cases[] = {
        {"one runner: the camera jumps to 150 behind him", 1, {{0, 500, 3}}, 300, {1}, 350},
        {"one runner not advancing this frame", 1, {{0, 500, 3, 0, 1}}, 300, {1}, 300},
        {"one player airborne to the right", 1, {{0, 500, 7, 1}}, 300, {1}, 350},
        {"one player airborne to the left", 1, {{0, 500, 7, 2}}, 300, {1}, 300},
        {"one player wading", 1, {{0, 500, 11, 0, 1}}, 300, {1}, 350},
        {"one player standing", 1, {{0, 500, 1}}, 300, {1}, 300},
        {"one runner past the follow range", 1, {{0, 4430, 3}}, 4200, {1}, 4200},
        {"one runner at the start", 1, {{0, 150, 3}}, -10, {1}, -10},
        {"two players: 1 px on a clock step", 2, {{0, 500, 3}}, 300, {1}, 301},
        {"two players: 2 px when clock 5 is 0", 2, {{0, 500, 3}}, 300, {0}, 302},
        {"two players: keeps stepping, 6 px in 5 frames", 2, {{0, 500, 3}}, 300, {1, 2, 3, 4, 0}, 306},
        {"two players airborne right", 2, {{0, 500, 7, 1}}, 300, {1, 2, 3, 4, 0}, 306},
        {"two players wading: 4 px in 5 frames", 2, {{0, 500, 11}}, 300, {1, 2, 3, 4, 0}, 304},
        {"two players wading, not advancing", 2, {{0, 500, 11, 0, 1}}, 300, {1, 2, 3, 4, 0}, 300},
        {"two runners both push in one frame", 2, {{0, 500, 3}, {1, 520, 3}}, 300, {1}, 302},
        {"a take-off point out of view holds", 2, {{0, 500, 3, 0, 0, 301}}, 300, {1}, 300},
        {"a release window frees the held camera", 2, {{0, 815, 3, 0, 0, 0}}, 520, {1}, 521},
        {"the release window needs the camera below 531", 2, {{0, 815, 3, 0, 0, 0}}, 531, {1}, 531},
        {"the view's right edge keeps a runner out of the window", 2, {{0, 815, 3, 0, 0, 0}}, 500, {1}, 500},
        {"a partner in the first pit's hold zone", 2, {{0, 1240, 1}, {1, 1400, 3}}, 1210, {1}, 1210},
        {"the same partner out of the zone", 2, {{0, 1270, 1}, {1, 1400, 3}}, 1210, {1}, 1211},
        {"a player at the arena's end pulls the camera in", 2, {{0, 4466, 1}}, 4200, {1}, 4201},
        {"the catch-up closes 2 px a frame", 2, {{0, 1000, 1}}, 500, {1, 2}, 504, 1, 1},
        {"no catch-up with both in play", 2, {{0, 1000, 1}}, 500, {1, 2}, 500, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_world();
        player_count = c.players;
        // An in_play of 0 in the table means "same as the player count". This lets the catch-up
        // cases set one player out of play.
        players_in_play = c.in_play != 0 ? c.in_play : c.players;
        camera_catch_up = c.catch_up;
        for (const PlayerSetup& s : c.setups) put_player(s);
        // The camera starts at the case's value. Players are placed before this call.
        mid_area(c.camera);
        // One script run per clock value, so the length of clock_5 is the number of frames the
        // case runs.
        for (int clock : c.clock_5) {
            anim_clock_5 = clock;
            run_script();
        }
        EXPECT_EQ(camera_x, c.expected);
    }
}

// Starting at 545 with the player at 700, each run closes 2 px: 547, 549, 551. At 551 the player
// is 149 ahead, within the 150 the camera keeps.
TEST_F(Area1Script, CatchUpEndsOnceTheCameraHasClosedIn) {
    player_count = 2;
    players_in_play = 1;
    camera_catch_up = 1;
    put_player({0, 700, 1});
    mid_area(545.0f);
    anim_clock_5 = 1;
    run_script();  // 547
    EXPECT_EQ(camera_catch_up, 1);
    run_script();  // 549
    run_script();  // 551: now within 150 of the player
    EXPECT_EQ(camera_x, 551.0f);
    // The flag clears on the run after the camera closes in, and that run does not move the
    // camera.
    run_script();
    EXPECT_EQ(camera_catch_up, 0);
    EXPECT_EQ(camera_x, 551.0f);
}

// Each case gives the player's x, the camera's start and the floor it settles at. For example, the
// player at 1230 with the camera at 1240 moves it to 1239, then on down to 1225.
TEST_F(Area1Script, PullBackZonesDrawTheCameraBackOnePixelAFrame) {
    struct Case {
        float x, camera, floor;
    };
    const Case cases[] = {
        {1230, 1240, 1225},
        {1201, 1230, 1225},
        {3200, 3170, 3160},
        {3310, 3320, 3308},
        {1256, 1240, 1240},  // the zone's end is outside it
        {3160, 3170, 3170},
        {3325, 3320, 3320},
    };
    for (const Case& c : cases) {
        for (int players : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "player at " << c.x << ", camera " << c.camera << ", " << players << " players");
            reset_world();
            player_count = players;
            players_in_play = players;
            put_player({0, c.x, 1});
            mid_area(c.camera);
            run_script();
            // One pixel back per frame, but never below the floor. std::max covers the cases that
            // start at their floor.
            EXPECT_EQ(camera_x, std::max(c.camera - 1.0f, c.floor));
            // Thirty frames is more than the largest gap here (1240 - 1225 = 15), so the camera
            // must have stopped at the floor.
            run_script(30);
            EXPECT_EQ(camera_x, c.floor);
        }
    }
}

TEST_F(Area1Script, HoldZonesHoldTheTwoPlayerCamera) {
    struct Case {
        float x, camera;
        int hold;
    };
    // Boundaries for the first zone: the player at 1201 or 1230 holds, 1200 or 1266 does not, and
    // a camera at 1200 does not. The other two zones are bracketed the same way.
    const Case cases[] = {
        {1230, 1240, 1}, {1201, 1201, 1}, {1200, 1240, 0}, {1266, 1240, 0}, {1230, 1200, 0},
        {3158, 3160, 1}, {3219, 3170, 1}, {3220, 3170, 0}, {3157, 3170, 0},
        {3300, 3308, 1}, {3326, 3308, 1}, {3327, 3308, 0}, {3310, 3307, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player at " << c.x << ", camera " << c.camera);
        reset_world();
        player_count = 2;
        players_in_play = 2;
        put_player({0, c.x, 1, 0, 0, 99999});
        mid_area(c.camera);
        // The pull-back zones lie inside the hold zones: the camera is tested as they leave it.
        run_script();
        // camera_hold is read after a single run, so the value checked is the one that frame set.
        EXPECT_EQ(camera_hold, c.hold) << "camera now " << camera_x;
    }
}

TEST_F(Area1Script, LeftMarginNearTheFirstPit) {
    struct Case {
        float camera;
        int margin;
    };
    // The margin is 8 only while the camera lies between 1209.5 and 1217, ends included. The
    // half-pixel cases show that fractional camera values are compared as they are.
    const Case cases[] = {{1209, 0}, {1209.5f, 8}, {1210, 8}, {1217, 8}, {1217.5f, 0}, {600, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.camera);
        reset_world();
        player_count = 2;
        players_in_play = 2;
        const auto p1 = put_player({0, 1400, 1});
        const auto p2 = put_player({1, 1410, 1});
        mid_area(c.camera);
        run_script();
        EXPECT_EQ(p1->left_margin, c.margin);
        EXPECT_EQ(p2->left_margin, c.margin);
    }
}

TEST_F(Area1Script, RightClampsKeepPlayersInViewAndInsideTheArea) {
    struct Case {
        const char* what;
        float x;
        int state;
        float camera;
        float expected_x;
    };
    // With the camera at 300, the view's right edge is at 600. The area's end is at 4470, and a
    // dying player (state 13) is held there too. The exit-walk states 17 and 20 pass the area's
    // end but are still held at the view edge, 4273 + 300 = 4573.
    const Case cases[] = {
        {"at the view's right edge", 600, 1, 300, 600},
        {"beyond it", 700, 1, 300, 600},
        {"at the area's end", 4470, 1, 4273, 4470},
        {"beyond the area's end", 4480, 1, 4273, 4470},
        {"dying beyond the area's end", 4480, 13, 4273, 4470},
        {"in an exit walk beyond the area's end", 4480, 17, 4273, 4480},
        {"in an exit walk beyond the view", 4600, 20, 4273, 4573},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_world();
        area_progress = 1;  // the arena is open
        const auto p = put_player({0, c.x, c.state});
        mid_area(c.camera);
        run_script();
        EXPECT_EQ(p->x, c.expected_x);
    }
}

// ---- Clean-up, spawners, arena ---------------------------------------------------------------------------

TEST_F(Area1Script, CleanUpOnceFarBehindTheCamera) {
    struct Case {
        float camera;
        bool cleans;
    };
    // The boundary: the camera at 4000 cleans nothing, while at 4001 the actor at 3000 lies more
    // than 1000 behind and goes.
    for (const Case& c : {Case{4000.0f, false}, Case{4001.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "camera " << c.camera);
        reset_world();
        area_progress = 1;
        const auto far_actor = add_actor(3000, 100, 6);   // x < camera - 1000
        const auto near_actor = add_actor(3002, 100, 6);
        // With the camera at 4001, the prop at 3899 is removed and the one at 3902 stays. The
        // survivor is then the first of the list.
        for (float x : {3899.0f, 3902.0f}) {
            auto prop = std::make_shared<c_dun>();
            prop->x = x;
            prop_list->add_last(prop);
        }
        auto far_box = add_box({2000, 100, 1000, 10, 0});  // right edge 3000 < camera - 1000
        auto near_box = add_box({2000, 100, 1002, 10, 0});
        mid_area(c.camera);
        run_script();
        EXPECT_EQ(far_actor->remove, c.cleans ? 1 : 0);
        EXPECT_EQ(near_actor->remove, 0);
        EXPECT_EQ(prop_list->count(), c.cleans ? 1 : 2);
        EXPECT_EQ(prop_list->first()->x, c.cleans ? 3902.0f : 3899.0f);
        EXPECT_EQ(far_box->remove, c.cleans ? 1 : 0);
        EXPECT_EQ(near_box->remove, 0);
        EXPECT_EQ(area_cleanup_done, c.cleans ? 1 : 0);
    }
    // Once only: what falls behind later stays.
    const auto later = add_actor(100, 100, 6);
    camera_x = 4100.0f;
    run_script();
    EXPECT_EQ(later->remove, 0);
}

// Per the cases: the kind-7 spawner at 1283 retires once a player is past 2400, and the one at
// 3399 once a player is past 4350. A player exactly at either value leaves it in place.
TEST_F(Area1Script, SoldierSpawnersRetireOnceAPlayerPassesThem) {
    struct Case {
        float player_x;
        bool first_gone, second_gone;
    };
    const Case cases[] = {
        {2400, false, false},
        {2400.5f, true, false},
        {4350, true, false},
        {4351, true, true},
    };
    for (const Case& c : cases) {
        for (int players : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "player at " << c.player_x << ", " << players << " players");
            reset_world();
            player_count = players;
            players_in_play = players;
            area_progress = 1;
            area_cleanup_done = 1;  // the clean-up far behind is not under test here
            const auto first = add_actor(1283, 178, 7);
            // 1283.9 truncates to 1283, so this spawner matches. The kind-8 actor at the same
            // place and the kind-7 one at 1284 must stay.
            first->x = 1283.9f;  // the spawner's x is compared truncated
            const auto other_kind = add_actor(1283, 178, 8);
            const auto neighbour = add_actor(1284, 178, 7);
            const auto second = add_actor(3399, 178, 7);
            // In the two-player runs player 2 stays far back at 200, showing that one player
            // passing is enough.
            if (players == 2) put_player({1, 200, 1});
            put_player({0, c.player_x, 1});
            // The camera sits 200 behind the tested player, so the clamps and pull-backs do not
            // move the player.
            mid_area(c.player_x - 200.0f);
            run_script();
            EXPECT_EQ(first->remove, c.first_gone ? 1 : 0);
            EXPECT_EQ(second->remove, c.second_gone ? 1 : 0);
            EXPECT_EQ(other_kind->remove, 0);
            EXPECT_EQ(neighbour->remove, 0);
        }
    }
}

TEST_F(Area1Script, BossArenaOpensOnceOnTheHost) {
    struct Case {
        Role role;
        float camera;
        int directors;
    };
    // The arena opens at a camera x of 4270, not at 4269.5. It opens on every host role, never on
    // the client.
    const Case cases[] = {
        {k_offline, 4269.5f, 0},
        {k_offline, 4270, 1},
        {k_offline, 4290, 1},
        {k_running_host, 4270, 1},
        {k_host_without_steam, 4270, 1},
        {k_client, 4270, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.role.name << ", camera " << c.camera);
        reset_world();
        set_role(c.role);
        mid_area(c.camera);
        // Three runs with the camera past the threshold must still lay just one director.
        // area_progress becomes 1 in the same step.
        run_script(3);
        EXPECT_EQ(static_cast<int>(shots_of_type(14).size()), c.directors);
        EXPECT_EQ(area_progress, c.directors);
    }
    // Not again once the area has moved on.
    reset_world();
    // Any progress other than 0 blocks the opening, so no director is laid at 4270.
    area_progress = 2;
    mid_area(4270.0f);
    run_script();
    EXPECT_TRUE(shots_of_type(14).empty());
    EXPECT_EQ(area_progress, 2);
}

TEST_F(Area1Script, BossStageFramesCountOnlyInPhaseThree) {
    for (int phase : {0, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "boss phase " << phase);
        reset_world();
        mid_area(100.0f);
        boss_phase = phase;
        // Seven runs: the counter gains one per frame in phase 3 and stays at 0 in every other
        // phase tried.
        run_script(7);
        EXPECT_EQ(boss_stage_frames, phase == 3 ? 7 : 0);
    }
}

TEST_F(Area1Script, BackdropStripsScrollSlowerTheFartherTheyLie) {
    mid_area(2160.0f);
    run_script();
    // Each value is the camera's 2160 divided by the strip's factor: 2160/1.2 = 1800, /1.4 ≈
    // 1542.857, /1.8 = 1200, /2.7 = 800, /4.4 ≈ 490.909.
    const float expected[] = {1800.0f, 1542.857f, 1200.0f, 800.0f, 490.909f};
    // The 0.01 tolerance covers the two expected values that are rounded to three decimals.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(app().area1_layer_x[i], expected[i], 0.01f) << "strip " << i;
}

}  // namespace test_area1_script
}  // namespace zv::test
