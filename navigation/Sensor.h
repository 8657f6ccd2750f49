// The sensor under the probe: what a probe at the true point reads, with the faults a sensor can
// have. The one place that turns the truth into readings, for the demo, terrain-eval and the
// benches.
#pragma once

#include "navigation/MapAtlas.h"
#include "navigation/NavigationMethod.h"

#include <cstdint>
#include <random>

// What goes wrong in the readings; none of it by default.
struct TSensorFaults {
    int WrongCells = 0; // cells of every sample, chosen anew each reading, read the other way
    // A smudge moving with the probe: this many neighbouring cells of the spiral, the same ones
    // every reading (from a place chosen once), read the other way.
    int SmudgedCells = 0;
    // A burst: this many neighbouring cells of the spiral, from a place chosen anew each
    // reading, read the other way.
    int BurstCells = 0;
    // A stuck sensor: now and then (a chance of StuckChance a reading) every cell reads 0 for
    // StuckReadings readings.
    double StuckChance = 0;
    int StuckReadings = 0;
};

class TSensor {
  public:
    // Faults chosen with a generator seeded with seed.
    TSensor(const TMapAtlas& atlas, const TSensorFaults& faults, uint32_t seed = 1);
    // wrongCells cells of every sample read wrong.
    explicit TSensor(const TMapAtlas& atlas, int wrongCells = 0, uint32_t seed = 1)
        : TSensor(atlas, TSensorFaults{.WrongCells = wrongCells}, seed) {}

    // The reading of a probe at trueProbe.
    TReading Read(TPoint trueProbe);

  private:
    const TMapAtlas& FAtlas;
    TSensorFaults FFaults;
    std::mt19937 FRandom;
    int FSmudgeStart = 0; // the first cell of the smudge
    int FStuckLeft = 0;   // readings still stuck
};
