// The world of one crossing of an integrity trial: every crossing of every scenario is a world
// of its own, drawn from a random stream that the run's seed, the scenario and the crossing's
// number make together. The maps' random borders are drawn anew for each (as the demo draws them
// at each start), and so are the made maps that are drawn at random; the trial then draws the
// wind's phase, the start, the sensor's faults and the moves from the same stream.
#pragma once

#include "navigation/MapAtlas.h"
#include "terrain/Fnv1a.h"
#include "tools/eval/MapSet.h"
#include "tools/eval/TrialSets.h"

#include <cstdint>
#include <random>
#include <string_view>

// The random stream of one crossing of a scenario.
std::mt19937 CrossingRandom(uint32_t seed, std::string_view scenario, int crossing);

// What tells two worlds (or two flights) apart, fed value by value.
using TWorldHash = TFnv1a64;

// The scenario's maps for one crossing, at the demo's places: their rasters (the demo's, or the
// made ones) with every border cell drawn anew from random, each hashed into world.
TMapAtlas CrossingAtlas(const TScenario& scenario, const TMapSet& demo, std::mt19937& random,
                        TWorldHash& world);
// The same for crossing `crossing` of the run with seed `seed`, made again: the atlas that
// crossing flew over.
TMapAtlas CrossingAtlas(const TScenario& scenario, const TMapSet& demo, uint32_t seed,
                        int crossing);
