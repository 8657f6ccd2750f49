/*
 * Checks how FillSample reads a raster through a list of spiral offsets into one bit per offset.
 * For a position (K, L) and an offset (X, Y) it reads row K + X + 10 and column L + Y + 10, so X
 * moves along rows and Y along columns. The tests place single cells or pixels and compare the
 * indices of the set bits with the offsets that should reach them.
 */
#include "terrain/Sample.h"
#include "TerrainFixtures.h"
#include "terrain/Home.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {
std::vector<int> SetBits(const TArrayBOL& sample) {
    std::vector<int> bits;
    for (std::size_t b = 0; b < sample.size(); ++b) {
        if (sample[b]) {
            bits.push_back(static_cast<int>(b));
        }
    }
    return bits;
}

// Zero everywhere but one cell of 1 at row 60, column 40 (picture pixel column 30, row 50).
TRaster SingleCellRaster() {
    TRaster raster;
    raster.At(60, 40) = 1;
    return raster;
}
} // namespace

TEST(Sample, SingleCellShowsInTheBitOfTheOffsetThatReachesIt) {
    const TRaster raster = SingleCellRaster();
    const auto pattern = MakeSpiral(100);
    TArrayBOL sample;
    struct Case {
        int K, L;
        std::vector<int> Bits;
    };
    // The cell is at row 60, column 40. For (45, 25) and offset (5, 5) the sums are 45 + 5 + 10 =
    // 60 and 25 + 5 + 10 = 40.
    const Case cases[] = {
        {50, 31, {0}},  // offset (0, -1)
        {51, 30, {6}},  // offset (-1, 0)
        {50, 30, {}},   // centred on the cell: the spiral leaves out its centre
        {30, 50, {}},   // the mirror position
        {45, 25, {99}}, // offset (5, 5), the last one
    };
    for (const Case& c : cases) {
        // The same sample serves all cases, so a bit left over from the previous call would fail
        // the comparison.
        FillSample(raster, *pattern, c.K, c.L, sample);
        ASSERT_EQ(sample.size(), 100u);
        EXPECT_EQ(SetBits(sample), c.Bits) << c.K << "," << c.L;
    }
    // Every offset reaches the cell from exactly one position, and from no other.
    int positions = 0;
    for (int k = 0; k <= 100; ++k) {
        for (int l = 0; l <= 100; ++l) {
            FillSample(raster, *pattern, k, l, sample);
            const std::size_t count = SetBits(sample).size();
            ASSERT_LE(count, 1u);
            positions += static_cast<int>(count);
        }
    }
    EXPECT_EQ(positions, 100);
}

TEST(Sample, OnlyTheLowestByteOfACellCounts) {
    TRaster raster;
    // The low byte of 0x100 is 0, so bit 0 stays clear, while 0x101 ends in 1 and sets bit 7.
    raster.At(50, 49) = 0x100; // offset (0, -1) of position (40, 40)
    raster.At(49, 49) = 0x101; // offset (-1, -1)
    const auto pattern = MakeSpiral(8);
    TArrayBOL sample;
    FillSample(raster, *pattern, 40, 40, sample);
    EXPECT_EQ(SetBits(sample), std::vector<int>{7});
}

TEST(Sample, ProbeOverPixelColumn20Row60ReadsAroundColumn60Row20) {
    const auto pattern = MakeSpiral(100);
    TArrayBOL sample;
    TFixedSeed fixed(9);
    TRaster raster;
    // The pixel lands at row 31, column 70. The sample is centred on row 30, column 70, and stays
    // clear of the random border.
    FillRaster(raster, PictureWithPixel(60, 21));
    FillSample(raster, *pattern, 20, 60, sample);
    EXPECT_EQ(SetBits(sample), std::vector<int>{2}); // offset (1, 0)

    FillRaster(raster, PictureWithPixel(21, 60));
    FillSample(raster, *pattern, 20, 60, sample);
    EXPECT_EQ(SetBits(sample), std::vector<int>{});
}

// Offsets run from -4 to 5 in X but from -5 to 5 in Y, so the lower limits differ: -7 - 4 + 10 and
// -6 - 5 + 10 both give -1.
TEST(Sample, PositionWhoseCellsLeaveTheRasterIsRejected) {
    const TRaster raster;
    const auto pattern = MakeSpiral(100);
    TArrayBOL sample;
    EXPECT_NO_THROW(FillSample(raster, *pattern, 105, 105, sample)); // up to row and column 120
    EXPECT_THROW(FillSample(raster, *pattern, 106, 0, sample), std::out_of_range);
    EXPECT_THROW(FillSample(raster, *pattern, -7, 0, sample), std::out_of_range);
    EXPECT_THROW(FillSample(raster, *pattern, 0, -6, sample), std::out_of_range);
    EXPECT_THROW(FillSample(raster, *pattern, 0, 106, sample), std::out_of_range);
}
