// The route on the window: computed by the simulation for the window's outer size, drawn with
// the canvas's current pen, on top of the trace.
#include "app/Main.h"

void TEnvironment::FindPath() {
    FFlight.FindPath(Width(), Height());
}

void TEnvironment::PaintPath() {
    Canvas().PolylineOnTop(FFlight.Path());
}
