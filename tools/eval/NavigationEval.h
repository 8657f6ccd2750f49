// terrain-eval's navigation figures: crossings of the demo window with wind, steered by each
// fix method's accepted estimate, and relocations after the craft is moved without telling.
#pragma once

#include "tools/eval/Evaluation.h"
#include "tools/eval/FixMethods.h"
#include "tools/eval/MapSet.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Wrong cells of 100 that each method is measured with.
inline constexpr std::array<int, 4> NavNoiseLevels = {0, 1, 3, 5};
// Steps over a map after the method was lost that its availability does not count.
inline constexpr int SettlingSteps = 10;

struct TNavigationRow {
    TNavMethod Method = TNavMethod::Lookup;
    int NoiseCells = 0;
    int64_t Ticks = 0;        // probe positions on the route's columns
    int64_t StepsOverMap = 0; // of them over a map, not counting those settling after lost
    int64_t AcceptedOverMap = 0;
    int64_t Accepted = 0;      // every accepted estimate, over a map or not
    int64_t AcceptedWrong = 0; // accepted estimates more than 2 px from the true probe
    double RootMeanSquare = 0; // of the probe's vertical distance from the route, pixels
    int32_t Largest = 0;
    std::vector<TPoint> FirstCrossing; // the probe, column by column

    double AcceptedPercent() const;
    double WrongPercent() const;
};

struct TRelocationRow {
    TNavMethod Method = TNavMethod::Lookup;
    int NoiseCells = 0;
    int Trials = 0; // moves after which the craft flew over a map
    // Steps over a map from the move until the first accepted estimate within 2 px, one entry
    // per trial that got there before the craft left the window.
    std::vector<int> Steps;
    int64_t WrongAccepted = 0; // accepted estimates more than 2 px off, from the move until then

    int NotRelocated() const { return Trials - static_cast<int>(Steps.size()); }
    // Percentiles over every trial, the unrelocated ones counting as endless; none when the
    // percentile falls on one of those.
    std::optional<int> Percentile(double share) const;
};

struct TNavigationEvaluation {
    std::vector<TNavigationRow> Flights; // method by method, noise level by level
    std::vector<TRelocationRow> Relocations;
};

// Flies `crossings` crossings per method and noise level and `relocations` moves; seed fixes
// the noise and the moves.
TNavigationEvaluation EvaluateNavigation(const TMapSet& maps, int crossings, int relocations,
                                         uint32_t seed, const TProgress& progress = {});
