#include "navigation/Navigator.h"

#include "navigation/PlaceScan.h"
#include "terrain/Near.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr TSampleBits EveryCell{~uint64_t{0}, ~uint64_t{0}};
// The mass elsewhere is looked up over every map once it holds more than this of the belief.
constexpr double ElsewhereDominates = 0.5;

} // namespace

TNavigator::TNavigator(const TMapAtlas& atlas, TNavParams params) : FAtlas(atlas), FParams(params) {
    CheckNavParams(FParams);
    // The places are map by map in walk order.
    const std::span<const TAtlasPlace> places = FAtlas.Places();
    std::size_t i = 0;
    for (int32_t m = 0; m < FAtlas.MapCount(); ++m) {
        const std::size_t begin = i;
        while (i < places.size() && FAtlas.MapAt(places[i].Probe) == m) {
            ++i;
        }
        FMapPlaces.emplace_back(begin, i);
        // How many of its places light each number of cells: what an empty reading is apart
        // from each.
        std::vector<int32_t>& lit = FLitCounts.emplace_back(129, 0);
        for (std::size_t p = begin; p < i; ++p) {
            ++lit[static_cast<std::size_t>(places[p].Sample.Count())];
        }
    }
    MakeTable();
    // Nothing is known of the wind: every phase, calm and random gusts alike (random gusts not
    // at all where they never come).
    const bool random = FParams.RandomWindSwitch > 0;
    const double share = 1.0 / (FParams.WindPeriod + (random ? 2 : 1));
    FPhases.assign(static_cast<std::size_t>(FParams.WindPeriod) + 2, share);
    FPhases.back() = random ? share : 0.0;
    FEstimate.ProtectionRadius = std::numeric_limits<double>::infinity();
}

void TNavigator::MakeTable() {
    const int n = FAtlas.SampleLength();
    const double e = FParams.CellError;
    FSound.resize(static_cast<std::size_t>(n) + 1);
    for (int d = 0; d <= n; ++d) {
        FSound[static_cast<std::size_t>(d)] = std::pow(e, d) * std::pow(1 - e, n - d);
    }
    // A look-up reaches as many cells as a sound reading gets wrong but for the integrity risk.
    double within = 0;
    double ways = 1; // n choose d
    FReach = n;
    for (int d = 0; d <= n; ++d) {
        within += ways * FSound[static_cast<std::size_t>(d)];
        if (1 - within <= FParams.IntegrityRisk) {
            FReach = d;
            break;
        }
        ways = ways * (n - d) / (d + 1);
    }
    FRuns = n > 0 ? 2.0 / (static_cast<double>(n) * (n + 1)) : 0.0; // one run of n (n + 1) / 2
    FFaultOdds.resize(static_cast<std::size_t>(n), 0.0);
    const double r = FParams.CellFaultRate;
    FFaultFloor = r > 0 ? std::log(r / (1 - r)) : -std::numeric_limits<double>::infinity();
    for (double& odds : FFaultOdds) {
        odds = std::clamp(odds == 0 ? FFaultFloor : odds, FFaultFloor, -FFaultFloor);
    }
    FaultMask();
}

void TNavigator::FaultMask() {
    FFlip = TSampleBits{};
    for (std::size_t i = 0; i < FFaultOdds.size(); ++i) {
        if (FFaultOdds[i] > 0) {
            (i < 64 ? FFlip.Lo : FFlip.Hi) |= uint64_t{1} << (i % 64);
        }
    }
}

void TNavigator::LearnCells(TSampleBits raw) {
    // What each cell read against the place accepted: a cell that reads the other way there is
    // more likely to be faulty by (1 - e) / e, one that reads right less likely by as much. A
    // cell turns faulty, or sound again, at its rate: the odds stay within it.
    const THypothesis& heaviest = Heaviest();
    const std::optional<TSampleBits> expected = FAtlas.SampleAt(heaviest.Probe);
    if (!expected || heaviest.Stuck || !(FFaultFloor > -std::numeric_limits<double>::infinity())) {
        return;
    }
    const double e = FParams.CellError;
    const double step = std::log((1 - e) / e);
    const TSampleBits differs{raw.Lo ^ expected->Lo, raw.Hi ^ expected->Hi};
    for (std::size_t i = 0; i < FFaultOdds.size(); ++i) {
        const bool wrong = ((i < 64 ? differs.Lo >> i : differs.Hi >> (i - 64)) & 1U) != 0;
        FFaultOdds[i] =
            std::clamp(FFaultOdds[i] + (wrong ? step : -step), FFaultFloor, -FFaultFloor);
    }
    FaultMask();
}

