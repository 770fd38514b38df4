// Area 6's grid units in the running game, by the built zentrovar_headless over the area's own map
// and units. Three runs, each played once for all the checks of its suite:
// - tests/levels/area6_units.input, from the area's slot: four units asleep in the side passage
//   east of the climb's foot; they wake as the view comes down to them, plan round the wall below
//   the passage, chase player 1, the gunner fires, they kill him twice, and he shoots all four (160
//   points each), while the area's own units higher up sleep;
// - tests/levels/area6_units_two_players.input, from the area's slot made a two-player game: three
//   units that stand still show whom they choose (the nearer player, player 1 on a tie);
// - tests/levels/area6_units_zone.input, from the checkpoint's slot made a two-player game: three
//   awake units all roam once a player reaches the zone at the descent's foot; two walk up the
//   descent to their cells, the third's cell lies beyond the walls and it stands.
// The area's enemies act in all three: the walls the units meet are the map with the cells the
// blocking enemies claim, none of them in the scenes' passages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot_test_support.h"
#include "data/level_tables.h"
#include "headless/script_files.h"
#include "support/json_reader.h"
#include "support/tool_runs.h"

namespace zv {
namespace test_area6_units_run {

using test::JsonValue;

const std::string k_levels_dir = ZV_SCRIPTS_DIR "/../levels";
const std::string k_slot = k_levels_dir + "/data/area6_easy_1p_save_1.dat";
const std::string k_checkpoint_slot = k_levels_dir + "/data/area6_checkpoint_easy_1p_save_1.dat";

// The area's walk map as the level builds it: '#' a wall, '.' floor.
bool map_wall(int c, int r) {
    if (c < 0 || c >= 55 || r < 0 || r >= 141) return true;
    return area6_grid_map[static_cast<std::size_t>(c * 141 + r)] == 1;
}

// The walls as a run printed them: '#' a wall.
bool grid_wall(const std::vector<std::string>& rows, int c, int r) {
    if (c < 0 || c >= 55 || r < 0 || r >= static_cast<int>(rows.size())) return true;
    return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#';
}

struct Unit {
    double x = 0, y = 0, speed = 0;
    int side = 0, wake = 0, state = 0, hits = 0, roaming = 0, target_x = 0, target_y = 0;
    std::vector<std::pair<int, int>> path;
};

struct Player {
    int state = 0, lives = 0, score = 0;
    double x = 0, y = 0;
};

struct Seen {
    double camera_y = 0;
    int units = 0, search_id = 0, unit_bullets = 0, explosions = 0;
    std::vector<Player> players;
};

struct RunLog {
    std::map<int, Seen> states;
    std::map<int, std::vector<Unit>> units;
    std::map<int, std::vector<std::string>> grids;
    int lines = 0;
};

bool has_key(const JsonValue& v, const std::string& key) {
    const std::vector<std::string>& keys = v.keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

Unit read_unit(const JsonValue& u) {
    Unit r;
    r.x = u.at("x").as_number();
    r.y = u.at("y").as_number();
    r.speed = u.at("speed").as_number();
    const auto i = [&](const char* key) { return static_cast<int>(u.at(key).as_int()); };
    r.side = i("side");
    r.wake = i("wake");
    r.state = i("state");
    r.hits = i("hits");
    r.roaming = i("roaming");
    r.target_x = i("target_x");
    r.target_y = i("target_y");
    for (const JsonValue& p : u.at("path").items)
        r.path.emplace_back(static_cast<int>(p.items.at(0).as_int()), static_cast<int>(p.items.at(1).as_int()));
    return r;
}

// One run of `input` from the slot in the current folder: a state line every update, the units
// after each of `unit_updates` and the walls after each of `grid_updates`.
RunLog play(const std::string& input, int updates, const std::vector<int>& unit_updates, const std::vector<int>& grid_updates) {
    std::string options = "--updates " + std::to_string(updates) + " --state-every 1";
    for (int u : unit_updates) options += " --units " + std::to_string(u);
    for (int g : grid_updates) options += " --grid " + std::to_string(g);
    const std::string command = std::string("'") + ZV_HEADLESS_PROGRAM + "' --no-render --input '" + input + "' " + options +
                                " > out.txt 2> err.txt";
    const int status = zv::test::run_tool(command);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << test::read_text("err.txt");
    RunLog run;
    std::istringstream out(test::read_text("out.txt"));
    for (std::string line; std::getline(out, line); ++run.lines) {
        const JsonValue v = test::JsonReader::parse(line);
        if (has_key(v, "units_after_update")) {
            std::vector<Unit>& list = run.units[static_cast<int>(v.at("units_after_update").as_int())];
            for (const JsonValue& u : v.at("units").items) list.push_back(read_unit(u));
        } else if (has_key(v, "grid_after_update")) {
            std::vector<std::string>& rows = run.grids[static_cast<int>(v.at("grid_after_update").as_int())];
            for (const JsonValue& r : v.at("rows").items) rows.push_back(r.as_string());
        } else {
            Seen s;
            s.camera_y = v.at("camera_y").as_number();
            s.units = static_cast<int>(v.at("units").as_int());
            s.search_id = static_cast<int>(v.at("astar_search_id").as_int());
            s.unit_bullets = static_cast<int>(test::count_in(v.at("shots_by_type"), "48"));
            s.explosions = static_cast<int>(test::count_in(v.at("shots_by_type"), "7"));
            for (const JsonValue& p : v.at("players").items) {
                Player q;
                q.state = static_cast<int>(p.at("state").as_int());
                q.lives = static_cast<int>(p.at("lives").as_int());
                q.score = static_cast<int>(p.at("score").as_int());
                q.x = p.at("x").as_number();
                q.y = p.at("y").as_number();
                s.players.push_back(q);
            }
            run.states[static_cast<int>(v.at("update").as_int())] = std::move(s);
        }
    }
    return run;
}

// A suite over one run: in a private folder holding the pack and the slot as data/save_1.dat.
template <class Suite>
class UnitsRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        workdir = std::make_unique<test::PackWorkdir>();
        if (!workdir->has_pack()) return;
        std::filesystem::copy_file(Suite::slot(), "data/save_1.dat");
        run = Suite::play_once();
    }
    static void TearDownTestSuite() { workdir.reset(); }
    void SetUp() override { ASSERT_TRUE(workdir->has_pack()) << "build the content pack first"; }

