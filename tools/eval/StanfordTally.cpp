/*
 * Sorts pairs of error and radius into regions around an alert limit and condenses them into
 * averaged points on log axes. StanfordTally goes over the rows twice: the first pass rejects NaN
 * and finds the upper end of the axes, which the second needs before it can place a step. Regions
 * and counts come from the raw values; clamped values only place the points. Counts is indexed by
 * the enum's numeric value, so the enum and StanfordRegions must keep the same order.
 */
#include "tools/eval/StanfordTally.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

// Ties go to the better side: a radius equal to the limit is still available, and an error equal
// to the radius is still covered. With a limit of 100 and a radius of 40, an error of 40 is
// Normal, 70 is Misleading and 120 is Hazardous.
TStanfordRegion StanfordRegion(double error, double radius, double alertLimit) {
    if (radius > alertLimit) {
        return error <= radius ? TStanfordRegion::Unavailable
                               : TStanfordRegion::MisleadingUnavailable;
    }
    if (error <= radius) {
        return TStanfordRegion::Normal;
    }
    return error <= alertLimit ? TStanfordRegion::Misleading : TStanfordRegion::Hazardous;
}

const char* StanfordRegionName(TStanfordRegion region) {
    switch (region) {
    case TStanfordRegion::Normal:
        return "normal operation";
    case TStanfordRegion::Misleading:
        return "misleading";
    case TStanfordRegion::Hazardous:
        return "hazardously misleading";
    case TStanfordRegion::Unavailable:
        return "unavailable";
    case TStanfordRegion::MisleadingUnavailable:
        return "misleading while unavailable";
    }
    return "?";
}

int64_t TStanfordTally::Total() const {
    int64_t total = 0;
    for (int64_t count : Counts) {
        total += count;
    }
    return total;
}

namespace {

// The smallest power of ten that is at least value, and at least 10.
double DecadeAtLeast(double value) {
    double top = 10;
    // A value of 250 steps through 10 and 100 to 1000, while exactly 100 stays 100.
    while (top < value) {
        top *= 10;
    }
    return top;
}

struct TLogSum {
    double Error = 0;
    double Radius = 0;
    int64_t Steps = 0;
};

} // namespace

TStanfordTally StanfordTally(const std::vector<TIntegrityRow>& rows, double alertLimit,
                             double floor, int binsPerDecade) {
    // Written as a negation so that a NaN floor is rejected too.
    if (!(floor > 0) || binsPerDecade < 1) {
        throw std::invalid_argument("A Stanford tally needs a floor above 0 and a bin a decade");
    }
    TStanfordTally tally;
    tally.Floor = floor;
    double largest = 0;
    for (const TIntegrityRow& row : rows) {
        for (const auto& [error, radius] : row.ErrorAndRadius) {
            // Comparisons with NaN are false, so a NaN error with a radius within the limit would
            // otherwise be counted as Hazardous.
            if (std::isnan(error) || std::isnan(radius)) {
                throw std::invalid_argument("Scenario \"" + row.Scenario +
                                            "\" has a step whose error or radius is not a number");
            }
            largest = std::max(largest, static_cast<double>(error));
            // An infinite radius is valid input but must not set the top of the axes, which would
            // become infinite with it.
            if (std::isfinite(radius)) {
                largest = std::max(largest, static_cast<double>(radius));
            }
        }
    }
    tally.Top = DecadeAtLeast(largest);

    const double logFloor = std::log10(floor);
    const double logTop = std::log10(tally.Top);
    // With a floor of 1 and 10 bins a decade, a value of 50 has a log of about 1.699 and lands in
    // bin 16.
    const auto bin = [&](double logValue) {
        return static_cast<int>(std::floor((logValue - logFloor) * binsPerDecade));
    };
    // The region is part of the key, so steps on both sides of a region's border never share a
    // point even when their bins match. The ordered map also makes the order of Bins repeatable.
    std::map<std::tuple<TStanfordRegion, int, int>, TLogSum> sums;
    for (const TIntegrityRow& row : rows) {
        for (const auto& [error, radius] : row.ErrorAndRadius) {
            const TStanfordRegion region = StanfordRegion(error, radius, alertLimit);
            ++tally.Counts[static_cast<std::size_t>(region)];
            // Raising the value to the floor first keeps log10 away from zero. A floor of at most
            // 10 keeps the clamp's bounds in order, since Top is at least 10.
            const double x =
                std::clamp(std::log10(std::max<double>(error, floor)), logFloor, logTop);
            const double y =
                std::clamp(std::log10(std::max<double>(radius, floor)), logFloor, logTop);
            TLogSum& sum = sums[{region, bin(x), bin(y)}];
            sum.Error += x;
            sum.Radius += y;
            ++sum.Steps;
        }
    }
    for (const auto& [key, sum] : sums) {
        const double steps = static_cast<double>(sum.Steps);
        // Averaging logs gives the geometric mean: values 10 and 1000 give a mean log of 2, so
        // 100. Steps is at least 1 here, because an entry is created only when a step is added.
        tally.Bins.push_back(TStanfordBin{std::get<0>(key), std::pow(10.0, sum.Error / steps),
                                          std::pow(10.0, sum.Radius / steps), sum.Steps});
    }
    return tally;
}
