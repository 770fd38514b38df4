// Area 4's flyers and wall pieces run alone and through the actor pass: the bat's swing, its spit
// clocks and range by difficulty and player count, its limits and its long death with the fan of
// pieces; the small bat's drop, sink and one-hit death; the bobbing flyer's bob and its pellets on
// "hard" only; the mouth's wait, cycle, spit band, the two mouths held at y 1404 and 1365, and its
// one-time death; the hidden item's burst on the 23rd hit into acid and a power-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "actors/placement.h"
#include "actors/powerups/powerup.h"
#include "behaviours/areas1to5/behaviour_frame.h"
#include "behaviours/behaviour_test_support.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area4_flyers {

// Every clock these kinds read, as it stands in update `u` of a game.
void set_clocks(int u) {
    // Each clock is paired with its period. The tests read a clock as 0 in updates that are
    // multiples of its period, which is why the bat spits at 55, 110 and 165 on the first column.
    // They read anim_clock_4 as 2 in update 30.
    set_clock_periods(u, {{&anim_clock_2, 2}, {&anim_clock_3, 3}, {&anim_clock_4, 4}, {&anim_clock_5, 5},
                          {&anim_clock_7, 7}, {&anim_clock_8, 8}, {&anim_clock_30, 30}, {&anim_clock_40, 40},
                          {&anim_clock_45, 45}, {&anim_clock_50, 50}, {&anim_clock_55, 55}});
}

// Fixture over a listening world. It records in `started` the four sounds these kinds are checked
// for, and puts the view's top at y 1000.
class Area4Flyers : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_explo2, &snd_explo5, &snd_orbs5, &snd_acidb});
        camera_x = 0.0f;
        // With the view's top at 1000, the y 1100 used by most placements lies 100 below it. That
        // is inside the mouth's spit band and below the bat's cut-off of camera_y - 260. It is
        // also above the point where a mouth's view count stops, since camera_y 1000 is less than
        // 1100 + 6.
        camera_y = 1000.0f;
        // Tests that behave without setting clocks see the clocks of update 1, where no spit clock
        // is at 0.
        set_clocks(1);
    }

    // The updates, among 1 to `last`, in which the actor's behaviour left a shot of `type`.
    static std::vector<int> shot_updates(c_med& actor, int type, int last) {
        // The update numbers, in rising order.
        std::vector<int> at;
        for (int u = 1; u <= last; ++u) {
            // Sets the clocks before each behave, so the spit clocks read update u.
            set_clocks(u);
            // Earlier shots stay in the list, so only growth in this update counts. An update that
            // adds two shots is still recorded once.
            const size_t before = shots_of_type(type).size();
            behave(actor);
            if (shots_of_type(type).size() > before) at.push_back(u);
        }
        return at;
    }
};

// ---- Bat (kind 34) ------------------------------------------------------------------------------------

TEST_F(Area4Flyers, BatSwingsAndBobsFromRest) {
    c_med& bat = place(60, 1100, 34);
    set_clocks(1);
    behave(bat);
    // The existing comment explains the unmoved x. f3 is the speed that the next update moves x
    // by.
    EXPECT_FLOAT_EQ(bat.x, 60.0f) << "the speed is still 0 when x moves";
    EXPECT_FLOAT_EQ(bat.y, 1101.0f) << "cos(0) down";
    // After one update the horizontal speed is 0.06 and the bob angle f2 is 6 degrees. Both start
    // at 0.
    EXPECT_FLOAT_EQ(bat.f3, 0.06f);
    EXPECT_FLOAT_EQ(bat.f2, 6.0f);
    float right = bat.x;
    float left = bat.x;
    float top = bat.y;
    float bottom = bat.y;
    int turns = 0;
    // The timer changes when the swing turns, so each change is counted as a turn.
    int direction = bat.timer;
    for (int u = 2; u <= 400; ++u) {
        set_clocks(u);
        behave(bat);
        right = std::max(right, bat.x);
        left = std::min(left, bat.x);
        top = std::min(top, bat.y);
        bottom = std::max(bottom, bat.y);
        // The horizontal speed stays within 3.5 either way over all 400 updates.
        EXPECT_LE(std::abs(bat.f3), 3.5f);
        if (bat.timer != direction) ++turns;
        direction = bat.timer;
    }
    // Over 400 updates the swing reaches about 206 to the right and comes back to its start.
    EXPECT_NEAR(right - 60.0f, 206.0f, 4.0f);
    EXPECT_NEAR(left, 60.0f, 1.0f);
    EXPECT_NEAR(bottom - 1100.0f, 10.0f, 1.0f) << "about 10 below its start";
    EXPECT_NEAR(1100.0f - top, 10.0f, 1.5f) << "and about 10 above";
    EXPECT_GE(turns, 3);
}

