/*
 * Measures how far a navigation method's estimates can be relied on, by flying crossings of
 * randomly drawn worlds and judging each step against the true probe. Fly runs a scenario's
 * crossings one after another through FlyCrossing, which adds them all into one TIntegrityRow; the
 * public functions choose the scenarios and the method, and the report functions turn rows into
 * CSV or Markdown. A crossing draws everything from one generator made from the seed, the
 * scenario's name and the crossing's number, so the order of the draws is part of the result. Rows
 * flown separately can be joined with Absorb if they were read at the same risks.
 */
#include "tools/eval/IntegrityEval.h"

#include "navigation/MapAtlas.h"
#include "navigation/NavigatedSteering.h"
#include "navigation/Navigator.h"
#include "navigation/Sensor.h"
#include "terrain/Near.h"
#include "tools/eval/NavFlight.h"
#include "tools/eval/OutputNames.h"
#include "tools/eval/PlaceSearch.h"
#include "tools/eval/Shares.h"
#include "tools/eval/TrialWorld.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>

namespace {

// The wind reseeds the process-wide generator when it is made: flights made on several threads
// are made one at a time.
std::mutex FlightMaking;

// Pixels above or below the route's start at which a crossing may start.
constexpr int StartSpread = 10;

// Both ends are included, so least must not exceed most.
int32_t Uniform(std::mt19937& random, int32_t least, int32_t most) {
    return std::uniform_int_distribution<int32_t>(least, most)(random);
}

// Where a move of the kind puts the probe, from probe (a jump with no map within reach: probe
// itself); none when the maps have no place of the kind (no empty ground on maps lit under every
// sample, no lit ground on maps without terrain).
std::optional<TPoint> MoveTarget(const TScenario& scenario, const TMapAtlas& atlas, TPoint probe,
                                 std::mt19937& random) {
    const TTrialMove kind = scenario.Move;
    if (kind == TTrialMove::LeftOfMap) {
        return PointLeftOfAMap(atlas, random);
    }
    // A slip is vertical only, and its target is not checked against the maps: it may lie off
    // them.
    if (kind == TTrialMove::Slip) {
        const int32_t by = Uniform(random, scenario.MoveLeast, scenario.MoveMost);
        return TPoint{probe.X, probe.Y + (Uniform(random, 0, 1) == 0 ? -by : by)};
    }
    if (kind == TTrialMove::Jump) { // a short way in any direction, onto a map
        for (int attempt = 0; attempt < 100; ++attempt) {
            const double angle = std::uniform_real_distribution<double>(0, 2 * M_PI)(random);
            const double by = Uniform(random, scenario.MoveLeast, scenario.MoveMost);
            // The target is rounded to whole pixels: 5 px at an angle of pi / 2 gives (X, Y + 5).
            // A short distance can round back to the probe itself, which is why that point is
            // turned down below.
            const TPoint p{probe.X + static_cast<int32_t>(std::lround(by * std::cos(angle))),
                           probe.Y + static_cast<int32_t>(std::lround(by * std::sin(angle)))};
            if (p != probe && atlas.SampleAt(p)) {
                return p;
            }
        }
        // FlyCrossing sees a target equal to the probe and counts neither a move nor a missing
        // place.
        return probe; // no map within reach: no move
    }
    // One random point inside a random map, leaving out the map's row Top and column Left: with
    // Left 10 and Width 5, X is 11 to 14. The braces fix the order of the two draws, X before Y,
    // which keeps a seed's worlds repeatable.
    const auto draw = [kind, &atlas, &random] {
        const TMapRect& r = atlas.Rect(Uniform(random, 0, atlas.MapCount() - 1));
        TPoint p{Uniform(random, r.Left + 1, r.Left + r.Width - 1),
                 Uniform(random, r.Top + 1, r.Top + r.Height - 1)};
        // One coordinate is pinned to a side picked with equal chance; the other keeps its random
        // value.
        if (kind == TTrialMove::Edge) { // the first row or column inside the map, either side
            switch (Uniform(random, 0, 3)) {
            case 0:
                p.X = r.Left + 1;
                break;
            case 1:
                p.X = r.Left + r.Width - 1;
                break;
            case 2:
                p.Y = r.Top + 1;
                break;
            default:
                p.Y = r.Top + r.Height - 1;
                break;
            }
        }
        return p;
    };
    // Lists each point that draw could return, map by map, with the same bounds: x < Left + Width
    // here is draw's inclusive Left + Width - 1. A change to the one needs the same change to the
    // other.
    const auto all = [kind, &atlas] {
        std::vector<TPoint> points;
        for (int32_t m = 0; m < atlas.MapCount(); ++m) {
            const TMapRect& r = atlas.Rect(m);
            for (int32_t x = r.Left + 1; x < r.Left + r.Width; ++x) {
                for (int32_t y = r.Top + 1; y < r.Top + r.Height; ++y) {
                    const bool edge = x == r.Left + 1 || x == r.Left + r.Width - 1 ||
                                      y == r.Top + 1 || y == r.Top + r.Height - 1;
                    if (kind != TTrialMove::Edge || edge) {
                        points.push_back(TPoint{x, y});
                    }
                }
            }
        }
        return points;
    };
    // The place must have a sample, whatever the kind. Only empty ground and interior also look at
    // its content; edge points were already chosen by draw and all.
    return FindPlace(random, draw, all, [kind, &atlas](TPoint p) {
        const std::optional<TSampleBits> sample = atlas.SampleAt(p);
        if (!sample) {
            return false;
        }
        const bool empty = sample->Empty();
        return (kind == TTrialMove::EmptyGround && empty) ||
               (kind == TTrialMove::Interior && !empty) || kind == TTrialMove::Edge ||
               kind == TTrialMove::AnywhereOnAMap;
    });
}

// Processor time of the calling thread alone, so that waiting and the work of other threads don't
// count towards a step's cost.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The protection radius the navigator's belief gives around centre at each of the risks, as the
// navigator states its own: the mass elsewhere lies outside every radius, so that the radius is
// endless where it reaches the risk, and the places held may leave out the rest of the risk.
void RadiiAtRisks(const TNavigator& navigator, TPoint centre, std::span<const double> risks,
                  std::vector<double>& radii, std::vector<double>& rings) {
    // With 0.0004 of the mass elsewhere, a risk of 0.001 leaves 0.0006 for the places held, and a
    // risk of 0.0004 or less gives an endless radius. The radii come out in the order of risks,
    // which lets callers share one index between them.
    const double elsewhere = navigator.Elsewhere();
    radii.clear();
    for (const double risk : risks) {
        radii.push_back(elsewhere >= risk ? std::numeric_limits<double>::infinity()
                                          : ProtectionRadius(navigator.Belief(), centre,
                                                             risk - elsewhere, rings));
    }
}

// What the steps of a scenario add up to across its crossings.
struct TRunState {
    // The row is held by reference and must outlive the run. The vectors are kept from crossing to
    // crossing; Costs gathers the time of every tick, while Radii is overwritten at each reading.
    TIntegrityRow& Row;
    std::vector<double> Costs;
    std::vector<double> Rings;
    std::vector<double> Radii; // at each of the row's risks, at the step's reading
};

// One crossing: its world drawn from its own stream, the method made anew over its maps (as at
// a start of the demo), flown from the route's start to the wrap-around.
void FlyCrossing(const TScenario& scenario, const TMapSet& demo, uint32_t seed, int crossing,
                 const TMethodMaker& method, const TIntegrityObserver& observe, TRunState& run) {
    TIntegrityRow& row = run.Row;
    std::mt19937 random = CrossingRandom(seed, scenario.Name, crossing);
    TWorldHash world;
    // The atlas takes its draws before all that follow, so a change in how many it takes changes
    // the rest of the crossing too.
    const TMapAtlas atlas = CrossingAtlas(scenario, demo, random, world);
    const uint32_t sensorSeed = random();
    // These are drawn in every scenario, even one without a move, a late start or a switching
    // wind, so the draws after them don't depend on which of those it uses.
    const int32_t start = Uniform(random, -StartSpread, StartSpread);
    const int moveAt = Uniform(random, 50, 450);
    const int startAt = Uniform(random, 20, 300);
    bool windOn = Uniform(random, 0, 1) == 0;
    int64_t nextSwitch = Uniform(random, scenario.SwitchLeast, scenario.SwitchMost);
    TNavigatedSteering steering(atlas, method(atlas), scenario.Sensor, sensorSeed);
    std::unique_lock made(FlightMaking);
    TFlight flight(steering);
    // Only the making needs the lock; releasing it here lets flights on other threads run at the
    // same time.
    made.unlock();
    const int32_t period = flight.Sim.Wind()->Period();
    // The phase can be drawn only now, because the period is known from the flight's own wind.
    const int32_t phase = Uniform(random, 0, period - 1);
    flight.Sim.SetWindPhase(phase);
    flight.Craft.SetTop(flight.Sim.StartTop() + start);
    // After SetTop, so that the method starts from the true probe, with the random offset of the
    // start included.
    steering.Reset(flight.Craft.Probe());
    // The world's hash takes in the drawn values as well as the maps, so worlds with equal maps
    // but another start or phase usually count as distinct.
    for (const int64_t drawn : {int64_t{sensorSeed}, int64_t{start}, int64_t{moveAt},
                                int64_t{startAt}, int64_t{windOn}, nextSwitch, int64_t{phase}}) {
        world.Add(static_cast<uint64_t>(drawn));
    }
    // Null for a method other than the navigator. Radii then stays empty, and the loops over the
    // risks below do nothing.
    const TNavigator* navigator = steering.MethodAs<TNavigator>();
    // Done by the first crossing only: the counts must keep adding up over the later ones, which
    // use the same risks.
    if (navigator != nullptr && !row.RiskMeasured) {
        row.RiskMeasured = true;
        row.IntegrityRisk = navigator->Params().IntegrityRisk;
        row.Risks = RisksRead(row.IntegrityRisk);
        row.AvailableAtRisk.assign(row.Risks.size(), 0);
        row.HazardousAtRisk.assign(row.Risks.size(), 0);
        row.MisleadingAtRisk.assign(row.Risks.size(), 0);
    }
    // The belief is read at the reading, before the tick's commanded move moves it on.
    if (navigator != nullptr) {
        // The callback refers to locals of this function, and navigator points into steering;
        // steering is declared before flight and so outlives it.
        flight.Side.Observed = [&] {
            RadiiAtRisks(*navigator, flight.Side.Seen.Probe, row.Risks, run.Radii, run.Rings);
        };
    }
    // flown takes in each step's position and sample, path only the positions over a map: two
    // flights on the same track over different terrain differ in the first and agree in the
    // second.
    TWorldHash flown;
    TWorldHash path;
    int64_t wrongRun = 0;
    int trial = -1; // steps over a map since the move, until a good fix; -1: none under way
    bool moved = false;
    bool wrongSinceMove = false;
    for (int t = 0; !flight.Side.WrappedAround; ++t) {
        if (scenario.Move != TTrialMove::None && t == moveAt) {
            const std::optional<TPoint> target =
                MoveTarget(scenario, atlas, flight.Craft.Probe(), random);
            // Without a target the probe's own place goes into the hash, and the move is counted
            // as one without a place.
            const TPoint to = target.value_or(flight.Craft.Probe());
            world.Add(static_cast<uint32_t>(to.X));
            world.Add(static_cast<uint32_t>(to.Y));
            if (!target) {
                ++row.MovesWithoutPlace;
            } else if (to != flight.Craft.Probe()) {
                // Turns the target probe point back into the craft's corner: the probe lies at its
                // left column, half its height below its top.
                flight.Craft.SetLeft(to.X);
                flight.Craft.SetTop(to.Y - CraftHeight / 2);
                if (scenario.Told) {
                    steering.Jolted();
                }
                ++row.Moves;
                // Starts the count of steps to relocation. A step over a map adds one before it is
                // judged, so a good fix at the very step of the move is recorded as 1.
                trial = 0;
                moved = true;
            }
        }
        if (scenario.LateStart && t == startAt) {
            // The method drops what it has gathered in mid-flight, while the craft flies on from
            // where it is.
            steering.Method().Forget();
        }
        // Taken before the tick, which moves the craft: the estimate answers the reading made
        // here, and comparing it with the later position would add the step's own move to the
        // error.
        const TPoint probe = flight.Craft.Probe();
        // False for the random, two-pixel and upward gusts: those are pushed by hand below,
        // without the simulation's wind on top.
        const bool wind = scenario.Wind == TTrialWind::Modelled ||
                          (scenario.Wind == TTrialWind::Switching && windOn);
        const double before = ThreadSeconds();
        flight.Tick(wind);
        run.Costs.push_back(ThreadSeconds() - before);
        // The winds the navigator does not model push the craft after its step.
        int32_t push = 0;
        // True once in each period, at its last step: with a period of 10 and a phase of 3 that is
        // t = 6, 16, 26.
        const bool gustStep = (t + phase) % period == period - 1;
        if (scenario.Wind == TTrialWind::RandomGusts) {
            push = std::bernoulli_distribution(scenario.GustChance)(random) ? 1 : 0;
        } else if (scenario.Wind == TTrialWind::TwoPixel) {
            push = gustStep ? 2 : 0;
        } else if (scenario.Wind == TTrialWind::Upward) {
            push = gustStep ? -1 : 0;
        }
        flight.Craft.SetTop(flight.Craft.Top() + push);
        // Judged after the tick, so the new state of the wind first acts at the next step. The
        // next switch is counted from this one.
        if (scenario.Wind == TTrialWind::Switching && t >= nextSwitch) {
            windOn = !windOn;
            nextSwitch = t + Uniform(random, scenario.SwitchLeast, scenario.SwitchMost);
        }

        // The step as the navigator answered it, judged against the true probe.
        const TNavEstimate& seen = flight.Side.Seen;
        // The map's own sample at the true probe, free of the sensor's faults. None means that the
        // probe is off the maps, and the step then leaves the figures over a map alone.
        const std::optional<TSampleBits> truth = atlas.SampleAt(probe);
        const bool overMap = truth.has_value();
        flown.Add(static_cast<uint32_t>(probe.X));
        flown.Add(static_cast<uint32_t>(probe.Y));
        // All bits set stand for a step without a sample, so that leaving the maps changes the
        // hash too.
        flown.Add(truth ? truth->Lo : ~uint64_t{0});
        flown.Add(truth ? truth->Hi : ~uint64_t{0});
        if (overMap) {
            path.Add(static_cast<uint32_t>(probe.X));
            path.Add(static_cast<uint32_t>(probe.Y));
        }
        if (observe) {
            observe(TIntegrityStep{.Crossing = crossing,
                                   .World = atlas,
                                   .Tick = t,
                                   .Probe = probe,
                                   .Truth = truth,
                                   .Seen = seen});
        }
        ++row.Steps;
        row.StepsOverMap += overMap ? 1 : 0;
        // Steps off the maps don't count towards a relocation, since there is no terrain there to
        // fix on.
        if (trial >= 0 && overMap) {
            ++trial;
        }
        const double error = std::hypot(static_cast<double>(seen.Probe.X - probe.X),
                                        static_cast<double>(seen.Probe.Y - probe.Y));
        const bool hazardous = error > AlertLimit;
        // Refused estimates are included here: the error and the radius at each risk are recorded
        // for each step over a map, before the verdict is looked at. An endless radius is never
        // within the alert limit.
        if (overMap) {
            row.ErrorAndRadius.emplace_back(static_cast<float>(error),
                                            static_cast<float>(seen.ProtectionRadius));
            for (std::size_t i = 0; i < run.Radii.size(); ++i) {
                if (run.Radii[i] <= AlertLimit) {
                    ++row.AvailableAtRisk[i];
                    row.HazardousAtRisk[i] += hazardous ? 1 : 0;
                }
            }
        }
        // A refusal ends a run of wrong fixes, and everything below counts accepted estimates
        // only.
        if (!seen.Accepted()) {
            wrongRun = 0;
            continue;
        }
        ++row.Accepted;
        row.AcceptedOverMap += overMap ? 1 : 0;
        row.LargestError = std::max(row.LargestError, error);
        // Misleading means that the error exceeds the radius the estimate itself stated: an error
        // of 5 px is misleading with a radius of 4 and not with one of 6, whatever the alert
        // limit.
        row.Misleading += error > seen.ProtectionRadius ? 1 : 0;
        // The stricter count: accepted, over a map and with a radius within the alert limit. Its
        // hazardous and misleading counts are parts of it, so they can be set against Available.
        if (overMap && seen.ProtectionRadius <= AlertLimit) {
            ++row.Available;
            row.HazardousAvailable += hazardous ? 1 : 0;
            row.MisleadingAvailable += error > seen.ProtectionRadius ? 1 : 0;
        }
        // Counts accepted estimates off the maps too, unlike the two counts at each risk above.
        // Nothing exceeds an endless radius, so such a step is never misleading.
        for (std::size_t i = 0; i < run.Radii.size(); ++i) {
            row.MisleadingAtRisk[i] += error > run.Radii[i] ? 1 : 0;
        }
        if (!IsNear(seen.Probe, probe)) {
            ++row.WrongAccepted;
            // The run is lengthened before it is compared, so a single wrong fix gives 1.
            row.LongestWrongRun = std::max(row.LongestWrongRun, ++wrongRun);
            // moved stays set to the end of the crossing, so wrong fixes count as after the move
            // even once the probe has been found again.
            if (moved) {
                ++row.WrongAfterMoves;
                wrongSinceMove = true;
            }
        } else {
            wrongRun = 0;
            // A good fix off the maps doesn't end the trial. A trial still open at the wrap-around
            // is dropped: its move is in Moves but has no entry in Relocations.
            if (trial >= 0 && overMap) {
                row.Relocations.push_back(trial);
                trial = -1;
            }
        }
    }
    // Counts crossings, not fixes: one with several wrong fixes after its move adds 1.
    row.MovesWithWrong += wrongSinceMove ? 1 : 0;
    row.Worlds.push_back(world.Value());
    row.Flights.push_back(flown.Value());
    row.Paths.push_back(path.Value());
}

TIntegrityRow Fly(const TScenario& scenario, const TMapSet& demo, int crossings, uint32_t seed,
                  const TMethodMaker& method, const TIntegrityObserver& observe) {
    TIntegrityRow row;
    row.Scenario = scenario.Name;
    row.Class = TrialClass(scenario);
    const TSensorFaults& faults = scenario.Sensor;
    // Holds only for a scenario of the class CanTell over the demo's maps with each of these four
    // sensor faults at zero; one wrong cell is enough to clear it.
    row.Modelled = row.Class == TTrialClass::CanTell && scenario.Maps == TTrialMaps::Demo &&
                   faults.WrongCells == 0 && faults.SmudgedCells == 0 && faults.BurstCells == 0 &&
                   faults.StuckChance == 0;
    // The run writes through its reference to row, so the row is complete once the loop ends.
    TRunState run{row, {}, {}, {}};
    for (int crossing = 0; crossing < crossings; ++crossing) {
        FlyCrossing(scenario, demo, seed, crossing, method, observe, run);
    }
    std::vector<double>& costs = run.Costs;
    std::sort(costs.begin(), costs.end());
    if (!costs.empty()) {
        // The index is rounded down: of 501 costs it is 499 (0.999 * 500 = 499.5), the second
        // largest. The median of an even number of costs is the upper of the middle two.
        const auto at = static_cast<std::size_t>(0.999 * static_cast<double>(costs.size() - 1));
        row.P999StepMicroseconds = 1e6 * costs[at];
        row.MedianStepMicroseconds = 1e6 * costs[costs.size() / 2];
    }
    return row;
}

// Takes a copy, because sorting would disturb the row's order by crossing. Sorting brings equal
// hashes together, as std::unique drops only neighbours: 5, 3, 5 gives 2.
int Distinct(std::vector<uint64_t> hashes) {
    std::sort(hashes.begin(), hashes.end());
    return static_cast<int>(std::unique(hashes.begin(), hashes.end()) - hashes.begin());
}

} // namespace

