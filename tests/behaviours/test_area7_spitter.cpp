// The emerging spitter of area 7's lift ride (kind 95): it starts to rise below y 1710 unless held,
// grips the lift's floor at 1670 (the lift slows by 0.05, in single precision), pushes its head up
// and spits once its head is above 1675 and its mouth has stayed shut long enough; its hit limit by
// difficulty and players at N and N + 1; shot down it bursts on clock 7 for 40 updates against the
// draws from seed 1234, pays 20 points a burst, spoils "Lifting" and gives the lift its 0.05 back;
// thrown off at the lift's arrival it falls out of the view and spoils nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/actor_passes.h"
#include "actors/placement.h"
#include "actors/projectile.h"
#include "behaviours/behaviour_test_support.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area7_spitter {

constexpr int k_spitter = 95;
constexpr int k_spit = 83, k_explosion = 7;

// The world clocks as they stand `u` updates into a game.
void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_3, 3}, {&anim_clock_4, 4}, {&anim_clock_5, 5}, {&anim_clock_7, 7}});
}

// Clocks that never come round: the frame, the mouth and the bursts stand still.
void hold_clocks(int) {
    anim_clock_3 = 1;
    anim_clock_4 = 1;
    anim_clock_5 = 1;
    anim_clock_7 = 1;
}

using test::Generator;

class Area7Spitter : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        hear({u"easy", 1});
    }

    void hear(const GameSetup& setup) {
        listen({&snd_crawl, &snd_short, &snd_explo2});
        start_game(setup);
        current_area = 7;
        area_progress = 6;
        camera_x = 8328.0f;
        camera_y = 1450.0f;
        set_clocks(1);
    }

    void fresh_spitter_world(const GameSetup& setup) {
        fresh(setup);
        hear(setup);
    }

    // A spitter at (x, y) in a state; placed ones are whole pixels, the ride's are not.
    static c_med& spitter_at(float x, float y, int state = 0) {
        c_med& s = place(0, 0, k_spitter, state);
        s.x = x;
        s.y = y;
        return s;
    }

    // One that has just gripped the floor at x 8400.
    static c_med& emerged() {
        c_med& s = spitter_at(8400.0f, 1670.0f, 2);
        s.f3 = 1730.0f;
        return s;
    }

    // Updates first .. last of the spitter alone; stops early once it is marked for removal.
    static int run_until_removed(c_med& s, int first, int last, void (*clocks)(int)) {
        for (int u = first; u <= last; ++u) {
            clocks(u);
            behave(s);
            if (s.remove == 1) return u;
        }
        return 0;
    }
};

// ---- Rising and gripping --------------------------------------------------------------------------------

// It starts to rise (state 1, 5 pixels up in the same update) only when its y is greater than 1710,
// it still rides (state 0) and nothing holds it (i6).
TEST_F(Area7Spitter, StartsToRiseOnlyBelow1710) {
    struct Case {
        float y;
        int state, hold;
        int state_after;
        float y_after;
    };
    const Case cases[] = {
        {1710.0f, 0, 0, 0, 1710.0f},     {1710.5f, 0, 0, 1, 1705.5f}, {1800.0f, 0, 0, 1, 1795.0f},
        {1800.0f, 0, 1, 0, 1800.0f},     {300.0f, 0, 0, 0, 300.0f},   {1800.0f, 1, 0, 1, 1795.0f},
        {1800.0f, 3, 0, 3, 1800.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << ", state " << c.state << ", hold " << c.hold);
        fresh_spitter_world({u"normal", 1});
        c_med& s = spitter_at(8400.0f, c.y, c.state);
        s.i6 = c.hold;
        hold_clocks(1);
        behave(s);
        EXPECT_EQ(s.state, c.state_after);
        if (c.state != 3) { EXPECT_EQ(s.y, c.y_after); }
    }
}

