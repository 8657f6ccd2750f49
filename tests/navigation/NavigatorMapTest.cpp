// The map a reading names is exact: over twin maps, which read alike everywhere, only that name
// tells them apart.
#include "NavFixtures.h"
#include "navigation/Navigator.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

// The second twin's place on the window, right of the first.
constexpr TMapRect TwinMap{300, 100, 100, 100};

TPoint OnTwin(int k, int l) {
    return TPoint{TwinMap.Left + k, TwinMap.Top + l};
}

// Two maps of the same raster: a star at (40, 40) and empty ground.
struct TTwins {
    static std::vector<TMapSite> Sites(TGround& ground) {
        ground.Star(40, 40);
        std::vector<TMapSite> sites = ground.Sites();
        sites.push_back(TMapSite{TwinMap, &ground.Raster(), nullptr});
        return sites;
    }
    TGround ground;
    std::vector<TMapSite> sites = Sites(ground);
    std::unique_ptr<TPointList> spiral = MakeSpiral(100);
    TMapAtlas atlas{sites, *spiral};
};

// The maps the navigator's hypotheses lie on.
std::set<int32_t> MapsHeld(const TNavigator& navigator, const TMapAtlas& atlas) {
    std::set<int32_t> maps;
    for (const THypothesis& h : navigator.Belief()) {
        maps.insert(atlas.MapAt(h.Probe).value_or(-1));
    }
    return maps;
}

} // namespace

TEST(NavigatorMap, AReadingKeepsOnlyThePlacesOnTheMapItNames) {
    const TTwins twins;
    // the map the readings name -> the maps the belief holds after two readings of the star
    const std::pair<std::optional<int32_t>, std::set<int32_t>> cases[] = {
        {std::nullopt, {0, 1}}, // the samples alone cannot tell the twins apart
        {0, {0}},
        {1, {1}},
    };
    for (const auto& [named, held] : cases) {
        TNavigator navigator(twins.atlas, Model());
        navigator.Forget();
        navigator.Observe(TReading{twins.atlas.SampleAt(OnTwin(40, 40)), named});
        navigator.Commanded(TPoint{1, 0});
        navigator.Observe(TReading{twins.atlas.SampleAt(OnTwin(41, 40)), named});
        EXPECT_EQ(MapsHeld(navigator, twins.atlas), held) << "named " << named.value_or(-1);
    }
}

TEST(NavigatorMap, APlaceHeldOnAnotherMapThanTheReadingNamesIsGivenUp) {
    const TTwins twins;
    // The craft was put from the first twin onto the same point of the second, untold: every
    // sample reads as before, only the map's name differs. The truth, by the map named:
    for (const int32_t named : {0, 1}) {
        const auto truth = [named](int k) { return named == 0 ? OnMap(k, 40) : OnTwin(k, 40); };
        TNavigator navigator(twins.atlas, Model());
        navigator.Reset(OnMap(38, 40));
        int accepted = 0;
        for (int k = 38; k <= 44; ++k) {
            const TNavEstimate& seen =
                navigator.Observe(TReading{twins.atlas.SampleAt(truth(k)), named});
            if (seen.Accepted()) {
                ++accepted;
                EXPECT_EQ(seen.Probe, truth(k)) << "named " << named << ", k " << k;
            }
            navigator.Commanded(TPoint{1, 0});
        }
        EXPECT_GT(accepted, 0) << "named " << named;
        EXPECT_EQ(MapsHeld(navigator, twins.atlas), std::set<int32_t>{named});
    }
}