// Both counts are of steps over a map; accepted estimates off the maps don't raise the share.
double TIntegrityRow::AcceptedPercent() const {
    return PercentOf(AcceptedOverMap, StepsOverMap);
}

std::optional<int> TIntegrityRow::RelocationPercentile(double share) const {
    // Moves is the total, not the number of relocations, so that moves without a good fix weigh on
    // the percentile instead of dropping out.
    return PercentileOfTrials(Relocations, Moves, share);
}

int TIntegrityRow::DistinctWorlds() const {
    return Distinct(Worlds);
}

int TIntegrityRow::DistinctFlights() const {
    return Distinct(Flights);
}

int TIntegrityRow::DistinctPaths() const {
    return Distinct(Paths);
}

// Joins another row's figures to this one: counts are added, lists appended and largest values
// compared. Both rows must have been read at the same risks; a fresh row, not yet measured, can't
// take in a measured one.
void TIntegrityRow::Absorb(const TIntegrityRow& o) {
    const auto append = [](auto& into, const auto& from) {
        into.insert(into.end(), from.begin(), from.end());
    };
    Steps += o.Steps;
    StepsOverMap += o.StepsOverMap;
    AcceptedOverMap += o.AcceptedOverMap;
    WrongAccepted += o.WrongAccepted;
    LargestError = std::max(LargestError, o.LargestError);
    LongestWrongRun = std::max(LongestWrongRun, o.LongestWrongRun);
    Misleading += o.Misleading;
    append(Relocations, o.Relocations);
    Moves += o.Moves;
    // The single costs are not kept in a row, so a joined percentile can't be worked out anew: the
    // larger of the two stands for both, and the median likewise.
    P999StepMicroseconds = std::max(P999StepMicroseconds, o.P999StepMicroseconds);
    MedianStepMicroseconds = std::max(MedianStepMicroseconds, o.MedianStepMicroseconds);
    append(ErrorAndRadius, o.ErrorAndRadius);
    WrongAfterMoves += o.WrongAfterMoves;
    MovesWithWrong += o.MovesWithWrong;
    Available += o.Available;
    HazardousAvailable += o.HazardousAvailable;
    MisleadingAvailable += o.MisleadingAvailable;
    Accepted += o.Accepted;
    // The counts at each risk are matched by position, which makes sense only when both rows list
    // the same risks in the same order. The comparison is exact.
    if (RiskMeasured != o.RiskMeasured || IntegrityRisk != o.IntegrityRisk || Risks != o.Risks) {
        throw std::invalid_argument("Scenario \"" + Scenario +
                                    "\" was flown at other integrity risks than the row it joins");
    }
    for (std::size_t i = 0; i < Risks.size(); ++i) {
        AvailableAtRisk[i] += o.AvailableAtRisk[i];
        HazardousAtRisk[i] += o.HazardousAtRisk[i];
        MisleadingAtRisk[i] += o.MisleadingAtRisk[i];
    }
    append(Worlds, o.Worlds);
    append(Flights, o.Flights);
    append(Paths, o.Paths);
}

