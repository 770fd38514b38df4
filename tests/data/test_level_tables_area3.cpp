// The area-3 tables as the game builds them: sizes, the ranges and invariants every table keeps,
// the rows the area is known by, the props' make-up (the passes, the ground linings), and whether
// the ground can be played: a player who walks and jumps by the player's own numbers gets from the
// start over every gap to the arena and the exit, and every standing spawn has its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/level_table_records.h"
#include "data/level_tables.h"

namespace zv {
namespace test_level_tables_area3 {

using test::Box;
using test::describe;
using test::Prop;
using test::Spawn;

std::vector<Box> boxes() { return test::read_boxes(area3_box_table); }
std::vector<Prop> props() { return test::read_props(area3_prop_table); }
std::vector<Spawn> spawns() { return test::read_spawns(area3_spawn_table); }

struct Slope {
    int n, x, y, w, h, kind;
    bool operator==(const Slope&) const = default;
};

std::vector<Slope> slopes() {
    std::vector<Slope> out;
    for (std::size_t i = 0; i < area3_slope_up_table.size(); i += k_slope_record_size)
        out.push_back({area3_slope_up_table[i], area3_slope_up_table[i + 1], area3_slope_up_table[i + 2],
                       area3_slope_up_table[i + 3], area3_slope_up_table[i + 4], area3_slope_up_table[i + 5]});
    return out;
}

// The steps of rising slopes as the slope builder lays them: step i at (x + i w, y - i).
std::vector<Box> steps_of(const std::vector<Slope>& ss) {
    std::vector<Box> out;
    for (const Slope& s : ss)
        for (int i = 0; i < s.n; ++i) out.push_back({s.x + i * s.w, s.y - i, s.w, s.h, s.kind});
    return out;
}

// Every box the script builds, in list order: the box table, then the slopes' steps.
std::vector<Box> terrain_of(const std::vector<Box>& bs) {
    std::vector<Box> out = bs;
    const std::vector<Box> steps = steps_of(slopes());
    out.insert(out.end(), steps.begin(), steps.end());
    return out;
}

// The seven ground platforms, the nine raised ones.
const std::vector<Box> k_ground = {
    {0, 919, 1167, 4, 1},   {1211, 919, 450, 4, 1}, {2007, 745, 631, 4, 1},   {3027, 750, 532, 4, 1},
    {3600, 750, 147, 4, 1}, {3919, 663, 689, 4, 1}, {4807, 697, 1310, 4, 1},
};
const std::vector<std::pair<int, int>> k_raised = {{686, 826},  {1283, 867}, {2210, 654}, {2370, 638}, {2576, 699},
                                                   {2697, 650}, {4649, 640}, {4977, 647}, {5053, 593}};

std::optional<Box> find_box(const std::vector<Box>& bs, int x, int y) {
    for (const Box& b : bs)
        if (b.x == x && b.y == y) return b;
    return std::nullopt;
}

bool spans(const Box& b, int x) { return b.x <= x && x < b.right(); }

// The top of the ground chain (the seven ground platforms and the slopes) under x, if any.
std::optional<int> ground_top(int x) {
    std::vector<Box> chain = k_ground;
    const std::vector<Box> steps = steps_of(slopes());
    chain.insert(chain.end(), steps.begin(), steps.end());
    std::optional<int> top;
    for (const Box& b : chain)
        if (spans(b, x) && (!top || b.y > *top)) top = b.y;
    return top;
}

// ---- Sizes, invariants and ranges ---------------------------------------------------------------

TEST(Area3Tables, SizesAndLastStarts) {
    struct Row {
        const char* table;
        std::size_t elements, elements_expected;
        int last_start, last_start_expected;
    };
    const std::vector<Row> rows = {
        {"boxes", area3_box_table.size(), 80, last_record_start(area3_box_table, k_box_record_size), 75},
        {"slopes", area3_slope_up_table.size(), 12, last_record_start(area3_slope_up_table, k_slope_record_size), 6},
        {"props", area3_prop_table.size(), 3015, last_record_start(area3_prop_table, k_prop_record_size), 3012},
        {"spawns", area3_spawn_table.size(), 190, last_record_start(area3_spawn_table, k_spawn_record_size), 185},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.elements, r.elements_expected) << r.table;
        EXPECT_EQ(r.last_start, r.last_start_expected) << r.table;
    }
    EXPECT_EQ(terrain_of(boxes()).size(), 275u) << "16 boxes and 173 + 86 steps";
}

TEST(Area3Tables, CoordinateRanges) {
    // Boxes with the slopes' steps laid out.
    test::expect_extents(terrain_of(boxes()), props(), spawns(), {{0, 6117}, {593, 923}, {-3, 6120}, {479, 1011}, {0, 5609}, {0, 1020}});
}

// ---- Terrain --------------------------------------------------------------------------------------

TEST(Area3Tables, EveryBoxIsAPlatformFourThickLeftToRight) {
    const std::vector<Box> bs = boxes();
    ASSERT_EQ(bs.size(), 16u);
    for (std::size_t i = 0; i < bs.size(); ++i) {
        EXPECT_EQ(bs[i].kind, 1) << "record " << i << ' ' << describe(bs[i]);
        EXPECT_EQ(bs[i].h, 4) << "record " << i << ' ' << describe(bs[i]);
        if (i > 0) {
            EXPECT_GT(bs[i].x, bs[i - 1].x) << "record " << i << " lies right of the one before";
        }
    }
    for (const Slope& s : slopes()) EXPECT_EQ(s.kind, 1);
}

TEST(Area3Tables, GroundChainRaisedPlatformsAndSlopes) {
    const std::vector<Box> bs = boxes();
    for (const Box& g : k_ground) EXPECT_EQ(std::count(bs.begin(), bs.end(), g), 1) << describe(g);
    std::vector<int> invented_widths;
    for (const auto& [x, y] : k_raised) {
        const std::optional<Box> b = find_box(bs, x, y);
        ASSERT_TRUE(b.has_value()) << x << ", " << y;
        if (x == 2697) {
            EXPECT_EQ(b->w, 292) << "the platform between the first and second slopes' parts";
        } else {
            invented_widths.push_back(b->w);
        }
    }
    ASSERT_EQ(invented_widths.size(), 8u);
    EXPECT_EQ(*std::min_element(invented_widths.begin(), invented_widths.end()), 52);
    EXPECT_EQ(*std::max_element(invented_widths.begin(), invented_widths.end()), 232);
    // Both slopes, in full; each starts one pixel above the right end of a ground platform and its
    // last step ends beside the next one, one pixel below its top.
    EXPECT_EQ(slopes(), (std::vector<Slope>{{173, 1661, 918, 2, 4, 1}, {86, 3747, 749, 2, 4, 1}}));
    struct Join {
        std::size_t slope;
        Box below, above;
    };
    for (const Join& j : {Join{0, k_ground[1], k_ground[2]}, Join{1, k_ground[4], k_ground[5]}}) {
        const Slope s = slopes()[j.slope];
        EXPECT_EQ(s.x, j.below.right());
        EXPECT_EQ(s.y, j.below.y - 1);
        const int last_x = s.x + s.w * (s.n - 1), last_y = s.y - (s.n - 1);
        EXPECT_EQ(last_x + s.w, j.above.x) << "slope " << j.slope;
        EXPECT_EQ(last_y, j.above.y + 1) << "slope " << j.slope;
    }
}

// The gaps of the ground chain: 44, 41 and 199 pixels; the way over the stretch from x 2638 to
// 3027 is the raised platform (2697, 650), reached from (2576, 699) that overlaps both it and the
// top of the first slope.
TEST(Area3Tables, GapsAndTheRaisedWay) {
    struct Gap {
        int left, right;
    };
    for (const Gap& g : {Gap{1167, 1211}, Gap{3559, 3600}, Gap{4608, 4807}})
        for (int x = g.left; x < g.right; ++x) EXPECT_FALSE(ground_top(x).has_value()) << "x " << x;
    EXPECT_EQ(k_ground[1].x - k_ground[0].right(), 44);
    EXPECT_EQ(k_ground[4].x - k_ground[3].right(), 41);
    EXPECT_EQ(k_ground[6].x - k_ground[5].right(), 199);
    const std::vector<Box> bs = boxes();
    const Box low = *find_box(bs, 2576, 699), high = *find_box(bs, 2697, 650);
    EXPECT_LT(low.x, k_ground[2].right()) << "745 -> 699 overlap";
    EXPECT_GT(low.right(), high.x) << "699 -> 650 overlap";
    // Between x 2638 and 3027 nothing else lies, and from the end of (2576, 699) on (2697, 650) alone.
    for (int x = k_ground[2].right(); x < k_ground[3].x; ++x)
        for (const Box& b : bs)
            if (spans(b, x)) {
                EXPECT_TRUE(b == low || b == high) << "x " << x << ' ' << describe(b);
                EXPECT_TRUE(x < low.right() || b == high) << "x " << x;
            }
    // The bridge over the 199-pixel gap and the lobbers' room on both sides of it.
    const Box bridge = *find_box(bs, 4649, 640);
    EXPECT_GT(bridge.x, k_ground[5].right());
    EXPECT_LT(bridge.right(), k_ground[6].x);
}

// ---- Props ----------------------------------------------------------------------------------------

TEST(Area3Tables, PropKindsAndCounts) {
    const std::map<int, int> expected = {
        {5, 9},   {6, 85},  {7, 73},  {11, 14}, {12, 19}, {13, 13}, {14, 12}, {15, 27}, {16, 3},  {17, 29}, {18, 32}, {19, 1},
        {20, 4},  {21, 66}, {22, 47}, {23, 76}, {24, 16}, {25, 15}, {26, 17}, {27, 18}, {28, 48}, {29, 96}, {30, 107}, {31, 25},
        {32, 19}, {33, 5},  {34, 45}, {35, 15}, {36, 15}, {37, 9},  {38, 12}, {39, 6},  {40, 24}, {99, 3},
    };
    std::map<int, int> count;
    for (const Prop& p : props()) ++count[p.kind];
    EXPECT_EQ(count, expected);
    // The six depth passes, back to front.
    struct Pass {
        std::vector<int> kinds;
        int records;
    };
    const std::vector<Pass> passes = {
        {{15, 17, 18, 20, 21, 22, 23, 40}, 305}, {{6, 7, 11, 12, 13, 14, 16, 19}, 220}, {{38}, 12},
        {{29, 30, 31, 32, 33, 37, 39}, 267},     {{24, 25, 26, 27}, 66},               {{5, 28, 34, 35, 36, 99}, 135},
    };
    int all = 0;
    for (const Pass& pass : passes) {
        int n = 0;
        for (int kind : pass.kinds) n += count[kind];
        EXPECT_EQ(n, pass.records) << "the pass from kind " << pass.kinds[0];
        all += n;
    }
    EXPECT_EQ(all, 1005) << "every record is in a pass";
}

TEST(Area3Tables, PropTellingRows) {
    const std::vector<Prop> ps = props();
    EXPECT_EQ(ps.front(), (Prop{65, 821, 15}));
    EXPECT_EQ(ps.back(), (Prop{2744, 801, 99}));
    std::map<std::tuple<int, int, int>, int> seen;
    for (const Prop& p : ps) ++seen[{p.x, p.y, p.kind}];
    std::set<std::tuple<int, int, int>> doubled;
    for (const auto& [record, n] : seen) {
        EXPECT_LE(n, 2);
        if (n == 2) doubled.insert(record);
    }
    EXPECT_EQ(doubled, (std::set<std::tuple<int, int, int>>{
                           {2762, 609, 13}, {3039, 550, 21}, {4401, 512, 23}, {5726, 532, 23}, {5846, 527, 21}}));
    // Kind 99 is one group of three between x 2633 and 2744.
    std::vector<Prop> group;
    for (const Prop& p : ps)
        if (p.kind == 99) group.push_back(p);
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(span_of(group, [](const Prop& p) { return p.x; }), std::make_pair(2633, 2744));
}

// The deep pieces and kinds 6 and 7 fill their height bands and the whole length; the lining
// kinds stand on the ground chain at their offsets and never over a gap.
TEST(Area3Tables, PropBandsAndLinings) {
    std::map<int, std::vector<Prop>> by_kind;
    for (const Prop& p : props()) by_kind[p.kind].push_back(p);
    const auto members = [&](const std::vector<int>& kinds) {
        std::vector<Prop> out;
        for (int kind : kinds) out.insert(out.end(), by_kind[kind].begin(), by_kind[kind].end());
        return out;
    };
    struct Band {
        const char* what;
        std::vector<int> kinds;
        int y_low, y_high;
        bool whole_length;
    };
    for (const Band& band : {Band{"pass 1", {15, 17, 18, 20, 21, 22, 23, 40}, 479, 979, true},
                             Band{"kinds 6 and 7", {6, 7}, 502, 880, true},
                             Band{"kinds 29 to 33", {29, 30, 31, 32, 33}, 627, 1005, false}}) {
        const std::vector<Prop> ps = members(band.kinds);
        EXPECT_EQ(span_of(ps, [](const Prop& p) { return p.y; }), std::make_pair(band.y_low, band.y_high)) << band.what;
        if (!band.whole_length) continue;
        // At least one piece in every 500 pixels of the area.
        for (int x = 0; x < 6100; x += 500)
            EXPECT_TRUE(std::any_of(ps.begin(), ps.end(), [&](const Prop& p) { return p.x >= x && p.x < x + 500; }))
                << band.what << " from x " << x;
    }
    EXPECT_EQ(members({29, 30, 31, 32, 33}).size(), 252u);
    EXPECT_EQ(members({28, 34, 35, 36}).size(), 123u);
    struct Lining {
        std::vector<int> kinds;
        int dy_low, dy_high;
    };
    for (const Lining& lining : {Lining{{29, 30, 31, 32, 33, 37, 38, 39}, -36, 86}, Lining{{28, 34, 35, 36}, 10, 92}})
        for (const Prop& p : members(lining.kinds)) {
            const std::optional<int> top = ground_top(p.x);
            ASSERT_TRUE(top.has_value()) << "kind " << p.kind << " at " << p.x << " over a gap";
            EXPECT_TRUE(p.y - *top >= lining.dy_low && p.y - *top <= lining.dy_high)
                << "kind " << p.kind << " at " << p.x << ", " << p.y << " over the top " << *top;
        }
}

// ---- Spawns -----------------------------------------------------------------------------------------

TEST(Area3Tables, SpawnKindsAndGivenRecords) {
    const std::vector<Spawn> ss = spawns();
    ASSERT_EQ(ss.size(), 38u);
    const std::vector<Spawn> given = {
        {75, 901, 7, 2, 0},     {2021, 726, 7, 1, 0},   {2888, 631, 7, 2, 0},   {3943, 644, 7, 1, 0},   {5609, 678, 7, 1, 0},
        {4735, 622, 7, 2, 0},   {5029, 629, 9, -1, 0},  {1392, 848, 9, -1, 0},  {2737, 632, 9, 0, 0},   {2715, 632, 9, -1, 0},
        {957, 797, 22, 0, 7},   {2802, 730, 22, 0, 7},  {2934, 730, 22, 0, 7},  {3794, 617, 22, 0, 5},  {5194, 636, 22, 0, 5},
        {1972, 812, 22, 0, 0},  {512, 817, 21, 0, 0},   {2324, 782, 21, 0, 0},  {3709, 657, 21, 0, 0},  {5260, 532, 21, 0, 0},
        {773, 798, 18, 0, 0},   {3266, 605, 18, 0, 0},  {5079, 562, 18, 0, 0},  {1544, 894, 23, 0, 0},  {2469, 720, 23, 0, 0},
        {3897, 651, 23, 0, 0},  {5564, 673, 23, 0, 0},  {2237, 635, 24, 0, 0},  {3400, 652, 24, 0, 0},  {1187, 1020, 25, 0, 0},
        {3580, 862, 25, 0, 0},  {4633, 778, 25, 0, 0},  {4787, 778, 25, 0, 0},  {724, 797, 27, 0, 0},   {2401, 608, 27, 0, 0},
        {5375, 600, 27, 0, 0},
    };
    for (const Spawn& g : given) EXPECT_EQ(std::count(ss.begin(), ss.end(), g), 1) << g.x << ", " << g.y << " kind " << g.kind;
    std::map<int, int> count;
    for (const Spawn& s : ss) {
        ++count[s.kind];
        if (s.kind == 0) {
            EXPECT_EQ(s, (Spawn{0, 0, 0, 0, 0})) << "kind 0 only as a blank record";
        }
    }
    EXPECT_EQ(count, (std::map<int, int>{{0, 2}, {7, 6}, {9, 4}, {18, 3}, {21, 4}, {22, 6}, {23, 4}, {24, 2}, {25, 4}, {27, 3}}));
}

TEST(Area3Tables, SpawnOrder) {
    const std::vector<Spawn> ss = spawns();
    ASSERT_EQ(ss.size(), 38u);
    EXPECT_EQ(ss.front(), (Spawn{75, 901, 7, 2, 0}));
    EXPECT_EQ(ss.back(), (Spawn{5375, 600, 27, 0, 0}));
    for (std::size_t i = 0; i < ss.size(); ++i) EXPECT_EQ(ss[i].kind == 0, i == 6 || i == 10) << "record " << i;
    const std::vector<Spawn> late = {
        {5029, 629, 9, -1, 0}, {1392, 848, 9, -1, 0}, {2737, 632, 9, 0, 0}, {2715, 632, 9, -1, 0}, {4735, 622, 7, 2, 0},
        {1972, 812, 22, 0, 0}, {724, 797, 27, 0, 0},  {2401, 608, 27, 0, 0}, {5375, 600, 27, 0, 0},
    };
    EXPECT_EQ(std::vector<Spawn>(ss.begin() + 29, ss.end()), late);
    // Before them the records follow the area from left to right.
    int previous = -1;
    for (std::size_t i = 0; i < 29; ++i) {
        if (ss[i].kind == 0) continue;
        EXPECT_GE(ss[i].x, previous) << "record " << i;
        previous = ss[i].x;
    }
}

// The box under a point: the nearest top at or below y over x.
std::optional<Box> box_under(const std::vector<Box>& terrain, int x, int y) {
    std::optional<Box> found;
    for (const Box& b : terrain)
        if (spans(b, x) && b.y >= y && (!found || b.y < found->y)) found = b;
    return found;
}

// A standing spawn's foot: emitters, gunners and the thrower at top - 19, jumpers at top - 24.
struct Standing {
    int kind, x, y, offset;
};
std::vector<Standing> standing_spawns() {
    std::vector<Standing> out;
    for (const Spawn& s : spawns()) {
        if (s.kind == 7 || s.kind == 9 || (s.kind == 24 && s.x == 2237)) out.push_back({s.kind, s.x, s.y, 19});
        if (s.kind == 23) out.push_back({s.kind, s.x, s.y, 24});
    }
    return out;
}

// The standing spawns whose foot is off its box by more than 2 pixels, or over nothing.
std::vector<std::string> loose_spawns(const std::vector<Box>& bs) {
    const std::vector<Box> terrain = terrain_of(bs);
    std::vector<std::string> loose;
    for (const Standing& s : standing_spawns()) {
        // The foot reaches from x to x + 3; on a slope the two ends stand on different steps.
        const auto holds = [&](int x) {
            const std::optional<Box> under = box_under(terrain, x, s.y);
            return under && std::abs(under->y - s.offset - s.y) <= 2;
        };
        if (!holds(s.x) || !holds(s.x + 3))
            loose.push_back("kind " + std::to_string(s.kind) + " at " + std::to_string(s.x) + ", " + std::to_string(s.y));
    }
    return loose;
}

TEST(Area3Tables, StandingSpawnsStandOnTheirBoxes) {
    EXPECT_EQ(standing_spawns().size(), 15u) << "six emitters, four gunners, the thrower, four jumpers";
    EXPECT_EQ(loose_spawns(boxes()), std::vector<std::string>{});
    // Where the widths are fixed by their spawns: a platform ending one pixel short loses its spawn.
    struct Case {
        int x, y, right;
        const char* spawn;
    };
    for (const Case& c : {Case{1283, 867, 1395, "kind 9 at 1392, 848"}, Case{4649, 640, 4738, "kind 7 at 4735, 622"},
                          Case{4977, 647, 5032, "kind 9 at 5029, 629"}}) {
        std::vector<Box> bs = boxes();
        for (Box& b : bs)
            if (b.x == c.x && b.y == c.y) b.w = c.right - b.x;
        EXPECT_EQ(loose_spawns(bs), std::vector<std::string>{c.spawn}) << c.x << ", " << c.y << " to " << c.right;
    }
    // The start platform 4 pixels lower leaves the emitter on it 3 off its foot.
    std::vector<Box> bs = boxes();
    bs[0].y += 4;
    EXPECT_EQ(loose_spawns(bs), (std::vector<std::string>{"kind 7 at 75, 901"}));
}

TEST(Area3Tables, LobbersPopOutOfTheGapsAndPodsStandByX) {
    const std::vector<Box> terrain = terrain_of(boxes());
    std::set<int> lobber_gaps;
    for (const Spawn& s : spawns()) {
        if (s.kind != 25) continue;
        EXPECT_TRUE(std::none_of(terrain.begin(), terrain.end(), [&](const Box& b) { return spans(b, s.x); }))
            << "lobber at " << s.x << " under a box";
        for (std::size_t g = 0; g + 1 < k_ground.size(); ++g)
            if (s.x >= k_ground[g].right() && s.x < k_ground[g + 1].x) lobber_gaps.insert(k_ground[g].right());
    }
    EXPECT_EQ(lobber_gaps, (std::set<int>{1167, 3559, 4608})) << "each gap has its lobbers";
    std::set<std::pair<int, int>> pods;
    for (const Spawn& s : spawns())
        if (s.kind == 21) pods.insert({s.x, s.y});
    EXPECT_EQ(pods, (std::set<std::pair<int, int>>{{512, 817}, {2324, 782}, {3709, 657}, {5260, 532}}));
}

// ---- The run: a player walking and jumping by the player's numbers ---------------------------------

constexpr int k_player_height = 33;  // a player stands at y = top - 33
constexpr float k_jump_speed = 4.1f, k_gravity = 0.14f, k_fastest_fall = -5.0f, k_walk_off_speed = -0.8f;
constexpr float k_air_step = 1.2f;  // 1 or 2 pixels a frame, 2 every fifth frame

// The terrain pass's point tests: the point (x + dx, y + dy) inside a box widened by `left` and
// raised by `top`.
struct Probe {
    int dx, dy, left, top;
    bool in(const Box& b, float x, float y) const {
        const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
        return b.x - left <= px && px <= b.right() && b.y - top <= py && py <= b.bottom();
    }
};
constexpr Probe k_landing{8, 26, 3, 7}, k_feet_contact{8, 28, 3, 7};

// One frame of a standing player at (x, y): the pull down, the feet contact and the support of
// every box in list order. The new y, or nothing when no box holds the feet (the player falls).
std::optional<int> stand(const std::vector<Box>& terrain, int x, int y) {
    float fy = static_cast<float>(y + 1);
    bool on_ground = false;
    for (const Box& b : terrain) {
        if (k_feet_contact.in(b, static_cast<float>(x), fy)) on_ground = true;
        if (k_landing.in(b, static_cast<float>(x), fy)) fy = static_cast<float>(b.y - k_player_height);
    }
    if (!on_ground) return std::nullopt;
    return static_cast<int>(fy);
}

// A flight from (x, y) with the given speed and drift (-1, 0, 1) until the feet come down on a box.
// Every box is a platform: a rising player passes through, a falling one lands. A landing counts
// only when the feet (y + 33) passed at least 4 pixels above the box's top on the way, so a jump
// that barely grazes a top is not taken for a step. The area lands platforms below the view too,
// and the camera stays above the players, so the view never stops a landing here.
constexpr int k_landing_margin = 4;
std::optional<std::pair<int, int>> fly(const std::vector<Box>& terrain, float x, float y, float vy, int drift) {
    float highest = y;
    for (int frame = 0; frame < 400 && y < 1100.0f; ++frame) {
        y -= vy;
        if (vy > k_fastest_fall) vy -= k_gravity;
        x += static_cast<float>(drift) * k_air_step;
        highest = std::min(highest, y);
        if (vy >= 0.0f) continue;
        for (const Box& b : terrain)
            if (k_landing.in(b, x, y)) {
                if (highest + k_player_height > static_cast<float>(b.y - k_landing_margin)) return std::nullopt;
                return std::make_pair(static_cast<int>(x), b.y - k_player_height);
            }
    }
    return std::nullopt;
}

// Every standing place (x, y) a player reaches from (40, 886) by walking and jumping.
std::set<std::pair<int, int>> reachable(const std::vector<Box>& bs) {
    const std::vector<Box> terrain = terrain_of(bs);
    std::set<std::pair<int, int>> seen;
    std::queue<std::pair<int, int>> open;
    const auto visit = [&](int x, int y) {
        if (seen.insert({x, y}).second) open.push({x, y});
    };
    visit(40, 886);
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop();
        // Only the boxes within a long jump matter to a flight from here.
        std::vector<Box> near;
        for (const Box& b : terrain)
            if (b.x - 120 <= x && x <= b.right() + 120) near.push_back(b);
        for (int step : {-1, 1}) {
            if (const std::optional<int> ny = stand(near, x + step, y)) visit(x + step, *ny);
            else if (const auto l = fly(near, static_cast<float>(x + step), static_cast<float>(y), k_walk_off_speed, step))
                visit(l->first, l->second);
        }
        if (x % 2 != 0) continue;  // a jump every other pixel is enough to find every landing
        for (int drift : {-1, 0, 1})
            if (const auto l = fly(near, static_cast<float>(x), static_cast<float>(y), k_jump_speed, drift))
                visit(l->first, l->second);
    }
    return seen;
}

