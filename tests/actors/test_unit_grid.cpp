// The area-6 occupancy matrix, the unit record and the units themselves: sizing the grid, where a
// cell lives in the flat array, the unit's own path buffer; waking, facing, firing, dying, hits,
// contact and removal; and walking (speed, landing, giving way, re-planning, roaming).
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actor_test_support.h"
#include "actors/placement.h"
#include "actors/unit_grid.h"
#include "actors/unit_path.h"
#include "data/buffers.h"
#include "data/globals.h"
#include "data/progress.h"
#include "data/world.h"
#include "players/player.h"
#include "shell/world_clocks.h"

namespace zv {
namespace test_unit_grid {

class UnitGrid : public ::testing::Test {
protected:
    void SetUp() override { init_globals(); }
};

int occupied_cells(const c_TwoDimensionalMatrix& grid) {
    int n = 0;
    for (const auto& cell : grid.cells) n += cell != nullptr ? 1 : 0;
    return n;
}

TEST_F(UnitGrid, StartUpSizeGivesEveryCellOfTheArea6GridEmpty) {
    // The create operation sizes the grid with one spare cell each way.
    init_unit_grid(grid_rows + 1, grid_cols + 1);

    EXPECT_EQ(unit_grid->width, 56);
    EXPECT_EQ(unit_grid->height, 142);
    ASSERT_EQ(unit_grid->cells.size(), 7952u);
    EXPECT_EQ(occupied_cells(*unit_grid), 0);
}

TEST_F(UnitGrid, ResizingGivesAFreshArrayWithoutTheUnitsOfTheOldOne) {
    init_unit_grid(56, 142);
    unit_grid->set_cell(std::make_shared<c_unit>(), 10, 20);
    unit_grid->set_cell(std::make_shared<c_unit>(), 55, 141);

    init_unit_grid(56, 142);
    EXPECT_EQ(occupied_cells(*unit_grid), 0);

    init_unit_grid(4, 3);
    EXPECT_EQ(unit_grid->width, 4);
    EXPECT_EQ(unit_grid->height, 3);
    EXPECT_EQ(unit_grid->cells.size(), 12u);
    EXPECT_EQ(occupied_cells(*unit_grid), 0);
}

TEST_F(UnitGrid, ZeroSizeLeavesNoCells) {
    init_unit_grid(0, 0);
    EXPECT_EQ(unit_grid->width, 0);
    EXPECT_EQ(unit_grid->height, 0);
    EXPECT_TRUE(unit_grid->cells.empty());
}

// Cell (cx, cy) is element cx + cy * width. The grids are not square, so a matrix that steps by
// the height, or takes y as the column, puts units into the wrong cells.
struct CellCase {
    int width, height, cx, cy, index;
};

TEST_F(UnitGrid, CellsAreStoredRowByRowAcrossTheWidth) {
    const CellCase cases[] = {
        {56, 142, 0, 0, 0},        {56, 142, 55, 0, 55},      {56, 142, 0, 1, 56},
        {56, 142, 13, 7, 405},     {56, 142, 55, 141, 7951},  {3, 2, 1, 0, 1},
        {3, 2, 0, 1, 3},           {3, 2, 2, 1, 5},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " cell (" << c.cx << ", " << c.cy << ")");
        init_unit_grid(c.width, c.height);
        auto unit = std::make_shared<c_unit>();

        unit_grid->set_cell(unit, c.cx, c.cy);

        EXPECT_EQ(unit_grid->cells[c.index], unit);
        EXPECT_EQ(unit_grid->get_cell(c.cx, c.cy), unit);
        EXPECT_EQ(occupied_cells(*unit_grid), 1);
    }
}

TEST_F(UnitGrid, StoringNullEmptiesACellAndLeavesItsNeighbours) {
    init_unit_grid(56, 142);
    auto a = std::make_shared<c_unit>();
    auto b = std::make_shared<c_unit>();
    unit_grid->set_cell(a, 20, 30);
    unit_grid->set_cell(b, 21, 30);

    unit_grid->set_cell(nullptr, 20, 30);

    EXPECT_EQ(unit_grid->get_cell(20, 30), nullptr);
    EXPECT_EQ(unit_grid->get_cell(21, 30), b);
}

TEST_F(UnitGrid, AUnitCanHoldTwoCellsAtOnce) {
    // A walking unit stands in its own cell and reserves the one it walks to.
    init_unit_grid(56, 142);
    auto unit = std::make_shared<c_unit>();
    unit_grid->set_cell(unit, 5, 5);
    unit_grid->set_cell(unit, 6, 6);

    EXPECT_EQ(unit_grid->get_cell(5, 5), unit);
    EXPECT_EQ(unit_grid->get_cell(6, 6), unit);
    EXPECT_EQ(occupied_cells(*unit_grid), 2);
}

TEST(UnitRecord, EachUnitOwnsAZeroed512BytePathBuffer) {
    c_unit first;
    c_unit second;

    ASSERT_NE(first.path, nullptr);
    ASSERT_NE(second.path, nullptr);
    EXPECT_NE(first.path, second.path);
    ASSERT_EQ(first.path->length(), 512);  // 128 points of two 16-bit values
    for (int i = 0; i < first.path->length(); ++i) ASSERT_EQ(first.path->peek_byte(i), 0) << "byte " << i;

    // Writing one unit's path leaves the other's alone.
    first.path->poke_short(0, 12);
    EXPECT_EQ(second.path->peek_short(0), 0);
}

// ---- The units ------------------------------------------------------------------------------------

using Cell = std::pair<int, int>;

// An offline area-6 world on easy with one player: every list made, the grid sized as at start-up,
// no walls, the view at (0, 1000).
class Units : public test::ActorWorld {
protected:
    void SetUp() override {
        test::ActorWorld::SetUp();
        init_unit_grid(grid_rows + 1, grid_cols + 1);
        difficulty = u"easy";
        player_count = 1;
        players_in_play = 1;
        camera_x = 0.0f;
        camera_y = 1000.0f;
        area_progress = 0;
        anim_clock_3 = 1;
        anim_clock_6 = 1;
    }

