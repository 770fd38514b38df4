// The area-7 tables as the game builds them: sizes and last starts, the area each table covers, the
// kinds and ranges every record keeps, the given rows (the tower in full), the props' counts by kind
// and by the builders' x ranges, the spawns' make-up and the records the behaviours and the script
// look for by position; and whether the area can be played: a walk graph over the box tops from the
// players' start along the upper part, down the tower and along the flooded bottom to the arena.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/level_table_records.h"
#include "data/level_tables.h"

namespace zv {
namespace test_level_tables_area7 {

using test::Box;
using test::describe;
using test::Extent;
using test::extent_of;
using test::Prop;
using test::read_slopes;
using test::Slope;
using test::Spawn;

// The steps of a run: w across and one pixel up (rising) or down (falling) per box.
std::vector<Box> steps_of(const std::vector<Slope>& runs, int rise) {
    std::vector<Box> out;
    for (const Slope& s : runs)
        for (int i = 0; i < s.n; ++i) out.push_back({s.x + i * s.w, s.y + rise * i, s.w, s.h, s.kind});
    return out;
}
std::vector<Box> rising(const std::vector<Slope>& runs) { return steps_of(runs, -1); }
std::vector<Box> falling(const std::vector<Slope>& runs) { return steps_of(runs, 1); }

std::vector<Box> boxes1() { return test::read_boxes(area7_box_table); }
std::vector<Box> boxes2() { return test::read_boxes(area7_box_table_2); }
std::vector<Box> boxes3() { return test::read_boxes(area7_box_table_3); }
std::vector<Box> boxes4() { return test::read_boxes(area7_box_table_4); }
std::vector<Box> boxes5() { return test::read_boxes(area7_box_table_5); }
std::vector<Prop> props() { return test::read_props(area7_prop_table); }
std::vector<Spawn> spawns() { return test::read_spawns(area7_spawn_table); }

// Every box of every table, slope steps included, as the sections build them.
std::vector<Box> every_box() {
    std::vector<Box> out;
    const auto add = [&](const std::vector<Box>& more) { out.insert(out.end(), more.begin(), more.end()); };
    add(boxes1());
    add(boxes2());
    add(rising(read_slopes(area7_slope_up_table)));
    add(boxes3());
    add(rising(read_slopes(area7_slope_record)));
    add(falling(read_slopes(area7_slope_down_table)));
    add(boxes4());
    add(rising(read_slopes(area7_slope_up_table_2)));
    add(falling(read_slopes(area7_slope_down_table_2)));
    add(boxes5());
    add(falling(read_slopes(area7_slope_down_table_3)));
    return out;
}

int count_kind(const std::vector<Box>& boxes, int kind) {
    return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [&](const Box& b) { return b.kind == kind; }));
}

// ---- Sizes, extents, ranges and kinds ----------------------------------------------------------------

TEST(Area7Tables, SizesAndLastStarts) {
    const std::vector<test::TableSize> rows = {
        {"boxes", int(area7_box_table.size()), last_record_start(area7_box_table, 5), 160, 155},
        {"props", int(area7_prop_table.size()), last_record_start(area7_prop_table, 3), 6438, 6435},
        {"spawns", int(area7_spawn_table.size()), last_record_start(area7_spawn_table, 5), 1245, 1240},
        {"boxes 2", int(area7_box_table_2.size()), last_record_start(area7_box_table_2, 5), 145, 140},
        {"up", int(area7_slope_up_table.size()), last_record_start(area7_slope_up_table, 6), 18, 12},
        {"boxes 3", int(area7_box_table_3.size()), last_record_start(area7_box_table_3, 5), 75, 70},
        {"slope record", int(area7_slope_record.size()), last_record_start(area7_slope_record, 6), 6, 0},
        {"down", int(area7_slope_down_table.size()), last_record_start(area7_slope_down_table, 6), 12, 6},
        {"boxes 4", int(area7_box_table_4.size()), last_record_start(area7_box_table_4, 5), 100, 95},
        {"up 2", int(area7_slope_up_table_2.size()), last_record_start(area7_slope_up_table_2, 6), 12, 6},
        {"down 2", int(area7_slope_down_table_2.size()), last_record_start(area7_slope_down_table_2, 6), 12, 6},
        {"boxes 5", int(area7_box_table_5.size()), last_record_start(area7_box_table_5, 5), 175, 170},
        {"down 3", int(area7_slope_down_table_3.size()), last_record_start(area7_slope_down_table_3, 6), 12, 6},
    };
    EXPECT_EQ(rows.size(), 13u);
    test::expect_table_sizes(rows);
}

TEST(Area7Tables, ExtentsOfTheBuiltBoxesAndTheRecords) {
    struct Row {
        const char* table;
        std::vector<Box> built;
        Extent expected;
    };
    const std::vector<Row> rows = {
        {"boxes", boxes1(), {0, 2324, -20, 290}},
        {"boxes 2", boxes2(), {3003, 5892, -20, 305}},
        {"up", rising(read_slopes(area7_slope_up_table)), {2339, 2948, 97, 225}},
        {"boxes 3", boxes3(), {5418, 5842, 324, 706}},
        {"slope record", rising(read_slopes(area7_slope_record)), {5544, 5792, 386, 519}},
        {"down", falling(read_slopes(area7_slope_down_table)), {5399, 5717, 171, 706}},
        {"boxes 4", boxes4(), {5426, 5842, 882, 1398}},
        {"up 2", rising(read_slopes(area7_slope_up_table_2)), {5544, 5792, 758, 1263}},
        {"down 2", falling(read_slopes(area7_slope_down_table_2)), {5469, 5717, 945, 1397}},
        {"boxes 5", boxes5(), {5967, 8652, -1722, 2041}},
        {"down 3", falling(read_slopes(area7_slope_down_table_3)), {7362, 7472, 1400, 1460}},
    };
    for (const Row& r : rows) EXPECT_EQ(extent_of(r.built), r.expected) << r.table;
    const auto [px0, px1] = test::span_of(props(), [](const Prop& p) { return p.x; });
    const auto [py0, py1] = test::span_of(props(), [](const Prop& p) { return p.y; });
    EXPECT_EQ((Extent{px0, px1, py0, py1}), (Extent{14, 8678, -4305, 1741}));
    const auto [sx0, sx1] = test::span_of(spawns(), [](const Spawn& s) { return s.x; });
    const auto [sy0, sy1] = test::span_of(spawns(), [](const Spawn& s) { return s.y; });
    EXPECT_EQ((Extent{sx0, sx1, sy0, sy1}), (Extent{127, 8600, -52, 1628}));
}

