// Crossings of the demo window with wind, flown by the simulation core in each steering mode:
// how far the probe point strays from the route.
#pragma once

#include "flight/Simulation.h"
#include "terrain/PositionFix.h"

#include <cstdint>
#include <functional>
#include <vector>

struct TFlightFigures {
    TMode Mode = TMode::Inertial;
    int64_t Ticks = 0;
    double RootMeanSquare = 0; // of the probe's vertical distance from the route, pixels
    int32_t Largest = 0;
    // The probe points of the first crossing, column by column.
    std::vector<TPoint> FirstCrossing;
};

// The probe's vertical distance from the route, gathered tick by tick over crossings.
class TRouteDeviation {
  public:
    explicit TRouteDeviation(const TArrayPoint& route) : FRoute(route) {}

    // Counts the probe when it lies on one of the route's columns, keeping it as a point of the
    // first crossing when firstCrossing; false, counting nothing, otherwise.
    bool Add(TPoint probe, bool firstCrossing);

    int64_t Ticks() const { return FTicks; }
    double RootMeanSquare() const;
    int32_t Largest() const { return FLargest; }
    // The probe points of the first crossing, column by column.
    std::vector<TPoint> FirstCrossing;

  private:
    const TArrayPoint& FRoute;
    int64_t FTicks = 0;
    double FSquares = 0;
    int32_t FLargest = 0;
};

// Flies `crossings` crossings of the demo window (probe columns 0 .. W - 1, wind on) in the
// mode, over the maps; progress is told the crossings done so far.
TFlightFigures FlyCrossings(TMode mode, int crossings, const std::vector<TMapSite>& maps,
                            const std::function<void(int done)>& progress = {});

// The demo window's route, one point per column.
TArrayPoint DemoRoute();
