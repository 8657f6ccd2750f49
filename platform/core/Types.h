// Small value types shared by every layer.
#pragma once

#include <cstdint>
#include <vector>

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Growable array of points.
using TArrayPoint = std::vector<TPoint>;

// Growable array of booleans, used as a bit vector (one boolean per bit).
using TArrayBOL = std::vector<bool>;
