// A column of the last boss's part 9 with its core in the running game, through the built
// zentrovar_headless, in the title's world (tests/behaviours/scripts/last_boss_core_burst.txt):
// the pieces sink together until the bottom one passes the floor at 1613, which lands part 9; player
// shots then take the core's damage past its limit (easy, one player: 8), and it bursts for 91
// updates, dripping juice while it has burst for fewer than 60, explodes, counts the part and knocks
// the column's pieces off, which destroys part 9; the pieces fly up and fall away below the view.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_last_boss_core_scene {

constexpr int k_placed = 560;
constexpr int k_landed = 565;        // the bottom piece passes 1613 (1610 + 6 x 0.6)
constexpr int k_first_hit = 580;     // one hit every 4 updates, nine in all
constexpr int k_ninth_hit = 612;
constexpr int k_burst = 613;         // state 2, i4 1
constexpr int k_exploded = k_burst + 90;  // the 91st update of the burst
constexpr int k_last = 760;
constexpr int k_fragment = 101;
constexpr int k_core = 99, k_part = 9;
constexpr int k_juice = 91, k_explosion = 7;
constexpr int k_part_9 = k_part - 6;  // its place in last_boss_part_states

struct Piece {
    int number, index, state, damage, i4;
    double x, y;
};

class LastBossCoreScene : public ::testing::Test {
protected:
    static std::vector<int> state_updates() {
        std::vector<int> updates;
        for (int u = k_placed - 1; u <= k_landed + 2; ++u) updates.push_back(u);
        for (int u = k_first_hit - 1; u <= k_exploded + 8; ++u) updates.push_back(u);
        updates.push_back(k_last);
        return updates;
    }

    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(0, "last_boss_core_burst.txt", k_last);
        options.states = state_updates();
        SceneRun run;
        ASSERT_TRUE(play_title_scene(options, run));
        states_at = std::move(run.states_at);
    }
    static void TearDownTestSuite() { states_at.clear(); }
    void SetUp() override { ASSERT_EQ(states_at.size(), state_updates().size()); }

    static std::vector<Piece> pieces(int update) {
        std::vector<Piece> found;
        for (const JsonValue* a : detail_actors(states_at.at(update), k_fragment))
            found.push_back({static_cast<int>(a->at("i6").as_int()), static_cast<int>(a->at("i5").as_int()),
                             static_cast<int>(a->at("state").as_int()), static_cast<int>(a->at("damage").as_int()),
                             static_cast<int>(a->at("i4").as_int()), a->at("x").as_number(), a->at("y").as_number()});
        return found;
    }
    static Piece core(int update) {
        for (const Piece& p : pieces(update))
            if (p.number == k_core) return p;
        throw std::runtime_error("no core at " + std::to_string(update));
    }
    static bool has_core(int update) {
        for (const Piece& p : pieces(update))
            if (p.number == k_core) return true;
        return false;
    }
    static long long part_9(int update) {
        return states_at.at(update).at("last_boss_part_states").items.at(k_part_9).as_int();
    }
    static long long counter(int update) { return states_at.at(update).at("last_boss_part_counter").as_int(); }
    static size_t shots(int update, int type) { return detail_shots(states_at.at(update), type).size(); }

    static inline std::map<int, JsonValue> states_at;
};

// The column sinks 0.6 px an update while part 9 is intact; the bottom piece passing 1613 lands the
// part, and from then on no piece of it (nor the core) sinks: the pieces after the bottom one in the
// actor list already stay put in the update it lands, so they sink one step less.
TEST_F(LastBossCoreScene, TheColumnSinksUntilItsBottomPieceLandsThePart) {
    EXPECT_EQ(part_9(k_placed - 1), 0);
    for (int u = k_placed; u <= k_landed + 2; ++u) {
        SCOPED_TRACE(testing::Message() << "update " << u);
        const std::vector<Piece> column = pieces(u);
        ASSERT_EQ(column.size(), 6u);
        for (const Piece& p : column) {
            const int last_sink = p.index == 0 ? k_landed : k_landed - 1;
            const double sunk = 0.6 * (std::min(u, last_sink) - k_placed + 1);
            EXPECT_NEAR(p.y, 1610.0 - 11.0 * p.index + sunk, 1e-3) << "index " << p.index;
            EXPECT_EQ(p.x, column.front().x) << "the pieces sway alike";
        }
        EXPECT_EQ(part_9(u), u >= k_landed ? 1 : 0);
    }
    EXPECT_NEAR(core(k_first_hit - 1).y, 1599.0 + 0.6 * (k_landed - k_placed), 1e-3);
}

