// The player model: placing players and their walk order, the extra life every 25,000 points,
// the carry-over values and the player's own copy of its colour slots.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "players/player_world.h"

namespace zv {
namespace test_player_model {

using test::PlayerWorld;

using PlayerModel = PlayerWorld;

// ---- Spawning and list order ----------------------------------------------------------------------

TEST_F(PlayerModel, SpawnSetsItsArgumentsAndLeavesTheRestAtZero) {
    p2_colour_1 = 3;
    p2_colour_2 = 9;
    p2_colour_3 = 4;
    p2_colour_4 = 6;
    const std::shared_ptr<c_player> p = spawn_player(135, 161, -0.5f, 2, 4, 1, 1, 1);
    EXPECT_EQ(current_player, p);
    EXPECT_EQ(p->state, 1);
    EXPECT_FLOAT_EQ(p->x, 135.0f);
    EXPECT_FLOAT_EQ(p->y, 161.0f);
    EXPECT_FLOAT_EQ(p->vy, -0.5f);
    EXPECT_EQ(p->lives, 2);
    EXPECT_EQ(p->weapon, 4);
    EXPECT_EQ(p->rapid, 1);
    EXPECT_EQ(p->player_index, 1);
    EXPECT_EQ(p->no_hit, 1);
    // The colours it started with are remembered.
    EXPECT_EQ(p->saved_colour_1, 3);
    EXPECT_EQ(p->saved_colour_2, 9);
    EXPECT_EQ(p->saved_colour_3, 4);
    EXPECT_EQ(p->saved_colour_4, 6);
    // Nothing else is set: compare with a record whose given fields are copied in.
    // Built in zeroed storage so that the padding compares equal too.
    alignas(c_player) unsigned char storage[sizeof(c_player)] = {};
    c_player& expected = *new (storage) c_player();
    expected.state = 1;
    expected.x = 135.0f;
    expected.y = 161.0f;
    expected.vy = -0.5f;
    expected.lives = 2;
    expected.weapon = 4;
    expected.rapid = 1;
    expected.player_index = 1;
    expected.no_hit = 1;
    expected.saved_colour_1 = 3;
    expected.saved_colour_2 = 9;
    expected.saved_colour_3 = 4;
    expected.saved_colour_4 = 6;
    EXPECT_EQ(std::memcmp(&expected, p.get(), sizeof(c_player)), 0) << "a field beyond the arguments was set";
}

TEST_F(PlayerModel, PlayerTwoWalksFirstWhateverTheSpawnOrder) {
    struct Case {
        const char* what;
        std::vector<int> spawn_order;
        std::vector<int> walk_order;
    };
    const Case cases[] = {
        {"player 1 then player 2", {0, 1}, {1, 0}},
        {"player 2 then player 1", {1, 0}, {1, 0}},
        {"player 1 alone", {0}, {0}},
        {"player 2 alone", {1}, {1}},
        // A rejoin brings a player back into a list that still holds the other one.
        {"player 1 rejoins behind player 2", {1, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_list->clear();
        for (int index : c.spawn_order) place_player(index, 100 + 20 * index, 161);
        std::vector<int> walked;
        for (const std::shared_ptr<c_player>& p : players()) walked.push_back(p->player_index);
        EXPECT_EQ(walked, c.walk_order);
        // The last spawned player is the current one.
        EXPECT_EQ(current_player->player_index, c.spawn_order.back());
    }
}

// ---- Extra lives ----------------------------------------------------------------------------------

TEST_F(PlayerModel, ExtraLifeComesWhenTheScorePassesTheNextMultiple) {
    give_sounds({&snd_1up});
    struct Case {
        const char* what;
        int score;
        int next_life_step;
        int lives_gained;
    };
    const Case cases[] = {
        {"exactly 25,000 is not past it", 25000, 1, 0},
        {"25,001 pays one", 25001, 1, 1},
        {"below the first multiple", 100, 1, 0},
        {"the second multiple, exactly", 50000, 2, 0},
        {"past the second multiple", 50001, 2, 1},
        {"already paid for this multiple", 30000, 2, 0},
        {"far past, with the counter behind, still pays one an update", 200000, 1, 1},
    };
    for (int index : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (index == 0 ? ", player 1" : ", player 2"));
            player_list->clear();
            ach_extra_life = 0;
            extra_life_event = 0;
            clear_sounds();
            const auto p = place_player(index, 100, 161, 3);
            int& score = index == 0 ? p1_score : p2_score;
            int& step = index == 0 ? p1_next_life_step : p2_next_life_step;
            score = c.score;
            step = c.next_life_step;
            // The other player's counters stay where they were.
            const int other_step_before = index == 0 ? p2_next_life_step : p1_next_life_step;

            c_player::award_extra_life(p);

            EXPECT_EQ(p->lives, 3 + c.lives_gained);
            EXPECT_EQ(step, c.next_life_step + c.lives_gained);
            EXPECT_EQ(index == 0 ? p2_next_life_step : p1_next_life_step, other_step_before);
            EXPECT_EQ(ach_extra_life, c.lives_gained);
            EXPECT_EQ(extra_life_event, c.lives_gained);
            ASSERT_EQ(sounds().size(), static_cast<size_t>(c.lives_gained));
            if (c.lives_gained == 1) {
                EXPECT_EQ(sounds()[0].sound, snd_1up);
                EXPECT_EQ(sounds()[0].channel, 11);
            }
        }
    }
}

// A score that leaps over several multiples between two updates (the last boss pays 25,000 at a
// time) is paid one life an update until the counter catches up, and no more after that.
TEST_F(PlayerModel, AScoreLeapPaysEveryMultiplePassedOnSuccessiveUpdates) {
    give_sounds({&snd_1up});
    const auto p = place_player(0, 100, 161, 3);
    p1_score = 20000;
    c_player::award_extra_life(p);
    EXPECT_EQ(p->lives, 3);

    p1_score = 60000;
    const int expected_lives[] = {4, 5, 5, 5};
    const int expected_step[] = {2, 3, 3, 3};
    for (int update = 0; update < 4; ++update) {
        SCOPED_TRACE(update);
        c_player::award_extra_life(p);
        EXPECT_EQ(p->lives, expected_lives[update]);
        EXPECT_EQ(p1_next_life_step, expected_step[update]);
    }
    EXPECT_EQ(sounds().size(), 2u);
}

// An extra life already earned and sent stays sent; the event for the partner is raised anyway.
TEST_F(PlayerModel, ExtraLifeLeavesASentAchievementAlone) {
    const auto p = place_player(1, 100, 161, 1);
    ach_extra_life = 2;
    p2_score = 25001;
    c_player::award_extra_life(p);
    EXPECT_EQ(p->lives, 2);
    EXPECT_EQ(ach_extra_life, 2);
    EXPECT_EQ(extra_life_event, 1);
}

// A record that names no player (a save slot or a test handing over a stray index) earns nothing
// and touches no counter.
TEST_F(PlayerModel, ExtraLifeForAnIndexThatNamesNoPlayerDoesNothing) {
    for (int index : {-1, 2, 7}) {
        SCOPED_TRACE(index);
        auto p = std::make_shared<c_player>();
        p->player_index = index;
        p->lives = 3;
        p1_score = p2_score = 90000;
        p1_next_life_step = p2_next_life_step = 1;
        c_player::award_extra_life(p);
        EXPECT_EQ(p->lives, 3);
        EXPECT_EQ(p1_next_life_step, 1);
        EXPECT_EQ(p2_next_life_step, 1);
    }
    c_player::award_extra_life(nullptr);
}

// ---- Carry-over -----------------------------------------------------------------------------------

TEST_F(PlayerModel, CarryOverSkipsAWaitingPlayerAndGivesItNoLives) {
    struct Case {
        const char* what;
        int p1_waiting;
        int p2_waiting;
        int p1_weapon, p1_rapid, p1_lives;  // carry-over expected afterwards
        int p2_weapon, p2_rapid, p2_lives;
    };
    // Before the call the carry-over holds 9s; player 1 holds weapon 3, rapid, 2 lives; player 2
    // weapon 5, no rapid, 4 lives.
    const Case cases[] = {
        {"nobody waits", 0, 0, 3, 1, 2, 5, 0, 4},
        {"player 1 waits", 1, 0, 9, 9, 0, 5, 0, 4},
        {"player 2 waits", 0, 1, 3, 1, 2, 9, 9, 0},
        {"both wait", 1, 1, 9, 9, 0, 9, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_list->clear();
        const auto one = place_player(0, 100, 161, 2, 3, 1);
        const auto two = place_player(1, 120, 161, 4, 5, 0);
        p1_weapon = p1_weapon_upgraded = p1_lives = 9;
        p2_weapon = p2_weapon_upgraded = p2_lives = 9;
        p1_waiting_rejoin = c.p1_waiting;
        p2_waiting_rejoin = c.p2_waiting;

        store_player_carry_over();

        EXPECT_EQ(p1_weapon, c.p1_weapon);
        EXPECT_EQ(p1_weapon_upgraded, c.p1_rapid);
        EXPECT_EQ(p1_lives, c.p1_lives);
        EXPECT_EQ(p2_weapon, c.p2_weapon);
        EXPECT_EQ(p2_weapon_upgraded, c.p2_rapid);
        EXPECT_EQ(p2_lives, c.p2_lives);
        // The walk leaves the current player on the last one walked: player 1.
        EXPECT_EQ(current_player, one);
    }
}

// A waiting player usually is no longer in the list at all (it went out at state 999): its carry-
// over values are then only the lives zeroed.
TEST_F(PlayerModel, CarryOverWithTheWaitingPlayerGoneFromTheList) {
    const auto two = place_player(1, 120, 161, 1, 2, 1);
    p1_weapon = 4;
    p1_weapon_upgraded = 1;
    p1_lives = 3;
    p1_waiting_rejoin = 1;
    store_player_carry_over();
    EXPECT_EQ(p1_weapon, 4);
    EXPECT_EQ(p1_weapon_upgraded, 1);
    EXPECT_EQ(p1_lives, 0);
    EXPECT_EQ(p2_weapon, 2);
    EXPECT_EQ(p2_weapon_upgraded, 1);
    EXPECT_EQ(p2_lives, 1);
    EXPECT_EQ(current_player, two);
}

// ---- Colour copies --------------------------------------------------------------------------------

TEST_F(PlayerModel, RestoreAfterAFlashGivesBackTheColoursOfTheSave) {
    struct Case {
        int index;
        int* slots[4];
        int* other[4];
    };
    const Case cases[] = {
        {0, {&p1_colour_1, &p1_colour_2, &p1_colour_3, &p1_colour_4},
         {&p2_colour_1, &p2_colour_2, &p2_colour_3, &p2_colour_4}},
        {1, {&p2_colour_1, &p2_colour_2, &p2_colour_3, &p2_colour_4},
         {&p1_colour_1, &p1_colour_2, &p1_colour_3, &p1_colour_4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        init_globals();
        create_entity_lists();
        for (int i = 0; i < 4; ++i) {
            *c.slots[i] = i + 2;
            *c.other[i] = 7;
        }
        const auto p = place_player(c.index, 100, 161);
        // Later the invincibility power-up saves the colours again, as they stand then.
        *c.slots[1] = 5;
        save_player_colours();
        // The flash cycles the slots.
        for (int i = 0; i < 4; ++i) *c.slots[i] = 10;
        restore_player_colours(p);
        EXPECT_EQ(*c.slots[0], 2);
        EXPECT_EQ(*c.slots[1], 5);
        EXPECT_EQ(*c.slots[2], 4);
        EXPECT_EQ(*c.slots[3], 5);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(*c.other[i], 7) << "the other player's slot " << i + 1;
    }
}

}  // namespace test_player_model
}  // namespace zv
