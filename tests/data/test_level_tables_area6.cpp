// The area-6 tables as the game builds them: sizes and extents, the ranges and kinds every record
// keeps, the given rows, the props' counts and floor rows, the units' make-up and order; the walk
// map against the walls (its counts and telling rows, its three parts, no free cell under a wall,
// the units' and the blocking actors' cells); and whether the area can be played: a top-down player
// walking with its four terrain probes against every box reaches each stretch of the loop from both
// starts, and every grid unit's path search reaches the players' route.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/unit_grid.h"
#include "actors/unit_path.h"
#include "data/buffers.h"
#include "data/entities.h"
#include "data/globals.h"
#include "data/level_table_records.h"
#include "data/level_tables.h"

namespace zv {
namespace test_level_tables_area6 {

using test::Box;
using test::describe;
using test::Prop;
using test::Extent;
using test::extent_of;
using test::read_slopes;
using test::Slope;
using test::Spawn;

struct Unit {
    int column, row, type, group;
    bool operator==(const Unit&) const = default;
};

template <std::size_t N>
std::vector<Unit> read_units(const std::array<int, N>& table) {
    std::vector<Unit> out;
    for (std::size_t i = 0; i < N; i += k_unit_record_size) out.push_back({table[i], table[i + 1], table[i + 2], table[i + 3]});
    return out;
}

// The steps of an area-6 run: one pixel across and two up (rising) or down (falling) per box.
std::vector<Box> steps_of(const Slope& s, int rise) {
    std::vector<Box> out;
    for (int i = 0; i < s.n; ++i) out.push_back({s.x + i, s.y + 2 * rise * i, s.w, s.h, s.kind});
    return out;
}
std::vector<Box> steps_of(const std::vector<Slope>& runs, int rise) {
    std::vector<Box> out;
    for (const Slope& s : runs)
        for (const Box& b : steps_of(s, rise)) out.push_back(b);
    return out;
}

std::vector<Box> boxes1() { return test::read_boxes(area6_box_table); }
std::vector<Box> boxes2() { return test::read_boxes(area6_box_table_2); }
std::vector<Box> boxes3() { return test::read_boxes(area6_box_table_3); }
std::vector<Prop> props() { return test::read_props(area6_prop_table); }
std::vector<Spawn> spawns() { return test::read_spawns(area6_spawn_table); }

// What the level start builds at checkpoint 0: the first table and the two inline records.
std::vector<Box> start_walls() {
    std::vector<Box> out = boxes1();
    for (const Box& b : steps_of(read_slopes(area6_slope_record_1), -1)) out.push_back(b);
    for (const Box& b : steps_of(read_slopes(area6_slope_record_2), 1)) out.push_back(b);
    return out;
}
// The two sections the view opens, the only walls after the checkpoint.
std::vector<Box> section_walls() {
    std::vector<Box> out = boxes2();
    for (const Box& b : steps_of(read_slopes(area6_slope_up_table), -1)) out.push_back(b);
    for (const Box& b : boxes3()) out.push_back(b);
    for (const Box& b : steps_of(read_slopes(area6_slope_up_table_2), -1)) out.push_back(b);
    for (const Box& b : steps_of(read_slopes(area6_slope_down_table), 1)) out.push_back(b);
    return out;
}
std::vector<Box> every_wall() {
    std::vector<Box> out = start_walls();
    const std::vector<Box> more = section_walls();
    out.insert(out.end(), more.begin(), more.end());
    return out;
}


// ---- Sizes, extents, ranges and kinds ----------------------------------------------------------------

// Fourteen tables: the first box table and its two single slope records, the props, the map, the
// spawns, three unit tables and the two sections' five tables.
TEST(Area6Tables, SizesAndLastStarts) {
    const std::vector<test::TableSize> rows = {
        {"boxes", int(area6_box_table.size()), last_record_start(area6_box_table, 5), 375, 370},
        {"slope record 1", int(area6_slope_record_1.size()), last_record_start(area6_slope_record_1, 6), 6, 0},
        {"slope record 2", int(area6_slope_record_2.size()), last_record_start(area6_slope_record_2, 6), 6, 0},
        {"props", int(area6_prop_table.size()), last_record_start(area6_prop_table, 3), 12591, 12588},
        {"grid", int(area6_grid_map.size()), int(area6_grid_map.size()), 7755, 7755},
        {"spawns", int(area6_spawn_table.size()), last_record_start(area6_spawn_table, 5), 310, 305},
        {"units", int(area6_unit_table.size()), last_record_start(area6_unit_table, 4), 188, 184},
        {"units 2p", int(area6_unit_table_2p.size()), last_record_start(area6_unit_table_2p, 4), 84, 80},
        {"units hard", int(area6_unit_table_hard.size()), last_record_start(area6_unit_table_hard, 4), 44, 40},
        {"boxes 2", int(area6_box_table_2.size()), last_record_start(area6_box_table_2, 5), 345, 340},
        {"up", int(area6_slope_up_table.size()), last_record_start(area6_slope_up_table, 6), 12, 6},
        {"boxes 3", int(area6_box_table_3.size()), last_record_start(area6_box_table_3, 5), 100, 95},
        {"up 2", int(area6_slope_up_table_2.size()), last_record_start(area6_slope_up_table_2, 6), 12, 6},
        {"down", int(area6_slope_down_table.size()), last_record_start(area6_slope_down_table, 6), 12, 6},
    };
    EXPECT_EQ(rows.size(), 14u);
    test::expect_table_sizes(rows);
}

TEST(Area6Tables, ExtentsOfTheBuiltBoxesAndTheRecords) {
    EXPECT_EQ(extent_of(boxes1()), (Extent{0, 793, 64, 3010}));
    EXPECT_EQ(extent_of(boxes2()), (Extent{392, 772, 102, 3026}));
    EXPECT_EQ(extent_of(boxes3()), (Extent{760, 1114, 1430, 3021}));
    EXPECT_EQ(extent_of(steps_of(read_slopes(area6_slope_record_1), -1)), (Extent{299, 340, 191, 215}));
    EXPECT_EQ(extent_of(steps_of(read_slopes(area6_slope_record_2), 1)), (Extent{329, 360, 191, 215}));
    EXPECT_EQ(extent_of(steps_of(read_slopes(area6_slope_up_table), -1)), (Extent{723, 774, 221, 1169}));
    EXPECT_EQ(extent_of(steps_of(read_slopes(area6_slope_up_table_2), -1)), (Extent{910, 1112, 2370, 2394}));
    EXPECT_EQ(extent_of(steps_of(read_slopes(area6_slope_down_table), 1)), (Extent{778, 971, 2370, 2394}));
    const auto [px0, px1] = test::span_of(props(), [](const Prop& p) { return p.x; });
    const auto [py0, py1] = test::span_of(props(), [](const Prop& p) { return p.y; });
    EXPECT_EQ((Extent{px0, px1, py0, py1}), (Extent{-14, 1119, 31, 3018}));
    const auto [sx0, sx1] = test::span_of(spawns(), [](const Spawn& s) { return s.x; });
    const auto [sy0, sy1] = test::span_of(spawns(), [](const Spawn& s) { return s.y; });
    EXPECT_EQ((Extent{sx0, sx1, sy0, sy1}), (Extent{-43, 1049, 99, 2964}));
}

int count_kind(const std::vector<Box>& boxes, int kind) {
    return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [&](const Box& b) { return b.kind == kind; }));
}

