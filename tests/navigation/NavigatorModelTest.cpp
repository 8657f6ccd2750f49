// The terms of the navigator's model, each shown by a flight on hand-made ground that goes wrong
// without it.
#include "NavFlights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// A term of the model, a flight that needs it, and what the flight may cost with the term:
// wrong fixes accepted, and steps over the map refused (-1: not judged). The same flight with
// the term removed (its rate 0) costs more.
struct TTermCase {
    std::string Term;
    std::function<TNavCounters(bool removed)> Fly;
    int64_t MostWrong;
    int64_t MostRefused;
};

int64_t Refused(const TNavCounters& c) {
    return c.StepsOverMap - c.StepsLocalised;
}

bool Within(const TTermCase& c, const TNavCounters& counters) {
    return counters.AcceptedWrong <= c.MostWrong &&
           (c.MostRefused < 0 || Refused(counters) <= c.MostRefused);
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

// Three crossings of sparse speckled ground, each given its start, with a smudge on cells
// 64 .. 75 of the readings of the first `smudged` steps; cell faults at `rate`.
TNavCounters FlySmudged(double rate, int smudged) {
    TNavParams params = Model();
    params.CellFaultRate = rate;
    return FlyNavigator(
        Speckled(1, 45), params, TPoint{5, 50}, true, 270,
        [smudged](int step, TPoint& truth, TNavigator& navigator, const TMapAtlas& atlas) {
            if (step > 0 && step % 90 == 0) {
                truth.X -= 90;
                truth.Y += 7;
                navigator.Reset(truth);
            }
            if (step >= smudged) {
                return std::optional<TSampleBits>{};
            }
            // A dozen dead cells scattered over the spiral, every 8th from cell 4: no run of
            // neighbouring cells explains them.
            TSampleBits read = *atlas.SampleAt(truth);
            for (int cell = 4; cell < 100; cell += 8) {
                read = WithCellsFlipped(read, cell, 1);
            }
            return std::optional<TSampleBits>(read);
        });
}

// Three crossings of speckled ground with an empty band of columns 40 .. 58, each given its
// start; `blow` moves the truth before each reading as the wind does, untold.
TNavCounters FlyAcrossABand(const TNavParams& params,
                            std::function<void(int step, TPoint& truth)> blow) {
    return FlyNavigator(Speckled(1, 4, 40, 58), params, TPoint{5, 50}, true, 270,
                        [blow](int step, TPoint& truth, TNavigator& navigator, const TMapAtlas&) {
                            if (step > 0 && step % 90 == 0) {
                                truth.X -= 90;
                                truth.Y -= 10;
                                navigator.Reset(truth);
                            }
                            blow(step, truth);
                            return std::optional<TSampleBits>{};
                        });
}

std::vector<TTermCase> TermCases() {
    return {
        // Over the upper of two stars the craft is moved untold 50 rows down onto the same
        // point of the lower star, which five marks around its centre tell from the upper one.
        // Only a move to anywhere explains the readings after it.
        {"UntoldMoveRate",
         [](bool removed) {
             TGround ground;
             ground.Star(30, 20).Star(30, 70);
             ground.Mark(31, 71).Mark(29, 69).Mark(31, 69).Mark(29, 71).Mark(33, 71);
             TNavParams params = Model();
             params.UntoldMoveRate = removed ? 0 : 5e-6;
             return FlyNavigator(ground, params, TPoint{25, 20}, true, 60,
                                 SlipAt(5, TPoint{0, 50}));
         },
         0, -1},
        // A block of 5 by 5 cells at (50, 30), whose sample is the spiral's first 25 cells, and
        // the craft flying along row 60 over empty ground. One reading there comes with a
        // burst: the first 25 cells read the other way, the block's sample exactly. As an
        // outlier, a run read the other way, it leaves the belief where it was; read cell by
        // cell, it is 25 cells off the truth and exact at the block, 30 rows away, and the
        // estimate jumps there. (Over empty ground the estimate coasts after a while either way:
        // only the wrong fixes count.)
        {"OutlierShare",
         [](bool removed) {
             TGround ground;
             for (int k = 48; k <= 52; ++k) {
                 for (int l = 28; l <= 32; ++l) {
                     ground.Mark(k, l);
                 }
             }
             TNavParams params = Model();
             params.OutlierShare = removed ? 0 : 0.02;
             return FlyNavigator(ground, params, TPoint{5, 60}, true, 60,
                                 [](int step, TPoint&, TNavigator&, const TMapAtlas& atlas) {
                                     return step == 30 ? atlas.SampleAt(OnMap(50, 30))
                                                       : std::nullopt;
                                 });
         },
         0, -1},
        // Over the stars the sensor sticks for five readings (15 .. 19) and reads nothing. A
        // stuck sensor explains them, though not so well that a move onto empty ground is ruled
        // out: those five are refused, and the place is kept for the readings after. Without
        // the stuck mode the belief is given up for elsewhere and found again only later.
        {"StuckRate",
         [](bool removed) {
             TNavParams params = Model();
             params.StuckRate = removed ? 0 : 1e-3;
             return FlyWithAStuckSensor(params);
         },
         0, 5},
        // Over the stars the craft slips a pixel up untold: the belief holds the pixel above
        // and below, so the slip costs neither a wrong fix nor a refused one.
        {"SlipRate",
         [](bool removed) {
             TNavParams params = Model();
             params.SlipRate = removed ? 0 : 0.005;
             return FlyNavigator(StarRow(), params, TPoint{5, 30}, true, 90,
                                 SlipAt(22, TPoint{0, -1}));
         },
         0, 0},
        // Dead cells: twelve cells scattered over the spiral (every 8th from cell 4) read the
        // other way at every reading of the first `smudged` steps, over sparse speckled ground,
        // three crossings each given its start. Learnt, those cells are read the other way while
        // they read wrong, and the right way again once they read right; not learnt, every
        // reading is 12 scattered cells off the truth, which no run of neighbouring cells
        // explains.
        {"CellFaultRate", [](bool removed) { return FlySmudged(removed ? 0 : 1e-3, 270); }, 0, 14},
        // The same, the cells sound again after the first crossing.
        {"CellFaultRate (wiped off)",
         [](bool removed) { return FlySmudged(removed ? 0 : 1e-3, 90); }, 0, 14},
        // Gusts at random steps (a chance of 1 in 5, a fixed seed), untold, across the band.
        // The mode of random gusts spreads the belief over the band as such gusts do, and it
        // refuses there. Without it, the wind's phases hold the belief narrow over the band
        // while gusts closer together than the period carry the probe away.
        {"RandomWindSwitch",
         [](bool removed) {
             TNavParams params = Model();
             params.RandomWindSwitch = removed ? 0 : 1e-4;
             std::mt19937 random(1);
             return FlyAcrossABand(params, [random](int step, TPoint& truth) mutable {
                 if (step > 0 && random() % 5 == 0) {
                     truth.Y += 1;
                 }
             });
         },
         0, -1},
        // The periodic wind (a pixel down every 5th step) blows for 20 steps of every crossing
        // of the band and then stops, untold. Only a wind that may stop explains the steps
        // without a gust after it, and the belief follows it across the band.
        {"WindSwitch",
         [](bool removed) {
             TNavParams params = Model();
             params.WindPeriod = 5;
             params.WindSwitch = removed ? 0 : 3e-3;
             return FlyAcrossABand(params, [](int step, TPoint& truth) {
                 if (step % 90 < 20 && step % 5 == 4) {
                     truth.Y += 1;
                 }
             });
         },
         0, 16},
        // Past two stars, where the old place sees nothing for a while, the craft is moved 40
        // rows down onto empty ground; it is told it was jolted, not where to. An empty reading
        // cannot be looked up: nothing is accepted after. Untold, it goes on accepting the old
        // place, dead-reckoned, until the third star stops it.
        {"Jolted",
         [](bool removed) {
             TGround ground;
             ground.Star(10, 30).Star(20, 33).Star(70, 30);
             return FlyNavigator(
                 ground, Model(), TPoint{5, 30}, true, 60,
                 [removed](int step, TPoint& truth, TNavigator& navigator, const TMapAtlas&) {
                     if (step == 25) {
                         truth.Y += 40;
                         if (!removed) {
                             navigator.Jolted();
                         }
                     }
                     return std::optional<TSampleBits>{};
                 });
         },
         0, -1},
    };
}

} // namespace

