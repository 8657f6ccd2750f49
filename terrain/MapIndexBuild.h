// Building several map indexes at once: each trie is filled from its raster on a worker thread
// of its own (at most as many threads as the machine has cores), so that start-up waits for the
// slowest trie rather than for their sum. Each trie receives the same samples in the same order
// as BuildMapIndex gives them, so the tries come out the same.
#pragma once

#include "platform/core/Types.h"
#include "terrain/ArrayTypes.h"
#include "terrain/Raster.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

class TDerevo;
class TMapIndexJobs;

// Fills tries[m] from rasters[m] for m in 0 .. count - 1, as BuildMapIndex does. The tries must
// not be used elsewhere meanwhile, and their events must not need the calling thread (the
// record-keeping handlers of a new trie do not). An exception from a build is rethrown here,
// the one of the lowest m first, after every build has ended. A helper thread that cannot start
// leaves its share to the others.
void BuildMapIndexes(TDerevo* const* tries, const TRaster* rasters, std::size_t count,
                     const TPointList& pattern);

// BuildMapIndexes on a thread of its own, started at construction, so that the caller goes on
// meanwhile. Its threads run at a lower priority, so that the program's other threads go first;
// whoever waits for the build takes over what is left of it at its own priority (the threads of
// lower priority stop at their next sample and the waiter goes on from there, with helpers of
// its own). The tries, rasters and pattern must outlive the build and stay untouched until
// Wait() has returned; destruction waits for the build too. A thread that cannot start makes
// the build fail as a failing trie does.
class TBackgroundMapIndexBuild {
  public:
    TBackgroundMapIndexBuild(TDerevo* const* tries, const TRaster* rasters, std::size_t count,
                             const TPointList& pattern);
    ~TBackgroundMapIndexBuild();
    TBackgroundMapIndexBuild(const TBackgroundMapIndexBuild&) = delete;
    TBackgroundMapIndexBuild& operator=(const TBackgroundMapIndexBuild&) = delete;

    // Finishes the build and rethrows its exception, if any, at the first call.
    void Wait();
    // Whether a wait has begun: from then on the build's own threads stop.
    bool Hurried() const { return FHurry.load(); }

  private:
    std::atomic<bool> FHurry{false};
    std::unique_ptr<TMapIndexJobs> FJobs;
    std::exception_ptr FFailure;
    std::thread FThread;
};

// Starts a thread that runs `work`, or throws (std::system_error) as std::thread does.
using TThreadStart = std::function<std::thread(std::function<void()> work)>;

// While it lives, the index builds start their threads with `start` (tests make starts fail).
class TScopedThreadStart {
  public:
    explicit TScopedThreadStart(TThreadStart start);
    ~TScopedThreadStart();
    TScopedThreadStart(const TScopedThreadStart&) = delete;
    TScopedThreadStart& operator=(const TScopedThreadStart&) = delete;

  private:
    TThreadStart FPrevious;
};
