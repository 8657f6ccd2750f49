// The fix-quality picture: its size, orientation and colours at known positions.
#include "tools/eval/MapSet.h"
#include "tools/eval/Pictures.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {
// A background map with one terrain pixel at picture column 60, row 20.
int32_t OnePixel(int x, int y) {
    if (x < 0 || y < 0 || x >= 100 || y >= 100) {
        return -1;
    }
    return x == 60 && y == 20 ? 0x00FFFFFF : 0x00630031;
}

QRgb At(const QImage& image, int x, int y, int scale) {
    return image.pixel(x * scale + scale / 2, y * scale + scale / 2) & 0xFFFFFF;
}
} // namespace

TEST(EvalPictures, FixQualityPictureIsInTheMapsOnScreenOrientation) {
    TMapSet maps;
    maps.Add("one", OnePixel);
    const TEvalMap& map = maps.Maps()[0];
    const TMapFixQuality quality(*map.Index, map.Raster, maps.Spiral());
    const QImage image = FixQualityPicture(map, quality, 4);
    EXPECT_EQ(image.size(), QSize(404, 404));
    EXPECT_EQ(At(image, 60, 20, 4), 0xFFFFFFu); // the terrain pixel where the map has it
    // The probe at local point (21, 60) reads the sample centred on picture column 60, row 21,
    // which holds the terrain pixel: a sample of its own, an exact fix.
    EXPECT_EQ(At(image, 21, 60, 4), FixClassRgb(TFixClass::Exact));
    // Next to the terrain pixel on screen, the sample lies around column 21, row 61: background.
    EXPECT_EQ(At(image, 61, 21, 4), FixClassRgb(TFixClass::AllZero));
    // Near the edges the samples read the random border and are mostly their own.
    EXPECT_EQ(At(image, 80, 80, 4), FixClassRgb(TFixClass::AllZero));
    EXPECT_NE(At(image, 0, 50, 4), FixClassRgb(TFixClass::AllZero)); // no probe on column 0
}

TEST(EvalPictures, AllMapsPictureHoldsEveryMapSideBySide) {
    TMapSet maps;
    maps.Add("a", OnePixel);
    maps.Add("b", OnePixel);
    TEvaluation e;
    for (const TEvalMap& map : maps.Maps()) {
        e.MapNames.push_back(map.Name);
        e.Quality.push_back(
            std::make_unique<TMapFixQuality>(*map.Index, map.Raster, maps.Spiral()));
    }
    const QImage image = AllMapsPicture(maps, e, 2);
    EXPECT_GE(image.width(), 2 * 202);
    EXPECT_GE(image.height(), 202);
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
