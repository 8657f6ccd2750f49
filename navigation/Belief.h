// The navigator's belief: weighted hypotheses of the probe's place, the wind's phase and the
// sensor's mode, kept in one order (by X, then Y, then phase: random gusts, calm, then the phases;
// then sound before stuck) so that hypotheses of the same point and modes lie side by side.
#pragma once

#include "platform/core/Types.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The wind as the navigator models it: while it blows, a gust of one pixel down comes every
// WindPeriod-th step, so a hypothesis carries the steps since the last gust; CalmWind when no
// wind blows; RandomWind when the gusts come at random steps instead, a chance of 1 in
// WindPeriod each (the same mean). The navigator is never told which: the terrain tells the
// phases apart.
inline constexpr int8_t CalmWind = -1;
inline constexpr int8_t RandomWind = -2;

struct THypothesis {
    TPoint Probe;         // window client coordinates
    double Weight = 0;    // normalised over the belief
    int8_t WindPhase = 0; // steps since the last gust (0 .. period - 1), CalmWind or RandomWind
    bool Stuck = false;   // the sensor is stuck: it reads nothing wherever the probe is
};

// The wind's phase and the sensor's mode as one key, in the belief's order.
inline int32_t ModeKey(const THypothesis& h) {
    return 2 * int32_t{h.WindPhase} + (h.Stuck ? 1 : 0);
}

// Whether a comes before b in the belief's order.
inline bool Before(const THypothesis& a, const THypothesis& b) {
    if (a.Probe.X != b.Probe.X) {
        return a.Probe.X < b.Probe.X;
    }
    if (a.Probe.Y != b.Probe.Y) {
        return a.Probe.Y < b.Probe.Y;
    }
    return ModeKey(a) < ModeKey(b);
}

// The belief's order as a function object, which a sort inlines.
inline constexpr auto InOrder = [](const THypothesis& a, const THypothesis& b) {
    return Before(a, b);
};

// The weight of the hypotheses within 2 px of centre.
double MassNear(std::span<const THypothesis> belief, TPoint centre);

// The radius (px, whole, rounded up so that it errs wide) around centre outside which no more
// than `risk` of the belief's weight lies; 0 when nothing needs leaving out. rings is scratch.
double ProtectionRadius(std::span<const THypothesis> belief, TPoint centre, double risk,
                        std::vector<double>& rings);

// Orders the hypotheses and adds up those of the same point and modes. The first `ordered` are
// in order already (the rest are merged in), or the whole belief is in order by X (every
// hypothesis moved by the same X), when it is ordered column by column.
void SortAndMerge(std::vector<THypothesis>& belief, std::size_t ordered = 0);
