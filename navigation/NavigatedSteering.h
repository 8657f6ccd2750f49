// A navigator fed from the tick: the one place that says what it hears and when, for the demo,
// terrain-eval and the benches alike. Each tick the side tells it the commanded move (before the
// craft steps) and the true probe point after it; the sensor reads the ground there, the method
// is given the reading (never the true point), and the scoring judges its answer against the
// truth.
#pragma once

#include "navigation/MapAtlas.h"
#include "navigation/NavScore.h"
#include "navigation/NavigationMethod.h"
#include "navigation/Navigator.h"
#include "navigation/Sensor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class TNavigatedSteering {
  public:
    // method, read through a sensor with the given faults (chosen with seed).
    TNavigatedSteering(const TMapAtlas& atlas, std::unique_ptr<TNavigationMethod> method,
                       const TSensorFaults& faults, uint32_t seed = 1);
    // method, read through a sensor with wrongCells cells of every sample read wrong.
    TNavigatedSteering(const TMapAtlas& atlas, std::unique_ptr<TNavigationMethod> method,
                       int wrongCells = 0, uint32_t seed = 1)
        : TNavigatedSteering(atlas, std::move(method), TSensorFaults{.WrongCells = wrongCells},
                             seed) {}
    // The point-mass filter with params.
    explicit TNavigatedSteering(const TMapAtlas& atlas, TNavParams params = {}, int wrongCells = 0,
                                uint32_t seed = 1);

    // The probe is known to be there: start-up, the wrap-around to the route's start.
    void Reset(TPoint probe);
    // The craft was moved by an outside hand, to a place not said.
    void Jolted();
    // The craft is about to step by move (X its speed, Y minus its correction).
    void Commanded(TPoint move);
    // A reading of the terrain under the true probe point.
    const TNavEstimate& Observe(TPoint trueProbe);
    // The point that steers: the estimate, when it is accepted.
    std::optional<TPoint> SteeringPoint() const;

    TNavigationMethod& Method() { return *FMethod; }
    const TNavigationMethod& Method() const { return *FMethod; }
    // The method as the type it is, or null.
    template <class TMethod> const TMethod* MethodAs() const {
        return dynamic_cast<const TMethod*>(FMethod.get());
    }
    template <class TMethod> TMethod* MethodAs() { return dynamic_cast<TMethod*>(FMethod.get()); }
    const TNavCounters& Counters() const { return FScore.Counters(); }

  private:
    std::unique_ptr<TNavigationMethod> FMethod;
    TSensor FSensor;
    TNavScore FScore;
};
