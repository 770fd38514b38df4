// Area 4's boss in the running game, through the built zentrovar_headless: a one-player new game
// led into area 4, and the scene of tests/behaviours/scripts/area4_boss.txt holds the view on the
// arena at the top of the shaft, places player 1 on the top floor and lays the boss at y -40. It
// comes in, patrols, sinks dropping webs, releases flyers, climbs to hover, centres and lets its
// heads out; its counter driven one above its limit, it dies paying 11,000 points and is removed.
// The picture tests/behaviours/screenshots/area4_boss_heads_out.png is the frame of scene update
// 1600 (--shot 3701) of the same run: the boss centred at the top, its two heads swung out on their
// chains to either side.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "behaviours/area3_scene_run.h"
#include "content/boot_test_support.h"
#include "headless/json_reader.h"
#include "headless/script_files.h"

namespace zv::test {
namespace {

constexpr int scene(int n) { return k_area3_scene_update + n - 1; }  // update n of the scene script

constexpr int k_death = scene(1800);          // the damage above the limit: the death starts
constexpr int k_boss_gone = k_death + 139;    // its 140th dying update removes it
constexpr int k_scene_end = k_boss_gone + 5;
constexpr int k_boss = 40;
constexpr int k_dying = 12;

// The same run as the area-3 scenes, led into area 4 instead.
std::string area4_scene_input(const std::string& scene_file) {
    return read_text(ZV_FRONTEND_SCRIPTS_DIR "/new_game_to_area_1.txt") + '\n' +
           std::to_string(k_area3_choose_area_update) + " set current_area 4\n" +
           std::to_string(k_area3_no_lives_update) + " set p1_lives 0\n" +
           shifted_script(read_text(std::string(ZV_BEHAVIOUR_SCRIPTS_DIR) + "/" + scene_file), k_area3_scene_update);
}

class Area4BossScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        std::ofstream("boss.txt") << area4_scene_input("area4_boss.txt");
        // A full state with every shot every fifth update of the scene, and the updates around the
        // death; the actor list in every update.
        std::string states;
        for (int u = scene(1); u <= k_scene_end; u += 5) states += std::to_string(u) + ",";
        for (int u : {k_death - 1, k_death, k_death + 124, k_death + 125, k_boss_gone - 1, k_boss_gone})
            states += std::to_string(u) + ",";
        states.pop_back();
        std::string actor_lists;
        for (int u = scene(1); u <= k_scene_end; ++u) actor_lists += " --actors " + std::to_string(u);
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --detail --updates " +
                                    std::to_string(k_scene_end) + " --state " + states + actor_lists +
                                    " --input boss.txt > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");

        std::istringstream lines(read_text("out.txt"));
        for (std::string line; std::getline(lines, line);) {
            JsonValue value = JsonReader::parse(line);
            bool is_actor_list = false;
            for (const std::string& key : value.keys()) is_actor_list = is_actor_list || key == "actors_after_update";
            if (is_actor_list) {
                actors_at[static_cast<int>(value.at("actors_after_update").as_int())] = value.at("actors").items;
            } else {
                states_at[static_cast<int>(value.at("update").as_int())] = value;
            }
        }
    }
    static void TearDownTestSuite() {
        states_at.clear();
        actors_at.clear();
    }

    static std::vector<const JsonValue*> actors(int update, int kind) {
        std::vector<const JsonValue*> found;
        for (const JsonValue& a : actors_at.at(update))
            if (a.at("kind").as_int() == kind) found.push_back(&a);
        return found;
    }
    // The boss's state after an update; -1 once it is gone.
    static int boss_state(int update) {
        const std::vector<const JsonValue*> bosses = actors(update, k_boss);
        return bosses.empty() ? -1 : static_cast<int>(bosses[0]->at("state").as_int());
    }
    static size_t shot_count(int update, int type) {
        size_t n = 0;
        for (const JsonValue& s : states_at.at(update).at("detail").at("enemy_shots").items)
            n += s.at("kind").as_int() == type ? 1 : 0;
        return n;
    }
    static long long p1_score(int update) { return states_at.at(update).at("carried").at("p1_score").as_int(); }

    static std::map<int, JsonValue> states_at;
    static std::map<int, std::vector<JsonValue>> actors_at;
};

