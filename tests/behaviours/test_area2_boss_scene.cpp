// Area 2's boss in the running game, through the built zentrovar_headless: a one-player new game
// led into area 2, the arena opened as the area script opens it, and full bolts put on each
// armour part in turn and then on the core (tests/behaviours/scripts/area2_boss_fight.txt). The
// parts break one after another and count boss_phase up to 4, only then does the core take
// damage, it passes its stages, dies for 130 updates paying 60 points in each, and leaves the view
// pinned at (3550, 540) with the music stopped. The picture
// tests/behaviours/screenshots/area2_boss_wrecks.png is the frame of update 2300 (--shot 2301):
// four burning wrecks round the core.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_area2_boss_scene {

// In the new-game run the status panel for area 1 is open by then; setting the area makes the
// hand-over (update 2020) begin area 2 instead.
constexpr int k_choose_area_update = 1500;
constexpr int k_scene_update = 2101;  // update 1 of the scene script

constexpr int k_laid = 2180;                                 // the event lays the boss
constexpr int k_part_broken[] = {2207, 2237, 2267, 2297};    // the update after each part's seventh bolt
constexpr int k_core_first_bolt = k_scene_update + 229;      // update 230 of the scene
constexpr int k_death_starts = 2345;
constexpr int k_core_gone = k_death_starts + 129;
constexpr int k_release = 2340;  // wreck 1, past 60 updates, with anim_clock_90 at 0

class Area2BossScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        std::ofstream("fight.txt") << read_text(ZV_FRONTEND_SCRIPTS_DIR "/new_game_to_area_1.txt") << '\n'
                                   << k_choose_area_update << " set current_area 2\n"
                                   << shifted_script(read_text(ZV_BEHAVIOUR_SCRIPTS_DIR "/area2_boss_fight.txt"),
                                                     k_scene_update);
        std::string updates;
        for (int u : {k_laid - 1, k_laid, k_core_first_bolt, k_release, k_death_starts - 1, k_death_starts,
                      k_death_starts + 1, k_core_gone - 1, k_core_gone}) {
            updates += std::to_string(u) + ",";
        }
        for (int u : k_part_broken) updates += std::to_string(u - 1) + "," + std::to_string(u) + ",";
        updates.pop_back();
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --detail --updates " +
                                    std::to_string(k_core_gone) + " --state " + updates +
                                    " --input fight.txt > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        at = states_by_update(read_text("out.txt"));
        ASSERT_EQ(at.size(), 17u) << read_text("out.txt");
    }

    // The boss's actors (kinds 19 and 20) in list order.
    std::vector<const JsonValue*> boss(int update) {
        std::vector<const JsonValue*> found;
        for (const JsonValue& a : at[update].at("detail").at("actors").items) {
            const long long kind = a.at("kind").as_int();
            if (kind == 19 || kind == 20) found.push_back(&a);
        }
        return found;
    }

    PackWorkdir workdir;
    std::map<int, JsonValue> at;
};

TEST_F(Area2BossScene, TheEventLaysTheCoreAndFourParts) {
    EXPECT_EQ(at[k_laid].at("area").as_int(), 2);
    EXPECT_TRUE(boss(k_laid - 1).empty());
    const std::vector<const JsonValue*> laid = boss(k_laid);
    ASSERT_EQ(laid.size(), 5u);
    const struct {
        long long kind, state;
        double x, y;
    } expected[] = {{19, 0, 3671, 617}, {20, 1, 3645, 561}, {20, 2, 3715, 562}, {20, 3, 3577, 596}, {20, 4, 3720, 599}};
    for (size_t i = 0; i < laid.size(); ++i) {
        EXPECT_EQ(laid[i]->at("kind").as_int(), expected[i].kind) << i;
        EXPECT_EQ(laid[i]->at("state").as_int(), expected[i].state) << i;
        EXPECT_EQ(laid[i]->at("x").as_number(), expected[i].x) << i;
        EXPECT_EQ(laid[i]->at("y").as_number(), expected[i].y) << i;
    }
    EXPECT_EQ(at[k_laid].at("boss_phase").as_int(), 0);
}

