// The area-6 boss's whole fight in the running game, through the built zentrovar_headless: a
// one-player easy game led into area 6, and the scene of tests/behaviours/scripts/area6_boss_pokes.txt
// puts the view at the arena, places player 1 low on its left and lets the arena's entrance event
// bring the boss in. The boss fights him for real; pokes at its hit counter end each phase, and each
// phase must end only where the boss lets it: phase 1 at the end of the next swing out, phase 2 once
// the claws settle after a discharge (the counter set back as the strikes begin), phase 4 at once
// (set back too), and phase 5 into the death: the walk down, the blasts, the points, the debris, the
// wreck in the boss's place with the music stopped, and ach_boss_6_killed when the wreck goes.
// The pictures tests/behaviours/screenshots/area6_boss_discharge.png (--shot 4941, scene update
// 2840: the open claws' first discharge spreading) and area6_boss_fight_beams.png (--shot 7061, scene
// update 4960: phase 4's beams at full width under both claws) are frames of the same run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "behaviours/area6_boss_strike_checks.h"
#include "behaviours/area_scene_run.h"
#include "content/boot_test_support.h"
#include "support/json_reader.h"

namespace zv::test {
namespace test_area6_boss_pokes_scene {

constexpr int k_boss = 71, k_wreck = 115;
constexpr int k_claw_shot = 60, k_aimed_volley = 61, k_thrown = 62, k_electric = 414, k_debris = 415;

// The run's course, in scene updates (the poke lines are the script's).
constexpr int k_arrives = scene_update(1479);         // the event's 280th update makes the boss
constexpr int k_boss_music = scene_update(1489);      // ten updates later its music starts
constexpr int k_first_claw_shots = scene_update(1959);  // state 3's pair, at its 30th update
constexpr int k_poke1 = scene_update(1997);           // 100, in state 3
constexpr int k_swing_out = scene_update(2109);       // state 3 goes on to swing out
constexpr int k_phase2_move = scene_update(2147);     // the swing has come to rest: state 8
constexpr int k_claws_open = scene_update(2630);      // state 13
constexpr int k_charge = scene_update(2677);          // state 14, phase 2
constexpr int k_discharge1 = scene_update(2826);      // the 17..24 volley
constexpr int k_discharge2 = scene_update(3642);      // the 1..8 volley
constexpr int k_poke2 = scene_update(3897);           // 240, in state 15
constexpr int k_close_claws = scene_update(4261);     // sub-step 4 of that discharge: state 16
constexpr int k_strikes = scene_update(4276);         // state 17, claw B
constexpr int k_impact_b = scene_update(4462);
constexpr int k_rear_a = scene_update(4625);          // claw B home: claw A rears up at once
constexpr int k_impact_a = scene_update(4706);
constexpr int k_spread = scene_update(4776);
constexpr int k_phase4 = scene_update(4845);
constexpr int k_phase4_volleys[] = {scene_update(4875), scene_update(4950)};
constexpr int k_beams_on = k_phase4 + 79;             // phase 4's 80th update
constexpr int k_poke3 = scene_update(5197);           // 330, in state 20: state 21 at once
constexpr int k_poke4 = scene_update(5597);           // 400, in state 21: state 22 at once
constexpr int k_counts = scene_update(5671);          // below y 1568 the death's counter starts
constexpr int k_wreck_left = k_counts + 86;           // the counter's 87
constexpr int k_flag = k_wreck_left + 143;            // the wreck's 143rd update (it first runs in the next)

// A strike's aim is taken from the contact pass up to the claw's 129th update; it flies from 141.
struct Strike {
    const char* claw;
    int begins;  // the update of i1 1 (claw B) or of i1 80 (claw A, which starts rearing at once)
    int first_i1;
    int impact;
    int i3;
};
constexpr Strike k_strike_table[] = {{"claw B", k_strikes, 1, k_impact_b, 1}, {"claw A", k_rear_a, 80, k_impact_a, 2}};
constexpr int strike_update(const Strike& s, int i1) { return s.begins + i1 - s.first_i1; }

// Phase 5's counters start with the phase: side volleys when i19 comes round to 0 (easy: 50), throws
// at the half period (45) and at 0 (90).
constexpr int k_side_volleys[] = {k_poke3 + 49, k_poke3 + 99};
struct ThrowCase {
    int update;
    std::vector<int> ibs;  // the new shots' arcs, in spawn order
};

class Area6BossPokesScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PackWorkdir workdir;
        ASSERT_TRUE(workdir.has_pack()) << "build the content pack first";
        SceneRunOptions options = scene_options(6, "area6_boss_pokes.txt", k_flag);
        // Each update a check reads, with the one before it (most checks compare the two).
        std::vector<int> read = {k_arrives, k_arrives + 1, k_boss_music, k_first_claw_shots, k_poke1, k_swing_out,
                                 k_phase2_move, k_claws_open, k_charge, k_discharge1, k_discharge2, k_poke2,
                                 k_close_claws, k_strikes, k_impact_b, k_rear_a, k_impact_a, k_spread, k_phase4,
                                 k_beams_on, k_beams_on + 1, k_beams_on + 15, k_poke3, k_poke4, k_counts,
                                 k_counts + 1, k_counts + 79, k_counts + 83, k_counts + 84, k_counts + 85,
                                 k_wreck_left, k_wreck_left + 1, k_flag};
        for (const Strike& strike : k_strike_table)
            read.insert(read.end(), {strike_update(strike, 129), strike_update(strike, 140)});
        read.insert(read.end(), std::begin(k_phase4_volleys), std::end(k_phase4_volleys));
        read.insert(read.end(), std::begin(k_side_volleys), std::end(k_side_volleys));
        for (const ThrowCase& t : throws()) read.push_back(t.update);
        std::vector<int>& s = options.states;
        for (int u : read) s.insert(s.end(), {u - 1, u});
        std::sort(s.begin(), s.end());
        s.erase(std::unique(s.begin(), s.end()), s.end());
        states_asked = s.size();
        ASSERT_TRUE(play_area_scene(options, run));
    }
    static void TearDownTestSuite() { run = {}; }

