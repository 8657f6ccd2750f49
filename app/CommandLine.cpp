/*
 * Turns the arguments into a TCommandLine without printing or exiting: texts and status go back to
 * the caller in Out, Err and Exit. ReadCommandLine works on the front of a span that it shortens
 * after each argument it accepts, trying the program's own options first and Qt's tables last.
 * Help, version or the first refusal returns at once with Exit set, so later arguments are not
 * looked at. If the span runs empty, Exit stays unset and Options holds what was read.
 */
#include "app/CommandLine.h"

#include "platform/MapFiles.h"

#include <algorithm>
#include <array>

namespace {
// The options that every Qt program takes, which the application object removes from the
// command line: those followed by a value (or joined to it, -style=Fusion), those that stand
// alone, and those written only joined to their value. Qt takes them with one dash or two.
constexpr std::array<std::string_view, 16> QtOptionsWithValue = {"platform",
                                                                 "platformpluginpath",
                                                                 "platformtheme",
                                                                 "plugin",
                                                                 "qwindowgeometry",
                                                                 "qwindowicon",
                                                                 "qwindowtitle",
                                                                 "session",
                                                                 "display",
                                                                 "geometry",
                                                                 "name",
                                                                 "title",
                                                                 "icon",
                                                                 "visual",
                                                                 "style",
                                                                 "stylesheet"};
constexpr std::array<std::string_view, 6> QtOptionsAlone = {
    "reverse", "widgetcount", "sync", "nograb", "dograb", "testability"};
// Without "=" these are not recognised: a bare -dialogs matches neither of the other tables and is
// refused as unknown.
constexpr std::array<std::string_view, 3> QtOptionsJoined = {"qmljsdebugger", "dialogs",
                                                             "fontengine"};

// Exact, case-sensitive match; it serves the language codes as well as Qt's names.
bool Contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// How many arguments a Qt option at the front of args takes (itself and its value): 0 when the
// first argument is none of Qt's, -1 when it is one that lacks its value.
int QtOptionLength(std::span<const std::string_view> args) {
    // Needs at least one argument; the caller's loop condition guarantees it.
    std::string_view arg = args.front();
    // Plain words, a lone "-" and a bare "--" are not options of Qt, so the caller refuses them.
    if (arg.size() < 2 || arg[0] != '-' || arg == "--") {
        return 0;
    }
    // Only one or two dashes go: "---style" becomes "-style", which matches no name.
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    // The first "=" ends the name, so a value may contain more of them: -style=a=b is the option
    // style.
    const std::size_t equals = arg.find('=');
    if (equals != std::string_view::npos) {
        const std::string_view name = arg.substr(0, equals);
        // The value itself is not checked, so "-style=" counts as one argument. A stand-alone
        // option with a value, such as -reverse=1, gives 0.
        return Contains(QtOptionsWithValue, name) || Contains(QtOptionsJoined, name) ? 1 : 0;
    }
    if (Contains(QtOptionsAlone, arg)) {
        return 1;
    }
    if (Contains(QtOptionsWithValue, arg)) {
        // Whatever follows is the value, even if it looks like an option: in "-style --help" both
        // are passed over and no help is shown.
        return args.size() > 1 ? 2 : -1;
    }
    return 0;
}

// --language LANG or --language=LANG at the front of args: the number of arguments it takes (0
// when it is not there), with the language it names in language (empty when it names none).
std::size_t LanguageOption(std::span<const std::string_view> args, std::string_view& language) {
    constexpr std::string_view option = "--language";
    const std::string_view arg = args.front();
    if (arg == option) {
        // A missing value still returns 1, not 0, so that the caller enters its language branch
        // and reports the empty language there.
        language = args.size() > 1 ? args[1] : std::string_view();
        return args.size() > 1 ? 2 : 1;
    }
    // The size test must come before the index. Requiring "=" right after the name keeps
    // "--languages" from matching; it ends as an unknown option.
    if (arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=') {
        language = arg.substr(option.size() + 1);
        return 1;
    }
    return 0;
}

std::string Help(std::string_view program) {
    std::string text;
    text.append("Usage: ").append(program).append(" [OPTION]... [QT-OPTION]...\n");
    // The map limit and the language codes are written out here, not taken from MaxMapFiles or
    // DemoLanguages, so a change there needs one here too. The colour rule is "roughly" because at
    // blue 99 the lower bytes decide: with green 0, red 50 gives 0x00630032, which is terrain,
    // while red 49 equals the limit and is not.
    text.append(
        "Terrain-referenced navigation demo: a craft flies its route across the window\n"
        "and fixes its position from the terrain of the maps it passes over.\n"
        "\n"
        "Options:\n"
        "  --navigator    in terrain-referencing mode, steer by the navigator's estimate\n"
        "                 instead of the probe point (also a check box in the F2 window)\n"
        "  --record FILE  write the run to FILE as it goes (JSON Lines, flushed line by line)\n"
        "  --replay FILE  play back the run recorded in FILE, tick for tick; input that\n"
        "                 would change the run is ignored\n"
        "  --language LANG\n"
        "                 the language of the windows: ru (Russian, the default) or en\n"
        "                 (English)\n"
        "  --map FILE     fly this 100 x 100 picture (BMP, PNG or any format Qt reads)\n"
        "                 instead of a built-in map; up to 4 times, in the order the craft\n"
        "                 meets the maps; the built-in maps keep the places left over.\n"
        "                 A pixel is terrain when its colour value, packed as 0x00BBGGRR\n"
        "                 (red in the low byte), exceeds 0x00630031, the built-in maps'\n"
        "                 background: roughly, when its blue exceeds 99; black and every\n"
        "                 colour whose blue is below 99 are empty ground. A map with no\n"
        "                 terrain, or with terrain under every sample, is flown all the\n"
        "                 same, with a line on standard error that says so. A picture that\n"
        "                 cannot be used ends the program with status 2 before the window\n"
        "                 opens\n"
        "  -h, --help     show this help and exit\n"
        "  --version      show the version and exit\n"
        "\n"
        "Keys:\n"
        "  F2             open or close the fix-quality window\n"
        "  F5             pause or resume the simulation\n"
        "  F6             one tick while paused\n"
        "  F7             the craft back at the route's start\n"
        "\n"
        "Qt's own options are taken as by every Qt program, among them\n"
        "-platform NAME, -display DISPLAY, -style NAME, -reverse and -session ID.\n"
        "The window needs a display: on a machine without one, run it with xvfb-run.\n");
    return text;
}
} // namespace

