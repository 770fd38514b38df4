// The respawn-point corrections: a point inside one of the small windows of areas 2, 3 and 7 is
// moved to the fixed spot beside it; exact heights match exactly, x bounds are strict, height
// bands inclusive, the final arena's walls hold from area progress 20 on, and every other point
// and area is left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "data/progress.h"
#include "data/world.h"
#include "players/player.h"
#include "players/respawn_points.h"

namespace zv {
namespace test_respawn_points {

// One row of the table: the area and area progress set before the call, the respawn point given,
// and the point expected after. Where the expected point equals the given one, the case checks
// that the point is left alone.
struct CorrectionCase {
    const char* what;
    int area, progress;
    float x, y;
    float new_x, new_y;
};

// Each case runs on a fresh player with the globals set first, since the cases differ from one
// another only in those globals and the respawn point.
TEST(RespawnPoints, PointsInsideAWindowMoveAndOthersStay) {
    // The bounds can be read off these rows. Area 2's window is strict at x 2897 and 2915 and
    // needs a height of exactly 720, so 720.5 stays put. Area 7's arena moves points only from
    // progress 20 on, and a point at x 8570, on the right wall itself, stays.
    const CorrectionCase cases[] = {
        {"area 2 ledge", 2, 0, 2900.0f, 720.0f, 2897.0f, 720.0f},
        {"area 2, half a pixel off the height", 2, 0, 2900.0f, 720.5f, 2900.0f, 720.5f},
        {"area 2, on the left bound (strict)", 2, 0, 2897.0f, 720.0f, 2897.0f, 720.0f},
        {"area 2, on the right bound (strict)", 2, 0, 2915.0f, 720.0f, 2915.0f, 720.0f},
        {"area 2's window in area 3", 3, 0, 2900.0f, 720.0f, 2900.0f, 720.0f},
        {"area 3 first ledge", 3, 0, 1150.0f, 886.0f, 1148.0f, 886.0f},
        {"area 3 last ledge", 3, 0, 4757.9f, 607.0f, 4739.0f, 607.0f},
        {"area 3 ledge at 3540", 3, 0, 3559.0f, 717.0f, 3540.0f, 717.0f},
        {"area 7, x 2330 at any height", 7, 0, 2330.0f, -40.0f, 2339.0f, 183.0f},
        {"area 7, x 2330 low down", 7, 0, 2330.0f, 900.0f, 2339.0f, 183.0f},
        {"area 7 band from 183 down, on 183", 7, 0, 2500.0f, 183.0f, 2507.0f, 183.0f},
        {"area 7 band from 183 down, above it", 7, 0, 2500.0f, 182.0f, 2500.0f, 182.0f},
        {"area 7 band up to 67, on 67", 7, 0, 2740.0f, 67.0f, 2738.0f, 67.0f},
        {"area 7 band up to 67, below it", 7, 0, 2740.0f, 68.0f, 2740.0f, 68.0f},
        {"area 7 ledge pulled forward", 7, 0, 2990.0f, 177.0f, 3006.0f, 177.0f},
        {"area 7 lift floor, top of band", 7, 0, 5700.0f, 298.0f, 5696.0f, 290.0f},
        {"area 7 lift floor, under the band", 7, 0, 5700.0f, 298.5f, 5700.0f, 298.5f},
        {"area 7 last lift floor", 7, 0, 5610.0f, 1353.0f, 5600.0f, 1353.0f},
        {"area 7 arena right wall before progress 20", 7, 19, 8600.0f, 1500.0f, 8600.0f, 1500.0f},
        {"area 7 arena right wall from progress 20", 7, 20, 8600.0f, 1500.0f, 8570.0f, 1587.0f},
        {"area 7 arena left wall", 7, 25, 8000.0f, 1400.0f, 8385.0f, 1587.0f},
        {"area 7 arena, inside the walls", 7, 20, 8500.0f, 1400.0f, 8500.0f, 1400.0f},
        {"area 7 arena, on the right wall", 7, 20, 8570.0f, 1400.0f, 8570.0f, 1400.0f},
        {"area 1 has no windows", 1, 0, 2900.0f, 720.0f, 2900.0f, 720.0f},
        {"area 5 has no windows", 5, 0, 1150.0f, 886.0f, 1150.0f, 886.0f},
    };
    for (const CorrectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        current_area = c.area;
        area_progress = c.progress;
        auto p = std::make_shared<c_player>();
        p->respawn_x = c.x;
        p->respawn_y = c.y;
        // The live position gets values that no case uses, so the checks below can see that only
        // the respawn point moved.
        p->x = 11.0f;
        p->y = 22.0f;
        c_player::fix_respawn_point(p);
        EXPECT_EQ(p->respawn_x, c.new_x);
        EXPECT_EQ(p->respawn_y, c.new_y);
        EXPECT_EQ(p->x, 11.0f) << "only the respawn point moves";
        EXPECT_EQ(p->y, 22.0f);
    }
    // The globals go back to zero so that later tests do not start in the area and progress of
    // this table's last case.
    current_area = 0;
    area_progress = 0;
}

// Every window moves a point from its middle to its row's spot, and that spot is not moved again
// by a second pass: the correction settles in one frame.
TEST(RespawnPoints, EveryWindowMovesItsMiddleAndSettles) {
    int rows = 0;
    // The probe point sits inside each row's window, where an infinite bound means the window is
    // open on that side. A window from 2897 to 2915 at exactly height 720 gives x 2906, y 720. One
    // open on the left with a right bound of 2500 gives x 2495, and a row with no height bounds
    // gets y 500.
    for (const RespawnCorrection& row : respawn_corrections()) {
        SCOPED_TRACE(testing::Message() << "row " << rows << " of area " << row.area);
        ++rows;
        current_area = row.area;
        area_progress = row.min_progress;
        const float x = std::isinf(row.left) ? row.right - 5.0f : std::isinf(row.right) ? row.left + 5.0f
                                                                                       : (row.left + row.right) / 2.0f;
        const float y = std::isinf(row.low) ? (std::isinf(row.high) ? 500.0f : row.high)
                                            : (std::isinf(row.high) ? row.low : (row.low + row.high) / 2.0f);
        auto p = std::make_shared<c_player>();
        p->respawn_x = x;
        p->respawn_y = y;
        c_player::fix_respawn_point(p);
        // A NaN new coordinate means the row leaves that coordinate alone, so the probe's own
        // value is expected back.
        EXPECT_EQ(p->respawn_x, std::isnan(row.new_x) ? x : row.new_x);
        EXPECT_EQ(p->respawn_y, std::isnan(row.new_y) ? y : row.new_y);
        const float settled_x = p->respawn_x, settled_y = p->respawn_y;
        // A second pass must leave the settled point where it is, because a spot that fell inside
        // a window would jump again on the next frame.
        c_player::fix_respawn_point(p);
        EXPECT_EQ(p->respawn_x, settled_x);
        EXPECT_EQ(p->respawn_y, settled_y);
    }
    // The row count is pinned, so adding or dropping a row fails here until the count is changed
    // too.
    EXPECT_EQ(rows, 39);
    current_area = 0;
    area_progress = 0;
}

}  // namespace test_respawn_points
}  // namespace zv
