// The integrity table's runs of wrong fixes: a refused step ends a run.
#include "tools/eval/IntegrityEval.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Accepts a point 300 px below its dead-reckoned one at three readings of every four and
// refuses the fourth: runs of three wrong fixes, a refusal between them.
class TThreeWrongThenRefused final : public TNavigationMethod {
  public:
    void Reset(TPoint p) override { FEstimate.Probe = TPoint{p.X, p.Y + 300}; }
    void Forget() override {}
    void Commanded(TPoint move) override {
        FEstimate.Probe.X += move.X;
        FEstimate.Probe.Y += move.Y;
    }
    const TNavEstimate& Observe(const TReading& /*reading*/) override {
        ++FReadings;
        const bool refused = FReadings % 4 == 0;
        FEstimate.State = refused ? TNavState::Localising : TNavState::Localised;
        FEstimate.Refusal = refused ? TRefusal::Ambiguous : TRefusal::None;
        return FEstimate;
    }
    const TNavEstimate& Estimate() const override { return FEstimate; }

  private:
    TNavEstimate FEstimate;
    int FReadings = 0;
};
} // namespace

TEST(IntegrityRun, ARefusedStepEndsARunOfWrongFixes) {
    TMapSet maps;
    maps.Add("blank", [](int, int) { return 0; }); // background only
    const TIntegrityRow row = EvaluateIntegrityScenario(
        maps, "nominal", 1, 1,
        [](const TMapAtlas&) { return std::make_unique<TThreeWrongThenRefused>(); }, {});
    ASSERT_GT(row.Steps, 400);
    EXPECT_EQ(row.WrongAccepted, row.Steps - row.Steps / 4);
    EXPECT_EQ(row.LongestWrongRun, 3);
}
