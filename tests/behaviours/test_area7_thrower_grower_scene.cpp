// Area 7's bomb throwers and growers in the running game, through the built zentrovar_headless:
// the scene of tests/behaviours/scripts/area7_throwers_growers.txt in the title's world, at the
// bottom of the lift shaft. A thrower carried past y 1600 bursts by itself without its bomb and
// without points; one shot four times pays 60 and lets its bomb go, which falls and explodes below
// y 1614; both leave husks. Two woken growers grow, throw 40 fragments each in one clock-5 period,
// release a pair of spores and then one every 28 updates, the spores drifting across the shaft
// and bursting at its far walls, and once past the bottom they release no more.
// One run serves every test: every actor after each update from 72 to 560, and full states after
// a few updates.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "headless/script_files.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_area7_thrower_grower_scene {

constexpr int k_thrower = 91, k_bomb = 92, k_grower = 93, k_spore = 94;
constexpr int k_fragment = 82, k_explosion = 7;
constexpr int k_first = 72, k_last = 560;

// Updates of the scene (see the script).
constexpr int k_rider_at_1600 = 74, k_rider_past = 76, k_rider_bang = 77;
constexpr int k_hits[] = {88, 92, 96, 100};
constexpr int k_shot_down = 101;
constexpr int k_grown = 100;         // both growers take their sixth step here
constexpr int k_far_walls = 471;     // the first spores pass x 8598 and x 8377
constexpr int k_bottom = 500;        // both growers are put below y 1608
constexpr int k_state_updates[] = {k_rider_bang, 94, 95, 96, 97, 98, 99, k_grown, k_shot_down, k_far_walls};

struct Actor {
    int kind;
    double x, y;
    int state, frame, timer, damage;
};

struct Run {
    int status = -1;
    std::string errors;
    std::map<int, std::vector<Actor>> actors;  // by update
    std::map<int, JsonValue> states;
};

const Run& run() {
    static const Run played = [] {
        Run r;
        PackWorkdir workdir;
        if (!workdir.has_pack()) return r;
        std::string states;
        for (int u : k_state_updates) states += (states.empty() ? "" : ",") + std::to_string(u);
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --detail --updates " +
                                    std::to_string(k_last) + " --state " + states + " --actors " +
                                    std::to_string(k_first) + "-" + std::to_string(k_last) + " --input '" +
                                    ZV_BEHAVIOUR_SCRIPTS_DIR + "/area7_throwers_growers.txt' > out.txt 2> err.txt";
        r.status = run_tool(command);
        r.errors = read_text("err.txt");
        std::istringstream out(read_text("out.txt"));
        for (std::string line; std::getline(out, line);) {
            const JsonValue value = JsonReader::parse(line);
            if (value.keys().front() == "actors_after_update") {
                std::vector<Actor>& list = r.actors[static_cast<int>(value.at("actors_after_update").as_int())];
                for (const JsonValue& a : value.at("actors").items)
                    list.push_back({static_cast<int>(a.at("kind").as_int()), a.at("x").as_number(), a.at("y").as_number(),
                                    static_cast<int>(a.at("state").as_int()), static_cast<int>(a.at("frame").as_int()),
                                    static_cast<int>(a.at("timer").as_int()), static_cast<int>(a.at("damage").as_int())});
            } else {
                r.states[static_cast<int>(value.at("update").as_int())] = value;
            }
        }
        return r;
    }();
    return played;
}

std::vector<Actor> of_kind(int update, int kind) {
    std::vector<Actor> found;
    for (const Actor& a : run().actors.at(update))
        if (a.kind == kind) found.push_back(a);
    return found;
}

// The actor of `kind` placed at x (throwers and growers keep their x).
const Actor* at_x(int update, int kind, double x) {
    for (const Actor& a : run().actors.at(update))
        if (a.kind == kind && a.x == x) return &a;
    return nullptr;
}

// The state, frame or timer of the actor of `kind` at x; -1 when there is none.
int state_of(int update, int kind, double x) {
    const Actor* a = at_x(update, kind, x);
    return a == nullptr ? -1 : a->state;
}
int frame_of(int update, int kind, double x) {
    const Actor* a = at_x(update, kind, x);
    return a == nullptr ? -1 : a->frame;
}
int timer_of(int update, int kind, double x) {
    const Actor* a = at_x(update, kind, x);
    return a == nullptr ? -1 : a->timer;
}

long long shot_count(int update, int type) {
    const JsonValue& by_type = run().states.at(update).at("shots_by_type");
    for (const std::string& key : by_type.keys())
        if (key == std::to_string(type)) return by_type.at(key).as_int();
    return 0;
}