TEST(Area7Tables, BoxKindsAndRanges) {
    struct Row {
        const char* table;
        std::vector<Box> boxes;
        int kind0, kind1, kind2;
    };
    const std::vector<Row> rows = {
        {"boxes", boxes1(), 31, 1, 0}, {"boxes 2", boxes2(), 25, 4, 0}, {"boxes 3", boxes3(), 12, 0, 3},
        {"boxes 4", boxes4(), 16, 0, 4}, {"boxes 5", boxes5(), 29, 6, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(count_kind(r.boxes, 0), r.kind0) << r.table;
        EXPECT_EQ(count_kind(r.boxes, 1), r.kind1) << r.table;
        EXPECT_EQ(count_kind(r.boxes, 2), r.kind2) << r.table;
        for (const Box& b : r.boxes) {
            EXPECT_TRUE(b.w >= 2 && b.w <= 2563 && b.h >= 1 && b.h <= 3000) << r.table << ' ' << describe(b);
        }
    }
    struct Runs {
        const char* table;
        std::vector<Slope> runs;
    };
    const std::vector<Runs> runs = {
        {"up", read_slopes(area7_slope_up_table)},       {"record", read_slopes(area7_slope_record)},
        {"down", read_slopes(area7_slope_down_table)},   {"up 2", read_slopes(area7_slope_up_table_2)},
        {"down 2", read_slopes(area7_slope_down_table_2)}, {"down 3", read_slopes(area7_slope_down_table_3)},
    };
    for (const Runs& r : runs)
        for (const Slope& s : r.runs) {
            EXPECT_TRUE(s.n >= 5 && s.n <= 173 && s.w >= 2 && s.w <= 4 && s.h >= 2 && s.h <= 23 && (s.kind == 0 || s.kind == 1))
                << r.table << " run at " << s.x;
        }
}

// ---- The given rows ------------------------------------------------------------------------------------

template <typename T>
std::vector<T> head(const std::vector<T>& v, std::size_t n) { return {v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n)}; }
template <typename T>
std::vector<T> tail(const std::vector<T>& v, std::size_t n) { return {v.end() - static_cast<std::ptrdiff_t>(n), v.end()}; }

TEST(Area7Tables, FirstAndLastRowsOfTheLongTables) {
    EXPECT_EQ(head(boxes1(), 3), (std::vector<Box>{{0, 0, 238, 27, 0}, {0, 118, 279, 130, 0}, {279, 196, 579, 50, 0}}));
    EXPECT_EQ(tail(boxes1(), 3), (std::vector<Box>{{2143, 0, 14, 32, 0}, {1676, 132, 206, 140, 0}, {2144, 137, 139, 2, 1}}));
    EXPECT_EQ(head(boxes2(), 3), (std::vector<Box>{{5617, 0, 127, 45, 0}, {5765, 0, 127, 45, 0}, {5469, 0, 127, 45, 0}}));
    EXPECT_EQ(tail(boxes2(), 3), (std::vector<Box>{{3003, 210, 531, 4, 1}, {3914, 153, 83, 4, 1}, {4989, 54, 27, 4, 1}}));
    EXPECT_EQ(head(boxes5(), 3), (std::vector<Box>{{7918, 1574, 38, 70, 0}, {5967, 1621, 20, 23, 0}, {6467, 1621, 20, 23, 0}}));
    EXPECT_EQ(tail(boxes5(), 3), (std::vector<Box>{{8620, -1712, 27, 17, 0}, {8356, -1722, 20, 20, 0}, {8600, -1722, 20, 20, 0}}));
    EXPECT_EQ(head(props(), 3), (std::vector<Prop>{{1164, 209, 1}, {1217, 209, 1}, {1270, 209, 1}}));
    EXPECT_EQ(tail(props(), 2), (std::vector<Prop>{{4548, 1, 106}, {4947, 88, 106}}));
    EXPECT_EQ(head(spawns(), 2), (std::vector<Spawn>{{127, 96, 73, 1, 0}, {4541, -27, 82, 2, 0}}));
    EXPECT_EQ(tail(spawns(), 2), (std::vector<Spawn>{{8398, 197, 2, -1, 2}, {8541, 197, 2, -1, 3}}));
}

TEST(Area7Tables, TheTowerAndTheSlopeTablesInFull) {
    EXPECT_EQ(boxes3(), (std::vector<Box>{{5418, 324, 289, 10, 2}, {5426, 696, 289, 10, 2}, {5542, 510, 300, 10, 2}, {5707, 325, 2, 9, 0},
                                          {5709, 326, 2, 8, 0},    {5711, 327, 2, 7, 0},    {5713, 328, 2, 6, 0},    {5534, 514, 2, 6, 0},
                                          {5536, 513, 2, 7, 0},    {5538, 512, 2, 8, 0},    {5540, 511, 2, 9, 0},    {5717, 697, 2, 9, 0},
                                          {5719, 698, 2, 8, 0},    {5721, 699, 2, 7, 0},    {5723, 700, 2, 6, 0}}));
    EXPECT_EQ(read_slopes(area7_slope_record), (std::vector<Slope>{{124, 5544, 509, 2, 10, 0}}));
    EXPECT_EQ(read_slopes(area7_slope_down_table), (std::vector<Slope>{{154, 5399, 171, 2, 10, 0}, {124, 5469, 573, 2, 10, 0}}));
    EXPECT_EQ(read_slopes(area7_slope_up_table_2), (std::vector<Slope>{{124, 5544, 881, 2, 10, 0}, {124, 5544, 1253, 2, 10, 0}}));
    EXPECT_EQ(read_slopes(area7_slope_down_table_2), (std::vector<Slope>{{124, 5469, 945, 2, 10, 0}, {71, 5469, 1317, 2, 10, 0}}));
    EXPECT_EQ(read_slopes(area7_slope_up_table),
              (std::vector<Slope>{{125, 2339, 221, 2, 4, 1}, {125, 2507, 221, 2, 4, 1}, {65, 2818, 196, 2, 4, 1}}));
    EXPECT_EQ(read_slopes(area7_slope_down_table_3), (std::vector<Slope>{{42, 7362, 1400, 2, 18, 0}, {14, 7444, 1441, 2, 6, 0}}));
    // Box table 4: the four floors of kind 2 and sixteen small steps in groups of four, each step
    // 2 wide and 6 to 9 high, one pixel lower than the one before, the group's feet level.
    const std::vector<Box> b4 = boxes4();
    EXPECT_EQ(head(b4, 4), (std::vector<Box>{{5426, 1068, 289, 10, 2}, {5426, 1388, 187, 10, 2}, {5542, 882, 300, 10, 2}, {5542, 1254, 300, 10, 2}}))
        << "the floors first, as in the upper half";
    const std::vector<Box> small = tail(b4, 16);
    struct Group {
        int x0, x1, y0, y1;
    };
    const std::vector<Group> groups = {{5534, 5540, 883, 886}, {5717, 5723, 1069, 1072}, {5534, 5540, 1255, 1258}, {5613, 5619, 1389, 1392}};
    ASSERT_EQ(small.size(), 16u);
    for (const Group& g : groups) {
        std::vector<Box> in;
        for (const Box& b : small)
            if (b.x >= g.x0 && b.x <= g.x1 && b.y >= g.y0 && b.y <= g.y1) in.push_back(b);
        ASSERT_EQ(in.size(), 4u) << "group at " << g.x0;
        std::sort(in.begin(), in.end(), [](const Box& a, const Box& b) { return a.x < b.x; });
        const bool west_low = in.front().y > in.back().y;  // the group falls toward the ramp below it
        for (std::size_t i = 0; i < 4; ++i) {
            const Box& b = in[i];
            EXPECT_EQ(b.x, g.x0 + 2 * static_cast<int>(i)) << describe(b);
            EXPECT_EQ(b.y, west_low ? g.y1 - static_cast<int>(i) : g.y0 + static_cast<int>(i)) << describe(b);
            EXPECT_TRUE(b.w == 2 && b.h >= 6 && b.h <= 9 && b.kind == 0) << describe(b);
            EXPECT_EQ(b.bottom(), in[0].bottom()) << describe(b);
        }
    }
}