    static const Seen& at(int update) {
        static const Seen none;
        const auto found = run.states.find(update);
        if (found == run.states.end()) {
            ADD_FAILURE() << "no state line at update " << update;
            return none;
        }
        return found->second;
    }
    static const std::vector<Unit>& units_at(int update) {
        static const std::vector<Unit> none;
        const auto found = run.units.find(update);
        if (found == run.units.end()) {
            ADD_FAILURE() << "no unit line at update " << update;
            return none;
        }
        return found->second;
    }
    static const Player& p(int update, std::size_t index) {
        static const Player none;
        const Seen& s = at(update);
        if (s.players.size() <= index) {
            ADD_FAILURE() << "no player " << index + 1 << " at update " << update;
            return none;
        }
        return s.players[index];
    }

    static inline std::unique_ptr<test::PackWorkdir> workdir;
    static inline RunLog run;
};

int trunc(double v) { return static_cast<int>(v); }

// Whether a unit's body or head touches the player's rectangle as the units test it.
bool unit_touches(const Unit& u, const Player& q) {
    struct Box {
        int x, y, w, h;
    };
    const Box player{trunc(q.x + 13.0), trunc(q.y + 11.0), 11, 20};
    for (const Box b : {Box{trunc(u.x - 13.0), trunc(u.y - 6.0), 24, 18}, Box{trunc(u.x - 8.0), trunc(u.y - 12.0), 14, 6}})
        if (!(b.x + b.w < player.x || player.x + player.w < b.x || b.y + b.h < player.y || player.y + player.h < b.y))
            return true;
    return false;
}

// ---- One player: waking, walls, the chase, the kills ----------------------------------------------

constexpr int k_placed = 1500;
constexpr std::size_t k_table_units = 47;  // the area's own, first in the list
// The wall between the side passage (cell rows 129 and 130, columns 11 to 22) and the player: it
// starts at row 131 east of the climb, whose last free column is 10.
constexpr int k_wall_top = 131, k_climb_east = 10, k_passage_east = 22;
constexpr int k_scene_top = 125;  // the view's top comes down to row 129 and the units plan below it
const std::pair<int, int> k_player_cell{8, 136};
// Each unit wakes on the update its rule first holds: y > the view's top (after the update before) - 25.
struct Waking {
    std::size_t index;
    double y;
    int update;
};
constexpr Waking k_wakings[] = {{48, 2610.0, 1763}, {50, 2610.0, 1763}, {47, 2590.0, 1788}, {49, 2590.0, 1788}};
constexpr int k_planned = 2040;
constexpr int k_first_death = 2372, k_second_death = 2623;
constexpr int k_unit_kills[] = {2057, 2116, 2553, 2826};
constexpr int k_one_player_updates = 3300;

class Area6Units : public UnitsRun<Area6Units> {
public:
    static std::string slot() { return k_slot; }
    static RunLog play_once() {
        std::vector<int> unit_updates = {k_placed, k_planned, k_first_death, k_second_death, k_one_player_updates};
        for (const Waking& w : k_wakings) {
            unit_updates.push_back(w.update - 1);
            unit_updates.push_back(w.update);
        }
        for (int u : k_unit_kills) unit_updates.push_back(u - 1);
        return play(k_levels_dir + "/area6_units.input", k_one_player_updates, unit_updates,
                    {k_placed, k_planned, k_one_player_updates});
    }
};

// The units meet the area's own walls: over the passage, the wall below it and the climb down to the
// player's row the walls are the map the level built, all through the run. Elsewhere the area's
// enemies that block units claim their cells, as the three crates up the climb at y 2292 do: each
// the cells of (x - 13, y - 12) and (x - 13, y - 32), floor in the map.
TEST_F(Area6Units, TheUnitsWalkTheAreasOwnMap) {
    for (const int update : {k_placed, k_planned, k_one_player_updates}) {
        SCOPED_TRACE(update);
        ASSERT_EQ(run.grids.count(update), 1u);
        const std::vector<std::string>& rows = run.grids.at(update);
        ASSERT_EQ(rows.size(), 141u);
        for (int r = k_scene_top; r <= k_player_cell.second + 4; ++r) {
            const int east = r <= k_player_cell.second ? k_passage_east : k_climb_east;
            for (int c = 0; c <= east; ++c)
                EXPECT_EQ(grid_wall(rows, c, r), map_wall(c, r)) << c << " " << r;
        }
        for (const int x : {193, 233, 273})
            for (const int y : {2292 - 12, 2292 - 32}) {
                EXPECT_FALSE(map_wall((x - 13) / 20, y / 20));
                EXPECT_TRUE(grid_wall(rows, (x - 13) / 20, y / 20)) << x << " " << y;
            }
    }
    // Under the whole passage the wall's two top rows; the climb beside it is open.
    for (int r = k_wall_top; r <= k_wall_top + 1; ++r) {
        EXPECT_FALSE(map_wall(k_climb_east, r)) << r;
        for (int c = k_climb_east + 1; c <= k_passage_east; ++c) EXPECT_TRUE(map_wall(c, r)) << c << " " << r;
    }
    for (const Unit& u : units_at(k_placed))
        if (u.wake != 0) {
            EXPECT_FALSE(map_wall(static_cast<int>(u.x) / 20, static_cast<int>(u.y) / 20)) << u.x << " " << u.y;
        }
}

TEST_F(Area6Units, UnitsSleepUntilTheViewComesDownToThem) {
    const std::vector<Unit>& placed = units_at(k_placed);
    ASSERT_EQ(placed.size(), k_table_units + 4);
    for (std::size_t i = k_table_units; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].wake, 1);
        EXPECT_EQ(placed[i].speed, 0.0);
        EXPECT_GT(static_cast<int>(placed[i].x) / 20, k_climb_east) << "in the passage east of the climb";
    }
    EXPECT_EQ(placed[k_table_units + 3].side, 2);
    EXPECT_EQ(at(k_wakings[0].update - 1).search_id, 10) << "nobody searched before the first woke";
    for (const Waking& w : k_wakings) {
        SCOPED_TRACE(w.update);
        EXPECT_FALSE(w.y > at(w.update - 2).camera_y - 25.0);
        EXPECT_TRUE(w.y > at(w.update - 1).camera_y - 25.0);
        const Unit& before = units_at(w.update - 1).at(w.index);
        const Unit& after = units_at(w.update).at(w.index);
        EXPECT_EQ(before.y, w.y);
        EXPECT_EQ(before.wake, 1);
        EXPECT_EQ(after.wake, 0);
        EXPECT_EQ(after.speed, 0.5);
        EXPECT_EQ(after.state, 1) << "it plans on the update it wakes";
    }
    // The view never came down to the area's own units up the climb: they sleep to the end.
    const std::vector<Unit>& last = units_at(k_one_player_updates);
    ASSERT_EQ(last.size(), k_table_units);
    for (const Unit& u : last) EXPECT_NE(u.wake, 0) << u.x << " " << u.y;
}

