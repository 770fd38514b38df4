// Area 5's miniboss and its larvae, alone and through the actor pass: the miniboss's legs and steps,
// its zones, its two stands (beam and blips by difficulty, the recoil that hands area_progress -2 to
// the script, the second stand at progress 10), the larvae it drops only while it walks past x 4040,
// its hit limit by difficulty and player count, hits only while fully open, the body swallowing
// shots, the split at x 5700 between recoil and death, its push on the players and its death; the
// larva's flight, its floor of y 90, its pulse, its pop for 10 points and its silent end past the
// view.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "actors/placement.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "behaviours/behaviour_test_support.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area5_miniboss {

// Every clock these kinds read, as it stands in update `u` of a game.
void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_2, 2}, {&anim_clock_5, 5}, {&anim_clock_7, 7}, {&anim_clock_9, 9},
                          {&anim_clock_40, 40}, {&anim_clock_45, 45}, {&anim_clock_50, 50}, {&anim_clock_90, 90},
                          {&anim_clock_100, 100}, {&anim_clock_110, 110}, {&anim_clock_120, 120},
                          {&anim_clock_130, 130}});
}

constexpr int k_hit_limits[] = {60, 90, 80, 110, 100, 140};
constexpr int k_larva_periods[] = {130, 120, 120, 100, 110, 90};

class MinibossWorld : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_beam, &snd_blip, &snd_worp, &snd_explo2, &snd_explo5, &snd_explo7, &snd_crawl});
        camera_x = 0.0f;
        camera_y = 0.0f;
        set_clocks(1);
    }

    // A miniboss past its first update, with its front foot `foot_dx` ahead of its body.
    static c_med& miniboss(float x, float y, int state, float foot_dx = 110.0f) {
        c_med& boss = place(0, 0, 51, state);
        boss.x = x;
        boss.y = y;
        boss.f2 = x + foot_dx;
        boss.f3 = y + 41.0f;
        boss.timer = static_cast<int>(y);
        boss.f16 = x + 90.0f;
        return boss;
    }


    static c_player& standing_player(int index, float x, float y) {
        return *place_player(index, x, y, 1, 3, 0, 0, 24, 36);
    }

    // The updates first .. last through the whole actor pass, each with its clocks.
    static void run_pass(int first, int last) {
        for (int u = first; u <= last; ++u) {
            set_clocks(u);
            update_actor_list();
        }
    }
};

class Area5Miniboss : public MinibossWorld {};
class Area5Larva : public MinibossWorld {};

// ---- Legs and walk ------------------------------------------------------------------------------------

// As the script calls it in: its feet are set from its place in the first update, which also walks.
TEST_F(Area5Miniboss, FirstUpdateSetsTheFeet) {
    c_med& boss = place(3850, 180, 51);
    set_clocks(1);
    behave(boss);
    EXPECT_EQ(boss.state, 1);
    EXPECT_EQ(boss.x, 3851.0f);
    EXPECT_EQ(boss.f2, 3960.0f);
    EXPECT_EQ(boss.f3, 221.0f);
    EXPECT_EQ(boss.timer, 180) << "the rear foot follows only past x 4000";
    EXPECT_EQ(boss.f16, 3940.0f);
    EXPECT_EQ(boss.y, 181.0f) << "it sinks a pixel an update until the terrain holds it";
    EXPECT_EQ(boss.i3, 60);
}

// Walking, it moves on in eight of every nine updates; the front foot stays where it stands.
TEST_F(Area5Miniboss, WalksEightOfEveryNineUpdates) {
    c_med& boss = miniboss(3851.0f, 180.0f, 1);
    run_updates(boss, 2, 19, set_clocks);  // anim_clock_9 is 0 in updates 9 and 18
    EXPECT_EQ(boss.x, 3867.0f);
    EXPECT_EQ(boss.state, 1);
    EXPECT_EQ(boss.f2, 3961.0f);
}