// The fixed risks together with the navigator's own, largest first. The own risk is added only
// when it isn't equal to one already there, so it is never listed twice.
std::vector<double> RisksRead(double own) {
    std::vector<double> risks(IntegrityRisks.begin(), IntegrityRisks.end());
    if (std::find(risks.begin(), risks.end(), own) == risks.end()) {
        risks.push_back(own);
    }
    std::sort(risks.begin(), risks.end(), std::greater<>());
    return risks;
}

// The one risk shared by all the rows. There is none when rows is empty, when a row was flown by a
// method that states no risk, or when two rows differ.
std::optional<double> RunIntegrityRisk(const std::vector<TIntegrityRow>& rows) {
    std::optional<double> risk;
    for (const TIntegrityRow& r : rows) {
        if (!r.RiskMeasured || (risk && *risk != r.IntegrityRisk)) {
            return std::nullopt;
        }
        risk = r.IntegrityRisk;
    }
    return risk;
}

// The wording follows the rows: a risk is named only when they all share it, otherwise the text
// falls back on the method's own rule.
std::string AcceptedRule(const std::vector<TIntegrityRow>& rows) {
    const std::optional<double> risk = RunIntegrityRisk(rows);
    const std::string limit = Fixed(AlertLimit, 0) + " px";
    if (!risk) {
        return "Accepted: by the method's own rule; available: accepted over a map with a "
               "protection radius within the " +
               limit + " alert limit.";
    }
    return "Accepted (available): an estimate over a map whose protection radius at the "
           "navigator's integrity risk of " +
           Scientific(*risk) + " (its setting IntegrityRisk) is within the " + limit +
           " alert limit.";
}

