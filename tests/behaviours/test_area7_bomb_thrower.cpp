// Area 7's bomb thrower (kind 91) and its bomb (kind 92). The thrower: its hit limit by difficulty
// and players (N holds, N + 1 bursts), the 60 points to its last hitter in the update it gives,
// the bang one update into the burst with the bomb only when shot down, the husk after ten updates
// for good, the bottom of the shaft at y 1600 (no bomb, no points), and its frame held by i6. The
// bomb: its fall from rest to 4 and its spin, exploding only below y 1614, and the whole chain
// through the actor pass.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/actor.h"
#include "actors/projectile.h"
#include "actors/whole_pixels.h"
#include "behaviours/behaviour_test_support.h"
#include "data/entities.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"

namespace zv::test {
namespace test_area7_bomb_thrower {

constexpr int k_thrower = 91, k_bomb = 92, k_explosion = 7;
constexpr int k_x = 8450, k_y = 1200;

class BombThrower : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        hear({u"easy", 1});
    }

    void hear(const GameSetup& setup) {
        listen({&snd_powblow, &snd_throw2, &snd_explo5});
        start_game(setup);
        current_area = 7;
        area_progress = 6;
        camera_x = 8328.0f;
        camera_y = 1100.0f;
        anim_clock_5 = 1;
        anim_clock_7 = 1;
    }

    void fresh_thrower_world(const GameSetup& setup) {
        fresh(setup);
        hear(setup);
    }

    static c_med& thrower(int y = k_y) { return place(k_x, y, k_thrower); }

    // The explosions (type 7) standing at (x, y), with their strips.
    static std::vector<int> explosions_at(int x, int y) {
        std::vector<int> strips;
        for (const auto& shot : shots_of_type(k_explosion))
            if (shot->x == static_cast<float>(x) && shot->y == static_cast<float>(y)) strips.push_back(shot->state);
        return strips;
    }
};

// ---- The thrower ----------------------------------------------------------------------------------------

// At N hits it holds its bomb; at N + 1 it is shot down in the next update: i7 1, bursting, its 60
// points paid, and in the same update the bang: the bomb let go at (x - 1, y + 8), the two sounds
// and a strip-2 explosion at (x, y + 7).
TEST_F(BombThrower, HoldsAtItsLimitAndIsShotDownAboveIt) {
    const int limits[] = {3, 5, 5, 8, 7, 10};
    for (int col = 0; col < 6; ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        fresh_thrower_world(k_six_columns[col]);
        c_med& t = thrower();
        t.damage = limits[col];
        behave(t);
        EXPECT_EQ(t.state, 0);
        EXPECT_EQ(t.i7, 0);
        EXPECT_EQ(p1_score, 0);
        EXPECT_TRUE(actors_of_kind(k_bomb).empty());
        t.damage = limits[col] + 1;
        behave(t);
        EXPECT_EQ(t.state, 1);
        EXPECT_EQ(t.i7, 1);
        EXPECT_EQ(t.i1, 1);
        EXPECT_EQ(p1_score, 60);
        const auto bombs = actors_of_kind(k_bomb);
        ASSERT_EQ(bombs.size(), 1u);
        EXPECT_EQ(bombs[0]->x, static_cast<float>(k_x - 1));
        EXPECT_EQ(bombs[0]->y, static_cast<float>(k_y + 8));
        EXPECT_EQ(bombs[0]->state, 0);
        EXPECT_EQ(bombs[0]->f2, 0.0f);
        EXPECT_EQ(explosions_at(k_x, k_y + 7), (std::vector<int>{2}));
        EXPECT_EQ(started, (std::vector<std::pair<const c_Sound*, int>>{sound(snd_powblow, sfx_channel_6),
                                                                         sound(snd_throw2, sfx_channel_7)}));
    }
    // A difficulty or player count no row knows tests no limit.
    for (const GameSetup& setup : {GameSetup{u"insane", 1}, GameSetup{u"hard", 3}}) {
        fresh_thrower_world(setup);
        c_med& t = thrower();
        t.damage = 1000;
        behave(t);
        EXPECT_EQ(t.state, 0);
    }
}

