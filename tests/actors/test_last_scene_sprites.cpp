// The last scene's flyer (448) and the achievement popup (460) through the enemy-shot pass.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "actors/shots/shot_behaviours.h"
#include "data/world.h"
#include "shot_behaviour_support.h"

namespace zv::test {
namespace test_last_scene_sprites {

class LastSceneSprites : public ShotWorld {};

constexpr float k_pi = 3.14159265f;

// The first step goes along the spawn heading at the spawn speed; every later one at 2 along
// heading 2, whatever the turning angle fa does.
TEST_F(LastSceneSprites, FlyerStepsAtItsSpawnSpeedOnceThenAt2) {
    camera_y = 10000.0f;
    auto s = spawn_enemy_shot(448, 260, 170, 0, 0.0f, 0, 0, 30.0f, 0, 0, 0);
    pass();
    EXPECT_NEAR(s->x, 260.0f + std::sin(30.0f * k_pi / 180.0f) * 30.0f, 1e-3);
    EXPECT_NEAR(s->y, 170.0f + std::cos(30.0f * k_pi / 180.0f) * 30.0f, 1e-3);
    EXPECT_FLOAT_EQ(s->fb, 2.0f);
    const float x = s->x, y = s->y;
    pass();
    EXPECT_NEAR(s->x, x + std::sin(2.0f * k_pi / 180.0f) * 2.0f, 1e-3);
    EXPECT_NEAR(s->y, y + std::cos(2.0f * k_pi / 180.0f) * 2.0f, 1e-3);
}

// Its look, its turning phase and the turn's growth, by the updates it has lived.
TEST_F(LastSceneSprites, FlyerChangesLookAndTurnsByItsAge) {
    struct Case {
        int updates;  // passes run
        int sprite;
        int state;
        float fa;
        float fd;
    };
    // State 0 adds 0.4 for 39 updates; from the 40th state 1 turns back by fd, which grows 0.02 an
    // update from 0 (after n updates fa is 15.6 - 0.02 * (0 + 1 + ... + (n - 40))); from 190 state 2
    // turns the other way with fd from 0 again.
    const Case cases[] = {
        {20, 0, 0, 8.0f, 0.0f},  {21, 2, 0, 8.4f, 0.0f},   {39, 2, 0, 15.6f, 0.0f},
        {40, 2, 1, 15.6f, 0.02f}, {41, 4, 1, 15.58f, 0.04f}, {61, 6, 1, 15.6f - 0.02f * 231.0f, 0.44f},
        {190, 6, 2, 0.0f, 0.04f},
    };
    camera_y = 10000.0f;
    auto s = spawn_enemy_shot(448, 260, 170, 0, 0.0f, 0, 0, 2.0f, 0, 0, 0);
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.updates);
        float fa_before_last = s->fa;
        while (done < c.updates) {
            fa_before_last = s->fa;
            pass();
            ++done;
        }
        EXPECT_EQ(s->variant, c.updates);
        EXPECT_EQ(s->sprite, c.sprite);
        EXPECT_EQ(s->state, c.state);
        EXPECT_NEAR(s->fd, c.fd, 1e-4);
        if (c.state == 2) {
            EXPECT_NEAR(s->fa, fa_before_last, 1e-4);  // fd 0 on the turn, so no change yet
        } else {
            EXPECT_NEAR(s->fa, c.fa, 2e-3);
        }
    }
    // The turn stops growing at 2.
    while (done < 300) {
        pass();
        ++done;
    }
    EXPECT_NEAR(s->fd, 2.0f, 0.041f);
    EXPECT_GE(s->fd, 2.0f);
}

TEST_F(LastSceneSprites, FlyerFramesFollowClock3AndItGoesBelowTheView) {
    camera_y = 0.0f;
    auto s = spawn_enemy_shot(448, 160, 240, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    set_clocks(1);
    pass();
    EXPECT_EQ(s->frame, 0);
    set_clocks(0);
    pass();
    EXPECT_EQ(s->frame, 1);
    pass();
    EXPECT_EQ(s->frame, 0);
    // Spawned with speed 0 it stays at y 240 on its first update, then moves 2 along heading 2
    // (1.9988 down) an update: 249.994 after the 6th, gone on the 7th, which takes it past 250.
    int passes = 3;
    while (in_list(s) && passes < 20) {
        EXPECT_LE(s->y, 250.0f);
        pass();
        ++passes;
    }
    EXPECT_FALSE(in_list(s));
    EXPECT_GT(s->y, 250.0f);
    EXPECT_EQ(passes, 7);
}

// The popup slides down one pixel an update to 3 inside the top of the view, is shown 350
// updates, then slides up until it is 20 above the view.
TEST_F(LastSceneSprites, PopupSlidesInHoldsAndSlidesOut) {
    struct Case {
        int updates;
        float y;  // relative to camera_y
        int dir;
        bool alive;
    };
    const Case cases[] = {
        {1, -9.0f, 0, true},    {12, 2.0f, 0, true},   {13, 3.0f, 0, true},   {14, 3.0f, 0, true},
        {349, 3.0f, 0, true},   {350, 3.0f, 1, true},  {351, 2.0f, 1, true},  {373, -20.0f, 1, true},
        {374, -21.0f, 1, false},
    };
    camera_y = 50.0f;
    auto s = spawn_enemy_shot(460, 10, 40, 0, 0.0f, 0, 0, 0.0f, 0, 0, 5);
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.updates);
        while (done < c.updates) {
            pass();
            ++done;
        }
        EXPECT_FLOAT_EQ(s->y - camera_y, c.y);
        EXPECT_EQ(s->dir, c.dir);
        EXPECT_EQ(in_list(s), c.alive);
    }
}

}  // namespace test_last_scene_sprites
}  // namespace zv::test
