// How the integrity trials count: a method that always accepts one far point, with a protection
// radius within or beyond the alert limit, against counts made independently from every step.
#include "tools/eval/IntegrityEval.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Accepts (0, 0) at every reading, stating `radius`.
class TFarPoint final : public TNavigationMethod {
  public:
    // The estimate is set once, here. Reset, Forget and Commanded do nothing, so neither a new
    // crossing nor a move shifts it, and the radius is the one thing that differs between runs.
    explicit TFarPoint(double radius) {
        FEstimate.Probe = TPoint{0, 0};
        FEstimate.State = TNavState::Localised;
        FEstimate.Refusal = TRefusal::None;
        FEstimate.ProtectionRadius = radius;
    }
    void Reset(TPoint) override {}
    void Forget() override {}
    void Commanded(TPoint) override {}
    const TNavEstimate& Observe(const TReading&) override { return FEstimate; }
    const TNavEstimate& Estimate() const override { return FEstimate; }

  private:
    TNavEstimate FEstimate;
};

// Two bars one pixel wide, each covering 41 to 59, cross at (50, 50) on a background of 0. Outside
// the 100 by 100 picture the reader answers -1.
void AddPlus(TMapSet& maps) {
    maps.Add("plus", [](int x, int y) {
        if (x < 0 || y < 0 || x >= 100 || y >= 100) {
            return int32_t{-1};
        }
        return (x == 50 && y > 40 && y < 60) || (y == 50 && x > 40 && x < 60) ? 0x00FFFFFF : 0;
    });
}

} // namespace

TEST(IntegrityCounts, AlertLimitAndPerMoveFiguresCountEveryAcceptedStep) {
    TMapSet maps;
    AddPlus(maps);
    // One radius on each side of the 2 px alert limit: with 1 a step can count as available, with
    // 50 it can't.
    for (const double radius : {1.0, 50.0}) {
        int64_t steps = 0;
        int64_t overMap = 0;
        int64_t beyondRadius = 0;
        int64_t afterMove = 0;
        int crossing = -1;
        bool moved = false;
        TPoint last;
        const TIntegrityRow row = EvaluateIntegrityScenario(
            maps, "move onto empty ground (untold)", 3, 11,
            [radius](const TMapAtlas&) { return std::make_unique<TFarPoint>(radius); },
            [&](const TIntegrityStep& s) {
                // The first step of a crossing has no predecessor to compare with, so it only
                // clears the flag.
                if (s.Crossing != crossing) {
                    crossing = s.Crossing;
                    moved = false;
                } else if (s.Probe.X != last.X + 1) {
                    // Undisturbed flight advances one column a step: 120 to 121 is no move, 120 to
                    // 300 is.
                    moved = true; // the craft was put elsewhere before this step
                }
                last = s.Probe;
                ++steps;
                overMap += s.Truth ? 1 : 0;
                // With the estimate at (0, 0), the error is the probe's distance from the origin.
                // For radius 50, a probe at (30, 40) lies exactly on it and is not counted; (30,
                // 41) is.
                beyondRadius += std::hypot(s.Probe.X, s.Probe.Y) > radius ? 1 : 0;
                afterMove += moved ? 1 : 0;
            });
        ASSERT_EQ(row.Steps, steps);
        EXPECT_EQ(row.WrongAccepted, steps) << "(0, 0) is never within 2 px of the probe";
        EXPECT_EQ(row.Misleading, beyondRadius) << radius;
        EXPECT_EQ(row.Available, radius <= 2 ? overMap : 0) << radius;
        // Each available step is off by more than 2 px, hence also by more than the radius of 1,
        // so the three counts agree. For radius 50 all are 0.
        EXPECT_EQ(row.HazardousAvailable, row.Available) << radius;
        EXPECT_EQ(row.MisleadingAvailable, row.Available) << radius;
        EXPECT_EQ(row.Moves, 3);
        EXPECT_EQ(row.MovesWithWrong, 3);
        EXPECT_EQ(row.WrongAfterMoves, afterMove);
        // These two bounds keep the equality above from holding trivially, with no step or every
        // step counted as after a move.
        EXPECT_GT(afterMove, 0);
        EXPECT_LT(afterMove, steps);
        EXPECT_FALSE(row.RiskMeasured) << "only the navigator's belief is read at the risks";
    }
}