TEST(Area6Tables, BoxAndSlopeRangesAndKinds) {
    struct Row {
        const char* table;
        std::vector<Box> boxes;
        int kind0, kind1;
    };
    for (const Row& r : std::vector<Row>{{"boxes", boxes1(), 53, 22}, {"boxes 2", boxes2(), 47, 22}, {"boxes 3", boxes3(), 13, 7}}) {
        EXPECT_EQ(count_kind(r.boxes, 0), r.kind0) << r.table;
        EXPECT_EQ(count_kind(r.boxes, 1), r.kind1) << r.table;
        for (const Box& b : r.boxes) EXPECT_TRUE(b.w >= 2 && b.w <= 2563 && b.h >= 1 && b.h <= 3000) << r.table << ' ' << describe(b);
    }
    struct Runs {
        const char* table;
        std::vector<Slope> runs;
        int w;
    };
    int long_runs = 0;
    for (const Runs& r : std::vector<Runs>{{"record 1", read_slopes(area6_slope_record_1), 30},
                                           {"record 2", read_slopes(area6_slope_record_2), 20},
                                           {"up", read_slopes(area6_slope_up_table), 30},
                                           {"up 2", read_slopes(area6_slope_up_table_2), 30},
                                           {"down", read_slopes(area6_slope_down_table), 20}})
        for (const Slope& s : r.runs) {
            EXPECT_TRUE((s.n == 12 || s.n == 20) && s.w == r.w && s.h == 2 && s.kind == 0) << r.table << " run at " << s.x;
            long_runs += s.n == 20;
        }
    EXPECT_EQ(long_runs, 1);
}

TEST(Area6Tables, PropKindsAndCounts) {
    const std::map<int, int> expected = {
        {1, 85},  {2, 702}, {3, 189}, {4, 232}, {5, 827}, {6, 35},  {7, 82},  {8, 13},  {9, 84},  {10, 2},  {11, 2},  {12, 2},
        {13, 3},  {14, 6},  {15, 5},  {16, 12}, {17, 4},  {18, 6},  {19, 3},  {20, 6},  {21, 9},  {22, 1},  {23, 7},  {24, 708},
        {25, 6},  {26, 7},  {27, 6},  {28, 4},  {29, 5},  {30, 5},  {31, 23}, {32, 31}, {33, 31}, {34, 34}, {35, 14}, {36, 15},
        {37, 11}, {38, 4},  {39, 5},  {40, 44}, {41, 75}, {42, 11}, {43, 14}, {44, 6},  {45, 6},  {46, 18}, {47, 19}, {48, 14},
        {49, 26}, {50, 78}, {51, 13}, {52, 470}, {53, 44}, {54, 47}, {55, 4}, {56, 1},  {57, 1},  {58, 2},  {59, 1},  {60, 14},
        {61, 31}, {62, 7},  {63, 7},  {64, 2},  {65, 1},  {66, 1},  {67, 6},  {68, 8}};
    std::map<int, int> counts;
    int west = 0;
    for (const Prop& p : props()) {
        ++counts[p.kind];
        west += p.x <= 580;
    }
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(west, 2476) << "props the checkpoint's start leaves out";
}

