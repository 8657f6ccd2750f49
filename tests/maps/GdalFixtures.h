// Elevation rasters made by the tests themselves through GDAL (and SRTM .hgt files byte by byte,
// GDAL's reader of them writing none).
#pragma once

#include <gdal_priv.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gdalfix {

// Height of pixel column x, row y.
using THeights = std::function<double(int x, int y)>;

// Each builder returns a changed copy and leaves the kind it is called on as it was, so calls
// chain from a default one: TRasterKind().Of(GDT_Byte).WithBands(4) is a four-band byte GTiff.
struct TRasterKind {
    std::string Driver = "GTiff"; // one that creates, or one that copies from a MEM dataset
    GDALDataType Type = GDT_Float32;
    int Bands = 1;
    // Only labels the bands: a cell lacks data when the height function itself returns this value
    // there.
    std::optional<double> NoData;
    // Gives the bands a colour table of 256 entries, enough for every value of a GDT_Byte cell.
    bool Palette = false;
    // Cells where this holds are marked invalid in a mask of the raster's own (no no-data value).
    std::function<bool(int x, int y)> MaskedOut;

    TRasterKind In(const std::string& driver) const {
        TRasterKind k = *this;
        k.Driver = driver;
        return k;
    }
    TRasterKind Of(GDALDataType type) const {
        TRasterKind k = *this;
        k.Type = type;
        return k;
    }
    TRasterKind WithBands(int bands) const {
        TRasterKind k = *this;
        k.Bands = bands;
        return k;
    }
    TRasterKind WithNoData(double value) const {
        TRasterKind k = *this;
        k.NoData = value;
        return k;
    }
    TRasterKind Masking(std::function<bool(int x, int y)> out) const {
        TRasterKind k = *this;
        k.MaskedOut = std::move(out);
        return k;
    }
    TRasterKind Paletted() const {
        TRasterKind k = *this;
        k.Palette = true;
        return k;
    }
};

// Drivers are found by name only after registration, so this has to run before the lookups in
// WriteRaster. Calling it again does no harm.
inline void Ready() {
    GDALAllRegister();
}

// Writes a width x height raster whose every band holds `heights`.
inline void WriteRaster(const std::filesystem::path& path, int width, int height,
                        const THeights& heights, const TRasterKind& kind = {}) {
    Ready();
    // Row by row from y 0, without padding. The factors are widened before the multiplication, so
    // the product is not formed in int.
    std::vector<double> cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)] = heights(x, y);
        }
    }
    // The raster is built in memory and then copied to the file, because some drivers can copy a
    // dataset but not create one.
    GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(kind.Driver.c_str());
    if (mem == nullptr || driver == nullptr) {
        throw std::runtime_error("GDAL lacks the driver " + kind.Driver);
    }
    GDALDatasetUniquePtr data(mem->Create("", width, height, kind.Bands, kind.Type, nullptr));
    for (int b = 1; b <= kind.Bands; ++b) {
        GDALRasterBand* band = data->GetRasterBand(b);
        // GDAL converts the doubles to the band's type here, rounding and clamping for integer
        // types: a height of 300 in a GDT_Byte band becomes 255.
        if (band->RasterIO(GF_Write, 0, 0, width, height, cells.data(), width, height, GDT_Float64,
                           0, 0, nullptr) != CE_None) {
            throw std::runtime_error("Cannot fill a raster for " + path.string());
        }
        if (kind.NoData) {
            band->SetNoDataValue(*kind.NoData);
        }
        if (kind.Palette) {
            GDALColorTable table;
            for (int i = 0; i < 256; ++i) {
                // Runs from blue at index 0, (0, 0, 255), to red at index 255, (255, 0, 0).
                const GDALColorEntry entry{static_cast<short>(i), 0, static_cast<short>(255 - i),
                                           255};
                table.SetColorEntry(i, &entry);
            }
            band->SetColorTable(&table);
            band->SetColorInterpretation(GCI_PaletteIndex);
        }
    }
    if (kind.MaskedOut) {
        std::vector<uint8_t> mask(cells.size());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // In a GDAL mask 0 marks an invalid cell and 255 a valid one.
                mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)] = kind.MaskedOut(x, y) ? 0 : 255;
            }
        }
        // GMF_PER_DATASET makes one mask shared by the bands, so writing it through band 1 is
        // enough. It must be created before GetMaskBand is asked for it.
        if (data->CreateMaskBand(GMF_PER_DATASET) != CE_None ||
            data->GetRasterBand(1)->GetMaskBand()->RasterIO(GF_Write, 0, 0, width, height,
                                                            mask.data(), width, height, GDT_Byte, 0,
                                                            0, nullptr) != CE_None) {
            throw std::runtime_error("Cannot mask a raster for " + path.string());
        }
    }
    // Strict copying (TRUE) makes the driver fail rather than drop something it cannot hold. The
    // file is completed when `out` closes at the end of the function, so callers may open it once
    // this returns.
    GDALDatasetUniquePtr out(
        driver->CreateCopy(path.string().c_str(), data.get(), TRUE, nullptr, nullptr, nullptr));
    if (!out) {
        throw std::runtime_error("GDAL cannot write " + path.string() + ": " +
                                 CPLGetLastErrorMsg());
    }
}

// An SRTM tile: `side` x `side` 16-bit signed heights, big-endian, rows from the north.
inline void WriteHgt(const std::filesystem::path& path, int side, const THeights& heights) {
    std::ofstream out(path, std::ios::binary);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The fraction is cut off towards zero, and the height must fit -32768 to 32767. Going
            // on to unsigned keeps the bit pattern for the shifts: -2 becomes 0xFFFE, written as
            // FF then FE.
            const auto v = static_cast<uint16_t>(static_cast<int16_t>(heights(x, y)));
            out.put(static_cast<char>(v >> 8));
            out.put(static_cast<char>(v & 0xFF));
        }
    }
    // One check covers the whole function: a failed open or put leaves the stream in a failed
    // state, which flush keeps.
    if (!out.flush()) {
        throw std::runtime_error("Cannot write " + path.string());
    }
}

} // namespace gdalfix
