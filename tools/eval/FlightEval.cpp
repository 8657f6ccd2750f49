#include "tools/eval/FlightEval.h"

#include "tools/eval/DemoLayout.h"
#include "tools/eval/MapSide.h"

#include <cmath>
#include <cstdlib>

TArrayPoint DemoRoute() {
    TSimulation sim;
    sim.FindPath(DemoWidth, DemoHeight);
    return sim.Path();
}

TFlightFigures FlyCrossings(TMode mode, int crossings, const std::vector<TMapSite>& maps,
                            const std::function<void(int done)>& progress) {
    TSimulation sim;
    sim.FindPath(DemoWidth, DemoHeight);
    const TArrayPoint& route = sim.Path();
    TCraftPosition craft(0, route[0].Y - TSimulation::StartAboveRoute, 50);
    sim.Launch(craft);
    TMapSide side(maps);
    const TTickControls controls{.Trace = false, .Wind = true, .Mode = mode};

    TFlightFigures figures;
    figures.Mode = mode;
    double squares = 0;
    for (int crossing = 0; crossing < crossings; ++crossing) {
        // One crossing: the probe on every column of the route, then on to the wrap-around.
        do {
            sim.Tick(controls, side);
            const TPoint probe = sim.CurPos();
            if (probe.X >= 0 && probe.X < static_cast<int32_t>(route.size())) {
                const int32_t off = probe.Y - route[static_cast<std::size_t>(probe.X)].Y;
                squares += static_cast<double>(off) * off;
                figures.Largest = std::max(figures.Largest, std::abs(off));
                ++figures.Ticks;
                if (crossing == 0) {
                    figures.FirstCrossing.push_back(probe);
                }
            }
        } while (craft.Left() != 0);
        if (progress) {
            progress(crossing + 1);
        }
    }
    figures.RootMeanSquare =
        figures.Ticks == 0 ? 0 : std::sqrt(squares / static_cast<double>(figures.Ticks));
    return figures;
}
