// The one way the program works behind its window (the maps' tries, the fix-quality figures,
// the navigator's atlas): a job that runs its work on a thread of its own and
// - owns what it works on: the work is a function object holding copies of its inputs;
// - runs below the priority of the thread that made it (BackgroundNice of that thread's nice),
//   raised to a waiter's priority while someone waits for it, and lowered again after;
// - checks its stop flag at every step of every loop (TJobStop::Step), and stops there;
// - reports how it ended, finished or failed, through `ended`, called on the job's thread (the
//   window's side turns it into a queued signal); a job stopped before its end reports nothing;
// - is abandoned when destroyed: stopped at its next step and waited for.
#pragma once

#include "platform/core/ThreadPriority.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

// Raised by TJobStop::Step once the job is asked to stop; the job ends quietly.
class EJobStopped : public std::runtime_error {
  public:
    EJobStopped() : std::runtime_error("The job was stopped") {}
};

// The stop flag as the work sees it. Step() is called at each unit of work: it counts the
// unit, or raises EJobStopped when the job is to stop.
class TJobStop {
  public:
    TJobStop() = default;
    TJobStop(const TJobStop&) = delete;
    TJobStop& operator=(const TJobStop&) = delete;

    void Step() {
        if (!Go()) {
            throw EJobStopped();
        }
    }
    // Step for a work that keeps what it has done when stopped: false when it is to stop.
    bool Go() {
        if (FStop.load(std::memory_order_relaxed)) {
            return false;
        }
        FSteps.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    bool Stopping() const { return FStop.load(std::memory_order_relaxed); }
    // Units of work begun so far.
    int64_t Steps() const { return FSteps.load(std::memory_order_relaxed); }

  private:
    friend class TBackgroundJob;
    std::atomic<bool> FStop{false};
    std::atomic<int64_t> FSteps{0};
};

// A work that a stop may cut short: with no stop, every Step goes on.
inline void JobStep(TJobStop* stop) {
    if (stop != nullptr) {
        stop->Step();
    }
}

// Starts a thread that runs `work`, or throws (std::system_error) as std::thread does.
using TThreadStart = std::function<std::thread(std::function<void()> work)>;

class TBackgroundJob {
  public:
    using TWork = std::function<void(TJobStop& stop)>;
    // Called once on the job's thread when the work has ended: with null when it finished, with
    // its exception when it failed. A thread that cannot start fails the job at once, reported
    // on the calling thread.
    using TEnded = std::function<void(std::exception_ptr failure)>;

    TBackgroundJob(TWork work, TEnded ended);
    // Abandons the work: stops it at its next step and waits for its thread.
    ~TBackgroundJob();
    TBackgroundJob(const TBackgroundJob&) = delete;
    TBackgroundJob& operator=(const TBackgroundJob&) = delete;

    // Asks the work to stop at its next step.
    void AskStop();
    // Asks the work to stop at its next step, and waits for its thread.
    void Stop();
    // Whether the work was asked to stop.
    bool Stopping() const { return FStop.Stopping(); }
    // Whether its thread started (else the job failed at construction).
    bool Started() const { return FStarted; }
    // Waits until the work has ended, the job's thread at the caller's priority meanwhile.
    void Wait();
    // While it lives, the job's thread runs at the priority of the thread that made it (where
    // the system lets it); then at the job's own again.
    class TRaised {
      public:
        explicit TRaised(TBackgroundJob& job) : FJob(job) { FJob.SetNice(ThisThreadNice()); }
        ~TRaised() { FJob.SetNice(FJob.FNice); }
        TRaised(const TRaised&) = delete;
        TRaised& operator=(const TRaised&) = delete;

      private:
        TBackgroundJob& FJob;
    };
    // Whether the work has ended (finished, failed or stopped).
    bool Ended() const;
    // Units of work begun after Stop() was asked (at most one: the one under way).
    int64_t StepsAfterStop() const { return FStop.Steps() - FStepsAtStop; }
    // Units of work begun so far.
    int64_t Steps() const { return FStop.Steps(); }

  private:
    void Run();
    // The nice value the job's thread runs at, now and once it starts.
    void SetNice(int nice);

    TWork FWork;
    TEnded FEnded;
    TJobStop FStop;
    int64_t FStepsAtStop = 0;
    const int FNice; // the job's nice value: below the thread that made it
    mutable std::mutex FMutex;
    std::condition_variable FEndedSignal;
    bool FDone = false;
    int FThreadId = 0; // the job's thread, while it runs
    int FRunNice = 0;  // the nice value it runs at: FNice, or a waiter's
    bool FStarted = false;
    std::thread FThread;
};

// While it lives, background jobs start their threads with `start` (tests make starts fail).
class TScopedThreadStart {
  public:
    explicit TScopedThreadStart(TThreadStart start);
    ~TScopedThreadStart();
    TScopedThreadStart(const TScopedThreadStart&) = delete;
    TScopedThreadStart& operator=(const TScopedThreadStart&) = delete;

  private:
    TThreadStart FPrevious;
};

// Starts a thread as the background jobs do (through the scoped start, if any).
std::thread StartJobThread(std::function<void()> work);
