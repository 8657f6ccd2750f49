// The maps under evaluation: each picture's raster, its trie and its place on the window.
#pragma once

#include "platform/core/Component.h"
#include "terrain/ArrayTypes.h"
#include "terrain/PositionFix.h"
#include "terrain/Raster.h"

#include <memory>
#include <string>
#include <vector>

class TDerevo;

struct TEvalMap {
    std::string Name; // how tables and pictures call it
    TRaster Raster;
    TDerevo* Index = nullptr; // owned by the map set
    TMapRect Place;
};

class TMapSet {
  public:
    TMapSet();
    TMapSet(const TMapSet&) = delete;
    TMapSet& operator=(const TMapSet&) = delete;

    // Makes the raster of a 100 x 100 picture (the random border from the process-wide
    // generator) and builds its trie; the map takes the next of the demo's map places.
    void Add(const std::string& name, const TPixelReader& pixel);
    // The same with the raster given whole, its border included (identical twins of a map).
    void AddRaster(const std::string& name, const TRaster& raster);

    std::vector<TEvalMap>& Maps() { return FMaps; }
    const std::vector<TEvalMap>& Maps() const { return FMaps; }
    const TPointList& Spiral() const { return *FSpiral; }
    // The maps as the position fix sees them.
    std::vector<TMapSite> Sites() const;

  private:
    TComponent FOwner{nullptr};
    std::unique_ptr<TPointList> FSpiral;
    std::vector<TEvalMap> FMaps;
};
