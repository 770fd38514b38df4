// The area-1 tables as the game builds them: sizes, the ranges and invariants every table keeps,
// the rows the area is known by, and whether the ground they make can be played: a player who
// keeps running right and jumping gets from the drop-in point to the arena, and out of either pit's
// water; runners, doors and gunners stand where their rules need a top, each door's soldier has a
// floor to land on, and every capsule lies where the passing view wakes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
namespace test_level_tables_area1 {

// ---- The records ----------------------------------------------------------------------------------------

using test::Box;
using test::Prop;
using test::Spawn;
using test::describe;

std::vector<Box> box_records() { return test::read_boxes(area1_box_table); }

struct SlopeRecord {
    int n, x, y, w, h, kind;
};
std::vector<SlopeRecord> slope_records() {
    std::vector<SlopeRecord> out;
    for (std::size_t i = 0; i < area1_slope_up_table.size(); i += k_slope_record_size)
        out.push_back({area1_slope_up_table[i], area1_slope_up_table[i + 1], area1_slope_up_table[i + 2],
                       area1_slope_up_table[i + 3], area1_slope_up_table[i + 4], area1_slope_up_table[i + 5]});
    return out;
}

// Every step of every rising strip, as the slope builder lays them.
std::vector<Box> slope_steps() {
    std::vector<Box> out;
    for (const SlopeRecord& s : slope_records())
        for (int i = 0; i < s.n; ++i) out.push_back({s.x + i * s.w, s.y - i, s.w, s.h, s.kind});
    return out;
}

std::vector<Box> all_terrain() {
    std::vector<Box> out = box_records();
    const std::vector<Box> steps = slope_steps();
    out.insert(out.end(), steps.begin(), steps.end());
    return out;
}

std::vector<Prop> props() { return test::read_props(area1_prop_table); }

std::vector<Spawn> spawns() { return test::read_spawns(area1_spawn_table); }

// ---- The rules of the player and the runners, as numbers ---------------------------------------------------

constexpr int k_player_height = 33;     // a player stands at y = top - 33
constexpr int k_runner_height = 19;     // a runner or door stands at y = top - 19
constexpr int k_player_water_y = 203;   // the water holds a wading player at this y
constexpr int k_wader_wall_y = 212;     // the wall probe of a wading player (y + 9)
constexpr int k_wall_probe_reach = 17;  // a box whose top is within 17 of the wall probe is a wall
constexpr int k_water_step_top = 200;   // the water jump lands only on tops at this y or deeper
constexpr double k_jump_speed = 4.1, k_gravity = 0.14, k_air_step = 1.2;
// The jump rises 62 pixels; landing on a ledge needs the feet over its top before the wall probe
// 26 pixels above the top catches the rise, so ledges stay within a few pixels less than that.
constexpr int k_max_climb = 56;

// Frames in the air of a jump from one top to another c pixels higher (c < 0: lower), counted
// until the fall comes back down to the landing top; 0 when the rise never gets that high.
double air_frames(int climb) {
    double y = 0.0, vy = k_jump_speed, peak = 0.0;
    for (int frame = 1; frame < 1000; ++frame) {
        y += vy;
        vy -= k_gravity;
        peak = std::max(peak, y);
        if (vy < 0.0 && y <= static_cast<double>(climb)) return peak >= climb ? frame : 0.0;
    }
    return 0.0;
}

// ---- Rectangles with the game's rule: touching edges meet ---------------------------------------------------

bool meet(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
    return ax <= bx + bw && bx <= ax + aw && ay <= by + bh && by <= ay + ah;
}
bool meets_box(const Box& b, int x, int y, int w, int h) { return meet(b.x, b.y, b.w, b.h, x, y, w, h); }

// ---- Sizes, invariants and ranges --------------------------------------------------------------------------------

TEST(Area1Tables, SizesAndLastStarts) {
    struct Row {
        const char* table;
        std::size_t elements;
        int last_start;
        int last_start_expected;
    };
    const std::vector<Row> rows = {
        {"boxes", area1_box_table.size(), last_record_start(area1_box_table, k_box_record_size), 165},
        {"slopes", area1_slope_up_table.size(), last_record_start(area1_slope_up_table, k_slope_record_size), 12},
        {"props", area1_prop_table.size(), last_record_start(area1_prop_table, k_prop_record_size), 1464},
        {"spawns", area1_spawn_table.size(), last_record_start(area1_spawn_table, k_spawn_record_size), 420},
    };
    const std::vector<std::size_t> elements = {170, 18, 1467, 425};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].elements, elements[i]) << rows[i].table;
        EXPECT_EQ(rows[i].last_start, rows[i].last_start_expected) << rows[i].table;
    }
}

