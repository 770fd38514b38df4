// The power-ups: what each kind gives a side-view and a top-down player, who takes one when two
// touch it, the counters of the areas, the fall and hop, the area floors and box tops, the ceilings
// of areas 5 and 7, the 780 landed updates and the blinking picture.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "actors/placement.h"
#include "actor_test_support.h"
#include "actors/powerups/powerup.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "levels/colbox.h"
#include "platform/graphics.h"
#include "players/player.h"
#include "support/recorded_drawing.h"
#include "support/test_host.h"

namespace zv {
namespace test_powerups {

// Checks the power-ups through their two entry points. Each test fills the player lists, the box
// list and the area globals, places power-ups with spawn_powerup, and runs update_powerup_list one
// or more times. It then reads back the players, the nine area counters, the sound log and the
// list itself. The drawing tests run draw_powerup_list and read the recorded draw calls instead.
// The fixture starts each test in area 2, so a test sets current_area and any checkpoint before
// spawning, since the spawn and every update read them, and table cases clear the lists and
// counters first so no case leaks into the next.
constexpr int k_sound_powerup = 4;
// The extra-life kind plays this sound before the usual pick-up sound, in that order in the sound
// log.
constexpr int k_sound_1up = 74;

// Fixture over the shared actor world; its helpers append players and power-ups and return them so
// each case can read back what one update changed.
class PowerUps : public test::ActorWorld {
protected:
    void SetUp() override {
        test::ActorWorld::SetUp();
        // Each test gets new sound objects for both effects before anything is spawned or taken.
        snd_powerup = std::make_shared<c_Sound>();
        snd_1up = std::make_shared<c_Sound>();
        current_area = 2;  // no floor, no ceilings
    }

