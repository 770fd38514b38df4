// Area 6's supply crate and mine in the running game, through the built zentrovar_headless: a
// one-player new game led into area 6, and the scene of tests/behaviours/scripts/area6_mine_crate.txt
// puts the view at the right camera stop (x 780), takes the level's own enemies away and places
// player 1 below a crate at y 2005 and a mine. He shoots the crate, which bursts into its eight
// fragments, pays him 40, frees its cell, drops its hidden power-up (kind 5) and sets
// hidden_weapon_found_4; the mine arms in the update it is placed, creeps down at him, is knocked
// back by one shot a second, blinks through its five fuse states 50 updates apart and blows up in
// view, 451 to 600 updates after arming (its fuse starts at a random count).
// One run serves every test: the actors after every update, a full state after every update of
// the crate's part and every fourth after, and the walk grid before and after the burst.
// The picture tests/behaviours/screenshots/area6_mine_crate.png is the frame of update 2666 (--shot
// 2667, scene update 566): the mine blinking in its last fuse state, the power-up lying beside it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_area6_mine_crate_scene {

constexpr int k_crate = 66, k_mine = 67;
constexpr int k_explosion = 7, k_fragment = 56, k_blast = 57;
constexpr double k_crate_x = 921.0, k_crate_y = 2005.0, k_mine_x = 919.0, k_mine_y = 1920.0;
constexpr int k_placed = scene_update(2);
constexpr int k_crate_part_end = scene_update(60);  // a state after every update up to here
constexpr int k_last = scene_update(620);           // the latest blast: 600 updates after arming
constexpr int k_grid_standing = scene_update(20), k_grid_burst = scene_update(100);
constexpr int k_crate_col = 45, k_crate_row = 99;  // the cell of (x - 13, y - 12)
constexpr double k_view_top = 1900.0, k_view_bottom = 2140.0;

// One placed actor after an update; kind -1 when it is not in the list.
struct Seen {
    int kind = -1, state = 0, timer = 0, damage = 0;
    double x = 0, y = 0;
};

struct Run {
    int status = -1;
    std::map<int, JsonValue> states;
    std::map<int, Seen> crate, mine;  // after every update from k_placed
    std::map<int, std::vector<std::string>> grids;
};

bool has_key(const JsonValue& v, const std::string& key) {
    for (const std::string& k : v.keys())
        if (k == key) return true;
    return false;
}

Seen find(const JsonValue& actors, int kind, double x) {
    Seen s;
    for (const JsonValue& a : actors.items)
        if (a.at("kind").as_int() == kind && a.at("x").as_number() == x) {
            s.kind = kind;
            s.state = static_cast<int>(a.at("state").as_int());
            s.timer = static_cast<int>(a.at("timer").as_int());
            s.damage = static_cast<int>(a.at("damage").as_int());
            s.x = a.at("x").as_number();
            s.y = a.at("y").as_number();
        }
    return s;
}

const Run& run() {
    static const Run played = [] {
        Run r;
        PackWorkdir workdir;
        EXPECT_TRUE(workdir.has_pack()) << "build the content pack first";
        if (!workdir.has_pack()) return r;
        std::ofstream("scene.txt") << area_scene_input(6, "area6_mine_crate.txt");
        std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --detail --updates " +
                              std::to_string(k_last) + " --state ";
        for (int u = k_scene_update - 1; u <= k_last; u += u < k_crate_part_end ? 1 : 4)
            command += (u == k_scene_update - 1 ? "" : ",") + std::to_string(u);
        for (int u = k_placed; u <= k_last; ++u) command += " --actors " + std::to_string(u);
        command += " --grid " + std::to_string(k_grid_standing) + " --grid " + std::to_string(k_grid_burst);
        r.status = run_tool(command + " --input scene.txt > out.txt 2> err.txt");
        EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << read_text("err.txt");
        std::istringstream lines(read_whole_file("out.txt"));
        for (std::string line; std::getline(lines, line);) {
            JsonValue v = JsonReader::parse(line);
            if (has_key(v, "actors_after_update")) {
                const int u = static_cast<int>(v.at("actors_after_update").as_int());
                r.crate[u] = find(v.at("actors"), k_crate, k_crate_x);
                r.mine[u] = find(v.at("actors"), k_mine, k_mine_x);
            } else if (has_key(v, "grid_after_update")) {
                std::vector<std::string>& rows = r.grids[static_cast<int>(v.at("grid_after_update").as_int())];
                for (const JsonValue& row : v.at("rows").items) rows.push_back(row.as_string());
            } else {
                const int u = static_cast<int>(v.at("update").as_int());
                r.states.emplace(u, std::move(v));
            }
        }
        return r;
    }();
    return played;
}

