// Area 3's run with the real player: the area's boxes and slopes built from its tables, a player
// standing on one platform of the way jumps (straight up, or holding left or right from take-off to
// landing) from some point of it and comes down standing on the next; the slopes are walked. The
// view stays above the player as the area's camera keeps it, so every platform can land it.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/level_tables.h"
#include "levels/level_builders.h"
#include "jump_landings.h"

namespace zv::test {
namespace test_area3_run {

using Box = WayBox;

// The platforms of the way, as the table gives them.
constexpr Box k_start{0, 919, 1167}, k_second{1211, 919, 450}, k_first_top{2007, 745, 631}, k_step_up{2576, 699, 177},
    k_raised{2697, 650, 292}, k_fourth{3027, 750, 532}, k_fifth{3600, 750, 147}, k_second_top{3919, 663, 689},
    k_bridge{4649, 640, 120}, k_arena{4807, 697, 1310};

std::string describe(const Box& b) {
    std::ostringstream out;
    out << '(' << b.x << ", " << b.y << ", " << b.w << ')';
    return out.str();
}

class Area3Run : public JumpLandings {
protected:
    // The world afresh with area 3's boxes and slopes built as the script builds them.
    void area3_world() {
        fresh_world();
        current_area = 3;
        build_collision_boxes(area3_box_table, last_record_start(area3_box_table, k_box_record_size));
        build_rising_slope(area3_slope_up_table, last_record_start(area3_slope_up_table, k_slope_record_size));
        // The box pass puts the boxes near the view in play; this frame has no box pass, so all are.
        for (const std::shared_ptr<c_colbox>& box : *colbox_list) box->active = 1;
    }
    void build_area() override { area3_world(); }

    // Keeps the view on the player, its top 120 above it, as the area's camera keeps it in
    // reach: never below the player (a platform lands only a player under the view's top) and
    // never so high that a drop leaves the player under the view (the fall death).
    void follow(const std::shared_ptr<c_player>& p, bool) override {
        camera_x = p->x - 150.0f;
        camera_y = p->y - 120.0f;
    }

    float lost_below() const override { return 1100.0f; }
};

// Every jump of the way: the 44-pixel gap, the step up to (2576, 699) and on to (2697, 650), down to
// (3027, 750), the 41-pixel gap, the bridge over the 199-pixel gap and down to the arena floor.
TEST_F(Area3Run, EveryJumpOfTheWayLands) {
    struct Jump {
        Box from, to;
    };
    for (const Jump& j : {Jump{k_start, k_second}, Jump{k_first_top, k_step_up}, Jump{k_step_up, k_raised},
                          Jump{k_raised, k_fourth}, Jump{k_fourth, k_fifth}, Jump{k_second_top, k_bridge},
                          Jump{k_bridge, k_arena}})
        EXPECT_TRUE(reaches(j.from, j.to)) << "from " << describe(j.from) << " to " << describe(j.to);
}

// The same player fails where the table would be wrong: from the end of the start platform a
// made-up platform at the same height 70 pixels on is reached, one 85 on is not; one 58 above is
// reached, one 80 above is not (the game lifts a player whose feet come down within a few pixels
// under a top onto it, so it reaches a little higher than the tables' own check allows).
TEST_F(Area3Run, AGapTooWideOrAStepTooHighIsNotReached) {
    struct Case {
        int gap, climb;
        bool reached;
    };
    for (const Case& c : {Case{70, 0, true}, Case{85, 0, false}, Case{-40, 58, true}, Case{-40, 80, false}}) {
        const Box made_up = {k_start.x + k_start.w + c.gap, k_start.y - c.climb, 60};
        bool landed = false;
        for (int x = k_start.x + k_start.w - 40; x <= k_start.x + k_start.w - 8 && !landed; x += 2)
            for (const char* keys : {"", "R"}) {
                const std::optional<std::pair<int, int>> at = try_jump(k_start, x, keys, made_up);
                landed = landed || (at && at->first == made_up.y && at->second + 8 >= made_up.x - 3);
            }
        EXPECT_EQ(landed, c.reached) << "gap " << c.gap << ", climb " << c.climb;
    }
}

// A platform is jumped through from below: straight up from (2576, 699) under (2697, 650) the
// player passes up through it and lands on its top; from the start platform under (686, 826), 93
// higher, it comes back down on the start.
TEST_F(Area3Run, APlatformOverheadIsJumpedThroughFromBelow) {
    struct Case {
        Box from;
        int x, lands_on;
    };
    for (const Case& c : {Case{k_step_up, 2710, 650}, Case{k_start, 720, 919}}) {
        const std::optional<std::pair<int, int>> landed = try_jump(c.from, c.x, "");
        ASSERT_TRUE(landed.has_value()) << c.x;
        EXPECT_EQ(landed->first, c.lands_on) << "straight up from x " << c.x;
    }
}

// The slopes are walked: holding right from the foot of each slope the player stands on the next
// platform's top without falling; holding right on the arena floor it reaches x 6100.
TEST_F(Area3Run, TheSlopesAndTheArenaFloorAreWalked) {
    struct Walk {
        Box from;
        int x, until_x, top;
    };
    for (const Walk& w : {Walk{k_second, 1600, 2030, 745}, Walk{k_fifth, 3700, 3940, 663}, Walk{k_arena, 5900, 6100, 697}}) {
        area3_world();
        const std::shared_ptr<c_player> p = place_player_on(0, w.x, w.from.y, 3);
        follow(p, false);
        set_held("");
        frame();
        set_held("R");
        bool fell = false;
        for (int i = 0; i < 1000 && p->x < static_cast<float>(w.until_x); ++i) {
            frame();
            follow(p, false);
            fell = fell || !is_ground_state(p->state);
        }
        EXPECT_FALSE(fell) << "walking from x " << w.x;
        EXPECT_GE(p->x, static_cast<float>(w.until_x)) << "walking from x " << w.x;
        EXPECT_EQ(static_cast<int>(p->y) + 33, w.top) << "walking from x " << w.x;
    }
}

}  // namespace test_area3_run
}  // namespace zv::test
