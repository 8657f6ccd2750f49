// The readings kept while no place is held: the last as many as asked, each with the commanded
// moves made after it.
#include "navigation/PastReadings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A reading whose sample sets cell `cell` alone.
TSampleBits Lit(int cell) {
    TSampleBits bits;
    bits.Lo = uint64_t{1} << cell;
    return bits;
}

std::vector<uint64_t> Cells(const TPastReadings& past) {
    std::vector<uint64_t> cells;
    for (const TPastReading& r : past.Readings()) {
        cells.push_back(r.Sample ? r.Sample->Lo : 0);
    }
    return cells;
}
} // namespace

TEST(PastReadings, KeepExactlyTheLastAsManyAsAsked) {
    TPastReadings past(3);
    for (int cell = 0; cell < 3; ++cell) {
        past.Read(Lit(cell));
    }
    EXPECT_EQ(Cells(past), (std::vector<uint64_t>{1, 2, 4}));
    past.Read(Lit(3));
    EXPECT_EQ(Cells(past), (std::vector<uint64_t>{2, 4, 8})); // the oldest went
    past.Read(std::nullopt);
    ASSERT_EQ(past.Readings().size(), 3U);
    EXPECT_FALSE(past.Readings().back().Sample);

    TPastReadings none(0);
    none.Read(Lit(0));
    EXPECT_TRUE(none.Readings().empty());
    TPastReadings one(1);
    one.Read(Lit(0));
    one.Read(Lit(1));
    EXPECT_EQ(Cells(one), (std::vector<uint64_t>{2}));
}

TEST(PastReadings, EachKeepsTheMovesMadeSinceAndClearForgetsAll) {
    TPastReadings past(5);
    past.Moved(TPoint{1, 1}); // before any reading: tells nothing
    past.Read(Lit(0));
    past.Moved(TPoint{1, 0});
    past.Moved(TPoint{1, -2});
    past.Read(Lit(1));
    past.Moved(TPoint{1, 1});
    ASSERT_EQ(past.Readings().size(), 2U);
    const TPastReading& first = past.Readings().front();
    EXPECT_EQ(first.MovedSince, (TPoint{2, -2}));
    EXPECT_EQ(first.StepsSince, 2);
    const TPastReading& last = past.Readings().back();
    EXPECT_EQ(last.MovedSince, (TPoint{1, 1}));
    EXPECT_EQ(last.StepsSince, 1);
    past.Clear();
    EXPECT_TRUE(past.Readings().empty());
    past.Moved(TPoint{1, 0});
    past.Read(Lit(2));
    EXPECT_EQ(past.Readings().front().StepsSince, 0);
}
