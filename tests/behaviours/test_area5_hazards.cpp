// Area 5's hazards, alone and through the actor and shot passes: the snake, triggered once from its
// strip, spits 15 to 19 updates later by the phase of anim_clock_5 and its spit grows into a rising
// shooter one update after; the acid vent's cycle by difficulty (droplets, falls, the sound at 165),
// its windows and its removal; the leech made by its drop, falling to the floor at y 990, crawling
// by its direction, bursting at its first hit and leaving the view's range.
#include <gtest/gtest.h>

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
namespace test_area5_hazards {

void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_2, 2}, {&anim_clock_4, 4}, {&anim_clock_5, 5}, {&anim_clock_6, 6},
                          {&anim_clock_7, 7}});
}

class Area5Hazards : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_acid2, &snd_explo5, &snd_head});
        camera_x = 0.0f;
        camera_y = 0.0f;
        set_clocks(1);
    }

    static c_player& standing_player(int index, float x, float y) {
        return *place_player(index, x, y, 1, 3, 0, 0, 24, 36);
    }

    // One world update of the actor pass and the shot pass, clocks by update.
    static void world_update(int u) {
        set_clocks(u);
        update_actor_list();
        update_enemy_shot_list();
    }
};

// ---- Snake (kind 42) ----------------------------------------------------------------------------------

