/*
 * Adds each judged step to running totals.
 */
#include "navigation/NavScore.h"

#include "terrain/Near.h"

void TNavScore::Score(const TNavEstimate& estimate, TPoint trueProbe, bool overMap) {
    ++FCounters.Steps;
    if (overMap) {
        ++FCounters.StepsOverMap;
    }
    if (estimate.Accepted()) {
        ++FCounters.Accepted;
        if (overMap) {
            ++FCounters.StepsLocalised;
        }
        // Tested off the maps too, so AcceptedWrong is a part of Accepted, not of StepsLocalised.
        if (!IsNear(estimate.Probe, trueProbe)) {
            ++FCounters.AcceptedWrong;
        }
    }
}
