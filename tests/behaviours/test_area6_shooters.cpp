// Area 6's three shooters, alone and through the actor pass. The circle shooter: which placed guns
// start to the right, its stretch of 220 pixels, its halt at 78 of anim_clock_110 and its volley at
// 93 while its box touches the grown view, a grid unit against it stopping the drive but not the
// volleys, the cells it blocks and frees (also a wall cell of the map beside it), its burning course
// with the random draws in order, and 350 points at the end. The orb shooter: its opening by
// placement and by the area's progress, the orbs of its period, one open hit ending it for 110
// points, player shots passing through. The burst gun: a row of them firing 20 x state apart in
// the period of the difficulty, and its hit limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "actors/placement.h"
#include "actors/unit_grid.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "behaviours/behaviour_test_support.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area6_shooters {

void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_5, 5}, {&anim_clock_6, 6}, {&anim_clock_7, 7}, {&anim_clock_10, 10},
                          {&anim_clock_14, 14}, {&anim_clock_20, 20}, {&anim_clock_110, 110}});
}

int cell(int col, int row) { return walk_grid[static_cast<size_t>(col)][static_cast<size_t>(row)]; }

class Area6Shooters : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_circle, &snd_explo2, &snd_orbs, &snd_short, &snd_explo5});
        view_on(700.0f, 1900.0f);
        set_clocks(1);
    }

    // The actor as the list holds it, so that it outlives its removal from the list.
    static std::shared_ptr<c_med> held(const c_med& actor) {
        for (const auto& a : *actor_list)
            if (a.get() == &actor) return a;
        return nullptr;
    }

    static void view_on(float x, float y) {
        camera_x = x;
        camera_y = y;
    }

    // One world update of the actor pass (behaviours, contacts and hits), clocks by update.
    static void world_update(int u) {
        set_clocks(u);
        update_actor_list();
    }
};

// ---- Circle shooter (kind 68) -------------------------------------------------------------------------

