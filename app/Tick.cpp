// The simulation tick, the trace and placing the craft with the mouse.
#include "app/FixQualityWindow.h"
#include "app/Main.h"
#include "platform/Application.h"

#include <string>

namespace {
std::string PointText(TPoint p) {
    return std::to_string(p.X) + ";" + std::to_string(p.Y);
}

// What a tick shows of itself on the window.
class TWindowSide final : public TTickSide {
  public:
    explicit TWindowSide(TEnvironment& window) : FWindow(window) {}

    void DrawTrace() override { FWindow.DrawTrace(); }
    int32_t LocatePosition(TPoint probe, TPoint& located) override {
        int32_t found = 0;
        FWindow.LocatePosition(probe, found, located);
        return found;
    }
    void ShowStatus(std::string_view text) override {
        FWindow.Label3->SetCaption(std::string(text));
    }
    void PaintPath() override { FWindow.PaintPath(); }
    // The whole window at once: the route and the trace drawn on its canvas go.
    void Wrapped() override { FWindow.Repaint(); }

  private:
    TEnvironment& FWindow;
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
    TWindowSide side(*this);
    FFlight.Tick(TTickControls{TraceChk->Checked(), WindChk->Checked(), Mode()}, side);
    RepaintButtons();
    Label2->SetCaption(PointText(FFlight.CurPos()));
    if (FFixQuality != nullptr) {
        FFixQuality->Follow(FFlight.CurPos());
    }
}

void TEnvironment::DrawTrace() {
    Canvas().Pen.Color = clLime;
    Canvas().Pen.Style = TPenStyle::psDot;
    Canvas().Polyline(FFlight.Trace());
    Canvas().Pen.Style = TPenStyle::psSolid;
    Canvas().Pen.Color = clRed;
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
