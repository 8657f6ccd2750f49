// The fix-quality picture of one map in the window: the colouring of every fix-quality picture
// (terrain/FixQualityColours.h), in the map's on-screen orientation.
#pragma once

#include "terrain/FixQuality.h"
#include "terrain/Raster.h"

#include <QColor>
#include <QImage>
#include <QString>

// The class's colour as terrain/FixQuality gives it to every fix-quality picture.
QColor FixClassColour(TFixClass fix);
// Picture positions that are no probe position (the first pixel column and row).
QColor NoProbeColour();
// Terrain pixels, the maps' star outlines.
QColor OutlineColour();

// A picture of 100 x 100 cells of scale x scale pixels. Cell (x, y) shows the fix of the probe
// at local point (x, y), that is position (k, l) = (x, y) of the quality, or terrain when map
// pixel (x, y), raster cell (y + 10, x + 10), is terrain.
// Each row is a step of `stop`, which may end the work (EJobStopped).
QImage FixQualityPicture(const TMapFixQuality& quality, const TRaster& raster, int scale,
                         TJobStop* stop = nullptr);