// The four placed guns: those at y 2024, 2216 and 2750 start to the right over x to x + 220 (their
// placement mode 2 set back to "not started"), the one at 1980 keeps driving left over x - 220 to
// x; the y is compared as a whole number.
TEST_F(Area6Shooters, CircleShooterStartsByItsY) {
    struct Case {
        int x;
        float y;
        int state;
        int mode;      // after the first update
        float right;   // f2, the stretch's right end
        float moved;   // x after 10 updates on normal, less the placement x
    };
    const Case cases[] = {
        {829, 2024.0f, 0, 1, 1049.0f, 6.0f},   {829, 2216.0f, 0, 1, 1049.0f, 6.0f},
        {472, 2750.0f, 1, 1, 692.0f, 6.0f},    {1049, 1980.0f, 0, 2, 1049.0f, -6.0f},
        {829, 2024.75f, 0, 1, 1049.0f, 6.0f},  {829, 2023.5f, 0, 2, 829.0f, -6.0f},
        {829, 2025.0f, 0, 2, 829.0f, -6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        fresh({u"normal", 1});
        c_med& gun = place(c.x, 0, 68, c.state, 2);
        gun.y = c.y;
        run_updates(gun, 1, 1, set_clocks);
        EXPECT_EQ(gun.timer, c.mode);
        EXPECT_EQ(gun.f2, c.right);
        EXPECT_EQ(gun.i14, 1);
        run_updates(gun, 2, 10, set_clocks);
        EXPECT_NEAR(gun.x - static_cast<float>(c.x), c.moved, 1e-3);
    }
}

// Driving at the difficulty's speed, it halts in the update anim_clock_110 reaches 78 and drives on
// from the update after it returns to 0; its treads turn on anim_clock_6 only while it drives; it
// turns at the ends of its stretch.
TEST_F(Area6Shooters, CircleShooterDrivesHaltsAndTurnsAtItsEnds) {
    struct Case {
        GameSetup setup;
        float speed;
    };
    const Case cases[] = {{{u"easy", 1}, 0.5f}, {{u"normal", 2}, 0.6f}, {{u"hard", 1}, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup));
        fresh(c.setup);
        c_med& gun = place(600, 2000, 68, 0, 0);
        float min_x = gun.x;
        float max_x = gun.x;
        bool turned_left = false;
        bool back_right = false;
        for (int u = 1; u <= 1600; ++u) {
            const float before = gun.x;
            const int frame_before = gun.frame;
            const int mode_before = gun.timer;
            set_clocks(u);
            behave(gun);
            min_x = std::min(min_x, gun.x);
            max_x = std::max(max_x, gun.x);
            const int phase = u % 110;
            const bool halted = phase > 78 || phase == 0;
            // Past the right end it turns and steps back in the same update.
            const bool turned_at_right = mode_before == 1 && (gun.timer == 2 || gun.timer == 4);
            if (halted) {
                EXPECT_EQ(gun.x, before) << "halted, update " << u;
                EXPECT_EQ(gun.frame, frame_before) << "no treads while halted, update " << u;
            } else if (turned_at_right) {
                EXPECT_NEAR(gun.x, before, 1e-3) << u;
            } else {
                EXPECT_NEAR(std::abs(gun.x - before), c.speed, 1e-3) << u;
            }
            if (phase == 78) {
                EXPECT_GE(gun.timer, 3) << u;
            }
            if (phase == 0 && u > 1) {
                EXPECT_EQ(gun.timer, mode_before - 2) << u;
            }
            if (mode_before == 1 && gun.timer == 2) turned_left = true;
            if (turned_left && mode_before == 2 && gun.timer == 1) back_right = true;
        }
        EXPECT_TRUE(turned_left);
        EXPECT_TRUE(back_right);
        EXPECT_GE(min_x, 600.0f - c.speed - 1e-3f);
        EXPECT_LE(max_x, 820.0f + c.speed + 1e-3f);
        EXPECT_LT(min_x, 600.0f + c.speed);
        EXPECT_GT(max_x, 820.0f - c.speed);
    }
}

// The volley at 93 of anim_clock_110: two shots of type 58 beside the gun, down from state 0 and
// up from state 1, with snd_circle on channel 9, only while its box touches the grown view and it
// is not held; a gun in another state fires nothing.
TEST_F(Area6Shooters, CircleShooterVolleyOnlyInViewAndUnheld) {
    // The gun (829, 2000), halted: box x 812..847, y 1994..2010. It touches the grown view for
    // camera x 477..862 and camera y 1739..2025.
    struct Case {
        int state;
        int hold;
        float camera_x, camera_y;
        int clock;
        int shots;
        float shot_dy;
        int shot_state;
    };
    const Case cases[] = {
        {0, 0, 700.0f, 1900.0f, 93, 2, 3.0f, 1},  {1, 0, 700.0f, 1900.0f, 93, 2, -10.0f, 2},
        {0, 0, 862.0f, 2025.0f, 93, 2, 3.0f, 1},  {1, 0, 477.0f, 1739.0f, 93, 2, -10.0f, 2},
        {0, 0, 863.0f, 1900.0f, 93, 0, 0.0f, 0},  {0, 0, 476.0f, 1900.0f, 93, 0, 0.0f, 0},
        {0, 0, 700.0f, 2026.0f, 93, 0, 0.0f, 0},  {0, 0, 700.0f, 1738.0f, 93, 0, 0.0f, 0},
        {0, 1, 700.0f, 1900.0f, 93, 0, 0.0f, 0},  {0, 0, 700.0f, 1900.0f, 92, 0, 0.0f, 0},
        {2, 0, 700.0f, 1900.0f, 93, 0, 0.0f, 0},  {-1, 0, 700.0f, 1900.0f, 93, 0, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " hold " << c.hold << " view " << c.camera_x << ", "
                                        << c.camera_y << " clock " << c.clock);
        fresh({u"easy", 1});
        view_on(c.camera_x, c.camera_y);
        c_med& gun = place(829, 2000, 68, c.state, 3);
        gun.i6 = c.hold;
        anim_clock_110 = c.clock;
        anim_clock_6 = 1;
        anim_clock_7 = 1;
        behave(gun);
        const auto shots = shots_of_type(58);
        ASSERT_EQ(static_cast<int>(shots.size()), c.shots);
        EXPECT_EQ(heard(snd_circle, sfx_channel_9), c.shots / 2);
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i]->x, i == 0 ? 805.0f : 853.0f);
            EXPECT_EQ(shots[i]->y, 2000.0f + c.shot_dy);
            EXPECT_EQ(shots[i]->state, c.shot_state);
        }
    }
}

