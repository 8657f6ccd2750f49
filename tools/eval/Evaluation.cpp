/*
 * Runs the whole evaluation in a fixed order: the fix table of each map, the noise trials, then
 * the flights in both steering modes. Results per map keep the set's order, so one index fits
 * names, qualities and shares alike. Progress is told after each piece of work, if the caller
 * asked for it.
 */
#include "tools/eval/Evaluation.h"

#include <random>

std::vector<std::unique_ptr<TMapFixQuality>>
MapFixQualities(TMapSet& maps, const std::function<void(std::size_t done)>& done) {
    std::vector<std::unique_ptr<TMapFixQuality>> quality;
    for (TEvalMap& map : maps.Maps()) {
        quality.push_back(std::make_unique<TMapFixQuality>(*map.Index, map.Raster, maps.Spiral()));
        if (done) {
            done(quality.size());
        }
    }
    return quality;
}

TEvaluation Evaluate(TMapSet& maps, int trials, int crossings, uint32_t seed,
                     const TProgress& progress) {
    const auto tell = [&progress](const std::string& step, double done) {
        if (progress) {
            progress(step, done);
        }
    };
    TEvaluation e;
    const std::size_t count = maps.Maps().size();
    e.Quality = MapFixQualities(maps, [&tell, count](std::size_t done) {
        tell("fix table", static_cast<double>(done) / static_cast<double>(count));
    });
    for (std::size_t m = 0; m < count; ++m) {
        e.MapNames.push_back(maps.Maps()[m].Name);
        e.Total.Add(e.Quality[m]->Figures());
    }

    // One generator serves all levels and maps in turn, so the seed repeats the table only while
    // the order of these loops stays the same.
    std::mt19937 random(seed);
    for (int wrong = 0; wrong <= MostWrongCells; ++wrong) {
        TNoiseRow row;
        row.WrongCells = wrong;
        for (TEvalMap& map : maps.Maps()) {
            row.Share.push_back(ExactShareWithWrongCells(*map.Index, map.Raster, maps.Spiral(),
                                                         wrong, trials, random));
            // Each map gets the same number of trials, so the mean of the shares is the share over
            // all trials: 0.9 and 0.7 on two maps give 0.8.
            row.Total += row.Share.back() / static_cast<double>(count);
        }
        e.Noise.push_back(row);
        tell("noise", static_cast<double>(wrong + 1) / (MostWrongCells + 1));
    }

    const std::vector<TMapSite> sites = maps.Sites();
    e.Inertial = FlyCrossings(TMode::Inertial, crossings, sites, [&](int done) {
        tell("inertial flight", static_cast<double>(done) / crossings);
    });
    e.Terrain = FlyCrossings(TMode::Terrain, crossings, sites, [&](int done) {
        tell("terrain-referenced flight", static_cast<double>(done) / crossings);
    });
    return e;
}
