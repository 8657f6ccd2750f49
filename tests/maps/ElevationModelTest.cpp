// Elevation models made here through GDAL, read and drawn as the maps: the lit cells checked
// against the heights, in GeoTIFF, SRTM .hgt and ASCII grids, with no-data cells.
#include "tools/maps/ElevationModel.h"
#include "tools/maps/MapDrawing.h"
#include "tools/maps/WindowChoice.h"

#include "FileTests.h"
#include "GdalFixtures.h"
#include "tools/eval/Usage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

constexpr int32_t Bg = 0x00630031;
constexpr int32_t White = 0x00FFFFFF;
constexpr int32_t Blue = 0x00FFE0A0;

// A square cone (a pyramid) in the first map: 50 at pixel (50, 50), one less for each step of
// the larger of the two distances; flat 0 in the other three.
double Pyramid(int x, int y) {
    return x < 100 ? 50 - std::max(std::abs(x - 50), std::abs(y - 50)) : 0;
}

// The lit pixels of a map, as "x,y" in row order.
std::vector<std::string> Lit(const TMapPicture& map) {
    std::vector<std::string> lit;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (map.Pixel(x, y) != Bg) {
                lit.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        }
    }
    return lit;
}

class ElevationModels : public ::testing::Test {
  protected:
    TTempDir Dir{"terrain-maps-models-"};
};

} // namespace

TEST_F(ElevationModels, APyramidsContoursAreItsSquareRingsAtEachLevel) {
    const fs::path file = Dir.Path() / "pyramid.tif";
    gdalfix::WriteRaster(file, 400, 100, Pyramid);
    const TElevationModel model(file);
    EXPECT_EQ(model.Format(), "GTiff");
    EXPECT_EQ(model.Width(), 400);
    // Levels 10 .. 50: the rings at distances 40, 30, 20, 10 and the top. The ring at distance
    // 50 (height 0) has no lower neighbour: the ground beyond it is 0 too.
    const TDrawnMaps drawn = DrawWindow(model, TWindow{0, 0, 400, 100}, 10);
    EXPECT_EQ(drawn.Levels, 5);
    const TMapPicture& map = drawn.Maps[0];
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const int d = std::max(std::abs(x - 50), std::abs(y - 50));
            const bool onRing = d % 10 == 0 && d < 50;
            ASSERT_EQ(map.Pixel(x, y) != Bg, onRing) << x << ", " << y;
        }
    }
    EXPECT_EQ(map.Pixel(50, 50), White); // level 50, the fifth
    EXPECT_EQ(map.Pixel(60, 50), Blue);  // 40
    EXPECT_EQ(map.Pixel(40, 40), Blue);  // a corner of the ring of 40
    EXPECT_EQ(map.Pixel(50, 30), Blue);  // 30
    EXPECT_EQ(map.Pixel(90, 90), Blue);  // 10
    EXPECT_EQ(map.Pixel(55, 50), Bg);
    EXPECT_EQ(map.Pixel(50, 0), Bg);
    for (std::size_t m = 1; m < 4; ++m) {
        EXPECT_TRUE(Lit(drawn.Maps[m]).empty()) << "map " << m + 1;
    }
    // Chosen from the heights 0 .. 50: every 5, ten levels, so every fifth ring too.
    const TDrawnMaps chosen = DrawWindow(model, TWindow{0, 0, 400, 100}, std::nullopt);
    EXPECT_EQ(chosen.Interval, 5);
    EXPECT_EQ(chosen.Levels, 10);
    EXPECT_EQ(chosen.Maps[0].Pixel(55, 50), Blue);
    EXPECT_EQ(chosen.Maps[0].Pixel(56, 50), Bg);
}

