// Area 5's upper route played on easy from a saved slot by keys alone, by the built
// zentrovar_headless from tests/levels/area5_miniboss_by_keys.input: the slot
// tests/levels/data/area5_easy_1p_save_1.dat is loaded from the title, and player 1 runs the
// corridor, shooting eggs open and bubbles down, takes the high way at the fork, and meets the
// miniboss: it walks in behind him as the camera passes x 4030, stands and fights until his shots
// make it recoil, then walks on pushing him and the camera, stands again past x 5710 and dies
// there of his shots. At both stands he lies prone while its beam is out, and the beam passes over
// him. He goes on past the junction, down the drop and the ledges into the pit, where the boss
// wakes to its music, and from the slot's start to the end of the run he loses no life and is never
// invincible. One run with a state line after every update serves every test; a second run of the
// same input lists the actors in the updates the steps began and in every update of the second
// stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/slot_fixture.h"
#include "support/json_reader.h"
#include "levels/playthrough_run.h"

namespace zv {
namespace test_area5_miniboss_by_keys_run {

using test::JsonValue;

const std::string k_levels_dir = ZV_SCRIPTS_DIR "/../levels";
const std::string k_slot_fixture = k_levels_dir + "/data/area5_easy_1p_save_1.dat";
const std::string k_input = k_levels_dir + "/area5_miniboss_by_keys.input";
// The invincibility run: its keys up to update 4089 begin this run, and the area-6 slot was made
// from it.
const std::string k_invincibility_input = k_levels_dir + "/area5_upper.input";

constexpr int k_updates = 10833;  // the run ends 160 updates after the boss is placed
constexpr int k_area = 5;
constexpr int k_upper_route = 2, k_miniboss_called = -1, k_first_stand_over = -2, k_behind_up = 3,
              k_behind_down = 4, k_behind_top = 10, k_second_stand = -3, k_miniboss_dead = -4;
constexpr int k_boss_pit = 9;
constexpr int k_miniboss_kind = 51, k_boss_kind = 53;
constexpr int k_beam_type = 39;
constexpr float k_fork_x = 3660.0f, k_fork_high = 310.0f;
constexpr double k_call_camera_x = 4030.0;
constexpr double k_first_stand_low = 4020.0, k_first_stand_high = 4040.0, k_second_stand_x = 5710.0;
constexpr double k_kneels_from_x = 5952.0;  // at the second stand crouching kneels from here on
constexpr int k_miniboss_points = 7000;
constexpr long long k_hit_limit = 60;  // the miniboss's hit limit on easy with one player
constexpr int k_miniboss_dying = 10;
constexpr int k_boss_music_after = 140;  // updates after the boss is placed
constexpr int k_slot_lives = 2;
constexpr int k_prone = 2;
constexpr int k_first_dying_state = 13, k_last_dying_state = 14;
constexpr int k_longest_beam = 90;  // a beam is out for fewer updates than this

// Player 1 while one of the miniboss's beams was out, at one of its stands.
struct BeamWatch {
    int updates = 0;          // updates of play with a beam out
    std::vector<int> standing;  // those in which player 1 did not lie prone
    double highest_x = 0.0;   // the furthest east he was in them
};

// What the run showed, gathered over its state lines (one per update).
struct RunLog : test::RunFrame {
    std::vector<int> steps;                // area_progress in the order its values came
    std::map<int, int> step_update;        // the update each step began
    std::map<int, JsonValue> step_state;   // the state line of that update
    std::map<int, JsonValue> before_step;  // the state line of the update before
    std::map<int, double> camera_x;        // by update
    std::map<int, std::string> music;      // by update
    std::set<int> shot_types_seen;
    std::map<int, BeamWatch> beams;        // by the step in play while the beam was out
    int first_miniboss_kill_flag = -1;     // ach_miniboss_5_killed first 1
    int first_net_kill_flag = -1;          // net_miniboss_5_killed first 1
    int lives_lost_update = -1;            // player 1 had fewer lives than in the update before
    int dying_update = -1;                 // player 1 in a dying state
    int invincible_update = -1;            // player 1 invincible
};

RunLog play_upper_route() {
    RunLog log;
    JsonValue last;
    bool have_last = false;
    int last_lives = -1;
    test::for_each_play_state(k_input, k_updates, k_area, log, [&](const JsonValue& state, int update, const JsonValue* p1) {
        const int progress = static_cast<int>(state.at("area_progress").as_int());
        if (log.steps.empty() || log.steps.back() != progress) {
            log.steps.push_back(progress);
            if (!log.step_update.count(progress)) {
                log.step_update[progress] = update;
                log.step_state[progress] = state;
                if (have_last) log.before_step[progress] = last;
            }
        }
        log.camera_x[update] = state.at("camera_x").as_number();
        log.music[update] = state.at("music").as_string();
        const JsonValue& shots = state.at("shots_by_type");
        for (const std::string& type : shots.keys()) log.shot_types_seen.insert(std::stoi(type));
        if (log.first_miniboss_kill_flag < 0 && state.at("ach_miniboss_5_killed").as_int() == 1)
            log.first_miniboss_kill_flag = update;
        if (log.first_net_kill_flag < 0 && state.at("net_miniboss_5_killed").as_int() == 1)
            log.first_net_kill_flag = update;
        if (p1 != nullptr) {
            const int lives = static_cast<int>(p1->at("lives").as_int());
            if (log.lives_lost_update < 0 && last_lives >= 0 && lives < last_lives) log.lives_lost_update = update;
            last_lives = lives;
            const long long player_state = p1->at("state").as_int();
            if (log.dying_update < 0 && player_state >= k_first_dying_state && player_state <= k_last_dying_state)
                log.dying_update = update;
            if (log.invincible_update < 0 && p1->at("invincible").as_int() != 0) log.invincible_update = update;
            if (test::count_in(shots, std::to_string(k_beam_type)) > 0) {
                BeamWatch& watch = log.beams[progress];
                ++watch.updates;
                if (p1->at("pose").as_int() != k_prone) watch.standing.push_back(update);
                watch.highest_x = std::max(watch.highest_x, p1->at("x").as_number());
            }
        }
        last = state;
        have_last = true;
    });
    return log;
}

long long p1_score(const JsonValue& state) { return state.at("players").items.at(0).at("score").as_int(); }

TEST(Area5MinibossByKeysInput, HoldsKeysOnly) { test::expect_keys_only(k_input); }

// The invincibility run holds keys, and invincibility power-ups (kind 6) dropped on player 1;
// nothing else is placed, moved or set. Its keys up to update 4089 are this run's.
TEST(Area5MinibossByKeysInput, InvincibilityRunHoldsKeysAndInvincibilityDropsOnly) {
    std::istringstream in(test::read_text(k_invincibility_input));
    int keys = 0, drops = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        int update = 0;
        std::string what;
        if (!(words >> update)) continue;
        words >> what;
        if (what == "key") {
            ++keys;
            continue;
        }
        ASSERT_EQ(what, "powerup") << line;
        int x = 0, y = 0, kind = 0;
        words >> x >> y >> kind;
        EXPECT_EQ(kind, 6) << line;
        EXPECT_GT(update, 4089) << line;
        ++drops;
    }
    EXPECT_GT(keys, 0);
    EXPECT_GT(drops, 0);
}

class Area5MinibossByKeys : public test::SlotPlaythrough<Area5MinibossByKeys, RunLog> {
public:
    static const std::string& slot() { return k_slot_fixture; }
    static const std::string& input() { return k_input; }
    static RunLog play() { return play_upper_route(); }
    // The actors in the updates the miniboss's steps and the boss pit's began, and in every update
    // of the second stand.
    static std::vector<int> looked_at(const RunLog& log) {
        std::vector<int> updates;
        for (int step : {k_miniboss_called, k_first_stand_over, k_second_stand, k_miniboss_dead, k_boss_pit})
            updates.push_back(log.step_update.count(step) ? log.step_update.at(step) : -1);
        if (log.step_update.count(k_second_stand) && log.step_update.count(k_miniboss_dead))
            for (int u = log.step_update.at(k_second_stand); u < log.step_update.at(k_miniboss_dead); ++u) updates.push_back(u);
        return updates;
    }
    int update_of(int step) const { return run.step_update.count(step) ? run.step_update.at(step) : -1; }
};

// The slot was loaded and area 5 played with player 1 alone to the end of the run: he starts with
// the slot's two lives, never loses one (never dies), is never invincible, and the game never ends.
TEST_F(Area5MinibossByKeys, PlaysTheUpperRouteWithoutLosingALife) {
    ASSERT_EQ(run.lines, k_updates);
    EXPECT_EQ(run.first_area, k_area);
    EXPECT_EQ(run.first_players_in_play, 1);
    EXPECT_EQ(run.first_player_count, 1);
    EXPECT_EQ(run.entry_lives, k_slot_lives);
    EXPECT_EQ(run.lives_lost_update, -1) << "player 1 loses a life at update " << run.lives_lost_update;
    EXPECT_EQ(run.dying_update, -1) << "player 1 is dying at update " << run.dying_update;
    EXPECT_EQ(run.invincible_update, -1) << "player 1 is invincible at update " << run.invincible_update;
    EXPECT_EQ(run.game_over_update, -1) << "the game ends at update " << run.game_over_update;
    EXPECT_EQ(run.left_area_update, -1) << "another area plays at update " << run.left_area_update;
    EXPECT_GE(run.lives_left, run.entry_lives);
}

// The corridor, the upper route, the miniboss's two stands and its death, the junction, the drop and
// its ledge, the way to the pit, the pit's edge and the boss pit: the run never goes low.
TEST_F(Area5MinibossByKeys, StepsOfTheUpperRouteInOrder) {
    EXPECT_EQ(run.steps, (std::vector<int>{1, k_upper_route, k_miniboss_called, k_first_stand_over, k_behind_up, k_behind_down,
                                     k_behind_top, k_second_stand, k_miniboss_dead, -5, 11, 12, 13, 7, 8, k_boss_pit}));
}

// Player 1 past x 3660 above y 310 takes the upper route.
TEST_F(Area5MinibossByKeys, HighForkTakesTheUpperRoute) {
    ASSERT_TRUE(run.step_state.count(k_upper_route)) << "step 2 never came";
    const JsonValue& p1 = run.step_state.at(k_upper_route).at("players").items.at(0);
    EXPECT_GT(p1.at("x").as_number(), k_fork_x);
    EXPECT_LT(p1.at("y").as_number(), k_fork_high);
}

// The camera passing x 4030 on the upper route calls the miniboss: one kind 51 at (3850, 180), its
// music, progress -1.
TEST_F(Area5MinibossByKeys, TheMinibossComesAsTheCameraPassesX4030) {
    const int called = update_of(k_miniboss_called);
    ASSERT_GT(called, 0) << "the miniboss was never called";
    EXPECT_EQ(run.before_step.at(k_miniboss_called).at("area_progress").as_int(), k_upper_route);
    EXPECT_LE(run.before_step.at(k_miniboss_called).at("camera_x").as_number(), k_call_camera_x);
    EXPECT_GT(run.camera_x.at(called), k_call_camera_x);
    EXPECT_EQ(run.music.at(called), "music_miniboss");
    const std::vector<const JsonValue*> minibosses = of_kind(called, k_miniboss_kind);
    ASSERT_EQ(minibosses.size(), 1u);
    EXPECT_EQ(minibosses[0]->at("x").as_number(), 3850.0);
    EXPECT_EQ(minibosses[0]->at("y").as_number(), 180.0);
}

// While the miniboss walks in and fights its first stand the camera is held; from its recoil on
// it moves only by the miniboss's push, 1 px in an update, until the second stand.
TEST_F(Area5MinibossByKeys, TheCameraIsHeldThenPushedAPixelAStep) {
    const int called = update_of(k_miniboss_called), walks_on = update_of(k_first_stand_over),
              second = update_of(k_second_stand);
    ASSERT_GT(called, 0);
    ASSERT_GT(walks_on, called);
    ASSERT_GT(second, walks_on);
    for (int u = called + 1; u < walks_on; ++u) EXPECT_EQ(run.camera_x.at(u), run.camera_x.at(called)) << u;
    int pushes = 0;
    for (int u = walks_on + 1; u < second; ++u) {
        const double step = run.camera_x.at(u) - run.camera_x.at(u - 1);
        EXPECT_TRUE(step == 0.0 || step == 1.0) << "update " << u << " moves the camera by " << step;
        if (step == 1.0) ++pushes;
    }
    EXPECT_GT(pushes, 1000);
    EXPECT_GT(run.camera_x.at(second - 1), 5000.0);
}

// The first stand is beaten by play: the miniboss stood between x 4020 and 4040, and it walks on
// (state 1) as progress turns -2, its damage cleared when it passed the limit (hits it takes while
// still open in the recoil count again, so it is below the limit).
TEST_F(Area5MinibossByKeys, TheFirstStandEndsInARecoilAndTheMinibossWalksOn) {
    const int walks_on = update_of(k_first_stand_over);
    ASSERT_GT(walks_on, 0) << "the first stand never ended";
    EXPECT_EQ(run.before_step.at(k_first_stand_over).at("area_progress").as_int(), k_miniboss_called);
    const std::vector<const JsonValue*> minibosses = of_kind(walks_on, k_miniboss_kind);
    ASSERT_EQ(minibosses.size(), 1u);
    EXPECT_GT(minibosses[0]->at("x").as_number(), k_first_stand_low);
    EXPECT_LT(minibosses[0]->at("x").as_number(), k_first_stand_high);
    EXPECT_EQ(minibosses[0]->at("state").as_int(), 1);
    EXPECT_LT(minibosses[0]->at("damage").as_int(), k_hit_limit);
}

// The second stand comes past x 5710 once progress is 10: progress -3, the miniboss stepping into
// its stand (state 3).
TEST_F(Area5MinibossByKeys, TheSecondStandComesPastX5710AtProgress10) {
    const int second = update_of(k_second_stand);
    ASSERT_GT(second, 0) << "the second stand never came";
    EXPECT_EQ(run.before_step.at(k_second_stand).at("area_progress").as_int(), k_behind_top);
    const std::vector<const JsonValue*> minibosses = of_kind(second, k_miniboss_kind);
    ASSERT_EQ(minibosses.size(), 1u);
    EXPECT_GT(minibosses[0]->at("x").as_number(), k_second_stand_x);
    EXPECT_EQ(minibosses[0]->at("state").as_int(), 3);
}

// Each stand beams once at least, and through every update a beam is out player 1 lies prone under
// it (the beam hits a standing or kneeling player); at the second stand he lies left of x 5952, the
// last place where crouching is lying down, not kneeling.
TEST_F(Area5MinibossByKeys, PlayerOneLiesProneUnderTheBeamAtBothStands) {
    for (int step : {k_miniboss_called, k_second_stand}) {
        SCOPED_TRACE("progress " + std::to_string(step));
        ASSERT_TRUE(run.beams.count(step)) << "no beam came";
        const BeamWatch& watch = run.beams.at(step);
        EXPECT_GT(watch.updates, k_longest_beam / 2);
        EXPECT_TRUE(watch.standing.empty()) << "not prone at update " << watch.standing.front() << " and "
                                            << watch.standing.size() - 1 << " more";
    }
    for (const auto& [step, watch] : run.beams)
        EXPECT_TRUE(step == k_miniboss_called || step == k_second_stand) << "a beam at progress " << step;
    ASSERT_TRUE(run.beams.count(k_second_stand));
    EXPECT_LT(run.beams.at(k_second_stand).highest_x, k_kneels_from_x);
}

// At the second stand the miniboss's damage climbs by many hits, never falling, up to the limit
// (from what hits during its recoil left, the count cleared as the first stand ended); in the update
// it passes the limit the miniboss starts to die (state 10, damage cleared), and it stays dying
// until it is gone.
TEST_F(Area5MinibossByKeys, PlayerOneShootsTheMinibossPastItsLimitAtTheSecondStand) {
    const int second = update_of(k_second_stand), dead = update_of(k_miniboss_dead);
    ASSERT_GT(second, 0);
    ASSERT_GT(dead, second);
    long long damage = 0;
    int rises = 0, dying_from = -1;
    for (int u = second; u < dead; ++u) {
        const std::vector<const JsonValue*> minibosses = of_kind(u, k_miniboss_kind);
        ASSERT_EQ(minibosses.size(), 1u) << u;
        const long long state = minibosses[0]->at("state").as_int(), now = minibosses[0]->at("damage").as_int();
        if (dying_from >= 0) {
            EXPECT_EQ(state, k_miniboss_dying) << u;
            continue;
        }
        if (state == k_miniboss_dying) {
            dying_from = u;
            EXPECT_EQ(now, 0) << u;
            continue;
        }
        if (u == second) damage = now;  // what it carried from hits during its recoil
        EXPECT_GE(now, damage) << u;
        EXPECT_LE(now, k_hit_limit) << u;
        if (now > damage) ++rises;
        damage = now;
    }
    ASSERT_GT(dying_from, second) << "the miniboss never started to die";
    // One volley of the spread gun lands a few hits at once.
    EXPECT_GT(damage, k_hit_limit - 5) << "its damage in the update before it started to die";
    EXPECT_GE(rises, 20);
    EXPECT_LT(of_kind(second, k_miniboss_kind).at(0)->at("damage").as_int(), k_hit_limit / 2);
}

// Its death pays player 1 7,000 points in the update progress turns -4, sets both kill flags and
// takes the miniboss away.
TEST_F(Area5MinibossByKeys, TheMinibossDiesAtItsSecondStand) {
    const int dead = update_of(k_miniboss_dead);
    ASSERT_GT(dead, 0) << "the miniboss never died";
    EXPECT_EQ(run.before_step.at(k_miniboss_dead).at("area_progress").as_int(), k_second_stand);
    EXPECT_EQ(p1_score(run.step_state.at(k_miniboss_dead)) - p1_score(run.before_step.at(k_miniboss_dead)),
              k_miniboss_points);
    EXPECT_EQ(run.first_miniboss_kill_flag, dead);
    EXPECT_EQ(run.first_net_kill_flag, dead);
    EXPECT_TRUE(of_kind(dead, k_miniboss_kind).empty());
}

// On the way, eggs were shot open (their drops, shot type 66, fell) and bubbles were shot down
// (their creatures' aimed shots, type 19, flew); the miniboss beamed (39) and blipped (40).
TEST_F(Area5MinibossByKeys, EggsPopAndBubblesBurstOnTheWay) {
    for (int type : {66, 19, 39, 40}) EXPECT_TRUE(run.shot_types_seen.count(type)) << "no shot of type " << type;
}

// Down in the pit the boss is placed at (6294, 811) in the update progress turns 9, and wakes 140
// updates later to its own music.
TEST_F(Area5MinibossByKeys, TheBossWakesInThePit) {
    const int placed = update_of(k_boss_pit);
    ASSERT_GT(placed, 0) << "the boss pit's step never came";
    const std::vector<const JsonValue*> bosses = of_kind(placed, k_boss_kind);
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(bosses[0]->at("x").as_number(), 6294.0);
    EXPECT_EQ(bosses[0]->at("y").as_number(), 811.0);
    ASSERT_LT(placed + k_boss_music_after, k_updates);
    EXPECT_NE(run.music.at(placed + k_boss_music_after - 1), "music_boss_1");
    EXPECT_EQ(run.music.at(placed + k_boss_music_after), "music_boss_1");
}

}  // namespace test_area5_miniboss_by_keys_run
}  // namespace zv
