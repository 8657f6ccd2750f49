/*
 * Reads and sets nice values by kernel thread id, so that a background thread can be placed behind
 * the one it serves.
 */
#include "platform/core/ThreadPriority.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#endif

int ThisThreadId() {
#if defined(__linux__)
    return static_cast<int>(gettid());
#else
    return 0;
#endif
}

int ThisThreadNice() {
#if defined(__linux__)
    // getpriority may rightly return -1, so only errno, cleared beforehand, tells a failure.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(ThisThreadId()));
    return errno == 0 ? nice : 0;
#else
    return 0;
#endif
}

int BackgroundNice(int served) {
    // Serving nice 0 gives 10; serving 12 gives 22, capped to 19.
    return std::min(served + BackgroundNiceSteps, 19);
}

void SetThreadNice(int tid, int nice) {
#if defined(__linux__)
    // To setpriority, 0 would mean the caller itself.
    if (tid != 0) {
        setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice);
    }
#else
    (void)tid;
    (void)nice;
#endif
}
