// A recorded run of the demo flown again without a window, once as recorded and once with each
// fix method steering in terrain mode: the same maps with the same random borders, the same
// wind, modes, clicks and returns to the start, tick for tick.
#pragma once

#include "flight/RunRecord.h"
#include "terrain/PositionFix.h"

#include <cstdint>
#include <string>
#include <vector>

struct TReplayRow {
    std::string Method;        // "recorded" for the run as the record has it, else the method's
    int64_t Ticks = 0;         // ticks flown
    int64_t OverMap = 0;       // terrain-mode ticks with the true probe over a map
    int64_t Accepted = 0;      // ticks with a fix taken (steering, for a method)
    int64_t AcceptedWrong = 0; // of them, more than 2 px from the true probe
    double RootMeanSquare = 0; // of the probe's vertical distance from the route, px
    int32_t Largest = 0;
    TPoint End; // the probe of the last tick
};

// Flies record over sites (in the demo's walk order, with the borders of the record's first
// seed) with each fix method; the methods' sensors read without faults, seeded with seed.
std::vector<TReplayRow> EvaluateReplay(const std::vector<TMapSite>& sites, const TRunRecord& record,
                                       uint32_t seed);

std::string ReplayMarkdown(const std::vector<TReplayRow>& rows, const TRunRecord& record);
