// Resampling a small window up to the maps' grid.
#include "tools/maps/Resample.h"

#include <gtest/gtest.h>

namespace {

THeightGrid Grid(int width, int height, const std::vector<double>& heights) {
    THeightGrid grid(width, height);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const double h = heights[static_cast<std::size_t>(r * width + c)];
            if (h == h) {
                grid.Set(c, r, h);
            }
        }
    }
    return grid;
}

constexpr double None = __builtin_nan("");

} // namespace

TEST(Resample, TwiceAsManyCellsInterpolateBetweenTheCentresAndHoldTheEdges) {
    const THeightGrid out = ResampleBilinear(Grid(2, 2, {0, 10, 20, 30}), 4, 4);
    const double expected[4][4] = {
        {0, 2.5, 7.5, 10}, {5, 7.5, 12.5, 15}, {15, 17.5, 22.5, 25}, {20, 22.5, 27.5, 30}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            ASSERT_TRUE(out.Has(c, r));
            EXPECT_DOUBLE_EQ(out.At(c, r), expected[r][c]) << c << ", " << r;
        }
    }
}

TEST(Resample, AGridOfTheSourcesSizeIsItsCopyNoDataIncluded) {
    const THeightGrid source = Grid(3, 2, {1, None, 3, -4, 5.5, 6});
    const THeightGrid out = ResampleBilinear(source, 3, 2);
    EXPECT_EQ(out.Known, source.Known);
    EXPECT_EQ(out.Heights, source.Heights);
}

TEST(Resample, ACellThatLeansOnACellWithoutHeightHasNone) {
    // The top right source cell has no height: of the top row only the cell over the top left
    // centre keeps one; rows that lean on the bottom source row alone keep theirs.
    const THeightGrid out = ResampleBilinear(Grid(2, 2, {0, None, 20, 30}), 4, 4);
    const std::vector<uint8_t> known = {1, 0, 0, 0, //
                                        1, 0, 0, 0, //
                                        1, 0, 0, 0, //
                                        1, 1, 1, 1};
    EXPECT_EQ(out.Known, known);
    EXPECT_DOUBLE_EQ(out.At(0, 1), 5);
    EXPECT_DOUBLE_EQ(out.At(2, 3), 27.5);
}

TEST(Resample, EqualHeightsStayExactlyEqual) {
    // A flat window must stay flat: no rounding of the weights may raise a contour on it.
    const THeightGrid out = ResampleBilinear(Grid(20, 20, std::vector<double>(400, 7)), 400, 100);
    for (std::size_t i = 0; i < out.Heights.size(); ++i) {
        ASSERT_EQ(out.Heights[i], 7) << i;
    }
}
