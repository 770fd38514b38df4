// The area-1 boss in the running game, through the built zentrovar_headless: a new game played into
// area 1 with the arena opened (tests/behaviours/scripts/boss_circling.txt) shows the boss circling
// round the centre it took left of x 4380; the replay benchmark's boss death
// (tests/scripts/area1_boss_death.txt) kills it with player 1's shots and runs its death to the end:
// the music fades and its channel stops, the view is pinned and the achievement is set; played on
// into the exit walk, the area-clear banner swirls in, rests on its line and flies off letter by
// letter (its picture, tests/behaviours/screenshots/banner_swirling_in.png, is the frame of update
// 3040, --shot 3040).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::test {
namespace test_boss_scenes {

// Area 1 has begun by then (the new-game run hands over at update 2020).
constexpr int k_event_update = 2101;

class BossScenes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }

    // The state lines (with every actor's fields) after the asked updates of a run of `script`.
    std::map<int, JsonValue> run(const std::string& script, const std::string& updates, int last) {
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --detail --updates " +
                                    std::to_string(last) + " --state " + updates + " --input '" + script +
                                    "' > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        return states_by_update(read_text("out.txt"));
    }

    // The one actor of kind 12 in a state line, or null.
    static const JsonValue* boss_in(const JsonValue& state) {
        const JsonValue* found = nullptr;
        for (const JsonValue& a : state.at("detail").at("actors").items) {
            if (a.at("kind").as_int() != 12) continue;
            EXPECT_EQ(found, nullptr) << "a second boss";
            found = &a;
        }
        return found;
    }

    PackWorkdir workdir;
};

TEST_F(BossScenes, TheBossCirclesInTheArena) {
    std::ofstream("boss_circling.txt") << read_text(ZV_FRONTEND_SCRIPTS_DIR "/new_game_to_area_1.txt") << '\n'
                                       << shifted_script(read_text(ZV_BEHAVIOUR_SCRIPTS_DIR "/boss_circling.txt"),
                                                         k_event_update);
    const int arrived = k_event_update + 400;  // the event makes the boss after the actor pass
    const int circling = k_event_update + 559;
    const int later = circling + 60;
    std::map<int, JsonValue> at = run("boss_circling.txt",
                                      std::to_string(arrived) + "," + std::to_string(circling) + "," +
                                          std::to_string(later),
                                      later);
    ASSERT_EQ(at.size(), 3u) << read_text("out.txt");

    const JsonValue* fresh = boss_in(at[arrived]);
    ASSERT_NE(fresh, nullptr) << "the event made the boss";
    EXPECT_EQ(fresh->at("state").as_int(), 0);
    EXPECT_EQ(fresh->at("i7").as_int(), 0);
    EXPECT_EQ(fresh->at("x").as_number(), 4560.0);
    EXPECT_EQ(fresh->at("y").as_number(), 59.0);

    for (int update : {circling, later}) {
        SCOPED_TRACE("update " + std::to_string(update));
        EXPECT_EQ(at[update].at("boss_phase").as_int(), 3) << "the wall is down and the boss is drawn";
        EXPECT_EQ(at[update].at("boss_defeat_step").as_int(), 0);
        const JsonValue* boss = boss_in(at[update]);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->at("state").as_int(), 1);
        EXPECT_EQ(boss->at("i14").as_int(), 0) << "the start delay is over";
        const double centre_x = boss->at("f3").as_number();
        const double centre_y = boss->at("f2").as_number();
        EXPECT_LT(centre_x, 4380.0);
        EXPECT_GT(centre_x, 4370.0);
        const long long radius = boss->at("i1").as_int();
        EXPECT_GT(radius, 0);
        EXPECT_LE(radius, 20);
        const double dx = boss->at("x").as_number() - centre_x;
        const double dy = boss->at("y").as_number() - centre_y;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), static_cast<double>(radius), 0.01) << "on its circle";
        EXPECT_EQ(boss->at("damage").as_int(), 0);
    }
    // The circle turns: the angle counter keeps dropping (easy: 120 an update).
    EXPECT_EQ(boss_in(at[later])->at("timer").as_int() - boss_in(at[circling])->at("timer").as_int(), -120 * 60);
}

