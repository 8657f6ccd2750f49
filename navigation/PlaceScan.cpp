#include "navigation/PlaceScan.h"

#include <algorithm>

// Each scan is built twice: with the processor's population count where it has one, with the
// portable routine elsewhere (picked when the program loads), CellsApart inlined into each.
// ThreadSanitizer cannot run that choice, which comes before it is set up: its build takes the
// portable one.
#if defined(__SANITIZE_THREAD__)
#define POPCOUNT_CLONES
#else
#define POPCOUNT_CLONES [[gnu::target_clones("popcnt", "default")]]
#endif
POPCOUNT_CLONES int MaskedDistance(TSampleBits a, TSampleBits b, TSampleBits mask) {
    return CellsApart(a, b, mask);
}

POPCOUNT_CLONES bool AnyWithin(std::span<const TAtlasPlace> places, TSampleBits sample,
                               TSampleBits mask, int most) {
    for (const TAtlasPlace& place : places) {
        const int d = CellsApart(sample, place.Sample, mask);
        if (d <= most) {
            return true;
        }
    }
    return false;
}

POPCOUNT_CLONES int Within(std::span<const TAtlasPlace> places, TSampleBits sample,
                           TSampleBits mask, int most, std::vector<std::pair<int32_t, int>>& near) {
    near.clear();
    int best = most + 1;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int d = CellsApart(sample, places[i].Sample, mask);
        if (d <= most) {
            near.emplace_back(static_cast<int32_t>(i), d);
            best = std::min(best, d);
        }
    }
    return best;
}

POPCOUNT_CLONES int Tally(std::span<const TAtlasPlace> places, TSampleBits sample, int most,
                          std::vector<int32_t>& counts,
                          std::vector<std::pair<int32_t, int>>& near) {
    counts.assign(129, 0);
    near.clear();
    int best = 128;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int d = CellsApart(sample, places[i].Sample, TSampleBits{~uint64_t{0}, ~uint64_t{0}});
        ++counts[static_cast<std::size_t>(d)];
        if (d <= most) {
            near.emplace_back(static_cast<int32_t>(i), d);
        }
        best = std::min(best, d);
    }
    return best;
}
