// Area 7's eye wall (kind 80): the slide limits of each wall at N and N + 1, its buried vents per
// wall and the puffs of the open ones on anim_clock_80, the vents' and the eye's reach, the eye's
// cycle with the reopen time by difficulty and players, its shots alternating between two players,
// the hit limit, and the explosion against the draws from seed 1234 with the vents that were open,
// the floor and ceiling shards per wall, the points and the last wall's flag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "actors/projectile.h"
#include "behaviours/behaviour_test_support.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area7_eye_wall {

constexpr int k_wall = 80;
constexpr int k_eye_shot = 12, k_puff = 74, k_explosion = 7, k_flash = 405, k_spark = 406, k_gib = 402,
              k_shard = 417;

void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_4, 4}, {&anim_clock_6, 6}, {&anim_clock_7, 7}, {&anim_clock_80, 80}});
}

using test::Generator;

using Spot = std::pair<float, float>;

class EyeWall : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        hear({u"easy", 1});
    }

    void hear(const GameSetup& setup) {
        listen({&snd_explo2, &snd_wall});
        start_game(setup);
        current_area = 7;
        camera_x = 0.0f;
        camera_y = 0.0f;
        set_clocks(1);
    }

    void fresh_wall_world(const GameSetup& setup) {
        fresh(setup);
        hear(setup);
    }

    // A wall placed at (x, 0) and put at y (placements are whole pixels; the slide is not).
    static c_med& wall_at(float x, float y, int state = 1) {
        c_med& w = place(0, 0, k_wall, state);
        w.x = x;
        w.y = y;
        return w;
    }

    static std::vector<Spot> spots(const std::vector<std::shared_ptr<c_pats>>& shots) {
        std::vector<Spot> s;
        for (const auto& shot : shots) s.emplace_back(shot->x, shot->y);
        return s;
    }
};

// ---- Slide limits ---------------------------------------------------------------------------------------

