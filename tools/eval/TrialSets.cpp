/*
 * Keeps two constant tables of trial scenarios, hands them out as views, looks a scenario up by
 * its name and sorts it into a class by its wind, its move and whether the move is told. A row
 * names just the fields that differ from TScenario's defaults, and the spans and references given
 * out point at the rows themselves. The name is more than a label: FindScenario searches by it and
 * CrossingRandom seeds a crossing's random stream with it, so a renamed row gets other random
 * draws.
 */
#include "tools/eval/TrialSets.h"

#include <algorithm>
#include <stdexcept>

namespace {

using enum TTrialWind;
using enum TTrialMove;
using enum TTrialMaps;

// Rows must set their fields in the order TScenario declares them, as designated initialisers
// require, and the order of the rows is the order callers see. A field left out matters too: "move
// into a map (untold)" differs from its told row just by lacking .Told, which is then false.
const TScenario Tuning[] = {
    {.Name = "nominal"},
    {.Name = "wrong cells 8", .Sensor = {.WrongCells = 8}},
    {.Name = "wrong cells 12", .Sensor = {.WrongCells = 12}},
    {.Name = "wrong cells 20", .Sensor = {.WrongCells = 20}},
    {.Name = "wrong cells 30", .Sensor = {.WrongCells = 30}},
    {.Name = "run of 10 spiral cells wrong", .Sensor = {.SmudgedCells = 10}},
    {.Name = "run of 20 spiral cells wrong", .Sensor = {.SmudgedCells = 20}},
    {.Name = "stuck sensor", .Sensor = {.StuckChance = 0.01, .StuckReadings = 5}},
    {.Name = "wind switched", .Wind = Switching},
    {.Name = "gusts at random steps", .Wind = RandomGusts},
    {.Name = "2-px gusts", .Wind = TwoPixel},
    {.Name = "upward gusts", .Wind = Upward},
    {.Name = "move left of a map (told)", .Move = LeftOfMap, .Told = true},
    {.Name = "move left of a map (untold)", .Move = LeftOfMap},
    {.Name = "move onto a map's edge (told)", .Move = Edge, .Told = true},
    {.Name = "move onto a map's edge (untold)", .Move = Edge},
    {.Name = "move into a map (told)", .Move = Interior, .Told = true},
    {.Name = "move into a map (untold)", .Move = Interior},
    {.Name = "move onto empty ground (told)", .Move = EmptyGround, .Told = true},
    {.Name = "move onto empty ground (untold)", .Move = EmptyGround},
    {.Name = "slips of 1-3 px (untold)", .Move = Slip},
    {.Name = "late start", .LateStart = true},
    // The made map sets, each with a move a crossing (told) to anywhere on a map.
    {.Name = "maps: identical twins", .Move = AnywhereOnAMap, .Told = true, .Maps = Twins},
    {.Name = "maps: periodic stars", .Move = AnywhereOnAMap, .Told = true, .Maps = Periodic},
    {.Name = "maps: stripes", .Move = AnywhereOnAMap, .Told = true, .Maps = Stripes},
    {.Name = "maps: a single star", .Move = AnywhereOnAMap, .Told = true, .Maps = SingleStar},
};

// Of the same kinds as the tuning set's, with what none of those has.
const TScenario HeldOut[] = {
    {.Name = "wrong cells 4", .Sensor = {.WrongCells = 4}},
    {.Name = "wrong cells 10", .Sensor = {.WrongCells = 10}},
    {.Name = "wrong cells 16", .Sensor = {.WrongCells = 16}},
    {.Name = "run of 5 spiral cells wrong", .Sensor = {.SmudgedCells = 5}},
    {.Name = "run of 15 spiral cells wrong", .Sensor = {.SmudgedCells = 15}},
    {.Name = "run of 30 spiral cells wrong", .Sensor = {.SmudgedCells = 30}},
    {.Name = "bursts of 10 spiral cells", .Sensor = {.BurstCells = 10}},
    {.Name = "wrong cells 3 and a run of 10", .Sensor = {.WrongCells = 3, .SmudgedCells = 10}},
    {.Name = "stuck sensor, 3 readings at 2 %",
     .Sensor = {.StuckChance = 0.02, .StuckReadings = 3}},
    {.Name = "stuck sensor, 12 readings at 0.5 %",
     .Sensor = {.StuckChance = 0.005, .StuckReadings = 12}},
    {.Name = "late start, wrong cells 5", .Sensor = {.WrongCells = 5}, .LateStart = true},
    {.Name = "jump of 4-12 px (told)", .Move = Jump, .Told = true, .MoveLeast = 4, .MoveMost = 12},
    {.Name = "move into a map (told), wrong cells 8",
     .Sensor = {.WrongCells = 8},
     .Move = Interior,
     .Told = true},
    {.Name = "maps: twins of the third map",
     .Move = AnywhereOnAMap,
     .Told = true,
     .Maps = Twins,
     .TwinOf = 2},
    {.Name = "maps: periodic stars every 20 px",
     .Move = AnywhereOnAMap,
     .Told = true,
     .Maps = Periodic,
     .Period = 20},
    {.Name = "maps: stripes of 3 every 14 px",
     .Move = AnywhereOnAMap,
     .Told = true,
     .Maps = Stripes,
     .Period = 14,
     .Width = 3},
    {.Name = "maps: two stars", .Move = AnywhereOnAMap, .Told = true, .Maps = TwoStars},
    {.Name = "maps: 12 scattered stars",
     .Move = AnywhereOnAMap,
     .Told = true,
     .Maps = ScatteredStars,
     .Width = 12},
    {.Name = "jump of 4-12 px (untold)", .Move = Jump, .MoveLeast = 4, .MoveMost = 12},
    {.Name = "move anywhere on a map (untold)", .Move = AnywhereOnAMap},
    {.Name = "wind switched every 10-40 steps",
     .Wind = Switching,
     .SwitchLeast = 10,
     .SwitchMost = 40},
    {.Name = "wind switched every 100-300 steps",
     .Wind = Switching,
     .SwitchLeast = 100,
     .SwitchMost = 300},
    {.Name = "gusts at random steps, 1 in 4", .Wind = RandomGusts, .GustChance = 0.25},
    {.Name = "slips of 4-6 px (untold)", .Move = Slip, .MoveLeast = 4, .MoveMost = 6},
};

} // namespace

