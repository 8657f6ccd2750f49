// The navigator's look-up over every map (TNavigator::Relocate), and the weighing of the places
// it finds by the readings kept while no place was held (WeighByPast).
#include "navigation/Navigator.h"

#include "navigation/PlaceScan.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool TNavigator::Relocate(TSampleBits sample) {
    // A sample with no more set cells than the candidate distance would match every place of
    // empty ground: it cannot be looked up.
    if (!Distinctive(sample)) {
        return false;
    }
    FBelief.clear();
    FDistance.clear();
    // One pass over every place keeps those within the candidate distance.
    const std::span<const TAtlasPlace> places = FAtlas.Places();
    const int best = Within(places, sample, FMask, CandidateDistance(), FNear);
    if (FNear.empty()) {
        return false;
    }
    FBestDistance = best;
    FWeights.resize(static_cast<std::size_t>(CandidateDistance()) + 1);
    for (int d = best; d <= CandidateDistance(); ++d) {
        FWeights[static_cast<std::size_t>(d)] = Likelihood(d, best);
    }
    // Places whose likelihood falls below the negligible share of the best's are left out, and
    // so are negligible wind phases.
    const int span = static_cast<int>(std::floor(std::log(FParams.Negligible) / LogPerCell()));
    const int farthest = best + std::max(span, 0);
    // Within the belief's budget: the nearest places, each with every wind phase.
    std::size_t most =
        std::max<std::size_t>(1, static_cast<std::size_t>(FParams.MaxHypotheses) / FPhases.size());
    // The readings kept since the place was lost weigh far more of them down than the budget
    // holds: they are weighed first, and the budget then keeps the heaviest.
    if (!FPast.Readings().empty()) {
        most *= PastBudgetFactor;
    }
    FDropped = 0;
    if (FNear.size() > most) {
        std::nth_element(FNear.begin(), FNear.begin() + static_cast<std::ptrdiff_t>(most),
                         FNear.end(), [](const auto& a, const auto& b) {
                             return a.second != b.second ? a.second < b.second : a.first < b.first;
                         });
        // What the places left out would have weighed is belief held nowhere: the truth may
        // lie there.
        double kept = 0;
        double dropped = 0;
        for (std::size_t i = 0; i < FNear.size(); ++i) {
            (i < most ? kept : dropped) += FWeights[static_cast<std::size_t>(FNear[i].second)];
        }
        FDropped = dropped / (kept + dropped);
        FNear.resize(most);
    }
    const double heaviestPhase = *std::max_element(FPhases.begin(), FPhases.end());
    for (const auto& [index, d] : FNear) {
        if (d > farthest) {
            continue;
        }
        for (std::size_t i = 0; i < FPhases.size(); ++i) {
            if (FPhases[i] >= heaviestPhase * FParams.Negligible) {
                FBelief.push_back(THypothesis{places[static_cast<std::size_t>(index)].Probe,
                                              FPhases[i], PhaseAt(i)});
                FDistance.push_back(d);
            }
        }
    }
    for (std::size_t i = 0; i < FBelief.size(); ++i) {
        FBelief[i].Weight *= FWeights[static_cast<std::size_t>(FDistance[i])];
    }
    std::sort(FBelief.begin(), FBelief.end(), InOrder);
    return true;
}

int TNavigator::PastDistance(const std::optional<TSampleBits>& sample, TPoint at,
                             int32_t reach) const {
    int nearest = -1;
    for (int32_t dy = 0; dy <= reach && nearest != 0; ++dy) {
        for (const int32_t y : {at.Y - dy, at.Y + dy}) {
            const int d = ReadingDistance(sample, TPoint{at.X, y});
            if (d >= 0 && (nearest < 0 || d < nearest)) {
                nearest = d;
            }
            if (dy == 0) {
                break;
            }
        }
    }
    return nearest;
}

int32_t TNavigator::WeighByPast() {
    // Each place found, with each wind phase, is walked back along the commanded moves and the
    // gusts of its phase to where the craft read each past reading, from the last to the first.
    // Each past reading weighs the places as it would have weighed them then; on or off the
    // maps where the reading was not costs ReadingFloor. After each, the negligible are dropped.
    FWalk.clear();
    for (std::size_t i = 0; i < FBelief.size(); ++i) {
        FWalk.push_back(TWalk{i, FBelief[i].Probe, FBelief[i].WindPhase, FBelief[i].Weight, 0});
    }
    const std::deque<TPastReading>& past = FPast.Readings();
    int32_t back = 0; // steps back from the look-up
    for (auto reading = past.rbegin(); reading != past.rend() && FWalk.size() > 1; ++reading) {
        const int32_t before = back;
        back += reading->StepsSince;
        // The motion beyond the model (the wind switched, other gusts, slips) may have moved the
        // craft up or down since: by about a pixel a wind period at most, as far as LocalReach.
        const int32_t reach = std::min(FParams.LocalReach, 1 + back / FParams.WindPeriod);
        FDistance.clear();
        int best = std::numeric_limits<int>::max();
        for (TWalk& w : FWalk) {
            w.At.X -= reading->MovedSince.X;
            w.At.Y -= reading->MovedSince.Y;
            if (w.WindPhase == RandomWind) { // its gusts by their mean, a pixel a period
                w.At.Y -= back / FParams.WindPeriod - before / FParams.WindPeriod;
            }
            for (int32_t step = 0; step < reading->StepsSince && w.WindPhase >= 0; ++step) {
                w.At.Y -= w.WindPhase == 0 ? 1 : 0; // the gust that began this phase
                w.WindPhase = static_cast<int8_t>((w.WindPhase + FParams.WindPeriod - 1) %
                                                  FParams.WindPeriod);
            }
            FDistance.push_back(PastDistance(reading->Sample, w.At, reach));
            const int d = FDistance.back();
            best = d >= 0 ? std::min(best, d) : best;
        }
        const bool empty = reading->Sample && reading->Sample->Empty();
        FWeights.clear();
        double heaviest = 0;
        for (std::size_t i = 0; i < FWalk.size(); ++i) {
            const int d = FDistance[i];
            FWalk[i].Lit += reading->Sample && !empty && d >= 0 && d <= CandidateDistance() ? 1 : 0;
            FWeights.push_back(FWalk[i].Weight * (d < 0              ? FParams.ReadingFloor
                                                  : !reading->Sample ? 1.0
                                                  : empty            ? EmptyLikelihood(d, best)
                                                                     : Likelihood(d, best)));
            heaviest = std::max(heaviest, FWeights.back());
        }
        if (heaviest == 0) {
            continue; // with a ReadingFloor of 0 the reading ruled out every place: passed over
        }
        // Against the heaviest, so that a long walk does not wear the weights away.
        for (std::size_t i = 0; i < FWalk.size(); ++i) {
            FWalk[i].Weight = FWeights[i] / heaviest;
        }
        const double floor = FParams.Negligible;
        std::erase_if(FWalk, [floor](const TWalk& w) { return w.Weight < floor; });
    }
    for (THypothesis& h : FBelief) {
        h.Weight = 0;
    }
    int32_t lit = 0;
    double heaviest = 0;
    for (const TWalk& w : FWalk) {
        FBelief[w.Index].Weight = w.Weight;
        if (w.Weight > heaviest) {
            heaviest = w.Weight;
            lit = w.Lit;
        }
    }
    std::erase_if(FBelief, [](const THypothesis& h) { return h.Weight == 0; });
    return lit;
}