// ---- Props -----------------------------------------------------------------------------------------------

const std::set<int> k_never_built = {16, 21, 32, 35};

TEST(Area7Tables, PropCountsByKind) {
    const std::map<int, int> expected = {
        {1, 66},  {2, 15},  {3, 14},   {4, 30},  {5, 37},  {6, 21},  {7, 24},  {8, 10},  {9, 30},  {10, 10}, {11, 14}, {12, 4},
        {13, 9},  {14, 3},  {15, 2},   {16, 89}, {17, 32}, {18, 11}, {19, 11}, {20, 57}, {21, 5},  {22, 15}, {23, 16}, {24, 52},
        {25, 20}, {26, 59}, {27, 21},  {28, 4},  {29, 4},  {30, 14}, {31, 1},  {32, 2},  {33, 3},  {34, 7},  {35, 99}, {36, 57},
        {37, 63}, {38, 1},  {39, 1},   {40, 7},  {41, 1},  {42, 9},  {43, 7},  {44, 9},  {45, 21}, {46, 27}, {47, 17}, {48, 17},
        {49, 18}, {50, 16}, {51, 2},   {52, 2},  {53, 2},  {54, 2},  {55, 5},  {56, 7},  {57, 4},  {59, 50}, {60, 12}, {61, 10},
        {62, 24}, {63, 2},  {64, 13},  {65, 26}, {66, 62}, {67, 19}, {68, 26}, {69, 6},  {70, 6},  {71, 18}, {72, 92}, {73, 7},
        {74, 7},  {75, 34}, {76, 6},   {77, 6},  {78, 8},  {79, 8},  {80, 128}, {81, 12}, {82, 13}, {83, 15}, {84, 10}, {85, 4},
        {86, 5},  {87, 63}, {88, 69},  {89, 120}, {90, 70}, {91, 16}, {92, 14}, {93, 10}, {94, 7},  {95, 1},  {96, 2},  {97, 1},
        {98, 7},  {99, 1},  {101, 1},  {102, 6}, {103, 1}, {104, 1}, {106, 21}};
    std::map<int, int> counts;
    for (const Prop& p : props()) ++counts[p.kind];
    EXPECT_EQ(counts, expected);
}

// What the builders' x ranges take: the upper part at the start, the rest with the tower, the east
// end at the checkpoint; what lies above the level; the records the script looks for.
TEST(Area7Tables, PropsByTheBuildersRangesAndTheNamedRecords) {
    int buildable = 0, west = 0, east_of_tower = 0, past_7500 = 0, above = 0;
    int highest = 0;
    std::vector<Prop> at_highest;
    for (const Prop& p : props()) {
        if (p.y < 0) ++above;
        if (p.y < highest) {
            highest = p.y;
            at_highest.clear();
        }
        if (p.y == highest) at_highest.push_back(p);
        if (k_never_built.count(p.kind)) continue;
        ++buildable;
        west += p.x < 5400;
        east_of_tower += p.x >= 5400;
        past_7500 += p.x > 7500;
    }
    EXPECT_EQ(buildable, 1951);
    EXPECT_EQ(west, 613);
    EXPECT_EQ(east_of_tower, 1338);
    EXPECT_EQ(past_7500, 966);
    EXPECT_EQ(above, 246);
    EXPECT_EQ(at_highest, (std::vector<Prop>{{8328, -4305, 99}, {8328, -4305, 101}}));
    const std::vector<Prop> p = props();
    EXPECT_EQ(std::count(p.begin(), p.end(), Prop{6996, 1412, 34}), 1) << "the prop over the hidden extra life";
    // The table ends with the kind-106 clusters; every other kind that stands above the level is
    // one of the arena's walls (or never built).
    std::size_t clusters = 0;
    while (clusters < p.size() && p[p.size() - 1 - clusters].kind == 106) ++clusters;
    EXPECT_EQ(clusters, 21u);
    const std::set<int> walls = {36, 37, 78, 79, 80, 81, 82, 99, 101};
    for (const Prop& q : p) {
        if (q.y < 0 && !k_never_built.count(q.kind)) {
            EXPECT_TRUE(walls.count(q.kind) && q.x >= 8326) << q.x << ", " << q.y << " kind " << q.kind;
        }
    }
    // The row of kind 20 by the second eye wall, which the foreground leaves out.
    for (int x : {7053, 7106, 7159, 7212, 7265}) {
        EXPECT_TRUE(std::any_of(p.begin(), p.end(), [&](const Prop& q) { return q.kind == 20 && q.x == x; })) << x;
    }
}

// ---- Spawns ----------------------------------------------------------------------------------------------

struct KindRule {
    int kind, records;
    std::map<int, int> p1;  // state -> records
    std::map<int, int> p2;  // timer -> records; empty where a rule below checks it
};

