// The last boss's columns (kind 98, states 0 to 14): the candidate rotation past destroyed parts
// (with only part 9 intact it still visits 2, and the attack is put right to 5), the first attack 500
// updates after the second pod, the core as the second or fifth piece, the rest of 31 to 100 updates
// after a core, the opening shower from i4 131 at progress 12 (or as soon as 12 comes), the rain from
// the intact parts that are not attacking, one piece every 28 updates until the column stands, the
// wounds' bleeding and one shriek for many, the spray windows per difficulty at their edges, and the
// burst at counter 23.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

#include "actors/projectile.h"
#include "behaviours/areas6to7/last_boss.h"
#include "behaviours/areas6to7/last_boss_parts.h"
#include "behaviours/behaviour_test_support.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_last_boss_columns {

constexpr int k_boss = 98;
constexpr int k_piece = 88, k_juice = 91, k_blob = 92;
constexpr int k_x = 8326, k_y = 249;

// Part n: its drop offset and the value of anim_clock_28 at which its pieces leave.
struct PartRow {
    int part;
    int dx;
    int clock;
};
constexpr PartRow k_parts[] = {{6, 60, 0},   {7, 80, 3},   {8, 100, 6},  {9, 120, 9},  {10, 140, 12}, {11, 160, 15},
                               {12, 180, 12}, {13, 200, 9}, {14, 220, 6}, {15, 240, 3}, {16, 260, 0}};

// The boss's wound-timer field of each part, 6 to 16.
int c_med::*const k_wounds[] = {&c_med::i12, &c_med::i13, &c_med::i16, &c_med::i17, &c_med::i26, &c_med::i27,
                                &c_med::i28, &c_med::i29, &c_med::i25, &c_med::i30, &c_med::i31};

void quiet_clocks() {
    anim_clock_2 = anim_clock_3 = anim_clock_4 = anim_clock_5 = anim_clock_6 = anim_clock_7 = anim_clock_8 = 1;
    anim_clock_28 = 1;
    anim_clock_360 = anim_clock_420 = anim_clock_480 = 359;  // in no window of any difficulty
}

void set_parts(int value) {
    for (int part = 6; part <= 16; ++part) *last_boss_part_state(part) = value;
}

// The pieces (shot 88) left so far, as (x offset, ib), in order.
std::vector<std::pair<int, int>> pieces() {
    std::vector<std::pair<int, int>> found;
    for (const auto& shot : *enemy_shot_list)
        if (shot->kind == k_piece) found.push_back({static_cast<int>(shot->x) - k_x, shot->ib});
    return found;
}

class LastBossColumns : public ListeningWorld {
protected:
    void SetUp() override {
        ListeningWorld::SetUp();
        start_world({u"easy", 1});
    }
    void start_world(const GameSetup& setup) {
        listen({&snd_shriek2});
        start_game(setup);
        current_area = 7;
        area_progress = 11;
        quiet_clocks();
        set_parts(0);
    }
    void fresh_columns(const GameSetup& setup = {u"easy", 1}) {
        fresh(setup);
        start_world(setup);
    }

    // A boss past its set-up, with no timed change of its body in the next updates.
    static c_med& boss() {
        c_med& b = place(0, 0, k_boss);
        b.x = static_cast<float>(k_x);
        b.y = static_cast<float>(k_y);
        b.timer = 10;
        b.i14 = b.i18 = 10;
        b.i19 = b.i20 = 10;
        b.p1_hits = b.p2_hits = -1;
        // The pupils inside their boxes: no edge draws a new drift.
        b.f6 = b.x + 107.0f;
        b.f8 = b.y + 87.0f;
        b.f7 = b.x + 216.0f;
        b.f19 = b.y + 87.0f;
        return b;
    }
    // One update with anim_clock_28 moved on first, as the world's clock tick does.
    static void tick(c_med& b) {
        anim_clock_28 = (anim_clock_28 + 1) % 28;
        behave_last_boss(b);
    }
};