TEST(Area1Tables, RecordInvariants) {
    for (const Box& b : box_records()) {
        EXPECT_TRUE(b.w >= 2 && b.w <= 2563 && b.h >= 1 && b.h <= 3000) << describe(b);
        EXPECT_EQ(b.kind, 0) << "every area-1 box is solid: " << describe(b);
    }
    for (const SlopeRecord& s : slope_records()) {
        EXPECT_TRUE(s.n >= 5 && s.n <= 173) << s.x;
        EXPECT_TRUE(s.w >= 2 && s.w <= 4) << s.x;
        EXPECT_TRUE(s.h >= 2 && s.h <= 23) << s.x;
        EXPECT_TRUE(s.kind == 0 || s.kind == 1) << s.x;
    }
    for (const Prop& p : props()) EXPECT_TRUE(p.kind >= 1 && p.kind <= 24 && p.kind != 15) << p.x << ", " << p.y;
    test::expect_blanks_only_as_blank_records(spawns());
}

TEST(Area1Tables, CoordinateRanges) {
    test::expect_extents(box_records(), props(), spawns(), {{0, 4600}, {11, 244}, {9, 4611}, {86, 524}, {0, 4437}, {0, 185}});
}

// ---- Boxes and slopes: the given rows ---------------------------------------------------------------------------

TEST(Area1Tables, GivenBoxes) {
    const std::vector<Box> boxes = box_records();
    ASSERT_EQ(boxes.size(), 34u);
    EXPECT_EQ(boxes[3], (Box{1282, 172, 74, 68, 0}));
    EXPECT_EQ(boxes[11], boxes[3]) << "record 11 doubles record 3";
    // The three floors: tops at 194, reaching the view's bottom, the pits between them.
    struct Floor {
        int left, right;
    };
    const std::vector<Floor> floors = {{0, 817}, {1717, 2815}, {3530, 4600}};
    for (const Floor& f : floors) {
        const auto it = std::find_if(boxes.begin(), boxes.end(),
                                     [&](const Box& b) { return b.x == f.left && b.right() == f.right && b.y == 194; });
        ASSERT_NE(it, boxes.end()) << "floor " << f.left;
        EXPECT_GE(it->bottom(), 240) << "floor " << f.left;
    }
    EXPECT_EQ(boxes[0], (Box{0, 194, 817, 50, 0}));
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), Box{1226, 205, 15, 35, 0}), boxes.end()) << "the post";
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), Box{3983, 147, 50, 27, 0}), boxes.end()) << "the 50 x 27 ledge";
    // Six ledges 23 thick with these tops, two of them at given places.
    std::multiset<int> ledge_tops;
    for (const Box& b : boxes)
        if (b.h == 23) ledge_tops.insert(b.y);
    EXPECT_EQ(ledge_tops, (std::multiset<int>{80, 105, 114, 149, 149, 158}));
    for (const std::pair<int, int>& at : std::vector<std::pair<int, int>>{{1456, 105}, {2613, 80}})
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                [&](const Box& b) { return b.x == at.first && b.y == at.second && b.h == 23; }))
            << at.first << ", " << at.second;
    // The end wall closes the table: base, block, and twelve steps up to the top of the view.
    std::vector<Box> wall = {{4488, 145, 30, 49, 0}, {4489, 131, 30, 14, 0}};
    for (int i = 0; i < 12; ++i) wall.push_back({4494 + 5 * i, 121 - 10 * i, 30, 10, 0});
    EXPECT_EQ(std::vector<Box>(boxes.end() - 14, boxes.end()), wall);
    EXPECT_EQ(wall.back(), (Box{4549, 11, 30, 10, 0}));
    // Sixteen boxes besides the floors, the double and the end wall.
    EXPECT_EQ(boxes.size() - 3 - 1 - wall.size(), 16u);
}

