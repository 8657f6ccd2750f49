// A 100-cell terrain sample packed into two words, for fast comparison by Hamming distance.
#pragma once

#include "terrain/ArrayTypes.h"
#include "platform/core/Types.h"

#include <bit>
#include <cstdint>
#include <random>

struct TSampleBits {
    uint64_t Lo = 0; // bits 0 .. 63
    uint64_t Hi = 0; // bits 64 .. 99
    friend bool operator==(const TSampleBits&, const TSampleBits&) = default;

    bool Empty() const { return Lo == 0 && Hi == 0; }
};

// Packs bit b of sample (b < 128) into bit b of the result.
TSampleBits PackSample(const TArrayBOL& sample);

inline int HammingDistance(TSampleBits a, TSampleBits b) {
    return std::popcount(a.Lo ^ b.Lo) + std::popcount(a.Hi ^ b.Hi);
}

// The sample with `wrong` distinct bits of the first `length`, chosen at random, read the
// other way.
TSampleBits WithWrongCells(TSampleBits sample, int wrong, int length, std::mt19937& random);
