/*
 * Opens a raster through GDAL, refuses what cannot serve as one band of real heights, and reads
 * windows of it into height grids. The constructor makes the checks of the raster, so the reading
 * methods can rely on the band and the sizes it stored. Read picks the sampling and leaves the
 * transfer to ReadCells, which merges the ways a raster can mark a cell as empty into one flag per
 * cell. GDAL's errors are kept as messages rather than printed, so each is cleared before an
 * operation and fetched right after a failure.
 */
#include "tools/maps/ElevationModel.h"

#include "platform/core/Errors.h"
#include "tools/eval/Usage.h"
#include "tools/maps/Resample.h"

#include <cpl_error.h>

#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

// GDAL's cache of raster blocks; it holds at most this much, however large the raster.
constexpr int64_t BlockCacheBytes = 64LL << 20;

// Registers GDAL's formats once; GDAL's messages are taken as the reasons of refusals instead of
// being printed.
void PrepareGdal() {
    static std::once_flag once;
    std::call_once(once, [] {
        GDALAllRegister();
        GDALSetCacheMax64(BlockCacheBytes);
        // The quiet handler drops the printing but GDAL still records the last message, which
        // LastGdalMessage reads.
        CPLSetErrorHandler(CPLQuietErrorHandler);
    });
}

std::string LastGdalMessage() {
    const std::string message = CPLGetLastErrorMsg();
    return message.empty() ? "GDAL gives no reason" : message;
}

} // namespace

TElevationModel::TElevationModel(const std::filesystem::path& path) : FName(path.string()) {
    PrepareGdal();
    // The error_code overload does not throw. A missing path, or one that cannot be examined,
    // passes this test and is left to GDAL, whose message then gives the reason.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A folder may be a raster (some formats are folders); a FIFO or a device would block.
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status)) {
        throw EInOutError("Cannot open \"" + FName + "\": not a regular file");
    }
    // Clears any message of an earlier operation, so that Fail cannot quote a stale one.
    CPLErrorReset();
    // GDAL_OF_VERBOSE_ERROR makes GDAL record an error when no driver recognises the file; without
    // it Open could return null with no reason to show.
    FDataset.reset(GDALDataset::Open(FName.c_str(),
                                     GDAL_OF_RASTER | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR));
    if (!FDataset) {
        Fail("Cannot open");
    }
    const std::string refused = "\"" + FName + "\" is not an elevation model: ";
    const int bands = FDataset->GetRasterCount();
    if (bands != 1) {
        throw EUsage(refused +
                     (bands == 0
                          ? std::string("it has no raster band")
                          : "it has " + std::to_string(bands) +
                                " bands (a picture of colours?); an elevation model has one"));
    }
    // GDAL numbers bands from 1. The count must be checked before this, as the band is used at
    // once.
    FBand = FDataset->GetRasterBand(1);
    // Either sign of a palette is enough: a table attached to the band, or the band declared as
    // palette indices.
    if (FBand->GetColorTable() != nullptr || FBand->GetColorInterpretation() == GCI_PaletteIndex) {
        throw EUsage(refused + "its band is paletted: its values index colours, not heights");
    }
    // ReadCells asks for GDT_Float64, which has no room for the imaginary part of a complex value.
    const GDALDataType type = FBand->GetRasterDataType();
    if (type == GDT_Unknown || GDALDataTypeIsComplex(type) != 0) {
        throw EUsage(refused + "its band holds " + GDALGetDataTypeName(type) +
                     " values, not real numbers");
    }
    FWidth = FDataset->GetRasterXSize();
    FHeight = FDataset->GetRasterYSize();
    if (FWidth < MinWindowCells || FHeight < MinWindowCells) {
        throw EUsage(refused + "it has " + std::to_string(FWidth) + " x " +
                     std::to_string(FHeight) + " cells, too few for a contour (" +
                     std::to_string(MinWindowCells) + " x " + std::to_string(MinWindowCells) +
                     " at least)");
    }
}

std::string TElevationModel::Format() const {
    GDALDriver* driver = FDataset->GetDriver();
    return driver == nullptr ? "" : driver->GetDescription();
}

// On a 400 x 100 grid, a window of 200 x 50 is read cell for cell and interpolated. One of 800 x
// 80 is too wide, so GDAL does both directions: it skips columns and repeats rows. CheckWindow
// comes first so that GDAL is not asked for cells outside the raster.
THeightGrid TElevationModel::Read(const TWindow& window, int width, int height) const {
    CheckWindow(window, FWidth, FHeight);
    if (window.Width <= width && window.Height <= height) {
        return ResampleBilinear(ReadCells(window, window.Width, window.Height), width, height);
    }
    return ReadCells(window, width, height);
}

// The heights and the mask are read with the same window, size and sampling, so that entry i of
// both describes the same cell.
THeightGrid TElevationModel::ReadCells(const TWindow& window, int width, int height) const {
    THeightGrid grid(width, height);
    std::vector<double> values(grid.Heights.size());
    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    // Nearest neighbour yields values the raster stores, so the comparison with the no-data value
    // below keeps its meaning; averaging could blend that value into real heights.
    extra.eResampleAlg = GRIORA_NearestNeighbour;
    CPLErrorReset();
    // The two zeros ask for tightly packed rows, which matches the row-major layout of the grid.
    if (FBand->RasterIO(GF_Read, window.X, window.Y, window.Width, window.Height, values.data(),
                        width, height, GDT_Float64, 0, 0, &extra) != CE_None) {
        Fail("Cannot read the heights of");
    }
    // The no-data value alone, when GDAL's mask comes from it; otherwise the mask itself.
    const int maskFlags = FBand->GetMaskFlags();
    std::vector<uint8_t> mask;
    // An empty mask means there is nothing more to test: either all cells are valid, or the loop's
    // comparison with the no-data value does the work. That saves a second read.
    if ((maskFlags & (GMF_ALL_VALID | GMF_NODATA)) == 0) {
        mask.resize(values.size());
        if (FBand->GetMaskBand()->RasterIO(GF_Read, window.X, window.Y, window.Width, window.Height,
                                           mask.data(), width, height, GDT_Byte, 0, 0,
                                           &extra) != CE_None) {
            Fail("Cannot read the mask of");
        }
    }
    // GetNoDataValue returns a number even when the band declares none, so the flag must be looked
    // at before the value.
    int hasNoData = 0;
    const double noData = FBand->GetNoDataValue(&hasNoData);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        const bool known =
            !std::isnan(v) && !(hasNoData != 0 && v == noData) && (mask.empty() || mask[i] != 0);
        // Unknown cells store 0 instead of the no-data value or NaN. A no-data value of NaN is
        // caught by isnan, since NaN equals nothing.
        grid.Heights[i] = known ? v : 0;
        grid.Known[i] = known ? 1 : 0;
    }
    return grid;
}

// Call it straight after the failing GDAL call, before another one can replace the message.
void TElevationModel::Fail(const std::string& what) const {
    throw EInOutError(what + " \"" + FName + "\": " + LastGdalMessage());
}
