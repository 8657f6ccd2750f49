/*
 * Runs one sampling job at a time, turns its atlas into a running navigator and passes the tick's
 * events on to that. The job started by Start leaves its atlas in FAtlas; Begin, reached from the
 * queued Ended or from Settle, builds FSteering from it, and from then on Running() is true. Until
 * then the event methods only record the start, the steps and the last probe, so that Begin can
 * tell whether the craft has left the start.
 */
#include "app/main/WindowNavigator.h"

#include "navigation/MapAtlas.h"
#include "navigation/NavigatedSteering.h"
#include "platform/core/BackgroundJob.h"
#include "terrain/MapCopy.h"

#include <QObject>

#include <utility>

TWindowNavigator::TWindowNavigator(QObject* context,
                                   std::function<void(const std::string& why)> failed)
    : FContext(context), FFailed(std::move(failed)) {}

// Defined here, where the types that the header only declares are complete, as the unique_ptr
// members need to delete them.
TWindowNavigator::~TWindowNavigator() = default;

void TWindowNavigator::Start(const std::vector<TMapSite>& maps, const TPointList& spiral) {
    // A job that succeeded stays in FSampling, so the atlas is sampled once; Ended clears it after
    // a failure.
    if (FSampling) {
        return;
    }
    FFailure.clear();
    // The job's own copies of the maps and the spiral; the atlas it makes is taken once its
    // end arrives here.
    auto copy = std::make_shared<const TMapCopy>(maps);
    auto pattern = std::make_shared<TPointList>();
    pattern->Assign(spiral);
    FSampling = std::make_unique<TBackgroundJob>(
        [this, copy, pattern](TJobStop& stop) {
            FAtlas = std::make_unique<TMapAtlas>(copy->Sites(), *pattern, &stop);
        },
        [this](const std::exception_ptr& failure) {
            // Queued, so Ended runs from the context's event loop and not inside the job's own
            // callback; there it may destroy the job.
            QMetaObject::invokeMethod(
                FContext, [this, failure] { Ended(failure); }, Qt::QueuedConnection);
        });
}

void TWindowNavigator::Ended(const std::exception_ptr& failure) {
    if (!failure) {
        // While held, the atlas just waits in FAtlas until Settle.
        if (!FHeld) {
            Begin();
        }
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        FFailure = e.what();
    } catch (...) {
        FFailure = "Unknown error";
    }
    FSampling.reset(); // a later start tries again
    FSteerBy = false;
    if (FFailed) {
        FFailed(FFailure);
    }
}

void TWindowNavigator::Settle() {
    if (FSampling && !Running()) {
        FSampling->Wait();
        // No atlas means that the sampling failed: nothing begins here, and the queued Ended deals
        // with the failure.
        if (FAtlas) {
            Begin();
        }
    }
}

void TWindowNavigator::Begin() {
    if (Running() || !FAtlas) {
        return; // begun already (a wait came before the queued call)
    }
    FSteering = std::make_unique<TNavigatedSteering>(*FAtlas, FParams);
    // Started at the route's start (before the first step, or at a wrap-around) it knows where
    // the craft is; started mid-flight it knows nothing: the wind and the mouse may have put the
    // craft anywhere since.
    if (FStart && FStepsSinceStart == 0) {
        FSteering->Reset(*FStart);
    } else {
        FSteering->Method().Forget();
    }
    if (OnBegun) {
        OnBegun();
    }
}

void TWindowNavigator::Observe(TPoint probe) {
    FProbe = probe;
    if (!Running()) {
        return;
    }
    const TNavEstimate& estimate = FSteering->Observe(probe);
    // An accepted reading leaves the previous refusal standing; only another refusal replaces it.
    if (estimate.Refusal != TRefusal::None) {
        FLastRefusal = estimate.Refusal;
    }
}

void TWindowNavigator::Commanded(TPoint move) {
    // Counted even while nothing runs, since a later Begin relies on it.
    ++FStepsSinceStart;
    if (Running()) {
        FSteering->Commanded(move);
    }
}

void TWindowNavigator::Jolted() {
    ++FStepsSinceStart; // no longer where the route starts
    if (Running()) {
        FSteering->Jolted();
    }
}

void TWindowNavigator::Restart(TPoint start) {
    FStart = start;
    FStepsSinceStart = 0;
    if (Running()) {
        FSteering->Reset(start);
    }
}

std::optional<TPoint> TWindowNavigator::SteeringPoint() const {
    return Running() ? FSteering->SteeringPoint() : std::nullopt;
}

void TWindowNavigator::SetNavParams(const TNavParams& params) {
    // Checked before anything is touched, so a throw leaves both the filter and FParams as they
    // were.
    CheckNavParams(params);
    if (Running()) {
        // Null when the steering runs another method than TNavigator; the settings are then only
        // stored.
        if (TNavigator* filter = FSteering->MethodAs<TNavigator>()) {
            filter->SetParams(params);
        }
    }
    FParams = params;
}

const TNavigator* TWindowNavigator::RunningNavigator() const {
    // A const unique_ptr still gives a non-const object, so as_const is what selects the const
    // MethodAs.
    return Running() ? std::as_const(*FSteering).MethodAs<TNavigator>() : nullptr;
}

TNavigatorShown TWindowNavigator::Shown() const {
    if (!Running()) {
        TNavigatorShown shown;
        shown.Failure = FFailure;
        return shown;
    }
    const auto counters = FSteering->Counters();
    TNavigatorShown shown;
    shown.Running = true;
    shown.Estimate = FSteering->Method().Estimate();
    if (const TNavigator* filter = RunningNavigator()) {
        // Copied, so the snapshot does not change with the filter's next step; without a
        // point-mass filter the belief and modes keep their defaults.
        shown.Belief.assign(filter->Belief().begin(), filter->Belief().end());
        shown.Modes = filter->Modes();
    }
    shown.Probe = FProbe;
    shown.LastRefusal = FLastRefusal;
    shown.StepsOverMap = counters.StepsOverMap;
    shown.StepsLocalised = counters.StepsLocalised;
    shown.Accepted = counters.Accepted;
    shown.AcceptedWrong = counters.AcceptedWrong;
    return shown;
}

std::optional<TNavEstimate> TWindowNavigator::Estimate() const {
    if (!Running()) {
        return std::nullopt;
    }
    return FSteering->Method().Estimate();
}
