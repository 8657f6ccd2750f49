// The demo's command line: the options it takes, read before any window exists, so that
// --help and --version answer without a display.
#pragma once

#include "app/Languages.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the window starts with.
struct TDemoOptions {
    // Terrain referencing steers by the navigator's estimate instead of the probe point.
    bool SteerByNavigator = false;
    // The language of every window, one of DemoLanguages.
    std::string Language{DemoLanguages.front()};
    // --record FILE: the run is written there as it goes; --replay FILE: the run recorded there
    // is played back. Empty when not given.
    std::string RecordFile;
    std::string ReplayFile;
    // Own map pictures (--map FILE, up to four), in the order the craft meets the maps; they take
    // the places of the first built-in maps, which keep the places left. Read and checked
    // before the window opens.
    std::vector<std::filesystem::path> Maps;
};

struct TCommandLine {
    TDemoOptions Options;
    // Set when the program ends here, without a window: the exit status, with Out for standard
    // output and Err for standard error.
    std::optional<int> Exit;
    std::string Out;
    std::string Err;
};

// Reads args (without the program's name) left to right: -h, --help or --version ends the
// reading with its text and status 0; an argument it does not know ends it with a message
// naming the argument and status 2, and so does a language (--language LANG or
// --language=LANG) that is not one of DemoLanguages, or a --map without its file or beyond the
// fourth. Qt's own options (-platform NAME, -style=NAME, -reverse, -session ID, ...) are passed
// over with their values: the application object takes them. program names the program in the
// texts.
TCommandLine ReadCommandLine(std::span<const std::string_view> args, std::string_view program,
                             std::string_view version);
