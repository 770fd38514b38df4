// The achievements: the derived ones earned at their thresholds (and not one below), the flags
// handed to the local store once the stats are in, a stored flag never sent again, a refused store
// retried, and stats answers that are not ours ignored.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/globals.h"
#include "data/progress.h"
#include "data/world.h"
#include "platform/steam/online_backend.h"
#include "platform/steam/online_store.h"
#include "platform/steam_test_support.h"
#include "shell/game_flow.h"
#include "shell/shell_state.h"
#include "steam/achievements.h"

namespace zv {
namespace test_achievements {

// The eighteen music-heard flags that Music_lover needs. The threshold test sets only the first 17
// for its below case, so the last entry, music_heard_boss_show, is the one left unheard there.
int* const k_music_heard[18] = {
    &music_heard_level_1,     &music_heard_level_2,         &music_heard_level_3,     &music_heard_level_4,
    &music_heard_level_5,     &music_heard_level_6,         &music_heard_level_7,     &music_heard_boss_1,
    &music_heard_boss_2,      &music_heard_miniboss,        &music_heard_last_boss_1, &music_heard_last_boss_2,
    &music_heard_stage_clear, &music_heard_last_boss_clear, &music_heard_game_over,   &music_heard_title,
    &music_heard_ending,      &music_heard_boss_show};

// Every power-up count at the number "Collect_all" asks for.
struct PickupCount {
    // Points at the global pickup counter of one area.
    int* count;
    // The exact value the counter must hold. CollectAllNeedsEveryCountExactlyNotAtLeast shows that
    // one more than this fails as well.
    int wanted;
};
const PickupCount k_pickups[9] = {{&pickups_area1, 7},  {&pickups_area2, 4},  {&pickups_area3, 4},
                                  {&pickups_area4, 5},  {&pickups_area5, 5},  {&pickups_area6a, 5},
                                  {&pickups_area6b, 1}, {&pickups_area7a, 6}, {&pickups_area7b, 4}};
// Sets all nine counters to their wanted values and moves only the one at off_index by off_by. An
// off_index of -1 matches no entry, so (-1, 0) gives the exact set that earns Collect_all. For
// example, (4, -1) leaves pickups_area5 at 4 instead of 5.
void collect_all_but(int off_index, int off_by) {
    for (int i = 0; i < 9; ++i) *k_pickups[i].count = k_pickups[i].wanted + (i == off_index ? off_by : 0);
}

// Runs clean() both before and after each test, so the shared achievements object, the Steam flag
// and every progress global start each test from the same values and leave none behind for the
// next.
class Achievements : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    static void clean() {
        // Drops the shared achievements object first, so nothing made in an earlier test can take
        // part in this one.
        steam_achievements.reset();
        // With Steam counted as not running, the tests of this fixture exercise only the derived
        // achievements and the flags in memory.
        steam_running = 0;
        quadropods_event = 0;
        // The tests rely on this to put the counters and achievement flags back to their starting
        // values.
        init_globals();
    }
};

// ---- The derived achievements ----------------------------------------------------------------------

struct Threshold {
    // Used only as the SCOPED_TRACE label; two rows share Million_points, so the label also names
    // the player.
    const char* name;
    // The flag to check; both Million_points rows point at the same one.
    int* flag;
    // Setter run after init_globals that stops one step short of the threshold.
    std::function<void()> below;
    // Setter run after init_globals that reaches the threshold exactly.
    std::function<void()> at;
};

// Each case runs in the same fixture with Steam not running, so an earned flag stays at 1 and can
// be read directly.
TEST_F(Achievements, EachDerivedAchievementIsEarnedAtItsThresholdAndNotBelow) {
    const std::vector<Threshold> cases = {
        {"Beat_3_times", &ach_beat_3_times, [] { beat_count = 1; }, [] { beat_count = 2; }},
        {"Die_100_times", &ach_die_100_times, [] { death_count = 99; }, [] { death_count = 100; }},
        {"Million_points by player 1", &ach_million_points, [] { p1_score = 499999; }, [] { p1_score = 500000; }},
        {"Million_points by player 2", &ach_million_points, [] { p2_score = 499999; }, [] { p2_score = 500000; }},
        {"quadropods", &ach_quadropods, [] { quadropod_kills = 9; }, [] { quadropod_kills = 10; }},
        {"Hidden_weapons", &ach_hidden_weapons,
         [] { hidden_weapon_found_1 = hidden_weapon_found_2 = hidden_weapon_found_3 = hidden_weapon_found_4 = 1; },
         [] {
             // The below case set these same four; only the fifth find below is new.
             hidden_weapon_found_1 = hidden_weapon_found_2 = hidden_weapon_found_3 = hidden_weapon_found_4 = 1;
             hidden_weapon_found_5 = 1;
         }},
        {"Maximum_charge", &ach_maximum_charge,
         [] { max_charge_weapon_1 = max_charge_weapon_2 = max_charge_weapon_4 = max_charge_weapon_5 = 1; },
         [] {
             max_charge_weapon_1 = max_charge_weapon_2 = max_charge_weapon_4 = max_charge_weapon_5 = 1;
             // The below case left out weapon 3; setting it completes the set.
             max_charge_weapon_3 = 1;
         }},
        {"Music_lover with 17 of 18 tracks", &ach_music_lover,
         [] {
             // Only the first 17 tracks, leaving the last one unheard.
             for (int i = 0; i < 17; ++i) *k_music_heard[i] = 1;
         },
         [] {
             for (int* heard : k_music_heard) *heard = 1;
         }},
        {"Collect_all", &ach_collect_all, [] { collect_all_but(4, -1); }, [] { collect_all_but(-1, 0); }},
    };
    for (const Threshold& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets between cases, so one case's counters cannot satisfy the next case's rule.
        init_globals();
        c.below();
        // Called twice, so staying below the threshold is checked over more than the first update.
        unlock_achievements();
        unlock_achievements();
        if (*c.flag != 0) {
            ADD_FAILURE() << "earned below the threshold";
        }
        // Resets again, so the at-threshold setter starts from zero rather than from the below
        // values.
        init_globals();
        c.at();
        // One update is enough to set the flag to 1 at the threshold.
        unlock_achievements();
        if (*c.flag != 1) {
            ADD_FAILURE() << "not earned at the threshold: " << *c.flag;
        }
    }
}

// Nine counters times two offsets makes 18 cases. Each leaves exactly one counter one short or one
// over, and neither case may earn Collect_all.
TEST_F(Achievements, CollectAllNeedsEveryCountExactlyNotAtLeast) {
    for (int index = 0; index < 9; ++index) {
        for (const int off : {-1, 1}) {
            init_globals();
            collect_all_but(index, off);
            unlock_achievements();
            if (ach_collect_all != 0) {
                ADD_FAILURE() << "count " << index << " off by " << off << " earned it";
            }
        }
    }
}

// The partner event depends on the kill count alone. With the flag already at 2, ten kills still
// set quadropods_event to 1 and leave the flag untouched. Once the event is cleared by hand, nine
// kills do not set it again.
TEST_F(Achievements, TenQuadropodsTellThePartnerOnEveryUpdateWhateverTheFlag) {
    quadropod_kills = 10;
    ach_quadropods = 2;
    unlock_achievements();
    EXPECT_EQ(quadropods_event, 1);
    EXPECT_EQ(ach_quadropods, 2);
    quadropods_event = 0;
    quadropod_kills = 9;
    unlock_achievements();
    EXPECT_EQ(quadropods_event, 0);
}

// Lowering death_count to 0 does not take back an earned 1. A flag raised to 2 by hand stays at 2
// even when the condition holds again, so an update never lowers a flag.
TEST_F(Achievements, AnEarnedFlagStaysWhenItsConditionLapsesAndAStoredOneIsNeverLowered) {
    death_count = 100;
    unlock_achievements();
    ASSERT_EQ(ach_die_100_times, 1);
    death_count = 0;  // a new count, as the options file could bring
    unlock_achievements();
    EXPECT_EQ(ach_die_100_times, 1);
    ach_die_100_times = 2;
    death_count = 100;
    unlock_achievements();
    EXPECT_EQ(ach_die_100_times, 2);
}

// With steam_running at 0 and no achievements object, five updates leave a hand-set 1 at 1.
// Because init_globals left every condition unmet, no other flag may leave 0.
TEST_F(Achievements, WithoutSteamNothingIsRaisedButTheDerivedOnesAndEarnedFlagsWait) {
    ach_boss_1_killed = 1;
    for (int i = 0; i < 5; ++i) unlock_achievements();
    EXPECT_EQ(ach_boss_1_killed, 1);
    for (const AchievementInfo& a : k_achievements) {
        if (a.flag != &ach_boss_1_killed && *a.flag != 0) {
            ADD_FAILURE() << a.api_name << " raised from nothing";
        }
    }
}

// ---- The tables -----------------------------------------------------------------------------------

TEST_F(Achievements, TheUnlockOrderIsTheOptionsFilesOrderOfTheAchievementFlags) {
    // A set of flag addresses: 35 distinct entries proves no two achievements share a flag.
    std::set<const int*> flags;
    for (const AchievementInfo& a : k_achievements) flags.insert(a.flag);
    EXPECT_EQ(flags.size(), 35u) << "each achievement has its own flag";
    std::vector<const int*> in_file;
    // Keeps only the achievement flags from the options file's progress block, in the order the
    // block lists them.
    for (int* entry : achievement_progress_block)
        if (flags.count(entry)) in_file.push_back(entry);
    std::vector<const int*> in_unlock;
    std::set<int> records;
    // Each unlock row names a record index into k_achievements; mapping the index to its flag lets
    // the row order be compared with the file order.
    for (const AchievementUnlockRow& row : k_achievement_unlock_order) {
        in_unlock.push_back(k_achievements[static_cast<size_t>(row.record)].flag);
        records.insert(row.record);
    }
    // Together with the equal sequences below, 35 distinct records means every achievement appears
    // in the unlock table once.
    EXPECT_EQ(records.size(), 35u) << "every record once";
    EXPECT_EQ(in_unlock, in_file);
    // The derived ones are exactly the eight with a rule.
    std::set<std::string> derived;
    // A row with a condition is a derived achievement; the names are collected from the records
    // those rows point to.
    for (const AchievementUnlockRow& row : k_achievement_unlock_order)
        if (row.condition) derived.insert(k_achievements[static_cast<size_t>(row.record)].api_name);
    EXPECT_EQ(derived, (std::set<std::string>{"Beat_3_times", "Die_100_times", "Hidden_weapons", "Maximum_charge",
                                              "Collect_all", "Million_points", "quadropods", "Music_lover"}));
}

// ---- With the local store ---------------------------------------------------------------------------

// A back end of this test alone, made current, with Steam counted as running.
class AchievementsWithSteam : public Achievements {
protected:
    // The base SetUp runs first, so the cleaned globals are in place before the backend is built.
    // The ScopedOnlineBackend is created from the backend and kept alive in use.
    void SetUp() override {
        Achievements::SetUp();
        settings = test::loopback_settings("Achiever");
        backend = std::make_unique<OnlineBackend>(settings);
        use = std::make_unique<ScopedOnlineBackend>(*backend);
        steam_running = 1;
    }
    // Teardown runs in the reverse order of SetUp: the achievements object goes before the scope
    // and the backend it was built alongside.
    void TearDown() override {
        steam_achievements.reset();
        use.reset();
        backend.reset();
        // Deletes the store file so the next test starts from an empty store; the first nine
        // characters of the store path are dropped to form the name passed to std::remove.
        std::remove(string_to_utf8(settings.store_path).substr(9).c_str());
        Achievements::TearDown();
    }
    // The achievements the store holds as achieved.
    std::set<std::string> stored() const {
        // Reads the store back through load_store on every call, so it reflects what was written,
        // not what is in memory.
        std::set<std::string> names;
        for (const StoredAchievement& a : load_store(settings.store_path).achievements)
            if (a.achieved) names.insert(a.name);
        return names;
    }

