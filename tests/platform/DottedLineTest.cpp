// Where the dots of a dotted line fall: every period along the polyline, rounded to the
// nearest pixel, the count running on across its points.
#include "platform/DottedLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// From (0, 0) to (10, 3), sqrt(109) = 10.44 px, then 6 px down to (10, 9), a dot every 4 px:
// at 4 px, (3.83, 1.15); at 8, (7.66, 2.30); at 12, 1.56 px down the second segment,
// (10, 4.56); at 16, (10, 8.56). The next would come 20 - 16.44 px past the last point.
TEST(DottedLine, DotsFallEveryPeriodRoundedToTheNearestPixel) {
    const TArrayPoint points = {{0, 0}, {10, 3}, {10, 9}};
    double phase = 0;
    const std::vector<TPoint> dots = DotCentres(points, 4, phase);
    EXPECT_EQ(dots, (std::vector<TPoint>{{0, 0}, {4, 1}, {8, 2}, {10, 5}, {10, 9}}));
    EXPECT_NEAR(phase, 20 - 6 - std::sqrt(109.0), 1e-12);
}
