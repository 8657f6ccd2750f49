// The navigator as the main window runs it. Nothing of it is made until it is needed (the
// choice to steer by it, or the fix-quality window open): then the atlas of the window's maps is
// sampled and the navigator starts where dead reckoning from the route's start puts the probe.
// From then on the tick feeds it: a reading at the probe and the commanded move every tick, a
// reset to the start at the wrap-around. A move of the craft by the mouse is not told to it.
#pragma once

#include "app/NavigatorView.h"
#include "platform/core/Types.h"
#include "terrain/PositionFix.h"

#include <future>
#include <memory>
#include <optional>
#include <vector>

class TMapAtlas;
class TNavigatedSteering;

class TWindowNavigator {
  public:
    TWindowNavigator();
    ~TWindowNavigator();
    TWindowNavigator(const TWindowNavigator&) = delete;
    TWindowNavigator& operator=(const TWindowNavigator&) = delete;

    // The choice: in terrain-referencing mode the craft steers by the navigator's estimate.
    bool SteerBy() const { return FSteerBy; }
    void SetSteerBy(bool on) { FSteerBy = on; }

    bool Running() const { return FSteering != nullptr; }
    // Starts sampling the maps (rectangles and rasters, which must not change meanwhile) on a
    // thread of its own, unless that began already; once it has ended, the navigator runs.
    // A failed sampling is reported (thrown) once, and the navigator never runs.
    void Start(std::vector<TMapSite> maps, const TPointList& spiral);
    // Waits for the sampling that Start began (if any) and starts the navigator.
    void Settle();

    // The tick's side. A reading at the probe of this tick, once a tick, before the move.
    void Observe(TPoint probe);
    // The craft is about to step by move.
    void Commanded(TPoint move);
    // The craft is at the route's start, probe start: at the first tick and after a wrap-around.
    void Restart(TPoint start);
    // Whether dead reckoning has begun (the first tick, or the choice made before it).
    bool Reckoning() const { return FReckoned.has_value(); }
    // The point to steer by: the estimate while it is accepted.
    std::optional<TPoint> SteeringPoint() const;

    // What the fix-quality window shows of it.
    TNavigatorShown Shown() const;

  private:
    // Takes the atlas: the navigator starts.
    void Begin(std::unique_ptr<TMapAtlas> atlas);

    bool FSteerBy = false;
    // Dead reckoning from the route's start, kept from the first tick (two sums a tick), so
    // that a navigator started late starts where the commanded moves put the probe.
    std::optional<TPoint> FReckoned;
    TPoint FProbe;                        // of the last reading
    std::optional<TRefusal> FLastRefusal; // of the latest reading that gave no fix
    bool FStarted = false;                // Start was called
    std::unique_ptr<TMapAtlas> FAtlas;
    std::unique_ptr<TNavigatedSteering> FSteering;
    // Last: its destruction waits for the sampling, which reads the maps it was given.
    std::future<std::unique_ptr<TMapAtlas>> FSampling;
};
