// Terrain samples: the raster cells around a map position, read in the order of a pattern of
// offsets, as a bit vector.
#pragma once

#include "platform/core/Types.h"
#include "terrain/ArrayTypes.h"
#include "terrain/Raster.h"

#include <cstddef>
#include <vector>

// A pattern prepared for reading many samples. Position (k, l) names raster cell
// (k + 10, l + 10); bit b of its sample is set when the cell (k + X + 10, l + Y + 10), for
// offset (X, Y) = entry b of the pattern, is not 0 in its lowest byte.
class TSampler {
  public:
    explicit TSampler(const TPointList& pattern);

    int Length() const { return static_cast<int>(FDeltas.size()); }
    // Whether every cell that the sample of position (k, l) reads lies inside the raster.
    bool Covers(int k, int l) const;
    // Resizes sample to Length() and fills it; raises std::out_of_range unless Covers(k, l).
    void Fill(const TRaster& raster, int k, int l, TArrayBOL& sample) const;

  private:
    std::vector<std::ptrdiff_t> FDeltas; // each offset as a difference of cell indices
    int FMinX = 0;
    int FMaxX = 0;
    int FMinY = 0;
    int FMaxY = 0;
};

// The sample of position (k, l) of the raster with the pattern, bit 0 first.
void FillSample(const TRaster& raster, const TPointList& pattern, int k, int l, TArrayBOL& sample);