// The points go to the last hitter only, once, times nothing: the kill-score factor plays no part.
TEST_F(BombThrower, PaysItsLastHitterOnce) {
    struct Case {
        int last_hitter;
        int p1, p2;
    };
    const Case cases[] = {{0, 60, 0}, {1, 0, 60}, {2, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last_hitter);
        fresh_thrower_world({u"normal", 2});
        kill_score_factor = 0.0f;
        c_med& t = thrower();
        t.damage = 9;
        t.last_hitter = c.last_hitter;
        for (int u = 0; u < 40; ++u) behave(t);
        EXPECT_EQ(p1_score, c.p1);
        EXPECT_EQ(p2_score, c.p2);
    }
}

// The burst lasts ten updates and leaves a husk at frame 3 that no hit, clock or depth wakes again:
// one bang, one bomb, and it is never removed.
TEST_F(BombThrower, BurstsIntoAHuskForGood) {
    c_med& t = thrower();
    t.damage = 4;
    std::vector<int> counts, states;
    for (int u = 1; u <= 12; ++u) {
        behave(t);
        counts.push_back(t.i1);
        states.push_back(t.state);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10}));
    EXPECT_EQ(states, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(t.frame, 3);
    t.damage = 50;
    t.y = 1700.0f;
    anim_clock_7 = 0;
    for (int u = 0; u < 300; ++u) behave(t);
    EXPECT_EQ(t.state, 2);
    EXPECT_EQ(t.frame, 3);
    EXPECT_EQ(t.i1, 10);
    EXPECT_EQ(t.remove, 0);
    EXPECT_EQ(actors_of_kind(k_bomb).size(), 1u);
    EXPECT_EQ(heard(snd_powblow, sfx_channel_6), 1);
    EXPECT_EQ(p1_score, 60);
}

// Below y 1600 unharmed it starts to burst (no points); its bang follows in the next update,
// without a bomb. One shot down in the same update lets its bomb go all the same.
TEST_F(BombThrower, BurstsAtTheBottomWithoutItsBomb) {
    struct Case {
        float y;
        int damage;
        int state_after_one;
        int i1_after_two;
        size_t bombs;
        int points;
    };
    const Case cases[] = {
        {1600.0f, 0, 0, 0, 0, 0},   // at 1600 it still holds
        {1600.2f, 0, 1, 1, 0, 0},   // just below: bursts, bomb and all
        {1750.0f, 0, 1, 1, 0, 0},
        {1600.2f, 4, 1, 2, 1, 60},  // shot down there: its bomb goes, in the first update
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        SCOPED_TRACE(c.damage);
        fresh_thrower_world({u"easy", 1});
        c_med& t = thrower();
        t.y = c.y;
        t.damage = c.damage;
        behave(t);
        EXPECT_EQ(t.state, c.state_after_one);
        const bool banged_at_once = t.i1 == 1;
        behave(t);
        EXPECT_EQ(t.i1, c.i1_after_two);
        EXPECT_EQ(actors_of_kind(k_bomb).size(), c.bombs);
        EXPECT_EQ(p1_score, c.points);
        const int bangs = c.state_after_one == 0 ? 0 : 1;
        EXPECT_EQ(heard(snd_powblow, sfx_channel_6), bangs);
        EXPECT_EQ(heard(snd_throw2, sfx_channel_7), bangs);
        EXPECT_EQ(explosions_at(k_x, trunc_to_int(c.y + 7.0f)).size(), static_cast<size_t>(bangs));
        if (c.damage == 0 && c.state_after_one == 1) {
            EXPECT_FALSE(banged_at_once) << "the bang waits for the next update";
        }
    }
}

