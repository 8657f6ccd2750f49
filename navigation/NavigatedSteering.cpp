#include "navigation/NavigatedSteering.h"

#include "terrain/Near.h"

TNavigatedSteering::TNavigatedSteering(const TMapAtlas& atlas, TNavParams params, int wrongCells,
                                       uint32_t seed)
    : FAtlas(atlas), FNavigator(atlas, params), FWrongCells(wrongCells), FRandom(seed) {}

void TNavigatedSteering::Reset(TPoint probe) {
    FNavigator.Reset(probe);
}

void TNavigatedSteering::Commanded(TPoint move) {
    FNavigator.Predict(move);
}

const TNavEstimate& TNavigatedSteering::Observe(TPoint trueProbe) {
    const std::optional<TSampleBits> sample = ReadSample(FAtlas, trueProbe, FWrongCells, FRandom);
    const TNavEstimate& estimate = FNavigator.Observe(sample);
    ++FCounters.Steps;
    if (sample) {
        ++FCounters.StepsOverMap;
    }
    if (estimate.Accepted()) {
        ++FCounters.Accepted;
        if (sample) {
            ++FCounters.StepsLocalised;
        }
        if (!IsNear(estimate.Probe, trueProbe)) {
            ++FCounters.AcceptedWrong;
        }
    }
    return estimate;
}

std::optional<TPoint> TNavigatedSteering::SteeringPoint() const {
    const TNavEstimate& estimate = FNavigator.Estimate();
    if (!estimate.Accepted()) {
        return std::nullopt;
    }
    return estimate.Probe;
}
