#include "app/graph/DeviationGraph.h"

#include "platform/core/Random.h"

#include <cmath>

// The value rounded to the nearest 32-bit float (ties to even), or nothing when that rounding
// overflows: from 2^128 - 2^103, halfway between the largest finite float and 2^128, values
// round to infinity.
std::optional<float> RoundedToSingle(long double value) {
    constexpr long double kOverflow = 0x1p128L - 0x1p103L;
    if (std::fabs(value) >= kOverflow) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

void AddStartPoints(TFastLineSeries& series, int count) {
    for (int i = 0; i < count; ++i) {
        series.Add(i, Random(20), "", clSeriesColor);
    }
}
