#include "terrain/PictureHash.h"

namespace {
constexpr uint64_t FnvOffset = 0xcbf29ce484222325ULL;
constexpr uint64_t FnvPrime = 0x100000001b3ULL;

void Mix(uint64_t& hash, uint32_t value) {
    for (int byte = 0; byte < 4; ++byte) {
        hash ^= (value >> (8 * byte)) & 0xFFU;
        hash *= FnvPrime;
    }
}
} // namespace

uint64_t PictureHash(int32_t width, int32_t height, const TPixelReader& pixel) {
    uint64_t hash = FnvOffset;
    Mix(hash, static_cast<uint32_t>(width));
    Mix(hash, static_cast<uint32_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            Mix(hash, static_cast<uint32_t>(pixel(x, y)));
        }
    }
    return hash;
}

std::string PictureHashText(uint64_t hash) {
    std::string text = "fnv1a64:";
    for (int digit = 15; digit >= 0; --digit) {
        text.push_back("0123456789abcdef"[(hash >> (4 * digit)) & 0xFU]);
    }
    return text;
}
