// The fix quality of the maps worked out off the window's thread: 9,801 searches per map take
// longer than a tick. One worker thread of lower priority takes the maps asked for, in turn,
// each over a trie of its own built from the map's raster (the program's tries serve the ticks
// meanwhile), and leaves each map's figures and picture for the window to collect.
#pragma once

#include "terrain/FixQuality.h"
#include "terrain/PositionFix.h"

#include <QImage>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct TMapQuality {
    std::unique_ptr<const TMapFixQuality> Quality; // null when the map could not be worked out
    QImage Picture;                                // at the scale asked for
    int Scale = 0;
};

class TFixQualityWork {
  public:
    // The maps' rasters and the spiral must outlive the work. `ready` runs on the worker thread
    // each time a map is done.
    TFixQualityWork(const std::vector<TMapSite>& maps, const TPointList& spiral,
                    std::function<void()> ready);
    // Stops the worker at its next stop and waits for it.
    ~TFixQualityWork();
    TFixQualityWork(const TFixQualityWork&) = delete;
    TFixQualityWork& operator=(const TFixQualityWork&) = delete;

    // Asks for map index m (0 ..), before the maps asked for earlier when `first`; pictures are
    // drawn at `scale`. A map done or under way is not asked for again.
    void Ask(std::size_t m, int scale, bool first);
    // Map m when it is done; null before.
    const TMapQuality* Done(std::size_t m) const;
    // Map m, asked for first if need be and waited for.
    const TMapQuality& Wait(std::size_t m, int scale);

  private:
    void Run();

    std::vector<TMapSite> FMaps;
    const TPointList& FSpiral;
    std::function<void()> FReady;
    mutable std::mutex FMutex;
    std::condition_variable FDone;
    std::deque<std::size_t> FAsked;
    std::vector<bool> FTaken; // asked for, under way or done
    std::vector<std::unique_ptr<TMapQuality>> FResults;
    int FScale = 1;
    bool FRunning = false;
    int FWorker = 0; // the running worker's thread id, for its priority
    std::atomic<bool> FStop{false};
    std::thread FThread;
};
