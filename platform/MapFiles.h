// Own map pictures: the files a user names in place of the built-in maps, read with Qt's image
// reader (any format it reads: BMP, PNG, ...), each checked to be a 100 x 100 picture.
#pragma once

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// At most this many own maps: the window has four map places.
constexpr std::size_t MaxMapFiles = 4;
// The largest map file read; a 100 x 100 picture in any format fits in far less.
constexpr int64_t MaxMapFileBytes = int64_t{16} * 1024 * 1024;

// Pixel column x, pixel row y of picture as 0x00BBGGRR; -1 outside the picture.
int32_t PicturePixel(const QImage& picture, int x, int y);

struct TMapFile {
    std::filesystem::path Path; // as given
    std::string Bytes;          // the file's content, as it was read and decoded
    QImage Picture;             // 100 x 100, 32-bit opaque

    // The file's name without its folder and extension: how tables and pictures call the map.
    std::string Name() const { return Path.stem().string(); }
    // Pixel column x, pixel row y as 0x00BBGGRR; -1 outside the picture.
    int32_t Pixel(int x, int y) const { return PicturePixel(Picture, x, y); }
};

// Reads the files in order. Raises EInOutError naming the first file that cannot be used and
// why: it cannot be opened or read, is not a regular file (a folder, a FIFO, a device, a link
// to one), is no picture that Qt reads, or is not 100 x 100 pixels; or there are more than
// MaxMapFiles of them.
std::vector<TMapFile> ReadMapFiles(std::span<const std::filesystem::path> files);
