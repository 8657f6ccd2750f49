// The integrity trials' worlds: every crossing draws its own maps' borders, wind phase and start;
// one seed gives the same run twice; the two sets of scenarios do not share a name.
#include "tools/eval/TrialWorld.h"
#include "flight/Route.h"
#include "tools/eval/IntegrityEval.h"
#include "tools/eval/IntegrityReport.h"
#include "tools/eval/NavFlight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// One hand-made map: a plus of terrain in the middle of empty ground.
void AddPlus(TMapSet& maps) {
    maps.Add("plus", [](int x, int y) {
        if (x < 0 || y < 0 || x >= 100 || y >= 100) {
            return int32_t{-1};
        }
        return (x == 50 && y > 40 && y < 60) || (y == 50 && x > 40 && x < 60) ? 0x00FFFFFF : 0;
    });
}

const TScenario& Nominal() {
    return FindScenario("nominal");
}

} // namespace

TEST(TrialWorld, EachCrossingDrawsTheMapsBordersAnewAndKeepsThePicture) {
    TMapSet maps;
    AddPlus(maps);
    const TMapAtlas first = CrossingAtlas(Nominal(), maps, 1, 0);
    const TMapAtlas second = CrossingAtlas(Nominal(), maps, 1, 1);
    const TMapAtlas again = CrossingAtlas(Nominal(), maps, 1, 0);
    const TMapRect& r = first.Rect(0);
    int borderDiffers = 0;
    for (int k = 0; k <= 100; k += 5) {
        // Position (k, 0) reads border cells left of the picture; (k, 50) only the picture's
        // own cells, once k lies 5 or more inside it.
        const TPoint edge{r.Left + k, r.Top + 1};
        borderDiffers += first.SampleAt(edge) != second.SampleAt(edge) ? 1 : 0;
        EXPECT_EQ(first.SampleAt(edge), again.SampleAt(edge)) << "crossing 0 made again, k " << k;
        if (k >= 5 && k <= 95) {
            const TPoint inner{r.Left + k, r.Top + 50};
            EXPECT_EQ(first.SampleAt(inner), second.SampleAt(inner)) << "the picture, k " << k;
        }
    }
    EXPECT_GT(borderDiffers, 15) << "of 21 positions that read the border";
}

TEST(TrialWorld, CrossingsStartAtOtherHeightsAndOtherPhasesOfTheWind) {
    TMapSet maps;
    AddPlus(maps);
    std::map<int, std::vector<TPoint>> probes; // the first ticks of each crossing, off the maps
    EvaluateIntegrityScenario(
        maps, "nominal", 12, 3,
        [](const TMapAtlas& atlas) { return std::make_unique<TNavigator>(atlas); },
        [&probes](const TIntegrityStep& s) {
            if (s.Tick < 12) {
                probes[s.Crossing].push_back(s.Probe);
            }
        });
    // Off the maps the craft copies the route's slope and the wind adds a pixel down at every
    // fifth tick: the first tick with that pixel tells the wind's phase.
    TSimulation route;
    route.FindPath(DemoWidth, DemoHeight);
    std::set<int32_t> starts;
    std::set<int> firstGusts;
    for (const auto& [crossing, p] : probes) {
        ASSERT_EQ(p.size(), 12U);
        starts.insert(p[0].Y - route.StartProbe(CraftHeight).Y);
        for (std::size_t t = 0; t + 1 < p.size(); ++t) {
            if (p[t + 1].Y - p[t].Y - RouteDelta(route.PathDelta(), p[t].X) == 1) {
                firstGusts.insert(static_cast<int>(t));
                break;
            }
        }
    }
    EXPECT_GE(starts.size(), 4U) << "12 crossings, starts drawn from 21 heights";
    EXPECT_GE(firstGusts.size(), 3U) << "12 crossings, the first gust at one of 5 ticks";
}

TEST(TrialWorld, OneSeedFliesTheSameRunTwiceAndAnotherSeedOtherWorlds) {
    TMapSet maps;
    AddPlus(maps);
    const auto run = [&maps](uint32_t seed) {
        return EvaluateIntegrityScenario(maps, "move onto empty ground (untold)", 4, seed);
    };
    const TIntegrityRow a = run(5);
    const TIntegrityRow b = run(5);
    const TIntegrityRow c = run(6);
    // Every table but the processor time's column, byte for byte.
    EXPECT_EQ(IntegrityAlertMarkdown({a}), IntegrityAlertMarkdown({b}));
    EXPECT_EQ(a.Worlds, b.Worlds);
    EXPECT_EQ(a.Flights, b.Flights);
    EXPECT_EQ(a.ErrorAndRadius, b.ErrorAndRadius);
    EXPECT_EQ(a.Relocations, b.Relocations);
    EXPECT_EQ(a.StepsOverMap, b.StepsOverMap);
    EXPECT_EQ(a.AcceptedOverMap, b.AcceptedOverMap);
    EXPECT_EQ(a.DistinctWorlds(), 4);
    EXPECT_EQ(a.DistinctFlights(), 4);
    for (const uint64_t world : c.Worlds) {
        EXPECT_EQ(std::count(a.Worlds.begin(), a.Worlds.end(), world), 0);
    }
}

TEST(TrialSets, EveryScenarioOfBothSetsIsFoundByItsOwnName) {
    std::set<std::string> names;
    for (const std::span<const TScenario> set : {TuningScenarios(), HeldOutScenarios()}) {
        for (const TScenario& s : set) {
            EXPECT_EQ(&FindScenario(s.Name), &s) << s.Name;
            EXPECT_TRUE(names.insert(s.Name).second) << "two scenarios called " << s.Name;
        }
    }
    EXPECT_THROW(FindScenario("no such trial"), std::invalid_argument);
}
