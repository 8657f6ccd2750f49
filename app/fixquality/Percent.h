// A share as the windows print it: one decimal and a percent sign ("99.5 %").
#pragma once

#include <QString>

inline QString Percent(double share) {
    return QString::number(100 * share, 'f', 1) + QStringLiteral(" %");
}