// The floor tiles lie in rows: every tile of kinds 2, 5, 24 and 52 has a tile of its kind on the
// same y one spacing to its left or right.
TEST(Area6Tables, FloorTilesLieInRows) {
    const std::map<int, int> spacing = {{2, 43}, {5, 33}, {24, 14}, {52, 26}};
    std::set<std::array<int, 3>> at;
    for (const Prop& p : props()) at.insert({p.kind, p.x, p.y});
    for (const Prop& p : props()) {
        const auto it = spacing.find(p.kind);
        if (it == spacing.end()) continue;
        const int d = it->second;
        EXPECT_TRUE(at.count({p.kind, p.x - d, p.y}) || at.count({p.kind, p.x + d, p.y}))
            << "kind " << p.kind << " at (" << p.x << ", " << p.y << ") stands alone";
    }
}

// ---- The given rows ------------------------------------------------------------------------------------

TEST(Area6Tables, GivenRows) {
    const std::vector<Box> b1 = boxes1();
    EXPECT_EQ(std::vector<Box>(b1.begin(), b1.begin() + 3),
              (std::vector<Box>{{106, 2928, 113, 72, 0}, {74, 2973, 32, 27, 0}, {48, 2983, 26, 17, 0}}));
    EXPECT_EQ(std::vector<Box>(b1.end() - 3, b1.end()),
              (std::vector<Box>{{18, 694, 93, 340, 1}, {0, 485, 15, 61, 1}, {0, 268, 130, 217, 1}}));
    const std::vector<Box> b2 = boxes2();
    EXPECT_EQ(std::vector<Box>(b2.begin(), b2.begin() + 2), (std::vector<Box>{{498, 102, 250, 76, 1}, {662, 178, 100, 63, 1}}));
    EXPECT_EQ(boxes3(),
              (std::vector<Box>{{875, 2961, 190, 60, 0}, {829, 2775, 141, 107, 0}, {802, 2714, 205, 61, 0}, {1034, 2645, 70, 350, 0},
                                {847, 2640, 25, 15, 0},  {927, 2640, 25, 15, 0},   {1095, 2591, 6, 54, 1},  {760, 2591, 26, 72, 1},
                                {777, 2645, 31, 92, 1},  {1070, 2394, 30, 197, 0}, {909, 2394, 63, 197, 0}, {778, 2394, 32, 197, 0},
                                {761, 1898, 140, 61, 0}, {958, 1897, 145, 61, 0},  {765, 1430, 61, 387, 0}, {1053, 1430, 61, 387, 0},
                                {1094, 1817, 6, 552, 1}, {765, 1817, 22, 552, 1},  {861, 2103, 40, 23, 1},  {980, 2103, 40, 23, 1}}));
    EXPECT_EQ(read_slopes(area6_slope_record_1), (std::vector<Slope>{{12, 299, 213, 30, 2, 0}}));
    EXPECT_EQ(read_slopes(area6_slope_record_2), (std::vector<Slope>{{12, 329, 191, 20, 2, 0}}));
    EXPECT_EQ(read_slopes(area6_slope_up_table), (std::vector<Slope>{{12, 733, 243, 30, 2, 0}, {20, 723, 1167, 30, 2, 0}}));
    EXPECT_EQ(read_slopes(area6_slope_up_table_2), (std::vector<Slope>{{12, 910, 2392, 30, 2, 0}, {12, 1071, 2392, 30, 2, 0}}));
    EXPECT_EQ(read_slopes(area6_slope_down_table), (std::vector<Slope>{{12, 940, 2370, 20, 2, 0}, {12, 778, 2370, 20, 2, 0}}));
    // The two inline records meet at the top, and so do the first runs of the third section.
    EXPECT_EQ(steps_of(read_slopes(area6_slope_record_1), -1).back().y, 191);
    EXPECT_EQ(steps_of(read_slopes(area6_slope_up_table_2)[0], -1).back().y, 2370);
    EXPECT_EQ(read_slopes(area6_slope_down_table)[0].y, 2370);
    EXPECT_EQ(read_units(area6_unit_table_hard),
              (std::vector<Unit>{{8, 129, 2, 1}, {9, 122, 2, 1}, {3, 96, 2, 1}, {6, 60, 2, 1}, {8, 53, 1, 1}, {20, 11, 1, 1},
                                 {28, 52, 1, 2}, {30, 87, 2, 2}, {33, 101, 2, 2}, {42, 107, 1, 3}, {51, 107, 1, 3}}));
    const std::vector<Prop> p = props();
    EXPECT_EQ(std::vector<Prop>(p.begin(), p.begin() + 3), (std::vector<Prop>{{18, 2983, 2}, {61, 2983, 2}, {104, 2983, 2}}));
    EXPECT_EQ(std::vector<Prop>(p.end() - 5, p.end()),
              (std::vector<Prop>{{709, 2139, 30}, {45, 496, 30}, {109, 1199, 30}, {226, 1436, 30}, {45, 1436, 30}}));
}

