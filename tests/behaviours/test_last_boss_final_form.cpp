// The last boss's final form (kind 108) and the victory director (kind 118): the descent from update
// 1 at 50 updates a second and from update 21 at 60, its pull about y 1400 and the landing at foot
// 1618 into the fight at progress 20; hits lost while it arrives and while the floor climbs; the
// limits, launch periods and swarmer caps of the six columns; the launchers' quiet first 500
// updates, the cap, the headings by neighbour and side; the parts' explosions; death only at
// progress 23 and the explosion's timeline to the embryo at 290; the music; and the director's
// schedule at both rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/projectile.h"
#include "behaviours/areas6to7/last_boss_final_form.h"
#include "behaviours/behaviour_test_support.h"
#include "data/progress.h"
#include "data/settings.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_last_boss_final_form {

constexpr int k_form = 108, k_director = 118;
constexpr int k_explosion = 7, k_smoke = 401, k_spiral = 421, k_swarmer_shot = 422, k_embryo = 115;
constexpr int k_ending_sprite = 448, k_ship = 446;

// Every clock the form reads away from 0.
void quiet_clocks() { anim_clock_2 = anim_clock_3 = anim_clock_4 = anim_clock_5 = anim_clock_6 = 1; }

// The clocks as they stand `u` updates into a game.
void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_2, 2}, {&anim_clock_3, 3}, {&anim_clock_4, 4}, {&anim_clock_5, 5},
                          {&anim_clock_6, 6}});
}

struct PartFields {
    int c_med::*hits;
    int c_med::*flash;
    int c_med::*destroyed;
};
// Parts 1 to 6 as the hit pass and the drawing know them.
const PartFields k_part_fields[] = {
    {&c_med::i14, &c_med::i12, &c_med::p1_hits},      {&c_med::i18, &c_med::i13, &c_med::p2_hits},
    {&c_med::i19, &c_med::i16, &c_med::target_player}, {&c_med::i20, &c_med::i17, &c_med::i46},
    {&c_med::hit_count, &c_med::i26, &c_med::i35},     {&c_med::i34, &c_med::i27, &c_med::i21},
};
const PartFields& part_fields(int part) { return k_part_fields[part - 1]; }

class FinalForm : public ListeningWorld {
protected:
    void SetUp() override {
        ListeningWorld::SetUp();
        start_world({u"easy", 1});
    }
    void start_world(const GameSetup& setup) {
        listen({&music_lastboss_intro2, &music_lastboss2, &music_lastboss_clear, &snd_crawl, &snd_explo2, &snd_explo8,
                &snd_ship2, &snd_ship3});
        start_game(setup);
        current_area = 7;
        update_rate = 50;
        area_progress = 19;
        quiet_clocks();
    }
    void fresh_form(const GameSetup& setup = {u"easy", 1}) {
        fresh(setup);
        start_world(setup);
    }

    // A form fighting at (8487, 1500), past its set-up, the floor through the roof and the hover
    // not yet begun; its limits those of the running game.
    static c_med& fighting_form(int timer = 5) {
        c_med& f = place(8487, 1500, k_form);
        f.state = 2;
        f.timer = timer;
        f.i49 = 1000;
        f.f6 = 8487.0f;
        f.f8 = 1618.0f;
        area_progress = 21;
        const FinalFormLimits* limits = final_form_limits();
        if (limits != nullptr) {
            f.i30 = limits->hit_limit;
            f.i31 = limits->launch_period;
            f.i5 = limits->swarmer_cap;
        }
        return f;
    }
};

// ---- Descent and landing ------------------------------------------------------------------------------------------

TEST_F(FinalForm, TheDescentStartsAtUpdate1At50AndAtUpdate21At60) {
    struct Case {
        int rate;
        int first;
    };
    for (const Case& c : {Case{50, 1}, Case{60, 21}}) {
        SCOPED_TRACE(c.rate);
        fresh_form();
        update_rate = c.rate;
        c_med& f = place(8487, 1260, k_form);
        for (int u = 1; u <= c.first + 1; ++u) {
            behave(f);
            if (u == 1) {
                EXPECT_FLOAT_EQ(f.f6, 8487.0f);
                EXPECT_FLOAT_EQ(f.f8, 1365.0f);
            }
            if (u == c.first - 1) {
                EXPECT_FLOAT_EQ(f.f3, 0.0f);
            }
            if (u == c.first) {
                EXPECT_FLOAT_EQ(f.y, 1260.0f);
                EXPECT_FLOAT_EQ(f.f3, 0.03f);
            }
        }
        EXPECT_FLOAT_EQ(f.y, 1260.03f);
        EXPECT_FLOAT_EQ(f.f8, 1365.03f);
        EXPECT_FLOAT_EQ(f.f3, 0.06f);
    }
}

