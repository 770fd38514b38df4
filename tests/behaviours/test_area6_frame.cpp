// The frame every area-6 and area-7 enemy stands on: numbers by difficulty and player count that
// skip a step for a game they have no column for, the aimed-shot target while one or two players
// take part, and the walk-grid writer the blocking kinds share (points to the last hitter are the
// earlier areas' own, tested with their frame).
#include <gtest/gtest.h>

#include "actors/unit_path.h"
#include "behaviours/areas6to7/behaviour_frame.h"
#include "behaviours/behaviour_test_support.h"
#include "data/buffers.h"
#include "data/world.h"

namespace zv::test {
namespace test_area6_frame {

class Area6Frame : public BehaviourWorld {};

TEST_F(Area6Frame, AnUnknownDifficultyOrPlayerCountSelectsNothing) {
    const DifficultyRow<int> row{10, 11, 20, 21, 30, 31};
    const DifficultyOnlyRow<int> only{1, 2, 3};
    struct Case {
        const char16_t* difficulty;
        int players;
        int value;  // -1: none
        int only_value;
    };
    const Case cases[] = {
        {u"easy", 1, 10, 1},   {u"easy", 2, 11, 1}, {u"normal", 1, 20, 2}, {u"normal", 2, 21, 2},
        {u"hard", 1, 30, 3},   {u"hard", 2, 31, 3}, {u"Hard", 1, -1, -1},  {u"", 2, -1, -1},
        {u"normal", 0, -1, -1}, {u"hard", 3, -1, -1},
    };
    for (const Case& c : cases) {
        difficulty = c.difficulty;
        player_count = c.players;
        const int* value = by_difficulty_and_players(row);
        const int* limit = hit_limit_for_players(row);
        const int* alone = by_difficulty_only(only);
        if (c.value < 0) {
            EXPECT_EQ(value, nullptr) << c.players;
            EXPECT_EQ(limit, nullptr) << c.players;
        } else {
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(*value, c.value);
            EXPECT_EQ(*limit, c.value);
        }
        if (c.only_value < 0) {
            EXPECT_EQ(alone, nullptr);
        } else {
            ASSERT_NE(alone, nullptr);
            EXPECT_EQ(*alone, c.only_value);
        }
    }
}

TEST_F(Area6Frame, ALimitOfNKeepsFightingAtNAndTwoPlayersKeepTheirLimitWithOneInPlay) {
    const DifficultyRow<int> limits{4, 6, 8, 12, 16, 24};
    start_game({u"normal", 2});
    players_in_play = 1;  // one player out of lives, waiting to rejoin
    const int limit = *hit_limit_for_players(limits);
    EXPECT_EQ(limit, 12);
    c_med actor;
    actor.damage = limit;
    EXPECT_FALSE(actor.damage > limit);
    actor.damage = limit + 1;
    EXPECT_TRUE(actor.damage > limit);
    // ... while the aimed shots take the whichever-player target.
    EXPECT_EQ(aimed_target(12, 1), 2);
    EXPECT_EQ(aimed_target(19, 0), 3);
}

TEST_F(Area6Frame, AimedShotsFollowTheActorsOwnTargetOnlyWhileTwoPlay) {
    struct Case {
        int in_play;
        int type;
        int own;
        int target;
    };
    const Case cases[] = {{1, 12, 0, 2}, {1, 12, 1, 2}, {1, 19, 1, 3}, {0, 19, 0, 3},
                          {2, 12, 0, 0}, {2, 12, 1, 1}, {2, 19, 1, 1}, {2, 19, 0, 0}};
    for (const Case& c : cases) {
        players_in_play = c.in_play;
        EXPECT_EQ(aimed_target(c.type, c.own), c.target) << c.in_play << " " << c.type << " " << c.own;
    }
}

TEST_F(Area6Frame, TheWalkCellWriterMarksTheCellOfAPointAndLeavesCellsOffTheGrid) {
    auto cell = [](int col, int row) { return walk_grid[static_cast<size_t>(col)][static_cast<size_t>(row)]; };
    set_walk_cell(759.9f, 1999.0f, 1);  // column 37, row 99
    EXPECT_EQ(cell(37, 99), 1);
    EXPECT_EQ(cell(38, 99), 0);
    EXPECT_EQ(cell(37, 100), 0);
    const int changes = walk_grid_changes;
    set_walk_cell(745.0f, 1985.0f, 1);  // the same cell again: the search keeps what it knows
    EXPECT_EQ(walk_grid_changes, changes);
    set_walk_cell(745.0f, 1985.0f, 0);
    EXPECT_EQ(cell(37, 99), 0);
    EXPECT_EQ(walk_grid_changes, changes + 1);
    // The edges of the table, then points past them (-5 / 20 truncates to column 0).
    set_walk_cell(1119.0f, 2839.0f, 1);
    EXPECT_EQ(cell(55, 141), 1);
    set_walk_cell(-5.0f, -5.0f, 1);
    EXPECT_EQ(cell(0, 0), 1);
    const int before = walk_grid_changes;
    for (const auto& [px, py] : {std::pair{1120.0f, 100.0f}, {100.0f, 2840.0f}, {-20.0f, 100.0f}, {100.0f, -25.0f},
                                 {1.0e9f, 1.0e9f}}) {
#ifdef NDEBUG
        set_walk_cell(px, py, 1);
#else
        // A debug build stops at the asking actor; a release build leaves the grid alone.
        EXPECT_DEATH(set_walk_cell(px, py, 1), "off the grid");
#endif
    }
    EXPECT_EQ(walk_grid_changes, before);
    EXPECT_EQ(walk_grid.size(), 56u);
    EXPECT_EQ(walk_grid[0].size(), 142u);
}

TEST_F(Area6Frame, TheGrownViewCountsTouchingEdges) {
    camera_x = 100.0f;
    camera_y = 200.0f;  // grown view: x 85 .. 435, y 185 .. 455
    struct Case {
        PixelRect box;
        bool touches;
    };
    const Case cases[] = {{{75, 300, 10, 10}, true},  {{74, 300, 10, 10}, false}, {{435, 300, 10, 10}, true},
                          {{436, 300, 10, 10}, false}, {{200, 175, 5, 10}, true}, {{200, 456, 5, 5}, false}};
    for (const Case& c : cases) EXPECT_EQ(touches_grown_view(c.box), c.touches) << c.box.x << "," << c.box.y;
}

}  // namespace test_area6_frame
}  // namespace zv::test
