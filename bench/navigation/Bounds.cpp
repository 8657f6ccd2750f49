// What no navigator can beat on two of the integrity trials, beside what ours does there.
//
// Gusts at random steps: a navigator that knows what the trial hides from ours (the gusts come
// at random, a chance of 1 in 5 a step, a pixel down each, and the sensor reads without fault)
// holds the exact posterior of the probe's row; accepting where that posterior puts most of its
// weight within 2 px is the best any rule can do with those readings. Its availability at a
// wrong share of 0.5 %, by its threshold on that weight, is printed beside ours; so is the same
// filter weighing each reading as ours does (3 % of the cells assumed wrong).
//
// An untold move onto empty ground: until the first reading that differs from the old place's
// (its sample, or the map it names), the navigator hears exactly what it would have heard
// without the move, so it answers as in that flight, and an accepted answer there puts the
// probe where it no longer is. From the nominal flight: each step weighted by the chance of the
// moves (one a crossing, at ticks 50 to 450, onto empty ground of a map at random) that leave it
// so; what a navigator available on 95 % of the steps over a map must still accept of that
// weight when it refuses the heaviest steps it may; the misleading share that follows for any
// such navigator, against ours.
//
//   navigation_bounds [crossings] [seed]    (defaults 100 and 1)
#include "navigation/MapAtlas.h"
#include "navigation/NavigationMethod.h"
#include "platform/core/Random.h"
#include "terrain/MapPictures.h"
#include "terrain/Near.h"
#include "tools/eval/IntegrityEval.h"
#include "tools/eval/OutputNames.h"
#include "tools/eval/Shares.h"
#include "tools/eval/TrialWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr double GustChance = 0.2;
constexpr double WrongShareBound = 0.005; // of the accepted steps
constexpr double LeastAvailability = 0.95;
constexpr int MoveFirst = 50; // the ticks of a crossing a move falls on, both included
constexpr int MoveLast = 450;

// The exact filter of the trial with gusts at random steps: the column is known (the motion
// across is exact), the row is the dead-reckoned one plus the gusts so far, and each reading,
// read without fault, keeps the rows that read the same.
// With a cell error e > 0 it weighs each row by e / (1 - e) for every cell its sample differs
// from the reading in, as ours assumes of the sensor, instead.
class TGustOracle final : public TNavigationMethod {
  public:
    TGustOracle(const TMapAtlas& atlas, double cellError, int64_t& impossible)
        : FAtlas(atlas), FLogPerCell(cellError > 0 ? std::log(cellError / (1 - cellError)) : 0),
          FExact(cellError <= 0), FImpossible(impossible) {}

    void Reset(TPoint p) override {
        FBase = p;
        FFirstGust = 0;
        FWeights.assign(1, 1.0);
    }
    void Forget() override { Reset(FBase); }
    void Commanded(TPoint move) override {
        FBase.X += move.X;
        FBase.Y += move.Y;
        FGustPending = true;
    }
    const TNavEstimate& Observe(const TReading& reading) override {
        if (FGustPending) {
            Gust();
        }
        double total = 0;
        for (std::size_t i = 0; i < FWeights.size(); ++i) {
            const std::optional<TSampleBits> there = FAtlas.SampleAt(Row(i));
            if (there.has_value() != reading.Sample.has_value()) {
                FWeights[i] = 0;
            } else if (there && *there != *reading.Sample) {
                FWeights[i] *=
                    FExact ? 0.0 : std::exp(FLogPerCell * HammingDistance(*there, *reading.Sample));
            }
            total += FWeights[i];
        }
        if (total <= 0) {
            ++FImpossible; // the readings left no row: the model above is not the trial's
            Reset(FBase);
            total = 1;
        }
        for (double& w : FWeights) {
            w /= total;
        }
        Summarise(reading.Sample.has_value());
        return FEstimate;
    }
    const TNavEstimate& Estimate() const override { return FEstimate; }