    void SetUp() override { ASSERT_EQ(run.states_at.size(), states_asked); }

    static std::vector<ThrowCase> throws() {
        return {{k_poke3 + 44, {2, 3}}, {k_poke3 + 89, {0, 0, 4}}, {k_poke3 + 179, {0, 0, 1}}};
    }

    static const JsonValue& state(int update) { return run.states_at.at(update); }
    static const JsonValue* boss(int update) {
        const auto found = detail_actors(state(update), k_boss);
        return found.size() == 1 ? found[0] : nullptr;
    }
    static long long field(int update, const char* name) { return boss(update)->at(name).as_int(); }
    static double number(int update, const char* key) { return state(update).at(key).as_number(); }
    static long long count(int update, const char* histogram, int kind) {
        const JsonValue& h = state(update).at(histogram);
        const std::string key = std::to_string(kind);
        for (const std::string& k : h.keys())
            if (k == key) return h.at(key).as_int();
        return 0;
    }
    // The shots of `type` made in `update`: those beyond the ones of the update before (a list only
    // grows at its end; none of these went in between).
    static std::vector<const JsonValue*> new_shots(int update, int type) {
        const auto before = detail_shots(state(update - 1), type);
        const auto now = detail_shots(state(update), type);
        if (now.size() < before.size()) return {};
        return std::vector<const JsonValue*>(now.end() - static_cast<long>(now.size() - before.size()), now.end());
    }
    static std::vector<int> ibs(const std::vector<const JsonValue*>& shots) {
        std::vector<int> found;
        for (const JsonValue* s : shots) found.push_back(static_cast<int>(s->at("ib").as_int()));
        return found;
    }
    static const JsonValue& player1(int update) { return state(update).at("players").items.at(0); }

    static inline SceneRun run;
    static inline size_t states_asked = 0;
};

// The event brings the boss at (847, 1300) with the music stopped and starts the boss's music ten
// updates later; the boss falls in with its claws at their home points.
TEST_F(Area6BossPokesScene, TheArenaEventBringsTheBossAndItsMusic) {
    EXPECT_EQ(boss(k_arrives - 1), nullptr);
    ASSERT_NE(boss(k_arrives), nullptr);
    EXPECT_EQ(boss(k_arrives)->at("x").as_number(), 847.0);
    EXPECT_EQ(boss(k_arrives)->at("y").as_number(), 1300.0);
    EXPECT_EQ(state(k_arrives).at("music_state").as_int(), 0);
    EXPECT_EQ(state(k_boss_music - 1).at("music_state").as_int(), 0);
    EXPECT_EQ(state(k_boss_music).at("music").as_string(), "music_boss_2");
    const int u = k_arrives + 1;
    EXPECT_EQ(field(u, "state"), 1);
    const double x = boss(u)->at("x").as_number();
    const double y = boss(u)->at("y").as_number();
    EXPECT_EQ(number(u, "boss_part_b_x"), x + 164.0);
    EXPECT_EQ(number(u, "boss_part_a_x"), x + 24.0);
    EXPECT_GT(y, 1300.0) << "falling in";
    for (int w : {k_boss_music, k_flag}) {
        EXPECT_EQ(number(w, "camera_x"), 780.0) << w;
        EXPECT_EQ(number(w, "camera_y"), 1543.0) << w;
    }
    EXPECT_GT(player1(k_flag).at("lives").as_int(), 0) << "player 1 lasts the fight";
}

