#include "terrain/MapPictures.h"

#include <string>

std::vector<TBmpPicture> LoadMapPictures(const std::filesystem::path& folder) {
    static constexpr int ImageOfRaster[] = {1, 4, 2, 3};
    std::vector<TBmpPicture> pictures;
    for (int image : ImageOfRaster) {
        pictures.emplace_back(folder / ("map" + std::to_string(image) + ".bmp"));
    }
    return pictures;
}
