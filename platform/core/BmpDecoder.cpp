/*
 * Turns the bytes of a BMP file into rows of 0x00RRGGBB pixels, top row first. ReadHeader checks
 * the header fields and the pixel limit before TDecoder sets memory aside. The decoder then reads
 * the palette, finds where the pixel data starts and unpacks either plain rows or run-length
 * codes. Problems with the data are raised as EBitmapError, whose text leaves out the file's name
 * because this code does not know it.
 */
#include "platform/core/BmpDecoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace {
constexpr std::size_t FileHeaderSize = 14;
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t CompressionNone = 0;
constexpr uint32_t CompressionRle8 = 1;
constexpr uint32_t CompressionRle4 = 2;
constexpr uint32_t CompressionBitFields = 3;

[[noreturn]] void Invalid() {
    throw EBitmapError("not a valid bitmap");
}

[[noreturn]] void EndsEarly() {
    throw EBitmapError("pixel data ends early");
}

// Little-endian fields of the file; a field beyond the end makes the file invalid.
class TReader {
  public:
    explicit TReader(std::span<const uint8_t> bytes) : FBytes(bytes) {}
    uint32_t U16(std::size_t at) const {
        Need(at, 2);
        return static_cast<uint32_t>(FBytes[at] | (FBytes[at + 1] << 8));
    }
    uint32_t U32(std::size_t at) const {
        Need(at, 4);
        return static_cast<uint32_t>(FBytes[at]) | static_cast<uint32_t>(FBytes[at + 1]) << 8 |
               static_cast<uint32_t>(FBytes[at + 2]) << 16 |
               static_cast<uint32_t>(FBytes[at + 3]) << 24;
    }
    int32_t I32(std::size_t at) const { return static_cast<int32_t>(U32(at)); }

  private:
    void Need(std::size_t at, std::size_t n) const {
        // Subtracting avoids a sum that could wrap round. With 20 bytes, a 4-byte field at 18 has
        // only 2 left and is refused.
        if (at > FBytes.size() || FBytes.size() - at < n) {
            Invalid();
        }
    }
    std::span<const uint8_t> FBytes;
};

// One form for all the accepted header kinds. Width and Height have 64 bits so that neither their
// product nor a negated 32-bit height overflows.
struct THeader {
    uint32_t Size = 0; // of the header after the file header
    int64_t Width = 0;
    int64_t Height = 0; // rows, always positive
    bool TopDown = false;
    uint32_t Bits = 0;
    uint32_t Compression = CompressionNone;
    uint32_t ColoursUsed = 0;
    uint32_t DataOffset = 0;
};

// ", for example 4096 x 4096" when the limit is a square number of pixels.
std::string SquareExample(int64_t pixels) {
    // Counts up to the first side whose square reaches the limit: for 10 that is 4, and as 16 is
    // not 10 no example is given.
    int64_t side = 1;
    while (side * side < pixels) {
        ++side;
    }
    if (side * side != pixels) {
        return {};
    }
    return ", for example " + std::to_string(side) + " x " + std::to_string(side);
}