// Triggered by the contact pass of update 1, it opens one frame on each beat of anim_clock_5 and
// spits in the update before its mouth opens fully: 15 to 19 updates later by the clock's phase.
// The spit becomes a rising shooter at its own point one update after; there is one spit only.
TEST_F(Area5Hazards, SnakeSpitsOnceFifteenToNineteenUpdatesAfterItsTrigger) {
    struct Case {
        int clock_offset;  // the phase of anim_clock_5 in update 2 is (2 + offset) mod 5
        int spit_after;
    };
    const Case cases[] = {{3, 15}, {4, 19}, {0, 18}, {1, 17}, {2, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase in update 2: " << (2 + c.clock_offset) % 5);
        fresh({u"normal", 1});
        // The trigger strip (x - 70, y - 180, 10 by 240) is x 230 to 240, y 220 to 460.
        c_player& player = standing_player(0, 220.0f, 300.0f);
        c_med& snake = place(300, 400, 42);
        int triggered_at = 0;
        int spat_at = 0;
        int grown_at = 0;
        for (int u = 1; u <= 60; ++u) {
            const size_t spits_before = shots_of_type(35).size();
            world_update(u + c.clock_offset);
            if (snake.i6 == 2 && triggered_at == 0) triggered_at = u;
            if (spat_at == 0 && (shots_of_type(35).size() > spits_before || !actors_of_kind(43).empty()))
                spat_at = u;
            if (grown_at == 0 && !actors_of_kind(43).empty()) grown_at = u;
            EXPECT_LE(actors_of_kind(43).size(), 1u);
        }
        EXPECT_EQ(triggered_at, 1);
        EXPECT_EQ(spat_at - triggered_at, c.spit_after);
        EXPECT_EQ(grown_at, spat_at + 1);
        EXPECT_EQ(snake.frame, 4) << "open for good";
        EXPECT_TRUE(shots_of_type(35).empty());
        const auto shooters = actors_of_kind(43);
        ASSERT_EQ(shooters.size(), 1u);
        EXPECT_EQ(shooters[0]->x, 297.0f);
        EXPECT_EQ(shooters[0]->f3, 396.0f) << "its foot at the spit's y";
        EXPECT_EQ(player.state, 1);
    }
}

// A player away from the strip triggers nothing; a snake already triggered is not triggered anew,
// and without its trigger the snake neither opens nor spits.
TEST_F(Area5Hazards, SnakeWaitsHiddenUntilItsStrip) {
    standing_player(0, 205.0f, 300.0f);  // his body ends at x 229, one short of the strip
    c_med& snake = place(300, 400, 42);
    for (int u = 1; u <= 40; ++u) world_update(u);
    EXPECT_EQ(snake.i6, 0);
    EXPECT_EQ(snake.frame, 0);
    EXPECT_TRUE(shots_of_type(35).empty());

    c_med& held = place(300, 400, 42);
    held.i6 = 1;
    run_updates(held, 1, 40, set_clocks);
    EXPECT_EQ(held.frame, 0);
    EXPECT_TRUE(shots_of_type(35).empty());
}

// ---- Acid vent (kind 44) ------------------------------------------------------------------------------

// Over a cycle from timer 0: quiet to 90, droplets on the even updates from 91, acid falls on the
// beats of anim_clock_7 from 161, the sound once at 165; the cycle's length by difficulty.
TEST_F(Area5Hazards, VentCyclesByDifficulty) {
    struct Case {
        GameSetup setup;
        int period;
    };
    const Case cases[] = {{{u"easy", 1}, 270}, {{u"easy", 2}, 270},   {{u"normal", 1}, 260},
                          {{u"normal", 2}, 260}, {{u"hard", 1}, 250}, {{u"hard", 2}, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup));
        fresh(c.setup);
        c_med& vent = place(100, 200, 44, 0, 0);
        std::vector<int> droplets;
        std::vector<int> falls;
        std::vector<int> sounds;
        for (int u = 1; u <= 2 * c.period; ++u) {
            set_clocks(u);
            const size_t d = shots_of_type(37).size();
            const size_t f = shots_of_type(36).size();
            const size_t s = started.size();
            behave(vent);
            if (shots_of_type(37).size() > d) droplets.push_back(u);
            if (shots_of_type(36).size() > f) falls.push_back(u);
            if (started.size() > s) sounds.push_back(u);
            EXPECT_EQ(vent.timer, u % c.period);
        }
        EXPECT_EQ(sounds, (std::vector<int>{165, c.period + 165}));
        for (const auto& s : started) EXPECT_EQ(s, sound(snd_acid2, sfx_channel_7));
        ASSERT_FALSE(droplets.empty());
        ASSERT_FALSE(falls.empty());
        EXPECT_EQ(droplets.front(), 92);
        EXPECT_EQ(falls.front(), 161);
        for (int u : droplets) {
            EXPECT_EQ(u % 2, 0);
            EXPECT_GT(u % c.period, 90);
        }
        for (int u : falls) {
            EXPECT_EQ(u % 7, 0);
            EXPECT_GT(u % c.period, 160);
        }
        // Easy: even updates 92 to 268, and 161 to 266 in sevens, in each of the two cycles.
        if (c.period == 270) {
            EXPECT_EQ(droplets.size(), 2u * 89u);
            EXPECT_EQ(falls.size(), 16u + 16u);
        }
        for (const auto& fall : shots_of_type(36)) {
            EXPECT_EQ(fall->x, 100.0f);
            EXPECT_EQ(fall->y, 120.0f);
            EXPECT_EQ(fall->state, 2);
        }
    }
}

// The record's timer sets the phase; an unknown difficulty stops the cycle.
TEST_F(Area5Hazards, VentPhaseFromItsRecordAndUnknownDifficulty) {
    c_med& vent = place(100, 200, 44, 0, 152);
    set_clocks(1);
    behave(vent);
    EXPECT_EQ(vent.timer, 153);
    vent.timer = 269;
    behave(vent);
    EXPECT_EQ(vent.timer, 0);
    difficulty = u"silly";
    vent.timer = 164;
    started.clear();
    behave(vent);
    EXPECT_EQ(vent.timer, 164);
    EXPECT_TRUE(started.empty());
}