TEST(Area1Tables, SlopesEndWhereTheirLedgesBegin) {
    const std::vector<SlopeRecord> slopes = slope_records();
    ASSERT_EQ(slopes.size(), 3u);
    struct Given {
        int n, x, y, ledge_x, ledge_top;
    };
    const std::vector<Given> given = {{43, 1370, 148, 1456, 105}, {113, 2387, 193, 2613, 80}, {46, 3891, 193, 3983, 147}};
    const std::vector<Box> boxes = box_records();
    for (std::size_t i = 0; i < given.size(); ++i) {
        const SlopeRecord& s = slopes[i];
        const Given& g = given[i];
        EXPECT_TRUE(s.n == g.n && s.x == g.x && s.y == g.y && s.w == 2 && s.h == 23 && s.kind == 0) << g.x;
        EXPECT_EQ(s.x + s.w * s.n, g.ledge_x);
        EXPECT_EQ(s.y - (s.n - 1) - 1, g.ledge_top);
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                [&](const Box& b) { return b.x == g.ledge_x && b.y == g.ledge_top; }))
            << "a ledge at " << g.ledge_x << ", " << g.ledge_top;
    }
}

// ---- Props ---------------------------------------------------------------------------------------------------------

TEST(Area1Tables, PropKindsCountsAndHeights) {
    struct Row {
        int kind, count, y_low, y_high;
    };
    // Kind 11's far-below record and the y-210 records of kinds 8 to 10 are checked on their own.
    const std::vector<Row> rows = {
        {1, 41, 198, 198},  {2, 38, 198, 198},  {3, 2, 198, 198},   {4, 2, 198, 198},   {5, 28, 217, 217},
        {6, 2, 180, 181},   {7, 7, 100, 167},   {8, 13, 86, 210},   {9, 7, 86, 210},    {10, 5, 120, 210},
        {11, 46, 124, 524}, {12, 11, 100, 209}, {13, 2, 151, 198},  {14, 32, 98, 101},  {15, 0, 0, 0},
        {16, 16, 135, 163}, {17, 71, 123, 177}, {18, 57, 130, 186}, {19, 4, 161, 179},  {20, 11, 217, 220},
        {21, 4, 99, 100},   {22, 67, 186, 197}, {23, 13, 178, 189}, {24, 10, 203, 205},
    };
    std::map<int, std::vector<Prop>> by_kind;
    for (const Prop& p : props()) by_kind[p.kind].push_back(p);
    for (const Row& r : rows) {
        const std::vector<Prop>& of_kind = by_kind[r.kind];
        EXPECT_EQ(static_cast<int>(of_kind.size()), r.count) << "kind " << r.kind;
        for (const Prop& p : of_kind) EXPECT_TRUE(p.y >= r.y_low && p.y <= r.y_high) << "kind " << r.kind << " at " << p.x << ", " << p.y;
    }
    // The few values that a kind takes exactly.
    struct Values {
        int kind;
        std::set<int> ys;
    };
    for (const Values& v : std::vector<Values>{{6, {180, 181}}, {13, {151, 198}}, {21, {99, 100}}, {24, {203, 205}}, {19, {161, 179}}}) {
        std::set<int> seen;
        for (const Prop& p : by_kind[v.kind]) seen.insert(p.y);
        EXPECT_EQ(seen, v.ys) << "kind " << v.kind;
    }
    // Kind 11: one record far below the view, the rest in their band.
    int deep = 0;
    for (const Prop& p : by_kind[11]) {
        if (p.y > 207) {
            EXPECT_TRUE(p.x == 2790 && p.y == 524);
            ++deep;
        } else {
            EXPECT_GE(p.y, 124);
        }
    }
    EXPECT_EQ(deep, 1);
    // One record each of kinds 8, 9 and 10 at y 210: those draw in the foreground.
    for (int kind : {8, 9, 10})
        EXPECT_EQ(std::count_if(by_kind[kind].begin(), by_kind[kind].end(), [](const Prop& p) { return p.y == 210; }), 1)
            << "kind " << kind;
    // The kind-19 group, never built.
    std::set<std::pair<int, int>> group;
    for (const Prop& p : by_kind[19]) group.insert({p.x, p.y});
    EXPECT_EQ(group, (std::set<std::pair<int, int>>{{4495, 161}, {4495, 179}, {4510, 161}, {4510, 179}}));
}