TEST_F(FinalForm, ThePullIsWeakAbove1400AndStrongBelowIt) {
    struct Case {
        float y, f2, f3;
        float want_f2, want_f3;
    };
    const Case cases[] = {
        {1399.5f, 0.26f, 0.0f, 0.03f, 0.03f},
        {1400.5f, 0.03f, 0.0f, 0.26f, 0.26f},
        // Exactly at 1400 the pull stays as it was.
        {1400.0f, 0.26f, 0.0f, 0.26f, 0.26f},
        {1400.0f, 0.03f, 0.0f, 0.03f, 0.03f},
        // The fall grows only while it is below 6.
        {1450.0f, 0.26f, 5.99f, 0.26f, 6.25f},
        {1450.0f, 0.26f, 6.0f, 0.26f, 6.0f},
        {1300.0f, 0.03f, 7.0f, 0.03f, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " f2 " << c.f2 << " f3 " << c.f3);
        fresh_form();
        c_med& f = place(8487, 1260, k_form);
        f.timer = 40;
        f.y = c.y - c.f3;  // the fall first moves it to c.y
        f.f8 = f.y + 105.0f;
        f.f2 = c.f2;
        f.f3 = c.f3;
        behave(f);
        EXPECT_FLOAT_EQ(f.y, c.y);
        EXPECT_FLOAT_EQ(f.f2, c.want_f2);
        EXPECT_FLOAT_EQ(f.f3, c.want_f3);
        EXPECT_EQ(f.state, 0);
    }
}

// From its making to the fight: the landing at 60 comes 20 updates after the landing at 50, the foot
// is held at 1618, and the fight starts at progress 20 with the form at rest.
TEST_F(FinalForm, FromTheDescentThroughTheLandingIntoTheFight) {
    std::map<int, int> landed_at;
    for (int rate : {50, 60}) {
        SCOPED_TRACE(rate);
        fresh_form();
        update_rate = rate;
        swarmer_count = 5;
        area7_scroll_speed = 7.0f;
        c_med& f = place(8487, 1260, k_form);
        int landed = 0, fighting = 0;
        for (int u = 1; u <= 1000 && fighting == 0; ++u) {
            behave(f);
            if (f.state == 0) {
                EXPECT_LE(f.f8, 1618.0f);
                EXPECT_NEAR(f.f8, f.y + 105.0f, 0.01f);
            }
            if (f.state == 1 && landed == 0) {
                landed = u;
                EXPECT_EQ(f.i1, 1);
                EXPECT_EQ(heard(snd_crawl, sfx_channel_6), 1);
            }
            if (f.state >= 1) {
                EXPECT_FLOAT_EQ(f.f8, 1618.0f);
            }
            if (f.state == 1) {
                EXPECT_EQ(area_progress, 19);
            }
            if (f.state == 2) fighting = u;
        }
        ASSERT_GT(landed, 0);
        ASSERT_GT(fighting, landed);
        landed_at[rate] = landed;
        EXPECT_EQ(area_progress, 20);
        EXPECT_EQ(f.timer, 0);
        EXPECT_FLOAT_EQ(f.f3, 0.0f);
        EXPECT_FLOAT_EQ(f.f1, -0.5f);
        EXPECT_EQ(swarmer_count, 0);
        EXPECT_FLOAT_EQ(area7_scroll_speed, 0.0f);
        EXPECT_EQ(heard(snd_crawl, sfx_channel_6), 1);
        // The landing bounce: it settles from a speed of 3 falling by 0.2 until past -3.5.
        EXPECT_GE(fighting - landed, 32);
        EXPECT_LE(fighting - landed, 34);
    }
    EXPECT_EQ(landed_at[60], landed_at[50] + 20);
}

TEST_F(FinalForm, TheMusicByUpdatesSinceItsMaking) {
    for (int rate : {50, 60}) {
        SCOPED_TRACE(rate);
        fresh_form();
        update_rate = rate;
        music_fade = 20.0f;
        c_med& f = place(8487, 1260, k_form);
        std::vector<int> intro, theme;
        for (int u = 1; u <= 200; ++u) {
            started.clear();
            behave(f);
            if (u == 1) {
                EXPECT_FLOAT_EQ(music_fade, music_fade_full);
            }
            if (heard(music_lastboss_intro2, music_channel) == 1) intro.push_back(u);
            if (heard(music_lastboss2, music_channel) == 1) theme.push_back(u);
        }
        EXPECT_EQ(intro, std::vector<int>{2});
        EXPECT_EQ(theme, std::vector<int>{rate == 50 ? 143 : 170});
    }
}

