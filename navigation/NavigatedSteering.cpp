/*
 * Forwards resets, jolts and moves to one navigation method, and joins sensor, method and score in
 * Observe. SteeringPoint reads the method's latest estimate, which a reset or move may change
 * between readings.
 */
#include "navigation/NavigatedSteering.h"

TNavigatedSteering::TNavigatedSteering(const TMapAtlas& atlas,
                                       std::unique_ptr<TNavigationMethod> method,
                                       const TSensorFaults& faults, uint32_t seed)
    : FMethod(std::move(method)), FSensor(atlas, faults, seed) {}

// The int selects the header's overload, which wraps it in TSensorFaults; parameters out of range
// throw from TNavigator's constructor.
TNavigatedSteering::TNavigatedSteering(const TMapAtlas& atlas, TNavParams params, int wrongCells,
                                       uint32_t seed)
    : TNavigatedSteering(atlas, std::make_unique<TNavigator>(atlas, params), wrongCells, seed) {}

void TNavigatedSteering::Reset(TPoint probe) {
    FMethod->Reset(probe);
}

void TNavigatedSteering::Jolted() {
    FMethod->Jolted();
}

void TNavigatedSteering::Commanded(TPoint move) {
    FMethod->Commanded(move);
}

const TNavEstimate& TNavigatedSteering::Observe(TPoint trueProbe) {
    const TReading reading = FSensor.Read(trueProbe);
    const TNavEstimate& estimate = FMethod->Observe(reading);
    // A sample that lights no cell still has a value, so it counts as over a map.
    FScore.Score(estimate, trueProbe, reading.Sample.has_value());
    return estimate;
}

std::optional<TPoint> TNavigatedSteering::SteeringPoint() const {
    const TNavEstimate& estimate = FMethod->Estimate();
    if (!estimate.Accepted()) {
        return std::nullopt;
    }
    return estimate.Probe;
}
