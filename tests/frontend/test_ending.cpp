// The ending's scenes: their order and lengths at both rates, the ship's sound, the spark trail of
// one and two players, the sunset's shakes, the credits, the parade on hard only, the single
// hand-over to the game-end screen, and the lives of the screen tiles and credit lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/projectile.h"
#include "data/entities.h"
#include "data/globals.h"
#include "frontend/ending.h"
#include "frontend/game_over.h"
#include "shell/flow_test_support.h"
#include "shell/game_flow.h"
#include "shell/shell_state.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"
#include "support/test_host.h"

namespace zv {
namespace test_ending {

std::vector<std::pair<std::shared_ptr<c_Sound>, int>> sounds_heard;
void hear(const std::shared_ptr<c_Sound>& sound, int channel) { sounds_heard.emplace_back(sound, channel); }

std::string narrow(const String& text) { return std::string(text.begin(), text.end()); }

// An ending started from play, as the last boss's defeat starts it, in a folder of its own.
class Ending : public test::InputAtRestTest {
protected:
    void SetUp() override {
        test::InputAtRestTest::SetUp();
        std::filesystem::create_directories("data");
        player_count = 1;
        difficulty = u"easy";
        for (std::shared_ptr<c_Sound>* sound : {&snd_ship5, &snd_ship5b, &snd_ship, &music_ending})
            *sound = std::make_shared<c_Sound>();
        sounds_heard.clear();
        sound_start_watcher = hear;
    }
    void TearDown() override {
        sound_start_watcher = nullptr;
        test::InputAtRestTest::TearDown();
        init_globals();
    }

    static c_Ending& ending() { return *ending_list->first(); }
    static bool running() { return !ending_list->empty(); }

    // One update in the shell's order: the clocks, the shot pass, then the ending.
    static void step() {
        tick_global_clocks();
        update_enemy_shot_list();
        update_ending();
    }

    // Steps until the scene differs from `scene` (at most `limit` updates); the updates taken.
    static int run_scene(const char16_t* scene, int limit = 20000) {
        for (int n = 1; n <= limit; ++n) {
            step();
            if (!running() || ending().scene != scene) return n;
        }
        return -1;
    }

