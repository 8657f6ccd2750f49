#include "terrain/MapIndexBuild.h"

#include "platform/core/ThreadPriority.h"
#include "terrain/MapIndex.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// The builds of the tries, shared by the threads that run them: each thread takes the next
// trie nobody builds, and a build that a stop cuts short keeps the code it stopped at for
// whoever takes it next. It holds copies of the rasters and the pattern.
class TMapIndexJobs {
  public:
    TMapIndexJobs(TDerevo* const* tries, const TRaster* rasters, std::size_t count,
                  const TPointList& pattern)
        : FTries(tries, tries + count), FRasters(rasters, rasters + count), FNext(count, 0),
          FFailures(count) {
        FPattern.Assign(pattern);
        for (std::size_t m = count; m > 0; --m) {
            FOpen.push_back(m - 1); // taken from the back: the lowest first
        }
    }

    // Builds what is open on this thread and on up to as many helpers as the machine has
    // further cores (started from this thread, so at its priority); with `stop`, the threads
    // stop at their next sample once it is stopping. Returns once every thread has stopped.
    void Run(TJobStop* stop) {
        const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
        const std::size_t helpers = std::min(Open(), cores) - (Open() > 0 ? 1 : 0);
        const auto work = [this, stop] {
            if (stop == nullptr) {
                Work(nullptr);
                return;
            }
            const int tid = ThisThreadId();
            {
                const std::lock_guard lock(FMutex);
                FStoppable.push_back(tid);
            }
            Work(stop);
            const std::lock_guard lock(FMutex);
            FStoppable.erase(std::find(FStoppable.begin(), FStoppable.end(), tid));
        };
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < helpers; ++t) {
            try {
                threads.push_back(StartJobThread(work));
            } catch (...) {
                break; // the threads that run take its share
            }
        }
        work();
        for (std::thread& thread : threads) {
            thread.join();
        }
    }

    // Gives the stoppable threads that still run the calling thread's priority, where the
    // system lets it, so that they reach their next stop soon.
    void RaiseStoppable() {
        const int nice = ThisThreadNice();
        const std::lock_guard lock(FMutex); // a thread leaves the list before it ends
        for (const int tid : FStoppable) {
            SetThreadNice(tid, nice);
        }
    }

    // The failure of the lowest trie that failed, if any.
    std::exception_ptr Failure() const {
        for (const std::exception_ptr& failure : FFailures) {
            if (failure) {
                return failure;
            }
        }
        return nullptr;
    }

  private:
    std::size_t Open() {
        const std::lock_guard lock(FMutex);
        return FOpen.size();
    }

    void Work(TJobStop* stop) {
        for (;;) {
            std::size_t m = 0;
            {
                const std::lock_guard lock(FMutex);
                if (FOpen.empty() || (stop != nullptr && stop->Stopping())) {
                    return;
                }
                m = FOpen.back();
                FOpen.pop_back();
            }
            int32_t next = FNext[m];
            try {
                next = FillMapIndex(*FTries[m], FRasters[m], FPattern, next, stop);
            } catch (...) {
                FFailures[m] = std::current_exception();
                next = MapPositionCount;
            }
            const std::lock_guard lock(FMutex);
            FNext[m] = next;
            if (next < MapPositionCount) {
                FOpen.push_back(m); // stopped: the next to take it goes on
                return;
            }
        }
    }

    std::vector<TDerevo*> FTries;
    std::vector<TRaster> FRasters;
    TPointList FPattern;
    std::mutex FMutex;
    std::vector<std::size_t> FOpen; // tries that nobody builds and that are not complete
    std::vector<int32_t> FNext;     // per trie, the code of the next sample to offer
    std::vector<std::exception_ptr> FFailures;
    std::vector<int> FStoppable; // the threads of the background job that run
};

void BuildMapIndexes(TDerevo* const* tries, const TRaster* rasters, std::size_t count,
                     const TPointList& pattern) {
    TMapIndexJobs jobs(tries, rasters, count, pattern);
    jobs.Run(nullptr);
    if (const std::exception_ptr failure = jobs.Failure()) {
        std::rethrow_exception(failure);
    }
}

TBackgroundMapIndexBuild::TBackgroundMapIndexBuild(TDerevo* const* tries, const TRaster* rasters,
                                                   std::size_t count, const TPointList& pattern)
    : FJobs(std::make_unique<TMapIndexJobs>(tries, rasters, count, pattern)) {
    // The build's failures are read from the jobs once it has ended (Wait); a thread that
    // cannot start fails it at once, with nothing built.
    FJob = std::make_unique<TBackgroundJob>(
        [jobs = FJobs.get()](TJobStop& stop) { jobs->Run(&stop); },
        [this](const std::exception_ptr& failure) { FFailure = failure; });
    if (!FJob->Started()) { // its failure came on this thread
        FJob.reset();
        FJobs.reset();
    }
}

TBackgroundMapIndexBuild::~TBackgroundMapIndexBuild() = default;

void TBackgroundMapIndexBuild::Abandon() {
    if (FJob) {
        FJob->Stop();
    }
}

bool TBackgroundMapIndexBuild::Stopping() const {
    return FJob && FJob->Stopping();
}

bool TBackgroundMapIndexBuild::Hurried() const {
    return FWaited.load();
}

int64_t TBackgroundMapIndexBuild::Steps() const {
    return FJob ? FJob->Steps() : 0;
}

int64_t TBackgroundMapIndexBuild::StepsAfterStop() const {
    return FJob ? FJob->StepsAfterStop() : 0;
}

void TBackgroundMapIndexBuild::Wait() {
    if (FJobs) {
        FJob->AskStop();
        FWaited = true;
        FJobs->RaiseStoppable();
        FJob->Stop();
        FJobs->Run(nullptr); // what the stopped threads left, at this thread's priority
        FFailure = FJobs->Failure();
        FJobs.reset();
    }
    if (FFailure) {
        std::rethrow_exception(std::exchange(FFailure, nullptr));
    }
}