TEST_F(BossScenes, TheBenchmarksBossDeathRunsToTheEnd) {
    constexpr int k_death_starts = 2646;
    constexpr int k_boss_goes = k_death_starts + 149;
    std::map<int, JsonValue> at =
        run(ZV_SCRIPTS_DIR "/area1_boss_death.txt",
            std::to_string(k_death_starts - 2) + "," + std::to_string(k_death_starts - 1) + "," +
                std::to_string(k_death_starts) + "," +
                std::to_string(k_boss_goes - 1) + "," + std::to_string(k_boss_goes),
            k_boss_goes);
    ASSERT_EQ(at.size(), 5u) << read_text("out.txt");

    // Easy with one player: a limit of 100. The hits that pass it land after the behaviour, so the
    // death starts in the next update.
    const JsonValue* below = boss_in(at[k_death_starts - 2]);
    ASSERT_NE(below, nullptr);
    EXPECT_LE(below->at("damage").as_int(), 100);
    const JsonValue* alive = boss_in(at[k_death_starts - 1]);
    ASSERT_NE(alive, nullptr);
    EXPECT_EQ(alive->at("state").as_int(), 1);
    EXPECT_GT(alive->at("damage").as_int(), 100);
    EXPECT_EQ(at[k_death_starts - 1].at("boss_defeat_step").as_int(), 0);

    const JsonValue* dying = boss_in(at[k_death_starts]);
    ASSERT_NE(dying, nullptr);
    EXPECT_EQ(dying->at("state").as_int(), 4);
    EXPECT_EQ(dying->at("i6").as_int(), 1);
    EXPECT_EQ(at[k_death_starts].at("boss_defeat_step").as_int(), 1);
    // The boss music fades by a hundredth of its full level in every update of the death.
    EXPECT_EQ(at[k_death_starts - 1].at("music_fade").as_number() - at[k_death_starts].at("music_fade").as_number(),
              1.0);

    const JsonValue* last = boss_in(at[k_boss_goes - 1]);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->at("i6").as_int(), 149);
    EXPECT_EQ(at[k_boss_goes - 1].at("boss_defeat_step").as_int(), 2) << "the shell has wound the area down";
    EXPECT_EQ(at[k_boss_goes - 1].at("ach_boss_1_killed").as_int(), 0);
    EXPECT_EQ(at[k_boss_goes - 1].at("music").as_string(), "music_boss_1");
    EXPECT_EQ(at[k_boss_goes - 1].at("music_state").as_int(), 1) << "still playing, faded out";

    const JsonValue& end = at[k_boss_goes];
    EXPECT_EQ(boss_in(end), nullptr) << "gone after 150 updates of dying";
    EXPECT_EQ(end.at("camera_x").as_number(), 4276.0);
    EXPECT_EQ(end.at("camera_y").as_number(), 0.0);
    EXPECT_EQ(end.at("ach_boss_1_killed").as_int(), 1);
    EXPECT_EQ(end.at("music_state").as_int(), 0) << "the music channel is stopped";
    const long long score = end.at("carried").at("p1_score").as_int();
    EXPECT_GE(score, 300 * 21) << "300 for each of the 21 or 22 explosion updates";
    EXPECT_LE(score, 300 * 22);
    EXPECT_EQ(score % 300, 0);
}

// The same death played on: the exit walk starts the stage-clear music and asks for the banner,
// whose 14 letters appear in update 3008. At 60 updates a second a letter is held 250 updates,
// counted from the whole part of -30 (k - 1) / 8 for letter k, and gone 62 updates of flight later.
TEST_F(BossScenes, TheBannerSwirlsInAfterTheBossAndFliesOff) {
    constexpr int k_spawned = 3008;
    constexpr int k_at_rest = k_spawned + 150;
    constexpr int k_first_leaves = k_spawned + 250;
    constexpr int k_first_gone = k_first_leaves + 62;
    constexpr int k_last_gone = 3368;
    const int updates[] = {k_spawned - 1, k_spawned, k_at_rest, k_first_leaves - 1, k_first_leaves,
                           k_first_gone - 1, k_first_gone, k_last_gone - 1, k_last_gone};
    std::string asked;
    for (int u : updates) asked += (asked.empty() ? "" : ",") + std::to_string(u);
    std::map<int, JsonValue> at = run(ZV_SCRIPTS_DIR "/area1_boss_death.txt", asked, k_last_gone);
    ASSERT_EQ(at.size(), std::size(updates)) << read_text("out.txt");

    const auto letters = [&](int update) {
        std::vector<const JsonValue*> out;
        for (const JsonValue& s : at[update].at("detail").at("enemy_shots").items)
            if (s.at("kind").as_int() == 455) out.push_back(&s);
        return out;
    };
    EXPECT_TRUE(letters(k_spawned - 1).empty());
    const auto fresh = letters(k_spawned);
    ASSERT_EQ(fresh.size(), 14u);
    for (int k = 1; k <= 14; ++k) {
        SCOPED_TRACE("letter " + std::to_string(k));
        EXPECT_EQ(fresh[static_cast<size_t>(k - 1)]->at("ia").as_int(), k);
        EXPECT_EQ(fresh[static_cast<size_t>(k - 1)]->at("state").as_int(), 4);
    }

    // At rest 5 pixels above its spot in the pinned view (4276, 0), the whole word on one line.
    const int offsets[] = {22, 42, 62, 82, 101, 138, 158, 178, 199, 218, 238, 256, 277, 297};
    const auto resting = letters(k_at_rest);
    ASSERT_EQ(resting.size(), 14u);
    for (int k = 1; k <= 14; ++k) {
        SCOPED_TRACE("letter " + std::to_string(k));
        const JsonValue& letter = *resting[static_cast<size_t>(k - 1)];
        EXPECT_EQ(letter.at("state").as_int(), 4);
        EXPECT_EQ(letter.at("fb").as_number(), 1260.0);
        EXPECT_NEAR(letter.at("fh").as_number(), 4276.0 + offsets[k - 1], 0.05);
        EXPECT_NEAR(letter.at("fi").as_number(), 115.0, 0.05);
    }

    // Letter 1 leaves first; letter 2, which counts from -3, three updates later.
    EXPECT_EQ(letters(k_first_leaves - 1)[0]->at("state").as_int(), 4);
    const auto leaving = letters(k_first_leaves);
    EXPECT_EQ(leaving[0]->at("state").as_int(), 1);
    EXPECT_EQ(leaving[1]->at("state").as_int(), 4);
    EXPECT_EQ(letters(k_first_gone - 1).size(), 14u);
    const auto after_first = letters(k_first_gone);
    ASSERT_EQ(after_first.size(), 13u);
    EXPECT_EQ(after_first[0]->at("ia").as_int(), 2);
    EXPECT_EQ(letters(k_last_gone - 1).size(), 1u);
    EXPECT_TRUE(letters(k_last_gone).empty());
    EXPECT_EQ(at[k_last_gone].at("area").as_int(), 1) << "all before the next area";
}

}  // namespace test_boss_scenes
}  // namespace zv::test
