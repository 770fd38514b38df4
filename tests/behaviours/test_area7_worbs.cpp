// Area 7's worb nests and worbs, placed by hand. The nest: its opening, its release at 20 and
// closing at 70, the strip of the view it counts in and its hold, the wait after a worb's burst sets
// it back (also while it is out of view), the targets alternating between releases, its hit limit
// by difficulty and players, its burst against the draws from seed 1234, and its leaving. The worb:
// hatching, its homing (alone and steered by the player-contact pass toward its own player), its
// 300 updates of flight, the floor, a shot that pops it (paid once, by the hit pass), and its
// burst with bullets except on easy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_passes.h"
#include "actors/hit_rectangles.h"
#include "actors/placement.h"
#include "behaviours/behaviour_test_support.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "players/player.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area7_worbs {

constexpr int k_nest = 81;
constexpr int k_worb = 83;
constexpr int k_gib = 402;
constexpr int k_explosion = 7;
constexpr int k_bullet = 17;

constexpr float k_view_x = 4000.0f;
constexpr float k_view_y = 0.0f;

void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_3, 3}, {&anim_clock_4, 4}, {&anim_clock_5, 5}, {&anim_clock_6, 6}});
}

using test::Generator;

class Worbs : public ListeningWorld {
protected:
    void SetUp() override {
        ListeningWorld::SetUp();
        listen({&snd_explo2, &snd_explo5});
        current_area = 7;
        camera_x = k_view_x;
        camera_y = k_view_y;
        set_clocks(1);
    }

    // The nest's updates first .. last; the updates (by number) in which it released a worb.
    static std::vector<int> releases(c_med& nest, int first, int last) {
        std::vector<int> at;
        for (int u = first; u <= last; ++u) {
            const size_t before = actors_of_kind(k_worb).size();
            set_clocks(u);
            behave(nest);
            if (actors_of_kind(k_worb).size() > before) at.push_back(u);
        }
        return at;
    }

    // What the area's script does to every nest when a worb has burst, with the wait it drew.
    static void set_back(c_med& nest, int wait) {
        nest.i1 = -wait;
        if (nest.i2 == 1) nest.i2 = 0;
    }
};

// ---- Nest ---------------------------------------------------------------------------------------------

TEST_F(Worbs, NestOpensReleasesAWorbAt20AndClosesAt70) {
    c_med& nest = place(4100, 100, k_nest);
    std::vector<int> openings;
    std::vector<int> released;
    for (int u = 1; u <= 400; ++u) {
        const size_t before = actors_of_kind(k_worb).size();
        set_clocks(u);
        behave(nest);
        if (actors_of_kind(k_worb).size() > before) released.push_back(u);
        if (u == 1) { EXPECT_EQ(nest.i2, 1) << "opens with its counter at 0"; }
        if (u == 70) { EXPECT_EQ(nest.i2, 1); }
        if (u == 71) { EXPECT_EQ(nest.i2, 0) << "closes once its counter stands at 70"; }
        if (u % 6 == 0 && u <= 96) openings.push_back(nest.timer);
    }
    EXPECT_EQ(released, std::vector<int>{20}) << "one worb, then nothing until the script sets it back";
    // Up on clock 6 to 3, held open, down on clock 6 from the update after 70.
    EXPECT_EQ(openings, (std::vector<int>{1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 1, 0, 0, 0}));
    EXPECT_EQ(nest.i1, 400) << "it counts on past 70";
    const auto worbs = actors_of_kind(k_worb);
    ASSERT_EQ(worbs.size(), 1u);
    EXPECT_EQ(worbs[0]->x, 4138.0f);
    EXPECT_EQ(worbs[0]->y, 134.0f);
    EXPECT_EQ(worbs[0]->i6, 0);
    EXPECT_EQ(worbs[0]->state, 0);
    EXPECT_EQ(nest.i14, 1) << "the next worb goes for the other player";
    EXPECT_EQ(nest.remove, 0);
}

