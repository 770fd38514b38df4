// Area 6's guns, alone and through the actor and shot passes. The grid blocker gun (kind 58): the
// walk-grid cells chosen by its y, written every frame and freed when it dies; its aimed shots on
// its cycle by difficulty, alternating from player 2; its pods released on its first unheld frame;
// its hold; its limit and its death. Its pods (kind 59): the orbit of radius 30 at +200 a frame,
// their limits, a contact kill paying the last hitter, and their loss the frame after their gun.
// The biogun (kind 57): the short way round, the sixteen facings with their edges kept, the laser
// switched on only in view at the period's start and off at 25, its segments from the facing's
// muzzle, the hold, burning with points on the beats of anim_clock_7, and the target two players
// share kept between the contact pass's choices.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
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
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area6_guns {

constexpr int k_biogun = 57, k_gun = 58, k_pod = 59;

void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_2, 2}, {&anim_clock_4, 4}, {&anim_clock_5, 5}, {&anim_clock_7, 7}});
}

// Every blocked cell of the walk grid, as (column, row).
std::vector<std::pair<int, int>> blocked_cells() {
    std::vector<std::pair<int, int>> cells;
    for (size_t col = 0; col < walk_grid.size(); ++col)
        for (size_t row = 0; row < walk_grid[col].size(); ++row)
            if (walk_grid[col][row] != 0) cells.emplace_back(static_cast<int>(col), static_cast<int>(row));
    return cells;
}

int cell(int col, int row) { return walk_grid[static_cast<size_t>(col)][static_cast<size_t>(row)]; }

class Area6Guns : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_laser, &snd_explo2, &snd_explo3});
        current_area = 6;
        camera_x = 0.0f;
        camera_y = 0.0f;
        set_clocks(1);
    }

    void fresh_listening(const GameSetup& setup) {
        fresh(setup);
        listen({&snd_laser, &snd_explo2, &snd_explo3});
        start_game(setup);
        current_area = 6;
    }


    // One world update of the actor pass and the shot pass, clocks by update.
    static void world_update(int u) {
        set_clocks(u);
        update_actor_list();
        update_enemy_shot_list();
    }
};

// ---- The grid blocker gun (kind 58) ---------------------------------------------------------------

// The cells come from the gun's y: two on the rows of y 567 and 963, four on 689 and 2025, one on
// 1813, none anywhere else. They are blocked from the first frame, blocked again every frame after
// something else frees them, and freed in the frame the gun dies.
TEST_F(Area6Guns, GunBlocksTheCellsOfItsRowEveryFrameAndFreesThemWhenItDies) {
    using Cells = std::vector<std::pair<int, int>>;
    struct Case {
        int x, y;
        Cells cells;
    };
    const Case cases[] = {
        {153, 567, {{8, 28}, {8, 29}}},                    // (160, 560), (160, 580)
        {153, 963, {{8, 47}, {8, 48}}},                    // (160, 956), (160, 976)
        {503, 689, {{25, 34}, {25, 35}, {26, 34}, {26, 35}}},  // (500, 680) .. (520, 700)
        {410, 2025, {{20, 100}, {20, 101}, {21, 100}, {21, 101}}},
        {493, 1813, {{25, 91}}},                           // (500, 1820)
        // A pixel further left, each point falls into the cell before.
        {152, 567, {{7, 28}, {7, 29}}},
        {502, 689, {{24, 34}, {24, 35}, {25, 34}, {25, 35}}},
        {492, 1813, {{24, 91}}},
        {153, 566, {}},
        {153, 568, {}},
        {493, 1000, {}},
        {503, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gun at (" << c.x << ", " << c.y << ")");
        fresh_listening({u"normal", 1});
        c_med& gun = place(c.x, c.y, k_gun);
        gun.last_hitter = 1;
        behave(gun);
        if (blocked_cells() != c.cells) {
            EXPECT_EQ(blocked_cells(), c.cells);
        }
        for (const auto& [col, row] : c.cells) walk_grid[static_cast<size_t>(col)][static_cast<size_t>(row)] = 0;
        behave(gun);
        if (blocked_cells() != c.cells) {
            EXPECT_EQ(blocked_cells(), c.cells) << "written again the next frame";
        }
        gun.damage = 11;  // normal, one player: dies above 10
        const int shots_before = enemy_shot_list->count();
        behave(gun);
        EXPECT_TRUE(blocked_cells().empty());
        EXPECT_EQ(gun.state, 3);
        EXPECT_EQ(gun.remove, 1);
        EXPECT_EQ(p2_score, 140);
        EXPECT_EQ(p1_score, 0);
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 1);
        // The blast and the debris from its middle, in that order, after the pods' release.
        ASSERT_EQ(enemy_shot_list->count(), shots_before + 2);
        const auto blasts = shots_of_type(7);
        const auto debris = shots_of_type(412);
        ASSERT_EQ(blasts.size(), 1u);
        ASSERT_EQ(debris.size(), 1u);
        EXPECT_EQ(blasts[0]->state, 2);
        for (const auto& s : {blasts[0], debris[0]}) {
            EXPECT_EQ(s->x, static_cast<float>(c.x + 17));
            EXPECT_EQ(s->y, static_cast<float>(c.y + 16));
        }
        EXPECT_EQ(enemy_shot_list->last()->kind, 412);
    }
}

