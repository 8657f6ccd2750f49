// The navigator tried under what it does not model: heavier and clustered sensor errors, a stuck
// sensor, other winds, moves of the craft told and untold, slips, a late start, repetitive and
// sparse terrain. Each scenario flies crossings of the demo window steered by the navigator and
// judges every step against the truth: the accepted estimates, the wrong ones among them, the
// runs of wrong ones (the time to alert), those off by more than the stated protection radius
// (misleading), the steps a relocation took after a move, and the cost of a step.
#pragma once

#include "navigation/Navigator.h"
#include "terrain/Near.h"
#include "tools/eval/MapSet.h"
#include "tools/eval/TrialSets.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The one alert limit (px): an estimate is accepted (available) over a map when its protection
// radius lies within it, and an accepted estimate farther off than this is hazardously misleading
// (wrong).
inline constexpr double AlertLimit = NearFixDistance;
// The integrity risks at which the navigator's belief is read besides its own (TNavParams::
// IntegrityRisk): the protection radius that leaves out no more than each of them.
inline constexpr std::array<double, 5> IntegrityRisks = {1e-2, 1e-3, 1e-4, 1e-5, 1e-6};

// The risks a navigator with the given own risk is read at: IntegrityRisks and its own, from the
// largest down, none twice.
std::vector<double> RisksRead(double own);

struct TIntegrityRow {
    std::string Scenario;
    TTrialClass Class = TTrialClass::CanTell;
    // Flown in the world the navigator models: the demo's maps, a sound sensor, the modelled
    // wind, no move it is not told of.
    bool Modelled = false;
    int64_t Steps = 0;
    int64_t StepsOverMap = 0;
    int64_t AcceptedOverMap = 0;
    int64_t WrongAccepted = 0;    // accepted estimates more than 2 px from the true probe
    double LargestError = 0;      // px, of the accepted estimates
    int64_t LongestWrongRun = 0;  // consecutive steps with a wrong accepted estimate
    int64_t Misleading = 0;       // accepted, and off by more than the protection radius
    std::vector<int> Relocations; // steps over a map from a move to the first good fix
    int Moves = 0;                // moves made (each a relocation trial)
    int MovesWithoutPlace = 0;    // moves not made: the maps have no place of their kind
    // From each move to its crossing's end: the wrong accepted estimates, and the moves after
    // which there was any.
    int64_t WrongAfterMoves = 0;
    int MovesWithWrong = 0;
    // Accepted over a map with a protection radius within the alert limit; of them, those more
    // than the alert limit off, and those off by more than the radius. For the navigator, which
    // accepts by that rule, the same as the accepted steps over a map, the wrong and the
    // misleading ones.
    int64_t Available = 0;
    int64_t HazardousAvailable = 0;
    int64_t MisleadingAvailable = 0;
    int64_t Accepted = 0; // every accepted step, over a map or not
    // Read from the navigator's belief (when the method is the navigator) at each of Risks, its
    // own integrity risk IntegrityRisk among them: the steps over a map whose radius at that risk
    // lies within the alert limit (what the navigator would accept at that risk, accepted or
    // not), those of them more than the alert limit off, and the accepted steps off by more than
    // the radius at that risk.
    bool RiskMeasured = false;
    double IntegrityRisk = 0;
    std::vector<double> Risks;
    std::vector<int64_t> AvailableAtRisk;
    std::vector<int64_t> HazardousAtRisk;
    std::vector<int64_t> MisleadingAtRisk;
    // One hash per crossing of the world it flew (the maps with their borders, the wind's phase,
    // the start, the faults' seed, the moves) and of the flight itself (the true probe and what
    // it read, step by step).
    std::vector<uint64_t> Worlds;
    std::vector<uint64_t> Flights;
    // And of the true probe's path over the maps alone: crossings steered back onto the route
    // may fly the same path there although their worlds differ.
    std::vector<uint64_t> Paths;
    double P999StepMicroseconds = 0; // processor time of a whole tick
    double MedianStepMicroseconds = 0;
    // Every step over a map, accepted or not: its error and its protection radius (px), for the
    // Stanford diagram.
    std::vector<std::pair<float, float>> ErrorAndRadius;

    double AcceptedPercent() const;
    int DistinctWorlds() const;
    int DistinctFlights() const;
    int DistinctPaths() const;
    // Adds the other row's counts (the same scenario flown with another seed, by a navigator with
    // the same integrity risk; std::invalid_argument otherwise).
    void Absorb(const TIntegrityRow& other);
    // Nearest-rank percentile of the relocations, moves never relocated counting as endless.
    std::optional<int> RelocationPercentile(double share) const;
};

using TIntegrityProgress = std::function<void(const std::string& scenario, double done)>;

// One step of a scenario as flown: the true probe before the step, what a probe there reads
// without fault (none over no map) and the method's answer to its reading.
struct TIntegrityStep {
    int Crossing = 0;
    const TMapAtlas& World; // the crossing's maps
    int Tick = 0;           // within the crossing
    TPoint Probe;
    std::optional<TSampleBits> Truth;
    const TNavEstimate& Seen;
};
using TIntegrityObserver = std::function<void(const TIntegrityStep&)>;
// The method a scenario is flown with, made over the scenario's maps.
using TMethodMaker = std::function<std::unique_ptr<TNavigationMethod>(const TMapAtlas&)>;

// Every scenario of the set (by default the tuning set) over the demo's maps (demo) and over
// map sets the tool makes; crossings per scenario, each a world of its own drawn with seed, the
// navigator made with params.
std::vector<TIntegrityRow> EvaluateIntegrity(const TMapSet& demo, int crossings, uint32_t seed,
                                             const TIntegrityProgress& progress = {},
                                             const TNavParams& params = {});
std::vector<TIntegrityRow> EvaluateIntegrity(std::span<const TScenario> scenarios,
                                             const TMapSet& demo, int crossings, uint32_t seed,
                                             const TIntegrityProgress& progress = {},
                                             const TNavParams& params = {});
// The tuning scenarios' names, in the table's order.
std::vector<std::string> IntegrityScenarioNames();
// The integrity risk of the navigator that flew the rows, when one did and every one had the same.
std::optional<double> RunIntegrityRisk(const std::vector<TIntegrityRow>& rows);
// The rule by which the rows' estimates were accepted, as a sentence of the tables' notes: the
// navigator's, at the integrity risk it flew with.
std::string AcceptedRule(const std::vector<TIntegrityRow>& rows);
// One scenario (of either set) by its name; std::invalid_argument for a name that is none.
TIntegrityRow EvaluateIntegrityScenario(const TMapSet& demo, const std::string& name, int crossings,
                                        uint32_t seed, const TNavParams& params = {});
// The same, flown with the method made by `method`, every step shown to `observe`.
TIntegrityRow EvaluateIntegrityScenario(const TMapSet& demo, const std::string& name, int crossings,
                                        uint32_t seed, const TMethodMaker& method,
                                        const TIntegrityObserver& observe);

// The table as CSV (header scenario,steps,steps_over_map,accepted_pct,wrong_accepted,
// largest_error_px,longest_wrong_run,misleading,relocation_median_steps,relocation_p90_steps,
// p999_step_us) and as Markdown.
std::string IntegrityCsv(const std::vector<TIntegrityRow>& rows);
std::string IntegrityMarkdown(const std::vector<TIntegrityRow>& rows, int crossings);
