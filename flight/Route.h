// The planned route: one point per window column on a sine curve, and the increments from
// each column to the next.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>

// Fills path and delta (both sized to the number of columns w) for a window of outer height
// h. The last increment, which would need a column w, is 0.
void ComputeRoute(int32_t h, TArrayPoint& path, TArrayPoint& delta);

// The route's vertical increment at a column; 0 where the route has no next point.
int32_t RouteDelta(const TArrayPoint& delta, int32_t column);
