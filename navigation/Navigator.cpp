#include "navigation/Navigator.h"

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
    FOverMap = true;
    FEntering = false;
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
    // Coming onto a map, the belief rests on dead reckoning over ground that reads nothing,
    // where a move it was not told of cannot show; the map's plain edges read alike
    // everywhere. It is accepted again once a reading that could be looked up over every map
    // agrees with it.
    if (sample && !FOverMap) {
        FEntering = true;
    }
    FOverMap = sample.has_value();
    if (FPending > 0 && sample) {
        --FPending;
    }
    if (!FBelief.empty() && Weigh(sample) && !Contradicted(sample)) {
        if (sample && Distinctive(*sample)) {
            FEntering = false;
        }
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
        FEntering = false;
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

bool TNavigator::Contradicted(const std::optional<TSampleBits>& sample) const {
    // A distinctive reading that some place elsewhere matches clearly better than any place
    // the belief holds says the craft is not where the belief has it.
    if (!sample || !Distinctive(*sample) || FBestDistance < FParams.InconsistentMargin) {
        return false;
    }
    const int enough = FBestDistance - FParams.InconsistentMargin;
    for (const TAtlasPlace& place : FAtlas.Places()) {
        if (HammingDistance(*sample, place.Sample) <= enough) {
            return true;
        }
    }
    return false;
}

bool TNavigator::Distinctive(TSampleBits sample) const {
    return sample.Count() > FParams.MaxCandidateDistance;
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
    FBestDistance = best;
    FBelief.swap(FNext);
    return true;
}

bool TNavigator::Relocate(TSampleBits sample) {
    // A sample with no more set cells than the candidate distance would match every place of
    // empty ground: it cannot be looked up.
    if (!Distinctive(sample)) {
        return false;
    }
    FBelief.clear();
    FDistance.clear();
    int best = FParams.MaxCandidateDistance + 1;
    for (const TAtlasPlace& place : FAtlas.Places()) {
        const int d = HammingDistance(sample, place.Sample);
        if (d <= FParams.MaxCandidateDistance) {
            FBelief.push_back(THypothesis{place.Probe, 1.0});
            FDistance.push_back(d);
            best = std::min(best, d);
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
    // Off the maps nothing read could show a move it was not told of: it dead-reckons there,
    // but accepts nothing.
    if (confidence >= FParams.AcceptWithin2 && FPending == 0 && FOverMap && !FEntering) {
        FEstimate.State = TNavState::Localised;
        FEstimate.Refusal = TRefusal::None;
    } else {
        FEstimate.State = TNavState::Localising;
        FEstimate.Refusal = refusal == TRefusal::None ? TRefusal::Ambiguous : refusal;
    }
}
