// A power capsule in the running game, through the built zentrovar_headless: placed waiting just
// left of the view it wakes at once, crosses on its wave at 2 pixels an update, is opened by a shot
// of the placed player 1, drops its power-up with an explosion and 1,000 points, and the power-up
// falls to the player, who takes its weapon.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_capsule_scene {

using test::JsonValue;
using test::read_text;
using test::states_by_update;

constexpr long long k_capsule = 2;
constexpr int k_placed = 72;   // the update the scene's lines place the capsule and the player
constexpr int k_last = 300;

class CapsuleScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --detail --updates " +
                                    std::to_string(k_last) + " --state-every 1 --input '" + ZV_BEHAVIOUR_SCRIPTS_DIR +
                                    "/capsule_in_flight.txt' > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        at = states_by_update(read_text("out.txt"));
        ASSERT_EQ(at.size(), static_cast<std::size_t>(k_last));
    }

    // The capsules listed after an update.
    std::vector<JsonValue> capsules(int update) {
        std::vector<JsonValue> found;
        for (const JsonValue& a : at.at(update).at("detail").at("actors").items)
            if (a.at("kind").as_int() == k_capsule) found.push_back(a);
        return found;
    }
    const std::vector<JsonValue>& powerups(int update) { return at.at(update).at("detail").at("powerups").items; }
    const JsonValue& player(int update) { return at.at(update).at("players").items.at(0); }

    test::PackWorkdir workdir;
    std::map<int, JsonValue> at;
};

TEST_F(CapsuleScene, WokenByTheLeftStripItCrossesIsShotAndDropsItsPowerUp) {
    // Woken on the update it was placed: flying, one step right already.
    ASSERT_EQ(capsules(k_placed).size(), 1u);
    EXPECT_EQ(capsules(k_placed)[0].at("state").as_int(), 0);
    EXPECT_EQ(capsules(k_placed)[0].at("x").as_number(), -18.0);

    // Flying right 2 pixels an update on a wave about 45 pixels deep, until a shot opens it.
    int opened = 0;
    double low = 1e9, high = -1e9;
    for (int update = k_placed + 1; update <= k_last && opened == 0; ++update) {
        SCOPED_TRACE(update);
        const std::vector<JsonValue> now = capsules(update);
        ASSERT_EQ(now.size(), 1u);
        const JsonValue& capsule = now[0];
        EXPECT_EQ(capsule.at("x").as_number() - capsules(update - 1)[0].at("x").as_number(), 2.0);
        low = std::min(low, capsule.at("y").as_number());
        high = std::max(high, capsule.at("y").as_number());
        EXPECT_TRUE(powerups(update).empty());
        if (capsule.at("state").as_int() == 1) {
            opened = update;
            EXPECT_EQ(capsule.at("damage").as_int(), 1);
            EXPECT_EQ(capsule.at("last_hitter").as_int(), 0);
        } else {
            EXPECT_EQ(capsule.at("state").as_int(), 0);
        }
    }
    ASSERT_GT(opened, 0) << "no shot opened the capsule";
    EXPECT_NEAR(low, 80.0, 0.5);
    EXPECT_NEAR(high, 125.0, 1.5);
    // Hit in the player's column (his gun fires up at x 209 from x 200).
    const double hit_x = capsules(opened)[0].at("x").as_number();
    EXPECT_TRUE(hit_x >= 200.0 && hit_x <= 220.0) << hit_x;
    EXPECT_EQ(player(opened).at("score").as_int(), 0);

    // The next update it is gone and has left its content, an explosion and 1,000 points (the title
    // in front of this scene clears the score again from the update after).
    const int gone = opened + 1;
    const double x = capsules(opened)[0].at("x").as_number();
    const double y = capsules(opened)[0].at("y").as_number();
    EXPECT_TRUE(capsules(gone).empty());
    ASSERT_EQ(powerups(gone).size(), 1u);
    const JsonValue& dropped = powerups(gone)[0];
    EXPECT_EQ(dropped.at("kind").as_int(), 2);
    EXPECT_EQ(dropped.at("x").as_number(), static_cast<double>(static_cast<int>(x)));
    EXPECT_LT(dropped.at("y").as_number(), static_cast<double>(static_cast<int>(y))) << "it pops up first";
    int explosions = 0;
    for (const JsonValue& shot : at.at(gone).at("detail").at("enemy_shots").items) {
        if (shot.at("kind").as_int() != 7) continue;
        ++explosions;
        EXPECT_EQ(shot.at("x").as_number(), static_cast<double>(static_cast<int>(x)));
        EXPECT_EQ(shot.at("y").as_number(), static_cast<double>(static_cast<int>(y)));
        EXPECT_EQ(shot.at("state").as_int(), 2);
    }
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(player(gone).at("score").as_int(), 1000);

    // The power-up falls onto player 1 below it: he carries weapon 3 and it is gone.
    EXPECT_EQ(player(gone).at("weapon").as_int(), 1);
    EXPECT_EQ(player(k_last).at("weapon").as_int(), 3);
    EXPECT_TRUE(powerups(k_last).empty());
}

}  // namespace test_capsule_scene
}  // namespace zv::headless
