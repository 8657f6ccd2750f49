// The maps as work behind the window holds them: its own copies of their rasters, with sites that
// point into the copies (the rectangles and the index pointers as given: an index is only ever
// asked whether it is there, never read).
#pragma once

#include "terrain/PositionFix.h"
#include "terrain/Raster.h"

#include <span>
#include <vector>

class TMapCopy {
  public:
    explicit TMapCopy(std::span<const TMapSite> maps) : FSites(maps.begin(), maps.end()) {
        FRasters.reserve(maps.size()); // the sites point into it: it never grows again
        for (TMapSite& site : FSites) {
            if (site.Raster != nullptr) {
                site.Raster = &FRasters.emplace_back(*site.Raster);
            }
        }
    }
    TMapCopy(const TMapCopy&) = delete;
    TMapCopy& operator=(const TMapCopy&) = delete;

    std::span<const TMapSite> Sites() const { return FSites; }

  private:
    std::vector<TRaster> FRasters;
    std::vector<TMapSite> FSites;
};
