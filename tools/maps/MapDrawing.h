// A window of an elevation model drawn as the four maps.
#pragma once

#include "tools/maps/ElevationModel.h"
#include "tools/maps/HeightGrid.h"
#include "tools/maps/MapPicture.h"
#include "tools/maps/Window.h"

#include <cstdint>
#include <optional>

struct TDrawnMaps {
    TWindow Window;
    THeightRange Range; // of the heights on the maps' grid
    double Interval = 0;
    int64_t Levels = 0; // within the range
    TMapPictures Maps;
};

// The contours of a grid of DrawingWidth x DrawingHeight heights at the interval, or at
// ContourInterval of its heights when none is given, cut into the maps. Raises EUsage when the
// grid holds no height, when its heights are all the same (a flat window), or when no level of
// the given interval falls within them.
TDrawnMaps DrawMaps(const THeightGrid& grid, std::optional<double> interval);

// The window read from the model at the maps' size and drawn (the window's refusals as
// TElevationModel::Read raises them).
TDrawnMaps DrawWindow(const TElevationModel& model, const TWindow& window,
                      std::optional<double> interval);