// Each shot adds one to the landed core's damage; the ninth takes it past 8 and the core bursts in
// the next update; the pieces keep their state meanwhile.
TEST_F(LastBossCoreScene, NineHitsTakeTheLandedCorePastItsLimit) {
    for (int u = k_first_hit - 1; u <= k_ninth_hit; ++u) {
        SCOPED_TRACE(testing::Message() << "update " << u);
        const Piece c = core(u);
        EXPECT_EQ(c.damage, u < k_first_hit ? 0 : (u - k_first_hit) / 4 + 1);
        EXPECT_EQ(c.state, 0);
    }
    EXPECT_EQ(core(k_burst).state, 2);
    EXPECT_EQ(core(k_burst).i4, 1);
    EXPECT_EQ(counter(k_burst), 5);
}

// 91 updates in state 2: i4 counts 1 to 90 still bursting; the 91st explodes the core (an explosion
// where it was), counts the part and knocks the column off.
TEST_F(LastBossCoreScene, TheCoreBurstsFor91UpdatesThenExplodes) {
    for (int u = k_burst; u < k_exploded; ++u) {
        SCOPED_TRACE(testing::Message() << "update " << u);
        ASSERT_TRUE(has_core(u));
        EXPECT_EQ(core(u).state, 2);
        EXPECT_EQ(core(u).i4, u - k_burst + 1);
        EXPECT_EQ(counter(u), 5);
        EXPECT_EQ(shots(u, k_explosion), 0u);
    }
    const Piece last = core(k_exploded - 1);
    EXPECT_FALSE(has_core(k_exploded));
    EXPECT_EQ(counter(k_exploded), 6);
    const auto blasts = detail_shots(states_at.at(k_exploded), k_explosion);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->at("state").as_int(), 2);
    // Shots are made at whole pixels: the core's y truncated.
    EXPECT_EQ(blasts[0]->at("y").as_number(), std::trunc(last.y));
    EXPECT_NEAR(blasts[0]->at("x").as_number(), last.x, 2.0) << "the core still swayed in its last update";
}

// Juice drips every other update from the core's second update of bursting while it has burst for
// fewer than 60; none is added after that.
TEST_F(LastBossCoreScene, JuiceDripsWhileTheBurstIsYoung) {
    EXPECT_EQ(shots(k_burst, k_juice), 0u);
    EXPECT_EQ(shots(k_burst + 1, k_juice), 1u);
    int drips = 0;
    for (int u = k_burst + 1; u < k_exploded; ++u) {
        SCOPED_TRACE(testing::Message() << "update " << u);
        const long long added = static_cast<long long>(shots(u, k_juice)) - static_cast<long long>(shots(u - 1, k_juice));
        EXPECT_LE(added, 1);
        if (added > 0) {
            ++drips;
            const int i4 = core(u).i4;
            EXPECT_LT(i4, 60);
            EXPECT_EQ(i4 % 2, 0) << "every other update";
        }
    }
    EXPECT_GE(drips, 20);
}

// The blast sends the five pieces of part 9 into state 4 at once; their next update destroys the
// part; they fly up and fall away, and go once below the view's top + 300.
TEST_F(LastBossCoreScene, TheBlastKnocksTheColumnOffAndDestroysThePart) {
    const std::vector<Piece> off = pieces(k_exploded);
    ASSERT_EQ(off.size(), 5u);
    for (const Piece& p : off) {
        EXPECT_EQ(p.number, k_part);
        EXPECT_EQ(p.state, 4);
    }
    EXPECT_EQ(part_9(k_exploded), 1);
    EXPECT_EQ(part_9(k_exploded + 1), -1);
    for (const Piece& p : pieces(k_exploded + 1)) {
        for (const Piece& was : off) {
            if (was.index == p.index) {
                EXPECT_LT(p.y, was.y) << "index " << p.index << " flies up";
            }
        }
    }
    EXPECT_EQ(part_9(k_last), -1);
    EXPECT_EQ(counter(k_last), 6);
    EXPECT_LT(pieces(k_last).size(), 5u);
    for (const Piece& p : pieces(k_last)) {
        EXPECT_LE(p.y, 1395.0 + 300.0);
    }
}

}  // namespace test_last_boss_core_scene
}  // namespace zv::test
