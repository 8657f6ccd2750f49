// The map pictures become rasters and tries at start-up; in terrain-referencing mode the
// craft's position is fixed from the terrain under its probe point, and Label1 shows the point
// the terrain gave.
#include "app/Main.h"
#include "app/PointText.h"

void TEnvironment::ConvertImagesToMatrix() {
    FTerrain.ConvertImagesToMatrix();
}

void TEnvironment::ConvertToVectors() {
    FTerrain.ConvertToVectors();
}

void TEnvironment::LocatePosition(TPoint P, int32_t& Found, TPoint& Located) {
    const TPositionFix fix =
        FTerrain.LocatePosition(P, [this](TPoint r) { Label1->SetCaption(PointText(r)); });
    if (fix.Found != 0) {
        Found = fix.Found;
    }
    Located = P;
}
