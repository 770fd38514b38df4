// The area-6 script: its frame-1 reset for a fresh start, the checkpoint and a checkpoint word
// that names no stage; the players' entry; the intro and the loop at 50 and 60 updates a second;
// the hold windows with their open bounds; the one- and two-player camera machines at each rule's
// threshold, the catch-up, the climb hold and the units cleared at the bottom; the checkpoint,
// taken once, by the host's progress on the online client; and the arena.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "actors/unit_grid.h"
#include "content/save_slots.h"
#include "content/slot_fixture.h"
#include "data/buffers.h"
#include "data/slots.h"
#include "levels/script_world.h"
#include "players/player_spawn.h"
#include "shell/world_clocks.h"
#include "support/test_host.h"

namespace zv::test {
namespace test_area6_script {

// Tests the area-6 level script by driving `run_area6_script` one frame at a time in the
// `ScriptWorld` fixture, then checking the globals it writes. These include the camera,
// `area_progress`, the hold flags, the music starts, the player list, the save slot, and the units
// and actors. Each case starts with `fresh_area6`, seeds the globals it needs, puts `Walker` rows
// into `area6_player_list` with `put_walker`, and sets the view and progress step with `mid_area`.
// It then runs one or more frames and compares the results. The camera-machine tables are
// `StepCase` rows fed through `run_step_cases`. `k_same` marks a coordinate a row leaves
// unchecked, or a ground line equal to the walker's y.
constexpr int k_boss_entrance = 63;
// Compared with `==` and `!=` exactly, so no case can check or place a coordinate of exactly -1e9;
// it is far outside every coordinate the cases use.
constexpr float k_same = -1.0e9f;  // a player coordinate the case does not check

// A top-down player as the script's rules see it.
struct Walker {
    // The `player_index` given to the script: 0 is player 1 and 1 is player 2, as in the entry
    // cases where player 2 is listed first.
    int index;
    float x, y;
    // The cases use 9 for a dying player, who is not pulled back into the view.
    int state = 2;            // alive below 9
    // 1 marks a locked player: such a player does not push the view on the climb, but does push it
    // on the last column.
    int aim_lock = 0;
    // Copied into `base_y`; the hold windows read it as the ground line, e.g. 195.5 below the
    // view's top holds on the climb and 195 does not.
    float base_y = k_same;    // k_same: y
};

// A frame of the camera machine: from a progress step and a camera, with the walkers given, to
// the step and camera after the frame, and where the first walker stands then.
struct StepCase {
    // Read as: from `progress`, `camera_x` and `camera_y` with these walkers, one frame gives
    // `progress_after` and the camera after. The `_after` coordinates are checked only on the
    // first walker, and only where they are not `k_same`.
    const char* what;
    int progress;
    std::vector<Walker> walkers;
    float camera_x, camera_y;
    int progress_after;
    float camera_x_after, camera_y_after;
    // Left at `k_same`, these are not compared; a row sets them only where it checks the first
    // walker being pushed or held.
    float x_after = k_same, y_after = k_same;
    // Seeded into `anim_clock_5` before the frame; several rows set 0 to show that a step which
    // moves only on the fifth-frame clock then does not move.
    int clock5 = 1;
};

class Area6Script : public ScriptWorld {
protected:
    // Puts the fixture in area 6 and gives both music tracks before any frame runs, so the music
    // checks can compare started sounds against these track objects.
    void SetUp() override {
        ScriptWorld::SetUp();
        current_area = 6;
        give_sounds({&music_area_6_intro, &music_area_6});
    }