// The enemy shots of `type` in a state's detail, as (x, y, state).
std::vector<std::vector<double>> shots_at(int update, int type) {
    std::vector<std::vector<double>> found;
    for (const JsonValue& s : run().states.at(update).at("detail").at("enemy_shots").items)
        if (s.at("kind").as_int() == type)
            found.push_back({s.at("x").as_number(), s.at("y").as_number(), static_cast<double>(s.at("state").as_int())});
    return found;
}

long long p1_score(int update) { return run().states.at(update).at("carried").at("p1_score").as_int(); }

class Area7ThrowerGrowerScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PackWorkdir().has_pack()) << "build the content pack first";
        ASSERT_TRUE(WIFEXITED(run().status) && WEXITSTATUS(run().status) == 0) << run().errors;
        ASSERT_EQ(run().actors.size(), static_cast<size_t>(k_last - k_first + 1));
        ASSERT_EQ(run().states.size(), std::size(k_state_updates));
    }
};

// The rider holds its bomb at y 1600 and bursts once past it: its bang a update later, with no
// bomb and no points, and a husk at frame 3 nine updates after that, for the rest of the scene.
TEST_F(Area7ThrowerGrowerScene, TheRiderBurstsAtTheBottomWithoutItsBomb) {
    const Actor* at_1600 = at_x(k_rider_past - 1, k_thrower, 8520);
    ASSERT_NE(at_1600, nullptr);
    EXPECT_EQ(at_1600->y, 1600.0);
    EXPECT_EQ(at_1600->state, 0);
    EXPECT_EQ(state_of(k_rider_at_1600, k_thrower, 8520), 0);
    EXPECT_EQ(state_of(k_rider_past, k_thrower, 8520), 1);
    EXPECT_EQ(shots_at(k_rider_bang, k_explosion), (std::vector<std::vector<double>>{{8520, 1607, 2}}));
    EXPECT_EQ(p1_score(k_rider_bang), 0);
    EXPECT_EQ(state_of(k_rider_bang + 8, k_thrower, 8520), 1);
    for (int u = k_rider_bang + 9; u <= k_last; ++u) {
        const Actor* husk = at_x(u, k_thrower, 8520);
        if (husk == nullptr || husk->state != 2 || husk->frame != 3) {
            ADD_FAILURE() << "no husk after update " << u;
            break;
        }
    }
    for (int u = k_first; u < k_shot_down; ++u) {
        if (!of_kind(u, k_bomb).empty()) { ADD_FAILURE() << "a bomb after update " << u; }
    }
}

// Four hits take the second thrower past its limit (3, easy with one player): it holds through the
// fourth and in the next update pays player 1 its 60 points, bursts and lets its bomb go at
// (x - 1, y + 8), with its blast at (x, y + 7); a husk from nine updates later.
TEST_F(Area7ThrowerGrowerScene, TheThrowerShotDownPaysAndLetsItsBombGo) {
    int hits = 0;
    for (int u = 80; u < k_shot_down; ++u) {
        const Actor* t = at_x(u, k_thrower, 8440);
        ASSERT_NE(t, nullptr) << u;
        for (int h : k_hits)
            if (u == h) ++hits;
        if (t->damage != hits) { EXPECT_EQ(t->damage, hits) << "after update " << u; }
        if (t->state != 0) { EXPECT_EQ(t->state, 0) << "after update " << u; }
    }
    EXPECT_EQ(state_of(k_shot_down, k_thrower, 8440), 1);
    EXPECT_EQ(p1_score(k_shot_down), 60);
    EXPECT_EQ(p1_score(k_rider_bang), 0);
    const std::vector<Actor> bombs = of_kind(k_shot_down, k_bomb);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0].x, 8439.0);
    EXPECT_EQ(bombs[0].y, 1458.0);
    EXPECT_EQ(shots_at(k_shot_down, k_explosion), (std::vector<std::vector<double>>{{8440, 1457, 2}}));
    EXPECT_EQ(state_of(k_shot_down + 8, k_thrower, 8440), 1);
    EXPECT_EQ(state_of(k_shot_down + 9, k_thrower, 8440), 2);
    EXPECT_EQ(frame_of(k_last, k_thrower, 8440), 3);
}

