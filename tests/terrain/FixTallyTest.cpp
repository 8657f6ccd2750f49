// Counting the fixes of a run: what counts as an attempt and as an exact fix, per map and in all.
#include "terrain/FixTally.h"

#include <gtest/gtest.h>

TEST(FixTally, CountsAttemptsAndExactFixesPerMapAndInAll) {
    TFixTally tally;
    tally.Record(2, {60, 250}, TPoint{60, 250}); // exact
    tally.Record(2, {61, 250}, TPoint{30, 210}); // wrong
    tally.Record(0, {130, 250}, std::nullopt);   // over no map: no attempt
    tally.Record(4, {500, 150}, TPoint{500, 150});
    tally.Record(2, {62, 250}, std::nullopt);    // a search without a leaf is an attempt, not exact
    tally.Record(2, {63, 251}, TPoint{63, 250}); // one pixel off is not exact

    EXPECT_EQ(tally.Map(1).Attempts, 0);
    EXPECT_EQ(tally.Map(2).Attempts, 4);
    EXPECT_EQ(tally.Map(2).Exact, 1);
    EXPECT_DOUBLE_EQ(tally.Map(2).ExactShare(), 0.25);
    EXPECT_EQ(tally.Map(3).Attempts, 0);
    EXPECT_EQ(tally.Map(4).Attempts, 1);
    EXPECT_EQ(tally.Map(4).Exact, 1);
    EXPECT_EQ(tally.Map(5).Attempts, 0);
    EXPECT_EQ(tally.Map(0).Attempts, 0);
    EXPECT_EQ(tally.Total().Attempts, 5);
    EXPECT_EQ(tally.Total().Exact, 2);
    EXPECT_DOUBLE_EQ(tally.Total().ExactShare(), 0.4);

    ASSERT_TRUE(tally.Last().has_value());
    EXPECT_EQ(tally.Last()->Map, 2);
    EXPECT_EQ(tally.Last()->Probe, (TPoint{63, 251}));
    EXPECT_EQ(tally.Last()->Referenced, (TPoint{63, 250}));
}

TEST(FixTally, EmptyBeforeTheFirstAttempt) {
    TFixTally tally;
    tally.Record(0, {5, 5}, std::nullopt);
    EXPECT_EQ(tally.Total().Attempts, 0);
    EXPECT_DOUBLE_EQ(tally.Total().ExactShare(), 0.0);
    EXPECT_FALSE(tally.Last().has_value());
}
