// A terrain sample of up to 128 cells packed into two words, for fast comparison by Hamming
// distance.
#pragma once

#include "terrain/ArrayTypes.h"

#include <bit>
#include <cstdint>
#include <random>

struct TSampleBits {
    uint64_t Lo = 0; // bits 0 .. 63
    uint64_t Hi = 0; // bits 64 .. 127
    friend bool operator==(const TSampleBits&, const TSampleBits&) = default;

    bool Empty() const { return Lo == 0 && Hi == 0; }
    int Count() const { return std::popcount(Lo) + std::popcount(Hi); }
};

// Packs bit b of sample into bit b of the result; raises std::length_error for more than 128.
TSampleBits PackSample(const TArrayBOL& sample);

// The first `length` bits as cells, bit 0 first.
void UnpackSample(TSampleBits bits, int length, TArrayBOL& sample);

inline int HammingDistance(TSampleBits a, TSampleBits b) {
    return std::popcount(a.Lo ^ b.Lo) + std::popcount(a.Hi ^ b.Hi);
}

// The sample with `wrong` distinct bits of the first `length`, chosen at random, read the
// other way. Raises std::invalid_argument unless 0 <= wrong <= length <= 128.
TSampleBits WithWrongCells(TSampleBits sample, int wrong, int length, std::mt19937& random);
// The sample with cells first .. first + count - 1 read the other way. Raises
// std::invalid_argument unless 0 <= first and first + count <= 128.
TSampleBits WithCellsFlipped(TSampleBits sample, int first, int count);