TEST(Area1Tables, PropTellingRowsAndMakeUp) {
    const std::vector<Prop> ps = props();
    EXPECT_TRUE(ps.front().x == 18 && ps.front().y == 198 && ps.front().kind == 1);
    EXPECT_TRUE(ps.back().x == 3955 && ps.back().y == 189 && ps.back().kind == 23);
    struct Span {
        int kind, x_low, x_high;
    };
    // Where the rows of a kind lie: the deepest row, and the water over the two pits.
    for (const Span& s : std::vector<Span>{{22, 523, 4468}, {5, 818, 3481}, {20, 1233, 3455}, {24, 1233, 3455}}) {
        int low = 1 << 30, high = -(1 << 30);
        for (const Prop& p : ps)
            if (p.kind == s.kind) {
                low = std::min(low, p.x);
                high = std::max(high, p.x);
            }
        EXPECT_GE(low, s.x_low) << "kind " << s.kind;
        EXPECT_LE(high, s.x_high) << "kind " << s.kind;
    }
    EXPECT_TRUE(std::any_of(ps.begin(), ps.end(), [](const Prop& p) { return p.kind == 22 && p.x == 523; }));
    EXPECT_TRUE(std::any_of(ps.begin(), ps.end(), [](const Prop& p) { return p.kind == 22 && p.x == 4468; }));
    // The water rows stand over the pits only.
    for (const Prop& p : ps) {
        if (p.kind != 5 && p.kind != 20 && p.kind != 24) continue;
        EXPECT_TRUE((p.x >= 818 && p.x <= 1717) || (p.x >= 2815 && p.x <= 3530)) << "kind " << p.kind << " at " << p.x;
    }
}

// ---- Spawns ------------------------------------------------------------------------------------------------------

TEST(Area1Tables, SpawnKindsAndParameters) {
    struct Row {
        int kind, count;
        std::set<int> p1;  // empty: not checked
    };
    const std::vector<Row> rows = {
        {0, 1, {0}}, {2, 6, {-1}}, {3, 12, {0}}, {4, 41, {0}}, {5, 4, {0}}, {7, 8, {1, 2}},
        {8, 3, {0}}, {9, 2, {0, -1}}, {10, 6, {0, 1}}, {11, 2, {0}},
    };
    const std::vector<Spawn> ss = spawns();
    int counted = 0;
    for (const Row& r : rows) {
        int n = 0;
        for (const Spawn& s : ss) {
            if (s.kind != r.kind) continue;
            ++n;
            EXPECT_TRUE(r.p1.count(s.p1) == 1) << "kind " << r.kind << " at " << s.x << " has p1 " << s.p1;
            if (r.kind != 2 && r.kind != 10) {
                EXPECT_EQ(s.p2, 0) << "kind " << r.kind << " at " << s.x;
            }
        }
        EXPECT_EQ(n, r.count) << "kind " << r.kind;
        counted += n;
    }
    EXPECT_EQ(counted, 85) << "no other kinds";
}

// Area 1's camera runs along x with its top at 0, from the start up to where the arena opens.
constexpr int k_camera_first_x = 0;
constexpr int k_camera_arena_x = 4270;

// A waiting capsule wakes when the strip 40 to 28 pixels left of the view, 240 high, meets its
// box (x - 10, y - 4, 18 by 8): some camera position of the walk must bring the two together.
bool woken_by_the_passing_view(const Spawn& capsule) {
    for (int camera_x = k_camera_first_x; camera_x <= k_camera_arena_x; ++camera_x)
        if (meet(camera_x - 40, 0, 12, 240, capsule.x - 10, capsule.y - 4, 18, 8)) return true;
    return false;
}

TEST(Area1Tables, EveryCapsuleIsWokenByTheViewPassing) {
    int capsules = 0;
    for (const Spawn& s : spawns()) {
        if (s.kind != 2) continue;
        ++capsules;
        EXPECT_TRUE(woken_by_the_passing_view(s)) << "the capsule at " << s.x << ", " << s.y << " never meets the left strip";
    }
    EXPECT_EQ(capsules, 6);
    // Made-up capsules at the reach's ends: behind the start, past the arena, under the view.
    struct Case {
        int x, y;
        bool woken;
    };
    for (const Case& c : {Case{-48, 40, true}, Case{-49, 40, false}, Case{4252, 40, true}, Case{4253, 40, false},
                          Case{1000, 244, true}, Case{1000, 245, false}})
        EXPECT_EQ(woken_by_the_passing_view({c.x, c.y, 2, -1, 1}), c.woken) << c.x << ", " << c.y;
}

