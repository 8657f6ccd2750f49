// The fixes of one run as the program makes them: attempts and exact fixes per map and in all,
// and the last fix.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

struct TFixCount {
    int64_t Attempts = 0;
    int64_t Exact = 0; // the referenced point is the probe point

    // Exact fixes per attempt, 0 .. 1; 0 before the first attempt.
    double ExactShare() const {
        return Attempts == 0 ? 0 : static_cast<double>(Exact) / static_cast<double>(Attempts);
    }
};

struct TFixRecord {
    int32_t Map = 0; // ordinal 1 .. of the map the probe lay over
    TPoint Probe;
    std::optional<TPoint> Referenced;
};

class TFixTally {
  public:
    // One position fix: `map` is the ordinal of the map that contained the probe (0: none, and
    // then no fix was attempted), `referenced` what the fix gave (none: the search found no
    // leaf), both points in the same coordinates.
    void Record(int32_t map, TPoint probe, const std::optional<TPoint>& referenced);

    // The count of map ordinal `map` (1 ..); zero counts for a map never fixed on.
    TFixCount Map(int32_t map) const;
    TFixCount Total() const { return FTotal; }
    // The last attempt; none before the first.
    const std::optional<TFixRecord>& Last() const { return FLast; }

  private:
    std::vector<TFixCount> FMaps; // entry m for ordinal m + 1
    TFixCount FTotal;
    std::optional<TFixRecord> FLast;
};
