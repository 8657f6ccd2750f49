#include "navigation/Navigator.h"

#include "terrain/MapIndex.h"

#include <algorithm>
#include <cmath>

namespace {

bool Before(TPoint a, TPoint b) {
    return a.X < b.X || (a.X == b.X && a.Y < b.Y);
}

bool Within2(TPoint a, TPoint b) {
    const int64_t dx = a.X - b.X;
    const int64_t dy = a.Y - b.Y;
    return dx * dx + dy * dy <= 4;
}

// Appends h to an ordered belief, adding its weight to the last hypothesis at the same point.
void Append(std::vector<THypothesis>& belief, THypothesis h) {
    if (!belief.empty() && belief.back().Probe == h.Probe) {
        belief.back().Weight += h.Weight;
    } else {
        belief.push_back(h);
    }
}

} // namespace

std::string_view NavStateName(TNavState s) {
    switch (s) {
    case TNavState::Localised:
        return "localised";
    case TNavState::Localising:
        return "localising";
    case TNavState::Lost:
        return "lost";
    }
    return "?";
}

std::string_view RefusalName(TRefusal r) {
    switch (r) {
    case TRefusal::None:
        return "none";
    case TRefusal::EmptySample:
        return "empty sample";
    case TRefusal::Ambiguous:
        return "ambiguous";
    case TRefusal::Inconsistent:
        return "inconsistent with the motion";
    case TRefusal::OffTheMaps:
        return "off the maps";
    }
    return "?";
}

TNavigator::TNavigator(const TMapAtlas& atlas, TNavParams params)
    : FAtlas(atlas), FParams(params) {}

void TNavigator::Reset(TPoint p) {
    FBelief.assign(1, THypothesis{p, 1.0});
    FPending = 0;
    Summarise(TRefusal::None);
}

void TNavigator::Forget() {
    FBelief.clear();
    FPending = 0;
    FEstimate.State = TNavState::Lost;
    FEstimate.Confidence = 0;
    FEstimate.Candidates = 0;
}

void TNavigator::Predict(TPoint move) {
    FEstimate.Probe.X += move.X;
    FEstimate.Probe.Y += move.Y;
    if (FBelief.empty()) {
        return;
    }
    // Every hypothesis moves by the command, and by one more pixel down when the wind blew.
    // The belief is ordered by X, then Y, so the moved copies come out in order, and the
    // blown copy of one hypothesis can only meet the calm copy of the next.
    const double calm = 1 - FParams.WindChance;
    FNext.clear();
    for (const THypothesis& h : FBelief) {
        const TPoint moved{h.Probe.X + move.X, h.Probe.Y + move.Y};
        Append(FNext, THypothesis{moved, h.Weight * calm});
        Append(FNext, THypothesis{TPoint{moved.X, moved.Y + 1}, h.Weight * FParams.WindChance});
    }
    FBelief.swap(FNext);
    Prune();
    Summarise(FEstimate.Refusal);
}

const TNavEstimate& TNavigator::Observe(const std::optional<TSampleBits>& sample) {
    if (FPending > 0 && sample) {
        --FPending;
    }
    if (!FBelief.empty() && Weigh(sample)) {
        Prune();
        Summarise(!sample           ? TRefusal::OffTheMaps
                  : sample->Empty() ? TRefusal::EmptySample
                                    : TRefusal::Ambiguous);
        return FEstimate;
    }
    // Nothing held agrees with the reading, or nothing was held: look the reading up anew.
    const bool contradicted = !FBelief.empty();
    FBelief.clear();
    if (sample && Relocate(*sample)) {
        FPending = FParams.ConfirmReadings;
        Prune();
        Summarise(contradicted ? TRefusal::Inconsistent : TRefusal::Ambiguous);
        return FEstimate;
    }
    FEstimate.State = TNavState::Lost;
    FEstimate.Confidence = 0;
    FEstimate.Candidates = 0;
    FEstimate.Refusal = !sample           ? TRefusal::OffTheMaps
                        : sample->Empty() ? TRefusal::EmptySample
                        : contradicted    ? TRefusal::Inconsistent
                                          : TRefusal::Ambiguous;
    return FEstimate;
}

double TNavigator::Likelihood(int d, int best) const {
    // Each cell read differently from the stored sample costs a factor e / (1 - e).
    const double e = FParams.CellError;
    return std::exp(static_cast<double>(d - best) * std::log(e / (1 - e)));
}