    // A unit in the list, made current.
    static c_unit& unit_at(float x, float y, int side = 1, int wake = 0) {
        current_unit = spawn_unit(0, 0, side, wake);
        current_unit->x = x;
        current_unit->y = y;
        if (wake == 0) current_unit->speed = 0.5f;
        return *current_unit;
    }

    static std::shared_ptr<c_player2> player_at(int index, float x, float y, Cell tile) {
        auto p = std::make_shared<c_player2>();
        p->player_index = index;
        p->x = x;
        p->y = y;
        p->lives = 3;
        p->tile_x = tile.first;
        p->tile_y = tile.second;
        area6_player_list->add_last(p);
        return p;
    }

    static void set_path(c_unit& u, const std::vector<Cell>& points, int index) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            u.path->poke_short(static_cast<int>(4 * i), points[i].first);
            u.path->poke_short(static_cast<int>(4 * i + 2), points[i].second);
        }
        u.path_length = static_cast<int>(points.size()) - 1;
        u.path_index = index;
    }

    static std::vector<Cell> path_of(const c_unit& u) {
        std::vector<Cell> points;
        for (int i = 0; i <= u.path_length; ++i) points.emplace_back(u.path->peek_short(4 * i), u.path->peek_short(4 * i + 2));
        return points;
    }

    static int cells_holding(const std::shared_ptr<c_unit>& u) {
        int n = 0;
        for (const auto& cell : unit_grid->cells) n += cell == u ? 1 : 0;
        return n;
    }
};

struct WakeCase {
    int wake;
    float y;  // the view's top is at 1000
    int progress;
    bool wakes;
};

TEST_F(Units, EachWakeRuleWakesJustPastItsBound) {
    const WakeCase cases[] = {
        {1, 975.0f, 0, false},  {1, 975.5f, 0, true},   {1, 2000.0f, 0, true},
        {2, 1265.0f, 5, false}, {2, 1264.5f, 5, true},  {2, 1000.0f, 4, false}, {2, 0.0f, 5, true},
        {3, 975.0f, 11, false}, {3, 975.5f, 11, true},  {3, 1100.0f, 10, false}, {3, 1100.0f, 12, false},
        {4, 1100.0f, 11, false},  // no rule of its own: it sleeps for good
    };
    for (const WakeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "wake " << c.wake << " at y " << c.y << ", progress " << c.progress);
        area_progress = c.progress;
        c_unit& u = unit_at(100.0f, c.y, 1, c.wake);
        update_unit();
        EXPECT_EQ(u.wake, c.wakes ? 0 : c.wake);
        EXPECT_EQ(u.speed, c.wakes ? 0.5f : 0.0f);
    }
}

struct BandCase {
    int angle;
    int facing;  // 3 with frame 99 beforehand: kept when no band holds the angle
    int frame;
};

TEST_F(Units, TheHeadingTurnsTheFacingByBandsAndKeepsItBetweenThem) {
    const BandCase cases[] = {
        {85, 1, 2},   {95, 1, 2},    {84, 3, 99},   {96, 3, 99},   {40, 2, 6},     {50, 2, 6},    {60, 3, 99},
        {130, 3, 10}, {140, 3, 10},  {141, 3, 99},  {-50, 4, 14},  {-40, 4, 14},   {-39, 3, 99},  {-140, 5, 18},
        {-130, 5, 18}, {-95, 6, 22}, {-85, 6, 22},  {175, 7, 26},  {180, 7, 26},   {174, 3, 99},  {-177, 7, 26},
        {-180, 7, 26}, {-176, 3, 99}, {-5, 8, 30},  {5, 8, 30},    {6, 3, 99},     {-6, 3, 99},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "angle " << c.angle);
        c_unit& u = unit_at(100.0f, 1100.0f, 1, 2);
        u.angle = c.angle;
        u.facing = 3;
        u.frame = 99;
        u.step = 2;
        update_unit();
        EXPECT_EQ(u.facing, c.facing);
        EXPECT_EQ(u.frame, c.frame);
    }
}