// A front foot left less than 60 pixels ahead of the body (after this update's walk) lifts: each
// update of the step it rises by f1, which falls by 0.3, and reaches on by 2 while the joint follows
// by 1.8, until it is 110 ahead. The rear foot sinks with the body only past x 4000.
TEST_F(Area5Miniboss, StepLiftsTheFrontFoot) {
    struct Case {
        float x;
        float foot;
        int clock9;
        int state;
        int timer_rise;
    };
    const Case cases[] = {
        {3999.0f, 4059.5f, 1, 2, 0},  // walks to 4000 first: 4059.5 < 4060
        {3999.0f, 4059.5f, 0, 1, 0},  // no walk: 4059.5 is not below 4059
        {4000.5f, 4060.0f, 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " foot " << c.foot << " clock9 " << c.clock9);
        fresh({u"easy", 1});
        c_med& boss = miniboss(c.x, 180.0f, 1, c.foot - c.x);
        set_clocks(1);
        anim_clock_9 = c.clock9;
        behave(boss);
        EXPECT_EQ(boss.state, c.state);
        EXPECT_EQ(boss.timer, 180 + c.timer_rise);
        if (c.state != 2) {
            EXPECT_EQ(boss.f3, 221.0f);
            continue;
        }
        EXPECT_EQ(boss.f3, 218.0f);
        EXPECT_EQ(boss.f2, c.foot + 2.0f);
        EXPECT_FLOAT_EQ(boss.f16, c.x + 90.0f + 1.8f);
        EXPECT_FLOAT_EQ(boss.f1, 2.7f);
    }
}

TEST_F(Area5Miniboss, StepReachesNoFurtherThan110Ahead) {
    c_med& boss = miniboss(4500.0f, 180.0f, 2, 109.5f);
    boss.f1 = 1.0f;
    behave(boss);
    EXPECT_EQ(boss.f2, 4611.5f);
    behave(boss);
    EXPECT_EQ(boss.f2, 4611.5f) << "111.5 ahead: the foot stops reaching";
    EXPECT_FLOAT_EQ(boss.f3, 221.0f - 1.0f - 0.7f);
    EXPECT_EQ(boss.f14, (boss.f2 - 14.0f) - (boss.x + 30.0f));
}

// The zone of its x (open intervals) sets the larvae's drift.
TEST_F(Area5Miniboss, ZonesByX) {
    const std::pair<float, int> cases[] = {
        {4442.0f, 0}, {4442.5f, 1}, {4515.0f, 1}, {4516.0f, 0}, {4600.0f, 1}, {4660.0f, 0}, {5000.0f, 1},
        {5058.0f, 0}, {5114.0f, 0}, {5115.0f, 2}, {5379.0f, 2}, {5380.0f, 0}, {5451.0f, 1}, {5639.0f, 1},
        {5640.0f, 0}, {4030.0f, 0},
    };
    for (const auto& [x, zone] : cases) {
        SCOPED_TRACE(testing::Message() << "x " << x);
        c_med& boss = miniboss(x, 180.0f, 4);
        boss.i2 = 7;
        behave(boss);
        EXPECT_EQ(boss.i2, zone);
    }
}

// ---- Stands ---------------------------------------------------------------------------------------------

// A step taken strictly between x 4020 and 4040 becomes the step into the first stand.
TEST_F(Area5Miniboss, FirstStandFromAStepBetween4020And4040) {
    const std::pair<float, int> cases[] = {{4020.0f, 2}, {4020.5f, 3}, {4039.0f, 3}, {4040.0f, 2}};
    for (const auto& [x, state] : cases) {
        SCOPED_TRACE(testing::Message() << "x " << x);
        c_med& boss = miniboss(x, 180.0f, 2);
        behave(boss);
        EXPECT_EQ(boss.state, state);
    }
    c_med& walking = miniboss(4030.0f, 180.0f, 1);
    set_clocks(9);
    behave(walking);
    EXPECT_EQ(walking.state, 1) << "only a step turns into the stand";
}

