#include "tools/eval/NavigationEval.h"

#include "flight/Simulation.h"
#include "terrain/Near.h"
#include "tools/eval/DemoLayout.h"
#include "tools/eval/FlightEval.h"
#include "tools/eval/NavFlight.h"
#include "tools/eval/Shares.h"
#include "tools/eval/TrialWorld.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace {

// A relocation trial flies at most this many ticks after the move.
constexpr int RelocationTicks = 400;

TNavigationRow FlyMethod(TNavMethod method, int noise, const TMapSet& maps,
                         const std::vector<TMapSite>& sites, const TMapAtlas& atlas, int crossings,
                         uint32_t seed) {
    TNavigationRow row;
    row.Method = method;
    row.NoiseCells = noise;
    const std::string trial = std::string(NavMethodName(method)) + " " + std::to_string(noise);
    TSimulation route; // every crossing's route, as each flight computes it
    route.FindPath(DemoWidth, DemoHeight);
    TRouteDeviation deviation(route.Path());
    int settling = 0;
    for (int crossing = 0; crossing < crossings; ++crossing) {
        // Each crossing a world of its own: the wind's phase at random and, for the methods that
        // read the atlas alone, the maps' borders drawn anew (the lookup searches the map set's
        // tries, which hold its borders).
        std::mt19937 random = CrossingRandom(seed, trial, crossing);
        TWorldHash world;
        const TMapAtlas own = method == TNavMethod::Lookup
                                  ? atlas
                                  : CrossingAtlas(FindScenario("nominal"), maps, random, world);
        const auto fix = MakeFixMethod(method, own, sites, noise, random());
        TFlight flight(*fix);
        flight.Sim.SetWindPhase(
            std::uniform_int_distribution<int32_t>(0, flight.Sim.Wind()->Period() - 1)(random));
        do {
            flight.Tick();
            const TPoint probe = flight.Sim.CurPos();
            if (!deviation.Add(probe, crossing == 0)) {
                continue;
            }
            const std::optional<TPoint>& estimate = flight.Side.Estimate;
            if (fix->Method().Estimate().State == TNavState::Lost) {
                settling = SettlingSteps;
            }
            if (own.SampleAt(probe)) {
                if (settling > 0) {
                    --settling;
                } else {
                    ++row.StepsOverMap;
                    row.AcceptedOverMap += estimate.has_value();
                }
            }
            if (estimate) {
                ++row.Accepted;
                row.AcceptedWrong += !IsNear(*estimate, probe);
            }
        } while (flight.Craft.Left() != 0);
    }
    row.Ticks = deviation.Ticks();
    row.RootMeanSquare = deviation.RootMeanSquare();
    row.Largest = deviation.Largest();
    row.FirstCrossing = std::move(deviation.FirstCrossing);
    return row;
}

TRelocationRow Relocate(TNavMethod method, int noise, const std::vector<TMapSite>& sites,
                        const TMapAtlas& atlas, int trials, uint32_t seed) {
    TRelocationRow row;
    row.Method = method;
    row.NoiseCells = noise;
    std::mt19937 random(seed);
    const auto fix = MakeFixMethod(method, atlas, sites, noise, seed + 1);
    TFlight flight(*fix);
    // A move from which the craft, steered as the method steers it, never flies over a map
    // tests nothing: it is drawn again.
    const int64_t attempts = 20 * static_cast<int64_t>(trials);
    for (int64_t attempt = 0; row.Trials < trials && attempt < attempts; ++attempt) {
        // From the route's start, some ordinary steps first, so the method is in the state a
        // crossing leaves it in; then the move, which it is not told of.
        flight.Start();
        flight.Sim.SetWindPhase(
            std::uniform_int_distribution<int32_t>(0, flight.Sim.Wind()->Period() - 1)(random));
        fix->Reset(flight.Craft.Probe());
        const int before = std::uniform_int_distribution<int>(0, 300)(random);
        for (int t = 0; t < before; ++t) {
            flight.Tick();
        }
        const std::optional<TPoint> to = PointLeftOfAMap(atlas, random);
        if (!to) {
            break; // the maps leave no place to move to: no trial can be made
        }
        flight.Craft.SetLeft(to->X);
        flight.Craft.SetTop(to->Y - CraftHeight / 2);
        flight.Side.WrappedAround = false;
        int steps = 0;
        int64_t wrong = 0;
        bool found = false;
        for (int t = 0; t < RelocationTicks && !flight.Side.WrappedAround; ++t) {
            flight.Tick();
            const TPoint probe = flight.Sim.CurPos();
            const bool over = atlas.SampleAt(probe).has_value();
            steps += over;
            const std::optional<TPoint>& estimate = flight.Side.Estimate;
            if (estimate && !IsNear(*estimate, probe)) {
                ++wrong;
            } else if (estimate && over) {
                found = true;
                break;
            }
        }
        if (steps == 0) {
            continue;
        }
        ++row.Trials;
        row.WrongAccepted += wrong;
        if (found) {
            row.Steps.push_back(steps);
        }
    }
    return row;
}

} // namespace

double TNavigationRow::AcceptedPercent() const {
    return PercentOf(AcceptedOverMap, StepsOverMap);
}

double TNavigationRow::WrongPercent() const {
    return PercentOf(AcceptedWrong, Accepted);
}

// Trials is passed beside Steps so that failures weigh in: with 8 of 10 trials relocated, a share
// of 0.9 falls among the two failures and gives no value.
std::optional<int> TRelocationRow::Percentile(double share) const {
    return PercentileOfTrials(Steps, Trials, share);
}

TNavigationEvaluation EvaluateNavigation(const TMapSet& maps, int crossings, int relocations,
                                         uint32_t seed, const TProgress& progress) {
    const std::vector<TMapSite> sites = maps.Sites();
    const TMapAtlas atlas(sites, maps.Spiral());
    TNavigationEvaluation e;
    const double runs = static_cast<double>(NavMethods.size() * NavNoiseLevels.size());
    for (TNavMethod method : NavMethods) {
        for (int noise : NavNoiseLevels) {
            e.Flights.push_back(FlyMethod(method, noise, maps, sites, atlas, crossings, seed));
            if (progress) {
                progress("navigation", static_cast<double>(e.Flights.size()) / runs);
            }
        }
    }
    for (TNavMethod method : NavMethods) {
        for (int noise : NavNoiseLevels) {
            e.Relocations.push_back(Relocate(method, noise, sites, atlas, relocations, seed));
            if (progress) {
                progress("relocation", static_cast<double>(e.Relocations.size()) / runs);
            }
        }
    }
    return e;
}