struct GunCase {
    int facing;
    int x1, y1, x2, y2;  // the unit stands at (100.7, 1100.6)
};

TEST_F(Units, AGunnerFiresItsPairByFacingOnTick20) {
    const GunCase cases[] = {
        {1, 97, 1100, 103, 1100}, {2, 105, 1099, 110, 1097}, {3, 97, 1099, 93, 1097}, {4, 109, 1090, 105, 1086},
        {5, 93, 1090, 97, 1086},  {6, 96, 1086, 103, 1086},  {7, 91, 1094, 91, 1089}, {8, 111, 1094, 111, 1089},
    };
    for (const GunCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "facing " << c.facing);
        enemy_shot_list->clear();
        c_unit& u = unit_at(100.7f, 1100.6f, 2, 2);
        u.facing = c.facing;
        u.angle = 60;  // between bands: the facing stays
        u.fire_cycle = 19;
        update_unit();
        EXPECT_EQ(u.fire_cycle, 20);
        ASSERT_EQ(enemy_shot_list->count(), 2);
        const auto first = enemy_shot_list->first();
        const auto second = enemy_shot_list->last();
        EXPECT_EQ(first->kind, 48);
        EXPECT_EQ(second->kind, 48);
        EXPECT_EQ(std::make_pair(first->x, first->y), std::make_pair(static_cast<float>(c.x1), static_cast<float>(c.y1)));
        EXPECT_EQ(std::make_pair(second->x, second->y), std::make_pair(static_cast<float>(c.x2), static_cast<float>(c.y2)));
        EXPECT_EQ(first->ib, c.facing);
        EXPECT_EQ(second->ib, c.facing);
        EXPECT_EQ(first->state, 0);
    }
}

TEST_F(Units, NoShotsBeforeTheFirstTurnNorFromAWalkerNorOffTick20) {
    struct Case {
        int side, facing, cycle_before;
    } cases[] = {{2, 0, 19}, {1, 1, 19}, {2, 1, 18}, {2, 1, 20}, {2, 9, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "side " << c.side << " facing " << c.facing << " cycle " << c.cycle_before);
        enemy_shot_list->clear();
        c_unit& u = unit_at(100.0f, 1100.0f, c.side, 2);
        u.facing = c.facing;
        u.angle = 60;
        u.fire_cycle = c.cycle_before;
        update_unit();
        EXPECT_EQ(enemy_shot_list->count(), 0);
    }
}

TEST_F(Units, AGunnerStopsFromTick5ToTick50AndItsCycleWraps) {
    struct Case {
        int side, cycle_before, no_move_before, cycle_after, no_move_after;
    } cases[] = {{2, 4, 0, 5, 1}, {2, 49, 1, 50, 0}, {2, 30, 1, 31, 1}, {2, 149, 0, 0, 0}, {1, 4, 0, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "side " << c.side << " cycle " << c.cycle_before);
        c_unit& u = unit_at(100.0f, 1100.0f, c.side, 2);
        u.fire_cycle = c.cycle_before;
        u.no_move = c.no_move_before;
        update_unit();
        EXPECT_EQ(u.fire_cycle, c.cycle_after);
        EXPECT_EQ(u.no_move, c.no_move_after);
    }
}

TEST_F(Units, TheWalkStepAdvancesEverySixthUpdateWhileWalking) {
    struct Case {
        int clock, state, no_move, step_after;
    } cases[] = {{0, 1, 0, 0}, {1, 1, 0, 3}, {0, 0, 0, 3}, {0, 1, 1, 3}};  // from step 3
    for (const Case& c : cases) {
        anim_clock_6 = c.clock;
        c_unit& u = unit_at(100.0f, 1100.0f, 1, 2);
        u.state = c.state;
        u.no_move = c.no_move;
        u.step = 3;
        update_unit();
        EXPECT_EQ(u.step, c.step_after) << c.clock << " " << c.state << " " << c.no_move;
    }
}

struct DeathCase {
    const char16_t* difficulty;
    int players;
    int hits;
    bool dies;
};

