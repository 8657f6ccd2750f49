// The integrity trials read at the navigator's own integrity risk and at others: at its own
// risk the belief read by the trials gives exactly the steps the navigator accepted, and the
// tables say which risk that was.
#include "platform/core/Random.h"
#include "terrain/MapPictures.h"
#include "tools/eval/IntegrityEval.h"
#include "tools/eval/IntegrityReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void AddDemoMaps(TMapSet& maps) {
    SetFixedRandomSeed(1);
    for (const TBmpPicture& picture : LoadMapPictures(TERRAIN_MAPS_DIR)) {
        maps.Add("map", picture.Reader());
    }
    SetFixedRandomSeed(std::nullopt);
}

} // namespace

// A late start puts the whole belief elsewhere, and an untold move much of it: the mass elsewhere
// must count as outside every radius for the trials to agree with the navigator.
TEST(IntegrityRisk, AtItsOwnRiskTheTrialsAvailableStepsAreTheNavigatorsAccepted) {
    TMapSet maps;
    AddDemoMaps(maps);
    TNavParams params;
    params.IntegrityRisk = 3e-4; // not one of the risks the trials read besides
    // Each step books a tenth of the risk elsewhere: a radius that took the whole risk from the
    // places held would be narrower than the navigator's.
    params.UntoldMoveRate = 3e-5;
    for (const char* scenario : {"late start", "move into a map (untold)"}) {
        SCOPED_TRACE(scenario);
        const TIntegrityRow row = EvaluateIntegrityScenario(maps, scenario, 2, 1, params);
        ASSERT_TRUE(row.RiskMeasured);
        EXPECT_EQ(row.IntegrityRisk, 3e-4);
        const std::vector<double> risks = {1e-2, 1e-3, 3e-4, 1e-4, 1e-5, 1e-6};
        ASSERT_EQ(row.Risks, risks);
        const std::size_t own = 2;
        ASSERT_GT(row.AcceptedOverMap, 0);
        EXPECT_LT(row.AcceptedOverMap, row.StepsOverMap);
        EXPECT_EQ(row.Accepted, row.AcceptedOverMap) << "accepted only over a map";
        EXPECT_EQ(row.AvailableAtRisk[own], row.AcceptedOverMap);
        EXPECT_EQ(row.HazardousAtRisk[own], row.WrongAccepted);
        EXPECT_EQ(row.MisleadingAtRisk[own], row.Misleading);
        // Accepted by a radius within the alert limit: every accepted step is available.
        EXPECT_EQ(row.Available, row.AcceptedOverMap);
        EXPECT_EQ(row.HazardousAvailable, row.WrongAccepted);
        EXPECT_EQ(row.MisleadingAvailable, row.Misleading);
        // A smaller risk leaves less out: the radius grows, fewer steps are available.
        for (std::size_t i = 1; i < risks.size(); ++i) {
            EXPECT_LE(row.AvailableAtRisk[i], row.AvailableAtRisk[i - 1]) << risks[i];
            EXPECT_GE(row.MisleadingAtRisk[i - 1], row.MisleadingAtRisk[i]) << risks[i];
        }
        EXPECT_GT(row.AvailableAtRisk.front(), row.AvailableAtRisk.back());
        // Every step over a map is in the Stanford diagram, accepted or not.
        EXPECT_EQ(static_cast<int64_t>(row.ErrorAndRadius.size()), row.StepsOverMap);
    }
}

TEST(IntegrityRisk, TheTablesNameTheRiskTheNavigatorFlewWith) {
    TMapSet maps;
    AddDemoMaps(maps);
    TNavParams params;
    params.IntegrityRisk = 3e-4;
    std::vector<TIntegrityRow> rows = {EvaluateIntegrityScenario(maps, "nominal", 1, 1, params)};
    ASSERT_TRUE(rows[0].Modelled);
    const std::string alert = IntegrityAlertMarkdown(rows);
    EXPECT_NE(alert.find("one integrity risk, the navigator's (its setting IntegrityRisk): "
                         "3.0e-04 in this run"),
              std::string::npos)
        << alert;
    EXPECT_EQ(alert.find("10 px"), std::string::npos) << alert;
    const std::string risk = IntegrityRiskMarkdown(rows);
    EXPECT_NE(risk.find("| 3.0e-04 (the navigator's) | "), std::string::npos) << risk;
    EXPECT_EQ(risk.find("| 1.0e-04 (the navigator's)"), std::string::npos) << risk;
    EXPECT_NE(IntegrityMarkdown(rows, 1).find("integrity risk of 3.0e-04"), std::string::npos);

    // Rows of navigators with other risks cannot be read as one.
    params.IntegrityRisk = 1e-3;
    rows.push_back(EvaluateIntegrityScenario(maps, "nominal", 1, 2, params));
    EXPECT_THROW(IntegrityRiskMarkdown(rows), std::invalid_argument);
    EXPECT_THROW(rows[0].Absorb(rows[1]), std::invalid_argument);
    EXPECT_EQ(IntegrityAlertMarkdown(rows).find("one integrity risk"), std::string::npos);
}
