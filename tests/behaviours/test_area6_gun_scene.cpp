// Area 6's grid blocker gun in the running game, through the built zentrovar_headless: a one-player
// new game led into area 6, and the scene of tests/behaviours/scripts/area6_gun_pods.txt places
// player 1 in the passage below the middle part's gun at (493, 1813), whose eight pods circle its
// middle (510, 1829). He fires north: his shots burst the pods that pass in front of the gun and
// then bring the gun down. The walls (--grid) show the gun's cell (25, 91) blocked while it
// stands and free once it has fallen; its remaining pods go the update after it. One run serves
// every test: the state and the actors after every update of the scene, and two walk grids.
// The picture tests/behaviours/screenshots/area6_gun_pods.png is the frame of update 2160 (--shot
// 2161, scene update 60).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area6_gun_scene {

constexpr int k_gun = 58, k_pod = 59;
constexpr double k_gun_x = 493.0, k_gun_y = 1813.0;
constexpr double k_middle_x = 510.0, k_middle_y = 1829.0;  // where its pods circle
constexpr int k_cell_col = 25, k_cell_row = 91;            // (x + 7, y + 7) = (500, 1820)
constexpr int k_gun_limit = 6;                             // easy, one player
constexpr int k_gun_points = 140;

constexpr int k_standing = scene_update(10);  // the gun stands: a full state and the walls
constexpr int k_firing = scene_update(20);    // fire held from here
constexpr int k_last = scene_update(300);     // the gun is long gone: the walls again

struct Scene {
    bool ran = false;
    std::string error;
    std::map<int, std::vector<JsonValue>> actors_at;  // every update of the scene
    std::map<int, JsonValue> states_at;               // every update of the scene
    std::map<int, std::vector<std::string>> grid_at;  // k_standing and k_last
};

const Scene& scene() {
    static const Scene played = [] {
        Scene s;
        PackWorkdir workdir;
        if (!workdir.has_pack()) {
            s.error = "build the content pack first";
            return s;
        }
        std::ofstream("scene.txt") << area_scene_input(6, "area6_gun_pods.txt");
        std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --state-every 1 --updates " +
                              std::to_string(k_last) + " --grid " + std::to_string(k_standing) + " --grid " +
                              std::to_string(k_last);
        for (int u = scene_update(1); u <= k_last; ++u) command += " --actors " + std::to_string(u);
        command += " --input scene.txt > out.txt 2> err.txt";
        const int status = run_tool(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            s.error = "the scene run failed: " + read_text("err.txt");
            return s;
        }
        std::istringstream lines(read_text("out.txt"));
        for (std::string line; std::getline(lines, line);) {
            JsonValue value = JsonReader::parse(line);
            const std::string first = value.keys().front();
            if (first == "actors_after_update") {
                s.actors_at[static_cast<int>(value.at("actors_after_update").as_int())] = value.at("actors").items;
            } else if (first == "grid_after_update") {
                std::vector<std::string>& rows = s.grid_at[static_cast<int>(value.at("grid_after_update").as_int())];
                for (const JsonValue& row : value.at("rows").items) rows.push_back(row.as_string());
            } else {
                s.states_at[static_cast<int>(value.at("update").as_int())] = value;
            }
        }
        s.ran = true;
        return s;
    }();
    return played;
}

class Area6GunScene : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scene().ran) << scene().error; }

    // The middle part's gun after update u, or null once it is gone.
    static const JsonValue* gun(int u) {
        for (const JsonValue* a : of_kind(scene().actors_at.at(u), k_gun))
            if (a->at("x").as_number() == k_gun_x && a->at("y").as_number() == k_gun_y) return a;
        return nullptr;
    }
    // Its pods after update u (every pod circles the point it was made at).
    static std::vector<const JsonValue*> pods(int u) {
        std::vector<const JsonValue*> found;
        for (const JsonValue* a : of_kind(scene().actors_at.at(u), k_pod))
            if (a->at("x").as_number() == k_middle_x && a->at("y").as_number() == k_middle_y) found.push_back(a);
        return found;
    }
    // The update in which the gun fell: it is listed after the update before, not after this one.
    static int fell() {
        for (int u = scene_update(1); u <= k_last; ++u)
            if (gun(u) == nullptr) return u;
        return -1;
    }
    static long long score(int u) { return scene().states_at.at(u).at("players").items.at(0).at("score").as_int(); }
    static char cell(int u, int col, int row) {
        return scene().grid_at.at(u).at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
    }
};