// Every path runs west along the passage and round the wall's west end: into the climb through
// a free cell of row 131 west of the wall, never through a wall of the map, towards the cell
// where the unit last saw player 1 below it.
TEST_F(Area6Units, AwakeUnitsPlanRoundTheWallToThePlayer) {
    const std::vector<Unit>& all = units_at(k_planned);
    ASSERT_EQ(all.size(), k_table_units + 4);
    for (std::size_t i = k_table_units; i < all.size(); ++i) {
        const Unit& u = all[i];
        SCOPED_TRACE(u.x);
        EXPECT_EQ(u.target_x, k_player_cell.first * 20 + 10);
        EXPECT_EQ(u.target_y, k_player_cell.second * 20 + 10);
        ASSERT_FALSE(u.path.empty());
        EXPECT_EQ(u.path.back(), k_player_cell);
        EXPECT_TRUE(std::any_of(u.path.begin(), u.path.end(),
                                [](const std::pair<int, int>& p) { return p.second == k_wall_top && p.first <= k_climb_east; }));
        for (const auto& [c, r] : u.path) EXPECT_FALSE(map_wall(c, r)) << c << " " << r;
        for (std::size_t j = 1; j < u.path.size(); ++j) {
            EXPECT_LE(std::abs(u.path[j].first - u.path[j - 1].first), 1);
            EXPECT_LE(std::abs(u.path[j].second - u.path[j - 1].second), 1);
        }
    }
    // The last two still stood east of the wall's west end: their paths turn round it.
    for (std::size_t i = k_table_units + 2; i < all.size(); ++i) {
        EXPECT_GT(all[i].path.front().first, k_climb_east);
        EXPECT_LT(all[i].path.front().second, k_wall_top);
    }
}

