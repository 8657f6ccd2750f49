// How the panel's labels write a point: "x;y".
#pragma once

#include "platform/core/Types.h"

#include <string>

inline std::string PointText(TPoint p) {
    return std::to_string(p.X) + ";" + std::to_string(p.Y);
}
