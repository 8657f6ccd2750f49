#include "navigation/Belief.h"

#include "terrain/Near.h"

#include <algorithm>
#include <cmath>

namespace {

// Adds up the neighbouring hypotheses of the same point and modes of an ordered belief.
void MergeSame(std::vector<THypothesis>& belief) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < belief.size(); ++i) {
        if (kept > 0 && belief[kept - 1].Probe == belief[i].Probe &&
            ModeKey(belief[kept - 1]) == ModeKey(belief[i])) {
            belief[kept - 1].Weight += belief[i].Weight;
        } else {
            belief[kept++] = belief[i];
        }
    }
    belief.resize(kept);
}

// Orders one column of hypotheses (all of the same X) by Y, then modes, in time linear in its size
// where its rows and modes span few keys, as a belief spread over empty ground does: a count of
// each key, then every hypothesis put in its key's place, those of one key in the order given.
// Otherwise it sorts. scratch is reused from call to call.
void OrderColumn(std::vector<THypothesis>::iterator begin, std::vector<THypothesis>::iterator end,
                 std::vector<THypothesis>& scratch, std::vector<std::size_t>& counts) {
    const auto n = static_cast<std::size_t>(end - begin);
    if (n < 64) {
        std::sort(begin, end, InOrder);
        return;
    }
    int32_t lowY = begin->Probe.Y;
    int32_t highY = lowY;
    int32_t lowPhase = ModeKey(*begin);
    int32_t highPhase = lowPhase;
    for (auto h = begin; h != end; ++h) {
        lowY = std::min(lowY, h->Probe.Y);
        highY = std::max(highY, h->Probe.Y);
        lowPhase = std::min(lowPhase, ModeKey(*h));
        highPhase = std::max(highPhase, ModeKey(*h));
    }
    const int64_t phaseSpan = int64_t{highPhase} - lowPhase + 1;
    const auto phases = static_cast<std::size_t>(phaseSpan);
    const auto rows = static_cast<std::size_t>(int64_t{highY} - lowY + 1);
    if (rows > 4 * n / phases + 1) {
        std::sort(begin, end, InOrder);
        return;
    }
    const auto key = [lowY, lowPhase, phases](const THypothesis& h) {
        return static_cast<std::size_t>(h.Probe.Y - lowY) * phases +
               static_cast<std::size_t>(ModeKey(h) - lowPhase);
    };
    counts.assign(rows * phases + 1, 0);
    for (auto h = begin; h != end; ++h) {
        ++counts[key(*h) + 1];
    }
    for (std::size_t k = 1; k < counts.size(); ++k) {
        counts[k] += counts[k - 1];
    }
    scratch.resize(n);
    for (auto h = begin; h != end; ++h) {
        scratch[counts[key(*h)]++] = *h;
    }
    std::copy(scratch.begin(), scratch.end(), begin);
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
        thread_local std::vector<THypothesis> scratch;
        thread_local std::vector<std::size_t> counts;
        for (auto column = belief.begin(); column != belief.end();) {
            const auto end =
                std::find_if(column, belief.end(),
                             [x = column->Probe.X](const auto& h) { return h.Probe.X != x; });
            OrderColumn(column, end, scratch, counts);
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
