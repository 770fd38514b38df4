// Area 4's climb with the real player: the shaft's boxes built from its table, a player standing on
// one platform of the way jumps (straight up, or holding left or right from take-off to landing)
// from some point of it and comes down standing on the next. The view rises only while the player
// is in the air, as the one-player camera of the shaft does, so the platforms' landing line holds.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/level_tables.h"
#include "levels/level_builders.h"
#include "jump_landings.h"

namespace zv::test {
namespace test_area4_climb {

using Box = WayBox;

Box box_record(std::size_t i) {
    const std::size_t at = i * k_box_record_size;
    return {area4_box_table[at], area4_box_table[at + 1], area4_box_table[at + 2], area4_box_table[at + 3],
            area4_box_table[at + 4]};
}

class Area4Climb : public JumpLandings {
protected:
    void build_area() override {
        fresh_world();
        current_area = 4;
        build_collision_boxes(area4_box_table, last_record_start(area4_box_table, k_box_record_size));
        // The box pass puts the boxes near the view in play; this frame has no box pass, so all are.
        for (const std::shared_ptr<c_colbox>& box : *colbox_list) box->active = 1;
    }

    // The shaft's camera: x stays 0; the view's top is 130 above a player in the air and never falls.
    void follow(const std::shared_ptr<c_player>& p, bool start) override {
        camera_x = 0.0f;
        if (start) camera_y = p->y - 130.0f;
        if (!is_ground_state(p->state)) camera_y = std::min(camera_y, p->y - 130.0f);
    }

    float lost_below() const override { return 3000.0f; }
};

std::string describe(std::size_t i) {
    const Box b = box_record(i);
    std::ostringstream out;
    out << "record " << i << " (" << b.x << ", " << b.y << ", " << b.w << ')';
    return out.str();
}

// The way up from the floor to the top floor: every platform but the hidden item's ledge (6), the
// walkers' second platforms beside their pairs (18, 34, 46) and four platforms the way passes by
// (31, 51, 53, 56).
TEST_F(Area4Climb, EveryStepOfTheWayIsAJump) {
    const std::vector<std::size_t> way = {
        0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25,
        26, 27, 28, 29, 30, 32, 33, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 47, 48, 49, 50, 52, 54,
        55, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75,
    };
    for (std::size_t i = 0; i + 1 < way.size(); ++i)
        EXPECT_TRUE(reaches(box_record(way[i]), box_record(way[i + 1])))
            << "from " << describe(way[i]) << " to " << describe(way[i + 1]);
}

// The places off the way: the hidden item's ledge from the step below it, each walker's second
// platform from the step below the pair, and the four platforms the way passes by.
TEST_F(Area4Climb, TheLedgeAndThePairsSecondPlatformsAreReached) {
    struct Step {
        std::size_t from, to;
    };
    for (const Step& s : {Step{4, 6}, Step{15, 18}, Step{31, 34}, Step{43, 46}, Step{32, 31}, Step{49, 51}, Step{50, 53}, Step{54, 56}})
        EXPECT_TRUE(reaches(box_record(s.from), box_record(s.to))) << "from " << describe(s.from) << " to " << describe(s.to);
}

// The same player fails where the table would be wrong: from the last step a top floor 54 higher is
// reached, one 75 higher is not.
TEST_F(Area4Climb, AStepTooHighIsNotReached) {
    const Box last = box_record(74);
    struct Case {
        int climb;
        bool reached;
    };
    for (const Case& c : {Case{54, true}, Case{75, false}}) {
        const Box made_up = {21, last.y - c.climb, 278, 1, 1};
        bool landed = false;
        for (int x = last.x; x <= last.x + last.w - 8 && !landed; x += 3) {
            const std::optional<std::pair<int, int>> at = try_jump(last, x, "", made_up);
            landed = at && at->first == made_up.y;
        }
        EXPECT_EQ(landed, c.reached) << "climb " << c.climb;
    }
}

}  // namespace test_area4_climb
}  // namespace zv::test
