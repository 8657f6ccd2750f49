// Where the demo's main window puts things, for runs without the window: its outer size and the
// four map pictures' rectangles in the order the window walks them (Image1, Image4, Image2,
// Image3). A test holds these against the real window.
#pragma once

#include "terrain/PositionFix.h"

#include <array>
#include <cstdint>

constexpr int32_t DemoWidth = 564;  // outer width: the route's columns
constexpr int32_t DemoHeight = 566; // outer height

inline constexpr std::array<TMapRect, 4> DemoMaps = {
    TMapRect{8, 200, 100, 100}, TMapRect{152, 128, 100, 100}, TMapRect{312, 200, 100, 100},
    TMapRect{456, 120, 100, 100}};