  private:
    TPoint Row(std::size_t i) const {
        return TPoint{FBase.X, FBase.Y + FFirstGust + static_cast<int32_t>(i)};
    }
    // A gust of a pixel down, or none; rows lighter than 10^-15 drop off either end.
    void Gust() {
        FGustPending = false;
        FWeights.push_back(0);
        for (std::size_t i = FWeights.size() - 1; i > 0; --i) {
            FWeights[i] = (1 - GustChance) * FWeights[i] + GustChance * FWeights[i - 1];
        }
        FWeights[0] *= 1 - GustChance;
        while (FWeights.size() > 1 && FWeights.front() < 1e-15) {
            FWeights.erase(FWeights.begin());
            ++FFirstGust;
        }
        while (FWeights.size() > 1 && FWeights.back() < 1e-15) {
            FWeights.pop_back();
        }
    }
    double WeightWithin(std::size_t centre, std::size_t reach) const {
        const std::size_t from = centre > reach ? centre - reach : 0;
        const std::size_t to = std::min(FWeights.size(), centre + reach + 1);
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) {
            sum += FWeights[i];
        }
        return sum;
    }
    void Summarise(bool overMap) {
        std::size_t best = 0;
        double bestWeight = -1;
        for (std::size_t i = 0; i < FWeights.size(); ++i) {
            const double w = WeightWithin(i, 2);
            if (w > bestWeight) {
                best = i;
                bestWeight = w;
            }
        }
        std::size_t reach = 0;
        while (WeightWithin(best, reach) < 1 - FRisk && reach < FWeights.size()) {
            ++reach;
        }
        FEstimate.Probe = Row(best);
        FEstimate.Confidence = bestWeight;
        FEstimate.ProtectionRadius = static_cast<double>(reach);
        FEstimate.Candidates = static_cast<int32_t>(FWeights.size());
        FEstimate.State = overMap ? TNavState::Localised : TNavState::Localising;
        FEstimate.Refusal = overMap ? TRefusal::None : TRefusal::OffTheMaps;
    }

    const TMapAtlas& FAtlas;
    double FLogPerCell;
    bool FExact;
    int64_t& FImpossible;
    TPoint FBase;                 // the dead-reckoned probe, no gust counted
    int32_t FFirstGust = 0;       // the gusts that FWeights[0] stands for
    std::vector<double> FWeights; // of FFirstGust, FFirstGust + 1, ... gusts
    bool FGustPending = false;
    double FRisk = TNavParams{}.IntegrityRisk; // its radius leaves out what ours may
    TNavEstimate FEstimate;
};

struct TJudged {
    double Confidence;
    bool Wrong;
    bool Misleading;
};

void OracleUnderRandomGusts(const TMapSet& maps, int crossings, uint32_t seed, double cellError,
                            const TIntegrityRow& ours) {
    std::vector<TJudged> steps;
    int64_t impossible = 0;
    const TIntegrityRow row = EvaluateIntegrityScenario(
        maps, "gusts at random steps", crossings, seed,
        [&](const TMapAtlas& atlas) {
            return std::make_unique<TGustOracle>(atlas, cellError, impossible);
        },
        [&steps](const TIntegrityStep& s) {
            if (s.Truth && s.Seen.Accepted()) {
                const double error = std::hypot(static_cast<double>(s.Seen.Probe.X - s.Probe.X),
                                                static_cast<double>(s.Seen.Probe.Y - s.Probe.Y));
                steps.push_back(TJudged{s.Seen.Confidence, !IsNear(s.Seen.Probe, s.Probe),
                                        error > s.Seen.ProtectionRadius});
            }
        });
    std::sort(steps.begin(), steps.end(),
              [](const TJudged& a, const TJudged& b) { return a.Confidence > b.Confidence; });
    const auto overMap = static_cast<double>(row.StepsOverMap);
    std::cout << "## Gusts at random steps: the filter that knows them, "
              << (cellError > 0 ? "assuming " + Fixed(100 * cellError, 0) + " % of cells wrong"
                                : std::string("the readings exact"))
              << ", against ours\n\n"
              << "| accepted where the weight within 2 px is at least | accepted | wrong of "
                 "accepted | misleading of accepted |\n|---|---|---|---|\n";
    int64_t wrong = 0;
    int64_t misleading = 0;
    double bestAvailability = 0;
    double bestThreshold = 1;
    const double thresholds[] = {0.999, 0.99, 0.98, 0.97, 0.95, 0.9};
    std::size_t next = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        while (next < std::size(thresholds) && steps[i].Confidence < thresholds[next]) {
            std::cout << "| " << thresholds[next] << " | "
                      << Fixed(100.0 * static_cast<double>(i) / overMap, 2) << " % | "
                      << Fixed(PercentOf(wrong, static_cast<int64_t>(i)), 3) << " % | "
                      << Fixed(PercentOf(misleading, static_cast<int64_t>(i)), 4) << " % |\n";
            ++next;
        }
        wrong += steps[i].Wrong ? 1 : 0;
        misleading += steps[i].Misleading ? 1 : 0;
        const bool lastOfItsWeight =
            i + 1 == steps.size() || steps[i + 1].Confidence < steps[i].Confidence;
        const auto accepted = static_cast<double>(i + 1);
        if (lastOfItsWeight && static_cast<double>(wrong) <= WrongShareBound * accepted) {
            bestAvailability = accepted / overMap;
            bestThreshold = steps[i].Confidence;
        }
    }
    std::cout << "\nThis filter: " << row.StepsOverMap << " steps over a map; at most "
              << Fixed(100 * WrongShareBound, 1) << " % of the accepted wrong, it accepts "
              << Fixed(100 * bestAvailability, 2) << " % of them (weight within 2 px at least "
              << Fixed(bestThreshold, 4)
              << "). Steps whose reading ruled out every row: " << impossible << ".\n"
              << "Ours: " << ours.StepsOverMap << " steps over a map, "
              << Fixed(ours.AcceptedPercent(), 2) << " % accepted, "
              << Fixed(PercentOf(ours.WrongAccepted, ours.AcceptedOverMap), 3)
              << " % of them wrong, " << ours.Misleading << " misleading.\n\n";
}

