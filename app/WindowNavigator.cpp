/*
 * Brings the navigator up in two stages and then feeds it. Start launches the sampling on another
 * thread; a later Start, or Settle, collects the atlas and hands it to Begin, after which
 * Running() is true. Observe and Commanded pass readings and moves on to the steering, while the
 * last probe and the reckoned point are kept even before it exists, so that Begin can seed it from
 * them.
 */
#include "app/WindowNavigator.h"

#include "navigation/MapAtlas.h"
#include "navigation/NavigatedSteering.h"

#include <chrono>

TWindowNavigator::TWindowNavigator() = default;
TWindowNavigator::~TWindowNavigator() = default;

void TWindowNavigator::Start(std::vector<TMapSite> maps, const TPointList& spiral) {
    if (!FStarted) {
        FStarted = true;
        // The maps are moved into the task, but the spiral is captured by reference and must
        // outlive the sampling.
        FSampling = std::async(std::launch::async, [maps = std::move(maps), &spiral] {
            return std::make_unique<TMapAtlas>(maps, spiral);
        });
        return;
    }
    // A zero wait only polls, so repeated calls do not block. get() leaves the future invalid, so
    // the atlas, or the sampling's exception, comes out once.
    if (FSampling.valid() &&
        FSampling.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        Begin(FSampling.get());
    }
}

void TWindowNavigator::Settle() {
    if (FSampling.valid()) {
        Begin(FSampling.get());
    }
}

void TWindowNavigator::Begin(std::unique_ptr<TMapAtlas> atlas) {
    FAtlas = std::move(atlas);
    FSteering = std::make_unique<TNavigatedSteering>(*FAtlas);
    FSteering->Reset(FReckoned.value_or(FProbe));
}

void TWindowNavigator::Observe(TPoint probe) {
    FProbe = probe;
    if (!Running()) {
        return;
    }
    const TNavEstimate& estimate = FSteering->Observe(probe);
    if (estimate.Refusal != TRefusal::None) {
        FLastRefusal = estimate.Refusal;
    }
}

void TWindowNavigator::Commanded(TPoint move) {
    if (FReckoned) {
        FReckoned = TPoint{FReckoned->X + move.X, FReckoned->Y + move.Y};
    }
    if (Running()) {
        FSteering->Commanded(move);
    }
}

void TWindowNavigator::Restart(TPoint start) {
    FReckoned = start;
    if (Running()) {
        FSteering->Reset(start);
    }
}

std::optional<TPoint> TWindowNavigator::SteeringPoint() const {
    return Running() ? FSteering->SteeringPoint() : std::nullopt;
}

TNavigatorShown TWindowNavigator::Shown() const {
    if (!Running()) {
        return {};
    }
    const TNavigator& navigator = FSteering->Navigator();
    const auto counters = FSteering->Counters();
    TNavigatorShown shown;
    shown.Running = true;
    shown.Estimate = navigator.Estimate();
    shown.Belief.assign(navigator.Belief().begin(), navigator.Belief().end());
    shown.Probe = FProbe;
    shown.LastRefusal = FLastRefusal;
    shown.StepsOverMap = counters.StepsOverMap;
    shown.StepsLocalised = counters.StepsLocalised;
    shown.Accepted = counters.Accepted;
    shown.AcceptedWrong = counters.AcceptedWrong;
    return shown;
}
