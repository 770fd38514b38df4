// Area 6's first column trigger and its horm in the running game, through the built
// zentrovar_headless: a one-player new game led into area 6, and the scene of
// tests/behaviours/scripts/area6_horm.txt puts the view near the top of the climb, takes the other
// area-6 enemies away and places player 1, shielded, below. The trigger the level places at
// (218, 227) lays its seven segments in scene updates 1 to 31 and goes; the horm crawls south 0.4
// an update, swaying, the head firing its pair every 90 updates (easy); its segments block the
// walk-grid cells under them and the head frees the cells the column has left behind.
// One run serves every test: full states after scene updates 0 to 32, 120, 121, 150, 449 and 450,
// and the walk grid after scene updates 0, 150 and 450.
// The picture tests/behaviours/screenshots/area6_horm.png is the frame of update 2550 (--shot 2551,
// scene update 450): the horm half-way down the view, swayed into a curve, its head (frame 0) lowest.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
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
namespace test_area6_horm_scene {

constexpr int k_trigger_x = 218;
constexpr int k_trigger_y = 227;
constexpr int k_segments = 7;
constexpr int k_laid_by = 31;    // scene update of the last segment
constexpr int k_first_volley = 121;  // the head's counter comes round on its 90th update
constexpr int k_middle = 150;
constexpr int k_last = 450;

constexpr int u_of(int scene) { return scene_update(scene); }

struct Run {
    int status = -1;
    std::string errors;
    std::map<int, JsonValue> states;            // by update
    std::map<int, std::vector<std::string>> grids;  // by update: rows of '#' and '.'
};

const Run& run() {
    static const Run played = [] {
        Run r;
        PackWorkdir workdir;
        if (!workdir.has_pack()) return r;
        std::ofstream("scene.txt") << area_scene_input(6, "area6_horm.txt");
        std::string states;
        for (int s = 0; s <= k_laid_by + 1; ++s) states += std::to_string(u_of(s)) + ",";
        for (int s : {k_first_volley - 1, k_first_volley, k_middle, k_last - 1}) states += std::to_string(u_of(s)) + ",";
        states += std::to_string(u_of(k_last));
        std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --detail --updates " +
                              std::to_string(u_of(k_last)) + " --state " + states;
        for (int s : {0, k_middle, k_last}) command += " --grid " + std::to_string(u_of(s));
        r.status = run_tool(command + " --input scene.txt > out.txt 2> err.txt");
        r.errors = read_text("err.txt");
        std::istringstream out(read_text("out.txt"));
        for (std::string line; std::getline(out, line);) {
            const JsonValue value = JsonReader::parse(line);
            if (value.keys().front() == "grid_after_update") {
                std::vector<std::string>& rows = r.grids[static_cast<int>(value.at("grid_after_update").as_int())];
                for (const JsonValue& row : value.at("rows").items) rows.push_back(row.as_string());
            } else {
                r.states[static_cast<int>(value.at("update").as_int())] = value;
            }
        }
        return r;
    }();
    return played;
}

const JsonValue& state(int scene) { return run().states.at(u_of(scene)); }

std::vector<const JsonValue*> segments(int scene) { return detail_actors(state(scene), 61); }

// The column trigger the level places at the top of the climb, or null once it has gone.
const JsonValue* first_trigger(int scene) {
    for (const JsonValue* t : detail_actors(state(scene), 60))
        if (t->at("x").as_number() == k_trigger_x && t->at("y").as_number() == k_trigger_y) return t;
    return nullptr;
}

// The grid's character of the cell of the point (px, py) after a scene update.
char cell_of(int scene, double px, double py) {
    return run().grids.at(u_of(scene)).at(static_cast<size_t>(py / 20.0)).at(static_cast<size_t>(px / 20.0));
}

class Area6HormScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        ASSERT_TRUE(WIFEXITED(run().status) && WEXITSTATUS(run().status) == 0) << run().errors;
    }
    PackWorkdir workdir;
};

TEST_F(Area6HormScene, TheSceneRunsInArea6WithTheViewOverTheClimb) {
    for (const auto& [update, s] : run().states) {
        ASSERT_EQ(s.at("area").as_int(), 6) << update;
        ASSERT_LE(s.at("area_progress").as_int(), 1) << "the climb, update " << update;
    }
    EXPECT_EQ(state(1).at("camera_y").as_number(), 250.0);
    EXPECT_TRUE(segments(0).empty());
    ASSERT_NE(first_trigger(0), nullptr);
    for (int kind : {57, 58, 62, 63, 64, 66, 67, 68, 70}) EXPECT_TRUE(detail_actors(state(1), kind).empty()) << kind;
}

