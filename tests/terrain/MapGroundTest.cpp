// What a map offers the probe: no terrain pixel, terrain under every sample, or both kinds of
// ground; and the line that tells the user.
#include "terrain/MapGround.h"
#include "terrain/Home.h"
#include "terrain/Raster.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
// A raster whose picture area reads pixel, with a border of ones (the random border at its
// worst: it lights every sample near the edges).
TRaster Made(const std::function<bool(int x, int y)>& lit) {
    TRaster raster;
    raster.Cells.fill(1);
    for (int y = 0; y <= 100; ++y) {
        for (int x = 0; x <= 100; ++x) {
            raster.At(y + 10, x + 10) = x < 100 && y < 100 && lit(x, y) ? 1 : 0;
        }
    }
    return raster;
}
} // namespace

TEST(MapGround, EachKindOfMapIsToldApart) {
    struct TCase {
        const char* name;
        std::function<bool(int, int)> lit;
        TMapGround ground;
    };
    const TCase cases[] = {
        {"nothing lit", [](int, int) { return false; }, TMapGround::NoLitCell},
        {"everything lit", [](int, int) { return true; }, TMapGround::LitEverywhere},
        // Every other column: each sample of 100 cells spans more than one column.
        {"stripes a pixel apart", [](int x, int) { return x % 2 == 0; }, TMapGround::LitEverywhere},
        // Lit cells 12 apart leave samples between them with nothing lit.
        {"stripes 12 apart", [](int x, int) { return x % 12 == 0; }, TMapGround::Mixed},
        {"one pixel", [](int x, int y) { return x == 30 && y == 50; }, TMapGround::Mixed},
        // Lit everywhere but a hole the size of a sample around pixel (50, 50).
        {"a hole of 11 x 11",
         [](int x, int y) { return std::abs(x - 50) > 5 || std::abs(y - 50) > 5; },
         TMapGround::Mixed},
        // A hole of 9 x 9: the spiral reaches 4 or 5 cells from its centre, so every sample
        // still reads a lit cell.
        {"a hole of 9 x 9",
         [](int x, int y) { return std::abs(x - 50) > 4 || std::abs(y - 50) > 4; },
         TMapGround::LitEverywhere},
    };
    const auto spiral = MakeSampleSpiral();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GroundOf(Made(c.lit), *spiral), c.ground);
    }
}

TEST(MapGround, TheLineNamesTheFileAndWhatItOffers) {
    EXPECT_EQ(GroundNote("own/dense.png", TMapGround::LitEverywhere),
              "map \"own/dense.png\": every sample over it reads terrain; it has no empty ground");
    EXPECT_EQ(GroundNote("plain.bmp", TMapGround::NoLitCell),
              "map \"plain.bmp\": no pixel is terrain (no colour value, 0x00BBGGRR, exceeds the "
              "background's 0x00630031); only its random border reads as terrain");
    EXPECT_EQ(GroundNote("mixed.bmp", TMapGround::Mixed), std::nullopt);
}
