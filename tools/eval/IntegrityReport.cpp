#include "tools/eval/IntegrityReport.h"

#include "tools/eval/OutputNames.h"
#include "tools/eval/Shares.h"

#include <cstdio>

namespace {

std::string ClassName(TTrialClass c) {
    switch (c) {
    case TTrialClass::CanTell:
        return "readings tell";
    case TTrialClass::UntoldMove:
        return "untold move";
    case TTrialClass::OtherMotion:
        return "other motion";
    }
    return "";
}

// part of whole, in percent with its count.
std::string CountAndShare(int64_t part, int64_t whole, int decimals) {
    return std::to_string(part) + " (" + Fixed(PercentOf(part, whole), decimals) + " %)";
}

std::string Scientific(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1e", value);
    return text;
}

} // namespace

std::string IntegrityAlertMarkdown(const std::vector<TIntegrityRow>& rows) {
    std::string text =
        "| scenario | kind | distinct worlds / flights / paths over the maps | accepted (radius "
        "within 10 px) | "
        "hazardously misleading (accepted, > 2 px off) | misleading (error > stated radius) | "
        "available (accepted, radius within 2 px) | hazardously misleading of available | "
        "misleading of available | wrong accepted steps per move | moves followed by a wrong "
        "step | longest wrong run |\n|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const TIntegrityRow& r : rows) {
        const auto accepted = static_cast<int64_t>(r.ErrorAndRadius.size());
        text += "| " + MarkdownCell(r.Scenario) + " | " + ClassName(r.Class) + " | " +
                std::to_string(r.DistinctWorlds()) + " / " + std::to_string(r.DistinctFlights()) +
                " / " + std::to_string(r.DistinctPaths()) + " | " + Fixed(r.AcceptedPercent(), 2) +
                " % | " + CountAndShare(r.WrongAccepted, accepted, 3) + " | " +
                CountAndShare(r.Misleading, accepted, 3) + " | " +
                Fixed(PercentOf(r.Available, r.StepsOverMap), 2) + " % | " +
                std::to_string(r.HazardousAvailable) + " | " +
                std::to_string(r.MisleadingAvailable) + " | " +
                (r.Moves > 0 ? Fixed(static_cast<double>(r.WrongAfterMoves) / r.Moves, 3) + " | " +
                                   CountAndShare(r.MovesWithWrong, r.Moves, 1)
                             : std::string("- | -")) +
                " | " + std::to_string(r.LongestWrongRun) + " |\n";
    }
    text += "\nOne alert limit of " + Fixed(AlertLimit, 0) +
            " px. Accepted: by the navigator's own rule (0.99 of its belief within 2 px, a "
            "protection radius within 10 px). Hazardously misleading: accepted and more than the "
            "alert limit off (the wrong accepted estimates). Misleading: off by more than the "
            "protection radius stated (at an integrity risk of 1e-4). Available: accepted over a "
            "map with a protection radius within the alert limit, of the steps over a map. Per "
            "move: the wrong accepted estimates from each move to its crossing's end. Distinct "
            "worlds: crossings whose maps with their random borders, wind phase, start, faults "
            "and moves differ; distinct flights: crossings whose true probe and what it read "
            "differ at some step; distinct paths: crossings whose true probe differs at some "
            "step over a map.\n";
    return text;
}

std::string IntegrityRiskMarkdown(const std::vector<TIntegrityRow>& rows) {
    int64_t overMap = 0;
    int64_t accepted = 0;
    std::string names;
    std::array<int64_t, IntegrityRisks.size()> available{};
    std::array<int64_t, IntegrityRisks.size()> hazardous{};
    std::array<int64_t, IntegrityRisks.size()> misleading{};
    for (const TIntegrityRow& r : rows) {
        if (!r.Modelled || !r.RiskMeasured) {
            continue;
        }
        names += (names.empty() ? "" : ", ") + r.Scenario;
        overMap += r.StepsOverMap;
        accepted += static_cast<int64_t>(r.ErrorAndRadius.size());
        for (std::size_t i = 0; i < IntegrityRisks.size(); ++i) {
            available[i] += r.AvailableAtRisk[i];
            hazardous[i] += r.HazardousAtRisk[i];
            misleading[i] += r.MisleadingAtRisk[i];
        }
    }
    std::string text = "| integrity risk | available (accepted, radius at the risk within " +
                       Fixed(AlertLimit, 0) +
                       " px) | hazardously misleading of available | accepted steps off by more "
                       "than the radius at the risk | that share of accepted, against the risk "
                       "|\n|---|---|---|---|---|\n";
    for (std::size_t i = 0; i < IntegrityRisks.size(); ++i) {
        const double share =
            accepted == 0 ? 0 : static_cast<double>(misleading[i]) / static_cast<double>(accepted);
        text += "| " + Scientific(IntegrityRisks[i]) + " | " +
                Fixed(PercentOf(available[i], overMap), 2) + " % | " +
                std::to_string(hazardous[i]) + " | " + std::to_string(misleading[i]) + " | " +
                Scientific(share) + " (" + Fixed(share / IntegrityRisks[i], 2) + " x) |\n";
    }
    text += "\nThe modelled world (" + (names.empty() ? std::string("no row") : names) +
            "): " + std::to_string(overMap) + " steps over a map, " + std::to_string(accepted) +
            " accepted. The radius at a risk is read from the navigator's belief at each "
            "accepted step (endless where the belief left out for its budget exceeds the risk); "
            "a calibrated belief puts no more than the risk's share of accepted steps outside "
            "it.\n";
    return text;
}
