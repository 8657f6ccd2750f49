// The map pictures as files: cut from the drawing side by side, written as 24-bit BMP that the
// programs' own readers take.
#include "tools/maps/BmpWriter.h"
#include "tools/maps/MapPicture.h"

#include "FileTests.h"
#include "platform/core/BmpDecoder.h"
#include "terrain/BmpPicture.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(MapFiles, TheDrawingIsCutIntoFourMapsFromLeftToRight) {
    std::vector<int32_t> drawing(400 * 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 400; ++x) {
            drawing[static_cast<std::size_t>(y * 400 + x)] = x * 1000 + y;
        }
    }
    const TMapPictures maps = CutMaps(drawing);
    EXPECT_EQ(maps[0].Pixel(0, 0), 0);
    EXPECT_EQ(maps[0].Pixel(99, 7), 99007);
    EXPECT_EQ(maps[1].Pixel(0, 0), 100000);
    EXPECT_EQ(maps[3].Pixel(99, 99), 399099);
    EXPECT_EQ(maps[2].Pixel(100, 0), -1); // outside a picture, as a map raster reads it
    EXPECT_EQ(maps[2].Pixel(0, -1), -1);
    EXPECT_EQ(maps[2].Reader()(5, 6), 205006);
    EXPECT_THROW(CutMaps(std::vector<int32_t>(100)), std::invalid_argument);
}

TEST(MapFiles, AMapWrittenAsBmpReadsBackPixelForPixel) {
    std::vector<int32_t> pixels(100 * 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            pixels[static_cast<std::size_t>(y * 100 + x)] = (x << 16) | (y << 8) | 0x31;
        }
    }
    const std::string bytes = EncodeBmp24(100, 100, pixels);
    EXPECT_EQ(bytes.size(), 54u + 100 * 100 * 3);

    const std::span<const uint8_t> raw(reinterpret_cast<const uint8_t*>(bytes.data()),
                                       bytes.size());
    const TBitmapPixels decoded = DecodeBitmap(raw);
    EXPECT_EQ(decoded.Width, 100);
    EXPECT_EQ(decoded.Height, 100);
    EXPECT_EQ(decoded.Bits, 24);
    EXPECT_EQ(decoded.Rgb[0], 0x310000u);            // top left: red 0x31, blue 0
    EXPECT_EQ(decoded.Rgb[99 * 100 + 2], 0x316302u); // x 2, y 99: green 99, blue 2

    // terrain-eval's reader of --map files takes it and sees the same colours.
    const TTempDir dir("terrain-maps-bmp-");
    const std::filesystem::path file = dir.Path() / "map-1.bmp";
    std::ofstream(file, std::ios::binary) << bytes;
    const TBmpPicture picture(file);
    for (int y = 0; y < 100; y += 11) {
        for (int x = 0; x < 100; x += 9) {
            EXPECT_EQ(picture.Pixel(x, y), pixels[static_cast<std::size_t>(y * 100 + x)]);
        }
    }
}

TEST(MapFiles, RowsArePaddedToFourBytes) {
    // 3 pixels of 3 bytes: 9 bytes a row, padded to 12.
    const std::vector<int32_t> pixels = {0x010203, 0x040506, 0x070809,
                                         0x0A0B0C, 0x0D0E0F, 0x101112};
    const std::string bytes = EncodeBmp24(3, 2, pixels);
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);
    const TBitmapPixels decoded = DecodeBitmap(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    // 0x00BBGGRR in, 0x00RRGGBB out.
    EXPECT_EQ(decoded.Rgb,
              (std::vector<uint32_t>{0x030201, 0x060504, 0x090807, 0x0C0B0A, 0x0F0E0D, 0x121110}));
    EXPECT_THROW(EncodeBmp24(3, 3, pixels), std::invalid_argument);
}
