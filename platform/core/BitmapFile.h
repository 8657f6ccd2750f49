// Reading picture files: what the program loads from the working directory. Nothing blocks
// on a file that is not a regular one, and no picture is accepted whose pixels the file does
// not hold.
#pragma once

#include "platform/core/BmpDecoder.h"
#include "platform/core/Errors.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Files larger than the largest acceptable bitmap and its headers are refused unread.
constexpr int64_t MaxBitmapFileBytes(int64_t maxPixels) {
    return maxPixels * 4 + 65536;
}

// The picture file could not be opened or is not a regular file: the message names the file,
// Why() is the reason alone ("No such file or directory", "not a regular file").
class EPictureOpenError : public EInOutError {
  public:
    EPictureOpenError(const std::string& path, const std::string& why);
    const std::string& Why() const { return FWhy; }

  private:
    std::string FWhy;
};

// Opens, checks and decodes a BMP file. Raises EInOutError naming the file: "Cannot open
// picture" (an EPictureOpenError) when it cannot be opened or is not a regular file (a folder,
// a FIFO, a device), "Cannot read picture" when it cannot be read or is not an acceptable
// bitmap.
// maxPixels is the size limit of DecodeBitmap.
TBitmapPixels LoadBitmapFile(const std::string& path, int64_t maxPixels = MaxBitmapPixels);

// The whole of a picture file of any format, opened as LoadBitmapFile opens it. Raises
// EInOutError naming the file: "Cannot open picture" as LoadBitmapFile, "Cannot read picture"
// when it cannot be read or holds more than maxBytes (refused unread).
std::vector<uint8_t> ReadPictureFile(const std::string& path, int64_t maxBytes);

// Decodes a picture file's bytes; a malformed bitmap raises EInOutError naming the file.
TBitmapPixels DecodeBitmapFile(std::span<const uint8_t> bytes, const std::string& path,
                               int64_t maxPixels = MaxBitmapPixels);

// What a person who started a program without the picture it reads needs to hear: the file,
// the folder it was looked for in (a relative path is taken from the working folder), why it
// could not be opened, and how to provide one.
std::string MissingPictureMessage(const std::string& path, const std::string& why);
