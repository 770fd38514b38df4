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
#include "update_world.h"

namespace zv::test {
namespace {

struct Box {
    int x, y, w, h, kind;
};

Box box_record(std::size_t i) {
    const std::size_t at = i * k_box_record_size;
    return {area2_box_table[at], area2_box_table[at + 1], area2_box_table[at + 2], area2_box_table[at + 3],
            area2_box_table[at + 4]};
}

class Area2Climb : public UpdateWorld {
protected:
    // The world afresh with area 2's boxes built as the script builds them.
    void area2_world() {
        fresh_world();
        current_area = 2;
        build_collision_boxes(area2_box_table, last_record_start(area2_box_table, k_box_record_size));
        // The box pass puts the boxes near the view in play; this frame has no box pass, so all are.
        for (const std::shared_ptr<c_colbox>& box : *colbox_list) box->active = 1;
    }

    // One try: a player placed standing at x on `from`, the jump pressed with `keys` held until it
    // stands again. Returns the top it stands on and its x, or nothing if it is still falling. An
    // extra box joins the area's after them in the list.
    std::optional<std::pair<int, int>> try_jump(const Box& from, int x, const std::string& keys,
                                                std::optional<Box> extra = std::nullopt) {
        area2_world();
        if (extra) place_box(extra->x, extra->y, extra->w, extra->h, extra->kind, 1);
        const std::shared_ptr<c_player> p = place_player_on(0, x, from.y, 3);
        camera_x = static_cast<float>(x - 150);
        camera_y = p->y - 120.0f;
        set_held("");
        frame(3);  // settled on the box
        set_held(keys + "J");
        frame();
        set_held(keys);
        for (int i = 0; i < 300; ++i) {
            frame();
            camera_y = std::min(camera_y, p->y - 120.0f);
            if (i > 2 && is_ground_state(p->state)) return std::make_pair(static_cast<int>(p->y) + 33, static_cast<int>(p->x));
            if (p->y > 2100.0f) break;
        }
        return std::nullopt;
    }

    // Whether some take-off point of `from` within 90 pixels of `to`, with one of the three ways
    // of jumping, lands on `to`.
    bool reaches(const Box& from, const Box& to) {
        for (const char* keys : {"", "R", "L"})
            for (int x = std::max(from.x - 8, to.x - 90); x <= std::min(from.x + from.w - 8, to.x + to.w + 90); x += 3) {
                const std::optional<std::pair<int, int>> landed = try_jump(from, x, keys);
                if (landed && landed->first == to.y && landed->second + 8 >= to.x - 3 && landed->second + 8 <= to.x + to.w)
                    return true;
            }
        return false;
    }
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

}  // namespace
}  // namespace zv::test