// Each part holds at 42 damage and breaks in the update after its seventh bolt (49 > 46): its wreck
// is state + 4 and boss_phase counts it. The core takes nothing until the last part is gone.
TEST_F(Area2BossScene, PartsBreakInTurnAndCountBossPhase) {
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE("part " + std::to_string(n + 1));
        const int broken = k_part_broken[n];
        const JsonValue& part_before = *boss(broken - 1)[static_cast<size_t>(n + 1)];
        EXPECT_EQ(part_before.at("state").as_int(), n + 1);
        EXPECT_EQ(part_before.at("damage").as_int(), 49) << "the last bolt lands after the behaviour";
        EXPECT_EQ(at[broken - 1].at("boss_phase").as_int(), n);
        const std::vector<const JsonValue*> after = boss(broken);
        EXPECT_EQ(after[static_cast<size_t>(n + 1)]->at("state").as_int(), n + 5);
        EXPECT_EQ(after[static_cast<size_t>(n + 1)]->at("i1").as_int(), 1);
        EXPECT_EQ(at[broken].at("boss_phase").as_int(), n + 1);
        for (int later = n + 2; later <= 4; ++later) {
            EXPECT_EQ(after[static_cast<size_t>(later)]->at("state").as_int(), later) << "still intact";
            EXPECT_EQ(after[static_cast<size_t>(later)]->at("damage").as_int(), 0);
        }
        EXPECT_EQ(after[0]->at("damage").as_int(), 0) << "the core is out of reach";
    }
    // The first bolt on the core counts once every part is lost.
    EXPECT_EQ(boss(k_core_first_bolt)[0]->at("damage").as_int(), 7);
}

// Wreck 1, more than 60 updates after its break, lets a drifter carrier (type 18, ib 4) out at
// (x + 12, y - 9) on normal's 90-update clock.
TEST_F(Area2BossScene, AWreckReleasesADrifter) {
    int carriers = 0;
    for (const JsonValue& s : at[k_release].at("detail").at("enemy_shots").items) {
        if (s.at("kind").as_int() != 18) continue;
        ++carriers;
        EXPECT_EQ(s.at("x").as_number(), 3645.0 + 12.0);
        EXPECT_EQ(s.at("y").as_number(), 561.0 - 9.0);
        EXPECT_EQ(s.at("ib").as_int(), 4);
    }
    EXPECT_EQ(carriers, 1);
    EXPECT_GT(boss(k_release)[1]->at("i1").as_int(), 60);
}

// The core passes stage 4 and dies: state 8 and the defeat in one update; 130 updates later it is
// gone with 7,800 points paid to player 1, the view at (3550, 540), boss_phase 0, the music off.
TEST_F(Area2BossScene, TheCoreDiesAndPinsTheView) {
    const JsonValue& core_before = *boss(k_death_starts - 1)[0];
    EXPECT_EQ(core_before.at("state").as_int(), 4);
    EXPECT_GT(core_before.at("damage").as_int(), 100);
    EXPECT_EQ(at[k_death_starts - 1].at("boss_defeat_step").as_int(), 0);

    const JsonValue& dying = *boss(k_death_starts)[0];
    EXPECT_EQ(dying.at("state").as_int(), 8);
    EXPECT_EQ(dying.at("i1").as_int(), 1);
    EXPECT_EQ(at[k_death_starts].at("boss_defeat_step").as_int(), 1);
    EXPECT_EQ(at[k_death_starts].at("carried").at("p1_score").as_int(), 60);
    EXPECT_EQ(at[k_death_starts + 1].at("boss_defeat_step").as_int(), 2) << "the shell winds the area down";

    const std::vector<const JsonValue*> last = boss(k_core_gone - 1);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last[0]->at("i1").as_int(), 129);
    EXPECT_EQ(at[k_core_gone - 1].at("boss_phase").as_int(), 4);
    EXPECT_EQ(at[k_core_gone - 1].at("music_state").as_int(), 1);

    const JsonValue& end = at[k_core_gone];
    EXPECT_TRUE(boss(k_core_gone).empty());
    EXPECT_EQ(end.at("boss_phase").as_int(), 0);
    EXPECT_EQ(end.at("camera_x").as_number(), 3550.0);
    EXPECT_EQ(end.at("camera_y").as_number(), 540.0);
    EXPECT_EQ(end.at("music_state").as_int(), 0);
    EXPECT_EQ(end.at("carried").at("p1_score").as_int(), 60 * 130);
}

}  // namespace test_area2_boss_scene
}  // namespace zv::test