TEST(Area7Tables, SpawnKindsAndTheirParameters) {
    const std::vector<KindRule> rules = {
        {2, 9, {{-1, 9}}, {{1, 2}, {2, 2}, {3, 2}, {4, 1}, {5, 1}, {6, 1}}},
        {72, 19, {{-1, 16}, {0, 3}}, {}},
        {73, 7, {{1, 4}, {2, 3}}, {{0, 7}}},
        {74, 1, {{0, 1}}, {{3, 1}}},
        {75, 5, {{0, 5}}, {{0, 5}}},
        {76, 11, {{0, 11}}, {{0, 9}, {2, 2}}},
        {77, 2, {{1, 2}}, {{4, 1}, {10, 1}}},
        {80, 3, {{1, 3}}, {{0, 3}}},
        {81, 6, {{0, 6}}, {{3, 6}}},
        {82, 2, {{1, 1}, {2, 1}}, {{0, 2}}},
        {84, 49, {{0, 41}, {1, 8}}, {{1, 49}}},
        {85, 3, {{1, 2}, {2, 1}}, {{0, 3}}},
        {86, 10, {{1, 6}, {3, 4}}, {{0, 10}}},
        {87, 44, {{0, 8}, {1, 13}, {2, 15}, {3, 8}}, {}},
        {88, 28, {{0, 28}}, {{0, 28}}},
        {89, 7, {}, {}},
        {91, 21, {{0, 21}}, {{0, 21}}},
        {93, 11, {{1, 6}, {2, 5}}, {{0, 11}}},
        {95, 3, {{0, 3}}, {{0, 3}}},
        {96, 7, {{0, 5}, {2, 2}}, {{17, 1}, {61, 1}, {75, 1}, {78, 1}, {102, 1}, {110, 1}, {135, 1}}},
        {97, 1, {{0, 1}}, {{0, 1}}},
    };
    std::map<int, int> records;
    std::map<int, std::map<int, int>> p1, p2;
    for (const Spawn& s : spawns()) {
        ++records[s.kind];
        ++p1[s.kind][s.p1];
        ++p2[s.kind][s.p2];
        if (s.kind == 87) {
            EXPECT_TRUE(s.p2 >= 0 && s.p2 <= 7) << s.x;
        }
        if (s.kind == 89) {
            EXPECT_TRUE(s.p1 >= 0 && s.p1 <= 3 && s.p2 == 5 * s.p1 + 4) << s.x;
        }
    }
    int total = 0;
    for (const KindRule& r : rules) {
        total += r.records;
        EXPECT_EQ(records[r.kind], r.records) << "kind " << r.kind;
        if (!r.p1.empty()) {
            EXPECT_EQ(p1[r.kind], r.p1) << "kind " << r.kind;
        }
        if (!r.p2.empty()) {
            EXPECT_EQ(p2[r.kind], r.p2) << "kind " << r.kind;
        }
    }
    EXPECT_EQ(total, 249);
    EXPECT_EQ(records.size(), rules.size()) << "no kind beyond the table's";
}

std::vector<Spawn> of_kind(int kind) {
    std::vector<Spawn> out;
    for (const Spawn& s : spawns())
        if (s.kind == kind) out.push_back(s);
    return out;
}
bool has(const Spawn& wanted) {
    const std::vector<Spawn> all = spawns();
    return std::find(all.begin(), all.end(), wanted) != all.end();
}

// The records the behaviours and the script find by exact position.
TEST(Area7Tables, RecordsPinnedByPosition) {
    const std::vector<Spawn> pinned = {
        {4541, -27, 82, 2, 0},  {7259, 1362, 82, 1, 0},  {5027, 67, 77, 1, 4},   {7137, 1443, 77, 1, 10}, {4244, 118, 84, 0, 1},
        {460, 108, 2, -1, 1},   {8398, 990, 2, -1, 1},   {2428, 32, 2, -1, 2},   {8398, 197, 2, -1, 2},   {5713, 1496, 2, -1, 3},
        {8541, 197, 2, -1, 3},  {518, 108, 2, -1, 4},    {8541, 990, 2, -1, 5},  {2428, 77, 2, -1, 6},    {2087, -10, 76, 0, 2},
        {3229, 19, 76, 0, 2},     {6994, 1380, 84, 0, 1},
    };
    for (const Spawn& s : pinned) {
        EXPECT_TRUE(has(s)) << s.x << ", " << s.y << " kind " << s.kind;
    }
    // The acid spitters stand at the placements whose acid has a landing height of its own.
    std::vector<int> spitters;
    for (const Spawn& s : of_kind(76)) spitters.push_back(s.x);
    std::sort(spitters.begin(), spitters.end());
    EXPECT_EQ(spitters, (std::vector<int>{1413, 1512, 1583, 2004, 2087, 2770, 3229, 3578, 3649, 4251, 4346}));
    // One kind-73 emitter keeps its own clock at x 4964.
    const std::vector<Spawn> emitters = of_kind(73);
    EXPECT_EQ(std::count_if(emitters.begin(), emitters.end(), [](const Spawn& s) { return s.x == 4964; }), 1);
    // The growers: state 1 on the arena's west wall, 2 on its east wall.
    for (const Spawn& s : of_kind(93)) {
        EXPECT_TRUE((s.x == 8375 && s.p1 == 1) || (s.x == 8600 && s.p1 == 2)) << s.x << ", " << s.y;
    }
    // The lift's and the arena's records all stand at x 8200 or more: the bomb throwers among them,
    // which the lift ride brings down.
    for (int kind : {91, 93, 96, 97}) {
        for (const Spawn& s : of_kind(kind)) {
            EXPECT_GE(s.x, 8200) << "kind " << kind << " at " << s.y;
        }
    }
    for (const Spawn& s : of_kind(2)) {
        if (s.x > 8000) {
            EXPECT_GE(s.x, 8200);
        }
    }
}

// Kind 72: state −1 except three that wake behind the view; timers above a million, all distinct,
// from 1,490,682 at the westmost to 1,905,724 at the eastmost, rising with x; none below y 260.
TEST(Area7Tables, SmallMutantsTimersAndWakeStates) {
    std::vector<Spawn> mutants = of_kind(72);
    ASSERT_EQ(mutants.size(), 19u);
    std::sort(mutants.begin(), mutants.end(), [](const Spawn& a, const Spawn& b) { return a.x < b.x; });
    EXPECT_EQ(mutants.front().x, 821);
    EXPECT_EQ(mutants.front().p2, 1490682);
    EXPECT_EQ(mutants.back().x, 4822);
    EXPECT_EQ(mutants.back().p2, 1905724);
    std::set<int> timers, behind;
    for (std::size_t i = 0; i < mutants.size(); ++i) {
        const Spawn& m = mutants[i];
        timers.insert(m.p2);
        EXPECT_GT(m.p2, 1000000) << m.x;
        EXPECT_LE(m.y, 260) << m.x;
        if (m.p1 == 0) behind.insert(m.x);
        if (i > 0) {
            EXPECT_GT(m.p2, mutants[i - 1].p2) << "timers rise with x at " << m.x;
        }
    }
    EXPECT_EQ(timers.size(), 19u);
    EXPECT_EQ(behind, (std::set<int>{2376, 2530, 2751}));
    // The bobbing glass hangs at y 1628 and nowhere else.
    for (const Spawn& s : of_kind(84)) {
        EXPECT_EQ(s.p1 == 1, s.y == 1628) << s.x << ", " << s.y;
    }
}

