// The last boss's final form and the victory director in the running game, through the built
// zentrovar_headless, in the title's world at both update rates: the form of
// tests/behaviours/scripts/final_form_descent.txt falls from its first update at 50 and from its
// 21st at 60, lands with its foot at 1618 twenty updates later at 60 than at 50, settles into the
// fight and starts its music over; the director of tests/behaviours/scripts/victory_director.txt
// plays the clear music, sends the ending's flyer and then the escape ship on the timings of its rate;
// and the run behind the form's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_final_form_scene {

constexpr int k_made = 560;  // the update of the actor's making, its own first update
constexpr int k_form = 108, k_director = 118;
constexpr int k_ending_sprite = 448, k_ship = 446;

// The run's update of the actor's own update n.
constexpr int own(int n) { return k_made + n - 1; }

// Plays the scene at `rate` with a full state after each of `updates` (in the actor's own updates,
// 0 the one before its making), up to the last of them.
std::map<int, JsonValue> play(const char* scene, int rate, std::vector<int> updates) {
    PackWorkdir workdir;
    if (!workdir.has_pack()) throw std::runtime_error("build the content pack first");
    std::sort(updates.begin(), updates.end());
    updates.erase(std::unique(updates.begin(), updates.end()), updates.end());
    for (int& u : updates) u = own(u);
    SceneRunOptions options = scene_options(0, scene, updates.back());
    options.rate = rate;
    options.states = updates;
    SceneRun run;
    const ::testing::AssertionResult played = play_title_scene(options, run);
    if (!played) throw std::runtime_error(played.message());
    return std::move(run.states_at);
}

const JsonValue& only(const JsonValue& state, int kind) {
    const auto found = detail_actors(state, kind);
    if (found.size() != 1) throw std::runtime_error("one actor of kind " + std::to_string(kind) + " expected");
    return *found[0];
}

// ---- The form's descent --------------------------------------------------------------------------------------

// Where the form lands and starts to fight at 50 updates a second, in its own updates; at 60 the
// same fall starts 20 updates later.
constexpr int k_lands_at_50 = 120, k_fights_at_50 = 152;
constexpr int k_later_at_60 = 20;

// The updates a descent run prints: its first 22, each side of the landing and of the fight's start,
// and each side of the looped track's start at either rate.
std::vector<int> descent_updates(int lands, int fights) {
    std::vector<int> updates = update_span(0, 22);
    for (int u : {lands - 1, lands, lands + 1, fights - 1, fights, 142, 143, 169, 170}) updates.push_back(u);
    return updates;
}

int form_state(const std::map<int, JsonValue>& states, int n) {
    return static_cast<int>(only(states.at(own(n)), k_form).at("state").as_int());
}

class FormDescent : public ::testing::Test {
protected:
    static void check_start(const std::map<int, JsonValue>& states, int first_fall) {
        EXPECT_EQ(states.at(own(0)).at("area").as_int(), 1) << "the scene's lines come with update 560";
        for (int n = 1; n <= first_fall + 1; ++n) {
            SCOPED_TRACE(n);
            const JsonValue& f = only(states.at(own(n)), k_form);
            EXPECT_DOUBLE_EQ(f.at("x").as_number(), 8487.0);
            EXPECT_EQ(f.at("i49").as_int(), n);
            EXPECT_DOUBLE_EQ(f.at("f6").as_number(), 8487.0);
            if (n < first_fall) {
                EXPECT_DOUBLE_EQ(f.at("f3").as_number(), 0.0);
                EXPECT_DOUBLE_EQ(f.at("y").as_number(), 1260.0);
                EXPECT_DOUBLE_EQ(f.at("f8").as_number(), 1365.0);
            }
            if (n == first_fall) {
                EXPECT_NEAR(f.at("f3").as_number(), 0.03, 1e-6);
                EXPECT_DOUBLE_EQ(f.at("y").as_number(), 1260.0);
            }
            if (n == first_fall + 1) {
                EXPECT_NEAR(f.at("y").as_number(), 1260.03, 1e-4);
            }
        }
    }
    // The landing and the fight's start in the form's own updates: the same fall at both rates.
    static void check_landing(const std::map<int, JsonValue>& states, int lands, int fights) {
        EXPECT_EQ(form_state(states, lands - 1), 0);
        EXPECT_EQ(form_state(states, lands), 1);
        EXPECT_EQ(form_state(states, fights - 1), 1);
        EXPECT_EQ(form_state(states, fights), 2);
        const int landed = own(lands), fighting = own(fights);
        for (int u : {landed, landed + 1, fighting - 1, fighting}) {
            SCOPED_TRACE(u);
            const JsonValue& f = only(states.at(u), k_form);
            EXPECT_DOUBLE_EQ(f.at("f8").as_number(), 1618.0);
            EXPECT_EQ(f.at("i1").as_int(), 1);
        }
        const JsonValue& before = only(states.at(landed - 1), k_form);
        EXPECT_LE(before.at("f8").as_number(), 1618.0);
        EXPECT_GT(before.at("f8").as_number() + before.at("f3").as_number(), 1618.0 - 0.3);
        const JsonValue& settled = only(states.at(fighting), k_form);
        EXPECT_EQ(settled.at("timer").as_int(), 0);
        EXPECT_DOUBLE_EQ(settled.at("f3").as_number(), 0.0);
        EXPECT_DOUBLE_EQ(settled.at("f1").as_number(), -0.5);
        EXPECT_DOUBLE_EQ(states.at(fighting).at("area7_scroll_speed").as_number(), 0.0);
        EXPECT_EQ(states.at(fighting).at("swarmer_count").as_int(), 0);
    }
};

