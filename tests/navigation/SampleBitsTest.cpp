/*
 * Checks how a boolean cell array is packed into two 64-bit words, compared, corrupted and
 * unpacked again. Most cases use 100 cells, so both words take part and the upper one is partly
 * empty. Packing feeds the distance, noise and round-trip checks.
 */
#include "navigation/SampleBits.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(SampleBits, PackPutsCellBInBitB) {
    TArrayBOL sample(100, false);
    sample[0] = sample[63] = sample[64] = sample[99] = true;
    const TSampleBits bits = PackSample(sample);
    // Cells 0 and 63 fill the ends of Lo; cells 64 and 99 become Hi bits 0 and 99 - 64 = 35.
    EXPECT_EQ(bits.Lo, (uint64_t{1} << 63) | 1u);
    EXPECT_EQ(bits.Hi, (uint64_t{1} << 35) | 1u);
    EXPECT_EQ(bits.Count(), 4);
    EXPECT_FALSE(bits.Empty());
    EXPECT_TRUE(PackSample(TArrayBOL(100, false)).Empty());
    EXPECT_THROW(PackSample(TArrayBOL(129, true)), std::length_error);
}

TEST(SampleBits, HammingDistanceCountsDifferingCellsInBothWords) {
    const TSampleBits a{0b1011, 0b1};
    const TSampleBits b{0b0010, 0b110};
    // 1011 xor 0010 is 1001, two bits; 001 xor 110 is 111, three bits.
    EXPECT_EQ(HammingDistance(a, b), 2 + 3);
    EXPECT_EQ(HammingDistance(a, a), 0);
}

TEST(SampleBits, WrongCellsFlipExactlyThatManyDistinctCellsOfTheSample) {
    TArrayBOL cells(100, false);
    for (std::size_t b = 0; b < cells.size(); b += 3) {
        cells[b] = true;
    }
    const TSampleBits sample = PackSample(cells);
    // Asking for 100 of 100 passes only if no cell is picked twice, since a second flip would undo
    // the first.
    for (int wrong : {0, 1, 3, 5, 100}) {
        std::mt19937 random(7);
        const TSampleBits noisy = WithWrongCells(sample, wrong, 100, random);
        EXPECT_EQ(HammingDistance(sample, noisy), wrong) << wrong;
        // Nothing beyond the sample's 100 cells is touched.
        EXPECT_EQ(noisy.Hi >> 36, 0u) << wrong;
        std::mt19937 again(7);
        EXPECT_EQ(WithWrongCells(sample, wrong, 100, again), noisy) << "same seed, same cells";
    }
    std::mt19937 random(7);
    EXPECT_THROW(WithWrongCells(sample, 101, 100, random), std::invalid_argument);
    EXPECT_THROW(WithWrongCells(sample, -1, 100, random), std::invalid_argument);
}

TEST(SampleBits, UnpackGivesBackTheCellsPacked) {
    TArrayBOL cells(100, false);
    cells[2] = cells[64] = cells[99] = true;
    TArrayBOL back;
    UnpackSample(PackSample(cells), 100, back);
    EXPECT_EQ(back, cells);
}
