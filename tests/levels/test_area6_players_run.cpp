// The area-6 player in the running game, by the built zentrovar_headless from
// tests/levels/scripts/area6_players.txt: a new game sent to area 6, player 1 placed with
// spawn_player2 and driven by keys the eight ways, through a volley and a full charge of each
// weapon (the weapons from power-ups), a walk while the laser's charged beams leave, and the exit
// walk once the boss is counted as beaten. One run with a state line after every update serves
// every test.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "levels/playthrough_run.h"
#include "support/json_reader.h"

namespace zv {
namespace test_area6_players_run {

using test::JsonValue;

const std::string k_input = ZV_SCRIPTS_DIR "/../levels/scripts/area6_players.txt";
constexpr int k_updates = 5400;
constexpr int k_placed = 2031;
constexpr int k_beaten = 2850;  // boss_defeat_step 1 is set before this update

// Player 1 and the world after one update.
struct Seen {
    int state = 0, aim = 0, weapon = 0, charge_phase = 0, release_frame = 0, exit_target_x = 0;
    double x = 0, y = 0;
    int progress = 0, transition = 0;
    std::set<int> shot_kinds;  // of the first sixteen player shots
};

const std::map<int, Seen>& run() {
    static const std::map<int, Seen> seen = [] {
        std::map<int, Seen> by_update;
        test::PackWorkdir workdir;
        EXPECT_TRUE(workdir.has_pack()) << "build the content pack first";
        test::for_each_state(k_input, k_updates, [&](const JsonValue& state) {
            const int update = static_cast<int>(state.at("update").as_int());
            if (update < k_placed || state.at("area").as_int() != 6) return;
            const std::vector<JsonValue>& players = state.at("players").items;
            if (players.empty()) return;
            const JsonValue& p = players[0];
            Seen s;
            s.state = static_cast<int>(p.at("state").as_int());
            s.aim = static_cast<int>(p.at("aim_dir").as_int());
            s.weapon = static_cast<int>(p.at("weapon").as_int());
            s.charge_phase = static_cast<int>(p.at("charge_phase").as_int());
            s.exit_target_x = static_cast<int>(p.at("exit_target_x").as_int());
            s.x = p.at("x").as_number();
            s.y = p.at("y").as_number();
            s.progress = static_cast<int>(state.at("area_progress").as_int());
            s.transition = static_cast<int>(state.at("area_transition_frames").as_int());
            for (const JsonValue& shot : state.at("first_player_shots").items)
                s.shot_kinds.insert(static_cast<int>(shot.at("kind").as_int()));
            by_update[update] = s;
        });
        return by_update;
    }();
    return seen;
}

const Seen& at(int update) {
    const auto it = run().find(update);
    if (it == run().end()) {
        ADD_FAILURE() << "no area-6 player after update " << update;
        static const Seen none;
        return none;
    }
    return it->second;
}

TEST(Area6PlayersRun, PlacedFacingUpWhereTheLineSays) {
    const Seen& s = at(k_placed);
    EXPECT_EQ(s.state, 0);  // up is not held: it stands on the first update
    EXPECT_EQ(s.aim, 2);
    EXPECT_EQ(s.weapon, 1);
    EXPECT_EQ(s.x, 150.0);
    EXPECT_EQ(s.y, 2850.0);
}

TEST(Area6PlayersRun, WalksTheEightWays) {
    // Each leg's first and last update: the state and aim it walks, and the way x and y go.
    struct Leg {
        const char* name;
        int first, last;
        int state;
        int dx, dy;  // -1, 0, +1
    } legs[] = {
        {"down", 2040, 2055, 1, 0, 1},        {"down-right", 2056, 2071, 5, 1, 1},
        {"right", 2073, 2087, 3, 1, 0},       {"up-right", 2088, 2103, 7, 1, -1},
        {"up", 2105, 2119, 2, 0, -1},         {"up-left", 2120, 2135, 8, -1, -1},
        {"left", 2137, 2151, 4, -1, 0},       {"down-left", 2152, 2167, 6, -1, 1},
    };
    const auto sign = [](double d) { return d > 0 ? 1 : (d < 0 ? -1 : 0); };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.name);
        for (int u = leg.first; u <= leg.last; ++u) {
            EXPECT_EQ(at(u).state, leg.state) << u;
            EXPECT_EQ(at(u).aim, leg.state) << u;
        }
        EXPECT_EQ(sign(at(leg.last).x - at(leg.first - 1).x), leg.dx);
        EXPECT_EQ(sign(at(leg.last).y - at(leg.first - 1).y), leg.dy);
    }
    // Letting go of the first key of a diagonal stands the player for one update.
    for (int u : {2072, 2104, 2136}) EXPECT_EQ(at(u).state, 0) << u;
    // Back where it started: the four diagonals and the straight legs cancel out.
    EXPECT_EQ(at(2168).x, 150.0);
    EXPECT_EQ(at(2168).y, 2850.0);
}

