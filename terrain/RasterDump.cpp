/*
 * Writes a raster as comma-ended numbers, one row per line, with line ends put before the rows,
 * not after them.
 */
#include "terrain/RasterDump.h"

#include <string>

void DumpRaster(TTextFile& file, const TRaster& raster) {
    file.WriteLn();
    std::string line;
    for (int row = 0; row < RasterSize; ++row) {
        file.WriteLn();
        line.clear();
        for (int column = 0; column < RasterSize; ++column) {
            line += std::to_string(raster.At(row, column));
            line += ',';
        }
        file.Write(line);
    }
}