bool TNavigator::Weigh(const std::optional<TSampleBits>& sample) {
    // A reading off every map rules out every hypothesis over one, and the other way round;
    // over a map, the hypothesis is weighed by how far its stored sample is from the reading.
    FDistance.clear();
    FNext.clear();
    int best = FParams.MaxCandidateDistance + 1;
    for (const THypothesis& h : FBelief) {
        const std::optional<TSampleBits> expected = FAtlas.SampleAt(h.Probe);
        if (!sample || !expected) {
            if (!sample && !expected) {
                FNext.push_back(h);
                FDistance.push_back(0);
                best = 0;
            }
            continue;
        }
        const int d = HammingDistance(*sample, *expected);
        if (d <= FParams.MaxCandidateDistance) {
            FNext.push_back(h);
            FDistance.push_back(d);
            best = std::min(best, d);
        }
    }
    if (FNext.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < FNext.size(); ++i) {
        FNext[i].Weight *= Likelihood(FDistance[i], best);
    }
    FBelief.swap(FNext);
    return true;
}

bool TNavigator::Relocate(TSampleBits sample) {
    // A sample with no more set cells than the candidate distance would match every place of
    // empty ground: it cannot be looked up.
    if (sample.Count() <= FParams.MaxCandidateDistance) {
        return false;
    }
    FBelief.clear();
    FDistance.clear();
    int best = FParams.MaxCandidateDistance + 1;
    for (int32_t m = 0; m < FAtlas.MapCount(); ++m) {
        const TMapRect& rect = FAtlas.Rect(m);
        for (int k = 0; k < MapPositions; ++k) {
            for (int l = 0; l < MapPositions; ++l) {
                const TPoint p{rect.Left + k, rect.Top + l};
                if (FAtlas.MapAt(p) != m) {
                    continue; // outside this map, or read from one before it
                }
                const std::optional<TSampleBits> stored = FAtlas.SampleAt(p);
                const int d =
                    stored ? HammingDistance(sample, *stored) : FParams.MaxCandidateDistance + 1;
                if (d <= FParams.MaxCandidateDistance) {
                    FBelief.push_back(THypothesis{p, 1.0});
                    FDistance.push_back(d);
                    best = std::min(best, d);
                }
            }
        }
    }
    if (FBelief.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < FBelief.size(); ++i) {
        FBelief[i].Weight = Likelihood(FDistance[i], best);
    }
    std::sort(FBelief.begin(), FBelief.end(),
              [](const THypothesis& a, const THypothesis& b) { return Before(a.Probe, b.Probe); });
    return true;
}

void TNavigator::Prune() {
    double heaviest = 0;
    for (const THypothesis& h : FBelief) {
        heaviest = std::max(heaviest, h.Weight);
    }
    const double floor = heaviest * FParams.Negligible;
    std::erase_if(FBelief, [floor](const THypothesis& h) { return h.Weight < floor; });
    const auto most = static_cast<std::size_t>(std::max(FParams.MaxHypotheses, 1));
    if (FBelief.size() > most) {
        std::nth_element(
            FBelief.begin(), FBelief.begin() + static_cast<std::ptrdiff_t>(most), FBelief.end(),
            [](const THypothesis& a, const THypothesis& b) { return a.Weight > b.Weight; });
        FBelief.resize(most);
        std::sort(FBelief.begin(), FBelief.end(), [](const THypothesis& a, const THypothesis& b) {
            return Before(a.Probe, b.Probe);
        });
    }
    double total = 0;
    for (const THypothesis& h : FBelief) {
        total += h.Weight;
    }
    for (THypothesis& h : FBelief) {
        h.Weight /= total;
    }
}

void TNavigator::Summarise(TRefusal refusal) {
    const auto massWithin2 = [this](TPoint centre) {
        double mass = 0;
        for (const THypothesis& h : FBelief) {
            if (Within2(h.Probe, centre)) {
                mass += h.Weight;
            }
        }
        return mass;
    };
    // The estimate: the heaviest hypothesis, or the weighted mean of its neighbourhood when
    // that holds more of the belief within 2 px.
    const auto heaviest = std::max_element(
        FBelief.begin(), FBelief.end(),
        [](const THypothesis& a, const THypothesis& b) { return a.Weight < b.Weight; });
    TPoint centre = heaviest->Probe;
    double sumX = 0;
    double sumY = 0;
    double near = 0;
    for (const THypothesis& h : FBelief) {
        if (Within2(h.Probe, centre)) {
            sumX += h.Weight * h.Probe.X;
            sumY += h.Weight * h.Probe.Y;
            near += h.Weight;
        }
    }
    const TPoint mean{static_cast<int32_t>(std::lround(sumX / near)),
                      static_cast<int32_t>(std::lround(sumY / near))};
    double confidence = near;
    if (mean != centre) {
        const double around = massWithin2(mean);
        if (around > confidence) {
            centre = mean;
            confidence = around;
        }
    }
    FEstimate.Probe = centre;
    FEstimate.Confidence = confidence;
    FEstimate.Candidates = static_cast<int32_t>(FBelief.size());
    if (confidence >= FParams.AcceptWithin2 && FPending == 0) {
        FEstimate.State = TNavState::Localised;
        FEstimate.Refusal = TRefusal::None;
    } else {
        FEstimate.State = TNavState::Localising;
        FEstimate.Refusal = refusal == TRefusal::None ? TRefusal::Ambiguous : refusal;
    }
}
