// A map picture's fingerprint: FNV-1a 64 over the size and the pixels in reading order, so that
// a pixel changed, pixels swapped or the picture turned give another hash.
#include "terrain/PictureHash.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PictureHash, IsFnv1a64OverTheSizeAndThePixelsRowByRow) {
    struct TCase {
        int32_t width;
        int32_t height;
        std::vector<int32_t> pixels; // row by row
        const char* hash;
    };
    const TCase cases[] = {
        {0, 0, {}, "fnv1a64:a8c7f832281a39c5"},
        {1, 1, {0x00630031}, "fnv1a64:df9af8aa4d4d6cdf"},
        {2, 1, {0xFFFFFF, 0}, "fnv1a64:478478deb63a774b"},
        {2, 1, {0, 0xFFFFFF}, "fnv1a64:213e83053dd603bb"}, // the same pixels the other way
        {1, 2, {0xFFFFFF, 0}, "fnv1a64:ebae7e8fb8077dfb"}, // the same pixels in a column
    };
    for (const TCase& c : cases) {
        const uint64_t hash = PictureHash(c.width, c.height, [&c](int x, int y) {
            return c.pixels.at(static_cast<std::size_t>(y * c.width + x));
        });
        EXPECT_EQ(PictureHashText(hash), c.hash) << c.width << "x" << c.height;
    }
}
