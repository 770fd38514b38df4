// The area-6 boss's wreck (kind 115) and area 7's hidden extra life (kind 128). The wreck alone
// from the values the boss's death gives it: its landings in 32-bit floats, the dust of the first,
// the smoke while it rises and its draws, the electric ring of 39 sparks once it has settled, and
// its removal with the achievement flag, which it sets only from 0. The extra life through the
// actor pass, shot by player 1: the 21st hit reveals it, the 16th after that opens it, and it pays
// out once, in the next update; alone, its glint and the hold of hidden_life_opened while hidden.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actors/actor_passes.h"
#include "actors/placement.h"
#include "actors/powerups/powerup.h"
#include "behaviours/behaviour_test_support.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/progress.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area6_boss_wreck {

constexpr int k_wreck = 115;
constexpr int k_hidden_life = 128;
constexpr int k_dust = 408, k_smoke = 401, k_spark = 416, k_explosion = 7;
constexpr float k_wreck_x = 880.0f, k_wreck_y = 1600.0f;

class BossWreck : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_stomp, &snd_elect3, &snd_powblow});
        current_area = 6;
        camera_x = 780.0f;
        camera_y = 1450.75f;
    }

    // The wreck as the boss's death leaves it: thrown up at 7 with energy 7 from its ground line.
    static c_med& thrown_wreck() {
        c_med& wreck = place(static_cast<int>(k_wreck_x), static_cast<int>(k_wreck_y), k_wreck);
        wreck.f1 = 7.0f;
        wreck.f2 = k_wreck_y;
        wreck.f3 = 7.0f;
        return wreck;
    }
};

// The wreck's first five landings: the update, and the energy kept (the next upward speed).
// Between them it falls back only when its upward speed has turned negative.
TEST_F(BossWreck, LandsInUpdates74_104_116_121_124WithFallingEnergies) {
    struct Landing {
        int update;
        float energy;
    };
    const Landing landings[] = {{74, 2.5926f}, {104, 0.9602f}, {116, 0.3556f}, {121, 0.1317f}, {124, 0.0488f}};
    c_med& wreck = thrown_wreck();
    std::vector<int> seen;
    std::vector<float> energies;
    for (int u = 1; u <= 124; ++u) {
        const float speed_before = wreck.f3;
        const float ground_before = wreck.f2;
        behave(wreck);
        // A landing puts the wreck on the ground line it had and throws it up with its new energy.
        if (wreck.f3 > speed_before) {
            seen.push_back(u);
            energies.push_back(wreck.f1);
            if (wreck.y != ground_before) { EXPECT_EQ(wreck.y, ground_before) << "update " << u; }
            if (wreck.f3 != wreck.f1) { EXPECT_EQ(wreck.f3, wreck.f1) << "update " << u; }
        }
        if (u < 74 && wreck.frame != 0) { EXPECT_EQ(wreck.frame, 0) << "update " << u; }
        if (u >= 74 && wreck.frame != 1) { EXPECT_EQ(wreck.frame, 1) << "update " << u; }
        if (u < 74 && wreck.timer != 0) { EXPECT_EQ(wreck.timer, 0) << "update " << u; }
        if (u >= 74 && wreck.timer != u - 73) { EXPECT_EQ(wreck.timer, u - 73) << "update " << u; }
    }
    ASSERT_EQ(seen.size(), std::size(landings));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(landings[i].update);
        EXPECT_EQ(seen[i], landings[i].update);
        EXPECT_NEAR(energies[i], landings[i].energy, 0.0001f);
    }
    EXPECT_EQ(wreck.x, k_wreck_x) << "it only rises and falls";
}

// In the air the ground line sinks 0.3 an update; once landed, by a tenth of the energy.
TEST_F(BossWreck, GroundLineSinksInTheAirAndByTheEnergyOnceLanded) {
    c_med& wreck = thrown_wreck();
    for (int u = 1; u <= 73; ++u) behave(wreck);
    EXPECT_NEAR(wreck.f2, k_wreck_y + 73 * 0.3f, 0.01f);
    const float ground = wreck.f2;
    behave(wreck);  // update 74, the first landing
    EXPECT_EQ(wreck.y, ground);
    EXPECT_NEAR(wreck.f2, ground + 2.5926f / 10.0f, 0.0001f);
    const float after = wreck.f2;
    behave(wreck);
    EXPECT_NEAR(wreck.f2, after + 0.25926f, 0.0001f);
}