TEST_F(ElevationModels, ASmallSlopeIsResampledUpAndItsLevelsCrossTheMapsAsColumns) {
    // 40 x 10 cells rising by 1 a column to the east, stretched ten times: output column c lies
    // over source column c / 10 - 0.45, so level L falls at column 10 L + 5.
    const fs::path file = Dir.Path() / "slope.tif";
    gdalfix::WriteRaster(
        file, 40, 10, [](int x, int) { return x; }, gdalfix::TRasterKind().Of(GDT_Int16));
    const TDrawnMaps drawn = DrawWindow(TElevationModel(file), TWindow{0, 0, 40, 10}, 5);
    EXPECT_EQ(drawn.Range.Low, 0);
    EXPECT_EQ(drawn.Range.High, 39);
    const std::vector<int> litColumns = {55, 105, 155, 205, 255, 305, 355};
    for (int c = 0; c < 400; ++c) {
        const TMapPicture& map = drawn.Maps[static_cast<std::size_t>(c / 100)];
        const bool lit = std::find(litColumns.begin(), litColumns.end(), c) != litColumns.end();
        for (int y : {0, 37, 99}) {
            ASSERT_EQ(map.Pixel(c % 100, y) != Bg, lit) << "column " << c << ", row " << y;
        }
    }
    EXPECT_EQ(drawn.Maps[2].Pixel(55, 0), White); // 25, the fifth level
    EXPECT_EQ(drawn.Maps[1].Pixel(5, 0), Blue);   // 10
}

TEST_F(ElevationModels, AnSrtmTileIsReadByWindowAndItsVoidsStayBackground) {
    // N45E006.hgt: the height is twice the row; a void (-32768) over columns 150 .. 159, rows
    // 240 .. 259. The window 100,200,400,100 is read cell for cell: grid row r is 400 + 2 r high,
    // so with an interval of 20 every tenth row from row 10 is lit.
    const fs::path file = Dir.Path() / "N45E006.hgt";
    gdalfix::WriteHgt(file, 1201, [](int x, int y) {
        return x >= 150 && x < 160 && y >= 240 && y < 260 ? -32768 : 2 * y;
    });
    const TElevationModel model(file);
    EXPECT_EQ(model.Format(), "SRTMHGT");
    EXPECT_EQ(model.Width(), 1201);
    EXPECT_EQ(model.Height(), 1201);
    const TDrawnMaps drawn = DrawWindow(model, TWindow{100, 200, 400, 100}, 20);
    EXPECT_EQ(drawn.Range.Low, 400);
    EXPECT_EQ(drawn.Range.High, 598);
    const TMapPicture& map = drawn.Maps[0];
    for (int y = 0; y < 100; ++y) {
        const bool row = y % 10 == 0 && y > 0;
        EXPECT_EQ(drawn.Maps[3].Pixel(70, y) != Bg, row) << "row " << y;
        EXPECT_EQ(map.Pixel(45, y) != Bg, row) << "row " << y;
    }
    EXPECT_EQ(map.Pixel(45, 50), White); // 500, the 25th level
    EXPECT_EQ(map.Pixel(45, 40), Blue);  // 480
    // The void: grid columns 50 .. 59, rows 40 .. 59. Its own cells are background, and so is
    // the cell below it whose only lower neighbour is the void.
    for (int x = 50; x < 60; ++x) {
        EXPECT_EQ(map.Pixel(x, 40), Bg) << x;
        EXPECT_EQ(map.Pixel(x, 50), Bg) << x;
        EXPECT_EQ(map.Pixel(x, 60), Bg) << x;
    }
    EXPECT_EQ(map.Pixel(49, 50), White);
    EXPECT_EQ(map.Pixel(60, 60), Blue);

    // The whole tile is read at the maps' size, decimated by GDAL: all its ground, no void.
    const TDrawnMaps whole = DrawWindow(model, TWindow{0, 0, 1201, 1201}, std::nullopt);
    EXPECT_GE(whole.Range.Low, 0);
    EXPECT_LE(whole.Range.High, 2400);
    EXPECT_GT(whole.Range.High, 2300);
}

TEST_F(ElevationModels, NoDataCellsOfAGeoTiffAreBackgroundAndLightNoNeighbour) {
    // A slope of 1 a column; columns 20 .. 29 hold the no-data value -9999.
    const fs::path file = Dir.Path() / "holes.tif";
    gdalfix::WriteRaster(
        file, 400, 100, [](int x, int) { return x >= 20 && x < 30 ? -9999 : x; },
        gdalfix::TRasterKind().WithNoData(-9999));
    const TDrawnMaps drawn = DrawWindow(TElevationModel(file), TWindow{0, 0, 400, 100}, 10);
    EXPECT_EQ(drawn.Range.Low, 0); // -9999 is no height
    const TMapPicture& map = drawn.Maps[0];
    EXPECT_EQ(map.Pixel(10, 5), Blue);
    EXPECT_EQ(map.Pixel(20, 5), Bg); // level 20, but no data
    EXPECT_EQ(map.Pixel(30, 5), Bg); // level 30, but its lower neighbour has no data
    EXPECT_EQ(map.Pixel(40, 5), Blue);
}

