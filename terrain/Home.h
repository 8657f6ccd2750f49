// The square spiral of offsets around a point that every terrain sample follows.
#pragma once

#include "terrain/ArrayTypes.h"

#include <memory>

// The first count offsets (X, Y) of the spiral, ring by ring, leaving out the centre (0, 0).
// Ring r has 8r offsets, starting at (-(r-1), -r) and running with X increasing, then Y
// increasing, then X decreasing, then Y decreasing. count <= 0 gives an empty list.
std::unique_ptr<TPointList> MakeSpiral(int count);

// How many cells every terrain sample of the program reads.
constexpr int SampleLength = 100;
// The spiral of the program's samples: its first SampleLength offsets. The demo, terrain-eval
// and the tools' runs without a window make it here.
std::unique_ptr<TPointList> MakeSampleSpiral();
