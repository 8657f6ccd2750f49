// The languages the windows speak, by their two-letter codes. The first is the default: the one
// the window definitions are written in.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 2> DemoLanguages = {"ru", "en"};
