// The frame every window reports around its client area, whatever the window system draws:
// the same on every machine, so that sizes made from it are too.
#pragma once

inline constexpr int FormFrameWidth = 3;     // on each side
inline constexpr int FormCaptionHeight = 24; // above the client area