class FinalFormDescentAt50 : public FormDescent {
protected:
    static void SetUpTestSuite() {
        states = play("final_form_descent.txt", 50, descent_updates(k_lands_at_50, k_fights_at_50));
    }
    static void TearDownTestSuite() { states.clear(); }
    static inline std::map<int, JsonValue> states;
};

class FinalFormDescentAt60 : public FormDescent {
protected:
    static void SetUpTestSuite() {
        states = play("final_form_descent.txt", 60,
                      descent_updates(k_lands_at_50 + k_later_at_60, k_fights_at_50 + k_later_at_60));
    }
    static void TearDownTestSuite() { states.clear(); }
    static inline std::map<int, JsonValue> states;
};

TEST_F(FinalFormDescentAt50, ItFallsFromItsFirstUpdate) { check_start(states, 1); }
TEST_F(FinalFormDescentAt60, ItFallsFromIts21stUpdate) { check_start(states, 21); }
TEST_F(FinalFormDescentAt50, ItLandsOnTheFloorAndSettles) { check_landing(states, k_lands_at_50, k_fights_at_50); }
TEST_F(FinalFormDescentAt60, ItLandsOnTheFloorAndSettles) {
    check_landing(states, k_lands_at_50 + k_later_at_60, k_fights_at_50 + k_later_at_60);
}

TEST_F(FinalFormDescentAt50, ItsMusicStartsOverWithTheIntro) {
    EXPECT_EQ(states.at(own(2)).at("music").as_string(), "music_lastboss_intro2");
    EXPECT_EQ(states.at(own(142)).at("music").as_string(), "music_lastboss_intro2");
    EXPECT_EQ(states.at(own(143)).at("music").as_string(), "music_lastboss2");
}
TEST_F(FinalFormDescentAt60, ItsMusicStartsOverWithTheIntro) {
    EXPECT_EQ(states.at(own(2)).at("music").as_string(), "music_lastboss_intro2");
    EXPECT_EQ(states.at(own(169)).at("music").as_string(), "music_lastboss_intro2");
    EXPECT_EQ(states.at(own(170)).at("music").as_string(), "music_lastboss2");
}

// ---- The victory director ---------------------------------------------------------------------------------------

struct Schedule {
    int music, sprite, ship;
};
constexpr Schedule k_at_50 = {70, 500, 800}, k_at_60 = {110, 600, 950};

