// The final arena's tremor vents and swarmers in the running game, through the built
// zentrovar_headless, in the title's world (tests/behaviours/scripts/final_arena_hazards.txt): the
// vents puff two puffs an update from both walls and, from their 31st update, sway the view; the
// swarmers fly half a pixel an update straight on until their first turn on their 40th update, one
// leaves the view and is counted off once, and one is held on the arena's floor band. The picture
// tests/behaviours/screenshots/final_arena_hazards.png comes from
// tests/behaviours/scripts/final_arena_hazards_picture.txt.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_final_arena_hazards_scene {

constexpr int k_placed = 560;
constexpr int k_sway_from = k_placed + 30;     // the vents' 31st update
constexpr int k_first_turn = k_placed + 39;    // the swarmers' 40th update
constexpr int k_last = k_placed + 100;
constexpr int k_vents = 109, k_swarmer = 119, k_puff = 106;
constexpr double k_camera_x = 8328, k_camera_y = 1395;

// The swarmers as placed: where, class and heading.
struct Placed {
    double x, y;
    int size_class;
    double heading;
};
constexpr Placed k_a = {8400, 1450, 0, 0}, k_b = {8500, 1500, 1, 90}, k_c = {8320, 1500, 2, 270},
                 k_d = {8450, 1636, 0, 180};
constexpr int k_c_gone = k_placed + 24;  // past camera_x - 20 after its 25th half-pixel step

class FinalArenaHazardsScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(0, "final_arena_hazards.txt", k_last + 1);
        options.states = update_span(k_placed - 1, k_last);
        SceneRun run;
        ASSERT_TRUE(play_title_scene(options, run));
        states_at = std::move(run.states_at);
    }
    static void TearDownTestSuite() { states_at.clear(); }
    void SetUp() override { ASSERT_EQ(states_at.size(), static_cast<size_t>(k_last - k_placed + 2)); }

    static const JsonValue& state(int update) { return states_at.at(update); }
    static double num(const JsonValue* v, const char* key) { return v->at(key).as_number(); }
    static long long whole(const JsonValue* v, const char* key) { return v->at(key).as_int(); }

    // The swarmer of `update` placed as `p`, found by its class and heading side; null once gone.
    static const JsonValue* swarmer(int update, const Placed& p) {
        const JsonValue* found = nullptr;
        for (const JsonValue* s : detail_actors(state(update), k_swarmer)) {
            if (whole(s, "i6") != p.size_class) continue;
            const bool on_floor = p.y > 1600;
            if ((num(s, "y") > 1600) != on_floor) continue;
            if (found != nullptr) throw std::runtime_error("two swarmers alike at " + std::to_string(update));
            found = s;
        }
        return found;
    }

    static inline std::map<int, JsonValue> states_at;
};

// A puff made in this update has moved once: x by fa and y up by its first fb, which then fell by
// 0.1; it is on frame 0 and state 1 of its five-update rounds.
TEST_F(FinalArenaHazardsScene, BothVentsPuffEveryUpdate) {
    EXPECT_TRUE(detail_actors(state(k_placed - 1), k_vents).empty());
    EXPECT_TRUE(detail_shots(state(k_placed - 1), k_puff).empty());
    for (int u = k_placed; u <= k_last; ++u) {
        SCOPED_TRACE(testing::Message() << "update " << u);
        ASSERT_EQ(detail_actors(state(u), k_vents).size(), 1u);
        int right = 0, left = 0;
        for (const JsonValue* p : detail_shots(state(u), k_puff)) {
            if (whole(p, "state") != 1 || whole(p, "frame") != 0) continue;
            const double fa = num(p, "fa");
            const double from_x = num(p, "x") - fa;
            const double first_fb = num(p, "fb") + 0.1;
            const double from_y = num(p, "y") + first_fb;
            EXPECT_NEAR(from_y, std::round(from_y), 1e-3);
            EXPECT_GE(from_y, 1629 - 20 - 1e-3);
            EXPECT_LE(from_y, 1629 + 13 + 1e-3);
            EXPECT_GE(first_fb, -0.3 - 1e-6);
            EXPECT_LT(first_fb, 0.5 + 1e-6);
            EXPECT_EQ(whole(p, "ib"), 0) << "falling puffs below step 24";
            if (std::fabs(from_x - 8597) < 1e-3) {
                ++right;
                EXPECT_GE(fa, 0.5);
                EXPECT_LT(fa, 2.5);
            } else {
                EXPECT_NEAR(from_x, 8597 - 216, 1e-3);
                ++left;
                EXPECT_GE(fa, -2.5);
                EXPECT_LT(fa, -0.5);
            }
        }
        EXPECT_EQ(right, 1);
        EXPECT_EQ(left, 1);
    }
}