double TNavigator::Sound(int d) const {
    return FSound[static_cast<std::size_t>(std::clamp(d, 0, static_cast<int>(FSound.size()) - 1))];
}

void TNavigator::Reset(TPoint p) {
    // The place is given; what the belief knew of the wind and the sensor stays.
    if (!FBelief.empty()) {
        TakePhases();
    }
    FSensorSteps = 0;
    FBelief.clear();
    for (std::size_t i = 0; i < FPhases.size(); ++i) {
        for (const bool stuck : {false, true}) {
            const double w = FPhases[i] * (stuck ? FStuck : 1 - FStuck);
            if (w > 0) {
                FBelief.push_back(THypothesis{p, w, PhaseAt(i), stuck});
            }
        }
    }
    FElsewhere = 0;
    FLeftOut = 0;
    FOverMap = true;
    FEmpty = false;
    Summarise();
}

void TNavigator::Forget() {
    if (!FBelief.empty()) {
        TakePhases();
    }
    FSensorSteps = 0;
    FBelief.clear();
    FElsewhere = 1;
    FLeftOut = 0;
    Summarise();
}

void TNavigator::Predict(TPoint move) {
    FEstimate.Probe.X += move.X;
    FEstimate.Probe.Y += move.Y;
    FNext.clear();
    if (FBelief.empty()) {
        // No place held: the modes still change.
        const double stuck = FStuck * (1 - FParams.StuckRate) + (1 - FStuck) * FParams.StuckRate;
        for (std::size_t i = 0; i < FPhases.size(); ++i) {
            if (FPhases[i] > 0) {
                Advance(THypothesis{TPoint{}, FPhases[i], PhaseAt(i), false}, TPoint{});
            }
        }
        FBelief.swap(FNext);
        TakePhases();
        FBelief.clear();
        FStuck = stuck;
        return;
    }
    ++FSensorSteps;
    // A child lighter than the pruning keeps is not made: its weight is booked elsewhere at once.
    FCut = Heaviest().Weight * FParams.PruneShare;
    FCutMass = 0;
    for (const THypothesis& h : FBelief) {
        Advance(h, move);
    }
    FCut = 0;
    FElsewhere += FCutMass;
    FBelief.swap(FNext);
    SortAndMerge(FBelief);
    // The craft may have been moved anywhere, unsaid.
    const double stays = 1 - FParams.UntoldMoveRate;
    for (THypothesis& h : FBelief) {
        h.Weight *= stays;
    }
    FLeftOut *= stays;
    FElsewhere += FParams.UntoldMoveRate * (1 - FElsewhere);
    Prune();
    Summarise();
}

void TNavigator::Advance(const THypothesis& h, TPoint move) {
    const TPoint moved{h.Probe.X + move.X, h.Probe.Y + move.Y};
    const TPoint gusted{moved.X, moved.Y + 1};
    const double period = FParams.WindPeriod;
    const double toRandom = FParams.RandomWindSwitch;
    const double toggle = FParams.WindSwitch;
    // The sensor's switching is the same for every child: it is applied at the next reading
    // (SwitchSensors).
    const auto go = [&](TPoint p, double w, int8_t phase) {
        Slip(THypothesis{p, w, phase, h.Stuck});
    };
    if (h.WindPhase == RandomWind) {
        // A gust with a chance of 1 in the period; or calm again.
        const double stays = h.Weight * (1 - toRandom);
        go(moved, stays * (1 - 1 / period), RandomWind);
        go(gusted, stays / period, RandomWind);
        go(moved, h.Weight * toRandom, CalmWind);
        return;
    }
    if (h.WindPhase == CalmWind) {
        go(moved, h.Weight * (1 - toggle - toRandom), CalmWind);
        // The wind starts again at a phase it does not say; or its gusts come at random steps.
        const double share = h.Weight * toggle / period;
        for (int32_t phase = 0; phase < FParams.WindPeriod; ++phase) {
            go(moved, share, static_cast<int8_t>(phase));
        }
        go(moved, h.Weight * toRandom, RandomWind);
        return;
    }
    const auto next = static_cast<int8_t>((h.WindPhase + 1) % FParams.WindPeriod);
    go(next == 0 ? gusted : moved, h.Weight * (1 - toggle), next);
    go(moved, h.Weight * toggle, CalmWind);
}

