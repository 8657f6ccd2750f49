// Building several map indexes at once: each trie is filled from its raster on a worker thread
// of its own (at most as many threads as the machine has cores), so that start-up waits for the
// slowest trie rather than for their sum. Each trie receives the same samples in the same order
// as BuildMapIndex gives them, so the tries come out the same.
#pragma once

#include "platform/core/BackgroundJob.h"
#include "platform/core/Types.h"
#include "terrain/ArrayTypes.h"
#include "terrain/Raster.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>

class TDerevo;
class TMapIndexJobs;

// Fills tries[m] from rasters[m] for m in 0 .. count - 1, as BuildMapIndex does. The tries must
// not be used elsewhere meanwhile, and their events must not need the calling thread (the
// record-keeping handlers of a new trie do not). An exception from a build is rethrown here,
// the one of the lowest m first, after every build has ended. A helper thread that cannot start
// leaves its share to the others.
void BuildMapIndexes(TDerevo* const* tries, const TRaster* rasters, std::size_t count,
                     const TPointList& pattern);

// BuildMapIndexes as a background job (platform/core/BackgroundJob.h), started at construction,
// so that the caller goes on meanwhile: it works on copies of the rasters and the pattern, below
// the caller's priority. Whoever waits for it takes over what is left at its own priority (the
// job's threads stop at their next sample and the waiter goes on from there, with helpers of
// its own). Destroyed unwaited, it is abandoned: its threads stop at their next sample and the
// tries stay part-filled. The tries must outlive the build and stay untouched until Wait() has
// returned. A thread that cannot start makes the build fail as a failing trie does.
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
    bool Hurried() const;
    // Abandons the build, as destruction does: its threads stop at their next sample.
    void Abandon();
    // Whether the build was asked to stop (abandoned, or taken over by a wait).
    bool Stopping() const;
    // Samples offered by the job's threads so far, and after it was asked to stop.
    int64_t Steps() const;
    int64_t StepsAfterStop() const;

  private:
    std::unique_ptr<TMapIndexJobs> FJobs;
    std::exception_ptr FFailure;
    std::atomic<bool> FWaited{false};
    // Last: its destruction stops the threads that use FJobs.
    std::unique_ptr<TBackgroundJob> FJob;
};
