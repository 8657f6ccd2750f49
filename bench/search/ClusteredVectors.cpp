/*
 * Makes repeatable test vectors from a seed. A raster is drawn first, a frame plus star outlines
 * made of straight lines; then the same spiral of offsets is laid over every position, and each
 * cell it meets gives one bit. Bits near the start of a vector come from cells near its position.
 */
#include "ClusteredVectors.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <random>

namespace {
constexpr int kSide = 100;
using TRaster = std::array<std::array<bool, kSide>, kSide>;

void Line(TRaster& raster, int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    for (int err = dx + dy;;) {
        // Clips cell by cell, since a star's tip can round to 100, one past the last index.
        if (x0 >= 0 && x0 < kSide && y0 >= 0 && y0 < kSide) {
            raster[static_cast<std::size_t>(x0)][static_cast<std::size_t>(y0)] = true;
        }
        if (x0 == x1 && y0 == y1) {
            break;
        }
        // Both tests use the error from before either step, so one pass can move diagonally: (0,0)
        // to (2,1) visits (0,0), (1,1), (2,1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

TRaster Map(uint32_t seed) {
    TRaster raster{};
    Line(raster, 0, 0, 0, kSide - 1);
    Line(raster, 0, kSide - 1, kSide - 1, kSide - 1);
    Line(raster, kSide - 1, kSide - 1, kSide - 1, 0);
    Line(raster, kSide - 1, 0, 0, 0);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int star = 0; star < 12; ++star) {
        // The order of the four draws fixes the map for a seed; swapping them changes every
        // sample.
        const double cx = 12 + 76 * unit(random);
        const double cy = 12 + 76 * unit(random);
        const double outer = 6 + 6 * unit(random);
        const double turn = 6.283185307179586 * unit(random);
        int px = 0;
        int py = 0;
        // Eleven points for ten corners: the last falls on the first and closes the outline. Even
        // points are tips, odd ones notches.
        for (int k = 0; k <= 10; ++k) {
            const double r = k % 2 == 0 ? outer : outer * 0.45;
            const double a = turn + k * 6.283185307179586 / 10;
            const int x = static_cast<int>(std::lround(cx + r * std::cos(a)));
            const int y = static_cast<int>(std::lround(cy + r * std::sin(a)));
            if (k > 0) {
                Line(raster, px, py, x, y);
            }
            px = x;
            py = y;
        }
    }
    return raster;
}

// The first cells of a square spiral around (0, 0).
std::vector<std::array<int, 2>> Spiral(int count) {
    std::vector<std::array<int, 2>> cells{{0, 0}};
    int x = 0;
    int y = 0;
    // Leg n adds n cells along x, then n along y, and the sign flips with each leg. Nine legs give
    // 1 + 9 * 10 = 91 cells, so for 100 the tenth stops after 9.
    for (int leg = 1; static_cast<int>(cells.size()) < count; ++leg) {
        const int sign = leg % 2 == 1 ? 1 : -1;
        for (int i = 0; i < leg && static_cast<int>(cells.size()) < count; ++i) {
            cells.push_back({x += sign, y});
        }
        for (int i = 0; i < leg && static_cast<int>(cells.size()) < count; ++i) {
            cells.push_back({x, y += sign});
        }
    }
    return cells;
}
} // namespace

std::vector<TArrayBOL> ClusteredVectors(uint32_t seed) {
    const TRaster raster = Map(seed);
    const auto spiral = Spiral(kSampleBits);
    std::vector<TArrayBOL> samples;
    samples.reserve(kSamplesPerMap);
    // Positions run to kSide inclusive, giving the 101 * 101 samples reserved above.
    for (int k = 0; k <= kSide; ++k) {
        for (int l = 0; l <= kSide; ++l) {
            TArrayBOL bits(kSampleBits);
            for (std::size_t i = 0; i < spiral.size(); ++i) {
                const int r = k + spiral[i][0];
                const int c = l + spiral[i][1];
                // Cells off the raster read as false; the range tests must come before the
                // indexing.
                bits[i] = r >= 0 && r < kSide && c >= 0 && c < kSide &&
                          raster[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            }
            samples.push_back(std::move(bits));
        }
    }
    return samples;
}