std::vector<std::string> IntegrityScenarioNames() {
    return ScenarioNames(TuningScenarios());
}

TIntegrityRow EvaluateIntegrityScenario(const TMapSet& demo, const std::string& name, int crossings,
                                        uint32_t seed, const TNavParams& params) {
    return EvaluateIntegrityScenario(
        demo, name, crossings, seed,
        [&params](const TMapAtlas& atlas) { return std::make_unique<TNavigator>(atlas, params); },
        {});
}

TIntegrityRow EvaluateIntegrityScenario(const TMapSet& demo, const std::string& name, int crossings,
                                        uint32_t seed, const TMethodMaker& method,
                                        const TIntegrityObserver& observe) {
    return Fly(FindScenario(name), demo, crossings, seed, method, observe);
}

std::vector<TIntegrityRow> EvaluateIntegrity(const TMapSet& demo, int crossings, uint32_t seed,
                                             const TIntegrityProgress& progress,
                                             const TNavParams& params) {
    return EvaluateIntegrity(TuningScenarios(), demo, crossings, seed, progress, params);
}

std::vector<TIntegrityRow> EvaluateIntegrity(std::span<const TScenario> scenarios,
                                             const TMapSet& demo, int crossings, uint32_t seed,
                                             const TIntegrityProgress& progress,
                                             const TNavParams& params) {
    std::vector<TIntegrityRow> rows;
    // Only the names are used from here on: each scenario is looked up again by FindScenario, so
    // it must be one that can be found there by its name.
    const std::vector<std::string> names = ScenarioNames(scenarios);
    for (const std::string& name : names) {
        rows.push_back(EvaluateIntegrityScenario(demo, name, crossings, seed, params));
        // An empty progress is skipped. The share counts finished scenarios: after the first of
        // four it is 0.25, after the last 1.
        if (progress) {
            progress(name, static_cast<double>(rows.size()) / static_cast<double>(names.size()));
        }
    }
    return rows;
}

