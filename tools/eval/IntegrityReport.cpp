/*
 * Turns finished scenario rows into two Markdown tables, each followed by a paragraph that defines
 * its columns; nothing is flown or judged here. The first table gives every row a line of its own,
 * while the second sums the rows of the modelled world and has a line per integrity risk. Both
 * work on counts already in the rows and keep no state between calls. Shares are taken only after
 * summing, so long flights weigh more than short ones in the second table.
 */
#include "tools/eval/IntegrityReport.h"

#include "tools/eval/OutputNames.h"
#include "tools/eval/Shares.h"

#include <stdexcept>

namespace {

// The switch has no default label; a value outside the three enumerators falls through to the
// empty string and leaves its table cell blank.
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
    // With 2 decimals, 3 of 200 reads "3 (1.50 %)".
    return std::to_string(part) + " (" + Fixed(PercentOf(part, whole), decimals) + " %)";
}

} // namespace

std::string IntegrityAlertMarkdown(const std::vector<TIntegrityRow>& rows) {
    const std::string limit = Fixed(AlertLimit, 0) + " px";
    // The nine columns here and the cells joined in the loop below must stay equal in number and
    // order, since nothing else ties them together.
    std::string text = "| scenario | kind | distinct worlds / flights / paths over the maps | "
                       "accepted (radius within " +
                       limit + ") | hazardously misleading (accepted, > " + limit +
                       " off) | misleading (error > stated radius) | wrong accepted steps per "
                       "move | moves followed by a wrong step | longest wrong run "
                       "|\n|---|---|---|---|---|---|---|---|---|\n";
    for (const TIntegrityRow& r : rows) {
        // The two per-move cells come from one conditional: without moves it yields "- | -", which
        // avoids a division by zero and still fills both columns. With 4 moves, 3 wrong steps
        // after them and 1 move followed by any, the cells are 0.750 and 1 (25.0 %).
        text += "| " + MarkdownCell(r.Scenario) + " | " + ClassName(r.Class) + " | " +
                std::to_string(r.DistinctWorlds()) + " / " + std::to_string(r.DistinctFlights()) +
                " / " + std::to_string(r.DistinctPaths()) + " | " + Fixed(r.AcceptedPercent(), 2) +
                " % | " + CountAndShare(r.WrongAccepted, r.Accepted, 3) + " | " +
                CountAndShare(r.Misleading, r.Accepted, 3) + " | " +
                (r.Moves > 0 ? Fixed(static_cast<double>(r.WrongAfterMoves) / r.Moves, 3) + " | " +
                                   CountAndShare(r.MovesWithWrong, r.Moves, 1)
                             : std::string("- | -")) +
                " | " + std::to_string(r.LongestWrongRun) + " |\n";
    }
    // Empty when no navigator flew the rows or their risks differ; the note then states the
    // acceptance rule through AcceptedRule instead of one risk.
    const std::optional<double> risk = RunIntegrityRisk(rows);
    text += "\nOne alert limit of " + limit +
            (risk ? " and one integrity risk, the navigator's (its setting IntegrityRisk): " +
                        Scientific(*risk) +
                        " in this run. Accepted, of the steps over a map: an estimate over a map "
                        "whose protection radius at that risk is within the alert limit; accepted "
                        "and available are one."
                  : ". " + AcceptedRule(rows) + " Accepted, of the steps over a map.") +
            " Hazardously misleading: accepted and more than the alert limit off (the wrong "
            "accepted estimates). Misleading: accepted, and off "
            "by more than the protection radius it stated. Per move: the wrong accepted "
            "estimates from each move to its crossing's end. Distinct worlds: crossings whose "
            "maps with their random borders, wind phase, start, faults and moves differ; "
            "distinct flights: crossings whose true probe and what it read differ at some step; "
            "distinct paths: crossings whose true probe differs at some step over a map.\n";
    return text;
}

