// Area 4's boss run alone and through the passes: its entrance, the patrol's aimed shots, the webs
// and the flyers it releases, the hover with its acid and arcing drops, the heads that swing out,
// the hit limits and the long death with its points; and the acid blob that falls, pulses and
// bursts only when a swinging head touches it.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "actors/placement.h"
#include "behaviours/areas1to5/area4_boss.h"
#include "behaviours/behaviour_test_support.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/geometry.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_area4_boss {

constexpr int k_sound_explo2 = 10;
constexpr int k_sound_explo4 = 12;
constexpr int k_sound_acidb = 19;
constexpr int k_sound_acidb2 = 20;
constexpr int k_sound_ready = 69;
constexpr int k_sound_web = 71;
constexpr int k_sound_acid = 72;
constexpr int k_sound_head = 82;

// The hit limits by column (easy 1P, easy 2P, normal 1P, normal 2P, hard 1P, hard 2P).
constexpr int k_hit_limit[] = {190, 240, 220, 280, 270, 330};

// Every animation clock these kinds read, as the world clocks would stand after `update` updates.
void set_clocks(int update) {
    set_clock_periods(update, {{&anim_clock_2, 2}, {&anim_clock_4, 4}, {&anim_clock_5, 5}, {&anim_clock_7, 7},
                               {&anim_clock_28, 28}, {&anim_clock_30, 30}, {&anim_clock_35, 35}, {&anim_clock_40, 40},
                               {&anim_clock_50, 50}, {&anim_clock_60, 60}});
}

bool contains(const std::vector<int>& ids, int id) {
    for (int i : ids)
        if (i == id) return true;
    return false;
}

class Area4Boss : public BehaviourWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        for (std::shared_ptr<c_Sound>* slot : {&snd_explo2, &snd_explo4, &snd_acidb, &snd_acidb2, &snd_ready, &snd_web,
                                               &snd_acid, &snd_head})
            *slot = std::make_shared<c_Sound>();
        set_clocks(1);
        start_game({u"normal", 1});
        camera_y = 15.0f;
    }
    void fresh_world() {
        TearDown();
        SetUp();
    }

    // The boss as its entrance shot lays it: at y -40 with f3 8.0, every other field 0.
    static c_med& arriving_boss(int x) { return *spawn_actor(x, -40, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 8.0f); }
    static c_med& boss_in(int state, float x, float y, int timer = 0) {
        c_med& boss = arriving_boss(static_cast<int>(x));
        boss.state = state;
        boss.x = x;
        boss.y = y;
        boss.timer = timer;
        return boss;
    }
    static c_med& blob_at(int x, int y) { return *spawn_actor(x, y, 111, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f); }
    static size_t count(int type) { return shots_of_type(type).size(); }
};

// ---- Entrance and patrol -------------------------------------------------------------------------------

// Coming in at 0.7 a update it ignores every hit (damage cleared each update, even far above any
// limit) and patrols once below y 100, its course drawn as int(rnd(2)).
TEST_F(Area4Boss, EntranceIgnoresHitsAndDrawsItsCourse) {
    c_med& boss = arriving_boss(120);
    int updates = 0;
    while (boss.state == 0 && updates < 400) {
        set_clocks(++updates);
        boss.damage = 10000;
        if (boss.y + 0.7f > 100.0f) {
            const int seed = random_seed;
            const float draw = math_rnd(2.0f);
            random_seed = seed;
            behave(boss);
            EXPECT_EQ(boss.timer, static_cast<int>(draw));
            break;
        }
        behave(boss);
        ASSERT_EQ(boss.damage, 0) << "update " << updates;
        ASSERT_NE(boss.state, 12);
    }
    EXPECT_EQ(boss.state, 1);
    EXPECT_GT(boss.y, 100.0f);
    EXPECT_NEAR(updates, 201, 1);
    EXPECT_EQ(boss_defeat_step, 0);
}

// Through the hit pass: a shot on its box counts (and flashes it) but the next update of the
// entrance wipes the count.
TEST_F(Area4Boss, EntranceHitsWipedThroughTheHitPass) {
    c_med& boss = boss_in(0, 150.0f, 40.0f);
    place_player_shot(1, 150.5f, 30.5f, 0, 0, 0);
    update_actor_list();
    EXPECT_EQ(boss.damage, 1);
    EXPECT_EQ(boss.i3, 7);
    set_clocks(2);
    update_actor_list();
    EXPECT_EQ(boss.damage, 0);
    EXPECT_EQ(boss.i3, 6);
}

