#include "tools/maps/Resample.h"

#include <algorithm>
#include <cmath>
#include <optional>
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

// The height between the spot's lower cell of the row and the next, by the spot's weight; none
// when a cell that takes weight has no height. Equal heights give that height exactly.
std::optional<double> AlongRow(const THeightGrid& source, int row, TSpot x) {
    if (!source.Has(x.Lower, row)) {
        return std::nullopt;
    }
    const double a = source.At(x.Lower, row);
    if (x.Weight == 0) {
        return a;
    }
    if (!source.Has(x.Lower + 1, row)) {
        return std::nullopt;
    }
    return a + x.Weight * (source.At(x.Lower + 1, row) - a);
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
            const std::optional<double> upper = AlongRow(source, y.Lower, x);
            if (!upper) {
                continue;
            }
            if (y.Weight == 0) {
                out.Set(column, row, *upper);
                continue;
            }
            const std::optional<double> lower = AlongRow(source, y.Lower + 1, x);
            if (lower) {
                out.Set(column, row, *upper + y.Weight * (*lower - *upper));
            }
        }
    }
    return out;
}