// While it holds its bomb its frame toggles on clock 7, unless i6 holds it; bursting, it stops.
TEST_F(BombThrower, FrameTogglesOnClock7UnlessHeld) {
    c_med& t = thrower();
    c_med& held = thrower();
    held.i6 = 1;
    std::vector<int> frames;
    for (int u = 0; u < 21; ++u) {
        anim_clock_7 = u % 7;
        behave(t);
        behave(held);
        frames.push_back(t.frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(held.frame, 0);
    t.damage = 4;
    behave(t);
    const int frame = t.frame;
    anim_clock_7 = 0;
    behave(t);
    EXPECT_EQ(t.frame, frame);
}

// ---- The bomb --------------------------------------------------------------------------------------------

// From rest it falls 0, 0.2, 0.4 ... pixels an update and keeps the speed it has after 20 updates,
// 4; its spin grows by three times the new speed.
TEST_F(BombThrower, TheBombFallsFromRestToFour) {
    c_med& b = place(k_x, 100, k_bomb);
    behave(b);
    EXPECT_EQ(b.y, 100.0f);
    EXPECT_FLOAT_EQ(b.f2, 0.2f);
    EXPECT_FLOAT_EQ(b.f13, 0.6f);
    for (int u = 2; u <= 19; ++u) behave(b);
    EXPECT_LT(b.f2, 4.0f - 0.1f);
    behave(b);
    EXPECT_NEAR(b.f2, 4.0f, 1e-5f);
    const float top = b.f2;
    for (int u = 21; u <= 30; ++u) behave(b);
    EXPECT_EQ(b.f2, top);
    // y: 0.2 x (0 + 1 + ... + 19) over the first twenty, then 4 an update.
    EXPECT_NEAR(b.y, 100.0f + 38.0f + 10.0f * 4.0f, 1e-3f);
    EXPECT_NEAR(b.f13, 3.0f * (0.2f * 210.0f + 10.0f * 4.0f), 1e-2f);
    EXPECT_EQ(b.state, 0);
    EXPECT_EQ(b.remove, 0);
}

// Its frame steps round 0..3 on clock 5 while it falls.
TEST_F(BombThrower, TheBombTumblesOnClock5) {
    c_med& b = place(k_x, 100, k_bomb);
    std::vector<int> frames;
    for (int u = 0; u < 20; ++u) {
        anim_clock_5 = u % 5;
        behave(b);
        if (anim_clock_5 == 0) frames.push_back(b.frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 0}));
}

// It explodes in the update its y passes 1614, released there or fallen there: the sound on
// channel 2 and a strip-2 explosion where it stands, and it goes.
TEST_F(BombThrower, TheBombExplodesOnlyBelow1614) {
    struct Case {
        int y;
        float f2;
        int updates;
    };
    const Case cases[] = {
        {1615, 0.0f, 1},  // released below: its first update
        {1614, 0.0f, 2},  // at 1614, at rest: one more update
        {1613, 1.0f, 2},  // steps to exactly 1614 first
        {1613, 1.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << ", speed " << c.f2);
        fresh_thrower_world({u"easy", 1});
        c_med& b = place(k_x, c.y, k_bomb);
        b.f2 = c.f2;
        int updates = 0;
        while (b.remove == 0 && updates < 50) {
            behave(b);
            ++updates;
        }
        EXPECT_EQ(updates, c.updates);
        EXPECT_EQ(b.state, 1);
        EXPECT_EQ(heard(snd_explo5, sfx_channel_2), 1);
        EXPECT_EQ(explosions_at(k_x, trunc_to_int(b.y)), (std::vector<int>{2}));
    }
}

// Through the actor pass: a thrower past its limit lets its bomb go in that pass, and the new bomb
// takes its first fall step in the same pass (the walk had not passed the list's last actor, a
// husk here); the bomb explodes at the bottom, the husk stays.
TEST_F(BombThrower, TheChainThroughTheActorPass) {
    c_med& t = thrower(1590);
    t.damage = 4;
    c_med& husk = place(8500, 1600, k_thrower, 2);
    husk.frame = 3;
    update_actor_list();
    auto bombs = actors_of_kind(k_bomb);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_FLOAT_EQ(bombs[0]->f2, 0.2f) << "the bomb ran its behaviour in the pass that made it";
    const std::shared_ptr<c_med> bomb = bombs[0];
    for (int u = 0; u < 40 && bomb->remove == 0; ++u) update_actor_list();
    EXPECT_TRUE(actors_of_kind(k_bomb).empty());
    EXPECT_GT(bomb->y, 1614.0f);
    ASSERT_EQ(actors_of_kind(k_thrower).size(), 2u);
    EXPECT_EQ(actors_of_kind(k_thrower)[0]->state, 2);
    EXPECT_EQ(actors_of_kind(k_thrower)[1]->state, 2);
    EXPECT_EQ(heard(snd_explo5, sfx_channel_2), 1);
}

}  // namespace test_area7_bomb_thrower
}  // namespace zv::test
