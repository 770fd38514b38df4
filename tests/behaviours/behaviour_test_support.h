// A clean world for the enemy behaviours: the actor pass's world with the game's difficulty and
// player count set per test, the six columns of every difficulty row, and quick ways to place an
// actor, run its behaviour alone and read the shots it left.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_behaviours.h"
#include "actors/actor_test_support.h"
#include "actors/projectile.h"
#include "data/entities.h"
#include "data/progress.h"

namespace zv::test {

// One column of a difficulty row: the difficulty text and the players who started the game.
struct GameSetup {
    const char16_t* difficulty;
    int players;
};

// The six columns in the order of every difficulty row: easy 1P, easy 2P, normal 1P, normal 2P,
// hard 1P, hard 2P.
inline constexpr GameSetup k_six_columns[] = {{u"easy", 1}, {u"easy", 2}, {u"normal", 1},
                                              {u"normal", 2}, {u"hard", 1}, {u"hard", 2}};

inline std::string describe(const GameSetup& setup) {
    std::string text;
    for (const char16_t* c = setup.difficulty; *c != 0; ++c) text.push_back(static_cast<char>(*c));
    return text + " " + std::to_string(setup.players) + "P";
}

// The sounds started, with their channels, in order, while a test listens (sound_start_watcher =
// note_sound); the test clears it.
inline std::vector<std::pair<const c_Sound*, int>> started;
inline void note_sound(const std::shared_ptr<c_Sound>& sound, int channel) { started.emplace_back(sound.get(), channel); }

class BehaviourWorld : public ActorWorld {
protected:
    // A fresh world for the next row of a table, started as `setup`.
    void fresh(const GameSetup& setup) {
        TearDown();
        SetUp();
        start_game(setup);
    }

    // A started sound as `started` holds it.
    static std::pair<const c_Sound*, int> sound(const std::shared_ptr<c_Sound>& slot, int channel) {
        return {slot.get(), channel};
    }

    // The draws the next calls will make, from the same seed: the seed is put back.
    template <class Draws>
    static auto predicted(Draws&& draws) {
        const int seed = random_seed;
        auto values = draws();
        random_seed = seed;
        return values;
    }

    // Difficulty and player count as a game started with them; every player takes part.
    static void start_game(const GameSetup& setup) {
        difficulty = setup.difficulty;
        player_count = setup.players;
        players_in_play = setup.players;
    }

    // An actor made by the game's own spawn, with the spawn values a level record gives.
    static c_med& place(int x, int y, int kind, int state = 0, int timer = 0) {
        return *spawn_actor(x, y, kind, 0, state, timer, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f);
    }

    // The kind's behaviour once, alone: no common pass runs.
    static void behave(c_med& actor) {
        ActorBehaviour behaviour = actor_behaviour_for(actor.kind);
        ASSERT_NE(behaviour, nullptr) << "kind " << actor.kind << " has no behaviour";
        behaviour(actor);
    }

    // The enemy shots of one type, in list order.
    static std::vector<std::shared_ptr<c_pats>> shots_of_type(int type) {
        std::vector<std::shared_ptr<c_pats>> found;
        for (const auto& shot : *enemy_shot_list)
            if (shot->kind == type) found.push_back(shot);
        return found;
    }
};

}  // namespace zv::test
