// When a position counts as near another: the one tolerance by which fixes, the navigator's
// estimates and their tallies are judged.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>

// How far from the probe position a fix may lie and still count as near, in pixels.
inline constexpr double NearFixDistance = 2;

// Whether a lies within NearFixDistance pixels of b.
inline bool IsNear(TPoint a, TPoint b) {
    const int64_t dx = int64_t{a.X} - b.X;
    const int64_t dy = int64_t{a.Y} - b.Y;
    return static_cast<double>(dx * dx + dy * dy) <= NearFixDistance * NearFixDistance;
}
