// Area 3's armoured walker in the running game, through the built zentrovar_headless: a one-player
// new game led into area 3, the stop set up as the area script leaves it when it calls the walker
// in, and player 1 standing under its belly (tests/behaviours/scripts/area3_miniboss.txt). The
// walker walks in, starts a throw that the player under its head turns into a head attack at
// once, lowers its head onto him, takes 21 full bolts on the head, dies for 150 updates and pays
// 4,500 points with progress 6 and both flags. The picture
// tests/behaviours/screenshots/area3_miniboss_head_down.png is the frame of update 2585 (--shot
// 2586): the walker with its head fully down (frame 9 of its head-attack strip).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area3_miniboss_scene {

constexpr int k_placed = k_scene_update;
constexpr int k_throw = 2544;           // past i1 400 on frame 0, at x 4172
constexpr int k_head_down = 2580;       // head pose 4: the head box 83 below y
constexpr int k_last_bolts = 2592;      // the seventh update of bolts
constexpr int k_death_starts = 2593;
constexpr int k_gone = k_death_starts + 149;

class Area3MinibossScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(3, "area3_miniboss.txt", k_gone);
        options.states = {k_placed, k_throw - 1, k_throw, k_head_down, k_last_bolts - 1, k_last_bolts, k_death_starts,
                          k_gone - 1, k_gone};
        SceneRun run;
        ASSERT_TRUE(play_area_scene(options, run));
        at = std::move(run.states_at);
        ASSERT_EQ(at.size(), 9u) << read_text("out.txt");
    }

    // The walker (kind 28) after an update; null once it is gone.
    const JsonValue* walker(int update) {
        const JsonValue* found = nullptr;
        for (const JsonValue& a : at[update].at("detail").at("actors").items) {
            if (a.at("kind").as_int() != 28) continue;
            EXPECT_EQ(found, nullptr) << "one walker";
            found = &a;
        }
        return found;
    }

    PackWorkdir workdir;
    std::map<int, JsonValue> at;
};

TEST_F(Area3MinibossScene, ItWalksInAndTurnsItsThrowIntoAHeadAttack) {
    EXPECT_EQ(at[k_placed].at("area").as_int(), 3);
    const JsonValue* placed = walker(k_placed);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->at("x").as_number(), 4460.0);
    EXPECT_EQ(placed->at("y").as_number(), 548.0);
    EXPECT_EQ(placed->at("state").as_int(), 0);

    const JsonValue& walking = *walker(k_throw - 1);
    EXPECT_EQ(walking.at("state").as_int(), 0);
    EXPECT_EQ(walking.at("i1").as_int(), 443);
    EXPECT_LT(walking.at("x").as_number(), 4460.0) << "it has walked in";

    // The throw begins and the player under its head (centre 4204, between x + 25 and x + 65)
    // turns it into the head attack in the same update, latching i23 at 2.
    const JsonValue& turned = *walker(k_throw);
    EXPECT_EQ(turned.at("x").as_number(), 4172.0);
    EXPECT_EQ(turned.at("state").as_int(), 2);
    EXPECT_EQ(turned.at("i1").as_int(), 0);
    EXPECT_EQ(turned.at("i23").as_int(), 2);
    EXPECT_EQ(count_in(at[k_throw].at("shots_by_type"), "408"), 2) << "a step's stomp (cycle 84) and the throw's own";

    const JsonValue& lowered = *walker(k_head_down);
    EXPECT_EQ(lowered.at("i6").as_int(), 0) << "still the head-up run of the attack, lowering";
    EXPECT_EQ(lowered.at("i7").as_int(), 4);
    EXPECT_EQ(lowered.at("i28").as_int(), 56);
    EXPECT_EQ(lowered.at("i29").as_int(), 83);
    EXPECT_EQ(lowered.at("damage").as_int(), 0);
}

// Three bolts an update land on the lowered head: 147 damage after the seventh update, past easy's
// 140, and the death (state 8, facing left) in the next update.
TEST_F(Area3MinibossScene, BoltsOnTheHeadBeatIt) {
    EXPECT_EQ(walker(k_last_bolts - 1)->at("damage").as_int(), 126);
    const JsonValue& hit = *walker(k_last_bolts);
    EXPECT_EQ(hit.at("damage").as_int(), 147);
    EXPECT_EQ(hit.at("state").as_int(), 2);
    EXPECT_EQ(hit.at("last_hitter").as_int(), 0);
    EXPECT_GT(hit.at("i5").as_int(), 0) << "the hit flash";

    const JsonValue& dying = *walker(k_death_starts);
    EXPECT_EQ(dying.at("state").as_int(), 8);
    EXPECT_EQ(dying.at("frame").as_int(), 0);
    EXPECT_EQ(dying.at("i4").as_int(), 1);
    EXPECT_EQ(at[k_death_starts].at("area_progress").as_int(), 5);
}

// 150 updates from the death test: gone, 4,500 points to player 1 once, progress 6 and both
// flags; the walker is no boss of the area and leaves boss_defeat_step alone.
TEST_F(Area3MinibossScene, ItIsGoneAfterOneHundredFiftyUpdatesWithItsPoints) {
    const JsonValue* last = walker(k_gone - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->at("i4").as_int(), 149);
    const JsonValue& before = at[k_gone - 1];
    EXPECT_EQ(before.at("area_progress").as_int(), 5);
    EXPECT_EQ(before.at("ach_miniboss_3_killed").as_int(), 0);
    EXPECT_EQ(before.at("net_miniboss_3_killed").as_int(), 0);

    const JsonValue& end = at[k_gone];
    EXPECT_EQ(walker(k_gone), nullptr);
    EXPECT_EQ(end.at("area_progress").as_int(), 6);
    EXPECT_EQ(end.at("ach_miniboss_3_killed").as_int(), 1);
    EXPECT_EQ(end.at("net_miniboss_3_killed").as_int(), 1);
    EXPECT_EQ(end.at("boss_defeat_step").as_int(), 0);
    EXPECT_EQ(end.at("carried").at("p1_score").as_int() - before.at("carried").at("p1_score").as_int(), 4500);
    EXPECT_GT(count_in(end.at("shots_by_type"), "403"), 0) << "its death rings are out";
}

}  // namespace test_area3_miniboss_scene
}  // namespace zv::test