// The first landing alone stomps (snd_stomp on channel 6) and raises one dust cloud at the wreck,
// fa 3, ib the view's top as a whole number.
TEST_F(BossWreck, FirstLandingStompsAndRaisesDustOnce) {
    c_med& wreck = thrown_wreck();
    for (int u = 1; u <= 73; ++u) behave(wreck);
    EXPECT_TRUE(shots_of_type(k_dust).empty());
    EXPECT_EQ(heard(snd_stomp, sfx_channel_6), 0);
    behave(wreck);
    const auto dust = shots_of_type(k_dust);
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_EQ(dust[0]->x, k_wreck_x);
    EXPECT_EQ(dust[0]->y, std::trunc(wreck.y));
    EXPECT_EQ(dust[0]->fa, 3.0f);
    EXPECT_EQ(dust[0]->ib, 1450);
    EXPECT_EQ(dust[0]->state, 0);
    EXPECT_EQ(heard(snd_stomp, sfx_channel_6), 1);
    for (int u = 75; u <= 142; ++u) behave(wreck);
    EXPECT_EQ(shots_of_type(k_dust).size(), 1u) << "the later landings raise none";
    EXPECT_EQ(heard(snd_stomp, sfx_channel_6), 1);
}

// One smoke puff per update while the upward speed is above -2 and it has not landed: updates 1 to
// 45. Its draws in order: y jitter (0..10), fb (-2..2), fa (4..6), x jitter (-14..14).
TEST_F(BossWreck, SmokesWhileRisingWithItsDrawsInOrder) {
    c_med& wreck = thrown_wreck();
    random_seed = 1234;
    std::vector<int> puffs_at;
    for (int u = 1; u <= 80; ++u) {
        const auto r = predicted([] {
            std::vector<float> draws;
            for (int i = 0; i < 4; ++i) draws.push_back(math_rnd(1.0f));
            return draws;
        });
        const int seed_before = random_seed;
        const size_t before = shots_of_type(k_smoke).size();
        const float y_before_smoke = wreck.y - wreck.f3;  // where this update's move puts it
        behave(wreck);
        const auto puffs = shots_of_type(k_smoke);
        if (puffs.size() == before) {
            if (random_seed != seed_before) { EXPECT_EQ(random_seed, seed_before) << "no draws without smoke, " << u; }
            continue;
        }
        puffs_at.push_back(u);
        ASSERT_EQ(puffs.size(), before + 1);
        const c_pats& puff = *puffs.back();
        const float dy = r[0] * 10.0f;
        const float fb = -2.0f + r[1] * (2.0f - -2.0f);
        const float fa = 4.0f + r[2] * (6.0f - 4.0f);
        const float dx = -14.0f + r[3] * (14.0f - -14.0f);
        {
            SCOPED_TRACE(u);
            EXPECT_EQ(puff.fb, fb);
            EXPECT_EQ(puff.fa, fa);
            EXPECT_EQ(puff.x, std::trunc(k_wreck_x + 94.0f + dx));
            EXPECT_EQ(puff.y, std::trunc(y_before_smoke + 78.0f + dy));
            EXPECT_EQ(puff.state, 2);
            EXPECT_EQ(puff.ib, 2);
        }
    }
    std::vector<int> expected;
    for (int u = 1; u <= 45; ++u) expected.push_back(u);
    EXPECT_EQ(puffs_at, expected);
}

// The ring comes in the update of the fifth landing (124), the first with the energy below 0.1:
// snd_elect3 on channel 7 and 39 sparks from (x + 92, y + 64), three for each angle 0, 30 .. 360 in
// that order: (a, 1.5, a/40 + 5), (a - 15, 3, a/30 + 5), (a - 30, 4.5, a/20 + 5).
TEST_F(BossWreck, ReleasesARingOf39SparksOnceSettled) {
    struct Spark {
        int index;
        float fa, fb;
        int ib;
    };
    const Spark sparks[] = {
        {0, 0.0f, 1.5f, 5},      {1, -15.0f, 3.0f, 5},    {2, -30.0f, 4.5f, 5},    {3, 30.0f, 1.5f, 5},
        {4, 15.0f, 3.0f, 6},     {5, 0.0f, 4.5f, 6},      {6, 60.0f, 1.5f, 6},     {7, 45.0f, 3.0f, 7},
        {8, 30.0f, 4.5f, 8},     {12, 120.0f, 1.5f, 8},   {13, 105.0f, 3.0f, 9},   {14, 90.0f, 4.5f, 11},
        {27, 270.0f, 1.5f, 11},  {28, 255.0f, 3.0f, 14},  {29, 240.0f, 4.5f, 18},  {36, 360.0f, 1.5f, 14},
        {37, 345.0f, 3.0f, 17},  {38, 330.0f, 4.5f, 23},
    };
    c_med& wreck = thrown_wreck();
    for (int u = 1; u <= 123; ++u) behave(wreck);
    EXPECT_TRUE(shots_of_type(k_spark).empty());
    EXPECT_EQ(wreck.i1, 0);
    EXPECT_EQ(heard(snd_elect3, sfx_channel_7), 0);
    behave(wreck);
    EXPECT_EQ(wreck.i1, 1);
    EXPECT_EQ(heard(snd_elect3, sfx_channel_7), 1);
    const auto ring = shots_of_type(k_spark);
    ASSERT_EQ(ring.size(), 39u);
    for (const auto& s : ring) {
        if (s->x != std::trunc(k_wreck_x + 92.0f)) { EXPECT_EQ(s->x, std::trunc(k_wreck_x + 92.0f)); }
        if (s->y != std::trunc(wreck.y + 64.0f)) { EXPECT_EQ(s->y, std::trunc(wreck.y + 64.0f)); }
        if (s->state != 0) { EXPECT_EQ(s->state, 0); }
    }
    for (const Spark& s : sparks) {
        SCOPED_TRACE(s.index);
        const c_pats& shot = *ring[static_cast<size_t>(s.index)];
        EXPECT_EQ(shot.fa, s.fa);
        EXPECT_EQ(shot.fb, s.fb);
        EXPECT_EQ(shot.ib, s.ib);
    }
    for (int u = 125; u <= 142; ++u) behave(wreck);
    EXPECT_EQ(shots_of_type(k_spark).size(), 39u) << "one ring only";
    EXPECT_EQ(heard(snd_elect3, sfx_channel_7), 1);
}

