// Area 7's falling glass (kind 84): the glint from a drawn first frame, its pause and the alpha it
// drives between 0.3 and 1; bobbing only for placements that bob; the pane at exactly x 6994 lets go
// once the hidden extra life is uncovered, falls faster and faster, and shatters at y 1532 into five
// numbered shards with its sound; left behind by the view it goes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/actor.h"
#include "actors/placement.h"
#include "actors/projectile.h"
#include "behaviours/behaviour_test_support.h"
#include "data/entities.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area7_glass {

constexpr int k_glass = 84;
constexpr int k_shard = 452;

using test::Generator;

void set_clocks(int update) { set_clock_periods(update, {{&anim_clock_4, 4}, {&anim_clock_40, 40}}); }

class FallingGlass : public ListeningWorld {
protected:
    void SetUp() override {
        ListeningWorld::SetUp();
        listen({&snd_glass});
        current_area = 7;
        camera_x = 6900.0f;
        camera_y = 1300.0f;
    }
    // A pane as the level places it: it hangs (state 0) unless told to bob.
    static c_med& pane(int x, int y, int state = 0) { return place(x, y, k_glass, state); }
};

// Only the pane standing exactly on x 6994 lets go, and only once the life is uncovered; the others
// glint on where they hang.
TEST_F(FallingGlass, OnlyThePaneAtX6994LetsGoOnceTheLifeIsUncovered) {
    struct Case {
        float x;
        int uncovered;
        bool falls;
    };
    const Case cases[] = {
        {6994.0f, 1, true},  {6993.0f, 1, false},  {6995.0f, 1, false}, {6994.25f, 1, false},
        {6994.0f, 0, false}, {6994.0f, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << ", uncovered " << c.uncovered);
        fresh_world();
        camera_x = 6900.0f;
        camera_y = 1300.0f;
        hidden_life_opened = c.uncovered;
        c_med& p = pane(0, 1400);
        p.x = c.x;
        run_updates(p, 1, 200, set_clocks);
        if (c.falls) {
            EXPECT_EQ(p.i7, 2);
            EXPECT_EQ(p.y, 1532.0f);
            EXPECT_EQ(p.remove, 1);
        } else {
            EXPECT_EQ(p.i7, 0);
            EXPECT_EQ(p.y, 1400.0f);
            EXPECT_EQ(p.remove, 0);
            EXPECT_TRUE(shots_of_type(k_shard).empty());
        }
    }
}

// The fall: 0.4 in its first update, 0.2 more each update after; past 1532 it stops on 1532 and
// shatters once: snd_glass on channel 2 and the five shards around (x, 1532), each with its number.
TEST_F(FallingGlass, FallsFasterAndShattersAt1532IntoFiveShards) {
    c_med& p = pane(6994, 1450);
    set_clocks(1);
    behave(p);
    ASSERT_EQ(p.i7, 0) << "nothing uncovered yet";
    hidden_life_opened = 1;
    float y = 1450.0f;
    float speed = 0.4f;
    int u = 1;
    while (true) {
        ++u;
        set_clocks(u);
        behave(p);
        y += speed;
        speed += 0.2f;
        if (y > 1532.0f) break;
        ASSERT_EQ(p.y, y) << u;
        ASSERT_EQ(p.f2, speed) << u;
        ASSERT_EQ(p.i7, 1);
        ASSERT_EQ(p.remove, 0);
        ASSERT_EQ(heard(snd_glass, sfx_channel_2), 0);
        // The item's own behaviour clears the flag again: a falling pane falls on regardless.
        hidden_life_opened = 0;
    }
    EXPECT_EQ(p.y, 1532.0f);
    EXPECT_EQ(p.i7, 2);
    EXPECT_EQ(p.remove, 1);
    EXPECT_EQ(heard(snd_glass, sfx_channel_2), 1);
    EXPECT_EQ(started.size(), 1u);
    struct Shard {
        float x, y, fa, fb;
    };
    const Shard want[] = {{6989, 1524, 2.1f, -2.0f},
                          {6985, 1537, 1.2f, -1.0f},
                          {6999, 1541, 0.0f, 0.3f},
                          {7004, 1530, 0.9f, 0.8f},
                          {7001, 1523, 2.0f, 1.5f}};
    const auto shards = shots_of_type(k_shard);
    ASSERT_EQ(shards.size(), 5u);
    for (size_t i = 0; i < shards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shards[i]->x, want[i].x);
        EXPECT_EQ(shards[i]->y, want[i].y);
        EXPECT_EQ(shards[i]->fa, want[i].fa);
        EXPECT_EQ(shards[i]->fb, want[i].fb);
        EXPECT_EQ(shards[i]->ib, static_cast<int>(i));
        EXPECT_EQ(shards[i]->state, 0);
    }
    EXPECT_EQ(shots_of_type(k_shard).size(), 5u);
}

// Landing on y 1532 exactly is not past it: from 1531 the pane steps 0.4 and 0.6 onto the line and
// hangs there falling; the next step (0.8) takes it past, and it shatters on the line.
TEST_F(FallingGlass, ShattersOnlyOncePastTheLine) {
    hidden_life_opened = 1;
    c_med& p = pane(6994, 1531);
    set_clocks(1);
    behave(p);
    EXPECT_FLOAT_EQ(p.y, 1531.4f);
    EXPECT_EQ(p.i7, 1);
    set_clocks(2);
    behave(p);
    EXPECT_EQ(p.y, 1532.0f);
    EXPECT_EQ(p.i7, 1);
    EXPECT_EQ(p.remove, 0);
    EXPECT_TRUE(shots_of_type(k_shard).empty());
    set_clocks(3);
    behave(p);
    EXPECT_EQ(p.y, 1532.0f);
    EXPECT_EQ(p.i7, 2);
    EXPECT_EQ(p.remove, 1);
    EXPECT_EQ(shots_of_type(k_shard).size(), 5u);
}

