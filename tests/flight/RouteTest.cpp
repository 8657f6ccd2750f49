// The route, the wind, the craft's step and the controller.
#include "flight/Route.h"
#include "flight/Craft_Unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {
// Checks the numbers of the route, the wind, the craft's step and the controller against values
// worked out beforehand. The route and controller tests start from RouteFor, which fills both
// arrays for a 564 x 566 window. The wind and craft tests step an object of their own, whose state
// (ticks since the last gust, drift, correction) carries over from one step to the next. Heights
// are whole pixels, with Y growing downwards.
struct TRoute {
    TArrayPoint Path;
    TArrayPoint Delta;
};

// ComputeRoute is given the height alone; the width reaches it as the length of the arrays, so
// both must be sized to w before the call.
TRoute RouteFor(int w, int h) {
    TRoute r{TArrayPoint(static_cast<std::size_t>(w)), TArrayPoint(static_cast<std::size_t>(w))};
    ComputeRoute(h, r.Path, r.Delta);
    return r;
}
} // namespace

TEST(Route, KnownPointsOfTheMainWindowRoute) {
    const TRoute r = RouteFor(564, 566);
    struct {
        int column;
        int y;
    } const cases[] = {{0, 191}, {1, 192}, {79, 241}};
    for (const auto& c : cases) {
        EXPECT_EQ(r.Path[c.column].X, c.column);
        EXPECT_EQ(r.Path[c.column].Y, c.y) << "column " << c.column;
    }
}

TEST(Route, HighestAndLowestPointsAndTheirColumns) {
    const TRoute r = RouteFor(564, 566);
    std::vector<int> lowest; // largest Y: lowest on screen
    std::vector<int> highest;
    for (const TPoint& p : r.Path) {
        ASSERT_GE(p.Y, 141);
        ASSERT_LE(p.Y, 241);
        if (p.Y == 241) {
            lowest.push_back(p.X);
        }
        if (p.Y == 141) {
            highest.push_back(p.X);
        }
    }
    // Each extreme is a plateau of 14 columns, 50 pixels from the starting height 191. The
    // opposite one follows 157 columns later (72 to 229), the next of the same kind after 314 (72
    // to 386).
    std::vector<int> expectLowest;
    std::vector<int> expectHighest;
    for (int i = 72; i <= 85; ++i)
        expectLowest.push_back(i);
    for (int i = 386; i <= 399; ++i)
        expectLowest.push_back(i);
    for (int i = 229; i <= 242; ++i)
        expectHighest.push_back(i);
    for (int i = 543; i <= 556; ++i)
        expectHighest.push_back(i);
    EXPECT_EQ(lowest, expectLowest);
    EXPECT_EQ(highest, expectHighest);
}

TEST(Route, IncrementsLeadToTheNextPointAndTheLastIsZero) {
    const TRoute r = RouteFor(564, 566);
    // The last column has no successor, so the loop stops before it and its zero increment is
    // checked afterwards.
    for (std::size_t i = 0; i + 1 < r.Path.size(); ++i) {
        ASSERT_EQ(r.Delta[i].X, 1);
        ASSERT_EQ(r.Path[i].Y + r.Delta[i].Y, r.Path[i + 1].Y) << "column " << i;
    }
    EXPECT_EQ(r.Delta.back(), TPoint{});
}

TEST(Wind, GustsEveryFifthTickWithItsStrength) {
    TWind wind;
    wind.SetStrength(1);
    std::vector<int> forces;
    for (int i = 0; i < 11; ++i) {
        wind.Tick();
        forces.push_back(wind.FForce);
    }
    EXPECT_EQ(forces, (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}));
}

TEST(Wind, APhaseSetBringsTheNextGustSooner) {
    // ticks counted since the last gust -> the tick (1 ..) of the first gust after it
    const std::pair<int, int> cases[] = {{0, 5}, {1, 4}, {3, 2}, {4, 1}};
    for (const auto& [phase, first] : cases) {
        // A phase p puts the gust on tick 5 - p, so five ticks hold exactly one: phase 3 gives 0,
        // 1, 0, 0, 0.
        TWind wind;
        wind.SetStrength(1);
        wind.SetPhase(phase);
        std::vector<int> forces;
        for (int i = 0; i < 5; ++i) {
            wind.Tick();
            forces.push_back(wind.FForce);
        }
        std::vector<int> expected(5, 0);
        expected[static_cast<std::size_t>(first - 1)] = 1;
        EXPECT_EQ(forces, expected) << "phase " << phase;
    }
    TWind wind;
    EXPECT_THROW(wind.SetPhase(-1), std::invalid_argument);
    EXPECT_THROW(wind.SetPhase(5), std::invalid_argument);
}

TEST(Wind, StrengthZeroNeverPushes) {
    // No strength is set, so this also fixes the starting value at 0; twenty ticks pass four
    // gusts.
    TWind wind;
    for (int i = 0; i < 20; ++i) {
        wind.Tick();
        ASSERT_EQ(wind.FForce, 0);
    }
}

TEST(Craft, StepMovesBySpeedDriftAndCorrection) {
    TCraftPosition craft(10, 100, 50);
    craft.Step(); // start-up values: speed 1, no drift, no correction
    EXPECT_EQ(craft.Left(), 11);
    EXPECT_EQ(craft.Top(), 100);
    craft.SetDrift(1);
    craft.SetCorrection(1);
    // Drift is added to Top and correction subtracted: 100 + 1 - 1 = 100. The drift stays set, so
    // the correction of -4 below gives 100 + 1 + 4 = 105.
    craft.Step();
    EXPECT_EQ(craft.Left(), 12);
    EXPECT_EQ(craft.Top(), 100);
    craft.SetCorrection(-4);
    craft.Step();
    EXPECT_EQ(craft.Top(), 105);
}

TEST(Craft, ProbeIsTheLeftEdgeHalfWayDown) {
    EXPECT_EQ(TCraftPosition(7, 100, 50).Probe(), (TPoint{7, 125}));
    // Half an odd height rounds down: 100 + 7 / 2 = 103.
    EXPECT_EQ(TCraftPosition(7, 100, 7).Probe(), (TPoint{7, 103}));
}

TEST(Controller, ErrorIsHeightBelowTheRouteAndZeroOffIt) {
    const TRoute r = RouteFor(564, 566);
    TController controller;
    controller.Compute(TPoint{79, 250}, r.Path);
    EXPECT_EQ(controller.FError, 9);
    controller.Compute(TPoint{0, 180}, r.Path);
    EXPECT_EQ(controller.FError, -11);
    for (int column : {-1, 564, 10000}) {
        // A leftover value shows that Compute really writes the 0; column 564 is the first past
        // the end.
        controller.FError = 77;
        controller.Compute(TPoint{column, 180}, r.Path);
        EXPECT_EQ(controller.FError, 0) << "column " << column;
    }
}