// The drawing's counters, each stepping on its clock's 0 by the state: arriving and fighting (0 to
// 2), exploding (3) and finished (4). Every clock but one stands at 1.
TEST_F(FinalForm, TheDrawingCountersStepOnTheirClocksByState) {
    struct Counter {
        const char* name;
        int c_med::*field;
    };
    const Counter counters[] = {
        {"i28", &c_med::i28}, {"i9", &c_med::i9},   {"i47", &c_med::i47}, {"frame", &c_med::frame},
        {"i7", &c_med::i7},   {"i8", &c_med::i8},   {"i22", &c_med::i22}, {"i44", &c_med::i44},
        {"i23", &c_med::i23}, {"i33", &c_med::i33}, {"i24", &c_med::i24}, {"i32", &c_med::i32},
        {"i10", &c_med::i10}};
    struct Case {
        int state;
        int clock;
        std::vector<std::string> moved;
    };
    const std::vector<Case> cases = {
        {2, 2, {"i28", "i10"}},
        {2, 3, {"i23", "i33"}},
        {2, 4, {"i47", "frame", "i7", "i8"}},
        {2, 5, {"i9", "i22", "i44"}},
        {2, 6, {"i24", "i32"}},
        {0, 6, {"i24", "i32"}},
        {3, 2, {"i28", "i7", "i44", "i23", "i33", "i10"}},
        {3, 3, {"i9", "i8", "i22", "i24", "i32"}},
        {3, 4, {"i47", "frame"}},
        {3, 5, {}},
        {3, 6, {}},
        {4, 2, {"i28", "i10"}},
        {4, 3, {}},
        {4, 4, {"i47", "frame"}},
        {4, 5, {}},
    };
    int* const clocks[] = {nullptr, nullptr, &anim_clock_2, &anim_clock_3, &anim_clock_4, &anim_clock_5, &anim_clock_6};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " clock " << c.clock);
        fresh_form();
        c_med& f = fighting_form();
        f.state = c.state;
        f.f8 = 1400.0f;  // far above the floor in state 0
        area_progress = 24;
        *clocks[c.clock] = 0;
        for (const Counter& k : counters) f.*k.field = 0;
        behave(f);
        for (const Counter& k : counters) {
            const bool moved = std::find(c.moved.begin(), c.moved.end(), k.name) != c.moved.end();
            EXPECT_EQ(f.*k.field, moved ? 1 : 0) << k.name;
        }
    }
}

TEST_F(FinalForm, TheCountersWrapAndTheLegsStartTwoOn) {
    c_med& f = place(8487, 1260, k_form);
    anim_clock_2 = anim_clock_4 = 0;
    f.i28 = 3, f.frame = 1, f.i7 = 5, f.i10 = 4;
    behave(f);
    EXPECT_EQ(f.i28, 0);
    EXPECT_EQ(f.frame, 0);
    EXPECT_EQ(f.i7, 0);
    EXPECT_EQ(f.i10, 0);
    // The first update sets the legs' four counters after they stepped.
    EXPECT_EQ(f.i8, 2);
    EXPECT_EQ(f.i44, 2);
    EXPECT_EQ(f.i33, 2);
    EXPECT_EQ(f.i32, 2);
}

TEST_F(FinalForm, TheFlashesRunDownToZero) {
    c_med& f = fighting_form();
    f.i12 = 7, f.i13 = 1, f.i16 = 0, f.i17 = 3, f.i26 = 2, f.i27 = -4;
    behave(f);
    EXPECT_EQ(f.i12, 6);
    EXPECT_EQ(f.i13, 0);
    EXPECT_EQ(f.i16, 0);
    EXPECT_EQ(f.i17, 2);
    EXPECT_EQ(f.i26, 1);
    EXPECT_EQ(f.i27, -4);
}

// From the fight's 21st update it bobs within 0.7 a step and drifts within 0.5, each turning at its
// bounds; the core wobbles about (x + 2, y + 9) as the body stood before it moved.
TEST_F(FinalForm, ItHoversFromItsFightsTwentyFirstUpdate) {
    c_med& f = fighting_form(0);
    f.f1 = -0.5f;
    bool bobbed_up = false, bobbed_down = false, drifted_right = false;
    for (int u = 1; u <= 400; ++u) {
        const float x = f.x, y = f.y;
        behave(f);
        if (u < 21) {
            EXPECT_FLOAT_EQ(f.x, x);
            EXPECT_FLOAT_EQ(f.y, y);
        }
        if (u == 21) {
            EXPECT_FLOAT_EQ(f.x, x - 0.5f);
        }
        EXPECT_LE(std::fabs(f.f3), 0.7f);
        EXPECT_LE(std::fabs(f.f1), 0.5f);
        if (f.i2 == 1) bobbed_up = true;
        if (bobbed_up && f.i2 == 0) bobbed_down = true;
        if (f.i3 == 0 && f.f1 > 0.0f) drifted_right = true;
        // The core is placed before the hover moves the body in that update.
        EXPECT_LE(std::fabs(f.f11 - (x + 2.0f)), 3.0f);
        EXPECT_LE(std::fabs(f.f12 - (y + 9.0f)), 4.0f);
    }
    EXPECT_TRUE(bobbed_up && bobbed_down && drifted_right);
    EXPECT_EQ(f.i36, 1200);
}

