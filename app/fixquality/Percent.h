// A share as the windows print it: one decimal and a percent sign ("99.5 %").
#pragma once

#include <QString>

#include <algorithm>
#include <cmath>

inline QString Percent(double share) {
    return QString::number(100 * share, 'f', 1) + QStringLiteral(" %");
}

// The same, with two significant digits for a share below 0.1 % ("0.0021 %"), down to a
// hundred-millionth of a percent; a share below that reads "< 0.00000001 %".
inline QString FinePercent(double share) {
    // Rounded to two significant digits first, so that 0.0999 % reads "0.10 %".
    const double percent = QString::number(100 * share, 'g', 2).toDouble();
    if (!(percent < 0.1) || percent <= 0) {
        return Percent(share);
    }
    constexpr int Most = 8; // decimals
    if (percent < std::pow(10.0, -Most)) {
        return QStringLiteral("< ") + QString::number(std::pow(10.0, -Most), 'f', Most) +
               QStringLiteral(" %");
    }
    const int decimals = std::min(Most, 1 - static_cast<int>(std::floor(std::log10(percent))));
    return QString::number(percent, 'f', decimals) + QStringLiteral(" %");
}
