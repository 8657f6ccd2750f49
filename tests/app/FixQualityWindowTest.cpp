// The fix-quality window: F2 in the main window opens and closes it without taking the focus,
// its counts agree with what the main window shows, its picture puts each probe position's fix
// where the probe lies on screen, and the main window looks the same before and after.
#include "AppFixture.h"

#include "app/fixquality/FixQualityPicture.h"
#include "app/fixquality/FixQualityWindow.h"
#include "platform/core/Component.h"
#include "search/B_DerVectA.h"
#include "terrain/Home.h"
#include "terrain/MapIndex.h"
#include "tools/eval/Pictures.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <array>
#include <set>

namespace {
std::string Text(TPoint p) {
    return std::to_string(p.X) + ";" + std::to_string(p.Y);
}

// The colours of cell (x, y) of a fix-quality picture other than the outline's.
std::set<QRgb> CellColours(const QImage& picture, int scale, int x, int y) {
    std::set<QRgb> colours;
    for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
            const QRgb c = picture.pixel(x * scale + dx, y * scale + dy);
            if (c != OutlineColour().rgb()) {
                colours.insert(c);
            }
        }
    }
    return colours;
}

std::set<QRgb> Only(TFixClass fix) {
    return {FixClassColour(fix).rgb()};
}
} // namespace

TEST_F(EnglishAppTest, F2OpensAndClosesTheFixQualityWindowWithoutTakingTheFocus) {
    TEnvironment& env = MakeWindow();
    env.show();
    EXPECT_EQ(env.FixQualityWindow(), nullptr); // nothing of it exists before the first F2

    QTest::keyClick(&env, Qt::Key_F2);
    TFixQualityWindow* window = env.FixQualityWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fix quality"));
    // Shown without activation and refusing the focus (the offscreen platform activates every
    // window it shows, so the end-to-end test checks the focus under a real X server).
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(window->focusPolicy(), Qt::NoFocus);
    // Clear of the graph window's place.
    EXPECT_FALSE(window->frameGeometry().intersects(QRect(792, 108, 224, 143)));

    QTest::keyClick(&env, Qt::Key_F2);
    EXPECT_FALSE(window->isVisible());
    // F2 reaches the window from a focused control of the panel too.
    env.WindChk->setFocus();
    QTest::keyClick(env.WindChk, Qt::Key_F2);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(env.WindChk->Checked());
    QTest::keyClick(env.WindChk, Qt::Key_F2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(env.FixQualityWindow(), window); // made once
}

TEST_F(EnglishAppTest, FixQualityWindowCountsTheFixesTheMainWindowShows) {
    TEnvironment& env = MakeWindow();
    env.ToggleFixQuality();
    TFixQualityWindow& window = *env.FixQualityWindow();
    env.TreeControlBut->SetDown(true);
    env.WindChk->SetChecked(true);

    // Counted here from the labels: a fix shows the referenced point in Label1, and it is exact
    // when that is the probe point that Label2 shows. Maps in walk order: Image1, Image4, ...
    const std::array<TImage*, 4> maps{env.Image1, env.Image4, env.Image2, env.Image3};
    std::array<int, 5> attempts{};
    std::array<int, 5> exact{};
    int cellsChecked = 0;
    // From the start to past Image4: over Image1, between the maps, over Image4.
    while (env.Craft->Left() < 260) {
        env.Label1->SetCaption("-");
        Tick();
        if (env.Label1->Caption() == "-") {
            continue;
        }
        const TPoint probe = env.Flight().CurPos();
        ASSERT_EQ(env.Label2->Caption(), Text(probe));
        int map = 0;
        while (map < 4 && !(maps[map]->Left() < probe.X && probe.X < maps[map]->Left() + 100 &&
                            maps[map]->Top() < probe.Y && probe.Y < maps[map]->Top() + 100)) {
            ++map;
        }
        ASSERT_LT(map, 4) << Text(probe);
        const bool isExact = env.Label1->Caption() == env.Label2->Caption();
        ++attempts[map + 1];
        ++attempts[0];
        exact[map + 1] += isExact;
        exact[0] += isExact;

        // The window shows this map, its picture colouring the probe's cell exact or not.
        ASSERT_EQ(window.ShownMap(), map + 1);
        const QImage picture = window.MapPicture();
        const int s = window.Scale();
        ASSERT_EQ(picture.size(), QSize(100 * s, 100 * s));
        const std::set<QRgb> cell =
            CellColours(picture, s, probe.X - maps[map]->Left(), probe.Y - maps[map]->Top());
        if (!cell.empty()) {
            ++cellsChecked;
            EXPECT_EQ(cell == Only(TFixClass::Exact), isExact) << Text(probe);
        }
    }
    EXPECT_GT(attempts[1], 50);
    EXPECT_GT(attempts[2], 50);
    EXPECT_GT(exact[0], 0);
    EXPECT_LT(exact[0], attempts[0]);
    EXPECT_GT(cellsChecked, attempts[0] / 2);

    const QStringList lines = window.FigureLines();
    for (int m = 1; m <= 4; ++m) {
        const auto count = static_cast<std::size_t>(m);
        EXPECT_TRUE(lines.contains(
            QStringLiteral("Map %1: %2 fixes, %3 exact (%4 %)")
                .arg(m)
                .arg(attempts[count])
                .arg(exact[count])
                .arg(attempts[count] == 0 ? 0.0 : 100.0 * exact[count] / attempts[count], 0, 'f',
                     1)))
            << lines.join('\n').toStdString();
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("Total: %1 fixes, %2 exact (%3 %)")
                                   .arg(attempts[0])
                                   .arg(exact[0])
                                   .arg(100.0 * exact[0] / attempts[0], 0, 'f', 1)))
        << lines.join('\n').toStdString();
}

