// The area-2 script: its frame-1 reset, the players' entry on frame 2, the frame-3 build, the
// release of the props the backdrop pictures show, the holds, and the camera machine for one and
// for two players: where the climbs start, how far each step moves the camera, what holds it, the
// take-off points it moves and the arena it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "data/level_tables.h"
#include "levels/colbox.h"
#include "levels/level_builders.h"
#include "levels/prop.h"
#include "levels/script_world.h"
#include "shell/sound_channels.h"

namespace zv::test {
namespace test_area2_script {

// A player as the area-2 camera rules see it: where, in which state, and the take-off point.
struct Climber {
    // Gives a player as the area-2 camera rules use it. put_climber copies these fields onto a
    // placed player.
    int index;
    float x, y;
    int state;          // 1 standing, 3 running right, 7 airborne, 8 falling
    int drift_dir = 0;  // 1 right while airborne
    float respawn_x = -1.0f;  // -1: where the player stands
    float respawn_y = -1.0f;
    float vy = 0.0f;
};

// The type of the shot laid when the arena opens, counted by shots_of_type.
constexpr int k_arena_director = 20;

class Area2Script : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        current_area = 2;
    }

    // A clean world in area 2.
    static void fresh_area2() {
        reset_world();
        current_area = 2;
    }
    // Each call is one frame of the area-2 script. The script advances level_frame itself, and
    // only in area 2.
    static void run2(int frames = 1) {
        for (int i = 0; i < frames; ++i) run_area2_script();
    }
    // Starting from 0, the script's own count ends at last, so the frame-numbered steps run in
    // their true order.
    static void play2_to_frame(int last) {
        level_frame = 0;
        run2(last);
    }
    // place_player takes whole pixels, so the float position is written again afterwards to keep
    // fractions such as 1095.5. A negative take-off point in the Climber becomes the player's own
    // position, and aim_lock is cleared.
    static std::shared_ptr<c_player> put_climber(const Climber& c) {
        auto p = place_player(c.index, static_cast<int>(c.x), static_cast<int>(c.y));
        p->x = c.x;
        p->y = c.y;
        p->state = c.state;
        p->drift_dir = c.drift_dir;
        p->aim_lock = 0;
        p->vy = c.vy;
        p->respawn_x = c.respawn_x < 0.0f ? c.x : c.respawn_x;
        p->respawn_y = c.respawn_y < 0.0f ? c.y : c.respawn_y;
        return p;
    }
};

// ---- Frames 1 to 10 ------------------------------------------------------------------------------------

TEST_F(Area2Script, FrameOneResetsTheArea) {
    // Every value that frame 1 resets is made non-zero first, so each check shows a real reset and
    // not a default.
    camera_x = 800.0f;
    camera_y = 20.0f;
    area_progress = 7;
    boss_phase = 3;
    area_cleanup_done = 1;
    area2_zone_flag = 1;
    camera_catch_up = 1;
    ship_present = 1;
    pickups_area2 = 4;
    host_event_sound_code = 9;
    boss_defeat_step = 2;
    area_transition_frames = 40;
    players_exited = 2;
    area2_cache_ready = 1;

    play2_to_frame(1);
    EXPECT_EQ(level_frame, 1);
    EXPECT_EQ(camera_x, 0.0f);
    // Frame 1 puts the camera at (0, 1760), the left end of the lower corridor where the climbs
    // start.
    EXPECT_EQ(camera_y, 1760.0f);
    EXPECT_EQ(area_progress, 0);
    EXPECT_EQ(boss_phase, 0);
    EXPECT_EQ(area_cleanup_done, 0);
    EXPECT_EQ(area2_zone_flag, 0);
    EXPECT_EQ(camera_catch_up, 0);
    EXPECT_EQ(ship_present, 0);
    EXPECT_EQ(pickups_area2, 0);
    EXPECT_EQ(host_event_sound_code, 0);
    EXPECT_EQ(boss_defeat_step, 0);
    EXPECT_EQ(area_transition_frames, 0);
    EXPECT_EQ(players_exited, 0);
    // The ready flag survives frame 1, so a second entry into the area does not remake the
    // pictures.
    EXPECT_EQ(area2_cache_ready, 1) << "the backdrop pictures outlive the area";

    // On frame 2 the progress set here must survive; the reset belongs to frame 1 alone.
    area_progress = 5;
    run2();
    EXPECT_EQ(area_progress, 5) << "frame 2 resets nothing";
}

