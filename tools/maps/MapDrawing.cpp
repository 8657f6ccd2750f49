/*
 * Takes heights to finished maps in one pass: measure their range, settle the interval, count the
 * levels, draw the lines and cut the drawing. What would give an empty picture is refused on the
 * way, before anything is drawn. The range is that of the sampled grid, not of the raster's own
 * cells.
 */
#include "tools/maps/MapDrawing.h"

#include "tools/eval/Usage.h"
#include "tools/maps/Contours.h"

#include <string>

TDrawnMaps DrawMaps(const THeightGrid& grid, std::optional<double> interval) {
    const std::optional<THeightRange> range = KnownRange(grid);
    if (!range) {
        throw EUsage("The window holds no height: every cell is no-data");
    }
    // Must come before ContourInterval, which throws std::invalid_argument for a flat range
    // instead of EUsage.
    if (range->Low == range->High) {
        throw EUsage("The window is flat: every height is " + HeightText(range->Low) +
                     ", so there is no contour to draw");
    }
    TDrawnMaps drawn;
    drawn.Range = *range;
    drawn.Interval = interval ? *interval : ContourInterval(*range);
    drawn.Levels = LevelsWithin(*range, drawn.Interval);
    // Heights 12 to 18 at interval 10 end here: both lie in band 1.
    if (drawn.Levels == 0) {
        throw EUsage("No contour level of the interval " + HeightText(drawn.Interval) +
                     " falls between the window's heights " + HeightText(range->Low) + " and " +
                     HeightText(range->High));
    }
    drawn.Maps = CutMaps(DrawContours(grid, drawn.Interval));
    return drawn;
}

TDrawnMaps DrawWindow(const TElevationModel& model, const TWindow& window,
                      std::optional<double> interval) {
    TDrawnMaps drawn = DrawMaps(model.Read(window, DrawingWidth, DrawingHeight), interval);
    // DrawMaps sees just the grid, so the window is filled in here.
    drawn.Window = window;
    return drawn;
}