// Whether some reached place stands on the box (its top, x within the feet's reach).
bool stands_on(const std::set<std::pair<int, int>>& reached, const Box& b) {
    return std::any_of(reached.begin(), reached.end(), [&](const std::pair<int, int>& p) {
        return p.second == b.y - k_player_height && p.first + 8 >= b.x - 3 && p.first + 8 <= b.right();
    });
}

TEST(Area3Tables, TheRunReachesTheArenaAndTheExit) {
    const std::vector<Box> bs = boxes();
    const std::set<std::pair<int, int>> reached = reachable(bs);
    // Every platform of the way: the ground chain, the step up to (2697, 650) and the bridge, and the
    // tops of both slopes.
    std::vector<Box> way = k_ground;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2576, 699}, {2697, 650}, {4649, 640}}) way.push_back(*find_box(bs, x, y));
    for (const Slope& s : slopes()) way.push_back({s.x + s.w * (s.n - 1), s.y - (s.n - 1), s.w, s.h, s.kind});
    for (const Box& b : way) EXPECT_TRUE(stands_on(reached, b)) << describe(b);
    // The exit: x 6100 on the arena floor.
    EXPECT_EQ(reached.count({6100, 697 - k_player_height}), 1u);
    // Raised platforms more than a jump above everything around them stay out of reach: (686, 826)
    // 93 over the start, (2210, 654) 91 over the first slope's top, (2370, 638) 61 over (2576, 699).
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{686, 826}, {2210, 654}, {2370, 638}})
        EXPECT_FALSE(stands_on(reached, *find_box(bs, x, y))) << x << ", " << y;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1283, 867}, {4977, 647}, {5053, 593}})
        EXPECT_TRUE(stands_on(reached, *find_box(bs, x, y))) << x << ", " << y;
}