std::map<int, JsonValue> Area4BossScene::states_at;
std::map<int, std::vector<JsonValue>> Area4BossScene::actors_at;

// The boss runs its cycle in order up to the heads, then dies: every state it passes through.
TEST_F(Area4BossScene, RunsItsCycleToTheHeadsAndDies) {
    std::vector<int> states;
    for (int u = scene(1); u <= k_scene_end; ++u) {
        const int state = boss_state(u);
        if (states.empty() || states.back() != state) states.push_back(state);
        EXPECT_EQ(states_at.count(u) ? states_at.at(u).at("area").as_int() : 4, 4) << u;
    }
    ASSERT_GE(states.size(), 5u);
    const bool glided_left = states[3] == 3;
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, glided_left ? 3 : 4, 5, 6, 7, 8, 9, 10, k_dying, -1}));
}

// Patrolling (400 updates, the last of which hands over to the sinking) it moves both ways between x 70 and 250 and stays at its height.
TEST_F(Area4BossScene, Patrols) {
    double lowest = 1000.0, highest = -1000.0;
    int patrol_updates = 0;
    for (int u = scene(1); u <= k_death; ++u) {
        if (boss_state(u) != 1) continue;
        ++patrol_updates;
        const double x = actors(u, k_boss)[0]->at("x").as_number();
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_EQ(patrol_updates, 399) << "the 400th update of the patrol ends sinking";
    EXPECT_GE(lowest, 69.0);
    EXPECT_LE(highest, 251.0);
    EXPECT_GT(highest - lowest, 150.0) << "it crosses the arena";
}

// Sinking and releasing, it drops webs (type 33); releasing, it sends flyers (kind 32).
TEST_F(Area4BossScene, WebsAndFlyers) {
    int webs_seen = 0;
    int flyers_added = 0;
    for (int u = scene(2); u <= k_death; ++u) {
        const int state = boss_state(u);
        if (state >= 2 && state <= 5 && states_at.count(u)) webs_seen += shot_count(u, 33) > 0 ? 1 : 0;
        if (state == 5 && actors(u, 32).size() > actors(u - 1, 32).size()) ++flyers_added;
    }
    EXPECT_GT(webs_seen, 0);
    EXPECT_GE(flyers_added, 10) << "a pair on every pass of the flyer clock";
}

// With its heads out (state 10) the two swinging heads (type 112) are in the world.
TEST_F(Area4BossScene, HeadsSwingOut) {
    size_t most_heads = 0;
    for (int u = scene(1); u < k_death; ++u)
        if (boss_state(u) == 10 && states_at.count(u)) most_heads = std::max(most_heads, shot_count(u, 112));
    EXPECT_EQ(most_heads, 2u);
}

// The death: boss_defeat_step 1 in its first update, 88 points an update for 125 updates (11,000),
// and the boss gone after its 140th dying update.
TEST_F(Area4BossScene, DiesWith11000PointsAndIsRemoved) {
    EXPECT_EQ(states_at.at(k_death - 1).at("boss_defeat_step").as_int(), 0);
    EXPECT_EQ(states_at.at(k_death).at("boss_defeat_step").as_int(), 1);
    EXPECT_EQ(boss_state(k_death), k_dying);
    EXPECT_EQ(p1_score(k_death) - p1_score(k_death - 1), 88);
    EXPECT_EQ(p1_score(k_death + 124) - p1_score(k_death - 1), 11000);
    EXPECT_EQ(p1_score(k_death + 125), p1_score(k_death + 124));
    EXPECT_EQ(boss_state(k_boss_gone - 1), k_dying);
    EXPECT_EQ(boss_state(k_boss_gone), -1);
    EXPECT_EQ(states_at.at(k_death + 125).at("camera_y").as_number(), 15.0);
}

}  // namespace
}  // namespace zv::test
