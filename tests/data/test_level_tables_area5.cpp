// The area-5 tables as the game builds them: sizes and extents, the ranges every record keeps, the
// twins and the chained runs of the surfaces, the given rows, the props' counts and strips, the
// spawns' make-up; and whether the actors fit the terrain: the runners' waypoints lie on the
// surfaces of their route, the script's markers on the paths they steer, spikes on the surface they
// hang from or sit on, snakes under a solid underside, blobs across their tunnel, vents over the
// corridor's gaps, worms hanging from a ceiling, eggs on their floor or ceiling and in no block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/level_table_records.h"
#include "data/level_tables.h"

namespace zv {
namespace test_level_tables_area5 {

using test::Box;
using test::describe;
using test::Prop;
using test::Extent;
using test::extent_of;
using test::read_slopes;
using test::Slope;
using test::Spawn;



struct SlopeTable {
    const char* name;
    std::vector<Slope> runs;
    int rise;  // -1 rising, 1 falling
};
struct BoxTable {
    const char* name;
    std::vector<Box> boxes;
};

std::vector<SlopeTable> slope_tables() {
    return {
        {"up", read_slopes(area5_slope_up_table), -1},     {"down", read_slopes(area5_slope_down_table), 1},
        {"up 2", read_slopes(area5_slope_up_table_2), -1}, {"down 2", read_slopes(area5_slope_down_table_2), 1},
        {"up 3", read_slopes(area5_slope_up_table_3), -1}, {"down 3", read_slopes(area5_slope_down_table_3), 1},
        {"up 4", read_slopes(area5_slope_up_table_4), -1}, {"up 5", read_slopes(area5_slope_up_table_5), -1},
        {"down 4", read_slopes(area5_slope_down_table_4), 1},
    };
}

std::vector<BoxTable> box_tables() {
    return {
        {"boxes", test::read_boxes(area5_box_table)},     {"boxes 2", test::read_boxes(area5_box_table_2)},
        {"boxes 3", test::read_boxes(area5_box_table_3)}, {"boxes 4", test::read_boxes(area5_box_table_4)},
        {"boxes 5", test::read_boxes(area5_box_table_5)},
    };
}

// The steps of a run as the builders lay them.
std::vector<Box> steps_of(const Slope& s, int rise) {
    std::vector<Box> out;
    for (int i = 0; i < s.n; ++i) out.push_back({s.x + i * s.w, s.y + rise * i, s.w, s.h, s.kind});
    return out;
}

// Every box a route builds: the first tables, then the route's sections.
std::vector<Box> terrain(const std::vector<std::string>& tables) {
    std::vector<Box> out;
    for (const BoxTable& t : box_tables())
        if (std::find(tables.begin(), tables.end(), t.name) != tables.end()) out.insert(out.end(), t.boxes.begin(), t.boxes.end());
    for (const SlopeTable& t : slope_tables())
        if (std::find(tables.begin(), tables.end(), t.name) != tables.end())
            for (const Slope& s : t.runs)
                for (const Box& b : steps_of(s, t.rise)) out.push_back(b);
    return out;
}
const std::vector<std::string> k_start = {"boxes", "boxes 2", "up", "down"};
std::vector<Box> upper_route() {
    std::vector<std::string> t = k_start;
    t.insert(t.end(), {"boxes 3", "up 2", "down 2", "up 3", "down 3", "boxes 4", "up 4"});
    return terrain(t);
}
// The lower route's build removes the first sections' upper boxes and steps (y < 340, x < 5000).
std::vector<Box> lower_route() {
    std::vector<Box> out = terrain(k_start);
    out.erase(std::remove_if(out.begin(), out.end(), [](const Box& b) { return b.y < 340 && b.x < 5000; }), out.end());
    const std::vector<Box> lower = terrain({"boxes 5", "up 5", "down 4"});
    out.insert(out.end(), lower.begin(), lower.end());
    return out;
}

// The tops and undersides of the solid boxes over one x.
std::vector<int> tops_at(const std::vector<Box>& boxes, int x) {
    std::vector<int> out;
    for (const Box& b : boxes)
        if (b.x <= x && x < b.right()) out.push_back(b.y);
    return out;
}
bool near_a_top(const std::vector<Box>& boxes, int x, int y, int tolerance) {
    for (int top : tops_at(boxes, x))
        if (std::abs(top - y) <= tolerance) return true;
    return false;
}
std::vector<Spawn> spawns() { return test::read_spawns(area5_spawn_table); }
std::vector<Prop> props() { return test::read_props(area5_prop_table); }

// ---- Sizes, extents and invariants ------------------------------------------------------------------

TEST(Area5Tables, SizesAndLastStarts) {
    const std::vector<test::TableSize> rows = {
        {"boxes", int(area5_box_table.size()), last_record_start(area5_box_table, 5), 80, 75},
        {"props", int(area5_prop_table.size()), last_record_start(area5_prop_table, 3), 2400, 2397},
        {"spawns", int(area5_spawn_table.size()), last_record_start(area5_spawn_table, 5), 705, 700},
        {"boxes 2", int(area5_box_table_2.size()), last_record_start(area5_box_table_2, 5), 50, 45},
        {"boxes 3", int(area5_box_table_3.size()), last_record_start(area5_box_table_3, 5), 55, 50},
        {"boxes 4", int(area5_box_table_4.size()), last_record_start(area5_box_table_4, 5), 50, 45},
        {"boxes 5", int(area5_box_table_5.size()), last_record_start(area5_box_table_5, 5), 105, 100},
        {"up", int(area5_slope_up_table.size()), last_record_start(area5_slope_up_table, 6), 108, 102},
        {"down", int(area5_slope_down_table.size()), last_record_start(area5_slope_down_table, 6), 114, 108},
        {"up 2", int(area5_slope_up_table_2.size()), last_record_start(area5_slope_up_table_2, 6), 120, 114},
        {"down 2", int(area5_slope_down_table_2.size()), last_record_start(area5_slope_down_table_2, 6), 12, 6},
        {"up 3", int(area5_slope_up_table_3.size()), last_record_start(area5_slope_up_table_3, 6), 132, 126},
        {"down 3", int(area5_slope_down_table_3.size()), last_record_start(area5_slope_down_table_3, 6), 96, 90},
        {"up 4", int(area5_slope_up_table_4.size()), last_record_start(area5_slope_up_table_4, 6), 30, 24},
        {"up 5", int(area5_slope_up_table_5.size()), last_record_start(area5_slope_up_table_5, 6), 90, 84},
        {"down 4", int(area5_slope_down_table_4.size()), last_record_start(area5_slope_down_table_4, 6), 90, 84},
    };
    test::expect_table_sizes(rows);
}


TEST(Area5Tables, TheBuiltBoxesCoverTheirExtents) {
    const std::map<std::string, Extent> expected = {
        {"boxes", {0, 2996, 253, 470}},      {"boxes 2", {3132, 4463, 171, 552}}, {"boxes 3", {4724, 5965, 0, 291}},
        {"boxes 4", {5690, 7015, 0, 1051}},  {"boxes 5", {4286, 7015, 321, 1051}}, {"up", {2996, 3881, 172, 453}},
        {"down", {2992, 3846, 271, 551}},    {"up 2", {4463, 5028, 83, 266}},     {"down 2", {4902, 4970, 83, 195}},
        {"up 3", {5028, 6033, 61, 290}},     {"down 3", {5127, 6096, 61, 290}},   {"up 4", {6774, 6935, 950, 1027}},
        {"up 5", {4328, 6935, 474, 1027}},   {"down 4", {4126, 4758, 457, 656}},
    };
    for (const BoxTable& t : box_tables()) EXPECT_EQ(extent_of(t.boxes), expected.at(t.name)) << t.name;
    for (const SlopeTable& t : slope_tables()) {
        std::vector<Box> steps;
        for (const Slope& s : t.runs)
            for (const Box& b : steps_of(s, t.rise)) steps.push_back(b);
        EXPECT_EQ(extent_of(steps), expected.at(t.name)) << t.name;
    }
    const auto [px0, px1] = test::span_of(props(), [](const Prop& p) { return p.x; });
    const auto [py0, py1] = test::span_of(props(), [](const Prop& p) { return p.y; });
    EXPECT_EQ((Extent{px0, px1, py0, py1}), (Extent{-11, 6956, -72, 1028}));
    const auto [sx0, sx1] = test::span_of(spawns(), [](const Spawn& s) { return s.x; });
    const auto [sy0, sy1] = test::span_of(spawns(), [](const Spawn& s) { return s.y; });
    EXPECT_EQ((Extent{sx0, sx1, sy0, sy1}), (Extent{423, 6672, 24, 633}));
}

// A record's twin is the same record 81 higher or lower in the same table.
template <typename T, typename Same>
int records_with_a_twin(const std::vector<T>& records, Same same) {
    int n = 0;
    for (const T& r : records)
        if (std::any_of(records.begin(), records.end(), [&](const T& o) { return same(r, o) && std::abs(r.y - o.y) == 81; })) ++n;
    return n;
}

TEST(Area5Tables, RecordRangesKindsAndTwins) {
    const std::map<std::string, int> twins = {{"boxes", 0},  {"boxes 2", 6}, {"boxes 3", 8},  {"boxes 4", 0},  {"boxes 5", 2},
                                              {"up", 10},    {"down", 10},   {"up 2", 20},    {"down 2", 2},   {"up 3", 22},
                                              {"down 3", 16}, {"up 4", 0},   {"up 5", 8},     {"down 4", 10}};
    const std::map<std::string, int> ledges = {{"boxes", 1}, {"boxes 2", 1}, {"boxes 3", 0}, {"boxes 4", 0}, {"boxes 5", 4}};
    for (const SlopeTable& t : slope_tables()) {
        for (const Slope& s : t.runs) {
            EXPECT_TRUE(s.n >= 5 && s.n <= 108 && s.w >= 2 && s.w <= 4 && s.h == 15 && s.kind == 0)
                << t.name << " run at " << s.x << ", " << s.y;
        }
        EXPECT_EQ(records_with_a_twin(t.runs, [](const Slope& a, const Slope& b) { return a.n == b.n && a.x == b.x && a.w == b.w; }),
                  twins.at(t.name)) << t.name;
    }
    for (const BoxTable& t : box_tables()) {
        int kind1 = 0;
        for (const Box& b : t.boxes) {
            EXPECT_TRUE(b.kind == 0 || b.kind == 1) << t.name << ' ' << describe(b);
            if (b.kind == 1) {
                ++kind1;
                EXPECT_TRUE(b.h == 1 || b.h == 4) << "a ledge is 1 or 4 high: " << describe(b);
            }
        }
        EXPECT_EQ(kind1, ledges.at(t.name)) << t.name;
        EXPECT_EQ(records_with_a_twin(t.boxes, [](const Box& a, const Box& b) { return a.x == b.x && a.w == b.w && a.h == b.h; }),
                  twins.at(t.name)) << t.name;
    }
}

// 96 of the 132 runs end exactly where a run of any area-5 slope table starts.
TEST(Area5Tables, MostRunsAreChained) {
    std::set<std::pair<int, int>> starts;
    int runs = 0, chained = 0;
    for (const SlopeTable& t : slope_tables())
        for (const Slope& s : t.runs) starts.insert({s.x, s.y});
    for (const SlopeTable& t : slope_tables())
        for (const Slope& s : t.runs) {
            ++runs;
            if (starts.count({s.x + s.n * s.w, s.y + t.rise * s.n})) ++chained;
        }
    EXPECT_EQ(runs, 132);
    EXPECT_EQ(chained, 96);
}

// ---- The given rows ------------------------------------------------------------------------------------

TEST(Area5Tables, GivenRows) {
    EXPECT_EQ(test::read_boxes(area5_box_table),
              (std::vector<Box>{{0, 439, 2563, 31, 0},   {587, 401, 24, 38, 0},   {680, 401, 100, 38, 0},  {1707, 401, 175, 38, 0},
                                {2323, 401, 24, 38, 0},  {2524, 401, 24, 38, 0},  {2603, 439, 131, 31, 0}, {2774, 439, 222, 31, 0},
                                {0, 253, 2563, 33, 0},   {408, 286, 29, 40, 0},   {734, 286, 29, 40, 0},   {1386, 286, 113, 40, 0},
                                {1602, 286, 50, 40, 0},  {2603, 253, 131, 33, 0}, {2774, 253, 218, 33, 0}, {1917, 357, 141, 4, 1}}));
    EXPECT_EQ(test::read_boxes(area5_box_table_2),
              (std::vector<Box>{{3132, 398, 280, 15, 0}, {3132, 317, 280, 15, 0}, {3539, 351, 81, 28, 0}, {3548, 270, 72, 15, 0},
                                {3548, 445, 38, 15, 0}, {3881, 252, 582, 15, 0}, {3881, 171, 582, 15, 0}, {3846, 537, 280, 15, 0},
                                {3846, 456, 280, 15, 0}, {3483, 363, 56, 1, 1}}));
    EXPECT_EQ(test::read_boxes(area5_box_table_3),
              (std::vector<Box>{{4724, 163, 178, 15, 0}, {4970, 181, 34, 15, 0}, {4970, 100, 34, 15, 0}, {5431, 276, 42, 15, 0},
                                {5431, 195, 42, 15, 0}, {5753, 165, 212, 15, 0}, {5753, 84, 212, 15, 0}, {5120, 141, 7, 15, 0},
                                {5120, 60, 7, 15, 0}, {4724, 0, 53, 97, 0}, {4843, 0, 59, 97, 0}}));
    EXPECT_EQ(read_slopes(area5_slope_down_table_2), (std::vector<Slope>{{17, 4902, 164, 4, 15, 0}, {17, 4902, 83, 4, 15, 0}}));
    const std::vector<Box> chamber = {{5781, 642, 743, 168, 0}, {6264, 1013, 510, 38, 0}, {6935, 949, 80, 15, 0},
                                      {6590, 574, 240, 236, 0}, {6295, 337, 510, 152, 0}, {5690, 321, 539, 168, 0}};
    std::vector<Box> box4 = {{6096, 0, 52, 105, 0}, {6096, 171, 357, 100, 0}, {6389, 0, 183, 105, 0}, {6519, 171, 100, 181, 0}};
    box4.insert(box4.end(), chamber.begin(), chamber.end());
    EXPECT_EQ(test::read_boxes(area5_box_table_4), box4);
    const std::vector<Slope> up4 = {{5, 6774, 1012, 4, 15, 0}, {8, 6794, 1007, 3, 15, 0}, {37, 6818, 999, 2, 15, 0},
                                    {8, 6891, 962, 3, 15, 0},  {5, 6915, 954, 4, 15, 0}};
    EXPECT_EQ(read_slopes(area5_slope_up_table_4), up4);
    // The chamber belongs to both routes.
    const std::vector<Slope> up5 = read_slopes(area5_slope_up_table_5);
    EXPECT_EQ(std::vector<Slope>(up5.end() - 5, up5.end()), up4);
    const std::vector<Box> box5 = test::read_boxes(area5_box_table_5);
    for (const Box& b : chamber) EXPECT_EQ(std::count(box5.begin(), box5.end(), b), 1) << describe(b);
    for (const Box& b : std::vector<Box>{{4531, 371, 981, 118, 0}, {4758, 642, 628, 31, 0}, {5171, 594, 141, 4, 1},
                                         {5360, 594, 98, 4, 1}, {5512, 620, 552, 4, 1}, {5875, 583, 92, 4, 1}})
        EXPECT_EQ(std::count(box5.begin(), box5.end(), b), 1) << describe(b);
    const std::vector<Slope> up = read_slopes(area5_slope_up_table);
    EXPECT_EQ(std::vector<Slope>(up.begin(), up.begin() + 3),
              (std::vector<Slope>{{11, 2996, 438, 4, 15, 0}, {24, 3040, 427, 3, 15, 0}, {5, 3112, 403, 4, 15, 0}}));
    const std::vector<Slope> down3 = read_slopes(area5_slope_down_table_3);
    const auto longest = std::find(down3.begin(), down3.end(), Slope{108, 5171, 155, 2, 15, 0});
    ASSERT_NE(longest, down3.end());
    ASSERT_NE(longest + 1, down3.end());
    EXPECT_EQ(*(longest + 1), (Slope{108, 5171, 74, 2, 15, 0})) << "its twin right after it";
    for (const SlopeTable& t : slope_tables())
        for (const Slope& s : t.runs) EXPECT_LE(s.n, 108) << t.name;
}

// ---- Props ----------------------------------------------------------------------------------------------

TEST(Area5Tables, PropCountsStripsAndEnds) {
    const std::vector<Prop> ps = props();
    std::map<int, int> count;
    for (const Prop& p : ps) ++count[p.kind];
    EXPECT_EQ(count, (std::map<int, int>{{1, 46},  {2, 47},  {3, 28},  {4, 12},  {5, 14},  {6, 9},   {7, 2},   {8, 5},  {9, 53},
                                         {10, 14}, {11, 16}, {12, 16}, {13, 12}, {14, 10}, {15, 15}, {16, 3},  {17, 6}, {18, 8},
                                         {19, 4},  {20, 5},  {21, 7},  {22, 6},  {23, 5},  {24, 4},  {25, 1},  {26, 3}, {27, 4},
                                         {28, 27}, {29, 29}, {30, 3},  {31, 4},  {32, 6},  {33, 6},  {34, 18}, {35, 2}, {36, 1},
                                         {37, 59}, {38, 85}, {39, 3},  {40, 8},  {41, 37}, {42, 58}, {43, 93}, {44, 1}, {45, 5}}));
    const std::set<int> back = {37, 38, 41, 42, 43, 44, 45};
    EXPECT_EQ(std::count_if(ps.begin(), ps.end(), [&](const Prop& p) { return back.count(p.kind) > 0; }), 338);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(ps[std::size_t(i)], (Prop{46 + 102 * i, 454, 1})) << "floor strip " << i;
        EXPECT_EQ(ps[std::size_t(12 + i)], (Prop{46 + 102 * i, 270, 2})) << "ceiling strip " << i;
    }
    // The strips keep their heights and their 102-pixel steps; kind 9 stands 34 apart.
    const std::map<int, std::pair<int, int>> strips = {{1, {454, 102}}, {2, {270, 102}}, {9, {-1, 34}}};
    for (const auto& [kind, row] : strips) {
        std::vector<int> xs;
        for (const Prop& p : ps)
            if (p.kind == kind) {
                xs.push_back(p.x);
                if (row.first >= 0) {
                    EXPECT_EQ(p.y, row.first) << "kind " << kind << " at x " << p.x;
                }
            }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_EQ((xs[i] - xs[0]) % row.second, 0) << "kind " << kind << " at x " << xs[i];
    }
    EXPECT_EQ(ps.back(), (Prop{6834, 837, 45}));
    EXPECT_EQ(ps[ps.size() - 6], (Prop{6915, 912, 44}));
    for (std::size_t i = ps.size() - 5; i < ps.size(); ++i) EXPECT_EQ(ps[i].kind, 45);
}

// ---- Spawns ------------------------------------------------------------------------------------------------

TEST(Area5Tables, SpawnMakeUp) {
    const std::vector<Spawn> ss = spawns();
    EXPECT_EQ(ss.front(), (Spawn{452, 295, 41, 1, 0}));
    EXPECT_EQ(ss.back(), (Spawn{5689, 559, 2, -1, 1}));
    struct Row {
        int kind;
        std::map<std::pair<int, int>, int> p1_p2;  // (p1, p2) -> records
    };
    const std::vector<Row> rows = {
        {2, {{{-1, 1}, 2}, {{-1, 2}, 1}, {{-1, 3}, 1}, {{-1, 4}, 1}, {{-1, 5}, 1}, {{-1, 7}, 1}}},
        {41, {{{1, 0}, 22}, {{0, 0}, 10}}},
        {42, {{{0, 0}, 6}}},
        {44, {{{0, 27}, 1}, {{0, 45}, 1}, {{0, 88}, 1}, {{0, 100}, 1}, {{0, 152}, 1}}},
        {45, {{{1, 0}, 26}, {{0, 0}, 19}}},
        {46, {{{0, 0}, 17}, {{-1, 0}, 8}}},
        {47, {{{1, 0}, 4}, {{2, 0}, 1}}},
        {48, {{{0, -2}, 4}}},
        {49, {{{0, 0}, 5}}},
        {50, {{{0, 0}, 7}}},
    };
    std::map<int, std::map<std::pair<int, int>, int>> found;
    for (const Spawn& s : ss) ++found[s.kind][{s.p1, s.p2}];
    ASSERT_EQ(found.size(), rows.size());
    for (const Row& r : rows) EXPECT_EQ(found[r.kind], r.p1_p2) << "kind " << r.kind;
    // The emitter running left stands at x 6672; the vents' phases go with their places.
    for (const Spawn& s : ss) {
        if (s.kind == 47) {
            EXPECT_EQ(s.p1 == 2, s.x == 6672) << s.x;
        }
        if (s.kind == 44) {
            const std::map<int, int> phase = {{2566, 27}, {2737, 45}, {5515, 88}, {5584, 100}, {5653, 152}};
            ASSERT_TRUE(phase.count(s.x)) << s.x;
            EXPECT_EQ(s.p2, phase.at(s.x));
        }
    }
    // Spike rows: 26 apart; variant 1 at y 295, 335 and 481, variant 0 at y 633; 11 from (452, 295) to (713, 295).
    std::map<std::pair<int, int>, std::vector<int>> rows_of_spikes;
    for (const Spawn& s : ss)
        if (s.kind == 41) rows_of_spikes[{s.p1, s.y}].push_back(s.x);
    EXPECT_EQ(rows_of_spikes.size(), 4u);
    for (auto& [key, xs] : rows_of_spikes) {
        EXPECT_TRUE((key.first == 1 && (key.second == 295 || key.second == 335 || key.second == 481)) ||
                    (key.first == 0 && key.second == 633)) << key.first << " at y " << key.second;
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_EQ((xs[i] - xs[0]) % 26, 0) << "y " << key.second << " x " << xs[i];
    }
    const std::vector<int>& first_row = rows_of_spikes[std::make_pair(1, 295)];
    ASSERT_EQ(first_row.size(), 11u);
    EXPECT_EQ(first_row.front(), 452);
    EXPECT_EQ(first_row.back(), 712);
}

// ---- Actors against the terrain ------------------------------------------------------------------------------

// The runners' waypoints: every target's foot (tx + 17, ty + 42) lies on a top
// of its route's terrain within 2 pixels. Routes A to F stand on the first section's terrain, G to K
// on the lower route's, L to O on the upper route's. The last target of route L, (4500, 170), is left
// out: the route leaves the runner flying over the tunnel there, 40 above the floor.
TEST(Area5Tables, WaypointsStandOnTheirRoutes) {
    struct Waypoint {
        int step, tx, ty;
    };
    const std::vector<Waypoint> targets = {
        {1, 3022, 385},  {2, 3086, 364},  {3, 3118, 356},  {4, 3086, 364},  {5, 3022, 385},  {6, 2973, 397},  {7, 3420, 363},
        {8, 3460, 376},  {9, 3490, 390},  {10, 3510, 397}, {11, 3533, 403}, {12, 3620, 416}, {13, 3662, 430}, {14, 3739, 468},
        {15, 3788, 484}, {16, 3830, 495}, {17, 3788, 484}, {18, 3739, 468}, {19, 3662, 430}, {20, 3620, 416}, {21, 3567, 403},
        {22, 3510, 397}, {23, 3490, 390}, {24, 3460, 376}, {25, 3420, 363}, {26, 3392, 356}, {27, 4152, 506}, {28, 4177, 514},
        {29, 4225, 538}, {30, 4247, 546}, {31, 4271, 552}, {32, 4332, 546}, {33, 4351, 539}, {34, 4375, 528}, {35, 4398, 520},
        {36, 4422, 513}, {37, 4398, 520}, {38, 4375, 528}, {39, 4351, 539}, {40, 4332, 546}, {41, 4308, 552}, {42, 4247, 546},
        {43, 4225, 538}, {44, 4177, 514}, {45, 4152, 506}, {46, 4109, 495}, {47, 4551, 518}, {48, 4575, 526}, {49, 4695, 585},
        {50, 4719, 594}, {51, 4743, 600}, {52, 4685, 126}, {53, 4664, 133}, {54, 4636, 146}, {55, 4591, 161}, {57, 4955, 139},
        {58, 5010, 132}, {59, 5032, 125}, {60, 5054, 114}, {61, 5077, 106}, {62, 5103, 99},  {63, 5130, 104}, {64, 5153, 112},
        {65, 5369, 220}, {66, 5392, 228}, {67, 5417, 234}, {68, 5493, 222}, {69, 5640, 150}, {70, 5737, 123},
    };
    const std::vector<Box> upper = upper_route(), lower = lower_route();
    for (const Waypoint& w : targets) {
        const std::vector<Box>& route = w.step >= 27 && w.step <= 51 ? lower : upper;
        EXPECT_TRUE(near_a_top(route, w.tx + 17, w.ty + 42, 2)) << "step " << w.step << " (" << w.tx << ", " << w.ty << ")";
    }
}

// A marker (x, y) meets a running runner standing on a top T when their boxes overlap: T within
// y - 14 .. y + 51 under a foot within x - 15 .. x + 14.
TEST(Area5Tables, MarkersSitOnTheRunnersPaths) {
    struct Marker {
        int x, y, code;
    };
    const std::vector<Marker> markers = {
        {580, 420, 0},   {675, 420, 1},   {790, 385, 3},   {1700, 420, 0},  {1892, 385, 4},  {1889, 420, 5},
        {2316, 420, 6},  {2501, 420, 1},  {2560, 390, 3},  {2745, 420, 7},  {4930, 620, 1},  {5035, 585, 8},
        {5096, 550, 4},  {5400, 630, 6},  {5468, 580, 10}, {5768, 645, 5},  {5503, 615, 9},  {6580, 540, 11},
        {6533, 610, 10}, {6073, 590, 4},  {580, 380, 11},  {1225, 390, 11}, {2323, 378, 11},
    };
    const std::vector<Box> lower = lower_route();
    for (const Marker& m : markers) {
        bool on_path = false;
        for (int foot = m.x - 15; foot <= m.x + 14 && !on_path; ++foot)
            for (int top : tops_at(lower, foot)) on_path = on_path || (top >= m.y - 14 && top <= m.y + 51);
        EXPECT_TRUE(on_path) << "marker (" << m.x << ", " << m.y << ", " << m.code << ")";
    }
}

// Runners stand at y <= 500 and, after the script's two moves, on a top: y = top - 42 under the foot.
TEST(Area5Tables, RunnersStandOnTheirFloors) {
    const std::vector<Box> start = terrain({"boxes", "boxes 2", "up", "down"});
    const std::vector<Box> upper = upper_route(), lower = lower_route();
    int moved = 0;
    for (Spawn s : spawns()) {
        if (s.kind != 46) continue;
        EXPECT_LE(s.y, 500) << s.x;
        if (s.x == 3940 && s.y == 481) { s.y = 495; ++moved; }
        if (s.x == 4111 && s.y == 495) { s.x = 4100; ++moved; }
        const int foot = s.x + 17, top = s.y + 42;
        EXPECT_TRUE(near_a_top(start, foot, top, 0) || near_a_top(upper, foot, top, 0) || near_a_top(lower, foot, top, 0))
            << "runner (" << s.x << ", " << s.y << ")";
    }
    EXPECT_EQ(moved, 2);
}

// Spikes: variant 1 hangs, its box (x - 12, y - 8, 23 x 13) within 2 of an underside above; variant
// 0 sits, its box (x - 12, y - 4) within 2 of a top below. The same for the hard extras. The table's
// floor row lies under a walkable ledge, at most 40 above it.
TEST(Area5Tables, SpikesOnTheirSurfaces) {
    std::vector<Box> all = upper_route();
    const std::vector<Box> lower = lower_route();
    all.insert(all.end(), lower.begin(), lower.end());
    std::vector<Spawn> spikes;
    for (const Spawn& s : spawns())
        if (s.kind == 41) spikes.push_back(s);
    spikes.push_back({5259, 583, 41, 0, 0});
    spikes.push_back({5918, 610, 41, 0, 0});
    for (const Spawn& s : spikes) {
        bool fits = false;
        for (const Box& b : all) {
            if (b.kind != 0 && s.p1 == 1) continue;
            if (b.x > s.x - 12 || b.right() < s.x + 11) continue;  // the whole spike under or on the box
            if (s.p1 == 1) fits = fits || std::abs(b.bottom() - (s.y - 8)) <= 2;
            else fits = fits || std::abs(b.y - (s.y - 4 + 13)) <= 2;
        }
        EXPECT_TRUE(fits) << "spike (" << s.x << ", " << s.y << ") variant " << s.p1;
    }
    int floor_row = 0;
    for (const Spawn& s : spawns()) {
        if (s.kind != 41 || s.p1 != 0) continue;
        ++floor_row;
        bool under_a_ledge = false;
        for (const Box& b : all)
            under_a_ledge = under_a_ledge || (b.kind == 1 && b.x <= s.x - 12 && b.right() >= s.x + 11 && b.bottom() <= s.y - 4 &&
                                              b.y >= s.y - 44);
        EXPECT_TRUE(under_a_ledge) << "spike (" << s.x << ", " << s.y << ")";
    }
    EXPECT_EQ(floor_row, 10);
}

// A snake stands 30 above a floor, and the shooter its spit grows (head box x + 12 .. x + 26) meets a
// solid underside at most 200 above that floor; the hard snake at (6110, 612) too.
TEST(Area5Tables, SnakesUnderASolidUnderside) {
    std::vector<Box> all = upper_route();
    const std::vector<Box> lower = lower_route();
    all.insert(all.end(), lower.begin(), lower.end());
    std::vector<Spawn> snakes;
    for (const Spawn& s : spawns())
        if (s.kind == 42) snakes.push_back(s);
    snakes.push_back({6110, 612, 42, 0, 0});
    for (const Spawn& s : snakes) {
        const int floor = s.y + 30;
        EXPECT_TRUE(near_a_top(all, s.x + 12, floor, 0) && near_a_top(all, s.x + 26, floor, 0)) << "snake (" << s.x << ", " << s.y << ")";
        bool roofed = false;
        for (const Box& b : all)
            roofed = roofed || (b.kind == 0 && b.x < s.x + 26 && b.right() > s.x + 12 && b.bottom() < floor && floor - b.bottom() <= 200);
        EXPECT_TRUE(roofed) << "snake (" << s.x << ", " << s.y << ")";
    }
}

// Whether a rectangle (left .. right, top .. bottom) lies against a surface: a box of that kind spans
// all of its width with its underside (hanging) or its top (standing) within 3 of the rectangle's top
// or bottom; and no solid box reaches more than 3 into it (it is not buried in a block).
struct Rect {
    int left, right, top, bottom;
};
bool hangs_under(const std::vector<Box>& all, const Rect& r) {
    for (const Box& b : all)
        if (b.kind == 0 && b.x <= r.left && b.right() >= r.right && std::abs(b.bottom() - r.top) <= 3) return true;
    return false;
}
bool stands_on(const std::vector<Box>& all, const Rect& r) {
    for (const Box& b : all)
        if (b.x <= r.left && b.right() >= r.right && std::abs(b.y - r.bottom) <= 3) return true;
    return false;
}
bool buried(const std::vector<Box>& all, const Rect& r) {
    for (const Box& b : all)
        if (b.kind == 0 && b.x < r.right - 3 && b.right() > r.left + 3 && b.y < r.bottom - 3 && b.bottom() > r.top + 3)
            return true;
    return false;
}

// The worms hang from a ceiling (they rear up downward and blow their bubbles down): the four
// squares at rest, (x + 39 - 11k, y) for k 0 to 3, that is x + 6 .. x + 50 and y .. y + 11, under one
// solid underside within 3 of their top; the hard extra at (890, 285) too.
TEST(Area5Tables, WormsHangUnderACeiling) {
    std::vector<Box> all = upper_route();
    const std::vector<Box> lower = lower_route();
    all.insert(all.end(), lower.begin(), lower.end());
    std::vector<Spawn> worms;
    for (const Spawn& s : spawns())
        if (s.kind == 50) worms.push_back(s);
    EXPECT_EQ(worms.size(), 7u);
    worms.push_back({890, 285, 50, 0, 0});
    for (const Spawn& s : worms) {
        const Rect squares{s.x + 6, s.x + 50, s.y, s.y + 11};
        EXPECT_TRUE(hangs_under(all, squares)) << "worm (" << s.x << ", " << s.y << ")";
        EXPECT_FALSE(buried(all, squares)) << "worm (" << s.x << ", " << s.y << ")";
    }
}

// An egg's deadly box is (x - 10, y - 9, 23 x 20): type 1 (state 1) hangs its top under a solid
// underside, type 0 (state 0) stands its bottom on a top, within 3, neither buried in a block; the
// six hard extras are of type 0.
TEST(Area5Tables, EggsOnTheirSurfaces) {
    std::vector<Box> all = upper_route();
    const std::vector<Box> lower = lower_route();
    all.insert(all.end(), lower.begin(), lower.end());
    std::vector<Spawn> eggs;
    for (const Spawn& s : spawns())
        if (s.kind == 45) eggs.push_back(s);
    for (const auto& [x, y] : {std::pair{2157, 430}, {2193, 430}, {2229, 430}, {3237, 390}, {3273, 390}, {3310, 390}})
        eggs.push_back({x, y, 45, 0, 0});
    for (const Spawn& s : eggs) {
        const Rect box{s.x - 10, s.x + 13, s.y - 9, s.y + 11};
        const bool placed = s.p1 == 1 ? hangs_under(all, box) : stands_on(all, box);
        EXPECT_TRUE(placed) << "egg (" << s.x << ", " << s.y << ") type " << s.p1;
        EXPECT_FALSE(buried(all, box)) << "egg (" << s.x << ", " << s.y << ") type " << s.p1;
    }
}

// A blob's column (y - 34 .. y + 38) reaches from its tunnel's ceiling to its floor.
TEST(Area5Tables, BlobsSpanTheirTunnels) {
    std::vector<Box> all = upper_route();
    const std::vector<Box> lower = lower_route();
    all.insert(all.end(), lower.begin(), lower.end());
    for (const Spawn& s : spawns()) {
        if (s.kind != 49) continue;
        bool floor = false, ceiling = false;
        for (const Box& b : all) {
            if (b.kind != 0 || b.x > s.x || b.right() <= s.x) continue;
            floor = floor || (b.y >= s.y && b.y <= s.y + 38);
            ceiling = ceiling || (b.bottom() <= s.y && b.bottom() >= s.y - 34);
        }
        EXPECT_TRUE(floor && ceiling) << "blob (" << s.x << ", " << s.y << ")";
    }
}

// A blob bars every player right of it while it stands above the view's bottom edge, however far
// above the view, and the lower route's build clears no actors. So a blob stands where both routes
// meet it (before the fork) or low on the lower route, where the upper route's build clears it
// (x < 6000, y > 350): never where only the upper route passes.
TEST(Area5Tables, NoBlobBarsTheRouteThatCannotReachIt) {
    for (const Spawn& s : spawns()) {
        if (s.kind != 49) continue;
        const bool before_the_fork = s.x < 3660;
        const bool cleared_by_the_upper_build = s.x < 6000 && s.y > 350;
        EXPECT_TRUE(before_the_fork || cleared_by_the_upper_build) << "blob (" << s.x << ", " << s.y << ")";
    }
}

// The first two vents pour (x + 2 .. x + 32) through the corridor's gaps at 2563 and 2734, which
// floor and ceiling share.
TEST(Area5Tables, TheFirstVentsPourThroughTheGaps) {
    const std::vector<Box> corridor = test::read_boxes(area5_box_table);
    int vents = 0;
    for (const Spawn& s : spawns()) {
        if (s.kind != 44 || s.x > 3000) continue;
        ++vents;
        for (const Box& b : corridor)
            EXPECT_FALSE(b.x < s.x + 32 && b.right() > s.x + 2 && b.kind == 0) << "vent " << s.x << " pours onto " << describe(b);
        const bool in_a_gap = (s.x + 2 >= 2563 && s.x + 32 <= 2603) || (s.x + 2 >= 2734 && s.x + 32 <= 2774);
        EXPECT_TRUE(in_a_gap) << s.x;
    }
    EXPECT_EQ(vents, 2);
}

// The kneeling windows of area 5 (player x strictly inside) lie on the slopes of their route: at every
// x of a window some slope step lies under the player's body (x to x + 16).
TEST(Area5Tables, SlopesFillTheKneelingWindows) {
    struct Window {
        int route;  // 0 both, 1 upper, 2 lower
        int low, high;
    };
    const std::vector<Window> windows = {
        {0, 2981, 3128}, {2, 3396, 3544}, {2, 3576, 3842}, {2, 4113, 4284}, {2, 4314, 4436}, {2, 4535, 4754},
        {1, 3610, 3877}, {1, 4452, 4720}, {1, 4888, 4961}, {1, 4993, 5427}, {1, 5461, 5750}, {1, 5952, 6091},
    };
    const std::vector<std::string> start = {"up", "down"};
    const std::vector<Box> upper = terrain({"up", "down", "up 2", "down 2", "up 3", "down 3", "up 4"});
    const std::vector<Box> lower = terrain({"up", "down", "up 5", "down 4"});
    for (const Window& w : windows) {
        const std::vector<Box>& steps = w.route == 2 ? lower : upper;
        for (int x = w.low + 1; x < w.high; ++x) {
            bool on_slope = false;
            for (const Box& b : steps) on_slope = on_slope || (b.x <= x + 16 && b.right() > x);
            EXPECT_TRUE(on_slope) << "window " << w.low << " to " << w.high << " at x " << x;
        }
    }
}

// ---- The run: a player walking and jumping by the player's numbers over each route --------------------

constexpr int k_player_height = 33;  // a player stands at y = top - 33
constexpr float k_jump_speed = 4.1f, k_gravity = 0.14f, k_fastest_fall = -5.0f, k_walk_off_speed = -0.8f;
constexpr float k_air_step = 1.2f;   // 1 or 2 pixels a frame, 2 every fifth frame
constexpr int k_landing_margin = 4;  // the feet must pass 4 pixels over a top for a landing to count

// The terrain pass's point tests: (x + dx, y + dy) inside a box widened by `left` and raised by `top`.
struct Probe {
    int dx, dy, left, top;
    bool in(const Box& b, float x, float y) const {
        const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
        return b.x - left <= px && px <= b.right() && b.y - top <= py && py <= b.bottom();
    }
};
constexpr Probe k_support{8, 26, 3, 7}, k_feet{8, 28, 3, 7}, k_right_wall{16, 9, 3, 17}, k_left_wall{0, 9, 3, 17},
    k_head{3, 6, 13, 4}, k_right_air_wall{16, 9, 3, 18}, k_left_air_wall{0, 9, 3, 18};

// The boxes of a route near each x, in list order: what a flight or a step from there can meet.
class Terrain {
public:
    explicit Terrain(std::vector<Box> boxes) : boxes_(std::move(boxes)) {
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            for (int c = std::max(0, (boxes_[i].x - 150) / k_column); c <= (boxes_[i].right() + 150) / k_column; ++c) {
                if (static_cast<std::size_t>(c) >= near_.size()) near_.resize(std::size_t(c) + 1);
                near_[std::size_t(c)].push_back(&boxes_[i]);
            }
    }
    const std::vector<const Box*>& near(int x) const {
        static const std::vector<const Box*> none;
        const int c = std::max(0, x) / k_column;
        return static_cast<std::size_t>(c) < near_.size() ? near_[std::size_t(c)] : none;
    }

private:
    static constexpr int k_column = 32;
    std::vector<Box> boxes_;
    std::vector<std::vector<const Box*>> near_;
};

struct Place {
    int x, y;
    bool operator<(const Place& o) const { return x != o.x ? x < o.x : y < o.y; }
};

// One frame of a grounded player stepping `step` from (x, y): the walls of solid boxes stop it, the
// pull down and the support of every box in list order set its height. Nothing when no box holds
// the feet (it walks off) or a wall stops it.
enum class Step { moved, blocked, off };
Step walk(const Terrain& t, int x, int y, int step, Place& to) {
    const float nx = static_cast<float>(x + step), ny = static_cast<float>(y + 1);
    for (const Box* b : t.near(x)) {
        if (b->kind != 0) continue;
        if ((step > 0 ? k_right_wall : k_left_wall).in(*b, nx, ny)) return Step::blocked;
    }
    float fy = ny;
    bool on_ground = false;
    for (const Box* b : t.near(x)) {
        if (k_feet.in(*b, nx, fy)) on_ground = true;
        if (k_support.in(*b, nx, fy)) fy = static_cast<float>(b->y - k_player_height);
    }
    to = {x + step, static_cast<int>(fy)};
    return on_ground ? Step::moved : Step::off;
}

// A flight from (x, y) with the given speed and drift until the feet come down on a solid box or a
// ledge: a solid underside bumps the head, a solid side stops the drift.
std::optional<Place> fly(const Terrain& t, float x, float y, float vy, int drift) {
    const float start_y = y;
    float highest = y;
    for (int frame = 0; frame < 500 && y < start_y + 700.0f; ++frame) {
        y -= vy;
        if (vy > k_fastest_fall) vy -= k_gravity;
        x += static_cast<float>(drift) * k_air_step;
        const std::vector<const Box*>& near = t.near(static_cast<int>(x));
        for (const Box* b : near) {
            if (b->kind != 0) continue;
            // A falling player that meets a side is set against it.
            if (drift > 0 && k_right_air_wall.in(*b, x, y)) x = vy < -3.8f ? static_cast<float>(b->x - 19) : x - k_air_step;
            if (drift < 0 && k_left_air_wall.in(*b, x, y)) x = vy < -3.8f ? static_cast<float>(b->right()) : x + k_air_step;
            if (vy > 0.0f && k_head.in(*b, x, y)) {
                vy = -0.2f;
                y += 2.0f;
            }
        }
        highest = std::min(highest, y);
        if (vy >= 0.0f) continue;
        for (const Box* b : near)
            if (k_support.in(*b, x, y)) {
                if (highest + k_player_height > static_cast<float>(b->y - k_landing_margin)) continue;
                return Place{static_cast<int>(x), b->y - k_player_height};
            }
    }
    return std::nullopt;
}

// Every standing place a player reaches from `start` (the area's start, (40, 406)) by walking and
// jumping.
std::set<Place> reachable(const std::vector<Box>& boxes, Place start = {40, 406}) {
    const Terrain t(boxes);
    std::set<Place> seen;
    std::queue<Place> open;
    const auto visit = [&](Place p) {
        if (seen.insert(p).second) open.push(p);
    };
    visit(start);
    while (!open.empty()) {
        const Place p = open.front();
        open.pop();
        for (int step : {-1, 1}) {
            Place to{};
            const Step s = walk(t, p.x, p.y, step, to);
            if (s == Step::moved) visit(to);
            if (s == Step::off)
                if (const auto l = fly(t, static_cast<float>(p.x + step), static_cast<float>(p.y), k_walk_off_speed, step)) visit(*l);
        }
        if (p.x % 2 != 0) continue;  // a jump every other pixel is enough to find every landing
        for (int drift : {-1, 0, 1})
            if (const auto l = fly(t, static_cast<float>(p.x), static_cast<float>(p.y), k_jump_speed, drift)) visit(*l);
    }
    return seen;
}

// While the first section stands, past x 3660 every place a player reaches lies above y 310 (the
// upper route) or below y 436 (the lower one), the heights the script tells the routes by; both are
// reached.
TEST(Area5Tables, TheForkPastX3660) {
    const std::set<Place> reached = reachable(terrain(k_start));
    int upper = 0, lower = 0;
    for (const Place& p : reached) {
        if (p.x <= 3660) continue;
        EXPECT_TRUE(p.y < 310 || p.y > 436) << "a player stands at (" << p.x << ", " << p.y << ")";
        if (p.y < 310) ++upper;
        if (p.y > 436) ++lower;
    }
    EXPECT_GT(upper, 0);
    EXPECT_GT(lower, 0);
}

// Both routes, over the tables each builds, lead from the start to the boss pit's floor and out past
// x 7000; the upper one also up above y 170 past x 5620, where the script turns the camera.
TEST(Area5Tables, EachRouteLeadsToThePitAndTheExit) {
    struct Route {
        const char* name;
        std::vector<Box> boxes;
        bool high_past_5620;
    };
    for (const Route& r : {Route{"upper", upper_route(), true}, Route{"lower", lower_route(), false}}) {
        const std::set<Place> reached = reachable(r.boxes);
        const auto any = [&](auto test) { return std::any_of(reached.begin(), reached.end(), test); };
        EXPECT_TRUE(any([](const Place& p) { return p.y == 1013 - k_player_height; })) << r.name << ": the pit floor";
        EXPECT_TRUE(any([](const Place& p) { return p.x + 8 > 7000; })) << r.name << ": past x 7000";
        if (r.high_past_5620) {
            EXPECT_TRUE(any([](const Place& p) { return p.x > 5620 && p.y < 170; })) << r.name;
        }
    }
}

// The run on small fixtures: a player on a floor (top 1000, x 0 to 99) reaches a second floor
// beyond a gap, or a step, as the jump allows: a rise of about 62, a carry of about 70, and under a
// solid roof 66 above the floor (a tunnel) no more than the roof leaves; a ledge is jumped through
// from below, a solid box is not.
TEST(Area5Tables, TheRunChecksJumpReach) {
    struct Case {
        const char* what;
        Box target;
        std::vector<Box> more;
        bool reached;
    };
    const Box floor{0, 1000, 100, 30, 0};
    const std::vector<Case> cases = {
        {"a gap of 60", {160, 1000, 100, 30, 0}, {}, true},
        {"a gap of 80", {180, 1000, 100, 30, 0}, {}, false},
        {"a step 55 up beside the floor", {100, 945, 100, 85, 0}, {}, true},
        {"a step 70 up beside the floor", {100, 930, 100, 100, 0}, {}, false},
        {"a ledge 55 up over the floor, through from below", {-50, 945, 200, 4, 1}, {}, true},
        {"a solid box 55 up over the floor", {-50, 945, 200, 4, 0}, {}, false},
        {"in a tunnel, a step 25 up", {100, 975, 100, 55, 0}, {{0, 919, 200, 15, 0}}, true},
        {"in a tunnel, a step 45 up", {100, 955, 100, 75, 0}, {{0, 919, 200, 15, 0}}, false},
    };
    for (const Case& c : cases) {
        std::vector<Box> boxes = {floor, c.target};
        boxes.insert(boxes.end(), c.more.begin(), c.more.end());
        const std::set<Place> reached = reachable(boxes, {40, 1000 - k_player_height});
        const bool on_target = std::any_of(reached.begin(), reached.end(), [&](const Place& p) {
            return p.y == c.target.y - k_player_height && p.x + 8 >= c.target.x && p.x + 8 < c.target.right();
        });
        EXPECT_EQ(on_target, c.reached) << c.what;
    }
}

// The run check fails where the tables would: the shaft into the pit closed, the chamber's floor cut
// short of it, the exit slope's top raised out of reach.
TEST(Area5Tables, TheRunCheckSeesABrokenWay) {
    struct Case {
        const char* what;
        Box added;
        const char* lost;  // "pit" or "exit"
    };
    const std::vector<Case> cases = {
        {"the shaft into the pit closed", {6524, 642, 66, 20, 0}, "pit"},
        {"a wall before the exit slope", {6700, 800, 20, 213, 0}, "exit"},
    };
    for (const Case& c : cases) {
        std::vector<Box> boxes = lower_route();
        boxes.push_back(c.added);
        const std::set<Place> reached = reachable(boxes);
        const bool pit = std::any_of(reached.begin(), reached.end(), [](const Place& p) { return p.y == 1013 - k_player_height; });
        const bool exit = std::any_of(reached.begin(), reached.end(), [](const Place& p) { return p.x + 8 > 7000; });
        EXPECT_FALSE(std::string(c.lost) == "pit" ? pit : exit) << c.what;
    }
}

// The miniboss walks the upper route's solid floor from x 3850 to 5720.
TEST(Area5Tables, TheUpperRouteHasASolidFloorForTheMiniboss) {
    const std::vector<Box> upper = upper_route();
    for (int x = 3850; x <= 5720; ++x) {
        bool floor = false;
        for (const Box& b : upper) floor = floor || (b.kind == 0 && b.x <= x && x < b.right() && b.y < 310);
        EXPECT_TRUE(floor) << "x " << x;
    }
}

}  // namespace test_level_tables_area5
}  // namespace zv
