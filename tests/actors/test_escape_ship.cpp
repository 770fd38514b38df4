// The ship that flies the players away after the last boss (type 446 with ib 1): it lifts off
// braking, touches down and drags the view down with it, then holds still while the view pans left
// and down; at its 200th update of holding the escape's second phase begins and the
// ending request is cleared, and at its 450th (50 a second) or 500th (60) the ending is asked for.
#include <gtest/gtest.h>

#include <memory>

#include "actors/projectile.h"
#include "data/settings.h"
#include "data/world.h"
#include "shot_behaviour_support.h"

namespace zv::test {
namespace test_escape_ship {

class EscapeShip : public ShotWorld {
protected:
    void SetUp() override {
        ShotWorld::SetUp();
        current_area = 7;
        camera_x = 8000.0f;
        camera_y = 1300.0f;
        escape_phase = 1;
        ending_request = 0;
        update_rate = 60;
    }
    void TearDown() override {
        update_rate = 60;
        ShotWorld::TearDown();
    }
    static constexpr float k_start_y = 1500.0f;
    static std::shared_ptr<c_pats> ship() {
        return spawn_enemy_shot(446, 8200, static_cast<int>(k_start_y), 0, 0.0f, 0, 0, 0.0f, 0, 0, 1);
    }
    static void passes(int n) {
        for (int i = 0; i < n; ++i) pass();
    }
    // Updates of lifting: 9 braking by 0.2 an update drops below 0 on the 45th or 46th.
    static int lifting_updates(const std::shared_ptr<c_pats>& s) {
        int n = 0;
        while (s->dir != 2 && n < 100) {
            pass();
            ++n;
        }
        return n;
    }
};

// It climbs while fd is above 5 (9, 8.8, ... about 5: 142 to 147 pixels) and brakes by 0.2 an
// update; at fd 5 it touches down (the contact step marks it, sprite 1, escape phase 1), and from
// then on the view sinks by each lowered fd while ic counts those updates, until fd falls below 0:
// fd 0, and the ship holds.
TEST_F(EscapeShip, LiftsOffBrakingThenDragsTheViewDownUntilItStops) {
    auto s = ship();
    pass();
    EXPECT_EQ(s->dir, 1);
    EXPECT_NEAR(s->fd, 8.8f, 0.001f);
    EXPECT_NEAR(k_start_y - s->y, 9.0f, 0.001f);
    EXPECT_EQ(camera_y, 1300.0f);
    int dragging = 0, updates = 1;  // updates begun touched down
    float sunk = 0.0f;
    while (s->dir != 2 && updates < 100) {
        const float view = camera_y;
        const float y = s->y;
        const bool touched_down = s->sprite == 1;
        const float lowered = s->fd - 0.2f;  // the view moves by the braked speed, even the last, below 0
        pass();
        ++updates;
        if (touched_down) {
            ++dragging;
            sunk += camera_y - view;
            EXPECT_NEAR(camera_y - view, lowered, 0.001f) << "update " << updates;
            EXPECT_EQ(s->y, y) << "it climbs no more once it drags the view";
        } else {
            EXPECT_EQ(camera_y, view) << "update " << updates;
        }
    }
    EXPECT_EQ(s->dir, 2);
    EXPECT_EQ(s->fd, 0.0f);
    EXPECT_GE(k_start_y - s->y, 142.0f);
    EXPECT_LE(k_start_y - s->y, 147.1f);
    EXPECT_EQ(s->sprite, 1);
    EXPECT_EQ(escape_phase, 1);
    EXPECT_GT(dragging, 20);
    EXPECT_EQ(s->ic, dragging);
    EXPECT_NEAR(sunk, camera_y - 1300.0f, 0.01f);
    EXPECT_GT(sunk, 45.0f);
    EXPECT_LT(sunk, 61.0f);
    EXPECT_EQ(s->ig, 0);
}

// Holding, the view stays until the hand-over at 200; then the pan speeds up by 0.08 an update to
// 7, moving the view left by fd and down by half of it; the ship itself stays put.
TEST_F(EscapeShip, TheViewPansAwayFromTheStillShipAfterTheHandOver) {
    auto s = ship();
    lifting_updates(s);
    const float ship_x = s->x, ship_y = s->y;
    const float view_x = camera_x, view_y = camera_y;
    ending_request = 1;
    passes(199);
    EXPECT_EQ(s->ig, 199);
    EXPECT_EQ(camera_x, view_x);
    EXPECT_EQ(escape_phase, 1);
    EXPECT_EQ(ending_request, 1);
    pass();  // the 200th
    EXPECT_EQ(escape_phase, 2);
    EXPECT_EQ(ending_request, 0);
    EXPECT_EQ(camera_x, view_x);
    pass();
    EXPECT_NEAR(s->fd, 0.08f, 0.0001f);
    EXPECT_NEAR(view_x - camera_x, 0.08f, 0.001f);
    EXPECT_NEAR(camera_y - view_y, 0.04f, 0.001f);
    passes(150);
    EXPECT_NEAR(s->fd, 7.0f, 0.09f);
    EXPECT_LT(s->fd, 7.08f);
    EXPECT_NEAR(camera_y - view_y, (view_x - camera_x) / 2.0f, 0.01f);
    EXPECT_EQ(s->x, ship_x);
    EXPECT_EQ(s->y, ship_y);
}

TEST_F(EscapeShip, AsksForTheEndingAtItsRatesUpdate) {
    const struct Case {
        int rate;
        int asks_at;
    } cases[] = {{50, 450}, {60, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " a second");
        enemy_shot_list->clear();
        update_rate = c.rate;
        ending_request = 0;
        auto s = ship();
        lifting_updates(s);
        passes(c.asks_at - 1);
        EXPECT_EQ(ending_request, 0);
        pass();
        EXPECT_EQ(s->ig, c.asks_at);
        EXPECT_EQ(ending_request, 1);
        EXPECT_TRUE(in_list(s));
    }
}

}  // namespace test_escape_ship
}  // namespace zv::test