TEST_F(Units, HitsPastTheLimitOfTheGameKill) {
    const DeathCase cases[] = {
        {u"easy", 1, 6, false},   {u"easy", 1, 7, true},    {u"easy", 2, 10, false},  {u"easy", 2, 11, true},
        {u"normal", 1, 9, false}, {u"normal", 1, 10, true}, {u"normal", 2, 12, false}, {u"normal", 2, 13, true},
        {u"hard", 1, 11, false},  {u"hard", 1, 12, true},   {u"hard", 2, 15, false},  {u"hard", 2, 16, true},
        {u"none", 1, 1000, false},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << string_to_utf8(c.difficulty) << ", " << c.players << " players, " << c.hits << " hits");
        difficulty = c.difficulty;
        player_count = c.players;
        c_unit& u = unit_at(100.0f, 1100.0f, 1, 2);
        u.hits = c.hits;
        update_unit();
        EXPECT_EQ(u.dead, c.dies ? 1 : 0);
        EXPECT_EQ(u.remove, c.dies ? 1 : 0);
    }
}

// The kill: the blast sound, an explosion (type 7, strip 1) at the unit's whole-pixel position and
// 160 points to the killer, whatever the kill-score factor says.
TEST_F(Units, ADeadUnitExplodesAndScores160ForItsKiller) {
    struct Case {
        int killer;
        int p1_after, p2_after;
    } cases[] = {{0, 1160, 2000}, {1, 1000, 2160}, {2, 1000, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killer);
        kill_score_factor = 0.5f;
        p1_score = 1000;
        p2_score = 2000;
        enemy_shot_list->clear();
        clear_sounds();
        c_unit& u = unit_at(100.9f, 1100.7f, 1, 2);
        u.hits = 7;
        u.killer = c.killer;
        update_unit();
        EXPECT_EQ(p1_score, c.p1_after);
        EXPECT_EQ(p2_score, c.p2_after);
        ASSERT_EQ(enemy_shot_list->count(), 1);
        const auto blast = enemy_shot_list->first();
        EXPECT_EQ(blast->kind, 7);
        EXPECT_EQ(blast->x, 100.0f);
        EXPECT_EQ(blast->y, 1100.0f);
        EXPECT_EQ(blast->state, 1);
        EXPECT_EQ(sounds(), std::vector<int>{test::k_sound_explo5});
    }
}

struct ShotCase {
    int type;
    int ia;
    float x;        // the shot's point; y 109 (inside the box's rows); the box is (100, 100, 24, 18)
    bool hits;
    int added;
    int hit_after;  // the shot's hit mark
    float fc_after;
};

TEST_F(Units, ShotsHitByTypeWithTheirProbesAndEffects) {
    const ShotCase cases[] = {
        {1, 0, 126.0f, true, 1, 1, 0.0f},   {1, 0, 127.0f, false, 0, 0, 0.0f}, {5, 0, 98.0f, true, 1, 1, 0.0f},
        {5, 0, 97.0f, false, 0, 0, 0.0f},   {0, 0, 110.0f, true, 1, 1, 0.0f},  {6, 0, 110.0f, true, 1, 1, 0.0f},
        {7, 0, 110.0f, false, 0, 0, 0.0f},  {428, 0, 110.0f, false, 0, 0, 0.0f}, {431, 0, 110.0f, true, 1, 1, 0.0f},
        {429, 0, 129.0f, true, 3, 0, 0.0f}, {429, 1, 110.0f, true, 2, 0, 0.0f}, {429, 0, 130.0f, false, 0, 0, 0.0f},
        {429, 0, 95.0f, true, 3, 0, 0.0f},  {429, 0, 94.0f, false, 0, 0, 0.0f},  {430, 0, 126.0f, true, 1, 0, 0.0f},
        {433, 0, 127.0f, false, 0, 0, 0.0f}, {433, 0, 110.0f, true, 1, 0, 0.0f}, {432, 0, 110.0f, true, 5, -1, 8.0f},
        {432, 1, 110.0f, true, 8, -1, 8.0f}, {432, 2, 110.0f, true, 0, -1, 8.0f}, {432, 1, 127.0f, false, 0, 0, 0.0f},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " ia " << c.ia << " at x " << c.x);
        player_shot_list->clear();
        clear_sounds();
        c_unit& u = unit_at(112.0f, 1100.0f, 1, 2);
        u.hits = 2;
        u.killer = 0;
        const auto shot = place_player_shot(c.type, c.x, 109.0f, 0, c.ia, 1);
        hit_unit_with_player_shots(100, 100, 24, 18);
        EXPECT_EQ(u.hits, 2 + c.added);
        EXPECT_EQ(u.killer, c.hits ? 1 : 0);
        EXPECT_EQ(shot->state, c.hits ? 1 : 0);
        EXPECT_EQ(shot->hit, c.hit_after);
        EXPECT_EQ(shot->fc, c.fc_after);
        EXPECT_EQ(sounds(), c.hits ? std::vector<int>{test::k_sound_damage} : std::vector<int>{});
    }
}