TEST_F(Area2Script, StaysStillOutsideAreaTwo) {
    // Outside area 2 the script does nothing: it neither counts frames, moves the camera, nor
    // places players or props.
    current_area = 1;
    camera_y = 33.0f;
    play2_to_frame(12);
    EXPECT_EQ(level_frame, 0);
    EXPECT_EQ(camera_y, 33.0f);
    EXPECT_EQ(player_list->count(), 0);
    EXPECT_EQ(prop_list->count(), 0);
}

TEST_F(Area2Script, PlayersEnterOnFrameTwoWhileTheyHaveLives) {
    // Players enter at (30, 1900) and (0, 1900), each only while it has lives.
    expect_players_enter_on_frame_two(fresh_area2, run2, {30, 1900}, {0, 1900});
}

// Frame 3 builds the area: boxes from the box table except on a client, spawned actors plus 5
// extras on hard, and the 22 markers of shot type 400. It also clears area2_event_done. Music
// starts on frame 10 and not on frame 9.
TEST_F(Area2Script, FrameThreeBuildsAndFrameTenStartsTheMusic) {
    give_sounds({&music_area_2});
    struct Case {
        Role role;
        const char16_t* difficulty_text;
        bool boxes;
        int extras;
    };
    const Case cases[] = {
        {k_offline, u"normal", true, 0},
        {k_offline, u"hard", true, 5},
        {k_host_without_steam, u"easy", true, 0},
        {k_client, u"hard", false, 5},
    };
    // Each table's record count is its length divided by its record size.
    const int spawn_records = static_cast<int>(area2_spawn_table.size()) / k_spawn_record_size;
    const int box_records = static_cast<int>(area2_box_table.size()) / k_box_record_size;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.role.name << ", " << c.extras << " extras");
        fresh_area2();
        set_role(c.role);
        difficulty = c.difficulty_text;
        clear_sounds();
        area2_event_done = 1;
        // Two frames have run, so frame 3's build is still ahead and nothing may exist yet.
        play2_to_frame(2);
        EXPECT_EQ(colbox_list->count(), 0);
        EXPECT_EQ(actor_list->count(), 0);
        EXPECT_EQ(area2_event_done, 1);
        run2();
        EXPECT_EQ(area2_event_done, 0);
        EXPECT_EQ(colbox_list->count(), c.boxes ? box_records : 0);
        EXPECT_GT(prop_list->count(), 0);
        EXPECT_EQ(actor_list->count(), spawn_records + c.extras);
        EXPECT_EQ(shots_of_type(400).size(), 22u);
        // Six more frames reach frame 9, which must still be silent.
        run2(6);
        EXPECT_TRUE(sounds().empty()) << "frame 9";
        run2();
        ASSERT_EQ(sounds().size(), 1u);
        EXPECT_EQ(sounds()[0].sound, music_area_2);
        EXPECT_EQ(sounds()[0].channel, music_channel);
    }
}

