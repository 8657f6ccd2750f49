// The motion model: the craft (a picture control moved by its Left and Top), the wind that
// pushes it in periodic gusts, and the course controller that measures its vertical error.
#pragma once

#include "platform/Image.h"
#include "platform/core/Types.h"

#include <cstdint>

class TCraft : public TImage {
  public:
    explicit TCraft(QWidget* owner);

    void SetSpeed(int32_t v) { FSpeed = v; }
    void SetDrift(int32_t v) { FDrift = v; }
    void SetCorrection(int32_t v) { FCorrection = v; }

    // One step: right by the speed, down by the drift, up by the correction; three separate
    // moves, each applied at once.
    void Step();

  private:
    int32_t FSpeed = 0;
    int32_t FDrift = 0;
    int32_t FCorrection = 0;
};

class TWind {
  public:
    // Reseeds the random generator from the clock.
    TWind();

    void SetStrength(int32_t v) { FStrength = v; }
    // Counts one tick; every FPeriod-th tick the force is the gust's strength, otherwise 0.
    void Tick();

    int32_t FForce = 0;

  private:
    int32_t FStrength = 0;
    int32_t FPeriod = 5;
    int32_t FCounter = 0;
};

class TController {
  public:
    // The vertical error of point p against the route at p's column (positive: below it). A
    // column the route has no entry for gives no error.
    void Compute(TPoint p, const TArrayPoint& route);

    int32_t FError = 0;
};
