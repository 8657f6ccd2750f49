/*
 * Walks a polyline segment by segment, carrying phase as the distance from the start of the
 * current segment to the next dot.
 */
#include "platform/DottedLine.h"

#include <cmath>
#include <stdexcept>

std::vector<TPoint> DotCentres(const TArrayPoint& points, double period, double& phase) {
    // Written as negations so that NaN is refused too.
    if (!(period > 0) || !(phase >= 0)) {
        throw std::invalid_argument("Dot period must be positive and the phase not negative");
    }
    std::vector<TPoint> dots;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double x0 = points[i - 1].X;
        const double y0 = points[i - 1].Y;
        const double dx = points[i].X - x0;
        const double dy = points[i].Y - y0;
        const double length = std::hypot(dx, dy);
        // Dots at the far end belong to the next segment, so a shared point is dotted once.
        while (phase < length) {
            const double t = phase / length;
            dots.push_back(TPoint{static_cast<int32_t>(std::lround(x0 + t * dx)),
                                  static_cast<int32_t>(std::lround(y0 + t * dy))});
            phase += period;
        }
        // With period 4 and phase 0, a segment of length 10 is dotted at 0, 4 and 8 and leaves 12
        // - 10 = 2 for the next one. A segment of length zero gets no dot and leaves phase
        // unchanged.
        phase -= length;
    }
    return dots;
}
