// What a map offers the probe: a map whose picture has no terrain pixel, or one on which every
// sample the probe can take reads a terrain cell, is flown and evaluated all the same, but the
// user is told, for a fix over it says little.
#pragma once

#include "terrain/ArrayTypes.h"
#include "terrain/Raster.h"

#include <optional>
#include <string>

enum class TMapGround {
    Mixed,         // terrain and empty ground
    NoLitCell,     // no pixel of the picture is terrain
    LitEverywhere, // every sample a probe over the map takes reads a terrain cell
};

// The ground of the map of raster, for the samples of every probe strictly inside the map's
// picture (local points 1 .. 99 each way) with pattern.
TMapGround GroundOf(const TRaster& raster, const TPointList& pattern);

// One line (without its end) that says what the map of the file named file is, or none for
// mixed ground.
std::optional<std::string> GroundNote(const std::string& file, TMapGround ground);