TEST_F(Units, ASpentShotAndAShotOnTheRowsEdgesHitAsTheProbeSays) {
    c_unit& u = unit_at(112.0f, 1100.0f, 1, 2);
    const auto spent = place_player_shot(1, 110.0f, 109.0f, 1, 0, 0);
    const auto top = place_player_shot(1, 110.0f, 98.0f, 0, 0, 0);      // probe rows 96..100
    const auto above = place_player_shot(1, 110.0f, 97.0f, 0, 0, 0);    // rows 95..99
    const auto bottom = place_player_shot(1, 110.0f, 120.0f, 0, 0, 0);  // rows 118..122
    const auto below = place_player_shot(1, 110.0f, 121.0f, 0, 0, 0);
    hit_unit_with_player_shots(100, 100, 24, 18);
    EXPECT_EQ(u.hits, 2);
    EXPECT_EQ(spent->hit, 0);
    EXPECT_EQ(top->state, 1);
    EXPECT_EQ(above->state, 0);
    EXPECT_EQ(bottom->state, 1);
    EXPECT_EQ(below->state, 0);
}

// Sparks count only on updates where anim_clock_3 is 0, and are not used up.
TEST_F(Units, SparksHitOnlyOnEveryThirdUpdateAndStay) {
    struct Case {
        int clock, kind;
        float x;
        int added;
    } cases[] = {{0, 1, 110.0f, 1}, {1, 1, 110.0f, 0}, {2, 1, 110.0f, 0}, {0, 4, 110.0f, 0},
                 {0, 1, 126.0f, 1}, {0, 1, 127.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "clock " << c.clock << " kind " << c.kind << " x " << c.x);
        particle_list->clear();
        anim_clock_3 = c.clock;
        c_unit& u = unit_at(112.0f, 1100.0f, 1, 2);
        place_particle(c.kind, c.x, 109.0f, 1, 0.0f, 0);
        hit_unit_with_player_shots(100, 100, 24, 18);
        hit_unit_with_player_shots(100, 100, 24, 18);
        EXPECT_EQ(u.hits, 2 * c.added);
        EXPECT_EQ(u.killer, c.added > 0 ? 1 : 0);
        EXPECT_EQ(particle_list->count(), 1);
    }
}

// The unit at (100, 100): body (87, 94, 24, 18), head (92, 88, 14, 6); the player's rectangle is
// (x + 13, y + 11, 11, 20).
struct TouchCase {
    const char* what;
    float x, y;
    int state, no_hit;
    bool killed;
};

TEST_F(Units, ATouchKillsThePlayerThroughEitherBoxOnce) {
    const TouchCase cases[] = {
        {"body's left edge", 63.0f, 83.0f, 0, 0, true},    {"a pixel left of the body", 62.0f, 83.0f, 0, 0, false},
        {"body's right edge", 98.0f, 83.0f, 0, 0, true},   {"a pixel right of it", 99.0f, 83.0f, 0, 0, false},
        {"body's bottom edge", 80.0f, 101.0f, 0, 0, true}, {"a pixel below it", 80.0f, 102.0f, 0, 0, false},
        {"head's top edge", 85.0f, 57.0f, 0, 0, true},     {"a pixel above it", 85.0f, 56.0f, 0, 0, false},
        {"both boxes", 85.0f, 75.0f, 0, 0, true},          {"protected", 85.0f, 75.0f, 0, 1, false},
        {"walking", 85.0f, 75.0f, 8, 0, true},             {"dying", 85.0f, 75.0f, 9, 0, false},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.what);
        area6_player_list->clear();
        unit_list->clear();
        clear_sounds();
        unit_at(100.0f, 100.0f, 1, 2);  // asleep: it only stands there
        const auto p = player_at(0, c.x, c.y, {30, 30});
        p->state = c.state;
        p->no_hit = c.no_hit;
        update_unit_list();
        EXPECT_EQ(p->lives, c.killed ? 2 : 3);
        EXPECT_EQ(p->state, c.killed ? 9 : c.state);
        EXPECT_EQ(sounds(), c.killed ? std::vector<int>{test::k_sound_dead} : std::vector<int>{});
    }
}

TEST_F(Units, QuadropodKillsCountsTheUnitsInViewEveryPass) {
    // Asleep by rule 2 (progress 0): they stand still.
    const auto in_view_1 = spawn_unit(10, 1010, 1, 2);
    const auto in_view_2 = spawn_unit(300, 1200, 2, 2);
    const auto out_of_view = spawn_unit(100, 1240, 1, 2);  // on the view's bottom edge: out
    update_unit_list();
    EXPECT_EQ(quadropod_kills, 2);
    EXPECT_TRUE(in_view_1->on_screen);
    EXPECT_FALSE(out_of_view->on_screen);
    camera_x = 300.0f;  // the view's left margin moves to x 290: the unit at x 10 leaves it
    update_unit_list();
    EXPECT_EQ(quadropod_kills, 1);
    EXPECT_TRUE(in_view_2->on_screen);
}