// The first update draws the first glint frame; panes placed together so glint out of step. No
// later update draws.
TEST_F(FallingGlass, TheFirstFrameIsDrawnOnceSoPanesGlintOutOfStep) {
    random_seed = 1234;
    Generator gen{1234};
    c_med& a = pane(7000, 1400);
    c_med& b = pane(7020, 1400);
    set_clocks(1);  // clock 4 at 1: the frames do not step
    behave(a);
    behave(b);
    EXPECT_EQ(a.frame, static_cast<int>(gen.next(0.0f, 8.0f)));
    EXPECT_EQ(b.frame, static_cast<int>(gen.next(0.0f, 8.0f)));
    EXPECT_NE(a.frame, b.frame) << "seed 1234 draws two different frames";
    EXPECT_EQ(a.i14, 1);
    EXPECT_EQ(random_seed, gen.seed);
    run_updates(a, 2, 300, set_clocks);
    EXPECT_EQ(random_seed, gen.seed);
}

// The glint steps on clock 4 past frame 7, back to 0, then rests 50 updates; the alpha climbs by
// 0.06 over frames 1 to 4 up to 1 and falls back to 0.3 otherwise.
TEST_F(FallingGlass, GlintsRestsAndShinesWithinItsBounds) {
    c_med& p = pane(7000, 1400);
    p.i14 = 1;  // past its first update
    std::vector<int> rest_starts, rest_ends;
    float highest = 0.0f, lowest = 2.0f;
    int last_timer = p.timer;
    for (int u = 1; u <= 400; ++u) {
        set_clocks(u);
        const int frame_before = p.frame;
        const float alpha_before = p.alpha;
        behave(p);
        if (p.timer == 0 && anim_clock_4 != 0) { EXPECT_EQ(p.frame, frame_before) << u; }
        if (p.timer != last_timer) (p.timer == 1 ? rest_starts : rest_ends).push_back(u);
        last_timer = p.timer;
        const bool bright = p.frame >= 1 && p.frame <= 4;
        const float expected = bright ? std::fmin(alpha_before + 0.06f, 1.0f) : std::fmax(alpha_before - 0.06f, 0.3f);
        EXPECT_FLOAT_EQ(p.alpha, expected) << u;
        highest = std::fmax(highest, p.alpha);
        lowest = std::fmin(lowest, p.alpha);
    }
    // From frame 0 at update 0: steps on 4, 8, .. 32; frame 8 at 32 rests; the rest counts to 50.
    ASSERT_GE(rest_starts.size(), 2u);
    EXPECT_EQ(rest_starts[0], 32);
    ASSERT_GE(rest_ends.size(), 1u);
    EXPECT_EQ(rest_ends[0], 32 + 49);
    EXPECT_EQ(highest, 1.0f);
    EXPECT_EQ(lowest, 0.3f);
}

// Bobbing: a placement in state 1 moves down a pixel as clock 40 wraps and up again at 20; another
// state, or one with i6 set, hangs still.
TEST_F(FallingGlass, BobsOnlyInStateOneWithoutI6) {
    struct Case {
        int state, i6;
        bool bobs;
    };
    for (const Case& c : {Case{1, 0, true}, Case{0, 0, false}, Case{2, 0, false}, Case{1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " i6 " << c.i6);
        fresh_world();
        camera_x = 6900.0f;
        c_med& p = pane(7000, 1400, c.state);
        p.i6 = c.i6;
        std::vector<float> ys;
        for (int u = 38; u <= 62; ++u) {
            set_clocks(u);
            behave(p);
            if (u == 39 || u == 40 || u == 59 || u == 60) ys.push_back(p.y);
        }
        const std::vector<float> want =
            c.bobs ? std::vector<float>{1400, 1401, 1401, 1400} : std::vector<float>{1400, 1400, 1400, 1400};
        EXPECT_EQ(ys, want);
    }
}

// Left behind: gone once x is more than 60 left of the view.
TEST_F(FallingGlass, GoesWhenMoreThan60LeftOfTheView) {
    for (float x : {6840.0f, 6839.0f}) {
        fresh_world();
        camera_x = 6900.0f;
        c_med& p = pane(0, 1400);
        p.x = x;
        set_clocks(1);
        behave(p);
        EXPECT_EQ(p.remove, x < 6840.0f ? 1 : 0) << x;
    }
}

// Through the passes: the falling pane still kills a player it falls onto.
TEST_F(FallingGlass, KillsAPlayerOnTheWayDown) {
    hidden_life_opened = 1;
    auto p = spawn_actor(6994, 1480, k_glass, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    auto player = place_player(0, 6994.0f, 1500.0f, 1, 3, 0, 0, 1, 1);
    int u = 0;
    while (player->state != 13 && player->state != 14 && u < 40) {
        set_clocks(++u);
        update_actor_list();
    }
    EXPECT_TRUE(player->state == 13 || player->state == 14);
    EXPECT_EQ(player->lives, 2);
    EXPECT_GT(p->y, 1480.0f) << "it fell onto him";
    EXPECT_LT(p->y, 1532.0f);
}

}  // namespace test_area7_glass
}  // namespace zv::test
