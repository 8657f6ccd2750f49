#include "navigation/Navigator.h"

#include "navigation/PlaceScan.h"
#include "terrain/Near.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

TNavigator::TNavigator(const TMapAtlas& atlas, TNavParams params)
    : FAtlas(atlas), FParams(params), FPast(params.PastReadings) {
    CheckNavParams(FParams);
    FCellWrong.assign(static_cast<std::size_t>(FAtlas.SampleLength()), 0.0);
    FMask = TSampleBits{~uint64_t{0}, ~uint64_t{0}};
    FNoise = FParams.CellError * FAtlas.SampleLength();
    // Nothing is known of the wind: every phase, calm and random gusts alike (random gusts not
    // at all where they are never assumed).
    const bool random = FParams.RandomWindSwitch > 0;
    const double share = 1.0 / (FParams.WindPeriod + (random ? 2 : 1));
    FPhases.assign(static_cast<std::size_t>(FParams.WindPeriod) + 2, share);
    FPhases.back() = random ? share : 0.0;
}

void TNavigator::Reset(TPoint p) {
    // The place is given; what the belief knew of the wind stays.
    if (!FBelief.empty()) {
        TakePhases();
    }
    FBelief.clear();
    FPast.Clear();
    for (std::size_t i = 0; i < FPhases.size(); ++i) {
        if (FPhases[i] > 0) {
            FBelief.push_back(THypothesis{p, FPhases[i], PhaseAt(i)});
        }
    }
    FPending = 0;
    FOverMap = true;
    FEntering = false;
    FSinceConfirmed = 0;
    FSuspect = false;
    FDoubted = false;
    FDropped = 0;
    Summarise(TRefusal::None);
}

void TNavigator::Forget() {
    if (!FBelief.empty()) {
        TakePhases();
    }
    FBelief.clear();
    FPast.Clear(); // the craft may have been moved since
    FPending = 0;
    FEstimate.State = TNavState::Lost;
    FEstimate.ProtectionRadius = std::numeric_limits<double>::infinity(); // nothing held
    FEstimate.Confidence = 0;
    FEstimate.Candidates = 0;
}

void TNavigator::Predict(TPoint move) {
    FEstimate.Probe.X += move.X;
    FEstimate.Probe.Y += move.Y;
    FPlace.X += move.X;
    FPlace.Y += move.Y;
    if (FBelief.empty()) {
        // No place held: the wind's phases still turn, and the move is kept with what was read.
        FPast.Moved(move);
        FNext.clear();
        for (std::size_t i = 0; i < FPhases.size(); ++i) {
            AdvancePhases(THypothesis{TPoint{}, FPhases[i], PhaseAt(i)}, TPoint{});
        }
        std::swap(FBelief, FNext);
        SortAndMerge(FBelief);
        TakePhases();
        FBelief.clear();
        return;
    }
    // Every hypothesis moves by the command, and by one more pixel down on its wind's gust. A
    // belief too wide to be accepted anyway is not spread further: the spread would triple it.
    FSpreading = FBelief.size() * 3 <= static_cast<std::size_t>(FParams.MaxHypotheses);
    FNext.clear();
    for (const THypothesis& h : FBelief) {
        AdvancePhases(h, move);
    }
    FBelief.swap(FNext);
    SortAndMerge(FBelief);
    Prune();
    Summarise(FEstimate.Refusal);
}

