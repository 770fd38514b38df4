// Area 7's grower (kind 93) and its spores (kind 94). The grower: waking only during the lift ride
// once more than 60 px below the view's top (and not while held), its six clock-5 growth steps,
// the forty fragments of its fifth step against the draws from seed 1234, a pair of spores as it
// is grown and one every 28 updates after, its sound once, and the bottom of the shaft at y 1608:
// one cloud, no more spores, none at all for a grower still growing. The spore: its drift, its bob
// between -1.2 and 1.2, and its burst at the far side of the shaft, below y 1623 or when shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
namespace test_area7_grower {

constexpr int k_grower = 93, k_spore = 94, k_fragment = 82, k_cloud = 418, k_explosion = 7;
constexpr int k_ride = 6;

using test::Generator;

// The two walls: a grower's state, where it stands, the way its spores drift and where they and
// its cloud and fragments start beside it.
struct Wall {
    int state;
    int x;
    int spore_dx;
    int cloud_dx;
    int fragment_dx;
    float a_low, a_high;
};
constexpr Wall k_walls[] = {{1, 8375, -24, -60, -4, 0.4f, 2.3f}, {2, 8600, 24, 60, 4, -2.3f, -0.4f}};

class Grower : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        hear();
    }

    void hear() {
        listen({&snd_glass, &snd_explo6});
        current_area = 7;
        area_progress = k_ride;
        camera_x = 8328.0f;
        camera_y = 1300.0f;
        anim_clock_5 = 1;
    }

    void fresh_grower_world() {
        fresh_world();
        hear();
    }

    // One update of the grower with clock 5 at update % 5 (update 0 is a growth step).
    static void grower_update(c_med& g, int update) {
        anim_clock_5 = update % 5;
        behave(g);
    }

    // A grower woken and grown through its fragment step, standing at y.
    static c_med& grown(const Wall& wall, int y) {
        c_med& g = place(wall.x, y, k_grower, wall.state);
        for (int u = 0; g.i1 < 6; ++u) grower_update(g, u);
        return g;
    }

    static size_t count_of(int kind) { return actors_of_kind(kind).size(); }
};

// ---- Waking and growing ---------------------------------------------------------------------------------

