// Player shots and sparks on actors of the later areas in the running game, through the built
// zentrovar_headless: worbs pop and score 30 for the player whose shot or spark hit them; the hidden
// extra life opens and is tested with its opened shape in the same update; growths out of their
// poses, a breather out of reach and a shielded fragment of the last boss take no damage while the
// same kinds in a hittable state do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "support/json_reader.h"
#include "headless/script_files.h"
#include "support/tool_runs.h"

namespace zv::headless {
namespace test_late_hits_script {

using test::JsonReader;
using test::states_by_update;
using test::JsonValue;
using test::read_text;

class LateHitsScript : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM +
                                    "' --no-render --detail --state 71,72 --input '" + ZV_ACTOR_SCRIPTS_DIR +
                                    "/late_hits.txt' > out.txt 2> err.txt";
        const int status = zv::test::run_tool(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text("err.txt");
        at = states_by_update(read_text("out.txt"));
        ASSERT_EQ(at.size(), 2u) << read_text("out.txt");
    }

    // The actor of that kind placed at x, or a failure.
    const JsonValue& actor(int update, long long kind, double x) {
        for (const JsonValue& a : at[update].at("detail").at("actors").items)
            if (a.at("kind").as_int() == kind && a.at("x").as_number() == x) return a;
        ADD_FAILURE() << "no kind " << kind << " at x " << x << " after update " << update;
        static const JsonValue none = JsonReader::parse(
            R"({"kind":-1,"x":0,"state":-1,"frame":-1,"damage":-1,"last_hitter":-1,"i3":-1})");
        return none;
    }

    // The player shots whose current x (fb) is x, in list order.
    std::vector<JsonValue> shots_at(int update, double x) {
        std::vector<JsonValue> out;
        for (const JsonValue& s : at[update].at("detail").at("player_shots").items)
            if (s.at("fb").as_number() == x) out.push_back(s);
        return out;
    }

    test::PackWorkdir workdir;
    std::map<int, JsonValue> at;
};

// A worb hit by player 2's shot and one touched by player 1's spark both pop in the update they are
// placed, each crediting the player who hit it: 30 points to each score, no more.
TEST_F(LateHitsScript, WorbsPopAndScoreForTheirShooter) {
    EXPECT_TRUE(at[71].at("detail").at("actors").items.empty());
    const JsonValue& before = at[71].at("carried");
    const JsonValue& after = at[72].at("carried");
    EXPECT_EQ(after.at("p1_score").as_int() - before.at("p1_score").as_int(), 30);
    EXPECT_EQ(after.at("p2_score").as_int() - before.at("p2_score").as_int(), 30);

    const struct {
        double x;
        long long last_hitter;
    } worbs[] = {{40.0, 1}, {80.0, 0}};
    for (const auto& w : worbs) {
        SCOPED_TRACE(w.x);
        const JsonValue& worb = actor(72, 83, w.x);
        EXPECT_EQ(worb.at("state").as_int(), 3);
        EXPECT_EQ(worb.at("damage").as_int(), 1);
        EXPECT_EQ(worb.at("last_hitter").as_int(), w.last_hitter);
    }
    // Player 2's shot was spent on its worb and has left the list.
    EXPECT_TRUE(shots_at(72, 40.0).empty());
}

// 21 damage from three bolts opens each hidden extra life in one update; the spark that lies in the
// opened shape too hits it again at once, the one below the opened shape does not.
TEST_F(LateHitsScript, HiddenLifeOpensAndIsTestedOpenedInTheSameUpdate) {
    EXPECT_EQ(at[71].at("hidden_life_opened").as_int(), 0);
    EXPECT_EQ(at[72].at("hidden_life_opened").as_int(), 1);
    const struct {
        double x;
        long long damage;
    } lives[] = {{140.0, 1}, {200.0, 0}};
    for (const auto& l : lives) {
        SCOPED_TRACE(l.x);
        const JsonValue& life = actor(72, 128, l.x);
        EXPECT_EQ(life.at("state").as_int(), 1);
        EXPECT_EQ(life.at("frame").as_int(), 1);
        EXPECT_EQ(life.at("damage").as_int(), l.damage);
        EXPECT_TRUE(shots_at(72, l.x).empty());  // the bolts bounced off and are gone
    }
}

// Kinds in a state that has no shape, or only armour, take nothing; the same kinds in a state with a
// hit rectangle take the shot. A shot that finds no rectangle flies on; armour spends it.
TEST_F(LateHitsScript, KindsOutOfReachTakeNoDamage) {
    const struct {
        const char* what;
        long long kind;
        double x;
        double shot_x;
        long long damage;
        bool shot_flies_on;
    } cases[] = {
        {"growth on frame 2, state 0", 550, 240.0, 257.0, 1, false},
        {"growth on frame 2, state 5: no shape", 550, 280.0, 297.0, 0, true},
        {"breather in state 0", 89, 110.0, 110.0, 1, false},
        {"breather in state 4: out of reach", 89, 60.0, 60.0, 0, true},
        {"fragment with i6 50: armour only", 101, 160.0, 160.0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const JsonValue& a = actor(72, c.kind, c.x);
        EXPECT_EQ(a.at("damage").as_int(), c.damage);
        const std::vector<JsonValue> shots = shots_at(72, c.shot_x);
        if (c.shot_flies_on) {
            ASSERT_EQ(shots.size(), 1u);
            EXPECT_EQ(shots[0].at("state").as_int(), 0);
            EXPECT_EQ(shots[0].at("hit").as_int(), 0);
        } else {
            EXPECT_TRUE(shots.empty());
        }
    }
    // The hit growth flashes (code 1 sets i3 to 7); the fragment behind its shield stays whole.
    EXPECT_EQ(actor(72, 550, 240.0).at("i3").as_int(), 7);
    EXPECT_EQ(actor(72, 550, 280.0).at("i3").as_int(), 0);
    // Player 2's shot on the shield leaves the fragment whole: not burst, not credited, no burst
    // shot (type 89) thrown.
    EXPECT_EQ(actor(72, 101, 160.0).at("state").as_int(), 0);
    EXPECT_EQ(actor(72, 101, 160.0).at("last_hitter").as_int(), 0);
    for (const JsonValue& s : at[72].at("detail").at("enemy_shots").items) EXPECT_NE(s.at("kind").as_int(), 89);
}

}  // namespace test_late_hits_script
}  // namespace zv::headless