    // Starts the ending and runs "begin" and "tower", so that the next update is the sunset's first.
    static void run_into_sunset() {
        start_ending(u"begin");
        run_scene(u"begin");
        run_scene(u"tower");
    }
};

// ---- The scenes ------------------------------------------------------------------------------------

TEST_F(Ending, RunsItsScenesInOrderForTheirLengthsAtBothRates) {
    struct Case {
        int rate;
        int sunset;
        int planet;  // the closing panel rises 4 a frame from 250 after 850/1060
        float far_enough;
    };
    for (const Case c : {Case{50, 5750, 923, -3900.0f}, Case{60, 6770, 1133, -5600.0f}}) {
        SCOPED_TRACE(c.rate);
        SetUp();
        update_rate = c.rate;
        start_ending(u"begin");
        EXPECT_EQ(game_state, 16);
        EXPECT_EQ(run_scene(u"begin"), 1);
        ASSERT_EQ(narrow(ending().scene), "tower");
        EXPECT_EQ(ending().timer, -50);
        // The tower runs while the ship is short of its mark and ends with the screen tiled.
        int tower = 0;
        while (ending().scene == u"tower" && tower < 20000) {
            EXPECT_GE(ending().f3, c.far_enough);
            step();
            ++tower;
        }
        ASSERT_EQ(narrow(ending().scene), "sunset");
        EXPECT_EQ(ending().timer, -200);
        int tiles = 0;
        for (const std::shared_ptr<c_pats>& shot : *enemy_shot_list) tiles += shot->kind == 445 ? 1 : 0;
        EXPECT_EQ(tiles, 17 * 13);
        EXPECT_EQ(run_scene(u"sunset"), c.sunset);
        ASSERT_EQ(narrow(ending().scene), "planet");
        EXPECT_EQ(camera_y, 0.0f);
        EXPECT_EQ(run_scene(u"planet"), c.planet);
        // "exit" hands over in the same update: the ending is gone, the game-end screen is up.
        EXPECT_FALSE(running());
        ASSERT_EQ(gameover_list->count(), 1);
        EXPECT_EQ(gameover_list->first()->mode, 1);
        EXPECT_EQ(game_state, 16);
    }
}

TEST_F(Ending, TheShipSoundsOnTheSecondTowerFrameByRate) {
    struct Case {
        int rate;
        std::shared_ptr<c_Sound>* sound;
        std::shared_ptr<c_Sound>* not_sound;
    };
    for (const Case c : {Case{50, &snd_ship5, &snd_ship5b}, Case{60, &snd_ship5b, &snd_ship5}}) {
        SCOPED_TRACE(c.rate);
        SetUp();
        update_rate = c.rate;
        start_ending(u"begin");
        step();  // "begin"
        step();  // tower, timer -49
        EXPECT_TRUE(sounds_heard.empty());
        step();  // tower, timer -48
        ASSERT_EQ(sounds_heard.size(), 1u);
        EXPECT_EQ(sounds_heard[0].first, *c.sound);
        EXPECT_EQ(sounds_heard[0].second, sfx_channel_6);
        for (int n = 0; n < 100; ++n) step();
        EXPECT_EQ(std::count_if(sounds_heard.begin(), sounds_heard.end(),
                                [&](const auto& h) { return h.first == *c.not_sound; }),
                  0);
    }
}

TEST_F(Ending, TheSecondPlayersSparksFollowTheShipOnlyInATwoPlayerGame) {
    struct Case {
        int players;
        int first_colour;
        int second_colour;
    };
    for (const Case c : {Case{1, 32, 0}, Case{2, 32, 17}}) {
        SCOPED_TRACE(c.players);
        SetUp();
        player_count = c.players;
        start_ending(u"begin");
        std::vector<std::shared_ptr<c_pats>> seen;
        int first_spark_x = 0;
        int first_spark_y = 0;
        float ship_x = 0.0f;
        float ship_y = 0.0f;
        while (running() && ending().scene != u"sunset") {
            const float before_x = running() ? ending().f3 : 0.0f;
            const float before_y = running() ? ending().f4 : 0.0f;
            step();
            for (const std::shared_ptr<c_pats>& shot : *enemy_shot_list) {
                if (shot->kind != 449 || std::find(seen.begin(), seen.end(), shot) != seen.end()) continue;
                if (seen.empty()) {
                    ship_x = before_x;
                    ship_y = before_y;
                    first_spark_x = static_cast<int>(shot->x + ending().f5);  // drifted once already
                    first_spark_y = static_cast<int>(shot->y + ending().f5 / 3.0f);
                }
                seen.push_back(shot);
            }
        }
        EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const auto& s) { return s->dir == 0; }), c.first_colour);
        EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const auto& s) { return s->dir == 1; }), c.second_colour);
        // The first spark (timer 315) comes off the ship's stern, (301, 231) from the ship's point.
        EXPECT_NEAR(first_spark_x, static_cast<int>(ship_x + 301.0f), 1);
        EXPECT_NEAR(first_spark_y, static_cast<int>(ship_y + 231.0f), 1);
    }
}

TEST_F(Ending, TheSunsetShakesTwiceAndSettles) {
    struct Case {
        int rate;
        int lift;  // the camera rises after this timer
    };
    for (const Case c : {Case{50, 5400}, Case{60, 6385}}) {
        SCOPED_TRACE(c.rate);
        SetUp();
        update_rate = c.rate;
        run_into_sunset();
        bool first_shake = false;
        bool second_shake = false;
        bool faded = false;
        while (ending().timer < c.lift) {
            step();
            const int t = ending().timer;
            const bool moved = camera_x != 0.0f || camera_y != 0.0f;
            if (t <= 220) {
                EXPECT_FALSE(moved) << t;
            }
            if (t > 220 && t < 240) first_shake = first_shake || moved;
            if (t > 390 && t < 420) second_shake = second_shake || moved;
            if (t > 420 && t < 480) faded = faded || camera_x != 0.0f;
            if (t >= 240 && t <= 390) {
                EXPECT_FALSE(moved) << t;
            }
            if (t > 520) {
                EXPECT_FALSE(moved) << t;
                EXPECT_EQ(ending().f21, 0.0f) << t;
            }
        }
        EXPECT_TRUE(first_shake);
        EXPECT_TRUE(second_shake);
        EXPECT_TRUE(faded);
        // The lift carries the view up into the clouds.
        for (int n = 0; n < 60; ++n) step();
        EXPECT_LT(camera_y, 0.0f);
    }
}