void TNavigator::Slip(THypothesis h) {
    const auto add = [this](const THypothesis& child) {
        if (child.Weight < FCut) {
            FCutMass += child.Weight;
        } else if (child.Weight > 0) {
            FNext.push_back(child);
        }
    };
    const double aside = h.Weight * FParams.SlipRate;
    if (aside > 0) {
        add(THypothesis{TPoint{h.Probe.X, h.Probe.Y - 1}, aside, h.WindPhase, h.Stuck});
        add(THypothesis{TPoint{h.Probe.X, h.Probe.Y + 1}, aside, h.WindPhase, h.Stuck});
        h.Weight -= 2 * aside;
    }
    add(h);
}

void TNavigator::TakePhases() {
    std::fill(FPhases.begin(), FPhases.end(), 0.0);
    double total = 0;
    double stuck = 0;
    for (const THypothesis& h : FBelief) {
        FPhases[PhaseIndex(h.WindPhase)] += h.Weight;
        total += h.Weight;
        stuck += h.Stuck ? h.Weight : 0.0;
    }
    for (double& w : FPhases) {
        w = total > 0 ? w / total : 1.0 / static_cast<double>(FPhases.size());
    }
    FStuck = total > 0 ? Switched(stuck / total) : 0.0;
}

double TNavigator::SwitchShare() const {
    // The chance that the sensor switched an odd number of times in the steps since.
    const double r = FParams.StuckRate;
    return (1 - std::pow(1 - 2 * r, FSensorSteps)) / 2;
}

double TNavigator::Switched(double stuck) const {
    const double q = SwitchShare();
    return stuck * (1 - q) + (1 - stuck) * q;
}

void TNavigator::SwitchSensors() {
    if (FSensorSteps == 0) {
        return;
    }
    // Each place and wind mode held with a sound sensor and with a stuck one, side by side in
    // the belief's order: the share that switched goes over, both ways.
    const double q = SwitchShare();
    FSensorSteps = 0;
    FNext.clear();
    for (std::size_t i = 0; i < FBelief.size();) {
        const THypothesis& a = FBelief[i];
        const bool pair = i + 1 < FBelief.size() && FBelief[i + 1].Probe == a.Probe &&
                          FBelief[i + 1].WindPhase == a.WindPhase;
        const double sound = a.Stuck ? 0.0 : a.Weight;
        const double stuck = a.Stuck ? a.Weight : pair ? FBelief[i + 1].Weight : 0.0;
        for (const bool s : {false, true}) {
            const double w = s ? stuck * (1 - q) + sound * q : sound * (1 - q) + stuck * q;
            if (w > 0) {
                FNext.push_back(THypothesis{a.Probe, w, a.WindPhase, s});
            }
        }
        i += pair ? 2 : 1;
    }
    FBelief.swap(FNext);
}

const TNavEstimate& TNavigator::Observe(const TReading& raw) {
    // The cells believed faulty read the other way.
    TReading reading = raw;
    if (reading.Sample) {
        reading.Sample->Lo ^= FFlip.Lo;
        reading.Sample->Hi ^= FFlip.Hi;
    }
    FOverMap = reading.Sample.has_value();
    FEmpty = reading.Sample && reading.Sample->Empty();
    Weigh(reading);
    Expand(reading);
    Prune();
    Summarise();
    if (FEstimate.Accepted() && raw.Sample) {
        LearnCells(*raw.Sample);
    }
    return FEstimate;
}

bool TNavigator::Held(TPoint p) const {
    const auto byPlace = [](const THypothesis& h, TPoint q) {
        return h.Probe.X != q.X ? h.Probe.X < q.X : h.Probe.Y < q.Y;
    };
    const auto held = std::lower_bound(FBelief.begin(), FBelief.end(), p, byPlace);
    return held != FBelief.end() && held->Probe == p;
}

const THypothesis& TNavigator::Heaviest() const {
    // The first of those that weigh the most, in the belief's order.
    return *std::max_element(
        FBelief.begin(), FBelief.end(),
        [](const THypothesis& a, const THypothesis& b) { return a.Weight < b.Weight; });
}