// Each poke and where its phase ends: the update before the end still in the old state, the end in
// the new one, the counter as the end leaves it.
TEST_F(Area6BossPokesScene, EachPokeEndsItsPhaseOnlyWhereThePhaseCanEnd) {
    struct Case {
        const char* name;
        int poke;
        int poked_in;  // the state the poke finds
        int value;
        int ends;      // the first update of the next phase
        int from, to;
        int i2_after;
    };
    const Case cases[] = {
        {"phase 1, poked in the first volley, ends after the next swing out", k_poke1, 3, 100, k_phase2_move, 4, 8, 100},
        {"phase 2, poked in a discharge, ends as the claws settle", k_poke2, 15, 240, k_close_claws, 15, 16, 240},
        {"phase 4 (the beams) ends at once, counter set back", k_poke3, 20, 330, k_poke3, 20, 21, 310},
        {"phase 5 ends at once into the death", k_poke4, 21, 400, k_poke4, 21, 22, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(field(c.poke - 1, "i2"), c.value);
        EXPECT_EQ(field(c.poke - 1, "state"), c.poked_in);
        EXPECT_EQ(field(c.ends - 1, "state"), c.from);
        EXPECT_EQ(field(c.ends, "state"), c.to);
        EXPECT_EQ(field(c.ends, "i2"), c.i2_after);
        if (c.poke != c.ends) {
            EXPECT_EQ(field(c.poke, "state"), c.poked_in) << "the poke alone ends nothing here";
            EXPECT_EQ(field(c.poke, "i2"), c.value);
        }
    }
    // Phase 1: state 3 runs out into the swing; only the swing's rest ends the phase.
    EXPECT_EQ(field(k_swing_out - 1, "state"), 3);
    EXPECT_EQ(field(k_swing_out, "state"), 4);
    EXPECT_NE(field(k_phase2_move - 1, "i3"), 2);
    EXPECT_EQ(field(k_phase2_move, "timer"), 0);
    // Phase 2: in the 620th update of the discharge (sub-step 4).
    EXPECT_EQ(field(k_close_claws - 1, "i1"), 619);
    EXPECT_EQ(field(k_close_claws, "i3"), 1);
    EXPECT_EQ(boss(k_close_claws)->at("f2").as_number(), 2.0);
    EXPECT_EQ(field(k_close_claws, "timer"), 8);
    // The claws close (state 16) with the poked count; the strikes begin with it set back to 220.
    EXPECT_EQ(field(k_strikes - 1, "state"), 16);
    EXPECT_EQ(field(k_strikes - 1, "i2"), 240);
    EXPECT_EQ(field(k_strikes, "state"), 17);
    EXPECT_EQ(field(k_strikes, "i2"), 220);
    EXPECT_EQ(field(k_strikes, "i14"), 0);
    EXPECT_EQ(field(k_strikes, "i7"), 0);
    // Phase 5 runs its first update at once.
    EXPECT_EQ(field(k_poke3, "i1"), 1);
    EXPECT_EQ(field(k_poke4, "i1"), 0);
}

// The moves between the phases: the rise and lunge end with the claws opening (13), phase 2 charges
// (14); claw B's strike, claw A's, the spread (19) and phase 4 (20).
TEST_F(Area6BossPokesScene, TheStatesBetweenThePokesFollowInOrder) {
    struct Case {
        int update;
        int from, to;
    };
    const Case cases[] = {{k_claws_open, 12, 13}, {k_charge, 13, 14}, {k_discharge1, 14, 15}, {k_discharge2, 14, 15},
                          {k_impact_b, 17, 18},   {k_rear_a, 18, 17}, {k_impact_a, 17, 18},  {k_spread, 18, 19},
                          {k_phase4, 19, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.update);
        EXPECT_EQ(field(c.update - 1, "state"), c.from);
        EXPECT_EQ(field(c.update, "state"), c.to);
    }
    EXPECT_EQ(field(k_claws_open, "i14"), 1);
    EXPECT_EQ(field(k_rear_a, "i3"), 2);
    EXPECT_EQ(field(k_rear_a, "i1"), 80);
    EXPECT_EQ(field(k_spread, "i3"), 0);
}

// Phase 1's claw shots: a pair in state 3's 30th update, under the claws' points.
TEST_F(Area6BossPokesScene, TheFirstVolleyFiresAPairUnderTheClaws) {
    EXPECT_EQ(count(k_first_claw_shots - 1, "shots_by_type", k_claw_shot), 0);
    const auto pair = new_shots(k_first_claw_shots, k_claw_shot);
    ASSERT_EQ(pair.size(), 2u);
    const int u = k_first_claw_shots;
    EXPECT_EQ(pair[0]->at("x").as_number(), std::trunc(number(u, "boss_part_b_x") + 4.0));
    EXPECT_EQ(pair[0]->at("y").as_number(), std::trunc(number(u, "boss_part_b_y") + 40.0));
    EXPECT_EQ(pair[1]->at("x").as_number(), std::trunc(number(u, "boss_part_a_x") - 3.0));
    EXPECT_EQ(pair[1]->at("y").as_number(), std::trunc(number(u, "boss_part_a_y") + 40.0));
    EXPECT_EQ(field(u, "timer"), 2) << "the firing face";
}

// Phase 2's discharges: the first fires the 17..24 pattern on its three lines, the next 1..8 on the
// boss's own line (x + 94).
TEST_F(Area6BossPokesScene, TheDischargesFireTheirTwoPatternsInTurn) {
    struct Case {
        int update;
        std::vector<int> dirs;
        std::vector<double> lines;
    };
    const double own = 847.0 + 94.0;
    const Case cases[] = {
        {k_discharge1, {17, 18, 19, 20, 21, 22, 23, 24}, {own, 1022, own, 1022, own, 860, own, 860}},
        {k_discharge2, {1, 2, 3, 4, 5, 6, 7, 8}, {own, own, own, own, own, own, own, own}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.update);
        const auto volley = new_shots(c.update, k_electric);
        ASSERT_EQ(volley.size(), 8u);
        for (size_t i = 0; i < volley.size(); ++i) {
            EXPECT_EQ(volley[i]->at("dir").as_int(), c.dirs[i]);
            EXPECT_EQ(volley[i]->at("fb").as_number(), c.lines[i]);
        }
        EXPECT_EQ(field(c.update, "i14"), 1) << "the claws open";
        EXPECT_EQ(field(c.update, "i7"), 4);
    }
}

// The strikes as the run played them: each claw's heading taken from player 1 (the only player) at
// the claw's last aimed update, then the claw flying along it, and the impact outside the box x 835
// to 1044, y up to 1780, with the dust.
TEST_F(Area6BossPokesScene, EachClawStrikesAtPlayer1AlongItsHeading) {
    for (const Strike& strike : k_strike_table) {
        SCOPED_TRACE(strike.claw);
        const int aimed = strike_update(strike, 129);
        EXPECT_EQ(field(aimed, "i3"), strike.i3);
        expect_claw_strike(run.states_at, {strike.i3 == 1, aimed, strike_update(strike, 140), strike.impact},
                           player1(aimed));
    }
}

// Phase 4: a pair of aimed volleys on the easy clock (150) at its half and at 0, one shot at each
// player index; the beams come on in the phase's 80th update and widen 1, 3, 5, 7.
TEST_F(Area6BossPokesScene, PhaseFourFiresPairedVolleysAndWidensItsBeams) {
    const std::vector<int> expected[] = {{0, 1}, {1, 0}};
    for (size_t i = 0; i < std::size(k_phase4_volleys); ++i) {
        SCOPED_TRACE(k_phase4_volleys[i]);
        EXPECT_EQ(field(k_phase4_volleys[i], "state"), 20);
        EXPECT_EQ(ibs(new_shots(k_phase4_volleys[i], k_aimed_volley)), expected[i]);
    }
    EXPECT_EQ(field(k_beams_on - 1, "i1"), 79);
    EXPECT_EQ(field(k_beams_on, "i43"), 0);
    EXPECT_EQ(field(k_beams_on + 1, "i16"), 1);
    EXPECT_EQ(field(k_beams_on + 15, "i16"), 7);
    EXPECT_EQ(field(k_beams_on + 15, "i43"), 3);
}

// Phase 5, player 1 standing left of the body: the side volleys every 50 updates, both at him, and
// the throws: two arcs at the half period, two straight and a fifth at 0, its arc alternating.
TEST_F(Area6BossPokesScene, PhaseFiveSideVolleysAndThrows) {
    for (int u : k_side_volleys) {
        SCOPED_TRACE(u);
        EXPECT_EQ(field(u, "i19"), 0);
        EXPECT_EQ(field(u, "i22"), 1) << "player 1 beside the body";
        EXPECT_EQ(field(u - 1, "i19"), 49);
        EXPECT_EQ(ibs(new_shots(u, k_aimed_volley)), (std::vector<int>{0, 0}));
    }
    for (const ThrowCase& t : throws()) {
        SCOPED_TRACE(t.update);
        EXPECT_EQ(field(t.update, "i13"), t.ibs.size() == 2 ? 45 : 0);
        EXPECT_EQ(ibs(new_shots(t.update, k_thrown)), t.ibs);
    }
}

// The death: the boss walks down to below y 1568 before its counter runs, with no points meanwhile;
// then 175 points an update for 85 updates, the debris at 80 and 84, and at 87 the wreck in its
// place, the boss gone, boss_defeat_step 1, the music stopped and the view put back. The wreck's
// 143rd update sets ach_boss_6_killed.
TEST_F(Area6BossPokesScene, TheDeathPaysBurstsAndLeavesTheWreck) {
    EXPECT_LT(boss(k_poke4)->at("y").as_number(), 1568.0);
    EXPECT_EQ(field(k_counts - 1, "i1"), 0);
    EXPECT_LE(boss(k_counts - 1)->at("y").as_number(), 1568.0);
    EXPECT_EQ(field(k_counts, "i1"), 1);
    const auto score = [](int u) { return player1(u).at("score").as_int(); };
    EXPECT_EQ(score(k_counts), 0);
    EXPECT_EQ(score(k_counts + 1), 175);
    EXPECT_EQ(score(k_counts + 84), 85 * 175 - 175);
    EXPECT_EQ(score(k_counts + 85), 14875);
    EXPECT_EQ(score(k_wreck_left), 14875);
    EXPECT_LT(state(k_poke4).at("music_fade").as_number(), state(k_poke4 - 1).at("music_fade").as_number());

    // Debris: 32 pieces at 80 (update k_counts + 79) and 32 more at 84.
    EXPECT_EQ(count(k_counts + 78, "shots_by_type", k_debris), 0);
    EXPECT_EQ(count(k_counts + 79, "shots_by_type", k_debris), 32);
    EXPECT_EQ(count(k_counts + 82, "shots_by_type", k_debris), 32);
    EXPECT_EQ(count(k_counts + 83, "shots_by_type", k_debris), 64);
    for (const JsonValue* piece : new_shots(k_counts + 79, k_debris)) EXPECT_EQ(piece->at("ib").as_int(), 5);

    const JsonValue* last = boss(k_wreck_left - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(state(k_wreck_left - 1).at("music_state").as_int(), 1);
    EXPECT_EQ(state(k_wreck_left - 1).at("boss_defeat_step").as_int(), 0);
    EXPECT_EQ(boss(k_wreck_left), nullptr);
    const auto wrecks = detail_actors(state(k_wreck_left), k_wreck);
    ASSERT_EQ(wrecks.size(), 1u);
    // Thrown from the boss's place as it stood (at the foot of its strip it no longer moves): energy
    // 7, upward speed 7, its ground line at the boss's y + 6; it first moves in the next update.
    const float boss_y = static_cast<float>(last->at("y").as_number());
    EXPECT_EQ(wrecks[0]->at("x").as_number(), std::trunc(last->at("x").as_number() + 1.0));
    EXPECT_EQ(wrecks[0]->at("y").as_number(), std::trunc(boss_y + 6.0f));
    EXPECT_EQ(static_cast<float>(wrecks[0]->at("f2").as_number()), boss_y + 6.0f);
    EXPECT_EQ(wrecks[0]->at("f1").as_number(), 7.0);
    EXPECT_EQ(wrecks[0]->at("f3").as_number(), 7.0);
    EXPECT_EQ(state(k_wreck_left).at("boss_defeat_step").as_int(), 1);
    EXPECT_EQ(state(k_wreck_left).at("music_state").as_int(), 0);
    EXPECT_EQ(number(k_wreck_left, "camera_x"), 780.0);
    EXPECT_EQ(number(k_wreck_left, "camera_y"), 1543.0);
    EXPECT_EQ(state(k_wreck_left + 1).at("boss_defeat_step").as_int(), 2) << "the area winds down";

    EXPECT_EQ(count(k_flag - 1, "actors_by_kind", k_wreck), 1);
    EXPECT_EQ(state(k_flag - 1).at("ach_boss_6_killed").as_int(), 0);
    EXPECT_EQ(count(k_flag, "actors_by_kind", k_wreck), 0);
    EXPECT_EQ(state(k_flag).at("ach_boss_6_killed").as_int(), 1);
}

}  // namespace test_area6_boss_pokes_scene
}  // namespace zv::test
