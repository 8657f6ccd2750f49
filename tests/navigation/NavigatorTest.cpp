#include "navigation/Navigator.h"
#include "NavFlights.h"
#include "navigation/NavScore.h"
#include "navigation/NavigatedSteering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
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
    TNavigatedSteering steering(atlas, Model());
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
        // A single star: looked up over the map once it lights more cells than the reach,
        // accepted once the readings after the look-up leave less than the integrity risk of
        // the belief elsewhere.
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
    TNavigatedSteering steering(atlas, Model());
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
    TNavigatedSteering steering(atlas, Model());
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
    // The reading after the jump contradicts the motion: refused at once.
    EXPECT_FALSE(flight[jump].Estimate.Accepted());
    int firstAgain = -1;
    bool refused = false;
    for (int i = jump; i < static_cast<int>(flight.size()); ++i) {
        const TNavEstimate& e = flight[static_cast<std::size_t>(i)].Estimate;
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
    TNavigator navigator(atlas, Model());
    navigator.Reset(OnMap(30, 20));
    const TNavEstimate& e = navigator.Observe(TReading{});
    EXPECT_EQ(e.State, TNavState::Lost);
    EXPECT_EQ(e.Refusal, TRefusal::OffTheMaps);
    EXPECT_TRUE(navigator.Belief().empty());
    // Lost, it dead-reckons its last estimate.
    navigator.Predict(TPoint{1, -2});
    EXPECT_EQ(navigator.Estimate().Probe, OnMap(31, 18));
}

namespace {
// A navigator over empty ground whose wind (a gust every 5th step, or calm) neither starts nor
// stops, which knows of no slip, no stuck sensor and no untold move, given its place (10, 10) but
// not the wind's phase.
struct TSteadyWindFromAPlace {
    TSteadyWindFromAPlace() { Navigator.Reset(TPoint{10, 10}); }
    static TNavParams Steady() { return GustsOnly(5); }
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
        TNavigatedSteering steering(atlas, Model(), 5, seed);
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
        {"OutlierShare", [](TNavParams& p) { p.OutlierShare = 1; }},
        {"StuckRate", [](TNavParams& p) { p.StuckRate = -0.1; }},
        {"CellFaultRate", [](TNavParams& p) { p.CellFaultRate = 0.5; }},
        {"WindPeriod", [](TNavParams& p) { p.WindPeriod = 0; }},
        {"WindPeriod", [](TNavParams& p) { p.WindPeriod = 200; }},
        {"WindSwitch", [](TNavParams& p) { p.WindSwitch = -0.1; }},
        {"RandomWindSwitch", [](TNavParams& p) { p.RandomWindSwitch = 1.5; }},
        {"RandomWindSwitch", [](TNavParams& p) { p.WindSwitch = 0.6, p.RandomWindSwitch = 0.6; }},
        {"SlipRate", [](TNavParams& p) { p.SlipRate = 0.5; }},
        {"UntoldMoveRate", [](TNavParams& p) { p.UntoldMoveRate = 1; }},
        {"IntegrityRisk", [](TNavParams& p) { p.IntegrityRisk = 0; }},
        {"MaxHypotheses", [](TNavParams& p) { p.MaxHypotheses = 0; }},
        {"PruneShare", [](TNavParams& p) { p.PruneShare = 1; }},
    };
    for (const TCase& c : cases) {
        TNavParams params = Model();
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
    TNavParams params = TSteadyWindFromAPlace::Steady();
    params.MaxHypotheses = 3;
    TSteadyWindFromAPlace given;
    TNavigator& navigator = given.Navigator;
    navigator.SetParams(params);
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
// belief stays on the row, the phase before its gust (1/6) goes a pixel down, and of that a slip
// moves a further pixel down: SlipRate of it, 2 px from the estimate.
TEST(Navigator, TheProtectionRadiusLeavesOutOnlyWhatIsLighterThanATenThousandth) {
    struct TCase {
        double SlipRate;
        double Radius;
    };
    // 0.006 / 6 = 1e-3 two pixels down; 0.0003 / 6 = 5e-5.
    for (const TCase c : {TCase{0.006, 2.0}, TCase{0.0003, 1.0}}) {
        TNavParams params = TSteadyWindFromAPlace::Steady();
        params.SlipRate = c.SlipRate;
        TSteadyWindFromAPlace given;
        given.Navigator.SetParams(params);
        given.Navigator.Predict(TPoint{1, 0});
        EXPECT_EQ(given.Navigator.Estimate().Probe, (TPoint{11, 10})) << c.SlipRate;
        EXPECT_EQ(given.Navigator.Estimate().ProtectionRadius, c.Radius) << c.SlipRate;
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

// The sensor lights 8 cells at random at every reading (a fixed seed). A wind it knows to be
// steady and no slips; three stars, then empty ground, where the craft is moved 40 rows down
// untold at k = 45. The cells lit by noise over ground the belief expects to read nothing tell
// the place held from elsewhere no better than empty readings: as over empty ground, an untold
// move may have taken the craft anywhere since the last star seen (k = 37), and no later than
// 20 readings after it every estimate is refused.
TEST(Navigator, CellsLitByNoiseOverEmptyGroundDoNotKeepTheEstimateAccepted) {
    TGround ground;
    ground.Star(10, 30).Star(20, 33).Star(30, 27);
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavParams params = Model();
    params.WindSwitch = 0;
    params.SlipRate = 0;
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
        EXPECT_TRUE(flight[30].Estimate.Accepted()) << seed << ", over the stars";
        EXPECT_LE(steering.Counters().AcceptedWrong, 20) << seed;
        for (int i = 32 + 21; i < static_cast<int>(flight.size()); ++i) {
            ASSERT_FALSE(flight[static_cast<std::size_t>(i)].Estimate.Accepted())
                << seed << " at step " << i;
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
    TNavParams params = Model();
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
    TNavParams params = Model();
    params.SlipRate = 0;
    params.WindSwitch = 0;
    params.RandomWindSwitch = 0;
    params.UntoldMoveRate = 0;
    TNavigator navigator(atlas, params);
    navigator.Reset(OnMap(50, 50));
    for (int step = 1; step <= 20; ++step) {
        navigator.Predict(TPoint{1, 0});
        navigator.Observe(ReadingAt(atlas, OnMap(50 + step, 50)));
    }
    const TNavEstimate& estimate = navigator.Estimate();
    EXPECT_EQ(estimate.Probe, OnMap(70, 52));
    EXPECT_TRUE(estimate.Accepted());
    EXPECT_NEAR(estimate.Confidence, 1.0, 1e-9);
}
