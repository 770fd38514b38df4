// Area 6's supply crate, alone and through the actor pass: the two walk-grid cells it claims in every
// update and frees as it bursts, its hit limit by difficulty and player count, the burst (sound,
// explosion, 40 points to the last hitter, eight fragments), the hidden power-ups and find flags of
// the crates at y 1961 and 2005, and a crate that kills a player who walks into it still paying and
// still dropping.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/actor_passes.h"
#include "actors/powerups/powerup.h"
#include "behaviours/behaviour_test_support.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "players/player.h"
#include "players/player_spawn.h"
#include "shell/sound_channels.h"

namespace zv::test {
namespace test_area6_crate {

constexpr int k_crate = 66;
constexpr int k_explosion = 7;
constexpr int k_fragment = 56;

int cell(int col, int row) { return walk_grid[static_cast<size_t>(col)][static_cast<size_t>(row)]; }

std::vector<std::shared_ptr<c_powe>> powerups() {
    std::vector<std::shared_ptr<c_powe>> found;
    for (const auto& p : *powerup_list) found.push_back(p);
    return found;
}

class Area6Crate : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_explo2});
        current_area = 6;
    }
};

// Each crate claims the cells of (x - 13, y - 12) and (x - 13, y - 32): the one it stands on and
// the one above. They are claimed again in every update, whoever freed them, and freed at the burst.
TEST_F(Area6Crate, ClaimsItsTwoCellsEveryUpdateAndFreesThemAtItsBurst) {
    struct Case {
        int x, y;
        int col, row_low, row_high;
    };
    const Case cases[] = {
        {437, 1961, 21, 97, 96},  {437, 2005, 21, 99, 98},  {273, 2292, 13, 114, 113},
        {1020, 2764, 50, 137, 136}, {213, 892, 10, 44, 43}, {33, 52, 1, 2, 1},
        {32, 51, 0, 1, 0},  // x - 13 = 19 and y - 32 = 19: still the first column and row
        {273, 212, 13, 10, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        fresh({u"normal", 1});
        c_med& crate = place(c.x, c.y, k_crate);
        behave(crate);
        EXPECT_EQ(cell(c.col, c.row_low), 1);
        EXPECT_EQ(cell(c.col, c.row_high), 1);
        EXPECT_EQ(cell(c.col + 1, c.row_low), 0);
        EXPECT_EQ(cell(c.col, c.row_low + 1), 0);
        EXPECT_EQ(crate.remove, 0);
        // Another actor frees them: the next update claims them again.
        walk_grid[static_cast<size_t>(c.col)][static_cast<size_t>(c.row_low)] = 0;
        walk_grid[static_cast<size_t>(c.col)][static_cast<size_t>(c.row_high)] = 0;
        behave(crate);
        EXPECT_EQ(cell(c.col, c.row_low), 1);
        EXPECT_EQ(cell(c.col, c.row_high), 1);
        crate.state = 3;
        behave(crate);
        EXPECT_EQ(cell(c.col, c.row_low), 0);
        EXPECT_EQ(cell(c.col, c.row_high), 0);
        EXPECT_EQ(crate.remove, 1);
    }
}

// A limit of N: N hits leave it standing, one more bursts it in the same update. An unknown
// difficulty or player count tests no limit.
TEST_F(Area6Crate, HitLimitByDifficultyAndPlayers) {
    const int limits[] = {3, 6, 5, 9, 8, 12};
    for (size_t i = 0; i < std::size(k_six_columns); ++i) {
        SCOPED_TRACE(describe(k_six_columns[i]));
        fresh(k_six_columns[i]);
        c_med& crate = place(233, 2292, k_crate);
        crate.damage = limits[i];
        behave(crate);
        EXPECT_EQ(crate.state, 0);
        EXPECT_EQ(crate.remove, 0);
        crate.damage = limits[i] + 1;
        behave(crate);
        EXPECT_EQ(crate.state, 3);
        EXPECT_EQ(crate.remove, 1);
    }
    const GameSetup unknown[] = {{u"insane", 1}, {u"normal", 0}, {u"hard", 3}};
    for (const GameSetup& setup : unknown) {
        SCOPED_TRACE(describe(setup));
        fresh(setup);
        c_med& crate = place(233, 2292, k_crate);
        crate.damage = 1000;
        behave(crate);
        EXPECT_EQ(crate.state, 0);
        EXPECT_EQ(crate.remove, 0);
        EXPECT_EQ(cell(11, 114), 1) << "its cells are claimed all the same";
    }
}

// The burst: snd_explo2 on channel 1, an explosion (state 2) and eight fragments (state 2, ib 0 to 7
// in order) at (x - 3, y - 6), 40 points to the player whose shot hit last (none for another value).
TEST_F(Area6Crate, BurstsWithFragmentsAndPaysItsLastHitter) {
    struct Case {
        int hitter;
        int p1, p2;
    };
    const Case cases[] = {{0, 140, 200}, {1, 100, 240}, {2, 100, 200}, {-1, 100, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitter);
        fresh({u"easy", 2});
        p1_score = 100;
        p2_score = 200;
        c_med& crate = place(553, 672, k_crate);
        crate.last_hitter = c.hitter;
        crate.damage = 7;
        behave(crate);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        EXPECT_EQ(crate.remove, 1);
        EXPECT_EQ(started, (std::vector{sound(snd_explo2, sfx_channel_1)}));
        const auto explosions = shots_of_type(k_explosion);
        ASSERT_EQ(explosions.size(), 1u);
        EXPECT_EQ(explosions[0]->x, 550.0f);
        EXPECT_EQ(explosions[0]->y, 666.0f);
        EXPECT_EQ(explosions[0]->state, 2);
        const auto fragments = shots_of_type(k_fragment);
        ASSERT_EQ(fragments.size(), 8u);
        for (size_t i = 0; i < fragments.size(); ++i) {
            EXPECT_EQ(fragments[i]->ib, static_cast<int>(i));
            EXPECT_EQ(fragments[i]->state, 2);
            EXPECT_EQ(fragments[i]->x, 550.0f);
            EXPECT_EQ(fragments[i]->y, 666.0f);
        }
        EXPECT_TRUE(powerups().empty()) << "an ordinary crate hides nothing";
        EXPECT_EQ(hidden_weapon_found_3 + hidden_weapon_found_4, 0);
    }
}

// The crates at y 1961 and 2005 hold a power-up (kind 2 and 5) dropped at (x - 3, y - 6) in state 0
// falling at 3, and set their find flag; a crate one pixel off holds nothing. A hidden crate
// burst again in a later play sets the same flag again and drops again.
TEST_F(Area6Crate, HiddenCratesDropTheirPowerUpAndSetTheirFlag) {
    struct Case {
        float y;
        int* flag;
        int kind;  // 0: nothing hidden
    };
    const Case cases[] = {{1961.0f, &hidden_weapon_found_3, 2},
                          {2005.0f, &hidden_weapon_found_4, 5},
                          {1962.0f, nullptr, 0},
                          {2004.0f, nullptr, 0},
                          {1961.5f, nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        fresh({u"hard", 1});
        for (int play = 1; play <= 2; ++play) {
            SCOPED_TRACE(play);
            powerup_list->clear();
            c_med& crate = place(437, 0, k_crate);
            crate.y = c.y;
            crate.state = 3;
            behave(crate);
            const auto found = powerups();
            if (c.kind == 0) {
                EXPECT_TRUE(found.empty());
                EXPECT_EQ(hidden_weapon_found_3, 0);
                EXPECT_EQ(hidden_weapon_found_4, 0);
                continue;
            }
            EXPECT_EQ(*c.flag, 1);
            EXPECT_EQ(hidden_weapon_found_3 + hidden_weapon_found_4, 1) << "only its own flag";
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0]->kind, c.kind);
            EXPECT_EQ(found[0]->x, 434.0f);
            EXPECT_EQ(found[0]->y, static_cast<float>(static_cast<int>(c.y) - 6));
            EXPECT_EQ(found[0]->state, 0);
            EXPECT_EQ(found[0]->vy, 3.0f);
        }
    }
}

