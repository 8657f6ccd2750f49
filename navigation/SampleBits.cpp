/*
 * Converts samples between an array of cells and two 64-bit words, and returns copies with some
 * cells inverted. Packing, unpacking and inverting share one numbering: cells 0 to 63 are bits of
 * Lo, 64 to 127 bits of Hi, lowest first. Nothing is kept between calls except in the caller's
 * generator.
 */
#include "navigation/SampleBits.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace {

constexpr int MaxBits = 128;

// b must lie in 0 to 127, which callers ensure; cell 70 is bit 6 of Hi. A second flip undoes the
// first.
void Flip(TSampleBits& bits, int b) {
    if (b < 64) {
        bits.Lo ^= uint64_t{1} << b;
    } else {
        bits.Hi ^= uint64_t{1} << (b - 64);
    }
}

} // namespace

TSampleBits PackSample(const TArrayBOL& sample) {
    if (sample.size() > MaxBits) {
        throw std::length_error("A packed sample holds at most 128 cells, not " +
                                std::to_string(sample.size()));
    }
    TSampleBits bits;
    for (std::size_t b = 0; b < sample.size(); ++b) {
        if (sample[b]) {
            Flip(bits, static_cast<int>(b));
        }
    }
    return bits;
}

void UnpackSample(TSampleBits bits, int length, TArrayBOL& sample) {
    // Clamped, not refused: 200 gives 128 cells, -5 none, so the shifts below stay under 64.
    sample.resize(static_cast<std::size_t>(std::clamp(length, 0, MaxBits)));
    for (std::size_t b = 0; b < sample.size(); ++b) {
        sample[b] = ((b < 64 ? bits.Lo >> b : bits.Hi >> (b - 64)) & 1) != 0;
    }
}

TSampleBits WithWrongCells(TSampleBits sample, int wrong, int length, std::mt19937& random) {
    if (length < 0 || length > MaxBits || wrong < 0 || wrong > length) {
        throw std::invalid_argument("Cannot read " + std::to_string(wrong) + " of " +
                                    std::to_string(length) + " cells wrong");
    }
    // The first `wrong` places of a partial shuffle of the cell numbers.
    std::vector<int> cells(static_cast<std::size_t>(length));
    std::iota(cells.begin(), cells.end(), 0);
    for (int i = 0; i < wrong; ++i) {
        // Drawing from i onwards skips cells already taken, so exactly `wrong` distinct cells
        // change.
        std::uniform_int_distribution<int> pick(i, length - 1);
        std::swap(cells[static_cast<std::size_t>(i)],
                  cells[static_cast<std::size_t>(pick(random))]);
        Flip(sample, cells[static_cast<std::size_t>(i)]);
    }
    return sample;
}

TSampleBits WithCellsFlipped(TSampleBits sample, int first, int count) {
    // From cell 120, a count of 8 passes and 9 throws.
    if (first < 0 || count < 0 || first + count > MaxBits) {
        throw std::invalid_argument("No cells " + std::to_string(first) + " .. " +
                                    std::to_string(first + count - 1) + " to read wrong");
    }
    for (int b = first; b < first + count; ++b) {
        Flip(sample, b);
    }
    return sample;
}
