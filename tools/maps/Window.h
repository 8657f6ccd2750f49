// The window of an elevation raster that the four maps show, in the raster's pixels.
#pragma once

#include <string>
#include <vector>

// A contour needs two neighbouring cells: a window is at least this many cells in each direction.
constexpr int MinWindowCells = 2;

struct TWindow {
    int X = 0; // first column
    int Y = 0; // first row
    int Width = 0;
    int Height = 0;

    bool operator==(const TWindow&) const = default;
};

// "X0,Y0,WIDTH,HEIGHT", four whole numbers (the first two from 0, the sizes from 1). Raises
// EUsage with the reason otherwise.
TWindow ParseWindow(const std::string& text);

// "X0,Y0,WIDTH,HEIGHT", as ParseWindow reads it.
std::string WindowText(const TWindow& window);

// Raises EUsage when the window reaches outside a raster of width x height pixels or is smaller
// than MinWindowCells in either direction.
void CheckWindow(const TWindow& window, int width, int height);

// The windows tried when the user names none, each once, the whole raster first: then windows of
// the maps' own shape (four times as wide as high, so that their cells are square) at three
// scales, the largest such window, a half and a quarter of it across, each at the start, the
// middle and the end of the raster in both directions. None is smaller than MinWindowCells.
std::vector<TWindow> CandidateWindows(int width, int height);
