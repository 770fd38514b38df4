// Area 3's boss in the running game, through the built zentrovar_headless: a one-player new game
// led into area 3, the arena opened as the area script leaves it, and the boss driven through its
// stages by its counters (tests/behaviours/scripts/area3_boss_defeat.txt). It arrives from the
// arena event, flies its first stage to the circle, goes 13 (stage 1 blown), 14, 18 (stage 2
// ended), 19 and 20 (stage 3 ended), pays 9,700 points over its defeat and leaves; the shell winds
// the area down to progress 9 and player 1 walks out into area 4's status panel. The picture
// tests/behaviours/screenshots/area3_boss_circling.png is the frame of update 3699 (--shot 3700)
// of the same run without the script's "field 30" lines: the boss 320 updates into its circle
// with its weak point out.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area3_boss_scene {

constexpr int k_laid = scene_update(220);          // the event lays the boss
constexpr int k_circling = scene_update(1379);     // first update of state 10
constexpr int k_stage1_over = scene_update(1400);  // i5 above its limit: the hit pass ends stage 1
constexpr int k_stage2_over = scene_update(1480);  // i11 above its limit
constexpr int k_stage3_over = scene_update(1620);  // hit_count above its limit
constexpr int k_boss_gone = k_stage3_over + 96;
constexpr int k_out_of_arena = 4597;               // player 1 past x 6100
constexpr int k_area4 = 4798;                      // the status panel of area 4

constexpr int k_boss = 30;

class Area3BossScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(3, "area3_boss_defeat.txt", k_area4);
        options.states = {k_laid - 1, k_laid, k_stage1_over - 1, k_stage1_over, k_stage2_over - 1, k_stage2_over,
                          k_stage3_over - 1, k_stage3_over, k_stage3_over + 1, k_stage3_over + 2, k_boss_gone - 1,
                          k_boss_gone, k_out_of_arena - 1, k_out_of_arena, k_area4 - 1, k_area4};
        // Every actor in every update from the circle to the boss's removal.
        options.actor_lists = update_span(k_circling, k_boss_gone);
        SceneRun run;
        ASSERT_TRUE(play_area_scene(options, run));
        states_at = std::move(run.states_at);
        actors_at = std::move(run.actors_at);
    }
    static void TearDownTestSuite() {
        states_at.clear();
        actors_at.clear();
    }

    void SetUp() override {
        ASSERT_EQ(states_at.size(), 16u);
        ASSERT_EQ(actors_at.size(), static_cast<size_t>(k_boss_gone - k_circling + 1));
    }

    // The boss in a state line's detail, or null.
    static const JsonValue* boss(int update) {
        for (const JsonValue& a : states_at.at(update).at("detail").at("actors").items)
            if (a.at("kind").as_int() == k_boss) return &a;
        return nullptr;
    }
    static long long boss_field(int update, const char* name) {
        const JsonValue* b = boss(update);
        if (b == nullptr) throw std::runtime_error("no boss after update " + std::to_string(update));
        return b->at(name).as_int();
    }
    static const JsonValue& player1(int update) { return states_at.at(update).at("players").items.at(0); }

    // The run is shared by the suite's tests: the state lines and the actor lists by update.
    static inline std::map<int, JsonValue> states_at;
    static inline std::map<int, std::vector<JsonValue>> actors_at;
};

TEST_F(Area3BossScene, TheArenaEventLaysTheBoss) {
    EXPECT_EQ(states_at.at(k_laid).at("area").as_int(), 3);
    EXPECT_EQ(states_at.at(k_laid).at("area_progress").as_int(), 8);
    EXPECT_EQ(boss(k_laid - 1), nullptr);
    const JsonValue* laid = boss(k_laid);
    ASSERT_NE(laid, nullptr);
    EXPECT_EQ(laid->at("x").as_number(), 6050.0);
    EXPECT_EQ(laid->at("y").as_number(), 600.0);
    EXPECT_EQ(laid->at("state").as_int(), 0);
    EXPECT_EQ(laid->at("f3").as_number(), 8.0);
}

// From the circle on, the boss's states run 10, 13, 14, 18, 19, 20 in that order, and it is gone
// 96 updates into its defeat.
TEST_F(Area3BossScene, TheBossGoesThroughItsStagesInOrder) {
    std::vector<long long> states;
    int last_seen = 0;
    for (const auto& [update, list] : actors_at) {
        for (const JsonValue& a : list) {
            if (a.at("kind").as_int() != k_boss) continue;
            last_seen = update;
            const long long state = a.at("state").as_int();
            if (states.empty() || states.back() != state) states.push_back(state);
        }
    }
    EXPECT_EQ(states, (std::vector<long long>{10, 13, 14, 18, 19, 20}));
    EXPECT_EQ(last_seen, k_boss_gone - 1);
}