std::pair<std::size_t, std::span<const TAtlasPlace>> TNavigator::MapPlaces(int32_t map) const {
    const std::span<const TAtlasPlace> all = FAtlas.Places();
    if (map < 0 || static_cast<std::size_t>(map) >= FMapPlaces.size()) {
        return {0, all};
    }
    const auto [first, end] = FMapPlaces[static_cast<std::size_t>(map)];
    return {first, all.subspan(first, end - first)};
}

void TNavigator::Score(TSampleBits sample, int32_t map) {
    const auto [first, places] = MapPlaces(map);
    if (sample.Empty() && map >= 0 && static_cast<std::size_t>(map) < FLitCounts.size()) {
        FCounts = FLitCounts[static_cast<std::size_t>(map)];
        FNear.clear(); // an empty reading is looked up nowhere
    } else {
        Tally(places, sample, FReach, FCounts, FNear);
    }
    for (auto& near : FNear) {
        near.first += static_cast<int32_t>(first);
    }
    // The likelihood of the reading at a place of the map drawn at random.
    double sum = 0;
    for (std::size_t d = 0; d < FCounts.size(); ++d) {
        sum += FCounts[d] > 0 ? FCounts[d] * Sound(static_cast<int>(d)) : 0.0;
    }
    FAnywhere = places.empty() ? 0.0 : sum / static_cast<double>(places.size());
}

double TNavigator::Likelihood(const THypothesis& h, const TReading& reading) const {
    const bool mapNamed = reading.Map.has_value() || !reading.Sample;
    if (mapNamed && FAtlas.MapAt(h.Probe) != reading.Map) {
        return 0; // the map a reading names is exact
    }
    const std::optional<TSampleBits> expected = FAtlas.SampleAt(h.Probe);
    if (!reading.Sample || !expected) {
        return !reading.Sample && !expected ? 1.0 : 0.0;
    }
    if (h.Stuck) {
        return Sound(reading.Sample->Count()); // as over empty ground, wherever it is
    }
    // Of a sound sensor: cell by cell, or with a run of neighbouring cells of the spiral read
    // the other way.
    const double o = FParams.OutlierShare;
    const TSampleBits differs{reading.Sample->Lo ^ expected->Lo, reading.Sample->Hi ^ expected->Hi};
    return (1 - o) * Sound(differs.Count()) + o * Burst(differs);
}

double TNavigator::Burst(TSampleBits differs) const {
    // A run of the spiral's cells, any start and length alike, read the other way, and then
    // every cell wrong at the per-cell rate: the likeliest run is the span of the cells that
    // differ, and the cells within it that read right are the errors.
    if (differs.Empty()) {
        return 0;
    }
    const int lowest =
        differs.Lo != 0 ? std::countr_zero(differs.Lo) : 64 + std::countr_zero(differs.Hi);
    const int highest =
        differs.Hi != 0 ? 127 - std::countl_zero(differs.Hi) : 63 - std::countl_zero(differs.Lo);
    const int span = highest - lowest + 1;
    return FRuns * Sound(span - differs.Count());
}

void TNavigator::Weigh(const TReading& reading) {
    SwitchSensors();
    if (reading.Sample) {
        Score(*reading.Sample, reading.Map.value_or(-1));
    }
    FNext.clear();
    double held = 0;
    double stuck = 0;
    double total = 0;
    for (const THypothesis& h : FBelief) {
        held += h.Weight;
        stuck += h.Stuck ? h.Weight : 0.0;
        const double w = h.Weight * Likelihood(h, reading);
        if (w > 0) {
            FNext.push_back(THypothesis{h.Probe, w, h.WindPhase, h.Stuck});
            total += w;
        }
    }
    // The mass elsewhere lies at places unknown that moved with the craft: a reading that lights
    // a cell is as likely there as at a random place of the map (the atlas scores it), by a
    // sensor sound or stuck. An empty reading cannot weigh it down, empty ground reading alike
    // everywhere; it weighs it up where the places held expect lit cells.
    const double stuckShare = held > 0 ? stuck / held : FStuck;
    double elsewhere = held > 0 ? total / held : 1.0;
    if (reading.Sample) {
        // An outlier, a run read the other way, is held as likely there as a sound reading;
        // it lights cells, so an empty reading is none.
        const double o = reading.Sample->Empty() ? FParams.OutlierShare : 0.0;
        const double anywhere =
            (1 - stuckShare) * (1 - o) * FAnywhere + stuckShare * Sound(reading.Sample->Count());
        elsewhere = reading.Sample->Empty() ? std::max(elsewhere, anywhere) : anywhere;
    }
    // The look-alike places a look-up left out for the budget fare as the places it held do.
    const double lookAlike = held > 0 ? total / held : elsewhere;
    total += FElsewhere * elsewhere + FLeftOut * lookAlike;
    if (!(total > 0)) {
        // Nothing explains the reading at all: nothing is known.
        Forget();
        return;
    }
    if (FNext.empty() && !FBelief.empty()) {
        TakePhases();
    }
    FBelief.swap(FNext);
    for (THypothesis& h : FBelief) {
        h.Weight /= total;
    }
    FElsewhere = FElsewhere * elsewhere / total;
    FLeftOut = FLeftOut * lookAlike / total;
}