    // Built by loopback_settings with a per-fixture name; store_path is where stored() reads and
    // TearDown deletes.
    OnlineSettings settings;
    std::unique_ptr<OnlineBackend> backend;
    // Holds the backend current for as long as the test runs; reset before the backend itself.
    std::unique_ptr<ScopedOnlineBackend> use;
};

// Before the stats answer arrives, a hand-set flag and a derived flag (death_count at 100) both
// stay at 1 and nothing is stored. Once the callbacks deliver the stats, one update stores both
// and raises both flags to 2, which marks them sent.
TEST_F(AchievementsWithSteam, FlagsWaitForTheStatsThenAreStoredAndMarkedSent) {
    ach_boss_1_killed = 1;
    death_count = 100;
    steam_achievements = std::make_shared<CSteamAchievements>();
    // The object is built for the online app id and holds a record for each of the 35
    // achievements.
    EXPECT_EQ(steam_achievements->game_id, k_online_app_id);
    EXPECT_EQ(steam_achievements->achievement_count, 35);
    unlock_achievements();
    EXPECT_EQ(ach_boss_1_killed, 1) << "the stats have not arrived";
    EXPECT_EQ(ach_die_100_times, 1);
    EXPECT_TRUE(stored().empty());

    // Delivers the stats answer that constructing the object requested.
    backend->run_callbacks();
    ASSERT_TRUE(steam_achievements->initialized);
    // The records take the back end's display texts: the API name and no description.
    for (int i = 0; i < 35; ++i) {
        // Each record's display name equals its API name and its description is empty, since the
        // loopback backend supplies no other text, and none is achieved on a fresh store.
        const AchievementRecord& r = steam_achievements->achievements[i];
        EXPECT_STREQ(r.name.data(), r.api_name);
        EXPECT_STREQ(r.description.data(), "");
        EXPECT_FALSE(r.achieved);
    }
    unlock_achievements();
    EXPECT_EQ(ach_boss_1_killed, 2);
    EXPECT_EQ(ach_die_100_times, 2);
    EXPECT_EQ(stored(), (std::set<std::string>{"Boss_1_killed", "Die_100_times"}));
}

// A flag already at 2 is skipped: only the flag at 1 reaches the store, and the one at 2 is left
// as it is.
TEST_F(AchievementsWithSteam, AFlagAtTwoIsNeverSentAgain) {
    ach_boss_2_killed = 2;
    ach_boss_3_killed = 1;
    steam_achievements = std::make_shared<CSteamAchievements>();
    backend->run_callbacks();
    unlock_achievements();
    EXPECT_EQ(ach_boss_2_killed, 2);
    EXPECT_EQ(stored(), (std::set<std::string>{"Boss_3_killed"}));
}

TEST_F(AchievementsWithSteam, AlreadyAchievedWithSteamIsReadIntoTheRecord) {
    ach_boss_4_killed = 1;
    steam_achievements = std::make_shared<CSteamAchievements>();
    backend->run_callbacks();
    unlock_achievements();
    // A new object on the same store: the record says achieved.
    steam_achievements = std::make_shared<CSteamAchievements>();
    // The second object receives its own stats answer from the store that the first object wrote.
    backend->run_callbacks();
    ASSERT_TRUE(steam_achievements->initialized);
    // Record 5 is read as achieved and its neighbour, record 4, is not, so only the stored entry
    // came back as achieved.
    EXPECT_TRUE(steam_achievements->achievements[5].achieved);
    EXPECT_FALSE(steam_achievements->achievements[4].achieved);
}

// An answer for another game id and an answer with a failure result both leave initialized false,
// and the flag stays at 1. The answer queued at construction still arrives afterward and lets the
// flag be sent.
TEST_F(AchievementsWithSteam, StatsForAnotherGameOrWithAnErrorAreIgnored) {
    ach_boss_5_killed = 1;
    steam_achievements = std::make_shared<CSteamAchievements>();
    UserStatsReceived_t other;
    // One above the app id: close to the right id, yet not equal to it.
    other.m_nGameID = k_online_app_id + 1;
    other.m_eResult = k_EResultOK;
    steam_achievements->OnUserStatsReceived(&other);
    UserStatsReceived_t failed;
    failed.m_nGameID = k_online_app_id;
    failed.m_eResult = k_EResultFail;
    steam_achievements->OnUserStatsReceived(&failed);
    EXPECT_FALSE(steam_achievements->initialized);
    unlock_achievements();
    EXPECT_EQ(ach_boss_5_killed, 1);
    // The good answer the construction asked for still comes.
    backend->run_callbacks();
    EXPECT_TRUE(steam_achievements->initialized);
    unlock_achievements();
    EXPECT_EQ(ach_boss_5_killed, 2);
}

// Clearing initialized by hand stands in for a refused answer. Three rounds of updates and
// callbacks do not set it again, so neither the updates nor later callbacks bring a fresh stats
// answer.
TEST_F(AchievementsWithSteam, StatsAreAskedForOnceAtConstruction) {
    steam_achievements = std::make_shared<CSteamAchievements>();
    backend->run_callbacks();
    ASSERT_TRUE(steam_achievements->initialized);
    steam_achievements->initialized = false;  // as if the answer had been refused
    for (int i = 0; i < 3; ++i) {
        unlock_achievements();
        backend->run_callbacks();
    }
    EXPECT_FALSE(steam_achievements->initialized) << "no second request was made";
}

// With the stats in, steam_running at 0 still holds the flag at 1; setting it back to 1 lets the
// next update send it.
TEST_F(AchievementsWithSteam, NothingIsSentWhileSteamIsNotRunning) {
    ach_beat_easy = 1;
    steam_achievements = std::make_shared<CSteamAchievements>();
    backend->run_callbacks();
    steam_running = 0;
    unlock_achievements();
    EXPECT_EQ(ach_beat_easy, 1);
    steam_running = 1;
    unlock_achievements();
    EXPECT_EQ(ach_beat_easy, 2);
}

// A store that cannot be written: StoreStats answers false and the flag waits at 1.
class AchievementsWithUnwritableStore : public AchievementsWithSteam {
protected:
    // Calls the grandparent SetUp, not AchievementsWithSteam::SetUp, so the backend is built only
    // once, on a store path inside a folder that does not exist. TearDown is inherited.
    void SetUp() override {
        Achievements::SetUp();
        settings = test::loopback_settings("Refused");
        settings.store_path = u"pellox://data/no_such_folder_for_achievements/store.dat";
        backend = std::make_unique<OnlineBackend>(settings);
        use = std::make_unique<ScopedOnlineBackend>(*backend);
        steam_running = 1;
    }
};

// Three updates in a row each leave the flag at 1, so a flag is never marked sent while the store
// refuses the write.
TEST_F(AchievementsWithUnwritableStore, ARefusedStoreKeepsTheFlagAtOneAndTriesAgain) {
    ach_select_human = 1;
    steam_achievements = std::make_shared<CSteamAchievements>();
    backend->run_callbacks();
    ASSERT_TRUE(steam_achievements->initialized);
    for (int i = 0; i < 3; ++i) {
        unlock_achievements();
        EXPECT_EQ(ach_select_human, 1) << "update " << i;
    }
}

}  // namespace test_achievements
}  // namespace zv
