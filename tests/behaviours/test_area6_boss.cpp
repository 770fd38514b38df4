// The area-6 boss (kind 71) alone and through the actor pass: its entry in single precision, the
// hit limits of every phase by difficulty and players, tested only where each phase can end and
// with the counter set back after phases 2 and 3, the electric volleys' two patterns in turn, the
// open claws' rectangle, the strikes aimed by the contact pass, phase 4's paired volleys and phase
// 5's side volleys and throws by difficulty, and the death: the shake and the blasts drawn in their
// order, 85 frames of points, the debris twice, and the wreck in its place.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "actors/actor_passes.h"
#include "actors/projectile.h"
#include "behaviours/behaviour_test_support.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "players/player.h"
#include "shell/geometry.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area6_boss {

constexpr int k_boss = 71;

void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_2, 2},
                          {&anim_clock_3, 3},
                          {&anim_clock_4, 4},
                          {&anim_clock_5, 5},
                          {&anim_clock_6, 6},
                          {&anim_clock_7, 7},
                          {&anim_clock_10, 10},
                          {&anim_clock_120, 120},
                          {&anim_clock_140, 140},
                          {&anim_clock_150, 150}});
}

using test::Generator;

class Area6Boss : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        hear();
        start_game({u"easy", 1});
    }

    void hear() {
        listen({&snd_crab, &snd_ready, &snd_elect, &snd_attack2, &snd_stomp, &snd_beam, &snd_blip, &snd_throw,
                &snd_explo2, &snd_explo4b});
        current_area = 6;
        camera_x = 780.0f;
        camera_y = 1543.0f;
    }

    void fresh_boss_world(const GameSetup& setup) {
        fresh(setup);
        hear();
        start_game(setup);
    }

    // A boss as the arena event brings it, stood in `state`: body at (847, y), claws at home.
    static c_med& boss_in(int state, float y = 1470.0f) {
        c_med& boss = place(847, 1300, k_boss, state);
        boss.y = y;
        boss_part_b_x = boss.x + 164.0f;
        boss_part_b_y = boss.y + 100.0f;
        boss_part_a_x = boss.x + 24.0f;
        boss_part_a_y = boss.y + 100.0f;
        return boss;
    }

    static std::vector<int> ibs(int type) {
        std::vector<int> found;
        for (const auto& s : shots_of_type(type)) found.push_back(s->ib);
        return found;
    }
    static std::vector<int> xs(int type) {
        std::vector<int> found;
        for (const auto& s : shots_of_type(type)) found.push_back(static_cast<int>(s->x));
        return found;
    }
};

// ---- Entry -----------------------------------------------------------------------------------------

// The entry as the game counts it, in T: the fall slows from 5.3 by 0.05 until its speed is below 0,
// then the body rises 0.3 a frame to above y 1480 while the claws close in by 0.2 toward x 950 and
// 930.
template <class T>
struct Entry {
    int fall_frames = 0, rise_frames = 0;
    T y{}, b_x{}, a_x{};
};
template <class T>
Entry<T> entry_in(T speed, T braking, T rise, T closing) {
    Entry<T> e;
    T y = 1300;
    T f3 = speed;
    do {
        ++e.fall_frames;
        y += f3;
        f3 -= braking;
    } while (!(f3 < 0));
    T b = 1011, a = 871;
    do {
        ++e.rise_frames;
        y -= rise;
        if (b > 950) b -= closing;
        if (a < 930) a += closing;
    } while (!(y < 1480));
    e.y = y;
    e.b_x = b;
    e.a_x = a;
    return e;
}