// ---- The terrain the behaviours and the script rely on -------------------------------------------------

// The top of the highest box under (x, y) and the bottom of the lowest box over it, among `boxes`.
int floor_under(const std::vector<Box>& boxes, int x, int y) {
    int top = 1 << 30;
    for (const Box& b : boxes)
        if (x >= b.x && x < b.right() && b.y >= y) top = std::min(top, b.y);
    return top;
}
int ceiling_over(const std::vector<Box>& boxes, int x, int y) {
    int bottom = -(1 << 30);
    for (const Box& b : boxes)
        if (x >= b.x && x < b.right() && b.bottom() <= y && b.kind == 0) bottom = std::max(bottom, b.bottom());
    return bottom;
}

// Each eye wall slides inside its band; the floor's top under it lies at the line below which its
// lower vents count as buried, and the ceiling's bottom over it at the line of its upper vents,
// within the 4 pixels by which the wall's own buried-vent effects sit off those lines.
TEST(Area7Tables, EyeWallsSlideBetweenTheirFloorAndCeiling) {
    struct Wall {
        int x, y;          // y: the placement; 7092's is the script's
        int low, high;     // the slide band
        int floor, ceiling;  // the burial lines
        bool placed;
    };
    const std::vector<Wall> walls = {
        {1253, 0, 55, 140, 210, 25, true},
        {1707, 0, 31, 66, 136, 1, true},
        {3617, 0, 55, 140, 210, 25, true},
        {7092, 1466, 1440, 1545, 1615, 1410, false},
    };
    const std::vector<Box> all = every_box();
    for (Wall w : walls) {
        SCOPED_TRACE(w.x);
        if (w.placed) {
            const std::vector<Spawn> found = of_kind(80);
            const auto it = std::find_if(found.begin(), found.end(), [&](const Spawn& s) { return s.x == w.x; });
            ASSERT_NE(it, found.end());
            w.y = it->y;
        }
        EXPECT_TRUE(w.y >= w.low && w.y <= w.high) << "placed at y " << w.y;
        const int floor = floor_under(all, w.x, w.y);
        const int ceiling = ceiling_over(all, w.x, w.y);
        EXPECT_LE(std::abs(floor - w.floor), 4) << "floor at " << floor;
        EXPECT_LE(std::abs(ceiling - w.ceiling), 4) << "ceiling at " << ceiling;
    }
    // Three at their lines exactly; the given floor under the wall at 1707 stands 4 above its line.
    EXPECT_EQ(floor_under(all, 1253, 100), 210);
    EXPECT_EQ(floor_under(all, 3617, 100), 210);
    EXPECT_EQ(floor_under(all, 7092, 1466), 1615);
    EXPECT_EQ(ceiling_over(all, 1707, 48), 1);
    EXPECT_EQ(ceiling_over(all, 7092, 1466), 1410);
}

// The spitters' acid lands at the height its placement names: 2 pixels over the floor below.
TEST(Area7Tables, SpittersAcidLandsJustAboveTheFloor) {
    const std::map<int, int> landing = {{1413, 130}, {1512, 130}, {1583, 130}, {2004, 167}, {2087, 167}, {3229, 208},
                                        {3578, 211}, {3649, 211}, {4251, 204}, {4346, 204}};
    const std::vector<Box> all = every_box();
    for (const Spawn& s : of_kind(76)) {
        const auto it = landing.find(s.x);
        if (it == landing.end()) continue;  // the one at x 2770 spits into the gap between the ledges
        const int floor = floor_under(all, s.x + 21, s.y + 21);
        EXPECT_TRUE(floor - it->second >= -1 && floor - it->second <= 3) << s.x << ": floor " << floor;
    }
}

// A soldier stands 19 above the floor; its box (x − 7, y − 16, 15 by 33) must meet its machine's
// intake zone, and nothing solid turns it between the post's x and the zone.
TEST(Area7Tables, SoldiersRunFromTheirPostsToTheIntakes) {
    struct Route {
        int post_x, post_y, zone_x0, zone_x1, zone_y0, zone_y1;
    };
    const std::vector<Route> routes = {{4541, -27, 5081, 5116, 120, 154}, {7259, 1362, 7190, 7225, 1497, 1531}};
    const std::vector<Box> all = every_box();
    for (const Route& r : routes) {
        SCOPED_TRACE(r.post_x);
        const int floor = floor_under(all, r.post_x, r.post_y);
        const int y = floor - 19;
        EXPECT_TRUE(y - 16 < r.zone_y1 && y + 17 > r.zone_y0) << "the soldier at y " << y << " misses the zone";
        const int x0 = std::min(r.post_x, r.zone_x0), x1 = std::max(r.post_x, r.zone_x1);
        for (int x = x0; x <= x1; ++x) {
            EXPECT_EQ(floor_under(all, x, y), floor) << "the floor changes at x " << x;
            if (floor_under(all, x, y) != floor) break;
        }
        for (const Box& b : all) {
            const bool in_way = b.kind == 0 && b.right() > x0 - 10 && b.x < x1 + 10 && b.y < y + 11 && b.bottom() > y - 9;
            EXPECT_FALSE(in_way && b.y != floor) << "a wall " << describe(b);
        }
    }
}

