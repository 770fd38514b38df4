// Power-ups and the bomb in the running game, through the built zentrovar_headless: a power-up
// falls onto an area-1 floor and arms the player who walks into it; a bomb strikes the kinds in
// view on its 14 updates and not on the 15th; landed power-ups in area 1 blink from their 700th
// landed update and are gone after their 780th.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <span>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"

namespace zv::headless {
namespace test_powerup_scripts {

using test::JsonReader;
using test::JsonValue;
using test::read_text;

class PowerUpScripts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(workdir.has_pack()) << "build the content pack first"; }

    // Runs the tool with the options and the script; every JSON line it printed, by its kind and
    // update ("state" lines by their update, "draws" lines by draws_after_update).
    using Lines = test::RunLines;
    static Lines run(const std::string& options, const std::string& script) {
        return test::run_headless(options, script);
    }
    static const std::vector<JsonValue>& powerups(const JsonValue& state) { return state.at("detail").at("powerups").items; }

    test::PackWorkdir workdir;
};

TEST_F(PowerUpScripts, APowerUpFallsOntoTheAreaOneFloorAndArmsThePlayerWhoWalksIntoIt) {
    const Lines lines = run("--no-render --detail --updates 130 --state-every 1",
                            std::string(ZV_ACTOR_SCRIPTS_DIR) + "/powerup_to_floor.txt");
    int landed_on = 0, taken_on = 0, gone_on = 0;
    double last_y = 0.0;
    for (const auto& [update, state] : lines.states) {
        if (update < 72) continue;
        SCOPED_TRACE(update);
        const JsonValue& player = state.at("players").items.at(0);
        const std::vector<JsonValue>& listed = powerups(state);
        if (listed.empty()) {
            if (gone_on == 0) gone_on = update;
            continue;
        }
        const JsonValue& p = listed[0];
        EXPECT_EQ(p.at("kind").as_int(), 1);
        if (landed_on == 0 && p.at("state").as_int() == 2) landed_on = update;
        if (landed_on == 0) {
            // Falling, faster each update.
            EXPECT_EQ(p.at("state").as_int(), 1);
            EXPECT_GE(p.at("y").as_number(), last_y);
            last_y = p.at("y").as_number();
        } else {
            EXPECT_EQ(p.at("y").as_number(), 186.0);  // 8 above the floor box's top
        }
        if (taken_on == 0 && p.at("picked").as_int() == 1) taken_on = update;
        // Armed in the update it takes it, and only then.
        EXPECT_EQ(player.at("weapon").as_int(), taken_on == 0 ? 1 : 2);
        EXPECT_EQ(state.at("pickups").at("area1").as_int(), taken_on == 0 ? 0 : 1);
    }
    EXPECT_GT(landed_on, 72);
    EXPECT_GT(taken_on, landed_on);  // the player walks in from update 102
    EXPECT_GT(taken_on, 102);
    EXPECT_EQ(gone_on, taken_on + 1);
    const JsonValue& after = lines.states.at(130);
    EXPECT_EQ(after.at("players").items.at(0).at("rapid").as_int(), 0);
    EXPECT_EQ(after.at("powerups").as_int(), 0);
}