TEST_F(Worbs, NestFrameStepsOnClock5ModuloFour) {
    c_med& nest = place(4100, 100, k_nest);
    std::vector<int> frames;
    for (int u = 1; u <= 25; ++u) {
        set_clocks(u);
        behave(nest);
        if (u % 5 == 0) frames.push_back(nest.frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST_F(Worbs, NestCountsOnlyStrictlyInsideItsStripOfTheViewAndWhileNotHeld) {
    struct Case {
        float dx;  // nest x - camera_x
        int hold;
        int counter_after;
    };
    const Case cases[] = {
        {-43.0f, 0, 0}, {-42.5f, 0, 1}, {309.5f, 0, 1}, {310.0f, 0, 0}, {100.0f, 1, 0}, {100.0f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << ", hold " << c.hold);
        fresh_world();
        c_med& nest = place(4100, 100, k_nest);
        nest.x = camera_x + c.dx;
        nest.i6 = c.hold;
        behave(nest);
        EXPECT_EQ(nest.i1, c.counter_after);
    }
}

// Set back by a burst, a nest waits until its counter is 0 again (opening there) and releases 20
// later; a nest set back before it had released restarts its wait; out of view the wait stands.
TEST_F(Worbs, NestSetBackByABurstOpensAtZeroAndReleasesTwentyLater) {
    struct Case {
        int counter;        // when it is set back
        int wait;           // the script's draw: 100 .. 129
        int out_of_view;    // updates spent out of view right after
        int release_after;  // updates after being set back
    };
    const Case cases[] = {
        {90, 100, 0, 120}, {90, 129, 0, 149}, {10, 110, 0, 130}, {90, 100, 50, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "counter " << c.counter << ", wait " << c.wait << ", out " << c.out_of_view);
        fresh_world();
        c_med& nest = place(4100, 100, k_nest);
        nest.i1 = c.counter;
        nest.i2 = c.counter < 70 ? 1 : 0;
        nest.timer = nest.i2 == 1 ? 3 : 0;
        set_back(nest, c.wait);
        EXPECT_EQ(nest.i2, 0);
        camera_x = k_view_x + 1000.0f;
        const std::vector<int> hidden = releases(nest, 1, c.out_of_view);
        EXPECT_TRUE(hidden.empty());
        EXPECT_EQ(nest.i1, -c.wait);
        camera_x = k_view_x;
        const std::vector<int> seen = releases(nest, c.out_of_view + 1, c.release_after + 30);
        EXPECT_EQ(seen, std::vector<int>{c.release_after});
        EXPECT_EQ(nest.i2, 1) << "opened as its counter came back to 0";
    }
}

TEST_F(Worbs, NestsWorbsTakeThePlayersInTurn) {
    start_game({u"normal", 2});
    c_med& nest = place(4100, 100, k_nest);
    std::vector<int> targets;
    int u = 1;
    for (int k = 0; k < 4; ++k) {
        const size_t before = actors_of_kind(k_worb).size();
        while (actors_of_kind(k_worb).size() == before && u < 1000) {
            set_clocks(u++);
            behave(nest);
        }
        targets.push_back(actors_of_kind(k_worb).back()->i6);
        set_back(nest, 100);
    }
    EXPECT_EQ(targets, (std::vector<int>{0, 1, 0, 1}));
}

// With damage at the limit it lives; one more hit and it bursts in the next update.
TEST_F(Worbs, NestHitLimitByDifficultyAndPlayers) {
    const int limits[6] = {6, 10, 8, 12, 10, 14};
    for (int col = 0; col < 6; ++col) {
        for (int extra : {0, 1}) {
            SCOPED_TRACE(testing::Message() << describe(k_six_columns[col]) << ", damage limit + " << extra);
            fresh(k_six_columns[col]);
            c_med& nest = place(4100, 100, k_nest);
            nest.damage = limits[col] + extra;
            nest.last_hitter = 0;
            behave(nest);
            const bool dies = extra == 1;
            EXPECT_EQ(nest.state, dies ? 3 : 0);
            EXPECT_EQ(nest.remove, dies ? 1 : 0);
            EXPECT_EQ(shots_of_type(k_gib).size(), dies ? 8u : 0u);
            EXPECT_EQ(p1_score, dies ? 150 : 0);
        }
    }
    // An unknown difficulty has no limit.
    fresh({u"nightmare", 1});
    c_med& nest = place(4100, 100, k_nest);
    nest.damage = 1000;
    behave(nest);
    EXPECT_EQ(nest.remove, 0);
}

struct Gib {
    int x, y;
    float fa, fb;
    int ia, dir, ib;
    bool operator==(const Gib&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Gib& g) {
    return os << "(" << g.x << ", " << g.y << ", fa " << g.fa << ", fb " << g.fb << ", ia " << g.ia << ", dir " << g.dir
              << ", ib " << g.ib << ")";
}

TEST_F(Worbs, NestBurstsIntoEightGibsAgainstTheRecordedDrawsAndPays150) {
    c_med& nest = place(4100, 100, k_nest);
    nest.x = 4100.5f;
    nest.y = 100.75f;
    nest.damage = 99;
    nest.last_hitter = 1;
    kill_score_factor = 0.5f;
    random_seed = 1234;
    Generator gen{1234};
    const float speeds[8][2] = {{-0.3f, 0.0f}, {0.1f, 1.4f},  {1.2f, 2.0f},  {2.2f, 1.4f},
                                {2.5f, 0.0f},  {2.2f, -1.4f}, {1.2f, -2.0f}, {0.1f, -1.4f}};
    std::vector<Gib> want;
    for (int k = 0; k < 8; ++k) {
        const float a = 45.0f * static_cast<float>(k);
        const int ib = static_cast<int>(gen.next(6.0f, 12.0f));
        want.push_back({static_cast<int>(nest.x + 37.0f + 20.0f * sin_deg(a)),
                        static_cast<int>(nest.y + 34.0f + 20.0f * cos_deg(a)), speeds[k][0], speeds[k][1], 3, 1, ib});
    }
    behave(nest);
    std::vector<Gib> got;
    for (const auto& s : shots_of_type(k_gib)) got.push_back({static_cast<int>(s->x), static_cast<int>(s->y), s->fa, s->fb, s->ia, s->dir, s->ib});
    EXPECT_EQ(got, want);
    EXPECT_EQ(random_seed, gen.seed) << "no other draw";
    EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 1);
    EXPECT_TRUE(shots_of_type(k_explosion).empty());
    EXPECT_EQ(p2_score, 150) << "not scaled by the kill-score factor";
    EXPECT_EQ(p1_score, 0);
    EXPECT_EQ(nest.remove, 1);
}

TEST_F(Worbs, NestLeftMoreThan150BehindGoesSilently) {
    for (float behind : {150.0f, 150.5f}) {
        SCOPED_TRACE(behind);
        fresh_world();
        c_med& nest = place(4100, 100, k_nest);
        nest.x = camera_x - behind;
        nest.last_hitter = 0;
        behave(nest);
        EXPECT_EQ(nest.remove, behind > 150.0f ? 1 : 0);
        EXPECT_TRUE(shots_of_type(k_gib).empty());
        EXPECT_EQ(p1_score, 0);
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 0);
    }
}

// ---- Worb ---------------------------------------------------------------------------------------------

TEST_F(Worbs, WorbHatchesOnClock5AndFliesFromTheUpdateItHatches) {
    c_med& worb = place(4150, 150, k_worb);
    std::vector<int> counts;
    for (int u = 1; u <= 15; ++u) {
        set_clocks(u);
        behave(worb);
        counts.push_back(worb.i1);
        if (u < 15) {
            if (worb.state != 0) { EXPECT_EQ(worb.state, 0) << "update " << u; }
            if (worb.i4 != 0) { EXPECT_EQ(worb.i4, 0) << "update " << u; }
        }
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3}));
    EXPECT_EQ(worb.state, 1);
    EXPECT_EQ(worb.i4, 1) << "its first update of flight";
    EXPECT_TRUE(worb.shot_through);
}

