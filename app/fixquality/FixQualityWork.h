// The fix quality of the maps worked out off the window's thread: 9,801 searches per map take
// longer than a tick. A background job (platform/core/BackgroundJob.h) takes the maps asked for,
// in turn, each over a trie of its own built from its copy of the map's raster (the program's
// tries serve the ticks meanwhile), and leaves each map's figures and picture for the window to
// collect.
#pragma once

#include "platform/core/BackgroundJob.h"
#include "terrain/FixQuality.h"
#include "terrain/MapCopy.h"
#include "terrain/PositionFix.h"

#include <QImage>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct TMapQuality {
    std::unique_ptr<const TMapFixQuality> Quality; // null when the map could not be worked out
    QImage Picture;                                // at the scale asked for
    int Scale = 0;
};

class TFixQualityWork {
  public:
    // Works on copies of the maps' rasters and of the spiral. `ready` runs on the job's thread
    // each time a map is done.
    TFixQualityWork(const std::vector<TMapSite>& maps, const TPointList& spiral,
                    std::function<void()> ready);
    // Abandons the work: the job stops at its next step and is waited for.
    ~TFixQualityWork();
    TFixQualityWork(const TFixQualityWork&) = delete;
    TFixQualityWork& operator=(const TFixQualityWork&) = delete;

    // Asks for map index m (0 ..), before the maps asked for earlier when `first`; pictures are
    // drawn at `scale`. A map done or under way is not asked for again. Raises the failure of a
    // job that cannot start its thread.
    void Ask(std::size_t m, int scale, bool first);
    // Map m when it is done; null before.
    const TMapQuality* Done(std::size_t m) const;
    // Map m, asked for first if need be and waited for, the job at the caller's priority
    // meanwhile.
    const TMapQuality& Wait(std::size_t m, int scale);
    // The job's steps so far and since it was asked to stop (none before it ran).
    int64_t Steps() const { return FJob ? FJob->Steps() : 0; }
    int64_t StepsAfterStop() const { return FJob ? FJob->StepsAfterStop() : 0; }
    // Stops the job at its next step, as destruction does.
    void Stop();

  private:
    // The job's work: the maps asked for, until none is left.
    void Run(TJobStop& stop);
    // Works out map m at scale.
    std::unique_ptr<TMapQuality> Work(std::size_t m, int scale, TJobStop& stop) const;

    TMapCopy FMaps;
    TPointList FSpiral;
    std::function<void()> FReady;
    mutable std::mutex FMutex;
    std::condition_variable FDone;
    std::deque<std::size_t> FAsked;
    std::vector<bool> FTaken; // asked for, under way or done
    std::vector<std::unique_ptr<TMapQuality>> FResults;
    int FScale = 1;
    bool FRunning = false;       // the job takes the maps asked for
    std::exception_ptr FFailure; // of a job whose thread did not start
    // Last: its destruction stops the work that reads the members above.
    std::unique_ptr<TBackgroundJob> FJob;
};
