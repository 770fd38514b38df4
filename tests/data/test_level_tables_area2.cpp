// The area-2 tables as the game builds them: sizes, the ranges and invariants every table keeps,
// the rows the area is known by, the make-up the backdrop cache relies on (the tile mosaics inside
// the six captured rectangles), and whether the ground can be played: the script's take-off points
// and the crawlers' floors stand on boxes, and a player who walks and jumps by the player's own
// numbers gets from the start floor up the three shafts to the arena.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/level_table_records.h"
#include "data/level_tables.h"

namespace zv {
namespace test_level_tables_area2 {

// ---- The records ----------------------------------------------------------------------------------------

using test::Box;
using test::Prop;
using test::Spawn;
using test::describe;

std::vector<Box> boxes() { return test::read_boxes(area2_box_table); }

std::vector<Prop> props() { return test::read_props(area2_prop_table); }

std::vector<Spawn> spawns() { return test::read_spawns(area2_spawn_table); }

// The prop kinds by what becomes of them.
bool is_live_kind(int kind) { return (kind >= 1 && kind <= 24) || kind == 48 || kind == 89; }
bool is_backdrop_kind(int kind) {
    return (kind >= 25 && kind <= 47) || (kind >= 50 && kind <= 88) || (kind >= 90 && kind <= 98);
}

// The six rectangles the backdrop cache captures.
struct Rect {
    int x, y, w, h;
    bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    // How far a point lies outside, in whole pixels (0 inside).
    int distance(int px, int py) const {
        const int dx = std::max({x - px, px - (x + w - 1), 0});
        const int dy = std::max({y - py, py - (y + h - 1), 0});
        return std::max(dx, dy);
    }
};
const std::array<Rect, 6> k_cache_rects = {{
    {1105, 1430, 640, 200},
    {1745, 1430, 525, 200},
    {1997, 1183, 332, 247},
    {2698, 726, 267, 450},
    {2658, 1176, 307, 145},
    {1085, 1630, 300, 310},
}};

// ---- Sizes, invariants and ranges --------------------------------------------------------------------------------

TEST(Area2Tables, SizesAndLastStarts) {
    struct Row {
        const char* table;
        std::size_t elements, elements_expected;
        int last_start, last_start_expected;
    };
    const std::vector<Row> rows = {
        {"boxes", area2_box_table.size(), 280, last_record_start(area2_box_table, k_box_record_size), 275},
        {"props", area2_prop_table.size(), 16686, last_record_start(area2_prop_table, k_prop_record_size), 16683},
        {"spawns", area2_spawn_table.size(), 170, last_record_start(area2_spawn_table, k_spawn_record_size), 165},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.elements, r.elements_expected) << r.table;
        EXPECT_EQ(r.last_start, r.last_start_expected) << r.table;
    }
}

TEST(Area2Tables, RecordInvariants) {
    const std::vector<Box> bs = boxes();
    for (std::size_t i = 0; i < bs.size(); ++i) {
        const Box& b = bs[i];
        EXPECT_TRUE(b.w >= 2 && b.w <= 2563 && b.h >= 1 && b.h <= 3000) << describe(b);
        // Records 0 to 25 are solid, 26 to 55 platforms four pixels thick.
        EXPECT_EQ(b.kind, i <= 25 ? 0 : 1) << "record " << i << ' ' << describe(b);
        if (i >= 26) {
            EXPECT_EQ(b.h, 4) << "record " << i << ' ' << describe(b);
        }
    }
    std::set<int> kinds;
    for (const Prop& p : props()) {
        EXPECT_TRUE(p.kind >= 1 && p.kind <= 98) << p.x << ", " << p.y << " kind " << p.kind;
        kinds.insert(p.kind);
    }
    EXPECT_EQ(kinds.size(), 98u) << "every kind from 1 to 98 occurs";
    test::expect_blanks_only_as_blank_records(spawns());
}

TEST(Area2Tables, CoordinateRanges) {
    test::expect_extents(boxes(), props(), spawns(), {{0, 4101}, {541, 2000}, {-56, 3981}, {504, 1967}, {0, 3362}, {0, 1931}});
}

// ---- Boxes -------------------------------------------------------------------------------------------------------

TEST(Area2Tables, TerrainAndArenaBoxes) {
    const std::vector<Box> bs = boxes();
    ASSERT_EQ(bs.size(), 56u);
    const std::vector<Box> terrain = {
        {0, 1947, 1417, 53, 0},  {0, 1782, 1114, 26, 0},  {1386, 1638, 922, 309, 0}, {2275, 1329, 730, 309, 0},
        {2006, 603, 699, 586, 0}, {2971, 744, 1130, 585, 0}, {1085, 1410, 29, 372, 0}, {1947, 1163, 59, 342, 0},
        {2676, 577, 874, 26, 0},
    };
    EXPECT_EQ(std::vector<Box>(bs.begin(), bs.begin() + 9), terrain);
    // The arena's ground: the sill, twelve pieces side by side with their tops at 541, and four
    // stepping down the right edge, all between x 3511 and 3867.
    EXPECT_EQ(bs[9], (Box{3511, 603, 39, 5, 0}));
    for (int i = 10; i < 22; ++i) {
        const Box& b = bs[static_cast<std::size_t>(i)];
        EXPECT_EQ(b.y, 541) << "record " << i;
        EXPECT_TRUE(b.w >= 9 && b.w <= 53 && b.h >= 10 && b.h <= 84) << "record " << i << ' ' << describe(b);
        if (i > 10) {
            EXPECT_EQ(b.x, bs[static_cast<std::size_t>(i) - 1].right()) << "record " << i << " is beside the one before";
        }
    }
    EXPECT_EQ(bs[10].x, bs[9].right()) << "the pieces begin where the sill ends";
    EXPECT_EQ(bs[22].x, 3807);
    EXPECT_EQ(bs[22].y, 590);
    EXPECT_EQ(bs[25].x, 3834);
    EXPECT_EQ(bs[25].y, 621);
    for (int i = 23; i < 26; ++i) {
        const Box& b = bs[static_cast<std::size_t>(i)];
        const Box& before = bs[static_cast<std::size_t>(i) - 1];
        EXPECT_GT(b.x, before.x) << "record " << i;
        EXPECT_GT(b.y, before.y) << "record " << i << " steps down";
    }
    const auto [arena_left, arena_right] =
        span_of(std::vector<Box>(bs.begin() + 9, bs.begin() + 26), [](const Box& b) { return b.x; });
    EXPECT_EQ(arena_left, 3511);
    EXPECT_LE(arena_right, 3867);
    EXPECT_EQ(std::max_element(bs.begin() + 9, bs.begin() + 26, [](const Box& a, const Box& b) { return a.right() < b.right(); })->right(), 3867);
}

TEST(Area2Tables, PlatformsClimbTheShafts) {
    const std::vector<Box> bs = boxes();
    ASSERT_EQ(bs.size(), 56u);
    EXPECT_EQ(bs[26], (Box{1331, 1898, 55, 4, 1}));
    EXPECT_EQ(bs[28], bs[26]) << "record 28 doubles record 26";
    // Each shaft's platforms lie inside its walls and rise record by record (record 28, the double,
    // aside); the two ledges between the first and second shafts are 141 wide.
    struct Shaft {
        std::size_t first, last;
        int left, right, top, bottom;
    };
    const std::vector<Shaft> shafts = {
        {26, 32, 1114, 1386, 1666, 1898},
        {33, 34, 1386, 2006, 1503, 1510},
        {35, 43, 2006, 2275, 1341, 1583},
        {44, 55, 2705, 2971, 753, 1275},
    };
    for (const Shaft& s : shafts) {
        int lowest = 1 << 30, highest = -(1 << 30), previous = 1 << 30;
        for (std::size_t i = s.first; i <= s.last; ++i) {
            const Box& b = bs[i];
            EXPECT_TRUE(b.x >= s.left && b.right() <= s.right) << "record " << i << ' ' << describe(b);
            lowest = std::min(lowest, b.y);
            highest = std::max(highest, b.y);
            if (i == 28) continue;
            if (s.first != 33) {
                EXPECT_LT(b.y, previous) << "record " << i << " is above the one before";
            }
            previous = b.y;
        }
        EXPECT_EQ(lowest, s.top) << "records " << s.first << " to " << s.last;
        EXPECT_EQ(highest, s.bottom) << "records " << s.first << " to " << s.last;
    }
    EXPECT_EQ(bs[33], (Box{1409, 1503, 141, 4, 1}));
    EXPECT_EQ(bs[34], (Box{1762, 1510, 141, 4, 1}));
    // Widths 36 to 266, most of them 47 or 55.
    const std::vector<Box> platforms(bs.begin() + 26, bs.end());
    EXPECT_EQ(span_of(platforms, [](const Box& b) { return b.w; }), std::make_pair(36, 266));
    const auto common = std::count_if(platforms.begin(), platforms.end(), [](const Box& b) { return b.w == 47 || b.w == 55; });
    EXPECT_GT(common * 2, static_cast<long>(platforms.size()));
}

// ---- Props ---------------------------------------------------------------------------------------------------------

TEST(Area2Tables, LivePropKindsCountsAndHeights) {
    struct Row {
        int kind, count, y_low, y_high;
    };
    const std::vector<Row> rows = {
        {1, 53, 764, 1967},   {2, 24, 759, 1904},   {3, 24, 759, 1904},   {4, 26, 793, 1917},  {5, 3, 763, 1657},
        {6, 34, 504, 1839},   {7, 21, 594, 1799},   {8, 3, 594, 1799},    {9, 26, 666, 1869},  {10, 184, 732, 1929},
        {11, 185, 732, 1929}, {12, 4, 732, 1929},   {13, 12, 732, 1929},  {14, 7, 732, 1929}, {15, 15, 732, 1929},
        {16, 17, 877, 1873},  {17, 29, 877, 1873},  {18, 12, 877, 1873},  {19, 1, 633, 633},   {20, 1, 663, 663},
        {21, 1, 631, 631},    {22, 11, 863, 1848},  {23, 8, 863, 1848},   {24, 12, 863, 1848}, {48, 1, 586, 586},
        {89, 25, 776, 1794},  {49, 8, 990, 1904},
    };
    std::map<int, std::vector<Prop>> by_kind;
    for (const Prop& p : props()) by_kind[p.kind].push_back(p);
    for (const Row& r : rows) {
        const std::vector<Prop>& of_kind = by_kind[r.kind];
        EXPECT_EQ(static_cast<int>(of_kind.size()), r.count) << "kind " << r.kind;
        for (const Prop& p : of_kind)
            EXPECT_TRUE(p.y >= r.y_low && p.y <= r.y_high) << "kind " << r.kind << " at " << p.x << ", " << p.y;
    }
    // The ends of the shared height ranges are reached.
    struct Group {
        std::vector<int> kinds;
        int y_low, y_high;
    };
    for (const Group& g : std::vector<Group>{{{2, 3}, 759, 1904}, {{4}, 793, 1917}, {{6}, 504, 1839},
                                            {{10, 11, 12, 13, 14, 15}, 732, 1929}, {{16, 17, 18}, 877, 1873},
                                            {{22, 23, 24}, 863, 1848}, {{89}, 776, 1794}}) {
        std::vector<Prop> members;
        for (int kind : g.kinds) members.insert(members.end(), by_kind[kind].begin(), by_kind[kind].end());
        EXPECT_EQ(span_of(members, [](const Prop& p) { return p.y; }), std::make_pair(g.y_low, g.y_high)) << "kind " << g.kinds[0];
    }
    // The kinds that stand in rows take only their row heights, and every one of them.
    struct Heights {
        int kind;
        std::set<int> ys;
    };
    for (const Heights& h : std::vector<Heights>{{1, {764, 1349, 1658, 1967}}, {5, {763, 1348, 1657}}, {7, {594, 1180, 1799}},
                                               {8, {594, 1180, 1799}}, {9, {666, 1252, 1868, 1869}}}) {
        std::set<int> seen;
        for (const Prop& p : by_kind[h.kind]) seen.insert(p.y);
        EXPECT_EQ(seen, h.ys) << "kind " << h.kind;
    }
    // The four large pieces at the arena.
    for (const Prop& single : std::vector<Prop>{{3708, 633, 19}, {3513, 663, 20}, {3933, 631, 21}, {3708, 586, 48}})
        EXPECT_EQ(by_kind[single.kind], std::vector<Prop>{single}) << "kind " << single.kind;
    // Kind 49 at the right ends of platforms.
    std::set<std::pair<int, int>> hidden;
    for (const Prop& p : by_kind[49]) hidden.insert({p.x, p.y});
    EXPECT_EQ(hidden, (std::set<std::pair<int, int>>{{1385, 1904}, {1376, 1672}, {2266, 1493}, {2266, 1442}, {2267, 1347},
                                                     {2960, 1181}, {2959, 1133}, {2959, 990}}));
    // The rows begin where they are known to: kind 1 on the start floor from x 23, kinds 7 and 9
    // left of the area.
    EXPECT_EQ(span_of(by_kind[1], [](const Prop& p) { return p.x; }).first, 23);
    EXPECT_EQ(span_of(by_kind[7], [](const Prop& p) { return p.x; }).first, -56);
    EXPECT_EQ(span_of(by_kind[9], [](const Prop& p) { return p.x; }).first, -40);
}

TEST(Area2Tables, PropGroupsAndDepthPasses) {
    int live = 0, backdrop = 0, hidden = 0;
    std::map<int, int> count;
    for (const Prop& p : props()) {
        ++count[p.kind];
        if (is_live_kind(p.kind)) ++live;
        else if (is_backdrop_kind(p.kind)) ++backdrop;
        else if (p.kind == 49) ++hidden;
    }
    EXPECT_EQ(live, 739);
    EXPECT_EQ(backdrop, 4815);
    EXPECT_EQ(hidden, 8);
    // The three depth passes, back to front.
    struct Pass {
        std::vector<std::pair<int, int>> kinds;  // inclusive ranges
        int records;
    };
    for (const Pass& pass : std::vector<Pass>{{{{22, 98}}, 4880}, {{{9, 15}, {19, 21}}, 436}, {{{1, 8}, {16, 18}}, 246}}) {
        int n = 0;
        for (const auto& [kind, c] : count)
            for (const auto& [low, high] : pass.kinds)
                if (kind >= low && kind <= high) n += c;
        EXPECT_EQ(n, pass.records) << "the pass from kind " << pass.kinds[0].first;
    }
    // The commonest backdrop kinds, and that no other kind comes near them.
    const std::map<int, int> commonest = {{52, 772}, {51, 748}, {57, 215}, {60, 215}, {59, 200}, {58, 186}};
    for (const auto& [kind, c] : commonest) EXPECT_EQ(count[kind], c) << "kind " << kind;
    for (const auto& [kind, c] : count)
        if (commonest.count(kind) == 0) {
            EXPECT_LT(c, 186) << "kind " << kind;
        }
}

TEST(Area2Tables, BackdropTilesLieInTheCachedRectangles) {
    int inside = 0, near = 0;
    std::vector<Prop> backdrop;
    for (const Prop& p : props()) {
        if (!is_backdrop_kind(p.kind)) continue;
        backdrop.push_back(p);
        int distance = 1 << 30;
        for (const Rect& r : k_cache_rects) distance = std::min(distance, r.distance(p.x, p.y));
        if (distance == 0) ++inside;
        else if (distance <= 11) ++near;
        else ADD_FAILURE() << "kind " << p.kind << " at " << p.x << ", " << p.y << " lies " << distance << " px outside";
    }
    EXPECT_EQ(inside, 4711);
    EXPECT_EQ(near, 104);
    EXPECT_EQ(span_of(backdrop, [](const Prop& p) { return p.x; }), std::make_pair(1094, 2963));
    EXPECT_EQ(span_of(backdrop, [](const Prop& p) { return p.y; }), std::make_pair(737, 1935));
    // The rectangle test itself, at the edges of the first rectangle and the sixth.
    struct Case {
        int x, y, distance;
    };
    for (const Case& c : {Case{1105, 1430, 0}, Case{1744, 1629, 0}, Case{1104, 1430, 1}, Case{1745, 1500, 1},
                          Case{1117, 1419, 11}, Case{1117, 1418, 12}})
        EXPECT_EQ(k_cache_rects[0].distance(c.x, c.y), c.distance) << c.x << ", " << c.y;
    EXPECT_TRUE(k_cache_rects[5].holds(1094, 1935));
    EXPECT_FALSE(k_cache_rects[5].holds(1094, 1940));
}

// A dense mosaic: most backdrop tiles have a neighbour one tile across (25) or down (23).
TEST(Area2Tables, BackdropTilesFormMosaics) {
    std::set<std::pair<int, int>> at;
    std::vector<Prop> backdrop;
    for (const Prop& p : props())
        if (is_backdrop_kind(p.kind)) {
            at.insert({p.x, p.y});
            backdrop.push_back(p);
        }
    int with_neighbour = 0;
    for (const Prop& p : backdrop)
        if (at.count({p.x + 25, p.y}) || at.count({p.x - 25, p.y}) || at.count({p.x, p.y + 23}) || at.count({p.x, p.y - 23}))
            ++with_neighbour;
    EXPECT_GT(with_neighbour * 100, static_cast<int>(backdrop.size()) * 95);
}

TEST(Area2Tables, PropTellingRows) {
    const std::vector<Prop> ps = props();
    EXPECT_EQ(ps.front(), (Prop{23, 1967, 1}));
    EXPECT_EQ(ps.back(), (Prop{2933, 819, 56}));
    EXPECT_EQ(std::count(ps.begin(), ps.end(), Prop{1299, 1871, 57}), 2);
}

// ---- Spawns ------------------------------------------------------------------------------------------------------

TEST(Area2Tables, SpawnKindsAndGivenRecords) {
    const std::vector<Spawn> ss = spawns();
    ASSERT_EQ(ss.size(), 34u);
    // Every record but the blanks is given.
    const std::vector<Spawn> given = {
        {118, 1867, 2, -1, 3},  {1570, 1573, 2, -1, 1}, {2762, 1272, 2, -1, 4}, {2901, 1272, 2, -1, 5},
        {538, 1931, 7, 1, 0},   {1126, 1931, 7, 1, 0},  {1482, 1622, 7, 1, 0},  {1427, 1485, 7, 2, 0},
        {2943, 912, 7, 1, 0},   {1015, 1931, 9, -1, 0}, {1467, 1485, 9, -1, 0}, {2556, 1307, 9, -1, 0},
        {2967, 1231, 16, 0, 23}, {2967, 927, 16, 0, 25}, {622, 1928, 8, 0, 0},  {2211, 1619, 8, 0, 0},
        {2670, 1310, 8, 0, 0},  {963, 1900, 14, 0, 0},  {2620, 1282, 14, 0, 0}, {3362, 697, 14, 0, 0},
        {1342, 1583, 15, 0, 0}, {2042, 1329, 15, 0, 0}, {2147, 1473, 15, 0, 0}, {2239, 1276, 15, 0, 0},
        {2920, 807, 15, 0, 0},  {1209, 1785, 18, 0, 0}, {1779, 1481, 18, 0, 0}, {1876, 1481, 18, 0, 0},
        {2808, 991, 18, 0, 0},  {2759, 802, 18, 0, 0},
    };
    for (const Spawn& g : given) EXPECT_EQ(std::count(ss.begin(), ss.end(), g), 1) << g.x << ", " << g.y << " kind " << g.kind;
    std::map<int, int> count;
    for (const Spawn& s : ss) ++count[s.kind];
    EXPECT_EQ(count, (std::map<int, int>{{0, 4}, {2, 4}, {7, 5}, {8, 3}, {9, 3}, {14, 3}, {15, 5}, {16, 2}, {18, 5}}));
}

TEST(Area2Tables, SpawnOrder) {
    const std::vector<Spawn> ss = spawns();
    ASSERT_EQ(ss.size(), 34u);
    EXPECT_EQ(ss.front(), (Spawn{538, 1931, 7, 1, 0}));
    EXPECT_EQ(ss.back(), (Spawn{3362, 697, 14, 0, 0}));
    const std::set<std::size_t> blanks = {7, 12, 15, 20};
    for (std::size_t i = 0; i < ss.size(); ++i)
        EXPECT_EQ(ss[i].kind == 0, blanks.count(i) == 1) << "record " << i;
    // The late six: the three running gunners, one gunner and two pods.
    std::multiset<int> late;
    for (std::size_t i = 28; i < 34; ++i) late.insert(ss[i].kind);
    EXPECT_EQ(late, (std::multiset<int>{8, 9, 9, 9, 14, 14}));
    // Before them the records follow the climb: the corridor first, the third shaft last.
    EXPECT_LT(ss[1].x, 1114);
    for (std::size_t i = 21; i < 28; ++i) EXPECT_GE(ss[i].x, 2705) << "record " << i;
}

// ---- Where the script and the crawlers need ground ----------------------------------------------------------------

constexpr int k_player_height = 33;  // a player stands at y = top - 33
// The feet of a standing player are tested at x + 8, within 3 pixels left of a box and its right edge.
bool feet_on(const Box& b, int x) { return b.x - 3 <= x + 8 && x + 8 <= b.right(); }

// The top of the first box under (x, y): the one whose top is the nearest at or below y.
std::optional<Box> box_under(const std::vector<Box>& bs, int x, int y) {
    std::optional<Box> found;
    for (const Box& b : bs)
        if (b.x <= x && x < b.right() && b.y >= y && (!found || b.y < found->y)) found = b;
    return found;
}

TEST(Area2Tables, TheScriptsPointsStandOnBoxes) {
    const std::vector<Box> bs = boxes();
    struct Point {
        const char* what;
        int x_low, x_high, y;
    };
    // The first climb's take-off points (1340 and 1357, 1633) and the range between them, the
    // second climb's (2225, 1308).
    for (const Point& p : {Point{"first take-off", 1340, 1365, 1633}, Point{"second take-off", 2225, 2225, 1308}})
        for (int x = p.x_low; x <= p.x_high; ++x)
            EXPECT_TRUE(std::any_of(bs.begin(), bs.end(), [&](const Box& b) { return b.y - k_player_height == p.y && feet_on(b, x); }))
                << p.what << " at x " << x;
}

TEST(Area2Tables, EveryPodHangsOverItsCrawlersFloor) {
    const std::vector<Box> bs = boxes();
    // A crawler drops from its pod and stops at the floor its x names; the box under it must have
    // its top 24 below that floor. The pod at x 1990 comes from the script on "hard".
    struct Pod {
        int x, y, floor;
    };
    const std::vector<Spawn> ss = spawns();
    for (const Pod& pod : {Pod{963, 1900, 1923}, Pod{2620, 1282, 1305}, Pod{3362, 697, 720}, Pod{1990, 1591, 1614}}) {
        const std::optional<Box> under = box_under(bs, pod.x, pod.y);
        ASSERT_TRUE(under.has_value()) << "pod at " << pod.x;
        EXPECT_EQ(under->y - 24, pod.floor) << "pod at " << pod.x << " over " << describe(*under);
        if (pod.x != 1990) {
            EXPECT_EQ(std::count(ss.begin(), ss.end(), Spawn{pod.x, pod.y, 14, 0, 0}), 1) << pod.x;
        }
    }
}

// ---- The climb: a player walking and jumping by the player's numbers ------------------------------------------

constexpr float k_jump_speed = 4.1f, k_gravity = 0.14f, k_fastest_fall = -5.0f, k_walk_off_speed = -0.8f;
constexpr float k_air_step = 1.2f;  // 1 or 2 pixels a frame, 2 every fifth frame

// The player's box rules as numbers: the point tested (x + dx, y + dy) and the margins left of and
// above the box.
struct Probe {
    int dx, dy, left, top;
    bool in(const Box& b, float x, float y) const {
        const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
        return b.x - left <= px && px <= b.right() && b.y - top <= py && py <= b.bottom();
    }
};
constexpr Probe k_right_wall{16, 9, 3, 17}, k_left_wall{0, 9, 3, 17}, k_head{3, 6, 13, 4}, k_feet{8, 26, 3, 7};

bool walled(const std::vector<Box>& bs, float x, float y) {
    return std::any_of(bs.begin(), bs.end(),
                       [&](const Box& b) { return b.kind == 0 && (k_right_wall.in(b, x, y) || k_left_wall.in(b, x, y)); });
}

// Where a player standing at (x, y) rests: the last box in table order whose top holds the feet.
std::optional<std::size_t> support(const std::vector<Box>& bs, float x, float y) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < bs.size(); ++i)
        if (k_feet.in(bs[i], x, y + 1.0f)) found = i;
    return found;
}