// The wreck goes in its 143rd update (19 after the ring), and only then sets the area-6 boss flag,
// from 0 alone: a flag already sent (2) is left as it is.
TEST_F(BossWreck, GoesAndSetsTheFlagIn143rdUpdateOnlyFrom0) {
    struct Case {
        int flag_before, flag_after;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag_before);
        fresh_world();
        start_game({u"easy", 1});
        ach_boss_6_killed = c.flag_before;
        c_med& wreck = thrown_wreck();
        for (int u = 1; u <= 142; ++u) {
            behave(wreck);
            if (wreck.remove != 0) { EXPECT_EQ(wreck.remove, 0) << "update " << u; }
            if (ach_boss_6_killed != c.flag_before) { EXPECT_EQ(ach_boss_6_killed, c.flag_before) << "update " << u; }
        }
        EXPECT_EQ(wreck.i1, 19);
        behave(wreck);
        EXPECT_EQ(wreck.remove, 1);
        EXPECT_EQ(ach_boss_6_killed, c.flag_after);
    }
}

// Through the actor pass the wreck runs the same course: it is gone from the list after its 143rd
// update with the flag set, the ring of sparks among the shots.
TEST_F(BossWreck, RunsItsCourseThroughTheActorPass) {
    thrown_wreck();
    for (int u = 1; u <= 142; ++u) update_actor_list();
    ASSERT_EQ(actors_of_kind(k_wreck).size(), 1u);
    EXPECT_EQ(ach_boss_6_killed, 0);
    EXPECT_EQ(shots_of_type(k_spark).size(), 39u);
    update_actor_list();
    EXPECT_TRUE(actors_of_kind(k_wreck).empty());
    EXPECT_EQ(ach_boss_6_killed, 1);
}

// ---- The hidden extra life (kind 128) ------------------------------------------------------------

class HiddenExtraLife : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        listen({&snd_stomp, &snd_elect3, &snd_powblow});
        current_area = 7;
        camera_x = 6850.0f;
        camera_y = 1300.0f;
    }

    // One update of the actor pass with a shot of player 1 on the item's middle (none for `shoot`
    // false); the clocks stand as in update `u`.
    static void update(int u, bool shoot) {
        if (shoot) place_player_shot(1, 6996.0f, 1410.0f, 0, 0, 0);
        set_clock_periods(u, {{&anim_clock_2, 2}});
        update_actor_list();
    }
};