// Every spawn record is given; only their order is the layout's.
TEST(Area6Tables, EverySpawnRecordAsGiven) {
    std::vector<Spawn> given = {
        {403, 968, 2, -1, 4},    {763, 2452, 2, -1, 3},   {-40, 2561, 2, -1, 1},  {-43, 1361, 2, -1, 2},
        {579, 2146, 57, 0, 1},   {578, 2003, 57, 0, 0},   {839, 2063, 57, 0, 0},  {957, 2063, 57, 0, 0},
        {153, 567, 58, 0, 0},    {503, 689, 58, 0, 0},    {493, 1813, 58, 0, 0},  {218, 227, 60, 0, 0},
        {868, 2231, 60, 0, 0},   {423, 173, 62, 0, 0},    {688, 835, 62, 0, 0},   {111, 1259, 63, 1, 95},
        {857, 2891, 63, 2, 133}, {939, 2964, 63, 3, 167}, {1035, 2838, 63, 1, 102}, {430, 1147, 63, 0, 86},
        {430, 1246, 63, 0, 50},  {430, 1349, 63, 0, 31},  {61, 847, 64, 0, 0},    {269, 800, 64, 1, 0},
        {626, 1296, 64, 3, 0},   {470, 1552, 64, 2, 0},   {273, 2292, 66, 0, 0},  {233, 2292, 66, 0, 0},
        {193, 2292, 66, 0, 0},   {437, 1961, 66, 0, 0},   {437, 2005, 66, 0, 0},  {479, 2613, 66, 0, 0},
        {1020, 2764, 66, 0, 0},  {293, 1692, 66, 0, 0},   {253, 1692, 66, 0, 0},  {213, 892, 66, 0, 0},
        {133, 892, 66, 0, 0},    {273, 212, 66, 0, 0},    {553, 672, 66, 0, 0},   {493, 672, 66, 0, 0},
        {117, 1365, 67, 0, 0},   {207, 1365, 67, 0, 0},   {77, 1334, 67, 0, 0},   {246, 1334, 67, 0, 0},
        {38, 1283, 67, 0, 0},    {300, 1283, 67, 0, 0},   {589, 1644, 67, 0, 0},  {635, 1644, 67, 0, 0},
        {537, 2596, 67, 0, 0},   {585, 2622, 67, 0, 0},   {640, 2656, 67, 0, 0},  {706, 2698, 67, 0, 0},
        {170, 948, 67, 0, 0},    {472, 2750, 68, 1, 2},   {829, 2024, 68, 0, 2},  {1049, 1980, 68, 0, 2},
        {829, 2216, 68, 0, 2},   {241, 99, 70, 0, 0},     {535, 99, 70, 0, 0},    {576, 99, 70, 1, 0},
        {617, 99, 70, 2, 0},     {659, 99, 70, 3, 0}};
    std::vector<Spawn> table = spawns();
    ASSERT_EQ(table.size(), 62u);
    EXPECT_EQ(table.front(), (Spawn{273, 2292, 66, 0, 0}));
    EXPECT_EQ(table.back(), (Spawn{957, 2063, 57, 0, 0}));
    const auto order = [](const Spawn& a, const Spawn& b) {
        return std::tie(a.kind, a.x, a.y, a.p1, a.p2) < std::tie(b.kind, b.x, b.y, b.p1, b.p2);
    };
    std::sort(given.begin(), given.end(), order);
    std::sort(table.begin(), table.end(), order);
    EXPECT_EQ(table, given);
}

// ---- Units --------------------------------------------------------------------------------------------

TEST(Area6Tables, UnitTablesMakeUp) {
    struct Row {
        const char* table;
        std::vector<Unit> units;
        int records, type1, type2, group1, group2, group3, east_of_37;
        Extent cells;  // columns and rows
    };
    const std::vector<Row> rows = {
        {"units", read_units(area6_unit_table), 47, 33, 14, 21, 18, 8, 8, {2, 52, 7, 126}},
        {"units 2p", read_units(area6_unit_table_2p), 21, 14, 7, 10, 7, 4, 4, {3, 53, 8, 124}},
        {"units hard", read_units(area6_unit_table_hard), 11, 5, 6, 6, 3, 2, 2, {3, 51, 11, 129}},
    };
    for (const Row& r : rows) {
        int found[6] = {};
        for (const Unit& u : r.units) {
            found[0] += u.type == 1;
            found[1] += u.type == 2;
            found[2] += u.group == 1;
            found[3] += u.group == 2;
            found[4] += u.group == 3;
            found[5] += u.column > 37;
            // The groups follow the map's parts.
            const bool in_part = (u.group == 1 && u.column >= 2 && u.column <= 23) || (u.group == 2 && u.column >= 23 && u.column <= 34) ||
                                 (u.group == 3 && u.column >= 40 && u.column <= 53 && u.row >= 105 && u.row <= 124);
            EXPECT_TRUE(in_part) << r.table << ": group " << u.group << " at " << u.column << ", " << u.row;
            EXPECT_TRUE(u.type == 1 || u.type == 2) << r.table;
        }
        EXPECT_EQ(static_cast<int>(r.units.size()), r.records) << r.table;
        EXPECT_EQ((std::vector<int>(found, found + 6)),
                  (std::vector<int>{r.type1, r.type2, r.group1, r.group2, r.group3, r.east_of_37})) << r.table;
        const auto [c0, c1] = test::span_of(r.units, [](const Unit& u) { return u.column; });
        const auto [w0, w1] = test::span_of(r.units, [](const Unit& u) { return u.row; });
        EXPECT_EQ((Extent{c0, c1, w0, w1}), r.cells) << r.table;
    }
}

