// How good the position fix is on one map: the fix of every probe position compared with the
// position itself, and the share of exact fixes when sampled cells read wrong.
#pragma once

#include "platform/core/BackgroundJob.h"
#include "platform/core/Types.h"
#include "terrain/ArrayTypes.h"
#include "terrain/Near.h"
#include "terrain/Raster.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

class TDerevo;

// Local probe positions run over 1 .. 99 in both coordinates: a probe on a map picture's first
// pixel column or row counts as off the map.
constexpr int FirstProbe = 1;
constexpr int LastProbe = 99;
constexpr int ProbeSpan = LastProbe - FirstProbe + 1;

// What the fix of one probe position gives.
enum class TFixClass : uint8_t {
    Exact,   // the referenced position is the probe position
    Near,    // within NearFixDistance pixels of it, not exact
    Wrong,   // further away or no position at all, the sample having some terrain
    AllZero, // further away or no position at all, the sample reading only background
};

inline constexpr std::array<TFixClass, 4> FixClasses = {TFixClass::Exact, TFixClass::Near,
                                                        TFixClass::Wrong, TFixClass::AllZero};

// How every fix-quality picture shows a class: its colour (0xRRGGBB) and its name in a legend.
uint32_t FixClassRgb(TFixClass c);
const char* FixClassName(TFixClass c);

struct TProbeFix {
    bool Found = true;    // the search reached a leaf; without one there is no fix
    TPoint Referenced;    // local position the fix gives; the probe position when not found
    double Distance = 0;  // from the probe position; 0 when not found
    bool AllZero = false; // the sample reads only background
    TFixClass Class = TFixClass::Wrong;
};

struct TFixFigures {
    int64_t Probes = 0;
    int64_t Exact = 0;
    int64_t Wrong = 0;        // not exact, those not found included
    int64_t WrongAllZero = 0; // of the wrong ones, those whose sample is all zero
    int64_t NotFound = 0;     // of the wrong ones, those whose search reached no leaf
    int64_t Within2 = 0;      // found within NearFixDistance, exact ones included
    double DistanceSum = 0;   // over the fixes found
    double MaxDistance = 0;

    double MeanDistance() const {
        const int64_t found = Probes - NotFound;
        return found == 0 ? 0 : DistanceSum / static_cast<double>(found);
    }
    void Add(const TFixFigures& other);
};

// The fixes of every probe position of one map, with their figures.
class TMapFixQuality {
  public:
    // Searches the trie with the sample of every probe position (k, l), k a raster row and l a
    // raster column, as the position fix does.
    // Each probe position is a step of `stop`, which may end the work (EJobStopped).
    TMapFixQuality(TDerevo& trie, const TRaster& raster, const TPointList& spiral,
                   TJobStop* stop = nullptr);

    // The fix of probe position (k, l), both in FirstProbe .. LastProbe.
    const TProbeFix& At(int k, int l) const;
    const TFixFigures& Figures() const { return FFigures; }

  private:
    std::vector<TProbeFix> FFixes; // row-major over k, then l
    TFixFigures FFigures;
};

// The share of exact fixes over trials random probe positions when `wrong` distinct cells of
// each sample, chosen at random, read the other way.
double ExactShareWithWrongCells(TDerevo& trie, const TRaster& raster, const TPointList& spiral,
                                int wrong, int trials, std::mt19937& random);