TEST_F(ElevationModels, CellsThatTheRastersOwnMaskMarksInvalidAreBackground) {
    // The same slope without a no-data value: a mask of the GeoTIFF's own hides columns 20 .. 29.
    const fs::path file = Dir.Path() / "masked.tif";
    gdalfix::WriteRaster(
        file, 400, 100, [](int x, int) { return x; },
        gdalfix::TRasterKind().Masking([](int x, int) { return x >= 20 && x < 30; }));
    const TElevationModel model(file);
    const TDrawnMaps drawn = DrawWindow(model, TWindow{0, 0, 400, 100}, 10);
    const TMapPicture& map = drawn.Maps[0];
    EXPECT_EQ(map.Pixel(10, 5), Blue);
    EXPECT_EQ(map.Pixel(20, 5), Bg);
    EXPECT_EQ(map.Pixel(30, 5), Bg);
    EXPECT_EQ(map.Pixel(40, 5), Blue);
    // Read down by GDAL as well: the whole raster at half its width and height.
    gdalfix::WriteRaster(
        Dir.Path() / "masked-large.tif", 800, 200, [](int x, int) { return x; },
        gdalfix::TRasterKind().Masking([](int x, int) { return x < 400; }));
    const TDrawnMaps large =
        DrawWindow(TElevationModel(Dir.Path() / "masked-large.tif"), TWindow{0, 0, 800, 200}, 100);
    EXPECT_GE(large.Range.Low, 400);
    EXPECT_TRUE(Lit(large.Maps[0]).empty());
    EXPECT_TRUE(Lit(large.Maps[1]).empty());
    EXPECT_FALSE(Lit(large.Maps[2]).empty());
}

TEST_F(ElevationModels, ATinyAsciiGridIsResampledUpAroundItsPeak) {
    // 3 x 3 cells, 9 in the middle: stretched over 400 x 100 cells, heights above 0 only
    // between the outer cells' centres, columns 67 .. 332 and rows 17 .. 82.
    const fs::path file = Dir.Path() / "tiny.asc";
    gdalfix::WriteRaster(
        file, 3, 3, [](int x, int y) { return x == 1 && y == 1 ? 9 : 0; },
        gdalfix::TRasterKind().In("AAIGrid").Of(GDT_Int32));
    const TElevationModel model(file);
    EXPECT_EQ(model.Format(), "AAIGrid");
    const TDrawnMaps drawn = DrawWindow(model, TWindow{0, 0, 3, 3}, 1);
    EXPECT_GT(drawn.Range.High, 8.5);
    EXPECT_LT(drawn.Range.High, 9);
    int lit = 0;
    for (int c = 0; c < 400; ++c) {
        for (int y = 0; y < 100; ++y) {
            if (drawn.Maps[static_cast<std::size_t>(c / 100)].Pixel(c % 100, y) != Bg) {
                ++lit;
                EXPECT_TRUE(c >= 67 && c <= 332 && y >= 17 && y <= 82) << c << ", " << y;
            }
        }
    }
    EXPECT_GT(lit, 8 * 100); // eight rings around the peak
}