TEST(Area1Tables, SpawnGivenRowsAndOrder) {
    const std::vector<Spawn> ss = spawns();
    ASSERT_EQ(ss.size(), 85u);
    const std::vector<Spawn> given = {
        {354, 35, 2, -1, 5},     {240, 36, 2, -1, 1},    {1682, 58, 2, -1, 7},    {2261, 40, 2, -1, 4},
        {3418, 35, 2, -1, 5},    {3418, 78, 2, -1, 2},   {608, 185, 5, 0, 0},     {708, 185, 5, 0, 0},
        {2275, 185, 5, 0, 0},    {3776, 185, 5, 0, 0},   {497, 174, 7, 1, 0},     {692, 176, 7, 2, 0},
        {1283, 132, 7, 2, 0},    {1701, 88, 7, 1, 0},    {2336, 179, 7, 2, 0},    {3519, 97, 7, 1, 0},
        {3399, 97, 7, 2, 0},     {4229, 179, 7, 2, 0},   {1488, 88, 9, 0, 0},     {2636, 63, 9, -1, 0},
        {1059, 78, 10, 0, 8},    {1179, 84, 10, 1, 1},   {2219, 82, 10, 1, 60},   {3717, 76, 10, 1, 103},
        {3840, 83, 10, 1, 61},   {2109, 85, 10, 1, 109},
    };
    for (const Spawn& g : given)
        EXPECT_EQ(std::count(ss.begin(), ss.end(), g), 1) << g.x << ", " << g.y << " kind " << g.kind;
    EXPECT_EQ(ss.front(), (Spawn{497, 174, 7, 1, 0}));
    EXPECT_EQ(ss.back(), (Spawn{4437, 144, 4, 0, 0}));
    EXPECT_EQ(ss[10], (Spawn{0, 0, 0, 0, 0}));
    EXPECT_EQ(ss[64], (Spawn{2109, 85, 10, 1, 109}));
    EXPECT_EQ(ss[65], (Spawn{4229, 179, 7, 2, 0}));
    for (std::size_t i = 0; i < ss.size(); ++i) {
        const bool decoration = ss[i].kind == 3 || ss[i].kind == 4;
        const bool decoration_place = (i >= 30 && i <= 63) || i >= 66;
        EXPECT_EQ(decoration, decoration_place) << "record " << i;
        if (decoration) {
            EXPECT_TRUE(ss[i].y >= 137 && ss[i].y <= 180) << "record " << i;
        }
    }
}

// ---- Playability -------------------------------------------------------------------------------------------------

// Where a player can stand: the part of a box's top that no other box lies on.
struct Surface {
    Box box;
    int left, right;  // the open part of the top
};

std::vector<Surface> surfaces(const std::vector<Box>& terrain) {
    std::vector<Surface> out;
    for (const Box& b : terrain) {
        // Cut the top at every box that covers the top line.
        std::vector<std::pair<int, int>> open = {{b.x, b.right()}};
        for (const Box& o : terrain) {
            if (&o == &b || !(o.y <= b.y && o.bottom() >= b.y) || o == b) continue;
            std::vector<std::pair<int, int>> next;
            for (auto [l, r] : open) {
                if (o.right() <= l || o.x >= r) {
                    next.push_back({l, r});
                    continue;
                }
                if (o.x > l) next.push_back({l, o.x});
                if (o.right() < r) next.push_back({o.right(), r});
            }
            open = next;
        }
        for (auto [l, r] : open)
            if (r - l >= 2) out.push_back({b, l, r});
    }
    return out;
}

// A surface's edge from which a player walks or falls off: no top within 6 pixels of its height
// goes on beyond it.
bool edge_open(const std::vector<Surface>& all, const Surface& s, bool right_edge) {
    for (const Surface& t : all) {
        if (&t == &s || std::abs(t.box.y - s.box.y) > 6) continue;
        if (right_edge ? (t.left <= s.right + 1 && t.right > s.right) : (t.right >= s.left - 1 && t.left < s.left))
            return false;
    }
    return true;
}

