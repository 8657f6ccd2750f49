// The demo's command line: what each option gives, read the way the program reads it, and the
// real program answering --help and --version where no window could open.
#include "app/CommandLine.h"
#include "AppFixture.h"
#include "ReadFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {
struct TCase {
    std::vector<std::string_view> args;
    std::optional<int> exit;
    std::string_view out; // a part of standard output
    std::string_view err; // a part of standard error
    bool steer;           // when the program goes on to its window
};

const TCase Cases[] = {
    {{}, std::nullopt, "", "", false},
    {{"--navigator"}, std::nullopt, "", "", true},
    {{"--help"}, 0, "--navigator", "", false},
    {{"--version"}, 0, "demo 1.0.0\n", "", false},
    {{"--navigator", "--version"}, 0, "demo 1.0.0\n", "", false},
    {{"--frobnicate"}, 2, "", "unknown option '--frobnicate'", false},
    {{"--navigator", "map.bmp", "--help"}, 2, "", "'map.bmp'", false},
    {{"--help", "--frobnicate"}, 0, "--version", "", false},
};
} // namespace

TEST(CommandLine, EachOptionGivesItsOutcome) {
    for (const TCase& c : Cases) {
        const TCommandLine line = ReadCommandLine(c.args, "demo", "1.0.0");
        std::string shown;
        for (std::string_view a : c.args) {
            shown.append(a).append(" ");
        }
        SCOPED_TRACE(shown);
        EXPECT_EQ(line.Exit, c.exit);
        EXPECT_NE(line.Out.find(c.out), std::string::npos) << line.Out;
        EXPECT_NE(line.Err.find(c.err), std::string::npos) << line.Err;
        EXPECT_EQ(line.Out.empty(), c.out.empty()) << line.Out;
        EXPECT_EQ(line.Err.empty(), c.err.empty()) << line.Err;
        if (!c.exit) { // the options a window starts with
            EXPECT_EQ(line.Options.SteerByNavigator, c.steer);
        }
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    const TCommandLine line = ReadCommandLine(std::vector<std::string_view>{"--help"}, "demo", "1");
    for (const char* option : {"--navigator", "--help", "--version"}) {
        EXPECT_NE(line.Out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(line.Out.rfind("Usage: demo", 0), 0u) << line.Out;
}

// The real program, with no display and the X11 platform forced: had it made its QApplication,
// it would abort for want of a display.
TEST(CommandLine, TheProgramAnswersWithoutADisplay) {
    struct TRun {
        const char* args;
        int exit;
        std::string out;
        std::string_view err;
    };
    const TRun runs[] = {
        {"--help", 0, "Usage: terrain-demo [OPTION]...", ""},
        {"--version", 0, "terrain-demo " TERRAIN_VERSION "\n", ""},
        {"--navigator --version", 0, "terrain-demo " TERRAIN_VERSION "\n", ""},
        {"--no-such-option", 2, "", "unknown option '--no-such-option'"},
    };
    const TWorkDir dir(false);
    for (const TRun& run : runs) {
        SCOPED_TRACE(run.args);
        const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") +
                                    "QT_QPA_PLATFORM=xcb '" + DEMO_EXE + "' " + run.args +
                                    " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), run.exit);
        const std::string out = dir.Read("out.txt");
        const std::string err = dir.Read("err.txt");
        EXPECT_EQ(out.substr(0, run.out.size()), run.out) << out;
        EXPECT_EQ(out.empty(), run.out.empty()) << out;
        EXPECT_NE(err.find(run.err), std::string::npos) << err;
        EXPECT_EQ(err.empty(), run.err.empty()) << err;
    }
}
