// The area-6 boss's claw strikes against two players in the running game, through the built
// zentrovar_headless: a game led into area 6 and made a two-player game, and the scene of
// tests/behaviours/scripts/area6_boss_strikes.txt places player 1 low on the arena's left, player 2
// low on its right and the boss as phase 2 leaves it. The claws close and the counter is set back to
// the easy two-player limit of phase 2 (270); claw B rears up, its heading taken from player 1 alone,
// and flies at him across the arena; claw A then does the same at player 2; each takes down the
// player it aimed at and leaves the other standing, and claw A's return leads on to the spread and
// phase 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "behaviours/area6_boss_strike_checks.h"
#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "shell/geometry.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area6_boss_strikes_scene {

constexpr int k_boss = 71;
constexpr int k_placed = scene_update(10);
constexpr int k_strikes = scene_update(24);   // the claws are shut: state 17
constexpr int k_spread = scene_update(669);   // claw A home: state 19
constexpr int k_phase4 = scene_update(738);

// Each strike as the run plays it: the striking claw, the player its heading is taken from (and the
// other one), the update of the claw's i1 80 (the rearing's start), and the impact.
struct Strike {
    const char* name;
    int i3;          // 1 claw B, 2 claw A
    int aimed_n;     // the aimed player's number (1 or 2)
    int rears;       // update of i1 80
    int impact;
};
constexpr Strike k_strike_table[] = {
    {"claw B at player 1", 1, 1, scene_update(103), scene_update(211)},
    {"claw A at player 2", 2, 2, scene_update(379), scene_update(489)},
};
constexpr int strike_update(const Strike& s, int i1) { return s.rears + i1 - 80; }

class Area6BossStrikesScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(6, "area6_boss_strikes.txt", k_phase4);
        std::vector<int> read = {k_placed, k_strikes, k_spread, k_phase4};
        for (const Strike& s : k_strike_table)
            read.insert(read.end(), {s.rears, strike_update(s, 129), strike_update(s, 140), s.impact});
        std::sort(read.begin(), read.end());
        for (int u : read) options.states.insert(options.states.end(), {u - 1, u});
        states_asked = options.states.size();
        ASSERT_TRUE(play_area_scene(options, run));
    }
    static void TearDownTestSuite() { run = {}; }

    void SetUp() override { ASSERT_EQ(run.states_at.size(), states_asked); }

    static const JsonValue& state(int update) { return run.states_at.at(update); }
    static const JsonValue& boss(int update) {
        const auto found = detail_actors(state(update), k_boss);
        EXPECT_EQ(found.size(), 1u) << update;
        return *found.at(0);
    }
    static long long field(int update, const char* name) { return boss(update).at(name).as_int(); }
    static float number(int update, const char* key) { return static_cast<float>(state(update).at(key).as_number()); }
    // Player `n` (1 or 2) in a state line.
    static const JsonValue& player(int update, int n) {
        for (const JsonValue& p : state(update).at("players").items)
            if (p.at("n").as_int() == n) return p;
        ADD_FAILURE() << "no player " << n << " after update " << update;
        return state(update).at("players").items.at(0);
    }

    static inline SceneRun run;
    static inline size_t states_asked = 0;
};

// Two players in the game, both in the arena, and the boss's course through the strikes.
TEST_F(Area6BossStrikesScene, TwoPlayersAndTheStrikesInTurn) {
    for (int u : {k_placed, k_phase4}) {
        EXPECT_EQ(state(u).at("players_in_play").as_int(), 2) << u;
        EXPECT_EQ(state(u).at("players").items.size(), 2u) << u;
    }
    EXPECT_EQ(field(k_placed, "state"), 16);
    EXPECT_EQ(field(k_strikes - 1, "state"), 16);
    EXPECT_EQ(field(k_strikes - 1, "i2"), 300);
    EXPECT_EQ(field(k_strikes, "state"), 17);
    EXPECT_EQ(field(k_strikes, "i2"), 270) << "set back to the two-player limit of phase 2";
    EXPECT_EQ(field(k_strikes, "i3"), 1);
    struct Step {
        int update;
        int state, i3;
    };
    const Step steps[] = {{k_strike_table[0].impact, 18, 1}, {k_strike_table[1].rears, 17, 2},
                          {k_strike_table[1].impact, 18, 2}, {k_spread, 19, 0},
                          {k_phase4, 20, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.update);
        EXPECT_NE(field(s.update - 1, "state"), s.state);
        EXPECT_EQ(field(s.update, "state"), s.state);
        EXPECT_EQ(field(s.update, "i3"), s.i3);
    }
}

// Each strike's headings are taken from its own player (centre x + 19, y + 20) while the claw rears
// (up to its 129th update) and kept; the claw flies from its rear point along the heading, ends
// outside the box x 835..1044, y up to 1780 once fast, with the dust; the player it aimed at is down
// by then and the other one stands.
TEST_F(Area6BossStrikesScene, EachClawStrikesAtItsOwnPlayer) {
    for (const Strike& s : k_strike_table) {
        SCOPED_TRACE(s.name);
        const bool claw_b = s.i3 == 1;
        const int aimed = strike_update(s, 129);
        EXPECT_EQ(field(aimed, "i3"), s.i3);
        expect_claw_strike(run.states_at, {claw_b, aimed, strike_update(s, 140), s.impact}, player(aimed, s.aimed_n));
        // Not taken from the other player.
        const JsonValue& other = player(aimed, 3 - s.aimed_n);
        const float cx = number(aimed, claw_b ? "boss_part_b_x" : "boss_part_a_x");
        const float cy = number(aimed, claw_b ? "boss_part_b_y" : "boss_part_a_y");
        EXPECT_NE(static_cast<float>(boss(aimed).at(claw_b ? "f17" : "f18").as_number()),
                  point_angle(strike_aim_x(other), strike_aim_y(other), cx, cy));

        constexpr int k_first_dying_state = 9;
        EXPECT_LT(player(s.rears, s.aimed_n).at("state").as_int(), k_first_dying_state) << "up before the strike";
        EXPECT_GE(player(s.impact, s.aimed_n).at("state").as_int(), k_first_dying_state) << "the aimed player is down";
        EXPECT_LT(player(s.impact, 3 - s.aimed_n).at("state").as_int(), k_first_dying_state) << "the other stands";
    }
}

}  // namespace test_area6_boss_strikes_scene
}  // namespace zv::test
