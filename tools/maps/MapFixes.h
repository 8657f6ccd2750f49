// How good a terrain the maps are: the share of exact fixes of each, the figure terrain-eval's
// fix table gives for the same pictures.
#pragma once

#include "terrain/FixQuality.h"
#include "tools/maps/MapPicture.h"

#include <cstdint>
#include <string>
#include <vector>

// The names the maps are written under, map-1 .. map-4 from left to right; terrain-eval names a
// map given with --map after its file.
std::vector<std::string> MapNames();

// The fix figures of each map, as terrain-eval gives them for the maps' files given with --map
// in their order, left to right, with --seed `seed` (its maps' random borders).
std::vector<TFixFigures> MapFixFigures(const TMapPictures& maps, uint32_t seed);

// The mean over the maps of each map's share of exact fixes, 0 .. 1.
double MeanExactShare(const std::vector<TFixFigures>& figures);
