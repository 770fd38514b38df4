// Area 7's slope crawler and its spawner, placed by hand. The spawner: where above the view it
// counts and gives up, its hold, one crawler at a time (two spawners ready together, a spawner that
// waits for the running crawler to burst). The crawler: its fall, the ramps landed on in row order
// with their lines, windows and sounds, the roll toward each ramp's end and the fall off it, a whole
// descent from the top ramp to its burst at the bottom, the turning by frames and by degrees, the
// push back up the ramp after a shot, the angle sent while online, the crawler lost below the view,
// and its burst's chunks against the draws from seed 1234.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "actors/actor.h"
#include "actors/hit_rectangles.h"
#include "behaviours/behaviour_test_support.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "players/player.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"
#include "steam/netplay.h"

namespace zv::test {
namespace test_area7_crawler {

constexpr int k_crawler = 79;
constexpr int k_spawner = 86;
constexpr int k_chunk = 77;

void set_clocks(int u) { set_clock_periods(u, {{&anim_clock_12, 12}}); }

using test::Generator;

class SlopeCrawler : public ListeningWorld {
protected:
    void SetUp() override {
        ListeningWorld::SetUp();
        listen({&snd_crawl, &snd_blow});
        current_area = 7;
        camera_x = 5440.0f;
        camera_y = 300.0f;
        alt_sprites = 0;
        anim_clock_12 = 1;
    }

