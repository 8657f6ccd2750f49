/*
 * Turns a grid of heights into a picture of contour lines and picks the interval between the
 * levels. Counting and drawing rest on the same quantity, floor(height / interval): two heights
 * have a level between them exactly when their floors differ. A range in which LevelsWithin counts
 * 0 therefore gives a drawing of plain background.
 */
#include "tools/maps/Contours.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int64_t WantedLevels = 10;
constexpr double IndexEvery = 5;
// Far more levels than cells, yet exactly held by a double and an int64_t.
constexpr double MostLevels = 1e15;

} // namespace

// A level equal to High counts and one equal to Low does not: heights 10 to 50 at interval 10 give
// 5 - 1 = 4 levels, namely 20, 30, 40 and 50.
int64_t LevelsWithin(const THeightRange& range, double interval) {
    const double count = std::floor(range.High / interval) - std::floor(range.Low / interval);
    // The negated comparison also refuses NaN, which an interval of 0 gives as infinity minus
    // infinity. The upper bound keeps the cast to int64_t defined.
    if (!(count >= 0) || count > MostLevels) {
        throw std::invalid_argument("Too many contour levels");
    }
    return static_cast<int64_t>(count);
}

double ContourInterval(const THeightRange& range) {
    const double span = range.High - range.Low;
    if (!(span > 0) || !std::isfinite(span)) {
        throw std::invalid_argument("A flat or unbounded range has no contour interval");
    }
    // The power of ten at or below a tenth of the span. For heights 0 to 430 that is 43 per level,
    // so 10; among the candidates from 1 to 500, interval 50 gives 8 levels, a miss of 2, and wins
    // over 25 with 17 levels and 100 with 4.
    const double decade = std::pow(10.0, std::floor(std::log10(span / WantedLevels)));
    double best = 0;
    int64_t bestMiss = 0;
    for (double power : {decade / 10, decade, decade * 10}) {
        for (double mantissa : {1.0, 2.0, 2.5, 5.0}) {
            const double interval = mantissa * power;
            const int64_t levels = LevelsWithin(range, interval);
            const int64_t miss =
                levels > WantedLevels ? levels - WantedLevels : WantedLevels - levels;
            // A best of 0 marks that nothing is chosen yet. The candidates come in ascending
            // order, so <= lets the larger of two equally close intervals win.
            if (best == 0 || miss <= bestMiss) {
                best = interval;
                bestMiss = miss;
            }
        }
    }
    return best;
}

std::vector<int32_t> DrawContours(const THeightGrid& grid, double interval) {
    if (!(interval > 0) || !std::isfinite(interval)) {
        throw std::invalid_argument("A contour interval must be a positive number");
    }
    std::vector<int32_t> colours(grid.Heights.size(), ContourBackground);
    constexpr std::array<std::array<int, 2>, 4> neighbours = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    for (int row = 0; row < grid.Height; ++row) {
        for (int column = 0; column < grid.Width; ++column) {
            // An unknown cell may still store a number, so Has must be asked before At.
            if (!grid.Has(column, row)) {
                continue;
            }
            // floor rather than truncation keeps level 0 visible: at interval 10, heights -5 and 5
            // fall in bands -1 and 0, where truncation would put both in 0.
            const double level = std::floor(grid.At(column, row) / interval);
            bool lit = false;
            for (const auto& [dx, dy] : neighbours) {
                const int c = column + dx;
                const int r = row + dy;
                // The order of the tests matters: Has and At throw outside the grid, so the bounds
                // come first, and short-circuiting skips the rest.
                lit = lit || (c >= 0 && c < grid.Width && r >= 0 && r < grid.Height &&
                              grid.Has(c, r) && std::floor(grid.At(c, r) / interval) < level);
            }
            if (lit) {
                // The colour follows the highest level at or below the cell, even when the step to
                // the neighbour crosses several. Below zero it works too: fmod(-5, 5) is -0, which
                // equals 0.
                const bool index = std::fmod(level, IndexEvery) == 0;
                colours[grid.Index(column, row)] = index ? IndexContourColour : ContourColour;
            }
        }
    }
    return colours;
}