// It wakes (i7) only during the lift ride (progress 6), only while not held (i6), and only once it
// lies more than 60 px below the view's top; a woken one stays woken.
TEST_F(Grower, WakesDuringTheRideBelowTheViewsTop) {
    struct Case {
        const char* what;
        float below_view_top;
        int progress;
        int i6;
        int woken;
    };
    const Case cases[] = {
        {"60 below", 60.0f, 6, 0, 0},
        {"60.25 below", 60.25f, 6, 0, 1},
        {"far below", 200.0f, 6, 0, 1},
        {"before the ride", 200.0f, 5, 0, 0},
        {"after the ride", 200.0f, 7, 0, 0},
        {"held", 200.0f, 6, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_grower_world();
        area_progress = c.progress;
        c_med& g = place(8375, 0, k_grower, 1);
        g.y = camera_y + c.below_view_top;
        g.i6 = c.i6;
        behave(g);
        EXPECT_EQ(g.i7, c.woken);
    }
    fresh_grower_world();
    c_med& g = place(8375, 1500, k_grower, 1);
    behave(g);
    area_progress = 7;
    camera_y = 1600.0f;
    behave(g);
    EXPECT_EQ(g.i7, 1);
}

// Woken, it grows a step on each clock-5 update up to 6 (from then on the frame and the timer run);
// unwoken or held it stays as it is.
TEST_F(Grower, GrowsOnClock5OnceWoken) {
    c_med& g = place(8375, 1500, k_grower, 1);
    std::vector<int> steps;
    for (int u = 0; u < 32; ++u) {
        grower_update(g, u);
        steps.push_back(g.i1);
    }
    const std::vector<int> want{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6};
    EXPECT_EQ(steps, want);
    EXPECT_EQ(g.timer, 7);
    EXPECT_EQ(g.frame, 7);

    c_med& sleeping = place(8375, 1300, k_grower, 1);  // not below the view's top + 60
    c_med& held = place(8375, 1500, k_grower, 1);
    held.i7 = 1;
    held.i6 = 1;
    for (int u = 0; u < 40; ++u) {
        grower_update(sleeping, u);
        grower_update(held, u);
    }
    EXPECT_EQ(sleeping.i1, 0);
    EXPECT_EQ(held.i1, 0);
    EXPECT_EQ(held.timer, 0);
}

// The fifth step lasts one clock-5 period: eight fragments in each of its five updates, forty in
// all, each from seven draws in order (look, life, lift, floor, sideways speed by the wall, dy,
// dx) starting 4 px toward the wall's side of the grower and 2 px down.
TEST_F(Grower, ThrowsFortyFragmentsFromItsDraws) {
    for (const Wall& wall : k_walls) {
        SCOPED_TRACE(wall.state);
        fresh_grower_world();
        c_med& g = place(wall.x, 1500, k_grower, wall.state);
        random_seed = 1234;
        std::vector<int> throwing_updates;
        for (int u = 0; u < 40; ++u) {
            const size_t before = shots_of_type(k_fragment).size();
            grower_update(g, u);
            if (shots_of_type(k_fragment).size() != before) throwing_updates.push_back(u);
            if (shots_of_type(k_fragment).size() - before != 0 && shots_of_type(k_fragment).size() - before != 8) {
                ADD_FAILURE() << "update " << u << " threw " << shots_of_type(k_fragment).size() - before;
            }
        }
        EXPECT_EQ(throwing_updates, (std::vector<int>{20, 21, 22, 23, 24}));
        const auto fragments = shots_of_type(k_fragment);
        ASSERT_EQ(fragments.size(), 40u);
        Generator gen{1234};
        for (size_t i = 0; i < fragments.size(); ++i) {
            SCOPED_TRACE(i);
            const float look = gen.next(0.0f, 4.0f);
            const float life = gen.next(20.0f, 35.0f);
            const float lift = gen.next(0.4f, 2.0f);
            const float floor = gen.next(1610.0f, 1629.0f);
            const float a = gen.next(wall.a_low, wall.a_high);
            const float dy = gen.next(-8.0f, 8.0f);
            const float dx = gen.next(-8.0f, 8.0f);
            const c_pats& f = *fragments[i];
            if (f.ib != static_cast<int>(look)) { EXPECT_EQ(f.ib, static_cast<int>(look)); }
            if (f.dir != static_cast<int>(life)) { EXPECT_EQ(f.dir, static_cast<int>(life)); }
            if (f.fb != lift) { EXPECT_EQ(f.fb, lift); }
            if (f.variant != static_cast<int>(floor)) { EXPECT_EQ(f.variant, static_cast<int>(floor)); }
            if (f.fa != a) { EXPECT_EQ(f.fa, a); }
            const float x = static_cast<float>(trunc_to_int(static_cast<float>(wall.x + wall.fragment_dx) + dx));
            const float y = static_cast<float>(trunc_to_int(1502.0f + dy));
            if (f.x != x) { EXPECT_EQ(f.x, x); }
            if (f.y != y) { EXPECT_EQ(f.y, y); }
            if (f.state != 0) { EXPECT_EQ(f.state, 0); }
        }
        EXPECT_EQ(random_seed, gen.seed) << "no draw outside the fragments";
    }
}

// ---- Spores ----------------------------------------------------------------------------------------------

// As it is grown, in one update, two spores: one on the grower (frame 1) and one 24 px to its wall's
// side (frame 0); then one there whenever its release cycle comes round, every 28 updates. All
// drift the wall's way and start sinking at 1.2. Its sound plays once, as it is grown.
TEST_F(Grower, ReleasesAPairThenASporeEvery28) {
    for (const Wall& wall : k_walls) {
        SCOPED_TRACE(wall.state);
        fresh_grower_world();
        c_med& g = place(wall.x, 1500, k_grower, wall.state);
        std::vector<int> release_timers;
        for (int u = 0; u < 200; ++u) {
            const size_t before = count_of(k_spore);
            grower_update(g, u);
            for (size_t i = before; i < count_of(k_spore); ++i) release_timers.push_back(g.timer);
        }
        EXPECT_EQ(release_timers, (std::vector<int>{1, 1, 28, 56, 84, 112, 140, 168}));
        const auto spores = actors_of_kind(k_spore);
        ASSERT_GE(spores.size(), 3u);
        EXPECT_EQ(spores[0]->x, static_cast<float>(wall.x));
        EXPECT_EQ(spores[0]->frame, 1);
        EXPECT_EQ(spores[1]->x, static_cast<float>(wall.x + wall.spore_dx));
        EXPECT_EQ(spores[1]->frame, 0);
        for (const auto& s : spores) {
            if (s.get() != spores[0].get() && s->x != static_cast<float>(wall.x + wall.spore_dx)) {
                EXPECT_EQ(s->x, static_cast<float>(wall.x + wall.spore_dx));
            }
            if (s->y != 1504.0f) { EXPECT_EQ(s->y, 1504.0f); }
            if (s->state != wall.state) { EXPECT_EQ(s->state, wall.state); }
            if (s->f3 != 1.2f) { EXPECT_EQ(s->f3, 1.2f); }
            if (s->timer != 0) { EXPECT_EQ(s->timer, 0); }
        }
        EXPECT_EQ(heard(snd_glass, sfx_channel_8), 1);
    }
}

// Past y 1608 it stops releasing for good and leaves one cloud of spores 60 px to its wall's side.
// At 1608 it goes on.
TEST_F(Grower, StopsForGoodBelow1608WithOneCloud) {
    for (const Wall& wall : k_walls) {
        SCOPED_TRACE(wall.state);
        fresh_grower_world();
        c_med& at_bottom = grown(wall, 1608);
        EXPECT_EQ(at_bottom.i4, 0);
        EXPECT_EQ(count_of(k_spore), 2u);
        EXPECT_TRUE(shots_of_type(k_cloud).empty());

        fresh_grower_world();
        c_med& g = grown(wall, 1500);
        while (g.frame != 27) grower_update(g, 1);
        g.y = 1608.25f;
        grower_update(g, 1);  // its cycle comes round as it passes the bottom
        EXPECT_EQ(g.i4, 1);
        for (int u = 0; u < 100; ++u) grower_update(g, u);
        EXPECT_EQ(count_of(k_spore), 2u) << "nothing after the first pair";
        const auto clouds = shots_of_type(k_cloud);
        ASSERT_EQ(clouds.size(), 1u);
        EXPECT_EQ(clouds[0]->x, static_cast<float>(wall.x + wall.cloud_dx));
        EXPECT_EQ(clouds[0]->y, 1608.0f);
    }
}

// A grower still growing when the lift passes the bottom throws its fragments and grows on, but
// releases no spore at all; its cloud comes all the same.
TEST_F(Grower, StillGrowingAtTheBottomReleasesNothing) {
    c_med& g = place(8600, 1620, k_grower, 2);
    g.i7 = 1;
    g.i1 = 3;
    for (int u = 0; u < 100; ++u) grower_update(g, u);
    EXPECT_EQ(g.i1, 6);
    EXPECT_TRUE(actors_of_kind(k_spore).empty());
    EXPECT_EQ(shots_of_type(k_fragment).size(), 40u);
    ASSERT_EQ(shots_of_type(k_cloud).size(), 1u);
    EXPECT_EQ(shots_of_type(k_cloud)[0]->x, 8660.0f);
}

// Ridden down by the lift 0.2 px an update from y 1440, a grower releases its spores every 28
// updates until it passes 1608, and leaves its cloud in the update it does.
TEST_F(Grower, RiddenToTheBottom) {
    c_med& g = place(8375, 1440, k_grower, 1);
    std::vector<int> release_updates;
    float y_before_cloud = 0.0f, y_at_cloud = 0.0f;
    int cloud_update = -1;
    for (int u = 0; u < 1000; ++u) {
        const float y_before = g.y;
        g.y += 0.2f;
        const size_t spores = count_of(k_spore);
        const size_t clouds = shots_of_type(k_cloud).size();
        grower_update(g, u);
        if (count_of(k_spore) > spores) release_updates.push_back(u);
        if (shots_of_type(k_cloud).size() > clouds) {
            y_before_cloud = y_before;
            y_at_cloud = g.y;
            cloud_update = u;
        }
    }
    ASSERT_GE(release_updates.size(), 2u);
    // The pair as it is grown (timer 1), the next as its cycle first comes round to 0 (timer 28),
    // then every 28.
    EXPECT_EQ(release_updates[0], 25);
    EXPECT_EQ(release_updates[1], 52);
    for (size_t i = 2; i < release_updates.size(); ++i) {
        if (release_updates[i] - release_updates[i - 1] != 28) { ADD_FAILURE() << "release at update " << release_updates[i]; }
    }
    EXPECT_EQ(count_of(k_spore), release_updates.size() + 1);  // the first pair came in one update
    EXPECT_EQ(shots_of_type(k_cloud).size(), 1u);
    EXPECT_LE(y_before_cloud, 1608.0f);
    EXPECT_GT(y_at_cloud, 1608.0f);
    // The last release came in the last cycle before the bottom.
    EXPECT_LT(release_updates.back(), cloud_update);
    EXPECT_LE(cloud_update - release_updates.back(), 28);
}

// ---- The spore -------------------------------------------------------------------------------------------

// It drifts 0.6 px an update its way and bobs: the speed starts at 1.2 and swings to -1.2 and back
// by 0.2 an update, a whole swing in 26 updates, from 5.4 px below its start to 3 px above.
// It passes shots through.
TEST_F(Grower, SporeDriftsAndBobs) {
    for (const Wall& wall : k_walls) {
        SCOPED_TRACE(wall.state);
        fresh_grower_world();
        c_med& s = *spawn_actor(8480, 1500, k_spore, 0, wall.state, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 1.2f);
        std::vector<float> first_swing, second_swing;
        for (int u = 1; u <= 52; ++u) {
            s.shot_through = false;
            behave(s);
            EXPECT_TRUE(s.shot_through);
            (u <= 26 ? first_swing : second_swing).push_back(s.y - 1500.0f);
            if (s.f3 > 1.2f + 1e-5f || s.f3 < -1.2f - 1e-5f) { ADD_FAILURE() << "speed " << s.f3; }
            if (u == 1) { EXPECT_EQ(s.timer, 1); }
            if (u == 13) { EXPECT_EQ(s.timer, 1); }
            if (u == 14) { EXPECT_EQ(s.timer, 0); }
        }
        EXPECT_NEAR(first_swing.back(), 0.0f, 1e-3f);
        EXPECT_NEAR(*std::max_element(first_swing.begin(), first_swing.end()), 5.4f, 1e-3f);
        EXPECT_NEAR(*std::min_element(first_swing.begin(), first_swing.end()), -3.0f, 1e-3f);
        for (size_t i = 0; i < first_swing.size(); ++i) {
            if (std::abs(first_swing[i] - second_swing[i]) > 1e-3f) { ADD_FAILURE() << "update " << i + 27; }
        }
        const float dx = wall.state == 1 ? 0.6f : -0.6f;
        EXPECT_NEAR(s.x, 8480.0f + 52.0f * dx, 0.05f);  // 52 steps of 0.6 in single precision
        EXPECT_EQ(s.remove, 0);
    }
}

// It bursts past the far side of the shaft (x > 8598 drifting right, x < 8377 drifting left), below
// y 1623, or in the update after a hit put it in state 3 or 4: the sound on channel 9, a strip-2
// explosion and a cloud where it stands, and it goes.
TEST_F(Grower, SporeBurstsAtTheShaftsFarSideOrBottom) {
    struct Case {
        const char* what;
        int state;
        float x, y;
        bool bursts;
    };
    const Case cases[] = {
        {"right, short of 8598", 1, 8597.0f, 1500.0f, false},
        {"right, past 8598", 1, 8597.5f, 1500.0f, true},
        {"left, short of 8377", 2, 8378.0f, 1500.0f, false},
        {"left, past 8377", 2, 8377.5f, 1500.0f, true},
        {"right at the near wall", 1, 8370.0f, 1500.0f, false},
        {"left at the near wall", 2, 8605.0f, 1500.0f, false},
        {"just above 1623", 1, 8480.0f, 1621.0f, false},
        {"below 1623", 2, 8480.0f, 1622.0f, true},
        {"hit, drifting right", 3, 8480.0f, 1500.0f, true},
        {"hit, drifting left", 4, 8480.0f, 1500.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_grower_world();
        c_med& s = *spawn_actor(0, 0, k_spore, 0, c.state, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 1.2f);
        s.x = c.x;
        s.y = c.y;
        behave(s);
        EXPECT_EQ(s.remove, c.bursts ? 1 : 0);
        EXPECT_EQ(heard(snd_explo6, sfx_channel_9), c.bursts ? 1 : 0);
        const auto blasts = shots_of_type(k_explosion);
        const auto clouds = shots_of_type(k_cloud);
        ASSERT_EQ(blasts.size(), c.bursts ? 1u : 0u);
        ASSERT_EQ(clouds.size(), c.bursts ? 1u : 0u);
        if (c.bursts) {
            EXPECT_EQ(s.state, c.state == 1 || c.state == 3 ? 3 : 4);
            EXPECT_EQ(blasts[0]->state, 2);
            EXPECT_EQ(blasts[0]->x, static_cast<float>(trunc_to_int(s.x)));
            EXPECT_EQ(blasts[0]->y, static_cast<float>(trunc_to_int(s.y)));
            EXPECT_EQ(clouds[0]->x, blasts[0]->x);
            EXPECT_EQ(clouds[0]->y, blasts[0]->y);
        }
    }
}

}  // namespace test_area7_grower
}  // namespace zv::test
