// The Stanford diagram's figures: every step over a map placed by its error and protection radius
// against an alert limit, counted per region and gathered into log-scaled bins for drawing.
#pragma once

#include "tools/eval/IntegrityEval.h"

#include <array>
#include <cstdint>
#include <vector>

// Where a step lies against the alert limit: with radius <= limit the navigator accepts the
// step, and it is normal (error <= radius), misleading (radius < error <= limit) or
// hazardously misleading (error > limit); with radius > limit it is unavailable (error <=
// radius) or misleading while unavailable (error > radius).
enum class TStanfordRegion { Normal, Misleading, Hazardous, Unavailable, MisleadingUnavailable };

inline constexpr std::array<TStanfordRegion, 5> StanfordRegions = {
    TStanfordRegion::Normal, TStanfordRegion::Misleading, TStanfordRegion::Hazardous,
    TStanfordRegion::Unavailable, TStanfordRegion::MisleadingUnavailable};

TStanfordRegion StanfordRegion(double error, double radius, double alertLimit);
const char* StanfordRegionName(TStanfordRegion region);

// Steps of one region whose clamped error and radius fall into the same log bin, drawn as one
// point at the geometric mean of their clamped values (inside their region, which is convex on
// log axes).
struct TStanfordBin {
    TStanfordRegion Region = TStanfordRegion::Normal;
    double Error = 0;
    double Radius = 0;
    int64_t Steps = 0;
};

struct TStanfordTally {
    std::array<int64_t, StanfordRegions.size()> Counts{}; // by region, in StanfordRegions order
    std::vector<TStanfordBin> Bins;
    double Floor = 0; // the axes' bottom: errors and radii below it are drawn there
    double Top = 0;   // the axes' top: a power of ten at least 10 and at least every finite value;
                      // an endless radius is drawn there

    int64_t Count(TStanfordRegion region) const { return Counts[static_cast<std::size_t>(region)]; }
    int64_t Total() const;
};

// Every step of every row, counted by its true error and radius; binsPerDecade bins per power
// of ten on each axis from floor (> 0) up.
TStanfordTally StanfordTally(const std::vector<TIntegrityRow>& rows, double alertLimit,
                             double floor, int binsPerDecade);