int shots(const JsonValue& state, int type) { return static_cast<int>(detail_shots(state, type).size()); }

const JsonValue& player1(const JsonValue& state) { return state.at("players").items.at(0); }

// The first update from `from` at which `holds` is true of the seen actor; -1 for none.
template <class Test>
int first(const std::map<int, Seen>& seen, int from, Test holds) {
    for (auto it = seen.lower_bound(from); it != seen.end(); ++it)
        if (holds(it->second)) return it->first;
    return -1;
}

class Area6MineCrateScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WIFEXITED(run().status) && WEXITSTATUS(run().status) == 0);
        ASSERT_EQ(run().mine.size(), static_cast<size_t>(k_last - k_placed + 1));
    }
};

TEST_F(Area6MineCrateScene, TheSceneStaysInArea6AtTheRightStopWithPlayer1Alive) {
    for (const auto& [u, state] : run().states) {
        ASSERT_EQ(state.at("area").as_int(), 6) << u;
        if (u < scene_update(3)) continue;
        EXPECT_EQ(state.at("camera_x").as_number(), 780.0) << u;
        EXPECT_EQ(state.at("camera_y").as_number(), k_view_top) << u;
        EXPECT_LT(player1(state).at("state").as_int(), 9) << "player 1 lives through the scene, update " << u;
        EXPECT_EQ(player1(state).at("lives").as_int(), 3) << u;
    }
    EXPECT_TRUE(detail_actors(run().states.at(k_scene_update), k_mine).empty()) << "the level's mines taken away";
}

// He shoots it four times (easy, one player: its limit is 3); in the update after the fourth hit
// it bursts: an explosion and eight fragments at (x - 3, y - 6), 40 points to player 1, its cell
// free again, hidden_weapon_found_4 set and its power-up (kind 5) out at the burst's point, which
// hops and lands back on that line.
TEST_F(Area6MineCrateScene, TheShotCrateBurstsDropsItsPowerUpAndSetsItsFlag) {
    const int gone = first(run().crate, k_placed, [](const Seen& s) { return s.kind < 0; });
    ASSERT_GT(gone, k_placed);
    ASSERT_LE(gone, k_crate_part_end);
    EXPECT_EQ(run().crate.at(gone - 1).damage, 4);
    EXPECT_EQ(run().crate.at(gone - 1).state, 0);
    for (int u = k_placed; u < gone - 1; ++u) EXPECT_LE(run().crate.at(u).damage, 3) << u;

    const JsonValue& before = run().states.at(gone - 1);
    const JsonValue& burst = run().states.at(gone);
    EXPECT_EQ(before.at("hidden_weapon_found_4").as_int(), 0);
    EXPECT_EQ(burst.at("hidden_weapon_found_4").as_int(), 1);
    EXPECT_EQ(burst.at("hidden_weapon_found_3").as_int(), 0);
    EXPECT_EQ(player1(burst).at("score").as_int(), player1(before).at("score").as_int() + 40);
    EXPECT_EQ(shots(before, k_fragment), 0);
    EXPECT_EQ(shots(burst, k_fragment), 8);
    const auto explosions = detail_shots(burst, k_explosion);
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0]->at("x").as_number(), k_crate_x - 3.0);
    EXPECT_EQ(explosions[0]->at("y").as_number(), k_crate_y - 6.0);
    ASSERT_EQ(burst.at("detail").at("powerups").items.size(), 1u);
    const JsonValue& powerup = burst.at("detail").at("powerups").items[0];
    EXPECT_EQ(powerup.at("kind").as_int(), 5);
    EXPECT_EQ(powerup.at("floor_y").as_int(), 1999);
    EXPECT_NEAR(powerup.at("x").as_number(), k_crate_x - 3.0, 2.0) << "made there, one hop step ago";
    const JsonValue& later = run().states.at(k_last);
    EXPECT_EQ(later.at("hidden_weapon_found_4").as_int(), 1);
    ASSERT_EQ(later.at("detail").at("powerups").items.size(), 1u);
    EXPECT_EQ(later.at("detail").at("powerups").items[0].at("state").as_int(), 2) << "landed";
    EXPECT_EQ(later.at("detail").at("powerups").items[0].at("y").as_number(), 1999.0);

    // Its cell, open floor in the area's map, is held while it stands and free after.
    ASSERT_LT(k_grid_standing, gone);
    EXPECT_EQ(run().grids.at(k_grid_standing).at(k_crate_row).at(k_crate_col), '#');
    EXPECT_EQ(run().grids.at(k_grid_burst).at(k_crate_row).at(k_crate_col), '.');
}