void TNavigator::AdvancePhases(const THypothesis& h, TPoint move) {
    const TPoint moved{h.Probe.X + move.X, h.Probe.Y + move.Y};
    const double stay = 1 - FParams.WindSwitch;
    const double toRandom = FParams.RandomWindSwitch;
    if (h.WindPhase == RandomWind) {
        // A gust with a chance of 1 in the period; or calm again.
        const double gust = 1.0 / FParams.WindPeriod;
        const double stays = h.Weight * (1 - toRandom);
        Spread(THypothesis{moved, stays * (1 - gust), RandomWind});
        Spread(THypothesis{TPoint{moved.X, moved.Y + 1}, stays * gust, RandomWind});
        Spread(THypothesis{moved, h.Weight * toRandom, CalmWind});
        return;
    }
    if (h.WindPhase == CalmWind) {
        Spread(THypothesis{moved, h.Weight * (stay - toRandom), CalmWind});
        // The wind starts again where its count stopped, which the navigator does not know; or
        // its gusts come at random steps.
        const double share = h.Weight * FParams.WindSwitch / FParams.WindPeriod;
        for (int32_t phase = 0; phase < FParams.WindPeriod; ++phase) {
            Spread(THypothesis{moved, share, static_cast<int8_t>(phase)});
        }
        if (toRandom > 0) {
            Spread(THypothesis{moved, h.Weight * toRandom, RandomWind});
        }
        return;
    }
    const auto next = static_cast<int8_t>((h.WindPhase + 1) % FParams.WindPeriod);
    const int32_t gust = next == 0 ? 1 : 0;
    Spread(THypothesis{TPoint{moved.X, moved.Y + gust}, h.Weight * stay, next});
    Spread(THypothesis{moved, h.Weight * FParams.WindSwitch, CalmWind});
}

void TNavigator::Spread(THypothesis h) {
    // What the motion model leaves out moves the probe a pixel up or down now and then.
    const double aside = FSpreading ? h.Weight * ProcessNoise() : 0.0;
    if (aside > 0) {
        FNext.push_back(THypothesis{TPoint{h.Probe.X, h.Probe.Y - 1}, aside, h.WindPhase});
        FNext.push_back(THypothesis{TPoint{h.Probe.X, h.Probe.Y + 1}, aside, h.WindPhase});
        h.Weight -= 2 * aside;
    }
    FNext.push_back(h);
}

void TNavigator::TakePhases() {
    std::fill(FPhases.begin(), FPhases.end(), 0.0);
    double total = 0;
    for (const THypothesis& h : FBelief) {
        FPhases[PhaseIndex(h.WindPhase)] += h.Weight;
        total += h.Weight;
    }
    for (double& w : FPhases) {
        w = total > 0 ? w / total : 1.0 / static_cast<double>(FPhases.size());
    }
}

const TNavEstimate& TNavigator::Observe(const std::optional<TSampleBits>& raw) {
    // Cells that have read other than the accepted place's again and again are left out.
    std::optional<TSampleBits> sample = raw;
    if (sample) {
        sample->Lo &= FMask.Lo;
        sample->Hi &= FMask.Hi;
    }
    Track(raw, sample);
    return FEstimate;
}

const TNavEstimate& TNavigator::Observe(const TReading& reading) {
    if (reading.Map && !FBelief.empty()) {
        KeepOnMap(*reading.Map);
    }
    return Observe(reading.Sample);
}

void TNavigator::KeepOnMap(int32_t map) {
    const auto elsewhere = [this, map](const THypothesis& h) {
        return FAtlas.MapAt(h.Probe) != map;
    };
    if (std::all_of(FBelief.begin(), FBelief.end(), elsewhere)) {
        Forget(); // what it held of the wind's phase stays
        return;
    }
    std::erase_if(FBelief, elsewhere);
    Normalise();
}

void TNavigator::LearnCells(TSampleBits raw) {
    const std::optional<TSampleBits> expected = FAtlas.SampleAt(FPlace);
    if (!expected) {
        return;
    }
    const TSampleBits differs{raw.Lo ^ expected->Lo, raw.Hi ^ expected->Hi};
    FMask = TSampleBits{};
    for (std::size_t i = 0; i < FCellWrong.size(); ++i) {
        const bool wrong = (i < 64 ? differs.Lo >> i : differs.Hi >> (i - 64)) & 1U;
        FCellWrong[i] += FParams.CellLearning * ((wrong ? 1.0 : 0.0) - FCellWrong[i]);
        if (FCellWrong[i] < 0.5) {
            (i < 64 ? FMask.Lo : FMask.Hi) |= uint64_t{1} << (i % 64);
        }
    }
}

