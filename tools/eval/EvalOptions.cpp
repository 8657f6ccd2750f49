/*
 * Turns the command line into a TEvalOptions and holds the help text. The parser walks the
 * arguments once from left to right: flags are set at once, while the other options take the
 * argument after them, and counts and the seed are checked as they are read. The first argument
 * that does not fit ends the parse with EUsage, so a caller gets a complete set of options or
 * none. Options not given keep the defaults of TEvalOptions.
 */
#include "tools/eval/EvalOptions.h"

#include <charconv>

namespace {

// A count of the run: a whole number from 1 up to most, the largest that the run's arithmetic
// and its tables hold.
int Count(const std::string& option, const std::string& text, int most) {
    // Read as 64 bits, so that a number too large for an int, such as 5000000000, is still read
    // and can be told that it is above the limit.
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no part of the number: for "12x" it reads 12
    // and end points at the x. Leading blanks and a plus sign are not taken either.
    const bool whole = end == text.data() + text.size();
    // Too large a number gets its own message, which names the limit. With most = 1000000,
    // "1000001" is caught by the comparison, and a number of 30 digits by result_out_of_range, for
    // which from_chars still moves end past all the digits.
    if (whole &&
        (error == std::errc::result_out_of_range || (error == std::errc() && value > most))) {
        throw EUsage(option + " takes a whole number of at most " + std::to_string(most) +
                     ", not \"" + text + "\"");
    }
    // What is left over: no number at all, a number with something after it, and whole numbers
    // below 1, such as "0" or "-3".
    if (error != std::errc() || !whole || value < 1) {
        throw EUsage(option + " takes a whole number of at least 1, not \"" + text + "\"");
    }
    // The value lies in 1 .. most here, and most is an int, so the cast loses nothing.
    return static_cast<int>(value);
}

// Takes the whole range of uint32_t, 0 included. from_chars reads no minus sign into an unsigned
// type, so "-1" is refused, and 4294967296 is refused as out of range.
uint32_t Seed(const std::string& option, const std::string& text) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw EUsage(option + " takes a whole number of at least 0 and at most 4294967295, not \"" +
                     text + "\"");
    }
    return value;
}

} // namespace

// An option given twice keeps its last value, except --map, which collects them. --help and
// --version do not end the parse, so a bad argument after them still raises EUsage.
TEvalOptions ParseEvalOptions(const std::vector<std::string>& args) {
    TEvalOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help" || option == "-h") {
            options.Help = true;
            continue;
        }
        if (option == "--quiet" || option == "-q") {
            options.Quiet = true;
            continue;
        }
        if (option == "--version") {
            options.Version = true;
            continue;
        }
        // Checked before the value is looked for, so that an unknown option at the end of the line
        // is called unknown and not said to lack a value.
        static const char* const withValue[] = {"--out",         "--csv",       "--trials",
                                                "--seed",        "--crossings", "--map",
                                                "--relocations", "--replay"};
        bool known = false;
        for (const char* name : withValue) {
            known = known || option == name;
        }
        if (!known) {
            throw EUsage("Unknown option \"" + option + "\"");
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            throw EUsage(option + " needs a value");
        }
        // Steps past the value so that the loop does not read it as an option. The reference
        // `option` was bound before the step and still names the option.
        const std::string& value = args[++i];
        if (option == "--out") {
            options.Out = value;
        } else if (option == "--csv") {
            options.Csv = value;
        } else if (option == "--trials") {
            options.Trials = Count(option, value, MaxTrials);
        } else if (option == "--seed") {
            options.Seed = Seed(option, value);
        } else if (option == "--crossings") {
            options.Crossings = Count(option, value, MaxCrossings);
        } else if (option == "--relocations") {
            options.Relocations = Count(option, value, MaxRelocations);
        } else if (option == "--replay") {
            options.Replay = value;
        } else {
            // Only --map can get here, as the list above let no other name through. A new option
            // with a value needs an entry in that list and a branch of its own, or its value would
            // be taken for a map.
            options.Maps.emplace_back(value);
        }
    }
    if (options.Maps.size() > 4) {
        throw EUsage("--map may be given at most 4 times");
    }
    return options;
}

std::string EvalUsage() {
    // The raw string is printed as it stands, line breaks included. Its defaults and limits are
    // typed by hand: a change to TEvalOptions or to the Max constants must be repeated here.
    return R"(Usage: terrain-eval [OPTION]...

How good is the terrain fix? Evaluates the position fix of the demo's maps (or your own):
a fix table per map, fix-quality pictures, the share of exact fixes under sampling noise,
a comparison of inertial and terrain-referenced flight, and flights steered by three fix
methods (the lookup, a single-sample fix with an ambiguity test, the navigator).

Options:
  --out DIR        folder for the pictures and tables (default terrain-eval-out)
  --csv FILE       also write the fix table as CSV to FILE
  --trials N       random trials per noise level, 1 to 1000000 (default 200)
  --seed S         seed of every random choice: map borders, noise, 0 to 4294967295
                   (default 1)
  --crossings N    crossings of the window per steering mode, fix method and integrity
                   scenario, 1 to 100000 (default 20)
  --relocations N  moves of the craft, not told, that each fix method must recover from,
                   1 to 1000000 (default 1000)
  --map FILE       evaluate this 100 x 100 picture (BMP, PNG or any format Qt reads)
                   instead of the built-in maps; up to 4 times, placed where the demo's
                   maps lie, in the order the craft meets them; only the maps given are
                   evaluated. A pixel is terrain when its colour value, packed as
                   0x00BBGGRR (red in the low byte), exceeds 0x00630031, the built-in
                   maps' background: roughly, when its blue exceeds 99; black and every
                   colour whose blue is below 99 are empty ground. A map with no terrain pixel,
                   or with terrain under every sample, is evaluated all the same, with a
                   line that says so first on standard output
  -q, --quiet      tell no progress; otherwise a line on standard error as each part
                   of the run and each integrity scenario ends, with the seconds so far
  --replay FILE    fly only the run that terrain-demo --record wrote to FILE: its maps (the
                   built-in ones or --map, checked against the record's hashes), their
                   borders, its wind, modes, clicks and returns to the start, as recorded and
                   with each fix method; writes replay.md
  -h, --help       show this text and exit
  --version        show the version and exit

Files written into DIR: fixes.md, noise.md, flight.md, navigation.md, navigation.csv,
relocation.csv, integrity.csv, integrity.md, fix-all.png, noise.png, flight.png,
navigation.png, integrity.png (the Stanford diagram), and fix-NAME.png for each map; with
--replay, replay.md alone. No output may name an input map or another output of the run.

Exit codes: 0 done, 1 an output file could not be written, 2 a bad command line, a map
picture that cannot be used, a record that cannot be read or whose maps differ, or an output
that cannot be written; ended by SIGINT, SIGTERM or
SIGHUP, it removes what it made and ends by that signal.
)";
}
