// The navigator's exact steps and boundaries on hand-made ground: the step from which an untold
// move may have taken it elsewhere, the protection radius of a belief spread over columns, and a
// place given after the belief was lost.
#include "NavFixtures.h"
#include "navigation/Navigator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// Over empty ground no reading tells the places held from elsewhere, where an untold move of
// 3e-5 a step takes the craft: 9e-5 of the belief lies elsewhere after three steps, within the
// integrity risk of 1e-4, and 1.2e-4 after four. The first three readings after the place given
// are accepted, the fourth coasts. A place given again starts the count again.
TEST(NavigatorBoundaries, ItCoastsFromTheStepThatMayHaveTakenItElsewhere) {
    const TGround ground;
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    // A gust once in 100 steps: the place stays within a pixel over the four steps.
    const TNavParams params = GustsOnly(100, 3e-5);
    TNavigator navigator(atlas, params);
    for (int round = 0; round < 2; ++round) {
        TPoint place = OnMap(50, 50);
        navigator.Reset(place);
        for (int reading = 1; reading <= 4; ++reading) {
            navigator.Predict(TPoint{1, 0});
            place.X += 1;
            const TNavEstimate& e = navigator.Observe(ReadingAt(atlas, place));
            EXPECT_NEAR(navigator.Elsewhere(), 1 - std::pow(1 - 3e-5, reading), 1e-12);
            if (reading <= 3) {
                EXPECT_TRUE(e.Accepted()) << "round " << round << ", reading " << reading;
                EXPECT_EQ(e.Probe, place) << "round " << round << ", reading " << reading;
            } else {
                EXPECT_FALSE(e.Accepted()) << "round " << round;
                EXPECT_EQ(e.Refusal, TRefusal::Coasting) << RefusalName(e.Refusal);
                EXPECT_TRUE(std::isinf(e.ProtectionRadius));
            }
        }
    }
}

// Twin stars at local points (30, 30) and (50, 44): knowing nothing, a sensor that errs on a
// cell once in ten million readings (a look-up that reaches no cell beyond the reading itself)
// and no outliers, the reading at the first star finds both, half the belief each. The
// estimate is the first in the belief's order; the other star lies the square root of
// 20 * 20 + 14 * 14, 24.41 px, away, rounded up to 25.
TEST(NavigatorBoundaries, TheProtectionRadiusOfAPlaceInAnotherColumnIsRoundedUp) {
    TGround ground;
    ground.Star(30, 30).Star(50, 44);
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavParams params = Model();
    params.CellError = 1e-7;
    params.OutlierShare = 0;
    TNavigator navigator(atlas, params);
    ASSERT_EQ(navigator.Reach(), 0);
    navigator.Forget();
    const TNavEstimate& e = navigator.Observe(ReadingAt(atlas, OnMap(30, 30)));
    std::set<std::pair<int32_t, int32_t>> places;
    for (const THypothesis& h : navigator.Belief()) {
        places.emplace(h.Probe.X, h.Probe.Y);
    }
    const TPoint second = OnMap(50, 44);
    EXPECT_EQ(places, (std::set<std::pair<int32_t, int32_t>>{{OnMap(30, 30).X, OnMap(30, 30).Y},
                                                             {second.X, second.Y}}));
    EXPECT_EQ(e.Probe, OnMap(30, 30));
    EXPECT_NEAR(e.Confidence, 0.5, 1e-9);
    EXPECT_EQ(e.ProtectionRadius, 25.0);
    EXPECT_FALSE(e.Accepted());
}

// Given its place on a star, a reading off the maps loses it: nothing is held, all of the belief
// is elsewhere. The place given again is accepted at once.
TEST(NavigatorBoundaries, APlaceGivenAfterTheBeliefWasLostIsAcceptedAtOnce) {
    TGround ground;
    ground.Star(30, 30);
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavigator navigator(atlas, Model());
    const TPoint star = OnMap(30, 30);
    navigator.Reset(star);
    ASSERT_TRUE(navigator.Estimate().Accepted());
    const TNavEstimate& lost = navigator.Observe(TReading{});
    EXPECT_EQ(lost.State, TNavState::Lost);
    EXPECT_EQ(navigator.Elsewhere(), 1.0);
    navigator.Reset(star);
    EXPECT_TRUE(navigator.Estimate().Accepted());
    EXPECT_EQ(navigator.Estimate().Refusal, TRefusal::None)
        << RefusalName(navigator.Estimate().Refusal);
    EXPECT_EQ(navigator.Elsewhere(), 0.0);
    EXPECT_EQ(navigator.Estimate().ProtectionRadius, 0.0);
}

// A star at local point (30, 30) on empty ground. The place is given, and an untold move of 1 in
// 100 a step puts 0.01 of the belief elsewhere after the first step. An empty reading there
// cannot tell the place held from elsewhere: the share stays. The star read again after the
// next step (0.0199 elsewhere by then) is read at no other place of the map: that share falls by
// more than a hundredfold.
TEST(NavigatorBoundaries, OnlyAReadingThatLightsACellTellsThePlacesHeldFromElsewhere) {
    TGround ground;
    ground.Star(30, 30);
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavParams params = GustsOnly(100, 0.01);
    params.OutlierShare = 0.02;
    TNavigator navigator(atlas, params);
    navigator.Reset(OnMap(30, 30));
    navigator.Predict(TPoint{20, 0});
    navigator.Observe(ReadingAt(atlas, OnMap(50, 30)));
    EXPECT_NEAR(navigator.Elsewhere(), 0.01, 1e-12) << "an empty reading";
    navigator.Predict(TPoint{-20, 0});
    EXPECT_NEAR(navigator.Elsewhere(), 0.0199, 1e-12);
    navigator.Observe(ReadingAt(atlas, OnMap(30, 30)));
    EXPECT_LT(navigator.Elsewhere(), 0.0199 / 100) << "the star read again";
}

// A sound reading gets more than 11 of its 100 cells wrong less often than the integrity risk
// of 1e-4 (4.8e-5), more than 10 more often: the look-up reaches 11 cells. Knowing nothing, a
// reading of a block of lit cells is looked up over the map only with more lit cells than that:
// with 11 it matches every place of empty ground as well.
TEST(NavigatorBoundaries, OnlyAReadingWithMoreLitCellsThanTheReachIsLookedUp) {
    for (const int lit : {11, 12}) {
        TGround ground;
        int marked = 0;
        for (const TPoint c : StarCells) {
            if (marked < lit && !(c == TPoint{0, 0})) {
                ground.Mark(50 + c.X, 50 + c.Y);
                ++marked;
            }
        }
        const auto spiral = MakeSpiral(100);
        const TMapAtlas atlas(ground.Sites(), *spiral);
        const TReading reading = ReadingAt(atlas, OnMap(50, 50));
        ASSERT_EQ(reading.Sample->Count(), lit);
        TNavigator navigator(atlas, Model());
        EXPECT_EQ(navigator.Reach(), 11);
        navigator.Forget();
        navigator.Observe(reading);
        if (lit == 11) {
            EXPECT_TRUE(navigator.Belief().empty());
            EXPECT_EQ(navigator.Elsewhere(), 1.0);
        } else {
            EXPECT_FALSE(navigator.Belief().empty());
            EXPECT_LT(navigator.Elsewhere(), 0.5);
        }
    }
}