// The base table: group 1 from the bottom of the map upwards, then group 2 from the top down, then
// group 3, each group's first and last as given.
TEST(Area6Tables, BaseUnitsComeByGroupInWalkingOrder) {
    const std::vector<Unit> units = read_units(area6_unit_table);
    ASSERT_EQ(units.size(), 47u);
    const std::vector<Unit> g1(units.begin(), units.begin() + 21), g2(units.begin() + 21, units.begin() + 39),
        g3(units.begin() + 39, units.end());
    for (const Unit& u : g1) EXPECT_EQ(u.group, 1);
    for (const Unit& u : g2) EXPECT_EQ(u.group, 2);
    for (const Unit& u : g3) EXPECT_EQ(u.group, 3);
    EXPECT_EQ(g1.front(), (Unit{8, 126, 1, 1}));
    EXPECT_EQ(g1.back(), (Unit{11, 7, 2, 1}));
    EXPECT_EQ(g2.front(), (Unit{26, 24, 1, 2}));
    EXPECT_EQ(g2.back(), (Unit{26, 112, 2, 2}));
    EXPECT_EQ(g3.front(), (Unit{52, 123, 1, 3}));
    EXPECT_EQ(g3.back(), (Unit{47, 108, 1, 3}));
    for (std::size_t i = 1; i < g1.size(); ++i) EXPECT_LE(g1[i].row, g1[i - 1].row) << "group 1 goes up the map";
    for (std::size_t i = 1; i < g2.size(); ++i) EXPECT_GE(g2[i].row, g2[i - 1].row) << "group 2 goes down the map";
}

// ---- The walk map ---------------------------------------------------------------------------------------

int cell(int column, int row) { return area6_grid_map[static_cast<std::size_t>(column * 141 + row)]; }

std::vector<int> free_columns(int row) {
    std::vector<int> out;
    for (int c = 0; c < 55; ++c)
        if (cell(c, row) == 0) out.push_back(c);
    return out;
}
std::vector<int> columns(std::initializer_list<std::pair<int, int>> spans) {
    std::vector<int> out;
    for (const auto& [a, b] : spans)
        for (int c = a; c <= b; ++c) out.push_back(c);
    return out;
}

TEST(Area6Tables, MapCountsAndTellingRows) {
    int free = 0;
    for (int v : area6_grid_map) {
        EXPECT_TRUE(v == 0 || v == 1);
        free += v == 0;
    }
    EXPECT_EQ(free, 2433);
    EXPECT_EQ(7755 - free, 5322);
    for (int r = 0; r <= 5; ++r) EXPECT_TRUE(free_columns(r).empty()) << "row " << r;
    for (int r = 0; r < 141; ++r) EXPECT_TRUE(cell(37, r) == 1 && cell(38, r) == 1) << "row " << r;
    EXPECT_EQ(free_columns(6), columns({{4, 23}}));
    EXPECT_EQ(free_columns(25), columns({{0, 12}, {25, 35}}));
    EXPECT_EQ(free_columns(65), columns({{0, 15}, {22, 26}}));
    EXPECT_EQ(free_columns(99), columns({{0, 12}, {24, 26}, {29, 35}, {39, 54}}));
    EXPECT_EQ(free_columns(133), columns({{0, 13}, {41, 41}, {44, 45}, {48, 50}}));
    EXPECT_EQ(free_columns(140), columns({{8, 9}, {12, 12}}));
}

// Free cells lie only in the three parts: the left part (columns 0 to 24, rows 6 to 140), the middle
// (columns 24 to 36, rows 10 to 131) and the right part (columns 39 to 54, rows 99 to 135).
TEST(Area6Tables, FreeCellsOnlyInTheThreeParts) {
    for (int c = 0; c < 55; ++c)
        for (int r = 0; r < 141; ++r) {
            if (cell(c, r) != 0) continue;
            const bool left = c <= 24 && r >= 6;
            const bool middle = c >= 24 && c <= 36 && r >= 10 && r <= 131;
            const bool right = c >= 39 && r >= 99 && r <= 135;
            EXPECT_TRUE(left || middle || right) << "free cell " << c << ", " << r;
        }
}

