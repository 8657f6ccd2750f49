#include "app/CommandLine.h"

namespace {
std::string Help(std::string_view program) {
    std::string text;
    text.append("Usage: ").append(program).append(" [OPTION]...\n");
    text.append("Terrain-referenced navigation demo: a craft flies its route across the window\n"
                "and fixes its position from the terrain of the maps it passes over.\n"
                "\n"
                "Options:\n"
                "  --navigator  in terrain-referencing mode, steer by the navigator's estimate\n"
                "               instead of the probe point (also a check box in the F2 window)\n"
                "  --help       show this help and exit\n"
                "  --version    show the version and exit\n");
    return text;
}
} // namespace

TCommandLine ReadCommandLine(std::span<const std::string_view> args, std::string_view program,
                             std::string_view version) {
    TCommandLine line;
    for (std::string_view arg : args) {
        if (arg == "--help") {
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
            continue;
        }
        line.Exit = 2;
        line.Err.append(program).append(": unknown option '").append(arg).append("'\n");
        line.Err.append("Try '").append(program).append(" --help' for the options.\n");
        return line;
    }
    return line;
}
