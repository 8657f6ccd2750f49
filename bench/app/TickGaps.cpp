// Runs the demo's main window in its own event loop, ticks on its 10 ms timer, and measures the
// gaps between the ends of consecutive ticks, the first gap counted from the moment the loop
// starts (the window shown):
//
//   tick_gaps [--terrain] [--f2] [--settle SECONDS] (--past-x X | --crossings N)
//
// --terrain presses the terrain-referencing button before the first tick, --f2 opens the
// fix-quality window before it. --settle lets the loop run that long before the measured part
// (the background work of start-up ends meanwhile); the craft is then put back at the route's
// start. The run ends at the first tick whose probe lies right of column X, or after the craft
// has wrapped around N times. Prints "max_gap_ms=", "median_gap_ms=" and "ticks=".
#include "app/main/Main.h"
#include "platform/Application.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
using TClock = std::chrono::steady_clock;

double Ms(TClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

int Usage() {
    std::fprintf(stderr, "usage: tick_gaps [--terrain] [--f2] [--settle S] (--past-x X | "
                         "--crossings N)\n");
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    bool terrain = false;
    bool f2 = false;
    double settle = 0;
    int pastX = -1;
    int crossings = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--terrain") {
            terrain = true;
        } else if (a == "--f2") {
            f2 = true;
        } else if (a == "--settle" && hasValue) {
            settle = std::atof(argv[++i]);
        } else if (a == "--past-x" && hasValue) {
            pastX = std::atoi(argv[++i]);
        } else if (a == "--crossings" && hasValue) {
            crossings = std::atoi(argv[++i]);
        } else {
            return Usage();
        }
    }
    if ((pastX < 0) == (crossings < 0)) {
        return Usage();
    }
    TApplication application(argc, argv);
    auto env = std::make_unique<TEnvironment>();
    env->show();

    std::vector<TClock::time_point> ends;
    bool measuring = false;
    int wraps = 0;
    int lastX = 0;
    const auto start = [&] {
        if (terrain) {
            env->TreeControlBut->SetDown(true);
        }
        if (f2) {
            env->ToggleFixQuality();
        }
        lastX = env->Flight().CurPos().X;
        measuring = true;
        ends.push_back(TClock::now());
    };
    env->MainTimer->OnTimer = [&] {
        env->MainTimerTimer();
        if (!measuring) {
            return;
        }
        ends.push_back(TClock::now());
        const int x = env->Flight().CurPos().X;
        wraps += x < lastX;
        lastX = x;
        if ((pastX >= 0 && x > pastX) || (crossings >= 0 && wraps >= crossings)) {
            QCoreApplication::quit();
        }
    };
    if (settle > 0) {
        QTimer::singleShot(static_cast<int>(settle * 1000), [&] {
            env->FormMouseDown(TMouseButton::mbLeft, {}, 0, env->Flight().Path()[0].Y - 25);
            start();
        });
    } else {
        start();
    }
    application.Run();

    std::vector<double> gaps;
    for (std::size_t i = 1; i < ends.size(); ++i) {
        gaps.push_back(Ms(ends[i] - ends[i - 1]));
    }
    if (gaps.empty()) {
        return 1;
    }
    std::sort(gaps.begin(), gaps.end());
    std::printf("max_gap_ms=%.1f\nmedian_gap_ms=%.1f\nticks=%zu\n", gaps.back(),
                gaps[gaps.size() / 2], gaps.size());
    return 0;
}
