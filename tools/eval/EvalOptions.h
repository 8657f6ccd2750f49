// The command line of terrain-eval.
#pragma once

#include "tools/eval/Usage.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct TEvalOptions {
    std::filesystem::path Out = "terrain-eval-out";
    std::optional<std::filesystem::path> Csv;
    int Trials = 200;
    uint32_t Seed = 1;
    int Crossings = 20;
    int Relocations = 1000;
    std::vector<std::filesystem::path> Maps; // empty: the demo's four maps
    bool Quiet = false;                      // no progress on standard error
    // A demo's record: only that run is flown, and only its table written.
    std::optional<std::filesystem::path> Replay;
    bool Help = false;
    bool Version = false;
};

// The largest counts the command line takes: beyond them the run's arithmetic and tables would
// not hold them (and the run would take days).
constexpr int MaxTrials = 1'000'000;
constexpr int MaxCrossings = 100'000;
constexpr int MaxRelocations = 1'000'000;

// Raises EUsage for an unknown option, a missing or malformed value.
TEvalOptions ParseEvalOptions(const std::vector<std::string>& args);

std::string EvalUsage();