THeader ReadHeader(const TReader& in, int64_t maxPixels) {
    if (in.U16(0) != 0x4D42) { // "BM"
        Invalid();
    }
    THeader h;
    h.DataOffset = in.U32(10);
    h.Size = in.U32(FileHeaderSize);
    int64_t height = 0;
    uint32_t planes = 0;
    if (h.Size == CoreHeaderSize) {
        // Unsigned here: no top-down rows, and widths up to 65535.
        h.Width = in.U16(18);
        height = in.U16(20);
        planes = in.U16(22);
        h.Bits = in.U16(24);
    } else if (h.Size == InfoHeaderSize || h.Size == 52 || h.Size == 56 || h.Size == 64 ||
               h.Size == 108 || h.Size == 124) {
        // The value is dropped; the read is made because it raises when the file ends inside the
        // header.
        in.U32(FileHeaderSize + h.Size - 4); // the whole header is there
        h.Width = in.I32(18);
        height = in.I32(22);
        planes = in.U16(26);
        h.Bits = in.U16(28);
        h.Compression = in.U32(30);
        h.ColoursUsed = in.U32(46);
    } else {
        Invalid();
    }
    h.TopDown = height < 0;
    // The sign carries only the row order: -480 means 480 rows stored from the top.
    h.Height = height < 0 ? -height : height;
    const bool bitsKnown =
        h.Bits == 1 || h.Bits == 4 || h.Bits == 8 || h.Bits == 16 || h.Bits == 24 || h.Bits == 32;
    // A core header leaves Compression at CompressionNone and so passes here at any known depth.
    const bool compressionFits =
        h.Compression == CompressionNone || (h.Compression == CompressionRle8 && h.Bits == 8) ||
        (h.Compression == CompressionRle4 && h.Bits == 4) ||
        (h.Compression == CompressionBitFields && (h.Bits == 16 || h.Bits == 32));
    if (planes != 1 || !bitsKnown || !compressionFits || h.Width <= 0 || h.Height == 0) {
        Invalid();
    }
    // Bounds the palette that ReadPalette builds. A count of 0 passes and later means a full
    // palette.
    if (h.Bits <= 8 && h.ColoursUsed > 256) {
        Invalid();
    }
    // Comes before any pixel memory is allocated, so a few header bytes cannot ask for a huge
    // picture.
    if (h.Width * h.Height > maxPixels) {
        throw EBitmapError("too large (" + std::to_string(h.Width) + " x " +
                           std::to_string(h.Height) + " pixels); the limit is " +
                           std::to_string(maxPixels) + " pixels" + SquareExample(maxPixels));
    }
    return h;
}

// One colour channel of a bit-field pixel: the mask's top eight bits at most, moved to the
// top of the colour byte (a 5-bit 31 becomes 248), as Qt's own reader does.
class TChannel {
  public:
    explicit TChannel(uint32_t mask) : FMask(mask) {
        if (mask == 0) {
            return;
        }
        // Mask 0x03E0 gives shift 5 and width 5. The 10-bit mask 0x3FF00000 starts as shift 20 and
        // width 10, and becomes shift 22 and width 8, which drops its two lowest bits.
        FShift = std::countr_zero(mask);
        int width = std::bit_width(mask >> FShift);
        if (width > 8) {
            FShift += width - 8;
            width = 8;
        }
        FWidth = width;
    }
    uint32_t operator()(uint32_t pixel) const {
        // A mask of 0 leaves the width at 0, so the channel stays 0 whatever the pixel holds.
        if (FWidth == 0) {
            return 0;
        }
        // With mask 0x03E0, pixel 0x0200 gives 0x0200 >> 5 = 16, and 16 << 3 = 128.
        return (((pixel & FMask) >> FShift) << (8 - FWidth)) & 0xFF;
    }

  private:
    uint32_t FMask = 0;
    int FShift = 0;
    int FWidth = 0;
};

struct TFields {
    TChannel Red, Green, Blue;
    uint32_t operator()(uint32_t pixel) const {
        return Red(pixel) << 16 | Green(pixel) << 8 | Blue(pixel);
    }
};

// Decodes one bitmap. It relies on a header that ReadHeader has accepted: positive sizes, a known
// depth and a fitting compression. It only views the bytes, so they must outlive it, and Run moves
// the result out, so it serves one call per object.
class TDecoder {
  public:
    TDecoder(std::span<const uint8_t> bytes, const THeader& header)
        : FBytes(bytes), FIn(bytes), FHeader(header) {
        FOut.Width = static_cast<int>(header.Width);
        FOut.Height = static_cast<int>(header.Height);
        FOut.Bits = static_cast<int>(header.Bits);
        FOut.DataOffset = header.DataOffset;
    }

