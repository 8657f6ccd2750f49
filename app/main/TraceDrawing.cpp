#include "app/main/TraceDrawing.h"

#include "platform/Canvas.h"

void TTraceDrawing::Draw(TCanvas& canvas, const TArrayPoint& trace) {
    // The trace on the canvas only grows between clears of the canvas: only the segments after
    // the last point drawn are added, the dots running on, which gives the pixels of the whole
    // polyline. Anything else (a cleared canvas, a trace begun anew) draws it from its start.
    TTraceDrawn& drawn = FDrawn;
    if (drawn.Clears != canvas.Clears() || drawn.Points == 0 || drawn.Points > trace.size() ||
        trace[drawn.Points - 1] != drawn.Last) {
        drawn = TTraceDrawn{canvas.Clears()};
    }
    if (trace.empty()) {
        return;
    }
    const std::size_t from = drawn.Points == 0 ? 0 : drawn.Points - 1;
    Stroke(canvas, TArrayPoint(trace.begin() + static_cast<std::ptrdiff_t>(from), trace.end()),
           drawn.DotPhase);
    drawn.Points = trace.size();
    drawn.Last = trace.back();
}

void TTraceDrawing::DrawWhole(TCanvas& canvas, const TArrayPoint& trace) {
    double dotPhase = 0;
    Stroke(canvas, trace, dotPhase);
}

void TTraceDrawing::Stroke(TCanvas& canvas, const TArrayPoint& points, double& dotPhase) {
    canvas.Pen.Color = clLime;
    canvas.Pen.Style = TPenStyle::psDot;
    canvas.Polyline(points, dotPhase);
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Color = clRed;
}