// The lift floor, the shaft's walls, and the floors under the restart and respawn points.
TEST(Area7Tables, TheLiftAndTheFloorsUnderTheRestartPoints) {
    const std::vector<Box> b5 = boxes5();
    std::vector<Box> lift;
    for (const Box& b : b5)
        if (b.kind == 1 && b.y == 1620) lift.push_back(b);
    ASSERT_EQ(lift.size(), 1u);
    EXPECT_TRUE(lift[0].x <= 8382 && lift[0].right() >= 8593) << describe(lift[0]);
    for (const Box& b : b5) {
        if (b.kind == 0 && b.bottom() <= 1620) {
            EXPECT_FALSE(b.right() > 8377 && b.x < 8600) << "over the lift: " << describe(b);
        }
    }
    const std::vector<Box> all = every_box();
    struct Point {
        int x, y;
    };
    for (const Point& p : {Point{8190, 1515}, Point{8205, 1515}, Point{8220, 1515}, Point{7927, 1541}, Point{8004, 1515}}) {
        for (int foot = p.x + 8; foot <= p.x + 11; ++foot) {
            EXPECT_EQ(floor_under(all, foot, p.y), p.y + 33) << p.x << ", " << p.y;
        }
    }
}

// What the lift ride needs: the world moves down past the lift's floor while the players stand on
// it, about 2,500 pixels from the start of the ride to the arrival. The emerging spitters ride over
// the floor and rise through it once below y 1710, which each must pass before the ride reaches the
// 1,490 mark (at which they are thrown off); the bomb throwers, the patrol shooters and the arena's
// capsules come down inside the shaft, the growers on its two walls, each far enough down to reach
// the view (y 1395 and below) by the arrival.
TEST(Area7Tables, TheLiftRideBringsItsEnemiesDown) {
    constexpr int k_floor_x0 = 8382, k_floor_x1 = 8593;  // the floor's x range the script keeps
    constexpr int k_floor_y = 1620;
    constexpr int k_rise_from = 1710, k_throw_off_mark = 1490;
    constexpr int k_shaft_x0 = 8377, k_shaft_x1 = 8600;   // between the shaft's walls
    constexpr int k_walls_x0 = 8326, k_walls_x1 = 8652;   // the walls' outer faces
    constexpr int k_ride = 2500, k_view_top = 1395;
    const std::vector<Spawn> spitters = of_kind(95);
    EXPECT_EQ(spitters.size(), 3u);
    for (const Spawn& s : spitters) {
        EXPECT_TRUE(s.x >= k_floor_x0 && s.x <= k_floor_x1) << "spitter at x " << s.x;
        EXPECT_TRUE(s.y >= 220 && s.y <= 1628) << "spitter at y " << s.y;
        EXPECT_GT(s.y + k_throw_off_mark, k_rise_from) << "spitter at y " << s.y << " never rises before the mark";
        EXPECT_EQ(s.p1, 0) << "a placed spitter rides hidden";
    }
    struct Rider {
        int kind;
        bool on_walls;
    };
    for (const Rider& r : {Rider{91, false}, Rider{96, false}, Rider{93, true}}) {
        const std::vector<Spawn> all = of_kind(r.kind);
        EXPECT_FALSE(all.empty()) << "kind " << r.kind;
        for (const Spawn& s : all) {
            const bool in_x = r.on_walls ? s.x >= k_walls_x0 && s.x <= k_walls_x1 : s.x >= k_shaft_x0 && s.x < k_shaft_x1;
            EXPECT_TRUE(in_x) << "kind " << r.kind << " at x " << s.x;
            EXPECT_TRUE(s.y < k_floor_y && s.y + k_ride > k_view_top) << "kind " << r.kind << " at y " << s.y;
        }
    }
    int capsules = 0;
    for (const Spawn& s : of_kind(2)) {
        if (s.x < k_shaft_x0) continue;
        ++capsules;
        EXPECT_TRUE(s.x < k_shaft_x1 && s.y < k_floor_y && s.y + k_ride > k_view_top) << s.x << ", " << s.y;
    }
    EXPECT_EQ(capsules, 4);
    // An emerged spitter grips the floor from below, its head between y 1651 and 1708: nothing solid
    // under the floor may stop the players' shots there.
    for (const Box& b : every_box()) {
        if (b.kind == 0) {
            EXPECT_FALSE(b.x < k_floor_x1 && b.right() > k_floor_x0 && b.y < 1710 && b.bottom() > 1640) << describe(b);
        }
    }
}

// ---- The walk ---------------------------------------------------------------------------------------------

// The player's numbers: a jump leaves the ground at 4.1 pixels a frame and out of the water at 3.0,
// walking off an edge starts the fall at 0.8; gravity takes 0.14 a frame until the fall reaches 5;
// air drift averages 1.2 a frame, taken here as 1. A flight ends no more than 56 above its start.
// A standing player's y is 33 above the top it stands on and its body 33 high; its feet take a top
// up to 7 below them, and a top up to 6 above them is walked onto (its wall probe starts 7 above
// the feet). The water's surface keeps a wader at y 1613, from x 5400 east.
constexpr double k_jump = 4.1, k_water_jump = 3.0, k_walk_off = -0.8, k_gravity = 0.14, k_fall_limit = 5.0;
constexpr int k_height = 33, k_climb = 56, k_step = 6, k_step_down = 7, k_water_y = 1613;
constexpr int k_water_x0 = 5400, k_water_x1 = 8652;
constexpr int k_column0 = -200, k_columns = 9200;
// While the players go down the tower the view stands at x 5469 and keeps them within 300 of its
// left edge: no foot east of x 5780 on the tower's tops.
constexpr int k_tower_x0 = 5400, k_tower_east = 5780, k_tower_top0 = 172, k_tower_top1 = 1400;
bool in_tower(int x0, int top) { return x0 >= k_tower_x0 && top >= k_tower_top0 && top <= k_tower_top1; }

struct Surface {
    int x0, x1, top, kind;  // kind 3: the water
    bool catches() const { return kind != 2; }
};

// The flights a player can take off the end of a surface: a jump (4.1 up, or 3.0 out of the water)
// drifting sideways from the start or from a later frame, or a walk off the edge.
struct Flight {
    double speed;
    int drift_from;  // the frame the sideways drift starts
};
const Flight k_ground_flights[] = {{k_jump, 0}, {k_jump, 8}, {k_jump, 16}, {k_jump, 24}, {k_jump, 30}, {k_walk_off, 0}};
const Flight k_water_flights[] = {{k_water_jump, 0}, {k_water_jump, 8}, {k_water_jump, 16}, {k_water_jump, 22}};