TEST_F(Area2Script, MarkersAndHardExtrasStandWhereTheAreaPutsThem) {
    difficulty = u"hard";
    play2_to_frame(3);
    struct Marker {
        int x, y, code;
    };
    // Markers are laid in table order with the code in ib. The list is checked in order, so any
    // reordering fails.
    const Marker markers[] = {{1344, 1822, 3},  {1380, 1875, 4},  {1260, 1785, 5},  {1315, 1880, 6},
                              {1165, 1690, 7},  {1140, 1740, 8},  {1183, 1760, 9},  {2134, 1620, 0},
                              {2195, 1555, 10}, {2250, 1515, 10}, {2240, 1460, 11}, {2205, 1414, 11},
                              {2058, 1366, 7},  {2067, 1430, 3},  {2222, 1619, 4},  {2777, 1000, 6},
                              {2924, 890, 12},  {2860, 960, 7},   {2760, 1060, 8},  {2820, 1060, 9},
                              {2681, 1310, 4},  {652, 1928, 13}};
    const auto laid = shots_of_type(400);
    ASSERT_EQ(laid.size(), std::size(markers));
    for (std::size_t i = 0; i < laid.size(); ++i) {
        EXPECT_EQ(laid[i]->x, static_cast<float>(markers[i].x)) << "marker " << i;
        EXPECT_EQ(laid[i]->y, static_cast<float>(markers[i].y)) << "marker " << i;
        EXPECT_EQ(laid[i]->ib, markers[i].code) << "marker " << i;
    }
    struct Extra {
        int x, y, kind;
    };
    // The extras come after every spawned actor in the actor list, in this order, each in state 0.
    const Extra extras[] = {{1990, 1591, 14}, {1340, 1636, 18}, {2190, 1357, 18}, {2830, 1196, 18}, {3407, 725, 8}};
    std::vector<std::shared_ptr<c_med>> actors;
    for (const auto& a : *actor_list) actors.push_back(a);
    const std::size_t spawn_records = area2_spawn_table.size() / k_spawn_record_size;
    ASSERT_EQ(actors.size(), spawn_records + std::size(extras));
    for (std::size_t i = 0; i < std::size(extras); ++i) {
        const c_med& a = *actors[spawn_records + i];
        SCOPED_TRACE(testing::Message() << "extra " << i);
        EXPECT_EQ(a.x, static_cast<float>(extras[i].x));
        EXPECT_EQ(a.y, static_cast<float>(extras[i].y));
        EXPECT_EQ(a.kind, extras[i].kind);
        EXPECT_EQ(a.state, 0);
    }
}

// ---- Props the backdrop pictures show -------------------------------------------------------------------

TEST_F(Area2Script, CachedKindsLeaveThePropListOnlyOnceThePicturesExist) {
    // The kinds the layer paints live (1, 24, 48, 89) stay in the list. The cached kinds, and 49
    // which neither painter draws, are removed. This happens only on a frame when the pictures are
    // ready.
    const int kinds[] = {1, 24, 25, 26, 47, 48, 49, 50, 88, 89, 90, 98};
    const std::vector<int> kept_once_ready = {1, 24, 48, 89};
    auto lay = [&] {
        prop_list->clear();
        std::vector<int> table;
        // Each kind becomes one record of x, y and kind, at x 100 times the kind, so the positions
        // do not overlap.
        for (int k : kinds) table.insert(table.end(), {100 * k, 1800, k});
        // The second argument is where the last record starts, as build_level_props takes it.
        build_level_props(table, static_cast<int>(table.size()) - k_prop_record_size);
    };
    auto kinds_left = [] {
        std::vector<int> out;
        for (const auto& prop : *prop_list) out.push_back(prop->kind);
        std::sort(out.begin(), out.end());
        return out;
    };
    // Sets the camera to (0, 1760) at progress 0 past the opening frames, so the release step runs
    // without frame 3 rebuilding the props.
    mid_area(0.0f, 1760.0f, 0);
    lay();
    const std::vector<int> all_built = kinds_left();
    ASSERT_EQ(all_built, std::vector<int>(std::begin(kinds), std::end(kinds)));
    area2_cache_ready = 0;
    run2();
    EXPECT_EQ(kinds_left(), all_built) << "no pictures yet: every prop stays";

    area2_cache_ready = 1;
    run2();
    EXPECT_EQ(kinds_left(), kept_once_ready);

    // Entering area 2 again builds the props anew; the pictures are still there, so they go at once.
    lay();
    // Props built again after the pictures exist are dropped on the first frame, with no wait.
    run2();
    EXPECT_EQ(kinds_left(), kept_once_ready);
}

// ---- Holds and zone flags -----------------------------------------------------------------------------

