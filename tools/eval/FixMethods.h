// Three ways of taking a position fix from the terrain, behind one face for terrain-eval's
// navigation flights: the demo's lookup (every fix taken), a single-sample fix that refuses an
// ambiguous match, and the navigator.
#pragma once

#include "navigation/MapAtlas.h"
#include "navigation/Navigator.h"
#include "terrain/PositionFix.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

enum class TNavMethod { Lookup, Single, Navigator };
inline constexpr std::array<TNavMethod, 3> NavMethods = {TNavMethod::Lookup, TNavMethod::Single,
                                                         TNavMethod::Navigator};
// "lookup", "single", "navigator": the names of the tables.
std::string_view NavMethodName(TNavMethod method);

// The single-sample fix's search: rows within this many pixels of the dead-reckoned probe, on
// its column; a match is accepted when the second-best place more than 2 px from the best
// differs in at least SingleMargin more cells, and the best in no more than SingleMostCells.
inline constexpr int SingleWindow = 20;
inline constexpr int SingleMargin = 3;
inline constexpr int SingleMostCells = 12;

class TFixMethod {
  public:
    virtual ~TFixMethod() = default;
    // The probe is known to be there (start, wrap-around).
    virtual void Reset(TPoint probe) = 0;
    // The craft is about to step by move.
    virtual void Commanded(TPoint move) = 0;
    // A reading at the true probe; the estimate when the method accepts one.
    virtual std::optional<TPoint> Observe(TPoint trueProbe) = 0;
    // Whether the method says it does not know where it is.
    virtual bool Lost() const { return false; }
};

// The method reading `wrongCells` cells of each sample wrong, chosen with a generator seeded
// with seed. sites must outlive it and hold the indexes the lookup searches.
std::unique_ptr<TFixMethod> MakeFixMethod(TNavMethod method, const TMapAtlas& atlas,
                                          std::span<const TMapSite> sites, int wrongCells,
                                          uint32_t seed);
