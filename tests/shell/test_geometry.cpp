// The geometry helpers: the box test every hit uses, distance and heading, and the 2-D tables.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "shell/geometry.h"

namespace zv {
namespace test_geometry {

// One row of the overlap table: two boxes, each given as a corner plus width and height, and
// whether rects_overlap must report them as touching.
struct OverlapCase {
    const char* what;
    int x1, y1, w1, h1, x2, y2, w2, h2;
    bool overlap;
};

// Edges count as contact: a second box starting at x 10 touches the 0..10 box, one starting at 11
// does not. On the left, a width-5 box at -5 ends at 0 and touches, while one at -6 ends at -1 and
// misses. A zero-sized box at 5,5 lies on the corner of the 0..5 box; at 6,5 it is one pixel off.
const OverlapCase overlap_cases[] = {
    {"corners touch", 0, 0, 10, 10, 10, 10, 5, 5, true},
    {"one pixel apart on the right", 0, 0, 10, 10, 11, 0, 5, 5, false},
    {"one pixel apart on the left", 0, 0, 10, 10, -6, 0, 5, 5, false},
    {"touching the left edge", 0, 0, 10, 10, -5, 0, 5, 5, true},
    {"one pixel apart below", 0, 0, 10, 10, 0, 11, 5, 5, false},
    {"one pixel apart above", 0, 0, 10, 10, 0, -6, 5, 5, false},
    {"touching the top edge", 0, 0, 10, 10, 3, -5, 5, 5, true},
    {"zero-sized box on the other's corner", 5, 5, 0, 0, 0, 0, 5, 5, true},
    {"zero-sized box just off the corner", 6, 5, 0, 0, 0, 0, 5, 5, false},
    {"one inside the other", 0, 0, 100, 100, 40, 40, 2, 2, true},
    {"overlap in x only", 0, 0, 10, 10, 5, 20, 10, 10, false},
    {"overlap in y only", 0, 0, 10, 10, 20, 5, 10, 10, false},
    {"negative coordinates overlapping", -20, -20, 15, 15, -8, -8, 4, 4, true},
    // The far edge is a 32-bit sum: past INT_MAX it wraps negative and the boxes miss.
    {"far edge wraps past INT_MAX", INT_MAX - 5, 0, 10, 10, INT_MAX - 2, 0, 1, 1, false},
};

TEST(RectsOverlap, EdgesAndCornersCountAsOverlap) {
    for (const OverlapCase& c : overlap_cases) {
        SCOPED_TRACE(c.what);
        // Each case runs both ways round, so the result must not depend on which box comes first.
        EXPECT_EQ(rects_overlap(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2), c.overlap);
        // The two boxes play symmetric roles.
        EXPECT_EQ(rects_overlap(c.x2, c.y2, c.w2, c.h2, c.x1, c.y1, c.w1, c.h1), c.overlap);
    }
}

TEST(PointDistance, PythagoreanTriplesAndOrderOfPoints) {
    struct Case {
        float x1, y1, x2, y2, distance;
    };
    // The last row is the 5-12-13 triple: from 1,1 to 6,13 is dx 5 and dy 12, so the distance is
    // 13. Swapped and negated points give the same length, and a point to itself gives 0.
    const Case cases[] = {
        {0, 0, 3, 4, 5}, {3, 4, 0, 0, 5}, {-3, -4, 0, 0, 5}, {10, 10, 10, 10, 0}, {1, 1, 6, 13, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " to " + std::to_string(c.x2) + "," +
                     std::to_string(c.y2));
        EXPECT_FLOAT_EQ(point_distance(c.x1, c.y1, c.x2, c.y2), c.distance);
    }
}

TEST(PointAngle, HeadingsFollowTheGamesDownIsZeroConvention) {
    struct Case {
        const char* what;
        float x1, y1, x2, y2, angle;
    };
    // Headings are degrees that grow clockwise on a screen whose y grows downward. Right is 90, up
    // is 180 and left is 270. Straight down is reported as 360, never 0. Two equal points give
    // 180.
    const Case cases[] = {
        {"right", 0, 0, 10, 0, 90},
        {"up", 0, 0, 0, -10, 180},
        {"left", 0, 0, -10, 0, 270},
        {"down is 360, not 0", 0, 0, 0, 10, 360},
        {"same point", 5, 5, 5, 5, 180},
        {"down-right", 0, 0, 10, 10, 45},
        {"up-left", 0, 0, -10, -10, 225},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(point_angle(c.x1, c.y1, c.x2, c.y2), c.angle);
    }
}

// A step along the heading moves toward the target: the contract the aiming code relies on.
TEST(PointAngle, AStepAlongTheHeadingClosesOnTheTarget) {
    // One target in each quadrant plus a diagonal, so every sign combination of sin and cos is
    // exercised.
    const float targets[][2] = {{37, -12}, {-5, 80}, {-60, -3}, {14, 14}};
    for (const auto& t : targets) {
        // The heading is in degrees and is converted to radians before the trigonometry.
        const float a = point_angle(0, 0, t[0], t[1]) * 3.14159265f / 180.0f;
        const float d = point_distance(0, 0, t[0], t[1]);
        // x is d times sin and y is d times cos, which matches the table above: 90 degrees points
        // along +x and 360 along +y. For 14,14 the heading is 45 degrees and d is about 19.8, so d
        // times sin 45 gives 14 again.
        EXPECT_NEAR(d * std::sin(a), t[0], 1e-3f);
        EXPECT_NEAR(d * std::cos(a), t[1], 1e-3f);
    }
}

TEST(NewIntArray2d, ShapesAndIndependentRows) {
    struct Case {
        int rows, cols;
    };
    // Zero rows or zero columns must give empty tables without failing, and every cell starts at
    // 0.
    for (const Case c : {Case{56, 142}, Case{3, 0}, Case{0, 7}, Case{1, 1}}) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols));
        const Array<Array<int>> table = new_int_array_2d(c.rows, c.cols);
        ASSERT_EQ(table.size(), static_cast<size_t>(c.rows));
        for (const Array<int>& row : table) {
            ASSERT_EQ(row.size(), static_cast<size_t>(c.cols));
            for (int v : row) EXPECT_EQ(v, 0);
        }
    }
    // Writing one cell of row 1 leaves the same column of rows 0 and 2 at 0, so the rows do not
    // share storage.
    Array<Array<int>> table = new_int_array_2d(4, 5);
    table[1][2] = 9;
    EXPECT_EQ(table[0][2], 0);
    EXPECT_EQ(table[2][2], 0);
}

}  // namespace test_geometry
}  // namespace zv
