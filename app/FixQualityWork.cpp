/*
 * Runs a queue of map indices through one worker thread, which exists only while there is work:
 * Ask queues a map and starts a thread if none is running, and Run ends once the queue is empty.
 * FMutex guards the queue, the flags and the results, but is not held during the long computation.
 * Each map is taken once, and its result, even a failed one, is stored once, which wakes Wait and
 * calls FReady.
 */
#include "app/FixQualityWork.h"
#include "app/FixQualityPicture.h"

#include "platform/core/Component.h"
#include "platform/core/ThreadPriority.h"
#include "search/B_DerVectA.h"
#include "terrain/MapIndex.h"

#include <algorithm>

TFixQualityWork::TFixQualityWork(const std::vector<TMapSite>& maps, const TPointList& spiral,
                                 std::function<void()> ready)
    : FMaps(maps), FSpiral(spiral), FReady(std::move(ready)), FTaken(maps.size()),
      FResults(maps.size()) {}

TFixQualityWork::~TFixQualityWork() {
    // The flag must be set before the join: the worker checks it between maps and hands it to
    // FillMapIndex. A std::thread destroyed while still joinable would end the program.
    FStop = true;
    if (FThread.joinable()) {
        FThread.join();
    }
}

void TFixQualityWork::Ask(std::size_t m, int scale, bool first) {
    const std::lock_guard lock(FMutex);
    // Stored even when the map is already taken: maps still queued are drawn at the latest scale,
    // while a finished picture keeps the scale recorded in its result.
    FScale = scale;
    if (m >= FMaps.size()) {
        return;
    }
    if (FTaken[m]) {
        const auto queued = std::find(FAsked.begin(), FAsked.end(), m);
        if (first && queued != FAsked.end()) { // still waiting its turn: it goes next
            FAsked.erase(queued);
            FAsked.push_front(m);
        }
        return;
    }
    FTaken[m] = true;
    if (first) {
        FAsked.push_front(m);
    } else {
        FAsked.push_back(m);
    }
    // Run clears FRunning under FMutex as its last act, so the old thread needs the lock no more
    // and joining it while holding the lock cannot deadlock. The join must come before a new
    // thread is assigned to FThread.
    if (!FRunning) {
        if (FThread.joinable()) {
            FThread.join(); // it has left its loop
        }
        FRunning = true;
        try {
            FThread = std::thread([this] { Run(); });
        } catch (...) {
            // Without a thread the request is undone, so that a later Ask for this map can try
            // again instead of finding it taken.
            FRunning = false;
            FTaken[m] = false;
            std::erase(FAsked, m);
            throw;
        }
    }
}

const TMapQuality* TFixQualityWork::Done(std::size_t m) const {
    const std::lock_guard lock(FMutex);
    // The pointer stays valid for the life of this object, since a stored result is not replaced
    // and FResults is not resized.
    return m < FResults.size() ? FResults[m].get() : nullptr;
}

const TMapQuality& TFixQualityWork::Wait(std::size_t m, int scale) {
    // m must be a valid index here: Ask ignores one out of range, but the code below indexes
    // FResults with it.
    Ask(m, scale, true);
    std::unique_lock lock(FMutex);
    if (FRunning && FResults[m] == nullptr && FWorker != 0) {
        RaiseToThisThreadPriority(FWorker); // where the system lets it
    }
    // The wait releases FMutex so the worker can store its result. The condition also covers a map
    // finished before the wait began.
    FDone.wait(lock, [this, m] { return FResults[m] != nullptr; });
    return *FResults[m];
}

void TFixQualityWork::Run() {
    LowerThisThreadPriority(); // the ticks go first
    {
        const std::lock_guard lock(FMutex);
        FWorker = ThisThreadId();
    }
    for (;;) {
        std::size_t m = 0;
        int scale = 1;
        {
            const std::lock_guard lock(FMutex);
            // The check and the clearing of FRunning share one lock. Otherwise Ask could queue a
            // map in between, see a running worker and leave the map with nobody to take it.
            if (FAsked.empty() || FStop) {
                FRunning = false;
                FWorker = 0;
                return;
            }
            m = FAsked.front();
            FAsked.pop_front();
            scale = FScale;
        }
        auto result = std::make_unique<TMapQuality>();
        result->Scale = scale;
        const TMapSite& site = FMaps[m];
        // A map lacking either one still gets a result, with null Quality and an empty picture, so
        // that Wait returns.
        if (site.Raster != nullptr && site.Index != nullptr) {
            try {
                TComponent owner(nullptr);
                auto* trie = new TDerevo(&owner); // owned by owner
                trie->OnCost = AbsAndLeveL;
                if (FillMapIndex(*trie, *site.Raster, FSpiral, 0, &FStop) < MapPositionCount) {
                    continue; // stopped
                }
                auto quality = std::make_unique<TMapFixQuality>(*trie, *site.Raster, FSpiral);
                // Drawn before quality is moved away. If drawing throws, Quality stays null and
                // the map counts as failed.
                result->Picture = FixQualityPicture(*quality, *site.Raster, scale);
                result->Quality = std::move(quality);
            } catch (...) { // shown as a map without figures
            }
        }
        {
            const std::lock_guard lock(FMutex);
            FResults[m] = std::move(result);
        }
        FDone.notify_all();
        // Called with the lock released, so the callback may itself call Done or Ask.
        FReady();
    }
}
