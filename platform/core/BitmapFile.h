// Reading picture files: what the program loads from the working directory. Nothing blocks
// on a file that is not a regular one, and no picture is accepted whose pixels the file does
// not hold.
#pragma once

#include "platform/core/BmpDecoder.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Files larger than the largest acceptable bitmap and its headers are refused unread.
constexpr int64_t MaxBitmapFileBytes(int64_t maxPixels) {
    return maxPixels * 4 + 65536;
}

// Opens, checks and decodes a BMP file. Raises EInOutError naming the file: "Cannot open
// picture" when it cannot be opened or is not a regular file (a folder, a FIFO, a device),
// "Cannot read picture" when it cannot be read or is not an acceptable bitmap.
// maxPixels is the size limit of DecodeBitmap.
TBitmapPixels LoadBitmapFile(const std::string& path, int64_t maxPixels = MaxBitmapPixels);

// The whole of a picture file of any format, opened as LoadBitmapFile opens it. Raises
// EInOutError naming the file: "Cannot open picture" as LoadBitmapFile, "Cannot read picture"
// when it cannot be read or holds more than maxBytes (refused unread).
std::vector<uint8_t> ReadPictureFile(const std::string& path, int64_t maxBytes);

// Decodes a picture file's bytes; a malformed bitmap raises EInOutError naming the file.
TBitmapPixels DecodeBitmapFile(std::span<const uint8_t> bytes, const std::string& path,
                               int64_t maxPixels = MaxBitmapPixels);
