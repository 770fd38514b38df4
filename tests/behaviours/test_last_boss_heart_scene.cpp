// The last boss's open heart in the running game, through the built zentrovar_headless, in the
// title's world (tests/behaviours/scripts/last_boss_heart.txt): placed in state 15 past its 250th
// update with the jaw thrown up, its first update holds the jaw at its top (y + 80) with the speed
// cleared and regained by 0.07, the heart stays at y + 111, the jaw then falls by its speed, never
// latching outside progress 15 and 19, and the vents on both sides puff shots 114 where they sit.
// The picture tests/behaviours/screenshots/last_boss_heart.png comes from
// tests/behaviours/scripts/last_boss_heart_picture.txt.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <map>
#include <stdexcept>
#include <string>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_last_boss_heart_scene {

constexpr int k_placed = 560;
constexpr int k_last = 620;
constexpr int k_boss = 98;
constexpr int k_vent_puff = 114;
constexpr double k_x = 8326.0, k_y = 249.0;

class LastBossHeartScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(0, "last_boss_heart.txt", k_last + 1);
        options.states = {k_placed, k_placed + 1, k_last};
        SceneRun run;
        ASSERT_TRUE(play_title_scene(options, run));
        states_at = std::move(run.states_at);
    }
    static void TearDownTestSuite() { states_at.clear(); }
    void SetUp() override { ASSERT_EQ(states_at.size(), 3u); }

    static const JsonValue& boss_at(int update) {
        const auto found = detail_actors(states_at.at(update), k_boss);
        if (found.size() != 1) throw std::runtime_error("one boss expected at " + std::to_string(update));
        return *found[0];
    }

    static inline std::map<int, JsonValue> states_at;
};

TEST_F(LastBossHeartScene, TheFirstUpdateHoldsTheThrownJawAtItsTopOverTheHeart) {
    const JsonValue& s = states_at.at(k_placed);
    const JsonValue& b = boss_at(k_placed);
    EXPECT_EQ(b.at("state").as_int(), 15);
    EXPECT_EQ(b.at("i4").as_int(), 301);
    EXPECT_DOUBLE_EQ(b.at("f2").as_number(), k_y + 80) << "thrown up by -2, stopped at the top";
    EXPECT_NEAR(b.at("f1").as_number(), 0.07, 1e-6) << "the speed cleared there, then the fall's gain";
    EXPECT_DOUBLE_EQ(b.at("f3").as_number(), k_y + 111);
    EXPECT_EQ(b.at("hit_count").as_int(), 0);
    EXPECT_EQ(b.at("i48").as_int(), 61);
    EXPECT_EQ(s.at("last_boss_jaw_latch").as_int(), 0);
    EXPECT_EQ(s.at("final_boss_y").as_int(), 249 + 108);
}

TEST_F(LastBossHeartScene, TheJawFallsByItsSpeedAndNeverLatchesAtProgressZero) {
    const JsonValue& next = boss_at(k_placed + 1);
    EXPECT_NEAR(next.at("f2").as_number(), k_y + 80.07, 1e-4);
    EXPECT_NEAR(next.at("f1").as_number(), 0.14, 1e-6);
    const JsonValue& s = states_at.at(k_last);
    const JsonValue& b = boss_at(k_last);
    EXPECT_EQ(b.at("state").as_int(), 15);
    EXPECT_EQ(b.at("i4").as_int(), 301 + k_last - k_placed);
    const double speed = b.at("f1").as_number();
    EXPECT_TRUE(speed >= 1.0 && speed < 1.07) << speed << ": gains 0.07 only while below 1";
    // Sixty more updates, the last ones at full speed: well past the latch mark at y + 101.
    EXPECT_GT(b.at("f2").as_number(), k_y + 101 + 20);
    EXPECT_EQ(s.at("last_boss_jaw_latch").as_int(), 0);
    EXPECT_DOUBLE_EQ(b.at("f3").as_number(), k_y + 111);
}

// Each puff sits where one of the six vents put it: the three left ones (dir 0) on the random timer
// b, the three right ones (dir 1) on a.
TEST_F(LastBossHeartScene, TheVentsPuffOnBothSides) {
    struct Vent {
        double from, to;  // x span from the boss's x
        double dy;
        int dir;
    };
    const Vent vents[] = {{113, 120, 130, 0}, {91, 103, 127, 0}, {69, 75, 124, 0},
                          {203, 209, 130, 1}, {220, 232, 127, 1}, {247, 254, 124, 1}};
    int per_side[2] = {0, 0};
    const auto puffs = detail_shots(states_at.at(k_last), k_vent_puff);
    for (const JsonValue* p : puffs) {
        const double dx = p->at("x").as_number() - k_x;
        const double dy = p->at("y").as_number() - k_y;
        const int dir = p->at("dir").as_int();
        bool at_a_vent = false;
        for (const Vent& v : vents)
            if (dx >= v.from && dx <= v.to && dy == v.dy && dir == v.dir) at_a_vent = true;
        EXPECT_TRUE(at_a_vent) << "puff at x + " << dx << ", y + " << dy << ", dir " << dir;
        if (dir == 0 || dir == 1) ++per_side[dir];
    }
    EXPECT_GT(per_side[0], 0);
    EXPECT_GT(per_side[1], 0);
}

}  // namespace test_last_boss_heart_scene
}  // namespace zv::test