TEST_F(FinalArenaHazardsScene, TheViewHoldsThirtyUpdatesAndThenSways) {
    for (int u = k_placed; u < k_sway_from; ++u) {
        EXPECT_EQ(state(u).at("camera_x").as_number(), k_camera_x) << u;
        EXPECT_EQ(state(u).at("camera_y").as_number(), k_camera_y) << u;
    }
    EXPECT_NEAR(state(k_sway_from).at("camera_x").as_number(), k_camera_x + 0.7, 1e-3);
    EXPECT_EQ(state(k_sway_from).at("camera_y").as_number(), k_camera_y);
    EXPECT_NEAR(state(k_sway_from + 1).at("camera_x").as_number(), k_camera_x + 1.4, 1e-3);
    EXPECT_NEAR(state(k_sway_from + 1).at("camera_y").as_number(), k_camera_y + 0.01, 1e-3);
    for (int u = k_sway_from; u <= k_last; ++u) {
        SCOPED_TRACE(testing::Message() << "update " << u);
        const JsonValue* vents = detail_actors(state(u), k_vents).at(0);
        EXPECT_EQ(whole(vents, "i2"), u - k_placed + 1);
        EXPECT_LE(std::fabs(num(vents, "f3")), 0.7 + 1e-6);
        EXPECT_LE(std::fabs(num(vents, "f2")), 0.5 + 1e-6);
        // Each axis moved by the speed its vent had before the update.
        const JsonValue* before = detail_actors(state(u - 1), k_vents).at(0);
        const double dx = state(u).at("camera_x").as_number() - state(u - 1).at("camera_x").as_number();
        const double dy = state(u).at("camera_y").as_number() - state(u - 1).at("camera_y").as_number();
        EXPECT_NEAR(dx, num(before, "f3"), 2e-3);
        EXPECT_NEAR(dy, num(before, "f2"), 2e-3);
    }
    // Held at 0.7 on the 31st update, the speed across has come down by 0.01 an update since; the one
    // up and down reached 0.5 on the vents' 81st update (fifty steps of 0.01 fall just short in single
    // precision) and is coming down too.
    const JsonValue* vents = detail_actors(state(k_last), k_vents).at(0);
    EXPECT_NEAR(num(vents, "f3"), 0.7 - 0.01 * (k_last - k_sway_from), 1e-4);
    EXPECT_EQ(whole(vents, "frame"), 1);
    EXPECT_NEAR(num(vents, "f2"), 0.5 - 0.01 * (k_last - (k_placed + 80)), 1e-4);
    EXPECT_EQ(whole(vents, "i1"), 1);
}

TEST_F(FinalArenaHazardsScene, SwarmersFlyStraightUntilTheirFortiethUpdate) {
    struct Size {
        int size_class, side, half, offset;
    };
    const Size sizes[] = {{0, 16, 8, 0}, {1, 12, 6, 2}, {2, 10, 5, 4}};
    for (const Placed& p : {k_a, k_b}) {
        const double radians = p.heading * 3.14159265358979 / 180.0;
        for (int u = k_placed; u < k_first_turn; ++u) {
            SCOPED_TRACE(testing::Message() << "class " << p.size_class << ", update " << u);
            const JsonValue* s = swarmer(u, p);
            ASSERT_NE(s, nullptr);
            const int steps = u - k_placed + 1;
            EXPECT_NEAR(num(s, "x"), p.x + 0.5 * steps * std::sin(radians), 1e-3);
            EXPECT_NEAR(num(s, "y"), p.y + 0.5 * steps * std::cos(radians), 1e-3);
            EXPECT_EQ(num(s, "f1"), p.heading);
            EXPECT_EQ(num(s, "f9"), 0.0);
            EXPECT_EQ(whole(s, "i4"), steps);
            EXPECT_TRUE(s->at("shot_through").boolean);
            const Size& z = sizes[p.size_class];
            EXPECT_EQ(whole(s, "i14"), z.side);
            EXPECT_EQ(whole(s, "i18"), z.half);
            EXPECT_EQ(whole(s, "timer"), z.offset);
        }
    }
    // The wings beat together, a new frame every fourth update.
    int changes = 0;
    for (int u = k_placed + 1; u < k_first_turn; ++u) {
        const long long a = whole(swarmer(u, k_a), "frame"), b = whole(swarmer(u, k_b), "frame");
        EXPECT_EQ(a, b) << u;
        if (a != whole(swarmer(u - 1, k_a), "frame")) ++changes;
    }
    EXPECT_GE(changes, 9);
    EXPECT_LE(changes, 10);
}

