// The navigator's exact steps and boundaries on hand-made ground: the reading at which it
// starts to coast, the protection radius of a belief spread over columns, and a place given
// after a suspect reading.
#include "NavFixtures.h"
#include "navigation/Navigator.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>
#include <vector>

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

namespace {
// Knowing nothing, the probe flies one pixel right a step from local point `from`; `slipAt`
// moves it a pixel up, untold, before that reading (-1: never). The index of the first
// accepted reading (-1: none) and the estimates.
std::pair<int, std::vector<TNavEstimate>> FlyLost(const TGround& ground, const TNavParams& params,
                                                  TPoint from, int readings, int slipAt = -1) {
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavigator navigator(atlas, params);
    navigator.Forget();
    TPoint truth = OnMap(from.X, from.Y);
    int first = -1;
    std::vector<TNavEstimate> estimates;
    for (int i = 0; i < readings; ++i) {
        if (i == slipAt) {
            truth.Y -= 1;
        }
        estimates.push_back(navigator.Observe(atlas.SampleAt(truth)));
        if (first < 0 && estimates.back().Accepted()) {
            first = i;
        }
        navigator.Predict(TPoint{1, 0});
        truth.X += 1;
    }
    return {first, estimates};
}
} // namespace

// Knowing nothing, the probe flies away from a star from local point (52, 30): the first
// reading (16 lit cells) is looked up, the next five light 12, 11, 6, 4 and 1 cells as the
// star leaves the view, and the ground after it reads nothing. Only readings that light a cell
// confirm the look-up: asked for five, it accepts at the fifth of them; asked for six, never.
TEST(NavigatorBoundaries, OnlyReadingsThatLightACellConfirmALookUp) {
    TGround ground;
    ground.Star(50, 30);
    struct TCase {
        int32_t ConfirmReadings;
        int FirstAccepted;
    };
    for (const TCase c : {TCase{5, 5}, TCase{6, -1}}) {
        TNavParams params;
        params.ConfirmReadings = c.ConfirmReadings;
        const auto [first, estimates] = FlyLost(ground, params, TPoint{52, 30}, 10);
        EXPECT_EQ(first, c.FirstAccepted) << c.ConfirmReadings << " asked for";
        EXPECT_EQ(estimates.back().Probe, OnMap(61, 30)) << c.ConfirmReadings << " asked for";
    }
}

// Twin stars 40 rows apart; three marks beside the upper one, at local points (48 .. 50, 35),
// each read from row 30 by the spiral's last cell (offset (5, 5)) alone, at k = 43, 44 and 45,
// and by no other reading. Knowing nothing, the probe flies along row 30 from k = 38 and slips
// a pixel up, untold, before the reading at k = 46, the first it looks up: both stars match it.
// The readings kept from k = 43 .. 45 lie a pixel below the places walked back from each
// star; within the pixel that a past reading may lie above or below, the upper star explains
// each of them exactly and the lower one misses each mark: 3 cells, about 3e-5 of the belief,
// so it accepts the upper star at once.
TEST(NavigatorBoundaries, PastReadingsAPixelOffTheWalkBackStillTellTwinsApart) {
    TGround ground;
    ground.Star(50, 30).Star(50, 70).Mark(48, 35).Mark(49, 35).Mark(50, 35);
    const auto [first, estimates] = FlyLost(ground, TNavParams{}, TPoint{38, 30}, 10, 8);
    EXPECT_EQ(first, 8);
    EXPECT_EQ(estimates[8].Probe, OnMap(46, 29));
    EXPECT_GT(estimates[8].Confidence, 0.999);
    for (std::size_t i = 8; i < estimates.size(); ++i) {
        EXPECT_TRUE(estimates[i].Accepted()) << "reading " << i;
    }
}