TEST(Area6PlayersRun, FiresEachWeaponAndItsChargedShot) {
    struct Weapon {
        int weapon;
        int volley;     // the update fire is pressed: the weapon's shots fly
        int release;    // the update the charge is let go
        int charged;    // the kind of its charged shots (431: the burst's sparks, the update after)
        int seen_at;
    } weapons[] = {
        {1, 2180, 2245, 432, 2245}, {2, 2280, 2350, 431, 2351}, {3, 2390, 2500, 433, 2500},
        {4, 2550, 2635, 429, 2635}, {5, 2680, 2800, 430, 2800},
    };
    for (const Weapon& w : weapons) {
        SCOPED_TRACE(w.weapon);
        EXPECT_EQ(at(w.volley).weapon, w.weapon);
        EXPECT_EQ(at(w.volley).shot_kinds.count(w.weapon), 1u);
        EXPECT_EQ(at(w.release - 1).shot_kinds.count(w.charged), 0u);
        EXPECT_EQ(at(w.seen_at).shot_kinds.count(w.charged), 1u);
        EXPECT_NE(at(w.release).charge_phase, 0);
    }
    // The bursts: nine orbiting pairs (phase 3) for the spread gun, ten pairs of beams for the laser.
    EXPECT_EQ(at(2507).charge_phase, 3);
    EXPECT_EQ(at(2508).charge_phase, 2);
    EXPECT_EQ(at(2808).charge_phase, 1);
    EXPECT_EQ(at(2809).charge_phase, 2);
}

TEST(Area6PlayersRun, WalksWhileTheLaserBeamsLeave) {
    // The frame of the picture (update 2806): walking right, the beams still leaving.
    const Seen& s = at(2806);
    EXPECT_EQ(s.state, 3);
    EXPECT_EQ(s.charge_phase, 1);
    EXPECT_GT(s.x, at(2800).x);
    EXPECT_EQ(s.shot_kinds.count(430), 1u);
}

TEST(Area6PlayersRun, WalksOutEastThenNorthAfterTheBoss) {
    EXPECT_EQ(at(k_beaten - 1).state, 0);
    EXPECT_EQ(at(k_beaten).state, 11);  // x 191 lies west of the turn at 930
    EXPECT_EQ(at(k_beaten).exit_target_x, 930);
    EXPECT_EQ(at(k_beaten + 448).progress, 13);
    EXPECT_EQ(at(k_beaten + 449).progress, 14);
    int north = 0, reached = 0;
    for (int u = k_beaten; u < k_updates && reached == 0; ++u) {
        if (north == 0 && at(u).state == 12) north = u;
        if (at(u).state == 13) reached = u;
    }
    ASSERT_GT(north, k_beaten + 449);
    EXPECT_GE(at(north).x, 930.0);
    EXPECT_LT(at(north).x, 930.7);
    EXPECT_LT(at(north - 1).x, 930.0);
    ASSERT_GT(reached, north);
    EXPECT_LT(at(reached).y, 1294.0);
    EXPECT_GE(at(reached - 1).y, 1294.0);
    EXPECT_EQ(at(reached).transition, 0);
    EXPECT_EQ(at(reached + 20).transition, 20);  // one player: a frame every update
}

}  // namespace test_area6_players_run
}  // namespace zv