TEST_F(Worbs, WorbWingsCycleThreeToSixOnClock4AndItsLooksOnClock3) {
    c_med& worb = place(4150, 150, k_worb, 1);
    worb.i1 = 3;
    std::vector<int> wings, frames, timers;
    for (int u = 1; u <= 24; ++u) {
        set_clocks(u);
        behave(worb);
        if (u % 4 == 0) wings.push_back(worb.i1);
        if (u % 3 == 0) {
            frames.push_back(worb.frame);
            timers.push_back(worb.timer);
        }
    }
    EXPECT_EQ(wings, (std::vector<int>{4, 5, 6, 3, 4, 5}));
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 0, 1, 2, 3}));
    EXPECT_EQ(timers, (std::vector<int>{1, 2, 0, 1, 2, 0, 1, 2}));
}

// Alone: it moves by its speeds first, then speeds up toward where its flags say the player is by
// 0.2 an update, to about 3 each way, and swings back when the flags turn.
TEST_F(Worbs, WorbAcceleratesTowardItsFlagsAndSwingsBack) {
    c_med& worb = place(4150, 150, k_worb, 1);
    worb.i2 = 0;  // player to the left
    worb.i3 = 1;  // player below
    std::vector<float> xs{worb.x}, ys{worb.y};
    for (int u = 0; u < 30; ++u) {
        const float f3 = worb.f3, f2 = worb.f2;
        behave(worb);
        EXPECT_FLOAT_EQ(worb.x, xs.back() - f3);
        EXPECT_FLOAT_EQ(worb.y, ys.back() - f2);
        xs.push_back(worb.x);
        ys.push_back(worb.y);
    }
    EXPECT_GE(worb.f3, 3.0f - 1e-4f);
    EXPECT_LT(worb.f3, 3.2f + 1e-4f);
    EXPECT_LE(worb.f2, -3.0f + 1e-4f);
    EXPECT_GT(worb.f2, -3.2f - 1e-4f);
    EXPECT_LT(xs.back(), 4150.0f - 60.0f);
    EXPECT_GT(ys.back(), 150.0f + 60.0f);
    // The player passed: the flags turn and the worb brakes by 0.2 an update.
    worb.i2 = 1;
    worb.i3 = 0;
    const float f3 = worb.f3, f2 = worb.f2;
    behave(worb);
    EXPECT_NEAR(worb.f3, f3 - 0.2f, 1e-4f);
    EXPECT_NEAR(worb.f2, f2 + 0.2f, 1e-4f);
}

