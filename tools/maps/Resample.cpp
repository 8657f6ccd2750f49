#include "tools/maps/Resample.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Where the centre of output cell i of n lies among the centres of `from` source cells: the
// lower source cell and the weight of the one after it.
struct TSpot {
    int Lower = 0;
    double Weight = 0;
};

TSpot Spot(int i, int n, int from) {
    const double at = (i + 0.5) * from / n - 0.5;
    const double clamped = std::clamp(at, 0.0, static_cast<double>(from - 1));
    TSpot spot;
    spot.Lower = std::min(static_cast<int>(std::floor(clamped)), from - 1);
    spot.Weight = clamped - spot.Lower;
    return spot;
}

} // namespace

THeightGrid ResampleBilinear(const THeightGrid& source, int width, int height) {
    if (source.Width < 1 || source.Height < 1) {
        throw std::invalid_argument("An empty grid cannot be resampled");
    }
    THeightGrid out(width, height);
    for (int row = 0; row < height; ++row) {
        const TSpot y = Spot(row, height, source.Height);
        for (int column = 0; column < width; ++column) {
            const TSpot x = Spot(column, width, source.Width);
            double sum = 0;
            bool known = true;
            for (int dy = 0; dy < 2 && known; ++dy) {
                const double wy = dy == 0 ? 1 - y.Weight : y.Weight;
                for (int dx = 0; dx < 2 && known; ++dx) {
                    const double w = wy * (dx == 0 ? 1 - x.Weight : x.Weight);
                    if (w == 0) {
                        continue;
                    }
                    const int c = x.Lower + dx;
                    const int r = y.Lower + dy;
                    known = source.Has(c, r);
                    sum += known ? w * source.At(c, r) : 0;
                }
            }
            if (known) {
                out.Set(column, row, sum);
            }
        }
    }
    return out;
}
