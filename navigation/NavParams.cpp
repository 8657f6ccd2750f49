#include "navigation/NavParams.h"

#include <stdexcept>
#include <string>

void CheckNavParams(const TNavParams& p) {
    const auto require = [](bool holds, const char* rule) {
        if (!holds) {
            throw std::invalid_argument(std::string("Navigator parameters: ") + rule);
        }
    };
    // Written so that NaN fails each.
    require(p.CellError > 0 && p.CellError < 0.5, "CellError must lie between 0 and 0.5");
    require(p.AcceptWithin2 > 0 && p.AcceptWithin2 <= 1,
            "AcceptWithin2 must lie above 0 and at most 1");
    require(p.MaxCandidateDistance >= 0, "MaxCandidateDistance must be at least 0");
    require(p.WindPeriod >= 1 && p.WindPeriod <= 100, "WindPeriod must lie in 1 .. 100");
    require(p.WindSwitch >= 0 && p.WindSwitch <= 1, "WindSwitch must lie in 0 .. 1");
    require(p.RandomWindSwitch >= 0 && p.RandomWindSwitch <= 1 - p.WindSwitch,
            "RandomWindSwitch must lie in 0 .. 1 - WindSwitch");
    require(p.ConfirmReadings >= 0, "ConfirmReadings must be at least 0");
    require(p.Negligible >= 0 && p.Negligible <= 1, "Negligible must lie in 0 .. 1");
    require(p.MaxHypotheses >= 1, "MaxHypotheses must be at least 1");
    require(p.InconsistentMargin >= 0, "InconsistentMargin must be at least 0");
    require(p.ProcessNoise >= 0 && p.ProcessNoise < 0.5, "ProcessNoise must lie in 0 .. 0.5");
    require(p.CoastSteps >= 0, "CoastSteps must be at least 0");
    require(p.LocalReach >= 0 && p.LocalReach <= 50, "LocalReach must lie in 0 .. 50");
    require(p.LocalPrior >= 0 && p.LocalPrior < 1, "LocalPrior must lie in 0 .. 1");
    require(p.StuckReading >= 0 && p.StuckReading < 1, "StuckReading must lie in 0 .. 1");
    require(p.SuspectShare >= 0 && p.SuspectShare <= 1, "SuspectShare must lie in 0 .. 1");
    require(p.ReadingFloor >= 0 && p.ReadingFloor < 1, "ReadingFloor must lie in 0 .. 1");
    require(p.DriftLearning >= 0 && p.DriftLearning <= 1, "DriftLearning must lie in 0 .. 1");
    require(p.CellLearning >= 0 && p.CellLearning <= 1, "CellLearning must lie in 0 .. 1");
    require(p.HeldShare > 0 && p.HeldShare <= 1, "HeldShare must lie above 0 and at most 1");
    require(p.PastReadings >= 0 && p.PastReadings <= 1000, "PastReadings must lie in 0 .. 1000");
    require(p.MostProtectionRadius >= 0, "MostProtectionRadius must be at least 0");
}