// The bomb falls faster and faster, and is gone in the update its y passes 1614.
TEST_F(Area7ThrowerGrowerScene, TheBombFallsAndExplodesBelow1614) {
    double last_y = 0.0, last_step = -1.0;
    int gone_after = 0;
    for (int u = k_shot_down; u <= k_last; ++u) {
        const std::vector<Actor> bombs = of_kind(u, k_bomb);
        if (bombs.empty()) {
            gone_after = u;
            break;
        }
        if (last_y != 0.0) {
            const double step = bombs[0].y - last_y;
            if (step < last_step - 1e-3 || step > 4.0 + 1e-3) { ADD_FAILURE() << "step " << step << " after update " << u; }
            last_step = step;
        }
        last_y = bombs[0].y;
    }
    ASSERT_GT(gone_after, 0);
    EXPECT_LE(last_y, 1614.0);
    EXPECT_NEAR(last_step, 4.0, 1e-3) << "at full speed by then";
    EXPECT_GT(last_y + last_step, 1614.0);
    EXPECT_EQ(gone_after, 150);
}

// Both growers take their sixth step in update 100; in the five updates before it each throws 8
// fragments an update, 40 each.
TEST_F(Area7ThrowerGrowerScene, TheGrowersThrowTheirFragmentsAsTheyGrow) {
    long long before = 0;
    for (int u = 95; u <= 99; ++u) {
        EXPECT_EQ(shot_count(u, k_fragment) - before, 16) << "after update " << u;
        before = shot_count(u, k_fragment);
    }
    EXPECT_EQ(shot_count(94, k_fragment), 0);
    EXPECT_EQ(shot_count(k_grown, k_fragment), 80);
    for (double x : {8375.0, 8600.0}) {
        EXPECT_EQ(timer_of(k_grown - 1, k_grower, x), 0);
        EXPECT_EQ(timer_of(k_grown, k_grower, x), 1);
    }
}

// New spores, told apart by where they stand one update after they came out (0.6 along, 1.2 down):
// as each grower is grown a pair (one on it, one 24 px outward), then one every 28 updates (the
// first 27 after the pair) until the growers pass the bottom; none after that, though their cycle
// comes round twice more.
TEST_F(Area7ThrowerGrowerScene, SporesComeOutEvery28UntilTheBottom) {
    struct Spout {
        double grower_x, grower_y;
        int spore_state;
        double dx, outward;
    };
    const Spout spouts[] = {{8375, 1500, 1, 0.6, -24}, {8600, 1480, 2, -0.6, 24}};
    for (const Spout& s : spouts) {
        SCOPED_TRACE(s.spore_state);
        std::vector<int> outward, on_grower;
        for (int u = k_first; u <= k_last; ++u) {
            for (const Actor& a : of_kind(u, k_spore)) {
                if (std::abs(a.y - (s.grower_y + 5.2)) > 1e-3 || a.state != s.spore_state) continue;
                if (std::abs(a.x - (s.grower_x + s.outward + s.dx)) < 1e-3) outward.push_back(u);
                if (std::abs(a.x - (s.grower_x + s.dx)) < 1e-3) on_grower.push_back(u);
            }
        }
        EXPECT_EQ(on_grower, (std::vector<int>{k_grown}));
        std::vector<int> want{k_grown};
        for (int u = k_grown + 27; u < k_bottom; u += 28) want.push_back(u);
        EXPECT_EQ(outward, want);
    }
    // Every spore drifts its grower's way, and none is ever seen past the far wall.
    for (int u = k_first; u <= k_last; ++u) {
        for (const Actor& a : of_kind(u, k_spore)) {
            if ((a.state == 1 && a.x > 8598.0) || (a.state == 2 && a.x < 8377.0)) {
                ADD_FAILURE() << "a spore at x " << a.x << " after update " << u;
            }
        }
    }
}

// The first spores reach the far walls in update 471: the one from the west grower passes x 8598,
// the one from the east grower x 8377, and each bursts where it stands, a strip-2 blast apiece.
TEST_F(Area7ThrowerGrowerScene, SporesBurstAtTheFarWalls) {
    auto near = [](int update, int state, double x) {
        for (const Actor& a : of_kind(update, k_spore))
            if (a.state == state && std::abs(a.x - x) < 0.05) return true;
        return false;
    };
    EXPECT_TRUE(near(k_far_walls - 1, 1, 8597.5));
    EXPECT_TRUE(near(k_far_walls - 1, 2, 8377.5));
    EXPECT_FALSE(near(k_far_walls, 1, 8598.1));
    EXPECT_FALSE(near(k_far_walls, 2, 8376.9));
    EXPECT_EQ(shots_at(k_far_walls, k_explosion),
              (std::vector<std::vector<double>>{{8598, 1509, 2}, {8376, 1489, 2}}));
}

}  // namespace test_area7_thrower_grower_scene
}  // namespace zv::test