void TNavigator::Discount(TSampleBits sample) {
    // The belief left out lies at places unknown; it kept moving as the belief did, so it is
    // where a place not held explains the reading. At worst it lies on the best of them: it is
    // weighed as that place would be, or as beyond the contradiction margin where none comes
    // that near. Places that read alike (stripes, twins) keep it as heavy as the belief.
    const std::span<const TAtlasPlace> places = FAtlas.Places();
    const int most = FBestDistance + InconsistentMargin();
    Within(places, sample, FMask, most, FNear);
    const auto byPlace = [](const THypothesis& h, TPoint p) {
        return h.Probe.X != p.X ? h.Probe.X < p.X : h.Probe.Y < p.Y;
    };
    int outside = most + 1;
    for (const auto& [index, d] : FNear) {
        if (d >= outside) {
            continue;
        }
        const TPoint p = places[static_cast<std::size_t>(index)].Probe;
        const auto held = std::lower_bound(FBelief.begin(), FBelief.end(), p, byPlace);
        if (held == FBelief.end() || held->Probe != p) {
            outside = d;
        }
    }
    const double weight = FDropped * Likelihood(outside, FBestDistance);
    FDropped = weight / (weight + (1 - FDropped));
}

bool TNavigator::ExpectsLit(TPoint p) const {
    const std::optional<TSampleBits> expected = FAtlas.SampleAt(p);
    return expected && ((expected->Lo & FMask.Lo) != 0 || (expected->Hi & FMask.Hi) != 0);
}

int TNavigator::Distance(TSampleBits a, TSampleBits b) const {
    return MaskedDistance(a, b, FMask);
}

int TNavigator::ReadingDistance(const std::optional<TSampleBits>& sample, TPoint p) const {
    const std::optional<TSampleBits> expected = FAtlas.SampleAt(p);
    if (!sample || !expected) {
        return !sample && !expected ? 0 : -1;
    }
    return Distance(*sample, *expected);
}

void TNavigator::Track(const std::optional<TSampleBits>& raw,
                       const std::optional<TSampleBits>& sample) {
    // Coming onto a map, the belief rests on dead reckoning over ground that reads nothing,
    // where a move it was not told of cannot show; the map's plain edges read alike
    // everywhere. It is accepted again once a reading that could be looked up over every map
    // agrees with it.
    if (sample && !FOverMap) {
        FEntering = true;
    }
    FOverMap = sample.has_value();
    // Only a reading that lights a cell tells places apart: it confirms a look-up, and it ends
    // the coasting when it agrees with the belief.
    const bool lit = sample && !sample->Empty();
    if (FPending > 0 && lit) {
        --FPending;
    }
    ++FSinceConfirmed;
    FSuspect = false;
    const TPoint around = FPlace;
    if (lit) {
        NoteHeld();
    }
    if (!FBelief.empty() && Weigh(sample)) {
        if (lit) {
            Reseed(*sample, around);
        }
        if (!Contradicted(sample)) {
            if (sample && Distinctive(*sample)) {
                FEntering = false;
            }
            const int32_t steps = FSinceConfirmed;
            // Cells lit by the sensor's errors over ground the belief expects to read nothing
            // confirm nothing.
            if (lit && ExpectsLit(around)) {
                FSinceConfirmed = 0;
                FDoubted = false;
            }
            // An empty reading where the belief expects lit cells may be a move as well as a
            // stuck sensor: nothing is accepted until a reading confirms the belief again.
            FDoubted = FDoubted || FSuspect;
            if (lit) {
                Learn(FBestDistance);
            }
            if (FDropped > 0 && sample && Distinctive(*sample)) {
                Discount(*sample);
            }
            Prune();
            Summarise(FDoubted ? TRefusal::Inconsistent : RefusalOf(sample, TRefusal::Ambiguous));
            if (lit) {
                LearnDrift(HeldNearest(around), FPlace, steps);
            }
            if (FEstimate.Accepted() && raw && !raw->Empty()) {
                LearnCells(*raw);
            }
            return;
        }
    }
    // Nothing held agrees with the reading, or nothing was held: look the reading up anew.
    const bool contradicted = !FBelief.empty();
    if (contradicted) {
        TakePhases(); // the craft was moved, the wind was not
    }
    FBelief.clear();
    if (sample && Relocate(*sample)) {
        const int32_t confirmed = WeighByPast();
        FPast.Clear();
        Learn(FBestDistance);
        // Past readings that lit cells and that the place found explains have confirmed it.
        FPending = std::max(0, FParams.ConfirmReadings - confirmed);
        FEntering = false;
        FSinceConfirmed = 0;
        FDoubted = false;
        Prune();
        Summarise(contradicted ? TRefusal::Inconsistent : TRefusal::Ambiguous);
        return;
    }
    // Kept for the look-up to come. A reading that contradicted the belief is the first of the
    // place it was moved to; those before it may come from before the move.
    FPast.Read(sample);
    FEstimate.State = TNavState::Lost;
    FEstimate.ProtectionRadius = std::numeric_limits<double>::infinity(); // nothing held
    FEstimate.Confidence = 0;
    FEstimate.Candidates = 0;
    FEstimate.Refusal =
        RefusalOf(sample, contradicted ? TRefusal::Inconsistent : TRefusal::Ambiguous);
}

