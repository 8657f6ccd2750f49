#include "tools/eval/FixMethods.h"

#include "navigation/NavigatedSteering.h"
#include "search/B_DerVectA.h"
#include "terrain/MapIndex.h"

#include <climits>
#include <cstdlib>
#include <random>

namespace {

// The demo's fix: the map index's best-first search with the sample read, every answer taken.
class TLookup final : public TFixMethod {
  public:
    TLookup(const TMapAtlas& atlas, std::span<const TMapSite> sites, int wrongCells, uint32_t seed)
        : FAtlas(atlas), FSites(sites), FWrongCells(wrongCells), FRandom(seed) {}

    void Reset(TPoint) override {}
    void Commanded(TPoint) override {}
    std::optional<TPoint> Observe(TPoint trueProbe) override {
        const std::optional<TSampleBits> sample =
            ReadSample(FAtlas, trueProbe, FWrongCells, FRandom);
        const std::optional<int32_t> m = FAtlas.MapAt(trueProbe);
        if (!sample || !m || FSites[static_cast<std::size_t>(*m)].Index == nullptr) {
            return std::nullopt;
        }
        UnpackSample(*sample, FAtlas.SampleLength(), FQuery);
        const TMapSite& site = FSites[static_cast<std::size_t>(*m)];
        const TNodeId leaf = site.Index->SearchNode(FQuery);
        if (leaf == kNoNode) {
            return std::nullopt;
        }
        const TPoint local = DecodePosition(site.Index->Record(leaf).Value);
        return TPoint{site.Rect.Left + local.X, site.Rect.Top + local.Y};
    }

  private:
    const TMapAtlas& FAtlas;
    std::span<const TMapSite> FSites;
    int FWrongCells;
    std::mt19937 FRandom;
    TArrayBOL FQuery;
};

// A single sample matched within a window of rows around the dead-reckoned probe, on its
// column, accepted only with a clear margin over the second-best place.
class TSingleSample final : public TFixMethod {
  public:
    TSingleSample(const TMapAtlas& atlas, int wrongCells, uint32_t seed)
        : FAtlas(atlas), FWrongCells(wrongCells), FRandom(seed) {}

    void Reset(TPoint probe) override { FReckoned = probe; }
    void Commanded(TPoint move) override {
        FReckoned.X += move.X;
        FReckoned.Y += move.Y;
    }
    std::optional<TPoint> Observe(TPoint trueProbe) override {
        const std::optional<TSampleBits> sample =
            ReadSample(FAtlas, trueProbe, FWrongCells, FRandom);
        if (!sample) {
            return std::nullopt;
        }
        int best = INT_MAX;
        int bestRow = 0;
        for (int dy = -SingleWindow; dy <= SingleWindow; ++dy) {
            const std::optional<TSampleBits> stored =
                FAtlas.SampleAt(TPoint{FReckoned.X, FReckoned.Y + dy});
            const int d = stored ? HammingDistance(*sample, *stored) : INT_MAX;
            if (d < best) {
                best = d;
                bestRow = FReckoned.Y + dy;
            }
        }
        int second = INT_MAX;
        for (int dy = -SingleWindow; dy <= SingleWindow; ++dy) {
            const int row = FReckoned.Y + dy;
            const std::optional<TSampleBits> stored = FAtlas.SampleAt(TPoint{FReckoned.X, row});
            if (stored && std::abs(row - bestRow) > 2) {
                second = std::min(second, HammingDistance(*sample, *stored));
            }
        }
        if (best > SingleMostCells || (second != INT_MAX && second - best < SingleMargin)) {
            return std::nullopt;
        }
        FReckoned.Y = bestRow;
        return FReckoned;
    }

  private:
    const TMapAtlas& FAtlas;
    int FWrongCells;
    std::mt19937 FRandom;
    TPoint FReckoned;
};

// The navigator, fed as the demo feeds it.
class TNavigated final : public TFixMethod {
  public:
    TNavigated(const TMapAtlas& atlas, int wrongCells, uint32_t seed)
        : FSteering(atlas, TNavParams{}, wrongCells, seed) {}

    void Reset(TPoint probe) override { FSteering.Reset(probe); }
    void Commanded(TPoint move) override { FSteering.Commanded(move); }
    std::optional<TPoint> Observe(TPoint trueProbe) override {
        FSteering.Observe(trueProbe);
        return FSteering.SteeringPoint();
    }
    bool Lost() const override { return FSteering.Navigator().Estimate().State == TNavState::Lost; }

  private:
    TNavigatedSteering FSteering;
};

} // namespace

std::string_view NavMethodName(TNavMethod method) {
    switch (method) {
    case TNavMethod::Lookup:
        return "lookup";
    case TNavMethod::Single:
        return "single";
    case TNavMethod::Navigator:
        return "navigator";
    }
    return "?";
}

std::unique_ptr<TFixMethod> MakeFixMethod(TNavMethod method, const TMapAtlas& atlas,
                                          std::span<const TMapSite> sites, int wrongCells,
                                          uint32_t seed) {
    switch (method) {
    case TNavMethod::Lookup:
        return std::make_unique<TLookup>(atlas, sites, wrongCells, seed);
    case TNavMethod::Single:
        return std::make_unique<TSingleSample>(atlas, wrongCells, seed);
    case TNavMethod::Navigator:
        return std::make_unique<TNavigated>(atlas, wrongCells, seed);
    }
    throw std::invalid_argument("No fix method " + std::to_string(static_cast<int>(method)));
}
