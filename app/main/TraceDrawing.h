// The trace as the main window draws it: dotted lime over whatever lies on the canvas it is
// given. Between two clears of that canvas only what the trace gained since is added.
#pragma once

#include "platform/core/Types.h"

#include <cstddef>
#include <cstdint>

class TCanvas;

class TTraceDrawing {
  public:
    // Draws the trace on the canvas: the part not yet there, or all of it when the canvas was
    // cleared or the trace begun anew since.
    void Draw(TCanvas& canvas, const TArrayPoint& trace);
    // The whole trace at once, over whatever lies on the canvas.
    static void DrawWhole(TCanvas& canvas, const TArrayPoint& trace);

  private:
    // Draws points as the trace: dotted lime, the dots starting dotPhase along.
    static void Stroke(TCanvas& canvas, const TArrayPoint& points, double& dotPhase);

    // How much of the trace lies on the canvas: its first Points points (the last of them
    // Last), with the dots running on DotPhase after it, drawn since the canvas's Clears-th clear.
    struct TTraceDrawn {
        uint64_t Clears = 0;
        std::size_t Points = 0;
        TPoint Last{};
        double DotPhase = 0;
    } FDrawn;
};
