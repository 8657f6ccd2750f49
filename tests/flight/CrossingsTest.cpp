// A thousand crossings of the window with wind, through the simulation core alone, over the
// maps of the program's own pictures.
#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "search/B_DerVectA.h"
#include "terrain/MapIndex.h"
#include "terrain/MapPictures.h"
#include "tools/eval/DemoLayout.h"
#include "tools/eval/MapSide.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr int CrossingCount = 1000;
constexpr int Width = DemoWidth;
constexpr int Height = DemoHeight;

struct Crossings : ::testing::Test {
    static void SetUpTestSuite() {
        SetFixedRandomSeed(7);
        const std::vector<TBmpPicture> pictures = LoadMapPictures(TERRAIN_MAPS_DIR);
        const auto spiral = MakeSpiral(100);
        Owner = std::make_unique<TComponent>(nullptr);
        for (std::size_t m = 0; m < 4; ++m) {
            FillRaster(Rasters[m], pictures[m].Reader());
            auto* trie = new TDerevo(Owner.get()); // owned by Owner
            trie->OnCost = AbsAndLeveL;
            BuildMapIndex(*trie, Rasters[m], *spiral);
            Sites.push_back(TMapSite{DemoMaps[m], &Rasters[m], trie});
        }
        SetFixedRandomSeed(std::nullopt);
    }
    static void TearDownTestSuite() {
        Sites.clear();
        Owner.reset();
    }

    static inline std::array<TRaster, 4> Rasters{};
    static inline std::unique_ptr<TComponent> Owner;
    static inline std::vector<TMapSite> Sites;
};

int32_t RouteAt(const TSimulation& sim, int32_t column) {
    return sim.Path().at(static_cast<std::size_t>(column)).Y;
}

// A craft at the route's start, launched, over the maps of the fixture.
struct TFlight {
    TFlight() : Sim(Route()), Craft(0, RouteAt(Sim, 0) - 25, 50), Side(Crossings::Sites) {
        Sim.Launch(Craft);
    }
    static TSimulation Route() {
        TSimulation sim;
        sim.FindPath(Width, Height);
        return sim;
    }

    TSimulation Sim;
    TCraftPosition Craft;
    TMapSide Side;
};

} // namespace

TEST_F(Crossings, TerrainModeBringsTheProbeBackOnTheRouteAfterEveryTickOverAMap) {
    TFlight flight;
    TSimulation& sim = flight.Sim;
    TCraftPosition& craft = flight.Craft;
    TMapSide& side = flight.Side;
    long long exact = 0;
    for (int crossing = 0; crossing < CrossingCount; ++crossing) {
        int overMaps = 0;
        do {
            sim.Tick(TTickControls{.Trace = false, .Wind = true, .Mode = TMode::Terrain}, side);
            const TPoint probe = sim.CurPos();
            if (side.LastFix.Found != 0) {
                ++overMaps;
                exact += side.LastFix.Referenced == probe;
                // The step lands the vertical middle on the route height of the column just
                // left, plus this tick's gust.
                ASSERT_EQ(craft.Top() + 25, RouteAt(sim, probe.X) + craft.Drift())
                    << "crossing " << crossing << ", column " << probe.X;
            }
        } while (craft.Left() != 0);
        ASSERT_GT(overMaps, 4 * 50) << "crossing " << crossing;
    }
    EXPECT_GT(exact, 0); // some fixes are right, and they were compared
}

TEST_F(Crossings, InertialModeOffsetOnlyGrowsWhileGustsBlow) {
    TFlight flight;
    TSimulation& sim = flight.Sim;
    TCraftPosition& craft = flight.Craft;
    TMapSide& side = flight.Side;
    for (int crossing = 0; crossing < CrossingCount; ++crossing) {
        int offset = 0; // below the route, in pixels
        for (int column = 1; column < Width; ++column) {
            sim.Tick(TTickControls{.Trace = false, .Wind = true, .Mode = TMode::Inertial}, side);
            const int now = craft.Top() + 25 - RouteAt(sim, column);
            ASSERT_EQ(now, offset + sim.Wind()->FForce) << "crossing " << crossing;
            offset = now;
        }
        ASSERT_GE(offset, (Width - 1) / 5) << "crossing " << crossing;
        sim.Tick(TTickControls{.Trace = false, .Wind = true, .Mode = TMode::Inertial},
                 side); // column W - 1 to W
        sim.Tick(TTickControls{.Trace = false, .Wind = true, .Mode = TMode::Inertial},
                 side); // wraps
        ASSERT_EQ(craft.Left(), 0);
    }
}
