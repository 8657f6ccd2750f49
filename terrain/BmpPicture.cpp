#include "terrain/BmpPicture.h"

#include "platform/core/Errors.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;

uint32_t ReadU32(const std::vector<unsigned char>& data, std::size_t offset) {
    return static_cast<uint32_t>(data[offset]) | static_cast<uint32_t>(data[offset + 1]) << 8 |
           static_cast<uint32_t>(data[offset + 2]) << 16 |
           static_cast<uint32_t>(data[offset + 3]) << 24;
}

uint16_t ReadU16(const std::vector<unsigned char>& data, std::size_t offset) {
    return static_cast<uint16_t>(data[offset] | data[offset + 1] << 8);
}
} // namespace

TBmpPicture::TBmpPicture(const std::filesystem::path& path) {
    auto fail = [&path](const std::string& reason) {
        return EInOutError("Cannot read bitmap \"" + path.string() + "\": " + reason);
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw fail("cannot open the file");
    }
    const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (data.size() < FileHeaderSize + InfoHeaderSize || data[0] != 'B' || data[1] != 'M') {
        throw fail("not a BMP file");
    }
    const uint32_t pixelOffset = ReadU32(data, 10);
    const uint32_t infoSize = ReadU32(data, 14);
    const auto width = static_cast<int32_t>(ReadU32(data, 18));
    const auto signedHeight = static_cast<int32_t>(ReadU32(data, 22));
    if (infoSize < InfoHeaderSize || ReadU16(data, 28) != 24 || ReadU32(data, 30) != 0) {
        throw fail("only uncompressed 24-bit bitmaps are supported");
    }
    if (width <= 0 || signedHeight == 0 || width > 65536 || std::abs(signedHeight) > 65536) {
        throw fail("bad picture size");
    }
    const int height = std::abs(signedHeight);
    const bool bottomUp = signedHeight > 0;
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    if (pixelOffset > data.size() ||
        (data.size() - pixelOffset) / stride < static_cast<std::size_t>(height)) {
        throw fail("file too short");
    }
    FWidth = width;
    FHeight = height;
    FPixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::size_t fileRow = static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
        const std::size_t rowStart = pixelOffset + fileRow * stride;
        for (int x = 0; x < width; ++x) {
            const std::size_t p = rowStart + static_cast<std::size_t>(x) * 3; // B, G, R
            FPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)] =
                static_cast<int32_t>(data[p] << 16 | data[p + 1] << 8 | data[p + 2]);
        }
    }
}

int32_t TBmpPicture::Pixel(int x, int y) const {
    if (x < 0 || x >= FWidth || y < 0 || y >= FHeight) {
        return -1;
    }
    return FPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) +
                   static_cast<std::size_t>(x)];
}

TPixelReader TBmpPicture::Reader() const {
    return [this](int x, int y) { return Pixel(x, y); };
}