// No free cell's centre lies inside a wall or a slope step of any table. The one free cell that
// does is (0, 25), the corridor's west end under the given low wall (0, 485, 15, 61).
TEST(Area6Tables, NoFreeCellUnderAWall) {
    std::vector<std::pair<int, int>> under;
    for (const Box& b : every_wall())
        for (int c = 0; c < 55; ++c)
            for (int r = 0; r < 141; ++r) {
                const int x = c * 20 + 10, y = r * 20 + 10;
                if (cell(c, r) == 0 && x >= b.x && x < b.right() && y >= b.y && y < b.bottom()) under.push_back({c, r});
            }
    EXPECT_EQ(under, (std::vector<std::pair<int, int>>{{0, 25}}));
}

// The cells of a point, as the blockers write them: column trunc(x / 20), row trunc(y / 20).
std::pair<int, int> cell_of(int x, int y) { return {x / 20, y / 20}; }

std::vector<std::pair<int, int>> blocked_by(const Spawn& s) {
    std::vector<std::pair<int, int>> out;
    if (s.kind == 66) out = {cell_of(s.x - 13, s.y - 12), cell_of(s.x - 13, s.y - 32)};
    if (s.kind == 58 && (s.y == 567 || s.y == 963)) out = {cell_of(s.x + 7, s.y - 7), cell_of(s.x + 7, s.y + 13)};
    if (s.kind == 58 && (s.y == 689 || s.y == 2025))
        out = {cell_of(s.x - 3, s.y - 9), cell_of(s.x + 17, s.y - 9), cell_of(s.x - 3, s.y + 11), cell_of(s.x + 17, s.y + 11)};
    if (s.kind == 58 && s.y == 1813) out = {cell_of(s.x + 7, s.y + 7)};
    if (s.kind == 68)
        for (int dy : {0, 20})
            for (int dx : {-40, -20, 0, 20}) out.push_back(cell_of(s.x + dx, s.y + dy));
    return out;
}

// Every unit stands on a free cell; the cells that the blocking actors (grid blocker guns, crates,
// circle shooters, the hard game's extra gun among them) block while they stand are free in the
// map, so they open when the actor goes, except the four crates' own, which the map keeps blocked.
TEST(Area6Tables, UnitsAndBlockersCells) {
    for (const auto& table : {read_units(area6_unit_table), read_units(area6_unit_table_2p), read_units(area6_unit_table_hard)})
        for (const Unit& u : table) EXPECT_EQ(cell(u.column, u.row), 0) << "unit at " << u.column << ", " << u.row;
    const std::set<std::pair<int, int>> four = {{437, 1961}, {437, 2005}, {479, 2613}, {1020, 2764}};
    std::vector<Spawn> blockers = spawns();
    blockers.push_back({153, 963, 58, 0, 0});  // the hard game's extra gun
    int four_found = 0, checked = 0;
    for (const Spawn& s : blockers) {
        const bool kept_blocked = s.kind == 66 && four.count({s.x, s.y});
        four_found += kept_blocked;
        for (const auto& [c, r] : blocked_by(s)) {
            ++checked;
            EXPECT_EQ(cell(c, r), kept_blocked ? 1 : 0) << "kind " << s.kind << " at " << s.x << ", " << s.y << ": cell " << c << ", " << r;
        }
    }
    EXPECT_EQ(four_found, 4);
    EXPECT_EQ(checked, 14 * 2 + 2 + 4 + 1 + 2 + 4 * 8);
}

// ---- Playability ------------------------------------------------------------------------------------------

// A top-down player's position is its body's top-left corner; it touches a wall with any of its four
// probes (bottom, top, right, left), edges touching counting. The walk steps one pixel at a time
// between positions no probe touches, which a player can always walk.
class WallField {
public:
    static constexpr int x0 = -60, x1 = 1140, y0 = 0, y1 = 3000;
    static constexpr int width = x1 - x0, height = y1 - y0;

    explicit WallField(const std::vector<Box>& walls) : sums_(static_cast<std::size_t>((width + 1) * (height + 1)), 0) {
        std::vector<std::uint8_t> wall(static_cast<std::size_t>(width * height), 0);
        for (const Box& b : walls)
            for (int y = std::max(b.y, y0); y <= std::min(b.bottom(), y1 - 1); ++y)
                for (int x = std::max(b.x, x0); x <= std::min(b.right(), x1 - 1); ++x)
                    wall[static_cast<std::size_t>((y - y0) * width + (x - x0))] = 1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                at(x + 1, y + 1) = wall[static_cast<std::size_t>(y * width + x)] + at(x, y + 1) + at(x + 1, y) - at(x, y);
    }

