#include "terrain/MapIndexBuild.h"

#include "platform/core/ThreadPriority.h"
#include "terrain/MapIndex.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {
TThreadStart& ThreadStart() {
    static TThreadStart start = [](std::function<void()> work) {
        return std::thread(std::move(work));
    };
    return start;
}
} // namespace

// The builds of the tries, shared by the threads that run them: each thread takes the next
// trie nobody builds, and a build that a hurry stops keeps the code it stopped at for whoever
// takes it next.
class TMapIndexJobs {
  public:
    TMapIndexJobs(TDerevo* const* tries, const TRaster* rasters, std::size_t count,
                  const TPointList& pattern)
        : FTries(tries), FRasters(rasters), FPattern(pattern), FNext(count, 0), FFailures(count) {
        for (std::size_t m = count; m > 0; --m) {
            FOpen.push_back(m - 1); // taken from the back: the lowest first
        }
    }

    // Builds what is open on this thread and on up to as many helpers as the machine has
    // further cores; with `hurry`, the threads lower their priority and stop when it reads
    // true. Returns once every thread has stopped.
    void Run(const std::atomic<bool>* hurry) {
        const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
        const std::size_t helpers = std::min(Open(), cores) - (Open() > 0 ? 1 : 0);
        const auto work = [this, hurry] {
            if (hurry == nullptr) {
                Work(nullptr);
                return;
            }
            const int tid = ThisThreadId();
            {
                const std::lock_guard lock(FMutex);
                LowerThisThreadPriority(); // the window it runs behind goes first
                FYielding.push_back(tid);
            }
            Work(hurry);
            const std::lock_guard lock(FMutex);
            FYielding.erase(std::find(FYielding.begin(), FYielding.end(), tid));
        };
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < helpers; ++t) {
            try {
                threads.push_back(ThreadStart()(work));
            } catch (...) {
                break; // the threads that run take its share
            }
        }
        work();
        for (std::thread& thread : threads) {
            thread.join();
        }
    }

    // Gives the threads of lower priority that still run the calling thread's priority, where
    // the system lets it, so that they reach their next stop soon.
    void RaiseYielding() {
        const std::lock_guard lock(FMutex); // a thread leaves the list before it ends
        for (const int tid : FYielding) {
            RaiseToThisThreadPriority(tid);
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

    void Work(const std::atomic<bool>* hurry) {
        for (;;) {
            std::size_t m = 0;
            {
                const std::lock_guard lock(FMutex);
                if (FOpen.empty() || (hurry != nullptr && hurry->load())) {
                    return;
                }
                m = FOpen.back();
                FOpen.pop_back();
            }
            int32_t next = FNext[m];
            try {
                next = FillMapIndex(*FTries[m], FRasters[m], FPattern, next, hurry);
            } catch (...) {
                FFailures[m] = std::current_exception();
                next = MapPositionCount;
            }
            const std::lock_guard lock(FMutex);
            FNext[m] = next;
            if (next < MapPositionCount) {
                FOpen.push_back(m); // stopped in a hurry: the next to take it goes on
                return;
            }
        }
    }

    TDerevo* const* FTries;
    const TRaster* FRasters;
    const TPointList& FPattern;
    std::mutex FMutex;
    std::vector<std::size_t> FOpen; // tries that nobody builds and that are not complete
    std::vector<int32_t> FNext;     // per trie, the code of the next sample to offer
    std::vector<std::exception_ptr> FFailures;
    std::vector<int> FYielding; // the threads of lower priority that run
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
    try {
        FThread = ThreadStart()([this] { FJobs->Run(&FHurry); });
    } catch (...) {
        FFailure = std::current_exception();
        FJobs.reset(); // nothing was built, nor will be
    }
}

TBackgroundMapIndexBuild::~TBackgroundMapIndexBuild() {
    try {
        Wait();
    } catch (...) { // nobody asked: the build's failure goes with it
    }
}

void TBackgroundMapIndexBuild::Wait() {
    if (FJobs) {
        FHurry = true;
        FJobs->RaiseYielding();
        if (FThread.joinable()) {
            FThread.join();
        }
        FJobs->Run(nullptr); // what the stopped threads left, at this thread's priority
        FFailure = FJobs->Failure();
        FJobs.reset();
    }
    if (FFailure) {
        std::rethrow_exception(std::exchange(FFailure, nullptr));
    }
}

TScopedThreadStart::TScopedThreadStart(TThreadStart start)
    : FPrevious(std::exchange(ThreadStart(), std::move(start))) {}

TScopedThreadStart::~TScopedThreadStart() {
    ThreadStart() = std::move(FPrevious);
}
