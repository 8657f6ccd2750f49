#include "platform/core/ThreadPriority.h"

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

void LowerThisThreadPriority() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(ThisThreadId()), 10);
#endif
}

void RaiseToThisThreadPriority(int tid) {
#if defined(__linux__)
    errno = 0;
    const int own = getpriority(PRIO_PROCESS, static_cast<id_t>(ThisThreadId()));
    if (errno == 0) {
        setpriority(PRIO_PROCESS, static_cast<id_t>(tid), own);
    }
#else
    (void)tid;
#endif
}