    bool clear(int x, int y) const {
        return !touches(x + 11, y + 29, 15, 3) && !touches(x + 11, y + 6, 15, 3) && !touches(x + 26, y + 9, 2, 20) &&
               !touches(x + 9, y + 9, 2, 20);
    }

private:
    int& at(int x, int y) { return sums_[static_cast<std::size_t>(y * (width + 1) + x)]; }
    int at(int x, int y) const { return sums_[static_cast<std::size_t>(y * (width + 1) + x)]; }
    // Wall pixels in the closed rectangle [x, x + w] x [y, y + h].
    bool touches(int x, int y, int w, int h) const {
        const int a = std::max(x - x0, 0), b = std::max(y - y0, 0);
        const int c = std::min(x + w - x0, width - 1), d = std::min(y + h - y0, height - 1);
        if (a > c || b > d) return false;
        return at(c + 1, d + 1) - at(a, d + 1) - at(c + 1, b) + at(a, b) > 0;
    }
    std::vector<int> sums_;
};

using Position = std::pair<int, int>;
struct Stretch {
    const char* what;
    std::function<bool(int, int)> reached;
    std::function<bool(int, int)> allowed;
};

// Walks from the starts through the stretches in turn, each from the first place where the one
// before was reached; returns the stretches reached. The view keeps a player above y 2960.
std::vector<std::string> walk_the_loop(const WallField& field, std::vector<Position> from, const std::vector<Stretch>& stretches) {
    std::vector<std::string> reached;
    const auto anywhere = [](int, int) { return true; };
    for (const Stretch& s : stretches) {
        const auto& allowed = s.allowed ? s.allowed : std::function<bool(int, int)>(anywhere);
        std::vector<std::uint8_t> seen(static_cast<std::size_t>(WallField::width * WallField::height), 0);
        const auto index = [](int x, int y) { return static_cast<std::size_t>((y - WallField::y0) * WallField::width + x - WallField::x0); };
        std::deque<Position> queue;
        for (const auto& [x, y] : from)
            if (field.clear(x, y) && allowed(x, y) && !seen[index(x, y)]) {
                seen[index(x, y)] = 1;
                queue.push_back({x, y});
            }
        std::vector<Position> goal;
        while (!queue.empty()) {
            const auto [x, y] = queue.front();
            queue.pop_front();
            if (s.reached(x, y)) {
                goal.push_back({x, y});
                break;
            }
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& step : steps) {
                const int nx = x + step[0], ny = y + step[1];
                if (nx < WallField::x0 || nx >= WallField::x1 - 40 || ny < WallField::y0 || ny > 2960) continue;
                if (seen[index(nx, ny)] || !allowed(nx, ny) || !field.clear(nx, ny)) continue;
                seen[index(nx, ny)] = 1;
                queue.push_back({nx, ny});
            }
        }
        if (goal.empty()) break;
        reached.push_back(s.what);
        from = std::move(goal);
    }
    return reached;
}

const std::vector<Stretch>& loop() {
    static const std::vector<Stretch> stretches = {
        {"the top left, y < 173", [](int x, int y) { return y < 173 && x < 480; }, nullptr},
        {"x > 620 with y > 230", [](int x, int y) { return x > 620 && y > 230; }, nullptr},
        {"y > 2835 down a descent within x <= 715", [](int, int y) { return y > 2835; }, [](int x, int) { return x <= 715; }},
        {"x > 950 below the map", [](int x, int y) { return x > 950 && y > 2820; }, nullptr},
        {"y < 1673 between the arena walls", [](int x, int y) { return y < 1673 && x + 9 > 826 && x + 28 < 1053; }, nullptr},
        {"y < 1294 above them", [](int, int y) { return y < 1294; }, nullptr},
    };
    return stretches;
}

TEST(Area6Tables, ThePlayersWalkTheLoopFromTheStart) {
    const WallField field(every_wall());
    EXPECT_TRUE(field.clear(155, 2894) && field.clear(135, 2894)) << "the players' start";
    std::vector<std::string> all;
    for (const Stretch& s : loop()) all.push_back(s.what);
    EXPECT_EQ(walk_the_loop(field, {{155, 2894}, {135, 2894}}, loop()), all);
}

TEST(Area6Tables, ThePlayersWalkOnFromTheCheckpoint) {
    // After the checkpoint only the two sections are built.
    const WallField field(section_walls());
    EXPECT_TRUE(field.clear(720, 2910) && field.clear(720, 2940)) << "the checkpoint's start";
    const std::vector<Stretch> rest(loop().begin() + 3, loop().end());
    std::vector<std::string> all;
    for (const Stretch& s : rest) all.push_back(s.what);
    EXPECT_EQ(walk_the_loop(field, {{720, 2910}, {720, 2940}}, rest), all);
}

// Every place a player can walk to from the start, all sections built.
std::vector<std::uint8_t> walkable_from_start(const WallField& field) {
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(WallField::width * WallField::height), 0);
    const auto index = [](int x, int y) { return static_cast<std::size_t>((y - WallField::y0) * WallField::width + x - WallField::x0); };
    std::deque<Position> queue{{155, 2894}};
    seen[index(155, 2894)] = 1;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            const int nx = x + step[0], ny = y + step[1];
            if (nx < WallField::x0 || nx >= WallField::x1 - 40 || ny < WallField::y0 || ny > 2960) continue;
            if (seen[index(nx, ny)] || !field.clear(nx, ny)) continue;
            seen[index(nx, ny)] = 1;
            queue.push_back({nx, ny});
        }
    }
    return seen;
}