// The patrol's aimed shots (type 19, state 1, from (x, y - 2)): with one player in play on clock A
// = 2 at the first player (3); with two, on clock B = 2 alternating players 1 and 0, the target
// turned over on clock B = 1 (player 2 first).
TEST_F(Area4Boss, PatrolAimedShotsByPlayersInPlay) {
    struct Case {
        GameSetup game;
        int in_play;
        int period;  // of the clock that fires
    };
    const Case cases[] = {
        {{u"easy", 1}, 1, 40},   {{u"easy", 2}, 2, 35}, {{u"easy", 2}, 1, 40}, {{u"normal", 1}, 1, 35},
        {{u"normal", 2}, 2, 30}, {{u"hard", 1}, 1, 30}, {{u"hard", 2}, 2, 28}, {{u"hard", 2}, 1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.game) + ", in play " + std::to_string(c.in_play));
        fresh_world();
        start_game(c.game);
        players_in_play = c.in_play;
        c_med& boss = boss_in(1, 150.0f, 101.0f);
        std::vector<int> targets;
        for (int u = 1; u <= 399; ++u) {
            set_clocks(u);
            const size_t before = count(19);
            const float x = boss.x;  // the shot leaves before the patrol's move
            behave(boss);
            ASSERT_EQ(boss.state, 1);
            if (count(19) == before) continue;
            ASSERT_EQ(count(19), before + 1);
            EXPECT_EQ(u % c.period, 2) << "update " << u;
            const auto shot = shots_of_type(19).back();
            EXPECT_EQ(shot->state, 1);
            EXPECT_EQ(shot->x, std::trunc(x));
            EXPECT_EQ(shot->y, std::trunc(boss.y - 2.0f));
            targets.push_back(shot->ib);
        }
        std::vector<int> expected;
        for (int u = 2; u <= 399; u += c.period) expected.push_back(c.in_play == 2 ? 1 - static_cast<int>(expected.size() % 2) : 3);
        EXPECT_EQ(targets, expected);
    }
}

// The patrol turns at x 70 and 250 and after 400 updates hands over to sinking.
TEST_F(Area4Boss, PatrolTurnsAtItsBoundsAndSinksAfter400) {
    c_med& boss = boss_in(1, 100.0f, 101.0f, 0);
    float lowest = boss.x, highest = boss.x;
    std::vector<int> turns;
    int course = boss.timer;
    for (int u = 1; u <= 400; ++u) {
        set_clocks(u);
        EXPECT_EQ(boss.state, 1);
        behave(boss);
        lowest = std::min(lowest, boss.x);
        highest = std::max(highest, boss.x);
        if (boss.timer != course) {
            turns.push_back(u);
            course = boss.timer;
            EXPECT_TRUE(course == 1 ? boss.x < 70.0f : boss.x > 250.0f);
        }
    }
    EXPECT_EQ(boss.state, 2);
    EXPECT_EQ(boss.i1, 1) << "the sinking's step runs in the update it begins";
    EXPECT_GT(lowest, 69.0f);
    EXPECT_LT(highest, 251.0f);
    EXPECT_EQ(turns.size(), 2u) << "left to 70, right to 250, back left";
    EXPECT_FLOAT_EQ(boss.y, 101.8f) << "the patrol keeps its height; the sinking's first step goes down";
}

// ---- Webs and flyers ---------------------------------------------------------------------------------