// A grid unit against the gun (the hit pass's i7) stops its drive and its treads, not its
// volleys; without the unit the same gun drives. Over one cycle of anim_clock_110 in view.
TEST_F(Area6Shooters, CircleShooterHeldByAUnitStillFires) {
    for (const bool unit_there : {true, false}) {
        SCOPED_TRACE(unit_there ? "unit against it" : "no unit");
        fresh({u"normal", 1});
        c_med& gun = place(829, 2000, 68, 0, 0);
        if (unit_there) spawn_unit(829 + 30, 2000, 1, 1);
        int volleys_at = 0;
        for (int u = 1; u <= 110; ++u) {
            const size_t before = shots_of_type(58).size();
            world_update(u);
            if (shots_of_type(58).size() == before + 2) volleys_at = u;
        }
        EXPECT_EQ(gun.i7, unit_there ? 1 : 0);
        EXPECT_EQ(volleys_at, 93);
        if (unit_there) {
            // Update 1's behaviour ran before its hit pass first saw the unit.
            EXPECT_NEAR(gun.x, 829.6f, 1e-3);
            EXPECT_EQ(gun.frame, 0);
        } else {
            EXPECT_NEAR(gun.x, 829.0f + 78 * 0.6f, 1e-2);
        }
        unit_list->clear();
    }
}