// A droplet draws its sideways speed, its fall speed, its start age and its x spread in that order.
TEST_F(Area5Hazards, VentDropletDrawsInOrder) {
    c_med& vent = place(100, 200, 44, 0, 100);
    set_clocks(2);
    struct Draws {
        float r1, r2, r3, r4;
    };
    const Draws d = predicted([] {
        const float r1 = math_rnd_range(-1.0f, 1.0f);
        const float r2 = math_rnd_range(3.0f, 4.0f);
        const float r3 = math_rnd(6.0f);
        const float r4 = math_rnd_range(-13.0f, 13.0f);
        return Draws{r1, r2, r3, r4};
    });
    behave(vent);
    const auto droplets = shots_of_type(37);
    ASSERT_EQ(droplets.size(), 1u);
    EXPECT_EQ(droplets[0]->x, static_cast<float>(trunc_to_int(100.0f + 17.0f + d.r4)));
    EXPECT_EQ(droplets[0]->y, 200.0f);
    EXPECT_EQ(droplets[0]->state, trunc_to_int(d.r3));
    EXPECT_EQ(droplets[0]->fa, d.r2);
    EXPECT_EQ(droplets[0]->fb, d.r1);
}

// It pours while camera_x - 50 < x < camera_x + 340 and is heard while camera_x - 30 < x <
// camera_x + 340; its timer runs everywhere; it is removed once x < camera_x - 100.
TEST_F(Area5Hazards, VentWindowsAndRemoval) {
    struct Case {
        float dx;  // x - camera_x
        bool pours;
        bool heard;
        bool removed;
    };
    const Case cases[] = {{-101.0f, false, false, true}, {-100.0f, false, false, false}, {-50.0f, false, false, false},
                          {-49.0f, true, false, false},  {-30.0f, true, false, false},   {-29.0f, true, true, false},
                          {339.0f, true, true, false},   {340.0f, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x - camera_x " << c.dx);
        fresh({u"hard", 1});
        camera_x = 1000.0f;
        c_med& vent = place(0, 200, 44, 0, 164);
        vent.x = 1000.0f + c.dx;
        set_clocks(14);  // both anim_clock_2 and anim_clock_7 beat
        behave(vent);
        EXPECT_EQ(vent.timer, 165);
        EXPECT_EQ(shots_of_type(36).size(), c.pours ? 1u : 0u);
        EXPECT_EQ(shots_of_type(37).size(), c.pours ? 1u : 0u);
        EXPECT_EQ(started.size(), c.heard ? 1u : 0u);
        EXPECT_EQ(vent.remove, c.removed ? 1 : 0);
    }
}

// Acid falls kill a player under them; droplets pass through him.
TEST_F(Area5Hazards, AcidFallsKillAndDropletsDoNot) {
    c_player& under_fall = standing_player(0, 100.0f, 400.0f);
    // The fall's box (x + 2, y + 5, 30 by 65) reaches his head; his middle (112) lies left of the
    // fall's (113): state 13.
    spawn_enemy_shot(36, 96, 330, 2, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    update_enemy_shot_list();
    EXPECT_EQ(under_fall.state, 13);

    fresh({u"easy", 1});
    c_player& under_droplet = standing_player(0, 100.0f, 400.0f);
    for (int n = 0; n < 5; ++n) spawn_enemy_shot(37, 110, 400 + 5 * n, 0, 1.0f, 0, 0, 0.0f, 0, 0, 0);
    for (int u = 1; u <= 20; ++u) update_enemy_shot_list();
    EXPECT_EQ(under_droplet.state, 1);
    EXPECT_TRUE(shots_of_type(37).empty()) << "gone once their count reaches 18";
}

// ---- Leech (kind 54) ----------------------------------------------------------------------------------

// Its drop makes it at its own point, drawing its fall speed, its crawl step (by difficulty) and
// its drift in that order; its crawl direction is the drop's dir.
TEST_F(Area5Hazards, LeechDropDrawsItsFloatsByDifficulty) {
    struct Case {
        const char16_t* level;
        float step_low;
        float step_high;
    };
    const Case cases[] = {{u"easy", 0.4f, 0.7f}, {u"normal", 0.4f, 0.7f}, {u"hard", 0.5f, 0.9f}};
    for (const Case& c : cases) {
        for (int players : {1, 2}) {
            SCOPED_TRACE(testing::Message() << describe({c.level, players}));
            fresh({c.level, players});
            spawn_enemy_shot(45, 400, 600, 0, 0.0f, 0, 0, 0.0f, 0, 1, 0);
            struct Floats {
                float fall, step, drift;
            };
            const Floats f = predicted([&] {
                const float fall = math_rnd_range(1.6f, 3.0f);
                const float step = math_rnd_range(c.step_low, c.step_high);
                const float drift = math_rnd_range(-0.3f, 0.3f);
                return Floats{fall, step, drift};
            });
            update_enemy_shot_list();
            const auto leeches = actors_of_kind(54);
            ASSERT_EQ(leeches.size(), 1u);
            EXPECT_EQ(leeches[0]->x, 400.0f);
            EXPECT_EQ(leeches[0]->y, 600.0f);
            EXPECT_EQ(leeches[0]->f3, f.fall);
            EXPECT_EQ(leeches[0]->f2, f.step);
            EXPECT_EQ(leeches[0]->f1, f.drift);
            EXPECT_EQ(leeches[0]->i6, 1);
            EXPECT_EQ(leeches[0]->state, 0);
            EXPECT_TRUE(shots_of_type(45).empty());
        }
    }
}

// Falling it moves by its speeds, tumbles 12 degrees a update and steps its frame on the beats of
// anim_clock_4; past y 990 it lands on the floor, and from its next update it has its crawling body.
TEST_F(Area5Hazards, LeechFallsToTheFloorAt990) {
    c_med& leech = *spawn_actor(200, 950, 54, 0, 0, 0, 0, 0, 0, 0, 0, 0.25f, 0.5f, 15.0f);
    set_clocks(4);
    behave(leech);
    EXPECT_EQ(leech.y, 965.0f);
    EXPECT_EQ(leech.x, 200.25f);
    EXPECT_EQ(leech.f13, -12.0f);
    EXPECT_EQ(leech.frame, 1);
    EXPECT_EQ((std::vector<int>{leech.i14, leech.i18, leech.i19, leech.i20}), (std::vector<int>{7, 6, 15, 15}));
    EXPECT_TRUE(leech.shot_through);
    set_clocks(5);
    behave(leech);
    EXPECT_EQ(leech.y, 980.0f);
    EXPECT_EQ(leech.state, 0) << "980 is not past the floor";
    behave(leech);
    EXPECT_EQ(leech.state, 1);
    EXPECT_EQ(leech.y, 990.0f);
    EXPECT_EQ(leech.frame, 0);
    EXPECT_EQ(leech.f13, -36.0f);
    EXPECT_EQ(leech.i19, 15) << "the falling body for the rest of the landing update";
    behave(leech);
    EXPECT_EQ(leech.y, 990.0f);
    EXPECT_EQ((std::vector<int>{leech.i14, leech.i18, leech.i19, leech.i20}), (std::vector<int>{1, 13, 22, 10}));
    EXPECT_EQ(leech.remove, 0);

    c_med& on_the_line = *spawn_actor(100, 980, 54, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.5f, 10.0f);
    behave(on_the_line);
    EXPECT_EQ(on_the_line.y, 990.0f);
    EXPECT_EQ(on_the_line.state, 0) << "at 990 it still falls; only past it does it land";
}

// On the floor it steps its frame on the beats of anim_clock_6 and moves its crawl step on frames 1
// to 3: left for direction 0, right for 1, not at all for any other.
TEST_F(Area5Hazards, LeechCrawlsByItsDirection) {
    struct Case {
        int direction;
        float x_after;
    };
    // Over updates 1 to 36 the frame runs 0, then 1 from update 6, 2 from 12, ... 0 from 30, 1 from
    // 36: 19 updates on frames 1 to 3 (6 to 23, and 36).
    const Case cases[] = {{0, 200.0f - 19.0f * 0.5f}, {1, 200.0f + 19.0f * 0.5f}, {2, 200.0f}, {-1, 200.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction);
        fresh({u"easy", 1});
        camera_x = 0.0f;
        c_med& leech = *spawn_actor(200, 990, 54, 0, 1, 0, 0, 0, 0, 0, c.direction, 0.0f, 0.5f, 2.0f);
        run_updates(leech, 1, 36, set_clocks);
        EXPECT_FLOAT_EQ(leech.x, c.x_after);
        EXPECT_EQ(leech.frame, 1);
        EXPECT_EQ(leech.y, 990.0f);
    }
}

// Touching it kills: state 13 for direction 0, 14 for 1, nothing for any other direction; a leech
// that bursts in this update still kills.
TEST_F(Area5Hazards, LeechKillsByItsDirection) {
    struct Case {
        int direction;
        int state;
        int player_state;
    };
    const Case cases[] = {{0, 1, 13}, {1, 1, 14}, {2, 1, 1}, {0, 2, 13}, {1, 0, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " state " << c.state);
        fresh({u"easy", 1});
        camera_x = 0.0f;
        c_player& player = standing_player(0, 195.0f, 970.0f);
        c_med& leech = *spawn_actor(200, 990, 54, 0, c.state, 0, 0, 0, 0, 0, c.direction, 0.0f, 0.5f, 0.0f);
        leech.i14 = 1, leech.i18 = 13, leech.i19 = 22, leech.i20 = 10;
        update_actor_list();
        EXPECT_EQ(player.state, c.player_state);
    }
}

// A hit marks it (state 2); in its next update it bursts with a sound and an explosion, paying
// nothing, and is removed.
TEST_F(Area5Hazards, LeechBurstsAtItsFirstHit) {
    camera_x = 0.0f;
    const std::shared_ptr<c_med> leech = spawn_actor(200, 990, 54, 0, 1, 0, 0, 0, 0, 0, 0, 0.0f, 0.5f, 0.0f);
    set_clocks(1);
    update_actor_list();  // the crawling body is set
    place_player_shot(1, 210.0f, 1008.0f, 0, 0, 0);
    update_actor_list();
    EXPECT_EQ(leech->damage, 1);
    EXPECT_EQ(leech->state, 2);
    EXPECT_TRUE(shots_of_type(7).empty());
    update_actor_list();
    EXPECT_EQ(leech->remove, 1);
    EXPECT_TRUE(actors_of_kind(54).empty());
    const auto blasts = shots_of_type(7);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->x, 212.0f);
    EXPECT_EQ(blasts[0]->y, 1007.0f);
    EXPECT_EQ(blasts[0]->state, 1);
    EXPECT_EQ(started, (std::vector<std::pair<const c_Sound*, int>>{sound(snd_explo5, sfx_channel_2)}));
    EXPECT_EQ(p1_score, 0);
}

// It is gone, without a burst, once it leaves camera_x - 30 to camera_x + 350.
TEST_F(Area5Hazards, LeechLeavesTheViewsRange) {
    struct Case {
        float dx;
        bool gone;
    };
    const Case cases[] = {{-31.0f, true}, {-30.0f, false}, {350.0f, false}, {351.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x - camera_x " << c.dx);
        fresh({u"easy", 1});
        camera_x = 500.0f;
        c_med& leech = *spawn_actor(0, 990, 54, 0, 1, 0, 0, 0, 0, 0, 0, 0.0f, 0.5f, 0.0f);
        leech.x = 500.0f + c.dx;
        set_clocks(1);
        behave(leech);
        EXPECT_EQ(leech.remove, c.gone ? 1 : 0);
        EXPECT_EQ(leech.state, c.gone ? 3 : 1);
        EXPECT_TRUE(shots_of_type(7).empty());
        EXPECT_TRUE(started.empty());
    }
}

}  // namespace test_area5_hazards
}  // namespace zv::test