// The first test that holds decides, so the motion is looked at before the told flag. "slips of
// 1-3 px (untold)" is both a slip and untold and comes out as OtherMotion; with the tests swapped
// it would be an UntoldMove.
TTrialClass TrialClass(const TScenario& scenario) {
    if (scenario.Wind != TTrialWind::Modelled || scenario.Move == TTrialMove::Slip) {
        return TTrialClass::OtherMotion;
    }
    if (scenario.Move != TTrialMove::None && !scenario.Told) {
        return TTrialClass::UntoldMove;
    }
    // Left over are the scenarios with the modelled wind and either no move or a told one. Sensor
    // faults, a late start and the map set are not looked at: the made map sets land here because
    // their moves are told.
    return TTrialClass::CanTell;
}

std::span<const TScenario> TuningScenarios() {
    return Tuning;
}

std::span<const TScenario> HeldOutScenarios() {
    return HeldOut;
}

const TScenario& FindScenario(const std::string& name) {
    // The tuning set is searched first, so its row would win if both sets had the name. The list
    // holds views, not copies of the rows, so the reference returned from inside the loop stays
    // valid after it.
    for (const std::span<const TScenario> set : {TuningScenarios(), HeldOutScenarios()}) {
        // Compares the characters, not the pointers, and exactly: a difference in case or spacing
        // is no match.
        const auto found = std::find_if(set.begin(), set.end(),
                                        [&name](const TScenario& s) { return name == s.Name; });
        if (found != set.end()) {
            return *found;
        }
    }
    throw std::invalid_argument("no integrity scenario is called " + name);
}

std::vector<std::string> ScenarioNames(std::span<const TScenario> scenarios) {
    std::vector<std::string> names;
    for (const TScenario& scenario : scenarios) {
        // Builds a string of its own from the row's C string, so Name must not be null.
        names.emplace_back(scenario.Name);
    }
    return names;
}