// A removed unit leaves the list and every cell it held round its own, and gives its path back; a
// unit on the grid's corner clears only cells inside the grid.
TEST_F(Units, RemovalClearsTheThreeByThreeCellsAndTheList) {
    const auto other = spawn_unit(190, 210, 1, 2);
    unit_grid->set_cell(other, 9, 10);
    c_unit& u = unit_at(210.0f, 210.0f, 1, 2);
    const std::shared_ptr<c_unit> held = current_unit;
    for (const Cell& c : {Cell{10, 10}, Cell{11, 11}, Cell{9, 9}, Cell{11, 9}}) unit_grid->set_cell(held, c.first, c.second);
    unit_grid->set_cell(held, 12, 10);  // two cells away: not its own any more
    u.remove = 1;
    update_unit_list();
    EXPECT_EQ(unit_list->count(), 1);
    EXPECT_EQ(unit_list->first(), other);
    EXPECT_EQ(cells_holding(held), 1);
    EXPECT_EQ(unit_grid->get_cell(12, 10), held);
    EXPECT_EQ(unit_grid->get_cell(9, 10), other);
    EXPECT_EQ(held->path->length(), 0);

    c_unit& corner = unit_at(5.0f, 5.0f, 1, 2);
    unit_grid->set_cell(current_unit, 0, 0);
    unit_grid->set_cell(current_unit, 1, 1);
    const std::shared_ptr<c_unit> corner_held = current_unit;
    corner.remove = 1;
    update_unit_list();
    EXPECT_EQ(cells_holding(corner_held), 0);
    EXPECT_EQ(unit_list->count(), 1);
}

TEST_F(Units, TheOnlineClientKeepsNoUnits) {
    struct Case {
        int steam, active, role;
        bool removed;
    } cases[] = {{1, 1, 2, true}, {0, 1, 2, false}, {1, 0, 2, false}, {1, 1, 1, false}};
    for (const Case& c : cases) {
        unit_list->clear();
        steam_running = c.steam;
        netplay_active = static_cast<uint8_t>(c.active);
        netplay_role = c.role;
        spawn_unit(100, 1100, 1, 2);
        update_unit_list();
        EXPECT_EQ(unit_list->count(), c.removed ? 0 : 1) << c.steam << c.active << c.role;
    }
}

// ---- Walking ------------------------------------------------------------------------------------

// Straight along a row at speed 0.5 the unit takes 40 updates to the next cell's centre and stands
// exactly on it; a diagonal step takes 57.
TEST_F(Units, AStraightStepTakes40UpdatesAndADiagonal57LandingOnTheCentre) {
    struct Case {
        const char* what;
        Cell player_tile;
        int updates;
        float x, y;  // where the step lands
    } cases[] = {{"east", {20, 10}, 40, 230.0f, 210.0f}, {"south-east", {20, 20}, 57, 230.0f, 230.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        init_unit_grid(grid_rows + 1, grid_cols + 1);
        unit_list->clear();
        area6_player_list->clear();
        player_at(0, 700.0f, 700.0f, c.player_tile);
        c_unit& u = unit_at(210.0f, 210.0f);
        for (int i = 1; i < c.updates; ++i) update_unit_list();
        EXPECT_EQ(u.state, 1);
        EXPECT_EQ(u.path_index, 1);
        EXPECT_NE(std::make_pair(u.x, u.y), std::make_pair(c.x, c.y)) << "arrived an update early";
        update_unit_list();
        EXPECT_EQ(u.x, c.x);
        EXPECT_EQ(u.y, c.y);
        EXPECT_EQ(u.waypoint_x, c.x);
        EXPECT_EQ(u.waypoint_y, c.y);
    }
}

// Standing on its cell the unit holds it; the cell of the next path point is reserved.
TEST_F(Units, AWalkingUnitHoldsItsCellAndReservesTheNext) {
    player_at(0, 700.0f, 700.0f, {20, 10});
    c_unit& u = unit_at(210.0f, 210.0f);
    update_unit_list();
    EXPECT_EQ(path_of(u).front(), (Cell{10, 10}));
    EXPECT_EQ(unit_grid->get_cell(10, 10), current_unit);
    EXPECT_EQ(unit_grid->get_cell(11, 10), current_unit);
    EXPECT_EQ(cells_holding(current_unit), 2);
    EXPECT_EQ(u.blocker, nullptr);
}

// A next cell held by a walking unit that is not coming along this path: wait (3). Held by a
// standing unit: search again round it.
TEST_F(Units, AWalkingUnitInTheNextCellIsWaitedForAStandingOneIsWalkedRound) {
    struct Case {
        int other_state;
        int state_after;
    } cases[] = {{1, 3}, {0, 1}, {2, 1}, {3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other_state);
        init_unit_grid(grid_rows + 1, grid_cols + 1);
        unit_list->clear();
        const auto other = spawn_unit(230, 210, 1, 0);
        other->state = c.other_state;
        unit_grid->set_cell(other, 11, 10);
        c_unit& u = unit_at(210.0f, 210.0f);
        u.state = 1;
        u.target_x = 290;
        u.target_y = 210;
        set_path(u, {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}}, 0);
        const int searches_before = astar_search_id;
        advance_unit_waypoint();
        EXPECT_EQ(u.blocker, other);
        EXPECT_EQ(u.state, c.state_after);
        if (c.state_after == 3) {
            EXPECT_EQ(astar_search_id, searches_before);
            EXPECT_EQ(u.path_index, 1);
            continue;
        }
        EXPECT_EQ(astar_search_id, searches_before + 5);
        const std::vector<Cell> path = path_of(u);
        for (const Cell& p : path) EXPECT_NE(p, (Cell{11, 10}));
        EXPECT_EQ(path.back(), (Cell{14, 10}));
    }
}