TEST_F(AppTest, MainWindowLooksTheSameAfterTheFixQualityWindowCameAndWent) {
    TEnvironment& env = MakeWindow();
    env.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&env));
    const QImage before = env.grab().toImage();
    QTest::keyClick(&env, Qt::Key_F2);
    ASSERT_NE(env.FixQualityWindow(), nullptr);
    ASSERT_TRUE(env.FixQualityWindow()->isVisible());
    EXPECT_EQ(env.grab().toImage(), before);
    QTest::keyClick(&env, Qt::Key_F2);
    EXPECT_EQ(env.grab().toImage(), before);
    EXPECT_EQ(env.Label1->Caption(), "*");
    EXPECT_EQ(env.Label3->Caption(), "*");
    EXPECT_TRUE(env.SimpleControlBut->Down());
    EXPECT_FALSE(std::filesystem::exists(Dir->Path() / "3.txt"));
}

// Pictures of hand-made rasters: the fix of probe position (k, l) lies in cell (x, y) = (k, l),
// the terrain of raster cell (row, column) in cell (column - 10, row - 10).
TEST(FixQualityPicture, CellsShowEachProbesFixWhereTheProbeLies) {
    struct TCase {
        std::vector<std::pair<int, int>> terrain; // raster cells
        int scale;
        std::vector<std::pair<TPoint, TFixClass>> cells;
    };
    const TCase cases[] = {
        // One mark at row 60, column 40 (map pixel x 30, y 50): position (50, 31) sees it at
        // offset (0, -1) and alone has that sample; (31, 50), its mirror, reads background.
        {{{60, 40}},
         3,
         {{{50, 31}, TFixClass::Exact},
          {{31, 50}, TFixClass::AllZero},
          {{50, 30}, TFixClass::AllZero}, // centred on the mark, which the spiral leaves out
          {{1, 1}, TFixClass::Near},      // sqrt(2) from (0, 0), the first all-zero position
          {{99, 99}, TFixClass::AllZero}}},
        // Two equal marks 40 columns apart: near the second, the fix goes to the first.
        {{{50, 40}, {50, 80}}, 2, {{{41, 70}, TFixClass::Wrong}, {{41, 30}, TFixClass::Exact}}},
    };
    const auto spiral = MakeSpiral(100);
    for (const TCase& c : cases) {
        TRaster raster;
        for (auto [row, column] : c.terrain) {
            raster.At(row, column) = 1;
        }
        TComponent owner(nullptr);
        auto* trie = new TDerevo(&owner); // owned by owner
        trie->OnCost = AbsAndLeveL;
        BuildMapIndex(*trie, raster, *spiral);
        const TMapFixQuality quality(*trie, raster, *spiral);
        const QImage picture = FixQualityPicture(quality, raster, c.scale);

        ASSERT_EQ(picture.size(), QSize(100 * c.scale, 100 * c.scale));
        for (auto [cell, fix] : c.cells) {
            EXPECT_EQ(CellColours(picture, c.scale, cell.X, cell.Y), Only(fix))
                << cell.X << "," << cell.Y;
        }
        // No probe lies on the first pixel column or row.
        EXPECT_EQ(QColor(picture.pixel(0, 50 * c.scale)), NoProbeColour());
        EXPECT_EQ(QColor(picture.pixel(50 * c.scale, 0)), NoProbeColour());
        // The outline through each mark's map pixel, none through its mirror image.
        for (auto [row, column] : c.terrain) {
            const int centre = c.scale / 2;
            EXPECT_EQ(QColor(picture.pixel((column - 10) * c.scale + centre,
                                           (row - 10) * c.scale + centre)),
                      OutlineColour());
            EXPECT_NE(QColor(picture.pixel((row - 10) * c.scale + centre,
                                           (column - 10) * c.scale + centre)),
                      OutlineColour());
        }
    }
    // Four colours a reader tells apart, none of them the outline's.
    std::set<QRgb> colours{OutlineColour().rgb(), NoProbeColour().rgb()};
    for (TFixClass fix : FixClasses) {
        colours.insert(FixClassColour(fix).rgb());
    }
    EXPECT_EQ(colours.size(), 6u);
}

