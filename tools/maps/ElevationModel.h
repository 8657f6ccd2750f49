// An elevation model read through GDAL (GeoTIFF, SRTM .hgt, ASCII grids and whatever else GDAL
// reads): one band of heights. Only windows of it are read, never the whole raster.
#pragma once

#include "tools/maps/HeightGrid.h"
#include "tools/maps/Window.h"

#include <gdal_priv.h>

#include <filesystem>
#include <string>

class TElevationModel {
  public:
    // Opens the file read-only. Raises EInOutError with GDAL's reason when it cannot be opened
    // (missing, unreadable, no raster GDAL knows, a FIFO or device), and EUsage with the reason
    // when it is no elevation model: not one band, a paletted band (its values index colours),
    // complex numbers, or fewer than MinWindowCells cells in either direction.
    explicit TElevationModel(const std::filesystem::path& path);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // GDAL's name of the file's format, as "GTiff" or "SRTMHGT".
    std::string Format() const;

    // The heights of the window (CheckWindow's refusals first) on a grid of width x height cells.
    // A window of at most that many cells in both directions is read whole and resampled up
    // bilinearly (Resample.h); a larger one is read by GDAL at the grid's size, nearest
    // neighbour, so that GDAL reads only the blocks (or overviews) that the grid's cells need. A
    // cell without a height is one at the band's no-data value, one GDAL's mask marks invalid, or
    // not a number. Raises EInOutError when GDAL cannot read it.
    THeightGrid Read(const TWindow& window, int width, int height) const;

  private:
    // The window read by GDAL at width x height cells, nearest neighbour.
    THeightGrid ReadCells(const TWindow& window, int width, int height) const;
    // Raises EInOutError naming the file, `what` and GDAL's last message.
    [[noreturn]] void Fail(const std::string& what) const;

    std::string FName;
    GDALDatasetUniquePtr FDataset;   // closes the dataset
    GDALRasterBand* FBand = nullptr; // owned by the dataset
    int FWidth = 0;
    int FHeight = 0;
};
