/*
 * One flight step as plain integer arithmetic: the wind's counter yields a force, the controller a
 * signed height error, and the step applies speed, drift and correction to the craft.
 */
#include "flight/Craft_Unit.h"

#include "platform/core/Random.h"

#include <cstddef>
#include <stdexcept>
#include <string>

void TCraftBody::Step() {
    SetLeft(Left() + FSpeed);
    SetTop(Top() + FDrift);
    SetTop(Top() - FCorrection);
}

TWind::TWind() {
    Randomize();
}

void TWind::Tick() {
    ++FCounter;
    // With the period at 5, ticks 1 to 4 give 0 and the fifth gives the gust.
    if (FCounter == FPeriod) {
        FForce = FStrength;
        FCounter = 0;
    } else {
        FForce = 0;
    }
}

void TWind::SetPhase(int32_t ticks) {
    if (ticks < 0 || ticks >= FPeriod) {
        throw std::invalid_argument("A wind phase of " + std::to_string(ticks) +
                                    " ticks lies outside 0 .. " + std::to_string(FPeriod - 1));
    }
    FCounter = ticks;
}

void TController::Compute(TPoint p, const TArrayPoint& route) {
    if (p.X < 0 || static_cast<std::size_t>(p.X) >= route.size()) {
        FError = 0;
        return;
    }
    FError = p.Y - route[static_cast<std::size_t>(p.X)].Y;
}
