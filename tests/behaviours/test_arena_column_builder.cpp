// The final arena's column builder (kind 107): six column pieces (shot 105) stacked bottom-up 11
// pixels apart on updates 1, 4, ..., 16, the column reported built and the builder gone in update
// 350 and not before.
#include <gtest/gtest.h>

#include <vector>

#include "actors/projectile.h"
#include "behaviours/behaviour_test_support.h"
#include "data/world.h"

namespace zv::test {
namespace test_arena_column_builder {

constexpr int k_builder = 107, k_column_piece = 105;

class ArenaColumnBuilder : public BehaviourWorld {};

TEST_F(ArenaColumnBuilder, StacksSixPiecesAndReportsTheColumnAt350) {
    start_game({u"easy", 1});
    arena_column_state = 0;
    c_med& builder = place(8487, 1350, k_builder);
    struct Piece {
        int update, y;
    };
    const Piece expected[] = {{1, 1350}, {4, 1339}, {7, 1328}, {10, 1317}, {13, 1306}, {16, 1295}};
    std::vector<Piece> made;
    int left_at = 0;
    for (int u = 1; u <= 400 && left_at == 0; ++u) {
        const size_t before = shots_of_type(k_column_piece).size();
        behave(builder);
        const auto pieces = shots_of_type(k_column_piece);
        for (size_t i = before; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i]->x, 8487.0f);
            made.push_back({u, static_cast<int>(pieces[i]->y)});
        }
        if (u < 350) {
            EXPECT_EQ(arena_column_state, 0) << "update " << u;
        }
        if (builder.remove == 1) left_at = u;
    }
    ASSERT_EQ(made.size(), std::size(expected));
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].update, expected[i].update) << "piece " << i;
        EXPECT_EQ(made[i].y, expected[i].y) << "piece " << i;
    }
    EXPECT_EQ(left_at, 350);
    EXPECT_EQ(arena_column_state, 1);
}

// A builder past its building state fires nothing and never reports.
TEST_F(ArenaColumnBuilder, ABuilderOutOfItsStateStandsStill) {
    c_med& builder = place(8487, 1350, k_builder, 1);
    for (int u = 1; u <= 400; ++u) behave(builder);
    EXPECT_TRUE(shots_of_type(k_column_piece).empty());
    EXPECT_EQ(builder.frame, 0);
    EXPECT_EQ(arena_column_state, 0);
    EXPECT_EQ(builder.remove, 0);
}

}  // namespace test_arena_column_builder
}  // namespace zv::test
