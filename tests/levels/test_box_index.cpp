// The boxes-by-x walk: for any span, and for a span that moves during the walk, it hands out, in
// list order, every box whose x edges meet the span; it follows the list as boxes come and go, and
// a box reaching past the indexed columns is handed to every walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/entities.h"
#include "data/globals.h"
#include "levels/box_index.h"
#include "levels/colbox.h"

namespace zv {
namespace test_box_index {

class BoxIndex : public ::testing::Test {
protected:
    void SetUp() override {
        init_globals();
        create_entity_lists();
    }
    void TearDown() override { init_globals(); }

    static std::shared_ptr<c_colbox> add(int x, int w) {
        auto box = std::make_shared<c_colbox>();
        box->x = x;
        box->y = 0;
        box->w = w;
        box->h = 10;
        colbox_list->add_last(box);
        return box;
    }
};

bool meets(const c_colbox& box, int64_t left, int64_t right) {
    const int64_t x = box.x, box_right = int64_t{box.x} + box.w;
    return std::min(x, box_right) <= right && left <= std::max(x, box_right);
}

// The boxes the walk hands out that meet the span (it may hand out others: the walker tests them).
std::vector<const c_colbox*> walked(BoxesAcross walk, int64_t left, int64_t right) {
    std::vector<const c_colbox*> out;
    while (const std::shared_ptr<c_colbox>* held = walk.next())
        if (meets(**held, left, right)) out.push_back(held->get());
    return out;
}

std::vector<const c_colbox*> every_box_meeting(int64_t left, int64_t right) {
    std::vector<const c_colbox*> out;
    for (const std::shared_ptr<c_colbox>& box : *colbox_list)
        if (meets(*box, left, right)) out.push_back(box.get());
    return out;
}

// A level's worth of boxes, in no order of x: slope steps, a long floor over many columns, boxes
// reaching past the columns at either end, one of negative width, one without width and one whose
// right edge wraps.
TEST_F(BoxIndex, HandsOutEveryBoxMeetingTheSpanInListOrder) {
    for (int i = 0; i < 120; ++i) add((i * 7919) % 7000, 4 + (i % 3));  // slope steps, scattered
    add(0, 2563);                                                        // a long floor
    add(-5000, 200);                                                     // left of the columns
    add(70000, 50);                                                      // right of them
    add(3000, -40);                                                      // negative width
    add(INT_MAX - 10, 100);                                              // right edge wraps
    add(2600, 0);                                                        // no width at all
    struct Span {
        int64_t left, right;
    };
    const std::vector<Span> spans = {{0, 0},         {63, 64},         {2560, 2600},  {2960, 2970}, {-10000, -4000},
                                     {69990, 70010}, {100000, 200000}, {-50, 7100},   {2600, 2600}, {4000, 4100},
                                     {127, 128},     {INT_MIN, INT_MAX}};
    for (const Span& s : spans)
        EXPECT_EQ(walked(BoxesAcross(s.left, s.right), s.left, s.right), every_box_meeting(s.left, s.right))
            << s.left << ".." << s.right;
}

TEST_F(BoxIndex, TheWholeListWalkHandsOutEveryBox) {
    for (int i = 0; i < 50; ++i) add(i * 130, 20);
    std::vector<const c_colbox*> out;
    BoxesAcross walk = BoxesAcross::all();
    while (const std::shared_ptr<c_colbox>* held = walk.next()) out.push_back(held->get());
    EXPECT_EQ(out, every_box_meeting(INT64_MIN, INT64_MAX));
}

// A walker that moves mid-walk sees every later box against where it now stands, never a box
// before the one it was handed, and never one twice.
TEST_F(BoxIndex, AMovedSpanGoesOnFromTheBoxLastHandedOut) {
    std::vector<std::shared_ptr<c_colbox>> boxes;
    for (int i = 0; i < 40; ++i) boxes.push_back(add(i % 2 == 0 ? 100 + i : 900 + i, 10));  // near 100 and 900, alternating
    BoxesAcross walk(90, 160);
    std::vector<const c_colbox*> out;
    while (const std::shared_ptr<c_colbox>* held = walk.next()) {
        if (!meets(**held, 90, 160) && !meets(**held, 890, 960)) continue;
        out.push_back(held->get());
        if (out.size() == 5) walk.reach(890, 960);  // the walker steps far right
    }
    // Boxes 0, 2, 4, 6, 8 near 100, then from list position 9 on the ones near 900.
    std::vector<const c_colbox*> expected;
    for (int i : {0, 2, 4, 6, 8}) expected.push_back(boxes[static_cast<size_t>(i)].get());
    for (int i = 9; i < 40; i += 2) expected.push_back(boxes[static_cast<size_t>(i)].get());
    EXPECT_EQ(out, expected);
}

TEST_F(BoxIndex, FollowsTheListAsBoxesComeAndGo) {
    const std::shared_ptr<c_colbox> first = add(500, 10);
    EXPECT_EQ(walked(BoxesAcross(490, 520), 490, 520), std::vector<const c_colbox*>{first.get()});
    const std::shared_ptr<c_colbox> second = add(505, 10);
    EXPECT_EQ(walked(BoxesAcross(490, 520), 490, 520), (std::vector<const c_colbox*>{first.get(), second.get()}));
    colbox_list->remove_each(first);
    EXPECT_EQ(walked(BoxesAcross(490, 520), 490, 520), std::vector<const c_colbox*>{second.get()});
    // A new world's list, even one with the same number of changes, is walked afresh.
    create_entity_lists();
    const std::shared_ptr<c_colbox> other = add(505, 10);
    add(600, 10);
    colbox_list->remove_each(colbox_list->last());
    EXPECT_EQ(walked(BoxesAcross(490, 520), 490, 520), std::vector<const c_colbox*>{other.get()});
}

TEST_F(BoxIndex, AListChangedDuringAWalkEndsTheProgram) {
    add(100, 10);
    add(110, 10);
    EXPECT_DEATH(
        {
            BoxesAcross walk(0, 200);
            walk.next();
            add(120, 10);
            walk.next();
        },
        "entity list changed");
}

}  // namespace test_box_index
}  // namespace zv