// The eight cells under the gun are blocked and the two beside it freed in every update, also
// where nothing blocked them and where the map has a wall: beside the gun at x 829 the cells of
// x - 60 lie in column 38, the wall beside the map's blocked column 37.
TEST_F(Area6Shooters, CircleShooterBlocksItsCellsAndFreesColumn38) {
    struct Case {
        int y;
        int row;  // of y; the gun also blocks row + 1
    };
    const Case cases[] = {{1980, 99}, {2024, 101}, {2216, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        fresh({u"easy", 1});
        for (int row = 95; row <= 115; ++row) {
            walk_grid[37][static_cast<size_t>(row)] = 1;
            walk_grid[38][static_cast<size_t>(row)] = 1;
        }
        c_med& gun = place(829, c.y, 68, 0, 3);
        gun.i6 = 1;  // held: it stays at x 829
        behave(gun);
        for (int row : {c.row, c.row + 1}) {
            EXPECT_EQ(cell(37, row), 1) << row;
            EXPECT_EQ(cell(38, row), 0) << "x - 60 freed, row " << row;
            for (int col : {39, 40, 41, 42}) {
                EXPECT_EQ(cell(col, row), 1) << col << ", " << row;
            }
            EXPECT_EQ(cell(43, row), 0) << row;
        }
        EXPECT_EQ(cell(38, c.row - 1), 1) << "the row above is the map's";
        EXPECT_EQ(cell(38, c.row + 2), 1) << "the row below is the map's";
    }
}

// Over its hit limit (six columns; damage at the limit keeps it fighting) it burns for 45 updates:
// each beat of anim_clock_7 snd_explo2 on channel 1 and, while i4 is below 30, an explosion at
// (x + r[-15, 15), y + r[-5, 10)) with the y offset drawn first; nine debris shots at 35; from 31
// four smoke shots each beat of anim_clock_5, each with its own draw; at 45 its points, its cells
// freed and its removal. It blocks its cells while it burns and neither drives nor fires.
TEST_F(Area6Shooters, CircleShooterBurnsOverItsHitLimit) {
    const int limits[] = {9, 16, 14, 21, 19, 27};
    for (size_t column = 0; column < std::size(k_six_columns); ++column) {
        const GameSetup& setup = k_six_columns[column];
        SCOPED_TRACE(describe(setup));
        fresh(setup);
        c_med& gun = place(829, 2000, 68, 0, 0);
        gun.last_hitter = 1;
        gun.damage = limits[column];
        run_updates(gun, 1, 1, set_clocks);
        EXPECT_EQ(gun.state, 0) << "at its limit it keeps fighting";
        gun.damage += 1;
        float x = 0.0f;  // where it burns: update 2 still drives before it tests its limit
        int explo_sounds = 0;
        for (int u = 2; u <= 46; ++u) {
            set_clocks(u);
            const int i4 = gun.i4 + 1;  // the count of this update
            struct Draws {
                float blast_dx = 0.0f, blast_dy = 0.0f;
                std::vector<int> smoke_life;
            };
            const Draws draws = predicted([&] {
                Draws d;
                if (anim_clock_7 == 0 && i4 < 30) {
                    d.blast_dy = math_rnd_range(-5.0f, 10.0f);
                    d.blast_dx = math_rnd_range(-15.0f, 15.0f);
                }
                if (anim_clock_5 == 0 && i4 > 30) {
                    for (int k = 0; k < 4; ++k) {
                        const float r = math_rnd(1.0f);
                        d.smoke_life.push_back(static_cast<int>(5.0f + 8.0f * r));
                    }
                }
                return d;
            });
            const size_t blasts = shots_of_type(7).size();
            const size_t smokes = shots_of_type(413).size();
            behave(gun);
            ASSERT_EQ(gun.state, 3) << u;
            ASSERT_EQ(gun.i4, i4);
            if (u == 2) x = gun.x;
            EXPECT_EQ(gun.x, x) << "no drive while burning";
            if (anim_clock_7 == 0) explo_sounds += 1;
            if (anim_clock_7 == 0 && i4 < 30) {
                ASSERT_EQ(shots_of_type(7).size(), blasts + 1) << u;
                const auto blast = shots_of_type(7).back();
                EXPECT_EQ(blast->x, static_cast<float>(static_cast<int>(x + draws.blast_dx))) << u;
                EXPECT_EQ(blast->y, static_cast<float>(static_cast<int>(2000.0f + draws.blast_dy))) << u;
                EXPECT_EQ(blast->state, 2);
            } else {
                EXPECT_EQ(shots_of_type(7).size(), blasts) << u;
            }
            const auto smoke = shots_of_type(413);
            ASSERT_EQ(smoke.size(), smokes + draws.smoke_life.size()) << u;
            for (size_t k = 0; k < draws.smoke_life.size(); ++k) {
                EXPECT_EQ(smoke[smokes + k]->ib, draws.smoke_life[k]) << u << " smoke " << k;
            }
            EXPECT_EQ(shots_of_type(406).size(), i4 >= 35 ? 9u : 0u) << u;
            if (i4 < 45) {
                ASSERT_EQ(gun.remove, 0);
                EXPECT_EQ(cell(41, 100), 1) << "still blocking while it burns, update " << u;
                EXPECT_EQ(p2_score, 0);
            }
        }
        EXPECT_EQ(gun.remove, 1);
        EXPECT_EQ(p2_score, 350);
        EXPECT_EQ(p1_score, 0);
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), explo_sounds);
        EXPECT_TRUE(shots_of_type(58).empty()) << "no volley while burning";
        for (int col : {39, 40, 41, 42})
            for (int row : {100, 101}) {
                EXPECT_EQ(cell(col, row), 0) << "freed at its end: " << col << ", " << row;
            }
        const auto debris = shots_of_type(406);
        for (size_t k = 0; k < debris.size(); ++k) {
            EXPECT_EQ(debris[k]->fa, 45.0f * static_cast<float>(k));
            EXPECT_EQ(debris[k]->x, static_cast<float>(static_cast<int>(x)));
            EXPECT_EQ(debris[k]->y, 2007.0f);
            EXPECT_EQ(debris[k]->variant, 2);
            EXPECT_EQ(debris[k]->fb, 2.0f);
            EXPECT_EQ(debris[k]->ia, 9);
            EXPECT_EQ(debris[k]->ib, 10);
        }
        const auto smoke = shots_of_type(413);
        ASSERT_FALSE(smoke.empty());
        EXPECT_EQ(smoke[0]->fa, 180.0f);
        EXPECT_EQ(smoke[3]->fa, 190.0f);
        EXPECT_EQ(smoke[2]->fb, 4.0f);
        EXPECT_EQ(smoke[1]->variant, 1);
    }
}

