/*
 * Flies the simulated craft over the demo's route and sums up how far its probe strays from it
 * vertically. The simulation works out the route, each tick moves the craft on, and the deviation
 * gatherer compares the probe with the route point of the same column. The simulation must outlive
 * the gatherer, which only refers to its route.
 */
#include "tools/eval/FlightEval.h"

#include "tools/eval/DemoLayout.h"
#include "tools/eval/MapSide.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

TArrayPoint DemoRoute() {
    TSimulation sim;
    sim.FindPath(DemoWidth, DemoHeight);
    return sim.Path();
}

bool TRouteDeviation::Add(TPoint probe, bool firstCrossing) {
    if (probe.X < 0 || probe.X >= static_cast<int32_t>(FRoute.size())) {
        return false;
    }
    const int32_t off = probe.Y - FRoute[static_cast<std::size_t>(probe.X)].Y;
    // Widened before multiplying, so the square cannot overflow 32 bits. Offsets of 3 and -4 sum
    // to 25, giving a root mean square of about 3.54 and a largest of 4.
    FSquares += static_cast<double>(off) * off;
    FLargest = std::max(FLargest, std::abs(off));
    ++FTicks;
    if (firstCrossing) {
        FirstCrossing.push_back(probe);
    }
    return true;
}

double TRouteDeviation::RootMeanSquare() const {
    return FTicks == 0 ? 0 : std::sqrt(FSquares / static_cast<double>(FTicks));
}

TFlightFigures FlyCrossings(TMode mode, int crossings, const std::vector<TMapSite>& maps,
                            const std::function<void(int done)>& progress) {
    TSimulation sim;
    sim.FindPath(DemoWidth, DemoHeight);
    const TArrayPoint& route = sim.Path();
    TCraftPosition craft(0, sim.StartTop(), 50);
    sim.Launch(craft);
    TMapSide side(maps);
    const TTickControls controls{.Trace = false, .Wind = true, .Mode = mode};

    TRouteDeviation deviation(route);
    for (int crossing = 0; crossing < crossings; ++crossing) {
        // One crossing: the probe on every column of the route, then on to the wrap-around.
        do {
            // The tick comes before the test because the craft starts at 0, the value that also
            // ends a crossing.
            sim.Tick(controls, side);
            deviation.Add(sim.CurPos(), crossing == 0);
        } while (craft.Left() != 0);
        if (progress) {
            progress(crossing + 1);
        }
    }
    TFlightFigures figures;
    figures.Mode = mode;
    figures.Ticks = deviation.Ticks();
    figures.RootMeanSquare = deviation.RootMeanSquare();
    figures.Largest = deviation.Largest();
    figures.FirstCrossing = std::move(deviation.FirstCrossing);
    return figures;
}
