// A clean world for the enemy behaviours: the actor pass's world with the game's difficulty and
// player count set per test, the six columns of every difficulty row, and quick ways to place an
// actor, run its behaviour alone and read the shots it left.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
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
#include "players/player.h"
#include "shell/sound_channels.h"

namespace zv::test {

// The game's random generator, kept apart: a test seeds it as the game was seeded and draws the
// numbers the game must have drawn, in the same order.
struct Generator {
    int seed;
    float next(float low, float high) {
        seed = static_cast<int>(static_cast<uint32_t>(seed) * 1664525u + 1013904223u);
        const float r = static_cast<float>((static_cast<uint32_t>(seed) >> 8) & 0xFFFFFFu) / 16777216.0f;
        return low + r * (high - low);
    }
};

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

// A world clock and its period: `update` updates into a game the clock stands at update % period.
struct ClockPeriod {
    int* clock;
    int period;
};
inline void set_clock_periods(int update, std::initializer_list<ClockPeriod> clocks) {
    for (const ClockPeriod& c : clocks) *c.clock = update % c.period;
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

    // A fresh world as the fixture's SetUp leaves it.
    void fresh_world() {
        TearDown();
        SetUp();
    }

    // A started sound as `started` holds it.
    static std::pair<const c_Sound*, int> sound(const std::shared_ptr<c_Sound>& slot, int channel) {
        return {slot.get(), channel};
    }

    // How often `slot` was started on `channel` while the test listened.
    static int heard(const std::shared_ptr<c_Sound>& slot, int channel) {
        return static_cast<int>(std::count(started.begin(), started.end(), sound(slot, channel)));
    }

    // The kind's behaviour alone for updates first .. last, each after `set_clocks`(update) has set
    // the world clocks as they stand in that update.
    static void run_updates(c_med& actor, int first, int last, void (*set_clocks)(int)) {
        for (int u = first; u <= last; ++u) {
            set_clocks(u);
            behave(actor);
        }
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

    // An area-6 player, alive and in play, at (x, y).
    static std::shared_ptr<c_player2> topdown_player(int index, float x, float y) {
        auto q = std::make_shared<c_player2>();
        q->state = 2;
        q->lives = 3;
        q->player_index = index;
        q->x = x;
        q->y = y;
        q->base_y = y;
        area6_player_list->add_last(q);
        return q;
    }

    // The actors of one kind, in list order.
    static std::vector<std::shared_ptr<c_med>> actors_of_kind(int kind) {
        std::vector<std::shared_ptr<c_med>> found;
        for (const auto& a : *actor_list)
            if (a->kind == kind) found.push_back(a);
        return found;
    }

    // The enemy shots of one type, in list order.
    static std::vector<std::shared_ptr<c_pats>> shots_of_type(int type) {
        std::vector<std::shared_ptr<c_pats>> found;
        for (const auto& shot : *enemy_shot_list)
            if (shot->kind == type) found.push_back(shot);
        return found;
    }
    static int count_shots(int type) { return static_cast<int>(shots_of_type(type).size()); }
};

// A behaviour world that hears the sounds its kinds start: `listen` gives each sound slot it names
// a record of its own (empty slots would all look alike in `started`), clears `started` and fills
// it from then on, and starts an easy one-player game; TearDown stops listening.
class ListeningWorld : public BehaviourWorld {
protected:
    void listen(std::initializer_list<std::shared_ptr<c_Sound>*> slots) {
        for (std::shared_ptr<c_Sound>* slot : slots) *slot = std::make_shared<c_Sound>();
        started.clear();
        sound_start_watcher = note_sound;
        start_game({u"easy", 1});
    }
    void TearDown() override {
        sound_start_watcher = nullptr;
        BehaviourWorld::TearDown();
    }
};

}  // namespace zv::test