// The last hitter takes the 350 points; any other hitter scores nothing. A game of an unknown
// difficulty or player count has no limit and no speed: the gun neither burns nor drives.
TEST_F(Area6Shooters, CircleShooterPaysItsLastHitterAndSkipsAnUnknownGame) {
    struct Case {
        GameSetup setup;
        int hitter;
        int p1, p2;
        bool burns;
    };
    const Case cases[] = {{{u"easy", 1}, 0, 350, 0, true},   {{u"hard", 2}, 1, 0, 350, true},
                          {{u"normal", 1}, 2, 0, 0, true},   {{u"Normal", 1}, 0, 0, 0, false},
                          {{u"normal", 3}, 0, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << describe(c.setup) << " hitter " << c.hitter);
        fresh(c.setup);
        c_med& gun = place(829, 2000, 68, 0, 0);
        gun.last_hitter = c.hitter;
        gun.damage = 100;
        run_updates(gun, 1, 60, set_clocks);
        EXPECT_EQ(gun.remove, c.burns ? 1 : 0);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        if (!c.burns) {
            EXPECT_EQ(gun.x, 829.0f);
            EXPECT_EQ(gun.state, 0);
        }
    }
}

// ---- Orb shooter (kind 64) ----------------------------------------------------------------------------

// States 0 and 1 open once y + 50 is below the view's y + 130; states 2 and 3 once the view's y + 130
// is below y - 70 and only at progress 7; a held shooter never opens. Read in its first update (its
// bob keeps y at 1000 until anim_clock_20 reaches 10).
TEST_F(Area6Shooters, OrbShooterOpensByStateAndProgress) {
    struct Case {
        int state;
        float camera_y;
        int progress;
        int hold;
        int opens;
    };
    const Case cases[] = {
        {0, 919.0f, 0, 0, 1}, {1, 919.0f, 3, 0, 1},  {0, 920.0f, 0, 0, 0}, {1, 1200.0f, 7, 0, 0},
        {0, 700.0f, 0, 1, 0}, {2, 801.0f, 7, 0, 1},  {3, 801.0f, 7, 0, 1}, {2, 800.0f, 7, 0, 0},
        {3, 801.0f, 6, 0, 0}, {2, 1500.0f, 8, 0, 0}, {3, 900.0f, 7, 1, 0}, {-1, 700.0f, 7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " view y " << c.camera_y << " progress "
                                        << c.progress << " hold " << c.hold);
        fresh({u"normal", 1});
        view_on(0.0f, c.camera_y);
        area_progress = c.progress;
        c_med& orb = place(300, 1000, 64, c.state, 0);
        orb.i6 = c.hold;
        run_updates(orb, 1, 1, set_clocks);
        EXPECT_EQ(orb.i1, c.opens);
        EXPECT_TRUE(orb.shot_through);
    }
}

