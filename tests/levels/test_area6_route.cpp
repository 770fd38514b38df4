// Area 6 played on easy through its walls, its grid units and its scenery, by the built
// zentrovar_headless. Three runs, each played once for all the checks of its suite:
// - tests/levels/area6_route.input, keys only, from tests/levels/data/area6_easy_1p_save_1.dat:
//   player 1 walks and shoots his way through the area's loop and its enemies from its start
//   through every progress step to the arena, dying twice and getting up again, the units waking
//   and chasing him, the game saving the slot at the checkpoint, and the arena's entrance bringing
//   the boss in;
// - tests/levels/area6_checkpoint.input, from the slot that walk saved: the area starts again at
//   the checkpoint with its right part only, player 1 fights his way to the arena through the
//   enemies of the right part (their shots fly, a supply crate bursts, a circle shooter and a
//   biogun fall), two placed enemy shots aim at him and one kills him, he gets up where he fell,
//   fires each weapon and its charged shot, and walks out once the boss is counted as beaten;
// - tests/levels/area6_two_players.input, from the area's slot made a two-player game: both
//   players find their way through the walls under the shared view, fighting the units that wake
//   and the area's enemies on the way, dying and getting up again on the lives the input gives
//   them, up the climb, along the top, down the descent and on to the checkpoint, where the game
//   saves the two-player slot.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/slot_fixture.h"
#include "levels/playthrough_run.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv {
namespace test_area6_route {

using test::JsonValue;

const std::string k_levels_dir = ZV_SCRIPTS_DIR "/../levels";
const std::string k_start_slot = k_levels_dir + "/data/area6_easy_1p_save_1.dat";
const std::string k_checkpoint_slot = k_levels_dir + "/data/area6_checkpoint_easy_1p_save_1.dat";
const std::string k_route_input = k_levels_dir + "/area6_route.input";
const std::string k_checkpoint_input = k_levels_dir + "/area6_checkpoint.input";
const std::string k_two_input = k_levels_dir + "/area6_two_players.input";

constexpr int k_area = 6;
constexpr int k_checkpoint_step = 9, k_arena_step = 12, k_boss_beaten_step = 13, k_walking_out_step = 14;
constexpr int k_entrance_shot = 63, k_boss_kind = 71;
constexpr int k_boss_after_arena = 280;
constexpr int k_first_dying_state = 9;
constexpr size_t k_checkpoint_word = 5, k_weapon_word = 11, k_lives_word = 13, k_score_word = 14;
constexpr size_t k_player_count_word = 6, k_players_in_play_word = 7, k_p2_lives_word = 20;
constexpr size_t k_death_count_word = 33, k_died_in_area6_word = 45;
constexpr size_t k_game_words[] = {1, 2, 3, 6, 7};  // slot used, difficulty, area, player count, players in play
constexpr int k_script_kind = 125;  // the area's script actor, there before the level is built
constexpr int k_biogun_kind = 57, k_crate_kind = 66, k_circle_shooter_kind = 68;
constexpr int k_crate_fragment_shot = 56;
constexpr int k_pod_kind = 59, k_pods_a_gun = 8;

// One player after one update.
struct Player {
    int state = 0, aim = 0, lives = 0, weapon = 0, charge_phase = 0, exit_target_x = 0;
    int hit_frames = 0, dead_frames = 0, no_hit_timer = 0;
    long long score = 0;
    double x = 0, y = 0, base_y = 0;
    std::set<int> shot_kinds;  // of the first sixteen player shots
};

// The world after one update.
struct Seen {
    int progress = 0, checkpoint = 0, camera_hold = 0;
    int level_frame = 0, section_step = 0, boxes = 0, props = 0, units = 0;
    int level_actors = 0;  // the actors but the script's
    double camera_x = 0, camera_y = 0;
    std::string music;
    std::map<std::string, long long> shots;  // enemy shots by type
    std::map<int, long long> kinds;          // actors by kind
    std::map<int, long long> in_view;        // actors in view by kind
    bool boss = false;                       // an actor of the boss's kind is in the list
    std::vector<Player> players;
};

// One grid unit after one update.
struct UnitSeen {
    double x = 0, y = 0, speed = 0;
    int wake = 0, state = 0;
};

struct RunLog : test::RunFrame {
    std::vector<int> steps;          // area_progress in the order its values came
    std::map<int, int> step_update;  // the update each step began
    std::map<int, Seen> by_update;   // every line of play in area 6
    int first_update = -1;
    std::map<int, std::vector<UnitSeen>> units;  // the unit list after chosen updates, in list order
};

Player read_player(const JsonValue& p) {
    Player q;
    const auto i = [&](const char* key) { return static_cast<int>(p.at(key).as_int()); };
    q.state = i("state");
    q.aim = i("aim_dir");
    q.lives = i("lives");
    q.weapon = i("weapon");
    q.charge_phase = i("charge_phase");
    q.exit_target_x = i("exit_target_x");
    q.hit_frames = i("hit_frames");
    q.dead_frames = i("dead_frames");
    q.no_hit_timer = i("no_hit_timer");
    q.score = p.at("score").as_int();
    q.x = p.at("x").as_number();
    q.y = p.at("y").as_number();
    q.base_y = p.at("base_y").as_number();
    return q;
}

// The grid units of a --units line, in list order.
std::vector<UnitSeen> read_units(const JsonValue& line) {
    std::vector<UnitSeen> list;
    for (const JsonValue& u : line.at("units").items) {
        UnitSeen seen;
        seen.x = u.at("x").as_number();
        seen.y = u.at("y").as_number();
        seen.speed = u.at("speed").as_number();
        seen.wake = static_cast<int>(u.at("wake").as_int());
        seen.state = static_cast<int>(u.at("state").as_int());
        list.push_back(seen);
    }
    return list;
}

// The run's log; with `unit_looks`, the same run lists the grid units after each of those updates.
RunLog play(const std::string& input, int updates, const std::vector<int>& unit_looks = {}) {
    RunLog log;
    std::string unit_options;
    for (int u : unit_looks) unit_options += (unit_options.empty() ? "--units " : " --units ") + std::to_string(u);
    std::vector<JsonValue> unit_lines;
    test::for_each_play_state(input, updates, k_area, log, [&](const JsonValue& state, int update, const JsonValue*) {
        Seen s;
        s.progress = static_cast<int>(state.at("area_progress").as_int());
        s.checkpoint = static_cast<int>(state.at("area6_checkpoint").as_int());
        s.camera_hold = static_cast<int>(state.at("camera_hold").as_int());
        s.level_frame = static_cast<int>(state.at("level_frame").as_int());
        s.section_step = static_cast<int>(state.at("area_section_step").as_int());
        s.boxes = static_cast<int>(state.at("boxes").as_int());
        s.props = static_cast<int>(state.at("props").as_int());
        s.units = static_cast<int>(state.at("units").as_int());
        s.level_actors = static_cast<int>(state.at("actors").as_int() -
                                          test::count_in(state.at("actors_by_kind"), std::to_string(k_script_kind)));
        s.camera_x = state.at("camera_x").as_number();
        s.camera_y = state.at("camera_y").as_number();
        s.music = state.at("music").as_string();
        const JsonValue& shots = state.at("shots_by_type");
        for (const std::string& type : shots.keys()) s.shots[type] = test::count_in(shots, type);
        const JsonValue& kinds = state.at("actors_by_kind");
        for (const std::string& kind : kinds.keys()) s.kinds[std::stoi(kind)] = test::count_in(kinds, kind);
        const JsonValue& in_view = state.at("kinds_in_view");
        for (const std::string& kind : in_view.keys()) s.in_view[std::stoi(kind)] = test::count_in(in_view, kind);
        s.boss = test::count_in(state.at("actors_by_kind"), std::to_string(k_boss_kind)) > 0;
        for (const JsonValue& p : state.at("players").items) s.players.push_back(read_player(p));
        if (!s.players.empty())
            for (const JsonValue& shot : state.at("first_player_shots").items)
                s.players[0].shot_kinds.insert(static_cast<int>(shot.at("kind").as_int()));
        if (log.steps.empty() || log.steps.back() != s.progress) {
            log.steps.push_back(s.progress);
            if (!log.step_update.count(s.progress)) log.step_update[s.progress] = update;
        }
        if (log.first_update < 0) log.first_update = update;
        log.by_update[update] = std::move(s);
    }, 0, {}, nullptr, unit_options, &unit_lines);
    for (const JsonValue& line : unit_lines) {
        EXPECT_EQ(line.keys().front(), "units_after_update");
        log.units[static_cast<int>(line.at("units_after_update").as_int())] = read_units(line);
    }
    return log;
}

// A suite over one run of `input` from `slot`; the actors are listed 280 updates after the arena
// shut.
template <class Suite>
class Area6Run : public test::SlotPlaythrough<Suite, RunLog> {
public:
    static std::vector<int> looked_at(const RunLog& log) {
        const auto arena = log.step_update.find(k_arena_step);
        return {arena == log.step_update.end() ? -1 : arena->second + k_boss_after_arena};
    }

protected:
    using Base = test::SlotPlaythrough<Suite, RunLog>;
    static const Seen& at(int update) {
        const auto found = Base::run.by_update.find(update);
        if (found == Base::run.by_update.end()) {
            ADD_FAILURE() << "no line of play at update " << update;
            static const Seen none;
            return none;
        }
        return found->second;
    }
    static int update_of(int step) {
        const auto found = Base::run.step_update.find(step);
        return found == Base::run.step_update.end() ? -1 : found->second;
    }
    static const Player& p1(int update) {
        static const Player none;
        const Seen& s = at(update);
        if (s.players.empty()) {
            ADD_FAILURE() << "no player at update " << update;
            return none;
        }
        return s.players[0];
    }
    // The first update from `from` on whose line passes `test`, or -1.
    template <class Test>
    static int first_after(int from, Test test) {
        for (auto it = Base::run.by_update.lower_bound(from); it != Base::run.by_update.end(); ++it)
            if (test(it->second)) return it->first;
        return -1;
    }
    // The arena shuts at the view's top, the entrance begins, and 280 updates on the boss stands at
    // (847, 1300).
    void expect_arena_and_boss() {
        const int arena = update_of(k_arena_step);
        ASSERT_GT(arena, 0) << "the arena never shut";
        EXPECT_EQ(at(arena).camera_y, 1543.0);
        EXPECT_EQ(at(arena - 1).shots.count(std::to_string(k_entrance_shot)), 0u);
        EXPECT_EQ(at(arena).shots.count(std::to_string(k_entrance_shot)), 1u);
        EXPECT_EQ(first_after(arena, [](const Seen& s) { return s.boss; }), arena + k_boss_after_arena);
        const std::vector<const JsonValue*> boss = Base::of_kind(arena + k_boss_after_arena, k_boss_kind);
        ASSERT_EQ(boss.size(), 1u);
        EXPECT_EQ(boss[0]->at("x").as_number(), 847.0);
        EXPECT_EQ(boss[0]->at("y").as_number(), 1300.0);
    }
};

// ---- The route from the area's start ------------------------------------------------------------

constexpr int k_route_updates = 21400;
constexpr int k_unit_look_from = 1500, k_unit_look_every = 100, k_unit_look_gap = 5;

class Area6Route : public Area6Run<Area6Route> {
public:
    static const std::string& slot() { return k_start_slot; }
    static const std::string& input() { return k_route_input; }
    // The state of every update, and from the same run the units every 100 updates and 5 updates
    // after each.
    static RunLog play() {
        std::vector<int> looks;
        for (int u = k_unit_look_from; u + k_unit_look_gap <= k_route_updates; u += k_unit_look_every) {
            looks.push_back(u);
            looks.push_back(u + k_unit_look_gap);
        }
        return test_area6_route::play(k_route_input, k_route_updates, looks);
    }
};

TEST(Area6RouteInput, HoldsKeysOnly) { test::expect_keys_only(k_route_input); }

// The enemies and the units kill him: he may die, but never loses the game.
TEST_F(Area6Route, PlaysArea6AloneWithinItsLives) {
    ASSERT_EQ(run.lines, k_route_updates);
    EXPECT_EQ(run.first_area, k_area);
    EXPECT_EQ(run.first_players_in_play, 1);
    EXPECT_EQ(run.first_player_count, 1);
    EXPECT_EQ(run.game_over_update, -1);
    EXPECT_EQ(run.left_area_update, -1);
    EXPECT_EQ(run.entry_lives, 3);
    EXPECT_GE(run.lives_left, 0);
    const Seen& last = at(run.by_update.rbegin()->first);
    ASSERT_EQ(last.players.size(), 1u);
    EXPECT_LT(last.players[0].state, k_first_dying_state) << "standing in the arena at the end";
}

// The level start builds everything on the area's third frame: the left part's boxes and the two
// slope records, every prop, the units of the one-player table and the 62 actors of the spawn
// table (beside the area's script actor, there from the first frame).
TEST_F(Area6Route, BuildsTheAreaOnItsThirdFrame) {
    const int third = first_after(run.first_update, [](const Seen& s) { return s.level_frame == 3; });
    ASSERT_GT(third, 0);
    const Seen& before = at(third - 1);
    EXPECT_EQ(before.level_frame, 2);
    EXPECT_EQ(before.boxes, 0);
    EXPECT_EQ(before.props, 0);
    EXPECT_EQ(before.units, 0);
    EXPECT_EQ(before.level_actors, 0);
    const Seen& built = at(third);
    EXPECT_EQ(built.boxes, 99);
    EXPECT_EQ(built.props, 4197);
    EXPECT_EQ(built.units, 47);
    EXPECT_EQ(built.level_actors, 62);
    EXPECT_EQ(built.section_step, 0);
}

// The middle part's walls (69 boxes and the 32 steps of its two stairs) come as the view passes
// x 20, the right part's (20 boxes and the 48 steps of its four stairs) as it passes x 430: each
// once, on the update after the one that took the view past its line (the script's frame runs
// before the view moves).
TEST_F(Area6Route, OpensTheLaterSectionsAsTheViewPassesTheirLines) {
    struct Section {
        int step;
        double camera_x;
        int boxes;
    } sections[] = {{1, 20.0, 69 + 32}, {2, 430.0, 20 + 48}};
    for (const Section& section : sections) {
        SCOPED_TRACE(section.step);
        const int opened = first_after(run.first_update, [&](const Seen& s) { return s.section_step >= section.step; });
        ASSERT_GT(opened, run.first_update + 1);
        EXPECT_EQ(at(opened).section_step, section.step);
        EXPECT_GT(at(opened - 1).camera_x, section.camera_x);
        EXPECT_LE(at(opened - 2).camera_x, section.camera_x);
        EXPECT_EQ(at(opened).boxes - at(opened - 1).boxes, section.boxes);
    }
    int last_step = 0;
    for (const auto& [update, s] : run.by_update) {
        if (s.section_step < last_step) {
            ADD_FAILURE() << "the sections went back at update " << update;
            break;
        }
        last_step = s.section_step;
    }
    EXPECT_EQ(last_step, 2);
}

// The units sleep as the level is built, wake as player 1 comes near (taking their walking speed),
// walk towards him, and fall to his shots on the way.
TEST_F(Area6Route, UnitsWakeChaseAndFallToHisShots) {
    ASSERT_FALSE(run.units.empty());
    const std::vector<UnitSeen>& first = run.units.begin()->second;
    ASSERT_EQ(first.size(), 47u);
    for (const UnitSeen& u : first) {
        EXPECT_NE(u.wake, 0);
        EXPECT_EQ(u.speed, 0.0);
    }
    std::set<int> awake_seen_at;
    int nearer = 0, farther = 0;
    for (const auto& [update, list] : run.units) {
        const auto later = run.units.find(update + k_unit_look_gap);
        if (later == run.units.end() || later->second.size() != list.size()) continue;
        if (!run.by_update.count(update) || !run.by_update.count(later->first)) continue;
        const Seen& now = at(update);
        const Seen& then = at(later->first);
        if (now.players.empty() || then.players.empty() || now.players[0].state >= k_first_dying_state) continue;
        for (size_t i = 0; i < list.size(); ++i) {
            const UnitSeen& a = list[i];
            const UnitSeen& b = later->second[i];
            if (a.wake != 0) continue;
            awake_seen_at.insert(update);
            EXPECT_EQ(a.speed, 0.5);
            if (a.state != 1 || (a.x == b.x && a.y == b.y)) continue;
            const auto gap = [](const UnitSeen& u, const Player& p) { return std::hypot(u.x - (p.x + 18.0), u.y - (p.y + 19.0)); };
            if (gap(a, now.players[0]) > 160.0) continue;
            if (gap(b, then.players[0]) < gap(a, now.players[0])) ++nearer;
            else ++farther;
        }
    }
    EXPECT_GT(awake_seen_at.size(), 10u) << "units awake in few of the looks";
    EXPECT_GT(nearer, 20);
    // Round the walls a unit's path may turn away from him for a while, and he outwalks them.
    EXPECT_GT(nearer, farther) << "the units near him walk towards him";
    const int arena = update_of(k_arena_step);
    ASSERT_GT(arena, 0);
    EXPECT_LT(at(arena).units, 47 - 10) << "he shot his way through";
}

// Step 3 (the view panning east at 2 px a frame) ends in the frame it begins: player 1 walks east
// past x 150 a pixel a frame, so the pan reaches him at once and the next step's rule runs in the
// same frame; no state line shows it.
TEST_F(Area6Route, WalksEveryStepFromTheStartToTheArenaInOrder) {
    EXPECT_EQ(run.steps, (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// The area's first frame sets the view at the bottom left; player 1 comes in facing north at
// (155, 2894) with what the slot carried.
TEST_F(Area6Route, StartsAtTheBottomLeft) {
    const Seen& first = at(run.first_update);
    EXPECT_EQ(first.progress, 0);
    EXPECT_EQ(first.camera_x, 0.0);
    EXPECT_EQ(first.camera_y, 2760.0);
    const int entered = first_after(run.first_update, [](const Seen& s) { return !s.players.empty(); });
    ASSERT_GT(entered, 0);
    const Player& p = p1(entered);
    EXPECT_EQ(p.x, 155.0);
    EXPECT_EQ(p.y, 2894.0);
    EXPECT_EQ(p.aim, 2);
    EXPECT_EQ(p.lives, 3);
    EXPECT_EQ(p.weapon, 1);
    EXPECT_EQ(at(entered).progress, 1);
}

// Where each step began: the view and player 1 past the line the step's rule tests.
TEST_F(Area6Route, EachStepBeginsPastItsLine) {
    struct Line {
        int step;
        bool (*past)(const Seen& s, const Player& p);
        const char* what;
    } lines[] = {
        {2, [](const Seen& s, const Player&) { return s.camera_y < 43.0; }, "the view's top above y 43"},
        {4, [](const Seen&, const Player& p) { return p.x > 150.0; }, "east of x 150"},
        {5, [](const Seen&, const Player& p) { return p.x > 570.0; }, "east of x 570"},
        {6, [](const Seen&, const Player& p) { return p.x > 620.0 && p.y > 230.0; }, "past (620, 230)"},
        {8, [](const Seen&, const Player& p) { return p.y > 2835.0; }, "below y 2835"},
        {10, [](const Seen& s, const Player&) { return s.camera_x == 780.0; }, "the view stopped at x 780"},
        {11, [](const Seen&, const Player& p) { return p.x > 950.0; }, "east of x 950"},
        {12, [](const Seen& s, const Player&) { return s.camera_y == 1543.0; }, "the view at the arena's top"},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.what);
        const int u = update_of(line.step);
        ASSERT_GT(u, 0) << "step " << line.step << " never came";
        EXPECT_TRUE(line.past(at(u), p1(u)));
    }
}

// The checkpoint is taken once, as step 9 begins, and the slot the game saves then is the same game,
// at the checkpoint, with player 1's weapon, lives and score of that moment and his deaths counted.
// Those aside, it is the slot kept as tests/levels/data/area6_checkpoint_easy_1p_save_1.dat, which
// the game saved on an earlier walk of the same route, before the enemies fought back (the
// checkpoint run starts from it).
TEST_F(Area6Route, TakesTheCheckpointOnceAndSavesTheSlot) {
    const int checkpoint = update_of(k_checkpoint_step);
    ASSERT_GT(checkpoint, 0);
    EXPECT_EQ(at(checkpoint - 1).checkpoint, 0);
    EXPECT_EQ(at(checkpoint).checkpoint, 1);
    EXPECT_EQ(first_after(checkpoint, [](const Seen& s) { return s.checkpoint != 1; }), -1);
    const std::vector<int32_t> saved = test::slot_words("data/save_1.dat");
    const std::vector<int32_t> start = test::slot_words(k_start_slot);
    ASSERT_EQ(saved.size(), start.size());
    ASSERT_GT(saved.size(), k_score_word);
    EXPECT_EQ(start[k_checkpoint_word], 0);
    EXPECT_EQ(saved[k_checkpoint_word], 1);
    for (size_t w : k_game_words) EXPECT_EQ(saved[w], start[w]) << "word " << w;
    EXPECT_EQ(saved[k_weapon_word], p1(checkpoint).weapon);
    EXPECT_EQ(saved[k_lives_word], p1(checkpoint).lives);
    EXPECT_EQ(saved[k_score_word], p1(checkpoint).score);
    // Every death of his counts, and one in area 6 is marked.
    int deaths = 0;
    bool was_dying = false;
    for (auto it = run.by_update.begin(); it != run.by_update.end() && it->first < checkpoint; ++it) {
        const bool dying = !it->second.players.empty() && it->second.players[0].state >= k_first_dying_state;
        if (dying && !was_dying) ++deaths;
        was_dying = dying;
    }
    ASSERT_GT(deaths, 0);
    ASSERT_GT(saved.size(), k_died_in_area6_word);
    EXPECT_EQ(saved[k_death_count_word], start[k_death_count_word] + deaths);
    EXPECT_EQ(start[k_died_in_area6_word], 0);
    EXPECT_EQ(saved[k_died_in_area6_word], 1);
    std::vector<int32_t> kept = test::slot_words(k_checkpoint_slot);
    ASSERT_EQ(kept.size(), saved.size());
    for (size_t w : {k_weapon_word, k_lives_word, k_score_word, k_death_count_word, k_died_in_area6_word}) kept[w] = saved[w];
    EXPECT_EQ(saved, kept);
}

TEST_F(Area6Route, ArenaShutsAndTheBossComesIn) { expect_arena_and_boss(); }

// The enemy shot types that rose in number from one line of play to the next (new shots), with the
// first update each did.
std::map<int, int> shots_fired(const std::map<int, Seen>& lines) {
    std::map<int, int> fired;
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        if (it == lines.begin()) continue;
        const auto before = std::prev(it);
        if (before->first != it->first - 1) continue;
        for (const auto& [type, n] : it->second.shots) {
            const auto was = before->second.shots.find(type);
            if (n > (was == before->second.shots.end() ? 0 : was->second)) fired.emplace(std::stoi(type), it->first);
        }
    }
    return fired;
}

// The kinds of which an actor in view left the list, with the first update it happened: the kind's
// count and its count in view fell together (the clearing behind the view takes only actors out of
// it).
std::map<int, int> destroyed_in_view(const std::map<int, Seen>& lines) {
    std::map<int, int> gone;
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        if (it == lines.begin()) continue;
        const auto before = std::prev(it);
        if (before->first != it->first - 1) continue;
        const auto count = [](const std::map<int, long long>& m, int k) {
            const auto found = m.find(k);
            return found == m.end() ? 0LL : found->second;
        };
        for (const auto& [kind, seen] : before->second.in_view) {
            const long long lost = count(before->second.kinds, kind) - count(it->second.kinds, kind);
            if (lost > 0 && seen - count(it->second.in_view, kind) >= lost) gone.emplace(kind, it->first);
        }
    }
    return gone;
}

// ---- Again from the checkpoint, with placed shots, the weapons and the exit walk ------------------

constexpr int k_checkpoint_updates = 7569;
constexpr int k_aimed_shots_placed = 5209;  // type 51 at 5189, type 61 at 5209
constexpr int k_beaten = 6269;

class Area6FromCheckpoint : public Area6Run<Area6FromCheckpoint> {
public:
    static const std::string& slot() { return k_checkpoint_slot; }
    static const std::string& input() { return k_checkpoint_input; }
    static RunLog play() { return test_area6_route::play(k_checkpoint_input, k_checkpoint_updates); }
    // The actors on the area's fourth frame too, the first after the level start cleared the left.
    static std::vector<int> looked_at(const RunLog& log) {
        std::vector<int> updates = Area6Run<Area6FromCheckpoint>::looked_at(log);
        for (const auto& [update, s] : log.by_update)
            if (s.level_frame == 4) {
                updates.push_back(update);
                break;
            }
        return updates;
    }
};

// The level start at the checkpoint builds the right part only: both later sections' walls on the
// first frame (the view already past both lines), the props and units from the checkpoint on with
// the third, and on the fourth the actors left of x 580 are gone, all but the area's script and
// the pods the three blocker guns there released in their one turn: eight circling each gun's
// middle.
TEST_F(Area6FromCheckpoint, BuildsTheRightPartOnly) {
    const int first = first_after(run.first_update, [](const Seen& s) { return s.level_frame == 1; });
    ASSERT_GT(first, 0);
    EXPECT_EQ(at(first).boxes, 169);
    EXPECT_EQ(at(first).section_step, 2);
    EXPECT_EQ(at(first).props, 0);
    const int third = first_after(first, [](const Seen& s) { return s.level_frame == 3; });
    ASSERT_EQ(third, first + 2);
    EXPECT_EQ(at(third).props, 1721);
    EXPECT_EQ(at(third).units, 8);
    const int fourth = third + 1;
    ASSERT_EQ(at(fourth).level_frame, 4);
    EXPECT_EQ(at(fourth).props, 1721);
    EXPECT_EQ(at(fourth).level_actors, 20 + 3 * k_pods_a_gun);
    int script = 0;
    std::map<std::pair<double, double>, int> pods;  // by the middle they circle
    for (const JsonValue& a : actors.at(fourth)) {
        const long long kind = a.at("kind").as_int();
        if (kind == k_script_kind) {
            ++script;
            continue;
        }
        if (kind == k_pod_kind) {
            ++pods[{a.at("x").as_number(), a.at("y").as_number()}];
            continue;
        }
        EXPECT_GE(a.at("x").as_number(), 580.0) << "kind " << kind;
    }
    EXPECT_EQ(script, 1);
    // The guns at (153, 567), (503, 689) and (493, 1813), their middles 17 and 16 px in.
    const std::map<std::pair<double, double>, int> released = {
        {{170.0, 583.0}, k_pods_a_gun}, {{520.0, 705.0}, k_pods_a_gun}, {{510.0, 1829.0}, k_pods_a_gun}};
    EXPECT_EQ(pods, released);
}

// The area's enemies act on the way to the arena: their shots fly (each type below fired at least
// once), and player 1's fire destroys some of them in view: the supply crate in the gap bursts in
// its fragments, the lowest circle shooter and the left biogun of the last column fall.
TEST_F(Area6FromCheckpoint, TheAreasEnemiesActOnTheWay) {
    const int arena = update_of(k_arena_step);
    ASSERT_GT(arena, 0);
    std::map<int, Seen> walk(run.by_update.begin(), run.by_update.lower_bound(arena));
    const std::map<int, int> fired = shots_fired(walk);
    struct Fired {
        int type;
        const char* by;
    } shots[] = {{48, "a horm's head"},      {49, "a biogun's laser"},  {54, "an acid emitter's drop"},
                 {56, "a crate's fragments"}, {58, "a circle shooter's pair"}, {406, "a falling gun's debris"}};
    for (const Fired& f : shots) {
        EXPECT_EQ(fired.count(f.type), 1u) << "no shot of type " << f.type << " (" << f.by << ")";
    }
    const std::map<int, int> gone = destroyed_in_view(walk);
    struct Gone {
        int kind;
        const char* what;
    } kinds[] = {{k_crate_kind, "supply crate"}, {k_circle_shooter_kind, "circle shooter"}, {k_biogun_kind, "biogun"}};
    for (const Gone& g : kinds) {
        EXPECT_EQ(gone.count(g.kind), 1u) << "no " << g.what << " (kind " << g.kind << ") destroyed in view";
    }
    // The crate bursts: its fragments fly in the update it leaves the list.
    ASSERT_EQ(gone.count(k_crate_kind), 1u);
    ASSERT_EQ(fired.count(k_crate_fragment_shot), 1u);
    EXPECT_EQ(fired.at(k_crate_fragment_shot), gone.at(k_crate_kind));
}

TEST_F(Area6FromCheckpoint, RestartsAtTheCheckpointAndSavesNoMore) {
    const Seen& first = at(run.first_update);
    EXPECT_EQ(first.progress, k_checkpoint_step);
    EXPECT_EQ(first.checkpoint, 1);
    EXPECT_EQ(first.camera_x, 572.0);
    EXPECT_EQ(first.camera_y, 2745.0);
    const int entered = first_after(run.first_update, [](const Seen& s) { return !s.players.empty(); });
    ASSERT_GT(entered, 0);
    EXPECT_EQ(p1(entered).x, 720.0);
    EXPECT_EQ(p1(entered).y, 2910.0);
    const std::vector<int32_t> slot = test::slot_words(k_checkpoint_slot);
    ASSERT_GT(slot.size(), k_lives_word);
    EXPECT_EQ(p1(entered).lives, slot[k_lives_word]) << "the lives the slot kept";
    EXPECT_EQ(run.steps, (std::vector<int>{k_checkpoint_step, 10, 11, k_arena_step, k_boss_beaten_step, k_walking_out_step}));
    EXPECT_EQ(test::slot_words("data/save_1.dat"), test::slot_words(k_checkpoint_slot));
}

TEST_F(Area6FromCheckpoint, ArenaShutsAndTheBossComesIn) { expect_arena_and_boss(); }

// Standing still in the arena, player 1 is killed by one of the two shots that aimed at him, and
// by nothing between the arena's shutting and them; both are gone after.
TEST_F(Area6FromCheckpoint, AnAimedShotKillsTheStandingPlayer) {
    const Seen& placed = at(k_aimed_shots_placed);
    EXPECT_EQ(placed.shots.count("51"), 1u);
    EXPECT_EQ(placed.shots.count("61"), 1u);
    const int died = first_after(update_of(k_arena_step), [](const Seen& s) {
        return !s.players.empty() && s.players[0].state >= k_first_dying_state;
    });
    ASSERT_GT(died, k_aimed_shots_placed);
    const int lives = p1(update_of(k_arena_step)).lives;
    EXPECT_EQ(p1(died - 1).lives, lives);
    EXPECT_EQ(p1(died).lives, lives - 1);
    EXPECT_EQ(p1(died).x, p1(k_aimed_shots_placed).x);
    EXPECT_EQ(p1(died).y, p1(k_aimed_shots_placed).y);
    const int gone = first_after(died, [](const Seen& s) { return s.shots.count("51") + s.shots.count("61") == 0; });
    EXPECT_GT(gone, died);
    EXPECT_LT(gone, died + 60);
}

// The throw starts on the seventh dying frame, the body lands, lies 100 frames and gets up where it
// fell, unhittable for 120 frames.
TEST_F(Area6FromCheckpoint, DiesWithItsThrowAndGetsUpWhereItFell) {
    const int died = first_after(update_of(k_arena_step), [](const Seen& s) {
        return !s.players.empty() && s.players[0].state >= k_first_dying_state;
    });
    ASSERT_GT(died, 0);
    const double fell_at_y = p1(died).y;
    EXPECT_EQ(p1(died + 6).y, fell_at_y);
    EXPECT_LT(p1(died + 7).y, fell_at_y) << "thrown up on the seventh dying frame";
    const int landed = first_after(died, [](const Seen& s) { return s.players[0].dead_frames == 1; });
    ASSERT_GT(landed, died + 7);
    EXPECT_GE(p1(landed).y, fell_at_y);
    const int up = first_after(died, [](const Seen& s) { return s.players[0].state < k_first_dying_state; });
    EXPECT_EQ(up - landed, 99) << "the 100th frame on the ground is the respawn";
    EXPECT_EQ(p1(up).x, p1(died).x);
    EXPECT_EQ(p1(up).y, p1(landed).y);
    EXPECT_EQ(p1(up).lives, p1(died).lives);
    EXPECT_EQ(p1(up).weapon, 1);
    EXPECT_EQ(p1(up).no_hit_timer, 1);
    EXPECT_EQ(p1(up + 118).no_hit_timer, 119);
    EXPECT_EQ(p1(up + 119).no_hit_timer, 0);
}

TEST_F(Area6FromCheckpoint, FiresEachWeaponAndItsChargedShot) {
    struct Weapon {
        int weapon;
        int volley;   // the update fire is pressed
        int release;  // the update the charge is let go
        int charged;  // the kind of its charged shots
        int seen_at;  // the first update they fly
    } weapons[] = {
        {1, 5569, 5634, 432, 5634}, {2, 5669, 5739, 431, 5740}, {3, 5779, 5889, 433, 5889},
        {4, 5939, 6024, 429, 6024}, {5, 6069, 6189, 430, 6189},
    };
    for (const Weapon& w : weapons) {
        SCOPED_TRACE(w.weapon);
        EXPECT_EQ(p1(w.volley).weapon, w.weapon);
        EXPECT_EQ(p1(w.volley - 1).shot_kinds.count(w.weapon), 0u);
        EXPECT_EQ(p1(w.volley).shot_kinds.count(w.weapon), 1u);
        EXPECT_EQ(p1(w.release - 1).shot_kinds.count(w.charged), 0u);
        EXPECT_EQ(p1(w.seen_at).shot_kinds.count(w.charged), 1u);
        EXPECT_NE(p1(w.release).charge_phase, 0);
    }
}

// Once the boss counts as beaten he walks down to the exit's line, west to x 930 and north until
// the area ends below y 1294.
TEST_F(Area6FromCheckpoint, WalksOutAfterTheBoss) {
    EXPECT_EQ(p1(k_beaten - 1).state, 0);
    EXPECT_EQ(p1(k_beaten).state, 10);
    EXPECT_EQ(p1(k_beaten).exit_target_x, 930);
    EXPECT_EQ(at(k_beaten).progress, k_boss_beaten_step);
    const int out = update_of(k_walking_out_step);
    ASSERT_GT(out, k_beaten);
    const int north = first_after(k_beaten, [](const Seen& s) { return !s.players.empty() && s.players[0].state == 12; });
    ASSERT_GT(north, out);
    EXPECT_LE(p1(north).x, 930.0);
    const int reached = first_after(north, [](const Seen& s) { return !s.players.empty() && s.players[0].state == 13; });
    ASSERT_GT(reached, north);
    EXPECT_LT(p1(reached).y, 1294.0);
    EXPECT_GE(p1(reached - 1).y, 1294.0);
    EXPECT_EQ(p1(reached).x, p1(north).x);
}

// ---- Two players from the area's start to the checkpoint --------------------------------------------

// The run stops 17 updates after the checkpoint, both players alive at (590, 2847) and (592, 2857).
// The enemies kill player 1 20 times and player 2 19 times on the way: both come in with 21 lives.
constexpr int k_two_updates = 15975;
constexpr int k_two_entry_lives[] = {21, 21};
constexpr int k_two_player_units = 47 + 21;  // the base table and the two-player one
constexpr int k_units_counted_at_frame = 3;
constexpr int k_climb_step = 1, k_top_left_step = 2, k_descend_step = 7, k_pan_east_low_step = 8;
constexpr double k_top_view = 43.0;

class Area6TwoPlayers : public Area6Run<Area6TwoPlayers> {
public:
    static const std::string& slot() { return k_start_slot; }
    static const std::string& input() { return k_two_input; }
    static RunLog play() { return test_area6_route::play(k_two_input, k_two_updates); }

protected:
    static int both_entered() {
        return first_after(run.first_update, [](const Seen& s) { return s.players.size() == 2; });
    }
    static int last_update() { return run.by_update.rbegin()->first; }
};

// Keys only, but for the lines that make the loaded game a two-player one and give both players
// their lives.
TEST(Area6TwoPlayersInput, HoldsKeysOnlyBesidesMakingTheGameTwoPlayer) {
    test::expect_keys_and_sets(k_two_input, {"player_count", "players_in_play", "p1_lives", "p2_lives"});
}

// Both come in where the area puts them, with the lives the set lines gave, and walk through the
// walls, losing lives but never the game, every step from the climb down the descent and east
// along the bottom to the checkpoint.
TEST_F(Area6TwoPlayers, BothEnterAndWalkEveryStepToTheCheckpoint) {
    ASSERT_EQ(run.lines, k_two_updates);
    EXPECT_EQ(run.first_players_in_play, 2);
    EXPECT_EQ(run.game_over_update, -1);
    EXPECT_EQ(run.left_area_update, -1);
    const int entered = both_entered();
    ASSERT_GT(entered, 0);
    const Seen& s = at(entered);
    EXPECT_EQ(s.players[0].x, 155.0);
    EXPECT_EQ(s.players[0].y, 2894.0);
    EXPECT_EQ(s.players[0].lives, k_two_entry_lives[0]);
    EXPECT_EQ(s.players[1].x, 135.0);
    EXPECT_EQ(s.players[1].y, 2894.0);
    EXPECT_EQ(s.players[1].lives, k_two_entry_lives[1]);
    EXPECT_EQ(run.steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, k_pan_east_low_step, k_checkpoint_step}));
    const Seen& last = at(last_update());
    ASSERT_EQ(last.players.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_GE(last.players[i].lives, 1);
        EXPECT_LT(last.players[i].lives, k_two_entry_lives[i]) << "the enemies took lives on the way";
        EXPECT_LT(last.players[i].state, k_first_dying_state);
    }
}

