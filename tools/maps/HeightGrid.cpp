/*
 * Keeps heights beside a parallel array of flags, so that a height of 0 and no height stay
 * distinct. Index is where a cell's coordinates are checked and turned into a position, and the
 * cell accessors go through it; KnownRange walks both arrays directly.
 */
#include "tools/maps/HeightGrid.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

// Known takes its size from Heights, which works because Heights is declared before it and members
// are initialised in that order.
THeightGrid::THeightGrid(int width, int height)
    : Width(width), Height(height),
      Heights(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0),
      Known(Heights.size(), 0) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("A grid cannot be " + std::to_string(width) + " x " +
                                    std::to_string(height) + " cells");
    }
}

std::size_t THeightGrid::Index(int column, int row) const {
    if (column < 0 || column >= Width || row < 0 || row >= Height) {
        throw std::out_of_range("Cell (" + std::to_string(column) + ", " + std::to_string(row) +
                                ") lies outside a grid of " + std::to_string(Width) + " x " +
                                std::to_string(Height));
    }
    // Both factors are widened before multiplying, so a large grid does not overflow int. In a
    // grid 400 wide, column 3 of row 2 is 2 * 400 + 3 = 803.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(Width) +
           static_cast<std::size_t>(column);
}

void THeightGrid::Set(int column, int row, double height) {
    const std::size_t i = Index(column, row);
    Heights[i] = height;
    Known[i] = 1;
}

std::optional<THeightRange> KnownRange(const THeightGrid& grid) {
    std::optional<THeightRange> range;
    for (std::size_t i = 0; i < grid.Heights.size(); ++i) {
        if (grid.Known[i] == 0) {
            continue;
        }
        const double h = grid.Heights[i];
        // The first known height starts the range; starting from 0 would stretch it for a grid
        // lying wholly above or below zero.
        if (!range) {
            range = THeightRange{h, h};
        } else {
            range->Low = std::min(range->Low, h);
            range->High = std::max(range->High, h);
        }
    }
    return range;
}

std::string HeightText(double height) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", height);
    return text;
}
