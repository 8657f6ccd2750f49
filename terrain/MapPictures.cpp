/*
 * Loads the numbered bitmaps in window walk order, so entry 1 of the result, counted from 0, is
 * map4.bmp.
 */
#include "terrain/MapPictures.h"
#include "terrain/MapOrder.h"

#include <string>

std::vector<TBmpPicture> LoadMapPictures(const std::filesystem::path& folder) {
    std::vector<TBmpPicture> pictures;
    pictures.reserve(MapWalkOrder.size());
    for (int image : MapWalkOrder) {
        pictures.emplace_back(folder / ("map" + std::to_string(image) + ".bmp"));
    }
    return pictures;
}