    // A side-view player standing with its hit box (x .. x + 20, y .. y + 30), weapon 1 with rapid
    // fire and every fire counter running.
    static std::shared_ptr<c_player> side_player(int index, float x, float y) {
        auto p = std::make_shared<c_player>();
        p->state = 1, p->lives = 3, p->weapon = 1, p->rapid = 1, p->player_index = index;
        p->x = x, p->y = y, p->box_w = 20, p->box_h = 30;
        // The five fire counters are set to 1 through 5, the values of k_running, so a kind that
        // resets them shows as k_cleared and one that leaves them shows as k_running.
        p->fire_cadence = 1, p->cadence_hold = 2, p->laser_cadence = 3, p->charge_step = 4, p->charge_phase = 5;
        // Appended at the end of the side-view list; list order decides who takes a shared
        // power-up, so the order of calls to this helper matters.
        player_list->add_last(p);
        return p;
    }
    static std::shared_ptr<c_player2> top_down_player(int index, float x, float y) {
        // Same weapon, rapid fire and counters as the side-view helper, but appended to the area 6
        // list, which the top-down tests pair with current_area 6.
        auto p = std::make_shared<c_player2>();
        p->state = 1, p->lives = 3, p->weapon = 1, p->rapid = 1, p->player_index = index, p->x = x, p->y = y;
        p->fire_cadence = 1, p->cadence_hold = 2, p->laser_cadence = 3, p->charge_step = 4, p->charge_phase = 5;
        area6_player_list->add_last(p);
        return p;
    }
    static std::shared_ptr<c_colbox> box(int x, int y, int w, int h, int kind = 0, int active = 1) {
        // Defaults to kind 0 and active 1, the solid active box that both the landing and the
        // ceiling tests need.
        return place_box(x, y, w, h, kind, active);
    }
    // The power-up just spawned (the last of the list).
    static std::shared_ptr<c_powe> spawn(int x, int y, int kind, int state, float vy) {
        // The new power-up is read back as the last of the list, which holds only while nothing
        // else appends between spawn and read. State 1 falls, -1 is thrown, 2 has landed and 0
        // hops; y moves by minus vy each update, so a positive vy rises.
        spawn_powerup(x, y, kind, state, vy);
        return powerup_list->last();
    }
    static bool listed(const std::shared_ptr<c_powe>& p) {
        // Search by pointer identity; the test's own shared pointer keeps the power-up readable
        // after the update has unlisted it.
        for (const auto& q : *powerup_list)
            if (q == p) return true;
        return false;
    }
    template <class P>
    static std::array<int, 5> counters(const P& p) {
        return {p.fire_cadence, p.cadence_hold, p.laser_cadence, p.charge_step, p.charge_phase};
    }
    static int pickups_total() {
        // Sum of all nine area counters, so a test can check that exactly one counter moved, or
        // none.
        return pickups_area1 + pickups_area2 + pickups_area3 + pickups_area4 + pickups_area5 + pickups_area6a +
               pickups_area6b + pickups_area7a + pickups_area7b;
    }
};

// What the helpers set; k_cleared below is what a weapon change leaves.
constexpr std::array<int, 5> k_running = {1, 2, 3, 4, 5};
constexpr std::array<int, 5> k_cleared = {0, 0, 0, 0, 0};

// ---- Effects -----------------------------------------------------------------------------------------

TEST_F(PowerUps, EachKindGivesItsEffectToASideViewPlayerAndIsConsumedSoundedAndCounted) {
    struct Case {
        const char* what;
        int kind;
        int held_weapon;
        int weapon, rapid;
        std::array<int, 5> counters;
        int lives, invincible, bomb;
        std::vector<int> sounds;
    };
    const std::vector<int> taken = {k_sound_powerup};
    // Each case reads: kind spawned, weapon held before, then weapon, rapid, counters, lives,
    // invincible flag and bomb expected after one update, and the sounds in play order. Kinds 1 to
    // 4 swap the weapon and clear rapid and the counters, unless that weapon is already held;
    // kinds 0 and 9 change nothing but are still taken, sounded and counted.
    const Case cases[] = {
        {"kind 1: weapon 2", 1, 1, 2, 0, k_cleared, 3, 0, 0, taken},
        {"kind 2: weapon 3", 2, 1, 3, 0, k_cleared, 3, 0, 0, taken},
        {"kind 3: weapon 5", 3, 1, 5, 0, k_cleared, 3, 0, 0, taken},
        {"kind 4: weapon 4", 4, 1, 4, 0, k_cleared, 3, 0, 0, taken},
        {"kind 1 with weapon 2 held: nothing changes", 1, 2, 2, 1, k_running, 3, 0, 0, taken},
        {"kind 3 with weapon 5 held: nothing changes", 3, 5, 5, 1, k_running, 3, 0, 0, taken},
        {"kind 5: rapid fire, weapon kept", 5, 3, 3, 1, k_running, 3, 0, 0, taken},
        {"kind 6: invincibility", 6, 1, 1, 1, k_running, 3, 1, 0, taken},
        {"kind 7: the bomb", 7, 1, 1, 1, k_running, 3, 0, 1, taken},
        {"kind 8: an extra life", 8, 1, 1, 1, k_running, 4, 0, 0, {k_sound_1up, k_sound_powerup}},
        {"kind 9 is no kind", 9, 1, 1, 1, k_running, 3, 0, 0, taken},
        {"kind 0 is no kind", 0, 1, 1, 1, k_running, 3, 0, 0, taken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left a taken power-up and a changed player behind, so both lists, the
        // bomb flag and the area 2 counter are reset here.
        player_list->clear();
        powerup_list->clear();
        bomb_active = 0;
        pickups_area2 = 0;
        auto player = side_player(0, 40.0f, 60.0f);
        player->weapon = c.held_weapon;
        player->rapid = 1;
        // A nonzero timer shows whether invincibility restarts it: kind 6 sets it to 0, every
        // other kind leaves 55.
        player->invincible_timer = 55;
        // Spawned landed at (50, 70), inside the player's hit box 40 .. 60 by 60 .. 90, so the
        // first update takes it.
        auto p = spawn(50, 70, c.kind, 2, 0.0f);
        // Cleared after the spawn so only the sounds of the pick-up are compared.
        clear_sounds();
        update_powerup_list();
        EXPECT_EQ(player->weapon, c.weapon);
        EXPECT_EQ(player->rapid, c.rapid);
        EXPECT_EQ(counters(*player), c.counters);
        EXPECT_EQ(player->lives, c.lives);
        EXPECT_EQ(player->invincible, c.invincible);
        EXPECT_EQ(player->invincible_timer, c.invincible == 1 ? 0 : 55);
        EXPECT_EQ(bomb_active, c.bomb);
        EXPECT_EQ(sounds(), c.sounds);
        EXPECT_EQ(p->picked, 1);
        EXPECT_EQ(pickups_area2, 1);
        // Still listed (and drawn) in the update it was taken; gone at the end of the next.
        EXPECT_TRUE(listed(p));
        update_powerup_list();
        EXPECT_FALSE(listed(p));
    }
}

TEST_F(PowerUps, InvincibilityKeepsTheColoursOfTheTakerToGiveThemBack) {
    p2_colour_1 = 11, p2_colour_2 = 12, p2_colour_3 = 13, p2_colour_4 = 14;
    p1_colour_1 = 21, p1_colour_2 = 22, p1_colour_3 = 23, p1_colour_4 = 24;
    // At x 400 this player is out of reach and must keep its zeroed saved colours.
    auto far = side_player(0, 400.0f, 60.0f);
    // The taker is second in the list but has player_index 1, and it saves the p2 colours 11 to
    // 14, not the p1 set.
    auto taker = side_player(1, 40.0f, 60.0f);
    spawn(50, 70, 6, 2, 0.0f);
    update_powerup_list();
    EXPECT_EQ(taker->invincible, 1);
    EXPECT_EQ((std::array<int, 4>{taker->saved_colour_1, taker->saved_colour_2, taker->saved_colour_3, taker->saved_colour_4}),
              (std::array<int, 4>{11, 12, 13, 14}));
    EXPECT_EQ(far->invincible, 0);
    EXPECT_EQ(far->saved_colour_1, 0);
}

TEST_F(PowerUps, ATopDownPlayerTakesWeaponsAndRapidFireAndKindsSixToEightForNothing) {
    struct Case {
        const char* what;
        int kind;
        int held_weapon;
        int weapon, rapid;
        std::array<int, 5> counters;
    };
    // Unlike the side view, kinds 6 to 8 leave lives, invincibility and the bomb alone, yet the
    // power-up is still taken, sounded and counted.
    const Case cases[] = {
        {"kind 1: weapon 2", 1, 1, 2, 0, k_cleared},
        {"kind 2: weapon 3", 2, 1, 3, 0, k_cleared},
        {"kind 3: weapon 5", 3, 1, 5, 0, k_cleared},
        {"kind 4: weapon 4", 4, 1, 4, 0, k_cleared},
        {"kind 4 with weapon 4 held", 4, 4, 4, 1, k_running},
        {"kind 5: rapid fire", 5, 2, 2, 1, k_running},
        {"kind 6: nothing", 6, 1, 1, 1, k_running},
        {"kind 7: nothing", 7, 1, 1, 1, k_running},
        {"kind 8: nothing", 8, 1, 1, 1, k_running},
    };
    // Area 6 for the whole test; the checkpoint loop picks the counter, 6a at checkpoint 0 and 6b
    // at 1.
    current_area = 6;
    for (const int checkpoint : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(checkpoint);
            area6_player_list->clear();
            powerup_list->clear();
            area6_checkpoint = checkpoint;
            pickups_area6a = pickups_area6b = 0;
            auto player = top_down_player(0, 100.0f, 100.0f);
            player->weapon = c.held_weapon;
            // Its body box is (113, 111) 11 by 21; the power-up's box (x - 5, y - 5) 10 by 13 lies on it.
            auto p = spawn(120, 120, c.kind, 2, 0.0f);
            clear_sounds();
            update_powerup_list();
            EXPECT_EQ(player->weapon, c.weapon);
            EXPECT_EQ(player->rapid, c.rapid);
            EXPECT_EQ(counters(*player), c.counters);
            EXPECT_EQ(player->lives, 3);
            EXPECT_EQ(bomb_active, 0);
            EXPECT_EQ(p->picked, 1);
            EXPECT_EQ(sounds(), std::vector<int>{k_sound_powerup});
            EXPECT_EQ(pickups_area6a, checkpoint == 0 ? 1 : 0);
            EXPECT_EQ(pickups_area6b, checkpoint == 0 ? 0 : 1);
        }
    }
}

TEST_F(PowerUps, ATopDownPickupReachesTheBodyBoxEdgesAndNoFurther) {
    struct Case {
        const char* what;
        float px, py;  // the player's corner; its body box is (px + 13, py + 11) 11 by 21
        int state;
        bool taken;
    };
    // The power-up at (120, 120): its box is 115 .. 125 by 115 .. 128.
    const Case cases[] = {
        {"body box right edge on the power-up's left edge", 91.0f, 100.0f, 1, true},
        {"one pixel further left", 90.0f, 100.0f, 1, false},
        {"body box left edge on the power-up's right edge", 112.0f, 100.0f, 1, true},
        {"one pixel further right", 113.0f, 100.0f, 1, false},
        {"body box top on the power-up's bottom", 100.0f, 117.0f, 1, true},
        {"one pixel lower", 100.0f, 118.0f, 1, false},
        {"dying (state 9) takes nothing", 100.0f, 100.0f, 9, false},
        {"standing (state 0) takes it", 100.0f, 100.0f, 0, true},
    };
    current_area = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        area6_player_list->clear();
        powerup_list->clear();
        auto player = top_down_player(0, c.px, c.py);
        // State 9 blocks the pickup while state 0 does not; the side-view states are covered by
        // the next test.
        player->state = c.state;
        auto p = spawn(120, 120, 5, 2, 0.0f);
        // Kind 5 leaves rapid as the only trace of a pickup, so rapid is zeroed after the helper
        // set it to 1.
        player->rapid = 0;
        update_powerup_list();
        EXPECT_EQ(p->picked, c.taken ? 1 : 0);
        EXPECT_EQ(player->rapid, c.taken ? 1 : 0);
    }
}

// ---- Who takes it --------------------------------------------------------------------------------------

TEST_F(PowerUps, OfTwoPlayersOnOnePowerUpTheFirstThatMayTakeItInListOrderDoes) {
    struct Case {
        const char* what;
        int first_state, first_lives;
        int second_state, second_lives;
        int taker;  // 0 the first in the list, 1 the second, -1 nobody
    };
    // States 13, 16 and 17 and zero lives stop a player from taking it, while state 12 does not.
    // In the last case the first is in state 14 and the second has no lives, so the power-up stays
    // unpicked and silent.
    const Case cases[] = {
        {"both alive: the first", 1, 3, 1, 3, 0},
        {"the first dying (13): the second", 13, 3, 1, 3, 1},
        {"the first dead (16): the second", 16, 3, 2, 1, 1},
        {"the first walking out (17): the second", 17, 3, 1, 3, 1},
        {"the first out of lives: the second", 1, 0, 1, 3, 1},
        {"the first in state 12 still takes it", 12, 1, 1, 3, 0},
        {"neither may", 14, 3, 1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_list->clear();
        powerup_list->clear();
        pickups_area2 = 0;
        // Player 2 stands first in the list, as the game puts it there.
        auto first = side_player(1, 40.0f, 60.0f);
        // Both hit boxes, 40 .. 60 by 60 .. 90 and 45 .. 65 by 62 .. 92, cover the power-up's box
        // 45 .. 55 by 65 .. 78, so only list order and eligibility decide.
        auto second = side_player(0, 45.0f, 62.0f);
        first->state = c.first_state, first->lives = c.first_lives;
        second->state = c.second_state, second->lives = c.second_lives;
        // Kind 2 gives weapon 3, so a 3 marks the taker and a 1 the player that did not take it.
        auto p = spawn(50, 70, 2, 2, 0.0f);
        clear_sounds();
        update_powerup_list();
        EXPECT_EQ(first->weapon, c.taker == 0 ? 3 : 1);
        EXPECT_EQ(second->weapon, c.taker == 1 ? 3 : 1);
        EXPECT_EQ(p->picked, c.taker >= 0 ? 1 : 0);
        EXPECT_EQ(pickups_area2, c.taker >= 0 ? 1 : 0);
        // One sound means one pickup: the second player does not also take the same power-up in
        // that update.
        EXPECT_EQ(sounds().size(), c.taker >= 0 ? 1u : 0u);
    }
}

TEST_F(PowerUps, ASideViewPickupUsesThePlayersHitBoxWithItsEdges) {
    struct Case {
        const char* what;
        int box_dx, box_dy, box_w, box_h;
        bool taken;
    };
    // The player at (100, 100); the power-up at (90, 90): its box is 85 .. 95 by 85 .. 98.
    const Case cases[] = {
        {"hit box left edge on the power-up's right edge", -5, -10, 10, 10, true},
        {"one pixel further right", -4, -10, 10, 10, false},
        {"hit box top on the power-up's bottom", -10, -2, 10, 10, true},
        {"one pixel lower", -10, -1, 10, 10, false},
        {"hit box right edge on the power-up's left edge", -25, -10, 10, 10, true},
        {"hit box bottom on the power-up's top", -10, -25, 10, 10, true},
        {"one pixel higher", -10, -26, 10, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_list->clear();
        powerup_list->clear();
        auto player = side_player(0, 100.0f, 100.0f);
        // These four fields replace the helper's 20 by 30 box; box_dx and box_dy are offsets from
        // x and y.
        player->box_dx = c.box_dx, player->box_dy = c.box_dy, player->box_w = c.box_w, player->box_h = c.box_h;
        // Kind 4 gives weapon 4, so the weapon shows the pickup as well as picked.
        auto p = spawn(90, 90, 4, 2, 0.0f);
        update_powerup_list();
        EXPECT_EQ(p->picked, c.taken ? 1 : 0);
        EXPECT_EQ(player->weapon, c.taken ? 4 : 1);
    }
}

TEST_F(PowerUps, EachAreaCountsItsOwnPickupsAndAreasSixAndSevenSplitAtTheirCheckpoint) {
    struct Case {
        int area;
        int checkpoint;
        int* counter;  // null: nothing counted
    };
    // Areas 1 to 5 each have one counter; area 7 counts in 7a at checkpoint 0 and in 7b at
    // checkpoints 1 and 3.
    const Case cases[] = {
        {1, 0, &pickups_area1}, {2, 0, &pickups_area2},  {3, 0, &pickups_area3},
        {4, 0, &pickups_area4}, {5, 0, &pickups_area5},  {7, 0, &pickups_area7a},
        {7, 1, &pickups_area7b}, {7, 3, &pickups_area7b}, {6, 0, nullptr},  // a side-view player in area 6 counts nowhere
    };
    for (const Case& c : cases) {
        // The trace label is area times ten plus checkpoint, for example 71 for area 7 at
        // checkpoint 1.
        SCOPED_TRACE(c.area * 10 + c.checkpoint);
        player_list->clear();
        powerup_list->clear();
        // All nine counters are zeroed so the total shows whether exactly one moved.
        for (int* counter : {&pickups_area1, &pickups_area2, &pickups_area3, &pickups_area4, &pickups_area5,
                             &pickups_area6a, &pickups_area6b, &pickups_area7a, &pickups_area7b})
            *counter = 0;
        current_area = c.area;
        area7_checkpoint = c.checkpoint;
        side_player(0, 40.0f, 60.0f);
        spawn(50, 70, 1, 2, 0.0f);
        update_powerup_list();
        EXPECT_EQ(pickups_total(), c.counter != nullptr ? 1 : 0);
        if (c.counter != nullptr) {
            EXPECT_EQ(*c.counter, 1);
        }
    }
}

// ---- Motion --------------------------------------------------------------------------------------------

TEST_F(PowerUps, AFallingPowerUpSpeedsUpToThreeAndAThrownOneDriftsRight) {
    // One update from vy 1.0: y goes from 0 to -1 with the old vy, then vy drops by 0.1 to 0.9.
    // The thrown one also moves one pixel right per update, and the landed one keeps both y and
    // vy.
    auto falling = spawn(100, 0, 3, 1, 1.0f);
    auto thrown = spawn(100, 0, 3, -1, 1.0f);
    auto landed = spawn(100, 0, 3, 2, 1.0f);
    update_powerup_list();
    EXPECT_FLOAT_EQ(falling->y, -1.0f);
    EXPECT_FLOAT_EQ(falling->vy, 0.9f);
    EXPECT_FLOAT_EQ(falling->x, 100.0f);
    EXPECT_FLOAT_EQ(thrown->x, 101.0f);
    EXPECT_FLOAT_EQ(thrown->y, -1.0f);
    EXPECT_FLOAT_EQ(landed->y, 0.0f);
    EXPECT_FLOAT_EQ(landed->vy, 1.0f);
    // Without a limit vy would reach 1.0 - 20.1 after 201 updates; instead it ends within 0.1 of
    // -3, at or past it.
    for (int i = 0; i < 200; ++i) update_powerup_list();
    EXPECT_NEAR(falling->vy, -3.0f, 0.1f);
    EXPECT_LE(falling->vy, -3.0f);
    // The next step moves y by minus vy, so the steady fall is about 3 pixels per update toward
    // larger y.
    const float step_before = falling->y;
    update_powerup_list();
    EXPECT_NEAR(falling->y - step_before, -falling->vy, 1e-3f);
    EXPECT_FLOAT_EQ(thrown->x, 302.0f);  // 202 updates of one pixel
}

TEST_F(PowerUps, TheFrameTurnsOnEveryOtherUpdateOfItsClock) {
    auto p = spawn(100, 0, 3, 2, 0.0f);
    // The frame advances only on updates where anim_clock_2 is 0, and it wraps from 5 back to 0.
    // From 0: clock 0 gives 1, clock 1 holds 1, then 2 to 5 and 0, clock 1 holds 0, and clock 0
    // gives 1.
    const int clocks[] = {0, 1, 0, 0, 0, 0, 0, 1, 0};
    const int frames[] = {1, 1, 2, 3, 4, 5, 0, 0, 1};
    for (size_t i = 0; i < std::size(clocks); ++i) {
        anim_clock_2 = clocks[i];
        update_powerup_list();
        EXPECT_EQ(p->frame, frames[i]) << i;
    }
}

TEST_F(PowerUps, TheAreaOneAndAreaSevenFloorsCatchAPowerUpOnItsWayDown) {
    struct Case {
        const char* what;
        int area;
        int state;
        int y;
        float vy;
        bool lands;
        float landed_y;
    };
    // Area 1 catches falling and thrown power-ups at 213, and area 7 catches only falling ones at
    // 1623. From 212 with vy -2 it reaches 214, past the floor, and is set back to 213. Resting on
    // 213 with vy 0 it does not pass the floor, and rising from 230 with vy 2 it moves to 228 and
    // is not caught from below.
    const Case cases[] = {
        {"area 1, falling past 213", 1, 1, 212, -2.0f, true, 213.0f},
        {"area 1, thrown past 213", 1, -1, 212, -2.0f, true, 213.0f},
        {"area 1, on 213 exactly: not yet", 1, 1, 213, 0.0f, false, 0.0f},
        {"area 1, rising below the floor", 1, 1, 230, 2.0f, false, 0.0f},
        {"area 7, falling past 1623", 7, 1, 1622, -2.0f, true, 1623.0f},
        {"area 7, thrown past 1623 falls on", 7, -1, 1622, -2.0f, false, 0.0f},
        {"area 2 has no floor", 2, 1, 212, -2.0f, false, 0.0f},
        {"area 5 has no floor", 5, 1, 1622, -2.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        powerup_list->clear();
        current_area = c.area;
        // Kind 2 stands for any kind; the state is the case's, 1 falling or -1 thrown.
        auto p = spawn(50, c.y, 2, c.state, c.vy);
        update_powerup_list();
        EXPECT_EQ(p->state, c.lands ? 2 : c.state);
        if (c.lands) {
            EXPECT_FLOAT_EQ(p->y, c.landed_y);
            EXPECT_EQ(p->landed_frames, 1);  // the landing update already counts
        } else {
            EXPECT_EQ(p->landed_frames, 0);
        }
    }
}

TEST_F(PowerUps, APowerUpRisesThroughABoxTopAndLandsOnItOnTheWayDown) {
    box(0, 100, 100, 20);
    // Rising from 140 by 4, 3.9 and so on for 40 updates, it climbs about 82 pixels to near y 58,
    // above the box that spans 100 .. 120, and then falls back onto the box top.
    auto p = spawn(50, 140, 1, 1, 4.0f);
    bool landed_rising = false;
    float highest = p->y;
    // vy is read before each update, so a landing in an update that began while still rising would
    // be caught; the loop stops at the landing or after 200 updates.
    for (int i = 0; i < 200 && p->state == 1; ++i) {
        const bool rising = p->vy > 0.0f;
        update_powerup_list();
        if (p->state == 2 && rising) landed_rising = true;
        if (p->y < highest) highest = p->y;
    }
    EXPECT_FALSE(landed_rising);
    EXPECT_LT(highest, 100.0f);  // it went up through the box
    EXPECT_EQ(p->state, 2);
    // It rests 8 above the box top at 100.
    EXPECT_FLOAT_EQ(p->y, 92.0f);
    // Landed on a box: it counts from the next update on.
    EXPECT_EQ(p->landed_frames, 0);
    update_powerup_list();
    EXPECT_EQ(p->landed_frames, 1);
    EXPECT_FLOAT_EQ(p->y, 92.0f);
}

TEST_F(PowerUps, OnlyActiveBoxesAndOnlyFallingPowerUpsLandOnBoxes) {
    struct Case {
        const char* what;
        int active;
        int state;
        int area;
        bool lands;
    };
    const Case cases[] = {
        {"active box, falling", 1, 1, 2, true},
        {"inactive box", 0, 1, 2, false},
        {"thrown power-ups pass boxes", 1, -1, 2, false},
        {"area 6 has no boxes for them", 1, 1, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        colbox_list->clear();
        powerup_list->clear();
        current_area = c.area;
        box(0, 100, 100, 20, 0, c.active);
        // Falling onto the top: the box (45, 92) of 10 by 13 reaches y 105.
        auto p = spawn(50, 95, 1, c.state, -1.0f);
        // In area 6 the spawn would set floor_y to the start height 95; moving it to 1000 keeps
        // that floor from landing it, so a landing could only come from the box.
        p->floor_y = 1000;
        update_powerup_list();
        // One update gives state 2 only for an active box under a falling power-up outside area 6.
        EXPECT_EQ(p->state == 2, c.lands);
        if (c.lands) {
            EXPECT_FLOAT_EQ(p->y, 92.0f);
        }
    }
}

TEST_F(PowerUps, SolidBoxesTurnARisingPowerUpBackDownInAreasFiveAndSeven) {
    struct Case {
        const char* what;
        int area;
        int box_kind;
        bool bumped;
    };
    // Kind 0 boxes turn a rising power-up back in areas 5 and 7 only; kinds 1 and 2 there, and
    // kind 0 in areas 2 and 3, let it rise on.
    const Case cases[] = {
        {"area 5, solid", 5, 0, true},
        {"area 7, solid", 7, 0, true},
        {"area 5, platform", 5, 1, false},
        {"area 7, floor kind", 7, 2, false},
        {"area 2 has no ceilings", 2, 0, false},
        {"area 3 has no ceilings", 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        colbox_list->clear();
        powerup_list->clear();
        current_area = c.area;
        // A box from y 0 to 50. The power-up rises from 62: its probe (x - 4, y - 10) of 8 by 6
        // starts at y 51 after the first update and touches the box's bottom after the second.
        box(0, 0, 100, 50, c.box_kind);
        auto p = spawn(50, 62, 1, 1, 1.0f);
        update_powerup_list();  // y 61, probe top 51: clear
        EXPECT_FLOAT_EQ(p->vy, 0.9f);
        update_powerup_list();  // y 60.1, probe top 50: touches
        // When bumped, vy becomes -1 and y moves back down by 1, from 60.1 to 61.1, in the same
        // update; otherwise vy just loses 0.1 and becomes 0.8.
        if (c.bumped) {
            EXPECT_FLOAT_EQ(p->vy, -1.0f);
            EXPECT_FLOAT_EQ(p->y, 61.1f);
        } else {
            EXPECT_FLOAT_EQ(p->vy, 0.8f);
            EXPECT_FLOAT_EQ(p->y, 60.1f);
        }
    }
}

TEST_F(PowerUps, TheSupplyCratesPowerUpHopsRightAndLandsWhereItStartedInAreaSix) {
    current_area = 6;
    // State 0 with vy 3 in area 6; the spawn records the start height 400 as floor_y.
    auto p = spawn(300, 400, 2, 0, 3.0f);
    EXPECT_EQ(p->floor_y, 400);
    int updates = 0;
    // The cap of 200 updates ends the loop if it never lands.
    while (p->state != 2 && updates < 200) {
        update_powerup_list();
        ++updates;
    }
    EXPECT_EQ(p->state, 2);
    EXPECT_FLOAT_EQ(p->y, 400.0f);
    // Each update moves it 1.5 right, so x gives the update count back. Starting at vy 3 and
    // losing 0.1 per update, the summed steps return to 400 after about 61 updates.
    EXPECT_FLOAT_EQ(p->x, 300.0f + 1.5f * static_cast<float>(updates));
    EXPECT_GT(updates, 50);  // up with 3.0, down again past its start
    // Unlike a box landing, this floor landing counts the landing update itself.
    EXPECT_EQ(p->landed_frames, 1);

    // Outside area 6 the spawn keeps no floor, and a hopping state does not move.
    current_area = 3;
    auto elsewhere = spawn(300, 400, 2, 0, 3.0f);
    EXPECT_EQ(elsewhere->floor_y, 0);
    update_powerup_list();
    EXPECT_FLOAT_EQ(elsewhere->x, 300.0f);
    EXPECT_FLOAT_EQ(elsewhere->y, 400.0f);
}

// ---- Lifetime --------------------------------------------------------------------------------------------

TEST_F(PowerUps, ALandedPowerUpLastsSevenHundredEightyUpdatesAtFiftyAndSixtyHertz) {
    struct Case {
        int rate;
        int area;
        int y;  // landed by the area-1 floor, or placed landed
        int state;
    };
    // Two cases start landed at y 100 in area 2, and two fall onto the area 1 floor in their first
    // update; each pair runs at 50 and at 60 updates per second.
    const Case cases[] = {{50, 2, 100, 2}, {60, 2, 100, 2}, {50, 1, 212, 1}, {60, 1, 212, 1}};
    for (const Case& c : cases) {
        // The label is rate times ten plus area, for example 601.
        SCOPED_TRACE(c.rate * 10 + c.area);
        powerup_list->clear();
        update_rate = c.rate;
        current_area = c.area;
        auto p = spawn(50, c.y, 4, c.state, -2.0f);
        int listed_for = 0;
        // The cap of 2000 ends the loop if the power-up is never removed.
        while (listed(p) && listed_for < 2000) {
            update_powerup_list();
            ++listed_for;
        }
        // Listed for 780 updates with 780 landed frames: the first landed update counts, and the
        // power-up is gone after the update that brings the count to 780, at both rates.
        EXPECT_EQ(listed_for, 780);
        EXPECT_EQ(p->landed_frames, 780);
        EXPECT_EQ(p->remove, 1);
    }
}

TEST_F(PowerUps, APowerUpThatNeverLandsStaysListed) {
    struct Case {
        const char* what;
        int area;
        int state;
    };
    // With no floor in area 3, and with thrown ones passing the floors of areas 7 and 2, these
    // fall for 3000 updates without landing, so landed_frames stays 0 and they are never removed.
    const Case cases[] = {{"falling in area 3", 3, 1}, {"thrown in area 7", 7, -1}, {"thrown in area 2", 2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        powerup_list->clear();
        current_area = c.area;
        auto p = spawn(50, 1000, 1, c.state, 0.0f);
        for (int i = 0; i < 3000; ++i) update_powerup_list();
        EXPECT_TRUE(listed(p));
        EXPECT_EQ(p->state, c.state);
        EXPECT_EQ(p->landed_frames, 0);
    }
}

// ---- The picture -----------------------------------------------------------------------------------------

class PowerUpDrawing : public PowerUps {
protected:
    void SetUp() override {
        PowerUps::SetUp();
        // The drawing tests need the test host.
        ZV_REQUIRE_TEST_HOST();
        test::start_plain_recording();
        // Each slot gets its own new image, so the draw record can tell the eight pictures apart
        // by pointer.
        for (std::shared_ptr<c_Image>* slot : k_images) {
            *slot = fw_image_from_surface(7, 0, fw_create_surface(4 * 7, 4));
            ASSERT_NE(*slot, nullptr);
            fw_set_image_handle(*slot, 0, 0);
        }
        // Drops anything recorded while the images were made.
        fw_draw_record_clear();
    }
    void TearDown() override {
        test::stop_recording();
        PowerUps::TearDown();
        // Cleared last, after recording stops and the base fixture tears down.
        fw_render_device = nullptr;
    }
    // Entry i is the picture of kind i + 1, so kind 1 draws img_player_effects_16 and kind 8 draws
    // img_bonus_c.
    static constexpr std::array<std::shared_ptr<c_Image>*, 8> k_images = {
        &img_player_effects_16, &img_player_effects_17, &img_player_effects_18, &img_player_effects_19,
        &img_player_effects_20, &img_player_effects_21, &img_player_effects_22, &img_bonus_c};
};

TEST_F(PowerUpDrawing, EachKindShowsItsPictureAndBlinksFromItsSevenHundredthLandedUpdate) {
    struct Case {
        const char* what;
        int kind;
        int landed_frames;
        int clock;
        int image;  // index into k_images; -1 nothing drawn
    };
    // Kinds 1 to 8 draw their picture whatever anim_clock_4 is while landed_frames is below 700.
    // From 700 through 779 the picture shows only when the clock is 0. Kinds outside 1 to 8 draw
    // nothing.
    const Case cases[] = {
        {"kind 1", 1, 0, 1, 0},   {"kind 2", 2, 0, 1, 1},   {"kind 3", 3, 10, 2, 2},
        {"kind 4", 4, 0, 3, 3},   {"kind 5", 5, 0, 1, 4},   {"kind 6", 6, 699, 1, 5},
        {"kind 7", 7, 0, 1, 6},   {"kind 8", 8, 0, 1, 7},
        {"699 landed updates: still steady", 8, 699, 3, 7},
        {"700 landed, clock 0: shown", 8, 700, 0, 7},
        {"700 landed, clock 1: hidden", 8, 700, 1, -1},
        {"779 landed, clock 3: hidden", 2, 779, 3, -1},
        {"779 landed, clock 0: shown", 2, 779, 0, 1},
        {"kind 0 draws nothing", 0, 0, 0, -1},
        {"kind 9 draws nothing", 9, 0, 0, -1},
        {"kind -1 draws nothing", -1, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        powerup_list->clear();
        auto p = spawn(40, 30, c.kind, 2, 0.0f);
        // A fractional x shows the draw takes the position without rounding it.
        p->x = 40.5f;
        // Frame 3 checks that the picture is drawn at the power-up's own frame.
        p->frame = 3;
        p->landed_frames = c.landed_frames;
        anim_clock_4 = c.clock;
        fw_draw_record_clear();
        draw_powerup_list();
        const auto& record = fw_draw_record();
        if (c.image < 0) {
            EXPECT_TRUE(record.empty());
            continue;
        }
        ASSERT_EQ(record.size(), 1u);
        EXPECT_EQ(record[0].image, k_images[static_cast<size_t>(c.image)]->get());
        EXPECT_EQ(record[0].frame, 3);
        EXPECT_FLOAT_EQ(record[0].x, 40.5f);
        EXPECT_FLOAT_EQ(record[0].y, 30.0f);
        // The layer leaves current_powerup set to the power-up it drew.
        EXPECT_EQ(current_powerup, p);
    }
}

TEST_F(PowerUpDrawing, APowerUpTakenThisUpdateIsStillDrawnAndTheLayerDrawsInListOrder) {
    // The kind 1 power-up at (50, 70) sits on this player and is taken; the kind 5 one at x 200 is
    // out of reach.
    side_player(0, 40.0f, 60.0f);
    auto taken = spawn(50, 70, 1, 2, 0.0f);
    auto other = spawn(200, 70, 5, 2, 0.0f);
    update_powerup_list();
    ASSERT_EQ(taken->picked, 1);
    // Clock 1 hides neither, as both have fewer than 700 landed updates.
    anim_clock_4 = 1;
    fw_draw_record_clear();
    draw_powerup_list();
    const auto& record = fw_draw_record();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].image, img_player_effects_16.get());
    EXPECT_EQ(record[1].image, img_player_effects_20.get());
    // This update unlists the taken power-up, so only the kind 5 picture remains.
    update_powerup_list();
    fw_draw_record_clear();
    draw_powerup_list();
    ASSERT_EQ(fw_draw_record().size(), 1u);
    EXPECT_EQ(fw_draw_record()[0].image, img_player_effects_20.get());
}

}  // namespace test_powerups
}  // namespace zv
