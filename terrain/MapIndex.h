// The map index: one trie per map raster holding the sample of every map position with the
// position's code, and the lookup of a position by its sample.
#pragma once

#include "platform/core/BackgroundJob.h"
#include "platform/core/Types.h"
#include "terrain/ArrayTypes.h"
#include "terrain/Raster.h"

#include <cstdint>
#include <optional>

class TDerevo;

// Map positions (k, l) run over 0 .. 100 each; k counts raster rows, l raster columns.
constexpr int MapPositions = PictureSpan;

// Score of one trie branch: 1 when its bit matches the query's bit, -3 when not.
float AbsAndLeveL(bool match, int32_t level, float score);

// Code of position (k, l): its running number k * 101 + l in build order.
constexpr int32_t PositionCode(int k, int l) {
    return k * MapPositions + l;
}
// The position (X = code div 101, Y = code mod 101) that a code names.
TPoint DecodePosition(int32_t code);

// Offers the trie the sample of every position, k from 0 to 100 and within it l from 0 to
// 100, with the position's code. A sample stored already is refused by the trie, so equal
// samples resolve to the lowest code. The pattern must keep every read inside the raster.
void BuildMapIndex(TDerevo& trie, const TRaster& raster, const TPointList& pattern);

// The number of positions, and so of samples BuildMapIndex offers.
constexpr int32_t MapPositionCount = MapPositions * MapPositions;

// BuildMapIndex in parts: offers the samples of the positions from code `from` on, in build
// order, until all are offered or `stop` is stopping (each sample is a step of it), and returns
// the code of the first position not offered (MapPositionCount when all are). Parts that follow
// one another, from the code each returned, give the trie BuildMapIndex gives.
int32_t FillMapIndex(TDerevo& trie, const TRaster& raster, const TPointList& pattern, int32_t from,
                     TJobStop* stop = nullptr);

// Searches the trie with the sample of position (local.X, local.Y) and returns the code of
// the leaf it reaches; std::nullopt when the point is no map position (outside 0 .. 100) or
// the search yields no node.
std::optional<int32_t> FixCode(TDerevo& trie, const TRaster& raster, const TPointList& pattern,
                               TPoint local);
