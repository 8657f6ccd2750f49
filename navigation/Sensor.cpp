/*
 * Turns a true probe point into a reading and spoils its sample in a fixed order: wrong cells,
 * smudge, burst, stuck. Every draw comes from one seeded generator, so the same seed, faults and
 * probes repeat the same readings.
 */
#include "navigation/Sensor.h"

#include <stdexcept>

TSensor::TSensor(const TMapAtlas& atlas, const TSensorFaults& faults, uint32_t seed)
    : FAtlas(atlas), FFaults(faults), FRandom(seed) {
    const int length = atlas.SampleLength();
    // The negated test also turns away a NaN chance.
    if (faults.SmudgedCells < 0 || faults.SmudgedCells > length || faults.BurstCells < 0 ||
        faults.BurstCells > length || faults.StuckReadings < 0 ||
        !(faults.StuckChance >= 0 && faults.StuckChance <= 1)) {
        throw std::invalid_argument("Sensor faults out of their ranges");
    }
    if (faults.SmudgedCells > 0) {
        FSmudgeStart = std::uniform_int_distribution<int>(0, length - faults.SmudgedCells)(FRandom);
    }
}

TReading TSensor::Read(TPoint trueProbe) {
    TReading reading{ReadSample(FAtlas, trueProbe, FFaults.WrongCells, FRandom),
                     FAtlas.MapAt(trueProbe)};
    if (FFaults.SmudgedCells > 0 && reading.Sample) {
        *reading.Sample = WithCellsFlipped(*reading.Sample, FSmudgeStart, FFaults.SmudgedCells);
    }
    // A cell in both smudge and burst is flipped twice, which undoes the smudge there.
    if (FFaults.BurstCells > 0 && reading.Sample) {
        const int first = std::uniform_int_distribution<int>(0, FAtlas.SampleLength() -
                                                                    FFaults.BurstCells)(FRandom);
        *reading.Sample = WithCellsFlipped(*reading.Sample, first, FFaults.BurstCells);
    }
    if (FFaults.StuckChance > 0) {
        // With StuckReadings 3, this reading and the next two are stuck; no chance is drawn until
        // they run out.
        if (FStuckLeft == 0 && std::bernoulli_distribution(FFaults.StuckChance)(FRandom)) {
            FStuckLeft = FFaults.StuckReadings;
        }
        if (FStuckLeft > 0) {
            // Readings without a sample count too.
            --FStuckLeft;
            if (reading.Sample) {
                *reading.Sample = TSampleBits{};
            }
        }
    }
    return reading;
}
