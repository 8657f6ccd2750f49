/*
 * Builds the sine route and its column-to-column differences, and answers look-ups by column.
 */
#include "flight/Route.h"

#include <cmath>
#include <cstddef>

void ComputeRoute(int32_t h, TArrayPoint& path, TArrayPoint& delta) {
    // Extended precision throughout; nearbyint rounds halves to the even neighbour.
    constexpr long double factor = 0.02L;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const long double value = (std::sin(factor * static_cast<long double>(i)) + 1.0L) * 50.0L;
        path[i].X = static_cast<int32_t>(i);
        // At i = 0 the sine is 0 and value is 50, so h = 400 gives Y = 50 + 100 = 150.
        path[i].Y = static_cast<int32_t>(std::nearbyint(value)) + h / 4;
    }
    for (std::size_t i = 0; i < delta.size(); ++i) {
        // Adding to i keeps an empty path harmless, where size() - 1 would wrap to a huge unsigned
        // number.
        if (i + 1 < path.size()) {
            delta[i].X = path[i + 1].X - path[i].X;
            delta[i].Y = path[i + 1].Y - path[i].Y;
        } else {
            delta[i] = TPoint{};
        }
    }
}

int32_t RouteDelta(const TArrayPoint& delta, int32_t column) {
    if (column < 0 || static_cast<std::size_t>(column) >= delta.size()) {
        return 0;
    }
    return delta[static_cast<std::size_t>(column)].Y;
}