TEST_F(PowerUpScripts, ABombStrikesTheKindsInViewOnItsFourteenUpdatesAndNotOnTheFifteenth) {
    const Lines lines = run("--no-render --detail --updates 90 --state 72,73,86,87,88",
                            std::string(ZV_ACTOR_SCRIPTS_DIR) + "/bomb_in_view.txt");
    ASSERT_EQ(lines.states.size(), 5u);
    const struct {
        int update, active, frames;
    } clock[] = {{72, 1, 0}, {73, 1, 1}, {86, 1, 14}, {87, 0, 0}, {88, 0, 0}};
    for (const auto& c : clock) {
        SCOPED_TRACE(c.update);
        EXPECT_EQ(lines.states.at(c.update).at("bomb_active").as_int(), c.active);
        EXPECT_EQ(lines.states.at(c.update).at("bomb_frames").as_int(), c.frames);
    }
    // Taken by player 2 (index 1) on update 72: counted, and gone on the next update.
    EXPECT_EQ(lines.states.at(72).at("pickups").at("area1").as_int(), 1);
    EXPECT_EQ(lines.states.at(73).at("powerups").as_int(), 0);

    // After update 72 nothing is struck yet: each kind has run its own behaviour once (the door
    // counts, the runners fall, the gunner and the fruit turret count their cycles). The bomb
    // strikes before the kinds act in update 73, so a struck stalk and fruit turret are already
    // gone after it, and the others have taken one update of being struck.
    struct Expect {
        int kind;
        int state, timer, i1, i11;
        double f1;
    };
    const auto check = [](const JsonValue& state, std::span<const Expect> expected) {
        const std::vector<JsonValue>& actors = state.at("detail").at("actors").items;
        ASSERT_EQ(actors.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].kind);
            const JsonValue& a = actors[i];
            EXPECT_EQ(a.at("kind").as_int(), expected[i].kind);
            EXPECT_EQ(a.at("state").as_int(), expected[i].state);
            EXPECT_EQ(a.at("timer").as_int(), expected[i].timer);
            EXPECT_EQ(a.at("i1").as_int(), expected[i].i1);
            EXPECT_EQ(a.at("i11").as_int(), expected[i].i11);
            EXPECT_NEAR(a.at("f1").as_number(), expected[i].f1, 1e-5);
        }
    };
    const Expect before[] = {{5, 1, 0, 0, 0, 0.0},  {6, 3, 0, 0, 0, -0.2}, {8, 5, 0, 0, 0, 0.0},
                             {9, 3, 0, 1, 0, -0.2}, {10, 0, 1, 0, 0, 0.0}, {11, 0, 0, 2, 0, 0.0}};
    const Expect struck[] = {{6, 7, 1, 0, 1, 2.8}, {8, 0, 1, 1, 1, 0.0}, {9, 11, 1, 1, 1, 2.8}, {11, 0, 0, 8, 1, 0.0}};
    {
        SCOPED_TRACE("update 72");
        check(lines.states.at(72), before);
    }
    {
        SCOPED_TRACE("update 73");
        check(lines.states.at(73), struck);
        // The stalk's four explosions and the fruit's ten pieces and remains.
        const JsonValue& shots = lines.states.at(73).at("shots_by_type");
        EXPECT_EQ(shots.at("91").as_int(), 10);
        EXPECT_EQ(shots.at("109").as_int(), 1);
        EXPECT_GE(shots.at("7").as_int(), 4);
    }
    // The kind-10 actor placed on the 14th update is struck and bursts in that update; the one
    // placed on the 15th is not struck and goes on counting its cycle.
    const auto fruit_turrets = [&](int update) {
        std::vector<JsonValue> found;
        for (const JsonValue& a : lines.states.at(update).at("detail").at("actors").items)
            if (a.at("kind").as_int() == 10) found.push_back(a);
        return found;
    };
    EXPECT_TRUE(fruit_turrets(86).empty());
    // Its remains lie beside those of the fruit struck on the first update.
    EXPECT_EQ(lines.states.at(86).at("shots_by_type").at("109").as_int(), 2);
    for (int update : {87, 88}) {
        SCOPED_TRACE(update);
        const std::vector<JsonValue> left = fruit_turrets(update);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].at("i11").as_int(), 0);
        EXPECT_EQ(left[0].at("i1").as_int(), 0);
        EXPECT_EQ(left[0].at("timer").as_int(), update - 86);
    }
}