// The own cell among the next three path points: the unit across the way walks towards it along
// the path, so it searches again instead of waiting.
TEST_F(Units, TheOwnCellIsOnThePathWithinTheNextThreePoints) {
    struct Case {
        std::vector<Cell> points;
        int index;
        int on_path;
    } cases[] = {
        {{{10, 10}, {11, 10}}, 1, 0},
        {{{9, 10}, {10, 10}, {11, 10}}, 1, 1},
        {{{9, 10}, {11, 10}, {10, 10}}, 1, 1},
        {{{9, 10}, {11, 10}, {12, 10}, {10, 10}}, 1, 1},
        {{{9, 10}, {11, 10}, {12, 10}, {13, 10}, {10, 10}}, 1, 0},
        {{{9, 10}, {11, 10}}, 1, 0},  // a point past the path's end is not read
    };
    for (const Case& c : cases) {
        c_unit& u = unit_at(210.0f, 210.0f);
        set_path(u, c.points, c.index);
        if (c.points.size() == 2 && c.points[0] == Cell{9, 10}) {
            u.path->poke_short(8, 10);  // point 2 would be the own cell, but the path ends at 1
            u.path->poke_short(10, 10);
        }
        EXPECT_EQ(is_unit_cell_on_path(), c.on_path) << c.points.size();
    }
}

// Two units stepping across each other's diagonal: the first to re-plan holds its own cell and the
// one it walks to, which are the corner cells of the second one's step.
TEST_F(Units, TwoUnitsCrossingDiagonallyTheSecondFindsTheFirstAsItsBlocker) {
    c_unit& first = unit_at(230.0f, 210.0f);
    const std::shared_ptr<c_unit> a = current_unit;
    first.state = 1;
    set_path(first, {{11, 10}, {10, 11}}, 0);
    advance_unit_waypoint();
    EXPECT_EQ(first.blocker, nullptr);
    EXPECT_EQ(unit_grid->get_cell(10, 11), a);

    c_unit& second = unit_at(210.0f, 210.0f);
    second.state = 1;
    second.target_x = 230;
    second.target_y = 230;
    set_path(second, {{10, 10}, {11, 11}}, 0);
    advance_unit_waypoint();
    EXPECT_EQ(second.blocker, a);
    EXPECT_EQ(second.state, 3) << "the first walks on: wait for it";
}

struct ReplanCase {
    int wake, state, path_index;
    bool searches;
};

TEST_F(Units, TheTargetIsChosenAgainWhenNotWalkingOrAtPathPoint3) {
    const ReplanCase cases[] = {
        {0, 1, 2, false}, {0, 1, 3, true}, {0, 1, 4, false}, {0, 0, 5, true},
        {0, 2, 0, true},  {0, 3, 2, true}, {1, 0, 0, false},
    };
    player_at(0, 700.0f, 700.0f, {20, 10});
    for (const ReplanCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "wake " << c.wake << " state " << c.state << " point " << c.path_index);
        unit_grid->cells.assign(unit_grid->cells.size(), nullptr);
        c_unit& u = unit_at(210.0f, 210.0f, 1, c.wake);
        u.state = c.state;
        set_path(u, {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 10}}, c.path_index);
        const int before = astar_search_id;
        choose_unit_target();
        EXPECT_EQ(astar_search_id, before + (c.searches ? 5 : 0));
        if (!c.searches) continue;
        EXPECT_EQ(u.state, 1);
        EXPECT_EQ(u.target_x, 410);
        EXPECT_EQ(u.target_y, 210);
        EXPECT_EQ(u.path_index, 0);
        EXPECT_EQ(path_of(u).back(), (Cell{20, 10}));
    }
}

