// Test vectors that look like terrain samples: a 100 x 100 binary raster with a frame and a
// few star outlines, sampled at every position 0..100 x 0..100 along a square spiral of 100
// cells. Neighbouring positions share most of their cells, so the vectors come in clusters
// and many repeat.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>
#include <vector>

inline constexpr int kSamplesPerMap = 101 * 101;
inline constexpr int kSampleBits = 100;

// The samples of one map, in position order (row-major); `seed` chooses the map.
std::vector<TArrayBOL> ClusteredVectors(uint32_t seed);
