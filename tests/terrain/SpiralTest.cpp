/*
 * Pins down the order of the offsets that MakeSpiral produces and how its point list treats bad
 * indices. The spiral starts at (0, -1), skips the centre and closes ring r at (-r, -r). The order
 * matters because the index of an offset is also the index of its bit in a sample.
 */
#include "platform/core/Errors.h"
#include "terrain/Home.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {
std::vector<TPoint> Points(const TPointList& list) {
    std::vector<TPoint> points(static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        list.GetPoint(i, points[static_cast<std::size_t>(i)]);
    }
    return points;
}
} // namespace

TEST(Spiral, EightOffsetsAreExactlyTheFirstRing) {
    const std::vector<TPoint> expected = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                          {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    EXPECT_EQ(Points(*MakeSpiral(8)), expected);
}

TEST(Spiral, TwentyFourOffsetsCloseTheSecondRing) {
    const std::vector<TPoint> points = Points(*MakeSpiral(24));
    ASSERT_EQ(points.size(), 24u);
    // Ring 1 fills indices 0 to 7, so index 8 opens ring 2, which has 16 offsets and ends at index
    // 23.
    EXPECT_EQ(points[8], (TPoint{-1, -2}));
    EXPECT_EQ(points.back(), (TPoint{-2, -2}));
}

TEST(Spiral, HundredOffsetsAreDistinctAroundTheCentre) {
    const std::vector<TPoint> points = Points(*MakeSpiral(100));
    ASSERT_EQ(points.size(), 100u);
    std::set<std::pair<int32_t, int32_t>> distinct;
    for (const TPoint& p : points) {
        distinct.insert({p.X, p.Y});
        // Four full rings take 80 offsets. The last 20 cover only row Y = -5 and column X = 5 of
        // ring 5, so X never reaches -5.
        EXPECT_TRUE(p.X >= -4 && p.X <= 5 && p.Y >= -5 && p.Y <= 5) << p.X << "," << p.Y;
    }
    EXPECT_EQ(distinct.size(), 100u);
    EXPECT_EQ(distinct.count({0, 0}), 0u);
    const std::vector<TPoint> start = {{0, -1}, {1, -1}, {1, 0},   {1, 1},   {0, 1},
                                       {-1, 1}, {-1, 0}, {-1, -1}, {-1, -2}, {0, -2},
                                       {1, -2}, {2, -2}, {2, -1}};
    EXPECT_EQ(std::vector<TPoint>(points.begin(), points.begin() + 13), start);
    EXPECT_EQ(points[80], (TPoint{-4, -5}));
    EXPECT_EQ(points.back(), (TPoint{5, 5}));
}

TEST(Spiral, ZeroOrNegativeCountGivesAnEmptyList) {
    EXPECT_EQ(MakeSpiral(0)->Count(), 0);
    EXPECT_EQ(MakeSpiral(-3)->Count(), 0);
}

TEST(PointList, IndexOutsideTheListRaisesListError) {
    auto list = MakeSpiral(3);
    TPoint p{7, 7};
    EXPECT_THROW(list->GetPoint(-1, p), EListError);
    EXPECT_THROW(list->GetPoint(3, p), EListError);
    // A failed GetPoint must leave the caller's point as it was; the values 7, 7 match no offset
    // in this list.
    EXPECT_EQ(p, (TPoint{7, 7}));
    list->GetPoint(2, p);
    EXPECT_EQ(p, (TPoint{1, 0}));
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_THROW(list->GetPoint(0, p), EListError);
}
