// The area-6 boss fought in the running game by the built zentrovar_headless: one run of
// tests/levels/area6_boss.input, keys only, from tests/levels/data/area6_checkpoint_easy_1p_save_1.dat
// (easy, one player), played once for every check of the suite. Player 1 walks from the checkpoint
// to the arena, the boss falls in and goes through its phases under his fire, he loses a life to it
// and gets up, it dies, its wreck settles and goes, he walks out north and area 7's status panel
// opens with the slot written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/slot_fixture.h"
#include "levels/playthrough_run.h"
#include "support/json_reader.h"

namespace zv {
namespace test_area6_boss_run {

using test::JsonValue;

const std::string k_levels_dir = ZV_SCRIPTS_DIR "/../levels";
const std::string k_slot = k_levels_dir + "/data/area6_checkpoint_easy_1p_save_1.dat";
const std::string k_area7_slot = k_levels_dir + "/data/area7_easy_1p_save_1.dat";
const std::string k_input = k_levels_dir + "/area6_boss.input";

// Area 7's status panel opens at 15708; the run stops a little after.
constexpr int k_updates = 15760;
// The boss's life, every update of it.
constexpr int k_looked_from = 5380, k_looked_to = 14600;
constexpr int k_boss_kind = 71, k_wreck_kind = 115;
constexpr int k_arena_step = 12, k_boss_beaten_step = 13, k_walking_out_step = 14;
constexpr int k_first_dying_state = 9;
constexpr int k_exit_north_state = 12, k_exit_reached_state = 13;
constexpr int k_dying_boss = 22;

// Player 1 after one update.
struct Player {
    int state = 0, lives = 0, aim = 0;
    long long score = 0;
    double x = 0, y = 0;
};

// The world after one update.
struct Seen {
    int area = 0, progress = 0, defeat_step = 0, boss_6_killed = 0, status_panel = 0, game_state = 0;
    long long bosses = 0, wrecks = 0;
    double claw_a_x = 0, claw_a_y = 0, claw_b_x = 0, claw_b_y = 0;
    std::string music;
    std::optional<Player> p1;
};

struct RunLog {
    std::map<int, Seen> by_update;
    std::vector<int32_t> saved;  // data/save_1.dat as the run left it
};

// The run's log, and from the same run every actor after each update from k_looked_from to
// k_looked_to into `actor_lists`.
RunLog play(std::map<int, std::vector<JsonValue>>& actor_lists) {
    RunLog log;
    test::for_each_state(k_input, k_updates, [&](const JsonValue& state) {
        Seen s;
        const auto i = [&](const char* key) { return static_cast<int>(state.at(key).as_int()); };
        s.area = i("area");
        s.progress = i("area_progress");
        s.defeat_step = i("boss_defeat_step");
        s.boss_6_killed = i("ach_boss_6_killed");
        s.game_state = i("game_state");
        s.status_panel = static_cast<int>(state.at("screens").at("status_panel").as_int());
        s.bosses = test::count_in(state.at("actors_by_kind"), std::to_string(k_boss_kind));
        s.wrecks = test::count_in(state.at("actors_by_kind"), std::to_string(k_wreck_kind));
        s.claw_a_x = state.at("boss_part_a_x").as_number();
        s.claw_a_y = state.at("boss_part_a_y").as_number();
        s.claw_b_x = state.at("boss_part_b_x").as_number();
        s.claw_b_y = state.at("boss_part_b_y").as_number();
        s.music = state.at("music").as_string();
        const std::vector<JsonValue>& players = state.at("players").items;
        if (!players.empty()) {
            const JsonValue& p = players[0];
            Player q;
            q.state = static_cast<int>(p.at("state").as_int());
            q.lives = static_cast<int>(p.at("lives").as_int());
            q.aim = static_cast<int>(p.at("aim_dir").as_int());
            q.score = p.at("score").as_int();
            q.x = p.at("x").as_number();
            q.y = p.at("y").as_number();
            s.p1 = q;
        }
        log.by_update[static_cast<int>(state.at("update").as_int())] = s;
    }, 0, {}, &actor_lists, "--actors " + std::to_string(k_looked_from) + "-" + std::to_string(k_looked_to));
    log.saved = test::slot_words("data/save_1.dat");
    return log;
}

// The boss after one update, from the actor lists.
struct Boss {
    int state = 0, damage = 0;
    double y = 0;
};

class Area6BossRun : public test::SlotPlaythrough<Area6BossRun, RunLog> {
public:
    static const std::string& slot() { return k_slot; }
    static const std::string& input() { return k_input; }
    // The actor lists come from the run itself (the updates looked at are known before it).
    static RunLog play() { return test_area6_boss_run::play(actors); }
    static std::vector<int> looked_at(const RunLog&) { return {}; }

protected:
    static const Seen& at(int update) { return run.by_update.at(update); }
    static const Player& p1(int update) {
        const Seen& s = at(update);
        if (!s.p1) throw std::runtime_error("no player 1 after update " + std::to_string(update));
        return *s.p1;
    }
    template <class Pred>
    static int first_after(int from, Pred pred) {
        for (auto it = run.by_update.upper_bound(from); it != run.by_update.end(); ++it)
            if (pred(it->second)) return it->first;
        return -1;
    }
    // The boss after `update`, if it is in the list.
    static std::optional<Boss> boss(int update) {
        if (!actors.count(update)) throw std::runtime_error("no actor list after update " + std::to_string(update));
        const std::vector<const JsonValue*> found = of_kind(update, k_boss_kind);
        if (found.size() != 1) return std::nullopt;
        return Boss{static_cast<int>(found[0]->at("state").as_int()), static_cast<int>(found[0]->at("damage").as_int()),
                    found[0]->at("y").as_number()};
    }
    // The first update on which the boss is in `state` (from `from` on), -1 for none.
    static int first_in_state(int state, int from = k_looked_from) {
        for (auto it = actors.lower_bound(from); it != actors.end(); ++it)
            if (const std::optional<Boss> b = boss(it->first); b && b->state == state) return it->first;
        return -1;
    }
    // The updates looked at from `from` up to `to`, in order.
    static std::vector<int> looked(int from, int to) {
        std::vector<int> updates;
        for (auto it = actors.lower_bound(from); it != actors.end() && it->first < to; ++it) updates.push_back(it->first);
        return updates;
    }
    static int damage(int update) { return boss(update).value().damage; }
};

TEST(Area6BossInput, HoldsKeysOnly) { test::expect_keys_only(k_input); }

// The boss comes in as the arena shuts: it is created in state 0, falls in and lands at y 1583 or
// below, then rises to the top of its strip (y below 1480).
TEST_F(Area6BossRun, FallsInAndRises) {
    const int arena = first_after(0, [](const Seen& s) { return s.area == 6 && s.progress == k_arena_step; });
    ASSERT_GT(arena, 0);
    const int came = first_in_state(0);
    ASSERT_GT(came, arena);
    EXPECT_EQ(at(came - 1).bosses, 0);
    EXPECT_EQ(boss(came + 1).value().state, 1);
    const int rises = first_in_state(2);
    ASSERT_GT(rises, came);
    EXPECT_GE(boss(rises - 1).value().y, 1583.0);
    const int volley = first_in_state(3);
    ASSERT_GT(volley, rises);
    EXPECT_LT(boss(volley).value().y, 1480.0);
}

// Its states come by phases and never go back to an earlier phase: the entry (fall, rise), the
// swings under claw shots, the close, back-off and lunge, the open claws' charges and discharges, the
// strikes, the spread and widening beams, the fixed beams, the death; it then leaves the list.
TEST_F(Area6BossRun, GoesThroughItsPhasesInOrder) {
    const std::map<int, int> phase_of_state = {
        {1, 0},  {2, 0},  {3, 1},  {4, 1},  {5, 1},  {6, 1},  {7, 1},  {8, 2},  {9, 2},  {11, 2},  {12, 2},
        {13, 3}, {14, 3}, {15, 3}, {16, 4}, {17, 4}, {18, 4}, {19, 5}, {20, 5}, {21, 6}, {22, 7},
    };
    int phase = 0, gone = -1;
    std::map<int, int> entered;  // phase: update
    for (int u : looked(first_in_state(1), k_looked_to + 1)) {
        const std::optional<Boss> b = boss(u);
        if (!b) {
            gone = u;
            break;
        }
        const auto it = phase_of_state.find(b->state);
        ASSERT_NE(it, phase_of_state.end()) << "state " << b->state << " at " << u;
        ASSERT_GE(it->second, phase) << "back to state " << b->state << " at " << u;
        if (!entered.count(it->second)) entered[it->second] = u;
        phase = it->second;
    }
    EXPECT_EQ(entered.size(), 8u);
    EXPECT_EQ(phase, 7);
    EXPECT_GT(gone, entered[7]) << "the dead boss leaves the list";
    // The charges and discharges come round more than once.
    int discharges = 0, was = 0;
    for (int u : looked(entered[3], entered[4])) {
        if (boss(u)->state == 15 && was == 14) ++discharges;
        was = boss(u)->state;
    }
    EXPECT_GE(discharges, 2);
}

// Each phase ends on hits to its weak spot, counted on from the start and set back at the ends of
// phases 2 and 3 (easy, one player: past 90, 220, 310, 380). The fixed beams start on the first
// update after the count (from the strikes on, at 220) passed 310, and the death on the first after
// it (from there on, at 310) passed 380.
TEST_F(Area6BossRun, HitsOnItsWeakSpotEndThePhases) {
    const int after_swing = first_in_state(8), after_further = first_in_state(9);
    const int closes = after_swing > 0 && (after_further < 0 || after_swing < after_further) ? after_swing : after_further;
    ASSERT_GT(closes, 0);
    EXPECT_GT(damage(closes - 1), 90);
    const int strikes = first_in_state(17);
    ASSERT_GT(strikes, 0);
    EXPECT_GT(damage(first_in_state(16) - 1), 220);
    const int fixed = first_in_state(21);
    ASSERT_GT(fixed, strikes);
    const int since_strikes = damage(strikes - 1);
    EXPECT_GT(damage(fixed - 1) - since_strikes, 310 - 220);
    EXPECT_LE(damage(fixed - 2) - since_strikes, 310 - 220);
    const int dies = first_in_state(k_dying_boss);
    ASSERT_GT(dies, fixed);
    const int since_fixed = damage(fixed - 1);
    EXPECT_GT(damage(dies - 1) - since_fixed, 380 - 310);
    EXPECT_LE(damage(dies - 2) - since_fixed, 380 - 310);
}

// With one player both claws strike him: claw B first, flying down out of its box (below y 1770)
// while claw A holds its place, then claw A while B holds.
TEST_F(Area6BossRun, BothClawsStrikeInTurn) {
    const int first = first_in_state(17);
    ASSERT_GT(first, 0);
    const int back = first_in_state(18, first);
    const int second = first_in_state(17, back);
    const int end = first_in_state(19, second);
    ASSERT_GT(back, first);
    ASSERT_GT(second, back);
    ASSERT_GT(end, second);
    double a_low = 0, b_low = 0;
    for (int u = first; u < second; ++u) {
        a_low = std::max(a_low, at(u).claw_a_y);
        b_low = std::max(b_low, at(u).claw_b_y);
    }
    EXPECT_GT(b_low, 1770.0);
    EXPECT_LT(a_low, 1650.0);
    a_low = b_low = 0;
    for (int u = second; u < end; ++u) {
        a_low = std::max(a_low, at(u).claw_a_y);
        b_low = std::max(b_low, at(u).claw_b_y);
    }
    EXPECT_GT(a_low, 1770.0);
    EXPECT_LT(b_low, 1650.0);
}

// Player 1 fights on the lives he has: the boss kills him once and he gets up where he fell; he
// never loses the game, and the boss's points give him a life back.
TEST_F(Area6BossRun, LosesOneLifeToTheBossAndGetsItBack) {
    const int came = first_in_state(0);
    const int gone = first_after(came, [](const Seen& s) { return s.defeat_step >= 1; });
    ASSERT_GT(gone, came);
    int deaths = 0;
    for (int u = came; u < gone; ++u) {
        if (p1(u).state >= k_first_dying_state && p1(u - 1).state < k_first_dying_state) {
            ++deaths;
            EXPECT_EQ(p1(u).lives, p1(u - 1).lives - 1) << u;
        }
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(p1(came).lives, 2);
    EXPECT_EQ(p1(gone).lives, 2);
    for (const auto& [u, s] : run.by_update) {
        EXPECT_NE(s.game_state, test::k_game_over_game_state) << u;
        if (s.game_state == test::k_game_over_game_state) break;
    }
}

// The death: 85 paying updates of 175 points (14,875), then the wreck in the update the boss goes,
// `boss_defeat_step` 1 and the music stopped; the wreck bounces, settles and goes, setting
// ach_boss_6_killed.
TEST_F(Area6BossRun, DiesIntoItsWreckWhichSetsTheFlag) {
    const int dies = first_in_state(k_dying_boss);
    ASSERT_GT(dies, 0);
    const int gone = first_after(dies, [](const Seen& s) { return s.bosses == 0; });
    ASSERT_GT(gone, dies);
    EXPECT_EQ(p1(gone).score - p1(dies - 1).score, 85 * 175);
    EXPECT_EQ(at(gone - 1).defeat_step, 0);
    EXPECT_EQ(at(gone).defeat_step, 1);
    EXPECT_EQ(at(gone).wrecks, 1);
    EXPECT_EQ(at(gone).music, "");
    EXPECT_EQ(at(gone).boss_6_killed, 0);
    const int settled = first_after(gone, [](const Seen& s) { return s.wrecks == 0; });
    ASSERT_GT(settled, gone);
    EXPECT_EQ(at(settled - 1).boss_6_killed, 0);
    EXPECT_EQ(at(settled).boss_6_killed, 1);
}

// Once it counts as beaten he walks out: north of the arena below y 1294, the area's last steps,
// then area 7's status panel.
TEST_F(Area6BossRun, WalksOutNorthToArea7sStatusPanel) {
    const int beaten = first_after(0, [](const Seen& s) { return s.area == 6 && s.progress == k_boss_beaten_step; });
    ASSERT_GT(beaten, 0);
    const int out = first_after(beaten, [](const Seen& s) { return s.progress == k_walking_out_step; });
    ASSERT_GT(out, beaten);
    const int north = first_after(beaten, [](const Seen& s) { return s.p1 && s.p1->state == k_exit_north_state; });
    ASSERT_GT(north, 0);
    const int reached = first_after(north, [](const Seen& s) { return s.p1 && s.p1->state == k_exit_reached_state; });
    ASSERT_GT(reached, north);
    EXPECT_LT(p1(reached).y, 1294.0);
    const int panel = first_after(reached, [](const Seen& s) { return s.area == 7 && s.status_panel == 1; });
    ASSERT_GT(panel, reached);
    EXPECT_EQ(at(panel - 1).area, 6);
    EXPECT_LT(panel, k_updates);
}

// The slot the game writes as area 7's status panel opens is the one the area-7 tests start from.
TEST_F(Area6BossRun, WritesTheArea7Slot) {
    EXPECT_EQ(run.saved, test::slot_words(k_area7_slot));
}

}  // namespace test_area6_boss_run
}  // namespace zv
