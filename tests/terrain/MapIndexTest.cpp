/*
 * Builds a trie from a raster's samples and checks which position code a search for a sample
 * returns. A position is a row and a column, each 0 to 100, packed as row * 101 + column. Equal
 * samples keep the code stored first, so a fix may name an earlier position that looks the same.
 * Fix samples the raster that Build has kept, so Build comes first unless an empty trie is wanted.
 */
#include "terrain/MapIndex.h"
#include "TerrainFixtures.h"
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "search/B_DerVectA.h"
#include "terrain/Home.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Picture area all 0 but for the cell at row 60, column 40; border all 1. The first
// position in build order whose cells all lie in the picture area is (4, 5).
TRaster SingleCellInOnesBorder() {
    // Ones in the border keep samples near the edge from being all zero, so the first all-zero
    // position is not simply (0, 0). Position (k, l) is cell (k + 10, l + 10), which puts the
    // marked cell at position (50, 30).
    TRaster raster;
    raster.Cells.fill(1);
    for (int row = 10; row <= 110; ++row) {
        for (int column = 10; column <= 110; ++column) {
            raster.At(row, column) = 0;
        }
    }
    raster.At(60, 40) = 1;
    return raster;
}

class MapIndexTest : public testing::Test {
  protected:
    void Build(const TRaster& raster) {
        Raster = raster;
        Trie.OnCost = AbsAndLeveL;
        BuildMapIndex(Trie, Raster, *Pattern);
    }
    std::optional<int32_t> Fix(int x, int y) { return FixCode(Trie, Raster, *Pattern, {x, y}); }

    // Declared before the handler that writes to it, and so destroyed after it; messages raised
    // while Owner is destroyed still find a live vector.
    std::vector<std::string> Messages;
    TScopedMessageHandler Recorder{[this](const std::string& text) { Messages.push_back(text); }};
    TComponent Owner{nullptr};
    TDerevo& Trie = *new TDerevo(&Owner); // owned by Owner
    std::unique_ptr<TPointList> Pattern = MakeSpiral(100);
    TRaster Raster;
};
} // namespace

TEST(MapIndex, CodesDecodeIntoRowAndColumnPositions) {
    struct Case {
        int32_t Code;
        TPoint Position;
    };
    const Case cases[] = {
        {0, {0, 0}}, {100, {0, 100}}, {101, {1, 0}}, {5150, {50, 100}}, {10200, {100, 100}}};
    for (const Case& c : cases) {
        EXPECT_EQ(DecodePosition(c.Code), c.Position) << c.Code;
        EXPECT_EQ(PositionCode(c.Position.X, c.Position.Y), c.Code);
    }
}

TEST(MapIndex, BranchScoreIsOneForAMatchAndMinusThreeOtherwise) {
    EXPECT_EQ(AbsAndLeveL(true, 0, 0.0f), 1.0f);
    EXPECT_EQ(AbsAndLeveL(true, 57, -12.5f), 1.0f);
    EXPECT_EQ(AbsAndLeveL(false, 0, 0.0f), -3.0f);
    EXPECT_EQ(AbsAndLeveL(false, 99, 1e6f), -3.0f);
}

TEST_F(MapIndexTest, UniformRasterStoresOneVectorUnderCodeZeroWithoutMessages) {
    Build(TRaster{});
    EXPECT_EQ(Trie.NodeCount(), 1 + 2 * 100);
    EXPECT_EQ(Fix(0, 0), 0);
    EXPECT_EQ(Fix(77, 13), 0);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(MapIndexTest, PositionWithASampleOfItsOwnIsFoundAtItself) {
    Build(SingleCellInOnesBorder());
    // The marked cell lies one column to the left of this centre, an offset at which no other
    // position sees it.
    EXPECT_EQ(Fix(50, 31), PositionCode(50, 31));
    EXPECT_EQ(Fix(51, 30), PositionCode(51, 30));
    EXPECT_EQ(Fix(2, 0), PositionCode(2, 0)); // takes in cells of the border
}

TEST_F(MapIndexTest, AllZeroPositionsResolveToTheFirstInBuildOrder) {
    Build(SingleCellInOnesBorder());
    // This sample is centred on the marked cell, which the spiral leaves out, so it is all zero
    // too. The code found is 4 * 101 + 5 = 409.
    EXPECT_EQ(Fix(50, 30), PositionCode(4, 5));
    EXPECT_EQ(Fix(30, 50), PositionCode(4, 5));
    EXPECT_EQ(Fix(95, 95), PositionCode(4, 5));
    EXPECT_EQ(Fix(4, 5), PositionCode(4, 5));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(MapIndexTest, ProbeQueryIsCentredOnTheMirroredPixel) {
    TFixedSeed fixed(4);
    TRaster raster;
    FillRaster(raster, PictureWithPixel(60, 21)); // column 60, row 21
    Build(raster);
    EXPECT_EQ(Fix(20, 60), PositionCode(20, 60));
    const TPoint r = DecodePosition(*Fix(20, 60));
    EXPECT_EQ(r, (TPoint{20, 60}));
}

TEST_F(MapIndexTest, PointOutsideTheMapPositionsIsRejected) {
    Build(SingleCellInOnesBorder());
    // Packed without a range check, (5, 101) would give 606, which is the code of (6, 0).
    for (const TPoint p : {TPoint{-1, 5}, TPoint{101, 0}, TPoint{5, 101}, TPoint{0, -1}}) {
        EXPECT_EQ(FixCode(Trie, Raster, *Pattern, p), std::nullopt) << p.X << "," << p.Y;
    }
    EXPECT_EQ(Fix(100, 100), PositionCode(100, 100));
}

TEST_F(MapIndexTest, SearchThatYieldsNoNodeGivesNoCode) {
    // Set by hand, since Build would also fill the trie.
    Raster = SingleCellInOnesBorder();
    Trie.OnCost = AbsAndLeveL; // nothing stored: the search runs out of candidates
    EXPECT_EQ(Fix(50, 31), std::nullopt);
}
