/*
 * Turns a finished evaluation into text without computing new results beyond shares and rounding.
 * The fix table comes as Markdown and as CSV, both fed by Rows, so they hold the same maps in the
 * same order with the total last. The noise and flight tables read their own parts of the
 * evaluation.
 */
#include "tools/eval/Report.h"

#include "tools/eval/OutputNames.h"

#include <cstdio>

namespace {

// Points into the evaluation instead of copying the figures, so a row must not outlive the
// evaluation it came from.
struct TRow {
    std::string Name;
    const TFixFigures* Figures;
};

std::vector<TRow> Rows(const TEvaluation& e) {
    std::vector<TRow> rows;
    // Names and figures are paired by index: MapNames needs at least as many entries as Quality,
    // in the same order.
    for (std::size_t m = 0; m < e.Quality.size(); ++m) {
        rows.push_back({e.MapNames[m], &e.Quality[m]->Figures()});
    }
    rows.push_back({"total", &e.Total});
    return rows;
}

} // namespace

// The check for 0 keeps a map without probes from dividing by zero. For example, 9 of 22 is
// 40.909, given as "40.9 %".
std::string PercentText(int64_t part, int64_t whole) {
    return whole == 0
               ? "-"
               : Fixed(100.0 * static_cast<double>(part) / static_cast<double>(whole), 1) + " %";
}

std::string FixTableMarkdown(const TEvaluation& e) {
    std::string text =
        "| map | probe points | exact fixes | wrong fixes | of them all-zero samples "
        "| within 2 px | mean distance | largest distance |\n"
        "|---|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const TRow& row : Rows(e)) {
        const TFixFigures& f = *row.Figures;
        text += "| ";
        text += MarkdownCell(row.Name);
        text += " | " + std::to_string(f.Probes) + " | " + std::to_string(f.Exact) + " (" +
                PercentText(f.Exact, f.Probes) + ") | " + std::to_string(f.Wrong) + " | " +
                std::to_string(f.WrongAllZero) + " | " + std::to_string(f.Within2) + " (" +
                PercentText(f.Within2, f.Probes) + ") | " + Fixed(f.MeanDistance(), 1) + " px | " +
                Fixed(f.MaxDistance, 1) + " px |\n";
    }
    return text;
}

// The header and the rule beneath it grow together, one column per map, since the number of maps
// is known only at run time. trials is merely quoted in the closing sentence and changes no
// figure.
std::string NoiseTableMarkdown(const TEvaluation& e, int trials) {
    std::string text = "| wrong cells of 100 |";
    std::string rule = "|---:|";
    for (const std::string& name : e.MapNames) {
        text += ' ';
        text += MarkdownCell(name);
        text += " |";
        rule += "---:|";
    }
    text += " all maps |\n" + rule + "---:|\n";
    for (const TNoiseRow& row : e.Noise) {
        text += "| ";
        text += std::to_string(row.WrongCells);
        text += " |";
        // Shares are fractions in the order of MapNames, one per map column; 0.409 prints as 40.9
        // %.
        for (double share : row.Share) {
            text += ' ';
            text += Fixed(100 * share, 1);
            text += " % |";
        }
        text += ' ';
        text += Fixed(100 * row.Total, 1);
        text += " % |\n";
    }
    text += "\nShare of exact fixes; ";
    text += std::to_string(trials);
    text += " random probe positions per map and row.\n";
    return text;
}

std::string FlightTableMarkdown(const TEvaluation& e, int crossings) {
    std::string text = "| steering | probe positions | root-mean-square distance from the route "
                       "| largest distance |\n|---|---:|---:|---:|\n";
    // The label tells inertial from everything else, so a further mode added to this list would
    // read as terrain referencing.
    for (const TFlightFigures* f : {&e.Inertial, &e.Terrain}) {
        text += std::string("| ") +
                (f->Mode == TMode::Inertial ? "inertial" : "terrain referencing") + " | " +
                std::to_string(f->Ticks) + " | " + Fixed(f->RootMeanSquare, 1) + " px | " +
                std::to_string(f->Largest) + " px |\n";
    }
    text += '\n';
    text += std::to_string(crossings);
    text += " crossings of the window per mode, wind on.\n";
    return text;
}

// Distances keep three decimals here against one in the Markdown table, and the shares are left
// out because they follow from the counts. The total is a row like the others, so adding up a
// whole column counts each probe twice.
std::string FixTableCsv(const TEvaluation& e) {
    std::string text = "map,probe_points,exact,wrong,wrong_all_zero,within_2px,mean_distance,"
                       "largest_distance\r\n";
    for (const TRow& row : Rows(e)) {
        const TFixFigures& f = *row.Figures;
        text += CsvField(row.Name);
        text += ',';
        text += std::to_string(f.Probes) + "," + std::to_string(f.Exact) + "," +
                std::to_string(f.Wrong) + "," + std::to_string(f.WrongAllZero) + "," +
                std::to_string(f.Within2) + "," + Fixed(f.MeanDistance(), 3) + "," +
                Fixed(f.MaxDistance, 3) + "\r\n";
    }
    return text;
}