// The run check fails where the table would: a gap too wide, the step up or the bridge gone, the
// raised platform too high.
TEST(Area3Tables, TheRunCheckSeesABrokenWay) {
    struct Case {
        const char* what;
        int x, y;       // the box changed
        int dx, dy, w;  // moved by (dx, dy); w 0 keeps the width
        Box must_miss;
    };
    const std::vector<Case> cases = {
        {"the 44-pixel gap widened to 104", 1211, 919, 60, 0, 390, k_ground[1]},
        {"the 41-pixel gap widened to 101", 3600, 750, 60, 0, 87, k_ground[4]},
        {"no step up to (2697, 650)", 2576, 699, 0, 400, 0, {2697, 650, 292, 4, 1}},
        {"(2697, 650) 20 higher", 2697, 650, 0, -20, 0, k_ground[3]},
        {"no bridge over the 199-pixel gap", 4649, 640, 0, 400, 0, k_ground[6]},
    };
    for (const Case& c : cases) {
        std::vector<Box> bs = boxes();
        for (Box& b : bs)
            if (b.x == c.x && b.y == c.y) {
                b.x += c.dx;
                b.y += c.dy;
                if (c.w != 0) b.w = c.w;
            }
        EXPECT_FALSE(stands_on(reachable(bs), c.must_miss)) << c.what;
    }
}

