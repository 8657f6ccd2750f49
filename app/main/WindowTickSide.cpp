#include "app/main/WindowTickSide.h"

#include "app/main/Main.h"
#include "app/main/WindowNavigator.h"

#include <optional>
#include <string>

void TWindowTickSide::DrawTrace() {
    FWindow.DrawTrace();
    FTraceOnTop = true;
}

int32_t TWindowTickSide::LocatePosition(TPoint probe, TPoint& located) {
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

void TWindowTickSide::ShowStatus(std::string_view text) {
    // The status names what the probe is over: referencing goes on while the navigator
    // refuses its fix.
    FWindow.Label3->SetCaption(
        FWindow.Translate(FOverMapUnsteered ? ReferencingStatus : text).toStdString());
    FOverMapUnsteered = false;
}

void TWindowTickSide::Commanded(TPoint move) {
    if (FNavigator.Running() && !FObserved) {
        FNavigator.Observe(FWindow.Flight().CurPos());
    }
    FNavigator.Commanded(move);
}

void TWindowTickSide::PaintPath() {
    FWindow.PaintPath();
    FTraceOnTop = false;
}

void TWindowTickSide::Wrapped() {
    FWindow.Repaint();
    FNavigator.Restart(FWindow.StartProbe());
}

void TWindowTickSide::Interrupted() {
    if (FTraceOnTop) {
        FWindow.DrawWholeTrace();
    }
}
