/*
 * Hashes a picture's size and pixels into one number and spells it as fixed-width text.
 */
#include "terrain/PictureHash.h"

#include "terrain/Fnv1a.h"

uint64_t PictureHash(int32_t width, int32_t height, const TPixelReader& pixel) {
    TFnv1a64 hash;
    // Size goes first, so equal pixel runs shaped 2 x 3 and 3 x 2 feed different bytes.
    hash.Add(static_cast<uint32_t>(width), 4);
    hash.Add(static_cast<uint32_t>(height), 4);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            hash.Add(static_cast<uint32_t>(pixel(x, y)), 4);
        }
    }
    return hash.Value();
}

std::string PictureHashText(uint64_t hash) {
    std::string text = "fnv1a64:";
    for (int digit = 15; digit >= 0; --digit) {
        text.push_back("0123456789abcdef"[(hash >> (4 * digit)) & 0xFU]);
    }
    return text;
}
