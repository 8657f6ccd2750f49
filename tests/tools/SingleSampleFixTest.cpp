// The single-sample fix where two neighbouring rows read the sample alike: the first wins.
#include "tools/eval/FixMethods.h"

#include "navigation/MapAtlas.h"
#include "terrain/Home.h"
#include "terrain/Raster.h"

#include <gtest/gtest.h>

#include <memory>

// Terrain everywhere but an empty band of local columns 45 .. 56. The samples of local rows
// 50 and 51 of column k = 50 (offsets -5 .. 5 across) read nothing; row 52 reads one cell, the
// spiral's (5, 5) on column 57, and every row more than a pixel outside 50 .. 51 reads more.
// An empty reading matches rows 50 and 51 alike: the fix is row 50, the first of them, and the
// rows more than 2 px from it read at least 3 cells more.
TEST(SingleSampleFix, OfTwoRowsThatMatchAlikeTheFirstIsTheFix) {
    auto raster = std::make_unique<TRaster>();
    for (int row = 0; row < RasterSize; ++row) {
        for (int column = 0; column < RasterSize; ++column) {
            const int l = column - RasterMargin;
            raster->At(row, column) = l >= 45 && l <= 56 ? 0 : 1;
        }
    }
    const TMapRect rect{100, 100, 100, 100};
    const TMapSite sites[] = {TMapSite{rect, raster.get(), nullptr}};
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(sites, *spiral);
    const auto steering = MakeFixMethod(TNavMethod::Single, atlas, sites, 0, 1);
    const TPoint truth{rect.Left + 50, rect.Top + 50};
    steering->Reset(TPoint{truth.X, truth.Y + 6}); // dead-reckoned 6 px off
    const TNavEstimate& fix = steering->Observe(truth);
    EXPECT_TRUE(fix.Accepted()) << RefusalName(fix.Refusal);
    EXPECT_EQ(fix.Probe, truth);
}