// Can a player get from one surface to another: walking on to a touching top up to 6 pixels
// higher or lower; jumping up to a top within reach whose gap the time in the air carries at 1.2
// pixels a frame; or running off an open edge, and jumping on, down to a lower top beyond it.
bool can_reach(const std::vector<Surface>& all, const Surface& from, const Surface& to) {
    const int climb = from.box.y - to.box.y;
    const int gap = std::max(to.left - from.right, from.left - to.right);  // below 0: overlapping spans
    if (std::abs(climb) <= 6 && gap <= 1) return true;
    if (climb > k_max_climb) return false;
    const double frames = air_frames(climb);
    if (frames <= 0.0) return false;
    // The feet probe lies 8 pixels in from the body's left, the landing test reaches 3 pixels
    // short of the box; 6 pixels are kept in hand.
    const int carry = static_cast<int>(frames * k_air_step) - 6;
    if (climb > 0) return gap - 3 <= carry;
    const bool off_right = edge_open(all, from, true) && to.right > from.right && to.left - 3 <= from.right + carry;
    const bool off_left = edge_open(all, from, false) && to.left < from.left && to.right + 3 >= from.left - carry;
    return off_right || off_left;
}

std::vector<std::vector<int>> reach_graph(const std::vector<Surface>& s) {
    std::vector<std::vector<int>> edges(s.size());
    for (std::size_t a = 0; a < s.size(); ++a)
        for (std::size_t b = 0; b < s.size(); ++b)
            if (a != b && can_reach(s, s[a], s[b])) edges[a].push_back(static_cast<int>(b));
    return edges;
}

std::vector<bool> reachable_from(const std::vector<std::vector<int>>& edges, int start) {
    std::vector<bool> seen(edges.size(), false);
    std::queue<int> todo;
    todo.push(start);
    seen[static_cast<std::size_t>(start)] = true;
    while (!todo.empty()) {
        const int at = todo.front();
        todo.pop();
        for (int next : edges[static_cast<std::size_t>(at)])
            if (!seen[static_cast<std::size_t>(next)]) {
                seen[static_cast<std::size_t>(next)] = true;
                todo.push(next);
            }
    }
    return seen;
}

int surface_of(const std::vector<Surface>& s, const Box& b) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].box == b) return static_cast<int>(i);
    return -1;
}

class Area1Ground : public ::testing::Test {
protected:
    std::vector<Box> boxes = box_records();
    std::vector<Box> terrain = all_terrain();
    std::vector<Surface> tops = surfaces(terrain);
    std::vector<std::vector<int>> edges = reach_graph(tops);
    const Box floor1 = boxes[0];
    const Box floor3{3530, 194, 1070, 46, 0};
    const Box arena_ledge{3983, 147, 50, 27, 0};

    bool reaches(const Box& from, const Box& to) {
        const int a = surface_of(tops, from), b = surface_of(tops, to);
        return a >= 0 && b >= 0 && reachable_from(edges, a)[static_cast<std::size_t>(b)];
    }

    // The box whose top a body falling at column x lands on first, from height y.
    std::optional<Box> first_top_below(int x, int y) const {
        std::optional<Box> best;
        for (const Box& b : terrain)
            if (b.x - 3 <= x && x <= b.right() && b.y >= y && (!best || b.y < best->y)) best = b;
        return best;
    }

    // A standing body there would cut into no box, and has open sky above it: the line a player
    // walks along.
    bool on_walking_line(int px, int top) const {
        for (const Box& b : terrain)
            if (b.y < top && px + 4 < b.right() && px + 15 > b.x) return false;
        return true;
    }
};

// The script drops the players at (120, 70), (140, 70) and (115, 70): each falls onto the quay.
TEST_F(Area1Ground, EntryPointsFallOntoTheQuay) {
    for (int x : {120, 140, 115}) {
        const std::optional<Box> below = first_top_below(x + 8, 70 + k_player_height);
        ASSERT_TRUE(below.has_value()) << x;
        EXPECT_EQ(*below, floor1) << "entry at x " << x << " lands on " << describe(*below);
        EXPECT_EQ(below->y - k_player_height, 161);
    }
}

// Running right and jumping gets a player from the quay up every ledge to the arena's floor.
TEST_F(Area1Ground, TheRouteReachesTheArena) {
    EXPECT_TRUE(reaches(floor1, floor3)) << "no way from the quay to the third floor";
    EXPECT_TRUE(reaches(floor1, arena_ledge)) << "the ledge at the third slope's top cannot be reached";
    // Every 23-pixel ledge is reachable from the quay (a climb is a jump of at most k_max_climb).
    for (const Box& b : boxes) {
        if (b.h != 23) continue;
        EXPECT_TRUE(reaches(floor1, b)) << "ledge " << describe(b) << " is out of reach";
    }
}

