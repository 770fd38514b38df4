// The ship that brings the players into area 1 (type 446 with ib 0): it sinks while braking, hovers,
// climbs away to the right after 250 updates and, once well above the level, clears ship_present
// and leaves the list.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "actors/projectile.h"
#include "data/world.h"
#include "shot_behaviour_support.h"

namespace zv::test {
namespace test_arrival_ship {

class ArrivalShip : public ShotWorld {
protected:
    void SetUp() override {
        ShotWorld::SetUp();
        current_area = 1;
        camera_x = 0.0f;
        camera_y = 0.0f;
        ship_present = 1;  // as the area-1 script sets it
    }
    // Where the area-1 script launches it: at the left edge, on the line above which it is gone.
    static constexpr float k_start_x = 0.0f;
    static constexpr float k_start_y = -150.0f;
    static std::shared_ptr<c_pats> ship(int ib = 0) {
        return spawn_enemy_shot(446, static_cast<int>(k_start_x), static_cast<int>(k_start_y), 0, 0.0f, 0, 0, 0.0f, 0,
                                0, ib);
    }
    static void passes(int n) {
        for (int i = 0; i < n; ++i) pass();
    }
};

TEST_F(ArrivalShip, SinksWhileBrakingThenHovers) {
    const struct Case {
        int updates;
        float sunk;  // y gained since the spawn
        float fd;
        int dir;
        int variant;
    } cases[] = {
        {1, 4.0f, 3.96f, 1, 1},
        {2, 7.96f, 3.92f, 1, 2},
        {50, 151.0f, 2.0f, 1, 50},
        // 100 updates of 4, 3.96, ... 0.04: 202 pixels, then the ship hangs still.
        {101, 202.0f, 0.0f, 1, 101},
        {249, 202.0f, 0.0f, 1, 249},
        {250, 202.0f, 0.0f, 2, 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.updates << " updates");
        enemy_shot_list->clear();
        auto s = ship();
        passes(c.updates);
        EXPECT_NEAR(s->y - k_start_y, c.sunk, 0.01f);
        EXPECT_NEAR(s->fd, c.fd, 0.001f);
        EXPECT_GE(s->fd, 0.0f);
        EXPECT_EQ(s->x, k_start_x);
        EXPECT_EQ(s->dir, c.dir);
        EXPECT_EQ(s->variant, c.variant);
        EXPECT_EQ(s->ib, 0);
        EXPECT_TRUE(in_list(s));
        EXPECT_EQ(ship_present, 1);
    }
}

TEST_F(ArrivalShip, ClimbsAwayToTheRightSpeedingUp) {
    auto s = ship();
    passes(250);
    const float hover_x = s->x;
    const float hover_y = s->y;
    float last_rise = 0.0f;
    for (int i = 1; i <= 60; ++i) {
        const float y_before = s->y;
        pass();
        const float rise = y_before - s->y;
        EXPECT_GE(rise, last_rise) << "climb update " << i;
        last_rise = rise;
        EXPECT_NEAR(s->fd, 0.03f * static_cast<float>(i), 0.001f) << "climb update " << i;
    }
    EXPECT_GT(last_rise, 1.7f);
    // It drifts right half as fast as it climbs.
    EXPECT_NEAR(s->x - hover_x, (hover_y - s->y) / 2.0f, 0.05f);
    EXPECT_EQ(s->variant, 250);  // the count stops with the climb
    EXPECT_EQ(ship_present, 1);
}

TEST_F(ArrivalShip, LeavesOnceWellAboveTheLevelAndClearsShipPresent) {
    auto s = ship();
    int updates = 0;
    float y_before = s->y;
    while (in_list(s) && updates < 2000) {
        y_before = s->y;
        pass();
        ++updates;
        if (in_list(s)) {
            ASSERT_EQ(ship_present, 1) << "update " << updates;
            ASSERT_GE(s->y, -150.0f) << "update " << updates;
        }
    }
    ASSERT_FALSE(in_list(s));
    EXPECT_GT(updates, 250);
    EXPECT_LT(updates, 600);
    EXPECT_GE(y_before, -150.0f);  // the update before it left it was still in the level's band
    EXPECT_LT(s->y, -150.0f);
    EXPECT_EQ(s->ib, 2);
    EXPECT_EQ(ship_present, 0);
}

TEST_F(ArrivalShip, LeavesAtOnceWhenSentAway) {
    auto s = ship(2);
    pass();
    EXPECT_FALSE(in_list(s));
    EXPECT_EQ(ship_present, 0);
    EXPECT_EQ(s->y, k_start_y);
}

TEST_F(ArrivalShip, PartsSwingEveryUpdateAndFramesStepOnClockFive) {
    const struct Case {
        int clock;
        int frame_before, frame_after;
    } cases[] = {{0, 0, 1}, {0, 3, 0}, {1, 2, 2}, {4, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "clock " << c.clock << " frame " << c.frame_before);
        enemy_shot_list->clear();
        set_clocks(c.clock);
        auto s = ship();
        s->frame = c.frame_before;
        s->fa = 12.0f;
        s->fe = 350.0f;
        pass();
        EXPECT_EQ(s->frame, c.frame_after);
        EXPECT_EQ(s->fa, 18.0f);
        EXPECT_EQ(s->fe, 360.0f);
    }
}

}  // namespace test_arrival_ship
}  // namespace zv::test