    TBitmapPixels Run() {
        std::size_t dataStart = FileHeaderSize + FHeader.Size;
        if (FHeader.Bits <= 8) {
            // The palette has to be read before the output is filled, because Colour(0) looks it
            // up.
            dataStart = ReadPalette(dataStart);
        } else if (FHeader.Compression == CompressionBitFields && FHeader.Size == InfoHeaderSize) {
            // The headers then end at 14 + 40 + 12 = 66.
            dataStart += 12; // the three masks follow the header
        }
        // An offset equal to the file's size passes here and fails later, when there is no pixel
        // data to read.
        if (FHeader.DataOffset > FBytes.size()) {
            throw EBitmapError("pixel data starts past the end of the file");
        }
        FOut.HeadersEnd = dataStart;
        // An offset inside the headers is taken as data right after them.
        dataStart = std::max<std::size_t>(dataStart, FHeader.DataOffset);
        // Run-length data can skip pixels with a move or an early end; those keep palette entry 0.
        FOut.Rgb.assign(static_cast<std::size_t>(FHeader.Width * FHeader.Height),
                        FHeader.Bits <= 8 ? Colour(0) : 0);
        if (FHeader.Compression == CompressionRle8 || FHeader.Compression == CompressionRle4) {
            DecodeRunLength(dataStart);
        } else {
            DecodeRows(dataStart);
        }
        // A member is not moved by a plain return, which would copy the whole pixel array.
        return std::move(FOut);
    }