TEST_F(Area4Flyers, HeldBatNeitherMovesNorSpits) {
    c_med& bat = place(60, 1100, 34);
    // i6 set holds the bat: no flight and no spit for 120 updates.
    bat.i6 = 1;
    for (int u = 1; u <= 120; ++u) {
        set_clocks(u);
        behave(bat);
    }
    EXPECT_EQ(bat.x, 60.0f);
    EXPECT_EQ(bat.y, 1100.0f);
    // Even the bob angle and the speed stay 0, so the hold skips the whole flight step.
    EXPECT_EQ(bat.f2, 0.0f);
    EXPECT_EQ(bat.f3, 0.0f);
    // Type 27 is the bat's spit, as the tests below count it.
    EXPECT_TRUE(shots_of_type(27).empty());
}

TEST_F(Area4Flyers, BatSpitClockByColumn) {
    // The spit period for each entry of k_six_columns, in the same order. The first entry's 55
    // matches the easy one-player bat in the flyer scene.
    const int periods[] = {55, 45, 50, 40, 40, 30};
    for (size_t i = 0; i < std::size(k_six_columns); ++i) {
        SCOPED_TRACE(describe(k_six_columns[i]));
        fresh(k_six_columns[i]);
        c_med& bat = place(100, 1100, 34);
        const int p = periods[i];
        // Exactly three spits in 3p updates, one on each multiple of p. Update 0 is never run, so
        // the first spit waits a whole period.
        EXPECT_EQ(shot_updates(bat, 27, 3 * p), (std::vector<int>{p, 2 * p, 3 * p}));
        const auto spits = shots_of_type(27);
        ASSERT_FALSE(spits.empty());
        // A new spit starts in state 1 with ib 0.
        EXPECT_EQ(spits[0]->state, 1);
        EXPECT_EQ(spits[0]->ib, 0);
    }
}

TEST_F(Area4Flyers, BatSpitsFromItsWholePixelPositionPlusSeven) {
    c_med& bat = place(100, 1100, 34);
    set_clocks(55);
    // Fractional values show that the spit takes whole pixels: x is truncated with no offset, and
    // y is truncated after adding 7.
    bat.x = 100.7f;
    bat.y = 1100.6f;
    bat.f2 = 90.0f;  // cos 90: no bob this update
    behave(bat);
    const auto spits = shots_of_type(27);
    ASSERT_EQ(spits.size(), 1u);
    // The speed is still 0 in this first update, so x stays at 100.7 and truncates to 100.
    EXPECT_EQ(spits[0]->x, 100.0f);
    EXPECT_EQ(spits[0]->y, 1107.0f) << "int(1100.6 + 7)";
}

// The bat spits while y > camera_y - range: 260 on easy and normal, 330 on hard; far below the view
// it still spits.
TEST_F(Area4Flyers, BatSpitRangeAboveTheView) {
    struct Case {
        GameSetup setup;
        float above;  // camera_y - y, at the spit update
        bool spits;
    };
    // Each boundary case sits at exactly the range, and there the bat does not spit, so the test
    // is strict. Two hard players give the same 330 as one. The case at -900 puts the bat 900
    // below the view's top, and it still spits.
    const Case cases[] = {
        {{u"easy", 1}, 259.5f, true},   {{u"easy", 1}, 260.0f, false}, {{u"normal", 2}, 259.5f, true},
        {{u"normal", 2}, 260.0f, false}, {{u"hard", 1}, 329.5f, true}, {{u"hard", 2}, 330.0f, false},
        {{u"hard", 1}, 300.0f, true},   {{u"easy", 1}, -900.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << describe(c.setup) << " above " << c.above);
        fresh(c.setup);
        c_med& bat = place(100, 0, 34);
        bat.i6 = 1;  // no flight: y stays
        bat.y = camera_y - c.above;
        behave(bat);
        bat.i6 = 0;
        // Bob angle 90 and speed 0 keep the released bat where it was. In the spit update its
        // distance above the view is therefore exactly c.above, which the next check confirms.
        bat.f2 = 90.0f;
        set_clocks(0);  // every spit clock at 0
        bat.f3 = 0.0f;
        const float y_before = bat.y;
        behave(bat);
        EXPECT_NEAR(bat.y, y_before, 1e-4f);
        // At most one spit, because every spit clock is at 0 only in this one update.
        EXPECT_EQ(shots_of_type(27).size(), c.spits ? 1u : 0u);
    }
}

TEST_F(Area4Flyers, BatHitLimitsByColumn) {
    // The highest damage each column survives. One more point starts the death.
    const int limits[] = {9, 14, 13, 19, 18, 25};
    for (size_t i = 0; i < std::size(k_six_columns); ++i) {
        SCOPED_TRACE(describe(k_six_columns[i]));
        fresh(k_six_columns[i]);
        c_med& bat = place(100, 1100, 34);
        // Damage equal to the limit does not kill, so the comparison is strictly greater.
        bat.damage = limits[i];
        behave(bat);
        EXPECT_EQ(bat.state, 0) << "at the limit it lives";
        bat.damage = limits[i] + 1;
        behave(bat);
        EXPECT_EQ(bat.state, 2);
        EXPECT_EQ(bat.i1, 1) << "the death counts from the same update";
    }
    // With three players neither easy nor hard has a limit: 1000 damage leaves the bat alive.
    for (const char16_t* text : {u"easy", u"hard"}) {
        fresh({text, 3});
        c_med& bat = place(100, 1100, 34);
        bat.damage = 1000;
        behave(bat);
        EXPECT_EQ(bat.state, 0) << "no limit for three players";
    }
    fresh({u"nightmare", 1});
    c_med& bat = place(100, 1100, 34);
    bat.damage = 1000;
    behave(bat);
    EXPECT_EQ(bat.state, 0) << "no limit for an unknown difficulty";
}