// Open, the cover steps to frame 2 over three beats of anim_clock_6 and the period counter starts
// (i7); closed, the cover and the counter stay, but the animation counter runs either way.
TEST_F(Area6Shooters, OrbShooterCoverOpensOverThreeBeats) {
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "open" : "closed");
        fresh({u"normal", 1});
        view_on(0.0f, opens ? 0.0f : 2000.0f);
        c_med& orb = place(300, 1000, 64, 0, 0);
        std::vector<int> frames;
        for (int u = 1; u <= 30; ++u) {
            set_clocks(u);
            behave(orb);
            if (anim_clock_6 == 0) frames.push_back(orb.frame);
        }
        EXPECT_EQ(frames, opens ? (std::vector<int>{1, 2, 2, 2, 2}) : (std::vector<int>{0, 0, 0, 0, 0}));
        EXPECT_EQ(orb.i14, 5 % 4) << "five beats in updates 1 to 30";
        EXPECT_EQ(orb.i7, opens ? 1 : 0);
        EXPECT_EQ(orb.timer, opens ? 30 - 12 + 1 : 0) << "counted from the update it showed frame 2";
    }
}

// It bobs by a pixel: down when anim_clock_20 is 0, up again at 10.
TEST_F(Area6Shooters, OrbShooterBobs) {
    c_med& orb = place(300, 1000, 64, 0, 0);
    struct Case {
        int clock;
        float y;
    };
    for (const Case& c : {Case{0, 1001.0f}, Case{5, 1001.0f}, Case{10, 1000.0f}, Case{19, 1000.0f}, Case{0, 1001.0f}}) {
        anim_clock_20 = c.clock;
        behave(orb);
        EXPECT_EQ(orb.y, c.y) << c.clock;
    }
}

// Open, its period counter runs by the difficulty's period; on the beats of anim_clock_14 while
// the counter lies strictly between 20 and 80 it fires an orb of type 55 at (x, y - 4) with fa 5,
// fb its y and ib its state, with snd_orbs on channel 8 while its box touches the view: four or
// five a period.
TEST_F(Area6Shooters, OrbShooterFiresItsStringsEachPeriod) {
    struct Case {
        GameSetup setup;
        int period;
        float camera_x;
        bool heard;
    };
    const Case cases[] = {{{u"easy", 2}, 260, 0.0f, true},
                          {{u"normal", 1}, 240, 0.0f, true},
                          {{u"hard", 1}, 200, 0.0f, true},
                          {{u"hard", 2}, 200, 331.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup));
        fresh(c.setup);
        view_on(c.camera_x, 900.0f);
        c_med& orb = place(300, 1000, 64, 1, 0);
        orb.frame = 2;
        orb.i1 = 1;
        std::vector<int> counts_at_orbs;
        int wrapped_at = 0;
        for (int u = 1; u <= 3 * c.period; ++u) {
            const size_t before = shots_of_type(55).size();
            set_clocks(u);
            behave(orb);
            if (orb.timer == 0 && wrapped_at == 0) wrapped_at = u;
            if (shots_of_type(55).size() > before) {
                counts_at_orbs.push_back(orb.timer);
                const auto shot = shots_of_type(55).back();
                EXPECT_EQ(shot->x, 300.0f);
                EXPECT_EQ(shot->y, static_cast<float>(static_cast<int>(orb.y - 4.0f)));
                EXPECT_EQ(shot->fa, 5.0f);
                EXPECT_EQ(shot->fb, orb.y);
                EXPECT_EQ(shot->ib, 1);
            }
        }
        EXPECT_EQ(wrapped_at, c.period);
        ASSERT_FALSE(counts_at_orbs.empty());
        for (int timer : counts_at_orbs) {
            EXPECT_GT(timer, 20);
            EXPECT_LT(timer, 80);
        }
        EXPECT_GE(counts_at_orbs.size(), 3u * 4u);
        EXPECT_LE(counts_at_orbs.size(), 3u * 5u);
        EXPECT_EQ(heard(snd_orbs, sfx_channel_8), c.heard ? static_cast<int>(counts_at_orbs.size()) : 0);
    }
}

