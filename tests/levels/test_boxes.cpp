// The terrain boxes: the three builders on small tables and on area 1's own, the window the box
// pass keeps live around the view, every area's expiry rule, the one-frame delay of a removal, and
// the area-1 arena clearing its boxes through the pass.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "actors/actor_test_support.h"
#include "actors/projectile.h"
#include "actors/shots/shot_passes.h"
#include "data/entities.h"
#include "data/level_tables.h"
#include "data/progress.h"
#include "data/world.h"
#include "levels/colbox.h"
#include "levels/level_builders.h"

namespace zv::test {
namespace test_boxes {

// The expected fields of one box, in the order the builders read a record: x, y, w, h, then kind.
struct Box {
    int x, y, w, h, kind;
};

// Each test starts in area 1 with the camera at the origin, so area 1's window and expiry rules
// apply unless a case sets another area.
class Boxes : public ActorWorld {
protected:
    void SetUp() override {
        ActorWorld::SetUp();
        current_area = 1;
        camera_x = 0.0f;
        camera_y = 0.0f;
    }
    // Copies the shared pointers in list order, so a test can index them and compare whole vectors
    // even after the list changes.
    static std::vector<std::shared_ptr<c_colbox>> boxes() {
        std::vector<std::shared_ptr<c_colbox>> all;
        for (const auto& b : *colbox_list) all.push_back(b);
        return all;
    }
    static void expect_box(const c_colbox& got, const Box& want) {
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.w, want.w);
        EXPECT_EQ(got.h, want.h);
        EXPECT_EQ(got.box_kind, want.kind);
    }
    // One box of the given place and size, made by the box builder.
    static std::shared_ptr<c_colbox> build_one(int x, int y, int w, int h, int kind = 0) {
        // A single five-int record; a last start of 0 makes the builder read just this record, as
        // the zero case of the builder test shows, and leaves current_colbox on the new box.
        const int record[] = {x, y, w, h, kind};
        build_collision_boxes(record, 0);
        return current_colbox;
    }
    // Compares pointers, not fields: a different box with the same x, y, w and h does not count as
    // listed.
    static bool listed(const std::shared_ptr<c_colbox>& box) {
        for (const auto& b : *colbox_list)
            if (b == box) return true;
        return false;
    }
};

// ---- Builders ---------------------------------------------------------------------------------------

TEST_F(Boxes, BoxBuilderMakesOneBoxPerRecordUpToTheLastStart) {
    // Three records; the second is an exact copy of the first, and both are built.
    const int table[] = {10, 20, 30, 40, 0,  10, 20, 30, 40, 0,  -5, 7, 2563, 3000, 2};
    // Records are five ints, so last starts 0, 5 and 10 cover one, two and three records, and -5
    // covers none.
    const struct Case {
        int last_start;
        std::vector<Box> built;
    } cases[] = {
        {-5, {}},
        {0, {{10, 20, 30, 40, 0}}},
        {5, {{10, 20, 30, 40, 0}, {10, 20, 30, 40, 0}}},
        {10, {{10, 20, 30, 40, 0}, {10, 20, 30, 40, 0}, {-5, 7, 2563, 3000, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "last start " << c.last_start);
        // Both the list and current_colbox are reset, so the final check sees only this build;
        // with last start -5 nothing is built and current_colbox must stay null.
        colbox_list->clear();
        current_colbox = nullptr;
        build_collision_boxes(table, c.last_start);
        const auto made = boxes();
        ASSERT_EQ(made.size(), c.built.size());
        for (size_t i = 0; i < made.size(); ++i) {
            expect_box(*made[i], c.built[i]);
            // A new box waits for the box pass to make it active; nothing else is set.
            EXPECT_EQ(made[i]->active, 0);
            EXPECT_EQ(made[i]->flag, 0);
            EXPECT_EQ(made[i]->remove, 0);
            EXPECT_EQ(made[i]->expire, 0);
        }
        EXPECT_EQ(current_colbox, made.empty() ? nullptr : made.back());
    }
}

TEST_F(Boxes, AreaOneBoxTableBuildsThirtyFourBoxesEndingOnItsLastRecord) {
    // 165 is the start of the 34th record, since 165 / 5 + 1 = 34, which is the count checked
    // below.
    const int last = last_record_start(area1_box_table, k_box_record_size);
    ASSERT_EQ(last, 165);
    build_collision_boxes(area1_box_table, last);
    const auto made = boxes();
    ASSERT_EQ(made.size(), 34u);
    // Reads the raw table, so the first and last boxes are checked against the table's own records
    // rather than copied numbers.
    const auto at = [](int i) { return area1_box_table[static_cast<size_t>(i)]; };
    expect_box(*made.back(), {at(165), at(166), at(167), at(168), at(169)});
    expect_box(*made.front(), {at(0), at(1), at(2), at(3), at(4)});
    EXPECT_EQ(current_colbox, made.back());
}

// step_dx and step_dy are the offsets between neighbouring boxes; in areas 1, 3 and 5 x steps by
// the width and y by one, while area 6 steps 1 across and 2 up or down whatever the width.
TEST_F(Boxes, SlopesBuildOneStepPerCountRisingOrFalling) {
    struct Case {
        const char* what;
        int area;
        bool rising;
        int n, x, y, w, h, kind;
        Box first, last;
        int step_dx, step_dy;
    };
    // Worked: rising w 3 with 5 steps ends at x 100 + 4*3 = 112, y 200 - 4 = 196; area 6 rising
    // ends at 100 + 4 = 104, 200 - 2*4 = 192; the long slope ends at 172*2 = 344, 300 - 172 = 128.
    const Case cases[] = {
        {"rising w 3", 1, true, 5, 100, 200, 3, 23, 0, {100, 200, 3, 23, 0}, {112, 196, 3, 23, 0}, 3, -1},
        {"falling w 4", 3, false, 6, 50, 80, 4, 2, 1, {50, 80, 4, 2, 1}, {70, 85, 4, 2, 1}, 4, 1},
        {"rising w 2, long", 5, true, 173, 0, 300, 2, 10, 0, {0, 300, 2, 10, 0}, {344, 128, 2, 10, 0}, 2, -1},
        {"area 6 rising", 6, true, 5, 100, 200, 20, 30, 0, {100, 200, 20, 30, 0}, {104, 192, 20, 30, 0}, 1, -2},
        {"area 6 falling", 6, false, 4, 10, 10, 30, 20, 1, {10, 10, 30, 20, 1}, {13, 16, 30, 20, 1}, 1, 2},
        {"one step", 1, false, 1, 7, 9, 2, 3, 0, {7, 9, 2, 3, 0}, {7, 9, 2, 3, 0}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        colbox_list->clear();
        current_area = c.area;
        // A slope record is six ints: the step count first, then x, y, w, h and kind.
        const int record[] = {c.n, c.x, c.y, c.w, c.h, c.kind};
        // Both builders take the same arguments, so one pointer picks between them.
        const auto builder = c.rising ? build_rising_slope : build_falling_slope;
        builder(std::span<const int>(record), 0);
        const auto made = boxes();
        ASSERT_EQ(made.size(), static_cast<size_t>(c.n));
        expect_box(*made.front(), c.first);
        expect_box(*made.back(), c.last);
        for (size_t i = 1; i < made.size(); ++i) {
            EXPECT_EQ(made[i]->x - made[i - 1]->x, c.step_dx) << "step " << i;
            EXPECT_EQ(made[i]->y - made[i - 1]->y, c.step_dy) << "step " << i;
        }
        EXPECT_EQ(current_colbox, made.back());
    }
}

TEST_F(Boxes, SlopeTablesWalkEveryRecordAndSkipEmptyOnes) {
    // Three records: two steps, none, three steps; then the same table cut short.
    const int table[] = {2, 0, 100, 4, 5, 0,  0, 500, 500, 4, 5, 0,  3, 40, 60, 2, 5, 1};
    const struct Case {
        bool rising;
        int last_start;
        std::vector<Box> built;
    } cases[] = {
        {true, 12, {{0, 100, 4, 5, 0}, {4, 99, 4, 5, 0}, {40, 60, 2, 5, 1}, {42, 59, 2, 5, 1}, {44, 58, 2, 5, 1}}},
        {false, 12, {{0, 100, 4, 5, 0}, {4, 101, 4, 5, 0}, {40, 60, 2, 5, 1}, {42, 61, 2, 5, 1}, {44, 62, 2, 5, 1}}},
        {true, 6, {{0, 100, 4, 5, 0}, {4, 99, 4, 5, 0}}},
        {true, -6, {}},
        {false, -6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.rising ? "rising" : "falling") << " last start " << c.last_start);
        colbox_list->clear();
        const auto builder = c.rising ? build_rising_slope : build_falling_slope;
        builder(std::span<const int>(table), c.last_start);
        const auto made = boxes();
        ASSERT_EQ(made.size(), c.built.size());
        for (size_t i = 0; i < made.size(); ++i) expect_box(*made[i], c.built[i]);
    }
}

// ---- The window ----------------------------------------------------------------------------------------

TEST_F(Boxes, WindowEdgesTruncateTheCameraAndExcludeTheEdgeItself) {
    // A box is active only when its right edge x + w lies strictly past L and its left edge x
    // strictly short of R: x 10, w 30 ends on 40 and stays inactive, while w 31 ends on 41 and is
    // active.
    const struct Case {
        const char* what;
        float camera_x;
        int x, w;
        int active;
    } cases[] = {
        // camera 100.7: left edge (int)40.7 = 40, right edge (int)480.7 = 480.
        {"right edge on L", 100.7f, 10, 30, 0},
        {"right edge one past L", 100.7f, 10, 31, 1},
        {"left edge on R", 100.7f, 480, 30, 0},
        {"left edge one short of R", 100.7f, 479, 30, 1},
        {"covering the whole window", 100.7f, -1000, 5000, 1},
        // camera 10.5: the left edge -49.5 truncates towards zero to -49.
        {"right edge on truncated L", 10.5f, -100, 51, 0},
        {"right edge one past truncated L", 10.5f, -100, 52, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        colbox_list->clear();
        camera_x = c.camera_x;
        // Area 1 has no height window, so y 100 and h 10 play no part; only x and w decide.
        auto box = build_one(c.x, 100, c.w, 10);
        update_collision_boxes();
        EXPECT_EQ(box->active, c.active);
        // In area 1 a box outside the window is only left inactive; the pass does not take it off
        // the list.
        EXPECT_TRUE(listed(box));
    }
}

// Here the height edges are inclusive: y 900 with h 49 ends on 949, short of the top edge 950, and
// is inactive, while h 50 ends on 950 and is active; y 1290 is active and y 1291 is not.
TEST_F(Boxes, OnlyTheTopDownAndTowerWindowsHaveAHeight) {
    const struct Case {
        const char* what;
        int area, progress;
        int y, h;
        int active;
    } cases[] = {
        // camera_y 1000: the top edge is 950, the bottom edge 1290.
        {"area 1 far below", 1, 0, 5000, 10, 1},
        {"area 6 wholly above", 6, 0, 900, 49, 0},
        {"area 6 bottom on the top edge", 6, 0, 900, 50, 1},
        {"area 6 top on the bottom edge", 6, 0, 1290, 10, 1},
        {"area 6 wholly below", 6, 0, 1291, 10, 0},
        {"area 7 progress 2 wholly below", 7, 2, 1291, 10, 0},
        {"area 7 progress 0 wholly below", 7, 0, 1291, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        colbox_list->clear();
        current_area = c.area;
        area_progress = c.progress;
        // Camera x 0 puts the box at x 100, w 20 inside the horizontal window, so only its height
        // decides.
        camera_x = 0.0f;
        camera_y = 1000.0f;
        auto box = build_one(100, c.y, 20, c.h);
        update_collision_boxes();
        EXPECT_EQ(box->active, c.active);
    }
}

// ---- Expiry -----------------------------------------------------------------------------------------------

TEST_F(Boxes, EachAreaExpiresTheBoxesItNoLongerNeeds) {
    // Each field sets a piece of area state that the pass reads before a box is tested against
    // that area's rule.
    struct Case {
        const char* what;
        int area, progress, section, route, players;
        float camera_x, camera_y;
        int x, y, w, h;
        bool removed;
    };
    // Each pair differs by one unit at a threshold: a right edge of 2399 goes and 2400 stays in
    // area 5's first section; 3499 against 3500 on the lower route, whatever the camera; 3999
    // against 4000 behind the camera on the upper route.
    const Case cases[] = {
        {"area 1 never expires", 1, 5, 1, 2, 2, 9000.0f, 0.0f, 0, 0, 10, 10, false},
        {"area 4 never expires", 4, 3, 1, 2, 2, 9000.0f, 0.0f, 0, 0, 10, 10, false},
        {"area 5 first section, behind 2400", 5, 0, 1, 0, 1, 0.0f, 0.0f, 2389, 0, 10, 10, true},
        {"area 5 first section, at 2400", 5, 0, 1, 0, 1, 0.0f, 0.0f, 2390, 0, 10, 10, false},
        {"area 5 second section, behind 2400", 5, 0, 2, 0, 1, 0.0f, 0.0f, 2389, 0, 10, 10, false},
        {"area 5 lower route, left of 3500, camera far", 5, 0, 3, 2, 1, 9000.0f, 0.0f, 3489, 0, 10, 10, true},
        {"area 5 lower route, left of 3500, camera near", 5, 0, 3, 2, 1, 3000.0f, 0.0f, 3489, 0, 10, 10, true},
        {"area 5 lower route, at 3500", 5, 0, 3, 2, 1, 3000.0f, 0.0f, 3490, 0, 10, 10, false},
        {"area 5 upper route, behind the camera", 5, 0, 3, 1, 1, 4030.5f, 0.0f, 3989, 0, 10, 10, true},
        {"area 5 upper route, at the camera margin", 5, 0, 3, 1, 1, 4030.5f, 0.0f, 3990, 0, 10, 10, false},
        {"area 6 progress 1, below the view", 6, 1, 0, 0, 1, 0.0f, 100.0f, 0, 391, 10, 10, true},
        {"area 6 progress 11, on the margin", 6, 11, 0, 0, 1, 0.0f, 100.0f, 0, 390, 10, 10, false},
        {"area 6 progress 7, above the view", 6, 7, 0, 0, 1, 0.0f, 100.0f, 0, 30, 10, 19, true},
        {"area 6 progress 7, on the margin", 6, 7, 0, 0, 1, 0.0f, 100.0f, 0, 30, 10, 20, false},
        {"area 6 progress 7, below the view", 6, 7, 0, 0, 1, 0.0f, 100.0f, 0, 391, 10, 10, false},
        {"area 6 progress 3", 6, 3, 0, 0, 1, 0.0f, 100.0f, 0, 391, 10, 10, false},
        {"area 7 progress 2, above and left", 7, 2, 0, 0, 1, 0.0f, 1000.0f, 7999, 900, 10, 69, true},
        {"area 7 progress 2, above at 8000", 7, 2, 0, 0, 1, 0.0f, 1000.0f, 8000, 900, 10, 69, false},
        {"area 7 progress 2, on the margin", 7, 2, 0, 0, 1, 0.0f, 1000.0f, 7999, 900, 10, 70, false},
        {"area 7 progress 3, two players", 7, 3, 0, 0, 2, 0.0f, 0.0f, 5649, 0, 10, 10, true},
        {"area 7 progress 4, two players", 7, 4, 0, 0, 2, 0.0f, 0.0f, 5649, 0, 10, 10, true},
        {"area 7 progress 4, two players, at 5650", 7, 4, 0, 0, 2, 0.0f, 0.0f, 5650, 0, 10, 10, false},
        {"area 7 progress 3, one player", 7, 3, 0, 0, 1, 0.0f, 0.0f, 5649, 0, 10, 10, false},
        {"area 7 progress 5, two players", 7, 5, 0, 0, 2, 0.0f, 0.0f, 5649, 0, 10, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        colbox_list->clear();
        current_area = c.area;
        area_progress = c.progress;
        area_section_step = c.section;
        area5_route = c.route;
        player_count = c.players;
        camera_x = c.camera_x;
        camera_y = c.camera_y;
        auto box = build_one(c.x, c.y, c.w, c.h);
        // A box far right, inside the height of the view, which no rule drops.
        auto keeper = build_one(9000, static_cast<int>(c.camera_y) + 100, 10, 10);
        update_collision_boxes();
        // Expiry takes the box out within this same pass and sets both expire and remove on the
        // box the test still holds.
        EXPECT_EQ(listed(box), !c.removed);
        EXPECT_EQ(box->expire, c.removed ? 1 : 0);
        EXPECT_EQ(box->remove, c.removed ? 1 : 0);
        EXPECT_TRUE(listed(keeper));
    }
}

// A remove mark set between passes leaves the box listed and active until the next pass reaches
// it.
TEST_F(Boxes, ABoxMarkedDuringAFrameLeavesAtTheNextPass) {
    auto first = build_one(10, 10, 10, 10);
    auto marked = build_one(30, 10, 10, 10);
    auto last = build_one(50, 10, 10, 10);
    update_collision_boxes();  // frame k's pass
    marked->remove = 1;        // a script of frame k
    EXPECT_TRUE(listed(marked));
    EXPECT_EQ(marked->active, 1);
    update_collision_boxes();  // frame k + 1's pass
    EXPECT_FALSE(listed(marked));
    const auto left = boxes();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], first);
    EXPECT_EQ(left[1], last);
    // The pass leaves the current box on the last one it tested.
    EXPECT_EQ(current_colbox, last);
}

// Boxes 0, 3 and 6 are marked, so removal happens both at the head of the list and between kept
// neighbours.
TEST_F(Boxes, PassRemovesEveryMarkedBoxAmongNeighbours) {
    // Every third box of a run is marked: the pass takes exactly those out and keeps the order.
    std::vector<std::shared_ptr<c_colbox>> kept;
    for (int i = 0; i < 9; ++i) {
        auto b = build_one(i * 20, 10, 10, 10);
        if (i % 3 == 0)
            b->remove = 1;
        else
            kept.push_back(b);
    }
    update_collision_boxes();
    EXPECT_EQ(boxes(), kept);
}

// ---- The area-1 arena --------------------------------------------------------------------------------

TEST_F(Boxes, ArenaEventClearsTheBoxesRightOf4488AtTheNextPass) {
    // Five five-int records, so a last start of 20 builds all of them; the event keeps a box whose
    // x is at most 4488 and drops any box starting past it.
    const int table[] = {
        0,    200, 4488, 44, 0,  // the floor, starting left of the arena
        4400, 150, 88,   20, 0,  // a ledge ending in the arena
        4488, 100, 30,   10, 0,  // on the line: kept
        4489, 100, 30,   10, 0,  // right of the line
        4560, 0,   40,   244, 0, // the end wall
    };
    // The event clears only with frame 131 and phase 3; frame 130 or phase 2 leaves all five
    // boxes.
    const struct Case {
        int frame, phase;
        std::vector<int> left;  // the x of every box left after the next pass
    } cases[] = {
        {131, 3, {0, 4400, 4488}},
        {130, 3, {0, 4400, 4488, 4489, 4560}},
        {131, 2, {0, 4400, 4488, 4489, 4560}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " phase " << c.phase);
        colbox_list->clear();
        enemy_shot_list->clear();
        // Camera x 4280 puts every box of the table inside the window, so nothing is dropped by
        // position alone.
        camera_x = 4280.0f;
        build_collision_boxes(table, 20);
        update_collision_boxes();
        // The arena shot carries the case's frame; current_enemy_shot and boss_phase are set
        // before the collision, so the event sees this shot and phase.
        auto arena = spawn_enemy_shot(14, 4400, 0, 0, 0.0f, c.frame, 0, 0.0f, 0, 0, 0);
        current_enemy_shot = arena;
        boss_phase = c.phase;
        collide_enemy_shot(*arena);
        EXPECT_EQ(boxes().size(), 5u);  // still there for the rest of the update
        // Only this second pass takes out the boxes the event marked.
        update_collision_boxes();
        std::vector<int> left;
        for (const auto& b : *colbox_list) left.push_back(b->x);
        EXPECT_EQ(left, c.left);
    }
}

// Counts the boxes starting at or left of 4488 before the event; afterwards exactly that many must
// remain, and each of them must still start at or left of the line.
TEST_F(Boxes, ArenaEventOnAreaOneTableKeepsEveryBoxLeftOfTheLine) {
    build_collision_boxes(area1_box_table, last_record_start(area1_box_table, k_box_record_size));
    size_t left_of_line = 0;
    for (const auto& b : *colbox_list)
        if (b->x <= 4488) ++left_of_line;
    auto arena = spawn_enemy_shot(14, 4400, 0, 0, 0.0f, 131, 0, 0.0f, 0, 0, 0);
    boss_phase = 3;
    // The camera is set before the pass, so the window keeps the arena boxes and only the event's
    // marks remove them.
    camera_x = 4280.0f;
    current_enemy_shot = arena;
    collide_enemy_shot(*arena);
    update_collision_boxes();
    EXPECT_EQ(static_cast<size_t>(colbox_list->count()), left_of_line);
    for (const auto& b : *colbox_list) EXPECT_LE(b->x, 4488);
}

}  // namespace test_boxes
}  // namespace zv::test