// The stand: 90 updates standing, then the beam state opens it on anim_clock_5, fires the beam at
// its 140th update (sound on channel 8) and ends at 240 with blips that follow the difficulty's
// clock for 500 updates, then the beam again.
TEST_F(Area5Miniboss, StandAlternatesBeamAndBlips) {
    const int blips_per_column[] = {10, 10, 11, 11, 12, 12};
    for (size_t column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        started.clear();
        c_med& boss = miniboss(4030.0f, 100.0f, 4);
        const auto first_spread = predicted([] { return math_rnd_range(-2500.0f, 2500.0f); });
        std::vector<int> frame_rises;
        int beam_at = 0;
        int blips_from = 0;
        int beam_again_at = 0;
        for (int u = 1; u <= 830; ++u) {
            set_clocks(u);
            const int frame = boss.frame;
            const int state = boss.state;
            const size_t beams = shots_of_type(39).size();
            behave(boss);
            if (boss.frame > frame) frame_rises.push_back(u);
            if (shots_of_type(39).size() > beams) beam_at = u;
            if (state == 5 && boss.state == 6) blips_from = u;
            if (state == 6 && boss.state == 5) beam_again_at = u;
            if (u == 90) { EXPECT_EQ(boss.state, 5); }
            if (u == 89) { EXPECT_EQ(boss.state, 4); }
        }
        EXPECT_EQ(frame_rises, (std::vector<int>{90, 95, 100, 105}));
        EXPECT_EQ(beam_at, 230);
        EXPECT_EQ(blips_from, 330);
        EXPECT_EQ(beam_again_at, 830);
        EXPECT_EQ(boss.i1, 0);
        const auto beams = shots_of_type(39);
        ASSERT_EQ(beams.size(), 1u);
        EXPECT_EQ(beams[0]->x, 4106.0f);
        EXPECT_EQ(beams[0]->y, 365.0f) << "y 330 after 230 updates of sinking, + 35";
        const auto blips = shots_of_type(40);
        ASSERT_EQ(static_cast<int>(blips.size()), blips_per_column[column]);
        EXPECT_EQ(blips[0]->x, 4111.0f);
        EXPECT_EQ(blips[0]->variant, static_cast<int>(10300.0f + first_spread));
        for (const auto& blip : blips) {
            EXPECT_GE(blip->variant, 7800);
            EXPECT_LE(blip->variant, 12800);
            EXPECT_EQ(blip->state, 0);
            EXPECT_EQ(blip->dir, 0);
        }
        EXPECT_EQ(heard(snd_beam, sfx_channel_8), 1);
        EXPECT_EQ(heard(snd_blip, sfx_channel_6), blips_per_column[column]);
        EXPECT_TRUE(shots_of_type(42).empty()) << "no larvae while it stands";
    }
}

// An unknown difficulty has no blip clock: the blip state fires nothing and still ends at 500.
TEST_F(Area5Miniboss, UnknownDifficultyFiresNoBlips) {
    difficulty = u"silly";
    c_med& boss = miniboss(4030.0f, 100.0f, 6);
    boss.frame = 4;
    run_updates(boss, 1, 500, set_clocks);
    EXPECT_TRUE(shots_of_type(40).empty());
    EXPECT_EQ(boss.state, 5);
    EXPECT_EQ(boss.i3, 0) << "no hit limit of its own";
}

// The recoil: a sound at once, the slime at 20 with the frame at 3, the mouth closing on
// anim_clock_5 after 50, and at 200 it walks on; area_progress becomes -2 only from -1.
TEST_F(Area5Miniboss, RecoilSpitsAndWalksOn) {
    const std::pair<int, int> progress_cases[] = {{-1, -2}, {-2, -2}, {2, 2}, {10, 10}, {-3, -3}};
    for (const auto& [before, after] : progress_cases) {
        SCOPED_TRACE(testing::Message() << "area_progress " << before);
        fresh({u"easy", 1});
        started.clear();
        area_progress = before;
        c_med& boss = miniboss(4030.0f, 100.0f, 7);
        boss.frame = 4;
        std::vector<int> frame_drops;
        for (int u = 1; u <= 200; ++u) {
            set_clocks(u);
            const int frame = boss.frame;
            behave(boss);
            if (boss.frame < frame && u != 20) frame_drops.push_back(u);
            if (u == 1) { EXPECT_EQ(started, (std::vector{sound(snd_worp, sfx_channel_7)})); }
            if (u == 20) {
                EXPECT_EQ(boss.frame, 3);
                const auto slimes = shots_of_type(41);
                ASSERT_EQ(slimes.size(), 1u);
                EXPECT_EQ(slimes[0]->x, 4096.0f);
                EXPECT_EQ(slimes[0]->y, 152.0f);
            }
            if (u == 199) { EXPECT_EQ(area_progress, before); }
        }
        EXPECT_EQ(frame_drops, (std::vector<int>{55, 60, 65}));
        EXPECT_EQ(boss.frame, 0);
        EXPECT_EQ(boss.state, 1);
        EXPECT_EQ(boss.i1, 0);
        EXPECT_EQ(area_progress, after);
        EXPECT_EQ(heard(snd_worp, sfx_channel_7), 1);
        EXPECT_EQ(shots_of_type(41).size(), 1u);
    }
}