struct Landing {
    std::size_t box;
    int x;
};

// A flight from (x, y) with the given speed and drift (-1, 0, 1) until the feet come down on a
// box. A landing counts only when the feet (y + 33) passed at least 4 pixels above the box's top
// on the way, so a jump that barely grazes a top is not taken for a step. Kind-1 platforms hold
// while the view is over the player, which the climbing camera keeps.
constexpr int k_landing_margin = 4;
std::optional<Landing> fly(const std::vector<Box>& bs, float x, float y, float vy, int drift) {
    float highest = y;
    for (int frame = 0; frame < 400 && y < 2100.0f; ++frame) {
        y -= vy;  // the player moves, then gravity acts
        if (vy > k_fastest_fall) vy -= k_gravity;
        x += static_cast<float>(drift) * k_air_step;
        highest = std::min(highest, y);
        for (std::size_t i = 0; i < bs.size(); ++i) {
            const Box& b = bs[i];
            if (b.kind == 0 && k_right_wall.in(b, x, y)) x -= k_air_step;
            if (b.kind == 0 && k_left_wall.in(b, x, y)) x += k_air_step;
            if (b.kind == 0 && k_head.in(b, x, y)) {
                vy = -0.2f;
                y += 2.0f;
            }
            if (vy < 0.0f && k_feet.in(b, x, y)) {
                if (highest + k_player_height > static_cast<float>(b.y - k_landing_margin)) return std::nullopt;
                return Landing{i, static_cast<int>(x)};
            }
        }
    }
    return std::nullopt;
}

