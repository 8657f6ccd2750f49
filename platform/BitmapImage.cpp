/*
 * Copies decoded pixels row by row into a 32-bit Qt image, or returns a null image when Qt cannot
 * make one.
 */
#include "platform/BitmapImage.h"

QImage ToQImage(const TBitmapPixels& bitmap) {
    QImage image(bitmap.Width, bitmap.Height, QImage::Format_RGB32);
    if (image.isNull()) {
        return image;
    }
    const auto width = static_cast<std::size_t>(bitmap.Width);
    for (int y = 0; y < bitmap.Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uint32_t* src = bitmap.Rgb.data() + static_cast<std::size_t>(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            // Sets the alpha byte: 0x00123456 is stored as 0xFF123456.
            line[x] = 0xFF000000u | src[x];
        }
    }
    return image;
}