// Past x 5710, a step while area_progress is 10 becomes the step into the second stand, and the
// script is told (-3).
TEST_F(Area5Miniboss, SecondStandPast5710AtProgress10) {
    struct Case {
        float x;
        int progress;
        int state;
        int progress_after;
        int state_after;
    };
    const Case cases[] = {
        {5711.0f, 10, 2, -3, 3}, {5710.5f, 10, 2, -3, 3}, {5710.0f, 10, 2, 10, 2},
        {5711.0f, 9, 2, 9, 2},   {5711.0f, 10, 1, 10, 1}, {5711.0f, -3, 2, -3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " progress " << c.progress << " state " << c.state);
        fresh({u"easy", 1});
        area_progress = c.progress;
        c_med& boss = miniboss(c.x, 180.0f, c.state, 80.0f);
        set_clocks(9);
        behave(boss);
        EXPECT_EQ(area_progress, c.progress_after);
        EXPECT_EQ(boss.state, c.state_after);
    }
}

// ---- Larvae ---------------------------------------------------------------------------------------------

// Larvae leave only while it walks or steps past x 4040, on the clock of the difficulty and the
// player count.
TEST_F(Area5Miniboss, LarvaeOnlyWhileWalkingOrSteppingPast4040) {
    struct Case {
        float x;
        int state;
        size_t larvae;
    };
    const Case cases[] = {{4040.5f, 1, 1}, {4040.5f, 2, 1}, {4040.0f, 1, 0}, {4040.0f, 2, 0}, {4700.0f, 3, 0},
                          {4700.0f, 4, 0}, {4700.0f, 5, 0}, {4700.0f, 6, 0}, {4700.0f, 7, 0}, {4700.0f, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " state " << c.state);
        fresh({u"easy", 1});
        c_med& boss = miniboss(c.x, 180.0f, c.state, 80.0f);
        set_clocks(130);
        anim_clock_9 = 0;
        behave(boss);
        EXPECT_EQ(shots_of_type(42).size(), c.larvae);
    }
}

TEST_F(Area5Miniboss, LarvaClockByDifficultyAndPlayers) {
    for (size_t column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        c_med& boss = miniboss(4700.0f, 180.0f, 2, 200.0f);  // a long step: it never lands here
        const int period = k_larva_periods[column];
        std::vector<int> at;
        for (int u = 1; u <= 2 * period; ++u) {
            set_clocks(u);
            const size_t before = shots_of_type(42).size();
            behave(boss);
            if (shots_of_type(42).size() > before) at.push_back(u);
        }
        EXPECT_EQ(at, (std::vector<int>{period, 2 * period}));
    }
}

// Each zone has its own point and drift range; the drift (fb) is drawn before the speed (fa).
TEST_F(Area5Miniboss, LarvaReleaseByZone) {
    struct Case {
        float x;
        int dx, dy;
        float drift_low, drift_high;
    };
    const Case cases[] = {
        {4700.0f, 61, 25, -0.4f, 0.4f}, {4600.0f, 59, 11, -1.0f, -0.4f}, {5200.0f, 57, 42, 0.6f, 1.2f}};
    for (const Case& c : cases) {
        for (int seed : {1234, 777, 99991}) {
            SCOPED_TRACE(testing::Message() << "x " << c.x << " seed " << seed);
            fresh({u"easy", 1});
            random_seed = seed;
            c_med& boss = miniboss(c.x, 180.0f, 2, 80.0f);
            const auto draws = predicted([&] {
                const float drift = math_rnd_range(c.drift_low, c.drift_high);
                const float speed = math_rnd_range(1.6f, 1.9f);
                return std::pair{drift, speed};
            });
            set_clocks(130);
            behave(boss);
            const auto carriers = shots_of_type(42);
            ASSERT_EQ(carriers.size(), 1u);
            EXPECT_EQ(carriers[0]->x, c.x + static_cast<float>(c.dx));
            EXPECT_EQ(carriers[0]->y, 181.0f + static_cast<float>(c.dy));
            EXPECT_EQ(carriers[0]->fb, draws.first);
            EXPECT_EQ(carriers[0]->fa, draws.second);
            EXPECT_GE(carriers[0]->fb, c.drift_low);
            EXPECT_LE(carriers[0]->fb, c.drift_high);
            EXPECT_EQ(carriers[0]->state, 0);
            EXPECT_EQ(carriers[0]->variant, 0);
        }
    }
}