TEST_F(Area2Script, HoldsPullBacksAndTheLowerBand) {
    // Each row gives the camera holds (take-off point left of the view, or more than 200 below its
    // top), the lower-band flag and the camera's pull-back in the hold zones. The first hold zone
    // moves the camera back 1 px per frame, down to 1347. The kneeling margin is 8 up to camera
    // 2961 and 0 past it, replacing the 5 set below.
    struct Case {
        const char* what;
        Climber c;
        float camera_x, camera_y;
        int hold, hold_y, zone;
        float camera_after;
        int left_margin = 0;
    };
    const Case cases[] = {
        {"corridor floor: the runners' band", {0, 600, 1914, 1}, 400, 1760, 0, 0, 1, 400},
        {"above the band left of 2173", {0, 1500, 1551, 1}, 1300, 1450, 0, 0, 0, 1300},
        {"right of 2173 the band starts at 1540", {0, 2173, 1541, 1}, 2000, 1450, 0, 0, 1, 2000},
        {"right of 2173 above 1540", {0, 2180, 1540, 1}, 2000, 1450, 0, 0, 0, 2000},
        {"take-off point scrolled out on the left", {0, 700, 1914, 1, 0, 400}, 400, 1760, 1, 0, 1, 400},
        {"take-off point low in the view", {0, 700, 1800, 1, 0, 700, 1961}, 400, 1760, 0, 1, 1, 400},
        {"take-off point 200 below the view's top", {0, 700, 1800, 1, 0, 700, 1960}, 400, 1760, 0, 0, 1, 400},
        {"first hold zone", {0, 1347, 1700, 1, 0, 1500}, 1346, 1500, 1, 0, 1, 1346},
        {"first hold zone pulls back", {0, 1360, 1700, 1, 0, 1500}, 1350, 1500, 1, 0, 1, 1349},
        {"the pull-back stops at 1347", {0, 1360, 1700, 1, 0, 1500}, 1347, 1500, 1, 0, 1, 1347},
        {"second hold zone pulls back", {0, 2250, 1400, 1, 0, 2400}, 2245, 1450, 1, 0, 0, 2244},
        {"the kneeling margin", {0, 3200, 1000, 1}, 2955, 1140, 0, 0, 0, 2955, 8},
        {"no margin past 2961", {0, 3200, 1000, 1}, 2962, 1140, 0, 0, 0, 2962, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area2();
        // Two players in play take the two-player rules, under which the take-off holds apply.
        set_players(2, 2);
        auto p = put_climber(c.c);
        p->left_margin = 5;
        mid_area(c.camera_x, c.camera_y, 11);  // the walk-out step: no camera rule moves here
        run2();
        EXPECT_EQ(camera_hold, c.hold);
        EXPECT_EQ(camera_hold_y, c.hold_y);
        EXPECT_EQ(area2_zone_flag, c.zone);
        EXPECT_EQ(camera_x, c.camera_after);
        EXPECT_EQ(p->left_margin, c.left_margin);
    }
}

// At progress 11 the clamp is gone, so a player 350 past the camera stays at 3950.
TEST_F(Area2Script, RightClampStopsAfterTheBoss) {
    struct Case {
        int players;
        int progress;
        float x_after;
    };
    // Clamped to the view's right edge (camera + 300) and, in the arena, to its wall at 3850.
    const Case cases[] = {{1, 0, 700}, {1, 10, 3850}, {1, 11, 3950}, {2, 3, 700}, {2, 11, 3950}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " players, progress " << c.progress);
        fresh_area2();
        set_players(c.players, c.players);
        const float camera = c.progress >= 10 ? 3600.0f : 400.0f;
        const float x = camera + 350.0f;
        auto p = put_climber({0, x, c.progress >= 10 ? 800.0f : 1914.0f, 1});
        mid_area(camera, c.progress >= 10 ? 540.0f : 1760.0f, c.progress);
        run2();
        EXPECT_EQ(p->x, c.x_after);
    }
}

// ---- The camera machine ----------------------------------------------------------------------------

