// The state line's counts by kind and the --actors line, through the built zentrovar_headless:
// actors and enemy shots of kinds no behaviour knows are placed in front of the title (camera at
// the origin), some inside the 320 x 240 view and some just outside it, and the counts before and
// after the placement update must differ by exactly what was placed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_world_counts {

using test::JsonReader;
using test::JsonValue;
using test::read_text;

// The run asks for state lines at updates 71 and 72, so update 71's line is the world just before
// the script's lines take effect and update 72's is the world just after.
constexpr int k_place_update = 72;  // the title runs from update 70

// One scripted actor, written into the script with the field order x, y, kind, frame, state,
// timer, and compared field by field against the actor list afterwards.
struct Placed {
    int x, y, kind, frame, state, timer;
    bool in_view;
};
// x and y lie in the view when camera <= x < camera + 320 and camera <= y < camera + 240.
const Placed k_actors[] = {
    {100, 100, 300, 1, 5, 9, true},  {319, 239, 300, 2, 6, 8, true},  {0, 0, 302, 3, 7, 7, true},
    {320, 100, 301, 0, 0, 0, false}, {-1, 50, 301, 0, 0, 0, false},   {50, 240, 302, 0, 0, 0, false},
};
struct PlacedShot {
    int type, x, y;
};
// Two shots of type 390 and one of type 391, which is what placed_types expects.
const PlacedShot k_shots[] = {{390, 100, 100}, {390, 150, 120}, {391, 200, 80}};

// Turns a JSON object's parallel names and values into a map from kind to count; if a name
// repeated, its later value would win.
std::map<std::string, long long> histogram(const JsonValue& object) {
    std::map<std::string, long long> counts;
    for (std::size_t i = 0; i < object.names.size(); ++i) counts[object.names[i]] = object.values[i].as_int();
    return counts;
}

// after - before, kinds whose count did not change left out.
std::map<std::string, long long> difference(const JsonValue& before, const JsonValue& after) {
    // Starts from the after counts and subtracts the before counts. A kind missing from after is
    // inserted at zero by operator[] and goes negative. For example, kind "300" absent before and
    // 2 after gives 2.
    std::map<std::string, long long> diff = histogram(after);
    for (const auto& [kind, n] : histogram(before)) diff[kind] -= n;
    // Dropping zeros keeps the kinds the game already had at both updates out of the comparison,
    // so only what was placed is left.
    std::erase_if(diff, [](const auto& entry) { return entry.second == 0; });
    return diff;
}

class WorldCounts : public ::testing::Test {
protected:
    // A failed assertion here stops the test before its body runs, so no test runs the program
    // without a content pack.
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }
    test::PackWorkdir workdir;
};

