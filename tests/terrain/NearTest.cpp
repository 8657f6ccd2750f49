// When a point counts as near another: within 2 px, the boundary included.
#include "terrain/Near.h"

#include <gtest/gtest.h>

// Adds each offset to one fixed point and asks IsNear about the pair in both orders, so the answer
// must not depend on which point comes first.
TEST(Near, WithinTwoPixelsTheBoundaryIncluded) {
    struct TCase {
        TPoint Offset;
        bool Near;
    };
    // Straight-line distance decides, not each axis alone: (2, 1) is the square root of 5 away,
    // about 2.24, so not near.
    const TCase cases[] = {
        {{0, 0}, true},  {{2, 0}, true},   {{0, -2}, true}, {{-2, 0}, true},
        {{1, 1}, true},  {{-1, 1}, true},  {{2, 1}, false}, {{1, -2}, false},
        {{0, 3}, false}, {{-3, 0}, false}, {{2, 2}, false},
    };
    const TPoint at{40, 60};
    for (const TCase& c : cases) {
        const TPoint p{at.X + c.Offset.X, at.Y + c.Offset.Y};
        EXPECT_EQ(IsNear(p, at), c.Near) << c.Offset.X << ", " << c.Offset.Y;
        EXPECT_EQ(IsNear(at, p), c.Near) << c.Offset.X << ", " << c.Offset.Y;
    }
}