// Rising 5 pixels an update it grips the floor in the update its y goes below 1670: put at 1670,
// emerged, its head at 1730, the lift 0.05 slower, snd_crawl on channel 6 once.
TEST_F(Area7Spitter, GripsTheFloorBelow1670AndSlowsTheLift) {
    struct Case {
        float y;
        int updates_to_grip;
    };
    const Case cases[] = {{1675.0f, 2}, {1674.5f, 1}, {1711.0f, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rising from " << c.y);
        fresh_spitter_world({u"hard", 2});
        c_med& s = spitter_at(8400.0f, c.y, 1);
        int gripped = 0;
        for (int u = 1; u <= 20 && gripped == 0; ++u) {
            hold_clocks(u);
            behave(s);
            if (s.state == 2) gripped = u;
        }
        EXPECT_EQ(gripped, c.updates_to_grip);
        EXPECT_EQ(s.y, 1670.0f);
        EXPECT_EQ(s.f3, 1730.0f);
        EXPECT_EQ(area7_scroll_speed, 0.2f - 0.05f);
        EXPECT_EQ(heard(snd_crawl, sfx_channel_6), 1);
        // Gripping it neither moves on nor slows the lift again.
        for (int u = 0; u < 10; ++u) behave(s);
        EXPECT_EQ(s.y, 1670.0f);
        EXPECT_EQ(area7_scroll_speed, 0.2f - 0.05f);
        EXPECT_EQ(heard(snd_crawl, sfx_channel_6), 1);
    }
}

// Four spitters riding down with the lift emerge and stop it: 0.2 less four times 0.05, taken in
// single precision, and nothing is spoiled while none is shot.
TEST_F(Area7Spitter, FourGrippingSpittersStopTheLift) {
    std::vector<c_med*> four;
    for (int k = 0; k < 4; ++k) four.push_back(&spitter_at(8350.0f + 60.0f * static_cast<float>(k), 1720.0f));
    for (int u = 1; u <= 30; ++u) {
        set_clocks(u);
        for (c_med* s : four) behave(*s);
    }
    float stopped = 0.2f;
    for (int k = 0; k < 4; ++k) stopped -= 0.05f;
    for (c_med* s : four) {
        if (s->state != 2) { EXPECT_EQ(s->state, 2); }
    }
    EXPECT_EQ(area7_scroll_speed, stopped);
    EXPECT_NEAR(area7_scroll_speed, 0.0f, 1e-6f);
    EXPECT_EQ(heard(snd_crawl, sfx_channel_6), 4);
    EXPECT_EQ(spitter_emerged, 0);
}

// ---- The emerged spitter --------------------------------------------------------------------------------

// Emerged, its frame grows on clock 4 up to 2 and its mouth steps modulo 5 on clock 5; its head
// rises 0.4 an update while the mouth is in frames 0 to 2, until it is no longer above 1673.
TEST_F(Area7Spitter, EmergedItsHeadRisesWhileTheMouthIsShut) {
    c_med& s = emerged();
    s.i5 = -1000;  // no spit in the way
    std::vector<int> frames, mouths;
    for (int u = 1; u <= 20; ++u) {
        set_clocks(u);
        const float head = s.f3;
        const int mouth_before = s.timer;
        behave(s);
        frames.push_back(s.frame);
        mouths.push_back(s.timer);
        const bool rises = s.timer < 3;
        if (rises) {
            if (s.f3 != head - 0.4f) { EXPECT_EQ(s.f3, head - 0.4f) << "update " << u; }
        } else if (s.f3 != head) {
            EXPECT_EQ(s.f3, head) << "update " << u << ", mouth " << mouth_before;
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(mouths, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4}));
    // The head stops once it is no longer above 1673.
    for (int u = 21; u <= 2000; ++u) {
        set_clocks(u);
        behave(s);
    }
    EXPECT_LE(s.f3, 1673.0f);
    EXPECT_GT(s.f3, 1673.0f - 0.4f);
}

// The spit counter grows in every update in which the mouth is shut (timer 0), whatever the state;
// the spitter spits when the counter is then above 30, it is emerged and alive and its head is above
// 1675 (its y less than 1675): a type-83 spit at (x + 1, y - 8), the counter back to 0, snd_short on
// channel 10.
TEST_F(Area7Spitter, SpitsOnceItsHeadIsUpAndItsMouthHasBeenShutLongEnough) {
    // With the mouth held shut, a head coming up from 1730 is above 1675 in update 138 (1674.8); the
    // counter has long passed 30, so the first spit comes then and the next 31 updates later.
    c_med& s = emerged();
    s.x = 8400.7f;
    s.y = 1670.0f;
    std::vector<int> spat;
    for (int u = 1; u <= 200; ++u) {
        hold_clocks(u);
        const size_t before = shots_of_type(k_spit).size();
        behave(s);
        if (shots_of_type(k_spit).size() > before) spat.push_back(u);
    }
    EXPECT_EQ(spat, (std::vector<int>{138, 169, 200}));
    ASSERT_FALSE(shots_of_type(k_spit).empty());
    EXPECT_EQ(shots_of_type(k_spit)[0]->x, 8401.0f);
    EXPECT_EQ(shots_of_type(k_spit)[0]->y, 1662.0f);
    EXPECT_EQ(heard(snd_short, sfx_channel_10), 3);
    EXPECT_EQ(s.i5, 0);

    // A head that has just come up to exactly 1675 is not yet above it: the spit waits one update.
    {
        fresh_spitter_world({u"easy", 1});
        c_med& t = emerged();
        float before = 1675.4f;
        while (before - 0.4f > 1675.0f) before = std::nextafter(before, 0.0f);
        while (before - 0.4f < 1675.0f) before = std::nextafter(before, 2000.0f);
        ASSERT_EQ(before - 0.4f, 1675.0f);
        t.f3 = before;
        t.i5 = 40;
        hold_clocks(1);
        behave(t);
        EXPECT_EQ(t.f3, 1675.0f);
        EXPECT_TRUE(shots_of_type(k_spit).empty());
        behave(t);
        EXPECT_EQ(shots_of_type(k_spit).size(), 1u);
    }

    // The counter at 30 and 31 with the head up: only above 30 does it spit.
    struct Case {
        int counter;
        int state;
        int mouth;
        int dying;
        bool spits;
        int counter_after;
    };
    const Case cases[] = {
        {29, 2, 0, 0, false, 30}, {30, 2, 0, 0, true, 0},  {40, 2, 1, 0, false, 40},
        {30, 2, 0, 1, false, 31}, {30, 1, 0, 0, false, 31}, {30, 0, 0, 0, false, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "counter " << c.counter << ", state " << c.state << ", mouth " << c.mouth
                                        << ", dying " << c.dying);
        fresh_spitter_world({u"easy", 1});
        c_med& t = spitter_at(8400.0f, c.state == 2 ? 1670.0f : 1700.0f, c.state);
        t.f3 = 1672.0f;
        t.i5 = c.counter;
        t.timer = c.mouth;
        t.i1 = c.dying;
        hold_clocks(1);
        behave(t);
        EXPECT_EQ(shots_of_type(k_spit).size(), c.spits ? 1u : 0u);
        EXPECT_EQ(t.i5, c.counter_after);
    }
}

// ---- Hits, death and the lift -----------------------------------------------------------------------------

// The hit limit of each column: at N the spitter keeps fighting, at N + 1 it starts to die in that
// update (and spoils "Lifting" at once); a difficulty no row knows never kills it.
TEST_F(Area7Spitter, HitLimitByDifficultyAndPlayers) {
    const int limits[] = {13, 20, 19, 26, 22, 30};
    for (int col = 0; col < 6; ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        for (int extra : {0, 1}) {
            fresh_spitter_world(k_six_columns[col]);
            c_med& s = emerged();
            s.damage = limits[col] + extra;
            hold_clocks(1);
            behave(s);
            EXPECT_EQ(s.i1, extra);
            EXPECT_EQ(s.i4, extra);
            EXPECT_EQ(spitter_emerged, extra) << "damage " << s.damage;
        }
    }
    fresh_spitter_world({u"insane", 1});
    c_med& s = emerged();
    s.damage = 1000;
    behave(s);
    EXPECT_EQ(s.i1, 0);
    EXPECT_EQ(spitter_emerged, 0);
}

// A shot-down spitter: 40 updates of dying, bursting on every update in which clock 7 is 0
// (snd_explo2 on channel 1, an explosion with strip 2 at (x + b, y + a), a drawn in [-12, 12) first
// and b in [-13, 13), 20 points to its last hitter), "Lifting" spoiled, its mouth on clock 3, no
// spit; after its 40th update it is removed and the lift takes back its 0.05.
TEST_F(Area7Spitter, AShotDownSpitterBurstsForFortyUpdatesAndGivesTheLiftBack) {
    struct Case {
        int last_hitter;
        int p1_points, p2_points;
    };
    for (const Case& c : {Case{0, 20, 0}, Case{1, 0, 20}, Case{-1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "last hitter " << c.last_hitter);
        fresh_spitter_world({u"normal", 2});
        area7_scroll_speed = 0.15f;
        c_med& s = emerged();
        s.x = 8400.5f;
        s.f3 = 1674.0f;
        s.i5 = 100;  // would spit at once if it were alive
        s.damage = 27;
        s.last_hitter = c.last_hitter;
        random_seed = 1234;
        Generator gen{1234};
        std::vector<std::pair<float, float>> want;
        std::vector<int> mouths;
        int removed = 0;
        for (int u = 1; u <= 60 && removed == 0; ++u) {
            set_clocks(u);
            if (anim_clock_7 == 0) {
                const float a = gen.next(-12.0f, 12.0f);
                const float b = gen.next(-13.0f, 13.0f);
                want.emplace_back(std::trunc(8400.5f + b), std::trunc(1670.0f + a));
            }
            behave(s);
            mouths.push_back(s.timer);
            if (s.remove == 1) removed = u;
            if (u < 40) {
                if (area7_scroll_speed != 0.15f) { EXPECT_EQ(area7_scroll_speed, 0.15f) << "update " << u; }
            }
        }
        EXPECT_EQ(removed, 40);
        EXPECT_EQ(s.i4, 40);
        EXPECT_EQ(area7_scroll_speed, 0.15f + 0.05f);
        EXPECT_EQ(spitter_emerged, 1);
        EXPECT_TRUE(shots_of_type(k_spit).empty());
        std::vector<std::pair<float, float>> got;
        for (const auto& e : shots_of_type(k_explosion)) {
            got.emplace_back(e->x, e->y);
            if (e->state != 2) { EXPECT_EQ(e->state, 2); }
        }
        EXPECT_EQ(got, want);
        EXPECT_EQ(want.size(), 5u);  // clock 7 is 0 in updates 7, 14, 21, 28 and 35
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 5);
        EXPECT_EQ(p1_score, 5 * c.p1_points);
        EXPECT_EQ(p2_score, 5 * c.p2_points);
        EXPECT_EQ(random_seed, gen.seed);
        // The mouth steps on clock 3 while it dies: 0 -> 1 in update 3, 2 in 6 ...
        ASSERT_GE(mouths.size(), 9u);
        EXPECT_EQ(std::vector<int>(mouths.begin(), mouths.begin() + 9), (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
    }
}

// "Lifting" is spoiled only by a spitter shot down: one that rides, rises, grips, spits for a long
// time or is thrown off leaves spitter_emerged at 0.
TEST_F(Area7Spitter, OnlyAShotDownSpitterSpoilsLifting) {
    struct Case {
        const char* what;
        int state;
        float y;
        int damage;
        int spoiled;
    };
    const Case cases[] = {
        {"riding", 0, 1500.0f, 0, 0},     {"rising and gripping", 0, 1720.0f, 0, 0},
        {"emerged, spitting", 2, 1670.0f, 19, 0}, {"thrown off", 3, 1670.0f, 0, 0},
        {"shot down", 2, 1670.0f, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_spitter_world({u"normal", 1});
        c_med& s = spitter_at(8400.0f, c.y, c.state);
        s.f3 = 1730.0f;
        s.damage = c.damage;
        camera_y = 100000.0f;  // a thrown one stays in the view and keeps falling
        for (int u = 1; u <= 400; ++u) {
            set_clocks(u);
            behave(s);
        }
        EXPECT_EQ(spitter_emerged, c.spoiled);
        if (c.state == 2 && c.spoiled == 0) { EXPECT_FALSE(shots_of_type(k_spit).empty()); }
    }
}

// Thrown off at the lift's arrival (state 3): head and body fall by f2, which grows by 0.3 an
// update, the mouth steps on clock 5, and once its y is below the view's top + 290 it is removed:
// no points, no sound, "Lifting" untouched and the lift speed left as it is.
TEST_F(Area7Spitter, AThrownOffSpitterFallsOutOfTheView) {
    c_med& s = spitter_at(8400.0f, 1670.0f, 3);
    s.f3 = 1680.0f;
    s.last_hitter = 0;
    area7_scroll_speed = 0.3f;
    std::vector<float> ys;
    int removed = 0;
    for (int u = 1; u <= 100 && removed == 0; ++u) {
        set_clocks(u);
        behave(s);
        ys.push_back(s.y);
        if (s.remove == 1) removed = u;
    }
    // y after n updates: 1670 + 0.3 n (n - 1) / 2; the first past 1450 + 290 = 1740 is n = 23
    // (1670 + 75.9), n = 22 gives 1739.3.
    ASSERT_GE(ys.size(), 3u);
    EXPECT_EQ(ys[0], 1670.0f);
    EXPECT_NEAR(ys[1], 1670.3f, 1e-3);
    EXPECT_NEAR(ys[2], 1670.9f, 1e-3);
    EXPECT_EQ(removed, 23);
    EXPECT_NEAR(s.f3 - s.y, 10.0f, 1e-3);
    EXPECT_EQ(s.timer, 4);  // clock 5 came round in updates 5, 10, 15 and 20
    EXPECT_EQ(p1_score, 0);
    EXPECT_EQ(spitter_emerged, 0);
    EXPECT_EQ(area7_scroll_speed, 0.3f);
    EXPECT_TRUE(started.empty());
    // At exactly 290 below the view's top it stays.
    fresh_spitter_world({u"easy", 1});
    c_med& edge = spitter_at(8400.0f, 1740.0f, 3);
    hold_clocks(1);
    behave(edge);
    EXPECT_EQ(edge.remove, 0);
    behave(edge);
    EXPECT_EQ(edge.remove, 1);
}

// Through the actor passes: a player's shots hit an emerged spitter only in its head's box
// (x - 17, head - 22, 36 by 26) and only while it is emerged and alive.
TEST_F(Area7Spitter, PlayerShotsCountOnlyOnTheEmergedHead) {
    struct Case {
        const char* what;
        int state;
        float shot_dy;  // from the head
        int counted;
    };
    const Case cases[] = {
        {"on the head", 2, -10.0f, 1},
        {"above the head's box", 2, -30.0f, 0},
        {"rising", 1, -10.0f, 0},
        {"dying", 2, -10.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_spitter_world({u"normal", 1});
        c_med& s = spitter_at(8400.0f, c.state == 2 ? 1670.0f : 1700.0f, c.state);
        s.f3 = 1700.0f;
        s.i5 = -1000;
        s.timer = 3;  // the head stays put
        if (std::string(c.what) == "dying") s.i1 = 1;
        hold_clocks(1);
        place_player_shot(1, 8400.5f, 1700.5f + c.shot_dy, 0, 0, 0);
        update_actor_list();
        EXPECT_EQ(s.damage, c.counted);
    }
}

}  // namespace test_area7_spitter
}  // namespace zv::test
