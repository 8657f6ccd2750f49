// What the fix-quality window shows of the navigator at one moment: a plain snapshot that the
// window's navigator gives and its view reads.
#pragma once

#include "navigation/Navigator.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TNavigatorShown {
    bool Running = false; // false: nothing below holds but Failure
    TNavEstimate Estimate;
    std::vector<THypothesis> Belief;
    std::optional<TNavModes> Modes;      // the model's modes and mass elsewhere (TNavigator only)
    TPoint Probe;                        // the true probe point of the last reading
    std::optional<TRefusal> LastRefusal; // the latest reading that gave no fix
    int64_t StepsOverMap = 0;
    int64_t StepsLocalised = 0;
    int64_t Accepted = 0;
    int64_t AcceptedWrong = 0; // accepted estimates more than 2 px from the true probe
    std::string Failure;       // why the navigator could not start, if it could not
};
