/*
 * Turns a pattern of offsets into distances between raster cells once, so that a sample is a run
 * of direct reads around its centre cell. The pattern's extremes are kept beside the distances,
 * and checking those four covers every read of a sample.
 */
#include "terrain/Sample.h"

#include <algorithm>
#include <stdexcept>
#include <string>

TSampler::TSampler(const TPointList& pattern) {
    FDeltas.reserve(static_cast<std::size_t>(pattern.Count()));
    for (int b = 0; b < pattern.Count(); ++b) {
        TPoint offset;
        pattern.GetPoint(b, offset);
        FMinX = std::min(FMinX, offset.X);
        FMaxX = std::max(FMaxX, offset.X);
        FMinY = std::min(FMinY, offset.Y);
        FMaxY = std::max(FMaxY, offset.Y);
        // X moves by rows and Y by columns: offset (1, -1) becomes 121 - 1 = 120.
        FDeltas.push_back(static_cast<std::ptrdiff_t>(offset.X) * RasterSize + offset.Y);
    }
}

bool TSampler::Covers(int k, int l) const {
    const auto inside = [](long long cell) { return cell >= 0 && cell < RasterSize; };
    const long long row = static_cast<long long>(k) + RasterMargin;
    const long long column = static_cast<long long>(l) + RasterMargin;
    return inside(row + FMinX) && inside(row + FMaxX) && inside(column + FMinY) &&
           inside(column + FMaxY);
}

void TSampler::Fill(const TRaster& raster, int k, int l, TArrayBOL& sample) const {
    // The reads below are unchecked: without this test, a column past the edge would silently land
    // in a neighbouring row.
    if (!Covers(k, l)) {
        throw std::out_of_range("Sample of position (" + std::to_string(k) + ", " +
                                std::to_string(l) + ") reads outside the raster");
    }
    sample.resize(FDeltas.size());
    const int32_t* centre =
        raster.Cells.data() + TRaster::Index(k + RasterMargin, l + RasterMargin);
    for (std::size_t b = 0; b < FDeltas.size(); ++b) {
        sample[b] = IsTerrainCell(centre[FDeltas[b]]);
    }
}

void FillSample(const TRaster& raster, const TPointList& pattern, int k, int l, TArrayBOL& sample) {
    TSampler(pattern).Fill(raster, k, l, sample);
}
