// Three ways of taking a position fix from the terrain, each a navigation method
// (navigation/NavigationMethod.h) for terrain-eval's navigation flights: the demo's lookup (every
// fix taken), a single-sample fix that refuses an ambiguous match, and the navigator. None sees
// the true probe: each is given the sensor's readings.
#pragma once

#include "navigation/MapAtlas.h"
#include "navigation/NavigatedSteering.h"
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

// The settings the navigator of these flights is made with: its defaults.
inline TNavParams FixNavigatorParams() {
    return {};
}

// The method, steered as the demo steers: read through a sensor with `wrongCells` cells of each
// sample read wrong, chosen with a generator seeded with seed. sites must outlive it and hold
// the indexes the lookup searches.
std::unique_ptr<TNavigatedSteering> MakeFixMethod(TNavMethod method, const TMapAtlas& atlas,
                                                  std::span<const TMapSite> sites, int wrongCells,
                                                  uint32_t seed);
