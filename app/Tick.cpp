// The simulation tick, the trace and placing the craft with the mouse.
#include "app/FixQualityWindow.h"
#include "app/Main.h"
#include "app/PointText.h"
#include "platform/Application.h"

#include <string>

namespace {
// What a tick shows of itself on the window.
class TWindowSide final : public TTickSide {
  public:
    TWindowSide(TEnvironment& window, TWindowNavigator& navigator)
        : FWindow(window), FNavigator(navigator) {}

    void DrawTrace() override {
        FWindow.DrawTrace();
        FTraceOnTop = true;
    }
    int32_t LocatePosition(TPoint probe, TPoint& located) override {
        int32_t found = 0;
        FWindow.LocatePosition(probe, found, located);
        if (FNavigator.SteerBy()) {
            // Steered by the navigator: by its estimate while it accepts one, otherwise (and
            // while the maps are still being sampled for it) as over no map. What the window
            // shows and logs of the fix stays as it is.
            FNavigator.Observe(probe);
            FObserved = true;
            if (const std::optional<TPoint> estimate = FNavigator.SteeringPoint()) {
                located = *estimate;
            } else if (found != 0) {
                found = 0;
                FOverMapUnsteered = true;
            }
        }
        return found;
    }
    void ShowStatus(std::string_view text) override {
        // The status names what the probe is over: referencing goes on while the navigator
        // refuses its fix.
        FWindow.Label3->SetCaption(std::string(FOverMapUnsteered ? ReferencingStatus : text));
        FOverMapUnsteered = false;
    }
    void Commanded(TPoint move) override {
        if (FNavigator.Running() && !FObserved) {
            FNavigator.Observe(FWindow.Flight().CurPos());
        }
        FNavigator.Commanded(move);
    }
    void PaintPath() override {
        FWindow.PaintPath();
        FTraceOnTop = false;
    }
    // The whole window at once: the route and the trace drawn on its canvas go. The craft is
    // back at the start, where the navigator knows it to be.
    void Wrapped() override {
        FWindow.Repaint();
        FNavigator.Restart(FWindow.StartProbe());
    }

    // A tick cut short after drawing the trace leaves the whole trace lying over the route.
    void Interrupted() {
        if (FTraceOnTop) {
            FWindow.DrawWholeTrace();
        }
    }

  private:
    TEnvironment& FWindow;
    TWindowNavigator& FNavigator;
    bool FTraceOnTop = false;
    bool FObserved = false;         // the navigator has read the ground this tick
    bool FOverMapUnsteered = false; // the navigator refused the fix over a map
};
} // namespace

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
    StartNavigatorIfWanted();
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