// The level start builds the two-player units with the base ones.
TEST_F(Area6TwoPlayers, BuildsTheTwoPlayerUnits) {
    const int third = first_after(run.first_update, [](const Seen& s) { return s.level_frame == k_units_counted_at_frame; });
    ASSERT_GT(third, 0);
    EXPECT_EQ(at(third).units, k_two_player_units);
}

// The shared view creeps after the players, a pixel an update for each one past its line, never
// back: up the climb to the top and down the descent. While it holds for a player left behind it
// stands; both players stay inside it: a living one no more than 4 px above its top, none more
// than 200 px below it, none left of it or more than 290 px right of its left edge.
TEST_F(Area6TwoPlayers, SharedViewCreepsAndHoldsBothPlayers) {
    struct Stretch {
        int from, to;
        double sign;  // -1: the view goes north
    } stretches[] = {{update_of(k_climb_step), update_of(k_top_left_step), -1.0},
                     {update_of(k_descend_step), update_of(k_pan_east_low_step), 1.0}};
    int held = 0;
    for (const Stretch& st : stretches) {
        SCOPED_TRACE(st.from);
        ASSERT_GT(st.from, 0);
        ASSERT_GT(st.to, st.from);
        int moved = 0;
        for (int u = st.from + 1; u < st.to; ++u) {
            const double step = st.sign * (at(u).camera_y - at(u - 1).camera_y);
            EXPECT_GE(step, 0.0) << u;
            EXPECT_LE(step, 2.0) << u;
            if (step > 0.0) ++moved;
            if (at(u).camera_hold == 1) {
                ++held;
                EXPECT_EQ(step, 0.0) << "held at " << u;
            }
        }
        EXPECT_GT(moved, 0);
    }
    EXPECT_GT(held, 0) << "the view never held for a player";
    EXPECT_LT(at(update_of(k_top_left_step)).camera_y, k_top_view);
    const int entered = both_entered();
    ASSERT_GT(entered, 0);
    for (int u = entered; u <= last_update(); ++u) {
        const Seen& s = at(u);
        ASSERT_EQ(s.players.size(), 2u) << u;
        for (const Player& p : s.players) {
            if (p.state < k_first_dying_state) {
                EXPECT_GE(p.y, s.camera_y - 4.0) << u;
            }
            EXPECT_LE(p.y, s.camera_y + 200.0) << u;
            EXPECT_GE(p.x, s.camera_x) << u;
            EXPECT_LE(p.x, s.camera_x + 290.0) << u;
        }
    }
}

