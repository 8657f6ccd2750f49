// Makes a synthetic elevation model for measuring terrain-maps on large rasters: fractal hills
// (value noise over eight octaves) as a tiled, compressed GeoTIFF of 16-bit heights, written
// tile by tile so that not even the writer holds the whole raster.
// Usage: make_dem FILE WIDTH HEIGHT [SEED]
#include <gdal_priv.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Must agree with the block sizes in the creation options, so that each write covers one whole
// block of the file.
constexpr int Tile = 256;
constexpr int Octaves = 8;

// Depends on nothing but its arguments, so neighbouring cells and tiles get the same value for a
// lattice corner they share. Negative coordinates wrap modulo 2^64, which is well defined for
// unsigned types.
uint32_t Hash(int64_t x, int64_t y, uint32_t seed) {
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^
                 static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4FULL ^ seed * 0x165667B19E3779F9ULL;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 29;
    return static_cast<uint32_t>(h >> 32);
}

// Smoothly interpolated random values on a lattice of `cell` pixels, in -1 .. 1.
double ValueNoise(double x, double y, double cell, uint32_t seed) {
    const double gx = x / cell;
    const double gy = y / cell;
    const auto ix = static_cast<int64_t>(std::floor(gx));
    const auto iy = static_cast<int64_t>(std::floor(gy));
    const double fx = gx - static_cast<double>(ix);
    const double fy = gy - static_cast<double>(iy);
    // Maps a hash of 0 to -1 and the largest, 4294967295, to 1.
    const auto v = [seed](int64_t a, int64_t b) { return Hash(a, b, seed) / 2147483647.5 - 1; };
    // Eases the fraction: 0.25 becomes 0.15625, 0.5 stays 0.5. The slope is zero at 0 and 1, so no
    // creases show along the lattice lines.
    const double sx = fx * fx * (3 - 2 * fx);
    const double sy = fy * fy * (3 - 2 * fy);
    const double top = v(ix, iy) + sx * (v(ix + 1, iy) - v(ix, iy));
    const double bottom = v(ix, iy + 1) + sx * (v(ix + 1, iy + 1) - v(ix, iy + 1));
    return top + sy * (bottom - top);
}

// Sums octaves of halving cell and amplitude, starting at a quarter of the larger side: size 1024
// gives cells of 256 down to 2. It stops early once a cell is below one pixel, so size 8 gets two
// octaves and size 2 or 3 is flat at 1500.
double HillHeight(int x, int y, int size, uint32_t seed) {
    double h = 0;
    double amplitude = 1000;
    double cell = size / 4.0;
    for (int o = 0; o < Octaves && cell >= 1; ++o) {
        // A seed of its own for each octave keeps them from being scaled copies of one pattern.
        h += amplitude * ValueNoise(x, y, cell, seed + static_cast<uint32_t>(o));
        amplitude /= 2;
        cell /= 2;
    }
    // Eight amplitudes add up to at most about 1992, so heights stay within about -492 to 3492 and
    // fit 16 bits.
    return 1500 + h;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "Usage: make_dem FILE WIDTH HEIGHT [SEED]\n";
        return 2;
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    const auto seed = static_cast<uint32_t>(argc > 4 ? std::atoi(argv[4]) : 1);
    // Also catches arguments that are not numbers, for which atoi gives 0.
    if (width < 2 || height < 2) {
        std::cerr << "make_dem: WIDTH and HEIGHT must be at least 2\n";
        return 2;
    }
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    const char* options[] = {"TILED=YES",        "BLOCKXSIZE=256",   "BLOCKYSIZE=256",
                             "COMPRESS=DEFLATE", "BIGTIFF=IF_SAFER", nullptr};
    // The owning pointer closes the dataset on return, which writes out what GDAL still holds
    // cached.
    GDALDatasetUniquePtr out(
        driver->Create(argv[1], width, height, 1, GDT_Int16, const_cast<char**>(options)));
    if (!out) {
        std::cerr << "make_dem: " << CPLGetLastErrorMsg() << "\n";
        return 1;
    }
    GDALRasterBand* band = out->GetRasterBand(1);
    const int size = std::max(width, height);
    std::vector<int16_t> tile(static_cast<std::size_t>(Tile) * Tile);
    for (int ty = 0; ty < height; ty += Tile) {
        // Tiles at the edges are cut: a side of 600 gives 256, 256 and 88.
        const int th = std::min(Tile, height - ty);
        for (int tx = 0; tx < width; tx += Tile) {
            const int tw = std::min(Tile, width - tx);
            for (int y = 0; y < th; ++y) {
                for (int x = 0; x < tw; ++x) {
                    // Rows lie tw apart, not Tile, because the zero spacings passed to RasterIO
                    // mean a tightly packed buffer. The height is taken at whole-raster
                    // coordinates, so tiles join without seams.
                    tile[static_cast<std::size_t>(y) * tw + static_cast<std::size_t>(x)] =
                        static_cast<int16_t>(std::lround(HillHeight(tx + x, ty + y, size, seed)));
                }
            }
            if (band->RasterIO(GF_Write, tx, ty, tw, th, tile.data(), tw, th, GDT_Int16, 0, 0,
                               nullptr) != CE_None) {
                std::cerr << "make_dem: " << CPLGetLastErrorMsg() << "\n";
                return 1;
            }
        }
    }
    return 0;
}