// The candidate moves on by one each update (past 12 to 2) and, in one pass, past every destroyed
// part; past part 16 it wraps to 2 and the pass stops there.
TEST_F(LastBossColumns, TheCandidateRotatesPastDestroyedParts) {
    struct Case {
        std::initializer_list<int> lost;
        int before;
        int after;
    };
    const Case cases[] = {
        {{}, 2, 3},          {{}, 12, 2},          {{7, 8}, 2, 5},      {{16}, 11, 2},
        {{6}, 12, 3},        {{16, 6}, 11, 2},     {{9, 10, 11}, 4, 8}, {{6, 7, 8, 10, 11, 12, 13, 14, 15, 16}, 5, 2},
        {{6, 7, 8, 10, 11, 12, 13, 14, 15, 16}, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.before << ", " << c.lost.size() << " lost");
        fresh_columns();
        for (int part : c.lost) *last_boss_part_state(part) = -1;
        c_med& b = boss();
        b.i21 = c.before;
        behave_last_boss(b);
        EXPECT_EQ(b.i21, c.after);
    }
}

// With only part 9 intact the candidate alternates 5 and 2; an attack chosen while it stands at 2
// is put right to 5 by the same pass.
TEST_F(LastBossColumns, OnlyPart9IntactAttacksWith5EvenFromCandidate2) {
    set_parts(-1);
    last_boss_part_state_9 = 0;
    c_med& b = boss();
    b.i21 = 4;
    std::vector<int> seen;
    for (int u = 0; u < 4; ++u) {
        behave_last_boss(b);
        seen.push_back(b.i21);
    }
    EXPECT_EQ(seen, (std::vector<int>{5, 2, 5, 2}));
    // The candidate is 2 during this update; the attack starts in it.
    b.state = 1;
    b.i4 = 499;
    b.i21 = 5;
    behave_last_boss(b);
    EXPECT_EQ(b.i21, 2);
    EXPECT_EQ(b.state, 5);
}

// The counter at 2 (both pods gone) starts the rest; the first attack comes 500 updates later, with
// i4 still counting through the attack. No other counter and no other state starts it.
TEST_F(LastBossColumns, TheFirstAttackStarts500UpdatesAfterTheSecondPod) {
    c_med& b = boss();
    b.i4 = 3000;
    behave_last_boss(b);
    EXPECT_EQ(b.state, 0);
    last_boss_part_counter = 2;
    behave_last_boss(b);
    EXPECT_EQ(b.state, 1);
    EXPECT_EQ(b.i4, 0);
    int attack_at = 0;
    for (int u = 1; u <= 600 && attack_at == 0; ++u) {
        behave_last_boss(b);
        if (b.state != 1) attack_at = u;
    }
    EXPECT_EQ(attack_at, 500);
    EXPECT_GE(b.state, 2);
    EXPECT_LE(b.state, 12);
    EXPECT_EQ(b.i2, 0);
    behave_last_boss(b);
    EXPECT_EQ(b.i4, 501);
    for (int counter : {1, 3}) {
        fresh_columns();
        last_boss_part_counter = counter;
        c_med& waiting = boss();
        behave_last_boss(waiting);
        EXPECT_EQ(waiting.state, 0) << "counter " << counter;
    }
}

// The core is the second or the fifth piece: a draw of 1 to 4 with 2 taken as 1 and 3 as 4.
TEST_F(LastBossColumns, TheCoreIsPiece1Or4) {
    std::set<int> cores;
    for (int seed : {1, 2, 3, 7, 11, 1234, 4321, 99999, 123457, 777}) {
        SCOPED_TRACE(seed);
        fresh_columns();
        c_med& b = boss();
        b.state = 1;
        b.i4 = 499;
        b.i21 = 6;
        random_seed = seed;
        Generator g{seed};
        int drawn = static_cast<int>(g.next(1.0f, 5.0f));
        if (drawn == 2) drawn = 1;
        if (drawn == 3) drawn = 4;
        behave_last_boss(b);
        EXPECT_EQ(b.state, 7);
        EXPECT_EQ(b.i3, drawn);
        cores.insert(b.i3);
    }
    EXPECT_EQ(cores, (std::set<int>{1, 4}));
}