bool TNavigator::Contradicted(const std::optional<TSampleBits>& sample) const {
    // A reading that some place elsewhere matches clearly better than any place the belief
    // holds says the craft is not where the belief has it: lit cells where the belief expects
    // none, or none where it expects several.
    if (!sample || FBestDistance < InconsistentMargin()) {
        return false;
    }
    return AnyWithin(FAtlas.Places(), *sample, FMask, FBestDistance - InconsistentMargin());
}

bool TNavigator::Distinctive(TSampleBits sample) const {
    return sample.Count() > CandidateDistance();
}

double TNavigator::ProtectionRadius(TPoint centre) {
    return ::ProtectionRadius(FBelief, centre, ProtectionRisk, FRings);
}

double TNavigator::Excess() const {
    return std::max(0.0, FNoise - FParams.CellError * FAtlas.SampleLength());
}

double TNavigator::CellError() const {
    const int length = std::max(FAtlas.SampleLength(), 1);
    return std::clamp(FNoise / length, FParams.CellError, MostCellError);
}

int TNavigator::CandidateDistance() const {
    return FParams.MaxCandidateDistance + static_cast<int>(std::lround(Excess()));
}

int TNavigator::InconsistentMargin() const {
    return FParams.InconsistentMargin + static_cast<int>(std::lround(Excess()));
}

void TNavigator::Learn(int distance) {
    FNoise += NoiseLearning * (distance - FNoise);
}

double TNavigator::LogPerCell() const {
    // Each cell read differently from the stored sample costs a factor e / (1 - e).
    const double e = CellError();
    return std::log(e / (1 - e));
}

double TNavigator::Likelihood(int d, int best) const {
    // However far a place's sample lies from the reading, one reading weighs it down by no
    // more than ReadingFloor: errors that come together must not settle the belief at once.
    return std::max(std::exp(static_cast<double>(d - best) * LogPerCell()), FParams.ReadingFloor);
}

void TNavigator::NoteHeld() {
    // Each track's places against the track's own weight: the calm track holds little of the
    // belief until the readings show that the wind stopped.
    double calm = 0;
    double gusting = 0;
    for (const THypothesis& h : FBelief) {
        (h.WindPhase == CalmWind ? calm : gusting) += h.Weight;
    }
    FHeld.clear();
    for (const THypothesis& h : FBelief) {
        if (h.Weight >= FParams.HeldShare * (h.WindPhase == CalmWind ? calm : gusting)) {
            FHeld.push_back(h.Probe);
        }
    }
}