  private:
    std::size_t ReadPalette(std::size_t at) {
        // A count of 0 stands for every index the depth allows: 4 bits give 1 << 4 = 16 entries.
        const std::size_t count =
            FHeader.ColoursUsed != 0 ? FHeader.ColoursUsed : std::size_t{1} << FHeader.Bits;
        const std::size_t entry = FHeader.Size == CoreHeaderSize ? 3 : 4;
        // With 60 bytes left and 4-byte entries 15 fit, so a palette of 16 is refused.
        if (at > FBytes.size() || (FBytes.size() - at) / entry < count) {
            Invalid();
        }
        FPalette.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const uint8_t* p = &FBytes[at + i * entry];
            // Entries are stored blue, green, red; a fourth byte, where there is one, is ignored.
            FPalette[i] =
                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
        }
        return at + count * entry;
    }

    // A palette index outside the palette shows black.
    uint32_t Colour(uint32_t index) const { return index < FPalette.size() ? FPalette[index] : 0; }

    // The image row of the file's row r (files store rows from the bottom unless top-down).
    uint32_t* Row(int64_t r) {
        // In a bottom-up picture 10 rows high, file row 0 becomes image row 9.
        const int64_t y = FHeader.TopDown ? r : FHeader.Height - 1 - r;
        return FOut.Rgb.data() + static_cast<std::size_t>(y * FHeader.Width);
    }

    // The masks of bit fields lie right after the info header's first 40 bytes, inside the
    // later header kinds and after the info header itself.
    TFields Fields() const {
        if (FHeader.Compression == CompressionBitFields) {
            const std::size_t at = FileHeaderSize + InfoHeaderSize;
            return {TChannel(FIn.U32(at)), TChannel(FIn.U32(at + 4)), TChannel(FIn.U32(at + 8))};
        }
        if (FHeader.Bits == 16) {
            return {TChannel(0x7C00), TChannel(0x03E0), TChannel(0x001F)};
        }
        return {TChannel(0xFF0000), TChannel(0xFF00), TChannel(0xFF)};
    }

    void DecodeRows(std::size_t dataStart) {
        const int64_t bits = FHeader.Bits;
        // Rows are padded to 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
        // units, 16 bytes.
        const std::size_t rowBytes = static_cast<std::size_t>((FHeader.Width * bits + 31) / 32 * 4);
        const TFields fields = bits > 8 ? Fields() : TFields{TChannel(0), TChannel(0), TChannel(0)};
        const std::size_t available = dataStart < FBytes.size() ? FBytes.size() - dataStart : 0;
        // One check covers all the rows, so the loops below read without further tests. At 16
        // bytes a row, 100 bytes hold 6 rows, and a height of 7 is refused.
        if (available / rowBytes < static_cast<std::size_t>(FHeader.Height)) {
            EndsEarly();
        }
        for (int64_t r = 0; r < FHeader.Height; ++r) {
            const uint8_t* src = &FBytes[dataStart + static_cast<std::size_t>(r) * rowBytes];
            uint32_t* dst = Row(r);
            for (int64_t x = 0; x < FHeader.Width; ++x) {
                dst[x] = bits > 8 ? fields(PackedPixel(src, x)) : Colour(IndexAt(src, x));
            }
        }
    }

    uint32_t IndexAt(const uint8_t* row, int64_t x) const {
        const int bits = static_cast<int>(FHeader.Bits);
        const int64_t bit = x * bits;
        const uint8_t byte = row[bit / 8];
        // The leftmost pixel lies in the highest bits. At 4 bits, pixel 3 starts at bit 12, which
        // is byte 1 with shift 8 - 4 - 4 = 0.
        const int shift = 8 - bits - static_cast<int>(bit % 8);
        return (byte >> shift) & ((1u << bits) - 1);
    }

    uint32_t PackedPixel(const uint8_t* row, int64_t x) const {
        const std::size_t n = FHeader.Bits / 8;
        const uint8_t* p = row + static_cast<std::size_t>(x) * n;
        uint32_t v = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // The lowest byte comes first: 0x10, 0x20, 0x30 make 0x302010.
            v |= static_cast<uint32_t>(p[i]) << (8 * i);
        }
        return v;
    }

    uint8_t Next(std::size_t& at) const {
        if (at >= FBytes.size()) {
            EndsEarly();
        }
        return FBytes[at++];
    }

    // Run-length data: pairs of (count, value) and escapes (0, 0) end of row, (0, 1) end of
    // bitmap, (0, 2, dx, dy) move, (0, n) n literal indexes padded to a 16-bit boundary. Runs
    // that reach past the row are cut at its end; moves stop at the last row and column.
    void DecodeRunLength(std::size_t at) {
        const bool four = FHeader.Compression == CompressionRle4;
        const int64_t w = FHeader.Width;
        const int64_t h = FHeader.Height;
        int64_t x = 0;
        int64_t y = 0;
        auto put = [&](uint32_t index) {
            // Past the row's end x goes on counting but nothing is written, until an end-of-row or
            // move code sets it back.
            if (x < w) {
                Row(y)[x] = Colour(index);
            }
            ++x;
        };
        // Only end-of-row and move codes advance y; a row that is full does not start the next one
        // by itself.
        while (y < h) {
            const uint8_t count = Next(at);
            const uint8_t value = Next(at);
            if (count != 0) {
                for (int i = 0; i < count; ++i) {
                    // Four-bit runs alternate the two halves of the byte: count 5 with value 0x12
                    // gives 1, 2, 1, 2, 1.
                    put(four ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
                }
            } else if (value == 0) {
                x = 0;
                ++y;
            } else if (value == 1) {
                return;
            } else if (value == 2) {
                const uint8_t dx = Next(at);
                const uint8_t dy = Next(at);
                // In a row 8 wide, a move of 10 from x = 5 stops at 7.
                x = std::min(x + dx, w - 1);
                y = std::min(y + dy, h - 1);
            } else {
                // Five 4-bit indexes take (5 + 1) / 2 = 3 bytes, followed by one byte of padding.
                const std::size_t bytes = four ? (value + 1u) / 2 : value;
                if (at > FBytes.size() || FBytes.size() - at < bytes) {
                    EndsEarly();
                }
                for (int i = 0; i < value; ++i) {
                    const uint8_t b = FBytes[at + static_cast<std::size_t>(four ? i / 2 : i)];
                    put(four ? ((i % 2 == 0) ? b >> 4 : b & 0x0F) : b);
                }
                // If the file stops before the padding byte, the position lands one past the end
                // and the following Next raises the error.
                at += bytes + bytes % 2; // literal runs keep 16-bit alignment
            }
        }
    }

    std::span<const uint8_t> FBytes;
    TReader FIn;
    THeader FHeader;
    std::vector<uint32_t> FPalette;
    TBitmapPixels FOut;
};
} // namespace

// Runs ReadHeader only for the exceptions it raises. The first part of a file is enough, provided
// it holds the whole header, since neither palette nor pixels are looked at.
void CheckBitmapHeader(std::span<const uint8_t> bytes, int64_t maxPixels) {
    ReadHeader(TReader(bytes), maxPixels);
}

TBitmapPixels DecodeBitmap(std::span<const uint8_t> bytes, int64_t maxPixels) {
    const TReader in(bytes);
    // The header is read before the decoder exists, so a refused bitmap never gets as far as
    // decoding.
    return TDecoder(bytes, ReadHeader(in, maxPixels)).Run();
}
