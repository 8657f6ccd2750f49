// The command line of terrain-maps.
#pragma once

#include "tools/maps/Window.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct TMapsOptions {
    std::filesystem::path Input;
    std::filesystem::path Out = "terrain-maps-out";
    std::optional<TWindow> Window;  // none: chosen (WindowChoice.h)
    std::optional<double> Interval; // none: chosen from the heights (ContourInterval)
    bool Help = false;
    bool Version = false;
};

// Raises EUsage for an unknown option, a missing or malformed value, no input file or more than
// one.
TMapsOptions ParseMapsOptions(const std::vector<std::string>& args);

std::string MapsUsage();