// Sinking: webs only below y 160 (on anim_clock_50 = 0, drifting with the course, with snd_web);
// at the floor it glides to the middle from the side it is on. Exactly at x 160 it stays.
TEST_F(Area4Boss, SinkingWebsAndTheGlideToTheMiddle) {
    struct Case {
        const char* what;
        float x;
        int timer;
        int glide_state;
        int glide_web;
    };
    const Case cases[] = {
        {"right of the middle, heading left", 230.0f, 0, 3, 0},
        {"left of the middle, heading right", 80.0f, 1, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        c_med& boss = boss_in(2, c.x, 101.0f, c.timer);
        // anim_clock_50 stands at 0 in updates 25 (y 120) and 75 (y 160.2).
        int u = 0;
        int webs = 0, skipped = 0;
        while (boss.state == 2 && u < 200) {
            set_clocks(++u + 25);
            clear_sounds();
            const float y_before = boss.y;
            const size_t before = count(33);
            behave(boss);
            const bool webbed = count(33) == before + 1;
            EXPECT_EQ(webbed, (u + 25) % 50 == 0 && y_before > 160.0f) << "update " << u;
            webs += webbed ? 1 : 0;
            skipped += (u + 25) % 50 == 0 && !webbed ? 1 : 0;
            EXPECT_EQ(contains(sounds(), k_sound_web), webbed);
            if (webbed) {
                const auto shot = shots_of_type(33).back();
                EXPECT_EQ(shot->ib, boss.state == 2 ? c.timer : c.glide_web);
                EXPECT_EQ(shot->y, std::trunc(y_before + 27.0f)) << "webbed before the sinking step";
            }
        }
        EXPECT_EQ(webs, 1);
        EXPECT_EQ(skipped, 1);
        EXPECT_EQ(boss.state, c.glide_state);
        EXPECT_GT(boss.y, 168.0f);
        EXPECT_EQ(boss.i1, 0);
        // Gliding: webs on anim_clock_50 = 0 with the glide's drift, then state 5 past the middle.
        for (int v = 0; boss.state == c.glide_state && v < 200; ++v) {
            set_clocks(++u + 25);
            const size_t before = count(33);
            behave(boss);
            if (count(33) > before) { EXPECT_EQ(shots_of_type(33).back()->ib, c.glide_web); }
        }
        EXPECT_EQ(boss.state, 5);
        EXPECT_EQ(boss.frame, 0);
        EXPECT_NEAR(boss.x, 160.0f, 0.71f);
    }

    fresh_world();
    c_med& boss = boss_in(2, 160.8f, 169.5f, 0);
    behave(boss);
    ASSERT_EQ(boss.x, 160.0f);
    EXPECT_EQ(boss.state, 2) << "neither side of the middle";
    behave(boss);
    EXPECT_EQ(boss.state, 4) << "the next step takes it left of the middle";
}

// Releasing flyers: the pair (type 26 from (x, y - 20), fb 4.0, dir 1, ib 0 then 1) leaves on
// clock C = 0 and C = V, only after 20 updates of the state; a down web on anim_clock_50 = 0;
// the body opens to frame 4; after 400 updates it folds.
TEST_F(Area4Boss, FlyersByColumn) {
    struct Column {
        int period;
        int second;
    };
    const Column columns[] = {{60, 25}, {50, 15}, {50, 20}, {40, 15}, {40, 15}, {30, 10}};
    for (size_t col = 0; col < std::size(k_six_columns); ++col) {
        SCOPED_TRACE(describe(k_six_columns[col]));
        fresh_world();
        start_game(k_six_columns[col]);
        c_med& boss = boss_in(5, 160.0f, 169.0f);
        // The clock C stands at 0 in the state's 10th update: that pass of the clock is skipped.
        const int phase = columns[col].period - 10;
        std::vector<int> expected_at, expected_ib, at, ib;
        for (int i1 = 1; i1 <= 400; ++i1) {
            const int clock = (i1 + phase) % columns[col].period;
            if (i1 > 20 && clock == 0) {
                expected_at.push_back(i1);
                expected_ib.push_back(0);
            }
            if (i1 > 20 && clock == columns[col].second) {
                expected_at.push_back(i1);
                expected_ib.push_back(1);
            }
        }
        for (int i1 = 1; boss.state == 5; ++i1) {
            set_clocks(i1 + phase);
            const size_t before = count(26);
            behave(boss);
            for (size_t k = before; k < count(26); ++k) {
                const auto shot = shots_of_type(26)[k];
                at.push_back(i1);
                ib.push_back(shot->ib);
                EXPECT_EQ(shot->x, 160.0f);
                EXPECT_EQ(shot->y, 149.0f);
                EXPECT_EQ(shot->fb, 4.0f);
                EXPECT_EQ(shot->dir, 1);
            }
            if (i1 == 12) { EXPECT_EQ(boss.frame, 2); }
            if (i1 == 300) { EXPECT_EQ(boss.frame, 4) << "opens no further than frame 4"; }
        }
        EXPECT_EQ(at, expected_at);
        EXPECT_EQ(ib, expected_ib);
        EXPECT_EQ(boss.state, 6);
        for (const auto& web : shots_of_type(33)) EXPECT_EQ(web->ib, 2);
        EXPECT_EQ(count(33), 8u);
    }
}

// Through the shot pass each flyer shot becomes a kind-32 flyer whose course is the shot's ib.
TEST_F(Area4Boss, FlyerShotsBecomeFlyers) {
    c_med& boss = boss_in(5, 160.0f, 169.0f);
    boss.i1 = 60;
    set_clocks(100);  // anim_clock_50 at 0: the first flyer of normal 1P
    behave(boss);
    set_clocks(120);  // anim_clock_50 at 20: the second
    behave(boss);
    ASSERT_EQ(count(26), 2u);
    update_enemy_shot_list();
    std::vector<int> courses;
    for (const auto& actor : *actor_list)
        if (actor->kind == 32) {
            courses.push_back(actor->timer);
            EXPECT_EQ(actor->x, 160.0f);
            EXPECT_EQ(actor->y, 149.0f);
        }
    EXPECT_EQ(courses, (std::vector<int>{0, 1}));
}

// Folding closes the body a frame at a time for 50 updates; the climb runs the frames backwards
// and hovers from below y 70.
TEST_F(Area4Boss, FoldsThenClimbsToTheHover) {
    c_med& boss = boss_in(6, 160.0f, 169.0f);
    boss.frame = 4;
    int u = 0;
    while (boss.state == 6) {
        set_clocks(++u);
        behave(boss);
    }
    EXPECT_EQ(u, 50);
    EXPECT_EQ(boss.state, 7);
    EXPECT_EQ(boss.i1, 0);
    // Closed at frame 0 by update 20; the climb's first step (same update, anim_clock_5 at 0) wraps
    // it to 3.
    EXPECT_EQ(boss.frame, 3);
    EXPECT_FLOAT_EQ(boss.y, 168.2f);
    while (boss.state == 7 && u < 400) {
        set_clocks(++u);
        behave(boss);
    }
    EXPECT_EQ(boss.state, 8);
    EXPECT_LT(boss.y, 70.0f);
    EXPECT_EQ(boss.timer, 0);
    EXPECT_EQ(boss.i1, 1) << "the hover's step runs in the update it begins";
}

// ---- The hover ------------------------------------------------------------------------------------------

// Ten cycles of 160 updates and 158 of the eleventh: arcing drops and acid alternate from arcing
// drops, snd_ready at 41 of each cycle, then the centring starts with its counters cleared.
TEST_F(Area4Boss, HoverRunsTenCyclesAnd158Updates) {
    c_med& boss = boss_in(8, 160.0f, 69.0f);
    int u = 0;
    int readies = 0;
    std::vector<int> drops_in_cycle, acid_in_cycle;
    while (boss.state == 8 && u < 3000) {
        set_clocks(++u);
        clear_sounds();
        const int cycle = boss.i22;
        const size_t drops = count(32), acid = count(111);
        behave(boss);
        if (contains(sounds(), k_sound_ready)) ++readies;
        if (drops_in_cycle.size() <= static_cast<size_t>(cycle)) {
            drops_in_cycle.resize(cycle + 1);
            acid_in_cycle.resize(cycle + 1);
        }
        drops_in_cycle[cycle] += static_cast<int>(count(32) - drops);
        acid_in_cycle[cycle] += static_cast<int>(count(111) - acid);
    }
    EXPECT_EQ(u, 10 * 160 + 158);
    EXPECT_EQ(boss.state, 9);
    EXPECT_EQ(readies, 11);
    EXPECT_EQ(drops_in_cycle, (std::vector<int>{6, 0, 6, 0, 6, 0, 6, 0, 6, 0, 6}));
    EXPECT_EQ(acid_in_cycle, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(boss.i1, 0);
    EXPECT_EQ(boss.i22, 0);
    EXPECT_EQ(boss.i14, 0);
}

// One cycle's attacks: the arcing drops (type 32 from (x - 1, y + 11), fa 1.0, fb 4.0, ib 4,
// dir 0 then 1) at 110, 115 and 120 with snd_acid once; the acid (type 111) at 110 with
// snd_acidb2. The boss stops at 100 and the cycle restarts at 160 with the other attack.
TEST_F(Area4Boss, HoverAttacksOfOneCycle) {
    for (int attack : {0, 1}) {
        SCOPED_TRACE("attack " + std::to_string(attack));
        fresh_world();
        c_med& boss = boss_in(8, 150.0f, 69.0f);
        boss.i7 = attack;
        std::vector<int> at;
        for (int u = 1; u <= 160; ++u) {
            set_clocks(u);
            clear_sounds();
            const size_t before = count(32) + count(111);
            behave(boss);
            if (u >= 100 && u < 160) { EXPECT_EQ(boss.timer, 2); }
            const size_t made = count(32) + count(111) - before;
            if (made == 0) continue;
            at.push_back(u);
            if (attack == 0) {
                ASSERT_EQ(made, 2u);
                const auto shots = shots_of_type(32);
                for (int k = 0; k < 2; ++k) {
                    const auto& shot = shots[shots.size() - 2 + k];
                    EXPECT_EQ(shot->x, std::trunc(boss.x - 1.0f));
                    EXPECT_EQ(shot->y, std::trunc(boss.y + 11.0f));
                    EXPECT_EQ(shot->fa, 1.0f);
                    EXPECT_EQ(shot->fb, 4.0f);
                    EXPECT_EQ(shot->ib, 4);
                    EXPECT_EQ(shot->dir, k);
                }
                EXPECT_EQ(sounds(), u == 110 ? std::vector<int>{k_sound_acid} : std::vector<int>{});
            } else {
                ASSERT_EQ(made, 1u);
                EXPECT_EQ(shots_of_type(111).back()->x, std::trunc(boss.x - 1.0f));
                EXPECT_EQ(sounds(), (std::vector<int>{k_sound_acidb2}));
            }
        }
        const std::vector<int> expected_at = attack == 0 ? std::vector<int>{110, 115, 120} : std::vector<int>{110};
        EXPECT_EQ(at, expected_at);
        EXPECT_EQ(boss.i7, 1 - attack);
        EXPECT_EQ(boss.i1, 0);
        EXPECT_EQ(boss.timer, 0);
        EXPECT_EQ(boss.i22, 1);
    }
}

// Hovering moves it a pixel an update along its course within 60..260; standing over its target
// (i14 1) or stopped (timer 2) it holds still.
TEST_F(Area4Boss, HoverMovesAlongItsCourse) {
    struct Case {
        const char* what;
        float x;
        int timer;
        int over_target;
        float after;
    };
    const Case cases[] = {
        {"right", 100.0f, 0, 0, 101.0f},   {"left", 100.0f, 1, 0, 99.0f},     {"right at the edge", 260.0f, 0, 0, 260.0f},
        {"left at the edge", 60.0f, 1, 0, 60.0f}, {"over its target", 100.0f, 0, 1, 100.0f}, {"stopped", 100.0f, 2, 0, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c_med& boss = boss_in(8, c.x, 69.0f, c.timer);
        boss.i1 = 20;
        boss.i14 = c.over_target;
        behave(boss);
        EXPECT_EQ(boss.x, c.after);
        boss.remove = 1;
    }
}

// Through the contact pass: the boss turns towards its player while i1 < 100; with two players in
// play it measures both and picks player 2 at the start of a cycle only when strictly nearer.
TEST_F(Area4Boss, HoverTargetsTheNearerPlayer) {
    struct Case {
        const char* what;
        int players;
        float p1_x, p2_x;
        int target;
        int course;
    };
    const Case cases[] = {
        {"one player on the left", 1, 40.0f, 0.0f, 0, 1},
        {"two, player 2 nearer on the right", 2, 40.0f, 200.0f, 1, 0},
        {"two, player 1 nearer on the left", 2, 130.0f, 220.0f, 0, 1},
        {"two, as near as each other", 2, 89.0f, 189.0f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        start_game({u"normal", c.players});
        place_player(0, c.p1_x, 190.0f, 1, 3, 5, 0, 14, 33);
        if (c.players == 2) place_player(1, c.p2_x, 190.0f, 1, 3, 5, 0, 14, 33);
        c_med& boss = boss_in(8, 150.0f, 69.0f, 1 - c.course);
        update_actor_list();  // measures the players
        EXPECT_EQ(boss.i1, 1);
        if (c.players == 2) {
            EXPECT_EQ(boss.i16, static_cast<int>(std::fabs(boss.x - (c.p1_x + 12.0f))));
            EXPECT_EQ(boss.i17, static_cast<int>(std::fabs(boss.x - (c.p2_x + 12.0f))));
        }
        boss.i1 = 0;  // the next update starts the cycle again and picks from the measures
        set_clocks(2);
        update_actor_list();
        EXPECT_EQ(boss.i13, c.target);
        EXPECT_EQ(boss.timer, c.course);
    }
}

// Standing over its player (whole pixels) it holds still: i14 1 from the contact pass.
TEST_F(Area4Boss, HoverHoldsOverItsPlayer) {
    place_player(0, 138.0f, 190.0f, 1, 3, 5, 0, 14, 33);
    c_med& boss = boss_in(8, 149.0f, 69.0f, 0);
    update_actor_list();
    EXPECT_EQ(boss.x, 150.0f);
    EXPECT_EQ(boss.i14, 1);
    set_clocks(2);
    update_actor_list();
    EXPECT_EQ(boss.x, 150.0f);
    EXPECT_EQ(boss.i14, 1);
}

// ---- Heads out ------------------------------------------------------------------------------------------

// Centring settles on x 160 (stepping back and forth across it) while rising to y 50, then the
// heads come out with the course drawn for the way down.
TEST_F(Area4Boss, CentringSettlesOnTheMiddle) {
    for (const float from : {100.0f, 230.5f}) {
        SCOPED_TRACE("from x " + std::to_string(from));
        fresh_world();
        c_med& boss = boss_in(9, from, 69.0f);
        int u = 0;
        while (boss.state == 9 && u < 300) {
            set_clocks(++u);
            const float x = boss.x;
            behave(boss);
            if (boss.state == 9) {
                EXPECT_EQ(std::fabs(boss.x - x), 1.0f);
                EXPECT_GT(boss.y, 49.0f);
            }
        }
        EXPECT_EQ(boss.state, 10);
        EXPECT_LT(boss.y, 52.0f);
        EXPECT_GE(boss.y, 49.0f);
        EXPECT_NEAR(boss.x, 160.0f, 1.0f);
        EXPECT_EQ(boss.i1, 1) << "the heads' step runs in the update they begin";
        EXPECT_GE(u, static_cast<int>(std::fabs(from - 160.0f))) << "the far side needs more than the climb";
    }
    // Already by the middle, it crosses it each update and goes once high enough.
    fresh_world();
    c_med& boss = boss_in(9, 160.5f, 52.5f);
    behave(boss);
    EXPECT_EQ(boss.x, 159.5f);
    EXPECT_EQ(boss.state, 10);
}

// At 50 the two heads (type 112 from (x - 1, y + 11), fa y + 11 and fb x - 1 as floats, swing
// 220 for 100 updates and -220 for 60) with snd_head; at 700 the boss comes down, patrolling.
TEST_F(Area4Boss, HeadsSwingOutThenItComesDown) {
    c_med& boss = boss_in(10, 160.5f, 51.5f, 1);
    for (int u = 1; u <= 700; ++u) {
        set_clocks(u);
        clear_sounds();
        behave(boss);
        EXPECT_EQ(contains(sounds(), k_sound_head), u == 50);
        EXPECT_EQ(count(112), u < 50 ? 0u : 2u);
    }
    const auto heads = shots_of_type(112);
    ASSERT_EQ(heads.size(), 2u);
    const int swings[] = {220, -220};
    const int stays[] = {100, 60};
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(heads[k]->x, 159.0f);
        EXPECT_EQ(heads[k]->y, 62.0f);
        EXPECT_EQ(heads[k]->fa, 62.5f);
        EXPECT_EQ(heads[k]->fb, 159.5f);
        EXPECT_EQ(heads[k]->frame, swings[k]);
        EXPECT_EQ(heads[k]->ib, stays[k]);
    }
    EXPECT_EQ(boss.state, 11);
    EXPECT_EQ(boss.i1, 0);
    int u = 700;
    while (boss.state == 11 && u < 1000) {
        set_clocks(++u);
        behave(boss);
    }
    EXPECT_EQ(boss.state, 1);
    EXPECT_GT(boss.y, 100.0f);
    EXPECT_GT(boss.x, 160.5f) << "down along its drawn course (right)";
    EXPECT_EQ(boss.i1, 0);
}

// ---- Death -------------------------------------------------------------------------------------------

// A damage at the limit keeps it fighting; one hit more starts the death in that update: frame 0,
// state 12, i6 1 and boss_defeat_step 1. An unknown difficulty tests no limit.
TEST_F(Area4Boss, HitLimitByColumn) {
    for (size_t col = 0; col < std::size(k_six_columns); ++col) {
        for (int over : {0, 1}) {
            SCOPED_TRACE(describe(k_six_columns[col]) + ", over " + std::to_string(over));
            fresh_world();
            start_game(k_six_columns[col]);
            c_med& boss = boss_in(8, 150.0f, 69.0f);
            boss.frame = 2;
            boss.damage = k_hit_limit[col] + over;
            behave(boss);
            EXPECT_EQ(boss.state, over ? 12 : 8);
            EXPECT_EQ(boss.i6, over ? 1 : 0);
            EXPECT_EQ(boss_defeat_step, over ? 1 : 0);
            if (over) { EXPECT_EQ(boss.frame, 0); }
        }
    }
    fresh_world();
    start_game({u"insane", 1});
    c_med& boss = boss_in(1, 150.0f, 101.0f);
    boss.damage = 10000;
    behave(boss);
    EXPECT_EQ(boss.state, 1);
}

// The death: 88 points in each of its first 125 updates to the last hitter (11,000 in all), the
// view shaken by up to 4 pixels and back at 15, a blast on anim_clock_7 = 0 up to 124, debris at
// 40 and 80, snd_explo4 at 120, three rings, five pieces, the music faded, and at 140 the boss
// removed with its achievement.
TEST_F(Area4Boss, DeathPays11000ToTheLastHitter) {
    for (int hitter : {0, 1}) {
        SCOPED_TRACE("last hitter " + std::to_string(hitter));
        fresh_world();
        start_game({u"normal", 2});
        c_med& boss = boss_in(8, 150.0f, 69.0f);
        boss.damage = k_hit_limit[3] + 1;
        boss.last_hitter = hitter;
        music_fade = 100.0f;
        music_fade_full = 100.0f;
        int blasts = 0;
        int updates = 0;
        std::vector<int> explo4_at;
        while (boss.remove == 0 && updates < 300) {
            set_clocks(++updates);
            clear_sounds();
            const size_t before = count(7);
            behave(boss);
            ASSERT_EQ(boss.state, 12);
            ASSERT_EQ(boss.frame, 0);
            EXPECT_EQ(boss.i6, updates);
            if (contains(sounds(), k_sound_explo4)) explo4_at.push_back(updates);
            if (updates <= 124) {
                EXPECT_EQ(count(7) - before, updates % 7 == 0 ? 1u : 0u) << "update " << updates;
                EXPECT_EQ(contains(sounds(), k_sound_explo2), updates % 7 == 0);
                blasts += static_cast<int>(count(7) - before);
                EXPECT_GE(camera_y, 11.0f);
                EXPECT_LE(camera_y, 19.0f);
            }
            if (updates == 125) { EXPECT_EQ(camera_y, 15.0f); }
            const int paid = 88 * std::min(updates, 125);
            EXPECT_EQ(hitter == 0 ? p1_score : p2_score, paid);
            EXPECT_EQ(hitter == 0 ? p2_score : p1_score, 0);
            EXPECT_EQ(count(402), updates < 40 ? 0u : updates < 80 ? 16u : 32u);
            EXPECT_EQ(count(404), updates < 130 ? 0u : 5u);
        }
        EXPECT_EQ(updates, 140);
        EXPECT_EQ(hitter == 0 ? p1_score : p2_score, 11000);
        EXPECT_EQ(blasts, 17);
        EXPECT_EQ(count(7), 17u + 27u);
        EXPECT_EQ(explo4_at, (std::vector<int>{120}));
        EXPECT_LE(music_fade, 0.0f);
        EXPECT_EQ(ach_boss_4_killed, 1);
        EXPECT_EQ(boss_defeat_step, 1);
    }
    // An achievement already sent stays sent.
    fresh_world();
    ach_boss_4_killed = 2;
    c_med& boss = boss_in(12, 150.0f, 69.0f);
    boss.i6 = 139;
    behave(boss);
    EXPECT_EQ(boss.remove, 1);
    EXPECT_EQ(ach_boss_4_killed, 2);
}

// The random parts of the death, drawn in the game's order: the blast's y offset before its x,
// and five draws per debris piece (look, sideways speed, rise, y offset, x offset), the second
// piece of a pair mirrored to the left.
TEST_F(Area4Boss, DeathDrawsInOrder) {
    c_med& boss = boss_in(12, 150.0f, 69.0f);
    boss.i6 = 6;  // the next update is the 7th: anim_clock_7 at 0
    set_clocks(7);
    const int seed = random_seed;
    const float dy = math_rnd_range(20.0f, -20.0f);
    const float dx = math_rnd_range(22.0f, -22.0f);
    random_seed = seed;
    behave(boss);
    ASSERT_EQ(count(7), 1u);
    EXPECT_EQ(shots_of_type(7)[0]->x, std::trunc(150.0f + dx));
    EXPECT_EQ(shots_of_type(7)[0]->y, std::trunc(69.0f + dy));
    EXPECT_EQ(shots_of_type(7)[0]->state, 2);

    boss.i6 = 39;
    set_clocks(3);
    const int debris_seed = random_seed;
    behave(boss);
    const auto pieces = shots_of_type(402);
    ASSERT_EQ(pieces.size(), 16u);
    random_seed = debris_seed;
    for (size_t k = 0; k < pieces.size(); ++k) {
        SCOPED_TRACE("piece " + std::to_string(k));
        const float side = k % 2 == 0 ? 1.0f : -1.0f;
        const float r1 = math_rnd(1.0f);
        const float r2 = math_rnd(1.0f);
        const float r3 = math_rnd(1.0f);
        const float r4 = math_rnd(1.0f);
        const float r5 = math_rnd(1.0f);
        EXPECT_EQ(pieces[k]->ib, static_cast<int>(6.0f + 6.0f * r1));
        EXPECT_FLOAT_EQ(pieces[k]->fb, side * (0.3f + 2.7f * r2));
        EXPECT_FLOAT_EQ(pieces[k]->fa, 1.0f + 3.0f * r3);
        EXPECT_EQ(pieces[k]->y, std::trunc(69.0f + (30.0f * r4 - 20.0f)));
        EXPECT_EQ(pieces[k]->x, std::trunc(150.0f + side * 20.0f * r5));
        EXPECT_EQ(pieces[k]->dir, 1);
    }
}

// The rings at 125, 130 and 135 (radius 20, 40, 60; nine blasts from 0 to 360 degrees) and the
// five fixed pieces of type 404 at 130.
TEST_F(Area4Boss, DeathRingsAndPieces) {
    c_med& boss = boss_in(12, 150.0f, 69.0f);
    boss.i6 = 124;
    set_clocks(1);
    const float radii[] = {20.0f, 40.0f, 60.0f};
    for (int ring = 0; ring < 3; ++ring) {
        SCOPED_TRACE("ring " + std::to_string(ring));
        const size_t before = count(7);
        behave(boss);
        const auto blasts = shots_of_type(7);
        ASSERT_EQ(blasts.size() - before, 9u);
        for (int k = 0; k < 9; ++k) {
            const float a = 45.0f * static_cast<float>(k);
            EXPECT_EQ(blasts[before + k]->x, std::trunc(150.0f + radii[ring] * sin_deg(a)));
            EXPECT_EQ(blasts[before + k]->y, std::trunc(69.0f + radii[ring] * cos_deg(a)));
        }
        for (int skip = 0; skip < 4; ++skip) behave(boss);
    }
    const struct {
        float x, y, fa, fb;
    } fixed[] = {{150, 69, 3.0f, 2.0f}, {154, 75, 2.0f, 0.4f}, {150, 59, 4.0f, 1.0f}, {148, 71, 2.7f, -0.8f},
                 {146, 63, 3.4f, -1.8f}};
    const auto pieces = shots_of_type(404);
    ASSERT_EQ(pieces.size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(pieces[k]->x, fixed[k].x);
        EXPECT_EQ(pieces[k]->y, fixed[k].y);
        EXPECT_EQ(pieces[k]->fa, fixed[k].fa);
        EXPECT_EQ(pieces[k]->fb, fixed[k].fb);
    }
}

// Through the hit pass: its box counts player shots below state 12 only; the shots it takes while
// dying are not counted.
TEST_F(Area4Boss, HitPassCountsBelowStateTwelve) {
    for (int state : {8, 12}) {
        SCOPED_TRACE("state " + std::to_string(state));
        fresh_world();
        c_med& boss = boss_in(state, 150.0f, 69.0f);
        if (state == 12) boss.damage = k_hit_limit[2] + 1;
        const int damage = boss.damage;
        place_player_shot(1, 150.5f, 50.5f, 0, 0, 1);
        update_actor_list();
        EXPECT_EQ(boss.damage, damage + (state == 8 ? 1 : 0));
        EXPECT_EQ(boss.last_hitter, state == 8 ? 1 : 0);
    }
}

// ---- Acid blob -------------------------------------------------------------------------------------------

// Falling it grows on every eighth update (frame and growth stage together, to 3), its square
// following the stage one update late; it lands at y 219 on frame 2.
TEST_F(Area4Boss, BlobFallsGrowingToTheFloor) {
    c_med& blob = blob_at(150, 80);
    const int sides[] = {14, 16, 18, 20};
    const int lefts[] = {7, 8, 8, 9};
    const int ups[] = {9, 10, 10, 11};
    int u = 0;
    float speed = 0.0f;
    float y = 80.0f;
    while (blob.state == 0 && u < 200) {
        ++u;
        const int stage = blob.i24;
        behave(blob);
        EXPECT_EQ(blob.i23, sides[stage]);
        EXPECT_EQ(blob.i7, lefts[stage]);
        EXPECT_EQ(blob.i22, ups[stage]);
        EXPECT_EQ(blob.timer, u % 8);
        const int grown = std::min(u / 8, 3);
        if (blob.state == 0) {
            EXPECT_EQ(blob.frame, grown);
            EXPECT_EQ(blob.i24, grown);
        }
        y += speed;
        speed += 0.17f;
        if (blob.state == 0) { EXPECT_EQ(blob.y, y); }
    }
    EXPECT_EQ(blob.state, 1);
    EXPECT_EQ(blob.y, 219.0f);
    EXPECT_EQ(blob.i24, 3);
    EXPECT_EQ(blob.remove, 0);
}

// Lying, it pulses through eight frames on anim_clock_4; its alpha climbs by 0.06 to 1.0 through
// frames 0 to 4 and sinks to 0.3 through 5 to 7.
TEST_F(Area4Boss, BlobPulsesWhileLying) {
    c_med& blob = blob_at(150, 219);
    blob.state = 1;
    blob.frame = 2;
    float lowest = 1.0f;
    for (int u = 1; u <= 200; ++u) {
        set_clocks(u);
        const float alpha = blob.alpha;
        behave(blob);
        EXPECT_EQ(blob.frame, (2 + u / 4) % 8);
        const float expected =
            blob.frame <= 4 ? std::min(alpha + 0.06f, 1.0f) : std::max(alpha - 0.06f, 0.3f);
        EXPECT_FLOAT_EQ(blob.alpha, expected);
        lowest = std::min(lowest, blob.alpha);
    }
    EXPECT_LT(lowest, 0.5f);
    EXPECT_GE(lowest, 0.3f);
    EXPECT_EQ(blob.state, 1);
    EXPECT_EQ(blob.y, 219.0f);
}

// Bursting: snd_acidb and thirteen acid drops (type 91, dir 1) with six draws each in the game's
// order, then the blob is gone.
TEST_F(Area4Boss, BlobBurstsIntoThirteenDrops) {
    c_med& blob = blob_at(150, 219);
    blob.state = 2;
    const int seed = random_seed;
    behave(blob);
    EXPECT_EQ(sounds(), (std::vector<int>{k_sound_acidb}));
    EXPECT_EQ(blob.remove, 1);
    const auto drops = shots_of_type(91);
    ASSERT_EQ(drops.size(), 13u);
    random_seed = seed;
    for (size_t k = 0; k < drops.size(); ++k) {
        SCOPED_TRACE("drop " + std::to_string(k));
        const float life = math_rnd(1.0f);
        const float rise = math_rnd(1.0f);
        const float look = math_rnd(1.0f);
        const float side = math_rnd(1.0f);
        const float dy = math_rnd(1.0f);
        const float dx = math_rnd(1.0f);
        EXPECT_EQ(drops[k]->ib, static_cast<int>(15.0f * life));
        EXPECT_FLOAT_EQ(drops[k]->fb, 1.0f + rise);
        EXPECT_EQ(drops[k]->frame, static_cast<int>(2.0f * look));
        EXPECT_FLOAT_EQ(drops[k]->fa, 2.0f * side - 1.0f);
        EXPECT_EQ(drops[k]->y, std::trunc(219.0f + (10.0f * dy - 5.0f)));
        EXPECT_EQ(drops[k]->x, std::trunc(150.0f + (20.0f * dx - 10.0f)));
        EXPECT_EQ(drops[k]->dir, 1);
    }
}

// Through the passes: player shots on its square are stopped without damage; a swinging head whose
// 16 by 16 box touches the square (edges count) bursts it, one a pixel away does not.
TEST_F(Area4Boss, BlobBurstsOnlyByAHead) {
    c_med& blob = blob_at(150, 219);
    blob.state = 1;
    update_actor_list();  // sets its square: 14 wide, 7 left of and 9 above (150, 219)
    auto shot = place_player_shot(1, 151.5f, 215.5f, 0, 0, 0);
    update_actor_list();
    EXPECT_EQ(blob.damage, 0);
    EXPECT_EQ(blob.state, 1);
    EXPECT_EQ(blob.remove, 0);
    EXPECT_NE(shot->state, 0) << "the shot is spent on the blob";

    struct Case {
        const char* what;
        float fb, fa;  // the head's centre: its box is (fb - 7, fa - 6, 16 by 16)
        bool bursts;
    };
    const Case cases[] = {
        {"left edge touching", 150.0f - 7.0f - 16.0f + 7.0f, 215.0f, true},
        {"a pixel left of it", 150.0f - 7.0f - 17.0f + 7.0f, 215.0f, false},
        {"over it", 150.0f, 219.0f, true},
        {"top edge touching", 150.0f, 219.0f - 9.0f - 16.0f + 6.0f, true},
        {"a pixel above", 150.0f, 219.0f - 9.0f - 17.0f + 6.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_world();
        c_med& lying = blob_at(150, 219);
        lying.state = 1;
        update_actor_list();
        spawn_enemy_shot(112, 0, 0, 0, c.fa, 220, 0, c.fb, 0, 0, 100);
        update_actor_list();
        EXPECT_EQ(lying.state, c.bursts ? 2 : 1);
        update_actor_list();
        EXPECT_EQ(lying.remove, c.bursts ? 1 : 0);
        EXPECT_EQ(count(91), c.bursts ? 13u : 0u);
    }
}

// The boss's acid shot becomes a blob at its own position in the shot pass.
TEST_F(Area4Boss, AcidShotBecomesABlob) {
    c_med& boss = boss_in(8, 150.0f, 69.0f);
    boss.i7 = 1;
    boss.i1 = 109;
    behave(boss);
    ASSERT_EQ(count(111), 1u);
    update_enemy_shot_list();
    EXPECT_EQ(count(111), 0u);
    int blobs = 0;
    for (const auto& actor : *actor_list) {
        if (actor->kind != 111) continue;
        ++blobs;
        EXPECT_EQ(actor->x, 149.0f);
        EXPECT_EQ(actor->y, 80.0f);
        EXPECT_EQ(actor->state, 0);
    }
    EXPECT_EQ(blobs, 1);
}

}  // namespace test_area4_boss
}  // namespace zv::test