// The checkpoint is taken once, as step 9 begins, and the slot the game saves then holds the
// two-player game: both players counted and in play, and each player's lives as they stood.
TEST_F(Area6TwoPlayers, TakesTheCheckpointAndSavesTheTwoPlayerGame) {
    const int checkpoint = update_of(k_checkpoint_step);
    ASSERT_GT(checkpoint, 0);
    EXPECT_EQ(at(checkpoint - 1).checkpoint, 0);
    EXPECT_EQ(at(checkpoint).checkpoint, 1);
    EXPECT_EQ(first_after(checkpoint, [](const Seen& s) { return s.checkpoint != 1; }), -1);
    const Seen& taken = at(checkpoint);
    ASSERT_EQ(taken.players.size(), 2u);
    const std::vector<int32_t> saved = test::slot_words("data/save_1.dat");
    const std::vector<int32_t> start = test::slot_words(k_start_slot);
    ASSERT_EQ(saved.size(), start.size());
    ASSERT_GT(saved.size(), k_p2_lives_word);
    EXPECT_EQ(start[k_player_count_word], 1);
    EXPECT_EQ(start[k_checkpoint_word], 0);
    EXPECT_EQ(saved[k_checkpoint_word], 1);
    EXPECT_EQ(saved[k_player_count_word], 2);
    EXPECT_EQ(saved[k_players_in_play_word], 2);
    EXPECT_EQ(saved[k_lives_word], taken.players[0].lives);
    EXPECT_EQ(saved[k_p2_lives_word], taken.players[1].lives);
}

}  // namespace test_area6_route
}  // namespace zv
