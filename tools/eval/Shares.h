// How terrain-eval's tables count: a share in percent, and the nearest-rank percentile of the
// steps some trials took, the trials that never got there counting as endless.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// part of whole in percent; 0 of nothing.
inline double PercentOf(int64_t part, int64_t whole) {
    return whole == 0 ? 0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// The nearest-rank percentile `share` of `trials` trials, `reached` holding the steps of those
// that got there; none when it falls on one that never did (or there was no trial).
inline std::optional<int> PercentileOfTrials(std::vector<int> reached, int trials, double share) {
    if (trials == 0) {
        return std::nullopt;
    }
    std::sort(reached.begin(), reached.end());
    const auto rank =
        static_cast<std::size_t>(std::max(1.0, std::ceil(share * static_cast<double>(trials))));
    if (rank > reached.size()) {
        return std::nullopt;
    }
    return reached[rank - 1];
}
