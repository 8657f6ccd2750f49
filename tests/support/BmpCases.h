// BMP files built byte by byte: every kind of bitmap the program loads, and malformed ones,
// for the decoder tests and as seeds of the fuzz target.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bmp {

using TBytes = std::vector<uint8_t>;

inline void Put16(TBytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

inline void Put32(TBytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// The parts of a file; Bytes() lays them out with a correct file header.
struct TFile {
    uint32_t HeaderSize = 40;
    int32_t Width = 0;
    int32_t Height = 0;
    uint16_t Bits = 24;
    uint32_t Compression = 0;
    uint32_t ColoursUsed = 0;
    TBytes Masks;   // red, green, blue (and alpha) masks: after a 40-byte header, else inside
    TBytes Palette; // raw entries, 4 bytes each (3 with the 12-byte header)
    TBytes Data;
    std::optional<uint32_t> DataOffset; // default: right after the palette

    TBytes Bytes() const {
        TBytes info;
        if (HeaderSize == 12) {
            Put16(info, static_cast<uint32_t>(Width));
            Put16(info, static_cast<uint32_t>(Height));
            Put16(info, 1);
            Put16(info, Bits);
        } else {
            Put32(info, static_cast<uint32_t>(Width));
            Put32(info, static_cast<uint32_t>(Height));
            Put16(info, 1);
            Put16(info, Bits);
            Put32(info, Compression);
            Put32(info, static_cast<uint32_t>(Data.size()));
            Put32(info, 2835);
            Put32(info, 2835);
            Put32(info, ColoursUsed);
            Put32(info, 0);
            if (HeaderSize > 40) {
                TBytes rest = Masks;
                rest.resize(HeaderSize - 40, 0);
                info.insert(info.end(), rest.begin(), rest.end());
            } else {
                info.insert(info.end(), Masks.begin(), Masks.end());
            }
        }
        const uint32_t headers = 14 + 4 + static_cast<uint32_t>(info.size() + Palette.size());
        const uint32_t offset = DataOffset.value_or(headers);
        TBytes b{'B', 'M'};
        Put32(b, headers + static_cast<uint32_t>(Data.size()));
        Put32(b, 0);
        Put32(b, offset);
        Put32(b, HeaderSize);
        b.insert(b.end(), info.begin(), info.end());
        b.insert(b.end(), Palette.begin(), Palette.end());
        b.insert(b.end(), Data.begin(), Data.end());
        return b;
    }
};

// The test picture: 7 x 5 pixels (an odd width, so rows need padding).
constexpr int W = 7;
constexpr int H = 5;

// Its colour index at (x, y), y from the top, for a palette of n colours.
inline uint32_t Index(int x, int y, int n) {
    return static_cast<uint32_t>(x + 3 * y) % static_cast<uint32_t>(n);
}

// Palette entry i: distinct colours, blue-green-red(-0) as stored.
inline TBytes Palette(int n, int entryBytes = 4) {
    TBytes p;
    for (int i = 0; i < n; ++i) {
        p.push_back(static_cast<uint8_t>(i * 13 + 7));
        p.push_back(static_cast<uint8_t>(255 - i * 11));
        p.push_back(static_cast<uint8_t>(i * 37));
        if (entryBytes == 4) {
            p.push_back(0);
        }
    }
    return p;
}

// A direct colour at (x, y) as 0x00RRGGBB.
inline uint32_t Rgb(int x, int y) {
    return static_cast<uint32_t>((x * 36) << 16 | (y * 60) << 8 | (255 - x * 30 - y * 5));
}

// Rows of packed pixels, each padded to 4 bytes; value(x, y) gives the bits of pixel (x, y).
template <class F> TBytes Rows(int bits, bool topDown, F value) {
    TBytes data;
    const int rowBytes = (W * bits + 31) / 32 * 4;
    for (int r = 0; r < H; ++r) {
        const int y = topDown ? r : H - 1 - r;
        TBytes row(static_cast<std::size_t>(rowBytes), 0);
        for (int x = 0; x < W; ++x) {
            const uint32_t v = value(x, y);
            if (bits < 8) {
                const int bit = x * bits;
                row[static_cast<std::size_t>(bit / 8)] |=
                    static_cast<uint8_t>(v << (8 - bits - bit % 8));
            } else {
                for (int i = 0; i < bits / 8; ++i) {
                    row[static_cast<std::size_t>(x * bits / 8 + i)] =
                        static_cast<uint8_t>(v >> (8 * i));
                }
            }
        }
        data.insert(data.end(), row.begin(), row.end());
    }
    return data;
}

inline TFile Indexed(int bits, int colours) {
    TFile f;
    f.Width = W;
    f.Height = H;
    f.Bits = static_cast<uint16_t>(bits);
    f.ColoursUsed = colours == (1 << bits) ? 0 : static_cast<uint32_t>(colours);
    f.Palette = Palette(colours);
    f.Data = Rows(bits, false, [&](int x, int y) { return Index(x, y, colours); });
    return f;
}

inline TFile Direct(int bits, bool topDown = false) {
    TFile f;
    f.Width = W;
    f.Height = topDown ? -H : H;
    f.Bits = static_cast<uint16_t>(bits);
    f.Data = Rows(bits, topDown, [](int x, int y) { return Rgb(x, y); });
    return f;
}

// 16-bit pixels: 5-5-5 by default, 5-6-5 with bit fields.
inline TFile SixteenBit(bool fields) {
    TFile f;
    f.Width = W;
    f.Height = H;
    f.Bits = 16;
    if (fields) {
        f.Compression = 3;
        for (uint32_t m : {0xF800u, 0x07E0u, 0x001Fu}) {
            Put32(f.Masks, m);
        }
    }
    f.Data = Rows(16, false, [fields](int x, int y) {
        const uint32_t c = Rgb(x, y);
        const uint32_t r = (c >> 19) & 0x1F, g = (c >> 8) & 0xFF, b = (c >> 3) & 0x1F;
        return fields ? (r << 11 | (g >> 2) << 5 | b) : (r << 10 | (g >> 3) << 5 | b);
    });
    return f;
}

// 32-bit pixels with bit fields in a 124-byte header, alpha in the top byte.
inline TFile AlphaFields() {
    TFile f = Direct(32);
    f.HeaderSize = 124;
    f.Compression = 3;
    for (uint32_t m : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) {
        Put32(f.Masks, m);
    }
    f.Data = Rows(32, false, [](int x, int y) { return Rgb(x, y) | 0x80000000u; });
    return f;
}

// Run-length rows of the indexed test picture: one run per pair of equal pixels, literals
// for the rest, then end of row; the whole ends with end of bitmap.
inline TFile RunLength(int bits) {
    TFile f;
    f.Width = W;
    f.Height = H;
    f.Bits = static_cast<uint16_t>(bits);
    f.Compression = bits == 8 ? 1 : 2;
    f.Palette = Palette(1 << bits);
    const int n = 1 << bits;
    for (int r = 0; r < H; ++r) {
        const int y = H - 1 - r;
        // a run of two of pixel 0's colour, then the rest as one literal
        const uint32_t first = Index(0, y, n);
        f.Data.push_back(2);
        f.Data.push_back(static_cast<uint8_t>(bits == 8 ? first : (first << 4 | first)));
        TBytes literal;
        for (int x = 2; x < W; ++x) {
            const uint32_t v = Index(x, y, n);
            if (bits == 8) {
                literal.push_back(static_cast<uint8_t>(v));
            } else if (x % 2 == 0) {
                literal.push_back(static_cast<uint8_t>(v << 4));
            } else {
                literal.back() |= static_cast<uint8_t>(v);
            }
        }
        f.Data.push_back(0);
        f.Data.push_back(static_cast<uint8_t>(W - 2));
        f.Data.insert(f.Data.end(), literal.begin(), literal.end());
        if (literal.size() % 2 != 0) {
            f.Data.push_back(0);
        }
        f.Data.push_back(0);
        f.Data.push_back(0);
    }
    f.Data.push_back(0);
    f.Data.push_back(1);
    return f;
}

// An 8-bit run-length file of the given size and run-length data, with the test palette.
inline TFile RunLength8(int width, int height, TBytes data) {
    TFile f;
    f.Width = width;
    f.Height = height;
    f.Bits = 8;
    f.Compression = 1;
    f.Palette = Palette(256);
    f.Data = std::move(data);
    return f;
}

struct TCase {
    std::string Name;
    TBytes Bytes;
};

// Every valid kind; each shows the test picture (pixel 0 of the first two rows differs in
// the run-length ones only by the run, not the colour).
inline std::vector<TCase> ValidCases() {
    TFile core = Direct(24);
    core.HeaderSize = 12;
    TFile core8 = Indexed(8, 256);
    core8.HeaderSize = 12;
    core8.Palette = Palette(256, 3);
    TFile v5 = Indexed(8, 256);
    v5.HeaderSize = 124;
    TFile named256 = Indexed(8, 256); // the most colours an 8-bit palette holds, named
    named256.ColoursUsed = 256;
    TFile rgbFields = Direct(32);
    rgbFields.Compression = 3;
    for (uint32_t m : {0x00FF0000u, 0x0000FF00u, 0x000000FFu}) {
        Put32(rgbFields.Masks, m);
    }
    return {
        {"1bit", Indexed(1, 2).Bytes()},
        {"4bit", Indexed(4, 16).Bytes()},
        {"4bit_10colours", Indexed(4, 10).Bytes()},
        {"8bit", Indexed(8, 256).Bytes()},
        {"8bit_20colours", Indexed(8, 20).Bytes()},
        {"8bit_256colours_named", named256.Bytes()},
        {"rle4", RunLength(4).Bytes()},
        {"rle8", RunLength(8).Bytes()},
        {"16bit_555", SixteenBit(false).Bytes()},
        {"16bit_565_fields", SixteenBit(true).Bytes()},
        {"24bit", Direct(24).Bytes()},
        {"24bit_top_down", Direct(24, true).Bytes()},
        {"32bit", Direct(32).Bytes()},
        {"32bit_fields", rgbFields.Bytes()},
        {"32bit_alpha_fields_v5", AlphaFields().Bytes()},
        {"core_header_24bit", core.Bytes()},
        {"core_header_8bit", core8.Bytes()},
        {"v5_header_8bit", v5.Bytes()},
    };
}

struct TBadCase {
    std::string Name;
    TBytes Bytes;
    std::string Reason; // part of the message
};

inline std::vector<TBadCase> MalformedCases() {
    std::vector<TBadCase> cases;
    const TBytes good = Direct(24).Bytes();
    auto add = [&](std::string name, TBytes bytes, std::string reason) {
        cases.push_back({std::move(name), std::move(bytes), std::move(reason)});
    };
    TBytes shortRows = good;
    shortRows.erase(shortRows.end() - 10, shortRows.end());
    add("rows_end_early", shortRows, "pixel data ends early");
    TBytes noRows = good;
    noRows.resize(54);
    add("no_pixel_data", noRows, "pixel data ends early");
    TFile farOffset = Direct(24);
    farOffset.DataOffset = static_cast<uint32_t>(good.size() + 1);
    add("offset_past_end", farOffset.Bytes(), "pixel data starts past the end of the file");
    TFile lateOffset = Direct(24);
    lateOffset.DataOffset = 54 + 40; // the rows would run past the end
    add("offset_leaves_rows_short", lateOffset.Bytes(), "pixel data ends early");
    TFile rleCut = RunLength(8);
    rleCut.Data.erase(rleCut.Data.end() - 6, rleCut.Data.end());
    add("rle8_without_end", rleCut.Bytes(), "pixel data ends early");
    TFile rle4Cut = RunLength(4);
    rle4Cut.Data.resize(9);
    add("rle4_literal_cut", rle4Cut.Bytes(), "pixel data ends early");
    TFile huge = Direct(24);
    huge.Width = 20000;
    huge.Height = 20000;
    add("too_large", huge.Bytes(), "too large (20000 x 20000 pixels); the limit is 16777216");
    TBytes notBm = good;
    notBm[0] = 'P';
    add("not_bm", notBm, "not a valid bitmap");
    add("ten_bytes", TBytes(good.begin(), good.begin() + 10), "not a valid bitmap");
    add("header_cut", TBytes(good.begin(), good.begin() + 30), "not a valid bitmap");
    // A valid file with one header field made wrong.
    auto invalid = [&](std::string name, TFile f, auto change) {
        change(f);
        add(std::move(name), f.Bytes(), "not a valid bitmap");
    };
    invalid("seven_bits", Direct(24), [](TFile& f) { f.Bits = 7; });
    invalid("zero_width", Direct(24), [](TFile& f) { f.Width = 0; });
    invalid("negative_width", Direct(24), [](TFile& f) { f.Width = -7; });
    invalid("zero_height", Direct(24), [](TFile& f) { f.Height = 0; });
    invalid("unknown_header_size", Direct(24), [](TFile& f) { f.HeaderSize = 44; });
    invalid("rle4_on_8bit", Indexed(8, 256), [](TFile& f) { f.Compression = 2; });
    invalid("embedded_jpeg", Direct(24), [](TFile& f) { f.Compression = 4; });
    invalid("300_colours", Indexed(8, 256), [](TFile& f) { f.ColoursUsed = 300; });
    invalid("fields_without_masks", Direct(32), [](TFile& f) {
        f.Compression = 3;
        f.Data.clear();
    });
    TBytes paletteCut = Indexed(8, 256).Bytes();
    paletteCut.resize(54 + 500);
    add("palette_cut", paletteCut, "not a valid bitmap");
    return cases;
}

} // namespace bmp
