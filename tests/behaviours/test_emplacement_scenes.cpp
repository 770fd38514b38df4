// Area 1's emplacements in the running game, through the built zentrovar_headless: a gun post on the
// quay, woken by the player standing near it, takes its hit limit of player shots, is destroyed by
// one more and burns down to its wreck, paying its burn to the player whose shot destroyed it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_emplacement_scenes {

// The scene starts once the one-player new game has put player 1 on the quay, standing still.
constexpr int k_scene_start = 2360;
constexpr int k_scene_end = k_scene_start + 80;
constexpr double k_post_x = 240.0;

class EmplacementScenes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }

    // The new game into area 1 and the scene after it; the state after every update of the scene.
    void play_scene(const std::string& scene) {
        const std::string new_game = read_text(std::string(ZV_FRONTEND_SCRIPTS_DIR) + "/new_game_to_area_1.txt");
        const std::string placed = read_text(std::string(ZV_BEHAVIOUR_SCRIPTS_DIR) + "/" + scene);
        std::ofstream("scene.txt") << new_game + shifted_script(placed, k_scene_start);
        std::string updates;
        for (int u = k_scene_start - 1; u <= k_scene_end; ++u)
            updates += (updates.empty() ? "" : ",") + std::to_string(u);
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --detail --state " +
                                    updates + " --input scene.txt > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        at = states_by_update(read_text("out.txt"));
        ASSERT_EQ(at.size(), static_cast<size_t>(k_scene_end - k_scene_start + 2));
    }

    // The placed gun post after that update, or null when it is not in the list.
    const JsonValue* post(int update) const {
        for (const JsonValue& a : at.at(update).at("detail").at("actors").items)
            if (a.at("kind").as_int() == 11 && a.at("x").as_number() == k_post_x) return &a;
        return nullptr;
    }

    long long explosions(int update) const {
        const JsonValue& by_type = at.at(update).at("shots_by_type");
        for (const std::string& key : by_type.keys())
            if (key == "7") return by_type.at(key).as_int();
        return 0;
    }

    PackWorkdir workdir;
    std::map<int, JsonValue> at;
};

TEST_F(EmplacementScenes, AGunPostShotToPiecesBurnsDownToItsWreckForTheDestroyingPlayer) {
    play_scene("gun_post_wreck.txt");
    ASSERT_EQ(post(k_scene_start - 1), nullptr);
    const JsonValue* woken = post(k_scene_start);
    ASSERT_NE(woken, nullptr);
    EXPECT_EQ(woken->at("state").as_int(), 1) << "the player within 110 pixels wakes it at once";
    const long long p1_before = at.at(k_scene_start - 1).at("carried").at("p1_score").as_int();
    const long long p2_before = at.at(k_scene_start - 1).at("carried").at("p2_score").as_int();

    int destroyed_on = 0;
    int wreck_on = 0;
    int explosions_seen = 0;
    for (int u = k_scene_start; u <= k_scene_end; ++u) {
        SCOPED_TRACE(u);
        const JsonValue* p = post(u);
        ASSERT_NE(p, nullptr) << "the wreck stays";
        const long long damage = p->at("damage").as_int();
        const bool intact = p->at("i2").as_int() == 0;
        // Six hits on easy with one player leave it standing; it never gets to fire.
        if (damage <= 6) {
            EXPECT_TRUE(intact);
        }
        EXPECT_LE(damage, 7) << "a destroyed post takes no more hits";
        EXPECT_LT(p->at("timer").as_int(), 50);
        if (!intact && destroyed_on == 0) {
            destroyed_on = u;
            EXPECT_EQ(p->at("last_hitter").as_int(), 1);
            EXPECT_EQ(p->at("timer").as_int(), 0);
        }
        if (p->at("frame").as_int() == 6 && wreck_on == 0) wreck_on = u;
        // Every explosion of the burn pays 20 to player 2 in the update it appears; nothing else
        // scores here.
        const int new_explosions = static_cast<int>(std::max(0LL, explosions(u) - explosions(u - 1)));
        explosions_seen += new_explosions;
        const long long p2_gain =
            at.at(u).at("carried").at("p2_score").as_int() - at.at(u - 1).at("carried").at("p2_score").as_int();
        EXPECT_EQ(p2_gain, 20 * new_explosions);
        EXPECT_EQ(at.at(u).at("carried").at("p1_score").as_int(), p1_before);
        if (wreck_on != 0) {
            EXPECT_EQ(p->at("frame").as_int(), 6);
        }
    }
    ASSERT_NE(destroyed_on, 0);
    EXPECT_EQ(post(destroyed_on - 1)->at("damage").as_int(), 7) << "destroyed in the update after the seventh hit";
    EXPECT_EQ(wreck_on - destroyed_on, 41) << "41 updates of burning, then the wreck";
    EXPECT_TRUE(explosions_seen == 5 || explosions_seen == 6) << explosions_seen;
    EXPECT_EQ(at.at(k_scene_end).at("carried").at("p2_score").as_int() - p2_before, 20 * explosions_seen);
    EXPECT_EQ(at.at(k_scene_end).at("carried").at("p1_score").as_int(), p1_before);
    EXPECT_EQ(at.at(k_scene_end).at("players").items.at(0).at("state").as_int(), 1) << "player 1 stood through it all";
}

}  // namespace test_emplacement_scenes
}  // namespace zv::test
