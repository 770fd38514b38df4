// Actors against placed side-view players in the running game, through the built
// zentrovar_headless: the hidden block of area 1 edges a player out of it, a pixel an update and two
// on the beat, and stops once he is clear; a worb kills the player it is put on and bursts, and a
// second worb bursts on his dying body without taking another life.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_contact_scene {

using test::states_by_update;
using test::JsonValue;
using test::read_text;

const JsonValue& player_n(const JsonValue& state, long long n) {
    for (const JsonValue& p : state.at("players").items)
        if (p.at("n").as_int() == n) return p;
    ADD_FAILURE() << "no player " << n;
    return state.at("players").items.at(0);
}

// The state of the worb placed at (x, y), -1 while there is none.
long long worb_state(const JsonValue& state, double x, double y) {
    for (const JsonValue& a : state.at("detail").at("actors").items)
        if (a.at("kind").as_int() == 83 && a.at("x").as_number() == x && a.at("y").as_number() == y)
            return a.at("state").as_int();
    return -1;
}

TEST(ContactScene, HiddenBlockEdgesAPlayerOutAndWorbsBurstOnAnyone) {
    test::PackWorkdir workdir;
    ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM +
                                "' --no-render --detail --updates 110 --state-every 1 --input '" +
                                ZV_ACTOR_SCRIPTS_DIR + "/hidden_block_and_worbs.txt' > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
    std::map<int, JsonValue> at = states_by_update(read_text("out.txt"));
    ASSERT_EQ(at.size(), 110u);

    // The push: from x 100, one or two pixels an update, the two-pixel steps five updates apart,
    // for as long as his probe (x .. x + 3) still reaches the block's right edge at 106; then he
    // stays where the last push left him. Player 2 never moves.
    double x = 100.0;
    int last_double = 0;
    int pushes = 0;
    for (int u = 72; u <= 89; ++u) {
        SCOPED_TRACE(u);
        const JsonValue& p1 = player_n(at[u], 1);
        EXPECT_EQ(p1.at("state").as_int(), 1);
        const double step = p1.at("x").as_number() - x;
        if (x <= 106.0) {
            ++pushes;
            EXPECT_TRUE(step == 1.0 || step == 2.0) << step;
            if (step == 2.0) {
                if (last_double != 0) {
                    EXPECT_EQ(u - last_double, 5);
                }
                last_double = u;
            }
        } else {
            EXPECT_EQ(step, 0.0);
        }
        x = p1.at("x").as_number();
        EXPECT_EQ(player_n(at[u], 2).at("x").as_number(), 200.0);
        EXPECT_EQ(player_n(at[u], 2).at("state").as_int(), 1);
    }
    EXPECT_TRUE(x == 107.0 || x == 108.0) << x;
    EXPECT_GE(pushes, 6);  // seven or eight pixels, at most two steps doubled
    EXPECT_LE(pushes, 7);
    EXPECT_NE(last_double, 0);
    const double rest_x = x;
    EXPECT_EQ(player_n(at[89], 1).at("lives").as_int(), 3);

    // The first worb kills player 2 in the update it is put on him, and bursts.
    EXPECT_EQ(worb_state(at[89], 212.0, 140.0), -1);
    EXPECT_EQ(worb_state(at[90], 212.0, 140.0), 3);
    EXPECT_EQ(player_n(at[90], 2).at("state").as_int(), 14);
    EXPECT_EQ(player_n(at[90], 2).at("lives").as_int(), 2);

    // The second waits until the dying body reaches it, then bursts; no second life is lost.
    EXPECT_EQ(worb_state(at[92], 230.0, 100.0), 0);
    int burst = 0;
    for (int u = 92; u <= 110 && burst == 0; ++u)
        if (worb_state(at[u], 230.0, 100.0) == 3) burst = u;
    ASSERT_NE(burst, 0) << "the second worb never burst";
    EXPECT_GT(burst, 92);
    for (int u = 90; u <= 110; ++u) {
        SCOPED_TRACE(u);
        const JsonValue& p2 = player_n(at[u], 2);
        EXPECT_EQ(p2.at("lives").as_int(), 2);
        if (u <= burst) {
            EXPECT_EQ(p2.at("state").as_int(), 14);
        }
    }
    // Player 1, far from both worbs, is untouched.
    EXPECT_EQ(player_n(at[110], 1).at("x").as_number(), rest_x);
    EXPECT_EQ(player_n(at[110], 1).at("lives").as_int(), 3);
}

}  // namespace test_contact_scene
}  // namespace zv::headless
