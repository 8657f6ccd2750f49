// Colours are 32-bit values laid out 0x00BBGGRR throughout the program; only this layer
// turns them into QColor and back.
#pragma once

#include <QColor>

#include <cstdint>

using TColor = uint32_t;

constexpr TColor clBlack = 0x00000000;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clLime = 0x0000FF00;
constexpr TColor clGreen = 0x00008000;
constexpr TColor clWhite = 0x00FFFFFF;

inline QColor ToQColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

inline TColor FromQRgb(QRgb rgb) {
    return static_cast<TColor>(qRed(rgb)) | (static_cast<TColor>(qGreen(rgb)) << 8) |
           (static_cast<TColor>(qBlue(rgb)) << 16);
}
