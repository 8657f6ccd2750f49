/*
 * Fills a trie with one terrain sample per map position and finds a position again by searching
 * with its sample. The code stored with a sample leads from the leaf back to a row and column.
 * Filling and searching need the same pattern, since each bit stands for one of its offsets.
 */
#include "terrain/MapIndex.h"

#include "search/B_DerVectA.h"
#include "terrain/Sample.h"

float AbsAndLeveL(bool match, int32_t /*level*/, float /*score*/) {
    return static_cast<float>((match ? 1 : 0) * 4 - 3);
}

TPoint DecodePosition(int32_t code) {
    // Code 205 gives (2, 3), as 2 * 101 + 3 = 205.
    return {code / MapPositions, code % MapPositions};
}

void BuildMapIndex(TDerevo& trie, const TRaster& raster, const TPointList& pattern) {
    FillMapIndex(trie, raster, pattern, 0);
}

int32_t FillMapIndex(TDerevo& trie, const TRaster& raster, const TPointList& pattern, int32_t from,
                     TJobStop* stop) {
    const TSampler sampler(pattern);
    TArrayBOL sample(static_cast<std::size_t>(sampler.Length()));
    int32_t code = from;
    for (; code < MapPositionCount; ++code) {
        if (stop != nullptr && !stop->Go()) {
            break;
        }
        const TPoint position = DecodePosition(code);
        sampler.Fill(raster, position.X, position.Y, sample);
        trie.AddVector(sample, code); // a sample stored already keeps its first code
    }
    return code;
}

std::optional<int32_t> FixCode(TDerevo& trie, const TRaster& raster, const TPointList& pattern,
                               TPoint local) {
    const auto isPosition = [](int32_t v) { return v >= 0 && v < MapPositions; };
    // A point such as (-1, 0) may still be readable through the raster's border, so the sampler
    // alone would not reject it.
    if (!isPosition(local.X) || !isPosition(local.Y)) {
        return std::nullopt;
    }
    TArrayBOL query;
    TSampler(pattern).Fill(raster, local.X, local.Y, query);
    const TNodeId leaf = trie.SearchNode(query);
    if (leaf == kNoNode) {
        return std::nullopt;
    }
    return trie.Record(leaf).Value;
}