// Through the actor pass: a shot on a closed shooter counts nothing; one hit on the open shooter
// sets state 4, and in the next update it blows up (snd_explo2 on channel 1, an explosion at its
// point, 110 points to the hitter) and leaves. A full charge crossing it is not spent.
TEST_F(Area6Shooters, OrbShooterDiesOfOneOpenHitAndLetsShotsThrough) {
    struct Case {
        int frame;
        int shot_type;
        int owner;
        bool dies;
    };
    const Case cases[] = {{2, 1, 0, true}, {2, 1, 1, true}, {1, 1, 0, false}, {0, 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " owner " << c.owner);
        fresh({u"easy", 1});
        view_on(0.0f, 900.0f);
        const auto orb = held(place(300, 1000, 64, 0, 0));
        orb->frame = c.frame;
        orb->i1 = c.frame == 2 ? 1 : 0;
        place_player_shot(c.shot_type, 300.5f, 1000.5f, 0, 0, c.owner);
        world_update(1);
        EXPECT_EQ(orb->state, c.dies ? 4 : 0);
        EXPECT_EQ(orb->damage, c.dies ? 1 : 0);
        world_update(2);
        EXPECT_EQ(orb->remove, c.dies ? 1 : 0);
        // (The hit pass after it sets state 4 again while the damage stays: it leaves all the same.)
        EXPECT_EQ(held(*orb) == nullptr, c.dies) << "gone from the list";
        EXPECT_EQ(shots_of_type(7).size(), c.dies ? 1u : 0u);
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), c.dies ? 1 : 0);
        EXPECT_EQ(c.owner == 0 ? p1_score : p2_score, c.dies ? 110 : 0);
    }
    fresh({u"easy", 1});
    const auto orb = held(place(300, 1000, 64, 0, 0));
    orb->frame = 2;
    orb->i1 = 1;
    orb->shot_through = false;
    const auto charge = place_player_shot(429, 300.5f, 1000.5f, 0, 0, 0);
    world_update(1);
    EXPECT_TRUE(orb->shot_through);
    EXPECT_EQ(orb->state, 4);
    EXPECT_NE(charge->state, 1) << "the charge goes on through";
}

// ---- Burst gun (kind 70) ------------------------------------------------------------------------------