// Shot through the actor pass: 20 hits leave it hidden, the 21st reveals it (frame 1, the count
// back to 0, hidden_life_opened raised); 15 more leave it revealed, the 16th opens it (frame 4).
// The payout comes in the next update, once: snd_powblow on channel 9, an explosion (state 2) at
// (x, y + 14), an extra life (power-up 8, state 1, still) at (x, y + 13) and hidden_weapon_found_5.
// Spent, it stays and keeps taking shots.
TEST_F(HiddenExtraLife, RevealsOn21stHitOpensOn16thAfterAndPaysOnce) {
    place(6996, 1412, k_hidden_life);
    ASSERT_EQ(actors_of_kind(k_hidden_life).size(), 1u);
    c_med& item = *actors_of_kind(k_hidden_life)[0];
    int u = 0;
    for (int hit = 1; hit <= 21; ++hit) {
        SCOPED_TRACE(hit);
        update(++u, true);
        if (hit < 21) {
            EXPECT_EQ(item.state, 0);
            EXPECT_EQ(item.damage, hit);
            EXPECT_EQ(hidden_life_opened, 0);
        }
    }
    EXPECT_EQ(item.state, 1);
    EXPECT_EQ(item.frame, 1);
    EXPECT_EQ(item.damage, 0);
    EXPECT_EQ(hidden_life_opened, 1);
    for (int hit = 1; hit <= 16; ++hit) {
        SCOPED_TRACE(100 + hit);
        update(++u, true);
        if (hit < 16) {
            EXPECT_EQ(item.state, 1);
            EXPECT_EQ(item.damage, hit);
        }
    }
    EXPECT_EQ(item.state, 2);
    EXPECT_EQ(item.frame, 4);
    EXPECT_EQ(hidden_life_opened, 1) << "revealed, nothing clears it";
    EXPECT_EQ(hidden_weapon_found_5, 0);
    EXPECT_EQ(powerup_list->count(), 0);
    EXPECT_EQ(heard(snd_powblow, sfx_channel_9), 0);

    update(++u, false);
    EXPECT_EQ(item.state, 3);
    EXPECT_EQ(hidden_weapon_found_5, 1);
    EXPECT_EQ(heard(snd_powblow, sfx_channel_9), 1);
    ASSERT_EQ(powerup_list->count(), 1);
    const c_powe& life = **powerup_list->begin();
    EXPECT_EQ(life.kind, 8);
    EXPECT_EQ(life.state, 1);
    EXPECT_EQ(life.vy, 0.0f);
    EXPECT_EQ(life.x, 6996.0f);
    EXPECT_EQ(life.y, 1425.0f);
    const auto blasts = shots_of_type(k_explosion);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->x, 6996.0f);
    EXPECT_EQ(blasts[0]->y, 1426.0f);
    EXPECT_EQ(blasts[0]->state, 2);

    const int damage = item.damage;
    for (int shot = 1; shot <= 30; ++shot) update(++u, true);
    EXPECT_EQ(item.state, 3);
    EXPECT_GT(item.damage, damage) << "spent, it still takes shots";
    EXPECT_EQ(actors_of_kind(k_hidden_life).size(), 1u);
    EXPECT_EQ(powerup_list->count(), 1) << "one payout only";
    EXPECT_EQ(heard(snd_powblow, sfx_channel_9), 1);
    EXPECT_EQ(shots_of_type(k_explosion).size(), 1u);
}

// While hidden (state 0) it holds hidden_life_opened at 0 in every update; revealed or spent it
// leaves the flag alone. A state of no stage pays nothing and changes nothing.
TEST_F(HiddenExtraLife, HoldsTheRevealFlagAt0OnlyWhileHidden) {
    struct Case {
        int state;
        int flag_after;
        int state_after;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {3, 1, 3}, {4, 1, 4}, {-1, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        fresh_world();
        start_game({u"normal", 1});
        c_med& item = place(6996, 1412, k_hidden_life);
        item.state = c.state;
        hidden_life_opened = 1;
        behave(item);
        EXPECT_EQ(hidden_life_opened, c.flag_after);
        EXPECT_EQ(item.state, c.state_after);
        EXPECT_EQ(hidden_weapon_found_5, 0);
        EXPECT_EQ(powerup_list->count(), 0);
        EXPECT_TRUE(shots_of_type(k_explosion).empty());
    }
}

// Revealed, it glints on a cycle of 30 updates: frame 1 at counts 0 and 28, 2 at 7 and 21, 3 at 14,
// the frame held between them.
TEST_F(HiddenExtraLife, GlintsOnA30UpdateCycleWhileRevealed) {
    struct Case {
        int update;
        int timer, frame;
    };
    const Case cases[] = {{1, 1, 1},   {6, 6, 1},   {7, 7, 2},   {13, 13, 2}, {14, 14, 3}, {20, 20, 3},
                          {21, 21, 2}, {27, 27, 2}, {28, 28, 1}, {29, 29, 1}, {30, 0, 1},  {37, 7, 2},
                          {44, 14, 3}, {51, 21, 2}, {58, 28, 1}, {60, 0, 1}};
    c_med& item = place(6996, 1412, k_hidden_life);
    item.state = 1;
    item.frame = 1;
    int u = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.update);
        while (u < c.update) {
            behave(item);
            ++u;
        }
        EXPECT_EQ(item.timer, c.timer);
        EXPECT_EQ(item.frame, c.frame);
    }
    item.frame = 4;
    item.state = 3;
    behave(item);
    EXPECT_EQ(item.frame, 4) << "spent, it glints no more";
}

}  // namespace test_area6_boss_wreck
}  // namespace zv::test
