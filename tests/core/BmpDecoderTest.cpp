// BMP decoding: the pixels of each kind, the refusals with their reasons, and that pixels the
// file does not give are never left to chance.
#include "platform/core/BmpDecoder.h"
#include "BmpCases.h"

#include <gtest/gtest.h>

namespace {
uint32_t At(const TBitmapPixels& b, int x, int y) {
    return b.Rgb.at(static_cast<std::size_t>(y * b.Width + x));
}
} // namespace

TEST(BmpDecoder, TwentyFourBitRowsLandTopRowFirstWhetherStoredBottomUpOrTopDown) {
    for (bool topDown : {false, true}) {
        const TBitmapPixels b = DecodeBitmap(bmp::Direct(24, topDown).Bytes());
        ASSERT_EQ(b.Width, 7);
        ASSERT_EQ(b.Height, 5);
        EXPECT_EQ(At(b, 0, 0), 0x0000FFu);
        EXPECT_EQ(At(b, 6, 0), 0xD8004Bu);
        EXPECT_EQ(At(b, 0, 4), 0x00F0EBu);
        EXPECT_EQ(At(b, 6, 4), 0xD8F037u);
    }
}

TEST(BmpDecoder, IndexedPixelsTakeTheirPaletteColours) {
    // 4-bit, ten colours: pixel (3, 1) has index 6, blue 85, green 189, red 222.
    const TBitmapPixels b = DecodeBitmap(bmp::Indexed(4, 10).Bytes());
    EXPECT_EQ(At(b, 3, 1), 0xDEBD55u);
    const TBitmapPixels mono = DecodeBitmap(bmp::Indexed(1, 2).Bytes());
    EXPECT_EQ(At(mono, 0, 0), 0x00FF07u); // index 0
    EXPECT_EQ(At(mono, 1, 0), 0x25F414u); // index 1
}

TEST(BmpDecoder, MalformedFilesAreRefusedWithWhatIsWrong) {
    for (const bmp::TBadCase& c : bmp::MalformedCases()) {
        SCOPED_TRACE(c.Name);
        try {
            DecodeBitmap(c.Bytes);
            ADD_FAILURE() << "accepted";
        } catch (const EBitmapError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
        }
    }
}

TEST(BmpDecoder, TooLargeNamesTheSizeAndTheLimit) {
    bmp::TFile huge = bmp::Direct(24);
    huge.Width = 20000;
    huge.Height = -20000;
    try {
        DecodeBitmap(huge.Bytes());
        FAIL() << "accepted";
    } catch (const EBitmapError& e) {
        EXPECT_STREQ(e.what(), "too large (20000 x 20000 pixels); the limit is 16777216 pixels, "
                               "for example 4096 x 4096");
    }
    bmp::TFile limit = bmp::Direct(24);
    limit.Width = 4096;
    limit.Height = 4097;
    EXPECT_THROW(DecodeBitmap(limit.Bytes()), EBitmapError);
}

TEST(BmpDecoder, EveryPixelOfATruncatedRowIsRefusedNotGuessed) {
    // Cutting any number of bytes off the last row refuses the file.
    const bmp::TBytes whole = bmp::Direct(24).Bytes();
    for (std::size_t cut = 1; cut <= 24; ++cut) {
        const bmp::TBytes part(whole.begin(), whole.end() - static_cast<long>(cut));
        EXPECT_THROW(DecodeBitmap(part), EBitmapError) << cut;
    }
}

TEST(BmpDecoder, RunLengthPixelsThatAreSkippedShowPaletteColourZero) {
    // Bottom row: two of colour 5, end of row. Middle row: move right 2 and up 1 to the top
    // row, one of colour 9, end of bitmap. Everything else is left out by the file.
    const TBitmapPixels b =
        DecodeBitmap(bmp::RunLength8(4, 3, {2, 5, 0, 0, 0, 2, 2, 1, 1, 9, 0, 1}).Bytes());
    const uint32_t zero = 0x00FF07; // palette entry 0
    const uint32_t five = 0xB9C848;
    const uint32_t nine = 0x4D9C7C;
    const std::vector<uint32_t> expected = {
        zero, zero, nine, zero, //
        zero, zero, zero, zero, //
        five, five, zero, zero, //
    };
    EXPECT_EQ(b.Rgb, expected);
}

TEST(BmpDecoder, RunsReachingPastTheRowAreCutAtItsEnd) {
    const TBitmapPixels b = DecodeBitmap(bmp::RunLength8(3, 1, {200, 1, 0, 1}).Bytes());
    EXPECT_EQ(b.Rgb, std::vector<uint32_t>(3, 0x25F414u));
}

TEST(BmpDecoder, CoreHeaderSizesAreUnsignedSixteenBitNumbers) {
    // The 12-byte header holds width and height as unsigned 16-bit numbers: 40000 is a width,
    // not -25536. One row of 40000 black pixels, 24-bit.
    bmp::TFile wide;
    wide.HeaderSize = 12;
    wide.Width = 40000;
    wide.Height = 1;
    wide.Data.assign(40000 * 3, 0);
    wide.Data[3 * 39999 + 2] = 0xFF; // the last pixel red
    const TBitmapPixels b = DecodeBitmap(wide.Bytes());
    ASSERT_EQ(b.Width, 40000);
    ASSERT_EQ(b.Height, 1);
    EXPECT_EQ(At(b, 39999, 0), 0xFF0000u);
    EXPECT_EQ(At(b, 0, 0), 0u);
}
