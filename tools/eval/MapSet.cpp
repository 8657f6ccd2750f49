/*
 * Pairs each raster with a trie, built from it along the one sample spiral, and with a place on
 * the window; the order of adding decides which place a map gets.
 */
#include "tools/eval/MapSet.h"

#include "search/B_DerVectA.h"
#include "terrain/Home.h"
#include "terrain/MapIndex.h"
#include "tools/eval/DemoLayout.h"

#include <stdexcept>

TMapSet::TMapSet() : FSpiral(MakeSampleSpiral()) {
    // AddRaster stops at this same size, so adding never moves the maps and the raster pointers
    // given out by Sites stay valid.
    FMaps.reserve(DemoMaps.size());
}

void TMapSet::Add(const std::string& name, const TPixelReader& pixel) {
    TRaster raster;
    FillRaster(raster, pixel);
    AddRaster(name, raster);
}

void TMapSet::AddRaster(const std::string& name, const TRaster& raster) {
    if (FMaps.size() >= DemoMaps.size()) {
        throw std::invalid_argument("At most " + std::to_string(DemoMaps.size()) +
                                    " maps can be evaluated at once");
    }
    TEvalMap& map = FMaps.emplace_back();
    map.Name = name;
    // The new map is already counted here: the first takes DemoMaps[0].
    map.Place = DemoMaps[FMaps.size() - 1];
    map.Raster = raster;
    auto* trie = new TDerevo(&FOwner); // owned by FOwner
    trie->OnCost = AbsAndLeveL;
    BuildMapIndex(*trie, map.Raster, *FSpiral);
    map.Index = trie;
}

std::vector<TMapSite> TMapSet::Sites() const {
    std::vector<TMapSite> sites;
    for (const TEvalMap& map : FMaps) {
        sites.push_back(TMapSite{map.Place, &map.Raster, map.Index});
    }
    return sites;
}