TEST_F(Area6Boss, EntryCountsItsFramesAndClawStopsInSinglePrecision) {
    const Entry<float> single = entry_in<float>(5.3f, 0.05f, 0.3f, 0.2f);
    const Entry<double> twice = entry_in<double>(5.3, 0.05, 0.3, 0.2);
    // The exact decimal fall of 106 frames and stops at 950 and 930 are not what either precision
    // gives; single precision must not be traded for double.
    const bool differs = single.fall_frames != twice.fall_frames || single.rise_frames != twice.rise_frames ||
                         static_cast<double>(single.b_x) != twice.b_x || static_cast<double>(single.a_x) != twice.a_x;
    EXPECT_TRUE(differs);

    c_med& boss = place(847, 1300, k_boss);
    int u = 0;
    int fall = 0, rise = 0;
    while (boss.state < 3 && u < 2000) {
        set_clocks(++u);
        const int before = boss.state;
        behave(boss);
        if (before <= 1) ++fall;
        if (before == 2 || (before == 1 && boss.state >= 2)) ++rise;
    }
    EXPECT_EQ(fall, single.fall_frames);
    // The first rising frame is the last falling one: the rise runs at once in the frame it starts.
    EXPECT_EQ(rise, single.rise_frames);
    EXPECT_EQ(boss.y, single.y);
    EXPECT_EQ(boss_part_b_x, single.b_x);
    EXPECT_EQ(boss_part_a_x, single.a_x);
    EXPECT_EQ(heard(snd_crab, sfx_channel_10), 1);
}

// ---- Hit limits where each phase ends --------------------------------------------------------------

struct Limits {
    int phase1, phase2, phase3, death;
};
constexpr Limits k_limits[] = {{90, 220, 310, 380},  {110, 270, 400, 490}, {120, 280, 400, 480},
                               {160, 330, 490, 590}, {150, 320, 450, 550}, {180, 380, 550, 665}};

// Each place a phase can end: the boss's state and how it is set up just before; the state it
// goes to above the limit.
struct Place {
    const char* name;
    int state;
    int sub_step;
    float speed;
    int Limits::*limit;
    int next;
};
const Place k_places[] = {
    {"state 4, swing just done", 4, 1, 0.05f, &Limits::phase1, 8},
    {"state 5, swing just done", 5, 1, 0.05f, &Limits::phase1, 9},
    {"state 15, sub-step 4", 15, 4, -0.5f, &Limits::phase2, 16},
    {"state 15, sub-step 5", 15, 5, -0.5f, &Limits::phase2, 16},
    {"state 20", 20, 0, 0.0f, &Limits::phase3, 21},
    {"state 21", 21, 0, 0.0f, &Limits::death, 22},
};

TEST_F(Area6Boss, EachPhaseEndsAboveItsLimitOnlyAtItsPlaces) {
    for (size_t column = 0; column < std::size(k_six_columns); ++column) {
        const GameSetup& setup = k_six_columns[column];
        for (const Place& place : k_places) {
            const int limit = k_limits[column].*place.limit;
            for (const int hits : {limit, limit + 1}) {
                SCOPED_TRACE(testing::Message() << describe(setup) << ", " << place.name << ", " << hits << " hits");
                fresh_boss_world(setup);
                set_clocks(1);  // clocks 4 and 10 not at 0: no opening step, no face step
                c_med& boss = boss_in(place.state);
                boss.i3 = place.sub_step;
                boss.f3 = place.speed;
                boss.i7 = 4;
                boss.i1 = 5;
                boss.i2 = hits;
                behave(boss);
                const int expected = hits > limit ? place.next : place.state;
                if (boss.state != expected) {
                    EXPECT_EQ(boss.state, expected);
                }
                if (hits > limit && place.next == 21) {
                    EXPECT_EQ(boss.i2, limit) << "set back to the limit";
                }
                if (hits > limit && place.next == 16) {
                    EXPECT_EQ(boss.timer, 8);
                    EXPECT_EQ(boss.f2, 2.0f);
                    EXPECT_EQ(boss.i1, 0);
                    EXPECT_EQ(boss.i3, 1);
                }
            }
        }
        // Elsewhere no number of hits ends a phase: the volleys of phase 1, a swing still moving, the
        // discharge's swings.
        struct Elsewhere {
            int state, sub_step;
            float speed;
        };
        for (const Elsewhere& e : {Elsewhere{3, 0, 0.0f}, Elsewhere{7, 0, 0.0f}, Elsewhere{4, 0, 0.5f},
                                   Elsewhere{5, 1, 1.0f}, Elsewhere{15, 1, 0.5f}, Elsewhere{15, 3, 0.5f}}) {
            SCOPED_TRACE(testing::Message() << describe(setup) << ", state " << e.state << " sub-step " << e.sub_step);
            fresh_boss_world(setup);
            set_clocks(1);
            c_med& boss = boss_in(e.state);
            boss.i3 = e.sub_step;
            boss.f3 = e.speed;
            boss.i1 = 5;
            boss.i2 = 10000;
            behave(boss);
            if (boss.state != e.state) {
                EXPECT_EQ(boss.state, e.state);
            }
        }
        // Closing the claws after phase 2 sets the counter back to phase 2's limit.
        fresh_boss_world(setup);
        set_clocks(4);  // anim_clock_4 at 0
        c_med& closing = boss_in(16);
        closing.i7 = 1;
        closing.i14 = 1;
        closing.i2 = 1000;
        behave(closing);
        if (closing.state != 17 || closing.i2 != k_limits[column].phase2) {
            EXPECT_EQ(closing.state, 17) << describe(setup);
            EXPECT_EQ(closing.i2, k_limits[column].phase2) << describe(setup);
            EXPECT_EQ(closing.i14, 0);
        }
    }
}