TEST_F(Area4Flyers, BatSpitDueInTheDeathUpdateStillLeaves) {
    c_med& bat = place(100, 1100, 34);
    // 10 is one above the first column's limit of 9, so this update both starts the death and
    // falls on a spit.
    bat.damage = 10;
    set_clocks(55);
    behave(bat);
    EXPECT_EQ(bat.state, 2);
    EXPECT_EQ(shots_of_type(27).size(), 1u);
    // 110 is the next multiple of 55. A dying bat no longer reaches the spit.
    set_clocks(110);
    behave(bat);
    EXPECT_EQ(shots_of_type(27).size(), 1u) << "dying, it spits no more";
}

TEST_F(Area4Flyers, BatDiesInBlastsThenAFanOfNinePieces) {
    // The fourth argument of place is the state, so the bat starts already dying.
    c_med& bat = place(100, 1100, 34, 2);
    bat.x = 100.5f;
    bat.y = 1100.25f;
    // last_hitter 1 sends the death's points to p2_score.
    bat.last_hitter = 1;
    std::vector<int> blast_updates;
    for (int i1 = 1; i1 <= 46; ++i1) {
        SCOPED_TRACE(i1);
        set_clocks(i1);
        // Cleared each update so that only this update's sounds are compared.
        started.clear();
        const size_t blasts = shots_of_type(402).size();
        struct Draws {
            float life, fb, dy, dx;
        };
        // The random values a blast made in this update would take, in the order the bat draws
        // them: life, fb, dy, dx.
        const Draws draws = predicted([] {
            const float life = math_rnd_range(6.0f, 12.0f);
            const float fb = math_rnd_range(-1.0f, 1.0f);
            const float dy = math_rnd_range(-10.0f, 10.0f);
            const float dx = math_rnd_range(-16.0f, 16.0f);
            return Draws{life, fb, dy, dx};
        });
        behave(bat);
        EXPECT_EQ(bat.i1, i1);
        EXPECT_FLOAT_EQ(bat.x, 100.5f) << "a dying bat does not move";
        if (shots_of_type(402).size() > blasts) {
            blast_updates.push_back(i1);
            const c_pats& blast = *shots_of_type(402).back();
            // The offsets are added to the bat's fractional position before truncation. For
            // example, 100.5 plus a dx of 3.2 gives 103.
            EXPECT_EQ(blast.x, std::trunc(100.5f + draws.dx));
            EXPECT_EQ(blast.y, std::trunc(1100.25f + draws.dy));
            EXPECT_EQ(blast.fa, -0.2f);
            EXPECT_EQ(blast.fb, draws.fb);
            EXPECT_EQ(blast.dir, 2);
            EXPECT_EQ(blast.ib, static_cast<int>(draws.life));
            EXPECT_EQ(started, (std::vector{sound(snd_explo2, sfx_channel_1)}));
        }
        // The 300 points are paid in update 38 with one explo2 sound and no blast. The nine pieces
        // are checked after the loop.
        if (i1 == 38) {
            EXPECT_EQ(p2_score, 300);
            EXPECT_EQ(started, (std::vector{sound(snd_explo2, sfx_channel_1)}));
        } else if (i1 < 38) {
            EXPECT_EQ(p2_score, 0);
        }
        // The bat is removed in its 46th dying update, not earlier.
        EXPECT_EQ(bat.remove, i1 == 46 ? 1 : 0);
    }
    // A blast comes every 7th dying update up to 35: five in all.
    EXPECT_EQ(blast_updates, (std::vector<int>{7, 14, 21, 28, 35}));
    EXPECT_EQ(p1_score, 0);
    EXPECT_EQ(p2_score, 300);

    struct Piece {
        float x, y, fa, fb;
        int ia;
    };
    // x steps by 5 from 80 to 120 around the bat's 100.5, y rises a pixel or two each step, and fa
    // steps 45 from 0 to 360. fb grows by 1 every second piece and ia by 1 every second piece.
    const Piece pieces[] = {{80, 1100, 0, 1, -6},    {85, 1099, 45, 1, -6},   {90, 1097, 90, 1, -5},
                            {95, 1095, 135, 2, -5},  {100, 1093, 180, 2, -4}, {105, 1091, 225, 3, -4},
                            {110, 1090, 270, 3, -3}, {115, 1088, 315, 4, -3}, {120, 1086, 360, 4, -2}};
    const auto fan = shots_of_type(403);
    ASSERT_EQ(fan.size(), std::size(pieces));
    for (size_t i = 0; i < fan.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fan[i]->x, pieces[i].x);
        EXPECT_EQ(fan[i]->y, pieces[i].y);
        EXPECT_EQ(fan[i]->fa, pieces[i].fa);
        EXPECT_EQ(fan[i]->fb, pieces[i].fb);
        EXPECT_EQ(fan[i]->ia, pieces[i].ia);
        EXPECT_EQ(fan[i]->variant, 2);
        EXPECT_EQ(fan[i]->ib, 10);
        EXPECT_EQ(fan[i]->state, 0);
    }
    // i7 is left at the last piece's angle.
    EXPECT_EQ(bat.i7, 360);
}