// Each term keeps a flight that needs it within its cost; the flight is chosen so that without
// the term it costs more, or the flight would not show the term at all.
TEST(NavigatorModel, EachTermKeepsWrongAndRefusedFixesWithinBounds) {
    for (const TTermCase& c : TermCases()) {
        const TNavCounters with = c.Fly(false);
        EXPECT_LE(with.AcceptedWrong, c.MostWrong) << c.Term;
        if (c.MostRefused >= 0) {
            EXPECT_LE(Refused(with), c.MostRefused) << c.Term;
        }
        EXPECT_GT(with.Accepted, 0) << c.Term;
        const TNavCounters without = c.Fly(true);
        EXPECT_FALSE(Within(c, without)) << c.Term << " removed: " << without.AcceptedWrong
                                         << " wrong, " << Refused(without) << " refused";
    }
}

namespace {

// What a flight ended with: its counters, and the modes the belief held before each reading.
struct TFlown {
    TNavCounters Counters;
    std::vector<TNavModes> Modes;
};

// FlyNavigator given its place, with the modes before each reading.
TFlown FlyGiven(const TGround& ground, const TNavParams& params, TPoint from, int steps,
                const std::function<void(int step, TPoint& truth)>& move) {
    TFlown flown;
    flown.Counters =
        FlyNavigator(ground, params, from, true, steps,
                     [&](int step, TPoint& truth, TNavigator& navigator, const TMapAtlas&) {
                         move(step, truth);
                         flown.Modes.push_back(navigator.Modes());
                         return std::optional<TSampleBits>{};
                     });
    return flown;
}

} // namespace

