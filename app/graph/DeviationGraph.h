// The deviation graph's arithmetic: the points it starts from and the spacing of its samples.
// Each sample lies one spacing (the span of the points present, as a 32-bit float) beyond the
// last point, and the oldest point goes, so the graph keeps its number of points as it scrolls.
#pragma once

#include "platform/Series.h"

#include <optional>

// The value rounded to the nearest 32-bit float (ties to even), or nothing when that rounding
// overflows.
std::optional<float> RoundedToSingle(long double value);
// Adds count points (i, Random(20)) for i = 0 .. count - 1, in the series' own colour.
void AddStartPoints(TFastLineSeries& series, int count);
