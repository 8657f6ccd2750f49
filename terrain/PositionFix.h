// The position fix: which map lies under a probe point, and where that map's terrain places it.
#pragma once

#include "platform/core/Types.h"
#include "terrain/ArrayTypes.h"
#include "terrain/Raster.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>

class TDerevo;

// A map picture's rectangle in window client coordinates.
struct TMapRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    // Strictly inside: the first pixel column and row do not count, the last ones do.
    bool Contains(TPoint p) const {
        return Left < p.X && p.X < Left + Width && Top < p.Y && p.Y < Top + Height;
    }
};

// One map as the fix sees it: its rectangle, its raster and its index (null when none was built).
struct TMapSite {
    TMapRect Rect;
    const TRaster* Raster = nullptr;
    TDerevo* Index = nullptr;
};

// Index (0 ..) of the first of maps (anything with a TMapRect Rect, in walk order) whose
// rectangle strictly contains p; none over no map.
template <class TMaps> std::optional<std::size_t> MapUnder(const TMaps& maps, TPoint p) {
    for (std::size_t m = 0; m < std::size(maps); ++m) {
        if (maps[m].Rect.Contains(p)) {
            return m;
        }
    }
    return std::nullopt;
}

struct TPositionFix {
    // Ordinal (1 ..) in the list of the first map that contains the probe; 0 over none.
    int32_t Found = 0;
    // The referenced point in window client coordinates; none when the map has no index or
    // the search yields no leaf.
    std::optional<TPoint> Referenced;
};

// Looks up probe point p on the maps, in their walk order. The probe's local point (its X a
// raster row, its Y a raster column) is sampled with the spiral pattern and searched in the
// map's index; the leaf's position code, decoded, is the referenced local point.
TPositionFix FixPosition(std::span<const TMapSite> maps, const TPointList& spiral, TPoint p);