// Each wall turns up once its centre is below its lower limit and down once above its upper one
// (strictly), then slides 0.7 that way in the same update; a wall at any other x never turns, and a
// held one (i6) turns but does not move.
TEST_F(EyeWall, TurnsAtItsLimitsByPlacement) {
    struct Case {
        float x, y;
        int dir_before, dir_after;
    };
    const Case cases[] = {
        {1253, 140, 0, 0}, {1253, 141, 0, 1}, {1253, 55, 1, 1},  {1253, 54, 1, 0},  {1253, 141, 1, 1},
        {1707, 66, 0, 0},  {1707, 67, 0, 1},  {1707, 31, 1, 1},  {1707, 30, 1, 0},
        {3617, 140, 0, 0}, {3617, 141, 0, 1}, {3617, 55, 1, 1},  {3617, 54, 1, 0},
        {7092, 1545, 0, 0}, {7092, 1546, 0, 1}, {7092, 1440, 1, 1}, {7092, 1439, 1, 0},
        {2000, 100000, 0, 0}, {2000, -100000, 1, 1}, {1254, 141, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wall at " << c.x << ", y " << c.y << ", direction " << c.dir_before);
        for (int hold : {0, 1}) {
            fresh_wall_world({u"normal", 1});
            c_med& w = wall_at(c.x, c.y);
            w.timer = c.dir_before;
            w.i6 = hold;
            set_clocks(1);
            behave(w);
            EXPECT_EQ(w.timer, c.dir_after);
            const float moved = hold != 0 ? c.y : (c.dir_after == 0 ? c.y + 0.7f : c.y - 0.7f);
            EXPECT_EQ(w.y, moved) << "hold " << hold;
        }
    }
}

// ---- Vents ----------------------------------------------------------------------------------------------

// The six burial flags (lower i14, i18, i19; upper i7, i22, i23) by each wall's lines, and the
// puffs of the open vents: the first pair on phase 0 of anim_clock_80, the second on 6, the third on
// 12, each from (x + 2, y + 42 / 75 / 108) below and (x + 2, y - 36 / 69 / 102) above.
TEST_F(EyeWall, BuriedVentsPerWallStaySilent) {
    struct Case {
        float x, y;
        int lower[3], upper[3];
    };
    const Case cases[] = {
        {1253, 100, {0, 0, 1}, {0, 0, 1}},    {1253, 136, {0, 1, 1}, {0, 0, 0}},
        {1253, 137, {1, 1, 1}, {0, 0, 0}},    {1253, 61, {0, 0, 0}, {0, 1, 1}},
        {1253, 60, {0, 0, 0}, {1, 1, 1}},     {3617, 100, {0, 0, 1}, {0, 0, 1}},
        {3617, 137, {1, 1, 1}, {0, 0, 0}},    {1707, 50, {0, 1, 1}, {0, 1, 1}},
        {1707, 62, {0, 1, 1}, {0, 1, 1}},     {1707, 63, {1, 1, 1}, {0, 1, 1}},
        {1707, 37, {0, 1, 1}, {0, 1, 1}},     {1707, 36.5f, {0, 1, 1}, {1, 1, 1}},
        // Beyond its slide band the lines alone would free the outer vents at 1707; they stay shut.
        {1707, 80, {1, 1, 1}, {0, 1, 1}},     {1707, 20, {0, 1, 1}, {1, 1, 1}},
        {7092, 1500, {0, 0, 1}, {0, 0, 1}},   {7092, 1541, {0, 1, 1}, {0, 0, 0}},
        {7092, 1542, {1, 1, 1}, {0, 0, 0}},   {7092, 1446, {0, 0, 0}, {0, 1, 1}},
        {7092, 1445, {0, 0, 0}, {1, 1, 1}},   {2000, 100000, {0, 0, 0}, {0, 0, 0}},
        {2000, -100000, {0, 0, 0}, {0, 0, 0}},
    };
    const float lower_dy[] = {42, 75, 108};
    const float upper_dy[] = {-36, -69, -102};
    const int phases[] = {0, 6, 12};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wall at " << c.x << ", y " << c.y);
        for (int v = 0; v < 3; ++v) {
            fresh_wall_world({u"hard", 2});
            camera_x = c.x - 100.0f;
            c_med& w = wall_at(c.x, c.y);
            w.i6 = 1;  // no slide: the spots stay where the flags were set
            set_clocks(phases[v]);
            behave(w);
            const int lower[3] = {w.i14, w.i18, w.i19};
            const int upper[3] = {w.i7, w.i22, w.i23};
            for (int i = 0; i < 3; ++i) {
                if (lower[i] != c.lower[i]) { EXPECT_EQ(lower[i], c.lower[i]) << "lower vent " << i; }
                if (upper[i] != c.upper[i]) { EXPECT_EQ(upper[i], c.upper[i]) << "upper vent " << i; }
            }
            std::vector<Spot> want;
            if (c.lower[v] == 0) want.emplace_back(std::trunc(c.x + 2.0f), std::trunc(c.y + lower_dy[v]));
            if (c.upper[v] == 0) want.emplace_back(std::trunc(c.x + 2.0f), std::trunc(c.y + upper_dy[v]));
            EXPECT_EQ(spots(shots_of_type(k_puff)), want) << "phase " << phases[v];
        }
    }
    // Off its three phases no vent puffs.
    fresh_wall_world({u"hard", 2});
    camera_x = 2000.0f - 100.0f;
    c_med& w = wall_at(2000, 500);
    for (int phase = 1; phase < 80; ++phase) {
        if (phase == 6 || phase == 12) continue;
        set_clocks(phase);
        behave(w);
    }
    EXPECT_TRUE(shots_of_type(k_puff).empty());
}