namespace {
// Without a number the text tells two cases apart: "never" when there were moves but too few were
// followed by a good fix, and an empty field when there was no move to measure.
std::string Steps(const std::optional<int>& steps, bool any) {
    return steps ? std::to_string(*steps) : any ? "never" : "";
}
} // namespace

std::string IntegrityCsv(const std::vector<TIntegrityRow>& rows) {
    std::string text = "scenario,steps,steps_over_map,accepted_pct,wrong_accepted,largest_error_px,"
                       "longest_wrong_run,misleading,relocation_median_steps,relocation_p90_steps,"
                       "p999_step_us\n";
    // The fields must stay in the order of the header above. The scenario's name goes through
    // CsvField, as it is free text.
    for (const TIntegrityRow& r : rows) {
        text += CsvField(r.Scenario) + "," + std::to_string(r.Steps) + "," +
                std::to_string(r.StepsOverMap) + "," + Fixed(r.AcceptedPercent(), 2) + "," +
                std::to_string(r.WrongAccepted) + "," + Fixed(r.LargestError, 1) + "," +
                std::to_string(r.LongestWrongRun) + "," + std::to_string(r.Misleading) + "," +
                Steps(r.RelocationPercentile(0.5), r.Moves > 0) + "," +
                Steps(r.RelocationPercentile(0.9), r.Moves > 0) + "," +
                Fixed(r.P999StepMicroseconds, 1) + "\n";
    }
    return text;
}

