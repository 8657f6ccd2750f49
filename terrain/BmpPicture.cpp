/*
 * Loads a map bitmap, checks it and keeps its pixels with red and blue exchanged. The constructor
 * does all the checks before it fills the fields, and Pixel then serves bounded lookups, directly
 * or through the callable that Reader returns.
 */
#include "terrain/BmpPicture.h"

#include "platform/core/BitmapFile.h"
#include "platform/core/Errors.h"

#include <string>

namespace {
constexpr int MapBits = 24;
} // namespace

TBmpPicture::TBmpPicture(const std::filesystem::path& path) {
    const std::string name = path.string();
    const TBitmapPixels bitmap = LoadBitmapFile(name, int64_t{MapPixels} * MapPixels);
    auto fail = [&name](const std::string& reason) {
        return EInOutError("Map \"" + name + "\" " + reason);
    };
    if (bitmap.Width != MapPixels || bitmap.Height != MapPixels) {
        throw fail("is " + std::to_string(bitmap.Width) + " x " + std::to_string(bitmap.Height) +
                   " pixels; a map must be 100 x 100");
    }
    if (bitmap.Bits != MapBits) {
        throw fail("has " + std::to_string(bitmap.Bits) +
                   " bits per pixel; a map must be an uncompressed 24-bit bitmap");
    }
    if (bitmap.DataOffset < bitmap.HeadersEnd) {
        throw fail("says its pixels start at byte " + std::to_string(bitmap.DataOffset) +
                   ", inside its headers (which end at byte " + std::to_string(bitmap.HeadersEnd) +
                   ")");
    }
    FWidth = bitmap.Width;
    FHeight = bitmap.Height;
    FPixels.reserve(bitmap.Rgb.size());
    // The outer bytes change places and green stays: 0x00FF8000 becomes 0x000080FF. The top byte
    // is 0, so no stored pixel can equal the -1 that Pixel returns outside the picture.
    for (const uint32_t rgb : bitmap.Rgb) { // 0x00RRGGBB to 0x00BBGGRR
        FPixels.push_back(
            static_cast<int32_t>((rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF)));
    }
}

int32_t TBmpPicture::Pixel(int x, int y) const {
    if (x < 0 || x >= FWidth || y < 0 || y >= FHeight) {
        return -1;
    }
    return FPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) +
                   static_cast<std::size_t>(x)];
}

// The callable holds a pointer to this object and copies no pixels, so moving the picture
// elsewhere does not redirect it.
TPixelReader TBmpPicture::Reader() const {
    return [this](int x, int y) { return Pixel(x, y); };
}
