// Terrain-referencing mode: the position fix over the real embedded maps.
#include "AppFixture.h"

#include "platform/core/ErrorReport.h"
#include "terrain/Home.h"
#include "terrain/MapIndexBuild.h"
#include "terrain/Sample.h"

#include <filesystem>
#include <map>
#include <system_error>

namespace {
// Every map position's sample, computed here from the raster, independently of the trie.
std::map<TArrayBOL, std::vector<TPoint>> SamplesByPattern(const TRaster& raster) {
    const auto pattern = MakeSpiral(100);
    std::map<TArrayBOL, std::vector<TPoint>> samples;
    TArrayBOL sample;
    for (int k = 0; k <= 100; ++k) {
        for (int l = 0; l <= 100; ++l) {
            FillSample(raster, *pattern, k, l, sample);
            samples[sample].push_back(TPoint{k, l});
        }
    }
    return samples;
}

std::string Text(int x, int y) {
    return std::to_string(x) + ";" + std::to_string(y);
}
} // namespace

TEST_F(AppTest, ProbeCountsAsOverAMapStrictlyInsideItsRectangle) {
    TEnvironment& env = MakeWindow(); // Image1 lies at (8, 200), 100 x 100
    struct {
        TPoint probe;
        int found;
    } const cases[] = {
        {{8, 250}, 0},   {{9, 250}, 1},   {{107, 250}, 1}, {{108, 250}, 0},
        {{50, 200}, 0},  {{50, 201}, 1},  {{50, 299}, 1},  {{50, 300}, 0},
        {{200, 150}, 2}, {{350, 250}, 3}, {{500, 170}, 4}, {{280, 100}, 0},
    };
    for (const auto& c : cases) {
        int32_t found = 0;
        TPoint located{-1, -1};
        env.LocatePosition(c.probe, found, located);
        EXPECT_EQ(found, c.found) << c.probe.X << "," << c.probe.Y;
        EXPECT_EQ(located, c.probe);
        const std::string log = Dir->Read("3.txt");
        EXPECT_EQ(log.empty(), c.found == 0) << log;
    }
}

TEST_F(AppTest, ProbeWithASampleOfItsOwnIsReferencedToItself) {
    TEnvironment& env = MakeWindow();
    // A unique sample inside the map (local point 1 .. 99) of Image1 (raster 0).
    TPoint local{-1, -1};
    for (const auto& [sample, positions] : SamplesByPattern(env.Terrain().Matrix().at(0))) {
        const TPoint p = positions.front();
        if (positions.size() == 1 && p.X >= 1 && p.X <= 99 && p.Y >= 1 && p.Y <= 99) {
            local = p;
            break;
        }
    }
    ASSERT_GE(local.X, 1);
    const TPoint probe{8 + local.X, 200 + local.Y};
    int32_t found = 0;
    TPoint located;
    env.LocatePosition(probe, found, located);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(env.Label1->Caption(), Text(probe.X, probe.Y));
    EXPECT_EQ(Dir->Read("3.txt"), Text(probe.Y, probe.Y) + "\r\n");
}

TEST_F(AppTest, AllZeroProbesShareTheFirstAllZeroPositionAndSteerAlike) {
    TEnvironment& env = MakeWindow();
    const auto samples = SamplesByPattern(env.Terrain().Matrix().at(1)); // Image4 at (152, 128)
    const auto zero = samples.find(TArrayBOL(100, false));
    ASSERT_NE(zero, samples.end());
    const TPoint first = zero->second.front(); // build order is k, then l
    std::vector<TPoint> probes;
    for (const TPoint& p : zero->second) {
        if (p.X >= 1 && p.X <= 99 && p.Y >= 1 && p.Y <= 99 && probes.size() < 2) {
            probes.push_back(TPoint{152 + p.X, 128 + p.Y});
        }
    }
    ASSERT_EQ(probes.size(), 2u);
    env.TreeControlBut->SetDown(true);
    for (const TPoint& probe : probes) {
        env.Craft->SetBounds(probe.X, probe.Y - 25, 50, 50);
        Tick();
        EXPECT_EQ(env.Label1->Caption(), Text(152 + first.X, 128 + first.Y));
        EXPECT_EQ(env.Label3->Caption(), "Производится привязка");
        // Steered from the probe itself: the craft's middle goes to the route of its column.
        EXPECT_EQ(env.Craft->Top() + 25, env.Flight().Path()[static_cast<std::size_t>(probe.X)].Y);
        EXPECT_EQ(Dir->Read("3.txt"), Text(probe.Y, 128 + first.Y) + "\r\n");
    }
}