// A row of guns in slots 0 to 3 bursts in order 20 updates apart, each once a period of its
// difficulty: three shots of type 59 (ib 0 at (x + 2, y + 16), ib 1 and 2 at (x + 2, y + 13)), with
// snd_short on channel 9 while its box touches the view. A gun of no slot never fires.
TEST_F(Area6Shooters, BurstGunsFireInTurnEachPeriod) {
    struct Case {
        GameSetup setup;
        int period;
    };
    const Case cases[] = {{{u"easy", 1}, 130}, {{u"normal", 2}, 120}, {{u"hard", 1}, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.setup));
        fresh(c.setup);
        view_on(400.0f, 0.0f);
        std::vector<c_med*> guns;
        for (int slot : {0, 1, 2, 3, 4, -1}) guns.push_back(&place(400 + 41 * (slot + 1), 99, 70, slot, 0));
        std::vector<std::vector<int>> bursts(guns.size());
        for (int u = 1; u <= 2 * c.period; ++u) {
            set_clocks(u);
            for (size_t g = 0; g < guns.size(); ++g) {
                const size_t before = shots_of_type(59).size();
                behave(*guns[g]);
                const auto shots = shots_of_type(59);
                if (shots.size() == before) continue;
                ASSERT_EQ(shots.size(), before + 3);
                bursts[g].push_back(u);
                const float x = guns[g]->x + 2.0f;
                EXPECT_EQ(shots[before]->x, x);
                EXPECT_EQ(shots[before]->y, 115.0f);
                EXPECT_EQ(shots[before]->ib, 0);
                EXPECT_EQ(shots[before + 1]->y, 112.0f);
                EXPECT_EQ(shots[before + 1]->ib, 1);
                EXPECT_EQ(shots[before + 2]->x, x);
                EXPECT_EQ(shots[before + 2]->ib, 2);
            }
        }
        EXPECT_EQ(bursts[0], (std::vector<int>{c.period, 2 * c.period}));
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(bursts[static_cast<size_t>(slot)],
                      (std::vector<int>{20 * slot, c.period + 20 * slot}))
                << "slot " << slot;
        }
        EXPECT_TRUE(bursts[4].empty());
        EXPECT_TRUE(bursts[5].empty());
        EXPECT_EQ(heard(snd_short, sfx_channel_9), 8);
        EXPECT_EQ(guns[0]->frame, (2 * c.period / 10) % 2);
    }
}

// Out of view it bursts without its sound.
TEST_F(Area6Shooters, BurstGunIsHeardOnlyInView) {
    // Box (x - 10, y - 9, 23 by 21) of a gun at (617, 99): x 607..630, touching for camera x
    // 272..645.
    for (const float cx : {272.0f, 645.0f, 271.0f, 646.0f}) {
        SCOPED_TRACE(cx);
        fresh({u"normal", 1});
        view_on(cx, 0.0f);
        c_med& gun = place(617, 99, 70, 2, 0);
        run_updates(gun, 1, 40, set_clocks);
        EXPECT_EQ(shots_of_type(59).size(), 3u);
        EXPECT_EQ(heard(snd_short, sfx_channel_9), cx >= 272.0f && cx <= 645.0f ? 1 : 0);
    }
}

// Over its limit (six columns; at the limit it keeps firing) it ends in that update: state 4,
// snd_explo5 on channel 2, an explosion at its point and 120 points. An unknown game neither counts
// its period nor tests a limit.
TEST_F(Area6Shooters, BurstGunHitLimit) {
    const int limits[] = {5, 10, 9, 14, 13, 18};
    for (size_t column = 0; column < std::size(k_six_columns); ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh(k_six_columns[column]);
        c_med& gun = place(617, 99, 70, 2, 0);
        gun.damage = limits[column];
        gun.last_hitter = 0;
        run_updates(gun, 1, 1, set_clocks);
        EXPECT_EQ(gun.remove, 0);
        EXPECT_EQ(gun.state, 2);
        gun.damage += 1;
        run_updates(gun, 2, 2, set_clocks);
        EXPECT_EQ(gun.state, 4);
        EXPECT_EQ(gun.remove, 1);
        EXPECT_EQ(p1_score, 120);
        EXPECT_EQ(heard(snd_explo5, sfx_channel_2), 1);
        const auto blasts = shots_of_type(7);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->x, 617.0f);
        EXPECT_EQ(blasts[0]->y, 99.0f);
        EXPECT_EQ(blasts[0]->state, 2);
    }
    for (const GameSetup setup : {GameSetup{u"medium", 1}, GameSetup{u"hard", 0}}) {
        SCOPED_TRACE(describe(setup));
        fresh(setup);
        c_med& gun = place(617, 99, 70, 0, 0);
        gun.damage = 100;
        run_updates(gun, 1, 300, set_clocks);
        EXPECT_EQ(gun.remove, 0);
        EXPECT_EQ(gun.i14, 0);
        EXPECT_TRUE(shots_of_type(59).empty());
    }
}

}  // namespace test_area6_shooters
}  // namespace zv::test