TPoint TNavigator::HeldNearest(TPoint otherwise) const {
    // A jump onto a track the belief already held (the wind started or stopped, a phase it had
    // not settled) is the model's own motion, not drift it leaves out.
    TPoint from = otherwise;
    int32_t nearest = std::numeric_limits<int32_t>::max();
    for (const TPoint p : FHeld) {
        const int32_t d = std::abs(p.X - FPlace.X) + std::abs(p.Y - FPlace.Y);
        if (d < nearest) {
            nearest = d;
            from = p;
        }
    }
    return from;
}

void TNavigator::LearnDrift(TPoint predicted, TPoint read, int32_t steps) {
    // A jump farther than the alert limit is a move or a place found again, not the motion's
    // spread: it counts as 2 px.
    const double dx = std::clamp(read.X - predicted.X, -2, 2);
    const double dy = std::clamp(read.Y - predicted.Y, -2, 2);
    FDrift += FParams.DriftLearning * ((dx * dx + dy * dy) / std::max(steps, 1) - FDrift);
}

double TNavigator::ProcessNoise() const {
    // A step's variance of one pixel up or down with chance q each is 2 q.
    return std::clamp(FDrift / 2, FParams.ProcessNoise, MostProcessNoise);
}

int8_t TNavigator::PhaseAt(std::size_t index) const {
    const auto period = static_cast<std::size_t>(FParams.WindPeriod);
    return index < period ? static_cast<int8_t>(index) : index == period ? CalmWind : RandomWind;
}

std::size_t TNavigator::PhaseIndex(int8_t phase) const {
    const auto period = static_cast<std::size_t>(FParams.WindPeriod);
    return phase == CalmWind     ? period
           : phase == RandomWind ? period + 1
                                 : static_cast<std::size_t>(phase);
}

TRefusal TNavigator::RefusalOf(const std::optional<TSampleBits>& sample, TRefusal otherwise) {
    if (!sample) {
        return TRefusal::OffTheMaps;
    }
    return sample->Empty() ? TRefusal::EmptySample : otherwise;
}

double TNavigator::TotalWeight() const {
    double total = 0;
    for (const THypothesis& h : FBelief) {
        total += h.Weight;
    }
    return total;
}

bool TNavigator::Weigh(const std::optional<TSampleBits>& sample) {
    // A reading off every map rules out every hypothesis over one, and the other way round;
    // over a map, the hypothesis is weighed by how far its stored sample is from the reading.
    FDistance.clear();
    FNext.clear();
    int best = CandidateDistance() + 1;
    for (const THypothesis& h : FBelief) {
        const int d = ReadingDistance(sample, h.Probe);
        if (d >= 0 && d <= CandidateDistance()) {
            FNext.push_back(h);
            FDistance.push_back(d);
            best = std::min(best, d);
        }
    }
    // An empty reading where most of the belief expects lit cells may be a stuck sensor as
    // well as a move: it is held suspect rather than let pull the belief onto empty ground.
    double expectsNothing = 0;
    for (std::size_t i = 0; i < FNext.size(); ++i) {
        expectsNothing += FDistance[i] == 0 ? FNext[i].Weight : 0.0;
    }
    FSuspect =
        sample && sample->Empty() &&
        (best >= InconsistentMargin() || expectsNothing < FParams.SuspectShare * TotalWeight());
    if (FSuspect) {
        FBestDistance = 0;
        return true;
    }
    if (FNext.empty()) {
        return false;
    }
    const bool empty = sample && sample->Empty();
    // The weight of each distance once, not for every hypothesis.
    FWeights.resize(static_cast<std::size_t>(CandidateDistance()) + 1);
    for (int d = best; d <= CandidateDistance(); ++d) {
        FWeights[static_cast<std::size_t>(d)] =
            empty ? EmptyLikelihood(d, best) : Likelihood(d, best);
    }
    for (std::size_t i = 0; i < FNext.size(); ++i) {
        FNext[i].Weight *= FWeights[static_cast<std::size_t>(FDistance[i])];
    }
    FBestDistance = best;
    FBelief.swap(FNext);
    return true;
}