bool TNavigator::Distinctive(TSampleBits sample) const {
    // A sample with no more lit cells than the reach matches every place of empty ground.
    return sample.Count() > FReach;
}

void TNavigator::Expand(const TReading& reading) {
    if (!reading.Sample || !Distinctive(*reading.Sample) || FElsewhere <= ElsewhereDominates ||
        FAnywhere <= 0) {
        return;
    }
    // The places not held within reach, nearest first, as many as the budget holds with every
    // wind mode.
    const std::span<const TAtlasPlace> places = FAtlas.Places();
    std::erase_if(FNear, [&](const auto& near) {
        return Held(places[static_cast<std::size_t>(near.first)].Probe);
    });
    if (FNear.empty()) {
        return;
    }
    if (!FBelief.empty()) {
        TakePhases();
    }
    std::size_t modes = 0;
    for (const double w : FPhases) {
        modes += w > 0 ? 1 : 0;
    }
    const std::size_t most = std::max<std::size_t>(
        1, static_cast<std::size_t>(FParams.MaxHypotheses) / std::max<std::size_t>(modes, 1));
    const std::size_t mapPlaces =
        std::max<std::size_t>(1, MapPlaces(reading.Map.value_or(-1)).second.size());
    const double share = (1 - FParams.OutlierShare) / (static_cast<double>(mapPlaces) * FAnywhere);
    if (FNear.size() > most) {
        std::nth_element(FNear.begin(), FNear.begin() + static_cast<std::ptrdiff_t>(most),
                         FNear.end(), [](const auto& a, const auto& b) {
                             return a.second != b.second ? a.second < b.second : a.first < b.first;
                         });
        // The places beyond the budget match the reading as those kept do: their share is
        // held apart as look-alikes, not spread over the map.
        double left = 0;
        for (std::size_t i = most; i < FNear.size(); ++i) {
            left += FElsewhere * share * Sound(FNear[i].second);
        }
        FLeftOut += left;
        FElsewhere = std::max(0.0, FElsewhere - left);
        FNear.resize(most);
    }
    // The mass elsewhere was weighed as a reading at a random place of the map: the share of
    // that which a sound reading at these places gave moves to them, each by its likelihood;
    // the rest (an outlier, the places beyond reach) stays elsewhere.
    const std::size_t held = FBelief.size();
    double placed = 0;
    for (const auto& [index, d] : FNear) {
        const double w = FElsewhere * share * Sound(d);
        for (std::size_t i = 0; i < FPhases.size(); ++i) {
            if (FPhases[i] > 0) {
                FBelief.push_back(THypothesis{places[static_cast<std::size_t>(index)].Probe,
                                              w * FPhases[i], PhaseAt(i), false});
                placed += w * FPhases[i];
            }
        }
    }
    FElsewhere = std::max(0.0, FElsewhere - placed);
    SortAndMerge(FBelief, held);
}

