// Area-6 walls and grid units placed by script lines, watched through --grid, --units and the state
// line, in one run of the built zentrovar_headless.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "headless/script_files.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_unit_lines_run {

using test::JsonValue;
using test::read_text;

// Linear search over the object's keys; this is how run_units_and_cells tells the three kinds of
// output line apart.
bool has_key(const JsonValue& v, const std::string& key) {
    const std::vector<std::string>& keys = v.keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Each map is keyed by the update number the line reports, so a later line for the same update
// replaces an earlier one.
struct Lines {
    std::map<int, JsonValue> states, units, grids;
};

// Runs the program once in the current folder, sending stdout to out.txt and stderr to err.txt,
// then parses out.txt one JSON object per line.
Lines run_units_and_cells() {
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM +
                                "' --no-render --updates 72 --state 71,72 --units 71 --units 72 --grid 71 --grid 72 "
                                "--input '" + ZV_ACTOR_SCRIPTS_DIR + "/units_and_cells.txt' > out.txt 2> err.txt";
    // run_tool may hand back an earlier run's status and files when the same command meets the
    // same folder contents, so the outputs are read from the folder only after it returns.
    const int status = zv::test::run_tool(command.c_str());
    // A non-zero exit or a signal fails the calling test but parsing still goes on, with err.txt
    // shown in the message.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
    Lines lines;
    std::istringstream out(read_text("out.txt"));
    for (std::string line; std::getline(out, line);) {
        JsonValue v = test::JsonReader::parse(line);
        // A units line carries units_after_update and a grid line carries grid_after_update; any
        // other line is taken as a state line and must carry update.
        if (has_key(v, "units_after_update")) {
            lines.units[static_cast<int>(v.at("units_after_update").as_int())] = v;
        } else if (has_key(v, "grid_after_update")) {
            lines.grids[static_cast<int>(v.at("grid_after_update").as_int())] = v;
        } else {
            lines.states[static_cast<int>(v.at("update").as_int())] = v;
        }
    }
    return lines;
}

class UnitLinesRun : public ::testing::Test {
protected:
    // One run serves every test in the suite. Without a pack, lines stays empty and each test's
    // SetUp fails with the build message instead.
    static void SetUpTestSuite() {
        workdir = std::make_unique<test::PackWorkdir>();
        if (workdir->has_pack()) lines = run_units_and_cells();
    }
    // Dropping the workdir after the last test ends the folder the run used.
    static void TearDownTestSuite() { workdir.reset(); }
    void SetUp() override { ASSERT_TRUE(workdir->has_pack()) << "build the content pack first"; }

    static inline std::unique_ptr<test::PackWorkdir> workdir;
    static inline Lines lines;
};

// 141 rows of 55 cells; the walls written and nothing else, the spare column and row not shown,
// and the wall taken back on update 72 gone from that update's map.
TEST_F(UnitLinesRun, TheGridShowsTheWallsTheLinesWrote) {
    for (const int update : {71, 72}) {
        SCOPED_TRACE(update);
        ASSERT_EQ(lines.grids.count(update), 1u);
        const std::vector<JsonValue>& rows = lines.grids.at(update).at("rows").items;
        ASSERT_EQ(rows.size(), 141u);
        for (int r = 0; r < 141; ++r) {
            const std::string row = rows[static_cast<std::size_t>(r)].as_string();
            ASSERT_EQ(row.size(), 55u);
            for (int c = 0; c < 55; ++c) {
                // The walls are columns 5 to 7 on rows 5 and 6 plus the corner cell (54, 140),
                // seven cells in all. On update 72 the middle one, (6, 5), is gone.
                bool wall = (c >= 5 && c <= 7 && (r == 5 || r == 6)) || (c == 54 && r == 140);
                if (update == 72 && c == 6 && r == 5) wall = false;
                EXPECT_EQ(row[static_cast<std::size_t>(c)], wall ? '#' : '.') << "cell (" << c << ", " << r << ")";
            }
        }
    }
}

TEST_F(UnitLinesRun, UnitsAreListedInOrderWithEveryField) {
    ASSERT_EQ(lines.units.count(72), 1u);
    const std::vector<JsonValue>& units = lines.units.at(72).at("units").items;
    ASSERT_EQ(units.size(), 2u);
    const std::vector<std::string> keys = {"x", "y", "side", "wake", "speed", "state", "facing", "angle", "step",
                                           "frame", "hits", "dead", "killer", "roaming", "fire_cycle", "no_move",
                                           "on_screen", "path_index", "path_length", "path", "target_x", "target_y",
                                           "waypoint_x", "waypoint_y", "blocker"};
    // Comparing the key vectors checks the fields' order as well as their names.
    EXPECT_EQ(units[0].keys(), keys);

    // The sleeper: where it was put, its rule kept, its gunner's cycle running (two updates), no path.
    const JsonValue& sleeper = units[0];
    EXPECT_EQ(sleeper.at("x").as_number(), 110.0);
    EXPECT_EQ(sleeper.at("y").as_number(), 110.0);
    EXPECT_EQ(sleeper.at("side").as_int(), 2);
    EXPECT_EQ(sleeper.at("wake").as_int(), 2);
    EXPECT_EQ(sleeper.at("speed").as_number(), 0.0);
    EXPECT_EQ(sleeper.at("state").as_int(), 0);
    EXPECT_EQ(sleeper.at("fire_cycle").as_int(), 2);
    EXPECT_EQ(sleeper.at("path_length").as_int(), 0);
    // The path holds path_length + 1 points, as the walker check asserts, so an empty path still
    // lists its one starting cell.
    EXPECT_EQ(sleeper.at("path").items.size(), 1u);
    EXPECT_EQ(sleeper.at("blocker").as_int(), -1);

    // The standing walker: awake, it planned a path from its cell (15, 6) to (0, 0) on update 71
    // and holds it, walking towards point 1 at speed 0.
    const JsonValue& walker = units[1];
    EXPECT_EQ(walker.at("x").as_number(), 310.0);
    EXPECT_EQ(walker.at("y").as_number(), 130.0);
    EXPECT_EQ(walker.at("wake").as_int(), 0);
    EXPECT_EQ(walker.at("speed").as_number(), 0.0);
    EXPECT_EQ(walker.at("state").as_int(), 1);
    EXPECT_EQ(walker.at("target_x").as_int(), 0);
    EXPECT_EQ(walker.at("target_y").as_int(), 0);
    EXPECT_EQ(walker.at("path_index").as_int(), 1);
    const std::vector<JsonValue>& path = walker.at("path").items;
    // The walker's path runs from its own cell (15, 6) to the target (0, 0).
    ASSERT_EQ(static_cast<long long>(path.size()), walker.at("path_length").as_int() + 1);
    EXPECT_EQ(path.front().items.at(0).as_int(), 15);
    EXPECT_EQ(path.front().items.at(1).as_int(), 6);
    EXPECT_EQ(path.back().items.at(0).as_int(), 0);
    EXPECT_EQ(path.back().items.at(1).as_int(), 0);
    // A cell is 20 units wide and a waypoint is its centre. For example, cell (15, 6) gives (310,
    // 130), which is the walker's own position.
    EXPECT_EQ(walker.at("waypoint_x").as_number(), path[1].items.at(0).as_int() * 20 + 10.0);
    EXPECT_EQ(walker.at("waypoint_y").as_number(), path[1].items.at(1).as_int() * 20 + 10.0);
}

// One search on update 71 (the walker's), none on 72; the count of units in view follows the view.
TEST_F(UnitLinesRun, TheStateLineCountsUnitsInViewAndSearches) {
    for (const int update : {71, 72}) {
        ASSERT_EQ(lines.states.count(update), 1u);
        const JsonValue& s = lines.states.at(update);
        EXPECT_EQ(s.at("units").as_int(), 2);
        // The id is the same on both updates because only update 71 ran a search.
        EXPECT_EQ(s.at("astar_search_id").as_int(), 15);
        const double cx = s.at("camera_x").as_number();
        const double cy = s.at("camera_y").as_number();
        int in_view = 0;
        // A unit counts when y is strictly inside (cy, cy + 240) and x is strictly inside (cx -
        // 10, cx + 330). With the camera at (0, 0), both units count, giving 2.
        for (const auto& [x, y] : {std::pair{110.0, 110.0}, std::pair{310.0, 130.0}})
            in_view += cy < y && y < cy + 240.0 && cx - 10.0 < x && x < cx + 330.0 ? 1 : 0;
        EXPECT_EQ(s.at("quadropod_kills").as_int(), in_view) << update;
    }
}

}  // namespace test_unit_lines_run
}  // namespace zv::headless
