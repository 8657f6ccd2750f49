// What every navigator is to the tick: told where the craft is known to be or that it knows
// nothing, told each commanded move, given each reading, and answering with an estimate (the
// point, its state, the reason it is refused, the radius that protects it). The point-mass
// filter (TNavigator), terrain-eval's lookup and single-sample fix implement it; the sensor
// (Sensor.h) makes the readings and the scoring (NavScore.h) judges the answers against the truth,
// which no method ever sees.
#pragma once

#include "navigation/NavEstimate.h"
#include "navigation/SampleBits.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <optional>

// One reading of the sensor under the probe.
struct TReading {
    // The sample read; none where the probe reads no map.
    std::optional<TSampleBits> Sample;
    // The map (0 .., walk order) whose picture the probe lies over, as the demo's position fix
    // knows it from the map pictures; none over no map.
    std::optional<int32_t> Map;
};

class TNavigationMethod {
  public:
    virtual ~TNavigationMethod() = default;

    // The probe is known to be at p (start-up, the wrap-around to the route's start).
    virtual void Reset(TPoint p) = 0;
    // Nothing is known of the place (a method switched on mid-flight).
    virtual void Forget() = 0;
    // The craft was moved by an outside hand (a click of the mouse), to a place not said: as an
    // inertial unit feels a jolt. By default the method forgets where it was.
    virtual void Jolted() { Forget(); }
    // The craft is about to step by move (X its speed, Y minus its correction); the wind may add
    // to it, unsaid.
    virtual void Commanded(TPoint move) = 0;
    // A reading at the probe, after the step; the estimate it gives.
    virtual const TNavEstimate& Observe(const TReading& reading) = 0;
    // The last estimate.
    virtual const TNavEstimate& Estimate() const = 0;
};