// The limit by difficulty and players: at the limit it fights on, one hit more and it dies.
TEST_F(Area6Guns, GunDiesOnlyAboveItsLimit) {
    const int limits[] = {6, 11, 10, 16, 14, 21};
    for (size_t col = 0; col < std::size(k_six_columns); ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        fresh_listening(k_six_columns[col]);
        c_med& gun = place(503, 689, k_gun);
        gun.damage = limits[col];
        behave(gun);
        EXPECT_EQ(gun.state, 0);
        EXPECT_EQ(gun.remove, 0);
        gun.damage = limits[col] + 1;
        behave(gun);
        EXPECT_EQ(gun.remove, 1);
        EXPECT_EQ(p1_score, 140);
    }
}

// The cycle by difficulty and players: the muzzle opens at its start, shuts at 20, and an aimed
// shot (type 51, state 1) leaves (x + 17, y + 18) at 25; the target field flips at 20, so the
// first shot goes to player 2 and the next to player 1.
TEST_F(Area6Guns, GunFiresOnItsCycleAlternatingFromPlayer2) {
    const int periods[] = {110, 90, 100, 86, 80, 74};
    for (size_t col = 0; col < std::size(k_six_columns); ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        fresh_listening(k_six_columns[col]);
        const int period = periods[col];
        c_med& gun = place(153, 567, k_gun);
        std::vector<int> fired_at;
        std::vector<int> targets;
        for (int u = 1; u <= 3 * period + 30; ++u) {
            const size_t before = shots_of_type(51).size();
            set_clocks(u);
            behave(gun);
            const int expect_frame = (u % period) >= 20 ? 0 : (u < period ? 0 : 1);
            if (gun.frame != expect_frame) {
                EXPECT_EQ(gun.frame, expect_frame) << "update " << u;
            }
            const auto shots = shots_of_type(51);
            if (shots.size() == before) continue;
            ASSERT_EQ(shots.size(), before + 1);
            const c_pats& shot = *shots.back();
            fired_at.push_back(u);
            targets.push_back(shot.ib);
            EXPECT_EQ(shot.state, 1);
            EXPECT_EQ(shot.x, 170.0f);
            EXPECT_EQ(shot.y, 585.0f);
        }
        const std::vector<int> expect_at{25, 25 + period, 25 + 2 * period, 25 + 3 * period};
        EXPECT_EQ(fired_at, expect_at);
        EXPECT_EQ(targets, (std::vector<int>{1, 0, 1, 0}));
    }
}

// A held gun keeps its cells and its cycle but fires nothing and keeps its pods; the frame after
// the hold ends it releases them, one pod release (type 50) at (x + 17, y + 16), and fires again.
TEST_F(Area6Guns, HeldGunNeitherFiresNorReleasesItsPodsUntilTheHoldEnds) {
    start_game({u"easy", 1});
    c_med& gun = place(493, 1813, k_gun);
    gun.i6 = 1;
    for (int u = 1; u <= 250; ++u) {
        set_clocks(u);
        behave(gun);
    }
    EXPECT_TRUE(shots_of_type(51).empty());
    EXPECT_TRUE(shots_of_type(50).empty());
    EXPECT_EQ(gun.i4, 0);
    EXPECT_EQ(gun.i7, 250 % 110);
    EXPECT_EQ(gun.i14, 1) << "the target still flips at 20 of each cycle";
    EXPECT_EQ(cell(25, 91), 1);
    gun.i6 = 0;
    for (int u = 251; u <= 400; ++u) {
        set_clocks(u);
        behave(gun);
        if (u == 251) {
            const auto releases = shots_of_type(50);
            ASSERT_EQ(releases.size(), 1u);
            EXPECT_EQ(releases[0]->x, 510.0f);
            EXPECT_EQ(releases[0]->y, 1829.0f);
        }
    }
    EXPECT_EQ(shots_of_type(50).size(), 1u) << "the pods leave once";
    const auto shots = shots_of_type(51);
    ASSERT_EQ(shots.size(), 1u);  // at 355 (25 of the fourth cycle), after the fourth flip at 350
    EXPECT_EQ(shots[0]->ib, 0);
}