    // A crawler as its spawner makes it, then given the state and speeds a case needs.
    static c_med& crawler(float x, float y, int state) {
        c_med& c = place(0, 0, k_crawler, state);
        c.x = x;
        c.y = y;
        return c;
    }
};

// ---- Spawner ---------------------------------------------------------------------------------------

TEST_F(SlopeCrawler, SpawnerReleasesOnlyWhileFarEnoughAboveTheViewAndGivesUpHigher) {
    struct Case {
        float above_view;  // camera_y - spawner y
        int active;        // slope_crawler_active before
        int hold;          // spawner's i6
        bool releases;
        bool removed;
        int counter_after;
    };
    const Case cases[] = {
        {80.0f, 0, 0, false, false, 0},     // on the line: not above it
        {80.5f, 0, 0, true, true, 1},       // counts, releases, done
        {140.0f, 1, 0, false, false, 1},    // another crawler under way: counts on and waits
        {140.5f, 1, 0, false, true, 1},     // too far above: given up
        {140.5f, 0, 0, true, true, 1},      // released and given up in one update
        {100.0f, 0, 1, false, false, 0},    // held: the counter stands, nothing comes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.above_view << " above, active " << c.active << ", hold " << c.hold);
        fresh_world();
        camera_y = 1000.0f;
        slope_crawler_active = c.active;
        c_med& spawner = *spawn_actor(5600, 0, k_spawner, 0, 3, 0, 0, 0, 0, 0, c.hold, 0.0f, 0.0f, 0.0f);
        spawner.y = camera_y - c.above_view;
        behave(spawner);
        const auto crawlers = actors_of_kind(k_crawler);
        EXPECT_EQ(crawlers.size(), c.releases ? 1u : 0u);
        EXPECT_EQ(spawner.remove, c.removed ? 1 : 0);
        EXPECT_EQ(spawner.frame, c.counter_after);
        EXPECT_EQ(slope_crawler_active, c.releases ? 1 : c.active);
        if (!crawlers.empty()) {
            EXPECT_EQ(crawlers[0]->state, 3) << "the spawner's direction";
            EXPECT_EQ(crawlers[0]->x, 5600.0f);
            EXPECT_EQ(crawlers[0]->y, static_cast<float>(trunc_to_int(spawner.y)));
        }
    }
}

TEST_F(SlopeCrawler, TwoSpawnersReadyTogetherReleaseOneCrawler) {
    camera_y = 1000.0f;
    c_med& first = place(5600, 880, k_spawner, 1);
    c_med& second = place(5700, 880, k_spawner, 3);
    behave(first);
    behave(second);
    const auto crawlers = actors_of_kind(k_crawler);
    ASSERT_EQ(crawlers.size(), 1u);
    EXPECT_EQ(crawlers[0]->state, 1);
    EXPECT_EQ(first.remove, 1);
    EXPECT_EQ(second.remove, 0);
    EXPECT_EQ(second.frame, 1) << "it counted past its release";
    // It counts on while the crawler runs, and releases as the crawler's burst is seen.
    for (int u = 0; u < 30; ++u) behave(second);
    EXPECT_EQ(actors_of_kind(k_crawler).size(), 1u);
    EXPECT_EQ(second.frame, 31);
    slope_crawler_active = 2;
    behave(second);
    EXPECT_EQ(actors_of_kind(k_crawler).size(), 2u);
    EXPECT_EQ(actors_of_kind(k_crawler).back()->state, 3);
    EXPECT_EQ(slope_crawler_active, 1);
    EXPECT_EQ(second.remove, 1);
}

TEST_F(SlopeCrawler, ABurstSeenByASpawnerBelowTheLineOnlyClearsTheWay) {
    camera_y = 1000.0f;
    c_med& spawner = place(5600, 950, k_spawner, 1);
    spawner.frame = 12;
    slope_crawler_active = 2;
    behave(spawner);
    EXPECT_EQ(spawner.frame, 0);
    EXPECT_EQ(slope_crawler_active, 0);
    EXPECT_EQ(spawner.remove, 0);
    EXPECT_TRUE(actors_of_kind(k_crawler).empty());
}

// ---- Falling and landing -------------------------------------------------------------------------

TEST_F(SlopeCrawler, FallsFasterUpToItsCapAndDriftsByItsRollSpeed) {
    struct Case {
        int state;
        float fall, drift;
        float x_after, y_after, fall_after;
    };
    const Case cases[] = {
        {1, 2.0f, 0.5f, 5600.5f, 202.0f, 2.15f},
        {3, 2.0f, 0.5f, 5599.5f, 202.0f, 2.15f},
        {1, 7.95f, 1.0f, 5601.0f, 207.95f, 8.1f},
        {3, 8.0f, 1.0f, 5599.0f, 208.0f, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << ", fall " << c.fall);
        c_med& a = crawler(5600.0f, 200.0f, c.state);
        a.f3 = c.fall;
        a.f1 = c.drift;
        behave(a);
        EXPECT_FLOAT_EQ(a.x, c.x_after);
        EXPECT_FLOAT_EQ(a.y, c.y_after);
        EXPECT_FLOAT_EQ(a.f3, c.fall_after);
        EXPECT_EQ(a.state, c.state);
    }
}

// Each ramp by its row: a crawler falling in the row's state lands just below its line, inside the
// window; not on the line (but the top ramp), not at the window's bottom, not in the other state.
TEST_F(SlopeCrawler, LandsOnEachRampBelowItsLineInsideItsWindow) {
    struct Ramp {
        int falling, landed;
        float x;
        float line;  // at x
        float window_bottom;
    };
    const Ramp ramps[] = {
        {1, 2, 5600.0f, 370.0f, 450.0f},
        {3, 4, 5521.0f, 545.0f + 21.0f, 630.0f},
        {1, 2, 5731.0f, 731.0f + 22.0f, 800.0f},
        {3, 4, 5601.0f, 917.0f + 61.0f, 1000.0f},
        {1, 2, 5675.0f, 1103.0f + 50.0f, 1200.0f},
        {3, 4, 5481.0f, 1289.0f + 1.0f, 1300.0f},
    };
    for (int r = 0; r < 6; ++r) {
        const Ramp& ramp = ramps[r];
        const int other = ramp.falling == 1 ? 3 : 1;
        struct Try {
            float y;
            int state;
            bool lands;
        };
        const Try tries[] = {
            {ramp.line + 0.5f, ramp.falling, true},
            {ramp.line, ramp.falling, r == 0},
            {ramp.line - 0.5f, ramp.falling, false},
            {ramp.window_bottom, ramp.falling, false},
            {ramp.window_bottom - 0.25f, ramp.falling, ramp.window_bottom - 0.25f > ramp.line},
            {ramp.line + 0.5f, other, false},
        };
        for (const Try& t : tries) {
            SCOPED_TRACE(testing::Message() << "ramp " << r + 1 << ", y " << t.y << ", state " << t.state);
            fresh_world();
            camera_y = ramp.line - 100.0f;
            c_med& a = crawler(ramp.x, t.y, t.state);
            a.f1 = 0.0f;
            a.f3 = 0.0f;
            a.i12 = 0;
            behave(a);
            if (t.lands) {
                EXPECT_EQ(a.i12, r + 1);
                EXPECT_EQ(a.state, ramp.landed);
                EXPECT_FLOAT_EQ(a.f1, 0.1f);
                EXPECT_EQ(heard(snd_crawl, sfx_channel_7), 1);
                // Put on the line, then rolled one step of 0.1 toward the ramp's end.
                EXPECT_NEAR(a.y, ramp.line, 0.11f);
                EXPECT_NEAR(a.x, ramp.x, 0.11f);
            } else {
                EXPECT_EQ(a.i12, 0);
                EXPECT_EQ(a.state, t.state);
                EXPECT_EQ(heard(snd_crawl, sfx_channel_7), 0);
            }
        }
    }
}

TEST_F(SlopeCrawler, TheLandingIsHeardOnlyInsideTheBandAroundTheView) {
    struct Case {
        float camera;
        bool heard;
    };
    // Landing on the top ramp at y 370.
    const Case cases[] = {{430.0f, false}, {429.5f, true}, {90.0f, false}, {90.5f, true}, {300.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera_y " << c.camera);
        fresh_world();
        camera_y = c.camera;
        c_med& a = crawler(5600.0f, 372.0f, 1);
        behave(a);
        EXPECT_EQ(a.i12, 1);
        EXPECT_EQ(heard(snd_crawl, sfx_channel_7), c.heard ? 1 : 0);
    }
}

// ---- Rolling ----------------------------------------------------------------------------------------

TEST_F(SlopeCrawler, RollsTowardEachRampsTargetAndFallsOffItsEnd) {
    struct Ramp {
        int rolling;
        float tx, ty;
        bool leftward;
        int then;
    };
    const Ramp ramps[] = {
        {2, 5528.0f, 483.0f, true, 3},   {4, 5728.0f, 668.0f, false, 1}, {2, 5528.0f, 855.0f, true, 3},
        {4, 5728.0f, 1040.0f, false, 1}, {2, 5528.0f, 1227.0f, true, 3}, {4, 5623.0f, 1360.0f, false, 1},
    };
    for (int r = 0; r < 6; ++r) {
        const Ramp& ramp = ramps[r];
        SCOPED_TRACE(testing::Message() << "ramp " << r + 1);
        fresh_world();
        camera_y = ramp.ty - 150.0f;
        // Ten pixels before the end, up the ramp's slope.
        const float start_x = ramp.leftward ? ramp.tx + 10.0f : ramp.tx - 10.0f;
        c_med& a = crawler(start_x, ramp.ty - 5.0f, ramp.rolling);
        a.i12 = r + 1;
        a.f1 = 1.0f;
        a.f3 = 5.0f;
        const float heading = point_angle(a.x, a.y, ramp.tx, ramp.ty);
        behave(a);
        EXPECT_FLOAT_EQ(a.f9, heading);
        EXPECT_FLOAT_EQ(a.x, start_x + sin_deg(heading) * 1.03f);
        EXPECT_FLOAT_EQ(a.y, ramp.ty - 5.0f + cos_deg(heading) * 1.03f);
        EXPECT_EQ(a.state, ramp.rolling) << "not at the end yet";
        int updates = 1;
        while (a.state == ramp.rolling && updates < 100) {
            behave(a);
            ++updates;
        }
        EXPECT_EQ(a.state, ramp.then);
        EXPECT_EQ(a.i12, 0);
        EXPECT_FLOAT_EQ(a.f3, 1.0f);
        if (ramp.leftward) {
            EXPECT_LE(a.x, ramp.tx);
        } else {
            EXPECT_GE(a.x, ramp.tx);
        }
        EXPECT_LT(updates, 12);
    }
}

// Rolling gathers 0.03 an update up to 2; a roll still slower than 0.2 after that is noted in the
// timer (which nothing clears).
TEST_F(SlopeCrawler, RollingGathersSpeedAndNotesASlowRoll) {
    struct Case {
        int state;
        float speed;
        float speed_after;
        int timer_after;
    };
    const Case cases[] = {
        {2, 0.1f, 0.13f, 1}, {4, 0.1f, 0.13f, 1},  {2, 0.18f, 0.21f, 0}, {4, 0.18f, 0.21f, 0},
        {2, 1.99f, 2.02f, 0}, {4, 2.0f, 2.0f, 0},  {2, -1.2f, -1.17f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << ", speed " << c.speed);
        fresh_world();
        c_med& a = crawler(5600.0f, c.state == 2 ? 420.0f : 600.0f, c.state);
        a.i12 = c.state == 2 ? 1 : 2;
        a.f1 = c.speed;
        behave(a);
        EXPECT_FLOAT_EQ(a.f1, c.speed_after);
        EXPECT_EQ(a.timer, c.timer_after);
    }
}

// From its spawner's point over the top ramp to the bottom: the six ramps in row order, each landed
// on its line with its sound, and the burst below y 1608 with the blow, while the view follows.
TEST_F(SlopeCrawler, GoesDownTheSixRampsInOrderAndBurstsAtTheBottom) {
    for (int alt : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "alt_sprites " << alt);
        fresh_world();
        alt_sprites = alt;
        slope_crawler_active = 1;
        std::shared_ptr<c_med> a = spawn_actor(5700, 250, k_crawler, 0, 1, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        std::vector<int> ramps;
        std::vector<int> landing_states;
        int last = 0;
        int u = 0;
        for (; u < 5000 && a->remove == 0; ++u) {
            camera_y = a->y - 120.0f;
            set_clocks(u);
            behave(*a);
            if (a->i12 != 0 && a->i12 != last) {
                ramps.push_back(a->i12);
                landing_states.push_back(a->state);
            }
            last = a->i12;
        }
        EXPECT_EQ(ramps, (std::vector<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(landing_states, (std::vector<int>{2, 4, 2, 4, 2, 4}));
        EXPECT_EQ(a->remove, 1);
        EXPECT_EQ(a->state, 5);
        EXPECT_GT(a->y, 1608.0f);
        EXPECT_EQ(slope_crawler_active, 2);
        EXPECT_EQ(heard(snd_crawl, sfx_channel_7), 6);
        EXPECT_EQ(heard(snd_blow, sfx_channel_6), 1);
        EXPECT_EQ(shots_of_type(k_chunk).size(), 26u);
        // Always inside the tower.
        EXPECT_GT(a->x, 5470.0f);
        EXPECT_LT(a->x, 5790.0f);
    }
}

TEST_F(SlopeCrawler, TheBottomIsBelow1608AndHeardAbove280BelowTheView) {
    struct Case {
        float y;
        float camera;
        bool bursts, heard;
    };
    const Case cases[] = {
        {1608.0f, 1400.0f, false, false},
        {1608.5f, 1400.0f, true, true},
        {1608.5f, 1328.5f, true, false},
        {1608.5f, 1329.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << ", camera_y " << c.camera);
        fresh_world();
        camera_y = c.camera;
        slope_crawler_active = 1;
        c_med& a = crawler(5650.0f, c.y, 1);
        a.f3 = 0.0f;
        behave(a);
        EXPECT_EQ(a.remove, c.bursts ? 1 : 0);
        EXPECT_EQ(slope_crawler_active, c.bursts ? 2 : 1);
        EXPECT_EQ(heard(snd_blow, sfx_channel_6), c.heard ? 1 : 0);
    }
}

TEST_F(SlopeCrawler, LostMoreThan500BelowTheViewItBurstsWhereItIs) {
    for (float below : {500.0f, 500.5f}) {
        SCOPED_TRACE(below);
        fresh_world();
        camera_y = 300.0f;
        slope_crawler_active = 1;
        c_med& a = crawler(5650.0f, camera_y + below, 3);
        a.f3 = 0.0f;
        behave(a);
        const bool lost = below > 500.0f;
        EXPECT_EQ(a.remove, lost ? 1 : 0);
        EXPECT_EQ(a.state, lost ? 5 : 3);
        EXPECT_EQ(shots_of_type(k_chunk).size(), lost ? 26u : 0u);
        EXPECT_EQ(slope_crawler_active, lost ? 2 : 1) << "a spawner sees the way free";
        EXPECT_EQ(heard(snd_blow, sfx_channel_6), 0) << "not at the bottom";
    }
}

// ---- Turning ----------------------------------------------------------------------------------------

TEST_F(SlopeCrawler, TurnsThroughEightFramesOrInDegrees) {
    struct Case {
        int alt;
        int state;
        float turning, speed;
        float turning_after;
        int frame_after;  // i14; -1: left alone
    };
    const Case cases[] = {
        {0, 2, 1.0f, 0.9f, 1.0f + 0.93f / 9.0f, 1},
        {0, 2, 7.9f, 1.0f, 0.0f, 0},              // past frame 7: back to 0
        {0, 2, 7.0f, 1.0f, 7.0f + 1.03f / 9.0f, 7},
        {0, 2, -0.9f, -1.2f, 7.0f, 7},            // below frame 0: to 7
        {0, 2, -0.5f, -1.2f, -0.5f - 1.17f / 9.0f, 0},  // frame 0 still
        {0, 4, 0.05f, 1.0f, 7.0f, 7},             // below 0.0 itself: to 7
        {0, 4, 6.95f, -1.2f, 0.0f, 0},            // above 7.0 itself: to 0
        {0, 4, 3.0f, 0.5f, 3.0f - 0.53f / 9.0f, 2},
        {1, 2, 359.0f, 2.0f, 361.0f, -1},          // degrees never wrap
        {1, 4, 0.5f, 1.0f, 0.5f - 1.03f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alt " << c.alt << ", state " << c.state << ", turning " << c.turning);
        fresh_world();
        alt_sprites = c.alt;
        c_med& a = crawler(5600.0f, 400.0f, c.state);
        a.i12 = c.state == 2 ? 1 : 2;
        a.y = c.state == 2 ? 400.0f : 600.0f;
        a.f2 = c.turning;
        a.f1 = c.speed;
        a.i14 = 5;
        behave(a);
        EXPECT_FLOAT_EQ(a.f2, c.turning_after);
        EXPECT_EQ(a.i14, c.frame_after < 0 ? 5 : c.frame_after);
    }
}

TEST_F(SlopeCrawler, OnlyTheUpwardTurningStepsTheBodyFrameOnClock12) {
    for (int state : {2, 4}) {
        SCOPED_TRACE(state);
        fresh_world();
        c_med& a = crawler(5600.0f, state == 2 ? 400.0f : 600.0f, state);
        a.i12 = state == 2 ? 1 : 2;
        a.f1 = 0.5f;
        a.frame = 6;
        std::vector<int> frames;
        for (int u = 1; u <= 36; ++u) {
            set_clocks(u);
            behave(a);
            if (u % 12 == 0) frames.push_back(a.frame);
        }
        EXPECT_EQ(frames, state == 2 ? (std::vector<int>{7, 0, 1}) : (std::vector<int>{6, 6, 6}));
    }
}

// ---- Shot back up the ramp ----------------------------------------------------------------------------

// A shot from the player it rolls toward sends it back up at 1.2; its speed builds up again by 0.03
// an update, slower than 0.2 it notes in its timer, and it rolls down again along the same ramp.
TEST_F(SlopeCrawler, AShotPushesItBackUpTheRampAndItRollsDownAgain) {
    auto player = std::make_shared<c_player>();
    player->player_index = 0;
    player->x = 5500.0f;
    player->y = 300.0f;
    player_list->add_last(player);
    c_med& a = crawler(5650.0f, 420.0f, 2);
    a.i12 = 1;
    a.f1 = 1.5f;
    behave(a);
    const float x_hit = a.x;
    const float y_hit = a.y;
    a.damage = 1;
    a.last_hitter = 0;
    slope_crawler_push_step(a);
    EXPECT_FLOAT_EQ(a.f1, -1.2f);
    EXPECT_EQ(a.damage, 0);
    EXPECT_EQ(a.timer, 0);
    // Back up along the same line through the ramp's end, then down it again.
    const float tx = 5528.0f, ty = 483.0f;
    std::vector<float> xs;
    for (int u = 0; u < 80; ++u) {
        behave(a);
        xs.push_back(a.x);
        if (u < 39) {
            EXPECT_NEAR(a.f1, -1.2f + 0.03f * static_cast<float>(u + 1), 1e-4f);
        }
        const float on_line = ty + (a.x - tx) * (y_hit - ty) / (x_hit - tx);
        if (std::fabs(a.y - on_line) > 0.05f) { EXPECT_NEAR(a.y, on_line, 0.05f) << "update " << u; }
    }
    EXPECT_EQ(a.timer, 1) << "it rolled slower than 0.2";
    EXPECT_GT(xs[0], x_hit) << "back up, away from the ramp's end";
    const float highest = *std::max_element(xs.begin(), xs.end());
    EXPECT_GT(highest, x_hit + 15.0f);
    EXPECT_LT(xs.back(), highest) << "down again";
}

// ---- Online -------------------------------------------------------------------------------------------

TEST_F(SlopeCrawler, WritesItsTurningTimes16TenthsIntoTheFramePacketWhileOnline) {
    struct Case {
        int online;
        float turning;
        int sent;
    };
    const Case cases[] = {{1, 100.0f, 160}, {1, -10.3f, -16}, {1, 4.9f, 7}, {0, 100.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "online " << c.online << ", turning " << c.turning);
        fresh_world();
        alt_sprites = 1;
        netplay_active = static_cast<uint8_t>(c.online);
        c_med& a = crawler(5600.0f, 400.0f, 2);
        a.i12 = 1;
        a.f1 = 1.0f;
        a.f2 = c.turning;
        behave(a);
        EXPECT_EQ(netplay_out_packet.peek_s16(k_packet_crawler_angle), c.sent) << "the turning before this update's";
        netplay_active = 0;
    }
}

// ---- The burst ----------------------------------------------------------------------------------------

struct Chunk {
    int x, y;
    float fa, fb;
    int frame;
    bool operator==(const Chunk&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Chunk& c) {
    return os << "(" << c.x << ", " << c.y << ", fa " << c.fa << ", fb " << c.fb << ", frame " << c.frame << ")";
}

TEST_F(SlopeCrawler, BurstsIntoTwentySixChunksAgainstTheRecordedDraws) {
    camera_y = 1400.0f;
    slope_crawler_active = 1;
    c_med& a = crawler(5640.5f, 1610.25f, 1);
    a.f3 = 0.0f;
    a.f1 = 0.0f;
    random_seed = 1234;
    Generator gen{1234};
    std::vector<Chunk> want;
    const float corners[4][2] = {{23.0f, -23.0f}, {-23.0f, -23.0f}, {23.0f, 23.0f}, {-23.0f, 23.0f}};
    for (int k = 0; k < 4; ++k) {
        const float fb = gen.next(2.0f, 4.0f);
        const float look = gen.next(0.0f, 4.0f);
        const float fa = gen.next(-3.0f, 3.0f);
        want.push_back({static_cast<int>(a.x + corners[k][0]), static_cast<int>(a.y + corners[k][1]), fa, fb,
                        static_cast<int>(look + 4.0f * static_cast<float>(k))});
    }
    for (int k = 0; k < 22; ++k) {
        const float fb = gen.next(2.0f, 4.0f);
        const float look = gen.next(0.0f, 16.0f);
        const float fa = gen.next(-3.0f, 3.0f);
        const float dx = gen.next(-23.0f, 23.0f);
        const float dy = gen.next(-23.0f, 23.0f);
        want.push_back({static_cast<int>(a.x + dx), static_cast<int>(a.y + dy), fa, fb, static_cast<int>(look)});
    }
    behave(a);
    std::vector<Chunk> got;
    for (const auto& s : shots_of_type(k_chunk)) {
        got.push_back({static_cast<int>(s->x), static_cast<int>(s->y), s->fa, s->fb, s->frame});
        EXPECT_EQ(s->state, 0);
        EXPECT_EQ(s->variant, 0);
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(random_seed, gen.seed) << "no other draw";
    EXPECT_EQ(a.remove, 1);
    EXPECT_EQ(slope_crawler_active, 2);
    // The corner chunks keep to their quarter of the sixteen looks.
    for (int k = 0; k < 4; ++k) {
        EXPECT_GE(got[static_cast<size_t>(k)].frame, 4 * k);
        EXPECT_LT(got[static_cast<size_t>(k)].frame, 4 * k + 4);
    }
}

}  // namespace test_area7_crawler
}  // namespace zv::test
