// The navigator as the main window runs it. Nothing of it is made until it is needed (the
// choice to steer by it, or the fix-quality window open): then the atlas of the window's maps is
// sampled by a background job and the navigator starts once the job's end arrives as a queued
// call: at the route's start when the craft has not left it, otherwise knowing nothing of where
// it is. From then on the tick feeds it: a reading at the probe and the commanded move every
// tick, a reset to the start at the wrap-around; a move of the craft by the mouse is told to it
// as a jolt, without where to.
#pragma once

#include "app/main/NavigatorShown.h"
#include "navigation/NavParams.h"
#include "navigation/Navigator.h"
#include "platform/core/Types.h"
#include "terrain/PositionFix.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QObject;
class TBackgroundJob;
class TMapAtlas;
class TNavigatedSteering;

class TWindowNavigator {
  public:
    // The job's end reaches the navigator through queued calls on `context` (dropped once it is
    // gone); `failed` is told, on the window's thread, why the atlas could not be made.
    TWindowNavigator(QObject* context, std::function<void(const std::string& why)> failed);
    ~TWindowNavigator();
    TWindowNavigator(const TWindowNavigator&) = delete;
    TWindowNavigator& operator=(const TWindowNavigator&) = delete;

    // The choice: in terrain-referencing mode the craft steers by the navigator's estimate.
    bool SteerBy() const { return FSteerBy; }
    void SetSteerBy(bool on) { FSteerBy = on; }

    bool Running() const { return FSteering != nullptr; }
    // Starts sampling the maps (copied, with the spiral) in a background job, unless that began
    // already and has not failed; once its end arrives, the navigator runs.
    void Start(const std::vector<TMapSite>& maps, const TPointList& spiral);
    // Waits for the sampling that Start began (if any), at this thread's priority, and starts
    // the navigator.
    void Settle();

    // The tick's side. A reading at the probe of this tick, once a tick, before the move.
    void Observe(TPoint probe);
    // The craft is about to step by move.
    void Commanded(TPoint move);
    // The craft is at the route's start, probe start: at the first tick and after a wrap-around.
    void Restart(TPoint start);
    // The mouse moved the craft.
    void Jolted();
    // Whether the route's start is known (the first tick, or the choice made before it).
    bool Reckoning() const { return FStart.has_value(); }
    // The point to steer by: the estimate while it is accepted.
    std::optional<TPoint> SteeringPoint() const;

    // The navigator's settings: the defaults until changed, kept for as long as the window lives
    // (a navigator started later starts with them). A change reaches the running navigator at
    // once, its belief kept; settings it refuses raise std::invalid_argument and change nothing.
    const TNavParams& NavParams() const { return FParams; }
    void SetNavParams(const TNavParams& params);
    // The running point-mass navigator, or null.
    const TNavigator* RunningNavigator() const;

    // What the fix-quality window shows of it.
    TNavigatorShown Shown() const;
    // Its last estimate while it runs.
    std::optional<TNavEstimate> Estimate() const;

    // Told when the navigator starts running.
    std::function<void()> OnBegun;
    // Held, the end of the sampling starts nothing: only Settle does (a replay calls it where
    // the recorded run's navigator started).
    void SetHeld(bool held) { FHeld = held; }

  private:
    // On the window's thread: the job has ended, with its failure if it failed.
    void Ended(const std::exception_ptr& failure);
    // Takes the atlas: the navigator starts.
    void Begin();

    QObject* FContext;
    std::function<void(const std::string&)> FFailed;
    bool FSteerBy = false;
    bool FHeld = false;
    // The route's start and the steps since the craft was last there (a jolt counts too): a
    // navigator that starts where the craft still is at the start knows its place.
    std::optional<TPoint> FStart;
    int64_t FStepsSinceStart = 0;
    TPoint FProbe;                        // of the last reading
    std::optional<TRefusal> FLastRefusal; // of the latest reading that gave no fix
    std::string FFailure;                 // why the last sampling failed
    TNavParams FParams;                   // the settings the navigator runs with
    std::unique_ptr<TMapAtlas> FAtlas;    // made by the job, taken once it has ended
    std::unique_ptr<TNavigatedSteering> FSteering;
    // Last: its destruction abandons the sampling, which writes FAtlas.
    std::unique_ptr<TBackgroundJob> FSampling;
};