// The jump numbers the route check relies on: a ground jump rises about 62 pixels and carries about
// 70 over level ground.
TEST_F(Area1Ground, JumpModel) {
    EXPECT_GT(air_frames(56), 0.0);
    EXPECT_EQ(air_frames(66), 0.0);
    EXPECT_NEAR(air_frames(0) * k_air_step, 70.0, 3.0);
}

// Anywhere in a pit, a wading player meets a water step (a top at y 200 or deeper) as the first
// wall on one side, and every water step leads on to the arena.
TEST_F(Area1Ground, EachPitHasWaterStepsLeadingForward) {
    auto is_wall = [](const Box& b) { return b.y - k_wall_probe_reach <= k_wader_wall_y && k_wader_wall_y <= b.bottom(); };
    auto is_step = [](const Box& b) { return b.y >= k_water_step_top && b.y < k_player_water_y + 26; };
    struct Pit {
        int left, right;
    };
    int steps_used = 0;
    std::set<std::pair<int, int>> seen_steps;
    for (const Pit& pit : std::vector<Pit>{{817, 1717}, {2815, 3530}}) {
        for (int x = pit.left; x < pit.right; ++x) {
            const int probe = x + 16;
            bool inside = false;
            std::optional<Box> left_wall, right_wall;
            for (const Box& b : terrain) {
                if (!is_wall(b)) continue;
                // The right wall probe at x + 16, the left one at x.
                if ((b.x - 3 <= probe && probe <= b.right()) || (b.x - 3 <= x && x <= b.right())) inside = true;
                if (b.x - 3 > probe && (!right_wall || b.x < right_wall->x)) right_wall = b;
                if (b.right() < x && (!left_wall || b.right() > left_wall->right())) left_wall = b;
            }
            if (inside) continue;
            const bool ok = (right_wall && is_step(*right_wall)) || (left_wall && is_step(*left_wall));
            EXPECT_TRUE(ok) << "a wader at x " << x << " meets no water step";
            if (!ok) break;
            for (const auto& w : {left_wall, right_wall})
                if (w && is_step(*w)) seen_steps.insert({w->x, w->y});
        }
    }
    for (const Box& b : terrain) {
        if (!seen_steps.count({b.x, b.y}) || !is_step(b)) continue;
        ++steps_used;
        EXPECT_TRUE(reaches(b, floor3)) << "water step " << describe(b) << " leads nowhere";
    }
    EXPECT_GE(steps_used, 3) << "the post (1226, 205) and a step in each pit";
}

// The runners' slope routine ends its codes at these points: a runner standing there (y = top - 19)
// has a top under its feet, and each strip lies inside its code's x range.
TEST_F(Area1Ground, SlopeFeetAndEndsMatchTheRunnerSlopeTable) {
    struct Row {
        int code, slope, x_low, x_high, end_x, end_y;
    };
    const std::vector<Row> rows = {
        {1, 0, 1365, 1454, 1365, 130}, {2, 0, 1365, 1457, 1458, 86},   {3, 1, 2383, 2612, 2612, 61},
        {4, 2, 3884, 3983, 3884, 175}, {5, 2, 3884, 3983, 3984, 128},
    };
    const std::vector<SlopeRecord> slopes = slope_records();
    for (const Row& r : rows) {
        const bool footed = std::any_of(terrain.begin(), terrain.end(), [&](const Box& b) {
            return b.y == r.end_y + k_runner_height && meets_box(b, r.end_x, r.end_y + 16, 3, 3);
        });
        EXPECT_TRUE(footed) << "code " << r.code << ": no top under (" << r.end_x << ", " << r.end_y << ")";
        const SlopeRecord& s = slopes[static_cast<std::size_t>(r.slope)];
        EXPECT_GT(s.x, r.x_low) << "code " << r.code;
        EXPECT_LE(s.x + s.w * (s.n - 1), r.x_high) << "code " << r.code;
    }
}

TEST_F(Area1Ground, DoorsAndGunnersStandOnTops) {
    for (const Spawn& s : spawns()) {
        if (s.kind == 8) {
            EXPECT_TRUE(std::any_of(terrain.begin(), terrain.end(), [&](const Box& b) {
                return b.y == s.y + k_runner_height && b.x <= s.x && s.x + 31 <= b.right();
            })) << "door at " << s.x << ", " << s.y << " does not stand at top - 19";
        }
        if (s.kind == 9) {
            EXPECT_TRUE(std::any_of(terrain.begin(), terrain.end(),
                                    [&](const Box& b) { return meets_box(b, s.x, s.y + 16, 3, 3); }))
                << "gunner at " << s.x << ", " << s.y << " has no top at its feet";
        }
    }
}