// While it stands its eight pods circle its middle 30 away, their phases 5150 apart, and its cell
// is a wall; once it has fallen the cell is floor, and the cells round it are as they were.
TEST_F(Area6GunScene, GunsCellIsBlockedWhileItStandsAndFreedOnceItIsShot) {
    ASSERT_NE(gun(k_standing), nullptr);
    EXPECT_EQ(cell(k_standing, k_cell_col, k_cell_row), '#');
    ASSERT_GT(fell(), k_firing);
    EXPECT_EQ(cell(k_last, k_cell_col, k_cell_row), '.');
    for (int row = k_cell_row - 3; row <= k_cell_row + 3; ++row)
        for (int col = k_cell_col - 3; col <= k_cell_col + 3; ++col) {
            if (row == k_cell_row && col == k_cell_col) continue;
            EXPECT_EQ(cell(k_last, col, row), cell(k_standing, col, row)) << col << "," << row;
        }
}

// Its eight pods, released on its first frame, circle its middle with phases 5150 apart, each
// growing by 200 an update, until his shots begin.
TEST_F(Area6GunScene, EightPodsCircleTheGunsMiddle) {
    for (int u = scene_update(1); u <= k_firing; ++u) {
        const auto circling = pods(u);
        ASSERT_EQ(circling.size(), 8u) << u;
        for (size_t i = 0; i < circling.size(); ++i) {
            const JsonValue& pod = *circling[i];
            EXPECT_EQ(pod.at("state").as_int(), 0);
            if (i > 0) {
                EXPECT_EQ(pod.at("timer").as_int() - circling[i - 1]->at("timer").as_int(), 5150) << u;
            }
            if (u > scene_update(1)) {
                EXPECT_EQ(pod.at("timer").as_int() - pods(u - 1)[i]->at("timer").as_int(), 200) << u;
            }
        }
    }
}

// His shots raise the gun's damage; in the update after the one that took it past its limit it
// falls and pays him 140, and its pods still circling are caught by its debris: each is listed in
// state 4 after that update and gone after the next, for no points.
TEST_F(Area6GunScene, PlayerShootsTheGunDownAndItsPodsGoTheUpdateAfter) {
    const int down = fell();
    ASSERT_GT(down, k_firing);
    ASSERT_LT(down, k_last);
    EXPECT_EQ(gun(k_firing)->at("damage").as_int(), 0);
    EXPECT_GT(gun(down - 1)->at("damage").as_int(), k_gun_limit);
    EXPECT_LE(gun(down - 2)->at("damage").as_int(), k_gun_limit) << "else it would have fallen an update earlier";
    const auto caught = pods(down);
    ASSERT_FALSE(caught.empty());
    EXPECT_LT(caught.size(), 8u) << "some pods were shot down before the gun";
    EXPECT_EQ(caught.size(), pods(down - 1).size());
    for (const JsonValue* pod : caught) EXPECT_EQ(pod->at("state").as_int(), 4);
    EXPECT_TRUE(pods(down + 1).empty());
    // His points: 140 for the gun in the update it falls, nothing for the pods it takes along; 20
    // in each update in which one of its pods was shot down before.
    EXPECT_EQ(score(down) - score(down - 1), k_gun_points);
    EXPECT_EQ(score(down + 1), score(down));
    int shot_down = 0;
    for (int u = k_firing; u < down; ++u) {
        if (pods(u).size() >= pods(u - 1).size()) continue;
        ++shot_down;
        EXPECT_EQ(pods(u - 1).size() - pods(u).size(), 1u) << u;
        EXPECT_GE(score(u) - score(u - 1), 20) << u;
    }
    EXPECT_EQ(shot_down, 8 - static_cast<int>(caught.size()));
}

}  // namespace test_area6_gun_scene
}  // namespace zv::test
