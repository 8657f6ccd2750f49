// The belief's order: SortAndMerge leaves the hypotheses ordered by X, Y and phase, each point
// and phase once with the weight of all that held it, whatever the size and the spread of a
// column (a belief spread over empty ground has thousands of hypotheses in one column).
#include "navigation/Belief.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>
#include <vector>

namespace {
using TKey = std::tuple<int32_t, int32_t, int>; // X, Y, phase

// count hypotheses of one column (X 7), Y drawn from rows rows from top, phases -2 .. 4, weights
// multiples of 1/1024 (so that every sum is exact), in random order.
std::vector<THypothesis> Column(int count, int32_t top, int32_t rows, std::mt19937& random) {
    std::vector<THypothesis> belief;
    for (int i = 0; i < count; ++i) {
        belief.push_back(THypothesis{
            TPoint{7, top + std::uniform_int_distribution<int32_t>(0, rows - 1)(random)},
            std::uniform_int_distribution<int>(1, 8)(random) / 1024.0,
            static_cast<int8_t>(std::uniform_int_distribution<int>(-2, 4)(random))});
    }
    return belief;
}
} // namespace

TEST(Belief, SortAndMergeOrdersEachColumnAndAddsUpEachPointAndPhase) {
    struct TCase {
        const char* name;
        int count;
        int32_t top;
        int32_t rows;
    };
    const TCase cases[] = {
        {"a few", 20, 100, 5},
        {"thousands over few rows", 5000, -40, 90},
        {"thousands over far apart rows", 3000, -2'000'000'000, 2'000'000'000},
        {"a single point", 200, 3, 1},
    };
    std::mt19937 random(5);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<THypothesis> belief = Column(c.count, c.top, c.rows, random);
        std::map<TKey, double> expected;
        for (const THypothesis& h : belief) {
            expected[TKey{h.Probe.X, h.Probe.Y, h.WindPhase}] += h.Weight;
        }
        SortAndMerge(belief);
        ASSERT_EQ(belief.size(), expected.size());
        auto e = expected.begin();
        for (const THypothesis& h : belief) {
            EXPECT_EQ((TKey{h.Probe.X, h.Probe.Y, h.WindPhase}), e->first);
            EXPECT_EQ(h.Weight, e->second);
            ++e;
        }
    }
}