// ---- Small bat (kind 35) ------------------------------------------------------------------------------

c_med& spat_small_bat(int x, int y) { return *spawn_actor(x, y, 35, 5, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f); }

TEST_F(Area4Flyers, SmallBatDropsThirtyUpdatesThenSinks) {
    c_med& bat = spat_small_bat(100, 1050);
    float expected_y = 1050.0f;
    float speed = 0.0f;
    // During the drop the speed grows by 0.11 before each move. Updates 1 to 29 move by 0.11, 0.22
    // and so on up to 3.19.
    for (int u = 1; u <= 29; ++u) {
        set_clocks(u);
        behave(bat);
        speed += 0.11f;
        expected_y += speed;
        EXPECT_EQ(bat.state, 0);
        EXPECT_EQ(bat.timer, u);
        EXPECT_EQ(bat.frame, 5);
        EXPECT_TRUE(bat.shot_through);
    }
    // 0.11 × (1 + 2 + … + 29) = 0.11 × 435 = 47.85.
    EXPECT_NEAR(bat.y - 1050.0f, 47.85f, 0.01f);
    EXPECT_NEAR(bat.y, expected_y, 1e-3f);
    set_clocks(30);  // anim_clock_4 is 2: the frame stays where the switch puts it
    const float y_before = bat.y;
    behave(bat);
    EXPECT_EQ(bat.state, 1);
    EXPECT_EQ(bat.frame, 4);
    EXPECT_EQ(bat.timer, 0);
    EXPECT_NEAR(bat.y - y_before, 0.7f, 1e-4f) << "the sink starts in the switch update";
    // The sink starts with swing speed 0.1 and swing angle 6 degrees.
    EXPECT_FLOAT_EQ(bat.f3, 0.1f);
    EXPECT_FLOAT_EQ(bat.f2, 6.0f);
    // Alpha is 1 minus |sin(f2) / 1.4|, here with f2 at 6 degrees.
    EXPECT_FLOAT_EQ(bat.alpha, 1.0f - std::abs(sin_deg(6.0f) / 1.4f));
}

TEST_F(Area4Flyers, SmallBatSinkSpeedAndSwing) {
    // The sink per update for each column: 0.7, 0.8 or 0.9, rising in pairs.
    const float sinks[] = {0.7f, 0.7f, 0.8f, 0.8f, 0.9f, 0.9f};
    for (size_t i = 0; i < std::size(k_six_columns); ++i) {
        SCOPED_TRACE(describe(k_six_columns[i]));
        fresh(k_six_columns[i]);
        c_med& bat = spat_small_bat(100, 1050);
        // Set straight into the sink, skipping the drop.
        bat.state = 1;
        float left = bat.x;
        float right = bat.x;
        for (int u = 1; u <= 100; ++u) {
            set_clocks(u);
            const float y_before = bat.y;
            behave(bat);
            EXPECT_NEAR(bat.y - y_before, sinks[i], 1e-3f);
            // The swing speed stays within 1.1 either way.
            EXPECT_LE(std::abs(bat.f3), 1.1f);
            left = std::min(left, bat.x);
            right = std::max(right, bat.x);
        }
        // The swing goes 11 to 14 px to the right of the start and comes back to it.
        EXPECT_GT(right - 100.0f, 11.0f);
        EXPECT_LT(right - 100.0f, 14.0f);
        EXPECT_NEAR(left, 100.0f, 1.0f);
    }
}

TEST_F(Area4Flyers, SmallBatHitExplodesForFactorPoints) {
    struct Case {
        float factor;
        int hitter;
        int points;
    };
    // The 20 points are scaled by kill_score_factor: 1 gives 20, 0.5 gives 10, 0 gives 0. Each
    // case pays whichever player last_hitter names.
    const Case cases[] = {{1.0f, 0, 20}, {0.5f, 1, 10}, {0.0f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "factor " << c.factor << " hitter " << c.hitter);
        fresh({u"normal", 2});
        kill_score_factor = c.factor;
        c_med& bat = spat_small_bat(100, 1050);
        // State 2 is the hit mark. One update turns it into state 3 and removes the bat.
        bat.state = 2;
        bat.last_hitter = c.hitter;
        behave(bat);
        EXPECT_EQ(bat.state, 3);
        EXPECT_EQ(bat.remove, 1);
        EXPECT_EQ(c.hitter == 0 ? p1_score : p2_score, c.points);
        EXPECT_EQ(c.hitter == 0 ? p2_score : p1_score, 0);
        EXPECT_EQ(started, (std::vector{sound(snd_explo5, sfx_channel_6)}));
        ASSERT_EQ(shots_of_type(7).size(), 1u);
        // The explosion left by the death starts in state 1.
        EXPECT_EQ(shots_of_type(7)[0]->state, 1);
    }
}

