// The shared players' fixture itself: what its step runs and what the cases can rely on.
#include <gtest/gtest.h>

#include "players/player_world.h"

namespace zv {
namespace test_player_world {

using PlayerWorldStep = test::PlayerWorld;

// The step counts the inputs before the world passes and clears the key presses after them, as
// the host does; the world passes advance the shared clocks once per update.
TEST_F(PlayerWorldStep, StepCountsInputsRunsTheClocksAndClearsPresses) {
    p1_input_device = 2;
    set_pad(0, test::PadReport{.right_trigger = 200});
    press_key(65);
    const int clock_before = anim_clock_3;
    for (int update = 1; update <= 4; ++update) {
        SCOPED_TRACE(update);
        step();
        EXPECT_EQ(held_p1_trigger_51, update);
        EXPECT_EQ(held_p1_trigger_50, 0);
        EXPECT_EQ(anim_clock_3, (clock_before + update) % 3);
        // The press was this update's; after it only the held key remains.
        EXPECT_EQ(key_hit(65), 0);
        EXPECT_EQ(key_down(65), 1);
    }
}

// Hand-made boxes join the terrain in play, in the order given, and the placed players are the
// list's players.
TEST_F(PlayerWorldStep, BoxesAndPlayersArePlacedWhereThePassesLook) {
    add_boxes({test::k_area1_start_floor, {300, 150, 40, 10, 1}});
    const auto one = place_player_on(0, 40, test::k_area1_start_floor.y);
    const auto two = place_player_on(1, 60, test::k_area1_start_floor.y);
    ASSERT_EQ(colbox_list->count(), 2);
    const auto first = colbox_list->first();
    EXPECT_EQ(first->x, 0);
    EXPECT_EQ(first->y, 194);
    EXPECT_EQ(first->w, 817);
    EXPECT_EQ(first->h, 50);
    EXPECT_EQ(first->box_kind, 0);
    EXPECT_EQ(first->active, 1);
    EXPECT_EQ(colbox_list->last()->box_kind, 1);
    EXPECT_FLOAT_EQ(one->y, 161.0f);
    EXPECT_EQ(players(), (std::vector<std::shared_ptr<c_player>>{two, one}));
    EXPECT_EQ(current_area, 1);
    EXPECT_FLOAT_EQ(camera_x, 0.0f);
}

}  // namespace test_player_world
}  // namespace zv
