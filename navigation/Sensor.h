// The sensor under the probe: what a probe at the true point reads, with some cells read wrong.
// The one place that turns the truth into readings, for the demo, terrain-eval and the benches.
#pragma once

#include "navigation/MapAtlas.h"
#include "navigation/NavigationMethod.h"

#include <cstdint>
#include <random>

class TSensor {
  public:
    // wrongCells cells of every sample, chosen with a generator seeded with seed, read wrong.
    explicit TSensor(const TMapAtlas& atlas, int wrongCells = 0, uint32_t seed = 1);

    // The reading of a probe at trueProbe.
    TReading Read(TPoint trueProbe);

  private:
    const TMapAtlas& FAtlas;
    int FWrongCells;
    std::mt19937 FRandom;
};
