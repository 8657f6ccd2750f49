// The navigator's exact steps and boundaries on hand-made ground: the reading at which it
// starts to coast, the protection radius of a belief spread over columns, and a place given
// after a suspect reading.
#include "NavFixtures.h"
#include "navigation/Navigator.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>

// Over empty ground no reading lights a cell, so none confirms the place given: with
// CoastSteps 3 the first three readings after it are accepted and the fourth coasts. A place
// given again starts the count again.
TEST(NavigatorBoundaries, ItCoastsFromTheReadingAfterCoastStepsUnconfirmedOnes) {
    const TGround ground;
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavParams params;
    params.CoastSteps = 3;
    TNavigator navigator(atlas, params);
    const TPoint place = OnMap(50, 50);
    for (int round = 0; round < 2; ++round) {
        navigator.Reset(place);
        for (int reading = 1; reading <= 4; ++reading) {
            const TNavEstimate& e = navigator.Observe(atlas.SampleAt(place));
            EXPECT_EQ(e.Probe, place);
            if (reading <= 3) {
                EXPECT_TRUE(e.Accepted()) << "round " << round << ", reading " << reading;
            } else {
                EXPECT_FALSE(e.Accepted()) << "round " << round;
                EXPECT_EQ(e.Refusal, TRefusal::Coasting) << RefusalName(e.Refusal);
            }
        }
    }
}

// Twin stars at local points (30, 30) and (50, 44): knowing nothing and taking only places
// whose sample is the reading itself (MaxCandidateDistance 0), the reading at the first star
// finds both, half the belief each. The estimate is the first in the belief's order; the other
// star lies the square root of 20 * 20 + 14 * 14, 24.41 px, away, rounded up to 25.
TEST(NavigatorBoundaries, TheProtectionRadiusOfAPlaceInAnotherColumnIsRoundedUp) {
    TGround ground;
    ground.Star(30, 30).Star(50, 44);
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavParams params;
    params.MaxCandidateDistance = 0;
    TNavigator navigator(atlas, params);
    navigator.Forget();
    const TNavEstimate& e = navigator.Observe(atlas.SampleAt(OnMap(30, 30)));
    std::set<std::pair<int32_t, int32_t>> places;
    for (const THypothesis& h : navigator.Belief()) {
        places.emplace(h.Probe.X, h.Probe.Y);
    }
    const TPoint second = OnMap(50, 44);
    EXPECT_EQ(places, (std::set<std::pair<int32_t, int32_t>>{{OnMap(30, 30).X, OnMap(30, 30).Y},
                                                             {second.X, second.Y}}));
    EXPECT_EQ(e.Probe, OnMap(30, 30));
    EXPECT_NEAR(e.Confidence, 0.5, 1e-12);
    EXPECT_EQ(e.ProtectionRadius, 25.0);
    EXPECT_FALSE(e.Accepted());
}

// Given its place on a star, an empty reading where the belief expects 16 lit cells is held
// suspect: refused as inconsistent. The place given again is accepted at once.
TEST(NavigatorBoundaries, APlaceGivenAfterASuspectReadingIsAcceptedAtOnce) {
    TGround ground;
    ground.Star(30, 30);
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavigator navigator(atlas);
    const TPoint star = OnMap(30, 30);
    navigator.Reset(star);
    ASSERT_TRUE(navigator.Estimate().Accepted());
    const TNavEstimate& suspect = navigator.Observe(std::optional<TSampleBits>(TSampleBits{}));
    EXPECT_FALSE(suspect.Accepted());
    EXPECT_EQ(suspect.Refusal, TRefusal::Inconsistent) << RefusalName(suspect.Refusal);
    navigator.Reset(star);
    EXPECT_TRUE(navigator.Estimate().Accepted());
    EXPECT_EQ(navigator.Estimate().Refusal, TRefusal::None)
        << RefusalName(navigator.Estimate().Refusal);
}
