/*
 * Keeps a belief ordered and free of duplicates, and sums its weight around a point. SortAndMerge
 * chooses a way of sorting from what is already in order, then hands the result to MergeSame.
 * Weights are added but not normalised here.
 */
#include "navigation/Belief.h"

#include "terrain/Near.h"

#include <algorithm>

namespace {

// Adds up the neighbouring hypotheses of the same point and phase of an ordered belief.
void MergeSame(std::vector<THypothesis>& belief) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < belief.size(); ++i) {
        // Looking at the last kept entry is enough because equals are adjacent. For one point,
        // phases 0, 0, 1 with weights 0.2, 0.1, 0.3 become two entries of 0.3 each.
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
        // The merge needs both parts sorted, so the first part must already follow InOrder and
        // ordered must not exceed the size.
        const auto middle = belief.begin() + static_cast<std::ptrdiff_t>(ordered);
        std::sort(middle, belief.end(), InOrder);
        std::inplace_merge(belief.begin(), middle, belief.end(), InOrder);
    } else if (std::is_sorted(belief.begin(), belief.end(), byX)) {
        for (auto column = belief.begin(); column != belief.end();) {
            const auto end =
                std::find_if(column, belief.end(),
                             [x = column->Probe.X](const auto& h) { return h.Probe.X != x; });
            // Columns already stand in order of X, so sorting inside each one completes the order.
            std::sort(column, end, InOrder);
            column = end;
        }
    } else {
        std::sort(belief.begin(), belief.end(), InOrder);
    }
    MergeSame(belief);
}