// On its 40th update each swarmer takes a turn in [-1.5, 1.5) and restarts its timer at -19 to 0;
// it goes on half a pixel an update along the turning heading.
TEST_F(FinalArenaHazardsScene, SwarmersTurnOnTheirFortiethUpdate) {
    for (const Placed& p : {k_a, k_b, k_d}) {
        SCOPED_TRACE(testing::Message() << "class " << p.size_class << " heading " << p.heading);
        const JsonValue* s = swarmer(k_first_turn, p);
        ASSERT_NE(s, nullptr);
        const double turn = num(s, "f9");
        EXPECT_GE(turn, -1.5);
        EXPECT_LT(turn, 1.5);
        EXPECT_NE(turn, 0.0);
        EXPECT_NEAR(num(s, "f1"), p.heading + turn, 1e-3);
        EXPECT_GE(whole(s, "i4"), -19);
        EXPECT_LE(whole(s, "i4"), 0);
    }
    for (int u = k_first_turn + 1; u <= k_last; ++u) {
        for (const Placed& p : {k_a, k_b}) {
            const JsonValue* now = swarmer(u, p);
            const JsonValue* before = swarmer(u - 1, p);
            ASSERT_NE(now, nullptr);
            const double step = std::hypot(num(now, "x") - num(before, "x"), num(now, "y") - num(before, "y"));
            EXPECT_NEAR(step, 0.5, 2e-3) << u;
        }
    }
}

TEST_F(FinalArenaHazardsScene, ASwarmerLeavingTheViewIsCountedOffOnce) {
    EXPECT_EQ(state(k_placed - 1).at("swarmer_count").as_int(), 0);
    for (int u = k_placed; u < k_c_gone; ++u) {
        const JsonValue* c = swarmer(u, k_c);
        ASSERT_NE(c, nullptr) << u;
        EXPECT_EQ(num(c, "x"), k_c.x - 0.5 * (u - k_placed + 1));
        EXPECT_EQ(state(u).at("swarmer_count").as_int(), 4);
    }
    EXPECT_EQ(swarmer(k_c_gone, k_c), nullptr) << "x 8307.5 is past camera_x - 20";
    for (int u = k_c_gone; u <= k_last; ++u) {
        EXPECT_EQ(state(u).at("swarmer_count").as_int(), 3) << u;
        EXPECT_EQ(detail_actors(state(u), k_swarmer).size(), 3u) << u;
    }
}

TEST_F(FinalArenaHazardsScene, ASwarmerOverTheFloorIsHeldOnItsBand) {
    EXPECT_EQ(num(swarmer(k_placed, k_d), "y"), 1635.5) << "its first step up from 1636";
    for (int u = k_placed; u <= k_last; ++u) {
        const JsonValue* d = swarmer(u, k_d);
        ASSERT_NE(d, nullptr) << u;
        EXPECT_EQ(whole(d, "i7"), 1) << u;
        if (u > k_placed) {
            EXPECT_EQ(num(d, "y"), 1635.0) << u;
        }
        EXPECT_GT(num(d, "x"), 8383.0);
        EXPECT_LT(num(d, "x"), 8593.0);
    }
}

}  // namespace test_final_arena_hazards_scene
}  // namespace zv::test
