// Own maps in the window: the pictures given take the places of the first built-in maps, in the
// order the craft meets them, everywhere the maps are read (the picture controls, the rasters and
// 1.txt, the tries and the fix with 3.txt, the fix-quality window, the navigator); a map with no
// terrain or with terrain under every sample is flown all the same, with a line that says so.
#include "AppFixture.h"
#include "ReadFile.h"
#include "app/fixquality/FixQualityWindow.h"
#include "platform/MapFiles.h"

#include <QImage>
#include <QTest>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A 100 x 100 picture whose pixel (x, y) has the colour colour(x, y), given as 0x00BBGGRR.
QImage Drawn(const std::function<uint32_t(int x, int y)>& colour) {
    QImage image(100, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const uint32_t c = colour(x, y);
            image.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        }
    }
    return image;
}

// Saves the pictures into the working folder and reads them as the program reads --map files.
std::vector<TMapFile> Own(const std::vector<std::pair<std::string, QImage>>& pictures) {
    std::vector<fs::path> files;
    for (const auto& [name, image] : pictures) {
        EXPECT_TRUE(image.save(QString::fromStdString(name))) << name;
        files.emplace_back(name);
    }
    return ReadMapFiles(files);
}

// The rasters of 1.txt: each a list of 121 rows of 121 cells.
std::vector<std::vector<std::vector<int>>> Rasters(const std::string& dump) {
    std::vector<std::vector<std::vector<int>>> rasters;
    std::istringstream lines(dump);
    std::string line;
    std::vector<std::vector<int>> raster;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        std::vector<int> row;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ',')) {
            row.push_back(std::stoi(cell));
        }
        raster.push_back(row);
        if (raster.size() == 121) {
            rasters.push_back(raster);
            raster.clear();
        }
    }
    return rasters;
}

// Colours about the background 0x00630031, and whether each is terrain: its value, packed as
// 0x00BBGGRR, exceeds 0x00630031.
const std::pair<uint32_t, bool> Colours[] = {
    {0x00630031, false}, {0x00630032, true},  {0x00630030, false}, {0x00640000, true},
    {0x00FFFFFF, true},  {0x00000000, false}, {0x0062FFFF, false}, {0x00FF0000, true},
    {0x000000FF, false}, {0x0000FF00, false}, {0x00630100, true},  {0x00808080, true},
    {0x00606060, false},
};
constexpr std::size_t ColourCount = std::size(Colours);

std::size_t ColourAt(int x, int y) {
    return static_cast<std::size_t>(x * 7 + y * 13) % ColourCount;
}

bool Frame(int x, int y) {
    return x == 0 || x == 99 || y == 0 || y == 99;
}

// The picture area of a raster of 1.txt against what its pixels should give, cell by cell.
void ExpectPictureArea(const std::vector<std::vector<int>>& raster,
                       const std::function<bool(int x, int y)>& lit) {
    ASSERT_EQ(raster.size(), 121u);
    int wrong = 0;
    for (int y = 0; y <= 100; ++y) {
        for (int x = 0; x <= 100; ++x) {
            // Pixel row and column 100 lie outside the picture: always 0.
            const int expected = x < 100 && y < 100 && lit(x, y) ? 1 : 0;
            const int cell =
                raster[static_cast<std::size_t>(y) + 10].at(static_cast<std::size_t>(x) + 10);
            wrong += cell != expected;
            EXPECT_EQ(cell, expected) << "pixel column " << x << ", row " << y;
            if (wrong > 5) {
                return;
            }
        }
    }
}

bool BuiltIn(const QImage& map, int x, int y) {
    return PicturePixel(map, x, y) > 0x00630031;
}
} // namespace

