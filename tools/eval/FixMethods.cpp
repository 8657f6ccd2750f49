/*
 * Answers each sensor reading with an estimate of the probe's position, either accepted or refused
 * with a reason. MakeFixMethod picks the method and hands it over to a TNavigatedSteering. The two
 * methods defined here keep one estimate as their state: Reset sets its point, Observe rewrites
 * its verdict and, on a match, its point. The reference they return is to that same estimate, so
 * the next call changes what it shows. The lookup searches a map's index and ignores commanded
 * moves; the single-sample match depends on them, since it searches only around the point they
 * carry forward.
 */
#include "tools/eval/FixMethods.h"

#include "search/B_DerVectA.h"
#include "terrain/MapIndex.h"

#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

TNavEstimate Accepted(TPoint p) {
    return TNavEstimate{.Probe = p,
                        .State = TNavState::Localised,
                        .Confidence = 1,
                        .Refusal = TRefusal::None,
                        .Candidates = 1};
}

TNavEstimate Refused(TPoint p, TRefusal why) {
    return TNavEstimate{.Probe = p, .State = TNavState::Localising, .Refusal = why};
}

// The demo's fix: the map index's best-first search with the sample read, every answer taken.
class TLookup final : public TNavigationMethod {
  public:
    TLookup(std::span<const TMapSite> sites, int sampleLength)
        : FSites(sites), FSampleLength(sampleLength) {}

    // Until the first reading is answered the estimate counts as refused, with the given probe as
    // its point.
    void Reset(TPoint probe) override { FEstimate = Refused(probe, TRefusal::OffTheMaps); }
    void Forget() override {}
    void Commanded(TPoint) override {}
    const TNavEstimate& Observe(const TReading& reading) override {
        // Set before the early returns, so that a refusal replaces the verdict of the reading
        // before. The point is left alone and stays at the last fix.
        FEstimate.State = TNavState::Localising;
        FEstimate.Refusal = TRefusal::OffTheMaps;
        if (!reading.Sample || !reading.Map) {
            return FEstimate;
        }
        // The reading's map number is used directly as a position in FSites, so the sites must be
        // in the order the sensor numbers its maps.
        const TMapSite& site = FSites[static_cast<std::size_t>(*reading.Map)];
        if (site.Index == nullptr) {
            return FEstimate;
        }
        UnpackSample(*reading.Sample, FSampleLength, FQuery);
        const TNodeId leaf = site.Index->SearchNode(FQuery);
        if (leaf == kNoNode) {
            FEstimate.Refusal = TRefusal::Ambiguous;
            return FEstimate;
        }
        const TPoint local = DecodePosition(site.Index->Record(leaf).Value);
        // The index stores positions relative to the map's own corner: a map at Left 100, Top 40
        // with a stored (7, 5) gives the fix (107, 45).
        FEstimate = Accepted(TPoint{site.Rect.Left + local.X, site.Rect.Top + local.Y});
        return FEstimate;
    }
    const TNavEstimate& Estimate() const override { return FEstimate; }

  private:
    std::span<const TMapSite> FSites;
    int FSampleLength;
    TArrayBOL FQuery;
    TNavEstimate FEstimate;
};

// A single sample matched within a window of rows around the dead-reckoned probe, on its
// column, accepted only with a clear margin over the second-best place.
class TSingleSample final : public TNavigationMethod {
  public:
    explicit TSingleSample(const TMapAtlas& atlas) : FAtlas(atlas) {}

    void Reset(TPoint probe) override { FEstimate = Refused(probe, TRefusal::OffTheMaps); }
    void Forget() override {}
    // Carries the point forward between fixes; the next Observe centres its window on it, so a
    // missed move shifts the search.
    void Commanded(TPoint move) override {
        FEstimate.Probe.X += move.X;
        FEstimate.Probe.Y += move.Y;
    }
    const TNavEstimate& Observe(const TReading& reading) override {
        // A reference into FEstimate: a refusal leaves the reckoned point standing, and an
        // acceptance moves it to the matched row.
        TPoint& reckoned = FEstimate.Probe;
        FEstimate.State = TNavState::Localising;
        FEstimate.Refusal = TRefusal::OffTheMaps;
        if (!reading.Sample) {
            return FEstimate;
        }
        const TSampleBits sample = *reading.Sample;
        int best = INT_MAX;
        int bestRow = 0;
        for (int dy = -SingleWindow; dy <= SingleWindow; ++dy) {
            const std::optional<TSampleBits> stored =
                FAtlas.SampleAt(TPoint{reckoned.X, reckoned.Y + dy});
            // A row with no stored sample gets INT_MAX and can't win. On a tie the strict
            // comparison keeps the row first met, the one with the smallest Y.
            const int d = stored ? HammingDistance(sample, *stored) : INT_MAX;
            if (d < best) {
                best = d;
                bestRow = reckoned.Y + dy;
            }
        }
        // A second pass, because the rows to leave out are known only once the best row is:
        // neighbours within 2 px of it belong to the same match and are no rivals.
        int second = INT_MAX;
        for (int dy = -SingleWindow; dy <= SingleWindow; ++dy) {
            const int row = reckoned.Y + dy;
            const std::optional<TSampleBits> stored = FAtlas.SampleAt(TPoint{reckoned.X, row});
            if (stored && std::abs(row - bestRow) > 2) {
                second = std::min(second, HammingDistance(sample, *stored));
            }
        }
        // With the best at 4 cells, a second at 6 is refused (2 < 3) and one at 7 accepted. No
        // rival at all leaves second at INT_MAX, and the best alone decides; no stored row at all
        // leaves best at INT_MAX, which is refused here.
        if (best > SingleMostCells || (second != INT_MAX && second - best < SingleMargin)) {
            FEstimate.Refusal = TRefusal::Ambiguous;
            return FEstimate;
        }
        FEstimate = Accepted(TPoint{reckoned.X, bestRow});
        return FEstimate;
    }
    const TNavEstimate& Estimate() const override { return FEstimate; }

  private:
    const TMapAtlas& FAtlas;
    TNavEstimate FEstimate; // its point dead-reckoned between fixes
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

std::unique_ptr<TNavigatedSteering> MakeFixMethod(TNavMethod method, const TMapAtlas& atlas,
                                                  std::span<const TMapSite> sites, int wrongCells,
                                                  uint32_t seed) {
    std::unique_ptr<TNavigationMethod> made;
    switch (method) {
    case TNavMethod::Lookup:
        made = std::make_unique<TLookup>(sites, atlas.SampleLength());
        break;
    case TNavMethod::Single:
        made = std::make_unique<TSingleSample>(atlas);
        break;
    case TNavMethod::Navigator:
        made = std::make_unique<TNavigator>(atlas, FixNavigatorParams());
        break;
    }
    // Reached with nothing made when the method's value is outside the enumeration.
    if (!made) {
        throw std::invalid_argument("No fix method " + std::to_string(static_cast<int>(method)));
    }
    return std::make_unique<TNavigatedSteering>(atlas, std::move(made), wrongCells, seed);
}