TEST_F(AppTest, CraftPushedOffTheRouteSnapsBackOverAMapAndDriftsBetweenMaps) {
    TEnvironment& env = MakeWindow();
    env.TreeControlBut->SetDown(true);
    env.WindChk->SetChecked(true);
    std::string lastFix;
    bool sawGap = false;
    // From the start to past Image4 (152 .. 252): over Image1, between, over Image4.
    while (env.Craft->Left() < 260) {
        const int x = env.Craft->Left();
        const TPoint probe{x, env.Craft->Top() + 25};
        Tick();
        bool overMap = false;
        for (const TImage* map : {env.Image1, env.Image2, env.Image3, env.Image4}) {
            overMap = overMap || (map->Left() < probe.X && probe.X < map->Left() + 100 &&
                                  map->Top() < probe.Y && probe.Y < map->Top() + 100);
        }
        if (overMap) {
            // The middle returns to the route height of the probe's column, plus this tick's
            // gust.
            const int gust = env.Flight().Wind()->FForce;
            ASSERT_EQ(env.Craft->Top() + 25,
                      env.Flight().Path()[static_cast<std::size_t>(x)].Y + gust)
                << x;
            ASSERT_EQ(env.Label3->Caption(), "Производится привязка");
            lastFix = env.Label1->Caption();
            ASSERT_EQ(Dir->Read("3.txt").rfind(std::to_string(probe.Y) + ";", 0), 0u) << x;
        } else if (x > 120 && x < 152) {
            sawGap = true;
            ASSERT_EQ(env.Label3->Caption(), "Инерциальное движение");
            ASSERT_EQ(env.Label1->Caption(), lastFix);
            ASSERT_EQ(Dir->Read("3.txt"), "");
        }
    }
    EXPECT_TRUE(sawGap);
    // Between the maps the gusts add up and are not steered away.
    env.Craft->SetBounds(115, env.Flight().Path()[115].Y - 25, 50, 50);
    Tick(25);
    EXPECT_EQ(OffRoute(), 5);
}

TEST_F(AppTest, UnwritableFixLogStopsTheCraftAndFixesResumeOnceItCanBeWritten) {
    TEnvironment& env = MakeWindow();
    env.TreeControlBut->SetDown(true);
    env.Craft->SetBounds(50, 200, 50, 50);
    std::filesystem::create_directory("3.txt");
    for (int i = 0; i < 3; ++i) {
        RunHandler([&] { env.MainTimerTimer(); });
    }
    EXPECT_EQ(Messages.size(), 1u); // dismissed once, the same error is not shown again
    EXPECT_EQ(env.Craft->Left(), 50);
    std::filesystem::remove("3.txt");
    RunHandler([&] { env.MainTimerTimer(); });
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(env.Craft->Left(), 51);
    EXPECT_EQ(env.Label3->Caption(), "Производится привязка");
    EXPECT_FALSE(Dir->Read("3.txt").empty());
}

// The map tries fill on a thread of their own. When that thread cannot start, start-up ends as
// usual, the failure is reported once, at the first terrain step over a map, and the maps have
// no tries: the craft crosses them unfixed, and no search of an empty trie is reported.
TEST_F(AppTest, AnIndexBuildWhoseThreadCannotStartIsReportedOnceAndLeavesTheMapsWithoutTries) {
    const TScopedThreadStart noThreads([](const std::function<void()>&) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "no thread");
    });
    TEnvironment& env = MakeWindow();
    EXPECT_TRUE(env.SimpleControlBut->Down()); // start-up went to its end
    EXPECT_TRUE(Messages.empty());
    env.TreeControlBut->SetDown(true);
    while (env.Craft->Left() < 260) { // over Image1, between the maps, over Image4
        Tick();
    }
    EXPECT_EQ(Messages,
              std::vector<std::string>{
                  "no thread: " +
                  std::make_error_code(std::errc::resource_unavailable_try_again).message()});
    EXPECT_EQ(env.Label1->Caption(), "*");
    for (std::size_t m = 0; m < 4; ++m) {
        EXPECT_EQ(BuiltMapIndex(env, m), nullptr) << m;
    }
}