// ---- Hits, limits, launchers ----------------------------------------------------------------------------------------

TEST_F(FinalForm, HitsAreLostWhileItArrivesAndWhileTheFloorClimbs) {
    struct Case {
        int state;
        int progress;
        bool lost;
    };
    const Case cases[] = {
        {0, 19, true}, {1, 19, true}, {0, 21, true}, {2, 20, true},
        {2, 21, false}, {2, 22, false}, {2, 23, false}, {3, 24, false}, {4, 24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " progress " << c.progress);
        fresh_form();
        c_med& f = fighting_form();
        f.state = c.state;
        f.timer = 30;
        f.f8 = 1400.0f;  // no landing in state 0
        area_progress = c.progress;
        for (int part = 1; part <= 6; ++part) f.*part_fields(part).hits = part;
        behave(f);
        for (int part = 1; part <= 6; ++part) {
            EXPECT_EQ(f.*part_fields(part).hits, c.lost ? 0 : part) << "part " << part;
        }
    }
}

// The limits, the period and the cap of each column: a part falls at limit + 1 hits and not at the
// limit; with every part alive the launchers fire six at a time once a period, while fewer swarmers
// than the cap are out.
TEST_F(FinalForm, LimitsPeriodsAndCapsOverTheSixColumns) {
    struct Row {
        int limit, period, cap;
    };
    const Row rows[] = {{14, 45, 11}, {24, 40, 15}, {18, 40, 13}, {32, 35, 18}, {26, 40, 16}, {40, 35, 21}};
    for (size_t col = 0; col < 6; ++col) {
        const GameSetup& setup = k_six_columns[col];
        const Row& want = rows[col];
        SCOPED_TRACE(describe(setup));
        // The limits are taken anew in every update.
        fresh_form(setup);
        c_med& f = place(8487, 1260, k_form);
        behave(f);
        EXPECT_EQ(f.i30, want.limit);
        EXPECT_EQ(f.i31, want.period);
        EXPECT_EQ(f.i5, want.cap);
        // N hits keep a part, N + 1 destroy it: each column tries another part.
        const int part = static_cast<int>(col) + 1;
        for (int hits : {want.limit, want.limit + 1}) {
            fresh_form(setup);
            c_med& g = fighting_form();
            g.*part_fields(part).hits = hits;
            behave(g);
            EXPECT_EQ(g.*part_fields(part).destroyed, hits > want.limit ? 1 : 0) << "part " << part << " hits " << hits;
        }
        // The period: launches in the updates where i15 comes round to 0, past timer 500.
        fresh_form(setup);
        c_med& h = fighting_form(480);
        h.i15 = 0;
        std::vector<int> launches;
        for (int u = 1; u <= 3 * want.period + 30; ++u) {
            const int before = count_shots(k_swarmer_shot);
            behave(h);
            const int fired = count_shots(k_swarmer_shot) - before;
            if (fired != 0) {
                EXPECT_EQ(fired, 6);
                EXPECT_GT(h.timer, 500);
                launches.push_back(u);
            }
        }
        ASSERT_GE(launches.size(), 2u);
        for (size_t k = 1; k < launches.size(); ++k) {
            EXPECT_EQ(launches[k] - launches[k - 1], want.period);
        }
        EXPECT_LE(launches.front(), 20 + want.period);
        // The cap is tested once, before the six launchers fire.
        for (int out : {want.cap - 1, want.cap, want.cap + 3}) {
            fresh_form(setup);
            c_med& k = fighting_form(600);
            k.i15 = want.period - 1;
            swarmer_count = out;
            behave(k);
            EXPECT_EQ(count_shots(k_swarmer_shot), out < want.cap ? 6 : 0) << out << " swarmers out";
        }
    }
}

TEST_F(FinalForm, AnUnknownDifficultyKeepsTheLimitsItHad) {
    fresh_form({u"medium", 1});
    c_med& f = fighting_form();
    f.i30 = 7, f.i31 = 8, f.i5 = 9;
    behave(f);
    EXPECT_EQ(f.i30, 7);
    EXPECT_EQ(f.i31, 8);
    EXPECT_EQ(f.i5, 9);
}