// ---- Hits -----------------------------------------------------------------------------------------------

TEST_F(Area5Miniboss, HitLimitByDifficultyAndPlayers) {
    for (size_t column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        c_med& boss = miniboss(4030.0f, 100.0f, 4);
        behave(boss);
        EXPECT_EQ(boss.i3, k_hit_limits[column]);
    }
}

// Through the actor pass: a shot on the mouth (x + 66, y + 30, 14 by 18) counts only at frame 4
// and below state 10, and sets the flash, which the behaviour counts down; a shot on the body is
// stopped without damage whatever its frame or state.
TEST_F(Area5Miniboss, HitsOnlyWhenFullyOpenAndTheBodyStopsShots) {
    struct Case {
        int frame;
        int state;
        float shot_dx, shot_dy;  // from the miniboss's place after its update
        int damage;
        bool spent;
    };
    const Case cases[] = {
        {4, 5, 73.0f, 39.0f, 1, true},  {3, 5, 73.0f, 39.0f, 0, false}, {0, 4, 73.0f, 39.0f, 0, false},
        {4, 10, 73.0f, 39.0f, 0, false}, {4, 5, 30.0f, 40.0f, 0, true},  {0, 4, 30.0f, 10.0f, 0, true},
        {4, 10, 30.0f, 40.0f, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " state " << c.state << " shot +" << c.shot_dx
                                        << " +" << c.shot_dy);
        fresh({u"easy", 1});
        c_med& boss = miniboss(4030.0f, 100.0f, c.state);
        boss.frame = c.frame;
        boss.i1 = 10;
        const std::shared_ptr<c_pats> shot = place_player_shot(1, 4030.0f + c.shot_dx, 101.0f + c.shot_dy, 0, 0, 1);
        set_clocks(1);
        update_actor_list();
        EXPECT_EQ(boss.damage, c.damage);
        EXPECT_EQ(shot->state != 0, c.spent);
        EXPECT_EQ(boss.i4, c.damage > 0 ? 7 : 0);
        if (c.damage > 0) {
            EXPECT_EQ(boss.last_hitter, 1);
            set_clocks(2);
            update_actor_list();
            EXPECT_EQ(boss.i4, 6);
        }
    }
}