// An odd counter from 3 to 21 during an attack: rest again, i4 at 400 to 469 (so the next attack
// follows 31 to 100 updates later) and the counter made even. Other counters and other states are
// not answered here.
TEST_F(LastBossColumns, ACoreKillGivesARestOf31To100Updates) {
    struct Case {
        int state, counter;
        bool answered;
    };
    const Case cases[] = {{7, 3, true},  {2, 21, true}, {12, 9, true}, {7, 4, false},
                          {7, 1, false}, {1, 5, false}, {0, 5, false}, {7, 25, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " counter " << c.counter);
        fresh_columns();
        c_med& b = boss();
        b.state = c.state;
        b.i4 = 1000;
        last_boss_part_counter = c.counter;
        random_seed = 1234;
        Generator g{1234};
        const int rest_from = static_cast<int>(g.next(0.0f, 70.0f) + 400.0f);
        behave_last_boss(b);
        if (c.answered) {
            EXPECT_EQ(b.state, 1);
            EXPECT_EQ(b.i4, rest_from);
            EXPECT_EQ(last_boss_part_counter, c.counter + 1);
            int waited = 0;
            while (b.state == 1 && waited < 200) {
                behave_last_boss(b);
                ++waited;
            }
            EXPECT_EQ(waited, 500 - rest_from);
            EXPECT_GE(waited, 31);
            EXPECT_LE(waited, 100);
        } else {
            EXPECT_EQ(b.state, c.state);
            EXPECT_EQ(last_boss_part_counter, c.counter);
        }
    }
}