// Every box a player can stand on, walking and jumping from a point of the start floor.
std::set<std::size_t> reachable_boxes(const std::vector<Box>& bs, int start_x) {
    std::set<std::pair<std::size_t, int>> seen;
    std::queue<std::pair<std::size_t, int>> open;
    const auto visit = [&](std::size_t box, int x) {
        if (seen.insert({box, x}).second) open.push({box, x});
    };
    visit(0, start_x);
    while (!open.empty()) {
        const auto [box, x] = open.front();
        open.pop();
        const float y = static_cast<float>(bs[box].y - k_player_height);
        for (int step : {-1, 1}) {
            const float nx = static_cast<float>(x + step);
            if (walled(bs, nx, y)) continue;
            if (const std::optional<std::size_t> under = support(bs, nx, y)) {
                if (bs[*under].y >= bs[box].y - 7) visit(*under, x + step);
            } else if (const std::optional<Landing> l = fly(bs, nx, y, k_walk_off_speed, step)) {
                visit(l->box, l->x);
            }
        }
        if (x % 2 != 0) continue;  // a jump every other pixel is enough to find every landing
        for (int drift : {-1, 0, 1})
            if (const std::optional<Landing> l = fly(bs, static_cast<float>(x), y, k_jump_speed, drift)) visit(l->box, l->x);
    }
    std::set<std::size_t> out;
    for (const auto& [box, x] : seen) out.insert(box);
    return out;
}

