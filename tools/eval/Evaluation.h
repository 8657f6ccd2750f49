// Everything terrain-eval measures, on a set of maps: the fix quality of each map, the share of
// exact fixes under sampling noise, and the flight in both steering modes.
#pragma once

#include "terrain/FixQuality.h"
#include "tools/eval/FlightEval.h"
#include "tools/eval/MapSet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

constexpr int MostWrongCells = 10;

struct TNoiseRow {
    int WrongCells = 0;
    std::vector<double> Share; // per map
    double Total = 0;          // over all maps' trials
};

struct TEvaluation {
    std::vector<std::string> MapNames;
    std::vector<std::unique_ptr<TMapFixQuality>> Quality;
    TFixFigures Total;
    std::vector<TNoiseRow> Noise;
    TFlightFigures Inertial;
    TFlightFigures Terrain;
};

// Progress of a long evaluation: the step's name and its share done, 0 .. 1.
using TProgress = std::function<void(const std::string& step, double done)>;

// The fixes of every probe position of each map, in the set's order: the figures terrain-eval's
// fix table gives; `done` is told how many maps are done after each.
std::vector<std::unique_ptr<TMapFixQuality>>
MapFixQualities(TMapSet& maps, const std::function<void(std::size_t done)>& done = {});

// Evaluates the maps; trials per noise level and map, crossings per mode, seed of the noise.
TEvaluation Evaluate(TMapSet& maps, int trials, int crossings, uint32_t seed,
                     const TProgress& progress = {});
