#include "app/Route.h"
#include "app/Main.h"

#include <cmath>

void ComputeRoute(int h, TArrayPoint& path, TArrayPoint& delta) {
    // Extended precision throughout; nearbyint rounds halves to the even neighbour.
    constexpr long double factor = 0.02L;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const long double value = (std::sin(factor * static_cast<long double>(i)) + 1.0L) * 50.0L;
        path[i].X = static_cast<int32_t>(i);
        path[i].Y = static_cast<int32_t>(std::nearbyint(value)) + h / 4;
    }
    for (std::size_t i = 0; i < delta.size(); ++i) {
        if (i + 1 < path.size()) {
            delta[i].X = path[i + 1].X - path[i].X;
            delta[i].Y = path[i + 1].Y - path[i].Y;
        } else {
            delta[i] = TPoint{};
        }
    }
}

void TEnvironment::FindPath() {
    ComputeRoute(Height(), Path, PathDelta);
}

void TEnvironment::PaintPath() {
    Canvas().Polyline(Path);
}
