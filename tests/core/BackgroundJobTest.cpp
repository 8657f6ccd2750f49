// The one pattern of work behind the window: a job stops at its next step when stopped or
// destroyed, reports how it ended on its own thread (or at once when its thread cannot start),
// and runs below the thread that made it, raised while someone waits.
#include "platform/core/BackgroundJob.h"
#include "platform/core/ThreadPriority.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {
// A work of endless steps: `done` counts them, `afterStop` those that went on while the job was
// asked to stop.
TBackgroundJob::TWork Endless(std::atomic<int64_t>& done, std::atomic<int64_t>& afterStop) {
    return [&done, &afterStop](TJobStop& stop) {
        for (;;) {
            stop.Step();
            afterStop += stop.Stopping() ? 1 : 0;
            ++done;
        }
    };
}
} // namespace

// Stopped or destroyed mid-way, the work ends at its next step: no unit of work goes on after
// the stop but the one under way.
TEST(BackgroundJob, StoppedOrDestroyedItEndsAtItsNextStep) {
    for (const bool destroy : {false, true}) {
        std::atomic<int64_t> done{0};
        std::atomic<int64_t> afterStop{0};
        std::atomic<int> ended{0};
        {
            TBackgroundJob job(Endless(done, afterStop),
                               [&ended](const std::exception_ptr&) { ++ended; });
            while (done.load() < 1000) {
                std::this_thread::yield();
            }
            if (!destroy) {
                job.Stop();
                EXPECT_TRUE(job.Ended());
                EXPECT_LE(job.StepsAfterStop(), 1);
            }
        }
        EXPECT_LE(afterStop.load(), 1) << "destroy " << destroy;
        EXPECT_EQ(ended.load(), 0) << "a stopped job reports no end";
    }
}

// Finished or failed, the job says so once, on its own thread.
TEST(BackgroundJob, ReportsFinishedOrFailedOnItsOwnThread) {
    struct TCase {
        bool fail;
        const char* message;
    };
    for (const TCase c : {TCase{false, ""}, TCase{true, "no atlas"}}) {
        std::atomic<int> calls{0};
        std::string message;
        std::thread::id reportedOn;
        TBackgroundJob job(
            [c](TJobStop& stop) {
                stop.Step();
                if (c.fail) {
                    throw std::runtime_error(c.message);
                }
            },
            [&](const std::exception_ptr& failure) {
                ++calls;
                reportedOn = std::this_thread::get_id();
                if (failure) {
                    try {
                        std::rethrow_exception(failure);
                    } catch (const std::exception& e) {
                        message = e.what();
                    }
                }
            });
        job.Wait();
        EXPECT_TRUE(job.Ended());
        EXPECT_EQ(calls.load(), 1);
        EXPECT_EQ(message, c.message);
        EXPECT_NE(reportedOn, std::this_thread::get_id());
    }
}

// A thread that cannot start fails the job at once, reported on the calling thread; nothing
// is thrown to the caller.
TEST(BackgroundJob, AThreadThatCannotStartFailsTheJobAtOnce) {
    const TScopedThreadStart noThreads([](const std::function<void()>&) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "no thread");
    });
    bool ran = false;
    std::exception_ptr reported;
    std::thread::id reportedOn;
    TBackgroundJob job([&ran](TJobStop&) { ran = true; },
                       [&](const std::exception_ptr& failure) {
                           reported = failure;
                           reportedOn = std::this_thread::get_id();
                       });
    EXPECT_FALSE(job.Started());
    EXPECT_TRUE(job.Ended());
    ASSERT_TRUE(reported);
    EXPECT_THROW(std::rethrow_exception(reported), std::system_error);
    EXPECT_EQ(reportedOn, std::this_thread::get_id());
    job.Wait(); // returns at once
    EXPECT_FALSE(ran);
}

// A program started with nice 15 keeps its jobs below it (nice 19, not the 10 a job once took
// outright), and a wait that raises a job lowers it again after. Run in a child process, whose
// nice value the test may raise for good.
TEST(BackgroundJob, RunsBelowTheThreadThatMadeItAndIsLoweredAgainAfterAWait) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        SetThreadNice(ThisThreadId(), 15);
        failures += ThisThreadNice() != 15;
        std::atomic<int> seen{-100};
        std::atomic<int> phase{0};
        {
            TBackgroundJob job(
                [&](TJobStop& stop) {
                    seen = ThisThreadNice();
                    phase = 1;
                    while (!stop.Stopping()) {
                        if (phase.load() == 2) {
                            seen = ThisThreadNice();
                            phase = 3;
                        }
                        std::this_thread::yield();
                    }
                },
                {});
            while (phase.load() != 1) {
                std::this_thread::yield();
            }
            failures += seen.load() != 19;
            {
                const TBackgroundJob::TRaised raised(job);
                phase = 2;
                while (phase.load() != 3) {
                    std::this_thread::yield();
                }
                // Raising is a privilege: without it the job stays where it was.
                failures += seen.load() != 15 && seen.load() != 19;
            }
            phase = 2;
            while (phase.load() != 3) {
                std::this_thread::yield();
            }
            failures += seen.load() != 19;
        }
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "checks failed in the child";
}
