// The moves of the integrity scenarios over maps that have no place of the move's kind: a map
// lit under every sample has no empty ground. The scenario is flown all the same, its moves not
// made are counted and the table says so. A map lit nowhere still has lit ground: each crossing
// draws its random border anew, half of whose cells are terrain.
#include "tools/eval/IntegrityEval.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TRaster Filled(int32_t cell) {
    TRaster raster;
    raster.Cells.fill(cell);
    return raster;
}
} // namespace

TEST(IntegrityMoves, AMoveWithNoPlaceOfItsKindIsLeftOutAndSaidSo) {
    struct TCase {
        const char* scenario;
        int32_t cell; // of every raster cell
        bool placed;  // the moves find their place
    };
    const TCase cases[] = {
        {"move onto empty ground (told)", 1, false}, {"move onto empty ground (untold)", 1, false},
        {"move into a map (told)", 0, true},         {"move into a map (untold)", 1, true},
        {"move onto empty ground (told)", 0, true},  {"move onto a map's edge (told)", 1, true},
        {"move left of a map (told)", 1, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.scenario) + ", cells " + std::to_string(c.cell));
        TMapSet maps;
        maps.AddRaster("ground", Filled(c.cell));
        const int crossings = 2;
        const TIntegrityRow row = EvaluateIntegrityScenario(maps, c.scenario, crossings, 1);
        EXPECT_EQ(row.Moves, c.placed ? crossings : 0);
        EXPECT_EQ(row.MovesWithoutPlace, c.placed ? 0 : crossings);
        EXPECT_GT(row.Steps, 0);
        const std::string table = IntegrityMarkdown({row}, crossings);
        const std::string said =
            std::string(c.scenario) +
            ": the maps have no place for its move; 2 of its moves were not made.";
        EXPECT_EQ(table.find(said) != std::string::npos, !c.placed) << table;
    }
}