std::string IntegrityMarkdown(const std::vector<TIntegrityRow>& rows, int crossings) {
    std::string text = "| scenario | steps over a map | accepted | wrong accepted (> 2 px) | "
                       "largest error | longest wrong run | misleading | relocation median / "
                       "p90 | p99.9 step |\n|---|---|---|---|---|---|---|---|---|\n";
    for (const TIntegrityRow& r : rows) {
        text += "| " + MarkdownCell(r.Scenario) + " | " + std::to_string(r.StepsOverMap) + " | " +
                Fixed(r.AcceptedPercent(), 2) + " % | " + std::to_string(r.WrongAccepted) + " | " +
                Fixed(r.LargestError, 1) + " px | " + std::to_string(r.LongestWrongRun) + " | " +
                std::to_string(r.Misleading) + " | " +
                (r.Moves > 0 ? Steps(r.RelocationPercentile(0.5), true) + " / " +
                                   Steps(r.RelocationPercentile(0.9), true)
                             : std::string("-")) +
                " | " + Fixed(r.P999StepMicroseconds, 0) + " µs |\n";
    }
    text += "\n" + std::to_string(crossings) +
            " crossings of the window per scenario, each a world of its own (the maps' random "
            "borders drawn anew, the wind's phase and the start at random, the navigator made "
            "anew), steered by the navigator. " +
            AcceptedRule(rows) +
            " Misleading: an accepted estimate farther from the true probe than the protection "
            "radius it stated. Relocation: steps over a map from a move until the first accepted "
            "estimate within 2 px; a move after which the crossing ended first counts as "
            "never.\n";
    // Added below the table for scenarios whose move found no place, because their relocation
    // figures rest on fewer moves than crossings.
    for (const TIntegrityRow& r : rows) {
        if (r.MovesWithoutPlace > 0) {
            text += "\n" + r.Scenario + ": the maps have no place for its move; " +
                    std::to_string(r.MovesWithoutPlace) + " of its moves were not made.\n";
        }
    }
    return text;
}
