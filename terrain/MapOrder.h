// The order in which the main window walks its four map pictures (last child control first):
// the numbers of Image1 .. Image4 (and of map1.bmp .. map4.bmp) as rasters 0 .. 3 take them.
#pragma once

#include <array>

inline constexpr std::array<int, 4> MapWalkOrder = {1, 4, 2, 3};