// Over the row of stars the sensor reads nothing for five readings (15 .. 19): the belief takes
// it for a stuck sensor, not for a move onto empty ground, and when lit readings resume the
// sensor reads again at the place it kept.
TEST(NavigatorModel, ARunOfEmptyReadingsOverLitGroundIsAStuckSensor) {
    TNavModes duringTheRun;
    TNavModes after;
    const TNavCounters c = FlyNavigator(StarRow(), Model(), TPoint{5, 30}, true, 40,
                                        [&](int step, TPoint&, TNavigator& navigator,
                                            const TMapAtlas&) -> std::optional<TSampleBits> {
                                            if (step == 20) {
                                                duringTheRun = navigator.Modes();
                                            }
                                            if (step == 39) {
                                                after = navigator.Modes();
                                            }
                                            if (step >= 15 && step < 20) {
                                                return TSampleBits{};
                                            }
                                            return std::nullopt;
                                        });
    EXPECT_GT(duringTheRun.Stuck, 0.9);
    EXPECT_LT(duringTheRun.Elsewhere, 0.01);
    EXPECT_LT(after.Stuck, 0.01);
    EXPECT_EQ(c.AcceptedWrong, 0);
    EXPECT_GE(c.StepsLocalised, 35) << "accepted again after the run";
}

// Over the row of stars, given its place, the truth moved as each of the wind's modes moves it,
// untold: the belief learns which mode blows and follows the truth to within 2 px.
TEST(NavigatorModel, TheBeliefLearnsWhichWindBlows) {
    struct TCase {
        const char* Wind;
        std::function<void(int step, TPoint& truth)> Blow;
        double TNavModes::*Mode;
    };
    std::mt19937 random(1);
    const TCase cases[] = {
        {"calm", [](int, TPoint&) {}, &TNavModes::Calm},
        {"periodic", [](int step, TPoint& truth) { truth.Y += step % 5 == 4 ? 1 : 0; },
         &TNavModes::Periodic},
        {"random gusts",
         [&random](int step, TPoint& truth) { truth.Y += step > 0 && random() % 5 == 0 ? 1 : 0; },
         &TNavModes::Random},
    };
    for (const TCase& c : cases) {
        const TFlown flown = FlyGiven(StarRow(), Model(), TPoint{5, 30}, 90, c.Blow);
        EXPECT_GT(flown.Modes.back().*c.Mode, 0.8) << c.Wind;
        EXPECT_EQ(flown.Counters.AcceptedWrong, 0) << c.Wind;
        EXPECT_GT(flown.Counters.StepsLocalised, 45) << c.Wind;
    }
}

// The periodic wind blows for the first 40 steps over the row of stars, then stops, untold:
// the belief, all on the periodic wind by then, turns to the calm.
TEST(NavigatorModel, AWindThatStopsIsLearntToHaveStopped) {
    const TFlown flown =
        FlyGiven(StarRow(), Model(), TPoint{5, 30}, 90,
                 [](int step, TPoint& truth) { truth.Y += step < 40 && step % 5 == 4 ? 1 : 0; });
    EXPECT_GT(flown.Modes[40].Periodic, 0.9);
    EXPECT_GT(flown.Modes.back().Calm, 0.9);
    EXPECT_EQ(flown.Counters.AcceptedWrong, 0);
}

