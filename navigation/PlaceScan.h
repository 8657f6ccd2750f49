// Comparing a sample with the samples of many places, cell by cell over a mask: the navigator's
// innermost loops.
#pragma once

#include "navigation/MapAtlas.h"
#include "navigation/SampleBits.h"

#include <bit>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// The cells compared over mask in which a and b differ.
inline int CellsApart(TSampleBits a, TSampleBits b, TSampleBits mask) {
    return std::popcount((a.Lo ^ b.Lo) & mask.Lo) + std::popcount((a.Hi ^ b.Hi) & mask.Hi);
}

// CellsApart, through the processor's population count where it has one.
int MaskedDistance(TSampleBits a, TSampleBits b, TSampleBits mask);

// Whether some place lies within most cells of sample, compared over mask.
bool AnyWithin(std::span<const TAtlasPlace> places, TSampleBits sample, TSampleBits mask, int most);

// How many places lie at each distance from sample (counts, resized to 129 and zeroed first),
// and every place within most cells of it as (index, distance) in near; the least distance.
int Tally(std::span<const TAtlasPlace> places, TSampleBits sample, int most,
          std::vector<int32_t>& counts, std::vector<std::pair<int32_t, int>>& near);

// Every place within most cells of sample, compared over mask, as (index, distance) in near;
// the least distance, or most + 1 when none is.
int Within(std::span<const TAtlasPlace> places, TSampleBits sample, TSampleBits mask, int most,
           std::vector<std::pair<int32_t, int>>& near);