class WalkGraph {
public:
    WalkGraph(const std::vector<Box>& boxes, bool water) : boxes_(boxes), tops_at_(k_columns), solid_at_(k_columns) {
        for (const Box& b : boxes) cut(b.x, b.right(), b.y, b.kind, b.y - k_height, b.y);
        if (water) cut(k_water_x0, k_water_x1, k_water_y + k_height, 3, k_water_y + 9, k_water_y + 27);
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            for (int x = std::max(nodes_[i].x0, k_column0); x < std::min(nodes_[i].x1, k_column0 + k_columns); ++x)
                tops_at_[static_cast<std::size_t>(x - k_column0)].push_back(static_cast<int>(i));
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            if (boxes_[i].kind != 0) continue;
            for (int x = std::max(boxes_[i].x, k_column0); x < std::min(boxes_[i].right(), k_column0 + k_columns); ++x)
                solid_at_[static_cast<std::size_t>(x - k_column0)].push_back(static_cast<int>(i));
        }
        edges_.resize(nodes_.size());
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            std::set<int> to;
            for (std::size_t j = 0; j < nodes_.size(); ++j)
                if (j != i && walks(nodes_[i], nodes_[j])) to.insert(static_cast<int>(j));
            const bool wader = nodes_[i].kind == 3;
            const auto fly_all = [&](const auto& flights) {
                for (const Flight& f : flights)
                    for (int dir : {1, -1}) {
                        const int landed = fly(static_cast<int>(i), f, dir);
                        if (landed >= 0 && landed != static_cast<int>(i)) to.insert(landed);
                    }
            };
            if (wader) {
                fly_all(k_water_flights);
            } else {
                fly_all(k_ground_flights);
            }
            edges_[i].assign(to.begin(), to.end());
        }
    }

    const std::vector<Surface>& nodes() const { return nodes_; }
    const std::vector<int>& edges(int i) const { return edges_[static_cast<std::size_t>(i)]; }

private:
    // Cuts a top into the pieces a body fits on: no solid box within its height above them. The view
    // keeps the players off the tower's east side.
    void cut(int x0, int x1, int top, int kind, int band_top, int band_bottom) {
        std::vector<std::pair<int, int>> pieces{{x0, x1}};
        for (const Box& c : boxes_) {
            if (c.kind != 0 || !(c.y < band_bottom && c.bottom() > band_top)) continue;
            std::vector<std::pair<int, int>> next;
            for (const auto& [p0, p1] : pieces) {
                if (c.right() <= p0 || c.x >= p1) {
                    next.push_back({p0, p1});
                    continue;
                }
                if (c.x > p0) next.push_back({p0, c.x});
                if (c.right() < p1) next.push_back({c.right(), p1});
            }
            pieces = std::move(next);
        }
        for (auto [p0, p1] : pieces) {
            if (in_tower(p0, top)) p1 = std::min(p1, k_tower_east);
            if (p1 > p0) nodes_.push_back({p0, p1, top, kind});
        }
    }

    // Walking: onto a touching or overlapping top at most 6 higher or 7 lower, of any kind.
    static bool walks(const Surface& a, const Surface& b) {
        const int rise = a.top - b.top;
        return b.x0 <= a.x1 && b.x1 >= a.x0 && rise <= k_step && rise >= -k_step_down;
    }

    // The surface a flight off a's end in `dir` comes down on, or -1: the body may not enter a solid
    // box on the way, and the first top it meets from above, where it catches, ends the flight.
    int fly(int ia, const Flight& f, int dir) const {
        const Surface& a = nodes_[static_cast<std::size_t>(ia)];
        const bool tower = in_tower(a.x0, a.top);
        int column = dir > 0 ? a.x1 - 1 : a.x0;
        double feet = a.top, v = f.speed;
        for (int frame = 1; frame < 600; ++frame) {
            const double before = feet;
            feet -= v;
            if (v > -k_fall_limit) v -= k_gravity;
            if (frame > f.drift_from) column += dir;
            if (tower && column >= k_tower_east) return -1;
            if (column < k_column0 || column >= k_column0 + k_columns) return -1;
            const std::size_t c = static_cast<std::size_t>(column - k_column0);
            if (feet > before) {  // coming down
                int landed = -1;
                for (int i : tops_at_[c]) {
                    const Surface& s = nodes_[static_cast<std::size_t>(i)];
                    if (s.catches() && s.top >= before && s.top <= feet &&
                        (landed < 0 || s.top < nodes_[static_cast<std::size_t>(landed)].top))
                        landed = i;
                }
                if (landed >= 0) return a.top - nodes_[static_cast<std::size_t>(landed)].top > k_climb ? -1 : landed;
            }
            for (int bi : solid_at_[c]) {
                const Box& b = boxes_[static_cast<std::size_t>(bi)];
                if (b.y < feet && b.bottom() > feet - k_height) return -1;
            }
        }
        return -1;
    }

    std::vector<Box> boxes_;
    std::vector<Surface> nodes_;
    std::vector<std::vector<int>> tops_at_, solid_at_, edges_;
};

struct Walk {
    std::vector<Surface> nodes;
    std::vector<int> parent;  // -1 unreached, the node itself for a start
};

// Every surface reached from the one a player standing at (x, y) is on.
Walk walk_from(const std::vector<Box>& boxes, bool water, int x, int y) {
    const WalkGraph graph(boxes, water);
    Walk w{graph.nodes(), std::vector<int>(graph.nodes().size(), -1)};
    std::deque<int> queue;
    for (std::size_t i = 0; i < w.nodes.size(); ++i) {
        const Surface& s = w.nodes[i];
        if (s.top == y + k_height && s.x0 <= x + 11 && s.x1 > x + 8) {
            w.parent[i] = static_cast<int>(i);
            queue.push_back(static_cast<int>(i));
        }
    }
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        for (int j : graph.edges(i)) {
            if (w.parent[static_cast<std::size_t>(j)] >= 0) continue;
            w.parent[static_cast<std::size_t>(j)] = i;
            queue.push_back(j);
        }
    }
    return w;
}

// The way to the first reached node that `goal` accepts, start first; empty when none is reached.
template <typename Goal>
std::vector<Surface> way_to(const Walk& w, Goal goal) {
    for (std::size_t i = 0; i < w.nodes.size(); ++i) {
        if (w.parent[i] < 0 || !goal(w.nodes[i])) continue;
        std::vector<Surface> way;
        for (int j = static_cast<int>(i);; j = w.parent[static_cast<std::size_t>(j)]) {
            way.push_back(w.nodes[static_cast<std::size_t>(j)]);
            if (w.parent[static_cast<std::size_t>(j)] == j) break;
        }
        std::reverse(way.begin(), way.end());
        return way;
    }
    return {};
}

