/*
 * Checks how FillRaster turns a pixel reader into a grid of 121 by 121 cells. Rows and columns 10
 * to 110 come from the picture, shifted by 10, and the border around them holds random zeros and
 * ones. The tests build a small artificial picture, pass it through Filled under a fixed seed and
 * read cells back with At, or compare whole grids.
 */
#include "terrain/Raster.h"
#include "TerrainFixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {
bool InPictureArea(int row, int column) {
    // Both ends count, so the area is 101 cells a side, one more than the picture has pixels. The
    // border is then 14,641 - 10,201 = 4,440 cells.
    return row >= 10 && row <= 110 && column >= 10 && column <= 110;
}

TRaster Filled(const TPixelReader& pixel, uint32_t seed = 1) {
    // The seed has to be in place before FillRaster draws the border; each call restarts the
    // sequence.
    TFixedSeed fixed(seed);
    TRaster raster;
    FillRaster(raster, pixel);
    return raster;
}
} // namespace

TEST(Raster, PixelColourDecidesTheCellBySignedComparison) {
    struct Case {
        int32_t Colour;
        int32_t Cell;
    };
    const Case cases[] = {
        {0x00FFFFFF, 1},                       // white
        {0x00630030, 0},                       // just below the background
        {0x00630031, 0},                       // the background itself
        {0x00630032, 1},                       // just above it
        {0x00640000, 1},                       // more blue, no red: still above
        {0x0000FFFF, 0},                       // yellow: small blue byte
        {static_cast<int32_t>(0x80FFFFFF), 0}, // negative as a signed number
    };
    for (const Case& c : cases) {
        const TRaster raster = Filled(Picture([&](int, int) { return c.Colour; }));
        EXPECT_EQ(raster.At(10 + 37, 10 + 52), c.Cell) << std::hex << c.Colour;
    }
}

TEST(Raster, PixelColumnGoesToTheCellColumnAndPixelRowToTheCellRow) {
    const TRaster raster = Filled(PictureWithPixel(30, 50));
    // Pixel x = 30 gives column 40 and y = 50 gives row 60; swapped axes would set the cell
    // checked next.
    EXPECT_EQ(raster.At(60, 40), 1);
    EXPECT_EQ(raster.At(40, 60), 0);
}

// Row or column 110 asks for pixel 100, where the reader answers -1. As a signed number that is
// below the background, so the cell is 0 even in a white picture.
TEST(Raster, RowAndColumn110OutsideThePictureAreAlwaysZero) {
    const TRaster raster = Filled(Picture([](int, int) { return 0x00FFFFFF; }));
    for (int i = 10; i <= 110; ++i) {
        EXPECT_EQ(raster.At(110, i), 0) << i;
        EXPECT_EQ(raster.At(i, 110), 0) << i;
    }
    EXPECT_EQ(raster.At(109, 109), 1);
    EXPECT_EQ(raster.At(10, 10), 1);
}

TEST(Raster, WhiteFrameFillsRowsAndColumns10And109) {
    const TRaster raster = Filled(Picture([](int x, int y) {
        return (x == 0 || x == 99 || y == 0 || y == 99) ? 0x00FFFFFF : 0x00630031;
    }));
    for (int row = 10; row <= 110; ++row) {
        for (int column = 10; column <= 110; ++column) {
            // Cell (10, 110) lies on row 10 and still must be 0, hence the limit of 109 on both
            // coordinates.
            const bool frame = (row == 10 || row == 109 || column == 10 || column == 109) &&
                               row <= 109 && column <= 109;
            ASSERT_EQ(raster.At(row, column), frame ? 1 : 0) << row << "," << column;
        }
    }
}

TEST(Raster, UniformBackgroundGivesZeroPictureAreaInsideARandomBorder) {
    const TRaster raster = Filled(Picture([](int, int) { return 0x00630031; }));
    int ones = 0;
    int border = 0;
    for (int row = 0; row < RasterSize; ++row) {
        for (int column = 0; column < RasterSize; ++column) {
            const int32_t cell = raster.At(row, column);
            if (InPictureArea(row, column)) {
                ASSERT_EQ(cell, 0) << row << "," << column;
            } else {
                ASSERT_TRUE(cell == 0 || cell == 1);
                ones += cell;
                ++border;
            }
        }
    }
    // 4,440 random cells: both values occur in plenty.
    EXPECT_GT(ones, border / 4);
    EXPECT_LT(ones, border * 3 / 4);
}

TEST(Raster, BorderTakesTheGeneratorsNumbersRowByRow) {
    std::vector<int32_t> draws;
    {
        TFixedSeed fixed(77);
        // The picture area uses up numbers too, so draws are needed for the whole grid: cell (10,
        // 111) takes number 10 * 121 + 111 = 1321.
        for (int i = 0; i < RasterSize * RasterSize; ++i) {
            draws.push_back(Random(2));
        }
    }
    const TRaster raster = Filled(Picture([](int, int) { return 0x00630031; }), 77);
    for (int row = 0; row < RasterSize; ++row) {
        for (int column = 0; column < RasterSize; ++column) {
            if (!InPictureArea(row, column)) {
                ASSERT_EQ(raster.At(row, column),
                          draws[static_cast<std::size_t>(row * RasterSize + column)])
                    << row << "," << column;
            }
        }
    }
}

TEST(Raster, BorderRepeatsWithTheSeedAndDiffersBetweenSeeds) {
    const TPixelReader background = Picture([](int, int) { return 0x00630031; });
    EXPECT_EQ(Filled(background, 5).Cells, Filled(background, 5).Cells);
    EXPECT_NE(Filled(background, 5).Cells, Filled(background, 6).Cells);
}

TEST(Raster, CheckedAccessRejectsCellsOutsideTheRaster) {
    TRaster raster;
    EXPECT_THROW(raster.At(-1, 0), std::out_of_range);
    // As a flat index this would be 121, a valid cell of row 1, so each coordinate needs its own
    // check.
    EXPECT_THROW(raster.At(0, 121), std::out_of_range);
    EXPECT_THROW(raster.At(121, 5), std::out_of_range);
    EXPECT_NO_THROW(raster.At(120, 120));
}
