// The demo's command line: what each option gives, read the way the program reads it, and the
// real program answering --help and --version where no window could open.
#include "app/CommandLine.h"
#include "AppFixture.h"
#include "ReadFile.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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
    {{"-h"}, 0, "Usage: demo", "", false},
    // Qt's own options, which the application object takes: passed over with their values.
    {{"-platform", "offscreen", "--navigator"}, std::nullopt, "", "", true},
    {{"-style", "Fusion", "-reverse", "-session", "1a2b", "-display", ":1"},
     std::nullopt,
     "",
     "",
     false},
    {{"-geometry", "10x10+0+0", "-qwindowgeometry", "1x1", "-name", "n", "--style=Fusion"},
     std::nullopt,
     "",
     "",
     false},
    {{"-platform", "offscreen", "--version"}, 0, "demo 1.0.0\n", "", false},
    {{"-session"}, 2, "", "missing the value of the option '-session'", false},
    {{"-stylish"}, 2, "", "unknown option '-stylish'", false},
    {{"-reverse=1"}, 2, "", "unknown option '-reverse=1'", false},
    {{"--record"}, 2, "", "missing the value of the option '--record'", false},
    {{"--navigator", "--replay"}, 2, "", "missing the value of the option '--replay'", false},
};

// The real program run with args where no window can open, with no display and the X11 platform
// forced, standard output and error into out.txt and err.txt; its exit status, -1 when it did
// not exit.
int RunWithoutDisplay(const std::string& args) {
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") +
                                "QT_QPA_PLATFORM=xcb '" + DEMO_EXE + "' " + args +
                                " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The real program (the X11 platform asked for, which args may override), standard output and
// error into out.txt and err.txt, ended once the shell test ready holds: 0, or 3 when it ended
// by itself first, -1 when the shell did not exit.
int RunUntil(const std::string& args, const std::string& ready) {
    const std::string command =
        std::string("env QT_QPA_PLATFORM=xcb '") + DEMO_EXE + "' " + args +
        " >out.txt 2>err.txt & pid=$!; "
        "for i in $(seq 600); do " +
        ready +
        " && break; kill -0 $pid 2>/dev/null || break; "
        "sleep 0.1; done; "
        "if kill $pid 2>/dev/null; then wait $pid; exit 0; else wait $pid; exit 3; fi";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, RecordAndReplayTakeTheirFiles) {
    const std::vector<std::string_view> args = {"--replay", "a.jsonl", "--navigator", "--record",
                                                "--b.jsonl"};
    const TCommandLine line = ReadCommandLine(args, "demo", "1.0.0");
    EXPECT_FALSE(line.Exit);
    EXPECT_EQ(line.Options.ReplayFile, "a.jsonl");
    EXPECT_EQ(line.Options.RecordFile, "--b.jsonl");
    EXPECT_TRUE(line.Options.SteerByNavigator);
}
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
    for (const char* option : {"--navigator", "--record FILE", "--replay FILE", "--map FILE",
                               "-h, --help", "--version", "-platform", "F5", "F6", "F7"}) {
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
        {"-h", 0, "Usage: terrain-demo", ""},
        {"-platform xcb -style Fusion --version", 0, "terrain-demo " TERRAIN_VERSION "\n", ""},
        // The window itself: one line that names the cause and the way out, not Qt's abort.
        {"", 1, "",
         "terrain-demo: no display to open the window on (DISPLAY is not set); "
         "start it in a desktop session, or without one as xvfb-run terrain-demo\n"},
        {"-platform xcb --navigator", 1, "", "(DISPLAY is not set)"},
    };
    const TWorkDir dir(false);
    for (const TRun& run : runs) {
        SCOPED_TRACE(run.args);
        EXPECT_EQ(RunWithoutDisplay(run.args), run.exit);
        const std::string out = dir.Read("out.txt");
        const std::string err = dir.Read("err.txt");
        EXPECT_EQ(out.substr(0, run.out.size()), run.out) << out;
        EXPECT_EQ(out.empty(), run.out.empty()) << out;
        EXPECT_NE(err.find(run.err), std::string::npos) << err;
        EXPECT_EQ(err.empty(), run.err.empty()) << err;
        EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 2) << err;
    }
}