TEST_F(WorldCounts, HistogramsAndTheActorListCountWhatWasPlaced) {
    // Each script line starts with the update it acts on, then the verb; the eight trailing zeros
    // fill the remaining fields of each line.
    std::ofstream script("placed.txt");
    for (const Placed& a : k_actors)
        script << k_place_update << " actor " << a.x << ' ' << a.y << ' ' << a.kind << ' ' << a.frame << ' ' << a.state
               << ' ' << a.timer << " 0 0 0 0 0 0 0 0\n";
    for (const PlacedShot& s : k_shots) script << k_place_update << " shot " << s.type << ' ' << s.x << ' ' << s.y << " 0 0 0 0 0 0 0 0\n";
    script.close();
    // Two --state updates and one --actors update yield exactly three lines: state 71, state 72,
    // then the actor list, which is the order read back below.
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --state " +
                                std::to_string(k_place_update - 1) + "," + std::to_string(k_place_update) +
                                " --actors " + std::to_string(k_place_update) + " --input placed.txt > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");

    std::vector<JsonValue> lines;
    std::istringstream in(read_text("out.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(JsonReader::parse(line));
    ASSERT_EQ(lines.size(), 3u) << "two state lines, then the actor line";
    const JsonValue& before = lines[0];
    const JsonValue& after = lines[1];
    const JsonValue& listed = lines[2];
    // The in-view expectations assume the camera is at 0,0; any other camera would shift which
    // placed actors fall inside 320 x 240.
    ASSERT_EQ(after.at("camera_x").as_number(), 0.0);
    ASSERT_EQ(after.at("camera_y").as_number(), 0.0);

    const std::map<std::string, long long> placed_kinds = {{"300", 2}, {"301", 2}, {"302", 2}};
    // Under the rule above, (100,100), (319,239) and (0,0) are inside, while (320,100), (-1,50)
    // and (50,240) each miss one bound, leaving two of kind 300 and one of kind 302.
    const std::map<std::string, long long> in_view = {{"300", 2}, {"302", 1}};
    const std::map<std::string, long long> placed_types = {{"390", 2}, {"391", 1}};
    EXPECT_EQ(difference(before.at("actors_by_kind"), after.at("actors_by_kind")), placed_kinds);
    EXPECT_EQ(difference(before.at("kinds_in_view"), after.at("kinds_in_view")), in_view);
    EXPECT_EQ(difference(before.at("shots_by_type"), after.at("shots_by_type")), placed_types);
    long long counted = 0;
    // The per-kind histogram must add up to the total actor count, so every actor is counted under
    // some kind.
    for (const auto& [kind, n] : histogram(after.at("actors_by_kind"))) counted += n;
    EXPECT_EQ(counted, after.at("actors").as_int());

    // The keys are compared in order, so both their names and their sequence are checked.
    EXPECT_EQ(listed.keys(), (std::vector<std::string>{"actors_after_update", "actors"}));
    EXPECT_EQ(listed.at("actors_after_update").as_int(), k_place_update);
    const std::vector<JsonValue>& actors = listed.at("actors").items;
    ASSERT_EQ(static_cast<long long>(actors.size()), after.at("actors").as_int());
    ASSERT_GE(actors.size(), std::size(k_actors));
    // The placed actors come last, in the order placed.
    const std::size_t first = actors.size() - std::size(k_actors);
    for (std::size_t i = 0; i < std::size(k_actors); ++i) {
        SCOPED_TRACE(testing::Message() << "placed actor " << i);
        const JsonValue& a = actors[first + i];
        EXPECT_EQ(a.keys(), (std::vector<std::string>{"kind", "x", "y", "state", "frame", "timer", "damage"}));
        EXPECT_EQ(a.at("kind").as_int(), k_actors[i].kind);
        // The int coordinate converts to double, so the listed position must match it exactly.
        EXPECT_EQ(a.at("x").as_number(), k_actors[i].x);
        EXPECT_EQ(a.at("y").as_number(), k_actors[i].y);
        EXPECT_EQ(a.at("state").as_int(), k_actors[i].state);
        EXPECT_EQ(a.at("frame").as_int(), k_actors[i].frame);
        EXPECT_EQ(a.at("timer").as_int(), k_actors[i].timer);
        EXPECT_EQ(a.at("damage").as_int(), 0);
    }
}

TEST_F(WorldCounts, ActorsAfterTheLastUpdateIsRefused) {
    // Listing after update 6 in a five-update run must fail with exit status 2 before anything
    // useful is written.
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM +
                                "' --no-render --updates 5 --actors 6 > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(read_text("err.txt").find("--actors 6 is after the last update"), std::string::npos) << read_text("err.txt");
}

// A range lists the actors after every update in it; a range the wrong way round, cut short or
// running past the last update is refused.
TEST_F(WorldCounts, ActorsOverARangeOfUpdates) {
    const std::string program = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --updates 5 ";
    {
        const int status = zv::test::run_tool((program + "--actors 2-4 > out.txt 2> err.txt").c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        std::vector<long long> listed;
        std::istringstream out(read_text("out.txt"));
        // Only lines carrying actors_after_update are kept, so any other line in out.txt is
        // skipped rather than misread.
        for (std::string line; std::getline(out, line);) {
            const JsonValue value = JsonReader::parse(line);
            const std::vector<std::string>& keys = value.keys();
            if (std::find(keys.begin(), keys.end(), "actors_after_update") != keys.end())
                listed.push_back(value.at("actors_after_update").as_int());
        }
        // A range lists each update in it once, in ascending order, from start to end inclusive.
        EXPECT_EQ(listed, (std::vector<long long>{2, 3, 4}));
    }
    struct Refused {
        const char* range;
        const char* message;
    };
    // The three cases are a reversed range, an open end, and an end past the last update. The open
    // end is only checked for a message naming --actors.
    const Refused refused[] = {
        {"4-2", "ends before it starts"},
        {"3-", "--actors"},
        {"2-6", "--actors 6 is after the last update"},
    };
    // All cases share out.txt and err.txt, and each run overwrites them, so each message is read
    // straight after its own run.
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.range);
        const int status = zv::test::run_tool((program + "--actors " + r.range + " > out.txt 2> err.txt").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_NE(read_text("err.txt").find(r.message), std::string::npos) << read_text("err.txt");
    }
}

}  // namespace test_world_counts
}  // namespace zv::headless