// The vents puff while the wall lies strictly between 33 px left of the view's left edge and 340 px
// right of it; the eye fires while it is less than 360 px right of the left edge (and never waits
// for the left side).
TEST_F(EyeWall, VentsAndEyeHaveTheirOwnReach) {
    struct Case {
        float cam;  // view's left edge relative to the wall
        bool puffs, fires;
    };
    const Case cases[] = {{33.0f, false, true},     {32.0f, true, true},      {-340.0f, false, true},
                          {-339.0f, true, true},    {-359.5f, false, true},   {-360.0f, false, false},
                          {1000.0f, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view at wall " << c.cam);
        fresh_wall_world({u"normal", 1});
        c_med& w = wall_at(2000, 500);
        camera_x = 2000.0f + c.cam;
        w.i24 = 1;  // open, one update before its shot
        w.i20 = 4;
        w.i12 = 9;
        set_clocks(80);  // phase 0 of anim_clock_80, beat of anim_clock_4
        behave(w);
        EXPECT_EQ(!shots_of_type(k_puff).empty(), c.puffs);
        EXPECT_EQ(shots_of_type(k_eye_shot).size(), c.fires ? 1u : 0u);
    }
}

// ---- The eye --------------------------------------------------------------------------------------------

// The eye opens a step on each beat of anim_clock_4 up to 4, stays open 20 updates (firing on the
// 10th), closes a step a beat, and stays shut until its counter reaches the reopen time: at N - 1
// it is still shut, at N it starts to open.
TEST_F(EyeWall, EyeCycleReopensAtItsTimeByDifficultyAndPlayers) {
    const int reopen[] = {90, 70, 80, 60, 65, 45};
    for (int col = 0; col < 6; ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        fresh_wall_world(k_six_columns[col]);
        camera_x = 1900.0f;
        c_med& w = wall_at(2000, 500);
        std::vector<int> stages;
        int u = 0;
        auto step = [&] {
            set_clocks(++u);
            behave(w);
        };
        // Opening: four beats.
        while (w.i24 == 0 && u < 40) step();
        EXPECT_EQ(u, 16);
        EXPECT_EQ(w.i20, 4);
        EXPECT_EQ(w.i12, 1) << "the open stage counts from the update it opened";
        while (w.i24 == 1 && u < 100) step();
        EXPECT_EQ(w.i12, 20);
        EXPECT_EQ(w.i24, 2);
        while (w.i24 == 2 && u < 200) step();
        EXPECT_EQ(w.i20, 0);
        EXPECT_EQ(w.i24, 3);
        // Shut: put it one short of its time.
        w.i12 = reopen[col] - 2;
        step();
        EXPECT_EQ(w.i24, 3);
        EXPECT_EQ(w.i12, reopen[col] - 1);
        step();
        EXPECT_EQ(w.i24, 0);
        EXPECT_EQ(w.i12, 0);
        EXPECT_EQ(shots_of_type(k_eye_shot).size(), 1u);
    }
}

// Each eye shot: type 12 from (x + 8, y + 21), state 1, fa 1, dir 1. With one player in play it
// aims at whichever player comes first (2); with two, at player 1, 2, 1 ... in turn, also when only
// one of two starters is left it goes back to the first of the list.
TEST_F(EyeWall, EyeShotsAlternateBetweenTwoPlayers) {
    struct Case {
        int players, in_play;
        std::vector<int> targets;
    };
    const Case cases[] = {{1, 1, {2, 2, 2}}, {2, 2, {0, 1, 0}}, {2, 1, {2, 2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " started, " << c.in_play << " in play");
        fresh_wall_world({u"hard", c.players});
        players_in_play = c.in_play;
        camera_x = 1900.0f;
        c_med& w = wall_at(2000, 500);
        std::vector<int> targets;
        for (int u = 1; u <= 400 && targets.size() < 3; ++u) {
            set_clocks(u);
            const float x = w.x, y = w.y;
            const size_t before = shots_of_type(k_eye_shot).size();
            behave(w);
            const auto shots = shots_of_type(k_eye_shot);
            if (shots.size() == before) continue;
            const c_pats& s = *shots.back();
            targets.push_back(s.ib);
            EXPECT_EQ(w.i12, 10);
            EXPECT_EQ(w.i24, 1) << "open";
            EXPECT_EQ(s.x, std::trunc(x + 8.0f));
            EXPECT_EQ(s.y, std::trunc(y + 21.0f));
            EXPECT_EQ(s.state, 1);
            EXPECT_EQ(s.fa, 1.0f);
            EXPECT_EQ(s.dir, 1);
        }
        EXPECT_EQ(targets, c.targets);
    }
    // A held wall never fires its eye.
    fresh_wall_world({u"hard", 2});
    camera_x = 1900.0f;
    c_med& held = wall_at(2000, 500);
    held.i6 = 1;
    for (int u = 1; u <= 400; ++u) {
        set_clocks(u);
        behave(held);
    }
    EXPECT_TRUE(shots_of_type(k_eye_shot).empty());
}

// ---- Destruction ----------------------------------------------------------------------------------------

TEST_F(EyeWall, HoldsAtItsHitLimitAndBreaksAboveIt) {
    const int limits[] = {8, 13, 11, 17, 16, 22};
    for (int col = 0; col < 6; ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        fresh_wall_world(k_six_columns[col]);
        c_med& w = wall_at(2000, 500);
        w.damage = limits[col];
        behave(w);
        EXPECT_EQ(w.state, 1);
        w.damage = limits[col] + 1;
        behave(w);
        EXPECT_EQ(w.state, 2);
        EXPECT_EQ(w.i4, 1) << "the explosion starts in the same update";
    }
    fresh_wall_world({u"normal", 0});
    c_med& w = wall_at(2000, 500);
    w.damage = 1000;
    behave(w);
    EXPECT_EQ(w.state, 1);
}

// The explosion from seed 1234, for each wall with its vents as the last active update left them:
// blasts on the beats of anim_clock_7 while i4 is below 50 at (x + 20 + b, y + 20 + a), a drawn in
// [-17, 17) before b in [-12, 12); at 50 the burst (four flashes, four sparks, four gibs); at 54 two
// flashes and a blast at each open vent, the floor and ceiling shards of the wall, and snd_wall on
// channel 9; at 59 250 points, the last wall's flag and the wall gone.
TEST_F(EyeWall, ExplosionAgainstItsDrawsFromSeed1234) {
    struct Case {
        float x, y;
        std::vector<float> open_vent_dy;  // blast points of the vents left open, lower then upper
        std::vector<Spot> shards;         // (x + 22, floor y) with ib 0, then the ceiling's with ib 1
        int hitter, p1, p2, flag;
    };
    const Case cases[] = {
        {1253, 100, {60, 94, -18, -52}, {{1275, 214}, {1275, 23}}, 0, 250, 0, 0},
        {1707, 50, {60, -18}, {{1729, 140}, {1729, -1}}, 1, 0, 250, 0},
        {3617, 137, {-18, -52, -86}, {{3639, 214}, {3639, 23}}, 5, 0, 0, 0},
        {7092, 1500, {60, 94, -18, -52}, {{7114, 1619}, {7114, 1408}}, 0, 250, 0, 1},
        {2000, 500, {60, 94, 126, -18, -52, -86}, {}, 0, 250, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wall at " << c.x);
        fresh_wall_world({u"easy", 2});
        camera_x = c.x - 100.0f;
        c_med& w = wall_at(c.x, c.y);
        w.i6 = 1;
        set_clocks(1);
        behave(w);  // sets its vents, holding still
        w.damage = 100;
        w.last_hitter = c.hitter;
        random_seed = 1234;
        Generator gen{1234};
        std::vector<int> blasts_at;
        int u = 1;
        while (w.remove == 0 && u < 200) {
            set_clocks(++u);
            const size_t n_expl = shots_of_type(k_explosion).size();
            const size_t n_flash = shots_of_type(k_flash).size();
            const size_t n_spark = shots_of_type(k_spark).size();
            const size_t n_gib = shots_of_type(k_gib).size();
            const size_t n_shard = shots_of_type(k_shard).size();
            const int sounds_before = heard(snd_wall, sfx_channel_9);
            behave(w);
            auto added = [](int type, size_t before) {
                auto all = shots_of_type(type);
                const auto first = all.begin() + static_cast<std::ptrdiff_t>(before);
                return std::vector<std::shared_ptr<c_pats>>(first, all.end());
            };
            const auto expl = added(k_explosion, n_expl);
            const auto flash = added(k_flash, n_flash);
            if (w.i4 < 50 && anim_clock_7 == 0) {
                blasts_at.push_back(w.i4);
                const float a = gen.next(-17.0f, 17.0f);
                const float b = gen.next(-12.0f, 12.0f);
                ASSERT_EQ(expl.size(), 1u);
                EXPECT_EQ(expl[0]->x, std::trunc(c.x + 20.0f + b));
                EXPECT_EQ(expl[0]->y, std::trunc(c.y + 20.0f + a));
            } else if (w.i4 == 50) {
                EXPECT_TRUE(expl.empty());
                ASSERT_EQ(flash.size(), 4u);
                for (size_t i = 0; i < 4; ++i) {
                    EXPECT_EQ(flash[i]->fa, 45.0f + 90.0f * static_cast<float>(i));
                    EXPECT_EQ(flash[i]->x, std::trunc(c.x + 20.0f));
                    EXPECT_EQ(flash[i]->y, std::trunc(c.y + 20.0f));
                }
                const auto sparks = added(k_spark, n_spark);
                ASSERT_EQ(sparks.size(), 4u);
                const float sx[] = {15, 15, 25, 25}, sfa[] = {0, 180, 0, 180}, sfb[] = {4, 4, -4, -4};
                for (size_t i = 0; i < 4; ++i) {
                    const c_pats& s = *sparks[i];
                    const bool right = s.x == std::trunc(c.x + sx[i]) && s.y == std::trunc(c.y + 20.0f) &&
                                       s.fa == sfa[i] && s.fb == sfb[i] && s.variant == 2 && s.ia == 12 && s.ib == 10;
                    if (!right) { ADD_FAILURE() << "spark " << i; }
                }
                const auto gibs = added(k_gib, n_gib);
                ASSERT_EQ(gibs.size(), 4u);
                const float gfb[] = {3, 3, -3, -3};
                const int gia[] = {1, 0, 1, 0};
                for (size_t i = 0; i < 4; ++i) {
                    const c_pats& g = *gibs[i];
                    const bool right = g.x == std::trunc(c.x + 20.0f) && g.fa == 0.5f && g.dir == 1 && g.ib == 8 &&
                                       g.fb == gfb[i] && g.ia == gia[i];
                    if (!right) { ADD_FAILURE() << "gib " << i; }
                }
            } else if (w.i4 == 54) {
                std::vector<Spot> want_expl, want_flash;
                for (float dy : c.open_vent_dy) {
                    const float flare = dy > 0 ? dy + 17.0f : dy - 17.0f;
                    want_flash.emplace_back(std::trunc(c.x + 20.0f), std::trunc(c.y + flare));
                    want_flash.emplace_back(std::trunc(c.x + 20.0f), std::trunc(c.y + flare));
                    want_expl.emplace_back(std::trunc(c.x + 20.0f), std::trunc(c.y + dy));
                }
                EXPECT_EQ(spots(expl), want_expl);
                EXPECT_EQ(spots(flash), want_flash);
                for (size_t i = 0; i < flash.size(); ++i) {
                    if (flash[i]->fa != (i % 2 == 0 ? 90.0f : 270.0f)) { ADD_FAILURE() << "flash " << i; }
                }
                const auto shards = added(k_shard, n_shard);
                EXPECT_EQ(spots(shards), c.shards);
                for (size_t i = 0; i < shards.size(); ++i) {
                    if (shards[i]->ib != static_cast<int>(i)) { EXPECT_EQ(shards[i]->ib, static_cast<int>(i)); }
                }
                EXPECT_EQ(heard(snd_wall, sfx_channel_9), sounds_before + 1);
            } else {
                if (!expl.empty() || !flash.empty()) { ADD_FAILURE() << "effects at i4 " << w.i4; }
            }
        }
        EXPECT_EQ(u, 60) << "59 updates of explosion";
        EXPECT_EQ(w.state, 3);
        EXPECT_EQ(random_seed, gen.seed);
        EXPECT_EQ(blasts_at, (std::vector<int>{6, 13, 20, 27, 34, 41, 48})) << "update u is i4 + 1";
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 8);
        EXPECT_EQ(heard(snd_wall, sfx_channel_9), 1);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        EXPECT_EQ(eye_wall_7092_destroyed, c.flag);
    }
}

}  // namespace test_area7_eye_wall
}  // namespace zv::test
