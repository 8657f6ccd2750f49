// Building several map indexes at once: each trie is filled from its raster on a worker thread
// of its own (at most as many threads as the machine has cores), so that start-up waits for the
// slowest trie rather than for their sum. Each trie receives the same samples in the same order
// as BuildMapIndex gives them, so the tries come out the same.
#pragma once

#include "platform/core/Types.h"
#include "terrain/ArrayTypes.h"
#include "terrain/Raster.h"

#include <cstddef>
#include <exception>
#include <thread>

class TDerevo;

// Fills tries[m] from rasters[m] for m in 0 .. count - 1, as BuildMapIndex does. The tries must
// not be used elsewhere meanwhile, and their events must not need the calling thread (the
// record-keeping handlers of a new trie do not). An exception from a build is rethrown here,
// the one of the lowest m first, after every build has ended. A background build runs its
// threads at a lower priority, so that the program's other threads go first.
void BuildMapIndexes(TDerevo* const* tries, const TRaster* rasters, std::size_t count,
                     const TPointList& pattern, bool background = false);

// BuildMapIndexes on a thread of its own, started at construction, so that the caller goes on
// meanwhile. The tries, rasters and pattern must outlive the build and stay untouched until
// Wait() has returned; destruction waits for the build too.
class TBackgroundMapIndexBuild {
  public:
    TBackgroundMapIndexBuild(TDerevo* const* tries, const TRaster* rasters, std::size_t count,
                             const TPointList& pattern);
    ~TBackgroundMapIndexBuild();
    TBackgroundMapIndexBuild(const TBackgroundMapIndexBuild&) = delete;
    TBackgroundMapIndexBuild& operator=(const TBackgroundMapIndexBuild&) = delete;

    // Waits for the build to end and rethrows its exception, if any, at the first call.
    void Wait();

  private:
    std::exception_ptr FFailure;
    std::thread FThread;
};