// What the budget drops may hold the truth: it is booked elsewhere, which leaves the protection
// radius endless and the estimate refused. From a given place over empty ground, not knowing
// the wind's phase (calm or 5 phases, a sixth of the belief each), one step and its reading; no
// outliers, so that an empty reading weighs a sound sensor and a stuck one alike.
TEST(NavigatorModel, WhatTheBudgetDropsIsBookedElsewhere) {
    struct TCase {
        const char* Budget;
        int32_t MaxHypotheses;
        double PruneShare;
        double StuckRate;
        double AfterStep; // elsewhere after the step, before its reading
        double Elsewhere; // and after the reading
    };
    const TCase cases[] = {
        // Three hypotheses kept of six alike, at the step.
        {"MaxHypotheses", 3, 0, 0, 0.5, 0.5},
        // The stuck sensor's hypotheses, a hundredth of each place's, made at the reading and
        // lighter than a twentieth of the heaviest.
        {"PruneShare", 3000, 0.05, 0.01, 0, 0.01},
    };
    for (const TCase& c : cases) {
        const TGround ground;
        const auto spiral = MakeSpiral(100);
        const TMapAtlas atlas(ground.Sites(), *spiral);
        TNavParams params = GustsOnly(5);
        params.MaxHypotheses = c.MaxHypotheses;
        params.PruneShare = c.PruneShare;
        params.StuckRate = c.StuckRate;
        params.OutlierShare = 0;
        TNavigator navigator(atlas, params);
        navigator.Reset(OnMap(50, 50));
        ASSERT_TRUE(navigator.Estimate().Accepted()) << c.Budget;
        navigator.Predict(TPoint{1, 0});
        EXPECT_NEAR(navigator.Elsewhere(), c.AfterStep, 1e-12) << c.Budget;
        const TNavEstimate& e = navigator.Observe(ReadingAt(atlas, OnMap(51, 50)));
        EXPECT_NEAR(navigator.Elsewhere(), c.Elsewhere, 1e-12) << c.Budget;
        EXPECT_TRUE(std::isinf(e.ProtectionRadius)) << c.Budget;
        EXPECT_FALSE(e.Accepted()) << c.Budget;
    }
}

// The alert limit: accepted exactly when the protection radius, at the integrity risk, is
// within 2 px. Over empty ground from a given place, half the belief calm and half in a wind
// that gusts a pixel down every step: after n steps the two tracks lie n px apart, and the
// estimate lies between them while a point holds both within 2 px. With slips of 0.002 a step,
// 0.008 of the belief lies a pixel beyond the tracks after four steps, 3 px from the estimate
// (and 1.2e-5 two pixels beyond).
TEST(NavigatorModel, AcceptedExactlyWhenTheProtectionRadiusIsWithinTwoPixels) {
    struct TCase {
        int Steps;
        double IntegrityRisk;
        double SlipRate;
        double Radius;
        bool Accepted;
        int Row; // the estimate's local row; the calm track's is 50
    };
    const TCase cases[] = {
        {3, 1e-4, 0, 2, true, 51},      // of the two points between, the upper one
        {4, 1e-4, 0, 2, true, 52},      // the point between holds both within 2 px
        {4, 1e-4, 0.002, 3, false, 52}, // and the slips beyond them 3 px away
        {4, 0.02, 0.002, 2, true, 52},  // a risk above the slips' share leaves them out
        {5, 1e-4, 0, 5, false, 50},     // no point holds both: the estimate stays on a track
        {5, 0.6, 0, 0, true, 50},       // a risk above a half leaves either track out
        {20, 0.49, 0, 20, false, 50},   // one below leaves neither
    };
    for (const TCase& c : cases) {
        const TGround ground;
        const auto spiral = MakeSpiral(100);
        const TMapAtlas atlas(ground.Sites(), *spiral);
        TNavParams params = GustsOnly(1);
        params.IntegrityRisk = c.IntegrityRisk;
        params.SlipRate = c.SlipRate;
        TNavigator navigator(atlas, params);
        navigator.Reset(OnMap(10, 50));
        for (int step = 1; step <= c.Steps; ++step) {
            navigator.Predict(TPoint{1, 0});
        }
        const TNavEstimate& e = navigator.Observe(ReadingAt(atlas, OnMap(10 + c.Steps, 50)));
        const std::string name = std::to_string(c.Steps) + " steps, risk " +
                                 std::to_string(c.IntegrityRisk) + ", slips " +
                                 std::to_string(c.SlipRate);
        EXPECT_EQ(e.ProtectionRadius, c.Radius) << name;
        EXPECT_EQ(e.Accepted(), c.Accepted) << name;
        EXPECT_EQ(e.Probe, OnMap(10 + c.Steps, c.Row)) << name;
    }
}