TEST_F(Area2Script, FirstClimbStartsOnThePlayerOrOnTheCamera) {
    // With one player, the climb starts once the player is past 1245. A runner's camera jumps to
    // 150 behind the player (1246 - 150 = 1096). With two players, only a camera past 1095 starts
    // it, and a runner nudges the camera 1 px (1094.5 to 1095.5). The climb start is progress -11.
    struct Case {
        const char* what;
        int players;
        float x, camera_x;
        int state;
        int progress_after;
        float camera_x_after;
    };
    const Case cases[] = {
        {"one player at 1245 stays in the corridor", 1, 1245, 1090, 1, 0, 1090},
        {"one player past 1245 starts the climb", 1, 1246, 1090, 1, -11, 1090},
        {"one runner's camera follows and the climb starts", 1, 1246, 1000, 3, -11, 1096},
        {"two players: a player past 1245 is not enough", 2, 1300, 1095, 1, 0, 1095},
        {"two players: the camera past 1095 starts it", 2, 1300, 1095.5f, 1, -11, 1095.5f},
        {"two players: a runner pushes the camera past 1095", 2, 1300, 1094.5f, 3, -11, 1095.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area2();
        set_players(c.players, c.players);
        anim_clock_5 = 1;
        put_climber({0, c.x, 1914, c.state});
        mid_area(c.camera_x, 1760, 0);
        run2();
        EXPECT_EQ(area_progress, c.progress_after);
        EXPECT_EQ(camera_x, c.camera_x_after);
        EXPECT_EQ(camera_y, 1760.0f) << "the climb starts with the player in the air";
    }
}

// At progress -11 the camera rises 2 px per frame while the player is airborne. It stops 120 above
// the player and sets progress 1. A standing player moves it no further, even when progress is put
// back to -11.
TEST_F(Area2Script, ClimbStartRisesTwoPixelsAFrameUntilThePlayerIsBelowTheTop) {
    for (int players : {1, 2}) {
        SCOPED_TRACE(testing::Message() << players << " players");
        fresh_area2();
        set_players(players, players);
        auto p = put_climber({0, 1300, 1870, 7, 1, 1300, 1914});
        mid_area(1150, 1760, -11);
        run2();
        EXPECT_EQ(camera_y, 1758.0f);
        EXPECT_EQ(area_progress, -11);
        p->y = 1870 - 10;  // 1740 = y - 120 reached after 10 frames
        run2(9);
        EXPECT_EQ(camera_y, 1740.0f);
        EXPECT_EQ(area_progress, 1);
        p->state = 1;  // a landed player no longer moves the camera
        area_progress = -11;
        run2();
        EXPECT_EQ(camera_y, 1740.0f);
    }
}

// One player moves 3 px per frame in each step. Two in play use integer halves, so 3 / 2 gives 1
// and 4 / 2 gives 2. When one of two is left, the steps differ again per step, as the rows show.
// The camera starts 12 below the step's top, rises to it, then moves right while the player is
// more than 150 ahead.
TEST_F(Area2Script, StepOversMoveByTheSharedIntegerSteps) {
    struct Case {
        const char* what;
        int players, in_play;
        int progress;
        float top;  // the step's resting camera_y
        float dy;   // camera_y per frame while stepping up
        float dx;   // camera_x per frame once up
        int next;
        float start_x;  // camera_x as the step begins
    };
    const Case cases[] = {
        {"one player, to the upper corridor", 1, 1, 2, 1450, 3, 3, 3, 1200},
        {"one player, to the third part", 1, 1, 5, 1140, 3, 3, 6, 2100},
        {"two in play, to the upper corridor: 3 / 2 and 2 / 2", 2, 2, 2, 1450, 1, 1, 3, 1200},
        {"two in play, to the third part: 3 / 2 and 4 / 2", 2, 2, 5, 1140, 1, 2, 6, 2100},
        {"two in play, to the arena: 2 / 2 and 2 / 2", 2, 2, 8, 540, 1, 1, 9, 2700},
        {"one left in play, to the upper corridor", 2, 1, 2, 1450, 3, 2, 3, 1200},
        {"one left in play, to the third part", 2, 1, 5, 1140, 3, 4, 6, 2100},
        {"one left in play, to the arena", 2, 1, 8, 540, 2, 2, 9, 2700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area2();
        set_players(c.players, c.in_play);
        // Twelve pixels below the top, so 20 more frames reach it at every dy in the rows.
        const float start_y = c.top + 12.0f;
        const float start_x = c.start_x;
        // A player far ahead on a ledge, standing on its take-off point inside the view.
        auto p = put_climber({0, start_x + 290.0f, start_y + 100.0f, 1});
        mid_area(start_x, start_y, c.progress);
        run2();
        EXPECT_EQ(camera_y, start_y - c.dy) << "first frame";
        EXPECT_EQ(camera_x, start_x);
        run2(20);
        EXPECT_EQ(camera_y, c.top) << "not beyond the step's top";
        EXPECT_GT(camera_x, start_x);
        const float x_before = camera_x;
        run2();
        EXPECT_EQ(camera_x, x_before + c.dx);
        EXPECT_EQ(area_progress, c.progress);
        // Once the player is back within the lead, the next step begins.
        p->x = camera_x + c.dx + 149.0f;
        p->respawn_x = p->x;
        run2();
        EXPECT_EQ(area_progress, c.next);
    }
}

// With two players, a climb raises the camera by the size of the player's vertical speed, so vy -2
// moves it 2 as well. The first climb stops at 1450. A take-off point more than 200 below the
// view's top holds the camera: 201 holds and 190 does not. Stepping states 2, 5 and 8 are held the
// same way.
TEST_F(Area2Script, TwoPlayerClimbsFollowTheRiseSpeedAndHoldOnALowTakeOff) {
    struct Case {
        const char* what;
        int progress;
        float x, y, camera_y;
        float vy;
        float respawn_y;  // -1: where the player is
        float camera_y_after;
    };
    const Case cases[] = {
        {"first climb: by the rise speed", 1, 1300, 1600, 1500, 3.5f, 1690, 1496.5f},
        {"first climb: a falling player pulls as well", 1, 1300, 1600, 1500, -2.0f, 1690, 1498.0f},
        {"first climb: not above 1450", 1, 1300, 1560, 1452, 4.0f, 1640, 1450.0f},
        {"first climb: a take-off 201 below the top holds it", 1, 1300, 1600, 1500, 3.5f, 1701, 1500.0f},
        {"second climb", 4, 2200, 1300, 1300, 3.0f, 1480, 1297.0f},
        {"second climb held", 4, 2200, 1300, 1300, 3.0f, 1501, 1300.0f},
        {"third climb", 7, 2800, 900, 900, 5.0f, 1080, 895.0f},
        {"third climb held", 7, 2800, 900, 900, 5.0f, 1101, 900.0f},
        {"climb start held", -11, 1300, 1700, 1760, 3.0f, 1961, 1760.0f},
        {"stepping up held", 2, 1600, 1560, 1470, 0.0f, 1671, 1470.0f},
        {"stepping to the third part held", 5, 2400, 1250, 1160, 0.0f, 1361, 1160.0f},
        {"stepping to the arena held", 8, 3100, 650, 560, 0.0f, 761, 560.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area2();
        set_players(2, 2);
        const bool stepping = c.progress == 2 || c.progress == 5 || c.progress == 8;
        // Climbs need an airborne player (state 7); the stepping rows use a standing one.
        put_climber({0, c.x, c.y, stepping ? 1 : 7, 1, c.x, c.respawn_y, c.vy});
        mid_area(c.x - 200.0f, c.camera_y, c.progress);
        run2();
        EXPECT_EQ(camera_y, c.camera_y_after);
    }
}

// One player above y 1650 at progress 1 reaches the first ledge. The take-off goes to (1342, 1633)
// with one player, and for two players to 1340 for player 0 and 1357 for player 1. From progress 5
// to 7 with one player, a point left of 2225 and below 1308 is raised to (2225, 1308); a point on
// either line stays.
TEST_F(Area2Script, ClimbGatesMoveTakeOffPoints) {
    struct Case {
        const char* what;
        int players;
        int index;
        int progress;
        float x, y, respawn_x, respawn_y;
        int progress_after;
        float respawn_x_after, respawn_y_after;
    };
    const Case cases[] = {
        {"one player tops the first shaft", 1, 0, 1, 1321, 1649, 1330, 1700, 2, 1342, 1633},
        {"one player not yet above 1650", 1, 0, 1, 1321, 1650, 1330, 1700, 1, 1330, 1700},
        {"two players: player 1's ledge point", 2, 0, 1, 1321, 1649, 1330, 1700, 2, 1340, 1633},
        {"two players: player 2's ledge point, 17 px on", 2, 1, 1, 1321, 1649, 1330, 1700, 2, 1357, 1633},
        {"one player past the second shaft: a low point comes up", 1, 0, 5, 2300, 1200, 1400, 1700, 5, 2225, 1308},
        {"one player: a point right of 2225 stays", 1, 0, 6, 2500, 1200, 2225, 1700, 6, 2225, 1700},
        {"one player: a point at 1308 stays", 1, 0, 7, 2800, 1000, 1400, 1308, 7, 1400, 1308},
        {"one player before the second shaft's top: no change", 1, 0, 4, 2100, 1400, 1400, 1700, 4, 1400, 1700},
        {"two players keep their low points", 2, 0, 5, 2300, 1200, 1400, 1700, 5, 1400, 1700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area2();
        set_players(c.players, c.players);
        auto p = put_climber({c.index, c.x, c.y, 1, 0, c.respawn_x, c.respawn_y});
        // A camera that neither steps nor follows: the player stands, and the view's top keeps
        // the take-off point from holding the climbs.
        mid_area(c.x - 100.0f, c.respawn_y - 150.0f, c.progress);
        run2();
        EXPECT_EQ(area_progress, c.progress_after);
        EXPECT_EQ(p->respawn_x, c.respawn_x_after);
        EXPECT_EQ(p->respawn_y, c.respawn_y_after);
    }
}

// One player past 3560, or with two players a camera past 3500, opens the arena. This sets
// progress 10 and lays one director, and later frames lay no second one. The camera then closes on
// (3550, 540) by dx across and 1 px up per frame, and the player is kept at or left of 3850.
TEST_F(Area2Script, ArenaOpensOnceAndTheCameraSettlesOnIt) {
    struct Case {
        const char* what;
        int players;
        float x, camera_x;
        int progress_after;
        int directors;
    };
    const Case cases[] = {
        {"one player at 3560 waits", 1, 3560, 3400, 9, 0},
        {"one player past 3560 opens it", 1, 3561, 3400, 10, 1},
        {"two players: the camera at 3500 waits", 2, 3600, 3500, 9, 0},
        {"two players: the camera past 3500 opens it", 2, 3600, 3500.5f, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area2();
        set_players(c.players, c.players);
        put_climber({0, c.x, 780, 1});
        mid_area(c.camera_x, 540, 9);
        run2();
        EXPECT_EQ(area_progress, c.progress_after);
        EXPECT_EQ(static_cast<int>(shots_of_type(k_arena_director).size()), c.directors);
        run2(3);
        EXPECT_EQ(static_cast<int>(shots_of_type(k_arena_director).size()), c.directors) << "once";
    }

    // In the arena the camera closes on (3550, 540) and the player stays left of the wall.
    struct Settle {
        int players, in_play;
        float dx;
    };
    // The step across is 2 px when one player is in play, even if two started, and 1 px when both
    // are in play.
    for (const Settle& s : {Settle{1, 1, 2}, Settle{2, 2, 1}, Settle{2, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << s.players << " players, " << s.in_play << " in play");
        fresh_area2();
        set_players(s.players, s.in_play);
        auto p = put_climber({0, 3700, 700, 1});
        mid_area(3540, 545, 10);
        run2();
        EXPECT_EQ(camera_x, 3540.0f + s.dx);
        EXPECT_EQ(camera_y, 544.0f);
        run2(20);
        EXPECT_EQ(camera_x, 3550.0f);
        EXPECT_EQ(camera_y, 540.0f);
        p->x = 3851.0f;
        p->respawn_x = 3851.0f;
        run2();
        EXPECT_EQ(p->x, 3850.0f);
    }
}

// Each row's clock values are run as frames in order. Both in play, a runner creeps the camera 6
// px over clocks 1, 2, 3, 4, 0, unless its take-off point is left of the view. One left in play
// catches up 2 px per frame until the player is 150 ahead, which clears the flag. The corridors
// also move that camera 2 px without the flag.
TEST_F(Area2Script, TwoPlayerCorridorsCreepAndCatchUp) {
    struct Case {
        const char* what;
        int in_play;
        int catch_up;
        Climber c;
        float camera_x, camera_y;
        int progress;
        std::vector<int> clock_5;
        float camera_x_after;
        int catch_up_after;
    };
    const Case cases[] = {
        {"both in play: 6 px in 5 frames", 2, 0, {0, 800, 1914, 3}, 400, 1760, 0, {1, 2, 3, 4, 0}, 406, 0},
        {"a take-off point out of view holds", 2, 0, {0, 800, 1914, 3, 0, 390}, 400, 1760, 0, {1, 2, 3, 4, 0}, 400, 0},
        {"wading does not move a two-player camera", 2, 0, {0, 800, 1914, 11}, 400, 1760, 0, {1, 0}, 400, 0},
        {"one left in play catches up 2 px a frame", 1, 1, {0, 800, 1914, 1}, 400, 1760, 0, {1, 1}, 404, 1},
        {"the catch-up ends at the lead", 1, 1, {0, 800, 1914, 1}, 650, 1760, 0, {1}, 650, 0},
        {"one left above the corridor's floor", 1, 0, {0, 1097, 1781, 1}, 900, 1760, 0, {1}, 902, 0},
        {"upper corridor", 1, 0, {0, 1978, 1505, 1}, 1900, 1450, 3, {1}, 1902, 0},
        {"third part", 1, 0, {0, 2682, 1193, 1}, 2600, 1140, 6, {1}, 2602, 0},
        {"both in play: no corridor catch-up", 2, 0, {0, 1097, 1781, 1}, 900, 1760, 0, {1}, 900, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area2();
        set_players(2, c.in_play);
        camera_catch_up = c.catch_up;
        put_climber(c.c);
        mid_area(c.camera_x, c.camera_y, c.progress);
        // anim_clock_5 is set before every frame, so the creep sees each value in the list.
        for (int clock : c.clock_5) {
            anim_clock_5 = clock;
            run2();
        }
        EXPECT_EQ(camera_x, c.camera_x_after);
        EXPECT_EQ(camera_catch_up, c.catch_up_after);
    }
}

// With the camera at 1500, a player at 1487 is above the line and its vertical speed turns to
// -0.2. One at 1488 keeps 3.0, so the line lies between the two.
TEST_F(Area2Script, TwoPlayersAboveTheViewFallBack) {
    set_players(2, 2);
    auto high = put_climber({0, 1300, 1487, 7, 1, 1300, 1600, 3.0f});
    auto level = put_climber({1, 1320, 1488, 7, 1, 1320, 1600, 3.0f});
    mid_area(1150, 1500, 3);
    run2();
    EXPECT_EQ(high->vy, -0.2f);
    EXPECT_EQ(level->vy, 3.0f);
}

// In the third part the camera settles from 1160 to 1150, and a player past 2830 starts the third
// climb (progress 7). That climb moves the camera right 2 px per frame up to 2680 and keeps it 120
// above the airborne player (1000 - 120 = 880). A player at (2931, 699) moves on to progress 8.
TEST_F(Area2Script, OnePlayerStepsThroughTheThirdPartToTheArena) {
    set_players(1, 1);
    // Third part: the camera closes from 1160 to 1150 and a player past 2830 starts the third climb.
    auto p = put_climber({0, 2800, 1100, 1});
    mid_area(2600, 1160, 6);
    // Six frames are enough for the camera to close the 10 px and then wait at 1150.
    run2(6);
    EXPECT_EQ(camera_y, 1150.0f);
    p->x = 2831.0f;
    p->respawn_x = 2831.0f;
    run2();
    EXPECT_EQ(area_progress, 7);
    // Third climb: the camera moves right up to 2680 and rides up with the player.
    camera_x = 2677.0f;
    p->state = 7;
    p->y = 1000.0f;
    run2();
    EXPECT_EQ(camera_x, 2679.0f);
    EXPECT_EQ(camera_y, 880.0f);
    run2();
    EXPECT_EQ(camera_x, 2680.0f);
    p->x = 2931.0f;
    p->respawn_x = 2931.0f;
    p->y = 699.0f;
    p->respawn_y = 699.0f;
    run2();
    EXPECT_EQ(area_progress, 8);
    // Towards the arena: 2 px right and 1 up a frame until the player is back at the lead.
    const float x0 = camera_x;
    const float y0 = camera_y;
    p->state = 1;
    run2();
    EXPECT_EQ(camera_x, x0 + 2.0f);
    EXPECT_EQ(camera_y, y0 - 1.0f);
    EXPECT_EQ(area_progress, 8);
}

}  // namespace test_area2_script
}  // namespace zv::test
