// What a navigator answers each step: its estimate of the probe point, whether that estimate is
// accepted, why not, and the radius around it that holds the true point as far as it knows.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>
#include <string_view>

enum class TNavState : uint8_t {
    Localised,  // the estimate is accepted
    Localising, // the method holds an idea of the place, none accepted (off the maps: dead
                // reckoning)
    Lost,       // nothing the method holds agrees with what it reads
};

// Why the last reading gave no accepted fix.
enum class TRefusal : uint8_t {
    None,         // the fix was accepted
    EmptySample,  // the sample reads only background: it tells positions on empty ground apart not
    Ambiguous,    // more than one place matches the readings so far
    Inconsistent, // the reading does not agree with the motion since the last fix
    OffTheMaps,   // the probe reads no map
    Coasting,     // no reading that lit a cell has confirmed the estimate lately
};

// Texts for the screen and the tables.
std::string_view NavStateName(TNavState s);
std::string_view RefusalName(TRefusal r);

struct TNavEstimate {
    TPoint Probe; // the most probable probe point (dead reckoned when lost)
    TNavState State = TNavState::Lost;
    double Confidence = 0; // the method's probability that the probe lies within 2 px of Probe
    TRefusal Refusal = TRefusal::OffTheMaps;
    int32_t Candidates = 0; // hypotheses held
    // The radius (px) around Probe that holds all but the method's integrity risk of what it
    // believes of the probe's place; 0 when it holds a single place, infinite when it holds none.
    double ProtectionRadius = 0;
    bool Accepted() const { return State == TNavState::Localised; }
};
