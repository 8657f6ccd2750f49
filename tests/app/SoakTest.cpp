// A long run of the real main window: both modes in turn, wind and trace switched on and off,
// the graph window shown and hidden. The resident size must stay flat once everything has
// run at least once.
#include "AppFixture.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

#include <unistd.h>

namespace {
// Resident set size of this process in kB.
long ResidentKb() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer a tick costs several times more: a tenth of the run, with the same
// proportions. The test's environment keeps the sanitizer's quarantine of freed memory small,
// so that it fills during the first part.
constexpr int Ticks = 20000;
#else
constexpr int Ticks = 200000;
#endif
// Switching periods in units of Ticks / 200: modes every 5, wind every 3, trace every 7, graph
// every 9 units. By the baseline (20 units) each has been switched on and off at least once.
constexpr int Unit = Ticks / 200;
constexpr int Baseline = 20 * Unit;
#if defined(__SANITIZE_ADDRESS__)
// The growth that fails the test between the baseline and the end: 16 MB. The sanitizer's own
// allocator (red zones, quarantine, no reuse across size classes) grows by several megabytes
// over this run without any leak (7.6 MB seen with a 1 MB quarantine); this run looks for memory
// errors, and the uninstrumented run below is the one that catches small leaks.
constexpr long MaxGrowthKb = 16384;
#else
// The growth that fails the test between the baseline and the end: 4 MB. A leak of one small
// block (32 bytes, 48 with the allocator's header) per tick over the 180,000 ticks after the
// baseline would add 8.6 MB.
constexpr long MaxGrowthKb = 4096;
#endif
} // namespace

TEST_F(AppTest, ResidentSizeStaysFlatThroughALongRunOfEveryFeature) {
    TEnvironment& env = MakeWindow();
    env.show();
    ASSERT_TRUE(Messages.empty()) << Messages.front();
    long baseline = 0;
    for (int tick = 1; tick <= Ticks; ++tick) {
        if (tick % (5 * Unit) == 0) { // modes alternate
            QTest::mouseClick(env.SimpleControlBut->Down() ? env.TreeControlBut
                                                           : env.SimpleControlBut,
                              Qt::LeftButton);
        }
        if (tick % (3 * Unit) == 0) {
            env.WindChk->SetChecked(!env.WindChk->Checked());
        }
        if (tick % (7 * Unit) == 0) {
            env.TraceChk->SetChecked(!env.TraceChk->Checked());
        }
        if (tick % (9 * Unit) == 0) {
            QTest::mouseClick(env.AngleDevBut, Qt::LeftButton);
        }
        RunHandler(env.MainTimer->OnTimer, &env.MainTimer->OnTimer);
        if (tick % 10 == 0) {
            env.AngleGraphTimerTimer();
            QCoreApplication::processEvents();
        }
        if (tick % 100 == 0) {
            env.ClockTimerTimer();
        }
        if (tick == Baseline) {
            baseline = ResidentKb();
        }
    }
    ASSERT_TRUE(Messages.empty()) << Messages.front();
    const long end = ResidentKb();
    std::cout << "resident " << baseline << " kB after " << Baseline << " ticks, " << end
              << " kB after " << Ticks << '\n';
    EXPECT_LE(end - baseline, MaxGrowthKb) << "resident " << baseline << " kB after " << Baseline
                                           << " ticks, " << end << " kB after " << Ticks;
}
