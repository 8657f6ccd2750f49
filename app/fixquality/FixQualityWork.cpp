/*
 * Works through a queue of maps with at most one job running. Ask queues a map and starts a job if
 * none is running; Run takes maps from the front, calls Work without holding the lock, stores each
 * result, then wakes waiters and calls the ready callback. FMutex guards the queue, the results,
 * the scale and the running flag, but not FJob, so Ask and Wait belong on one thread.
 */
#include "app/fixquality/FixQualityWork.h"
#include "app/fixquality/FixQualityPicture.h"

#include "platform/core/Component.h"
#include "search/B_DerVectA.h"
#include "terrain/MapIndex.h"

#include <algorithm>
#include <utility>

TFixQualityWork::TFixQualityWork(const std::vector<TMapSite>& maps, const TPointList& spiral,
                                 std::function<void()> ready)
    : FMaps(maps), FReady(std::move(ready)), FTaken(maps.size()), FResults(maps.size()) {
    FSpiral.Assign(spiral);
}

TFixQualityWork::~TFixQualityWork() = default;

void TFixQualityWork::Stop() {
    if (FJob) {
        FJob->Stop();
    }
}

void TFixQualityWork::Ask(std::size_t m, int scale, bool first) {
    std::unique_lock lock(FMutex);
    FScale = scale;
    if (m >= FResults.size()) {
        return;
    }
    // The flag stays set once a map is done, so each result is worked out once; only a map still
    // queued can be moved forward.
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
    if (FRunning) {
        return;
    }
    FRunning = true;
    lock.unlock();
    FJob.reset(); // it has left its work
    // Run ends normally or stopped: only a thread that cannot start fails the job, and that is
    // reported here, on this thread.
    std::exception_ptr failure;
    FJob = std::make_unique<TBackgroundJob>([this](TJobStop& stop) { Run(stop); },
                                            [this](const std::exception_ptr& e) { FFailure = e; });
    if (!FJob->Started()) {
        failure = std::exchange(FFailure, nullptr);
        // Takes the request back, so that a later Ask for this map can try to start a job again.
        lock.lock();
        FRunning = false;
        FTaken[m] = false;
        std::erase(FAsked, m);
        lock.unlock();
        FJob.reset();
        std::rethrow_exception(failure);
    }
}

const TMapQuality* TFixQualityWork::Done(std::size_t m) const {
    const std::lock_guard lock(FMutex);
    // The pointer stays valid after the lock is released: a stored result is not replaced, and the
    // vector keeps its size.
    return m < FResults.size() ? FResults[m].get() : nullptr;
}

const TMapQuality& TFixQualityWork::Wait(std::size_t m, int scale) {
    Ask(m, scale, true);
    std::unique_lock lock(FMutex);
    if (FResults[m] != nullptr) {
        return *FResults[m];
    }
    lock.unlock();
    const TBackgroundJob::TRaised raised(*FJob); // lowered again once this map is there
    lock.lock();
    // The job signals after every map, so the predicate keeps waiting until this one is there.
    FDone.wait(lock, [this, m] { return FResults[m] != nullptr; });
    return *FResults[m];
}

std::unique_ptr<TMapQuality> TFixQualityWork::Work(std::size_t m, int scale, TJobStop& stop) const {
    auto result = std::make_unique<TMapQuality>();
    result->Scale = scale;
    // A map without an index of the program's shows no figures here either.
    const TMapSite& site = FMaps.Sites()[m];
    if (site.Raster == nullptr || site.Index == nullptr) {
        return result;
    }
    const TRaster& raster = *site.Raster;
    try {
        TComponent owner(nullptr);
        auto* trie = new TDerevo(&owner); // owned by owner
        trie->OnCost = AbsAndLeveL;
        // A short count is treated as a stop, so no figures are drawn from a partly filled trie.
        if (FillMapIndex(*trie, raster, FSpiral, 0, &stop) < MapPositionCount) {
            throw EJobStopped();
        }
        auto quality = std::make_unique<TMapFixQuality>(*trie, raster, FSpiral, &stop);
        result->Picture = FixQualityPicture(*quality, raster, scale, &stop);
        // Set last: if drawing the picture throws, Quality stays null and the map counts as one
        // without figures.
        result->Quality = std::move(quality);
    } catch (const EJobStopped&) {
        throw;
    } catch (...) { // shown as a map without figures
    }
    return result;
}

void TFixQualityWork::Run(TJobStop& stop) {
    for (;;) {
        std::size_t m = 0;
        int scale = 1;
        {
            const std::lock_guard lock(FMutex);
            // The empty queue is seen and FRunning cleared under one lock. An Ask therefore either
            // adds its map before this test, and it is taken, or finds FRunning false and starts a
            // new job.
            if (FAsked.empty() || stop.Stopping()) {
                FRunning = false;
                return;
            }
            m = FAsked.front();
            FAsked.pop_front();
            scale = FScale;
        }
        std::unique_ptr<TMapQuality> result;
        try {
            result = Work(m, scale, stop);
        } catch (const EJobStopped&) {
            const std::lock_guard lock(FMutex);
            FRunning = false;
            throw;
        }
        {
            const std::lock_guard lock(FMutex);
            FResults[m] = std::move(result);
        }
        FDone.notify_all();
        FReady();
    }
}