// Through the player-contact pass: with two players in play each worb homes on its own player; with
// one in play, on him whatever its target.
TEST_F(Worbs, WorbHomesOnItsOwnPlayerThroughTheContactPass) {
    struct Case {
        int in_play;
        int target;
        bool goes_right;
    };
    const Case cases[] = {{2, 0, false}, {2, 1, true}, {1, 1, false}, {1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in_play << " in play, target " << c.target);
        fresh({u"normal", 2});
        players_in_play = c.in_play;
        const float player_x[2] = {3950.0f, 4350.0f};
        for (int i = 0; i < c.in_play; ++i) {
            auto p = std::make_shared<c_player>();
            p->player_index = i;
            p->x = player_x[i];
            p->y = 150.0f;
            p->lives = 3;
            player_list->add_last(p);
        }
        std::shared_ptr<c_med> worb = spawn_actor(4150, 150, k_worb, 0, 1, 0, 3, 0, 0, 0, c.target, 0.0f, 0.0f, 0.0f);
        for (int u = 1; u <= 20; ++u) {
            set_clocks(u);
            behave(*worb);
            collide_actor_with_players(*worb);
        }
        if (c.goes_right) {
            EXPECT_GT(worb->x, 4150.0f + 20.0f);
        } else {
            EXPECT_LT(worb->x, 4150.0f - 20.0f);
        }
    }
}

