/*
 * Runs a work function on its own thread. The constructor starts Run, which sets the thread's nice
 * value, calls the work with the stop flag, reports the outcome unless stopped, then marks the job
 * done and wakes waiters. FMutex guards the done flag, the thread id and the wanted nice value.
 */
#include "platform/core/BackgroundJob.h"

#include "platform/core/ThreadPriority.h"

#include <utility>

namespace {
TThreadStart& ThreadStart() {
    static TThreadStart start = [](std::function<void()> work) {
        return std::thread(std::move(work));
    };
    return start;
}
} // namespace

std::thread StartJobThread(std::function<void()> work) {
    return ThreadStart()(std::move(work));
}

TScopedThreadStart::TScopedThreadStart(TThreadStart start)
    : FPrevious(std::exchange(ThreadStart(), std::move(start))) {}

TScopedThreadStart::~TScopedThreadStart() {
    ThreadStart() = std::move(FPrevious);
}

TBackgroundJob::TBackgroundJob(TWork work, TEnded ended)
    : FWork(std::move(work)), FEnded(std::move(ended)), FNice(BackgroundNice(ThisThreadNice())),
      FRunNice(FNice) {
    try {
        FThread = StartJobThread([this] { Run(); });
        FStarted = true;
    } catch (...) {
        {
            const std::lock_guard lock(FMutex);
            // Run never gets to set this when the start fails, and Wait would block for ever.
            FDone = true;
        }
        if (FEnded) {
            FEnded(std::current_exception());
        }
    }
}

TBackgroundJob::~TBackgroundJob() {
    Stop();
}

void TBackgroundJob::SetNice(int nice) {
    const std::lock_guard lock(FMutex);
    FRunNice = nice;
    SetThreadNice(FThreadId, nice);
}

void TBackgroundJob::Run() {
    {
        const std::lock_guard lock(FMutex);
        FThreadId = ThisThreadId();
        // Applies a value that SetNice may have left before the thread had an id.
        SetThreadNice(FThreadId, FRunNice);
    }
    std::exception_ptr failure;
    bool stopped = false;
    try {
        FWork(FStop);
    } catch (const EJobStopped&) {
        stopped = true;
    } catch (...) {
        failure = std::current_exception();
    }
    stopped = stopped || FStop.Stopping();
    if (!stopped && FEnded) {
        FEnded(failure);
    }
    {
        const std::lock_guard lock(FMutex);
        FDone = true;
        FThreadId = 0;
    }
    FEndedSignal.notify_all();
}

void TBackgroundJob::AskStop() {
    if (!FStop.FStop.exchange(true)) {
        FStepsAtStop = FStop.Steps();
    }
}

void TBackgroundJob::Stop() {
    AskStop();
    // A thread cannot join itself, so a call from the job's own thread only sets the flag.
    if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id()) {
        FThread.join();
    }
}

void TBackgroundJob::Wait() {
    // Declared before the lock so that it is destroyed after it: its destructor calls SetNice,
    // which takes FMutex itself and would deadlock otherwise.
    const TRaised raised(*this);
    std::unique_lock lock(FMutex);
    FEndedSignal.wait(lock, [this] { return FDone; });
}

bool TBackgroundJob::Ended() const {
    const std::lock_guard lock(FMutex);
    return FDone;
}