    static void fresh_area6() { fresh_area(6); }
    void run6(int frames = 1) {
        for (int i = 0; i < frames; ++i) run_area6_script(app());
    }
    // Builds a top-down player from a row and appends it to `area6_player_list`, so the rows'
    // order is list order. Every walker gets 3 lives. It is returned so a case can read its
    // position or aim after the frame.
    static std::shared_ptr<c_player2> put_walker(const Walker& w) {
        auto q = std::make_shared<c_player2>();
        q->player_index = w.index;
        q->x = w.x;
        q->y = w.y;
        q->state = w.state;
        q->aim_lock = w.aim_lock;
        // Resolves the `k_same` default to the walker's own y, so most rows need not repeat it.
        q->base_y = w.base_y == k_same ? w.y : w.base_y;
        q->lives = 3;
        area6_player_list->add_last(q);
        return q;
    }
    // Copies the list in order into a vector, so a case can index the entries and count them again
    // after later frames.
    static std::vector<std::shared_ptr<c_player2>> walkers() {
        std::vector<std::shared_ptr<c_player2>> out;
        for (const auto& q : *area6_player_list) out.push_back(q);
        return out;
    }
    // Each case in a fresh area past its timed events, the checkpoint already taken (so that no
    // slot is written), `players` in the game and `in_play` of them taking part.
    void run_step_cases(const std::vector<StepCase>& cases, int players, int in_play) {
        // Each case restarts the area. `area6_checkpoint` is 1 so the checkpoint step writes no
        // slot. Walkers are placed before `mid_area` sets the view and step, and the fifth-frame
        // clock is seeded last. Then exactly one frame runs.
        for (const StepCase& c : cases) {
            SCOPED_TRACE(c.what);
            fresh_area6();
            set_players(players, in_play);
            area6_checkpoint = 1;
            std::shared_ptr<c_player2> first;
            for (const Walker& w : c.walkers) {
                auto q = put_walker(w);
                // Keeps the first walker in the row's list, whose position the `_after` fields
                // check.
                if (!first) first = q;
            }
            mid_area(c.camera_x, c.camera_y, c.progress);
            anim_clock_5 = c.clock5;
            run6();
            EXPECT_EQ(area_progress, c.progress_after);
            EXPECT_FLOAT_EQ(camera_x, c.camera_x_after);
            EXPECT_FLOAT_EQ(camera_y, c.camera_y_after);
            if (c.x_after != k_same) {
                EXPECT_FLOAT_EQ(first->x, c.x_after);
            }
            if (c.y_after != k_same) {
                EXPECT_FLOAT_EQ(first->y, c.y_after);
            }
        }
    }
    // Counts the sounds recorded as started on one frame that are `track` on the music channel.
    // `by_frame` must have an entry at index `frame_rate_frame`.
    static int music_started_on(int frame_rate_frame, const std::shared_ptr<c_Sound>& track,
                                const std::vector<std::vector<StartedSound>>& by_frame) {
        int n = 0;
        for (const StartedSound& s : by_frame[static_cast<std::size_t>(frame_rate_frame)])
            if (s.sound == track && s.channel == music_channel) ++n;
        return n;
    }
};

// ---- Frames 1 and 2 ----------------------------------------------------------------------------------

TEST_F(Area6Script, FrameOneStartsAfreshOrAtTheCheckpoint) {
    struct Case {
        const char* what;
        int checkpoint;
        float camera_x, camera_y;
        int progress;
        int pickups_a, pickups_b;  // after the reset, from 5 and 6
        int sections;              // the view at the checkpoint opens both later sections at once
    };
    // Fresh start: camera 0/2760, step 0, the first count cleared to 0 and the second kept at 6.
    // At the checkpoint: camera 572/2745, step 9, sections 2, the first count kept at 5 and the
    // second cleared. A checkpoint word of 2 or -1 takes the fresh camera and step but clears
    // neither count.
    const Case cases[] = {
        {"a fresh start", 0, 0.0f, 2760.0f, 0, 0, 6, 0},
        {"at the checkpoint", 1, 572.0f, 2745.0f, 9, 5, 0, 2},
        {"a checkpoint word naming no stage starts afresh and keeps both counts", 2, 0.0f, 2760.0f, 0, 5, 6, 0},
        {"a negative checkpoint word too", -1, 0.0f, 2760.0f, 0, 5, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area6();
        area6_checkpoint = c.checkpoint;
        // Every value below is seeded away from its reset value, so the comparisons after frame 1
        // show which ones the reset writes.
        camera_x = camera_y = 50.0f;
        area_progress = 7;
        area_section_step = 2;
        pickups_area6a = 5;
        pickups_area6b = 6;
        host_event_sound_code = 4;
        boss_defeat_step = 2;
        area_transition_frames = 30;
        players_exited = 1;
        camera_catch_up = 1;
        // Both corners of the grid that the reset clears: [0][0] and [54][140].
        astar_occupied_mark[0][0] = astar_occupied_mark[54][140] = 3;
        astar_list_marker[0][0] = astar_list_marker[54][140] = 3;
        astar_occupied_mark[55][141] = 7;  // outside the grid: left alone
        // With `level_frame` at 0, the next run is frame 1, where the reset happens.
        level_frame = 0;
        run6();
        EXPECT_EQ(level_frame, 1);
        EXPECT_EQ(camera_x, c.camera_x);
        EXPECT_EQ(camera_y, c.camera_y);
        EXPECT_EQ(area_progress, c.progress);
        EXPECT_EQ(area_section_step, c.sections);
        EXPECT_EQ(pickups_area6a, c.pickups_a);
        EXPECT_EQ(pickups_area6b, c.pickups_b);
        EXPECT_EQ(host_event_sound_code, 0);
        EXPECT_EQ(boss_defeat_step, 0);
        EXPECT_EQ(area_transition_frames, 0);
        EXPECT_EQ(players_exited, 0);
        EXPECT_EQ(camera_catch_up, 1) << "the players' flag is left alone";
        EXPECT_EQ(astar_occupied_mark[0][0], 0);
        EXPECT_EQ(astar_occupied_mark[54][140], 0);
        EXPECT_EQ(astar_list_marker[0][0], 0);
        EXPECT_EQ(astar_list_marker[54][140], 0);
        EXPECT_EQ(astar_occupied_mark[55][141], 7);
        EXPECT_EQ(area6_checkpoint, c.checkpoint) << "the reset never changes the stage";

        // The second run is frame 2; a step seeded here must survive it.
        area_progress = 5;
        run6();
        EXPECT_EQ(area_progress, 5) << "frame 2 resets nothing";
    }
}

TEST_F(Area6Script, StaysStillOutsideAreaSix) {
    // Any area but 6 must leave everything alone: 12 frames later there is no frame count, no
    // camera move, no step and no sound.
    current_area = 7;
    camera_y = 33.0f;
    put_walker({0, 100.0f, 900.0f});
    level_frame = 0;
    run6(12);
    EXPECT_EQ(level_frame, 0);
    EXPECT_EQ(camera_y, 33.0f);
    EXPECT_EQ(area_progress, 0);
    EXPECT_TRUE(sounds().empty());
}

// Who enters on frame 2 and where: player 2 first, each with what it carried over; the online
// client brings nobody in; a checkpoint word naming no stage enters them where a fresh area does.
TEST_F(Area6Script, PlayersEnterOnFrameTwo) {
    // Skips the whole test when `spawn_player2` reports that it cannot place a top-down player.
    if (!spawn_player2(0, 0, 1, 1, 0, 0, 0)) GTEST_SKIP() << "the top-down players cannot be placed yet";
    struct Entry {
        int index;
        float x, y;
    };
    struct Case {
        const char* what;
        int checkpoint;
        int players;
        int p1_lives, p2_lives;
        Role role;
        std::vector<Entry> present;  // in list order
    };
    // Player 2 enters first, at 135/2894 fresh or 720/2940 at the checkpoint; player 1 enters at
    // 155/2894 or 720/2910. A player with 0 lives is left out. A checkpoint word of 5 enters them
    // at the fresh places. The client enters nobody.
    const Case cases[] = {
        {"one player, fresh", 0, 1, 3, 2, k_offline, {{0, 155, 2894}}},
        {"one player with no lives left", 0, 1, 0, 0, k_offline, {}},
        {"two players, fresh", 0, 2, 3, 3, k_offline, {{1, 135, 2894}, {0, 155, 2894}}},
        {"two players at the checkpoint", 1, 2, 3, 3, k_offline, {{1, 720, 2940}, {0, 720, 2910}}},
        {"two players, player 2 out of lives", 1, 2, 2, 0, k_offline, {{0, 720, 2910}}},
        {"two players, player 1 out of lives", 0, 2, 0, 1, k_host_without_steam, {{1, 135, 2894}}},
        {"a checkpoint word naming no stage", 5, 2, 3, 3, k_offline, {{1, 135, 2894}, {0, 155, 2894}}},
        {"the online client brings nobody in", 0, 2, 3, 3, k_client, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area6();
        set_role(c.role);
        set_players(c.players, c.players);
        area6_checkpoint = c.checkpoint;
        p1_lives = c.p1_lives;
        p2_lives = c.p2_lives;
        // Player 1 carries weapon 3, upgraded; player 2 carries weapon 4, not upgraded. The
        // upgrade flag shows up as each entered player's `rapid`.
        p1_weapon = 3;
        p1_weapon_upgraded = 1;
        p2_weapon = 4;
        p2_weapon_upgraded = 0;
        level_frame = 0;
        run6();
        // Frame 1 is the reset only; entry happens on frame 2.
        EXPECT_EQ(area6_player_list->count(), 0) << "nobody on frame 1";
        run6();
        const auto in = walkers();
        ASSERT_EQ(in.size(), c.present.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            const c_player2& q = *in[i];
            EXPECT_EQ(q.player_index, c.present[i].index);
            EXPECT_EQ(q.x, c.present[i].x);
            EXPECT_EQ(q.y, c.present[i].y);
            EXPECT_EQ(q.lives, q.player_index == 0 ? c.p1_lives : c.p2_lives);
            EXPECT_EQ(q.weapon, q.player_index == 0 ? 3 : 4);
            EXPECT_EQ(q.rapid, q.player_index == 0 ? 1 : 0);
        }
        // Eight more frames must add no one, so entry happens once.
        run6(8);
        EXPECT_EQ(walkers().size(), c.present.size()) << "nobody enters again";
    }
}

// ---- The music -------------------------------------------------------------------------------------------

// Frame 10 starts the intro at full level; the loop follows where the intro ends, at frame 658 at
// 50 updates a second and 786 at 60. From frame 21 to 1199 a silent music channel gets the loop
// back (in this test world the channel never plays, so each of those frames restarts it).
TEST_F(Area6Script, TheIntroThenTheLoopAtEachRate) {
    struct Case {
        int rate;
        int loop_frame, other_rate_frame;
    };
    // The loop is due at frame 658 at 50 updates a second and at 786 at 60. `other_rate_frame` is
    // not read.
    for (const Case& c : {Case{50, 658, 786}, Case{60, 786, 658}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " updates a second");
        fresh_area6();
        give_sounds({&music_area_6_intro, &music_area_6});
        update_rate = c.rate;
        // Seeded at 10 so that frame 9 can show the level untouched and frame 10 can show it set
        // to full.
        music_fade = 10.0f;
        level_frame = 0;
        // 1302 entries, so that index 1300 exists and frames are indexed from 1.
        std::vector<std::vector<StartedSound>> by_frame(1302);
        std::size_t heard = 0;
        for (int frame = 1; frame <= 1300; ++frame) {
            run6();
            // Stores only the sounds started during this frame: those recorded after the `heard`
            // mark.
            by_frame[static_cast<std::size_t>(frame)].assign(sounds().begin() + static_cast<std::ptrdiff_t>(heard),
                                                             sounds().end());
            heard = sounds().size();
            if (frame == 9) {
                EXPECT_EQ(music_fade, 10.0f) << "the level stays until the intro";
            }
            if (frame == 10) {
                EXPECT_EQ(music_fade, music_fade_full);
            }
        }
        for (int frame = 1; frame <= 1300; ++frame) {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            const int intro = music_started_on(frame, music_area_6_intro, by_frame);
            const int loop = music_started_on(frame, music_area_6, by_frame);
            EXPECT_EQ(intro, frame == 10 ? 1 : 0);
            // From 21 to 1199 the silent channel is restarted on every frame. At the rate's loop
            // frame the scheduled start adds a second start: at 50 updates a second, frame 658
            // expects 2.
            int expected_loop = frame >= 21 && frame <= 1199 ? 1 : 0;
            if (frame == c.loop_frame) ++expected_loop;
            EXPECT_EQ(loop, expected_loop);
            // Stops at the first failing frame rather than report each of the 1300 frames.
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// ---- The hold windows ------------------------------------------------------------------------------------

TEST_F(Area6Script, HoldWindowsWithTheirOpenBounds) {
    struct Case {
        const char* what;
        int progress;
        float camera_x, camera_y;
        std::vector<Walker> walkers;
        int hold;
    };
    // The bounds are open: passage 1 holds with the view's top at 1303.5 or 1319.5, but not at
    // 1303 or 1320. It also needs x above 196 and y above 1488. The bends and the column's foot
    // have the same shape, each with their own numbers.
    const std::vector<Case> cases = {
        // Left low in the view on the climbs.
        {"climb: ground line 195.5 below the top", 1, 0, 1000, {{0, 100, 1100, 2, 0, 1195.5f}}, 1},
        {"climb: ground line 195 below the top", 1, 0, 1000, {{0, 100, 1100, 2, 0, 1195.0f}}, 0},
        {"last column: ground line 195.5 below the top", 11, 780, 2000, {{0, 900, 2100, 2, 0, 2195.5f}}, 1},
        {"scroll south: a low ground line does not hold", 6, 421, 1000, {{0, 600, 1100, 2, 0, 1196.0f}}, 0},
        // Scrolled out on the left going east.
        {"pan east: x below the view's left + 2", 3, 100, 0, {{0, 101.9f, 100}}, 1},
        {"follow east: x at the view's left + 2", 4, 100, 0, {{0, 102, 100}}, 0},
        {"bottom: x below the view's left + 2", 8, 600, 2746, {{0, 601, 2800}}, 1},
        {"checkpoint: x below the view's left + 2", 9, 600, 2746, {{0, 601, 2800}}, 1},
        {"top right: a player at the left does not hold", 5, 421, 0, {{0, 421, 100}}, 0},
        // Above the view going south.
        {"scroll south: y above the top", 6, 421, 500, {{0, 600, 499.5f}}, 1},
        {"descent: y at the top", 7, 421, 500, {{0, 600, 500}}, 0},
        {"descent: y above the top", 7, 421, 500, {{0, 600, 499.5f}}, 1},
        // The climb's two passages.
        {"climb, passage 1: inside", 1, 0, 1303.5f, {{0, 197, 1489}}, 1},
        {"climb, passage 1: near its upper bound", 1, 0, 1319.5f, {{0, 197, 1489}}, 1},
        {"climb, passage 1: at 1303", 1, 0, 1303, {{0, 197, 1489}}, 0},
        {"climb, passage 1: at 1320", 1, 0, 1320, {{0, 197, 1489}}, 0},
        {"climb, passage 1: x 196", 1, 0, 1310, {{0, 196, 1489}}, 0},
        {"climb, passage 1: y 1488", 1, 0, 1310, {{0, 197, 1488}}, 0},
        {"climb, passage 2: inside", 1, 0, 1071, {{0, 80, 1260}}, 1},
        {"climb, passage 2: at 1070", 1, 0, 1070, {{0, 80, 1260}}, 0},
        {"climb, passage 2: at 1082", 1, 0, 1082, {{0, 80, 1260}}, 0},
        {"climb, passage 2: x 79", 1, 0, 1075, {{0, 79, 1260}}, 0},
        {"climb, passage 2: y 1259", 1, 0, 1075, {{0, 80, 1259}}, 0},
        {"the climb's passage does not hold on the descent", 7, 421, 1310, {{0, 600, 1489}}, 0},
        // The descent's bends.
        {"bend 1: west of 559", 7, 421, 1380, {{0, 558.5f, 1400}}, 1},
        {"bend 1: at 559", 7, 421, 1380, {{0, 559, 1400}}, 0},
        {"bend 1: at 621", 7, 421, 1380, {{0, 621, 1400}}, 0},
        {"bend 1: east of 621", 7, 421, 1380, {{0, 621.5f, 1400}}, 1},
        {"bend 1: at 1360", 7, 421, 1360, {{0, 500, 1400}}, 0},
        {"bend 1: at 1410", 7, 421, 1410, {{0, 500, 1420}}, 0},
        {"bend 2: inside", 7, 421, 1820, {{0, 521, 1845}}, 1},
        {"bend 2: x 520", 7, 421, 1820, {{0, 520, 1845}}, 0},
        {"bend 2: y 1846", 7, 421, 1820, {{0, 521, 1846}}, 0},
        {"bend 2: at 1811", 7, 421, 1811, {{0, 521, 1845}}, 0},
        {"bend 2: at 1827", 7, 421, 1827, {{0, 521, 1845}}, 0},
        {"bend 3: inside", 7, 421, 2040, {{0, 521, 2077}}, 1},
        {"bend 3: y 2078", 7, 421, 2040, {{0, 521, 2078}}, 0},
        {"bend 3: at 2035", 7, 421, 2035, {{0, 521, 2077}}, 0},
        {"bend 3: at 2052", 7, 421, 2052, {{0, 521, 2077}}, 0},
        {"bend 4: west of 558", 7, 421, 2195, {{0, 557.5f, 2250}}, 1},
        {"bend 4: at 558", 7, 421, 2195, {{0, 558, 2250}}, 0},
        {"bend 4: at 2190", 7, 421, 2190, {{0, 500, 2250}}, 0},
        {"bend 4: at 2203", 7, 421, 2203, {{0, 500, 2250}}, 0},
        {"bend 5: inside", 7, 421, 2600, {{0, 669, 2613}}, 1},
        {"bend 5: x 668", 7, 421, 2600, {{0, 668, 2613}}, 0},
        {"bend 5: y 2614", 7, 421, 2600, {{0, 669, 2614}}, 0},
        {"bend 5: at 2588", 7, 421, 2588, {{0, 669, 2613}}, 0},
        {"bend 5: at 2613", 7, 421, 2613, {{0, 669, 2614}}, 0},
        // The last column's foot.
        {"column foot: inside", 11, 780, 2650, {{0, 958, 2768}}, 1},
        {"column foot: x 959", 11, 780, 2650, {{0, 959, 2768}}, 0},
        {"column foot: y 2767", 11, 780, 2650, {{0, 958, 2767}}, 0},
        {"column foot: at 2638", 11, 780, 2638, {{0, 958, 2768}}, 0},
        {"column foot: at 2686", 11, 780, 2686, {{0, 958, 2768}}, 0},
        // Any player holds.
        {"the second player holds", 3, 100, 0, {{1, 400, 100}, {0, 101, 100}}, 1},
        {"nobody holds", 3, 100, 0, {{1, 400, 100}, {0, 300, 100}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area6();
        // Two players in play throughout; a case gives one or two walkers, and a hold by either
        // one counts.
        set_players(2, 2);
        area6_checkpoint = 1;
        for (const Walker& w : c.walkers) put_walker(w);
        mid_area(c.camera_x, c.camera_y, c.progress);
        // Seeded with the opposite of the expected value, so a pass shows the frame wrote the flag
        // and did not just leave it.
        camera_hold = 1 - c.hold;
        run6();
        EXPECT_EQ(camera_hold, c.hold);
    }
}

// ---- One player: the view goes where the player goes ------------------------------------------------

TEST_F(Area6Script, OnePlayerStepsAtTheirThresholds) {
    // On the climb the view keeps 130 above the player: y 1000 gives a top of 870, while 1030
    // leaves it at 900. A top that would fall below 43 ends the climb: y 172.5 gives 42.5 and step
    // 2. Following east, the view stays 150 behind (x 400 gives 250) until x passes 570. Then it
    // stops at 421 and moves to step 5.
    const std::vector<StepCase> cases = {
        {"fresh: the first pass starts the climb with the view at 2760", 0, {{0, 155, 2894}}, 0, 100, 1, 0, 2760},
        {"climb: the view keeps 130 above the player", 1, {{0, 100, 1000}}, 0, 900, 1, 0, 870},
        {"climb: exactly 130 below the top, it stays", 1, {{0, 100, 1030}}, 0, 900, 1, 0, 900},
        {"climb: at y 2890 it stays", 1, {{0, 100, 2890}}, 0, 2800, 1, 0, 2800},
        {"climb: below 43 the top is reached", 1, {{0, 100, 172.5f}}, 0, 100, 2, 0, 42.5f},
        {"climb: at 43 the climb goes on", 1, {{0, 100, 173}}, 0, 100, 1, 0, 43},
        {"top left: x 150 waits", 2, {{0, 150, 100}}, 0, 0, 2, 0, 0},
        {"top left: x 151 pans and catches up in the same frame", 2, {{0, 151, 100}}, 0, 0, 4, 2, 0},
        {"pan east: 2 px a frame", 3, {{0, 400, 100}}, 100, 0, 3, 102, 0},
        {"pan east: caught up", 3, {{0, 251, 100}}, 100, 0, 4, 102, 0},
        {"pan east: level with the lead, nothing", 3, {{0, 250, 100}}, 100, 0, 3, 100, 0},
        {"follow east: the view 150 behind", 4, {{0, 400, 100}}, 100, 0, 4, 250, 0},
        {"follow east: at x 570 it goes on", 4, {{0, 570, 100}}, 300, 0, 4, 420, 0},
        {"follow east: past 570 the view stops", 4, {{0, 571, 100}}, 300, 0, 5, 421, 0},
        {"follow east: a player left of the view is pushed in", 4, {{0, 90, 100}}, 100, 0, 4, 100, 0, 100},
        {"top right: 621 and 231 start the scroll south", 5, {{0, 621, 231}}, 421, 100, 6, 421, 102},
        {"top right: at x 620 it waits", 5, {{0, 620, 231}}, 421, 100, 5, 421, 100},
        {"top right: at y 230 it waits", 5, {{0, 621, 230}}, 421, 100, 5, 421, 100},
        {"top right: held inside on the left", 5, {{0, 400, 231}}, 421, 100, 5, 421, 100, 421},
        {"scroll south: 2 px a frame", 6, {{0, 621, 300}}, 421, 100, 6, 421, 102},
        {"scroll south: 90 below the top starts the descent", 6, {{0, 621, 191}}, 421, 100, 7, 421, 102},
        {"scroll south: held inside on the left", 6, {{0, 400, 300}}, 421, 100, 6, 421, 102, 421},
        {"descent: the view keeps 90 above", 7, {{0, 600, 1000}}, 421, 800, 7, 421, 910},
        {"descent: 15 px west of the view is the limit", 7, {{0, 400, 1000}}, 421, 910, 7, 421, 910, 406},
        {"descent: east of 715 is held", 7, {{0, 716, 1000}}, 421, 910, 7, 421, 910, 715},
        {"descent: a living player above the top is pulled in", 7, {{0, 600, 900}}, 421, 910, 7, 421, 910, k_same, 910},
        {"descent: a dying one is not", 7, {{0, 600, 900, 9}}, 421, 910, 7, 421, 910, k_same, 900},
        {"descent: at 2835 not yet the bottom", 7, {{0, 600, 2835}}, 421, 2700, 7, 421, 2745},
        {"descent: below 2835 the bottom, which pans at once", 7, {{0, 600, 2836}}, 421, 2700, 8, 423, 2746},
        {"bottom: 2 px east a frame", 8, {{0, 900, 2800}}, 600, 2746, 8, 602, 2746},
        {"bottom: caught up, the checkpoint step", 8, {{0, 751, 2800}}, 600, 2746, 9, 602, 2746},
        {"bottom: a living player above the top is pulled in", 8, {{0, 900, 2740}}, 600, 2746, 8, 602, 2746, k_same, 2746},
        {"checkpoint: the view 150 behind", 9, {{0, 900, 2800}}, 700, 2746, 9, 750, 2746},
        {"checkpoint: at 930 the view reaches 780", 9, {{0, 930, 2800}}, 700, 2746, 9, 780, 2746},
        {"checkpoint: past 780 the view stops", 9, {{0, 931, 2800}}, 700, 2746, 10, 780, 2746},
        {"checkpoint: a dying player above the top is pulled in too", 9, {{0, 900, 2740, 9}}, 700, 2746, 9, 750, 2746,
         k_same, 2746},
        {"east end: 951 starts the last climb", 10, {{0, 951, 2900}}, 780, 2746, 11, 780, 2746},
        {"east end: at 950 it waits", 10, {{0, 950, 2900}}, 780, 2746, 10, 780, 2746},
        {"east end: held east of 770", 10, {{0, 700, 2800}}, 780, 2746, 10, 780, 2746, 770},
        {"last column: the view keeps 130 above", 11, {{0, 900, 2700}}, 780, 2600, 11, 780, 2570},
        {"last column: at y 2875 it stays", 11, {{0, 900, 2875}}, 780, 2800, 11, 780, 2800},
        {"last column: west of 850 with the view low, it stays", 11, {{0, 849, 2700}}, 780, 2661, 11, 780, 2661},
        {"last column: at x 850 it climbs", 11, {{0, 850, 2700}}, 780, 2661, 11, 780, 2570},
        {"last column: with the view at 2660 it climbs", 11, {{0, 849, 2700}}, 780, 2660, 11, 780, 2570},
        {"last column: held east of 770", 11, {{0, 700, 2700}}, 780, 2600, 11, 780, 2570, 770},
        {"last column: above 1543 the arena shuts", 11, {{0, 900, 1600}}, 780, 1480, 12, 780, 1543},
        {"last column: at 1543 not yet", 11, {{0, 900, 1673}}, 780, 1600, 11, 780, 1543},
        {"arena: held south of 1535", 12, {{0, 900, 1530}}, 780, 1543, 12, 780, 1543, k_same, 1535},
        {"walk out: the view scrolls north", 14, {{0, 900, 1400}}, 780, 1400, 14, 780, 1399},
        {"walk out: not while the fifth-frame clock reads 0", 14, {{0, 900, 1400}}, 780, 1400, 14, 780, 1400, k_same,
         k_same, 0},
        {"walk out: the view stops at 1329", 14, {{0, 900, 1400}}, 780, 1329, 14, 780, 1329},
        {"a living player more than 200 below the top is pulled in", 2, {{0, 100, 250}}, 0, 0, 2, 0, 0, k_same, 200},
        {"a dying one is not", 2, {{0, 100, 250, 9}}, 0, 0, 2, 0, 0, k_same, 250},
    };
    // One player in the game, and that player in play.
    run_step_cases(cases, 1, 1);
}

// The climb hold is set only on the last column, with x below 850 and the view's top above 2660. x
// 850, or a top of 2660, each clear it.
TEST_F(Area6Script, OnePlayerClimbHoldAtTheColumnsFoot) {
    struct Case {
        float x, camera_y;
        int hold;
    };
    for (const Case& c : {Case{849, 2661, 1}, Case{850, 2661, 0}, Case{849, 2660, 0}}) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << ", view top " << c.camera_y);
        fresh_area6();
        area6_checkpoint = 1;
        put_walker({0, c.x, 2700});
        mid_area(780, c.camera_y, 11);
        // Seeded opposite to the expected value, as with the camera hold.
        area6_climb_hold = 1 - c.hold;
        run6();
        EXPECT_EQ(area6_climb_hold, c.hold);
    }
    fresh_area6();
    area6_climb_hold = 1;
    area6_checkpoint = 1;
    put_walker({0, 849, 2700});
    // On the descent (step 7), a flag left at 1 is cleared, even with the same x and view top that
    // hold on the last column.
    mid_area(421, 2661, 7);
    run6();
    EXPECT_EQ(area6_climb_hold, 0) << "cleared every frame; only the last column sets it";
}

// The first pass faces the first player north; the step is 1 by the time the second is met.
TEST_F(Area6Script, TheFirstPassFacesOnlyTheFirstPlayerNorth) {
    set_players(2, 2);
    area6_checkpoint = 1;
    // Player 2 is listed first. The first pass sets step 1 while handling it, so player 1 is met
    // by the climb rule and keeps its aim.
    auto p2 = put_walker({1, 135, 2894});
    auto p1 = put_walker({0, 155, 2894});
    p2->aim_dir = p1->aim_dir = 5;
    mid_area(0, 2700, 0);
    run6();
    EXPECT_EQ(p2->aim_dir, 2);
    EXPECT_EQ(p1->aim_dir, 5);
    EXPECT_EQ(area_progress, 1);
    EXPECT_EQ(camera_y, 2760.0f);
}

// ---- Two players: the view creeps after the leader while nobody is left behind ---------------------

TEST_F(Area6Script, TwoPlayerStepsWithBothInPlay) {
    // With both in play, each player who leads pushes the view 1 px a frame. On the climb, a top
    // of 900 with players at 1000 and 1000 gives 898; at 1000 and 1050 it gives 899. Anyone left
    // low holds the view instead. On the walk out, each player moves it 0.3 px: 1400 gives 1399.4.
    const std::vector<StepCase> cases = {
        {"climb: 1 px a frame", 1, {{1, 100, 1000}, {0, 120, 1050}}, 0, 900, 1, 0, 899},
        {"climb: each player who leads pushes", 1, {{1, 100, 1000}, {0, 120, 1000}}, 0, 900, 1, 0, 898},
        {"climb: a locked player does not push", 1, {{1, 100, 1000, 2, 1}, {0, 120, 1050}}, 0, 900, 1, 0, 900},
        {"climb: not when the fifth-frame clock reads 0", 1, {{1, 100, 1000}, {0, 120, 1050}}, 0, 900, 1, 0, 900,
         k_same, k_same, 0},
        {"climb: held while a player is left low", 1, {{1, 100, 1000}, {0, 120, 1096}}, 0, 900, 1, 0, 900},
        {"climb: at y 2890 no push", 1, {{1, 100, 2890}, {0, 120, 2890}}, 0, 2800, 1, 0, 2800},
        {"pan east: 1 px for each player ahead", 3, {{1, 400, 100}, {0, 420, 100}}, 100, 0, 3, 102, 0},
        {"pan east: held by the one scrolled out, who ends the pan", 3, {{1, 400, 100}, {0, 101, 100}}, 100, 0, 4, 100,
         0},
        {"pan east: at the view's left + 2 nobody holds", 3, {{1, 400, 100}, {0, 102, 100}}, 100, 0, 4, 101, 0},
        {"follow east: 1 px for each player ahead", 4, {{1, 400, 100}, {0, 420, 100}}, 100, 0, 4, 102, 0},
        {"follow east: past 421 the view stops", 4, {{1, 700, 100}, {0, 700, 100}}, 421, 0, 5, 421, 0},
        {"top right: 621 and 231", 5, {{1, 621, 231}, {0, 600, 300}}, 421, 100, 6, 421, 102},
        {"top right: at 620 it waits", 5, {{1, 620, 231}, {0, 600, 231}}, 421, 100, 5, 421, 100},
        {"scroll south: 1 px each, 2 in all", 6, {{1, 500, 300}, {0, 520, 310}}, 421, 100, 6, 421, 102},
        {"scroll south: held by one above the view, who starts the descent", 6, {{1, 500, 300}, {0, 520, 99}}, 421, 100,
         7, 421, 100},
        {"descent: 1 px for each player low", 7, {{1, 600, 1000}, {0, 620, 1000}}, 421, 800, 7, 421, 802},
        {"descent: exactly 90 below, nothing", 7, {{1, 600, 890}, {0, 620, 890}}, 421, 800, 7, 421, 800},
        {"descent: not while the clock reads 0", 7, {{1, 600, 1000}, {0, 620, 1000}}, 421, 800, 7, 421, 800, k_same,
         k_same, 0},
        {"descent: past 2746 the bottom, which pans at once", 7, {{1, 600, 2900}, {0, 620, 2800}}, 421, 2746, 8, 423,
         2747},
        {"descent: at 2746 not yet", 7, {{1, 600, 2900}, {0, 620, 2900}}, 421, 2744, 7, 421, 2746},
        {"bottom: 1 px for each player", 8, {{1, 850, 2800}, {0, 860, 2800}}, 600, 2746, 8, 602, 2746},
        {"bottom: held by one scrolled out, who ends the pan", 8, {{1, 850, 2800}, {0, 601, 2800}}, 600, 2746, 9, 600,
         2746},
        {"checkpoint: 1 px for each player ahead", 9, {{1, 950, 2800}, {0, 960, 2800}}, 700, 2746, 9, 702, 2746},
        {"checkpoint: past 780 the view stops", 9, {{1, 950, 2800}, {0, 940, 2800}}, 780, 2746, 10, 780, 2746},
        {"east end: 951 starts the last climb, which both push at once", 10, {{1, 951, 2800}, {0, 900, 2800}}, 780, 2746,
         11, 780, 2744},
        {"last column: a locked player pushes", 11, {{1, 900, 2700, 2, 1}, {0, 920, 2750}}, 780, 2600, 11, 780, 2599},
        {"last column: held at the foot", 11, {{1, 900, 2700}, {0, 900, 2768}}, 780, 2650, 11, 780, 2650},
        {"last column: at y 2875 no push", 11, {{1, 900, 2875}, {0, 920, 2875}}, 780, 2800, 11, 780, 2800},
        {"arena: a player above the view is held 4 px inside", 12, {{1, 900, 1530}, {0, 900, 1600}}, 780, 1543, 12,
         780, 1543, k_same, 1539},
        {"walk out: 0.3 px for each", 14, {{1, 900, 1300}, {0, 900, 1450}}, 780, 1400, 14, 780, 1399.4f, k_same,
         1300},
        {"walk out: the view stops at 1329", 14, {{1, 900, 1300}, {0, 900, 1450}}, 780, 1329, 14, 780, 1329},
        {"the view's width: 290 px", 4, {{1, 800, 100}, {0, 420, 100}}, 100, 0, 4, 102, 0, 390},
        {"the view's left edge", 5, {{1, 300, 100}, {0, 600, 100}}, 421, 0, 5, 421, 0, 421},
        {"4 px above the top, a living player is held", 9, {{1, 800, 2700}, {0, 800, 2800}}, 700, 2746, 9, 700, 2746,
         k_same, 2742},
        {"a dying one is not", 9, {{1, 800, 2700, 9}, {0, 800, 2800}}, 700, 2746, 9, 700, 2746, k_same, 2700},
    };
    // Two players in the game, both in play.
    run_step_cases(cases, 2, 2);
}

// With one player left the shared view moves 2 px a frame on the straight stretches, and closes on
// him on the climbs and the descent until he is at his place in it again.
TEST_F(Area6Script, TwoPlayerStepsWithOneInPlay) {
    // With one of two in play, the pan east, the scroll south and the bottom move the view 2 px a
    // frame. The follow east stays at 1 px, and the walk out moves 0.6 px (1400 to 1399.4).
    const std::vector<StepCase> cases = {
        {"pan east: 2 px", 3, {{0, 400, 100}}, 100, 0, 3, 102, 0},
        {"scroll south: 2 px", 6, {{0, 500, 300}}, 421, 100, 6, 421, 102},
        {"bottom: 2 px", 8, {{0, 850, 2800}}, 600, 2746, 8, 602, 2746},
        {"follow east: still 1 px", 4, {{0, 400, 100}}, 100, 0, 4, 101, 0},
        {"walk out: 0.6 px", 14, {{0, 900, 1450}}, 780, 1400, 14, 780, 1399.4f},
    };
    // Two players in the game, one in play.
    run_step_cases(cases, 2, 1);
}

TEST_F(Area6Script, TwoPlayerCatchUp) {
    struct Case {
        const char* what;
        int progress;
        int in_play;
        Walker walker;
        float camera_x, camera_y;
        float camera_y_after;
        int catch_up_after;
    };
    // On the climb with one in play, a player at 1000 under a top of 950 moves the view 1 px by
    // the push and 2 px by the catch-up, to 947. At 1080 (130 below) the catch-up ends and the
    // view stays. With both in play, only the 1 px push happens. On the descent the view moves
    // down 3, from 900 to 903.
    const Case cases[] = {
        {"climb: 2 px more while the player is high", 1, 1, {0, 100, 1000}, 0, 950, 947, 1},
        {"climb: at his place again the catch-up ends", 1, 1, {0, 100, 1080}, 0, 950, 950, 0},
        {"climb: with both in play it waits", 1, 2, {0, 100, 1000}, 0, 950, 949, 1},
        {"last column: the same", 11, 1, {0, 900, 2500}, 780, 2450, 2447, 1},
        {"descent: 2 px more while the player is low", 7, 1, {0, 600, 1000}, 421, 900, 903, 1},
        {"descent: at his place again the catch-up ends", 7, 1, {0, 600, 990}, 421, 900, 900, 0},
        {"east: no catch-up", 3, 1, {0, 200, 100}, 100, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area6();
        set_players(2, c.in_play);
        area6_checkpoint = 1;
        put_walker(c.walker);
        mid_area(c.camera_x, c.camera_y, c.progress);
        anim_clock_5 = 1;
        // Every case starts with the catch-up on; `catch_up_after` shows whether this frame ended
        // it.
        camera_catch_up = 1;
        run6();
        EXPECT_FLOAT_EQ(camera_y, c.camera_y_after);
        EXPECT_EQ(camera_catch_up, c.catch_up_after);
    }
}

// ---- The units cleared at the bottom --------------------------------------------------------------------

// Entering the bottom, the units above the view that have not woken by sight go; the others stay.
TEST_F(Area6Script, TheBottomClearsTheSleepingUnitsAbove) {
    struct Case {
        const char* what;
        int players;
        Walker walker;
        float camera_y;
        bool enters;
        float top_at_clearing;  // the view's top when the step changes
    };
    // One player, the view going from 2700 to 2746 as the step changes; two players, from 2746 to
    // 2747. A player at 2835 does not enter the bottom, and the view stops at 2745.
    const Case cases[] = {
        {"one player below 2835", 1, {0, 600, 2836}, 2700, true, 2746},
        {"two players, the view past 2746", 2, {0, 600, 2900}, 2746, true, 2747},
        {"one player at 2835: not yet", 1, {0, 600, 2835}, 2700, false, 2745},
    };
    // Units about the view's top: those above it that have not woken by sight (wake rule below 3) go.
    struct UnitRow {
        float dy;
        int wake;
        bool goes;
    };
    // Relative to the top at clearing: units above it with a wake rule of 0 to 2 go. A unit with
    // wake rule 3, one exactly at the top and one 150 below all stay. -0.5 above is enough to go.
    const UnitRow rows[] = {{-2600, 0, true}, {-700, 2, true}, {-700, 3, false},
                            {-0.5f, 1, true}, {0, 1, false},   {150, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_area6();
        // One player in play in each case, so the two-player case uses the one-in-play descent.
        set_players(c.players, 1);
        area6_checkpoint = 1;
        put_walker(c.walker);
        std::vector<std::shared_ptr<c_unit>> units;
        for (const UnitRow& r : rows) {
            auto unit = std::make_shared<c_unit>();
            // Placed relative to the top that the view reaches in this frame, not the top the case
            // starts with.
            unit->y = c.top_at_clearing + r.dy;
            unit->wake = r.wake;
            unit_list->add_last(unit);
            units.push_back(unit);
        }
        mid_area(421, c.camera_y, 7);
        anim_clock_5 = 1;
        run6();
        EXPECT_EQ(area_progress == 8, c.enters);
        for (std::size_t i = 0; i < units.size(); ++i)
            EXPECT_EQ(units[i]->remove, c.enters && rows[i].goes ? 1 : 0) << "unit " << i;
    }
}

// ---- The checkpoint ---------------------------------------------------------------------------------------

TEST_F(Area6Script, TheCheckpointIsSavedOnce) {
    struct Case {
        const char* what;
        Role role;
        int progress;
        int host_progress;  // in the last frame packet
        int checkpoint_before;
        bool saves;
    };
    const Case cases[] = {
        {"alone at the checkpoint step", k_offline, 9, 0, 0, true},
        {"alone one step before", k_offline, 8, 9, 0, false},
        {"alone one step after", k_offline, 10, 9, 0, false},
        {"alone, already taken", k_offline, 9, 0, 1, false},
        {"the host", k_running_host, 9, 0, 0, true},
        {"the host without Steam", k_host_without_steam, 9, 0, 0, true},
        {"the client when the host is at the checkpoint", k_client, 0, 9, 0, true},
        {"the client when the host is past it", k_client, 0, 12, 0, true},
        {"the client when the host is before it", k_client, 9, 8, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case works in a new temporary directory, with a `data` directory for the slot file,
        // so a file from one case cannot satisfy the next.
        TempWorkdir workdir;
        std::filesystem::create_directories("data");
        fresh_area6();
        set_role(c.role);
        // The slot number chosen here names the file checked below: `data/save_3.dat`.
        current_slot = 3;
        area6_checkpoint = c.checkpoint_before;
        // 4 differs from the 3 that walkers get, so word 14 shows the lives were written from
        // `p1_lives`.
        p1_lives = 4;
        // The host's progress as the client reads it. The client saves when it is 9 or more,
        // whatever the client's own step: with its own step 9 and the host at 8, it does not save.
        netplay_in_packet.bytes[k_packet_area_progress] = static_cast<uint8_t>(c.host_progress);
        mid_area(600, 2746, c.progress);
        run6();
        const std::filesystem::path slot = "data/save_3.dat";
        ASSERT_EQ(std::filesystem::exists(slot), c.saves);
        // Saving sets the checkpoint word to 1. Without a save, it keeps what it had.
        EXPECT_EQ(area6_checkpoint, c.saves ? 1 : c.checkpoint_before);
        if (!c.saves) continue;
        const std::vector<int32_t> saved = slot_words(slot.string());
        ASSERT_EQ(saved.size(), 48u);
        // Words numbered from 1: the area is word 4, the checkpoint word 6, player 1's lives word 14.
        EXPECT_EQ(saved[3], 6) << "the area";
        EXPECT_EQ(saved[5], 1) << "the checkpoint";
        EXPECT_EQ(saved[13], 4) << "player 1's lives";

        // With the word now 1, three more frames at the checkpoint step must not write the slot
        // again.
        std::filesystem::remove(slot);
        run6(3);
        EXPECT_FALSE(std::filesystem::exists(slot)) << "taken once";
    }
}

// ---- The arena --------------------------------------------------------------------------------------------

TEST_F(Area6Script, TheArenaShutsOnceWithEveryActorGone) {
    struct Case {
        int progress;
        float camera_y;
        bool shuts;
    };
    // Only step 11 with the view's top below 1543 shuts the arena: 1542.5 does, 1543.0 does not,
    // and step 10 never does.
    for (const Case& c : {Case{11, 1542.5f, true}, Case{11, 1543.0f, false}, Case{10, 1500.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progress << ", view top " << c.camera_y);
        fresh_area6();
        area6_checkpoint = 1;
        std::vector<std::shared_ptr<c_med>> standing;
        // Four actors of different kinds near the arena; each must be marked removed when the
        // arena shuts, and left alone when it does not.
        for (int kind : {125, 61, 3, 71}) standing.push_back(add_actor(800, 1600, kind));
        mid_area(780, c.camera_y, c.progress);
        run6();
        EXPECT_EQ(area_progress, c.shuts ? 12 : c.progress);
        EXPECT_FLOAT_EQ(camera_y, c.shuts ? 1543.0f : c.camera_y);
        const auto events = shots_of_type(k_boss_entrance);
        ASSERT_EQ(events.size(), c.shuts ? 1u : 0u);
        for (const auto& a : standing) EXPECT_EQ(a->remove, c.shuts ? 1 : 0) << "kind " << a->kind;
        if (!c.shuts) continue;
        // The boss-entrance event is a single shot of type `k_boss_entrance` at 0/0, with `state`
        // and `ib` both 0.
        const c_pats& event = *events[0];
        EXPECT_EQ(event.x, 0.0f);
        EXPECT_EQ(event.y, 0.0f);
        EXPECT_EQ(event.state, 0);
        EXPECT_EQ(event.ib, 0);
        // With the step now 12, moving the view's top back above 1543 and running again must add
        // no second event.
        camera_y = 1500.0f;
        run6();
        EXPECT_EQ(shots_of_type(k_boss_entrance).size(), 1u) << "once";
    }
}

}  // namespace test_area6_script
}  // namespace zv::test
