/*
 * Judges a raster in two passes, first its picture cells alone and then the samples of inner
 * positions, and words the verdict for the user.
 */
#include "terrain/MapGround.h"

#include "terrain/Sample.h"

#include <algorithm>

TMapGround GroundOf(const TRaster& raster, const TPointList& pattern) {
    bool lit = false;
    // Cells 10 to 109 only: the random border around them would nearly always look lit.
    for (int row = RasterMargin; row < RasterMargin + MapPixels && !lit; ++row) {
        for (int column = RasterMargin; column < RasterMargin + MapPixels && !lit; ++column) {
            lit = IsTerrainCell(raster.At(row, column));
        }
    }
    if (!lit) {
        return TMapGround::NoLitCell;
    }
    const TSampler sampler(pattern);
    TArrayBOL sample;
    // Positions 1 to 99 are those strictly inside a 100-pixel map rectangle.
    for (int k = 1; k < MapPixels; ++k) {
        for (int l = 1; l < MapPixels; ++l) {
            sampler.Fill(raster, k, l, sample);
            // One sample without a set bit settles it; an empty pattern gives empty samples, hence
            // Mixed.
            if (std::none_of(sample.begin(), sample.end(), [](bool bit) { return bit; })) {
                return TMapGround::Mixed;
            }
        }
    }
    return TMapGround::LitEverywhere;
}

std::optional<std::string> GroundNote(const std::string& file, TMapGround ground) {
    std::string note = "map \"";
    note += file;
    note += "\": ";
    switch (ground) {
    case TMapGround::NoLitCell:
        return note + "no pixel is terrain (no colour value, 0x00BBGGRR, exceeds the background's "
                      "0x00630031); only its random border reads as terrain";
    case TMapGround::LitEverywhere:
        return note + "every sample over it reads terrain; it has no empty ground";
    case TMapGround::Mixed:
        break;
    }
    return std::nullopt;
}
