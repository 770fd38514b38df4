// The area-4 tables as the game builds them: sizes, the ranges and kinds every record keeps, the
// rows the shaft is known by, the props' passes and columns, the heights the script corrects, and
// whether the shaft can be played: a player who walks and jumps by the player's own numbers, under
// the climbing camera, gets from the floor to the top floor; every walker has its platform; the
// hidden item can be shot from a platform the climb does not need.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "data/level_table_records.h"
#include "data/level_tables.h"

namespace zv {
namespace test_level_tables_area4 {

using test::Box;
using test::describe;
using test::Prop;
using test::Spawn;

std::vector<Box> boxes() { return test::read_boxes(area4_box_table); }
std::vector<Prop> props() { return test::read_props(area4_prop_table); }
std::vector<Spawn> spawns() { return test::read_spawns(area4_spawn_table); }

constexpr std::size_t k_platforms = 76;  // records 0 to 75; 76 and 77 are the walls

// ---- Sizes, invariants and ranges ---------------------------------------------------------------

TEST(Area4Tables, SizesAndLastStarts) {
    struct Row {
        const char* table;
        std::size_t elements, elements_expected;
        int last_start, last_start_expected;
    };
    const std::vector<Row> rows = {
        {"boxes", area4_box_table.size(), 390, last_record_start(area4_box_table, k_box_record_size), 385},
        {"props", area4_prop_table.size(), 1419, last_record_start(area4_prop_table, k_prop_record_size), 1416},
        {"spawns", area4_spawn_table.size(), 360, last_record_start(area4_spawn_table, k_spawn_record_size), 355},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.elements, r.elements_expected) << r.table;
        EXPECT_EQ(r.last_start, r.last_start_expected) << r.table;
    }
}

TEST(Area4Tables, CoordinateRanges) {
    test::expect_extents(boxes(), props(), spawns(), {{0, 320}, {0, 3000}, {12, 308}, {-1, 2992}, {34, 282}, {306, 2782}});
}

// ---- Terrain ----------------------------------------------------------------------------------------

TEST(Area4Tables, WallsFloorAndTopFloor) {
    const std::vector<Box> bs = boxes();
    ASSERT_EQ(bs.size(), 78u);
    EXPECT_EQ(bs[0], (Box{21, 2897, 278, 1, 1})) << "the floor";
    EXPECT_EQ(bs[75], (Box{21, 227, 278, 1, 1})) << "the top floor";
    EXPECT_EQ(bs[76], (Box{0, 0, 21, 3000, 0})) << "the left wall";
    EXPECT_EQ(bs[77], (Box{299, 0, 21, 3000, 0})) << "the right wall";
    // A player standing on the top floor is above both of the script's thresholds.
    const int standing_y = bs[75].y - 33;
    EXPECT_EQ(standing_y, 194);
    EXPECT_LT(standing_y, 196) << "at the top";
    EXPECT_LT(standing_y, 200) << "the miniboss is called";
}

TEST(Area4Tables, PlatformsBetweenTheWallsBottomToTop) {
    const std::vector<Box> bs = boxes();
    std::map<int, int> widths;
    int lower_than_before = 0;
    int usual_steps = 0;
    for (std::size_t i = 0; i < k_platforms; ++i) {
        const Box& b = bs[i];
        EXPECT_EQ(b.kind, 1) << describe(b);
        EXPECT_EQ(b.h, 1) << describe(b);
        EXPECT_GE(b.x, 21) << describe(b);
        EXPECT_LE(b.right(), 299) << describe(b);
        EXPECT_GE(b.w, 28) << describe(b);
        EXPECT_LE(b.w, 278) << describe(b);
        EXPECT_GE(b.y, 227) << describe(b);
        EXPECT_LE(b.y, 2897) << describe(b);
        ++widths[b.w];
        if (i == 0) continue;
        const int rise = bs[i - 1].y - b.y;
        EXPECT_LE(std::abs(rise), 55) << "record " << i << ' ' << describe(b);
        if (rise < 0) ++lower_than_before;
        if (rise >= 43 && rise <= 53) ++usual_steps;
    }
    EXPECT_EQ(lower_than_before, 4);
    EXPECT_GT(usual_steps, 75 / 2) << "most steps are 43 to 53";
    EXPECT_EQ(widths[34], 27);
    EXPECT_EQ(widths[73], 12);
    EXPECT_EQ(widths.begin()->first, 28) << "the narrowest";
    EXPECT_EQ(widths.rbegin()->first, 278) << "the widest";
}

TEST(Area4Tables, NoDuplicateRecords) {
    const auto no_duplicates = [](const auto& records, const char* what) {
        for (std::size_t i = 0; i < records.size(); ++i)
            for (std::size_t j = i + 1; j < records.size(); ++j) EXPECT_FALSE(records[i] == records[j]) << what << ' ' << i << " and " << j;
    };
    no_duplicates(boxes(), "box");
    no_duplicates(props(), "prop");
    no_duplicates(spawns(), "spawn");
}

// ---- Props -----------------------------------------------------------------------------------------

TEST(Area4Tables, PropKindsCountsAndRanges) {
    struct Row {
        int kind, records, x_low, x_high;
    };
    const std::vector<Row> rows = {
        {1, 17, 48, 224},  {2, 21, 62, 234},  {3, 10, 13, 235},   {4, 15, 60, 255},   {5, 16, 68, 235},  {6, 6, 26, 50},
        {7, 14, 271, 296}, {8, 30, 12, 12},   {9, 30, 308, 308},  {10, 30, 25, 25},   {11, 30, 295, 295}, {12, 17, 50, 256},
        {13, 22, 50, 256}, {14, 16, 50, 256}, {15, 15, 50, 256},  {16, 45, 69, 265},  {17, 57, 69, 265}, {18, 25, 117, 275},
        {19, 17, 53, 265}, {20, 1, 161, 161}, {21, 25, 49, 251},  {22, 6, 47, 50},    {23, 7, 271, 274}, {24, 1, 161, 161},
    };
    std::map<int, std::vector<Prop>> by_kind;
    for (const Prop& p : props()) by_kind[p.kind].push_back(p);
    EXPECT_EQ(by_kind.size(), rows.size()) << "kinds 1 to 24, no other";
    for (const Row& r : rows) {
        const std::vector<Prop>& ps = by_kind[r.kind];
        EXPECT_EQ(static_cast<int>(ps.size()), r.records) << "kind " << r.kind;
        for (const Prop& p : ps) EXPECT_TRUE(p.x >= r.x_low && p.x <= r.x_high) << "kind " << r.kind << " at " << p.x << ", " << p.y;
    }
    // The four depth passes, back to front, and every record in one.
    struct Pass {
        std::vector<int> kinds;
        int records;
    };
    int all = 0;
    for (const Pass& pass : {Pass{{10, 11, 16, 17}, 162}, Pass{{12, 13, 14, 15, 19, 20}, 88},
                             Pass{{1, 2, 3, 4, 5, 6, 7, 18, 21, 22, 23, 24}, 163}, Pass{{8, 9}, 60}}) {
        int n = 0;
        for (int kind : pass.kinds) n += static_cast<int>(by_kind[kind].size());
        EXPECT_EQ(n, pass.records) << "the pass from kind " << pass.kinds[0];
        all += n;
    }
    EXPECT_EQ(all, 473);
}

// The wall columns: one piece every 102 pixels over the whole height, from their first y.
TEST(Area4Tables, WallColumns) {
    struct Column {
        int kind, x, y0;
    };
    const std::vector<Prop> ps = props();
    for (const Column& c : {Column{10, 25, -1}, Column{11, 295, 1}, Column{8, 12, 2}, Column{9, 308, 4}}) {
        std::set<int> ys;
        for (const Prop& p : ps)
            if (p.kind == c.kind) ys.insert(p.y);
        std::set<int> expected;
        for (int i = 0; i < 30; ++i) expected.insert(c.y0 + 102 * i);
        EXPECT_EQ(ys, expected) << "kind " << c.kind;
    }
}

TEST(Area4Tables, PropTellingRows) {
    const std::vector<Prop> ps = props();
    EXPECT_EQ(ps.front(), (Prop{138, 2914, 1}));
    EXPECT_EQ(ps.back(), (Prop{113, 244, 3}));
    EXPECT_EQ(std::count(ps.begin(), ps.end(), Prop{161, 120, 20}), 1);
    EXPECT_EQ(std::count(ps.begin(), ps.end(), Prop{161, 244, 24}), 1);
}

// Exactly the fourteen props the script moves stand at its correction heights, none other.
const std::vector<int> k_correction_heights = {1248, 1225, 1222, 686, 690, 606, 610, 582, 585, 535, 539, 490, 493};

std::multiset<std::tuple<int, int, int>> props_at_correction_heights(const std::vector<Prop>& ps) {
    std::multiset<std::tuple<int, int, int>> out;
    for (const Prop& p : ps)
        if (std::count(k_correction_heights.begin(), k_correction_heights.end(), p.y) > 0) out.insert({p.x, p.y, p.kind});
    return out;
}

TEST(Area4Tables, PropsAtTheCorrectionHeights) {
    const std::multiset<std::tuple<int, int, int>> expected = {
        {272, 1248, 7}, {202, 1225, 4}, {295, 1225, 11}, {203, 1222, 15}, {135, 686, 14}, {133, 690, 5}, {216, 606, 14},
        {214, 610, 5},  {174, 582, 15}, {173, 585, 4},   {227, 535, 14},  {225, 539, 5}, {169, 490, 15}, {168, 493, 4},
    };
    EXPECT_EQ(props_at_correction_heights(props()), expected);
    // A stray piece at one of the heights is seen.
    std::vector<Prop> ps = props();
    ps[5].y = 606;
    EXPECT_NE(props_at_correction_heights(ps), expected);
}

// ---- Spawns -----------------------------------------------------------------------------------------

const std::vector<Spawn> k_given_spawns = {
    {158, 1940, 2, -1, 2},    {78, 856, 2, -1, 1},      {198, 855, 2, -1, 6},     {229, 2660, 2, -1, 5},
    {52, 2465, 31, 1, 154},   {60, 2024, 31, 1, 139},   {59, 1481, 31, 1, 103},   {125, 1481, 31, 1, 23},
    {98, 1100, 31, 1, 165},   {125, 1100, 31, 1, 180},  {276, 864, 31, 0, 169},   {266, 1216, 31, 0, 40},
    {153, 2185, 31, 0, 57},   {186, 2185, 31, 1, 110},  {46, 2557, 33, -1, 0},    {62, 2312, 33, -1, 0},
    {50, 1678, 33, -1, 0},    {46, 1243, 33, -1, 0},    {61, 546, 33, -1, 0},     {269, 2631, 33, 0, 0},
    {261, 2311, 33, 0, 0},    {280, 1854, 33, 0, 0},    {233, 1660, 33, 0, 0},    {249, 1221, 33, 0, 0},
    {254, 855, 33, 0, 0},     {257, 496, 33, 0, 0},     {147, 2016, 38, 2, 0},    {98, 821, 38, 2, 0},
    {253, 413, 38, 1, 0},     {67, 412, 38, 2, 0},      {212, 1929, 37, 0, 33},   {238, 1365, 37, 0, 0},
    {94, 1404, 37, 1, 68},    {74, 1221, 37, 1, 97},    {92, 910, 37, 1, 71},     {54, 1560, 34, 0, 0},
    {55, 352, 34, 0, 0},      {146, 2683, 36, 0, 0},    {141, 2537, 36, 0, 0},    {248, 2402, 36, 0, 0},
    {117, 2147, 36, 0, 0},    {225, 1770, 36, 0, 0},    {118, 1212, 36, 0, 0},    {161, 1212, 36, 0, 0},
    {275, 987, 36, 0, 0},     {136, 905, 36, 0, 0},     {150, 788, 36, 0, 0},     {204, 788, 36, 0, 0},
};

TEST(Area4Tables, SpawnKindsAndGivenRecords) {
    const std::vector<Spawn> ss = spawns();
    ASSERT_EQ(ss.size(), 72u);
    ASSERT_EQ(k_given_spawns.size(), 48u);
    // The 48 given records are records 0 to 47, each once.
    for (const Spawn& g : k_given_spawns)
        EXPECT_EQ(std::count(ss.begin(), ss.begin() + 48, g), 1) << g.x << ", " << g.y << " kind " << g.kind;
    std::map<int, int> count;
    for (const Spawn& s : ss) ++count[s.kind];
    EXPECT_EQ(count, (std::map<int, int>{{2, 4}, {31, 10}, {33, 12}, {34, 2}, {36, 11}, {37, 5}, {38, 4}, {110, 24}}));
    test::expect_blanks_only_as_blank_records(ss);
    // Only the hatch stands at y 1216, the one actor the script lowers to 1222.
    EXPECT_EQ(std::count_if(ss.begin(), ss.end(), [](const Spawn& s) { return s.y == 1216; }), 1);
}

TEST(Area4Tables, GlowsInTheirGroups) {
    const std::vector<Spawn> ss = spawns();
    ASSERT_EQ(ss.size(), 72u);
    std::vector<Spawn> glows(ss.begin() + 48, ss.end());
    for (std::size_t i = 0; i < glows.size(); ++i) {
        const Spawn& g = glows[i];
        EXPECT_EQ(g.kind, 110) << "record " << 48 + i;
        EXPECT_EQ(g.p1, 0) << "record " << 48 + i;
        const bool last_four = i >= 20;
        EXPECT_EQ(g.p2, last_four ? 0 : 10) << "record " << 48 + i;
        if (last_four) {
            EXPECT_TRUE(g.y >= 2510 && g.y <= 2513) << "record " << 48 + i;
        }
    }
    // The groups by height: five at 1528, two at 1836, four at 2070 to 2080, three at 2778 to 2782,
    // two near 2585, four at 2510 to 2513, and four single ones.
    struct Group {
        int y_low, y_high, records;
    };
    int grouped = 0;
    for (const Group& g : {Group{1528, 1528, 5}, Group{1836, 1836, 2}, Group{2070, 2080, 4}, Group{2778, 2782, 3},
                           Group{2580, 2590, 2}, Group{2510, 2513, 4}}) {
        const auto n = std::count_if(glows.begin(), glows.end(), [&](const Spawn& s) { return s.y >= g.y_low && s.y <= g.y_high; });
        EXPECT_EQ(n, g.records) << "y " << g.y_low;
        grouped += static_cast<int>(n);
    }
    EXPECT_EQ(grouped, 20) << "four single glows besides";
}

TEST(Area4Tables, SpawnOrder) {
    const std::vector<Spawn> ss = spawns();
    ASSERT_EQ(ss.size(), 72u);
    EXPECT_EQ(ss.front(), (Spawn{269, 2631, 33, 0, 0}));
    EXPECT_EQ(ss.back(), (Spawn{116, 2513, 110, 0, 0}));
    // Records 42 to 47: two capsules, a capsule near the bottom, three hatches.
    for (std::size_t i = 42; i < 45; ++i) EXPECT_EQ(ss[i].kind, 2) << "record " << i;
    EXPECT_GT(ss[44].y, 2500) << "near the bottom";
    for (std::size_t i = 45; i < 48; ++i) EXPECT_EQ(ss[i].kind, 31) << "record " << i;
    // Before them, bottom up, loosely: never more than 60 pixels below the one before.
    for (std::size_t i = 1; i < 42; ++i) EXPECT_LE(ss[i].y, ss[i - 1].y + 60) << "record " << i;
    EXPECT_GT(ss[0].y, 2500);
    EXPECT_LT(ss[41].y, 500);
}

// Every walker record stands on a platform: its top 24 below the walker, under its x.
TEST(Area4Tables, WalkersStandOnPlatforms) {
    const std::vector<Box> bs = boxes();
    const auto on_platform = [&](const std::vector<Box>& terrain, const Spawn& s) {
        return std::any_of(terrain.begin(), terrain.begin() + k_platforms,
                           [&](const Box& b) { return b.y == s.y + 24 && b.x <= s.x && s.x < b.right(); });
    };
    int walkers = 0;
    for (const Spawn& s : spawns())
        if (s.kind == 33) {
            ++walkers;
            EXPECT_TRUE(on_platform(bs, s)) << "walker at " << s.x << ", " << s.y;
        }
    EXPECT_EQ(walkers, 12);
    // A walker whose platform is moved aside is seen.
    std::vector<Box> moved = bs;
    for (Box& b : moved)
        if (b.y == 2655) b.x = 21, b.w = 34;
    EXPECT_FALSE(on_platform(moved, Spawn{269, 2631, 33, 0, 0}));
}

// ---- The climb: a player walking and jumping by the player's numbers under the climbing camera ----

constexpr int k_player_height = 33;  // a player stands at y = top - 33
constexpr float k_jump_speed = 4.1f, k_gravity = 0.14f, k_fastest_fall = -5.0f, k_walk_off_speed = -0.8f;
constexpr float k_air_step = 1.2f;  // 1 or 2 pixels a frame, 2 every fifth frame
constexpr int k_leftmost = 22, k_rightmost = 279;  // the walls' push keeps a player's x here
constexpr int k_camera_lead = 130;   // an airborne player draws the view's top to y - 130
constexpr int k_platform_reach = 207; // a kind-1 platform holds a player less than this below the view's top
constexpr int k_landing_margin = 4;   // the feet must pass 4 pixels over a top for a landing to count

// The feet's contact test: (x + 8, y + 26) within the box widened 3 to the left and raised 7.
bool feet_on(const Box& b, float x, float y) {
    const int px = static_cast<int>(x) + 8, py = static_cast<int>(y) + 26;
    return b.x - 3 <= px && px <= b.right() && b.y - 7 <= py && py <= b.bottom();
}

struct Place {
    int x, y;  // standing position
    bool operator<(const Place& o) const { return std::tie(x, y) < std::tie(o.x, o.y); }
};
struct Landing {
    Place at;
    int camera_y;
};

// A flight from (x, y) with the given speed and drift (-1, 0, 1) until the feet come down on a
// platform. A rising player passes through; the camera follows the airborne player upward only; a
// falling player lands only while less than 207 below the view's top, and only when the feet passed
// at least 4 pixels above the top on the way.
std::optional<Landing> fly(const std::vector<Box>& platforms, float x, float y, float vy, int drift, int camera_y) {
    const float start_y = y;
    float highest = y;
    float camera = static_cast<float>(camera_y);
    for (int frame = 0; frame < 400 && y < start_y + 400.0f; ++frame) {
        y -= vy;
        if (vy > k_fastest_fall) vy -= k_gravity;
        x = std::clamp(x + static_cast<float>(drift) * k_air_step, static_cast<float>(k_leftmost), static_cast<float>(k_rightmost));
        highest = std::min(highest, y);
        if (y - k_camera_lead < camera) camera = y - k_camera_lead;
        if (vy >= 0.0f) continue;
        for (const Box& b : platforms)
            if (feet_on(b, x, y)) {
                if (highest + k_player_height > static_cast<float>(b.y - k_landing_margin)) continue;
                if (!(y > camera && y < camera + k_platform_reach)) continue;  // the platform lets the player through
                return Landing{{static_cast<int>(x), b.y - k_player_height}, static_cast<int>(camera)};
            }
    }
    return std::nullopt;
}

// Every standing place reached from (60, 2864) with the view's top at 2730, each with the lowest
// view (the largest camera_y) it can be reached under: a lower view only lets more landings count.
std::map<Place, int> reachable(const std::vector<Box>& bs) {
    const std::vector<Box> platforms(bs.begin(), bs.begin() + static_cast<std::ptrdiff_t>(std::min(bs.size(), k_platforms)));
    std::map<Place, int> best;
    std::queue<Place> open;
    const auto visit = [&](Place p, int camera) {
        const auto it = best.find(p);
        if (it != best.end() && it->second >= camera) return;
        best[p] = camera;
        open.push(p);
    };
    visit({60, 2864}, 2730);
    while (!open.empty()) {
        const Place p = open.front();
        open.pop();
        const int camera = best[p];
        std::vector<Box> near;  // the platforms a flight from here can meet
        for (const Box& b : platforms)
            if (b.y > p.y - 40 && b.y < p.y + 300) near.push_back(b);
        const Box* under = nullptr;
        for (const Box& b : near)
            if (b.y == p.y + k_player_height && feet_on(b, static_cast<float>(p.x), static_cast<float>(p.y) + 1.0f)) under = &b;
        for (int step : {-1, 1}) {
            const int nx = p.x + step;
            if (nx < k_leftmost || nx > k_rightmost) continue;
            if (under != nullptr && feet_on(*under, static_cast<float>(nx), static_cast<float>(p.y) + 1.0f)) visit({nx, p.y}, camera);
            else if (const auto l = fly(near, static_cast<float>(nx), static_cast<float>(p.y), k_walk_off_speed, step, camera))
                visit(l->at, l->camera_y);
        }
        if (p.x % 2 != 0) continue;  // a jump every other pixel is enough to find every landing
        for (int drift : {-1, 0, 1})
            if (const auto l = fly(near, static_cast<float>(p.x), static_cast<float>(p.y), k_jump_speed, drift, camera))
                visit(l->at, l->camera_y);
    }
    return best;
}

bool stands_on(const std::map<Place, int>& reached, const Box& b) {
    return std::any_of(reached.begin(), reached.end(), [&](const auto& entry) {
        const Place& p = entry.first;
        return p.y == b.y - k_player_height && p.x + 8 >= b.x - 3 && p.x + 8 <= b.right();
    });
}

// Where a standing player's forward shot (about y + 11) crosses the hidden item's 27 x 20 box
// around (274, 2681), from a platform left of it.
bool shoots_hidden_item(const Box& b) {
    const int shot_y = b.y - k_player_height + 11;
    return shot_y >= 2681 - 10 && shot_y < 2681 + 10 && b.x < 274 - 12;
}

TEST(Area4Tables, TheClimbReachesTheTopFloor) {
    const std::vector<Box> bs = boxes();
    const std::map<Place, int> reached = reachable(bs);
    EXPECT_TRUE(stands_on(reached, bs[75])) << "the top floor";
    // Every platform is used: each is reached.
    for (std::size_t i = 0; i < k_platforms; ++i) EXPECT_TRUE(stands_on(reached, bs[i])) << "platform " << i << ' ' << describe(bs[i]);
}

TEST(Area4Tables, TheHiddenItemIsShotFromAPlatformOffTheWay) {
    const std::vector<Box> bs = boxes();
    std::vector<std::size_t> ledges;
    for (std::size_t i = 0; i < k_platforms; ++i)
        if (shoots_hidden_item(bs[i])) ledges.push_back(i);
    ASSERT_EQ(ledges.size(), 1u) << "one platform faces the item";
    const std::size_t ledge = ledges.front();
    EXPECT_TRUE(stands_on(reachable(bs), bs[ledge])) << describe(bs[ledge]);
    // The climb does not need it.
    std::vector<Box> without = bs;
    without[ledge].y = 5000;
    EXPECT_TRUE(stands_on(reachable(without), bs[75]));
}

// The climb check fails where the table would: the top floor raised out of reach, a step of the way
// gone, a step moved out of a jump's carry.
TEST(Area4Tables, TheClimbCheckSeesABrokenWay) {
    struct Case {
        const char* what;
        int x, y;    // the platform changed
        int dx, dy;  // moved by (dx, dy)
    };
    const std::vector<Case> cases = {
        {"the top floor 40 higher", 21, 227, 0, -40},
        {"the last step before the top floor gone", 130, 278, 0, 3000},
        {"a step of the way 100 to the right, out of a jump's carry", 66, 2540, 100, 0},
    };
    for (const Case& c : cases) {
        std::vector<Box> bs = boxes();
        for (Box& b : bs)
            if (b.x == c.x && b.y == c.y) b.x += c.dx, b.y += c.dy;
        EXPECT_FALSE(stands_on(reachable(bs), bs[75])) << c.what;
    }
}

// The flight on a small fixture: a player standing on a floor (top 1000, x 21 to 120) jumps or walks
// off towards a platform 50 wide; the camera given is the view's top at the take-off.
TEST(Area4Tables, TheClimbChecksJumpReachAndTheCamera) {
    struct Case {
        const char* what;
        int platform_x, rise;  // rise: how far above the floor's top the platform's top lies
        float vy;
        int drift, camera_y;
        bool lands;
    };
    const std::vector<Case> cases = {
        {"through from below, 58 higher", 80, 58, k_jump_speed, 0, 850, true},
        {"through from below, 59 higher", 80, 59, k_jump_speed, 0, 850, false},
        {"48 higher and 45 across", 160, 48, k_jump_speed, 1, 850, true},
        {"48 higher and 70 across", 190, 48, k_jump_speed, 1, 850, false},
        {"a walk-off drop of 60 under a view that has not risen", 121, -60, k_walk_off_speed, 1, 850, true},
        {"the same drop once the view has risen 100", 121, -60, k_walk_off_speed, 1, 750, false},
        {"a jump down of 10 lands", 150, -10, k_jump_speed, 1, 850, true},
        {"a jump down of 30 falls through: the view rose with the jump", 150, -30, k_jump_speed, 1, 850, false},
    };
    for (const Case& c : cases) {
        const std::vector<Box> bs = {{21, 1000, 100, 1, 1}, {c.platform_x, 1000 - c.rise, 50, 1, 1}};
        const auto l = fly(bs, 110.0f, static_cast<float>(1000 - k_player_height), c.vy, c.drift, c.camera_y);
        const bool on_platform = l.has_value() && l->at.y == 1000 - c.rise - k_player_height;
        EXPECT_EQ(on_platform, c.lands) << c.what;
    }
}

}  // namespace test_level_tables_area4
}  // namespace zv
