// terrain-eval's navigation figures: a small run over the program's own maps, and the CSV of
// hand-made figures.
#include "tools/eval/NavigationEval.h"
#include "platform/core/Random.h"
#include "terrain/MapPictures.h"
#include "tools/eval/NavigationReport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << "CSV lines end in CR LF: " << line;
        lines.push_back(line.substr(0, line.size() - 1));
    }
    return lines;
}

} // namespace

TEST(NavigationEval, ASmallRunOverTheProgramsMaps) {
    SetFixedRandomSeed(1);
    TMapSet maps;
    const std::vector<TBmpPicture> pictures = LoadMapPictures(TERRAIN_MAPS_DIR);
    for (std::size_t m = 0; m < pictures.size(); ++m) {
        maps.Add("map" + std::to_string(m), pictures[m].Reader());
    }
    SetFixedRandomSeed(std::nullopt);
    const TNavigationEvaluation e = EvaluateNavigation(maps, 2, 20, 1);

    ASSERT_EQ(e.Flights.size(), 12u);
    ASSERT_EQ(e.Relocations.size(), 12u);
    const char* const names[] = {"lookup", "single", "navigator"};
    for (std::size_t i = 0; i < e.Flights.size(); ++i) {
        const TNavigationRow& row = e.Flights[i];
        EXPECT_EQ(NavMethodName(row.Method), names[i / 4]);
        EXPECT_EQ(row.NoiseCells, (std::array{0, 1, 3, 5})[i % 4]);
        // Two crossings of the 564 columns of the window.
        EXPECT_EQ(row.Ticks, 2 * 564) << i;
        EXPECT_GT(row.StepsOverMap, 0) << i;
        EXPECT_EQ(e.Relocations[i].Trials, 20) << i;
    }
    // The lookup takes every fix: each step over a map has an estimate.
    EXPECT_EQ(e.Flights[0].AcceptedPercent(), 100.0);
    EXPECT_EQ(e.Flights[0].AcceptedOverMap, e.Flights[0].StepsOverMap);
    // The navigator accepts no wrong estimate without noise, in flight or after a move.
    EXPECT_EQ(e.Flights[8].AcceptedWrong, 0);
    EXPECT_EQ(e.Relocations[8].WrongAccepted, 0);
    EXPECT_GT(e.Flights[8].AcceptedOverMap, 0);

    const std::vector<std::string> navigation = Lines(NavigationCsv(e));
    ASSERT_EQ(navigation.size(), 13u);
    EXPECT_EQ(
        navigation[0],
        "method,noise_cells,accepted_pct,wrong_accepted,wrong_accepted_pct,rms_px,largest_px");
    EXPECT_EQ(navigation[1].rfind("lookup,0,100.00,", 0), 0u) << navigation[1];
    EXPECT_EQ(navigation[12].rfind("navigator,5,", 0), 0u) << navigation[12];
    const std::vector<std::string> relocation = Lines(RelocationCsv(e));
    ASSERT_EQ(relocation.size(), 13u);
    EXPECT_EQ(relocation[0], "method,noise_cells,median_steps,p90_steps,wrong_accepted");
}

TEST(NavigationEval, CsvFiguresOfHandMadeRows) {
    TNavigationEvaluation e;
    TNavigationRow flight;
    flight.Method = TNavMethod::Single;
    flight.NoiseCells = 3;
    flight.StepsOverMap = 8;
    flight.AcceptedOverMap = 6;
    flight.Accepted = 4;
    flight.AcceptedWrong = 1;
    flight.RootMeanSquare = 2.5;
    flight.Largest = 7;
    e.Flights.push_back(flight);
    TRelocationRow moved;
    moved.Method = TNavMethod::Navigator;
    moved.NoiseCells = 1;
    moved.Trials = 4;
    moved.Steps = {3, 1, 2}; // one trial never got there
    moved.WrongAccepted = 0;
    e.Relocations.push_back(moved);

    EXPECT_EQ(Lines(NavigationCsv(e))[1], "single,3,75.00,1,25.000,2.500,7");
    // Median: the 2nd of 4 trials (1, 2, 3, never); the 90th percentile falls on "never".
    EXPECT_EQ(Lines(RelocationCsv(e))[1], "navigator,1,2,,0");
}
