#include "navigation/Navigator.h"
#include "NavFixtures.h"
#include "navigation/NavScore.h"
#include "navigation/NavigatedSteering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// One step of a flight: the truth and what the navigator made of it.
struct TStep {
    TPoint Truth;
    TNavEstimate Estimate;
    bool OverMap = false;
};

// Flies the probe from local point `from` one pixel right a step, `steps` times; `moveTruth`
// may move the true probe behind the navigator's back before a reading.
std::vector<TStep> Fly(TNavigatedSteering& steering, const TMapAtlas& atlas, TPoint from, int steps,
                       const std::function<void(int step, TPoint& truth)>& moveTruth = {}) {
    std::vector<TStep> flight;
    TPoint truth = OnMap(from.X, from.Y);
    for (int step = 0; step < steps; ++step) {
        if (moveTruth) {
            moveTruth(step, truth);
        }
        const TNavEstimate estimate = steering.Observe(truth);
        flight.push_back({truth, estimate, atlas.SampleAt(truth).has_value()});
        steering.Commanded(TPoint{1, 0});
        truth.X += 1;
    }
    return flight;
}

// The first step with an accepted estimate; -1 when none is.
int FirstAccepted(const std::vector<TStep>& flight) {
    for (std::size_t i = 0; i < flight.size(); ++i) {
        if (flight[i].Estimate.Accepted()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

// Ground the navigator has never seen it on (it starts lost) and a flight straight across it,
// left to right along local row l = 30, from k = -10 (off the map) to k = 110.
struct TGroundCase {
    std::string Name;
    std::function<void(TGround&)> Draw;
    int FirstAcceptedAtLeast; // the local k of the first accepted step; -1: never accepted
    int FirstAcceptedAtMost;
    TRefusal RefusalOnStar; // the refusal at k = 50, on the star (or where it would be)
};

class NavigatorOnGround : public testing::TestWithParam<TGroundCase> {};

TEST_P(NavigatorOnGround, AcceptsOnlyWhatItCanTellApartAndThenExactly) {
    const TGroundCase& c = GetParam();
    TGround ground;
    c.Draw(ground);
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavigatedSteering steering(atlas);
    steering.Method().Forget();

    const std::vector<TStep> flight = Fly(steering, atlas, TPoint{-10, 30}, 121);
    const int first = FirstAccepted(flight);
    if (c.FirstAcceptedAtLeast < 0) {
        EXPECT_EQ(first, -1);
    } else {
        ASSERT_NE(first, -1);
        EXPECT_GE(first - 10, c.FirstAcceptedAtLeast);
        EXPECT_LE(first - 10, c.FirstAcceptedAtMost);
        // Where the terrain pins the probe, the estimate is the true probe.
        EXPECT_EQ(flight[static_cast<std::size_t>(first)].Estimate.Probe,
                  flight[static_cast<std::size_t>(first)].Truth);
    }
    EXPECT_EQ(steering.Counters().AcceptedWrong, 0);
    const TNavEstimate& onStar = flight[60].Estimate;
    EXPECT_EQ(onStar.Refusal, c.RefusalOnStar) << RefusalName(onStar.Refusal);
    EXPECT_EQ(onStar.Accepted(), c.RefusalOnStar == TRefusal::None);
    // Off the map, before it, the navigator knows it reads no map.
    EXPECT_EQ(flight[0].Estimate.Refusal, TRefusal::OffTheMaps);
    EXPECT_EQ(flight[0].Estimate.State, TNavState::Lost);
    // Every step over the map counted; a fix is never accepted over an empty reading from lost.
    EXPECT_EQ(steering.Counters().StepsOverMap, 99);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, NavigatorOnGround,
    testing::Values(
        // A single star: found by the global look-up, accepted after its confirming readings.
        TGroundCase{"SingleStar", [](TGround& g) { g.Star(50, 30); }, 40, 52, TRefusal::None},
        // The same star twice, 40 rows apart: both places read alike, so neither is accepted.
        TGroundCase{"TwoIdenticalStars", [](TGround& g) { g.Star(50, 30).Star(50, 70); }, -1, -1,
                    TRefusal::Ambiguous},
        // ... until a mark beside only one of them decides, on the step it comes into view.
        TGroundCase{"TwoStarsThenAMark",
                    [](TGround& g) { g.Star(50, 30).Star(50, 70).Mark(80, 31); }, 75, 80,
                    TRefusal::Ambiguous},
        // Empty ground: every place reads alike.
        TGroundCase{"EmptyGround", [](TGround&) {}, -1, -1, TRefusal::EmptySample}),
    [](const testing::TestParamInfo<TGroundCase>& info) { return info.param.Name; });

TEST(Navigator, FromAKnownStartOverEmptyGroundItStopsAcceptingAsTheWindMaySpreadIt) {
    TGround ground;
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavigatedSteering steering(atlas);
    steering.Reset(OnMap(1, 50));
    const std::vector<TStep> flight = Fly(steering, atlas, TPoint{1, 50}, 60);
    EXPECT_TRUE(flight[0].Estimate.Accepted());
    EXPECT_FALSE(flight.back().Estimate.Accepted());
    EXPECT_EQ(flight.back().Estimate.Refusal, TRefusal::EmptySample);
    EXPECT_EQ(steering.Counters().AcceptedWrong, 0);
}

// The craft is moved by a click, not told: from the first star's row onto the second star.
TEST(Navigator, AfterAnUntoldJumpItFindsItselfAgainExactly) {
    TGround ground;
    ground.Star(30, 20).Star(70, 75).Mark(72, 70).Mark(60, 80);
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavigatedSteering steering(atlas);
    steering.Reset(OnMap(1, 20));

    constexpr int jump = 40; // at local k = 41, onto the second star's row
    const std::vector<TStep> flight =
        Fly(steering, atlas, TPoint{1, 20}, 95, [](int step, TPoint& truth) {
            if (step == jump) {
                truth.X += 25;
                truth.Y += 55;
            }
        });
    EXPECT_TRUE(flight[30].Estimate.Accepted()) << "on the first star";
    EXPECT_EQ(flight[30].Estimate.Probe, flight[30].Truth);
    // The reading after the jump contradicts the motion.
    int firstAgain = -1;
    bool refused = false;
    for (int i = jump; i < static_cast<int>(flight.size()); ++i) {
        const TNavEstimate& e = flight[static_cast<std::size_t>(i)].Estimate;
        if (i == jump) {
            EXPECT_EQ(e.Refusal, TRefusal::Inconsistent);
            EXPECT_NE(e.State, TNavState::Localised);
        }
        refused = refused || !e.Accepted();
        if (refused && e.Accepted() && firstAgain < 0) {
            firstAgain = i;
        }
    }
    ASSERT_GT(firstAgain, jump);
    EXPECT_LE(firstAgain, jump + 10);
    EXPECT_EQ(flight[static_cast<std::size_t>(firstAgain)].Estimate.Probe,
              flight[static_cast<std::size_t>(firstAgain)].Truth);
    EXPECT_EQ(steering.Counters().AcceptedWrong, 0);
}

TEST(Navigator, AReadingOffTheMapsWhereOneWasExpectedLosesIt) {
    TGround ground;
    ground.Star(30, 20);
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavigator navigator(atlas);
    navigator.Reset(OnMap(30, 20));
    const TNavEstimate& e = navigator.Observe(std::nullopt);
    EXPECT_EQ(e.State, TNavState::Lost);
    EXPECT_EQ(e.Refusal, TRefusal::OffTheMaps);
    EXPECT_TRUE(navigator.Belief().empty());
    // Lost, it dead-reckons its last estimate.
    navigator.Predict(TPoint{1, -2});
    EXPECT_EQ(navigator.Estimate().Probe, OnMap(31, 18));
}

namespace {
// A navigator over empty ground whose wind neither starts nor stops and which knows of no other
// drift, given its place (10, 10) but not the wind's phase.
struct TSteadyWindFromAPlace {
    TSteadyWindFromAPlace() { Navigator.Reset(TPoint{10, 10}); }
    static TNavParams Steady() {
        TNavParams params;
        params.WindSwitch = 0;
        params.RandomWindSwitch = 0;
        params.ProcessNoise = 0;
        return params;
    }
    TGround Ground;
    std::unique_ptr<TPointList> Spiral = MakeSpiral(100);
    TMapAtlas Atlas{Ground.Sites(), *Spiral};
    TNavigator Navigator{Atlas, Steady()};
};
} // namespace

// The wind blows a pixel down every 5th step, or not at all; from a given place, not knowing
// the wind's phase, five steps right bring every blowing phase exactly one pixel down.
TEST(Navigator, PredictionMovesEachWindPhaseByItsOwnGusts) {
    TSteadyWindFromAPlace given;
    TNavigator& navigator = given.Navigator;
    const auto massAt = [&navigator](TPoint p) {
        double mass = 0;
        for (const THypothesis& h : navigator.Belief()) {
            mass += h.Probe == p ? h.Weight : 0;
        }
        return mass;
    };
    navigator.Predict(TPoint{1, -1});
    navigator.Predict(TPoint{1, 0});
    // Two steps: the phases one and two steps before their gust have had it; nothing else is
    // held.
    EXPECT_NEAR(massAt(TPoint{12, 9}), 4.0 / 6, 1e-12);
    EXPECT_NEAR(massAt(TPoint{12, 10}), 2.0 / 6, 1e-12);
    for (int step = 0; step < 3; ++step) {
        navigator.Predict(TPoint{1, 0});
    }
    EXPECT_NEAR(massAt(TPoint{15, 10}), 5.0 / 6, 1e-12) << "every blowing phase: one gust";
    EXPECT_NEAR(massAt(TPoint{15, 9}), 1.0 / 6, 1e-12) << "calm";
    // What it learnt of the wind outlives a new place.
    navigator.Reset(TPoint{40, 40});
    EXPECT_NEAR(massAt(TPoint{40, 40}), 1.0, 1e-12);
    EXPECT_TRUE(navigator.Estimate().Accepted());
}

// Noise with a fixed seed: 5 of 100 cells read wrong at every step.
TEST(Navigator, WithWrongCellsItStillAcceptsNoWrongFix) {
    TGround ground;
    ground.Star(30, 30).Star(60, 50).Star(85, 25);
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    for (uint32_t seed : {1u, 2u, 3u}) {
        TNavigatedSteering steering(atlas, TNavParams{}, 5, seed);
        steering.Method().Forget();
        Fly(steering, atlas, TPoint{-5, 30}, 110);
        EXPECT_GT(steering.Counters().StepsLocalised, 0) << seed;
        EXPECT_EQ(steering.Counters().AcceptedWrong, 0) << seed;
    }
}

// Parameters outside their ranges are refused when the navigator is made, naming the parameter,
// instead of giving NaN weights, an undefined cast or an empty belief later.
TEST(Navigator, RefusesParametersOutsideTheirRanges) {
    TGround ground;
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    EXPECT_NO_THROW(TNavigator(atlas, TNavParams{}));
    struct TCase {
        const char* name;
        void (*set)(TNavParams&);
    };
    const TCase cases[] = {
        {"CellError", [](TNavParams& p) { p.CellError = 0; }},
        {"CellError", [](TNavParams& p) { p.CellError = 0.5; }},
        {"CellError", [](TNavParams& p) { p.CellError = std::nan(""); }},
        {"AcceptWithin2", [](TNavParams& p) { p.AcceptWithin2 = 1.5; }},
        {"MaxCandidateDistance", [](TNavParams& p) { p.MaxCandidateDistance = -1; }},
        {"WindPeriod", [](TNavParams& p) { p.WindPeriod = 0; }},
        {"WindPeriod", [](TNavParams& p) { p.WindPeriod = 200; }},
        {"WindSwitch", [](TNavParams& p) { p.WindSwitch = -0.1; }},
        {"RandomWindSwitch", [](TNavParams& p) { p.RandomWindSwitch = 1; }},
        {"ConfirmReadings", [](TNavParams& p) { p.ConfirmReadings = -1; }},
        {"Negligible", [](TNavParams& p) { p.Negligible = 2; }},
        {"MaxHypotheses", [](TNavParams& p) { p.MaxHypotheses = 0; }},
        {"InconsistentMargin", [](TNavParams& p) { p.InconsistentMargin = -3; }},
        {"HeldShare", [](TNavParams& p) { p.HeldShare = 0; }},
        {"PastReadings", [](TNavParams& p) { p.PastReadings = -1; }},
    };
    for (const TCase& c : cases) {
        TNavParams params;
        c.set(params);
        try {
            TNavigator navigator(atlas, params);
            ADD_FAILURE() << c.name << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
    }
}

// The belief's bound keeps the heaviest; of hypotheses that weigh the same, those first by X,
// then Y, then wind phase (calm first).
TEST(Navigator, TheBoundOnTheBeliefKeepsTheHeaviestAndBreaksTiesByPlace) {
    TGround ground;
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavParams params;
    params.WindSwitch = 0;
    params.MaxHypotheses = 3;
    TNavigator navigator(atlas, params);
    navigator.Reset(TPoint{10, 10});
    // Six phases of equal weight: after one step the phase before its gust lies a pixel lower.
    navigator.Predict(TPoint{1, 0});
    std::vector<std::pair<TPoint, int>> kept;
    for (const THypothesis& h : navigator.Belief()) {
        kept.emplace_back(h.Probe, h.WindPhase);
    }
    const std::vector<std::pair<TPoint, int>> expected = {
        {TPoint{11, 10}, -1}, {TPoint{11, 10}, 1}, {TPoint{11, 10}, 2}};
    EXPECT_EQ(kept, expected);
}

// The protection radius holds all but 1e-4 of the belief around the estimate: none of it apart
// from a single place, the farthest place that holds more than that share otherwise.
TEST(Navigator, TheProtectionRadiusHoldsAllButATenThousandthOfTheBelief) {
    TSteadyWindFromAPlace given;
    TNavigator& navigator = given.Navigator;
    EXPECT_EQ(navigator.Estimate().ProtectionRadius, 0.0); // one place, six phases
    navigator.Predict(TPoint{1, -1});
    navigator.Predict(TPoint{1, 0});
    // 4/6 of the belief at (12, 9), 2/6 a pixel below: the estimate holds one, the radius both.
    EXPECT_EQ(navigator.Estimate().ProtectionRadius, 1.0);
    navigator.Forget();
    EXPECT_TRUE(std::isinf(navigator.Estimate().ProtectionRadius)) << "nothing held";
}

// A share of the belief 2 px from the estimate is inside the radius when it is more than 1e-4,
// outside when less. From a given place, not knowing the wind's phase, one step: 5/6 of the
// belief stays on the row, the phase before its gust (1/6) goes a pixel down, and of that the
// process noise moves a further pixel down: 1/6 of it, 2 px from the estimate.
TEST(Navigator, TheProtectionRadiusLeavesOutOnlyWhatIsLighterThanATenThousandth) {
    struct TCase {
        double ProcessNoise;
        double Radius;
    };
    // 0.006 / 6 = 1e-3 two pixels down; 0.0003 / 6 = 5e-5.
    for (const TCase c : {TCase{0.006, 2.0}, TCase{0.0003, 1.0}}) {
        TGround ground;
        const auto spiral = MakeSpiral(100);
        const TMapAtlas atlas(ground.Sites(), *spiral);
        TNavParams params;
        params.WindSwitch = 0;
        params.ProcessNoise = c.ProcessNoise;
        TNavigator navigator(atlas, params);
        navigator.Reset(TPoint{10, 10});
        navigator.Predict(TPoint{1, 0});
        EXPECT_EQ(navigator.Estimate().Probe, (TPoint{11, 10})) << c.ProcessNoise;
        EXPECT_EQ(navigator.Estimate().ProtectionRadius, c.Radius) << c.ProcessNoise;
    }
}

// Any method steers through the same seam: it is given the sensor's reading (the sample and the
// map under the probe), never the true point, and the scoring judges it against the truth.
TEST(NavigatedSteering, GivesAnyMethodTheSensorsReadingsAndScoresItsAnswers) {
    TGround ground;
    ground.Star(30, 30);
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    // A method that accepts a point 5 px left of where it last started, whatever it reads.
    struct TFixed final : TNavigationMethod {
        std::vector<TReading> Readings;
        TNavEstimate Answer;
        void Reset(TPoint p) override { Answer.Probe = TPoint{p.X - 5, p.Y}; }
        void Forget() override {}
        void Commanded(TPoint) override {}
        const TNavEstimate& Observe(const TReading& reading) override {
            Readings.push_back(reading);
            Answer.State = TNavState::Localised;
            return Answer;
        }
        const TNavEstimate& Estimate() const override { return Answer; }
    };
    auto method = std::make_unique<TFixed>();
    TFixed& fixed = *method;
    TNavigatedSteering steering(atlas, std::move(method));
    steering.Reset(OnMap(30, 30));
    steering.Observe(OnMap(30, 30));
    steering.Observe(TPoint{5, 5}); // over no map
    ASSERT_EQ(fixed.Readings.size(), 2u);
    EXPECT_EQ(fixed.Readings[0].Sample, atlas.SampleAt(OnMap(30, 30)));
    EXPECT_EQ(fixed.Readings[0].Map, std::optional<int32_t>(0));
    EXPECT_FALSE(fixed.Readings[1].Sample);
    EXPECT_FALSE(fixed.Readings[1].Map);
    EXPECT_EQ(steering.SteeringPoint(), std::optional<TPoint>(OnMap(25, 30)));
    const TNavCounters& c = steering.Counters();
    EXPECT_EQ(c.Steps, 2);
    EXPECT_EQ(c.StepsOverMap, 1);
    EXPECT_EQ(c.StepsLocalised, 1);
    EXPECT_EQ(c.Accepted, 2);
    EXPECT_EQ(c.AcceptedWrong, 2); // 5 px off, then far off
}

namespace {

// Called before each reading of a flight: may move the true probe behind the navigator's back
// (and tell it it was jolted); may return what the sensor reads instead of the ground.
using TStepHook = std::function<std::optional<TSampleBits>(int step, TPoint& truth, TNavigator&,
                                                           const TMapAtlas&)>;

// Flies a navigator with params over ground one pixel right a step from local point `from`,
// given its place or knowing nothing, and judges its estimates against the truth.
TNavCounters FlyNavigator(const TGround& ground, const TNavParams& params, TPoint from,
                          bool placeGiven, int steps, const TStepHook& hook) {
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavigator navigator(atlas, params);
    TPoint truth = OnMap(from.X, from.Y);
    if (placeGiven) {
        navigator.Reset(truth);
    } else {
        navigator.Forget();
    }
    TNavScore score;
    for (int step = 0; step < steps; ++step) {
        const std::optional<TSampleBits> misread = hook(step, truth, navigator, atlas);
        const std::optional<TSampleBits> read = atlas.SampleAt(truth);
        score.Score(navigator.Observe(misread ? misread : read), truth, read.has_value());
        navigator.Predict(TPoint{1, 0});
        truth.X += 1;
    }
    return score.Counters();
}

// The truth slips by `by` before reading `at`, untold.
TStepHook SlipAt(int at, TPoint by) {
    return [at, by](int step, TPoint& truth, TNavigator&,
                    const TMapAtlas&) -> std::optional<TSampleBits> {
        if (step == at) {
            truth.X += by.X;
            truth.Y += by.Y;
        }
        return std::nullopt;
    };
}

// Stars along row 30, a few rows up or down, 10 to 12 columns apart: something lit is always
// in view.
TGround StarRow() {
    TGround ground;
    ground.Star(10, 30).Star(20, 34).Star(30, 27).Star(40, 31).Star(52, 29).Star(62, 33);
    ground.Star(72, 28).Star(84, 30);
    return ground;
}

// Lone marks at random, one cell in oneIn (a generator seeded with seed), none in columns
// emptyFrom .. emptyTo.
TGround Speckled(uint32_t seed, int oneIn, int emptyFrom = 1, int emptyTo = 0) {
    TGround ground;
    std::mt19937 random(seed);
    for (int k = -RasterMargin; k <= 100 + RasterMargin; ++k) {
        for (int l = -RasterMargin; l <= 100 + RasterMargin; ++l) {
            if (random() % static_cast<uint32_t>(oneIn) == 0 && (k < emptyFrom || k > emptyTo)) {
                ground.Mark(k, l);
            }
        }
    }
    return ground;
}

// A rule of the navigator, a flight that needs it, and what the flight may cost with the rule:
// wrong fixes accepted, and steps over the map refused (-1: not judged). The same flight with
// the rule turned off or weakened costs more.
struct TRuleCase {
    std::string Rule;
    std::function<TNavCounters(bool weakened)> Fly;
    int64_t MostWrong;
    int64_t MostRefused;
};

int64_t Refused(const TNavCounters& c) {
    return c.StepsOverMap - c.StepsLocalised;
}

bool Within(const TRuleCase& c, const TNavCounters& counters) {
    return counters.AcceptedWrong <= c.MostWrong &&
           (c.MostRefused < 0 || Refused(counters) <= c.MostRefused);
}

// Twin stars 40 rows apart, the lower one with two marks beside its centre; knowing nothing, it
// flies over the upper one and reads the lower one's sample first.
TNavCounters FlyOverMisreadTwins(const TNavParams& params) {
    TGround ground;
    ground.Star(50, 30).Star(50, 70).Mark(51, 71).Mark(49, 69);
    return FlyNavigator(ground, params, TPoint{50, 30}, false, 20,
                        [](int step, TPoint&, TNavigator&, const TMapAtlas& atlas) {
                            return step == 0 ? atlas.SampleAt(OnMap(50, 70)) : std::nullopt;
                        });
}

// Along a row of stars from a known start, the sensor reading nothing for 5 readings.
TNavCounters FlyWithAStuckSensor(const TNavParams& params) {
    return FlyNavigator(StarRow(), params, TPoint{5, 30}, true, 90,
                        [](int step, TPoint&, TNavigator&, const TMapAtlas&) {
                            return step >= 15 && step < 20
                                       ? std::optional<TSampleBits>(TSampleBits{})
                                       : std::nullopt;
                        });
}

// Twin stars 40 rows apart and three marks on the upper one's row before it; knowing nothing,
// it flies along that row, the craft slipping a pixel up untold before each reading of slips.
TNavCounters FlyPastMarksOntoTwins(const TNavParams& params, std::vector<int> slips) {
    TGround ground;
    ground.Star(50, 30).Star(50, 70).Mark(20, 29).Mark(21, 31).Mark(22, 30);
    return FlyNavigator(ground, params, TPoint{5, 30}, false, 90,
                        [slips](int step, TPoint& truth, TNavigator&, const TMapAtlas&) {
                            if (std::find(slips.begin(), slips.end(), step) != slips.end()) {
                                truth.Y -= 1;
                            }
                            return std::optional<TSampleBits>{};
                        });
}

std::vector<TRuleCase> RuleCases() {
    return {
        // Twin stars 40 rows apart, the lower one with two marks beside its centre. Knowing
        // nothing, the first reading over the upper star is read with those two cells wrong:
        // it is the lower star's sample exactly. The readings after it tell the twins apart;
        // accepted at once, the chance match is 40 px off.
        // (The radius limit, which catches the same chance match, is lifted here.)
        {"ConfirmReadings",
         [](bool weakened) {
             TNavParams params;
             params.MostProtectionRadius = 1000;
             params.ConfirmReadings = weakened ? 0 : 3;
             return FlyOverMisreadTwins(params);
         },
         0, -1},
        // The same chance match, with no confirming readings asked for: while the twin it did
        // not choose still holds more than a ten-thousandth of the belief 40 px away, the
        // estimate is not accepted.
        {"MostProtectionRadius",
         [](bool weakened) {
             TNavParams params;
             params.ConfirmReadings = 0;
             params.MostProtectionRadius = weakened ? 1000 : 10;
             return FlyOverMisreadTwins(params);
         },
         0, -1},
        // Over the upper of two stars, the lower one with five marks around its centre; moved
        // untold 50 rows down onto the same point of the lower star, where the reading differs
        // from what the belief expects by the five marks and matches the lower star exactly.
        {"InconsistentMargin",
         [](bool weakened) {
             TGround ground;
             ground.Star(30, 20).Star(30, 70);
             ground.Mark(31, 71).Mark(29, 69).Mark(31, 69).Mark(29, 71).Mark(33, 71);
             TNavParams params;
             params.InconsistentMargin = weakened ? 100 : 4;
             return FlyNavigator(ground, params, TPoint{25, 20}, true, 60,
                                 SlipAt(5, TPoint{0, 50}));
         },
         0, -1},
        // A wind it knows to be steady and no other drift: over empty ground the belief stays
        // one place. Three stars, then empty ground, where the craft is moved 40 rows down
        // untold: nothing read can show it, so no more than the 20 readings after the last lit
        // one are accepted.
        {"CoastSteps",
         [](bool weakened) {
             TGround ground;
             ground.Star(10, 30).Star(20, 33).Star(30, 27);
             TNavParams params;
             params.WindSwitch = 0;
             params.ProcessNoise = 0;
             params.CoastSteps = weakened ? 1000 : 20;
             return FlyNavigator(ground, params, TPoint{5, 30}, true, 90,
                                 SlipAt(40, TPoint{0, 40}));
         },
         20, -1},
        // Twin stars 40 rows apart; knowing nothing, it flies along the upper one's row past
        // three marks too few to look up, then over the star. Looked up, the star is either
        // twin; only the marks read on the way, kept with the moves since, tell which. Without
        // them it never accepts.
        {"PastReadings",
         [](bool weakened) {
             TNavParams params;
             params.PastReadings = weakened ? 0 : 60;
             return FlyPastMarksOntoTwins(params, {});
         },
         0, 70},
        // The same twins and marks; after the marks the craft slips 3 px up, a pixel at a time,
        // untold. Walked back without leeway the upper twin's track misses the marks by 3 px
        // and both twins stay in doubt to the end: the past readings are matched within a pixel
        // a wind period (up to LocalReach) above or below.
        {"LocalReach (past readings)",
         [](bool weakened) {
             TNavParams params;
             params.LocalReach = weakened ? 0 : 8;
             return FlyPastMarksOntoTwins(params, {28, 31, 34});
         },
         0, 70},
        // Past two stars, where the old place sees nothing for a while, the craft is moved 40
        // rows down onto empty ground; it is told it was jolted, not where to. An empty reading
        // cannot be looked up: nothing is accepted after. Untold, it goes on accepting the old
        // place, dead-reckoned, until the coasting or the third star stops it.
        {"Jolted",
         [](bool weakened) {
             TGround ground;
             ground.Star(10, 30).Star(20, 33).Star(70, 30);
             return FlyNavigator(
                 ground, TNavParams{}, TPoint{5, 30}, true, 60,
                 [weakened](int step, TPoint& truth, TNavigator& navigator, const TMapAtlas&) {
                     if (step == 25) {
                         truth.Y += 40;
                         if (!weakened) {
                             navigator.Jolted();
                         }
                     }
                     return std::optional<TSampleBits>{};
                 });
         },
         0, -1},
        // Lone marks 7 columns apart on rows 26 .. 34, one or two in view; the craft slips 4 px
        // up untold with marks in view. The slipped reading differs from what the belief
        // expects by too few cells to contradict it; the places near the estimate that match
        // it better bring the belief back.
        {"LocalPrior",
         [](bool weakened) {
             TGround ground;
             for (int k = 5; k < 100; k += 7) {
                 ground.Mark(k, 30 + (k * 7) % 9 - 4);
             }
             TNavParams params;
             params.LocalPrior = weakened ? 0 : 1e-3;
             return FlyNavigator(ground, params, TPoint{5, 30}, true, 90,
                                 SlipAt(10, TPoint{0, -4}));
         },
         0, -1},
        // Over the stars the craft slips a pixel up untold: the belief holds the pixel above
        // and below, so the slip costs neither a wrong fix nor a refused one.
        {"ProcessNoise",
         [](bool weakened) {
             const TGround ground = StarRow();
             TNavParams params;
             params.ProcessNoise = weakened ? 0 : 0.01;
             return FlyNavigator(ground, params, TPoint{5, 30}, true, 90,
                                 SlipAt(22, TPoint{0, -1}));
         },
         0, 0},
        // Over the stars the sensor sticks for five readings (15 .. 19) and reads nothing: the
        // empty readings must not drag the belief onto the empty ground beside the stars.
        {"StuckReading",
         [](bool weakened) {
             TNavParams params;
             params.SuspectShare = 0;
             params.StuckReading = weakened ? 0 : 0.01;
             return FlyWithAStuckSensor(params);
         },
         0, -1},
        // The same, weighing empty readings in full: held suspect where most of the belief
        // expects lit cells, they leave it where it was.
        {"SuspectShare",
         [](bool weakened) {
             TNavParams params;
             params.StuckReading = 0;
             params.SuspectShare = weakened ? 0 : 0.5;
             return FlyWithAStuckSensor(params);
         },
         0, -1},
        // A wind it does not model: the probe drifts a pixel down every 4th step, untold, over
        // speckled ground with an empty band of columns 40 .. 72 that reads nothing for 23
        // steps. Before the band the estimate moves a pixel every 4 steps at lit readings:
        // learnt, that spreads the belief over the band, where it refuses. Not learnt, the
        // belief stays narrow and is accepted while the probe drifts away from it, until the
        // coasting stops it.
        {"DriftLearning",
         [](bool weakened) {
             const TGround ground = Speckled(1, 4, 40, 72);
             TNavParams params;
             params.WindSwitch = 0; // its wind is steady: only the drift learnt spreads it
             params.RandomWindSwitch = 0;
             params.DriftLearning = weakened ? 0 : 0.02;
             return FlyNavigator(ground, params, TPoint{5, 50}, true, 95,
                                 [](int step, TPoint& truth, TNavigator&, const TMapAtlas&) {
                                     if (step % 4 == 3) {
                                         truth.Y += 1;
                                     }
                                     return std::optional<TSampleBits>{};
                                 });
         },
         0, -1},
        // A smudge: twelve neighbouring cells of the spiral's outer ring (64 .. 75) read the
        // other way at every reading, over sparse speckled ground, three crossings each given
        // its start. Learnt, those cells are left out after the 14 accepted readings it takes
        // them to read wrong more often than not. Not learnt, they count as noise everywhere:
        // the sensor seems to err on 12 % of the cells, and over sparse ground the belief both
        // refuses and accepts places off the probe.
        {"CellLearning",
         [](bool weakened) {
             const TGround ground = Speckled(1, 45);
             TNavParams params;
             params.CellLearning = weakened ? 0 : 0.05;
             return FlyNavigator(
                 ground, params, TPoint{5, 50}, true, 270,
                 [](int step, TPoint& truth, TNavigator& navigator, const TMapAtlas& atlas) {
                     if (step > 0 && step % 90 == 0) {
                         truth.X -= 90;
                         truth.Y += 7;
                         navigator.Reset(truth);
                     }
                     return std::optional<TSampleBits>(
                         WithCellsFlipped(*atlas.SampleAt(truth), 64, 12));
                 });
         },
         0, 14},
        // The wind switched every 10 steps (on: a pixel down every fifth), untold, over
        // speckled ground with an empty band of columns 40 .. 58, three crossings each given
        // its start. At a lit reading after a switch the estimate moves onto the other track,
        // which the belief already held, if with a small share of the whole: that is the
        // model's own motion, and the belief stays as narrow over the band as the wind model
        // leaves it. Learnt as drift, the switches spread it over the band, where it refuses.
        {"HeldShare",
         [](bool weakened) {
             const TGround ground = Speckled(1, 4, 40, 58);
             TNavParams params;
             params.RandomWindSwitch = 0; // the wind in its period, or calm
             params.HeldShare = weakened ? 1 : 0.2;
             return FlyNavigator(
                 ground, params, TPoint{5, 50}, true, 270,
                 [](int step, TPoint& truth, TNavigator& navigator, const TMapAtlas&) {
                     if (step > 0 && step % 90 == 0) {
                         truth.X -= 90;
                         truth.Y += 7;
                         navigator.Reset(truth);
                     }
                     if (step % 20 < 10 && step % 5 == 4) {
                         truth.Y += 1;
                     }
                     return std::optional<TSampleBits>{};
                 });
         },
         0, 2},
        // Gusts at random steps (a chance of 1 in 5, a fixed seed), untold, over speckled
        // ground with an empty band of columns 40 .. 58, three crossings each given its start.
        // The track of random gusts spreads over the band as such gusts do, and it refuses
        // there. Without it, the wind's phases hold the belief narrow over the band while gusts
        // closer together than the period carry the probe away: 6 wrong fixes accepted.
        {"RandomWindSwitch",
         [](bool weakened) {
             const TGround ground = Speckled(1, 4, 40, 58);
             TNavParams params;
             params.RandomWindSwitch = weakened ? 0 : 1e-4;
             std::mt19937 random(1);
             return FlyNavigator(ground, params, TPoint{5, 50}, true, 270,
                                 [random](int step, TPoint& truth, TNavigator& navigator,
                                          const TMapAtlas&) mutable {
                                     if (step > 0 && step % 90 == 0) {
                                         truth.X -= 90;
                                         truth.Y -= 10;
                                         navigator.Reset(truth);
                                     }
                                     if (step > 0 && random() % 5 == 0) {
                                         truth.Y += 1;
                                     }
                                     return std::optional<TSampleBits>{};
                                 });
         },
         0, -1},
        // Twin stars 40 rows apart, knowing nothing, over the upper one. A mark beside the
        // upper star (58, 30) comes into view first and favours it by one cell (about 32 to
        // 1); three marks beside the lower one (59, 67 .. 73) come into view a step later,
        // when the sensor reads the lower star's sample exactly: four cells against the
        // truth. Floored at 1e-3, that reading leaves the twins at about 1 to 0.03, refused;
        // unfloored, it accepts the lower star, 40 px off.
        {"ReadingFloor",
         [](bool weakened) {
             TGround ground;
             ground.Star(50, 30).Star(50, 70).Mark(58, 30);
             ground.Mark(59, 67).Mark(59, 70).Mark(59, 73);
             TNavParams params;
             params.ReadingFloor = weakened ? 0 : 1e-3;
             return FlyNavigator(ground, params, TPoint{46, 30}, false, 20,
                                 [](int step, TPoint& truth, TNavigator&, const TMapAtlas& atlas) {
                                     return step == 8
                                                ? atlas.SampleAt(TPoint{truth.X, truth.Y + 40})
                                                : std::nullopt;
                                 });
         },
         0, -1},
    };
}

} // namespace

// Each rule keeps a flight that needs it within its cost; the flight is chosen so that without
// the rule it costs more, or the flight would not show the rule at all.
TEST(Navigator, EachRuleKeepsWrongAndRefusedFixesWithinBounds) {
    for (const TRuleCase& c : RuleCases()) {
        const TNavCounters with = c.Fly(false);
        EXPECT_LE(with.AcceptedWrong, c.MostWrong) << c.Rule;
        if (c.MostRefused >= 0) {
            EXPECT_LE(Refused(with), c.MostRefused) << c.Rule;
        }
        EXPECT_GT(with.Accepted, 0) << c.Rule;
        const TNavCounters without = c.Fly(true);
        EXPECT_FALSE(Within(c, without)) << c.Rule << " weakened: " << without.AcceptedWrong
                                         << " wrong, " << Refused(without) << " refused";
    }
}

// The sensor lights 8 cells at random at every reading (a fixed seed). A wind it knows to be
// steady and no other drift; three stars, then empty ground, where the craft is moved 40 rows
// down untold at k = 45. The cells lit by noise over ground the belief expects to read nothing
// confirm nothing: the last confirming reading is the last to see a star (k = 37), so it
// accepts the old place, dead-reckoned, for 13 readings after the move, and refuses as coasting
// from the 21st reading after that one on.
TEST(Navigator, CellsLitByNoiseOverEmptyGroundDoNotEndTheCoasting) {
    TGround ground;
    ground.Star(10, 30).Star(20, 33).Star(30, 27);
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavParams params;
    params.WindSwitch = 0;
    params.ProcessNoise = 0;
    params.MostProtectionRadius = 1000; // a far doubt left by the noise refuses nothing here
    for (uint32_t seed : {1u, 2u}) {
        TNavigatedSteering steering(atlas, params, 8, seed);
        steering.Reset(OnMap(5, 30));
        constexpr int move = 40;
        const std::vector<TStep> flight =
            Fly(steering, atlas, TPoint{5, 30}, 90, [](int step, TPoint& truth) {
                if (step == move) {
                    truth.Y += 40;
                }
            });
        EXPECT_TRUE(flight[move - 1].Estimate.Accepted()) << seed;
        EXPECT_LE(steering.Counters().AcceptedWrong, 20) << seed;
        for (int i = 32 + params.CoastSteps + 1; i < static_cast<int>(flight.size()); ++i) {
            const TNavEstimate& e = flight[static_cast<std::size_t>(i)].Estimate;
            ASSERT_EQ(e.Refusal, TRefusal::Coasting) << seed << " at step " << i;
            ASSERT_FALSE(e.Accepted()) << seed << " at step " << i;
        }
    }
}

// Stripes two rows wide every ten rows, and twin stars on rows ten apart (k = 70, l = 35 and
// k = 25, l = 45); knowing nothing, the probe flies along row 35 from k = 50. Its first reading
// matches every place between the stripes alike; the budget keeps the leftmost hundred, so the
// truth is left out. Twenty steps on, the probe reads the star on its row, and the place held on
// the twin's row explains that exactly. The star on the probe's row, at a place not held,
// explains it as well: the belief left out stays as heavy as before, and nothing is accepted.
TEST(Navigator, TheBeliefLeftOutStaysWhereLookAlikePlacesNotHeldExplainTheReadings) {
    TGround ground;
    for (int k = -RasterMargin; k <= 100 + RasterMargin; ++k) {
        for (int l = -RasterMargin; l <= 100 + RasterMargin; ++l) {
            if (((l % 10) + 10) % 10 < 2) {
                ground.Mark(k, l);
            }
        }
    }
    ground.Star(70, 35).Star(25, 45);
    TNavParams params;
    params.MaxHypotheses = 600;
    const TNavCounters c = FlyNavigator(
        ground, params, TPoint{50, 35}, false, 40,
        [](int, TPoint&, TNavigator&, const TMapAtlas&) { return std::optional<TSampleBits>{}; });
    EXPECT_EQ(c.AcceptedWrong, 0);
    EXPECT_EQ(c.Accepted, 0);
}

// Given its place over empty ground with nothing known of the wind, the belief holds every wind
// phase alike; twenty steps on, the five phases of the wind have each gusted four times and the
// calm has not: five sixths of the belief lie 4 px below the sixth. Neither track holds 0.99 of
// it within 2 px; the point between them holds all of it.
TEST(Navigator, BetweenTwoTracksTheEstimateHoldsBoth) {
    const TGround ground;
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavParams params;
    params.ProcessNoise = 0;
    params.WindSwitch = 0;
    params.RandomWindSwitch = 0;
    params.CoastSteps = 1000;
    TNavigator navigator(atlas, params);
    navigator.Reset(OnMap(50, 50));
    for (int step = 1; step <= 20; ++step) {
        navigator.Predict(TPoint{1, 0});
        navigator.Observe(atlas.SampleAt(OnMap(50 + step, 50)));
    }
    const TNavEstimate& estimate = navigator.Estimate();
    EXPECT_EQ(estimate.Probe, OnMap(70, 52));
    EXPECT_TRUE(estimate.Accepted());
    EXPECT_NEAR(estimate.Confidence, 1.0, 1e-9);
}

// Given its place, the probe flies along row 30 towards a star at k = 30 and is moved 40 rows
// down, untold, at k = 25, where the star is already in view of the old place. The empty
// readings that follow are held suspect while the old place passes the star; past it, where the
// old place expects nothing as well, they would agree with it again. Nothing confirms the old
// place after the suspect readings, so nothing is accepted again.
TEST(Navigator, AfterAReadingHeldSuspectItAcceptsNothingUntilAReadingConfirms) {
    TGround ground;
    ground.Star(30, 30);
    const TNavCounters c =
        FlyNavigator(ground, TNavParams{}, TPoint{10, 30}, true, 40, SlipAt(15, TPoint{0, 40}));
    EXPECT_GT(c.Accepted, 0);
    EXPECT_EQ(c.AcceptedWrong, 0);
}
