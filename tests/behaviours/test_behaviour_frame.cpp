// The pieces every behaviour shares: the difficulty column, points to the last hitter with and
// without the kill-score factor, the whole-pixel boxes and the aimed-shot target.
#include <gtest/gtest.h>

#include "behaviours/areas1to5/behaviour_frame.h"
#include "behaviours/behaviour_test_support.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_behaviour_frame {

class BehaviourFrame : public BehaviourWorld {};

// Each setup must read the row entry at its own difficulty column; the capitalised "Hard" is
// expected to match no column, so the result is null rather than some default entry.
TEST_F(BehaviourFrame, EachGameReadsItsOwnColumnAndAnUnknownDifficultyNone) {
    const DifficultyRow<int> row{10, 11, 20, 21, 30, 31};
    for (const GameSetup& setup : k_six_columns) {
        start_game(setup);
        const int* value = by_difficulty(row);
        ASSERT_NE(value, nullptr) << describe(setup);
        EXPECT_EQ(*value, row[static_cast<size_t>(difficulty_column())]) << describe(setup);
    }
    // Easy with two players reads the second entry, 11, so the column depends on the player count
    // as well as the difficulty name.
    start_game({u"easy", 2});
    EXPECT_EQ(*by_difficulty(row), 11);
    start_game({u"Hard", 1});
    EXPECT_EQ(by_difficulty(row), nullptr);
}

TEST_F(BehaviourFrame, PointsGoToTheLastHitterScaledWhereTheKindKeepsComing) {
    struct Case {
        int hitter;
        float factor;
        bool scaled;
        int points;
        int p1, p2;
    };
    // Hitter 0 scores for player 1 and hitter 1 for player 2, while 2 and -1 score for nobody;
    // scaled points multiply by the factor and truncate (75 × 0.5 gives 37), and unscaled points
    // ignore it (130 with factor 0 stays 130).
    const Case cases[] = {
        {0, 1.0f, true, 80, 80, 0},   {1, 1.0f, true, 80, 0, 80},  {1, 0.5f, true, 80, 0, 40},
        {0, 0.0f, true, 80, 0, 0},    {0, 0.5f, true, 75, 37, 0},  {0, 0.0f, false, 130, 130, 0},
        {1, 0.5f, false, 1000, 0, 1000}, {2, 1.0f, false, 300, 0, 0}, {-1, 1.0f, true, 80, 0, 0},
        {0, 0.5f, true, 25, 12, 0},   {2, 0.5f, true, 25, 0, 0},
    };
    for (const Case& c : cases) {
        p1_score = 0;
        p2_score = 0;
        kill_score_factor = c.factor;
        c_med actor;
        actor.last_hitter = c.hitter;
        if (c.scaled) {
            award_scaled_points(actor, c.points);
        } else {
            award_points(actor, c.points);
        }
        EXPECT_EQ(p1_score, c.p1) << "hitter " << c.hitter << " factor " << c.factor;
        EXPECT_EQ(p2_score, c.p2) << "hitter " << c.hitter << " factor " << c.factor;
    }
}

TEST_F(BehaviourFrame, ScaledPointsTruncateTheWholeScore) {
    p1_score = 101;
    kill_score_factor = 0.5f;
    c_med actor;
    award_scaled_points(actor, 81);  // 101 + 40.5
    EXPECT_EQ(p1_score, 141);
}

TEST_F(BehaviourFrame, BoxesTruncateOnceAndTouchingEdgesOverlap) {
    c_med actor;
    actor.x = 100.9f;
    actor.y = -3.5f;
    // Offsets are added before truncating toward zero: 100.9 − 7 = 93.9 gives 93, and −3.5 − 16 =
    // −19.5 gives −19, not −20.
    const PixelRect box = actor_box(actor, -7.0f, -16.0f, 15, 33);
    EXPECT_EQ(box.x, 93);
    EXPECT_EQ(box.y, -19);
    camera_x = 200.7f;
    camera_y = 10.2f;
    // A 15-pixel margin fits both corners: 200.7 − 15 = 185.7 gives 185, and 10.2 − 15 = −4.8
    // truncates to −4.
    const PixelRect view = view_with_margin();
    EXPECT_EQ(view.x, 185);
    EXPECT_EQ(view.y, -4);
    EXPECT_EQ(view.w, 350);
    EXPECT_EQ(view.h, 270);
    // The box's right edge (93 + 15 = 108) against a strip starting at 108, then at 109.
    EXPECT_TRUE(rects_touch(box, {108, 0, 5, 5}));
    // The right edge is inclusive, so a strip starting exactly at 108 overlaps the box.
    EXPECT_FALSE(rects_touch(box, {109, 0, 5, 5}));
}

TEST_F(BehaviourFrame, OnePlayerInPlayIsTargetThreeAndTwoDrawAPlayer) {
    players_in_play = 1;
    const int seed_before = random_seed;
    EXPECT_EQ(aimed_shot_target(), 3);
    EXPECT_EQ(random_seed, seed_before) << "no draw for a lone player";
    players_in_play = 2;
    // Resetting the seed makes aimed_shot_target make the same draw as math_rnd(2.0f).
    random_seed = 1234;
    const float draw = math_rnd(2.0f);
    random_seed = 1234;
    EXPECT_EQ(aimed_shot_target(), static_cast<int>(draw));
}

TEST_F(BehaviourFrame, ABlowUpLeavesOneExplosionAtTheWholePixelPosition) {
    c_med actor;
    actor.x = 50.8f;
    actor.y = 70.2f;
    actor.last_hitter = 1;
    // The explosion takes its state from the third field, 2, and the 20 points go to last hitter
    // 1, that is, player 2.
    blow_up(actor, {&snd_explo2, &sfx_channel_1, 2, 20, false});
    const auto explosions = shots_of_type(7);
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0]->x, 50.0f);
    EXPECT_EQ(explosions[0]->y, 70.0f);
    EXPECT_EQ(explosions[0]->state, 2);
    EXPECT_EQ(p2_score, 20);
}

}  // namespace test_behaviour_frame
}  // namespace zv::test
