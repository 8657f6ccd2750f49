// Heights on a grid of cells, as read from an elevation model: a cell may hold no height (the
// model's no-data cells), which draws as background.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct THeightGrid {
    THeightGrid() = default;
    // A grid of width x height cells without heights.
    THeightGrid(int width, int height);

    int Width = 0;
    int Height = 0;
    std::vector<double> Heights; // row-major, top row first
    std::vector<uint8_t> Known;  // 1 where the cell holds a height

    // Checked access: column 0 .. Width - 1, row 0 .. Height - 1, else std::out_of_range.
    std::size_t Index(int column, int row) const;
    bool Has(int column, int row) const { return Known[Index(column, row)] != 0; }
    double At(int column, int row) const { return Heights[Index(column, row)]; }
    void Set(int column, int row, double height);
};

struct THeightRange {
    double Low = 0;
    double High = 0;
};

// A height or an interval as the tool prints it: up to ten significant digits, no trailing zeros.
std::string HeightText(double height);

// The lowest and highest height of the grid; none when no cell holds one.
std::optional<THeightRange> KnownRange(const THeightGrid& grid);
