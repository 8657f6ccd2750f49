// The navigator fed from the tick: the one place that says what it hears and when, for the demo
// and for terrain-eval alike.
//
// Each tick the side tells it the commanded move (before the craft steps) and, when a reading
// is taken, the true probe point. The true probe is used only to read the terrain there (with
// some cells read wrong, when asked) and to count wrong fixes; the navigator never sees it.
#pragma once

#include "navigation/MapAtlas.h"
#include "navigation/Navigator.h"

#include <cstdint>
#include <optional>
#include <random>

class TNavigatedSteering {
  public:
    struct TNavCounters {
        int64_t Steps = 0;          // readings
        int64_t StepsOverMap = 0;   // readings with the true probe over a map
        int64_t StepsLocalised = 0; // readings over a map with an accepted estimate
        int64_t Accepted = 0;       // readings with an accepted estimate, over a map or not
        int64_t AcceptedWrong = 0;  // accepted estimates more than 2 px from the true probe
    };

    // wrongCells cells of every sample, chosen with a generator seeded with seed, read wrong.
    explicit TNavigatedSteering(const TMapAtlas& atlas, TNavParams params = {}, int wrongCells = 0,
                                uint32_t seed = 1);

    // The probe is known to be there: start-up, the wrap-around to the route's start.
    void Reset(TPoint probe);
    // The craft is about to step by move (X its speed, Y minus its correction).
    void Commanded(TPoint move);
    // A reading of the terrain under the true probe point.
    const TNavEstimate& Observe(TPoint trueProbe);
    // The point that steers: the estimate, when it is accepted.
    std::optional<TPoint> SteeringPoint() const;

    const TNavigator& Navigator() const { return FNavigator; }
    TNavigator& Navigator() { return FNavigator; }
    const TNavCounters& Counters() const { return FCounters; }

  private:
    const TMapAtlas& FAtlas;
    TNavigator FNavigator;
    int FWrongCells;
    std::mt19937 FRandom;
    TNavCounters FCounters;
};
