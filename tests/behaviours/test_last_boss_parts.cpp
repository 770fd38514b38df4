// The last boss's glands (kind 99), side pods (kind 100) and fragments (kind 101): the glands' cycle
// (600 updates idle the first time, 300 to 600 later), their spray patterns and which way each gland
// throws its drops; a pod's drop to the floor at 1578, its hit limit by difficulty and players at N
// and N + 1, the hold 8 short before progress 9 and during 13 (a pod made early takes 8 more hits),
// its death, rise and return into the body; the fragments' sinking rules, a sinking core's damage
// held at its limit, the core's 91 bursting updates against the draws from seed 1234, the floor at
// 1613 landing a part once, the knock-off to -1, and a shot piece of debris bursting the debris
// below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <memory>
#include <vector>

#include "actors/actor_passes.h"
#include "actors/placement.h"
#include "actors/player_shot_hits.h"
#include "actors/projectile.h"
#include "behaviours/areas6to7/last_boss_parts.h"
#include "behaviours/behaviour_test_support.h"
#include "data/progress.h"
#include "data/slots.h"
#include "data/world.h"
#include "shell/sound_channels.h"
#include "shell/world_clocks.h"

namespace zv::test {
namespace test_last_boss_parts {

constexpr int k_dripper = 99, k_pod = 100, k_fragment = 101;
constexpr int k_drop = 72, k_explosion = 7, k_core_blast = 90, k_juice = 91, k_burst_signal = 89;
constexpr int k_core = 99;

// The world clocks as they stand `u` updates into a game.
void set_clocks(int u) {
    set_clock_periods(u, {{&anim_clock_2, 2}, {&anim_clock_3, 3}, {&anim_clock_5, 5}, {&anim_clock_6, 6},
                          {&anim_clock_10, 10}});
}

// Only clock 2 at 0: the hit pass tests the pod's body then.
void hold_clocks_but_two() {
    anim_clock_2 = 0;
    anim_clock_3 = 1;
    anim_clock_5 = 1;
    anim_clock_6 = 1;
    anim_clock_10 = 1;
}

void set_all_parts(int value) {
    for (int part = 6; part <= 16; ++part) *last_boss_part_state(part) = value;
}

class LastBossParts : public ListeningWorld {
protected:
    void SetUp() override {
        BehaviourWorld::SetUp();
        hear({u"easy", 1});
    }

    void hear(const GameSetup& setup) {
        listen({&snd_crawl, &snd_explo2, &snd_juice});
        start_game(setup);
        current_area = 7;
        area_progress = 9;
        camera_x = 8328.0f;
        camera_y = 1450.0f;
        final_boss_y = 1400;
        boss_phase = 0;
        last_boss_part_counter = 0;
        left_pod_returned = right_pod_returned = 0;
        set_all_parts(0);
        set_clocks(1);
    }

    void fresh_parts_world(const GameSetup& setup) {
        fresh(setup);
        hear(setup);
    }