// The gunner fires its pair on tick 20 of its 150-update cycle (counted from its placing); the
// shots show once it is in view.
TEST_F(Area6Units, TheGunnerFiresItsPairEvery150Updates) {
    std::vector<int> fired;
    for (const auto& [update, s] : run.states)
        if (update > k_placed && s.unit_bullets > 0 && at(update - 1).unit_bullets == 0) fired.push_back(update);
    ASSERT_GE(fired.size(), 3u);
    for (int u : fired) {
        EXPECT_EQ((u - k_placed + 1) % 150, 20) << u;
        EXPECT_EQ(at(u).unit_bullets, 2) << u;
    }
}

// Player 1 dies twice, each time with a unit touching him (the second time the gunner's pair may
// have been first), and the game goes on.
TEST_F(Area6Units, TheUnitsKillPlayer1) {
    for (const int died : {k_first_death, k_second_death}) {
        SCOPED_TRACE(died);
        EXPECT_LT(p(died - 1, 0).state, 9);
        EXPECT_EQ(p(died, 0).state, 9);
        EXPECT_EQ(p(died, 0).lives, p(died - 1, 0).lives - 1);
        bool touched = false;
        for (const Unit& u : units_at(died)) touched = touched || (u.wake == 0 && unit_touches(u, p(died - 1, 0)));
        EXPECT_TRUE(touched || at(died - 1).unit_bullets > 0);
    }
    EXPECT_TRUE(std::any_of(units_at(k_first_death).begin(), units_at(k_first_death).end(),
                            [&](const Unit& u) { return u.wake == 0 && unit_touches(u, p(k_first_death - 1, 0)); }));
    EXPECT_EQ(p(k_one_player_updates, 0).lives, 4);
}

// Player 1's shots kill all four: each death takes the unit past easy's limit of 6 hits, leaves an
// explosion and scores 160, and only the area's own sleeping units are left.
TEST_F(Area6Units, Player1ShootsThemFor160PointsEach) {
    int units = static_cast<int>(k_table_units) + 4;
    for (const int u : k_unit_kills) {
        SCOPED_TRACE(u);
        EXPECT_EQ(at(u - 1).units, units);
        EXPECT_EQ(at(u).units, units - 1);
        EXPECT_EQ(p(u, 0).score - p(u - 1, 0).score, 160);
        EXPECT_GT(at(u).explosions, 0);
        // The one that went had taken more than 6 hits by the end of the update before.
        const std::vector<Unit>& before = units_at(u - 1);
        EXPECT_TRUE(std::any_of(before.begin(), before.end(), [](const Unit& x) { return x.hits > 6; }));
        --units;
    }
    EXPECT_EQ(p(k_one_player_updates, 0).score - p(k_placed, 0).score, 4 * 160);
    EXPECT_EQ(at(k_one_player_updates).units, static_cast<int>(k_table_units));
}