TEST_F(AppTest, FixQualityWindowShowsTheMapUnderTheProbeOrTheLastOneItWasOver) {
    TEnvironment& env = MakeWindow();
    env.TreeControlBut->SetDown(true);
    while (env.Craft->Left() < 130) { // over Image1, then into the gap before Image4
        Tick();
    }
    env.ToggleFixQuality();
    TFixQualityWindow& window = *env.FixQualityWindow();
    EXPECT_EQ(window.ShownMap(), 1);
    const QString total = window.FigureLines().last();

    // In inertial mode nothing is fixed, but the window still follows the probe.
    env.SimpleControlBut->SetDown(true);
    env.Craft->SetBounds(480, 170 - 25, 50, 50); // probe (480, 170) over Image3, the fourth
    Tick();
    EXPECT_EQ(window.ShownMap(), 4);
    env.Craft->SetBounds(300, 100 - 25, 50, 50); // over no map
    Tick();
    EXPECT_EQ(window.ShownMap(), 4);
    EXPECT_EQ(window.FigureLines().last(), total);
}

// The window reads the tries, rasters, spiral and tally of the main window: it must be gone
// before they are. Run under AddressSanitizer, reading a trie as the window goes shows a window
// that outlived them; the witness, a component that goes with the first trie, shows it in
// every build.
TEST_F(AppTest, TheFixQualityWindowGoesBeforeWhatItShows) {
    TEnvironment& env = MakeWindow();
    env.ToggleFixQuality();
    ASSERT_NE(env.FixQualityWindow(), nullptr);
    TDerevo* trie = BuiltMapIndex(env, 0);
    ASSERT_NE(trie, nullptr);

    struct TWitness : TComponent {
        TWitness(TComponent* owner, QWidget* window, bool& outlived)
            : TComponent(owner), Window(window), Outlived(outlived) {}
        ~TWitness() override { Outlived = !Window.isNull(); }
        QPointer<QWidget> Window;
        bool& Outlived;
    };
    bool outlived = false;
    new TWitness(trie, env.FixQualityWindow(), outlived); // owned by the trie
    int32_t nodesAtTheWindowsEnd = 0;
    QObject::connect(env.FixQualityWindow(), &QObject::destroyed,
                     [trie, &nodesAtTheWindowsEnd] { nodesAtTheWindowsEnd = trie->NodeCount(); });
    const int32_t nodes = trie->NodeCount();
    Env.reset();
    EXPECT_FALSE(outlived);
    EXPECT_EQ(nodesAtTheWindowsEnd, nodes);
}

