#include "terrain/MapIndexBuild.h"

#include "terrain/MapIndex.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

void BuildMapIndexes(TDerevo* const* tries, const TRaster* rasters, std::size_t count,
                     const TPointList& pattern) {
    std::vector<std::exception_ptr> failures(count);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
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
