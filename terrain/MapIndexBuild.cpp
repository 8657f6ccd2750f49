#include "terrain/MapIndexBuild.h"

#include "terrain/MapIndex.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {
// Lets the threads that run the calling thread's work yield to it: a background build must not
// slow the window it runs behind.
void YieldToForeground() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10); // this thread only, on Linux
#endif
}
} // namespace

void BuildMapIndexes(TDerevo* const* tries, const TRaster* rasters, std::size_t count,
                     const TPointList& pattern, bool background) {
    std::vector<std::exception_ptr> failures(count);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        if (background) {
            YieldToForeground();
        }
        for (std::size_t m = next++; m < count; m = next++) {
            try {
                BuildMapIndex(*tries[m], rasters[m], pattern);
            } catch (...) {
                failures[m] = std::current_exception();
            }
        }
    };
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min(count, cores) - (count > 0 ? 1 : 0);
    {
        std::vector<std::jthread> threads;
        threads.reserve(helpers);
        for (std::size_t t = 0; t < helpers; ++t) {
            threads.emplace_back(work);
        }
        work(); // this thread builds too
    }           // joins
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

TBackgroundMapIndexBuild::TBackgroundMapIndexBuild(TDerevo* const* tries, const TRaster* rasters,
                                                   std::size_t count, const TPointList& pattern)
    : FThread([this, tries, rasters, count, &pattern] {
          try {
              BuildMapIndexes(tries, rasters, count, pattern, true);
          } catch (...) {
              FFailure = std::current_exception();
          }
      }) {}

TBackgroundMapIndexBuild::~TBackgroundMapIndexBuild() {
    if (FThread.joinable()) {
        FThread.join();
    }
}

void TBackgroundMapIndexBuild::Wait() {
    if (FThread.joinable()) {
        FThread.join();
    }
    if (FFailure) {
        std::rethrow_exception(std::exchange(FFailure, nullptr));
    }
}