TEST_F(PowerUpScripts, LandedPowerUpsInAreaOneBlinkFromTheirSevenHundredthUpdateAndGoAfterTheirSevenHundredEightieth) {
    // The new game into area 1, then the power-up lines from update 2100 on.
    constexpr int k_first = 2100;
    const std::string script = read_text(std::string(ZV_FRONTEND_SCRIPTS_DIR) + "/new_game_to_area_1.txt") +
                               test::shifted_script(read_text(std::string(ZV_ACTOR_SCRIPTS_DIR) + "/powerup_blink.txt"), k_first);
    std::ofstream("blink.txt") << script;

    // First without rendering, every 20 updates: they land on the floor box and count their landed
    // updates, one an update, both together and untouched.
    std::string every_20;
    for (int u = k_first; u <= k_first + 860; u += 20) every_20 += (every_20.empty() ? "" : ",") + std::to_string(u);
    const Lines run1 = run("--no-render --detail --updates " + std::to_string(k_first + 860) + " --state " + every_20, "blink.txt");
    int landed_700 = 0;  // the update of the 700th landed update, from every line that has them landed
    for (const auto& [update, state] : run1.states) {
        SCOPED_TRACE(update);
        const std::vector<JsonValue>& listed = powerups(state);
        if (listed.empty()) continue;
        ASSERT_EQ(listed.size(), 2u);
        for (const JsonValue& p : listed) EXPECT_EQ(p.at("picked").as_int(), 0);
        const long long landed = listed[0].at("landed_frames").as_int();
        EXPECT_EQ(listed[1].at("landed_frames").as_int(), landed);
        if (landed == 0) continue;
        EXPECT_EQ(listed[0].at("y").as_number(), 186.0);
        const int at_700 = update + 700 - static_cast<int>(landed);
        if (landed_700 == 0) landed_700 = at_700;
        EXPECT_EQ(at_700, landed_700);
    }
    ASSERT_GT(landed_700, k_first + 700);
    EXPECT_TRUE(powerups(run1.states.at(k_first + 860)).empty());

    // Then drawn: steady up to the 699th landed update, then on one render in four, both together;
    // listed with 779 landed updates, gone at the end of the 780th. (The blink follows the world's
    // clocks, which the updates move: the render pass runs only from a little before the first
    // record and picture, as a picture shows the window of the render before it, to the last.)
    std::ofstream("blink_drawn.txt") << script << "1 render off\n"
                                     << landed_700 - 13 << " render on\n"
                                     << landed_700 + 10 << " render off\n";
    std::string options = "--detail --updates " + std::to_string(landed_700 + 80) + " --state " +
                          std::to_string(landed_700 + 79) + "," + std::to_string(landed_700 + 80);
    for (int u = landed_700 - 3; u <= landed_700 + 8; ++u) options += " --draws " + std::to_string(u);
    for (int u = landed_700; u < landed_700 + 4; ++u)
        options += " --shot " + std::to_string(u) + ":" + std::filesystem::absolute("phase_" + std::to_string(u) + ".png").string();
    const Lines run2 = run(options, "blink_drawn.txt");
    ASSERT_EQ(powerups(run2.states.at(landed_700 + 79)).size(), 2u);
    EXPECT_EQ(powerups(run2.states.at(landed_700 + 79))[0].at("landed_frames").as_int(), 779);
    EXPECT_TRUE(powerups(run2.states.at(landed_700 + 80)).empty());
    ASSERT_EQ(run2.draws.size(), 12u);
    std::vector<int> drawn_on;
    for (const auto& [update, draws] : run2.draws) {
        int weapon = 0, life = 0;
        for (const JsonValue& d : draws.at("draws").items) {
            if (d.at("kind").as_string() != "sprite" || d.at("slot").is_null()) continue;
            const std::string slot = d.at("slot").as_string();
            if (slot == "img_player_effects_17" && d.at("x").as_number() == 200.0 && d.at("y").as_number() == 186.0) ++weapon;
            if (slot == "img_bonus_c" && d.at("x").as_number() == 100.0 && d.at("y").as_number() == 186.0) ++life;
        }
        SCOPED_TRACE(update);
        EXPECT_EQ(weapon, life);
        EXPECT_LE(weapon, 1);
        if (update < landed_700) {
            EXPECT_EQ(weapon, 1);
        } else if (weapon == 1) {
            drawn_on.push_back(update);
        }
    }
    ASSERT_EQ(drawn_on.size(), 2u);
    EXPECT_EQ(drawn_on[1] - drawn_on[0], 4);

    // The pictures after the four updates from the 700th landed update on are written.
    for (int u = landed_700; u < landed_700 + 4; ++u) {
        SCOPED_TRACE(u);
        EXPECT_FALSE(read_text("phase_" + std::to_string(u) + ".png").empty());
    }
}

}  // namespace test_powerup_scripts
}  // namespace zv::headless
