// The top of the Stanford diagram's axes: the smallest power of ten that is at least 10 and at
// least every finite error and radius, a value exactly at a power of ten included.
#include "tools/eval/StanfordTally.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

TEST(StanfordTop, TheTopIsThePowerOfTenAtOrAboveTheLargestFiniteValue) {
    struct TCase {
        std::pair<float, float> Step; // error, radius
        double Top;
    };
    const float endless = std::numeric_limits<float>::infinity();
    const TCase cases[] = {
        {{0.5F, 0}, 10}, {{10, 3}, 10},    {{3, 10}, 10},      {{10.5F, 0}, 100}, {{0, 100}, 100},
        {{100, 2}, 100}, {{101, 2}, 1000}, {{3, endless}, 10}, {{1000, 0}, 1000},
    };
    for (const TCase& c : cases) {
        std::vector<TIntegrityRow> rows(1);
        rows[0].Scenario = "one step";
        rows[0].ErrorAndRadius = {c.Step};
        EXPECT_DOUBLE_EQ(StanfordTally(rows, 2, 0.1, 10).Top, c.Top)
            << c.Step.first << ", " << c.Step.second;
    }
}