// Its 300th update of flight bursts it: the blast, bullets but on easy, the flag for the script.
TEST_F(Worbs, WorbBurstsAfter300UpdatesWithBulletsExceptOnEasy) {
    for (const GameSetup& setup : k_six_columns) {
        SCOPED_TRACE(describe(setup));
        fresh(setup);
        c_med& worb = place(4150, 150, k_worb, 1);
        worb.i1 = 3;
        for (int u = 1; u < 300; ++u) {
            set_clocks(u);
            worb.i2 = worb.x < 4150.0f ? 1 : 0;  // keeps it swinging about its start
            worb.i3 = worb.y < 150.0f ? 1 : 0;
            behave(worb);
        }
        EXPECT_EQ(worb.remove, 0);
        EXPECT_EQ(worb_burst_flag, 0);
        EXPECT_EQ(worb.i4, 299);
        const int x = static_cast<int>(worb.x - worb.f3);
        const int y = static_cast<int>(worb.y - worb.f2);
        behave(worb);
        EXPECT_EQ(worb.remove, 1);
        EXPECT_EQ(worb_burst_flag, 1);
        EXPECT_EQ(heard(snd_explo5, sfx_channel_2), 1);
        const auto blasts = shots_of_type(k_explosion);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->state, 1);
        EXPECT_EQ(static_cast<int>(blasts[0]->x), x);
        EXPECT_EQ(static_cast<int>(blasts[0]->y), y);
        const auto bullets = shots_of_type(k_bullet);
        if (setup.difficulty[0] == u'e') {  // easy
            EXPECT_TRUE(bullets.empty());
        } else {
            ASSERT_EQ(bullets.size(), 4u);
            const int directions[4] = {7, 5, 4, 8};
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(bullets[static_cast<size_t>(k)]->ib, directions[k]);
                EXPECT_EQ(bullets[static_cast<size_t>(k)]->state, 1);
                EXPECT_EQ(static_cast<int>(bullets[static_cast<size_t>(k)]->x), x);
                EXPECT_EQ(static_cast<int>(bullets[static_cast<size_t>(k)]->y), y);
            }
        }
    }
}

// Shot down: the hit pass pays its 30 points and marks it; its next update bursts it with the same
// blast and bullets as at the end of its flight, and pays nothing more.
TEST_F(Worbs, AShotWorbBurstsInItsNextUpdateWithItsBullets) {
    for (const GameSetup& setup : {GameSetup{u"easy", 2}, GameSetup{u"normal", 2}, GameSetup{u"hard", 2}}) {
        SCOPED_TRACE(describe(setup));
        fresh(setup);
        c_med& worb = place(4150, 150, k_worb, 1);
        worb.i1 = 3;
        behave(worb);
        place_player_shot(1, worb.x + 0.5f, worb.y + 0.5f, 0, 0, 1);
        check_player_shots_on_actor(worb);
        EXPECT_EQ(worb.state, 3);
        EXPECT_EQ(p2_score, 30);
        EXPECT_EQ(worb.remove, 0);
        EXPECT_EQ(worb_burst_flag, 0);
        behave(worb);
        EXPECT_EQ(worb.remove, 1);
        EXPECT_EQ(worb_burst_flag, 1);
        EXPECT_EQ(shots_of_type(k_explosion).size(), 1u);
        EXPECT_EQ(shots_of_type(k_bullet).size(), setup.difficulty[0] == u'e' ? 0u : 4u);
        EXPECT_EQ(p2_score, 30);
        EXPECT_EQ(p1_score, 0);
    }
}

TEST_F(Worbs, WorbBurstsBelowTheFloorAndWhenShot) {
    struct Case {
        const char* name;
        float y;
        int state;
        bool bursts;
    };
    const Case cases[] = {
        {"on the floor line", 1627.0f, 1, false},
        {"below it", 1627.5f, 1, true},
        {"hatching below it", 1628.0f, 0, true},
        {"shot", 500.0f, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh({u"hard", 1});
        c_med& worb = place(4150, 0, k_worb, c.state);
        worb.y = c.y;
        worb.i1 = c.state == 1 ? 3 : 0;
        behave(worb);
        EXPECT_EQ(worb.remove, c.bursts ? 1 : 0);
        EXPECT_EQ(worb_burst_flag, c.bursts ? 1 : 0);
        EXPECT_EQ(shots_of_type(k_bullet).size(), c.bursts ? 4u : 0u);
        EXPECT_EQ(p1_score, 0) << "the hit pass pays for a shot worb";
    }
}

}  // namespace test_area7_worbs
}  // namespace zv::test
