// The boss parade in the running game, through the built zentrovar_headless: an ending on "hard"
// goes from "planet" into "bosses", shows the twelve bosses one after another and hands over to the
// game-end screen; in the render the first boss waves in as 215 captured rows and then stands
// drawn from its parts. One run for both checks, drawn only around the first boss's capture and
// wave (the parade's updates do not depend on its render, which only takes and draws the capture).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"

namespace zv::headless {
namespace test_boss_parade_run {

using test::JsonReader;
using test::JsonValue;
using test::read_text;

const std::string k_script = std::string(ZV_FRONTEND_SCRIPTS_DIR) + "/boss_parade.txt";

// The parade's scene, timer and boss after chosen updates.
struct Case {
    int update;
    const char* scene;
    int timer;
    int boss;
};
const Case k_cases[] = {
    {9178, "bosses", 1, 0},  {9536, "bosses", 359, 0},  {9537, "bosses", 2, 1},
    {9737, "bosses", 202, 1}, {10255, "bosses", 720, 1},
};

class BossParadeRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }

    using Lines = test::RunLines;
    // The parade's updates, each case's state, a state every 250 updates to the game-end screen, and
    // the draw records of the first boss's wave; the render pass runs from a little before the
    // capture to the last record. (Both checks ask for this run: it is played once.)
    static constexpr int k_render_from = 9600, k_render_to = 9740;
    static Lines run() {
        std::ofstream("parade.txt") << read_text(k_script) << "1 render off\n"
                                    << k_render_from << " render on\n"
                                    << k_render_to + 2 << " render off\n";
        std::string updates;
        for (const Case& c : k_cases) updates += (updates.empty() ? "" : ",") + std::to_string(c.update);
        return test::run_headless("--rate 60 --state " + updates +
                                      " --state-every 250 --updates 19500 --draws 9634 --draws 9640 --draws 9740",
                                  "parade.txt");
    }
    static int count_slot(const JsonValue& draws, const std::string& slot) {
        int n = 0;
        for (const JsonValue& d : draws.at("draws").items) {
            if (d.at("kind").as_string() != "sprite") continue;
            if (!d.at("slot").is_null() && d.at("slot").as_string() == slot) ++n;
        }
        return n;
    }

    test::PackWorkdir workdir;
};

TEST_F(BossParadeRun, HardEndingParadesTheTwelveBossesIntoTheGameEndScreen) {
    const Lines lines = run();
    for (const Case& c : k_cases) {
        SCOPED_TRACE(c.update);
        ASSERT_EQ(lines.states.count(c.update), 1u);
        const JsonValue& s = lines.states.at(c.update);
        EXPECT_EQ(s.at("ending_scene").as_string(), c.scene);
        EXPECT_EQ(s.at("ending_timer").as_int(), c.timer);
        EXPECT_EQ(s.at("parade_boss").as_int(), c.boss);
    }
    // Every boss in turn, never going back, and at the end the game-end screen.
    int last_boss = 0;
    int bosses_seen = 0;
    bool game_end = false;
    for (const auto& [update, s] : lines.states) {
        if (update < 9178) continue;
        if (!s.at("parade_boss").is_null()) {
            const int boss = static_cast<int>(s.at("parade_boss").as_int());
            EXPECT_GE(boss, last_boss) << update;
            if (boss != last_boss && boss <= 12) ++bosses_seen;
            last_boss = boss;
        } else if (!s.at("game_over_screen").is_null()) {
            game_end = s.at("game_over_screen").at("mode").as_int() == 1;
        }
    }
    EXPECT_EQ(last_boss, 14);
    EXPECT_GE(bosses_seen, 11);  // a state every 250 updates sees (nearly) every boss
    EXPECT_TRUE(game_end);
}

// The render takes the capture and waves it in row by row; once the boss stands, its parts are drawn.
TEST_F(BossParadeRun, FirstBossWavesAsCapturedRowsThenStands) {
    const Lines lines = run();
    ASSERT_EQ(lines.draws.size(), 3u);
    EXPECT_EQ(count_slot(lines.draws.at(9634), "img_screen_capture"), 0);
    EXPECT_EQ(count_slot(lines.draws.at(9634), "img_en_boss1"), 0);
    EXPECT_EQ(count_slot(lines.draws.at(9640), "img_screen_capture"), 215);
    EXPECT_EQ(count_slot(lines.draws.at(9640), "img_en_boss1"), 0);
    EXPECT_EQ(count_slot(lines.draws.at(9740), "img_screen_capture"), 0);
    EXPECT_EQ(count_slot(lines.draws.at(9740), "img_en_boss1"), 1);
    EXPECT_EQ(count_slot(lines.draws.at(9740), "img_en_boss1b"), 1);
}

}  // namespace test_boss_parade_run
}  // namespace zv::headless
