// The integrity trials and what they are flown with, in two sets: the tuning set, on which the
// navigator's settings were chosen (the scenarios of terrain-eval's integrity table, seeds 1
// and 2), and the held-out set, which no setting was chosen on (other seeds, and scenarios of
// the same kinds with other error counts, placements and lengths of clustered errors, winds,
// untold moves and map sets). Figures that judge the navigator come from the held-out set.
#pragma once

#include "navigation/Sensor.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The seeds the navigator's settings were chosen on, and those kept from it.
inline constexpr std::array<uint32_t, 2> TuningSeeds = {1, 2};
inline constexpr std::array<uint32_t, 4> HeldOutSeeds = {7001, 7002, 7003, 7004};

// The wind as it blows: the modelled one (a pixel down every fifth step, the demo's wind box),
// switched on and off every so many steps, gusts of a pixel at random steps, 2-pixel gusts every
// fifth step, 1-pixel gusts upward every fifth step.
enum class TTrialWind { Modelled, Switching, RandomGusts, TwoPixel, Upward };
// A move of the craft once a crossing: its probe put left of a map (on one of its rows), on a
// map's first row or column inside it, inside it where it reads something, inside it where it
// reads nothing, anywhere inside it, a short jump to anywhere on a map; or a slip up or down.
enum class TTrialMove { None, LeftOfMap, Edge, Interior, EmptyGround, AnywhereOnAMap, Jump, Slip };
// The demo's maps, or map sets made for the trial: four identical twins of one demo map (its
// border too), periodic stars, stripes, a single star, two stars, stars scattered at random
// (drawn anew for every crossing).
enum class TTrialMaps { Demo, Twins, Periodic, Stripes, SingleStar, TwoStars, ScatteredStars };

struct TScenario {
    const char* Name = "";
    TSensorFaults Sensor{};
    TTrialWind Wind = TTrialWind::Modelled;
    TTrialMove Move = TTrialMove::None;
    bool Told = false;      // the navigator is told of the move (not where to)
    bool LateStart = false; // it starts knowing nothing at a random step of every crossing
    TTrialMaps Maps = TTrialMaps::Demo;
    double GustChance = 0.2; // a step's chance of a gust, under gusts at random steps
    int SwitchLeast = 20;    // steps between switches of the wind, at least
    int SwitchMost = 80;     // and at most
    int MoveLeast = 1;       // pixels of a slip or a jump, at least
    int MoveMost = 3;        // and at most
    int Period = 25;         // pixels of the periodic stars' period, the stripes' period
    int Width = 2;           // the stripes' width, the scattered stars' count
    int TwinOf = 0;          // the demo map (walk order) the twins copy
};

// Where the readings can tell whether an estimate is right (sensor faults, a stuck sensor, a
// late start, told moves, the made map sets), where an untold move on the demo's maps cannot
// show at once, and where the motion leaves the model (slips, other winds).
enum class TTrialClass { CanTell, UntoldMove, OtherMotion };
TTrialClass TrialClass(const TScenario& scenario);

// The scenarios of each set, in their tables' order.
std::span<const TScenario> TuningScenarios();
std::span<const TScenario> HeldOutScenarios();
// A scenario of either set by its name; std::invalid_argument for a name that is none.
const TScenario& FindScenario(const std::string& name);
std::vector<std::string> ScenarioNames(std::span<const TScenario> scenarios);