TCommandLine ReadCommandLine(std::span<const std::string_view> args, std::string_view program,
                             std::string_view version) {
    TCommandLine line;
    // Only fills in the status and the message; each caller must still return line itself, or
    // reading would go on.
    const auto refuse = [&line, program](std::string_view what, std::string_view arg) {
        line.Exit = 2;
        line.Err.append(program).append(": ").append(what).append(" '").append(arg).append("'\n");
        line.Err.append("Try '").append(program).append(" --help' for the options.\n");
    };
    while (!args.empty()) {
        const std::string_view arg = args.front();
        // Reached only if everything before it was accepted: "--help --foo" shows the help, "--foo
        // --help" ends with status 2.
        if (arg == "--help" || arg == "-h") {
            line.Exit = 0;
            line.Out = Help(program);
            return line;
        }
        if (arg == "--version") {
            line.Exit = 0;
            line.Out.append(program).append(" ").append(version).append("\n");
            return line;
        }
        if (arg == "--navigator") {
            line.Options.SteerByNavigator = true;
            args = args.subspan(1);
            continue;
        }
        std::string_view language;
        if (const std::size_t taken = LanguageOption(args, language)) {
            if (language.empty()) {
                refuse("missing the value of the option", arg);
                return line;
            }
            // The codes must match exactly, so "EN" is refused.
            if (!Contains(DemoLanguages, language)) {
                refuse("unknown language", language);
                return line;
            }
            // A repeated option replaces the earlier language.
            line.Options.Language = language;
            args = args.subspan(taken);
            continue;
        }
        // Only the two-argument form is known: --record=FILE falls through to the end and is
        // refused as unknown.
        if (arg == "--record" || arg == "--replay") {
            if (args.size() < 2) {
                refuse("missing the value of the option", arg);
                return line;
            }
            (arg == "--record" ? line.Options.RecordFile : line.Options.ReplayFile) = args[1];
            args = args.subspan(2);
            continue;
        }
        if (arg == "--map") {
            // The size is tested first because args[1] exists only then.
            if (args.size() < 2 || args[1].empty()) {
                refuse("missing the value of the option", arg);
                return line;
            }
            // Checked after the file name is known to be there, since the message quotes the map
            // that is one too many.
            if (line.Options.Maps.size() >= MaxMapFiles) {
                refuse("at most " + std::to_string(MaxMapFiles) +
                           " maps can be given, not one more:",
                       args[1]);
                return line;
            }
            line.Options.Maps.emplace_back(args[1]);
            args = args.subspan(2);
            continue;
        }
        const int qt = QtOptionLength(args);
        // The negative result must be caught before the cast below, which would turn -1 into a
        // huge count.
        if (qt < 0) {
            refuse("missing the value of the option", arg);
            return line;
        }
        if (qt == 0) {
            refuse("unknown option", arg);
            return line;
        }
        // Drops one or two arguments, never none, so the loop always advances.
        args = args.subspan(static_cast<std::size_t>(qt));
    }
    return line;
}