// The opening shower at progress 12: clock 28 restarted in the update in which i4 becomes 131, then
// the eleven loose pieces leave by their clock values, outer ones first, ib -1 .. -5 from left to
// right; at clock 16 the shower is done. A later progress 12 (the script restarting the clock) starts
// it as soon as it comes.
TEST_F(LastBossColumns, TheOpeningShowerDropsElevenPiecesOnce) {
    const std::vector<std::pair<int, int>> shower = {{60, -1}, {260, -5}, {80, -1}, {240, -5}, {100, -2}, {220, -4},
                                                     {120, -2}, {200, -4}, {140, -3}, {180, -3}, {160, -3}};
    struct Case {
        const char* what;
        int progress_12_at_i4;  // i4 when the arena reaches 12
    };
    const Case cases[] = {{"at 12 before i4 131", 0}, {"12 comes at i4 200", 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_columns();
        c_med& b = boss();
        b.state = 1;
        b.i4 = 100;
        anim_clock_28 = 20;
        for (int u = 0; u < 200; ++u) {
            if (b.i4 + 1 == c.progress_12_at_i4 || (c.progress_12_at_i4 == 0 && u == 0)) {
                area_progress = 12;
                if (c.progress_12_at_i4 != 0) anim_clock_28 = 27;  // the script restarts the clock
            }
            tick(b);
            if (b.i4 == 131 && area_progress == 12) {
                EXPECT_EQ(anim_clock_28, 0);
            }
            if (b.i4 > 500) break;
        }
        EXPECT_EQ(b.i36, 1);
        std::vector<std::pair<int, int>> opening, rain;
        const auto dropped = pieces();
        for (const auto& p : dropped) (p.second < 0 ? opening : rain).push_back(p);
        EXPECT_EQ(opening, shower);
        EXPECT_FALSE(rain.empty()) << "the rain follows the shower";
        for (const auto& shot : shots_of_type(k_piece)) {
            if (shot->ib > 0) continue;
            EXPECT_FLOAT_EQ(shot->fb, 1.2f);
            EXPECT_EQ(shot->dir, 1);
            EXPECT_EQ(static_cast<int>(shot->y), k_y + 98);
        }
    }
    // Not at progress 11: nothing, however long.
    fresh_columns();
    c_med& b = boss();
    b.state = 1;
    b.i4 = 100;
    for (int u = 0; u < 100; ++u) tick(b);
    EXPECT_TRUE(pieces().empty());
    EXPECT_EQ(b.i36, 0);
}

// After the shower, loose pieces (ib 1 .. 5) rain at the same clock values, only from intact parts
// that are not the one attacking.
TEST_F(LastBossColumns, RainFallsFromIntactPartsThatAreNotAttacking) {
    area_progress = 12;
    last_boss_part_state_6 = -1;  // destroyed
    last_boss_part_state_7 = 1;   // its column stands
    c_med& b = boss();
    b.state = 4;  // part 8 attacks
    b.i36 = 1;
    b.i4 = 200;
    b.i2 = 9;
    b.i3 = 1;
    anim_clock_28 = 27;
    for (int u = 0; u < 28; ++u) tick(b);
    const std::vector<std::pair<int, int>> expected = {{260, 5},  {240, 5}, {220, 4}, {120, 2}, {200, 4},
                                                       {140, 3}, {180, 3}, {160, 3}};
    std::vector<std::pair<int, int>> rain;
    const auto dropped = pieces();
    for (const auto& p : dropped)
        if (p.second >= 1 && p.second <= 5) rain.push_back(p);
    EXPECT_EQ(rain, expected);
    // Part 8's own column piece still leaves, with its part number.
    const auto all = pieces();
    EXPECT_EQ(std::count(all.begin(), all.end(), std::pair<int, int>{100, 8}), 1);
}

// The attacking part lowers one piece every 28 updates, on its clock value, numbered from 0 in ia;
// the piece numbered as the core carries 99, the others the part. Once the column stands on the
// floor no piece leaves.
TEST_F(LastBossColumns, AColumnLowersOnePieceEvery28UpdatesUntilItLands) {
    struct Case {
        int state;
        int core;
    };
    const Case cases[] = {{5, 4}, {2, 1}, {12, 4}, {7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        fresh_columns();
        const PartRow& part = k_parts[c.state - 2];
        c_med& b = boss();
        b.state = c.state;
        b.i3 = c.core;
        b.i4 = 600;
        anim_clock_28 = 0;
        std::vector<int> left_at;
        for (int u = 1; u <= 28 * 6; ++u) {
            const size_t before = shots_of_type(k_piece).size();
            tick(b);
            if (shots_of_type(k_piece).size() != before) left_at.push_back(u);
        }
        ASSERT_EQ(left_at.size(), 6u);
        for (size_t i = 1; i < left_at.size(); ++i) {
            EXPECT_EQ(left_at[i] - left_at[i - 1], 28);
        }
        const auto shots = shots_of_type(k_piece);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(shots[i]->ia, i);
            EXPECT_EQ(shots[i]->ib, i == c.core ? 99 : part.part) << "piece " << i;
            EXPECT_EQ(static_cast<int>(shots[i]->x), k_x + part.dx);
            EXPECT_EQ(static_cast<int>(shots[i]->y), k_y + 98);
        }
        EXPECT_EQ(b.i2, 6);
        *last_boss_part_state(part.part) = 1;
        for (int u = 0; u < 60; ++u) tick(b);
        EXPECT_EQ(shots_of_type(k_piece).size(), 6u);
    }
}

// A destroyed part's wound bleeds juice in every update while its timer is 31 to 89: 59 drops. Its
// arguments are the draws fa, frame, fb, ib.
TEST_F(LastBossColumns, AWoundBleedsFrom31To89) {
    for (size_t k = 0; k < std::size(k_parts); ++k) {
        SCOPED_TRACE(k_parts[k].part);
        fresh_columns();
        *last_boss_part_state(k_parts[k].part) = -1;
        c_med& b = boss();
        b.state = 1;
        std::vector<int> bled_at;
        for (int u = 1; u <= 120; ++u) {
            const size_t before = shots_of_type(k_juice).size();
            behave_last_boss(b);
            if (shots_of_type(k_juice).size() != before) bled_at.push_back(b.*k_wounds[k]);
        }
        ASSERT_EQ(bled_at.size(), 59u);
        EXPECT_EQ(bled_at.front(), 31);
        EXPECT_EQ(bled_at.back(), 89);
        EXPECT_EQ(static_cast<int>(shots_of_type(k_juice)[0]->x), k_x + k_parts[k].dx);
    }
    fresh_columns();
    last_boss_part_state_11 = -1;
    c_med& b = boss();
    b.i27 = 40;
    random_seed = 1234;
    Generator g{1234};
    const float fa = g.next(-0.4f, 0.4f);
    const int frame = static_cast<int>(g.next(0.0f, 3.0f));
    const float fb = g.next(-0.5f, 0.0f);
    const int ib = static_cast<int>(g.next(10.0f, 22.0f));
    behave_last_boss(b);
    const auto juice = shots_of_type(k_juice);
    ASSERT_EQ(juice.size(), 1u);
    EXPECT_FLOAT_EQ(juice[0]->fa, fa);
    EXPECT_EQ(juice[0]->frame, frame);
    EXPECT_FLOAT_EQ(juice[0]->fb, fb);
    EXPECT_EQ(juice[0]->ia, 1);
    EXPECT_EQ(juice[0]->ib, ib);
    EXPECT_EQ(static_cast<int>(juice[0]->y), k_y + 110);
}

// Wounds reaching 30 in the same update shriek once; a wound of an intact part does not grow.
TEST_F(LastBossColumns, ManyNewWoundsShriekOnce) {
    struct Case {
        std::initializer_list<int> lost;
        int shrieks;
    };
    const Case cases[] = {{{6}, 1}, {{6, 9, 16}, 1}, {{}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lost.size());
        fresh_columns();
        c_med& b = boss();
        for (size_t k = 0; k < std::size(k_parts); ++k) b.*k_wounds[k] = 29;
        for (int part : c.lost) *last_boss_part_state(part) = -1;
        started.clear();
        behave_last_boss(b);
        EXPECT_EQ(heard(snd_shriek2, sfx_channel_10), c.shrieks);
        EXPECT_EQ(b.i12, c.shrieks > 0 && *c.lost.begin() == 6 ? 30 : 29);
    }
}

// Past 110 a wound sprays juice while the difficulty's clock lies in its 14-update juice window and
// a blob while it lies in its 7-update blob window, tested at both edges, for every part and
// difficulty; the player count plays no part, and from state 14 on nothing sprays.
TEST_F(LastBossColumns, WoundsSprayInTheirWindowsPerDifficulty) {
    struct Windows {
        int juice, blob;
    };
    struct DifficultyCase {
        const char16_t* difficulty;
        int* clock;
        Windows windows[11];
    };
    const DifficultyCase cases[] = {
        {u"easy", &anim_clock_480,
         {{421, 1}, {21, 81}, {101, 161}, {181, 241}, {261, 321}, {341, 401}, {261, 321}, {181, 241}, {101, 161},
          {21, 81}, {421, 1}}},
        {u"normal", &anim_clock_420,
         {{361, 1}, {11, 71}, {81, 141}, {151, 211}, {221, 281}, {291, 351}, {221, 281}, {151, 211}, {81, 141},
          {11, 71}, {361, 1}}},
        {u"hard", &anim_clock_360,
         {{301, 1}, {1, 61}, {61, 121}, {121, 181}, {181, 241}, {241, 301}, {181, 241}, {121, 181}, {61, 121},
          {1, 61}, {301, 1}}},
    };
    for (const DifficultyCase& d : cases) {
        for (int players : {1, 2}) {
            for (size_t k = 0; k < std::size(k_parts); ++k) {
                const Windows& w = d.windows[k];
                struct Probe {
                    int clock;
                    size_t juice, blobs;
                };
                // The window edges, and one step outside each (unless it falls in the other window).
                const Probe probes[] = {{w.juice - 1, 0, 0}, {w.juice, 1, 0}, {w.juice + 13, 1, 0},
                                        {w.juice + 14, 0, 0}, {w.blob - 1, 0, 0}, {w.blob, 0, 1},
                                        {w.blob + 6, 0, 1},  {w.blob + 7, 0, 0}};
                for (const Probe& p : probes) {
                    SCOPED_TRACE(testing::Message() << describe({d.difficulty, players}) << " part "
                                                    << k_parts[k].part << " clock " << p.clock);
                    fresh_columns({d.difficulty, players});
                    anim_clock_360 = anim_clock_420 = anim_clock_480 = 359;
                    *d.clock = p.clock;
                    *last_boss_part_state(k_parts[k].part) = -1;
                    c_med& b = boss();
                    b.state = 1;
                    b.*k_wounds[k] = 200;
                    behave_last_boss(b);
                    EXPECT_EQ(shots_of_type(k_juice).size(), p.juice);
                    const auto blobs = shots_of_type(k_blob);
                    ASSERT_EQ(blobs.size(), p.blobs);
                    if (!blobs.empty()) {
                        EXPECT_EQ(blobs[0]->state, 1);
                        EXPECT_NEAR(blobs[0]->x, k_x + k_parts[k].dx, 6.0f);
                        EXPECT_EQ(static_cast<int>(blobs[0]->y), k_y + 110);
                        EXPECT_GE(blobs[0]->fb, 0.8f);
                        EXPECT_LT(blobs[0]->fb, 1.3f);
                    }
                }
            }
        }
    }
    // From state 14 on, and with a wound of 110 or less, nothing sprays.
    for (int state : {14, 15}) {
        fresh_columns();
        anim_clock_480 = 421;
        last_boss_part_state_6 = -1;
        c_med& b = boss();
        b.state = state;
        b.i4 = 10;
        b.i12 = 200;
        behave_last_boss(b);
        EXPECT_TRUE(shots_of_type(k_juice).empty()) << "state " << state;
    }
    fresh_columns();
    anim_clock_480 = 421;
    last_boss_part_state_6 = -1;
    c_med& young = boss();
    young.state = 1;
    young.i12 = 109;
    behave_last_boss(young);
    EXPECT_TRUE(shots_of_type(k_juice).empty());
    // An unknown difficulty sprays nothing.
    fresh_columns({u"extreme", 1});
    anim_clock_480 = anim_clock_420 = anim_clock_360 = 421;
    last_boss_part_state_6 = -1;
    c_med& unknown = boss();
    unknown.state = 1;
    unknown.i12 = 200;
    behave_last_boss(unknown);
    EXPECT_TRUE(shots_of_type(k_juice).empty());
}

// Only the attack states 2 to 12 lower a column: in any other state, at every clock value, no column
// piece leaves and the piece number is left alone (unless the core's number comes up).
TEST_F(LastBossColumns, NoOtherStateLowersAColumn) {
    for (int state : {-3, 0, 1, 13, 14, 15, 16, 19, 99}) {
        SCOPED_TRACE(state);
        fresh_columns();
        c_med& b = boss();
        b.state = state;
        b.i4 = 600;
        b.i2 = 2;
        b.i3 = 4;
        b.i35 = 123;
        for (int u = 0; u < 28; ++u) tick(b);
        EXPECT_TRUE(pieces().empty());
        EXPECT_EQ(b.i35, 123);
        EXPECT_EQ(b.i2, 2);
    }
}

// Counter 23 bursts the body: state 14, i4 0, counter 24, boss phase 3, straight from the attack of
// the eleventh core or from any other state.
TEST_F(LastBossColumns, Counter23BurstsTheBodyOpen) {
    for (int state : {1, 9, 12}) {
        SCOPED_TRACE(state);
        fresh_columns();
        boss_phase = 2;
        last_boss_part_counter = 23;
        c_med& b = boss();
        b.state = state;
        b.i4 = 300;
        behave_last_boss(b);
        EXPECT_EQ(b.state, 14);
        EXPECT_EQ(b.i4, 0);
        EXPECT_EQ(last_boss_part_counter, 24);
        EXPECT_EQ(boss_phase, 3);
    }
}

}  // namespace test_last_boss_columns
}  // namespace zv::test
