// Starts a GUI program under the current X display and measures its start-up from the outside:
//
//   startup_probe [--settle SECONDS] -- PROGRAM [ARGS...]
//
// prints "mapped_ms=X" (from just before exec to the first top-level window mapped), then
// "vm_hwm_kb=Z" (its peak resident memory once it has run --settle seconds, default 1, after
// mapping its window, so that work it leaves to the background after showing the window
// counts). The program is then terminated. scripts/measure_cpu measures processor use.
#include <X11/Xlib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {
using TClock = std::chrono::steady_clock;

long long VmHwmKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stoll(line.substr(6));
        }
    }
    return -1;
}

int Fail(const char* what) {
    std::fprintf(stderr, "startup_probe: %s\n", what);
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    double settle = 1;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; first += 2) {
        if (first + 1 >= argc) {
            return Fail("missing value");
        }
        if (std::strcmp(argv[first], "--settle") == 0) {
            settle = std::atof(argv[first + 1]);
        } else {
            return Fail("unknown option");
        }
    }
    if (first + 1 >= argc) {
        return Fail("usage: startup_probe [--settle S] -- PROGRAM...");
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return Fail("cannot open the display");
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const TClock::time_point start = TClock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        return Fail("cannot fork");
    }
    if (pid == 0) {
        execvp(argv[first + 1], argv + first + 1);
        _exit(127);
    }
    Window mapped = 0;
    while (mapped == 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
            mapped = event.xmap.window;
        }
    }
    const double mappedMs =
        std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    std::printf("mapped_ms=%.1f\n", mappedMs);
    std::fflush(stdout);

    int status = 0;
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    std::printf("vm_hwm_kb=%lld\n", VmHwmKb(pid));
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    XCloseDisplay(display);
    return 0;
}