// Spat far below the view, a small bat is gone at once; just inside 260 below the view's top it lives.
TEST_F(Area4Flyers, SmallBatLostMoreThan260BelowTheView) {
    struct Case {
        int y;
        bool removed;
    };
    // With the view's top at 1000 the bound is 1260. The bat at 1258 drops to 1258.11 and lives.
    // The bat at 1261 drops to 1261.11 and is gone, as is the one at 1900.
    const Case cases[] = {{1258, false}, {1261, true}, {1900, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        fresh({u"easy", 1});
        c_med& bat = spat_small_bat(100, c.y);
        behave(bat);  // drops 0.11
        EXPECT_EQ(bat.remove, c.removed ? 1 : 0);
        // Being lost pays nothing, plays nothing and leaves no explosion.
        EXPECT_EQ(p1_score, 0);
        EXPECT_TRUE(started.empty());
        EXPECT_TRUE(shots_of_type(7).empty());
    }
}

TEST_F(Area4Flyers, SmallBatDiesOfOneShotThroughTheActorPass) {
    kill_score_factor = 1.0f;
    c_med& bat = spat_small_bat(100, 1050);
    // A shot just below the bat. The points below land in p2_score.
    place_player_shot(1, 100.0f, 1052.0f, 0, 0, 1);
    // The first pass only marks the hit.
    update_actor_list();
    EXPECT_EQ(bat.state, 2) << "the hit pass marks it";
    EXPECT_TRUE(bat.shot_through);
    // The second pass runs the death: 20 points at factor 1, and the bat leaves the list.
    update_actor_list();
    EXPECT_EQ(p2_score, 20);
    EXPECT_EQ(actor_list->count(), 0);
}

// ---- Bobbing flyer (kind 36) --------------------------------------------------------------------------

TEST_F(Area4Flyers, FlyerBobsBetweenItsStartAnd36Below) {
    c_med& flyer = place(150, 1100, 36);
    float top = flyer.y;
    float bottom = flyer.y;
    for (int u = 1; u <= 240; ++u) {
        set_clocks(u);
        behave(flyer);
        top = std::min(top, flyer.y);
        bottom = std::max(bottom, flyer.y);
        EXPECT_LE(std::abs(flyer.f3), 1.8f);
        // The frame flips every 8 updates: 0 for updates 0 to 7 of each 16, then 1.
        EXPECT_EQ(flyer.frame, (u / 8) % 2);
        EXPECT_TRUE(flyer.shot_through);
    }
    // The bob runs from the start down to about 36 below it and back.
    EXPECT_NEAR(bottom - 1100.0f, 36.0f, 1.0f);
    EXPECT_NEAR(top, 1100.0f, 1.0f);

    // i6 held: y and speed are left as they are.
    flyer.i6 = 1;
    const float y = flyer.y;
    const float f3 = flyer.f3;
    behave(flyer);
    EXPECT_EQ(flyer.y, y) << "held";
    EXPECT_EQ(flyer.f3, f3);
}

TEST_F(Area4Flyers, FlyerDeathReleasesPelletsOnHardOnly) {
    for (size_t i = 0; i < std::size(k_six_columns); ++i) {
        const GameSetup& setup = k_six_columns[i];
        SCOPED_TRACE(describe(setup));
        fresh(setup);
        // Placed already dying. Its death runs in one update.
        c_med& flyer = place(150, 1100, 36, 2);
        // The pellets start at the truncated position, so 150.9 gives 150.
        flyer.x = 150.9f;
        flyer.last_hitter = 1;
        behave(flyer);
        EXPECT_EQ(flyer.remove, 1);
        EXPECT_EQ(p2_score, 50);
        EXPECT_EQ(started, (std::vector{sound(snd_explo5, sfx_channel_6)}));
        ASSERT_EQ(shots_of_type(7).size(), 1u);
        EXPECT_EQ(shots_of_type(7)[0]->state, 1);
        std::vector<int> headings;
        for (const auto& pellet : shots_of_type(436)) {
            headings.push_back(pellet->ib);
            EXPECT_EQ(pellet->x, 150.0f);
            EXPECT_EQ(pellet->y, 1100.0f);
        }
        // Only the last two columns are hard. They alone release four pellets, with headings 10,
        // -10, 30 and -30 in that order.
        const bool hard = i >= 4;
        EXPECT_EQ(headings, hard ? (std::vector<int>{10, -10, 30, -30}) : std::vector<int>{});
    }
}

// ---- Mouth (kind 37) ----------------------------------------------------------------------------------

TEST_F(Area4Flyers, MouthWaitsThenCyclesAndSpitsByDifficulty) {
    // The length of the mouth's cycle per column, in updates of its counter.
    const int cycles[] = {160, 160, 150, 150, 140, 140};
    for (size_t i = 0; i < std::size(k_six_columns); ++i) {
        SCOPED_TRACE(describe(k_six_columns[i]));
        fresh(k_six_columns[i]);
        camera_y = 1000.0f;
        c_med& mouth = place(20, 1100, 37, 1, 77);  // the record's state and timer are wiped
        const int p = cycles[i];
        std::vector<int> spits;
        std::vector<std::pair<int, int>> states;
        // Runs long enough to see two full cycles after the wait of 120.
        for (int u = 1; u <= 121 + 2 * p; ++u) {
            set_clocks(u);
            const size_t before = shots_of_type(110).size();
            const int state = mouth.state;
            behave(mouth);
            // Through the first 120 updates the mouth is shut and its counter does not run.
            if (u <= 120) {
                EXPECT_EQ(mouth.timer, 0) << u;
                EXPECT_EQ(mouth.frame, 0) << u;
            }
            EXPECT_GE(mouth.frame, 0);
            EXPECT_LE(mouth.frame, 2);
            // Records each state change with the update it happened in.
            if (mouth.state != state) states.emplace_back(u, mouth.state);
            if (shots_of_type(110).size() > before) spits.push_back(u);
        }
        // The counter starts at 121: 1 there, 30 at 150, 60 at 180, back to 0 after P steps.
        EXPECT_EQ(spits, (std::vector<int>{150, 150 + p}));
        // The state turns to 0 when the counter starts at 121 and to 1 at counter 60, which is
        // update 180. It turns back to 0 as each new cycle starts, at 121 + p and 121 + 2p.
        EXPECT_EQ(states, (std::vector<std::pair<int, int>>{
                              {121, 0}, {180, 1}, {121 + p, 0}, {180 + p, 1}, {121 + 2 * p, 0}}));
        // One sound per spit, the first being orbs5 on channel 7.
        EXPECT_EQ(started.size(), 2u);
        EXPECT_EQ(started.front(), sound(snd_orbs5, sfx_channel_7));
    }
}

TEST_F(Area4Flyers, MouthDoesNotCountWhileTheViewIsBelowIt) {
    camera_y = 1100.0f;
    // y + 6 is 1100, equal to camera_y, so the view count does not run.
    c_med& mouth = place(20, 1094, 37);
    for (int u = 1; u <= 300; ++u) {
        set_clocks(u);
        behave(mouth);
    }
    EXPECT_EQ(mouth.i12, 0) << "camera_y is not above y + 6";
    EXPECT_EQ(mouth.timer, 0);
    // Half a pixel above y + 6 starts the count.
    camera_y = 1099.5f;
    behave(mouth);
    EXPECT_EQ(mouth.i12, 1);
}

TEST_F(Area4Flyers, MouthJawOpensToTwoAndShutsToZero) {
    c_med& mouth = place(20, 1100, 37);
    // A count of 121 skips the wait, so the cycle runs from the first update.
    mouth.i12 = 121;
    std::vector<int> frames;
    for (int u = 1; u <= 160; ++u) {
        set_clocks(u);
        behave(mouth);
        if (frames.empty() || frames.back() != mouth.frame) frames.push_back(mouth.frame);
    }
    // Over one cycle the jaw opens through frame 1 to frame 2 and shuts back the same way.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 1, 0}));
}

TEST_F(Area4Flyers, MouthSpitsOnlyInsideTheBand) {
    struct Case {
        float below;  // y - camera_y
        bool spits;
    };
    // The spit happens when y - camera_y is above -15 and below 250. Both ends are strict: -15 and
    // 250 do not spit, while -14.5 and 249.5 do.
    const Case cases[] = {{-15.0f, false}, {-14.5f, true}, {0.0f, true}, {249.5f, true}, {250.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        fresh({u"easy", 1});
        c_med& mouth = place(20, 1100, 37);
        // Past the wait, one step short of the spit count of 30.
        mouth.i12 = 200;
        mouth.timer = 29;
        // Moves the view so that the mouth sits c.below under its top.
        camera_y = mouth.y - c.below;
        behave(mouth);
        // The counter still steps when the mouth is outside the band; only the spit is skipped.
        EXPECT_EQ(mouth.timer, 30);
        EXPECT_EQ(shots_of_type(110).size(), c.spits ? 1u : 0u);
    }
}

// The mouths at y 1404 and 1365 stay shut until the view's top edge has been above y 1414 for 130
// updates, even long after their view count has passed 120; a mouth one pixel off is not held.
TEST_F(Area4Flyers, TwoMouthsHeldUntilTheViewPasses1414) {
    struct Case {
        int y;
        bool held;
    };
    const Case cases[] = {{1404, true}, {1365, true}, {1403, false}, {1366, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        fresh({u"hard", 1});
        camera_y = 1414.0f;  // not above 1414: the hold does not run down
        c_med& mouth = place(20, c.y, 37);
        int widest = 0;
        for (int u = 1; u <= 200; ++u) {
            set_clocks(u);
            behave(mouth);
            // Raised once the first update has run, so the held and unheld mouths both have counts
            // well past 120.
            if (u == 1) mouth.i12 = 300;  // its view count long past 120
            widest = std::max(widest, mouth.frame);
            // i7 is the hold flag. It is 1 from the first update on only for the two exact
            // heights.
            EXPECT_EQ(mouth.i7, c.held ? 1 : 0);
        }
        // The held mouths never open. The others open to frame 2 within 200 updates.
        EXPECT_EQ(widest, c.held ? 0 : 2) << "held shut, or opening and shutting";
        if (!c.held) continue;
        EXPECT_EQ(mouth.timer, 0);
        EXPECT_TRUE(shots_of_type(110).empty());
        // The hold's run-down counter has not moved while the view's top is at 1414.
        EXPECT_EQ(mouth.i14, 0);
        camera_y = 1370.0f;  // above 1414, and both mouths inside the spit band
        int released = 0;
        int first_spit = 0;
        for (int u = 201; u <= 600 && first_spit == 0; ++u) {
            set_clocks(u);
            behave(mouth);
            if (released == 0 && mouth.i7 == 0) released = u;
            if (!shots_of_type(110).empty()) first_spit = u;
        }
        // Counting from update 201, update 330 is the 130th with the view above 1414.
        EXPECT_EQ(released, 330) << "130 updates of the view above 1414";
        EXPECT_EQ(mouth.i7, 0);
        // The counter stays at 130 after release, so the hold does not return.
        EXPECT_EQ(mouth.i14, 130) << "released for good";
        // The cycle starts from counter 0 at release, and the spit comes at counter 30.
        EXPECT_EQ(first_spit, released + 30) << "the cycle starts from 0";
    }
}

TEST_F(Area4Flyers, MouthHitLimitsAndOneTimeDeath) {
    // The highest damage a mouth survives on each column, a little below the bat's limits on most
    // columns.
    const int limits[] = {9, 13, 12, 17, 16, 22};
    for (size_t i = 0; i < std::size(k_six_columns); ++i) {
        SCOPED_TRACE(describe(k_six_columns[i]));
        fresh(k_six_columns[i]);
        c_med& mouth = place(20, 1100, 37);
        mouth.damage = limits[i];
        mouth.last_hitter = 1;
        behave(mouth);
        EXPECT_EQ(mouth.state, 0) << "at the limit it lives";
        mouth.damage = limits[i] + 1;
        behave(mouth);
        // The death sets frame 3 and timer -2 and keeps the mouth in the list as a wreck.
        EXPECT_EQ(mouth.state, 3);
        EXPECT_EQ(mouth.frame, 3);
        EXPECT_EQ(mouth.timer, -2);
        EXPECT_EQ(mouth.remove, 0) << "the wreck stays";
        EXPECT_EQ(p2_score, 140);
        EXPECT_EQ(started, (std::vector{sound(snd_explo2, sfx_channel_1)}));
        ASSERT_EQ(shots_of_type(7).size(), 1u);
        // The mouth's explosion starts in state 2, while the small bat's and the flyer's start in
        // state 1.
        EXPECT_EQ(shots_of_type(7)[0]->state, 2);
        // 400 further updates, enough for more than two cycles.
        for (int u = 1; u <= 400; ++u) {
            set_clocks(u);
            behave(mouth);
        }
        EXPECT_EQ(p2_score, 140) << "the death runs once";
        EXPECT_EQ(shots_of_type(7).size(), 1u);
        EXPECT_TRUE(shots_of_type(110).empty()) << "the wreck does not spit";
        EXPECT_EQ(mouth.frame, 3);
        EXPECT_EQ(mouth.state, 3);
    }
    // Three players on normal: no limit, as with the bat.
    fresh({u"normal", 3});
    c_med& mouth = place(20, 1100, 37);
    mouth.damage = 1000;
    behave(mouth);
    EXPECT_EQ(mouth.state, 0) << "no limit for three players";
}

// ---- Hidden item (kind 124) ---------------------------------------------------------------------------

TEST_F(Area4Flyers, HiddenItemBurstsAbove22OnEveryColumn) {
    std::vector<GameSetup> setups(std::begin(k_six_columns), std::end(k_six_columns));
    // Unlike the bat and the mouth, the item also bursts with three players, so hard with three is
    // added to the six columns.
    setups.push_back({u"hard", 3});
    for (const GameSetup& setup : setups) {
        SCOPED_TRACE(describe(setup));
        fresh(setup);
        c_med& item = place(274, 2681, 124);
        item.last_hitter = 0;
        // At 22 the item stays whole and the flag stays 0.
        item.damage = 22;
        behave(item);
        EXPECT_EQ(item.state, 0);
        EXPECT_EQ(item.remove, 0);
        EXPECT_EQ(hidden_weapon_found_2, 0);
        item.damage = 23;
        behave(item);
        // At 23 the damage check and the burst happen in the same update: state 1, removed, flag
        // raised.
        EXPECT_EQ(item.state, 1);
        EXPECT_EQ(item.remove, 1);
        EXPECT_EQ(hidden_weapon_found_2, 1);
        EXPECT_EQ(p1_score, 0) << "no points";
        EXPECT_EQ(shots_of_type(91).size(), 13u);
        ASSERT_EQ(powerup_list->count(), 1);
    }
}

TEST_F(Area4Flyers, HiddenItemBurstArguments) {
    // Placed in state 1, the item bursts on its first behave without any damage.
    c_med& item = place(274, 2681, 124, 1);
    // Shows that the drops take the fractional x, while the power-up and the explosion take the
    // truncated 274.
    item.x = 274.5f;
    struct Drop {
        float ib, fb, frame, fa, dy, dx;
    };
    // Thirteen drops, each taking six draws in order: ib, fb, frame, fa, dy, dx.
    const std::vector<Drop> drops = predicted([] {
        std::vector<Drop> d;
        for (int i = 0; i < 13; ++i) {
            const float ib = math_rnd_range(0.0f, 15.0f);
            const float fb = math_rnd_range(1.0f, 2.0f);
            const float frame = math_rnd(3.0f);
            const float fa = math_rnd_range(-1.0f, 1.0f);
            const float dy = math_rnd_range(-5.0f, 5.0f);
            const float dx = math_rnd_range(-10.0f, 10.0f);
            d.push_back({ib, fb, frame, fa, dy, dx});
        }
        return d;
    });
    behave(item);
    const auto acid = shots_of_type(91);
    ASSERT_EQ(acid.size(), drops.size());
    for (size_t i = 0; i < acid.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(acid[i]->x, std::trunc(274.5f + drops[i].dx));
        EXPECT_EQ(acid[i]->y, std::trunc(2681.0f + drops[i].dy));
        EXPECT_EQ(acid[i]->fa, drops[i].fa);
        EXPECT_EQ(acid[i]->frame, static_cast<int>(drops[i].frame));
        EXPECT_EQ(acid[i]->fb, drops[i].fb);
        EXPECT_EQ(acid[i]->dir, 1);
        EXPECT_EQ(acid[i]->ib, static_cast<int>(drops[i].ib));
        EXPECT_EQ(acid[i]->state, 0);
    }
    // i14 ends at the number of drops laid.
    EXPECT_EQ(item.i14, 13);
    EXPECT_EQ(started, (std::vector{sound(snd_acidb, sfx_channel_7)}));
    ASSERT_EQ(powerup_list->count(), 1);
    const c_powe& drop = **powerup_list->begin();
    EXPECT_EQ(drop.kind, 4);
    // The power-up starts in state 1 and is not moving.
    EXPECT_EQ(drop.state, 1);
    EXPECT_EQ(drop.vy, 0.0f);
    EXPECT_EQ(drop.x, 274.0f);
    EXPECT_EQ(drop.y, 2681.0f);
    ASSERT_EQ(shots_of_type(7).size(), 1u);
    EXPECT_EQ(shots_of_type(7)[0]->state, 2);
    EXPECT_EQ(shots_of_type(7)[0]->x, 274.0f);
}

// Shot through the actor pass: 22 hits leave it whole, the 23rd breaks it in the next update.
TEST_F(Area4Flyers, HiddenItemBreaksOnThe23rdShot) {
    place(274, 2681, 124);
    // Puts the item 81 below the view's top.
    camera_y = 2600.0f;
    for (int hit = 1; hit <= 23; ++hit) {
        SCOPED_TRACE(hit);
        // Each shot is placed two pixels below the item's y, on its x.
        const auto shot = place_player_shot(1, 274.0f, 2683.0f, 0, 0, 0);
        set_clocks(hit);
        update_actor_list();
        ASSERT_EQ(actor_list->count(), 1);
        // Each pass adds exactly one point of damage, so the count equals the number of hits.
        EXPECT_EQ((*actor_list->begin())->damage, hit);
        EXPECT_NE(shot->state, 0) << "the item spends the shot";
    }
    // After the 23rd hit the flag is still down. The burst comes in the following pass.
    EXPECT_EQ(hidden_weapon_found_2, 0);
    // This pass bursts the item and removes it. It leaves one power-up in the list.
    update_actor_list();
    EXPECT_EQ(actor_list->count(), 0);
    EXPECT_EQ(hidden_weapon_found_2, 1);
    EXPECT_EQ(powerup_list->count(), 1);
}

}  // namespace test_area4_flyers
}  // namespace zv::test