// The two-player view's hold windows: while the view's top lies in the band, a player in the window's
// part of the map who passes its test holds the view. Each sits where the map narrows, so that both a
// player who holds (left behind in a side pocket or short of the narrowing) and one who does not can
// stand there in view.
TEST(Area6Tables, HoldWindowsSitWhereBothSidesCanBeWalked) {
    struct Window {
        const char* what;
        int part_x0, part_x1;  // the part of the map the route passes the window in
        int view_over, view_under;
        std::function<bool(int, int)> holds;
    };
    const Window windows[] = {
        {"the climb, view 1303..1320", 0, 330, 1303, 1320, [](int x, int y) { return x > 196 && y > 1488; }},
        {"the climb, view 1070..1082", 0, 330, 1070, 1082, [](int x, int y) { return x > 79 && y > 1259; }},
        {"the descent, view 1360..1410", 400, 716, 1360, 1410, [](int x, int) { return x < 559 || x > 621; }},
        {"the descent, view 1811..1827", 400, 716, 1811, 1827, [](int x, int y) { return x > 520 && y < 1846; }},
        {"the descent, view 2035..2052", 400, 716, 2035, 2052, [](int x, int y) { return x > 520 && y < 2078; }},
        {"the descent, view 2190..2203", 400, 716, 2190, 2203, [](int x, int) { return x < 558; }},
        {"the descent, view 2588..2613", 400, 716, 2588, 2613, [](int x, int y) { return x > 668 && y < 2614; }},
        {"the last column's foot, view 2638..2686", 720, 1100, 2638, 2686, [](int x, int y) { return x < 959 && y > 2767; }},
    };
    const WallField field(every_wall());
    const std::vector<std::uint8_t> walkable = walkable_from_start(field);
    const auto index = [](int x, int y) { return static_cast<std::size_t>((y - WallField::y0) * WallField::width + x - WallField::x0); };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.what);
        int holding = 0, free = 0;
        // A player in view of some view top in the band: y from the band's top to its bottom + 240.
        for (int y = w.view_over + 1; y < w.view_under + 240; ++y)
            for (int x = w.part_x0; x < w.part_x1; ++x) {
                if (!walkable[index(x, y)]) continue;
                ++(w.holds(x, y) ? holding : free);
            }
        EXPECT_GT(holding, 0) << "no place a player can reach holds the view";
        EXPECT_GT(free, 0) << "every place in view holds the view";
    }
}

// The players' route through the map, body centres: up the left part, east along the top, down the
// middle, east along the bottom and up the right part to the arena.
std::vector<std::pair<int, int>> route_cells() {
    const std::vector<std::pair<int, int>> corners = {{170, 2910}, {170, 190}, {640, 190}, {640, 2900}, {990, 2900}, {990, 1600}};
    std::set<std::pair<int, int>> cells;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const auto [ax, ay] = corners[i - 1];
        const auto [bx, by] = corners[i];
        const int n = std::max(std::abs(bx - ax), std::abs(by - ay));
        for (int k = 0; k <= n; k += 5) {
            const int x = ax + (bx - ax) * k / n, y = ay + (by - ay) * k / n;
            if (x / 20 < 55 && y / 20 < 141 && cell(x / 20, y / 20) == 0) cells.insert({x / 20, y / 20});
        }
    }
    return {cells.begin(), cells.end()};
}

// Every grid unit finds a path from its cell to the nearest free cell of the players' route.
TEST(Area6Tables, EveryUnitsPathReachesTheRoute) {
    init_globals();
    init_unit_grid(grid_rows + 1, grid_cols + 1);
    for (int c = 0; c < 55; ++c)
        for (int r = 0; r < 141; ++r) walk_grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = cell(c, r);
    walk_grid_changed();
    const std::vector<std::pair<int, int>> route = route_cells();
    ASSERT_GT(route.size(), 100u);
    int searched = 0;
    for (const auto& table : {read_units(area6_unit_table), read_units(area6_unit_table_2p), read_units(area6_unit_table_hard)})
        for (const Unit& u : table) {
            std::pair<int, int> target{-1, -1};
            int best = 1 << 30;
            for (const auto& [c, r] : route) {
                const int d = std::abs(c - u.column) + std::abs(r - u.row);
                if (d > 0 && d < best) {
                    best = d;
                    target = {c, r};
                }
            }
            current_unit = std::make_shared<c_unit>();
            current_unit->x = static_cast<float>(u.column * 20 + 10);
            current_unit->y = static_cast<float>(u.row * 20 + 10);
            const int found = find_unit_path(target.first * 20 + 10, target.second * 20 + 10);
            EXPECT_EQ(found, 1) << "unit at " << u.column << ", " << u.row << " to the route at " << target.first << ", " << target.second;
            ++searched;
        }
    EXPECT_EQ(searched, 79);
    init_globals();
}

}  // namespace test_level_tables_area6
}  // namespace zv
