/*
 * Cuts one wide drawing into separate pictures and gives access to their pixels by coordinates.
 */
#include "tools/maps/MapPicture.h"

#include <stdexcept>

// Colours of the form 0x00BBGGRR are not negative, so -1 cannot be mistaken for one.
int32_t TMapPicture::Pixel(int x, int y) const {
    if (x < 0 || x >= MapPixels || y < 0 || y >= MapPixels) {
        return -1;
    }
    return Pixels.at(static_cast<std::size_t>(y) * MapPixels + static_cast<std::size_t>(x));
}

TPixelReader TMapPicture::Reader() const {
    // The reader holds the address of this picture, so it does not follow a copy or a move.
    return [this](int x, int y) { return Pixel(x, y); };
}

TMapPictures CutMaps(const std::vector<int32_t>& drawing) {
    // The exact size keeps the row slices below within the drawing.
    if (drawing.size() != std::size_t{DrawingWidth} * DrawingHeight) {
        throw std::invalid_argument("A drawing of the maps has " +
                                    std::to_string(DrawingWidth * DrawingHeight) + " cells, not " +
                                    std::to_string(drawing.size()));
    }
    TMapPictures maps;
    for (int m = 0; m < MapsSideBySide; ++m) {
        std::vector<int32_t>& pixels = maps[static_cast<std::size_t>(m)].Pixels;
        pixels.reserve(std::size_t{MapPixels} * MapPixels);
        for (int y = 0; y < MapPixels; ++y) {
            // With maps of 100 pixels in a drawing 400 wide, row 1 of map 2 starts at 400 + 200 =
            // 600 and takes cells 600 to 699.
            const auto from =
                drawing.begin() + std::ptrdiff_t{y} * DrawingWidth + std::ptrdiff_t{m} * MapPixels;
            pixels.insert(pixels.end(), from, from + MapPixels);
        }
    }
    return maps;
}
