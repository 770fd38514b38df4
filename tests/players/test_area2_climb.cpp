// Area 2's climb with the real player: the area's boxes built from its table, a player standing on
// one box of the route jumps (straight up, or holding left or right from take-off to landing) from
// some point of it and comes down standing on the next. The view follows the climb as the one-player
// camera does, so the platforms' landing line holds.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/level_tables.h"
#include "levels/level_builders.h"
#include "jump_landings.h"

namespace zv::test {
namespace test_area2_climb {

using Box = WayBox;

Box box_record(std::size_t i) {
    const std::size_t at = i * k_box_record_size;
    return {area2_box_table[at], area2_box_table[at + 1], area2_box_table[at + 2], area2_box_table[at + 3],
            area2_box_table[at + 4]};
}

class Area2Climb : public JumpLandings {
protected:
    void build_area() override {
        fresh_world();
        current_area = 2;
        build_collision_boxes(area2_box_table, last_record_start(area2_box_table, k_box_record_size));
        // The box pass puts the boxes near the view in play; this frame has no box pass, so all are.
        for (const std::shared_ptr<c_colbox>& box : *colbox_list) box->active = 1;
    }

    // The one-player camera: it starts 120 above the player and only ever climbs with it.
    void follow(const std::shared_ptr<c_player>& p, bool start) override {
        if (start) {
            camera_x = p->x - 150.0f;
            camera_y = p->y - 120.0f;
        }
        camera_y = std::min(camera_y, p->y - 120.0f);
    }

    float lost_below() const override { return 2100.0f; }
};

std::string describe(std::size_t i) {
    const Box b = box_record(i);
    std::ostringstream out;
    out << "record " << i << " (" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ')';
    return out.str();
}

// The route up: the start floor, the first shaft to the upper corridor, the second shaft to the
// mass at y 1329, the third shaft to the walk under the arena.
TEST_F(Area2Climb, EveryStepOfTheRouteIsAJump) {
    const std::vector<std::size_t> route = {0,  26, 27, 29, 30, 31, 32, 2,  35, 36, 37, 38, 39, 43, 3, 44,
                                            45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 5};
    for (std::size_t i = 0; i + 1 < route.size(); ++i)
        EXPECT_TRUE(reaches(box_record(route[i]), box_record(route[i + 1])))
            << "from " << describe(route[i]) << " to " << describe(route[i + 1]);
}

// The same player fails where the table would be wrong: from the third shaft's wide platform a
// made-up platform 54 higher is reached, one 75 higher is not.
TEST_F(Area2Climb, AStepTooHighIsNotReached) {
    const Box low = box_record(44);
    struct Case {
        int climb;
        bool reached;
    };
    for (const Case& c : {Case{54, true}, Case{75, false}}) {
        const Box made_up = {2790, low.y - c.climb, 55, 4, 1};
        bool landed = false;
        for (int x = 2800; x <= 2830 && !landed; x += 3) {
            const std::optional<std::pair<int, int>> at = try_jump(low, x, "", made_up);
            landed = at && at->first == made_up.y;
        }
        EXPECT_EQ(landed, c.reached) << "climb " << c.climb;
    }
}

}  // namespace test_area2_climb
}  // namespace zv::test
