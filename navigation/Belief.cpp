#include "navigation/Belief.h"

#include "terrain/Near.h"

#include <algorithm>
#include <cmath>

namespace {

// Adds up the neighbouring hypotheses of the same point and phase of an ordered belief.
void MergeSame(std::vector<THypothesis>& belief) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < belief.size(); ++i) {
        if (kept > 0 && belief[kept - 1].Probe == belief[i].Probe &&
            belief[kept - 1].WindPhase == belief[i].WindPhase) {
            belief[kept - 1].Weight += belief[i].Weight;
        } else {
            belief[kept++] = belief[i];
        }
    }
    belief.resize(kept);
}

} // namespace

double MassNear(std::span<const THypothesis> belief, TPoint centre) {
    double mass = 0;
    for (const THypothesis& h : belief) {
        if (IsNear(h.Probe, centre)) {
            mass += h.Weight;
        }
    }
    return mass;
}

void SortAndMerge(std::vector<THypothesis>& belief, std::size_t ordered) {
    const auto byX = [](const THypothesis& a, const THypothesis& b) {
        return a.Probe.X < b.Probe.X;
    };
    if (ordered > 0) {
        const auto middle = belief.begin() + static_cast<std::ptrdiff_t>(ordered);
        std::sort(middle, belief.end(), InOrder);
        std::inplace_merge(belief.begin(), middle, belief.end(), InOrder);
    } else if (std::is_sorted(belief.begin(), belief.end(), byX)) {
        for (auto column = belief.begin(); column != belief.end();) {
            const auto end =
                std::find_if(column, belief.end(),
                             [x = column->Probe.X](const auto& h) { return h.Probe.X != x; });
            std::sort(column, end, InOrder);
            column = end;
        }
    } else {
        std::sort(belief.begin(), belief.end(), InOrder);
    }
    MergeSame(belief);
}

double ProtectionRadius(std::span<const THypothesis> belief, TPoint centre, double risk,
                        std::vector<double>& rings) {
    // The belief's mass by whole pixels of distance from centre, rounded up; then the rings from
    // the farthest in, until more than the risk lies outside.
    rings.clear();
    for (const THypothesis& h : belief) {
        const double dx = h.Probe.X - centre.X;
        const double dy = h.Probe.Y - centre.Y;
        const auto ring = static_cast<std::size_t>(std::ceil(std::sqrt(dx * dx + dy * dy)));
        if (ring >= rings.size()) {
            rings.resize(ring + 1, 0.0);
        }
        rings[ring] += h.Weight;
    }
    double outside = 0;
    for (std::size_t ring = rings.size(); ring-- > 0;) {
        outside += rings[ring];
        if (outside > risk) {
            return static_cast<double>(ring);
        }
    }
    return 0;
}
