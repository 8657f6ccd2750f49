// Pictures made by the Qt-free core as 32-bit pixels, as Qt images.
#pragma once

#include <QImage>

#include <cstdint>
#include <stdexcept>
#include <vector>

// A copy of side x side pixels laid out row by row, each 0xFFRRGGBB.
inline QImage RgbImage(const std::vector<uint32_t>& pixels, int side) {
    if (side < 0 ||
        pixels.size() != static_cast<std::size_t>(side) * static_cast<std::size_t>(side)) {
        throw std::invalid_argument("RgbImage: the pixels do not make a square of the given side");
    }
    return QImage(reinterpret_cast<const uchar*>(pixels.data()), side, side, qsizetype{side} * 4,
                  QImage::Format_RGB32)
        .copy();
}
