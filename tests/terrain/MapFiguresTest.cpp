// The figures of the map index on hand-made rasters whose samples can be counted: distinct
// samples, trie nodes, all-zero samples and probe positions with a sample of their own.
#include "platform/core/Component.h"
#include "search/B_DerVectA.h"
#include "terrain/Home.h"
#include "terrain/MapIndex.h"
#include "terrain/Sample.h"

#include <gtest/gtest.h>

#include <bitset>
#include <functional>
#include <ostream>
#include <string>
#include <unordered_map>

namespace {
struct TFigures {
    int Distinct = 0;    // distinct samples of the 10,201 positions
    long long Nodes = 0; // nodes of the trie
    int AllZero = 0;     // positions whose sample is all zero
    int OwnSample = 0;   // probe points (k, l in 1 .. 99) whose sample nobody else has
};

TFigures Measure(const TRaster& raster) {
    const auto pattern = MakeSpiral(100);
    const TSampler sampler(*pattern);
    TArrayBOL sample;
    std::unordered_map<std::bitset<100>, int> positions;
    std::vector<std::bitset<100>> samples;
    for (int k = 0; k <= 100; ++k) {
        for (int l = 0; l <= 100; ++l) {
            sampler.Fill(raster, k, l, sample);
            std::bitset<100> bits;
            for (std::size_t b = 0; b < 100; ++b) {
                bits[b] = sample[b];
            }
            ++positions[bits];
            samples.push_back(bits);
        }
    }
    TFigures figures;
    figures.Distinct = static_cast<int>(positions.size());
    figures.AllZero = positions[std::bitset<100>()];
    for (int k = 1; k <= 99; ++k) {
        for (int l = 1; l <= 99; ++l) {
            figures.OwnSample +=
                positions[samples[static_cast<std::size_t>(PositionCode(k, l))]] == 1;
        }
    }
    TComponent owner(nullptr);
    auto& trie = *new TDerevo(&owner); // owned by owner
    trie.OnCost = AbsAndLeveL;
    BuildMapIndex(trie, raster, *pattern);
    figures.Nodes = trie.NodeCount();
    EXPECT_EQ(trie.VectorCount(), figures.Distinct); // each distinct sample stored once
    return figures;
}
struct TFiguresCase {
    std::string Name;
    std::function<void(TRaster&)> Draw; // on a raster of background cells, border included
    TFigures Expected;
};

void PrintTo(const TFiguresCase& c, std::ostream* os) {
    *os << c.Name;
}

class MapFigures : public ::testing::TestWithParam<TFiguresCase> {};
} // namespace

// The 100-cell spiral is the 80 cells of the square rings 1 .. 4 around the centre (offsets -4
// .. 4, the centre left out) and 20 cells of ring 5: (-4 .. 5, -5), then (5, -4 .. 5). A stored
// vector of 100 bits adds, for every node on its path above depth 100 that had no children, a
// pair of them: a trie of the all-zero vector and vectors with one set bit b_i has
// 1 + 2 (100 + sum of (99 - b_i)) nodes, the all-zero path and each vector's path below its bit.
TEST_P(MapFigures, AreTheCountedOnes) {
    TRaster raster;
    GetParam().Draw(raster);
    const TFigures f = Measure(raster);
    const TFigures& e = GetParam().Expected;
    EXPECT_EQ(f.Distinct, e.Distinct);
    EXPECT_EQ(f.Nodes, e.Nodes);
    EXPECT_EQ(f.AllZero, e.AllZero);
    EXPECT_EQ(f.OwnSample, e.OwnSample);
}

INSTANTIATE_TEST_SUITE_P(
    HandMade, MapFigures,
    ::testing::Values(
        // Cell (60, 60), position (50, 50): each of the 100 positions (50 - X, 50 - Y), all of
        // them probes, reads it at its own bit, and the other 10,101 positions read nothing.
        // Bits b = 0 .. 99 give 1 + 2 (100 + 4,950) nodes.
        TFiguresCase{"OneCellInTheMiddle", [](TRaster& r) { r.At(60, 60) = 1; },
                     TFigures{101, 10101, 10101, 100}},
        // Cell (6, 10), position (-4, 0): read only by positions (0, l), l = 0 .. 5, at the
        // offsets (-4, -l), bits 75 .. 79 of ring 4 and 80, the first of ring 5; none of them
        // is a probe. 1 + 2 (100 + 24 + 23 + 22 + 21 + 20 + 19) nodes.
        TFiguresCase{"OneCellAboveTheFirstRow", [](TRaster& r) { r.At(6, 10) = 1; },
                     TFigures{7, 459, 10195, 0}},
        // Cell (116, 6), one row below every position's reach (rows 6 .. 115): the index of
        // the 10,201 positions holds the all-zero sample alone.
        TFiguresCase{"OneCellNoPositionReads", [](TRaster& r) { r.At(116, 6) = 1; },
                     TFigures{1, 201, 10201, 0}},
        // Terrain everywhere: every position reads all 100 cells, one vector of 1 + 2 * 100
        // nodes.
        TFiguresCase{"TerrainEverywhere", [](TRaster& r) { r.Cells.fill(1); },
                     TFigures{1, 201, 0, 0}}),
    [](const auto& info) { return info.param.Name; });