// In view at the camera's stop it arms in the update it is placed (its timer counts from 1). Its
// fuse, started at a random count, reaches 300 some 201 to 350 updates later and then steps through
// the blinking states 1 to 5 every 50 updates, never back.
TEST_F(Area6MineCrateScene, TheMineArmsAsPlacedAndBlinksFasterOnItsFuse) {
    const Seen& placed = run().mine.at(k_placed);
    ASSERT_EQ(placed.kind, k_mine);
    EXPECT_EQ(placed.timer, 1);
    EXPECT_EQ(placed.x, k_mine_x);
    EXPECT_EQ(placed.y, k_mine_y);
    std::vector<int> state_from(6, -1);
    int last_state = 0;
    for (const auto& [u, mine] : run().mine) {
        if (mine.kind < 0) break;
        EXPECT_EQ(mine.timer, u - k_placed + 1) << u;
        EXPECT_GE(mine.state, last_state) << u;
        if (mine.state != last_state) state_from[static_cast<size_t>(mine.state)] = u;
        last_state = mine.state;
    }
    EXPECT_EQ(last_state, 5);
    const int first_blink = state_from[1] - k_placed + 1;
    EXPECT_GE(first_blink, 201);
    EXPECT_LE(first_blink, 350);
    for (int s = 2; s <= 5; ++s) EXPECT_EQ(state_from[static_cast<size_t>(s)], state_from[1] + 50 * (s - 1)) << s;
}

// It creeps down at him until a shot knocks it back up, over and over, so it never reaches him; 50
// updates after its fifth state began (its fuse at 550) it blows up where it stands: gone from the
// list, its blast (type 57) at its point, in view.
TEST_F(Area6MineCrateScene, TheMineIsKnockedBackAndBlowsUpInView) {
    int knocks = 0;
    for (int u = k_placed + 1; u + 10 <= k_last; ++u) {
        const Seen& mine = run().mine.at(u);
        if (mine.kind < 0) break;
        if (mine.damage > run().mine.at(u - 1).damage) {
            ++knocks;
            if (run().mine.at(u + 10).kind == k_mine) {
                EXPECT_LT(run().mine.at(u + 10).y, mine.y) << "knocked back from update " << u;
            }
        }
        EXPECT_GT(mine.y, k_view_top) << u;
        EXPECT_LT(mine.y, 2050.0) << "kept off him, update " << u;
    }
    EXPECT_GE(knocks, 5);
    const int gone = first(run().mine, k_placed, [](const Seen& s) { return s.kind < 0; });
    ASSERT_GT(gone, k_placed);
    const Seen& last = run().mine.at(gone - 1);
    EXPECT_EQ(last.state, 5);
    EXPECT_GE(last.timer, 450);
    EXPECT_LE(last.timer, 599);
    const int blink5_from = first(run().mine, k_placed, [](const Seen& s) { return s.state == 5; });
    EXPECT_EQ(gone - blink5_from, 50);
    // The first state line from the blast on (one every fourth update; the blast lasts 24).
    auto it = run().states.lower_bound(gone);
    ASSERT_NE(it, run().states.end());
    ASSERT_LT(it->first, gone + 4);
    const auto blasts = detail_shots(it->second, k_blast);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->at("x").as_number(), k_mine_x);
    EXPECT_NEAR(blasts[0]->at("y").as_number(), last.y, 3.0) << "its last step, then truncated";
    EXPECT_GT(blasts[0]->at("y").as_number(), k_view_top);
    EXPECT_LT(blasts[0]->at("y").as_number(), k_view_bottom);
    EXPECT_EQ(detail_shots(run().states.at(k_last), k_blast).size(), 0u) << "over by the end";
}

}  // namespace test_area6_mine_crate_scene
}  // namespace zv::test
