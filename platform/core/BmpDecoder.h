// Decoding BMP files without Qt: every pixel of the result comes from the file (or, where a
// run-length encoded bitmap skips pixels, from colour index 0); nothing is read outside the
// bytes given. Accepted: 1, 4, 8, 16, 24 and 32 bits per pixel, RLE4, RLE8, bit fields,
// bottom-up and top-down rows, the core, info and later header kinds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// Pictures of more pixels are refused as too large.
constexpr int64_t MaxBitmapPixels = 4096LL * 4096LL;

// Why a file is not an acceptable bitmap; the text is meant to follow the file's name.
class EBitmapError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct TBitmapPixels {
    int Width = 0;
    int Height = 0;
    // 0x00RRGGBB per pixel, rows from the top, Width pixels each.
    std::vector<uint32_t> Rgb;
    int Bits = 0; // per pixel, as the file stores them
    // Where the file header says the pixels start, and where its headers, bit-field masks
    // and palette end. An offset inside the headers is read as data right after them.
    std::size_t DataOffset = 0;
    std::size_t HeadersEnd = 0;
};

// Checks only the headers: raises EBitmapError for a file that is no bitmap of the accepted
// kinds or is too large. Needs no more than the file's first bytes.
// maxPixels is the size limit (smaller ones keep fuzzing fast).
void CheckBitmapHeader(std::span<const uint8_t> bytes, int64_t maxPixels = MaxBitmapPixels);

// Decodes a whole BMP file; raises EBitmapError when it is malformed, too large or its pixel
// data ends early.
TBitmapPixels DecodeBitmap(std::span<const uint8_t> bytes, int64_t maxPixels = MaxBitmapPixels);