// A player who walks into a whole hidden crate dies on it; the crate is smashed in the same pass
// and bursts in the next update as if shot: its last hitter is paid (player 1 when no shot hit it),
// its power-up drops and its flag is set.
TEST_F(Area6Crate, ACrateThatKillsAPlayerStillPaysAndDrops) {
    struct Case {
        int hitter;
        int p1, p2;
    };
    const Case cases[] = {{0, 40, 0}, {1, 0, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitter);
        fresh({u"normal", 2});
        current_area = 6;
        camera_x = 300.0f;
        camera_y = 1850.0f;
        // His body (x + 13, y + 11, 11 by 21) is x 430..441, y 1990..2011: on the crate's box
        // (x - 12, y - 19, 19 by 16), x 425..444, y 1986..2002.
        const auto player = spawn_player2(417, 1979, 3, 1, 0, 0, 0);
        c_med& crate = place(437, 2005, k_crate);
        crate.last_hitter = c.hitter;
        crate.damage = 1;  // hit once, far from its limit
        update_actor_list();
        EXPECT_EQ(player->state, 9) << "dying";
        EXPECT_EQ(player->lives, 2);
        EXPECT_EQ(crate.state, 3);
        EXPECT_EQ(crate.remove, 0) << "it bursts in its own next turn";
        EXPECT_EQ(cell(21, 99), 1);
        update_actor_list();
        EXPECT_EQ(crate.remove, 1);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
        EXPECT_EQ(hidden_weapon_found_4, 1);
        const auto found = powerups();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->kind, 5);
        EXPECT_EQ(shots_of_type(k_fragment).size(), 8u);
        EXPECT_EQ(cell(21, 99), 0);
        EXPECT_EQ(cell(21, 98), 0);
        EXPECT_EQ(player->lives, 2) << "one life only";
    }
}

}  // namespace test_area6_crate
}  // namespace zv::test
