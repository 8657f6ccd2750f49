// The names a record gives the mouse buttons of a click, one table both ways.
#pragma once

#include "platform/Form.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

inline constexpr std::array<std::pair<TMouseButton, std::string_view>, 3> ButtonNames{{
    {TMouseButton::mbLeft, "left"},
    {TMouseButton::mbRight, "right"},
    {TMouseButton::mbMiddle, "middle"},
}};

inline std::string ButtonName(TMouseButton button) {
    for (const auto& [b, name] : ButtonNames) {
        if (b == button) {
            return std::string(name);
        }
    }
    return "left";
}

// The button a record names; the left one for a name it does not know.
inline TMouseButton ButtonNamed(std::string_view name) {
    for (const auto& [b, n] : ButtonNames) {
        if (n == name) {
            return b;
        }
    }
    return TMouseButton::mbLeft;
}