class VictoryDirector : public ::testing::Test {
protected:
    // Each side of each step of the schedule.
    static std::vector<int> updates(const Schedule& at) {
        return {1, at.music - 1, at.music, at.sprite - 1, at.sprite, at.ship - 1, at.ship};
    }
    static void check(const std::map<int, JsonValue>& states, const Schedule& at) {
        for (int n : updates(at)) {
            SCOPED_TRACE(n);
            const JsonValue& s = states.at(own(n));
            EXPECT_EQ(only(s, k_director).at("timer").as_int(), n);
            // The clear music starts on its update (later the title takes the channel for its own).
            if (n == at.music - 1 || n == at.music) {
                EXPECT_EQ(s.at("music").as_string() == "music_lastboss_clear", n == at.music);
            }
            // The flyer crosses the view and goes; the ship stays.
            if (n <= at.sprite) {
                EXPECT_EQ(detail_shots(s, k_ending_sprite).size(), n == at.sprite ? 1u : 0u);
            }
            EXPECT_EQ(detail_shots(s, k_ship).size(), n >= at.ship ? 1u : 0u);
        }
        const auto ship = detail_shots(states.at(own(at.ship)), k_ship);
        ASSERT_EQ(ship.size(), 1u);
        EXPECT_EQ(ship[0]->at("ib").as_int(), 1);
        EXPECT_NEAR(ship[0]->at("x").as_number(), 8300.0, 1.0);
        const auto sprite = detail_shots(states.at(own(at.sprite)), k_ending_sprite);
        ASSERT_EQ(sprite.size(), 1u);
        EXPECT_NEAR(sprite[0]->at("x").as_number(), 8350.0, 2.0);
    }
};

class VictoryDirectorAt50 : public VictoryDirector {
protected:
    static void SetUpTestSuite() { states = play("victory_director.txt", 50, updates(k_at_50)); }
    static void TearDownTestSuite() { states.clear(); }
    static inline std::map<int, JsonValue> states;
};

class VictoryDirectorAt60 : public VictoryDirector {
protected:
    static void SetUpTestSuite() { states = play("victory_director.txt", 60, updates(k_at_60)); }
    static void TearDownTestSuite() { states.clear(); }
    static inline std::map<int, JsonValue> states;
};

TEST_F(VictoryDirectorAt50, ItsScheduleAt50) { check(states, k_at_50); }
TEST_F(VictoryDirectorAt60, ItsScheduleAt60) { check(states, k_at_60); }

// ---- The picture ---------------------------------------------------------------------------------------------------

// The run behind tests/behaviours/screenshots/final_form.png (the scene of
// tests/behaviours/scripts/final_form_picture.txt in area 7 itself, --shot 2160), played without the
// render pass: at the picture's update the form fights over the floor, its upper-left part destroyed
// 21 updates before and still exploding, and the five living parts' swarmers are out.
constexpr int k_picture = 60;  // scene update (run update 2160)
constexpr int k_swarmer = 119, k_explosion = 7;

class FinalFormPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(area_scene_states(7, "final_form_picture.txt", {scene_update(k_picture)}, states_at));
    }
    static void TearDownTestSuite() { states_at.clear(); }
    void SetUp() override { ASSERT_EQ(states_at.size(), 1u); }

    static inline std::map<int, JsonValue> states_at;
};

TEST_F(FinalFormPicture, TheFormFightsWithFiveSwarmersOut) {
    const JsonValue& state = states_at.at(scene_update(k_picture));
    EXPECT_EQ(state.at("area").as_int(), 7);
    EXPECT_EQ(state.at("camera_x").as_int(), 8328);
    EXPECT_EQ(state.at("camera_y").as_int(), 1395);
    const JsonValue& form = only(state, k_form);
    EXPECT_EQ(form.at("state").as_int(), 2);
    EXPECT_EQ(form.at("timer").as_int(), 660);
    EXPECT_EQ(form.at("i46").as_int(), 21) << "the upper-left part still shows through its explosions";
    for (const char* alive : {"p1_hits", "p2_hits", "target_player", "i35", "i21"}) {
        EXPECT_EQ(form.at(alive).as_int(), 0) << alive;
    }
    const double x = form.at("x").as_number(), y = form.at("y").as_number();
    EXPECT_TRUE(x > 8487.0 - 30.0 && x < 8487.0 + 30.0) << x;
    EXPECT_TRUE(y > 1511.0 - 30.0 && y < 1511.0 + 30.0) << y;
    EXPECT_EQ(detail_actors(state, k_swarmer).size(), 5u);
    EXPECT_GE(detail_shots(state, k_explosion).size(), 1u);
}

}  // namespace test_final_form_scene
}  // namespace zv::test
