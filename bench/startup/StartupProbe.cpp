// Starts a GUI program under the current X display and measures it from the outside:
//
//   startup_probe [--measure SECONDS] [--settle SECONDS] [--then COMMAND] -- PROGRAM [ARGS...]
//
// prints "mapped_ms=X" (from just before exec to the first top-level window mapped), then, with
// --measure, runs COMMAND (through sh, with WINDOW set to the mapped window's id) if given,
// waits --settle seconds (default 1), and prints "cpu_percent=Y" (the program's processor time
// over the next SECONDS, in percent of one core) and "vm_hwm_kb=Z" (its peak resident memory
// at the end). Without --measure it prints "vm_hwm_kb=Z" once the program has run --settle
// seconds after mapping its window, so that work it leaves to the background after showing the
// window counts. The program is then terminated.
#include <X11/Xlib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
using TClock = std::chrono::steady_clock;

// User plus system time of a process, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')'); // the command name may hold spaces
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) {
            utime = std::stoull(field);
        } else if (i == 15) {
            stime = std::stoull(field);
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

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
    double measure = 0;
    double settle = 1;
    std::string then;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; first += 2) {
        if (first + 1 >= argc) {
            return Fail("missing value");
        }
        if (std::strcmp(argv[first], "--measure") == 0) {
            measure = std::atof(argv[first + 1]);
        } else if (std::strcmp(argv[first], "--settle") == 0) {
            settle = std::atof(argv[first + 1]);
        } else if (std::strcmp(argv[first], "--then") == 0) {
            then = argv[first + 1];
        } else {
            return Fail("unknown option");
        }
    }
    if (first + 1 >= argc) {
        return Fail("usage: startup_probe [--measure S] [--settle S] [--then CMD] -- PROGRAM...");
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
    if (measure > 0) {
        if (!then.empty()) {
            setenv("WINDOW", std::to_string(mapped).c_str(), 1);
            if (std::system(then.c_str()) != 0) {
                std::fprintf(stderr, "startup_probe: the command failed: %s\n", then.c_str());
            }
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
        const double cpuBefore = CpuSeconds(pid);
        const TClock::time_point from = TClock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(measure));
        const double cpu = CpuSeconds(pid) - cpuBefore;
        const double wall = std::chrono::duration<double>(TClock::now() - from).count();
        std::printf("cpu_percent=%.2f\nvm_hwm_kb=%lld\n", 100.0 * cpu / wall, VmHwmKb(pid));
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
        std::printf("vm_hwm_kb=%lld\n", VmHwmKb(pid));
    }
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    XCloseDisplay(display);
    return 0;
}