TEST_F(FinalForm, NoLaunchInTheFirst500UpdatesOfTheFight) {
    struct Case {
        int timer_before;
        int shots;
    };
    for (const Case& c : {Case{0, 0}, Case{250, 0}, Case{499, 0}, Case{500, 6}, Case{2000, 6}}) {
        SCOPED_TRACE(c.timer_before);
        fresh_form();
        c_med& f = fighting_form(c.timer_before);
        f.i15 = f.i31 - 1;
        behave(f);
        EXPECT_EQ(count_shots(k_swarmer_shot), c.shots);
    }
}

// The launchers in the order 5, 6, 3, 4, 1, 2, each heading drawn in its turn: its size by the
// reference part (5 for the right side, 6 for the left), its sign by the neighbour, or once that is
// lost by the side the players were last met on; with that side unknown (0) the launcher keeps quiet.
TEST_F(FinalForm, HeadingsByNeighbourAndSide) {
    struct Shot {
        int part;
        float sign;
        float range;
        float base;
    };
    struct Launcher {
        int dx, dy, ib;
    };
    const std::map<int, Launcher> launchers = {{1, {17, 35, 1}},  {2, {-17, 35, 1}}, {3, {35, -27, 0}},
                                               {4, {-35, -27, 0}}, {5, {36, 14, 0}},  {6, {-36, 14, 0}}};
    struct Case {
        const char* name;
        std::vector<int> destroyed;
        int i29;
        std::vector<Shot> shots;
    };
    const std::vector<Case> cases = {
        {"all alive", {}, 0,
         {{5, 1, 70, 35}, {6, -1, 70, 35}, {3, 1, 70, 90}, {4, -1, 70, 90}, {1, 1, 15, 45}, {2, -1, 15, 45}}},
        {"6 lost, players right", {6}, 1,
         {{5, 1, 70, 35}, {3, 1, 70, 90}, {4, -1, 70, 5}, {1, 1, 15, 45}, {2, -1, 45, 45}}},
        {"6 lost, players left", {6}, 2,
         {{5, -1, 70, 35}, {3, 1, 70, 90}, {4, -1, 70, 5}, {1, 1, 15, 45}, {2, -1, 45, 45}}},
        {"6 lost, side unknown", {6}, 0, {{3, 1, 70, 90}, {4, -1, 70, 5}, {1, 1, 15, 45}, {2, -1, 45, 45}}},
        {"5 and 2 lost, players right", {5, 2}, 1,
         {{6, 1, 70, 35}, {3, 1, 70, 5}, {4, -1, 70, 90}, {1, 1, 45, 45}}},
        {"5 and 2 lost, players left", {5, 2}, 2,
         {{6, -1, 70, 35}, {3, 1, 70, 5}, {4, -1, 70, 90}, {1, -1, 45, 45}}},
        {"3 and 4 lost, players left", {3, 4}, 2,
         {{5, 1, 70, 35}, {6, -1, 70, 35}, {1, 1, 15, 45}, {2, -1, 15, 45}}},
        {"5 left alone, players right", {1, 2, 3, 4, 6}, 1, {{5, 1, 70, 35}}},
        {"5 left alone, side unknown", {1, 2, 3, 4, 6}, 3, {}},
        {"4 and 1 left, players left", {2, 3, 5, 6}, 2, {{4, -1, 70, 5}, {1, -1, 45, 45}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_form();
        c_med& f = fighting_form(600);
        f.i15 = f.i31 - 1;
        f.i29 = c.i29;
        for (int part : c.destroyed) f.*part_fields(part).destroyed = 40;
        random_seed = 1234;
        behave(f);
        Generator g{1234};
        const auto shots = shots_of_type(k_swarmer_shot);
        ASSERT_EQ(shots.size(), c.shots.size());
        for (size_t k = 0; k < shots.size(); ++k) {
            const Shot& want = c.shots[k];
            const Launcher& at = launchers.at(want.part);
            const float size = g.next(0.0f, want.range) + want.base;
            SCOPED_TRACE(testing::Message() << "shot " << k << " part " << want.part);
            EXPECT_EQ(static_cast<int>(shots[k]->x), 8487 + at.dx);
            EXPECT_EQ(static_cast<int>(shots[k]->y), 1500 + at.dy);
            EXPECT_EQ(shots[k]->ib, at.ib);
            EXPECT_EQ(shots[k]->state, 2);
            EXPECT_FLOAT_EQ(shots[k]->fb, want.sign * size);
        }
        EXPECT_EQ(random_seed, g.seed);
    }
}

// ---- Parts destroyed, death, explosion ----------------------------------------------------------------------------

// Each destroyed part explodes about its own point, the y offset drawn before the x offset.
TEST_F(FinalForm, ADestroyedPartExplodesAboutItsPoint) {
    struct Case {
        int part;
        int dx, dy;
        float reach_x, reach_y;
    };
    const Case cases[] = {{1, 14, 32, 6, 6},    {2, -14, 32, 6, 6},   {3, 32, -28, 22, 19},
                          {4, -33, -28, 22, 19}, {5, 38, 14, 16, 16}, {6, -39, 14, 16, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        fresh_form();
        c_med& f = fighting_form();
        f.*part_fields(c.part).hits = 100;
        f.*part_fields(c.part).destroyed = 5;
        anim_clock_6 = 0;
        random_seed = 1234;
        behave(f);
        Generator g{1234};
        const float oy = g.next(-c.reach_y, c.reach_y);
        const float ox = g.next(-c.reach_x, c.reach_x);
        const auto blasts = shots_of_type(k_explosion);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(f.*part_fields(c.part).destroyed, 6);
        EXPECT_EQ(static_cast<int>(blasts[0]->x), static_cast<int>(8487.0f + static_cast<float>(c.dx) + ox));
        EXPECT_EQ(static_cast<int>(blasts[0]->y), static_cast<int>(1500.0f + static_cast<float>(c.dy) + oy));
        EXPECT_EQ(blasts[0]->state, 2);
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 1);
    }
}

TEST_F(FinalForm, EachDestroyedPartExplodesFor29UpdatesThenStaysQuiet) {
    c_med& f = fighting_form();
    f.state = 4;  // finished: no hover moves it, the parts' steps still run
    area_progress = 24;
    f.i19 = 15;   // part 3, one past easy 1P's limit
    int expected = 0;
    for (int u = 1; u <= 80; ++u) {
        set_clocks(u);
        if (u <= 29 && anim_clock_6 == 0) ++expected;
        behave(f);
        EXPECT_EQ(f.target_player, u);
    }
    EXPECT_EQ(count_shots(k_explosion), expected);
    EXPECT_EQ(heard(snd_explo2, sfx_channel_1), expected);
    EXPECT_EQ(expected, 4);
}

TEST_F(FinalForm, ItDiesOnlyWithEveryPartPastItsLimitAtProgress23) {
    struct Case {
        int progress;
        int short_part;  // a part left at the limit, 0 for none
        bool dies;
    };
    const Case cases[] = {{21, 0, false}, {22, 0, false}, {23, 0, true}, {23, 1, false},
                          {23, 4, false}, {23, 6, false}, {24, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progress << " short part " << c.short_part);
        fresh_form();
        c_med& f = fighting_form(900);
        area_progress = c.progress;
        area7_scroll_speed = 3.0f;
        for (int part = 1; part <= 6; ++part) {
            f.*part_fields(part).hits = part == c.short_part ? f.i30 : f.i30 + 1;
            f.*part_fields(part).destroyed = 50;
        }
        behave(f);
        EXPECT_EQ(f.state, c.dies ? 3 : 2);
        EXPECT_EQ(area_progress, c.dies ? 24 : c.progress);
        EXPECT_EQ(f.timer, c.dies ? 0 : 901);
        EXPECT_FLOAT_EQ(area7_scroll_speed, c.dies ? 0.0f : 3.0f);
    }
}

// State 3 by its timer: the rings of blasts at 100 (with the players' last walk), 120, 140 and 160,
// the drawing's stages seven updates after each, the scattered blasts and smoke of 181 to 253 on
// clock 6, the music fading to 0, the spiral at 260 and the embryo at 290.
TEST_F(FinalForm, TheExplosionsTimeline) {
    c_med& f = fighting_form();
    f.state = 3;
    f.timer = 0;
    area_progress = 24;
    music_fade = 100.0f;
    music_fade_full = 100.0f;
    struct Ring {
        int at;
        std::vector<std::pair<int, int>> points;
    };
    const std::vector<Ring> rings = {
        {100, {{32, 39}, {-33, 39}, {65, -13}, {-66, -13}, {0, -63}, {12, -51}, {-12, -51}}},
        {120, {{22, 27}, {-22, 27}, {40, -11}, {-40, -11}, {9, -40}, {-9, -40}}},
        {140, {{15, 17}, {-16, 17}, {26, -6}, {-28, -6}, {7, -25}, {-7, -25}}},
        {160, {{16, -2}, {-17, -2}, {5, -18}, {-5, -18}}},
    };
    const std::map<int, int> stages = {{107, 1}, {127, 2}, {147, 3}, {167, 4}};
    int scattered = 0, stage = 0;
    for (int u = 1; u <= 320; ++u) {
        SCOPED_TRACE(u);
        set_clocks(u);
        const size_t blasts_before = shots_of_type(k_explosion).size();
        const int smoke_before = count_shots(k_smoke), explo2_before = heard(snd_explo2, sfx_channel_1);
        behave(f);
        const auto blasts = shots_of_type(k_explosion);
        const int new_blasts = static_cast<int>(blasts.size() - blasts_before);
        EXPECT_EQ(boss_defeat_step, u >= 100 ? 19 : 0);
        if (stages.count(u) != 0) stage = stages.at(u);
        EXPECT_EQ(f.i4, stage);
        int want_blasts = 0, want_smoke = 0;
        for (const Ring& r : rings) {
            if (r.at != u) continue;
            want_blasts = static_cast<int>(r.points.size());
            for (size_t k = 0; k < r.points.size(); ++k) {
                EXPECT_EQ(static_cast<int>(blasts[blasts_before + k]->x), 8487 + r.points[k].first);
                EXPECT_EQ(static_cast<int>(blasts[blasts_before + k]->y), 1500 + r.points[k].second);
            }
        }
        if (u >= 181 && u <= 253 && anim_clock_6 == 0) {
            want_blasts = 2, want_smoke = 2;
            ++scattered;
        }
        EXPECT_EQ(new_blasts, want_blasts);
        EXPECT_EQ(count_shots(k_smoke) - smoke_before, want_smoke);
        EXPECT_EQ(heard(snd_explo2, sfx_channel_1) - explo2_before, want_blasts > 0 ? 1 : 0);
        EXPECT_FLOAT_EQ(music_fade, u < 100 ? 100.0f - static_cast<float>(u) : 0.0f);
        EXPECT_EQ(count_shots(k_spiral), u >= 260 ? 9 : 0);
        EXPECT_EQ(heard(snd_explo8, sfx_channel_2), u >= 260 ? 1 : 0);
        EXPECT_EQ(f.state, u >= 290 ? 4 : 3);
        if (u == 290) {
            const auto embryo = shots_of_type(k_embryo);
            ASSERT_EQ(embryo.size(), 1u);
            EXPECT_EQ(static_cast<int>(embryo[0]->x), static_cast<int>(f.f11));
            EXPECT_EQ(static_cast<int>(embryo[0]->y), static_cast<int>(f.f12));
        }
        EXPECT_EQ(count_shots(k_embryo), u >= 290 ? 1 : 0);
    }
    EXPECT_EQ(scattered, 12);
    // The spiral: nine shots about the body's foot, a turn of 45 degrees apart, the last at 360.
    const auto spiral = shots_of_type(k_spiral);
    for (size_t k = 0; k < spiral.size(); ++k) {
        EXPECT_EQ(static_cast<int>(spiral[k]->x), 8487);
        EXPECT_EQ(static_cast<int>(spiral[k]->y), 1540);
        EXPECT_FLOAT_EQ(spiral[k]->fa, 45.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(spiral[k]->fb, 1.0f);
    }
}

// One update of the scattered blasts from seed 1234: about the body, about the foot, then the two
// smokes, each drawing fb, fa, y offset and x offset in that order.
TEST_F(FinalForm, TheScatteredBlastsAndSmokeFromSeed1234) {
    c_med& f = fighting_form();
    f.state = 3;
    f.timer = 180;
    area_progress = 24;
    anim_clock_6 = 0;
    random_seed = 1234;
    behave(f);
    Generator g{1234};
    const float b1y = g.next(-11, 17), b1x = g.next(-10, 10);
    const float b2y = g.next(-23, 25), b2x = g.next(-15, 15);
    const float s1fb = g.next(-1, 1), s1fa = g.next(-6, -4), s1y = g.next(-2, 17), s1x = g.next(-10, 10);
    const float s2fb = g.next(-1, 1), s2fa = g.next(-6, -4), s2y = g.next(-23, 25), s2x = g.next(-15, 15);
    EXPECT_EQ(random_seed, g.seed);
    const auto blasts = shots_of_type(k_explosion);
    const auto smoke = shots_of_type(k_smoke);
    ASSERT_EQ(blasts.size(), 2u);
    ASSERT_EQ(smoke.size(), 2u);
    EXPECT_EQ(static_cast<int>(blasts[0]->x), static_cast<int>(8487.0f + b1x));
    EXPECT_EQ(static_cast<int>(blasts[0]->y), static_cast<int>(1500.0f + b1y));
    EXPECT_EQ(static_cast<int>(blasts[1]->x), static_cast<int>(8487.0f + b2x));
    EXPECT_EQ(static_cast<int>(blasts[1]->y), static_cast<int>(1500.0f + 70.0f + b2y));
    EXPECT_EQ(static_cast<int>(smoke[0]->x), static_cast<int>(8487.0f + s1x));
    EXPECT_EQ(static_cast<int>(smoke[0]->y), static_cast<int>(1500.0f + s1y));
    EXPECT_FLOAT_EQ(smoke[0]->fa, s1fa);
    EXPECT_FLOAT_EQ(smoke[0]->fb, s1fb);
    EXPECT_EQ(static_cast<int>(smoke[1]->x), static_cast<int>(8487.0f + s2x));
    EXPECT_EQ(static_cast<int>(smoke[1]->y), static_cast<int>(1500.0f + 70.0f + s2y));
    EXPECT_FLOAT_EQ(smoke[1]->fa, s2fa);
    EXPECT_FLOAT_EQ(smoke[1]->fb, s2fb);
    for (const auto& s : smoke) {
        EXPECT_EQ(s->state, 2);
    }
}

// ---- The victory director ---------------------------------------------------------------------------------------

TEST_F(FinalForm, TheVictoryScheduleAtBothRates) {
    struct Case {
        int rate;
        int music, achievement, sprite, ship_sound, ship;
        const std::shared_ptr<c_Sound>* ship_slot;
    };
    const Case cases[] = {{50, 70, 200, 500, 730, 800, &snd_ship2}, {60, 110, 200, 600, 870, 950, &snd_ship3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        fresh_form();
        update_rate = c.rate;
        music_fade = 10.0f;
        banner_request = false;
        c_med& d = place(8400, 1400, k_director);
        std::map<std::string, std::vector<int>> seen;
        for (int u = 1; u <= 1100; ++u) {
            started.clear();
            const bool banner_before = banner_request;
            const int achievement_before = ach_boss_8_killed;
            const int sprites_before = count_shots(k_ending_sprite), ships_before = count_shots(k_ship);
            behave(d);
            if (heard(music_lastboss_clear, music_channel) == 1) seen["music"].push_back(u);
            if (!banner_before && banner_request) seen["banner"].push_back(u);
            if (achievement_before == 0 && ach_boss_8_killed == 1) seen["achievement"].push_back(u);
            if (count_shots(k_ending_sprite) != sprites_before) seen["sprite"].push_back(u);
            if (heard(*c.ship_slot, sfx_channel_6) == 1) seen["ship sound"].push_back(u);
            const int ship_sounds = heard(snd_ship2, sfx_channel_6) + heard(snd_ship3, sfx_channel_6);
            if (ship_sounds != 0) seen["any ship sound"].push_back(u);
            if (count_shots(k_ship) != ships_before) seen["ship"].push_back(u);
            if (u == c.music) {
                EXPECT_FLOAT_EQ(music_fade, music_fade_full);
            }
        }
        EXPECT_EQ(seen["music"], std::vector<int>{c.music});
        EXPECT_EQ(seen["banner"], std::vector<int>{c.music});
        EXPECT_EQ(seen["achievement"], std::vector<int>{c.achievement});
        EXPECT_EQ(seen["sprite"], std::vector<int>{c.sprite});
        EXPECT_EQ(seen["ship sound"], std::vector<int>{c.ship_sound});
        EXPECT_EQ(seen["any ship sound"], std::vector<int>{c.ship_sound});
        EXPECT_EQ(seen["ship"], std::vector<int>{c.ship});
        const auto sprite = shots_of_type(k_ending_sprite);
        ASSERT_EQ(sprite.size(), 1u);
        EXPECT_EQ(static_cast<int>(sprite[0]->x), 8350);
        EXPECT_EQ(static_cast<int>(sprite[0]->y), 1530);
        EXPECT_FLOAT_EQ(sprite[0]->fa, 90.0f);
        const auto ship = shots_of_type(k_ship);
        ASSERT_EQ(ship.size(), 1u);
        EXPECT_EQ(static_cast<int>(ship[0]->x), 8300);
        EXPECT_EQ(static_cast<int>(ship[0]->y), 1730);
        EXPECT_EQ(ship[0]->ib, 1);
        EXPECT_EQ(d.timer, 1100);
    }
}

TEST_F(FinalForm, TheAchievementIsSetOnlyFromZero) {
    for (int before : {0, 1, 2}) {
        SCOPED_TRACE(before);
        fresh_form();
        ach_boss_8_killed = before;
        c_med& d = place(8400, 1400, k_director);
        d.timer = 199;
        behave(d);
        EXPECT_EQ(ach_boss_8_killed, before == 0 ? 1 : before);
    }
}

}  // namespace test_last_boss_final_form
}  // namespace zv::test
