// What a tick shows of itself on the main window: the trace, the fix and its status, the route,
// the wrap-around; and, when it runs, the navigator's readings and the point it steers by.
#pragma once

#include "flight/Simulation.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <string_view>

class TEnvironment;
class TWindowNavigator;

class TWindowTickSide final : public TTickSide {
  public:
    TWindowTickSide(TEnvironment& window, TWindowNavigator& navigator)
        : FWindow(window), FNavigator(navigator) {}

    void DrawTrace() override;
    int32_t LocatePosition(TPoint probe, TPoint& located) override;
    void ShowStatus(std::string_view text) override;
    void Commanded(TPoint move) override;
    void PaintPath() override;
    // The whole window at once: the route and the trace drawn on its canvas go. The craft is
    // back at the start, where the navigator knows it to be.
    void Wrapped() override;

    // A tick cut short after drawing the trace leaves the whole trace lying over the route.
    void Interrupted();

  private:
    TEnvironment& FWindow;
    TWindowNavigator& FNavigator;
    bool FTraceOnTop = false;
    bool FObserved = false;         // the navigator has read the ground this tick
    bool FOverMapUnsteered = false; // the navigator refused the fix over a map
};