// Past its limit the hit pass decides by x: left of 5700 it recoils, right of it it dies, at 5700
// exactly neither; either way the beam goes at once and the damage starts again.
TEST_F(Area5Miniboss, LimitRecoilsOrKillsAtTheSplit) {
    struct Case {
        float x;
        int state;
        int damage;
        size_t beams;
    };
    const Case cases[] = {{5000.0f, 7, 0, 0}, {5699.5f, 7, 0, 0}, {5700.0f, 5, 61, 1}, {5700.5f, 10, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        fresh({u"easy", 1});
        c_med& boss = miniboss(c.x, 100.0f, 5);
        boss.frame = 4;
        boss.i1 = 150;
        boss.damage = 61;
        spawn_enemy_shot(39, trunc_to_int(c.x) + 76, 135, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
        spawn_enemy_shot(40, trunc_to_int(c.x) + 81, 142, 0, 0.0f, 0, 10000, 0.0f, 0, 0, 0);
        set_clocks(1);
        update_actor_list();
        EXPECT_EQ(boss.state, c.state);
        EXPECT_EQ(boss.damage, c.damage);
        EXPECT_EQ(boss.i1, c.state == 5 ? 151 : 0);
        size_t beams = 0;
        for (const auto& beam : shots_of_type(39)) beams += beam->remove == 0 ? 1 : 0;
        EXPECT_EQ(beams, c.beams);
        EXPECT_EQ(shots_of_type(40).front()->remove, 0) << "blips stay";
    }
    // At the limit itself nothing happens.
    fresh({u"normal", 2});
    c_med& boss = miniboss(5000.0f, 100.0f, 5);
    boss.damage = 110;
    update_actor_list();
    EXPECT_EQ(boss.state, 5);
    EXPECT_EQ(boss.damage, 110);
}

// Through the player-contact pass: players left of x + 100 are put there while it lives.
TEST_F(Area5Miniboss, PushesThePlayersAhead) {
    struct Case {
        int state;
        float player_x;
        float after;
    };
    const Case cases[] = {{4, 4080.0f, 4130.0f}, {1, 4000.0f, 4130.0f}, {4, 4150.0f, 4150.0f}, {10, 4080.0f, 4080.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " player x " << c.player_x);
        fresh({u"easy", 1});
        c_med& boss = miniboss(4030.0f, 100.0f, c.state);
        c_player& player = standing_player(0, c.player_x, 0.0f);
        set_clocks(9);  // no walk
        update_actor_list();
        EXPECT_EQ(player.x, c.after);
        EXPECT_EQ(boss.x, 4030.0f);
    }
}

// ---- Death ----------------------------------------------------------------------------------------------

// The death, update by update: a sound at once, explosions on anim_clock_7 until 59 (y offset drawn
// first), the big blast sound at 60, smoke from 71 to 79, piece rows sweeping right on anim_clock_2
// from 71, the front foot drawn in to x + 70, and at 91 the end.
TEST_F(Area5Miniboss, DeathEffectsInOrder) {
    c_med& boss = miniboss(5800.0f, 100.0f, 10);
    boss.last_hitter = 1;
    std::vector<int> blast_updates;
    int pieces = 0;
    int smoke = 0;
    for (int u = 1; u <= 91; ++u) {
        set_clocks(u);
        const size_t blasts = shots_of_type(7).size();
        const size_t rows = shots_of_type(406).size();
        const size_t puffs = shots_of_type(401).size();
        const float y = boss.y + 1.0f;  // where it will be in this update
        if (u == 7) {
            const auto at = predicted([] {
                const float dy = math_rnd_range(-20.0f, 20.0f);
                const float dx = math_rnd_range(-10.0f, 55.0f);
                return std::pair{dx, dy};
            });
            behave(boss);
            const auto blast = shots_of_type(7).back();
            EXPECT_EQ(blast->x, static_cast<float>(trunc_to_int(5800.0f + at.first)));
            EXPECT_EQ(blast->y, static_cast<float>(trunc_to_int(y + 35.0f + at.second)));
            EXPECT_EQ(blast->state, 2);
        } else if (u == 71) {
            const auto r = predicted([] {
                std::array<float, 15> draws{};
                for (float& d : draws) d = math_rnd(1.0f);
                return draws;
            });
            behave(boss);
            const auto all = shots_of_type(401);
            ASSERT_EQ(all.size(), 5u);
            for (size_t n = 0; n < 5; ++n) {
                EXPECT_EQ(all[n]->fb, 3.0f + 3.0f * r[3 * n]);
                EXPECT_EQ(all[n]->y, static_cast<float>(trunc_to_int(y + 35.0f + 40.0f * r[3 * n + 1] - 20.0f)));
                EXPECT_EQ(all[n]->x, static_cast<float>(trunc_to_int(5800.0f - 50.0f + 17.0f * r[3 * n + 2])));
                EXPECT_EQ(all[n]->state, 2);
            }
        } else {
            behave(boss);
        }
        if (shots_of_type(7).size() > blasts) blast_updates.push_back(u);
        if (shots_of_type(406).size() > rows) {
            ++pieces;
            const auto all = shots_of_type(406);
            ASSERT_EQ(all.size(), rows + 2);
            const float row_x = static_cast<float>(5770 + 10 * pieces);
            EXPECT_EQ(all[rows]->x, row_x);
            EXPECT_EQ(all[rows]->y, static_cast<float>(trunc_to_int(y + 45.0f)));
            EXPECT_EQ(all[rows]->fa, 90.0f);
            EXPECT_EQ(all[rows + 1]->x, row_x);
            EXPECT_EQ(all[rows + 1]->y, static_cast<float>(trunc_to_int(y + 25.0f)));
            EXPECT_EQ(all[rows + 1]->fa, -90.0f);
            for (size_t n = rows; n < rows + 2; ++n) {
                EXPECT_EQ(all[n]->variant, 2);
                EXPECT_EQ(all[n]->fb, 2.0f);
                EXPECT_EQ(all[n]->ia, 2);
                EXPECT_EQ(all[n]->ib, 10);
            }
        }
        if (shots_of_type(401).size() > puffs) {
            EXPECT_EQ(shots_of_type(401).size(), puffs + 5);
            ++smoke;
        }
        if (u == 90) {
            EXPECT_EQ(boss.remove, 0);
            EXPECT_EQ(area_progress, 0);
        }
    }
    EXPECT_EQ(blast_updates, (std::vector<int>{7, 14, 21, 28, 35, 42, 49, 56}));
    EXPECT_EQ(pieces, 10) << "on the even updates 72 to 90";
    EXPECT_EQ(boss.i9, 100);
    EXPECT_EQ(smoke, 9);
    EXPECT_EQ(boss.f2, 5870.0f) << "drawn in half a pixel an update to x + 70";
    EXPECT_EQ(heard(snd_worp, sfx_channel_7), 1);
    EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 8);
    EXPECT_EQ(heard(snd_explo7, sfx_channel_11), 1);
    EXPECT_EQ(boss.remove, 1);
    EXPECT_EQ(area_progress, -4);
    EXPECT_EQ(p2_score, 7000);
    EXPECT_EQ(p1_score, 0);
    EXPECT_EQ(ach_miniboss_5_killed, 1);
    EXPECT_EQ(net_miniboss_5_killed, 1);
}

// The end pays 7,000 to the last hitter, and raises the achievement only from 0.
TEST_F(Area5Miniboss, DeathPaysTheLastHitter) {
    struct Case {
        int last_hitter;
        int ach_before;
        int p1, p2;
        int ach_after;
    };
    const Case cases[] = {{0, 0, 7000, 0, 1}, {1, 0, 0, 7000, 1}, {0, 2, 7000, 0, 2}, {5, 1, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "last hitter " << c.last_hitter << " ach " << c.ach_before);
        fresh({u"hard", 2});
        ach_miniboss_5_killed = c.ach_before;
        area_progress = -3;
        c_med& boss = miniboss(5800.0f, 100.0f, 10);
        boss.last_hitter = c.last_hitter;
        boss.i1 = 89;
        set_clocks(3);
        behave(boss);
        EXPECT_EQ(boss.remove, 0) << "at 90 it still stands";
        behave(boss);
        EXPECT_EQ(boss.i1, 91);
        EXPECT_EQ(boss.remove, 1);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        EXPECT_EQ(area_progress, -4);
        EXPECT_EQ(ach_miniboss_5_killed, c.ach_after);
        EXPECT_EQ(net_miniboss_5_killed, 1);
    }
}

// ---- Larva (kind 52) ------------------------------------------------------------------------------------

// As its carrier makes it: f3 its speed to the right, f2 its drift; the wings flap on anim_clock_2
// and shots pass through it.
TEST_F(Area5Larva, FliesAtItsFixedDrift) {
    camera_x = 4900.0f;
    c_med& larva = *spawn_actor(5000, 200, 52, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, -0.5f, 1.75f);
    std::vector<int> frames;
    for (int u = 1; u <= 6; ++u) {
        set_clocks(u);
        behave(larva);
        frames.push_back(larva.frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 0, 0, 1}));
    EXPECT_EQ(larva.x, 5010.5f);
    EXPECT_EQ(larva.y, 197.0f);
    EXPECT_EQ(larva.i1, 6);
    EXPECT_TRUE(larva.shot_through);
    EXPECT_EQ(larva.remove, 0);
}