    static c_med& actor_at(int kind, float x, float y, int side, int state = 0) {
        c_med& a = place(0, 0, kind, state);
        a.x = x;
        a.y = y;
        a.i6 = side;
        return a;
    }
    static c_med& piece(int number, float y, int state = 0) { return actor_at(k_fragment, 8450.0f, y, number, state); }
};

// ---- The glands ---------------------------------------------------------------------------------------

// From its spawn a gland idles 600 updates, charges 120, holds 170, opens for 70 less a random 0 to
// 39, sprays 90 and closes; every later idle lasts 300 to 600 updates. The opening's head start is
// the second draw of the cycle (the pattern is the first).
TEST_F(LastBossParts, TheGlandCycleKeepsItsLengths) {
    random_seed = 1234;
    Generator g{1234};
    c_med& d = actor_at(k_dripper, 8384.0f, 247.0f, 0);
    std::vector<std::pair<int, int>> changes;  // (update, new state)
    std::vector<int> opening_head_starts;
    int state = d.state;
    for (int u = 1; u <= 20000; ++u) {
        set_clocks(u);
        behave(d);
        if (d.state != state) {
            changes.push_back({u, d.state});
            if (d.state == 3) opening_head_starts.push_back(d.timer);
            state = d.state;
        }
    }
    ASSERT_GE(changes.size(), 12u);
    EXPECT_EQ(changes[0], (std::pair<int, int>{600, 1}));
    EXPECT_EQ(changes[1], (std::pair<int, int>{720, 2}));
    EXPECT_EQ(changes[2], (std::pair<int, int>{890, 3}));
    g.next(0.0f, 4.0f);
    EXPECT_EQ(opening_head_starts[0], static_cast<int>(g.next(0.0f, 40.0f)));
    int cycles = 0;
    for (size_t i = 1; i < changes.size(); ++i) {
        const int length = changes[i].first - changes[i - 1].first;
        SCOPED_TRACE(testing::Message() << "state " << changes[i - 1].second << " from update " << changes[i - 1].first);
        switch (changes[i - 1].second) {
            case 0:
                EXPECT_GE(length, 300);
                EXPECT_LE(length, 600);
                ++cycles;
                break;
            case 1: EXPECT_EQ(length, 120); break;
            case 2: EXPECT_EQ(length, 170); break;
            case 3:
                EXPECT_GT(length, 30);
                EXPECT_LE(length, 70);
                break;
            case 4: EXPECT_EQ(length, 90); break;
            default: break;
        }
    }
    EXPECT_GE(cycles, 5);
    for (int t : opening_head_starts) {
        EXPECT_GE(t, 0);
        EXPECT_LT(t, 40);
    }
}

// The pattern drawn at timer 59 sets the spray frame at 60 and how far it climbs; while the gland
// holds its spray the frame falls after timer 110 and is put to 0 once below the pattern's floor.
// A drawn value outside the four patterns leaves the spray as it was.
TEST_F(LastBossParts, EachSprayPatternStartsClimbsAndFalls) {
    struct Case {
        int pattern;
        int start, top, floor;
    };
    const Case cases[] = {{0, 0, 7, 1}, {1, 8, 13, 8}, {2, 14, 19, 14}, {3, 20, 25, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        fresh_parts_world({u"normal", 1});
        c_med& d = actor_at(k_dripper, 8384.0f, 247.0f, 0, 1);
        d.timer = 59;
        d.i7 = c.pattern;  // as drawn in the update before
        set_clocks(1);
        behave(d);
        EXPECT_EQ(d.i2, c.pattern);
        EXPECT_EQ(d.i1, c.start);
        int highest = d.i1;
        int u = 2;
        for (; d.state == 1; ++u) {
            set_clocks(u);
            behave(d);
            highest = std::max(highest, d.i1);
        }
        EXPECT_EQ(highest, c.top);
        EXPECT_EQ(d.i1, c.top);
        for (; d.state == 2; ++u) {
            set_clocks(u);
            behave(d);
            if (d.i1 != 0) {
                EXPECT_GE(d.i1, c.floor) << "update " << u;
            }
        }
        EXPECT_EQ(d.i1, 0);
    }
    // An unknown pattern: the spray frame neither starts nor climbs nor reads past the table.
    fresh_parts_world({u"normal", 1});
    c_med& d = actor_at(k_dripper, 8384.0f, 247.0f, 0, 1);
    d.timer = 59;
    d.i7 = 9;
    d.i2 = 9;
    d.i1 = 3;
    for (int u = 1; u <= 80; ++u) {
        set_clocks(u);
        behave(d);
    }
    EXPECT_EQ(d.i1, 3);
    EXPECT_EQ(d.i2, 9);
}

// Spraying, each gland drops on clock 2 once its frame is above 8 and while its timer is below 80:
// the left one (side 0) from (x + 63, y + 24) thrown right, the right one (side 1) from (x + 17,
// y + 24) thrown left; draws fa, frame, fb. Any other side sprays nothing.
TEST_F(LastBossParts, EachGlandSpraysFromItsOwnSide) {
    struct Case {
        int side;
        int dx;
        float fa_from, fa_to;
    };
    const Case cases[] = {{0, 63, 0.4f, -0.1f}, {1, 17, -0.4f, 0.1f}, {2, 0, 0.0f, 0.0f}, {-1, 0, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        fresh_parts_world({u"easy", 1});
        random_seed = 1234;
        Generator g{1234};
        c_med& d = actor_at(k_dripper, 8400.0f, 250.0f, c.side, 4);
        d.frame = 9;
        d.timer = 0;
        anim_clock_5 = 1;
        std::vector<int> drop_updates;
        for (int u = 1; u <= 90; ++u) {
            anim_clock_2 = u % 2;
            const size_t before = shots_of_type(k_drop).size();
            behave(d);
            if (shots_of_type(k_drop).size() > before) drop_updates.push_back(u);
        }
        const auto drops = shots_of_type(k_drop);
        if (c.dx == 0) {
            EXPECT_TRUE(drops.empty());
            continue;
        }
        // Updates 2, 4, ..., 78: the timer is raised first, so 79 is its last one below 80.
        ASSERT_EQ(drops.size(), 39u);
        EXPECT_EQ(drop_updates.front(), 2);
        EXPECT_EQ(drop_updates.back(), 78);
        for (const auto& s : drops) {
            const float fa = g.next(c.fa_from, c.fa_to);
            const int frame = static_cast<int>(g.next(0.0f, 2.0f));
            const float fb = g.next(0.0f, -0.5f);
            EXPECT_EQ(s->x, static_cast<float>(8400 + c.dx));
            EXPECT_EQ(s->y, 274.0f);
            EXPECT_FLOAT_EQ(s->fa, fa);
            EXPECT_EQ(s->frame, frame);
            EXPECT_FLOAT_EQ(s->fb, fb);
        }
        EXPECT_EQ(d.state, 5);
    }
}

// ---- The side pods -------------------------------------------------------------------------------------

// A pod drops 5 pixels an update and stands at 1578 in the update it would pass it, with snd_crawl on
// channel 6 once; on the floor it opens to frame 2.
TEST_F(LastBossParts, APodDropsToTheFloorAt1578) {
    c_med& pod = actor_at(k_pod, 8368.0f, 1150.0f, 1);
    for (int u = 1; u <= 85; ++u) {
        set_clocks(u);
        behave(pod);
    }
    EXPECT_EQ(pod.y, 1575.0f);
    EXPECT_EQ(pod.state, 0);
    EXPECT_EQ(heard(snd_crawl, sfx_channel_6), 0);
    set_clocks(86);
    behave(pod);
    EXPECT_EQ(pod.y, 1578.0f);
    EXPECT_EQ(pod.state, 1);
    for (int u = 87; u <= 120; ++u) {
        set_clocks(u);
        behave(pod);
    }
    EXPECT_EQ(pod.y, 1578.0f);
    EXPECT_EQ(pod.frame, 2);
    EXPECT_EQ(heard(snd_crawl, sfx_channel_6), 1);
}

// The limit by difficulty and the players who started the game (not those still in play): a pod on
// the floor with N hits lives, with N + 1 it dies in that update (the part counter rises, an
// explosion at (x + 18, y + 34), snd_explo2 on channel 1) and starts to rise.
TEST_F(LastBossParts, APodDiesOnTheFloorAboveItsLimit) {
    const int limits[] = {21, 32, 30, 41, 36, 50};
    for (int column = 0; column < 6; ++column) {
        for (int extra : {0, 1}) {
            SCOPED_TRACE(testing::Message() << describe(k_six_columns[column]) << " hits N+" << extra);
            fresh_parts_world(k_six_columns[column]);
            players_in_play = 1;
            last_boss_part_counter = 5;
            c_med& pod = actor_at(k_pod, 8368.0f, 1578.0f, 1, 1);
            behave(pod);
            EXPECT_EQ(pod.i7, limits[column]);
            pod.i3 = limits[column] + extra;
            behave(pod);
            if (extra == 0) {
                EXPECT_EQ(pod.state, 1);
                EXPECT_EQ(last_boss_part_counter, 5);
                EXPECT_TRUE(shots_of_type(k_explosion).empty());
            } else {
                EXPECT_EQ(pod.state, 11);
                EXPECT_EQ(last_boss_part_counter, 6);
                const auto blasts = shots_of_type(k_explosion);
                ASSERT_EQ(blasts.size(), 1u);
                EXPECT_EQ(blasts[0]->x, 8386.0f);
                EXPECT_EQ(blasts[0]->y, 1612.0f);
                EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 1);
            }
        }
    }
}

// Through the actor pass: a player shot in the pod's body raises its hit count by the shot's power
// (a plain shot 1, a full charge 3 less its ia) and lights its flash at 7, which fades by one an
// update.
TEST_F(LastBossParts, APodCountsHitsByTheShotsPower) {
    struct Case {
        int type, ia;
        int power;
    };
    const Case cases[] = {{1, 0, 1}, {429, 0, 3}, {429, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shot " << c.type << " ia " << c.ia);
        fresh_parts_world({u"hard", 2});
        c_med& pod = actor_at(k_pod, 8368.0f, 1578.0f, 1, 1);
        hold_clocks_but_two();
        update_actor_list();
        const int before = pod.i3;
        ShotProbe probe{0, 0};
        ASSERT_TRUE(player_shot_probe(c.type, probe));
        // The probe's corner inside the body (x + 7, y + 22, 16 by 21).
        place_player_shot(c.type, static_cast<float>(8380 + probe.offset), static_cast<float>(1605 + probe.offset), 0,
                          c.ia, 0);
        update_actor_list();
        EXPECT_EQ(pod.i3, before + c.power);
        EXPECT_EQ(pod.i1, 7);
        player_shot_list->clear();
        update_actor_list();
        EXPECT_EQ(pod.i3, before + c.power);
        EXPECT_EQ(pod.i1, 6);
        EXPECT_EQ(pod.state, 1);
    }
}

// Hits taken while dropping count, but the pod dies only on the floor: in the update it lands.
TEST_F(LastBossParts, APodHitWhileDroppingDiesWhenItLands) {
    c_med& pod = actor_at(k_pod, 8368.0f, 1560.0f, 2);
    behave(pod);
    pod.i3 = 40;
    for (int u = 2; u <= 3; ++u) {
        behave(pod);
        EXPECT_EQ(pod.state, 0) << "update " << u;
    }
    behave(pod);
    EXPECT_EQ(pod.y, 1578.0f);
    EXPECT_EQ(pod.state, 11);
    EXPECT_EQ(last_boss_part_counter, 1);
}

// The hit flash fades by one an update in every state, not only on the floor: at 1 it goes out, at 0
// it stays out; a pod hit as it drops flashes for seven updates of its fall.
TEST_F(LastBossParts, APodsFlashFadesWhateverItsState) {
    struct Case {
        int state;
        float y;
        int flash, after;
    };
    const Case cases[] = {{0, 1200.0f, 7, 6}, {0, 1200.0f, 1, 0}, {0, 1200.0f, 0, 0}, {1, 1578.0f, 1, 0},
                          {1, 1578.0f, 0, 0}, {11, 1578.0f, 1, 0}, {11, 1578.0f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " flash " << c.flash);
        fresh_parts_world({u"easy", 1});
        c_med& pod = actor_at(k_pod, 8368.0f, c.y, 1, c.state);
        pod.i1 = c.flash;
        behave(pod);
        EXPECT_EQ(pod.i1, c.after);
        EXPECT_EQ(pod.state, c.state);
    }
    fresh_parts_world({u"easy", 1});
    c_med& pod = actor_at(k_pod, 8368.0f, 1150.0f, 1);
    pod.i1 = 7;
    int lit = 0;
    for (int u = 1; u <= 20; ++u) {
        behave(pod);
        if (pod.i1 > 0) ++lit;
    }
    EXPECT_EQ(lit, 6) << "lit at 7 before the first update, then 6 more";
    EXPECT_EQ(pod.state, 0);
}

// Before progress 9 and during 13 the hits are held 8 short of the limit of the update before: a pod
// made then starts at -8 and takes 8 more hits than its limit says, once the hold ends.
TEST_F(LastBossParts, APodIsHeldShortBeforeProgressNineAndAtThirteen) {
    struct Case {
        int progress;
        bool held;
    };
    const Case cases[] = {{0, true}, {8, true}, {9, false}, {12, false}, {13, true}, {14, false}, {20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        fresh_parts_world({u"normal", 1});
        area_progress = c.progress;
        c_med& pod = actor_at(k_pod, 8368.0f, 1578.0f, 1, 1);
        behave(pod);
        EXPECT_EQ(pod.i3, c.held ? -8 : 0) << "the first update holds against a limit of 0";
        pod.i3 = 100;
        behave(pod);
        if (c.held) {
            EXPECT_EQ(pod.i3, 22);
            EXPECT_EQ(pod.state, 1);
        } else {
            EXPECT_EQ(pod.state, 11);
        }
    }
    // Made at progress 8: -8 after its first update; at 9 it needs 30 + 9 hits in all.
    fresh_parts_world({u"normal", 1});
    area_progress = 8;
    c_med& pod = actor_at(k_pod, 8368.0f, 1578.0f, 1, 1);
    behave(pod);
    area_progress = 9;
    pod.i3 += 38;
    behave(pod);
    EXPECT_EQ(pod.state, 1);
    pod.i3 += 1;
    behave(pod);
    EXPECT_EQ(pod.state, 11);
}

// A destroyed pod rises 3 pixels an update; once above final_boss_y it is back in the body: the boss
// phase becomes its side, its returned flag is set (left 1, right 2) and it leaves. A pod of an
// unknown side leaves without touching either.
TEST_F(LastBossParts, APodRisesBackIntoTheBody) {
    struct Case {
        int side;
        int phase, left, right;
    };
    const Case cases[] = {{1, 1, 1, 0}, {2, 2, 0, 2}, {3, 7, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        fresh_parts_world({u"easy", 2});
        boss_phase = 7;
        final_boss_y = 1400;
        c_med& pod = actor_at(k_pod, 8368.0f, 1578.0f, c.side, 11);
        int left_at = 0;
        for (int u = 1; u <= 100 && left_at == 0; ++u) {
            behave(pod);
            if (pod.remove == 1) left_at = u;
        }
        EXPECT_EQ(left_at, 60);  // 1578 - 3 x 60 = 1398, the first y above 1400
        EXPECT_EQ(pod.y, 1398.0f);
        EXPECT_EQ(boss_phase, c.phase);
        EXPECT_EQ(left_pod_returned, c.left);
        EXPECT_EQ(right_pod_returned, c.right);
    }
}

// ---- The fragments -------------------------------------------------------------------------------------

// Debris always sinks 0.6; a part's piece while its part is intact; the core while no part stands on
// the floor (parts lost count as not standing); other numbers stay.
TEST_F(LastBossParts, FragmentsSinkByTheirOwnRules) {
    struct Case {
        const char* what;
        int number;
        int part, part_state;  // one part set before the update; the rest 0
        bool sinks;
    };
    const Case cases[] = {
        {"debris -5", -5, 6, 1, true},       {"debris 0", 0, 6, 1, true},        {"debris 5", 5, 6, 1, true},
        {"part 6 intact", 6, 6, 0, true},    {"part 6 landed", 6, 6, 1, false},  {"part 6 lost", 6, 6, -1, false},
        {"part 16 intact", 16, 15, 1, true}, {"part 16 landed", 16, 16, 1, false},
        {"core, all intact", k_core, 6, 0, true}, {"core, one lost", k_core, 11, -1, true},
        {"core, one landed", k_core, 16, 1, false}, {"number 17", 17, 6, 0, false},
        {"number 98", 98, 6, 0, false},      {"number 100", 100, 6, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_parts_world({u"easy", 1});
        *last_boss_part_state(c.part) = c.part_state;
        c_med& f = piece(c.number, 1400.0f);
        f.f3 = 0.0f;
        behave(f);
        EXPECT_FLOAT_EQ(f.y, c.sinks ? 1400.6f : 1400.0f);
    }
}

// The sway: x moves by the sideways speed, which swings between -1.2 and 1.2 by 0.2 an update and
// turns at either end.
TEST_F(LastBossParts, FragmentsSwayBetweenTheirLimits) {
    c_med& f = piece(3, 1400.0f);
    f.f3 = 1.2f;  // as the boss's shot gives it
    float highest = 0.0f, lowest = 0.0f;
    int turns = 0;
    int timer = f.timer;
    for (int u = 1; u <= 60; ++u) {
        const float x = f.x;
        const float speed = f.f3;
        behave(f);
        EXPECT_FLOAT_EQ(f.x, x + speed);
        highest = std::max(highest, f.f3);
        lowest = std::min(lowest, f.f3);
        if (f.timer != timer) ++turns;
        timer = f.timer;
    }
    EXPECT_FLOAT_EQ(highest, 1.2f);
    EXPECT_FLOAT_EQ(lowest, -1.2f);
    EXPECT_GE(turns, 4);
}

// A sinking core is cut back to its limit (to the limit of the update before: 0 in its first one)
// and cannot die; once a column stands on the floor, N hits leave it, N + 1 start its burst.
TEST_F(LastBossParts, ASinkingCoreCannotDie) {
    const int limits[] = {8, 11, 10, 13, 12, 15};
    for (int column = 0; column < 6; ++column) {
        SCOPED_TRACE(describe(k_six_columns[column]));
        fresh_parts_world(k_six_columns[column]);
        players_in_play = 2 - (k_six_columns[column].players - 1);
        c_med& core = piece(k_core, 1500.0f);
        core.damage = 40;
        core.i3 = 5;
        behave(core);
        EXPECT_EQ(core.damage, 0);
        EXPECT_EQ(core.i3, 0);
        EXPECT_EQ(core.i7, limits[column]);
        core.damage = 40;
        behave(core);
        EXPECT_EQ(core.damage, limits[column]);
        EXPECT_EQ(core.state, 0);
        last_boss_part_state_9 = 1;
        core.damage = limits[column];
        behave(core);
        EXPECT_EQ(core.state, 0);
        core.damage = limits[column] + 1;
        behave(core);
        EXPECT_EQ(core.state, 2);
    }
}

// A killed core bursts for 91 updates: juice on clock 2 while its count is below 60 (fa, frame, fb,
// ib drawn in that order from the game's generator), snd_juice on channel 6 in its first update; in
// the 91st the column blast (shot 90) and an explosion at the core, the part counter up by one,
// snd_explo2 on channel 1, and the core leaves.
TEST_F(LastBossParts, ACoreBurstsForNinetyOneUpdates) {
    last_boss_part_state_12 = 1;
    last_boss_part_counter = 3;
    c_med& core = piece(k_core, 1590.0f);
    core.x = 8451.0f;
    core.damage = 20;
    random_seed = 1234;
    Generator g{1234};
    int left_at = 0;
    for (int u = 1; u <= 100 && left_at == 0; ++u) {
        set_clocks(u);
        behave(core);
        if (u == 1) {
            EXPECT_EQ(core.state, 2);
            EXPECT_EQ(heard(snd_juice, sfx_channel_6), 1);
        }
        if (u == 90) {
            EXPECT_EQ(core.state, 2);
            EXPECT_TRUE(shots_of_type(k_core_blast).empty());
        }
        if (core.remove == 1) left_at = u;
    }
    EXPECT_EQ(left_at, 91);
    EXPECT_EQ(last_boss_part_counter, 4);
    EXPECT_EQ(heard(snd_juice, sfx_channel_6), 1);
    EXPECT_EQ(heard(snd_explo2, sfx_channel_1), 1);
    ASSERT_EQ(shots_of_type(k_core_blast).size(), 1u);
    ASSERT_EQ(shots_of_type(k_explosion).size(), 1u);
    const auto juice = shots_of_type(k_juice);
    ASSERT_EQ(juice.size(), 29u);  // updates 2, 4, ..., 58 (the core had swayed and may sit anywhere)
    for (const auto& s : juice) {
        const float fa = g.next(-0.5f, 0.5f);
        const int frame = static_cast<int>(g.next(0.0f, 3.0f));
        const float fb = g.next(0.3f, 1.4f);
        const int ib = static_cast<int>(g.next(0.0f, 20.0f));
        EXPECT_FLOAT_EQ(s->fa, fa);
        EXPECT_EQ(s->frame, frame);
        EXPECT_FLOAT_EQ(s->fb, fb);
        EXPECT_EQ(s->ib, ib);
        EXPECT_EQ(s->y, 1590.0f);
    }
    EXPECT_EQ(random_seed, g.seed);
}

// A part's piece that goes below 1613 lands its part (0 to 1) and stops; another piece of it below
// 1613 changes nothing, nor does one of a part already lost or one knocked off. Debris below 1613
// explodes and leaves.
TEST_F(LastBossParts, TheFloorAt1613LandsAPartOnce) {
    struct Case {
        const char* what;
        int number;
        float y;
        int part_before, part_after;
        bool sinks_again, explodes;
        int state = 0;
    };
    const Case cases[] = {
        {"a piece reaching the floor", 7, 1612.5f, 0, 1, false, false},
        {"a piece still above it", 7, 1612.0f, 0, 0, true, false},
        {"another piece of a landed part", 7, 1640.0f, 1, 1, false, false},
        {"a piece of a lost part", 7, 1640.0f, -1, -1, false, false},
        {"debris", -2, 1612.5f, 0, 0, false, true},
        {"a knocked-off piece falling past it", 7, 1640.0f, 0, 0, true, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_parts_world({u"hard", 1});
        last_boss_part_state_7 = c.part_before;
        c_med& f = piece(c.number, c.y, c.state);
        f.f2 = -1.0f;
        behave(f);
        EXPECT_EQ(last_boss_part_state_7, c.part_after);
        EXPECT_EQ(f.remove == 1, c.explodes);
        EXPECT_EQ(shots_of_type(k_explosion).size(), c.explodes ? 1u : 0u);
        if (c.explodes) continue;
        const float y = f.y;
        behave(f);
        EXPECT_EQ(f.y != y, c.sinks_again);
    }
}

// Knocked off, a piece flies up by f2, which falls by 0.15 an update, drifts by f3, turns a landed
// part to -1 (a lost or intact part keeps its state) and leaves once below camera_y + 300.
TEST_F(LastBossParts, AKnockedOffPieceLosesItsPart) {
    struct Case {
        int before, after;
    };
    for (const Case& c : {Case{1, -1}, Case{-1, -1}, Case{0, 0}}) {
        SCOPED_TRACE(c.before);
        fresh_parts_world({u"easy", 1});
        last_boss_part_state_14 = c.before;
        c_med& f = piece(14, 1600.0f, 4);
        f.f2 = 1.5f;
        f.f3 = 0.5f;
        behave(f);
        EXPECT_EQ(last_boss_part_state_14, c.after);
        EXPECT_FLOAT_EQ(f.y, 1598.5f);
        EXPECT_FLOAT_EQ(f.f2, 1.35f);
        EXPECT_FLOAT_EQ(f.x, 8450.5f);
        int left_at = 0;
        for (int u = 2; u <= 400 && left_at == 0; ++u) {
            behave(f);
            if (f.remove == 1) left_at = u;
        }
        EXPECT_GT(left_at, 0);
        EXPECT_GT(f.y, camera_y + 300.0f);
        EXPECT_TRUE(shots_of_type(k_explosion).empty());
    }
}

// A shot piece of debris leaves a burst signal (shot 89) at itself; the enemy-shot pass turns every
// debris piece below it within 10 pixels of its x to state 3, which explodes in its next update.
// Pieces above it, beside it or of a part are left alone.
TEST_F(LastBossParts, ShotDebrisBurstsTheDebrisBelow) {
    c_med& below = piece(2, 1520.0f);
    c_med& above = piece(-3, 1480.0f);
    c_med& aside = piece(4, 1540.0f);
    aside.x = 8462.0f;
    c_med& part_piece = piece(8, 1540.0f);
    spawn_enemy_shot(k_burst_signal, 8450, 1500, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    update_enemy_shot_list();
    EXPECT_EQ(below.state, 3);
    EXPECT_EQ(above.state, 0);
    EXPECT_EQ(aside.state, 0);
    EXPECT_EQ(part_piece.state, 0);
    behave(below);
    EXPECT_EQ(below.remove, 1);
    ASSERT_EQ(shots_of_type(k_explosion).size(), 1u);
}

// The core's blast (shot 90) sends the pieces of its column (numbered above 5, hanging, within 10
// pixels of its x) flying: they knock their landed part to -1 in their next update.
TEST_F(LastBossParts, ACoreBlastKnocksItsColumnOff) {
    last_boss_part_state_10 = 1;
    c_med& p1 = piece(10, 1610.0f);
    c_med& p2 = piece(10, 1599.0f);
    c_med& far = piece(10, 1599.0f);
    far.x = 8470.0f;
    c_med& debris = piece(1, 1599.0f);
    spawn_enemy_shot(k_core_blast, 8450, 1590, 0, 0.0f, 0, 0, 0.0f, 0, 0, 0);
    update_enemy_shot_list();
    EXPECT_EQ(p1.state, 4);
    EXPECT_EQ(p2.state, 4);
    EXPECT_EQ(far.state, 0);
    EXPECT_EQ(debris.state, 0);
    EXPECT_GE(p1.f2, 1.0f);
    EXPECT_LT(p1.f2, 2.0f);
    behave(p1);
    EXPECT_EQ(last_boss_part_state_10, -1);
    EXPECT_LT(p1.y, 1610.0f);
}

}  // namespace test_last_boss_parts
}  // namespace zv::test
