// Contour lines drawn as the built-in maps are drawn: light lines on the dark background.
//
// The levels are the multiples of the interval. A cell is lit when a level lies between its
// height and that of one of its four neighbours (left, right, above, below) with a height, at or
// below its own height and above the neighbour's: the line runs along the upper side of the level,
// one cell wide. Cells without a height, and neighbours without one, light nothing.
#pragma once

#include "tools/maps/HeightGrid.h"

#include <cstdint>
#include <vector>

// Colours as 0x00BBGGRR: the maps' background (the lit rule's threshold), the line of every fifth
// level (an index contour) and the line of the other levels.
constexpr int32_t ContourBackground = 0x00630031;
constexpr int32_t IndexContourColour = 0x00FFFFFF;
constexpr int32_t ContourColour = 0x00FFE0A0;

// The levels that fall within the range: multiples L of interval with Low < L <= High.
int64_t LevelsWithin(const THeightRange& range, double interval);

// A round interval (1, 2, 2.5 or 5 times a power of ten) that puts the number of levels within
// the range closest to 10; of two equally close, the larger. The range must not be flat.
double ContourInterval(const THeightRange& range);

// The grid's contour lines: one colour per cell, in the grid's layout.
std::vector<int32_t> DrawContours(const THeightGrid& grid, double interval);
