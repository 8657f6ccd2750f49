// Building several map indexes at once: each trie is filled from its raster on a worker thread
// of its own (at most as many threads as the machine has cores), so that start-up waits for the
// slowest trie rather than for their sum. Each trie receives the same samples in the same order
// as BuildMapIndex gives them, so the tries come out the same.
#pragma once

#include "platform/core/Types.h"
#include "terrain/ArrayTypes.h"
#include "terrain/Raster.h"

#include <cstddef>

class TDerevo;

// Fills tries[m] from rasters[m] for m in 0 .. count - 1, as BuildMapIndex does. The tries must
// not be used elsewhere meanwhile, and their events must not need the calling thread (the
// record-keeping handlers of a new trie do not). An exception from a build is rethrown here,
// the one of the lowest m first, after every build has ended.
void BuildMapIndexes(TDerevo* const* tries, const TRaster* rasters, std::size_t count,
                     const TPointList& pattern);