// ---- Two players: whom they choose ----------------------------------------------------------------

constexpr std::size_t k_table_units_two_players = 47 + 21;  // the area's own, with the two-player table

class Area6UnitsTwoPlayers : public UnitsRun<Area6UnitsTwoPlayers> {
public:
    static std::string slot() { return k_slot; }
    static RunLog play_once() { return play(k_levels_dir + "/area6_units_two_players.input", k_placed, {k_placed}, {}); }
};

// Players at cells (8, 145) and (7, 145), below the map: paths end at the nearest free cells
// straight above them, (8, 140) and (7, 139).
TEST_F(Area6UnitsTwoPlayers, EachUnitChoosesTheNearerPlayerAndATieGoesToPlayer1) {
    ASSERT_EQ(p(k_placed, 0).x, 155.0);
    ASSERT_EQ(p(k_placed, 1).x, 135.0);
    EXPECT_TRUE(map_wall(7, 140));
    const std::vector<Unit>& all = units_at(k_placed);
    ASSERT_EQ(all.size(), k_table_units_two_players + 3);
    for (std::size_t i = 0; i < k_table_units_two_players; ++i) EXPECT_NE(all[i].wake, 0) << i;
    struct Choice {
        int target_x;
        std::pair<int, int> end;
        std::size_t steps;
    } expected[] = {{7 * 20 + 10, {7, 139}, 6}, {8 * 20 + 10, {8, 140}, 3}, {8 * 20 + 10, {8, 140}, 8}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Unit& u = all[k_table_units_two_players + i];
        EXPECT_EQ(u.target_x, expected[i].target_x);
        EXPECT_EQ(u.target_y, 145 * 20 + 10);
        ASSERT_FALSE(u.path.empty());
        EXPECT_EQ(u.path.back(), expected[i].end);
        EXPECT_EQ(u.path.size(), expected[i].steps + 1);
        EXPECT_EQ(u.state, 1);
        for (const auto& [c, r] : u.path) EXPECT_FALSE(map_wall(c, r)) << c << " " << r;
    }
    // One search towards each player and the last towards the choice: nine.
    EXPECT_EQ(at(k_placed).search_id - at(k_placed - 1).search_id, 9 * 5);
}

// ---- Two players at the checkpoint: the zone ----------------------------------------------------------

constexpr std::size_t k_checkpoint_table_units = 8 + 4;  // the last column's, asleep (rule 3)
constexpr int k_zone_entered = 1659;  // player 1's cell column reached 33 in the update before
constexpr int k_roamed_on = 2200;

class Area6UnitsZone : public UnitsRun<Area6UnitsZone> {
public:
    static std::string slot() { return k_checkpoint_slot; }
    static RunLog play_once() {
        return play(k_levels_dir + "/area6_units_zone.input", k_roamed_on, {k_placed, k_zone_entered - 1, k_zone_entered, k_roamed_on},
                    {k_zone_entered});
    }
};

// The placed units woke at once and chose a player, but no path reaches the players below the map.
TEST_F(Area6UnitsZone, AwakeUnitsChooseAPlayerTheyCannotReach) {
    const std::vector<Unit>& placed = units_at(k_placed);
    ASSERT_EQ(placed.size(), k_checkpoint_table_units + 3);
    for (std::size_t i = k_checkpoint_table_units; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed[i].wake, 0);
        EXPECT_EQ(placed[i].speed, 0.5);
        EXPECT_EQ(placed[i].state, 2) << "no path";
        EXPECT_EQ(placed[i].target_x, 36 * 20 + 10);
        EXPECT_GT(placed[i].target_y, 141 * 20) << "a player's cell below the map";
    }
    for (int r = 136; r <= 140; ++r) EXPECT_TRUE(map_wall(36, r)) << r;
}

TEST_F(Area6UnitsZone, APlayerInTheZoneMakesEveryAwakeUnitRoam) {
    const std::vector<Unit>& before = units_at(k_zone_entered - 1);
    const std::vector<Unit>& after = units_at(k_zone_entered);
    ASSERT_EQ(before.size(), k_checkpoint_table_units + 3);
    ASSERT_EQ(after.size(), before.size());
    std::set<std::pair<int, int>> targets;
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(before[i].roaming, 0);
        if (before[i].wake != 0) {
            EXPECT_EQ(after[i].roaming, 0) << "a sleeping unit does not roam";
            continue;
        }
        EXPECT_EQ(after[i].roaming, 1);
        const Unit& u = after[i];
        EXPECT_GE(u.target_x, 590);
        EXPECT_LE(u.target_x, 710);
        EXPECT_EQ((u.target_x - 590) % 20, 0);
        EXPECT_GE(u.target_y, 2170);
        EXPECT_LE(u.target_y, 2210);
        EXPECT_EQ((u.target_y - 2170) % 20, 0);
        targets.insert({u.target_x, u.target_y});
    }
    EXPECT_EQ(targets.size(), 3u) << "each draws its own cell";
}