// Left of x 4850 it never rises above y 90.
TEST_F(Area5Larva, HeldBelowY90BeforeX4850) {
    struct Case {
        float x, y, drift;
        float after;
    };
    const Case cases[] = {
        {4800.0f, 95.0f, -10.0f, 90.0f}, {4849.0f, 89.0f, 0.0f, 90.0f}, {4849.0f, 90.0f, -0.5f, 90.0f},
        {4850.0f, 89.0f, 0.0f, 89.0f},   {4900.0f, 50.0f, -1.0f, 49.0f}, {4800.0f, 120.0f, -1.0f, 119.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " drift " << c.drift);
        fresh({u"easy", 1});
        camera_x = 4700.0f;
        c_med& larva = *spawn_actor(0, 0, 52, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, c.drift, 0.0f);
        larva.x = c.x;
        larva.y = c.y;
        behave(larva);
        EXPECT_EQ(larva.y, c.after);
    }
}

// After 30 updates of age its pulse is held between 2 and 4 and steps on anim_clock_5, turning at
// 4 and at 2; before, it stays at 0.
TEST_F(Area5Larva, PulsesBetween2And4AfterAge30) {
    camera_x = 4900.0f;
    c_med& larva = *spawn_actor(5000, 200, 52, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    std::vector<int> pulse;
    for (int u = 1; u <= 80; ++u) {
        set_clocks(u);
        behave(larva);
        if (u <= 30) { EXPECT_EQ(larva.timer, 0) << "update " << u; }
        if (u == 31) { EXPECT_EQ(larva.timer, 2) << "held at 2 from its first pulsing update"; }
        if (u >= 35 && u % 5 == 0) pulse.push_back(larva.timer);
    }
    EXPECT_EQ(pulse, (std::vector<int>{3, 4, 3, 2, 2, 3, 4, 3, 2, 2}));
}

// Through the actor pass: a hit marks it, and in its next update it pops: a sound, an explosion at
// (+12, +17) and 10 points to the shooter. A charged shot flies on; a plain shot is spent, as the
// hit pass spends plain shots on every actor.
TEST_F(Area5Larva, ShotDownPaysTenPoints) {
    struct Case {
        int shot_type;
        int owner;
        bool spent;
        int p1, p2;
    };
    const Case cases[] = {{429, 0, false, 10, 0}, {429, 1, false, 0, 10}, {1, 0, true, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shot " << c.shot_type << " owner " << c.owner);
        fresh({u"easy", 1});
        started.clear();
        camera_x = 4900.0f;
        const std::shared_ptr<c_med> larva = spawn_actor(5000, 200, 52, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        const std::shared_ptr<c_pats> shot = place_player_shot(c.shot_type, 5012.0f, 214.0f, 0, 0, c.owner);
        run_pass(1, 1);
        EXPECT_EQ(larva->state, 1);
        EXPECT_EQ(shot->state != 0, c.spent);
        EXPECT_TRUE(shots_of_type(7).empty());
        shot->x = shot->fb = 5100.0f;  // out of the way
        run_pass(2, 2);
        EXPECT_TRUE(actors_of_kind(52).empty());
        const auto blasts = shots_of_type(7);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->x, 5012.0f);
        EXPECT_EQ(blasts[0]->y, 217.0f);
        EXPECT_EQ(blasts[0]->state, 1);
        EXPECT_EQ(started, (std::vector{sound(snd_explo5, sfx_channel_2)}));
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
    }
}

// More than 340 pixels right of the camera it is gone in the same update, for nothing.
TEST_F(Area5Larva, GoneOffTheRightEdgeForNothing) {
    const std::pair<float, bool> cases[] = {{4340.0f, false}, {4340.5f, true}, {4600.0f, true}};
    for (const auto& [x, gone] : cases) {
        SCOPED_TRACE(testing::Message() << "x " << x);
        fresh({u"easy", 1});
        started.clear();
        camera_x = 4000.0f;
        c_med& larva = *spawn_actor(0, 200, 52, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        larva.x = x;
        behave(larva);
        EXPECT_EQ(larva.remove, gone ? 1 : 0);
        EXPECT_EQ(larva.state, gone ? 1 : 0);
        EXPECT_TRUE(shots_of_type(7).empty());
        EXPECT_TRUE(started.empty());
        EXPECT_EQ(p1_score, 0);
    }
}

}  // namespace test_area5_miniboss
}  // namespace zv::test
