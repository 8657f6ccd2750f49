// terrain-eval's pictures: the fix-quality picture's size, orientation and colours at known
// positions; the plots' axes and what they render; the Stanford diagram's regions and bins.
#include "tools/eval/FlightEval.h"
#include "tools/eval/MapSet.h"
#include "tools/eval/Pictures.h"
#include "tools/eval/StanfordTally.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineSeries>
#include <QValueAxis>

#include <cmath>
#include <limits>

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

namespace {

const TEvalMap& AddOnePixel(TMapSet& maps) {
    maps.Add("one", OnePixel);
    return maps.Maps()[0];
}

// The map of one terrain pixel and its fix quality.
class EvalProbeView : public ::testing::Test {
  protected:
    TMapSet Maps;
    const TEvalMap& Map = AddOnePixel(Maps);
    const TMapFixQuality Quality{*Map.Index, Map.Raster, Maps.Spiral()};
};

} // namespace

// Drawn as the probe reads it, the terrain pixel at picture column 60, row 20 (raster row 30,
// column 70) lies where the probes that read it are: in cell (20, 60), not in its mirror.
TEST_F(EvalProbeView, FixQualityPictureCanDrawTheTerrainAsTheProbeReadsIt) {
    const QImage image = FixQualityPicture(Map, Quality, 4, TTerrainDrawn::AsProbeReads);
    ASSERT_EQ(image.size(), QSize(404, 404));
    EXPECT_EQ(At(image, 20, 60, 4), 0xFFFFFFu);
    EXPECT_EQ(At(image, 60, 20, 4), FixClassRgb(TFixClass::AllZero));
    EXPECT_EQ(At(image, 21, 60, 4), FixClassRgb(TFixClass::Exact));
    // Away from the random border, every cell whose sample holds terrain lies around the one
    // white cell: colours and terrain agree.
    int white = 0;
    int marked = 0;
    for (int y = 12; y <= 88; ++y) {
        for (int x = 12; x <= 88; ++x) {
            const QRgb c = At(image, x, y, 4);
            if (c == 0xFFFFFFu) {
                ++white;
                EXPECT_EQ(QPoint(x, y), QPoint(20, 60));
            } else if (c != FixClassRgb(TFixClass::AllZero)) {
                ++marked;
                EXPECT_LE(std::max(std::abs(x - 20), std::abs(y - 60)), 6) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(white, 1);
    EXPECT_GT(marked, 8); // the ring of probes whose spiral reaches the pixel
}

// The file's figure holds the picture drawn as the probe reads it, whole, with room around it
// for the title, the axes and the legend.
TEST_F(EvalProbeView, FixQualityFigureFramesTheProbesView) {
    const QImage view = FixQualityPicture(Map, Quality, 2, TTerrainDrawn::AsProbeReads);
    const QImage figure = FixQualityFigure(Map, Quality, 2);
    ASSERT_GT(figure.width(), view.width() + 40);
    ASSERT_GT(figure.height(), view.height() + 80);
    int found = 0;
    for (int top = 0; top + view.height() <= figure.height(); ++top) {
        for (int left = 0; left + view.width() <= figure.width(); ++left) {
            found += figure.copy(left, top, view.width(), view.height()) == view ? 1 : 0;
        }
    }
    EXPECT_EQ(found, 1);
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

namespace {

constexpr float Endless = std::numeric_limits<float>::infinity();

struct TRegionCase {
    double Error;
    double Radius;
    TStanfordRegion Region;
};

} // namespace

TEST(StanfordRegion, SplitsAtTheAlertLimitAndTheDiagonal) {
    const TRegionCase cases[] = {
        {0, 0, TStanfordRegion::Normal},
        {1, 1, TStanfordRegion::Normal}, // error = radius: covered
        {2, 2, TStanfordRegion::Normal}, // radius = limit: still available
        {0.5, 1.9, TStanfordRegion::Normal},
        {1, 0, TStanfordRegion::Misleading},
        {2, 1, TStanfordRegion::Misleading}, // error = limit: not yet hazardous
        {2.01, 2, TStanfordRegion::Hazardous},
        {300, 0, TStanfordRegion::Hazardous},
        {0, 2.01, TStanfordRegion::Unavailable},
        {3, 3, TStanfordRegion::Unavailable},
        {50, Endless, TStanfordRegion::Unavailable},
        {3.5, 3, TStanfordRegion::MisleadingUnavailable},
        {400, 2.5, TStanfordRegion::MisleadingUnavailable},
    };
    for (const TRegionCase& c : cases) {
        EXPECT_STREQ(StanfordRegionName(StanfordRegion(c.Error, c.Radius, 2)),
                     StanfordRegionName(c.Region))
            << "error " << c.Error << ", radius " << c.Radius;
    }
}

namespace {

// Steps of two scenarios: 5 normal, 3 misleading, 3 hazardous, 4 unavailable and 2 misleading
// while unavailable.
std::vector<TIntegrityRow> HandMadeSteps() {
    std::vector<TIntegrityRow> rows(2);
    rows[0].Scenario = "first";
    rows[0].ErrorAndRadius = {{0, 0},    {1, 1}, {1, 1},       {2, 2}, {0, 1.5F}, // normal
                              {1, 0},    {2, 1}, {1.5F, 1.4F},                    // misleading
                              {2.2F, 2}, {3, 0}};                                 // hazardous
    rows[1].Scenario = "second";
    rows[1].ErrorAndRadius = {{40, 1},                                           // hazardous
                              {1, 3},  {3, 3},      {0, Endless}, {50, Endless}, // unavailable
                              {4, 3},  {2.5F, 2.1F}}; // misleading, unav.
    return rows;
}

} // namespace

TEST(StanfordTally, CountsEveryStepOfEveryScenarioInItsRegion) {
    const TStanfordTally tally = StanfordTally(HandMadeSteps(), 2, 0.1, 10);
    EXPECT_EQ(tally.Count(TStanfordRegion::Normal), 5);
    EXPECT_EQ(tally.Count(TStanfordRegion::Misleading), 3);
    EXPECT_EQ(tally.Count(TStanfordRegion::Hazardous), 3);
    EXPECT_EQ(tally.Count(TStanfordRegion::Unavailable), 4);
    EXPECT_EQ(tally.Count(TStanfordRegion::MisleadingUnavailable), 2);
    EXPECT_EQ(tally.Total(), 17);
}

TEST(StanfordTally, BinsClampToTheAxesAndGatherEqualSteps) {
    const TStanfordTally tally = StanfordTally(HandMadeSteps(), 2, 0.1, 10);
    // The largest finite value is the error of 50 px: the axes reach the next power of ten.
    EXPECT_DOUBLE_EQ(tally.Top, 100);
    const auto find = [&](TStanfordRegion region, double error, double radius) {
        for (const TStanfordBin& bin : tally.Bins) {
            if (bin.Region == region && std::abs(bin.Error - error) < 1e-9 &&
                std::abs(bin.Radius - radius) < 1e-9) {
                return bin.Steps;
            }
        }
        return int64_t{0};
    };
    EXPECT_EQ(find(TStanfordRegion::Normal, 0.1, 0.1), 1);      // 0 drawn at the floor
    EXPECT_EQ(find(TStanfordRegion::Normal, 1, 1), 2);          // the two equal steps
    EXPECT_EQ(find(TStanfordRegion::Misleading, 1, 0.1), 1);    // radius 0 at the floor
    EXPECT_EQ(find(TStanfordRegion::Unavailable, 0.1, 100), 1); // endless at the top
    EXPECT_EQ(find(TStanfordRegion::Unavailable, 50, 100), 1);
    int64_t binned = 0;
    for (const TStanfordBin& bin : tally.Bins) {
        binned += bin.Steps;
    }
    EXPECT_EQ(binned, 17);
    EXPECT_EQ(tally.Bins.size(), 16u); // 17 steps, two of them equal
}

TEST(StanfordTally, BinsStepsOfOneRegionTogetherAtTheirGeometricMean) {
    // Errors 1.02 and 1.08 px share the bin from 1 to 10^0.1 (about 1.26) px, radius 0.
    std::vector<TIntegrityRow> rows(1);
    rows[0].ErrorAndRadius = {{1.02F, 0}, {1.08F, 0}, {60, 70}};
    const TStanfordTally tally = StanfordTally(rows, 2, 0.1, 10);
    ASSERT_EQ(tally.Bins.size(), 2u);
    EXPECT_EQ(tally.Bins[0].Steps + tally.Bins[1].Steps, 3);
    const TStanfordBin& pair = tally.Bins[0].Steps == 2 ? tally.Bins[0] : tally.Bins[1];
    EXPECT_EQ(pair.Region, TStanfordRegion::Misleading);
    EXPECT_NEAR(pair.Error, std::sqrt(1.02 * 1.08), 1e-6);
    EXPECT_NEAR(pair.Radius, 0.1, 1e-9);
}

TEST(StanfordTally, RefusesAStepThatIsNotANumber) {
    std::vector<TIntegrityRow> rows(1);
    rows[0].Scenario = "broken";
    rows[0].ErrorAndRadius = {{1, std::numeric_limits<float>::quiet_NaN()}};
    EXPECT_THROW(StanfordTally(rows, 2, 0.1, 10), std::invalid_argument);
}

namespace {

// A route between rows 150 and 250, the lookup's crossing straying down to row 400; the
// noisy rows are not drawn.
TNavigationEvaluation Strayed(TArrayPoint& route) {
    for (int32_t x = 0; x < 500; ++x) {
        route.push_back(TPoint{x, 200 + static_cast<int32_t>(50 * std::sin(x / 40.0))});
    }
    TNavigationEvaluation e;
    TNavigationRow lookup;
    lookup.Method = TNavMethod::Lookup;
    for (int32_t x = 0; x < 500; ++x) {
        lookup.FirstCrossing.push_back(TPoint{x, 200 + x * 200 / 499});
    }
    TNavigationRow noisy = lookup;
    noisy.NoiseCells = 3;
    noisy.FirstCrossing = {TPoint{0, 900}};
    e.Flights = {lookup, noisy};
    return e;
}

} // namespace

TEST(EvalPictures, NavigationChartsRowAxisIsDownwardAndCoversEveryCrossing) {
    TArrayPoint route;
    const TNavigationEvaluation e = Strayed(route);
    const std::unique_ptr<QChart> chart = NavigationChart(e, route);
    const QList<QAbstractAxis*> vertical = chart->axes(Qt::Vertical);
    ASSERT_EQ(vertical.size(), 1);
    const auto* rows = qobject_cast<const QValueAxis*>(vertical.front());
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(rows->isReverse()); // row numbers grow downward, as on screen
    EXPECT_LE(rows->min(), 150);
    EXPECT_GE(rows->max(), 400);
    EXPECT_LT(rows->max(), 900); // the noisy crossing is not drawn
    EXPECT_GT(rows->tickCount(), 2);
    QStringList names;
    for (const QAbstractSeries* series : chart->series()) {
        names.append(series->name());
    }
    EXPECT_EQ(names, QStringList({"route", "lookup"}));
}

namespace {

bool Near(QRgb pixel, QRgb colour) {
    return std::abs(qRed(pixel) - qRed(colour)) < 8 &&
           std::abs(qGreen(pixel) - qGreen(colour)) < 8 &&
           std::abs(qBlue(pixel) - qBlue(colour)) < 8;
}

} // namespace

// The demo's route (row 141 + round((sin(0.02 x) + 1) * 50) at column x) and a lookup crossing
// along row 302: the rows 100 .. 350 run down the plot's 300 pixels from pixel row 50, 1.2
// pixels a row, and column x lies at pixel column 70 + x.
TEST(EvalPictures, NavigationPlotDrawsTheRouteAtItsRows) {
    const TArrayPoint route = DemoRoute();
    TNavigationEvaluation e;
    TNavigationRow lookup;
    lookup.Method = TNavMethod::Lookup;
    for (int32_t x = 0; x < 564; ++x) {
        lookup.FirstCrossing.push_back(TPoint{x, 302});
    }
    e.Flights = {lookup};
    const QImage image = NavigationPlot(e, route);
    ASSERT_EQ(image.size(), QSize(760, 420));
    const QRgb red = 0xD62728;
    struct TRouteCase {
        int Column; // window column
        int Pixel;  // its pixel row: 50 + (route row - 100) * 1.2
    };
    const TRouteCase cases[] = {
        {79, 219},  // row 241, the lowest: sin 1.58 = 0.99996
        {157, 159}, // row 191: sin 3.14 = 0.0016
        {236, 99},  // row 141, the highest: sin 4.72 = -0.99998
        {400, 218}, // row 240: sin 8 = 0.98936
    };
    for (const TRouteCase& c : cases) {
        const int x = 70 + c.Column;
        EXPECT_TRUE(Near(image.pixel(x, c.Pixel), red)) << "column " << c.Column;
        EXPECT_FALSE(Near(image.pixel(x, c.Pixel - 10), red)) << "column " << c.Column;
        EXPECT_FALSE(Near(image.pixel(x, c.Pixel + 10), red)) << "column " << c.Column;
    }
    // Row 302: pixel row 50 + 202 * 1.2 = 292.4, in the lookup's blue.
    for (int column : {100, 300, 500}) {
        EXPECT_TRUE(Near(image.pixel(70 + column, 292), 0x1F77B4)) << "column " << column;
        EXPECT_FALSE(Near(image.pixel(70 + column, 286), 0x1F77B4)) << "column " << column;
    }
}

// The hand-made steps reach 50 px, so both log axes run from 0.1 / 1.5 to 100 * 1.5 px over the
// plot's 560 pixels from (90, 60): the 2 px alert limit lies 560 * log(30) / log(2250) = 246.8
// pixels in, at pixel column 336 and pixel row 373.
TEST(EvalPictures, StanfordDiagramDrawsTheAlertLimitWhereItLies) {
    const QImage image = StanfordDiagram(HandMadeSteps());
    ASSERT_EQ(image.size(), QSize(900, 760));
    const QRgb limit = 0xC0392B;
    for (int y : {100, 250, 600}) {
        EXPECT_TRUE(Near(image.pixel(336, y), limit)) << "row " << y;
        EXPECT_FALSE(Near(image.pixel(330, y), limit)) << "row " << y;
        EXPECT_FALSE(Near(image.pixel(342, y), limit)) << "row " << y;
    }
    for (int x : {150, 500, 620}) {
        EXPECT_TRUE(Near(image.pixel(x, 373), limit)) << "column " << x;
        EXPECT_FALSE(Near(image.pixel(x, 367), limit)) << "column " << x;
        EXPECT_FALSE(Near(image.pixel(x, 379), limit)) << "column " << x;
    }
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the charts are graphics widgets
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