// The flight on a small fixture: a player at the right end of a floor (top 1000, x 0 to 99) jumps
// to a platform. One straight over it is jumped through from below and landed on from above up to
// 58 higher; at the same height a 70-pixel gap is carried, an 80-pixel one is not.
TEST(Area3Tables, TheRunChecksJumpReach) {
    struct Case {
        const char* what;
        int platform_x, climb, drift;
        bool lands;
    };
    const std::vector<Case> cases = {
        {"through from below, 58 higher", 60, 58, 0, true},
        {"through from below, 59 higher", 60, 59, 0, false},
        {"a 70-pixel gap at the same height", 170, 0, 1, true},
        {"an 80-pixel gap at the same height", 180, 0, 1, false},
        {"41 across and 23 up, as to the bridge", 141, 23, 1, true},
    };
    for (const Case& c : cases) {
        const std::vector<Box> bs = {{0, 1000, 100, 4, 1}, {c.platform_x, 1000 - c.climb, 100, 4, 1}};
        const auto l = fly(bs, 92.0f, static_cast<float>(1000 - k_player_height), k_jump_speed, c.drift);
        const bool on_platform = l.has_value() && l->second == 1000 - c.climb - k_player_height &&
                                 l->first + 8 >= c.platform_x - 3 && l->first + 8 <= c.platform_x + 100;
        EXPECT_EQ(on_platform, c.lands) << c.what;
    }
}

}  // namespace test_level_tables_area3
}  // namespace zv