TEST_F(AppTest, OwnMapsTakeTheFirstPlacesAndEveryCellFollowsTheColourRule) {
    const QImage first = Drawn([](int x, int y) { return Colours[ColourAt(x, y)].first; });
    const QImage second = Drawn([](int x, int y) { return Frame(x, y) ? 0x00FFFFFFu : 0u; });
    const std::vector<TMapFile> maps = Own({{"first.png", first}, {"second.bmp", second}});
    TEnvironment& env = MakeWindow(maps);
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    // The craft meets Image1 first, then Image4: they show the own maps; Image2 and Image3 keep
    // the built-in maps 2 and 3.
    EXPECT_EQ(env.Image1->Bitmap(), first.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(env.Image4->Bitmap(), second.convertToFormat(QImage::Format_RGB32));
    const QImage map2(QStringLiteral(":/maps/map2.bmp"));
    const QImage map3(QStringLiteral(":/maps/map3.bmp"));
    EXPECT_EQ(env.Image2->Bitmap(), map2.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(env.Image3->Bitmap(), map3.convertToFormat(QImage::Format_RGB32));

    const std::string dump = Dir->Read("1.txt");
    EXPECT_EQ(dump.size(), 118104u);
    const auto rasters = Rasters(dump);
    ASSERT_EQ(rasters.size(), 4u);
    ExpectPictureArea(rasters[0], [](int x, int y) { return Colours[ColourAt(x, y)].second; });
    ExpectPictureArea(rasters[1], Frame);
    ExpectPictureArea(rasters[2], [&map2](int x, int y) { return BuiltIn(map2, x, y); });
    ExpectPictureArea(rasters[3], [&map3](int x, int y) { return BuiltIn(map3, x, y); });
    EXPECT_EQ(Dir->Read("2.txt"), "");
    // The colours lie close together: every sample of the first reads terrain. The framed map
    // has both kinds of ground, and no line.
    EXPECT_EQ(env.Terrain().GroundNotes(),
              std::vector<std::string>{
                  "map \"first.png\": every sample over it reads terrain; it has no empty ground"});
}

// The fix reads the own map's raster and trie: a single terrain pixel at pixel column 30, row 50
// gives the probe at local point (50, 31) a sample that only it reads (bit 0 alone), so the
// terrain places it where it is; over the built-in map there, empty ground, it would not be.
TEST_F(AppTest, TheFixOverAnOwnMapReadsItsRasterAndTrie) {
    const std::vector<TMapFile> maps = Own(
        {{"one.png", Drawn([](int x, int y) { return x == 30 && y == 50 ? 0x00FFFFFFu : 0u; })}});
    TEnvironment& env = MakeWindow(maps);
    const TPoint probe{8 + 50, 200 + 31};
    int32_t found = 0;
    TPoint located;
    env.LocatePosition(probe, found, located);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(env.Label1->Caption(), "58;231");
    EXPECT_EQ(Dir->Read("3.txt"), "231;231\r\n");
}

// A map lit under every sample and one with no terrain pixel: each is named in one line, and
// the craft flies over both in terrain mode, steered by the navigator, while the fix-quality
// window works out the dense map's figures.
TEST_F(AppTest, ADenseAndAnEmptyMapAreFlownAndTheirFiguresWorkedOut) {
    const std::vector<TMapFile> maps =
        Own({{"dense.png",
              Drawn([](int x, int y) { return (x * 31 + y * 17) % 3 == 0 ? 0x00FFFFFFu : 0u; })},
             {"plain.bmp", Drawn([](int, int) { return 0x00630031u; })}});
    TEnvironment& env = MakeWindow(maps);
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_EQ(env.Terrain().GroundNotes(),
              (std::vector<std::string>{
                  "map \"dense.png\": every sample over it reads terrain; it has no empty ground",
                  "map \"plain.bmp\": no pixel is terrain (no colour value, 0x00BBGGRR, exceeds "
                  "the background's 0x00630031); only its random border reads as terrain"}));
    env.TreeControlBut->SetDown(true);
    env.SetSteerByNavigator(true);
    TEnvironmentTestAccess::SettleNavigator(env);
    Tick(20); // over Image1, the dense map
    env.ToggleFixQuality();
    TFixQualityWindow& window = *env.FixQualityWindow();
    ASSERT_EQ(window.ShownMap(), 1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window.FigureLines().front() != "Whole map: …"; }, 60000));
    Tick(564); // the whole crossing, over the plain map too
    EXPECT_GT(env.Navigator().Shown().StepsOverMap, 0);
    EXPECT_TRUE(Messages.empty()) << Messages.front();
}