// Where a move onto empty ground can put the probe, map by map: a map at random, a point inside
// it at random, drawn again until it reads empty ground.
std::vector<std::vector<TPoint>> EmptyGroundTargets(const TMapAtlas& atlas) {
    std::vector<std::vector<TPoint>> targets(static_cast<std::size_t>(atlas.MapCount()));
    for (int32_t m = 0; m < atlas.MapCount(); ++m) {
        const TMapRect& r = atlas.Rect(m);
        for (int32_t x = r.Left + 1; x <= r.Left + r.Width - 1; ++x) {
            for (int32_t y = r.Top + 1; y <= r.Top + r.Height - 1; ++y) {
                const std::optional<TSampleBits> s = atlas.SampleAt(TPoint{x, y});
                if (s && s->Empty()) {
                    targets[static_cast<std::size_t>(m)].push_back(TPoint{x, y});
                }
            }
        }
    }
    return targets;
}

// One step of the nominal flight: the true probe and whether ours accepted its estimate.
struct TFlown {
    TPoint Probe;
    bool Accepted;
};

void UntoldMoveOntoEmptyGround(const TMapSet& maps, int crossings, uint32_t seed,
                               const TIntegrityRow& ours) {
    std::vector<std::vector<TFlown>> flights(static_cast<std::size_t>(crossings));
    int64_t overMap = 0;
    int64_t accepted = 0;
    EvaluateIntegrityScenario(
        maps, "nominal", crossings, seed,
        [](const TMapAtlas& a) { return std::make_unique<TNavigator>(a); },
        [&](const TIntegrityStep& s) {
            overMap += s.Truth ? 1 : 0;
            accepted += s.Truth && s.Seen.Accepted() ? 1 : 0;
            flights[static_cast<std::size_t>(s.Crossing)].push_back(
                TFlown{s.Probe, s.Truth && s.Seen.Accepted()});
        });
    // A move at tick t of a crossing to q: until the first reading that differs (its sample or
    // the map it names), the navigator hears what it hears in the flight without the move, and
    // answers the same. Each step of the flight gets the chance of the moves that leave it so,
    // with the new place more than the alert limit, within which an accepted estimate's radius
    // lies (plus the 2 px a good estimate may lie off the old one), away: a navigator accepting
    // that step there accepts a misleading estimate.
    const auto span = static_cast<double>(MoveLast - MoveFirst + 1);
    const double farther = AlertLimit + 2;
    std::vector<double> blind; // by step of every crossing, in order
    double oursBlind = 0;      // the same, weighted by whether ours accepted the step
    double movesBlindAtOnce = 0;
    for (std::size_t crossing = 0; crossing < flights.size(); ++crossing) {
        // Each crossing flew over maps of its own (their borders drawn anew).
        const TMapAtlas atlas =
            CrossingAtlas(FindScenario("nominal"), maps, seed, static_cast<int>(crossing));
        const std::vector<std::vector<TPoint>> targets = EmptyGroundTargets(atlas);
        const std::vector<TFlown>& flight = flights[crossing];
        std::vector<double> chance(flight.size(), 0.0);
        for (int t = MoveFirst; t <= MoveLast && t < static_cast<int>(flight.size()); ++t) {
            const TPoint old = flight[static_cast<std::size_t>(t)].Probe;
            const std::optional<int32_t> map = atlas.MapAt(old);
            const std::optional<TSampleBits> oldSample = atlas.SampleAt(old);
            if (!map || !oldSample || !oldSample->Empty()) {
                continue;
            }
            const std::vector<TPoint>& onMap = targets.at(static_cast<std::size_t>(*map));
            const double each = 1 / span / static_cast<double>(atlas.MapCount()) /
                                static_cast<double>(std::max<std::size_t>(onMap.size(), 1));
            for (const TPoint q : onMap) {
                if (std::hypot(static_cast<double>(q.X - old.X),
                               static_cast<double>(q.Y - old.Y)) <= farther) {
                    continue;
                }
                movesBlindAtOnce += each;
                for (auto j = static_cast<std::size_t>(t); j < flight.size(); ++j) {
                    const TPoint was = flight[j].Probe;
                    const TPoint is{q.X + was.X - old.X, q.Y + was.Y - old.Y};
                    if (atlas.SampleAt(was) != atlas.SampleAt(is) ||
                        atlas.MapAt(was) != atlas.MapAt(is)) {
                        break;
                    }
                    chance[j] += each;
                }
            }
        }
        for (std::size_t j = 0; j < flight.size(); ++j) {
            oursBlind += flight[j].Accepted ? chance[j] : 0.0;
        }
        blind.insert(blind.end(), chance.begin(), chance.end());
    }
    // A navigator available on 95 % of the steps over a map refuses the others at the most: at
    // best, those that most moves leave unheard.
    const auto refusable =
        static_cast<std::size_t>((1 - LeastAvailability) * static_cast<double>(overMap));
    std::sort(blind.begin(), blind.end(), std::greater<>());
    double forced = 0;
    for (std::size_t i = std::min(refusable, blind.size()); i < blind.size(); ++i) {
        forced += blind[i];
    }
    std::cout << "## An untold move onto empty ground: the steps no navigator can tell\n\n"
              << crossings << " nominal crossings, " << overMap << " steps over a map, "
              << Fixed(PercentOf(accepted, overMap), 2) << " % of them accepted by ours.\n"
              << "Moves (one a crossing) more than " << Fixed(farther, 0)
              << " px whose own step the navigator cannot tell from the flight without them, "
                 "reading empty ground of the same map at both places: "
              << Fixed(movesBlindAtOnce, 1) << " of " << crossings << ".\n"
              << "Steps after such moves that read as in the flight without them, counted for "
                 "the moves: "
              << Fixed(std::accumulate(blind.begin(), blind.end(), 0.0), 1)
              << "; ours accepts them in " << Fixed(oursBlind, 1) << ".\n"
              << "A navigator available on 95 % of the steps over a map can refuse " << refusable
              << " steps; refusing those most moves leave unheard, it still accepts a place "
                 "left behind on "
              << Fixed(forced, 1) << " of them.\n"
              << "Misleading share for any such navigator, at the least: " << Fixed(forced, 1)
              << " of at most " << ours.StepsOverMap
              << " accepted steps = " << Fixed(forced / static_cast<double>(ours.StepsOverMap), 6)
              << " (the goal: 0.0001)."
              << "\nOurs in the trial: " << ours.Misleading << " misleading of "
              << ours.AcceptedOverMap << " accepted.\n\n";
}

} // namespace

int main(int argc, char** argv) {
    const int crossings = argc > 1 ? std::atoi(argv[1]) : 100;
    const auto seed = static_cast<uint32_t>(argc > 2 ? std::atoi(argv[2]) : 1);
    TMapSet maps;
    SetFixedRandomSeed(seed); // the maps as built; each crossing draws its own borders
    for (const TBmpPicture& picture : LoadMapPictures(TERRAIN_MAPS_DIR)) {
        maps.Add("map", picture.Reader());
    }
    const TIntegrityRow gusts =
        EvaluateIntegrityScenario(maps, "gusts at random steps", crossings, seed);
    OracleUnderRandomGusts(maps, crossings, seed, 0, gusts);
    OracleUnderRandomGusts(maps, crossings, seed, TNavParams{}.CellError, gusts);
    UntoldMoveOntoEmptyGround(
        maps, crossings, seed,
        EvaluateIntegrityScenario(maps, "move onto empty ground (untold)", crossings, seed));
    std::cout << crossings << " crossings per trial, seed " << seed << ".\n";
    return 0;
}
