/*
 * Turns the figures of a finished navigation evaluation into text: Markdown tables, each followed
 * by a paragraph that says how to read it, and CSV with CR LF line ends. The functions only read
 * the evaluation and return a string, so they can be called in any order. Rows keep the order of
 * the evaluation's vectors. The evaluation does not hold the numbers of crossings and relocations
 * asked for, so the caller passes the same ones that it gave to EvaluateNavigation.
 */
#include "tools/eval/NavigationReport.h"

#include "terrain/Near.h"
#include "tools/eval/FixMethods.h"
#include "tools/eval/OutputNames.h"

#include <cstdio>

namespace {

// A percentile that falls on an endless trial has no number, so the caller chooses what stands
// there: "-" in Markdown, nothing in CSV.
std::string Steps(const std::optional<int>& steps, const char* none) {
    return steps ? std::to_string(*steps) : none;
}

} // namespace

std::string NavigationTableMarkdown(const TNavigationEvaluation& e, int crossings) {
    std::string text =
        "| method | wrong cells of 100 | steps over a map with an accepted estimate "
        "| accepted estimates more than 2 px off | root-mean-square distance from the route "
        "| largest distance |\n|---|---:|---:|---:|---:|---:|\n";
    for (const TNavigationRow& row : e.Flights) {
        // The explicit std::string makes the whole chain a string concatenation. The cells must
        // keep the order and number of the six header columns above.
        text += "| " + std::string(NavMethodName(row.Method)) + " | " +
                std::to_string(row.NoiseCells) + " | " + Fixed(row.AcceptedPercent(), 1) + " % | " +
                std::to_string(row.AcceptedWrong) + " (" + Fixed(row.WrongPercent(), 2) + " %) | " +
                Fixed(row.RootMeanSquare, 1) + " px | " + std::to_string(row.Largest) + " px |\n";
    }
    // The blank line ends the table; without it the paragraph could be read as one more row.
    text += '\n';
    text += std::to_string(crossings);
    text += " crossings of the window per method and noise level, wind on (its phase at random "
            "in each crossing; but for the lookup, which searches the tries of the maps as "
            "built, each crossing's maps with their random borders drawn anew and the method "
            "made anew), steered by the method's accepted estimate (inertially without one). "
            "Steps over a map leave out "
            "the first ";
    text += std::to_string(SettlingSteps);
    // The risk and the alert limit are taken from the navigator's default parameters and
    // NearFixDistance, so the sentence follows a change of either. A run with other parameters
    // would need them passed in.
    text += " after the method was lost; wrong estimates are counted over every step. The lookup "
            "accepts every fix, the single-sample fix an unambiguous match on its column, the "
            "navigator an estimate over a map whose protection radius at its integrity risk of " +
            Scientific(FixNavigatorParams().IntegrityRisk) +
            " (its setting IntegrityRisk) is "
            "within the " +
            Fixed(NearFixDistance, 0) + " px alert limit.\n";
    return text;
}

std::string RelocationTableMarkdown(const TNavigationEvaluation& e, int relocations) {
    std::string text = "| method | wrong cells of 100 | steps over a map to a good fix, median "
                       "| 90th percentile | not found again | wrong accepted estimates meanwhile "
                       "|\n|---|---:|---:|---:|---:|---:|\n";
    for (const TRelocationRow& row : e.Relocations) {
        // With 100 trials of which 15 never got a good fix, the median is a number but the 90th
        // percentile falls among the endless ones and prints "-", with 15 in the next column.
        text += "| " + std::string(NavMethodName(row.Method)) + " | " +
                std::to_string(row.NoiseCells) + " | " + Steps(row.Percentile(0.5), "-") + " | " +
                Steps(row.Percentile(0.9), "-") + " | " + std::to_string(row.NotRelocated()) +
                " | " + std::to_string(row.WrongAccepted) + " |\n";
    }
    text += '\n';
    // This is the number of moves asked for; a row's Trials counts just those after which the
    // craft flew over a map, so it can be smaller.
    text += std::to_string(relocations);
    text += " moves of the craft, not told, to a background point left of a map; a good fix is "
            "an accepted estimate within 2 px over a map; \"-\": not reached. Each move starts "
            "with the wind's phase at random, over the maps as built (their borders the same in "
            "every move).\n";
    return text;
}

std::string NavigationCsv(const TNavigationEvaluation& e) {
    std::string text =
        "method,noise_cells,accepted_pct,wrong_accepted,wrong_accepted_pct,rms_px,largest_px\r\n";
    for (const TNavigationRow& row : e.Flights) {
        // Finer than the Markdown table: a root-mean-square of 1.2346 is 1.235 here and "1.2 px"
        // there. Method names go in without CsvField, so a name must hold no comma, quote or line
        // break.
        text += std::string(NavMethodName(row.Method)) + "," + std::to_string(row.NoiseCells) +
                "," + Fixed(row.AcceptedPercent(), 2) + "," + std::to_string(row.AcceptedWrong) +
                "," + Fixed(row.WrongPercent(), 3) + "," + Fixed(row.RootMeanSquare, 3) + "," +
                std::to_string(row.Largest) + "\r\n";
    }
    return text;
}

std::string RelocationCsv(const TNavigationEvaluation& e) {
    std::string text = "method,noise_cells,median_steps,p90_steps,wrong_accepted\r\n";
    for (const TRelocationRow& row : e.Relocations) {
        // A missing percentile leaves its field empty but keeps its comma, as in "name,5,12,,3",
        // so the later columns stay in place.
        text += std::string(NavMethodName(row.Method)) + "," + std::to_string(row.NoiseCells) +
                "," + Steps(row.Percentile(0.5), "") + "," + Steps(row.Percentile(0.9), "") + "," +
                std::to_string(row.WrongAccepted) + "\r\n";
    }
    return text;
}