TEST_F(ElevationModels, WhatIsNoElevationModelIsRefusedWithItsReason) {
    using gdalfix::TRasterKind;
    const auto hills = [](int x, int y) { return (x * 7 + y * 13) % 50; };
    struct {
        const char* name;
        int width;
        int height;
        TRasterKind kind;
        const char* reason;
    } const cases[] = {
        {"rgba.tif", 20, 20, TRasterKind().Of(GDT_Byte).WithBands(4), "it has 4 bands"},
        {"paletted.tif", 20, 20, TRasterKind().Of(GDT_Byte).Paletted(), "its band is paletted"},
        {"complex.tif", 20, 20, TRasterKind().Of(GDT_CInt16), "CInt16 values, not real numbers"},
        {"one.tif", 1, 1, TRasterKind(), "it has 1 x 1 cells, too few for a contour"},
        {"line.tif", 5, 1, TRasterKind(), "it has 5 x 1 cells, too few for a contour"},
    };
    for (const auto& c : cases) {
        const fs::path file = Dir.Path() / c.name;
        gdalfix::WriteRaster(file, c.width, c.height, hills, c.kind);
        try {
            TElevationModel model(file);
            ADD_FAILURE() << c.name << " accepted";
        } catch (const EUsage& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("is not an elevation model"), std::string::npos);
        }
    }
}

TEST_F(ElevationModels, FlatOrEmptyWindowsAndIntervalsWithoutALevelAreRefused) {
    const fs::path file = Dir.Path() / "plateau.tif";
    // 7 in the west half, -9999 (no data) in the south-east quarter, a slope of 0.2 .. 0.8 in
    // the north-east.
    gdalfix::WriteRaster(
        file, 40, 20,
        [](int x, int y) { return x < 20    ? 7
                                  : y >= 10 ? -9999
                                            : 0.2 + 0.03 * (x - 20); },
        gdalfix::TRasterKind().Of(GDT_Float64).WithNoData(-9999));
    const TElevationModel model(file);
    struct {
        TWindow window;
        std::optional<double> interval;
        const char* reason;
    } const cases[] = {
        {{0, 0, 20, 20}, std::nullopt, "The window is flat: every height is 7"},
        {{20, 10, 20, 10}, std::nullopt, "The window holds no height"},
        {{20, 0, 20, 10}, 1, "No contour level of the interval 1 falls between"},
        {{0, 0, 41, 20}, std::nullopt, "reaches outside the raster of 40 x 20 pixels"},
    };
    for (const auto& c : cases) {
        try {
            DrawWindow(model, c.window, c.interval);
            ADD_FAILURE() << WindowText(c.window) << " drawn";
        } catch (const EUsage& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << WindowText(c.window) << ": " << e.what();
        }
    }
    EXPECT_EQ(DrawWindow(model, TWindow{20, 0, 20, 10}, 0.5).Levels, 1);
}

TEST_F(ElevationModels, UnreadableFilesRaiseInputOutputErrors) {
    const fs::path text = Dir.Path() / "notes.txt";
    std::ofstream(text) << "no raster here\n";
    EXPECT_NE(
        InOutErrorOf([&] { TElevationModel{Dir.Path() / "missing.tif"}; }).find("Cannot open"),
        std::string::npos);
    EXPECT_NE(InOutErrorOf([&] { TElevationModel{text}; }).find("notes.txt"), std::string::npos);
}

TEST_F(ElevationModels, TheChosenWindowIsTheOneWhoseMapsFixBest) {
    // Hills only in the middle half-scale window 200,50,400,100 of an 800 x 200 raster, flat
    // ground elsewhere: every other candidate has flat parts, which fix badly.
    const fs::path file = Dir.Path() / "island.tif";
    gdalfix::WriteRaster(file, 800, 200, [](int x, int y) {
        if (x < 200 || x >= 600 || y < 50 || y >= 150) {
            return 0.0;
        }
        return 100 + 40 * std::sin(x * 0.21) * std::cos(y * 0.17) + 25 * std::sin((x + y) * 0.07);
    });
    const TElevationModel model(file);
    const TChosenMaps chosen = ChooseWindow(model, std::nullopt, 1);
    EXPECT_EQ(chosen.Drawn.Window, (TWindow{200, 50, 400, 100}));
    // Of the 19 candidates, 8 of a quarter scale lie on flat ground alone and are passed over.
    EXPECT_EQ(CandidateWindows(800, 200).size(), 19u);
    EXPECT_EQ(chosen.Tried, 11u);
    ASSERT_EQ(chosen.Figures.size(), 4u);
    for (const TFixFigures& f : chosen.Figures) {
        EXPECT_EQ(f.Probes, 9801);
    }
}
