/*
 * Scores the map pictures by running the evaluation's fix measurement on them and averages the
 * result into one number.
 */
#include "tools/maps/MapFixes.h"

#include "platform/core/Random.h"
#include "tools/eval/Evaluation.h"
#include "tools/eval/MapSet.h"

std::vector<std::string> MapNames() {
    std::vector<std::string> names;
    for (int m = 1; m <= MapsSideBySide; ++m) {
        names.push_back("map-" + std::to_string(m));
    }
    return names;
}

std::vector<TFixFigures> MapFixFigures(const TMapPictures& maps, uint32_t seed) {
    // Seeding comes before the maps are added, so that random numbers drawn from there on repeat
    // for the same seed.
    SetFixedRandomSeed(seed);
    TMapSet set;
    const std::vector<std::string> names = MapNames();
    for (std::size_t m = 0; m < maps.size(); ++m) {
        // The reader points into maps, which outlives the local set.
        set.Add(names[m], maps[m].Reader());
    }
    std::vector<TFixFigures> figures;
    for (const auto& quality : MapFixQualities(set)) {
        figures.push_back(quality->Figures());
    }
    return figures;
}

double MeanExactShare(const std::vector<TFixFigures>& figures) {
    double sum = 0;
    for (const TFixFigures& f : figures) {
        // A map without probes adds 0 but still counts in the divisor: 30 of 40 and 0 of 0 give a
        // mean of 0.375.
        sum += f.Probes == 0 ? 0 : static_cast<double>(f.Exact) / static_cast<double>(f.Probes);
    }
    return figures.empty() ? 0 : sum / static_cast<double>(figures.size());
}