// The walk model on small fixtures: what it must let through and what it must stop.
TEST(Area7Tables, WalkModelFixtures) {
    struct Case {
        const char* what;
        std::vector<Box> boxes;
        bool reached;  // from (10, 67) on the first box to any surface reaching past x 400
    };
    const std::vector<Case> cases = {
        {"one floor", {{0, 100, 500, 20, 0}}, true},
        {"a gap of 50 on one level", {{0, 100, 200, 20, 0}, {250, 100, 250, 20, 0}}, true},
        {"a gap of 120 on one level", {{0, 100, 200, 20, 0}, {320, 100, 200, 20, 0}}, false},
        {"a step up of 56", {{0, 100, 200, 20, 0}, {200, 44, 300, 80, 0}}, true},
        {"a step up of 70", {{0, 100, 200, 20, 0}, {200, 30, 300, 90, 0}}, false},
        {"a drop of 300 a short way across", {{0, 100, 200, 20, 0}, {230, 400, 300, 20, 0}}, true},
        {"a drop onto a floor of kind 2 that does not catch", {{0, 100, 200, 20, 0}, {230, 400, 300, 20, 2}}, false},
        {"walking onto a floor of kind 2", {{0, 100, 200, 20, 0}, {200, 100, 300, 20, 2}}, true},
        {"a wall of 100 in the way", {{0, 100, 500, 20, 0}, {250, 0, 20, 100, 0}}, false},
        {"a crate of 30 in the way", {{0, 100, 500, 20, 0}, {250, 70, 20, 30, 0}}, true},
        {"a block too low to pass under and too high to climb", {{0, 100, 500, 20, 0}, {250, 20, 200, 70, 0}}, false},
        {"a platform of kind 1 over a gap", {{0, 100, 200, 20, 0}, {230, 90, 40, 4, 1}, {300, 100, 200, 20, 0}}, true},
        {"a floor under a lower one is landed on only past it",
         {{0, 100, 200, 20, 0}, {210, 200, 150, 10, 0}, {230, 400, 300, 20, 0}}, true},
    };
    for (const Case& c : cases) {
        const Walk w = walk_from(c.boxes, false, 10, 67);
        EXPECT_EQ(!way_to(w, [](const Surface& s) { return s.x1 > 400; }).empty(), c.reached) << c.what;
    }
    // A fall is caught by the first top under it: a floor under a wider shelf is out of reach.
    const std::vector<Box> shelf = {{0, 100, 200, 20, 0}, {200, 200, 300, 10, 0}, {250, 400, 100, 20, 0}};
    EXPECT_TRUE(way_to(walk_from(shelf, false, 10, 67), [](const Surface& s) { return s.top == 400; }).empty());
    const std::vector<Box> no_shelf = {{0, 100, 200, 20, 0}, {250, 400, 100, 20, 0}};
    EXPECT_FALSE(way_to(walk_from(no_shelf, false, 10, 67), [](const Surface& s) { return s.top == 400; }).empty());
    // The water: a wader climbs out onto a step 25 up, not onto a floor 76 up.
    const std::vector<Box> shore = {{5500, 1500, 40, 20, 0}, {5600, 1621, 20, 25, 0}, {5650, 1570, 400, 80, 0}};
    const Walk w = walk_from(shore, true, 5500, 1467);
    EXPECT_FALSE(way_to(w, [](const Surface& s) { return s.top == 1570; }).empty()) << "out over the step";
    const std::vector<Box> no_step = {{5500, 1500, 40, 20, 0}, {5650, 1570, 400, 80, 0}};
    const Walk stuck = walk_from(no_step, true, 5500, 1467);
    EXPECT_TRUE(way_to(stuck, [](const Surface& s) { return s.top == 1570; }).empty()) << "no way out of the water";
}

bool on_lift_floor(const Surface& s) { return s.kind == 1 && s.top == 1620 && s.x0 <= 8400 && s.x1 > 8500; }

// From the start at (30, 85) east along the upper part, down the tower's ramps, through the flooded
// bottom and past x 8328 onto the lift, every section built.
TEST(Area7Tables, ThePlayersWalkFromTheStartToTheArena) {
    const Walk w = walk_from(every_box(), true, 30, 85);
    const std::vector<Surface> way = way_to(w, on_lift_floor);
    ASSERT_FALSE(way.empty()) << "the lift is out of reach";
    // The stages the way passes, in order.
    struct Stage {
        const char* what;
        bool (*at)(const Surface&);
    };
    const std::vector<Stage> stages = {
        {"the start", [](const Surface& s) { return s.top == 118 && s.x0 <= 40; }},
        {"the floor under the eye wall at 1253", [](const Surface& s) { return s.x0 <= 1253 && s.x1 > 1253 && s.top == 210; }},
        {"the climbing ledges", [](const Surface& s) { return s.kind == 1 && s.x0 >= 2339 && s.x1 <= 2948; }},
        {"the floor under the eye wall at 3617", [](const Surface& s) { return s.x0 <= 3617 && s.x1 > 3617 && s.top == 210; }},
        {"the tower's first ramp", [](const Surface& s) { return s.x0 >= 5399 && s.x1 <= 5707 && s.top >= 171 && s.top <= 324; }},
        {"halfway down the tower", [](const Surface& s) { return s.x0 >= 5420 && s.x1 <= 5850 && s.top >= 700 && s.top < 900; }},
        {"the tower's last ramp", [](const Surface& s) { return s.x0 >= 5469 && s.x1 <= 5621 && s.top >= 1317 && s.top < 1400; }},
        {"the water", [](const Surface& s) { return s.kind == 3 && s.x0 < 5967; }},
        {"the checkpoint's floor", [](const Surface& s) { return s.x0 <= 8070 && s.x1 > 8070 && s.top == 1548; }},
        {"past x 8328", [](const Surface& s) { return s.x1 > 8328 + 8 && s.top == 1548; }},
        {"the lift", on_lift_floor},
    };
    std::size_t next = 0;
    for (const Surface& s : way) {
        if (next < stages.size() && stages[next].at(s)) ++next;
    }
    std::string tops;
    for (const Surface& s : way) tops += " (" + std::to_string(s.x0) + ".." + std::to_string(s.x1) + ", " + std::to_string(s.top) + ")";
    EXPECT_EQ(next, stages.size()) << "the way misses " << (next < stages.size() ? stages[next].what : "") << ":" << tops;
    // The checkpoint's restart reaches the lift on the last section alone.
    std::vector<Box> last = boxes5();
    for (const Box& b : falling(read_slopes(area7_slope_down_table_3))) last.push_back(b);
    EXPECT_FALSE(way_to(walk_from(last, true, 8190, 1515), on_lift_floor).empty());
    EXPECT_FALSE(way_to(walk_from(last, true, 8220, 1515), on_lift_floor).empty());
}

}  // namespace test_level_tables_area7
}  // namespace zv
