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

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <stdexcept>

namespace {

// The wind as it blows: the modelled one (a pixel down every fifth step, the demo's wind box),
// switched on and off every 20 to 80 steps, gusts of a pixel at random steps (a chance of 1 in 5:
// the same mean), 2-pixel gusts every fifth step, 1-pixel gusts upward every fifth step.
enum class TWind { Modelled, Switching, RandomGusts, TwoPixel, Upward };
// A move of the craft once a crossing: its probe put left of a map (on one of its rows), on a
// map's first row or column inside it, inside it where it reads something, inside it where it
// reads nothing, anywhere inside it; or a slip of 1 to 3 pixels up or down.
enum class TMove { None, LeftOfMap, Edge, Interior, EmptyGround, AnywhereOnAMap, Slip };
// The demo's maps, or map sets made here: four identical twins (the first map, its border
// too), periodic stars, stripes, a single star.
enum class TMaps { Demo, Twins, Periodic, Stripes, SingleStar };

struct TScenario {
    const char* Name;
    TSensorFaults Sensor{};
    TWind Wind = TWind::Modelled;
    TMove Move = TMove::None;
    bool Told = false;      // the navigator is told of the move (not where to)
    bool LateStart = false; // it starts knowing nothing at a random step of every crossing
    TMaps Maps = TMaps::Demo;
};

const TScenario Scenarios[] = {
    {"nominal"},
    {"wrong cells 8", {.WrongCells = 8}},
    {"wrong cells 12", {.WrongCells = 12}},
    {"wrong cells 20", {.WrongCells = 20}},
    {"wrong cells 30", {.WrongCells = 30}},
    {"run of 10 spiral cells wrong", {.SmudgedCells = 10}},
    {"run of 20 spiral cells wrong", {.SmudgedCells = 20}},
    {"stuck sensor", {.StuckChance = 0.01, .StuckReadings = 5}},
    {"wind switched", {}, TWind::Switching},
    {"gusts at random steps", {}, TWind::RandomGusts},
    {"2-px gusts", {}, TWind::TwoPixel},
    {"upward gusts", {}, TWind::Upward},
    {"move left of a map (told)", {}, TWind::Modelled, TMove::LeftOfMap, true},
    {"move left of a map (untold)", {}, TWind::Modelled, TMove::LeftOfMap, false},
    {"move onto a map's edge (told)", {}, TWind::Modelled, TMove::Edge, true},
    {"move onto a map's edge (untold)", {}, TWind::Modelled, TMove::Edge, false},
    {"move into a map (told)", {}, TWind::Modelled, TMove::Interior, true},
    {"move into a map (untold)", {}, TWind::Modelled, TMove::Interior, false},
    {"move onto empty ground (told)", {}, TWind::Modelled, TMove::EmptyGround, true},
    {"move onto empty ground (untold)", {}, TWind::Modelled, TMove::EmptyGround, false},
    {"slips of 1-3 px (untold)", {}, TWind::Modelled, TMove::Slip, false},
    {"late start", {}, TWind::Modelled, TMove::None, false, true},
    // The made map sets, each with a move a crossing (told) to anywhere on a map.
    {.Name = "maps: identical twins",
     .Move = TMove::AnywhereOnAMap,
     .Told = true,
     .Maps = TMaps::Twins},
    {.Name = "maps: periodic stars",
     .Move = TMove::AnywhereOnAMap,
     .Told = true,
     .Maps = TMaps::Periodic},
    {.Name = "maps: stripes", .Move = TMove::AnywhereOnAMap, .Told = true, .Maps = TMaps::Stripes},
    {.Name = "maps: a single star",
     .Move = TMove::AnywhereOnAMap,
     .Told = true,
     .Maps = TMaps::SingleStar},
};

// A star of 5-pixel arms and diagonals of 3 around (cx, cy).
bool OnStar(int x, int y, int cx, int cy) {
    const int dx = x - cx;
    const int dy = y - cy;
    return (dx == 0 && std::abs(dy) <= 5) || (dy == 0 && std::abs(dx) <= 5) ||
           (std::abs(dx) == std::abs(dy) && std::abs(dx) <= 3);
}

constexpr int32_t Terrain = 0x00FFFFFF;
constexpr int32_t Ground = 0;

// The map set of a scenario; the demo's own is given.
std::unique_ptr<TMapSet> MakeMaps(TMaps kind, const TMapSet& demo) {
    if (kind == TMaps::Demo) {
        return nullptr;
    }
    auto maps = std::make_unique<TMapSet>();
    for (int m = 0; m < 4; ++m) {
        const std::string name = "map" + std::to_string(m + 1);
        switch (kind) {
        case TMaps::Demo:
            break;
        case TMaps::Twins:
            maps->AddRaster(name, demo.Maps().at(0).Raster);
            break;
        case TMaps::Periodic:
            maps->Add(name, [](int x, int y) {
                return OnStar(x % 25, y % 25, 12, 12) ? Terrain : Ground;
            });
            break;
        case TMaps::Stripes:
            maps->Add(name, [](int, int y) { return y % 10 < 2 ? Terrain : Ground; });
            break;
        case TMaps::SingleStar:
            maps->Add(name, [](int x, int y) { return OnStar(x, y, 50, 50) ? Terrain : Ground; });
            break;
        }
    }
    return maps;
}

int32_t Uniform(std::mt19937& random, int32_t least, int32_t most) {
    return std::uniform_int_distribution<int32_t>(least, most)(random);
}

// Where a move of the kind puts the probe, from probe; none when the maps have no place of the
// kind (no empty ground on maps lit under every sample, no lit ground on maps without terrain).
std::optional<TPoint> MoveTarget(TMove kind, const TMapAtlas& atlas, TPoint probe,
                                 std::mt19937& random) {
    if (kind == TMove::LeftOfMap) {
        return PointLeftOfAMap(atlas, random);
    }
    if (kind == TMove::Slip) {
        const int32_t by = Uniform(random, 1, 3);
        return TPoint{probe.X, probe.Y + (Uniform(random, 0, 1) == 0 ? -by : by)};
    }
    const auto draw = [kind, &atlas, &random] {
        const TMapRect& r = atlas.Rect(Uniform(random, 0, atlas.MapCount() - 1));
        TPoint p{Uniform(random, r.Left + 1, r.Left + r.Width - 1),
                 Uniform(random, r.Top + 1, r.Top + r.Height - 1)};
        if (kind == TMove::Edge) { // the first row or column inside the map, either side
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
    const auto all = [kind, &atlas] {
        std::vector<TPoint> points;
        for (int32_t m = 0; m < atlas.MapCount(); ++m) {
            const TMapRect& r = atlas.Rect(m);
            for (int32_t x = r.Left + 1; x < r.Left + r.Width; ++x) {
                for (int32_t y = r.Top + 1; y < r.Top + r.Height; ++y) {
                    const bool edge = x == r.Left + 1 || x == r.Left + r.Width - 1 ||
                                      y == r.Top + 1 || y == r.Top + r.Height - 1;
                    if (kind != TMove::Edge || edge) {
                        points.push_back(TPoint{x, y});
                    }
                }
            }
        }
        return points;
    };
    return FindPlace(random, draw, all, [kind, &atlas](TPoint p) {
        const std::optional<TSampleBits> sample = atlas.SampleAt(p);
        if (!sample) {
            return false;
        }
        const bool empty = sample->Empty();
        return (kind == TMove::EmptyGround && empty) || (kind == TMove::Interior && !empty) ||
               kind == TMove::Edge || kind == TMove::AnywhereOnAMap;
    });
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

TIntegrityRow Fly(const TScenario& scenario, const TMapAtlas& atlas, int crossings, uint32_t seed,
                  const TMethodMaker& method, const TIntegrityObserver& observe) {
    std::mt19937 random(seed);
    TNavigatedSteering steering(atlas, method(atlas), scenario.Sensor, seed + 1);
    TFlight flight(steering);
    TIntegrityRow row;
    row.Scenario = scenario.Name;
    bool windOn = true;
    int64_t step = 0;
    int64_t nextSwitch = Uniform(random, 20, 80);
    int64_t wrongRun = 0;
    int trial = -1; // steps over a map since the last move, until a good fix; -1: none under way
    std::vector<double> costs;
    for (int crossing = 0; crossing < crossings; ++crossing) {
        const int moveAt = Uniform(random, 50, 450);
        const int startAt = Uniform(random, 20, 300);
        flight.Side.WrappedAround = false;
        for (int t = 0; !flight.Side.WrappedAround; ++t, ++step) {
            if (scenario.Move != TMove::None && t == moveAt) {
                const std::optional<TPoint> to =
                    MoveTarget(scenario.Move, atlas, flight.Craft.Probe(), random);
                if (to) {
                    flight.Craft.SetLeft(to->X);
                    flight.Craft.SetTop(to->Y - CraftHeight / 2);
                    if (scenario.Told) {
                        steering.Jolted();
                    }
                    ++row.Moves;
                    trial = 0;
                } else {
                    ++row.MovesWithoutPlace;
                }
            }
            if (scenario.LateStart && t == startAt) {
                steering.Method().Forget();
            }
            const TPoint probe = flight.Craft.Probe();
            const bool wind =
                scenario.Wind == TWind::Modelled || (scenario.Wind == TWind::Switching && windOn);
            const double before = ThreadSeconds();
            flight.Tick(wind);
            costs.push_back(ThreadSeconds() - before);
            // The winds the navigator does not model push the craft after its step.
            int32_t push = 0;
            if (scenario.Wind == TWind::RandomGusts) {
                push = std::bernoulli_distribution(0.2)(random) ? 1 : 0;
            } else if (scenario.Wind == TWind::TwoPixel) {
                push = step % 5 == 4 ? 2 : 0;
            } else if (scenario.Wind == TWind::Upward) {
                push = step % 5 == 4 ? -1 : 0;
            }
            flight.Craft.SetTop(flight.Craft.Top() + push);
            if (scenario.Wind == TWind::Switching && step >= nextSwitch) {
                windOn = !windOn;
                nextSwitch = step + Uniform(random, 20, 80);
            }

            // The step as the navigator answered it, judged against the true probe.
            const TNavEstimate& seen = flight.Side.Seen;
            const std::optional<TSampleBits> truth = atlas.SampleAt(probe);
            const bool overMap = truth.has_value();
            if (observe) {
                observe(TIntegrityStep{
                    .Crossing = crossing, .Tick = t, .Probe = probe, .Truth = truth, .Seen = seen});
            }
            ++row.Steps;
            row.StepsOverMap += overMap ? 1 : 0;
            if (trial >= 0 && overMap) {
                ++trial;
            }
            if (!seen.Accepted()) {
                wrongRun = 0;
                continue;
            }
            row.AcceptedOverMap += overMap ? 1 : 0;
            const double error = std::hypot(static_cast<double>(seen.Probe.X - probe.X),
                                            static_cast<double>(seen.Probe.Y - probe.Y));
            row.ErrorAndRadius.emplace_back(static_cast<float>(error),
                                            static_cast<float>(seen.ProtectionRadius));
            row.LargestError = std::max(row.LargestError, error);
            row.Misleading += error > seen.ProtectionRadius ? 1 : 0;
            if (!IsNear(seen.Probe, probe)) {
                ++row.WrongAccepted;
                row.LongestWrongRun = std::max(row.LongestWrongRun, ++wrongRun);
            } else {
                wrongRun = 0;
                if (trial >= 0 && overMap) {
                    row.Relocations.push_back(trial);
                    trial = -1;
                }
            }
        }
        trial = -1; // back at the known start: not relocated by itself
    }
    std::sort(costs.begin(), costs.end());
    if (!costs.empty()) {
        const auto at = static_cast<std::size_t>(0.999 * static_cast<double>(costs.size() - 1));
        row.P999StepMicroseconds = 1e6 * costs[at];
        row.MedianStepMicroseconds = 1e6 * costs[costs.size() / 2];
    }
    return row;
}

} // namespace

double TIntegrityRow::AcceptedPercent() const {
    return PercentOf(AcceptedOverMap, StepsOverMap);
}

std::optional<int> TIntegrityRow::RelocationPercentile(double share) const {
    return PercentileOfTrials(Relocations, Moves, share);
}

std::vector<std::string> IntegrityScenarioNames() {
    std::vector<std::string> names;
    for (const TScenario& scenario : Scenarios) {
        names.emplace_back(scenario.Name);
    }
    return names;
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
    const auto scenario = std::find_if(std::begin(Scenarios), std::end(Scenarios),
                                       [&name](const TScenario& s) { return name == s.Name; });
    if (scenario == std::end(Scenarios)) {
        throw std::invalid_argument("no integrity scenario is called " + name);
    }
    const std::unique_ptr<TMapSet> made = MakeMaps(scenario->Maps, demo);
    const TMapSet& maps = made ? *made : demo;
    const std::vector<TMapSite> sites = maps.Sites();
    const TMapAtlas atlas(sites, maps.Spiral());
    return Fly(*scenario, atlas, crossings, seed, method, observe);
}

std::vector<TIntegrityRow> EvaluateIntegrity(const TMapSet& demo, int crossings, uint32_t seed,
                                             const TIntegrityProgress& progress,
                                             const TNavParams& params) {
    std::vector<TIntegrityRow> rows;
    const std::vector<std::string> names = IntegrityScenarioNames();
    for (const std::string& name : names) {
        rows.push_back(EvaluateIntegrityScenario(demo, name, crossings, seed, params));
        if (progress) {
            progress(name, static_cast<double>(rows.size()) / static_cast<double>(names.size()));
        }
    }
    return rows;
}

namespace {
std::string Steps(const std::optional<int>& steps, bool any) {
    return steps ? std::to_string(*steps) : any ? "never" : "";
}
} // namespace

std::string IntegrityCsv(const std::vector<TIntegrityRow>& rows) {
    std::string text = "scenario,steps,steps_over_map,accepted_pct,wrong_accepted,largest_error_px,"
                       "longest_wrong_run,misleading,relocation_median_steps,relocation_p90_steps,"
                       "p999_step_us\n";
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
            " crossings of the window per scenario, steered by the navigator. Misleading: an "
            "accepted estimate farther from the true probe than the protection radius it "
            "stated. Relocation: steps over a map from a move until the first accepted estimate "
            "within 2 px; a move after which the crossing ended first counts as never.\n";
    for (const TIntegrityRow& r : rows) {
        if (r.MovesWithoutPlace > 0) {
            text += "\n" + r.Scenario + ": the maps have no place for its move; " +
                    std::to_string(r.MovesWithoutPlace) + " of its moves were not made.\n";
        }
    }
    return text;
}