// Two players: one search towards each, then the shorter path; equal lengths go to player 1, so a
// unit halfway between them chases player 1 whichever of them is listed first.
TEST_F(Units, OfTwoPlayersTheNearerIsChasedAndATieGoesToPlayer1) {
    struct Case {
        Cell p1, p2;
        bool p2_first;
        Cell chased;
        int p1_length, p2_length;
    } cases[] = {
        {{14, 10}, {6, 10}, false, {14, 10}, 4, 4},
        {{14, 10}, {6, 10}, true, {14, 10}, 4, 4},
        {{15, 10}, {6, 10}, false, {6, 10}, 5, 4},
        {{13, 10}, {6, 10}, true, {13, 10}, 3, 4},
    };
    players_in_play = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "p1 " << c.p1.first << ", p2 " << c.p2.first << (c.p2_first ? ", p2 first" : ""));
        area6_player_list->clear();
        unit_grid->cells.assign(unit_grid->cells.size(), nullptr);
        if (c.p2_first) player_at(1, 0.0f, 0.0f, c.p2);
        player_at(0, 0.0f, 0.0f, c.p1);
        if (!c.p2_first) player_at(1, 0.0f, 0.0f, c.p2);
        c_unit& u = unit_at(210.0f, 210.0f);
        const int before = astar_search_id;
        choose_unit_target();
        EXPECT_EQ(astar_search_id, before + 15);
        EXPECT_EQ(u.p1_path_length, c.p1_length);
        EXPECT_EQ(u.p2_path_length, c.p2_length);
        EXPECT_EQ(u.target2_x, c.p2.first * 20 + 10);
        EXPECT_EQ(std::make_pair(u.target_x, u.target_y), std::make_pair(c.chased.first * 20 + 10, c.chased.second * 20 + 10));
        EXPECT_EQ(path_of(u).back(), c.chased);
    }
}

struct ZoneCase {
    Cell tile;
    int zone;  // 0 none, 1 the lower middle, 2 the upper right
};

// A player in a zone sends every awake unit that is not roaming yet to its own random cell of the
// zone's block (x first, then y); a sleeping unit stays, and a roaming one draws nothing more and
// never chases a player again.
TEST_F(Units, APlayerInAZoneMakesEveryAwakeUnitRoam) {
    const ZoneCase cases[] = {
        {{31, 130}, 1}, {{33, 140}, 1}, {{30, 130}, 0}, {{34, 130}, 0}, {{32, 129}, 0},
        {{41, 97}, 2},  {{54, 0}, 2},   {{40, 97}, 0},  {{41, 98}, 0},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "player at cell (" << c.tile.first << ", " << c.tile.second << ")");
        area6_player_list->clear();
        unit_list->clear();
        unit_grid->cells.assign(unit_grid->cells.size(), nullptr);
        player_at(0, 0.0f, 0.0f, c.tile);
        const auto first = spawn_unit(210, 210, 1, 0);
        const auto asleep = spawn_unit(250, 210, 1, 1);
        const auto second = spawn_unit(290, 210, 2, 0);
        camera_y = 2500.0f;  // the sleeper's rule does not hold
        random_seed = 4321;
        for (const auto& u : {first, second}) {
            current_unit = u;
            choose_unit_target();
        }
        current_unit = asleep;
        choose_unit_target();
        EXPECT_EQ(asleep->roaming, 0);
        if (c.zone == 0) {
            EXPECT_EQ(first->roaming, 0);
            EXPECT_EQ(random_seed, 4321);
            EXPECT_EQ(first->target_x, c.tile.first * 20 + 10);
            continue;
        }
        random_seed = 4321;
        for (const auto& u : {first, second}) {
            const float rx = math_rnd(1.0f);
            const float ry = math_rnd(1.0f);
            const int x = c.zone == 1 ? 590 + 20 * static_cast<int>(rx * 7.0f) : 810 + 20 * static_cast<int>(rx * 15.0f);
            const int y = c.zone == 1 ? 2170 + 20 * static_cast<int>(ry * 3.0f) : 2410 + 20 * static_cast<int>(ry * 15.0f);
            EXPECT_EQ(u->roaming, 1);
            EXPECT_EQ(std::make_pair(u->target_x, u->target_y), std::make_pair(x, y));
            EXPECT_EQ(u->state, 1);
        }

        // Roaming: no more draws, and the player is not chased when it leaves the zone.
        const int seed = random_seed;
        const std::pair<int, int> kept{first->target_x, first->target_y};
        area6_player_list->first()->tile_x = 5;
        area6_player_list->first()->tile_y = 100;
        first->state = 0;
        current_unit = first;
        choose_unit_target();
        EXPECT_EQ(random_seed, seed);
        EXPECT_EQ(std::make_pair(first->target_x, first->target_y), kept);
    }
}

}  // namespace test_unit_grid
}  // namespace zv
