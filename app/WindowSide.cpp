#include "app/WindowSide.h"

#include "app/Main.h"
#include "app/WindowNavigator.h"

#include <optional>
#include <string>

void TWindowSide::DrawTrace() {
    FWindow.DrawTrace();
    FTraceOnTop = true;
}

int32_t TWindowSide::LocatePosition(TPoint probe, TPoint& located) {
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

void TWindowSide::ShowStatus(std::string_view text) {
    // The status names what the probe is over: referencing goes on while the navigator
    // refuses its fix.
    FWindow.Label3->SetCaption(std::string(FOverMapUnsteered ? ReferencingStatus : text));
    FOverMapUnsteered = false;
}

void TWindowSide::Commanded(TPoint move) {
    if (FNavigator.Running() && !FObserved) {
        FNavigator.Observe(FWindow.Flight().CurPos());
    }
    FNavigator.Commanded(move);
}

void TWindowSide::PaintPath() {
    FWindow.PaintPath();
    FTraceOnTop = false;
}

void TWindowSide::Wrapped() {
    FWindow.Repaint();
    FNavigator.Restart(FWindow.StartProbe());
}

void TWindowSide::Interrupted() {
    if (FTraceOnTop) {
        FWindow.DrawWholeTrace();
    }
}