double TNavigator::EmptyLikelihood(int d, int best) const {
    // A reading of nothing comes from the ground under the probe, or from a stuck sensor
    // whatever lies there: relative to the best place, a place that expects d lit cells is
    // weighed by (1 - s) P(d) + s against (1 - s) P(best) + s.
    const double s = FParams.StuckReading;
    const double exact = std::pow(1 - CellError(), FAtlas.SampleLength());
    const auto at = [&](int k) { return (1 - s) * exact * std::exp(k * LogPerCell()) + s; };
    return at(d) / at(best);
}

void TNavigator::Reseed(TSampleBits sample, TPoint around) {
    const int32_t reach = FParams.LocalReach;
    if (reach == 0 || FParams.LocalPrior == 0 || FBestDistance == 0) {
        return; // nothing can match better than the belief
    }
    const int8_t phase = Heaviest().WindPhase;
    const double share = FParams.LocalPrior / (2.0 * reach + 1);
    const int before = FBestDistance;
    const std::size_t held = FBelief.size();
    // The craft's own motion across is exact: what the motion model leaves out (slips, gusts,
    // the wind switched) moves the probe up or down, so only the estimate's column is searched.
    // A place beside it that matches better is another place, not a drift.
    for (int32_t dy = -reach; dy <= reach; ++dy) {
        const TPoint p{around.X, around.Y + dy};
        const std::optional<TSampleBits> expected = FAtlas.SampleAt(p);
        if (!expected) {
            continue;
        }
        const int d = Distance(sample, *expected);
        if (d < before) {
            FBelief.push_back(THypothesis{p, share * Likelihood(d, before), phase});
            FBestDistance = std::min(FBestDistance, d);
        }
    }
    if (FBelief.size() > held) {
        SortAndMerge(FBelief, held);
    }
}

void TNavigator::Prune() {
    if (FBelief.empty()) {
        return;
    }
    const double floor = Heaviest().Weight * FParams.Negligible;
    std::erase_if(FBelief, [floor](const THypothesis& h) { return h.Weight < floor; });
    // At most MaxHypotheses, the heaviest; of hypotheses that weigh the same, those first in
    // the belief's order (by X, then Y, then wind phase, calm first) stay.
    const auto most = static_cast<std::size_t>(FParams.MaxHypotheses);
    if (FBelief.size() > most) {
        // The weight of the most-th heaviest; the belief is in order, so one pass that keeps
        // the heavier ones and the first of those that weigh as much keeps it in order.
        FWeights.clear();
        for (const THypothesis& h : FBelief) {
            FWeights.push_back(h.Weight);
        }
        const auto cut = FWeights.begin() + static_cast<std::ptrdiff_t>(most - 1);
        std::nth_element(FWeights.begin(), cut, FWeights.end(), std::greater<>());
        const double least = *cut;
        std::size_t ties =
            most - static_cast<std::size_t>(std::count_if(FWeights.begin(), FWeights.end(),
                                                          [least](double w) { return w > least; }));
        const double all = TotalWeight();
        double dropped = 0;
        std::erase_if(FBelief, [&](const THypothesis& h) {
            const bool keep = h.Weight > least || (h.Weight == least && ties > 0 && ties-- > 0);
            dropped += keep ? 0.0 : h.Weight;
            return !keep;
        });
        FDropped += (1 - FDropped) * dropped / all;
    }
    Normalise();
}

void TNavigator::Normalise() {
    const double total = TotalWeight();
    for (THypothesis& h : FBelief) {
        h.Weight /= total;
    }
}