// A gun already flagged for removal in the update it first runs (the actors behind the checkpoint,
// when the area starts again there) still takes its one turn: it blocks its cells and releases its
// pods, which circle on without it.
TEST_F(Area6Guns, GunFlaggedBeforeItsFirstTurnStillReleasesItsPods) {
    start_game({u"normal", 1});
    c_med& gun = place(153, 567, k_gun);
    gun.remove = 1;
    world_update(1);
    EXPECT_TRUE(actors_of_kind(k_gun).empty());
    EXPECT_EQ(cell(8, 28), 1);
    EXPECT_EQ(cell(8, 29), 1);
    EXPECT_EQ(actors_of_kind(k_pod).size(), 8u);
    world_update(2);
    const auto pods = actors_of_kind(k_pod);
    ASSERT_EQ(pods.size(), 8u);
    for (const auto& pod : pods) EXPECT_EQ(pod->state, 0);
    EXPECT_EQ(cell(8, 28), 1) << "nobody frees the cells of a gun that went without dying";
}

// A game the rows have no column for: the cycle stands still and fires nothing, the limit is not
// tested; the cells and the pods do not need a number.
TEST_F(Area6Guns, UnknownGameSkipsTheGunsCycleAndLimits) {
    struct Case {
        const char16_t* difficulty;
        int players;
    };
    const Case cases[] = {{u"Normal", 1}, {u"", 1}, {u"hard", 3}, {u"easy", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " players");
        fresh_listening({c.difficulty, c.players});
        c_med& gun = place(153, 567, k_gun);
        gun.i7 = 24;
        gun.damage = 1000;
        c_med& pod = place(300, 300, k_pod);
        pod.damage = 1000;
        behave(gun);
        behave(pod);
        EXPECT_EQ(gun.i7, 24);
        EXPECT_TRUE(shots_of_type(51).empty());
        EXPECT_EQ(gun.remove, 0);
        EXPECT_EQ(pod.remove, 0);
        EXPECT_EQ(cell(8, 28), 1);
        EXPECT_EQ(shots_of_type(50).size(), 1u);
    }
}

// ---- The pods (kind 59) ---------------------------------------------------------------------------

// A pod stands 30 from its centre at the angle of its phase (phase x pi / 360 x pi / 180 radians),
// which then grows by 200: the eight pods of a gun, 5150 apart, stand about 45 degrees apart, and
// each comes round in about 206 frames.
TEST_F(Area6Guns, PodCirclesItsCentreAtRadius30) {
    start_game({u"normal", 1});
    const double per_phase = std::numbers::pi / 360.0 * std::numbers::pi / 180.0;
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(testing::Message() << "pod " << k);
        c_med& pod = *spawn_actor(400, 700, k_pod, 0, 0, k * 5150, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        for (int u = 1; u <= 207; ++u) {
            const int phase = pod.timer;
            set_clocks(u);
            behave(pod);
            EXPECT_EQ(pod.timer, phase + 200);
            EXPECT_EQ(pod.i1, 30);
            EXPECT_EQ(pod.x, 400.0f);
            EXPECT_EQ(pod.y, 700.0f);
            const double angle = phase * per_phase;
            EXPECT_NEAR(pod.f2, 400.0 + 30.0 * std::sin(angle), 1e-3);
            EXPECT_NEAR(pod.f3, 700.0 + 30.0 * std::cos(angle), 1e-3);
            if (u == 1) {
                // Where pod k starts: 45 degrees (less a little) further round than pod k - 1.
                const double degrees = k * 5150 * per_phase * 180.0 / std::numbers::pi;
                EXPECT_NEAR(degrees, 45.0 * k, 0.1 * k + 1e-9);
            }
        }
        EXPECT_EQ(pod.frame, 207 / 4 % 4) << "a frame on each beat of anim_clock_4";
    }
}