// Qt's own options reach Qt: the program, started with several of them, comes up (it writes
// 1.txt while its window is made) instead of refusing them.
TEST(CommandLine, TheProgramTakesQtsOptions) {
    const TWorkDir dir(true);
    EXPECT_EQ(RunUntil("-platform offscreen -style Fusion -reverse -session 1a2b -name n "
                       "--navigator",
                       "[ -s 1.txt ]"),
              0)
        << "the program ended by itself: " << dir.Read("err.txt");
    EXPECT_FALSE(dir.Read("1.txt").empty());
    EXPECT_EQ(dir.Read("err.txt").find("unknown option"), std::string::npos) << dir.Read("err.txt");
}

// The language of the windows: Russian unless the command line names English; any other name,
// or none, is refused as a bad option is.
TEST(CommandLine, TheLanguageIsRussianUnlessTheCommandLineNamesEnglish) {
    struct TLanguageCase {
        std::vector<std::string_view> args;
        std::optional<int> exit;
        std::string_view language; // when the program goes on to its window
        std::string_view err;      // a part of standard error
    };
    const TLanguageCase cases[] = {
        {{}, std::nullopt, "ru", ""},
        {{"--language", "en"}, std::nullopt, "en", ""},
        {{"--language=en", "--navigator"}, std::nullopt, "en", ""},
        {{"--language", "ru"}, std::nullopt, "ru", ""},
        {{"--language", "en", "--language=ru"}, std::nullopt, "ru", ""},
        {{"-platform", "offscreen", "--language", "en"}, std::nullopt, "en", ""},
        {{"--language", "de"}, 2, "", "unknown language 'de'"},
        {{"--language", "EN"}, 2, "", "unknown language 'EN'"},
        {{"--language=english"}, 2, "", "unknown language 'english'"},
        {{"--language", "--navigator"}, 2, "", "unknown language '--navigator'"},
        {{"--language"}, 2, "", "missing the value of the option '--language'"},
        {{"--language="}, 2, "", "missing the value of the option '--language='"},
        {{"--languages", "en"}, 2, "", "unknown option '--languages'"},
    };
    for (const TLanguageCase& c : cases) {
        std::string shown;
        for (std::string_view a : c.args) {
            shown.append(a).append(" ");
        }
        SCOPED_TRACE(shown);
        const TCommandLine line = ReadCommandLine(c.args, "demo", "1.0.0");
        EXPECT_EQ(line.Exit, c.exit);
        EXPECT_TRUE(line.Out.empty()) << line.Out;
        EXPECT_NE(line.Err.find(c.err), std::string::npos) << line.Err;
        EXPECT_EQ(line.Err.empty(), c.err.empty()) << line.Err;
        if (!c.exit) {
            EXPECT_EQ(line.Options.Language, c.language);
        }
    }
    const TCommandLine help = ReadCommandLine(std::vector<std::string_view>{"--help"}, "demo", "1");
    EXPECT_NE(help.Out.find("--language LANG"), std::string::npos) << help.Out;
}

// The real program refuses a language it does not speak before it needs a display.
TEST(CommandLine, TheProgramRefusesAnUnknownLanguageWithoutADisplay) {
    const TWorkDir dir(false);
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '") + DEMO_EXE +
        "' --language fr >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(dir.Read("out.txt"), "");
    EXPECT_EQ(dir.Read("err.txt"), "terrain-demo: unknown language 'fr'\n"
                                   "Try 'terrain-demo --help' for the options.\n");
}

