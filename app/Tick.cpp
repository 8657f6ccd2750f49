// The simulation tick, the trace and placing the craft with the mouse.
#include "app/Main.h"
#include "platform/Application.h"

#include <string>

namespace {
std::string PointText(TPoint p) {
    return std::to_string(p.X) + ";" + std::to_string(p.Y);
}
} // namespace

TEnvironment::TMode TEnvironment::Mode() const {
    if (SimpleControlBut->Down()) {
        return TMode::Inertial;
    }
    if (TreeControlBut->Down()) {
        return TMode::Terrain;
    }
    return TMode::None;
}

int32_t TEnvironment::RouteDelta(int32_t column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= PathDelta.size()) {
        return 0;
    }
    return PathDelta[static_cast<std::size_t>(column)].Y;
}

void TEnvironment::MainTimerTimer() {
    // Without the craft and its motion model (start-up stopped early) there is nothing to fly.
    if (Craft == nullptr || Controller == nullptr || Wind == nullptr) {
        return;
    }
    CurPos = TPoint{Craft->Left(), Craft->Top() + Craft->Height() / 2};

    if (TraceChk->Checked()) {
        ++TraceLen;
        Trace.resize(static_cast<std::size_t>(TraceLen));
        Trace.back() = CurPos;
        DrawTrace();
    }

    if (WindChk->Checked()) {
        Wind->Tick();
        Craft->SetDrift(Wind->FForce);
    } else {
        Craft->SetDrift(0);
    }

    switch (Mode()) {
    case TMode::None:
        Craft->SetCorrection(0);
        break;
    case TMode::Inertial:
        Craft->SetCorrection(-RouteDelta(CurPos.X));
        Label3->SetCaption("Инерциальное движение");
        break;
    case TMode::Terrain:
        TerrainStep();
        break;
    }

    Craft->Step();
    PaintPath();

    if (Craft->Left() > Width()) {
        Craft->SetLeft(0);
        Craft->SetTop(Path[0].Y - 25);
        TraceLen = 0;
        Trace.clear();
        Repaint();
    }

    RepaintButtons();
    Label2->SetCaption(PointText(CurPos));
}

void TEnvironment::DrawTrace() {
    Canvas().Pen.Color = clLime;
    Canvas().Pen.Style = TPenStyle::psDot;
    Canvas().Polyline(Trace);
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