// Where a unit heading for cell (tc, tr) plans to: the cell itself when it is free, else the
// nearest free cell in line with it (north, south, west, east at each distance up to 10).
template <class Wall>
std::pair<int, int> planned_end(const Wall& wall, int tc, int tr) {
    if (!wall(tc, tr)) return {tc, tr};
    for (int k = 1; k <= 10; ++k)
        for (const auto& [c, r] : {std::pair{tc, tr - k}, std::pair{tc, tr + k}, std::pair{tc - k, tr}, std::pair{tc + k, tr}})
            if (!wall(c, r)) return {c, r};
    return {-1, -1};
}

// Whether the walls leave a way between two cells (straight steps suffice: a diagonal step passes two
// free cells beside its corner).
template <class Wall>
bool connected(const Wall& wall, std::pair<int, int> from, std::pair<int, int> to) {
    std::set<std::pair<int, int>> seen{from};
    std::vector<std::pair<int, int>> open{from};
    while (!open.empty()) {
        const auto [c, r] = open.back();
        open.pop_back();
        if (std::pair{c, r} == to) return true;
        for (const auto& n : {std::pair{c, r - 1}, std::pair{c, r + 1}, std::pair{c - 1, r}, std::pair{c + 1, r}})
            if (!wall(n.first, n.second) && seen.insert(n).second) open.push_back(n);
    }
    return false;
}

// Roaming, they head for their zone cells over the walls as they stand when the zone is entered
// (the map, with the cells the area's blocking enemies claim): each plans to its drawn cell, or where
// that is a wall to the nearest free cell in line with it. Where that cell is joined to the descent,
// the unit walks north up it, away from the players; where it lies beyond the walls (a drawn cell
// at the block's east edge is nearer the last column, east of the descent's wall, than the descent),
// the unit finds no path and stands.
TEST_F(Area6UnitsZone, RoamingUnitsWalkToTheirZoneCells) {
    const std::vector<Unit>& entered = units_at(k_zone_entered);
    const std::vector<Unit>& later = units_at(k_roamed_on);
    ASSERT_EQ(later.size(), k_checkpoint_table_units + 3);
    ASSERT_EQ(run.grids.count(k_zone_entered), 1u);
    const std::vector<std::string>& rows = run.grids.at(k_zone_entered);
    ASSERT_EQ(rows.size(), 141u);
    const auto wall = [&](int c, int r) { return grid_wall(rows, c, r); };
    int walked = 0, shut_off = 0;
    for (std::size_t i = k_checkpoint_table_units; i < later.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(later[i].roaming, 1);
        EXPECT_EQ(later[i].target_x, entered[i].target_x);
        EXPECT_EQ(later[i].target_y, entered[i].target_y);
        const std::pair<int, int> start{static_cast<int>(entered[i].x) / 20, static_cast<int>(entered[i].y) / 20};
        const std::pair<int, int> end = planned_end(wall, later[i].target_x / 20, later[i].target_y / 20);
        ASSERT_NE(end.first, -1);
        if (connected(wall, start, end)) {
            ++walked;
            ASSERT_FALSE(later[i].path.empty());
            EXPECT_EQ(later[i].path.back(), end);
            for (const auto& [c, r] : later[i].path) EXPECT_FALSE(wall(c, r)) << c << " " << r;
            EXPECT_LT(later[i].y, entered[i].y - 100.0) << "north, away from the players";
        } else {
            ++shut_off;
            EXPECT_EQ(later[i].state, 2) << "no path";
            EXPECT_EQ(later[i].x, entered[i].x);
            EXPECT_EQ(later[i].y, entered[i].y);
        }
    }
    EXPECT_GE(walked, 2);
    EXPECT_EQ(walked + shut_off, 3);
    EXPECT_EQ(p(k_roamed_on, 0).lives, p(k_placed, 0).lives);
    EXPECT_EQ(p(k_roamed_on, 1).lives, p(k_placed, 1).lives);
}

}  // namespace test_area6_units_run
}  // namespace zv