TEST_F(Ending, TheCreditsAreTwentyThreeLinesSpawnedOnceAtTheirTimer) {
    for (const auto& [rate, at] : {std::pair{50, 910}, std::pair{60, 1080}}) {
        SCOPED_TRACE(rate);
        SetUp();
        update_rate = rate;
        run_into_sunset();
        auto credits = [] {
            std::vector<std::shared_ptr<c_pats>> out;
            for (const std::shared_ptr<c_pats>& s : *enemy_shot_list)
                if (s->kind == 454) out.push_back(s);
            return out;
        };
        while (ending().timer < at - 1) step();
        EXPECT_TRUE(credits().empty());
        step();
        const auto lines = credits();
        ASSERT_EQ(lines.size(), 23u);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& s) { return s->dir == 1; }), 10);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& s) { return s->dir == 2; }), 13);
        for (const auto& line : lines) EXPECT_EQ(line->x, 160.0f);
        EXPECT_EQ(lines.front()->y, 250.0f);
        EXPECT_EQ(lines.back()->y, 1250.0f);
        EXPECT_EQ(lines.back()->ib, 3);
        for (int n = 0; n < 20; ++n) step();
        EXPECT_EQ(credits().size(), 23u);
    }
}

// ---- The hand-over ---------------------------------------------------------------------------------

TEST_F(Ending, OnlyHardShowsTheBossParadeBeforeTheGameEnd) {
    struct Case {
        const char16_t* difficulty;
        const char* next;
    };
    for (const Case c : {Case{u"easy", "exit"}, Case{u"normal", "exit"}, Case{u"hard", "bosses"}}) {
        SCOPED_TRACE(narrow(c.difficulty));
        SetUp();
        difficulty = c.difficulty;
        start_ending(u"planet");
        ending().timer = 2000;  // long past the panel's start at both rates
        ending().f7 = -37.0f;   // one more rise of 4 passes -40
        update_ending();
        if (std::string(c.next) == "bosses") {
            ASSERT_TRUE(running());
            EXPECT_EQ(narrow(ending().scene), "bosses");
            EXPECT_EQ(ending().timer, 0);
            EXPECT_TRUE(gameover_list->empty());
        } else {
            EXPECT_FALSE(running());
            ASSERT_EQ(gameover_list->count(), 1);
            EXPECT_EQ(gameover_list->first()->mode, 1);
        }
    }
}

TEST_F(Ending, ExitHandsOverToOneGameEndScreenOnce) {
    start_ending(u"exit");
    spawn_enemy_shot(454, 160, 100, 0, 0.0f, 0, 0, 0.0f, 0, 1, 0);
    update_ending();
    EXPECT_FALSE(running());
    EXPECT_TRUE(enemy_shot_list->empty());
    ASSERT_EQ(gameover_list->count(), 1);
    const auto screen = gameover_list->first();
    update_ending();
    update_ending();
    ASSERT_EQ(gameover_list->count(), 1);
    EXPECT_EQ(gameover_list->first(), screen);
}

// ---- The sprites the ending's script relies on -----------------------------------------------------

// Updates of the shot pass until the one sprite in the list is gone (at most 2000).
int life_of(const std::shared_ptr<c_pats>& shot) {
    for (int n = 1; n <= 2000; ++n) {
        update_enemy_shot_list();
        if (shot->remove == 1 && enemy_shot_list->empty()) return n;
    }
    return -1;
}

TEST_F(Ending, AScreenTileWaitsItsCountThenShrinksAway) {
    for (const int wait : {0, 1, 5, 140}) {
        SCOPED_TRACE(wait);
        SetUp();
        const auto tile = spawn_enemy_shot(445, 100, 100, 0, 0.0f, 0, 0, 0.0f, wait, 1, 20);
        for (int n = 0; n < wait; ++n) update_enemy_shot_list();
        EXPECT_EQ(tile->ib, 20);
        EXPECT_EQ(life_of(tile), 19);
    }
    SetUp();
    const auto off_screen = spawn_enemy_shot(445, 321, 100, 0, 0.0f, 0, 0, 0.0f, 50, 1, 20);
    EXPECT_EQ(life_of(off_screen), 1);
}

TEST_F(Ending, ACreditLineRisesAsFarInASecondAtBothRates) {
    float risen[2] = {};
    double seconds[2] = {};
    int k = 0;
    for (const int rate : {50, 60}) {
        SCOPED_TRACE(rate);
        SetUp();
        update_rate = rate;
        const auto line = spawn_enemy_shot(454, 160, 250, 0, 0.0f, 0, 0, 0.0f, 0, 1, 0);
        for (int n = 0; n < rate; ++n) update_enemy_shot_list();
        risen[k] = 250.0f - line->y;
        const int life = life_of(line) + rate;
        EXPECT_LT(line->y, -10.0f);
        seconds[k] = static_cast<double>(life) / rate;
        ++k;
    }
    EXPECT_NEAR(risen[0], 14.0f, 0.01f);
    EXPECT_NEAR(risen[1], risen[0], 0.5f);
    EXPECT_NEAR(seconds[1], seconds[0], 0.6);
}

}  // namespace test_ending
}  // namespace zv