TEST(Area2Tables, TheClimbReachesTheArena) {
    const std::vector<Box> bs = boxes();
    const std::set<std::size_t> reached = reachable_boxes(bs, 30);
    // Each stage of the climb: the upper corridor, the mass over the second shaft's exit, the walk
    // under the arena (the arena's own floor is the top of record 5 between x 3550 and 3867).
    struct Stage {
        const char* what;
        std::size_t box;
    };
    for (const Stage& s : {Stage{"the first shaft's take-off platform", 32}, Stage{"the upper corridor", 2},
                           Stage{"the second shaft's take-off platform", 43}, Stage{"the mass at y 1329", 3},
                           Stage{"the third shaft's top platform", 55}, Stage{"the walk to the arena", 5}})
        EXPECT_EQ(reached.count(s.box), 1u) << s.what;
    // Every platform of the three shafts is used: each is reached.
    for (std::size_t i = 26; i < 56; ++i)
        if (i != 33 && i != 34) {
            EXPECT_EQ(reached.count(i), 1u) << "platform " << i << ' ' << describe(bs[i]);
        }
}

// The flight on a small fixture: a floor (top 1000) and one platform 55 wide, reached from x 90
// on the floor with the drift given, or stopped by a solid ceiling.
TEST(Area2Tables, TheClimbChecksJumpReach) {
    struct Case {
        const char* what;
        int platform_x, climb, drift;
        bool ceiling;
        bool lands;
    };
    const std::vector<Case> cases = {
        {"straight up, 58 higher", 80, 58, 0, false, true},
        {"straight up, 59 higher: the feet do not clear the top by 4", 80, 59, 0, false, false},
        {"50 higher and 55 to the right", 155, 50, 1, false, true},
        {"50 higher and 60 to the right", 160, 50, 1, false, false},
        {"a solid box over the jump", 80, 40, 0, true, false},
    };
    for (const Case& c : cases) {
        std::vector<Box> bs = {{0, 1000, 100, 50, 0}, {c.platform_x, 1000 - c.climb, 55, 4, 1}};
        if (c.ceiling) bs.push_back({0, 1000 - c.climb - 30, 400, 10, 0});
        const std::optional<Landing> l = fly(bs, 90.0f, static_cast<float>(1000 - k_player_height), k_jump_speed, c.drift);
        EXPECT_EQ(l.has_value() && l->box == 1, c.lands) << c.what;
    }
}