// Each stage ends in the update its counter is set above its limit (70, 40, 90 on normal with one
// player), while its weak point is out.
TEST_F(Area3BossScene, EachStageEndsOneAboveItsLimit) {
    struct Stage {
        int update;
        const char* counter;
        const char* limit;
        long long before, after;
    };
    const Stage stages[] = {{k_stage1_over, "i5", "i35", 10, 13},
                            {k_stage2_over, "i11", "i21", 14, 18},
                            {k_stage3_over, "hit_count", "i36", 19, 20}};
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.counter);
        EXPECT_EQ(boss_field(s.update - 1, "state"), s.before);
        EXPECT_EQ(boss_field(s.update - 1, s.counter), 0);
        EXPECT_EQ(boss_field(s.update, "state"), s.after);
        EXPECT_EQ(boss_field(s.update, s.counter), boss_field(s.update, s.limit) + 1);
    }
    EXPECT_EQ(boss_field(k_stage1_over, "i35"), 70);
    EXPECT_EQ(boss_field(k_stage2_over, "i21"), 40);
    EXPECT_EQ(boss_field(k_stage3_over, "i36"), 90);
}

// The defeat is reported one update after state 20 begins; the shell then winds the area down to
// progress 9 and player 1 starts his exit walk.
TEST_F(Area3BossScene, TheDefeatIsReportedOneUpdateLate) {
    EXPECT_EQ(states_at.at(k_stage3_over).at("boss_defeat_step").as_int(), 0);
    EXPECT_EQ(boss_field(k_stage3_over, "i4"), 0);
    EXPECT_EQ(states_at.at(k_stage3_over).at("carried").at("p1_score").as_int(), 100);
    EXPECT_EQ(states_at.at(k_stage3_over + 1).at("boss_defeat_step").as_int(), 1);
    EXPECT_EQ(states_at.at(k_stage3_over + 1).at("area_progress").as_int(), 8);
    EXPECT_EQ(states_at.at(k_stage3_over + 2).at("boss_defeat_step").as_int(), 2);
    EXPECT_EQ(states_at.at(k_stage3_over + 2).at("area_progress").as_int(), 9);
    EXPECT_EQ(player1(k_stage3_over + 1).at("state").as_int(), 1);
    EXPECT_EQ(player1(k_stage3_over + 2).at("state").as_int(), 21);
}

// 97 updates of 100 points; at the end the boss is gone, the music stopped, the achievement raised.
TEST_F(Area3BossScene, TheBossLeavesWith9700Points) {
    EXPECT_EQ(boss_field(k_boss_gone - 1, "i4"), 95);
    EXPECT_EQ(states_at.at(k_boss_gone - 1).at("music_state").as_int(), 1);
    EXPECT_EQ(states_at.at(k_boss_gone - 1).at("ach_boss_3_killed").as_int(), 0);
    EXPECT_EQ(boss(k_boss_gone), nullptr);
    EXPECT_EQ(states_at.at(k_boss_gone).at("carried").at("p1_score").as_int(), 9700);
    EXPECT_EQ(states_at.at(k_boss_gone).at("music_state").as_int(), 0);
    EXPECT_EQ(states_at.at(k_boss_gone).at("ach_boss_3_killed").as_int(), 1);
}

// Player 1 walks out past x 6100 with the view drawn to 5778, and area 4 begins at its status
// panel.
TEST_F(Area3BossScene, PlayerOneWalksOutIntoArea4) {
    EXPECT_EQ(player1(k_out_of_arena - 1).at("state").as_int(), 21);
    EXPECT_EQ(player1(k_out_of_arena).at("state").as_int(), 22);
    EXPECT_GE(player1(k_out_of_arena).at("x").as_number(), 6100.0);
    EXPECT_EQ(states_at.at(k_out_of_arena).at("camera_x").as_number(), 5778.0);
    EXPECT_EQ(states_at.at(k_area4 - 1).at("area").as_int(), 3);
    EXPECT_EQ(states_at.at(k_area4).at("area").as_int(), 4);
    EXPECT_EQ(states_at.at(k_area4).at("screens").at("status_panel").as_int(), 1);
    EXPECT_EQ(states_at.at(k_area4).at("carried").at("p1_score").as_int(), 9700);
}

}  // namespace test_area3_boss_scene
}  // namespace zv::test