const THypothesis& TNavigator::Heaviest() const {
    // The first of those that weigh the most, in the belief's order.
    return *std::max_element(
        FBelief.begin(), FBelief.end(),
        [](const THypothesis& a, const THypothesis& b) { return a.Weight < b.Weight; });
}

std::pair<TPoint, double> TNavigator::HeaviestNear(TPoint top) {
    // Only hypotheses within twice the 2 px of top can lie near such a point.
    const auto span = static_cast<int32_t>(NearFixDistance);
    FLocal.clear();
    for (const THypothesis& h : FBelief) {
        if (std::abs(h.Probe.X - top.X) <= 2 * span && std::abs(h.Probe.Y - top.Y) <= 2 * span) {
            FLocal.push_back(h);
        }
    }
    std::pair<TPoint, double> best{top, -1.0};
    for (int32_t dy = -span; dy <= span; ++dy) {
        for (int32_t dx = -span; dx <= span; ++dx) {
            const TPoint c{top.X + dx, top.Y + dy};
            const double mass = MassNear(FLocal, c);
            if (mass > best.second) {
                best = {c, mass};
            }
        }
    }
    return best;
}

void TNavigator::Summarise(TRefusal refusal) {
    // The estimate: the heaviest hypothesis, or the weighted mean of its neighbourhood when
    // that holds more of the belief within 2 px.
    const THypothesis& heaviest = Heaviest();
    TPoint centre = heaviest.Probe;
    double sumX = 0;
    double sumY = 0;
    double near = 0;
    for (const THypothesis& h : FBelief) {
        if (IsNear(h.Probe, centre)) {
            sumX += h.Weight * h.Probe.X;
            sumY += h.Weight * h.Probe.Y;
            near += h.Weight;
        }
    }
    const TPoint mean{static_cast<int32_t>(std::lround(sumX / near)),
                      static_cast<int32_t>(std::lround(sumY / near))};
    double confidence = near;
    if (mean != centre) {
        const double around = MassNear(FBelief, mean);
        if (around > confidence) {
            centre = mean;
            confidence = around;
        }
    }
    FPlace = centre;
    // Where the wind or a slip has parted the belief into tracks a few pixels apart, a point
    // between them may hold enough of it within 2 px where neither does: the estimate moves
    // there. What is learnt and searched stays with the place.
    if (confidence < FParams.AcceptWithin2) {
        const auto [between, mass] = HeaviestNear(heaviest.Probe);
        if (mass > confidence) {
            centre = between;
            confidence = mass;
        }
    }
    // The belief left out for its budget may hold the truth.
    confidence *= 1 - FDropped;
    FEstimate.Probe = centre;
    FEstimate.Confidence = confidence;
    FEstimate.Candidates = static_cast<int32_t>(FBelief.size());
    FEstimate.ProtectionRadius = FDropped > ProtectionRisk ? std::numeric_limits<double>::infinity()
                                                           : ProtectionRadius(centre);
    // Off the maps nothing read could show a move it was not told of: it dead-reckons there,
    // but accepts nothing.
    const bool coasting = FSinceConfirmed > FParams.CoastSteps;
    // A far place that still holds more than the protection risk of the belief is a doubt the
    // 2 px share does not show: ambiguous.
    const bool wide = FEstimate.ProtectionRadius > FParams.MostProtectionRadius;
    if (confidence >= FParams.AcceptWithin2 && FPending == 0 && FOverMap && !FEntering &&
        !coasting && !FDoubted && !wide) {
        FEstimate.State = TNavState::Localised;
        FEstimate.Refusal = TRefusal::None;
    } else {
        FEstimate.State = TNavState::Localising;
        const bool onlyCoasting = confidence >= FParams.AcceptWithin2 && FPending == 0 &&
                                  FOverMap && !FEntering && !FDoubted;
        if (onlyCoasting) {
            refusal = TRefusal::Coasting;
        }
        FEstimate.Refusal = refusal == TRefusal::None ? TRefusal::Ambiguous : refusal;
    }
}
