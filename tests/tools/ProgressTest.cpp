// What terrain-eval tells on standard error while a part runs, off a terminal.
#include "tools/eval/Progress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {
// Counts line ends, so text after the last one adds nothing: two lines with no end on the second
// count as 1.
int LinesOf(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}
} // namespace

TEST(ProgressReport, OffATerminalALongPartSaysItIsStillUnderWay) {
    std::ostringstream out;
    // The zero duration makes a progress line due at the first Show; the hour in the next test
    // holds it back.
    TProgressReport report(out, false, false, std::chrono::seconds(0));
    report.Show("relocation", 0.25);
    EXPECT_NE(out.str().find("relocation: 25 % done\n"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find('\r'), std::string::npos) << "no bar off a terminal";
    report.Show("relocation", 1.0); // the part's end is told by Done alone
    report.Done("relocation: 10 moves");
    // One line comes from Show at 0.25 and one from Done. A third would mean that Show at 1.0 had
    // spoken too.
    EXPECT_EQ(LinesOf(out.str()), 2) << out.str();
    EXPECT_NE(out.str().find("relocation: 10 moves\n"), std::string::npos) << out.str();
}

TEST(ProgressReport, AShortPartAndAQuietReportSayNothingUntilDone) {
    std::ostringstream shortPart;
    TProgressReport report(shortPart, false, false, std::chrono::hours(1));
    report.Show("relocation", 0.5);
    EXPECT_EQ(shortPart.str(), "");

    std::ostringstream quietOut;
    // With the third argument true, even Done writes nothing, although the zero duration makes a
    // line due.
    TProgressReport quiet(quietOut, false, true, std::chrono::seconds(0));
    quiet.Show("relocation", 0.5);
    quiet.Done("relocation: 10 moves");
    EXPECT_EQ(quietOut.str(), "");
}