TEST_F(Area6Guns, PodStartsBelowItsCentreAndTheThirdBesideIt) {
    struct Case {
        int phase;
        float f2, f3;
    };
    const Case cases[] = {{0, 400.0f, 730.0f}, {20626, 400.0f, 670.0f}};  // about 180 degrees at 20626
    start_game({u"normal", 1});
    for (const Case& c : cases) {
        c_med& pod = *spawn_actor(400, 700, k_pod, 0, 0, c.phase, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        behave(pod);
        EXPECT_NEAR(pod.f2, c.f2, 0.01f) << c.phase;
        EXPECT_NEAR(pod.f3, c.f3, 0.01f) << c.phase;
    }
    c_med& third = *spawn_actor(400, 700, k_pod, 0, 0, 2 * 5150, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    behave(third);
    EXPECT_NEAR(third.f2, 430.0f, 0.01f);
    EXPECT_NEAR(third.f3, 700.0f, 0.1f);
}

// A pod's limit by difficulty and players; shot down, it bursts where it stands (a blast of strip
// 1, snd_explo3 on channel 2) and pays 20 to its last hitter.
TEST_F(Area6Guns, PodIsShotDownOnlyAboveItsLimit) {
    const int limits[] = {3, 4, 4, 7, 6, 9};
    for (size_t col = 0; col < std::size(k_six_columns); ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        fresh_listening(k_six_columns[col]);
        c_med& pod = *spawn_actor(400, 700, k_pod, 0, 0, 5150 * 2, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        pod.last_hitter = 1;
        pod.damage = limits[col];
        behave(pod);
        EXPECT_EQ(pod.remove, 0);
        EXPECT_TRUE(shots_of_type(7).empty());
        pod.damage = limits[col] + 1;
        behave(pod);
        EXPECT_EQ(pod.state, 3);
        EXPECT_EQ(pod.remove, 1);
        EXPECT_EQ(p2_score, 20);
        EXPECT_EQ(heard(snd_explo3, sfx_channel_2), 1);
        const auto blasts = shots_of_type(7);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->state, 1);
        EXPECT_EQ(blasts[0]->x, static_cast<float>(static_cast<int>(pod.f2)));
        EXPECT_EQ(blasts[0]->y, static_cast<float>(static_cast<int>(pod.f3)));
    }
}

// Through the passes: a pod that kills a player goes to state 3 in the contact pass, and in its
// next frame it bursts and pays its last hitter (player 1 unless player 2's shot hit it last).
TEST_F(Area6Guns, PodThatKillsAPlayerPaysItsLastHitter) {
    struct Case {
        int last_hitter;
        int p1, p2;
    };
    const Case cases[] = {{0, 20, 0}, {1, 0, 20}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "last hitter " << c.last_hitter);
        fresh_listening({u"normal", 1});
        // Phase 0: the pod stands at (400, 730); its box is (396, 726, 9 by 9).
        c_med& pod = *spawn_actor(400, 700, k_pod, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
        pod.last_hitter = c.last_hitter;
        auto player = topdown_player(0, 400.0f - 13.0f, 730.0f - 11.0f);  // his body's corner on the pod
        world_update(1);
        EXPECT_GE(player->state, 9) << "killed";
        EXPECT_EQ(pod.state, 3);
        EXPECT_EQ(p1_score + p2_score, 0);
        world_update(2);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        EXPECT_TRUE(actors_of_kind(k_pod).empty());
    }
}

// The gun's first frame releases eight pods round its middle; when it dies its debris catches
// every pod within 80 of its middle in the same update's shot pass, and they burst in the next
// frame without points. A pod of another gun further off circles on.
TEST_F(Area6Guns, PodsAreLostTheFrameAfterTheirGun) {
    start_game({u"hard", 2});
    c_med& gun = place(503, 689, k_gun);
    gun.last_hitter = 0;
    auto other = spawn_actor(700, 706, k_pod, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);  // 180 to the right
    world_update(1);
    auto pods = actors_of_kind(k_pod);
    ASSERT_EQ(pods.size(), 9u);
    std::vector<int> phases;
    for (const auto& p : pods) {
        if (p == other) continue;
        EXPECT_EQ(p->x, 520.0f);
        EXPECT_EQ(p->y, 705.0f);
        phases.push_back(p->timer);
    }
    // Made by the release in the shot pass of update 1, they first circle in update 2.
    EXPECT_EQ(phases, (std::vector<int>{0, 5150, 10300, 15450, 20600, 25750, 30900, 36050}));
    for (int u = 2; u <= 30; ++u) world_update(u);
    gun.damage = 22;
    world_update(31);
    EXPECT_TRUE(actors_of_kind(k_gun).empty());
    EXPECT_EQ(p1_score, 140);
    for (const auto& p : actors_of_kind(k_pod)) EXPECT_EQ(p->state, p == other ? 0 : 4);
    started.clear();
    world_update(32);
    pods = actors_of_kind(k_pod);
    ASSERT_EQ(pods.size(), 1u);
    EXPECT_EQ(pods[0], other);
    EXPECT_EQ(p1_score, 140) << "lost pods pay nothing";
    EXPECT_EQ(heard(snd_explo3, sfx_channel_2), 8);
}

// ---- The biogun (kind 57) -------------------------------------------------------------------------

// The facing the player's offset from the gun (f5 across, f4 down) asks for.
void aim_at(c_med& gun, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    gun.f5 = static_cast<float>(1000.0 * std::sin(radians));
    gun.f4 = static_cast<float>(1000.0 * std::cos(radians));
}

// The base closes a tenth of the remaining angle each frame and takes the shorter way round, also
// across the half turn and while it burns; its reduced angle stays within -180..180.
TEST_F(Area6Guns, BiogunTurnsTheShortWayRound) {
    struct Case {
        float from;
        double toward;
        float wanted;  // f10 after the wrap
        float facing;  // f9 after the frame
        float reduced; // f12
        int state;
    };
    const Case cases[] = {
        {170.0f, -170.0, 190.0f, 172.0f, 172.0f, 0},     {-170.0f, 170.0, -190.0f, -172.0f, -172.0f, 0},
        {179.0f, -170.0, 190.0f, 180.1f, -179.9f, 0},     {0.0f, 90.0, 90.0f, 9.0f, 9.0f, 0},
        {350.0f, 10.0, 370.0f, 352.0f, -8.0f, 0},         {10.0f, -10.0, -10.0f, 8.0f, 8.0f, 3},
        {-90.0f, 90.0, 90.0f, -72.0f, -72.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " toward " << c.toward);
        fresh_listening({u"easy", 1});
        c_med& gun = place(500, 1000, k_biogun, c.state);
        gun.f9 = c.from;
        aim_at(gun, c.toward);
        behave(gun);
        EXPECT_NEAR(gun.f10, c.wanted, 1e-3);
        EXPECT_NEAR(gun.f11, (c.wanted - c.from) * 0.1f, 1e-3);
        EXPECT_NEAR(gun.f9, c.facing, 1e-3);
        EXPECT_NEAR(gun.f12, c.reduced, 1e-3);
    }
    // From 170 to -170 it turns through 180 and settles there, never back through 0.
    fresh_listening({u"easy", 1});
    c_med& gun = place(500, 1000, k_biogun);
    gun.f9 = 170.0f;
    aim_at(gun, -170.0);
    for (int u = 1; u <= 200; ++u) {
        set_clocks(u);
        behave(gun);
        EXPECT_GE(std::fabs(gun.f12), 169.99f) << u;
        EXPECT_EQ(gun.frame, 8) << u;
    }
    EXPECT_NEAR(gun.f12, -170.0f, 1e-3);
}

// Each facing's open sector gives its frame; an angle exactly on the edge between two sectors
// leaves the frame as it was, whichever of the two it was.
TEST_F(Area6Guns, BiogunKeepsItsFrameOnTheExactEdgeOfASector) {
    struct Case {
        float edge;
        int below, above;  // the frames just below and just above the edge
    };
    const Case cases[] = {
        {-11.25f, 15, 0}, {11.25f, 0, 1},    {33.75f, 1, 2},    {56.25f, 2, 3},     {78.75f, 3, 4},
        {101.25f, 4, 5},  {123.75f, 5, 6},   {146.25f, 6, 7},   {168.75f, 7, 8},    {-168.75f, 8, 9},
        {-146.25f, 9, 10}, {-123.75f, 10, 11}, {-101.25f, 11, 12}, {-78.75f, 12, 13}, {-56.25f, 13, 14},
        {-33.75f, 14, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edge " << c.edge);
        for (int kept : {c.below, c.above}) {
            fresh_listening({u"easy", 1});
            c_med& gun = place(500, 1000, k_biogun);
            gun.frame = kept;
            gun.f9 = c.edge;
            aim_at(gun, c.edge);
            behave(gun);
            ASSERT_EQ(gun.f12, c.edge) << "the facing stands exactly on the edge";
            EXPECT_EQ(gun.frame, kept);
        }
        // A hundredth of a degree either side picks the sector's frame.
        for (const auto& [angle, frame] : {std::pair{c.edge - 0.01f, c.below}, std::pair{c.edge + 0.01f, c.above}}) {
            fresh_listening({u"easy", 1});
            c_med& gun = place(500, 1000, k_biogun);
            gun.frame = 99;
            gun.f9 = angle;
            aim_at(gun, angle);
            behave(gun);
            EXPECT_EQ(gun.frame, frame) << angle;
        }
    }
}

// Facing the middle of each sector, the gun shows that frame and its laser segments (type 49, one
// on each beat of anim_clock_2 while the laser is on) leave that frame's muzzle with its direction.
TEST_F(Area6Guns, BiogunFiresFromTheMuzzleOfItsFacing) {
    struct Muzzle {
        int dx, dy, dir;
    };
    const Muzzle muzzles[16] = {{41, 30, 3},  {31, 30, 9},  {27, 32, 4},  {25, 35, 10}, {24, 41, 5},  {24, 45, 11},
                                {28, 49, 6},  {33, 50, 12}, {41, 51, 7},  {48, 53, 13}, {53, 49, 8},  {55, 44, 14},
                                {58, 40, 1},  {56, 36, 15}, {52, 32, 2},  {48, 30, 16}};
    for (int frame = 0; frame < 16; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        fresh_listening({u"normal", 1});
        c_med& gun = place(500, 1000, k_biogun, 0, 1);  // laser on
        const float facing = frame <= 8 ? 22.5f * frame : 22.5f * frame - 360.0f;
        gun.f9 = facing;
        aim_at(gun, facing);
        set_clocks(2);  // anim_clock_2 at 0
        behave(gun);
        EXPECT_EQ(gun.frame, frame);
        const auto segments = shots_of_type(49);
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_EQ(segments[0]->x, 500.0f + static_cast<float>(muzzles[frame].dx));
        EXPECT_EQ(segments[0]->y, 1000.0f + static_cast<float>(muzzles[frame].dy));
        EXPECT_EQ(segments[0]->dir, muzzles[frame].dir);
        EXPECT_EQ(segments[0]->state, 0);
        EXPECT_EQ(segments[0]->ib, 0);
        set_clocks(3);
        behave(gun);
        EXPECT_EQ(shots_of_type(49).size(), 1u) << "nothing off the beat";
    }
}

// The laser comes on when the period returns to 0, only if the box (x + 34, y + 22, 14 by 32)
// touches the view grown by 15 (edges count), with snd_laser on channel 6; at 25 it goes off and
// its length drops to 0. A gun out of view skips that period's laser.
TEST_F(Area6Guns, BiogunLaserComesOnOnlyInViewAndGoesOffAt25) {
    // Gun at (500, 1000): the box is x 534..548, y 1022..1054.
    struct Case {
        float camera_x, camera_y;
        bool on;
    };
    const Case cases[] = {
        {563.0f, 900.0f, true},  {564.0f, 900.0f, false}, {199.0f, 900.0f, true},  {198.0f, 900.0f, false},
        {300.0f, 1069.0f, true}, {300.0f, 1070.0f, false}, {300.0f, 767.0f, true}, {300.0f, 766.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view at (" << c.camera_x << ", " << c.camera_y << ")");
        fresh_listening({u"hard", 2});  // period 130
        camera_x = c.camera_x;
        camera_y = c.camera_y;
        c_med& gun = place(500, 1000, k_biogun);
        gun.i12 = 129;
        for (int u = 1; u <= 30; ++u) {
            set_clocks(u);
            behave(gun);
            if (u == 1) {
                EXPECT_EQ(gun.i12, 0);
                EXPECT_EQ(heard(snd_laser, sfx_channel_6), c.on ? 1 : 0);
            }
            if (u <= 25) {
                EXPECT_EQ(gun.timer, c.on ? 1 : 0) << u;
            } else {
                EXPECT_EQ(gun.timer, 0) << u;
                EXPECT_EQ(gun.i14, 0) << u;
            }
            // Grown on the beats of anim_clock_4 from update 2 (4, 8, .. 24): full length by 24. The
            // period reads 25 in update 26.
            if (u == 25) {
                EXPECT_EQ(gun.i14, c.on ? 6 : 0);
            }
        }
        EXPECT_EQ(shots_of_type(49).empty(), !c.on);
        EXPECT_EQ(heard(snd_laser, sfx_channel_6), c.on ? 1 : 0);
    }
}

// The period by difficulty (the same for one and two players): in view, the laser comes on every
// period, its length growing 1 on each beat of anim_clock_4 up to 6, its segments on every beat of
// anim_clock_2 while it is on; and with an unknown game the period stands still.
TEST_F(Area6Guns, BiogunLaserPeriodByDifficulty) {
    const int periods[] = {150, 150, 140, 140, 130, 130};
    for (size_t col = 0; col < std::size(k_six_columns); ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        fresh_listening(k_six_columns[col]);
        camera_x = 400.0f;
        camera_y = 900.0f;
        c_med& gun = place(500, 1000, k_biogun);
        std::vector<int> on_at;
        int segments_seen = 0;
        for (int u = 1; u <= 2 * periods[col] + 30; ++u) {
            const int was = gun.timer;
            const size_t before = shots_of_type(49).size();
            set_clocks(u);
            behave(gun);
            if (was == 0 && gun.timer == 1) on_at.push_back(u);
            if (u >= periods[col] && u % periods[col] == 24) {
                EXPECT_EQ(gun.i14, 6) << u;
            }
            if (gun.i14 > 6) {
                EXPECT_LE(gun.i14, 6) << u;
            }
            segments_seen += static_cast<int>(shots_of_type(49).size() - before);
        }
        EXPECT_EQ(on_at, (std::vector<int>{periods[col], 2 * periods[col]}));
        // On from period to period + 24 each time: 25 updates, 12 or 13 of them even.
        EXPECT_GE(segments_seen, 24);
        EXPECT_LE(segments_seen, 26);
    }
    fresh_listening({u"Easy", 1});
    c_med& gun = place(500, 1000, k_biogun);
    gun.i12 = 149;
    behave(gun);
    EXPECT_EQ(gun.i12, 149);
    EXPECT_EQ(gun.timer, 0);
}

// A held gun (i6 not 0) keeps switching its laser by the period, but the laser neither grows nor
// fires; let go, it fires at once.
TEST_F(Area6Guns, HeldBiogunNeitherGrowsNorFiresItsLaser) {
    start_game({u"normal", 1});
    camera_x = 400.0f;
    camera_y = 900.0f;
    c_med& gun = place(500, 1000, k_biogun, 0, 1);
    gun.i6 = 1;
    for (int u = 1; u <= 20; ++u) {
        set_clocks(u);
        behave(gun);
    }
    EXPECT_EQ(gun.timer, 1);
    EXPECT_EQ(gun.i14, 0);
    EXPECT_TRUE(shots_of_type(49).empty());
    gun.i6 = 0;
    set_clocks(20);
    behave(gun);
    EXPECT_EQ(gun.i14, 1);
    EXPECT_EQ(shots_of_type(49).size(), 1u);
}

// Above its limit the gun burns: 50 frames, then it is gone. On every beat of anim_clock_7 in
// those frames snd_explo2 plays on channel 1 and its last hitter gets 40 points (seven or eight
// times, by the clock's phase); on every beat of anim_clock_5 two debris shots (type 406) leave
// (x + 44, y + 65), heading 0 and 180. It turns on while it burns but its laser is dead.
TEST_F(Area6Guns, BiogunBurnsFiftyFramesPayingOnTheBeatsOfClock7) {
    const int limits[] = {11, 18, 16, 23, 22, 30};
    const int periods[] = {150, 150, 140, 140, 130, 130};
    for (size_t col = 0; col < std::size(k_six_columns); ++col) {
        for (int phase = 0; phase < 7; ++phase) {
            SCOPED_TRACE(testing::Message() << describe(k_six_columns[col]) << ", phase " << phase);
            fresh_listening(k_six_columns[col]);
            camera_x = 400.0f;
            camera_y = 900.0f;
            c_med& gun = place(500, 1000, k_biogun, 0, 1);
            gun.last_hitter = 1;
            gun.damage = limits[col];
            aim_at(gun, 90.0);
            set_clocks(phase);
            behave(gun);
            ASSERT_EQ(gun.state, 0) << "at its limit it fights on";
            enemy_shot_list->clear();
            gun.damage = limits[col] + 1;
            gun.i12 = periods[col] - 10;  // the period returns to 0 in view while it burns
            int beats_7 = 0;
            int beats_5 = 0;
            int frames = 0;
            size_t segments_at_the_hit = 0;
            for (int u = phase + 1; gun.remove == 0 && frames < 60; ++u, ++frames) {
                set_clocks(u);
                if (anim_clock_7 == 0) ++beats_7;
                if (anim_clock_5 == 0) ++beats_5;
                behave(gun);
                EXPECT_EQ(gun.state, 3);
                // The frame that passes the limit still fires before it tests the limit.
                if (frames == 0) segments_at_the_hit = shots_of_type(49).size();
            }
            EXPECT_EQ(frames, 50);
            EXPECT_EQ(gun.i4, 50);
            EXPECT_TRUE(beats_7 == 7 || beats_7 == 8);
            EXPECT_EQ(p2_score, 40 * beats_7);
            EXPECT_EQ(p1_score, 0);
            EXPECT_EQ(heard(snd_explo2, sfx_channel_1), beats_7);
            EXPECT_EQ(heard(snd_laser, sfx_channel_6), 0);
            EXPECT_EQ(segments_at_the_hit, (phase + 1) % 2 == 0 ? 1u : 0u);
            EXPECT_EQ(shots_of_type(49).size(), segments_at_the_hit) << "a burning gun fires nothing";
            const auto debris = shots_of_type(406);
            ASSERT_EQ(static_cast<int>(debris.size()), 2 * beats_5);
            for (size_t i = 0; i < debris.size(); ++i) {
                const c_pats& d = *debris[i];
                EXPECT_EQ(d.x, 544.0f);
                EXPECT_EQ(d.y, 1065.0f);
                EXPECT_EQ(d.fa, i % 2 == 0 ? 0.0f : 180.0f);
                EXPECT_EQ(d.variant, 2);
                EXPECT_EQ(d.fb, 2.0f);
                EXPECT_EQ(d.ia, 8);
                EXPECT_EQ(d.ib, 10);
                EXPECT_EQ(d.state, 0);
                EXPECT_EQ(d.frame, 0);
                EXPECT_EQ(d.dir, 0);
            }
            EXPECT_GT(gun.f9, 40.0f) << "it turned toward 90 while it burned";
        }
    }
}

// Two players in play: the contact pass picks the nearer player when the period reads 35, and the
// gun keeps turning toward him until the next choice, even after the other comes nearer.
TEST_F(Area6Guns, BiogunKeepsItsTwoPlayerTargetBetweenChoices) {
    start_game({u"easy", 2});
    camera_x = 400.0f;
    camera_y = 900.0f;
    // The muzzle point is (540, 1046); a player's middle is his (x + 19, y + 21).
    c_med& gun = place(500, 1000, k_biogun);
    gun.i12 = 30;
    auto p1 = topdown_player(0, 540.0f - 19.0f, 1046.0f - 21.0f - 100.0f);  // 100 above
    auto p2 = topdown_player(1, 540.0f - 19.0f - 60.0f, 1046.0f - 21.0f);  // 60 to the left
    for (int u = 1; u <= 5; ++u) world_update(u);
    ASSERT_EQ(gun.i12, 35);
    EXPECT_EQ(gun.i7, 1) << "player 2 is nearer";
    EXPECT_EQ(gun.f5, 60.0f);
    EXPECT_EQ(gun.f4, 0.0f);
    // Player 1 walks right up to the muzzle; the gun keeps turning toward player 2 (90 degrees).
    p1->x = 540.0f - 19.0f + 10.0f;
    p1->y = 1046.0f - 21.0f;
    for (int u = 6; u <= 150; ++u) {
        world_update(u);
        if (gun.i12 == 35) break;
        EXPECT_EQ(gun.i7, 1) << u;
        EXPECT_EQ(gun.f5, 60.0f) << u;
    }
    EXPECT_NEAR(gun.f9, 90.0f, 0.5f);
    EXPECT_EQ(gun.frame, 4);
    // At the next choice (period 150: update 155) player 1 is the nearer.
    for (int u = 151; u <= 160 && gun.i12 != 35; ++u) world_update(u);
    ASSERT_EQ(gun.i12, 35);
    EXPECT_EQ(gun.i7, 0);
    EXPECT_EQ(gun.f5, -10.0f);
}

}  // namespace test_area6_guns
}  // namespace zv::test