// The climb check finds a gap it cannot jump: one shaft-3 platform raised 20 pixels is out of reach,
// and without the second shaft the mass at y 1329 is never reached.
TEST(Area2Tables, TheClimbCheckSeesAMissingStep) {
    struct Case {
        const char* what;
        std::size_t changed;
        int raise;
        std::size_t must_miss;
    };
    for (const Case& c : {Case{"a shaft-3 step too high", 45, 40, 45}, Case{"the second shaft's first platform gone", 35, 400, 3}}) {
        std::vector<Box> bs = boxes();
        bs[c.changed].y -= c.raise;
        EXPECT_EQ(reachable_boxes(bs, 30).count(c.must_miss), 0u) << c.what;
    }
    // A jump from the top platform passes y 700 right of x 2930, as the third climb's end needs.
    const std::vector<Box> bs = boxes();
    const Box& top = bs[55];
    float y = static_cast<float>(top.y - k_player_height), vy = k_jump_speed, highest = y;
    while (vy > 0.0f) {
        y -= vy;
        vy -= k_gravity;
        highest = std::min(highest, y);
    }
    EXPECT_LT(highest, 700.0f);
    EXPECT_GT(top.right() - 8, 2930) << "a take-off point right of x 2930 on " << describe(top);
}

}  // namespace test_level_tables_area2
}  // namespace zv
