/*
 * Measures how well a trie search recovers the position that a sample was taken from. Both
 * measurements fill a sample from the raster, search the trie through Referenced and compare the
 * decoded position with the probe. TMapFixQuality does this for the whole probe grid and keeps
 * each fix with running totals, while ExactShareWithWrongCells inverts some cells first and
 * returns just a share.
 */
#include "terrain/FixQuality.h"

#include "search/B_DerVectA.h"
#include "terrain/MapIndex.h"
#include "terrain/Sample.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// The local position that the search of the query gives; none when the search yields no leaf
// (a trie of longer samples than the query, or a search that ran dry).
std::optional<TPoint> Referenced(TDerevo& trie, const TArrayBOL& query) {
    const TNodeId leaf = trie.SearchNode(query);
    if (leaf == kNoNode) {
        return std::nullopt;
    }
    return DecodePosition(trie.Record(leaf).Value);
}

double DistanceBetween(TPoint a, TPoint b) {
    return std::hypot(static_cast<double>(a.X - b.X), static_cast<double>(a.Y - b.Y));
}

} // namespace

uint32_t FixClassRgb(TFixClass c) {
    switch (c) {
    case TFixClass::Exact:
        return 0x2CA02C; // green
    case TFixClass::Near:
        return 0x1F9ED8; // blue
    case TFixClass::Wrong:
        return 0xD62728; // red
    case TFixClass::AllZero:
        return 0x7F5A8C; // dull violet
    }
    // Reached only by a value that is none of the enumerators, such as one made by a cast.
    throw std::invalid_argument("No fix class " + std::to_string(static_cast<int>(c)));
}

const char* FixClassName(TFixClass c) {
    switch (c) {
    case TFixClass::Exact:
        return "exact";
    case TFixClass::Near:
        return "within 2 px"; // NearFixDistance
    case TFixClass::Wrong:
        return "wrong";
    case TFixClass::AllZero:
        return "all-zero sample";
    }
    throw std::invalid_argument("No fix class " + std::to_string(static_cast<int>(c)));
}

// Sums and counts add up, so MeanDistance of the merged figures is weighted by the fixes found on
// each map; the maximum has to be merged separately.
void TFixFigures::Add(const TFixFigures& other) {
    Probes += other.Probes;
    Exact += other.Exact;
    Wrong += other.Wrong;
    WrongAllZero += other.WrongAllZero;
    NotFound += other.NotFound;
    Within2 += other.Within2;
    DistanceSum += other.DistanceSum;
    MaxDistance = std::max(MaxDistance, other.MaxDistance);
}

TMapFixQuality::TMapFixQuality(TDerevo& trie, const TRaster& raster, const TPointList& spiral,
                               TJobStop* stop) {
    const TSampler sampler(spiral);
    TArrayBOL sample;
    FFixes.reserve(std::size_t{ProbeSpan} * ProbeSpan);
    for (int k = FirstProbe; k <= LastProbe; ++k) {
        for (int l = FirstProbe; l <= LastProbe; ++l) {
            JobStep(stop);
            sampler.Fill(raster, k, l, sample);
            TProbeFix fix;
            const TPoint probe{k, l};
            const std::optional<TPoint> referenced = Referenced(trie, sample);
            fix.Found = referenced.has_value();
            // A miss stands in as the probe itself, which makes its distance 0, so it adds nothing
            // to DistanceSum or MaxDistance. The tests below must therefore check Found as well,
            // or a miss would count as exact.
            fix.Referenced = referenced.value_or(probe);
            fix.Distance = DistanceBetween(fix.Referenced, probe);
            fix.AllZero = std::none_of(sample.begin(), sample.end(), [](bool b) { return b; });
            const bool near = fix.Found && fix.Distance <= NearFixDistance;
            if (fix.Found && fix.Referenced == probe) {
                fix.Class = TFixClass::Exact;
            } else if (near) {
                fix.Class = TFixClass::Near;
            } else {
                // The all-zero class is given only after Exact and Near are ruled out; an all-zero
                // sample with a close fix keeps the better class.
                fix.Class = fix.AllZero ? TFixClass::AllZero : TFixClass::Wrong;
            }
            ++FFigures.Probes;
            FFigures.Exact += fix.Class == TFixClass::Exact;
            // Wrong here means anything but exact, so it includes the Near class. WrongAllZero
            // likewise counts all-zero samples classed Near, and can exceed the number of fixes of
            // class AllZero.
            FFigures.Wrong += fix.Class != TFixClass::Exact;
            FFigures.WrongAllZero += fix.Class != TFixClass::Exact && fix.AllZero;
            FFigures.NotFound += !fix.Found;
            FFigures.Within2 += near;
            FFigures.DistanceSum += fix.Distance;
            FFigures.MaxDistance = std::max(FFigures.MaxDistance, fix.Distance);
            FFixes.push_back(fix);
        }
    }
}

const TProbeFix& TMapFixQuality::At(int k, int l) const {
    if (k < FirstProbe || k > LastProbe || l < FirstProbe || l > LastProbe) {
        throw std::out_of_range("No probe position " + std::to_string(k) + "," + std::to_string(l));
    }
    // Matches the constructor's loop order, k outer and l inner: (1, 99) is entry 98 and (2, 1) is
    // entry 99.
    return FFixes[static_cast<std::size_t>(k - FirstProbe) * ProbeSpan +
                  static_cast<std::size_t>(l - FirstProbe)];
}

double ExactShareWithWrongCells(TDerevo& trie, const TRaster& raster, const TPointList& spiral,
                                int wrong, int trials, std::mt19937& random) {
    const TSampler sampler(spiral);
    // More wrong cells than the sample holds would give the pick below an empty range, and trials
    // is the divisor of the result.
    if (wrong < 0 || wrong > sampler.Length() || trials <= 0) {
        throw std::invalid_argument("Wrong cells must lie in 0 .. the sample length, trials > 0");
    }
    std::uniform_int_distribution<int> position(FirstProbe, LastProbe);
    std::vector<int> cells(static_cast<std::size_t>(sampler.Length()));
    TArrayBOL sample;
    int exact = 0;
    for (int t = 0; t < trials; ++t) {
        // Braces evaluate their elements left to right, so X takes the first draw and Y the
        // second, and a given generator state yields the same probes.
        const TPoint probe{position(random), position(random)};
        sampler.Fill(raster, probe.X, probe.Y, sample);
        std::iota(cells.begin(), cells.end(), 0);
        // The first `wrong` cells of a partial shuffle are distinct and uniformly chosen.
        for (int i = 0; i < wrong; ++i) {
            // Drawing from i upwards leaves the cells already chosen alone. With 5 cells and 2
            // wrong, the first pick is from 0 .. 4 and the second from 1 .. 4, so no cell is
            // flipped back.
            std::uniform_int_distribution<int> pick(i, sampler.Length() - 1);
            std::swap(cells[static_cast<std::size_t>(i)],
                      cells[static_cast<std::size_t>(pick(random))]);
            const auto b = static_cast<std::size_t>(cells[static_cast<std::size_t>(i)]);
            sample[b] = !sample[b];
        }
        // An empty result compares unequal to any point, so a search without a leaf counts as not
        // exact.
        exact += Referenced(trie, sample) == probe;
    }
    return static_cast<double>(exact) / trials;
}
