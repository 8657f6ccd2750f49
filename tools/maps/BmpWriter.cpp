/*
 * Encodes a picture as an uncompressed 24-bit BMP in memory: a 14-byte file header, a 40-byte info
 * header, then the rows from the bottom up. The string holds raw bytes, zeros included, and
 * numbers go in low byte first through Put16 and Put32.
 */
#include "tools/maps/BmpWriter.h"

#include <stdexcept>

namespace {

constexpr uint32_t FileHeaderBytes = 14;
constexpr uint32_t InfoHeaderBytes = 40;
constexpr uint32_t PixelsPerMetre = 2835; // 72 dots per inch

void Put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

std::string EncodeBmp24(int width, int height, std::span<const int32_t> pixels) {
    // The sizes are tested before the product, so no negative number is cast. The upper limit also
    // keeps the file's size within 32 bits: 32767 x 32767 pixels take 98304 bytes a row, about 3.2
    // billion in all.
    if (width < 1 || height < 1 || width > 0x7FFF || height > 0x7FFF ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("A picture of " + std::to_string(width) + " x " +
                                    std::to_string(height) + " pixels cannot hold " +
                                    std::to_string(pixels.size()) + " of them");
    }
    const auto w = static_cast<uint32_t>(width);
    // A width of 5 gives 15 bytes of colour, rounded up to 16.
    const uint32_t rowBytes = (w * 3 + 3) / 4 * 4; // rows are padded to four bytes
    const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(height);
    const uint32_t offset = FileHeaderBytes + InfoHeaderBytes;
    std::string out;
    out.reserve(offset + dataBytes);
    out += "BM";
    Put32(out, offset + dataBytes);
    Put32(out, 0); // reserved
    Put32(out, offset);
    Put32(out, InfoHeaderBytes);
    Put32(out, w);
    Put32(out, static_cast<uint32_t>(height)); // positive: bottom-up
    Put16(out, 1);                             // planes
    Put16(out, 24);                            // bits per pixel
    Put32(out, 0);                             // no compression
    Put32(out, dataBytes);
    Put32(out, PixelsPerMetre);
    Put32(out, PixelsPerMetre);
    Put32(out, 0); // colours used
    Put32(out, 0); // important colours
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            // The input has its top row first, so counting y down gives the bottom-up order. Red
            // is in a pixel's lowest byte: 0x00FF0000 is blue.
            const auto v = static_cast<uint32_t>(
                pixels[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)]);
            out.push_back(static_cast<char>((v >> 16) & 0xFF)); // blue
            out.push_back(static_cast<char>((v >> 8) & 0xFF));  // green
            out.push_back(static_cast<char>(v & 0xFF));         // red
        }
        // Adds 0 to 3 bytes, so each row takes exactly rowBytes, as the sizes in the headers say.
        out.append(rowBytes - w * 3, '\0');
    }
    return out;
}