// A door's soldier jumps out at (x + 23, y + 1) and falls: its feet (x, y + 16, 3 by 3) must come
// down on a top under that point, and its body (x - 7, y - 16, 15 by 33) must start clear of every box.
TEST_F(Area1Ground, EachDoorsSoldierHasAFloorUnderIt) {
    auto lands = [&](const Spawn& door) {
        const int x = door.x + 23, y = door.y + 1;
        for (const Box& b : terrain)
            if (meets_box(b, x - 7, y - 16, 15, 33)) return false;
        return first_top_below(x, y + 16).has_value();
    };
    int doors = 0;
    for (const Spawn& s : spawns()) {
        if (s.kind != 8) continue;
        ++doors;
        EXPECT_TRUE(lands(s)) << "the soldier of the door at " << s.x << ", " << s.y << " has no floor to land on";
    }
    EXPECT_EQ(doors, 3);
    // Doors the check turns down: over the first pit, and with the soldier inside the quay.
    EXPECT_FALSE(lands({1000, 175, 8, 0, 0}));
    EXPECT_FALSE(lands({20, 200, 8, 0, 0}));
}

// Gun posts kill by touch, so none may stand inside the terrain or where a player walks.
TEST_F(Area1Ground, GunPostsStayOffTheWalkingLine) {
    for (const Spawn& s : spawns()) {
        if (s.kind != 11) continue;
        for (const Box& b : terrain)
            EXPECT_FALSE(meets_box(b, s.x - 12, s.y - 8, 26, 16)) << "gun post at " << s.x << " cuts into " << describe(b);
        bool clear = true;
        for (const Surface& t : tops)
            for (int px = t.left - 8; clear && px <= t.right - 8; ++px) {
                if (!on_walking_line(px, t.box.y)) continue;
                clear = !meet(px + 4, t.box.y - 32, 11, 30, s.x - 12, s.y - 8, 26, 16);
                EXPECT_TRUE(clear) << "gun post at " << s.x << ", " << s.y << " meets a player standing at " << px
                                   << " on " << describe(t.box);
            }
    }
}

// The markers the area script lays, each on the path of the runners it steers.
TEST_F(Area1Ground, MarkersLieOnTheRunnerPaths) {
    struct Marker {
        int x, y, code;
    };
    const std::vector<Marker> markers = {{2010, 175, 0}, {3150, 185, 1}, {4173, 175, 0},  {4050, 176, 2}, {1249, 124, 14},
                                         {1756, 80, 15}, {2913, 55, 15}, {3019, 178, 16}, {3320, 88, 16}};
    for (const Marker& m : markers) {
        const int mx = m.x - 25, my = m.y - 19, mw = 34, mh = 44;
        bool on_path = false;
        if (m.code == 1) {
            // A falling runner's feet enter the rectangle before it lands on the top below it.
            for (const Surface& t : tops)
                if (t.left <= mx + mw && t.right >= mx && t.box.y - 2 >= my) on_path = true;
        } else {
            const bool right_probe = m.code == 0 || m.code == 15;
            for (const Surface& t : tops)
                for (int x = t.left - 2; x <= t.right; ++x) {
                    const int y = t.box.y - k_runner_height;
                    const int probe_x = right_probe ? x + 10 : x - 10;
                    if (meet(probe_x, y - 9, 2, 20, mx, my, mw, mh)) on_path = true;
                }
        }
        EXPECT_TRUE(on_path) << "marker " << m.x << ", " << m.y << " code " << m.code << " is off the runner path";
    }
}

TEST_F(Area1Ground, ArenaAndHiddenBlockAreClear) {
    for (const Box& b : terrain)
        EXPECT_FALSE(b.x <= 2790 && 2790 <= b.right() && b.y <= 124 && 124 <= b.bottom())
            << describe(b) << " covers the hidden block";
    for (std::size_t i = 0; i + 14 < boxes.size(); ++i)
        EXPECT_LE(boxes[i].x, 4488) << "box " << i << " " << describe(boxes[i]) << " starts in the arena";
    for (const Box& s : slope_steps()) EXPECT_LE(s.x, 4488);
}

}  // namespace test_level_tables_area1
}  // namespace zv