void TNavigator::Prune() {
    if (FBelief.empty()) {
        return;
    }
    const double floor = Heaviest().Weight * FParams.PruneShare;
    double dropped = 0;
    std::erase_if(FBelief, [&](const THypothesis& h) {
        const bool drop = h.Weight < floor;
        dropped += drop ? h.Weight : 0.0;
        return drop;
    });
    // At most MaxHypotheses, the heaviest; of hypotheses that weigh the same, those first in the
    // belief's order stay.
    const auto most = static_cast<std::size_t>(FParams.MaxHypotheses);
    if (FBelief.size() > most) {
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
        std::erase_if(FBelief, [&](const THypothesis& h) {
            const bool keep = h.Weight > least || (h.Weight == least && ties > 0 && ties-- > 0);
            dropped += keep ? 0.0 : h.Weight;
            return !keep;
        });
    }
    // What is dropped may hold the truth: it is booked elsewhere.
    FElsewhere += dropped;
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

void TNavigator::Summarise() {
    FEstimate.Candidates = static_cast<int32_t>(FBelief.size());
    if (FBelief.empty()) {
        FEstimate.State = TNavState::Lost;
        FEstimate.Confidence = 0;
        FEstimate.ProtectionRadius = std::numeric_limits<double>::infinity();
        FEstimate.Refusal = !FOverMap ? TRefusal::OffTheMaps
                            : FEmpty  ? TRefusal::EmptySample
                                      : TRefusal::Inconsistent;
        return;
    }
    // The heaviest hypothesis, or the point within 2 px of it that holds the most of the belief
    // within 2 px (where the wind or a slip parted the belief into tracks a pixel or two apart).
    const THypothesis& heaviest = Heaviest();
    TPoint centre = heaviest.Probe;
    double confidence = MassNear(FBelief, centre);
    const double risk = FParams.IntegrityRisk;
    const double outside = Elsewhere();
    const auto radius = [&](TPoint c) {
        return outside >= risk ? std::numeric_limits<double>::infinity()
                               : ProtectionRadius(FBelief, c, risk - outside, FRings);
    };
    double protection = radius(centre);
    if (protection > NearFixDistance) {
        const auto [between, mass] = HeaviestNear(heaviest.Probe);
        if (mass > confidence) {
            centre = between;
            confidence = mass;
            protection = radius(centre);
        }
    }
    FEstimate.Probe = centre;
    FEstimate.Confidence = confidence;
    FEstimate.ProtectionRadius = protection;
    if (FOverMap && protection <= NearFixDistance) {
        FEstimate.State = TNavState::Localised;
        FEstimate.Refusal = TRefusal::None;
        return;
    }
    FEstimate.State = TNavState::Localising;
    // Why not: off the maps; nothing held agrees with the readings; the belief would hold, but
    // the readings since could not show a move; an empty reading; more than one place.
    const bool heldWouldDo = outside >= risk && FElsewhere < ElsewhereDominates &&
                             ProtectionRadius(FBelief, centre, risk, FRings) <= NearFixDistance;
    FEstimate.Refusal = !FOverMap                         ? TRefusal::OffTheMaps
                        : FElsewhere > ElsewhereDominates ? TRefusal::Inconsistent
                        : heldWouldDo                     ? TRefusal::Coasting
                        : FEmpty                          ? TRefusal::EmptySample
                                                          : TRefusal::Ambiguous;
}

TNavModes TNavigator::Modes() const {
    TNavModes modes;
    modes.Elsewhere = Elsewhere();
    double held = 0;
    for (const THypothesis& h : FBelief) {
        held += h.Weight;
        (h.WindPhase == CalmWind     ? modes.Calm
         : h.WindPhase == RandomWind ? modes.Random
                                     : modes.Periodic) += h.Weight;
        modes.Stuck += h.Stuck ? h.Weight : 0.0;
    }
    if (held > 0) {
        modes.Calm /= held;
        modes.Periodic /= held;
        modes.Random /= held;
        modes.Stuck = Switched(modes.Stuck / held);
    }
    return modes;
}

void TNavigator::SetParams(const TNavParams& params) {
    CheckNavParams(params);
    if (params.WindPeriod != FParams.WindPeriod) {
        // Each phase folds onto the new period's; the calm and random modes stay.
        for (THypothesis& h : FBelief) {
            if (h.WindPhase >= 0) {
                h.WindPhase = static_cast<int8_t>(h.WindPhase % params.WindPeriod);
            }
        }
        std::vector<double> phases(static_cast<std::size_t>(params.WindPeriod) + 2, 0.0);
        for (std::size_t i = 0; i < FPhases.size(); ++i) {
            const int8_t phase = PhaseAt(i);
            const std::size_t to = phase == CalmWind ? phases.size() - 2
                                   : phase == RandomWind
                                       ? phases.size() - 1
                                       : static_cast<std::size_t>(phase % params.WindPeriod);
            phases[to] += FPhases[i];
        }
        FPhases = std::move(phases);
        SortAndMerge(FBelief);
    }
    FParams = params;
    MakeTable();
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
