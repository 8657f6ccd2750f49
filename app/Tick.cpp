// The simulation tick, the trace and placing the craft with the mouse.
#include "app/FixQualityWindow.h"
#include "app/Main.h"
#include "app/PointText.h"
#include "app/WindowSide.h"
#include "platform/Application.h"

#include <string>

TMode TEnvironment::Mode() const {
    if (SimpleControlBut->Down()) {
        return TMode::Inertial;
    }
    if (TreeControlBut->Down()) {
        return TMode::Terrain;
    }
    return TMode::None;
}

void TEnvironment::MainTimerTimer() {
    // Without the craft and its motion model (start-up stopped early) there is nothing to fly.
    if (!FFlight.Launched()) {
        return;
    }
    BeginReckoning();
    TWindowSide side(*this, FNavigator);
    try {
        FFlight.Tick(
            TTickControls{.Trace = TraceChk->Checked(), .Wind = WindChk->Checked(), .Mode = Mode()},
            side);
    } catch (...) {
        side.Interrupted();
        throw;
    }
    RepaintButtons();
    Label2->SetCaption(PointText(FFlight.CurPos()));
    if (FFixQuality != nullptr) {
        FFixQuality->Follow(FFlight.CurPos());
    }
}

void TEnvironment::DrawTrace() {
    FTraceDrawing.Draw(Canvas(), FFlight.Trace());
}

void TEnvironment::DrawWholeTrace() {
    TTraceDrawing::DrawWhole(Canvas(), FFlight.Trace());
}

void TEnvironment::FormMouseDown(TMouseButton, Qt::KeyboardModifiers, int X, int Y) {
    if (Craft == nullptr) {
        return;
    }
    PaintPath();
    Craft->SetLeft(X);
    Craft->SetTop(Y);
    TApplication::ProcessMessages();
    PaintPath();
}