// A difficulty the game does not know has no limits: no phase ever ends.
TEST_F(Area6Boss, UnknownDifficultyEndsNoPhase) {
    for (const Place& place : k_places) {
        SCOPED_TRACE(place.name);
        fresh_boss_world({u"medium", 1});
        set_clocks(1);
        c_med& boss = boss_in(place.state);
        boss.i3 = place.sub_step;
        boss.f3 = place.speed;
        boss.i7 = 4;
        boss.i1 = 5;
        boss.i2 = 100000;
        behave(boss);
        if (boss.state != place.state) {
            EXPECT_EQ(boss.state, place.state);
        }
    }
}

// ---- The electric phase ----------------------------------------------------------------------------

// From the entry with phase 1's hits already taken, through the lunge to the first two discharges:
// the charge's spark, then eight shots of 17..24 on alternating lines, the next time 1..8 on the
// boss's own line.
TEST_F(Area6Boss, DischargesAlternateTheirTwoVolleyPatterns) {
    c_med& boss = place(847, 1300, k_boss);
    boss.i2 = 91;
    struct Volley {
        int state;
        std::vector<int> dirs;
        std::vector<float> lines;
        std::vector<int> frames;
    };
    std::vector<Volley> volleys;
    int u = 0;
    while (volleys.size() < 4 && u < 10000) {
        set_clocks(++u);
        const int before = enemy_shot_list->count();
        behave(boss);
        if (enemy_shot_list->count() == before) continue;
        std::vector<std::shared_ptr<c_pats>> fresh_shots;
        int i = 0;
        for (const auto& s : *enemy_shot_list)
            if (i++ >= before && s->kind == 414) fresh_shots.push_back(s);
        if (fresh_shots.empty()) continue;
        Volley v{boss.state, {}, {}, {}};
        for (const auto& s : fresh_shots) {
            v.dirs.push_back(s->dir);
            v.lines.push_back(s->fb);
            v.frames.push_back(s->frame);
            EXPECT_EQ(static_cast<int>(s->x), static_cast<int>(boss.x + 94.0f));
        }
        volleys.push_back(v);
    }
    ASSERT_EQ(volleys.size(), 4u);
    const float own = boss.x + 94.0f;
    EXPECT_EQ(volleys[0].state, 14);
    EXPECT_EQ(volleys[0].frames, std::vector<int>{4});
    EXPECT_EQ(volleys[1].state, 15);
    EXPECT_EQ(volleys[1].dirs, (std::vector<int>{17, 18, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(volleys[1].lines, (std::vector<float>{own, 1022.0f, own, 1022.0f, own, 860.0f, own, 860.0f}));
    EXPECT_EQ(volleys[2].state, 14);
    EXPECT_EQ(volleys[3].state, 15);
    EXPECT_EQ(volleys[3].dirs, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(volleys[3].lines, std::vector<float>(8, own));
    EXPECT_EQ(heard(snd_elect, sfx_channel_8), 2);
    EXPECT_EQ(heard(snd_ready, sfx_channel_7), 2);
}

// ---- The claws' rectangles ------------------------------------------------------------------------

TEST_F(Area6Boss, OpenClawRectangleFollowsTheOpening) {
    struct Case {
        int opening;
        int dx, dy, w, h;
    };
    const Case cases[] = {{0, 13, 0, 36, 40}, {1, 23, 0, 36, 40}, {2, 31, 5, 36, 42}, {3, 36, 9, 33, 37}, {4, 40, 14, 38, 30},
                          // Outside 0..4 nothing is read: the last rectangle stays.
                          {5, -1, -2, -3, -4}, {-1, -1, -2, -3, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opening " << c.opening);
        fresh_boss_world({u"easy", 1});
        set_clocks(1);
        c_med& boss = boss_in(14);
        boss.i26 = -1;
        boss.i27 = -2;
        boss.i28 = -3;
        boss.i29 = -4;
        boss.i7 = c.opening;
        behave(boss);
        if (boss.i26 != c.dx || boss.i27 != c.dy || boss.i28 != c.w || boss.i29 != c.h) {
            EXPECT_EQ((std::vector<int>{boss.i26, boss.i27, boss.i28, boss.i29}), (std::vector<int>{c.dx, c.dy, c.w, c.h}));
        }
    }
    // The pincer's tip: 7 under faces 0 and 1, 14 while the claws fire (face 2), kept otherwise.
    struct Tip {
        int face, tip;
    };
    for (const Tip& t : {Tip{0, 7}, Tip{1, 7}, Tip{2, 14}, Tip{8, 99}, Tip{9, 99}}) {
        fresh_boss_world({u"easy", 1});
        set_clocks(1);
        c_med& boss = boss_in(14);
        boss.timer = t.face;
        boss.i17 = 99;
        behave(boss);
        EXPECT_EQ(boss.i17, t.tip) << "face " << t.face;
    }
}

// ---- Claw strikes ----------------------------------------------------------------------------------

// The contact pass aims while the claw rears up: claw B's strike at player 1, claw A's at player 2;
// with one player in play both at him.
TEST_F(Area6Boss, StrikesAimAtTheirPlayers) {
    struct Case {
        const char* name;
        int players;
        int strike;  // i3: 1 claw B, 2 claw A
        int aimed;   // index into the placed players
    };
    const Case cases[] = {{"two players, claw B", 2, 1, 0}, {"two players, claw A", 2, 2, 1},
                          {"one player, claw B", 1, 1, 0},  {"one player, claw A", 1, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_boss_world({u"easy", c.players});
        set_clocks(1);
        c_med& boss = boss_in(17);
        boss.i3 = c.strike;
        boss.i1 = 100;
        boss.f3 = 0.0f;
        std::vector<std::shared_ptr<c_player2>> players{topdown_player(0, 850.0f, 1720.0f)};
        if (c.players == 2) players.push_back(topdown_player(1, 1030.0f, 1700.0f));
        update_actor_list();
        const c_player2& p = *players[static_cast<size_t>(c.aimed)];
        const float px = p.x + 19.0f;
        const float py = p.y + 20.0f;
        EXPECT_FLOAT_EQ(boss.f17, point_angle(px, py, boss_part_b_x, boss_part_b_y));
        EXPECT_FLOAT_EQ(boss.f18, point_angle(px, py, boss_part_a_x, boss_part_a_y));
    }
}

// A claw flies along its heading until it is fast and outside the box x 835..1044, y up to 1780:
// then the dust, the stomp and the recovery; claw B returns home and claw A rears up at once, claw
// A's return spreads the claws and phase 4 follows.
TEST_F(Area6Boss, StrikeEndsOutsideTheBoxAndBothClawsStrikeInTurn) {
    c_med& boss = boss_in(17);
    boss.i3 = 1;
    boss.f2 = 2.0f;
    camera_y = 1543.7f;
    // Straight down for claw B, down and left for claw A (headings from a player below to the claw).
    boss.f17 = 180.0f;
    boss.f18 = 150.0f;
    int u = 0;
    std::vector<int> states{17};
    std::vector<float> impact_b, impact_a;
    while (boss.state != 20 && u < 3000) {
        set_clocks(++u);
        const int before = boss.state;
        behave(boss);
        if (boss.state == before) continue;
        states.push_back(boss.state);
        if (boss.state == 18 && boss.i3 == 1) impact_b = {boss_part_b_x, boss_part_b_y, boss.f2};
        if (boss.state == 18 && boss.i3 == 2) impact_a = {boss_part_a_x, boss_part_a_y, boss.f2};
    }
    EXPECT_EQ(states, (std::vector<int>{17, 18, 17, 18, 19, 20}));
    ASSERT_EQ(impact_b.size(), 3u);
    ASSERT_EQ(impact_a.size(), 3u);
    EXPECT_GT(impact_b[1], 1780.0f) << "claw B fell straight through the floor line";
    EXPECT_GT(impact_b[2], 6.0f);
    EXPECT_LT(impact_a[0], 835.0f) << "claw A left the box on the left";
    EXPECT_LE(impact_a[1], 1780.0f);
    const auto dust = shots_of_type(408);
    ASSERT_EQ(dust.size(), 2u);
    EXPECT_EQ(dust[0]->ib, 1543);
    EXPECT_EQ(dust[0]->fa, 3.0f);
    EXPECT_EQ(static_cast<int>(dust[0]->x), 847);
    EXPECT_EQ(heard(snd_stomp, sfx_channel_7), 2);
    EXPECT_EQ(heard(snd_attack2, sfx_channel_6), 2);
}

// ---- Phase 4's volleys and phase 5's side volleys and throws --------------------------------------

// Phase 4 fires a pair on its difficulty's clock at the half value and another at 0.
TEST_F(Area6Boss, BeamPhaseVolleysRunOnTheClockOfTheDifficulty) {
    struct Case {
        const char16_t* difficulty;
        int* clock;
        int half;
    };
    const Case cases[] = {{u"easy", &anim_clock_150, 75}, {u"normal", &anim_clock_140, 70}, {u"hard", &anim_clock_120, 60}};
    for (const Case& c : cases) {
        for (int* other : {&anim_clock_150, &anim_clock_140, &anim_clock_120}) {
            for (const int value : {c.half, 0, 1}) {
                SCOPED_TRACE(testing::Message() << describe({c.difficulty, 1}) << " clock value " << value
                                                << (other == c.clock ? " on its clock" : " on another clock"));
                fresh_boss_world({c.difficulty, 1});
                set_clocks(1);
                anim_clock_150 = anim_clock_140 = anim_clock_120 = 33;
                *other = value;
                c_med& boss = boss_in(20);
                behave(boss);
                std::vector<int> expected_x, expected_ib;
                if (other == c.clock && value == c.half) {
                    expected_x = {847 + 63, 847 + 124};
                    expected_ib = {0, 1};
                } else if (other == c.clock && value == 0) {
                    expected_x = {847 + 137, 847 + 50};
                    expected_ib = {1, 0};
                }
                if (xs(61) != expected_x || ibs(61) != expected_ib) {
                    EXPECT_EQ(xs(61), expected_x);
                    EXPECT_EQ(ibs(61), expected_ib);
                }
                EXPECT_EQ(heard(snd_blip, sfx_channel_7), expected_x.empty() ? 0 : 1);
            }
        }
    }
}

// The beams come on 80 frames in and widen on anim_clock_4: half widths 1, 3, 5, 7.
TEST_F(Area6Boss, BeamsWidenInThreeSteps) {
    c_med& boss = boss_in(20);
    std::vector<int> widths;
    for (int u = 1; u <= 100; ++u) {
        set_clocks(u);
        behave(boss);
        if (boss.i1 >= 81 && (widths.empty() || widths.back() != boss.i16)) widths.push_back(boss.i16);
    }
    EXPECT_EQ(widths, (std::vector<int>{1, 3, 5, 7}));
    EXPECT_EQ(heard(snd_beam, sfx_channel_6), 1);
}

// Side volleys: one player beside the boss draws both shots at player 1's index; with two, the
// player or players beside it; nobody beside, no volley.
TEST_F(Area6Boss, SideVolleysGoToThePlayersBesideTheBody) {
    struct Case {
        const char* name;
        int players;
        int i22, i23, i24, i8;
        std::vector<int> targets;
    };
    const Case cases[] = {
        {"one player beside", 1, 1, 0, 0, 0, {0, 0}},
        {"one player between", 1, 0, 0, 0, 0, {}},
        {"only player 1, left", 2, 1, 0, 0, 0, {0, 0}},
        {"only player 1, right", 2, 0, 1, 0, 0, {0, 0}},
        {"only player 2, left", 2, 0, 0, 1, 0, {1, 1}},
        {"only player 2, right", 2, 0, 0, 0, 1, {1, 1}},
        {"both", 2, 1, 0, 0, 1, {0, 1}},
        {"nobody", 2, 0, 0, 0, 0, {}},
    };
    struct Period {
        const char16_t* difficulty;
        int period;
    };
    for (const Period& p : {Period{u"easy", 50}, Period{u"normal", 40}, Period{u"hard", 30}}) {
        for (const Case& c : cases) {
            for (const int counted : {p.period - 1, p.period - 2}) {
                SCOPED_TRACE(testing::Message() << describe({p.difficulty, c.players}) << ", " << c.name << ", counter "
                                                << counted);
                fresh_boss_world({p.difficulty, c.players});
                set_clocks(1);
                c_med& boss = boss_in(21);
                boss.i22 = c.i22;
                boss.i23 = c.i23;
                boss.i24 = c.i24;
                boss.i8 = c.i8;
                boss.i19 = counted;
                boss.i13 = 5;  // no throw
                behave(boss);
                const std::vector<int> expected = counted == p.period - 1 ? c.targets : std::vector<int>{};
                if (ibs(61) != expected) {
                    EXPECT_EQ(ibs(61), expected);
                }
                if (!expected.empty()) {
                    EXPECT_EQ(xs(61), (std::vector<int>{847 + 63, 847 + 124}));
                }
                EXPECT_EQ(heard(snd_blip, sfx_channel_7), expected.empty() ? 0 : 1);
            }
        }
    }
}

// Throws: at the half period two arcs (2 and 3); at 0 two straight ones and a fifth that alternates
// between the middle-left arc 1 and the middle-right arc 4.
TEST_F(Area6Boss, ThrowsByThePeriodOfTheDifficulty) {
    struct Period {
        const char16_t* difficulty;
        int period, half;
    };
    struct Case {
        const char* name;
        int counter_at;  // 0: period - 1, 1: half - 1, 2: half
        int alternation;
        std::vector<int> x, ib;
        int next_alternation;
    };
    const Case cases[] = {
        {"half period", 1, 0, {847 + 69, 847 + 118}, {2, 3}, 0},
        {"full period, fifth at 4", 0, 0, {847 + 57, 847 + 131, 847 + 105}, {0, 0, 4}, 1},
        {"full period, fifth at 1", 0, 1, {847 + 57, 847 + 131, 847 + 82}, {0, 0, 1}, 0},
        {"in between", 2, 0, {}, {}, 0},
    };
    for (const Period& p : {Period{u"easy", 90, 45}, Period{u"normal", 80, 40}, Period{u"hard", 75, 37}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << describe({p.difficulty, 1}) << ", " << c.name);
            fresh_boss_world({p.difficulty, 1});
            set_clocks(1);
            c_med& boss = boss_in(21);
            boss.i19 = 10;
            boss.i13 = c.counter_at == 0 ? p.period - 1 : (c.counter_at == 1 ? p.half - 1 : p.half);
            boss.i3 = c.alternation;
            behave(boss);
            if (xs(62) != c.x || ibs(62) != c.ib) {
                EXPECT_EQ(xs(62), c.x);
                EXPECT_EQ(ibs(62), c.ib);
            }
            EXPECT_EQ(boss.i3, c.next_alternation);
            EXPECT_EQ(heard(snd_throw, sfx_channel_8), c.x.empty() ? 0 : 1);
        }
    }
}

// The claws settle 110 below the body at x 993 and 889 while the body patrols at 0.7.
TEST_F(Area6Boss, FixedBeamClawsSettleBesideTheBody) {
    c_med& boss = boss_in(21);
    boss_part_b_x = 1040.0f;
    boss_part_a_x = 830.0f;
    boss_part_b_y = 1700.0f;
    boss_part_a_y = 1690.0f;
    for (int u = 1; u <= 200; ++u) {
        set_clocks(u);
        behave(boss);
    }
    EXPECT_EQ(boss_part_b_x, 993.0f);
    EXPECT_EQ(boss_part_a_x, 889.0f);
    EXPECT_FLOAT_EQ(boss_part_b_y, boss.y + 110.0f);
    EXPECT_FLOAT_EQ(boss_part_a_y, boss.y + 110.0f);
    EXPECT_EQ(boss.i1, 1);
}

// ---- The death ------------------------------------------------------------------------------------

// From seed 1234: every frame's shake and blasts drawn in their order (sideways, then down, then
// each blast's y before its x, each puff's fb, fa, y, x), 175 points in each of 85 frames, the
// debris at 80 and 84, the big blast at 60, and at 87 the wreck, the defeat step and the view put
// back.
TEST_F(Area6Boss, DeathShakesBlastsPaysAndLeavesTheWreck) {
    struct Case {
        int last_hitter;
        int p1, p2;
    };
    for (const Case& c : {Case{0, 14875, 0}, Case{1, 0, 14875}, Case{5, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "last hitter " << c.last_hitter);
        fresh_boss_world({u"easy", 1});
        music_fade = 100.0f;
        music_fade_full = 100.0f;
        c_med& boss = boss_in(22, 1569.0f);
        boss.last_hitter = c.last_hitter;
        random_seed = 1234;
        Generator gen{1234};
        int paying = 0;
        std::vector<int> debris_at;
        int u = 0;
        bool positions_match = true;
        while (boss.remove == 0 && u < 400) {
            set_clocks(++u);
            const int before_shots = enemy_shot_list->count();
            const int score_before = p1_score + p2_score;
            const float cam_x = camera_x;
            const float cam_y = camera_y;
            const int i1_before = boss.i1;
            const float bx = boss.x;
            const float by = boss.y + (boss.y < 1570.0f ? 0.4f : 0.0f);
            behave(boss);
            if (p1_score + p2_score != score_before) ++paying;
            // What the frame must have drawn, in its order.
            float want_x = cam_x, want_y = cam_y;
            if (i1_before >= 1 && i1_before <= 85) {
                if (anim_clock_7 == 2) want_x += gen.next(2.0f, 4.0f);
                if (anim_clock_7 == 4 || anim_clock_7 == 0) want_x = 780.0f;
                if (anim_clock_7 == 6) want_x -= gen.next(2.0f, 4.0f);
                if (anim_clock_3 == 0) want_y = 1543.0f;
                if (anim_clock_3 == 2) want_y += gen.next(2.0f, 4.0f);
            }
            if (boss.remove == 0 && (camera_x != want_x || camera_y != want_y)) positions_match = false;
            struct Spot {
                float dx, low, high, sign, dy, dy_high;
            };
            const Spot spots[] = {{94, -40, 20, 1, 63, 70}, {104, 0, 65, 1, 32, 63}, {84, 0, 65, -1, 32, 63}};
            std::vector<std::pair<int, int>> want_spots;
            std::vector<std::pair<float, float>> want_drift;
            if (boss.i1 >= 1 && boss.i1 <= 79 && (anim_clock_5 == 0 || anim_clock_5 == 2)) {
                for (const Spot& s : spots) {
                    float fb = 0.0f, fa = 0.0f;
                    if (anim_clock_5 == 2) {
                        fb = gen.next(-2.0f, 2.0f);
                        fa = gen.next(-2.0f, 2.0f);
                    }
                    const float ry = gen.next(0.0f, s.dy_high);
                    const float rx = gen.next(s.low, s.high);
                    want_spots.emplace_back(static_cast<int>(bx + s.dx + s.sign * rx), static_cast<int>(by + s.dy + ry));
                    want_drift.emplace_back(fa, fb);
                }
            }
            std::vector<std::pair<int, int>> got_spots;
            std::vector<std::pair<float, float>> got_drift;
            int debris = 0;
            int i = 0;
            for (const auto& s : *enemy_shot_list) {
                if (i++ < before_shots) continue;
                if (s->kind == 7 || s->kind == 401) {
                    got_spots.emplace_back(static_cast<int>(s->x), static_cast<int>(s->y));
                    got_drift.emplace_back(s->fa, s->fb);
                    if (s->kind == 7 && s->state != 2) positions_match = false;
                }
                if (s->kind == 415) {
                    ++debris;
                    if (s->ib != 5) positions_match = false;
                }
            }
            if (got_spots != want_spots || got_drift != want_drift) positions_match = false;
            if (debris > 0) {
                EXPECT_EQ(debris, 32);
                debris_at.push_back(boss.i1);
            }
            EXPECT_EQ(random_seed, gen.seed) << "frame " << u;
            if (random_seed != gen.seed) break;
        }
        EXPECT_TRUE(positions_match);
        EXPECT_EQ(boss.i1, 87);
        EXPECT_EQ(boss.remove, 1);
        EXPECT_EQ(paying, c.last_hitter == 0 || c.last_hitter == 1 ? 85 : 0);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        EXPECT_EQ(debris_at, (std::vector<int>{80, 84}));
        EXPECT_EQ(heard(snd_explo4b, sfx_channel_2), 1);
        EXPECT_EQ(boss_defeat_step, 1);
        EXPECT_EQ(camera_x, 780.0f);
        EXPECT_EQ(camera_y, 1543.0f);
        EXPECT_FLOAT_EQ(music_fade, 100.0f - 87.0f) << "one hundredth of the full level a frame";
        const auto wrecks = actors_of_kind(115);
        ASSERT_EQ(wrecks.size(), 1u);
        EXPECT_EQ(wrecks[0]->x, static_cast<float>(static_cast<int>(boss.x + 1.0f)));
        EXPECT_EQ(wrecks[0]->y, static_cast<float>(static_cast<int>(boss.y + 6.0f)));
        EXPECT_EQ(wrecks[0]->f1, 7.0f);
        EXPECT_EQ(wrecks[0]->f2, boss.y + 6.0f);
        EXPECT_EQ(wrecks[0]->f3, 7.0f);
    }
}

// A boss that dies high up walks down first: no shake, no points and no blasts until it is below
// y 1568, the music fading meanwhile.
TEST_F(Area6Boss, DyingHighWalksDownBeforeItsCounterRuns) {
    music_fade = 100.0f;
    music_fade_full = 100.0f;
    c_med& boss = boss_in(22, 1500.0f);
    boss.last_hitter = 0;
    const int seed = random_seed;
    int u = 0;
    bool quiet = true;
    while (boss.i1 == 0 && u < 400) {
        set_clocks(++u);
        behave(boss);
        if (boss.i1 == 0) {
            quiet = quiet && boss.y <= 1568.0f && p1_score == 0 && random_seed == seed && camera_x == 780.0f &&
                    camera_y == 1543.0f && enemy_shot_list->count() == 0 && heard(snd_explo2, sfx_channel_1) == 0;
        }
    }
    EXPECT_TRUE(quiet);
    // The walk in single precision: 0.4 a frame from 1500 until above 1568.
    float y = 1500.0f;
    int walk = 0;
    do {
        ++walk;
        y += 0.4f;
    } while (!(y > 1568.0f));
    EXPECT_EQ(u, walk);
    EXPECT_EQ(music_fade, 0.0f) << "faded out in 100 frames and held there";
    EXPECT_GT(boss.y, 1568.0f);
}

}  // namespace test_area6_boss
}  // namespace zv::test