// --map FILE, up to four times, in order; a fifth, or one without its file, is refused.
TEST(CommandLine, MapsAreTakenInOrderUpToFour) {
    struct TMapCase {
        std::vector<std::string_view> args;
        std::optional<int> exit;
        std::vector<std::filesystem::path> maps;
        std::string_view err;
    };
    const TMapCase cases[] = {
        {{"--map", "a.png"}, std::nullopt, {"a.png"}, ""},
        {{"--map", "a.png", "--navigator", "--map", "b.bmp", "-platform", "offscreen"},
         std::nullopt,
         {"a.png", "b.bmp"},
         ""},
        {{"--map", "1", "--map", "2", "--map", "3", "--map", "4"},
         std::nullopt,
         {"1", "2", "3", "4"},
         ""},
        {{"--map", "1", "--map", "2", "--map", "3", "--map", "4", "--map", "5"},
         2,
         {},
         "at most 4 maps can be given, not one more: '5'"},
        {{"--map"}, 2, {}, "missing the value of the option '--map'"},
        {{"--map", ""}, 2, {}, "missing the value of the option '--map'"},
    };
    for (const TMapCase& c : cases) {
        SCOPED_TRACE(c.args.size());
        const TCommandLine line = ReadCommandLine(c.args, "demo", "1.0.0");
        EXPECT_EQ(line.Exit, c.exit);
        EXPECT_NE(line.Err.find(c.err), std::string::npos) << line.Err;
        EXPECT_EQ(line.Err.empty(), c.err.empty()) << line.Err;
        if (!c.exit) {
            EXPECT_EQ(line.Options.Maps, c.maps);
        }
    }
}

// The real program: a map that cannot be used is refused before any window, with or without a
// display, naming the file and why, with status 2; a PNG map is flown.
TEST(CommandLine, TheProgramRefusesABadMapBeforeItsWindowAndFliesAPng) {
    const TWorkDir dir(true);
    QImage wide(120, 80, QImage::Format_RGB32);
    wide.fill(Qt::black);
    ASSERT_TRUE(wide.save("wide.png"));
    QImage good(100, 100, QImage::Format_RGB32);
    good.fill(Qt::white);
    ASSERT_TRUE(good.save("good.png"));
    struct TRun {
        const char* args;
        std::string_view err;
    };
    const TRun runs[] = {
        {"--map wide.png",
         "terrain-demo: Map \"wide.png\" is 120 x 80 pixels; a map must be 100 x 100\n"},
        {"--map good.png --map gone.bmp",
         "terrain-demo: Cannot open picture \"gone.bmp\": No such file or directory\n"},
        {"--map .", "terrain-demo: Cannot open picture \".\": not a regular file\n"},
    };
    for (const TRun& run : runs) {
        SCOPED_TRACE(run.args);
        EXPECT_EQ(RunWithoutDisplay(run.args), 2);
        EXPECT_EQ(dir.Read("out.txt"), "");
        EXPECT_EQ(dir.Read("err.txt"),
                  std::string(run.err) + "Try 'terrain-demo --help' for the options.\n");
        EXPECT_FALSE(std::filesystem::exists("1.txt"));
    }
    // The PNG is read: its raster, all ones in the picture area, is the first of 1.txt.
    // Its line about the map comes once the window is made, 1.txt written.
    EXPECT_EQ(RunUntil("-platform offscreen --map good.png", "grep -q 'map \"good.png\"' err.txt"),
              0)
        << "the program ended by itself: " << dir.Read("err.txt");
    const std::string dump = dir.Read("1.txt");
    ASSERT_EQ(dump.size(), 118104u);
    // Raster 0, row 10 (pixel row 0): columns 10 .. 109 are the picture's white pixels.
    const std::size_t row10 = 2 + 2 + 10 * (242 + 2);
    EXPECT_EQ(dump.substr(row10 + 20, 200), [] {
        std::string ones;
        for (int i = 0; i < 100; ++i) {
            ones += "1,";
        }
        return ones;
    }());
    EXPECT_NE(dir.Read("err.txt").find("map \"good.png\": every sample over it reads terrain"),
              std::string::npos)
        << dir.Read("err.txt");
}