// One segment every five updates from the trigger's first update in view, each 23 below the one
// before, the head (frame 0) last and lowest, all of variant 1 with their x where they were laid;
// the trigger goes with the last one, the other trigger (variant 2) waits for its progress step.
TEST_F(Area6HormScene, TheColumnIsLaidOneSegmentEveryFiveUpdates) {
    for (int s = 1; s <= k_laid_by + 1; ++s) {
        SCOPED_TRACE(s);
        const auto laid = segments(s);
        const size_t expected = std::min<size_t>(k_segments, static_cast<size_t>((s - 1) / 5 + 1));
        ASSERT_EQ(laid.size(), expected);
        EXPECT_EQ(first_trigger(s) != nullptr, s < k_laid_by);
        if ((s - 1) % 5 != 0 || s > k_laid_by) continue;
        const JsonValue& newest = *laid.back();
        const int k = static_cast<int>(laid.size()) - 1;
        EXPECT_EQ(newest.at("y").as_number(), k_trigger_y + 23.0 * k) << "made at the shot's point";
        EXPECT_EQ(newest.at("frame").as_int(), k == k_segments - 1 ? 0 : 1);
        EXPECT_EQ(newest.at("i6").as_int(), 1);
        EXPECT_EQ(newest.at("f2").as_number(), k_trigger_x);
    }
    const auto waiting = detail_actors(state(k_last), 60);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0]->at("y").as_number(), 2231.0);
    EXPECT_EQ(waiting[0]->at("i6").as_int(), 0);
}

// Every segment crawls 0.4 an update from the update after it was made; they sway together to the
// right of the line they were laid on and back, so the column is no longer straight.
TEST_F(Area6HormScene, TheHormCrawlsAndSwaysAsOne) {
    const auto now = segments(k_last);
    const auto before = segments(k_last - 1);
    ASSERT_EQ(now.size(), static_cast<size_t>(k_segments));
    ASSERT_EQ(before.size(), now.size());
    bool straight = true;
    for (int k = 0; k < k_segments; ++k) {
        SCOPED_TRACE(k);
        const JsonValue& s = *now[static_cast<size_t>(k)];
        const int crawled = k_last - (1 + 5 * k);
        EXPECT_NEAR(s.at("y").as_number(), k_trigger_y + 23.0 * k + 0.4 * crawled, 0.01);
        EXPECT_NEAR(s.at("y").as_number() - before[static_cast<size_t>(k)]->at("y").as_number(), 0.4, 1e-3);
        EXPECT_GE(s.at("x").as_number(), k_trigger_x - 0.01);
        EXPECT_LE(s.at("x").as_number(), k_trigger_x + 25.0);
        EXPECT_LE(std::abs(s.at("f3").as_number()), 1.5);
        if (s.at("x").as_number() != now[0]->at("x").as_number()) straight = false;
        EXPECT_EQ(s.at("state").as_int(), 0);
    }
    EXPECT_FALSE(straight);
}

// The head's pair goes out on its 90th update, none before; the body segments fire nothing.
TEST_F(Area6HormScene, OnlyTheHeadFiresItsPair) {
    for (int s = 1; s < k_first_volley - 90; ++s) EXPECT_TRUE(detail_shots(state(s), 48).empty()) << s;
    EXPECT_TRUE(detail_shots(state(k_first_volley - 1), 48).empty());
    const auto pair = detail_shots(state(k_first_volley), 48);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0]->at("ib").as_int(), 2);
    EXPECT_EQ(pair[1]->at("ib").as_int(), 3);
    const JsonValue& head = *segments(k_first_volley).back();
    EXPECT_EQ(head.at("frame").as_int(), 0);
    EXPECT_EQ(head.at("i14").as_int(), 0);
    EXPECT_GT(pair[0]->at("x").as_number(), head.at("x").as_number()) << "to the right";
    EXPECT_LT(pair[1]->at("x").as_number(), head.at("x").as_number()) << "to the left";
}

// Each segment blocks the cell of (x - 9, y) where it stood as the update began; the head frees
// the cell 150 behind itself, so the floor the column has crawled off is free again.
TEST_F(Area6HormScene, SegmentsBlockTheirCellsAndTheHeadFreesThemBehind) {
    const auto stood = segments(k_last - 1);
    ASSERT_EQ(stood.size(), static_cast<size_t>(k_segments));
    for (const JsonValue* s : stood) {
        const double x = s->at("x").as_number() - 9.0;
        const double y = s->at("y").as_number();
        EXPECT_EQ(cell_of(0, x, y), '.') << "floor before the horm, y " << y;
        EXPECT_EQ(cell_of(k_last, x, y), '#') << "blocked under the segment at y " << y;
    }
    const JsonValue& head = *stood.back();
    const double tail_y = head.at("y").as_number() - 150.0;
    EXPECT_EQ(cell_of(k_last, head.at("x").as_number() - 9.0, tail_y), '.');
    // What the horm blocked half-way, above the head's tail now, is floor again.
    const auto& start = run().grids.at(u_of(0));
    const auto& middle = run().grids.at(u_of(k_middle));
    const auto& end = run().grids.at(u_of(k_last));
    const size_t tail_row = static_cast<size_t>(tail_y / 20.0);
    int freed = 0;
    for (size_t row = 0; row < tail_row; ++row)
        for (size_t col = 0; col < start[row].size(); ++col) {
            if (start[row][col] != '.' || middle[row][col] != '#') continue;
            EXPECT_EQ(end[row][col], '.') << "cell " << col << ", " << row;
            ++freed;
        }
    EXPECT_GE(freed, 3);
}

}  // namespace test_area6_horm_scene
}  // namespace zv::test
