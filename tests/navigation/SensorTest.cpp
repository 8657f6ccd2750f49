// The sensor's faults: a smudge flips the same run of neighbouring spiral cells every reading;
// a stuck sensor reads every cell 0; over no map it reads no map.
#include "navigation/Sensor.h"
#include "NavFixtures.h"

#include "terrain/Home.h"

#include <gtest/gtest.h>

#include <set>

// The XOR of a reading with the atlas's own sample leaves just the flipped cells set. The first
// point is read again at the end, so the smudge must hold both on moving to another map and on
// coming back.
TEST(Sensor, ASmudgeFlipsTheSameTenNeighbouringCellsOfEveryReading) {
    TGround ground;
    ground.Star(30, 30).Star(60, 50);
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TSensor smudged(atlas, TSensorFaults{.SmudgedCells = 10}, 7);
    std::optional<TSampleBits> smudge;
    for (const TPoint p : {OnMap(30, 30), OnMap(60, 50), OnMap(30, 30)}) {
        const TSampleBits truth = *atlas.SampleAt(p);
        const TSampleBits read = *smudged.Read(p).Sample;
        const TSampleBits flipped{read.Lo ^ truth.Lo, read.Hi ^ truth.Hi};
        if (smudge) {
            EXPECT_EQ(flipped, *smudge) << "the same cells each time";
        }
        smudge = flipped;
    }
    // Ten cells, one after another in the spiral.
    ASSERT_EQ(smudge->Count(), 10);
    // Tries one start after another until the run of ten matches. Start 90 is the last that fits,
    // as cells 90 to 99 end the spiral of 100; if no start matches, the loop stops there and the
    // check after it fails.
    int first = 0;
    while (HammingDistance(WithCellsFlipped(TSampleBits{}, first, 10), *smudge) != 0 &&
           first < 90) {
        ++first;
    }
    EXPECT_EQ(WithCellsFlipped(TSampleBits{}, first, 10), *smudge);
}

TEST(Sensor, ABurstFlipsARunOfNeighbouringCellsAtANewPlaceEachReading) {
    TGround ground;
    ground.Star(30, 30);
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TSensor burst(atlas, TSensorFaults{.BurstCells = 6}, 7);
    const TSampleBits truth = *atlas.SampleAt(OnMap(30, 30));
    std::set<int> places;
    for (int i = 0; i < 20; ++i) {
        const TSampleBits read = *burst.Read(OnMap(30, 30)).Sample;
        const TSampleBits flipped{read.Lo ^ truth.Lo, read.Hi ^ truth.Hi};
        int first = 0;
        // A run of six starts at 94 at the latest (cells 94 to 99), which bounds the scan.
        while (first < 94 && WithCellsFlipped(TSampleBits{}, first, 6) != flipped) {
            ++first;
        }
        ASSERT_EQ(WithCellsFlipped(TSampleBits{}, first, 6), flipped)
            << "six cells one after another in the spiral, reading " << i;
        // A set counts a repeated start once, so the check below allows some of the twenty bursts
        // to fall on the same place.
        places.insert(first);
    }
    EXPECT_GT(places.size(), 10U) << "the burst moves from reading to reading";
    EXPECT_FALSE(burst.Read(TPoint{5, 5}).Sample) << "over no map it reads no map";
}

TEST(Sensor, AStuckSensorReadsEveryCellZeroAndNoMapOverNone) {
    TGround ground;
    ground.Star(30, 30);
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    // With a chance of 1 the fault sets in at the first reading. Twelve readings outlast two
    // spells of 5, so it must also set in again with no healthy reading between.
    TSensor stuck(atlas, TSensorFaults{.StuckChance = 1, .StuckReadings = 5}, 7);
    for (int i = 0; i < 12; ++i) {
        const TReading reading = stuck.Read(OnMap(30, 30));
        ASSERT_TRUE(reading.Sample);
        EXPECT_TRUE(reading.Sample->Empty()) << i;
        // Only the sample is stuck; the map's number is still read.
        EXPECT_EQ(reading.Map, std::optional<int32_t>(0));
    }
    const TReading off = stuck.Read(TPoint{5, 5});
    EXPECT_FALSE(off.Sample);
    EXPECT_FALSE(off.Map);
    // Without faults the same point gives the atlas's sample unchanged.
    TSensor healthy(atlas);
    EXPECT_EQ(healthy.Read(OnMap(30, 30)).Sample, atlas.SampleAt(OnMap(30, 30)));
}