// A map's figures are worked out off the window's thread: the window shows the map's line as
// "Whole map: …" until they are ready, then the figures of the map's own trie, and paints the
// picture that MapPicture gives.
TEST_F(EnglishAppTest, FixQualityWindowShowsTheMapsFiguresOnceTheyAreReady) {
    TEnvironment& env = MakeWindow();
    env.show();
    env.TreeControlBut->SetDown(true);
    Tick(); // over Image1
    QTest::keyClick(&env, Qt::Key_F2);
    TFixQualityWindow& window = *env.FixQualityWindow();
    ASSERT_EQ(window.ShownMap(), 1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window.FigureLines().front() != "Whole map: …"; }, 60000));

    const auto spiral = MakeSpiral(100);
    const TMapFixQuality own(*BuiltMapIndex(env, 0), env.Terrain().Matrix().at(0), *spiral);
    const TFixFigures& f = own.Figures();
    EXPECT_EQ(window.FigureLines().front(),
              QStringLiteral("Whole map: %1 of 9801 exact (%2 %)")
                  .arg(f.Exact)
                  .arg(100.0 * static_cast<double>(f.Exact) / 9801, 0, 'f', 1));

    // The picture lies under the heading; the probe's marks cover a few of its pixels.
    const QImage picture = window.MapPicture();
    ASSERT_FALSE(picture.isNull());
    const QImage shot = window.grab().toImage().convertToFormat(picture.format());
    const QPoint origin(8, 8 + window.fontMetrics().height() + 6);
    int same = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            same += shot.pixel(origin + QPoint(x, y)) == picture.pixel(x, y);
        }
    }
    EXPECT_GT(same, picture.width() * picture.height() * 95 / 100);
}

// The window, or the main window with it, may go while a map's figures are still being worked
// out: the work stops, or ends, before the maps go, and a result announced late reaches no
// window (the sanitizer builds check both).
TEST_F(AppTest, TheFixQualityWindowCanGoWhileItsFiguresAreWorkedOut) {
    for (const bool hiddenFirst : {false, true}) {
        TEnvironment& env = MakeWindow();
        env.ToggleFixQuality();
        ASSERT_NE(env.FixQualityWindow(), nullptr);
        if (hiddenFirst) {
            env.ToggleFixQuality();
            ASSERT_FALSE(env.FixQualityWindow()->isVisible());
        }
        Env.reset();
        QCoreApplication::processEvents();
        EXPECT_TRUE(Messages.empty()) << Messages.front();
    }
}

// The window's picture and terrain-eval's picture of a map colour each cell as the legend says:
// a probe position by its fix's class (exact green, within 2 px blue, wrong red, an all-zero
// sample violet), terrain white, the first pixel row and column (no probe position) dark.
TEST_F(AppTest, FixQualityWindowColoursTheMapAsTerrainEvalsPicturesDo) {
    TEnvironment& env = MakeWindow();
    TEvalMap map;
    map.Raster = env.Terrain().Matrix().at(0);
    map.Index = BuiltMapIndex(env, 0);
    const auto spiral = MakeSpiral(100);
    const TMapFixQuality quality(*map.Index, map.Raster, *spiral);
    const std::map<TFixClass, QRgb> legend = {{TFixClass::Exact, 0xFF2CA02C},
                                              {TFixClass::Near, 0xFF1F9ED8},
                                              {TFixClass::Wrong, 0xFFD62728},
                                              {TFixClass::AllZero, 0xFF7F5A8C}};
    for (const int scale : {2, 3}) {
        SCOPED_TRACE(scale);
        const QImage window = FixQualityPicture(quality, map.Raster, scale);
        const QImage eval = FixQualityPicture(map, quality, scale);
        ASSERT_EQ(window.size(), QSize(100 * scale, 100 * scale));
        ASSERT_EQ(eval.size(), QSize(101 * scale, 101 * scale));
        std::set<TFixClass> seen;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                QRgb expected = 0xFF202020; // no probe position
                if (map.Raster.At(y + 10, x + 10) != 0) {
                    expected = 0xFFFFFFFF; // terrain
                } else if (x >= 1 && y >= 1) {
                    const TFixClass c = quality.At(x, y).Class;
                    expected = legend.at(c);
                    seen.insert(c);
                }
                for (const QImage* picture : {&window, &eval}) {
                    ASSERT_EQ(picture->pixel(x * scale + scale - 1, y * scale), expected)
                        << x << ", " << y << (picture == &window ? " window" : " eval");
                }
            }
        }
        EXPECT_EQ(seen.size(), 4u) << "every class shows on the map";
    }
}
