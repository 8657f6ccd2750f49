// Contour lines: which cells a level lights, and the interval chosen from a range of heights.
#include "tools/maps/Contours.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A grid of one row; NaN stands for a cell without a height.
THeightGrid Row(const std::vector<double>& heights) {
    THeightGrid grid(static_cast<int>(heights.size()), 1);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        if (heights[i] == heights[i]) {
            grid.Set(static_cast<int>(i), 0, heights[i]);
        }
    }
    return grid;
}

constexpr double None = __builtin_nan("");
constexpr int32_t Bg = 0x00630031;
constexpr int32_t White = 0x00FFFFFF;
constexpr int32_t Blue = 0x00FFE0A0;

} // namespace

TEST(Contours, ACellIsLitOnTheUpperSideOfEachLevelItsNeighbourLiesBelow) {
    struct {
        std::vector<double> heights;
        double interval;
        std::vector<int32_t> colours;
    } const cases[] = {
        // Levels 10 and 20 (the 1st and 2nd): cells 2 and 4 lie at or above them, their left
        // neighbours below.
        {{0, 5, 10, 15, 20}, 10, {Bg, Bg, Blue, Bg, Blue}},
        // The same slope falling: the lit cells are the higher ones, on the left.
        {{20, 15, 10, 5, 0}, 10, {Blue, Bg, Blue, Bg, Bg}},
        // Every fifth level (50 = 5 x 10; 0) is white.
        {{45, 50, 49}, 10, {Bg, White, Bg}},
        {{-5, 5}, 10, {Bg, White}},
        // Below zero: the level -10 lies between -15 and -5.
        {{-15, -5}, 10, {Bg, Blue}},
        // A step over several levels lights the upper cell once.
        {{0, 35}, 10, {Bg, Blue}},
        // A level equal to both heights, or to none between them, lights nothing.
        {{10, 10, 11, 19}, 10, {Bg, Bg, Bg, Bg}},
        // A cell without a height is background and lights none of its neighbours.
        {{0, None, 20}, 10, {Bg, Bg, Bg}},
        {{None, 20, 0}, 10, {Bg, Blue, Bg}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DrawContours(Row(c.heights), c.interval), c.colours)
            << "heights " << ::testing::PrintToString(c.heights) << ", interval " << c.interval;
    }
}

TEST(Contours, NeighboursAboveAndBelowCountAsLeftAndRightDoButDiagonalOnesNot) {
    const auto column = [](const std::vector<double>& heights) {
        THeightGrid grid(1, static_cast<int>(heights.size()));
        for (std::size_t i = 0; i < heights.size(); ++i) {
            grid.Set(0, static_cast<int>(i), heights[i]);
        }
        return grid;
    };
    EXPECT_EQ(DrawContours(column({0, 10, 20}), 10), (std::vector<int32_t>{Bg, Blue, Blue}));
    EXPECT_EQ(DrawContours(column({20, 10, 0}), 10), (std::vector<int32_t>{Blue, Blue, Bg}));
    // A cross of 10 on 0: its arms are lit, its centre, lower ground only at its corners, is not.
    THeightGrid cross(3, 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            cross.Set(c, r, (r == 1 || c == 1) ? 10 : 0);
        }
    }
    EXPECT_EQ(DrawContours(cross, 10),
              (std::vector<int32_t>{Bg, Blue, Bg, Blue, Bg, Blue, Bg, Blue, Bg}));
}

TEST(Contours, LevelsWithinCountTheMultiplesAboveTheLowestUpToTheHighest) {
    EXPECT_EQ(LevelsWithin({0, 100}, 10), 10);
    EXPECT_EQ(LevelsWithin({-5, 5}, 10), 1);
    EXPECT_EQ(LevelsWithin({1, 9}, 10), 0);
    EXPECT_EQ(LevelsWithin({-25, -5}, 10), 2);
}

TEST(Contours, TheChosenIntervalIsRoundAndGivesAboutTenLevels) {
    struct {
        THeightRange range;
        double interval;
    } const cases[] = {
        {{0, 100}, 10},       // 10 levels
        {{0, 1000}, 100},     // 10
        {{0, 150}, 20},       // 7 (10 would give 15)
        {{-3.2, 7.9}, 1},     // 11
        {{120, 2310}, 250},   // 9; 200 gives 11, equally far: the larger
        {{0, 50}, 5},         // 10
        {{0.25, 0.35}, 0.01}, // 9 or 10, as the divisions round
        {{8000, 8800}, 100},  // 8; 50 would give 16
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ContourInterval(c.range), c.interval)
            << c.range.Low << " .. " << c.range.High;
    }
    EXPECT_THROW(ContourInterval({5, 5}), std::invalid_argument);
}
