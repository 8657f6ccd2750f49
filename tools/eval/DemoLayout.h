// Where the demo's main window puts things, for runs without the window: its outer size and the
// four map pictures' rectangles in the order the window walks them. Both come from the window's
// one definition (DemoForm.h, made from it at configure time), the frame every window reports
// and the maps' walk order.
#pragma once

#include "platform/core/FormFrame.h"
#include "terrain/MapOrder.h"
#include "terrain/PositionFix.h"
#include "tools/eval/DemoForm.h"

#include <array>
#include <cstdint>

// The outer width (the route's columns) and height.
constexpr int32_t DemoWidth = DemoClientWidth + 2 * FormFrameWidth;
constexpr int32_t DemoHeight = DemoClientHeight + 2 * FormFrameWidth + FormCaptionHeight;

inline constexpr std::array<TMapRect, 4> DemoMaps = {
    DemoPicturePlaces[MapWalkOrder[0] - 1], DemoPicturePlaces[MapWalkOrder[1] - 1],
    DemoPicturePlaces[MapWalkOrder[2] - 1], DemoPicturePlaces[MapWalkOrder[3] - 1]};
