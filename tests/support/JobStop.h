// Stopping a work behind the window mid-way: it must stop at its next step.
#pragma once

#include "platform/core/BackgroundJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <thread>
#include <utility>

// Runs work as a background job, stops it once it has taken `after` steps, and checks that it
// stopped there: no step began after the stop but the one under way, and it reported no end
// (a work that ended before the stop proves nothing, and fails).
inline void ExpectStopsAtItsNextStep(TBackgroundJob::TWork work, int64_t after = 100) {
    std::atomic<bool> ended{false};
    TBackgroundJob job(std::move(work), [&ended](const std::exception_ptr&) { ended = true; });
    while (job.Steps() < after && !job.Ended()) {
        std::this_thread::yield();
    }
    job.Stop();
    EXPECT_FALSE(ended.load()) << "the work ended before its stop";
    EXPECT_GE(job.Steps(), after);
    EXPECT_LE(job.StepsAfterStop(), 1);
}