std::string IntegrityRiskMarkdown(const std::vector<TIntegrityRow>& rows) {
    int64_t overMap = 0;
    int64_t accepted = 0;
    std::string names;
    // Points into rows, which outlives the loop, and sets the risks that later rows must match.
    const TIntegrityRow* first = nullptr;
    std::vector<int64_t> available;
    std::vector<int64_t> hazardous;
    std::vector<int64_t> misleading;
    for (const TIntegrityRow& r : rows) {
        // Rows flown by another method have no belief to read, so their per-risk counts cannot
        // enter the sums.
        if (!r.Modelled || !r.RiskMeasured) {
            continue;
        }
        if (first == nullptr) {
            first = &r;
            available.assign(r.Risks.size(), 0);
            hazardous.assign(r.Risks.size(), 0);
            misleading.assign(r.Risks.size(), 0);
        } else if (r.Risks != first->Risks || r.IntegrityRisk != first->IntegrityRisk) {
            // The sums are kept by index, so index i must mean the same risk in every row; adding
            // rows with other risks would mix counts silently.
            throw std::invalid_argument("Scenarios \"" + first->Scenario + "\" and \"" +
                                        r.Scenario + "\" were flown at other integrity risks");
        }
        names += (names.empty() ? "" : ", ") + r.Scenario;
        overMap += r.StepsOverMap;
        accepted += r.Accepted;
        // Relies on each row's three count vectors having an entry for each of its Risks, in the
        // same order.
        for (std::size_t i = 0; i < r.Risks.size(); ++i) {
            available[i] += r.AvailableAtRisk[i];
            hazardous[i] += r.HazardousAtRisk[i];
            misleading[i] += r.MisleadingAtRisk[i];
        }
    }
    const std::string limit = Fixed(AlertLimit, 0) + " px";
    std::string text = "| integrity risk | available (over a map, radius at the risk within " +
                       limit +
                       ") | hazardously misleading of available | accepted steps off by more "
                       "than the radius at the risk | that share of accepted, against the risk "
                       "|\n|---|---|---|---|---|\n";
    // When no row qualified, the risks stay empty and the table has only its header, with "no row"
    // in the note.
    const std::vector<double> risks = first != nullptr ? first->Risks : std::vector<double>{};
    const double own = first != nullptr ? first->IntegrityRisk : 0;
    for (std::size_t i = 0; i < risks.size(); ++i) {
        // The divisor is all accepted steps, over a map or not, whereas availability below is
        // taken of the steps over a map.
        const double share =
            accepted == 0 ? 0 : static_cast<double>(misleading[i]) / static_cast<double>(accepted);
        // The exact comparison finds the navigator's line because its own risk is itself one of
        // Risks. The last cell divides the share by the risk: 5 misleading of 10000 accepted is a
        // share of 5e-4, which at risk 1e-3 gives 0.50 x, and a value above 1 means more
        // misleading steps than the risk allows.
        text += "| " + Scientific(risks[i]) + (risks[i] == own ? " (the navigator's)" : "") +
                " | " + Fixed(PercentOf(available[i], overMap), 2) + " % | " +
                std::to_string(hazardous[i]) + " | " + std::to_string(misleading[i]) + " | " +
                Scientific(share) + " (" + Fixed(share / risks[i], 2) + " x) |\n";
    }
    text += "\nThe modelled world (" + (names.empty() ? std::string("no row") : names) +
            "): " + std::to_string(overMap) + " steps over a map, " + std::to_string(accepted) +
            " accepted. The radius at a risk is read from the navigator's belief at every step "
            "over a map, around its estimate, the mass it holds elsewhere counting as outside "
            "(endless where that mass reaches the risk). Available at a risk: what the navigator "
            "would accept at that risk from the same belief, accepted or not; at its own risk, "
            "the accepted steps (a navigator set to another risk flies otherwise: it steers, and "
            "learns its cells, by what it accepts). A calibrated belief puts no more than the "
            "risk's share of accepted steps outside it.\n";
    return text;
}
